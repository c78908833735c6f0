/*
 * Helpers shared by the record code: the archive's document as a project, element counts checked
 * before use, sizes as two integers, and the text of a failure.
 */
#include "qvmodel/recordutil.h"

#include <string>

#include "qvmodel/objecthost.h"
#include "qvmodel/recordform.h"

namespace qv::model {

CObjectProject* ArchiveProject(CArchive& ar) {
  qv::ArchiveContext& context = ar.Context();
  // The cast is repeated when the document pointer changes and otherwise taken from the context. A
  // failed cast is remembered too, as null.
  if (context.castOf != ar.m_pDocument) {
    context.castOf = ar.m_pDocument;
    context.castTo = dynamic_cast<CObjectProject*>(ar.m_pDocument);
  }
  return static_cast<CObjectProject*>(context.castTo);
}

// Reads an element count and throws unless it can be true, so callers can size storage from the
// result. A negative limit means no upper limit.
int ReadCount32(CArchive& ar, size_t minBytesEach, const char* what, long long limit) {
  int count = 0;
  ar >> count;
  const std::string name = what ? what : "elements";
  if (count < 0)
    throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName, ("a negative count " + name).c_str());
  if (limit >= 0 && count > limit)
    throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName,
                            ("a count of " + std::to_string(count) + " " + name + " where at most " +
                             std::to_string(limit) + " can be held")
                                .c_str());
  const ULONGLONG each = minBytesEach == 0 ? 1 : minBytesEach;
  // Dividing the bytes left, rather than multiplying the count, can't overflow. With 4000 bytes
  // left and 8 bytes each, 500 elements pass and 501 throw. A minimum of 0 is taken as 1, which
  // also avoids dividing by zero.
  if (static_cast<ULONGLONG>(count) > ar.BytesRemaining() / each)
    throw CArchiveException(CArchiveException::endOfFile, ar.m_strFileName,
                            ("a count of " + std::to_string(count) + " " + name + " exceeds the data").c_str());
  return count;
}

void WriteSize(CArchive& ar, int cx, int cy) { ar << cx << cy; }

void ReadSize(CArchive& ar, int& cx, int& cy) { ar >> cx >> cy; }

CString FailureMessage(const CArchive& ar, const char* typeName, const CException& error) {
  CString text = RecordFailureText(ar, typeName);
  const CString detail = error.GetErrorMessage();
  // The detail follows after a blank line; without one the text ends at the record's own message.
  if (!detail.IsEmpty()) text += "\n\n" + detail;
  return text;
}

}  // namespace qv::model
