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
    ModalDriver driver({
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
    }, std::chrono::seconds(45));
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
  KeepShot(ClientShot(window), "group-pasted-on-its-page.png");
}

// The page's context menu: a right click on a button and one on the
// empty page open the entries the situation calls for, and the entry
// chosen with the keys does what it says.
class PageMenuUse : public ClickAssignUser {
 protected:
  void TearDown() override {
    CPageView::SetCurrentToolKind(qv::views::kToolSelect);
    ClickAssignUser::TearDown();
  }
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
      MenuPickHand hand(window, [downs] { return downs; }, m_sim, frame->GetScreenRect(), shot, 0.005, submenuDowns);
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
  // left out); "Lock Position and Size" locks it.
  const std::vector<std::string> objectMenu = {
      "&Properties...", "Lo&ck Position and Size", "&Delete", "-", "Show Mouse Over Object &Tooltips", "-",
      "Show &Active State", "-"};
  EXPECT_EQ(RightClickAndPick(window, wxPoint(shown.CenterPoint().x, shown.CenterPoint().y), objectMenu,
                              "Lo&ck Position and Size", "page-menu-on-button.png"),
            objectMenu);
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->IsLocked() != FALSE; }));
  EXPECT_FALSE(buttons[1]->IsLocked());

  // On the empty page of a page with a group: the grouping submenu, the
  // page's properties and its count; the submenu's "Enable Direct Select
  // Tool" makes that tool current.
  ASSERT_NE(page.CreateGroup(buttons), nullptr);
  std::vector<std::string> pageMenu = {"Object Grouping/Un-Group All", "Object Grouping/Show All Groups",
                                       "Object Grouping/Hide All Groups",
                                       "Object Grouping/Enable Direct Select Tool", "-", "Properties...", "-",
                                       "Objects on this page: 2"};
  std::vector<std::string> offered = RightClickAndPick(window, wxPoint(700, 500), pageMenu,
                                                       "Object Grouping/Enable Direct Select Tool",
                                                       "page-menu-on-empty-page.png");
  ASSERT_EQ(offered.size(), pageMenu.size() + 1);
  EXPECT_EQ(offered.back().rfind("RGB Value: (", 0), 0u) << offered.back();
  offered.pop_back();
  EXPECT_EQ(offered, pageMenu);
  ASSERT_TRUE(WaitUntil([&] { return CPageView::GetCurrentToolKind() == qv::views::kToolDirectSelect; }));
}

}  // namespace
