/*
 * Decides which pages and options the property dialogs offer for an object on its panel. The
 * functions keep no state between calls. Some put the question to the object itself through
 * ObjectPropertyAnswer, while others go by the panel's code, name or effect type. The key click
 * rules combine both: an object with a panel property list answers for itself, and the panel code
 * decides for the rest.
 */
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

// The panel type's name, as far as `size` characters of it (the longest
// names the rules compare are that short).
CString PanelTypeName(const qvpanelcaps::PanelRef& panel, int size) { return panel.Name().Left(size - 1); }

// Text shorter than the prefix does not match, because Left then returns the whole text.
bool StartsWith(const CString& text, const char* prefix) {
  const CString start(prefix);
  return text.Left(start.GetLength()) == start;
}

}  // namespace

// Compares whole names, so "ODN-2-MSO" is returned as it is, while "ODN-2" gives an empty string.
CString SpecialModelName(const qvpanelcaps::PanelRef& panel) {
  static constexpr std::array<const char*, 5> kModels = {"ZRV-4", "ZRV-4DI", "ODN", "ODN-2-MSO", "ODN-2_1GB"};
  const CString type = PanelTypeName(panel, 81);
  for (const char* model : kModels)
    if (type == model) return type;
  return CString();
}

// The answer is not a plain yes or no, so callers compare it with kPanelSupported or
// kPanelNotSupported instead of testing it for zero.
int ObjectPropertyAnswer(CDrawObj& object, int propertyId, int value) {
  return object.IsPropSupported(propertyId, value);
}

BOOL OffersAnchor(CDrawObj& object) { return ObjectPropertyAnswer(object, kPropAnchor) == kPanelSupported; }

BOOL OffersEditorData(CDrawObj& object) { return ObjectPropertyAnswer(object, kPropEditorData) == kPanelSupported; }

BOOL OffersEffectPage(CDrawObj& object, const CString& modelName) {
  const qvpanelcaps::PanelRef& panel = object.GetPanel();
  const CString type = PanelTypeName(panel, 101);
  const int effectType = panel.GetEffectType();
  const int answer = ObjectPropertyAnswer(object, kPropEffect);
  // The panel's refusal wins over every other reason.
  if (answer == kPanelNotSupported) return FALSE;
  // These names are held back only from the panel code rule below; a later rule can still offer
  // them the page.
  const bool hmdx = StartsWith(type, "HMDX-10") || StartsWith(type, "HMDX-4");
  if (panel.GetPanelCode() == pnl::kCodeRichWeb && !hmdx) return TRUE;
  if (modelName == "ZRV-4" || modelName == "ZRV-4DI") return TRUE;
  if (effectType == 1 || effectType == 2 || effectType == 3) return TRUE;
  if (answer == kPanelSupported) return TRUE;
  // Effect type 5 counts for the video class alone, and only once the rules above have not
  // decided.
  return effectType == 5 && object.GetClassID() == kClassVideo ? TRUE : FALSE;
}

// Only the existence of a first description matters; the text read into the buffer is dropped.
BOOL PanelHasJoinDescriptions(const qvpanelcaps::PanelRef& panel) {
  char text[81] = {};
  if (panel.GetFirstDigitalJoinDescription(text, 81)) return TRUE;
  return panel.GetFirstAnalogJoinDescription(text, 81) ? TRUE : FALSE;
}

JoinRange PanelJoinRange(const qvpanelcaps::PanelRef& panel, int kind) {
  switch (kind) {
    // The maximum comes first in each pair, then the minimum; keep this order when adding a kind.
    case 1: return {panel.GetMaxDigitalJoin(), panel.GetMinDigitalJoin()};
    case 2: return {panel.GetMaxAnalogJoin(), panel.GetMinAnalogJoin()};
    case 3: return {panel.GetMaxSerialJoin(), panel.GetMinSerialJoin()};
    default: return {};
  }
}

BOOL HasPanelPropertyList(CDrawObj& object) {
  // An object that is not a CDrawRect gives null here and so counts as having no list.
  auto* rect = dynamic_cast<CDrawRect*>(&object);
  return rect && rect->HasPanelPropertyList() ? TRUE : FALSE;
}

BOOL OffersButtonKeyClick(CDrawObj& object, int dialogPanelCode) {
  if (HasPanelPropertyList(object)) return ObjectPropertyAnswer(object, kPropKeyClick) == kPanelSupported;
  return dialogPanelCode != pnl::kCodeRichClock ? TRUE : FALSE;
}

BOOL OffersSliderKeyClick(CDrawObj& object, int dialogPanelCode) {
  if (HasPanelPropertyList(object)) return ObjectPropertyAnswer(object, kPropKeyClick) == kPanelSupported;
  // The two codes have different sources: one is the dialog's, the other that of the object's own
  // panel.
  return dialogPanelCode == pnl::kCodeRich || object.GetPanel().GetPanelCode() == pnl::kCodeRichWeb ? TRUE : FALSE;
}

BOOL OffersSliderSpringReturn(CDrawObj& object) {
  if (HasPanelPropertyList(object)) return ObjectPropertyAnswer(object, kPropSpringReturn) == kPanelSupported;
  return TRUE;
}

BOOL OffersSimulationMode(const qvpanelcaps::PanelRef& panel) {
  const int code = panel.GetPanelCode();
  // Enabled logic on the panel rules the mode out even for the two matching codes.
  return (code == pnl::kCodeRich || code == pnl::kCodeRichWeb) && !panel.LogicEnabled() ? TRUE : FALSE;
}

}  // namespace qv::objdialogs
