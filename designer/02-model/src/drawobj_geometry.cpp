// The drawing object's geometry: handles, hit tests, moves and resizes with
// the page grid, the page-extent rules, selection marks, locking and group
// membership.
#include <algorithm>
#include <cstdlib>

#include "qvcore/stringtable.h"
#include "qvgdi/cdc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawview.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/objectroles.h"
#include "qvpanelcaps/pnl.h"

namespace {

constexpr int kTypeLine = 4;
constexpr int kTypeSubpageRef = 10;
constexpr int kTypeScript = 35;

// The system's sizing cursors.
constexpr int kCursorSizeNWSE = 32642;
constexpr int kCursorSizeNESW = 32643;
constexpr int kCursorSizeWE = 32644;
constexpr int kCursorSizeNS = 32645;

// String-table id of the type name of template documents.
constexpr UINT kTemplateTypeNameId = 51563;

int LineThickness(const CDrawObj& obj) {
  const auto* line = dynamic_cast<const CLineObjectValues*>(&obj);
  return line ? line->GetLineWidth() : 0;
}

// Both sizes are zeroed first, so a null page leaves zeros. A page that does not snap still
// reports its grid size along with the false answer.
bool PageSnaps(const CObjectPage* page, int& gx, int& gy) {
  gx = gy = 0;
  if (!page) return false;
  page->GetGridSize(gx, gy);
  return page->IsSnapToGrid() && gx > 0 && gy > 0;
}

CRect Ordered(const CRect& r) {
  CRect o(r);
  o.NormalizeRect();
  return o;
}

}  // namespace

// ---- Outline margin and page extent -------------------------------------------------

int CDrawObj::GetOutlineMargin() const {
  // A style counts differently by panel code: style 3 has a margin of 8 on code 1 but none on code
  // 3, where styles 1 and 2 have it. MoveTo and the page checks add it on the right and bottom
  // only.
  const int code = GetPanel().GetPanelCode();
  if (code == 1 && (m_nStyle == 2 || m_nStyle == 3)) return 8;
  if ((code == 3 || code == 4) && (m_nStyle == 1 || m_nStyle == 2)) return 8;
  return 0;
}

// ---- Handles --------------------------------------------------------------------------

CPoint CDrawObj::GetHandle(int handle) {
  // Handles run clockwise from 1 at the top left, so odd numbers are corners and even numbers edge
  // midpoints. Division truncates: left 100 and right 201 give a middle of 150. An unknown number
  // gets the top-left corner.
  const CRect& r = m_position;
  const int cx = r.left + r.Width() / 2;
  const int cy = r.top + r.Height() / 2;
  switch (handle) {
    case 2: return CPoint(cx, r.top);
    case 3: return CPoint(r.right, r.top);
    case 4: return CPoint(r.right, cy);
    case 5: return CPoint(r.right, r.bottom);
    case 6: return CPoint(cx, r.bottom);
    case 7: return CPoint(r.left, r.bottom);
    case 8: return CPoint(r.left, cy);
    default: return CPoint(r.left, r.top);
  }
}

int CDrawObj::GetHandleCursor(int handle) {
  switch (handle) {
    case 2:
    case 6: return kCursorSizeNS;
    case 3:
    case 7: return kCursorSizeNESW;
    case 4:
    case 8: return kCursorSizeWE;
    default: return kCursorSizeNWSE;
  }
}

// The square is built in client coordinates and converted back: a handle at client (50, 80) covers
// (47, 77) to (53, 83). The result is ordered because HitTest compares left with right and top
// with bottom.
CRect CDrawObj::GetHandleRect(int handle, CDrawView* view) {
  CPoint p = GetHandle(handle);
  if (view) view->DocToClient(p);
  CRect rect(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
  if (view) view->ClientToDoc(rect);
  return Ordered(rect);
}

// ---- Hit tests ------------------------------------------------------------------------

int CDrawObj::HitTest(int x, int y, CDrawView* view, BOOL selected) {
  // An unselected object answers 1 for a hit inside its rectangle. A selected one answers a handle
  // number, the lowest where squares overlap, so 1 then means the top-left handle.
  if (!selected) {
    const CRect& r = m_position;
    return (x >= r.left && x < r.right && y >= r.top && y < r.bottom) ? 1 : 0;
  }
  const int count = GetHandleCount();
  for (int h = 1; h <= count; ++h) {
    CRect rc = GetHandleRect(h, view);
    // A zoom factor of 3 widens the square by 2 on each side; a factor of 1 leaves it as it is.
    if (m_pPageItem && m_pPageItem->GetZoomFactor() > 0) {
      const int grow = m_pPageItem->GetZoomFactor() - 1;
      rc.InflateRect(grow, grow);
    }
    if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) {
      m_nRuntime5 = h;
      return h;
    }
  }
  return 0;
}

// The position is converted to client coordinates before comparing, so the rectangle passed in
// must be in client coordinates too.
BOOL CDrawObj::Intersects(const CRect& rect) {
  CDrawView* view = m_pPageItem ? m_pPageItem->GetView() : nullptr;
  if (!view) return FALSE;
  CRect pos(m_position);
  view->DocToClient(pos);
  pos.NormalizeRect();
  const bool line = GetClassID() == kTypeLine;
  // IntersectRect finds nothing in common with an empty rectangle, so a flat position needs some
  // thickness first. A line grows by its own width; another object at client y 100 is tested as 84
  // to 116.
  if (pos.Height() == 0) {
    if (line) {
      if (GetPageSize().cy < pos.bottom) return TRUE;
      pos.bottom += LineThickness(*this);
    } else {
      pos.top -= 16;
      pos.bottom += 16;
    }
  }
  if (pos.Width() == 0) {
    if (line) {
      pos.right += LineThickness(*this);
    } else {
      pos.left -= 16;
      pos.right += 16;
    }
  }
  CRect other = Ordered(rect);
  CRect common;
  return common.IntersectRect(&other, &pos) ? TRUE : FALSE;
}

// Compares in document coordinates; the view has to exist but converts nothing here. Only a side
// of zero length is padded.
BOOL CDrawObj::HitTestPagePosition(int x, int y) {
  if (!m_pPageItem || !m_pPageItem->GetView()) return FALSE;
  CRect pos(m_position);
  const bool line = GetClassID() == kTypeLine;
  if (pos.Height() == 0) {
    if (line) {
      pos.top -= LineThickness(*this);
    } else {
      pos.top -= 16;
      pos.bottom += 16;
    }
  }
  if (pos.Width() == 0) {
    if (line) {
      pos.left -= LineThickness(*this);
    } else {
      pos.left -= 16;
      pos.right += 16;
    }
  }
  return pos.PtInRect(CPoint(x, y));
}

CDrawObj* CDrawObj::HitTestPoint(int x, int y) {
  if (m_position.PtInRect(CPoint(x, y)) || HitTestPagePosition(x, y)) return this;
  return nullptr;
}

// ---- Moving -----------------------------------------------------------------------------

void CDrawObj::MoveTo(const CRect& rect, CDrawView* view) {
  // IsLocked also covers protected objects and template documents. The refusal is silent, so a
  // caller has to look at m_position to learn whether the move happened.
  if (rect == m_position || IsLocked()) return;
  const int type = GetClassID();
  int gx = 0;
  int gy = 0;
  // Refuses a rectangle smaller than one grid cell: with a 10 by 10 grid, a width of 8 changes
  // nothing. Absolute values are used because a resize may have reversed the sides. A null view
  // skips this check.
  if (view && type != kTypeLine && type != 29 && type != 85 && (m_nOptionFlagH || m_nRuntimeFlag2) &&
      PageSnaps(m_pPageItem, gx, gy)) {
    if (std::abs(rect.Width()) < gx || std::abs(rect.Height()) < gy) return;
  }
  // The old area must be invalidated while m_position still holds it, otherwise the object's
  // former image would stay on screen.
  if (view) {
    const int margin = GetOutlineMargin();
    CRect old(m_position);
    old.InflateRect(0, 0, margin, margin);
    view->InvalidatePageRect(old);
    m_position = rect;
    CRect now(m_position);
    now.InflateRect(0, 0, margin, margin);
    view->InvalidatePageRect(now);
    if (type == kTypeScript) MoveToRect(m_position);
    if (!m_groupIds.IsEmpty() && m_pPageItem) {
      const CRect group = m_pPageItem->GetGroupBounds(GetGroupId());
      if (!group.IsRectNull()) view->InvalidatePageRect(group);
    }
    return;
  }
  Invalidate();
  m_position = rect;
  Invalidate();
  if (type == kTypeScript) MoveToRect(m_position);
}

void CDrawObj::MoveHandleTo(int handle, CPoint point, CDrawView* view) {
  CRect r(m_position);
  switch (handle) {
    case 1:
      r.left = point.x;
      r.top = point.y;
      break;
    case 2: r.top = point.y; break;
    case 3:
      r.right = point.x;
      r.top = point.y;
      break;
    case 4: r.right = point.x; break;
    case 5:
      r.right = point.x;
      r.bottom = point.y;
      break;
    case 6: r.bottom = point.y; break;
    case 7:
      r.left = point.x;
      r.bottom = point.y;
      break;
    case 8: r.left = point.x; break;
    default: break;
  }
  int gx = 0;
  int gy = 0;
  // One corner is snapped: the bottom right for handles 4, 5 and 6, the top right for 3, the
  // bottom left for 7, otherwise the top left. Both coordinates are written back, so edge handle 4
  // can align the bottom side too.
  if (view && PageSnaps(m_pPageItem, gx, gy)) {
    LONG* cornerX = &r.left;
    LONG* cornerY = &r.top;
    switch (handle) {
      case 3: cornerX = &r.right; break;
      case 4:
      case 5:
      case 6:
        cornerX = &r.right;
        cornerY = &r.bottom;
        break;
      case 7: cornerY = &r.bottom; break;
      default: break;
    }
    const CPoint snapped = view->SnapToGrid(CPoint(*cornerX, *cornerY));
    *cornerX = snapped.x;
    *cornerY = snapped.y;
    // Stored before MoveTo runs, so it changes even when the move is then refused.
    m_lastSnappedPoint = snapped;
  } else {
    m_lastSnappedPoint = point;
  }
  // Such a line stays horizontal because the dragged end's y is copied to the other end. This
  // follows snapping so that both ends take the snapped value.
  if (GetPanel().GetCompilerType() == 13 && GetClassID() == kTypeLine) {
    if (handle == 1) {
      r.left = 0;
      r.bottom = r.top;
    } else if (handle == 5) {
      r.right = 0;
      r.top = r.bottom;
    }
  }
  // Kinds that keep a ratio fit the rectangle before it is taken.
  ConstrainResizeRect(0, 0, r);
  MoveTo(r, view);
}

void CDrawObj::ConstrainResizeRect(int, int, CRect&) {}

// Width and height are measured before left and top are reordered, because right and bottom are
// rebuilt from them. Left 80 and right 30 give width 50, then 30 to 80.
void CDrawObj::NormalizeNewRect() {
  CRect& r = m_position;
  const int width = std::abs(r.right - r.left);
  const int height = std::abs(r.bottom - r.top);
  r.left = std::min(r.left, r.right);
  r.top = std::min(r.top, r.bottom);
  int gx = 0;
  int gy = 0;
  if (m_pPageItem) m_pPageItem->GetGridSize(gx, gy);
  const CSize page = GetPageSize();
  const int type = GetClassID();
  const bool line = type == kTypeLine;
  // An object placed without dragging gets one grid cell, while a line may keep zero width. With a
  // grid of 8, a start at 40 gives 40 to 48; at the right edge of a 320 wide page the cell turns
  // inward to 312 to 320.
  if (width != 0 || line) {
    r.right = r.left + width;
  } else if (r.left < page.cx) {
    if (r.left < 0) r.left = 0;
    r.right = r.left + gx;
  } else {
    r.right = r.left;
    r.left = r.right - gx;
  }
  if (height != 0 || line) {
    r.bottom = r.top + height;
  } else if (r.top < page.cy) {
    if (r.top < 0) r.top = 0;
    r.bottom = r.top + gy;
  } else {
    r.bottom = r.top;
    r.top = r.bottom - gy;
  }
  if (GetPanel().GetPanelCode() == 11 && type != kTypeLine && type != kTypeSubpageRef && r.Height() > gy)
    r.bottom = r.top + gy;
}

void CDrawObj::CheckSizeAgainstPage() {
  CRect r = Ordered(m_position);
  // Written directly, so the sides are put in order even on a locked object, which MoveTo would
  // refuse.
  if (!(r == m_position)) m_position = r;
  const CSize page = GetPageSize();
  if (r.Width() > page.cx) r.right = r.left + page.cx;
  if (r.Height() > page.cy) r.bottom = r.top + page.cy;
  const int margin = GetOutlineMargin();
  if (r.left < 0) r.OffsetRect(-r.left, 0);
  // The margin has to fit as well: on a 320 wide page with margin 8, 300 to 340 shifts left by 28
  // to 272 to 312.
  if (r.right + margin > page.cx) r.OffsetRect(page.cx - (r.right + margin), 0);
  // Vertically a line only has to touch the page: one whose bottom is at -5 moves down by 5, and
  // one whose top lies past the page height moves up to it.
  if (GetClassID() != kTypeLine) {
    if (r.top < 0) r.OffsetRect(0, -r.top);
    if (r.bottom + margin > page.cy) r.OffsetRect(0, page.cy - (r.bottom + margin));
  } else {
    if (r.bottom < 0) r.OffsetRect(0, -r.bottom);
    if (r.top > page.cy) r.OffsetRect(0, page.cy - r.top);
  }
  // The null view keeps the grid's minimum size out of this move. MoveTo may return without doing
  // anything, so the refreshes below do not depend on it.
  MoveTo(r, nullptr);
  MoveToRect(m_position);
  Invalidate();
  CDrawView* view = m_pPageItem ? m_pPageItem->GetView() : nullptr;
  if (view) view->OnUpdate(ViewUpdate::kEverything, nullptr);
  if (CModelHost* host = qv::model::HostOf(*this)) {
    host->ClearObjectProperties(GetDocument());
    if (host->HasMainWindow()) ShowObjectProperties(view);
  }
}

BOOL CDrawObj::IsInsidePage() {
  if (!m_pPageItem) return FALSE;
  int style = m_nStyle;
  const int code = GetPanel().GetPanelCode();
  // On these codes styles 1 and 2 become 2 and 3, and other values become 0. A nonzero result then
  // reserves 8 units: on a 320 wide page a right side of 312 fits and 313 does not.
  if (code == 3 || code == 4) style = style == 1 ? 2 : (style == 2 ? 3 : 0);
  const CRect& r = m_position;
  if (r.Width() == 0 || r.Height() == 0) return FALSE;
  if (std::min(r.left, r.right) < 0 || std::min(r.top, r.bottom) < 0) return FALSE;
  const int extra = style != 0 ? 8 : 0;
  const CSize page = GetPageSize();
  return (page.cx >= std::max(r.left, r.right) + extra && page.cy >= std::max(r.top, r.bottom) + extra) ? TRUE : FALSE;
}

// Answers 4 when the warning is turned off, and 3 for an object on the page, or 2 for kTypeScript.
// Off the page, compiler type 13 gives 2, no host gives 3, and otherwise the dialog decides.
int CDrawObj::CheckOffPage() {
  const CString warn = qv::model::host::ProfileString(GetDocument(), "Properties", "WarnOnObjectsOffPage", "True");
  if (warn.IsEmpty() || (warn[0] != 'T' && warn[0] != 't')) return 4;
  const CRect r = Ordered(m_position);
  const int margin = GetOutlineMargin();
  const int farX = r.right + margin;
  const int farY = r.bottom + margin;
  const CSize page = GetPageSize();
  bool off;
  if (GetClassID() == kTypeLine) {
    off = r.left < 0 || r.top < 0 || r.right < 0 || r.bottom < 0 || page.cx < r.left || page.cy < r.top ||
          page.cx < farX || page.cy < farY;
  } else {
    off = r.left < 0 || r.top < 0 || page.cx < farX || page.cy < farY;
  }
  if (!off) return GetClassID() == kTypeScript ? 2 : 3;
  if (GetPanel().GetCompilerType() == 13) return 2;
  CModelHost* host = qv::model::HostOf(*this);
  if (!host) return 3;
  BOOL warnAgain = TRUE;
  const int answer = host->ShowObjectOffPageDialog(this, warnAgain);
  // Saved whatever the answer was. With "False" stored, the next call returns 4 before it looks at
  // the position.
  qv::model::host::WriteProfile(GetDocument(), "Properties", "WarnOnObjectsOffPage", warnAgain ? "True" : "False");
  return answer;
}

// ---- Redrawing and the view's selection -------------------------------------------------

void CDrawObj::Invalidate() {
  if (m_pPageItem) m_pPageItem->UpdateObjectViews(ViewUpdate::kObject, this);
}

void CDrawObj::DeselectAndRedraw(const CRect& rect) {
  CDrawView* view = m_pPageItem ? m_pPageItem->GetView() : nullptr;
  if (!view) return;
  view->Deselect(this);
  view->InvalidatePageRect(rect);
}

BOOL CDrawObj::IsFirstSelected() {
  CDrawView* view = m_pPageItem ? m_pPageItem->GetView() : nullptr;
  return (view && view->GetSelection().GetPrimary() == this) ? TRUE : FALSE;
}

// ---- Selection marks ----------------------------------------------------------------------

void CDrawObj::NormalizePosition() { m_position.NormalizeRect(); }

// Objects with handles are marked at each handle according to state. Those without get one outline
// or lock mark, and state plays no part there.
void CDrawObj::DrawTracker(CDC* dc, int state) {
  if (!dc) return;
  CDrawView* view = m_pPageItem ? m_pPageItem->GetView() : nullptr;
  const BOOL locked = IsLocked();
  const BOOL isProtected = IsProtected();
  const int count = GetHandleCount();
  if (count != 0) {
    // The primary selected object is drawn in state 3 even when the caller passed 0.
    if (view && view->GetSelection().IsPrimary(this)) state = 3;
    if (state < 1) return;
    // Inverting a square twice restores its pixels, so a second identical call erases the plain
    // marks.
    if (state == 1 || state == 2) {
      for (int h = 1; h <= count; ++h) {
        const CPoint p = GetHandle(h);
        if (locked || isProtected)
          DrawLockMark(dc, p.x - 3, p.y - 3);
        else
          dc->PatBlt(p.x - 3, p.y - 3, 7, 7, DSTINVERT);
      }
      return;
    }
    HPEN black = ::CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HPEN white = ::CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    HGDIOBJ oldPen = dc->SelectObject(black);
    HGDIOBJ oldBrush = dc->SelectStockObject(NULL_BRUSH);
    const bool multiple = view && view->GetSelectionCount() != 1;
    for (int h = 1; h <= count; ++h) {
      CPoint p = GetHandle(h);
      if (m_nRuntime6 && view) view->DocToClient(p);
      // With several objects selected, a locked one shows locks on its even handles, the edge
      // midpoints, and frames on its corners. A protected one shows locks throughout.
      const bool mark = isProtected || (locked && (!multiple || h % 2 == 0));
      if (mark) {
        DrawLockMark(dc, p.x - 3, p.y - 3);
        continue;
      }
      CRect rc(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
      rc.OffsetRect(1, 1);
      dc->SelectObject(white);
      dc->Rectangle(rc);
      rc.InflateRect(1, 1);
      dc->SelectObject(black);
      dc->Rectangle(rc);
    }
    // The pens must leave the device context before deletion, because GDI does not delete a pen
    // that is still selected.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    ::DeleteObject(black);
    ::DeleteObject(white);
    return;
  }
  if (!ShowsSelectionOutline()) return;
  if (locked || isProtected) {
    DrawLockMark(dc, m_position.left, m_position.top);
    return;
  }
  HPEN black = ::CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  HPEN white = ::CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
  HGDIOBJ oldPen = dc->SelectObject(black);
  HGDIOBJ oldBrush = dc->SelectStockObject(NULL_BRUSH);
  CRect rc(m_position);
  rc.InflateRect(5, 5);
  dc->Rectangle(rc);
  rc.InflateRect(1, 1);
  dc->SelectObject(white);
  dc->Rectangle(rc);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  ::DeleteObject(black);
  ::DeleteObject(white);
}

// Tests the lock state itself, so a call for an unlocked object draws nothing.
void CDrawObj::DrawLockMark(CDC* dc, int x, int y) {
  if (!dc || !(IsLocked() || IsProtected())) return;
  // The shackle: a wide white arc with a thin black one over it.
  HPEN white = ::CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
  HPEN black = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = dc->SelectObject(white);
  // Arcs run counterclockwise by default, so going from the right end to the left one draws the
  // upper half.
  dc->Arc(x - 2, y - 6, x + 8, y + 1, x + 8, y - 3, x - 2, y - 3);
  dc->SelectObject(black);
  dc->Arc(x - 2, y - 6, x + 8, y + 1, x + 8, y - 3, x - 2, y - 3);
  dc->SelectObject(oldPen);
  ::DeleteObject(white);
  ::DeleteObject(black);
  dc->FillSolidRect(CRect(x - 2, y - 1, x + 8, y + 9), RGB(255, 255, 255));
  dc->FillSolidRect(CRect(x - 1, y, x + 7, y + 8), RGB(0, 0, 0));
  dc->FillSolidRect(CRect(x + 2, y + 2, x + 4, y + 5), RGB(255, 255, 255));
}

BOOL CDrawObj::DrawGroupLabel(CDC* dc, int groupId) {
  if (!dc || groupId == 0 || !m_bGroupLabel) return FALSE;
  CString text;
  text.Format(" Grp-%d", groupId);
  LOGFONTA lf{};
  lf.lfHeight = 14;
  lf.lfWeight = 0;
  lf.lfCharSet = 0;
  qv::SetFaceName(lf, qv::kDefaultFaceName);
  HFONT font = ::CreateFontIndirectA(&lf);
  HGDIOBJ oldFont = dc->SelectObject(font);
  const COLORREF oldText = dc->SetTextColor(RGB(255, 255, 255));
  const COLORREF oldBack = dc->SetBkColor(0x800000);
  const int oldMode = dc->SetBkMode(OPAQUE);
  CRect rect(m_position);
  dc->DrawText(text, &rect, DT_NOPREFIX | DT_SINGLELINE | DT_RIGHT);
  dc->SetBkMode(oldMode);
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
  dc->SelectObject(oldFont);
  ::DeleteObject(font);
  return TRUE;
}

// ---- Locking and groups ---------------------------------------------------------------------

BOOL CDrawObj::IsLocked() const {
  // A template document locks the objects in it whatever m_bLocked says. Its type name is compared
  // with the string-table text, or with "Template" when the lookup gives nothing.
  if (IsProtected()) return TRUE;
  CObjectProject* document = GetDocument();
  if (!document) return m_bLocked ? TRUE : FALSE;
  const CString templateName = qv::LookupString(kTemplateTypeNameId).value_or(CString("Template"));
  if (document->GetDocTypeName() == templateName) return TRUE;
  return m_bLocked ? TRUE : FALSE;
}

// Ids and names grow together, so one index means the same group in both arrays. The last entry is
// the outermost group. The page is not told here.
void CDrawObj::AddGroup(int groupId) {
  m_groupIds.Add(groupId);
  CString name;
  name.Format("Group-%d", groupId);
  m_groupNames.Add(name);
}

int CDrawObj::GetGroupId() const {
  // Zero means no group. With ids 3 and 7 the answer is 7, the outermost, unless a group is open
  // for editing, whose id is then returned without checking membership.
  if (m_groupIds.IsEmpty()) return 0;
  // The group opened for editing in the object's own project.
  const CObjectProject* document = GetDocument();
  const int current = document ? document->GetCurrentGroup() : 0;
  if (current != 0) return current;
  return m_groupIds.GetAt(m_groupIds.GetUpperBound());
}

void CDrawObj::RemoveOutermostGroup() {
  if (!m_groupIds.IsEmpty()) m_groupIds.RemoveAt(m_groupIds.GetUpperBound());
  if (!m_groupNames.IsEmpty()) m_groupNames.RemoveAt(m_groupNames.GetUpperBound());
}

// The ids are cleared only after the loop has used them to tell the page. Without a page the
// object still drops its own lists.
void CDrawObj::LeaveAllGroups() {
  if (m_pPageItem)
    for (INT_PTR i = 0; i < m_groupIds.GetSize(); ++i) m_pPageItem->RemoveFromGroup(m_groupIds.GetAt(i), this, FALSE);
  m_groupIds.RemoveAll();
  m_groupNames.RemoveAll();
}

void CDrawObj::ForgetGroups() {
  m_groupIds.RemoveAll();
  m_groupNames.RemoveAll();
}

// Unlike LeaveAllGroups, this passes TRUE to the page and keeps the object's own id and name
// lists.
void CDrawObj::LeaveGroupsOnDelete() {
  if (!m_pPageItem) return;
  for (INT_PTR i = 0; i < m_groupIds.GetSize(); ++i) m_pPageItem->RemoveFromGroup(m_groupIds.GetAt(i), this, TRUE);
}
