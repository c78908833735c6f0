// Members of CPrjDoc (included inside the class): the processes that
// open the project's rich pages one at a time (qvdocument/openpagesteps.h).
// Not a header of its own.

public:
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
// The project's control-update flag (EndProgress clears it too).
void SetControlUpdateRunning(BOOL on) { SetControlUpdate(on); }
BOOL IsControlUpdateRunning() const { return IsControlUpdate(); }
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

std::vector<CString> m_pagesLeftOver;
CPrjItem* m_pPageBeingUpdated = nullptr;  // not owned
std::vector<CString> m_themeQueue;
CString m_strCurrentPage;
int m_nPagesDone = 0;
std::vector<CString> m_subpagesToClose;

public:
