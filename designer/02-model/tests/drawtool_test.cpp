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
  BOOL IsPropertyGridDragging() const override { return dragging; }
  int GetPendingPropertyKind() const override { return pending; }
  BOOL GetFirstPlacementFlag() const override { return first; }
  BOOL GetSecondPlacementFlag() const override { return second; }
  int GetPlacementValue() const override { return placement; }
  int GetPageEditingMode() const override { return editingMode; }
  std::vector<int> cursors;
  bool captured = false;
  BOOL dragging = FALSE, first = FALSE, second = FALSE;
  int pending = -1, placement = 0, editingMode = 0;
};

TEST(DrawTool, RegistryFindsTheFirstToolOfAKind) {
  CDrawTool a(7);
  CDrawTool b(7);
  EXPECT_EQ(CDrawTool::FindTool(7), &a);
  EXPECT_EQ(CDrawTool::FindTool(8), nullptr);
}

TEST(DrawTool, AClickReturnsToSelectionExceptForClickAssign) {
  CDrawTool tool(5);
  Context view;
  struct Case {
    int chosen;
    CPoint up;
    int editingMode, after;
  } cases[] = {
      {5, CPoint(10, 10), 0, 0}, {33, CPoint(10, 10), 0, 33}, {5, CPoint(11, 10), 0, 5}, {5, CPoint(11, 10), 1, 0}};
  for (const Case& c : cases) {
    CDrawTool::c_nChosenKind = c.chosen;
    view.editingMode = c.editingMode;
    tool.OnLButtonDown(view, 1, CPoint(10, 10));
    EXPECT_TRUE(view.captured);
    EXPECT_EQ(CDrawTool::c_down, CPoint(10, 10));
    tool.OnLButtonUp(view, 0, c.up);
    EXPECT_FALSE(view.captured);
    EXPECT_EQ(CDrawTool::c_nChosenKind, c.after) << c.chosen << " " << c.up.x;
  }
  CDrawTool::c_nChosenKind = 33;
  tool.OnCancel();
  EXPECT_EQ(CDrawTool::c_nChosenKind, 0);
}

TEST(DrawTool, CursorFollowsTheFirstRuleThatApplies) {
  CDrawTool tool(0);
  Context view;
  auto cursor = [&] {
    tool.OnMouseMove(view, 0, CPoint(3, 4));
    return view.cursors.back();
  };
  CDrawTool::c_nChosenKind = 0;
  EXPECT_EQ(cursor(), CDrawTool::kArrowCursor);
  EXPECT_EQ(CDrawTool::c_last, CPoint(3, 4));
  CDrawTool::c_nChosenKind = 33;
  EXPECT_EQ(cursor(), CDrawTool::kClickAssignCursor);
  view.placement = 2;
  EXPECT_EQ(cursor(), CDrawTool::kDragCursor);
  view.first = TRUE;
  EXPECT_EQ(cursor(), CDrawTool::kFourthCursor);
  view.second = TRUE;
  EXPECT_EQ(cursor(), CDrawTool::kThirdCursor);
  view.pending = 18;
  EXPECT_EQ(cursor(), CDrawTool::kCaptureCursor);
  view.pending = 3;
  EXPECT_EQ(cursor(), CDrawTool::kDragCursor);
  view.dragging = TRUE;
  view.pending = 18;
  EXPECT_EQ(cursor(), CDrawTool::kDragCursor);
  CDrawTool::c_nChosenKind = 0;
}

}  // namespace
