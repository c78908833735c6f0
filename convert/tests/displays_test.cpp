// Gauges, number displays, clocks, texts, borders, legends, lines and
// scripted controls: their records and style blocks, the branches of panel
// order and ColdFire colours, and the edge cases of each kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "objtest.h"
#include "qvconvert/oldconverter.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/paneltexts.h"
#include "qvimageres/imageres.h"

using objtest::Bytes;
using objtest::ControlRecord;
using objtest::Fixture;
using objtest::Font;
using qvtest::Hex;

namespace {

template <class C>
int ConvertAndExport(Fixture& fx, C& control) {
  if (!control.Convert()) return -1;
  CControlConversion* copy = fx.page->GetFirstControl();
  while (copy && copy->GetNext()) copy = copy->GetNext();
  return copy ? copy->Export() : -1;
}

template <class S>
void Text(S* s, const char* text = nullptr, JUSTIFICATION j = JUSTIFY_CENTER) {
  if (text) s->SetText(text);
  s->SetFont(Font("Arial", -16));
  s->SetTextColor(0x0000FF);
  s->SetTextJustify(j);
}

// Gives the size estimates of a conversion to the tests.
template <class C>
class Estimates : public C {
 public:
  using C::C;
  using C::GetControlBufferSizeCount;
};

// ---------------------------------------------------------------------------
// Analog gauges

TEST(AnalogGauges, TheHideBarJoinHeadsTheRecordAndTheEntriesKeepTheJoin) {
  for (int hide : {0, 200}) {
    Fixture fx;
    CPanelAnalogGaugeConversion g(fx.page.get(), 1, 0);
    g.SetPosition(RECT{0, 0, 200, 20});
    g.SetJoin(100);
    g.SetHideBarJoin(hide);
    auto* s = static_cast<CPanelAnalogGaugeState*>(g.GetInactiveState(0));
    s->SetBarOrLine(1);
    s->SetLineStyle(1);
    EXPECT_EQ(ConvertAndExport(fx, g), 1);
    ControlRecord r;
    ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, r));
    EXPECT_EQ(r.join, hide);
    ASSERT_EQ(r.states[0].entries.size(), 32u);
    EXPECT_EQ(objtest::U16At(r.states[0].entries, 6, false), 100);
    EXPECT_EQ(objtest::U16At(r.states[0].entries, 22, false), 101);
    // The gauge's own join afterwards, with or without states.
    EXPECT_EQ(fx.page->GetFirstControl()->GetJoin(), 100);
  }
  Fixture fx;
  CPanelAnalogGaugeConversion none(fx.page.get(), 0, 0);
  none.SetPosition(RECT{0, 0, 200, 20});
  none.SetJoin(100);
  none.SetHideBarJoin(200);
  EXPECT_EQ(ConvertAndExport(fx, none), 1);
  EXPECT_EQ(fx.page->GetFirstControl()->GetJoin(), 100);
  Fixture limit;
  CPanelAnalogGaugeConversion high(limit.page.get(), 1, 0);
  high.SetPosition(RECT{0, 0, 200, 20});
  high.SetJoin(65535);
  static_cast<CPanelAnalogGaugeState*>(high.GetInactiveState(0))->SetLineStyle(1);
  EXPECT_EQ(ConvertAndExport(limit, high), 0);  // join + 1 does not fit
  EXPECT_EQ(limit.project->GetErrorCount(), 1);
}

// ---------------------------------------------------------------------------
// Number displays

TEST(NumberDisplays, ADigitalGaugeRecord) {
  Fixture fx;
  CPanelDigitalGaugeConversion g(fx.page.get(), 1);
  g.SetPosition(RECT{0, 0, 100, 40});
  g.SetJoin(5);
  auto* s = g.GetState(0);
  Text(s);
  s->SetDigit(3);
  s->SetDecimalDigit(1);
  EXPECT_EQ(ConvertAndExport(fx, g), 1);
  EXPECT_EQ(Hex(fx.Display()[0]), Hex(qvtest::Bytes("00 00 00 40 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 64 00 00 "
                                                    "00 28 00 00 00 00 00 01 00 00 00 00 00 00 "
                                                    "00 00 00 1C 00 00 00 00 00 02 80 00 "
                                                    "00 04 00 00 00 11 00 00 00 01 00 05 00 00 00 00")));
  ASSERT_EQ(fx.Styles().size(), 3u);
  EXPECT_EQ(Hex(fx.Styles()[0]), Hex(qvtest::Bytes("00 00 00 0C 00 07 00 03 00 01 00 00")));
  EXPECT_EQ(Hex(fx.Styles()[1]), Hex(qvtest::Bytes("00 00 00 08 F8 00 00 00")));
  EXPECT_EQ(fx.Strings(), std::vector<std::string>{"Arial_012_0400.qvfon"});
}

TEST(NumberDisplays, FormatBlocksOfEachKind) {
  struct Case {
    const char* what;
    std::function<CPanelControlConversion*(CPanelPageConversion*)> make;
    const char* format;
  } cases[] = {
      {"digital, signed",
       [](CPanelPageConversion* p) {
         auto* g = new CPanelDigitalGaugeConversion(p, 1);
         g->GetState(0)->SetDigit(4);
         g->GetState(0)->SetSignedFeedbackFlag(1);
         return g;
       },
       "00 00 00 0C 00 10 00 04 00 00 00 00"},
      {"hex, 0x and no H",
       [](CPanelPageConversion* p) {
         auto* g = new CPanelHexGaugeConversion(p, 1);
         g->GetState(0)->SetDigit(4);
         g->GetState(0)->SetPrefix0x(1);
         return g;
       },
       "00 00 00 0C 00 08 00 05 00 02 00 00"},
      {"hex with H",
       [](CPanelPageConversion* p) {
         auto* g = new CPanelHexGaugeConversion(p, 1);
         g->GetState(0)->SetDigit(2);
         g->GetState(0)->SetSuffixH(1);
         return g;
       },
       "00 00 00 0C 00 08 00 03 00 00 00 01"},
      {"percent, signed with sign",
       [](CPanelPageConversion* p) {
         auto* g = new CPanelPercentConversion(p, 1);
         g->GetState(0)->SetDisplayPercentSymbol(1);
         g->GetState(0)->SetSignedFeedbackFlag(1);
         g->GetState(0)->SetDecimalDigit(1);
         g->GetState(0)->SetRange(3);
         return g;
       },
       "00 00 00 08 00 0D 00 06"},
      {"percent, signed",
       [](CPanelPageConversion* p) {
         auto* g = new CPanelPercentConversion(p, 1);
         g->GetState(0)->SetSignedFeedbackFlag(1);
         return g;
       },
       "00 00 00 08 00 0C 00 02"},
      {"percent with sign",
       [](CPanelPageConversion* p) {
         auto* g = new CPanelPercentConversion(p, 1);
         g->GetState(0)->SetDisplayPercentSymbol(1);
         return g;
       },
       "00 00 00 08 00 04 00 02"},
      {"percent", [](CPanelPageConversion* p) { return new CPanelPercentConversion(p, 1); }, "00 00 00 08 00 03 00 02"},
      {"time with the hour",
       [](CPanelPageConversion* p) {
         auto* t = new CPanelTimeConversion(p, 1);
         t->GetState(0)->SetDisplayHour(1);
         t->GetState(0)->SetBlinkingColon(1);
         return t;
       },
       "00 00 00 0C 00 0F 00 00 00 01 00 00"},
  };
  for (const Case& c : cases) {
    Fixture fx;
    std::unique_ptr<CPanelControlConversion> g(c.make(fx.page.get()));
    g->SetPosition(RECT{0, 0, 100, 40});
    EXPECT_EQ(ConvertAndExport(fx, *g), 1) << c.what;
    ASSERT_FALSE(fx.Styles().empty()) << c.what;
    EXPECT_EQ(Hex(fx.Styles()[0]), Hex(qvtest::Bytes(c.format))) << c.what;
  }
  // Without default images the time's format is 5 or 6.
  Fixture fx;
  fx.project->SetNumOfDefaultImage(0);
  CPanelTimeConversion t(fx.page.get(), 1);
  t.SetPosition(RECT{0, 0, 100, 40});
  t.GetState(0)->SetDisplayHour(1);
  t.GetState(0)->SetLeadingZero(1);
  ConvertAndExport(fx, t);
  EXPECT_EQ(Hex(fx.Styles()[0]), Hex(qvtest::Bytes("00 00 00 0C 00 06 00 01 00 00 00 00")));
}

TEST(NumberDisplays, SharedBlocksFringesVideoColoursAndColdFire) {
  {
    Fixture fx;
    CPanelHexGaugeConversion a(fx.page.get(), 2);
    a.SetPosition(RECT{0, 0, 100, 40});
    for (int i = 0; i < 2; ++i) {
      a.GetState(i)->SetDigit(4);
      a.GetState(i)->SetTextColor(0x0000FF);
    }
    CPanelHexGaugeConversion b(a);
    b.SetPosition(RECT{0, 50, 100, 90});
    ConvertAndExport(fx, a);
    ConvertAndExport(fx, b);
    EXPECT_EQ(fx.Styles().size(), 3u);  // one format, one colour, one look for all four states
  }
  {
    Fixture fx;
    CPanelDigitalGaugeConversion g(fx.page.get(), 2);
    g.SetPosition(RECT{0, 0, 100, 40});
    g.GetState(0)->SetFringe(1);
    g.GetState(0)->SetFringeColor(0x00FF00);
    g.GetState(1)->SetFringe(1);
    g.GetState(1)->SetTextStyle(2);
    g.GetState(1)->SetTextColorFlag(4);
    ConvertAndExport(fx, g);
    ControlRecord r;
    ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, r));
    EXPECT_EQ(r.states[0].entries.size(), 9 * 16u);  // eight fringe entries and the text
    EXPECT_EQ(r.states[1].entries.size(), 24u);      // styled: no fringe block, no fringe entry
    // format, colour (black, equal to the flat black look, which shares
    // it), fringe colour; the second state's colour is the video colour's
    // mark.
    ASSERT_EQ(fx.Styles().size(), 4u);
    EXPECT_EQ(Hex(fx.Styles()[2]), Hex(qvtest::Bytes("00 00 00 08 07 E0 00 00")));
    EXPECT_EQ(Hex(fx.Styles()[3]), Hex(qvtest::Bytes("00 00 00 08 00 60 00 00")));
  }
  {
    Fixture fx("ColdFire");
    CPanelPercentConversion p(fx.page.get(), 1);
    p.SetPosition(RECT{0, 0, 100, 40});
    p.GetState(0)->SetTextColor(0x0000FF);
    p.GetState(0)->SetTextFringeAlphaValue(0x40);
    ConvertAndExport(fx, p);
    EXPECT_EQ(Hex(fx.Styles()[1]), Hex(qvtest::Bytes("00 00 00 08 00 00 FF 40")));
  }
  {
    Fixture fx("GenericLSB");
    CPanelHexGaugeConversion h(fx.page.get(), 1);
    h.SetPosition(RECT{0, 0, 100, 40});
    h.GetState(0)->SetDigit(4);
    ConvertAndExport(fx, h);
    EXPECT_EQ(Hex(fx.Styles()[0]), Hex(qvtest::Bytes("0C 00 00 00 08 00 05 00 00 00 00 00")));
  }
}

TEST(NumberDisplays, SizeEstimatesBoundWhatIsWritten) {
  for (const char* panel : {"Generic", "ColdFire"}) {
    for (int style : {0, 2}) {
      for (int fringe : {0, 1}) {
        Fixture fx(panel);
        Estimates<CPanelDigitalGaugeConversion> g(fx.page.get(), 1);
        g.SetPosition(RECT{0, 0, 100, 40});
        g.GetState(0)->SetTextStyle(style);
        g.GetState(0)->SetFringe(fringe);
        const int estimate = g.GetControlBufferSizeCount(g.GetState(0));
        ConvertAndExport(fx, g);
        EXPECT_LE(static_cast<int>(fx.Display()[0].size()) - 36, estimate) << panel << style << fringe;
        const bool coldFire = std::string(panel) == "ColdFire";
        EXPECT_EQ(estimate, 12 + (style ? 28 : 16) + (fringe && !style ? (coldFire ? 160 : 128) : 0));
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Clocks

TEST(Clocks, MainEntryFringeCopiesAndOffsets) {
  Fixture fx;
  CPanelClockConversion c(fx.page.get(), 1);
  c.SetPosition(RECT{0, 0, 100, 40});
  c.SetJoin(3);
  auto* s = c.GetState(0);
  Text(s, nullptr, JUSTIFY_TOP_LEFT);
  s->Set24HourFormat(1);
  s->SetShowSeconds(1);
  s->SetHourOffset(-1);
  s->SetMinuteOffset(30);
  EXPECT_EQ(ConvertAndExport(fx, c), 1);
  ControlRecord r;
  ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, r));
  EXPECT_EQ(Hex(r.states[0].entries),
            Hex(qvtest::Bytes("00 05 A0 00 00 00 F8 00 00 08 00 08 FF FF F8 F8 00 03 00 00")));

  s->SetFringe(1);
  s->SetFringeColor(0x00FF00);
  Fixture fx2;
  CPanelClockConversion c2(fx2.page.get(), 1);
  c2.SetPosition(RECT{0, 0, 100, 40});
  c2.SetJoin(3);
  *c2.GetState(0) = *s;
  ConvertAndExport(fx2, c2);
  ASSERT_TRUE(objtest::ParseControlRecord(fx2.Display()[0], false, r));
  const Bytes& e = r.states[0].entries;
  ASSERT_EQ(e.size(), 8 * 28 + 20u);
  EXPECT_EQ(Hex(Bytes(e.begin(), e.begin() + 28)),
            Hex(qvtest::Bytes("00 0C B0 00 00 00 07 E0 00 07 00 07 FF FF F8 F8 00 00 00 00 00 00 00 00 00 00 00 00")));
  EXPECT_EQ(e[8 * 28 + 2], 0xB0);  // the main entry keeps the fringe mark

  Fixture cf("ColdFire");
  CPanelClockConversion c3(cf.page.get(), 1);
  c3.SetPosition(RECT{0, 0, 100, 40});
  *c3.GetState(0) = *s;
  ConvertAndExport(cf, c3);
  ASSERT_TRUE(objtest::ParseControlRecord(cf.Display()[0], false, r));
  EXPECT_EQ(r.states[0].entries.size(), 8 * 32 + 20u);
}

TEST(Clocks, StyledTextsRegisterAntiAliasedFonts) {
  Fixture fx;
  CPanelClockConversion c(fx.page.get(), 2);
  c.SetPosition(RECT{0, 0, 100, 40});
  Text(c.GetState(0));
  Text(c.GetState(1));
  c.GetState(1)->SetTextStyle(2);
  c.GetState(1)->SetFaceColor(0x00FF00);
  ConvertAndExport(fx, c);
  EXPECT_EQ(fx.Strings(), (std::vector<std::string>{"Arial_012_0400.qvfon", "Arial_012_0400_A.qvfon"}));
  ControlRecord r;
  ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, r));
  const Bytes& styled = r.states[1].entries;
  ASSERT_EQ(styled.size(), 28u);
  EXPECT_EQ(Hex(Bytes(styled.begin() + 18, styled.end())), Hex(qvtest::Bytes("01 00 00 00 07 E0 00 19 00 00")));
}

// ---------------------------------------------------------------------------
// Texts and borders

TEST(Texts, ATextCompilesAsABorderWithATransparentWhiteFace) {
  Fixture fx;
  CPanelTextConversion t(fx.page.get(), 1);
  t.SetPosition(RECT{10, 20, 110, 60});
  Text(t.GetState(0), "Hi");
  EXPECT_EQ(ConvertAndExport(fx, t), 1);
  ASSERT_EQ(fx.Display().size(), 1u);
  ControlRecord r;
  ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, r));
  ASSERT_EQ(r.states.size(), 1u);
  EXPECT_EQ(r.states[0].styleType, 10);  // transparent face
  EXPECT_EQ(Hex(fx.Styles()[0]), Hex(qvtest::Bytes("00 00 00 08 FF FF 00 00")));
  EXPECT_EQ(objtest::U16At(r.states[0].entries, 0, false), 9);
  EXPECT_EQ(fx.page->GetControlCountTotal(), 1);  // the position counted once
}

TEST(Texts, ScrollSettingsReachTheBorderWithTheirJoins) {
  Fixture fx("Scroll");
  CPanelTextConversion t(fx.page.get(), 1);
  t.SetPosition(RECT{0, 0, 100, 40});
  auto* s = t.GetState(0);
  Text(s, "Ticker");
  s->SetScrollRate((4 << 16) | 3);
  s->SetHScrollMode((6 << 16) | 2);
  s->SetScrollDelayTime((5 << 16) | 100);
  ConvertAndExport(fx, t);
  ControlRecord r;
  ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, r));
  const Bytes& e = r.states[0].entries;
  ASSERT_EQ(e.size(), 56u);
  EXPECT_EQ(Hex(Bytes(e.begin() + 36, e.end())),
            Hex(qvtest::Bytes("00 00 00 02 00 00 00 03 00 00 00 64 00 06 00 04 00 05 00 00")));
}

class TextRecord : public CPanelTextConversion {
 public:
  using CPanelTextConversion::CPanelTextConversion;
  using CPanelTextConversion::PrepareText;
};

TEST(Texts, TheOlderPageLayoutsTextRecord) {
  for (const char* panel : {"Generic", "ColdFire"}) {
    Fixture fx(panel);
    TextRecord t(fx.page.get(), 1);
    t.SetPosition(RECT{10, 20, 110, 60});
    Text(t.GetState(0), "Hi", JUSTIFY_BOTTOM_RIGHT);
    int index = -1;
    EXPECT_EQ(t.PrepareText(&index), 1);
    EXPECT_EQ(index, 0);
    const bool coldFire = std::string(panel) == "ColdFire";
    const std::string head =
        "00 00 00 20 00 00 00 02 00 00 00 0A 00 00 00 14 00 00 00 64 00 00 00 28 00 00 00 22 00 00 ";
    EXPECT_EQ(Hex(fx.Display()[0]), Hex(qvtest::Bytes(head + (coldFire ? "00 00 FF FF 00 00" : "F8 00")))) << panel;
    EXPECT_EQ(fx.Strings(), std::vector<std::string>{"Arial_012_0400_A.qvfon"});
  }
}

TEST(Borders, SizeEstimatesAndRecords) {
  struct Case {
    const char* panel;
    bool text, fringe, scroll;
    int estimate;
  } cases[] = {
      {"Generic", false, false, false, 12},      {"Generic", true, false, false, 60},
      {"Generic", true, true, false, 252},       {"ColdFireScroll", true, true, true, 330},
      {"ColdFireScroll", false, true, true, 12},
  };
  for (const Case& c : cases) {
    Fixture fx(c.panel);
    Estimates<CPanelBorderConversion> b(fx.page.get(), 1);
    b.SetPosition(RECT{0, 0, 100, 40});
    auto* s = b.GetState(0);
    Text(s, c.text ? "Hi" : nullptr);
    s->SetFringe(c.fringe);
    if (c.scroll) s->SetScrollRate(5);
    EXPECT_EQ(b.GetControlBufferSizeCount(s), c.estimate) << c.panel;
    s->SetFaceColor(1);
    EXPECT_EQ(ConvertAndExport(fx, b), 1);
    EXPECT_LE(static_cast<int>(fx.Display()[0].size()) - 36, c.estimate) << c.panel;
  }
  Fixture fx;
  CPanelBorderConversion b(fx.page.get(), 1);
  b.SetPosition(RECT{0, 0, 100, 40});
  b.SetJoin(9);
  b.GetState(0)->SetFrame(2);
  EXPECT_EQ(ConvertAndExport(fx, b), 1);
  EXPECT_EQ(Hex(fx.Display()[0]), Hex(qvtest::Bytes("00 00 00 30 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 64 00 00 "
                                                    "00 28 00 00 00 09 00 01 00 00 00 00 00 00 "
                                                    "00 00 00 0C 00 00 00 01 00 00 80 00")));
}

TEST(Borders, TextsTooLongForALineFailTheCompile) {
  Fixture fx;
  CPanelBorderConversion b(fx.page.get(), 1);
  b.SetPosition(RECT{0, 0, 100, 40});
  b.SetObjectName("Notice");
  const std::string tooLong(65536, 'x');
  b.GetState(0)->SetText(tooLong.c_str());
  EXPECT_EQ(ConvertAndExport(fx, b), 0);
  EXPECT_TRUE(fx.Display().empty());
  EXPECT_TRUE(fx.Texts().empty());
  ASSERT_EQ(fx.Errors().size(), 1u);
  EXPECT_EQ(fx.Errors()[0],
            "[Main]:[Border]:\"Notice\": A line of the control's text is longer than a compiled text line can be "
            "(65535 bytes); the control has not been compiled.");
  // Lines of a long text each within the limit compile.
  const std::string twoLines = std::string(65535, 'y') + "\n" + std::string(65535, 'z');
  Fixture ok;
  CPanelBorderConversion c(ok.page.get(), 1);
  c.SetPosition(RECT{0, 0, 100, 40});
  c.GetState(0)->SetText(twoLines.c_str());
  EXPECT_EQ(ConvertAndExport(ok, c), 1);
  EXPECT_EQ(ok.project->GetErrorCount(), 0);
}

// ---------------------------------------------------------------------------
// Legends, lines, scripted controls

TEST(Legends, PicturesTextsAndDynamicGraphics) {
  std::unique_ptr<CImageResource> picture(new CImageResource(kImageResourceType, "icon.bmp"));
  picture->SetImage(qv::image::Image(20, 20, qv::image::Rgba{8, 16, 24, 255}));
  {
    Fixture fx;
    CPanelLegendConversion l(fx.page.get(), 2, 0);
    l.SetPosition(RECT{0, 0, 100, 40});
    l.SetJoin(4);
    l.GetInactive(0)->SetImageName("icon.bmp");  // a name without a resource: no picture
    l.GetInactive(0)->SetFaceColor(1);
    l.GetInactive(1)->SetImageName("icon.bmp");
    l.GetInactive(1)->SetImageRes(picture.get());
    l.GetInactive(1)->SetImagePosition(RECT{0, 0, 20, 20});
    EXPECT_EQ(ConvertAndExport(fx, l), 1);
    ControlRecord r;
    ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, r));
    EXPECT_EQ(r.join, 4);
    EXPECT_EQ(r.states[0].entries.size(), 0u);
    EXPECT_EQ(Hex(r.states[1].entries), Hex(qvtest::Bytes("00 03 00 00 00 11 00 00 00 00 00 00")));
  }
  {
    Fixture fx("PngDyn");
    CPanelLegendConversion l(fx.page.get(), 1, 0);
    l.SetPosition(RECT{0, 0, 100, 40});
    auto* s = l.GetInactive(0);
    s->SetImageName("icon.bmp");
    s->SetImageRes(picture.get());
    s->SetImagePosition(RECT{0, 0, 20, 20});
    s->SetDynamicGraphicPath("http://x");
    s->SetRefreshRate(5);
    ConvertAndExport(fx, l);
    ControlRecord r;
    ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, r));
    EXPECT_EQ(objtest::U16At(r.states[0].entries, 0, false), 13);
    EXPECT_EQ(r.states[0].entries.size(), 28u + 8);
    EXPECT_EQ(fx.Strings().size(), 1u);  // the picture file is still made
  }
}

class LineBox : public CPanelLineConversion {
 public:
  using CPanelLineConversion::CPanelLineConversion;
  using CPanelLineConversion::PrepareLine;
};

TEST(Lines, BoxesWidenByTheThicknessOnOneSide) {
  struct Case {
    POINT a, b;
    int t;
    DWORD left, top, width, height;
  } cases[] = {
      {{10, 20}, {110, 20}, 3, 10, 20, 100, 3}, {{110, 20}, {10, 20}, 3, 10, 17, 100, 3},
      {{50, 10}, {50, 60}, 4, 46, 10, 4, 50},   {{50, 60}, {50, 10}, 4, 50, 10, 4, 50},
      {{110, 2}, {10, 2}, 5, 10, 0, 100, 0},    {{3, 10}, {3, 60}, 5, 0, 10, 0, 50},
  };
  for (const Case& c : cases) {
    Fixture fx;
    LineBox l(fx.page.get(), 1);
    const POINT pts[2] = {c.a, c.b};
    l.SetNumPoints(2);
    l.SetPoints(pts, 2);
    l.GetState(0)->SetLineThickness(c.t);
    l.GetState(0)->SetFaceColor(0x0000FF);
    int index = -1;
    ASSERT_EQ(l.PrepareLine(&index), 1);
    EXPECT_EQ(index, 0);
    const Bytes r = fx.Display()[0];
    EXPECT_EQ(objtest::U32At(r, 8, false), c.left) << c.a.x << "," << c.a.y;
    EXPECT_EQ(objtest::U32At(r, 12, false), c.top) << c.a.x << "," << c.a.y;
    EXPECT_EQ(objtest::U32At(r, 16, false), c.width) << c.a.x << "," << c.a.y;
    EXPECT_EQ(objtest::U32At(r, 20, false), c.height) << c.a.x << "," << c.a.y;
  }
}

TEST(Lines, RecordsPolylinesAndColdFire) {
  Fixture fx;
  CPanelLineConversion l(fx.page.get(), 1);
  const POINT pts[2] = {{10, 20}, {110, 20}};
  l.SetNumPoints(2);
  l.SetPoints(pts, 2);
  l.GetState(0)->SetLineThickness(3);
  l.GetState(0)->SetFaceColor(0x0000FF);
  EXPECT_EQ(ConvertAndExport(fx, l), 1);
  EXPECT_EQ(Hex(fx.Display()[0]), Hex(qvtest::Bytes("00 00 00 24 00 00 00 05 00 00 00 0A 00 00 00 14 00 00 00 64 "
                                                    "00 00 00 03 00 0A 00 14 00 6E 00 14 00 03 F8 00")));
  Fixture cf("ColdFire");
  CPanelLineConversion c(cf.page.get(), 1);
  c.SetNumPoints(2);
  c.SetPoints(pts, 2);
  c.GetState(0)->SetFaceColor(0x0000FF);
  c.GetState(0)->SetFaceAlphaValue(0x7F);
  ConvertAndExport(cf, c);
  const Bytes r = cf.Display()[0];
  ASSERT_EQ(r.size(), 40u);
  EXPECT_EQ(objtest::U32At(r, 0, false), 40u);
  EXPECT_EQ(objtest::U32At(r, 34, false), 0x0000FF7Fu);

  Fixture poly;
  CPanelLineConversion p(poly.page.get(), 1);
  const POINT three[3] = {{10, 20}, {110, 20}, {110, 90}};
  p.SetNumPoints(3);
  p.SetPoints(three, 3);
  EXPECT_EQ(ConvertAndExport(poly, p), 0);
  EXPECT_TRUE(poly.Display().empty());
}

TEST(ScriptControls, NothingIsWrittenAndTheEstimateCountsTheText) {
  Fixture fx("ColdFireScroll");
  CPanelScriptConversion s(fx.page.get(), 1);
  EXPECT_EQ(s.Convert(), 1);
  EXPECT_EQ(fx.page->GetFirstControl(), nullptr);
  EXPECT_EQ(s.Export(), 1);
  EXPECT_TRUE(fx.Display().empty());
  auto* state = s.GetState(0);
  EXPECT_EQ(s.GetControlBufferSizeCount(state), 12);
  state->SetText("x");
  state->SetFringe(1);
  state->SetScrollRate(5);
  EXPECT_EQ(s.GetControlBufferSizeCount(state), 302);
}

TEST(Displays, OtherProjectTypesGoToTheOlderConverter) {
  struct Case {
    const char* call;
    std::function<CPanelControlConversion*(CPanelPageConversion*)> make;
  } cases[] = {
      {"ConvertAnalogGauge", [](CPanelPageConversion* p) { return new CPanelAnalogGaugeConversion(p, 1, 0); }},
      {"ConvertDigitalGauge", [](CPanelPageConversion* p) { return new CPanelDigitalGaugeConversion(p, 1); }},
      {"ConvertHexGauge", [](CPanelPageConversion* p) { return new CPanelHexGaugeConversion(p, 1); }},
      {"ConvertPercent", [](CPanelPageConversion* p) { return new CPanelPercentConversion(p, 1); }},
      {"ConvertTime", [](CPanelPageConversion* p) { return new CPanelTimeConversion(p, 1); }},
      {"ConvertClock", [](CPanelPageConversion* p) { return new CPanelClockConversion(p, 1); }},
      {"ConvertText", [](CPanelPageConversion* p) { return new CPanelTextConversion(p, 1); }},
      {"ConvertBorder", [](CPanelPageConversion* p) { return new CPanelBorderConversion(p, 1); }},
      {"ConvertLegend", [](CPanelPageConversion* p) { return new CPanelLegendConversion(p, 1, 1); }},
  };
  for (const Case& c : cases) {
    Fixture fx("Generic", 1);
    oldcvt::ClearRecordedCalls();
    std::unique_ptr<CPanelControlConversion> control(c.make(fx.page.get()));
    control->SetPosition(RECT{0, 0, 100, 40});
    EXPECT_EQ(ConvertAndExport(fx, *control), 1) << c.call;
    ASSERT_EQ(oldcvt::RecordedCalls().size(), 1u) << c.call;
    EXPECT_EQ(oldcvt::RecordedCalls()[0].rfind(std::string(c.call) + "((0 0 100 40)", 0), 0u)
        << oldcvt::RecordedCalls()[0];
    EXPECT_TRUE(fx.Display().empty());
  }
}

}  // namespace
