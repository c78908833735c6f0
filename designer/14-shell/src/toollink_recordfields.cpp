// The record keys of a page object's, a hard key's and a list item's own
// fields, each the catalogue's field on the tool's road.
#include "qvshell/toolrecordfields.h"

#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"
#include "toolitems.h"

namespace qv::automation {

namespace {

namespace prop = qv::propgrid::prop;
using F = RecordFieldForm;

const RecordField kObjectFields[] = {
    {"DESCR", prop::FieldDescription, F::kText},
    {"OBJECT_NAME", prop::FieldObjectName, F::kText},
    {"LOCALFEEDBACK", prop::FieldFeedbackKind, F::kNumber},
    {"LOCALFBDURATION", prop::FieldFeedbackDuration, F::kNumber},
    {"LIST_STATICITEM_COUNT", prop::FieldStaticItemCount, F::kNumber},
    {"NAV_ENABLED", prop::FieldNavigationEnabled, F::kSwitch},
    // The object's key is its first states' flag (the record reads the
    // first inactive state's).
    {"INDIRECTTEXT", prop::IndirectText, F::kSwitch},
};
const RecordField kStateFields[] = {
    {"TEXT", prop::FieldStateText, F::kText},
    {"INDIRECTTEXT", prop::IndirectText, F::kSwitch},
};

// A hard key's and a list item's: the catalogue's fields of a list item,
// which a hard key shares but for the text.
const RecordField kItemFields[] = {
    {"PAGEFLIP", prop::ItemPageFlip, F::kText},
    {"TDATA", prop::ItemTemplateData, F::kText},
    {"TEXT", prop::ItemText, F::kText},
};

}  // namespace

const RecordField* FindItemRecordField(const CString& key) {
  for (const RecordField& f : kItemFields)
    if (key == f.key) return &f;
  return nullptr;
}

bool ReadItemRecordField(const RecordField& field, CObject& item, CString& value) {
  return qv::propgrid::ReadItemTextField(qv::propgrid::kToolRoad, field.field, item, value);
}

bool WriteItemRecordField(const RecordField& field, CObject& item, const CString& value) {
  return qv::propgrid::WriteItemTextField(qv::propgrid::kToolRoad, field.field, item, value);
}

const RecordField* FindRecordField(const CString& key, bool ofState) {
  if (ofState) {
    for (const RecordField& f : kStateFields)
      if (key == f.key) return &f;
    return nullptr;
  }
  for (const RecordField& f : kObjectFields)
    if (key == f.key) return &f;
  return nullptr;
}

bool ReadRecordField(const RecordField& field, CDrawObj& object, CDrawObjPropState* state, CString& value) {
  const qv::propgrid::CatalogueEntry* e = qv::propgrid::FindField(qv::propgrid::kToolRoad, field.field, object, state);
  if (!e) return false;
  if (field.form == F::kText) {
    if (!e->getText) return false;
    value = e->getText(object, state);
    return true;
  }
  if (!e->get) return false;
  const int number = e->get(object, state);
  value = field.form == F::kSwitch ? CString(number ? "1" : "0") : toolitems::DecimalText(number);
  return true;
}

bool WriteRecordField(const RecordField& field, CDrawObj& object, CDrawObjPropState* state, const CString& value) {
  const qv::propgrid::CatalogueEntry* e = qv::propgrid::FindField(qv::propgrid::kToolRoad, field.field, object, state);
  if (!e) return false;
  if (field.form == F::kText) {
    if (!e->setText) return false;
    e->setText(object, state, value);
    return true;
  }
  if (!e->set) return false;
  e->set(object, state, field.form == F::kSwitch ? (toolitems::IsOn(value) ? 1 : 0) : toolitems::ReadNumber(value));
  return true;
}

}  // namespace qv::automation
