// What the per-type state classes share: the choice between the classic
// and the tagged record, the guard of the type's own fields, the nested
// records of the tagged levels and the rule that decides whether the image
// part of a state is copied.
#pragma once

#include "qvarchive/archive.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/recordform.h"

class CResContainer;
class CTextDisplay;

namespace qv::model {

// The number of fields of a type's tagged level written at a build
// number: 0 below 2400, else the given count.
int TypeLevelCount(int version, int count);

// The count of the type's level plus, with the base flag, the counts of
// the rectangle level (0) and of the common level.
int WithBaseCount(CDrawObjPropState& state, int version, int typeCount, BOOL withBase);

// Runs the type's own part of a record; a failure is noted in the archive
// and passed on (the common part notes its own).
template <class F>
void GuardTypeFields(CArchive& ar, F&& fields) {
  try {
    fields();
  } catch (const CException&) {
    NoteRecordFailure(ar, CString());
    throw;
  }
}

// The text display and an image container as nested fields (tag 24, their
// own field count, their tagged record).
bool WriteNested(TaggedLevelWriter& out, CArchive& ar, CTextDisplay& display);
bool ReadNested(TaggedLevelReader& in, CArchive& ar, CTextDisplay& display);
bool WriteNested(TaggedLevelWriter& out, CArchive& ar, CResContainer& container);
bool ReadNested(TaggedLevelReader& in, CArchive& ar, CResContainer& container);

// FALSE when the object that owns the source's container has its
// graphics-copy flag cleared while the application's graphics-copy option
// is on: the image part of a copy is then left alone.
bool ImagePartCopyAllowed(const CResContainer& source);

// A state's container belongs to the state's object and starts unbound.
void AttachContainer(CResContainer& container, CDrawRect* owner);

}  // namespace qv::model
