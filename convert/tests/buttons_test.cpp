// Buttons and sliders: records, touch areas, page flips, navigation
// records, join limits and the older converter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objtest.h"
#include "qvconvert/msgscript.h"
#include "qvconvert/oldconverter.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/panellogic.h"
#include "qvimageres/imageres.h"

using objtest::Bytes;
using objtest::ControlRecord;
using objtest::Fixture;
using objtest::Font;
using qvtest::Hex;

namespace {

// These 36 bytes follow the 12 leading bytes of a state block, which gives the block's length
// prefix of 0x30 = 48. The prefix counts its own four bytes.
const char kPlainText[] =
    "00 09 00 00 00 11 00 00 00 00 00 00 00 00 00 00 00 00 00 64 00 50 00 00 00 00 00 00 00 00 00 00 20 00 00 00";

// Gives a state the face, text, font and justification that the byte comparison below expects. The
// active and inactive states get the same font, so the pool ends up with one font name and not
// two.
void Look(CPanelButtonState* s, COLORREF face, const char* text) {
  s->SetFaceColor(face);
  s->SetText(text);
  s->SetFont(Font("Arial", -16));
  s->SetTextJustify(JUSTIFY_CENTER);
}

// Converts the control into the fixture's page and exports the page's copy.
template <class C>
int ConvertAndExport(Fixture& fx, C& control) {
  // -1 keeps a failed Convert, or a page without controls, apart from the 0 that Export returns
  // when it writes no record.
  if (!control.Convert()) return -1;
  // Walks to the tail because the newest copy is the last in the page's list. A test that converts
  // a second control into the same fixture would otherwise export the first one again.
  CControlConversion* copy = fx.page->GetFirstControl();
  while (copy && copy->GetNext()) copy = copy->GetNext();
  return copy ? copy->Export() : -1;
}

// Collects the raw pointers in list order and frees nothing, so the result must not be used after
// the fixture is gone.
std::vector<CPanelMsgScript*> Records(CPanelProjectConversion& p, CPanelProjectConversion::NavigationList list) {
  std::vector<CPanelMsgScript*> out;
  for (CPanelMsgScript* r = p.GetNavigationList(list); r; r = r->next) out.push_back(r);
  return out;
}

TEST(Buttons, ARecordWithItsTouchAreaStylesAndScriptEntry) {
  Fixture fx;
  CPanelButtonConversion b(fx.page.get(), 1, 1);
  // The record stores left, top, width and height, while the touch area stores the four edges.
  // This rectangle becomes 10, 20, 100, 40 (0A, 14, 64, 28) in the record and 10, 20, 110, 60 (0A,
  // 14, 6E, 3C) in the touch area.
  b.SetPosition(RECT{10, 20, 110, 60});
  b.SetJoin(10);
  b.SetObjectName("Go");
  b.SetTouchIndex(0);
  Look(static_cast<CPanelButtonState*>(b.GetInactiveState(0)), 0x0000FF, "On");
  Look(static_cast<CPanelButtonState*>(b.GetActiveState(0)), 0x00FF00, "On");
  EXPECT_EQ(ConvertAndExport(fx, b), 1);
  ASSERT_EQ(fx.Display().size(), 1u);
  const std::string block = std::string("00 00 00 30 00 00 00 00 00 00 80 00 ") + kPlainText;
  const std::string block2 = std::string("00 00 00 30 00 00 00 00 00 01 80 00 ") + kPlainText;
  // The length 0x84 = 132 is the 36-byte header plus two state blocks of 48 bytes. The join 0x000A
  // stands at offset 26. The blocks differ in one word, the index of their style entry, 0 and 1.
  EXPECT_EQ(Hex(fx.Display()[0]), Hex(qvtest::Bytes("00 00 00 84 00 00 00 01 00 00 00 0A 00 00 00 14 00 00 00 64 00 00 "
                                                    "00 28 00 00 00 0A 00 01 00 00 00 01 00 00 " +
                                                    block + " " + block2)));
  EXPECT_EQ(Hex(fx.Touch()[0]), Hex(qvtest::Bytes("00 00 00 0A 00 00 00 14 00 00 00 6E 00 00 00 3C 00 0A 00 00 00 00 "
                                                  "00 00 00 00 00 00")));
  ASSERT_EQ(fx.Styles().size(), 2u);
  // A COLORREF has red in its low byte, so 0x00FF00 is green, written here as the 16-bit 5-6-5
  // value 0x07E0.
  EXPECT_EQ(Hex(fx.Styles()[1]), Hex(qvtest::Bytes("00 00 00 08 07 E0 00 00")));
  EXPECT_EQ(Hex(fx.Scripts()[0]), Hex(qvtest::Bytes("00 00 00 10 'Go' 00 00 00 00 00 01 00 00 00 00")));
  // A height of -16 pixels is 12 points at 96 dpi, which agrees with the 012 in the name.
  EXPECT_EQ(fx.Strings(), std::vector<std::string>{"Arial_012_0400.qvfon"});
}

// The word at offset 24 of a touch area is the flip target: 0 for none, 0xFFFF for Return,
// otherwise an index into the string pool. The placeholder takes index 0, so a real page name
// cannot be mistaken for "no flip"; "Setup" therefore gets 1.
TEST(Buttons, PageFlipsGoIntoTheStringPoolAndTheTouchArea) {
  struct Case {
    const char* jump;
    WORD touch;
    std::vector<std::string> strings;
  } cases[] = {
      {nullptr, 0, {}},
      {"None", 0, {}},
      {"Return", 0xFFFF, {}},
      {"Setup", 1, {"PlaceHolder", "Setup.qvpage"}},
  };
  for (const Case& c : cases) {
    Fixture fx;
    CPanelButtonConversion b(fx.page.get(), 1, 0);
    b.SetPosition(RECT{0, 0, 40, 40});
    b.SetPageJumpName(c.jump);
    b.GetInactiveState(0)->SetFaceColor(1);
    EXPECT_EQ(ConvertAndExport(fx, b), 1);
    EXPECT_EQ(objtest::U16At(fx.Touch()[0], 24, false), c.touch) << (c.jump ? c.jump : "none");
    EXPECT_EQ(fx.Strings(), c.strings) << (c.jump ? c.jump : "none");
    // The null test must come first, because building a std::string from a null pointer is
    // undefined.
    if (c.jump && std::string(c.jump) == "Setup") {
      // A second button flipping to the same page uses the same string.
      CPanelButtonConversion other(fx.page.get(), 1, 0);
      other.SetPosition(RECT{50, 0, 90, 40});
      other.SetPageJumpName("Setup");
      other.GetInactiveState(0)->SetFaceColor(1);
      ConvertAndExport(fx, other);
      EXPECT_EQ(objtest::U16At(fx.Touch()[1], 24, false), 1);
      EXPECT_EQ(fx.Strings().size(), 2u);
      // The placeholder's prefix is in the panel's order like the others
      // here (most significant byte first).
      EXPECT_EQ(objtest::U32At(objtest::Of(fx.page->GetStringPool()), 0, false), 12u);
    }
  }
}

// The record lists inactive, highlighted, active and then selected states. The first count covers
// the first two kinds and the second count the others, so the indexes used below are 0 to 3 in
// that order.
TEST(Buttons, StateBlocksOfNavigationStatesAndOpaquePictures) {
  Fixture fx;
  CPanelButtonConversion b(fx.page.get(), 1, 1);
  b.SetPosition(RECT{0, 0, 40, 40});
  b.CreateNavigaionState(1, 1);
  for (int i = 0; i < 1; ++i) {
    b.GetInactiveState(i)->SetFaceColor(1);
    b.GetActiveState(i)->SetFaceColor(2);
    b.GetHighlightedState(i)->SetFaceColor(3);
    b.GetHighlightedState(i)->SetMode(5);
    b.GetSelectedState(i)->SetFaceColor(4);
  }
  // The states get only the raw pointer and the test remains the owner, so the picture has to live
  // until the export has read it.
  std::unique_ptr<CImageResource> picture(new CImageResource(kImageResourceType, "lamp.bmp"));
  picture->SetImage(qv::image::Image(40, 40, qv::image::Rgba{1, 2, 3, 255}));
  auto* act = static_cast<CPanelButtonState*>(b.GetActiveState(0));
  act->SetImageName("lamp.bmp");
  act->SetImageRes(picture.get());
  act->SetImagePosition(RECT{0, 0, 40, 40});
  auto* sel = static_cast<CPanelButtonState*>(b.GetSelectedState(0));
  sel->SetImageName("lamp.bmp");
  sel->SetImageRes(picture.get());
  // One pixel narrower than the 40-pixel button. It checks that the special style type needs full
  // cover, not just an opaque picture.
  sel->SetImagePosition(RECT{0, 0, 39, 40});
  EXPECT_EQ(ConvertAndExport(fx, b), 1);
  ControlRecord r;
  ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, r));
  EXPECT_EQ(r.firstCount, 2);   // inactive, highlighted
  EXPECT_EQ(r.secondCount, 2);  // active, selected
  ASSERT_EQ(r.states.size(), 4u);
  // The mode 5 set above appears with bit 0x8000 added; the selected state, whose mode was not
  // set, shows that bit alone.
  EXPECT_EQ(r.states[1].mode, 0x8005);
  EXPECT_EQ(r.states[3].mode, 0x8000);
  EXPECT_EQ(r.states[2].styleType, 11);  // an opaque picture covering the button
  EXPECT_EQ(r.states[3].styleType, 0);   // one pixel smaller keeps its style
  EXPECT_EQ(r.states[2].entries.size(), 12u);
}

// The limit concerns the logic text, not the record. Join 999 still produces "*P999", while join
// 1000 gets no logic entry but is compiled and returns 1. A logic-only button returns 0 and leaves
// no display record.
TEST(Buttons, LogicOnlyButtonsAndTheLogicJoinLimit) {
  struct Case {
    int logicOnly, join;
    int result;
    bool record, logic;
  } cases[] = {{0, 10, 1, true, true}, {1, 10, 0, false, true}, {0, 999, 1, true, true}, {0, 1000, 1, true, false}};
  for (const Case& c : cases) {
    Fixture fx("NavLogic");
    CPanelButtonConversion b(fx.page.get(), 1, 0);
    b.SetPosition(RECT{0, 0, 40, 40});
    b.SetJoin(c.join);
    b.SetFeedbackType(1);
    b.SetLogicOnly(c.logicOnly);
    b.GetInactiveState(0)->SetFaceColor(1);
    EXPECT_EQ(ConvertAndExport(fx, b), c.result) << c.join;
    EXPECT_EQ(fx.Display().size(), c.record ? 1u : 0u) << c.join;
    const std::string text = fx.project->GetOrCreateLogic()->GetText();
    EXPECT_EQ(text.find("*P" + std::to_string(c.join)) != std::string::npos, c.logic && !c.logicOnly) << c.join;
  }
}

// A direction gets a record when a join is set for it: here up through its focus target 31 and
// right through its digital join 32. Down and left have none, so their lists stay empty.
TEST(Buttons, NavigationRecordsPerDirectionAndTheDirectRecord) {
  Fixture fx("NavLogic");
  CPanelButtonConversion b(fx.page.get(), 1, 0);
  b.SetPosition(RECT{0, 0, 40, 40});
  b.SetJoin(10);
  b.SetFocusJoin(30);
  b.SetJoinUp(31);
  b.SetDigitalJoinRight(32);
  b.SetNavTypeRight(1);
  b.SetSubrefJoinT(5);
  b.SetSubrefIDT(6);
  const int list[3] = {7, 8, 9};
  // The last argument is the direction. 2 is up here, and 0 is left in the copy test below, where
  // the result is read back through the L getter.
  b.SetEnterSubRefList(3, list, 2);  // up
  b.SetEnterSubRefList(3, list, 5);  // no such direction: only the count
  b.InitialSubrefForwardDataT(1);
  const int fw[2] = {40, 41};
  // The arguments start with the entry index, the table size and the direction: entry 0, two
  // values, up. Of the 3, 4 and 5 that follow, the 4 comes back as the entry's target. The call
  // before this one sets the number of entries to 1.
  b.SetSubrefForwardDataForDir(0, 2, 2, 3, 4, 5, fw);
  b.SetPageJumpName("Return");
  b.GetInactiveState(0)->SetFaceColor(1);
  EXPECT_EQ(ConvertAndExport(fx, b), 1);
  CPanelProjectConversion& p = *fx.project;
  auto up = Records(p, CPanelProjectConversion::kNavTop);
  auto right = Records(p, CPanelProjectConversion::kNavRight);
  ASSERT_EQ(up.size(), 1u);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_TRUE(Records(p, CPanelProjectConversion::kNavBottom).empty());
  EXPECT_TRUE(Records(p, CPanelProjectConversion::kNavLeft).empty());
  EXPECT_EQ(up[0]->focusJoin, 30);
  EXPECT_EQ(up[0]->target, 31);
  EXPECT_EQ(up[0]->analogJoin, 10);
  EXPECT_EQ(up[0]->forwardTableSize, 3);
  EXPECT_EQ(up[0]->forwardTable[2], 9);
  EXPECT_EQ(up[0]->forwardConditionJoin, 5);
  EXPECT_EQ(up[0]->forwardIndex, 6);
  ASSERT_EQ(up[0]->forwardEntryCount, 1);
  EXPECT_EQ(up[0]->forwardEntries[0].tableSize, 2);
  EXPECT_EQ(up[0]->forwardEntries[0].target, 4);
  EXPECT_EQ(right[0]->pulseJoin, 32);
  EXPECT_EQ(right[0]->passThrough, 1);
  auto direct = Records(p, CPanelProjectConversion::kNavSelect);
  ASSERT_EQ(direct.size(), 1u);
  // -1 is 0xFFFF read as a signed 16-bit word, the value a Return flip has in the touch area.
  EXPECT_EQ(direct[0]->target, -1);
  EXPECT_EQ(direct[0]->pulseJoin, 10);

  // Without navigation support only the focus record is left.
  Fixture off("NavLogic");
  CPanelButtonConversion n(off.page.get(), 1, 0);
  n.SetPosition(RECT{0, 0, 40, 40});
  n.SetFocusJoin(30);
  n.SetJoinUp(31);
  n.SetSupportNavigation(0);
  n.GetInactiveState(0)->SetFaceColor(1);
  ConvertAndExport(off, n);
  EXPECT_TRUE(Records(*off.project, CPanelProjectConversion::kNavTop).empty());
  off.page->FormatSignalList(2);
  EXPECT_NE(off.page->List(CPanelPageConversion::kExitSignalList), nullptr);
}

// The join field is 16 bits wide, so 65535 is the last value that fits. Without the check, 65536
// would be stored as 0 and -2 as 65534, and the button would silently answer to another join. A
// refused control leaves neither a record nor a touch area.
TEST(Buttons, JoinsAtZeroAtTheLimitAndBeyond) {
  struct Case {
    int join;
    bool compiled;
  } cases[] = {{0, true}, {4000, true}, {65535, true}, {65536, false}, {-2, false}};
  for (const Case& c : cases) {
    Fixture fx;
    CPanelButtonConversion b(fx.page.get(), 1, 0);
    b.SetPosition(RECT{0, 0, 40, 40});
    b.SetJoin(c.join);
    b.SetObjectName("Lamp");
    b.GetInactiveState(0)->SetFaceColor(1);
    EXPECT_EQ(ConvertAndExport(fx, b), c.compiled ? 1 : 0) << c.join;
    EXPECT_EQ(fx.Display().size(), c.compiled ? 1u : 0u) << c.join;
    EXPECT_EQ(fx.Touch().size(), c.compiled ? 1u : 0u) << c.join;
    if (c.compiled) {
      EXPECT_EQ(objtest::U16At(fx.Display()[0], 26, false), c.join);
      EXPECT_EQ(fx.project->GetErrorCount(), 0);
    } else {
      ASSERT_EQ(fx.Errors().size(), 1u) << c.join;
      EXPECT_EQ(fx.Errors()[0], "[Main]:[Button]:\"Lamp\": The join " + std::to_string(c.join) +
                                    " is beyond the joins a compiled record holds (0 to 65535); the control has not "
                                    "been compiled.");
      EXPECT_EQ(fx.project->GetErrorCount(), 1);
    }
  }
  // A state's indirect text join is checked the same way.
  Fixture fx;
  CPanelButtonConversion b(fx.page.get(), 1, 0);
  b.SetPosition(RECT{0, 0, 40, 40});
  b.GetInactiveState(0)->SetIndirectText(1);
  // The button's own join is not set here, so the one error comes from the state. A bad join in a
  // single state is enough to refuse the whole control.
  b.GetInactiveState(0)->SetIndirectTextJoin(70000);
  EXPECT_EQ(ConvertAndExport(fx, b), 0);
  EXPECT_TRUE(fx.Display().empty());
  EXPECT_EQ(fx.project->GetErrorCount(), 1);
}

TEST(Buttons, APositionThePageCannotShowLeavesNoTouchArea) {
  Fixture fx;
  CPanelButtonConversion b(fx.page.get(), 1, 0);
  b.SetPosition(RECT{790, 0, 850, 40});
  b.SetPageJumpName("Setup");
  b.GetInactiveState(0)->SetFaceColor(1);
  EXPECT_EQ(ConvertAndExport(fx, b), 0);
  EXPECT_TRUE(fx.Touch().empty());
  // The page name must not enter the pool either, or a button that was dropped would leave a
  // string that nothing uses.
  EXPECT_TRUE(fx.Strings().empty());
  ASSERT_EQ(fx.Warnings().size(), 1u);
  EXPECT_EQ(fx.Warnings()[0], "[Main]:[Button]:Object is off the right of the page and has not been compiled.");
  // An invisible button keeps its touch area: a touch zone without record.
  CPanelButtonConversion zone(fx.page.get(), 1, 0);
  zone.SetPosition(RECT{0, 0, 40, 40});
  zone.GetInactiveState(0)->SetFaceColorFlag(2);
  // A result of 0 means that no display record was written. It does not mean that the export had
  // no effect, since the touch area is there.
  EXPECT_EQ(ConvertAndExport(fx, zone), 0);
  EXPECT_EQ(fx.Touch().size(), 1u);
  EXPECT_TRUE(fx.Display().empty());
}

// The page exports a copy of each control, so a field that copying misses would be lost from the
// compiled output without any error.
TEST(Buttons, CopiesCarryStatesNavigationAndForwardRecords) {
  Fixture fx;
  CPanelButtonConversion b(fx.page.get(), 2, 1);
  b.SetPageJumpName("Main");
  b.SetSuppressKeyClick(1);
  b.SetJoinLeft(4);
  const int list[2] = {1, 2};
  b.SetEnterSubRefList(2, list, 0);
  b.InitialSubrefForwardDataL(1);
  b.SetSubrefForwardDataForDir(0, 2, 0, 1, 2, 3, list);
  b.CreateNavigaionState(1, 2);
  b.GetInactiveState(1)->SetText("second");
  b.GetSelectedState(1)->SetText("selected");
  std::unique_ptr<CControlConversion> copy(b.CreateCopy());
  auto* c = dynamic_cast<CPanelButtonConversion*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->GetPageJumpName(), "Main");
  EXPECT_EQ(c->IsSuppressKeyClick(), 1);
  EXPECT_EQ(c->GetJoinLeft(), 4);
  EXPECT_EQ(c->GetEnterSubRefListL()[1], 2);
  // Equal contents at different addresses show a deep copy. With a shared array, a change or
  // release through one object would reach the other. The forward records below need the same
  // check, because their lists are nested one level deeper.
  EXPECT_NE(c->GetEnterSubRefListL(), b.GetEnterSubRefListL());
  EXPECT_STREQ(c->GetInactiveState(1)->GetText(), "second");
  EXPECT_STREQ(c->GetSelectedState(1)->GetText(), "selected");
  ASSERT_NE(c->GetSubrefForwardData(0), nullptr);
  EXPECT_EQ(c->GetSubrefForwardData(0)[0].list[1], 2);
  EXPECT_NE(c->GetSubrefForwardData(0)[0].list, b.GetSubrefForwardData(0)[0].list);
}

TEST(Buttons, OtherProjectTypesHandTheFirstStatesToTheOlderConverter) {
  Fixture fx("Generic", 1);
  // The recorded calls are shared by all tests in the process, so they are cleared before the
  // count of 1 is checked.
  oldcvt::ClearRecordedCalls();
  CPanelButtonConversion b(fx.page.get(), 1, 1);
  b.SetPosition(RECT{0, 0, 40, 40});
  b.SetJoin(12);
  b.GetInactiveState(0)->SetText("in");
  b.GetActiveState(0)->SetText("act");
  EXPECT_EQ(ConvertAndExport(fx, b), 1);
  ASSERT_EQ(oldcvt::RecordedCalls().size(), 1u);
  const std::string call = oldcvt::RecordedCalls()[0];
  // rfind with position 0 matches only at the start, so this is a prefix test; the remaining
  // arguments are left open.
  EXPECT_EQ(call.rfind("ConvertBitmapButton((0 0 40 40), 0, 0, 0, ", 0), 0u) << call;
  EXPECT_NE(call.find("\"in\""), std::string::npos);
  EXPECT_TRUE(fx.Display().empty());
}

// ---------------------------------------------------------------------------
// Sliders

CPanelSliderState* SliderState(CPanelSliderConversion& s, int i) {
  // The cast is unchecked and holds because a slider's inactive states are slider states. The
  // index must be below the count given to the constructor.
  return static_cast<CPanelSliderState*>(s.GetInactiveState(i));
}

TEST(Sliders, ARecordWithoutTheJoinAndAFixedEntry) {
  Fixture fx;
  CPanelSliderConversion s(fx.page.get(), 1);
  s.SetPosition(RECT{0, 0, 40, 200});
  s.SetJoin(7);
  s.SetDigitalJoin(8);
  SliderState(s, 0)->SetGaugeColor(0x0000FF);
  SliderState(s, 0)->SetIndicatorColor(0x00FF00);
  EXPECT_EQ(ConvertAndExport(fx, s), 1);
  // The header's join word at offset 26 stays 0 although join 7 is set; the 7 appears inside the
  // state's entry instead. The length 0x40 = 64 is the 36-byte header plus one block of 0x1C = 28
  // bytes.
  EXPECT_EQ(Hex(fx.Display()[0]), Hex(qvtest::Bytes("00 00 00 40 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 28 00 00 "
                                                    "00 C8 00 00 00 00 00 01 00 00 00 00 00 00 "
                                                    "00 00 00 1C 00 00 00 00 00 02 80 00 "
                                                    "00 06 00 00 00 01 00 07 00 00 00 00 00 00 00 00")));
  // The gauge colour is the face of the style entry.
  EXPECT_EQ(Hex(fx.Styles()[2]), Hex(qvtest::Bytes("00 00 00 08 F8 00 00 00")));
  // The digital join 8 takes the place a button's join has, at offset 16. The slider is taller
  // than wide, so its join 7 goes into the vertical word at offset 20 and the horizontal word
  // stays 0.
  EXPECT_EQ(Hex(fx.Touch()[0]), Hex(qvtest::Bytes("00 00 00 00 00 00 00 00 00 00 00 28 00 00 00 C8 00 08 00 00 00 07 "
                                                  "00 00 00 00 00 00")));
}

// The longer side chooses the axis of a bar: tall uses up and down, wide uses right and left. A
// two-axis line uses both, with join 7 for horizontal and the next join, 8, for vertical. The flag
// marks down and left; reversing the fill of the tall bar moves it to up, while the two-axis line
// keeps its flags even with the fill set.
TEST(Sliders, AxesTouchJoinsAndNavigationRecords) {
  struct Case {
    const char* what;
    RECT pos;
    int barOrLine, lineStyle, orientation, fill;
    WORD horizontal, vertical;
    std::vector<int> directions;  // up, right, down, left present
    std::vector<int> source;      // their source joins
    std::vector<int> flag;        // their direction flags
  } cases[] = {
      {"tall bar", {0, 0, 40, 200}, 0, 0, 0, 0, 0, 7, {1, 0, 1, 0}, {7, 0, 7, 0}, {0, 0, 1, 0}},
      {"wide bar", {0, 0, 200, 40}, 0, 0, 0, 0, 7, 0, {0, 1, 0, 1}, {0, 7, 0, 7}, {0, 0, 0, 1}},
      {"reversed tall bar", {0, 0, 40, 200}, 0, 0, 0, 1, 0, 7, {1, 0, 1, 0}, {7, 0, 7, 0}, {1, 0, 0, 0}},
      {"two-axis wide line", {0, 0, 100, 50}, 1, 1, 0, 1, 7, 8, {1, 1, 1, 1}, {8, 7, 8, 7}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Fixture fx("NavLogic");
    CPanelSliderConversion s(fx.page.get(), 1);
    s.SetPosition(c.pos);
    s.SetJoin(7);
    s.SetFocusJoin(20);
    s.SetSlewRate(9);
    SliderState(s, 0)->SetBarOrLine(c.barOrLine);
    SliderState(s, 0)->SetLineStyle(c.lineStyle);
    SliderState(s, 0)->SetLineOrientation(c.orientation);
    SliderState(s, 0)->SetBarFillDirection(c.fill);
    ConvertAndExport(fx, s);
    ASSERT_EQ(fx.Touch().size(), 1u) << c.what;
    EXPECT_EQ(objtest::U16At(fx.Touch()[0], 18, false), c.horizontal) << c.what;
    EXPECT_EQ(objtest::U16At(fx.Touch()[0], 20, false), c.vertical) << c.what;
    // The order up, right, down, left must match the three vectors of each case, since one index
    // reads them all.
    const CPanelProjectConversion::NavigationList lists[4] = {
        CPanelProjectConversion::kNavTop, CPanelProjectConversion::kNavRight, CPanelProjectConversion::kNavBottom,
        CPanelProjectConversion::kNavLeft};
    for (int d = 0; d < 4; ++d) {
      auto r = Records(*fx.project, lists[d]);
      ASSERT_EQ(r.size(), static_cast<size_t>(c.directions[d])) << c.what << " " << d;
      // Needed before r[0] is read. It also means that the source and flag columns are ignored for
      // a direction without a record.
      if (r.empty()) continue;
      EXPECT_EQ(r[0]->analogJoin, c.source[d]) << c.what << " " << d;
      EXPECT_EQ(r[0]->rampValue, c.flag[d]) << c.what << " " << d;
      EXPECT_EQ(r[0]->rampFlag, 1) << c.what;
      EXPECT_EQ(r[0]->kind, 1);
      EXPECT_EQ(r[0]->rampSteps, 9);
    }
    auto direct = Records(*fx.project, CPanelProjectConversion::kNavSelect);
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(direct[0]->pulseJoin, 7);
  }
}

// A slider has a single run of states: inactive, highlighted, selected. The selected state's mode
// carries 0x4000 on top of 0x8000, so mode 1 becomes 0xC001 there and 0x8001 in the highlighted
// state. The signed mismatch gives one warning and does not stop the compile.
TEST(Sliders, NavigationStateModesSignedMismatchAndNoStates) {
  Fixture fx;
  CPanelSliderConversion s(fx.page.get(), 1);
  s.SetPosition(RECT{0, 0, 40, 200});
  s.CreateNavigaionState(1, 1);
  SliderState(s, 0)->SetSignedFeedbackFlag(1);
  s.GetHighlightedState(0)->SetMode(1);
  s.GetSelectedState(0)->SetMode(1);
  EXPECT_EQ(ConvertAndExport(fx, s), 1);
  ControlRecord r;
  ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, r));
  ASSERT_EQ(r.states.size(), 3u);
  EXPECT_EQ(r.states[1].mode, 0x8001);
  EXPECT_EQ(r.states[2].mode, 0xC001);
  ASSERT_EQ(fx.Warnings().size(), 1u);
  EXPECT_EQ(fx.Warnings()[0], "[Main]:[Slider]:Signed Touch and Signed Feedback do not match for Slider Object");
  EXPECT_EQ(fx.sink.messages[0].code, 10u);

  Fixture empty;
  CPanelSliderConversion none(empty.page.get(), 0);
  none.SetPosition(RECT{0, 0, 40, 200});
  EXPECT_EQ(ConvertAndExport(empty, none), 1);
  EXPECT_TRUE(empty.Touch().empty());
  // With no states only the 36-byte header is left. The export still returns 1, but there is no
  // touch area.
  EXPECT_EQ(empty.Display()[0].size(), 36u);
  EXPECT_EQ(none.GetSlewRate(), 0);
}

TEST(Sliders, OtherProjectTypesGoToTheOlderConverter) {
  Fixture fx("Generic", 1);
  oldcvt::ClearRecordedCalls();
  CPanelSliderConversion s(fx.page.get(), 1);
  s.SetPosition(RECT{0, 0, 40, 200});
  s.SetJoin(3);
  s.SetSpringReturned(1);
  SliderState(s, 0)->SetLineThickness(4);
  EXPECT_EQ(ConvertAndExport(fx, s), 1);
  ASSERT_EQ(oldcvt::RecordedCalls().size(), 1u);
  // The whole call is compared here, so a change in the order of the arguments shows up. The
  // closing 3 and 1 agree with the join and the spring return set above.
  EXPECT_EQ(oldcvt::RecordedCalls()[0], "ConvertSlider((0 0 40 200), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 3, 1)");
}

}  // namespace
