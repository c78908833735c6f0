// The workspace bar as a designer uses it: pages made from the project's
// context menu, renamed in place, moved into a folder by dragging,
// copied and pasted with the keys, deleted and brought back by undo, the
// document and the page tabs following each step.
#include <wx/tglbtn.h>

#include <algorithm>

#include "qvdocument/prjdoc.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/prjtree.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qv::windows::CPrjTreeModel;
using qv::windows::CTreeMenuEntry;
using qv::windows::CWorkspaceBar;
using qv::windows::CWorkspaceTree;
using qv::windows::TreeItem;

class WorkspaceTreeTest : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
    MakeFrame();
    SizeFrame(1100, 800);
    demo = OpenDemo();
    ASSERT_NE(demo, nullptr);
    // Two folders to work with.
    demo->CreatePageItem("[Garden] Pond", FALSE);
    demo->CreatePageItem("[House] [Lights] Kitchen", FALSE);
    bar = frame->GetWorkspaceBar();
    ASSERT_NE(bar, nullptr);
    tree = bar->ProjectTree();
    model = &bar->ProjectModel();
    ASSERT_TRUE(WaitUntil([&] { return model->GetProjectItemOf(demo) != 0 && OnScreen(tree); }));
    PumpUntilIdle();
  }

  TreeItem Find(std::vector<CString> labels) const {
    TreeItem at = model->GetProjectItemOf(demo);
    for (const CString& label : labels) {
      TreeItem next = 0;
      for (TreeItem child : model->GetChildren(at))
        if (CPrjTreeModel::CutJoin(model->GetText(child)) == label) next = child;
      if (!next) return 0;
      at = next;
    }
    return at;
  }
  // The middle of the item's label, once the tree shows it.
  wxPoint PointOf(TreeItem item) {
    for (TreeItem walk = model->GetParent(item); walk; walk = model->GetParent(walk)) model->SetExpanded(walk, true);
    bar->ShowModels();
    const wxTreeItemId id = tree->ItemOf(item);
    EXPECT_TRUE(id.IsOk());
    tree->EnsureVisible(id);
    wxRect rect;
    EXPECT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(id, rect, true) && rect.GetBottom() < tree->GetClientSize().y; }));
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
  }
  // A plain click: the keys of an earlier shortcut are up first (a Ctrl
  // the X server still holds would make it a Ctrl click, which takes an
  // item out of the selection).
  // A click the tree took at a place it had not laid out yet is made
  // again where the item is then (at most three times).
  void ClickItem(TreeItem item) {
    WaitForModifiersUp();
    EXPECT_TRUE(RepeatUntil(
        [&] {
          EXPECT_TRUE(m_mouse.MoveTo(tree, PointOf(item)));
          EXPECT_TRUE(m_mouse.Click(tree));
        },
        [&] { return model->IsSelected(item); }, 3))
        << "the tree did not select the clicked item";
  }
  // A right click on the item and the menu entry chosen with the keys, as
  // far down the menu as the entries that can be chosen put it.
  void ChooseFromMenu(TreeItem item, UINT id) {
    auto pending = std::make_shared<bool>(true);
    tree->Bind(wxEVT_MENU_OPEN, [this, pending, item, id](wxMenuEvent& event) {
      event.Skip();
      if (!*pending) return;
      *pending = false;
      int steps = 0;
      for (const CTreeMenuEntry& entry : model->BuildContextMenu(item)) {
        if (entry.IsSeparator() || entry.IsGrayed()) continue;
        ++steps;
        if (entry.id == id) break;
      }
      for (int i = 0; i < steps; ++i) m_sim.Char(WXK_DOWN);
      m_sim.Char(WXK_RETURN);
    });
    ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(item)));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return !*pending; }));
  }
  std::vector<std::string> TabTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < frame->GetPageTabCount(); ++i) texts.push_back(frame->GetPageTabText(i).utf8_string());
    return texts;
  }
  bool HasTab(const char* text) const {
    const std::vector<std::string> texts = TabTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  void Shot(const char* name) {
    PumpUntilIdle();
    KeepShot(ClientShot(bar), name);
  }

  CPrjDoc* demo = nullptr;
  CWorkspaceBar* bar = nullptr;
  CWorkspaceTree* tree = nullptr;
  CPrjTreeModel* model = nullptr;
};

TEST_F(WorkspaceTreeTest, TheBarShowsBothTabsAndTheProjectWithItsFolders) {
  ASSERT_EQ(bar->GetTabCount(), 2);
  EXPECT_EQ(bar->GetTabText(0), "ResourceView");
  EXPECT_EQ(bar->GetTabText(1), "ProjectView");
  EXPECT_EQ(bar->GetSelectedTab(), 1);
  // Both tabs show side by side, whatever the bar's width.
  const wxRect left = bar->TabButton(0)->GetRect(), right = bar->TabButton(1)->GetRect();
  EXPECT_EQ(left.GetTop(), right.GetTop());
  EXPECT_LE(left.GetRight(), right.GetLeft());
  EXPECT_LE(right.GetRight(), bar->GetClientSize().x);
  EXPECT_TRUE(tree->IsEnabled());
  EXPECT_FALSE(bar->ResourceTree()->IsEnabled());
  ClickItem(Find({"House", "Lights", "Kitchen"}));
  EXPECT_EQ(tree->GetItemText(tree->ItemOf(Find({"House", "Lights"}))), "Lights");
  Shot("workspace-1-project-tree.png");
  // The other tab, clicked: exactly one tree is enabled and active.
  ASSERT_TRUE(ClickWorkspaceTab(0));
  ASSERT_TRUE(WaitUntil([&] { return bar->ResourceTree()->IsEnabled() && !tree->IsEnabled(); }));
  EXPECT_FALSE(model->IsActive());
  EXPECT_FALSE(bar->TabButton(1)->GetValue());
  Shot("workspace-2-resource-view.png");
  ASSERT_TRUE(ClickWorkspaceTab(1));
  ASSERT_TRUE(WaitUntil([&] { return tree->IsEnabled() && model->IsActive() && bar->GetSelectedTab() == 1; }));
}

TEST_F(WorkspaceTreeTest, ANewPageIsMadeFromTheProjectsContextMenu) {
  const TreeItem project = model->GetProjectItemOf(demo);
  ClickItem(project);
  DialogHand hand("Enter New Page Name", [&](wxDialog& dialog) {
    Type(Child<wxTextCtrl>(dialog, "m_name"), "Lobby");
    Click(dialog.FindWindow(wxID_OK));
  });
  ChooseFromMenu(project, CPrjTreeModel::kCmdNewPage);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && demo->FindPageByName("Lobby"); }, 10000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Find({"Lobby"}) != 0 && HasTab("Lobby"); }));
  Shot("workspace-3-new-page.png");
}

TEST_F(WorkspaceTreeTest, APageIsRenamedInPlaceWithF2AndItsTabFollows) {
  CPrjItem* pond = demo->FindPageByName("[Garden] Pond");
  frame->ShowPage(*demo, *pond);
  ASSERT_TRUE(WaitUntil([&] { return HasTab("[Garden] Pond"); }));
  ClickItem(Find({"Garden", "Pond"}));
  Press(WXK_F2);
  wxTextCtrl* editor = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (editor = tree->GetEditControl()) != nullptr && editor->IsShownOnScreen(); }));
  m_sim.Char('a', wxMOD_CONTROL);
  m_sim.Text("Lake");
  ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == "Lake"; }));
  Shot("workspace-4-rename-in-place.png");
  Press(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return pond->GetPageName() == "[Garden] Lake"; }));
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "Lake"}) != 0 && HasTab("[Garden] Lake"); }));
  // The rename is one step of the project's history.
  ClickItem(Find({"Garden", "Lake"}));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return pond->GetPageName() == "[Garden] Pond" && Find({"Garden", "Pond"}) != 0; }));
}

TEST_F(WorkspaceTreeTest, APageDraggedOntoAFolderMovesIntoIt) {
  CPrjItem* lights = demo->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  const TreeItem page = Find({"Lights"});
  const TreeItem garden = Find({"Garden"});
  ASSERT_NE(page, 0);
  ClickItem(page);
  // Inside one project the drop asks: copy or move.
  auto pending = std::make_shared<bool>(true);
  tree->Bind(wxEVT_MENU_OPEN, [this, pending](wxMenuEvent& event) {
    event.Skip();
    if (!*pending) return;
    *pending = false;
    m_sim.Char(WXK_DOWN);
    m_sim.Char(WXK_DOWN);
    m_sim.Char(WXK_RETURN);
  });
  const wxPoint from = PointOf(page), to = PointOf(garden);
  ASSERT_TRUE(m_mouse.Drag(tree, from, to, 6));
  ASSERT_TRUE(WaitUntil([&] { return !*pending; }));
  ASSERT_TRUE(WaitUntil([&] { return lights->GetPageName() == "[Garden] Lights"; })) << lights->GetPageName();
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "Lights"}) != 0 && Find({"Lights"}) == 0; }));
  ASSERT_TRUE(WaitUntil([&] { return HasTab("[Garden] Lights"); }));
  Shot("workspace-5-moved-into-folder.png");
  // Undo puts it back where it was.
  ClickItem(Find({"Garden", "Lights"}));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return lights->GetPageName() == "Lights" && Find({"Lights"}) != 0; }));
}

TEST_F(WorkspaceTreeTest, APageCopiedAndPastedWithTheKeysLandsInTheChosenFolder) {
  ClickItem(Find({"Settings"}));
  Press('c', wxMOD_CONTROL);
  ClickItem(Find({"House", "Lights"}));
  const int pages = demo->GetPageCount();
  Press('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return demo->GetPageCount() == pages + 1; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageByName("[House] [Lights] Settings") != nullptr; }));
  ASSERT_TRUE(WaitUntil([&] { return Find({"House", "Lights", "Settings"}) != 0; }));
  Shot("workspace-6-pasted.png");
}

TEST_F(WorkspaceTreeTest, APageDeletedWithTheDeleteKeyComesBackWithUndo) {
  CPrjItem* settings = demo->FindPageByName("Settings");
  ASSERT_TRUE(WaitUntil([&] { return HasTab("Settings"); }));
  ClickItem(Find({"Settings"}));
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageByName("Settings") == nullptr; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Find({"Settings"}) == 0 && !HasTab("Settings"); }));
  Shot("workspace-7-deleted.png");
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageByName("Settings") == settings && Find({"Settings"}) != 0; }));
  // A refused key says so: the root cannot be deleted.
  ClickItem(model->GetRootItem());
  messages.clear();
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return Said().find("Invalid Selection!") != std::string::npos; })) << Said();
}

}  // namespace
