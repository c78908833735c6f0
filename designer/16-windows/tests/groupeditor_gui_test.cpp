// The page's context menu under a display. "Group Editor": two grouped
// buttons selected, the menu opened with a right click and "Object
// Grouping/Edit Group..." chosen, a new name typed and OK: the group and
// its buttons carry the name, square brackets turned round.
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/menu.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "clickassign_user.h"
#include "qvdocument/pagegroup.h"
#include "qvwindows/propertybar.h"
#include "qvui/clipboard.h"
#include "qvmodel/objectclipboard.h"

namespace {

using namespace qvguitest;

class GroupEditorUse : public ClickAssignUser {};

TEST_F(GroupEditorUse, EditGroupFromThePagesContextMenuRenamesTheGroupOfTheSelection) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  CPrjItem& page = *view->GetPageItem();
  std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  CGroup* group = page.CreateGroup(buttons);
  ASSERT_NE(group, nullptr);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  // Both buttons selected with Ctrl+A on the page.
  Click(window, wxPoint(600, 400));
  Press('a', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects().size() == 2; }));

  // The context menu's entry, once the menu is up; Esc closes the menu
  // with the entry chosen.
  auto choose = std::make_shared<bool>(true);
  bool offered = false;
  window->Bind(wxEVT_MENU_OPEN, [this, choose, window, &offered](wxMenuEvent& event) {
    event.Skip();
    if (!*choose || !event.GetMenu() || event.GetMenu()->GetParent()) return;
    *choose = false;
    offered = event.GetMenu()->FindItem(1748) != nullptr;
    wxCommandEvent entry(wxEVT_MENU, 1748);
    window->GetEventHandler()->ProcessEvent(entry);
    m_sim.Char(WXK_ESCAPE);
  });
  auto dialog = [] { return ShownDialog("Group Editor"); };
  wxString shownName;
  int members = 0;
  {
    ModalDriver driver(
        {
            {[&] { return dialog() && Shown<wxComboBox>(dialog(), "m_groupName"); },
             [&] {
               auto* name = Shown<wxComboBox>(dialog(), "m_groupName");
               shownName = name->GetValue();
               members = static_cast<int>(Shown<wxListBox>(dialog(), "m_members")->GetCount());
               Click(name);
               m_sim.Char('a', wxMOD_CONTROL);
               m_sim.Text("Hall [left]");
             }},
            {[&] { return dialog() && Shown<wxComboBox>(dialog(), "m_groupName")->GetValue() == "Hall [left]"; },
             [&] {
               Shoot(*dialog(), "group-editor.png");
               Click(dialog()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(45));
    CRect shown(buttons[0]->GetPosition());
    view->DocToClient(shown);
    ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(shown.CenterPoint().x, shown.CenterPoint().y)));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  EXPECT_TRUE(offered);
  EXPECT_EQ(shownName, "Group-1");
  EXPECT_EQ(members, 2);
  EXPECT_EQ(group->GetName(), "Hall (left)");
  for (CDrawObj* button : buttons) {
    ASSERT_FALSE(button->m_groupNames.IsEmpty());
    EXPECT_EQ(button->m_groupNames[button->m_groupNames.GetUpperBound()], "Hall (left)");
  }
  EXPECT_TRUE(page.IsModified());
}

// The page's rows in the property grid while the designer groups two
// buttons and then un-groups everything, both from the page's context menu
// ("Object Grouping/Group", "Object Grouping/Un-Group All"): the grid's
// group selector lists the group while it is there and only "Show All"
// once it is gone.
using GroupSelectorUse = ClickAssignUser;

TEST_F(GroupSelectorUse, TheGridsGroupSelectorFollowsGroupAndUnGroupAllFromTheContextMenu) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  CPrjItem& page = *view->GetPageItem();
  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  // What the grid shows of the page's groups: the group selector's list
  // and the group rows, one a group, below "Groups".
  auto groups = [&] {
    if (!page.GetPropertyTree() || grid->Rows().GetRootProperty() != page.GetPropertyTree())
      return std::string("(no page rows)");
    std::string out;
    for (const qv::propgrid::GridRow& row : grid->Rows().Rows()) {
      if (!row.property) continue;
      if (row.property->GetPropertyId() == 100011)
        out += std::string("selector ") + row.property->GetChoiceList().GetString();
      if (row.property->GetPropertyId() == 100012) out += std::string("; row ") + row.name.GetString();
    }
    return out;
  };
  // The page's context menu, opened with a right click at the point; the
  // entry is chosen once the menu is up and the menu closed with Esc.
  auto choose = [&](int entry, wxPoint at) {
    auto pending = std::make_shared<bool>(true);
    window->Bind(wxEVT_MENU_OPEN, [this, pending, window, entry](wxMenuEvent& event) {
      event.Skip();
      if (!*pending || !event.GetMenu() || event.GetMenu()->GetParent()) return;
      *pending = false;
      if (!event.GetMenu()->FindItem(entry)) return;
      wxCommandEvent chosen(wxEVT_MENU, entry);
      window->GetEventHandler()->ProcessEvent(chosen);
      m_sim.Char(WXK_ESCAPE);
    });
    ASSERT_TRUE(m_mouse.MoveTo(window, at));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return !*pending; }, 20000)) << Said();
  };
  const wxPoint empty(600, 400);
  Click(window, empty);
  ASSERT_TRUE(WaitUntil([&] { return groups() == "selector Show All"; })) << groups();
  // Both buttons selected with Ctrl+A, grouped from the menu over one.
  Press('a', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects().size() == 2; }));
  CPoint centre = buttons[0]->GetPosition().CenterPoint();
  view->DocToClient(centre);
  choose(1741, wxPoint(centre.x, centre.y));
  ASSERT_TRUE(WaitUntil([&] { return page.GetGroupCount() == 1; })) << Said();
  Click(window, empty);
  ASSERT_TRUE(WaitUntil([&] { return groups() == "selector Show All|[1] Group-1; row Group - 1"; })) << groups();
  // The page's category and its "Groups" row opened with their expand
  // boxes, so that the group's row is on show.
  auto rowOf = [&](int id) {
    const auto& shown = grid->Rows().Rows();
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i].property && shown[i].property->GetPropertyId() == id) return static_cast<int>(i);
    return -1;
  };
  for (int id : {20100, 100010}) {
    const int index = rowOf(id);
    ASSERT_GE(index, 0) << id;
    if (!grid->Rows().Rows()[static_cast<size_t>(index)].collapsed) continue;
    // (Scrolled to, as the wheel brings it.)
    if (wxPGProperty* cell = grid->GetRowProperty(index)) grid->EnsureVisible(cell);
    PumpUntilIdle();
    const wxRect box = grid->ExpandBoxOnScreen(index);
    ASSERT_FALSE(box.IsEmpty()) << id;
    ASSERT_TRUE(m_mouse.MoveTo(grid, grid->ScreenToClient(box.GetPosition() + wxPoint(5, 5))));
    ASSERT_TRUE(m_mouse.Click(grid));
    ASSERT_TRUE(WaitUntil([&] { return !grid->Rows().Rows()[static_cast<size_t>(rowOf(id))].collapsed; })) << id;
  }
  PumpUntilIdle();
  // (The group's row scrolled to.)
  if (wxPGProperty* cell = grid->GetRowProperty(rowOf(100012))) grid->EnsureVisible(cell);
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "group-selector-grouped.png"), "");
  // With the page's rows on show, everything un-grouped from the menu over
  // the empty page.
  choose(1743, empty);
  ASSERT_TRUE(WaitUntil([&] { return page.GetGroupCount() == 0; })) << Said();
  EXPECT_TRUE(WaitUntil([&] { return groups() == "selector Show All"; })) << groups();
  if (wxPGProperty* cell = grid->GetRowProperty(rowOf(100011))) grid->EnsureVisible(cell);
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "group-selector-after-ungroup-all.png"), "");
}

// Two grouped buttons selected with Ctrl+A, copied with Ctrl+C and pasted
// with Ctrl+V onto their own page: the copies are a second group of their
// own beside the first, not two more members of it.
using GroupPasteUse = ClickAssignUser;

TEST_F(GroupPasteUse, AGroupCopiedAndPastedOntoItsOwnPageIsASecondGroupBesideTheFirst) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  CPrjItem& page = *view->GetPageItem();
  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  CGroup* group = page.CreateGroup(buttons);
  ASSERT_NE(group, nullptr);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  Click(window, wxPoint(600, 400));
  Press('a', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelectedObjects().size() == 2; }));
  Press('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return qv::ui::IsClipboardFormatAvailable(qv::model::kObjectClipboardFormat); }));
  // (A Ctrl+V whose Ctrl came up too early is pressed again.)
  RepeatUntil([&] { Press('v', wxMOD_CONTROL); }, [&] { return view->GetPageObjects().size() == 4; }, 3, 5000);
  ASSERT_EQ(view->GetPageObjects().size(), 4u) << Said();
  EXPECT_EQ(page.GetGroupCount(), 2);
  EXPECT_EQ(group->GetMemberCount(), 2);
  const std::vector<CDrawObj*> copies = view->GetSelectedObjects();
  ASSERT_EQ(copies.size(), 2u);
  const int second = copies[0]->GetGroupId();
  EXPECT_NE(second, group->GetId());
  EXPECT_EQ(copies[1]->GetGroupId(), second);
  ASSERT_NE(page.FindGroupById(second), nullptr);
  EXPECT_EQ(page.FindGroupById(second)->GetMemberCount(), 2);
  // The copies lie 8 pixels right of and below the originals.
  EXPECT_EQ(copies[0]->GetPosition().TopLeft(), buttons[0]->GetPosition().TopLeft() + CSize(8, 8));
  window->Refresh();
  EXPECT_EQ(CheckShot(SettledClientShot(window), "group-pasted-on-its-page.png"), "");
}

// The page's context menu: a right click on a button and one on the
// empty page open the entries the situation calls for, and the entry
// chosen with the keys does what it says.
class PageMenuUse : public ClickAssignUser {
 protected:
  // The entries of the menu a right click at the point opens ("-" for a
  // separator, "Sub/Entry" inside a submenu), with the entry `pick` (a
  // top entry, or "Sub/Entry") chosen with the keys once the menu is on
  // the screen, whose picture is kept.
  std::vector<std::string> RightClickAndPick(qv::windows::CPageViewWindow* window, wxPoint at,
                                             const std::vector<std::string>& expected, const std::string& pick,
                                             const char* shot) {
    std::vector<std::string> shown;
    auto record = [&shown](wxMenuEvent& event) {
      event.Skip();
      wxMenu* menu = event.GetMenu();
      if (!menu || menu->GetParent() || !shown.empty()) return;
      for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator()) {
          shown.push_back("-");
        } else if (wxMenu* sub = item->GetSubMenu()) {
          for (wxMenuItem* inner : sub->GetMenuItems())
            shown.push_back((item->GetItemLabel() + "/" + inner->GetItemLabel()).utf8_string());
        } else {
          shown.push_back(item->GetItemLabel().utf8_string());
        }
      }
    };
    window->Bind(wxEVT_MENU_OPEN, record);
    // The keys the pick takes in the menu as expected: Down past every
    // entry above it (a submenu counts once), Right into its submenu.
    const std::string top = pick.substr(0, pick.find('/'));
    int downs = 0, submenuDowns = 0;
    std::string lastSubmenu;
    for (const std::string& entry : expected) {
      if (entry == "-") {
        lastSubmenu.clear();
        continue;
      }
      const size_t slash = entry.find('/');
      const std::string head = entry.substr(0, slash);
      if (slash == std::string::npos || head != lastSubmenu) ++downs;
      lastSubmenu = slash == std::string::npos ? std::string() : head;
      if (head == top) {
        if (slash != std::string::npos) ++submenuDowns;
        if (entry == pick) break;
      }
    }
    {
      MenuPickHand hand(
          window, [downs] { return downs; }, m_sim, frame->GetScreenRect(), shot, 0.005, submenuDowns);
      EXPECT_TRUE(m_mouse.MoveTo(window, at));
      m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
      EXPECT_TRUE(WaitUntil([&] { return hand.Done(); }));
    }
    window->Unbind(wxEVT_MENU_OPEN, record);
    return shown;
  }
};

TEST_F(PageMenuUse, ARightClickOnAButtonAndOnThePageOffersTheirEntriesAndTheChosenOneIsDone) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPrjItem& page = *view->GetPageItem();
  std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  CRect shown(buttons[0]->GetPosition());
  view->DocToClient(shown);

  // On a button: its own entries (the greyed count and colour lines are
  // left out, and the separator before them with them); "Lock Position
  // and Size" locks it.
  const std::vector<std::string> objectMenu = {
      "&Properties...",    "Lo&ck Position and Size", "&Delete", "-", "Show Mouse Over Object &Tooltips", "-",
      "Show &Active State"};
  EXPECT_EQ(RightClickAndPick(window, wxPoint(shown.CenterPoint().x, shown.CenterPoint().y), objectMenu,
                              "Lo&ck Position and Size", "page-menu-on-button.png"),
            objectMenu);
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->IsLocked() != FALSE; }));
  EXPECT_FALSE(buttons[1]->IsLocked());

  // On the empty page of a page with a group: the grouping submenu, the
  // page's properties and its count; the submenu's "Enable Direct Select
  // Tool" makes that tool current.
  ASSERT_NE(page.CreateGroup(buttons), nullptr);
  std::vector<std::string> pageMenu = {"Object Grouping/Un-Group All",
                                       "Object Grouping/Show All Groups",
                                       "Object Grouping/Hide All Groups",
                                       "Object Grouping/Enable Direct Select Tool",
                                       "-",
                                       "Properties...",
                                       "-",
                                       "Objects on this page: 2"};
  std::vector<std::string> offered = RightClickAndPick(
      window, wxPoint(700, 500), pageMenu, "Object Grouping/Enable Direct Select Tool", "page-menu-on-empty-page.png");
  ASSERT_EQ(offered.size(), pageMenu.size() + 1);
  EXPECT_EQ(offered.back().rfind("RGB Value: (", 0), 0u) << offered.back();
  offered.pop_back();
  EXPECT_EQ(offered, pageMenu);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetToolChoice().kind == qv::views::kToolDirectSelect; }));
}

}  // namespace
