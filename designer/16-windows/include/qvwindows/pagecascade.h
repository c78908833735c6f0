// Cascaded page windows: while the page area's pages are cascaded, each
// page's window is held by a window of its own inside the page area, with
// a caption that names the page. The windows overlap, staggered by a
// caption's height; a click brings one to the front (its page becomes the
// page on top), its caption drags it, its edges size it, and the caption's
// button (or a double click on the caption) gives the pages back to the
// tab strip with that page on top. The page area's notebook keeps the
// pages as its own all the while (their order, the page on top), so the
// page views, their zoom and their selection stay as they were.
#pragma once

#include <wx/window.h>

#include <functional>
#include <vector>

namespace qv::windows {

class CPageTabWindow;

// Where cascaded windows go in an area: `count` windows of one size, each
// a step right of the one before and a step down from it. When so many
// steps down would leave each window less than three fifths of the area's
// height, the next window starts again at the top (still a step right of
// the one before, so that every caption keeps a part no later window
// covers); only when the steps right would leave less than two fifths of
// the width do they start again from the left.
std::vector<wxRect> CascadePlaces(size_t count, wxSize area, int step);

// Where minimised windows go in an area: `count` strips of one size in a
// row along the bottom, left to right; a strip that no longer fits in the
// row starts the next row above it.
std::vector<wxRect> MinimizedPlaces(size_t count, wxSize area, wxSize strip);

class CCascadedPage;

// The area the cascaded windows are in: it covers the page area's
// notebook whole while the pages are cascaded.
class CPageCascade : public wxWindow {
 public:
  struct Handlers {
    // The page of a window became the page on top (a click into it).
    std::function<void(CPageTabWindow*)> activate;
    // The tab strip is asked for, with the page on top.
    std::function<void(CPageTabWindow*)> backToTabs;
    // The caption's context menu of the page (a right click on it).
    std::function<void(CPageTabWindow*)> contextMenu;
    // The page's caption text.
    std::function<wxString(CPageTabWindow*)> caption;
  };
  CPageCascade(wxWindow* parent, Handlers handlers);
  ~CPageCascade() override;

  // Holds the pages (in their order) and cascades them; `front` ends in
  // the last place, in front of the others. Pages held already keep their
  // windows.
  void Cascade(const std::vector<CPageTabWindow*>& pages, CPageTabWindow* front);
  // Holds a page that came while the pages are cascaded, in front, in the
  // next place; lets go of the windows whose page is not in the list.
  void Follow(const std::vector<CPageTabWindow*>& pages);
  // Every page goes back to the notebook (its parent again); the windows go.
  void ReleaseAll(wxWindow* notebook);
  // The window of the page brought in front of the others (restored when
  // it was minimised).
  void BringToFront(CPageTabWindow* page);
  // The page's window shrinks to its caption, at the end of the row of
  // minimised windows along the bottom; the page on top stays the page on
  // top. A minimised window comes back to its place when its page becomes
  // the page on top (a click on it); dragged by its caption it stays
  // minimised where it was let go.
  void Minimize(CPageTabWindow* page);
  // Every minimised window back in the row along the bottom, the ones
  // dragged elsewhere too, in the order they were minimised.
  void ArrangeIcons();
  // The page's window goes to the area's top-left corner, `width` wide (at
  // most the area's width), its height kept; a minimised one goes there
  // when it comes back.
  void MoveToCorner(CPageTabWindow* page, int width);
  // The captions read again.
  void RefreshCaptions();

  CCascadedPage* WindowOf(const CPageTabWindow* page) const;
  const std::vector<CCascadedPage*>& Windows() const { return m_windows; }
  const Handlers& GetHandlers() const { return m_handlers; }
  // The page whose window is in front (null when none).
  CPageTabWindow* FrontPage() const;
  // A window's page went (the page window was destroyed).
  void Forget(CCascadedPage* window);
  // The step the windows are staggered by.
  int Step() const;

 private:
  CCascadedPage* Hold(CPageTabWindow* page);
  // The window drawn and hit in front of the others.
  void Restack(CCascadedPage* window);
  // The minimised windows in their row, in the order they were minimised;
  // those dragged elsewhere keep their places, out of the row.
  void PlaceMinimized();
  Handlers m_handlers;
  // In their order from the back to the front.
  std::vector<CCascadedPage*> m_windows;
  // The minimised ones, in the order they were minimised.
  std::vector<CCascadedPage*> m_minimized;
};

// One cascaded page window: the caption, a frame the edges size it by,
// and the page's window inside.
class CCascadedPage : public wxWindow {
 public:
  static constexpr int kBorder = 4;
  static constexpr int kLeastWidth = 160, kLeastHeight = 100;

  CCascadedPage(CPageCascade* area, CPageTabWindow* page);
  ~CCascadedPage() override;

  CPageTabWindow* Page() const { return m_page; }
  // The caption and its button, in the window's client coordinates.
  wxRect CaptionRect() const;
  wxRect TabsButtonRect() const;
  static int CaptionHeight(const wxWindow& window);
  void SetActive(bool active);
  bool IsActive() const { return m_active; }
  // The page window let go of (back to the notebook).
  void Release(wxWindow* notebook);
  // Shrunk to its caption (its page hidden), or back at the place it had.
  void Minimize();
  void Restore();
  bool IsMinimized() const { return m_minimized; }
  // Minimised and dragged away from the row along the bottom by its
  // caption (until it is restored or the minimised windows are arranged).
  bool IsPlacedByHand() const { return m_placedByHand; }
  void LeaveToRow() { m_placedByHand = false; }
  // Its place in the area when it is not minimised (the place it comes
  // back to when it is).
  wxRect GetPlace() const { return m_minimized ? m_restored : GetRect(); }
  void SetPlace(const wxRect& place);
  // The size of a minimised window.
  static wxSize MinimizedSize(const wxWindow& window);

 private:
  enum Edge { kNone = 0, kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kMove = 16 };
  int EdgeAt(wxPoint at) const;
  void PlacePage();
  void Paint();
  void OnDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnUp(wxMouseEvent& event);
  void EndDrag();
  void OnPageDestroyed(wxWindowDestroyEvent& event);

  CPageCascade* m_area;
  CPageTabWindow* m_page;
  bool m_active = false;
  bool m_minimized = false;
  // Where the window was before it was minimised.
  wxRect m_restored;
  // The drag under way: what it does, where it began (on the screen) and
  // the window's place then.
  int m_drag = kNone;
  bool m_buttonDown = false;
  // A press on a minimised window: a click brings it back, a drag moves it.
  bool m_pressedMinimized = false, m_pressMoved = false;
  bool m_placedByHand = false;
  wxPoint m_dragFrom;
  wxRect m_dragRect;
};

}  // namespace qv::windows
