// The Velkor program's windows: a frame with the runtime's menus and a view
// that shows what the runtime object paints (splash, page, message popups)
// and hands it the mouse and the navigation keys.
//
// Every picture is painted by the runtime object through qvgdi into the
// view's own surface; the view only copies that surface to the screen. The
// runtime libraries' message queue (qvui) runs inside the wx loop: a post
// from any thread wakes the loop, and the queue's timers are kept by one wx
// timer.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvgdi/gdi.h"
#include "velkorhosts/hostsettings.h"
#include "velkorhosts/runtimeobjects.h"
#include "velkorhosts/waveplayer.h"

namespace velkorapp {

// Runs the calling thread's qvui queue inside the wx event loop.
class QueuePump : public wxEvtHandler {
 public:
  QueuePump();
  ~QueuePump() override;
  void Pump();

 private:
  void Schedule();
  wxTimer m_timer;
  std::shared_ptr<std::atomic<bool>> m_alive;
  std::atomic<bool> m_pending{false};
};

// A qvgdi surface of the view's size: the runtime paints into it.
class ViewSurface {
 public:
  ViewSurface() = default;
  ~ViewSurface();
  ViewSurface(const ViewSurface&) = delete;
  ViewSurface& operator=(const ViewSurface&) = delete;
  // Makes the surface width by height (cleared to white); false on failure.
  bool Resize(int width, int height);
  HDC dc() const { return m_dc; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // The pixels as an image (RGB).
  wxImage ToImage() const;
  // The pixels into a bitmap of the toolkit, made or resized to the
  // surface's size (its memory is kept from one call to the next); false
  // when the bitmap's pixels cannot be written.
  bool ToBitmap(wxBitmap& bitmap) const;

 private:
  void Release();
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  int m_width = 0;
  int m_height = 0;
};

// The runtime in a widget: any wx program can embed it (it is the panel
// control of this toolset). It owns the runtime object of one project
// folder, paints it, hands it the mouse and the navigation keys, and
// restarts it on request. The program's main window is one such widget in
// a frame with the runtime's menus.
class RuntimeView : public wxScrolledCanvas, public velkorhosts::IVelkorWindow, public IXPanelHost {
 public:
  RuntimeView(wxWindow* parent, const velkorhosts::CRuntimeSettings& settings);
  ~RuntimeView() override;

  // Builds the runtime object and asks it to create the project; false
  // (with the reason reported) when the page size is not above 0.
  bool Start();
  // A new runtime object from the settings in the same widget.
  void Restart();
  // Stops the engine and the connections and deletes the runtime object.
  void Stop();
  // Paints the runtime into the surface and returns it as an image (what
  // the next paint shows).
  wxImage Render();

  CVelkor* GetRuntime() const { return m_runtime.get(); }
  qvui::HWND GetViewHandle() const { return m_hView; }
  const velkorhosts::CRuntimeSettings& GetSettings() const { return m_settings; }
  velkorhosts::CGatewayList& GetGatewayList() { return m_gateways; }
  // What the context menu shows (the frame's menus by default none).
  void SetContextMenuHandler(std::function<void()> handler) { m_contextMenu = std::move(handler); }

  // ---- IVelkorWindow ----
  void InvalidateView(bool updateNow) override;
  void FocusView() override;
  void ShowContextMenu() override;
  void SetLongPressTimer(unsigned ms) override;
  void KillLongPressTimer() override;
  bool GetMainWindowRect(RECT& rect) override;
  SIZE GetScreenSize() override;
  IXPanelHost* GetPanelHost() override { return this; }
  // The project's sounds play through the system's sound device.
  IXSoundSink* GetSoundSink() override;
  void Report(const std::string& line) override;

  // ---- IXPanelHost ----
  void OnPanelPainted(const std::vector<RECT>& rects) override;
  // The runtime's popup shows the status text over the page shown; the
  // reason goes to standard error with it.
  void OnPageFailed(const char* status, const char* reason) override;
  // The project's tool tips show as the widget's own tool tip.
  IXNativeToolTip* CreateNativeToolTip(const RECT& area) override;
  void DestroyNativeToolTip(IXNativeToolTip* tip) override;
  // The engine's lists and edit boxes show as wx controls on the widget,
  // which follow the engine's model and hand the user's input back to it.
  IXNativeControl* CreateNativeControl(CXChildWindow& model) override;
  void DestroyNativeControl(IXNativeControl* control) override;

  static UINT CreateMessage();

 private:
  static LRESULT ViewProc(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnLongPress(wxTimerEvent& event);
  LPARAM PointOf(const wxMouseEvent& event) const;
  // Paints the runtime (or white without one) into the surface; false when
  // the surface cannot be made.
  bool PaintSurface();

  velkorhosts::CRuntimeSettings m_settings;
  velkorhosts::CGatewayList m_gateways;
  std::shared_ptr<QueuePump> m_pump;
  std::unique_ptr<velkorhosts::CWavePlayer> m_sounds;  // outlives the runtime that plays through it
  std::unique_ptr<CVelkor> m_runtime;
  qvui::HWND m_hView = nullptr;
  ViewSurface m_surface;
  wxBitmap m_frame;  // what the last paint put on the screen
  wxTimer m_longPress;
  std::function<void()> m_contextMenu;
  std::unique_ptr<IXNativeToolTip> m_toolTip;
  std::vector<std::unique_ptr<IXNativeControl>> m_controls;
  std::shared_ptr<std::atomic<bool>> m_alive;
  bool m_pressed = false;
  LPARAM m_pressPoint = 0;
};

// The main window: the runtime's menus around a runtime view.
class MainFrame : public wxFrame {
 public:
  // Menu commands (the toolkit takes ids below 32768: Settings, Restart
  // and Always on Top are the commands 32771 to 32773 less 1000).
  enum : int {
    kIdAbout = 104,
    kIdExit = 105,
    kIdSettings = 31771,
    kIdRestart = 31772,
    kIdAlwaysOnTop = 31773,
  };

  explicit MainFrame(const velkorhosts::CommandLine& line);
  ~MainFrame() override;

  // Builds the view and its runtime; false when the page size is not above 0.
  bool Start();
  void ShowSettingsDialog();
  void ShowAboutDialog();
  void ApplyAlwaysOnTop(bool initial, int commandId);

  CVelkor* GetRuntime() const { return m_view ? m_view->GetRuntime() : nullptr; }
  RuntimeView* GetView() const { return m_view; }
  qvui::HWND GetViewHandle() const { return m_view ? m_view->GetViewHandle() : nullptr; }
  bool IsKiosk() const { return m_kiosk; }

 private:
  void BuildMenus();
  wxMenu* BuildMenu(int which) const;
  void OnCommand(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void ShowContextMenu();

  velkorhosts::CRuntimeSettings m_settings;
  RuntimeView* m_view = nullptr;
  bool m_kiosk = false;
  bool m_alwaysOnTop = false;
};

// The program's checks before any window: a display must be there.
// Empty when there is one, else the message to show.
std::string CheckDisplay();

}  // namespace velkorapp
