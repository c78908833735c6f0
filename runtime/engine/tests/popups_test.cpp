// Message popups, popup windows, sounds and the debug join list.
#include <gtest/gtest.h>

#include <thread>

#include "engine_fixture.h"
#include "qvcore/codec.h"
#include "qvgditesting/testing.h"
#include "qvui/msgloop.h"
#include "qvui/screen.h"
#include "velkordata/threadregistry.h"
#include "velkorengine/debuginfo.h"
#include "velkorengine/popups.h"
#include "velkorengine/soundx.h"

using namespace enginetest;

namespace {

State Look(COLORREF face) {
  State s;
  s.look = State::Flat(face);
  return s;
}

// The fonts are pinned before each test because several tests compare exact pixels. The screen
// provider is global to the process, so TearDown clears it and a FixedScreen set by one test can't
// decide popup positions in the next.
class Popups : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(qv::gdi::testing::PinFonts()); }
  void TearDown() override { qv::ui::SetScreenProvider(nullptr); }
};

// ---- message popups ----

TEST_F(Popups, AMessagePopupNeedsAWindowAndAMessage) {
  // The surface starts in an odd colour, so any pixel the refused calls paint would show. The
  // return value alone proves little, as a popup that is drawn returns 0 too.
  qv::gdi::testing::Surface s(400, 300, 24, false, RGB(1, 2, 3));
  PanelWindow window;
  EXPECT_EQ(CXMessage::Popup(window.Handle(), s.dc(), nullptr, "t", 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(CXMessage::Popup(nullptr, s.dc(), "text", "t", 0, 0, 0, 0, 0), 0);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) ASSERT_EQ(s.Pixel(x, y), RGB(1, 2, 3));
}

TEST_F(Popups, AMessagePopupSitsCentredOrAtTheTopOfANarrowWorkArea) {
  PanelWindow window;
  velkorengine::RegisterPanelWindow(window.Handle(), SIZE{400, 300});
  auto screen = std::make_unique<qv::ui::FixedScreen>();
  screen->AddMonitor(CRect(0, 0, 1920, 1080), CRect(0, 0, 1920, 1040));
  // The window covers 400 by 300 on the screen with its corner at 100,100. The expected centre is
  // 200,150, so the result is counted from the window's own corner: a box of 360 by 220 running
  // from 20,40 to 380,260.
  screen->SetWindowRect(window.Handle(), CRect(100, 100, 500, 400));
  qv::ui::SetScreenProvider(std::move(screen));
  RECT r = CXMessage::PopupRect(window.Handle());
  EXPECT_EQ(r.left, 200 - 180);
  EXPECT_EQ(r.top, 150 - 110);
  EXPECT_EQ(r.right, 200 + 180);
  EXPECT_EQ(r.bottom, 150 + 110);
  auto narrow = std::make_unique<qv::ui::FixedScreen>();
  // This work area is 200 wide, too narrow for the 360 wide box. The popup then shrinks to 180 by
  // 180 and is no longer centred: its left 15 is 10 + 5 and its top 45 is 20 + 25.
  narrow->AddMonitor(CRect(10, 20, 210, 500), CRect(10, 20, 210, 480));
  narrow->SetWindowRect(window.Handle(), CRect(10, 20, 200, 300));
  qv::ui::SetScreenProvider(std::move(narrow));
  r = CXMessage::PopupRect(window.Handle());
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.top, 45);
  EXPECT_EQ(r.right, 195);
  EXPECT_EQ(r.bottom, 225);
  // The registration is keyed by the window's handle, so it is taken back while the window still
  // exists.
  velkorengine::UnregisterPanelWindow(window.Handle());
}

// A message or a title longer than its 259 bytes keeps whole characters: a
// double-byte character that does not fit is left out, never half kept.
TEST_F(Popups, ALongMessageOrTitleIsCutBeforeADoubleByteCharacterThatDoesNotFit) {
  // The using declarations make these members callable from the test through the struct's public
  // access, whatever access they have in CXMessage.
  struct Probe : CXMessage {
    using CXMessage::GetMsg;
    using CXMessage::GetTitle;
    using CXMessage::SetMsg;
    using CXMessage::SetTitle;
  };
  // The code page is a process-wide setting, so it is saved here and put back at the end. Other
  // tests would otherwise measure and cut their text by the rules of code page 932.
  const int codePage = qv::GetAnsiCodePage();
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  const std::string kept(258, 'a');
  // In code page 932, 0x83 opens a double-byte character and 0x41 is its second byte. The pair
  // takes bytes 259 and 260, so a plain cut at 259 would leave a lone 0x83; the result must stop
  // at 258.
  const std::string text = kept + "\x83\x41" + "b";
  Probe p;
  p.SetMsg(text.c_str());
  p.SetTitle(text.c_str());
  EXPECT_EQ(std::string(p.GetMsg()), kept);
  EXPECT_EQ(std::string(p.GetTitle()), kept);
  qv::SetAnsiCodePage(codePage);
}

// A style of 0 falls back to the error icon, the same one that 0x10 chooses.
TEST_F(Popups, TheStyleChoosesTheIcon) {
  EXPECT_EQ(CXMessage::LeftIcon(0x30), CXMessage::IconExclamation);
  EXPECT_EQ(CXMessage::LeftIcon(0x40), CXMessage::IconInformation);
  EXPECT_EQ(CXMessage::LeftIcon(0x20), CXMessage::IconQuestion);
  EXPECT_EQ(CXMessage::LeftIcon(0x10), CXMessage::IconError);
  EXPECT_EQ(CXMessage::LeftIcon(0), CXMessage::IconError);
}

TEST_F(Popups, AMessagePopupBlendsItsFaceOverThePanel) {
  PanelWindow window;
  velkorengine::RegisterPanelWindow(window.Handle(), SIZE{400, 300});
  qv::gdi::testing::Surface s(400, 300, 24, false, RGB(255, 255, 255));
  // In a panel of 400 by 300 the box runs from 20,40 to 380,260, which is where the probe points
  // below come from. 0x30 asks for the exclamation icon.
  EXPECT_EQ(CXMessage::Popup(window.Handle(), s.dc(), "Connection lost", "", 0, 0x30, RGB(0, 0, 0), RGB(255, 255, 255),
                             RGB(200, 0, 0)),
            0);
  // Outside the box nothing changed; inside, the black face at level 25
  // over white: 255 * 64 / 256 per channel.
  EXPECT_EQ(s.Pixel(5, 5), RGB(255, 255, 255));
  // This point is 40 in from the left edge and 10 above the bottom edge of the box, so it shows
  // plain face.
  EXPECT_EQ(s.Pixel(20 + 40, 260 - 10), RGB(63, 63, 63));
  // One pixel inside the left edge the frame colour comes out unmixed, so the blend applies to the
  // face and not to the frame.
  EXPECT_EQ(s.Pixel(21, 150), RGB(200, 0, 0));  // the frame
  velkorengine::UnregisterPanelWindow(window.Handle());
}

TEST_F(Popups, TheMessageFlagIsSharedByAMasterThreadsWorkers) {
  CXMessage::Push();
  EXPECT_EQ(CXMessage::IsXMessage(), 1);
  const DWORD master = qvui::GetCurrentThreadId();
  int seen = -1, other = -1;
  // The worker names this thread as its master before it reads the flag, and so sees the pushed
  // value. The stranger skips that step and reads 0. Joining each thread before the checks makes
  // its result safe to read here.
  std::thread worker([&] {
    MasterThreadFinder::SetMasterThread(qvui::GetCurrentThreadId(), master);
    seen = CXMessage::IsXMessage();
  });
  worker.join();
  std::thread stranger([&] { other = CXMessage::IsXMessage(); });
  stranger.join();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(other, 0);
  CXMessage::Pop();
  EXPECT_EQ(CXMessage::IsXMessage(), 0);
}

// ---- popup windows ----

std::vector<std::uint8_t> PopupProject() {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {}};
  // Builds one popup page. Its own join shows and hides it, while four analog joins in a row from
  // base carry left, top, width and height.
  auto popup = [](const std::string& name, std::uint32_t join, std::uint32_t base) {
    PageSpec p{Page{.name = name,
                    .subpage = 1,
                    .bg = RGB(0, 0, 200),
                    .join = join,
                    .width = 100,
                    .height = 80,
                    .popup = 1,
                    .popLeft = 30,
                    .popTop = 40,
                    .jl = base,
                    .jt = base + 1,
                    .jw = base + 2,
                    .jh = base + 3},
               {}};
    // The record is written later, when ProjectBytes runs this function, and by then the popup
    // lambda has returned. The join is therefore captured by value; a reference to the parameter
    // would dangle.
    p.objects.push_back([join](Dl& d) {
      ButtonRecord(d, Generic{.left = 0, .top = 0, .right = 40, .bottom = 40, .join = join + 1, .shape = 0, .style = 0},
                   "", {Look(RGB(0, 200, 0))}, {});
    });
    return p;
  };
  // Pop1 has join 200, its button 201 and its position joins 300 to 303. Pop2 has 210, 211 and 310
  // to 313.
  return ProjectBytes(Project{.firstPage = "Main"}, {main, popup("Pop1", 200, 300), popup("Pop2", 210, 310)});
}

TEST_F(Popups, PopupWindowsAreMadeHiddenWithTheirNamesAndJoins) {
  // Popup numbers keep counting through the whole process, so earlier tests may have moved them
  // on. The next number is read before any popup is made, and the names below are checked relative
  // to it.
  const int number = CPopupWndList::NextPopupNumber();
  CPopupWndList* list = nullptr;
  Harness h(PopupProject(), 320, 240, [&](TestEngine& e) {
    list = new CPopupWndList(h.window.Handle(), &e);
    e.SetPopupWndList(list);
  });
  ASSERT_TRUE(h.created) << h.engine->GetStatusMsg(0);
  ASSERT_EQ(list->GetCount(), 2);
  list->OnPostCreate();
  CPopupWnd* first = list->GetPopup(0);
  // The class name carries the popup's number while the title carries the number plus one.
  EXPECT_EQ(first->GetClassName(), "OdnPopupWindow" + std::to_string(number));
  EXPECT_EQ(first->GetTitle(), "Odn Popup Window " + std::to_string(number + 1));
  EXPECT_EQ(list->GetPopup(1)->GetClassName(), "OdnPopupWindow" + std::to_string(number + 1));
  EXPECT_EQ(list->GetPopup(1)->GetTitle(), "Odn Popup Window " + std::to_string(number + 2));
  EXPECT_FALSE(first->IsVisible());
  int joins[8] = {0};
  // Two popups with four joins each need room for eight. A buffer of seven gets a count of 0, not
  // a partial list.
  EXPECT_EQ(list->GetAllXAnalogJoins(joins, 7), 0);
  EXPECT_EQ(list->GetAllXAnalogJoins(joins, 8), 8);
  // The order for each popup is top, left, height, width, which is why 301 comes before 300 and
  // 303 before 302.
  EXPECT_EQ(std::vector<int>(joins, joins + 8), (std::vector<int>{301, 300, 303, 302, 311, 310, 313, 312}));
  int digital[2] = {0};
  EXPECT_EQ(list->GetAllXDigitalJoins(digital, 2), 2);
  EXPECT_EQ(digital[1], 210);
  EXPECT_EQ(list->GetPopupHWnd(210), list->GetPopup(1)->GetHWnd());
  // No popup has join 999, and the answer for an unknown join is 1.
  EXPECT_EQ(list->GetPopupWndDefState(999, 0), 1);
}

TEST_F(Popups, PopupWindowsShowMoveDrawAndTakeTouches) {
  CPopupWndList* list = nullptr;
  Harness h(PopupProject(), 320, 240, [&](TestEngine& e) {
    list = new CPopupWndList(h.window.Handle(), &e);
    e.SetPopupWndList(list);
  });
  ASSERT_TRUE(h.created);
  list->OnPostCreate();
  CPopupWnd* pop = list->GetPopup(0);
  // The return value tells whether the state changed: the first show gives 1, and the repeated
  // show of a visible popup gives 0.
  EXPECT_EQ(list->OnShowPopupWnd(200, 1), 1);
  EXPECT_EQ(list->OnShowPopupWnd(200, 1), 0);
  EXPECT_TRUE(pop->IsVisible());
  // A popup that is shown moves to the end of the z-order list.
  EXPECT_EQ(list->GetZOrder().back(), pop);
  // Pending messages are worked off before the pixels are read. The point 10,10 lies in the 40 by
  // 40 button, and 60,60 on the bare page.
  h.Settle();
  EXPECT_EQ(pop->GetSurfaceBitmap()->Pixel(60, 60), RGB(0, 0, 200));
  EXPECT_EQ(pop->GetSurfaceBitmap()->Pixel(10, 10), RGB(0, 200, 0));
  // Join 300 is Pop1's left and 302 its width, so the values arrive as the window's new position
  // and size.
  EXPECT_EQ(list->OnXAnalog(300, 55), 1);
  EXPECT_EQ(pop->GetLeft(), 55);
  EXPECT_EQ(list->OnXAnalog(302, 120), 1);
  EXPECT_EQ(pop->GetWidth(), 120);
  // A press held while the popup hides gets its release at the press point.
  list->OnLButtonDown(pop->GetHWnd(), velkorengine::MK_LBUTTON, velkorengine::MakePoint(10, 10));
  // TakeSends also empties the record, so the next check sees just what the hiding adds. 201 is
  // the button's join, one above the popup's own 200.
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 201=1 r"}));
  // No button-up is sent in this test. Hiding has to end the press itself, or the join would stay
  // on and the popup would keep the capture.
  list->OnShowPopupWnd(200, 0);
  h.Settle();
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 201=0 r"}));
  EXPECT_FALSE(pop->IsCaptured());
}

// ---- sounds ----

class Sounds : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> Project() {
    PageSpec main{Page{.name = "Main"}, {}};
    // The record says CHIME.wav and the stored sound is chime.wav, so the lookup has to ignore
    // case for the sound to play.
    main.objects.push_back([](Dl& d) { SoundRecord(d, Generic{.join = 30}, "CHIME.wav"); });
    // The method has the same name as the project type, so the type needs its namespace here.
    return ProjectBytes(dltest::Project{.firstPage = "Main"}, {main}, {}, {SoundSpec{"chime.wav", Wave(16, 2)}});
  }
};

TEST_F(Sounds, ASoundPlaysWhenItsJoinTurnsOn) {
  Harness h(Project());
  ASSERT_TRUE(h.created);
  h.On(30);
  h.On(30);  // on again without off: nothing
  EXPECT_EQ(h.sound.played.size(), 1u);
  EXPECT_EQ(h.sound.played[0], Wave(16, 2));
  h.Off(30);
  EXPECT_EQ(h.sound.played.size(), 1u);
  // Muted by the project's sound-mute join: the value is still recorded.
  h.On(12);
  EXPECT_EQ(CSoundX::IsSoundMute(), 1);
  // The join turns on while muted: nothing plays, but the engine now holds it as on. After the
  // mute ends, another On is no change and stays silent too; it takes Off and then On to play the
  // second sound.
  h.On(30);
  h.Off(12);
  h.On(30);
  EXPECT_EQ(h.sound.played.size(), 1u);
  h.Off(30);
  h.On(30);
  EXPECT_EQ(h.sound.played.size(), 2u);
}

// Two switches feed one answer: clicks are mute if the mode is 0 or if MuteClick(1) was called.
// Both are static, so the last two calls leave mode 0 and no explicit mute for whichever test
// follows.
TEST_F(Sounds, KeyClicksAreMutedWhileTheKeyClickModeIs0) {
  CSoundX::SetKeyClickMode(0);
  CSoundX::MuteClick(0);
  EXPECT_EQ(CSoundX::IsKeyClickMute(), 1);
  CSoundX::SetKeyClickMode(1);
  EXPECT_EQ(CSoundX::IsKeyClickMute(), 0);
  CSoundX::MuteClick(1);
  EXPECT_EQ(CSoundX::IsKeyClickMute(), 1);
  CSoundX::MuteClick(0);
  CSoundX::SetKeyClickMode(0);
}

TEST_F(Sounds, TheStopThreadSendsTheFeedbackJoinOffWhenAPlaybackEnds) {
  Harness h(Project());
  ASSERT_TRUE(h.created);
  auto* sound = dynamic_cast<CSoundX*>(h.Object(0, 0));
  auto* event = new CSoundEvent(sound);
  sound->SetSoundEventPtr(event);
  // There is one stop event at a time. While it exists, asking for another gives null, and once
  // the stop has been handled a new one can be made, as the second half does.
  ASSERT_NE(event->CreateDSPlayStoppedEvent(), nullptr);
  EXPECT_EQ(event->CreateDSPlayStoppedEvent(), nullptr);
  EXPECT_EQ(event->CreateDSBStopThread(), 1);
  event->SignalPlayStopped();
  // The send comes from a wait on another thread, so the test pumps messages until it shows up,
  // for at most 5000 ms, instead of checking at once.
  ASSERT_TRUE(qvui::PumpUntil([&] { return !h.engine->sends.empty(); }, 5000));
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 11=0"}));
  // The next sound wakes the suspended thread.
  ASSERT_NE(event->CreateDSPlayStoppedEvent(), nullptr);
  EXPECT_EQ(event->CreateDSBStopThread(), 1);
  event->SignalPlayStopped();
  // The second round waits for the count of reported stops, and Settle then delivers what is still
  // queued before the sends are compared.
  ASSERT_TRUE(qvui::PumpUntil([&] { return event->GetStopsReported() == 2; }, 5000));
  h.Settle();
  EXPECT_EQ(h.engine->TakeSends(), (std::vector<std::string>{"D 11=0"}));
}

// ---- the debug join list ----

class Snapshot : public CDebugInfo {
 public:
  using CDebugInfo::CDebugInfo;
  std::vector<std::uint8_t> last;
  // One byte more than length is copied, to keep the closing zero that follows the data. This is
  // why the expected dumps end in an extra 00.
  void ExportDebugJoinList(char* buffer, unsigned long length) override { last.assign(buffer, buffer + length + 1); }
};

TEST(DebugInfo, AnEngineWithoutJoinsGivesThreeEmptySections) {
  TestEngine e(nullptr, nullptr);
  Snapshot info(&e);
  info.SetDebugMode(1);
  info.InitDebugInfo();
  // Each section opens with a four-byte length, high byte first, that counts itself. An empty
  // section is therefore 4, and the thirteenth byte is the closing zero.
  EXPECT_EQ(qvtest::Hex(info.last), "00 00 00 04 00 00 00 04 00 00 00 04 00");
  EXPECT_EQ(info.GetAnalogLength(), 4u);
}

TEST(DebugInfo, TheSnapshotHoldsEveryJoinWithItsValue) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  PageSpec main{Page{.name = "Main"}, {}};
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(0, 0, 0));
    s.text = Text{.colour = 0};
    NumberRecord(d, 12, Generic{.join = 5, .shape = 0, .style = 0}, {3, 0}, s);
  });
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(0, 0, 0));
    s.text = Text{.colour = 0};
    NumberRecord(d, 12, Generic{.join = 5, .shape = 0, .style = 0}, {3, 0}, s);
  });
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(0, 0, 0));
    // The text is indirect through serial join 7, which is how that join gets into the snapshot.
    s.text = Text{.type = 1, .indirect = 7, .colour = 0};
    BorderRecord(d, Generic{.shape = 0, .style = 0}, {s});
  });
  // The sound and click joins are set to 0 and so stay out of the list, leaving the return-page
  // join 9 as the one digital entry.
  Harness h(ProjectBytes(Project{.soundFb = 0, .soundMute = 0, .clickMute = 0, .returnPage = 9}, {main}));
  ASSERT_TRUE(h.created);
  Snapshot* info = new Snapshot(h.engine.get());
  h.engine->SetDebugInfo(info);
  info->SetDebugMode(1);
  EXPECT_EQ(h.engine->GetPrjXData()->IsDebugMode(), 1);
  h.Analog(5, 0x1234);
  h.Serial(7, "abc");
  // Worked lengths: analog 4 + 4 for the join + 2 for the value = 0A; digital 4 + 4 + 1 = 09;
  // serial 4 + 4 + 2 for the text length + 3 letters = 0D.
  info->InitDebugInfo();
  // Analog 5 once (two records); digital: the return-page join of the
  // project; serial 7 with its three letters.
  EXPECT_EQ(qvtest::Hex(info->last), qvtest::Hex(qvtest::Bytes("00 00 00 0A 00 00 00 05 12 34 "
                                                               "00 00 00 09 00 00 00 09 01 "
                                                               "00 00 00 0D 00 00 00 07 00 03 'abc' 00")));
  // A text longer than when the lists were built still fits.
  h.Serial(7, std::string(300, 'x'));
  info->InitDebugInfo();
  // The serial section is now 4 + 4 + 2 = 10 bytes before its 300 letters, and the last 1 is the
  // closing zero. The analog and digital sections keep their 10 and 9 bytes.
  EXPECT_EQ(info->last.size(), 10u + 9u + 10u + 300u + 1u);
  EXPECT_EQ(info->GetSerialLength(), 4u + 6u + 300u);
}

TEST(DebugInfo, JoinEntriesStayOrderedAndUnique) {
  CDebugJoinList list;
  // The order of these joins takes the insertion through its cases: 9 goes into an empty list, 3
  // and 1 in front of the head, 7 and 5 between two entries.
  for (int join : {9, 3, 7, 5, 1}) {
    auto* record = new CXJoinAnalog;
    record->SetJoin(join);
    ASSERT_EQ(list.InsertJoinEntryByOrder(new CDebugJoinInfo(record, nullptr, nullptr, 1, 0)), 1);
  }
  auto* again = new CXJoinAnalog;
  again->SetJoin(7);
  auto* duplicate = new CDebugJoinInfo(again, nullptr, nullptr, 1, 0);
  EXPECT_EQ(list.InsertJoinEntryByOrder(duplicate), 0);
  // A refused entry is not taken over by the list, so the caller still owns it and deletes it.
  delete duplicate;
  std::vector<int> order;
  // The links are of the base type CElement, and the cast is valid because this list was filled
  // with CDebugJoinInfo entries.
  for (CElement* e = list.GetHead(); e; e = e->m_pNext) order.push_back(static_cast<CDebugJoinInfo*>(e)->GetJoin());
  EXPECT_EQ(order, (std::vector<int>{1, 3, 5, 7, 9}));
  for (int join : {1, 3, 5, 7, 9}) EXPECT_EQ(list.GetEntry(join)->GetJoin(), join);
  EXPECT_EQ(list.GetEntry(4), nullptr);
  list.RemoveEntry(5);
  EXPECT_EQ(list.GetEntry(5), nullptr);
  EXPECT_EQ(list.GetCount(), 4);
}

}  // namespace
