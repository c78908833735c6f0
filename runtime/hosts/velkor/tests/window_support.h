// What the Velkor program's window tests share: waiting on a condition while
// the wx loop and the runtime's queue run, and the test program's start
// under a display.
#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "loopbackdiscovery.h"
#include "qvui/msgloop.h"
#include "velkorengine/xengine.h"

namespace velkortest {

inline constexpr int kWait = 10000;

// The loopback options followed by the given arguments.
inline std::vector<std::string> WithLoopbackDiscovery(const std::vector<std::string>& args) {
  std::vector<std::string> all = kLoopbackDiscovery;
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

// Runs the wx loop and the runtime's queue until done holds (at most ms
// milliseconds); answers whether it held. Between checks it blocks until the
// next event comes, at most 20 ms (the runtime's queue wakes the loop when a
// message is posted to it; the controller simulator's threads are asked
// again after that).
inline bool PumpUntil(const std::function<bool()>& done, int ms = kWait) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    wxTheApp->ProcessPendingEvents();
    while (wxEventLoopBase::GetActive() && wxEventLoopBase::GetActive()->Pending())
      wxEventLoopBase::GetActive()->Dispatch();
    qvui::PumpMessages();
    wxTheApp->ProcessIdle();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->DispatchTimeout(20);
  }
}

// Handles what is pending (the windows' events, the runtime's messages
// and timers due) until nothing is left.
inline void Settle() {
  PumpUntil([] { return !wxTheApp->HasPendingEvents() && qvui::PumpMessages() == 0; });
}

// Waits until the pointer is at the point of the window on the X server;
// the button events that follow reach the window after the move.
inline bool MovePointer(wxUIActionSimulator& input, wxWindow* window, wxPoint at) {
  const wxPoint screen = window->ClientToScreen(at);
  input.MouseMove(screen);
  return PumpUntil([&] { return wxGetMousePosition() == screen; });
}

// What the window shows now, read back from the display.
inline wxImage Screenshot(wxWindow* window, int width, int height) {
  window->Refresh(false);
  window->Update();
  Settle();
  wxClientDC client(window);
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC memory(bitmap);
  memory.Blit(0, 0, width, height, &client, 0, 0);
  memory.SelectObject(wxNullBitmap);
  return bitmap.ConvertToImage();
}

// The pixels that differ between a screenshot and a surface of the engine.
inline int Differences(const wxImage& shot, HBITMAP engine, int width, int height) {
  int differ = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = engine->Pixel(x, y);
      if (shot.GetRed(x, y) != GetRValue(c) || shot.GetGreen(x, y) != GetGValue(c) ||
          shot.GetBlue(x, y) != GetBValue(c))
        ++differ;
    }
  return differ;
}

inline COLORREF At(const wxImage& shot, int x, int y) {
  return RGB(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
}

// Keeps a picture for people to look at in the build's artifact folder
// (made when missing); false when it could not be written.
inline bool SaveArtifact(const wxImage& picture, const std::string& name) {
  std::error_code error;
  std::filesystem::create_directories(QV_ARTIFACT_DIR, error);
  return picture.SaveFile(std::string(QV_ARTIFACT_DIR) + "/" + name, wxBITMAP_TYPE_PNG);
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
  // What wx logs goes to the test's output: a message box would wait for a
  // click nobody gives and hold the case until its time is up.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  // A loop is active, as in the program, so that waits block on its events.
  wxEventLoop loop;
  wxEventLoopBase::SetActive(&loop);
  wxInitAllImageHandlers();
  velkorengine::Initialize();
  const int rc = RUN_ALL_TESTS();
  wxEntryCleanup();
  return rc;
}

}  // namespace velkortest
