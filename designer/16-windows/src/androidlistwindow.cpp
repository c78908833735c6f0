// "Select Resolutions" on the screen: the device list over its model
// (qvwinmodels/androidlist.h), opened by the new-project and Save As
// dialogs for a custom device and dropped under the size cells of an app
// project's grid. Going to another window cancels it.
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/valtext.h>

#include "popupleave.h"
#include "qvshell/shell.h"
#include "qvsettings/settings_folder.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/androidlist.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using Field = CAndroidListModel::Field;

// Runs the device list as a modal dialog whose edits work on one row of fields held by the model.
// TakeEdits copies the edits into that row, the model adds, updates or accepts it, and ShowRows
// rebuilds the list and ends in ShowFields, which puts the row back into the edits. m_filling
// marks the rebuild, so that the row selected by code is not taken for the user's choice. The
// functions below the class prepare the model, place the dialog by its owner or a cell, and return
// the fields and orientation only after OK.
class CAndroidListDlg : public CAndroidListBase {
 public:
  CAndroidListDlg(wxWindow* parent, CQuorvelShell* shell, CAndroidListModel& model)
      : CAndroidListBase(parent), m_model(model) {
    int column = 0;
    // The columns go in by the order of Columns(), and RestoreColumnWidths counts on the same
    // positions.
    for (const CAndroidListModel::Column& c : CAndroidListModel::Columns())
      m_list->InsertColumn(column++, c.title, c.right ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, c.width);
    // Ties each size edit to its field in the model's row. TakeEdits and ShowFields walk this
    // table, so it must be filled before ShowRows runs at the end of the constructor.
    m_sizes = {{m_portraitWidth, CAndroidListModel::kPortraitWidth},
               {m_portraitHeight, CAndroidListModel::kPortraitHeight},
               {m_landscapeWidth, CAndroidListModel::kLandscapeWidth},
               {m_landscapeHeight, CAndroidListModel::kLandscapeHeight}};
    for (const auto& [edit, field] : m_sizes) {
      edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
      // A size below the least becomes the least when the edit is left.
      edit->Bind(wxEVT_KILL_FOCUS, [this, box = edit, f = field](wxFocusEvent& e) {
        // The native edit needs the focus event too, so it is passed on.
        e.Skip();
        // The typed text must be in the row before CheckSize looks at it; only the edit being left
        // is then corrected.
        TakeEdits();
        m_model.Fields()[f] = CAndroidListModel::CheckSize(m_model.Fields()[f]);
        box->ChangeValue(U(m_model.Fields()[f]));
      });
    }
    // The type is matched by its text: TakeEdits stores the chosen string and ShowFields looks it
    // up again, so these words must equal those in the rows.
    m_type->Append("Phone");
    m_type->Append("Tablet");
    m_type->SetSelection(0);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
      if (m_filling) return;
      m_model.SelectRow(static_cast<int>(e.GetIndex()));
      ShowFields();
    });
    m_list->Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& e) {
      e.Skip();
      // The widths are put back after the event is over, so that the end of the drag cannot undo
      // them.
      CallAfter([this] { RestoreColumnWidths(); });
    });
    m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // AddRow takes no arguments, so the typed values must be in Fields() before the call.
      TakeEdits();
      m_model.AddRow();
      ShowRows();
    });
    m_updateRow->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      TakeEdits();
      m_model.UpdateRow();
      ShowRows();
    });
    m_delete->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // Delete does not take the edits first, so text typed but not yet taken is replaced when
      // ShowRows shows the fields again.
      m_model.DeleteRow();
      ShowRows();
    });
    m_showDefaults->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
      m_model.ShowDefaults(e.IsChecked());
      ShowRows();
    });
    m_portrait->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.SetPortrait(true); });
    m_landscape->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.SetPortrait(false); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          TakeEdits();
          // Accept runs before the dialog ends, because the caller reads Fields() and IsPortrait()
          // as soon as ShowModal returns.
          m_model.Accept();
          EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          m_model.Cancel();
          EndModal(wxID_CANCEL);
        },
        wxID_CANCEL);
    // Another window taking the activation cancels the list, as a list
    // dropped under a cell closes when the designer goes elsewhere.
    LeaveWhenDeactivated(
        *this, [this] { return m_model.CancelsWhenLeft(); },
        [this] {
          // Ends as the Cancel button does, so the caller gets no choice.
          m_model.Cancel();
          EndModal(wxID_CANCEL);
        });
    // Without a shell, as in MakeAndroidListDialog, Help gets no handler here.
    if (shell)
      Bind(
          wxEVT_BUTTON, [shell](wxCommandEvent&) { shell->OpenHelpTopic(CAndroidListModel::kHelpTopic); }, wxID_HELP);
    (m_model.IsPortrait() ? m_portrait : m_landscape)->SetValue(true);
    // Setting the box or a radio by code sends no event, so the model is shown without being
    // changed.
    m_showDefaults->SetValue(m_model.IsShowingDefaults());
    ShowRows();
    SetSizerAndFit(GetSizer());
    InitDialogBase("AndroidList", m_list);
    CentreOnParent();
  }

 private:
  // Writes into the model's own row through the reference; a field with no edit here keeps its
  // value.
  void TakeEdits() {
    CAndroidListModel::Row& f = m_model.Fields();
    for (const auto& [edit, field] : m_sizes) f[field] = A(edit->GetValue());
    f[CAndroidListModel::kName] = A(m_name->GetValue());
    f[CAndroidListModel::kType] = A(m_type->GetStringSelection());
    f[CAndroidListModel::kBarOffset] = A(m_barOffset->GetValue());
  }
  void ShowFields() {
    const CAndroidListModel::Row& f = m_model.Fields();
    for (const auto& [edit, field] : m_sizes) edit->ChangeValue(U(f[field]));
    m_name->ChangeValue(U(f[CAndroidListModel::kName]));
    const int type = m_type->FindString(U(f[CAndroidListModel::kType]));
    // A type text that is not in the choice leaves the selection as it was.
    if (type != wxNOT_FOUND) m_type->SetSelection(type);
    m_barOffset->ChangeValue(U(f[CAndroidListModel::kBarOffset]));
    m_updateRow->Enable(m_model.IsCurrentEditable());
    m_delete->Enable(m_model.IsCurrentEditable());
  }
  void ShowRows() {
    m_filling = true;
    m_list->DeleteAllItems();
    long index = 0;
    for (const CAndroidListModel::Row& row : m_model.GetRows()) {
      m_list->InsertItem(index, U(row[0]));
      // InsertItem has filled column 0, so columns 1 to 7 follow; each row needs at least eight
      // fields.
      for (int c = 1; c < 8; ++c) m_list->SetItem(index, c, U(row[static_cast<size_t>(c)]));
      ++index;
    }
    const int current = m_model.GetCurrentRow();
    // A negative current row means that no row is selected or scrolled into view.
    if (current >= 0) {
      m_list->SetItemState(current, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      m_list->EnsureVisible(current);
    }
    m_filling = false;
    // The selection event was ignored during the rebuild, so the edits and buttons are brought up
    // to date here.
    ShowFields();
  }
  // Columns dragged narrower than their widths come back; hidden ones stay hidden.
  void RestoreColumnWidths() {
    int column = 0;
    for (const CAndroidListModel::Column& c : CAndroidListModel::Columns()) {
      const int now = m_list->GetColumnWidth(column);
      // A column of width 80 dragged to 50 returns to 80, while 120 stays; a hidden column of
      // width 0 dragged to 30 returns to 0.
      if (c.width == 0 ? now > 0 : now < c.width) m_list->SetColumnWidth(column, c.width);
      ++column;
    }
  }

  CAndroidListModel& m_model;
  std::vector<std::pair<wxTextCtrl*, Field>> m_sizes;
  bool m_filling = false;
};

}  // namespace

namespace {

// The list beside the dialog that opened it, or anchored under a cell.
std::optional<AndroidListChoice> RunPlacedAndroidList(wxWindow* parent, CQuorvelShell* shell, const CString& deviceName,
                                                      bool portrait, const wxRect* cell) {
  LoadDialogResources();
  CString user = shell ? shell->GetControlsPath(1) : CString();
  // With no shell or an empty path, the settings folder serves for the user's list; the system
  // path may stay empty.
  if (user.IsEmpty()) user = qv::GetSettingsFolder();
  const CString system = shell ? shell->GetControlsPath(0) : CString();
  CAndroidListModel model(user, system);
  model.SetPortrait(portrait);
  // The orientation and device come before the dialog, whose constructor shows both from the
  // model.
  model.Open(deviceName);
  CAndroidListDlg dialog(parent, shell, model);
  wxWindow* owner = parent ? wxGetTopLevelParent(parent) : nullptr;
  // With neither a cell nor an owner, the dialog stays where its constructor centred it.
  if (cell || owner) {
    const wxRect anchor = cell ? *cell : owner->GetScreenRect();
    // The screen is the one under the anchor's top left corner; if that point is on none, the
    // owner's screen is taken, and then screen 0.
    int display = wxDisplay::GetFromPoint(anchor.GetTopLeft());
    if (display == wxNOT_FOUND && owner) display = wxDisplay::GetFromWindow(owner);
    const wxRect work = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxSize size = dialog.GetSize();
    // GetRight is the last pixel inside, while the right edge of a CRect is one past it: x 100 and
    // width 50 give 149 and so 150.
    const CRect placed = CAndroidListModel::Placement(
        CRect(anchor.x, anchor.y, anchor.GetRight() + 1, anchor.GetBottom() + 1), cell != nullptr,
        CSize(size.x, size.y), CRect(work.x, work.y, work.GetRight() + 1, work.GetBottom() + 1));
    dialog.Move(placed.left, placed.top);
  }
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  AndroidListChoice choice;
  choice.fields = model.Fields();
  choice.portrait = model.IsPortrait();
  return choice;
}

}  // namespace

std::optional<AndroidListChoice> RunAndroidList(wxWindow* parent, CQuorvelShell* shell, const CString& deviceName,
                                                bool portrait) {
  return RunPlacedAndroidList(parent, shell, deviceName, portrait, nullptr);
}

std::optional<AndroidListChoice> RunAndroidListUnderCell(wxWindow* parent, CQuorvelShell* shell,
                                                         const CString& deviceName, bool portrait,
                                                         const wxRect& cellOnScreen) {
  return RunPlacedAndroidList(parent, shell, deviceName, portrait, &cellOnScreen);
}

wxDialog* MakeAndroidListDialog(wxWindow* parent) {
  LoadDialogResources();
  // Static because the dialog keeps only a reference and outlives this call; dialogs made here
  // share this one model.
  static CAndroidListModel model{CString(), CString()};
  return new CAndroidListDlg(parent, nullptr, model);
}

}  // namespace qv::windows
