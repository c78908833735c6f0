/*
 * Drives the compile progress through complete and cut-short compiles and checks the results, the
 * bars and the text written. The dialog keeps the state and passes it to its view; a view can
 * answer a pump with a cancel, which then turns the results of later page and project calls to 0.
 * The text tests print into a memory stream and compare the whole output, which may be read only
 * after the stream is closed. The dialog does not own its view, so each view is declared before
 * the dialog that uses it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qvprogress/progress.h"

namespace {

// Asks to cancel on the given pump.
class CancelOnPump : public qv::IProgressView {
 public:
  explicit CancelOnPump(int n) : m_n(n) {}
  // From the given pump on, the answer stays true, not just once.
  bool Pump(const qv::ProgressState&) override { return ++m_pumps >= m_n; }
  int m_pumps = 0;

 private:
  int m_n;
};

}  // namespace

TEST(Progress, CancelComesThroughThePump) {
  CancelOnPump view(3);
  CCmplProgressDlg dlg(nullptr, "/p/Demo.qvz", "Panel", "MyProject", 2, &view);
  EXPECT_EQ(dlg.Open(), 1);
  dlg.PeekMsgLoop();
  dlg.PeekMsgLoop();
  EXPECT_EQ(dlg.IsCanceled(), 0);
  dlg.PeekMsgLoop();
  EXPECT_EQ(dlg.IsCanceled(), 1);
  // No page was begun, so this 0 comes from the cancel alone.
  EXPECT_EQ(dlg.EndCmplPage(), 0);
  EXPECT_EQ(dlg.EndCmplPrj(), 0);
}

TEST(Progress, EndResultIsFailureAfterFailOrCancel) {
  {
    CCmplProgressDlg dlg(nullptr, "p", "t", "MyProject", 1);
    // The result depends only on the failed and cancelled flags; with neither set, a compile
    // without a single page succeeds.
    EXPECT_EQ(dlg.EndCmplPrj(), 1);
  }
  {
    CCmplProgressDlg dlg(nullptr, "p", "t", "MyProject", 1);
    dlg.OnCmplFailed();
    EXPECT_EQ(dlg.EndCmplPrj(), 0);
  }
  {
    CCmplProgressDlg dlg(nullptr, "p", "t", "MyProject", 1);
    dlg.SetFailed(1);
    EXPECT_EQ(dlg.EndCmplPrj(), 0);
  }
  {
    CCmplProgressDlg dlg(nullptr, "p", "t", "MyProject", 1);
    dlg.Cancel();
    EXPECT_EQ(dlg.EndCmplPrj(), 0);
  }
}

TEST(Progress, BarsFollowPagesAndControls) {
  CCmplProgressDlg dlg(nullptr, "p", "t", "MyProject", 4);
  dlg.BeginCmplPage("Main", 4);
  // The project bar counts finished pages: (1 - 1) * 100 / 4 = 0 when page 1 begins and 1 * 100 /
  // 4 = 25 when it ends.
  EXPECT_EQ(dlg.GetPrjBarCurPos(), 0);
  dlg.ProcessingPgBar();
  EXPECT_EQ(dlg.State().pageBar, 25);
  dlg.EndCmplPage();
  EXPECT_EQ(dlg.GetPrjBarCurPos(), 25);
  dlg.BeginCmplPage("Second", 0);
  dlg.ProcessingPgBar();  // no controls announced: the bar stays
  EXPECT_EQ(dlg.State().pageBar, 0);
  dlg.SetPrjPrgBar(140);
  EXPECT_EQ(dlg.GetPrjBarCurPos(), 100);
}

TEST(Progress, TextViewWritesOneLinePerPageAndTheEnd) {
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  {
    qv::CTextProgressView view(out);
    CCmplProgressDlg dlg(nullptr, "Demo.qvz", "t", "MyProject", 2, &view);
    dlg.Open();
    dlg.BeginCmplPage("Main", 1);
    dlg.EndCmplPage();
    dlg.BeginCmplPage("Popup", 1);
    dlg.Cancel();
    dlg.EndCmplPrj();
    // The second call computes the same result but sends no further Closed, so the last line
    // appears once.
    dlg.EndCmplPrj();  // closes once
  }
  std::fclose(out);
  EXPECT_EQ(std::string(buf, len), "Compiling Demo.qvz (2 pages)\n[1/2] Main\n[2/2] Popup\nCompile cancelled.\n");
  free(buf);
}

// The family adds a hidden page after those the compile announced: the
// bars count it, the text's counter stays within the announced count.
TEST(Progress, APageBeyondTheAnnouncedCountIsShownAsAdded) {
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  {
    qv::CTextProgressView view(out);
    CCmplProgressDlg dlg(nullptr, "Demo.qvz", "t", "MyProject", 1, &view);
    dlg.Open();
    dlg.BeginCmplPage("Main", 1);
    dlg.EndCmplPage();
    EXPECT_EQ(dlg.GetPrjBarCurPos(), 100);
    dlg.BeginCmplPage("_QUORVEL_Sound_Manager_QUORVEL_", 0);
    EXPECT_EQ(dlg.State().pageTotal, 2);
    // The total grew to 2, so the bar falls from 100 back to (2 - 1) * 100 / 2 = 50. The text view
    // still holds the 1 it announced and therefore writes page 2 as added.
    EXPECT_EQ(dlg.GetPrjBarCurPos(), 50);
    dlg.EndCmplPage();
    EXPECT_EQ(dlg.GetPrjBarCurPos(), 100);
    dlg.EndCmplPrj();
  }
  std::fclose(out);
  EXPECT_EQ(std::string(buf, len),
            "Compiling Demo.qvz (1 page)\n[1/1] Main\n[added] _QUORVEL_Sound_Manager_QUORVEL_\nCompile finished.\n");
  free(buf);
}

TEST(Progress, TextViewWritesNamesAsUtf8) {
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  {
    qv::CTextProgressView view(out);
    // Names in the program's code page (Windows-1252): "Grüße", "Über".
    CCmplProgressDlg dlg(nullptr,
                         "Gr\xFC\xDF"
                         "e.qvz",
                         "t", "MyProject", 1, &view);
    dlg.Open();
    // The literal is split because b and e are hex digits and would otherwise be read as part of
    // the escape before them.
    dlg.BeginCmplPage(
        "\xDC"
        "ber",
        1);
    dlg.EndCmplPrj();
  }
  std::fclose(out);
  EXPECT_EQ(std::string(buf, len),
            "Compiling Gr\xC3\xBC\xC3\x9F"
            "e.qvz (1 page)\n[1/1] \xC3\x9C"
            "ber\nCompile finished.\n");
  free(buf);
}

TEST(Progress, HiddenTextViewWritesNothing) {
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  {
    qv::CTextProgressView view(out);
    CCmplProgressDlg dlg(nullptr, "Demo.qvz", "t", "MyProject", 1, &view);
    // This must come before Open, which would otherwise write the first line. The dialog still
    // calls the view; it is the view that checks the flag.
    dlg.SetShowDlgFlag(0);
    dlg.Open();
    dlg.BeginCmplPage("Main", 1);
    dlg.EndCmplPrj();
  }
  std::fclose(out);
  EXPECT_EQ(len, 0u);
  free(buf);
}
