// The configuration tool hides the design program while it works for it
// and shows it again, through the automation object on a private session
// bus of the test's own.
#include <gio/gio.h>

#include <cstdlib>
#include <string>

#include "gui_test_support.h"
#include "qvapp/appmsgbox.h"
#include "qvdbustest/testclient.h"
#include "qvshell/automation.h"

namespace {

using namespace qvguitest;
using qvdbus::testing::Answer;
using qvdbus::testing::TestClient;

// The share of pixels that are not black.
double LitShare(const wxImage& image) {
  if (!image.IsOk()) return 0.0;
  const unsigned char* p = image.GetData();
  const long count = static_cast<long>(image.GetWidth()) * image.GetHeight();
  long lit = 0;
  for (long i = 0; i < count; ++i, p += 3) lit += (p[0] | p[1] | p[2]) != 0;
  return count ? static_cast<double>(lit) / static_cast<double>(count) : 0.0;
}

class AutomationWindowTest : public WindowsTest {
 protected:
  void SetUp() override {
    // A bus of the test's own, before anything connects to one. Starting
    // it takes the display away (for the bus's own children); the windows
    // need it back.
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    bus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(bus);
    if (!kept.empty()) setenv("DISPLAY", kept.c_str(), 1);
    WindowsTest::SetUp();
  }
  void TearDown() override {
    SetQuietMode(0);
    WindowsTest::TearDown();
    g_test_dbus_down(bus);
    g_object_unref(bus);
  }
  Answer Call(TestClient& client, const char* method) {
    return client.Call(qv::automation::kBusName, qv::automation::kObjectPath, qv::automation::kInterfaceName, method);
  }
  GTestDBus* bus = nullptr;
};

TEST_F(AutomationWindowTest, TheToolHidesTheMainWindowAndShowsItAgain) {
  MakeFrame();
  SizeFrame(1000, 700);
  // The main window is on the screen first (a window hidden before the
  // window manager has mapped it is shown again when the map comes).
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(frame); }));
  SyncWithServer();
  ASSERT_TRUE(shell->StartAutomation());
  TestClient client;
  ASSERT_TRUE(client.Connected());

  Answer hidden = Call(client, "Hide");
  ASSERT_EQ(hidden.error, "");
  EXPECT_EQ(hidden.items.at(0).number, 0);
  WaitUntil([&] { return !frame->IsShown(); });
  EXPECT_FALSE(frame->IsShown());
  EXPECT_EQ(IsQuietMode(), 1);
  // Hidden already: hiding again changes nothing more.
  EXPECT_EQ(Call(client, "Hide").items.at(0).number, 0);

  Answer shown = Call(client, "ShowMaximized");
  ASSERT_EQ(shown.error, "");
  EXPECT_EQ(shown.items.at(0).number, 0);
  WaitUntil([&] { return frame->IsShown() && OnScreen(frame); });
  ASSERT_TRUE(frame->IsShown());
  EXPECT_EQ(IsQuietMode(), 0);
  // Shown again, the frame paints its bars (a window not yet painted is
  // black on the virtual display).
  wxImage shot;
  WaitUntil([&] {
    frame->Refresh();
    frame->Update();
    shot = ScreenShot(frame->GetScreenRect());
    return LitShare(shot) > 0.5;
  });
  EXPECT_GT(LitShare(shot), 0.5);
  KeepShot(shot, "automation-shown-again.png");
}

}  // namespace
