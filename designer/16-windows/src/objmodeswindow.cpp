// The mode controls of the multi-mode object dialogs: a thin window over
// the dialog model's mode controls. Every choice, typed join and button
// press goes to the model; the panel shows what the model then holds.
#include "objmodeswindow.h"

#include <wx/accel.h>

#include <array>
#include <memory>
#include <vector>

#include "joincombo.h"
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjdialogs/multipropdlg.h"
#include "qvuiwx/icons.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

using qv::objdialogs::CObjectMultiPropDialog;

constexpr int kButtonIconSize = 16;

class CObjectModesWindow : public CObjectModesBase, public qv::objdialogs::IModeControlsView {
 public:
  CObjectModesWindow(wxWindow* parent, wxWindow* dialog, CObjectMultiPropDialog& model)
      : CObjectModesBase(parent),
        m_model(model),
        m_inactiveCombo(m_inactiveJoin, CObjectMultiPropDialog::kInactiveJoinId),
        m_activeCombo(m_activeJoin, CObjectMultiPropDialog::kActiveJoinId),
        m_buttons{m_addMode,   m_removeMode, m_removeAllModes, m_copyMode,
                  m_pasteMode, nullptr,      m_synchronise,    m_highlight} {
    m_model.BindJoinBoxes(&m_inactiveCombo, &m_activeCombo);
    m_model.SetModeView(this);
    m_marker = qvuiwx::OwnIcon("mode-marker", kButtonIconSize).GetBitmap(wxSize(kButtonIconSize, kButtonIconSize));
    const char* icons[] = {"mode-add", "mode-remove", "mode-remove-all", "mode-copy", "mode-paste"};
    for (int i = 0; i < 5; ++i)
      m_buttons[static_cast<size_t>(i)]->SetBitmap(qvuiwx::OwnIcon(icons[i], kButtonIconSize));
    BindJoinBox(m_inactiveJoin, FALSE);
    BindJoinBox(m_activeJoin, TRUE);
    for (wxBitmapComboBox* box : {m_inactiveMode, m_activeMode})
      box->Bind(wxEVT_COMBOBOX, [this, box](wxCommandEvent&) { m_model.OnModeSelEndOk(box->GetSelection()); });
    Command(m_addMode, [this] { m_model.OnAddMode(); });
    Command(m_removeMode, [this] { m_model.OnRemoveMode(); });
    Command(m_removeAllModes, [this] { m_model.OnRemoveAllModes(); });
    Command(m_copyMode, [this] { m_model.OnCopyMode(); });
    Command(m_pasteMode, [this] { m_model.OnPasteMode(); });
    Command(m_synchronise, [this] { m_model.OnSynchronizeStates(); });
    Command(m_highlight, [this] { m_model.OnHighlightToggle(); });
    // Ctrl+A add, Ctrl+R remove, Ctrl+Shift+R remove all, Ctrl+C copy,
    // Ctrl+P paste, Ctrl+S synchronise: the dialog's accelerators.
    std::array<wxAcceleratorEntry, 6> keys = {
        wxAcceleratorEntry(wxACCEL_CTRL, 'A', m_addMode->GetId()),
        wxAcceleratorEntry(wxACCEL_CTRL, 'R', m_removeMode->GetId()),
        wxAcceleratorEntry(wxACCEL_CTRL | wxACCEL_SHIFT, 'R', m_removeAllModes->GetId()),
        wxAcceleratorEntry(wxACCEL_CTRL, 'C', m_copyMode->GetId()),
        wxAcceleratorEntry(wxACCEL_CTRL, 'P', m_pasteMode->GetId()),
        wxAcceleratorEntry(wxACCEL_CTRL, 'S', m_synchronise->GetId())};
    dialog->SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
    for (wxBitmapButton* button : {m_addMode, m_removeMode, m_removeAllModes, m_copyMode, m_pasteMode, m_synchronise})
      dialog->Bind(
          wxEVT_MENU,
          [button](wxCommandEvent&) {
            // A key works as the button does, and only while it could be
            // pressed.
            if (!button->IsShownOnScreen() || !button->IsEnabled()) return;
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
          },
          button->GetId());
  }
  ~CObjectModesWindow() override {
    m_model.SetModeView(nullptr);
    m_model.BindJoinBoxes(nullptr, nullptr);
  }

  void ShowModeControls() override {
    ShowGroup(FALSE, m_inactiveGroup, m_inactiveJoinLabel, m_inactiveModeLabel, m_inactiveJoin, m_inactiveMode);
    ShowGroup(TRUE, m_activeGroup, m_activeJoinLabel, m_activeModeLabel, m_activeJoin, m_activeMode);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
      wxBitmapButton* button = m_buttons[i];
      if (!button) continue;
      const CObjectMultiPropDialog::ButtonControl& control =
          m_model.GetButton(static_cast<CObjectMultiPropDialog::Button>(i));
      button->Show(control.shown != FALSE);
      button->Enable(control.enabled != FALSE);
      button->SetToolTip(U(control.tooltip));
    }
    m_synchronise->SetBitmap(
        qvuiwx::OwnIcon(m_model.GetSynchronise() ? "mode-sync-on" : "mode-sync-off", kButtonIconSize));
    m_highlight->SetBitmap(
        qvuiwx::OwnIcon(m_model.GetHighlightShown() ? "mode-highlighted" : "mode-plain", kButtonIconSize));
    // The one-group dialogs name their group "State".
    const bool oneGroup = !m_model.GetGroup(TRUE).shown;
    SetGroupLabel(m_inactiveGroup, oneGroup ? CString("&State") : m_model.GetInactiveStateLabel());
    SetGroupLabel(m_activeGroup, m_model.GetActiveStateLabel());
    Layout();
    if (wxWindow* top = wxGetTopLevelParent(this)) top->Layout();
  }

 private:
  static void SetGroupLabel(wxPanel* group, const CString& label) {
    if (auto* box = dynamic_cast<wxStaticBoxSizer*>(group->GetSizer())) box->GetStaticBox()->SetLabel(U(label));
  }
  template <class Handler>
  void Command(wxBitmapButton* button, Handler handler) {
    button->Bind(wxEVT_BUTTON, [handler](wxCommandEvent&) { handler(); });
  }
  void BindJoinBox(wxComboBox* box, BOOL active) {
    // Typing is taken at once; choosing "None" from the list too.
    box->Bind(wxEVT_TEXT, [this, active](wxCommandEvent&) {
      if (!Shown(active)) return;
      // What is being typed stays as it is typed.
      m_typing = true;
      m_model.OnAnalogJoinEditChange();
      m_typing = false;
    });
    box->Bind(wxEVT_COMBOBOX, [this, active](wxCommandEvent&) {
      if (Shown(active)) m_model.OnAnalogJoinEditChange();
    });
    // A press on the drop-down part opens the join map.
    box->Bind(wxEVT_LEFT_DOWN, [this, box, active](wxMouseEvent& event) {
      const wxSize size = box->GetClientSize();
      if (!Shown(active) || !FindJoinMap(box) || event.GetX() < size.x - size.y) {
        event.Skip();
        return;
      }
      PickLater();
    });
    box->Bind(wxEVT_COMBOBOX_DROPDOWN, [this, box, active](wxCommandEvent& event) {
      if (!Shown(active) || !FindJoinMap(box)) {
        event.Skip();
        return;
      }
      box->Dismiss();
      PickLater();
    });
  }
  // The map runs once the press is over, so that it has the mouse's
  // release and the keys are the dialog's again when it closes (run from
  // inside the press, the box kept the pointer's grab: Tab went nowhere).
  void PickLater() {
    if (m_picking) return;
    m_picking = true;
    CallAfter([this] {
      m_model.PickAnalogJoin();
      m_picking = false;
    });
  }
  // The group the object shows (the one whose boxes edit).
  bool Shown(BOOL active) const {
    const CDrawObj* object = m_model.GetObject();
    return object && (object->m_bShowsActive != 0) == (active != FALSE);
  }
  void ShowGroup(BOOL active, wxPanel* group, wxStaticText* joinLabel, wxStaticText* modeLabel, wxComboBox* join,
                 wxBitmapComboBox* modes) {
    const CObjectMultiPropDialog::GroupControls& c = m_model.GetGroup(active);
    group->Show(c.shown != FALSE);
    joinLabel->Enable(c.labelsEnabled != FALSE);
    modeLabel->Enable(c.labelsEnabled != FALSE);
    join->Enable(c.joinEnabled != FALSE);
    if (!m_typing && A(join->GetValue()) != c.joinText) join->ChangeValue(U(c.joinText));
    FillModes(active, modes, c);
    if (c.selection >= 0 && c.selection < static_cast<int>(modes->GetCount()) && modes->GetSelection() != c.selection)
      modes->SetSelection(c.selection);
    // After the filling, which may make the box anew.
    modes->Enable(c.modeEnabled != FALSE);
  }
  void FillModes(BOOL active, wxBitmapComboBox* modes, const CObjectMultiPropDialog::GroupControls& c) {
    ListShown& shown = m_shown[active ? 1 : 0];
    if (shown.count == c.modeCount && shown.marked == c.marked) return;
    shown.count = c.modeCount;
    shown.marked = c.marked;
    modes->SetEvtHandlerEnabled(false);
    modes->Clear();
    size_t next = 0;
    for (int i = 0; i < c.modeCount; ++i) {
      const bool marked = next < c.marked.size() && c.marked[next] == i;
      if (marked) ++next;
      modes->Append(wxString::Format("%d", i), marked ? m_marker : wxNullBitmap);
    }
    modes->SetEvtHandlerEnabled(true);
  }

  struct ListShown {
    int count = -1;
    std::vector<int> marked;
  };

  CObjectMultiPropDialog& m_model;
  CJoinComboAdapter m_inactiveCombo;
  CJoinComboAdapter m_activeCombo;
  // In the model's button order (the theme button is the frame's own).
  std::array<wxBitmapButton*, CObjectMultiPropDialog::kButtonCount> m_buttons;
  std::array<ListShown, 2> m_shown;
  wxBitmap m_marker;
  bool m_typing = false;
  bool m_picking = false;
};

}  // namespace

wxPanel* MakeObjectModesWindow(wxWindow* parent, wxWindow* dialog, CObjectMultiPropDialog& model) {
  return new CObjectModesWindow(parent, dialog, model);
}

}  // namespace qv::windows
