/*
 * Carries the interlock and feedback dialogs' results into the project being edited, and tells
 * those dialogs which button is selected. HandleMessage takes the dialogs' messages and passes the
 * ones that alter buttons to ApplyFeedback or DropInterlock, which change buttons of one join
 * across the project. A create request stores the window that asked, and until the done message
 * clears it PickJoin posts the joins of picked objects to that window. The feedback dialog's
 * handle is kept in the shell, so OpenFeedbackDialog, HandleMessage and SelectionChanged all work
 * on the same one.
 */
#include "qvwinmodels/wizardlink.h"

#include "qvapp/app.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvui/window.h"
#include "qvwizard/logicgroup.h"
#include "qvwizard/wizardmessages.h"

namespace qv::windows {

namespace {

// Calls f with the page and the button for each push button found on the document's pages. Entries
// that are not pages, and pages without an object list, are skipped. GetNext moves the position on
// before f runs, so f may change the button, but it must not remove entries from either list.
template <class F>
void ForEachButton(CPrjDoc& document, F f) {
  for (POSITION pos = document.GetItemList().GetHeadPosition(); pos;) {
    auto* page = dynamic_cast<CPrjItem*>(document.GetItemList().GetNext(pos));
    CObList* list = page ? page->GetDrawObjList() : nullptr;
    for (POSITION o = list ? list->GetHeadPosition() : nullptr; o;)
      if (auto* button = dynamic_cast<CPushButton*>(static_cast<CDrawObj*>(list->GetNext(o)))) f(*page, *button);
  }
}

}  // namespace

CWizardLink::CWizardLink(CQuorvelShell& shell) : m_shell(shell) {}

CPrjDoc* CWizardLink::Document() const {
  // The project of the page being edited, which the dialogs were opened
  // for; else the active one.
  if (CPrjItem* page = m_activePage ? m_activePage() : nullptr; page && page->GetDocument()) return page->GetDocument();
  return m_shell.GetActiveDocument();
}

void CWizardLink::MarkPage() {
  // Without a callback, or when it returns no page, nothing is marked.
  if (CPrjItem* page = m_activePage ? m_activePage() : nullptr) page->SetModified(TRUE);
}

void CWizardLink::ApplyFeedback(CDrawObj* object) {
  CPrjDoc* document = Document();
  CLogicGroup* logic = document ? document->GetLogicGroup() : nullptr;
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!logic || !button) return;
  // The join is read once and used below to find the other buttons; at 0 or less only this button
  // changes.
  const int join = button->GetMainJoin();
  button->SetFeedbackType(logic->GetFeedbackType());
  button->SetFeedbackDuration(logic->GetDuration());
  // Every button of the join answers the same way on the panel: the same
  // feedback type, and the duration the wizard set.
  if (join > 0) {
    for (POSITION pos = document->GetItemList().GetHeadPosition(); pos;)
      if (auto* page = dynamic_cast<CPrjItem*>(document->GetItemList().GetNext(pos))) page->SyncJoinSharedField(button);
    // Buttons that already have the duration are passed over, so that their pages are not marked
    // as modified for nothing.
    ForEachButton(*document, [&](CPrjItem& page, CPushButton& other) {
      if (&other == button || other.GetMainJoin() != join || other.GetFeedbackDuration() == logic->GetDuration())
        return;
      other.SetFeedbackDuration(logic->GetDuration());
      page.SetModified(TRUE);
    });
  }
  document->SetProjectModified(TRUE, TRUE);
}

// Takes the buttons of one join out of the interlock: type 3 becomes type 1 with duration 0. With
// three buttons on join 12 of types 3, 4 and 3, the first and third change and the second keeps
// its type and duration. The project is marked only if a button changed, and a join of 0 or less
// does nothing.
void CWizardLink::DropInterlock(int join) {
  CPrjDoc* document = Document();
  if (!document || join <= 0) return;
  bool changed = false;
  ForEachButton(*document, [&](CPrjItem& page, CPushButton& button) {
    if (button.GetMainJoin() != join || button.GetFeedbackType() != 3) return;
    button.SetFeedbackType(1);
    button.SetFeedbackDuration(0);
    page.SetModified(TRUE);
    changed = true;
  });
  if (changed) document->SetProjectModified(TRUE, TRUE);
}

// While the interlock editor is open the configuration tool is told
// nothing.
void CWizardLink::SetToolSeesEditor(bool open) {
  // The flag exists only on CToolLink; with no tool link, or one of another class, the cast gives
  // null and nothing is told.
  if (auto* tool = dynamic_cast<qv::automation::CToolLink*>(m_shell.App().GetConfigToolLink()))
    tool->m_bEditInterlockOpen = open ? 1 : 0;
}

// Nor while the wizard's dialog that makes a new interlock group is open.
void CWizardLink::SetToolSeesCreateDialog(bool open) {
  if (auto* tool = dynamic_cast<qv::automation::CToolLink*>(m_shell.App().GetConfigToolLink()))
    tool->m_bCreateInterlockOpen = open ? 1 : 0;
}

bool CWizardLink::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The ids are values looked up at run time, not constants, so they are compared in a chain
  // instead of a switch.
  const qvwizard::WizardMessageIds& m = qvwizard::Messages();
  CPrjDoc* document = Document();
  if (message == m.createInterlockGroup) {
    if (wParam == 1) SetToolSeesCreateDialog(true);
    // The first request wins: while one is pending, a further one does not replace the window that
    // PickJoin posts to.
    if (wParam == 1 && !m_createRequest) {
      m_createRequest = reinterpret_cast<HWND>(lParam);
      MarkPage();
      if (document) m_interlockMode = 2;
    }
  } else if (message == m.createInterlockGroupDone) {
    if (wParam == 1) SetToolSeesCreateDialog(false);
    MarkPage();
    // Clearing the request makes PickJoin return false again, so picked objects are no longer
    // taken for the group.
    if (wParam == 1 && m_createRequest) {
      m_createRequest = nullptr;
      m_interlockMode = 0;
    }
    // The group was stored in the logic group: the project changed.
    if (document) document->SetProjectModified(TRUE, TRUE);
  } else if (message == m.editInterlockGroup) {
    if (wParam == 1 && !m_editRequest) {
      m_editRequest = reinterpret_cast<HWND>(lParam);
      SetToolSeesEditor(true);
      MarkPage();
      m_interlockMode = 0;
    }
  } else if (message == m.editInterlockGroupDone) {
    // The editor is gone, whoever opened it (the feedback dialog, or the
    // tool itself).
    if (wParam == 1) SetToolSeesEditor(false);
    if (wParam == 1 && m_editRequest) {
      m_editRequest = nullptr;
      MarkPage();
      m_interlockMode = 0;
      CDrawObj* selected = m_firstSelected ? m_firstSelected() : nullptr;
      // The feedback dialog still shows the type from before the edit, so it is sent the selected
      // button's current one, or 0 if the object is not a push button.
      if (selected && m_shell.GetFeedbackDialog()) {
        auto* button = dynamic_cast<CPushButton*>(selected);
        qvui::PostMessage(m_shell.GetFeedbackDialog(), m.feedbackDialogUpdate,
                          static_cast<WPARAM>(button ? button->GetFeedbackType() : 0), 1);
      }
    }
  } else if (message == m.editInterlockGroupClose) {
    if (wParam == 1)
      if (CConfigToolLink* tool = m_shell.App().GetConfigToolLink()) tool->NotifyInterlockEditOk();
  } else if (message == m.feedbackDialogOk) {
    // The meaning of lParam depends on wParam: with 0 it is the join to take out of the interlock,
    // with 1 it tells whether the dialog is finished.
    if ((wParam == 0 || wParam == 1) && m_shell.GetFeedbackDialog()) {
      if (wParam == 1) {
        ApplyFeedback(m_firstSelected ? m_firstSelected() : nullptr);
      } else {
        DropInterlock(static_cast<int>(lParam));
      }
      // Only lParam 0 forgets the dialog; with another value the handle stays and SelectionChanged
      // goes on informing it.
      if (wParam == 1 && lParam == 0) m_shell.SetFeedbackDialog(nullptr);
    } else if (wParam == 2) {
      m_shell.SetFeedbackDialog(nullptr);  // cancelled: nothing to apply
    }
  } else if (message == m.editDialogDeleteInterlock) {
    if (wParam == 1 && m_shell.GetFeedbackDialog()) {
      MarkPage();
      DropInterlock(static_cast<int>(lParam));
    }
    if (document) document->SetProjectModified(TRUE, TRUE);
  } else {
    // Only an unknown message gets here, and result is left untouched; a known one returns true
    // with result 0 even if its wParam led to no action.
    return false;
  }
  result = 0;
  return true;
}

HWND CWizardLink::OpenFeedbackDialog(CPrjDoc& document, CDrawObj* object, HWND mainWindow) {
  CLogicGroup* logic = document.GetLogicGroup();
  if (!logic) {
    m_shell.SetFeedbackDialog(nullptr);
    return nullptr;
  }
  // The highest join and the view factory must be set before FeedbackDialog is called, since that
  // call makes the dialog.
  logic->SetMaxDigitalJoin(pnlGetMaxDigitalJoin());
  logic->UseViewFactory(m_viewFactory);
  auto* button = dynamic_cast<CPushButton*>(object);
  const int join = object ? object->GetMainJoin() : 0;
  const HWND dialog = logic->FeedbackDialog(mainWindow, button ? button->GetFeedbackType() : 0,
                                            button ? button->GetFeedbackDuration() : 0, join > 0 ? join : 0);
  m_shell.SetFeedbackDialog(dialog);
  document.SetProjectModified(TRUE, TRUE);
  return dialog;
}

// Asks the document to create the logic group, so unlike OpenFeedbackDialog it does not give up
// when GetLogicGroup would return null.
HWND CWizardLink::OpenInterlockGroups(CPrjDoc& document, HWND mainWindow) {
  CLogicGroup* logic = document.CreateLogicGroup();
  logic->UseViewFactory(m_viewFactory);
  return logic->EditInterlockDialog(mainWindow, nullptr, logic->GetLastSelectedInterlock());
}

// Returns true if the pick was used for the pending create request. An object of any kind with a
// positive join is accepted, but only a push button is also switched to type 3, the type
// DropInterlock later looks for.
bool CWizardLink::PickJoin(CDrawObj* object) {
  if (!m_createRequest || !object) return false;
  const int join = object->GetMainJoin();
  if (join <= 0) return false;
  qvui::PostMessage(m_createRequest, qvwizard::Messages().assignJoin, static_cast<WPARAM>(join), 0);
  if (auto* button = dynamic_cast<CPushButton*>(object)) button->SetFeedbackType(3);
  return true;
}

// Posts the selected object's join and feedback type to the open dialog. No object sends 0 and 0,
// join 0 sends type 0, and a negative join sends nothing, so the dialog keeps what it showed.
void CWizardLink::SelectionChanged(CDrawObj* object) {
  const HWND feedback = m_shell.GetFeedbackDialog();
  if (!feedback) return;
  const UINT change = qvwizard::Messages().feedbackChangeObject;
  if (!object) {
    qvui::PostMessage(feedback, change, 0, 0);
    return;
  }
  const int join = object->GetMainJoin();
  if (join < 0) return;
  auto* button = dynamic_cast<CPushButton*>(object);
  const int type = button && join > 0 ? button->GetFeedbackType() : 0;
  qvui::PostMessage(feedback, change, static_cast<WPARAM>(join), join > 0 ? type : 0);
  // Type 4 also needs its duration, sent in a second message marked by -1 in place of a join. A
  // button of join 12, type 4 and duration 5 gives (12, 4) and then (-1, 5). Type 4 can only come
  // from a button, so the pointer is not null here.
  if (type == 4) qvui::PostMessage(feedback, change, static_cast<WPARAM>(-1), button->GetFeedbackDuration());
}

}  // namespace qv::windows
