// The 150 x 100 popup that shows a project image by name (the property
// grid's previews of image rows and entries, the resource lists of its
// dialogs): the picture fitted into it keeping its proportions, over
// white; a press on it puts it away. The images are those of the project
// its owner names at the moment (none: nothing is shown).
#pragma once

#include <wx/dcclient.h>
#include <wx/popupwin.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "qvgdi/cdc.h"
#include "qvimageres/imageres.h"
#include "qvpropgrid/previewpopup.h"
#include "qvwindows/surface.h"

namespace qv::windows {

class CPicturePreview : public IPreviewProject, public IPreviewWindow {
 public:
  CPicturePreview(wxWindow* owner, std::function<CPrjDoc*()> project)
      : m_project(std::move(project)), m_popup(new wxPopupWindow(owner, wxBORDER_SIMPLE)), m_dialog(this, this) {
    m_popup->SetSize(150, 100);
    m_popup->SetBackgroundColour(*wxWHITE);
    m_popup->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(m_popup);
      m_paint = &dc;
      m_dialog.OnPaint();
      m_paint = nullptr;
    });
    // A press on the picture puts it away.
    m_popup->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Hide(); });
    m_dialog.OnInitDialog();
  }
  ~CPicturePreview() override { m_popup->Destroy(); }
  // The picture of a project image; false when the project has none of
  // that name.
  bool Load(const CString& name) { return m_dialog.ShowImage(name) != 0; }
  void Show(const wxPoint& at) {
    m_popup->Move(at);
    if (!m_popup->IsShown()) m_popup->Show();
    m_popup->Refresh();
  }
  void Hide() {
    if (m_popup->IsShown()) m_popup->Hide();
  }
  bool IsShown() const { return m_popup->IsShown(); }
  wxRect OnScreen() const { return m_popup->GetScreenRect(); }

  // ---- IPreviewProject ----
  bool HasCurrentDocument() const override { return m_project() != nullptr; }
  CImageResource* FindImage(const CString& name, bool& found) override;
  // An image list's display picture is a project image of the list's name.
  CImageResource* FindImageListImage(const CString& name) override {
    bool found = false;
    return FindImage(name, found);
  }
  // The grid previews the project's images only: a hovered name never
  // adds one (that is the key images' preview, which the grid does not use).
  CImageResource* AddImage(const CString&) override { return nullptr; }
  // The grid previews pictures only: rich controls are not previewed here.
  CString FindControlDefinition(const CString&) override { return ""; }

  // ---- IPreviewWindow ----
  void MakeTopmost() override {}  // a popup stands above its frame already
  void Invalidate(const CRect&) override { m_popup->Refresh(); }
  void Update() override { m_popup->Update(); }
  void CreateControlWindow(const CRect&, int) override {}
  void LoadMovie(int, const CString&) override {}
  void DrawImage(CImageResource* image, const CRect& rect) override {
    if (!m_paint || !image || rect.Width() <= 0 || rect.Height() <= 0) return;
    // Fitted into the rectangle, keeping its proportions.
    const int w = std::max(1, image->GetWidth()), h = std::max(1, image->GetHeight());
    const double scale = std::min(static_cast<double>(rect.Width()) / w, static_cast<double>(rect.Height()) / h);
    const int fw = std::max(1, static_cast<int>(w * scale)), fh = std::max(1, static_cast<int>(h * scale));
    const CRect fitted((rect.Width() - fw) / 2, (rect.Height() - fh) / 2, (rect.Width() - fw) / 2 + fw,
                       (rect.Height() - fh) / 2 + fh);
    const wxImage picture = DrawToImage(rect.Width(), rect.Height(), [&](HDC hdc) {
      CDC dc(hdc);
      dc.FillSolidRect(CRect(0, 0, rect.Width(), rect.Height()), RGB(255, 255, 255));
      dc.Detach();
      image->PaintDIB(hdc, fitted, 0, 0, 0, 0, 0, FALSE);
    });
    m_paint->DrawBitmap(wxBitmap(picture), rect.left, rect.top);
  }

 private:
  std::function<CPrjDoc*()> m_project;
  wxPopupWindow* m_popup;  // a child window of the owner
  CPropGridPreviewDlg m_dialog;
  wxPaintDC* m_paint = nullptr;  // while the popup paints
};

}  // namespace qv::windows
