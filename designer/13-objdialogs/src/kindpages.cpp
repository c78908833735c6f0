#include "qvobjdialogs/kindpages.h"

#include "qvmodel/drawobj.h"
#include "qvobjdialogs/effectpage.h"
#include "qvobjdialogs/objectpropdlg.h"

namespace qv::objdialogs {

void AddKindPages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (std::unique_ptr<CObjectEffectPage> effect = NewEffectPage(dialog, object))
    dialog.GetSheet().AddPage(std::move(effect));
}

void LoadKindPages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) LoadEffectPage(*effect, object);
}

void StoreKindPages(CObjectPropDialog& dialog, CDrawObj& object) {
  if (const CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) StoreEffectPage(*effect, object);
}

void RefreshKindPages(CObjectPropDialog& dialog) {
  if (CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) effect->RefreshSliders();
}

void DisableKindPages(CObjectPropDialog& dialog) {
  if (CObjectEffectPage* effect = EffectPageOf(dialog.GetSheet())) effect->DisableTranslucency();
}

}  // namespace qv::objdialogs
