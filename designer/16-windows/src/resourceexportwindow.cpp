// "Export Resource" on the screen, for a picture (six formats) and for a
// sound (one), over the models of qvwinmodels/resourceexport.h.
#include <wx/filedlg.h>
#include <wx/mimetype.h>
#include <wx/utils.h>

#include "qvmodel/pathname.h"
#include "qvwindows/resourcedialogs.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/resourceexport.h"
#include "qvwinmodels/restree.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

// The file dialog's filter from the program's "label|pattern|...||" form.
wxString WxFilter(const CString& filter) {
  // The dialog wants label and pattern pairs with no bar at the end, while the program's form
  // closes with two. The loop drops every trailing bar, so "A|*.a||" becomes "A|*.a"; an empty
  // text passes through unchanged.
  wxString text = U(filter);
  while (text.EndsWith("|")) text.RemoveLast();
  return text;
}

// Keeps only a reference to the model, so the model must outlive the dialog. Read() moves the
// controls into the model and ShowModel() moves the model back. The chosen format is not part of
// Read(): it reaches the model through ChangeFormat or TakeBrowsedPath.
class CResourceExportDlg : public CResourceExportBase {
 public:
  CResourceExportDlg(wxWindow* parent, CResourceExportModel& model) : CResourceExportBase(parent), m_model(model) {
    // Rows go in by FormatRows order, because the row number itself serves as the model's
    // formatIndex.
    for (const char* row : CResourceExportModel::FormatRows()) m_format->Append(row);
    m_exportPath->SetMaxLength(CResourceExportModel::kMaxPathLength);
    ShowModel();
    m_format->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // Read() has to come first: ShowModel() rewrites the path box and the check box, so anything
      // typed since the last read would be lost.
      Read();
      m_model.ChangeFormat(m_format->GetSelection());
      ShowModel();
    });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      Read();
      wxFileDialog dialog(this, "Export Resource", U(m_model.folder), wxString(),
                          WxFilter(CResourceExportModel::kBrowseFilter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
      // On cancel the model keeps what Read() has just stored, which is the text still in the box.
      if (dialog.ShowModal() != wxID_OK) return;
      m_model.TakeBrowsedPath(A(dialog.GetPath()), m_format->GetSelection());
      ShowModel();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          Read();
          EndModal(wxID_OK);
        },
        wxID_OK);
    // The sizer is already in place; the call is made for its fitting, now that the format rows
    // are in.
    SetSizerAndFit(GetSizer());
    InitDialogBase("ResourceExport", m_exportPath);
    CentreOnParent();
  }

 private:
  void ShowModel() {
    m_exportPath->ChangeValue(U(m_model.exportPath));
    m_format->SetSelection(m_model.formatIndex);
    m_openAfterExport->SetValue(m_model.openAfterExport);
  }
  void Read() {
    m_model.exportPath = A(m_exportPath->GetValue());
    m_model.openAfterExport = m_openAfterExport->GetValue();
  }
  CResourceExportModel& m_model;
};

// The sound has a single format, so its one row is selected up front and no choice handler is
// bound. Like the picture's dialog it works on the caller's model by reference.
class CSoundExportDlg : public CResourceExportBase {
 public:
  CSoundExportDlg(wxWindow* parent, CSoundExportModel& model) : CResourceExportBase(parent), m_model(model) {
    m_format->Append(U(m_model.GetFormatRow()));
    m_format->SetSelection(0);
    m_exportPath->SetMaxLength(CResourceExportModel::kMaxPathLength);
    m_exportPath->ChangeValue(U(m_model.exportPath));
    m_openAfterExport->SetValue(m_model.openAfterExport);
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_model.exportPath = A(m_exportPath->GetValue());
      // The file dialog opens in the folder of the path as typed, which is why the box is read
      // into the model just before.
      wxFileDialog dialog(this, "Export Resource", U(CPathName(m_model.exportPath).GetDirectory()), wxString(),
                          WxFilter(m_model.GetBrowseFilter()), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
      if (dialog.ShowModal() != wxID_OK) return;
      m_model.TakeBrowsedPath(A(dialog.GetPath()));
      m_exportPath->ChangeValue(U(m_model.exportPath));
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // The check box is read only here, so a cancelled dialog leaves openAfterExport as it
          // was, though browsing may already have changed exportPath.
          m_model.exportPath = A(m_exportPath->GetValue());
          m_model.openAfterExport = m_openAfterExport->GetValue();
          EndModal(wxID_OK);
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("SoundExport", m_exportPath);
    CentreOnParent();
  }

 private:
  CSoundExportModel& m_model;
};

}  // namespace

int RunImageExportDialog(wxWindow* parent, CResourceExportModel& model) {
  LoadDialogResources();
  CResourceExportDlg dialog(parent, model);
  return dialog.ShowModal();
}

int RunSoundExportDialog(wxWindow* parent, CSoundExportModel& model) {
  LoadDialogResources();
  CSoundExportDlg dialog(parent, model);
  return dialog.ShowModal();
}

std::vector<wxDialog*> MakeResourceExportDialogs(wxWindow* parent) {
  LoadDialogResources();
  // The models are static because the returned dialogs hold references to them after this function
  // ends. Another call proposes anew on the same two models, which dialogs made earlier share.
  static CResourceExportModel image;
  image.ProposeFor("/projects/demo.qvp", "logo.png", 75);
  static CSoundExportModel sound;
  sound.ProposeFor("/projects/demo.qvp", "chime.wav");
  return {new CResourceExportDlg(parent, image), new CSoundExportDlg(parent, sound)};
}

// Only OK counts as true; the model may have been changed by a cancelled dialog too, so callers
// must go by the result.
bool CResTreeDialogs::RunImageExport(CResourceExportModel& model) {
  return RunImageExportDialog(m_parent, model) == wxID_OK;
}

bool CResTreeDialogs::RunSoundExport(CSoundExportModel& model) {
  return RunSoundExportDialog(m_parent, model) == wxID_OK;
}

void CResTreeDialogs::OpenFile(const CString& path) { wxLaunchDefaultApplication(U(path)); }

}  // namespace qv::windows
