// The grid's drawing without a window, pixel for pixel on small surfaces:
// tree lines and expand boxes, check boxes, texts shortened with "...",
// swatches, category and selection looks, value buttons.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "qvgditesting/testing.h"
#include "qvui/msgbox.h"
#include "qvpropgrid/gridpaint.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;
using qv::gdi::testing::Lines;
using qv::gdi::testing::SelectedFont;
using qv::gdi::testing::Surface;

// COLORREF holds red in its low byte and blue in its high one; with three equal bytes the plain
// hex constant reads the same in either order.
constexpr COLORREF kGrey = 0xC6C6C6;
// Turns pixels into picture characters, so that a failed comparison shows shapes rather than
// colour numbers: white is a dot, the grey of tree lines and box frames a plus, the black sign
// inside a box a hash.
const std::map<COLORREF, char> kLegend = {{RGB(255, 255, 255), '.'}, {kGrey, '+'}, {RGB(0, 0, 0), '#'}};

// Shared by the tree tests. The fixture keeps the root property as a member because the rows are
// loaded from its address; each test gets a new fixture object, so rows expanded in one test are
// collapsed again in the next.
class GridPaintTest : public GridRowsFixture<SilentRowsView> {
 protected:
  // The tree of MakeLinesTree: rows Root, A, a1, B, b1, b2, a3, C, c1.
  void LoadTree() {
    // The tree has to be filled before it is loaded. Loading counts all nine rows although A, B
    // and C start collapsed; only the root's own children are listed at that point.
    MakeLinesTree(root);
    rows->LoadProperties(&root);
    ASSERT_EQ(rows->GetRowCount(), 9);
  }
  void ExpandAll() {
    // Expand takes row numbers of the whole tree, not lines on screen: 1 is A, 3 is B inside it
    // and 7 is C. Once all three are open, the listed count equals the row count and row n stands
    // on line n.
    rows->Expand(1);
    rows->Expand(3);
    rows->Expand(7);
    ASSERT_EQ(rows->GetListedCount(), 9);
  }
  // A row 20 pixels high on its line.
  static CRect RowBounds(int line) { return CRect(0, line * 20, 200, line * 20 + 20); }

  CProperty root{0, "Root", nullptr, 1};
  TreeIconSize icons;
};

using LineList = std::vector<TreeLine>;
// Both points are in cell coordinates, and the end point is not painted, as with LineTo: a stub
// from x 8 to 16 colours pixels 8 to 15, which the pictures further down show.
TreeLine L(int x0, int y0, int x1, int y1) { return {CPoint(x0, y0), CPoint(x1, y1)}; }

TEST(TreeExpandBox, IsElevenPixelsSquareHalfAnIconLeftOfTheRowsIconAndItsFarEdgesAreOutside) {
  const TreeIconSize icons;
  struct Case {
    int indent;
    CRect bounds;
    CRect box;
    int cx, cy;
  };
  // The centre is the bounds' left edge plus 16 times the indent less 8, and half way down the
  // row; the box runs from 5 before the centre to 6 after it. Indent 2 on a row at y 40 to 60
  // gives centre (24, 50) and box 19 to 30 by 45 to 56. The third case moves the left edge to 10
  // and lowers the height to 16, so both must enter the sum: 10 + 8 = 18, and 16 / 2 = 8.
  const Case cases[] = {
      {1, CRect(0, 0, 200, 20), CRect(3, 5, 14, 16), 8, 10},
      {2, CRect(0, 40, 200, 60), CRect(19, 45, 30, 56), 24, 50},
      {1, CRect(10, 0, 200, 16), CRect(13, 3, 24, 14), 18, 8},
      // A root row's box lies left of the visible area.
      {0, CRect(0, 0, 200, 20), CRect(-13, 5, -2, 16), -8, 10},
  };
  for (const Case& c : cases) {
    const CTreeExpandBox box(icons, nullptr, c.indent, c.bounds);
    EXPECT_EQ(box.GetRect(), c.box) << c.indent;
    EXPECT_EQ(box.CentreX(), c.cx);
    EXPECT_EQ(box.CentreY(), c.cy);
  }
  const CTreeExpandBox box(icons, nullptr, 1, CRect(0, 0, 200, 20));
  // The first and last pixels that count as hits are the corners (3, 5) and (13, 15). The box's
  // right edge 14 and bottom edge 16 already miss, like the edges of any CRect, and so does x 2 on
  // the left.
  EXPECT_TRUE(box.HitTest(CPoint(3, 5)));
  EXPECT_TRUE(box.HitTest(CPoint(13, 15)));
  EXPECT_FALSE(box.HitTest(CPoint(14, 10)));
  EXPECT_FALSE(box.HitTest(CPoint(8, 16)));
  EXPECT_FALSE(box.HitTest(CPoint(2, 10)));
}

// Level n has its vertical at x = 16n - 8, so 8, 24 and 40 for the three levels here. A row with a
// later sibling gets a vertical over its full height, the last sibling only the upper half, and a
// level that has ended above gets nothing.
TEST_F(GridPaintTest, EachRowGetsTheLinesOfItsLevelAndOfTheAncestorsThatGoOnBelowIt) {
  LoadTree();
  ExpandAll();
  struct Case {
    int row;
    LineList lines;
  };
  const Case cases[] = {
      // The root: nothing of its own, the line below its icon to A.
      {0, {L(8, 18, 8, 20)}},
      // A: C follows at its level; expanded, a line down to a1.
      {1, {L(8, 30, 16, 30), L(8, 20, 8, 40), L(24, 38, 24, 40)}},
      // a1: B and a3 follow; A's level goes on (C).
      {2, {L(24, 50, 32, 50), L(24, 40, 24, 60), L(8, 40, 8, 60)}},
      // b2: the last of B's rows: the upper half and the stub; a3 below at
      // A's level, C at the root's.
      {5, {L(40, 100, 40, 110), L(40, 110, 48, 110), L(24, 100, 24, 120), L(8, 100, 8, 120)}},
      // a3: the last of A's rows; C follows at the root's level.
      {6, {L(24, 120, 24, 130), L(24, 130, 32, 130), L(8, 120, 8, 140)}},
      // C: the last child of the root; expanded.
      {7, {L(8, 140, 8, 150), L(8, 150, 16, 150), L(24, 158, 24, 160)}},
      // c1: nothing goes on below it.
      {8, {L(24, 160, 24, 170), L(24, 170, 32, 170)}},
  };
  for (const Case& c : cases) {
    // GetRowIndex turns the row number into the line the row is listed on, and the line gives the
    // bounds. The 200 passed below is the right edge of the name column, wide enough here to cut
    // nothing.
    const int line = rows->GetRowIndex(c.row);
    EXPECT_EQ(TreeLinesOf(*rows, c.row, RowBounds(line), 200, icons), c.lines) << c.row;
  }
  // A narrow name column ends the stubs at its edge.
  EXPECT_EQ(TreeLinesOf(*rows, 5, RowBounds(5), 44, icons),
            (LineList{L(40, 100, 40, 110), L(40, 110, 44, 110), L(24, 100, 24, 120), L(8, 100, 8, 120)}));
}

// Being collapsed changes only the line towards the children; the stub and the vertical to the
// next sibling stay.
TEST_F(GridPaintTest, ACollapsedGroupGetsNoLineBelowItsIconAndAHiddenRowNoLines) {
  LoadTree();
  // Root, A (collapsed), C (collapsed).
  EXPECT_EQ(TreeLinesOf(*rows, 1, RowBounds(1), 200, icons), (LineList{L(8, 30, 16, 30), L(8, 20, 8, 40)}));
  EXPECT_EQ(TreeLinesOf(*rows, 7, RowBounds(2), 200, icons), (LineList{L(8, 40, 8, 50), L(8, 50, 16, 50)}));
  // Row 2 is hidden under A. It gets no lines even though valid bounds are passed in, so the
  // answer depends on the row's listing and not on the rectangle.
  EXPECT_TRUE(TreeLinesOf(*rows, 2, RowBounds(2), 200, icons).empty());
  // A collapsed group has the same icon as a plain row; only its expand box tells them apart.
  // Opening it switches the icon, while its child a1 keeps the plain one.
  EXPECT_EQ(GetRowIcon(*rows, 1), kIconRow);
  rows->Expand(1);
  EXPECT_EQ(GetRowIcon(*rows, 1), kIconGroupOpen);
  EXPECT_EQ(GetRowIcon(*rows, 2), kIconRow);
}

TEST_F(GridPaintTest, ACollapsedGroupDrawsAPlusBoxOverItsLines) {
  LoadTree();
  Surface surface(20, 20);
  DrawTreeItem(surface.dc(), *rows, 1, CRect(0, 0, 200, 20), 200, icons);
  // The box must be painted after the lines, with a white inside. Otherwise the vertical at x 8
  // would show through between frame and plus, and the stub, which starts at x 8, would be seen
  // before column 13. Frame columns 3 to 13 and rows 5 to 15 are the box (3, 5, 14, 16) checked
  // above.
  EXPECT_EQ(surface.Picture(kLegend),
            Lines({
                "........+...........", "........+...........", "........+...........", "........+...........",
                "........+...........", "...+++++++++++......", "...+.........+......", "...+.........+......",
                "...+....#....+......", "...+....#....+......", "...+..#####..+++....", "...+....#....+......",
                "...+....#....+......", "...+.........+......", "...+.........+......", "...+++++++++++......",
                "........+...........", "........+...........", "........+...........", "........+...........",
            }));
}

TEST_F(GridPaintTest, AnExpandedLastGroupDrawsAMinusBoxAndTheLineDownToItsRows) {
  LoadTree();
  rows->Expand(7);
  // Thirty pixels wide, since the line down to C's children lies at x 24, outside the 20 pixels
  // that were enough for a collapsed group.
  Surface surface(30, 20);
  // C on line 2, drawn at the surface's top.
  DrawTreeItem(surface.dc(), *rows, 7, CRect(0, 0, 200, 20), 200, icons);
  // C has no sibling after it, so column 8 is white below the box, unlike in the picture of A. The
  // two grey pixels at rows 18 and 19 are the line from under the icon to the next row.
  EXPECT_EQ(surface.Picture(kLegend),
            Lines({
                "........+.....................", "........+.....................", "........+.....................",
                "........+.....................", "........+.....................", "...+++++++++++................",
                "...+.........+................", "...+.........+................", "...+.........+................",
                "...+.........+................", "...+..#####..+++..............", "...+.........+................",
                "...+.........+................", "...+.........+................", "...+.........+................",
                "...+++++++++++................", "..............................", "..............................",
                "........................+.....", "........................+.....",
            }));
}

TEST(GridCheckBox, AnUncheckedBoxIsWhiteInsideItsDoubleBorderAndACheckedOneShowsTheTick) {
  const std::map<COLORREF, char> legend = {{RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'}};
  // The red ground makes any pixel the drawing leaves alone visible. On a white surface the
  // margins would look the same whether they were painted or not.
  Surface unchecked(20, 16, 24, false, RGB(255, 0, 0));
  DrawCheckBox(unchecked.dc(), CRect(0, 0, 20, 16), false);
  Surface checked(20, 16);
  DrawCheckBox(checked.dc(), CRect(0, 0, 20, 16), true);
  // The box is 16 pixels square and centred in the 20 wide cell, which leaves 2 columns on either
  // side. The frame is 2 pixels thick, so 12 by 12 remain for the tick.
  EXPECT_EQ(checked.Picture(legend), Lines({
                                         "..################..",
                                         "..################..",
                                         "..##............##..",
                                         "..##............##..",
                                         "..##............##..",
                                         "..##........##..##..",
                                         "..##.......###..##..",
                                         "..##.##...###...##..",
                                         "..##.###.###....##..",
                                         "..##..#####.....##..",
                                         "..##...###......##..",
                                         "..##....#.......##..",
                                         "..##............##..",
                                         "..##............##..",
                                         "..################..",
                                         "..################..",
                                     }));
  // On a red cell: the box covers only its own pixels, white inside.
  const std::map<COLORREF, char> onRed = {{RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}};
  // Only the top four rows are read: two of the frame and two of the inside, enough to tell red
  // margins from a white filling.
  EXPECT_EQ(unchecked.Picture(onRed, RECT{0, 0, 20, 4}), Lines({
                                                             "rr################rr",
                                                             "rr################rr",
                                                             "rr##............##rr",
                                                             "rr##............##rr",
                                                         }));
}

TEST(ShortStrings, TextsThatDoNotFitStrictlyEndInDotsAfterTheLongestStartThatFits) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  Surface surface(10, 10);
  // The font must stay selected while the test measures and while MakeShortString runs, because
  // both take their widths from the device context. Pinning the fonts first keeps those widths the
  // same on each machine.
  SelectedFont font(surface.dc(), "Liberation Sans", -12);
  // Measures as the code under test has to, on the same device context, so the limits below follow
  // from the font and no pixel width is written down.
  auto width = [&](const CString& text) {
    SIZE size{};
    GetTextExtentPoint32A(surface.dc(), text.GetString(), text.GetLength(), &size);
    return static_cast<int>(size.cx);
  };
  const CString text = "Inactive Text Colour";
  const int whole = width(text);
  const int dots = width("...");
  // An empty text stays empty even in a column one pixel wide; it does not turn into dots.
  EXPECT_EQ(MakeShortString(surface.dc(), "", 1, kValueTextOffset), "");
  // Fits with a pixel to spare: kept.
  EXPECT_EQ(MakeShortString(surface.dc(), text, whole + kNameTextOffset + 1, kNameTextOffset), text);
  // Its width plus the offset equal to the column: shortened.
  struct Case {
    int column, offset;
  };
  // A text fits only if its width plus the offset is less than the column. The first and third
  // columns equal that sum exactly, one pixel short of fitting, for each of the two offsets; the
  // second is about half the text's width.
  for (const Case& c : {Case{whole + kNameTextOffset, kNameTextOffset}, Case{whole / 2, kValueTextOffset},
                        Case{whole + kValueTextOffset, kValueTextOffset}}) {
    const int column = c.column, offset = c.offset;
    const CString shown = MakeShortString(surface.dc(), text, column, offset);
    ASSERT_EQ(shown.Right(3), "...") << column;
    const CString start = shown.Left(shown.GetLength() - 3);
    // Together these checks fix one answer: the shown part is a start of the text, it fits with
    // offset and dots, and one character more would reach the column's edge. The last check is
    // what rules out cutting too early.
    EXPECT_EQ(text.Left(start.GetLength()), start);
    EXPECT_LT(width(start) + offset + dots, column);
    EXPECT_GE(width(text.Left(start.GetLength() + 1)) + offset + dots, column) << column;
  }
  // Nothing fits: the first character and the dots.
  EXPECT_EQ(MakeShortString(surface.dc(), text, 3, kValueTextOffset), "I...");
}

TEST(CellButtons, EachControlTypeGetsItsButtonsFromTheRightEnd) {
  // Each button is 16 wide with one pixel between neighbours, so the left edges step by 17 from
  // the cell's right end: 200 - 16 = 184, then 167, then 150.
  const CRect cell(100, 0, 200, 20);
  const CRect first(184, 0, 200, 20), second(167, 0, 183, 20), third(150, 0, 166, 20);
  using K = CellButton::Kind;
  CProperty digital(8, "Press", nullptr, 1), analog(7, "Level", nullptr, 1);
  struct Case {
    int control;
    CProperty* property;
    bool listOnly;
    std::vector<CellButton> buttons;
  };
  // Buttons are compared in order, the rightmost first. The flag for picking from a list matters
  // only for the analog join: it leaves the digital one its three buttons and takes two from the
  // analog one.
  const Case cases[] = {
      {kControlDropList, nullptr, false, {{K::kDropArrow, first, ""}}},
      {kControlSortedDropList, nullptr, false, {{K::kDropArrow, first, ""}}},
      {kControlThreeZoneList, nullptr, false, {{K::kDropArrow, first, ""}}},
      {kControlListControl, nullptr, false, {{K::kDropArrow, first, ""}}},
      {kControlColour, nullptr, false, {{K::kPush, first, "..."}}},
      {kControlFont, nullptr, false, {{K::kPush, first, "..."}}},
      {kControlSlider, nullptr, false, {{K::kPush, first, "..."}}},
      {kControlWidthHeight, nullptr, false, {{K::kPush, first, "..."}}},
      {kControlJoin, &digital, false, {{K::kDropArrow, first, ""}, {K::kPush, second, "..."}, {K::kPush, third, "A"}}},
      {kControlJoin, &digital, true, {{K::kDropArrow, first, ""}, {K::kPush, second, "..."}, {K::kPush, third, "A"}}},
      {kControlJoin, &analog, false, {{K::kDropArrow, first, ""}, {K::kPush, second, "..."}, {K::kPush, third, "A"}}},
      // An analog join on a panel that picks them from their list.
      {kControlJoin, &analog, true, {{K::kDropArrow, first, ""}}},
      {kControlAddRemove, nullptr, false, {{K::kPush, first, "+"}, {K::kPush, second, "-"}}},
      {kControlExpandButtons, nullptr, false, {{K::kPush, first, "-"}, {K::kPush, second, "+"}}},
      {kControlCheckBox, nullptr, false, {}},
      {kControlText, nullptr, false, {}},
      {kControlNone, nullptr, false, {}},
  };
  for (const Case& c : cases) {
    GridRow row;
    row.control = c.control;
    row.property = c.property;
    // Cases without a property get -1, so their buttons can come from the control type alone.
    row.kind = c.property ? c.property->GetKind() : -1;
    EXPECT_EQ(CellButtonsOf(row, cell, 17, 16, c.listOnly), c.buttons) << c.control << " " << c.listOnly;
  }
  // A join cell keeps 30 pixels for its number, else it shows no buttons.
  GridRow join;
  join.control = kControlJoin;
  join.kind = 8;
  // Three buttons and two gaps take 3 * 16 + 2 = 50 pixels. A cell 80 wide leaves exactly 30 for
  // the number and shows them; at 79 only 29 are left, and all three go, not just the outermost.
  EXPECT_EQ(CellButtonsOf(join, CRect(100, 0, 180, 20), 17, 16, false).size(), 3u);
  EXPECT_TRUE(CellButtonsOf(join, CRect(100, 0, 179, 20), 17, 16, false).empty());
}

TEST_F(GridPaintTest, ValueCellsShowTheirSwatchCheckBoxOrTypeColouredText) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  // Five rows with ids of their own, one for each look of a value cell. They are set up completely
  // before the rows are loaded, and each is found again through its property pointer.
  CProperty* red = root.AddChildProperty("Face", nullptr, 12, 1);
  red->SetPropertyId(1012);
  red->SetValue("RGB(255,0,0)");
  red->SetColor(RGB(255, 0, 0));
  CProperty* clear = root.AddChildProperty("Back", nullptr, 12, 1);
  clear->SetPropertyId(1013);
  clear->SetValue("TRANSPARENT");
  CProperty* video = root.AddChildProperty("Video", nullptr, 12, 1);
  video->SetPropertyId(1014);
  video->SetValue("RGB(0,0,0)");
  // The value alone would give black. The flag has to win over it, which the cyan pixel checked
  // below shows.
  video->SetColorFlag(4);
  CProperty* mixed = root.AddChildProperty("Mixed", nullptr, 12, 1);
  mixed->SetPropertyId(1015);
  mixed->SetValue("RGB(1,2,3)");
  mixed->SetValuesDiffer(TRUE);
  CProperty* join = root.AddChildProperty("Press", nullptr, 7, 1);
  join->SetPropertyId(1016);
  join->SetValue("12");
  rows->LoadProperties(&root);
  const GridColours colours;
  const CGridRowPainter painter(colours, icons);
  // Draws one value cell at the origin of the given surface. The font object lives until the
  // lambda ends, so it is still selected when the painter writes the text.
  auto draw = [&](CProperty* property, bool selected, Surface& surface) {
    SelectedFont font(surface.dc(), "Liberation Sans", -12);
    CGridRowPainter::RowState state;
    state.selected = selected;
    const int index = rows->FindRow(property);
    EXPECT_GE(index, 0);
    painter.DrawValueCell(surface.dc(), *rows, index, CRect(0, 0, 100, 20), state, 17, 16, false);
  };
  {
    Surface surface(100, 20);
    draw(red, false, surface);
    // The swatch: a black frame around the colour, left in the cell.
    EXPECT_EQ(surface.Pixel(2, 3), RGB(0, 0, 0));
    // This is the frame's last corner, opposite (2, 3): the swatch covers x 2 to 19 and y 3 to 16,
    // 18 by 14 pixels. The pixel at x 20 is therefore the first one outside.
    EXPECT_EQ(surface.Pixel(19, 16), RGB(0, 0, 0));
    EXPECT_EQ(surface.Pixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(20, 10), RGB(255, 255, 255));
    // A colour row's "..." button at the right end.
    EXPECT_EQ(surface.Pixel(99, 19), RGB(0x40, 0x40, 0x40));
  }
  {
    Surface surface(100, 20);
    draw(clear, false, surface);
    // The rectangle starts at the frame's corner, so the first row is its top edge. Inside, both
    // diagonals repeat every 8 pixels along a row. They cross in the second row at columns 2 and
    // 10, and two rows lower stand at 4, 8, 12 and 16.
    const std::map<COLORREF, char> legend = {{RGB(255, 255, 255), '.'}, {RGB(0, 0, 255), 'b'}, {RGB(0, 0, 0), '#'}};
    // The blue cross hatch inside the frame (every eighth diagonal).
    EXPECT_EQ(surface.Picture(legend, RECT{2, 3, 20, 8}), Lines({
                                                              "##################",
                                                              "#.b.......b......#",
                                                              "#b.b.....b.b.....#",
                                                              "#...b...b...b...b#",
                                                              "#....b.b.....b.b.#",
                                                          }));
  }
  {
    Surface surface(100, 20);
    draw(video, false, surface);
    // Cyan behind the kind's letter.
    EXPECT_EQ(surface.Pixel(4, 5), RGB(0, 255, 255));
  }
  {
    Surface surface(100, 20);
    draw(mixed, false, surface);
    // Several differing colours: both diagonals, white between.
    EXPECT_EQ(surface.Pixel(3, 4), RGB(0, 0, 0));
    // The inside of the frame runs from (3, 4) to (18, 15). The two black pixels are its left
    // corners, where one diagonal each begins; this one lies on the top row between them and must
    // stay white.
    EXPECT_EQ(surface.Pixel(10, 4), RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(3, 15), RGB(0, 0, 0));
  }
  {
    // An analog join's number in red; a selected row's in the selection's
    // text colour on its background.
    auto count = [](const Surface& surface, COLORREF colour) {
      // Counts exact matches in the left 60 columns, where the number stands. The checks ask for
      // more than 5 pixels instead of a fixed count, so they don't depend on the exact shape of
      // the digits.
      int n = 0;
      for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < 60; ++x)
          if (surface.Pixel(x, y) == colour) ++n;
      return n;
    };
    Surface plain(100, 20);
    draw(join, false, plain);
    EXPECT_GT(count(plain, RGB(255, 0, 0)), 5);
    Surface selected(100, 20);
    draw(join, true, selected);
    // No red may be left: the selection's text colour replaces the join's colour completely. The
    // blue pixel at x 30 lies to the right of the two digits and shows the background there.
    EXPECT_EQ(count(selected, RGB(255, 0, 0)), 0);
    EXPECT_GT(count(selected, RGB(255, 255, 255)), 5);
    EXPECT_EQ(selected.Pixel(30, 10), RGB(0, 0, 255));
  }
}

TEST_F(GridPaintTest, TheNameFieldTakesTheCategoryOrSelectionLookAndTheIconIsCutByTheColumn) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  LoadTree();
  rows->Expand(1);
  GridColours colours;
  // A green that differs from the white surface, so a category's field can be told from an
  // unpainted one.
  colours.categoryBackground = RGB(0, 128, 0);
  const CGridRowPainter painter(colours, icons);
  auto draw = [&](int index, bool selected, int nameRight, Surface& surface) {
    SelectedFont font(surface.dc(), "Liberation Sans", -12);
    CGridRowPainter::RowState state;
    state.selected = selected;
    return painter.DrawNameCell(surface.dc(), *rows, index, CRect(0, 0, 200, 20), nameRight, state);
  };
  // Whether A counts as a category is read from the loaded row, and the expected field colour
  // follows from it.
  const bool groupIsCategory = rows->Rows()[1].category;
  {
    Surface surface(200, 20);
    const IconPlace place = draw(1, false, 150, surface);
    // A's icon after its box, the open group's icon.
    EXPECT_TRUE(place.shown);
    // A is on level 1, so its icon starts at x 16; 16 pixels high in a row of 20, it starts at y
    // 2. A width of 0 in the answer means the icon is not cut.
    EXPECT_EQ(place.at, CPoint(16, 2));
    EXPECT_EQ(place.width, 0);
    EXPECT_EQ(place.icon, kIconGroupOpen);
    // The field from after the icon to the column's edge.
    EXPECT_EQ(surface.Pixel(34, 1), groupIsCategory ? RGB(0, 128, 0) : RGB(255, 255, 255));
    // The column's edge 150 is itself outside: 149 is the field's last pixel and 150 keeps the
    // surface's white.
    EXPECT_EQ(surface.Pixel(149, 1), groupIsCategory ? RGB(0, 128, 0) : RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(150, 1), RGB(255, 255, 255));
  }
  {
    Surface surface(200, 20);
    draw(2, true, 150, surface);
    EXPECT_EQ(surface.Pixel(120, 10), colours.selectedBackground);
  }
  {
    // A column ending inside a1's icon cuts it; one ending before the
    // icon leaves out the icon and the tree.
    Surface surface(200, 20);
    // The icon of a1 on level 2 begins at x 32, so a column ending at 40 leaves 40 - 32 = 8 pixels
    // of it. At 30 the column ends before the icon starts, and the answer is not shown instead of
    // a width of zero or less.
    IconPlace place = draw(2, false, 40, surface);
    EXPECT_TRUE(place.shown);
    EXPECT_EQ(place.width, 8);
    place = draw(2, false, 30, surface);
    EXPECT_FALSE(place.shown);
  }
}

TEST_F(GridPaintTest, TheRootRowShowsTheKindOfObjectOrPage) {
  struct Case {
    int classId;
    const char* icon;
  };
  // Two class ids share one icon name, and the last one, 35, has none: an empty name is a valid
  // answer for an object.
  for (const Case& c :
       {Case{20, "object-button"}, Case{17, "object-slider"}, Case{25, "object-animation"},
        Case{36, "object-scroll-list"}, Case{39, "object-scroll-list"}, Case{10, "object-subpage"}, Case{35, ""}}) {
    CDrawObj* object = Make(c.classId);
    ASSERT_NE(object, nullptr) << c.classId;
    Show(object);
    EXPECT_EQ(RootRowIconName(manager->GetSelectionKind()), c.icon) << c.classId;
  }
  // The page replaces the object as the manager's selection. Which of the two names is expected
  // depends on the page itself, so the check holds for both kinds of page.
  manager->ShowPageProperties(page, TRUE);
  EXPECT_EQ(RootRowIconName(manager->GetSelectionKind()), page->IsSubpage() ? "item-subpage" : "item-page");
  EXPECT_EQ(RootRowIconName(0), "");
}

// A button's "Synchronize States" row shows whether its states are kept
// alike, and while they are, every row the other states take too shows
// the synchronized icon; groups keep the grid's icons.
TEST_F(GridPaintTest, TheSynchronizeStatesRowAndTheRowsItKeepsAlikeShowTheirIcons) {
  CDrawObj* button = Make(20);
  ASSERT_NE(button, nullptr);
  Show(button);
  manager->RefreshGrid(2);
  // Collects the icons of the plain rows whose property has the given synchronized mark. The root,
  // the groups and the row with id 2 are left out, since those have icons of their own rules.
  const auto iconsOf = [&](bool synchronized) {
    std::vector<int> shown;
    for (int i = 0; i < rows->GetRowCount(); ++i) {
      const GridRow& row = rows->Rows()[static_cast<size_t>(i)];
      if (row.parent >= 0 && !row.group && row.property->IsSynchronized() == synchronized &&
          row.property->GetPropertyId() != 2)
        shown.push_back(GetRowIcon(*rows, i));
    }
    return shown;
  };
  const int sync = rows->FindRowById(2, 0);
  ASSERT_GE(sync, 0);
  EXPECT_EQ(rows->Rows()[static_cast<size_t>(sync)].value, "Yes");
  EXPECT_EQ(GetRowIcon(*rows, sync), kIconSyncOn);
  const std::vector<int> kept = iconsOf(true);
  // Needed before the comparison: two empty lists are equal, so without any synchronized row the
  // next check would pass and prove nothing.
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept, std::vector<int>(kept.size(), kIconSynchronized));
  const std::vector<int> others = iconsOf(false);
  EXPECT_EQ(others, std::vector<int>(others.size(), kIconRow));
  for (int i = 0; i < rows->GetRowCount(); ++i)
    if (rows->Rows()[static_cast<size_t>(i)].group) {
      EXPECT_EQ(rows->Rows()[static_cast<size_t>(i)].icon, -1) << i;
    }

  ASSERT_TRUE(rows->CommitRowValue(sync, "No"));
  // The row is looked up again because committing a value may rebuild the rows, and the index from
  // before need not be the same row any more.
  const int off = rows->FindRowById(2, 0);
  EXPECT_EQ(rows->Rows()[static_cast<size_t>(off)].value, "No");
  EXPECT_EQ(GetRowIcon(*rows, off), kIconSyncOff);
  // The same question as before the commit: the mark says which properties can be kept alike,
  // while the icon also depends on the row being "Yes". Now these rows show the plain icon.
  const std::vector<int> apart = iconsOf(true);
  EXPECT_EQ(apart, std::vector<int>(apart.size(), kIconRow));

  // A page's rows have none of these icons.
  manager->ShowPageProperties(page, TRUE);
  manager->RefreshGrid(2);
  for (const GridRow& row : rows->Rows()) EXPECT_EQ(row.icon, -1) << row.name.GetString();
}

TEST(DragPicture, IsWhiteButForTheNameAfterTheIconsPlace) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  // Starts out red so that any spot the drag picture fails to cover is counted as a coloured pixel
  // below.
  Surface surface(120, 20, 24, false, RGB(255, 0, 0));
  SelectedFont font(surface.dc(), "Liberation Sans", -12);
  GridRow row;
  row.name = "Image 2";
  const CGridRowPainter painter(GridColours{}, TreeIconSize{});
  painter.DrawDragPicture(surface.dc(), row, CRect(0, 0, 120, 20));
  // The leftmost text column starts one past the surface's last column, 119, so the first text
  // pixel found lowers it. Had nothing been drawn it would stay at 120, which is why the number of
  // dark pixels is checked too.
  int left = 120, dark = 0, other = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 120; ++x) {
      const COLORREF pixel = surface.Pixel(x, y);
      if (pixel == RGB(255, 255, 255)) continue;
      // Smoothed letter edges are greys with three equal channels, so they count as text. Red and
      // coloured fringes don't pass and are counted apart.
      if (GetRValue(pixel) == GetGValue(pixel) && GetGValue(pixel) == GetBValue(pixel)) {
        ++dark;
        left = std::min(left, x);
      } else {
        ++other;
      }
    }
  // Grey or black text only, none of it in the icon's 16 pixels and the 4
  // after them.
  EXPECT_GT(dark, 20);
  EXPECT_EQ(other, 0);
  EXPECT_GE(left, 20);
}

}  // namespace

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;
using qv::gdi::testing::SelectedFont;
using qv::gdi::testing::Surface;

using GridStateImageTest = GridPaintTest;

// The suite's name is an alias of the grid paint fixture, so these tests use the same tree and
// helpers but are listed under a name of their own.
TEST_F(GridStateImageTest, OnceACheckBoxOfCheckBoxModeIsDrawnTheIconsOfTheRowsAfterItStandOnePixelHigher) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  LoadTree();
  rows->Expand(1);
  const CGridRowPainter painter(GridColours{}, icons);
  // Each call has a fresh surface and state. The painter doesn't remember that a check box was
  // drawn: it reports it in its answer, and the raise for later rows comes in through the state.
  auto draw = [&](int index, bool checkBoxes, int raise, int nameRight) {
    Surface surface(200, 20);
    SelectedFont font(surface.dc(), "Liberation Sans", -12);
    CGridRowPainter::RowState state;
    state.checkBoxes = checkBoxes;
    state.iconRaise = raise;
    return painter.DrawNameCell(surface.dc(), *rows, index, CRect(0, 0, 200, 20), nameRight, state);
  };
  struct Case {
    bool checkBoxes;
    int raise;
    int nameRight;
    int iconTop;
    bool stateImage;
  };
  // All cases draw a1, whose icon is at x 32 and without a raise at y 2. With the column at 50 the
  // icon, which ends at 48, still fits but the box after it does not; the raise applies all the
  // same, as it comes from the state alone.
  const Case cases[] = {
      {false, 0, 150, 2, false},  // no check boxes: no state image
      {true, 0, 150, 2, true},    // the first box drawn: its own row's icon stays
      {true, 1, 150, 1, true},    // every row after it: one pixel up
      {true, 1, 50, 1, false},    // a box the name column cuts off is not drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.checkBoxes) + " " + std::to_string(c.raise) + " " + std::to_string(c.nameRight));
    const IconPlace place = draw(2, c.checkBoxes, c.raise, c.nameRight);
    ASSERT_TRUE(place.shown);
    EXPECT_EQ(place.at, CPoint(32, c.iconTop));
    EXPECT_EQ(place.stateImageDrawn, c.stateImage);
  }
}

TEST_F(GridStateImageTest, TheRowADraggedRowWouldBeDroppedOnHasItsIconsHalfBlended) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  LoadTree();
  rows->Expand(1);
  const CGridRowPainter painter(GridColours{}, icons);
  Surface surface(200, 20);
  CGridRowPainter::RowState state;
  // Both calls draw the same row with the same bounds, and only the drop mark changes between
  // them, so the different answers can come from nothing else.
  EXPECT_FALSE(painter.DrawNameCell(surface.dc(), *rows, 2, CRect(0, 0, 200, 20), 150, state).blended);
  state.dropTarget = true;
  EXPECT_TRUE(painter.DrawNameCell(surface.dc(), *rows, 2, CRect(0, 0, 200, 20), 150, state).blended);
}

TEST(GridDebugSwitch, WithItOnARowOfAnUnknownTypeIsNotDrawnAndAFailedRowIsTold) {
  struct Case {
    int kind;
    bool debug;
    bool drawn;
  };
  // With the switch off even kind -1 is drawn. With it on, 0 and 51 are the outermost kinds tried
  // that are still drawn, and their neighbours -1 and 52 are left out.
  for (const Case& c : {Case{2, false, true}, Case{2, true, true}, Case{0, true, true}, Case{51, true, true},
                        Case{-1, false, true}, Case{-1, true, false}, Case{52, true, false}}) {
    GridRow row;
    row.kind = c.kind;
    EXPECT_EQ(IsRowDrawn(row, c.debug), c.drawn) << c.kind << " " << c.debug;
  }
  // A failed drawing is answered, not shown: the window tells it.
  std::vector<std::string> told;
  // Catches any message box so that it ends up in the list. The lambda refers to a local of this
  // test, so the previous presenter has to be put back before the test ends; the checks in between
  // are EXPECTs, which don't leave the function early.
  const qv::ui::MessageBoxPresenter previous =
      qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& request) {
        told.push_back(request.text.GetString());
        return IDOK;
      });
  int drawn = 0;
  // Counts before it throws, so the total of 2 shows that the failing drawing was really entered
  // and that the next one still ran after it.
  auto failing = [&] {
    ++drawn;
    throw std::runtime_error("no room");
  };
  // The exception must end inside DrawRowCaught and come back as false. If it got through, the
  // test would stop here and the presenter would not be restored.
  EXPECT_FALSE(DrawRowCaught(failing));
  EXPECT_TRUE(DrawRowCaught([&] { ++drawn; }));
  EXPECT_EQ(drawn, 2);
  EXPECT_EQ(told, std::vector<std::string>{});
  qv::ui::SetMessageBoxPresenter(previous);
}

}  // namespace
