// "Quorvel Feedback Settings Warning" on the screen.
#include "qvwindows/feedbackwarning.h"

#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

class CLogicFeedbackWarning : public CLogicFeedbackWarningBase {
 public:
  CLogicFeedbackWarning(wxWindow* parent, const CString& text, bool dontShowAgain) : CLogicFeedbackWarningBase(parent) {
    m_message->SetLabel(U(text));
    // Wrap puts line breaks into the label's present text, so it must follow SetLabel, and it
    // precedes the fit so that the height covers all the lines.
    m_message->Wrap(360);
    m_dontShow->SetValue(dontShowAgain);
    SetSizerAndFit(GetSizer());
    InitDialogBase("LogicFeedbackWarning", FindWindow(wxID_OK));
    CentreOnParent();
  }
  bool DontShowAgain() const { return m_dontShow->GetValue(); }
};

}  // namespace

// dontShowAgain sets the box at first and receives its state afterwards. The result of ShowModal
// is not looked at, so the box counts however the dialog was closed.
void RunLogicFeedbackWarning(wxWindow* parent, const CString& text, bool& dontShowAgain) {
  LoadDialogResources();
  CLogicFeedbackWarning dialog(parent, text, dontShowAgain);
  dialog.ShowModal();
  dontShowAgain = dialog.DontShowAgain();
}

// The dialog is returned unshown, for the caller to show.
wxDialog* MakeLogicFeedbackWarningDialog(wxWindow* parent) {
  LoadDialogResources();
  return new CLogicFeedbackWarning(parent, "The feedback type is changed from Toggle to Momentary.", false);
}

}  // namespace qv::windows
