// The memory watchdog and the open-page budget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvapp/app.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/richpages.h"
#include "qvui/msgloop.h"
#include "qvui/timers.h"
#include "qvui/window.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

// 64 bits wide on purpose: products such as kGiB * 25 / 10 pass through about 26.8 billion, which
// 32 bits cannot hold.
constexpr std::uint64_t kGiB = 1073741824ull;

// Stands in for the gauge control and keeps the last value of each setter. The starting position
// of -1 is no percentage, so a test that still finds it knows the gauge was not updated.
class RecordingGauge : public IMemoryGauge {
 public:
  void SetPosition(int percent) override { position = percent; }
  void SetBarColor(COLORREF c) override {
    color = c;
    // Counts calls, not different colours, so setting the same colour again would show too.
    ++colorChanges;
  }
  void SetText(const CString& t) override { text = t.GetString(); }
  int position = -1;
  COLORREF color = 0xFFFFFFFF;
  int colorChanges = 0;
  std::string text;
};

// The shell updates its gauge just while the application has a main window, so each test gets a
// small frame of its own.
class MemoryTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    qvui::RegisterClass("MemoryTestFrame", qvui::DefWindowProc);
    frame = qvui::CreateWindow("MemoryTestFrame", "", 0, 0, 0, 10, 10, nullptr);
    GetQuorvelApp().SetMainWindow(frame);
    shell = MakeShell();
    shell->SetMemoryGauge(&gauge);
  }
  void TearDown() override {
    // The shell goes first: it holds a pointer to the gauge and may have an idle timer running on
    // the frame destroyed next.
    shell.reset();
    qvui::DestroyWindow(frame);
    qvui::UnregisterClass("MemoryTestFrame");
    ShellTest::TearDown();
  }
  HWND frame = nullptr;
  RecordingGauge gauge;
  std::unique_ptr<CQuorvelShell> shell;
};

// Percentages are cut, not rounded: 9/10 GiB is 966367641 bytes after the integer division, a hair
// under 30% of 3 GiB, and shows as 29%. The megabytes are rounded, 921.6 to 922. Colours are
// COLORREF values with red in the lowest byte, so the rows run green, yellow, red and black.
TEST_F(MemoryTest, TheGaugeShowsTheUseOfTheThreeGigabyteLimitInItsColours) {
  struct Case {
    std::uint64_t bytes;
    int position;
    COLORREF color;
    const char* text;
    BOOL limit;
  } const cases[] = {
      {kGiB * 9 / 10, 29, 0x00FF00, "Mem Used: 29%(922MB)", FALSE},
      {kGiB * 16 / 10, 53, 0x00FFFF, "Mem Used: 53%(1.6GB)", FALSE},
      {kGiB * 25 / 10, 83, 0x0000FF, "Mem Used: 83%(2.5GB)", FALSE},
      // Exactly 3 GiB: the flag is raised and the bar turns black.
      {3 * kGiB, 100, 0, "Mem Used: 100%(3.0GB)", TRUE},
      {kGiB * 9 / 10, 29, 0x00FF00, "Mem Used: 29%(922MB)", FALSE},
  };
  // One shell takes all rows in order, so the last row also proves that the flag falls and the bar
  // turns green again once the use drops below the limit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    shell->UpdateMemoryGauge(c.bytes, nullptr);
    EXPECT_EQ(gauge.position, c.position);
    EXPECT_EQ(gauge.color, c.color);
    EXPECT_EQ(gauge.text, c.text);
    EXPECT_EQ(shell->IsMemoryLimitReached(), c.limit);
  }
}

// In this band the text and percentage still follow the use; 12/10 GiB is cut to just under 40%
// and shows 39%.
TEST_F(MemoryTest, BetweenOneAndOneAndAHalfGigabytesNeitherColourNorFlagChange) {
  shell->UpdateMemoryGauge(kGiB * 9 / 10, nullptr);
  const int changes = gauge.colorChanges;
  // Raised by hand, since a flag that is already down could not show whether the update leaves it
  // alone.
  shell->SetMemoryLimitReached(TRUE);
  shell->UpdateMemoryGauge(kGiB * 12 / 10, nullptr);
  EXPECT_EQ(gauge.colorChanges, changes);
  EXPECT_EQ(gauge.color, 0x00FF00u);
  EXPECT_TRUE(shell->IsMemoryLimitReached());
  EXPECT_EQ(gauge.text, "Mem Used: 39%(1.2GB)");
}

// The load limit is exclusive: 91 raises the flag and skips the gauge, while 90 goes on to the
// gauge, where half a GiB is 16% of the limit and lowers the flag again.
TEST_F(MemoryTest, ALoadAboveNinetyPercentRaisesTheFlagWithoutUpdatingTheGauge) {
  shell->SetMemoryReader([] { return MemoryStatus{kGiB / 2, 91}; });
  shell->OnMemoryCheck(0);
  EXPECT_TRUE(shell->IsMemoryLimitReached());
  EXPECT_EQ(gauge.position, -1);
  shell->SetMemoryReader([] { return MemoryStatus{kGiB / 2, 90}; });
  shell->OnMemoryCheck(0);
  EXPECT_FALSE(shell->IsMemoryLimitReached());
  EXPECT_EQ(gauge.position, 16);
}

// The three calls give one line each, in order: the load of 95, the page counted, and 3.5 GiB,
// which is 3584 MB. The marker file has to exist before the shell is constructed.
TEST_F(MemoryTest, DiagnosticMessagesGoToTheOutputWindowWithTheMarkerFile) {
  std::ofstream(File("settings/_debugflash_")) << "";
  CQuorvelShell diagnostic(GetQuorvelApp());
  diagnostic.CreateSettings(Ini());
  diagnostic.SetMemoryReader([] { return MemoryStatus{kGiB, 95}; });
  diagnostic.OnMemoryCheck(0);
  diagnostic.CheckOpenPages(1);
  diagnostic.SetMemoryReader([] { return MemoryStatus{3 * kGiB + kGiB / 2, 10}; });
  diagnostic.OnMemoryCheck(0);
  const std::vector<CString>& lines = diagnostic.Output().GetLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_STREQ(lines[0], ">--->>> QVP MESSAGE : Physical memory is low 95% used. Flag raised.");
  EXPECT_STREQ(lines[1], ">--->>> QVP MESSAGE : Curently opened pages 1");
  EXPECT_STREQ(lines[2], ">--->>> QVP MESSAGE : Quorvel hit 3 GB limit. Memory flag raised.( mem used 3584Mb ).");
  // The Kelvo Graphics lines follow the switch while the program runs.
  EXPECT_TRUE(diagnostic.RichPageState().verboseContainerLog);
}

TEST_F(MemoryTest, WithoutTheMarkerFileTheKelvoGraphicsLinesAreNotDebugged) {
  {
    std::ofstream(File("settings/_debugflash_")) << "";
    CQuorvelShell diagnostic(GetQuorvelApp());
    ASSERT_TRUE(diagnostic.RichPageState().verboseContainerLog);
  }
  std::filesystem::remove(File("settings/_debugflash_"));
  CQuorvelShell plain(GetQuorvelApp());
  EXPECT_FALSE(plain.RichPageState().verboseContainerLog);
  // Two programs at once keep their own switch.
  std::ofstream(File("settings/_debugflash_")) << "";
  CQuorvelShell diagnostic(GetQuorvelApp());
  EXPECT_TRUE(diagnostic.RichPageState().verboseContainerLog);
  // The switch is read once, in the constructor: the marker file is back by now, yet the earlier
  // shell keeps its FALSE.
  EXPECT_FALSE(plain.RichPageState().verboseContainerLog);
  std::filesystem::remove(File("settings/_debugflash_"));
}

// The return value tells whether the flag is up, however the warning is delivered; the message
// count staying at 1 shows that a compile is not stopped by a box.
TEST_F(MemoryTest, TheLimitWarningIsAMessageBoxOrALineDuringACompile) {
  EXPECT_FALSE(shell->WarnIfMemoryLimitReached());
  shell->SetMemoryLimitReached(TRUE);
  EXPECT_TRUE(shell->WarnIfMemoryLimitReached());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], CQuorvelShell::kMemoryWarning);
  shell->m_bCompileRunning = TRUE;
  EXPECT_TRUE(shell->WarnIfMemoryLimitReached());
  EXPECT_EQ(messages.size(), 1u);
  ASSERT_EQ(shell->Output().GetLines().size(), 1u);
  EXPECT_STREQ(shell->Output().GetLines()[0],
               "Warning! Allocated memory limit has been reached. Please close some projects, pages or other "
               "applications to free up memory.");
}

// The argument selects the action: 0 asks whether one more page may open, 1 counts a page, -1
// takes one back, 2 recounts from the open projects, and 3 asks like 0 but shows no message.
TEST_F(MemoryTest, TheOpenPageBudgetCountsAndRefusesAtItsLimit) {
  for (int i = 0; i < 16; ++i) {
    ASSERT_TRUE(shell->CheckOpenPages(0));
    shell->CheckOpenPages(1);
  }
  EXPECT_FALSE(shell->CheckOpenPages(3));
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(shell->CheckOpenPages(0));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Total maximum number of pages that can be opened is 16.");
  // During a compile the budget is not enforced.
  shell->m_bCompileRunning = TRUE;
  EXPECT_TRUE(shell->CheckOpenPages(0));
  shell->m_bCompileRunning = FALSE;
  // Brings the count from 16 to 15, so there is room for one page again.
  shell->CheckOpenPages(-1);
  EXPECT_TRUE(shell->CheckOpenPages(0));
  // A recount asks every open project for its open pages.
  shell->CheckOpenPages(2);
  EXPECT_EQ(shell->GetOpenPageCount(), 0);  // no project is open
}

// Whether a message of that number waits for the window (left waiting).
bool Queued(HWND window, UINT message) {
  qvui::MSG msg;
  // The filter runs from the message to itself, so other messages in the queue cannot give a false
  // hit.
  return qvui::PeekMessage(&msg, window, message, message, qvui::PM_NOREMOVE) != FALSE;
}

TEST_F(MemoryTest, GivingUpThePageOpenQueueStopsTheFramesIdleTimerAndDoesNotBringTheFrameUp) {
  constexpr UINT kActivateTop = 32252;
  constexpr UINT_PTR kIdleTimer = 1125;
  shell->SetIdleTimer(1, 1);
  EXPECT_FALSE(shell->IsIdleDone());
  // The limit of open pages reached: the queue is given up.
  shell->SetMemoryLimitReached(TRUE);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  EXPECT_TRUE(shell->WarnIfMemoryLimitReached());
  EXPECT_TRUE(shell->IsIdleDone());
  EXPECT_FALSE(Queued(frame, kActivateTop));
  // The timer was the frame's own and is gone.
  EXPECT_FALSE(qvui::KillTimer(frame, kIdleTimer));
  // The counter-check for the FALSE above: a running timer is found on this frame under this
  // number.
  shell->SetIdleTimer(1, 1);
  EXPECT_TRUE(qvui::KillTimer(frame, kIdleTimer));
}

// 3 GiB would raise the flag if a main window were there, so the check covers the flag as well as
// the gauge.
TEST_F(MemoryTest, WithoutAMainWindowTheGaugeIsLeftAlone) {
  GetQuorvelApp().SetMainWindow(nullptr);
  shell->UpdateMemoryGauge(3 * kGiB, nullptr);
  EXPECT_EQ(gauge.position, -1);
  EXPECT_FALSE(shell->IsMemoryLimitReached());
}

TEST_F(MemoryTest, TheProcessMemoryIsRead) {
  const MemoryStatus status = CQuorvelShell::ReadProcessMemory();
  EXPECT_GT(status.workingSet, 0u);
  EXPECT_GE(status.load, 0);
  EXPECT_LE(status.load, 100);
}

}  // namespace
