// "List Subpages" on the screen: the page's subpage references in a list
// of check boxes, each ticked while the reference is visible.
#include <wx/checklst.h>

#include "qvpageview/pageview.h"
#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

class CListRefsDlg : public CListRefsBase {
 public:
  CListRefsDlg(wxWindow* parent, std::vector<SubpageListRow>& rows) : CListRefsBase(parent), m_rows(rows) {
    for (const SubpageListRow& row : m_rows) {
      const unsigned at = m_list->Append(U(row.text));
      m_list->Check(at, row.visible != FALSE);
    }
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // The ticks go into the rows only on OK.
      for (unsigned i = 0; i < m_list->GetCount() && i < m_rows.size(); ++i)
        m_rows[i].visible = m_list->IsChecked(i) ? TRUE : FALSE;
      EndModal(wxID_OK);
    }, wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ListSubpages", m_list);
    CentreOnParent();
  }

 private:
  std::vector<SubpageListRow>& m_rows;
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
