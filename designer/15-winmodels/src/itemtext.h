// The texts of an item that is no page object (a hard key, a list's item)
// as the hard-key manager's tabs read and write them: through the
// catalogue's fields of them on the dialog road.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvdocument/hardkeys.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"

namespace qv::windows {

// The item's text of the field (empty when the item keeps none).
inline CString ItemText(const CObject& item, int id) {
  CString text;
  // Reading leaves the item as it is; the catalogue's accessor is one for
  // reading and writing.
  qv::propgrid::ReadItemTextField(qv::propgrid::kDialogRoad, id, const_cast<CObject&>(item), text);
  return text;
}

inline void SetItemText(CObject& item, int id, const CString& text) {
  qv::propgrid::WriteItemTextField(qv::propgrid::kDialogRoad, id, item, text);
}

// A hard key's page flip and template data.
inline CString KeyPageFlip(const HARDKEYS& key) { return ItemText(key, qv::propgrid::prop::ItemPageFlip); }
inline CString KeyTemplateData(const HARDKEYS& key) { return ItemText(key, qv::propgrid::prop::ItemTemplateData); }
inline void SetKeyPageFlip(HARDKEYS& key, const CString& flip) {
  SetItemText(key, qv::propgrid::prop::ItemPageFlip, flip);
}
inline void SetKeyTemplateData(HARDKEYS& key, const CString& data) {
  SetItemText(key, qv::propgrid::prop::ItemTemplateData, data);
}

}  // namespace qv::windows
