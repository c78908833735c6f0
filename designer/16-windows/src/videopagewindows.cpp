// The video windows' "Design" and "Format" pages on the screen: the size
// and aspect radios checked only as the model says (a press is the
// model's choice), the pad list or the touch area switch, and the crop box
// in which the crosshair is dragged.
#include "videopagewindows.h"

#include <array>

#include <wx/dcclient.h>

#include "choicefill.h"
#include "qvobjdialogs/videopages.h"
#include "qvwindows/surface.h"
#include "xrcclasses.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

using namespace qv::objdialogs;
using SizePage = CVideoSizePage;

class CVideoSizePageWindow : public CVideoSizePageBase, public IEditorView {
 public:
  CVideoSizePageWindow(wxWindow* parent, SizePage& page) : CVideoSizePageBase(parent), m_page(page) {
    m_page.SetView(this);
    m_sizes = {m_sizeUser, m_sizeFull, m_sizeQuarter};
    m_aspects = {m_aspectNone, m_aspect43, m_aspect169};
    for (int i = 0; i < 3; ++i) {
      m_sizes[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
        m_page.SelectSizeMode(i);
        ShowValues();
      });
      m_aspects[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
        m_page.SelectAspect(i);
        ShowValues();
      });
    }
    m_padArea->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnPadSelected(e.GetSelection()); });
    m_touchEnabled->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.OnTouchEnabled(); });
    m_page.OnInitDialog();
    ShowValues();
  }
  ~CVideoSizePageWindow() override { m_page.SetView(nullptr); }

  void ShowValues() override {
    if (m_page.m_nSizeMode >= 0 && m_page.m_nSizeMode < 3) m_sizes[static_cast<size_t>(m_page.m_nSizeMode)]->SetValue(true);
    if (m_page.m_nAspect >= 0 && m_page.m_nAspect < 3) m_aspects[static_cast<size_t>(m_page.m_nAspect)]->SetValue(true);
    FillChoice(m_padArea, m_page.GetPadEntries(), m_page.m_nPad);
    m_touchEnabled->SetValue(m_page.m_nPad != 0);
    for (const char* name : {SizePage::kSizeGroup, SizePage::kSizes[0], SizePage::kSizes[1], SizePage::kSizes[2], SizePage::kPadGroup,
                             SizePage::kPadList, SizePage::kTouchEnabled, SizePage::kAspectGroup, SizePage::kAspects[0],
                             SizePage::kAspects[1], SizePage::kAspects[2]})
      if (wxWindow* control = FindWindow(wxXmlResource::GetXRCID(name))) {
        control->Show(m_page.GetControl(name).shown);
        control->Enable(m_page.GetControl(name).enabled);
      }
    Layout();
  }

 private:
  SizePage& m_page;
  std::array<wxRadioButton*, 3> m_sizes{};
  std::array<wxRadioButton*, 3> m_aspects{};
};

class CVideoRGBPageWindow : public CVideoRGBPageBase, public IEditorView {
 public:
  CVideoRGBPageWindow(wxWindow* parent, CVideoRGBPage& page) : CVideoRGBPageBase(parent), m_page(page) {
    m_page.SetView(this);
    FillChoice(m_rgbPreset, CVideoRGBPage::PresetEntries(), m_page.m_nPreset);
    m_rgbScale->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.SelectMode(0); });
    m_rgbCrop->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.SelectMode(1); });
    m_rgbPreset->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_page.OnPreset(e.GetSelection()); });
    m_cropBox->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_cropBox->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(m_cropBox);
      const wxSize size = m_cropBox->GetClientSize();
      if (size.x > 0 && size.y > 0) dc.DrawBitmap(wxBitmap(DrawToImage(size.x, size.y, [&](HDC hdc) { m_page.Paint(hdc); })), 0, 0);
    });
    // The pointer drags the crosshair and stays with the box while it does.
    m_cropBox->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      m_page.OnLButtonDown(CPoint(e.GetX(), e.GetY()));
      if (m_page.IsDragging() && !m_cropBox->HasCapture()) m_cropBox->CaptureMouse();
    });
    m_cropBox->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { m_page.OnMouseMove(CPoint(e.GetX(), e.GetY())); });
    m_cropBox->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
      m_page.OnLButtonUp();
      if (m_cropBox->HasCapture()) m_cropBox->ReleaseMouse();
    });
    m_cropBox->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_page.OnLButtonUp(); });
    const wxSize box = m_cropBox->GetClientSize();
    m_page.SetBoxSize(box.x, box.y);
    m_page.OnInitDialog();
    ShowValues();
  }
  ~CVideoRGBPageWindow() override {
    if (m_cropBox->HasCapture()) m_cropBox->ReleaseMouse();
    m_page.SetView(nullptr);
  }

  void ShowValues() override {
    (m_page.m_nMode == 0 ? m_rgbScale : m_rgbCrop)->SetValue(true);
    m_rgbPreset->SetSelection(m_page.m_nPreset);
    const bool crop = m_page.IsCropEnabled();
    m_cropBox->Enable(crop);
    m_cropHorizontal->Enable(crop);
    m_cropVertical->Enable(crop);
    m_cropHorizontal->SetLabel(U(m_page.GetLabel(true)));
    m_cropVertical->SetLabel(U(m_page.GetLabel(false)));
    m_cropBox->Refresh();
    Layout();
  }

 private:
  CVideoRGBPage& m_page;
};

}  // namespace

wxWindow* MakeVideoPageWindow(wxWindow* parent, CObjectPropPage& page) {
  if (auto* size = dynamic_cast<SizePage*>(&page)) return new CVideoSizePageWindow(parent, *size);
  if (auto* format = dynamic_cast<CVideoRGBPage*>(&page)) return new CVideoRGBPageWindow(parent, *format);
  return nullptr;
}

}  // namespace qv::windows
