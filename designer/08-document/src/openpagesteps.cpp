// The processes that open a rich project's pages one at a time: each page
// opens in its container, reports that it has loaded (a command posted to
// the main window), and the next step runs. The control update after an
// open, the theme switch and the subpages closed after a theme
// replacement.
#include "qvdocument/openpagesteps.h"

#include <algorithm>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/projectops.h"
#include "qvprogress/progresswnd.h"
#include "qvproperties/property.h"
#include "qvui/timers.h"
#include "qvui/window.h"

namespace qv::document {
namespace {

constexpr const char* kUpdateDone = "Success! All controls have been updated to the new version.\nSave Project Now?";

// The path of the project whose control update started last: its end
// asks the save question only of that project.
CString& UpdatingProjectPath() {
  static CString path;
  return path;
}

}  // namespace

void PostOpenPageCommand(const CQuorvelApp& program, UINT command, const CPrjItem* page) {
  if (HWND window = program.GetMainWindow())
    qvui::PostMessage(window, kWmCommand, command, reinterpret_cast<LPARAM>(page));
}

void ArmOpenPageTimer(const CQuorvelApp& program, UINT_PTR id) {
  if (HWND window = program.GetMainWindow())
    qvui::SetTimer(window, id, id == kTimerThemeSwitch ? kThemeSwitchWaitMs : kPageLoadWaitMs, nullptr);
}

void StopOpenPageTimer(const CQuorvelApp& program, UINT_PTR id) {
  if (HWND window = program.GetMainWindow()) qvui::KillTimer(window, id);
}

BOOL RouteOpenPageCommand(const CQuorvelApp& program, UINT command, LPARAM page) {
  if (command < kCmdUpdatePageLoaded || command > kCmdThemeSwitchOpenPage) return FALSE;
  CPrjDoc* document = program.GetActiveDocument();
  if (!document) return TRUE;
  switch (command) {
    case kCmdUpdatePageLoaded:
      document->GetOpenPageSteps().OnUpdatePageLoaded(reinterpret_cast<const CPrjItem*>(page));
      break;
    case kCmdThemeSwitchClosePage: document->GetOpenPageSteps().OnThemeSwitchClosePage(); break;
    default: document->GetOpenPageSteps().OnThemeSwitchOpenPage(); break;
  }
  return TRUE;
}

BOOL RouteOpenPageTimer(const CQuorvelApp& program, UINT_PTR id) {
  if (id != kTimerPageLoadWait && id != kTimerThemeSwitch) return FALSE;
  CPrjDoc* document = program.GetActiveDocument();
  if (!document) {
    StopOpenPageTimer(program, id);
    return TRUE;
  }
  if (id == kTimerPageLoadWait)
    document->GetOpenPageSteps().OnPageLoadWaitTimer();
  else
    document->GetOpenPageSteps().OnThemeSwitchTimer();
  return TRUE;
}

BOOL StartPendingControlUpdate(CPrjDoc& document) {
  if (!document.IsKelvoGraphicsProject() || document.GetKelvo().ControlsToUpdate().empty()) return FALSE;
  const WindowServices& windows = document.GetContext().windows;
  if (windows.enableFrameClose) windows.enableFrameClose(false);
  COpenPageSteps& steps = document.GetOpenPageSteps();
  document.SetControlUpdate(TRUE);
  UpdatingProjectPath() = document.GetProjectFilePath();
  steps.StartControlUpdate(1);
  document.SetProgressText("Updating project data...", 0);
  steps.UpdateProjectObject(1);
  steps.SelectPagesToUpdate();
  document.GetKelvo().ClearControlsToUpdate();
  while (!steps.GetPagesLeftOver().empty()) steps.RemovePageLeftOver(steps.GetPagesLeftOver().front());
  document.RequestMemoryUpdate();
  // The project's first page has no view to report its load here: the
  // first step is posted as its report would be.
  PostOpenPageCommand(document.GetProgram(), kCmdUpdatePageLoaded);
  return TRUE;
}

// ---- Pages and their editors -------------------------------------------------------------

BOOL COpenPageSteps::PageHasEditor(CPrjItem* page) const {
  const WindowServices& windows = m_document.GetContext().windows;
  if (!page) return FALSE;
  if (windows.pageViewLoaded) return windows.pageViewLoaded(page);
  return windows.hasPageView && windows.hasPageView(page) ? TRUE : FALSE;
}

void COpenPageSteps::ClosePageEditor(CPrjItem* page) {
  if (!PageHasEditor(page)) return;
  // What the work made of the page is what it holds now: its editor
  // closes without asking about it.
  page->ReloadFlashPage();
  // The editor's container lets go of the page (its subpage list and its
  // window link go with it).
  const WindowServices& windows = m_document.GetContext().windows;
  if (windows.releasePageView)
    windows.releasePageView(page);
  else if (windows.closePageView)
    windows.closePageView(page);
}

void COpenPageSteps::OpenPageHidden(CPrjItem* page) {
  m_document.OpenPage(page);
  const WindowServices& windows = m_document.GetContext().windows;
  if (windows.openHiddenPageView)
    windows.openHiddenPageView(page);
  else if (windows.openPageView)
    windows.openPageView(page);
}

// ---- Control update ----------------------------------------------------------------------

void COpenPageSteps::StartControlUpdate(int startOnly) {
  if (m_document.IsProgressShown() || !m_document.IsKelvoGraphicsProject()) return;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kFunctionDialog);
  m_document.SetProgressValue(0);
  m_document.NewProgressWindow("Progress", true).Clear();
  m_document.GetProgressWindow()->SetRange(0, static_cast<int>(m_document.GetKelvo().PagesToUpdate().size()), 1);
  m_document.GetProgressWindow()->SetCancelMessage("Would you like to stop the update process?");
  m_document.GetProgressWindow()->SetOwner(&m_document);
  m_document.GetProgressWindow()->Show();
  m_document.GetProgressWindow()->GoModal("Progress");
  (void)startOnly;  // the window is all a start makes; the steps follow the pages' reports
}

void COpenPageSteps::UpdateProjectObject(int quiet) {
  mySWF& project = m_document.GetProjectSWF();
  if (!project.PropertyRoot) return;
  m_document.DeleteMemoryLogs(FALSE);
  CPrjKelvo& kelvo = m_document.GetKelvo();
  if (!quiet) {
    // The project's items in the tree are made again.
    m_document.NotifyTreeSelection(qv::document::CDocumentEvent::TreeSelection::kRefresh);
    m_document.GetProgram().SetActiveDocument(&m_document);
  }
  const bool rotates = kelvo.RotationSupported();
  CProperty* root = project.PropertyRoot;
  if (rotates && !root->FindPropertyByKey("Root.Properties.LockOrientation", 0)) kelvo.SetNeedsSaveAs(true);
  if (rotates) {
    if (const CProperty* name = root->FindPropertyByName("DeviceName", 1))
      m_document.GetProgram().m_strDeviceName = name->GetValue();
    if (const CProperty* name = root->FindPropertyByName("DeviceName2", 1))
      m_document.GetProgram().m_strCustomDeviceName = name->GetValue();
  }
  // The project's record (kind -1) takes the project schema; one brought
  // up to date when the project was read has nothing left to do.
  project.SwfId = -1;
  if (project.UpdatePending) kelvo.Manager().UpdateObjectSchema(project.PropertyRoot, &project);
  kelvo.Manager().RedrawPropertyGrid(project);
  m_document.RequestMemoryUpdate();
}

void COpenPageSteps::SelectPagesToUpdate() {
  std::vector<CPrjItem*> pages;
  for (const CString& name : m_document.GetKelvo().PagesToUpdate())
    if (CPrjItem* page = m_document.FindPageByName(name)) pages.push_back(page);
  m_document.NotifyTreeSelection(qv::document::CDocumentEvent::TreeSelection::kPages, nullptr, std::move(pages));
}

void COpenPageSteps::ClearControlUpdateMarks() {
  for (CPrjItem* page : m_document.GetKelvo().PageItems()) page->m_kelvoUpdate = {};
  m_document.GetKelvo().WaitingPagesToUpdate().clear();
}

void COpenPageSteps::RemovePageLeftOver(const CString& name) { std::erase(m_pagesLeftOver, name); }

void COpenPageSteps::AskToSaveAfterUpdate() {
  if (AppMessageBox(kUpdateDone, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (m_document.OnSaveDocument(m_document.GetProjectFilePath())) m_document.MarkUndoSavePoint();
}

void COpenPageSteps::OnUpdatePageLoaded(const CPrjItem* reporter) {
  // While a page opened by the update loads, another page's report (one
  // the designer opened, the first view) is not its step. The page is
  // only compared, never used: it may have gone since it reported.
  if (reporter && m_pPageBeingUpdated && reporter != m_pPageBeingUpdated) return;
  StopOpenPageTimer(m_document.GetProgram(), kTimerPageLoadWait);
  // Pages load for other work too (and other work shows progress
  // windows): only a running update takes a step.
  if (!m_document.IsControlUpdate()) return;
  std::vector<CString>& waiting = m_document.GetKelvo().WaitingPagesToUpdate();
  const WindowServices& windows = m_document.GetContext().windows;
  if (!waiting.empty()) {
    if (!m_document.GetProgressWindow()) return;
    m_document.SetProgressText("Controls are being updated. Please wait...", m_document.GetProgressValue());
    m_document.StepProgress();
    if (m_document.GetProgressWindow()->Cancelled()) {
      if (m_document.IsProgressShown()) {
        m_document.SetControlUpdate(FALSE);
        m_document.CloseCompileProgress();
        AskToSaveAfterUpdate();
      }
      m_pagesLeftOver = waiting;
      m_document.SetProgressShown(FALSE);
      // The program may be closed again.
      if (windows.enableFrameClose) windows.enableFrameClose(true);
      return;
    }
    CPrjItem* closed = nullptr;
    if (m_pPageBeingUpdated && PageHasEditor(m_pPageBeingUpdated)) {
      if (waiting.size() == 1 && waiting.front() == m_pPageBeingUpdated->GetPageName()) {
        m_document.CloseCompileProgress();
        waiting.clear();
        m_document.SetControlUpdate(FALSE);
        if (windows.enableFrameClose) windows.enableFrameClose(true);
        return;
      }
      ClosePageEditor(m_pPageBeingUpdated);
      closed = m_pPageBeingUpdated;
    }
    // The next waiting page that is closed opens hidden; one open already
    // is closed and passed over, one that has gone (or one the designer
    // never sees: the project record's hidden page, the sound page) is
    // passed over.
    bool opened = false;
    while (!waiting.empty()) {
      const CString name = waiting.front();
      waiting.erase(waiting.begin());
      CPrjItem* page = m_document.FindPageByName(name);
      if (!page || page == m_document.GetDummyFlashPage() || page->IsSoundManagerPage()) continue;
      if (PageHasEditor(page)) {
        ClosePageEditor(page);
      } else if (page != closed) {
        m_pPageBeingUpdated = page;
        OpenPageHidden(page);
        opened = true;
        break;
      }
    }
    // No page opened (or one whose editor could not be made) reports its
    // load: the next step comes at once.
    if (!opened || !PageHasEditor(m_pPageBeingUpdated))
      PostOpenPageCommand(m_document.GetProgram(), kCmdUpdatePageLoaded);
    else
      ArmOpenPageTimer(m_document.GetProgram(), kTimerPageLoadWait);
    return;
  }
  if (m_document.IsProgressShown() && m_document.GetProgressWindow()) {
    bool saved = false;
    if (UpdatingProjectPath() == m_document.GetProjectFilePath()) {
      m_document.CloseCompileProgress();
      m_document.SetControlUpdate(FALSE);
      saved = AppMessageBox(kUpdateDone, MB_YESNO | MB_ICONQUESTION) == IDYES;
      if (saved && m_document.OnSaveDocument(m_document.GetProjectFilePath())) m_document.MarkUndoSavePoint();
      ClearControlUpdateMarks();
    }
    if (windows.enableFrameClose) windows.enableFrameClose(true);
    for (CPrjItem* page : m_document.GetKelvo().PageItems())
      if (page->IsFlashPage() && page->IsSubpage() && page->GetPageName().Find("~DummyFlashPage") < 0)
        ClosePageEditor(page);
    ClosePageEditor(m_pPageBeingUpdated);
    m_pPageBeingUpdated = nullptr;
  }
  if (m_document.GetProgressWindow()) m_document.SetProgressShown(FALSE);
}

void COpenPageSteps::OnPageLoadWaitTimer() {
  StopOpenPageTimer(m_document.GetProgram(), kTimerPageLoadWait);
  m_document.SetProgressText("Waiting for page to load.\nYou may choose to cancel the process or wait.", 1);
}

// ---- Theme switch --------------------------------------------------------------------------

namespace {

// The first page whose name begins with the text; with `open`, only a
// page whose editor is open.
CPrjItem* PageStartingWith(CPrjDoc& document, const CString& text, bool open) {
  const WindowServices& windows = document.GetContext().windows;
  for (CPrjItem* page : document.GetKelvo().PageItems()) {
    if (page->GetPageName().Find(text) != 0) continue;
    if (open && !(windows.hasPageView && windows.hasPageView(page))) continue;
    return page;
  }
  return nullptr;
}

}  // namespace

BOOL COpenPageSteps::HasPageWaitingToClose() const {
  return !m_strCurrentPage.IsEmpty() || !m_subpagesToClose.empty() ? TRUE : FALSE;
}

void COpenPageSteps::OnThemeSwitchOpenPage() {
  if (m_themeQueue.empty()) return;
  const CString queued = m_themeQueue.front();
  m_themeQueue.erase(m_themeQueue.begin());
  CPrjItem* page = PageStartingWith(m_document, queued, false);
  if (!page) {
    // A name that no longer names a page: the next one.
    if (!m_themeQueue.empty()) PostOpenPageCommand(m_document.GetProgram(), kCmdThemeSwitchOpenPage);
    return;
  }
  m_strCurrentPage = page->GetPageName();
  m_document.NewProgressWindow("Theme Switching", false).SetRange(0, 100, 1);
  m_document.GetProgressWindow()->SetOwner(&m_document);
  m_document.GetProgressWindow()->Show();
  m_document.SetProgressValue(0);
  CString text;
  text.Format("Updating page %s", page->GetPageName().GetString());
  m_document.SetProgressText(text, 0);
  const int total = m_nPagesDone + 1 + static_cast<int>(m_themeQueue.size());
  m_document.GetProgressWindow()->SetPos(m_nPagesDone * 100 / total);
  text.Format("***Project Theme Switching--> Opening and switching %s", page->GetPageName().GetString());
  page->GetFlashContainer().LogMessage(text);
  if (!PageHasEditor(page)) {
    m_document.OpenPage(page);
    if (const WindowServices& windows = m_document.GetContext().windows; windows.openPageView)
      windows.openPageView(page);
  }
  ArmOpenPageTimer(m_document.GetProgram(), kTimerThemeSwitch);
}

void COpenPageSteps::OnThemeSwitchClosePage() {
  m_document.SetProgressShown(FALSE);
  m_document.DropProgressWindow();
  if (m_strCurrentPage.IsEmpty()) {
    if (m_subpagesToClose.empty()) return;
    m_strCurrentPage = m_subpagesToClose.front();
    m_subpagesToClose.erase(m_subpagesToClose.begin());
  }
  StopOpenPageTimer(m_document.GetProgram(), kTimerThemeSwitch);
  CPrjItem* page = PageStartingWith(m_document, m_strCurrentPage, true);
  if (page && page->IsFlashPage()) {
    CString line;
    line.Format("***Project Theme Switching--> Closing %s", m_strCurrentPage.GetString());
    page->GetFlashContainer().LogMessage(line);
    page->m_themeState.previousThemeIndex = page->GetThemeIndex();
    page->m_themeState.themeChanged = 0;
    ClosePageEditor(page);
    ++m_nPagesDone;
  }
  // A page that is not open has nothing to close: the next one goes on.
  m_strCurrentPage.Empty();
  m_document.DropProgressWindow();
  if (!m_subpagesToClose.empty())
    PostOpenPageCommand(m_document.GetProgram(), kCmdThemeSwitchClosePage);
  else if (!m_themeQueue.empty())
    PostOpenPageCommand(m_document.GetProgram(), kCmdThemeSwitchOpenPage);
  else
    m_nPagesDone = 0;
}

void COpenPageSteps::OnThemeSwitchTimer() {
  CString line;
  line.Format("***Project Theme Switching --> Timeout while loading page: %s", m_strCurrentPage.GetString());
  m_document.LogMessage(line);
  // (The page is counted as done when its editor is closed.)
  m_document.NewProgressWindow("Theme Switching", false).SetRange(0, 100, 1);
  m_document.GetProgressWindow()->Show();
  line.Format("Updating page %s", m_strCurrentPage.GetString());
  m_document.SetProgressText(line, 0);
  ArmOpenPageTimer(m_document.GetProgram(), kTimerThemeSwitch);
  // The page that did not load is closed; the close opens the next one.
  PostOpenPageCommand(m_document.GetProgram(), kCmdThemeSwitchClosePage);
}

}  // namespace qv::document
