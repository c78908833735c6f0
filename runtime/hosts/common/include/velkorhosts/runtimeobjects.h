// The runtime objects of the standalone program: CVelkor runs the project
// against a controller, CXSimulation runs it alone and answers the
// project's joins as a controller would. Both paint the splash ("Loading",
// "Connecting", "Initialization failed") until the page can be drawn, show
// the message popups over it and apply the kiosk right-mouse rules.
//
// Everything here runs on the UI thread and draws through qvgdi into the
// context it is given; the window side (IVelkorWindow) only invalidates,
// focuses, shows the context menu and keeps the long-press timer. Without
// a window (tests) those calls are recorded by a fake.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qvcore/geometry.h"
#include "qvgdi/gdi.h"
#include "qvui/window.h"
#include "velkorengine/scripthost.h"
#include "velkorengine/xengine.h"
#include "velkorhosts/hostsettings.h"
#include "velkorhosts/socketlists.h"

namespace velkorhosts {

// What a runtime object asks of the program's windows.
class IVelkorWindow {
 public:
  virtual ~IVelkorWindow() = default;
  // The view must be painted again; now when updateNow is set.
  virtual void InvalidateView(bool updateNow) = 0;
  virtual void FocusView() {}
  virtual void ShowContextMenu() {}
  virtual void SetLongPressTimer(unsigned ms) { (void)ms; }
  virtual void KillLongPressTimer() {}
  // The main window's rectangle on the screen; false without a window.
  virtual bool GetMainWindowRect(RECT& rect) {
    (void)rect;
    return false;
  }
  virtual SIZE GetScreenSize() { return SIZE{0, 0}; }
  // The host of the engine's surface (null: none).
  virtual IXPanelHost* GetPanelHost() { return nullptr; }
  // Where the project's sounds are played (null: they are not heard).
  virtual IXSoundSink* GetSoundSink() { return nullptr; }
  // A line for the user (standard error in the program).
  virtual void Report(const std::string& line) { (void)line; }
};

// Mouse messages as the view hands them on.
enum : UINT {
  kMouseMove = 0x0200,
  kLButtonDown = 0x0201,
  kLButtonUp = 0x0202,
  kRButtonDown = 0x0204,
  kRButtonUp = 0x0205,
};

}  // namespace velkorhosts

// The splash painter: frame, logo, text and progress bar, drawn into the
// view's context until the project's page can be drawn.
class CSplashWnd {
 public:
  CSplashWnd() = default;
  virtual ~CSplashWnd() = default;

  virtual void DrawFrame(HDC dc, const RECT& rect);
  virtual void DrawDefaultLogo(HDC dc, const RECT& rect);
  virtual void DrawLogo(HDC dc, const RECT& rect);
  virtual void DrawSplashText(HDC dc, const RECT& rect, const char* text);
  virtual void DrawProgressBar(HDC dc, const RECT& rect);
  void Draw(HDC dc, int width, int height, const char* text);
  virtual int IsLoading() { return 1; }
  virtual const char* GetStatusText() { return nullptr; }

  // Paints the page (engine created and connected, or no socket list) or
  // the splash, then the message popup when one is up. flags are the
  // runtime object's state flags.
  int Paint(qvui::HWND window, HDC dc, CXEngine* engine, CSocketList* sockets, unsigned& flags, int width, int height);
  void DestroyProgressBar() { m_progressShown = false; }
  bool IsProgressShown() const { return m_progressShown; }
  // The engine's load progress: always 1.
  int OnProgress(unsigned long increment, unsigned long total);
  unsigned long GetProgressPos() const { return m_progressPos; }
  unsigned long GetProgressRange() const { return m_progressRange; }
  // The splash text drawn last (empty before the first splash).
  const std::string& GetSplashText() const { return m_splashText; }

  // The splash texts.
  static constexpr const char* kTextLoading = "\nLoading...";
  static constexpr const char* kTextConnecting = "\nConnecting...";
  static constexpr const char* kTextInitFailed = "\nInitialization failed.";

 private:
  std::string m_splashText;
  bool m_progressShown = false;
  bool m_rangeSet = false;
  unsigned long m_progressPos = 0;
  unsigned long m_progressRange = 0;
  unsigned long m_runningTotal = 0;
};

class CVelkorBase {
 public:
  // State flags.
  enum : unsigned {
    kLoading = 0x0001,
    kCreateHandled = 0x0002,
    kCreateFailed = 0x0004,
    kSimulationBuilt = 0x0008,
    kConstructed = 0x0100,
    kSizeValid = 0x0200,
    kProjectCreated = 0x0400,
    kPopupStyleInfo = 0x1000,
    kInitFailed = 0xFFFFFF,
  };

  CVelkorBase(const velkorhosts::CRuntimeSettings& settings, velkorhosts::IVelkorWindow* window);
  virtual ~CVelkorBase();
  CVelkorBase(const CVelkorBase&) = delete;
  CVelkorBase& operator=(const CVelkorBase&) = delete;

  virtual int OnCreateMessage() { return 0; }
  virtual int OnPaint(HDC dc) {
    (void)dc;
    return 0;
  }
  CXEngine* GetEngine() const { return m_pEngine; }
  virtual void AttachWindow(qvui::HWND view);
  virtual void CreateSocketList() {}
  virtual int OnLButtonDown(UINT, WPARAM, LPARAM) { return 0; }
  virtual int OnLButtonUp(UINT, WPARAM, LPARAM) { return 0; }
  virtual int OnMouseMove(UINT, WPARAM, LPARAM) { return 0; }
  virtual int OnRButtonDown(UINT, WPARAM, LPARAM) { return 0; }
  virtual int OnRButtonUp(UINT, WPARAM, LPARAM) { return 0; }
  // The engine asked to open a web address: refused (see the source).
  virtual int OnHttpFlip(WPARAM id);
  virtual int OnDestroy();
  virtual int OnToolTipNotify(int toolId);
  virtual void ReadWindowSettings();

  int GetPageWidth() const { return m_pageWidth; }
  int GetPageHeight() const { return m_pageHeight; }
  RECT GetWindowSettingsRect() const { return RECT{m_left, m_top, m_right, m_bottom}; }
  void SetViewRect(const RECT& rect);
  unsigned GetFlags() const { return m_flags; }
  CSocketList* GetSocketList() const { return m_pSocketList.get(); }
  qvui::HWND GetViewWindow() const { return m_hView; }
  const velkorhosts::CRuntimeSettings& GetSettings() const { return m_settings; }
  // Saves the main window's rectangle as [Velkor] left, top, right, bottom
  // (zeros when the window lies off the screen).
  void SaveWindowPosition();

 protected:
  const velkorhosts::CRuntimeSettings& m_settings;
  velkorhosts::IVelkorWindow* m_pWindow;
  int m_pageWidth = velkorhosts::CRuntimeSettings::kDefaultWidth;
  int m_pageHeight = velkorhosts::CRuntimeSettings::kDefaultHeight;
  int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  qvui::HWND m_hView = nullptr;
  CXEngine* m_pEngine = nullptr;
  // The project's scripts; outlives the engine that fires into it.
  std::unique_ptr<CScriptHost> m_scriptHost;
  std::unique_ptr<CXEngine> m_ownedEngine;
  std::string m_address;
  int m_port = 0;
  std::unique_ptr<CSocketList> m_pSocketList;
  int m_projectCreated = 0;
  unsigned m_flags = kLoading | kConstructed;
};

class CVelkor : public CVelkorBase, public CSplashWnd, public velkorhosts::ISocketListOwner {
 public:
  CVelkor(const velkorhosts::CRuntimeSettings& settings, velkorhosts::IVelkorWindow* window,
          velkorhosts::CGatewayList* gateways);
  ~CVelkor() override;

  int OnCreateMessage() override;
  int OnPaint(HDC dc) override;
  void CreateSocketList() override;
  int OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnLButtonUp(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnRButtonDown(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnRButtonUp(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnDestroy() override;
  void ReadWindowSettings() override;

  // The long-press timer fired: the context menu.
  void OnLongPressTimer();
  int IsLoading() override { return (m_flags & CVelkorBase::kLoading) ? 1 : 0; }
  // The popup's text: a page failure shown last, else the connection's
  // status, else the engine's.
  const char* GetStatusText() override;
  // A page could not be built after the open (the engine's status text for
  // it): the popup says so over the page shown, until it is dismissed.
  void ShowPageFailure(const std::string& status);

  // ---- ISocketListOwner ----
  int GetConnectionAddress(std::string& address, int& port) override;
  int GetIpIdOverride() override;
  CAutoDiscoverySettings GetDiscoverySettings() override;
  void InvalidateView(bool updateNow) override;

  const velkorhosts::CConnectionSettings& GetConnectionSettings() const { return m_connection; }
  CSocketListVelkor* GetVelkorSocketList() const { return m_pVelkorList; }
  int IsKiosk() const { return m_kiosk; }
  int GetRightMouseClick() const { return m_rightMouseClick; }
  int GetRightMouseClickSimulation() const { return m_rightMouseClickSimulation; }
  int GetRightMouseClickTimeout() const { return m_rightMouseClickTimeout; }
  bool IsLongPressPending() const { return m_longPressPending; }

  // The engine's progress callback reaches the current object through this.
  static int ProgressProc(unsigned long increment, unsigned long total, unsigned long, char*);

 protected:
  virtual void CreateEngine();
  virtual int CreateProject();
  int StartLongPress(UINT message);
  // The engine's pressed object (the last one touched).
  CObjX* PressedObject() const;

  velkorhosts::CConnectionSettings m_connection;
  int m_kiosk = 0;
  int m_rightMouseClick = 0;
  int m_rightMouseClickTimeout = 0;
  int m_rightMouseClickSimulation = 0;
  CSocketListVelkor* m_pVelkorList = nullptr;
  bool m_longPressPending = false;
  // The status text of the page failure the popup shows (empty for none).
  std::string m_pageFailure;
};

// Simulation: the project runs without a controller; the joins it sends
// are answered here (feedback, interlocks, page flips with back links).
class CXSimulation : public CVelkor, public CXSimulMode {
 public:
  CXSimulation(const velkorhosts::CRuntimeSettings& settings, velkorhosts::IVelkorWindow* window,
               velkorhosts::CGatewayList* gateways);
  ~CXSimulation() override;

  int OnCreateMessage() override;
  int OnPaint(HDC dc) override;
  void CreateSocketList() override {}
  int OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnRButtonUp(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnDestroy() override;
  const char* GetStatusText() override;

  // ---- CXSimulMode ----
  int SimulateDigital(void* connection, int join, int value) override;
  int SimulateAnalog(void* connection, int join, int value) override;
  void* GetSimulHost() override { return nullptr; }

  const std::vector<int>& GetBackLinks() const { return m_backLinks; }

 protected:
  int CreateProject() override;
  int PostCreate();
  int FindFeedbackType(CObjX* object, int join, int index);
  int SetFeedbackOff(CObjX* object, CXJoinDigital* record);
  int SetFeedbackInverse(CObjX* object, CXJoinDigital* record, int value);
  int ToggleFeedback(CObjX* object, CXJoinDigital* record, int value);
  void ApplyInterlock(CObjX* object, CXJoinDigital* record);

  std::vector<int> m_backLinks;
  std::unique_ptr<CXEngine> m_embedded;
};

namespace velkorhosts {
// The runtime object the settings ask for: a simulation when [Velkor]
// simulation is nonzero, else a connected runtime.
std::unique_ptr<CVelkor> CreateRuntime(const CRuntimeSettings& settings, IVelkorWindow* window, CGatewayList* gateways);
}  // namespace velkorhosts
