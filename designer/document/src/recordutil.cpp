#include "qvdocument/recordutil.h"

#include <string>

#include "qvmodel/app.h"
#include "qvmodel/appmsgbox.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"

namespace qv::document {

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
  if (static_cast<ULONGLONG>(count) > ar.BytesRemaining() / each)
    throw CArchiveException(CArchiveException::endOfFile, ar.m_strFileName,
                            ("a count of " + std::to_string(count) + " " + name + " exceeds the data").c_str());
  return count;
}

void WriteSize(CArchive& ar, int cx, int cy) { ar << cx << cy; }

void ReadSize(CArchive& ar, int& cx, int& cy) { ar >> cx >> cy; }

CString FailureMessage(const CArchive& ar, const char* typeName, const CException& error) {
  CString text = qv::model::RecordFailureText(ar, typeName);
  const CString detail = error.GetErrorMessage();
  if (!detail.IsEmpty()) text += "\n\n" + detail;
  return text;
}

void ReportArchiveFailure(const CArchive& ar, const CString& fallback) {
  CQuorvelApp& app = GetQuorvelApp();
  app.SetSerializeError(TRUE);
  const CString& noted = qv::model::RecordFailureMessage(ar);
  const CString& text = noted.IsEmpty() ? fallback : noted;
  if (text.IsEmpty() || app.IsSerializeErrorShown()) return;
  app.SetSerializeErrorShown(TRUE);
  AppMessageBox(text, MB_OK | MB_ICONERROR);
}

int DefaultRemoteOperation(int kind) {
  char name[100] = {};
  if (!pnlGetRemoteOperationName(name, sizeof name, 0, kind)) return 0;
  const int value = pnlGetRemoteOperationIndex(name, kind);
  return value < 0 ? 0 : value;
}

}  // namespace qv::document
