// The object base and the object kinds: texts, states, touches, values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine_fixture.h"
#include "qvcore/codec.h"
#include "qvgditesting/testing.h"
#include "qvui/clock.h"
#include "velkorengine/kindx.h"
#include "velkorengine/popups.h"
#include "velkorengine/soundx.h"

using namespace enginetest;

namespace {

// Builds a state with a flat face and a label. The mode matters only to objects that choose among
// several states by a state join; StateJoinsChooseTheShownState gives the states of one list the
// modes 0 and 1 for this.
State Look(COLORREF face, const std::string& text = "", unsigned mode = 0) {
  State s;
  s.mode = mode;
  s.look = State::Flat(face);
  s.text = State::Label(text);
  return s;
}

// ---- pieces of the object base ----

TEST(ObjectBase, SignedFeedbackValues) {
  // The value is a 16-bit two's complement number split into magnitude and sign: 65535 stands for
  // -1 and gives 1 with the negative flag. 32768 gives a magnitude of 32768, one more than a
  // signed 16-bit variable holds, hence the int.
  struct Case {
    unsigned short value;
    int magnitude, negative;
  };
  for (const Case& c : {Case{65535, 1, 1}, Case{32768, 32768, 1}, Case{32767, 32767, 0}, Case{0, 0, 0}}) {
    // Starts at neither 0 nor 1, so that a call which leaves the flag alone for a positive value
    // fails too.
    int negative = -1;
    EXPECT_EQ(CObjX::GetSignedFeedbackValue(c.value, negative), c.magnitude) << c.value;
    EXPECT_EQ(negative, c.negative) << c.value;
  }
}

std::string Scrolled(const char* text, unsigned short value, bool indirect) {
  char* copy = nullptr;
  CObjX::CopyString(copy, text);
  copy = indirect ? CObjX::GetIndirectScrollingText(copy, static_cast<unsigned short>(value + 1))
                  : CObjX::GetScrollingText(copy, static_cast<unsigned short>(value + 1));
  std::string out = copy ? copy : "";
  delete[] copy;
  return out;
}

// Each line is added behind a carriage return and line feed. With kToolTipSize - 4 characters in
// the buffer and one byte kept for the terminator, three bytes are free: two go to the line break
// and one to the text. A character of two bytes no longer fits and is left out whole, while a
// single "b" before it still goes in.
TEST(ObjectBase, ToolTipLinesAreCutAtTheBufferNeverInsideADoubleByteCharacter) {
  const int codePage = qv::GetAnsiCodePage();
  // In code page 932 the byte 0x83 leads a double-byte character, which the second and third case
  // depend on. The setting outlives the test, so the old page is put back at the end; the checks
  // in between are EXPECTs, which do not return early and skip that.
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  const std::string start(CObjX::kToolTipSize - 4, 'a');  // three bytes of room
  const struct {
    const char* line;
    std::string added;
  } cases[] = {
      {"bcd", "\r\nb"},
      {"\x83\x41\x83\x41", "\r\n"},  // the double-byte character does not fit whole
      {"b\x83\x41", "\r\nb"},
  };
  for (const auto& c : cases) {
    // The zero fill supplies the terminator, since the memcpy below brings none.
    char buffer[CObjX::kToolTipSize] = {0};
    std::memcpy(buffer, start.data(), start.size());
    int width = 1;
    // There is no device context to measure with, and the width comes out as the byte count of the
    // whole line, not of the part that fitted: 4 for the second case, of which only the line break
    // was added.
    CObjX::UpdateToolTipText(nullptr, buffer, width, c.line);
    EXPECT_EQ(std::string(buffer), start + c.added) << c.line;
    EXPECT_EQ(width, static_cast<int>(std::strlen(c.line)));
  }
  // A full buffer takes nothing more.
  char full[CObjX::kToolTipSize];
  // One byte short of the size, so that the last one can hold the terminator; no room is left even
  // for a line break.
  std::memset(full, 'a', sizeof full - 1);
  full[sizeof full - 1] = '\0';
  int width = 1;
  CObjX::UpdateToolTipText(nullptr, full, width, "b");
  EXPECT_EQ(std::strlen(full), sizeof full - 1);
  qv::SetAnsiCodePage(codePage);
}

TEST(ObjectBase, ScrollingTextsStartAtTheJoinsLine) {
  // Fixed texts break their lines at a carriage return and line feed, serial texts (the indirect
  // ones below) at a carriage return alone.
  EXPECT_EQ(Scrolled("A\r\nB\r\nC\r\nD", 1, false), "B\r\nC\r\nD");
  EXPECT_EQ(Scrolled("A\r\nB\r\nC\r\nD", 2, false), "C\r\nD");
  // A value past the end stops at different places: a fixed text keeps its last two lines in view,
  // a serial text its last line only, as the value 40 below shows.
  EXPECT_EQ(Scrolled("A\r\nB\r\nC\r\nD", 9, false), "C\r\nD");
  EXPECT_EQ(Scrolled("A\rB\rC\rD", 1, true), "B\rC\rD");
  EXPECT_EQ(Scrolled("A\rB\rC\rD", 2, true), "C\rD");
  EXPECT_EQ(Scrolled("A\rB\rC\rD", 3, true), "D");
  EXPECT_EQ(Scrolled("A\rB\rC\rD", 40, true), "D");
  // A text without a line break has nothing to scroll and stays whole for any value.
  EXPECT_EQ(Scrolled("One line", 5, false), "One line");
}

TEST(ObjectBase, AppendingKeepsTheOldBytesASeparatorAndTheNewOnes) {
  // The length goes both ways: in as the count of new bytes (1), out as the size of the joined
  // text (5). That is two old bytes, a carriage return, a zero byte and the "x".
  int length = 1;
  // The joined text is a new array that the caller must free with delete[], which the array form
  // of unique_ptr does.
  std::unique_ptr<char[]> joined(CObjX::AppendSerial("ab", "x", length, 1, 2, true));
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(length, 5);
  // Both strings are built with an explicit length, as the zero byte inside would otherwise end
  // them after "ab\r" and hide the new byte from the comparison.
  EXPECT_EQ(std::string(joined.get(), 5), std::string("ab\r\0x", 5));
  int zero = 0;
  // With no new bytes the call gives null instead of a copy of the old text, so a caller has to
  // keep the old one.
  EXPECT_EQ(CObjX::AppendSerial("ab", "x", zero, 1, 2, false), nullptr);
}

// ---- texts of the number displays ----

TEST(NumberDisplays, ClockTexts) {
  struct Case {
    int h, m, s, join;
    bool hasJoin;
    BYTE hourOffset, minuteOffset, format;
    bool blink, seconds;
    int phase;
    const char* text;
  };
  // The join adds signed minutes: 23:50 and 30 wrap past midnight to 0:20, and 65476 is -60,
  // giving 22:50. The two offsets use another form, bit 7 as the sign and the rest as the amount:
  // 130 is minus 2 hours (1:10 to 23:10), 140 minus 12 minutes (1:10 to 0:58). Format 0 counts
  // twelve hours, so 13 reads 1 and 0 reads 12; format 1 counts 24.
  const Case cases[] = {
      {9, 30, 45, 0, false, 0, 0, 1, false, false, 0, "9:30"},
      {13, 5, 7, 0, false, 0, 0, 0, false, true, 0, "1:05:07"},
      {0, 5, 7, 0, false, 0, 0, 0, false, false, 0, "12:05"},
      {23, 50, 0, 30, true, 0, 0, 1, false, false, 0, "0:20"},
      {23, 50, 0, 65476, true, 0, 0, 1, false, false, 0, "22:50"},
      {1, 10, 0, 0, false, 130, 0, 1, false, false, 0, "23:10"},
      {1, 10, 0, 0, false, 0, 140, 1, false, false, 0, "0:58"},
      {9, 30, 45, 0, false, 0, 0, 1, true, true, 1, "9 30 45"},
      {9, 30, 45, 0, false, 0, 0, 1, true, true, 0, "9:30:45"},
  };
  for (const Case& c : cases) {
    // ClockText takes the phase by reference and may change it, so it gets a copy rather than the
    // constant case.
    int phase = c.phase;
    EXPECT_EQ(CClockX::ClockText(c.h, c.m, c.s, c.join, c.hasJoin, c.hourOffset, c.minuteOffset, c.format, c.blink,
                                 c.seconds, phase),
              c.text);
  }
  // A blinking clock alternates.
  int phase = 0;
  // The same variable goes through all three calls: phase 0 draws the colon and leaves 1, phase 1
  // draws a blank and leaves 0 again.
  EXPECT_EQ(CClockX::ClockText(9, 30, 0, 0, false, 0, 0, 1, true, false, phase), "9:30");
  EXPECT_EQ(CClockX::ClockText(9, 30, 0, 0, false, 0, 0, 1, true, false, phase), "9 30");
  EXPECT_EQ(CClockX::ClockText(9, 30, 0, 0, false, 0, 0, 1, true, false, phase), "9:30");
}

TEST(NumberDisplays, TimeTextsShowTimesPast99MinutesAsAWhole) {
  // The value is in seconds. Format 0 shows hours, minutes and seconds: 65535 is 18 hours (64800)
  // and 735 seconds, 18:12:15. Format 1 has minutes and seconds only and ends at 99:59, which is
  // 5999; from 6000 on the text stays there instead of cutting the minutes to two digits.
  struct Case {
    unsigned value;
    bool negative;
    BYTE format;
    const char* text;
  };
  for (const Case& c : {Case{61, false, 0, "0:01:01"}, Case{3600, false, 0, "1:00:00"},
                        Case{65535, false, 0, "18:12:15"}, Case{61, false, 1, "1:01"}, Case{5999, false, 1, "99:59"},
                        Case{6000, false, 1, "99:59"}, Case{65535, false, 1, "99:59"}, Case{1, true, 0, "-0:00:01"}})
    EXPECT_EQ(CTimeX::TimeText(c.value, c.negative, c.format), c.text) << c.value << " " << int(c.format);
}

TEST(NumberDisplays, DigitalGaugeTexts) {
  // The digits count says how many of the lowest decimal digits are kept, and the point is set
  // afterwards: 25536 with four digits leaves 5536, and one decimal makes it 553.6. Leading zeros
  // go, so 1005 cut to three digits reads 5, but one zero stays before the point, as in 0.05. More
  // digits than the value has add no padding.
  struct Case {
    unsigned value;
    bool negative;
    int digits, decimals;
    const char* text;
  };
  const Case cases[] = {
      {5, false, 3, 0, "5"},
      {5, false, 3, 2, "0.05"},
      {1234, false, 3, 0, "234"},
      {1234, false, 3, 2, "2.34"},
      {1234, false, 4, 2, "12.34"},
      {1234, false, 5, 2, "12.34"},
      {1005, false, 3, 0, "5"},
      {1005, false, 3, 1, "0.5"},
      {1000, false, 3, 1, "0.0"},
      {100, false, 3, 2, "1.00"},
      {0, false, 5, 1, "0.0"},
      {12, false, 3, 2, "0.12"},
      {65535, false, 5, 3, "65.535"},
      {32767, true, 5, 2, "-327.67"},
      {25536, true, 4, 1, "-553.6"},
      // Left open: one digit with a decimal, decimals beyond the digits.
      {5, false, 1, 1, "0.5"},
      {7, false, 2, 3, "0.007"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CDigitalGaugeX::DigitalText(c.value, c.negative, c.digits, c.decimals), c.text)
        << c.value << " n" << c.digits << " d" << c.decimals;
}

// The third argument is one less than the number of hex digits: 0 shows one, 3 shows four. Higher
// digits are cut, so 4660 (0x1234) with 1 shows 34, and missing ones are filled with zeros. The
// last two arguments turn on the 0x in front and the H behind; a minus sign precedes both.
TEST(NumberDisplays, HexGaugeTexts) {
  EXPECT_EQ(CHexGaugeX::HexText(255, false, 0, false, false), "F");
  EXPECT_EQ(CHexGaugeX::HexText(255, false, 1, false, false), "FF");
  EXPECT_EQ(CHexGaugeX::HexText(255, false, 1, true, false), "0xFF");
  EXPECT_EQ(CHexGaugeX::HexText(255, false, 1, false, true), "FFH");
  EXPECT_EQ(CHexGaugeX::HexText(255, false, 3, true, true), "0x00FFH");
  EXPECT_EQ(CHexGaugeX::HexText(4660, false, 1, false, false), "34");
  EXPECT_EQ(CHexGaugeX::HexText(1, true, 3, true, false), "-0x0001");
  // Above 3 the four digits of a 16-bit value stay.
  EXPECT_EQ(CHexGaugeX::HexText(0xABCD, false, 9, false, false), "ABCD");
}

TEST(NumberDisplays, PercentTextsAndAMaximumOf0) {
  EXPECT_EQ(CPercentX::PercentText(32768, false, 65535, 1, 1, true), "50.0%");
  // With the fourth argument 0 the same half reads 5.0 in place of 50.0, as if the full range were
  // 10 and not 100.
  EXPECT_EQ(CPercentX::PercentText(32768, false, 65535, 0, 1, false), "5.0");
  EXPECT_EQ(CPercentX::PercentText(65535, false, 65535, 1, 0, true), "100%");
  EXPECT_EQ(CPercentX::PercentText(1, true, 100, 1, 2, false), "-1.00");
  // A maximum of 0 gives the text for zero whatever the value is, so no division by 0 takes place.
  EXPECT_EQ(CPercentX::PercentText(50, false, 0, 1, 1, true), "0.0%");
  // Seven decimals are asked for and three are shown, the most this text carries.
  EXPECT_EQ(CPercentX::PercentText(50, false, 100, 1, 7, false), "50.000");
}

// ---- the kinds in an engine ----

class Kinds : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so no text is drawn or measured
  // without the pinned fonts.
  void SetUp() override { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

TEST_F(Kinds, NumberDisplaysFormatTheirJoinsAndTheirStateJoin) {
  PageSpec main{Page{.name = "Main"}, {}};
  // Adds one number display of the given class. The inner closure copies the arguments because it
  // is stored in the page and runs when the project is written, after this call has returned.
  auto add = [&](std::uint32_t cls, std::uint32_t join, std::vector<unsigned> fields, unsigned signedFb = 0,
                 std::uint16_t max = 65535) {
    main.objects.push_back([=](Dl& d) {
      State s = Look(RGB(0, 0, 0));
      s.signedFb = signedFb;
      s.text = Text{.colour = RGB(255, 255, 255)};
      NumberRecord(d, cls, Generic{.join = join, .shape = 0, .style = 0, .inactiveJoin = 50}, fields, s, max, 0);
    });
  };
  // The fields follow the order of the text functions tested above: five digits and two decimals
  // here. The signed flag makes 32769 a negative 32767, shown as -327.67; without it the value
  // would be read as a positive one.
  add(12, 1, {5, 2}, 1);
  add(14, 2, {0});
  add(27, 3, {3, 1, 1, 0, 0, 0});
  add(16, 4, {1, 1, 1}, 0, 65535);
  Harness h(ProjectBytes(Project{}, {main}));
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  h.Analog(1, 32769);
  h.Analog(2, 65535);
  h.Analog(3, 255);
  h.Analog(4, 32768);
  EXPECT_EQ(h.DrawText(h.Object(0, 0)), "-327.67");
  EXPECT_EQ(h.DrawText(h.Object(0, 1)), "18:12:15");
  EXPECT_EQ(h.DrawText(h.Object(0, 2)), "0x00FFH");
  EXPECT_EQ(h.DrawText(h.Object(0, 3)), "50.0%");
}

TEST_F(Kinds, SerialAndScrollingTextsReachTheirState) {
  PageSpec main{Page{.name = "Main"}, {}};
  // The three objects cover three text types: 1 shows the text of a serial join, 3 a fixed text
  // scrolled by an analog join, 4 a serial text scrolled by an analog join.
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.text = Text{.type = 1, .indirect = 7, .colour = 0};
    BorderRecord(d, Generic{.shape = 0, .style = 0}, {s});
  });
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.text = Text{.type = 3, .text = "A\r\nB\r\nC", .scroll = 8, .colour = 0};
    TextRecord(d, Generic{.shape = 0, .style = 0}, {s});
  });
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.text = Text{.type = 4, .indirect = 9, .scroll = 10, .colour = 0};
    BorderRecord(d, Generic{.shape = 0, .style = 0}, {s});
  });
  Harness h(ProjectBytes(Project{}, {main}));
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  EXPECT_EQ(h.Serial(7, "Hello"), 1);
  EXPECT_EQ(h.DrawText(h.Object(0, 0)), "Hello");
  h.Analog(8, 1);
  EXPECT_EQ(h.DrawText(h.Object(0, 1)), "B\r\nC");
  h.Serial(9, "a\rb\rc");
  // The value counts the lines skipped, so 2 leaves the third line.
  h.Analog(10, 2);
  EXPECT_EQ(h.DrawText(h.Object(0, 2)), "c");
  // An append (the second flag) joins the texts with a carriage return.
  std::string more = "World";
  h.engine->OnXSerial(7, more.data(), 5, true, true, false);
  EXPECT_EQ(h.DrawText(h.Object(0, 0)), "Hello\rWorld");
}

TEST_F(Kinds, StateJoinsChooseTheShownState) {
  PageSpec main{Page{.name = "Main"}, {}};
  // The digital join 5 chooses between the off and the on list, and each list has an analog join
  // of its own that chooses the state in it: 6 for off, 7 for on.
  main.objects.push_back([](Dl& d) {
    LegendRecord(d,
                 Generic{.left = 0,
                         .top = 0,
                         .right = 40,
                         .bottom = 20,
                         .join = 5,
                         .shape = 0,
                         .style = 0,
                         .inactiveJoin = 6,
                         .activeJoin = 7},
                 {Look(RGB(10, 10, 10), "off0", 0), Look(RGB(20, 20, 20), "off1", 1)},
                 {Look(RGB(30, 30, 30), "on0", 0), Look(RGB(40, 40, 40), "on1", 1)});
  });
  Harness h(ProjectBytes(Project{}, {main}));
  ASSERT_TRUE(h.created);
  CObjX* legend = h.Object(0, 0);
  EXPECT_EQ(h.DrawText(legend), "off0");
  EXPECT_EQ(h.Analog(6, 1), 1);
  EXPECT_EQ(h.DrawText(legend), "off1");
  // Join 6 still holds 1, but the on list follows join 7, which has had no value yet, so its state
  // 0 shows.
  h.On(5);
  EXPECT_EQ(h.DrawText(legend), "on0");
  h.Analog(7, 1);
  EXPECT_EQ(h.DrawText(legend), "on1");
  h.Analog(7, 9);  // no such state: state 0 of the list
  EXPECT_EQ(h.DrawText(legend), "on0");
  // Lets the pending drawing finish before a pixel is read; DrawText above needs no drawn panel.
  h.Settle();
  EXPECT_EQ(h.Pixel(2, 2), RGB(30, 30, 30));
}

TEST_F(Kinds, GaugeIndicatorPositions) {
  // Positions are in pixels from the left or top edge. 250 of 1000 fills 25 of 100 pixels from the
  // bottom, which puts the bar's top edge at 75. The same indicator runs sideways in the gauge of
  // 100 x 20, where 25 lands at 25, and with polarity 1 from the other end, at 75. The line of two
  // axes is 10 thick in a gauge of 110, so 100 pixels of travel are left and 50 is the middle.
  struct Case {
    Indicator ind;
    int w, h;
    std::uint16_t max;
    unsigned a1, a2, p1, p2;
  };
  const Case cases[] = {
      // A vertical bar: its top edge; range 100 stands in for a maximum of 0.
      {Indicator{.polarity = 0, .type = 0}, 20, 100, 1000, 250, 0, 75, 0},
      {Indicator{.polarity = 0, .type = 0}, 20, 100, 0, 25, 0, 75, 0},
      {Indicator{.polarity = 0, .type = 0}, 100, 20, 100, 25, 0, 25, 0},
      {Indicator{.polarity = 1, .type = 0}, 100, 20, 100, 25, 0, 75, 0},
      // A line indicator thicker than the gauge stops at the edge.
      {Indicator{.dim = 0, .type = 1, .direction = 1, .thickness = 150}, 100, 20, 100, 50, 0, 0, 0},
      {Indicator{.dim = 1, .type = 1, .thickness = 10}, 110, 110, 100, 50, 50, 50, 50},
      // A value beyond the range stops at the edge.
      {Indicator{.polarity = 0, .type = 0}, 20, 100, 100, 500, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PageSpec main{Page{.name = "Main"}, {}};
    // Capturing by reference is enough here, as the project is written within the same pass of the
    // loop, while the case and its values still exist.
    main.objects.push_back([&](Dl& d) {
      GaugeRecord(d, Generic{.left = 0, .top = 0, .right = c.w, .bottom = c.h, .join = 1, .shape = 0, .style = 0}, 2,
                  Look(RGB(255, 255, 255)), c.ind, c.max, 0);
    });
    Harness h(ProjectBytes(Project{}, {main}));
    ASSERT_TRUE(h.created);
    auto* gauge = static_cast<CGaugeX*>(h.Object(0, 0));
    // No case expects 99, so an output that the call leaves unset shows up as a failure.
    unsigned p1 = 99, p2 = 99;
    gauge->CalcIndicator(c.a1, c.a2, p1, p2);
    EXPECT_EQ(p1, c.p1) << c.w << "x" << c.h << " " << c.a1;
    EXPECT_EQ(p2, c.p2) << c.w << "x" << c.h << " " << c.a2;
  }
}

// A page with one slider whose corner lies at (10, 10). It reports the first axis on analog join
// 1, the second on analog join 2 and the touch itself on digital join 3; its maximum is 1000 and
// its minimum 100. A wider frame makes the inside smaller, and touches are mapped on the inside
// only.
std::vector<std::uint8_t> SliderProject(const Indicator& ind, bool spring, bool signedTouch, int w = 100, int h = 20,
                                        unsigned frame = 0) {
  PageSpec main{Page{.name = "Main"}, {}};
  main.objects.push_back([=](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.look = State::Flat(RGB(255, 255, 255), frame);
    SliderRecord(d,
                 Generic{.left = 10, .top = 10, .right = 10 + w, .bottom = 10 + h, .join = 1, .shape = 0, .style = 0},
                 2, 3, spring, s, ind, signedTouch, 1000, 100);
  });
  return ProjectBytes(Project{}, {main});
}

TEST_F(Kinds, SlidersSendTheirTouchValues) {
  Harness h(SliderProject(Indicator{.polarity = 0, .type = 0}, true, false));
  ASSERT_TRUE(h.created);
  // 60 is 50 pixels into a slider 100 wide, so half of the maximum is sent: 500. The minimum takes
  // no part in this, otherwise it would be 550. The digital join goes out before the value.
  h.Press(60, 15);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 3=1 r", "A 1=500"}));
  h.Move(60, 15);  // a press does not count as the last value moved to
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"A 1=500"}));
  h.Move(60, 18);  // the same value: nothing sent
  EXPECT_TRUE(h.engine->TakeSends().empty());
  h.Move(70, 15);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"A 1=600"}));
  h.Move(500, 15);  // clamped at the inside's edge
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"A 1=1000"}));
  h.Release(500, 15);
  // A spring-return slider without signed touch goes back to its minimum.
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 3=0 r", "A 1=100"}));
}

TEST_F(Kinds, ATwoAxisSliderSendsNoZeroSecondValue) {
  Harness h(SliderProject(Indicator{.dim = 1, .type = 1, .thickness = 2}, false, false, 100, 100, 2));
  ASSERT_TRUE(h.created);
  // Both axes are 0 in this corner, yet only the first is sent; the second goes out once it is not
  // 0. The frame of 2 puts the inner corner at 12 and 108.
  h.Press(12, 108);  // the bottom-left inner corner
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 3=1 r", "A 1=0"}));
  h.Release(12, 108);
  // The middle of both axes. The sends of the release above were not taken, so its "D 3=0 r" comes
  // first in the next list; without spring return no value follows it.
  h.Press(60, 60);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 3=0 r", "D 3=1 r", "A 1=500", "A 2=500"}));
}

TEST_F(Kinds, ASliderWithoutInsideSendsNoValue) {
  // A frame as wide as half the slider leaves no inside to map a touch on.
  Harness h(SliderProject(Indicator{.polarity = 0, .type = 0}, false, false, 20, 20, 10));
  ASSERT_TRUE(h.created);
  h.Press(20, 20);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 3=1 r"}));
  h.Move(25, 20);
  EXPECT_TRUE(h.engine->TakeSends().empty());
}

TEST_F(Kinds, ASignedSpringSliderReturnsTo0AndStepValueStaysInRange) {
  Harness h(SliderProject(Indicator{.polarity = 0, .type = 0}, true, true));
  ASSERT_TRUE(h.created);
  h.Press(60, 15);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 3=1 r", "A 1=400"}));  // 500 less the minimum
  h.Release(60, 15);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 3=0 r", "A 1=0"}));
  // The range StepValue keeps to is that of a 16-bit join, 0 to 65535, not the slider's 100 to
  // 1000: 5 and 7 are sent although they lie below the minimum. Each step starts from the value
  // last received on the join, and a result outside the range sends nothing rather than being
  // clamped.
  auto* slider = static_cast<CSliderX*>(h.Object(0, 0));
  slider->StepValue(5);  // no record value yet: 0
  h.Analog(1, 65535);
  slider->StepValue(1);  // 65536: nothing
  h.Analog(1, 0);
  slider->StepValue(-1);  // -1: nothing
  slider->StepValue(7);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"A 1=5", "A 1=7"}));
}

TEST_F(Kinds, ButtonsWithoutJoinOrFlipStayQuietAndSuppressedClicksStaySilent) {
  PageSpec main{Page{.name = "Main"}, {}};
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 0, .top = 0, .right = 50, .bottom = 50, .shape = 0, .style = 0}, "", {Look(1)}, {});
  });
  // This button has a join, so its press and release are sent; the last argument is what keeps its
  // click silent.
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 60, .top = 0, .right = 110, .bottom = 50, .join = 4, .shape = 0, .style = 0}, "",
                 {Look(1)}, {}, true);
  });
  PageSpec sounds{Page{.name = "_quorvel_sound_manager_quorvel_"}, {}};
  sounds.objects.push_back([](Dl& d) { SoundRecord(d, Generic{.join = 0xFFFFFFFFu}, "click.wav"); });
  Harness h(ProjectBytes(Project{}, {main, sounds}, {}, {SoundSpec{"click.wav", Wave(4, 0)}}));
  ASSERT_TRUE(h.created);
  // The click mode belongs to the class, not to the engine, so it outlives the harness and has to
  // be set back before the next test.
  CSoundX::SetKeyClickMode(1);
  h.Press(10, 10);
  h.Release(10, 10);
  h.Press(70, 10);
  h.Release(70, 10);
  CSoundX::SetKeyClickMode(0);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 4=1 r", "D 4=0 r"}));
  EXPECT_TRUE(h.sound.played.empty());
}

// A description of 51 characters is cut to 50 and three dots. The page flip and state lines behind
// it come with the project's debug setting.
TEST_F(Kinds, ToolTipsListTheDescriptionAndInDebugModeTheJoins) {
  PageSpec main{Page{.name = "Main"}, {}};
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d,
                 Generic{.left = 0,
                         .top = 0,
                         .right = 50,
                         .bottom = 50,
                         .join = 4,
                         .shape = 0,
                         .style = 0,
                         .description = std::string(51, 'x')},
                 "Main", {Look(1)}, {});
  });
  Harness h(ProjectBytes(Project{.debug = 1, .tooltips = 1}, {main}));
  ASSERT_TRUE(h.created);
  char buffer[CObjX::kToolTipSize] = {0};
  int width = 0;
  h.Object(0, 0)->GetToolTipText(h.engine->GetOffscreenDC(), buffer, width, nullptr);
  EXPECT_EQ(std::string(buffer), std::string(50, 'x') +
                                     "...\r\nPage Flip: Main\r\nActive State: Inactive\r\n"
                                     "State Join: 0\r\nMode: 0");
  EXPECT_GT(width, 0);
  EXPECT_EQ(h.engine->OnHitTest(0, velkorengine::MakePoint(10, 10)), 1);
  EXPECT_TRUE(h.engine->GetToolTipWnd()->IsActive());
  // The window's text is read only after notification 1 has been answered; notification 2 gives 0.
  EXPECT_EQ(h.engine->OnToolTipNotify(1), 1);
  EXPECT_EQ(std::string(h.engine->GetToolTipWnd()->GetText()).substr(0, 3), "xxx");
  EXPECT_EQ(h.engine->OnToolTipNotify(2), 0);
}

TEST_F(Kinds, TranslucentStatesBlendWithTheBackground) {
  PageSpec main{Page{.name = "Main", .bg = RGB(0, 0, 0)}, {}};
  auto add = [&](int left, unsigned level) {
    main.objects.push_back([=](Dl& d) {
      State s = Look(RGB(254, 254, 254));
      s.translucent = level;
      BorderRecord(d, Generic{.left = left, .top = 0, .right = left + 20, .bottom = 20, .shape = 0, .style = 0}, {s});
    });
  };
  add(0, 0);
  // The white face of 254 ends up as 254 * 127 / 256 = 126 over the black page.
  add(30, 50);
  add(60, 100);
  Harness h(ProjectBytes(Project{}, {main}));
  ASSERT_TRUE(h.created);
  // Asks for the whole panel to be drawn again, so that the pixels below come from one complete
  // drawing.
  h.engine->InvalidateRect(nullptr, false);
  h.Settle();
  EXPECT_EQ(h.Pixel(10, 10), RGB(254, 254, 254));
  // Level 50: k = 127; the object weighs (254 - 127) / 256 over black.
  EXPECT_EQ(h.Pixel(40, 10), RGB(126, 126, 126));
  EXPECT_EQ(h.Pixel(70, 10), RGB(0, 0, 0));  // level 100 draws nothing
}

TEST_F(Kinds, TranslucentStatesPartlyOffThePanelBlendWhereTheyShow) {
  // A 320 x 240 panel; objects that run past its left, right and bottom
  // edges, and one across its bottom right corner, blend what shows of them.
  PageSpec main{Page{.name = "Main", .bg = RGB(0, 0, 0)}, {}};
  auto add = [&](int left, int top) {
    main.objects.push_back([=](Dl& d) {
      State s = Look(RGB(254, 254, 254));
      s.translucent = 50;
      BorderRecord(d, Generic{.left = left, .top = top, .right = left + 20, .bottom = top + 20, .shape = 0, .style = 0},
                   {s});
    });
  };
  add(-10, 0);
  add(310, 40);
  add(100, 230);
  add(305, 225);
  Harness h(ProjectBytes(Project{}, {main}));
  ASSERT_TRUE(h.created);
  h.engine->InvalidateRect(nullptr, false);
  h.Settle();
  struct Point {
    int x, y;
    COLORREF colour;
  };
  const COLORREF half = RGB(126, 126, 126), black = RGB(0, 0, 0);
  // Right and bottom edges do not belong to an object: the one from -10 to 10 covers columns 0 to
  // 9 and rows 0 to 19, so (9, 19) is blended and (10, 10) and (0, 20) stay black. The other
  // objects are probed the same way, at the outermost pixels that show and just beside them.
  const Point points[] = {{0, 0, half},      {9, 19, half},    {10, 10, black},  {0, 20, black},   {310, 40, half},
                          {319, 59, half},   {309, 50, black}, {319, 60, black}, {100, 230, half}, {119, 239, half},
                          {120, 235, black}, {99, 235, black}, {305, 225, half}, {319, 239, half}, {304, 239, black}};
  for (const Point& p : points) EXPECT_EQ(h.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(Kinds, ClocksShareOneTimerThatGoesWithTheLastClock) {
  PageSpec main{Page{.name = "Main"}, {}};
  // The third field turns the seconds on.
  auto clock = [&](unsigned seconds) {
    main.objects.push_back([=](Dl& d) {
      State s = Look(RGB(0, 0, 0));
      s.text = Text{.colour = RGB(255, 255, 255)};
      NumberRecord(d, 13, Generic{.shape = 0, .style = 0}, {1, 0, seconds, 0, 0}, s);
    });
  };
  {
    // The harness lives in a block of its own, because the timers are static and the check behind
    // the block needs the engine and its clocks to be gone.
    clock(0);
    Harness h(ProjectBytes(Project{}, {main}));
    ASSERT_TRUE(h.created);
    EXPECT_NE(CClockX::GetMinuteTimer(), 0u);
    EXPECT_EQ(CClockX::GetSecondTimer(), 0u);
    const std::string text = h.DrawText(h.Object(0, 0));
    // The time of day differs from run to run, so only the form is checked: a colon and at most
    // five characters leave no room for seconds.
    EXPECT_EQ(text.find(':') != std::string::npos && text.size() <= 5, true) << text;
  }
  EXPECT_EQ(CClockX::GetMinuteTimer(), 0u);
  // Drops the first clock, so that the second project holds just the three added below.
  main.objects.clear();
  {
    clock(1);
    clock(1);
    // The clock without seconds comes last on purpose: it must join the running second timer and
    // not start a minute timer beside it.
    clock(0);
    Harness h(ProjectBytes(Project{}, {main}));
    ASSERT_TRUE(h.created);
    // A clock with seconds replaces the minute timer for all of them.
    EXPECT_NE(CClockX::GetSecondTimer(), 0u);
    EXPECT_EQ(CClockX::GetMinuteTimer(), 0u);
    const std::string text = h.DrawText(h.Object(0, 0));
    // Object 0 is one of the clocks with seconds, so its text has two colons.
    EXPECT_EQ(std::count(text.begin(), text.end(), ':'), 2) << text;
  }
  EXPECT_EQ(CClockX::GetSecondTimer(), 0u);
}

}  // namespace
