#include "qvobjdialogs/kindpages.h"

#include "qvmodel/drawobj.h"
#include "qvobjdialogs/effectpage.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvobjdialogs/subpagepages.h"
#include "qvobjdialogs/typepages.h"

namespace qv::objdialogs {

void AddKindPages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (std::unique_ptr<CKindDesignPage> design = NewDesignPage(dialog, object))
    dialog.GetSheet().AddPage(std::move(design));
  if (std::unique_ptr<CObjectPropPage> attributes = NewSubpageAttributePage(dialog, object))
    dialog.GetSheet().AddPage(std::move(attributes));
  if (std::unique_ptr<CObjectEffectPage> effect = NewEffectPage(dialog, object))
    dialog.GetSheet().AddPage(std::move(effect));
  if (std::unique_ptr<CObjectPropPage> logic = NewSubpageLogicPage(dialog, object)) dialog.GetSheet().AddPage(std::move(logic));
}

void LoadKindPages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (CKindDesignPage* design = DesignPageOf(dialog.GetSheet())) LoadDesignPage(*design, object);
  if (CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) LoadEffectPage(*effect, object);
  LoadSubpagePages(dialog, object);
}

void StoreKindPages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (const CKindDesignPage* design = DesignPageOf(dialog.GetSheet())) StoreDesignPage(*design, object);
  if (const CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) StoreEffectPage(*effect, object);
  StoreSubpagePages(dialog, object);
}

void RefreshKindPages(CObjectPropDialog& dialog) {
  if (CKindDesignPage* design = DesignPageOf(dialog.GetSheet())) design->UpdateControls();
  if (CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) effect->RefreshSliders();
}

void DisableKindPages(CObjectPropDialog& dialog) {
  if (CKindDesignPage* design = DesignPageOf(dialog.GetSheet())) design->DisableControls();
  if (CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) effect->DisableTranslucency();
}

}  // namespace qv::objdialogs
