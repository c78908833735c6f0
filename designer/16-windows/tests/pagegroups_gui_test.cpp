// Page groups in the project tree as a designer makes them: pages chosen
// with the mouse become a group from their context menu (named in the
// name dialog), a page dragged onto a group joins it, a member is taken
// out with the Delete key, and each step comes back or goes again with
// the tree's undo and redo.
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>

#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvwinmodels/prjtreedrag.h"
#include "projecttree_user.h"

namespace {

using namespace qvguitest;

class ProjectTreePageGroupsTest : public ProjectTreeUserTest {
 protected:
  void SetUp() override {
    ProjectTreeUserTest::SetUp();
    // The indicator subpage the wall panel's groups show.
    demo = nullptr;
    OpenDemoInTree();
    demo->CreatePageItem("PageGroupIndicator", TRUE);
    bar->SyncProjects();
    ASSERT_TRUE(WaitUntil([&] { return Branch() != 0; }));
  }
  TreeItem Branch() const { return model->GetPageGroupsBranch(demo); }
  TreeItem Group(const char* name) const { return FindBelow(Branch(), {name}); }
  std::vector<std::string> Members(const char* group) const {
    std::vector<std::string> names;
    if (const TreeItem item = Group(group))
      for (TreeItem member : model->GetChildren(item)) names.push_back(model->GetText(member).GetString());
    return names;
  }
  std::vector<std::string> DocumentMembers(const char* group) const {
    std::vector<std::string> names;
    if (const CPageGroup* record = demo->FindPageGroup(group))
      for (int i = 0; i < record->m_members.GetSize(); ++i) names.push_back(record->m_members[i].GetString());
    return names;
  }
};

TEST_F(ProjectTreePageGroupsTest, PagesChosenInTheTreeBecomeAGroupFromTheirContextMenuAndUndoTakesItAway) {
  // A page, and with Shift and the Down key the page below it too.
  const std::vector<TreeItem> shown = model->VisibleItems();
  TreeItem first = 0, second = 0;
  for (size_t i = 0; i + 1 < shown.size() && !first; ++i)
    if (model->IsPageItem(shown[i]) && model->IsPageItem(shown[i + 1]) && model->GetPageOfItem(shown[i]) &&
        model->GetPageOfItem(shown[i + 1])) {
      first = shown[i];
      second = shown[i + 1];
    }
  ASSERT_NE(first, 0);
  const std::string firstName = model->GetPageOfItem(first)->GetPageName().GetString();
  const std::string secondName = model->GetPageOfItem(second)->GetPageName().GetString();
  // The arrows of each page's second display line and its switch.
  CPageData& firstData = *model->GetPageOfItem(first)->GetPageData();
  auto marks = [&] { return std::make_pair(firstData.m_nIndicatorFlags, firstData.m_bFooterData); };
  const auto marksBefore = marks();
  ASSERT_NE(marksBefore, std::make_pair(DWORD{0x00010001}, 1));
  ClickItem(first);
  Press(WXK_DOWN, wxMOD_SHIFT);
  ASSERT_TRUE(WaitUntil([&] { return model->GetSelection().size() == 2 && model->IsSelected(second); }));
  DialogHand hand("Enter New Page Group Name", [&](wxDialog& dialog) {
    auto* name = Child<wxTextCtrl>(dialog, "m_name");
    Type(name, "Floor");
    EXPECT_EQ(CheckShot(SettledClientShot(&dialog), "pagegroups-0-group-name.png"), "");
    Click(dialog.FindWindow(wxID_OK));
  });
  ChooseFromMenu(second, CPrjTreeModel::kCmdCreatePageGroup);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && demo->FindPageGroup("Floor") != nullptr; }, 10000)) << Said();
  // The group takes the pages in the reverse of the order they were chosen.
  const std::vector<std::string> reversed{secondName, firstName};
  EXPECT_EQ(DocumentMembers("Floor"), reversed);
  EXPECT_EQ(marks(), std::make_pair(DWORD{0x00010001}, 1));
  ASSERT_TRUE(WaitUntil([&] { return Members("Floor") == reversed; }));
  model->SetExpanded(Group("Floor"), true);
  for (TreeItem member : model->GetChildren(Group("Floor"))) model->SetExpanded(member, true);
  bar->ShowModels();
  ASSERT_TRUE(WaitUntil([&] { return tree->IsExpanded(tree->ItemOf(Group("Floor"))); }));
  Shot("pagegroups-1-group-made.png");
  EXPECT_TRUE(model->IsExpanded(Group("Floor")));
  EXPECT_TRUE(tree->IsExpanded(tree->ItemOf(Group("Floor"))));
  // The group was one step of the project's history.
  ClickItem(Group("Floor"));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageGroup("Floor") == nullptr && Group("Floor") == 0; })) << Said();
  EXPECT_EQ(marks(), marksBefore);
  ClickItem(Branch());
  Press('y', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return Members("Floor") == reversed; })) << Said();
  EXPECT_EQ(marks(), std::make_pair(DWORD{0x00010001}, 1));
}

TEST_F(ProjectTreePageGroupsTest, APageDraggedOntoAGroupJoinsItAndTheDeleteKeyTakesItOut) {
  std::vector<CPrjItem*> pages{demo->FindPageByName("Lights")};
  demo->AddPagesToPageGroups(pages, [] { return CString("Floor"); });
  bar->SyncProjects();
  ASSERT_TRUE(WaitUntil([&] { return Group("Floor") != 0; }));
  ClickItem(Find({"Main"}));
  ASSERT_TRUE(m_mouse.Drag(tree, PointOf(Find({"Main"})), PointOf(Group("Floor")), 6));
  ASSERT_TRUE(WaitUntil([&] {
    return DocumentMembers("Floor") == std::vector<std::string>{"Lights", "Main"};
  })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Members("Floor") == std::vector<std::string>{"Lights", "Main"}; }));
  model->SetExpanded(Group("Floor"), true);
  bar->ShowModels();
  ASSERT_TRUE(WaitUntil([&] { return tree->IsExpanded(tree->ItemOf(Group("Floor"))); }));
  Shot("pagegroups-2-page-dropped.png");
  // The member goes from the group; the page stays in the project.
  ClickItem(FindBelow(Group("Floor"), {"Main"}));
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return DocumentMembers("Floor") == std::vector<std::string>{"Lights"}; })) << Said();
  EXPECT_NE(demo->FindPageByName("Main"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Members("Floor") == std::vector<std::string>{"Lights"}; }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return Members("Floor") == std::vector<std::string>{"Lights", "Main"}; })) << Said();
}

// A page held over the "Page Groups" branch: the branch shows bold as the
// target and the drop is refused (a page joins a group, not the branch);
// released there, nothing changes. Held over a group, the group shows
// bold instead (the branch as it was), and dropped, the page joins it as
// one step that Undo takes back.
TEST_F(ProjectTreePageGroupsTest, APageHeldOverTheGroupsShowsItsTargetAndJoinsOnlyAGroup) {
  std::vector<CPrjItem*> pages{demo->FindPageByName("Lights")};
  demo->AddPagesToPageGroups(pages, [] { return CString("Floor"); });
  bar->SyncProjects();
  ASSERT_TRUE(WaitUntil([&] { return Group("Floor") != 0; }));
  const std::vector<std::string> before{"Lights"};
  auto boldOnScreen = [&](TreeItem item) { return tree->IsBold(tree->ItemOf(item)); };
  auto holdOver = [&](TreeItem from, TreeItem over) {
    const wxPoint start = PointOf(from), end = PointOf(over);
    EXPECT_TRUE(m_mouse.MoveTo(tree, start));
    EXPECT_TRUE(m_mouse.Down(tree));
    for (int step = 1; step <= 6; ++step) EXPECT_TRUE(m_mouse.MoveTo(tree, start + (end - start) * step / 6));
    EXPECT_TRUE(WaitUntil([&] { return tree->IsDragging() && tree->GetDropTargetItem() == over; }));
  };
  // Over the branch: shown, refused; let go: nothing. (The press selects
  // the page.)
  WaitForModifiersUp();
  holdOver(Find({"Main"}), Branch());
  ASSERT_TRUE(WaitUntil([&] { return boldOnScreen(Branch()); })) << "the branch is shown as the target";
  EXPECT_EQ(model->DragDrop().GetLastDropAction(), 3) << "a page does not go onto the branch itself";
  Shot("pagegroups-3-page-over-branch.png");
  ASSERT_TRUE(m_mouse.Up(tree));
  ASSERT_TRUE(WaitUntil([&] { return !tree->IsDragging() && !boldOnScreen(Branch()); }));
  PumpUntilIdle();
  EXPECT_EQ(DocumentMembers("Floor"), before);
  EXPECT_EQ(demo->GetPageGroupSnapshot().size(), 1u);
  // Over the group: the group shown, the branch as it was; dropped: Main
  // joins Floor.
  holdOver(Find({"Main"}), Group("Floor"));
  ASSERT_TRUE(WaitUntil([&] { return boldOnScreen(Group("Floor")) && !boldOnScreen(Branch()); }));
  EXPECT_EQ(model->DragDrop().GetLastDropAction(), CPrjTreeModel::kDropPagesOnGroup);
  // (The dragged page's own row is left out: whether it is drawn as the
  // drag's source yet is the toolkit's of the moment.)
  {
    wxRect row;
    ASSERT_TRUE(tree->GetBoundingRect(tree->ItemOf(Find({"Main"})), row));
    const wxPoint at = tree->ClientToScreen(row.GetPosition()) - bar->ClientToScreen(wxPoint(0, 0));
    ShotTolerance sourceLeftOut;
    sourceLeftOut.masks.push_back(wxRect(0, at.y, bar->GetClientSize().x, row.height));
    Shot("pagegroups-4-page-over-group.png", sourceLeftOut);
  }
  ASSERT_TRUE(m_mouse.Up(tree));
  ASSERT_TRUE(WaitUntil([&] {
    return DocumentMembers("Floor") == std::vector<std::string>{"Lights", "Main"};
  })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Members("Floor") == std::vector<std::string>{"Lights", "Main"}; }));
  EXPECT_FALSE(model->IsBold(Group("Floor")));
  EXPECT_FALSE(boldOnScreen(Group("Floor")));
  // One step: one Undo takes Main out, the next one Lights too (the group
  // was made before in one step of its own).
  ClickItem(Group("Floor"));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return DocumentMembers("Floor") == before; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Members("Floor") == before; }));
}

// One member held over another of its group: an insert mark below that
// member shows where it goes (no bold target); dropped, it moves behind
// it, as one step that Undo takes back.
TEST_F(ProjectTreePageGroupsTest, AMemberHeldOverAnotherShowsAnInsertMarkAndMovesBehindIt) {
  std::vector<CPrjItem*> pages{demo->FindPageByName("Lights"), demo->FindPageByName("Main")};
  demo->AddPagesToPageGroups(pages, [] { return CString("Floor"); });
  bar->SyncProjects();
  ASSERT_TRUE(WaitUntil([&] { return Members("Floor").size() == 2; }));
  const std::vector<std::string> before = DocumentMembers("Floor");
  ASSERT_EQ(Members("Floor"), before);
  const TreeItem first = FindBelow(Group("Floor"), {before[0].c_str()});
  const TreeItem second = FindBelow(Group("Floor"), {before[1].c_str()});
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  // The press selects the member and starts the drag (a click before it
  // would make the press a double click, which opens the page).
  const wxPoint start = PointOf(first), end = PointOf(second);
  ASSERT_TRUE(m_mouse.MoveTo(tree, start));
  ASSERT_TRUE(m_mouse.Down(tree));
  for (int step = 1; step <= 6; ++step) ASSERT_TRUE(m_mouse.MoveTo(tree, start + (end - start) * step / 6));
  ASSERT_TRUE(WaitUntil([&] { return tree->IsDragging() && tree->GetInsertMark() != nullptr; })) << Said();
  EXPECT_EQ(model->DragDrop().GetInsertMarkItem(), second);
  EXPECT_EQ(model->DragDrop().GetLastDropAction(), CPrjTreeModel::kDropMoveMember);
  EXPECT_FALSE(tree->IsBold(tree->ItemOf(second)));
  // The mark lies along the bottom of the target's label.
  wxRect label;
  ASSERT_TRUE(tree->GetBoundingRect(tree->ItemOf(second), label, true));
  const wxRect mark = tree->GetInsertMark()->GetRect();
  EXPECT_LE(std::abs(mark.GetTop() - label.GetBottom()), 2) << mark.GetTop() << " " << label.GetBottom();
  EXPECT_EQ(mark.GetLeft(), label.GetLeft());
  Shot("pagegroups-5-member-insert-mark.png");
  ASSERT_TRUE(m_mouse.Up(tree));
  const std::vector<std::string> moved{before[1], before[0]};
  ASSERT_TRUE(WaitUntil([&] { return DocumentMembers("Floor") == moved; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Members("Floor") == moved && tree->GetInsertMark() == nullptr; }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return DocumentMembers("Floor") == before; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Members("Floor") == before; }));
}

}  // namespace
