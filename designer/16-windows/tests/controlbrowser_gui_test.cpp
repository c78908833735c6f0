// The Kelvo Graphics Control Browser as a designer meets it: opened from
// the View menu, a folder per category of the shipped library, the
// thumbnails of a folder's controls, the favourites.
#include <wx/dnd.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvcore/paths.h"
#include "qvproperties/property.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/propertybar.h"
#include "qvpageview/pageview.h"
#include "qvwinmodels/framecommands.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

// Drives the control browser with a simulated mouse and keyboard and checks its folder buttons,
// list, tree, drag texts and drop targets, partly by comparing pictures. The tests load the
// control library before they open the PELIX-UI project. Those that need the bar then choose it
// from the menu and fetch it from the frame's "ControlBrowser" pane; the last test drops straight
// onto the page instead. Click points come from the folder model's rectangles for the bar's
// current client size. The windows react through events, so a step is followed by a wait on the
// state it should bring about before the next step relies on it.
class ControlBrowserUse : public SyntheticUserTest {
 protected:
  // Searches depth first, the starting item included, and returns the first match in tree order.
  // When a control stands both under its category and under Favorites, the one higher up wins, so
  // a particular entry has to be reached through its parent. An invalid start or no match gives an
  // invalid item, to be tested with IsOk().
  static wxTreeItemId Item(wxTreeCtrl* tree, const wxTreeItemId& under, const wxString& text) {
    if (!under.IsOk()) return wxTreeItemId();
    if (tree->GetItemText(under) == text) return under;
    // The cookie holds the place in one enumeration of children. Every level of the recursion has
    // its own, so the inner search does not disturb the outer loop.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(under, cookie); child.IsOk();
         child = tree->GetNextChild(under, cookie))
      if (wxTreeItemId found = Item(tree, child, text); found.IsOk()) return found;
    return wxTreeItemId();
  }
  // The middle of an item's label, once the tree has laid it out.
  static wxPoint Centre(wxTreeCtrl* tree, const wxString& text) {
    // Looked up once, before the wait: an item that enters the tree later is not picked up, so
    // callers first wait until it exists.
    const wxTreeItemId item = Item(tree, tree->GetRootItem(), text);
    wxRect rect;
    // GetBoundingRect fails for an item that is not visible, for instance under a collapsed
    // parent, which therefore has to be expanded first. The last argument asks for the label
    // alone, not the whole row. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(WaitUntil([&] { return item.IsOk() && tree->GetBoundingRect(item, rect, true); })) << text;
    // A label at (20, 40) of 60 by 16 pixels gives (50, 48).
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
  }
  // Replaces a text in a file.
  static void Edit(const std::filesystem::path& path, const std::string& from, const std::string& to) {
    // The whole text is read into memory first, because opening the same path for output below
    // empties the file.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    // On a missing text the file stays untouched. ASSERT leaves only this helper: the failure is
    // recorded, but the calling test runs on.
    ASSERT_NE(at, std::string::npos) << from;
    // Only the first occurrence is replaced, so the text passed in must be specific enough to hit
    // the right place.
    s.replace(at, from.size(), to);
    // The temporary stream is closed at the end of the statement, so the new content is written
    // out before the caller goes on.
    std::ofstream(path) << s;
  }
};

TEST_F(ControlBrowserUse, TheViewMenuShowsTheShippedControlsByCategory) {
  // The browser is offered for a Kelvo Graphics project.
  shell->LoadControlLibrary();
  ASSERT_GT(shell->GetFlashCtrlMgr().GetControlCount(), 0);
  ASSERT_NE(OpenProjectOfPanel("PELIX-UI").page, nullptr);
  ASSERT_TRUE(shell->GetActiveDocument()->IsKelvoGraphicsProject());
  Choose(qv::windows::cmd::kControlBrowser);
  // The cast gives null both for a pane that is not there and for one holding another kind of
  // window; the check below covers the two cases.
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  // Folder rectangles are worked out from the client size, so clicks would miss until the pane has
  // been laid out at a usable height.
  ASSERT_TRUE(WaitUntil([&] { return bar->IsShownOnScreen() && bar->GetClientSize().y > 200; }));
  // The tree first, as the bar starts without a remembered view.
  wxTreeCtrl* tree = bar->Tree();
  ASSERT_TRUE(WaitUntil([&] { return tree->IsShownOnScreen() && tree->GetCount() > 5; }));
  bar->SetViewMode(CControlBrowserModel::kListLarge);
  qv::windows::CFolderBarModel& folders = bar->Folders();
  ASSERT_TRUE(WaitUntil([&] { return folders.GetFolderCount() == 5; }));
  // The order matters as well as the names: the folders are addressed by index below, 0 for
  // Buttons, 3 for Lists and 4 for Favorites.
  const char* names[] = {"Buttons", "Display", "Analog", "Lists", "Favorites"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(folders.GetFolderName(i), names[i]) << i;
  EXPECT_EQ(folders.GetSelected(), 4);        // the last folder
  EXPECT_EQ(bar->List()->GetItemCount(), 0);  // no favourites yet

  // A click on the "Lists" button opens that folder.
  auto clickFolder = [&](int index) {
    const wxSize s = bar->GetClientSize();
    // Where a button lies depends on which folder is open, so the rectangle is taken afresh for
    // each call.
    const CRect r = folders.FolderRect(index, CRect(0, 0, s.x, s.y));
    return RepeatUntil([&] { Click(bar, wxPoint(r.CenterPoint().x, r.CenterPoint().y)); },
                       [&] { return folders.GetSelected() == index; }, 3, 3000);
  };
  ASSERT_TRUE(clickFolder(3));
  wxListCtrl* list = bar->List();
  // The selection in the model and the filling of the list are separate things to wait for; the
  // click helper only covers the first.
  ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 3; }));
  EXPECT_EQ(list->GetItemText(0), "List");
  EXPECT_EQ(list->GetItemText(1), "Subpage List");
  EXPECT_EQ(list->GetItemText(2), "Subpage Reference");
  ASSERT_TRUE(clickFolder(0));
  // The names are part of the condition, so neither the three entries of the folder before nor a
  // half-filled list ends the wait.
  ASSERT_TRUE(WaitUntil([&] {
    return list->GetItemCount() == 2 && list->GetItemText(0) == "Advanced Button" && list->GetItemText(1) == "Button";
  }));
  // Paints what is still pending, so that the picture does not show an earlier state.
  bar->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "control-browser-buttons.png"), "");

  // The button, added to the favourites, shows in that folder.
  EXPECT_EQ(bar->Model().AddToFavorites({"Button"}), 1);
  ASSERT_TRUE(clickFolder(4));
  ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 1 && list->GetItemText(0) == "Button"; }));
  EXPECT_EQ(qv::windows::CControlBrowserBar::DragText("Button"), "Kelvo Graphics Control:Button");

  // The tree view: a root per category, the favourite under Favorites too.
  bar->SetViewMode(CControlBrowserModel::kTreeLarge);
  // Waits for both halves of the switch, the tree shown and the list hidden, so that the later
  // picture holds one view only.
  ASSERT_TRUE(WaitUntil([&] { return tree->IsShownOnScreen() && !list->IsShown(); }));
  wxTreeItemIdValue cookie;
  std::vector<std::string> roots;
  size_t favourites = 0;
  for (wxTreeItemId top = tree->GetFirstChild(tree->GetRootItem(), cookie); top.IsOk();
       top = tree->GetNextChild(tree->GetRootItem(), cookie)) {
    roots.push_back(tree->GetItemText(top).utf8_string());
    // With false only the direct children are counted, not the items further down.
    if (tree->GetItemText(top) == "Favorites") favourites = tree->GetChildrenCount(top, false);
  }
  EXPECT_EQ(roots, (std::vector<std::string>{"Buttons", "Display", "Analog", "Lists", "Favorites"}));
  EXPECT_EQ(favourites, 1u);
  bar->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "control-browser-tree.png"), "");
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
  // Favorites, index 4, must be the open folder from the start: the checks below take an unchanged
  // 4 as proof that nothing was chosen.
  ASSERT_TRUE(WaitUntil([&] { return folders.GetFolderCount() == 5 && folders.GetSelected() == 4; }));
  // Computed on every call, as the buttons move when another folder opens; a point kept from
  // before a slide could lie on a different button.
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
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "control-browser-hot.png"), "");
  ASSERT_TRUE(m_mouse.MoveTo(bar->List(), wxPoint(20, 20)));
  // -1 stands for no raised button. The pointer is now over a child window of the bar, and the bar
  // has to notice that it left the button.
  ASSERT_TRUE(WaitUntil([&] { return folders.GetHot() == -1; }));

  // A held button looks pressed while the pointer is over it; Escape
  // lets go of it and nothing is chosen.
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(2)));
  ASSERT_TRUE(m_mouse.Down(bar));
  ASSERT_TRUE(WaitUntil([&] { return folders.LooksPressed(2); }));
  bar->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "control-browser-pressed.png"), "");
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(3)));
  // The press and its look are two states: away from the button it is drawn flat, yet the press
  // goes on, and coming back makes it look pressed again.
  ASSERT_TRUE(WaitUntil([&] { return folders.IsPressing() && !folders.LooksPressed(2); }));
  ASSERT_TRUE(m_mouse.MoveTo(bar, centre(2)));
  ASSERT_TRUE(WaitUntil([&] { return folders.LooksPressed(2); }));
  // Key presses go to the window with the focus, so Escape would miss the bar if it were sent
  // earlier.
  ASSERT_TRUE(WaitUntil([&] { return bar->HasFocus(); }));
  Press(WXK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !folders.IsPressing(); }));
  // The mouse button is still down after Escape. Letting go over button 2 now must not count as a
  // click, as the press has already ended.
  ASSERT_TRUE(m_mouse.Up(bar));
  // That nothing happens cannot be waited for, so the outstanding events are worked off before the
  // selection is checked.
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
    // The slide is short-lived and gone by the time the wait ends, so it is noted during the
    // polling; once seen, the flag stays true.
    slid = slid || bar->IsSliding();
    return folders.GetSelected() == 1 && !bar->IsSliding();
  }));
  EXPECT_TRUE(slid);
  wxListCtrl* list = bar->List();
  ASSERT_TRUE(WaitUntil([&] { return list->IsShown() && list->GetItemCount() > 0; }));
  EXPECT_EQ(folders.GetFolderName(1), "Display");
  // The list fills the inside of the chosen folder again.
  const wxSize s = bar->GetClientSize();
  // Taken after the slide, because the inside area lies elsewhere for folder 1 than it did for
  // folder 4.
  const CRect inside = folders.InsideRect(CRect(0, 0, s.x, s.y));
  EXPECT_EQ(list->GetPosition().y, inside.top);
  // Moves the pointer off the buttons, or the one just clicked would appear raised in the picture.
  ASSERT_TRUE(m_mouse.MoveTo(list, wxPoint(10, 10)));
  ASSERT_TRUE(WaitUntil([&] { return folders.GetHot() == -1; }));
  bar->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "control-browser-slid.png"), "");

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
  // Kept to compare with later, when the tab click has to bring back this same document.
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
  // The end of the slide belongs to the condition, so the checks that follow meet the bar at rest.
  ASSERT_TRUE(RepeatUntil([&] { Click(bar, wxPoint(buttons.x, buttons.y)); },
                          [&] { return folders.GetSelected() == 0 && !bar->IsSliding(); }, 3, 3000));
  wxListCtrl* list = bar->List();
  ASSERT_TRUE(WaitUntil([&] { return list->GetItemCount() == 2; }));
  // The state to start from: without it, the disabled controls further down would not prove that
  // the change of project caused it.
  EXPECT_TRUE(list->IsEnabled());
  EXPECT_TRUE(bar->Tree()->IsEnabled());

  // The demo (no rich-control pages) comes up: the controls grey out.
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == demo; }));
  // A wait of its own, since the active document can change before the bar has followed it.
  ASSERT_TRUE(WaitUntil([&] { return !list->IsEnabled() && !bar->Tree()->IsEnabled(); }));
  EXPECT_EQ(list->GetTextColour(), wxColour(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(bar->Tree()->GetForegroundColour(), wxColour(0xC0, 0xC0, 0xC0));
  // It can still be put away from the View menu.
  wxMenuItem* toggle = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(qv::windows::cmd::kControlBrowser));
  ASSERT_NE(toggle, nullptr);
  // Menu items get their enabled state from update events; this forces a round of them, so that
  // the next check does not read an old state.
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(toggle->IsEnabled());
  bar->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "control-browser-other-project.png"), "");

  // The Kelvo Graphics page's tab again: offered.
  ClickTab(kelvo.page);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetActiveDocument() == rich; }));
  ASSERT_TRUE(WaitUntil([&] { return list->IsEnabled() && bar->Tree()->IsEnabled(); }));
  // List and tree go back to different colours, white text in the one and black in the other, so
  // one shared default would not do.
  EXPECT_EQ(list->GetTextColour(), *wxWHITE);
  EXPECT_EQ(bar->Tree()->GetForegroundColour(), *wxBLACK);
}

TEST_F(ControlBrowserUse, UpdateControlRebuildsAPlacedUserControlAndTheFavoritesTakeADrop) {
  // The designer's own control "Dial" (made from the shipped button) in the
  // user folder.
  namespace fs = std::filesystem;
  const fs::path shipped = qv::NativePath(shell->GetShippedControlsFolder());
  const fs::path user = fs::path(qv::NativePath(shell->GetControlLibraryFolder(1))) / "controls";
  fs::create_directories(user);
  // copy_file fails when the target exists, so the test needs a user folder that holds no Dial
  // yet.
  fs::copy_file(shipped / "controls" / "Button.xml", user / "Dial.xml");
  fs::copy_file(shipped / "controls" / "Button.xsd", user / "Dial.xsd");
  // The copy needs its own name, schema file and category, or it would still present itself as the
  // shipped Button. The new category "Mine" also adds a sixth folder to the browser, which the
  // count near the end of this test relies on.
  Edit(user / "Dial.xml", "<TargetControl>Button</TargetControl>", "<TargetControl>Dial</TargetControl>");
  Edit(user / "Dial.xml", "<TargetXSD>Button.xsd</TargetXSD>", "<TargetXSD>Dial.xsd</TargetXSD>");
  Edit(user / "Dial.xml", "<ControlName>Button</ControlName>", "<ControlName>Dial</ControlName>");
  Edit(user / "Dial.xml", "<CategoryName>Buttons</CategoryName>", "<CategoryName>Mine</CategoryName>");
  // Loaded only now, with the files in place, so that Dial is among the controls found.
  shell->LoadControlLibrary();
  ASSERT_NE(shell->GetFlashCtrlMgr().GetControlByName("Dial"), nullptr);
  const GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr);
  Choose(qv::windows::cmd::kControlBrowser);
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  bar->SetViewMode(CControlBrowserModel::kTreeSmall);
  wxTreeCtrl* tree = bar->Tree();
  ASSERT_TRUE(WaitUntil([&] { return tree->IsShownOnScreen() && Item(tree, tree->GetRootItem(), "Mine").IsOk(); }));

  // The tree's drag names each control's category (none under Favorites).
  using Bar = qv::windows::CControlBrowserBar;
  EXPECT_EQ(Bar::DragText("Dial", "Mine"), "Kelvo Graphics Control:Dial\tMine");
  EXPECT_EQ(Bar::DragText("Dial", "Favorites"), "Kelvo Graphics Control:Dial");
  // Three lines go in and two pairs come out: "other" lacks the prefix and is skipped, and Button,
  // sent without a tab and category, gets an empty one.
  const auto dragged = Bar::DraggedControls(Bar::DragText("Dial", "Mine") + "\nother\n" + Bar::DragText("Button"));
  ASSERT_EQ(dragged.size(), 2u);
  EXPECT_EQ(dragged[0], std::make_pair(CString("Dial"), CString("Mine")));
  EXPECT_EQ(dragged[1], std::make_pair(CString("Button"), CString()));
  // A control is found under the category it was dragged from only.
  EXPECT_EQ(session.window->DropControls(Bar::DragText("Dial", "Buttons"), wxPoint(40, 40)), 0);

  // The control is placed on the page, with the label the designer gives it.
  ASSERT_EQ(session.window->DropControls(Bar::DragText("Dial", "Mine"), wxPoint(40, 40)), 1);
  CFlashContainer& container = session.page->GetFlashContainer();
  ASSERT_EQ(container.Children().size(), 1u);
  mySWF& dial = *container.Children().front();
  ASSERT_NE(dial.PropertyRoot, nullptr);
  CProperty* label = dial.PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0);
  ASSERT_NE(label, nullptr);
  // A value set by the designer, which the update has to carry over into the rebuilt control.
  label->SetValue("Volume");
  // Hint must be absent now, so that finding it after the update proves the files were read again.
  EXPECT_EQ(dial.PropertyRoot->FindPropertyByName("Hint", 1), nullptr);

  // Its files are edited outside: one more property.
  Edit(user / "Dial.xsd", "<xs:element name=\"Label\"",
       "<xs:element name=\"Hint\" type=\"xs:string\"/>\n<xs:element name=\"Label\"");
  Edit(user / "Dial.xml", "<Label>", "<Hint>Turn me</Hint><Label>");

  // The tree's menu on the control: "Update Control", its first entry.
  tree->Expand(Item(tree, tree->GetRootItem(), "Mine"));
  const wxPoint at = Centre(tree, "Dial");
  // The control is made the tree's current item before its menu is opened.
  ASSERT_TRUE(RepeatUntil(
      [&] { Click(tree, at); },
      [&] { return tree->GetItemText(static_cast<qv::windows::CTreeCtrlBase*>(tree)->GetCaretItem()) == "Dial"; }, 3,
      3000));
  // Emptied so that the wait and the comparison below see only what the update says.
  messages.clear();
  {
    // Made before the right click, so that it is there to pick the entry when the menu comes up,
    // and kept in scope until it reports that it is done.
    MenuPickHand hand(
        tree, [] { return 1; }, m_sim, bar->GetScreenRect(), "control-browser-update-menu.png", 0.005);
    ASSERT_TRUE(m_mouse.MoveTo(tree, at));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }));
  }
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(Said(), "Control has been updated.\n");
  const CProperty* hint = dial.PropertyRoot->FindPropertyByName("Hint", 1);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->GetValue(), "Turn me");
  // The property is looked up again instead of using the earlier pointer, which need not outlive a
  // rebuild of the control's properties.
  EXPECT_EQ(dial.PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0)->GetValue(), "Volume");
  EXPECT_TRUE(session.page->IsModified());

  // A shipped control is no user control: the entry is greyed.
  const CFlashCtrlProp* button = shell->GetFlashCtrlMgr().GetControlByName("Button");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(CControlBrowserModel::IsUserControl(*button));
  EXPECT_TRUE(CControlBrowserModel::IsUserControl(*shell->GetFlashCtrlMgr().GetControlByName("Dial")));

  // Dragged onto the tree's "Favorites" root, the control becomes a favourite.
  wxDropTarget* treeDrop = tree->GetDropTarget();
  ASSERT_NE(treeDrop, nullptr);
  const wxPoint favorites = Centre(tree, "Favorites");
  // The drop target is asked directly, with no real drag running: it accepts over the Favorites
  // root and refuses over Dial's own entry under "Mine".
  EXPECT_EQ(treeDrop->OnDragOver(favorites.x, favorites.y, wxDragCopy), wxDragCopy);
  EXPECT_EQ(treeDrop->OnDragOver(at.x, at.y, wxDragCopy), wxDragNone);
  ASSERT_TRUE(static_cast<wxTextDropTarget*>(treeDrop)->OnDropText(favorites.x, favorites.y,
                                                                   qv::windows::CControlBrowserBar::DragText("Dial")));
  const wxTreeItemId root = Item(tree, tree->GetRootItem(), "Favorites");
  ASSERT_TRUE(root.IsOk());
  // The drop has to open the root, or the new entry would have no visible place to click on below.
  EXPECT_TRUE(tree->IsExpanded(root));
  ASSERT_EQ(tree->GetChildrenCount(root, false), 1u);
  EXPECT_EQ(tree->GetItemText(tree->GetLastChild(root)), "Dial");
  // FindFavorite gives an index, which is negative when the name is no favourite.
  EXPECT_GE(shell->GetFlashCtrlMgr().FindFavorite("Dial"), 0);
  tree->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "control-browser-favorite-dropped.png"), "");

  // Removed again from its menu (its second entry, after Update Control):
  // the Favorites root stays open, empty.
  const wxTreeItemId favorite = tree->GetLastChild(root);
  wxRect place;
  ASSERT_TRUE(tree->GetBoundingRect(favorite, place, true));
  const wxPoint onFavorite = place.GetPosition() + wxPoint(place.width / 2, place.height / 2);
  // Compares the item and not its text, since two entries are now called "Dial".
  ASSERT_TRUE(RepeatUntil([&] { Click(tree, onFavorite); },
                          [&] { return static_cast<qv::windows::CTreeCtrlBase*>(tree)->GetCaretItem() == favorite; }, 3,
                          3000));
  // Answers Yes to any message box while the removal runs. It is taken back only once the
  // favourite is gone, as the question may come up at any time until then.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  {
    MenuPickHand hand(
        tree, [] { return 2; }, m_sim, bar->GetScreenRect(), "control-browser-remove-menu.png", 0.005);
    ASSERT_TRUE(m_mouse.MoveTo(tree, onFavorite));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }));
  }
  ASSERT_TRUE(WaitUntil([&] { return shell->GetFlashCtrlMgr().FindFavorite("Dial") < 0; }));
  answer = nullptr;
  const wxTreeItemId emptied = Item(tree, tree->GetRootItem(), "Favorites");
  ASSERT_TRUE(emptied.IsOk());
  EXPECT_EQ(tree->GetChildrenCount(emptied, false), 0u);
  // And dropped there once more.
  const wxPoint favoritesNow = Centre(tree, "Favorites");
  EXPECT_EQ(treeDrop->OnDragOver(favoritesNow.x, favoritesNow.y, wxDragCopy), wxDragCopy);
  EXPECT_TRUE(static_cast<wxTextDropTarget*>(treeDrop)->OnDropText(favoritesNow.x, favoritesNow.y,
                                                                   qv::windows::CControlBrowserBar::DragText("Dial")));
  EXPECT_GE(shell->GetFlashCtrlMgr().FindFavorite("Dial"), 0);

  // The list's "Favorites" folder button takes a drop too; other buttons not.
  bar->SetViewMode(CControlBrowserModel::kListLarge);
  qv::windows::CFolderBarModel& folders = bar->Folders();
  // Six folders: the five shipped ones and "Mine".
  ASSERT_TRUE(WaitUntil([&] { return bar->List()->IsShownOnScreen() && folders.GetFolderCount() == 6; }));
  const wxSize s = bar->GetClientSize();
  int favoritesFolder = -1;
  // Found by name, because the additional category may shift the index used in the other tests.
  for (int i = 0; i < folders.GetFolderCount(); ++i)
    if (folders.GetFolderName(i) == "Favorites") favoritesFolder = i;
  ASSERT_GE(favoritesFolder, 0);
  const CPoint button0 = folders.FolderRect(0, CRect(0, 0, s.x, s.y)).CenterPoint();
  const CPoint buttonF = folders.FolderRect(favoritesFolder, CRect(0, 0, s.x, s.y)).CenterPoint();
  wxDropTarget* barDrop = bar->GetDropTarget();
  ASSERT_NE(barDrop, nullptr);
  EXPECT_EQ(barDrop->OnDragOver(button0.x, button0.y, wxDragCopy), wxDragNone);
  EXPECT_EQ(barDrop->OnDragOver(buttonF.x, buttonF.y, wxDragCopy), wxDragCopy);
  // One text may carry several controls. Dial is a favourite already, so Button is the one that
  // shows the drop worked.
  EXPECT_TRUE(static_cast<wxTextDropTarget*>(barDrop)->OnDropText(
      buttonF.x, buttonF.y, qv::windows::CControlBrowserBar::DragText(std::vector<CString>{"Button", "Dial"})));
  EXPECT_GE(shell->GetFlashCtrlMgr().FindFavorite("Button"), 0);

  // F1 in the bar opens its help topic.
  bar->List()->SetFocus();
  // F1 is sent to the list, a child of the bar, and must still lead to the bar's topic.
  ASSERT_TRUE(WaitUntil([&] { return bar->List()->HasFocus(); }));
  Press(WXK_F1);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetLastHelpId() == CQuorvelShell::MapHelpId(101, TRUE, FALSE); }));

  // With the program's memory limit reached the page takes no more controls.
  shell->SetMemoryLimitReached(TRUE);
  messages.clear();
  // The text names no category, so a wrong category cannot be the reason for the 0; the page also
  // has to report the refusal in a message.
  EXPECT_EQ(session.window->DropControls(qv::windows::CControlBrowserBar::DragText("Dial"), wxPoint(200, 40)), 0);
  EXPECT_EQ(container.Children().size(), 1u);
  EXPECT_FALSE(messages.empty());
  // The limit is set on the shell and not on the page, so it is lifted again before the test ends.
  shell->SetMemoryLimitReached(FALSE);
}

TEST_F(ControlBrowserUse, AListDroppedFromTheBrowserTakesTheNumberOfItemsTypedInTheGrid) {
  shell->LoadControlLibrary();
  const GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  CPoint target(120, 100);
  // Converts the point in place from page to window coordinates, which is what the drop target
  // takes.
  session.window->View()->DocToClient(target);
  auto* drop = dynamic_cast<wxTextDropTarget*>(session.window->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  ASSERT_TRUE(drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText("List")));
  CFlashContainer& container = session.page->GetFlashContainer();
  ASSERT_EQ(container.Children().size(), 1u);
  // A plain pointer to a child that the container owns; it stays usable only as long as the
  // control is on the page.
  mySWF* list = container.Children().front().get();
  // The drop alone has to make the new control the one the grid shows; nothing selects it here.
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == list->PropertyRoot; }));
  // Counts the rows whose name begins with "Item uid=" (Find returns 0), leaving out rows without
  // a property.
  const auto itemRows = [&] {
    int found = 0;
    for (int i = 0; i < grid->Rows().GetRowCount(); ++i)
      if (const qv::propgrid::GridRow* row = grid->Rows().GetRow(i);
          row && row->property && row->property->GetDisplayName().Find("Item uid=") == 0)
        ++found;
    return found;
  };
  ASSERT_TRUE(WaitUntil([&] { return itemRows() == 3; }));
  const int count = grid->Rows().FindRow(list->PropertyRoot->FindPropertyByKey("Root.Properties.NumItems", 0));
  ASSERT_GE(count, 0);
  grid->EditRow(count, "5");
  ASSERT_TRUE(WaitUntil([&] { return itemRows() == 5; }));
  // The numbers start at 1, so growing from three to five adds items 4 and 5; the last of them is
  // checked.
  EXPECT_NE(list->PropertyRoot->FindPropertyByKey("Root.Properties.Items.Item uid=\"5\"", 0), nullptr);
  grid->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(grid)), "list-items-grown.png"), "");
  // Ctrl+Z on the page takes the items back to three.
  session.window->SetFocus();
  // With the focus still in the grid, Ctrl+Z would not reach the page.
  ASSERT_TRUE(WaitUntil([&] { return session.window->HasFocus(); }));
  Press('Z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] {
    // Looked up on every poll and tested for null, so the wait holds even if undo replaces the
    // property objects.
    const CProperty* n = list->PropertyRoot->FindPropertyByKey("Root.Properties.NumItems", 0);
    return n && n->GetValue() == "3";
  }));
  // Item 4 is the first beyond the three, so its absence shows that undo removed the items and did
  // not just reset the number.
  EXPECT_EQ(list->PropertyRoot->FindPropertyByKey("Root.Properties.Items.Item uid=\"4\"", 0), nullptr);
}

}  // namespace
}  // namespace qvguitest
