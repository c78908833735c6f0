// "Pivra Selection" on the screen: the scripted-control packages in a list
// of 66-pixel items, each with its picture and, right of it, its name in
// large italics above its description and version.
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/vlbox.h>

#include "qvuiwx/icons.h"
#include "qvwindows/windowdialogs.h"
#include "qvwinmodels/pivraselection.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

// A package's picture at 64 x 64; the default picture without one (or
// when its bytes do not decode).
wxBitmap PackagePicture(const CPivraPkgInfo* package) {
  // The stream reads the package's bytes in place, so they must stay put while the image loads.
  if (package && !package->m_picture.empty()) {
    wxMemoryInputStream in(package->m_picture.data(), package->m_picture.size());
    wxImage image;
    // Keeps wxWidgets from reporting a picture that does not decode; the default picture is used
    // instead.
    wxLogNull quiet;
    // Icon bytes are named as such by the package; for the rest wxWidgets detects the format.
    if (image.LoadFile(in, package->m_bPictureIsIcon ? wxBITMAP_TYPE_ICO : wxBITMAP_TYPE_ANY) && image.IsOk())
      return wxBitmap(image.Rescale(64, 64, wxIMAGE_QUALITY_HIGH));
  }
  const wxBitmapBundle drawing = qvuiwx::OwnIcon("object-pivra", 64);
  // Without the drawing too, an empty bitmap of the same size keeps the caller's layout.
  return drawing.IsOk() ? drawing.GetBitmap(wxSize(64, 64)) : wxBitmap(64, 64);
}

// Draws each item itself from the model, including the background and the focus look.
class CPivraList : public wxVListBox {
 public:
  CPivraList(wxWindow* parent, CPivraSelectionModel& model) : wxVListBox(parent, 104), m_model(model) {
    // Decoded once here rather than at each paint. Every item gets an entry, even one without a
    // package, so that m_pictures[n] always belongs to item n.
    for (int i = 0; i < model.GetItemCount(); ++i) m_pictures.push_back(PackagePicture(model.GetPackage(i)));
    SetItemCount(static_cast<size_t>(model.GetItemCount()));
  }

 private:
  wxCoord OnMeasureItem(size_t) const override { return CPivraSelectionModel::kItemHeight; }
  // Left empty so that the base class paints no selection bar; OnDrawItem() fills just the text
  // area.
  void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
    const int item = static_cast<int>(n);
    // wxRect's right and bottom are the last pixels inside, while CRect's lie one beyond: x 0 and
    // width 200 give GetRight() 199, so right becomes 200.
    const CRect itemRect(rect.x, rect.y, rect.GetRight() + 1, rect.GetBottom() + 1);
    // A selected item looks highlighted only while the list has the focus, which is why the dialog
    // refreshes the list on focus changes.
    const bool focused = IsSelected(n) && HasFocus();
    // An item without a package is a notice, with no picture or details.
    if (!m_model.GetPackage(item)) {
      // The notice: one line at the bottom of the item.
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUTEXT));
      dc.DrawLabel(U(m_model.GetTitle(item)), rect, wxALIGN_LEFT | wxALIGN_BOTTOM);
      return;
    }
    CRect text = CPivraSelectionModel::TextRect(itemRect);
    if (focused) text.left -= 1;
    const wxColour back = wxSystemSettings::GetColour(focused ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW);
    dc.SetBrush(wxBrush(back));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(text.left, text.top, text.Width(), text.Height());
    const wxBitmap& picture = m_pictures[n];
    if (focused) {
      // Blended a quarter with the highlight colour.
      wxImage blended = picture.ConvertToImage();
      const wxColour h = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
      unsigned char* p = blended.GetData();
      for (int i = 0, count = blended.GetWidth() * blended.GetHeight(); i < count; ++i, p += 3) {
        // Three parts picture to one part highlight: 200 over a highlight value of 0 gives 600 / 4
        // = 150. The sum is an int and at most 1020, so the result fits a byte.
        p[0] = static_cast<unsigned char>((p[0] * 3 + h.Red()) / 4);
        p[1] = static_cast<unsigned char>((p[1] * 3 + h.Green()) / 4);
        p[2] = static_cast<unsigned char>((p[2] * 3 + h.Blue()) / 4);
      }
      dc.DrawBitmap(wxBitmap(blended), rect.x + 1, rect.y + 1, true);
    } else {
      dc.DrawBitmap(picture, rect.x + 1, rect.y + 1, true);
    }
    CRect upper, lower;
    CPivraSelectionModel::SplitText(text, upper, lower);
    wxFont title = GetFont();
    // Twice the list font's height, but never more than the upper part holds: a 16-pixel font in a
    // 30-pixel part gives min(32, 30) = 30.
    title.SetPixelSize(wxSize(0, std::min(title.GetPixelSize().y * 2, upper.Height())));
    title.SetStyle(wxFONTSTYLE_ITALIC);
    dc.SetFont(title);
    dc.SetTextForeground(wxSystemSettings::GetColour(focused ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_MENUTEXT));
    dc.DrawLabel(U(m_model.GetTitle(item)), wxRect(upper.left, upper.top, upper.Width(), upper.Height()),
                 wxALIGN_LEFT | wxALIGN_BOTTOM);
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(focused ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_GRAYTEXT));
    const wxRect lowerRect(lower.left, lower.top, lower.Width(), lower.Height());
    // Details with more lines than fit are cut at the item's lower part instead of running into
    // the next item.
    wxDCClipper clip(dc, lowerRect);
    int y = lower.top;
    // With only a newline as delimiter the tokenizer skips empty lines, so they take up no height.
    wxStringTokenizer lines(U(m_model.GetDetails(item)), "\n");
    while (lines.HasMoreTokens()) {
      const wxString line = wxControl::Ellipsize(lines.GetNextToken(), dc, wxELLIPSIZE_END, lower.Width());
      dc.DrawText(line, lower.left, y);
      y += dc.GetCharHeight();
    }
  }

  CPivraSelectionModel& m_model;
  std::vector<wxBitmap> m_pictures;
};

// Joins the list to the model: a selection goes into the model, which then says whether OK is
// enabled. The model is built first, because the list reads its items when constructed.
class CBrowsePivraDlg : public CBrowsePivraBase {
 public:
  CBrowsePivraDlg(wxWindow* parent, const std::vector<CPivraPkgInfo>& packages)
      : CBrowsePivraBase(parent), m_model(packages) {
    m_list = new CPivraList(m_listPlace, m_model);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND);
    m_listPlace->SetSizer(sizer);
    // Nothing is selected yet, so OK waits for the first selection event.
    FindWindow(wxID_OK)->Enable(false);
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
      m_model.SetCurrent(m_list->GetSelection());
      FindWindow(wxID_OK)->Enable(m_model.IsOkEnabled());
      // The base class need not repaint the whole custom look, so all visible items are drawn
      // again.
      m_list->Refresh();
    });
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
      // A double click sets the item and closes at once, without asking IsOkEnabled().
      m_model.SetCurrent(m_list->GetSelection());
      EndModal(wxID_OK);
    });
    // The focus look follows the list's focus.
    m_list->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
      m_list->Refresh();
      e.Skip();
    });
    m_list->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      m_list->Refresh();
      e.Skip();
    });
    SetSizerAndFit(GetSizer());
    InitDialogBase("PivraSelection", m_list);
    CentreOnParent();
  }
  // Null when the model has no package to give.
  const CPivraPkgInfo* Result() const { return m_model.GetResult(); }

 private:
  CPivraSelectionModel m_model;
  CPivraList* m_list = nullptr;
};

}  // namespace

bool RunPivraSelectionDialog(wxWindow* parent, const std::vector<CPivraPkgInfo>& packages, CPivraPkgInfo& chosen) {
  LoadDialogResources();
  CBrowsePivraDlg dialog(parent, packages);
  // OK alone is not enough: a double click can close the dialog on an item without a package.
  // `chosen` is then left untouched.
  if (dialog.ShowModal() != wxID_OK || !dialog.Result()) return false;
  // Copied while the dialog, which owns the model, still exists.
  chosen = *dialog.Result();
  return true;
}

// The dialog is returned unshown, and the caller has to destroy it.
wxDialog* MakePivraSelectionDialog(wxWindow* parent, const std::vector<CPivraPkgInfo>& packages) {
  LoadDialogResources();
  return new CBrowsePivraDlg(parent, packages);
}

}  // namespace qv::windows
