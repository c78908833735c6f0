// The "Navigation" and "Navigation Forward List" dialogs on the screen over
// their models (qvobjdialogs/navprops.h, navforward.h).
#include "qvwindows/navigationwindows.h"

#include <wx/listbox.h>

#include <array>
#include <memory>

#include "joincombo.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjdialogs/navforward.h"
#include "qvobjdialogs/navprops.h"
#include "qvobjects/objectdialogs.h"
#include "qvobjects/propdialogs.h"
#include "qvshell/shell.h"
#include "qvui/msgbox.h"
#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::objdialogs::CDlgNavigationOptions;
using qv::objdialogs::CDlgNavigationProps;

// Both dialogs' Help buttons open this one topic.
constexpr int kNavigationHelpTopic = 4160;

// The join number boxes' control ids, up, right, down, left, select.
constexpr int kJoinBoxIds[CDlgNavigationProps::kKeys] = {1645, 1736, 1741, 1730, 1649};

// Rebuilds the list from the model's entries and selects by text, not by index. Clear drops the
// old selection, so a shown text that is missing from entries leaves the choice with nothing
// selected, and GetStringSelection then gives an empty string.
void Fill(wxChoice* choice, const std::vector<CString>& entries, const CString& shown) {
  choice->Clear();
  for (const CString& entry : entries) choice->Append(U(entry));
  choice->SetStringSelection(U(shown));
}

// One key's controls (the select key has no object list).
struct KeyControls {
  // The constructor fills this struct by position, and neighbouring members share a type. Swapping
  // two of them here without changing the m_keys list there still compiles, but wires the wrong
  // control.
  wxRadioButton* objectRadio;
  wxRadioButton* pageRadio;
  // Null for the select key; code that uses it must test it or keep to the direction keys.
  wxChoice* objects;
  wxChoice* pages;
  wxRadioButton* joinRadio;
  wxRadioButton* reservedRadio;
  wxButton* autoJoin;
  wxComboBox* join;
  wxChoice* reserved;
};

// The window over CDlgNavigationProps. User events go to the model's On... methods, and ShowValues
// then copies the resulting state back to the controls, so the rules on what is shown or enabled
// stay in the model. The key index 0 to kKeys - 1 means the same key in m_keys, m_boxes,
// kJoinBoxIds and the model's calls.
class CNavigationPropsDlg : public CDlgNavigationPropsBase {
 public:
  CNavigationPropsDlg(wxWindow* parent, CQuorvelShell& shell, CDlgNavigationProps& model)
      : CDlgNavigationPropsBase(parent),
        m_shell(shell),
        m_model(model),
        m_keys{{{m_upObjectRadio, m_upPageRadio, m_upObjects, m_upPages, m_upJoinRadio, m_upReservedRadio, m_upAuto,
                 m_upJoin, m_upReserved},
                {m_rightObjectRadio, m_rightPageRadio, m_rightObjects, m_rightPages, m_rightJoinRadio,
                 m_rightReservedRadio, m_rightAuto, m_rightJoin, m_rightReserved},
                {m_downObjectRadio, m_downPageRadio, m_downObjects, m_downPages, m_downJoinRadio, m_downReservedRadio,
                 m_downAuto, m_downJoin, m_downReserved},
                {m_leftObjectRadio, m_leftPageRadio, m_leftObjects, m_leftPages, m_leftJoinRadio, m_leftReservedRadio,
                 m_leftAuto, m_leftJoin, m_leftReserved},
                {m_selectObjectRadio, m_selectPageRadio, nullptr, m_selectPages, m_selectJoinRadio,
                 m_selectReservedRadio, m_selectAuto, m_selectJoin, m_selectReserved}}} {
    // The join boxes and the focus handler are handed to the model first, so they are in place
    // when OnInitDialog runs below.
    for (int key = 0; key < CDlgNavigationProps::kKeys; ++key) {
      m_boxes[static_cast<size_t>(key)] = std::make_unique<CJoinComboAdapter>(Key(key).join, kJoinBoxIds[key]);
      m_model.BindJoinBox(key, m_boxes[static_cast<size_t>(key)].get());
      BindKey(key);
    }
    // A join taken in a box makes it the keyboard's control; a box that has
    // the focus keeps it as it is (setting it again would select the text
    // being typed).
    m_model.SetFocusResetHandler([this](int id) {
      // Turns the model's control id back into a key index: 1741 is found at index 2, the down
      // key's box. An id that is not in the table moves no focus.
      for (int key = 0; key < CDlgNavigationProps::kKeys; ++key)
        if (kJoinBoxIds[key] == id && wxWindow::FindFocus() != Key(key).join) Key(key).join->SetFocus();
    });
    m_navigationName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_model.OnChangeName(A(m_navigationName->GetValue()));
      ShowValues();
    });
    m_supportsNavigation->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.OnSupportsNavigation();
      ShowValues();
    });
    m_advancedSettings->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnAdvancedSettings(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_shell.OpenHelpTopic(kNavigationHelpTopic); }, wxID_HELP);
    // The model sets itself up here; the lists are filled from it later, in TransferDataToWindow.
    m_model.OnInitDialog();
    // The window already has this sizer. The call is made for the fit, which sizes the window to
    // its contents and makes that its minimum size.
    SetSizerAndFit(GetSizer());
    InitDialogBase("NavigationProps", m_navigationName);
  }
  // The order matters: m_keys, m_boxes and m_model are still alive in this body, while the base
  // class, which would otherwise destroy the controls, is torn down after the members. The boxes
  // must also leave the model before m_boxes frees them.
  ~CNavigationPropsDlg() override {
    // The controls go while the handlers they may still call exist (the
    // toolkit reports a radio group's change as its buttons go).
    DestroyChildren();
    // The model outlives the window: it lets go of the boxes.
    for (int key = 0; key < CDlgNavigationProps::kKeys; ++key) m_model.BindJoinBox(key, nullptr);
    // The handler captured this window, so leaving it set would let the model call into a
    // destroyed dialog.
    m_model.SetFocusResetHandler(nullptr);
  }

  // The one place where the choices are filled. Later changes go through ShowValues, which shows,
  // hides and enables them but leaves their entries alone.
  bool TransferDataToWindow() override {
    // ChangeValue sends no wxEVT_TEXT, so filling the field does not come back to the model as an
    // edit by the user.
    m_navigationName->ChangeValue(U(m_model.GetNavigationName()));
    for (int key = 0; key < CDlgNavigationProps::kKeys; ++key) {
      const KeyControls& c = Key(key);
      if (c.objects) Fill(c.objects, m_model.GetTargetList(), m_model.GetShownTarget(key));
      Fill(c.pages, m_model.GetPageList(), m_model.GetShownPage(key));
      Fill(c.reserved, m_model.GetReservedList(), m_model.GetShownReserved(key));
    }
    ShowValues();
    return true;
  }

 private:
  // The index is not checked. The reference points into m_keys and stays good as long as the
  // dialog lives.
  const KeyControls& Key(int key) const { return m_keys[static_cast<size_t>(key)]; }

  void BindKey(int key) {
    // The handlers below capture c by reference. That refers to the element of m_keys, not to this
    // local name, so they may use it after BindKey has returned.
    const KeyControls& c = Key(key);
    const bool direction = key != CDlgNavigationProps::kSelect;
    // The select key must stay out of this block, as its objects pointer is null.
    if (direction) {
      c.objectRadio->Bind(wxEVT_RADIOBUTTON, [this, key](wxCommandEvent&) {
        // Kind 0 targets an object and kind 1 a page; ShowValues then swaps the two lists.
        m_model.OnTargetKind(key, 0);
        ShowValues();
      });
      c.pageRadio->Bind(wxEVT_RADIOBUTTON, [this, key](wxCommandEvent&) {
        m_model.OnTargetKind(key, 1);
        ShowValues();
      });
      c.objects->Bind(wxEVT_CHOICE, [this, key, &c](wxCommandEvent&) {
        m_model.OnObjectChoice(key, A(c.objects->GetStringSelection()));
      });
    }
    c.pages->Bind(wxEVT_CHOICE,
                  [this, key, &c](wxCommandEvent&) { m_model.OnPageChoice(key, A(c.pages->GetStringSelection())); });
    c.reserved->Bind(wxEVT_CHOICE, [this, key, &c](wxCommandEvent&) {
      m_model.OnReservedChoice(key, A(c.reserved->GetStringSelection()));
    });
    c.joinRadio->Bind(wxEVT_RADIOBUTTON, [this, key](wxCommandEvent&) {
      // Kind 0 is a join number typed in the box, kind 1 a join from the reserved list.
      m_model.OnJoinKind(key, 0);
      ShowValues();
    });
    c.reservedRadio->Bind(wxEVT_RADIOBUTTON, [this, key, &c](wxCommandEvent&) {
      m_model.OnJoinKind(key, 1);
      // ShowValues does not touch this list's selection, so it is read again from the model after
      // the change of kind.
      c.reserved->SetStringSelection(U(m_model.GetShownReserved(key)));
      ShowValues();
    });
    c.autoJoin->Bind(wxEVT_BUTTON, [this, key](wxCommandEvent&) { m_model.OnAuto(key); });
    c.join->Bind(wxEVT_TEXT, [this, key](wxCommandEvent&) { m_model.OnJoinEditChange(key); });
    // Picking from the list can raise this event as well as wxEVT_TEXT, so OnJoinEditChange may
    // run twice for one change.
    c.join->Bind(wxEVT_COMBOBOX, [this, key](wxCommandEvent&) { m_model.OnJoinEditChange(key); });
    // A press on the drop-down part (the box's right end, as wide as the
    // box is high) picks the join from the join map; the text part stays
    // for typing. A list dropped by the keyboard opens the map too.
    c.join->Bind(wxEVT_LEFT_DOWN, [this, key, &c](wxMouseEvent& event) {
      const wxSize size = c.join->GetClientSize();
      // In a box 120 wide and 24 high the drop-down part starts at x = 96: a press at 95 is
      // skipped on to the control, one at 96 opens the map. Without a join map every press keeps
      // the control's usual behaviour.
      if (!FindJoinMap(c.join) || event.GetX() < size.x - size.y) {
        event.Skip();
        return;
      }
      PickFromMap(key);
    });
    c.join->Bind(wxEVT_COMBOBOX_DROPDOWN, [this, key, &c](wxCommandEvent& event) {
      if (!FindJoinMap(c.join)) {
        event.Skip();
        return;
      }
      // The list is already opening when this event arrives, so it is closed before the map takes
      // over.
      c.join->Dismiss();
      PickFromMap(key);
    });
  }

  // After the press is handled, so that the map has the mouse's release.
  void PickFromMap(int key) {
    // Requests made while a pick is queued or running are dropped. The flag falls only after
    // OnPickFromJoinMap returns, so events handled during that call cannot queue a second pick.
    if (m_picking) return;
    m_picking = true;
    CallAfter([this, key] {
      m_model.OnPickFromJoinMap(key);
      m_picking = false;
    });
  }

  // Brings the controls in line with the model after a change. The SetValue calls on the radios
  // and the check box send no events, so this cannot loop back into the handlers. The name and
  // join texts are not rewritten, which leaves the caret alone while the user types.
  void ShowValues() {
    const bool enabled = m_model.AreKeyControlsEnabled() != FALSE;
    m_supportsNavigation->SetValue(m_model.IsSupportsNavigation() != 0);
    m_supportsNavigation->Enable(m_model.IsSupportsBoxEnabled() != FALSE);
    m_advancedSettings->Show(m_model.IsAdvancedShown() != FALSE);
    m_advancedSettings->Enable(enabled);
    for (int key = 0; key < CDlgNavigationProps::kKeys; ++key) {
      const KeyControls& c = Key(key);
      if (key == CDlgNavigationProps::kSelect) {
        // The select key only flips pages, and only a push button's does.
        c.objectRadio->Enable(false);
        c.pageRadio->Enable(m_model.IsSelectPageFlipEnabled() != FALSE);
        (m_model.IsSelectPageFlipChecked() ? c.pageRadio : c.objectRadio)->SetValue(true);
        c.pages->Enable(m_model.IsSelectPageFlipEnabled() != FALSE);
      } else {
        // One answer drives both the radio and the lists, so exactly one of the two lists is
        // visible.
        const bool objectShown = m_model.IsObjectListShown(key) != FALSE;
        (objectShown ? c.objectRadio : c.pageRadio)->SetValue(true);
        c.objectRadio->Enable(enabled);
        c.pageRadio->Enable(enabled);
        c.objects->Show(objectShown);
        c.pages->Show(!objectShown);
        c.objects->Enable(enabled);
        c.pages->Enable(enabled);
      }
      // Which control is visible and which radio is set are separate questions. With join kind 1
      // but no reserved lists offered, the radio falls back to the join number.
      const bool reserved = m_model.IsReservedListShown(key) != FALSE;
      (m_model.GetJoinKind(key) == 1 && m_model.AreReservedListsOffered() ? c.reservedRadio : c.joinRadio)
          ->SetValue(true);
      c.joinRadio->Enable(m_model.AreJoinKindRadiosEnabled() != FALSE);
      c.reservedRadio->Enable(m_model.AreJoinKindRadiosEnabled() != FALSE);
      c.join->Show(!reserved);
      c.reserved->Show(reserved);
      c.join->Enable(enabled);
      c.reserved->Enable(enabled);
      c.autoJoin->Enable(m_model.IsAutoEnabled(key) != FALSE);
    }
    // Showing and hiding controls changes the space they need, so the sizer has to place them
    // again.
    Layout();
  }

  CQuorvelShell& m_shell;
  // Not owned; it must outlive the window, whose destructor still calls it.
  CDlgNavigationProps& m_model;
  // The controls belong to the window; these pointers dangle once DestroyChildren has run.
  std::array<KeyControls, CDlgNavigationProps::kKeys> m_keys;
  // Owned here, while the model holds plain pointers to them between the constructor and the
  // destructor.
  std::array<std::unique_ptr<CJoinComboAdapter>, CDlgNavigationProps::kKeys> m_boxes;
  bool m_picking = false;
};

// The window over CDlgNavigationOptions: a list of names, the forward list of one direction, and
// four radios that choose the direction. Each step runs in the model, after which ShowLists
// rebuilds both lists from it.
class CNavigationOptionsDlg : public CDlgNavigationOptionsBase {
 public:
  CNavigationOptionsDlg(wxWindow* parent, CQuorvelShell& shell, CDlgNavigationOptions& model)
      : CDlgNavigationOptionsBase(parent),
        m_shell(shell),
        m_model(model),
        m_directions{m_directionUp, m_directionLeft, m_directionDown, m_directionRight} {
    m_model.OnInitDialog();
    // Selecting only informs the model; nothing is redrawn, since the list box already shows the
    // new selection.
    m_names->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { m_model.SelectName(m_names->GetSelection()); });
    m_forward->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { m_model.SelectEntry(m_forward->GetSelection()); });
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Take(&CDlgNavigationOptions::OnAdd); });
    m_names->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Take(&CDlgNavigationOptions::OnAdd); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Take(&CDlgNavigationOptions::OnRemove); });
    m_forward->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Take(&CDlgNavigationOptions::OnRemove); });
    m_moveUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Take(&CDlgNavigationOptions::OnMoveUp); });
    m_moveDown->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Take(&CDlgNavigationOptions::OnMoveDown); });
    for (int direction = 0; direction < 4; ++direction)
      m_directions[static_cast<size_t>(direction)]->Bind(wxEVT_RADIOBUTTON, [this, direction](wxCommandEvent&) {
        // The index is the position in m_directions, which runs up, left, down, right: 1 is left
        // here, whereas key 1 in the properties dialog is right.
        m_model.OnDirection(direction);
        ShowLists();
      });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_shell.OpenHelpTopic(kNavigationHelpTopic); }, wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("NavigationForwardList", m_names);
  }

  // The controls go while the handlers they may still call exist.
  ~CNavigationOptionsDlg() override { DestroyChildren(); }

  bool TransferDataToWindow() override {
    ShowLists();
    return true;
  }

 private:
  // A button (or a double click): the lists' current items, then the step.
  void Take(void (CDlgNavigationOptions::*step)()) {
    // With nothing selected GetSelection gives wxNOT_FOUND (-1), which is passed on as it is.
    m_model.SelectName(m_names->GetSelection());
    m_model.SelectEntry(m_forward->GetSelection());
    (m_model.*step)();
    ShowLists();
  }
  static void FillList(wxListBox* list, const std::vector<CString>& entries, int selection) {
    list->Clear();
    for (const CString& entry : entries) list->Append(U(entry));
    // Clear has removed the old selection, so an index out of range leaves none: with three
    // entries, 2 selects the last, while 3 and -1 select nothing.
    if (selection >= 0 && selection < static_cast<int>(list->GetCount())) list->SetSelection(selection);
  }
  void ShowLists() {
    FillList(m_names, m_model.GetNames(), m_model.GetNameSelection());
    FillList(m_forward, m_model.GetShownList(), m_model.GetEntrySelection());
    // GetDirection must be 0 to 3; the index is not checked.
    m_directions[static_cast<size_t>(m_model.GetDirection())]->SetValue(true);
  }

  CQuorvelShell& m_shell;
  CDlgNavigationOptions& m_model;
  std::array<wxRadioButton*, 4> m_directions;
};

}  // namespace

int RunNavigationPropsWindow(wxWindow* parent, CQuorvelShell& shell, CDlgNavigationProps& model) {
  // The resources must be loaded before the dialog is constructed, as its base class builds the
  // controls from them.
  LoadDialogResources();
  CNavigationPropsDlg dialog(parent, shell, model);
  return dialog.ShowModal();
}

int RunNavigationOptionsWindow(wxWindow* parent, CQuorvelShell& shell, CDlgNavigationOptions& model) {
  LoadDialogResources();
  CNavigationOptionsDlg dialog(parent, shell, model);
  return dialog.ShowModal();
}

// The callbacks keep the parent pointer and a reference to the shell, so both must outlive the
// returned value and its copies. Any result other than wxID_OK, such as closing the window, is
// reported as IDCANCEL.
qv::objdialogs::NavigationDialogWindows NavigationWindowsOver(wxWindow* parent, CQuorvelShell& shell) {
  qv::objdialogs::NavigationDialogWindows windows;
  windows.props = [parent, &shell](CDlgNavigationProps& model) {
    // The parent is looked up at each call, not when the callbacks are made, so a dialog opened
    // from another one can be placed over it.
    return RunNavigationPropsWindow(NewestModalDialog(parent), shell, model) == wxID_OK ? IDOK : IDCANCEL;
  };
  windows.options = [parent, &shell](CDlgNavigationOptions& model) {
    return RunNavigationOptionsWindow(NewestModalDialog(parent), shell, model) == wxID_OK ? IDOK : IDCANCEL;
  };
  return windows;
}

// Replaces the project context's navigation handler. The lambda holds its own copy of the
// callbacks, but the parent and the shell must live as long as the handler stays installed.
void UseNavigationWindows(wxWindow* parent, CQuorvelShell& shell) {
  shell.GetProjectContext().objectDialogs.navigationDialog =
      [windows = NavigationWindowsOver(parent, shell)](qv::objects::NavigationDialogValues& values, CDrawObj& object) {
        return qv::objdialogs::RunObjectNavigationDialog(values, object, windows);
      };
}

// Creates both dialogs without showing them and returns them as plain pointers, properties first,
// then the forward list.
std::vector<wxDialog*> MakeNavigationDialogs(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  // Models of no object: every list offers only "(None)".
  static CDlgNavigationProps props;
  // Static like the one above, because the dialogs keep references to their models after this
  // function has returned.
  static CDlgNavigationOptions options;
  return {new CNavigationPropsDlg(parent, shell, props), new CNavigationOptionsDlg(parent, shell, options)};
}

}  // namespace qv::windows
