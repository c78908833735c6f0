// The drawing tool base: the registry, the chosen kind after a click and
// the cursor rules.
#include <gtest/gtest.h>

#include <vector>

#include "qvmodel/drawtool.h"

namespace {

struct Context : CDrawToolContext {
  void SetCursor(int c) override { cursors.push_back(c); }
  void CaptureMouse() override { captured = true; }
  void ReleaseMouse() override { captured = false; }
  BOOL IsGridApplyMode() const override { return applying; }
  int GetActiveClickAssignMode() const override { return clickAssign; }
  int GetPageEditingMode() const override { return editingMode; }
  CToolChoice& GetToolChoice() override { return choice; }
  CToolChoice choice;
  std::vector<int> cursors;
  bool captured = false;
  BOOL applying = FALSE;
  int clickAssign = -1, editingMode = 0;
};

TEST(DrawTool, RegistryFindsTheFirstToolOfAKind) {
  CDrawTool a(7);
  CDrawTool b(7);
  // Construction alone registers a tool, and a later tool of the same kind does not displace the
  // earlier one.
  EXPECT_EQ(CDrawTool::FindTool(7), &a);
  EXPECT_EQ(CDrawTool::FindTool(8), nullptr);
}

TEST(DrawTool, AClickReturnsToSelectionExceptForClickAssign) {
  CDrawTool tool(5);
  Context view;
  // Releasing on the pressed point resets kind 5 to 0. Moving one pixel, from 10 to 11, keeps it
  // unless the editing mode is 1, and kind 33 survives even an unmoved click.
  struct Case {
    int chosen;
    CPoint up;
    int editingMode, after;
  } cases[] = {
      {5, CPoint(10, 10), 0, 0}, {33, CPoint(10, 10), 0, 33}, {5, CPoint(11, 10), 0, 5}, {5, CPoint(11, 10), 1, 0}};
  for (const Case& c : cases) {
    view.choice.kind = c.chosen;
    view.editingMode = c.editingMode;
    tool.OnLButtonDown(view, 1, CPoint(10, 10));
    EXPECT_TRUE(view.captured);
    EXPECT_EQ(CDrawTool::c_down, CPoint(10, 10));
    tool.OnLButtonUp(view, 0, c.up);
    EXPECT_FALSE(view.captured);
    EXPECT_EQ(view.choice.kind, c.after) << c.chosen << " " << c.up.x;
  }
  view.choice.kind = 33;
  // Cancelling is stronger than a click: it resets kind 33 as well.
  tool.OnCancel(view);
  EXPECT_EQ(view.choice.kind, 0);
}

TEST(DrawTool, CursorFollowsTheFirstRuleThatApplies) {
  CDrawTool tool(0);
  Context view;
  // Reading the last cursor relies on every move setting one; on an empty list back() is
  // undefined.
  auto cursor = [&] {
    tool.OnMouseMove(view, 0, CPoint(3, 4));
    return view.cursors.back();
  };
  view.choice.kind = 0;
  EXPECT_EQ(cursor(), CDrawTool::kArrowCursor);
  EXPECT_EQ(CDrawTool::c_last, CPoint(3, 4));
  view.choice.kind = 33;
  EXPECT_EQ(cursor(), CDrawTool::kClickAssignCursor);
  // The assign mode matters once kind 33 is chosen: -1 gives the general cursor, 18 the colour
  // picker and 3 the plain pick cursor.
  view.clickAssign = 18;
  EXPECT_EQ(cursor(), CDrawTool::kColorPickCursor);
  view.clickAssign = 3;
  EXPECT_EQ(cursor(), CDrawTool::kPickCursor);
  // Grid apply mode is tested ahead of the assign mode, so 18 no longer brings up the colour
  // picker.
  view.applying = TRUE;
  view.clickAssign = 18;
  EXPECT_EQ(cursor(), CDrawTool::kPickCursor);
  view.choice.kind = 0;
}

}  // namespace

// The chosen kind is the choice of the view's frame: a click in a view of
// one frame returns that frame's choice to the selection tool and leaves
// the other frame's tool chosen.
TEST(DrawTool, AClickChangesOnlyTheChoiceOfItsOwnView) {
  CDrawTool tool(5);
  Context first, second;
  first.choice.kind = 5;
  second.choice.kind = 5;
  tool.OnLButtonDown(first, 1, CPoint(10, 10));
  tool.OnLButtonUp(first, 0, CPoint(10, 10));
  EXPECT_EQ(first.choice.kind, 0);
  EXPECT_EQ(second.choice.kind, 5);
  second.choice.kind = 33;
  // One tool serves both views, so the cursor has to come from the context passed in, not from
  // anything the tool remembers.
  tool.OnMouseMove(first, 0, CPoint(1, 1));
  tool.OnMouseMove(second, 0, CPoint(1, 1));
  EXPECT_EQ(first.cursors.back(), CDrawTool::kArrowCursor);
  EXPECT_EQ(second.cursors.back(), CDrawTool::kClickAssignCursor);
}
