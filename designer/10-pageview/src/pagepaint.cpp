// Painting of the page view into an off-screen surface, and the page
// picture export.
#include <algorithm>
#include <fstream>

#include "qvcore/paths.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvgdi/cdc.h"
#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/unknown.h"
#include "qvmodel/rescontainer.h"
#include "qvdocument/pagegroup.h"
#include "qvobjects/kinddraw.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvpageview/rulerscale.h"
#include "pagesurface.h"

using qv::views::CSurface;

namespace {

// The colour of the window around the page.
constexpr COLORREF kWindowColour = RGB(255, 255, 255);
// The largest picture an export writes (either side).
constexpr int kMaxExportSide = 16384;
// The dotted frame of subpage references on the canvas.
constexpr COLORREF kReferenceFrameColour = RGB(128, 128, 128);
constexpr COLORREF kReferenceHighlightColour = RGB(255, 140, 0);
// The navigation arrows on the canvas.
constexpr COLORREF kNavigationArrowColour = RGB(0, 160, 0);

void FillRect(HDC dc, const CRect& rect, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

// An inverted dotted frame (the rubber band); drawing it twice removes it.
void DrawFocusFrame(HDC dc, const CRect& rect) {
  if (rect.Width() <= 0 && rect.Height() <= 0) return;
  for (int x = rect.left; x < rect.right; x += 2) {
    ::PatBlt(dc, x, rect.top, 1, 1, DSTINVERT);
    ::PatBlt(dc, x, rect.bottom - 1, 1, 1, DSTINVERT);
  }
  for (int y = rect.top + 2; y < rect.bottom - 1; y += 2) {
    ::PatBlt(dc, rect.left, y, 1, 1, DSTINVERT);
    ::PatBlt(dc, rect.right - 1, y, 1, 1, DSTINVERT);
  }
}

// The objects the join map's use menu found using the join it was asked
// about: framed in the colour of the join's kind (digital blue, analog
// red, serial black) on the page chosen there (mode 1) or on every page
// (mode 2).
void DrawJoinMapMarks(CDC& dc, CPrjItem& page, const std::vector<CDrawObj*>& objects) {
  const CPrjDoc* document = page.GetDocument();
  const int mode = document ? document->GetJoinMapMode() : 0;
  if (mode != 2 && !(mode == 1 && document->GetJoinMapPage() == &page)) return;
  for (CDrawObj* object : objects) {
    const CObList* marks = object->GetJoinAnimateCtrls();
    int code = 0;
    for (POSITION pos = marks ? marks->GetHeadPosition() : nullptr; pos;)
      if (auto* mark = static_cast<CJoinAnimateCtrl*>(marks->GetNext(pos)); mark->m_nTag == 0) code = mark->m_nCode;
    if (code == 0) continue;
    const COLORREF colour = code == 41 ? RGB(255, 0, 0) : code == 42 ? RGB(0, 0, 0) : RGB(0, 0, 255);
    CRect frame(object->GetPosition());
    frame.NormalizeRect();
    frame.InflateRect(3, 3);
    HPEN pen = ::CreatePen(PS_SOLID, 2, colour);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
  }
}

}  // namespace

void CPageView::DrawGrid(CDC& dc, const CRect& pageClip) const {
  if (!m_pPageItem || !m_pPageItem->GetShowGrid()) return;
  int gx = 0, gy = 0;
  m_pPageItem->GetGridSize(gx, gy);
  if (gx <= 0 || gy <= 0) return;
  const CSize size = GetShownPageSize();
  const int firstX = std::max(0, (static_cast<int>(pageClip.left) + gx - 1) / gx * gx);
  const int firstY = std::max(0, (static_cast<int>(pageClip.top) + gy - 1) / gy * gy);
  // Each row of the grid: its dots from the first column to the last.
  const int lastX = std::min<int>(size.cx, pageClip.right);
  if (lastX < firstX) return;
  const int dots = (lastX - firstX) / gx + 1;
  for (int y = firstY; y <= size.cy && y <= pageClip.bottom; y += gy) qv::gdi::InvertDots(dc, firstX, y, gx, dots);
}

void CPageView::DrawObjects(CDC& dc, const CRect& pageClip, BOOL withSelection) {
  const CSize size = GetShownPageSize();
  // Objects wholly outside the area being painted are left out (their
  // outline, shadow and label reach at most 24 pixels beyond them).
  auto reaches = [&](CDrawObj* object) {
    CRect reach(object->GetPosition());
    reach.NormalizeRect();
    reach.InflateRect(24, 24);
    CRect common;
    return common.IntersectRect(&reach, &pageClip) != FALSE;
  };
  // Objects the project's panel cannot show are not drawn, but the
  // placeholders standing for such objects are; subpage references are
  // drawn over everything else.
  std::vector<CDrawObj*> references;
  for (CDrawObj* object : GetPageObjects()) {
    if (!IsObjectShown(object)) continue;
    const int type = object->GetClassID();
    if (type == 10 || type == 90) {
      references.push_back(object);
      continue;
    }
    if (type != 30 && type != 34 && type != 37 && type != CUnknown::kClassId &&
        !m_pPageItem->IsObjectTypeSupported(type))
      continue;
    if (reaches(object)) object->Draw(&dc, 0, 0, size.cx, size.cy);
  }
  const bool groups = qv::objects::DisplaysGroups(qv::model::HostOf(m_pPageItem->GetProject()));
  if (groups)
    for (CDrawObj* object : GetPageObjects())
      if (object->GetClassID() == 35 && IsObjectShown(object) && object->GetGroupId() != 0)
        object->DrawGroupLabel(&dc, object->GetGroupId());
  for (CDrawObj* reference : references)
    if (reaches(reference)) reference->Draw(&dc, 0, 0, size.cx, size.cy);
  if (groups && m_pPageItem->GetGroupCount() > 0) {
    // A frame around every shown group.
    CPageData* data = m_pPageItem->GetPageData();
    const COLORREF frame = (data ? data->m_crBack : RGB(255, 255, 255)) ^ 0xC0C0C0;
    HPEN pen = ::CreatePen(PS_SOLID, 1, frame);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    for (CGroup* group = m_pPageItem->GetFirstGroup(); group; group = m_pPageItem->GetGroupAfter(group)) {
      const std::vector<CDrawObj*>& members = group->GetMembers();
      if (members.empty() ||
          std::none_of(members.begin(), members.end(), [this](CDrawObj* m) { return IsObjectShown(m); }))
        continue;
      CRect bounds;
      group->GetRect(bounds);
      bounds.InflateRect(5, 5, 6, 6);
      ::Rectangle(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
  }
  if (!withSelection) return;
  // On the canvas a subpage reference's area is framed with grey dots:
  // a reference to a subpage that shows over the page and has nothing to
  // show there would otherwise take clicks where nothing can be seen.
  // Highlight All SubPages: every reference framed in a colour of its own
  // (in place of the dots).
  const bool highlight = m_pPageItem->GetHighlightSubpages() != 0;
  if (highlight) {
    HPEN pen = ::CreatePen(PS_SOLID, 2, kReferenceHighlightColour);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    for (CDrawObj* reference : references) {
      CRect r(reference->GetPosition());
      r.NormalizeRect();
      if (reaches(reference)) ::Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
    }
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
  }
  for (CDrawObj* reference : highlight ? std::vector<CDrawObj*>() : references) {
    CRect r(reference->GetPosition());
    r.NormalizeRect();
    if (r.Width() < 2 || r.Height() < 2 || !reaches(reference)) continue;
    for (int x = r.left; x < r.right; x += 2) {
      dc.SetPixel(x, r.top, kReferenceFrameColour);
      dc.SetPixel(x, r.bottom - 1, kReferenceFrameColour);
    }
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
      dc.SetPixel(r.left, y, kReferenceFrameColour);
      dc.SetPixel(r.right - 1, y, kReferenceFrameColour);
    }
  }
  DrawJoinMapMarks(dc, *m_pPageItem, GetPageObjects());
  DrawNavigationArrows(dc);
  for (CDrawObj* object : GetSelectedObjects()) object->DrawTracker(&dc, 1);
}

void CPageView::DrawNavigationArrows(CDC& dc) {
  // Each arrow: a 32 x 32 box at (left + 6 * step, top + 5) of its object
  // holding a triangle that points the way navigation arrives.
  HBRUSH brush = nullptr;
  HGDIOBJ oldBrush = nullptr, oldPen = nullptr;
  for (CDrawObj* object : GetPageObjects()) {
    const CObList* arrows = object->GetNavigationArrows();
    if (!arrows || arrows->IsEmpty() || !IsObjectShown(object)) continue;
    if (!brush) {
      brush = ::CreateSolidBrush(kNavigationArrowColour);
      oldBrush = ::SelectObject(dc, brush);
      oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    }
    CRect position(object->GetPosition());
    position.NormalizeRect();
    for (POSITION pos = arrows->GetHeadPosition(); pos;) {
      const auto* arrow = static_cast<const CNavigationAnimateCtrl*>(arrows->GetNext(pos));
      // The frame of the clip sways the triangle the way it points.
      const int shift = NavigationArrowShift(arrow->m_nFrame);
      static constexpr int kDx[4] = {0, 1, 0, -1}, kDy[4] = {-1, 0, 1, 0};
      const int way = arrow->m_nDirection >= 0 && arrow->m_nDirection < 4 ? arrow->m_nDirection : 3;
      const int x = position.left + 6 * arrow->m_nStep + kDx[way] * shift, y = position.top + 5 + kDy[way] * shift;
      POINT p[3];
      switch (arrow->m_nDirection) {
        case 0:
          p[0] = {x + 16, y + 4};
          p[1] = {x + 28, y + 28};
          p[2] = {x + 4, y + 28};
          break;  // up
        case 1:
          p[0] = {x + 28, y + 16};
          p[1] = {x + 4, y + 28};
          p[2] = {x + 4, y + 4};
          break;  // right
        case 2:
          p[0] = {x + 16, y + 28};
          p[1] = {x + 4, y + 4};
          p[2] = {x + 28, y + 4};
          break;  // down
        default:
          p[0] = {x + 4, y + 16};
          p[1] = {x + 28, y + 4};
          p[2] = {x + 28, y + 28};
          break;  // left
      }
      ::Polygon(dc, p, 3);
    }
  }
  if (!brush) return;
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(brush);
}

int CPageView::NavigationArrowShift(int frame) {
  static constexpr int kShift[kNavigationFrames] = {0, 1, 2, 3, 2, 1};
  return frame >= 0 && frame < kNavigationFrames ? kShift[frame] : 0;
}

CRect CPageView::NavigationArrowBox(const CDrawObj& object, const CNavigationAnimateCtrl& arrow) {
  CRect position(object.GetPosition());
  position.NormalizeRect();
  CRect box(position.left + 6 * arrow.m_nStep, position.top + 5, position.left + 6 * arrow.m_nStep + 32,
            position.top + 5 + 32);
  DocToClient(box);
  return box;
}

BOOL CPageView::HasNavigationArrows() const {
  if (!m_pPageItem) return FALSE;
  for (CDrawObj* object : GetPageObjects()) {
    const CObList* arrows = object->GetNavigationArrows();
    if (!arrows || !IsObjectShown(object)) continue;
    for (POSITION pos = arrows->GetHeadPosition(); pos;)
      if (static_cast<const CNavigationAnimateCtrl*>(arrows->GetNext(pos))->m_bPlaying) return TRUE;
  }
  return FALSE;
}

BOOL CPageView::StepNavigationArrows() {
  if (!m_pPageItem) return FALSE;
  BOOL any = FALSE;
  for (CDrawObj* object : GetPageObjects()) {
    const CObList* arrows = object->GetNavigationArrows();
    if (!arrows || !IsObjectShown(object)) continue;
    for (POSITION pos = arrows->GetHeadPosition(); pos;) {
      auto* arrow = static_cast<CNavigationAnimateCtrl*>(arrows->GetNext(pos));
      if (!arrow->m_bPlaying) continue;
      arrow->m_nFrame = (arrow->m_nFrame + 1) % kNavigationFrames;
      InvalidateClient(NavigationArrowBox(*object, *arrow));
      any = TRUE;
    }
  }
  return any;
}

void CPageView::PaintPage(CDC& dc, BOOL withSelection) {
  if (!m_pPageItem) return;
  const CSize size = GetShownPageSize();
  const CRect page(0, 0, size.cx, size.cy);
  CPageData* data = m_pPageItem->GetPageData();
  FillRect(dc, page, data ? data->m_crBack : RGB(255, 255, 255));
  if (m_pRichPage) {
    // A rich page is what its container draws.
    m_pRichPage->Draw(dc);
    return;
  }
  if (data) {
    CObjectResource* item = data->GetResContainer().GetResourceItem();
    if (CImageResource* image = item ? item->GetImageResource() : nullptr) {
      image->SetZoom(1);
      image->SetPageSize(size.cx, size.cy);
      image->PaintDIB(dc, page, size.cx, size.cy, 0, 0, 0, FALSE);
    }
  }
  DrawObjects(dc, page, withSelection);
}

void CPageView::Paint(CDC& surface, const CRect& clientRect, const CPoint& origin) {
  HDC dc = surface;
  CRect target(clientRect);
  target.OffsetRect(-origin.x, -origin.y);
  if (!m_pPageItem) {
    FillRect(dc, target, kWindowColour);
    return;
  }
  const CSize size = GetShownPageSize();
  // The page area being painted, widened by one pixel.
  CRect pageClip(clientRect);
  ClientToDoc(pageClip);
  pageClip.InflateRect(1, 1);
  // The page's own area in it (empty beside the page): objects that stick
  // out of the page are drawn over the window around it too.
  CRect pageArea;
  pageArea.IntersectRect(&pageClip, CRect(0, 0, size.cx, size.cy));
  // At 100 % the page's area is drawn straight into the surface, filled
  // with the page's colour before anything else: the window's colour
  // goes only around it.
  CRect covered(0, 0, 0, 0);
  POINT surfaceOrigin{};
  ::GetViewportOrgEx(dc, &surfaceOrigin);
  if (m_nZoomPercent == 100 && surfaceOrigin.x == 0 && surfaceOrigin.y == 0 && !pageArea.IsRectEmpty()) {
    const CPoint inset = GetPageInset();
    CRect page(pageArea);
    page.OffsetRect(-m_scroll.x + inset.x - origin.x, -m_scroll.y + inset.y - origin.y);
    if (!covered.IntersectRect(&page, &target)) covered.SetRectEmpty();
  }
  if (covered.IsRectEmpty()) {
    FillRect(dc, target, kWindowColour);
  } else {
    FillRect(dc, CRect(target.left, target.top, target.right, covered.top), kWindowColour);
    FillRect(dc, CRect(target.left, covered.top, covered.left, covered.bottom), kWindowColour);
    FillRect(dc, CRect(covered.right, covered.top, target.right, covered.bottom), kWindowColour);
    FillRect(dc, CRect(target.left, covered.bottom, target.right, target.bottom), kWindowColour);
  }
  PaintPageSurround(surface, target, origin);
  PaintPageArea(surface, target, origin, pageClip, pageArea);
  if (!m_rubberBand.IsRectEmpty()) {
    CRect band(m_rubberBand);
    band.OffsetRect(-origin.x, -origin.y);
    DrawFocusFrame(dc, band);
  }
  for (CRect track : m_trackRects) {
    track.OffsetRect(-origin.x, -origin.y);
    DrawFocusFrame(dc, track);
  }
  if (AreRulersShown()) DrawRulers(surface, target, origin);
}

void CPageView::PaintPageArea(CDC& surface, const CRect& target, const CPoint& origin, const CRect& pageClip,
                              const CRect& pageArea) {
  HDC dc = surface;
  const CSize size = GetShownPageSize();
  CPageData* data = m_pPageItem->GetPageData();
  const COLORREF back = data ? data->m_crBack : RGB(255, 255, 255);
  auto drawLayer = [&](HDC layer) {
    CDC layerDc(layer);
    if (!pageArea.IsRectEmpty()) FillRect(layer, pageArea, back);
    if (m_pRichPage) {
      // The container draws the rich page and its children, and its own
      // placement grid.
      if (!pageArea.IsRectEmpty()) m_pRichPage->Draw(layer);
      layerDc.Detach();
      return;
    }
    if (data && !pageArea.IsRectEmpty()) {
      CObjectResource* item = data->GetResContainer().GetResourceItem();
      if (CImageResource* image = item ? item->GetImageResource() : nullptr) {
        image->SetZoom(m_nZoom);
        image->SetPageSize(size.cx, size.cy);
        image->PaintDIB(layer, CRect(0, 0, size.cx, size.cy), size.cx, size.cy, 0, 0, 0, FALSE);
      }
    }
    DrawGrid(layerDc, pageClip);
    DrawObjects(layerDc, pageClip, TRUE);
    layerDc.Detach();
  };
  const bool unscaled = m_nZoomPercent == 100;
  if (unscaled) {
    // Page pixels are client pixels: draw straight into the surface,
    // clipped to the area being painted.
    HRGN clip = ::CreateRectRgnIndirect(&target);
    ::SelectClipRgn(dc, clip);
    POINT previous{};
    const CPoint inset = GetPageInset();
    ::SetViewportOrgEx(dc, -m_scroll.x + inset.x - origin.x, -m_scroll.y + inset.y - origin.y, &previous);
    drawLayer(dc);
    ::SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    ::SelectClipRgn(dc, nullptr);
    ::DeleteObject(clip);
  } else {
    // Other zooms: what is painted of the page and of the objects around
    // it at 100 % (the window's colour beside the page), stretched onto
    // the surface.
    CRect drawn(CRect(0, 0, size.cx, size.cy));
    for (CDrawObj* object : GetPageObjects()) {
      CRect reach(object->GetPosition());
      reach.NormalizeRect();
      reach.InflateRect(24, 24);
      drawn.UnionRect(&drawn, &reach);
    }
    CRect area;
    if (!area.IntersectRect(&drawn, &pageClip)) return;
    CSurface layer(area.Width(), area.Height());
    if (!layer.IsValid()) return;
    ::SetViewportOrgEx(layer.Dc(), -area.left, -area.top, nullptr);
    FillRect(layer.Dc(), area, kWindowColour);
    drawLayer(layer.Dc());
    ::SetViewportOrgEx(layer.Dc(), 0, 0, nullptr);
    CRect device(area);
    DocToClient(device);
    device.OffsetRect(-origin.x, -origin.y);
    HRGN clip = ::CreateRectRgnIndirect(&target);
    ::SelectClipRgn(dc, clip);
    ::StretchBlt(dc, device.left, device.top, device.Width(), device.Height(), layer.Dc(), 0, 0, area.Width(),
                 area.Height(), SRCCOPY);
    ::SelectClipRgn(dc, nullptr);
    ::DeleteObject(clip);
  }
}

void CPageView::DrawRulers(CDC& surface, const CRect& target, const CPoint& origin) {
  HDC dc = surface;
  // The client area (the scroll size for a view without a window).
  CSize area = m_pHost ? m_pHost->GetClientArea() : CSize(0, 0);
  if (area.cx <= 0 || area.cy <= 0) area = GetScrollSize();
  HRGN clip = ::CreateRectRgnIndirect(&target);
  ::SelectClipRgn(dc, clip);
  // Strips (client), then ticks every 10 page units: long ones every 100
  // with the number, middle ones at 50.
  const CRect top(kRulerSize, 0, std::max<int>(area.cx, kRulerSize), kRulerSize);
  const CRect left(0, kRulerSize, kRulerSize, std::max<int>(area.cy, kRulerSize));
  auto shifted = [&](CRect r) {
    r.OffsetRect(-origin.x, -origin.y);
    return r;
  };
  FillRect(dc, shifted(top), RGB(236, 236, 236));
  FillRect(dc, shifted(left), RGB(236, 236, 236));
  FillRect(dc, shifted(CRect(0, 0, kRulerSize, kRulerSize)), RGB(212, 212, 212));
  FillRect(dc, shifted(CRect(top.left, top.bottom - 1, top.right, top.bottom)), RGB(128, 128, 128));
  FillRect(dc, shifted(CRect(left.right - 1, left.top, left.right, left.bottom)), RGB(128, 128, 128));
  CDC text(dc);
  const int previousMode = text.SetBkMode(TRANSPARENT);
  const COLORREF previousColour = text.SetTextColor(RGB(0, 0, 0));
  for (int axis = 0; axis < 2; ++axis) {
    const BOOL horizontal = axis == 0;
    int lower = 0, upper = 0;
    GetRulerRange(horizontal, lower, upper);
    // The scale of the visible page units: a label every 100, ticks every
    // 10 with a longer one at 50.
    const int length = (horizontal ? area.cx : area.cy) - kRulerSize;
    if (length <= 0) continue;
    const qv::views::RulerScale scale = qv::views::MakeRulerScale(length, kRulerSize - 1, lower, upper, 100, 10);
    for (const qv::views::RulerTick& tick : scale.ticks) {
      const int position = kRulerSize + tick.at;
      const CRect mark = horizontal ? CRect(position, tick.reach, position + 1, kRulerSize - 1)
                                    : CRect(tick.reach, position, kRulerSize - 1, position + 1);
      FillRect(dc, shifted(mark), RGB(64, 64, 64));
    }
    for (const qv::views::RulerLabel& label : scale.labels) {
      const int position = kRulerSize + label.at;
      CString number = label.text;
      number.Trim();
      if (horizontal) {
        // Centred on its tick, in the upper half of the strip (not into
        // the corner).
        const CSize extent = text.GetTextExtent(number);
        if (position - extent.cx / 2 < kRulerSize) continue;
        text.TextOut(position - extent.cx / 2 - origin.x, -origin.y - 1, number);
      } else if (position > kRulerSize) {
        // Down the strip, one digit under the other.
        for (int i = 0; i < number.GetLength(); ++i)
          text.TextOut(1 - origin.x, position + 1 + i * 9 - origin.y, CString(number.Mid(i, 1)));
      }
    }
  }
  text.SetTextColor(previousColour);
  text.SetBkMode(previousMode);
  text.Detach();
  // The cursor lines.
  if (m_ptCursorClient.x >= kRulerSize && m_ptCursorClient.y >= kRulerSize) {
    ::PatBlt(dc, m_ptCursorClient.x - origin.x, -origin.y, 1, kRulerSize - 1, DSTINVERT);
    ::PatBlt(dc, -origin.x, m_ptCursorClient.y - origin.y, kRulerSize - 1, 1, DSTINVERT);
  }
  ::SelectClipRgn(dc, nullptr);
  ::DeleteObject(clip);
}

BOOL CPageView::RenderPagePicture(qv::image::Image& picture) {
  if (!m_pPageItem) return FALSE;
  const CSize size = GetShownPageSize();
  if (size.cx <= 0 || size.cy <= 0 || size.cx > kMaxExportSide || size.cy > kMaxExportSide) return FALSE;
  CSurface surface(size.cx, size.cy);
  if (!surface.IsValid()) return FALSE;
  CDC dc(surface.Dc());
  PaintPage(dc, FALSE);
  dc.Detach();
  picture = surface.ToImage();
  return TRUE;
}

COLORREF CPageView::GetClientPixel(const CPoint& client) {
  CSurface surface(1, 1);
  if (!surface.IsValid()) return RGB(255, 255, 255);
  CDC dc(surface.Dc());
  Paint(dc, CRect(client.x, client.y, client.x + 1, client.y + 1), client);
  dc.Detach();
  return surface.Pixel(0, 0);
}

BOOL CPageView::ExportPageImage(const CString& path) {
  qv::image::Image picture(1, 1);
  if (!RenderPagePicture(picture)) return FALSE;
  const CSize size = GetShownPageSize();
  if (m_bLimitExportSize && (size.cx > 800 || size.cy > 600)) {
    // Shrink to fit 800 x 600, keeping the proportions.
    const double scale = std::min(800.0 / size.cx, 600.0 / size.cy);
    picture.Resample(std::max(1, static_cast<int>(size.cx * scale)), std::max(1, static_cast<int>(size.cy * scale)));
  }
  std::vector<std::uint8_t> bytes;
  bool encoded = false;
  switch (qv::image::FormatFromExtension(path.GetString())) {
    case qv::image::Format::Png: encoded = qv::image::EncodePng(picture, bytes); break;
    case qv::image::Format::Jpeg: encoded = qv::image::EncodeJpeg(picture, 90, bytes); break;
    case qv::image::Format::Bmp: encoded = qv::image::EncodeBmp(picture, bytes); break;
    case qv::image::Format::Gif: encoded = qv::image::EncodeGif(picture, bytes); break;
    default: return FALSE;
  }
  if (!encoded) return FALSE;
  std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out ? TRUE : FALSE;
}
