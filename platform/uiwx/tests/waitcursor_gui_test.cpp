// The program's wait cursor in a wx program: the toolkit's busy cursor,
// nested as the program nests it, and the hooks before it back when they
// are put back.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <string>

#include "qvui/cursor.h"
#include "qvuiwx/wxhost.h"

namespace {

class WaitCursorTest : public ::testing::Test {
 protected:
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
  }
  void SetUp() override { ASSERT_TRUE(started) << "no display"; }
  static inline bool started = false;
};

TEST_F(WaitCursorTest, TheProgramsWaitCursorIsTheToolkitsBusyCursorNestedAndTheOldHooksComeBack) {
  std::string log;
  const qv::ui::WaitCursorHooks before =
      qv::ui::SetWaitCursorHooks({[&](HWND) { log += "begin "; }, [&](HWND) { log += "end "; }});
  const qv::ui::WaitCursorHooks replaced = qvui::InstallWxWaitCursor();
  ASSERT_FALSE(wxIsBusy());
  qv::ui::BeginWaitCursor(nullptr);
  EXPECT_TRUE(wxIsBusy());
  // A window as carrier: the busy cursor is the program's all the same.
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Busy");
  qv::ui::BeginWaitCursor(reinterpret_cast<HWND>(frame));
  qv::ui::EndWaitCursor(reinterpret_cast<HWND>(frame));
  EXPECT_TRUE(wxIsBusy()) << "the outer wait still holds";
  qv::ui::EndWaitCursor(nullptr);
  EXPECT_FALSE(wxIsBusy());
  // An end without a begin changes nothing.
  qv::ui::EndWaitCursor(nullptr);
  EXPECT_FALSE(wxIsBusy());
  frame->Destroy();

  // The hooks the installer replaced are the ones before it.
  qv::ui::SetWaitCursorHooks(replaced);
  qv::ui::BeginWaitCursor(nullptr);
  qv::ui::EndWaitCursor(nullptr);
  EXPECT_EQ(log, "begin end ");
  EXPECT_FALSE(wxIsBusy());
  qv::ui::SetWaitCursorHooks(before);
}

}  // namespace
