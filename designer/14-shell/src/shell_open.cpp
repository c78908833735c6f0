// Opening project files: the one road by which a project, a template or a
// project archive becomes an open project document.
#include <filesystem>

#include "qvcompile/compiledriver.h"
#include "qvcore/paths.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvcontrollib/pivrapkgmgr.h"
#include "qvshell/shell.h"

namespace {

// The document strings of the document templates, in registration order
// (the second field is the template's document name).
constexpr const char* kTemplateStrings[] = {
    "\nProject\nQuorvel Project\nProject Files (*.QVP)\n.qvp\nQuorvel.Project\nQuorvel Project",
    "\nPage\nQuorvel Page\n\n\nQuorvel.Document\nQuorvel Document",
    "\nTemplate\nQuorvel Template\nProject Files (*.QVT)\n.qvt\nQuorvel.Template\nQuorvel Template",
    "\nPageTemp\nQuorvel PageTemp\n\n\nQuorvel.Template\nQuorvel Template",
    "\nCharPage\nQuorvel Page\n\n\nQuorvel.Document\nQuorvel Document",
    "\nCharPageTemp\nQuorvel PageTemp\n\n\nQuorvel.Template\nQuorvel Template",
};

// The second '\n'-separated field of a document string.
CString DocumentName(const char* docString) {
  const CString text(docString);
  const int begin = text.Find('\n') + 1;
  const int end = text.Find('\n', begin);
  return end < 0 ? text.Mid(begin) : text.Mid(begin, end - begin);
}

}  // namespace

void CQuorvelShell::RegisterDocTemplates() {
  m_docTemplateNames.clear();
  for (const char* docString : kTemplateStrings) m_docTemplateNames.push_back(DocumentName(docString));
}

void CQuorvelShell::SetDocTemplate(CQPCDocTemplate* docTemplate) {
  // The template's projects reach this shell's context (a template given
  // up keeps its projects from it no more).
  if (m_pDocTemplate && m_pDocTemplate != docTemplate && m_app.GetDocTemplate() == m_pDocTemplate)
    m_pDocTemplate->UseProjectContext(nullptr);
  if (docTemplate) docTemplate->UseProjectContext(&m_projectContext);
  m_pDocTemplate = docTemplate;
  m_app.SetDocTemplate(docTemplate);
}

CString CQuorvelShell::GetSelectedPanelType() const { return m_app.m_strSelectedPanelType; }
BOOL CQuorvelShell::IsImportingQvz() const { return m_app.m_bImportingQvz; }
BOOL CQuorvelShell::IsOpeningTemplate() const { return m_app.m_bOpeningTemplate; }

int CQuorvelShell::OpenProjectFile(const CString& path, const CString& panelType, BOOL trial,
                                   qv::document::IProjectOpenFollower* follower) {
  m_pLastOpened = nullptr;
  if (IsMemoryLimitReached()) {
    AppMessageBox(kMemoryWarning, MB_OK);
    return kRefused;
  }
  CString pathToOpen = path;
  const CString kind = pathToOpen.Right(3);
  if (kind.CompareNoCase("qva") == 0) {
    // The archive is unpacked beside itself: a name without a folder is
    // taken from the working folder, as every name the program is given.
    pathToOpen = ExtractProjectArchive(qv::AbsolutePath(pathToOpen).value_or(pathToOpen));
    // An archive that gave no project opens nothing (never a new project).
    if (pathToOpen.IsEmpty()) return kRefused;
  }
  BOOL templateKind = FALSE;
  if (kind.CompareNoCase("qvp") == 0 || path.IsEmpty()) {
    m_strDocumentKind = "Project";
  } else {
    templateKind = TRUE;
    m_strDocumentKind = "Template";
  }
  if (!m_app.IsWizardMode()) m_app.SetSerializeError(FALSE);
  if (!panelType.IsEmpty() && !pnlIsValidPanelType(panelType)) return kRefused;
  if (!m_pDocTemplate || m_docTemplateNames.empty()) {
    CBusyScope busy(CBusyScope::kBusy);
    AppMessageBox("Failed to create empty document.", MB_OK);
    return kNoTemplate;
  }
  if (!pathToOpen.IsEmpty()) {
    if (CPrjDoc* open = FindOpenProject(pathToOpen)) {
      m_app.m_strSelectedPanelType = open->GetPanelType();
      GetNavPackagesFolder();
      m_pLastOpened = open;
      SetActiveDocument(open, TRUE, TRUE);
      return kAlreadyOpen;
    }
  }
  bool found = false;
  for (const CString& name : m_docTemplateNames)
    if (name.CompareNoCase(m_strDocumentKind) == 0) found = true;
  if (!found) return kRefused;

  const CString full = pathToOpen.IsEmpty() ? pathToOpen : qv::AbsolutePath(pathToOpen).value_or(pathToOpen);
  // A file that is not there is not opened (only a package import names
  // the new project it makes).
  if (!full.IsEmpty() && !m_app.m_bImportingQvz && !CPathName(full).Exists()) return kRefused;
  const BOOL savedTemplateFlag = m_app.m_bOpeningTemplate;
  m_app.m_bOpeningTemplate = templateKind;
  CPrjDoc* document = m_pDocTemplate->OpenProjectDocument(full, TRUE, panelType, trial, follower);
  m_app.m_bOpeningTemplate = savedTemplateFlag;
  // Scripted controls whose packages are not installed are named once the
  // project is open (a failed or trial open names none).
  const std::vector<CString> missingPackages = GetPivraPkgMgr().TakeProblems();
  if (!document) {
    if (CountOpenProjects() == 0) m_app.SetActiveDocument(nullptr);
    return kRefused;
  }
  document->SetDocTypeName(m_strDocumentKind);
  if (m_app.GetSerializeError() || trial) {
    const BOOL failed = m_app.GetSerializeError();
    m_app.m_strSelectedPanelType = document->GetPanelType();
    const int fileVersion = document->GetFileVersion();
    document->OnCloseDocument();
    m_app.SetSerializeError(FALSE);
    if (!failed) return kOpened;
    return m_app.IsWizardMode() && m_nFileVersion < fileVersion ? kNewerVersion : kRefused;
  }
  // The project and its resources are read: the busy window goes.
  document->CloseHourGlass();
  m_pLastOpened = document;
  m_app.m_strSelectedPanelType = document->GetPanelType();
  document->SetPagesProjectPath();
  {
    CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
    SetPngWarningFlag(0, 0);
    if (pnlIsSupportHoriScrolling() == 2) PrepareHorizontalScrolling(document);
    // A Kelvo Graphics project: an earlier compile's definitions left in
    // the companion folder are no longer the project's; its definition
    // files must fit the target's path limit, which the designer hears
    // now, before a compile fails.
    if (document->IsKelvoGraphicsProject()) {
      qv::compile::RemoveCompanionFolderOf(document->GetProjectFilePath());
      document->GetKelvo().RebuildKelvoObjectTables();
      document->CheckDefinitionFilePaths();
      // The rich-page platform reads the project's sounds from the
      // project's sound folder.
      std::error_code made;
      std::filesystem::create_directories(qv::NativePath(document->GetSoundExportFolder()), made);
      document->ExportSoundManagerSounds();
    } else {
      GetNavPackagesFolder();
    }
  }
  CPrjData* data = document->GetPrjData();
  const int keys = pnlGetMaxHardKeysForPanel(document->GetPanelType());
  if (data->m_nHardKeyCount != keys) {
    data->m_nHardKeyCount = keys;
    data->ResetHardKeys();
  }
  CheckOpenPageLimit();
  // The project shown in the workspace is the active one: its commands
  // (Save, Close, the page and project commands) work on it.
  SetActiveDocument(document, TRUE, TRUE);
  for (const CString& problem : missingPackages) m_output->AddLine(problem);
  // Controls older than the installed library: the pages are taken through
  // their containers one at a time (only with the program's windows).
  if (m_app.HasMainWindow() && !m_app.IsQuiet() && !m_app.m_bImportingQvz)
    qv::document::StartPendingControlUpdate(*document);
  return kOpened;
}

int CQuorvelShell::OnNewProject() {
  m_strDocumentKind = "Project";
  m_bNewProjectRunning = TRUE;
  const int result = OpenProjectFile(CString());
  m_bNewProjectRunning = FALSE;
  // A new project without a theme takes its panel's default theme.
  if (result != kRefused)
    if (CPrjDoc* document = GetActiveDocument(); document && document->IsNewProject()) {
      document->ApplyDefaultPanelTheme();
      // Panels with a page template project: the new project takes its
      // settings.
      if (pnlIsPropSupport(pnl::kPropPageTemplateProject, 0, 1, document->GetPanelType()) == 2)
        document->ApplyPanelPageTemplate(document->GetPanelType());
    }
  return result;
}

void CQuorvelShell::PrepareHorizontalScrolling(CPrjDoc* project) {
  if (!project || pnlIsSupportHoriScrolling() != 2) return;
  CPrjDocIterator pages(project);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    CObList* objects = page->GetDrawObjList();
    for (POSITION pos = objects->GetHeadPosition(); pos;) {
      CDrawObj* object = dynamic_cast<CDrawObj*>(objects->GetNext(pos));
      if (!object) continue;
      if (object->GetObjectFileVersion() >= 3800) return;
      for (CDrawObjPropStateList* list : {object->GetInactiveStateList(), object->GetActiveStateList()}) {
        if (!list) continue;
        for (CDrawObjPropState* state = list->GetFirstState(); state; state = list->GetNextState()) {
          state->SetScrollRateWord(0);
          state->SetScrollDelayWord(0);
        }
      }
    }
  }
}
