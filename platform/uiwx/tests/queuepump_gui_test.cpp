// The queue pump that runs the user-interface thread's queue inside the
// wxWidgets loop, destroyed by a message it pumps (as a program's end is
// decided by one of its own messages): it stops there, touching nothing of
// itself, and a pump made afterwards runs the queue again.
#include "qvuiwx/wxhost.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include "qvtest/windowwaits.h"
#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "qvui/timers.h"
#include "qvui/window.h"

namespace {

constexpr UINT kEndPump = 0x0400 + 7;
constexpr UINT kCount = 0x0400 + 8;

qvui::CWxQueuePump* g_pump = nullptr;
int g_counted = 0;

LRESULT EndingProc(qvui::HWND, UINT message, WPARAM, LPARAM) {
  if (message == kEndPump) {
    delete g_pump;
    g_pump = nullptr;
  } else if (message == kCount) {
    ++g_counted;
  }
  return 0;
}

void NoTimerWork(qvui::HWND, UINT, UINT_PTR, DWORD) {}

class QueuePumpTest : public ::testing::Test {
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
    static wxEventLoop loop;
    if (started && !wxEventLoopBase::GetActive()) wxEventLoopBase::SetActive(&loop);
  }
  static inline bool started = false;
};

TEST_F(QueuePumpTest, APumpDestroyedByAMessageItPumpsStopsThereAndANewOneRunsTheQueue) {
  ASSERT_TRUE(started) << "no display";
  qvui::RegisterClass("QueuePumpTestWindow", EndingProc);
  qvui::HWND window = qvui::CreateWindow("QueuePumpTestWindow", "", qvui::WS_POPUP, 0, 0, 1, 1, nullptr);
  ASSERT_NE(window, nullptr);
  // A timer of the thread, so that a pump would schedule its next round.
  const UINT_PTR timer = qvui::SetTimer(nullptr, 0, 60000, &NoTimerWork);
  g_pump = new qvui::CWxQueuePump();
  qvui::PostMessage(window, kEndPump, 0, 0);
  ASSERT_TRUE(qvtest::WaitUntil([] { return g_pump == nullptr; }));
  // A message posted now waits for the next pump.
  qvui::PostMessage(window, kCount, 0, 0);
  qvui::CWxQueuePump next;
  ASSERT_TRUE(qvtest::WaitUntil([] { return g_counted == 1; }));
  qvui::KillTimer(nullptr, timer);
  qvui::DestroyWindow(window);
}

}  // namespace
