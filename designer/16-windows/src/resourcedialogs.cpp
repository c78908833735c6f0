#include "qvwindows/resourcedialogs.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "qvcore/logfont.h"
#include "qvgdi/gdi.h"
#include "qvimageres/imageres.h"
#include "qvwindows/surface.h"
#include "qvwindows/windowdialogs.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

// Paints a picture into a frame, less one pixel on each side, stretched
// as the panel shows it.
void PaintPicture(wxPanel* frame, const CImageResource* image) {
  frame->Bind(wxEVT_PAINT, [frame, image](wxPaintEvent&) {
    wxPaintDC dc(frame);
    const wxSize size = frame->GetClientSize();
    if (!image || !image->HasImage() || size.x < 3 || size.y < 3) return;
    const wxImage picture = DrawToImage(size.x - 2, size.y - 2, [&](HDC hdc) {
      const RECT rect{0, 0, size.x - 2, size.y - 2};
      image->PaintDIB(hdc, rect, 0, 0, 0, 0, 0, 0);
    });
    dc.DrawBitmap(wxBitmap(picture), 1, 1);
  });
}

class CResTreeImagePropDlg : public CResTreeImagePropBase {
 public:
  CResTreeImagePropDlg(wxWindow* parent, const CResImageProperties& p) : CResTreeImagePropBase(parent) {
    SetTitle(U(p.title));
    auto show = [](wxStaticText* control, const CString& text) {
      if (!text.IsEmpty()) control->SetLabel(U(text));
    };
    show(m_width, p.width);
    show(m_height, p.height);
    show(m_colors, p.colors);
    show(m_size, p.size);
    show(m_displayColors, p.displayColors);
    show(m_displaySize, p.displaySize);
    show(m_displayBits, p.displayBits);
    show(m_originalBits, p.originalBits);
    PaintPicture(m_displayFrame, p.displayed);
    PaintPicture(m_originalFrame, p.original);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ResTreeImageProp", FindWindow(wxID_OK));
  }
};

class CResTreeFontPropDlg : public CResTreeFontPropBase {
 public:
  CResTreeFontPropDlg(wxWindow* parent, const CResFontProperties& p) : CResTreeFontPropBase(parent), m_props(p) {
    if (!p.name.IsEmpty()) m_fontName->SetLabel(U(p.name));
    if (!p.size.IsEmpty()) m_fontSize->SetLabel(U(p.size));
    if (!p.style.IsEmpty()) m_fontStyle->SetLabel(U(p.style));
    if (!p.useCount.IsEmpty()) m_refCount->SetLabel(U(p.useCount));
    m_sample->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintSample(); });
    SetSizerAndFit(GetSizer());
    InitDialogBase("ResTreeFontProp", FindWindow(wxID_OK));
  }

 private:
  // The sample in the font, centred on one line on the button face.
  void PaintSample() {
    wxPaintDC dc(m_sample);
    const wxSize size = m_sample->GetClientSize();
    if (size.x < 3 || size.y < 3 || m_props.sample.IsEmpty()) return;
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxImage picture = DrawToImage(size.x - 2, size.y - 2, [&](HDC hdc) {
      const COLORREF back = RGB(face.Red(), face.Green(), face.Blue());
      RECT rect{0, 0, size.x - 2, size.y - 2};
      HBRUSH brush = CreateSolidBrush(back);
      FillRect(hdc, &rect, brush);
      DeleteObject(brush);
      HFONT font = CreateFontIndirectA(&m_props.font);
      HGDIOBJ old = SelectObject(hdc, font);
      SetBkMode(hdc, OPAQUE);
      SetBkColor(hdc, back);
      DrawTextA(hdc, m_props.sample.GetString(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SelectObject(hdc, old);
      DeleteObject(font);
    });
    dc.DrawBitmap(wxBitmap(picture), 1, 1);
  }

  CResFontProperties m_props;
};

}  // namespace

void CResTreeDialogs::ShowImageProperties(const CResImageProperties& properties) {
  LoadDialogResources();
  CResTreeImagePropDlg dialog(m_parent, properties);
  dialog.ShowModal();
}

void CResTreeDialogs::ShowFontProperties(const CResFontProperties& properties) {
  LoadDialogResources();
  CResTreeFontPropDlg dialog(m_parent, properties);
  dialog.ShowModal();
}

std::vector<wxDialog*> MakeResourceTreeDialogs(wxWindow* parent) {
  CResImageProperties image;
  image.title = "logo.png Properties";
  image.width = "24";
  image.height = "16";
  CResFontProperties font;
  font.name = "Arial";
  font.size = "12";
  font.style = "Regular";
  font.useCount = "3";
  font.sample = "AaBbYyZz";
  qv::SetFaceName(font.font, "Arial");
  font.font.lfHeight = -16;
  return {new CResTreeImagePropDlg(parent, image), new CResTreeFontPropDlg(parent, font)};
}

}  // namespace qv::windows
