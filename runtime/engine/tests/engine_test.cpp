// The engine's lifecycle and traffic: loading, status texts, join updates
// to objects and pages, sends, commands, the page-join timer, navigation.
#include <gtest/gtest.h>

#include <functional>

#include <thread>

#include "engine_fixture.h"
#include "qvgditesting/testing.h"
#include "qvui/clock.h"
#include "qvui/msgloop.h"
#include "velkordata/threadregistry.h"
#include "velkorengine/kindx.h"
#include "velkorengine/soundx.h"

using namespace enginetest;

namespace {

State Look(COLORREF face, const std::string& text = "", unsigned mode = 0) {
  State s;
  s.mode = mode;
  s.look = State::Flat(face, 1, RGB(0, 0, 0));
  s.text = State::Label(text);
  return s;
}

// Main: two buttons (join 1; join 2 flipping to Setup), a gauge (10), a
// serial text (20), a digital gauge (11). Setup: one button (3). The sound
// manager page: the key click.
std::vector<std::uint8_t> StandardProject(Project p = Project{}) {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .join = 100, .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 1, .shape = 0, .style = 0}, "",
                 {Look(RGB(200, 200, 200), "One")}, {Look(RGB(0, 200, 0), "On")});
  });
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 120, .top = 10, .right = 220, .bottom = 50, .join = 2, .shape = 0, .style = 0},
                 "Setup", {Look(RGB(200, 200, 200), "Setup")}, {Look(RGB(0, 0, 200), "Setup")});
  });
  main.objects.push_back([](Dl& d) {
    GaugeRecord(d, Generic{.left = 10, .top = 60, .right = 110, .bottom = 80, .join = 10, .shape = 0, .style = 0}, 0,
                Look(RGB(255, 255, 255)), Indicator{.colour = RGB(255, 0, 0)}, 100, 0);
  });
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 0));
    s.text = Text{.type = 1, .indirect = 20, .colour = 0, .justification = 4, .height = -13};
    BorderRecord(d, Generic{.left = 10, .top = 90, .right = 210, .bottom = 110, .shape = 0, .style = 0}, {s});
  });
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(0, 0, 0));
    s.text = Text{.type = 0, .colour = RGB(0, 255, 0), .justification = 5, .height = -13};
    NumberRecord(d, 12, Generic{.left = 220, .top = 60, .right = 310, .bottom = 80, .join = 11, .shape = 0, .style = 0},
                 {3, 2}, s);
  });
  PageSpec setup{Page{.name = "Setup", .bg = RGB(0, 0, 128), .join = 101, .width = 320, .height = 240}, {}};
  setup.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 3, .shape = 0, .style = 0},
                 "Main", {Look(RGB(200, 200, 200), "Back")}, {});
  });
  PageSpec sounds{Page{.name = "_QUORVEL_Sound_Manager_QUORVEL_", .width = 320, .height = 240}, {}};
  sounds.objects.push_back([](Dl& d) { SoundRecord(d, Generic{.join = 0xFFFFFFFFu}, "click.wav"); });
  sounds.objects.push_back([](Dl& d) { SoundRecord(d, Generic{.join = 30}, "chime.wav"); });
  return ProjectBytes(p, {main, setup, sounds}, {},
                      {SoundSpec{"click.wav", Wave(8, 1)}, SoundSpec{"chime.wav", Wave(16, 2)}});
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
};

TEST_F(EngineTest, LoadsAProjectAndShowsItsFirstPage) {
  Harness h(StandardProject());
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  EXPECT_EQ(h.engine->GetPageCount(), 3);
  EXPECT_EQ(h.engine->GetCurrentPage(), 0);
  EXPECT_EQ(h.engine->GetPage("MAIN"), h.engine->GetPage(0));
  EXPECT_EQ(h.engine->GetNextScriptablePage(2), nullptr);
  EXPECT_EQ(h.engine->GetNextScriptablePage(1), h.engine->GetPage(1));
  h.engine->InvalidateRect(nullptr, true);
  h.Settle();
  EXPECT_EQ(h.Pixel(300, 200), RGB(255, 255, 255));  // the page background
  EXPECT_EQ(h.Pixel(60, 15), RGB(200, 200, 200));    // the first button's face
}

TEST_F(EngineTest, LoadFailuresGiveTheirStatusTexts) {
  {
    TestEngine e(nullptr, nullptr);
    EXPECT_EQ(e.Create(0, 240, "/nowhere/", nullptr), 0);
    EXPECT_EQ(e.GetPrjXData(), nullptr);  // nothing loaded
    EXPECT_EQ(e.Create(320, 240, "/nowhere/", nullptr), 0);
    EXPECT_STREQ(e.GetStatusMsg(0), "Could not be initialized from the display list.");
  }
  {
    Harness h(ProjectBytes(Project{}, {}));
    EXPECT_FALSE(h.created);
    EXPECT_EQ(h.engine->GetLastStatus(), CXEngine::kStatusNoPages);
    EXPECT_STREQ(h.engine->GetStatusMsg(0), "No pages in the display list.");
    EXPECT_EQ(h.engine->GetStatusMsg(0x1000104), nullptr);
    EXPECT_EQ(h.engine->GetLastStatus(), 0x1000104);
  }
  // A page that cannot be built. A record whose parts do not fit fails the
  // open on whichever page it is, found by the open's walk of the records.
  // Otherwise: as the first page, the open fails with its status; as
  // another page, it is found when that page is first asked for after the
  // open (the first page shows), gives the same status, a log line with
  // the reason and the host's page failure, and stays unshown.
  struct Case {
    const char* what;
    std::function<void(Dl&)> object;
    unsigned long refuse;
    int status;
    const char* message;
    const char* reason;
    bool refusedAtTheOpen;
  } cases[] = {
      // A border, which these pages are made unable to make.
      {"object refused", [](Dl& d) { BorderRecord(d, Generic{}, {Look(RGB(1, 2, 3))}); }, 2, 0x1000103,
       "Could not initialize an object in a page in the display list. [B][0]", "", false},
      // A record of an unknown class too short for its own head.
      {"page record damaged", [](Dl& d) { d.u32(99).u32(4); }, 0, CXEngine::kStatusPageFailed,
       "Could not initialize a page in the display list. [B]", ": object record length 4 is shorter than its own head",
       true},
      // A picture whose state count its own record cannot hold: the page's
      // record is whole.
      {"object record damaged",
       [](Dl& d) {
         const std::size_t at = d.openObj(19);
         GenericPart(d);
         d.u16(5000);
         d.closeObj(at);
       },
       0, CXEngine::kStatusPageFailed, "Could not initialize a page in the display list. [B]",
       ": state count 5000 exceeds what the record holds", false},
  };
  for (const Case& c : cases) {
    for (const bool first : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (first ? ", first page" : ", second page"));
      PageSpec a{Page{.name = "A"}, {}};
      PageSpec b{Page{.name = "B"}, {c.object}};
      Harness h(ProjectBytes(Project{.firstPage = first ? "B" : "A"}, {a, b}), 320, 240,
                [&](TestEngine& e) { e.refuseClass = c.refuse; });
      const bool refused = first || c.refusedAtTheOpen;
      EXPECT_EQ(h.created, !refused);
      if (!refused) {
        EXPECT_FALSE(h.engine->IsPageBuilt(1));
        EXPECT_EQ(h.host.logs.size(), 0u);
        EXPECT_EQ(h.engine->GetPage(1), nullptr);
      }
      EXPECT_EQ(h.engine->GetLastStatus(), c.status);
      const std::string message = h.engine->GetStatusMsg(0);
      EXPECT_EQ(message, c.message);
      ASSERT_NE(h.engine->GetPrjXData(), nullptr);
      const std::string error = h.engine->GetPrjXData()->GetLoadError();
      if (*c.reason) {
        EXPECT_EQ(error.rfind("damaged display list at offset ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      } else {
        EXPECT_EQ(error, "");
      }
      if (refused) {
        // A failed open builds nothing more, whatever comes in after it.
        h.engine->OnXDigital(1, 0);
        EXPECT_EQ(h.engine->GetPrjXData()->PageIndex().Head()->GetBuildState(), CPageXData::BuildState::kIndexed);
        EXPECT_TRUE(h.host.failures.empty());
        continue;
      }
      EXPECT_EQ(h.engine->GetPage("B"), nullptr);
      ASSERT_NE(h.engine->GetPage(0), nullptr);
      EXPECT_EQ(h.engine->GetCurrentPage(), 0);
      ASSERT_EQ(h.host.logs.size(), 1u);
      EXPECT_EQ(h.host.logs[0], message + (error.empty() ? "" : " " + error));
      ASSERT_EQ(h.host.failures.size(), 1u);
      EXPECT_EQ(h.host.failures[0], message + "|" + error);
    }
  }
}

// A display list whose second or last page record is damaged is refused
// at the open with that page named, whichever page is shown first, and
// nothing is built: not the first page, not an object.
TEST_F(EngineTest, ADamagedSecondOrLastPageRecordRefusesTheOpen) {
  const char* names[] = {"Main", "Lights", "Sub", "Last"};
  for (const int damaged : {1, 3}) {
    SCOPED_TRACE(names[damaged]);
    std::vector<PageSpec> pages;
    for (int i = 0; i < 4; ++i) {
      PageSpec page{Page{.name = names[i], .subpage = i == 2 ? 1u : 0u}, {}};
      page.objects.push_back([](Dl& d) {
        ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 60, .bottom = 40, .join = 9}, "", {Look(RGB(9, 9, 9))},
                     {Look(RGB(0, 200, 0))});
      });
      // An object record that says it runs past its page.
      if (i == damaged) page.objects.push_back([](Dl& d) { d.u32(20).u32(100000); });
      pages.push_back(page);
    }
    Harness h(ProjectBytes(Project{.firstPage = "Main"}, pages));
    EXPECT_FALSE(h.created);
    EXPECT_EQ(h.engine->GetLastStatus(), CXEngine::kStatusPageFailed);
    EXPECT_EQ(std::string(h.engine->GetStatusMsg(0)),
              std::string("Could not initialize a page in the display list. [") + names[damaged] + "]");
    const std::string error = h.engine->GetPrjXData()->GetLoadError();
    EXPECT_EQ(error.rfind("damaged display list at offset ", 0), 0u) << error;
    EXPECT_NE(error.find("object record length 100000 runs past the end of its enclosing record"), std::string::npos)
        << error;
    EXPECT_EQ(CErrorInfo::GetLastErrorCode(), CErrorInfo::kDamaged);
    for (int i = 0; i < 4; ++i) {
      const CPageXData* data = h.engine->GetPrjXData()->PageIndex().At(i);
      EXPECT_EQ(data->GetBuildState(),
                i == damaged ? CPageXData::BuildState::kDamaged : CPageXData::BuildState::kIndexed);
      EXPECT_EQ(data->Objects().Head(), nullptr);
    }
    EXPECT_EQ(h.engine->GetCurrentPage(), -1);
    EXPECT_TRUE(h.host.logs.empty());
  }
}

// A video window is a record the project data steps over: its page loads
// with the other objects and shows them.
TEST_F(EngineTest, APageWithAVideoWindowShowsItsOtherObjects) {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    BorderRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .shape = 0, .style = 0},
                 {Look(RGB(0, 128, 0))});
  });
  main.objects.push_back([](Dl& d) {
    const std::size_t at = d.openObj(23);
    GenericPart(d);
    d.u32(1).u32(2).u32(3).u32(4).u16(0).u16(0).str("");
    d.closeObj(at);
  });
  main.objects.push_back([](Dl& d) {
    BorderRecord(d, Generic{.left = 120, .top = 10, .right = 220, .bottom = 50, .shape = 0, .style = 0},
                 {Look(RGB(0, 0, 128))});
  });
  Harness h(ProjectBytes(Project{.firstPage = "Main"}, {main}));
  ASSERT_TRUE(h.created);
  CPageX* page = h.engine->GetPage("Main");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetObjCount(), 3);
  int made = 0;
  for (CObjX* o = page->GetHeadObj(); o; o = o->m_pNext) ++made;
  EXPECT_EQ(made, 2);
  h.engine->InvalidateRect(nullptr, true);
  h.Settle();
  EXPECT_EQ(h.Pixel(60, 30), RGB(0, 128, 0));
  EXPECT_EQ(h.Pixel(170, 30), RGB(0, 0, 128));
  EXPECT_EQ(h.Pixel(300, 200), RGB(255, 255, 255));
}

TEST_F(EngineTest, AProjectWithoutItsFirstPageLoadsButShowsNothing) {
  Harness h(StandardProject(Project{.firstPage = "Nowhere"}));
  ASSERT_TRUE(h.created);
  EXPECT_EQ(h.engine->GetCurrentPage(), -1);
  EXPECT_EQ(h.engine->OnPostCreate(), 0);
  EXPECT_EQ(h.engine->OnDestroy(), 0);
  EXPECT_EQ(h.engine->OnDraw(h.engine->GetOffscreenDC()), 0);
}

TEST_F(EngineTest, ThePageJoinGoesOnAfterCreateAndOffBeforeDestruction) {
  Harness h(StandardProject());
  EXPECT_EQ(h.engine->OnPostCreate(), 1);
  EXPECT_EQ(h.engine->OnDestroy(), 1);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 100=1", "D 100=0"}));
}

TEST_F(EngineTest, SetUrlKeepsTheBytesAndTwoZeros) {
  TestEngine e(nullptr, nullptr);
  e.SetURL("abc", 3);
  EXPECT_EQ(std::string(e.GetURL(), 5), std::string("abc\0\0", 5));
}

TEST_F(EngineTest, DigitalJoinsReachTheirObjectsAndRedrawOnlyThem) {
  Harness h(StandardProject());
  EXPECT_EQ(h.On(1), 1);
  EXPECT_EQ(h.On(999), 0);  // no record: only the script hears of it
  h.Settle();
  EXPECT_EQ(h.host.paints, 1);
  ASSERT_EQ(h.host.painted.size(), 1u);
  EXPECT_EQ(h.host.painted[0].left, 10);
  EXPECT_EQ(h.host.painted[0].right, 110);
  EXPECT_EQ(h.Pixel(60, 15), RGB(0, 200, 0));  // the active look
  EXPECT_EQ(h.script.events, (std::vector<std::string>{"digital 1=1", "digital 999=1"}));
  // The same value again changes nothing and paints nothing.
  h.On(1);
  h.Settle();
  EXPECT_EQ(h.host.paints, 1);
  h.Off(1);
  h.Settle();
  EXPECT_EQ(h.Pixel(60, 15), RGB(200, 200, 200));
}

TEST_F(EngineTest, ABurstOfUpdatesToOneObjectRedrawsItOnce) {
  Harness h(StandardProject());
  for (int v = 1; v <= 100; ++v) h.Analog(11, static_cast<unsigned short>(v));
  h.Settle();
  EXPECT_EQ(h.host.paints, 1);
  ASSERT_EQ(h.host.painted.size(), 1u);
  EXPECT_EQ(h.DrawText(h.Object(0, 4)), "1.00");
}

TEST_F(EngineTest, APageJoinFlipsToItsPageAndBack) {
  Harness h(StandardProject());
  EXPECT_EQ(h.On(101), 1);
  EXPECT_EQ(h.engine->GetCurrentPage(), 1);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 100=0", "D 101=1"}));
  h.Settle();
  EXPECT_EQ(h.Pixel(300, 200), RGB(0, 0, 128));
  // The return-page join flips back even though no record carries it.
  h.On(14);
  EXPECT_EQ(h.engine->GetCurrentPage(), 0);
}

// The open builds the first page only; the work posted after it (or the
// first join) builds the sound page, whose sounds play whatever page is
// shown, but not the setup page; a page join turning on builds its page
// and flips to it as when every page was built at the open.
TEST_F(EngineTest, TheOpenBuildsTheFirstPageAndAPageJoinBuildsItsPage) {
  for (const bool joinFirst : {true, false}) {
    SCOPED_TRACE(joinFirst ? "join first" : "posted work first");
    ProjectFolder folder(StandardProject());
    PanelWindow window;
    RecordingHost host;
    TestEngine engine(window.Handle(), nullptr);
    engine.SetHost(&host);
    ASSERT_EQ(engine.Create(320, 240, folder.Path().c_str(), nullptr), 1) << engine.GetStatusMsg(0);
    std::vector<CPageXData::BuildState> states;
    for (CPageXData* p : engine.GetPrjXData()->PageIndex()) states.push_back(p->GetBuildState());
    EXPECT_EQ(states,
              (std::vector<CPageXData::BuildState>{CPageXData::BuildState::kBuilt, CPageXData::BuildState::kIndexed,
                                                   CPageXData::BuildState::kIndexed}));
    EXPECT_FALSE(engine.IsBuildComplete());
    EXPECT_EQ(engine.GetCurrentPage(), 0);
    if (!joinFirst) {
      for (int i = 0; i < 8 && qvui::PumpMessages() > 0; ++i) {
      }
      EXPECT_FALSE(engine.IsPageBuilt(1));
      EXPECT_TRUE(engine.IsPageBuilt(2));
    }
    EXPECT_EQ(engine.OnXDigital(101, 0), 1);
    EXPECT_EQ(engine.GetCurrentPage(), 1);
    EXPECT_EQ(engine.TakeSends(), (std::vector<std::string>{"D 100=0", "D 101=1"}));
    for (CPageXData* p : engine.GetPrjXData()->PageIndex())
      EXPECT_EQ(p->GetBuildState(), CPageXData::BuildState::kBuilt);
    // The setup page's button has its join.
    int value = -1;
    EXPECT_EQ(engine.GetDigitalValue(3, value), 1);
    EXPECT_EQ(value, 1);
    engine.OnXDigital(3, 0);
    EXPECT_EQ(engine.GetDigitalValue(3, value), 1);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(host.logs.empty());
  }
}

// Records of one join number on several pages stand in the order of their
// pages, as when every page was built at the open, though the first page
// shown (here the second) is built before the others.
TEST_F(EngineTest, AJoinsRecordsFollowTheirPagesOrderWhateverPageWasBuiltFirst) {
  std::vector<PageSpec> pages;
  for (const char* name : {"A", "B", "C"}) {
    PageSpec p{Page{.name = name, .width = 320, .height = 240}, {}};
    p.objects.push_back([](Dl& d) {
      ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 60, .bottom = 40, .join = 7, .shape = 0, .style = 0}, "",
                   {Look(RGB(200, 200, 200), "x")}, {});
    });
    p.objects.push_back([](Dl& d) {
      ButtonRecord(d, Generic{.left = 70, .top = 10, .right = 120, .bottom = 40, .join = 9, .shape = 0, .style = 0}, "",
                   {Look(RGB(200, 200, 200), "y")}, {});
    });
    pages.push_back(p);
  }
  Harness h(ProjectBytes(Project{.firstPage = "B"}, pages));
  ASSERT_TRUE(h.created);
  // The last page is asked for before the first.
  ASSERT_NE(h.engine->GetPage(2), nullptr);
  ASSERT_NE(h.engine->GetPage(0), nullptr);
  ASSERT_TRUE(h.engine->IsBuildComplete());
  EXPECT_EQ(h.engine->GetCurrentPage(), 1);
  CXJoinList* list = h.engine->GetDigitalJoinList();
  ASSERT_NE(list, nullptr);
  std::string order;
  for (int i = 0; i < list->GetCount(); ++i) {
    CXJoin* r = list->GetAt(i);
    ASSERT_NE(r, nullptr);
    order += std::to_string(r->GetJoin()) + ":" + (r->GetPageX() ? r->GetPageX()->GetData()->GetPageName() : "-") + " ";
  }
  EXPECT_EQ(order, "7:A 7:B 7:C 9:A 9:B 9:C ");
  // The array ends with its terminator behind the last record.
  ASSERT_GT(list->Slots().size(), static_cast<std::size_t>(list->GetCount()));
  EXPECT_EQ(list->Slots()[static_cast<std::size_t>(list->GetCount())], nullptr);
}

TEST_F(EngineTest, SendsGoNowhereWithoutSocketListAndTheSerialFormRefusesANegativeLength) {
  CXEngine e(nullptr, nullptr);
  EXPECT_EQ(e.SendXDigital(5, 1, 0), 0);
  EXPECT_EQ(e.SendXAnalog(5, 1), 0);
  char text[] = "x";
  EXPECT_EQ(e.SendXSerial(5, text, -1), 0);
}

class Simulation : public CXSimulMode {
 public:
  int SimulateDigital(void* c, int join, int value) override {
    log.push_back("D" + std::to_string(join) + "=" + std::to_string(value) +
                  (c == reinterpret_cast<void*>(-1) ? "" : "?"));
    return 1;
  }
  int SimulateAnalog(void*, int join, int value) override {
    log.push_back("A" + std::to_string(join) + "=" + std::to_string(value));
    return 1;
  }
  void* GetSimulHost() override { return this; }
  std::vector<std::string> log;
};

TEST_F(EngineTest, ASimulationTargetTakesDigitalAndAnalogSends) {
  CXEngine e(nullptr, nullptr);
  Simulation sim;
  e.SetSimulMode(&sim);
  EXPECT_EQ(e.SendXDigital(5, 1, 1), 1);
  EXPECT_EQ(e.SendXAnalog(6, 7), 1);
  char text[] = "x";
  EXPECT_EQ(e.SendXSerial(5, text, 1), 0);  // serial sends never go there
  EXPECT_EQ(sim.log, (std::vector<std::string>{"D5=1", "A6=7"}));
}

TEST_F(EngineTest, ClearAllResetsEveryObjectAndOtherCommandsDoNothing) {
  Harness h(StandardProject());
  h.On(1);
  h.Analog(11, 1234);
  h.Serial(20, "Hello");
  EXPECT_EQ(h.engine->OnXCommand(5, 0, 0), 0);
  EXPECT_EQ(h.DrawText(h.Object(0, 4)), "2.34");
  EXPECT_EQ(h.engine->OnXCommand(0, 0, 0), 1);
  EXPECT_EQ(h.DrawText(h.Object(0, 3)), "");
  EXPECT_EQ(h.DrawText(h.Object(0, 4)), "0.00");
  EXPECT_EQ(h.Object(0, 0)->GetXJoinDigital()->GetValue(), 1);
  EXPECT_EQ(h.engine->OnXCommand(22, 0, 0), 1);
  EXPECT_EQ(h.script.events.back(), "clear all");
}

TEST_F(EngineTest, TheConnectionStateShowsOnAnalogJoin17517) {
  PageSpec main{Page{.name = "Main"}, {}};
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(0, 0, 0));
    s.text = Text{.colour = RGB(255, 255, 255)};
    NumberRecord(d, 12, Generic{.join = 17517, .shape = 0, .style = 0}, {1, 0}, s);
  });
  Harness h(ProjectBytes(Project{}, {main}));
  ASSERT_TRUE(h.created);
  EXPECT_EQ(h.engine->OnCSConnectionChanged(3), 1);
  EXPECT_EQ(h.DrawText(h.Object(0, 0)), "3");
}

TEST_F(EngineTest, SerialAndAnalogValuesCanBeAskedOfTheEngine) {
  Harness h(StandardProject());
  h.Serial(20, "Hello");
  h.Analog(10, 42);
  char buffer[16];
  int length = 0;
  EXPECT_EQ(h.engine->GetSerialValue(20, length, buffer, sizeof buffer), 1);
  EXPECT_EQ(length, 5);
  EXPECT_STREQ(buffer, "Hello");
  EXPECT_EQ(h.engine->GetSerialValue(20, length, buffer, 7), 0);  // no room for the text and its zeros
  EXPECT_EQ(h.engine->GetSerialValue(21, length, buffer, sizeof buffer), 0);
  unsigned short value = 0;
  EXPECT_EQ(h.engine->GetAnalogValue(10, value), 1);
  EXPECT_EQ(value, 42);
  int digital = 5;
  EXPECT_EQ(h.engine->GetDigitalValue(1, digital), 1);
  EXPECT_EQ(digital, 1);
}

TEST_F(EngineTest, WithTransmitDelayOnlyTheLastPageJoinGoesOut) {
  qvui::VirtualClock clock;
  Harness h(StandardProject());
  h.engine->SetPageJoinXmitDelayON(1);
  h.On(101);  // Main -> Setup
  h.On(100);  // Setup -> Main
  h.On(101);  // Main -> Setup
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 100=0", "D 101=0", "D 100=0"}));
  clock.Advance(1499);
  h.Settle();
  EXPECT_TRUE(h.engine->TakeSends().empty());
  clock.Advance(1);
  h.Settle();
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 101=1"}));
  clock.Advance(5000);
  h.Settle();
  EXPECT_TRUE(h.engine->TakeSends().empty());
}

TEST_F(EngineTest, ButtonsSendTheirJoinAndTheKeyClickPlays) {
  Harness h(StandardProject());
  CSoundX::SetKeyClickMode(1);
  h.Press(20, 20);
  h.Release(500, 500);  // the release goes to the button wherever it happens
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 1=1 r", "D 1=0 r"}));
  ASSERT_EQ(h.sound.played.size(), 1u);
  EXPECT_EQ(h.sound.played[0].size(), Wave(8, 1).size());
  EXPECT_EQ(h.script.events, (std::vector<std::string>{"press Main 0 20,20", "release Main 0 500,500"}));
  // A muted click plays nothing.
  h.engine->OnSetKeyClick(0);
  h.Press(20, 20);
  h.Release(20, 20);
  EXPECT_EQ(h.sound.played.size(), 1u);
  h.engine->OnSetKeyClick(1);
  CSoundX::SetKeyClickMode(0);
}

TEST_F(EngineTest, AButtonWithAPageFlipFlipsAndSendsItsJoin) {
  Harness h(StandardProject());
  h.Press(150, 20);
  EXPECT_EQ(h.engine->GetCurrentPage(), 1);
  h.Release(150, 20);
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 100=0", "D 101=1", "D 2=1 r", "D 2=0 r"}));
  ASSERT_GE(h.script.events.size(), 3u);
  EXPECT_EQ(h.script.events[0], "press Main 1 150,20");
  EXPECT_EQ(h.script.events[1], "pre-hide Main");
  EXPECT_EQ(h.script.events[2], "pre-show Setup");
  h.Settle();  // the show and hide events follow the first drawing
  EXPECT_NE(std::find(h.script.events.begin(), h.script.events.end(), "show Setup"), h.script.events.end());
}

TEST_F(EngineTest, AScriptThatRefusesTheShowCancelsTheFlip) {
  Harness h(StandardProject());
  h.script.refuseShow = IXScriptHost::kRefuseShow;
  h.Press(150, 20);
  EXPECT_EQ(h.engine->GetCurrentPage(), 0);
  EXPECT_EQ(h.engine->DoPageFlip(h.engine->GetPage(1), 1), IXScriptHost::kRefuseShow);
  h.script.refuseShow = 0;
  EXPECT_EQ(h.engine->DoPageFlip(h.engine->GetPage(0), 1), 0x20003u);
  EXPECT_EQ(h.engine->DoPageFlip(h.engine->GetPage(1), 1), 0u);
  EXPECT_EQ(h.engine->GetCurrentPage(), 1);
}

}  // namespace

namespace {

class ReportingEngine : public TestEngine {
 public:
  using TestEngine::TestEngine;
  int OnPrjXDataProc(unsigned int what, int join, int value, char* text, unsigned long extra) override {
    reports.push_back(std::to_string(what) + ":" + std::to_string(join) + "=" + std::to_string(value));
    return CXEngine::OnPrjXDataProc(what, join, value, text, extra);
  }
  std::vector<std::string> reports;
};

TEST_F(EngineTest, ReportsOfAWorkerReachTheEngineOfItsMasterThread) {
  ReportingEngine engine(nullptr, nullptr);
  const DWORD master = qvui::GetCurrentThreadId();
  std::thread worker([master] {
    MasterThreadFinder::SetMasterThread(qvui::GetCurrentThreadId(), master);
    CXEngine::PrjXDataProc(2, 17, 300, nullptr, 0);
  });
  worker.join();
  std::thread stranger([] { EXPECT_EQ(CXEngine::PrjXDataProc(2, 18, 1, nullptr, 0), 1); });
  stranger.join();
  EXPECT_EQ(engine.reports, (std::vector<std::string>{"2:17=300"}));
}

TEST_F(EngineTest, TheLastEngineBuiltSetsTheSpecialJoins) {
  Harness first(StandardProject(Project{.returnPage = 14}));
  Harness second(StandardProject(Project{.returnPage = 41}));
  ASSERT_TRUE(first.created && second.created);
  EXPECT_EQ(CXEngine::GetReturnPageJoin(), 41u);
  EXPECT_EQ(CXEngine::GetSoundFeedbackJoin(), 11u);
}

}  // namespace
