// A user of the workspace bar's project tree, for the window tests: the
// demo project open in the frame, items found by their labels, clicked
// where the tree shows them and chosen from their context menus with the
// keys, and pictures of the bar.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "qvwindows/workspacebar.h"
#include "qvwinmodels/prjtree.h"
#include "synthetic_user.h"

class CPrjDoc;

namespace qvguitest {

class ProjectTreeUserTest : public SyntheticUserTest {
 protected:
  using TreeItem = qv::windows::TreeItem;
  using CPrjTreeModel = qv::windows::CPrjTreeModel;

  // The frame with the demo open and the project tree on the screen.
  void OpenDemoInTree() {
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
    MakeFrame();
    SizeFrame(1100, 800);
    demo = OpenDemo();
    ASSERT_NE(demo, nullptr);
    bar = frame->GetWorkspaceBar();
    ASSERT_NE(bar, nullptr);
    tree = bar->ProjectTree();
    model = &bar->ProjectModel();
    ASSERT_TRUE(WaitUntil([&] { return model->GetProjectItemOf(demo) != 0 && OnScreen(tree); }));
    PumpUntilIdle();
  }
  // The item by its labels below an item (the demo's project item when
  // none is given).
  TreeItem FindBelow(TreeItem at, std::vector<CString> labels) const {
    for (const CString& label : labels) {
      TreeItem next = 0;
      for (TreeItem child : model->GetChildren(at))
        if (CPrjTreeModel::CutJoin(model->GetText(child)) == label) next = child;
      if (!next) return 0;
      at = next;
    }
    return at;
  }
  TreeItem Find(std::vector<CString> labels) const {
    return FindBelow(model->GetProjectItemOf(demo), std::move(labels));
  }
  // The middle of the item's label, once the tree shows it.
  wxPoint PointOf(TreeItem item) {
    for (TreeItem walk = model->GetParent(item); walk; walk = model->GetParent(walk)) model->SetExpanded(walk, true);
    bar->ShowModels();
    const wxTreeItemId id = tree->ItemOf(item);
    EXPECT_TRUE(id.IsOk());
    tree->EnsureVisible(id);
    wxRect rect;
    EXPECT_TRUE(
        WaitUntil([&] { return tree->GetBoundingRect(id, rect, true) && rect.GetBottom() < tree->GetClientSize().y; }));
    // A label wider than the tree is taken where the tree shows it.
    const int x = std::min(rect.x + rect.width / 2, std::max(rect.x + 4, tree->GetClientSize().x - 12));
    return wxPoint(x, rect.y + rect.height / 2);
  }
  // Where to press on an item: a long label goes past the tree's edge,
  // so the press goes near its start.
  wxPoint PressPoint(TreeItem item) {
    wxPoint at = PointOf(item);
    at.x = std::min(at.x, tree->GetClientSize().x - 24);
    return at;
  }
  // A right click on the item and the entry chosen from the menu shown,
  // with a picture of the menu.
  void ChooseWithShot(TreeItem item, UINT id, const char* shot, const char* submenu = nullptr) {
    const wxPoint at = PressPoint(item);
    model->OnRightDown(item);
    const wxPoint screen = tree->ClientToScreen(at);
    const wxRect area = wxRect(screen - wxPoint(40, 420), wxSize(420, 840)).Intersect(wxRect(wxGetDisplaySize()));
    // The entries that can be chosen, down to the one wanted (the menu
    // is small: a small change of the screen shows it).
    int downs = 0, counted = 0, inner = 0;
    for (const qv::windows::CTreeMenuEntry& entry : model->BuildContextMenu(item)) {
      if (entry.IsSeparator() || entry.IsGrayed()) continue;
      if (!entry.children.empty() && (!submenu || entry.text != submenu)) {
        ++counted;
        continue;
      }
      ++counted;
      if (submenu && entry.text == submenu && !downs) {
        downs = counted;
        int below = 0;
        for (const qv::windows::CTreeMenuEntry& child : entry.children) {
          if (child.IsSeparator() || child.IsGrayed()) continue;
          ++below;
          if (child.id == id && !inner) inner = below;
        }
      } else if (!submenu && entry.id == id && !downs) {
        downs = counted;
      }
    }
    ASSERT_GT(downs, 0) << "no entry " << id;
    if (submenu) {
      ASSERT_GT(inner, 0) << "no entry " << id << " in " << submenu;
    }
    MenuPickHand hand(
        tree, [downs] { return downs; }, m_sim, area, shot, 0.005, inner);
    ASSERT_TRUE(m_mouse.MoveTo(tree, at));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }));
    PumpUntilIdle();
  }
  // A plain click (after the keys of an earlier shortcut are up), made
  // again where the item is while the tree has not taken it (at most three
  // times).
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
      for (const qv::windows::CTreeMenuEntry& entry : model->BuildContextMenu(item)) {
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
  // The bar as the screen shows it, once the tree has painted what it
  // holds now, against its reviewed reference.
  void Shot(const char* name, const ShotTolerance& tolerance = {}) {
    PumpUntilIdle();
    tree->Refresh();
    tree->Update();
    PumpUntilIdle();
    EXPECT_EQ(CheckShot(SettledClientShot(bar), name, tolerance), "");
  }

  CPrjDoc* demo = nullptr;
  qv::windows::CWorkspaceBar* bar = nullptr;
  qv::windows::CWorkspaceTree* tree = nullptr;
  CPrjTreeModel* model = nullptr;
};

}  // namespace qvguitest
