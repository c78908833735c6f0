#include "qvdocument/docutil.h"

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"

namespace qv::document {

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
