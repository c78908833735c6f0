/*
 * Shows the modal dialogs around undo, pasting and joins: a question about objects off the page, a
 * conversion warning, a question about an object already joined, and the drop-down list of
 * actions. Each Run function loads the resources, builds its dialog on the stack, shows it and
 * turns the modal code into a plain answer. Check boxes and the action model are read after the
 * modal loop has ended but before the dialog goes out of scope. MakeUndoDialogs() builds the same
 * dialogs without showing them.
 */
#include "qvwindows/undodialogs.h"

#include <wx/display.h>
#include <wx/utils.h>

#include <algorithm>

#include "qvapp/app.h"
#include "qvcore/codec.h"
#include "qvmodel/convertwarning.h"
#include "qvwindows/windowdialogs.h"
#include "qvuiwx/wxhost.h"
#include "qvwinmodels/actionlist.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// The modal codes are the caller's answers: 1 yes, 2 yes to all, 3 no, 4 no to all.
class CObjectOffPageDlg : public CObjectOffPageBase {
 public:
  explicit CObjectOffPageDlg(wxWindow* parent) : CObjectOffPageBase(parent) {
    m_message->SetLabel(kObjectOffPageText);
    // Wrapped before the sizer is fitted below, because the wrapped text decides the dialog's
    // height.
    m_message->Wrap(380);
    // Every button reads the check box; Escape answers No.
    auto answer = [this](int code) { return [this, code](wxCommandEvent&) { EndModal(code); }; };
    m_yes->Bind(wxEVT_BUTTON, answer(1));
    m_no->Bind(wxEVT_BUTTON, answer(3));
    m_yesAll->Bind(wxEVT_BUTTON, answer(2));
    m_noAll->Bind(wxEVT_BUTTON, answer(4));
    // Turns off wx's own Escape handling, which would look for a cancel button; the key hook below
    // gives Escape its code instead. Other keys are skipped so that Tab, Enter and the like still
    // work.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE)
        EndModal(3);
      else
        event.Skip();
    });
    // The sizer is already the window's own, so this only fits the dialog to its contents. It must
    // come before centring, which needs the final size.
    SetSizerAndFit(GetSizer());
    InitDialogBase("ObjectOffPage", m_yes);
    CentreOnParent();
  }
  BOOL WarnAgain() const { return m_alwaysDisplay->GetValue() ? TRUE : FALSE; }
};

// "Warning": what a conversion or paste left out, in two read-only lists.
class CPrjConvertDlg : public CPrjConvertDlgBase {
 public:
  // Either list may be null, which stands for nothing of that sort to report.
  CPrjConvertDlg(wxWindow* parent, const CStringArray* objects, const CStringArray* features)
      : CPrjConvertDlgBase(parent) {
    const CConversionWarningText text = CConversionWarningText::From(objects, features);
    m_introduction->Wrap(420);
    m_objects->ChangeValue(U(text.objects));
    m_features->ChangeValue(U(text.features));
    m_close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE)
        EndModal(wxID_CANCEL);
      else
        event.Skip();
    });
    SetSizerAndFit(GetSizer());
    InitDialogBase("PrjConvert", m_close);
    CentreOnParent();
  }
};

// Codes: 1 replace, 2 skip, 0 cancel, with Escape counted as cancel.
class CJoinEditJoinedObjectDlg : public CJoinEditJoinedObjectBase {
 public:
  explicit CJoinEditJoinedObjectDlg(wxWindow* parent) : CJoinEditJoinedObjectBase(parent) {
    auto answer = [this](int code) { return [this, code](wxCommandEvent&) { EndModal(code); }; };
    m_replace->Bind(wxEVT_BUTTON, answer(1));
    m_skip->Bind(wxEVT_BUTTON, answer(2));
    m_cancel->Bind(wxEVT_BUTTON, answer(0));
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_ESCAPE)
        EndModal(0);
      else
        event.Skip();
    });
    SetSizerAndFit(GetSizer());
    InitDialogBase("ObjectAlreadyJoined", m_replace);
    // At the pointer (the click that assigns), kept on its screen.
    const wxPoint at = wxGetMousePosition();
    int display = wxDisplay::GetFromPoint(at);
    // GetFromPoint() finds no display when the point lies in a gap between screens; the first
    // display then serves.
    if (display == wxNOT_FOUND) display = 0;
    const wxRect screen = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    const wxSize size = GetSize();
    // On a screen from 0 to 1919 with a dialog 300 wide, x is at most 1619, so a pointer at 1800
    // gives 1619. The inner max matters when the dialog is larger than the screen: a width of 2500
    // would give -581 as upper bound, below the lower one, which std::clamp does not allow.
    Move(std::clamp(at.x, screen.GetLeft(), std::max(screen.GetLeft(), screen.GetRight() - size.x)),
         std::clamp(at.y, screen.GetTop(), std::max(screen.GetTop(), screen.GetBottom() - size.y)));
  }
  BOOL DontShow() const { return m_dontShow->GetValue() ? TRUE : FALSE; }
};

// The list under the button: the mouse selects the first entries down to
// the one under it; a click on the list or the count runs them.
class CActionListDlg : public CActionListDlgBase {
 public:
  CActionListDlg(wxWindow* parent, CActionHistory* history, int mode, const wxRect& button,
                 std::function<void()> step = {})
      : CActionListDlgBase(parent), m_model(history, mode, std::move(step)) {
    // Mode 1 is undo; any other value is treated as redo, here and in the name given to
    // InitDialogBase().
    SetTitle(mode == 1 ? "Undo" : "Redo");
    for (const CString& name : m_model.GetNames()) m_list->Append(U(name));
    m_count->SetValue(U(m_model.GetCountText()));
    // As many rows as steps, at most five; the list scrolls beyond.
    const int rows = std::max(1, m_model.GetVisibleRows());
    const int rowHeight = m_list->GetCharHeight() + 6;
    // With a character height of 15 a row takes 21, so three rows give 3 * 21 + 6 = 69 pixels.
    m_list->SetMinSize(wxSize(220, rowHeight * rows + 6));
    m_list->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
      Hover(event.GetPosition());
      event.Skip();
    });
    m_list->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      // The list selects by the mouse's place, not by its own clicks.
      Hover(event.GetPosition());
    });
    m_list->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Release(CActionListModel::Place::kList); });
    m_count->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Release(CActionListModel::Place::kCountBox); });
    m_cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
    // A click elsewhere takes the focus away: the list closes.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
      // EndModal() is valid only while a modal loop runs, hence IsModal(). The m_shown test
      // ignores activation changes that come before the dialog is on the screen or after it is
      // hidden.
      if (!event.GetActive() && IsModal() && m_shown) EndModal(wxID_CANCEL);
      event.Skip();
    });
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
      m_shown = event.IsShown();
      event.Skip();
    });
    // The press that opened the list came up on the button.
    m_model.OpeningReleaseTaken();
    SetSizerAndFit(GetSizer());
    InitDialogBase(mode == 1 ? "UndoList" : "RedoList", m_list);
    PlaceUnder(button);
  }
  int Run() { return m_model.Run(); }
  CActionListModel& Model() { return m_model; }

 private:
  // The model decides which rows are selected; the list and the count box only copy it. Off the
  // entries HitTest() gives wxNOT_FOUND, which is passed on for the model to judge.
  void Hover(const wxPoint& point) {
    const int index = m_list->HitTest(point);
    m_model.HoverEntry(index);
    for (unsigned i = 0; i < m_list->GetCount(); ++i) {
      const bool selected = m_model.IsSelected(static_cast<int>(i)) != FALSE;
      // Only rows that differ are touched, which avoids flicker while the mouse moves. Going from
      // row 1 to row 3 adds rows 2 and 3 and leaves 0 and 1 alone.
      if (m_list->IsSelected(static_cast<int>(i)) != selected) {
        if (selected)
          m_list->SetSelection(static_cast<int>(i));
        else
          m_list->Deselect(static_cast<int>(i));
      }
    }
    m_count->SetValue(U(m_model.GetCountText()));
  }
  void Release(CActionListModel::Place place) {
    // Nothing is run here: the dialog only closes with wxID_OK, and RunActionList() runs the steps
    // afterwards. Any other outcome leaves the list open.
    switch (m_model.OnLeftButtonUp(place)) {
      case CActionListModel::Outcome::kRunAndClose: EndModal(wxID_OK); break;
      case CActionListModel::Outcome::kClose: EndModal(wxID_CANCEL); break;
      default: break;
    }
  }
  // Under the button, its left edge kept on the screen.
  void PlaceUnder(const wxRect& button) {
    const wxSize size = GetSize();
    int display = wxDisplay::GetFromPoint(button.GetTopLeft());
    if (display == wxNOT_FOUND) display = 0;
    const wxRect screen = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    int x = std::max(button.GetLeft(), screen.GetLeft());
    // On a screen from 0 to 1919, a list 240 wide under a button at 1800 would end at 2040, so x
    // becomes 1679. A list wider than the screen starts at its left edge.
    if (x + size.x > screen.GetRight()) x = std::max(screen.GetLeft(), screen.GetRight() - size.x);
    SetPosition(wxPoint(x, button.GetBottom() + 1));
  }

  CActionListModel m_model;
  bool m_shown = false;
};

}  // namespace

int RunObjectOffPageDialog(wxWindow* parent, BOOL& warnAgain) {
  LoadDialogResources();
  CObjectOffPageDlg dialog(parent);
  const int answer = dialog.ShowModal();
  warnAgain = dialog.WarnAgain();
  // Any code other than the three others counts as 3, so a dialog closed in some other way means
  // no.
  return answer == 1 || answer == 2 || answer == 4 ? answer : 3;
}

void RunConversionWarningDialog(wxWindow* parent, const CStringArray& objects, const CStringArray& features) {
  LoadDialogResources();
  // An empty array is passed as null, the form the dialog takes for nothing to report.
  CPrjConvertDlg dialog(parent, objects.IsEmpty() ? nullptr : &objects, features.IsEmpty() ? nullptr : &features);
  dialog.ShowModal();
}

int RunObjectAlreadyJoinedDialog(wxWindow* parent, BOOL& dontAskAgain) {
  LoadDialogResources();
  CJoinEditJoinedObjectDlg dialog(parent);
  const int answer = dialog.ShowModal();
  dontAskAgain = dialog.DontShow();
  // Closing by any other way than the two buttons is a cancel.
  return answer == 1 || answer == 2 ? answer : 0;
}

int RunActionList(wxWindow* parent, CActionHistory* history, int mode, const wxRect& button,
                  std::function<void()> step) {
  LoadDialogResources();
  CActionListDlg dialog(parent, history, mode, button, std::move(step));
  if (dialog.ShowModal() != wxID_OK) return 0;
  // The steps run once the modal loop is over, while the dialog that holds the model is still
  // alive. A cancelled list returns 0 and runs nothing.
  return dialog.Run();
}

// The dialogs are on the heap and not modal; they last until the caller or the parent destroys
// them. The action list gets a null history here, so its constructor has to cope with one.
std::vector<wxDialog*> MakeUndoDialogs(wxWindow* parent) {
  LoadDialogResources();
  CStringArray objects;
  objects.Add("Legend");
  return {new CObjectOffPageDlg(parent), new CJoinEditJoinedObjectDlg(parent),
          new CActionListDlg(parent, nullptr, 1, wxRect(0, 0, 10, 10)), new CPrjConvertDlg(parent, &objects, nullptr)};
}

}  // namespace qv::windows
