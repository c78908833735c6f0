// Work on a rich project that needs each page loaded in its live container
// opens the pages one at a time: a page's container reports that it has
// loaded by posting a command to the main window, the main window hands
// the command to the active project, which does its step and opens the
// next page. Timers of the main window guard against a page that never
// loads. Everything runs on the UI thread, one posted command at a time.
//
// The processes: the control update after a project is opened whose
// controls are older than the installed library (61890, timer 1118), the
// theme switch of many pages and the subpages to close after a theme was
// replaced (61891, 61892, timer 1120), and the page pictures of the
// documentation report (61893).
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CPrjDoc;
class CQuorvelApp;
class CPrjItem;

namespace qv::document {

// The command message the main window receives (its id in the low word
// of the first parameter).
inline constexpr UINT kWmCommand = 0x0111;
inline constexpr UINT kCmdUpdatePageLoaded = 61890;
inline constexpr UINT kCmdThemeSwitchClosePage = 61891;
inline constexpr UINT kCmdThemeSwitchOpenPage = 61892;
inline constexpr UINT kCmdPagePictureStep = 61893;
// The main window's timers: a control-update page that has not loaded
// after 3 s, a theme-switch page after 17 s.
inline constexpr UINT_PTR kTimerPageLoadWait = 1118;
inline constexpr UINT kPageLoadWaitMs = 3000;
inline constexpr UINT_PTR kTimerThemeSwitch = 1120;
inline constexpr UINT kThemeSwitchWaitMs = 17000;

// Posts one of the commands above to the program's main window (none
// without one), with the page whose container reports (null: none).
void PostOpenPageCommand(const CQuorvelApp& program, UINT command, const CPrjItem* page = nullptr);
// Arms or stops one of the timers above on the main window.
void ArmOpenPageTimer(const CQuorvelApp& program, UINT_PTR id);
void StopOpenPageTimer(const CQuorvelApp& program, UINT_PTR id);

// The main window's handling: a command or a timer of the table above
// goes to the program's active project. TRUE when it was one of them.
BOOL RouteOpenPageCommand(const CQuorvelApp& program, UINT command, LPARAM page);
BOOL RouteOpenPageTimer(const CQuorvelApp& program, UINT_PTR id);

// Once the first view of an opened project is set up: when the project
// has controls to update, the main window's Close is disabled, the
// control update starts (its progress window, the project record, the
// pages selected in the tree) and its first step is posted. FALSE when
// there was nothing to update.
BOOL StartPendingControlUpdate(CPrjDoc& document);

// The project's processes above, one object per project (made with
// the document): what they keep between their steps and the
// steps themselves.
class COpenPageSteps {
 public:
  explicit COpenPageSteps(CPrjDoc& document) : m_document(document) {}
  COpenPageSteps(const COpenPageSteps&) = delete;
  COpenPageSteps& operator=(const COpenPageSteps&) = delete;

  // ---- Control update after an open -------------------------------------------------------
  // Opens the "Progress" window of the control update (its Cancel asks
  // "Would you like to stop the update process?"); nothing while a
  // progress window is shown or for a project without rich pages.
  void StartControlUpdate(int startOnly);
  // The project's own record brought up to the installed schema, the
  // panel's device names taken from it and the grid shown it again; the
  // tree rebuilt and the project made the active one unless quiet.
  void UpdateProjectObject(int quiet);
  // Selects in the project tree every page waiting for its update.
  void SelectPagesToUpdate();
  // Every page's update marks cleared and the waiting list emptied.
  void ClearControlUpdateMarks();
  // The pages still waiting when an update was cancelled; the project tree
  // takes a page off the list when it is opened.
  const std::vector<CString>& GetPagesLeftOver() const { return m_pagesLeftOver; }
  void RemovePageLeftOver(const CString& name);
  // The page the control update opened last (null before).
  CPrjItem* GetPageBeingUpdated() const { return m_pPageBeingUpdated; }
  void SetPageBeingUpdated(CPrjItem* page) { m_pPageBeingUpdated = page; }
  // One step of the control update: a page has loaded (the page whose
  // container reported, when known).
  void OnUpdatePageLoaded(const CPrjItem* reporter = nullptr);
  // Timer 1118: the page has not loaded yet.
  void OnPageLoadWaitTimer();

  // ---- Theme switch and subpages to close ---------------------------------------------------
  // The page names the theme switch has queued (a queued name selects the
  // first page whose name begins with it) and the page it has open (the
  // current page).
  std::vector<CString>& GetThemeSwitchQueue() { return m_themeQueue; }
  CString& GetCurrentPageText() { return m_strCurrentPage; }
  int GetThemeSwitchPagesDone() const { return m_nPagesDone; }
  void SetThemeSwitchPagesDone(int done) { m_nPagesDone = done; }
  // Subpages whose theme was replaced by the project theme, to be closed
  // one by one.
  std::vector<CString>& GetSubpagesToClose() { return m_subpagesToClose; }
  // Whether a page waits to be closed by the theme switch (its current
  // page, or a subpage whose theme was replaced).
  BOOL HasPageWaitingToClose() const;
  void OnThemeSwitchOpenPage();
  void OnThemeSwitchClosePage();
  // Timer 1120: the page opened by the theme switch did not load in time.
  void OnThemeSwitchTimer();

  // The editor of a page closed (its container let go of); nothing for a
  // page without one.
  void ClosePageEditor(CPrjItem* page);

 private:
  BOOL PageHasEditor(CPrjItem* page) const;
  void OpenPageHidden(CPrjItem* page);
  void AskToSaveAfterUpdate();

  CPrjDoc& m_document;
  std::vector<CString> m_pagesLeftOver;
  CPrjItem* m_pPageBeingUpdated = nullptr;  // not owned
  std::vector<CString> m_themeQueue;
  CString m_strCurrentPage;
  int m_nPagesDone = 0;
  std::vector<CString> m_subpagesToClose;
};

}  // namespace qv::document
