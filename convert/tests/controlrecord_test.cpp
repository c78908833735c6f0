// The control record of the generic family: header, state groups, state
// headers, skipping, touch areas and colour words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convtest.h"
#include "qvtest/testsupport.h"

using cvtest::TestControl;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

// The project is declared before the page, so the page, which was given a raw pointer to it, is
// destroyed first. Keep that order when adding members.
struct Fixture {
  explicit Fixture(const char* panel = "Generic") {
    cvtest::UsePanel(panel);
    project = std::make_unique<CPanelProjectConversion>();
    project->SetProjectType(3);
    page = std::make_unique<CPanelPageConversion>(project.get());
    page->SetName("Main");
    page->SetPageWidth(800);
    page->SetPageHeight(600);
  }
  // Copies out the block that lies index steps down the display list, counting from 0. An empty
  // list or an index past the end gives an empty vector, so a test should check the size before it
  // reads fixed offsets.
  std::vector<BYTE> Record(int index) {
    const CDataBlock* b = page->GetDisplayList();
    for (int i = 0; i < index && b; ++i) b = b->next;
    return b ? std::vector<BYTE>(b->data, b->data + b->size) : std::vector<BYTE>();
  }
  std::unique_ptr<CPanelProjectConversion> project;
  std::unique_ptr<CPanelPageConversion> page;
};

// A control that draws whatever its states hold.
class AlwaysDrawn : public TestControl {
 public:
  using TestControl::TestControl;
  // PrepareControl turns down a plain TestControl without states and returns 0. This override gets
  // one through, so a record made of the bare 36-byte header can be looked at.
  int IsNoDrawObject() override { return 0; }
};

}  // namespace

TEST(ControlRecord, HeaderAndStateBlocksAreByteExact) {
  Fixture fx;
  TestControl c(fx.page.get(), 1, 1);
  c.SetPosition(RECT{10, 20, 110, 70});
  c.SetShape(3);
  c.SetRadiusValue(12);
  c.SetJoin(5);
  c.SetInactiveStateJoin(6);
  c.SetActiveStateJoin(7);
  c.Inactive(0).SetFaceColor(RGB(255, 0, 0));
  c.Inactive(0).SetMode(3);
  c.Active(0).SetFaceColor(RGB(0, 255, 0));
  c.SetAliasedFlag(1);
  c.Active(0).SetTranslucent(0);
  int index = -1;
  EXPECT_EQ(c.PrepareControl(&index, 1), 1);
  EXPECT_EQ(index, 0);
  // The length 0x44 is 68: 36 bytes of header and two state blocks of 16. The right and bottom
  // edges go out as sizes, 110 - 10 = 100 (0x64) and 70 - 20 = 50 (0x32). From byte 26 come the
  // control's join 5, then a count and a join for the inactive states (1, 6) and for the active
  // ones (1, 7).
  EXPECT_EQ(Hex(fx.Record(0)),
            Hex(Bytes("00 00 00 44  00 00 00 01  00 0C  00 0A  00 00  00 14  00 00  00 64  00 00  00 32"
                      "  00 09  00 05  00 01  00 06  00 01  00 07"
                      "  00 00 00 10  00 03  00 00  00 00  00 00  00 02 F8 00"
                      "  00 00 00 10  00 00  00 00  00 00  00 00  00 02 07 E0")));
}

TEST(ControlRecord, LeastSignificantFirstPanelsAndShapeCodes) {
  Fixture fx("GenericLSB");
  AlwaysDrawn c(fx.page.get(), 0, 0);
  c.SetPosition(RECT{0, 0, 0x123, 40});
  c.SetShape(1);
  c.SetRadiusValue(12);  // only shape 3 carries the radius
  c.SetJoin(9);
  EXPECT_EQ(c.PrepareControl(nullptr, 0), 1);
  const auto r = fx.Record(0);
  // Stops the test before the bytes are compared if the record is not just a header; with no
  // states there are no 16-byte blocks after it.
  ASSERT_EQ(r.size(), 36u);
  // Every field is swapped within its own width: the length 36 reads 24 00 00 00 and the width
  // 0x123 reads 23 01. Join 9 does not appear, because the second argument of PrepareControl was 0
  // and the join word at byte 26 is then 0.
  EXPECT_EQ(Hex(r), Hex(Bytes("24 00 00 00  01 00 00 00  00 00  00 00  00 00  00 00  00 00  23 01  00 00  28 00"
                              "  03 00  00 00  00 00  00 00  00 00  00 00")));
  EXPECT_EQ(CPanelControlConversion::ShapeCode(0), 0);
  EXPECT_EQ(CPanelControlConversion::ShapeCode(2), 2);
  // A shape number outside the known ones falls back to code 0 and is not passed through.
  EXPECT_EQ(CPanelControlConversion::ShapeCode(7), 0);
}

TEST(ControlRecord, ButtonsGroupHighlightedWithInactiveAndSelectedWithActive) {
  for (const char* type : {"Button", "Test"}) {
    Fixture fx;
    TestControl c(fx.page.get(), 1, 1, type);
    c.SetPosition(RECT{0, 0, 50, 50});
    c.SetHighlighted(1);
    c.SetSelected(1);
    c.Inactive(0).SetMode(1);
    c.Highlighted(0).SetMode(2);
    c.Active(0).SetMode(3);
    c.Selected(0).SetMode(4);
    c.Inactive(0).SetStateType(9);
    // The four states differ in their mode, so the modes read back give the order of the blocks. A
    // Button writes 2 + 2 states, inactive, highlighted, active, selected. The other type writes 3
    // + 1, with selected moved ahead of active.
    EXPECT_EQ(c.PrepareControl(nullptr, 1), 1);
    const auto r = fx.Record(0);
    ASSERT_EQ(r.size(), 36u + 4 * 16);
    const bool button = std::string(type) == "Button";
    EXPECT_EQ(cvtest::BE16(&r[28]), button ? 2 : 3) << type;
    EXPECT_EQ(cvtest::BE16(&r[32]), button ? 2 : 1) << type;
    std::vector<int> modes;
    // The mode is the word right after the four-byte length of each state block, hence at + 4.
    for (size_t at = 36; at < r.size(); at += 16) modes.push_back(cvtest::BE16(&r[at + 4]));
    EXPECT_EQ(modes, button ? std::vector<int>({1, 2, 3, 4}) : std::vector<int>({1, 2, 4, 3})) << type;
    // The call numbers the highlighted state 1 and the selected one 2, but leaves the type 9 that
    // was set on the inactive state.
    EXPECT_EQ(c.Inactive(0).GetStateType(), 9);
    EXPECT_EQ(c.Highlighted(0).GetStateType(), 1);
    EXPECT_EQ(c.Selected(0).GetStateType(), 2);
    EXPECT_EQ(c.Active(0).GetStateType(), 0);
  }
}

TEST(ControlRecord, StateHeaderCarriesAliasAndTranslucency) {
  Fixture fx("ZRV-4");  // keeps a translucency value
  TestControl c(fx.page.get(), 1, 0);
  c.SetPosition(RECT{0, 0, 50, 50});
  c.Inactive(0).SetTranslucent(30);
  EXPECT_EQ(c.PrepareControl(nullptr, 1), 1);
  auto r = fx.Record(0);
  EXPECT_EQ(Hex(std::vector<BYTE>(r.begin() + 36, r.begin() + 48)), "00 00 00 10 00 00 80 00 00 00 80 00");
  // Both settings change together, so the second record shows the two 80 00 words cleared as a
  // pair and does not tell which setting owns which word.
  c.SetAliasedFlag(1);
  c.Inactive(0).SetTranslucent(0);
  c.PrepareControl(nullptr, 1);
  // Preparing the same control again appends a second record; the first stays in the list at index
  // 0.
  r = fx.Record(1);
  EXPECT_EQ(Hex(std::vector<BYTE>(r.begin() + 36, r.begin() + 48)), "00 00 00 10 00 00 00 00 00 00 00 00");
}

TEST(ControlRecord, ControlsWithNothingToDrawOrOffThePageWriteNothing) {
  Fixture fx;
  cvtest::RecordingSink sink;
  fx.project->SetCompileSink(&sink);
  fx.project->SetCompileLog(1);
  {
    TestControl none(fx.page.get(), 0, 0);
    none.SetPosition(RECT{0, 0, 50, 50});
    EXPECT_EQ(none.PrepareControl(nullptr, 1), 0);
  }
  {
    TestControl hidden(fx.page.get(), 1, 0);
    hidden.SetPosition(RECT{0, 0, 50, 50});
    hidden.Inactive(0).SetFaceColorFlag(2);
    EXPECT_EQ(hidden.PrepareControl(nullptr, 1), 0);
    hidden.SetStyle(2);  // a shadow draws even a transparent face
    EXPECT_EQ(hidden.PrepareControl(nullptr, 1), 1);
  }
  {
    TestControl image(fx.page.get(), 1, 0, "Button");
    image.SetPosition(RECT{0, 0, 50, 50});
    image.Inactive(0).SetFaceColorFlag(2);
    image.Inactive(0).SetImageName("lamp.png");
    EXPECT_EQ(image.PrepareControl(nullptr, 1), 1);
  }
  // The shadowed control's shadow object comes before its record.
  EXPECT_EQ(fx.page->GetDisplayList()->CountBlocks(), 3);
  // At 28 bytes this is shorter than a control header, which shows that the first block is the
  // shadow and not the control.
  EXPECT_EQ(fx.Record(0).size(), 28u);
  // Controls dropped for having nothing to draw leave no message, even with the log switched on.
  EXPECT_TRUE(sink.messages.empty());
  {
    // The right edge 850 passes the page width of 800, so this one is dropped with a message. It
    // is also missing from the total checked at the end: none once, hidden twice, image once and
    // empty once make 5.
    TestControl outside(fx.page.get(), 1, 0);
    outside.SetPosition(RECT{790, 0, 850, 50});
    EXPECT_EQ(outside.PrepareControl(nullptr, 1), 0);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "[Main]:[Test]:Object is off the right of the page and has not been compiled.");
  }
  {
    AlwaysDrawn empty(fx.page.get(), 0, 0);
    empty.SetPosition(RECT{0, 0, 50, 50});
    empty.SetJoin(4);
    int index = -1;
    EXPECT_EQ(empty.PrepareControl(&index, 0), 1);
    // The index handed back is the record's place in the display list, here the fourth block after
    // the shadow and two controls.
    EXPECT_EQ(index, 3);
    const auto r = fx.Record(3);
    EXPECT_EQ(r.size(), 36u);
    EXPECT_EQ(cvtest::BE16(&r[26]), 0);  // write-join 0
  }
  // Every control that passed the position rule counts, drawn or not.
  EXPECT_EQ(fx.page->GetControlCountTotal(), 5);
}

TEST(ControlRecord, ObjectNamesLoseTheirSpacesOnPanelTypeSix) {
  {
    Fixture fx("Type6");
    TestControl c(fx.page.get(), 1, 0);
    c.SetObjectName("Front Door Lock");
    EXPECT_STREQ(c.GetObjectName(), "FrontDoorLock");
  }
  Fixture fx;
  TestControl c(fx.page.get(), 1, 0);
  c.SetObjectName("Front Door Lock");
  EXPECT_STREQ(c.GetObjectName(), "Front Door Lock");
}

TEST(ControlRecord, TouchAreasAndColourWords) {
  Fixture fx;
  EXPECT_EQ(CPanelControlConversion::AddTouchArea(RECT{1, 2, 3, 4}, 0x12345, 6, 7, 0, 9, 1, 1, fx.page.get(), 0, 0), 0);
  // The same area added twice gets a new index, as equal areas are not merged.
  EXPECT_EQ(CPanelControlConversion::AddTouchArea(RECT{1, 2, 3, 4}, 0x12345, 6, 7, 0, 9, 1, 1, fx.page.get(), 0, 0), 1);
  EXPECT_EQ(CPanelControlConversion::AddTouchArea(RECT{0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, fx.page.get(), 1, 1), 2);
  const CDataBlock* t = fx.page->GetTouchList();
  // Unlike a control record, a touch area keeps the right and bottom edges as given, 3 and 4, and
  // not a width and height. The join is cut to 16 bits, so 0x12345 is written as 23 45.
  EXPECT_EQ(Hex(std::vector<BYTE>(t->data, t->data + t->size)),
            Hex(Bytes("00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04  23 45  00 06  00 07  00 00  00 09  E0 00")));
  EXPECT_EQ(t->next->next->data[26], 0x0C);
  struct Case {
    // A COLORREF holds red in its low byte, while the word holds it in the top five bits, so
    // 0x0000FF becomes 0xF800. Green 0xF8 has to reach the full 0x07E0, where a plain shift by two
    // would give 0x3E and so 0x07C0. Green 0x78 gives 0x1E, which is 0x03C0.
    COLORREF c;
    WORD w;
  } cases[] = {{0x0000FF, 0xF800}, {0x00FF00, 0x07E0}, {0x00F800, 0x07E0}, {0x007800, 0x03C0}, {0xFFFFFF, 0xFFFF}};
  for (const Case& c : cases) EXPECT_EQ(CPanelControlConversion::LongColor2Word(static_cast<long>(c.c)), c.w) << c.c;
  // The colour moves up by eight bits and the alpha value takes the low byte that this frees.
  EXPECT_EQ(CPanelControlConversion::AddAlphaValue2Color(0x00332211, 0x80), 0x33221180u);
}
