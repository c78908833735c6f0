/*
 * Keeps the one application object that tells the model which version to write and which panel
 * model is current.
 */
#include "qvmodel/app.h"

#include "qvmodel/versioninfo.h"

CQuorvelApp& GetQuorvelApp() {
  static CQuorvelApp app;
  return app;
}

int CQuorvelApp::GetArchiveVersion() const {
  if (m_archiveVersion != 0) return m_archiveVersion;
  // Worked out once, then reused.
  static const int buildNumber = CVersionInfo().GetFileVersionNumber();
  return buildNumber;
}

BOOL CQuorvelApp::GetCurrentPanelModel(CString& model) const {
  if (!m_hasCurrentPanel) return FALSE;
  model = m_currentPanelModel;
  return TRUE;
}

void CQuorvelApp::SetCurrentPanelModel(const CString& model) {
  // Names are cut to 80 characters.
  m_currentPanelModel = model.Left(80);
  m_hasCurrentPanel = TRUE;
}
