/*
 * Picks the one of three record forms that an archive uses, runs the caller's steps for it, and
 * notes a failure in the archive's context before passing the exception on.
 */
#include "qvmodel/recorddispatch.h"

#include "qvcore/exceptions.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"

namespace qv::model {

void SerializeInRecordForm(CArchive& ar, const ObjectRecordSteps& steps) {
  const auto run = [](const std::function<void()>& step) {
    if (step) step();
  };
  switch (ChooseObjectRecordForm(ar)) {
    case ObjectRecordForm::tagged: run(steps.tagged); return;
    case ObjectRecordForm::current:
      run(steps.current);
      run(steps.defaultStates);
      return;
    // Defaults go first here, so the legacy step can overwrite them; in the current form they
    // follow the record instead. An empty step is skipped.
    case ObjectRecordForm::legacy:
      run(steps.defaultStates);
      run(steps.legacy);
      return;
  }
}

void SerializeInRecordForm(CArchive& ar, const char* typeName, const ObjectRecordSteps& steps) {
  try {
    SerializeInRecordForm(ar, steps);
  } catch (const CException& e) {
    // Noted before the rethrow, while the error's own detail is still at hand.
    NoteRecordFailure(ar, FailureMessage(ar, typeName, e));
    throw;
  }
}

void SerializeFieldListsInRecordForm(CArchive& ar, const char* typeName, const ObjectRecordSteps& steps) {
  // A tagged failure passes through without a note from here; in the other forms an archive
  // exception is noted with the type name alone, without its detail.
  if (ChooseObjectRecordForm(ar) == ObjectRecordForm::tagged) {
    SerializeInRecordForm(ar, steps);
    return;
  }
  try {
    SerializeInRecordForm(ar, steps);
  } catch (const CArchiveException&) {
    NoteRecordFailure(ar, RecordFailureText(ar, typeName));
    throw;
  }
}

}  // namespace qv::model
