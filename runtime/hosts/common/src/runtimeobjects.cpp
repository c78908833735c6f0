/*
 * Joins a window to the engine: window messages come in, and engine calls, the splash or a popup
 * go out. The bits in m_flags steer it: a runtime is loading until the project open has been
 * tried, then holds either the created or the failed bit, and painting picks its picture from
 * them. The connected runtime builds its sockets when the view is attached, its engine on the
 * create message, and its connections once the project is open. The simulation opens the project
 * in an embedded engine that has no socket list, and works out the feedback of joins itself.
 * CreateRuntime picks one of the two from the settings.
 */
#include "velkorhosts/runtimeobjects.h"

#include <cstring>

#include "velkorengine/objx.h"
#include "velkorengine/pagex.h"
#include "velkorengine/popups.h"
#include "velkordata/xdata.h"
#include "qvcore/logfont.h"

namespace {

// The runtime object the engine's progress callback reports to.
CVelkor* g_current = nullptr;

// Objects of this class get their own treatment: a press on one still counts as a press on the
// page for the simulated right click, and the interlock compares their own join with that of the
// record.
constexpr DWORD kSubpageReferenceClass = 10;

// What the host reports when the engine could not open the project: the
// engine's status text, then the data library's own reason, which says
// what is missing or damaged.
std::string OpenFailureText(const std::string& folder, CXEngine& engine) {
  // A null or empty status ends the sentence with a full stop. With folder "demo" and status "Bad
  // file" the text is: The project in "demo" could not be opened: Bad file.
  const char* why = engine.GetStatusMsg(0);
  std::string text = "The project in \"" + folder + "\" could not be opened" +
                     (why && *why ? std::string(": ") + why : std::string("."));
  // The reason is added after a space and only when there is one, so the text never ends in a
  // stray blank.
  if (const CPrjXDataPC* data = engine.GetPrjXData(); data && !data->GetLoadError().empty())
    text += " " + data->GetLoadError();
  return text;
}

}  // namespace

// ---- CSplashWnd ----

void CSplashWnd::DrawFrame(HDC dc, const RECT& rect) {
  // Rectangle draws its edge with the selected pen and fills with the selected brush, so this one
  // call gives the white border and the black background.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  // The old objects go back first, because a pen or brush must not be deleted while it is selected
  // into a device context.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

// The squares have a fixed size around the centre of the rectangle. For 800 by 600 the centre is
// 400,300: red covers 200,100 to 400,300, green 300,200 to 500,400 and blue 400,300 to 600,500.
// They are painted in array order, so green covers a corner of red and blue a corner of green.
void CSplashWnd::DrawDefaultLogo(HDC dc, const RECT& rect) {
  const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  const struct {
    RECT r;
    COLORREF c;
  } squares[] = {{{cx - 200, cy - 200, cx, cy}, RGB(255, 0, 0)},
                 {{cx - 100, cy - 100, cx + 100, cy + 100}, RGB(0, 255, 0)},
                 {{cx, cy, cx + 200, cy + 200}, RGB(0, 0, 255)}};
  for (const auto& s : squares) {
    HBRUSH brush = CreateSolidBrush(s.c);
    FillRect(dc, &s.r, brush);
    DeleteObject(brush);
  }
}

// The program carries no logo bitmap: the three squares stand for it.
void CSplashWnd::DrawLogo(HDC dc, const RECT& rect) { DrawDefaultLogo(dc, rect); }

// The text starts at the top of the rectangle, centred line by line. DT_SINGLELINE is not given,
// so line breaks in the text are kept.
void CSplashWnd::DrawSplashText(HDC dc, const RECT& rect, const char* text) {
  LOGFONTA lf{};
  lf.lfHeight = 32;
  lf.lfWeight = FW_BOLD;
  qv::SetFaceName(lf, qv::kDefaultFaceName);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkColor(dc, RGB(0, 0, 0));
  // Opaque mode fills the cell behind each letter with black, which keeps the text readable where
  // it crosses the logo.
  SetBkMode(dc, OPAQUE);
  RECT r = rect;
  DrawTextA(dc, text, -1, &r, DT_EDITCONTROL | DT_CENTER);
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

// Up to a width of 300 the bar keeps 25 pixels free on each side; above that it is 300 wide and
// centred, so a width of 800 gives 250 to 550. Drawing it also sets m_progressShown, without which
// OnProgress ignores its calls.
void CSplashWnd::DrawProgressBar(HDC dc, const RECT& rect) {
  m_progressShown = true;
  const int width = rect.right - rect.left;
  RECT bar{};
  if (width <= 300) {
    bar.left = rect.left + 25;
    bar.right = rect.right - 25;
  } else {
    bar.left = rect.left + width / 2 - 150;
    bar.right = rect.left + width / 2 + 150;
  }
  bar.top = rect.bottom - 75;
  bar.bottom = bar.top + 25;
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(dc, &bar, black);
  DeleteObject(black);
  // Without a range there is nothing to divide by, and the bar stays black. The position is capped
  // at the range so that the white part can't leave the bar, and the product is formed in 64 bits.
  // A span of 300 at position 50 of 200 gives 75 white pixels.
  if (m_progressRange > 0) {
    RECT done = bar;
    const long long span = bar.right - bar.left;
    done.right = bar.left + static_cast<int>(span * static_cast<long long>(std::min(m_progressPos, m_progressRange)) /
                                             static_cast<long long>(m_progressRange));
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &done, white);
    DeleteObject(white);
  }
}

// The frame has to come first, because it fills the whole area black; logo, text and bar are laid
// over it in turn.
void CSplashWnd::Draw(HDC dc, int width, int height, const char* text) {
  const RECT rect{0, 0, width, height};
  m_splashText = text ? text : "";
  DrawFrame(dc, rect);
  DrawLogo(dc, rect);
  DrawSplashText(dc, rect, text);
  if (IsLoading()) DrawProgressBar(dc, rect);
}

// Returns what the popup call gives, or 0 when no popup is up. The flags come by reference because
// a paint can itself find that the start has failed and must remember it for the next one.
int CSplashWnd::Paint(qvui::HWND window, HDC dc, CXEngine* engine, CSocketList* sockets, unsigned& flags, int width,
                      int height) {
  int result = 0;
  // A null socket list means there is nothing to wait for, which is how the simulation gets its
  // page. With a list, the page appears only when the connections are complete, even if the
  // project is already open.
  if (engine && (flags & CVelkorBase::kProjectCreated) && (!sockets || sockets->IsConnComplete())) {
    DestroyProgressBar();
    engine->OnDraw(dc);
  } else {
    const char* text = kTextConnecting;
    if (flags & CVelkorBase::kLoading) {
      text = kTextLoading;
    } else if ((flags & CVelkorBase::kCreateFailed) || (sockets && sockets->IsConnComplete())) {
      text = kTextInitFailed;
      // The project could not be opened, or every connection has had its attempt and there is no project: the
      // popup says why (raised once). The page of a project that did not
      // load is never drawn.
      if (!(flags & CVelkorBase::kCreateFailed)) {
        CXMessage::Push();
        // The bit stops the next paint from pushing a second popup.
        flags |= CVelkorBase::kCreateFailed;
      }
    }
    Draw(dc, width, height, text);
  }
  // The popup is drawn last so that it lies over the page or the splash, whichever was painted
  // above.
  if (CXMessage::IsXMessage()) {
    const char* status = GetStatusText();
    result = CXMessage::Popup(window, dc, status ? status : "", nullptr, 0,
                              (flags & CVelkorBase::kPopupStyleInfo) ? 64 : 16, 16, 0xFFFFFF, 0);
  }
  return result;
}

// Adds one step to the bar. The first call with a total opens a range and later calls add to it:
// with a total of 100, steps of 40 and 60 move the position to 40 and then 100. The answer is 1 in
// every case, also when the step is ignored.
int CSplashWnd::OnProgress(unsigned long increment, unsigned long total) {
  if (!m_progressShown) return 1;
  if (total && !m_rangeSet) {
    m_runningTotal = 0;
    m_progressPos = 0;
    m_progressRange = total;
    m_rangeSet = true;
  }
  if (increment) {
    m_runningTotal += increment;
    m_progressPos += increment;
  }
  // Reaching the total closes the range, so the next call that brings a total starts again from
  // zero. Position and range keep their values until then, and the bar stays full.
  if (m_runningTotal >= total) m_rangeSet = false;
  return 1;
}

// ---- CVelkorBase ----

CVelkorBase::CVelkorBase(const velkorhosts::CRuntimeSettings& settings, velkorhosts::IVelkorWindow* window)
    : m_settings(settings), m_pWindow(window) {}

CVelkorBase::~CVelkorBase() {
  // The socket list goes after the engine that sends through it.
  m_ownedEngine.reset();
  // This pointer can refer to the engine just destroyed, so it is cleared before the socket list
  // is taken down.
  m_pEngine = nullptr;
  m_pSocketList.reset();
}

// The handle is stored first because the connected runtime's socket list is built with it.
void CVelkorBase::AttachWindow(qvui::HWND view) {
  m_hView = view;
  CreateSocketList();
}

int CVelkorBase::OnHttpFlip(WPARAM id) {
  // A project or a controller never makes the runtime open a web address:
  // the request is taken from the engine and refused.
  std::string address;
  // The request is taken before the window is tested, so it leaves the engine even when there is
  // no window to report to.
  if (m_pEngine && m_pEngine->TakeHttpFlip(id, address) && m_pWindow)
    m_pWindow->Report("The project asked to open the address \"" + address +
                      "\"; the runtime does not open web addresses.");
  return 0;
}

// The position is read from the main window, so this has to run while that window still exists.
int CVelkorBase::OnDestroy() {
  SaveWindowPosition();
  return 0;
}

int CVelkorBase::OnToolTipNotify(int toolId) { return m_pEngine ? m_pEngine->OnToolTipNotify(toolId) : 0; }

// The four edges fall back to 0 and the page size to the defaults of the settings class.
// SaveWindowPosition writes the same four edge keys.
void CVelkorBase::ReadWindowSettings() {
  m_left = m_settings.GetInt("Velkor", "left", 0);
  m_top = m_settings.GetInt("Velkor", "top", 0);
  m_right = m_settings.GetInt("Velkor", "right", 0);
  m_bottom = m_settings.GetInt("Velkor", "bottom", 0);
  m_pageWidth = m_settings.GetInt("Velkor", "width", velkorhosts::CRuntimeSettings::kDefaultWidth);
  m_pageHeight = m_settings.GetInt("Velkor", "height", velkorhosts::CRuntimeSettings::kDefaultHeight);
}

void CVelkorBase::SetViewRect(const RECT& rect) {
  m_left = rect.left;
  m_top = rect.top;
  m_right = rect.right;
  m_bottom = rect.bottom;
}

void CVelkorBase::SaveWindowPosition() {
  RECT r{};
  if (!m_pWindow || !m_pWindow->GetMainWindowRect(r)) return;
  const SIZE screen = m_pWindow->GetScreenSize();
  // A window lying wholly outside the screen is stored as four zeros, the same values a first
  // start reads. On a 1920 by 1080 screen a left edge of 2000 is dropped, while one of 1900 is
  // kept because part of the window still shows.
  if (r.left > screen.cx || r.top > screen.cy || r.right < 0 || r.bottom < 0) r = RECT{0, 0, 0, 0};
  m_settings.WriteInt("Velkor", "left", r.left);
  m_settings.WriteInt("Velkor", "top", r.top);
  m_settings.WriteInt("Velkor", "right", r.right);
  m_settings.WriteInt("Velkor", "bottom", r.bottom);
}

// ---- CVelkor ----

CVelkor::CVelkor(const velkorhosts::CRuntimeSettings& settings, velkorhosts::IVelkorWindow* window,
                 velkorhosts::CGatewayList* gateways)
    : CVelkorBase(settings, window), m_connection(settings, gateways) {
  // The flags are assigned before the settings are read: ReadWindowSettings adds the valid-size
  // bit, and a later assignment would wipe it out.
  m_flags = kLoading | kConstructed;
  // The progress callback gets no object, so the runtime built last is the one it reports to.
  g_current = this;
  CVelkor::ReadWindowSettings();
  m_kiosk = m_settings.GetInt("Velkor", "kiosk", 0);
  // The right button settings count in kiosk mode only. The timeout, in seconds, is read only when
  // a long press is to stand for the right button.
  if (m_kiosk) {
    m_rightMouseClick = m_settings.GetInt("Velkor", "RightMouseClick", 1);
    m_rightMouseClickSimulation = m_settings.GetInt("Velkor", "RightMouseClickSimulation", 0);
    if (m_rightMouseClickSimulation)
      m_rightMouseClickTimeout = m_settings.GetInt("Velkor", "RightMouseClickTimeout", 2);
  }
  m_longPressPending = false;
}

CVelkor::~CVelkor() {
  CXMessage::Pop();
  // A runtime built later may have taken the pointer over, and then it must stay.
  if (g_current == this) g_current = nullptr;
}

// The valid-size bit needs both a positive width and a positive height. The simulation does not
// open its project without it.
void CVelkor::ReadWindowSettings() {
  CVelkorBase::ReadWindowSettings();
  if (m_pageWidth > 0 && m_pageHeight > 0) m_flags |= kSizeValid;
}

// A plain static function, as the engine expects a function pointer. It answers 1 even when no
// runtime is registered.
int CVelkor::ProgressProc(unsigned long increment, unsigned long total, unsigned long, char*) {
  if (g_current) g_current->OnProgress(increment, total);
  return 1;
}

// The plain pointer is taken before ownership moves, because the steps that need the derived type
// go through it. The timeout is set before the sockets are made, and the sockets come last, when
// the runtime already holds its list.
void CVelkor::CreateSocketList() {
  auto list = std::make_unique<CSocketListVelkor>(m_hView, this);
  list->SetPartialFrameTimeout(m_settings.GetPartialFrameTimeout());
  m_pVelkorList = list.get();
  m_pSocketList = std::move(list);
  m_pVelkorList->CreateSockets();
}

// The engine and the script host are created once. A second call keeps both, but starts the script
// engine again and links the socket list again.
void CVelkor::CreateEngine() {
  if (!m_pEngine) {
    m_ownedEngine = std::make_unique<CXEngine>(m_hView, m_pSocketList.get());
    m_pEngine = m_ownedEngine.get();
    if (m_pWindow) {
      m_pEngine->SetHost(m_pWindow->GetPanelHost());
      m_pEngine->SetSoundSink(m_pWindow->GetSoundSink());
    }
  }
  if (!m_scriptHost) m_scriptHost = std::make_unique<CScriptHost>(m_settings.GetScriptSettings());
  // Only the engine this runtime owns gets its script host, and it gets it before the script
  // engine is started.
  if (m_pEngine == m_ownedEngine.get()) m_pEngine->SetScriptHost(m_scriptHost.get());
  m_pEngine->InitScriptEngine(m_settings.GetIniPath().c_str());
  // Until this link is made the socket list drops the joins it receives, since its handlers return
  // at once without an engine.
  if (m_pVelkorList) m_pVelkorList->SetEngine(m_pEngine);
}

// Returns 0 when the project was already created, otherwise the result of CreateProject, which is
// 1 when the project is open.
int CVelkor::OnCreateMessage() {
  CreateEngine();
  m_flags |= kCreateHandled;
  if (m_flags & kProjectCreated) return 0;
  return CreateProject();
}

// Opens the project once; a repeated call returns 1 and changes nothing. Each path that gets past
// that test clears the loading bit and asks for a repaint, so the splash can't stay on its loading
// text.
int CVelkor::CreateProject() {
  if (m_projectCreated) return 1;
  if (!m_pEngine) {
    m_flags &= ~kLoading;
    InvalidateView(false);
    return 0;
  }
  m_projectCreated =
      m_pEngine->Create(m_pageWidth, m_pageHeight, m_settings.GetProjectFolder().c_str(), &CVelkor::ProgressProc);
  int result = 0;
  // The bit is held until the open has returned, because a paint during the open relies on it for
  // the loading text and the progress bar.
  m_flags &= ~kLoading;
  DestroyProgressBar();
  if (m_pWindow) m_pWindow->FocusView();
  if (m_projectCreated) {
    m_flags |= kProjectCreated;
    // Connections start only now, with a project in place to receive what they bring.
    if (m_pVelkorList) m_pVelkorList->CreateConnections(0);
    result = 1;
  } else {
    // The project could not be opened: no connection is made, and the
    // splash says so at once with the engine's reason in the popup instead
    // of waiting for connections that never come.
    m_flags |= kCreateFailed;
    // The popup is pushed before the repaint below is requested, so that paint already finds it.
    CXMessage::Push();
  }
  if (!m_projectCreated && m_pWindow) m_pWindow->Report(OpenFailureText(m_settings.GetProjectFolder(), *m_pEngine));
  InvalidateView(false);
  return result;
}

int CVelkor::OnPaint(HDC dc) {
  // A popup taken down (dismissed, or cleared by the connection) takes
  // the page failure it showed with it.
  if (!CXMessage::IsXMessage()) m_pageFailure.clear();
  const bool simulation = m_settings.IsSimulation() != 0;
  // In simulation the list is withheld, so Paint does not wait for connections that are not part
  // of it.
  return Paint(m_hView, dc, m_pEngine, simulation ? nullptr : m_pSocketList.get(), m_flags, m_pageWidth, m_pageHeight);
}

// The text is kept here because GetStatusText prefers it to the other sources. With the info bit
// cleared, Paint hands the popup 16 instead of 64.
void CVelkor::ShowPageFailure(const std::string& status) {
  m_pageFailure = status;
  m_flags &= ~kPopupStyleInfo;
  CXMessage::Push();
  InvalidateView(false);
}

// The first source that has a text wins: the page failure, then the socket list's last status,
// then the engine. The pointer for a page failure refers to m_pageFailure itself and lasts only
// until that string changes.
const char* CVelkor::GetStatusText() {
  if (!m_pageFailure.empty()) return m_pageFailure.c_str();
  if (m_pSocketList)
    if (const char* s = m_pSocketList->GetLastStatusMsg()) return s;
  return m_pEngine ? m_pEngine->GetStatusMsg(0) : nullptr;
}

// Null means that no object is pressed or that there is no engine; callers take both as a press on
// the bare page.
CObjX* CVelkor::PressedObject() const { return m_pEngine ? m_pEngine->GetLastTouchObj() : nullptr; }

// While a popup is up, a press only dismisses it and the engine never sees that press. Otherwise
// the engine goes first, and a result of 0 raises the popup with the current status text.
int CVelkor::OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_pEngine) return 0;
  if (CXMessage::IsXMessage()) {
    m_flags &= ~kPopupStyleInfo;
    CXMessage::Pop();
    m_pageFailure.clear();
    InvalidateView(false);
    return 0;
  }
  int result = m_pEngine->OnLButtonDown(wParam, lParam);
  if (result == 0) {
    CXMessage::Push();
    InvalidateView(false);
  }
  // With the simulated right button, a press that hits no ordinary object is also run as a right
  // press, which may start the long press. An object of class 5, say, ends here with the engine's
  // result; one of class 10 goes on.
  if (m_kiosk && m_rightMouseClickSimulation) {
    CObjX* pressed = PressedObject();
    if (pressed && pressed->GetClassId() != kSubpageReferenceClass) return result;
    // The pressed object has to be forgotten, because OnRButtonDown starts a long press only while
    // none is set.
    if (pressed) m_pEngine->SetLastTouchObj(nullptr);
    result = OnRButtonDown(message, wParam, lParam);
  }
  return result;
}

int CVelkor::OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_pEngine || CXMessage::IsXMessage()) return 0;
  int result = m_pEngine->OnLButtonUp(wParam, lParam);
  // Letting go before the time is up cancels the long press, so a short tap opens no menu. The
  // release then goes on as a right release, to match the press that was passed on.
  if (m_kiosk && m_rightMouseClickSimulation && !PressedObject()) {
    if (m_longPressPending) {
      m_longPressPending = false;
      if (m_pWindow) m_pWindow->KillLongPressTimer();
    }
    result = OnRButtonUp(message, wParam, lParam);
  }
  return result;
}

// The comparison is exact: a move with the left button and no other key flag is a drag, any other
// move is a hit test.
int CVelkor::OnMouseMove(UINT, WPARAM wParam, LPARAM lParam) {
  if (!m_pEngine) return 0;
  if (wParam == velkorengine::MK_LBUTTON) return m_pEngine->OnLButtonMove(wParam, lParam);
  return m_pEngine->OnHitTest(wParam, lParam);
}

// Works only in kiosk mode with the real or the simulated right button enabled. An engine result
// of 1 with no pressed object means the bare page was hit, and only then can the menu or the long
// press begin; other results are handed back as they are.
int CVelkor::OnRButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_pEngine || !m_kiosk || !(m_rightMouseClick || m_rightMouseClickSimulation)) return 0;
  const int r = m_pEngine->OnRButtonDown(wParam, lParam);
  if (r == 1) return PressedObject() ? 1 : StartLongPress(message);
  return r;
}

int CVelkor::OnRButtonUp(UINT, WPARAM wParam, LPARAM lParam) {
  if (!m_pEngine || !m_kiosk || !(m_rightMouseClick || m_rightMouseClickSimulation)) return 0;
  return m_pEngine->OnRButtonUp(wParam, lParam);
}

// The message tells the two ways apart, since a simulated right press still carries the left
// button's message. That one starts a timer, where a timeout of 2 becomes 2000 milliseconds; a
// real right press shows the menu at once. The result is 1 in either case.
int CVelkor::StartLongPress(UINT message) {
  if (!m_pWindow) return 1;
  if (message == velkorhosts::kLButtonDown && m_rightMouseClickSimulation) {
    m_longPressPending = true;
    m_pWindow->SetLongPressTimer(static_cast<unsigned>(m_rightMouseClickTimeout) * 1000u);
  } else if (message != velkorhosts::kLButtonDown && m_rightMouseClick) {
    m_pWindow->ShowContextMenu();
  }
  return 1;
}

// The timer is stopped first so that it fires once per press. The menu opens only if the press is
// still pending, because OnLButtonUp clears that mark on release.
void CVelkor::OnLongPressTimer() {
  if (m_pWindow) {
    m_pWindow->KillLongPressTimer();
    if (m_longPressPending) m_pWindow->ShowContextMenu();
  }
  m_longPressPending = false;
}

// The engine stops before the sockets it works through, and the window position is saved last. The
// result is the engine's.
int CVelkor::OnDestroy() {
  int result = 0;
  if (m_pEngine) result = m_pEngine->OnDestroy();
  if (m_pSocketList) m_pSocketList->OnDestroy();
  CVelkorBase::OnDestroy();
  return result;
}

// A successful answer is also remembered in m_address and m_port; a failed one leaves the earlier
// values in place.
int CVelkor::GetConnectionAddress(std::string& address, int& port) {
  const int ok = m_connection.GetConnectionAddress(address, port);
  if (ok) {
    m_address = address;
    m_port = port;
  }
  return ok;
}

// Without an override the answer is 0, and LoadIPTable passes that on as the id of its entry.
int CVelkor::GetIpIdOverride() { return m_settings.GetOverrides().ipId.value_or(0); }

CAutoDiscoverySettings CVelkor::GetDiscoverySettings() {
  CAutoDiscoverySettings s;
  s.bindPort = m_settings.GetDiscoveryBindPort();
  s.sendPort = m_settings.GetDiscoverySendPort();
  s.broadcastAddress = m_settings.GetDiscoveryBroadcast();
  return s;
}

void CVelkor::InvalidateView(bool updateNow) {
  if (m_pWindow) m_pWindow->InvalidateView(updateNow);
}

// ---- CXSimulation ----

CXSimulation::CXSimulation(const velkorhosts::CRuntimeSettings& settings, velkorhosts::IVelkorWindow* window,
                           velkorhosts::CGatewayList* gateways)
    : CVelkor(settings, window, gateways) {}

CXSimulation::~CXSimulation() {
  // This points into the embedded engine, so it is cleared before that engine goes and before the
  // base destructors run.
  m_pEngine = nullptr;
  m_embedded.reset();
}

// The engine is kept in m_embedded only. m_pEngine stays null until the project is open, and the
// mouse handlers do nothing while it is null.
int CXSimulation::OnCreateMessage() {
  if (!m_embedded) {
    m_embedded = std::make_unique<CXEngine>(m_hView, nullptr);
    if (m_pWindow) {
      m_embedded->SetHost(m_pWindow->GetPanelHost());
      m_embedded->SetSoundSink(m_pWindow->GetSoundSink());
    }
  }
  m_flags |= kCreateHandled;
  m_embedded->SetSimulMode(this);
  if (m_flags & kProjectCreated) return 0;
  return CreateProject();
}

int CXSimulation::CreateProject() {
  // All three bits are required. With a page width of 0 the size bit is missing, and the call
  // returns 0 with the loading bit still set.
  const unsigned need = kCreateHandled | kConstructed | kSizeValid;
  if ((m_flags & need) != need) return 0;
  m_flags &= ~kLoading;
  if (m_pEngine) return 0;
  int result = 0;
  if (m_embedded->Create(m_pageWidth, m_pageHeight, m_settings.GetProjectFolder().c_str(), &CVelkor::ProgressProc)) {
    m_flags |= kProjectCreated;
    DestroyProgressBar();
    m_flags |= kSimulationBuilt;
    // This runs before m_pEngine is assigned, because PostCreate sizes the back links only while
    // that pointer is null.
    result = PostCreate();
    m_pEngine = m_embedded.get();
  } else {
    // As a connected runtime's: the splash says the open failed and the
    // popup why, not that it waits for a connection.
    m_flags |= kCreateFailed;
    CXMessage::Push();
    DestroyProgressBar();
    if (m_pWindow) m_pWindow->Report(OpenFailureText(m_settings.GetProjectFolder(), *m_embedded));
  }
  InvalidateView(false);
  return result;
}

const char* CXSimulation::GetStatusText() {
  // A project that did not open left the embedded engine unattached; its
  // status says why.
  if (!m_pEngine && m_embedded) return m_embedded->GetStatusMsg(0);
  return CVelkor::GetStatusText();
}

int CXSimulation::PostCreate() {
  // One entry for each page, holding the page it was reached from, or -1 for none. A negative page
  // count is taken as 0.
  if (!m_pEngine) m_backLinks.assign(static_cast<std::size_t>(std::max(0, m_embedded->GetPageCount())), -1);
  const int result = m_embedded->OnPostCreate();
  // A failure here raises the popup, but the project still counts as created and its engine is
  // attached afterwards.
  if (!result) {
    CXMessage::Push();
    InvalidateView(false);
  }
  return result;
}

int CXSimulation::OnPaint(HDC dc) {
  if (m_pEngine && (m_flags & kProjectCreated) && (m_flags & kSimulationBuilt)) m_pEngine->OnDraw(dc);
  return CVelkor::OnPaint(dc);
}

int CXSimulation::OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_pEngine) return 0;
  if (CXMessage::IsXMessage()) {
    CXMessage::Pop();
    m_pageFailure.clear();
    InvalidateView(false);
    return 0;
  }
  int result = m_pEngine->OnLButtonDown(wParam, lParam);
  if (result == 0) {
    CXMessage::Push();
    InvalidateView(false);
  }
  if (m_kiosk && m_rightMouseClickSimulation) {
    CObjX* pressed = PressedObject();
    if (pressed && pressed->GetClassId() != kSubpageReferenceClass) return result;
    if (pressed) m_pEngine->SetLastTouchObj(nullptr);
    result = OnRButtonDown(message, wParam, lParam);
  }
  return result;
}

// Only drags reach the engine here; a move without the button does no hit test.
int CXSimulation::OnMouseMove(UINT, WPARAM wParam, LPARAM lParam) {
  if (!m_pEngine || wParam != velkorengine::MK_LBUTTON) return 0;
  return m_pEngine->OnLButtonMove(wParam, lParam);
}

int CXSimulation::OnRButtonUp(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CXMessage::IsXMessage()) return 0;
  return CVelkor::OnRButtonUp(message, wParam, lParam);
}

int CXSimulation::OnDestroy() {
  // The embedded engine stops once; the connected runtime's steps follow
  // without a second stop.
  int result = 0;
  if (m_embedded) result = m_embedded->OnDestroy();
  CVelkorBase::OnDestroy();
  return result;
}

// The value is cut to 16 bits: 65541 arrives as 5 and -1 as 65535.
int CXSimulation::SimulateAnalog(void*, int join, int value) {
  return m_embedded ? m_embedded->OnXAnalog(join, static_cast<unsigned short>(value)) : 0;
}

// Finds the feedback type that holds for a whole join. The given object's own type wins; if that
// is 255, the records after it are asked. With join 12 at positions 4 to 6, where the object at 4
// answers 255 and the one at 5 answers 2, the result is 2. If nobody has a type, 255 comes back.
int CXSimulation::FindFeedbackType(CObjX* object, int join, int index) {
  CXJoinList* list = m_embedded->GetDigitalJoinList();
  if (object) {
    const int type = object->GetFeedback(join);
    if (type != 255) return type;
  }
  for (int i = index + 1; list && i < list->GetCount(); ++i) {
    CXJoin* record = list->GetAt(i);
    // Records of one join lie next to each other, so the first different join ends the search.
    if (!record || record->GetJoin() != join) break;
    if (CObjX* o = record->GetObjX()) {
      const int type = o->GetFeedback(join);
      if (type != 255) return type;
    }
  }
  return 255;
}

int CXSimulation::SetFeedbackOff(CObjX* object, CXJoinDigital* record) { return object->OnXDigital(record, 0); }

int CXSimulation::SetFeedbackInverse(CObjX* object, CXJoinDigital* record, int value) {
  return object->OnXDigital(record, value == 0 ? 1 : 0);
}

// A press with value 1 turns a current 1 into 0 and a 0 into 1. A release with value 0 gives back
// what is there: 0 stays 0 and 1 stays 1. An object that can't report its value is left alone, and
// the result is 0.
int CXSimulation::ToggleFeedback(CObjX* object, CXJoinDigital* record, int value) {
  int current = 0;
  if (!object->GetValue(record->GetJoin(), current)) return 0;
  return object->OnXDigital(record, current == value ? 0 : 1);
}

// Plays the controller's part for one digital join: it walks the records of that join, gives each
// object its feedback, and flips the page when a page record reacts. Returns 1 when the join had
// at least one record, whether or not anything changed.
int CXSimulation::SimulateDigital(void*, int join, int value) {
  if (!m_embedded) return 0;
  CXJoinList* list = m_embedded->GetDigitalJoinList();
  if (!list) return 0;
  const int first = CXEngine::FindJoin(join, list->GetArray(), list->GetCount());
  if (first < 0) return 0;
  int type = -1;
  int visited = 0;
  // The page shown before this join (a page that reacts may flip itself).
  const int old = m_embedded->GetCurrentPage();
  CPageX* target = nullptr;
  int targetIndex = -1;
  for (int i = first; i < list->GetCount(); ++i) {
    auto* record = static_cast<CXJoinDigital*>(list->GetAt(i));
    if (!record || record->GetJoin() != join) break;
    ++visited;
    if (CObjX* object = record->GetObjX()) {
      // The type is settled at the first object and then used for the rest of the join, so all its
      // objects follow one rule.
      if (type < 0) type = FindFeedbackType(object, join, i);
      switch (type) {
        case 1: SetFeedbackInverse(object, record, value); break;
        case 2: ToggleFeedback(object, record, value); break;
        case 255: object->OnXDigital(record, value == 0 ? 1 : 0); break;
        case 0:
          // The other joins are looked at only if this object accepted the 0.
          if (SetFeedbackOff(object, record)) ApplyInterlock(object, record);
          break;
        default: break;
      }
    } else if (CPageX* page = record->GetPageX()) {
      // A page that accepts the value is noted only when it is not the page shown before the join.
      // If several accept, the last one wins, and the flip waits until every record has been
      // handled.
      if (page->OnXDigital(record, value == 0 ? 1 : 0)) {
        for (int p = 0; p < m_embedded->GetPageCount(); ++p)
          if (m_embedded->GetPage(p) == page && p != old) {
            target = page;
            targetIndex = p;
          }
      }
    }
  }
  if (target) {
    m_embedded->SetCurPageId(targetIndex);
    auto link = [&](int page) -> int& { return m_backLinks[static_cast<std::size_t>(page)]; };
    if (old >= 0 && old < static_cast<int>(m_backLinks.size()) && targetIndex < static_cast<int>(m_backLinks.size())) {
      // Going from page 2 to page 5 stores 2 as the link of page 5. Going from 5 back to 2 finds
      // that link and clears it. A link that is already set is not overwritten.
      if (link(old) == targetIndex) {
        link(old) = -1;
      } else if (link(targetIndex) < 0) {
        link(targetIndex) = old;
      }
    }
    m_embedded->InvalidateRect(nullptr, true);
    InvalidateView(false);
  }
  return visited > 0 ? 1 : 0;
}

// Called after an object of feedback type 0 has taken the value 0: looks on the same page for
// another join of that type and gives it 1, so that the page is not left without one.
void CXSimulation::ApplyInterlock(CObjX*, CXJoinDigital* record) {
  CXJoinList* list = m_embedded->GetDigitalJoinList();
  if (!list) return;
  const int ownJoin = record->GetJoin();
  CPageX* page = record->GetPageX();
  CObjX* pressed = PressedObject();
  int set = 0, own = 0;
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* r = static_cast<CXJoinDigital*>(list->GetAt(i));
    if (!r) continue;
    // This relies on records in ascending order of join. With joins 11, 12 and 13 on the page and
    // 12 as the own join, 11 takes the 1 and the next record ends the loop, so 13 is not touched.
    if (set && r->GetJoin() > set) break;
    CObjX* o = r->GetObjX();
    // Records of the own join, of other pages and without an object take no part.
    if (r->GetJoin() == ownJoin || r->GetPageX() != page || !o) continue;
    const bool reference =
        (pressed && pressed->GetClassId() == kSubpageReferenceClass) || o->GetClassId() == kSubpageReferenceClass;
    if (reference) {
      // An object without data counts as join 0.
      const int objectJoin = o->GetData() ? static_cast<int>(o->GetData()->GetJoin()) : 0;
      if (r->GetJoin() == objectJoin) {
        if (set == objectJoin) {
          o->OnXDigital(r, 1);
        } else if (o == pressed && o->GetFeedback(r->GetJoin()) == 0) {
          own = r->GetJoin();
        }
      } else if ((o == pressed || objectJoin == set) && o->GetFeedback(r->GetJoin()) == 0) {
        o->OnXDigital(r, 1);
        set = objectJoin;
      }
    } else if (o->GetFeedback(r->GetJoin()) == 0 && o->OnXDigital(r, 1)) {
      set = r->GetJoin();
    }
  }
  // The pressed object's own join is only noted during the scan and set here, in a second pass
  // over the records of that join on the same page that belong to class 10 objects.
  if (own) {
    for (int i = 0; i < list->GetCount(); ++i) {
      auto* r = static_cast<CXJoinDigital*>(list->GetAt(i));
      if (r && r->GetJoin() == own && r->GetPageX() == page && r->GetObjX() &&
          r->GetObjX()->GetClassId() == kSubpageReferenceClass)
        r->GetObjX()->OnXDigital(r, 1);
    }
  }
}

namespace velkorhosts {

// The caller owns the result. No project is opened yet: that waits for the create message.
std::unique_ptr<CVelkor> CreateRuntime(const CRuntimeSettings& settings, IVelkorWindow* window,
                                       CGatewayList* gateways) {
  if (settings.IsSimulation()) return std::make_unique<CXSimulation>(settings, window, gateways);
  return std::make_unique<CVelkor>(settings, window, gateways);
}

}  // namespace velkorhosts
