// "Page Grid Size" on the screen over its model (qvwinmodels/pagegridsize.h):
// the width and height combos; OK hands back what they show.
#include <wx/combobox.h>

#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/pagegridsize.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

class CPageGridSizeDlg : public CPageGridSizeBase {
 public:
  CPageGridSizeDlg(wxWindow* parent, CPageGridSizeModel& model) : CPageGridSizeBase(parent), m_model(model) {
    for (wxComboBox* combo : {m_width, m_height})
      for (const CString& entry : CPageGridSizeModel::Entries()) combo->Append(U(entry));
    m_width->ChangeValue(U(m_model.GetWidthText()));
    m_height->ChangeValue(U(m_model.GetHeightText()));
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          m_model.SetWidthText(A(m_width->GetValue()));
          m_model.SetHeightText(A(m_height->GetValue()));
          EndModal(wxID_OK);
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("PageGridSize", m_width);
    CentreOnParent();
  }

 private:
  CPageGridSizeModel& m_model;
};

}  // namespace

bool RunPageGridSizeDialog(wxWindow* parent, CPageGridSizeModel& model) {
  LoadDialogResources();
  CPageGridSizeDlg dialog(parent, model);
  return dialog.ShowModal() == wxID_OK;
}

wxDialog* MakePageGridSizeDialog(wxWindow* parent, CPageGridSizeModel& model) {
  LoadDialogResources();
  return new CPageGridSizeDlg(parent, model);
}

}  // namespace qv::windows
