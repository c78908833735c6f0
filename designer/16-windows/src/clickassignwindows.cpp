// The click-assign tool's choosers of a page flip and a frame thickness.
#include "qvwindows/pagesheetwindow.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/pagesheet.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// The dialog offers the document's page flip choices. Without a document, as
// MakeClickAssignDialogs makes it, it falls back on two fixed entries.
class CAssignJumpNameDlg : public CAssignJumpNameBase {
 public:
  CAssignJumpNameDlg(wxWindow* parent, CPrjDoc* document, std::function<void(int)> help) : CAssignJumpNameBase(parent) {
    if (document)
      for (const CString& name : PageFlipChoices(*document)) m_name->Append(U(name));
    else
      for (const char* name : {"(None)", "(Return)"}) m_name->Append(name);
    m_name->SetSelection(0);
    m_name->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_chosen = A(m_name->GetStringSelection()); });
    Bind(
        wxEVT_BUTTON,
        [help](wxCommandEvent&) {
          if (help) help(kClickAssignHelpTopic);
        },
        wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("AssignJumpName", m_name);
    CentreOnParent();
  }
  CString GetJumpName() const { return m_chosen; }

 private:
  // SetSelection in the constructor sends no choice event, so OK without touching the list returns
  // this marker and not the text of the entry shown.
  CString m_chosen{kNoPageFlipChosen};
};

class CAssignFrameThicknessDlg : public CAssignFrameThicknessBase {
 public:
  CAssignFrameThicknessDlg(wxWindow* parent, std::function<void(int)> help) : CAssignFrameThicknessBase(parent) {
    wxRadioButton* radios[] = {m_none, m_thin, m_medium, m_thick};
    radios[kFrameThicknessOnOpening]->SetValue(true);
    // The value is captured by copy, as the loop variable and the array are gone when a button is
    // pressed. The array's order sets the numbers: none is 0, thin 1, medium 2 and thick 3.
    for (int value = 0; value < 4; ++value)
      radios[value]->Bind(wxEVT_RADIOBUTTON, [this, value](wxCommandEvent&) { m_thickness = value; });
    Bind(
        wxEVT_BUTTON,
        [help](wxCommandEvent&) {
          if (help) help(kClickAssignHelpTopic);
        },
        wxID_HELP);
    SetSizerAndFit(GetSizer());
    InitDialogBase("AssignFrameThickness", m_thin);
    CentreOnParent();
  }
  int Thickness() const { return m_thickness; }

 private:
  // This starts from the constant that also picks the radio button, so the value and the display
  // agree before the first click.
  int m_thickness = kFrameThicknessOnOpening;
};

}  // namespace

// The page is written only after OK; on cancel the caller's string stays as it was.
bool RunAssignPageFlipDialog(wxWindow* parent, CPrjDoc& document, CString& page, std::function<void(int)> help) {
  LoadDialogResources();
  CAssignJumpNameDlg dialog(parent, &document, std::move(help));
  if (dialog.ShowModal() != wxID_OK) return false;
  page = dialog.GetJumpName();
  return true;
}

bool RunAssignFrameThicknessDialog(wxWindow* parent, int& thickness, std::function<void(int)> help) {
  LoadDialogResources();
  CAssignFrameThicknessDlg dialog(parent, std::move(help));
  const bool ok = dialog.ShowModal() == wxID_OK;
  // The thickness chosen is kept even when the dialog is cancelled.
  thickness = dialog.Thickness();
  return ok;
}

// The caller gets heap dialogs that are not shown and whose help buttons do nothing.
std::vector<wxDialog*> MakeClickAssignDialogs(wxWindow* parent) {
  LoadDialogResources();
  return {new CAssignJumpNameDlg(parent, nullptr, {}), new CAssignFrameThicknessDlg(parent, {})};
}

}  // namespace qv::windows
