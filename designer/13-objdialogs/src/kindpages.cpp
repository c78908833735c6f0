/*
 * Adds the property pages that only some kinds of object have and passes load, store, refresh and
 * disable calls on to them. AddKindPages runs first and puts the pages into the dialog's sheet.
 * The other functions keep no pointers: they look each page up in the sheet again and skip the
 * ones that are not there, so callers need not know which pages a kind has.
 */
#include "qvobjdialogs/kindpages.h"

#include "qvmodel/drawobj.h"
#include "qvobjdialogs/effectpage.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvobjdialogs/positiondlg.h"
#include "qvobjdialogs/subpagepages.h"
#include "qvobjdialogs/typepages.h"
#include "qvobjdialogs/videopages.h"
#include "qvobjdialogs/videosourcepage.h"

namespace qv::objdialogs {

// Each factory returns null when it has no page for the object, and that page is then left out.
// The sheet takes ownership of the others, in the order of these calls.
void AddKindPages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (std::unique_ptr<CKindDesignPage> design = NewDesignPage(dialog, object))
    dialog.GetSheet().AddPage(std::move(design));
  if (std::unique_ptr<CVideoSizePage> size = NewVideoSizePage(dialog, object))
    dialog.GetSheet().AddPage(std::move(size));
  if (std::unique_ptr<CVideoRGBPage> format = NewVideoRGBPage(dialog, object))
    dialog.GetSheet().AddPage(std::move(format));
  if (std::unique_ptr<CObjectPropPage> attributes = NewSubpageAttributePage(dialog, object))
    dialog.GetSheet().AddPage(std::move(attributes));
  if (std::unique_ptr<CObjectEffectPage> effect = NewEffectPage(dialog, object))
    dialog.GetSheet().AddPage(std::move(effect));
  if (std::unique_ptr<CObjectPropPage> logic = NewSubpageLogicPage(dialog, object))
    dialog.GetSheet().AddPage(std::move(logic));
}

// LoadSubpagePages gets the whole dialog and finds its own pages. A page added to this function
// needs its counterpart in StoreKindPages, or its edits are lost.
void LoadKindPages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (CKindDesignPage* design = DesignPageOf(dialog.GetSheet())) LoadDesignPage(*design, object);
  if (CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) LoadEffectPage(*effect, object);
  LoadSubpagePages(dialog, object);
  if (CVideoSizePage* size = VideoSizePageOf(dialog.GetSheet())) LoadVideoSizePage(*size, object);
  if (CVideoRGBPage* format = VideoRGBPageOf(dialog.GetSheet())) LoadVideoRGBPage(*format, object);
}

// Goes through the same pages as LoadKindPages, in the same order.
void StoreKindPages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (const CKindDesignPage* design = DesignPageOf(dialog.GetSheet())) StoreDesignPage(*design, object);
  if (const CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) StoreEffectPage(*effect, object);
  StoreSubpagePages(dialog, object);
  if (const CVideoSizePage* size = VideoSizePageOf(dialog.GetSheet())) StoreVideoSizePage(*size, object);
  if (const CVideoRGBPage* format = VideoRGBPageOf(dialog.GetSheet())) StoreVideoRGBPage(*format, object);
}

void RefreshKindPages(CObjectPropDialog& dialog) {
  if (CKindDesignPage* design = DesignPageOf(dialog.GetSheet())) design->UpdateControls();
  if (CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) effect->RefreshSliders();
  if (CVideoSizePage* size = VideoSizePageOf(dialog.GetSheet())) size->RefreshState();
  if (CVideoRGBPage* format = VideoRGBPageOf(dialog.GetSheet())) format->UpdateCropEnable();
  if (auto* source = dynamic_cast<CVideoSourcePage*>(dialog.GetSheet().FindPage(SheetSlot::kVideoSource)))
    source->RefreshState();
}

// Copies one dimension from the position sub-dialog to the video size page: the width when the
// flag is set, otherwise the height. Nothing happens unless both exist.
void FollowPositionSize(CObjectPropDialog& dialog, bool width) {
  CVideoSizePage* size = VideoSizePageOf(dialog.GetSheet());
  const CDlgPosition* position = dialog.GetPositionDialog();
  if (size && position) size->SetDimension(width, width ? position->GetWidth() : position->GetHeight());
}

void DisableKindPages(CObjectPropDialog& dialog) {
  if (CKindDesignPage* design = DesignPageOf(dialog.GetSheet())) design->DisableControls();
  if (CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) effect->DisableTranslucency();
  if (CVideoSizePage* size = VideoSizePageOf(dialog.GetSheet())) size->SetLocked(true);
}

}  // namespace qv::objdialogs
