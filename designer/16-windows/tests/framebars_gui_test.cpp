// The frame's docking bars as a designer meets them: a bar left floating
// past the edge of the screen comes back onto it when it is shown again.
#include <wx/aui/aui.h>
#include <wx/display.h>

#include "qvwinmodels/framecommands.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

using FrameBarsUse = SyntheticUserTest;

// View > Kelvo Graphics Control Browser, put away while the browser floats
// partly beyond the right edge of the screen and chosen again: the browser
// shows 30 pixels inside the edge, its size kept.
TEST_F(FrameBarsUse, TheControlBrowserShownAgainComesBackOntoTheScreen) {
  shell->LoadControlLibrary();
  ASSERT_NE(OpenProjectOfPanel("PELIX-UI").page, nullptr);
  ASSERT_TRUE(shell->GetActiveDocument()->IsFlashPageProject());
  wxAuiPaneInfo& pane = frame->Aui().GetPane("ControlBrowser");
  ASSERT_TRUE(pane.IsOk());
  if (!pane.IsShown()) Choose(qv::windows::cmd::kControlBrowser);
  ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen(); }));
  const wxRect screen = wxDisplay(0u).GetClientArea();
  pane.Float().FloatingPosition(screen.width - 120, 150).FloatingSize(300, 400);
  frame->Aui().Update();
  ASSERT_TRUE(WaitUntil([&] { return pane.frame && pane.frame->IsShownOnScreen(); }));
  // Moved there as a drag by its caption leaves it.
  pane.frame->Move(screen.width - 120, 150);
  wxRect before;
  ASSERT_TRUE(WaitUntil([&] {
    before = pane.frame->GetScreenRect();
    return before.GetRight() >= screen.width;
  })) << "the window manager kept the browser on the screen: " << before.x << "," << before.width;

  Choose(qv::windows::cmd::kControlBrowser);
  ASSERT_TRUE(WaitUntil([&] { return !pane.window->IsShownOnScreen(); }));
  EXPECT_TRUE(pane.IsFloating());
  Choose(qv::windows::cmd::kControlBrowser);
  ASSERT_TRUE(WaitUntil([&] { return pane.frame && pane.frame->IsShownOnScreen(); }));
  wxRect after;
  EXPECT_TRUE(WaitUntil([&] {
    after = pane.frame->GetScreenRect();
    return after.x == screen.width - before.width - 30;
  })) << after.x << " " << screen.width << " " << before.width;
  EXPECT_EQ(after.GetSize(), before.GetSize());
  EXPECT_EQ(after.y, before.y);
  EXPECT_LT(after.GetRight(), screen.width);
  KeepShot(SettledShot(screen), "control-browser-back-on-screen.png");
}

}  // namespace
}  // namespace qvguitest
