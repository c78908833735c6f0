/*
 * Puts three dialogs on the screen: the workspace search, the theme scan and the list of objects
 * missing a style. Each dialog owns its model by value, passes the user's choices to it from event
 * handlers and, where the model may answer with a new state, reads the controls back from it. The
 * Run functions load the dialog resources before building a dialog, since its base class is made
 * from them, and then show it modally. Only the workspace search hands a result back; the other
 * two act through the document or a callback while they are open.
 */
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "qvwindows/searchtreedialog.h"
#include "qvwindows/windowdialogs.h"
#include "qvdocument/prjdoc.h"
#include "qvwinmodels/searchtree.h"
#include "qvwinmodels/themescan.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

// Changes go to the model as they are made, so OK needs no handler of its own: the caller reads
// the finished choice through Model() while the dialog still exists.
class CSearchTreeDlg : public CSearchTreeBase {
 public:
  CSearchTreeDlg(wxWindow* parent, CPrjDoc* document) : CSearchTreeBase(parent), m_model(document) {
    // "Name :" is checked without choosing its kind: OK at once searches
    // nothing.
    m_byName->SetValue(true);
    for (const CString& type : m_model.ObjectTypes()) m_type->Append(U(type));
    // The type list stays off until its radio button is chosen; Choose() turns it on.
    m_type->Enable(false);
    m_byType->Enable(m_model.CanSearchObjectTypes());
    const struct {
      wxRadioButton* button;
      int kind;
    } radios[] = {{m_byName, CSearchTreeModel::kName},
                  {m_firstPage, CSearchTreeModel::kFirstPage},
                  {m_missingLogic, CSearchTreeModel::kMissingLogic},
                  {m_previewPage, CSearchTreeModel::kPreviewPage},
                  {m_noSource, CSearchTreeModel::kNoSource},
                  {m_byType, CSearchTreeModel::kObjectType}};
    // The kind is copied into each handler, because the radios array is gone once the constructor
    // returns while the handlers live on.
    for (const auto& radio : radios)
      radio.button->Bind(wxEVT_RADIOBUTTON, [this, kind = radio.kind](wxCommandEvent&) { Choose(kind); });
    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.SetName(A(m_name->GetValue())); });
    // The model takes the type by its text, not by its row number.
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_model.SetType(A(m_type->GetStringSelection())); });
    SetSizerAndFit(GetSizer());
    InitDialogBase("WorkspaceSearch", m_name);
  }
  const CSearchTreeModel& Model() const { return m_model; }

 private:
  // At most one of the two inputs is enabled: the name for kName, the type for kObjectType, and
  // neither for the other kinds. The name is enabled before it gets the focus, as a disabled
  // control can't take it.
  void Choose(int kind) {
    m_model.ChooseKind(kind);
    m_name->Enable(kind == CSearchTreeModel::kName);
    m_type->Enable(kind == CSearchTreeModel::kObjectType);
    if (kind == CSearchTreeModel::kName) m_name->SetFocus();
  }

  CSearchTreeModel m_model;
};

// Every handler ends in ShowChoice(), since a new panel type or a scan can change the theme list
// as well as the selection.
class CScanThemeDlg : public CScanThemeBase {
 public:
  CScanThemeDlg(wxWindow* parent, CPrjDoc& document)
      : CScanThemeBase(parent), m_model(&document, document.GetPanelType(), document.GetProgramThemes()) {
    m_model.OnInitDialog();
    for (const CString& type : m_model.GetPanelTypes()) m_panelType->Append(U(type));
    ShowChoice();
    m_panelType->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.OnPanelTypeSelChange(m_panelType->GetSelection());
      ShowChoice();
    });
    m_theme->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_model.OnThemeSelChange(m_theme->GetSelection());
      ShowChoice();
    });
    // The one helper serves the three buttons by taking the model's method as a pointer. It
    // captures only the dialog, so the handlers can keep copies of it after the constructor ends.
    // The busy cursor lasts until the controls have been refreshed.
    const auto scan = [this](int (CScanThemeModel::*what)()) {
      wxBusyCursor busy;
      (m_model.*what)();
      ShowChoice();
    };
    m_scanTheme->Bind(wxEVT_BUTTON, [scan](wxCommandEvent&) { scan(&CScanThemeModel::OnScanTheme); });
    m_scanPanelType->Bind(wxEVT_BUTTON, [scan](wxCommandEvent&) { scan(&CScanThemeModel::OnScanPanelType); });
    m_scanAll->Bind(wxEVT_BUTTON, [scan](wxCommandEvent&) { scan(&CScanThemeModel::OnScanAll); });
    SetSizerAndFit(GetSizer());
    InitDialogBase("ScanTheme", m_theme);
    CentreOnParent();
  }
  // Tells the model of the close however the dialog was ended; the model is a member, so it is
  // still alive here.
  ~CScanThemeDlg() override { m_model.OnClose(); }

 private:
  // Refills the themes before selecting a row, because Clear() drops the selection. Setting
  // selections from code sends no choice event, so the handlers that call this are not entered
  // again.
  void ShowChoice() {
    m_panelType->SetSelection(m_model.GetPanelTypeRow());
    m_theme->Clear();
    for (const CString& theme : m_model.GetThemes()) m_theme->Append(U(theme));
    m_theme->SetSelection(m_model.GetThemeRow());
    // The "scan all" button is not in this group and stays usable when the theme controls are off.
    const bool themes = m_model.AreThemeControlsEnabled();
    m_theme->Enable(themes);
    m_scanTheme->Enable(themes);
    m_scanPanelType->Enable(themes);
  }

  CScanThemeModel m_model;
};

// The search runs once, in the constructor, so the list is complete when the dialog appears.
class CSearchMissingStyleDlg : public CSearchMissingStyleBase {
 public:
  CSearchMissingStyleDlg(wxWindow* parent, CPrjDoc& document, std::function<void(CPrjItem&)> openPage)
      : CSearchMissingStyleBase(parent), m_model(&document), m_openPage(std::move(openPage)) {
    const std::vector<CString> names = CSearchMissingStyleModel::ColumnNames();
    // Four centred columns, a quarter of the list each (beside the room a
    // vertical scroll bar takes).
    const int room = m_list->GetClientSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list);
    // The division comes first, so widths round down: a room of 383 gives 383 / 8 = 47 and columns
    // of 94, or 376 in all, which leaves no need for a horizontal scroll bar.
    for (size_t i = 0; i < names.size(); ++i) m_list->AppendColumn(U(names[i]), wxLIST_FORMAT_CENTRE, room / 8 * 2);
    m_model.FindObjectsMissingStyle();
    for (const CSearchMissingStyleModel::Row& row : m_model.GetRows()) {
      // Each row is added at the end, which keeps list positions equal to positions in GetRows();
      // ShowChosen() passes those positions on, so the list must not be sorted by itself.
      const long item = m_list->InsertItem(m_list->GetItemCount(), U(row.number));
      m_list->SetItem(item, 1, U(row.page));
      m_list->SetItem(item, 2, U(row.type));
      m_list->SetItem(item, 3, U(row.name));
    }
    // Activation is handled as well, because a double click or Enter on a row already selected
    // sends no new selection event.
    const auto chosen = [this](wxListEvent&) { ShowChosen(); };
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, chosen);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, chosen);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ObjectsMissingStyle", m_list);
    CentreOnParent();
  }

 private:
  // Collects all selected rows, not just the one from the event. The search starts before the
  // first row with -1 and ends at a negative result: with rows 1 and 4 selected it yields 1, 4 and
  // then -1.
  void ShowChosen() {
    std::vector<int> rows;
    for (long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
         item = m_list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
      rows.push_back(static_cast<int>(item));
    m_model.OnListClick(rows, m_openPage);
  }

  CSearchMissingStyleModel m_model;
  std::function<void(CPrjItem&)> m_openPage;
};

}  // namespace

void RunSearchMissingStyleDialog(wxWindow* parent, CPrjDoc& document, std::function<void(CPrjItem&)> openPage) {
  LoadDialogResources();
  // Over the main window, whichever bar asked for it.
  wxWindow* owner = parent ? wxGetTopLevelParent(parent) : nullptr;
  CSearchMissingStyleDlg dialog(owner ? owner : parent, document, std::move(openPage));
  dialog.ShowModal();
}

void RunScanThemeDialog(wxWindow* parent, CPrjDoc& document) {
  LoadDialogResources();
  CScanThemeDlg dialog(parent, document);
  dialog.ShowModal();
}

// Gives the kind and the text to search for, or nullopt unless OK was pressed. The pair is built
// while the dialog, and so its model, still exists.
std::optional<std::pair<int, CString>> RunSearchTreeDialog(wxWindow* parent, CPrjDoc* document) {
  LoadDialogResources();
  CSearchTreeDlg dialog(parent, document);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return std::make_pair(dialog.Model().GetKind(), dialog.Model().GetSearchText());
}

// Builds the dialog over no document, so the model must cope with a null one, and leaves showing
// it to the caller.
wxDialog* MakeSearchTreeDialog(wxWindow* parent) {
  LoadDialogResources();
  return new CSearchTreeDlg(parent, nullptr);
}

}  // namespace qv::windows
