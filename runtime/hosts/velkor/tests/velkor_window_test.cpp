// The Velkor program under a display (the tests run under Xvfb): it opens a
// compiled project in its window, connects to the controller simulator on
// 127.0.0.1, shows the first page as the engine renders it, follows the
// joins the controller sends, sends the joins of a click, shows the trouble
// popup when the controller goes away and reconnects; in simulation mode it
// runs without a controller. Without a display the program says so.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/init.h>
#include <wx/uiaction.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine_fixture.h"
#include "httpserver.h"
#include "qvgditesting/testing.h"
#include "qvsettings/settings_folder.h"
#include "qvui/msgloop.h"
#include "qvzip/zip.h"
#include "velkorapp/velkorapp.h"
#include "velkorcommsim/controllersim.h"
#include "velkorengine/popups.h"
#include "velkorhosts/webhosts.h"
#include "window_support.h"

using namespace enginetest;
using velkorsim::ControllerSim;

namespace {

using velkortest::At;
using velkortest::Differences;
using velkortest::kWait;
using velkortest::MovePointer;
using velkortest::PumpUntil;
using velkortest::SaveArtifact;
using velkortest::Screenshot;
using velkortest::Settle;

State Look(COLORREF face) {
  State s;
  s.look = State::Flat(face);
  return s;
}

// A page with a button on join 1 and a border that shows serial join 20.
std::vector<std::uint8_t> DemoProject() {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 1, .shape = 0, .style = 0}, "",
                 {Look(RGB(200, 200, 200))}, {Look(RGB(0, 200, 0))});
  });
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.text = Text{.type = 1, .indirect = 20, .colour = 0};
    BorderRecord(d, Generic{.left = 10, .top = 90, .right = 210, .bottom = 110, .shape = 0, .style = 0}, {s});
  });
  return ProjectBytes(dltest::Project{.firstPage = "Main"}, {main});
}

void WriteIni(const std::string& folder, const std::string& text) {
  std::ofstream out(folder + "Velkor.ini", std::ios::binary);
  out << text;
}

std::string RunCommand(const std::string& command, int& exitCode) {
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  std::string output;
  if (!pipe) return output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  exitCode = WEXITSTATUS(::pclose(pipe));
  return output;
}

class VelkorWindow : public ::testing::Test {
 protected:
  qvtest::TempDir user;
  ControllerSim sim;
  ProjectFolder folder{DemoProject()};
  velkorapp::MainFrame* frame = nullptr;

  void SetUp() override {
    ASSERT_TRUE(qv::gdi::testing::PinFonts());
    qv::SetSettingsFolder(user.path().string().c_str());
  }
  void TearDown() override {
    if (frame) {
      frame->Close(true);
      PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
    }
    qv::SetSettingsFolder("");
  }
  void Open(const std::vector<std::string>& extra = {}) {
    velkorhosts::CommandLine line;
    std::string error;
    std::vector<std::string> args = velkortest::kLoopbackDiscovery;
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(folder.Path());
    ASSERT_TRUE(velkorhosts::ParseCommandLine(args, line, error)) << error;
    frame = new velkorapp::MainFrame(line);
    ASSERT_TRUE(frame->Start());
  }
  bool PageShown() {
    CVelkor* r = frame->GetRuntime();
    return r && (r->GetFlags() & CVelkorBase::kProjectCreated) &&
           (!r->GetSocketList() || r->GetSocketList()->IsConnComplete());
  }
  // The engine's own picture of the page after the given joins.
  std::unique_ptr<CXEngine> Reference(PanelWindow& window) {
    auto engine = std::make_unique<CXEngine>(window.Handle(), nullptr);
    EXPECT_EQ(engine->Create(320, 240, folder.Path().c_str(), nullptr), 1);
    engine->DrawPage();
    return engine;
  }
};

TEST_F(VelkorWindow, ShowsTheFirstPageFollowsTheControllerAndSendsClicks) {
  WriteIni(folder.Path(), "[Velkor]\r\nwidth=320\r\nheight=240\r\n[XComm]\r\naddress=127.0.0.1\r\nport=" +
                              std::to_string(sim.Port()) + "\r\n[Title]\r\nProjectName=Demo\r\n");
  Open();
  EXPECT_EQ(frame->GetTitle(), "Demo - Velkor");
  ASSERT_TRUE(PumpUntil([&] { return sim.ConnectRequests() > 0 && PageShown(); }));
  EXPECT_EQ(sim.LastIpId(), 3);  // the IP id of the project's page
  ASSERT_TRUE(PumpUntil([&] { return !CXMessage::IsXMessage(); }));

  PanelWindow window;
  std::unique_ptr<CXEngine> reference = Reference(window);
  wxImage shot;
  PumpUntil([&] {
    shot = Screenshot(frame->GetView(), 320, 240);
    return Differences(shot, reference->GetOffscreenBitmap(), 320, 240) == 0;
  });
  EXPECT_EQ(Differences(shot, reference->GetOffscreenBitmap(), 320, 240), 0);
  EXPECT_EQ(At(shot, 60, 15), RGB(200, 200, 200));
  if (std::getenv("VELKOR_SHOTS"))
    shot.SaveFile(std::string(std::getenv("VELKOR_SHOTS")) + "/page.png", wxBITMAP_TYPE_PNG);

  // Joins from the controller change what is shown.
  sim.Send(velkorsim::DigitalFrame(0x1234, 1, false));
  sim.Send(velkorsim::SerialFrame(0x1234, 20, "Hello"));
  ASSERT_TRUE(PumpUntil([&] { return At(Screenshot(frame->GetView(), 320, 240), 60, 15) == RGB(0, 200, 0); }));
  reference->OnXDigital(1, 0);
  char hello[] = "Hello";
  reference->OnXSerial(20, hello, 5, false, false, false);
  reference->DrawPage();
  PumpUntil([&] {
    shot = Screenshot(frame->GetView(), 320, 240);
    return Differences(shot, reference->GetOffscreenBitmap(), 320, 240) == 0;
  });
  EXPECT_EQ(Differences(shot, reference->GetOffscreenBitmap(), 320, 240), 0);
  sim.Send(velkorsim::DigitalFrame(0x1234, 1, true));
  ASSERT_TRUE(PumpUntil([&] { return At(Screenshot(frame->GetView(), 320, 240), 60, 15) == RGB(200, 200, 200); }));

  // A click on the button sends its join.
  sim.ClearFrames();
  wxUIActionSimulator input;
  frame->Raise();
  ASSERT_TRUE(MovePointer(input, frame->GetView(), wxPoint(30, 30)));
  input.MouseClick();
  std::vector<velkorsim::Join> joins;
  ASSERT_TRUE(PumpUntil([&] { return sim.WaitForJoins(2, 0, &joins); }));
  ASSERT_GE(joins.size(), 2u);
  EXPECT_EQ(joins[0].kind, velkorsim::Join::Digital);
  EXPECT_EQ(joins[0].join, 1);
  EXPECT_EQ(joins[0].value, 1);
  EXPECT_EQ(joins[1].join, 1);
  EXPECT_EQ(joins[1].value, 0);
}

TEST_F(VelkorWindow, LosingTheControllerShowsTheTroubleAndReconnects) {
  WriteIni(folder.Path(), "[Velkor]\r\nwidth=320\r\nheight=240\r\n[XComm]\r\naddress=127.0.0.1\r\nport=" +
                              std::to_string(sim.Port()) + "\r\n");
  Open();
  ASSERT_TRUE(PumpUntil([&] { return sim.ConnectRequests() > 0 && PageShown() && !CXMessage::IsXMessage(); }));
  const int accepted = sim.Accepted();
  sim.StopListening();
  sim.Reset();
  // The popup with the library's text comes up over the page.
  ASSERT_TRUE(PumpUntil([&] { return CXMessage::IsXMessage() != 0; }));
  const char* status = frame->GetRuntime()->GetStatusText();
  ASSERT_NE(status, nullptr);
  EXPECT_STRNE(status, "");
  const RECT popup = CXMessage::PopupRect(frame->GetViewHandle());
  wxImage shot;
  PumpUntil([&] {
    shot = Screenshot(frame->GetView(), 320, 240);
    return At(shot, (popup.left + popup.right) / 2, popup.top + 2) != RGB(255, 255, 255);
  });
  if (std::getenv("VELKOR_SHOTS"))
    shot.SaveFile(std::string(std::getenv("VELKOR_SHOTS")) + "/trouble.png", wxBITMAP_TYPE_PNG);
  EXPECT_NE(At(shot, (popup.left + popup.right) / 2, popup.top + 2), RGB(255, 255, 255));
  // The window keeps answering while the runtime tries again: it paints
  // when asked to.
  int paints = 0;
  auto counted = [&](wxPaintEvent& event) {
    ++paints;
    event.Skip();
  };
  frame->GetView()->Bind(wxEVT_PAINT, counted);
  frame->GetView()->Refresh();
  EXPECT_TRUE(PumpUntil([&] { return paints > 0; }));
  frame->GetView()->Unbind(wxEVT_PAINT, counted);
  EXPECT_TRUE(CXMessage::IsXMessage());
  sim.StartListening();
  ASSERT_TRUE(PumpUntil([&] { return sim.Accepted() > accepted; }, 30000));
  ASSERT_TRUE(PumpUntil([&] { return !CXMessage::IsXMessage(); }, 30000));
  sim.Send(velkorsim::DigitalFrame(0x1234, 1, false));
  EXPECT_TRUE(PumpUntil([&] { return At(Screenshot(frame->GetView(), 320, 240), 60, 15) == RGB(0, 200, 0); }));
}

TEST_F(VelkorWindow, SimulationRunsWithoutAController) {
  WriteIni(folder.Path(), "[Velkor]\r\nsimulation=1\r\nwidth=320\r\nheight=240\r\n[XComm]\r\nport=" +
                              std::to_string(sim.Port()) + "\r\n");
  Open();
  EXPECT_EQ(frame->GetTitle(), "Lumeo 2 - Simulation");
  ASSERT_TRUE(PumpUntil([&] { return PageShown(); }));
  PanelWindow window;
  std::unique_ptr<CXEngine> reference = Reference(window);
  PumpUntil([&] {
    return Differences(Screenshot(frame->GetView(), 320, 240), reference->GetOffscreenBitmap(), 320, 240) == 0;
  });
  EXPECT_EQ(Differences(Screenshot(frame->GetView(), 320, 240), reference->GetOffscreenBitmap(), 320, 240), 0);
  // A press answers itself: the button (an interlock, the simulation's
  // feedback type 0) shows its active state and keeps it after release.
  CVelkor* runtime = frame->GetRuntime();
  runtime->OnLButtonDown(velkorhosts::kLButtonDown, 1, velkorengine::MakePoint(30, 30));
  EXPECT_TRUE(PumpUntil([&] { return At(Screenshot(frame->GetView(), 320, 240), 60, 15) == RGB(0, 200, 0); }));
  runtime->OnLButtonUp(velkorhosts::kLButtonUp, 0, velkorengine::MakePoint(30, 30));
  Settle();
  EXPECT_EQ(At(Screenshot(frame->GetView(), 320, 240), 60, 15), RGB(0, 200, 0));
  EXPECT_EQ(sim.Accepted(), 0);
}

// A second page is built when the controller flips to it by its page
// join, and shows the joins the controller sent before it was built, as a
// runtime that built it at the open shows them.
TEST_F(VelkorWindow, APageFlippedToLaterShowsTheJoinsSentBeforeIt) {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .join = 100, .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 1, .shape = 0, .style = 0}, "",
                 {Look(RGB(200, 200, 200))}, {Look(RGB(0, 200, 0))});
  });
  PageSpec later{Page{.name = "Later", .bg = RGB(0, 0, 128), .join = 101, .width = 320, .height = 240}, {}};
  later.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 2, .shape = 0, .style = 0}, "",
                 {Look(RGB(200, 200, 200))}, {Look(RGB(200, 0, 0))});
  });
  later.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.text = Text{.type = 1, .indirect = 21, .colour = 0};
    BorderRecord(d, Generic{.left = 10, .top = 90, .right = 210, .bottom = 110, .shape = 0, .style = 0}, {s});
  });
  ProjectFolder two{ProjectBytes(dltest::Project{.firstPage = "Main"}, {main, later})};
  WriteIni(two.Path(), "[Velkor]\r\nwidth=320\r\nheight=240\r\n[XComm]\r\naddress=127.0.0.1\r\nport=" +
                           std::to_string(sim.Port()) + "\r\n");
  velkorhosts::CommandLine line;
  std::string error;
  ASSERT_TRUE(velkorhosts::ParseCommandLine(velkortest::WithLoopbackDiscovery({two.Path()}), line, error)) << error;
  frame = new velkorapp::MainFrame(line);
  ASSERT_TRUE(frame->Start());
  ASSERT_TRUE(PumpUntil([&] { return sim.ConnectRequests() > 0 && PageShown(); }));
  ASSERT_TRUE(PumpUntil([&] { return !CXMessage::IsXMessage(); }));
  CXEngine* engine = frame->GetRuntime()->GetEngine();
  ASSERT_NE(engine, nullptr);

  sim.Send(velkorsim::DigitalFrame(0x1234, 2, false));
  sim.Send(velkorsim::SerialFrame(0x1234, 21, "Sent before"));
  sim.Send(velkorsim::DigitalFrame(0x1234, 1, false));
  // The first page's button shows the last of the three: the others came.
  ASSERT_TRUE(PumpUntil([&] { return At(Screenshot(frame->GetView(), 320, 240), 60, 15) == RGB(0, 200, 0); }));
  EXPECT_FALSE(engine->IsPageBuilt(1));
  sim.Send(velkorsim::DigitalFrame(0x1234, 101, false));
  ASSERT_TRUE(PumpUntil([&] { return engine->GetCurrentPage() == 1; }));
  EXPECT_TRUE(engine->IsPageBuilt(1));

  // The same joins to a runtime that built both pages at the open.
  PanelWindow window;
  auto reference = std::make_unique<CXEngine>(window.Handle(), nullptr);
  ASSERT_EQ(reference->Create(320, 240, two.Path().c_str(), nullptr), 1);
  reference->CompleteBuild();
  reference->OnXDigital(2, 0);
  char text[] = "Sent before";
  reference->OnXSerial(21, text, 11, false, false, false);
  reference->OnXDigital(1, 0);
  reference->OnXDigital(101, 0);
  ASSERT_EQ(reference->GetCurrentPage(), 1);
  reference->DrawPage();
  wxImage shot;
  PumpUntil([&] {
    shot = Screenshot(frame->GetView(), 320, 240);
    return Differences(shot, reference->GetOffscreenBitmap(), 320, 240) == 0;
  });
  EXPECT_EQ(Differences(shot, reference->GetOffscreenBitmap(), 320, 240), 0);
  EXPECT_EQ(At(shot, 60, 15), RGB(200, 0, 0));
  EXPECT_EQ(At(shot, 5, 200), RGB(0, 0, 128));
  EXPECT_TRUE(SaveArtifact(shot, "velkor-page-built-late.png"));
}

// A display list whose last page record is damaged is refused at the open:
// the splash says so with that page named in the popup. A page whose
// damage lies inside an object, found only when it is built, shows the
// runtime's error text over the page shown when a click flips to it; a
// click takes the popup down and the page stays as it was.
TEST_F(VelkorWindow, ADamagedPageIsNamedAtTheOpenOrWhenItIsShown) {
  auto start = [&](const std::string& path) {
    WriteIni(path, "[Velkor]\r\nsimulation=1\r\nwidth=320\r\nheight=240\r\n");
    velkorhosts::CommandLine line;
    std::string error;
    ASSERT_TRUE(velkorhosts::ParseCommandLine(velkortest::WithLoopbackDiscovery({path}), line, error)) << error;
    frame = new velkorapp::MainFrame(line);
    ASSERT_TRUE(frame->Start());
  };
  auto close = [&] {
    frame->Close(true);
    frame = nullptr;
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
  };
  auto button = [](const std::string& flip) {
    return [flip](Dl& d) {
      ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 1, .shape = 0, .style = 0},
                   flip, {Look(RGB(200, 200, 200))}, {Look(RGB(0, 200, 0))});
    };
  };
  const std::string pageFailed = "Could not initialize a page in the display list. ";

  // The last page's record says one of its objects runs past it.
  {
    PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {button("")}};
    PageSpec other{Page{.name = "Other", .width = 320, .height = 240}, {button("")}};
    PageSpec last{Page{.name = "Last", .width = 320, .height = 240}, {button("")}};
    last.objects.push_back([](Dl& d) { d.u32(20).u32(100000); });
    ProjectFolder damaged{ProjectBytes(dltest::Project{.firstPage = "Main"}, {main, other, last})};
    start(damaged.Path());
    CVelkor* runtime = frame->GetRuntime();
    ASSERT_TRUE(PumpUntil([&] { return runtime->GetSplashText() == CSplashWnd::kTextInitFailed; }));
    EXPECT_TRUE(CXMessage::IsXMessage());
    ASSERT_NE(runtime->GetStatusText(), nullptr);
    EXPECT_EQ(std::string(runtime->GetStatusText()), pageFailed + "[Last]");
    EXPECT_EQ(runtime->GetFlags() & CVelkorBase::kProjectCreated, 0u);
    // The popup that says so stands in the middle of the panel.
    const RECT popup = CXMessage::PopupRect(frame->GetViewHandle());
    EXPECT_EQ(popup.left + popup.right, 320);
    EXPECT_EQ(popup.top + popup.bottom, 240);
    const wxImage shot = Screenshot(frame->GetView(), 320, 240);
    EXPECT_TRUE(SaveArtifact(shot, "velkor-damaged-last-page.png"));
    close();
  }

  // The second page's picture holds more states than its record can.
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {button("Later")}};
  PageSpec later{Page{.name = "Later", .bg = RGB(0, 0, 128), .width = 320, .height = 240}, {button("")}};
  later.objects.push_back([](Dl& d) {
    const std::size_t at = d.openObj(19);
    GenericPart(d);
    d.u16(5000);
    d.closeObj(at);
  });
  ProjectFolder inside{ProjectBytes(dltest::Project{.firstPage = "Main"}, {main, later})};
  start(inside.Path());
  ASSERT_TRUE(PumpUntil([&] { return PageShown(); }));
  CVelkor* runtime = frame->GetRuntime();
  CXEngine* engine = runtime->GetEngine();
  ASSERT_NE(engine, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return At(Screenshot(frame->GetView(), 320, 240), 60, 15) == RGB(200, 200, 200); }));
  EXPECT_FALSE(CXMessage::IsXMessage());
  wxUIActionSimulator input;
  frame->Raise();
  ASSERT_TRUE(MovePointer(input, frame->GetView(), wxPoint(30, 30)));
  input.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return CXMessage::IsXMessage(); }));
  ASSERT_NE(runtime->GetStatusText(), nullptr);
  EXPECT_EQ(std::string(runtime->GetStatusText()), pageFailed + "[Later]");
  EXPECT_EQ(engine->GetCurrentPage(), 0);
  EXPECT_EQ(engine->GetPage("Later"), nullptr);
  // The popup stands over the page, which is drawn around it.
  const RECT popup = CXMessage::PopupRect(frame->GetViewHandle());
  wxImage shot;
  ASSERT_TRUE(PumpUntil([&] {
    shot = Screenshot(frame->GetView(), 320, 240);
    return At(shot, popup.left + 20, popup.top + 20) != RGB(255, 255, 255);
  }));
  EXPECT_EQ(At(shot, 5, 235), RGB(255, 255, 255));
  EXPECT_TRUE(SaveArtifact(shot, "velkor-page-failed-when-shown.png"));
  // A click takes it down; the first page stays.
  ASSERT_TRUE(MovePointer(input, frame->GetView(), wxPoint(300, 230)));
  input.MouseClick();
  ASSERT_TRUE(PumpUntil([&] { return !CXMessage::IsXMessage(); }));
  ASSERT_TRUE(PumpUntil([&] {
    shot = Screenshot(frame->GetView(), 320, 240);
    return At(shot, popup.left + 20, popup.top + 20) == RGB(255, 255, 255);
  }));
  EXPECT_EQ(engine->GetCurrentPage(), 0);
  // The simulation answered the press: the button shows its active state.
  EXPECT_EQ(At(shot, 60, 15), RGB(0, 200, 0));
  EXPECT_EQ(At(shot, 160, 120), RGB(255, 255, 255));
}

// The demo project shows tool tips in debug mode: the object under the
// pointer names its joins in the widget's tool tip.
TEST_F(VelkorWindow, ToolTipsDescribeTheObjectUnderThePointer) {
  WriteIni(folder.Path(), "[Velkor]\r\nwidth=320\r\nheight=240\r\n[XComm]\r\naddress=127.0.0.1\r\nport=" +
                              std::to_string(sim.Port()) + "\r\n");
  Open();
  ASSERT_TRUE(PumpUntil([&] { return PageShown(); }));
  EXPECT_EQ(frame->GetView()->GetToolTipText(), "");
  frame->GetRuntime()->OnMouseMove(velkorhosts::kMouseMove, 0, velkorengine::MakePoint(30, 30));
  ASSERT_TRUE(PumpUntil([&] { return !frame->GetView()->GetToolTipText().empty(); }));
  EXPECT_NE(frame->GetView()->GetToolTipText().Find("State Join: 0"), wxNOT_FOUND)
      << frame->GetView()->GetToolTipText();
}

TEST_F(VelkorWindow, AProjectThatCannotBeOpenedSaysSo) {
  qvtest::TempDir empty;
  const std::string path = empty.path().string() + "/";
  WriteIni(path, "[Velkor]\r\nwidth=320\r\nheight=240\r\n[XComm]\r\naddress=127.0.0.1\r\nport=" +
                     std::to_string(sim.Port()) + "\r\n");
  velkorhosts::CommandLine line;
  std::string error;
  ASSERT_TRUE(velkorhosts::ParseCommandLine(velkortest::WithLoopbackDiscovery({path}), line, error));
  frame = new velkorapp::MainFrame(line);
  ASSERT_TRUE(frame->Start());
  CVelkor* runtime = frame->GetRuntime();
  ASSERT_TRUE(PumpUntil([&] { return runtime->GetSplashText() == CSplashWnd::kTextInitFailed; }));
  EXPECT_EQ(sim.Accepted(), 0);  // no connection for a project that is not there
  EXPECT_TRUE(CXMessage::IsXMessage());
}

TEST_F(VelkorWindow, TheRuntimeWidgetEmbedsInAnyWindow) {
  WriteIni(folder.Path(), "[Velkor]\r\nsimulation=1\r\nwidth=320\r\nheight=240\r\n");
  velkorhosts::CommandLine line;
  std::string error;
  ASSERT_TRUE(
      velkorhosts::ParseCommandLine(velkortest::WithLoopbackDiscovery({folder.Path() + "Velkor.ini"}), line, error));
  auto* host = new wxFrame(nullptr, wxID_ANY, "A program of its own");
  auto* view = new velkorapp::RuntimeView(host, velkorhosts::CRuntimeSettings(line));
  ASSERT_TRUE(view->Start());
  host->SetClientSize(320, 240);
  host->Show();
  ASSERT_TRUE(
      PumpUntil([&] { return view->GetRuntime() && (view->GetRuntime()->GetFlags() & CVelkorBase::kProjectCreated); }));
  PanelWindow window;
  std::unique_ptr<CXEngine> reference = Reference(window);
  PumpUntil([&] { return Differences(Screenshot(view, 320, 240), reference->GetOffscreenBitmap(), 320, 240) == 0; });
  EXPECT_EQ(Differences(Screenshot(view, 320, 240), reference->GetOffscreenBitmap(), 320, 240), 0);
  host->Destroy();
  PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
}

// The settings dialog opens over the window with the gateway part when
// the project has a gateway list; Cancel keeps the settings.
TEST_F(VelkorWindow, TheSettingsDialogShowsTheGatewaysAndCancelKeepsTheSettings) {
  const std::string ini =
      "[Velkor]\r\nwidth=320\r\nheight=240\r\n[XComm]\r\naddress=127.0.0.1\r\nport=" + std::to_string(sim.Port()) +
      "\r\n";
  WriteIni(folder.Path(), ini);
  {
    std::ofstream out(folder.Path() + "Gateway.ini", std::ios::binary);
    out << "[Gateway List]\r\nCount=3\r\nAlias1=c\r\nAddress1=10.0.0.3\r\nPort1=1\r\nAlias2=a\r\n"
           "Address2=10.0.0.1\r\nPort2=2\r\nAlias3=b\r\nAddress3=10.0.0.2\r\nPort3=3\r\n";
  }
  Open();
  ASSERT_TRUE(PumpUntil([&] { return PageShown(); }));
  std::vector<std::string> seen;
  frame->CallAfter([&] {
    wxWindow* dialog = wxGetActiveWindow();
    for (wxWindow* w : wxTopLevelWindows)
      if (w->IsKindOf(wxCLASSINFO(wxDialog))) dialog = w;
    if (auto* choice = dialog ? dynamic_cast<wxChoice*>(dialog->FindWindow(1024)) : nullptr)
      for (unsigned i = 0; i < choice->GetCount(); ++i) seen.push_back(choice->GetString(i).ToStdString());
    if (auto* ip = dialog ? dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1002)) : nullptr)
      seen.push_back(ip->GetValue().ToStdString());
    if (auto* d = dynamic_cast<wxDialog*>(dialog)) d->EndModal(wxID_CANCEL);
  });
  frame->ShowSettingsDialog();
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "127.0.0.1"}));  // the aliases sorted
  EXPECT_EQ(qvtest::ReadFileBytes(folder.Path() + "Velkor.ini"), std::vector<BYTE>(ini.begin(), ini.end()));
}

// A page with an edit box (join 5; send-text 61, focus request 62,
// read-write 63; its text on serial join 60) and a combo without join
// whose list sends the picked row on serial join 40.
std::vector<std::uint8_t> ControlsProject() {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.text = Text{.type = 1, .text = "start", .indirect = 60, .colour = 0, .justification = 3, .height = -13};
    EditRecord(d, 28, Generic{.left = 10, .top = 10, .right = 210, .bottom = 40, .join = 5, .shape = 0, .style = 0}, 61,
               62, 63, EditFlags{}, s);
  });
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(230, 230, 230));
    s.text = Text{.type = 1, .indirect = 40, .colour = 0, .justification = 3, .height = -13};
    ComboRecord(d, Generic{.left = 10, .top = 60, .right = 110, .bottom = 160, .join = 0, .shape = 0, .style = 0}, 0,
                41, 42, "pear\r\napple\r\nfig", s);
  });
  return ProjectBytes(dltest::Project{.firstPage = "Main"}, {main});
}

template <class Control>
Control* ChildOf(wxWindow* view) {
  for (wxWindow* child : view->GetChildren())
    if (auto* c = dynamic_cast<Control*>(child)) return c;
  return nullptr;
}

// The engine's edit boxes and lists show as wx controls over the page: they
// follow the controller's joins, and what the user types, picks or focuses
// reaches the engine, which sends its joins.
TEST(VelkorControls, TheEnginesEditBoxesAndListsAreWxControls) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  qvtest::TempDir user;
  qv::SetSettingsFolder(user.path().string().c_str());
  ControllerSim sim;
  ProjectFolder folder(ControlsProject());
  WriteIni(folder.Path(), "[Velkor]\r\nwidth=320\r\nheight=240\r\n[XComm]\r\naddress=127.0.0.1\r\nport=" +
                              std::to_string(sim.Port()) + "\r\n");
  velkorhosts::CommandLine line;
  std::string error;
  ASSERT_TRUE(velkorhosts::ParseCommandLine(velkortest::WithLoopbackDiscovery({folder.Path()}), line, error));
  auto* frame = new velkorapp::MainFrame(line);
  ASSERT_TRUE(frame->Start());
  struct Closer {
    velkorapp::MainFrame* frame;
    ~Closer() {
      frame->Close(true);
      PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
      qv::SetSettingsFolder("");
    }
  } closer{frame};
  CVelkor* runtime = frame->GetRuntime();
  ASSERT_TRUE(PumpUntil([&] {
    return sim.ConnectRequests() > 0 && (runtime->GetFlags() & CVelkorBase::kProjectCreated) &&
           runtime->GetSocketList()->IsConnComplete() && !CXMessage::IsXMessage();
  }));
  velkorapp::RuntimeView* view = frame->GetView();
  auto* edit = ChildOf<wxTextCtrl>(view);
  auto* list = ChildOf<wxListBox>(view);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(list, nullptr);

  // The edit box: over the object inside its frame, with the state's text.
  ASSERT_TRUE(PumpUntil([&] { return edit->IsShown(); }));
  EXPECT_EQ(edit->GetPosition(), wxPoint(11, 11));
  EXPECT_EQ(edit->GetSize(), wxSize(198, 28));
  EXPECT_EQ(edit->GetValue(), "start");
  // Read-only until the controller sets the read-write feedback.
  EXPECT_FALSE(edit->IsEditable());
  sim.Send(velkorsim::DigitalFrame(0x1234, 63, false));
  ASSERT_TRUE(PumpUntil([&] { return edit->IsEditable(); }));
  sim.Send(velkorsim::DigitalFrame(0x1234, 63, true));
  ASSERT_TRUE(PumpUntil([&] { return !edit->IsEditable(); }));
  sim.Send(velkorsim::DigitalFrame(0x1234, 63, false));
  ASSERT_TRUE(PumpUntil([&] { return edit->IsEditable(); }));
  sim.Send(velkorsim::SerialFrame(0x1234, 60, "from the controller"));
  ASSERT_TRUE(PumpUntil([&] { return edit->GetValue() == "from the controller"; }));

  // Typed text is what the send-text join sends.
  sim.ClearFrames();
  edit->SetValue("typed");
  sim.Send(velkorsim::DigitalFrame(0x1234, 61, false));
  std::vector<velkorsim::Join> joins;
  ASSERT_TRUE(PumpUntil([&] { return sim.WaitForJoins(1, 0, &joins); }));
  EXPECT_EQ(joins[0].kind, velkorsim::Join::Serial);
  EXPECT_EQ(joins[0].join, 60);
  EXPECT_EQ(joins[0].text, "typed");

  // The controller's focus request gives the control the focus, which the
  // edit box reports on its join.
  sim.ClearFrames();
  frame->Raise();
  view->SetFocus();
  PumpUntil([&] { return wxWindow::FindFocus() == view; });
  sim.Send(velkorsim::DigitalFrame(0x1234, 62, false));
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == edit; }));
  joins.clear();
  ASSERT_TRUE(PumpUntil([&] { return sim.WaitForJoins(1, 0, &joins); }));
  EXPECT_EQ(joins[0].kind, velkorsim::Join::Digital);
  EXPECT_EQ(joins[0].join, 5);
  EXPECT_EQ(joins[0].value, 1);

  // The combo's list opens from its header with the rows sorted; a row
  // picked in it is sent and the list closes.
  EXPECT_FALSE(list->IsShown());
  runtime->OnLButtonDown(velkorhosts::kLButtonDown, 1, velkorengine::MakePoint(20, 70));
  runtime->OnLButtonUp(velkorhosts::kLButtonUp, 0, velkorengine::MakePoint(20, 70));
  ASSERT_TRUE(PumpUntil([&] { return list->IsShown(); }));
  std::vector<std::string> rows;
  for (const wxString& row : list->GetStrings()) rows.push_back(row.ToStdString());
  EXPECT_EQ(rows, (std::vector<std::string>{"apple", "fig", "pear"}));
  sim.Send(velkorsim::SerialFrame(0x1234, 41, "kiwi"));
  ASSERT_TRUE(PumpUntil([&] { return list->GetCount() == 4; }));
  EXPECT_EQ(list->GetString(2), "kiwi");
  sim.ClearFrames();
  list->SetSelection(2);
  wxCommandEvent picked(wxEVT_LISTBOX, list->GetId());
  picked.SetEventObject(list);
  picked.SetInt(2);
  list->ProcessWindowEvent(picked);
  joins.clear();
  ASSERT_TRUE(PumpUntil([&] { return sim.WaitForJoins(1, 0, &joins); }));
  EXPECT_EQ(joins[0].kind, velkorsim::Join::Serial);
  EXPECT_EQ(joins[0].join, 40);
  EXPECT_EQ(joins[0].text, "kiwi");
  ASSERT_TRUE(PumpUntil([&] { return !list->IsShown(); }));
  EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
}

#ifdef QUORVEL_PROGRAM
// The whole road from the design program to the runtime: the runtime demo
// (the room panel) written, saved for the PC runtime and compiled by the
// design program, its package opened by the runtime's window pointed at the
// controller simulator on 127.0.0.1 from the command line. The first page is
// what the engine renders of the compiled project, the controller's joins
// light the demo's buttons, and a click on a button sends its join.
TEST(CompiledDemo, TheRuntimeShowsItFollowsTheControllerAndSendsClicks) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  qvtest::TempDir work, user, cache;
  qv::SetSettingsFolder(user.path().string().c_str());
  // The design program refuses to save a project into the temporary
  // folder; the test's folders lie below the tests' own TMPDIR, so the
  // program is given a temporary folder of its own.
  std::filesystem::create_directories(user.file("tmp"));
  const std::string quorvel = "cd '" + work.path().string() + "' && env TMPDIR='" + user.file("tmp") +
                              "' XDG_CONFIG_HOME='" + user.file("designer") +
                              "' QV_DEVICE_DATABASE='" QV_DEVICE_DATABASE "' " QUORVEL_PROGRAM " ";
  int rc = -1;
  std::string out = RunCommand(quorvel + "--make-runtime-demo demo.qvp", rc);
  ASSERT_EQ(rc, 0) << out;
  out = RunCommand(quorvel + "-s demo.qvp demo-VELKOR.qvp VELKOR -e", rc);
  ASSERT_EQ(rc, 0) << out;
  out = RunCommand(quorvel + "--compile demo-VELKOR.qvp", rc);
  ASSERT_EQ(rc, 0) << out;
  const std::string package = work.file("demo-VELKOR.qvz");

  // As the program takes "Velkor --address 127.0.0.1 --port N --ipid 0x1f PACKAGE".
  ControllerSim sim;
  velkorhosts::CommandLine line;
  std::string error;
  ASSERT_TRUE(velkorhosts::ParseCommandLine(
      velkortest::WithLoopbackDiscovery(
          {"--address", "127.0.0.1", "--port", std::to_string(sim.Port()), "--ipid", "0x1f", package}),
      line, error))
      << error;
  ASSERT_EQ(line.packagePath, package);
  std::string folder;
  ASSERT_TRUE(velkorhosts::OpenPackage(line.packagePath, cache.path().string() + "/", folder, error)) << error;
  line.projectFolder = folder;
  line.iniPath = folder + "Velkor.ini";
  auto* frame = new velkorapp::MainFrame(line);
  ASSERT_TRUE(frame->Start());
  struct Closer {
    velkorapp::MainFrame* frame;
    ~Closer() {
      frame->Close(true);
      PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
      qv::SetSettingsFolder("");
    }
  } closer{frame};
  EXPECT_EQ(frame->GetTitle(), "demo-VELKOR - Velkor");
  CVelkor* runtime = frame->GetRuntime();
  ASSERT_TRUE(PumpUntil([&] {
    return sim.ConnectRequests() > 0 && (runtime->GetFlags() & CVelkorBase::kProjectCreated) &&
           runtime->GetSocketList() && runtime->GetSocketList()->IsConnComplete() && !CXMessage::IsXMessage();
  }));
  EXPECT_EQ(sim.LastIpId(), 0x1F);
  const int width = runtime->GetPageWidth(), height = runtime->GetPageHeight();
  ASSERT_EQ(width, 800);
  ASSERT_EQ(height, 600);

  // The first page ("Home": a header, four tiles on joins 11 to 14 that flip
  // to their pages, three scene buttons on joins 15 to 17 and the bar of
  // page flips on joins 1 to 5) as the engine draws it from the same folder.
  PanelWindow window;
  CXEngine reference(window.Handle(), nullptr);
  ASSERT_EQ(reference.Create(width, height, folder.c_str(), nullptr), 1);
  reference.DrawPage();
  wxImage first;
  PumpUntil([&] {
    first = Screenshot(frame->GetView(), width, height);
    return Differences(first, reference.GetOffscreenBitmap(), width, height) == 0;
  });
  if (std::getenv("VELKOR_SHOTS"))
    first.SaveFile(std::string(std::getenv("VELKOR_SHOTS")) + "/demo.png", wxBITMAP_TYPE_PNG);
  EXPECT_EQ(Differences(first, reference.GetOffscreenBitmap(), width, height), 0);

  // The controller lights the second tile: the window shows what the
  // engine draws for it, and the tile looks other than before.
  const int buttonX = 225 + 20, buttonY = 170 + 20;  // inside the tile on join 12, above its text
  sim.Send(velkorsim::DigitalFrame(0x1234, 12, false));
  ASSERT_TRUE(PumpUntil([&] {
    return At(Screenshot(frame->GetView(), width, height), buttonX, buttonY) != At(first, buttonX, buttonY);
  }));
  reference.OnXDigital(12, 0);
  reference.DrawPage();
  PumpUntil([&] {
    return Differences(Screenshot(frame->GetView(), width, height), reference.GetOffscreenBitmap(), width, height) == 0;
  });
  EXPECT_EQ(Differences(Screenshot(frame->GetView(), width, height), reference.GetOffscreenBitmap(), width, height), 0);
  sim.Send(velkorsim::DigitalFrame(0x1234, 12, true));
  ASSERT_TRUE(PumpUntil([&] {
    return At(Screenshot(frame->GetView(), width, height), buttonX, buttonY) == At(first, buttonX, buttonY);
  }));
  reference.OnXDigital(12, 1);
  reference.DrawPage();
  PumpUntil([&] {
    return Differences(Screenshot(frame->GetView(), width, height), reference.GetOffscreenBitmap(), width, height) == 0;
  });
  EXPECT_EQ(Differences(Screenshot(frame->GetView(), width, height), reference.GetOffscreenBitmap(), width, height), 0);

  // A click on the scene button "Movie Night" (join 16) sends its press and
  // release.
  sim.ClearFrames();
  wxUIActionSimulator input;
  frame->Raise();
  ASSERT_TRUE(MovePointer(input, frame->GetView(), wxPoint(390, 435)));
  input.MouseClick();
  std::vector<velkorsim::Join> joins;
  ASSERT_TRUE(PumpUntil([&] { return sim.WaitForJoins(2, 0, &joins); }));
  ASSERT_GE(joins.size(), 2u);
  EXPECT_EQ(joins[0].kind, velkorsim::Join::Digital);
  EXPECT_EQ(joins[0].join, 16);
  EXPECT_EQ(joins[0].value, 1);
  EXPECT_EQ(joins[1].join, 16);
  EXPECT_EQ(joins[1].value, 0);
}

// The compiled runtime demo opened by the runtime's window pointed at
// 127.0.0.1 where no controller listens: the message popup tells that the
// connection is down and being re-established. A click on the floor only
// takes it down; every join sent off while the connection is re-established
// (the page's join on a flip, a button's on its release) tells so again,
// so the popup comes back after every flip, and a click on a button while
// it shows takes it down and puts it up again.
TEST(CompiledDemo, WithoutAControllerThePopupComesBackAfterEveryPageFlip) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  qvtest::TempDir work, user, cache;
  qv::SetSettingsFolder(user.path().string().c_str());
  std::filesystem::create_directories(user.file("tmp"));
  const std::string quorvel = "cd '" + work.path().string() + "' && env TMPDIR='" + user.file("tmp") +
                              "' XDG_CONFIG_HOME='" + user.file("designer") +
                              "' QV_DEVICE_DATABASE='" QV_DEVICE_DATABASE "' " QUORVEL_PROGRAM " ";
  int rc = -1;
  std::string out = RunCommand(quorvel + "--make-runtime-demo demo.qvp", rc);
  ASSERT_EQ(rc, 0) << out;
  out = RunCommand(quorvel + "-s demo.qvp demo-VELKOR.qvp VELKOR -e", rc);
  ASSERT_EQ(rc, 0) << out;
  out = RunCommand(quorvel + "--compile demo-VELKOR.qvp", rc);
  ASSERT_EQ(rc, 0) << out;
  // A port where nothing listens any more.
  int port = 0;
  {
    ControllerSim gone;
    port = gone.Port();
  }
  velkorhosts::CommandLine line;
  std::string error;
  ASSERT_TRUE(velkorhosts::ParseCommandLine(
      velkortest::WithLoopbackDiscovery(
          {"--address", "127.0.0.1", "--port", std::to_string(port), "--ipid", "0x1f", work.file("demo-VELKOR.qvz")}),
      line, error))
      << error;
  std::string folder;
  ASSERT_TRUE(velkorhosts::OpenPackage(line.packagePath, cache.path().string() + "/", folder, error)) << error;
  line.projectFolder = folder;
  line.iniPath = folder + "Velkor.ini";
  auto* frame = new velkorapp::MainFrame(line);
  ASSERT_TRUE(frame->Start());
  struct Closer {
    velkorapp::MainFrame* frame;
    ~Closer() {
      frame->Close(true);
      PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }, 2000);
      qv::SetSettingsFolder("");
    }
  } closer{frame};
  CVelkor* runtime = frame->GetRuntime();
  ASSERT_TRUE(PumpUntil(
      [&] {
        return (runtime->GetFlags() & CVelkorBase::kProjectCreated) && runtime->GetEngine() && CXMessage::IsXMessage();
      },
      30000));
  const int width = runtime->GetPageWidth(), height = runtime->GetPageHeight();
  auto said = [&] { return std::string(runtime->GetStatusText() ? runtime->GetStatusText() : ""); };
  EXPECT_NE(said().find("Disconnected."), std::string::npos) << said();
  EXPECT_NE(said().find("Reconnecting..."), std::string::npos) << said();
  Settle();
  SaveArtifact(Screenshot(frame->GetView(), width, height), "velkor-disconnected-popup.png");
  CXEngine& engine = *runtime->GetEngine();
  wxUIActionSimulator input;
  frame->Raise();
  const int home = engine.GetCurrentPage();
  auto click = [&](wxPoint at) {
    ASSERT_TRUE(MovePointer(input, frame->GetView(), at));
    input.MouseClick();
  };
  // A click on the page's empty floor while the popup shows takes it down.
  click(wxPoint(700, 500));
  ASSERT_TRUE(PumpUntil([&] { return !CXMessage::IsXMessage(); }));
  EXPECT_EQ(engine.GetCurrentPage(), home);
  // The Lights tile flips the page; the joins sent off then (the page's
  // join on the flip, when it has one, and the tile's on its release) each
  // tell again that the connection is being re-established, and the popup
  // is back.
  click(wxPoint(120, 250));
  ASSERT_TRUE(PumpUntil([&] { return engine.GetCurrentPage() != home && CXMessage::IsXMessage(); }))
      << "page " << engine.GetCurrentPage() << ", popup " << CXMessage::IsXMessage();
  EXPECT_NE(said().find("Reconnecting..."), std::string::npos) << said();
  Settle();
  SaveArtifact(Screenshot(frame->GetView(), width, height), "velkor-popup-after-flip.png");
  // A click on the bar's Home while the popup shows: the press takes the
  // popup down, and the button's release sends its join off, which puts
  // the popup up again; the page stays.
  const int lights = engine.GetCurrentPage();
  click(wxPoint(84, 560));
  PumpUntil([&] { return !CXMessage::IsXMessage(); }, 1000);
  EXPECT_TRUE(CXMessage::IsXMessage());
  EXPECT_EQ(engine.GetCurrentPage(), lights);
}
#endif

TEST(VelkorOpen, FetchesAPublishedProjectAndNamesTheRuntimesCommandLine) {
  hosttest::HttpServer server;
  const std::vector<std::uint8_t> project = DemoProject();
  Dl start;
  start.u32(0).str("Test.qvx").str("202401021530").str("Test.html").str("Velkor.inf").u8(0);
  const std::size_t n = start.b.size() - 4;
  for (int i = 0; i < 4; ++i) start.b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
  server.Put("/demo/VAzar.qvx", std::string(start.b.begin(), start.b.end()));
  server.Put("/demo/Test.qvx", std::string(project.begin(), project.end()));
  qvtest::TempDir cache;
  const std::string env = "env XDG_CACHE_HOME=" + cache.path().string() + " ";
  int rc = -1;
  const std::string out = RunCommand(
      env + VELKOR_OPEN_PROGRAM + " --print 'velkor:" + server.Base() + "demo/start.htm?address=127.0.0.1&port=41800'",
      rc);
  EXPECT_EQ(rc, 0) << out;
  const std::string folder =
      velkorhosts::DownloadFolderFor(server.Base() + "demo/", cache.path().string() + "/velkor/");
  // The runtime is the Velkor beside the handler (both in the same folder when installed).
  const std::string opener = VELKOR_OPEN_PROGRAM;
  const std::string runtime = opener.substr(0, opener.find_last_of('/') + 1) + "Velkor";
  EXPECT_EQ(out, "velkor-open: The page offers no gateway list.\n" + runtime + " --address 127.0.0.1 --port 41800 " +
                     folder + "\n");
  EXPECT_EQ(qvtest::ReadFileBytes(folder + "Test.qvx"), project);
  // Addresses that are no web page's are refused before anything is fetched.
  const std::string refused = RunCommand(env + VELKOR_OPEN_PROGRAM + " --print velkor:file:///etc/passwd", rc);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(refused,
            "velkor-open: \"velkor:file:///etc/passwd\" is no velkor: address of a web page (http or https)\n");
  EXPECT_EQ(server.Asked(), (std::vector<std::string>{"/demo/VAzar.qvx", "/demo/Test.qvx", "/demo/Gateway.ini"}));
}

TEST(VelkorProgram, WithoutADisplayItSaysSoAndFails) {
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + VELKOR_PROGRAM + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = ::pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(output,
            "Velkor: no display is available (DISPLAY is not set); the runtime shows its project in a window and "
            "needs a graphical session.\n");
}

TEST(VelkorProgram, CommandLineMistakesEndWithUsage) {
  const std::string command = std::string(VELKOR_PROGRAM) + " --port 0 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = ::pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(output.substr(0, output.find('\n') + 1),
            "Velkor: the value of '--port' must be a number from 1 to 65535: '0'\n");
}

// The design program's Run As lines against the real program: a packed
// project opens from the user's cache, "stopVelkor" closes it as the user
// would, and a damaged package is refused by name.
TEST(VelkorProgram, RunAsOpensAPackageAndStopVelkorClosesIt) {
  qvtest::TempDir work, cache, run;
  const std::vector<std::uint8_t> project = DemoProject();
  Dl start;
  start.u32(0).str("Test.qvx").str("202401021530").str("Test.html").str("Velkor.inf").u8(0);
  const std::size_t n = start.b.size() - 4;
  for (int i = 0; i < 4; ++i) start.b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
  const std::string ini = "[Velkor]\r\nsimulation=1\r\nwidth=320\r\nheight=240\r\n";
  const std::string package = work.path().string() + "/Demo.qvz";
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(package));
    ASSERT_TRUE(w.AddBytes("VAzar.qvx", start.b.data(), start.b.size(), 0));
    ASSERT_TRUE(w.AddBytes("Test.qvx", project.data(), project.size(), 0));
    ASSERT_TRUE(w.AddBytes("Velkor.ini", ini.data(), ini.size(), 0));
    ASSERT_TRUE(w.Close());
  }
  const std::string env =
      "env XDG_CACHE_HOME=" + cache.path().string() + " XDG_RUNTIME_DIR=" + run.path().string() + " ";
  int rc = -1;
  // Nothing runs yet: the stop request is done all the same.
  EXPECT_EQ(RunCommand(env + VELKOR_PROGRAM + " stopVelkor", rc), "");
  EXPECT_EQ(rc, 0);

  // The runtime on the package, with the design program's controller values.
  const std::string runtimeCommand = env + VELKOR_PROGRAM + velkortest::LoopbackDiscoveryWords() + " '" + package +
                                     "' -- host=127.0.0.1 ipid=0X1f port=41794 enableSSL=false";
  FILE* runtime = ::popen((runtimeCommand + " 2>&1").c_str(), "r");
  ASSERT_NE(runtime, nullptr);
  const std::string stopFolder = run.path().string() + "/velkor";
  auto listening = [&] {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(stopFolder, ec))
      if (e.path().extension() == ".sock") return true;
    return false;
  };
  EXPECT_TRUE(PumpUntil(listening));
  const std::string folder =
      velkorhosts::DownloadFolderFor("file://" + package, cache.path().string() + "/velkor/packages/");
  EXPECT_EQ(qvtest::ReadFileBytes(folder + "Test.qvx"), project);

  // "stopVelkor" comes back when the runtime has closed.
  EXPECT_EQ(RunCommand(env + VELKOR_PROGRAM + " stopVelkor", rc), "");
  EXPECT_EQ(rc, 0);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, runtime)) output += buffer;
  EXPECT_EQ(WEXITSTATUS(::pclose(runtime)), 0) << output;
  EXPECT_FALSE(listening()) << "the closed runtime removed its socket";

  // A damaged package: refused by name, nothing shown.
  const std::string damaged = work.path().string() + "/Damaged.qvz";
  std::vector<std::uint8_t> bytes = qvtest::ReadFileBytes(package);
  bytes.resize(bytes.size() - 30);
  qvtest::WriteFileBytes(damaged, bytes);
  const std::string refused =
      RunCommand(env + VELKOR_PROGRAM + velkortest::LoopbackDiscoveryWords() + " '" + damaged + "'", rc);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(refused.rfind("Velkor: the package \"" + damaged + "\" cannot be opened: ", 0), 0u) << refused;
  // A secure connection is asked for: refused, as the runtime cannot make one.
  const std::string secure = RunCommand(env + VELKOR_PROGRAM + velkortest::LoopbackDiscoveryWords() + " '" + package +
                                            "' -- host=127.0.0.1 ipid=0X1f port=41796 enableSSL=true",
                                        rc);
  EXPECT_EQ(rc, 2);
  EXPECT_EQ(secure.substr(0, secure.find('\n') + 1),
            "Velkor: enableSSL=true: this runtime cannot make a secure (SSL) connection; use enableSSL=false and the "
            "controller's plain port\n");
}

}  // namespace

int main(int argc, char** argv) { return velkortest::RunWindowTests(argc, argv); }
