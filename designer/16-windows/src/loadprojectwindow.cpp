// "Open Project Resource" on the screen.
#include "qvwindows/loadprojectwindow.h"

#include <wx/filedlg.h>

#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// The longest project path the box takes.
constexpr unsigned long kMaxPathLength = 256;

// The box works on its own controls: the constructor fills them from the preset, Browse replaces
// only the path text, and Choice reads both back, so the caller's preset is never changed.
class CLoadProject : public CLoadProjectBase {
 public:
  CLoadProject(wxWindow* parent, const CQuorvelShell::ProjectLocation& preset) : CLoadProjectBase(parent) {
    m_explanation->Wrap(420);
    m_path->SetMaxLength(kMaxPathLength);
    // ChangeValue sets the text without sending a text event, which SetValue would send.
    m_path->ChangeValue(U(preset.path));
    m_closeAfter->SetValue(preset.closeAfter != FALSE);
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    // Wrapping the explanation changed its height, so the same sizer is fitted again before the
    // box is centred.
    SetSizerAndFit(GetSizer());
    InitDialogBase("LoadProject", m_path);
    CentreOnParent();
  }
  CQuorvelShell::ProjectLocation Choice() const {
    CQuorvelShell::ProjectLocation choice;
    choice.path = A(m_path->GetValue());
    choice.closeAfter = m_closeAfter->GetValue() ? TRUE : FALSE;
    return choice;
  }

 private:
  void OnBrowse() {
    wxFileDialog dialog(this, "Open", wxString(), wxString(), "Project Files (*.qvp)|*.qvp",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancelling the file dialog keeps the path already in the box.
    if (dialog.ShowModal() != wxID_OK) return;
    m_path->ChangeValue(dialog.GetPath());
  }
};

}  // namespace

std::optional<CQuorvelShell::ProjectLocation> RunLoadProjectDialog(wxWindow* parent,
                                                                   const CQuorvelShell::ProjectLocation& preset) {
  // The resources are loaded first because the constructor builds the box from them.
  LoadDialogResources();
  CLoadProject dialog(parent, preset);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Choice();
}

// The box is returned without being shown, filled with a sample path and the check box ticked; it
// is allocated with new, so it outlives this call.
wxDialog* MakeLoadProjectDialog(wxWindow* parent) {
  LoadDialogResources();
  return new CLoadProject(parent, {"/home/designer/projects/Lobby.qvp", TRUE});
}

}  // namespace qv::windows
