// The one dispatch of an object record to the steps its class takes for
// each record form.
#pragma once

#include <functional>

#include "qvarchive/archive.h"

namespace qv::model {

// What an object class reads or writes for each form of its record (see
// ChooseObjectRecordForm). A step left empty does nothing.
struct ObjectRecordSteps {
  std::function<void()> tagged = nullptr;
  std::function<void()> current = nullptr;
  std::function<void()> legacy = nullptr;
  // Makes the object's default states where the field lists need them:
  // after the current field list (for the states its record lacks) and
  // before the legacy one (which fills in the states it holds). The tagged
  // form brings its own.
  std::function<void()> defaultStates = nullptr;
};

// Runs the step of the form the archive asks for, with the default states
// made around the field lists.
void SerializeInRecordForm(CArchive& ar, const ObjectRecordSteps& steps);

// The same; a failure of any form is noted in the archive with the record
// failure text for `typeName` (NoteRecordFailure: a message an inner record
// noted stays) and passes on to the caller.
void SerializeInRecordForm(CArchive& ar, const char* typeName, const ObjectRecordSteps& steps);

// The same for the kinds whose own field lists answer for a broken record
// only: a CArchiveException of the current or legacy form is noted with
// the record failure text for `typeName` alone; the tagged form's failures
// and any other error (the storage beneath failing, say) pass on unnoted,
// for the record around this one to note.
void SerializeFieldListsInRecordForm(CArchive& ar, const char* typeName, const ObjectRecordSteps& steps);

}  // namespace qv::model
