// Waits of the window tests (wxWidgets on GTK under a virtual X server):
// they wait on the condition a step needs, never for a fixed time, handling
// the windows' events meanwhile, and synthetic mouse input that waits
// until the window under the pointer has had it.
#pragma once

#include "qvcore/sanitizers.h"
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace qvtest {

// How many times longer than their figures the waits may take: the
// sanitizer builds run the programs several times slower, and a machine
// busy with other builds slower still. QV_WAIT_SCALE sets it (a whole
// number from 1); the figures are what an unchecked build needs.
inline int WaitScale() {
  static const int scale = [] {
    if (const char* set = std::getenv("QV_WAIT_SCALE"); set && std::atoi(set) >= 1) return std::atoi(set);
#if QV_ADDRESS_SANITIZER || QV_THREAD_SANITIZER
    return 3;
#else
    return 1;
#endif
  }();
  return scale;
}

// Handles the windows' events until the condition holds, and says whether
// it came within the time (scaled by WaitScale): between checks it blocks
// until the next event comes, at most 20 ms, so that timers and the X
// server's answers are seen too.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 10000,
                      const char* calledFrom = __builtin_FILE(), unsigned calledAt = __builtin_LINE()) {
  timeoutMilliseconds *= WaitScale();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  for (;;) {
    wxTheApp->ProcessPendingEvents();
    while (wxEventLoopBase::GetActive() && wxEventLoopBase::GetActive()->Pending())
      wxEventLoopBase::GetActive()->Dispatch();
    wxYield();
    // Windows destroyed are deleted at idle time.
    wxTheApp->ProcessIdle();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) {
      // Said on the case's output, for the one who reads a slow or failed case.
      std::fprintf(stderr, "a wait of %d ms ran out at %s:%u\n", timeoutMilliseconds, calledFrom, calledAt);
      return false;
    }
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->DispatchTimeout(20);
  }
}

// Takes a step whose effect can be seen (a click, a key) and waits for the
// effect; while it is not seen within `waitMilliseconds` (scaled), the step
// is taken again, `attempts` times in all: a click or key can be lost to a
// loaded X server. For steps that do the same when taken twice.
inline bool RepeatUntil(const std::function<void()>& step, const std::function<bool()>& done, int attempts = 5,
                        int waitMilliseconds = 3000) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    step();
    if (WaitUntil(done, waitMilliseconds)) return true;
  }
  return false;
}

// Handles everything pending until the windows are idle (at most 5 s).
inline void PumpUntilIdle() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->ProcessPendingEvents();
    bool busy = false;
    while (wxEventLoopBase::GetActive() && wxEventLoopBase::GetActive()->Pending()) {
      wxEventLoopBase::GetActive()->Dispatch();
      busy = true;
    }
    wxYield();
    if (wxTheApp->ProcessIdle()) busy = true;
    if (!busy && !wxTheApp->HasPendingEvents()) return;
  }
}

// The X server's last word on each top-level window realized since the
// watch began: whether its map (true) or its unmap (false) came last, as
// the toolkit handled them. The toolkit's own state of the window does not
// tell: it stops counting a window withdrawn while the window manager is
// still to map it (on a loaded machine, seconds before the map comes), and
// a window hidden in that time is taken for shown again when the map
// comes. The watch hooks the toolkit's map and unmap signals (GTK's, which
// wx runs on and has loaded) for every window; it begins at the first
// probe or look at the screen, or when a fixture calls it before the
// program shows its first window.
inline std::map<void*, bool>& ServerMaps() {
  static std::map<void*, bool> maps;
  return maps;
}
inline void WatchServerMaps() {
  static const bool watching = [] {
    using TypeOf = unsigned long (*)();
    using ClassRef = void* (*)(unsigned long);
    using Lookup = unsigned (*)(const char*, unsigned long);
    using Hook = int (*)(void*, unsigned, const void*, void*);
    using AddHook = unsigned long (*)(unsigned, unsigned, Hook, void*, void (*)(void*));
    using ObjectOf = void* (*)(const void*);
    const auto widgetType = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_type"));
    const auto classRef = reinterpret_cast<ClassRef>(dlsym(RTLD_DEFAULT, "g_type_class_ref"));
    const auto lookup = reinterpret_cast<Lookup>(dlsym(RTLD_DEFAULT, "g_signal_lookup"));
    const auto addHook = reinterpret_cast<AddHook>(dlsym(RTLD_DEFAULT, "g_signal_add_emission_hook"));
    static const auto objectOf = reinterpret_cast<ObjectOf>(dlsym(RTLD_DEFAULT, "g_value_get_object"));
    if (!widgetType || !classRef || !lookup || !addHook || !objectOf) return false;
    // The signals exist once the widgets' class does.
    classRef(widgetType());
    // What each signal says of the window: 1 mapped, 0 unmapped (by the
    // server, or by the program, whose unmap the server has still to
    // tell), 2 newly realized (not mapped yet), 3 gone.
    const std::pair<const char*, intptr_t> news[] = {
        {"map-event", 1}, {"unmap-event", 0}, {"unmap", 0}, {"realize", 2}, {"unrealize", 3}};
    for (const auto& [signal, word] : news) {
      const unsigned id = lookup(signal, widgetType());
      if (id == 0) return false;
      addHook(
          id, 0,
          [](void*, unsigned, const void* values, void* data) -> int {
            // The first value is the widget the signal is emitted on.
            void* const widget = objectOf(values);
            const intptr_t said = reinterpret_cast<intptr_t>(data);
            std::map<void*, bool>& maps = ServerMaps();
            if (said == 3)
              maps.erase(widget);
            else if (said == 2)
              maps[widget] = false;
            else if (const auto known = maps.find(widget); known != maps.end())
              known->second = said == 1;
            return 1;  // the hook stays
          },
          reinterpret_cast<void*>(word), nullptr);
    }
    return true;
  }();
  (void)watching;
}

// Counts the times the toolkit reports a top-level window shown: when the
// program shows it, and again when a window hidden before the X server's
// map came is taken for shown by that map (the window manager maps
// top-level windows in its own time). So a test acts on a window only once
// it is on the screen (OnScreen), as a person does: it starts a probe right
// before the window is shown and waits for both.
class ShowProbe {
 public:
  explicit ShowProbe(wxWindow* window) : m_window(window) {
    WatchServerMaps();
    m_window->Bind(wxEVT_SHOW, &ShowProbe::OnShow, this);
  }
  ~ShowProbe() { m_window->Unbind(wxEVT_SHOW, &ShowProbe::OnShow, this); }
  ShowProbe(const ShowProbe&) = delete;
  ShowProbe& operator=(const ShowProbe&) = delete;
  int shown = 0;

 private:
  void OnShow(wxShowEvent& event) {
    if (event.IsShown()) ++shown;
    event.Skip();
  }
  wxWindow* m_window;
};

// Whether a window inside a top-level window that is on the screen is
// shown: the toolkit has mapped it, and the top-level window's map has come
// back from the X server (through the window manager, in its own time) and
// been handled. Until then the toolkit counts the window as withdrawn, and
// its place on the screen is not known yet; a window hidden before that
// news comes is taken as shown again when it comes.
inline bool OnScreen(wxWindow* window) {
  // The toolkit's own calls (GTK, which wx runs on and has loaded).
  using Mapped = int (*)(GtkWidget*);
  using NativeOf = void* (*)(GtkWidget*);
  using Viewable = int (*)(void*);
  using State = int (*)(void*);
  static const auto mapped = reinterpret_cast<Mapped>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
  static const auto nativeOf = reinterpret_cast<NativeOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto viewable = reinterpret_cast<Viewable>(dlsym(RTLD_DEFAULT, "gdk_window_is_viewable"));
  static const auto stateOf = reinterpret_cast<State>(dlsym(RTLD_DEFAULT, "gdk_window_get_state"));
  constexpr int kWithdrawn = 1;  // the toolkit's flag of a window not mapped on the screen
  wxWindow* const top = wxGetTopLevelParent(window);
  if (!mapped || !nativeOf || !viewable || !stateOf || !top || !window->IsShownOnScreen() || !window->GetHandle() ||
      !top->GetHandle() || !mapped(window->GetHandle()))
    return false;
  void* const native = nativeOf(top->GetHandle());
  if (!native || !viewable(native) || (stateOf(native) & kWithdrawn)) return false;
  // A window realized before the watch began is taken as the toolkit says.
  WatchServerMaps();
  const auto said = ServerMaps().find(top->GetHandle());
  return said == ServerMaps().end() || said->second;
}

// Waits until the X server has handled every request of the program so
// far and the program has handled the events they brought.
inline void SyncWithServer() {
  using Default = void* (*)();
  using Sync = void (*)(void*);
  static const auto display = reinterpret_cast<Default>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
  static const auto sync = reinterpret_cast<Sync>(dlsym(RTLD_DEFAULT, "gdk_display_sync"));
  if (display && sync && display()) sync(display());
  PumpUntilIdle();
}

// Waits until a top-level window the program has shown is on the screen,
// with what that brought handled.
inline bool WaitUntilOnScreen(wxWindow* window) {
  const bool shown = WaitUntil([&] { return OnScreen(window); });
  SyncWithServer();
  return shown;
}

// Shows a top-level window and waits until it is on the screen.
inline bool ShowAndWait(wxWindow* window) {
  ShowProbe probe(window);
  window->Show();
  const bool shown = WaitUntil([&] { return probe.shown > 0 && OnScreen(window); });
  SyncWithServer();
  return shown;
}

// Destroys a top-level window and waits until it is deleted (at idle time).
inline bool DestroyAndWait(wxWindow* window) {
  window->Destroy();
  return WaitUntil([&] { return !wxTopLevelWindows.Find(window); });
}

// What a window has had of the mouse, for waits on synthetic input: the
// place of the last mouse event (a move, or the pointer's entry) and the
// presses and releases of the left button, counted from the probe's start.
class MouseProbe {
 public:
  explicit MouseProbe(wxWindow* window) : m_window(window) {
    for (const auto& type : {wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK})
      m_window->Bind(type, &MouseProbe::OnMouse, this);
  }
  ~MouseProbe() {
    for (const auto& type : {wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK})
      m_window->Unbind(type, &MouseProbe::OnMouse, this);
  }
  MouseProbe(const MouseProbe&) = delete;
  MouseProbe& operator=(const MouseProbe&) = delete;
  std::optional<wxPoint> last;
  int downs = 0, ups = 0;

 private:
  void OnMouse(wxMouseEvent& event) {
    last = event.GetPosition();
    if (event.GetEventType() == wxEVT_LEFT_DOWN || event.GetEventType() == wxEVT_LEFT_DCLICK) ++downs;
    if (event.GetEventType() == wxEVT_LEFT_UP) ++ups;
    event.Skip();
  }
  wxWindow* m_window;
};

// Synthetic mouse input as a person gives it, each step waiting until the
// window under the pointer has had it (the X server and the toolkit hand
// it on in their own time).
class Mouse {
 public:
  // Moves the pointer to the point of the window (client coordinates).
  ::testing::AssertionResult MoveTo(wxWindow* window, wxPoint at) {
    MouseProbe probe(window);
    wxPoint screen = window->ClientToScreen(at);
    // A move to where the pointer is makes no event: start a pixel away.
    if (wxGetMousePosition() == screen) {
      m_sim.MouseMove(screen + wxPoint(1, 1));
      WaitUntil([&] { return wxGetMousePosition() != screen; });
    }
    // Now and then the X server moves the pointer into the window without
    // the window hearing of it: then the pointer goes a pixel away and back,
    // until the window has the move (at most 10 s, scaled). The window may have
    // moved meanwhile (the window manager places a frame in its own time):
    // each try goes to where the point is then.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10 * WaitScale());
    for (;;) {
      screen = window->ClientToScreen(at);
      m_sim.MouseMove(screen);
      if (WaitUntil([&] { return probe.last == at; }, 1000)) return ::testing::AssertionSuccess();
      if (std::chrono::steady_clock::now() >= end) break;
      m_sim.MouseMove(screen + wxPoint(1, 0));
      WaitUntil([&] { return wxGetMousePosition() != screen; }, 1000);
    }
    const wxPoint pointer = wxGetMousePosition();
    wxWindow* under = wxFindWindowAtPoint(pointer);
    const wxRect shown(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    return ::testing::AssertionFailure() << "the window had no move to " << at.x << "," << at.y
                                         << " (the pointer is at " << pointer.x << "," << pointer.y
                                         << " on the screen, the point at " << screen.x << "," << screen.y
                                         << "; the window's client area at " << shown.x << "," << shown.y << " size "
                                         << shown.width << "x" << shown.height
                                         << (window->IsShownOnScreen() ? "" : ", hidden") << "; under the pointer: "
                                         << (under ? under->GetClassInfo()->GetClassName() : L"nothing") << " "
                                         << (under ? under->GetName() : wxString()) << "; last move seen at "
                                         << (probe.last ? probe.last->x : -1) << ","
                                         << (probe.last ? probe.last->y : -1) << ")";
  }
  // Presses or releases the left button over the window.
  ::testing::AssertionResult Down(wxWindow* window) {
    MouseProbe probe(window);
    m_sim.MouseDown();
    if (WaitUntil([&] { return probe.downs > 0; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window had no press of the button";
  }
  ::testing::AssertionResult Up(wxWindow* window) {
    MouseProbe probe(window);
    m_sim.MouseUp();
    if (WaitUntil([&] { return probe.ups > 0; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window had no release of the button";
  }
  ::testing::AssertionResult Click(wxWindow* window) {
    ::testing::AssertionResult down = Down(window);
    return down ? Up(window) : down;
  }
  // Drags with the left button from one point of the window to another in
  // steps, as a hand moves.
  ::testing::AssertionResult Drag(wxWindow* window, wxPoint from, wxPoint to, int steps = 4) {
    if (::testing::AssertionResult moved = MoveTo(window, from); !moved) return moved;
    if (::testing::AssertionResult down = Down(window); !down) return down;
    for (int step = 1; step <= steps; ++step)
      if (::testing::AssertionResult moved = MoveTo(window, from + (to - from) * step / steps); !moved) return moved;
    return Up(window);
  }
  wxUIActionSimulator& Simulator() { return m_sim; }

 private:
  wxUIActionSimulator m_sim;
};

// A timer for a test's looks at the windows while they run (a dialog's
// own loop, a long piece of work that pumps): each tick comes a period
// after the last one ended. A repeating timer whose tick takes longer than
// its period (a look at the screen on a loaded machine) is due again as
// soon as it returns, and the toolkit, which runs its timers before it
// paints, then paints nothing at all: the look waits for a picture that
// never comes.
class PacedTimer : public wxTimer {
 public:
  PacedTimer() = default;
  PacedTimer(const PacedTimer&) = delete;
  PacedTimer& operator=(const PacedTimer&) = delete;
  ~PacedTimer() override { End(); }
  // Looks every `milliseconds` after the end of the last look, until End.
  void Begin(int milliseconds) {
    m_period = milliseconds;
    m_on = true;
    StartOnce(m_period);
  }
  void End() {
    m_on = false;
    Stop();
  }
  bool IsOn() const { return m_on; }
  void Notify() final {
    if (!m_on) return;
    Look();
    if (m_on) StartOnce(m_period);
  }

 protected:
  virtual void Look() = 0;

 private:
  int m_period = 0;
  bool m_on = false;
};

}  // namespace qvtest
