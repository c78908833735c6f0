// The display-list reader against hand-built fixtures, one small project
// per record kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dl_controls.h"
#include "velkordata/prjxdata.h"

using namespace dltest;

namespace {

// Holding the project by pointer keeps its address fixed while a Loaded is returned or moved, so
// the parent check against &p in ProjectRecordAndPage can hold. The tests take raw page and object
// pointers out of the project, so a Loaded has to stay in scope as long as they are used.
struct Loaded {
  std::unique_ptr<CPrjXData> prj = std::make_unique<CPrjXData>();
  bool ok = false;
};

// The project comes back even when the load fails, so that the caller's ASSERT can print
// GetLoadError(). The callers pass a temporary vector that is gone before the getters run, so what
// they compare later has to be held by the project and not by the bytes.
Loaded LoadBytes(const std::vector<std::uint8_t>& bytes) {
  Loaded l;
  l.ok = l.prj->LoadPrjDataFromMemory(bytes.data(), bytes.size(), nullptr) == 1;
  return l;
}

// One page holding the given controls, followed by the empty sections.
std::vector<std::uint8_t> OnePage(const Dl& controls, unsigned count, const Page& page = {}) {
  Dl body;
  // The count goes into the page record as given and is not checked here against the controls. It
  // has to equal the number of control records written: Gauge, Slider, Gauge makes 3.
  PageRecord(body, page, count, controls.b);
  EmptyTail(body);
  // The 1 is the project's page count and has to match the PageRecord calls made into the body.
  return File(Project{}, 1, body);
}

// Gives null when the project has no page. It goes through GetFirstPage and GetFirstObj, which
// start the walks of pages and objects afresh, so calling it in the middle of a GetNextObj walk
// loses the place.
CObjXData* FirstObj(Loaded& l) {
  CPageXData* page = l.prj->GetFirstPage();
  return page ? page->GetFirstObj() : nullptr;
}

}  // namespace

// Neighbouring fields get differing values, such as popLeft -5 beside popTop 9, so that two fields
// read in the wrong order show up in the comparisons. The figures for the project itself come from
// the defaults of Project, as the fixture sets none of them.
TEST(Reader, ProjectRecordAndPage) {
  Page page;
  page.name = "Main";
  page.bg = 0x00102030;
  page.bgFlag = 2;
  page.join = 40;
  page.width = 1024;
  page.height = 768;
  page.virtualFb = 1;
  page.ipId = 7;
  // The length 4 is needed: built from the literal alone, the string would end at the first zero
  // byte and hold one byte in place of four.
  page.ip = std::string("\x0A\x00\x00\x02", 4);
  page.initEffect = 3;
  page.finalEffect = 4;
  // Designated initialisers have to keep the order in which Graphic declares its fields. The joins
  // 5 and 6 are expected twice below, once from the page and once from its graphic state.
  page.graphic = Graphic{.name = "bg.jpg",
                         .right = 1024,
                         .bottom = 768,
                         .dither = 1,
                         .ditherMode = 2,
                         .dgSerial = 5,
                         .dgAnalog = 6,
                         .refresh = 30};
  page.host = "panel";
  // 0 tells a byte that was read from a default, since a page without this field reports 1, as the
  // test of the older list shows.
  page.exclusive = 0;
  page.popup = 1;
  page.popLeft = -5;
  page.popTop = 9;
  page.jl = 1;
  page.jt = 2;
  page.jw = 3;
  page.jh = 4;
  page.press = 2;
  page.translucent = 50;
  page.navNum = 12;
  Dl body;
  PageRecord(body, page, 0, {});
  // This is written out in place of EmptyTail to give the last fields values. In order: no images,
  // sounds, fonts or embedded applications, then the DHCP flag, the gateway host name, the
  // heartbeat time 30, the warning text, no widgets, and the lock of the subpage order.
  body.u16(0).u16(0).u16(0).u16(0).u8(1).str("gw-host").u16(30).str("Offline").u16(0).u8(1);
  Loaded l = LoadBytes(File(Project{}, 1, body));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  CPrjXData& p = *l.prj;
  EXPECT_EQ(p.GetVersion(), 3330u);
  EXPECT_EQ(p.GetSoundFeedbackJoin(), 11u);
  EXPECT_EQ(p.GetSoundMuteJoin(), 12u);
  EXPECT_EQ(p.GetClickMuteJoin(), 13u);
  EXPECT_EQ(p.GetReturnPageJoin(), 14u);
  EXPECT_EQ(p.IsDebugMode(), 1);
  EXPECT_EQ(p.IsShowToolTips(), 1);
  // An ordinary compile writes 1 in the debug byte: no debug mode.
  Loaded ordinary = LoadBytes(File(Project{.debug = 0}, 1, body));
  ASSERT_TRUE(ordinary.ok);
  EXPECT_EQ(ordinary.prj->IsDebugMode(), 0);
  EXPECT_EQ(p.GetPortAddress(), 41794u);
  EXPECT_EQ(0, std::memcmp(p.GetGatewayIPAddress(), "\xC0\xA8\x01\x05", 4));
  EXPECT_STREQ(p.GetFirstPageName(), "Main");
  EXPECT_EQ(p.GetPageCount(), 1);
  EXPECT_EQ(p.IsGatewayDHCP(), 1);
  EXPECT_STREQ(p.GetGatewayHostName(), "gw-host");
  EXPECT_EQ(p.GetHeartBeatTime(), 30);
  EXPECT_STREQ(p.GetConnectionWarning(), "Offline");
  EXPECT_TRUE(p.IsSubpageZOrderLocked());

  CPageXData* pg = p.GetFirstPage();
  ASSERT_NE(pg, nullptr);
  EXPECT_EQ(pg->GetParent(), &p);
  EXPECT_STREQ(pg->GetPageName(), "Main");
  EXPECT_EQ(pg->GetBackgroundColor(), 0x00102030u);
  EXPECT_EQ(pg->GetBackgroundColorFlag(), 2);
  EXPECT_EQ(pg->GetPageJoin(), 40u);
  EXPECT_EQ(pg->GetWidth(), 1024u);
  EXPECT_EQ(pg->GetHeight(), 768u);
  EXPECT_EQ(pg->HasVirtualFeedback(), 1);
  EXPECT_EQ(pg->GetIPId(), 7);
  // Compared as four raw bytes, because a string comparison would stop at the zero in the second
  // byte and miss a wrong last one.
  EXPECT_EQ(0, std::memcmp(pg->GetIPAddress(), "\x0A\x00\x00\x02", 4));
  EXPECT_EQ(pg->GetInitEffect(), 3);
  EXPECT_EQ(pg->GetFinalEffect(), 4);
  EXPECT_STREQ(pg->GetHostName(), "panel");
  EXPECT_EQ(pg->IsExclusive(), 0);
  EXPECT_EQ(pg->IsPopupWnd(), 1);
  // A negative position has to survive, so the field is read as signed.
  EXPECT_EQ(pg->GetLeft(), -5);
  EXPECT_EQ(pg->GetTop(), 9);
  EXPECT_EQ(pg->GetJoinHeight(), 4u);
  EXPECT_EQ(pg->GetPressLocation(), 2);
  EXPECT_EQ(pg->GetTranslucent(), 50);
  EXPECT_EQ(pg->GetNavNum(), 12);
  CObjGraphicStateXData* g = pg->GetGraphicState();
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->GetGraphicName(), "bg.jpg");
  EXPECT_EQ(g->GetImagePosition().right, 1024);
  EXPECT_EQ(g->IsDithered(), 1);
  EXPECT_EQ(g->GetDitherMode(), 2u);
  EXPECT_EQ(pg->GetDGJoinSerial(), 5u);
  EXPECT_EQ(pg->GetDGJoinAnalog(), 6u);
  EXPECT_EQ(g->GetDGRefreshRate(), 30u);
  EXPECT_EQ(g->GetDGSerialJoin(), 5u);
  EXPECT_EQ(g->GetDGAnalogJoin(), 6u);
  // The look-up by name ignores case and gives the same page object as the walk. A name that no
  // page has gives null.
  EXPECT_EQ(p.GetPage("MAIN"), pg);
  EXPECT_EQ(p.GetPage("Other"), nullptr);
}

// With tail = 0 the page stops before its last part, and the list itself stops after the image and
// sound counts. Ending at either place is no error: the fields that are absent keep their
// defaults, which are heartbeat 5, exclusive 1, navigation number 0, and null, not an empty
// string, for the texts.
TEST(Reader, OlderListEndingAfterSoundsKeepsDefaults) {
  Dl body;
  PageRecord(body, Page{.tail = 0}, 0, {});
  body.u16(0).u16(0);
  Loaded l = LoadBytes(File(Project{}, 1, body));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  EXPECT_EQ(l.prj->GetHeartBeatTime(), 5);
  EXPECT_EQ(l.prj->GetGatewayHostName(), nullptr);
  EXPECT_EQ(l.prj->GetConnectionWarning(), nullptr);
  EXPECT_FALSE(l.prj->IsSubpageZOrderLocked());
  CPageXData* pg = l.prj->GetFirstPage();
  EXPECT_EQ(pg->IsExclusive(), 1);
  EXPECT_EQ(pg->GetHostName(), nullptr);
  EXPECT_EQ(pg->GetNavNum(), 0);
}

// Two loads: four pages of the least form alone, then three pages of which the last holds the
// animation. If the reader weighs a count against the bytes that are left, its smallest record
// size must not exceed these sizes, or valid older lists would be refused.
TEST(Reader, OlderPagesAndFramesOfTheLeastFormAreRead) {
  // Pages of the least form: no name, a graphic block without a name or
  // the optional dynamic-graphics fields, no objects and no part C (49
  // bytes each); one of them holds an animation whose frames are of the
  // least form too (6 bytes each).
  const Page least{.name = "", .graphic = Graphic{.withTail = false}, .tail = 0};
  Dl pages;
  for (int i = 0; i < 4; ++i) PageRecord(pages, least, 0, {});
  // Checks the fixture and not the reader: 4 pages of 49 bytes make 196. Should PageRecord write
  // one field more, the pages would no longer be of the least form and the load below would prove
  // less.
  EXPECT_EQ(pages.size(), 4 * 49u);
  pages.u16(0).u16(0);  // no images, no sounds; the list ends there
  Loaded four = LoadBytes(File(Project{}, 4, pages));
  ASSERT_TRUE(four.ok) << four.prj->GetLoadError();
  EXPECT_EQ(four.prj->GetPageCount(), 4);

  Dl anim;
  // The last argument picks frames of the least form. Left out, as in
  // LineImageAnimationSoundLegend, the frames carry names such as frame2.jpg.
  Animation(anim, 3, true);
  Dl body;
  PageRecord(body, least, 0, {});
  PageRecord(body, least, 0, {});
  // This page has a name so that GetPage can find it behind the two nameless ones.
  PageRecord(body, Page{.name = "A", .graphic = Graphic{.withTail = false}, .tail = 0}, 1, anim.b);
  body.u16(0).u16(0);
  Loaded l = LoadBytes(File(Project{}, 3, body));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  EXPECT_EQ(l.prj->GetPageCount(), 3);
  CPageXData* pg = l.prj->GetFirstPage();
  ASSERT_NE(pg, nullptr);
  EXPECT_EQ(pg->GetGraphicState()->GetDGSerialJoin(), 0u);
  EXPECT_EQ(pg->IsExclusive(), 1);
  CPageXData* third = l.prj->GetPage("A");
  ASSERT_NE(third, nullptr);
  // The cast tests which class the reader made for the record as well as giving access to its
  // getters: a wrong class gives null and stops the test at the ASSERT. The other tests use the
  // same pattern.
  auto* a = dynamic_cast<CAnimationXData*>(third->GetFirstObj());
  ASSERT_NE(a, nullptr);
  auto* as = dynamic_cast<CAnimationStateXData*>(a->GetInactiveState(0));
  ASSERT_NE(as, nullptr);
  EXPECT_EQ(as->GetGraphicCount(), 3);
  // A nameless frame takes its object's rectangle.
  EXPECT_EQ(as->GetGraphicState(1)->GetImagePosition().right, 110);
}

// The rectangle as read stays what was read through every kind of move,
// whether it was first asked for before or after the move; the clip
// rectangle is empty until the engine sets one.
TEST(Reader, TheRectangleAsReadOutlivesMovesAndTheClipStartsEmpty) {
  // One row per setter: the call to make and the rectangle expected afterwards. apply is a plain
  // function pointer, so the lambdas can capture nothing.
  struct Move {
    const char* name;
    void (*apply)(CObjXData*);
    RECT moved;
  };
  // The button starts at 10, 20, 110, 70. SetLeft and SetTop shift one edge and leave the opposite
  // one, so SetLeft(40) shrinks the width from 100 to 70. SetWidth and SetHeight keep the left and
  // top edges: 10 + 7 = 17 and 20 + 9 = 29.
  const Move moves[] = {
      {"position",
       [](CObjXData* o) {
         o->SetPosition(RECT{1, 2, 3, 4});
       },
       RECT{1, 2, 3, 4}},
      {"left", [](CObjXData* o) { o->SetLeft(40); }, RECT{40, 20, 110, 70}},
      {"top", [](CObjXData* o) { o->SetTop(5); }, RECT{10, 5, 110, 70}},
      {"width", [](CObjXData* o) { o->SetWidth(7); }, RECT{10, 20, 17, 70}},
      {"height", [](CObjXData* o) { o->SetHeight(9); }, RECT{10, 20, 110, 29}},
  };
  for (const Move& m : moves) {
    for (const bool askedFirst : {false, true}) {
      SCOPED_TRACE(std::string(m.name) + (askedFirst ? ", asked first" : ", moved first"));
      // Each of the ten runs, five moves in two orders, loads a project of its own, because a move
      // changes the object for good.
      Dl c;
      Button(c, 0, true);
      Loaded l = LoadBytes(OnePage(c, 1));
      ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
      CObjXData* b = FirstObj(l);
      // Asking before the move and asking after it are separate cases: a rectangle captured at the
      // first request would be right in one and already moved in the other.
      const RECT* held = askedFirst ? b->GetRectPtr() : nullptr;
      // The four values joined by OR give 0 exactly when each of them is 0.
      EXPECT_EQ(b->GetClipRect().left | b->GetClipRect().top | b->GetClipRect().right | b->GetClipRect().bottom, 0);
      m.apply(b);
      const RECT now = b->GetPosition();
      EXPECT_EQ(now.left, m.moved.left);
      EXPECT_EQ(now.top, m.moved.top);
      EXPECT_EQ(now.right, m.moved.right);
      EXPECT_EQ(now.bottom, m.moved.bottom);
      if (!held) held = b->GetRectPtr();
      // Repeated calls give the same pointer, so a caller may keep it across moves.
      EXPECT_EQ(held, b->GetRectPtr());
      EXPECT_EQ(held->left, 10);
      EXPECT_EQ(held->top, 20);
      EXPECT_EQ(held->right, 110);
      EXPECT_EQ(held->bottom, 70);
      b->SetClipRect(RECT{3, 4, 50, 60});
      EXPECT_EQ(b->GetClipRect().left, 3);
      EXPECT_EQ(b->GetClipRect().bottom, 60);
      // Setting the clip rectangle must not write through to the rectangle as read.
      EXPECT_EQ(b->GetRectPtr()->left, 10);
    }
  }
}

TEST(Reader, ButtonWithStatesAndNavigation) {
  Dl c;
  Button(c, 0, true);
  Loaded l = LoadBytes(OnePage(c, 1));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  auto* b = dynamic_cast<CButtonXData*>(FirstObj(l));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetClassId(), 20u);
  EXPECT_TRUE(b->HasDigitalJoin() && b->HasAnalogJoin() && b->HasSerialJoin());
  EXPECT_EQ(b->GetLeft(), 10);
  EXPECT_EQ(b->GetTop(), 20);
  EXPECT_EQ(b->GetWidth(), 100);
  EXPECT_EQ(b->GetHeight(), 50);
  EXPECT_EQ(b->GetShape(), 1);
  EXPECT_EQ(b->GetStyle(), 2);
  EXPECT_STREQ(b->GetDescription(), "tip");
  EXPECT_STREQ(b->GetScriptName(), "OnPress");
  EXPECT_EQ(b->IsAliased(), 1);
  // The rectangle and the separate figures have to agree: top 20 plus height 50 is 70.
  EXPECT_EQ(b->GetRectPtr()->bottom, 70);
  EXPECT_STREQ(b->GetPageFlipName(), "Setup");
  EXPECT_EQ(b->IsSuppressKeyClick(), 1);
  CObjStateXData* s0 = b->GetInactiveState(0);
  ASSERT_NE(s0, nullptr);
  // A state points back to the object that owns it.
  EXPECT_EQ(s0->GetObjXData(), b);
  EXPECT_EQ(s0->GetTranslucentLevel(), 75);
  EXPECT_EQ(s0->GetAppearState()->GetFaceColor(), 0x00112233u);
  EXPECT_EQ(s0->GetAppearState()->GetFaceColorFlag(), 1);
  EXPECT_EQ(s0->GetAppearState()->GetFrameColor(), 0x00445566u);
  EXPECT_EQ(s0->GetAppearState()->GetFrameColorFlag(), 4);
  EXPECT_EQ(s0->GetAppearState()->GetStyleDepth(), 5);
  EXPECT_EQ(s0->GetAppearState()->GetFrameStyle(), 8);
  EXPECT_STREQ(s0->GetGraphicState()->GetGraphicName(), "btn_up.png");
  EXPECT_STREQ(s0->GetTextState()->GetText(), "Go");
  EXPECT_EQ(s0->GetTextState()->GetTextSector(), 4);
  // A negative lfHeight is the usual LOGFONT convention for the height of the characters without
  // internal leading, so the sign has to be kept.
  EXPECT_EQ(s0->GetTextState()->GetFont()->lfHeight, -16);
  EXPECT_EQ(s0->GetTextState()->GetFont()->lfWeight, 400);
  EXPECT_STREQ(s0->GetTextState()->GetFont()->lfFaceName, "Arial");
  EXPECT_STREQ(s0->GetTextState()->GetDrawText().bytes, "Go");
  // The second state has no image: its graphic takes the object's rectangle.
  CObjStateXData* s1 = b->GetInactiveState(1);
  ASSERT_NE(s1, nullptr);
  EXPECT_EQ(s1->GetGraphicState()->GetGraphicName(), nullptr);
  EXPECT_EQ(s1->GetGraphicState()->GetImagePosition().right, 110);
  EXPECT_EQ(s1->GetTextState()->GetText(), nullptr);
  // The active states form a list of their own: mode 0 here is another state than mode 0 of the
  // inactive list, with the text "On" and not "Go".
  EXPECT_STREQ(b->GetActiveState(0)->GetTextState()->GetText(), "On");
  EXPECT_NE(b->GetHighlightInactiveState(0), nullptr);
  // The four lists are filled independently. This button has a highlight state for the inactive
  // side and none for the active side, and an empty list gives null.
  EXPECT_EQ(b->GetFirstHighlightActiveState(), nullptr);
  CObjNavigationXData* nav = b->GetNavData();
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(b->GetNavNum(), 55);
  EXPECT_EQ(nav->GetObjNavChoice(NavTop, 0), 3);
  EXPECT_EQ(nav->GetObjNavChoice(NavTop, 1), 7);  // the exit replaces the object
  EXPECT_EQ(nav->GetSPRNavChoice(NavTop, 1), 1);
  EXPECT_EQ(nav->GetObjNavChoice(NavTop, 5), 0);
  // Asked a second time, because a look-up that misses must not leave an entry behind that changes
  // the next answer.
  EXPECT_EQ(nav->GetObjNavChoice(NavTop, 5), 0);
  EXPECT_STREQ(nav->GetNavPageFlipName(NavBottom), "Setup");
  EXPECT_EQ(nav->GetNavJoin(NavBottom), 21u);
  // For NavSelf the name is that of the button's own page flip, the one GetPageFlipName gives, and
  // the join is 0.
  EXPECT_STREQ(nav->GetNavPageFlipName(NavSelf), "Setup");
  EXPECT_EQ(nav->GetNavJoin(NavSelf), 0u);
  EXPECT_EQ(nav->GetNavPageFlipName(7), nullptr);
  // Wrapping the literal in std::string makes this a comparison of the characters. Two char
  // pointers would be compared by address.
  EXPECT_EQ(b->GetGraphicPath(0, 0, 0), std::string("btn_up.png"));
  // State 1 has no image, so there is no path to give.
  EXPECT_EQ(b->GetGraphicPath(0, 1, 0), nullptr);
}

TEST(Reader, ButtonWithoutNavigationEndsWithKeyClick) {
  Dl c;
  Button(c, 0, false);
  Loaded l = LoadBytes(OnePage(c, 1));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  EXPECT_EQ(FirstObj(l)->GetNavData(), nullptr);
  // A button without navigation data answers 65535. A subpage reference without it answers 0, as
  // SubpageReferencesAndUnknownKinds expects, so the two cannot share one test for "no number".
  EXPECT_EQ(FirstObj(l)->GetNavNum(), 65535);
}

// Three records of differing layout in a row. Besides the fields, this tests that each record is
// consumed to its exact end, since a byte too many or too few would spoil the one after it.
// GetNextObj follows the order of the records.
TEST(Reader, GaugeAndSlider) {
  Dl c;
  Gauge(c, false);
  Slider(c, true);
  Gauge(c, true);
  Loaded l = LoadBytes(OnePage(c, 3));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  CPageXData* pg = l.prj->GetFirstPage();
  auto* g = dynamic_cast<CGaugeXData*>(pg->GetFirstObj());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetSecondAnalogJoin(), 101u);
  EXPECT_EQ(g->GetMaxAnalogValue(), 65535);
  // 32768 and 65535 do not fit a signed 16-bit number. Kept in one, they would come out as -32768
  // and -1.
  EXPECT_EQ(g->GetMinAnalogValue(), 32768);
  auto* gs = dynamic_cast<CGaugeStateXData*>(g->GetInactiveState(0));
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(gs->GetIndicatorColor(), 0x00AABBCCu);
  EXPECT_EQ(gs->GetPolarity(), 1);
  EXPECT_EQ(gs->GetDim(), 2);
  EXPECT_EQ(gs->GetType(), 1);
  EXPECT_EQ(gs->GetLineDirection(), 1);
  EXPECT_EQ(gs->GetLineThickness(), 4u);
  EXPECT_EQ(gs->GetIndicatorColorFlag(), 2);
  EXPECT_STREQ(gs->GetGraphicState()->GetGraphicName(), "face.bmp");
  EXPECT_EQ(gs->GetIndicatorGraphicState()->GetGraphicName(), nullptr);
  EXPECT_EQ(gs->GetIndicatorGraphicState()->IsIndicatorGraphicsInnerAlignment(), 1);

  auto* s = dynamic_cast<CSliderXData*>(pg->GetNextObj());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetSecondAnalogJoin(), 250u);
  EXPECT_EQ(s->GetDigitalJoin(), 300u);
  EXPECT_EQ(s->IsSpringReturn(), 1);
  EXPECT_EQ(s->IsSignedTouch(), 1);
  EXPECT_EQ(s->GetSlewRate(), 10);
  EXPECT_EQ(s->GetNavNum(), 56);
  // Navigation data without a page flip of the object's own gives null for NavSelf, unlike the
  // button, which has the name "Setup".
  EXPECT_EQ(s->GetNavData()->GetNavPageFlipName(NavSelf), nullptr);
  auto* ss = dynamic_cast<CSliderStateXData*>(s->GetInactiveState(0));
  ASSERT_NE(ss, nullptr);
  // The knob starts right of the slider's left edge: inner alignment.
  EXPECT_EQ(ss->GetIndicatorGraphicState()->IsIndicatorGraphicsInnerAlignment(), 1);
  EXPECT_EQ(ss->GetImagePosition().left, 12);
  EXPECT_NE(s->GetHighlightInactiveState(0), nullptr);

  auto* g2 = dynamic_cast<CGaugeXData*>(pg->GetNextObj());
  ASSERT_NE(g2, nullptr);
  EXPECT_EQ(g2->GetMaxAnalogValue(), 200);
  EXPECT_EQ(g2->GetMinAnalogValue(), 100);
}

// The braces hold the bytes that follow the text in a state of that kind, and the last argument is
// the number of states, one if left out. For kind 12, {5, 2} gives 5 digits and decimal position
// 2; for kind 16, {1, 2, 1} gives range 1, precision 2 and the symbol.
TEST(Reader, TextKindsAndTheirStates) {
  Dl c;
  SimpleTextKind(c, 12, {5, 2});
  SimpleTextKind(c, 13, {1, 1, 1, 0xFF, 30});
  SimpleTextKind(c, 14, {1});
  SimpleTextKind(c, 27, {4, 1, 1, 1, 0, 1});
  SimpleTextKind(c, 16, {1, 2, 1}, 2);
  SimpleTextKind(c, 2, {}, 3);
  Loaded l = LoadBytes(OnePage(c, 6));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  CPageXData* pg = l.prj->GetFirstPage();
  auto* dg = dynamic_cast<CDigitalGaugeStateXData*>(pg->GetFirstObj()->GetInactiveState(0));
  ASSERT_NE(dg, nullptr);
  EXPECT_EQ(dg->GetDigits(), 5);
  EXPECT_EQ(dg->GetDecimalPos(), 2);
  EXPECT_EQ(dg->GetTextState()->GetTextType(), 2);
  auto* ck = dynamic_cast<CClockStateXData*>(pg->GetNextObj()->GetInactiveState(0));
  ASSERT_NE(ck, nullptr);
  EXPECT_EQ(ck->GetFormat(), 1);
  EXPECT_EQ(ck->IsBlink(), 1);
  EXPECT_EQ(ck->HasSecond(), 1);
  // The byte 0xFF comes out as 255 and not as -1.
  EXPECT_EQ(ck->GetHourOffset(), 0xFF);
  EXPECT_EQ(ck->GetMinuteOffset(), 30);
  auto* tm = dynamic_cast<CTimeStateXData*>(pg->GetNextObj()->GetInactiveState(0));
  ASSERT_NE(tm, nullptr);
  EXPECT_EQ(tm->GetFormat(), 1);
  auto* hx = dynamic_cast<CHexGaugeStateXData*>(pg->GetNextObj()->GetInactiveState(0));
  ASSERT_NE(hx, nullptr);
  EXPECT_EQ(hx->GetHexadecimals(), 4);
  EXPECT_EQ(hx->HasPrefixZero(), 1);
  EXPECT_EQ(hx->HasSuffixH(), 1);
  CObjXData* pc = pg->GetNextObj();
  // The second state is the one examined: its figures are right only if the extra bytes of the
  // first were consumed as well.
  auto* pcs = dynamic_cast<CPercentStateXData*>(pc->GetInactiveState(1));
  ASSERT_NE(pcs, nullptr);
  EXPECT_EQ(pcs->GetRange(), 1);
  EXPECT_EQ(pcs->GetPrecision(), 2);
  EXPECT_EQ(pcs->HasSymbol(), 1);
  EXPECT_EQ(dynamic_cast<CPercentXData*>(pc)->GetMaxAnalogValue(), 65535);
  CObjXData* border = pg->GetNextObj();
  EXPECT_EQ(border->GetClassId(), 2u);
  int n = 0;
  // The walk ends with null after the last state, and the count has to match the 3 given to
  // SimpleTextKind.
  for (CObjStateXData* s = border->GetFirstInactiveState(); s; s = border->GetNextInactiveState()) ++n;
  EXPECT_EQ(n, 3);
  EXPECT_EQ(pg->GetNextObj(), nullptr);
}

TEST(Reader, LineImageAnimationSoundLegend) {
  Dl c;
  Line(c);
  ImageObject(c, "logo.png");
  Animation(c, 3);
  // 0xFFFD is read as a signed 16-bit number: 65533 - 65536 = -3.
  Sound(c, "beep.wav", 0xFFFD);
  Legend(c, 0);
  Legend(c, 2);
  Loaded l = LoadBytes(OnePage(c, 6));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  CPageXData* pg = l.prj->GetFirstPage();
  CObjXData* line = pg->GetFirstObj();
  EXPECT_EQ(line->GetLeft(), 10);
  EXPECT_EQ(line->GetTop(), 20);
  auto* ls = dynamic_cast<CLineStateXData*>(line->GetInactiveState(0));
  ASSERT_NE(ls, nullptr);
  EXPECT_EQ(ls->GetLineColor(), 0x00123456u);
  EXPECT_EQ(ls->GetLineThickness(), 3u);
  CObjXData* img = pg->GetNextObj();
  EXPECT_EQ(img->GetClassId(), 19u);
  EXPECT_EQ(img->GetInactiveState(0)->GetGraphicState()->GetDGSerialJoin(), 9u);
  EXPECT_EQ(img->GetInactiveState(0)->GetGraphicState()->GetObjectClassID(), 19u);
  // A graphic with a dynamic-graphics serial join cannot be replaced by path.
  EXPECT_EQ(img->SetGraphicPath("other.png", 0, 0, 0), 0);
  auto* anim = dynamic_cast<CAnimationXData*>(pg->GetNextObj());
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->IsLocalMode(), 1);
  EXPECT_EQ(anim->IsPlayOnce(), 0);
  EXPECT_EQ(anim->GetFrameRate(), 100u);
  auto* as = dynamic_cast<CAnimationStateXData*>(anim->GetInactiveState(0));
  ASSERT_NE(as, nullptr);
  EXPECT_EQ(as->GetGraphicCount(), 3);
  EXPECT_STREQ(as->GetGraphicState(2)->GetGraphicName(), "frame2.jpg");
  // An index past the end gives the first frame. It does not wrap round: 7 modulo 3 is 1 and would
  // give frame1.jpg.
  EXPECT_STREQ(as->GetGraphicState(7)->GetGraphicName(), "frame0.jpg");
  // A frame looked up by its index leaves a walk of the frames where it was.
  EXPECT_STREQ(as->GetFirstGraphicState()->GetGraphicName(), "frame0.jpg");
  EXPECT_STREQ(as->GetGraphicState(2)->GetGraphicName(), "frame2.jpg");
  // Had the look-up of frame 2 moved the walk, this would ask for the frame after the last one.
  EXPECT_STREQ(as->GetNextGraphicState()->GetGraphicName(), "frame1.jpg");
  auto* snd = dynamic_cast<CSoundXData*>(pg->GetNextObj());
  ASSERT_NE(snd, nullptr);
  EXPECT_STREQ(snd->GetSoundName(), "beep.wav");
  EXPECT_EQ(snd->GetSoundJoin(), -3);
  CObjXData* legend0 = pg->GetNextObj();
  EXPECT_EQ(legend0->GetFirstActiveState(), nullptr);
  // A legend without active states still has its inactive one, which carries the text.
  EXPECT_STREQ(legend0->GetInactiveState(0)->GetTextState()->GetText(), "Legend");
  CObjXData* legend2 = pg->GetNextObj();
  EXPECT_NE(legend2->GetActiveState(1), nullptr);
}

TEST(Reader, EditBoxComboAndMediaPlayer) {
  Dl c;
  EditBox(c, 28, true);
  Combo(c);
  // Kind 31 is written with the edit box helper but read as a media player object. Both kinds have
  // to deliver the send-text join 555.
  EditBox(c, 31, false);
  Loaded l = LoadBytes(OnePage(c, 3));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  CPageXData* pg = l.prj->GetFirstPage();
  auto* eb = dynamic_cast<CEditBoxXData*>(pg->GetFirstObj());
  ASSERT_NE(eb, nullptr);
  EXPECT_EQ(eb->GetPosition().right, 3);
  EXPECT_EQ(eb->GetJoin(), 5u);
  EXPECT_EQ(eb->GetRadius(), 2);
  EXPECT_EQ(eb->GetSendTextJoin(), 555u);
  EXPECT_EQ(eb->GetFocusReqFBJoin(), 600u);
  EXPECT_EQ(eb->GetReadWriteFBJoin(), 601u);
  auto* es = dynamic_cast<CEditBoxStateXData*>(eb->GetInactiveState(0));
  ASSERT_NE(es, nullptr);
  EXPECT_EQ(es->GetFeedback(), 1);
  EXPECT_EQ(es->GetAlignment(), 2);
  EXPECT_EQ(es->IsNumbers(), 1);
  EXPECT_EQ(es->IsReadonly(), 1);
  EXPECT_EQ(es->IsWrapWords(), 1);
  auto* cb = dynamic_cast<CComboStateXData*>(pg->GetNextObj()->GetInactiveState(0));
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->GetSort(), 1);
  EXPECT_EQ(cb->GetAddItemJoin(), 10);
  EXPECT_EQ(cb->GetRemoveItemJoin(), 11);
  EXPECT_EQ(cb->GetSelectByTextJoin(), 12);
  EXPECT_EQ(cb->GetSelectByIndexJoin(), 13);
  // The items are kept as one string with their separators. Splitting them is left to the caller.
  EXPECT_STREQ(cb->GetComboItems(), "a|b|c");
  auto* mp = dynamic_cast<CMediaPlayerXData*>(pg->GetNextObj());
  ASSERT_NE(mp, nullptr);
  EXPECT_EQ(mp->GetSendTextJoin(), 555u);
}

TEST(Reader, SubpageReferencesAndUnknownKinds) {
  Dl main;
  Video(main);  // not modelled: skipped by its length
  SubpageRef(main, "Popup", 0, true);
  Button(main, 0, false);
  SubpageRef(main, "Popup", 40, false);
  Dl popupCtl;
  Button(popupCtl, 0, false);
  Dl body;
  // The 4 counts the video record too, although it yields no object.
  PageRecord(body, Page{.name = "Main"}, 4, main.b);
  PageRecord(body, Page{.name = "Popup", .subpage = 1}, 1, popupCtl.b);
  EmptyTail(body);
  Loaded l = LoadBytes(File(Project{}, 2, body));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  CPageXData* pg = l.prj->GetFirstPage();
  // The video stands first in the record but leaves nothing in the walk, so the first object is
  // the subpage reference.
  auto* ref = dynamic_cast<CSubpageXData*>(pg->GetFirstObj());
  ASSERT_NE(ref, nullptr);
  EXPECT_STREQ(ref->GetPageRefName(), "Popup");
  EXPECT_EQ(ref->GetJoinOffsetDigital(), 1000u);
  EXPECT_EQ(ref->GetJoinOffsetAnalog(), 2000u);
  EXPECT_EQ(ref->GetJoinOffsetSerial(), 3000u);
  EXPECT_EQ(ref->GetShowEffect(), 5);
  EXPECT_EQ(ref->GetHideEffect(), 6);
  EXPECT_EQ(ref->IsVisible(), 1);
  EXPECT_EQ(ref->GetNavNum(), 77);
  EXPECT_EQ(ref->GetObjNumForExitEntry(1), 8);  // the later entry replaces the earlier
  EXPECT_EQ(ref->GetSPRNumForExitEntry(1), 9);
  EXPECT_EQ(ref->GetObjNumForExitEntry(3), 0);
  EXPECT_EQ(pg->GetNextObj()->GetClassId(), 20u);
  auto* hidden = dynamic_cast<CSubpageXData*>(pg->GetNextObj());
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->IsVisible(), 0);
  EXPECT_EQ(hidden->GetNavNum(), 0);
  // The count still includes the skipped video, so it is larger than the three objects met by the
  // walk above. It is no bound for a loop over GetNextObj; the null at the end is.
  EXPECT_EQ(pg->GetObjCount(), 4);

  // Where the pop-up's button is shown: both references on Main.
  CPageXData* popup = l.prj->GetPage("Popup");
  CObjXData* inner = popup->GetFirstObj();
  // The results come in pairs: the address of a page, then that of the subpage reference on it. On
  // the way in count is the number of slots in the array, on the way out the number filled, so two
  // references give 4.
  std::uintptr_t pairs[10];
  int count = 10;
  l.prj->GetReferenceInfo(inner, pairs, count);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(pairs[0], reinterpret_cast<std::uintptr_t>(pg));
  EXPECT_EQ(pairs[1], reinterpret_cast<std::uintptr_t>(ref));
  EXPECT_EQ(pairs[3], reinterpret_cast<std::uintptr_t>(hidden));
  // Room for three slots holds just one whole pair, so the count falls to 2 and no half pair is
  // written.
  count = 3;
  l.prj->GetReferenceInfo(inner, pairs, count);
  EXPECT_EQ(count, 2);
  count = 10;
  // An object standing directly on a page, not in a subpage, still gives one pair, with 0 in place
  // of the reference.
  l.prj->GetReferenceInfo(ref, pairs, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(pairs[1], 0u);

  // The look-up walks the pages and objects with positions of its own: a
  // walk of the pages and of Main's objects around it goes on where it was.
  EXPECT_EQ(l.prj->GetFirstPage(), pg);
  EXPECT_EQ(pg->GetFirstObj(), ref);
  count = 10;
  l.prj->GetReferenceInfo(inner, pairs, count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(pg->GetNextObj()->GetClassId(), 20u);
  EXPECT_EQ(l.prj->GetNextPage(), popup);
  EXPECT_EQ(l.prj->GetNextPage(), nullptr);
}

TEST(Reader, ObjectLookupsAndModes) {
  Dl c;
  Button(c, 0, false);
  SimpleTextKind(c, 14, {0});
  Loaded l = LoadBytes(OnePage(c, 2));
  ASSERT_TRUE(l.ok);
  CPageXData* pg = l.prj->GetFirstPage();
  EXPECT_EQ(pg->GetObj(RECT{10, 20, 110, 70}), pg->GetFirstObj());
  EXPECT_EQ(pg->GetObjEnclosing(RECT{10, 20, 110, 70}), pg->GetFirstObj());
  // The rectangle 20, 30, 40, 50 lies within the button's 10, 20, 110, 70, which is enough for
  // GetObjEnclosing.
  EXPECT_EQ(pg->GetObjEnclosing(RECT{20, 30, 40, 50}), pg->GetFirstObj());
  EXPECT_EQ(pg->GetObj(RECT{0, 0, 1, 1}), nullptr);
  CObjXData* b = pg->GetFirstObj();
  // The first argument picks the list: 0 for the inactive states, 1 for the active ones.
  EXPECT_EQ(b->SetMode(0, 1), 1);
  EXPECT_EQ(b->GetCurInactiveMode(), 1);
  // No state has mode 9, so the call is refused and the mode stays at 1, as GetMode confirms
  // below.
  EXPECT_EQ(b->SetMode(0, 9), 0);
  WORD m = 0;
  EXPECT_EQ(b->GetMode(0, m), 1);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(b->SetActiveState(1), 1);
  // SetActiveState reports a change and not success: the same value a second time gives 0.
  EXPECT_EQ(b->SetActiveState(1), 0);
}

// The button is written by hand to give it an active join, 12, which the generic part normally
// leaves at its default. A state of mode 3 is present, so the refusal of SetMode comes from the
// join and not from a missing state.
TEST(Reader, ModeOfAJoinDrivenListCannotBeSet) {
  Dl c;
  const std::size_t at = c.openObj(20);
  GenericPart(c, Generic{.activeJoin = 12});
  c.str("").u16(0).u16(1);
  ButtonState(c, 3, "");
  c.closeObj(at);
  Loaded l = LoadBytes(OnePage(c, 1));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  CObjXData* b = FirstObj(l);
  EXPECT_EQ(b->SetMode(1, 3), 0);
  EXPECT_EQ(b->GetCurActiveMode(), 0);
  // 99 is a marker: when GetMode fails it must leave the output untouched.
  WORD m = 99;
  EXPECT_EQ(b->GetMode(1, m), 0);
  EXPECT_EQ(m, 99);
}

TEST(Reader, StateHeadWithoutRoomForSignedFeedback) {
  Dl c;
  const std::size_t at = c.openObj(5);
  GenericPart(c);
  c.u16(1);
  const std::size_t st = c.open();
  // The head's length includes its own field: 4 bytes for the u32, 2 for the mode and 1 for the
  // level make 7. The reader has to stop there, or it would take the first byte of the text block
  // for the signed-feedback flag.
  c.u32(7).u16(2).u8(60);  // head of 7 bytes: mode and level only
  TextBlock(c, Text{.text = "x", .tail = 0});
  c.close(st);
  c.closeObj(at);
  Loaded l = LoadBytes(OnePage(c, 1));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  // 2 is the mode written in the head and not a position, as the list has a single state.
  CObjStateXData* s = FirstObj(l)->GetInactiveState(2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->IsSignedFeedback(), 0);
  EXPECT_EQ(s->GetTranslucentLevel(), 60);
  EXPECT_EQ(s->GetTextState()->GetTextStyle(), 0);
  EXPECT_EQ(s->GetTextState()->GetBitmapFontName(), nullptr);
}

// lfFaceName has room for 32 characters including the closing zero, so of the 40 given 31 remain.
// Copying more would run past the array.
TEST(Reader, TextFaceNameKeepsThirtyOneCharacters) {
  Dl c;
  TextObject(c, Text{.text = "x",
                     .face = std::string(40, 'F'),
                     .textStyle = 3,
                     .fringeColor = 0x12,
                     .scrollOffset = 9,
                     .wrapped = 1});
  Loaded l = LoadBytes(OnePage(c, 1));
  ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
  CObjTextStateXData* t = FirstObj(l)->GetInactiveState(0)->GetTextState();
  EXPECT_EQ(std::string(t->GetFont()->lfFaceName), std::string(31, 'F'));
  EXPECT_EQ(t->GetTextStyle(), 3);
  EXPECT_EQ(t->GetFringeColor(), 0x12u);
  EXPECT_EQ(t->GetScrollTextOffset(), 9);
  EXPECT_EQ(t->IsWordWrapped(), 1);
  EXPECT_EQ(t->GetFont()->lfPitchAndFamily, 34);
}

// The reference from GetDrawText keeps its own hold on the text. The caller may go on using
// "first" while SetDrawText puts "second" in its place.
TEST(Reader, DrawTextSnapshotsSurviveReplacement) {
  Dl c;
  TextObject(c, Text{.text = "first"});
  Loaded l = LoadBytes(OnePage(c, 1));
  ASSERT_TRUE(l.ok);
  CObjTextStateXData* t = FirstObj(l)->GetInactiveState(0)->GetTextState();
  CDrawTextRef before = t->GetDrawText();
  t->SetDrawText("second");
  EXPECT_STREQ(before.bytes, "first");
  EXPECT_STREQ(t->GetDrawText().bytes, "second");
  t->SetDrawText("");
  // An empty text clears the draw text to null, and the text as read stays available through
  // GetText.
  EXPECT_EQ(t->GetDrawText().bytes, nullptr);
  EXPECT_STREQ(t->GetText(), "first");
}

// What scripts and joins change at run time on a text and a picture: each
// change keeps the others and the values read, in either order.
TEST(Reader, RunTimeChangesOfATextAndAPictureKeepEachOther) {
  enum Step { kOffsets, kDrawText, kName, kPath, kRefresh };
  // Single steps first, then pairs in both orders, then longer mixes, because values that share
  // storage may be lost in one order and kept in the other.
  const std::vector<std::vector<Step>> orders = {
      {kOffsets},
      {kDrawText},
      {kName},
      {kPath},
      {kOffsets, kDrawText},
      {kDrawText, kOffsets},
      {kName, kPath},
      {kPath, kName},
      {kRefresh},
      {kPath, kRefresh, kName},
      {kOffsets, kName, kDrawText, kPath, kRefresh},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    Dl c;
    Button(c, 0, true);
    Loaded l = LoadBytes(OnePage(c, 1));
    ASSERT_TRUE(l.ok) << l.prj->GetLoadError();
    CObjStateXData* s = FirstObj(l)->GetInactiveState(0);
    CObjTextStateXData* t = s->GetTextState();
    CObjGraphicStateXData* g = s->GetGraphicState();
    // The values as read are noted before the first step. The path may be null, which std::string
    // cannot be built from, so null and an empty path count as equal here and in the comparison
    // below.
    const std::string readPath = g->GetDGDefFilePath() ? g->GetDGDefFilePath() : "";
    const DWORD readRefresh = g->GetDGRefreshRate();
    bool offsets = false, drawText = false, name = false, path = false, refresh = false;
    for (const Step step : order) {
      switch (step) {
        case kOffsets:
          t->SetTextRectLeftDelta(-4);
          t->SetTextRectTopDelta(9);
          offsets = true;
          break;
        case kDrawText:
          t->SetDrawText("Stop");
          drawText = true;
          break;
        case kName:
          g->SetGraphicName("btn_down.png");
          name = true;
          break;
        case kPath:
          g->SetDGDefFilePath("dg/live.xml");
          path = true;
          break;
        case kRefresh:
          g->SetDGRefreshRate(250);
          refresh = true;
          break;
      }
      // The comparisons run after every step and not just at the end. With {kName, kPath}, the
      // second round expects the new path and still the name btn_down.png.
      EXPECT_EQ(t->GetTextRectLeftDelta(), offsets ? -4 : 0);
      EXPECT_EQ(t->GetTextRectTopDelta(), offsets ? 9 : 0);
      EXPECT_STREQ(t->GetDrawText().bytes, drawText ? "Stop" : "Go");
      EXPECT_STREQ(t->GetText(), "Go");
      EXPECT_STREQ(g->GetGraphicName(), name ? "btn_down.png" : "btn_up.png");
      EXPECT_EQ(std::string(g->GetDGDefFilePath() ? g->GetDGDefFilePath() : ""), path ? "dg/live.xml" : readPath);
      EXPECT_EQ(g->GetDGRefreshRate(), refresh ? 250u : readRefresh);
    }
  }
}

TEST(Reader, ProgressIsReportedPerItem) {
  // The callback is a plain function pointer, so the lambda cannot capture a local; the list is
  // static for that reason. It is cleared because it would outlive a repeated run of the test.
  static std::vector<std::pair<unsigned long, unsigned long>> calls;
  calls.clear();
  auto progress = [](unsigned long step, unsigned long total, unsigned long colour, char*) {
    calls.emplace_back(total, colour);
    EXPECT_EQ(step, 1u);
    // The load below succeeds with 0 returned from each call, so 0 does not stop it.
    return 0;
  };
  CPrjXData prj;
  const auto bytes = RichProject(2, 3);
  ASSERT_EQ(prj.LoadPrjDataFromMemory(bytes.data(), bytes.size(), progress), 1) << prj.GetLoadError();
  ASSERT_EQ(calls.size(), 3u);  // two pages, one sound
  // The total is that of the section in progress and not of the whole load: 2 for the pages, then
  // 1 for the sound. The colour changes with the section.
  EXPECT_EQ(calls[0], std::make_pair(2ul, 0x0000FFul));
  EXPECT_EQ(calls[2], std::make_pair(1ul, 0xFF0000ul));
}
