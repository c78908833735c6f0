/*
 * Makes a project's panel type the library's current one for the life of a scope, then chooses
 * between the saved type and the active project's on the way out.
 */
#include "qvapp/projectpanel.h"

#include "qvapp/app.h"
#include "qvmodel/objecthost.h"
#include "qvpanelcaps/pnl.h"

CProjectPanelScope::CProjectPanelScope(const CObjectProject* project) {
  const CQuorvelApp& app = GetQuorvelApp();
  m_activeBefore = app.GetActiveDocument();
  m_activePanelBefore = app.GetActivePanelType();
  const CString panelType = project ? project->GetPanelType() : CString();
  if (panelType.IsEmpty()) return;
  char saved[101] = {};
  // A failed read leaves m_saved empty, and the destructor then has no earlier type to bring back.
  if (pnlGetCurrentPanelType(saved, sizeof saved) == PNL_OK) m_saved = saved;
  if (m_saved != panelType) pnlSetCurrentPanelType(panelType.GetString());
}

CProjectPanelScope::~CProjectPanelScope() {
  CQuorvelApp& app = GetQuorvelApp();
  const CString active = app.GetActivePanelType();
  if (app.GetActiveDocument() != m_activeBefore || active != m_activePanelBefore) {
    if (!active.IsEmpty()) {
      pnlSetCurrentPanelType(active.GetString());
      return;
    }
  }
  if (!m_saved.IsEmpty()) pnlSetCurrentPanelType(m_saved.GetString());
}
