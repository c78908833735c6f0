// Page groups in the project tree as a designer makes them: pages chosen
// with the mouse become a group from their context menu (named in the
// name dialog), a page dragged onto a group joins it, a member is taken
// out with the Delete key, and each step comes back or goes again with
// the tree's undo and redo.
#include <wx/textctrl.h>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "projecttree_user.h"

namespace {

using namespace qvguitest;

class PageGroupsTest : public ProjectTreeUserTest {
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

TEST_F(PageGroupsTest, PagesChosenInTheTreeBecomeAGroupFromTheirContextMenuAndUndoTakesItAway) {
  ClickItem(Find({"Lights"}));
  ClickItem(Find({"Settings"}), wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return model->GetSelection().size() == 2; }));
  DialogHand hand("Enter New Page Group Name", [&](wxDialog& dialog) {
    auto* name = Child<wxTextCtrl>(dialog, "m_name");
    Type(name, "Rooms");
    Click(dialog.FindWindow(wxID_OK));
  });
  ChooseFromMenu(Find({"Settings"}), CPrjTreeModel::kCmdCreatePageGroup);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && demo->FindPageGroup("Rooms") != nullptr; }, 10000)) << Said();
  // The group takes the pages in the reverse of the order they were chosen.
  EXPECT_EQ(DocumentMembers("Rooms"), (std::vector<std::string>{"Settings", "Lights"}));
  ASSERT_TRUE(WaitUntil([&] { return Members("Rooms") == std::vector<std::string>{"Settings", "Lights"}; }));
  model->SetExpanded(Group("Rooms"), true);
  for (TreeItem member : model->GetChildren(Group("Rooms"))) model->SetExpanded(member, true);
  bar->ShowModels();
  ASSERT_TRUE(WaitUntil([&] { return tree->IsExpanded(tree->ItemOf(Group("Rooms"))); }));
  Shot("pagegroups-1-group-made.png");
  // The group was one step of the project's history.
  ClickItem(Group("Rooms"));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageGroup("Rooms") == nullptr && Group("Rooms") == 0; })) << Said();
  ClickItem(Branch());
  Press('y', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return Members("Rooms") == std::vector<std::string>{"Settings", "Lights"}; })) << Said();
}

TEST_F(PageGroupsTest, APageDraggedOntoAGroupJoinsItAndTheDeleteKeyTakesItOut) {
  std::vector<CPrjItem*> pages{demo->FindPageByName("Lights")};
  demo->AddPagesToPageGroups(pages, [] { return CString("Rooms"); });
  bar->SyncProjects();
  ASSERT_TRUE(WaitUntil([&] { return Group("Rooms") != 0; }));
  ClickItem(Find({"Main"}));
  ASSERT_TRUE(m_mouse.Drag(tree, PointOf(Find({"Main"})), PointOf(Group("Rooms")), 6));
  ASSERT_TRUE(WaitUntil([&] { return DocumentMembers("Rooms") == std::vector<std::string>{"Lights", "Main"}; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Members("Rooms") == std::vector<std::string>{"Lights", "Main"}; }));
  Shot("pagegroups-2-page-dropped.png");
  // The member goes from the group; the page stays in the project.
  ClickItem(FindBelow(Group("Rooms"), {"Main"}));
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return DocumentMembers("Rooms") == std::vector<std::string>{"Lights"}; })) << Said();
  EXPECT_NE(demo->FindPageByName("Main"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Members("Rooms") == std::vector<std::string>{"Lights"}; }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return Members("Rooms") == std::vector<std::string>{"Lights", "Main"}; })) << Said();
}

}  // namespace
