#include "qvwindows/pagecascade.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>

#include "qvwindows/pageviewwindow.h"

namespace qv::windows {

std::vector<wxRect> CascadePlaces(size_t count, wxSize area, int step) {
  std::vector<wxRect> places;
  if (count == 0 || step <= 0) return places;
  const int n = static_cast<int>(std::min<size_t>(count, 100000));
  // Down: as many steps as leave each window three fifths of the area's
  // height; across: as many as leave two fifths of its width.
  const int down = std::clamp(1 + area.y * 2 / 5 / step, 1, n);
  const int across = std::clamp(1 + area.x * 3 / 5 / step, 1, n);
  const wxSize size(std::max(CCascadedPage::kLeastWidth, area.x - (across - 1) * step),
                    std::max(CCascadedPage::kLeastHeight, area.y - (down - 1) * step));
  for (int i = 0; i < n; ++i) places.emplace_back(i % across * step, i % down * step, size.x, size.y);
  return places;
}

std::vector<wxRect> MinimizedPlaces(size_t count, wxSize area, wxSize strip) {
  std::vector<wxRect> places;
  if (count == 0 || strip.x <= 0 || strip.y <= 0) return places;
  const size_t perRow = static_cast<size_t>(std::max(1, area.x / strip.x));
  for (size_t i = 0; i < count; ++i) {
    const int column = static_cast<int>(i % perRow), row = static_cast<int>(i / perRow);
    places.emplace_back(column * strip.x, std::max(0, area.y - (row + 1) * strip.y), strip.x, strip.y);
  }
  return places;
}

// ---- The area -----------------------------------------------------------------------------------------

CPageCascade::CPageCascade(wxWindow* parent, Handlers handlers)
    : wxWindow(parent, wxID_ANY, wxPoint(0, 0), parent->GetClientSize()), m_handlers(std::move(handlers)) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
  // The minimised windows keep to the bottom as the area is sized.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    PlaceMinimized();
  });
}

CPageCascade::~CPageCascade() = default;

int CPageCascade::Step() const { return CCascadedPage::CaptionHeight(*this) + CCascadedPage::kBorder; }

CCascadedPage* CPageCascade::WindowOf(const CPageTabWindow* page) const {
  for (CCascadedPage* window : m_windows)
    if (window->Page() == page) return window;
  return nullptr;
}

CPageTabWindow* CPageCascade::FrontPage() const { return m_windows.empty() ? nullptr : m_windows.back()->Page(); }

CCascadedPage* CPageCascade::Hold(CPageTabWindow* page) {
  if (CCascadedPage* window = WindowOf(page)) return window;
  auto* window = new CCascadedPage(this, page);
  m_windows.push_back(window);
  return window;
}

void CPageCascade::Cascade(const std::vector<CPageTabWindow*>& pages, CPageTabWindow* front) {
  std::vector<CCascadedPage*> order;
  for (CPageTabWindow* page : pages)
    if (page && page != front) order.push_back(Hold(page));
  if (front) order.push_back(Hold(front));
  // Windows of pages no longer in the list go; minimised ones take their
  // cascaded places again.
  Follow(pages);
  for (CCascadedPage* window : m_minimized) window->Restore();
  m_minimized.clear();
  m_windows = order;
  const std::vector<wxRect> places = CascadePlaces(m_windows.size(), GetClientSize(), Step());
  for (size_t i = 0; i < m_windows.size(); ++i) {
    m_windows[i]->SetSize(places[i]);
    Restack(m_windows[i]);
    m_windows[i]->SetActive(i + 1 == m_windows.size());
  }
}

void CPageCascade::Follow(const std::vector<CPageTabWindow*>& pages) {
  // Pages the notebook no longer has: their windows go (later: the
  // window may be the one whose menu took the page away).
  for (size_t i = m_windows.size(); i-- > 0;) {
    CCascadedPage* window = m_windows[i];
    if (window->Page() && std::find(pages.begin(), pages.end(), window->Page()) != pages.end()) continue;
    // The page window is no longer the notebook's to show.
    if (wxWindow* page = window->Page()) {
      window->Release(GetParent());
      page->Hide();
    }
    Forget(window);
  }
  bool added = false;
  for (CPageTabWindow* page : pages) {
    if (!page || WindowOf(page)) continue;
    CCascadedPage* window = Hold(page);
    const std::vector<wxRect> places = CascadePlaces(m_windows.size(), GetClientSize(), Step());
    window->SetSize(places.back());
    Restack(window);
    added = true;
  }
  if (added) BringToFront(FrontPage());
}

void CPageCascade::Forget(CCascadedPage* window) {
  const auto found = std::find(m_windows.begin(), m_windows.end(), window);
  if (found == m_windows.end()) return;
  m_windows.erase(found);
  if (const auto minimized = std::find(m_minimized.begin(), m_minimized.end(), window);
      minimized != m_minimized.end()) {
    m_minimized.erase(minimized);
    PlaceMinimized();
  }
  window->Hide();
  const wxWeakRef<wxWindow> gone(window);
  CallAfter([gone] {
    if (gone) gone->Destroy();
  });
}

void CPageCascade::ReleaseAll(wxWindow* notebook) {
  for (CCascadedPage* window : m_windows) {
    window->Release(notebook);
    window->Destroy();
  }
  m_windows.clear();
  m_minimized.clear();
}

void CPageCascade::BringToFront(CPageTabWindow* page) {
  CCascadedPage* window = WindowOf(page);
  if (!window) return;
  if (window->IsMinimized()) {
    m_minimized.erase(std::find(m_minimized.begin(), m_minimized.end(), window));
    window->Restore();
    PlaceMinimized();
  }
  m_windows.erase(std::find(m_windows.begin(), m_windows.end(), window));
  m_windows.push_back(window);
  Restack(window);
  for (CCascadedPage* each : m_windows) each->SetActive(each == window);
}

void CPageCascade::Minimize(CPageTabWindow* page) {
  CCascadedPage* window = WindowOf(page);
  if (!window || window->IsMinimized()) return;
  window->Minimize();
  m_minimized.push_back(window);
  PlaceMinimized();
}

void CPageCascade::MoveToCorner(CPageTabWindow* page, int width) {
  CCascadedPage* window = WindowOf(page);
  if (!window) return;
  const int wide =
      std::clamp(width, CCascadedPage::kLeastWidth, std::max(CCascadedPage::kLeastWidth, GetClientSize().x));
  window->SetPlace(wxRect(0, 0, wide, window->GetPlace().height));
}

void CPageCascade::ArrangeIcons() {
  for (CCascadedPage* window : m_minimized) window->LeaveToRow();
  PlaceMinimized();
}

void CPageCascade::PlaceMinimized() {
  std::vector<CCascadedPage*> row;
  for (CCascadedPage* window : m_minimized)
    if (!window->IsPlacedByHand()) row.push_back(window);
  const std::vector<wxRect> places = MinimizedPlaces(row.size(), GetClientSize(), CCascadedPage::MinimizedSize(*this));
  for (size_t i = 0; i < row.size(); ++i) row[i]->SetSize(places[i]);
}

void CPageCascade::Restack(CCascadedPage* window) {
  // The toolkit draws sibling windows in the order they joined their
  // parent (raising one only changes which of them has the mouse): a
  // window comes in front by leaving the area and joining it again.
  if (!GetChildren().empty() && GetChildren().back() != window) {
    const wxWindow* focus = wxWindow::FindFocus();
    const bool focused = focus && window->IsDescendant(const_cast<wxWindow*>(focus));
    const wxRect place = window->GetRect();
    window->Reparent(GetParent());
    window->Reparent(this);
    window->SetSize(place);
    if (focused && window->Page()) window->Page()->SetFocus();
  }
  window->Raise();
}

void CPageCascade::RefreshCaptions() {
  for (CCascadedPage* window : m_windows) window->RefreshRect(window->CaptionRect(), false);
}

// ---- One window ---------------------------------------------------------------------------------------

CCascadedPage::CCascadedPage(CPageCascade* area, CPageTabWindow* page)
    : wxWindow(area, wxID_ANY, wxDefaultPosition, wxSize(kLeastWidth, kLeastHeight), wxFULL_REPAINT_ON_RESIZE),
      m_area(area),
      m_page(page) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  page->SetHeld(true);
  page->Reparent(this);
  page->Show();
  // The page window may go while it is held (its page closed): the
  // window goes with it.
  page->Bind(wxEVT_DESTROY, &CCascadedPage::OnPageDestroyed, this);
  PlacePage();
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    PlacePage();
    e.Skip();
  });
  Bind(wxEVT_LEFT_DOWN, &CCascadedPage::OnDown, this);
  Bind(wxEVT_MOTION, &CCascadedPage::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CCascadedPage::OnUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_drag = kNone; });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    if (m_drag == kNone) SetCursor(wxNullCursor);
    e.Skip();
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    if (CaptionRect().Contains(e.GetPosition()) && m_page && m_area->GetHandlers().backToTabs)
      m_area->GetHandlers().backToTabs(m_page);
  });
  Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& e) {
    if (!CaptionRect().Contains(e.GetPosition()) || !m_page) return;
    if (m_area->GetHandlers().activate) m_area->GetHandlers().activate(m_page);
    if (m_area->GetHandlers().contextMenu) m_area->GetHandlers().contextMenu(m_page);
  });
  // A click into the page (its view takes the focus) makes it the page on
  // top.
  Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
    e.Skip();
    // Not from inside the focus change: the notebook's own choice of the
    // page on top may be what moved the focus.
    if (m_page && !m_active)
      CallAfter([this] {
        if (m_page && !m_active && m_area->GetHandlers().activate) m_area->GetHandlers().activate(m_page);
      });
  });
}

CCascadedPage::~CCascadedPage() {
  if (HasCapture()) ReleaseMouse();
  if (m_page) m_page->Unbind(wxEVT_DESTROY, &CCascadedPage::OnPageDestroyed, this);
}

void CCascadedPage::OnPageDestroyed(wxWindowDestroyEvent& event) {
  event.Skip();
  if (!m_page || event.GetWindow() != m_page) return;
  m_page->Unbind(wxEVT_DESTROY, &CCascadedPage::OnPageDestroyed, this);
  m_page = nullptr;
  m_area->Forget(this);
}

int CCascadedPage::CaptionHeight(const wxWindow& window) { return window.GetCharHeight() + 8; }

wxRect CCascadedPage::CaptionRect() const {
  const wxSize size = GetClientSize();
  return wxRect(kBorder, kBorder, std::max(0, size.x - 2 * kBorder), CaptionHeight(*this));
}

wxRect CCascadedPage::TabsButtonRect() const {
  const wxRect caption = CaptionRect();
  const int side = caption.height - 6;
  return wxRect(caption.GetRight() - 3 - side, caption.y + 3, side, side);
}

void CCascadedPage::SetActive(bool active) {
  if (m_active == active) return;
  m_active = active;
  RefreshRect(CaptionRect(), false);
}

wxSize CCascadedPage::MinimizedSize(const wxWindow& window) {
  return wxSize(kLeastWidth, CaptionHeight(window) + 2 * kBorder);
}

void CCascadedPage::Minimize() {
  if (m_minimized) return;
  EndDrag();
  m_placedByHand = false;
  m_restored = GetRect();
  m_minimized = true;
  if (m_page) {
    // The keys stay with the program: a page that had them hands them to
    // its caption, else they would go to a hidden window and the menus
    // would no longer open from the keyboard.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && (focus == m_page || m_page->IsDescendant(focus))) SetFocus();
    // A held page refuses to hide (the notebook's choice of the page on
    // top would hide it); here the window holding it asks.
    m_page->SetHeld(false);
    m_page->Hide();
    m_page->SetHeld(true);
  }
  SetSize(MinimizedSize(*this));
  Refresh();
}

void CCascadedPage::SetPlace(const wxRect& place) {
  if (m_minimized)
    m_restored = place;
  else
    SetSize(place);
}

void CCascadedPage::Restore() {
  if (!m_minimized) return;
  EndDrag();
  m_minimized = false;
  m_placedByHand = false;
  if (m_page) m_page->Show();
  SetSize(m_restored);
  PlacePage();
  Refresh();
}

void CCascadedPage::PlacePage() {
  if (!m_page || m_minimized) return;
  const wxSize size = GetClientSize();
  const int caption = CaptionHeight(*this);
  m_page->PlaceHeld(wxRect(kBorder, kBorder + caption, std::max(1, size.x - 2 * kBorder),
                           std::max(1, size.y - 2 * kBorder - caption)));
}

void CCascadedPage::Release(wxWindow* notebook) {
  if (!m_page) return;
  CPageTabWindow* page = m_page;
  m_page = nullptr;
  page->Unbind(wxEVT_DESTROY, &CCascadedPage::OnPageDestroyed, this);
  // The notebook shows and hides its pages again from here on.
  if (m_minimized) page->Show();
  m_minimized = false;
  page->SetHeld(false);
  page->Reparent(notebook);
}

void CCascadedPage::Paint() {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetPen(wxPen(wxColour(96, 96, 96)));
  dc.SetBrush(wxBrush(wxColour(212, 212, 212)));
  dc.DrawRectangle(0, 0, size.x, size.y);
  const wxRect caption = CaptionRect();
  const wxColour face = m_active ? wxColour(52, 101, 164) : wxColour(176, 176, 176);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(face));
  dc.DrawRectangle(caption);
  const wxRect button = TabsButtonRect();
  dc.SetFont(GetFont());
  dc.SetTextForeground(m_active ? *wxWHITE : wxColour(32, 32, 32));
  const wxString text = m_page && m_area->GetHandlers().caption ? m_area->GetHandlers().caption(m_page) : wxString();
  dc.SetClippingRegion(wxRect(caption.x + 4, caption.y, std::max(0, button.x - caption.x - 8), caption.height));
  dc.DrawText(text, caption.x + 6, caption.y + (caption.height - dc.GetCharHeight()) / 2);
  dc.DestroyClippingRegion();
  // A minimised window is its caption: a click on it brings it back.
  if (m_minimized) return;
  // The button: a window filling the area, as the tab strip shows a page.
  dc.SetPen(wxPen(m_active ? *wxWHITE : wxColour(32, 32, 32)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(button);
  dc.DrawLine(button.x, button.y + 2, button.GetRight() + 1, button.y + 2);
}

int CCascadedPage::EdgeAt(wxPoint at) const {
  if (m_minimized) return kNone;
  const wxSize size = GetClientSize();
  if (!wxRect(size).Contains(at)) return kNone;
  // The corners take a longer reach along each edge.
  constexpr int kCorner = 12;
  int edge = kNone;
  const bool nearLeft = at.x < kCorner, nearRight = at.x >= size.x - kCorner;
  const bool nearTop = at.y < kCorner, nearBottom = at.y >= size.y - kCorner;
  if (at.x < kBorder || ((at.y < kBorder || at.y >= size.y - kBorder) && nearLeft)) edge |= kLeft;
  if (at.x >= size.x - kBorder || ((at.y < kBorder || at.y >= size.y - kBorder) && nearRight)) edge |= kRight;
  if (at.y < kBorder || ((at.x < kBorder || at.x >= size.x - kBorder) && nearTop)) edge |= kTop;
  if (at.y >= size.y - kBorder || ((at.x < kBorder || at.x >= size.x - kBorder) && nearBottom)) edge |= kBottom;
  if (edge == kNone && CaptionRect().Contains(at) && !TabsButtonRect().Contains(at)) edge = kMove;
  return edge;
}

void CCascadedPage::OnDown(wxMouseEvent& event) {
  // A press on a minimised window brings it back (its page on top) when it
  // is let go where it was pressed; moved, it drags the window instead.
  if (m_minimized) {
    m_pressedMinimized = true;
    m_drag = kMove;
    m_dragFrom = ClientToScreen(event.GetPosition());
    m_dragRect = GetRect();
    if (!HasCapture()) CaptureMouse();
    return;
  }
  if (m_page && m_area->GetHandlers().activate) m_area->GetHandlers().activate(m_page);
  m_drag = EdgeAt(event.GetPosition());
  m_buttonDown = m_drag == kNone && TabsButtonRect().Contains(event.GetPosition());
  if (m_drag == kNone) return;
  m_dragFrom = ClientToScreen(event.GetPosition());
  m_dragRect = GetRect();
  if (!HasCapture()) CaptureMouse();
}

void CCascadedPage::OnMotion(wxMouseEvent& event) {
  if (m_drag == kNone) {
    const int edge = EdgeAt(event.GetPosition());
    const bool slant = ((edge & kLeft) && (edge & kTop)) || ((edge & kRight) && (edge & kBottom));
    const bool back = ((edge & kLeft) && (edge & kBottom)) || ((edge & kRight) && (edge & kTop));
    wxStockCursor cursor = wxCURSOR_ARROW;
    if (slant)
      cursor = wxCURSOR_SIZENWSE;
    else if (back)
      cursor = wxCURSOR_SIZENESW;
    else if (edge & (kLeft | kRight))
      cursor = wxCURSOR_SIZEWE;
    else if (edge & (kTop | kBottom))
      cursor = wxCURSOR_SIZENS;
    SetCursor(wxCursor(cursor));
    return;
  }
  const wxPoint delta = ClientToScreen(event.GetPosition()) - m_dragFrom;
  // A minimised window moves once the pointer has left the press's
  // neighbourhood (a click's jitter keeps it a click).
  constexpr int kClickReach = 4;
  if (m_pressedMinimized && !m_pressMoved) {
    if (std::abs(delta.x) <= kClickReach && std::abs(delta.y) <= kClickReach) return;
    m_pressMoved = true;
    m_placedByHand = true;
  }
  const wxSize area = m_area->GetClientSize();
  wxRect rect = m_dragRect;
  if (m_drag == kMove) {
    // Some of the caption stays in the area, to be taken again.
    constexpr int kKept = 40;
    rect.x = std::clamp(rect.x + delta.x, kKept - rect.width, std::max(0, area.x - kKept));
    rect.y = std::clamp(rect.y + delta.y, 0, std::max(0, area.y - CaptionHeight(*this) - kBorder));
  } else {
    if (m_drag & kLeft) {
      const int right = rect.GetRight();
      rect.x = std::min(std::max(0, m_dragRect.x + delta.x), right + 1 - kLeastWidth);
      rect.width = right + 1 - rect.x;
    }
    if (m_drag & kRight) rect.width = std::max(kLeastWidth, m_dragRect.width + delta.x);
    if (m_drag & kTop) {
      const int bottom = rect.GetBottom();
      rect.y = std::min(std::max(0, m_dragRect.y + delta.y), bottom + 1 - kLeastHeight);
      rect.height = bottom + 1 - rect.y;
    }
    if (m_drag & kBottom) rect.height = std::max(kLeastHeight, m_dragRect.height + delta.y);
  }
  if (rect != GetRect()) SetSize(rect);
}

void CCascadedPage::OnUp(wxMouseEvent& event) {
  const bool pressed = m_buttonDown;
  m_buttonDown = false;
  const bool clickedMinimized = m_pressedMinimized && m_minimized && m_drag == kMove && !m_pressMoved;
  const bool draggedMinimized = m_pressedMinimized && m_pressMoved;
  EndDrag();
  if (draggedMinimized) return;
  if (clickedMinimized) {
    if (m_page && m_area->GetHandlers().activate) m_area->GetHandlers().activate(m_page);
    return;
  }
  // The caption's button, pressed and let go over it.
  if (pressed && TabsButtonRect().Contains(event.GetPosition()) && m_page && m_area->GetHandlers().backToTabs)
    m_area->GetHandlers().backToTabs(m_page);
}

void CCascadedPage::EndDrag() {
  m_drag = kNone;
  m_pressedMinimized = m_pressMoved = false;
  if (HasCapture()) ReleaseMouse();
}

}  // namespace qv::windows
