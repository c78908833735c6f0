// The design program's side of the logic wizard: the registered messages
// the wizard's dialogs send to the main window, and the commands that open
// the feedback dialog and hand clicked joins to the create-interlock
// dialog.
//
// The link remembers the open create-interlock request (the create
// dialog's window), the open edit-interlock request and the feedback
// dialog's window (kept in the shell), and the document's interlock edit
// mode (0 none, 2 creating). Feedback values the wizard applies reach the
// first selected object and every button of the project on the same join.
#pragma once

#include <functional>

#include "qvcore/types.h"
#include "qvui/hwnd.h"
#include "qvwizard/logicgroup.h"

class CDrawObj;
class CPrjDoc;
class CPrjItem;
class CQuorvelShell;

namespace qv::windows {

class CWizardLink {
 public:
  explicit CWizardLink(CQuorvelShell& shell);

  // Where the link finds the page being edited and its selection; without
  // them the messages act on the active document only.
  void SetActivePage(std::function<CPrjItem*()> page) { m_activePage = std::move(page); }
  void SetFirstSelected(std::function<CDrawObj*()> selected) { m_firstSelected = std::move(selected); }
  // The views of the wizard's dialogs on this link's screen, handed to the
  // logic group of every project the link opens a dialog for; without them
  // the dialogs run headless.
  void UseViewFactory(qvwizard::ViewFactory factory) { m_viewFactory = std::move(factory); }

  // A message arriving at the main window; false when it is none of the
  // wizard's (result untouched).
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // The feedback command: sets the panel's highest digital join in the
  // document's logic group, opens the feedback dialog for the object's
  // feedback (owner: the main window) and keeps its window in the shell.
  // Null when the document has no logic group.
  HWND OpenFeedbackDialog(CPrjDoc& document, CDrawObj* object, HWND mainWindow);
  // The interlock-group command: opens the edit dialog.
  HWND OpenInterlockGroups(CPrjDoc& document, HWND mainWindow);
  // A clicked object's join while a create dialog waits for joins: posts it
  // to the dialog and makes the object an interlock button. False when no
  // create dialog waits or the object has no join.
  bool PickJoin(CDrawObj* object);
  // The selection changed while the feedback dialog is open.
  void SelectionChanged(CDrawObj* object);

  HWND GetCreateRequest() const { return m_createRequest; }
  HWND GetEditRequest() const { return m_editRequest; }
  int GetInterlockMode() const { return m_interlockMode; }
  // TRUE while a create or edit request is open: the page objects the
  // wizard works with are not to be deleted meanwhile.
  bool HoldsInterlockRequest() const { return m_createRequest || m_editRequest; }

 private:
  // The project the wizard's messages are for.
  CPrjDoc* Document() const;
  void MarkPage();
  // Feedback values of the logic group to the object and its join's buttons.
  void ApplyFeedback(CDrawObj* object);
  // Interlock buttons of the join become momentary ones.
  void DropInterlock(int join);
  void SetToolSeesEditor(bool open);
  void SetToolSeesCreateDialog(bool open);

  CQuorvelShell& m_shell;
  qvwizard::ViewFactory m_viewFactory;
  std::function<CPrjItem*()> m_activePage;
  std::function<CDrawObj*()> m_firstSelected;
  HWND m_createRequest = nullptr;
  HWND m_editRequest = nullptr;
  int m_interlockMode = 0;
};

}  // namespace qv::windows
