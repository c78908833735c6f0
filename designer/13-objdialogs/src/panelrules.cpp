#include "qvobjdialogs/panelrules.h"

#include <array>

#include "qvmodel/drawobj.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

namespace qv::objdialogs {

namespace {

constexpr int kClassVideo = 23;
constexpr int kPropAnchor = 300;
constexpr int kPropEditorData = 36;
constexpr int kPropEffect = 2200;
constexpr int kPropKeyClick = 12;
constexpr int kPropSpringReturn = 17;

CString CurrentPanelType(int size) {
  char name[101] = {};
  if (pnlGetCurrentPanelType(name, size) != PNL_OK) return CString();
  return CString(name);
}

bool StartsWith(const CString& text, const char* prefix) {
  const CString start(prefix);
  return text.Left(start.GetLength()) == start;
}

}  // namespace

CString SpecialModelName() {
  static constexpr std::array<const char*, 5> kModels = {"ZRV-4", "ZRV-4DI", "ODN", "ODN-2-MSO", "ODN-2_1GB"};
  const CString type = CurrentPanelType(81);
  for (const char* model : kModels)
    if (type == model) return type;
  return CString();
}

int ObjectPropertyAnswer(CDrawObj& object, int propertyId, int value) {
  return object.IsPropSupported(propertyId, value);
}

BOOL OffersAnchor(CDrawObj& object) { return ObjectPropertyAnswer(object, kPropAnchor) == kPanelSupported; }

BOOL OffersEditorData(CDrawObj& object) { return ObjectPropertyAnswer(object, kPropEditorData) == kPanelSupported; }

BOOL OffersEffectPage(CDrawObj& object, const CString& modelName) {
  const CString type = CurrentPanelType(101);
  const int effectType = pnlGetEffectType("");
  const int answer = ObjectPropertyAnswer(object, kPropEffect);
  // The panel's refusal wins over every other reason.
  if (answer == kPanelNotSupported) return FALSE;
  const bool hmdx = StartsWith(type, "HMDX-10") || StartsWith(type, "HMDX-4");
  if (pnlGetPanelCode() == pnl::kCodeRichWeb && !hmdx) return TRUE;
  if (modelName == "ZRV-4" || modelName == "ZRV-4DI") return TRUE;
  if (effectType == 1 || effectType == 2 || effectType == 3) return TRUE;
  if (answer == kPanelSupported) return TRUE;
  return effectType == 5 && object.GetClassID() == kClassVideo ? TRUE : FALSE;
}

BOOL PanelHasJoinDescriptions() {
  char text[81] = {};
  if (pnlGetFirstDigitalJoinDescription(text, 81)) return TRUE;
  return pnlGetFirstAnalogJoinDescription(text, 81) ? TRUE : FALSE;
}

JoinRange PanelJoinRange(int kind) {
  switch (kind) {
    case 1: return {pnlGetMaxDigitalJoin(), pnlGetMinDigitalJoin()};
    case 2: return {pnlGetMaxAnalogJoin(), pnlGetMinAnalogJoin()};
    case 3: return {pnlGetMaxSerialJoin(), pnlGetMinSerialJoin()};
    default: return {};
  }
}

BOOL HasPanelPropertyList(CDrawObj& object) {
  auto* rect = dynamic_cast<CDrawRect*>(&object);
  return rect && rect->HasPanelPropertyList() ? TRUE : FALSE;
}

BOOL OffersButtonKeyClick(CDrawObj& object, int dialogPanelCode) {
  if (HasPanelPropertyList(object)) return ObjectPropertyAnswer(object, kPropKeyClick) == kPanelSupported;
  return dialogPanelCode != pnl::kCodeRichClock ? TRUE : FALSE;
}

BOOL OffersSliderKeyClick(CDrawObj& object, int dialogPanelCode) {
  if (HasPanelPropertyList(object)) return ObjectPropertyAnswer(object, kPropKeyClick) == kPanelSupported;
  return dialogPanelCode == pnl::kCodeRich || pnlGetPanelCode() == pnl::kCodeRichWeb ? TRUE : FALSE;
}

BOOL OffersSliderSpringReturn(CDrawObj& object) {
  if (HasPanelPropertyList(object)) return ObjectPropertyAnswer(object, kPropSpringReturn) == kPanelSupported;
  return TRUE;
}

BOOL OffersSimulationMode() {
  const int code = pnlGetPanelCode();
  return (code == pnl::kCodeRich || code == pnl::kCodeRichWeb) && !pnlLogicEnabled() ? TRUE : FALSE;
}

}  // namespace qv::objdialogs
