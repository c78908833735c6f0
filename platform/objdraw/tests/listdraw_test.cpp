// The looks of the text and vertical list controls, pixel by pixel.
#include <gtest/gtest.h>

#include <memory>

#include "qvgdi/gdi.h"
#include "qvgditesting/testing.h"
#include "qvobjdraw/listdraw.h"

using qv::gdi::testing::Lines;
using qv::gdi::testing::Surface;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// The rectangle leaves a one pixel white border on a 12 by 10 surface. The frame of 1 then leaves
// columns 2 to 9 and rows 2 to 7 for the face, 8 by 6, and the expectations below count from these
// numbers.
std::unique_ptr<CDrawVerticalScrollList> List(int pressed) {
  auto list = std::make_unique<CDrawVerticalScrollList>(pressed, std::make_unique<CDrawVerticalScrollListState>());
  list->SetPosition(RECT{1, 1, 11, 9});
  list->GetState()->SetFaceColor(kRed);
  list->GetState()->SetFrameColor(kBlack);
  list->GetState()->SetFrame(1);
  return list;
}

}  // namespace

TEST(VerticalListLook, FrameFaceAndTheBarWithItsIndicatorAtTheTop) {
  Surface s(12, 10);
  auto list = List(0);
  list->SetItemCount(6);
  list->SetVisibleItemsCount(2);
  list->SetDisplayScrollBar(1);
  // The strip is taken off the right of the face area: 10 - 3 = 7, so it covers columns 7 to 9 and
  // leaves five red columns.
  list->SetScrollBarWidth(3);
  list->SetBarFaceColor(kBlue);
  list->SetBarIndicatorColor(kGreen);
  EXPECT_EQ(list->OnDraw(s.dc()), 1);
  // Strip 3 wide inside the frame (6 rows high); indicator 6 * 2 / 6 = 2 rows.
  EXPECT_EQ(s.Picture({{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}, {kBlue, 'b'}, {kGreen, 'g'}}),
            Lines({"............", ".##########.", ".#rrrrrggg#.", ".#rrrrrggg#.", ".#rrrrrbbb#.", ".#rrrrrbbb#.",
                   ".#rrrrrbbb#.", ".#rrrrrbbb#.", ".##########.", "............"}));
}

TEST(VerticalListLook, WithoutTheBarOrWithAnEmptyListTheIndicatorFillsTheStrip) {
  Surface a(12, 10);
  auto hidden = List(0);
  hidden->SetScrollBarWidth(3);
  // Blue is set so that a strip painted in spite of the display setting would show up as 'b' in
  // the picture.
  hidden->SetBarFaceColor(kBlue);
  hidden->OnDraw(a.dc());
  EXPECT_EQ(a.Picture({{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}, {kBlue, 'b'}}),
            Lines({"............", ".##########.", ".#rrrrrrrr#.", ".#rrrrrrrr#.", ".#rrrrrrrr#.", ".#rrrrrrrr#.",
                   ".#rrrrrrrr#.", ".#rrrrrrrr#.", ".##########.", "............"}));
  // No item count is set here, so there is no total to divide the visible count by, and the
  // indicator takes the full 6 rows. Both rectangles are read without a draw.
  auto empty = List(0);
  empty->SetDisplayScrollBar(1);
  empty->SetScrollBarWidth(2);
  empty->SetVisibleItemsCount(3);
  EXPECT_EQ(empty->IndicatorRect().bottom - empty->IndicatorRect().top, 6);
  // The face area ends at column 10, and 10 - 2 = 8.
  EXPECT_EQ(empty->BarRect().left, 8);
}

TEST(VerticalListLook, ThePressedLookSinksTheFace) {
  Surface s(12, 10);
  // The argument 1 is all that sets this list apart from List(0). With no style, depth or contrast
  // given, the face gets a ring one pixel deep in shades of 50 percent, and the light sides take
  // both shared corners.
  List(1)->OnDraw(s.dc());
  const COLORREF dark = qv::objdraw::DarkShade(kRed, 50);
  const COLORREF light = qv::objdraw::LightShade(kRed, 50);
  EXPECT_EQ(s.Picture({{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}, {dark, 'd'}, {light, 'l'}}),
            Lines({"............", ".##########.", ".#dddddddl#.", ".#drrrrrrl#.", ".#drrrrrrl#.", ".#drrrrrrl#.",
                   ".#drrrrrrl#.", ".#llllllll#.", ".##########.", "............"}));
}

TEST(TextLook, ATextControlPaintsNoFaceOrFrameUnlessGivenTheirFlags) {
  Surface s(8, 6);
  auto text = std::make_unique<CDrawText>(std::make_unique<CDrawTextState>());
  text->SetPosition(RECT{1, 1, 7, 5});
  text->GetState()->SetFaceColor(kRed);
  text->GetState()->SetFrame(1);
  // This draw must leave the surface untouched, since the second draw below goes onto the same
  // one.
  text->OnDraw(s.dc());
  EXPECT_EQ(s.Picture({{kWhite, '.'}}),
            Lines({"........", "........", "........", "........", "........", "........"}));
  // Flag 0 turns a colour on. The frame colour itself is not set, so the ring also shows that it
  // starts out black.
  text->GetState()->SetFaceColorFlag(0);
  text->GetState()->SetFrameColorFlag(0);
  text->OnDraw(s.dc());
  EXPECT_EQ(s.Picture({{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}}),
            Lines({"........", ".######.", ".#rrrr#.", ".#rrrr#.", ".######.", "........"}));
}
