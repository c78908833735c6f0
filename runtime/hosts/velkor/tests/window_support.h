// What the Velkor program's window tests share: waiting on a condition while
// the wx loop and the runtime's queue run, and the test program's start
// under a display.
#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "qvui/msgloop.h"
#include "velkorengine/xengine.h"

namespace velkortest {

inline constexpr int kWait = 10000;

// Runs the wx loop and the runtime's queue until done holds (or ms pass);
// answers whether it held.
inline bool PumpUntil(const std::function<bool()>& done, int ms = kWait) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->Yield(true);
    qvui::PumpMessages();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// The test program's main: the cases run on a wx application with the
// engine set up (listing them needs no display); 1 without a display.
inline int RunWindowTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  wxApp::SetInstance(new wxApp);
  int wxArgc = 1;
  if (!wxEntryStart(wxArgc, argv)) {
    std::fprintf(stderr, "the window tests need a display\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  wxInitAllImageHandlers();
  velkorengine::Initialize();
  const int rc = RUN_ALL_TESTS();
  wxEntryCleanup();
  return rc;
}

}  // namespace velkortest
