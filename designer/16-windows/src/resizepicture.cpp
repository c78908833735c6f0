/*
 * Plays a short run of frames in a window whenever the page resize mode changes. ChooseMode
 * fetches the frames between the old and the new mode, NextFrame takes them off the queue on a
 * timer, and Paint draws the one in m_frame. The handlers capture this object, so it has to live
 * as long as the area can be painted.
 */
#include "resizepicture.h"

#include <wx/dcclient.h>

#include "qvgdi/gdi.h"
#include "qvwindows/surface.h"
#include "qvwinmodels/projectpages.h"

namespace qv::windows {

CResizePicture::CResizePicture(wxWindow* area, int mode) : m_area(area) {
  // A mode outside 0 to 2 is taken as 2.
  m_mode = mode >= 0 && mode <= 2 ? mode : 2;
  m_frame = PageResizeStillFrame(m_mode);
  m_area->SetMinSize(wxSize(PageResizePicture::kWidth, PageResizePicture::kHeight));
  m_area->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_area->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
  m_player.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { NextFrame(); });
}

void CResizePicture::ChooseMode(int mode) {
  // Needs the old mode, so it comes before m_mode is overwritten.
  m_frames = PageResizeFrames(m_mode, mode);
  m_mode = mode;
  // With nothing to play the shown frame stays, and a timer still running stops at its next tick.
  if (m_frames.empty()) return;
  // The first frame shows at once and the timer serves the rest: of three frames, the others
  // follow after about 120 and 240 ms.
  NextFrame();
  if (!m_frames.empty()) m_player.Start(120);
}

void CResizePicture::NextFrame() {
  if (m_frames.empty()) {
    m_player.Stop();
    return;
  }
  m_frame = m_frames.front();
  m_frames.erase(m_frames.begin());
  // No erasing is needed, since Paint fills the whole picture.
  m_area->Refresh(false);
  if (m_frames.empty()) m_player.Stop();
}

void CResizePicture::Paint() {
  wxPaintDC dc(m_area);
  const PageResizePicture picture = PageResizeFrame(m_frame);
  // (The notebook's pages are drawn white, whatever colour they report.)
  const COLORREF back = RGB(255, 255, 255);
  const wxImage image = DrawToImage(PageResizePicture::kWidth, PageResizePicture::kHeight, [&](HDC hdc) {
    HBRUSH backBrush = CreateSolidBrush(back);
    const RECT all{0, 0, PageResizePicture::kWidth, PageResizePicture::kHeight};
    FillRect(hdc, &all, backBrush);
    DeleteObject(backBrush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    HBRUSH objectBrush = CreateSolidBrush(RGB(0, 90, 200));
    const auto page = [&](const RECT& outline, const RECT& object) {
      SelectObject(hdc, GetStockObject(WHITE_BRUSH));
      Rectangle(hdc, outline.left, outline.top, outline.right, outline.bottom);
      FillRect(hdc, &object, objectBrush);
    };
    page(picture.page, picture.object);
    page(picture.smallPage, picture.smallObject);
    // The arrow from the page to its smaller self.
    const int y = PageResizePicture::kHeight / 2;
    MoveToEx(hdc, 54, y, nullptr);
    LineTo(hdc, 66, y);
    MoveToEx(hdc, 62, y - 4, nullptr);
    LineTo(hdc, 66, y);
    LineTo(hdc, 61, y + 5);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(objectBrush);
  });
  dc.DrawBitmap(wxBitmap(image), 0, 0);
}

}  // namespace qv::windows
