// Small helpers shared by the records of the project file, whichever
// library defines the record.
#pragma once

#include <algorithm>

#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/exceptions.h"
#include "qvcore/geometry.h"

class CObjectProject;

namespace qv::model {

// The project the archive's document is (null when it is none), as the
// records ask for it with every object.
CObjectProject* ArchiveProject(CArchive& ar);

// Writes or reads one value, by the archive's direction: the records that
// one routine both writes and reads use it.
template <class T>
void Xfer(CArchive& ar, T& value) {
  if (ar.IsStoring())
    ar << value;
  else
    ar >> value;
}
template <class T, class... More>
void Xfer(CArchive& ar, T& value, More&... more) {
  Xfer(ar, value);
  Xfer(ar, more...);
}

// Reads a 32-bit element count and refuses (CArchiveException) a negative
// count, a count above `limit` (when limit >= 0: the size of the array the
// elements fill) and a count whose elements, each at least minBytesEach
// bytes long, cannot all be in the rest of the stream. `what` names the
// elements in the message ("of interlock groups").
int ReadCount32(CArchive& ar, size_t minBytesEach, const char* what, long long limit = -1);

// A 32-bit size as eight raw bytes: width (x) first, then height (y).
void WriteSize(CArchive& ar, int cx, int cy);
void ReadSize(CArchive& ar, int& cx, int& cy);

// The bound of every geometric value a record reads: a coordinate, size,
// offset or thickness in pixels, which on any panel lies far inside it (a
// panel's page is a few thousand pixels across). A value beyond it is
// brought to it where it is read, so that the layout's and the drawing's
// arithmetic on such values (sums and differences of a few of them, the
// product of two) cannot overflow.
inline constexpr int kMaxGeometry = 32767;
inline int BoundGeometry(int value) { return std::clamp(value, -kMaxGeometry, kMaxGeometry); }
// A thickness or another extent that is never negative.
inline int BoundExtent(int value) { return std::clamp(value, 0, kMaxGeometry); }
inline void BoundGeometry(CRect& r) {
  r.left = BoundGeometry(r.left);
  r.top = BoundGeometry(r.top);
  r.right = BoundGeometry(r.right);
  r.bottom = BoundGeometry(r.bottom);
}

// The message of a record that failed to load or save: the string-table
// text 51441 or 51442 with the record's type name, then what went wrong.
CString FailureMessage(const CArchive& ar, const char* typeName, const CException& error);

}  // namespace qv::model
