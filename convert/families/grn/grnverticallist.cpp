// The GRN family's vertical list, built from the list's description.
#include "grnverticallist.h"

#include <algorithm>
#include <memory>

#include "qvconvert/descriptions.h"
#include "qvconvert/grn.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"

namespace qv::convert::grn {

namespace {

// The picture of a look on a row's state: placed at the position, locked to
// the row's size. Nothing for a look without a picture.
void SetRowPicture(CPanelPictureState& state, const ListLook& look, const CRect& position, int width, int height) {
  const ListLook::Picture& picture = look.picture;
  // Without an image the state is left untouched, so its transparent colour and lock sizes stay as
  // they were.
  if (!picture.image) return;
  state.SetImageCompressed(picture.compressed);
  state.SetImageName(picture.name.c_str());
  state.SetImageLockWidth(width);
  state.SetImageLockHeight(height);
  state.SetImageType(picture.type);
  state.SetImageRes(picture.image);
  state.SetImagePosition(position);
  state.SetTransparentColor(picture.transparentColor);
  state.SetTransparentColorFlag(picture.transparent);
}

// A look's frame, face and text onto a row's state.
template <class State>
void SetRowLook(State& state, const ListLook& look) {
  // A template because the same setters are needed on two state types: CPanelLegendState for
  // legend rows and CPanelButtonState for the list control.
  state.SetFrame(look.frame);
  state.SetFrameColor(look.frameColor);
  state.SetFaceColorFlag(look.faceColorFlag);
  state.SetFaceColor(look.faceColor);
  state.SetTextJustify(static_cast<JUSTIFICATION>(look.textJustify));
  state.SetFont(look.font);
  state.SetTextColor(look.textColor);
  state.SetTextColorFlag(look.textColorFlag);
}

// The size of an icon's picture in a row of the look: its smaller side,
// at most the row (less the frame on both sides).
int IconSize(const CImageResource& image, const ListLook& look, const ListDescription& what) {
  // With a row 200 wide, a list 300 high, items 40 high and a frame of 2, the limit is 40 - 4 =
  // 36. A 64x48 picture then gives 36, and a 24x32 one gives 24.
  const int limit = std::min({what.rowWidth, what.rect.Height(), what.itemHeight}) - 2 * look.frame;
  return std::min({image.GetImage().Width(), image.GetImage().Height(), limit});
}

// TRUE when the icon has room beside the item's text: a right-aligned icon
// beside a right-aligned text needs the text narrower than the row.
bool IconHasRoom(const ListItem& item, const ListLook& look, const ListDescription& what) {
  // Stays 0 unless both alignments are to the right and a measuring callback is set, so other
  // combinations have room in any row of positive width. The comparison is strict: a text exactly
  // as wide as the row leaves no room.
  int measured = 0;
  if (look.iconAlignment == 2 && look.textJustify == 5 && what.measureText)
    measured = what.measureText(item.text, look.font);
  return measured < what.rowWidth;
}

// The callback is optional and empty texts are not reported. Callers pass line counted from 1,
// although the page's list calls count items from 0.
void CheckTextFits(ListDescription& what, int line, const std::string& text, int width, const LOGFONTA& font) {
  if (what.checkTextFits && !text.empty()) what.checkTextFits(line, text, width, font);
}

// Every shown item a legend of its own, with a state per visible row; the
// item's own row shows the highlighted look.
int BuildRowLegends(CPanelPageConversion* page, CGRNPageConversion& grnPage, ListDescription& what) {
  const CRect& r = what.rect;
  const int H = what.itemHeight;
  const int W = what.rowWidth;
  const int visible = what.visibleRows;
  const int shown = static_cast<int>(what.items.size());
  // Starts at 1, the value BuildVerticalList takes as success, so a list without items counts as
  // built.
  int converted = 1;
  for (int i = 1; i <= shown; ++i) {
    const ListItem& item = what.items[static_cast<size_t>(i - 1)];
    // The item's zero-based row within its screenful, which needs visible to be at least 1. With 5
    // visible rows, item 7 gives q = 1, the second row; items 2 and 12 share that place.
    const int q = (i - 1) % visible;
    const CRect row(r.left, r.top + q * H, r.right - what.scrollBarWidth, r.top + q * H + H);
    // One state more than there are rows: state 0 is the blank one, and states 1 to visible each
    // stand for a row.
    auto legend = std::make_unique<CGRNLegendConversion>(page, visible + 1, visible + 1);
    grnPage.AddListJoin(i - 1, item.digitalJoin);
    grnPage.AddListPageFlip(i - 1, item.flip.name.c_str());
    legend->SetPosition(row);
    legend->SetShape(0);
    legend->SetStyle(0);
    legend->SetJoin(item.digitalJoin);
    // All states follow the list's analog join, which BuildVerticalList has already filled in if
    // it was 0. The item's digital join belongs to the legend as a whole.
    legend->SetInactiveStateJoin(what.listAnalogJoin);
    legend->SetActiveStateJoin(what.listAnalogJoin);
    // Mode 0 is free for the blank state because the row states' modes start at 1.
    for (CPanelControlState* blank : {legend->GetInactiveState(0), legend->GetActiveState(0)}) {
      if (!blank) continue;
      blank->SetFrame(0);
      blank->SetFaceColorFlag(2);
      blank->SetText(nullptr);
      blank->SetMode(0);
    }
    for (int j = 1; j <= visible; ++j) {
      const bool own = j == q + 1;
      for (int active = 0; active < 2; ++active) {
        // The index into both looks and icons: 0 is another row inactive, 1 another row active, 2
        // the own row inactive, 3 the own row active.
        const int key = (own ? 2 : 0) + active;
        auto* target =
            dynamic_cast<CPanelLegendState*>(active ? legend->GetActiveState(j) : legend->GetInactiveState(j));
        const ListLook& look = what.looks[key];
        // The cast gives null for a missing state or one of another type. Such a state, or one
        // whose look is absent, is skipped entirely and gets no mode here.
        if (!target || !look.present) continue;
        SetRowLook(*target, look);
        // With a serial join the text comes from the join, so there is no fixed text to set or to
        // measure.
        if (item.serialJoin) {
          target->SetIndirectText(1);
          target->SetIndirectTextJoin(item.serialJoin);
        } else {
          target->SetText(item.text.c_str());
          if (!active && !own) CheckTextFits(what, i, item.text, W, look.font);
        }
        SetRowPicture(*target, look, row, W, H);
        // The modes number the items of the whole screenful. With 5 visible rows, item 7 gets
        // modes 6 to 10 for j = 1 to 5, and its own row, j = 2, gets mode 7, the item's own
        // number.
        target->SetMode(visible * ((i - 1) / visible) + j);
        const ListIcon& icon = item.icons[key];
        if (!icon.image) continue;
        if (!IconHasRoom(item, look, what)) continue;
        CRect iconRect = row;
        PlaceListIcon(iconRect, look.iconAlignment, look.frame, W, IconSize(*icon.image, look, what), row.top);
        target->SetIconImageName(icon.name.c_str());
        target->SetIconImageCompressed(icon.compressed);
        target->SetIconImageRes(icon.image);
        target->SetIconImageJustify(static_cast<JUSTIFICATION>(look.iconAlignment));
        target->SetIconImagePosition(iconRect);
        // The row picture uses these same two setters on this state, so the order matters: the
        // icon's values are given last.
        target->SetTransparentColor(icon.transparentColor);
        target->SetTransparentColorFlag(icon.transparent);
      }
    }
    // The legend is destroyed at the end of this pass, so everything it needs must be set before
    // this call.
    converted = legend->Convert();
  }
  return converted;
}

// One list control with the looks of the four keys and every shown item.
int BuildListControl(CPanelPageConversion* page, CGRNPageConversion& grnPage, ListDescription& what) {
  const CRect& r = what.rect;
  const int H = what.itemHeight;
  const int W = what.rowWidth;
  const int shown = static_cast<int>(what.items.size());
  grnPage.SetLocalDigitalJoin(what.localDigitalJoin);
  // Four states, one for each key, so that the state, the look and the icon of a key share one
  // index.
  auto conversion = std::make_unique<CGRNVerticalScrollingListConversion>(page, 4);
  // Runs before the setters below, so their values replace whatever the callback set for the same
  // properties.
  if (what.fillCommon) what.fillCommon(*conversion);
  pnlSetCurrectObjID(39);
  conversion->SetObjectIndex(what.objectIndex);
  conversion->SetObjectEditType(what.objectEditType);
  CRect listRect = r;
  // Leaves the strip at the right edge to the bar. With r.right = 320 and a bar 20 wide, the list
  // ends at 300 and BuildBar's gauge spans 300 to 320.
  if (what.displayScrollBar && what.scrollBarWidth) listRect.right -= what.scrollBarWidth;
  conversion->SetPosition(listRect);
  conversion->SetTotalItems(shown);
  conversion->SetJoin(what.listAnalogJoin);
  conversion->SetItemHeight(H);
  conversion->SetTopListItem(what.topListItemJoin);
  conversion->SetLogicNumberStatic(what.logicNumberStatic);
  conversion->SetDislpayItemNum(what.displayItems);
  conversion->SetExternalCtlItemJoin(what.externalCtlItemJoin);
  conversion->SetExternalHighlightedJoin(what.externalHighlightedJoin);
  conversion->SetExternalTopHighlighJoin(what.externalTopHighlightJoin);
  conversion->SetFeedbackAnalogJoin(what.feedbackAnalogJoin);
  for (int k = 0; k < 4; ++k) {
    const ListLook& look = what.looks[k];
    CPanelButtonState* state = conversion->GetState(k);
    if (!look.present || !state) continue;
    SetRowLook(*state, look);
    SetRowPicture(*state, look, r, W, H);
  }
  // Icon and text rectangles are worked out against the first row for every item, not against the
  // row where the item would appear.
  const CRect firstRow(r.left, r.top, r.right - what.scrollBarWidth, r.top + H);
  for (int i = 0; i < shown; ++i) {
    const ListItem& source = what.items[static_cast<size_t>(i)];
    auto item = std::make_unique<CVerticalScrollingChildItem>();
    grnPage.AddListJoin(i, source.digitalJoin);
    grnPage.AddListPageFlip(i, source.flip.name.c_str());
    item->SetPageFlip(source.flip.name.c_str());
    if (source.flip.slot != 0) item->SetPageFlipSlotNumber(source.flip.slot);
    if (source.flip.notCompiled && what.flipNotCompiled) what.flipNotCompiled(i);
    if (!source.text.empty()) {
      item->SetText(source.text.c_str());
      // One item with text is enough to mark the whole list.
      conversion->SetListHasText(1);
    }
    item->SetJoin(source.digitalJoin);
    item->SetSerialJoin(source.serialJoin);
    item->SetSyncIconStates(source.syncIconStates);
    // Starts again at the full row for each item, so one item's icon does not narrow the next
    // one's text.
    CRect textRect = firstRow;
    for (int j = 0; j < 4; ++j) {
      const ListIcon& icon = source.icons[j];
      if (icon.name.empty()) continue;
      const ListLook& look = what.looks[j];
      CImageResource* image = nullptr;
      if (icon.animationList) {
        // The callback returns the frames and also supplies the image used below for sizing;
        // without a callback both stay null.
        std::unique_ptr<CVerticalScrollingChildItemAoList> frames =
            what.animationFrames ? what.animationFrames(i, j, image) : nullptr;
        // The frames are tied to the item by its raw pointer, before the item itself is handed
        // over. If there are none, the image is dropped too, so no join is set and the icon is
        // skipped.
        if (frames)
          conversion->AddChildItemAoList(item.get(), frames.release());
        else
          image = nullptr;
        if (image) item->SetAOListAnalogJoin(icon.analogJoin, j);
      } else {
        item->SetAOListAnalogJoin(0, j);
        image = icon.image;
        // The image's own name is what the item is given below, so an image without one is treated
        // as missing.
        if (image && (!image->GetName() || !*image->GetName())) image = nullptr;
      }
      if (!image || !look.present) continue;
      CRect iconRect = firstRow;
      if (IconHasRoom(source, look, what)) {
        PlaceListIcon(iconRect, look.iconAlignment, look.frame, W, IconSize(*image, look, what), firstRow.top);
        // State j is shared by all items, while the position given to the item further down is its
        // own.
        if (CPanelButtonState* state = conversion->GetState(j)) {
          state->SetIconImageJustify(static_cast<JUSTIFICATION>(look.iconAlignment));
          state->SetIconImagePosition(iconRect);
          state->SetHasIcon(1);
        }
        if (j == 0 && !source.text.empty()) NarrowListTextForIcon(textRect, iconRect, look.iconAlignment);
      }
      // An animated icon's frames have already gone to the conversion, so only a plain icon is set
      // on the item itself.
      if (!icon.animationList) {
        item->SetIconGraphicName(image->GetName(), j);
        item->SetIconImageRes(image, j);
        item->SetCompression(icon.compressed, j);
        item->SetIconPosition(iconRect, j);
        item->SetBleedColor(static_cast<int>(icon.transparentColor), j);
        item->SetTransparentFlag(icon.transparent, j);
        item->SetDither(icon.dither, j);
        item->SetDitherStyle(icon.ditherStyle, j);
      }
    }
    // The text beside icon 0 (only icon 0 narrows it).
    if (what.looks[0].present) CheckTextFits(what, i + 1, source.text, textRect.Width(), what.looks[0].font);
    // Ownership leaves this function here, so the item must be complete and must not be touched
    // afterwards.
    conversion->AddChildItem(item.release());
  }
  return conversion->Convert();
}

// The bar: a gauge on the list's behaviour join, with a second state that
// hides it when the list has a hide join.
int BuildBar(CPanelPageConversion* page, const ListDescription& what) {
  const CRect& r = what.rect;
  const ListDescription::Bar& b = what.bar;
  const CRect bar(r.right - what.scrollBarWidth, r.top, r.right, r.bottom);
  const int h = r.Height();
  // One inactive state, plus an active one only when there is a hide join to switch to it.
  auto gauge = std::make_unique<CGRNAnalogGaugeConversion>(page, 1, b.hideJoin ? 1 : 0);
  if (b.hideJoin) gauge->SetHideBarJoin(b.hideJoin);
  gauge->SetPosition(bar);
  gauge->SetShape(0);
  gauge->SetStyle(0);
  gauge->SetJoin(what.listAnalogJoin);
  gauge->SetLogicNumberStatic(what.logicNumberStatic);
  gauge->SetListCount(what.displayItems);
  if (auto* s = dynamic_cast<CPanelGaugeBaseState*>(gauge->GetInactiveState(0))) {
    s->SetGaugeColor(b.faceColor);
    s->SetGaugeColorFlag(b.faceColorFlag);
    s->SetIndicatorColor(b.indicatorColor);
    s->SetIndicatorColorFlag(b.indicatorColorFlag);
    s->SetBarOrLine(1);
    s->SetLineStyle(0);
    // A tenth of the height in whole units: 300 gives 30, 95 gives 9.
    s->SetLineThickness(h / 10);
    s->SetLineOrientation(0);
    s->SetMode(0);
    const ListBarPicture& face = b.pictures[0];
    if (face.present) {
      s->SetFaceImageCompressed(face.compressed);
      s->SetFaceImageName(face.name.c_str());
      s->SetFaceImageRes(face.image);
      s->SetFaceImagePosition(bar);
      s->SetFaceTransparentColor(face.transparentColor);
      s->SetFaceTransparentColorFlag(face.transparent);
      s->SetFaceImageLockWidth(bar.Width());
      s->SetFaceImageLockHeight(h);
      s->SetFaceDither(face.dither);
      s->SetFaceDitherStyle(face.ditherStyle);
    }
    // The indicator picture gets the whole bar's rectangle and lock size, just like the face
    // picture.
    const ListBarPicture& indicator = b.pictures[1];
    if (indicator.present) {
      s->SetIndicatorImageCompressed(indicator.compressed);
      s->SetIndicatorImageName(indicator.name.c_str());
      s->SetIndicatorImageRes(indicator.image);
      s->SetIndicatorImagePosition(bar);
      s->SetIndicatorTransparentColor(indicator.transparentColor);
      s->SetIndicatorTransparentColorFlag(indicator.transparent);
      s->SetIndicatorImageLockWidth(bar.Width());
      s->SetIndicatorImageLockHeight(h);
      s->SetIndicatorDither(indicator.dither);
      s->SetIndicatorDitherStyle(indicator.ditherStyle);
    }
  }
  // This state exists only because the constructor was asked for one active state under the same
  // condition; the two tests must stay in step.
  if (b.hideJoin)
    if (auto* hidden = dynamic_cast<CPanelGaugeBaseState*>(gauge->GetActiveState(0))) {
      hidden->SetFaceColorFlag(2);
      hidden->SetIndicatorColorFlag(2);
      hidden->SetBarOrLine(1);
      hidden->SetLineStyle(0);
      hidden->SetLineThickness(0);
      hidden->SetLineOrientation(0);
      hidden->SetMode(0);
    }
  return gauge->Convert();
}

}  // namespace

// Writes the list's settings to the page, then builds the rows, then the bar if it is shown. A
// page that is not a GRN page is refused before anything is changed. The description is not const
// because a missing analog join is filled in here for the builders to read.
ListBuild BuildVerticalList(CPanelPageConversion* page, ListDescription& what) {
  auto* grnPage = dynamic_cast<CGRNPageConversion*>(page);
  if (!grnPage) return ListBuild::notForPage;
  const int shown = static_cast<int>(what.items.size());

  // The page's list settings.
  grnPage->SetListObj(1);
  grnPage->SetHardButtonUp(what.hardButtonUp);
  grnPage->SetHardButtonDown(what.hardButtonDown);
  grnPage->SetHardButtonSelect(what.hardButtonSelect);
  grnPage->SetWrappedFlag(what.wrapped);
  grnPage->SetRetainLastPos(what.retainLastPos);
  grnPage->SetTotalItems(shown);
  grnPage->SetListIsLocal(what.listIsLocal);
  grnPage->SetLogicNumberStatic(what.logicNumberStatic);
  grnPage->SetDislpayItemNum(what.displayItems);
  grnPage->SetVisibleItems(what.visibleRows);
  pnlSetCurrectObjID(39);
  // Must come before the rows and the bar are built: legends, list control and gauge all read the
  // join from the description, so storing it there puts them on the same one.
  if (what.listAnalogJoin == 0 && what.freeAnalogJoin) what.listAnalogJoin = what.freeAnalogJoin();
  // Only the page's own join switches to the top item's; the rows and the bar keep listAnalogJoin.
  grnPage->SetListAnalogJoin(what.topItemIsPageListJoin ? what.topListItemJoin : what.listAnalogJoin);
  grnPage->SetRetainLastPos(what.retainLastPos);
  grnPage->SetTopListItemJoin(what.topListItemJoin);

  int converted = what.rowsAsLegends ? BuildRowLegends(page, *grnPage, what) : BuildListControl(page, *grnPage, what);
  if (what.bar.shown) converted = BuildBar(page, what);
  // Exactly 1 means success; any other value, even a nonzero one, is reported as failed.
  return converted == 1 ? ListBuild::built : ListBuild::failed;
}

}  // namespace qv::convert::grn
