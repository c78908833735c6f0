/*
 * Carries what was edited in the shown state of a two-state object over to its other state, so
 * that both agree where the kind of object demands it. Each Store function finds the shown and the
 * other state, builds a mask of value groups from the kind and the sections the text page has, and
 * lets CopyStateValues do the copying. Values that must stay different per state are left out of
 * the mask or put back afterwards. The pages must have written the shown state first, since it is
 * the source.
 */
#include "qvobjdialogs/twostates.h"

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvmodel/rescontainer.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvobjdialogs/textpage.h"
#include "qvobjdialogs/styledlg.h"

namespace qv::objdialogs {

namespace {

// A face colour flag word of this kind makes the face transparent.
constexpr WORD kTransparentFace = 2;

// Pairs with OtherState: both test the same flag, so as long as it does not change between the
// calls they give the two opposite states. Either result can be null, which the callers check.
CDrawObjPropState* ShownState(CDrawObj& object) {
  return object.m_bShowsActive ? object.GetActivePropState(-1) : object.GetInactivePropState(-1);
}

CDrawObjPropState* OtherState(CDrawObj& object) {
  return object.m_bShowsActive ? object.GetInactivePropState(-1) : object.GetActivePropState(-1);
}

// `to` shows the picture of `from` with its two colours.
void TakePicture(const CDrawObjPropState& from, CDrawObjPropState& to, CDrawObj& owner) {
  auto& source = const_cast<CDrawObjPropState&>(from);
  CResContainer* fromContainer = source.GetImageContainer();
  CResContainer* toContainer = to.GetImageContainer();
  // Checked before the first write, so a state without a container is left whole and not half
  // copied.
  if (!fromContainer || !toContainer) return;
  toContainer->BindOwned(&owner, fromContainer->GetResourceItem());
  toContainer->SetResourceName(fromContainer->GetResourceName());
  to.SetImageName(from.GetImageName());
  to.SetForeColor(from.GetForeColor());
  to.SetForeColorFlag(from.GetForeColorFlag());
  to.SetBackColor(from.GetBackColor());
  to.SetBackColorFlag(from.GetBackColorFlag());
  // The colours and flags are set on the state and again on its container, so a change to this
  // list has to be made in both places.
  toContainer->SetForeColor(from.GetForeColor());
  toContainer->SetForeColorFlag(from.GetForeColorFlag());
  toContainer->SetBackColor(from.GetBackColor());
  toContainer->SetBackColorFlag(from.GetBackColorFlag());
}

}  // namespace

// Each bit of `groups` copies one set of values that belong together; a group whose bit is clear
// leaves `to` untouched. A new state value has to be added to a group here to be carried over.
void CopyStateValues(const CDrawObjPropState& from, CDrawObjPropState& to, unsigned groups) {
  if (groups & kFrameWidthValue) to.SetFrameWidth(from.GetFrameWidth());
  if (groups & kFrameStyleValues) {
    to.SetFrameStyle(from.GetFrameStyle());
    to.SetFrameStyleContrast(from.GetFrameStyleContrast());
  }
  if (groups & kFaceColourValues) {
    to.SetFaceColor(from.GetFaceColor());
    to.SetFaceColorFlag(from.GetFaceColorFlag());
  }
  if (groups & kFrameColourValues) {
    to.SetFrameColor(from.GetFrameColor());
    to.SetFrameColorFlag(from.GetFrameColorFlag());
  }
  // Kept apart from the text itself, because a button copies its text to the other state but not
  // its text colour.
  if (groups & kTextColourValues) {
    to.SetTextColor(from.GetTextColor());
    to.SetTextColorFlag(from.GetTextColorFlag());
  }
  if (groups & kTextValues) {
    to.SetText(from.GetText());
    to.SetFont(const_cast<CDrawObjPropState&>(from).GetFont());
    to.SetWordWrap(from.GetWordWrap());
  }
  if (groups & kTextStyleValues) {
    to.SetTextStyle(from.GetTextStyle());
    to.SetFringe(from.GetFringe());
    to.SetTextContrast(from.GetTextContrast());
  }
  if (groups & kTextAlignmentValue) to.SetTextSector(from.GetTextSector());
  if (groups & kIndirectTextValues) {
    to.SetIndirectTextFlag(from.GetIndirectTextFlag());
    to.SetIndirectTextJoin(from.GetIndirectTextJoin());
  }
  if (groups & kScrollingValues) {
    to.SetScrollingTextJoin(from.GetScrollingTextJoin());
    to.SetTextOption(from.GetTextOption());
    to.SetScrollLimited(from.IsScrollLimited());
    to.SetScrollRateWord(from.GetScrollRateWord());
    to.SetScrollDelayWord(from.GetScrollDelayWord());
    to.SetScrollModeWord(from.GetScrollModeWord());
    to.SetScrollVertical(from.GetScrollVertical());
    to.TextDisplay().m_bScrollOnce = from.GetScrollOnce();
  }
  if (groups & kCursorJoinValue) to.SetSecondStateOption(from.GetSecondStateOption());
  if (groups & kCompressValue) to.SetCompressed(from.IsCompressed());
  if (groups & kGraphicPlaceValues) {
    to.SetGraphicsMode(from.GetGraphicsMode());
    to.SetImageWidth(from.GetImageWidth());
    to.SetImageHeight(from.GetImageHeight());
    to.SetImageSizeMode(from.GetImageSizeMode());
    to.SetGraphicSector(from.GetGraphicSector());
    to.SetImageOffsetX(from.GetImageOffsetX());
    to.SetImageOffsetY(from.GetImageOffsetY());
    to.SetInsideFrame(from.IsInsideFrame());
  }
}

// A section the page does not have adds no group, so values the user could not edit there are not
// carried over. `withStyle` lets the legend leave out the text style although its page has that
// section.
unsigned TextPageGroups(const CObjectTextPage& page, bool withStyle) {
  unsigned groups = kTextValues;
  if (withStyle && page.GetStyleDlg()) groups |= kTextStyleValues;
  if (page.GetAlignDlg()) groups |= kTextAlignmentValue;
  if (page.GetIndirectDlg()) groups |= kIndirectTextValues;
  if (page.GetScrollDlg()) groups |= kScrollingValues;
  return groups;
}

void StoreButtonStates(CObjectPropDialog& dialog, CDrawObj& button, const CObjectGraphicPage* graphic, BOOL closing) {
  CDrawObjPropState* shown = ShownState(button);
  CDrawObjPropState* other = OtherState(button);
  // With one state missing, or both being the same, there is nothing to carry over.
  if (!shown || !other || shown == other) return;
  unsigned groups = kFrameWidthValue;
  if (const CObjectTextPage* text = TextPageOf(dialog.GetSheet())) {
    groups |= TextPageGroups(*text, true);
    if (text->GetCursorJoinDlg()) groups |= kCursorJoinValue;
  }
  if (graphic) groups |= kGraphicPlaceValues | kCompressValue;
  CopyStateValues(*shown, *other, groups);
  // The style shows one state's face or frame in the other as well.
  if (const CDlgStyle* style = dialog.GetStyleDialog()) {
    if (style->GetStyle() == 1)
      CopyStateValues(*shown, *other, kFaceColourValues);
    else if (style->GetStyle() == 2 || style->GetStyle() == 3)
      CopyStateValues(*shown, *other, kFrameColourValues);
  }
  // Transparency is kept equal in both states even when the face colours differ. With shown 2 the
  // other becomes 2; with shown 0 and other 2 the other becomes 0; with shown 0 and other 1
  // nothing changes.
  if (shown->GetFaceColorFlag() == kTransparentFace)
    other->SetFaceColorFlag(kTransparentFace);
  else if (other->GetFaceColorFlag() == kTransparentFace)
    other->SetFaceColorFlag(0);
  // On OK a state without a picture shows the other's.
  if (graphic && closing) {
    if (other->GetImageName().IsEmpty() && !shown->GetImageName().IsEmpty())
      TakePicture(*shown, *other, button);
    else if (shown->GetImageName().IsEmpty() && !other->GetImageName().IsEmpty())
      TakePicture(*other, *shown, button);
  }
}

// Has to be called before the pages write their values, because StoreLegendStates uses the result
// to restore what they overwrite. A missing state leaves its default in `joins`.
LegendCursorJoins CursorJoinsOf(CDrawObj& legend) {
  LegendCursorJoins joins;
  if (const CDrawObjPropState* inactive = legend.GetInactivePropState(-1))
    joins.inactive = inactive->GetSecondStateOption();
  if (const CDrawObjPropState* active = legend.GetActivePropState(-1)) joins.active = active->GetSecondStateOption();
  return joins;
}

void StoreLegendStates(CObjectPropDialog& dialog, CDrawObj& legend, const LegendCursorJoins& before) {
  CDrawObjPropState* shown = ShownState(legend);
  CDrawObjPropState* other = OtherState(legend);
  if (!shown || !other || shown == other) return;
  unsigned groups = kFrameWidthValue | kFaceColourValues | kFrameColourValues | kTextColourValues;
  const CObjectTextPage* text = TextPageOf(dialog.GetSheet());
  if (text) {
    groups |= TextPageGroups(*text, false);
    // The fringe flag alone of the text-style section.
    if (text->GetStyleDlg()) other->SetFringe(shown->GetFringe());
    // Scrolling stays each state's own on a legend, so the bits that TextPageGroups may have added
    // are taken out again.
    groups &= ~static_cast<unsigned>(kScrollingValues);
  }
  CopyStateValues(*shown, *other, groups);
  // The pages wrote the cursor join into the state shown, the inactive one
  // too; it is the active state's, and a page without the indirect-text
  // section does not give it.
  CDrawObjPropState* inactive = legend.GetInactivePropState(-1);
  CDrawObjPropState* active = legend.GetActivePropState(-1);
  // Both pointers are valid here: they are the shown and the other state, already checked above.
  // The old inactive join comes back whichever state was shown.
  inactive->SetSecondStateOption(before.inactive);
  const CTextCursorJoin* cursor = text && text->GetIndirectDlg() ? text->GetCursorJoinDlg() : nullptr;
  active->SetSecondStateOption(cursor ? cursor->GetJoin() : before.active);
}

void StoreVideoStates(CObjectPropDialog& dialog, CDrawObj& video, BOOL textAndFace) {
  CDrawObjPropState* shown = ShownState(video);
  CDrawObjPropState* other = OtherState(video);
  if (!shown || !other || shown == other) return;
  unsigned groups = kFrameWidthValue | kFrameStyleValues | kFrameColourValues;
  // The caller decides whether text and face are shared; without them only the frame's width,
  // style and colour are copied.
  if (textAndFace) {
    groups |= kFaceColourValues | kTextColourValues;
    if (const CObjectTextPage* text = TextPageOf(dialog.GetSheet())) groups |= TextPageGroups(*text, true);
  }
  CopyStateValues(*shown, *other, groups);
}

}  // namespace qv::objdialogs
