// A handheld remote's Project Properties on the screen, over its model
// (qvcompile/remoteprops.h), with the "Group Name" dialog of Add Group.
#include "qvwindows/remotepropswindow.h"

#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/treectrl.h>

#include <array>
#include <string>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvcompile/remoteprops.h"
#include "qvshell/shell.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/remoteprojectprops.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::remote::CItemInfo;
using qv::remote::CZDLAddDeviceModel;
using qv::remote::CZDLProjPropertiesModel;

constexpr int kHelpTopic = 2030;

// "Group Name": OK with an empty name says so and stays open.
class CZDLAddDevice : public CZDLAddDeviceBase {
 public:
  // The dialog keeps a reference to the model, so the model must outlive it. ChangeValue fills the
  // field without sending a text event.
  CZDLAddDevice(wxWindow* parent, CZDLAddDeviceModel& model) : CZDLAddDeviceBase(parent), m_model(model) {
    m_name->ChangeValue(model.GetName());
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // The typed text goes into the model before it is checked, so a refused name stays there
          // while the dialog waits. Returning early skips EndModal, which is what keeps the dialog
          // open.
          m_model.SetName(A(m_name->GetValue()).GetString());
          if (const std::string refused = m_model.Validate(); !refused.empty()) {
            AppMessageBox(refused.c_str(), MB_OK);
            return;
          }
          EndModal(wxID_OK);
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ZDLGroupName", m_name);
    CentreOnParent();
  }

 private:
  CZDLAddDeviceModel& m_model;
};

// The tree's item data: the model's item.
class CItemData : public wxTreeItemData {
 public:
  // Holds a copy, so the tree's data stays valid when the model changes its own items. The tree
  // control owns this object and deletes it together with its tree item.
  explicit CItemData(const CItemInfo& item) : m_item(item) {}
  const CItemInfo& Item() const { return m_item; }

 private:
  CItemInfo m_item;
};

// Every control handler passes the user's change to the model; those that can affect other
// controls then call ShowModel, which rebuilds the whole window from it. No state of the project
// is kept here, only control pointers and the m_showing guard.
class CZDLProjProperties : public CZDLProjPropertiesBase {
 public:
  CZDLProjProperties(wxWindow* parent, CQuorvelShell& shell, CZDLProjPropertiesModel& model)
      : CZDLProjPropertiesBase(parent), m_model(model) {
    // Index i in these three arrays is one row of the dialog, and the same i addresses Labels()
    // and Flips() in the model. The order must therefore follow the numbering of the controls.
    m_titles = {m_title1, m_title2, m_title3, m_title4, m_title5, m_title6, m_title7, m_title8, m_title9, m_title10};
    m_labels = {m_label1, m_label2, m_label3, m_label4, m_label5, m_label6, m_label7, m_label8, m_label9, m_label10};
    m_flips = {m_flip1, m_flip2, m_flip3, m_flip4, m_flip5, m_flip6, m_flip7, m_flip8, m_flip9, m_flip10};
    m_box = FindBox(this);
    // The entries read 1 to 20, but the model is given the zero-based selection: choosing "20"
    // passes 19 to SetFavouritesSlot.
    for (int n = 1; n <= 20; ++n) m_favourites->Append(wxString::Format("%d", n));
    for (size_t i = 0; i < 10; ++i) {
      // Typing updates the model without ShowModel, as a rebuild on each keystroke would write the
      // field anew under the caret.
      m_labels[i]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) {
        if (!m_showing) m_model.Labels()[i] = A(m_labels[i]->GetValue()).GetString();
      });
      // The choice is stored as text, not as an index; ShowModel later finds the entry again by
      // that text.
      m_flips[i]->Bind(wxEVT_CHOICE, [this, i](wxCommandEvent&) {
        m_model.Flips()[i] = A(m_flips[i]->GetStringSelection()).GetString();
      });
    }
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
      // SelectItem in ShowModel raises this same event. Without the guard each rebuild would queue
      // another one, without end.
      if (m_showing) return;
      auto* data = dynamic_cast<CItemData*>(m_tree->GetItemData(event.GetItem()));
      if (!data) return;
      m_model.Select(data->Item());
      // ShowModel deletes every tree item, including the one this event is about, so it has to
      // wait until the tree has finished its own handling.
      CallAfter([this] { ShowModel(); });
    });
    // Ties a button to an action followed by a full refresh. The refresh also runs when the action
    // changed nothing, as after a cancelled "Group Name" dialog.
    auto act = [this](wxButton* button, auto action) {
      button->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) {
        action();
        ShowModel();
      });
    };
    act(m_addGroup, [this] {
      // A fresh model for each click, so a name typed and cancelled earlier does not come back.
      CZDLAddDeviceModel name;
      CZDLAddDevice dialog(this, name);
      if (dialog.ShowModal() == wxID_OK) m_model.AddGroup(name);
    });
    act(m_removeGroup, [this] { m_model.RemoveGroup(); });
    act(m_addPage, [this] { m_model.AddPage(); });
    act(m_removePage, [this] { m_model.RemovePage(); });
    act(m_saveLabels, [this] { m_model.SaveLabels(); });
    act(m_clearLabels, [this] { m_model.ClearLabels(); });
    m_rf->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.SetInfrared(false);
      ShowModel();
    });
    m_ir->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      m_model.SetInfrared(true);
      ShowModel();
    });
    m_id->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.SelectId(m_id->GetSelection());
      ShowModel();
    });
    m_secondMain->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.EnableSecondMainPage(m_secondMain->GetValue());
      ShowModel();
    });
    m_favourites->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.SetFavouritesSlot(m_favourites->GetSelection());
      ShowModel();
    });
    // OK and Escape commit; Cancel and the close box leave the project's
    // record as it was.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Commit(wxID_OK); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
    // The shell is captured by reference and must live as long as the dialog.
    Bind(
        wxEVT_BUTTON, [&shell](wxCommandEvent&) { shell.OpenHelpTopic(kHelpTopic); }, wxID_HELP);
    // Enter is swallowed; Escape commits like OK.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) return;
      if (event.GetKeyCode() == WXK_ESCAPE) {
        Commit(wxID_OK);
        return;
      }
      // The hook sees keys before the focused control does. Without Skip no other key would reach
      // the text fields, the tree or the buttons.
      event.Skip();
    });
    // The controls need their texts and visibility before the sizer is fitted, since both decide
    // the dialog's size.
    ShowModel();
    SetSizerAndFit(GetSizer());
    // The label columns keep their room while an item shows fewer rows.
    for (wxWindow* first : {m_label1, m_label6})
      if (wxSizer* column = first->GetContainingSizer()) column->SetMinSize(column->GetSize());
    InitDialogBase("ZDLProjectProperties", m_tree);
    CentreOnParent();
  }

 private:
  // The group box of the labels (the dialog's only one).
  static wxStaticBox* FindBox(wxWindow* window) {
    // Searches depth first and returns the first box met, or null when there is none; ShowModel
    // checks for null before it sets the title.
    for (wxWindow* child : window->GetChildren()) {
      if (auto* box = dynamic_cast<wxStaticBox*>(child)) return box;
      if (wxStaticBox* inner = FindBox(child)) return inner;
    }
    return nullptr;
  }

  void Commit(int result) {
    // A model that already counts as committed is not written a second time, but the dialog closes
    // with the result either way.
    if (!m_model.IsCommitted()) m_model.CommitToProject();
    EndModal(result);
  }

  // The tree, the shown item and every control as the model has them.
  void ShowModel() {
    // Stays set until the last line of the method. An early return added in between would leave
    // the tree and label handlers ignoring the user.
    m_showing = true;
    m_tree->Freeze();
    m_tree->DeleteAllItems();
    // The control's own root carries no item data, so the selection handler ignores it. The
    // model's kRoot item is appended beneath it.
    const wxTreeItemId root = m_tree->AddRoot("");
    std::vector<wxTreeItemId> parents;
    wxTreeItemId selected;
    for (const CItemInfo& item : m_model.Items()) {
      // Depth: root 0; main pages and favourites 1; groups and favourites
      // pages 2; group pages 3.
      int depth = 0;
      switch (item.m_nKind) {
        case CItemInfo::kRoot: depth = 0; break;
        case CItemInfo::kMain1:
        case CItemInfo::kMain2:
        case CItemInfo::kFavourites: depth = 1; break;
        case CItemInfo::kGroup:
        case CItemInfo::kFavouritesPage: depth = 2; break;
        default: depth = 3; break;
      }
      // parents holds the path to the item added last, one id for each depth. After root, main
      // page and group it has three ids; a group page (depth 3) keeps all three and goes under the
      // group, while a following favourites item (depth 1) cuts the path back to the root. Items
      // must come parent first, since a skipped level would be filled with invalid ids.
      parents.resize(static_cast<size_t>(depth));
      const wxTreeItemId parent = depth == 0 ? root : parents.back();
      const wxTreeItemId id =
          m_tree->AppendItem(parent, U(m_model.ItemText(item).c_str()), -1, -1, new CItemData(item));
      parents.push_back(id);
      if (item == m_model.Selected()) selected = id;
    }
    m_tree->ExpandAll();
    if (selected.IsOk()) m_tree->SelectItem(selected);
    m_tree->Thaw();

    const CZDLProjPropertiesModel::Controls controls = m_model.GetControls();
    const std::array<std::string, 10> titles = m_model.LabelTitles();
    const std::vector<std::string> choices = m_model.FlipChoices();
    for (size_t i = 0; i < 10; ++i) {
      const bool powerRow = controls.powerFlipsOnly && i < 2;
      // With powerFlipsOnly no label or title shows, and flips remain on rows 0 and 1 only.
      // Otherwise hiddenLabel takes away just the text field of one row: a value of 3 hides the
      // fourth field, while its title and flip stay.
      const bool labelShown = !controls.powerFlipsOnly && static_cast<int>(i) != controls.hiddenLabel;
      const bool flipShown = !controls.powerFlipsOnly || powerRow;
      m_titles[i]->SetLabel(U(titles[i].c_str()));
      m_titles[i]->Show(!controls.powerFlipsOnly);
      m_labels[i]->ChangeValue(U(m_model.Labels()[i].c_str()));
      m_labels[i]->Show(labelShown);
      m_labels[i]->Enable(controls.labels);
      m_flips[i]->Clear();
      for (const std::string& choice : choices) m_flips[i]->Append(U(choice.c_str()));
      const int at = m_flips[i]->FindString(U(m_model.Flips()[i].c_str()));
      // A flip text missing from the choices is shown as the first entry. SetSelection sends no
      // event, so the model keeps its own text until the user picks something.
      m_flips[i]->SetSelection(at == wxNOT_FOUND ? 0 : at);
      m_flips[i]->Show(flipShown);
      m_flips[i]->Enable(controls.flips);
    }
    m_powerOff->Show(controls.powerFlipsOnly);
    m_powerOn->Show(controls.powerFlipsOnly);
    if (m_box) m_box->SetLabel(U(m_model.Title().c_str()));
    m_addGroup->Enable(controls.addGroup);
    m_removeGroup->Enable(controls.removeGroup);
    m_addPage->Enable(controls.addPage);
    m_removePage->Enable(controls.removePage);
    m_saveLabels->Enable(controls.saveLabels);
    m_clearLabels->Enable(controls.clearLabels);

    const bool infrared = m_model.Data().IsInfrared();
    (infrared ? m_ir : m_rf)->SetValue(true);
    m_idCaption->SetLabel(U(m_model.IdCaption().c_str()));
    m_secondIdCaption->SetLabel(U(m_model.IdCaption().c_str()));
    m_id->Clear();
    for (const std::string& choice : m_model.IdChoices()) m_id->Append(U(choice.c_str()));
    // An index at or past the end of the list falls back to the first entry, for example 5 when
    // there are four choices.
    m_id->SetSelection(m_model.GetIdIndex() < static_cast<int>(m_id->GetCount()) ? m_model.GetIdIndex() : 0);
    const bool second = m_model.Data().HasSecondMainPage();
    m_secondMain->SetValue(second);
    m_secondIdCaption->Show(second);
    m_secondId->Show(second);
    m_secondId->SetLabel(U(m_model.SecondIdText().c_str()));
    m_favourites->SetSelection(m_model.Data().GetFavouritesSlot());
    // Rows shown or hidden above change the space the sizers give out, so the layout is computed
    // again.
    Layout();
    m_showing = false;
  }

  CZDLProjPropertiesModel& m_model;
  std::array<wxStaticText*, 10> m_titles{};
  std::array<wxTextCtrl*, 10> m_labels{};
  std::array<wxChoice*, 10> m_flips{};
  wxStaticBox* m_box = nullptr;
  // True while ShowModel fills the controls, so that events it causes are not taken for the
  // user's.
  bool m_showing = false;
};

}  // namespace

// Blocks until the dialog closes and returns wxID_OK after a commit or wxID_CANCEL otherwise.
int RunRemotePropertiesWindow(wxWindow* parent, CQuorvelShell& shell, CZDLProjPropertiesModel& model) {
  LoadDialogResources();
  CZDLProjProperties dialog(parent, shell, model);
  return dialog.ShowModal();
}

std::vector<wxDialog*> MakeRemotePropertiesDialogs(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  // A new remote's record: the root, MAIN_1 and the favourites page.
  static CZDLProjPropertiesModel model([](const std::string&) { return false; }, [](const std::string&) {});
  // Open runs on the first call only. Dialogs from later calls share the same static model and
  // show whatever state it has by then.
  static bool opened = false;
  if (!opened) model.Open(nullptr, 0x10, 19, false);
  opened = true;
  // Static because the returned dialog refers to it after this function has ended.
  static CZDLAddDeviceModel name;
  return {new CZDLProjProperties(parent, shell, model), new CZDLAddDevice(parent, name)};
}

}  // namespace qv::windows
