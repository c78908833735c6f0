// The designer's windows and project-wide commands the configuration tool
// asks for: the hard-key manager, a page's keys copied onto another page,
// the project's pictures compressed, its documentation, its settings
// copied into another project, the File Open dialog and the logic
// wizard's interlock editor.
#include "qvapp/app.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/appsettings.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvwizard/logicgroup.h"

namespace qv::automation {

namespace {

constexpr int kGraphicsSection = CAppSettingValues::kReportCount - 1;  // "Display Graphics", the last

}  // namespace

void CToolLink::OpenHardButtonManager() {
  if (!m_pDocument) return;
  if (IHardKeyManager* manager = m_pDocument->GetHardButtonMgr()) {
    manager->Raise();
    return;
  }
  // Opened for the tool, which asked: it hears nothing of the opening.
  if (pnlGetMaxHardKeysForPanel(m_pDocument->GetPanelType()) != 0 && m_window.openHardKeyManager)
    m_window.openHardKeyManager(*m_pDocument);
}

void CToolLink::CloseHardKeyManager(bool keep) {
  IHardKeyManager* manager = m_pDocument ? m_pDocument->GetHardButtonMgr() : nullptr;
  if (!manager) return;
  // The tool asked for the close: it does not hear of it.
  if (!IsBusy()) SuppressOnce(ToolMessageId("WM_WIZARD_PROJECT_TOOL_CLOSED"));
  manager->Close(keep);
}

// What the manager shows is kept, as its OK keeps it.
void CToolLink::CloseHardButtonManager() { CloseHardKeyManager(true); }

int CToolLink::CopyPageHardButtons(const CString& projectPath, const CString& pageName) {
  if (!m_pDocument) return answer::kRefused;
  auto* source = dynamic_cast<CPrjItem*>(m_pCurrentPage);
  if (!source) return 0;
  if (source->IsSubpage()) return answer::kRefused;
  CPrjDoc* project = projectPath.CompareNoCase(m_pDocument->GetProjectFilePath()) == 0
                         ? m_pDocument
                         : m_owner.FindOpenProject(projectPath);
  if (!project) return answer::kRefused;
  CPrjItem* target = project->FindPageByName(pageName);
  if (!target || target->IsSubpage()) return answer::kRefused;
  CPageData* from = source->GetPageData();
  CPageData* to = target->GetPageData();
  if (!from || !to) return answer::kRefused;
  to->CopyHardKeys(*from);
  project->SetProjectModified(TRUE, FALSE);
  return 0;
}

int CToolLink::SetAllImageResourcesCompressed(BOOL compressed) {
  if (!m_pDocument) return 0;
  std::vector<CResourceItem*> images;
  CPrjDocIterator resources(m_pDocument);
  for (CResourceItem* item = resources.GetFirstResource(); item; item = resources.GetNextResource())
    images.push_back(item);
  m_pDocument->CompressImages(images, compressed);
  return 1;
}

CString CToolLink::GenerateDocumentation(BOOL displayGraphics) {
  if (!m_pDocument) return CString();
  if (CAppSettings* settings = m_owner.GetAppSettings()) {
    settings->GetSettingValues().m_bDisplayReport[kGraphicsSection] = displayGraphics ? 1 : 0;
    settings->Save();
  }
  MakeCurrent(m_pDocument);
  // The menu's report: quiet, without its options dialog and with every
  // other section shown.
  if (m_window.generateDocumentation) m_window.generateDocumentation();
  // The project file's own folder and title (a name without a dot stays).
  CPathName path(m_pDocument->GetPathName());
  if (!path.GetFileTitle().IsEmpty()) path.SetExtension("htm");
  return path.GetPath();
}

BOOL CToolLink::CopyProjectProperties(const CString& sourcePath, const CString& targetPath) {
  auto find = [&](const CString& path) -> CPrjDoc* {
    // An empty path names no project (opening it would make a new one).
    if (path.IsEmpty()) return nullptr;
    CPrjDoc* project = m_owner.FindOpenProject(path);
    if (!project) {
      m_bOpenResult = 0;
      m_owner.OpenProjectFile(path, CString(), FALSE);
      project = m_owner.FindOpenProject(path);
    }
    return project;
  };
  CPrjDoc* source = find(sourcePath);
  if (!source) return FALSE;
  CPrjDoc* target = find(targetPath);
  if (!target) return FALSE;
  if (target != source) target->GetPrjData()->CopyFrom(*source->GetPrjData());
  target->SetProjectModified(TRUE, FALSE);
  return TRUE;
}

CString CToolLink::OpenProjectWithDialog() {
  // The File menu's Open: its dialog, then the ordinary open. Cancelled,
  // the project current before is answered.
  if (m_window.openProjectWithDialog) m_window.openProjectWithDialog();
  CPrjDoc* current = m_owner.GetActiveDocument();
  return current ? current->GetPathName() : CString();
}

int CToolLink::ShowInterlockDialog(int ownerWindow, const CString& name) {
  (void)ownerWindow;  // a window of the tool's own process: the editor stands over the main window
  if (!m_pDocument) return answer::kRefused;
  CLogicGroup* logic = m_pDocument->GetLogicGroup() ? m_pDocument->GetLogicGroup() : m_pDocument->CreateLogicGroup();
  if (!logic) return answer::kRefused;
  logic->UseViewFactory(m_window.wizardViews);
  const HWND main = m_window.mainWindow ? m_window.mainWindow() : nullptr;
  if (!logic->EditInterlockDialog(main, nullptr, name)) return answer::kRefused;
  // While the editor is open the link tells the tool nothing.
  m_bEditInterlockOpen = 1;
  return 0;
}

}  // namespace qv::automation
