/*
 * Runs the runtime object inside wx. The frame builds a view; the view creates the runtime,
 * attaches it to a qvui window handle and posts that handle a create message, which the shared
 * queue pump delivers from the wx loop. Pictures go from the runtime to the surface, to a bitmap,
 * to the screen; mouse and keys go the other way, with points turned into page coordinates. Work
 * put off with CallAfter carries a shared alive flag where its target may be gone by then. The
 * runtime is stopped before the view's other members are destroyed.
 */
#include "velkorapp/velkorapp.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/valtext.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/rawbmp.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "qvcore/codec.h"
#include "qvui/msgloop.h"
#include "qvuiwx/icons.h"
#include "velkorcomm/xmessages.h"
#include "velkorengine/controlx.h"
#include "velkorengine/popups.h"
#include "velkorengine/engineversion.h"

namespace velkorapp {

namespace {

// The window class that ties Start to ViewProc: the view's constructor registers it and Start
// creates its handle with it, so both must use this name.
constexpr const char* kClassName = "NORVANEVELKOR";

}  // namespace

// Reads the environment only and opens no connection. A variable that is set but empty counts as
// not set, and one of the two is enough: DISPLAY="" with WAYLAND_DISPLAY="wayland-0" passes.
std::string CheckDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display && *display) || (wayland && *wayland)) return std::string();
  return "Velkor: no display is available (DISPLAY is not set); the runtime shows its project in a window and "
         "needs a graphical session.";
}

// ---- QueuePump ----

QueuePump::QueuePump() : m_alive(std::make_shared<std::atomic<bool>>(true)) {
  // The queue must exist for this thread before a hook is set on it or a view posts to it.
  qvui::EnsureMessageQueue();
  m_timer.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Pump(); });
  // The hook holds its own reference to the flag, so it can still test it when the pump itself is
  // gone.
  std::shared_ptr<std::atomic<bool>> alive = m_alive;
  // Posts are merged: the first one sets m_pending and queues a Pump, and further posts before
  // that Pump runs find it set and queue nothing. Ten posts in a row cost one Pump. The hook does
  // no message work itself, as it may run on the posting thread; CallAfter moves the work to the
  // wx loop.
  qvui::SetQueueWakeHook([this, alive] {
    if (!alive->load()) return;
    if (!m_pending.exchange(true)) CallAfter([this] { Pump(); });
  });
  // Handles what was posted before the hook was there and starts the timer for the queue's first
  // deadline.
  CallAfter([this] { Pump(); });
}

// The flag falls first, so a hook call that starts from here on returns before it touches the
// pump; then the hook and the timer are taken away.
QueuePump::~QueuePump() {
  m_alive->store(false);
  qvui::SetQueueWakeHook(nullptr);
  m_timer.Stop();
}

// One round: dispatch what is queued, then set the timer for the next deadline.
void QueuePump::Pump() {
  // Cleared before the messages are dispatched: a post made by one of their handlers then queues a
  // new Pump. Cleared afterwards, such a post would find the flag set and its wake would be lost.
  m_pending = false;
  qvui::PumpMessages();
  Schedule();
}

// Keeps one single-shot timer for the nearest deadline; when it fires, Pump runs and sets it
// again.
void QueuePump::Schedule() {
  const DWORD delay = qvui::GetNextTimerDelay();
  // This value means that no timer is waiting. Cast to int it would be -1, which wx takes as "use
  // the previous interval", so it must not reach StartOnce.
  if (delay == 0xFFFFFFFFu) {
    m_timer.Stop();
    return;
  }
  // A deadline already due (delay 0) becomes 1 ms, so it is still served by the event loop and not
  // by a call from here.
  m_timer.StartOnce(static_cast<int>(std::max<DWORD>(delay, 1)));
}

// ---- ViewSurface ----

ViewSurface::~ViewSurface() { Release(); }

// Frees the surface and returns it to the empty state, so it may be called twice or after a
// half-finished Resize.
void ViewSurface::Release() {
  if (m_dc) {
    // GDI does not delete a bitmap that is selected into a DC, so the DC's first bitmap goes back
    // in before the DC and the bitmap are deleted.
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
  }
  if (m_bitmap) DeleteObject(m_bitmap);
  m_dc = nullptr;
  m_bitmap = nullptr;
  m_previous = nullptr;
  m_width = m_height = 0;
}

// With the size unchanged the surface is kept along with its old pixels; white is filled in only
// when a new one is made. PaintSurface therefore clears it again for each picture. A size of 0 or
// less frees the old surface and returns false.
bool ViewSurface::Resize(int width, int height) {
  if (width == m_width && height == m_height && m_dc) return true;
  Release();
  if (width <= 0 || height <= 0) return false;
  const BITMAPINFO info = qv::gdi::Rgb24Info(width, height);
  void* bits = nullptr;
  m_dc = CreateCompatibleDC(nullptr);
  m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Either part may have failed; Release frees the one that was made and leaves the size at 0, so
  // the next Resize starts afresh.
  if (!m_dc || !m_bitmap) {
    Release();
    return false;
  }
  // The DC's first bitmap is kept because Release has to put it back.
  m_previous = SelectObject(m_dc, m_bitmap);
  m_width = width;
  m_height = height;
  const RECT all{0, 0, width, height};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(m_dc, &all, white);
  DeleteObject(white);
  return true;
}

namespace {

// One row of the surface (blue, green, red) as red, green, blue. Five
// pixels a step while sixteen bytes lie inside the row (the sixteenth, the
// next pixel's first byte, is written again by the next step), the rest
// one by one.
void RowToRgb(const BYTE* p, unsigned char* out, int width) {
  using Bytes16 = unsigned char __attribute__((vector_size(16)));
#ifndef __clang__
  // Swaps the first and third byte of five pixels: source bytes 0 1 2 go out as 2 1 0, and 12 13
  // 14 as 14 13 12. Byte 15 stays in place, as it belongs to the sixth pixel.
  const Bytes16 order = {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15};
#endif
  int x = 0;
  // Sixteen bytes reach into the sixth pixel, hence x + 6 and not x + 5. For width 7 one step
  // writes pixels 0 to 4, and the next would need 11 pixels, so 5 and 6 are left to the loop
  // below. At least one pixel remains after the last step, and it rewrites the stray sixteenth
  // byte.
  for (; x + 6 <= width; x += 5, p += 15, out += 15) {
    // Copied through memcpy because neither the row nor the output has to be aligned to 16 bytes.
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
#ifdef __clang__
    v = __builtin_shufflevector(v, v, 2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
#else
    v = __builtin_shuffle(v, order);
#endif
    std::memcpy(out, &v, sizeof v);
  }
  for (; x < width; ++x, p += 3, out += 3) {
    out[0] = p[2];
    out[1] = p[1];
    out[2] = p[0];
  }
}

}  // namespace

// Copies the surface into a new image. Without a surface the result is a 1 by 1 image, since the
// sizes are raised to at least 1.
wxImage ViewSurface::ToImage() const {
  // The false skips clearing: the loops below write each pixel of a surface.
  wxImage image(std::max(m_width, 1), std::max(m_height, 1), false);
  if (!m_bitmap) return image;
  unsigned char* out = image.GetData();
  // Row copying relies on three bytes a pixel and on the bitmap having the recorded size;
  // otherwise the pixels are read one at a time below. The image has no padding between rows, so
  // out moves by width * 3 (15 bytes for width 5), while a 24-bit DIB row of that width takes 16.
  // That is why each source row is fetched with Row(y).
  if (m_bitmap->BitsPerPixel() == 24 && m_bitmap->Width() == m_width && m_bitmap->Height() == m_height) {
    for (int y = 0; y < m_height; ++y, out += static_cast<std::size_t>(m_width) * 3)
      RowToRgb(m_bitmap->Row(y), out, m_width);
    return image;
  }
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      // Pixel gives a colour value whatever the bitmap's depth, so this path is slower but does
      // not depend on the layout.
      const COLORREF c = m_bitmap->Pixel(x, y);
      *out++ = GetRValue(c);
      *out++ = GetGValue(c);
      *out++ = GetBValue(c);
    }
  return image;
}

// The quick path of OnPaint. On false the caller falls back to ToImage, which also handles other
// depths.
bool ViewSurface::ToBitmap(wxBitmap& bitmap) const {
  if (!m_bitmap || m_bitmap->BitsPerPixel() != 24 || m_bitmap->Width() != m_width || m_bitmap->Height() != m_height)
    return false;
  // The caller's bitmap is replaced only when its size differs, so repainting a page of constant
  // size allocates no new one.
  if (!bitmap.IsOk() || bitmap.GetWidth() != m_width || bitmap.GetHeight() != m_height)
    bitmap = wxBitmap(m_width, m_height, 24);
  // The toolkit's own pixels, written in place: no image between the
  // surface and the bitmap.
  wxNativePixelData data(bitmap);
  // Some bitmaps give no access to their pixels; the data object then tests false and nothing is
  // written.
  if (!data || data.GetWidth() != m_width || data.GetHeight() != m_height) return false;
  wxNativePixelData::Iterator row(data);
  for (int y = 0; y < m_height; ++y) {
    unsigned char* out = reinterpret_cast<unsigned char*>(row.m_ptr);
    // The toolkit's pixel layout is fixed when the program is built, so one of the two branches is
    // taken for all rows. RowToRgb fits only packed red, green, blue; a four-byte pixel, or
    // another order, goes through the loop below, which leaves a fourth byte as it was.
    if (wxNativePixelFormat::RED == 0 && wxNativePixelFormat::GREEN == 1 && wxNativePixelFormat::BLUE == 2 &&
        wxNativePixelFormat::SizePixel == 3) {
      RowToRgb(m_bitmap->Row(y), out, m_width);
    } else {
      const BYTE* p = m_bitmap->Row(y);
      for (int x = 0; x < m_width; ++x, p += 3, out += wxNativePixelFormat::SizePixel) {
        out[wxNativePixelFormat::RED] = p[2];
        out[wxNativePixelFormat::GREEN] = p[1];
        out[wxNativePixelFormat::BLUE] = p[0];
      }
    }
    // Steps by the bitmap's own row distance, which can differ from width times pixel size.
    row.OffsetY(data, 1);
  }
  return true;
}

// ---- RuntimeView ----

namespace {

// The views by the handle of their runtime window, and the queue pump they share.
std::map<qvui::HWND, RuntimeView*>& Views() {
  // ViewProc is static and receives only a handle; this map leads it back to the view. Start
  // enters the handle and the destructor removes it.
  static std::map<qvui::HWND, RuntimeView*> views;
  return views;
}

// Gives the views one pump for as long as one of them holds it. A pump's destructor clears the
// queue's wake hook, so with a pump for each view, closing one would stop the waking for the
// others. The weak pointer lets the pump go with the last view, and a later view gets a new one.
std::shared_ptr<QueuePump> SharedPump() {
  static std::weak_ptr<QueuePump> shared;
  std::shared_ptr<QueuePump> pump = shared.lock();
  if (!pump) {
    pump = std::make_shared<QueuePump>();
    shared = pump;
  }
  return pump;
}

}  // namespace

// The id is registered on first use and then kept, so the sender (Start, Restart) and the receiver
// (ViewProc) compare the same number.
UINT RuntimeView::CreateMessage() {
  static const UINT id = qvui::RegisterWindowMessage("WM_XCREATE");
  return id;
}

// Handles the queue's messages for a view's handle. View and runtime may both be missing: a
// message can arrive after Stop, or for a handle that is not in the map. The two messages known
// here are then swallowed; others go to the default procedure.
LRESULT RuntimeView::ViewProc(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Views().find(hwnd);
  RuntimeView* view = it == Views().end() ? nullptr : it->second;
  CVelkor* runtime = view ? view->GetRuntime() : nullptr;
  if (message == CreateMessage()) {
    if (runtime) runtime->OnCreateMessage();
    // The runtime's picture may have changed with the project's creation, so the view is marked
    // for a repaint, which follows from the event loop.
    if (view) view->InvalidateView(false);
    return 0;
  }
  if (message == velkorcomm::WM_XHTTPFLIP) {
    if (runtime) runtime->OnHttpFlip(wParam);
    return 0;
  }
  return qvui::DefWindowProc(hwnd, message, wParam, lParam);
}

// Takes its own copy of the settings, so the view does not depend on the frame's object.
// wxWANTS_CHARS makes arrows and Enter arrive here as key events where wx would otherwise use them
// to move between controls.
RuntimeView::RuntimeView(wxWindow* parent, const velkorhosts::CRuntimeSettings& settings)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS),
      m_settings(settings),
      m_pump(SharedPump()),
      m_alive(std::make_shared<std::atomic<bool>>(true)) {
  // Tells wx that OnPaint covers the whole area, so the background is not erased first and does
  // not flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetScrollRate(12, 12);
  m_gateways.SetFile(m_settings.GetModuleFilePath("Gateway.ini"), 1);
  m_longPress.SetOwner(this);
  Bind(wxEVT_TIMER, &RuntimeView::OnLongPress, this);
  Bind(wxEVT_PAINT, &RuntimeView::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &RuntimeView::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &RuntimeView::OnMouse, this);
  Bind(wxEVT_MOTION, &RuntimeView::OnMouse, this);
  Bind(wxEVT_RIGHT_DOWN, &RuntimeView::OnMouse, this);
  Bind(wxEVT_RIGHT_UP, &RuntimeView::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &RuntimeView::OnCaptureLost, this);
  Bind(wxEVT_KEY_DOWN, &RuntimeView::OnKey, this);
  Bind(wxEVT_KEY_UP, &RuntimeView::OnKey, this);
  // A static local, so the class is registered by the first view and later views use it as it is.
  static const bool registered = qvui::RegisterClass(kClassName, &RuntimeView::ViewProc) != 0;
  (void)registered;
}

// Order matters: the flag falls first so that calls put off earlier do nothing, then the runtime
// is stopped while the members it calls back into still exist. The handle leaves the map before it
// is destroyed, so a message sent during its destruction finds no view.
RuntimeView::~RuntimeView() {
  m_alive->store(false);
  m_longPress.Stop();
  Stop();
  if (m_hView) {
    Views().erase(m_hView);
    qvui::DestroyWindow(m_hView);
  }
}

// Creates the runtime first, because the page size comes from it. On a bad size it is dropped
// again before it has been attached, and no handle is made.
bool RuntimeView::Start() {
  m_runtime = velkorhosts::CreateRuntime(m_settings, this, &m_gateways);
  const int width = m_runtime->GetPageWidth(), height = m_runtime->GetPageHeight();
  if (width <= 0 || height <= 0) {
    Report("Velkor: the page size in \"" + m_settings.GetIniPath() + "\" ([Velkor] width " + std::to_string(width) +
           ", height " + std::to_string(height) + ") must be above 0.");
    m_runtime.reset();
    return false;
  }
  // The handle outlives the runtime: it is made once, and Restart attaches the next runtime to it.
  if (!m_hView) {
    m_hView = qvui::CreateWindow(kClassName, "", 0, 0, 0, width, height, nullptr);
    Views()[m_hView] = this;
  }
  // The virtual size sets the scrolling range: in a window smaller than the page, the rest is
  // reached with the scroll bars.
  SetVirtualSize(width, height);
  SetInitialSize(wxSize(width, height));
  m_runtime->AttachWindow(m_hView);
  // Posted and not called: the project is created when the pump runs the queue, after this method
  // has returned. AttachWindow has to come first, since the handler works on the attached runtime.
  qvui::PostMessage(m_hView, CreateMessage(), 0, 0);
  return true;
}

// Calling it again does nothing, which OnClose followed by the destructor relies on. During
// OnDestroy GetRuntime still returns the runtime; reset empties the pointer before it deletes, so
// callbacks made from the runtime's destructor see null.
void RuntimeView::Stop() {
  if (!m_runtime) return;
  m_runtime->OnDestroy();
  m_runtime.reset();
}

// Does nothing while no runtime exists, for instance after Stop. Handle, gateway list and sound
// player are kept.
void RuntimeView::Restart() {
  if (!m_runtime) return;
  Stop();
  m_runtime = velkorhosts::CreateRuntime(m_settings, this, &m_gateways);
  m_runtime->AttachWindow(m_hView);
  Refresh(false);
  // Paints now, so the new runtime's first picture is on the screen before the posted message
  // starts creating the project.
  Update();
  qvui::PostMessage(m_hView, CreateMessage(), 0, 0);
}

// The surface has the page's size, not the window's, so scrolling needs no other surface. Without
// a runtime it takes the client size, and an empty client area gives false.
bool RuntimeView::PaintSurface() {
  const int w = m_runtime ? m_runtime->GetPageWidth() : GetClientSize().x;
  const int h = m_runtime ? m_runtime->GetPageHeight() : GetClientSize().y;
  if (!m_surface.Resize(w, h)) return false;
  // Without a runtime object the view is white.
  const RECT all{0, 0, w, h};
  // Needed for each picture: Resize leaves the last one in place when the size is unchanged.
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(m_surface.dc(), &all, white);
  DeleteObject(white);
  if (m_runtime) m_runtime->OnPaint(m_surface.dc());
  return true;
}

// Paints afresh and does not read the screen, so it works for a hidden view too.
wxImage RuntimeView::Render() {
  if (!PaintSurface()) return wxImage(1, 1);
  return m_surface.ToImage();
}

// The runtime paints the whole page each time; wx clips the copy to the part that needs
// repainting.
void RuntimeView::OnPaint(wxPaintEvent&) {
  // Must be made even if nothing can be drawn: wx expects a paint DC in each paint handler.
  wxPaintDC dc(this);
  // Moves the origin by the scroll position, so drawing at 0, 0 is right. Scrolled down by 24
  // pixels, page row 24 appears at the top of the window.
  DoPrepareDC(dc);
  if (!PaintSurface()) {
    dc.DrawBitmap(wxBitmap(wxImage(1, 1)), 0, 0, false);
    return;
  }
  // The surface goes to the screen through a bitmap the view keeps.
  if (m_surface.ToBitmap(m_frame))
    dc.DrawBitmap(m_frame, 0, 0, false);
  else
    dc.DrawBitmap(wxBitmap(m_surface.ToImage()), 0, 0, false);
}

// Events count from the visible corner, the runtime from the page's. Scrolled down by two steps of
// 12, a click at y = 10 is passed on as y = 34.
LPARAM RuntimeView::PointOf(const wxMouseEvent& event) const {
  const wxPoint p = CalcUnscrolledPosition(event.GetPosition());
  return velkorengine::MakePoint(p.x, p.y);
}

// Translates wx mouse events into the runtime's calls. m_pressed pairs each press with one
// release, given either here or by OnCaptureLost.
void RuntimeView::OnMouse(wxMouseEvent& event) {
  CVelkor* runtime = m_runtime.get();
  const LPARAM point = PointOf(event);
  const wxEventType t = event.GetEventType();
  if (t == wxEVT_LEFT_DOWN) {
    // Takes the keyboard back from an edit control, so the navigation keys reach the view again.
    SetFocus();
    // With the capture, moves and the release still arrive when the pointer leaves the widget. wx
    // does not allow a window to capture twice, hence the test.
    if (!HasCapture()) CaptureMouse();
    m_pressed = true;
    m_pressPoint = point;
    if (runtime) runtime->OnLButtonDown(velkorhosts::kLButtonDown, velkorengine::MK_LBUTTON, point);
  } else if (t == wxEVT_LEFT_UP) {
    // A release with no open press is dropped, such as the one that follows a lost capture, for
    // which the runtime already had its release.
    if (!m_pressed) return;
    // Cleared before the runtime is called: if its handler makes the view lose the capture,
    // OnCaptureLost sees no open press and sends no second release.
    m_pressed = false;
    if (runtime) runtime->OnLButtonUp(velkorhosts::kLButtonUp, 0, point);
    if (HasCapture()) ReleaseMouse();
  } else if (t == wxEVT_MOTION) {
    if (runtime)
      runtime->OnMouseMove(velkorhosts::kMouseMove, event.LeftIsDown() ? velkorengine::MK_LBUTTON : 0, point);
  } else if (t == wxEVT_RIGHT_DOWN) {
    if (runtime) runtime->OnRButtonDown(velkorhosts::kRButtonDown, 0, point);
  } else if (t == wxEVT_RIGHT_UP) {
    if (runtime) runtime->OnRButtonUp(velkorhosts::kRButtonUp, 0, point);
  }
}

// wx requires a window that captures the mouse to handle this event. The capture is already gone
// here, so ReleaseMouse must not be called.
void RuntimeView::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // A press whose capture is lost ends where it began.
  if (!m_pressed) return;
  m_pressed = false;
  if (m_runtime) m_runtime->OnLButtonUp(velkorhosts::kLButtonUp, 0, m_pressPoint);
}

// Serves key down and key up alike. Pressing and releasing the Down key gives OnNavKeyPress(1, 1)
// and then OnNavKeyPress(0, 1); both Enter keys give direction 4.
void RuntimeView::OnKey(wxKeyEvent& event) {
  int direction = -1;
  switch (event.GetKeyCode()) {
    case WXK_UP: direction = 0; break;
    case WXK_DOWN: direction = 1; break;
    case WXK_LEFT: direction = 2; break;
    case WXK_RIGHT: direction = 3; break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: direction = 4; break;
    default: break;
  }
  // Other keys are consumed: they reach neither the engine nor the window.
  if (direction < 0) return;
  if (m_runtime && m_runtime->GetEngine())
    m_runtime->GetEngine()->OnNavKeyPress(event.GetEventType() == wxEVT_KEY_DOWN ? 1 : 0, direction);
}

void RuntimeView::OnLongPress(wxTimerEvent&) {
  if (m_runtime) m_runtime->OnLongPressTimer();
}

// May be called from any thread. Off the main thread it queues a repaint and returns at once, so
// updateNow has no effect there; on the main thread updateNow paints before the call returns.
void RuntimeView::InvalidateView(bool updateNow) {
  if (!wxIsMainThread()) {
    std::shared_ptr<std::atomic<bool>> alive = m_alive;
    CallAfter([this, alive] {
      if (alive->load()) Refresh(false);
    });
    return;
  }
  Refresh(false);
  if (updateNow) Update();
}

void RuntimeView::FocusView() { SetFocus(); }

void RuntimeView::ShowContextMenu() {
  if (m_contextMenu) m_contextMenu();
}

// Starting again replaces a running wait, and 0 is raised to 1 ms.
void RuntimeView::SetLongPressTimer(unsigned ms) { m_longPress.StartOnce(static_cast<int>(std::max(ms, 1u))); }

void RuntimeView::KillLongPressTimer() { m_longPress.Stop(); }

// The frame's outer rectangle, borders included, with right and bottom exclusive: x = 100 and
// width 800 give right = 900.
bool RuntimeView::GetMainWindowRect(RECT& rect) {
  const wxWindow* top = wxGetTopLevelParent(this);
  if (!top) return false;
  const wxRect r = top->GetRect();
  rect = RECT{r.x, r.y, r.x + r.width, r.y + r.height};
  return true;
}

// The first display's full area, including panels and task bars; MainFrame::Start uses the smaller
// client area instead.
SIZE RuntimeView::GetScreenSize() {
  const wxRect r = wxDisplay(0u).GetGeometry();
  return SIZE{r.width, r.height};
}

void RuntimeView::Report(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// Either pointer may be null. With status "A" and reason "B" the report reads "A B", while the
// popup gets "A" alone.
void RuntimeView::OnPageFailed(const char* status, const char* reason) {
  const std::string text = status ? status : "";
  Report(text + (reason && *reason ? std::string(" ") + reason : std::string()));
  if (m_runtime) m_runtime->ShowPageFailure(text);
}

// The player is made at the first request and kept through Restart. Its report function captures
// nothing, so the player's thread does not reach into the view.
IXSoundSink* RuntimeView::GetSoundSink() {
  // Reports come from the player's thread; standard error takes them as they are.
  if (!m_sounds)
    m_sounds = std::make_unique<velkorhosts::CWavePlayer>(
        velkorhosts::MakeSystemWaveOutput(),
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  return m_sounds.get();
}

namespace {

// The engine's tool tip on the widget: shown, the engine is asked for the
// text of the object under the pointer (after the hit test that showed it).
class ViewToolTip : public IXNativeToolTip {
 public:
  ViewToolTip(RuntimeView* view, std::shared_ptr<std::atomic<bool>> alive) : m_view(view), m_alive(std::move(alive)) {}
  void Activate(bool on) override {
    if (!on) {
      m_view->UnsetToolTip();
      return;
    }
    // The lambda copies the view and the flag and not this, because the engine may destroy the tip
    // before the call runs. The runtime is looked up only then, as Stop may have removed it
    // meanwhile.
    std::shared_ptr<std::atomic<bool>> alive = m_alive;
    RuntimeView* view = m_view;
    view->CallAfter([view, alive] {
      if (alive->load() && view->GetRuntime()) view->GetRuntime()->OnToolTipNotify(1);
    });
  }
  void SetText(const char* text, int) override {
    // The engine's text is in the ANSI code page and wx is given UTF-8; a null text becomes an
    // empty one.
    m_view->SetToolTip(wxString::FromUTF8(qv::AnsiToUtf8(text ? text : "")));
  }

 private:
  RuntimeView* m_view;
  std::shared_ptr<std::atomic<bool>> m_alive;
};

}  // namespace

// The view keeps one tip: a new one deletes the one before. The area is not used, since a wx tool
// tip belongs to the whole widget.
IXNativeToolTip* RuntimeView::CreateNativeToolTip(const RECT&) {
  m_toolTip = std::make_unique<ViewToolTip>(this, m_alive);
  return m_toolTip.get();
}

void RuntimeView::DestroyNativeToolTip(IXNativeToolTip* tip) {
  // A tip that has already been replaced no longer matches, so the current one is left alone.
  if (tip == m_toolTip.get()) m_toolTip.reset();
}

namespace {

wxFont FontOf(const LOGFONTA& font) {
  // The height's sign is dropped: -16 and 16 both give 16 pixels, and 0 becomes 1 because a font
  // needs some height.
  const int pixels = std::max(1, std::abs(static_cast<int>(font.lfHeight)));
  wxFontInfo info(wxSize(0, pixels));
  info.FaceName(wxString::FromUTF8(qv::AnsiToUtf8(font.lfFaceName)))
      .Bold(font.lfWeight >= 700)
      .Italic(font.lfItalic != 0)
      .Underlined(font.lfUnderline != 0);
  return wxFont(info);
}

// A COLORREF keeps red in its lowest byte, so 0x0000FF becomes (255, 0, 0).
wxColour ColourOf(unsigned long colour) {
  const auto c = static_cast<COLORREF>(colour);
  return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

// One of the engine's child windows as a wx control on the widget: a list
// box or a text control. Sync brings the control to the model without
// raising its events; what the user does goes back to the engine (a row
// picked, the text typed, the focus gained or lost), which answers as it
// does to the notifications of a window of its own.
class ViewControl : public IXNativeControl {
 public:
  // Reads kind and style from the model once and keeps its handle, not the model, which Sync is
  // given anew at each call. The handlers name the control to the engine by that handle.
  ViewControl(RuntimeView* view, const CXChildWindow& model)
      : m_view(view), m_handle(model.GetHandle()), m_alive(std::make_shared<std::atomic<bool>>(true)) {
    const DWORD style = model.GetStyle();
    const long border = (style & CXChildWindow::WS_BORDER) ? wxBORDER_SIMPLE : wxBORDER_NONE;
    if (model.GetKind() == CXChildWindow::ListBox) {
      auto* list = new wxListBox(view, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxLB_SINGLE | border | ((style & CXChildWindow::WS_VSCROLL) ? wxLB_ALWAYS_SB : 0));
      list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        if (CXEngine* engine = Engine()) engine->OnListBoxSelect(m_handle, event.GetSelection());
      });
      m_control = list;
    } else {
      long flags = border;
      if (style & CXChildWindow::ES_MULTILINE) flags |= wxTE_MULTILINE;
      if (style & CXChildWindow::ES_PASSWORD) flags |= wxTE_PASSWORD;
      if (style & CXChildWindow::ES_CENTER)
        flags |= wxTE_CENTRE;
      else if (style & CXChildWindow::ES_RIGHT)
        flags |= wxTE_RIGHT;
      // A multiline box without horizontal scrolling has to wrap, as the text could not be reached
      // otherwise.
      if (!(style & CXChildWindow::ES_AUTOHSCROLL) && (style & CXChildWindow::ES_MULTILINE)) flags |= wxTE_BESTWRAP;
      auto* edit = new wxTextCtrl(view, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, flags);
      if (style & CXChildWindow::ES_NUMBER) edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
      edit->Bind(wxEVT_TEXT, [this, edit](wxCommandEvent&) {
        if (CXEngine* engine = Engine())
          engine->OnEditBoxTextChange(m_handle, std::string(qv::Utf8ToAnsi(edit->GetValue().utf8_string())));
      });
      edit->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        // Focus events must be skipped on, or the native control misses them and its caret does
        // not work properly.
        event.Skip();
        if (CXEngine* engine = Engine()) engine->OnEditBoxFocusChange(m_handle, 1);
      });
      edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        if (CXEngine* engine = Engine()) engine->OnEditBoxFocusChange(m_handle, 0);
      });
      m_control = edit;
    }
    // Stays hidden until the first Sync has given it place, font and content.
    m_control->Hide();
  }
  // A focus change put off by Sync finds the flag down. The control is destroyed here in the body,
  // while the members its handlers use still exist.
  ~ViewControl() override {
    m_alive->store(false);
    m_control->Destroy();
  }

  // Copies the model's whole state each time. The setters used for rows, selection and text raise
  // no wx events, so the engine is not told of its own changes.
  void Sync(const CXChildWindow& model) override {
    const RECT& r = model.GetRect();
    // The model's rectangle is in page coordinates. Scrolled down by 24, a top of 100 is placed at
    // 76.
    const wxPoint at = m_view->CalcScrolledPosition(wxPoint(r.left, r.top));
    // A negative size is raised to 0, because wx reads -1 as "leave unchanged".
    m_control->SetSize(at.x, at.y, std::max(0, static_cast<int>(r.right - r.left)),
                       std::max(0, static_cast<int>(r.bottom - r.top)));
    m_control->SetFont(FontOf(model.GetFont()));
    unsigned long colours[2] = {0, 0};
    HBRUSH brush = nullptr;
    // The engine fills in the text colour first and the face colour second; if it gives none, the
    // control keeps its colours.
    if (CXEngine* engine = Engine(); engine && engine->GetTextColorAndFaceColorForHwnd(m_handle, colours, brush)) {
      m_control->SetForegroundColour(ColourOf(colours[0]));
      m_control->SetBackgroundColour(ColourOf(colours[1]));
    }
    if (const auto* list = dynamic_cast<const CXListBox*>(&model)) {
      auto* box = static_cast<wxListBox*>(m_control);
      wxArrayString rows;
      for (const std::string& row : list->Rows()) rows.Add(wxString::FromUTF8(qv::AnsiToUtf8(row)));
      // Filling the list again would lose its scroll position, so it is done only when the rows
      // differ. It also clears the selection, which is why that is set afterwards.
      if (box->GetStrings() != rows) box->Set(rows);
      if (list->GetCurSel() >= 0)
        box->SetSelection(list->GetCurSel());
      else
        box->SetSelection(wxNOT_FOUND);
    } else if (const auto* edit = dynamic_cast<const CXEditBox*>(&model)) {
      auto* text = static_cast<wxTextCtrl*>(m_control);
      const wxString value = wxString::FromUTF8(qv::AnsiToUtf8(edit->GetText()));
      // While the user types, the model usually comes back with the text already shown; writing it
      // again would move the caret.
      if (text->GetValue() != value) text->ChangeValue(value);
      text->SetEditable(!edit->IsReadOnly());
      // The focus moves after the engine's call has returned: moving it
      // reports back to the engine.
      const bool focus = edit->HasFocus();
      // Queued only when the wanted and the actual focus differ, so a Sync without a change causes
      // no focus events.
      if (focus != (wxWindow::FindFocus() == text)) {
        std::shared_ptr<std::atomic<bool>> alive = m_alive;
        RuntimeView* view = m_view;
        text->CallAfter([alive, view, text, focus] {
          // The flag belongs to this control, not to the view: the engine may delete the control
          // while the view lives on.
          if (!alive->load()) return;
          if (focus && text->IsShown())
            text->SetFocus();
          else if (!focus && wxWindow::FindFocus() == text)
            view->SetFocus();
        });
      }
    }
    m_control->Show(model.IsWindowVisible());
    m_control->Refresh(false);
  }

  wxWindow* Control() const { return m_control; }

 private:
  // Looked up at each use, because Restart replaces the runtime and with it the engine.
  CXEngine* Engine() const { return m_view->GetRuntime() ? m_view->GetRuntime()->GetEngine() : nullptr; }

  RuntimeView* m_view;
  HWND m_handle;
  wxWindow* m_control = nullptr;
  std::shared_ptr<std::atomic<bool>> m_alive;
};

}  // namespace

// The view owns the control and the engine holds a plain pointer, valid until
// DestroyNativeControl.
IXNativeControl* RuntimeView::CreateNativeControl(CXChildWindow& model) {
  m_controls.push_back(std::make_unique<ViewControl>(this, model));
  return m_controls.back().get();
}

void RuntimeView::DestroyNativeControl(IXNativeControl* control) {
  std::erase_if(m_controls, [control](const std::unique_ptr<IXNativeControl>& c) { return c.get() == control; });
}

// Only marks the areas, converted from page to window coordinates; the painting follows in
// OnPaint.
void RuntimeView::OnPanelPainted(const std::vector<RECT>& rects) {
  for (const RECT& r : rects) {
    const wxPoint p = CalcScrolledPosition(wxPoint(r.left, r.top));
    RefreshRect(wxRect(p.x, p.y, r.right - r.left, r.bottom - r.top), false);
  }
}

// ---- the settings dialog ----

namespace {

// The connection settings, with a second part for choosing a stored gateway when there are some.
// The gateway list drives that part through IGatewayDialog: events go to its OnCommand, and it
// answers by calling the methods below.
class SettingsDialog : public wxDialog, public velkorhosts::IGatewayDialog {
 public:
  SettingsDialog(wxWindow* parent, velkorhosts::CGatewayList& gateways, bool withGateways)
      : wxDialog(parent, wxID_ANY, "Gateway Settings"), m_gateways(gateways), m_withGateways(withGateways) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 8);
    m_dhcp = new wxCheckBox(this, 1017, "&Enable DHCP");
    grid->Add(m_dhcp);
    grid->AddSpacer(0);
    m_hostLabel = new wxStaticText(this, 1018, "&Host Name:");
    m_host = new wxTextCtrl(this, 1015, "", wxDefaultPosition, wxSize(200, -1));
    m_host->SetMaxLength(256);
    grid->Add(m_hostLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_host);
    m_ipLabel = new wxStaticText(this, 1019, "IP &Address:");
    m_ip = new wxTextCtrl(this, 1002, "", wxDefaultPosition, wxSize(200, -1));
    grid->Add(m_ipLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_ip);
    m_portLabel = new wxStaticText(this, withGateways ? 1028 : 1020, "&Port:");
    m_port = new wxTextCtrl(this, 1016, "", wxDefaultPosition, wxSize(100, -1));
    grid->Add(m_portLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_port);
    top->Add(grid, 0, wxALL, 10);
    m_note = new wxStaticText(this, withGateways ? 1029 : wxID_ANY,
                              "NOTE:If you are connecting to the control system directly, fill out the control "
                              "system IP address in this address field.");
    m_note->Wrap(320);
    top->Add(m_note, 0, wxLEFT | wxRIGHT, 10);
    // Without gateways these controls are not made and their pointers stay null, which the
    // IGatewayDialog methods test.
    if (withGateways) {
      m_modify = new wxRadioButton(this, velkorhosts::kIdModifyGateway, "Modify Gateway", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
      m_select = new wxRadioButton(this, velkorhosts::kIdSelectGateway, "Select Gateway");
      auto* radios = new wxBoxSizer(wxHORIZONTAL);
      radios->Add(m_modify, 0, wxRIGHT, 10);
      radios->Add(m_select);
      top->Add(radios, 0, wxALL, 10);
      auto* g = new wxFlexGridSizer(2, 5, 8);
      g->Add(new wxStaticText(this, 1030, "Alias:"), 0, wxALIGN_CENTER_VERTICAL);
      // The box sorts its entries, so a position says nothing about the list's order; aliases are
      // chosen and reported by their text.
      m_alias = new wxChoice(this, velkorhosts::kIdAlias, wxDefaultPosition, wxSize(200, -1), 0, nullptr, wxCB_SORT);
      g->Add(m_alias);
      g->Add(new wxStaticText(this, 1031, "Address:"), 0, wxALIGN_CENTER_VERTICAL);
      m_gwAddress = new wxTextCtrl(this, 1025, "", wxDefaultPosition, wxSize(200, -1), wxTE_READONLY);
      g->Add(m_gwAddress);
      g->Add(new wxStaticText(this, 1032, "Port:"), 0, wxALIGN_CENTER_VERTICAL);
      m_gwPort = new wxTextCtrl(this, 1033, "", wxDefaultPosition, wxSize(100, -1), wxTE_READONLY);
      g->Add(m_gwPort);
      m_setDefault = new wxCheckBox(this, velkorhosts::kIdSetAsDefault, "Set as Default");
      g->Add(m_setDefault);
      top->Add(g, 0, wxLEFT | wxRIGHT, 10);
      m_modify->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_gateways.OnCommand(*this, velkorhosts::kIdModifyGateway, false, "");
      });
      m_select->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_gateways.OnCommand(*this, velkorhosts::kIdSelectGateway, false, "");
      });
      m_alias->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        m_gateways.OnCommand(*this, velkorhosts::kIdAlias, false, m_alias->GetStringSelection().ToStdString());
      });
      m_setDefault->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_gateways.OnCommand(*this, velkorhosts::kIdSetAsDefault, m_setDefault->GetValue(), "");
      });
    }
    m_dhcp->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableDhcpControls(m_dhcp->GetValue()); });
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(top);
  }

  // An address of 0 is shown as an empty field, and Values turns an empty or unreadable field back
  // into 0.
  void Load(const velkorhosts::SettingsDialogValues& v) {
    m_dhcp->SetValue(v.dhcp);
    m_host->SetValue(v.hostName);
    m_ip->SetValue(v.ip ? velkorhosts::FormatDottedAddress(v.ip) : std::string());
    m_port->SetValue(v.portText);
    // Setting the check box from code raises no event, so the fields are adjusted here. The
    // gateway list comes last and may then switch the mode over this.
    EnableDhcpControls(v.dhcp);
    m_gateways.FillDialog(*this);
  }

  // Only collects: the port stays text, and ApplySettingsDialog decides whether the values can be
  // saved.
  velkorhosts::SettingsDialogValues Values() const {
    velkorhosts::SettingsDialogValues v;
    v.dhcp = m_dhcp->GetValue();
    v.hostName = m_host->GetValue().ToStdString();
    v.ip = velkorhosts::ParseDottedAddress(m_ip->GetValue().ToStdString()).value_or(0);
    v.portText = m_port->GetValue().ToStdString();
    return v;
  }

  // Takes the control id that a refused save names; another id leaves the focus where it is.
  void Focus(int id) {
    if (id == 1016) m_port->SetFocus();
    if (id == 1002) m_ip->SetFocus();
  }

  // ---- IGatewayDialog ----
  bool HasModeButtons() const override { return m_withGateways; }
  void AddAlias(const std::string& alias) override {
    if (m_alias) m_alias->Append(alias);
  }
  void SelectAlias(const std::string& alias) override {
    if (m_alias) m_alias->SetStringSelection(alias);
  }
  void ShowGateway(const std::string& address, const std::string& port) override {
    if (m_gwAddress) m_gwAddress->SetValue(address);
    if (m_gwPort) m_gwPort->SetValue(port);
  }
  void SetSetAsDefault(bool on) override {
    if (m_setDefault) m_setDefault->SetValue(on);
  }
  // Makes one half of the dialog usable and greys the other. Setting radio buttons from code
  // raises no event, so this does not lead back into OnCommand.
  void SetGatewayMode(bool use) override {
    if (!m_withGateways) return;
    m_modify->SetValue(!use);
    m_select->SetValue(use);
    for (wxWindow* w :
         {static_cast<wxWindow*>(m_dhcp), static_cast<wxWindow*>(m_hostLabel), static_cast<wxWindow*>(m_host),
          static_cast<wxWindow*>(m_ipLabel), static_cast<wxWindow*>(m_ip), static_cast<wxWindow*>(m_portLabel),
          static_cast<wxWindow*>(m_port), static_cast<wxWindow*>(m_note)})
      w->Enable(!use);
    for (wxWindow* w : {static_cast<wxWindow*>(m_alias), static_cast<wxWindow*>(m_gwAddress),
                        static_cast<wxWindow*>(m_gwPort), static_cast<wxWindow*>(m_setDefault)})
      w->Enable(use);
    // The loop above has enabled both the host name and the address; this disables the one that
    // does not apply. With DHCP off, the host name goes grey again and the address stays.
    if (!use) EnableDhcpControls(m_dhcp->GetValue());
  }

 private:
  // Host name and address exclude each other: DHCP on uses the name, off the address. The port
  // applies to both and is not touched.
  void EnableDhcpControls(bool dhcp) {
    m_dhcp->SetValue(dhcp);
    m_hostLabel->Enable(dhcp);
    m_host->Enable(dhcp);
    m_ipLabel->Enable(!dhcp);
    m_ip->Enable(!dhcp);
  }

  velkorhosts::CGatewayList& m_gateways;
  bool m_withGateways;
  wxCheckBox* m_dhcp = nullptr;
  wxStaticText* m_hostLabel = nullptr;
  wxTextCtrl* m_host = nullptr;
  wxStaticText* m_ipLabel = nullptr;
  wxTextCtrl* m_ip = nullptr;
  wxStaticText* m_portLabel = nullptr;
  wxTextCtrl* m_port = nullptr;
  wxStaticText* m_note = nullptr;
  wxRadioButton* m_modify = nullptr;
  wxRadioButton* m_select = nullptr;
  wxChoice* m_alias = nullptr;
  wxTextCtrl* m_gwAddress = nullptr;
  wxTextCtrl* m_gwPort = nullptr;
  wxCheckBox* m_setDefault = nullptr;
};

}  // namespace

// ---- MainFrame ----

MainFrame::MainFrame(const velkorhosts::CommandLine& line) : wxFrame(nullptr, wxID_ANY, "Velkor"), m_settings(line) {
  Bind(wxEVT_MENU, &MainFrame::OnCommand, this);
  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
  qvuiwx::UseProgramIcon(*this, "velkor");
}

// The view is a child window, so wx deletes it along with the frame; m_view does not own it.
MainFrame::~MainFrame() = default;

// The view must have started before the rest, because page size, kiosk mode and the saved
// rectangle come from its runtime. On false the frame stays hidden, and the caller destroys it.
bool MainFrame::Start() {
  m_view = new RuntimeView(this, m_settings);
  if (!m_view->Start()) return false;
  m_view->SetContextMenuHandler([this] { ShowContextMenu(); });
  CVelkor* runtime = m_view->GetRuntime();
  const int width = runtime->GetPageWidth(), height = runtime->GetPageHeight();
  m_kiosk = runtime->IsKiosk() != 0;
  SetTitle(m_kiosk ? wxString() : wxString::FromUTF8(m_settings.GetTitle()));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_view, 1, wxEXPAND);
  SetSizer(sizer);
  if (!m_kiosk) BuildMenus();

  // The window: the page's size within the work area, at the saved
  // position; never larger than the page.
  const wxRect work = wxDisplay(0u).GetClientArea();
  const RECT saved = runtime->GetWindowSettingsRect();
  // A page of 1920 by 1080 on a work area of 1280 by 1000 gets a client area of 1280 by 1000, and
  // the view scrolls.
  SetClientSize(std::min(width, work.width), std::min(height, work.height));
  // A saved rectangle without an area still counts as a position, and the size set above stays.
  if (saved.right > saved.left && saved.bottom > saved.top)
    SetSize(saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top);
  else
    Move(saved.left, saved.top);
  SetMaxClientSize(wxSize(width, height));
  if (m_kiosk)
    ShowFullScreen(true);
  else
    Show();
  // After BuildMenus, because it also sets the check mark of the menu item.
  ApplyAlwaysOnTop(true, 0);
  m_view->SetFocus();
  return true;
}

// The caller takes over the menu; in BuildMenus it passes to the menu bar.
wxMenu* MainFrame::BuildMenu(int which) const {
  auto* menu = new wxMenu;
  switch (which) {
    case 0:
      menu->Append(kIdRestart, "&Restart\tF5");
      menu->AppendSeparator();
      menu->Append(kIdExit, "E&xit");
      break;
    case 1:
      menu->Append(kIdSettings, "&Settings...");
      menu->AppendCheckItem(kIdAlwaysOnTop, "&Always on Top");
      break;
    default: menu->Append(kIdAbout, "&About..."); break;
  }
  return menu;
}

void MainFrame::BuildMenus() {
  auto* bar = new wxMenuBar;
  bar->Append(BuildMenu(0), "&File");
  bar->Append(BuildMenu(1), "&Options");
  bar->Append(BuildMenu(2), "&Help");
  SetMenuBar(bar);
  // Simulation has no controller to set up.
  if (m_settings.IsSimulation()) bar->EnableTop(1, false);
  wxAcceleratorEntry keys[] = {
      wxAcceleratorEntry(wxACCEL_ALT, '/', kIdAbout),
      wxAcceleratorEntry(wxACCEL_ALT, '?', kIdAbout),
      wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F5, kIdRestart),
  };
  // The count must match the array above.
  SetAcceleratorTable(wxAcceleratorTable(3, keys));
}

// Serves the menu bar, the accelerators and the context menu. ApplyAlwaysOnTop sees each command
// first and ignores those that are not its own, so its case below has nothing left to do.
void MainFrame::OnCommand(wxCommandEvent& event) {
  ApplyAlwaysOnTop(false, event.GetId());
  switch (event.GetId()) {
    case kIdAbout: ShowAboutDialog(); break;
    case kIdExit: Close(); break;
    case kIdSettings: ShowSettingsDialog(); break;
    case kIdRestart:
      if (m_view) m_view->Restart();
      break;
    case kIdAlwaysOnTop: break;
    default: event.Skip(); break;
  }
}

// Stops the runtime while frame and view are still whole. wx deletes a frame later, from its event
// loop, so until then GetRuntime returns null and callers must test for it.
void MainFrame::OnClose(wxCloseEvent&) {
  if (m_view) m_view->Stop();
  Destroy();
}

// At the start it takes the state from the settings without writing it back; on the menu command
// it flips the state and stores it. Other commands change nothing.
void MainFrame::ApplyAlwaysOnTop(bool initial, int commandId) {
  if (initial) {
    m_alwaysOnTop = m_settings.GetZOrder() != 0;
  } else if (commandId == kIdAlwaysOnTop) {
    m_alwaysOnTop = !m_alwaysOnTop;
    m_settings.SetZOrder(m_alwaysOnTop ? 1 : 0);
  } else {
    return;
  }
  const long style = GetWindowStyleFlag();
  SetWindowStyleFlag(m_alwaysOnTop ? (style | wxSTAY_ON_TOP) : (style & ~wxSTAY_ON_TOP));
  // A kiosk window has no menu bar. The mark is set explicitly because the command may have come
  // from the context menu, which has an item of its own.
  if (wxMenuBar* bar = GetMenuBar())
    if (wxMenuItem* item = bar->FindItem(kIdAlwaysOnTop)) item->Check(m_alwaysOnTop);
}

void MainFrame::ShowSettingsDialog() {
  if (m_settings.IsSimulation() || !m_view || !GetRuntime()) return;
  velkorhosts::CGatewayList& gateways = m_view->GetGatewayList();
  // The list is read again at each opening, and its count decides which form the dialog takes.
  const bool withGateways = gateways.Load() > 0;
  SettingsDialog dialog(this, gateways, withGateways);
  dialog.Load(velkorhosts::ReadSettingsDialog(GetRuntime()->GetConnectionSettings()));
  // Repeats until the values are saved or the dialog is cancelled. It is the same dialog each
  // time, so a refused entry is still there to correct.
  for (;;) {
    if (dialog.ShowModal() != wxID_OK) {
      gateways.DiscardDialog();
      return;
    }
    // Fetched again after the modal dialog, as events handled meanwhile may have stopped or
    // replaced the runtime.
    CVelkor* runtime = GetRuntime();
    if (!runtime) return;
    const velkorhosts::SettingsDialogResult r =
        velkorhosts::ApplySettingsDialog(runtime->GetConnectionSettings(), gateways, dialog.Values());
    if (!r.saved) {
      wxMessageBox(r.message, "Velkor", wxOK | wxICON_WARNING, &dialog);
      dialog.Focus(r.focus);
      continue;
    }
    // The connection is touched only if the result asks for it, and the socket list may be
    // missing.
    if (r.reconnect && runtime->GetVelkorSocketList())
      runtime->GetVelkorSocketList()->SetConnectionAddress(CSocketListVelkor::kConnectionChange, r.address.c_str(),
                                                           r.port);
    return;
  }
}

void MainFrame::ShowAboutDialog() {
  wxMessageBox(wxString::Format("Velkor EXE version %s\n(Lumeo 2)", VelkorengineVersion()), "About Velkor",
               wxOK | wxICON_INFORMATION, this);
}

// Built anew at each call, so the check mark and the disabled item match the present state.
// PopupMenu returns when the menu is closed, so a local menu lives long enough. In kiosk mode,
// where there is no menu bar, these commands are offered here.
void MainFrame::ShowContextMenu() {
  wxMenu menu;
  menu.Append(kIdRestart, "&Restart\tF5");
  menu.AppendSeparator();
  menu.Append(kIdExit, "E&xit");
  menu.AppendSeparator();
  menu.Append(kIdSettings, "&Settings...")->Enable(!m_settings.IsSimulation());
  menu.AppendCheckItem(kIdAlwaysOnTop, "&Always on Top")->Check(m_alwaysOnTop);
  menu.AppendSeparator();
  menu.Append(kIdAbout, "&About...");
  PopupMenu(&menu);
}

}  // namespace velkorapp
