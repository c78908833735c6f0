// Geometry of page objects: hit tests, handles, moves with the grid, the
// page-extent rules and the selection marks drawn on small surfaces.
#include <gtest/gtest.h>

#include "model_test_support.h"
#include "qvgdi/cdc.h"
#include "qvgditesting/testing.h"
#include "test_page.h"

using modeltest::CTestPage;
using modeltest::CTestView;
using modeltest::CTypedObject;
using qv::gdi::testing::Lines;
using qv::gdi::testing::Surface;

namespace {

// Pins down the coordinate rules of page objects with exact numbers and, for the drawn marks,
// exact pixels. Each test puts typed objects on the fixture's page, calls one geometry method and
// compares the resulting rectangle, handle number or surface. Results depend on more than the
// object: the page supplies size, grid, snap and zoom, the panel type chosen with Use decides how
// far a style draws beyond the rectangle, and the view supplies scroll and selection. The page has
// no view until a test assigns one, and moves, intersections and point tests behave differently
// without it, so that assignment has to come before the calls.
class GeometryTest : public modeltest::ModelTest {
 protected:
  CTypedObject* Add(int type, const CRect& r) { return page.Add(new CTypedObject(type, r)); }
  CTestPage page;
  CTestView view;
};

// An unselected object answers 1 for a hit and 0 for a miss. Right and bottom are excluded, so
// (49, 59) is the last point inside while x = 50 or y = 60 is already outside.
TEST_F(GeometryTest, UnselectedHitTestIncludesLeftAndTopEdgesOnly) {
  CTypedObject* obj = Add(5, CRect(10, 20, 50, 60));
  struct Case {
    int x, y, hit;
  } cases[] = {{10, 20, 1}, {49, 59, 1}, {50, 30, 0}, {30, 60, 0}, {9, 30, 0}, {30, 19, 0}, {30, 40, 1}};
  for (const Case& c : cases) EXPECT_EQ(obj->HitTest(c.x, c.y, nullptr, FALSE), c.hit) << c.x << "," << c.y;
}

// Handles run clockwise from the top left, 1 to 8, and opposite ones share a cursor. Middles drop
// the fraction: 10 + 31 / 2 = 25 and 20 + 37 / 2 = 38. Numbers outside the range, here 0 and 9,
// are treated as handle 1.
TEST_F(GeometryTest, HandlesSitOnCornersAndIntegerMiddles) {
  CTypedObject* obj = Add(5, CRect(10, 20, 41, 57));  // 31 wide, 37 high
  struct Case {
    int handle, x, y, cursor;
  } cases[] = {{1, 10, 20, 32642}, {2, 25, 20, 32645}, {3, 41, 20, 32643}, {4, 41, 38, 32644}, {5, 41, 57, 32642},
               {6, 25, 57, 32645}, {7, 10, 57, 32643}, {8, 10, 38, 32644}, {0, 10, 20, 32642}, {9, 10, 20, 32642}};
  for (const Case& c : cases) {
    EXPECT_EQ(obj->GetHandle(c.handle), CPoint(c.x, c.y)) << c.handle;
    EXPECT_EQ(obj->GetHandleCursor(c.handle), c.cursor) << c.handle;
  }
  EXPECT_EQ(obj->GetHandleCount(), 8);
}

TEST_F(GeometryTest, SelectedHitTestFindsHandlesAndRemembersTheLastOne) {
  page.view = &view;
  view.scroll = CPoint(5, 7);  // the handle rectangles go through window coordinates and back
  CTypedObject* obj = Add(5, CRect(100, 100, 140, 120));
  // Handle 5 at (140, 120): its rectangle is (137, 117)-(143, 123), right and bottom excluded.
  EXPECT_EQ(obj->HitTest(137, 117, &view, TRUE), 5);
  EXPECT_EQ(obj->GetLastHitHandle(), 5);
  EXPECT_EQ(obj->HitTest(142, 122, &view, TRUE), 5);
  EXPECT_EQ(obj->HitTest(143, 120, &view, TRUE), 0);
  // Handle 2 is the top middle at (120, 100), so its rectangle starts at y = 97, and the top edge
  // is included.
  EXPECT_EQ(obj->HitTest(120, 97, &view, TRUE), 2);
  // This point is inside the object but on no handle. A selected object reports handles only, so
  // the answer is 0 where the unselected test would give 1.
  EXPECT_EQ(obj->HitTest(120, 110, &view, TRUE), 0);
  // Zoom 3 widens each handle by 2 on every side.
  page.zoom = 3;
  // Handle 5 now covers (135, 115)-(145, 125), so x = 144 is the last column that hits.
  EXPECT_EQ(obj->HitTest(144, 124, &view, TRUE), 5);
  EXPECT_EQ(obj->HitTest(145, 120, &view, TRUE), 0);
}

TEST_F(GeometryTest, HandleDragSnapsTheMovedCornerToTheNearestGridPoint) {
  page.view = &view;
  // Page and view each have their own grid fields; giving both the same value keeps them in
  // agreement for the drag.
  page.gridX = page.gridY = view.gridX = view.gridY = 32;
  page.snap = TRUE;
  // A coordinate goes to the nearest multiple of 32 and a tie goes up: 47 gives 32, 48 gives 64.
  // Handle 4 moves only the right edge, so its y of 5 is ignored and the snapped corner is (96,
  // 64). For handle 1, x = -20 ends at 0 and y = 20 at 32.
  struct Case {
    int handle;
    CPoint to;
    CRect expected;
    CPoint snapped;
  } cases[] = {
      {5, CPoint(47, 47), CRect(0, 0, 32, 32), CPoint(32, 32)},
      {5, CPoint(48, 48), CRect(0, 0, 64, 64), CPoint(64, 64)},
      {4, CPoint(100, 5), CRect(0, 0, 96, 64), CPoint(96, 64)},  // right-middle snaps the bottom-right corner
      {1, CPoint(-20, 20), CRect(0, 32, 64, 64), CPoint(0, 32)},
      {7, CPoint(10, 100), CRect(0, 0, 64, 96), CPoint(0, 96)},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh 64 by 64 object, so one drag does not feed into the next.
    CTypedObject* obj = Add(5, CRect(0, 0, 64, 64));
    obj->MoveHandleTo(c.handle, c.to, &view);
    EXPECT_EQ(obj->GetPosition(), c.expected) << c.handle << " " << c.to.x;
    EXPECT_EQ(obj->GetLastSnappedPoint(), c.snapped) << c.handle;
  }
}

TEST_F(GeometryTest, MoveDoesNothingForLockedObjectsOrTheSameRectangle) {
  page.view = &view;
  CTypedObject* obj = Add(5, CRect(0, 0, 40, 40));
  obj->SetStyle(1);
  // A move to the present rectangle must cause no redraw; the empty lists checked below cover this
  // call as well as the locked one.
  obj->MoveTo(CRect(0, 0, 40, 40), &view);
  obj->m_bLocked = 1;
  obj->MoveTo(CRect(10, 10, 50, 50), &view);
  EXPECT_EQ(obj->GetPosition(), CRect(0, 0, 40, 40));
  EXPECT_TRUE(view.invalidated.empty());
  EXPECT_TRUE(page.updates.empty());
  obj->m_bLocked = 0;
  obj->MoveTo(CRect(10, 10, 50, 50), &view);
  EXPECT_EQ(obj->GetPosition(), CRect(10, 10, 50, 50));
  ASSERT_EQ(view.invalidated.size(), 2u);
  // The area left behind comes first: right and bottom grow from 40 to 48, while left and top stay
  // at 0.
  EXPECT_EQ(view.invalidated[0], CRect(0, 0, 48, 48));  // TEST-RICH with style 1 draws 8 pixels beyond
  EXPECT_EQ(obj->GetStyle(), 1);
}

TEST_F(GeometryTest, MoveOnASnappingPageRefusesRectanglesSmallerThanTheGrid) {
  page.view = &view;
  page.gridX = 16;
  page.gridY = 8;
  page.snap = TRUE;
  CTypedObject* obj = Add(5, CRect(0, 0, 40, 40));  // constructed from a rectangle: option flag H set
  // A width of 15 is one short of the 16-pixel grid, and the whole move is refused instead of
  // being adjusted. Exactly 16 by 8 is accepted in the next call.
  obj->MoveTo(CRect(0, 0, 15, 40), &view);
  EXPECT_EQ(obj->GetPosition(), CRect(0, 0, 40, 40));
  obj->MoveTo(CRect(0, 0, 16, 8), &view);
  EXPECT_EQ(obj->GetPosition(), CRect(0, 0, 16, 8));
  // Type 4 is a line: its height of 0 is below the grid height of 8, yet it moves, so the minimum
  // does not hold it back.
  CTypedObject* line = Add(4, CRect(0, 0, 40, 0));
  line->MoveTo(CRect(0, 10, 40, 10), &view);
  EXPECT_EQ(line->GetPosition(), CRect(0, 10, 40, 10));
  // Without a view the object moves and asks its page to redraw it twice.
  page.updates.clear();
  // 4 by 4 is below the grid on a page that still snaps, so the minimum size is not applied when
  // no view is passed.
  obj->MoveTo(CRect(0, 0, 4, 4), nullptr);
  EXPECT_EQ(obj->GetPosition(), CRect(0, 0, 4, 4));
  EXPECT_EQ(page.updates.size(), 2u);
}

TEST_F(GeometryTest, ScriptObjectsFollowTheirMoveWithMoveToRect) {
  page.view = &view;
  CTypedObject* script = Add(35, CRect(0, 0, 40, 40));
  script->MoveTo(CRect(5, 5, 45, 45), &view);
  EXPECT_EQ(script->moveToRectCalls, 1);
  // The second move passes no view and still raises the count, so the follow-up call does not
  // hinge on redrawing.
  script->MoveTo(CRect(6, 6, 46, 46), nullptr);
  EXPECT_EQ(script->moveToRectCalls, 2);
}

TEST_F(GeometryTest, NewObjectsPlacedByAClickTakeOneGridCell) {
  page.gridX = page.gridY = 32;
  // An empty rectangle grows by the 32-pixel grid to the right and downwards, unless it starts
  // beyond the 320 by 240 page. Then it grows back towards it: 330 - 32 = 298 and 250 - 32 = 218.
  struct Case {
    int type;
    CRect placed, expected;
  } cases[] = {
      {5, CRect(10, 10, 10, 10), CRect(10, 10, 42, 42)},
      {5, CRect(330, 20, 330, 20), CRect(298, 20, 330, 52)},  // right of a 320-pixel page: leftwards
      {5, CRect(-5, 250, -5, 250), CRect(0, 218, 32, 250)},   // negative left raised to 0; below the page: upwards
      {5, CRect(50, 60, 10, 20), CRect(10, 20, 50, 60)},      // a drawn rectangle keeps its size
      {4, CRect(10, 10, 10, 10), CRect(10, 10, 10, 10)},      // a line keeps its zero size
  };
  for (const Case& c : cases) {
    CTypedObject* obj = Add(c.type, c.placed);
    obj->NormalizeNewRect();
    EXPECT_EQ(obj->GetPosition(), c.expected) << c.placed.left;
  }
  Use("TEST-CODE11");
  // With this panel type the height of 100 is cut to 32 and the width of 40 stays. Type 10 below,
  // with the same rectangle, is exempt.
  CTypedObject* tall = Add(5, CRect(0, 0, 40, 100));
  tall->NormalizeNewRect();
  EXPECT_EQ(tall->GetPosition(), CRect(0, 0, 40, 32));
  CTypedObject* ref = Add(10, CRect(0, 0, 40, 100));
  ref->NormalizeNewRect();
  EXPECT_EQ(ref->GetPosition(), CRect(0, 0, 40, 100));
}

TEST_F(GeometryTest, SizeIsCheckedAgainstThePage) {
  Use("TEST-PLAIN");  // no outline margin for style 1
  // An object that fits is shifted and keeps its size: (300, 230)-(340, 250) moves by 20 and 10 to
  // end at 320 and 240. One that is 500 wide cannot fit, so it is set to the full width, 0 to 320.
  // A line below the page is moved until its top is at 240, not its bottom.
  struct Case {
    int type;
    CRect from, to;
  } cases[] = {
      {5, CRect(10, 10, 510, 60), CRect(0, 10, 320, 60)},
      {5, CRect(-10, -5, 30, 25), CRect(0, 0, 40, 30)},
      {5, CRect(300, 230, 340, 250), CRect(280, 220, 320, 240)},
      {5, CRect(60, 50, 20, 10), CRect(20, 10, 60, 50)},    // corners put in order
      {4, CRect(10, -20, 50, -10), CRect(10, -10, 50, 0)},  // a line above the page moves down to end at 0
      {4, CRect(10, 250, 50, 260), CRect(10, 240, 50, 250)},
  };
  for (const Case& c : cases) {
    CTypedObject* obj = Add(c.type, c.from);
    obj->CheckSizeAgainstPage();
    EXPECT_EQ(obj->GetPosition(), c.to) << c.from.left << "," << c.from.top;
  }
  Use("TEST-RICH");  // style 1 draws 8 pixels beyond: the object ends 8 pixels inside
  // With the margin the right side would reach 320 + 8 = 328, so the object shifts left by 8. Its
  // top at 10 leaves room for the margin and stays.
  CTypedObject* obj = Add(5, CRect(300, 10, 320, 30));
  obj->SetStyle(1);
  obj->CheckSizeAgainstPage();
  EXPECT_EQ(obj->GetPosition(), CRect(292, 10, 312, 30));
}

TEST_F(GeometryTest, FlatObjectsAreWidenedForIntersectionAndPointTests) {
  page.view = &view;
  page.size = CSize(320, 240);
  // The line lies at y = 300, below the page height of 240. The answer is then TRUE even for a
  // rectangle nowhere near it.
  CTypedObject* belowPage = Add(4, CRect(0, 300, 100, 300));
  EXPECT_TRUE(belowPage->Intersects(CRect(500, 500, 501, 501)));
  CTypedObject* line = Add(4, CRect(0, 100, 100, 100));
  line->lineWidth = 3;
  // A line is widened by its width of 3, so y = 100 covers 97 to 102: a rectangle starting at 102
  // meets it, one starting at 103 does not.
  EXPECT_TRUE(line->Intersects(CRect(10, 102, 20, 110)));
  EXPECT_FALSE(line->Intersects(CRect(10, 103, 20, 110)));
  // Other flat objects are widened by 16 whatever their line width, here to 84 up to but not
  // including 116.
  CTypedObject* flat = Add(5, CRect(0, 100, 100, 100));
  EXPECT_TRUE(flat->Intersects(CRect(10, 115, 20, 120)));
  EXPECT_FALSE(flat->Intersects(CRect(10, 116, 20, 120)));
  EXPECT_TRUE(flat->Intersects(CRect(20, 130, 10, 110)));  // a reversed rectangle is put in order
  EXPECT_EQ(flat->HitTestPoint(50, 85), flat);
  EXPECT_EQ(flat->HitTestPoint(50, 116), nullptr);
  EXPECT_EQ(line->HitTestPoint(50, 97), line);
  EXPECT_EQ(line->HitTestPoint(50, 100), nullptr);
  page.view = nullptr;
  // The rectangle covers the object completely, but without a view both tests answer no.
  EXPECT_FALSE(flat->Intersects(CRect(0, 0, 300, 300)));
  EXPECT_EQ(flat->HitTestPoint(50, 85), nullptr);
}

TEST_F(GeometryTest, InsideAndOffPage) {
  Use("TEST-PLAIN");
  // Filling the page exactly still counts as inside: right and bottom may equal 320 and 240.
  CTypedObject* inside = Add(5, CRect(0, 0, 320, 240));
  EXPECT_TRUE(inside->IsInsidePage());
  EXPECT_EQ(inside->CheckOffPage(), 3);
  CTypedObject* script = Add(35, CRect(0, 0, 10, 10));
  EXPECT_EQ(script->CheckOffPage(), 2);
  CTypedObject* off = Add(5, CRect(-1, 0, 10, 10));
  EXPECT_FALSE(off->IsInsidePage());
  EXPECT_EQ(off->CheckOffPage(), 3);  // the dialog of a program without windows
  Use("TEST-RICH");                   // style 1: 8 pixels beyond
  inside->SetStyle(1);
  EXPECT_FALSE(inside->IsInsidePage());
  // Both corners lie within the page, but an object without height is not accepted as inside.
  CTypedObject* flat = Add(5, CRect(0, 0, 10, 0));
  EXPECT_FALSE(flat->IsInsidePage());
  Use("TEST-C13");
  // The same object gave 3 under the earlier panel type, so the result depends on the panel type
  // as well as on the rectangle.
  EXPECT_EQ(off->CheckOffPage(), 2);
}

// A group opened for editing in one open project leaves the groups of
// another project's objects as they are.
TEST_F(GeometryTest, TheGroupOpenedForEditingIsThatOfTheObjectsOwnProject) {
  modeltest::CTestProject editing, other;
  modeltest::CTestPage editingPage, otherPage;
  editingPage.project = &editing;
  otherPage.project = &other;
  CTypedObject* inEditing = editingPage.Add(new CTypedObject(5, CRect(0, 0, 10, 10)));
  CTypedObject* inOther = otherPage.Add(new CTypedObject(5, CRect(0, 0, 10, 10)));
  CTypedObject* loose = editingPage.Add(new CTypedObject(5, CRect(0, 0, 10, 10)));
  // Groups are added from the inside out, so 7 encloses 3 for both objects.
  for (CTypedObject* grouped : {inEditing, inOther}) {
    grouped->AddGroup(3);
    grouped->AddGroup(7);
  }
  // Only the first object's project names group 3 as open, so that object reports 3 and the other
  // keeps reporting 7. Setting it back to 0 restores the outermost group.
  editing.currentGroup = 3;
  EXPECT_EQ(inEditing->GetGroupId(), 3);
  EXPECT_EQ(inOther->GetGroupId(), 7);  // the outermost
  // An open group does not rub off on an object that belongs to none.
  EXPECT_EQ(loose->GetGroupId(), 0);
  editing.currentGroup = 0;
  EXPECT_EQ(inEditing->GetGroupId(), 7);
}

TEST_F(GeometryTest, GroupsAndLocking) {
  CTypedObject* obj = Add(5, CRect(0, 0, 10, 10));
  EXPECT_EQ(obj->GetGroupId(), 0);
  obj->AddGroup(3);
  obj->AddGroup(7);
  EXPECT_EQ(obj->GetGroupId(), 7);
  // Ids and names are parallel arrays in the order of adding, so index 1 is the name of group 7.
  EXPECT_EQ(obj->m_groupNames.GetAt(1), CString("Group-7"));
  obj->RemoveOutermostGroup();
  EXPECT_EQ(obj->GetGroupId(), 3);
  obj->LeaveAllGroups();
  EXPECT_EQ(obj->m_groupIds.GetSize(), 0);
  ASSERT_EQ(page.removedFromGroups.size(), 1u);
  // Group 7 was already taken off, so the page hears only about 3, the one group left.
  EXPECT_EQ(page.removedFromGroups[0].first, 3);
  EXPECT_FALSE(obj->IsLocked());
  // The protection flag locks the object by itself; m_bLocked is not touched here.
  obj->isProtected = TRUE;
  EXPECT_TRUE(obj->IsLocked());
}

// ---- Selection marks and placeholders, pixel for pixel ------------------------------------

const std::map<COLORREF, char> kLegend = {
    {RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'}, {RGB(0, 0, 255), 'b'}, {RGB(255, 255, 0), 'y'}};

TEST_F(GeometryTest, PlainSelectionMarksInvertSevenBySevenSquares) {
  // Each handle inverts the 7 by 7 square around its point; where squares
  // overlap, every second inversion takes the colour back.
  struct Case {
    // In the 7 by 5 rectangle neighbouring handles are 2 to 4 pixels apart, so their squares
    // overlap. The third rectangle has its left beyond its right, and state 0 must draw nothing.
    CRect rect;
    int state;
  } cases[] = {{CRect(3, 3, 10, 8), 1}, {CRect(4, 4, 30, 20), 2}, {CRect(20, 5, 6, 18), 1}, {CRect(4, 4, 30, 20), 0}};
  for (const Case& c : cases) {
    Surface surface(36, 26);
    surface.Fill(RGB(0, 0, 255));
    CDC dc(surface.dc());
    CTypedObject* obj = Add(5, c.rect);
    obj->DrawTracker(&dc, c.state);
    for (int y = 0; y < 26; ++y) {
      for (int x = 0; x < 36; ++x) {
        // Counts the squares that cover this pixel. Their centres come from GetHandle, so the
        // expectation relies on the handle positions checked earlier in this file.
        int covers = 0;
        for (int h = 1; h <= 8 && c.state >= 1; ++h) {
          const CPoint p = obj->GetHandle(h);
          covers += (x >= p.x - 3 && x <= p.x + 3 && y >= p.y - 3 && y <= p.y + 3) ? 1 : 0;
        }
        // Inverting blue gives yellow, so an odd count must be yellow and an even one blue again.
        ASSERT_EQ(surface.Pixel(x, y), covers % 2 ? RGB(255, 255, 0) : RGB(0, 0, 255))
            << c.rect.left << ": " << x << "," << y;
      }
    }
  }
}

TEST_F(GeometryTest, PrimarySelectionMarksAreOutlinedSquares) {
  page.view = &view;
  Surface surface(24, 24);
  surface.Fill(RGB(0, 0, 255));
  CDC dc(surface.dc());
  CTypedObject* obj = Add(5, CRect(8, 8, 8, 8));  // every handle on one point
  // The object has to be the head of the view's selection, and the page needs that view, for the
  // passed state of 1 to be raised to 3.
  view.selection.Append(obj);
  obj->DrawTracker(&dc, 1);  // the head of the selection draws state 3
  // The picture starts at (2, 2), so the mark covers 4 to 13 in both directions: two black pixels,
  // one white, then a 4 by 4 centre in the background colour.
  EXPECT_EQ(surface.Picture(kLegend, RECT{2, 2, 16, 16}), Lines({
                                                              "bbbbbbbbbbbbbb",
                                                              "bbbbbbbbbbbbbb",
                                                              "bb##########bb",
                                                              "bb##########bb",
                                                              "bb##......##bb",
                                                              "bb##.bbbb.##bb",
                                                              "bb##.bbbb.##bb",
                                                              "bb##.bbbb.##bb",
                                                              "bb##.bbbb.##bb",
                                                              "bb##......##bb",
                                                              "bb##########bb",
                                                              "bb##########bb",
                                                              "bbbbbbbbbbbbbb",
                                                              "bbbbbbbbbbbbbb",
                                                          }));
}

TEST_F(GeometryTest, LockedObjectsShowThePadlock) {
  Surface surface(16, 18);
  surface.Fill(RGB(0, 0, 255));
  CDC dc(surface.dc());
  CTypedObject* obj = Add(5, CRect(0, 0, 10, 10));
  obj->DrawLockMark(&dc, 4, 7);
  EXPECT_EQ(surface.Pixel(4, 7), RGB(0, 0, 255)) << "unlocked objects draw no padlock";
  obj->m_bLocked = 1;
  obj->DrawLockMark(&dc, 4, 7);
  // The picture starts at (2, 6), so the black body spans x 3 to 10 and y 7 to 14, with a white
  // border one pixel wide and a white hole of 2 by 3 pixels.
  EXPECT_EQ(surface.Picture(kLegend, RECT{2, 6, 12, 16}), Lines({
                                                              "..........",
                                                              ".########.",
                                                              ".########.",
                                                              ".###..###.",
                                                              ".###..###.",
                                                              ".###..###.",
                                                              ".########.",
                                                              ".########.",
                                                              ".########.",
                                                              "..........",
                                                          }));
  // The shackle rises above the body.
  bool shackle = false;
  // One pixel in row 2 that differs from the background is enough, five rows above the top of the
  // body; the exact shape is left open.
  for (int x = 2; x < 12; ++x) shackle |= surface.Pixel(x, 2) != RGB(0, 0, 255);
  EXPECT_TRUE(shackle);
}

TEST_F(GeometryTest, PlaceholderIsAFramedRectangleWithItsTypeName) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  Surface surface(40, 20);
  surface.Fill(RGB(0, 0, 255));
  CDC dc(surface.dc());
  CTypedObject* obj = Add(28, CRect(2, 3, 38, 17));  // no type name: a frame only
  // Four zeros draw the object in full even without a view, unlike the non-empty clip rectangle
  // used at the end.
  obj->Draw(&dc, 0, 0, 0, 0);
  EXPECT_EQ(surface.Picture(kLegend, RECT{0, 2, 40, 6}), Lines({
                                                             "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                                             "bb####################################bb",
                                                             "bb#..................................#bb",
                                                             "bb#..................................#bb",
                                                         }));
  // The frame ends at x = 37 and y = 16, as right and bottom are excluded, so row 17 must keep the
  // background.
  EXPECT_EQ(surface.Pixel(2, 16), RGB(0, 0, 0));
  EXPECT_EQ(surface.Pixel(37, 16), RGB(0, 0, 0));
  EXPECT_EQ(surface.Pixel(20, 17), RGB(0, 0, 255));
  EXPECT_EQ(obj->GetDisplayTypeName(), CString("Unknown"));
  // A clip rectangle the object does not meet (no view: nothing meets) draws nothing.
  Surface other(40, 20);
  // A fresh surface is needed: (2, 3) is the frame's corner, which the first drawing has already
  // turned black on the other one.
  other.Fill(RGB(0, 0, 255));
  CDC dc2(other.dc());
  obj->Draw(&dc2, 0, 0, 10, 10);
  EXPECT_EQ(other.Pixel(2, 3), RGB(0, 0, 255));
}

}  // namespace
