// The document template that creates and opens project documents, and the
// finding and opening of projects of the application's project list that
// go through it.
#include "qvdocument/doctemplate.h"

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvcore/stringtable.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvmodel/pathname.h"
#include "qvsettings/profile.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/thememgr.h"

CQPCDocTemplate::CQPCDocTemplate() = default;

CQPCDocTemplate::~CQPCDocTemplate() {
  // Only the program the template belongs to can hold it.
  if (m_program && m_program->GetDocTemplate() == this) m_program->SetDocTemplate(nullptr);
  while (!m_documents.empty()) m_documents.pop_back();
}

BOOL CQPCDocTemplate::DestroyDocument(CPrjDoc* document) {
  // Out of the list first, then destroyed.
  return TakeDocument(document) != nullptr ? TRUE : FALSE;
}

std::unique_ptr<CPrjDoc> CQPCDocTemplate::TakeDocument(CPrjDoc* document) {
  for (auto it = m_documents.begin(); it != m_documents.end(); ++it) {
    if (it->get() != document) continue;
    std::unique_ptr<CPrjDoc> owned = std::move(*it);
    m_documents.erase(it);
    return owned;
  }
  return nullptr;
}

CPrjDoc* CQPCDocTemplate::AdoptDocument(std::unique_ptr<CPrjDoc> document) {
  document->UseProjectContext(m_context);
  m_documents.push_back(std::move(document));
  return m_documents.back().get();
}

// A template its owner gave no program has one of its own, as a project
// made without a context has.
CQuorvelApp& CQPCDocTemplate::Program() {
  if (m_program) return *m_program;
  if (!m_ownProgram) m_ownProgram = std::make_unique<CQuorvelApp>();
  return *m_ownProgram;
}

void CQPCDocTemplate::UseProjectContext(const qv::document::ProjectContext* context) {
  m_context = context;
  // The template stays its program's when the context is taken away, as
  // its projects do.
  if (context) m_program = context->program;
  for (const auto& document : m_documents) document->UseProjectContext(context);
}

CPrjDoc* CQPCDocTemplate::OpenProjectDocument(const CString& path, BOOL, const CString& panelType, BOOL,
                                              qv::document::IProjectOpenFollower* follower) {
  CQuorvelApp& app = Program();
  const CString ini = app.GetIniFilePath();
  CString pathToOpen = path;
  CString panel = panelType;
  BOOL newProject = FALSE;
  std::vector<CString> companions;
  if (pathToOpen.IsEmpty()) {
    if (!panel.IsEmpty() && !app.m_bImportingQvz) app.m_strSelectedPanelType = panel;
    CString folder = qv::GetProfileText(ini, "Folders", "LastProjectFolder");
    if (folder.IsEmpty()) folder = qv::GetProfileText(ini, "Folders", "Projects");
    CQPCDocTemplate::NewProjectChoice choice;
    if (app.m_bSuppressNewProjectDialog || !m_dialog) {
      if (panel.IsEmpty()) {
        char defaultPanel[80] = {};
        pnlGetDefaultPanelType(defaultPanel, sizeof defaultPanel);
        panel = qv::GetProfileText(ini, "ProjectDefaults", "TargetName", defaultPanel);
      }
      choice.path = folder + "/" + panel + ".qvp";
      choice.panelType = panel;
    } else {
      const std::optional<NewProjectChoice> answer = m_dialog(folder, CString(), panel);
      if (!answer) return nullptr;
      choice = *answer;
    }
    if (CPrjDoc* open = qv::document::FindOpenProject(app, choice.path)) {
      if (app.m_bBatchConversion) {
        AppMessageBox(
            "ERROR!\nProject with this name is loaded as Source Project for conversion.\nPlease choose a "
            "different Target Project Name.",
            MB_OK);
        app.m_bConversionAbort = TRUE;
        return nullptr;
      }
      // The new project takes the open one's place: its unsaved changes
      // are saved or dropped as the designer answers, and Cancel (the
      // answer of a box nobody sees) makes no new project.
      if (open->IsModified() && !open->IsTemplate()) {
        CString question;
        question.Format(qv::LoadStringOrEmpty(51463).GetString(), open->GetProjectFilePath().GetString());
        const int keep = AppMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (keep == IDCANCEL) return nullptr;
        if (keep == IDYES && !open->OnSaveDocument(open->GetProjectFilePath())) return nullptr;
      }
      open->OnCloseDocument();
    }
    // An older project of that name and its compiled files are replaced
    // once the new project has been written, never before.
    CPathName hex(choice.path);
    CString hexExtension = qv::LoadStringOrEmpty(51227);
    hexExtension.MakeLower();
    hex.SetExtension(hexExtension);
    CPathName qvz(choice.path);
    qvz.SetExtension("QVZ");
    companions = {hex.GetPath(), qvz.GetPath()};
    pathToOpen = choice.path;
    panel = choice.panelType;
    newProject = TRUE;
    app.m_strNewPageSizeName = choice.pageSizeName;
    app.m_strNewOutputFolder = choice.outputFolder;
    qv::WriteProfileText(ini, "ProjectDefaults", "TargetName", panel);
    qv::WriteProfileText(ini, "Folders", "LastProjectFolder", CPathName(choice.path).GetDirectory());
  }

  auto owned = std::make_unique<CPrjDoc>();
  CPrjDoc* document = AdoptDocument(std::move(owned));
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  document->SetNewProjectFlag(newProject);
  BOOL loaded = FALSE;
  // The follower hears this open only.
  struct Following {
    CPrjDoc& document;
    Following(CPrjDoc& d, qv::document::IProjectOpenFollower* f) : document(d) { document.FollowOpen(f); }
    ~Following() { document.FollowOpen(nullptr); }
  };
  try {
    const Following following(*document, follower);
    document->SetPathName(pathToOpen, FALSE);
    if (newProject)
      loaded = document->NewProjectOfType(pathToOpen, panel);  // an older file there is replaced by the first save
    else if (CPathName(pathToOpen).Exists())
      loaded = document->OpenProjectPath(pathToOpen);
    else
      loaded = document->LoadOrCreateProject(pathToOpen, panel);
  } catch (const CFileException& e) {
    CString text;
    text.Format("Exception occurred while calling  CDocument::SetPathName '%s'. [%s]", pathToOpen.GetString(),
                e.GetErrorMessage().Left(500).GetString());
    AppMessageBox(text, MB_OK);
  }
  if (!loaded) {
    app.UnregisterProject(document);
    DestroyDocument(document);
    app.SetSerializeError(FALSE);
    return nullptr;
  }
  document->SetPathName(pathToOpen, TRUE);
  app.RegisterProject(document);
  if (newProject) {
    document->GetPrjData()->m_nRow32[1] = app.m_nDeviceIndex;
    document->SetReplacedCompanions(companions);
    // An old INI file of the panel type's object defaults may become the
    // new project's theme.
    if (CThemeMgr* themes = document->GetThemeMgr()) themes->OfferIniThemeConversion();
  }
  return document;
}

namespace qv::document {

CPrjDoc* FindOpenProject(const CQuorvelApp& program, const CString& path) {
  for (CPrjDoc* document : program.GetProjectList())
    if (document->GetPathName() == path) return document;
  return nullptr;
}

CPrjDoc* OpenProjectFile(CQuorvelApp& app, const CString& path, const CString& panelType) {
  if (app.m_bMemoryLimitReached) {
    AppMessageBox(
        "Warning! Allocated memory limit has been reached.\nPlease close some projects, pages or other "
        "applications to free up memory.",
        MB_OK);
    return nullptr;
  }
  if (!app.GetDocTemplate()) return nullptr;
  // A project is known by its full path: the file it is saved to must not
  // depend on the working folder of the moment.
  const CString full = path.IsEmpty() ? path : qv::AbsolutePath(path).value_or(path);
  if (CPrjDoc* open = FindOpenProject(app, full)) return open;
  return app.GetDocTemplate()->OpenProjectDocument(full, TRUE, panelType, FALSE);
}

}  // namespace qv::document

CObjectProject* CPrjDoc::FindOpenProject(const CString& path) const {
  if (path.IsEmpty()) return nullptr;
  // File names are case-sensitive here, so a path names one file only.
  return qv::document::FindOpenProject(GetProgram(), qv::AbsolutePath(path).value_or(path));
}
