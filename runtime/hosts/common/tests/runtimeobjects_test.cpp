// The runtime objects without windows: settings read at construction, the
// splash texts and progress, the message popup, the kiosk right-mouse
// rules, the window position written back and refused web addresses.
#include <gtest/gtest.h>

#include <fstream>

#include "engine_fixture.h"
#include "loopbackdiscovery.h"
#include "qvnet/socket.h"
#include "qvgditesting/testing.h"
#include "qvsettings/settings_folder.h"
#include "qvui/msgloop.h"
#include "velkorengine/popups.h"
#include "velkorhosts/runtimeobjects.h"

using namespace enginetest;
using namespace velkorhosts;

namespace {

// The runtimes of these tests listen for auto-discovery on any free port
// and send only to the loopback network: no datagram leaves the machine.
// They are the options the window tests and the start bench give the
// program, read as its command line reads them.
RuntimeOverrides LoopbackDiscovery() {
  // A copy, because the shared list is const and the command line also gets the name of a settings
  // file. That name has no effect on the tests: only the overrides are returned, and each test
  // passes its own path to CRuntimeSettings.
  std::vector<std::string> args = velkortest::kLoopbackDiscovery;
  args.push_back("Velkor.ini");
  CommandLine line;
  std::string error;
  // ADD_FAILURE rather than an ASSERT macro, which cannot be used in a function that returns a
  // value. The test is marked as failed but goes on with whatever overrides were parsed.
  if (!ParseCommandLine(args, line, error)) ADD_FAILURE() << error;
  return line.overrides;
}

// Stands in for the program's window and records what the runtime asks of it. Menu, timer and kill
// entries share one log, so a test can check their order as well as their presence; reports are
// kept apart. The default rectangle lies wholly on the 1280 by 1024 screen given by GetScreenSize,
// and a test changes rect or sink directly before it creates the runtime.
class FakeWindow : public IVelkorWindow {
 public:
  void InvalidateView(bool) override { ++invalidations; }
  void ShowContextMenu() override { log.push_back("menu"); }
  void SetLongPressTimer(unsigned ms) override { log.push_back("timer " + std::to_string(ms)); }
  void KillLongPressTimer() override { log.push_back("kill"); }
  bool GetMainWindowRect(RECT& r) override {
    r = rect;
    return true;
  }
  SIZE GetScreenSize() override { return SIZE{1280, 1024}; }
  void Report(const std::string& line) override { reports.push_back(line); }
  IXSoundSink* GetSoundSink() override { return sink; }
  RECT rect{10, 20, 330, 260};
  IXSoundSink* sink = nullptr;
  int invalidations = 0;
  std::vector<std::string> log;
  std::vector<std::string> reports;
};

// A state with nothing set but a flat face, so that a single pixel tells which state of a button
// is drawn.
State Look(COLORREF face) {
  State s;
  s.look = State::Flat(face);
  return s;
}

// One white page of 320 by 240 with a single button from (10, 10) to (110, 50), grey in its first
// state and green in its second. The tests below rely on this layout: a press at (30, 30) hits the
// button and one at (200, 200) hits empty page.
std::vector<std::uint8_t> ButtonProject() {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 1, .shape = 0, .style = 0}, "",
                 {Look(RGB(200, 200, 200))}, {Look(RGB(0, 200, 0))});
  });
  return ProjectBytes(dltest::Project{.firstPage = "Main"}, {main});
}

// Gives each test a fresh project folder, a fresh settings folder and a window that records. The
// tests follow the order of the program: write the ini, create the runtime, attach the view, call
// OnCreateMessage, send input, and call OnDestroy before the runtime goes out of scope.
class RuntimeObjects : public ::testing::Test {
 protected:
  qvtest::TempDir user;
  ProjectFolder folder{ButtonProject()};
  FakeWindow window;
  PanelWindow view;
  void SetUp() override {
    // Pinned before any runtime is created; if it fails, the body of the test is not run.
    ASSERT_TRUE(qv::gdi::testing::PinFonts());
    qv::SetSettingsFolder(user.path().string().c_str());
  }
  void TearDown() override {
    // The popup and the settings folder are reached through calls that name no runtime, so they
    // would carry over into the next test. TearDown runs before the members are destroyed, while
    // the temporary folder still exists.
    CXMessage::Pop();
    qv::SetSettingsFolder("");
  }
  std::string Ini() const { return folder.Path() + "Velkor.ini"; }
  void WriteIni(const std::string& text) {
    // Opening truncates, so each call replaces the whole file, and binary mode keeps the \r\n as
    // written. The stream closes on return, which puts the text on disk before a runtime reads it.
    std::ofstream out(Ini(), std::ios::binary);
    out << text;
  }
};

// Outside kiosk mode all three mouse values are 0, whatever the ini says. In kiosk mode the right
// click is on unless it is turned off, simulation is off unless asked for, and the timeout counts
// only with simulation: it is 2 by default, 5 when the ini says so, and 0 without simulation even
// if the ini sets it.
TEST_F(RuntimeObjects, MouseSettingsCountOnlyInKioskMode) {
  const struct {
    const char* ini;
    int kiosk, click, simulation, timeout;
  } cases[] = {
      {"", 0, 0, 0, 0},
      {"[Velkor]\r\nRightMouseClick=1\r\nRightMouseClickSimulation=1\r\n", 0, 0, 0, 0},
      {"[Velkor]\r\nkiosk=1\r\n", 1, 1, 0, 0},
      {"[Velkor]\r\nkiosk=1\r\nRightMouseClickSimulation=1\r\n", 1, 1, 1, 2},
      {"[Velkor]\r\nkiosk=1\r\nRightMouseClick=0\r\nRightMouseClickSimulation=1\r\nRightMouseClickTimeout=5\r\n", 1, 0,
       1, 5},
      {"[Velkor]\r\nkiosk=1\r\nRightMouseClickTimeout=5\r\n", 1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    // Settings and runtime are built anew for each case, since the values are taken when the
    // runtime is constructed. The ini text printed with each check tells which case failed.
    WriteIni(c.ini);
    CRuntimeSettings settings(Ini(), LoopbackDiscovery());
    CVelkor runtime(settings, &window, nullptr);
    EXPECT_EQ(runtime.IsKiosk(), c.kiosk) << c.ini;
    EXPECT_EQ(runtime.GetRightMouseClick(), c.click) << c.ini;
    EXPECT_EQ(runtime.GetRightMouseClickSimulation(), c.simulation) << c.ini;
    EXPECT_EQ(runtime.GetRightMouseClickTimeout(), c.timeout) << c.ini;
  }
}

TEST_F(RuntimeObjects, WindowSettingsAndTheKindOfRuntime) {
  // The negative top checks that the sign survives reading. A width of 640 with a height of 0 is
  // not a complete size, so kSizeValid is absent from the flags expected below.
  WriteIni("[Velkor]\r\nleft=5\r\ntop=-6\r\nright=300\r\nbottom=200\r\nwidth=640\r\nheight=0\r\n");
  CRuntimeSettings settings(Ini(), LoopbackDiscovery());
  std::unique_ptr<CVelkor> runtime = CreateRuntime(settings, &window, nullptr);
  EXPECT_EQ(dynamic_cast<CXSimulation*>(runtime.get()), nullptr);
  EXPECT_EQ(runtime->GetPageWidth(), 640);
  EXPECT_EQ(runtime->GetPageHeight(), 0);
  const RECT r = runtime->GetWindowSettingsRect();
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, -6);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 200);
  EXPECT_EQ(runtime->GetFlags(), CVelkorBase::kLoading | CVelkorBase::kConstructed);
  // The settings object is kept while the file changes under it: the next runtime must follow the
  // new text, so the file has to be read again for each runtime. This ini gives no size, yet the
  // simulation is expected to have kSizeValid.
  WriteIni("[Velkor]\r\nsimulation=1\r\n");
  // The new runtime is created before the assignment destroys the old one, so for a moment both
  // exist on the same window.
  runtime = CreateRuntime(settings, &window, nullptr);
  EXPECT_NE(dynamic_cast<CXSimulation*>(runtime.get()), nullptr);
  EXPECT_EQ(runtime->GetFlags(), CVelkorBase::kLoading | CVelkorBase::kConstructed | CVelkorBase::kSizeValid);
}

// What the options of the tests and benches make of the runtime's
// discovery service: it listens on a free port and every datagram it sends
// goes to an address of the loopback network.
TEST_F(RuntimeObjects, TheLoopbackOptionsKeepTheDiscoveryDatagramsOnTheMachine) {
  CRuntimeSettings settings(Ini(), LoopbackDiscovery());
  CVelkor runtime(settings, &window, nullptr);
  const CAutoDiscoverySettings s = runtime.GetDiscoverySettings();
  EXPECT_EQ(s.bindPort, 0);
  EXPECT_EQ(s.sendPort, 9);
  EXPECT_EQ(s.bindAddress, "");
  std::uint32_t target = 0;
  // An ASSERT, because target stays 0 when nothing is resolved and the next check would then
  // mislead.
  ASSERT_TRUE(qvnet::ResolveHostIPv4(s.broadcastAddress.c_str(), &target)) << s.broadcastAddress;
  EXPECT_EQ(target >> 24, 127u) << s.broadcastAddress;
}

// On a screen 1280 wide, a left edge of 1300 lies beyond the right side and a right edge of -10
// beyond the left side. Both windows are wholly off the screen, so four zeros are written instead
// of a place where the window could not be seen.
TEST_F(RuntimeObjects, TheWindowPositionIsWrittenBackAndZerosOffTheScreen) {
  const struct {
    RECT rect;
    const char* written;
  } cases[] = {
      {{10, 20, 330, 260}, "[Velkor]\r\nleft=10\r\ntop=20\r\nright=330\r\nbottom=260\r\n"},
      {{1300, 20, 1500, 260}, "[Velkor]\r\nleft=0\r\ntop=0\r\nright=0\r\nbottom=0\r\n"},
      {{-400, -300, -10, 200}, "[Velkor]\r\nleft=0\r\ntop=0\r\nright=0\r\nbottom=0\r\n"},
  };
  for (const auto& c : cases) {
    // The bytes of the whole file are compared, so it must hold nothing from the case before.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(Ini());
    CRuntimeSettings settings(Ini(), LoopbackDiscovery());
    window.rect = c.rect;
    CVelkor runtime(settings, &window, nullptr);
    runtime.SaveWindowPosition();
    EXPECT_EQ(qvtest::ReadFileBytes(Ini()), std::vector<BYTE>(c.written, c.written + std::strlen(c.written)));
  }
}

TEST_F(RuntimeObjects, TheSplashSaysLoadingThenThePageIsDrawn) {
  WriteIni("[Velkor]\r\nwidth=640\r\nheight=480\r\n[XComm]\r\nDHCP=1\r\n");  // no controller to connect to
  CRuntimeSettings settings(Ini(), LoopbackDiscovery());
  CVelkor runtime(settings, &window, nullptr);
  runtime.AttachWindow(view.Handle());
  qv::gdi::testing::Surface surface(640, 480);
  // Painted before OnCreateMessage, while no project is loaded, so the splash is what appears.
  runtime.OnPaint(surface.dc());
  EXPECT_EQ(runtime.GetSplashText(), CSplashWnd::kTextLoading);
  EXPECT_TRUE(runtime.IsProgressShown());
  // The frame is white, the inside black, the logo's squares red, green and blue.
  EXPECT_EQ(surface.Pixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(surface.Pixel(1, 1), RGB(0, 0, 0));
  // The offsets count from the centre of the surface, (320, 240): red is looked for at (130, 50),
  // blue at (510, 430) and green at (300, 300).
  EXPECT_EQ(surface.Pixel(320 - 190, 240 - 190), RGB(255, 0, 0));
  EXPECT_EQ(surface.Pixel(320 + 190, 240 + 190), RGB(0, 0, 255));
  EXPECT_EQ(surface.Pixel(320 - 20, 240 + 60), RGB(0, 255, 0));
  // The progress bar: 300 pixels centred, 75 above the bottom, black until
  // the load reports progress.
  EXPECT_EQ(surface.Pixel(320 - 150, 480 - 75), RGB(0, 0, 0));
  runtime.OnCreateMessage();
  EXPECT_EQ(runtime.GetFlags() & CVelkorBase::kProjectCreated, CVelkorBase::kProjectCreated);
  EXPECT_FALSE(runtime.IsProgressShown());
  // With DHCP=1 and no address there is no connection to wait for, so the list counts as complete
  // and the next paint shows the page instead of the splash.
  ASSERT_TRUE(runtime.GetSocketList()->IsConnComplete());
  runtime.OnPaint(surface.dc());
  // Inside the button only if the page is drawn unscaled from the top left corner. At twice the
  // size the button would begin at y = 20, below this pixel.
  EXPECT_EQ(surface.Pixel(60, 15), RGB(200, 200, 200));  // the page's button
  runtime.OnDestroy();
}

TEST_F(RuntimeObjects, AProjectThatIsNotThereFailsWithThePopup) {
  // A folder of its own, since the fixture's folder holds a project that opens. The ini is written
  // in a block so that the stream is closed before the settings are read.
  qvtest::TempDir empty;
  const std::string ini = empty.path().string() + "/Velkor.ini";
  {
    std::ofstream out(ini, std::ios::binary);
    out << "[Velkor]\r\nwidth=320\r\nheight=240\r\n[XComm]\r\naddress=127.0.0.1\r\nport=9\r\n";
  }
  CRuntimeSettings settings(ini, LoopbackDiscovery());
  CVelkor runtime(settings, &window, nullptr);
  runtime.AttachWindow(view.Handle());
  // The return value is 0 although the project cannot be opened; the failure shows only in the
  // flags, the popup, the splash text and the report.
  EXPECT_EQ(runtime.OnCreateMessage(), 0);
  qv::gdi::testing::Surface surface(320, 240);
  runtime.OnPaint(surface.dc());
  EXPECT_EQ(runtime.GetSplashText(), CSplashWnd::kTextInitFailed);
  EXPECT_TRUE(CXMessage::IsXMessage());
  EXPECT_NE(runtime.GetFlags() & CVelkorBase::kCreateFailed, 0u);
  EXPECT_EQ(runtime.GetFlags() & CVelkorBase::kProjectCreated, 0u);
  // Stops the test here if there is no report, since the next check reads the first element.
  ASSERT_EQ(window.reports.size(), 1u);
  // It says what is missing.
  EXPECT_EQ(window.reports[0], "The project in \"" + empty.path().string() +
                                   "/\" could not be opened: Could not be initialized from the display list. The "
                                   "folder holds no start file \"VAzar.qvx\" (the compile writes it beside the display "
                                   "list).");
  // A press only takes the popup away.
  runtime.OnLButtonDown(kLButtonDown, 1, velkorengine::MakePoint(30, 30));
  EXPECT_FALSE(CXMessage::IsXMessage());
  runtime.OnDestroy();
}

TEST_F(RuntimeObjects, APressOnAPopupOnlyDismissesIt) {
  WriteIni("[Velkor]\r\nwidth=320\r\nheight=240\r\n[XComm]\r\nDHCP=1\r\n");
  CRuntimeSettings settings(Ini(), LoopbackDiscovery());
  // A silent sink that is only compared by address. It is declared before the runtime, so it
  // outlives the engine that points to it.
  struct : IXSoundSink {
    void PlayWave(const BYTE*, std::size_t) override {}
  } sounds;
  window.sink = &sounds;
  CVelkor runtime(settings, &window, nullptr);
  runtime.AttachWindow(view.Handle());
  runtime.OnCreateMessage();
  EXPECT_EQ(runtime.GetEngine()->GetSoundSink(), &sounds);  // the window's sounds play the project's
  // Raises a popup over a project that works, so that the press has a button beneath it that it
  // could reach. The missing last touch object then shows that the popup kept the press for
  // itself.
  CXMessage::Push();
  EXPECT_EQ(runtime.OnLButtonDown(kLButtonDown, 1, velkorengine::MakePoint(30, 30)), 0);
  EXPECT_FALSE(CXMessage::IsXMessage());
  EXPECT_EQ(runtime.GetEngine()->GetLastTouchObj(), nullptr);
  // The next press reaches the button.
  runtime.OnLButtonDown(kLButtonDown, 1, velkorengine::MakePoint(30, 30));
  EXPECT_NE(runtime.GetEngine()->GetLastTouchObj(), nullptr);
  runtime.OnLButtonUp(kLButtonUp, 0, velkorengine::MakePoint(30, 30));
  runtime.OnDestroy();
}

TEST_F(RuntimeObjects, KioskLongPressOpensTheContextMenu) {
  // No RightMouseClickTimeout is given, so the default of 2 seconds applies and the timer is asked
  // for with 2000 ms.
  WriteIni("[Velkor]\r\nwidth=320\r\nheight=240\r\nkiosk=1\r\nRightMouseClickSimulation=1\r\n[XComm]\r\nDHCP=1\r\n");
  CRuntimeSettings settings(Ini(), LoopbackDiscovery());
  CVelkor runtime(settings, &window, nullptr);
  runtime.AttachWindow(view.Handle());
  runtime.OnCreateMessage();
  // Held on empty panel area: the timer of the long press.
  runtime.OnLButtonDown(kLButtonDown, 1, velkorengine::MakePoint(200, 200));
  EXPECT_EQ(window.log, (std::vector<std::string>{"timer 2000"}));
  EXPECT_TRUE(runtime.IsLongPressPending());
  // The fake window runs no timer, so the test calls the handler itself. The timer is killed
  // before the menu opens, so it cannot fire again for the same press.
  runtime.OnLongPressTimer();
  EXPECT_EQ(window.log, (std::vector<std::string>{"timer 2000", "kill", "menu"}));
  // Ends the first press so that the next one starts from a released button; the log is cleared
  // before it is compared again.
  runtime.OnLButtonUp(kLButtonUp, 0, velkorengine::MakePoint(200, 200));
  // Released early: no menu.
  window.log.clear();
  runtime.OnLButtonDown(kLButtonDown, 1, velkorengine::MakePoint(200, 200));
  runtime.OnLButtonUp(kLButtonUp, 0, velkorengine::MakePoint(200, 200));
  EXPECT_EQ(window.log, (std::vector<std::string>{"timer 2000", "kill"}));
  EXPECT_FALSE(runtime.IsLongPressPending());
  // A press on a button is a press.
  window.log.clear();
  // The point lies on the button, so not even the timer is started and the log stays empty.
  runtime.OnLButtonDown(kLButtonDown, 1, velkorengine::MakePoint(30, 30));
  runtime.OnLButtonUp(kLButtonUp, 0, velkorengine::MakePoint(30, 30));
  EXPECT_TRUE(window.log.empty());
  runtime.OnDestroy();
}

// The three cases are no kiosk mode, kiosk mode with its default right click, and kiosk mode with
// the right click turned off; only the second opens the menu. Press and release are sent as a pair
// on empty page, and the pair must give one menu entry, not two.
TEST_F(RuntimeObjects, RightPressesReachTheEngineOnlyInKioskMode) {
  const struct {
    const char* ini;
    std::vector<std::string> log;
  } cases[] = {
      {"[Velkor]\r\nwidth=320\r\nheight=240\r\n[XComm]\r\nDHCP=1\r\n", {}},
      {"[Velkor]\r\nwidth=320\r\nheight=240\r\nkiosk=1\r\n[XComm]\r\nDHCP=1\r\n", {"menu"}},
      {"[Velkor]\r\nwidth=320\r\nheight=240\r\nkiosk=1\r\nRightMouseClick=0\r\n[XComm]\r\nDHCP=1\r\n", {}},
  };
  for (const auto& c : cases) {
    WriteIni(c.ini);
    // The window is shared by all cases, so an entry left from the case before would spoil the
    // comparison.
    window.log.clear();
    CRuntimeSettings settings(Ini(), LoopbackDiscovery());
    CVelkor runtime(settings, &window, nullptr);
    runtime.AttachWindow(view.Handle());
    runtime.OnCreateMessage();
    runtime.OnRButtonDown(kRButtonDown, 0, velkorengine::MakePoint(200, 200));
    runtime.OnRButtonUp(kRButtonUp, 0, velkorengine::MakePoint(200, 200));
    EXPECT_EQ(window.log, c.log) << c.ini;
    runtime.OnDestroy();
  }
}

// Two pages whose page joins are the joins of each other's button: in
// simulation a press flips to the page bound to the join, and going back
// to the page one came from clears the back link.
TEST_F(RuntimeObjects, SimulationFlipsToThePageOfAJoinAndKeepsBackLinks) {
  // Main is page 0 with page join 6 and a button on join 5; Second is page 1 with page join 5 and
  // a button on join 6. Each button therefore leads to the other page.
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .join = 6, .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 5, .shape = 0, .style = 0}, "",
                 {Look(RGB(200, 200, 200))}, {Look(RGB(0, 200, 0))});
  });
  PageSpec second{Page{.name = "Second", .bg = RGB(0, 0, 255), .join = 5, .width = 320, .height = 240}, {}};
  second.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 6, .shape = 0, .style = 0}, "",
                 {Look(RGB(200, 200, 200))}, {Look(RGB(0, 200, 0))});
  });
  // A second project folder with its own ini, because WriteIni writes only to the fixture's
  // folder, whose project has a single page.
  ProjectFolder two(ProjectBytes(dltest::Project{.firstPage = "Main"}, {main, second}));
  {
    std::ofstream out(two.Path() + "Velkor.ini", std::ios::binary);
    out << "[Velkor]\r\nsimulation=1\r\nwidth=320\r\nheight=240\r\n";
  }
  CRuntimeSettings settings(two.Path() + "Velkor.ini", LoopbackDiscovery());
  struct : IXSoundSink {
    void PlayWave(const BYTE*, std::size_t) override {}
  } sounds;
  window.sink = &sounds;
  std::unique_ptr<CVelkor> runtime = CreateRuntime(settings, &window, nullptr);
  // Only a view of the object that runtime owns, used for the calls CVelkor does not offer. It is
  // null if CreateRuntime did not choose the simulation.
  auto* simulation = dynamic_cast<CXSimulation*>(runtime.get());
  ASSERT_NE(simulation, nullptr);
  runtime->AttachWindow(view.Handle());
  runtime->OnCreateMessage();
  ASSERT_NE(runtime->GetEngine(), nullptr);
  EXPECT_EQ(runtime->GetEngine()->GetSoundSink(), &sounds);
  EXPECT_EQ(runtime->GetEngine()->GetCurrentPage(), 0);
  // One entry for each page, holding the index of the page it was reached from, or -1 for none.
  EXPECT_EQ(simulation->GetBackLinks(), (std::vector<int>{-1, -1}));
  // Join 5 belongs to page 1, so the flip goes from 0 to 1 and entry 1 becomes 0. Join 6 then
  // leads back to page 0, the very page that entry names, so it is reset to -1 and entry 0 gets no
  // link to page 1.
  EXPECT_EQ(simulation->SimulateDigital(nullptr, 5, 1), 1);
  EXPECT_EQ(runtime->GetEngine()->GetCurrentPage(), 1);
  EXPECT_EQ(simulation->GetBackLinks(), (std::vector<int>{-1, 0}));
  EXPECT_EQ(simulation->SimulateDigital(nullptr, 6, 1), 1);
  EXPECT_EQ(runtime->GetEngine()->GetCurrentPage(), 0);
  EXPECT_EQ(simulation->GetBackLinks(), (std::vector<int>{-1, -1}));
  // The result is 0 when no page answers to the join, against 1 for the two flips above.
  EXPECT_EQ(simulation->SimulateDigital(nullptr, 77, 1), 0);  // a join nothing is bound to
  runtime->OnDestroy();
}

}  // namespace
