// The application shell and the page views as a person meets them: a
// second start of the program while it runs, the views' editing commands
// under the mouse and keys.
#include <wx/aui/auibar.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/timer.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qvcore/sanitizers.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvmodel/objectclipboard.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/restree.h"
#include "qvobjects/kinddraw.h"
#include "qvobjects/subobject.h"
#include <wx/checklst.h>
#include "qvsettings/profile.h"
#include "qvui/clipboard.h"
#include "qvwinmodels/compileprogress.h"
#include "qvzip/zip.h"
#include "otherprogram.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

class ShellViewsTest : public WindowsTest {};

// "quorvel FILE" while the program runs on the display: the running
// program comes up with FILE open, and the second start ends with 0.
TEST_F(ShellViewsTest, ASecondStartWithAFileOpensItInTheRunningProgramAndEnds) {
  qvui::CWxQueuePump pump;
  MakeFrame();
  SizeFrame(1100, 760);
  const std::string run = File("run");
  shell->SetInstanceFolder(run + "/quorvel/");
  ASSERT_TRUE(shell->CheckSingleInstance());
  shell->ListenForLaterStarts();
  const CString path = WriteDemoProject("projects/handed.qvp");
  ASSERT_TRUE(GetQuorvelApp().GetProjectList().empty());

  const pid_t pid = StartProgram({QUORVEL_PROGRAM, std::string(path.GetString())},
                                 {{"XDG_RUNTIME_DIR", run}, {"XDG_CONFIG_HOME", File("second-config")}});
  ASSERT_NE(pid, 0);
  int status = -1;
  bool ended = false;
  const bool came = WaitUntil(
      [&] {
        if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
        return ended && !GetQuorvelApp().GetProjectList().empty();
      },
      20000);
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(came);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_EQ(CString(GetQuorvelApp().GetProjectList().front()->GetProjectFilePath()), path);
  // The second start made no window and wrote no settings of its own.
  EXPECT_FALSE(std::filesystem::exists(File("second-config/quorvel/quorvel.ini")));
  ASSERT_NE(WaitForActivePageView(), nullptr);
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "second-start-opened.png"), "");
}

// A control library that once stopped every start: a folder named like a
// description, a description nested far deeper than any control is (a
// few kilobytes), three hundred damaged ones, a scripted-control package
// whose manifest is nested as deep. The program starts, shows its main
// window, asks nothing, and leaves the library's files as they were.
TEST_F(ShellViewsTest, TheProgramStartsWithADamagedControlLibrary) {
  namespace fs = std::filesystem;
  const fs::path config = File("damaged-config");
  const fs::path controls = config / "quorvel" / "Pelix" / "SysCtrls" / "controls";
  fs::create_directories(controls / "Folder.xml");
  std::string deep = "<root>";
  for (int i = 0; i < 40000; ++i) deep += "<a>";
  std::ofstream(controls / "Deep.xml") << deep;
  for (int i = 0; i < 300; ++i)
    std::ofstream(controls / ("Damaged" + std::to_string(i) + ".xml")) << "<root><a></root>";
  std::ofstream(controls / "Dot.xml") << "<root><TargetXSD>.</TargetXSD><ControlName>Dot</ControlName></root>";
  std::ofstream(controls / "Up.xml") << "<root><TargetXSD>../../..</TargetXSD><ControlName>Up</ControlName></root>";
  const fs::path pivra = config / "quorvel" / "Pelix" / "Pivra";
  fs::create_directories(pivra);
  {
    std::string manifest = "<Manifest><Control Name=\"Deep\">";
    for (int i = 0; i < 40000; ++i) manifest += "<Availability>";
    qv::zip::Writer writer;
    ASSERT_TRUE(writer.Open((pivra / "Deep.zip").string()));
    ASSERT_TRUE(writer.AddBytes("Manifest.xml", manifest.data(), manifest.size(), 1767225600));
    ASSERT_TRUE(writer.Close());
  }
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(controls))
      if (entry.path().filename().string().rfind("Damaged", 0) != 0 || entry.path().filename() == "Damaged7.xml")
        names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ":") +
                        (entry.is_regular_file() ? std::to_string(entry.file_size()) : ""));
    std::sort(names.begin(), names.end());
    return names;
  };
  // The shipped controls join the folder at the first start; what was
  // there stays.
  const std::vector<std::string> before = listing();

  const pid_t pid = StartProgram({QUORVEL_PROGRAM}, {{"XDG_RUNTIME_DIR", File("damaged-run")},
                                                     {"XDG_CONFIG_HOME", config.string()},
                                                     {"XDG_CACHE_HOME", File("damaged-cache")}});
  ASSERT_NE(pid, 0);
  int status = -1;
  bool ended = false;
  const auto endedNow = [&] {
    if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
    return ended;
  };
  ASSERT_TRUE(WaitUntil([&] { return endedNow() || FindXWindowPlace("Quorvel").has_value(); }, 60000));
  // Its start is over when it answers a second start: the project handed
  // over opens in it, its window named after the project, in front (no
  // question over it).
  const CString project = WriteDemoProject("projects/after-start.qvp");
  const pid_t second = ended ? 0
                             : StartProgram({QUORVEL_PROGRAM, std::string(project.GetString())},
                                            {{"XDG_RUNTIME_DIR", File("damaged-run")},
                                             {"XDG_CONFIG_HOME", File("second-config")},
                                             {"XDG_CACHE_HOME", File("damaged-cache")}});
  int secondStatus = -1;
  std::optional<XWindowPlace> main;
  wxImage shot;
  const bool answered =
      second != 0 &&
      WaitUntil(
          [&] {
            if (endedNow()) return true;
            main = FindXWindowPlace("after-start.qvp", true);
            if (!main || main->rect.width < 600) return false;
            if (!XWindowInFrontAt(main->id, main->rect.GetPosition() + wxPoint(main->rect.width / 2, 60))) return false;
            // Drawn: its bars and panes, not one colour over most of
            // it (a window just mapped is blank below its menu).
            shot = qvtest::ScreenPicture(main->rect);
            int other = 0;
            for (int y = 0; y < shot.GetHeight(); ++y)
              for (int x = 0; x < shot.GetWidth(); ++x) other += shot.GetRed(x, y) != 255 ? 1 : 0;
            return other > shot.GetWidth() * shot.GetHeight() / 3;
          },
          60000);
  if (second) {
    if (!WaitUntil([&] { return ::waitpid(second, &secondStatus, WNOHANG) == second; }, 20000)) {
      ::kill(second, SIGKILL);
      ::waitpid(second, &secondStatus, 0);
    }
  }
  const bool running = !endedNow();
  if (running) {
    // A last look before it is ended.
    KeepShot(shot.IsOk() ? shot : qvtest::ScreenPicture(wxRect(0, 0, 1280, 1024)), "damaged-library-start.png");
    ::kill(pid, SIGTERM);
    if (!WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 10000)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
  }
  EXPECT_TRUE(running) << "the program ended at its start with status " << status;
  EXPECT_TRUE(answered);
  EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << secondStatus;
  std::vector<std::string> after = listing();
  after.erase(std::remove_if(after.begin(), after.end(),
                             [&](const std::string& name) {
                               return std::find(before.begin(), before.end(), name) == before.end();
                             }),
              after.end());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(fs::is_regular_file(pivra / "Deep.zip"));
}

// The program started on the display draws its main window without the
// toolkit warning of a control given less room than it needs to draw (the
// zoom slider of the status bar was, at every start).
TEST_F(ShellViewsTest, TheProgramStartsWithoutWarningsOfControlsGivenNoRoom) {
  const std::string errorFile = File("start-errors.txt");
  const pid_t pid = StartProgram({QUORVEL_PROGRAM},
                                 {{"XDG_RUNTIME_DIR", File("start-run")},
                                  {"XDG_CONFIG_HOME", File("start-config")},
                                  {"XDG_CACHE_HOME", File("start-cache")}},
                                 errorFile);
  ASSERT_NE(pid, 0);
  int status = -1;
  bool ended = false;
  wxImage shot;
  wxRect place;
  // Its main window (not the splash) on the screen and drawn: not one
  // colour over most of it.
  const bool drawn = WaitUntil(
      [&] {
        if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
        if (ended) return true;
        const std::optional<XWindowPlace> main = FindXWindowPlace("Quorvel");
        if (!main || main->rect.width < 600) return false;
        place = main->rect;
        shot = qvtest::ScreenPicture(main->rect);
        int other = 0;
        for (int y = 0; y < shot.GetHeight(); ++y)
          for (int x = 0; x < shot.GetWidth(); ++x) other += shot.GetRed(x, y) != 255 ? 1 : 0;
        return other > shot.GetWidth() * shot.GetHeight() / 3;
      },
      60000);
  EXPECT_FALSE(ended) << "the program ended at its start with status " << status;
  EXPECT_TRUE(drawn);
  // Once its bars have taken the state of their commands: the picture
  // stays as it is.
  if (drawn && !ended) shot = SettledScreen(place, 10000);
  if (shot.IsOk()) EXPECT_EQ(CheckShot(shot, "program-started.png"), "");
  if (!ended) {
    ::kill(pid, SIGTERM);
    if (!WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 10000)) KillProgram(pid);
  }
  std::ifstream said(errorFile);
  std::vector<std::string> noRoom;
  for (std::string line; std::getline(said, line);)
    if (line.find("Negative content") != std::string::npos || line.find("GtkScale") != std::string::npos)
      noRoom.push_back(line);
  EXPECT_EQ(noRoom, std::vector<std::string>{});
}

// The screen's picture of the place once another program has drawn it:
// rows of more than one colour over a third of it, and the same picture
// twice a fifth of a second apart (the last one taken after ten seconds).
wxImage SettledScreenPicture(const wxRect& place) {
  wxImage last;
  wxImage now;
  const auto drawn = [](const wxImage& image) {
    int mixed = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
      bool differs = false;
      for (int x = 1; x < image.GetWidth() && !differs; ++x)
        differs = image.GetRed(x, y) != image.GetRed(0, y) || image.GetGreen(x, y) != image.GetGreen(0, y);
      mixed += differs ? 1 : 0;
    }
    return mixed > image.GetHeight() / 3;
  };
  auto next = std::chrono::steady_clock::now();
  WaitUntil([&] {
    if (std::chrono::steady_clock::now() < next) return false;
    next = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    now = qvtest::ScreenPicture(place);
    const bool same = last.IsOk() && now.IsOk() && now.GetSize() == last.GetSize() &&
                      std::equal(now.GetData(), now.GetData() + now.GetWidth() * now.GetHeight() * 3, last.GetData());
    last = now;
    return same && drawn(now);
  });
  return now;
}

// The program dies of a fault (the test sends it SIGSEGV, as a bad memory
// access would): it writes its crash report into the user's state folder,
// naming the project it had open. The next start offers that project
// again; its autosaved copy holds later changes than its file, so Yes
// opens a copy made of it beside the project.
TEST_F(ShellViewsTest, AProgramThatCrashedOffersItsProjectsAgainAtItsNextStart) {
  namespace fs = std::filesystem;
  const CString project = WriteDemoProject("projects/lobby.qvp");
  const std::vector<std::pair<std::string, std::string>> folders = {{"XDG_RUNTIME_DIR", File("crash-run")},
                                                                    {"XDG_CONFIG_HOME", File("crash-config")},
                                                                    {"XDG_CACHE_HOME", File("crash-cache")},
                                                                    {"XDG_STATE_HOME", File("crash-state")}};
  const std::string report = File("crash-state/quorvel/crash.txt");
  pid_t pid = StartProgram({QUORVEL_PROGRAM, std::string(project.GetString())}, folders, File("crash-errors.txt"));
  ASSERT_NE(pid, 0);
  int status = -1;
  const auto endedNow = [&] { return ::waitpid(pid, &status, WNOHANG) == pid; };
  bool ended = false;
  const bool up = WaitUntil(
      [&] {
        ended = ended || endedNow();
        return ended || FindXWindowPlace("lobby.qvp", true).has_value();
      },
      60000);
  if (!up || ended) KillProgram(pid);
  ASSERT_TRUE(up && !ended) << "the program did not come up with the project, status " << status;
  EXPECT_FALSE(fs::exists(report));
  ASSERT_EQ(::kill(pid, SIGSEGV), 0);
  if (!WaitUntil([&] { return endedNow(); }, 30000)) {
    KillProgram(pid);
    FAIL() << "the program did not end of its fault";
  }
  // Ended by the signal, or by the sanitizer that reported it after the
  // crash reporter handed it on.
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
#if QV_ADDRESS_SANITIZER
  {
    // The sanitizer still reports the fault: the crash reporter hands the
    // signal on to its handler.
    std::ifstream said(File("crash-errors.txt"));
    const std::string errors((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
    EXPECT_NE(errors.find("ERROR: AddressSanitizer: SEGV"), std::string::npos) << errors;
  }
#endif
  std::ifstream in(report);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("Crash report\nProgram: Quorvel\n", 0), 0u) << text;
  EXPECT_NE(text.find("Signal: 11 (SIGSEGV)\nBacktrace:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Open projects:\n" + File("projects/lobby.qvp") + "\nEnd of report\n"), std::string::npos)
      << text;
  // What the autosave keeps of changes not saved: "<project>.ASV", here
  // newer than the project's file.
  const CString other = WriteDemoProject("projects/changed.qvp");
  const std::string autoSaved = File("projects/lobby.qvp.ASV");
  fs::copy_file(std::string(other.GetString()), autoSaved);
  fs::last_write_time(autoSaved, fs::last_write_time(File("projects/lobby.qvp")) + std::chrono::seconds(10));

  pid = StartProgram({QUORVEL_PROGRAM}, folders, File("crash-errors-2.txt"));
  ASSERT_NE(pid, 0);
  std::optional<XWindowPlace> box;
  ended = false;
  const bool asked = WaitUntil(
      [&] {
        ended = ended || endedNow();
        box = FindXWindowPlace("Quorvel - Recovery");
        return ended || (box && XWindowInFrontAt(box->id, box->rect.GetPosition() + wxPoint(box->rect.width / 2, 20)));
      },
      60000);
  if (!asked || ended) {
    KeepShot(qvtest::ScreenPicture(wxRect(0, 0, 1280, 1024)), "crash-recovery-not-asked.png");
    KillProgram(pid);
  }
  ASSERT_TRUE(asked && !ended) << "no recovery question, status " << status;
  // Kept for a look, not compared: the question names the test's own
  // folders (the shell's test reads its text).
  KeepShot(SettledScreenPicture(box->rect), "crash-recovery-question.png");
  EXPECT_FALSE(fs::exists(report)) << "the report is offered once";
  EXPECT_TRUE(fs::exists(File("crash-state/quorvel/crash-read.txt")));
  // Yes, the default answer, with Return in the box.
  wxUIActionSimulator sim;
  sim.MouseMove(box->rect.GetPosition() + wxPoint(box->rect.width / 2, 20));
  sim.MouseClick();
  const bool focused = WaitUntil([&] { return HasXFocus(box->id); }, 10000);
  EXPECT_TRUE(focused) << "the question has no keyboard focus";
  sim.Char(WXK_RETURN);
  std::optional<XWindowPlace> main;
  const bool recovered = WaitUntil(
      [&] {
        ended = ended || endedNow();
        main = FindXWindowPlace("lobby (recovered).qvp", true);
        return ended || main.has_value();
      },
      60000);
  // The recovered copy open in the program's window: its project and its
  // first page.
  if (main) EXPECT_EQ(CheckShot(SettledScreenPicture(main->rect), "crash-recovered-project.png"), "");
  if (!ended) {
    ::kill(pid, SIGTERM);
    if (!WaitUntil([&] { return endedNow(); }, 10000)) KillProgram(pid);
  }
  EXPECT_TRUE(recovered && main.has_value()) << "the recovered copy did not open";
  const auto bytes = [](const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(bytes(File("projects/lobby (recovered).qvp")), bytes(autoSaved));
}

// Asks the window manager to close the top-level window of the title, as
// a click on its title bar's close button does.
void CloseFromWindowManager(const wxString& title) {
  const std::optional<XWindowPlace> place = FindXWindowPlace(title.utf8_string());
  ASSERT_TRUE(place.has_value()) << title;
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = place->id;
  event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // asked for by the user
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  XCloseDisplay(display);
}

// The window manager's close does nothing while the configuration tool
// drives the program or while the program is busy; the program's own
// close (File > Exit, the tool's request) still ends it.
TEST_F(ShellViewsTest, TheWindowManagersCloseWaitsWhileTheToolDrivesOrTheProgramIsBusy) {
  qvui::CWxQueuePump pump;
  MakeFrame();
  SizeFrame(900, 600);
  frame->SetTitle("Quorvel close case");
  ASSERT_TRUE(WaitUntil([&] { return FindXWindowPlace("Quorvel close case").has_value(); }));
  int asked = 0;
  frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& e) {
    ++asked;
    e.Skip();
  });
  shell->App().SetWizardMode(TRUE);
  CloseFromWindowManager("Quorvel close case");
  ASSERT_TRUE(WaitUntil([&] { return asked == 1; }));
  PumpUntilIdle();
  EXPECT_TRUE(frame->IsShown());
  EXPECT_FALSE(frame->IsBeingDeleted());
  shell->App().SetWizardMode(FALSE);
  {
    CBusyScope busy(CBusyScope::kBusy | CBusyScope::kNoNotify);
    CloseFromWindowManager("Quorvel close case");
    ASSERT_TRUE(WaitUntil([&] { return asked == 2; }));
    PumpUntilIdle();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(frame->IsBeingDeleted());
  }
  // The tool's own request ends the program even in its mode.
  shell->App().SetWizardMode(TRUE);
  shell->RequestClose();
  ASSERT_TRUE(WaitUntil([&] { return !wxTopLevelWindows.Find(frame); }));
  frame = nullptr;
  shell->App().SetWizardMode(FALSE);
}

// The memory watchdog runs by itself every few seconds once the program
// is up: the memory-limit flag follows what it reads, and with the
// program's "_EnableMemoryCheck_" switch the status bar shows a gauge of
// the share of the 3 GB limit in use, coloured by it.
TEST_F(ShellViewsTest, TheMemoryWatchdogRunsOnItsOwnAndShowsItsGaugeWhenAskedTo) {
  // The program's queue carries the frame's posted messages.
  qvui::CWxQueuePump pump;
  struct Case {
    bool gauge;
    std::uint64_t bytes;
    int load;
    bool limit;
    const char* text;
    wxColour bar;
    const char* picture;
  };
  const std::uint64_t mib = 1024 * 1024;
  const Case cases[] = {
      {false, 3200 * mib, 40, true, nullptr, {}, nullptr},
      {true, 512 * mib, 40, false, "Mem Used: 16%(512MB)", wxColour(0, 255, 0), "shell-memory-gauge-green.png"},
      {true, 2253 * mib, 40, false, "Mem Used: 73%(2.2GB)", wxColour(255, 0, 0), "shell-memory-gauge-red.png"},
      // A full machine: the limit is reached and the gauge not drawn.
      {true, 700 * mib, 95, true, nullptr, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    shell->m_bMemoryCheck = c.gauge ? TRUE : FALSE;
    shell->SetMemoryReader([&c] { return MemoryStatus{c.bytes, c.load}; });
    MakeFrame();
    SizeFrame(1100, 700);
    ASSERT_FALSE(shell->IsMemoryLimitReached());
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    if (c.limit) {
      // No command asks for it: the frame's own tick does.
      ASSERT_TRUE(WaitUntil([&] { return shell->IsMemoryLimitReached() != FALSE; }, 10000));
    }
    wxWindow* gauge = nullptr;
    if (c.text) {
      ASSERT_TRUE(WaitUntil(
          [&] {
            gauge = wxWindow::FindWindowByName("MemoryGauge", status);
            return gauge && gauge->IsShownOnScreen() && gauge->GetLabel() == c.text;
          },
          10000))
          << (gauge ? gauge->GetLabel() : wxString("no gauge"));
      // In the fifth pane, its colour on the bar's left end.
      wxRect pane;
      ASSERT_TRUE(status->GetFieldRect(4, pane));
      EXPECT_TRUE(pane.Contains(gauge->GetRect().GetTopLeft())) << gauge->GetRect().x;
      gauge->Refresh();
      gauge->Update();
      const wxImage shot = ScreenShot(gauge->GetScreenRect());
      EXPECT_EQ(wxColour(shot.GetRed(3, 3), shot.GetGreen(3, 3), shot.GetBlue(3, 3)), c.bar);
      if (c.picture)
        EXPECT_EQ(CheckShot(SettledShot(wxRect(status->ClientToScreen(pane.GetPosition()), pane.GetSize())), c.picture),
                  "");
    } else {
      EXPECT_EQ(wxWindow::FindWindowByName("MemoryGauge", status), nullptr);
    }
    ASSERT_TRUE(DestroyAndWait(frame));
    frame = nullptr;
    shell->SetMemoryLimitReached(FALSE);
  }
  shell->SetMemoryReader({});
}

// A tool bar dragged off its row by its gripper floats, and the layout is
// saved at once: a program that ends without closing its window (killed,
// or crashed) starts again with the bar where it was put.
TEST_F(ShellViewsTest, AToolBarMovedByItsGripperIsKeptAtOnce) {
  MakeFrame();
  SizeFrame(1100, 760);
  auto* bar = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane("LayoutTools").window);
  ASSERT_NE(bar, nullptr);
  ASSERT_FALSE(frame->Aui().GetPane("LayoutTools").IsFloating());
  ASSERT_TRUE(WaitUntil([&] { return bar->IsShownOnScreen() && bar->GetClientSize().x > 40; }));
  PumpUntilIdle();
  qvtest::Mouse mouse;
  wxUIActionSimulator& sim = mouse.Simulator();
  const wxPoint grip(3, bar->GetClientSize().y / 2);
  ASSERT_TRUE(mouse.MoveTo(bar, grip));
  ASSERT_TRUE(mouse.Down(bar));
  // The hand moves the bar down into the page area in steps, then lets go.
  const wxPoint start = bar->ClientToScreen(grip);
  const wxPoint end = frame->ClientToScreen(wxPoint(frame->GetClientSize().x / 2, frame->GetClientSize().y / 2));
  for (int step = 1; step <= 8; ++step) {
    const wxPoint at = start + (end - start) * step / 8;
    sim.MouseMove(at);
    WaitUntil([&] { return wxGetMousePosition() == at; }, 2000);
    PumpUntilIdle();
  }
  sim.MouseUp();
  ASSERT_TRUE(WaitUntil([&] { return !wxGetMouseState().LeftIsDown(); }));
  ASSERT_TRUE(WaitUntil([&] { return frame->Aui().GetPane("LayoutTools").IsFloating(); }, 5000));
  PumpUntilIdle();
  EXPECT_EQ(
      CheckShot(SettledShot(frame->Aui().GetPane("LayoutTools").frame->GetScreenRect()), "shell-toolbar-floated.png"),
      "");
  // Gone without its close (nothing saved then), the next frame has the
  // bar floating.
  ASSERT_TRUE(DestroyAndWait(frame));
  frame = nullptr;
  MakeFrame();
  EXPECT_TRUE(frame->Aui().GetPane("LayoutTools").IsFloating());
  EXPECT_TRUE(frame->IsPaneShown("LayoutTools"));
}

class ShellViewsUse : public SyntheticUserTest {
 protected:
  // The demo's first page on the screen with a button of the case's own,
  // clear of the page's other objects; null members when any is missing.
  struct Page {
    qv::windows::CPageViewWindow* window = nullptr;
    CPageView* view = nullptr;
    CPrjItem* page = nullptr;
    CDrawObj* button = nullptr;
  };
  Page OpenFirstPageWithButton() {
    Page p;
    MakeFrame();
    frame->SetSize(0, 0, 1280, 900);
    CPrjDoc* demo = OpenDemo();
    if (!demo) return p;
    frame->SyncProjects();
    p.page = demo->FindPageByName(demo->GetFirstPageName());
    if (!p.page) return p;
    frame->ShowPage(*demo, *p.page);
    if (!WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == p.page; })) return p;
    p.window = frame->ActivePageView();
    p.view = p.window->View();
    p.button = CQWNObjectFactory().NewObject(20, TRUE, 300, 460, 420, 520);
    p.button->SetPageItem(p.page);
    if (p.page->AddObject(p.button) != 1) return Page{};
    p.window->Raise();
    p.window->SetFocus();
    // The screen shows the page before the pointer goes to it.
    WaitUntil([&] {
      if (!p.window->IsShownOnScreen() || p.window->GetClientSize().x <= 0) return false;
      p.window->Refresh(false);
      p.window->Update();
      return Difference(ClientShot(p.window), ExpectedPicture(*p.view, p.window->GetClientSize())) < 0.0005;
    });
    return p;
  }
  void ClickObject(Page& p, CDrawObj* object) {
    CPoint centre = object->GetPosition().CenterPoint();
    p.view->DocToClient(centre);
    Click(p.window, wxPoint(centre.x, centre.y));
  }
};

// Ctrl+C and Ctrl+V on one page: the copy lands 8 pixels right and down
// of the button; Delete asks first when expert mode is off, and No keeps it.
TEST_F(ShellViewsUse, CtrlVOnThePageCopiedFromPutsTheCopyBesideItAndDeleteAsksFirst) {
  Page p = OpenFirstPageWithButton();
  ASSERT_NE(p.button, nullptr);
  ClickObject(p, p.button);
  ASSERT_TRUE(WaitUntil([&] { return p.view->GetSelectedObjects() == std::vector<CDrawObj*>{p.button}; }));
  Press('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return qv::ui::IsClipboardFormatAvailable(qv::model::kObjectClipboardFormat); }));
  const size_t objects = p.view->GetPageObjects().size();
  Press('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return p.view->GetPageObjects().size() == objects + 1; }));
  CDrawObj* copy = p.view->GetPageObjects().back();
  EXPECT_EQ(copy->GetPosition(), CRect(308, 468, 428, 528));
  EXPECT_EQ(p.view->GetSelectedObjects(), std::vector<CDrawObj*>{copy});
  p.window->Refresh(false);
  WaitUntilShownAsPainted(p.window, *p.view);
  EXPECT_EQ(CheckShot(SettledClientShot(p.window), "paste-beside-original.png"), "");

  WritePrivateProfileString("Application", "ExpertMode", "False", GetQuorvelApp().GetIniFilePath());
  int asked = 0;
  const shelltest::ScopedAnswer answering(answer, [&](const qv::ui::MessageBoxRequest& request) {
    ++asked;
    EXPECT_STREQ(request.text, "Are you sure you wish to delete the selected object(s) ?");
    return asked == 1 ? IDNO : IDYES;
  });
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return asked == 1; }));
  PumpUntilIdle();
  EXPECT_EQ(p.view->GetPageObjects().size(), objects + 1);
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return p.view->GetPageObjects().size() == objects; }));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(p.view->GetPageObjects().back(), p.button);
  answer = nullptr;  // closing the project asks its own questions
}

// Watches the compile's progress window while the compile runs (the
// window handles its events meanwhile, so the timer runs): whether it had
// the keyboard focus on its Cancel button.
class FocusWatch : public PacedTimer {
 public:
  FocusWatch() { Begin(20); }
  ~FocusWatch() override { End(); }
  void Look() override {
    wxDialog* dialog = ShownDialog(qv::windows::CCompileProgressModel::kTitle);
    if (!dialog) return;
    seen = true;
    wxWindow* cancel = dialog->FindWindow("m_cancel");
    wxWindow* focus = wxWindow::FindFocus();
    states.insert(std::string(dialog->IsActive() ? "active" : "inactive") +
                  (cancel && cancel->IsEnabled() ? "/cancel" : "/no-cancel") +
                  (focus == cancel ? "/focused"
                   : focus         ? "/focus-elsewhere:" + focus->GetName().utf8_string()
                                   : "/no-focus"));
    if (dialog->IsActive() && cancel && cancel->IsEnabled() && focus == cancel) focused = true;
    if (focused) shot = ScreenShot(dialog->GetScreenRect());  // the last picture
  }
  bool seen = false;
  bool focused = false;
  std::set<std::string> states;  // what the window was seen as
  wxImage shot;
};

// The progress window of a compile takes the keyboard focus, on its
// Cancel button, so Cancel is drawn (and works) as the active button.
TEST_F(ShellViewsUse, TheCompileProgressWindowHasTheFocusOnCancel) {
  Page p = OpenFirstPageWithButton();
  ASSERT_NE(p.window, nullptr);
  ClickObject(p, p.button);
  ASSERT_TRUE(WaitUntil([&] { return p.window->HasFocus(); }));
  {
    FocusWatch watch;
    Press(WXK_F12);
    ASSERT_TRUE(
        WaitUntil([&] { return watch.seen && !ShownDialog(qv::windows::CCompileProgressModel::kTitle); }, 60000));
    std::string seen;
    for (const std::string& state : watch.states) seen += state + " ";
    EXPECT_TRUE(watch.focused) << seen;
    if (watch.shot.IsOk()) KeepShot(watch.shot, "compile-progress-focused.png");
  }
}

// The Display menu: Highlight All SubPages frames the page's references,
// Display Grouped Objects marks the groups; both show on the canvas.
TEST_F(ShellViewsUse, TheDisplayMenuHighlightsSubpagesAndMarksGroups) {
  Page p = OpenFirstPageWithButton();
  ASSERT_NE(p.button, nullptr);
  CPrjDoc* demo = p.page->GetDocument();
  CPrjItem* subpage = demo->CreatePageItem("Display Keypad", TRUE);
  ASSERT_NE(subpage, nullptr);
  subpage->SetPageSize(160, 100);
  CDrawObj* reference = p.page->AddSubpageReference(subpage, 480, 440, nullptr);
  ASSERT_NE(reference, nullptr);
  CDrawObj* partner = CQWNObjectFactory().NewObject(20, TRUE, 300, 540, 420, 600);
  partner->SetPageItem(p.page);
  ASSERT_EQ(p.page->AddObject(partner), 1);
  p.page->CreateGroup({p.button, partner});
  qv::objects::SetDisplayMarks(GetQuorvelApp(), false, false);
  p.window->SetFocus();
  Choose(qv::views::kCmdToggleHighlightSubpages);
  Choose(qv::views::kCmdToggleGroupMarks);
  EXPECT_TRUE(p.page->GetPageData()->m_bHighlightSubpages);
  EXPECT_TRUE(qv::objects::DisplaysGroups(&GetQuorvelApp()));
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  wxMenuItem* item = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(qv::views::kCmdToggleHighlightSubpages));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsChecked());
  p.window->Refresh(false);
  const wxImage shot = WaitUntilShownAsPainted(p.window, *p.view);
  EXPECT_EQ(CheckShot(shot, "display-highlight-and-groups.png"), "");
  // The reference's frame in the highlight colour.
  CPoint edge = reference->GetPosition().TopLeft();
  edge.Offset(0, 30);
  p.view->DocToClient(edge);
  EXPECT_EQ(wxColour(shot.GetRed(edge.x, edge.y), shot.GetGreen(edge.x, edge.y), shot.GetBlue(edge.x, edge.y)),
            wxColour(255, 140, 0));
  qv::objects::SetDisplayMarks(GetQuorvelApp(), false, false);
}

// Display > List Subpages...: the page's references with their joins;
// the last one selected, "Make Hidden" and OK hide it.
TEST_F(ShellViewsUse, ListSubpagesFromTheDisplayMenuHidesTheReferenceMadeHidden) {
  Page p = OpenFirstPageWithButton();
  ASSERT_NE(p.button, nullptr);
  CPrjDoc* demo = p.page->GetDocument();
  CPrjItem* subpage = demo->CreatePageItem("List Keypad", TRUE);
  ASSERT_NE(subpage, nullptr);
  auto* reference = p.page->AddSubpageReference(subpage, 480, 440, nullptr);
  ASSERT_NE(reference, nullptr);
  reference->SetMainJoin(42);
  // The rows: the page's own references first, the one added last.
  const std::vector<SubpageListRow> rows = p.view->BuildSubpageList();
  ASSERT_FALSE(rows.empty());
  const unsigned last = static_cast<unsigned>(rows.size() - 1);
  EXPECT_STREQ(rows.back().text, "(Visible) List Keypad ( join: 42 )");
  wxString madeHidden;
  {
    DialogHand hand("Subpage References", [&](wxDialog& dialog) {
      auto* list = Child<wxListBox>(dialog, "m_list");
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->GetCount(), rows.size());
      EXPECT_EQ(list->GetString(last), "(Visible) List Keypad ( join: 42 )");
      wxWindow* hide = dialog.FindWindow("m_makeHidden");
      ASSERT_NE(hide, nullptr);
      EXPECT_FALSE(hide->IsEnabled());
      // The last row clicked: the buttons come on.
      const wxRect item = list->GetClientRect();
      ASSERT_TRUE(RepeatUntil(
          [&] {
            list->EnsureVisible(static_cast<int>(last));
            for (int y = item.height - 2; y > 0; y -= 3)
              if (list->HitTest(wxPoint(item.width / 3, y)) == static_cast<int>(last)) {
                // The toolkit's list inside the box takes the pointer: the
                // click is waited on as the selection it makes.
                wxUIActionSimulator sim;
                sim.MouseMove(list->ClientToScreen(wxPoint(item.width / 3, y)));
                sim.MouseClick();
                return;
              }
          },
          [&] { return list->IsSelected(static_cast<int>(last)) && hide->IsEnabled(); }));
      Click(hide);
      ASSERT_TRUE(WaitUntil([&] { return list->GetString(last).StartsWith("(Hidden)"); }, 3000));
      madeHidden = list->GetString(last);
      Shoot(dialog, "list-subpages.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    p.window->SetFocus();
    Choose(qv::views::kCmdListSubpages);
    EXPECT_TRUE(hand.Seen());
  }
  EXPECT_EQ(madeHidden, "(Hidden)List Keypad ( join: 42)");
  EXPECT_FALSE(reference->IsVisible());
}

class ShellViewsDrop : public SyntheticUserTest {
 protected:
  // Drags the files from a small window of their own, as from the
  // desktop's file manager, and lets go over the point of the target
  // window: the button goes down in that window, the drag starts as the
  // pointer moves on, and the pointer carries it in steps to the target
  // while the drag runs its own loop. The drag's answer (wxDragNone when
  // it was refused).
  wxDragResult DragFilesOnto(const std::vector<std::string>& paths, wxWindow* target, wxPoint at) {
    auto* files = new wxFrame(nullptr, wxID_ANY, "Files", wxPoint(1050, 40), wxSize(180, 120));
    EXPECT_TRUE(ShowAndWait(files));
    wxDragResult result = wxDragError;
    bool started = false;
    files->Bind(wxEVT_MOTION, [&](wxMouseEvent& e) {
      if (started || !e.LeftIsDown()) return;
      started = true;
      wxFileDataObject data;
      for (const std::string& path : paths) data.AddFile(path);
      wxDropSource source(data, files);
      result = source.DoDragDrop(wxDrag_CopyOnly);
    });
    const wxPoint from = files->ClientToScreen(wxPoint(90, 60));
    const wxPoint to = target->ClientToScreen(at);
    int step = 0;
    constexpr int kSteps = 12;
    wxTimer carrier;
    carrier.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (!started) return;
      ++step;
      if (step <= kSteps)
        m_sim.MouseMove(from + (to - from) * step / kSteps);
      else if (step == kSteps + 3)
        m_sim.MouseUp();
    });
    EXPECT_TRUE(m_mouse.MoveTo(files, wxPoint(90, 60)));
    m_sim.MouseDown();
    WaitForButton(true);
    carrier.Start(60);
    // A few pixels on with the button down start the drag.
    for (int nudge = 1; nudge <= 3 && !started; ++nudge) {
      m_sim.MouseMove(from + wxPoint(4 * nudge, 4 * nudge));
      WaitUntil([&] { return started; }, 1000);
    }
    EXPECT_TRUE(WaitUntil([&] { return started && result != wxDragError; }, 20000));
    carrier.Stop();
    if (wxGetMouseState().LeftIsDown()) m_sim.MouseUp();
    WaitForButton(false);
    EXPECT_TRUE(DestroyAndWait(files));
    return result;
  }
};

// A project file dragged from the desktop and dropped on the main window
// (here on the empty page area) opens; a file of another kind is refused
// with a message, and nothing is taken while a dialog holds the program.
TEST_F(ShellViewsDrop, AProjectFileDroppedOnTheMainWindowOpensAndOtherFilesAreRefused) {
  MakeFrame();
  SizeFrame(1000, 700);
  const CString path = WriteDemoProject("projects/dropped.qvp");
  wxWindow* pages = frame->Aui().GetPane(CMainFrame::kPageArea).window;
  ASSERT_NE(pages, nullptr);
  ASSERT_TRUE(GetQuorvelApp().GetProjectList().empty());
  const wxPoint middle(pages->GetClientSize().x / 2, pages->GetClientSize().y / 2);
  EXPECT_EQ(DragFilesOnto({std::string(path.GetString())}, pages, middle), wxDragCopy);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().size() == 1; }));
  EXPECT_EQ(CString(GetQuorvelApp().GetProjectList().front()->GetProjectFilePath()), path);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "dropped-project-opened.png"), "");

  // A text file: the message, and nothing more opens.
  const std::string note = File("note.txt");
  { std::ofstream(note) << "not a project\n"; }
  messages.clear();
  EXPECT_EQ(DragFilesOnto({note}, pages, middle), wxDragCopy);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
  EXPECT_EQ(messages.front(), "The selected file with extension .TXT is not a valid Norvane file.");
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);

  // While a dialog holds the program the main window is disabled: a
  // project dropped then is not taken.
  const CString other = WriteDemoProject("projects/refused.qvp");
  frame->Disable();
  EXPECT_NE(DragFilesOnto({std::string(other.GetString())}, pages, middle), wxDragCopy);
  frame->Enable();
  PumpUntilIdle();
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
}

// A picture dragged from the desktop: dropped on the resource tree it is
// imported into the project open, among its image files; dropped on the
// page area the main window takes it as it takes every file, for a
// project, and says that a picture is none.
TEST_F(ShellViewsDrop, APictureDroppedOnTheResourceTreeIsImportedAndOnThePagesIsRefused) {
  MakeFrame();
  SizeFrame(1000, 700);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  ASSERT_NE(WaitForActivePageView(), nullptr);
  const std::string picture = File("desktop/harbour.png");
  {
    qv::image::Image image(24, 16, qv::image::Rgba{220, 120, 20, 255});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodePng(image, bytes));
    std::filesystem::create_directories(File("desktop"));
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ASSERT_EQ(demo->FindResource(CResourceItem::kImage, "harbour.png"), nullptr);

  // On the page area: the message, and nothing more opens or is imported.
  wxWindow* pages = frame->Aui().GetPane(CMainFrame::kPageArea).window;
  ASSERT_NE(pages, nullptr);
  const wxPoint middle(pages->GetClientSize().x / 2, pages->GetClientSize().y / 2);
  messages.clear();
  EXPECT_EQ(DragFilesOnto({picture}, pages, middle), wxDragCopy);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(messages.front(), "The selected file with extension .PNG is not a valid Norvane file.");
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_EQ(demo->FindResource(CResourceItem::kImage, "harbour.png"), nullptr);

  // On the resource tree: the project takes the picture.
  ASSERT_TRUE(ClickWorkspaceTab(0));
  qv::windows::CWorkspaceTree* tree = frame->GetWorkspaceBar()->ResourceTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return tree->IsShownOnScreen(); }));
  messages.clear();
  EXPECT_EQ(DragFilesOnto({picture}, tree, wxPoint(tree->GetClientSize().x / 2, 20)), wxDragCopy);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindResource(CResourceItem::kImage, "harbour.png") != nullptr; }, 10000))
      << Said();
  EXPECT_TRUE(messages.empty()) << Said();
  // The tree lists it among the project's image files.
  qv::windows::CResTreeModel& model = frame->GetWorkspaceBar()->ResourceModel();
  const qv::windows::TreeItem project = model.GetProjectItemOf(demo);
  qv::windows::TreeItem images = 0;
  for (qv::windows::TreeItem child : model.GetChildren(project))
    if (model.GetText(child) == "Image Files") images = child;
  ASSERT_NE(images, qv::windows::kNoTreeItem);
  bool listed = false;
  for (qv::windows::TreeItem child : model.GetChildren(images))
    listed = listed || model.GetText(child) == "harbour.png";
  EXPECT_TRUE(listed);
  model.SetExpanded(project, true);
  model.SetExpanded(images, true);
  tree->SyncFromModel(true);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "dropped-picture-imported.png"), "");
}

}  // namespace
}  // namespace qvguitest
