// The join limits of every kind: a join at 0 and at the largest value its
// record holds compiles; one beyond fails the compile with a message that
// names the page, the kind and the object, and leaves nothing of the
// object in the page.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objtest.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panelmedia.h"
#include "qvconvert/paneltexts.h"
#include "qvimageres/imageres.h"

using objtest::Fixture;
using objtest::Font;

namespace {

// Converts the control, then exports the last control of the page's list, not the object passed
// in. The list is walked to its tail, so the page must hold no later control; a new Fixture for
// each call sees to that. Returns 0 when Convert fails or the page has no control, otherwise what
// Export returns.
template <class C>
int ConvertAndExport(Fixture& fx, C& control) {
  if (!control.Convert()) return 0;
  CControlConversion* copy = fx.page->GetFirstControl();
  while (copy && copy->GetNext()) copy = copy->GetNext();
  return copy ? copy->Export() : 0;
}

// Applies what the rows have in common and then compiles. The name "Obj" is the one the expected
// message quotes. SetJoin comes last, so a row that tests another value has to pass a harmless
// join here, as the sub-page offset row does with 0.
template <class C>
int Placed(Fixture& fx, C& c, int join) {
  c.SetPosition(RECT{10, 10, 110, 50});
  c.SetObjectName("Obj");
  c.SetJoin(join);
  return ConvertAndExport(fx, c);
}

template <class S>
void Texted(S* s) {
  s->SetText("12");
  s->SetFont(Font("Arial", -16));
}

// One row of the limits table. The type and the join's name go word for word into the expected
// message. A name that begins with "second" also changes what the test expects, so its wording
// matters.
struct Kind {
  const char* type;
  const char* what;  // the join the message names
  // For a second join this is 65534: that join is the object's join plus one, so 65534 already
  // puts it at 65535.
  int largest;       // the largest join that compiles
  // Builds the control as a local and returns 1 when it compiled, 0 when not. The control is gone
  // when this returns, so the records are counted in the fixture.
  std::function<int(Fixture&, int)> compile;
  // Where a compiled object leaves its record (the display list unless
  // said otherwise).
  std::function<size_t(Fixture&)> records = [](Fixture& fx) { return fx.Display().size(); };
};

std::vector<Kind> Kinds() {
  return {
      {"Slider", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelSliderConversion c(fx.page.get(), 1);
         return Placed(fx, c, join);
       }},
      {"Slider", "second axis join", 65534,
       [](Fixture& fx, int join) {
         CPanelSliderConversion c(fx.page.get(), 1);
         // The line style is what brings in the second join. The row above leaves it out and
         // compiles at 65535, while this one must fail there because its second join would be
         // 65536.
         static_cast<CPanelSliderState*>(c.GetInactiveState(0))->SetLineStyle(1);
         return Placed(fx, c, join);
       }},
      {"Analog Gauge", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelAnalogGaugeConversion c(fx.page.get(), 1, 0);
         return Placed(fx, c, join);
       }},
      {"Analog Gauge", "second line join", 65534,
       [](Fixture& fx, int join) {
         CPanelAnalogGaugeConversion c(fx.page.get(), 1, 0);
         // As with the slider, line style 1 lowers the largest join by one.
         static_cast<CPanelAnalogGaugeState*>(c.GetInactiveState(0))->SetLineStyle(1);
         return Placed(fx, c, join);
       }},
      {"Digital Gauge", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelDigitalGaugeConversion c(fx.page.get(), 1);
         c.GetState(0)->SetDigit(3);
         return Placed(fx, c, join);
       }},
      {"Hex Gauge", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelHexGaugeConversion c(fx.page.get(), 1);
         return Placed(fx, c, join);
       }},
      {"Percent", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelPercentConversion c(fx.page.get(), 1);
         return Placed(fx, c, join);
       }},
      {"Time", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelTimeConversion c(fx.page.get(), 1);
         return Placed(fx, c, join);
       }},
      {"Legend", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelLegendConversion c(fx.page.get(), 1, 0);
         Texted(c.GetInactive(0));
         return Placed(fx, c, join);
       }},
      {"Border", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelBorderConversion c(fx.page.get(), 1);
         c.GetState(0)->SetFaceColor(0x808080);
         return Placed(fx, c, join);
       }},
      {"Animation", "join", 65535,
       [](Fixture& fx, int join) {
         CImageResource frame(kImageResourceType, "f.bmp");
         frame.SetImage(qv::image::Image(4, 4, qv::image::Rgba{8, 8, 8, 255}));
         CImageResource* frames[1] = {&frame};
         // A writable array, since the name list takes char* and a string literal does not convert
         // to that.
         char name[] = "f.bmp";
         char* names[1] = {name};
         // The bitmap count and both array lengths are 1 and have to agree. The arrays and the
         // frame are locals, which is enough because Placed converts and exports before the lambda
         // returns.
         CPanelAnimationConversion c(fx.page.get(), 1);
         c.GetState(0)->SetNumberOfBitmaps(1);
         c.GetState(0)->SetFileNameArray(names, 1);
         c.GetState(0)->SetBitmapResArray(frames, 1);
         return Placed(fx, c, join);
       }},
      {"Video", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelVideoConversion c(fx.page.get(), 1, 1);
         return Placed(fx, c, join);
       }},
      {"RGB Video", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelRGBVideoConversion c(fx.page.get(), 1, 1);
         return Placed(fx, c, join);
       }},
      {"Sub Page", "join", 65535,
       [](Fixture& fx, int join) {
         CPanelSubPageRefConversion c(fx.page.get(), 1);
         c.GetState(0)->SetSourcePageName("Menu");
         return Placed(fx, c, join);
       },
       [](Fixture& fx) { return objtest::Blocks(fx.page->List(CPanelPageConversion::kSubpageList)).size(); }},
      {"Sub Page", "digital join offset", 65535,
       [](Fixture& fx, int join) {
         CPanelSubPageRefConversion c(fx.page.get(), 1);
         c.GetState(0)->SetSourcePageName("Menu");
         // Here the tested value is the offset. The object's own join stays at 0, so a refusal can
         // only name the offset.
         c.GetState(0)->SetDigitalOffset(join);
         return Placed(fx, c, 0);
       },
       [](Fixture& fx) { return objtest::Blocks(fx.page->List(CPanelPageConversion::kSubpageList)).size(); }},
      {"Sound", "join", 65535,
       [](Fixture& fx, int join) {
         // Static, so the two bytes outlive the call and the control that is given a pointer to
         // them.
         static const BYTE data[2] = {1, 2};
         // A sound takes no position and is not exported from the page, so this row bypasses
         // Placed and returns the result of Convert itself. Its record is counted in the project's
         // sound page.
         CPanelSoundControlConversion c(fx.page.get(), 0);
         c.SetObjectName("Obj");
         c.SetJoin(join);
         c.SetFileName("Bell");
         c.SetData(data);
         c.SetDataSize(2);
         return c.Convert();
       },
       [](Fixture& fx) { return objtest::Blocks(fx.project->GetSoundPage()->GetSoundList()).size(); }},
  };
}

TEST(JoinLimits, EveryKindAtZeroAtItsLargestJoinAndBeyond) {
  for (const Kind& k : Kinds()) {
    const std::string label = std::string(k.type) + " / " + k.what;
    for (const int join : {0, k.largest}) {
      // A new fixture for each join, so the error and record counts start from nothing.
      Fixture fx;
      EXPECT_EQ(k.compile(fx, join), 1) << label << " " << join;
      EXPECT_EQ(fx.project->GetErrorCount(), 0) << label << " " << join;
      // Only a lower bound, so a kind that writes more than one record passes too.
      EXPECT_GE(k.records(fx), 1u) << label << " " << join;
    }
    // True when the name starts with "second"; find returns 0 for a match at the very start.
    const bool second = std::string(k.what).find("second") == 0;
    // For a limit of 65535 this tries 65536 and -1. For a second join it tries 65535, where the
    // object's own join still fits and only the one after it is too large.
    for (const int join : {k.largest + 1, -1}) {
      // A negative join of the object itself is named as its join.
      if (second && join < 0) continue;
      Fixture fx;
      EXPECT_EQ(k.compile(fx, join), 0) << label << " " << join;
      EXPECT_EQ(k.records(fx), 0u) << label << " " << join;
      EXPECT_TRUE(fx.Touch().empty()) << label << " " << join;
      // Must stop the test on failure, since the first message is read below.
      ASSERT_EQ(fx.Errors().size(), 1u) << label << " " << join;
      // The message gives the join that does not fit. In a "second" row, join 65535 is therefore
      // reported as 65536.
      const int named = second ? join + 1 : join;
      EXPECT_EQ(fx.Errors()[0], std::string("[Main]:[") + k.type + "]:\"Obj\": The " + k.what + " " +
                                    std::to_string(named) +
                                    " is beyond the joins a compiled record holds (0 to 65535); the control has "
                                    "not been compiled.")
          << label;
    }
  }
}

// A control whose one state writes the given number of bytes, whatever
// the size it gives for it (16).
class StateOfLength : public cvtest::TestControl {
 public:
  StateOfLength(CPanelPageConversion* page, size_t length) : TestControl(page, 1, 0), m_length(length) {}
  int IsNoDrawObject() override { return 0; }

 protected:
  // Writes 0xA0 to 0xAF over and over, so the last byte shows how far the writing got. It returns
  // 1 even when it writes too much, which leaves the refusal to the code that called it.
  int WriteControlState(CPanelControlState*, qv::ByteWriter& out, unsigned short, int) override {
    for (size_t i = 0; i < m_length; ++i) out.U8(static_cast<std::uint8_t>(0xA0 + i % 16));
    return 1;
  }

 private:
  size_t m_length;
};

// The record is given the 36 bytes of its header, the size its states
// give and 50 bytes more. A state that writes into all of that compiles;
// one byte more and the record is refused with its message and nothing of
// the control is left on the page.
TEST(RecordRoom, AnOverlongRecordIsRefusedWithItsMessage) {
  // 66 bytes. The longest record that fits is thus 36 + 66 = 102 bytes, and a state of 67 bytes is
  // the first to be refused.
  const size_t room = 16 + 50;
  struct Case {
    size_t length;
    bool fits;
  } cases[] = {{0, true}, {room, true}, {room + 1, false}, {room + 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Fixture fx;
    StateOfLength control(fx.page.get(), c.length);
    control.SetPosition(RECT{10, 10, 110, 50});
    control.SetObjectName("Obj");
    EXPECT_EQ(control.PrepareControl(nullptr, 1), c.fits ? 1 : 0);
    if (c.fits) {
      EXPECT_TRUE(fx.Errors().empty());
      ASSERT_EQ(fx.Display().size(), 1u);
      const objtest::Bytes record = fx.Display()[0];
      // Stops the test on a wrong size, because the next lines read the record's first four bytes
      // and its last one.
      ASSERT_EQ(record.size(), 36 + c.length);
      // The record opens with its own length as a big-endian 32-bit number, header included: 102
      // for a state of 66 bytes.
      EXPECT_EQ(cvtest::BE32(record.data()), 36 + c.length);
      // With no state bytes the last byte belongs to the header, and c.length - 1 would wrap
      // round. For 66 bytes the expected last byte is 0xA0 + 65 % 16 = 0xA1.
      if (c.length) {
        EXPECT_EQ(record.back(), 0xA0 + (c.length - 1) % 16);
      }
    } else {
      EXPECT_TRUE(fx.Display().empty());
      ASSERT_EQ(fx.Errors().size(), 1u);
      EXPECT_EQ(fx.Errors()[0],
                "[Main]:[Test]:\"Obj\": The control's record is larger than its size allows; it has not been "
                "compiled.");
    }
  }
}

}  // namespace
