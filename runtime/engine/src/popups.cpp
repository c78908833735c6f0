/*
 * Paints message boxes directly onto a device context and runs an engine's popup windows, each
 * drawn into a memory surface of its own. A message box is drawn and finished within one call: the
 * screen area is copied, blended with the face colour, decorated and copied back. Popup windows
 * live on: WindowProc looks up the object for a window handle and hands the message to its list,
 * which finds the popup again and lets its page handle presses and painting. Panel sizes, message
 * flags and the handle map are shared by the whole process, each behind its own mutex.
 */
#include "velkorengine/popups.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "qvcore/cstring.h"
#include "qvui/messages.h"
#include "qvui/screen.h"
#include "velkordata/threadregistry.h"
#include "velkordraw/dibdc.h"
#include "velkordraw/kindxdraw.h"
#include "velkorengine/effects.h"
#include "velkorengine/objx.h"
#include "velkorengine/pagex.h"
#include "velkorengine/xengine.h"
#include "qvcore/logfont.h"

namespace {

struct PanelWindow {
  SIZE size{0, 0};
};
std::mutex g_panelLock;
std::map<HWND, PanelWindow> g_panels;

// Flags are keyed by master thread, so threads that share a master see the same message state.
std::mutex g_flagLock;
std::map<DWORD, int> g_messageFlags;

DWORD CallerMaster() { return MasterThreadFinder::GetMasterThread(qvui::GetCurrentThreadId()); }

// Numbers window classes across all lists in the process, so no two popups register the same class
// name.
std::atomic<int> g_popupCounter{1};
std::mutex g_popupLock;
// Lets the static WindowProc get from a handle back to its object. Entries are borrowed pointers,
// which CleanUp removes before the object goes away.
std::map<HWND, CPopupWnd*> g_popups;
// Posted by InvalidateRect to ask for a repaint; WindowProc treats it exactly like WM_PAINT.
const UINT kPopupPaint = qvui::RegisterWindowMessage("VelkorPopupPaint");

// Creates a 24-bit DIB section selected into a new memory DC. On success the caller owns both, and
// must select `replaced` back before deleting them. On failure the result and `bitmap` are null
// and `bits` is not written.
HDC MakeSurface(int w, int h, bool topDown, HBITMAP& bitmap, HGDIOBJ& replaced, BYTE** bits) {
  HDC dc = CreateCompatibleDC(nullptr);
  // A negative height in the bitmap header makes row 0 the top row; a positive one stores the rows
  // bottom-up.
  const BITMAPINFO info = qv::gdi::Rgb24Info(w, topDown ? -h : h);
  void* b = nullptr;
  bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &b, nullptr, 0);
  if (!bitmap) {
    DeleteDC(dc);
    return nullptr;
  }
  if (bits) *bits = static_cast<BYTE*>(b);
  replaced = SelectObject(dc, bitmap);
  return dc;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH b = CreateSolidBrush(colour);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

}  // namespace

namespace velkorengine {

void RegisterPanelWindow(HWND window, SIZE size) {
  std::lock_guard<std::mutex> lock(g_panelLock);
  g_panels[window].size = size;
}

void UnregisterPanelWindow(HWND window) {
  std::lock_guard<std::mutex> lock(g_panelLock);
  g_panels.erase(window);
}

// Returns false and leaves `size` as it was when the window has no entry, so callers can preset a
// fallback.
bool GetPanelWindowSize(HWND window, SIZE& size) {
  std::lock_guard<std::mutex> lock(g_panelLock);
  auto it = g_panels.find(window);
  if (it == g_panels.end()) return false;
  size = it->second.size;
  return true;
}

}  // namespace velkorengine

// ---- message popups ---------------------------------------------------------------------

CXMessage::CXMessage() = default;

CXMessage::~CXMessage() { Release(); }

CXMessage::CXMessage(const CXMessage& other) { *this = other; }

// Copies settings and text but not the bitmap handle or its pixel pointer. Each object deletes its
// own bitmap in Release, so a shared handle would be deleted twice.
CXMessage& CXMessage::operator=(const CXMessage& other) {
  if (this == &other) return *this;
  m_style = other.m_style;
  m_faceColour = other.m_faceColour;
  m_textColour = other.m_textColour;
  m_frameColour = other.m_frameColour;
  std::memcpy(m_message, other.m_message, sizeof m_message);
  std::memcpy(m_title, other.m_title, sizeof m_title);
  m_rect = other.m_rect;
  m_level = other.m_level;
  m_error = other.m_error;
  return *this;
}

// The pixels belong to the DIB section and vanish with it, so both pointers are cleared together.
// A second call, as from the destructor after Popup, finds null and does nothing.
void CXMessage::Release() {
  if (m_bitmap) DeleteObject(m_bitmap);
  m_bitmap = nullptr;
  m_bits = nullptr;
}

// Null or empty text keeps whatever message was set before; it does not clear it.
void CXMessage::SetMsg(const char* text) {
  if (!text || !*text) return;
  qv::CopyToBuffer(m_message, sizeof m_message, text);
}

void CXMessage::SetTitle(const char* text) {
  if (!text || !*text) return;
  qv::CopyToBuffer(m_title, sizeof m_title, text);
}

// One-shot form: sets up a temporary object, draws with it and lets it go. The result is 0 on
// every path, so it can't be used to tell whether anything was drawn.
int CXMessage::Popup(HWND window, HDC dc, const char* message, const char* title, int error, unsigned long style,
                     unsigned long faceColour, unsigned long textColour, unsigned long frameColour) {
  if (!window || !message) return 0;
  CXMessage popup;
  popup.SetMsg(message);
  popup.SetTitle(title);
  popup.SetError(error);
  popup.SetStyle(style);
  popup.SetFaceColor(static_cast<COLORREF>(faceColour));
  popup.SetTextColor(static_cast<COLORREF>(textColour));
  popup.SetFrameColor(static_cast<COLORREF>(frameColour));
  return popup.Popup(window, dc);
}

// Chooses where the box goes. A registered panel size takes precedence over the window's own
// rectangle, and the work area of the window's monitor over the whole desktop.
RECT CXMessage::PopupRect(HWND window) {
  const qv::ui::ScreenProvider& screen = qv::ui::Screen();
  const std::optional<CRect> windowRect = screen.GetWindowRect(window);
  SIZE client{0, 0};
  if (!velkorengine::GetPanelWindowSize(window, client) && windowRect)
    client = SIZE{windowRect->Width(), windowRect->Height()};
  CRect work = screen.GetDesktopRect();
  if (windowRect)
    if (std::optional<CRect> area = screen.MonitorWorkAreaFromRect(*windowRect)) work = *area;
  if (work.Width() >= 250) {
    // Centres a 360 x 220 box in the client size. For an 800 x 600 client the centre is 400, 300
    // and the box runs from 220, 190 to 580, 410.
    const int cx = client.cx / 2, cy = client.cy / 2;
    return RECT{cx - 180, cy - 110, cx + 180, cy + 110};
  }
  // On narrow screens the box follows the work area's width instead and stays 180 high. A 240 wide
  // area starting at 0, 0 gives 5, 25 to 225, 205.
  return RECT{work.left + 5, work.top + 25, work.right - 15, work.top + 205};
}

void CXMessage::PrepareRect(HWND window, RECT& rect) { rect = PopupRect(window); }

// Test order matters: 0x30 contains the 0x20 bit, so it must be checked with both bits before 0x20
// alone. A style of 0x10, or with none of these bits, falls through to the error icon.
CXMessage::Icon CXMessage::LeftIcon(unsigned long style) {
  if (style & 0x40) return IconInformation;
  if ((style & 0x30) == 0x30) return IconExclamation;
  if (style & 0x20) return IconQuestion;
  return IconError;
}

void CXMessage::DrawIcon(HDC dc, int x, int y, Icon icon) {
  // The icons are the library's own 32 x 32 drawings.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // These starting values are the error icon's look; the other cases override what differs.
  COLORREF fill = RGB(200, 30, 30), mark = RGB(255, 255, 255);
  const char* glyph = "X";
  switch (icon) {
    case IconError: break;
    case IconQuestion: fill = RGB(30, 90, 200), glyph = "?"; break;
    case IconExclamation: fill = RGB(250, 200, 30), mark = RGB(0, 0, 0), glyph = "!"; break;
    case IconInformation: fill = RGB(30, 90, 200), glyph = "i"; break;
    case IconOwn: fill = RGB(60, 60, 70), glyph = "V"; break;
  }
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  if (icon == IconExclamation) {
    const POINT tri[3] = {{x + 16, y + 1}, {x + 31, y + 30}, {x + 1, y + 30}};
    Polygon(dc, tri, 3);
  } else if (icon == IconOwn) {
    RoundRect(dc, x, y, x + 32, y + 32, 8, 8);
  } else {
    Ellipse(dc, x, y, x + 32, y + 32);
  }
  LOGFONTA lf{};
  // A negative height asks GDI for the character height, while the positive one used in Draw asks
  // for the cell height including internal leading.
  lf.lfHeight = -20;
  lf.lfWeight = 700;
  qv::SetFaceName(lf, qv::kDefaultFaceName);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  ::SetTextColor(dc, mark);
  SetBkMode(dc, TRANSPARENT);
  // The triangle is widest at its base, so its mark is centred in a box that starts 4 pixels
  // lower.
  RECT r{x, y + (icon == IconExclamation ? 4 : 0), x + 32, y + 32};
  DrawTextA(dc, glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // Each GDI object is deselected before it is deleted, because one still selected into a DC must
  // not be deleted.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// Blends the face colour over the screen content already in m_bits. It needs the surface selected
// into memDC and filled by the caller's BitBlt first.
void CXMessage::OnDrawTranslucent(HDC memDC, unsigned char level) {
  const int w = GetWidth(), h = GetHeight();
  // DIB rows are padded to a multiple of 4 bytes. A width of 361 needs 1083 bytes, which becomes
  // 1084; a width of 360 needs 1080 and gets no padding.
  const int stride = (w * 3 + 3) / 4 * 4;
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(h);
  // The copy has to be taken before RoundRect paints over the same pixels, as it is the first
  // source of the blend. Outside the rounded corners both sources stay identical.
  std::vector<BYTE> background(m_bits, m_bits + bytes);
  HPEN pen = CreatePen(PS_SOLID, 1, m_faceColour);
  HBRUSH brush = CreateSolidBrush(m_faceColour);
  HGDIOBJ oldPen = SelectObject(memDC, pen);
  HGDIOBJ oldBrush = SelectObject(memDC, brush);
  RoundRect(memDC, 0, 0, w, h, 15, 15);
  SelectObject(memDC, oldBrush);
  SelectObject(memDC, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
  CTranslucent mix;
  // If the mixer can't be created, the surface keeps the opaque face colour and drawing carries on
  // with that.
  if (!mix.Create(memDC, w, h)) return;
  mix.SetLevel(level);
  mix.SetSources(background.data(), m_bits);
  if (mix.Run(nullptr, memDC)) std::memcpy(m_bits, mix.GetBits(), bytes);
}

void CXMessage::Draw(HDC memDC) {
  const int w = GetWidth(), h = GetHeight();
  HPEN pen = CreatePen(PS_SOLID, 3, m_frameColour);
  HGDIOBJ oldPen = SelectObject(memDC, pen);
  // The hollow brush outlines the frame without covering the blended interior.
  HGDIOBJ oldBrush = SelectObject(memDC, GetStockObject(NULL_BRUSH));
  RoundRect(memDC, 0, 0, w, h, 15, 15);
  SelectObject(memDC, oldBrush);
  SelectObject(memDC, oldPen);
  DeleteObject(pen);
  DrawIcon(memDC, 20, 20, LeftIcon(m_style));
  // 52 is the 32 pixel icon plus a 20 pixel margin, mirroring the left icon. The text below starts
  // at 84, leaving 32 pixels beside each icon.
  DrawIcon(memDC, w - 52, 20, IconOwn);
  LOGFONTA lf{};
  lf.lfHeight = 18;
  lf.lfWeight = 700;
  qv::SetFaceName(lf, qv::kDefaultFaceName);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ oldFont = SelectObject(memDC, font);
  ::SetTextColor(memDC, m_textColour);
  SetBkMode(memDC, TRANSPARENT);
  RECT text{84, 20, w - 84, h - 20};
  DrawTextA(memDC, m_message, -1, &text, DT_EDITCONTROL | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(memDC, oldFont);
  DeleteObject(font);
}

// Runs the whole sequence: place, capture, blend, decorate, copy back. `dc` must show the window's
// current content, since the translucent look is made from it.
int CXMessage::Popup(HWND window, HDC dc) {
  PrepareRect(window, m_rect);
  const int w = GetWidth(), h = GetHeight();
  if (!dc || w <= 0 || h <= 0) return 0;
  HGDIOBJ replaced = nullptr;
  HDC memDC = MakeSurface(w, h, true, m_bitmap, replaced, &m_bits);
  if (!memDC) return 0;
  // Captures what lies under the box; the translucent step would otherwise blend with an empty
  // bitmap.
  BitBlt(memDC, 0, 0, w, h, dc, m_rect.left, m_rect.top, SRCCOPY);
  OnDrawTranslucent(memDC, m_level);
  Draw(memDC);
  BitBlt(dc, m_rect.left, m_rect.top, w, h, memDC, 0, 0, SRCCOPY);
  // The bitmap must leave the DC before Release deletes it.
  SelectObject(memDC, replaced);
  DeleteDC(memDC);
  Release();
  return 0;
}

// Works through the calling thread's engine rather than the window, so on a thread without an
// engine it does nothing.
void CXMessage::InvalidatePopupArea(HWND window, RECT& rect, int erase) {
  (void)window;
  if (CXEngine* engine = CXEngine::GetThreadEngine()) engine->InvalidateRect(&rect, erase != 0);
}

void CXMessage::InvalidatePopupArea(HWND window) {
  CXMessage popup;
  RECT r = PopupRect(window);
  popup.InvalidatePopupArea(window, r, 0);
}

// Sets a flag, not a count: after two calls to Push, a single Pop already clears it.
void CXMessage::Push() {
  std::lock_guard<std::mutex> lock(g_flagLock);
  g_messageFlags[CallerMaster()] = 1;
}

void CXMessage::Pop() {
  std::lock_guard<std::mutex> lock(g_flagLock);
  g_messageFlags[CallerMaster()] = 0;
}

// Uses find rather than the index operator, so asking does not add an entry for the thread.
int CXMessage::IsXMessage() {
  std::lock_guard<std::mutex> lock(g_flagLock);
  auto it = g_messageFlags.find(CallerMaster());
  return it == g_messageFlags.end() ? 0 : it->second;
}

// Clears the flag and has the engine repaint everything, which wipes the box because it was drawn
// straight onto the surface.
void CXMessage::ClearMsg(HWND) {
  Pop();
  if (CXEngine* engine = CXEngine::GetThreadEngine()) engine->InvalidateRect(nullptr, true);
}

// ---- popup windows ------------------------------------------------------------------------

CPopupWnd::~CPopupWnd() { CleanUp(); }

// Only peeks at the next number. OnCreate is what takes it, so two calls in a row can return the
// same value.
int CPopupWndList::NextPopupNumber() { return g_popupCounter.load(); }

// Replaces the surface to match the current size, freeing the old DC before its bitmap. A side
// that is zero, negative or above 16384 leaves no surface, and OnDraw then paints nothing.
void CPopupWnd::MakeSurface() {
  if (m_surfaceDC) {
    SelectObject(m_surfaceDC, m_replaced);
    DeleteDC(m_surfaceDC);
    m_surfaceDC = nullptr;
  }
  if (m_surface) DeleteObject(m_surface);
  m_surface = nullptr;
  if (m_width > 0 && m_height > 0 && m_width <= 16384 && m_height <= 16384)
    m_surfaceDC = ::MakeSurface(m_width, m_height, false, m_surface, m_replaced, nullptr);
}

// Reads the geometry from the page data, creates the window, then the surface and the host's
// native counterpart. The native popup comes last, when handle, size and surface are already set.
int CPopupWnd::OnCreate(CPopupWndList* list, int join, CPageX* page) {
  m_pList = list;
  m_join = join;
  m_pPage = page;
  m_pPageData = page ? page->GetData() : nullptr;
  if (m_pPageData) {
    m_left = m_pPageData->GetLeft();
    m_top = m_pPageData->GetTop();
    // The limit is applied while the value is still unsigned, so a huge width can't turn into a
    // negative int.
    m_width = static_cast<int>(std::min<DWORD>(m_pPageData->GetWidth(), 16384));
    m_height = static_cast<int>(std::min<DWORD>(m_pPageData->GetHeight(), 16384));
    m_pressLocation = m_pPageData->GetPressLocation();
  }
  const int number = g_popupCounter.fetch_add(1);
  // Class and title numbers differ by one: the first popup gets class OdnPopupWindow1 and title
  // Odn Popup Window 2.
  m_className = qv::StrFormat("OdnPopupWindow%d", number);
  m_title = qv::StrFormat("Odn Popup Window %d", number + 1);
  qvui::RegisterClass(m_className.c_str(), &CPopupWnd::WindowProc);
  m_hWnd = qvui::CreateWindow(m_className.c_str(), m_title.c_str(), qvui::WS_POPUP, m_left, m_top, m_width, m_height,
                              nullptr);
  if (m_hWnd) {
    std::lock_guard<std::mutex> lock(g_popupLock);
    // The entry is added once the handle is known, so messages that arrive during window creation
    // get the default handling.
    g_popups[m_hWnd] = this;
  }
  if (m_pPageData) m_pPageData->SetHWndPopup(m_hWnd);
  MakeSurface();
  CXEngine* engine = list ? list->GetEngine() : nullptr;
  if (engine) m_pNative = engine->GetHost()->CreateNativePopup(*this);
  return 1;
}

// Tears down in reverse: native popup, handle entry, window, class, surface. Every handle is
// nulled, so a later call from the destructor has nothing left to do.
void CPopupWnd::CleanUp() {
  CXEngine* engine = m_pList ? m_pList->GetEngine() : nullptr;
  if (m_pNative && engine) engine->GetHost()->DestroyNativePopup(m_pNative);
  m_pNative = nullptr;
  if (m_hWnd) {
    {
      // The entry goes first, so messages sent while the window is destroyed find no popup. The
      // lock ends with this block because WindowProc takes the same non-recursive mutex.
      std::lock_guard<std::mutex> lock(g_popupLock);
      g_popups.erase(m_hWnd);
    }
    qvui::DestroyWindow(m_hWnd);
    qvui::UnregisterClass(m_className.c_str());
    m_hWnd = nullptr;
  }
  if (m_surfaceDC) {
    SelectObject(m_surfaceDC, m_replaced);
    DeleteDC(m_surfaceDC);
    m_surfaceDC = nullptr;
  }
  if (m_surface) DeleteObject(m_surface);
  m_surface = nullptr;
}

LRESULT CPopupWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CPopupWnd* popup = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_popupLock);
    auto it = g_popups.find(hwnd);
    if (it != g_popups.end()) popup = it->second;
  }
  CPopupWndList* list = popup ? popup->m_pList : nullptr;
  if (!list) return qvui::DefWindowProc(hwnd, message, wParam, lParam);
  if (message == kPopupPaint || message == velkorengine::WM_PAINT) return list->OnDraw(hwnd);
  if (message == velkorengine::WM_MOUSEMOVE) return list->OnMouseMove(hwnd, wParam, lParam);
  if (message == velkorengine::WM_LBUTTONDOWN) return list->OnLButtonDown(hwnd, wParam, lParam);
  if (message == velkorengine::WM_LBUTTONUP) return list->OnLButtonUp(hwnd, wParam, lParam);
  if (message == velkorengine::WM_CAPTURECHANGED) {
    list->OnCaptureChanged(hwnd, wParam, lParam);
    return qvui::DefWindowProc(hwnd, message, wParam, lParam);
  }
  // A nonzero result means the popup used the message; anything else gets the default handling.
  if (list->OnOtherPopupWndMsg(hwnd, message, wParam, lParam)) return 0;
  return qvui::DefWindowProc(hwnd, message, wParam, lParam);
}

// Showing also raises the popup in the z-order and repaints it fully. OnXAnalog calls it on a
// popup that is already visible to apply new bounds.
void CPopupWnd::ShowPopupWnd(int show) {
  const RECT bounds{m_left, m_top, m_left + m_width, m_top + m_height};
  if (show) {
    m_visible = 1;
    if (m_pList) m_pList->OnPopupWndVisible(this);
    if (m_pPageData) m_pPageData->SetVisible(1);
    if (m_pNative) m_pNative->Place(bounds, true);
    InvalidateRect(nullptr);
    return;
  }
  m_visible = 0;
  // Hiding in mid-press would leave the page with a button held down, so a release at the press
  // point is posted.
  if (m_captured && m_hWnd)
    qvui::PostMessage(m_hWnd, velkorengine::WM_LBUTTONUP, 0, velkorengine::MakePoint(m_pressPoint.x, m_pressPoint.y));
  if (m_pPageData) m_pPageData->SetVisible(0);
  if (m_pNative) m_pNative->Place(bounds, false);
}

// m_captured records that a press is in progress, m_pressHandled that the page accepted it. Both
// must be clear before a new press starts, and the list raises the popup only when the result is
// nonzero.
int CPopupWnd::OnLButtonDown(WPARAM, LPARAM lParam) {
  if (m_captured || m_pressHandled || !m_pPage) return 0;
  m_captured = 1;
  // The position is packed into lParam, x in the low 16 bits and y in the next 16: 0x0014000A
  // means x 10, y 20.
  m_pressPoint = POINT{static_cast<LONG>(lParam & 0xFFFF), static_cast<LONG>((lParam >> 16) & 0xFFFF)};
  m_pressHandled = m_pPage->OnLButton(velkorengine::WM_LBUTTONDOWN, m_pressPoint.x, m_pressPoint.y);
  return m_pressHandled;
}

// Passes drags on only while wParam is exactly MK_LBUTTON and the page accepted the press.
int CPopupWnd::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  if (wParam != velkorengine::MK_LBUTTON || !m_pressHandled || !m_pPage) return 0;
  return m_pPage->OnLButton(velkorengine::WM_MOUSEMOVE, static_cast<int>(lParam & 0xFFFF),
                            static_cast<int>((lParam >> 16) & 0xFFFF));
}

int CPopupWnd::OnLButtonUp(WPARAM, LPARAM lParam) {
  if (!m_captured) return 0;
  // Cleared before anything else, so when a real release and a posted one both arrive, the second
  // is ignored.
  m_captured = 0;
  if (!m_pressHandled || !m_pPage) return 0;
  m_pressHandled = 0;
  return m_pPage->OnLButton(velkorengine::WM_LBUTTONUP, static_cast<int>(lParam & 0xFFFF),
                            static_cast<int>((lParam >> 16) & 0xFFFF));
}

// Losing the capture ends the press through a posted release. After a normal release m_captured is
// already 0 and nothing is posted.
int CPopupWnd::OnCaptureChanged(WPARAM, LPARAM) {
  if (m_captured && m_hWnd)
    qvui::PostMessage(m_hWnd, velkorengine::WM_LBUTTONUP, 0, velkorengine::MakePoint(m_pressPoint.x, m_pressPoint.y));
  return 0;
}

// Moves or resizes the popup when `join` matches one of its four geometry joins. With left join
// 12, a value of 300 on join 12 sets m_left to 300. A hidden popup keeps the new value, but the
// result is 1 only if a visible one changed.
int CPopupWnd::OnXAnalog(int join, unsigned short value) {
  if (!m_pPageData || join == 0) return 0;
  bool changed = false, resized = false;
  auto move = [&](DWORD own, int& field, bool size) {
    // A join of 0 means the field has none. An unchanged value is skipped to avoid a needless
    // repaint, and one join may drive several fields.
    if (own == 0 || static_cast<DWORD>(join) != own || field == value) return;
    field = value;
    changed = true;
    resized |= size;
  };
  move(m_pPageData->GetJoinLeft(), m_left, false);
  move(m_pPageData->GetJoinTop(), m_top, false);
  move(m_pPageData->GetJoinWidth(), m_width, true);
  move(m_pPageData->GetJoinHeight(), m_height, true);
  // The surface has to match the new size before ShowPopupWnd queues a repaint.
  if (resized) MakeSurface();
  if (changed && m_visible) {
    ShowPopupWnd(1);
    return 1;
  }
  return 0;
}

// Repaints the object's whole position, whatever area was passed in, and ignores objects from
// other pages.
int CPopupWnd::OnUpdateInvalRect(CObjX* object, const RECT*) {
  if (!object || object->GetPage() != m_pPage || !object->GetData()) return 0;
  const RECT r = object->GetData()->GetPosition();
  InvalidateRect(&r);
  return 1;
}

// Clips to the popup and queues the rest; null means all of it. In a 200 x 100 popup, 150, 50 to
// 260, 90 becomes 150, 50 to 200, 90. Empty results are dropped.
void CPopupWnd::InvalidateRect(const RECT* rect) {
  RECT r = rect ? *rect : RECT{0, 0, m_width, m_height};
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, m_width);
  r.bottom = std::min<LONG>(r.bottom, m_height);
  if (r.right <= r.left || r.bottom <= r.top) return;
  m_invalid.push_back(r);
  // One message serves all rectangles queued before it is handled, so a burst of changes causes
  // one paint pass.
  if (!m_paintPosted && m_hWnd) {
    m_paintPosted = true;
    qvui::PostMessage(m_hWnd, kPopupPaint, 0, 0);
  }
}

void CPopupWnd::OnDraw() {
  std::vector<RECT> rects;
  // Takes the queue and resets the flag before painting, so an invalidation made while the page
  // draws is queued anew and posts its own message.
  rects.swap(m_invalid);
  m_paintPosted = false;
  if (!m_surfaceDC || !m_pPage || rects.empty()) return;
  for (RECT r : rects) {
    CDibDC dib;
    if (!dib.Create(m_surfaceDC, &r)) continue;
    Fill(dib.GetHDC(), RECT{0, 0, m_width, m_height}, m_faceColour);
    m_pPage->DrawPopupWndBackground(&dib);
    m_pPage->DrawPopupWndCtrls(&dib, &r);
  }
  // The native popup is told once, after all rectangles are drawn into the surface.
  if (m_pNative) m_pNative->Painted(*this, rects);
}

// Right and bottom edges are outside: with left 100 and width 50, x from 100 to 149 hits.
int CPopupWnd::IsHit(POINT p) const {
  return p.x >= m_left && p.x < m_left + m_width && p.y >= m_top && p.y < m_top + m_height ? 1 : 0;
}

int CPopupWnd::IsTransparent() const { return m_pPageData && m_pPageData->GetBackgroundColorFlag() == 2 ? 1 : 0; }

DWORD CPopupWnd::GetJoinLeft() const { return m_pPageData ? m_pPageData->GetJoinLeft() : 0; }
DWORD CPopupWnd::GetJoinTop() const { return m_pPageData ? m_pPageData->GetJoinTop() : 0; }
DWORD CPopupWnd::GetJoinWidth() const { return m_pPageData ? m_pPageData->GetJoinWidth() : 0; }
DWORD CPopupWnd::GetJoinHeight() const { return m_pPageData ? m_pPageData->GetJoinHeight() : 0; }

// ---- the list ------------------------------------------------------------------------------------

CPopupWndList::CPopupWndList(HWND parent, CXEngine* engine) : m_hParent(parent), m_pEngine(engine) {}

CPopupWndList::~CPopupWndList() {
  // The z-order holds pointers to the same popups as the list, so it is emptied before they are
  // removed.
  m_zOrder.clear();
  RemoveAll();
}

int CPopupWndList::CreatePopupWnd(int join, CPageX* page) {
  auto* popup = new CPopupWnd;
  // The popup joins the list before OnCreate, so lookups by window can already find it while it is
  // being set up.
  AddTail(popup);
  popup->OnCreate(this, join, page);
  return 1;
}

// Builds the z-order from creation order, last created on top. It must run after the popups are
// created, because OnPopupWndVisible only moves existing entries and adds none.
int CPopupWndList::OnPostCreate() {
  m_zOrder.clear();
  for (CElement* e = GetHead(); e; e = e->m_pNext) m_zOrder.push_back(static_cast<CPopupWnd*>(e));
  return 1;
}

int CPopupWndList::OnPopupWndVisible(CPopupWnd* popup) {
  if (!m_zOrder.empty() && m_zOrder.back() == popup) return 0;
  auto it = std::find(m_zOrder.begin(), m_zOrder.end(), popup);
  // Moves the popup to the top and keeps the others in order: raising B in A, B, C, D gives A, C,
  // D, B.
  if (it != m_zOrder.end()) std::rotate(it, it + 1, m_zOrder.end());
  return 1;
}

int CPopupWndList::OnShowPopupWnd(int join, int show) {
  int any = 0;
  for (CElement* e = GetHead(); e; e = e->m_pNext) {
    auto* p = static_cast<CPopupWnd*>(e);
    // Comparing both sides as booleans skips popups already in the requested state, whatever
    // nonzero value stands for shown.
    if (p->GetJoin() != join || (p->IsVisible() != 0) == (show != 0)) continue;
    p->ShowPopupWnd(show);
    any = 1;
  }
  return any;
}

int CPopupWndList::OnXAnalog(int join, unsigned short value) {
  int any = 0;
  for (CElement* e = GetHead(); e; e = e->m_pNext)
    if (static_cast<CPopupWnd*>(e)->OnXAnalog(join, value)) any = 1;
  return any;
}

int CPopupWndList::OnUpdateInvalRect(CObjX* object, const RECT* area) {
  int any = 0;
  for (CElement* e = GetHead(); e; e = e->m_pNext) {
    auto* p = static_cast<CPopupWnd*>(e);
    if (p->IsVisible() && object && p->GetPage() == object->GetPage() && p->OnUpdateInvalRect(object, area)) any = 1;
  }
  return any;
}

void CPopupWndList::InvalidateAllPopupWnds() {
  for (CElement* e = GetHead(); e; e = e->m_pNext) {
    auto* p = static_cast<CPopupWnd*>(e);
    if (p->IsVisible()) p->InvalidateRect(nullptr);
  }
}

void CPopupWndList::OnClearAllJoins() {
  for (CElement* e = GetHead(); e; e = e->m_pNext) static_cast<CPopupWnd*>(e)->OnClearAllJoins();
}

HWND CPopupWndList::GetPopupHWnd(int join) {
  for (CElement* e = GetHead(); e; e = e->m_pNext)
    if (static_cast<CPopupWnd*>(e)->GetJoin() == join) return static_cast<CPopupWnd*>(e)->GetHWnd();
  return nullptr;
}

// A nonzero `flag` gives 1 at once. Otherwise the first popup with this join decides: 1 if its
// page hides the system bar, 0 if it shows it or there is no page data. An unknown join gives 1.
int CPopupWndList::GetPopupWndDefState(int join, int flag) {
  if (flag) return 1;
  for (CElement* e = GetHead(); e; e = e->m_pNext) {
    auto* p = static_cast<CPopupWnd*>(e);
    if (p->GetJoin() != join) continue;
    return p->GetPageXData() && !p->GetPageXData()->IsShowSysBar() ? 1 : 0;
  }
  return 1;
}

// Writes nothing unless all joins fit. A result of 0 therefore means either an empty list or a
// missing or short buffer.
int CPopupWndList::GetAllXDigitalJoins(int* out, int size) {
  if (!out || size < GetCount()) return 0;
  int i = 0;
  for (CElement* e = GetHead(); e; e = e->m_pNext) out[i++] = static_cast<CPopupWnd*>(e)->GetJoin();
  return GetCount();
}

// Writes four values per popup in the order top, left, height, width, so three popups need room
// for 12. Joins that aren't assigned appear as 0.
int CPopupWndList::GetAllXAnalogJoins(int* out, int size) {
  if (!out || size < 4 * GetCount()) return 0;
  int i = 0;
  for (CElement* e = GetHead(); e; e = e->m_pNext) {
    auto* p = static_cast<CPopupWnd*>(e);
    out[i++] = static_cast<int>(p->GetJoinTop());
    out[i++] = static_cast<int>(p->GetJoinLeft());
    out[i++] = static_cast<int>(p->GetJoinHeight());
    out[i++] = static_cast<int>(p->GetJoinWidth());
  }
  return 4 * GetCount();
}

CPopupWnd* CPopupWndList::FindPopup(HWND window) {
  for (CElement* e = GetHead(); e; e = e->m_pNext)
    if (static_cast<CPopupWnd*>(e)->GetHWnd() == window) return static_cast<CPopupWnd*>(e);
  return nullptr;
}

// Returns 0 when the window belongs to this list and 1 when it doesn't; the mouse handlers below
// do the same. Hidden popups are not painted, but their queued rectangles stay.
int CPopupWndList::OnDraw(HWND window) {
  CPopupWnd* p = FindPopup(window);
  if (!p) return 1;
  if (p->IsVisible()) p->OnDraw();
  return 0;
}

int CPopupWndList::OnLButtonDown(HWND window, WPARAM wParam, LPARAM lParam) {
  CPopupWnd* p = FindPopup(window);
  if (!p) return 1;
  if (p->IsVisible() && p->OnLButtonDown(wParam, lParam)) OnPopupWndVisible(p);
  return 0;
}

// Has no visibility check, unlike press and move: ShowPopupWnd posts a release while hiding, and
// it must still reach the page.
int CPopupWndList::OnLButtonUp(HWND window, WPARAM wParam, LPARAM lParam) {
  CPopupWnd* p = FindPopup(window);
  if (!p) return 1;
  p->OnLButtonUp(wParam, lParam);
  return 0;
}

int CPopupWndList::OnMouseMove(HWND window, WPARAM wParam, LPARAM lParam) {
  CPopupWnd* p = FindPopup(window);
  if (!p) return 1;
  if (p->IsVisible()) p->OnMouseMove(wParam, lParam);
  return 0;
}

int CPopupWndList::OnCaptureChanged(HWND window, WPARAM wParam, LPARAM lParam) {
  CPopupWnd* p = FindPopup(window);
  if (!p) return 1;
  p->OnCaptureChanged(wParam, lParam);
  return 0;
}

// Here an unknown window gives 0, meaning not handled, so WindowProc goes on to the default
// handling.
int CPopupWndList::OnOtherPopupWndMsg(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CPopupWnd* p = FindPopup(window);
  if (!p) return 0;
  return p->OnOtherPopupWndMsg(message, wParam, lParam);
}
