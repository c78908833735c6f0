// The keys of the configuration tool's records that name a page object's
// own fields (DESCR, OBJECT_NAME, LOCALFBDURATION, LIST_STATICITEM_COUNT,
// NAV_ENABLED, INDIRECTTEXT) and a state record's (TEXT and INDIRECTTEXT
// after STATE<n>MODE<m>): each is a field of the property catalogue on the
// tool's road, read for the record and written from the tool's fields
// through the field's accessors.
#pragma once

#include "qvcore/cstring.h"

class CDrawObj;
class CDrawObjPropState;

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

}  // namespace qv::automation
