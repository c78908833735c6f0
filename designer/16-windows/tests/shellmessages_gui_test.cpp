// What the rest of the program asks of the main window by message: the
// cursor put back where it was (after the window was brought up), and a
// page of an open project brought up in its tab (opened when it has none,
// unless the memory limit refuses another page editor).
#include <algorithm>

#include "qvshell/shell.h"
#include "qvui/window.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

using FrameMessages = SyntheticUserTest;

constexpr UINT kMoveCursor = 33319;

TEST_F(FrameMessages, TheCursorMessageMovesThePointerToThePointOfTheScreenItNames) {
  MakeFrame();
  SizeFrame(900, 700, 20, 20);
  for (const wxPoint& client : {wxPoint(120, 90), wxPoint(400, 300)}) {
    const wxPoint target = frame->ClientToScreen(client);
    EXPECT_EQ(qvui::SendMessage(frame->GetMessageWindow(), kMoveCursor, static_cast<WPARAM>(target.x),
                                static_cast<LPARAM>(target.y)),
              0);
    EXPECT_TRUE(WaitUntil([&] { return wxGetMousePosition() == target; }, 3000))
        << wxGetMousePosition().x << "," << wxGetMousePosition().y;
  }
}

TEST_F(FrameMessages, APageTheShellActivatesComesUpInItsTabUnlessTheMemoryLimitRefusesAnotherEditor) {
  // What is posted to the frame arrives as in the program, through the
  // message queue's pump.
  qvui::CWxQueuePump pump;
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  const std::vector<CPrjItem*> pages = CMainFrame::VisiblePages(demo);
  ASSERT_GE(pages.size(), 3u);
  CPrjItem* first = frame->ActivePageView()->Page();
  // Pages other than the one on top, one still without an editor.
  std::vector<CPrjItem*> others;
  for (CPrjItem* page : pages)
    if (page != first && !page->IsSubpage()) others.push_back(page);
  ASSERT_GE(others.size(), 2u);
  auto editorOf = [&](CPrjItem* page) {
    const int tab = FindTab(frame, page);
    return tab >= 0 ? frame->PageViewOfTab(tab) : nullptr;
  };
  CPrjItem* fresh = nullptr;
  for (CPrjItem* page : others)
    if (!editorOf(page) && !fresh) fresh = page;
  ASSERT_NE(fresh, nullptr);

  // The memory limit reached (the machine's memory nearly all in use, as
  // the watchdog reads it): the page without an editor is refused with the
  // warning, and the page on top stays.
  bool full = true;
  shell->SetMemoryReader([&] {
    MemoryStatus status;
    status.workingSet = 1 << 20;
    status.load = full ? 95 : 10;
    return status;
  });
  shell->SetMemoryLimitReached(TRUE);
  shell->PostActivatePageView(fresh, 0);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
  PumpUntilIdle();
  EXPECT_EQ(frame->ActivePageView()->Page(), first);
  EXPECT_EQ(editorOf(fresh), nullptr);
  EXPECT_NE(messages.back().find("memory"), std::string::npos) << messages.back();
  full = false;
  shell->SetMemoryLimitReached(FALSE);
  messages.clear();

  // Posted: the page comes up in its tab and becomes the project's active
  // page; the open pages count one more.
  const int counted = shell->GetOpenPageCount();
  shell->PostActivatePageView(fresh, 0);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == fresh; }));
  EXPECT_EQ(demo->GetActivePageItem(), fresh);
  EXPECT_EQ(shell->GetOpenPageCount(), counted + 1);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PageArea"), "frame-activated-page.png"), "");

  // Sent: the first page, which has its editor, comes back on top without
  // counting again.
  shell->PostActivatePageView(first, 1);
  EXPECT_EQ(frame->ActivePageView()->Page(), first);
  EXPECT_EQ(shell->GetOpenPageCount(), counted + 1);
  EXPECT_TRUE(messages.empty());
  shell->SetMemoryReader({});
}

}  // namespace
