// The Kelvo Graphics Control Browser as a designer meets it: opened from
// the View menu, a folder per category of the shipped library, the
// thumbnails of a folder's controls, the favourites.
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include "qvcontrollib/flashctrlmgr.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwinmodels/framecommands.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

class ControlBrowserUse : public SyntheticUserTest {};

TEST_F(ControlBrowserUse, TheViewMenuShowsTheShippedControlsByCategory) {
  // The browser is offered for a Kelvo Graphics project.
  shell->LoadControlLibrary();
  ASSERT_GT(shell->GetFlashCtrlMgr().GetControlCount(), 0);
  ASSERT_NE(OpenProjectOfPanel("PELIX-UI").page, nullptr);
  ASSERT_TRUE(shell->GetActiveDocument()->IsFlashPageProject());
  Choose(qv::windows::cmd::kControlBrowser);
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return bar->IsShownOnScreen() && bar->GetClientSize().y > 200; }));
  // The tree first, as the bar starts without a remembered view.
  wxTreeCtrl* tree = bar->Tree();
  ASSERT_TRUE(WaitUntil([&] { return tree->IsShownOnScreen() && tree->GetCount() > 5; }));
  bar->SetViewMode(CControlBrowserModel::kListLarge);
  qv::windows::CFolderBarModel& folders = bar->Folders();
  ASSERT_TRUE(WaitUntil([&] { return folders.GetFolderCount() == 5; }));
  const char* names[] = {"Buttons", "Analog", "Display", "Lists", "Favorites"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(folders.GetFolderName(i), names[i]) << i;
  EXPECT_EQ(folders.GetSelected(), 4);  // the last folder
  EXPECT_EQ(bar->List()->GetItemCount(), 0);  // no favourites yet

  // A click on the "Lists" button opens that folder.
  auto clickFolder = [&](int index) {
    const wxSize s = bar->GetClientSize();
    const CRect r = folders.FolderRect(index, CRect(0, 0, s.x, s.y));
    return RepeatUntil([&] { Click(bar, wxPoint(r.CenterPoint().x, r.CenterPoint().y)); },
                       [&] { return folders.GetSelected() == index; }, 3, 3000);
  };
  ASSERT_TRUE(clickFolder(3));
  wxListCtrl* list = bar->List();
  ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 2; }));
  EXPECT_EQ(list->GetItemText(0), "List");
  EXPECT_EQ(list->GetItemText(1), "Subpage Reference");
  ASSERT_TRUE(clickFolder(0));
  ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 1 && list->GetItemText(0) == "Button"; }));
  bar->Update();
  KeepShot(SettledShot(bar->GetScreenRect()), "control-browser-buttons.png");

  // The button, added to the favourites, shows in that folder.
  EXPECT_EQ(bar->Model().AddToFavorites({"Button"}), 1);
  ASSERT_TRUE(clickFolder(4));
  ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 1 && list->GetItemText(0) == "Button"; }));
  EXPECT_EQ(qv::windows::CControlBrowserBar::DragText("Button"), "Kelvo Graphics Control:Button");

  // The tree view: a root per category, the favourite under Favorites too.
  bar->SetViewMode(CControlBrowserModel::kTreeLarge);
  ASSERT_TRUE(WaitUntil([&] { return tree->IsShownOnScreen() && !list->IsShown(); }));
  wxTreeItemIdValue cookie;
  std::vector<std::string> roots;
  size_t favourites = 0;
  for (wxTreeItemId top = tree->GetFirstChild(tree->GetRootItem(), cookie); top.IsOk();
       top = tree->GetNextChild(tree->GetRootItem(), cookie)) {
    roots.push_back(tree->GetItemText(top).utf8_string());
    if (tree->GetItemText(top) == "Favorites") favourites = tree->GetChildrenCount(top, false);
  }
  EXPECT_EQ(roots, (std::vector<std::string>{"Buttons", "Analog", "Display", "Lists", "Favorites"}));
  EXPECT_EQ(favourites, 1u);
  bar->Update();
  KeepShot(SettledShot(bar->GetScreenRect()), "control-browser-tree.png");
}

TEST_F(ControlBrowserUse, FolderButtonsRiseUnderTheMouseHoldWhilePressedAndSlide) {
  shell->LoadControlLibrary();
  ASSERT_NE(OpenProjectOfPanel("PELIX-UI").page, nullptr);
  Choose(qv::windows::cmd::kControlBrowser);
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return bar->IsShownOnScreen() && bar->GetClientSize().y > 200; }));
  bar->SetViewMode(CControlBrowserModel::kListLarge);
  qv::windows::CFolderBarModel& folders = bar->Folders();
  ASSERT_TRUE(WaitUntil([&] { return folders.GetFolderCount() == 5 && folders.GetSelected() == 4; }));
  auto centre = [&](int index) {
    const wxSize s = bar->GetClientSize();
    const CPoint c = folders.FolderRect(index, CRect(0, 0, s.x, s.y)).CenterPoint();
    return wxPoint(c.x, c.y);
  };

  // The button under the mouse is raised; it goes flat once the pointer
  // is in the list.
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(1)));
  ASSERT_TRUE(WaitUntil([&] { return folders.GetHot() == 1; }));
  bar->Update();
  KeepShot(SettledShot(bar->GetScreenRect()), "control-browser-hot.png");
  ASSERT_TRUE(m_mouse.MoveTo(bar->List(), wxPoint(20, 20)));
  ASSERT_TRUE(WaitUntil([&] { return folders.GetHot() == -1; }));

  // A held button looks pressed while the pointer is over it; Escape
  // lets go of it and nothing is chosen.
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(2)));
  ASSERT_TRUE(m_mouse.Down(bar));
  ASSERT_TRUE(WaitUntil([&] { return folders.LooksPressed(2); }));
  bar->Update();
  KeepShot(SettledShot(bar->GetScreenRect()), "control-browser-pressed.png");
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(3)));
  ASSERT_TRUE(WaitUntil([&] { return folders.IsPressing() && !folders.LooksPressed(2); }));
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(2)));
  ASSERT_TRUE(WaitUntil([&] { return folders.LooksPressed(2); }));
  ASSERT_TRUE(WaitUntil([&] { return bar->HasFocus(); }));
  Press(WXK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !folders.IsPressing(); }));
  ASSERT_TRUE(m_mouse.Up(bar));
  PumpUntilIdle();
  EXPECT_EQ(folders.GetSelected(), 4);

  // Pressed on one button and let go over another: nothing.
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(3)));
  ASSERT_TRUE(m_mouse.Down(bar));
  ASSERT_TRUE(WaitUntil([&] { return folders.LooksPressed(3); }));
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(0)));
  ASSERT_TRUE(m_mouse.Up(bar));
  ASSERT_TRUE(WaitUntil([&] { return !folders.IsPressing(); }));
  PumpUntilIdle();
  EXPECT_EQ(folders.GetSelected(), 4);
  EXPECT_FALSE(bar->IsSliding());

  // Let go over the same button: the buttons slide down to their places
  // and the folder's controls show.
  bool slid = false;
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(1)));
  ASSERT_TRUE(m_mouse.Down(bar));
  ASSERT_TRUE(m_mouse.Up(bar));
  ASSERT_TRUE(WaitUntil([&] {
    slid = slid || bar->IsSliding();
    return folders.GetSelected() == 1 && !bar->IsSliding();
  }));
  EXPECT_TRUE(slid);
  wxListCtrl* list = bar->List();
  ASSERT_TRUE(WaitUntil([&] { return list->IsShown() && list->GetItemCount() > 0; }));
  EXPECT_EQ(folders.GetFolderName(1), "Analog");
  // The list fills the inside of the chosen folder again.
  const wxSize s = bar->GetClientSize();
  const CRect inside = folders.InsideRect(CRect(0, 0, s.x, s.y));
  EXPECT_EQ(list->GetPosition().y, inside.top);
  ASSERT_TRUE(m_mouse.MoveTo(list, wxPoint(10, 10)));
  ASSERT_TRUE(WaitUntil([&] { return folders.GetHot() == -1; }));
  bar->Update();
  KeepShot(SettledShot(bar->GetScreenRect()), "control-browser-slid.png");

  // Up again to the last folder, sliding the other way.
  slid = false;
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(4)));
  ASSERT_TRUE(m_mouse.Down(bar));
  ASSERT_TRUE(m_mouse.Up(bar));
  ASSERT_TRUE(WaitUntil([&] {
    slid = slid || bar->IsSliding();
    return folders.GetSelected() == 4 && !bar->IsSliding();
  }));
  EXPECT_TRUE(slid);
}

// The browser follows the active project: a project without rich-control
// pages greys its controls and takes no input; back on the Kelvo Graphics
// project's tab they are offered again.
TEST_F(ControlBrowserUse, TheBrowserGreysItsControlsWhileAnotherKindOfProjectIsActive) {
  shell->LoadControlLibrary();
  const GridSession kelvo = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(kelvo.page, nullptr);
  CPrjDoc* rich = shell->GetActiveDocument();
  Choose(qv::windows::cmd::kControlBrowser);
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return bar->IsShownOnScreen() && bar->GetClientSize().y > 200; }));
  bar->SetViewMode(CControlBrowserModel::kListLarge);
  qv::windows::CFolderBarModel& folders = bar->Folders();
  ASSERT_TRUE(WaitUntil([&] { return folders.GetFolderCount() == 5; }));
  const wxSize s = bar->GetClientSize();
  const CPoint buttons = folders.FolderRect(0, CRect(0, 0, s.x, s.y)).CenterPoint();
  ASSERT_TRUE(RepeatUntil([&] { Click(bar, wxPoint(buttons.x, buttons.y)); },
                          [&] { return folders.GetSelected() == 0 && !bar->IsSliding(); }, 3, 3000));
  wxListCtrl* list = bar->List();
  ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 1; }));
  EXPECT_TRUE(list->IsEnabled());
  EXPECT_TRUE(bar->Tree()->IsEnabled());

  // The demo (no rich-control pages) comes up: the controls grey out.
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == demo; }));
  ASSERT_TRUE(WaitUntil([&] { return !list->IsEnabled() && !bar->Tree()->IsEnabled(); }));
  EXPECT_EQ(list->GetTextColour(), wxColour(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(bar->Tree()->GetForegroundColour(), wxColour(0xC0, 0xC0, 0xC0));
  // It can still be put away from the View menu.
  wxMenuItem* toggle = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(qv::windows::cmd::kControlBrowser));
  ASSERT_NE(toggle, nullptr);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(toggle->IsEnabled());
  bar->Update();
  KeepShot(SettledShot(bar->GetScreenRect()), "control-browser-other-project.png");

  // The Kelvo Graphics page's tab again: offered.
  ClickTab(kelvo.page);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == rich; }));
  ASSERT_TRUE(WaitUntil([&] { return list->IsEnabled() && bar->Tree()->IsEnabled(); }));
  EXPECT_EQ(list->GetTextColour(), *wxWHITE);
  EXPECT_EQ(bar->Tree()->GetForegroundColour(), *wxBLACK);
}

}  // namespace
}  // namespace qvguitest
