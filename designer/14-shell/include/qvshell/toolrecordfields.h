// The keys of the configuration tool's records that name a page object's
// own fields (DESCR, OBJECT_NAME, LOCALFEEDBACK, LOCALFBDURATION,
// LIST_STATICITEM_COUNT, NAV_ENABLED, INDIRECTTEXT), a state record's (TEXT
// and INDIRECTTEXT after STATE<n>MODE<m>) and a hard key's or list item's
// (PAGEFLIP, TDATA and a list item's TEXT): each is a field of the property
// catalogue on the tool's road, read for the record and written from the
// tool's fields through the field's accessors. LOCALFEEDBACK is written by
// the tool's feedback operation, which sets the kind on every object of
// the same join.
#pragma once

#include "qvcore/cstring.h"

class CDrawObj;
class CDrawObjPropState;
class CObject;

namespace qv::automation {

// How a key's value is written in the record: as text, as a decimal
// number, or as a switch ("1" on, "0" off).
enum class RecordFieldForm { kText, kNumber, kSwitch };

struct RecordField {
  const char* key;
  int field;  // the catalogue's id of the field
  RecordFieldForm form;
};

// The field of an object's key (of a state record's key with `ofState`);
// null when the key names none.
const RecordField* FindRecordField(const CString& key, bool ofState);

// The value of the field as the record gives it; false (and `value` left
// as it is) when the object (the state record) does not keep the field.
bool ReadRecordField(const RecordField& field, CDrawObj& object, CDrawObjPropState* state, CString& value);
// Writes the tool's value (a number read from the value's start, a switch
// on for "1" only); false, the object unchanged, when it does not keep
// the field.
bool WriteRecordField(const RecordField& field, CDrawObj& object, CDrawObjPropState* state, const CString& value);

// The field of a hard key's or a list item's key; null when the key names
// none.
const RecordField* FindItemRecordField(const CString& key);
// The item's text of the field; false (and `value` left as it is) when the
// item keeps none (a hard key has no text).
bool ReadItemRecordField(const RecordField& field, CObject& item, CString& value);
// False, the item unchanged, when the item keeps no such field.
bool WriteItemRecordField(const RecordField& field, CObject& item, const CString& value);

}  // namespace qv::automation
