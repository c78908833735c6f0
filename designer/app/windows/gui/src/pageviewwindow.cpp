/*
 * Connects a CPageView to a wx window in both directions. Mouse and key events are turned into the
 * view's flags, points and key codes, and the view's requests come back through the host methods
 * for repainting, capture, cursor and menus. The scroll position belongs to wx and is copied to
 * the view after scrolling and again before painting. After Forget the view is null while the
 * window may live on, so code that can run later checks m_view first.
 */
#include "qvwindows/pageviewwindow.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <algorithm>
#include <map>

#include "qvdocument/prjitem.h"
#include "qvgdi/cdc.h"
#include "qvpageview/viewcommands.h"

namespace qv::windows {

namespace {

wxString U(const CString& text) { return wxString::FromUTF8(text.GetString()); }

// The virtual-key code of a wx key (0 for keys the view does not read).
UINT VirtualKey(int key) {
  using namespace qv::views;
  switch (key) {
    case WXK_LEFT: return kVkLeft;
    case WXK_RIGHT: return kVkRight;
    case WXK_UP: return kVkUp;
    case WXK_DOWN: return kVkDown;
    case WXK_TAB: return kVkTab;
    case WXK_DELETE: return kVkDelete;
    case WXK_INSERT: return kVkInsert;
    case WXK_RETURN: return kVkReturn;
    case WXK_F3: return kVkF3;
    case WXK_F4: return kVkF4;
    case WXK_NUMPAD_ADD: return kVkAdd;
    case WXK_NUMPAD_SUBTRACT: return kVkSubtract;
    // Both characters of the plus key give one code, so zooming or the like does not depend on
    // Shift here.
    case '=': case '+': return kVkOemPlus;
    case '-': return kVkOemMinus;
    default:
      // Letters are passed on as capitals, so 'a' (97) becomes 'A' (65).
      if (key >= 'a' && key <= 'z') return static_cast<UINT>(key - 'a' + 'A');
      if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return static_cast<UINT>(key);
      return 0;
  }
}

}  // namespace

// wxWANTS_CHARS lets Tab and Enter reach the key handler instead of being used for moving between
// controls. The view gets this window as its host.
CPageViewWindow::CPageViewWindow(wxWindow* parent, CPrjDoc* document, CPrjItem* page)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS),
      m_page(page), m_view(std::make_unique<CPageView>(document, page, static_cast<IPageViewHost*>(this))) {
  // wx then leaves the background to OnPaint, which avoids flicker from erasing it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetScrollRate(10, 10);
  const CSize size = m_view->GetScrollSize();
  SetVirtualSize(size.cx, size.cy);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  // Skip lets wxScrolled do the scrolling after this handler returns. Reading the position is
  // therefore put off with CallAfter; read at once, it would still be the old one. The scroll
  // handlers below work the same way.
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, [this](wxScrollWinEvent& e) { e.Skip(); CallAfter([this] { SyncScroll(); }); });
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, [this](wxScrollWinEvent& e) { e.Skip(); CallAfter([this] { SyncScroll(); }); });
  Bind(wxEVT_SCROLLWIN_LINEUP, [this](wxScrollWinEvent& e) { e.Skip(); CallAfter([this] { SyncScroll(); }); });
  Bind(wxEVT_SCROLLWIN_LINEDOWN, [this](wxScrollWinEvent& e) { e.Skip(); CallAfter([this] { SyncScroll(); }); });
  Bind(wxEVT_SCROLLWIN_PAGEUP, [this](wxScrollWinEvent& e) { e.Skip(); CallAfter([this] { SyncScroll(); }); });
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, [this](wxScrollWinEvent& e) { e.Skip(); CallAfter([this] { SyncScroll(); }); });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    SetFocus();
    if (m_view) m_view->OnLButtonDown(Flags(e), CPoint(e.GetX(), e.GetY()));
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    if (m_view) m_view->OnLButtonUp(Flags(e), CPoint(e.GetX(), e.GetY()));
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
    if (m_view) m_view->OnLButtonDblClk(Flags(e), CPoint(e.GetX(), e.GetY()));
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    if (m_view) m_view->OnMouseMove(Flags(e), CPoint(e.GetX(), e.GetY()));
  });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
    SetFocus();
    if (m_view) m_view->OnRButtonDown(Flags(e), CPoint(e.GetX(), e.GetY()));
  });
  // The system has taken the mouse away, so no button-up will arrive. The view is given one, with
  // no keys held, to end a drag in progress.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    if (m_view) m_view->OnLButtonUp(0, m_view->GetContextPoint());
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    const UINT key = VirtualKey(e.GetKeyCode());
    // Keys the view does not read are skipped so that wx can go on handling them.
    if (!m_view || key == 0) {
      e.Skip();
      return;
    }
    m_view->OnKeyDown(key, e.ControlDown(), e.ShiftDown(), e.AltDown());
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    Refresh(false);
    e.Skip();
  });
}

CPageViewWindow::~CPageViewWindow() {
  // A window must not be destroyed while it holds the capture. The call is qualified because this
  // class has a ReleaseMouse of its own.
  if (HasCapture()) wxWindow::ReleaseMouse();
}

// The view is detached from the page before it is destroyed, while the page still exists.
// Afterwards events and paints find no view and do nothing.
void CPageViewWindow::Forget() {
  if (m_view) m_view->DetachPage();
  m_view.reset();
  m_page = nullptr;
}

UINT CPageViewWindow::Flags(const wxMouseEvent& event) {
  UINT flags = 0;
  if (event.LeftIsDown()) flags |= kMkLButton;
  if (event.RightIsDown()) flags |= kMkRButton;
  if (event.ShiftDown()) flags |= kMkShift;
  if (event.ControlDown()) flags |= kMkControl;
  return flags;
}

void CPageViewWindow::SyncScroll() {
  if (!m_view) return;
  int x = 0, y = 0, rx = 0, ry = 0;
  GetViewStart(&x, &y);
  GetScrollPixelsPerUnit(&rx, &ry);
  // wx counts in scroll units and the view in pixels: at 10 pixels a unit, a start of 12 gives
  // 120.
  m_view->SetScrollPosition(CPoint(x * rx, y * ry));
  Refresh(false);
}

void CPageViewWindow::OnPaint() {
  // The paint context is made before any return, as wx requires one in each paint handler.
  wxPaintDC paint(this);
  const wxSize client = wxWindow::GetClientSize();
  if (client.x <= 0 || client.y <= 0) return;
  if (!m_view) return;
  // The scroll position may have changed without an event we saw.
  int x = 0, y = 0, rx = 0, ry = 0;
  GetViewStart(&x, &y);
  GetScrollPixelsPerUnit(&rx, &ry);
  if (m_view->GetScrollPosition() != CPoint(x * rx, y * ry)) m_view->SetScrollPosition(CPoint(x * rx, y * ry));
  m_view->TakeDirtyRects();
  // The invalid area in client pixels.
  wxRect box = GetUpdateRegion().GetBox();
  // Without an update region the whole client area is painted.
  if (box.IsEmpty()) box = wxRect(0, 0, client.x, client.y);
  box.Intersect(wxRect(0, 0, client.x, client.y));
  if (box.IsEmpty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = box.width;
  // A positive height makes a bottom-up bitmap, which is why the rows are read in reverse below.
  info.bmiHeader.biHeight = box.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = dc ? CreateDIBSection(dc, &info, 0, &bits, nullptr, 0) : nullptr;
  if (!bitmap) {
    if (dc) DeleteDC(dc);
    return;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  {
    CDC surface(dc);
    // The area is given in client coordinates, and its top left corner is the point that lands at
    // 0, 0 of the bitmap.
    m_view->Paint(surface, CRect(box.x, box.y, box.x + box.width, box.y + box.height), CPoint(box.x, box.y));
    // Detach takes the context back from the wrapper, as it is still needed and is deleted by hand
    // below.
    surface.Detach();
  }
  wxImage image(box.width, box.height, false);
  const auto* in = static_cast<const unsigned char*>(bits);
  // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const size_t stride = (static_cast<size_t>(box.width) * 3 + 3) & ~static_cast<size_t>(3);
  unsigned char* out = image.GetData();
  for (int row = 0; row < box.height; ++row) {
    const unsigned char* line = in + stride * static_cast<size_t>(box.height - 1 - row);
    for (int col = 0; col < box.width; ++col) {
      *out++ = line[col * 3 + 2];
      *out++ = line[col * 3 + 1];
      *out++ = line[col * 3];
    }
  }
  // The bitmap must be out of the context before it is deleted. Its pixels go with it, so this
  // comes after the copy.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  paint.DrawBitmap(wxBitmap(image), box.x, box.y);
}

void CPageViewWindow::InvalidateClient(const CRect& rect) {
  RefreshRect(wxRect(rect.left, rect.top, rect.Width(), rect.Height()), false);
}

void CPageViewWindow::SetViewCursor(int cursor) {
  switch (cursor) {
    case 403: SetCursor(wxCursor(wxCURSOR_CROSS)); break;
    case 841: SetCursor(wxCursor(wxCURSOR_HAND)); break;
    default: SetCursor(wxNullCursor); break;
  }
}

void CPageViewWindow::CaptureMouse() {
  // wx allows no second capture by the same window. Without the qualifier this method would call
  // itself.
  if (!HasCapture()) wxWindow::CaptureMouse();
}

void CPageViewWindow::ReleaseMouse() {
  if (HasCapture()) wxWindow::ReleaseMouse();
}

void CPageViewWindow::SetPointerPos(const CPoint& client) { WarpPointer(client.x, client.y); }

CSize CPageViewWindow::GetClientArea() const {
  const wxSize size = wxWindow::GetClientSize();
  return CSize(size.x, size.y);
}

// Builds the menu from numbered texts and returns the number chosen, or 0 when the menu is
// dismissed. Number 0 in an entry means a separator.
int CPageViewWindow::TrackContextMenu(const std::vector<std::pair<int, CString>>& entries, const CPoint& client) {
  wxMenu menu;
  std::map<wxString, wxMenu*> submenus;
  for (const auto& [number, text] : entries) {
    const wxString label = U(text);
    const int slash = label.Find('/');
    wxMenu* target = &menu;
    wxString item = label;
    // A slash puts an entry in a submenu: "Order/To Front" becomes "To Front" under "Order". Only
    // the first slash splits, and the submenu stands where its name first occurs.
    if (slash != wxNOT_FOUND && number != 0) {
      const wxString name = label.Left(static_cast<size_t>(slash));
      item = label.Mid(static_cast<size_t>(slash) + 1);
      if (!submenus.count(name)) {
        submenus[name] = new wxMenu;
        menu.AppendSubMenu(submenus[name], name);
      }
      target = submenus[name];
    }
    if (number == 0) target->AppendSeparator();
    else target->Append(number, item);
  }
  const int chosen = GetPopupMenuSelectionFromUser(menu, wxPoint(client.x, client.y));
  return chosen == wxID_NONE ? 0 : chosen;
}

void CPageViewWindow::StatusChanged() {
  // The window may sit under something other than a frame, or under one without a status bar; then
  // there is nowhere to show the texts.
  auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
  if (!frame || !frame->GetStatusBar() || !m_view) return;
  frame->SetStatusText(CursorText(), 1);
  frame->SetStatusText(SelectionText(), 2);
}

wxString CPageViewWindow::CursorText() const { return m_view ? U(m_view->GetCursorPaneText()) : wxString(); }
wxString CPageViewWindow::SelectionText() const { return m_view ? U(m_view->GetSelectionPaneText()) : wxString(); }

bool CPageViewWindow::RunCommand(unsigned id) {
  if (!m_view) return false;
  const CPageView::CommandState state = m_view->UpdateCommand(id);
  if (!state.handled) return false;
  m_view->OnCommand(id);
  // A command can change the size of the scrolled area, so the scroll range is set again before
  // repainting.
  const CSize size = m_view->GetScrollSize();
  SetVirtualSize(size.cx, size.cy);
  Refresh(false);
  StatusChanged();
  return true;
}

// On false the output arguments are left untouched, so the caller can ask another handler.
bool CPageViewWindow::UpdateCommand(unsigned id, bool& enabled, bool& checked, wxString& text) {
  if (!m_view) return false;
  const CPageView::CommandState state = m_view->UpdateCommand(id);
  if (!state.handled) return false;
  enabled = state.enabled;
  checked = state.checked;
  text = U(state.text);
  return true;
}

}  // namespace qv::windows
