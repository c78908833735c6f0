// "Paste Special" on the screen: the three offset combos over the model
// (qvwinmodels/pastespecial.h).
#include <array>

#include "qvcore/codec.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/pastespecial.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// The dialog keeps no offsets of its own: every change goes straight into the model while the
// dialog is open, so closing it with Cancel takes nothing back here.
class CPasteSpecialDlg : public CPasteSpecialDlgBase {
 public:
  CPasteSpecialDlg(wxWindow* parent, CQuorvelShell& shell, CPasteSpecialModel& model)
      : CPasteSpecialDlgBase(parent), m_model(model) {
    // The order must follow the values of CPasteSpecialModel::Offset, because the loop casts the
    // array index to that type.
    m_combos = {m_digitalOffset, m_serialOffset, m_analogOffset};
    // The model has to fill its combos first, since the loop reads their selections and texts.
    m_model.FillOffsetCombos();
    for (int which = 0; which < 3; ++which) {
      wxComboBox* combo = m_combos[static_cast<size_t>(which)];
      const auto offset = static_cast<CPasteSpecialModel::Offset>(which);
      for (const CString& entry : CPasteSpecialModel::OffsetEntries()) combo->Append(U(entry));
      if (m_model.GetSelection(offset) >= 0)
        combo->SetSelection(m_model.GetSelection(offset));
      else
        combo->ChangeValue(U(m_model.GetText(offset)));
      // Bound after the combo has its first value, so filling it does not call back into the
      // model.
      combo->Bind(wxEVT_COMBOBOX,
                  [this, combo, offset](wxCommandEvent&) { m_model.SelectEntry(offset, combo->GetSelection()); });
      combo->Bind(wxEVT_TEXT, [this, combo, offset](wxCommandEvent&) { ValidateOffset(combo, offset); });
    }
    m_autoAdjust->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_model.SetAutoAdjust(m_autoAdjust->GetValue());
      for (wxComboBox* combo : m_combos) combo->Enable(m_model.AreCombosEnabled());
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          m_model.Accept();
          EndModal(wxID_OK);
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON, [&shell](wxCommandEvent&) { shell.OpenHelpTopic(CPasteSpecialModel::kHelpTopic); }, wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("PasteSpecial", m_digitalOffset);
    CentreOnParent();
  }

 private:
  // A character that is not a digit goes again at once; the offset
  // follows what the combo shows.
  void ValidateOffset(wxComboBox* combo, CPasteSpecialModel::Offset offset) {
    const CString typed = A(combo->GetValue());
    int removedAt = -1;
    const CString kept = m_model.ValidateOffsetText(offset, typed, &removedAt);
    if (kept == typed) return;
    // Put off until the running text event is over. ChangeValue sends no wxEVT_TEXT, so the
    // correction is not validated again. If "1a2" comes back as "12" with removedAt 1, the caret
    // lands between the two digits; with -1 it goes to the end.
    CallAfter([combo, kept, removedAt] {
      combo->ChangeValue(U(kept));
      combo->SetInsertionPoint(removedAt >= 0 ? removedAt : combo->GetLastPosition());
    });
  }

  CPasteSpecialModel& m_model;
  std::array<wxComboBox*, 3> m_combos{};
};

}  // namespace

bool RunPasteSpecialDialog(wxWindow* parent, CQuorvelShell& shell, CPasteSpecialModel& model) {
  LoadDialogResources();
  CPasteSpecialDlg dialog(parent, shell, model);
  return dialog.ShowModal() == wxID_OK;
}

wxDialog* MakePasteSpecialDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  // Static because the returned dialog keeps a reference to it; later calls share the same model.
  static CPasteSpecialModel model(nullptr);
  return new CPasteSpecialDlg(parent, shell, model);
}

}  // namespace qv::windows
