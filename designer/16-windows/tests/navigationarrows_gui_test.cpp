// The navigation arrows on the page as a designer sees them: an object
// clicked, Ctrl+W pressed, and the arrows on the objects it navigates to
// play their clip (the arrow sways the way it points) until a click on
// the canvas takes them away.
#include "objectdialog_driver.h"
#include "qvobjects/pushbutton.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

class NavigationArrows : public SyntheticUserTest {
 protected:
  Mouse m_mouse;
};

constexpr unsigned char kArrowGreen[3] = {0, 160, 0};
constexpr int kShowNavigation = 49;  // the page menu's "Show Navigation"

// How many pixels of the arrows' green the screen shows in the rectangle.
int GreenPixels(const wxRect& rect) {
  const wxImage shot = ScreenShot(rect);
  int count = 0;
  const unsigned char* data = shot.GetData();
  for (int i = 0; i < shot.GetWidth() * shot.GetHeight(); ++i)
    if (data[i * 3] == kArrowGreen[0] && data[i * 3 + 1] == kArrowGreen[1] && data[i * 3 + 2] == kArrowGreen[2])
      ++count;
  return count;
}

TEST_F(NavigationArrows, CtrlWOnAnObjectPlaysTheArrowsOfItsTargetsUntilAClickTakesThemAway) {
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  ASSERT_EQ(pnlGetNavigation(""), 1);
  // A button that navigates right to another; both on an empty stretch of
  // the page, above the others.
  auto place = [&](int left, int top, const char* name) {
    auto* button =
        dynamic_cast<CPanelPushButton*>(CQWNObjectFactory().NewObject(20, TRUE, left, top, left + 150, top + 90));
    EXPECT_NE(button, nullptr);
    button->AssignNavigationName(name);
    button->SetPageItem(page);
    EXPECT_EQ(page->AddObject(button), 1);
    return button;
  };
  CPanelPushButton* source = place(40, 330, "Source");
  CPanelPushButton* target = place(300, 330, "Right");
  source->m_strNavTarget[1] = "Right";
  view->InvalidateAll();
  PumpUntilIdle();

  // The source clicked, then Ctrl+W: an arrow appears on the target.
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, window->ScreenToClient(ScreenCentre(*window, *view, *source))));
  ASSERT_TRUE(mouse.Click(window));
  ASSERT_TRUE(WaitUntil([&] { return view->IsSelected(source); }));
  ASSERT_TRUE(RepeatUntil([&] { Press('W', wxMOD_CONTROL); },
                          [&] { return target->GetNavigationArrows() && !target->GetNavigationArrows()->IsEmpty(); }, 3,
                          3000));
  const auto* arrow = static_cast<const CNavigationAnimateCtrl*>(target->GetNavigationArrows()->GetHead());
  EXPECT_EQ(arrow->m_nDirection, 1);
  CRect box = view->NavigationArrowBox(*target, *arrow);
  const wxRect screenBox(window->ClientToScreen(wxPoint(box.left, box.top)), wxSize(box.Width(), box.Height()));

  // The clip plays: every frame comes round, and the screen shows the
  // arrow swayed to its furthest.
  bool seen[CPageView::kNavigationFrames] = {};
  ASSERT_TRUE(WaitUntil(
      [&] {
        seen[arrow->m_nFrame] = true;
        return std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; });
      },
      5000));
  ASSERT_TRUE(WaitUntil([&] { return arrow->m_nFrame == 3 && GreenPixels(screenBox) > 50; }, 5000));
  const wxRect around(screenBox.GetPosition() - wxPoint(60, 40), wxSize(screenBox.width + 220, screenBox.height + 120));
  KeepShot(SettledShot(around), "navigation-arrow-playing.png");

  // A click on the bare page takes the arrows away; the box shows none.
  CPoint bare(700, 560);
  view->DocToClient(bare);
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(bare.x, bare.y)));
  ASSERT_TRUE(mouse.Click(window));
  ASSERT_TRUE(WaitUntil([&] { return target->GetNavigationArrows()->IsEmpty(); }));
  EXPECT_TRUE(WaitUntil([&] { return GreenPixels(screenBox) == 0; }, 3000));
  EXPECT_FALSE(view->HasNavigationArrows());
}

// Ctrl+W on a button that takes no part in navigation: the program's box
// tells the designer so, through the frame that owns the project, and
// nothing is left unseen in the project's message log.
TEST_F(NavigationArrows, CtrlWOnAnObjectWithoutNavigationIsToldInTheProgramsBox) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  auto* button = dynamic_cast<CPanelPushButton*>(CQWNObjectFactory().NewObject(20, TRUE, 300, 470, 450, 560));
  ASSERT_NE(button, nullptr);
  button->m_bSupportsNavigation = 0;
  button->SetPageItem(page);
  ASSERT_EQ(page->AddObject(button), 1);
  view->InvalidateAll();
  PumpUntilIdle();
  const std::size_t logged = demo->GetLog().size();
  messages.clear();

  // A right click on the button; once its menu is up, "Show Navigation"
  // is chosen and Esc closes the menu.
  auto choose = std::make_shared<bool>(true);
  bool offered = false;
  window->Bind(wxEVT_MENU_OPEN, [choose, window, &offered, &mouse = m_mouse](wxMenuEvent& event) {
    event.Skip();
    if (!*choose || !event.GetMenu() || event.GetMenu()->GetParent()) return;
    *choose = false;
    offered = event.GetMenu()->FindItem(kShowNavigation) != nullptr;
    wxCommandEvent entry(wxEVT_MENU, kShowNavigation);
    window->GetEventHandler()->ProcessEvent(entry);
    mouse.Simulator().Char(WXK_ESCAPE);
  });
  ASSERT_TRUE(m_mouse.MoveTo(window, window->ScreenToClient(ScreenCentre(*window, *view, *button))));
  m_mouse.Simulator().MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
  *choose = false;
  EXPECT_TRUE(offered);
  EXPECT_EQ(messages.front(), "This object does not support navigation.");
  EXPECT_EQ(demo->GetLog().size(), logged);
  EXPECT_FALSE(view->HasNavigationArrows());
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(window)), "navigation-refused-object-selected.png"), "");
}

}  // namespace
