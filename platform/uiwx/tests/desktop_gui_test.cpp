// Windows of another program on the display, found by their titles: the
// windows are made here with Xlib on a connection of their own, as another
// program would make them, and the window manager lists them.
#include "qvuiwx/desktop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "qvtest/xscreen.h"

namespace {

using qvuiwx::DesktopWindowLook;
using qvuiwx::FindDesktopWindow;

std::string Show(const std::optional<DesktopWindowLook>& look) {
  if (!look) return "none";
  return std::string(look->enabled ? "enabled" : "held") + (look->hasEnabledPopup ? " with popup" : "");
}

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no display";
  }
  void TearDown() override {
    if (display) XCloseDisplay(display);
  }

  Window Make(const std::string& name, Window transientFor = None, bool modal = false) {
    return qvtest::MakeForeignWindow(display, name, transientFor, modal);
  }
  void Close(Window window) {
    XDestroyWindow(display, window);
    XFlush(display);
  }

  // What the lookup answers once the window manager has caught up (it
  // lists, frames and marks the windows in its own time).
  std::string LookOnceSettled(const std::string& name, const std::string& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string seen;
    while (std::chrono::steady_clock::now() < deadline) {
      seen = Show(FindDesktopWindow(name));
      if (seen == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return seen;
  }

  Display* display = nullptr;
  const std::string title = "Brevald \xE2\x80\x93 Tool " + std::to_string(::getpid());
};

TEST_F(DesktopWindowTest, AWindowIsFoundByItsTitleAndHeldByAModalDialogStandingOverIt) {
  EXPECT_EQ(Show(FindDesktopWindow(title)), "none");
  const Window main = Make(title);
  EXPECT_EQ(LookOnceSettled(title, "enabled"), "enabled");
  // Only the whole title finds it.
  EXPECT_EQ(Show(FindDesktopWindow(title.substr(0, title.size() - 1))), "none");
  EXPECT_EQ(Show(FindDesktopWindow("")), "none");

  const Window palette = Make("Palette", main);
  EXPECT_EQ(LookOnceSettled(title, "enabled with popup"), "enabled with popup");
  Close(palette);
  EXPECT_EQ(LookOnceSettled(title, "enabled"), "enabled");

  const Window dialog = Make("Question", main, true);
  EXPECT_EQ(LookOnceSettled(title, "held with popup"), "held with popup");
  // A modal dialog of the dialog holds it in turn: no popup of the main
  // window is free then.
  const Window inner = Make("Inner question", dialog, true);
  EXPECT_EQ(LookOnceSettled(title, "held"), "held");
  Close(inner);
  Close(dialog);
  EXPECT_EQ(LookOnceSettled(title, "enabled"), "enabled");

  Close(main);
  EXPECT_EQ(LookOnceSettled(title, "none"), "none");
}

TEST_F(DesktopWindowTest, AWindowTitledOnlyTheOldWayIsFoundToo) {
  const std::string plain = "Brevald plain " + std::to_string(::getpid());
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 120, 80, 0, 0,
                                            WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, window, plain.c_str());
  XMapWindow(display, window);
  XFlush(display);
  EXPECT_EQ(LookOnceSettled(plain, "enabled"), "enabled");
  Close(window);
}

TEST_F(DesktopWindowTest, WithoutADisplayNothingIsFound) {
  const std::string previous = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  const Window main = Make(title);
  EXPECT_EQ(LookOnceSettled(title, "enabled"), "enabled");
  ::setenv("DISPLAY", ":9999", 1);
  EXPECT_EQ(Show(FindDesktopWindow(title)), "none");
  ::setenv("DISPLAY", previous.c_str(), 1);
  Close(main);
}

}  // namespace
