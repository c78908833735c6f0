// A progress window's bars as the screen shows them while the work holds
// the event loop: each value is drawn when it is set, read back from the X
// server's frame buffer with no event handled in between.
#include "qvuiwx/drawnow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "qvtest/windowwaits.h"
#include "qvtest/xscreen.h"

namespace {

// The share of the bar the screen shows filled.
double DrawnFill(wxWindow& bar) { return qvtest::BarFill(qvtest::ScreenPicture(bar.GetScreenRect())); }

// Whether the screen shows the bar drawn at all (its trough over the
// window's ground: more than one colour).
bool Drawn(wxWindow& bar) {
  const wxImage shot = qvtest::ScreenPicture(bar.GetScreenRect());
  const unsigned char* data = shot.GetData();
  const size_t bytes = static_cast<size_t>(shot.GetWidth()) * static_cast<size_t>(shot.GetHeight()) * 3;
  for (size_t i = 3; i < bytes; i += 3)
    if (data[i] != data[0] || data[i + 1] != data[1] || data[i + 2] != data[2]) return true;
  return false;
}

class DrawNowTest : public ::testing::Test {
 protected:
  // The toolkit is started once for the program.
  static void SetUpTestSuite() {
    static const bool once = [] {
      if (wxTheApp) return true;
      static char name[] = "qv_uiwx_gui_tests";
      static char* argv[] = {name, nullptr};
      int count = 1;
      wxApp::SetInstance(new wxApp());
      return wxEntryStart(count, argv);
    }();
    started = once;
    // Idle events and shown windows need a loop, as the program has.
    static wxEventLoop loop;
    if (started && !wxEventLoopBase::GetActive()) wxEventLoopBase::SetActive(&loop);
    // The X server's maps are watched before the first window is shown.
    if (started) qvtest::WatchServerMaps();
  }
  void SetUp() override {
    ASSERT_TRUE(started) << "no display";
    dialog = new wxDialog(nullptr, wxID_ANY, "Progress");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxGauge** bar : {&pages, &steps}) {
      *bar = new wxGauge(dialog, wxID_ANY, 100, wxDefaultPosition, wxSize(360, 16));
      sizer->Add(*bar, 0, wxALL, 10);
    }
    dialog->SetSizerAndFit(sizer);
    ASSERT_TRUE(qvtest::ShowAndWait(dialog));
    // Both bars drawn empty before the work begins. (The toolkit draws a
    // window first a moment after the window manager has mapped it, later
    // still on a loaded machine.)
    ASSERT_TRUE(qvtest::WaitUntil(
        [&] { return Drawn(*pages) && Drawn(*steps) && DrawnFill(*pages) == 0 && DrawnFill(*steps) == 0; }));
  }
  void TearDown() override {
    if (dialog) qvtest::DestroyAndWait(dialog);
  }

  static inline bool started = false;
  wxDialog* dialog = nullptr;
  wxGauge* pages = nullptr;
  wxGauge* steps = nullptr;
};

TEST_F(DrawNowTest, EachValueOfTheBarsIsOnTheScreenWhenItIsSet) {
  struct Step {
    int pagesRange, pagesValue, stepsRange, stepsValue;
    bool changed;
    double pagesShown, stepsShown;
  };
  // The work's steps one after another, as a compile of three pages sets
  // them: nothing but the bars' values changes between them.
  const std::vector<Step> work = {
      {3, 0, 100, 50, true, 0.0, 0.5},                                    // the first page, half way
      {3, 1, 100, 100, true, 1 / 3.0, 1},                                 // the first page done
      {3, 1, 100, 0, true, 1 / 3.0, 0},                                   // the second begun: the inner bar empties
      {3, 1, 100, 0, false, 1 / 3.0, 0},                                  // the same values again: nothing set
      {3, 2, 100, 30, true, 2 / 3.0, 0.3}, {3, 7, 100, 250, true, 1, 1},  // beyond the ranges: kept within them
      {100, 20, 100, -5, true, 0.2, 0},                                   // a new range, and a value below it
  };
  for (size_t i = 0; i < work.size(); ++i) {
    const Step& s = work[i];
    SCOPED_TRACE("step " + std::to_string(i));
    const bool a = qvuiwx::ShowGauge(*pages, s.pagesRange, s.pagesValue);
    const bool b = qvuiwx::ShowGauge(*steps, s.stepsRange, s.stepsValue);
    EXPECT_EQ(a || b, s.changed);
    qvuiwx::DrawNow(*dialog);
    // Within two pixels of the bar's width.
    EXPECT_NEAR(DrawnFill(*pages), s.pagesShown, 2.0 / pages->GetSize().x);
    EXPECT_NEAR(DrawnFill(*steps), s.stepsShown, 2.0 / steps->GetSize().x);
  }
  EXPECT_EQ(pages->GetRange(), 100);
  EXPECT_EQ(pages->GetValue(), 20);
  EXPECT_EQ(steps->GetValue(), 0);
}

}  // namespace
