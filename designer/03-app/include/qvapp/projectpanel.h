// A project's own work asks the panel library about that project's panel.
//
// The panel library answers for one current panel type, and the active
// project's panel is the current one (CQuorvelApp::SetActiveDocument).
// Work a project does while another one may be active (a page of it drawn
// or edited in its view, a compile of it) runs inside a CProjectPanelScope
// of the project: meanwhile the library answers for that project's panel.
// On the way out the type that was current before comes back; when the
// work made another project active (or gave the active one another panel
// type), the active project's panel is current instead, so the active
// project and the current panel agree again.
#pragma once

#include "qvcore/cstring.h"

class CObjectProject;
class CPrjDoc;

class CProjectPanelScope {
 public:
  // A null project, or one without a panel type, changes nothing.
  explicit CProjectPanelScope(const CObjectProject* project);
  ~CProjectPanelScope();
  CProjectPanelScope(const CProjectPanelScope&) = delete;
  CProjectPanelScope& operator=(const CProjectPanelScope&) = delete;

 private:
  CString m_saved;
  const CPrjDoc* m_activeBefore = nullptr;
  CString m_activePanelBefore;
};
