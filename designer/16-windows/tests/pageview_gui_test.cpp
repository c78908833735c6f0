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
  // The project's first page, brought up by name.
  qv::windows::CPageViewWindow* window = ShowOpenedPage(demo->GetFirstPageName().GetString());
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(window->Page()->GetPageName(), "Main");
  window->Raise();
  window->SetFocus();
  PumpUntilIdle();

  // The first page as drawn, and as the view paints it off the screen.
  // Each picture on the screen is kept beside what the view paints off the
  // screen for the same client area, and must match it.
  auto check = [&](const char* name) {
    window->Refresh(false);
    window->Update();
    const wxImage shot = WaitUntilShownAsPainted(window, *view);
    EXPECT_EQ(CheckShot(shot, name), "");
    const wxImage expected = ExpectedPicture(*view, window->GetClientSize());
    const double difference = Difference(shot, expected);
    if (difference >= 0.0005) KeepShot(expected, (std::string("expected-") + name).c_str());
    std::printf("%s: %.4f of the pixels differ from the view's own picture\n", name, difference);
    EXPECT_LT(difference, 0.0005) << name;
  };
  check("page-view-1-opened.png");

  CPrjItem* page = window->Page();
  const size_t before = view->GetPageObjects().size();
  const std::vector<BYTE> atOpening = qv::document::WritePageRecord(*page);
  // Insert a button by dragging with the button tool, below the page's
  // objects.
  frame->RunCommand(qv::views::kCmdToolButton);
  Mouse mouse;
  ASSERT_TRUE(mouse.Drag(window, wxPoint(40, 460), wxPoint(140, 500), 2));
  WaitUntil([&] { return view->GetPageObjects().size() == before + 1; });
  ASSERT_EQ(view->GetPageObjects().size(), before + 1);
  CDrawObj* button = view->GetPageObjects().back();
  EXPECT_EQ(button->GetClassID(), 20);
  const CRect placed = button->GetPosition();
  check("page-view-2-inserted.png");
  const std::vector<BYTE> inserted = qv::document::WritePageRecord(*page);

  // Move it with the selection tool.
  frame->RunCommand(qv::views::kCmdToolSelect);
  const wxPoint centre(placed.CenterPoint().x, placed.CenterPoint().y);
  ASSERT_TRUE(mouse.Drag(window, centre, centre + wxPoint(120, 20), 2));
  WaitUntil([&] { return view->GetPageObjects().back()->GetPosition() != placed; });
  button = view->GetPageObjects().back();
  EXPECT_NE(button->GetPosition(), placed);
  check("page-view-3-moved.png");
  const std::vector<BYTE> moved = qv::document::WritePageRecord(*page);

  // Undo (Ctrl+Z) gives the inserted page back, redo (Ctrl+Y) the moved one.
  window->SetFocus();
  WaitUntil([&] { return wxWindow::FindFocus() == window; });
  mouse.Simulator().Char('z', wxMOD_CONTROL);
  WaitUntil([&] { return qv::document::WritePageRecord(*page) == inserted; });
  EXPECT_EQ(qv::document::WritePageRecord(*page), inserted);
  check("page-view-4-undone.png");
  mouse.Simulator().Char('y', wxMOD_CONTROL);
  WaitUntil([&] { return qv::document::WritePageRecord(*page) == moved; });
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
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  ASSERT_TRUE(view && page);
  window->Raise();
  PumpUntilIdle();

  // The page's size operations reach the window that shows it.
  ASSERT_NE(page->GetPageWindow(), nullptr);
  page->SetPageSize(1200, 900);
  WaitUntil([&] { return window->GetVirtualSize() == wxSize(1200, 900); });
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
  PumpUntilIdle();
  Mouse mouse;
  CPoint centre = button->GetPosition().CenterPoint();
  view->DocToClient(centre);
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(centre.x, centre.y)));
  ASSERT_TRUE(mouse.Click(window));
  WaitUntil([&] { return view->GetPageObjects().back()->GetMainJoin() == 321; });
  EXPECT_EQ(view->GetPageObjects().back()->GetMainJoin(), 321);
  EXPECT_EQ(demo->GetClickAssignTool().m_nValue, 322);
  EXPECT_EQ(CheckShot(SettledClientShot(window), "page-view-6-click-assigned.png"), "");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(view->GetPageObjects().back()->GetMainJoin(), 0);
  frame->RunCommand(qv::views::kCmdCaOff);
  EXPECT_EQ(demo->GetClickAssignMode(), 0);

  // The rulers along the top and the left; the page starts after them.
  frame->RunCommand(qv::views::kCmdToggleRuler);
  EXPECT_TRUE(view->AreRulersShown());
  window->Refresh(false);
  window->Update();
  const wxImage expected = ExpectedPicture(*view, window->GetClientSize());
  // The page is larger than the window now: leave out the strips where
  // the toolkit draws its overlay scroll bars.
  const wxRect inner(0, 0, expected.GetWidth() - 12, expected.GetHeight() - 12);
  wxImage shot;
  WaitUntil([&] {
    shot = ClientShot(window);
    return shot.GetSize() == expected.GetSize() &&
           Difference(shot.GetSubImage(inner), expected.GetSubImage(inner)) < 0.0005;
  });
  EXPECT_EQ(CheckShot(shot, "page-view-7-rulers.png"), "");
  if (Difference(shot.GetSubImage(inner), expected.GetSubImage(inner)) >= 0.0005)
    KeepShot(expected, "expected-page-view-7-rulers.png");
  EXPECT_LT(Difference(shot.GetSubImage(inner), expected.GetSubImage(inner)), 0.0005);
  EXPECT_EQ(shot.GetRed(5, 200), 236);  // the left ruler
  frame->RunCommand(qv::views::kCmdToggleRuler);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
