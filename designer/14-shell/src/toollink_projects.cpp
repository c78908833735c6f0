// The project commands the configuration tool gives: open, create, choose,
// compile, upload, save, close and delete a project, and the panel type of
// a project. They keep the link's document and its busy paths (an open,
// compile or save the tool asked for holds notifications back while it
// runs) and turn the outcome into the codes the tool reads.
#include <cstdio>
#include <ctime>
#include <string>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/namerules.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/savingpages.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"

#include "toolitems.h"

namespace qv::automation {

namespace {

// Empties a busy path when the operation leaves, however it leaves.
class BusyPath {
 public:
  BusyPath(CString& path, const CString& value) : m_path(path) { m_path = value; }
  ~BusyPath() { m_path.Empty(); }
  BusyPath(const BusyPath&) = delete;
  BusyPath& operator=(const BusyPath&) = delete;

 private:
  CString& m_path;
};

BOOL SameProjectPath(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0 ? TRUE : FALSE; }

}  // namespace

// The boxes of a request of the tool: nobody at the screen waits for the
// call, so a box's text becomes one line of the message log (its line
// breaks made blanks) and the call answers with its code.
CUnattendedBoxes toolitems::BoxesToLog(CQuorvelShell& shell) {
  return CUnattendedBoxes([&shell](const CString& text) { shell.Output().AddLine(CUnattendedBoxes::OneLine(text)); },
                          CUnattendedBoxes::Answers::kForTheTool);
}

bool toolitems::RefuseLongProjectPath(CQuorvelShell& shell, const CString& path) {
  if (qv::AbsolutePath(path).value_or(path).GetLength() <= CPrjDoc::kMaxPath) return false;
  const CUnattendedBoxes boxes = BoxesToLog(shell);
  CString text;
  text.Format(qv::document::names::kPathTooLong, path.GetString());
  AppMessageBox(text, MB_OK);
  return true;
}

int CToolLink::OpenProject(const CString& path, int options) {
  const CUnattendedBoxes boxes = toolitems::BoxesToLog(m_owner);
  m_bOpenResult = 0;
  // An empty path would make a new project, whose name and panel type the
  // designer gives in a dialog nobody at the screen answers for the tool:
  // no project is opened or made.
  if (path.IsEmpty()) {
    m_owner.Output().AddLine("[ ERROR! ] OpenProject: no project path was given.");
    return -7;
  }
  m_nOpeningOptions = options;
  int result = 0;
  {
    BusyPath opening(m_strOpeningPath, path);
    // The pages the open reads are told to the tool as their status texts;
    // then the pages' resources are bound: the tool hears the share done
    // after each page (0 first). The tool's cancel (its copy-data answer
    // -1) stops the open at either.
    class OpenFollower final : public qv::document::IProjectOpenFollower {
     public:
      explicit OpenFollower(CToolLink& link) : m_link(link) {}
      BOOL OnLoadingPage(CPrjDoc& document, const CString& text) override {
        m_link.SendStatusText(&document, text);
        return m_link.m_bOpenResult ? FALSE : TRUE;
      }
      BOOL OnLoadingProgress(CPrjDoc& document, int percent) override {
        if (m_link.m_bOpenResult) return FALSE;
        m_link.NotifyLoadingProgress(&document, percent);
        return TRUE;
      }

     private:
      CToolLink& m_link;
    } follower(*this);
    try {
      result = m_owner.OpenProjectFile(path, CString(), FALSE, &follower);
      if (result != 0 && m_bOpenResult) result = CQuorvelShell::kConfigToolFailure;
      if (result == 0) {
        CPrjDoc* document = m_owner.FindOpenProject(path);
        if (document && document->GetPrjData()->m_nHardKeyCount != pnlGetMaxHardKeysForPanel(document->GetPanelType()))
          document->SyncProjectHardKeys();
      }
    } catch (...) {
      result = -9;
    }
  }
  // The open is done: the pages bind the images they were asked to while
  // it ran.
  if (result == 0)
    if (CPrjDoc* document = m_owner.FindOpenProject(path)) {
      CPrjDocIterator it(document);
      for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
        page->RunPendingResourceImport(FALSE, FALSE);
    }
  m_nOpeningOptions = 0;
  return result;
}

int CToolLink::CreateProjectOfType(const CString& name, const CString& panelType) {
  m_bOpenResult = 0;
  // No project file can be made at a path beyond the longest.
  if (!name.IsEmpty() && toolitems::RefuseLongProjectPath(m_owner, name)) return -7;
  CQuorvelApp& app = m_owner.App();
  // A project the tool creates asks the designer nothing.
  const BOOL suppressed = app.m_bSuppressNewProjectDialog;
  app.m_bSuppressNewProjectDialog = TRUE;
  int result = 0;
  try {
    result = m_owner.OpenProjectFile(name, panelType, FALSE);
  } catch (...) {
    result = -9;
  }
  app.m_bSuppressNewProjectDialog = suppressed;
  return result;
}

int CToolLink::SetUseProject(const CString& path) {
  CPrjDoc* document = m_owner.FindOpenProject(path);
  if (!document) return -7;
  if (m_pDocument && !SameProjectPath(m_pDocument->GetProjectFilePath(), path) && m_pCurrentPage) {
    // The page of the same path name in the project chosen now, or none.
    CObject* page = nullptr;
    FindPageItem(CString(), nullptr, &page, document);
    m_pCurrentPage = page;
  }
  m_pDocument = document;
  m_owner.SetActiveDocument(document, FALSE, FALSE);
  ResetCurrentItem();
  m_bOpenResult = 0;
  // The project is open already: the shell only brings it to the front and
  // records its panel type.
  m_owner.OpenProjectFile(document->GetProjectFilePath(), document->GetPanelType(), FALSE);
  return 0;
}

CString CToolLink::GetPanelType() const {
  if (!m_pDocument) return CString();
  CPathName info(m_pDocument->GetProjectFilePath());
  info.SetExtensionFromResource(51497);
  const CString stored = CPrjDoc::GetPanelTypeFromProjectName(info.GetPath());
  // The program writes no information file beside its projects: the
  // project's own panel type answers then.
  return stored.IsEmpty() ? m_pDocument->GetPanelType() : stored;
}

CString CToolLink::GetPanelTypeOfProject(const CString& path) {
  const CUnattendedBoxes boxes = toolitems::BoxesToLog(m_owner);
  CQuorvelApp& app = m_owner.App();
  m_bOpenResult = 0;
  // An empty path would open a new project: a question opens none.
  if (path.IsEmpty()) {
    m_owner.Output().AddLine("[ ERROR! ] GetPanelTypeOfProject: no project path was given.");
    return CString();
  }
  // For the tool the project is read on trial: its panel type is recorded
  // and it is closed again. (A file that cannot be read leaves the type of
  // the open before.)
  m_owner.OpenProjectFile(path, CString(), app.IsWizardMode());
  return app.m_strSelectedPanelType;
}

int CToolLink::CompileProject() {
  CPrjDoc* document = m_pDocument;
  const BOOL own = document != nullptr;
  if (!document) document = m_owner.GetActiveDocument();
  if (!document) return -7;
  if (own) {
    char current[255] = {};
    if (pnlGetCurrentPanelType(current, sizeof current) != PNL_OK || current[0] == 0)
      pnlSetCurrentPanelType(document->GetPanelType());
    m_owner.SetActiveDocument(document, FALSE, FALSE);
  }
  int result = 0;
  {
    BusyPath compiling(m_strCompilingPath, document->GetProjectFilePath());
    try {
      // What the compile finds reaches the compile output and the tool's
      // notices; the call reports only whether the compile could run.
      m_owner.CompileDocument(*document);
    } catch (...) {
      result = -9;
    }
  }
  if (own) m_owner.SetActiveDocument(document, FALSE, FALSE);
  return result;
}

int CToolLink::UploadProject() {
  if (!m_pDocument) return -7;
  m_pDocument->UploadProject(0);
  return 0;
}

int CToolLink::SaveProject() {
  if (!m_pDocument) return -7;
  CPrjDoc* document = m_pDocument;
  int result = 0;
  {
    BusyPath saving(m_strSavingPath, document->GetProjectFilePath());
    // The pages the save writes are reported to the tool as they go.
    class SaveFollower final : public qv::document::IPageSaveFollower {
     public:
      explicit SaveFollower(CToolLink& link) : m_link(link) {}
      void OnSavingPage(const CPrjItem& page) override { m_link.NotifySavingPage(&page); }

     private:
      CToolLink& m_link;
    } follower(*this);
    try {
      m_nPagesSaved = 0;
      m_nPagesToSave = 0;
      CPrjDocIterator pages(document);
      for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) ++m_nPagesToSave;
      // (A copy: the save empties the document's save-as path, which the
      // project path may be.) An open hard-key manager stores what it shows
      // first.
      const CString path = document->GetProjectFilePath();
      if (document->OnSaveDocument(path, &follower)) {
        document->SetProjectModified(FALSE, FALSE);
        document->MarkUndoSavePoint();
      } else {
        // Nothing was written: the project keeps its changes and its marks.
        result = -7;
      }
    } catch (...) {
      result = -9;
    }
  }
  return result;
}

int CToolLink::CloseProject() {
  if (!m_pDocument) return -7;
  CPrjDoc* document = m_pDocument;
  m_owner.SetActiveDocument(document, FALSE, FALSE);
  // A modified project is saved first (quiet mode answers the question);
  // when that save fails the project stays open with its changes.
  if (!document->OnFileClose()) return -7;
  // (Compared by address only: a closed document is gone.)
  for (CPrjDoc* open : m_owner.App().GetProjectList())
    if (open == document) return -7;
  m_pDocument = nullptr;
  m_owner.SetActiveDocument(nullptr, FALSE, TRUE);
  m_pCurrentPage = nullptr;
  if (HasSwitchFile("_showtimer_")) {
    const std::time_t span = std::time(nullptr) - m_tHidden;
    std::tm parts{};
    gmtime_r(&span, &parts);
    char text[64];
    std::strftime(text, sizeof text, "Elapsed Time - %H:%M:%S (hh:mm:ss)", &parts);
    if (std::FILE* file = std::fopen("elapsed_time.txt", "w")) {
      std::fprintf(file, "%s\n", text);
      std::fclose(file);
    }
  }
  return 0;
}

int CToolLink::DeleteProject() {
  if (!m_pDocument) return -7;
  CPrjDoc* document = m_pDocument;
  document->DeleteProjectFiles();
  // The document goes with its files; its destruction forgets it here.
  document->CloseQuietly();
  return 0;
}

}  // namespace qv::automation
