#include "qvwizardgui/wxviews.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <map>
#include <memory>

#include "qvuiwx/wxhost.h"
#include "qvwizard/wizarddialogs.h"
#include "wizard_xrc.h"

void InitWizardXmlResource();

namespace qvwizard {

namespace {

wxString W(const CString& text) { return wxString::FromUTF8(text.GetString()); }

// The text of a control in the program's 8-bit form.
CString C(const wxString& text) { return CString(text.utf8_string().c_str()); }

void ShowList(wxItemContainer& control, const ListControl& list) {
  wxArrayString texts;
  for (const auto& entry : list.entries) texts.Add(W(entry.text));
  bool same = control.GetCount() == texts.size();
  for (unsigned i = 0; same && i < texts.size(); ++i) same = control.GetString(i) == texts[i];
  if (!same) control.Set(texts);
  control.SetSelection(list.selection);
}

void ShowControl(wxWindow& window, const Control& control) {
  window.Enable(control.enabled);
  window.Show(control.shown);
}

// The generated classes with their controls open to the views.
class CEditWindow : public CEditInterlockBase {
 public:
  explicit CEditWindow(wxWindow* parent) : CEditInterlockBase(parent) {}
  using CEditInterlockBase::m_deleteButton;
  using CEditInterlockBase::m_editButton;
  using CEditInterlockBase::m_groupList;
  using CEditInterlockBase::m_newButton;
};
class CCreateWindow : public CCreateInterlockBase {
 public:
  explicit CCreateWindow(wxWindow* parent) : CCreateInterlockBase(parent) {}
  using CCreateInterlockBase::m_deleteButton;
  using CCreateInterlockBase::m_joinList;
  using CCreateInterlockBase::m_nameEdit;
};
class CFeedbackWindow : public CFeedbackBase {
 public:
  explicit CFeedbackWindow(wxWindow* parent) : CFeedbackBase(parent) {}
  using CFeedbackBase::m_addStepButton;
  using CFeedbackBase::m_deleteStepButton;
  using CFeedbackBase::m_durationEdit;
  using CFeedbackBase::m_durationLabel;
  using CFeedbackBase::m_groupCombo;
  using CFeedbackBase::m_groupLabel;
  using CFeedbackBase::m_groupsButton;
  using CFeedbackBase::m_joinsLabel;
  using CFeedbackBase::m_joinText;
  using CFeedbackBase::m_secondsLabel;
  using CFeedbackBase::m_sequenceHint;
  using CFeedbackBase::m_stepJoinCombo;
  using CFeedbackBase::m_stepList;
  using CFeedbackBase::m_typeCombo;
};

// The program's main window that the dialogs belong to and open over: the
// first frame on the screen (the top window of the application may be a
// dialog of the wizard itself, hidden or not).
wxWindow* ProgramWindow() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* frame = dynamic_cast<wxFrame*>(window); frame && frame->IsShown() && !frame->IsBeingDeleted())
      return frame;
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

std::map<const CWizardDialog*, wxDialog*>& Shown() {
  static std::map<const CWizardDialog*, wxDialog*> shown;
  return shown;
}

// What every view does: the window, its place and its life.
template <class Base>
class CView : public IDialogView {
 public:
  explicit CView(CWizardDialog& model) : m_model(model) {
    m_dialog = new Base(ProgramWindow());
    // The wizard places its dialogs itself (their places are kept in the
    // application's INI file), so the dialog base keeps none of its own.
    m_dialog->InitDialogBase(std::string());
    m_dialog->Bind(wxEVT_CLOSE_WINDOW, [this, alive = std::weak_ptr<bool>(m_alive)](wxCloseEvent& e) {
      if (e.CanVeto()) e.Veto();
      if (!alive.expired()) m_model.OnClose();
    });
    // The program may end before the project: its windows go first.
    m_dialog->Bind(wxEVT_DESTROY, [this, alive = std::weak_ptr<bool>(m_alive)](wxWindowDestroyEvent& e) {
      // A view deleted first destroys its window later, at idle time.
      if (!alive.expired() && e.GetEventObject() == m_dialog) {
        Shown().erase(&m_model);
        m_dialog = nullptr;
      }
      e.Skip();
    });
    // The toolkit reports a window shown when the window manager maps it,
    // and takes a window hidden before that map came for shown again: such
    // a window is hidden once more, so that it stays as the dialog wants
    // and shows when the dialog next asks for it.
    m_dialog->Bind(wxEVT_SHOW, [this, alive = std::weak_ptr<bool>(m_alive)](wxShowEvent& e) {
      e.Skip();
      // A view deleted first leaves its window to the toolkit, which may
      // still report it shown before it goes.
      if (alive.expired() || !e.IsShown() || m_wanted) return;
      m_dialog->CallAfter([this, alive] {
        if (!alive.expired() && m_dialog && !m_wanted && m_dialog->IsShown()) m_dialog->Hide();
      });
    });
    Shown()[&model] = m_dialog;
  }
  ~CView() override {
    m_alive.reset();
    if (!m_dialog) return;
    Shown().erase(&m_model);
    Base* dialog = m_dialog;
    m_dialog = nullptr;
    dialog->Hide();
    dialog->Destroy();
  }
  void Show(bool show) override {
    m_wanted = show;
    if (!m_dialog) return;
    // Taken for shown by a late map while it should have been hidden: it
    // is not on the screen, so show it anew.
    if (show && m_dialog->IsShown() && !m_shownByUs) m_dialog->Hide();
    m_dialog->Show(show);
    m_shownByUs = show;
  }
  void Close() override {
    m_wanted = false;
    m_shownByUs = false;
    if (m_dialog) m_dialog->Hide();
  }
  CRect GetScreenRect() override {
    if (!m_dialog) return CRect();
    const wxRect r = m_dialog->GetScreenRect();
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
  }
  void MoveTo(int x, int y, bool topmost) override {
    if (!m_dialog) return;
    m_dialog->Move(x, y);
    if (topmost) m_dialog->SetWindowStyleFlag(m_dialog->GetWindowStyleFlag() | wxSTAY_ON_TOP);
  }
  void CentreOnParent() override {
    if (m_dialog) m_dialog->CentreOnParent();
  }

 protected:
  CWizardDialog& m_model;
  Base* m_dialog;
  // Whether the dialog wants its window shown, and whether the window was
  // last shown by it (not by a late map).
  bool m_wanted = false;
  bool m_shownByUs = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class CEditView : public CView<CEditWindow> {
 public:
  explicit CEditView(CEditInterlock& model) : CView(model), m_edit(model) {
    m_dialog->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_edit.OnOK(); }, wxID_OK);
    m_dialog->m_editButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_edit.OnEdit(); });
    m_dialog->m_newButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_edit.OnNew(); });
    m_dialog->m_deleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_edit.OnDelete(); });
    m_dialog->m_groupList->Bind(wxEVT_LISTBOX,
                                [this](wxCommandEvent& e) { m_edit.GroupList().selection = e.GetSelection(); });
  }
  void Refresh() override {
    if (!m_dialog) return;
    ShowList(*m_dialog->m_groupList, m_edit.GroupList());
    ShowControl(*m_dialog->m_editButton, m_edit.EditButton());
    ShowControl(*m_dialog->m_deleteButton, m_edit.DeleteButton());
  }

 private:
  CEditInterlock& m_edit;
};

class CCreateView : public CView<CCreateWindow> {
 public:
  explicit CCreateView(CCreateInterlock& model) : CView(model), m_create(model) {
    m_dialog->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_create.OnOK(); }, wxID_OK);
    m_dialog->m_deleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_create.OnDelete(); });
    m_dialog->m_nameEdit->Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { m_create.NameEdit().text = C(m_dialog->m_nameEdit->GetValue()); });
    m_dialog->m_joinList->Bind(wxEVT_LISTBOX,
                               [this](wxCommandEvent& e) { m_create.JoinList().selection = e.GetSelection(); });
  }
  void Refresh() override {
    if (!m_dialog) return;
    if (C(m_dialog->m_nameEdit->GetValue()) != m_create.NameEdit().text)
      m_dialog->m_nameEdit->ChangeValue(W(m_create.NameEdit().text));
    ShowList(*m_dialog->m_joinList, m_create.JoinList());
    ShowControl(*m_dialog->m_deleteButton, m_create.DeleteButton());
  }
  void FocusName() override {
    if (!m_dialog) return;
    m_dialog->m_nameEdit->SetFocus();
    m_dialog->m_nameEdit->SelectAll();
  }

 private:
  CCreateInterlock& m_create;
};

class CFeedbackView : public CView<CFeedbackWindow> {
 public:
  explicit CFeedbackView(CFeedback& model) : CView(model), m_feedback(model) {
    wxArrayString joins;
    joins.Add("None");
    for (int i = 1; i <= 1000; ++i) joins.Add(wxString::Format("%d", i));
    m_dialog->m_stepJoinCombo->Set(joins);
    m_dialog->m_stepJoinCombo->ChangeValue("None");

    m_dialog->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_feedback.OnOK(); }, wxID_OK);
    m_dialog->m_typeCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_feedback.OnTypeChange(e.GetSelection()); });
    m_dialog->m_groupCombo->Bind(wxEVT_CHOICE,
                                 [this](wxCommandEvent& e) { m_feedback.OnGroupChange(e.GetSelection()); });
    m_dialog->m_durationEdit->Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { m_feedback.OnDurationChange(C(m_dialog->m_durationEdit->GetValue())); });
    m_dialog->m_groupsButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_feedback.OnGroups(); });
    m_dialog->m_addStepButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_feedback.StepJoinCombo().text = C(m_dialog->m_stepJoinCombo->GetValue());
      m_feedback.OnAddStep();
    });
    m_dialog->m_deleteStepButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_feedback.OnDeleteStep(); });
    m_dialog->m_stepList->Bind(wxEVT_LISTBOX,
                               [this](wxCommandEvent& e) { m_feedback.StepList().selection = e.GetSelection(); });
  }
  void Refresh() override {
    if (!m_dialog) return;
    CFeedbackWindow& d = *m_dialog;
    ShowList(*d.m_typeCombo, m_feedback.TypeCombo());
    d.m_typeCombo->Enable(m_feedback.TypeCombo().enabled);
    if (C(d.m_durationEdit->GetValue()) != m_feedback.DurationEdit().text)
      d.m_durationEdit->ChangeValue(W(m_feedback.DurationEdit().text));
    ShowControl(*d.m_durationEdit, m_feedback.DurationEdit());
    ShowControl(*d.m_durationLabel, m_feedback.DurationLabel());
    ShowControl(*d.m_secondsLabel, m_feedback.SecondsLabel());
    ShowList(*d.m_groupCombo, m_feedback.GroupCombo());
    d.m_groupCombo->Enable(m_feedback.GroupCombo().enabled);
    ShowControl(*d.m_groupLabel, m_feedback.GroupLabel());
    ShowControl(*d.m_groupsButton, m_feedback.GroupsButton());
    d.m_joinText->SetLabel(W(m_feedback.JoinText().text));
    ShowList(*d.m_stepList, m_feedback.StepList());
    const bool sequence = m_feedback.SequenceControlsEnabled();
    for (wxWindow* w : std::initializer_list<wxWindow*>{d.m_stepList, d.m_sequenceHint, d.m_stepJoinCombo,
                                                        d.m_addStepButton, d.m_deleteStepButton, d.m_joinsLabel})
      w->Enable(sequence);
    d.Layout();
  }

 private:
  CFeedback& m_feedback;
};

}  // namespace

ViewFactory WxViewFactory() {
  return [](DialogKind kind, CWizardDialog& dialog, HWND) -> std::unique_ptr<IDialogView> {
    // The resources load when the first dialog opens, not at start-up.
    static bool resources = false;
    if (!resources) {
      wxXmlResource::Get()->InitAllHandlers();
      InitWizardXmlResource();
      resources = true;
    }
    switch (kind) {
      case DialogKind::editInterlock: return std::make_unique<CEditView>(static_cast<CEditInterlock&>(dialog));
      case DialogKind::createInterlock: return std::make_unique<CCreateView>(static_cast<CCreateInterlock&>(dialog));
      case DialogKind::feedback: return std::make_unique<CFeedbackView>(static_cast<CFeedback&>(dialog));
    }
    return nullptr;
  };
}

wxDialog* WxDialogOf(const CWizardDialog& dialog) {
  auto it = Shown().find(&dialog);
  return it == Shown().end() ? nullptr : it->second;
}

}  // namespace qvwizard
