// "New Page" on panels with preset page layouts: the layouts in a list, the
// chosen one's picture and description, over the shell's model
// (qvshell/presetpage.h).
#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include "qvshell/presetpage.h"
#include "qvshell/shell.h"
#include "qvwindows/pagesheetwindow.h"
#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources.
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

class CNewPresetPageDlg : public CNewPresetPageBase {
 public:
  // The dialog keeps a reference to the model, so the model must outlive it. Each choice goes to
  // the model first, and ShowLayout then reads the result back.
  CNewPresetPageDlg(wxWindow* parent, CQuorvelShell& shell, qv::shell::CNewPresetPage& model)
      : CNewPresetPageBase(parent), m_model(model) {
    for (const CString& layout : model.GetLayouts()) m_list->Append(U(layout));
    m_list->Show(model.LayoutsAvailable() != FALSE);
    // A negative selection means none. Setting it from code sends no list event, so the first
    // picture and description come from the ShowLayout call below.
    if (model.GetSelection() >= 0) m_list->SetSelection(model.GetSelection());
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      m_model.SelectLayout(m_list->GetSelection());
      ShowLayout();
    });
    // A double click on a layout is OK.
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    // The buffered paint DC needs this style, set before the first paint. Paint then has to fill
    // the whole background itself.
    m_preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
    Bind(
        wxEVT_BUTTON,
        [&shell](wxCommandEvent&) { shell.OpenHelpTopic(qv::shell::CNewPresetPage::kHelpTopic, FALSE, FALSE); },
        wxID_HELP);
    ShowLayout();
    // Fitting comes after ShowLayout, so the size allows for the first description.
    SetSizerAndFit(GetSizer());
    InitDialogBase("NewPresetPage", m_list);
    CentreOnParent();
  }

 private:
  void ShowLayout() {
    m_description->SetLabel(U(m_model.GetDescription()));
    // The old picture is dropped first, so a layout whose file is missing or unreadable shows an
    // empty preview, not the previous layout's picture.
    m_picture = wxImage();
    const CString path = m_model.GetPreviewPath();
    if (!path.IsEmpty() && wxFileName::FileExists(U(path))) {
      // Keeps wxWidgets from reporting a file that fails to load; Paint checks IsOk instead.
      wxLogNull quiet;
      m_picture.LoadFile(U(path));
    }
    m_preview->Refresh();
  }
  void Paint() {
    wxAutoBufferedPaintDC dc(m_preview);
    dc.SetBackground(wxBrush(m_preview->GetBackgroundColour()));
    dc.Clear();
    if (!m_picture.IsOk()) return;
    const wxSize size = m_preview->GetClientSize();
    const CRect fitted =
        qv::shell::CNewPresetPage::FitPreview(CRect(0, 0, size.x, size.y), m_picture.GetWidth(), m_picture.GetHeight());
    // wxImage can only scale to a positive width and height, so an empty fit draws nothing.
    if (fitted.Width() <= 0 || fitted.Height() <= 0) return;
    dc.DrawBitmap(wxBitmap(m_picture.Scale(fitted.Width(), fitted.Height(), wxIMAGE_QUALITY_BILINEAR)), fitted.left,
                  fitted.top);
  }
  qv::shell::CNewPresetPage& m_model;
  wxImage m_picture;
};

}  // namespace

bool RunNewPresetPageDialog(wxWindow* parent, CQuorvelShell& shell, qv::shell::CNewPresetPage& model) {
  LoadDialogResources();
  CNewPresetPageDlg dialog(parent, shell, model);
  return dialog.ShowModal() == wxID_OK;
}

wxDialog* MakeNewPresetPageDialog(wxWindow* parent, CQuorvelShell& shell) {
  LoadDialogResources();
  // Static because the returned dialog still refers to the model after this function ends. Dialogs
  // made here share it, so a selection made in one is still set in the next.
  static qv::shell::CNewPresetPage model(nullptr, "Page1", "", "");
  return new CNewPresetPageDlg(parent, shell, model);
}

}  // namespace qv::windows
