// The page view under a display: what it draws on the screen against its own
// drawing, and editing with synthetic mouse and keys.
#include "gui_test_support.h"

namespace {

using namespace qvguitest;

TEST_F(WindowsTest, PageViewDrawsTheFirstPageAndEditsItWithSyntheticEvents) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  Pump(600);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(window->Page(), CMainFrame::VisiblePages(demo)[0]);
  window->Raise();
  window->SetFocus();
  Pump(400);

  // The first page as drawn, and as the view paints it off the screen.
  // Each picture on the screen is kept beside what the view paints off the
  // screen for the same client area, and must match it.
  auto check = [&](const char* name) {
    window->Refresh(false);
    window->Update();
    Pump(400);
    const wxImage shot = ClientShot(window);
    KeepShot(shot, name);
    const wxImage expected = ExpectedPicture(*view, window->GetClientSize());
    KeepShot(expected, (std::string("expected-") + name).c_str());
    const double difference = Difference(shot, expected);
    std::printf("%s: %.4f of the pixels differ from the view's own picture\n", name, difference);
    EXPECT_LT(difference, 0.0005) << name;
  };
  check("page-view-1-opened.png");

  CPrjItem* page = window->Page();
  const size_t before = view->GetPageObjects().size();
  const std::vector<BYTE> atOpening = qv::document::WritePageRecord(*page);
  // Insert a button by dragging with the button tool.
  frame->RunCommand(qv::views::kCmdToolButton);
  wxUIActionSimulator sim;
  auto screen = [&](int x, int y) { return window->ClientToScreen(wxPoint(x, y)); };
  sim.MouseMove(screen(40, 300));
  Pump(100);
  sim.MouseDown();
  Pump(100);
  sim.MouseMove(screen(90, 320));
  Pump(100);
  sim.MouseMove(screen(140, 340));
  Pump(100);
  sim.MouseUp();
  Pump(300);
  ASSERT_EQ(view->GetPageObjects().size(), before + 1);
  CDrawObj* button = view->GetPageObjects().back();
  EXPECT_EQ(button->GetClassID(), 20);
  const CRect placed = button->GetPosition();
  check("page-view-2-inserted.png");
  const std::vector<BYTE> inserted = qv::document::WritePageRecord(*page);

  // Move it with the selection tool.
  frame->RunCommand(qv::views::kCmdToolSelect);
  sim.MouseMove(screen(placed.CenterPoint().x, placed.CenterPoint().y));
  Pump(100);
  sim.MouseDown();
  Pump(100);
  sim.MouseMove(screen(placed.CenterPoint().x + 60, placed.CenterPoint().y + 10));
  Pump(100);
  sim.MouseMove(screen(placed.CenterPoint().x + 120, placed.CenterPoint().y + 20));
  Pump(100);
  sim.MouseUp();
  Pump(300);
  button = view->GetPageObjects().back();
  EXPECT_NE(button->GetPosition(), placed);
  check("page-view-3-moved.png");
  const std::vector<BYTE> moved = qv::document::WritePageRecord(*page);

  // Undo (Ctrl+Z) gives the inserted page back, redo (Ctrl+Y) the moved one.
  window->SetFocus();
  Pump(100);
  sim.Char('z', wxMOD_CONTROL);
  Pump(300);
  EXPECT_EQ(qv::document::WritePageRecord(*page), inserted);
  check("page-view-4-undone.png");
  sim.Char('y', wxMOD_CONTROL);
  Pump(300);
  EXPECT_EQ(qv::document::WritePageRecord(*page), moved);
  check("page-view-5-redone.png");
  // Two undos give the page as it was opened.
  frame->RunCommand(qv::views::kCmdUndo);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(qv::document::WritePageRecord(*page), atOpening);
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowsTest, PageViewFollowsThePageSizeAndAssignsJoinsByClick) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  Pump(600);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  ASSERT_TRUE(view && page);
  window->Raise();
  Pump(200);

  // The page's size operations reach the window that shows it.
  ASSERT_NE(page->GetPageWindow(), nullptr);
  page->SetPageSize(1200, 900);
  Pump(200);
  EXPECT_EQ(window->GetVirtualSize(), wxSize(1200, 900));

  // Digital joins by click: a button put where the page is empty takes the
  // tool's next join from a real click.
  CQWNObjectFactory factory;
  CDrawObj* button = factory.NewObject(20, TRUE, 600, 600, 700, 650);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  button->SetMainJoin(0);
  demo->GetClickAssignTool().m_nValue = 321;
  demo->SetClickAssignMode(1);
  window->Refresh(false);
  Pump(200);
  wxUIActionSimulator sim;
  CPoint centre = button->GetPosition().CenterPoint();
  view->DocToClient(centre);
  sim.MouseMove(window->ClientToScreen(wxPoint(centre.x, centre.y)));
  Pump(100);
  sim.MouseClick();
  Pump(300);
  EXPECT_EQ(view->GetPageObjects().back()->GetMainJoin(), 321);
  EXPECT_EQ(demo->GetClickAssignTool().m_nValue, 322);
  KeepShot(ClientShot(window), "page-view-6-click-assigned.png");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(view->GetPageObjects().back()->GetMainJoin(), 0);
  frame->RunCommand(qv::views::kCmdCaOff);
  EXPECT_EQ(demo->GetClickAssignMode(), 0);

  // The rulers along the top and the left; the page starts after them.
  frame->RunCommand(qv::views::kCmdToggleRuler);
  EXPECT_TRUE(view->AreRulersShown());
  window->Refresh(false);
  window->Update();
  Pump(400);
  const wxImage shot = ClientShot(window);
  KeepShot(shot, "page-view-7-rulers.png");
  const wxImage expected = ExpectedPicture(*view, window->GetClientSize());
  KeepShot(expected, "expected-page-view-7-rulers.png");
  // The page is larger than the window now: leave out the strips where
  // the toolkit draws its overlay scroll bars.
  const wxRect inner(0, 0, shot.GetWidth() - 12, shot.GetHeight() - 12);
  EXPECT_LT(Difference(shot.GetSubImage(inner), expected.GetSubImage(inner)), 0.0005);
  EXPECT_EQ(shot.GetRed(5, 200), 236);  // the left ruler
  frame->RunCommand(qv::views::kCmdToggleRuler);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
