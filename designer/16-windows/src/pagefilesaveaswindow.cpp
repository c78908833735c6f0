/*
 * Runs a modal dialog over a CPageFileSaveAsModel, which supplies the list entries and the name
 * and decides whether OK is enabled and whether it may close the dialog. The dialog holds the
 * model by reference, so the model must outlive it.
 */
#include "qvwindows/pagefilesaveaswindow.h"

#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/pagefilesaveas.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

class CPageFileSaveAsDlg : public CPageFileSaveAsBase {
 public:
  CPageFileSaveAsDlg(wxWindow* parent, CPageFileSaveAsModel& model) : CPageFileSaveAsBase(parent), m_model(model) {
    SetTitle(CPageFileSaveAsModel::kTitle);
    m_path->SetLabel(U(model.GetPathLabel()));
    for (const CString& entry : model.GetEntries()) m_pages->Append(U(entry));
    m_pages->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      const CString name = m_model.EntryClicked(m_pages->GetSelection());
      if (name.IsEmpty()) return;
      // ChangeValue sends no wxEVT_TEXT, so the handler below does not run and the OK button has
      // to be updated here.
      m_newName->ChangeValue(U(name));
      m_newName->SelectAll();
      FindWindow(wxID_OK)->Enable(m_model.IsOkEnabled());
    });
    m_newName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_model.SetNewName(A(m_newName->GetValue()));
      FindWindow(wxID_OK)->Enable(m_model.IsOkEnabled());
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          m_model.SetNewName(A(m_newName->GetValue()));
          // When Accept returns false the dialog stays open; the event is not skipped, so the
          // default OK handling cannot close it.
          if (m_model.Accept()) EndModal(wxID_OK);
        },
        wxID_OK);
    m_newName->ChangeValue(U(m_model.GetNewName()));
    FindWindow(wxID_OK)->Enable(m_model.IsOkEnabled());
    SetSizerAndFit(GetSizer());
    InitDialogBase("PageFileSaveAs", m_newName);
    CentreOnParent();
  }

 private:
  CPageFileSaveAsModel& m_model;
};

}  // namespace

bool RunPageFileSaveAsDialog(wxWindow* parent, CPageFileSaveAsModel& model) {
  LoadDialogResources();
  CPageFileSaveAsDlg dialog(parent, model);
  return dialog.ShowModal() == wxID_OK;
}

wxDialog* MakePageFileSaveAsDialog(wxWindow* parent) {
  LoadDialogResources();
  // Static because the returned dialog outlives this call and keeps the reference; every dialog
  // made here shares this model and whatever name it last received.
  static CPageFileSaveAsModel model(nullptr, nullptr);
  return new CPageFileSaveAsDlg(parent, model);
}

}  // namespace qv::windows
