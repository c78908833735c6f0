// Checks of an object against what a panel supports: shapes and text
// styles the panel lacks, the adaptation of an object and its states to
// another panel type, and the corner radius in pixels.
#include <cmath>
#include <cstring>

#include "qvmodel/designerasks.h"
#include "qvcolorconv/colorconv.h"
#include "qvcore/stringtable.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvui/msgbox.h"
#include "qvcore/nocase.h"
#include "qvmodel/designerasks.h"

namespace {

// Values as GetClassID answers them. They are compared with it directly, so the two have to agree.
constexpr int kTypeBorder = 2;
constexpr int kTypeLine = 4;
constexpr int kTypeSlider = 17;
constexpr int kTypeGauge = 18;
constexpr int kTypeButton = 20;
constexpr int kTypeVideo = 23;
constexpr int kTypeRgbVideo = 24;
constexpr int kTypeScript = 35;

bool IsHandheld(const CString& panel) { return PanelModelHas(pnlIsReducedModel, panel) != FALSE; }
bool IsVideo(int type) { return type == kTypeVideo || type == kTypeRgbVideo; }

// The type name the shape and text-style warnings use: empty without a text.
CString WarningTypeName(const CDrawObj& obj) {
  return qv::LookupString(qv::model::kTypeNameBaseId + static_cast<UINT>(obj.GetClassID())).value_or(CString());
}

// One name of a "|"-separated list compared with a value's name over the
// name's length, without case.
bool ListHolds(const CString& list, const CString& name) {
  int start = 0;
  // The comparison is <= so that an empty last entry is still looked at. For "A|B" the entries
  // start at 0 and 2, then start becomes 4, past the length of 3, and the loop ends.
  while (start <= list.GetLength()) {
    int end = list.Find('|', start);
    if (end < 0) end = list.GetLength();
    const CString entry = list.Mid(start, end - start);
    if (qv::StartsWithNoCase(entry.GetString(),
                             std::string_view(name.GetString(), static_cast<size_t>(name.GetLength()))))
      return true;
    start = end + 1;
  }
  return false;
}

template <class Fn>
void ForEachState(CDrawObjPropStateList* list, Fn fn) {
  if (!list) return;
  // GetNext has moved pos on before fn runs, since the argument is evaluated first.
  for (POSITION pos = list->GetHeadPosition(); pos;) fn(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
}

}  // namespace

// Returns the shape to use on the panel: the given one when it is listed or the panel gives no
// usable answer, otherwise a replacement. The object itself is not changed; CheckPanelSupport
// stores the result.
int CDrawObj::CheckShapeSupport(int shape, const CString& panelType, BOOL warn) {
  CObjectProject* document = GetDocument();
  // An empty panel type means the panel the object is on now.
  const qvpanelcaps::PanelRef panel = !panelType.IsEmpty() ? qvpanelcaps::PanelRef(panelType) : GetPanel();
  char buffer[150] = {};
  if (!panel.GetPropString(122, 3, buffer, 150, GetClassID())) return shape;
  const CString list(buffer);
  // A list without a bar holds a single name. Its value is returned straight away, with no warning
  // even if it differs from the shape passed in.
  if (list.Find('|') < 0) return GetShapeValue(list);
  if (ListHolds(list, GetShapeName(shape))) return shape;
  char initial[150] = {};
  if (panel.GetPropInitialValue(122, initial, 150, GetClassID(), 3) != 2) return shape;
  // The initial value arrives as text. If the shape's name is missing from the list and the text
  // is "3", the method returns 3.
  const int replacement = std::atoi(initial);
  if (warn && document) {
    CString line;
    // Format takes plain character pointers for %s. The temporary strings behind them live until
    // the call is over.
    line.Format("[%s]:%s shape %s is not supported and has been changed to %s",
                m_pPageItem ? m_pPageItem->GetPageName().GetString() : "", WarningTypeName(*this).GetString(),
                GetShapeName(shape).GetString(), GetShapeName(replacement).GetString());
    document->ReportCompileWarning(line);
  }
  return replacement;
}

// Works like CheckShapeSupport, on a property number moved by propertyBase: 0 for an inactive
// state, the active offset for an active one. A warning also needs a stateLabel, so a caller
// passing null gets the replacement silently.
int CDrawObj::CheckTextStyleSupport(int style, int propertyBase, BOOL warn, const char* stateLabel, int mode,
                                    const CString& panelType) {
  CObjectProject* document = GetDocument();
  const qvpanelcaps::PanelRef panel = !panelType.IsEmpty() ? qvpanelcaps::PanelRef(panelType) : GetPanel();
  char buffer[80] = {};
  if (!panel.GetPropString(1460 + propertyBase, 3, buffer, 80, GetClassID())) return style;
  const CString list(buffer);
  if (list.Find('|') < 0) return GetTextStyleValue(list);
  if (ListHolds(list, GetTextStyleName(style))) return style;
  char initial[80] = {};
  if (panel.GetPropInitialValue(1460 + propertyBase, initial, 80, GetClassID(), 3) != 2) return style;
  const int replacement = std::atoi(initial);
  if (warn && document && stateLabel) {
    const CString page = m_pPageItem ? m_pPageItem->GetPageName() : CString();
    CString line;
    // Mode -1 leaves the mode number out of the message.
    if (mode == -1)
      line.Format("[%s]:%s %s text style %s is not supported and has been changed to %s", page.GetString(),
                  WarningTypeName(*this).GetString(), stateLabel, GetTextStyleName(style).GetString(),
                  GetTextStyleName(replacement).GetString());
    else
      line.Format("[%s]:%s %s on mode %i text style %s is not supported and has been changed to %s", page.GetString(),
                  WarningTypeName(*this).GetString(), stateLabel, mode, GetTextStyleName(style).GetString(),
                  GetTextStyleName(replacement).GetString());
    document->ReportCompileWarning(line);
  }
  return replacement;
}

// Adapts the object in place, in the order states, shape, position, main join. The result is 0 on
// every path, so it tells the caller nothing about what changed.
int CDrawObj::CheckPanelSupport(int newWidth, int newHeight, int, const CString& targetType, int oldWidth,
                                int oldHeight, int, const CString& sourceType, int scaling) {
  const int type = GetClassID();
  pnlSetCurrectObjID(type);
  const char* target = targetType.GetString();
  const qvpanelcaps::PanelRef targetPanel(targetType);
  const int targetId = pnlGetPanelIDForPanel(target);
  const int targetCode = pnlGetPanelCodeForPanel(target);
  const bool typesDiffer = !(targetType == sourceType);
  const bool zrv = PanelModelHas(pnlIsFullColourModel, targetType) != FALSE;

  if (type != kTypeScript) {
    // Colours and flags are worked on in local copies and written back near the end. The other
    // properties are set on the state at once, so later steps that read them see the earlier
    // changes.
    auto adapt = [&](CDrawObjPropState* state, bool active) {
      const int base = active ? pnl::kActiveStateOffset : 0;
      COLORREF face = state->GetFaceColor();
      WORD faceFlag = state->GetFaceColorFlag();
      COLORREF frame = state->GetFrameColor();
      WORD frameFlag = state->GetFrameColorFlag();
      COLORREF text = state->GetTextColor();
      WORD textFlag = state->GetTextColorFlag();
      // Both the colour and its flag are passed by address, so the conversion can change either.
      // The flag rules below work on the converted values.
      clrConvertColor(target, &face, &faceFlag);
      clrConvertColor(target, &frame, &frameFlag);
      clrConvertColor(target, &text, &textFlag);
      if (targetCode == 1 && type != kTypeBorder && type != kTypeButton) faceFlag = IsVideo(type) ? 4 : 0;
      if (zrv) {
        // Comes after the rule for panel code 1. If both apply, a video object's face flag is
        // first set to 4 and then turned into 2 here.
        if (faceFlag == 4 || faceFlag == 8) faceFlag = 2;
        // Frame and text flags of 4 or 8 become 2 in an active state but 0 in an inactive one.
        if (frameFlag == 4 || frameFlag == 8) frameFlag = active ? 2 : 0;
        if (textFlag == 4 || textFlag == 8) textFlag = active ? 2 : 0;
        if (type == kTypeGauge || type == kTypeSlider) state->SetIndicatorColorFlag(0);
      }
      if (IsHandheld(targetType)) {
        state->SetTextStyle(0);
        state->SetFringe(0);
      }
      if (typesDiffer) {
        // Adding base turns the property number of an inactive state into the one of the active
        // state, so one set of questions serves both.
        auto answers = [&](int id, int value) { return pnlIsPropSupport(id + base, value, type, target); };
        if (answers(pnl::kPropFrameStyle, 1) == 1) state->SetFrameStyle(0);
        if (answers(pnl::kPropFrameWidth, 0) == 1) state->SetFrameWidth(0);
        if (answers(pnl::kPropPlainTextStyle, 0) == 2) {
          state->SetTextStyle(1);
          state->SetFringe(0);
        }
        if (answers(pnl::kPropStateStyle, 2) == 1) state->SetStyle(0);
        if (answers(pnl::kPropFlatStateStyle, 0) == 2) state->SetStyle(0);
        // Reads the style back after the two lines above, which may already have set it to 0. Only
        // a style that is still 2 is lowered to 1.
        if (answers(pnl::kPropNoShadedStyle, 0) == 2 && state->GetStyle() == 2) state->SetStyle(1);
        if (!active && (faceFlag == 4 || faceFlag == 8) && answers(pnl::kPropTransparentColour4, 1) == 2) faceFlag = 2;
        if (answers(pnl::kPropTextColourTransparency, 13) == 1) textFlag = 0;
        // Runs after the other text style steps, so it checks the 0 or 1 they may have left and
        // can still replace it.
        if (HasText())
          state->SetTextStyle(CheckTextStyleSupport(state->GetTextStyle(), base, FALSE, nullptr, 0, targetType));
      }
      state->SetFaceColor(face);
      state->SetFaceColorFlag(faceFlag);
      state->SetFrameColor(frame);
      state->SetFrameColorFlag(frameFlag);
      state->SetTextColor(text);
      state->SetTextColorFlag(textFlag);
      const int indirect = state->GetIndirectTextJoin();
      // An indirect text join that the target uses as a keyboard join of kind 2 is cleared
      // together with its flag, except on panel code 3.
      if (indirect > 0 && targetPanel.IsKeyboardJoin(indirect, 2) && targetCode != 3) {
        state->SetIndirectTextJoin(0);
        state->SetIndirectTextFlag(0);
      }
      // Has to follow the write-back above, or the converted frame colour would overwrite the 0
      // set here.
      if (typesDiffer && (targetId == 144 || targetId == 148 || targetId == 149 || targetId == 173) && IsVideo(type)) {
        state->SetFrameWidth(2);
        state->SetFrameStyle(0);
        state->SetFrameColor(0);
      }
    };
    ForEachState(GetInactiveStateList(), [&](CDrawObjPropState* s) { adapt(s, false); });
    ForEachState(GetActiveStateList(), [&](CDrawObjPropState* s) { adapt(s, true); });
    OnPropertyChanged(15);
    if (typesDiffer) m_nShape = CheckShapeSupport(m_nShape, targetType, FALSE);
  }

  // The conversion stands first in the condition, so objects of all types are moved. A script
  // object then stops here, and its join is left alone.
  if (ConvertPositionForPage(newWidth, newHeight, oldWidth, oldHeight, scaling) && type == kTypeScript) return 0;

  if (IsHandheld(targetType)) m_bAliased = 1;
  const int join = GetMainJoin();
  // On panel code 3 a main join that the target describes as a keyboard join of kind 0, 1 or 2 is
  // kept, and the join check below is skipped.
  if (typesDiffer && join != 0 && targetCode == 3) {
    char description[80] = {};
    for (int kind = 0; kind <= 2; ++kind)
      if (targetPanel.GetKeyboardJoinDescription(description, 80, join, kind)) return 0;
  }
  if (typesDiffer && join != 0 && m_bPanelDescribedJoin) {
    char digital[80] = {};
    char analog[80] = {};
    if (!targetPanel.GetFirstDigitalJoinDescription(digital, 80) &&
        !targetPanel.GetFirstAnalogJoinDescription(analog, 80)) {
      m_bPanelDescribedJoin = 0;
      // Each kind of main join is held against the panel's range of its kind.
      const int highest = HasAnalogMainJoin() ? targetPanel.GetMaxAnalogJoin() : targetPanel.GetMaxDigitalJoin();
      const CString retain = qv::model::host::ProfileString(GetDocument(), "ProjectConvert", "RetainJoinNumber", "0");
      const bool keep = retain == "1" || retain.CompareNoCase("True") == 0;
      // With a highest join of 4000, a main join of 5000 becomes 0 unless the RetainJoinNumber
      // setting is "1" or "true" in any case.
      if (join > highest && !keep) SetMainJoin(0);
    }
  }
  return 0;
}

// Returns whether the page size differs, not whether the rectangle moved. Scaling 1 keeps the
// coordinates, 2 scales position and size, and other values scale the position alone.
bool CDrawObj::ConvertPositionForPage(int newWidth, int newHeight, int oldWidth, int oldHeight, int scaling) {
  if (oldWidth == newWidth && oldHeight == newHeight) return false;
  CRect r(m_position);
  // A line keeps its corners as they are: swapping them could turn a rising line into a falling
  // one.
  if (GetClassID() != kTypeLine) r.NormalizeRect();
  if (scaling != 1) {
    // A page of no size gives nothing to scale by: that coordinate stays.
    const int width = r.Width();
    // Width and height are taken before left and top change, because they are computed from the
    // edges.
    const int height = r.Height();
    // The product is formed in double, so it cannot overflow an int, and is cut toward zero. From
    // a page 800 wide to 1024, a left edge of 100 becomes 128; a width of 50 becomes 64 under
    // scaling 2, which puts the right edge at 192, and stays 50 otherwise, giving 178.
    if (oldWidth != 0) r.left = static_cast<int>(std::trunc(static_cast<double>(newWidth) * r.left / oldWidth));
    if (oldHeight != 0) r.top = static_cast<int>(std::trunc(static_cast<double>(newHeight) * r.top / oldHeight));
    int newW = width;
    int newH = height;
    if (scaling == 2) {
      if (oldWidth != 0) newW = static_cast<int>(std::trunc(static_cast<double>(newWidth) * width / oldWidth));
      if (oldHeight != 0) newH = static_cast<int>(std::trunc(static_cast<double>(newHeight) * height / oldHeight));
    }
    r.right = r.left + newW;
    r.bottom = r.top + newH;
  }
  MoveToRect(r);
  return true;
}

int CDrawObj::WarnCannotConvert() {
  const CString name =
      qv::LookupString(qv::model::kTypeNameBaseId + static_cast<UINT>(GetClassID())).value_or(CString("Unknown"));
  qv::model::TellDesigner(
      *this, "Cannot directly convert a " + name + " object because the requested panel type does not support it.",
      MB_ICONINFORMATION);
  return 0;
}

int CDrawObj::GetCornerRadiusPixels() const {
  static const int kRadius[] = {0, 5, 9, 15, 25, 30};
  // Panels outside the rich family, and objects with style 2 and shape 3, get 9 pixels whatever
  // index is stored.
  if (!::IsRichPanelFamily(GetPanel()) || (m_nStyle == 2 && m_nShape == 3)) return 9;
  // m_nCornerRadius is an index into the table, not a size: 4 means 25 pixels. It is brought into
  // range first, as the table has six entries.
  return kRadius[CornerRadiusIndexInRange(m_nCornerRadius)];
}
