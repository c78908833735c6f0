/*
 * Shows one page of a project in a window: it turns mouse input into selection, dragging, zooming
 * and scrolling, and document events into repaints and host updates. Page coordinates are in
 * unscaled page units; client coordinates come from them by zoom, scroll offset and inset, and
 * both directions share these values. An ordinary page is handled by the current drawing tool
 * working on the view's selection, while a rich page is handled by a session that takes clicks and
 * drags itself. Repaint areas gather in a dirty list until TakeDirtyRects fetches them. Once the
 * document closes, the page and document pointers are null, so methods check them before use.
 */
#include "qvpageview/pageview.h"

#include "qvpageview/richpagesession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvcore/stringtable.h"
#include "qvdocument/actions.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/pagegroup.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectcontext.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objectclipboard.h"
#include "qvmodel/propstate.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/pagetools.h"
#include "qvpanelcaps/pnl.h"

using qv::views::kToolSelect;

namespace {

// Rounds to the nearest multiple of the spacing: a remainder of at least
// half the spacing (integer half) rounds away, a smaller one towards zero;
// remainders keep the sign of the coordinate.
int SnapValue(int value, int spacing) {
  // With a spacing of 10, 14 becomes 10 and 15 becomes 20. The rest > 0 test matters for a spacing
  // of 1, where spacing / 2 is 0: without it a value already on the grid would move up by one. The
  // spacing must not be zero, which SnapTopLeft checks before calling.
  const int rest = value % spacing;
  int result = value - rest;
  if (rest >= spacing / 2 && rest > 0) result += spacing;
  return result;
}

// Integer division rounding to the nearest value (halves away from zero).
int DivRound(int value, int divisor) {
  // Integer division cuts towards zero, so a negative value is rounded by its magnitude: -150 by
  // 100 is -((150 + 50) / 100) = -2, the mirror of 2 for 150.
  return value >= 0 ? (value + divisor / 2) / divisor : -((-value + divisor / 2) / divisor);
}

CRect Normalized(CRect rect) {
  rect.NormalizeRect();
  return rect;
}

// The rich page's session asks the view for its scale and has the grid
// show the page's own rows through the view's window.
class CViewRichOwner final : public IRichPageOwner {
 public:
  explicit CViewRichOwner(CPageView& view) : m_view(view) {}
  int RichPageZoomPercent() const override { return m_view.GetZoomPercent(); }
  void ShowRichPageProperties() override {
    CPrjDoc* document = m_view.GetDocument();
    CPrjItem* page = m_view.GetPageItem();
    if (document && page) document->Notify(qv::document::CDocumentEvent::kSelectionChanged, page);
    if (IPageViewHost* host = m_view.GetHost()) host->ShowPageProperties();
  }

 private:
  // The view keeps this object in m_pRichOwner, so the reference stays good for the object's whole
  // life.
  CPageView& m_view;
};

}  // namespace

// Without a document, a substitute program is made on the first call and kept, so callers get a
// usable reference even after DetachPage. The program returned can therefore change when the
// document goes.
CQuorvelApp& CPageView::GetProgram() const {
  if (m_pDocument) return m_pDocument->GetProgram();
  if (!m_noProgram) m_noProgram = std::make_shared<CQuorvelApp>();
  return *m_noProgram;
}

const qvpanelcaps::PanelRef& CPageView::GetPanel() const { return qv::document::PanelOf(m_pDocument); }

CPageView::CPageView(CPrjDoc* document, CPrjItem* page, IPageViewHost* host)
    : m_pDocument(document), m_pPageItem(page), m_pHost(host) {
  qv::views::EnsurePageTools();
  if (m_pPageItem) {
    m_pPageItem->SetView(this);
    // m_nPageZoomSeen remembers the factor last read from the page. OnUpdate compares against it
    // to tell a zoom changed on the page from one the user made in this view.
    m_nZoom = m_nPageZoomSeen = m_pPageItem->GetZoomFactor();
    m_nZoomPercent = PercentOfZoom(m_nZoom);
    m_selection.SetPageItem(m_pPageItem);
    // A rich page is shown by its container, loaded as the view opens.
    if (m_pPageItem->IsFlashPage() && m_pDocument) StartRichPage();
  }
  // Listening starts last, when the page, its zoom and its rich session are in place, so the
  // handlers find a complete view.
  ListenTo(m_pDocument);
}

// Needs both a page and a document. Replacing m_pRichOwner destroys the former owner, to which an
// earlier session still holds a pointer, so any such session must be dropped before this is called
// again.
void CPageView::StartRichPage() {
  m_pRichOwner = std::make_unique<CViewRichOwner>(*this);
  m_pRichPage = std::make_unique<CRichPageSession>(m_pDocument, *m_pPageItem, m_pRichOwner.get());
  // What the container reports may change the selection the property
  // grid shows.
  m_pRichPage->SetChangeHandler([this] {
    // m_pDocument is used below without a check: DetachPage drops the session before it clears
    // that pointer.
    if (m_pHost) m_pHost->SelectionChanged();
    // The page's views (this one among them) paint it again as they hear it.
    m_pDocument->Notify(qv::document::CDocumentEvent::kRichPageChanged, m_pPageItem);
  });
  // The change handler is set before loading, so what the container reports during the load is
  // passed on as well.
  m_pRichPage->Load();
  // The page's stored zoom goes to its container too.
  if (m_nZoomPercent != 100) m_pRichPage->SetZoom(m_nZoomPercent / 100.0);
}

// Cuts all ties to the page and its project. The session goes first, while the page and document
// pointers are still set; clearing them comes last and turns later input and document events into
// no-ops.
void CPageView::DetachPage() {
  // The session knows whether the page (and its container) is gone already.
  m_pRichPage.reset();
  StopListeningAll();
  m_selection.RemoveAll();
  m_pPageItem = nullptr;
  m_pDocument = nullptr;
}

CPageView::~CPageView() {
  // The page may be gone already (DetachPage then dropped the session).
  m_pRichPage.reset();
  StopListeningAll();
  // Tools are found by kind and not owned by a view, so a select tool may still remember this one.
  // It has to forget the view before the view is gone.
  for (int kind : {qv::views::kToolSelect, qv::views::kToolDirectSelect})
    if (auto* tool = dynamic_cast<CSelectTool*>(CDrawTool::FindTool(kind))) tool->ForgetView(this);
  // The page may have been given another view in the meantime; only a link that still leads here
  // is cleared.
  if (m_pPageItem && m_pPageItem->GetView() == this) m_pPageItem->SetView(nullptr);
  m_selection.RemoveAll();
}

// ---- Coordinates -----------------------------------------------------------------------------

int CPageView::ScaleUp(int v) const { return m_nZoomPercent == 100 ? v : DivRound(v * m_nZoomPercent, 100); }

// Undoes ScaleUp only to within rounding. At 50 percent, 3 scales up to 2 (150 / 100 rounded), and
// 2 scales back to 4, so converting to and fro can shift a coordinate.
int CPageView::ScaleDown(int v) const { return m_nZoomPercent == 100 ? v : DivRound(v * 100, m_nZoomPercent); }

// Turns a page's zoom factor into a percentage: positive factors enlarge and negative ones divide,
// so 4 gives 400 and -4 gives 100 / 4 = 25. Any other factor, 1 included, counts as 100.
int CPageView::PercentOfZoom(int zoom) {
  switch (zoom) {
    case 2:
    case 4: return zoom * 100;
    case -2:
    case -4: return 100 / -zoom;
    default: return 100;
  }
}

void CPageView::SetZoom(int zoom) {
  const int percent = PercentOfZoom(zoom);
  // Both values are compared because ZoomAbout changes the percentage alone. After a free zoom
  // from 100 to 130 percent the factor is still 1, yet SetZoom(1) must bring the view back to 100.
  if (zoom == m_nZoom && percent == m_nZoomPercent) return;
  m_nZoom = zoom;
  m_nZoomPercent = percent;
  // The same offset is set again to fit it into the scroll range of the new zoom; this also
  // repaints the view.
  SetScrollPosition(m_scroll);
  if (m_pRichPage) m_pRichPage->SetZoom(percent / 100.0);
  if (m_pHost) m_pHost->ScrollChanged();
}

CPoint CPageView::GetClientCentre() const {
  const CSize client = m_pHost ? m_pHost->GetClientArea() : CSize(0, 0);
  return CPoint(client.cx / 2, client.cy / 2);
}

// Zooms to a free percentage while keeping the page point under the given client point in place.
// It returns FALSE if nothing changes, including when the clamped percentage equals the present
// one. The page's own factor in m_nZoom is left alone.
BOOL CPageView::ZoomAbout(int percent, const CPoint& client) {
  if (!m_pPageItem || !TakesFreeZoom()) return FALSE;
  percent = std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
  if (percent == m_nZoomPercent) return FALSE;
  // The page point under the client point, unrounded, stays there.
  const CPoint inset = GetPageInset();
  const double x = (client.x + m_scroll.x - inset.x) * 100.0 / m_nZoomPercent;
  const double y = (client.y + m_scroll.y - inset.y) * 100.0 / m_nZoomPercent;
  m_nZoomPercent = percent;
  // With no inset and no scroll, client x 100 at 100 percent is page x 100. At 200 percent that
  // point lies at 200, so the offset becomes 200 - 100 = 100 and the point stays under the
  // pointer.
  CPoint scroll(static_cast<int>(std::lround(x * percent / 100.0)) + inset.x - client.x,
                static_cast<int>(std::lround(y * percent / 100.0)) + inset.y - client.y);
  // If the rich page's container names a zoom target, the offset is worked out from that rectangle
  // and replaces the pointer's, unless m_bZoomReset is set.
  CRect target;
  if (m_pRichPage && !m_bZoomReset && m_pRichPage->Container().GetZoomTarget(target))
    scroll = ScrollForSelection(target, percent);
  // Must follow the change of m_nZoomPercent, since the offset is limited by the scroll size at
  // the new percentage.
  SetScrollPosition(scroll);
  if (m_pRichPage) m_pRichPage->SetZoom(percent / 100.0);
  if (m_pHost) m_pHost->ScrollChanged();
  return TRUE;
}

CPoint CPageView::ScrollForSelection(const CRect& target, int percent) const {
  const double zoom = percent / 100.0;
  const CSize area = m_pHost ? m_pHost->GetClientArea() : CSize(0, 0);
  CPoint pointer(-1, -1);
  const bool over = m_pHost && m_pHost->GetPointerClientPos(pointer) && pointer.x >= 0 && pointer.y >= 0 &&
                    pointer.x < area.cx && pointer.y < area.cy;
  // Here the target's top left corner keeps its unscrolled place: left 100 at 150 percent gives
  // 150 - 100 = 50. Below 100 percent the result is negative, and SetScrollPosition raises it to 0
  // when the client area is known.
  if (zoom <= 1 || !over)
    return CPoint(static_cast<int>(std::trunc(target.left * zoom)) - target.left,
                  static_cast<int>(std::trunc(target.top * zoom)) - target.top);
  // The selection's middle (in whole pixels) at the middle of the client area.
  const CPoint inset = GetPageInset();
  // For left 100, width 40, 200 percent, no inset and a client width of 400, the middle lies at
  // 120 * 2 = 240 and the offset is 240 - 200 = 40.
  return CPoint(static_cast<int>(std::lround((target.left + target.Width() / 2) * zoom)) + inset.x - area.cx / 2,
                static_cast<int>(std::lround((target.top + target.Height() / 2) * zoom)) + inset.y - area.cy / 2);
}

// Moves to a neighbouring multiple of 10 percent, positive steps enlarging. A percentage between
// two positions first goes to the nearest one in the direction of travel, and zero steps end in
// ZoomAbout finding no change.
BOOL CPageView::ZoomStep(int steps, const CPoint& client) {
  // The slider's positions: 10 % to 200 % in steps of 10 %.
  const int step = 10, top = 200;
  int percent = m_nZoomPercent;
  if (steps > 0) {
    if (percent >= top) return FALSE;
    // The division cuts down to the position below before adding: from 45 percent one step gives
    // (4 + 1) * 10 = 50.
    percent = std::min(top, (percent / step + steps) * step);
  } else if (steps < 0) {
    if (percent <= step) return FALSE;
    // Here the division rounds up, so one step down from 45 gives (5 - 1) * 10 = 40. A zoom above
    // the slider is first capped at 210, so one step from 350 lands on 200.
    percent = std::max(step, ((std::min(percent, top + step) + step - 1) / step + steps) * step);
  }
  return ZoomAbout(percent, client);
}

void CPageView::SetScrollPosition(const CPoint& client) {
  // Within the scroll range: the scroll size less the client area.
  const CSize size = GetScrollSize();
  const CSize area = m_pHost ? m_pHost->GetClientArea() : CSize(0, 0);
  CPoint position(client);
  // A scroll size of 800 in a client width of 300 allows 0 to 500. The inner max keeps the upper
  // limit from falling below the lower one when the page is smaller than the window. Without a
  // known client size the offset is taken as given.
  if (area.cx > 0) position.x = std::clamp<int>(position.x, 0, std::max<int>(0, size.cx - area.cx));
  if (area.cy > 0) position.y = std::clamp<int>(position.y, 0, std::max<int>(0, size.cy - area.cy));
  m_scroll = position;
  InvalidateAll();
}

// Returns whether the view really moved: at the end of the range the clamped offset is the old
// one, and the host is then not told.
BOOL CPageView::ScrollBy(int dx, int dy) {
  const CPoint before = m_scroll;
  SetScrollPosition(CPoint(m_scroll.x + dx, m_scroll.y + dy));
  if (m_scroll == before) return FALSE;
  if (m_pHost) m_pHost->ScrollChanged();
  return TRUE;
}

BOOL CPageView::OnMouseWheel(UINT flags, int delta, const CPoint& client, BOOL sideways) {
  if (!m_pPageItem || delta == 0) return FALSE;
  // A delta smaller than one notch still counts as a whole notch in its direction, so finely
  // divided wheel movements are not lost.
  const int notches = delta / kWheelDelta != 0 ? delta / kWheelDelta : (delta > 0 ? 1 : -1);
  if ((flags & kMkControl) && !sideways) return ZoomStep(notches, client);
  // Turning the wheel forward gives a positive delta and must lower the offset, hence the minus
  // sign.
  const int distance = -notches * kWheelScroll;
  // A sideways wheel has the opposite sense: its positive delta moves right, while a positive
  // delta with Shift moves left. Sideways movement scrolls even with Ctrl held.
  if (sideways || (flags & kMkShift)) return ScrollBy(sideways ? -distance : distance, 0);
  return ScrollBy(0, distance);
}

CSize CPageView::GetShownPageSize() const {
  if (!m_pPageItem) return CSize(0, 0);
  const CSize size = m_pPageItem->GetPageSize();
  // A rich page in its rotated layout is turned.
  if (m_pRichPage && m_pRichPage->ShowsRotatedLayout()) return CSize(size.cy, size.cx);
  return size;
}

CSize CPageView::GetScrollSize() const {
  if (!m_pPageItem) return CSize(0, 0);
  const CSize size = GetShownPageSize();
  const CPoint inset = GetPageInset();
  const CSize outset = GetPageOutset();
  // The page at the scale, cut to whole pixels.
  return CSize(size.cx * m_nZoomPercent / 100 + inset.x + outset.cx,
               size.cy * m_nZoomPercent / 100 + inset.y + outset.cy);
}

BOOL CPageView::AreRulersShown() const { return m_pPageItem && m_pPageItem->GetShowRuler() ? TRUE : FALSE; }

// The request is reduced to 0 or 1 before comparing, as any nonzero BOOL means show.
void CPageView::ShowRulers(BOOL show) {
  if (!m_pPageItem || (show ? 1 : 0) == m_pPageItem->GetShowRuler()) return;
  m_pPageItem->SetShowRuler(show);
  InvalidateAll();
}

// Gives the page coordinates at the ruler's inner edge and at the far edge of the client area. If
// no client size is known, the scroll size stands in for it.
void CPageView::GetRulerRange(BOOL horizontal, int& lower, int& upper) const {
  CSize client = m_pHost ? m_pHost->GetClientArea() : CSize(0, 0);
  if (client.cx <= 0 || client.cy <= 0) client = GetScrollSize();
  CPoint low(GetRulerSize(), GetRulerSize()), high(client.cx, client.cy);
  // ClientToDoc is not declared const but changes only the point passed in, so the cast leaves the
  // view unaltered.
  const_cast<CPageView*>(this)->ClientToDoc(low);
  const_cast<CPageView*>(this)->ClientToDoc(high);
  lower = horizontal ? low.x : low.y;
  upper = horizontal ? high.x : high.y;
}

// Scales first and then moves by whole client pixels. At 200 percent with scroll 30 and inset 20,
// page x 50 becomes 100 - 30 + 20 = 90.
void CPageView::DocToClient(CPoint& point) {
  const CPoint inset = GetPageInset();
  point.x = ScaleUp(point.x) - m_scroll.x + inset.x;
  point.y = ScaleUp(point.y) - m_scroll.y + inset.y;
}

void CPageView::DocToClient(CRect& rect) {
  CPoint a(rect.left, rect.top), b(rect.right, rect.bottom);
  DocToClient(a);
  DocToClient(b);
  rect = Normalized(CRect(a.x, a.y, b.x, b.y));
}

// Reverses DocToClient in the opposite order: 90 + 30 - 20 = 100, which at 200 percent is page x
// 50.
void CPageView::ClientToDoc(CPoint& point) {
  const CPoint inset = GetPageInset();
  point.x = ScaleDown(point.x + m_scroll.x - inset.x);
  point.y = ScaleDown(point.y + m_scroll.y - inset.y);
}

// A rectangle inverted on one axis only is put in order: left 50, top 5, right 10, bottom 20 comes
// out as left 10, right 50 with top and bottom kept.
void CPageView::ClientToDoc(CRect& rect) {
  CPoint a(rect.left, rect.top), b(rect.right, rect.bottom);
  ClientToDoc(a);
  ClientToDoc(b);
  CRect result(a.x, a.y, b.x, b.y);
  // Inverted on both axes stays as it is.
  if (!(result.left > result.right && result.top > result.bottom)) result.NormalizeRect();
  rect = result;
}

BOOL CPageView::IsSnapOn() const { return m_pPageItem && m_pPageItem->IsSnapToGrid(); }

// The result starts as the point itself, so a page without a usable grid returns the point
// unchanged.
CPoint CPageView::SnapToGrid(CPoint point) {
  CPoint out = point;
  SnapTopLeft(CRect(point.x, point.y, point.x, point.y), out);
  return out;
}

// Returns FALSE and leaves out untouched when there is no page or a grid step is not positive. It
// does not ask whether snapping is on; that is for the caller to check with IsSnapOn.
BOOL CPageView::SnapTopLeft(const CRect& rect, CPoint& out) const {
  int gx = 0, gy = 0;
  if (m_pPageItem) m_pPageItem->GetGridSize(gx, gy);
  if (gx <= 0 || gy <= 0) return FALSE;
  out = CPoint(SnapValue(rect.left, gx), SnapValue(rect.top, gy));
  return TRUE;
}

// Like the two corner methods after it, this passes its corner to SnapTopLeft as a rectangle
// without size. The result is the snapped corner itself, not the top left of the moved rectangle,
// and it stays untouched on failure.
BOOL CPageView::SnapTopRight(const CRect& rect, CPoint& out) const {
  CPoint p;
  if (!SnapTopLeft(CRect(rect.right, rect.top, rect.right, rect.top), p)) return FALSE;
  out = p;
  return TRUE;
}

BOOL CPageView::SnapBottomRight(const CRect& rect, CPoint& out) const {
  CPoint p;
  if (!SnapTopLeft(CRect(rect.right, rect.bottom, rect.right, rect.bottom), p)) return FALSE;
  out = p;
  return TRUE;
}

BOOL CPageView::SnapBottomLeft(const CRect& rect, CPoint& out) const {
  CPoint p;
  if (!SnapTopLeft(CRect(rect.left, rect.bottom, rect.left, rect.bottom), p)) return FALSE;
  out = p;
  return TRUE;
}

// ---- Invalidation ----------------------------------------------------------------------------

void CPageView::InvalidateClient(const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  // Kept even without a host, so TakeDirtyRects can still report what needs painting.
  m_dirty.push_back(rect);
  if (m_pHost) m_pHost->InvalidateClient(rect);
}

void CPageView::InvalidateAll() {
  m_bAllDirty = TRUE;
  const CSize client = m_pHost ? m_pHost->GetClientArea() : CSize(0, 0);
  const CSize scroll = GetScrollSize();
  // Takes the larger of window and page on each axis, so the empty area beside a small page is
  // repainted too.
  InvalidateClient(CRect(0, 0, std::max(client.cx, scroll.cx), std::max(client.cy, scroll.cy)));
}

void CPageView::InvalidatePageRect(const CRect& rect) {
  // The area with what the view draws over an object there: the selection
  // marks reach past its edges (the handles by half their size and their
  // pen, the frame of an object without handles by 7), so that an object
  // dragged away leaves none of them behind.
  CRect client(rect);
  client.NormalizeRect();
  client.InflateRect(kSelectionMarkReach, kSelectionMarkReach);
  DocToClient(client);
  client.InflateRect(1, 1);
  InvalidateClient(client);
}

void CPageView::InvalidateObject(CDrawObj* object) {
  if (!object) return;
  CRect rect(object->GetPosition());
  DocToClient(rect);
  const int code = GetPanel().GetPanelCode();
  const int style = object->GetStyle();
  // Which style numbers ask for the wider margin depends on the panel code: 1 and 2 for codes 3, 4
  // and 8, but 2 and 3 for the others. They get 24 pixels instead of 16 on the right and bottom.
  const bool shadow = (code == 3 || code == 4 || code == 8) ? (style == 1 || style == 2) : (style == 2 || style == 3);
  const int grow = shadow ? 24 : 16;
  // These margins are added after scaling, so they are client pixels and do not change with the
  // zoom.
  rect.InflateRect(8, 10, grow, grow);
  InvalidateClient(rect);
}

void CPageView::InvalidateGroup(const CGroup& group) {
  CRect rect;
  group.GetRect(rect);
  DocToClient(rect);
  rect.InflateRect(12, 12, 13, 13);
  InvalidateClient(rect);
}

// Works as a switch: the first call with a rectangle shows its frame, a second call with the same
// one takes it away. Frames are matched in client coordinates, so the view must not scroll or zoom
// between the two calls.
void CPageView::DrawTrackRect(const CRect& rect) {
  CRect client(rect);
  DocToClient(client);
  const auto shown = std::find(m_trackRects.begin(), m_trackRects.end(), client);
  if (shown != m_trackRects.end())
    m_trackRects.erase(shown);
  else
    m_trackRects.push_back(client);
  // The frame's dotted line lies on the rectangle's edge.
  CRect dirty(client);
  dirty.InflateRect(1, 1);
  InvalidateClient(dirty);
}

// Returns the page size scaled by the page's own factor, not by the view's free percentage, and
// does not store it. With factor -2, 320 x 240 gives 160 x 120. The host is told at once or
// through a posted message, as now says.
CSize CPageView::SetPageScrollSizes(int width, int height, BOOL now) {
  CSize size(width, height);
  // A rich page's container zooms itself.
  if (m_pPageItem && !m_pPageItem->IsFlashPage() && !m_pRichPage) {
    const int factor = m_pPageItem->GetZoomFactor();
    if (factor == 1 || factor == 2 || factor == 4)
      size = CSize(width * factor, height * factor);
    else if (factor == -2 || factor == -4)
      size = CSize(width / -factor, height / -factor);
  }
  // Clearing the flag also cancels an update posted earlier, because OnPostedScrollSize does
  // nothing without it.
  m_bSized = FALSE;
  if (now) {
    if (m_pHost) m_pHost->ScrollChanged();
  } else {
    // Set before the host is asked to post, so the flag is already there however soon the call
    // comes back.
    m_bSized = TRUE;
    if (m_pHost) m_pHost->PostScrollSize();
  }
  InvalidateAll();
  return size;
}

// Several posted messages lead to one update: the first clears the flag and the rest return at
// once.
void CPageView::OnPostedScrollSize() {
  if (!m_bSized) return;
  m_bSized = FALSE;
  if (m_pHost) m_pHost->ScrollChanged();
  InvalidateAll();
}

void CPageView::OnUpdate(ViewUpdate update, CObject* object) {
  // The page's factor is compared with the one last seen, not with the view's zoom. Otherwise each
  // update would undo a free zoom made with the wheel.
  if (m_pPageItem && m_pPageItem->GetZoomFactor() != m_nPageZoomSeen) {
    m_nPageZoomSeen = m_pPageItem->GetZoomFactor();
    SetZoom(m_nPageZoomSeen);
  }
  if (update == ViewUpdate::kEverything || !object) {
    InvalidateAll();
    return;
  }
  if (auto* drawObj = dynamic_cast<CDrawObj*>(object))
    InvalidateObject(drawObj);
  else
    InvalidateAll();
}

void CPageView::OnDocumentChanged(const qv::document::CDocumentEvent& event) {
  using qv::document::CDocumentEvent;
  // The project goes: the view lets go of it and its page, and paints an
  // empty window from here on until its window goes too.
  if (event.kind == CDocumentEvent::kDocumentClosing) {
    // The closing of some other document leaves this view as it is.
    if (event.document == m_pDocument) {
      DetachPage();
      InvalidateAll();
    }
    return;
  }
  if (!m_pPageItem) return;
  switch (event.kind) {
    case CDocumentEvent::kObjectChanged:
      // A font change is widened from the one object to the whole view.
      if (event.page == m_pPageItem)
        OnUpdate(event.update == ViewUpdate::kFonts ? ViewUpdate::kEverything : event.update, event.object);
      else if (event.page && event.page->IsSubpage())
        InvalidateAll();  // the subpage may show on this page
      if (event.page == m_pPageItem && m_pHost) m_pHost->StatusChanged();
      break;
    case CDocumentEvent::kObjectAdded:
      if (event.page == m_pPageItem) OnUpdate(ViewUpdate::kObject, event.object);
      break;
    case CDocumentEvent::kObjectRemoved: {
      if (event.page != m_pPageItem) break;
      // The object is only compared and looked up by address here, never read. The hover pointers
      // and the selection must let go of it now, as it no longer belongs to the page.
      auto* object = static_cast<CDrawObj*>(event.object);
      if (m_pHoverObj == object) m_pHoverObj = nullptr;
      if (m_pClickAssignHover == object) m_pClickAssignHover = nullptr;
      InvalidateAll();
      if (POSITION pos = object ? m_selection.Find(object) : nullptr) {
        m_selection.RemoveAt(pos);
        NotifySelectionChanged();
      }
      break;
    }
    case CDocumentEvent::kPagePictureChanged:
      // An event without a page concerns every view.
      if (!event.page || event.page == m_pPageItem) InvalidateAll();
      break;
    case CDocumentEvent::kRichPageChanged:
      // What the page's container holds changed (a control edited, added,
      // restacked, selected): the container's picture is painted again.
      if (event.page == m_pPageItem) InvalidateAll();
      break;
    case CDocumentEvent::kOrientationLockChanged:
      // Locked, a page turned to its rotated layout shows its primary one
      // again (the turn is the view's, not a step of the page).
      if (m_pRichPage && m_pRichPage->ShowsRotatedLayout() && m_pDocument &&
          m_pDocument->GetKelvo().OrientationLocked()) {
        m_pRichPage->Rotate(false, false);
        InvalidateAll();
        if (m_pHost) m_pHost->StatusChanged();
      }
      break;
    case CDocumentEvent::kRichPageRefitted:
      // The container starts again from the page's fitted records.
      if (event.page != m_pPageItem || !m_pRichPage) break;
      // The old session has to go first, because StartRichPage replaces the owner that it points
      // to.
      m_pRichPage.reset();
      StartRichPage();
      // Its size or its layout may have changed: other extents.
      SetScrollPosition(m_scroll);
      if (m_pHost) m_pHost->ScrollChanged();
      InvalidateAll();
      if (m_pHost) m_pHost->StatusChanged();
      break;
    default: break;
  }
}

void CPageView::NotifySelectionChanged() {
  if (m_pHost) {
    m_pHost->StatusChanged();
    m_pHost->SelectionChanged();
  }
  if (m_pDocument) m_pDocument->Notify(qv::document::CDocumentEvent::kSelectionChanged, m_pPageItem);
}

// Takes the step over in any case and returns whether it became the page's newest undo step, found
// by comparing marks taken before and after.
BOOL CPageView::RecordStep(std::unique_ptr<CActionStep> step) {
  if (!m_pPageItem || !step) return FALSE;
  const StepMark mark = MarkSteps();
  m_pPageItem->AddUndoAction(std::move(step));
  return StepRecordedSince(mark);
}

BOOL CPageView::RecordChangedStep(std::unique_ptr<CActionStep> step) {
  if (!step) return FALSE;
  // Runs backwards because removing an action moves the later ones down. A step left with no
  // actions still goes to RecordStep, whose result tells whether it was kept.
  for (int i = step->GetActionCount() - 1; i >= 0; --i)
    if (step->GetAction(i)->IsUnchanged()) step->RemoveActionAt(i);
  return RecordStep(std::move(step));
}

// Keeps the page's own order. Class IDs 20 and 10 are among those GetSelectionPaneText treats as
// CPushButton and CSubObject.
std::vector<CDrawObj*> CPageView::GetNavigationObjects() const {
  std::vector<CDrawObj*> out;
  for (CDrawObj* object : GetPageObjects())
    if (object->GetClassID() == 20 || object->GetClassID() == 17 || object->GetClassID() == 10) out.push_back(object);
  return out;
}

CPageView::StepMark CPageView::MarkSteps() const {
  StepMark mark;
  const CActionHistory* history = m_pPageItem ? m_pPageItem->GetUndoHistory() : nullptr;
  if (!history) return mark;
  mark.count = history->GetUndoCount();
  // Step 0 is the newest one; a serial of 0 stands for an empty history.
  mark.newest = history->GetUndoStep(0) ? history->GetUndoStep(0)->GetSerial() : 0;
  return mark;
}

// Serials are compared rather than counts, so a new step is noticed even if the count stays the
// same, as when an old step drops out. A newest serial of 0 means there is no step to report.
BOOL CPageView::StepRecordedSince(const StepMark& mark) const {
  const StepMark now = MarkSteps();
  return now.newest != mark.newest && now.newest != 0 ? TRUE : FALSE;
}

// The swap hands the list over and leaves an empty one behind, so each area is reported once.
std::vector<CRect> CPageView::TakeDirtyRects() {
  std::vector<CRect> out;
  out.swap(m_dirty);
  m_bAllDirty = FALSE;
  return out;
}

// ---- Selection -------------------------------------------------------------------------------

std::vector<CDrawObj*> CPageView::GetPageObjects() const {
  std::vector<CDrawObj*> out;
  // The list runs from the lowest object to the topmost, which is why the hit tests walk the
  // result in reverse. Entries that are not drawing objects are left out.
  CObList* list = m_pPageItem ? m_pPageItem->GetDrawObjList() : nullptr;
  if (!list) return out;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos))) out.push_back(object);
  return out;
}

// Returns a copy, so callers can change the selection while they go through it.
std::vector<CDrawObj*> CPageView::GetSelectedObjects() const {
  std::vector<CDrawObj*> out;
  for (POSITION pos = m_selection.GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(m_selection.GetNext(pos))) out.push_back(object);
  return out;
}

BOOL CPageView::IsObjectShown(const CDrawObj* object) const {
  return m_pPageItem ? m_pPageItem->IsObjectShown(object) : TRUE;
}

BOOL CPageView::IsSelected(const CDrawObj* object) const {
  return object && m_selection.Find(const_cast<CDrawObj*>(object)) != nullptr;
}

// A null object with add FALSE simply clears the selection. With add TRUE, an object that is
// refused or already selected causes neither a repaint nor a notification.
void CPageView::SelectDrawObj(CDrawObj* object, BOOL add) {
  if (!add) {
    if (GetPanel().GetPanelCode() == 2) {
      // The objects must be repainted before RemoveAll, as afterwards nothing tells which ones
      // carried selection marks.
      for (CDrawObj* selected : GetSelectedObjects()) InvalidateObject(selected);
    } else {
      OnUpdate(ViewUpdate::kEverything, nullptr);
    }
    m_selection.RemoveAll();
  }
  // A subpage reference made not pickable is never selected (a tree
  // selection of it leaves the view's empty).
  if (!object || IsSelected(object) || object->m_bScriptChild || !object->IsPickable()) {
    // Clearing the selection is itself a change and has to be announced even when the new object
    // is refused. Without add, the object clicked is no longer selected at this point, so a
    // selected one is taken up again on its own.
    if (!add) NotifySelectionChanged();
    return;
  }
  m_selection.AddTail(object);
  InvalidateObject(object);
  NotifySelectionChanged();
}

void CPageView::DeselectDrawObj(CDrawObj* object) {
  if (POSITION pos = object ? m_selection.Find(object) : nullptr) {
    InvalidateObject(object);
    m_selection.RemoveAt(pos);
  }
  // Without an object, OnUpdate repaints the whole view. The notification follows even if the
  // object was not selected.
  OnUpdate(ViewUpdate::kGroup, nullptr);
  NotifySelectionChanged();
}

// Unlike DeselectDrawObj this is silent: it neither repaints nor notifies, so both are left to the
// caller.
void CPageView::RemoveFromSelection(CDrawObj* object) {
  if (POSITION pos = object ? m_selection.Find(object) : nullptr) m_selection.RemoveAt(pos);
}

void CPageView::SelectObjectsInRect(const CRect& client, BOOL add, BOOL ignoreGroups) {
  if (!add) SelectDrawObj(nullptr, FALSE);
  CRect band = Normalized(client);
  for (CDrawObj* object : GetPageObjects()) {
    if (!IsObjectShown(object) || !object->IsPickable()) continue;
    CRect pos(object->GetPosition());
    DocToClient(pos);
    // Lines and objects without width or height still count by their area.
    if (pos.Width() == 0) pos.InflateRect(1, 0);
    if (pos.Height() == 0) pos.InflateRect(0, 1);
    CRect common;
    // Touching the band is enough; an object need not lie wholly inside. The comparison is made in
    // client coordinates, as that is how the band is given.
    if (!common.IntersectRect(&pos, &band)) continue;
    // Hitting one member selects the whole group. Later members met in this loop find themselves
    // selected already and, with toggle FALSE, stay so.
    if (!ignoreGroups && SelectGroupOf(object, FALSE, FALSE)) continue;
    SelectDrawObj(object, TRUE);
  }
}

// Returns TRUE when the object belongs to a group and needs no selecting of its own. With toggle
// set, each member is switched separately: selected ones are dropped and the others added.
BOOL CPageView::SelectGroupOf(CDrawObj* object, BOOL, BOOL toggle) {
  if (!object || object->m_groupIds.IsEmpty() || !m_pPageItem) return FALSE;
  CGroup* group = m_pPageItem->FindGroupById(object->GetGroupId());
  // The object names a group the page cannot find. TRUE still tells the caller not to select it
  // singly.
  if (!group) return TRUE;
  const std::vector<CDrawObj*> members = group->GetMembers();
  for (CDrawObj* member : members) {
    if (!member || member->m_bScriptChild) continue;
    if (!IsSelected(member))
      SelectDrawObj(member, TRUE);
    else if (toggle)
      DeselectDrawObj(member);
  }
  return TRUE;
}

CDrawObj* CPageView::HitTest(const CPoint& page) const {
  // Allows 4 page units around the pointer. An object ending at x = 100 is hit from 103 (box 99 to
  // 107) but not from 104 (box 100 to 108), since touching edges do not intersect. On screen this
  // margin grows with the zoom.
  const CRect box(page.x - 4, page.y - 4, page.x + 4, page.y + 4);
  const std::vector<CDrawObj*> objects = GetPageObjects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    CDrawObj* object = *it;
    // A reference that is not pickable lets the object below it be hit.
    if (!IsObjectShown(object) || !object->IsPickable()) continue;
    CRect pos = Normalized(object->GetPosition());
    // IntersectRect finds nothing in a rectangle without width or height, so a plain line is given
    // one unit to be hit at all.
    if (pos.Width() == 0) pos.right += 1;
    if (pos.Height() == 0) pos.bottom += 1;
    CRect common;
    if (common.IntersectRect(&pos, &box)) return object;
  }
  return nullptr;
}

// Finds the topmost selected object near the point, even if an unselected one covers it, whereas
// HitTest looks at all the shown, pickable objects.
CDrawObj* CPageView::SelectedObjectAt(const CPoint& page) const {
  const CRect box(page.x - 4, page.y - 4, page.x + 4, page.y + 4);
  const std::vector<CDrawObj*> objects = GetPageObjects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    // A selected object hidden with its group is passed over: the one
    // below it is the one under the pointer.
    if (!IsSelected(*it) || !IsObjectShown(*it) || !(*it)->IsPickable()) continue;
    CRect pos = Normalized((*it)->GetPosition());
    // One unit more on the right and bottom makes lines hittable and reaches slightly further than
    // HitTest: an object ending at 100 is still found from 104.
    pos.InflateRect(0, 0, 1, 1);
    CRect common;
    if (common.IntersectRect(&pos, &box)) return *it;
  }
  return nullptr;
}

// ---- Tools -----------------------------------------------------------------------------------

CToolChoice& CPageView::GetToolChoice() {
  // The host's choice is shared with whatever else uses it; the view's own serves only when the
  // host offers none.
  CToolChoice* frame = m_pHost ? m_pHost->GetToolChoice() : nullptr;
  return frame ? *frame : m_ownToolChoice;
}

const CToolChoice& CPageView::ToolChoice() const {
  const CToolChoice* frame = m_pHost ? m_pHost->GetToolChoice() : nullptr;
  return frame ? *frame : m_ownToolChoice;
}

void CPageView::SetCursor(int cursor) {
  m_nCursor = cursor;
  if (m_pHost) m_pHost->SetViewCursor(cursor);
}

void CPageView::CaptureMouse() {
  // The flag is kept apart from the host's capture. OnMouseMove hides tooltips while it is set,
  // and OnLButtonUp checks it before releasing.
  m_bCapture = TRUE;
  if (m_pHost) m_pHost->CaptureMouse();
}

void CPageView::ReleaseMouse() {
  m_bCapture = FALSE;
  if (m_pHost) m_pHost->ReleaseMouse();
}

int CPageView::GetPageEditingMode() const { return ToolChoice().revertToSelect ? 1 : 0; }

BOOL CPageView::IsGridApplyMode() const { return m_pHost && m_pHost->IsGridApplyMode() ? TRUE : FALSE; }

int CPageView::GetActiveClickAssignMode() const {
  return m_pDocument && m_pDocument->IsClickAssignActive() ? m_pDocument->GetClickAssignMode() : -1;
}

void CPageView::UpdateContainerCursor(const CPoint& client) {
  const CSize area = m_pHost ? m_pHost->GetClientArea() : CSize(0, 0);
  // The outermost pixel on each side counts as outside: in a client width of 100, only 1 to 98 is
  // inside. Without a host the area is empty and the arrow is shown.
  m_bCursorInsideContainer = client.x > 0 && client.y > 0 && client.x < area.cx - 1 && client.y < area.cy - 1;
  const int cursor = m_bCursorInsideContainer ? CDrawTool::kClickAssignCursor : CDrawTool::kArrowCursor;
  if (cursor != m_nCursor) SetCursor(cursor);
}

void CPageView::SetPointerPagePos(const CPoint& page) {
  CPoint client(page);
  DocToClient(client);
  if (m_pHost) m_pHost->SetPointerPos(client);
}

// ---- Mouse -----------------------------------------------------------------------------------

void CPageView::HideToolTip() {
  if (!m_pHoverObj) return;
  m_pHoverObj = nullptr;
  if (m_pHost) m_pHost->ShowToolTip(CString());
}

void CPageView::OnLButtonDown(UINT flags, const CPoint& client) {
  if (!m_pPageItem) return;
  // A press puts the object's tooltip away, as a tooltip goes when clicked.
  HideToolTip();
  CPoint page(client);
  ClientToDoc(page);
  // The container of a rich page takes the click itself.
  if (m_pRichPage) {
    // The subpage-reference tool places a reference as the button comes
    // up.
    if (GetCurrentToolKind() == qv::views::kToolSubpage) return;
    // While the click-assign tool gives joins, the control clicked takes
    // the next one (nothing is dragged).
    if (m_pRichPage->AssigningJoins() && m_pDocument) {
      m_pRichPage->ClickAssign(page, m_pDocument->GetClickAssignTool());
      InvalidateAll();
      if (m_pHost) m_pHost->StatusChanged();
      return;
    }
    const bool ctrl = (flags & kMkControl) != 0, shift = (flags & kMkShift) != 0;
    // A press on the sizing corner keeps the selection; any other press
    // selects first, and a press on a selected control may drag it.
    if (ctrl || shift || m_pRichPage->BeginDrag(page) != CRichPageSession::DragKind::Resize) {
      // The first BeginDrag saw only the old selection, so after Click it is asked again about the
      // control now selected. With Ctrl or Shift held, the press changes the selection without
      // starting a drag.
      m_pRichPage->Click(page, ctrl, shift);
      if (!ctrl && !shift) m_pRichPage->BeginDrag(page);
    }
    if (m_pRichPage->Dragging()) CaptureMouse();
    InvalidateAll();
    return;
  }
  // From here on the page is an ordinary one. The object is found once and offered in a fixed
  // order: colour picking, the wizard's join pick, click assignment, and last the current tool.
  // The first that applies takes the press.
  CDrawObj* hit = HitTest(page);
  OnPressHit(hit);
  ClearJoinMarkers(hit);
  ClearNavigationMarks();
  // A page waiting for a colour takes it from the clicked object.
  if (hit && m_pDocument && m_pDocument->IsColorPickActive()) {
    PickTransparentColor(hit, page);
    return;
  }
  const BOOL logic = GetPanel().LogicEnabled() != 0;
  const int pick = m_pDocument ? m_pDocument->GetLogicPickState() : 0;
  // The wizard's feedback dialog follows the clicked object.
  if (logic && pick == 0 && m_pHost) m_pHost->CanvasPressed(hit);
  if (hit && logic && pick == 1) {
    PickJoinForWizard(hit);
  } else if (m_pDocument && m_pDocument->IsClickAssignActive()) {
    // Used when there is no host or the host has no chooser of its own.
    qv::views::IClickAssignChooser fallback;
    qv::views::IClickAssignChooser* chooser = m_pHost ? m_pHost->GetClickAssignChooser() : nullptr;
    qv::views::ApplyClickAssign(*this, hit, client, chooser ? *chooser : fallback);
    // The object is looked up again after the assignment, so that a pointer to one no longer on
    // the page is passed on as null.
    OnClickAssigned(OnPage(hit));
    if (m_pHost) m_pHost->StatusChanged();
  } else if (CDrawTool* tool = CDrawTool::FindTool(GetCurrentToolKind())) {
    tool->OnLButtonDown(*this, flags | kMkLButton, client);
  }
}

void CPageView::OnLButtonUp(UINT flags, const CPoint& client) {
  // A question asked while the button comes up (an object left off the
  // page) takes the mouse away: that loss is no second release.
  if (!m_pPageItem || m_bInButtonUp) return;
  // Clears the flag on every way out, including the early returns for rich pages. If it stayed
  // set, all later button releases would be ignored.
  struct InButtonUp {
    BOOL& flag;
    explicit InButtonUp(BOOL& f) : flag(f) { flag = TRUE; }
    ~InButtonUp() { flag = FALSE; }
  } inButtonUp(m_bInButtonUp);
  if (m_pRichPage) {
    if (GetCurrentToolKind() == qv::views::kToolSubpage) {
      CPoint page(client);
      ClientToDoc(page);
      InsertSubpageReference(page);
      if (GetRevertToSelect()) SetCurrentToolKind(qv::views::kToolSelect);
      return;
    }
    if (m_pRichPage->Dragging()) {
      CPoint page(client);
      ClientToDoc(page);
      m_pRichPage->EndDrag(page);
      if (m_bCapture) ReleaseMouse();
      InvalidateAll();
    }
    return;
  }
  if (CDrawTool* tool = CDrawTool::FindTool(GetCurrentToolKind())) tool->OnLButtonUp(*this, flags, client);
  // The tool has had its turn by now, so the band can be emptied.
  m_rubberBand.SetRectEmpty();
  if (m_pHost) m_pHost->StatusChanged();
}

void CPageView::OnLButtonDblClk(UINT flags, const CPoint& client) {
  if (!m_pPageItem) return;
  // On a rich page a double click brings up the property grid on the row
  // that holds the selected control's command (the grid alone without a
  // selection).
  if (m_pRichPage) {
    if (!m_pRichPage->OpenCommandProperty())
      if (CModelHost* host = qv::model::HostOf(m_pDocument)) host->ShowPropertyGridBar();
    return;
  }
  // The press that came before has already made the assignment, so the double click adds nothing.
  if (m_pDocument && m_pDocument->IsClickAssignActive()) return;
  if (CDrawTool* tool = CDrawTool::FindTool(GetCurrentToolKind())) tool->OnLButtonDblClk(*this, flags, client);
}

void CPageView::OnMouseMove(UINT flags, const CPoint& client) {
  if (!m_pPageItem) return;
  // While a button is held (a drag, a rubber band) no tooltip covers the
  // page.
  if (flags & (kMkLButton | kMkRButton) || m_bCapture)
    HideToolTip();
  else if (UpdateToolTip(client) && m_pHost)
    m_pHost->ShowToolTip(GetToolTipText());
  CPoint page(client);
  ClientToDoc(page);
  if (m_pRichPage && m_pRichPage->Dragging()) {
    // Moves with the button no longer held do not drag the control on. The drag itself ends in
    // OnLButtonUp.
    if (flags & kMkLButton) m_pRichPage->DragTo(page);
    return;
  }
  // When click assignment is off, null is passed and any earlier hover is given up.
  SetClickAssignHover(m_pDocument && m_pDocument->IsClickAssignActive() ? HitTest(page) : nullptr);
  if (AreRulersShown()) {
    // The rulers' cursor lines follow the mouse.
    CSize area = m_pHost ? m_pHost->GetClientArea() : CSize(0, 0);
    if (area.cx <= 0 || area.cy <= 0) area = GetScrollSize();
    InvalidateClient(CRect(0, 0, area.cx, kRulerSize));
    InvalidateClient(CRect(0, 0, kRulerSize, area.cy));
  }
  m_ptCursor = page;
  m_ptCursorClient = client;
  // The colour under the pointer is read only when neither a button nor a modifier key is held.
  if (flags == 0) {
    const COLORREF pixel = GetClientPixel(client);
    m_strRgb.Format("RGB(%d,%d,%d)", GetRValue(pixel), GetGValue(pixel), GetBValue(pixel));
  }
  // The tool runs before the rich page's pointer is chosen below, so for rich pages the choice
  // below has the last word.
  if (CDrawTool* tool = CDrawTool::FindTool(GetCurrentToolKind())) tool->OnMouseMove(*this, flags, client);
  // On a rich page that assigns joins by click the pointer is the
  // click-assign tool's; otherwise the sizing corner of the lone selected
  // control shows the sizing pointer (32642, north-west to south-east).
  if (m_pRichPage && m_pRichPage->AssigningJoins()) {
    UpdateContainerCursor(client);
  } else if (m_pRichPage) {
    const int cursor = m_pRichPage->OverSizingCorner(page) ? 32642 : CDrawTool::kArrowCursor;
    if (cursor != m_nCursor) SetCursor(cursor);
  }
  if (m_pHost) m_pHost->StatusChanged();
}

// ---- Object tooltips ----------------------------------------------------------------------------------

BOOL CPageView::UpdateToolTip(const CPoint& client) {
  // Returns TRUE only when the object under the pointer has changed, so the host is not asked to
  // show the same tooltip on every move.
  CDrawObj* hovered = nullptr;
  const CString setting = qv::model::host::ProfileString(m_pDocument, "Properties", "ShowTooltips", "True");
  // Only the first letter counts, in either case; an empty setting turns tooltips off.
  if (m_pPageItem && !setting.IsEmpty() && (setting[0] == 'T' || setting[0] == 't')) {
    CPoint page(client);
    ClientToDoc(page);
    const std::vector<CDrawObj*> objects = GetPageObjects();
    for (auto it = objects.rbegin(); it != objects.rend() && !hovered; ++it)
      if (IsObjectShown(*it)) hovered = (*it)->HitTestPoint(page.x, page.y);
  }
  // The remembered object goes through OnPage first, so one that has left the page counts as none.
  if (hovered == OnPage(m_pHoverObj)) return FALSE;
  m_pHoverObj = hovered;
  return TRUE;
}

// Returns the object if it is still on the page, otherwise null. It compares addresses without
// reading the object, so a pointer kept from earlier can be checked before use.
CDrawObj* CPageView::OnPage(CDrawObj* object) const {
  if (!object) return nullptr;
  const std::vector<CDrawObj*> objects = GetPageObjects();
  return std::find(objects.begin(), objects.end(), object) != objects.end() ? object : nullptr;
}

CString CPageView::GetToolTipText() {
  CDrawObj* hovered = OnPage(m_pHoverObj);
  return hovered ? hovered->GetInfoText(nullptr) : CString();
}

// ---- Status panes ------------------------------------------------------------------------------

CString CPageView::GetCursorPaneText() const {
  CString text;
  // Numbers are padded on the right to three places, which keeps the text from jumping: 5 and 12
  // give "Cursor: (5   , 12 )".
  text.Format("Cursor: (%-3d , %-3d)", static_cast<int>(m_ptCursor.x), static_cast<int>(m_ptCursor.y));
  return text;
}

CString CPageView::GetSelectionPaneText() const {
  if (m_pDocument && m_pDocument->IsClickAssignActive()) {
    CDrawObj* hovered = OnPage(m_pClickAssignHover);
    return hovered ? hovered->GetTypeName() : CString("Panel Page");
  }
  if (m_selection.GetCount() >= 2) return "Multiple select";
  if (m_selection.IsEmpty()) return "Nothing selected";
  auto* object = dynamic_cast<CDrawObj*>(m_selection.GetHead());
  if (!object) return "Unknown";
  const int id = object->GetClassID();
  switch (id) {
    case 1:
    case 20: {
      auto* button = dynamic_cast<CPushButton*>(object);
      CString name = button ? button->m_strPageFlip : CString();
      // "None" and "Return" are shown as they are; any other name must belong to a page in the
      // project, otherwise the pane says "None".
      if (name != "None" && name != "Return" && (name.IsEmpty() || !m_pDocument || !m_pDocument->FindPageByName(name)))
        name = "None";
      return "Page Flip: " + name;
    }
    case 10: {
      auto* reference = dynamic_cast<CSubObject*>(object);
      const CString name = reference ? reference->GetSubpageName() : CString();
      CPrjItem* source = m_pDocument && !name.IsEmpty() ? m_pDocument->FindPageByName(name) : nullptr;
      // A source page that is missing or is no popup falls through to the subpage text, which uses
      // the name stored in the reference.
      if (source && source->IsPopupWindow()) return "Popup Window = " + source->GetPageName();
      return "Subpage Reference = " + name;
    }
    case 30: {
      CDrawObjPropState* state = object->GetInactivePropState(0);
      return "Embedded App " + (state ? state->GetText() : CString());
    }
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 23:
    case 24:
    case 25:
    case 27:
    case 32:
    case 33:
    case 35:
    case 36:
    case 39: return object->GetTypeName();
    default: return "Unknown";
  }
}

CString CPageView::GetJoinPaneText() const {
  // An object's main join is asked for only if it has a digital or analog join; otherwise it
  // counts as 0 and ends up as "No Join".
  auto hasJoin = [](CDrawObj* object) { return object->HasDigitalJoin() || object->HasAnalogJoin(); };
  const int pageJoin = m_pPageItem ? m_pPageItem->GetPageJoin() : 0;
  CString text;
  if (m_pDocument && m_pDocument->IsClickAssignActive()) {
    CDrawObj* hovered = OnPage(m_pClickAssignHover);
    const int join = !hovered ? pageJoin : (hasJoin(hovered) ? hovered->GetMainJoin() : 0);
    if (join <= 0) return "No Join";
    text.Format("Join = %d", join);
    return text;
  }
  if (m_selection.GetCount() >= 2) return "Multiple select";
  // The function is called on the spot to give join its value: the page's own join when nothing is
  // selected, otherwise that of the single selected object.
  const int join = m_selection.IsEmpty() ? pageJoin : [&] {
    auto* object = dynamic_cast<CDrawObj*>(m_selection.GetHead());
    return object && hasJoin(object) ? object->GetMainJoin() : 0;
  }();
  if (join < 1) return "No Join";
  text.Format("Join#: %-4d", join);
  return text;
}

CString CPageView::GetPagePaneText() const {
  if (!m_pPageItem) return CString();
  // The size as shown, before zooming: a rich page of 480 x 800 in its rotated layout reads 800 x
  // 480.
  const CSize size = GetShownPageSize();
  CString text;
  text.Format("Page: %d x %d", static_cast<int>(size.cx), static_cast<int>(size.cy));
  return text;
}

CString CPageView::GetZoomPaneText() const {
  CString text;
  // Reads the view's percentage rather than the page's factor, so a free zoom such as 130 is shown
  // exactly.
  text.Format("%d%%", m_nZoomPercent);
  return text;
}
