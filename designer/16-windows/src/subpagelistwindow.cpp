// "Subpage References" on the screen over its model
// (qvwinmodels/subpagerefs.h): the page's references in a list of several
// selections, "Make &Visible" and "Make &Hidden" for the selected ones,
// "Select &All" and "&Unselect All"; the entry under the pointer is the
// list's tooltip.
#include <wx/listbox.h>

#include "qvpageview/pageview.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/subpagerefs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

class CListRefsDlg : public CListRefsBase {
 public:
  CListRefsDlg(wxWindow* parent, std::vector<SubpageListRow>& rows) : CListRefsBase(parent), m_model(rows) {
    for (const SubpageListRow& row : m_model.Rows()) m_list->Append(U(row.text));
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { EnableButtons(); });
    m_makeVisible->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Make(true); });
    m_makeHidden->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Make(false); });
    m_selectAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      for (unsigned i = 0; i < m_list->GetCount(); ++i) m_list->SetSelection(static_cast<int>(i));
      EnableButtons();
    });
    m_unselectAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_list->DeselectAll();
      EnableButtons();
    });
    m_list->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
      event.Skip();
      const int at = m_list->HitTest(event.GetPosition());
      const wxString tip = at == wxNOT_FOUND ? wxString() : m_list->GetString(static_cast<unsigned>(at));
      if (tip != m_list->GetToolTipText()) m_list->SetToolTip(tip);
    });
    EnableButtons();
    SetSizerAndFit(GetSizer());
    InitDialogBase("SubpageReferences", m_list);
    CentreOnParent();
  }

 private:
  std::vector<int> Selected() const {
    wxArrayInt selections;
    m_list->GetSelections(selections);
    return std::vector<int>(selections.begin(), selections.end());
  }
  void EnableButtons() {
    const bool any = CListRefsModel::ButtonsEnabled(Selected().size());
    m_makeVisible->Enable(any);
    m_makeHidden->Enable(any);
  }
  void Make(bool visible) {
    const std::vector<int> selected = Selected();
    if (selected.empty()) return;
    if (visible)
      m_model.MakeVisible(selected);
    else
      m_model.MakeHidden(selected);
    // The texts are replaced in place; the selection stays.
    m_list->Freeze();
    for (int index : selected)
      m_list->SetString(static_cast<unsigned>(index), U(m_model.Rows()[static_cast<size_t>(index)].text));
    for (int index : selected) m_list->SetSelection(index);
    m_list->Thaw();
  }

  CListRefsModel m_model;
};

}  // namespace

bool RunSubpageListDialog(wxWindow* parent, std::vector<SubpageListRow>& rows) {
  LoadDialogResources();
  CListRefsDlg dialog(parent, rows);
  return dialog.ShowModal() == wxID_OK;
}

wxDialog* MakeSubpageListDialog(wxWindow* parent, std::vector<SubpageListRow>& rows) {
  LoadDialogResources();
  return new CListRefsDlg(parent, rows);
}

}  // namespace qv::windows
