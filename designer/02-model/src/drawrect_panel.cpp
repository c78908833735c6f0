// The rectangular object's share of a panel-type change: frame colours,
// frame and text styles, dither styles, state styles and the panel's join
// descriptions.
#include "qvcolorconv/colorconv.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

namespace {

// Class ID of the objects that take only the base class's part of a panel change.
constexpr int kTypeScript = 35;

// Both the state pass in CheckPanelSupport and the branch choice in ConvertStylesForPanelType rest
// on this group, so adding a code here changes both.
bool IsRichCode(int code) { return code == 3 || code == 4 || code == 5 || code == 8; }

}  // namespace

// Runs the base conversion first, then adapts the states in both lists. The last two steps exclude
// each other: state texts are converted when GetDefaultEffect() is non-zero, while the join check
// returns at once in that case. The result is 0 on each path.
int CDrawRect::CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType, int oldWidth,
                                 int oldHeight, int oldValue, const CString& sourceType, int scaling) {
  CDrawObj::CheckPanelSupport(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                              scaling);
  if (GetClassID() == kTypeScript) return 0;
  {
    const qvpanelcaps::PanelRef target(targetType);
    const int code = target.GetPanelCode();
    auto adapt = [&](CDrawObjPropState* state) {
      // Colour and flag are converted as a pair through pointers, so both have to be written back.
      COLORREF frame = state->GetFrameColor();
      WORD flag = state->GetFrameColorFlag();
      clrConvertColor(targetType.GetString(), &frame, &flag);
      state->SetFrameColor(frame);
      state->SetFrameColorFlag(flag);
      // Codes outside the rich group lose their frame and text styles. Signed feedback is cleared
      // as well when the property query answers 1, except on codes 9, 10 and 11.
      if (!IsRichCode(code)) {
        state->SetFrameStyle(0);
        state->SetTextStyle(0);
        if (pnlIsPropSupport(pnl::kPropSignedFeedback, 0, -1, targetType.GetString()) == 1 && code != 9 && code != 10 &&
            code != 11)
          state->SetSignedFeedback(0);
      }
      // Dither style 7 survives on codes 3, 4 and 8. Code 5 loses it although it belongs to the
      // rich group.
      if (code != 3 && code != 4 && code != 8 && state->GetDitherStyle() == 7) {
        state->SetDither(FALSE);
        state->SetDitherStyle(0);
      }
    };
    for (CDrawObjPropStateList* list : {GetInactiveStateList(), GetActiveStateList()}) {
      if (!list) continue;
      for (POSITION pos = list->GetHeadPosition(); pos;) adapt(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
    }
  }
  if (GetDefaultEffect())
    CheckStateTextsForPanelChange(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                                  scaling);
  CheckJoinDescriptionForPanelChange(sourceType, targetType);
  return 0;
}

// Converts the text of each state, then the styles once per list, using the style of that list's
// state 0. The inactive pass must come first: it may change the object's style and shape, and the
// active call asks for GetShape() and GetStyle() afresh.
int CDrawRect::CheckStateTextsForPanelChange(int newWidth, int newHeight, int, const CString& targetType, int oldWidth,
                                             int oldHeight, int, const CString& sourceType, int scaling) {
  for (CDrawObjPropStateList* list : {GetInactiveStateList(), GetActiveStateList()}) {
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;)
      static_cast<CDrawObjPropState*>(list->GetNext(pos))
          ->TextDisplay()
          .ConvertForPanel(newWidth, newHeight, targetType, oldWidth, oldHeight, sourceType, scaling, GetDocument());
  }
  if (CDrawObjPropState* inactive = GetInactivePropState(0))
    ConvertStylesForPanelType(sourceType, targetType, GetShape(), GetStyle(), inactive->GetStyle(), FALSE);
  if (CDrawObjPropState* active = GetActivePropState(0))
    ConvertStylesForPanelType(sourceType, targetType, GetShape(), GetStyle(), active->GetStyle(), TRUE);
  return 0;
}

// Applies to a real change of type without a default effect, and then just to targets of code 3
// with logic enabled. An object without an analog main join, or with join 0, is left alone.
void CDrawRect::CheckJoinDescriptionForPanelChange(const CString& sourceType, const CString& targetType) {
  if (GetDefaultEffect() || sourceType == targetType) return;
  const qvpanelcaps::PanelRef target(targetType);
  if (target.GetPanelCode() != 3 || !target.LogicEnabled()) return;
  if (!HasAnalogMainJoin() || GetMainJoin() == 0) return;
  char description[80] = {};
  // The buffer is refilled on each step, and the length passed must stay equal to its size of 80.
  for (BOOL more = target.GetFirstAnalogJoinDescription(description, 80); more;
       more = target.GetNextAnalogJoinDescription(description, 80)) {
    if (target.GetJoinValue(description) == GetMainJoin()) return;
  }
  // Reached when none of the target's analog descriptions yields the main join.
  m_bPanelDescribedJoin = 0;
}

// Picks one of four routes by whether source and target are rich, after a special case for target
// codes 5 and 8. If either panel type is invalid, styles and shape stay as they are.
void CDrawRect::ConvertStylesForPanelType(const CString& sourceType, const CString& targetType, int shape, int style,
                                          int stateStyle, BOOL active) {
  pnlSetCurrectObjID(GetClassID());
  const qvpanelcaps::PanelRef source(sourceType);
  const qvpanelcaps::PanelRef target(targetType);
  if (!source.IsValid() || !target.IsValid()) return;
  const bool richSource = IsRichCode(source.GetPanelCode());
  const int targetCode = target.GetPanelCode();
  const bool richTarget = IsRichCode(targetCode);
  CDrawObjPropState* first = active ? GetActivePropState(0) : GetInactivePropState(0);

  // Here the state's style drops from 2 to 1, and the object's own style is not mapped.
  if ((targetCode == 5 || targetCode == 8) && stateStyle == 2) {
    if (first) first->SetStyle(1);
  } else if (richSource && !richTarget) {
    SelectInactiveState(0);
    SelectActiveState(0);
    if (!active) {
      // Object style 1 becomes 2 and 2 becomes 3; otherwise the state style decides, with 2 turned
      // into 1. For example, style 0 with state style 2 gives 1, which falls back to 0 if the
      // shape is non-zero. Style 2 with shape 1 ends as style 3, shape 3.
      m_nStyle = style == 1 ? 2 : (style == 2 ? 3 : (stateStyle == 2 ? 1 : stateStyle));
      if (m_nStyle == 1 && m_nShape != 0) m_nStyle = 0;
      if (m_nStyle == 3) m_nShape = shape ? 3 : 0;
    }
    m_bAliased = 1;
    m_nCornerRadius = 2;
  } else if (richSource && richTarget) {
    if (target.LogicEnabled()) {
      SelectInactiveState(0);
      SelectActiveState(0);
    }
    m_nStyle = style;
    if (!::IsRichPanelFamily(target)) {
      m_bAliased = 1;
      m_nCornerRadius = 2;
    }
  } else if (!richSource && !richTarget) {
    m_nStyle = style;
  } else {
    if (!active) {
      // Undoes the rich-to-plain mapping: 2 returns to 1 and 3 to 2, while other styles become 0.
      m_nStyle = style == 2 ? 1 : (style == 3 ? 2 : 0);
      m_nShape = (style == 3 && shape == 1) ? 3 : shape;
    } else if (style == 1) {
      // With style 1 the first active state takes the face colour of the first inactive one, flag
      // included.
      CDrawObjPropState* firstInactive = GetInactivePropState(0);
      if (first && firstInactive) {
        first->SetFaceColor(firstInactive->GetFaceColor());
        first->SetFaceColorFlag(firstInactive->GetFaceColorFlag());
      }
    }
    if (first) first->SetStyle(style == 1 ? 1 : 0);
  }
  // These two checks come after the branches so that they override whatever style or shape was
  // mapped above.
  if (pnlIsPropSupport(pnl::kPropShape, 2, GetClassID(), targetType.GetString()) == 1) m_nShape = 0;
  if (pnlIsPropSupport(pnl::kPropObjectStyle, 1, GetClassID(), targetType.GetString()) == 1) m_nStyle = 0;
}

namespace {
// Gives an empty type for an object that has no document.
CString ProjectPanelType(const CDrawObj& obj) {
  CObjectProject* document = obj.GetDocument();
  return document ? document->GetPanelType() : CString();
}
}  // namespace

// Passes zero sizes and a scaling of 1, with the document's current panel type as the source.
BOOL CDrawRect::CheckStateTextsForPanel(const CString& panelType) {
  CheckStateTextsForPanelChange(0, 0, 0, panelType, 0, 0, 0, ProjectPanelType(*this), 1);
  return TRUE;
}

// Does nothing when the document already has this panel type, because source and target are then
// equal.
BOOL CDrawRect::CheckJoinDescriptionForPanel(const CString& panelType) {
  CheckJoinDescriptionForPanelChange(ProjectPanelType(*this), panelType);
  return TRUE;
}
