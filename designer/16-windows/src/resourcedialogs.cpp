/*
 * Shows image and font properties in modal dialogs, and a hover preview beside the resource tree.
 * The dialogs take their texts from property structs and draw pictures or font samples in paint
 * handlers, through an off-screen image. The preview keeps two popup windows, one for images and
 * one for fonts, and hides one before placing the other. Replacing and importing are passed on to
 * callbacks in m_program, which may be unset.
 */
#include "qvwindows/resourcedialogs.h"

#include <wx/dcclient.h>
#include <wx/popupwin.h>
#include <wx/timer.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>
#include <optional>

#include "qvcore/logfont.h"
#include "qvgdi/gdi.h"
#include "qvimageres/imageres.h"
#include "qvpanelcaps/pnl.h"
#include "qvwindows/pickers.h"
#include "qvwindows/surface.h"
#include "qvwindows/windowdialogs.h"
#include "wxtext.h"
#include "xrcclasses.h"

namespace qv::windows {

namespace {

// Paints a picture into a frame, less one pixel on each side: as large as
// the frame allows with its own proportions, centred, so that a wide or a
// tall picture is not squashed into the square.
void PaintPicture(wxPanel* frame, const CImageResource* image) {
  // The handler keeps the bare image pointer, so the image must live as long as the frame can be
  // painted. Null or an empty image leaves the frame blank.
  frame->Bind(wxEVT_PAINT, [frame, image](wxPaintEvent&) {
    wxPaintDC dc(frame);
    const wxSize size = frame->GetClientSize();
    // Below 3 pixels nothing would be left inside the one-pixel margin.
    if (!image || !image->HasImage() || size.x < 3 || size.y < 3) return;
    const int roomX = size.x - 2, roomY = size.y - 2;
    const int imageX = image->GetWidth(), imageY = image->GetHeight();
    int width = roomX, height = roomY;
    if (imageX > 0 && imageY > 0) {
      // Compares proportions by cross-multiplying, in 64 bits so that large pictures cannot
      // overflow. A 24 by 16 picture in a 40 by 40 frame has 38 by 38 of room: 24*38 = 912 exceeds
      // 16*38 = 608, so the width stays 38 and the height becomes 608/24 = 25. It is then drawn at
      // x 1, y 1 + 13/2 = 7. The max keeps a very thin picture at least one pixel thick.
      if (static_cast<long long>(imageX) * roomY > static_cast<long long>(imageY) * roomX)
        height = std::max(1, static_cast<int>(static_cast<long long>(imageY) * roomX / imageX));
      else
        width = std::max(1, static_cast<int>(static_cast<long long>(imageX) * roomY / imageY));
    }
    const wxImage picture = DrawToImage(width, height, [&](HDC hdc) {
      const RECT rect{0, 0, width, height};
      image->PaintDIB(hdc, rect, 0, 0, 0, 0, 0, 0);
    });
    dc.DrawBitmap(wxBitmap(picture), 1 + (roomX - width) / 2, 1 + (roomY - height) / 2);
  });
}

class CResTreeImagePropDlg : public CResTreeImagePropBase {
 public:
  CResTreeImagePropDlg(wxWindow* parent, const CResImageProperties& p) : CResTreeImagePropBase(parent) {
    SetTitle(U(p.title));
    // An empty text leaves the label that came with the dialog's resource.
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
  // The properties are copied, because PaintSample needs the font and the sample text long after
  // the constructor has returned.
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
      // The same colour as the fill, so the opaque boxes behind the letters do not stand out.
      SetBkColor(hdc, back);
      // A length of -1 makes GDI read up to the terminating null. DT_VCENTER takes effect only
      // together with DT_SINGLELINE.
      DrawTextA(hdc, m_props.sample.GetString(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SelectObject(hdc, old);
      DeleteObject(font);
    });
    dc.DrawBitmap(wxBitmap(picture), 1, 1);
  }

  CResFontProperties m_props;
};

}  // namespace

// ---- The hover preview ----------------------------------------------------------------------

namespace {

// What the popup paints: a picture, or a sample text in a font on the
// button face.
class CPreviewWindow : public wxPopupWindow {
 public:
  // The timer has this window as its owner, so its event arrives at the handler bound below, which
  // hides the popup.
  explicit CPreviewWindow(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_SIMPLE), m_timer(this) {
    SetSize(wxSize(90, 70));
    SetName("ResourcePreview");
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { wxPopupWindow::Hide(); });
  }
  // Places the popup just below the label and beside the tree, on the side where the frame has
  // more room, then starts its display time.
  void Place(const wxRect& label, wxWindow* tree) {
    const wxRect treeRect = tree->GetScreenRect();
    const wxRect frameRect = wxGetTopLevelParent(tree)->GetScreenRect();
    const int width = GetSize().x;
    // Docked at the frame's right: left of the tree; else to its right.
    const bool right = treeRect.GetLeft() - frameRect.GetLeft() > frameRect.GetRight() - treeRect.GetRight();
    // With a frame from x 0 to 999 and a tree from 750 to 989, the gap on the left (750) is larger
    // than the one on the right (10). The popup, 90 wide, then starts at 750 - 90 - 6 = 654.
    const int left = right ? treeRect.GetLeft() - width - 6 : treeRect.GetRight() + 6;
    Move(left, label.GetBottom() + 5);
    if (!IsShown()) Show();
    Raise();
    // The popup may already be visible with another picture or font, so it has to be repainted
    // even when Show was not called.
    Refresh();
    // Starting again restarts a running timer, so each placing gives the full five seconds.
    m_timer.StartOnce(5000);
  }
  // Borrowed, not owned: the image must stay valid while the popup can still repaint. The font
  // properties below are held by value.
  const CImageResource* image = nullptr;
  std::optional<CResFontProperties> font;

 private:
  void Paint() {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (size.x < 3 || size.y < 3) return;
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxImage picture = DrawToImage(size.x - 2, size.y - 2, [&](HDC hdc) {
      RECT rect{0, 0, size.x - 2, size.y - 2};
      const COLORREF back = RGB(face.Red(), face.Green(), face.Blue());
      HBRUSH brush = CreateSolidBrush(back);
      FillRect(hdc, &rect, brush);
      DeleteObject(brush);
      // A picture takes precedence over a font. With neither, only the button face is painted.
      if (image && image->HasImage()) {
        image->PaintDIB(hdc, rect, 0, 0, 0, 0, 0, 0);
      } else if (font) {
        HFONT handle = CreateFontIndirectA(&font->font);
        HGDIOBJ old = SelectObject(hdc, handle);
        SetBkMode(hdc, OPAQUE);
        SetBkColor(hdc, back);
        DrawTextA(hdc, font->sample.GetString(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(hdc, old);
        DeleteObject(handle);
      }
    });
    dc.DrawBitmap(wxBitmap(picture), 1, 1);
  }
  wxTimer m_timer;
};

}  // namespace

struct CResTreePreview::Impl {
  wxWindow* tree = nullptr;
  CPreviewWindow* image = nullptr;
  CPreviewWindow* font = nullptr;
};

CResTreePreview::CResTreePreview(wxWindow* tree) : m_impl(std::make_unique<Impl>()) {
  m_impl->tree = tree;
  // Both popups are children of the tree, and wxWidgets destroys them with it. Deleting the
  // preview frees only the Impl, so it must not be used once the tree is gone.
  m_impl->image = new CPreviewWindow(tree);
  m_impl->font = new CPreviewWindow(tree);
}

CResTreePreview::~CResTreePreview() = default;

void CResTreePreview::ShowImage(const CImageResource* image, const wxRect& label) {
  // Hiding the other popup first keeps at most one visible, which GetWindow relies on to name the
  // right one.
  m_impl->font->Hide();
  m_impl->image->image = image;
  m_impl->image->Place(label, m_impl->tree);
}

void CResTreePreview::ShowFont(const CResFontProperties& sample, const wxRect& label) {
  m_impl->image->Hide();
  m_impl->font->font = sample;
  m_impl->font->Place(label, m_impl->tree);
}

void CResTreePreview::Hide() {
  if (m_impl->image->IsShown()) m_impl->image->Hide();
  if (m_impl->font->IsShown()) m_impl->font->Hide();
}

bool CResTreePreview::IsShown() const { return m_impl->image->IsShown() || m_impl->font->IsShown(); }

// Falls back to the font popup even when neither is visible, so a caller who needs a visible
// window has to ask IsShown first.
wxWindow* CResTreePreview::GetWindow() const {
  return m_impl->image->IsShown() ? static_cast<wxWindow*>(m_impl->image) : m_impl->font;
}

void CResTreeDialogs::ShowImageProperties(const CResImageProperties& properties) {
  // The dialog's base class is built from the loaded resources, so loading comes before the
  // constructor.
  LoadDialogResources();
  CResTreeImagePropDlg dialog(m_parent, properties);
  dialog.ShowModal();
}

void CResTreeDialogs::ShowFontProperties(const CResFontProperties& properties) {
  LoadDialogResources();
  CResTreeFontPropDlg dialog(m_parent, properties);
  dialog.ShowModal();
}

bool CResTreeDialogs::ReplaceImage(CResourceItem& image) {
  // Without a callback the answer is false and the item is not touched.
  return m_program.replaceImage && m_program.replaceImage(image);
}

std::optional<LOGFONTA> CResTreeDialogs::ChooseFont(CPrjDoc& document, const LOGFONTA& font) {
  // A panel that has fonts of its own offers only those and the project's.
  wxWindow* owner = wxGetTopLevelParent(m_parent);
  return ChoosePanelFont(owner, font, &document);
}

void CResTreeDialogs::ImportImageFiles(CPrjDoc& document, const std::vector<CString>& paths) {
  // Does nothing when no callback is set; the same goes for sounds below.
  if (m_program.importImages) m_program.importImages(document, paths);
}

void CResTreeDialogs::ImportSoundFiles(CPrjDoc& document, const std::vector<CString>& paths) {
  if (m_program.importSounds) m_program.importSounds(document, paths);
}

// Builds both property dialogs with sample values and returns them without showing them. The
// structs are locals, which works because the texts are set in the constructors and the font
// dialog keeps a copy.
std::vector<wxDialog*> MakeResourceTreeDialogs(wxWindow* parent) {
  CResImageProperties image;
  image.title = "logo.png Properties";
  image.width = "24";
  image.height = "16";
  CResFontProperties font;
  font.name = qv::kDefaultFaceName;
  font.size = "12";
  font.style = "Regular";
  font.useCount = "3";
  font.sample = "AaBbYyZz";
  qv::SetFaceName(font.font, qv::kDefaultFaceName);
  font.font.lfHeight = -16;
  return {new CResTreeImagePropDlg(parent, image), new CResTreeFontPropDlg(parent, font)};
}

}  // namespace qv::windows
