#include "qvdocument/docutil.h"

#include "qvapp/app.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"

namespace qv::document {

void ReportArchiveFailure(const CArchive& ar, const CString& fallback) {
  // The project the archive reads or writes notes and reports it; an
  // archive of no project has no one to tell, and the failure of its caller
  // says it.
  auto* project = dynamic_cast<CPrjDoc*>(ar.m_pDocument);
  if (!project) return;
  CQuorvelApp& app = project->GetProgram();
  app.SetSerializeError(TRUE);
  const CString& noted = qv::model::RecordFailureMessage(ar);
  const CString& text = noted.IsEmpty() ? fallback : noted;
  if (text.IsEmpty() || app.IsSerializeErrorShown()) return;
  app.SetSerializeErrorShown(TRUE);
  project->Report(text, MB_ICONERROR);
}

int DefaultRemoteOperation(const qvpanelcaps::PanelRef& panel, int kind) {
  char name[100] = {};
  if (!panel.GetRemoteOperationName(name, sizeof name, 0, kind)) return 0;
  const int value = panel.GetRemoteOperationIndex(name, kind);
  return value < 0 ? 0 : value;
}

}  // namespace qv::document
