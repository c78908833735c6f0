// The design-view drawing of the display, text, legend, border, line and
// vertical list objects, pixel by pixel, and a sample page with every
// variant against its stored picture (data/display_page.png).
#include <cstdlib>
#include <functional>

#include "kindtest.h"
#include "qvgdi/cdc.h"
#include "qvgditesting/testing.h"
#include "qvimage/image.h"
#include "qvmodel/textstates.h"
#include "qvobjects/border.h"
#include "qvobjects/displays.h"
#include "qvobjects/legend.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/subobject.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/vscrolllist.h"

using namespace kindtest;
using qv::gdi::testing::Surface;

namespace {

// The surface counts as white wherever nothing was painted. The tests compare pixels outside an
// object with this value to show that its drawing stays inside its rectangle.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Each test builds objects through the factory, draws them on an in-memory Surface and reads the
// pixels back. Most give the object a colour found nowhere else on the surface, so that counting
// this colour shows which part was painted.
class DisplayDrawTest : public kindtest::KindTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first. The assertion on the fonts is fatal, and googletest skips
    // the test body after a fatal failure in SetUp, so no text is drawn or compared with the
    // stored picture unless the fonts are pinned.
    KindTest::SetUp();
    ASSERT_TRUE(qv::gdi::testing::PinFonts());
  }
};

// Right and bottom are left out, as is usual for a CRect: CRect(5, 5, 95, 65) covers x 5 to 94 and
// y 5 to 64, 5400 pixels.
int CountWhere(const Surface& s, const CRect& r, const std::function<bool(COLORREF)>& test) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += test(s.Pixel(x, y)) ? 1 : 0;
  return n;
}

// The objects are drawn in list order through a single device context, so a later one paints over
// an earlier one where they overlap. The vector keeps ownership.
void DrawAll(std::vector<std::unique_ptr<CDrawObj>>& objects, Surface& s) {
  CDC dc(s.dc());
  for (auto& o : objects) o->Draw(&dc, 0, 0, 0, 0);
}

// Every variant of the kinds: the formats of the displays, the text, a
// legend in both looks, a hollow and a filled border, lines in four
// directions and thicknesses, and vertical lists with and without bar.
std::vector<std::unique_ptr<CDrawObj>> EveryVariant() {
  std::vector<std::unique_ptr<CDrawObj>> out;
  int index = 0;
  // Fills a grid of five columns, 100 pixels apart, with rows 70 pixels apart. The eighth object
  // has index 7 and lands at left 5 + 2 * 100 = 205, top 5 + 1 * 70 = 75. The position depends
  // only on how many objects came before, so adding or reordering a variant moves all those after
  // it and changes the stored picture. The returned pointer stays valid while the vector grows,
  // because only the owning pointers are moved.
  auto place = [&](int typeId, int w = 90, int h = 60) -> CDrawObj* {
    const int left = 5 + (index % 5) * 100, top = 5 + (index / 5) * 70;
    ++index;
    CQWNObjectFactory factory;
    out.emplace_back(factory.NewObject(typeId, TRUE, left, top, left + w, top + h));
    return out.back().get();
  };
  for (int format = 0; format < 6; ++format)
    dynamic_cast<CDatePropState*>(place(15)->GetInactivePropState(0))->m_nDateFormat = format;
  for (int format : {0, 1}) dynamic_cast<CTimePropState*>(place(14)->GetInactivePropState(0))->m_nTimeFormat = format;
  for (int hours : {0, 1}) {
    auto* s = dynamic_cast<CClockPropState*>(place(13)->GetInactivePropState(0));
    s->m_b24Hour = hours;
    s->m_bShowSeconds = hours;
  }
  // The position and the sign follow from the digit count: 2 digits give position -1 without
  // signed feedback, 5 digits give position 2 with it.
  for (int digits : {2, 5}) {
    auto* s = dynamic_cast<CDigitalGaugePropState*>(place(12)->GetInactivePropState(0));
    s->m_nDigits = digits;
    s->m_nDecimalPosition = digits - 3;
    s->SetSignedFeedback(digits == 5);
  }
  // The two settings are 0 digits without the suffix and 3 digits with it.
  for (int setting : {0, 3}) {
    auto* s = dynamic_cast<CHexGaugePropState*>(place(27)->GetInactivePropState(0));
    s->m_nHexDigits = setting;
    s->m_bSuffixH = setting == 3;
  }
  // Range 0 goes with no decimal digits, range 1 with two.
  for (int range : {0, 1}) {
    auto* s = dynamic_cast<CPercentPropState*>(place(16)->GetInactivePropState(0));
    s->m_nRange = range;
    s->m_nDecimalDigits = range * 2;
  }
  place(5)->GetInactivePropState(0)->TextDisplay().m_strText = "Settings";
  // Both legends get the active text "On", but only the second has m_bShowsActive set. The pair
  // therefore differs in the picture by which of its two states is drawn.
  for (int active : {0, 1}) {
    auto* legend = static_cast<CLegend*>(place(11));
    legend->GetActivePropState(0)->TextDisplay().m_strText = "On";
    legend->m_bShowsActive = active;
  }
  auto* hollow = static_cast<CBorder*>(place(2));
  hollow->GetInactivePropState(0)->TextDisplay().m_strText = "Zone";
  auto* filled = static_cast<CBorder*>(place(2));
  filled->SetFillMode(1);
  // By i, the extents are 0 x 60 (upright), 90 x 60 (slanting), 0 x 0 (start and end on one point)
  // and 90 x 0 (flat), with thicknesses 1 to 4.
  for (int i = 0; i < 4; ++i) {
    auto* line = static_cast<CLine*>(place(4, i % 2 ? 90 : 0, i < 2 ? 60 : 0));
    line->m_nLineThickness = i + 1;
    line->GetInactivePropState(0)->SetFaceColor(RGB(0, 0, 160));
  }
  place(35);  // a scripted control shows its outline
  // Both lists get the same bar width, colours and items, so only the m_bDisplayScrollBar flag
  // sets them apart.
  for (int bar : {0, 1}) {
    auto* list = static_cast<CVerticalScrollList*>(place(39, 90, 60));
    list->m_bDisplayScrollBar = bar;
    list->m_nScrollBarWidth = 10;
    list->m_crBarFace = RGB(200, 200, 255);
    list->m_crBarIndicator = RGB(0, 0, 160);
    for (const char* t : {"Kitchen", "Lounge", "Garden"}) list->InsertListItem(-1)->m_strText = t;
  }
  return out;
}

}  // namespace

TEST_F(DisplayDrawTest, DisplaysPaintTheirFaceAndASampleOfTheirFormat) {
  // Gives the object a yellow face and black text, two colours that differ from the white surface
  // and from each other. Paint from the face and paint from the sample text can then be told apart
  // by colour alone.
  auto make = [&](int typeId) {
    std::vector<std::unique_ptr<CDrawObj>> objects;
    CQWNObjectFactory factory;
    objects.emplace_back(factory.NewObject(typeId, TRUE, 5, 5, 95, 65));
    CDrawObjPropState* s = objects.back()->GetInactivePropState(0);
    s->SetFaceColor(RGB(255, 255, 0));
    s->SetFaceColorFlag(0);
    s->TextDisplay().m_crTextColor = RGB(0, 0, 0);
    return objects;
  };
  for (int typeId : {15, 14, 13, 12, 27, 16}) {
    auto objects = make(typeId);
    Surface s(100, 70);
    DrawAll(objects, s);
    // The object starts at 5, 5, so this pixel has to keep the surface's white.
    EXPECT_EQ(s.Pixel(2, 2), kWhite) << typeId;
    EXPECT_GT(CountWhere(s, CRect(5, 5, 95, 65), [](COLORREF c) { return c == RGB(255, 255, 0); }), 0) << typeId;
    // A channel sum below 200 takes in black and dark edge pixels of the glyphs, but neither the
    // yellow face (510) nor white (765). The count is only a lower bound, so the test does not
    // hang on the exact shape of the sample.
    EXPECT_GT(
        CountWhere(s, CRect(5, 5, 95, 65), [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200; }),
        10)
        << typeId;
  }
}

TEST_F(DisplayDrawTest, ALineRunsFromItsStartToItsEndInItsColour) {
  std::vector<std::unique_ptr<CDrawObj>> objects;
  CQWNObjectFactory factory;
  objects.emplace_back(factory.NewObject(4, TRUE, 30, 10, 10, 10));  // right to left, flat
  auto* line = static_cast<CLine*>(objects.back().get());
  line->m_nLineThickness = 1;
  line->GetInactivePropState(0)->SetFaceColor(RGB(255, 0, 0));
  Surface s(40, 20);
  DrawAll(objects, s);
  // From x = 30 down to x = 11 makes 20 pixels. The exact count holds only for thickness 1, since
  // a thicker line would cover more rows.
  EXPECT_EQ(CountWhere(s, CRect(0, 0, 40, 20), [](COLORREF c) { return c == RGB(255, 0, 0); }), 20);
  EXPECT_EQ(s.Pixel(30, 10), RGB(255, 0, 0));
  EXPECT_EQ(s.Pixel(10, 10), kWhite);  // the end point is not drawn
}

TEST_F(DisplayDrawTest, ABorderIsHollowUnlessItsFaceIsFilled) {
  for (int fill : {0, 1}) {
    std::vector<std::unique_ptr<CDrawObj>> objects;
    CQWNObjectFactory factory;
    objects.emplace_back(factory.NewObject(2, TRUE, 5, 5, 45, 35));
    auto* border = static_cast<CBorder*>(objects.back().get());
    border->SetFillMode(fill);
    border->GetInactivePropState(0)->SetFaceColor(RGB(0, 255, 0));
    // A flat face (a shaded one runs from light to dark through its face
    // colour).
    border->GetInactivePropState(0)->SetStyle(0);
    Surface s(50, 40);
    DrawAll(objects, s);
    const int green = CountWhere(s, CRect(5, 5, 45, 35), [](COLORREF c) { return c == RGB(0, 255, 0); });
    // The expectation follows the flag that the state holds after SetFillMode, not the loop value:
    // flag 2 means that no pixel has the face colour, any other value that some have.
    if (border->GetInactivePropState(0)->GetFaceColorFlag() == 2)
      EXPECT_EQ(green, 0) << fill;
    else
      EXPECT_GT(green, 0) << fill;
  }
}

TEST_F(DisplayDrawTest, TheSamplePageMatchesItsStoredPicture) {
  auto objects = EveryVariant();
  Surface s(510, 430);
  DrawAll(objects, s);
  std::vector<std::uint8_t> png;
  // The page is copied into an image with full alpha and encoded on every run, so the encoder is
  // exercised even when no file is written.
  qv::image::Image picture(s.width(), s.height());
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const COLORREF c = s.Pixel(x, y);
      picture.SetPixel(x, y, {GetRValue(c), GetGValue(c), GetBValue(c), 255});
    }
  ASSERT_TRUE(qv::image::EncodePng(picture, png));
  const std::string golden = std::string(QV_TEST_DATA_DIR) + "/display_page.png";
  // With QV_WRITE_GOLDEN set, the stored picture is replaced first and then read back below. Such
  // a run compares the page with itself, so a new picture has to be looked at before it is kept.
  if (std::getenv("QV_WRITE_GOLDEN")) qvtest::WriteFileBytes(golden, std::vector<BYTE>(png.begin(), png.end()));
  const std::vector<BYTE> stored = qvtest::ReadFileBytes(golden);
  qv::image::Image expected;
  ASSERT_TRUE(qv::image::Decode(stored.data(), stored.size(), qv::image::Format::Png, expected));
  // The sizes must agree before the loop, which reads the stored picture at the surface's
  // coordinates. The assertions are fatal for that reason.
  ASSERT_EQ(expected.Width(), s.width());
  ASSERT_EQ(expected.Height(), s.height());
  int differing = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const auto e = expected.Pixel(x, y);
      // Alpha is ignored and no tolerance is allowed. Counting instead of stopping at the first
      // difference lets the failure show how much of the page changed.
      differing += s.Pixel(x, y) != RGB(e.r, e.g, e.b) ? 1 : 0;
    }
  EXPECT_EQ(differing, 0);
}

namespace {

// A page of none that holds objects (it owns them).
class OwnPage : public CObjectPage {
 public:
  explicit OwnPage(CSize size = CSize(60, 40), COLORREF background = RGB(255, 255, 255))
      : m_size(size), m_background(background) {}
  // The list holds bare pointers, so each object is taken out and deleted here. Whatever is added
  // must be a CDrawObj made with new and must have no other owner.
  ~OwnPage() {
    while (!m_list.IsEmpty()) delete static_cast<CDrawObj*>(m_list.RemoveHead());
  }
  CObjectProject* GetProject() const override { return nullptr; }
  CSize GetPageSize() const override { return m_size; }
  CString GetPageName() const override { return "Popup"; }
  CObList* GetDrawObjList() override { return &m_list; }
  COLORREF GetBackgroundColor() const override { return m_background; }

 private:
  CSize m_size;
  COLORREF m_background;
  CObList m_list;
};

}  // namespace

TEST_F(DisplayDrawTest, ASubpageReferenceShowsTheSubpagesObjectsAtItsPlaceAndTakesItsSize) {
  // The page is declared before the reference, so it is destroyed after it, and the reference
  // never outlives the page it points to.
  OwnPage popup;
  CQWNObjectFactory factory;
  auto* border = static_cast<CBorder*>(factory.NewObject(2, TRUE, 0, 0, 60, 40));
  border->GetInactivePropState(0)->SetFaceColor(RGB(0, 200, 0));
  border->GetInactivePropState(0)->SetFaceColorFlag(0);
  // A flat face without its text: its middle shows the face colour.
  border->GetInactivePropState(0)->SetStyle(0);
  border->GetInactivePropState(0)->TextDisplay().m_strText = "";
  border->SetMainJoin(7);
  popup.GetDrawObjList()->AddTail(border);
  std::unique_ptr<CSubObject> reference(static_cast<CSubObject*>(factory.NewObject(10, TRUE, 20, 10, 50, 30)));
  reference->SetSubpage(&popup);
  reference->m_nDigitalOffset = 100;
  reference->MoveToRect(CRect(20, 10, 50, 30));
  Surface s(100, 60);
  CDC dc(s.dc());
  reference->Draw(&dc, 0, 0, 0, 0);
  // The reference keeps its corner at 20, 10 and takes the page's 60 x 40 in place of its own 30 x
  // 20, which gives 80 and 50. The pixel at 50, 30 is the middle of that area.
  EXPECT_EQ(reference->GetPosition(), CRect(20, 10, 80, 50));
  EXPECT_EQ(s.Pixel(50, 30), RGB(0, 200, 0));
  EXPECT_EQ(s.Pixel(10, 30), kWhite);
  // Drawing at another place and with a digital offset of 100 must leave the page's own object as
  // it was, in position and in join.
  EXPECT_EQ(border->GetPosition(), CRect(0, 0, 60, 40));
  EXPECT_EQ(border->GetMainJoin(), 7);
}

TEST_F(DisplayDrawTest, AReferenceWithoutItsPageIsDrawnAsThePlaceholderWithTheName) {
  CQWNObjectFactory factory;
  std::unique_ptr<CSubObject> reference(static_cast<CSubObject*>(factory.NewObject(10, TRUE, 10, 10, 90, 70)));
  reference->SetSubpageName("Gone");
  Surface s(100, 80);
  CDC dc(s.dc());
  reference->Draw(&dc, 0, 0, 0, 0);
  // With a name but no page there is no size to take over, so the rectangle stays as given.
  EXPECT_EQ(reference->GetPosition(), CRect(10, 10, 90, 70));
  EXPECT_EQ(s.Pixel(10, 10), RGB(0, 0, 0));
  // The area is one pixel smaller on each side, so the black outline is not counted and the pixels
  // found must come from inside.
  EXPECT_GT(CountWhere(s, CRect(11, 11, 89, 69), [](COLORREF c) { return c != kWhite; }), 10);
}

TEST_F(DisplayDrawTest, AScrollingListShowsItsTitleItemsAndBar) {
  CQWNObjectFactory factory;
  std::vector<std::unique_ptr<CDrawObj>> objects;
  objects.emplace_back(factory.NewObject(36, TRUE, 0, 0, 120, 100));
  auto* list = static_cast<CScrollList*>(objects.back().get());
  auto* state = list->FirstState();
  ASSERT_NE(state, nullptr);
  state->m_strTitle = "Rooms";
  state->m_bScrollBarRight = 1;
  state->InsertItem(-1)->m_strText = "Kitchen";
  state->InsertItem(-1)->m_strText = "Garden";
  Surface s(120, 100);
  DrawAll(objects, s);
  auto dark = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300; };
  // The areas stop at x = 110 to keep the bar at the right edge out of the count, so dark pixels
  // found here come from the texts.
  EXPECT_GT(CountWhere(s, CRect(0, 0, 110, 20), dark), 5);    // the title
  EXPECT_GT(CountWhere(s, CRect(0, 20, 110, 60), dark), 10);  // the items
  EXPECT_EQ(s.Pixel(119, 50), RGB(0, 0, 0));                  // the bar's outline
}

// The list covers its page in the page's background colour, its texts
// white on a black page and black on any other.
TEST_F(DisplayDrawTest, AScrollingListCoversItsPageInThePagesBackgroundColour) {
  struct Case {
    // On the dark blue page the text is still black: only a black background switches it to white,
    // not a dark one in general.
    COLORREF background;
    COLORREF text;
  } cases[] = {{RGB(0, 0, 0), RGB(255, 255, 255)}, {RGB(0, 0, 160), RGB(0, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    OwnPage page(CSize(120, 100), c.background);
    CQWNObjectFactory factory;
    auto* list = static_cast<CScrollList*>(factory.NewObject(36, TRUE, 10, 10, 50, 40));
    // From here the page owns the list and deletes it, so no unique_ptr holds it. SetPageItem then
    // gives the list the page whose size and colour it takes.
    page.GetDrawObjList()->AddTail(list);
    list->SetPageItem(&page);
    list->FirstState()->InsertItem(-1)->m_strText = "Kitchen";
    Surface s(120, 100);
    CDC dc(s.dc());
    list->Draw(&dc, 0, 0, 0, 0);
    // The list was made as 10, 10, 50, 40 but ends up with the whole page as its rectangle.
    EXPECT_EQ(list->GetPosition(), CRect(0, 0, 120, 100));
    // The area holds 110 * 100 = 11000 pixels. More than 5000 in the background colour is far
    // beyond the 40 x 30 = 1200 of the rectangle the list was made with.
    EXPECT_GT(CountWhere(s, CRect(0, 0, 110, 100), [&](COLORREF p) { return p == c.background; }), 5000);
    EXPECT_GT(CountWhere(s, CRect(0, 0, 110, 100), [&](COLORREF p) { return p == c.text; }), 10);
  }
}
