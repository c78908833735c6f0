// Pages: flips by name, the history and "Return", addresses, touches on
// subpages, and the renderer's partial redraws.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "qvgditesting/testing.h"
#include "velkorcomm/xmessages.h"
#include "velkorengine/objx.h"
#include "velkorengine/popups.h"
#include "velkorengine/subpagex.h"

using namespace enginetest;

namespace {

State Look(COLORREF face, const std::string& text = "") {
  State s;
  s.look = State::Flat(face);
  s.text = State::Label(text);
  return s;
}

// The size matches the harness's default panel of 320 by 240. A page with a join sends it as the
// page comes and goes; the tests that pass 0 expect no page sends among their touches.
PageSpec PlainPage(const std::string& name, std::uint32_t join, COLORREF bg) {
  PageSpec p{Page{.name = name, .bg = bg, .join = join, .width = 320, .height = 240}, {}};
  return p;
}

class Pages : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

// The path is A, B, back to A, then B, C, back to B and back to A. "Return" takes a step off the
// history instead of adding one, so the second one in a row reaches A and doesn't bounce back to
// C.
TEST_F(Pages, FlipsFindPagesByNameIgnoringCaseAndKeepAHistory) {
  Harness h(ProjectBytes(Project{.firstPage = "A"}, {PlainPage("A", 1, RGB(1, 1, 1)), PlainPage("B", 2, RGB(2, 2, 2)),
                                                     PlainPage("C", 3, RGB(3, 3, 3))}));
  ASSERT_TRUE(h.created);
  CPageX* a = h.engine->GetPage(0);
  a->DoPageFlip("b");
  EXPECT_EQ(h.engine->GetCurrentPage(), 1);
  h.engine->GetCurrentPageX()->DoPageFlip("Return");
  EXPECT_EQ(h.engine->GetCurrentPage(), 0);
  EXPECT_EQ(h.engine->GetPrevPageID(), -1);  // the history stepped back
  h.engine->GetCurrentPageX()->DoPageFlip("B");
  h.engine->GetCurrentPageX()->DoPageFlip("C");
  h.engine->GetCurrentPageX()->DoPageFlip("RETURN");
  EXPECT_EQ(h.engine->GetCurrentPage(), 1);
  h.engine->GetCurrentPageX()->DoPageFlip("Return");
  EXPECT_EQ(h.engine->GetCurrentPage(), 0);
  // Each flip sends two joins, first the old page's with 0 and then the new page's with 1, so six
  // flips make twelve sends. The first, A to B, gives "D 1=0" and "D 2=1".
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 1=0", "D 2=1", "D 2=0", "D 1=1", "D 1=0", "D 2=1",
                                                             "D 2=0", "D 3=1", "D 3=0", "D 2=1", "D 2=0", "D 1=1"}));
  h.Settle();
  EXPECT_EQ(h.Pixel(5, 5), RGB(1, 1, 1));
}

TEST_F(Pages, AFlipToTheShownPageOnlyRecordsThePreviousPage) {
  Harness h(ProjectBytes(Project{.firstPage = "A"}, {PlainPage("A", 1, 0), PlainPage("B", 2, 0)}));
  ASSERT_TRUE(h.created);
  EXPECT_EQ(h.engine->GetPrevPage(), nullptr);
  h.engine->GetCurrentPageX()->DoPageFlip("a");
  EXPECT_EQ(h.engine->GetCurrentPage(), 0);
  // The page becomes its own predecessor, where there was none before. As nothing is left or
  // entered, no page join is sent.
  EXPECT_EQ(h.engine->GetPrevPage(), h.engine->GetPage(0));
  EXPECT_TRUE(h.engine->TakeSends().empty());
}

TEST_F(Pages, UnknownPagesAreIgnoredWithALogLineAndAddressesGoToTheHost) {
  Harness h(ProjectBytes(Project{.firstPage = "A"}, {PlainPage("A", 1, 0)}));
  ASSERT_TRUE(h.created);
  h.engine->GetCurrentPageX()->DoPageFlip("Nowhere");
  EXPECT_EQ(h.engine->GetCurrentPage(), 0);
  ASSERT_EQ(h.host.logs.size(), 1u);
  EXPECT_EQ(h.host.logs[0], "Page flip to \"Nowhere\" ignored: the project has no such page");
  // A name that is neither a page nor an address is only logged; no message goes to the panel
  // window.
  EXPECT_TRUE(PanelWindow::Messages().empty());
  {
    // The name the message stands for is the engine's, not the caller's.
    std::string address = "http://panel.local/help";
    h.engine->GetCurrentPageX()->DoPageFlip(address.c_str());
    // Assigning the same length writes over the characters in place, so an engine that had kept
    // the caller's pointer would now read only '#'.
    address.assign(address.size(), '#');
  }
  // The address is announced by a message to the panel window, which is seen only once the queue
  // has run.
  h.Settle();
  ASSERT_EQ(PanelWindow::Messages().size(), 1u);
  const PanelWindow::Message m = PanelWindow::Messages()[0];
  EXPECT_EQ(m.message, velkorcomm::WM_XHTTPFLIP);
  std::string address;
  // The message doesn't carry the text itself: its wParam is the key under which the engine hands
  // the address over, once.
  EXPECT_TRUE(h.engine->TakeHttpFlip(m.wParam, address));
  EXPECT_EQ(address, "http://panel.local/help");
  EXPECT_FALSE(h.engine->TakeHttpFlip(m.wParam, address));  // taken once
  EXPECT_EQ(h.engine->GetCurrentPage(), 0);
  EXPECT_EQ(h.host.logs.size(), 1u);
}

TEST_F(Pages, AJoinOfAButtonAndAPageUpdatesTheButtonAndFlips) {
  // Two records of join 20, a button and a page: value 0 (on) updates the
  // button and flips to the page.
  PageSpec a = PlainPage("A", 1, 0);
  a.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 0, .top = 0, .right = 20, .bottom = 20, .join = 20, .shape = 0, .style = 0}, "",
                 {Look(RGB(9, 9, 9))}, {Look(RGB(90, 90, 90))});
  });
  Harness h(ProjectBytes(Project{.firstPage = "A"}, {a, PlainPage("B", 20, 0)}));
  ASSERT_TRUE(h.created);
  // On sends 0 on the wire, and the join record keeps that wire value, which is why the button's
  // value is 0 below and not 1.
  h.On(20);
  EXPECT_EQ(h.engine->GetCurrentPage(), 1);
  // The button is on page 0, which is no longer shown; its join must be updated all the same.
  EXPECT_EQ(h.Object(0, 0)->GetXJoinDigital()->GetValue(), 0);
}

// A page with a button under a subpage reference; the subpage has a
// button of its own in its top-left corner.
std::vector<std::uint8_t> Layered(bool exclusive) {
  // The reference comes after the button in the list, so the subpage lies over it. It covers 50 to
  // 250 both ways, so the panel point (150, 150) is (100, 100) of the subpage, where the subpage
  // has no object, and is also inside the main page's button.
  PageSpec main = PlainPage("Main", 0, RGB(255, 255, 255));
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 100, .top = 100, .right = 200, .bottom = 200, .join = 1, .shape = 0, .style = 0},
                 "", {Look(RGB(200, 0, 0))}, {});
  });
  main.objects.push_back([](Dl& d) {
    // The reference says "pop" and the page is called "Pop": references ignore case as flips do.
    SubpageRecord(d, Generic{.left = 50, .top = 50, .right = 250, .bottom = 250, .shape = 0, .style = 0},
                  Reference{.page = "pop"});
  });
  PageSpec pop{Page{.name = "Pop",
                    .subpage = 1,
                    .bg = RGB(0, 0, 200),
                    .width = 200,
                    .height = 200,
                    .exclusive = exclusive ? 1u : 0u},
               {}};
  pop.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 0, .top = 0, .right = 20, .bottom = 20, .join = 2, .shape = 0, .style = 0}, "",
                 {Look(RGB(0, 200, 0))}, {});
  });
  return ProjectBytes(Project{.firstPage = "Main"}, {main, pop});
}

TEST_F(Pages, APressOnEmptySubpageAreaFallsThroughUnlessTheSubpageIsExclusive) {
  {
    Harness h(Layered(false));
    ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
    // The subpage has nothing at this point, so the touch goes on to the main page's button below
    // it. Its sends are marked "r" because a held button's join is repeated.
    h.Press(150, 150);
    h.Release(150, 150);
    EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 1=1 r", "D 1=0 r"}));
    h.Press(55, 55);  // the subpage's button, at (5, 5) of the subpage
    h.Release(55, 55);
    EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 2=1 r", "D 2=0 r"}));
  }
  {
    Harness h(Layered(true));
    ASSERT_TRUE(h.created);
    h.Press(150, 150);
    h.Release(150, 150);
    // An exclusive subpage keeps the touch even where it has no object, so the button below sends
    // nothing.
    EXPECT_TRUE(h.engine->TakeSends().empty());
  }
}

TEST_F(Pages, APageWithoutObjectsDrawsItsBackground) {
  Harness h(ProjectBytes(Project{.firstPage = "A"}, {PlainPage("A", 0, RGB(10, 20, 30))}));
  ASSERT_TRUE(h.created);
  EXPECT_EQ(h.engine->DrawPage(), 1);
  EXPECT_EQ(h.Pixel(160, 120), RGB(10, 20, 30));
}

// A page drawn again over what the last frame left (here, red by hand)
// begins from its background colour, and where it has none from black, as
// a surface made for the paint begins; its objects show over it.
TEST_F(Pages, APageDrawnAgainBeginsFromItsBackgroundOrBlackWithoutOne) {
  // With flag 0 the page's background colour is used; with flag 2 the page has none, though a
  // colour is still set in the record.
  for (const unsigned flag : {0u, 2u}) {
    SCOPED_TRACE(flag);
    PageSpec main = PlainPage("Main", 0, RGB(10, 20, 30));
    main.page.bgFlag = flag;
    main.objects.push_back([](Dl& d) {
      ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 90, .bottom = 50, .join = 1, .shape = 0, .style = 0}, "",
                   {Look(RGB(100, 100, 100))}, {});
    });
    Harness h(ProjectBytes(Project{}, {main}));
    ASSERT_TRUE(h.created);
    // The second pass checks a page that has already been drawn once, where leftover red would
    // show if the background were skipped.
    for (int pass = 0; pass < 2; ++pass) {
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      RECT all{0, 0, 320, 240};
      FillRect(h.engine->GetOffscreenDC(), &all, red);
      DeleteObject(red);
      EXPECT_EQ(h.engine->DrawPage(), 1);
      // (200, 150) lies outside the button and shows what the page began from; (50, 30) lies
      // inside it.
      EXPECT_EQ(h.Pixel(200, 150), flag == 2 ? RGB(0, 0, 0) : RGB(10, 20, 30));
      EXPECT_EQ(h.Pixel(50, 30), RGB(100, 100, 100));
    }
  }
}

TEST_F(Pages, OnlyTheChangedRectanglesAreDrawn) {
  PageSpec main = PlainPage("Main", 0, RGB(255, 255, 255));
  // The buttons start at x = 10, 110 and 210 and have joins 1, 2 and 3. The index is captured by
  // value because the functions run later, in ProjectBytes, when the loop is over.
  for (int i = 0; i < 3; ++i)
    main.objects.push_back([i](Dl& d) {
      ButtonRecord(d,
                   Generic{.left = 10 + 100 * i,
                           .top = 10,
                           .right = 90 + 100 * i,
                           .bottom = 50,
                           .join = static_cast<std::uint32_t>(1 + i),
                           .shape = 0,
                           .style = 0},
                   "", {Look(RGB(100, 100, 100))}, {Look(RGB(0, 250, 0))});
    });
  Harness h(ProjectBytes(Project{}, {main}));
  ASSERT_TRUE(h.created);
  // A full draw comes first, so that what is redrawn later comes from the joins alone.
  h.engine->DrawPage();
  // Paint over the middle button's place by hand: a partial redraw of the
  // other two must leave it alone.
  HBRUSH mark = CreateSolidBrush(RGB(7, 7, 7));
  RECT middle{110, 10, 190, 50};
  FillRect(h.engine->GetOffscreenDC(), &middle, mark);
  DeleteObject(mark);
  h.On(1);
  h.On(3);
  h.Settle();
  // The two changed rectangles must stay apart: one rectangle around both would also cover the
  // middle button and wipe out the mark.
  ASSERT_EQ(h.host.lastPainted.size(), 2u);
  EXPECT_EQ(h.Pixel(50, 30), RGB(0, 250, 0));
  EXPECT_EQ(h.Pixel(250, 30), RGB(0, 250, 0));
  EXPECT_EQ(h.Pixel(150, 30), RGB(7, 7, 7));
  // This point was painted by the full draw and must still be there after the partial one.
  EXPECT_EQ(h.Pixel(150, 100), RGB(255, 255, 255));
}

}  // namespace

namespace {

// The search for the touched object must go on past a reference that the point misses. The touch
// at (120, 120) is outside the subpage's 50 by 50 area and inside the button that follows it.
TEST_F(Pages, AButtonListedAfterASubpageReferenceStillTakesTouches) {
  PageSpec main = PlainPage("Main", 0, RGB(255, 255, 255));
  main.objects.push_back([](Dl& d) {
    SubpageRecord(d, Generic{.left = 0, .top = 0, .right = 50, .bottom = 50, .shape = 0, .style = 0},
                  Reference{.page = "Sub"});
  });
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 100, .top = 100, .right = 150, .bottom = 150, .join = 6, .shape = 0, .style = 0},
                 "", {Look(RGB(1, 1, 1))}, {});
  });
  PageSpec sub{Page{.name = "Sub", .subpage = 1, .width = 50, .height = 50, .exclusive = 0}, {}};
  Harness h(ProjectBytes(Project{.firstPage = "Main"}, {main, sub}));
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  h.Press(120, 120);
  h.Release(120, 120);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 6=1 r", "D 6=0 r"}));
}

// One shows Two and Two shows One, so without a limit the drawing would never end. That DrawPage
// comes back at all is the main check here.
TEST_F(Pages, SubpagesThatShowEachOtherDrawToALimitedDepth) {
  PageSpec main = PlainPage("Main", 0, RGB(255, 255, 255));
  main.objects.push_back([](Dl& d) {
    SubpageRecord(d, Generic{.left = 0, .top = 0, .right = 100, .bottom = 100, .shape = 0, .style = 0},
                  Reference{.page = "One"});
  });
  auto sub = [](const std::string& name, const std::string& other, COLORREF bg) {
    PageSpec p{Page{.name = name, .subpage = 1, .bg = bg, .width = 100, .height = 100}, {}};
    // The name is captured by copy, since this function runs after the lambda around it has
    // returned and its parameters are gone.
    p.objects.push_back([other](Dl& d) {
      SubpageRecord(d, Generic{.left = 10, .top = 10, .right = 90, .bottom = 90, .shape = 0, .style = 0},
                    Reference{.page = other});
    });
    return p;
  };
  Harness h(ProjectBytes(Project{.firstPage = "Main"},
                         {main, sub("One", "Two", RGB(1, 0, 0)), sub("Two", "One", RGB(2, 0, 0))}));
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  EXPECT_EQ(h.engine->DrawPage(), 1);
  // (5, 5) is in One, outside its reference, which starts at 10. (15, 15) is (5, 5) of Two, whose
  // own reference to One starts only at panel point 20, so Two's background shows there.
  EXPECT_EQ(h.Pixel(5, 5), RGB(1, 0, 0));
  EXPECT_EQ(h.Pixel(15, 15), RGB(2, 0, 0));
}

TEST_F(Pages, AnAppendedSerialTextKeepsItsNewestBytesWithinItsLimit) {
  PageSpec main = PlainPage("Main", 0, RGB(255, 255, 255));
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    s.text = Text{.type = 1, .indirect = 7, .colour = 0};
    BorderRecord(d, Generic{.shape = 0, .style = 0}, {s});
  });
  Harness h(ProjectBytes(Project{.firstPage = "Main"}, {main}));
  ASSERT_TRUE(h.created);
  std::string chunk(1000, 'a');
  // The 70 chunks make 70000 bytes, which is 4465 more than the limit of 65535, so the oldest
  // bytes must go.
  for (int i = 0; i < 70; ++i) {
    // The last byte of each chunk tells which one it is: for the final chunk i is 69, which gives
    // '9'.
    chunk[999] = static_cast<char>('0' + i % 10);
    // The fifth argument is the one that asks for appending; the harness's Serial helper passes
    // false there.
    h.engine->OnXSerial(7, chunk.data(), 1000, false, true, false);
  }
  CXJoinSerial* record = h.Object(0, 0)->GetXJoinSerialIndirectText();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetSize(), 65535);
  // Index 65534 is the last kept byte. A '9' there shows that the text was cut at its front and
  // not at its end.
  EXPECT_EQ(record->GetValue()[65534], '9');  // the last chunk's end
}

}  // namespace
