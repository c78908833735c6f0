/*
 * Fills a two-column list from a theme selection model, shows a scaled picture for the selected
 * row, and runs the dialog modally. The list index is handed back to the model as the row number,
 * both for the preview and for the final choice. The model is held by reference, so it must
 * outlive the dialog. The caller learns OK or Cancel from the result and reads the choice from the
 * model.
 */
#include "qvwindows/themeselectwindow.h"

#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>

#include "qvwinmodels/themeselect.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {
namespace {

class CThemeSelectDlg : public CThemeSelectBase {
 public:
  CThemeSelectDlg(wxWindow* parent, CThemeSelectModel& model) : CThemeSelectBase(parent), m_model(model) {
    SetTitle(CThemeSelectModel::kTitle);
    m_prompt->SetLabel(U(model.PromptText()));
    m_prompt->Wrap(520);
    m_list->AppendColumn("Theme Name", wxLIST_FORMAT_LEFT, 300);
    m_list->AppendColumn("Theme Group", wxLIST_FORMAT_LEFT, 170);
    const auto& rows = model.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const long at = m_list->InsertItem(static_cast<long>(i), U(rows[i].name));
      m_list->SetItem(at, 1, U(rows[i].group));
    }
    if (model.HasDefaultRow() && model.DefaultIndex() < m_list->GetItemCount()) {
      m_list->SetItemState(model.DefaultIndex(), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      m_list->EnsureVisible(model.DefaultIndex());
    }
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { ShowPreview(m_model.PreviewThemeOf(Selected())); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Close(wxID_OK); });
    // Skip lets the native list handle the focus as well. An empty path from the model leaves the
    // present picture alone.
    m_list->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      const CString first = m_model.TakeDefaultThemePath();
      if (!first.IsEmpty()) ShowPreview(first);
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_OK); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(wxID_CANCEL); }, wxID_CANCEL);
    SetEscapeId(wxID_CANCEL);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ThemeSelect", m_list);
    // The first theme's preview (the default row's, or the first row's).
    ShowPreview(m_model.PreviewThemeOf(Selected()));
  }

 private:
  // The search starts before row 0, so it finds the first selected row, or gives -1 when nothing
  // is selected.
  int Selected() const { return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)); }
  // Cancel records the row too, so the model must not take Choose as a confirmation. This name
  // hides wxWindow::Close inside the class.
  void Close(int answer) {
    m_model.Choose(Selected());
    EndModal(answer);
  }
  // The theme's preview picture, or an empty picture.
  void ShowPreview(const CString& themePath) {
    wxImage picture;
    const CString file = themePath.IsEmpty() ? CString() : CThemeSelectModel::PreviewImagePath(themePath);
    // Taken before SetBitmap, which may resize the control to its picture; the size is put back
    // below.
    const wxSize area = m_preview->GetSize();
    if (!file.IsEmpty() && wxFileExists(U(file)) && picture.LoadFile(U(file)) && picture.IsOk()) {
      // Only shrinks: a 400 x 300 picture in a 204 x 154 area gets 200/400 = 0.5 and becomes 200 x
      // 150.
      const double scale = std::min(1.0, std::min(static_cast<double>(area.x - 4) / picture.GetWidth(),
                                                  static_cast<double>(area.y - 4) / picture.GetHeight()));
      if (scale < 1.0)
        picture.Rescale(std::max(1, static_cast<int>(picture.GetWidth() * scale)),
                        std::max(1, static_cast<int>(picture.GetHeight() * scale)), wxIMAGE_QUALITY_HIGH);
      m_preview->SetBitmap(wxBitmap(picture));
    } else {
      m_preview->SetBitmap(wxNullBitmap);
    }
    m_preview->SetMinSize(area);
    m_preview->SetSize(area);
    m_shownPreview = file;
  }

  CThemeSelectModel& m_model;
  CString m_shownPreview;
};

}  // namespace

bool RunThemeSelectDialog(wxWindow* parent, CThemeSelectModel& model) {
  CThemeSelectDlg dialog(parent, model);
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace qv::windows
