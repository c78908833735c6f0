// CFlashDlg's event side: the receiver of everything a rich page's
// container reports. The container's events arrive as invoke texts (the
// first string argument names the event); OnFlashCall reads them, logs
// them and runs the host's reaction. A "Ping" event carries a deferred
// host request back (CFlashContainer::Ping), which RunPingRequest runs
// before anything else, even while the container is suspended.
#pragma once

#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvcore/cstring.h"

class CFlashDlg {
 public:
  explicit CFlashDlg(CFlashContainer* container) : m_pContainer(container) {
    if (container) container->SetDialog(this);
  }
  ~CFlashDlg() {
    if (m_pContainer) m_pContainer->SetDialog(nullptr);
  }
  // The container has gone with its page: the dialog no longer reaches it.
  void ForgetContainer() { m_pContainer = nullptr; }
  CFlashDlg(const CFlashDlg&) = delete;
  CFlashDlg& operator=(const CFlashDlg&) = delete;

  // The page the dialog belongs to, for the event log lines.
  void SetPage(const CString& name, bool subpage) {
    m_strPageName = name;
    m_bSubpage = subpage;
  }

  // Handles one event; the reply (empty for every event this side reads).
  CString OnFlashCall(const CString& request);
  // Runs a deferred host request echoed by the container: 1 when it was
  // handled or is not one of the deferred requests, 0 when it could not be.
  int RunPingRequest(const CString& requestName, int code);

  // The debug screen's child list: one line "<id>.<SWF name>" a child.
  void FillChildList();
  // Adds the child's line (or selects it when it is there); a log line
  // when no child has the id.
  void ShowChildInList(const CString& idText);
  // Drops the child's line; 1 when there was one.
  int RemoveChildFromList(const mySWF& child);
  const std::vector<CString>& ChildList() const { return m_childList; }
  int SelectedChildLine() const { return m_nSelectedChildLine; }

  // ---- The debug screen ("Kelvo Graphics Functions") -----------------------------
  // The functions it offers, in the order of its list.
  static const std::vector<CString>& DebugFunctions();
  // Whether the registry value "ShowFlashDlg" under the program's key
  // asks for the screen ("True" or "true"); otherwise it stays hidden.
  static bool ShowsDebugScreen();
  // The child line the designer selected (-1 for none).
  void SelectChildLine(int line) { m_nSelectedChildLine = line; }
  // Runs a function of the list on the child of the selected line (with
  // no line selected: the debug value when the list is empty, the one line
  // when it has one, else the message "Select valid swf ID"); the page is
  // marked modified afterwards. 0 when nothing ran.
  int OnSelectFunction(const CString& function);
  // The Delete key on the screen: after the question, the child of the
  // selected line leaves the page.
  void OnDeleteKey();
  int m_nDebugValue = 0;

  // The container's messages, newest first.
  const std::vector<CString>& Messages() const { return m_messages; }
  void PushMessage(const CString& line) { m_messages.insert(m_messages.begin(), line); }

  // The debug screen's coordinates and size fields.
  CString m_strCoordinates, m_strSize;

  int m_nFirstLoad = 1;
  int m_nSelectedCount = 0;
  int m_nLastReportedChild = 0;
  int m_nTimerTicks = 0;
  int m_nLoadStage = 0;
  int m_bLoadDone = 0;
  // Theme lists sent by a page's load whose "ThemesLoaded" is still to
  // come: those answers are the load's stage, not a theme change.
  int m_nThemeStagesPending = 0;

 private:
  // Whether the page has a child that has not left it.
  bool HasLiveChildren() const;
  // The host's reactions to the events it handles; false for an event it
  // does not.
  bool Dispatch(const CString& event, const CString& arguments);
  void OnChildObjectsSelected(const CString& arguments);

  CFlashContainer* m_pContainer;
  CString m_strPageName;
  bool m_bSubpage = false;
  std::vector<CString> m_messages;
  std::vector<CString> m_childList;
  int m_nSelectedChildLine = -1;
};
