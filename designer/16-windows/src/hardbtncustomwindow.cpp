// "Custom Settings" of the hard-key manager on the screen: the XRC page
// (xrc/hardbtncustom.xrc) over CHardBtnCustomModel. An edit is taken when
// it loses the focus; a refused one says why and goes back to the stored
// value with the focus left in it. Enter and Escape move the focus
// instead of closing the manager; F12 compiles the project.
#include "hardbtncustomwindow.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvshell/shell.h"
#include "qvwindows/mainframe.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/hardbtncustom.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

// Binds the controls of one settings page to the model, which holds the stored values and decides
// whether an edit is accepted. Small tables tie each model field to its controls, so loading,
// enabling and event binding are loops over them. Edits go to the model first, and the controls
// are then set from what it stored. The page keeps only references to the model, shell and
// document, so all three must outlive it.
void LoadDialogResources();

namespace {

using hardkeys::CHardBtnCustomModel;
using Field = CHardBtnCustomModel::Field;

class CHardBtnCustomPage : public CHardBtnCustomPageBase {
 public:
  CHardBtnCustomPage(wxWindow* parent, CHardBtnCustomModel& model, CQuorvelShell& shell, CPrjDoc& document)
      : CHardBtnCustomPageBase(parent), m_model(model), m_shell(shell), m_document(document) {
    // The tables come first because Load and the binding loops below run over them; a field left
    // out here would get no value, no range and no handlers.
    m_numbers = {{CHardBtnCustomModel::kScreenLevel, m_screenLevel, m_screenLevelSpin},
                 {CHardBtnCustomModel::kScreenTimeout, m_screenTimeout, m_screenTimeoutSpin},
                 {CHardBtnCustomModel::kKeypadLevel, m_keypadLevel, m_keypadLevelSpin},
                 {CHardBtnCustomModel::kKeypadTimeout, m_keypadTimeout, m_keypadTimeoutSpin}};
    m_voltages = {{CHardBtnCustomModel::kLowVoltage, m_lowVoltage, m_lowVoltageSpin},
                  {CHardBtnCustomModel::kCriticalVoltage, m_criticalVoltage, m_criticalVoltageSpin}};
    m_keys = {{CHardBtnCustomModel::kUpKey, m_upKey},
              {CHardBtnCustomModel::kDownKey, m_downKey},
              {CHardBtnCustomModel::kSelectKey, m_selectKey}};
    Load();
    Bind(wxEVT_CHAR_HOOK, &CHardBtnCustomPage::OnKey, this);
    for (const NumberControls& n : m_numbers) {
      // Digits only.
      n.edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
      // The row is captured by value, so the handler holds its own copy of the field and control
      // pointers and does not depend on the table.
      n.edit->Bind(wxEVT_KILL_FOCUS, [this, n](wxFocusEvent& event) {
        event.Skip();
        TakeNumber(n);
      });
      // ChangeValue sends no text event, so the spin's number is put in the edit and then goes
      // through the same check as typed text.
      n.spin->Bind(wxEVT_SPIN, [this, n](wxSpinEvent&) {
        n.edit->ChangeValue(std::to_string(n.spin->GetValue()));
        TakeNumber(n);
      });
    }
    for (const NumberControls& v : m_voltages) {
      v.edit->Bind(wxEVT_KILL_FOCUS, [this, v](wxFocusEvent& event) {
        event.Skip();
        TakeVoltage(v);
      });
      v.spin->Bind(wxEVT_SPIN, [this, v](wxSpinEvent&) {
        // The model wants a step, not a position: with 330 stored and the spin now at 331 it is
        // given 330 and 1. Its answer is written back to both controls, since it may differ from
        // where the spin stopped.
        const int stored = m_model.Value(v.field);
        const int value = m_model.SpinVoltage(v.field, stored, v.spin->GetValue() - stored);
        v.spin->SetValue(value);
        v.edit->ChangeValue(U(CHardBtnCustomModel::VoltageText(value)));
      });
    }
    auto bindOverride = [this](wxCheckBox* box, Field field) {
      box->Bind(wxEVT_CHECKBOX, [this, box, field](wxCommandEvent&) {
        m_model.SetOverride(field, box->GetValue());
        EnableGroups();
      });
    };
    bindOverride(m_lightingOverride, CHardBtnCustomModel::kLightingOverride);
    bindOverride(m_batteryOverride, CHardBtnCustomModel::kBatteryOverride);
    bindOverride(m_rfOverride, CHardBtnCustomModel::kRfOverride);
    bindOverride(m_listOverride, CHardBtnCustomModel::kListOverride);
    // The position in this list is the power number given to the model: 0 high, 1 medium, 2 low.
    // Load picks the button by the same numbers, so the two must change together.
    const std::vector<wxRadioButton*> radios{m_rfHigh, m_rfMedium, m_rfLow};
    for (int power = 0; power < 3; ++power)
      radios[static_cast<size_t>(power)]->Bind(wxEVT_RADIOBUTTON,
                                               [this, power](wxCommandEvent&) { m_model.SetRfPower(power); });
    for (const KeyControls& k : m_keys)
      k.list->Bind(wxEVT_CHOICE, [this, k](wxCommandEvent&) {
        // The list already shows the new choice when this runs, so a refusal has to put the stored
        // one back.
        const CHardBtnCustomModel::Outcome outcome = m_model.SelectControlKey(k.field, k.list->GetSelection());
        if (outcome.kind == CHardBtnCustomModel::Outcome::kRefused) {
          AppMessageBox(outcome.message, MB_OK);
          k.list->SetSelection(m_model.Value(k.field));
        }
      });
  }

 private:
  // Used for the whole numbers and the voltages alike; they sit in separate tables because they
  // are checked, written as text and enabled differently.
  struct NumberControls {
    Field field;
    wxTextCtrl* edit;
    wxSpinButton* spin;
  };
  struct KeyControls {
    Field field;
    wxChoice* list;
  };

  void Load() {
    m_lightingOverride->SetValue(m_model.Value(CHardBtnCustomModel::kLightingOverride) != 0);
    for (const NumberControls& n : m_numbers) {
      // The range is set before the value, because a spin button starts with a range of its own
      // that the stored value may lie outside.
      n.spin->SetRange(CHardBtnCustomModel::Lowest(n.field), CHardBtnCustomModel::Highest(n.field));
      n.spin->SetValue(m_model.Value(n.field));
      n.edit->ChangeValue(std::to_string(n.spin->GetValue()));
    }
    m_batteryOverride->SetValue(m_model.Value(CHardBtnCustomModel::kBatteryOverride) != 0);
    for (const NumberControls& v : m_voltages) {
      v.spin->SetRange(CHardBtnCustomModel::Lowest(v.field), CHardBtnCustomModel::Highest(v.field));
      v.spin->SetValue(m_model.Value(v.field));
      v.edit->ChangeValue(U(CHardBtnCustomModel::VoltageText(m_model.Value(v.field))));
    }
    m_rfOverride->SetValue(m_model.Value(CHardBtnCustomModel::kRfOverride) != 0);
    // Only 1 and 2 are tested, so any other stored number shows as high.
    const int power = m_model.Value(CHardBtnCustomModel::kRfPower);
    (power == 2 ? m_rfLow : power == 1 ? m_rfMedium : m_rfHigh)->SetValue(true);
    m_listOverride->SetValue(m_model.Value(CHardBtnCustomModel::kListOverride) != 0);
    for (const KeyControls& k : m_keys) {
      for (const CString& entry : m_model.KeyList()) k.list->Append(U(entry));
      // The stored value is the entry's position in KeyList, so the entries must be appended in
      // the model's order and before the selection is set.
      k.list->SetSelection(m_model.Value(k.field));
    }
    // Runs last because it reads the override boxes set above.
    EnableGroups();
  }

  // Each group's controls follow its override box (they keep their values).
  void EnableGroups() {
    const bool lighting = m_lightingOverride->GetValue(), battery = m_batteryOverride->GetValue();
    for (const NumberControls& n : m_numbers) {
      n.edit->Enable(lighting);
      n.spin->Enable(lighting);
    }
    for (const NumberControls& v : m_voltages) {
      v.edit->Enable(battery);
      v.spin->Enable(battery);
    }
    for (wxRadioButton* radio : {m_rfHigh, m_rfMedium, m_rfLow}) radio->Enable(m_rfOverride->GetValue());
    for (const KeyControls& k : m_keys) k.list->Enable(m_listOverride->GetValue());
  }

  // A refused edit: the message, the stored value back, the focus in the
  // edit again.
  void Refuse(const CString& message, wxTextCtrl* edit) {
    AppMessageBox(message, MB_OK);
    // This can run inside the edit's own kill-focus handler, where the focus is still on its way
    // elsewhere; CallAfter sets it once that event is done. The callers put the stored value back
    // before calling.
    CallAfter([edit] { edit->SetFocus(); });
  }

  void TakeNumber(const NumberControls& n) {
    const CHardBtnCustomModel::Outcome outcome = m_model.EditInteger(n.field, A(n.edit->GetValue()));
    // The spin follows the stored value whatever the outcome, while the text is rewritten only on
    // a refusal. If 70 is typed over a stored 50 and refused, both controls return to 50.
    n.spin->SetValue(m_model.Value(n.field));
    if (outcome.kind == CHardBtnCustomModel::Outcome::kRefused) {
      n.edit->ChangeValue(std::to_string(m_model.Value(n.field)));
      Refuse(outcome.message, n.edit);
    }
  }

  void TakeVoltage(const NumberControls& v) {
    const CHardBtnCustomModel::Outcome outcome = m_model.EditVoltage(v.field, A(v.edit->GetValue()));
    // Leaving the edit without a change ends here, so neither the text nor the spin is touched.
    if (outcome.kind == CHardBtnCustomModel::Outcome::kUnchanged) return;
    v.spin->SetValue(m_model.Value(v.field));
    // The text is formatted again from the stored value, so an accepted entry takes the model's
    // notation and a refused one is replaced before the message shows.
    v.edit->ChangeValue(U(CHardBtnCustomModel::VoltageText(m_model.Value(v.field))));
    if (outcome.kind == CHardBtnCustomModel::Outcome::kRefused) Refuse(outcome.message, v.edit);
  }

  // The char hook sees keys before the focused control does; returning without Skip keeps them
  // from it and from the dialog around it.
  void OnKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) {
      // Taken as Tab: the focus moves on and the manager stays open.
      if (wxWindow* focus = wxWindow::FindFocus())
        focus->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
      return;
    }
    if (key == WXK_F12 && !m_shell.App().IsWizardMode()) {
      // The manager's project is compiled as the frame's command does it.
      if (auto* frame = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow())) {
        // The document is made active before the command runs, since RunCommand is told only which
        // command to run, not which project.
        m_shell.SetActiveDocument(&m_document, TRUE, FALSE);
        frame->RunCommand(cmd::kCompileProject);
      }
      // Outside wizard mode F12 is used up here even when the top window is not a CMainFrame; in
      // wizard mode it is passed on below.
      return;
    }
    event.Skip();
  }

  CHardBtnCustomModel& m_model;
  CQuorvelShell& m_shell;
  CPrjDoc& m_document;
  std::vector<NumberControls> m_numbers, m_voltages;
  std::vector<KeyControls> m_keys;
};

}  // namespace

wxWindow* MakeHardBtnCustomPage(wxWindow* parent, hardkeys::CHardBtnCustomModel& model, CQuorvelShell& shell,
                                CPrjDoc& document) {
  // The resources must be loaded first, because the page's base class builds its controls from
  // them.
  LoadDialogResources();
  return new CHardBtnCustomPage(parent, model, shell, document);
}

}  // namespace qv::windows
