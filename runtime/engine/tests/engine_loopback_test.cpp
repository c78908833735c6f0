// The engine behind a host's socket list, talking to the controller
// simulator over loopback: joins arrive and redraw, touches send joins, and
// "this connection only" sends reach one controller.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "qvgditesting/testing.h"
#include "qvui/msgloop.h"
#include "velkorcommsim/controllersim.h"
#include "velkorcommsim/recordinglist.h"
#include "velkorengine/objx.h"
#include "velkorengine/popups.h"

using namespace enginetest;
using velkorsim::ControllerSim;

namespace {

// What a host's socket list does with the updates: hands them to its
// engine, telling it which connection they came from.
class EngineList : public velkorsim::RecordingSocketList {
 public:
  using CSocketList::OnXAnalog;
  using CSocketList::OnXDigital;
  using CSocketList::OnXSerial;
  using CSocketList::SetConnectionWhoFiredEvent;
  // Null until SetUp has built the engine, and null again from the start of TearDown. The join
  // handlers below answer 0 in that time, so an update that comes early or late does no harm.
  CXEngine* engine = nullptr;
  void SetConnectionWhoFiredEvent(INT64 id) override {
    if (engine) engine->SetConnectionWhoFiredEvent(reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
  }
  int OnXDigital(int join, int value, int) override { return engine ? engine->OnXDigital(join, value) : 0; }
  int OnXAnalog(int join, unsigned short value, int) override { return engine ? engine->OnXAnalog(join, value) : 0; }
  // The engine is given a writable buffer, so the text is copied first. The copy is made by
  // length, which keeps zero bytes inside the text, and it lives only until this call returns.
  int OnXSerial(int join, const char* text, int length, bool f1, int, bool f2, bool wide) override {
    std::string copy(text ? text : "", text ? static_cast<std::size_t>(length) : 0);
    return engine ? engine->OnXSerial(join, copy.data(), length, f1, f2, wide) : 0;
  }
};

State Look(COLORREF face) {
  State s;
  s.look = State::Flat(face);
  return s;
}

// The order of the objects matters: the tests reach the border by stepping twice from the head
// object. The joins are 1 for the button, 10 for the slider and 20 for the border's text.
std::vector<std::uint8_t> Project() {
  PageSpec main{Page{.name = "Main", .bg = RGB(255, 255, 255), .width = 320, .height = 240}, {}};
  main.objects.push_back([](Dl& d) {
    ButtonRecord(d, Generic{.left = 10, .top = 10, .right = 110, .bottom = 50, .join = 1, .shape = 0, .style = 0}, "",
                 {Look(RGB(200, 200, 200))}, {Look(RGB(0, 200, 0))});
  });
  main.objects.push_back([](Dl& d) {
    // The slider is 100 pixels wide and its range is 0 to 100, so a touch's distance from the left
    // edge is also its value.
    SliderRecord(d, Generic{.left = 10, .top = 60, .right = 110, .bottom = 80, .join = 10, .shape = 0, .style = 0}, 0,
                 0, false, Look(RGB(255, 255, 255)), Indicator{.colour = RGB(255, 0, 0)}, false, 100, 0);
  });
  main.objects.push_back([](Dl& d) {
    State s = Look(RGB(255, 255, 255));
    // This text has no fixed content: it shows what arrives on serial join 20.
    s.text = Text{.type = 1, .indirect = 20, .colour = 0};
    BorderRecord(d, Generic{.left = 10, .top = 90, .right = 210, .bottom = 110, .shape = 0, .style = 0}, {s});
  });
  // Inside this namespace the plain name Project finds the function above, so the record type
  // needs its own namespace in front.
  return ProjectBytes(dltest::Project{.firstPage = "Main"}, {main});
}

class EngineLoopback : public ::testing::Test {
 protected:
  static constexpr int kWait = 5000;
  ControllerSim sim;
  EngineList list;
  velkorsim::HostXSocket* c = nullptr;
  ProjectFolder folder{Project()};
  PanelWindow window;
  RecordingHost host;
  std::unique_ptr<CXEngine> engine;

  // The list gets its engine pointer before Open connects, so updates that come with the
  // connection already reach the engine. Create needs the project folder on disk, which the member
  // initializer has written by then.
  void SetUp() override {
    ASSERT_TRUE(qv::gdi::testing::PinFonts());
    ASSERT_TRUE(list.CreateSockets());
    c = list.AddController(3, sim.Port());
    ASSERT_NE(c, nullptr);
    engine = std::make_unique<CXEngine>(window.Handle(), &list);
    engine->SetHost(&host);
    list.engine = engine.get();
    ASSERT_EQ(engine->Create(320, 240, folder.Path().c_str(), nullptr), 1);
    Open(c);
  }
  // The pointer is cleared first so that the list can't call an engine that is gone. The engine
  // holds the list's address, so it is destroyed before the list shuts down.
  void TearDown() override {
    list.engine = nullptr;
    engine.reset();
    list.OnDestroy();
  }
  // The connection completes through messages to the list's window, so the test thread must pump
  // until the status changes. A failed ASSERT ends only this helper, not its caller.
  void Open(velkorsim::HostXSocket* s) {
    list.CreateConnections(1);
    ASSERT_TRUE(s->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55));
    ASSERT_TRUE(s->Connect());
    ASSERT_TRUE(qvui::PumpUntil([&] { return s->GetHardwareStatus() == HWSTATUS_CONNECTED; }, kWait));
  }
  // Asks with a wait of 0 each time, so the test thread goes on pumping messages between tries.
  // The number n counts what the simulator has gathered since its frames were cleared, not what is
  // new since the last call.
  bool AwaitJoins(ControllerSim& s, std::size_t n, std::vector<velkorsim::Join>* out) {
    return qvui::PumpUntil([&] { return s.WaitForJoins(n, 0, out); }, kWait);
  }
};

TEST_F(EngineLoopback, JoinsFromTheControllerChangeThePicture) {
  engine->DrawPage();
  // DrawPage fills the offscreen picture without telling the host, so a paint counted later comes
  // from the joins.
  EXPECT_EQ(host.paints, 0);
  // The last argument is the value on the wire, where false means on, so this frame gives the
  // button its active green face.
  sim.Send(velkorsim::DigitalFrame(0x1234, 1, false));
  sim.Send(velkorsim::SerialFrame(0x1234, 20, "Hello"));
  // The two frames may come in two turns: the picture is waited on until
  // the text has come too.
  CObjX* text = engine->GetPage(0)->GetHeadObj()->m_pNext->m_pNext;
  const auto shownText = [&] {
    const char* bytes = text->GetCurrentMode()->GetTextState()->GetDrawText().bytes;
    return std::string(bytes ? bytes : "");
  };
  // A paint alone isn't enough, as it may show just the button. The empty list of invalid
  // rectangles tells that the redraw for the text is done too.
  ASSERT_TRUE(qvui::PumpUntil(
      [&] { return host.paints > 0 && shownText() == "Hello" && engine->GetInvalidRects().empty(); }, kWait));
  // The condition never holds, so this simply pumps for the whole time and lets late work finish
  // before the picture is read.
  qvui::PumpUntil([] { return false; }, 50);
  EXPECT_EQ(engine->GetOffscreenBitmap()->Pixel(60, 15), RGB(0, 200, 0));
  EXPECT_EQ(shownText(), "Hello");
  sim.Send(velkorsim::DigitalFrame(0x1234, 1, true));
  ASSERT_TRUE(
      qvui::PumpUntil([&] { return engine->GetOffscreenBitmap()->Pixel(60, 15) == RGB(200, 200, 200); }, kWait));
}

TEST_F(EngineLoopback, TouchesSendTheirJoinsToTheController) {
  // Drops what came in while connecting, so that the count of three below covers this test's
  // touches alone.
  sim.ClearFrames();
  engine->OnLButtonDown(0, velkorengine::MakePoint(20, 20));
  engine->OnLButtonUp(0, velkorengine::MakePoint(20, 20));
  // x = 60 is 50 pixels from the slider's left edge at 10, which gives the value 50. The press and
  // release together send it once.
  engine->OnLButtonDown(0, velkorengine::MakePoint(60, 70));
  engine->OnLButtonUp(0, velkorengine::MakePoint(60, 70));
  std::vector<velkorsim::Join> joins;
  ASSERT_TRUE(AwaitJoins(sim, 3, &joins));
  ASSERT_EQ(joins.size(), 3u);
  // The held button's press and release keep their order; the slider's
  // value goes its own way (a held digital join is repeated by the socket
  // list's service thread).
  std::vector<std::string> digital, analog;
  for (const velkorsim::Join& j : joins) {
    const std::string line = std::to_string(j.join) + "=" + std::to_string(j.value);
    if (j.kind == velkorsim::Join::Digital) digital.push_back(line);
    if (j.kind == velkorsim::Join::Analog) analog.push_back(line);
  }
  EXPECT_EQ(digital, (std::vector<std::string>{"1=1", "1=0"}));
  EXPECT_EQ(analog, (std::vector<std::string>{"10=50"}));
}

TEST_F(EngineLoopback, ThisConnectionOnlySendsReachThatControllerAlone) {
  ControllerSim second;
  velkorsim::HostXSocket* c2 = list.AddController(4, second.Port());
  ASSERT_NE(c2, nullptr);
  Open(c2);
  sim.ClearFrames();
  second.ClearFrames();
  char text[] = "only you";
  // The first argument picks the connection; the 8 is the length of the text without its closing
  // zero.
  EXPECT_EQ(engine->SendXSerial(c2, 33, text, 8), 1);
  EXPECT_EQ(engine->SendXDigital(c2, 34, 1, 0), 1);
  EXPECT_EQ(engine->SendXAnalog(c2, 35, 777), 1);
  std::vector<velkorsim::Join> joins;
  ASSERT_TRUE(AwaitJoins(second, 3, &joins));
  EXPECT_EQ(joins[0].text, "only you");
  EXPECT_EQ(joins[1].join, 34);
  EXPECT_EQ(joins[1].value, 1);
  EXPECT_EQ(joins[2].value, 777);
  // Every connection (the socket list itself) and a connection that is
  // gone: everyone, and no one.
  EXPECT_EQ(engine->SendXDigital(engine->GetSocketList(), 36, 1, 0), 1);
  // No connection has this made-up handle, so the send answers 0 and join 37 must turn up nowhere.
  EXPECT_EQ(engine->SendXDigital(reinterpret_cast<void*>(0x10), 37, 1, 0), 0);
  ASSERT_TRUE(AwaitJoins(sim, 1, &joins));
  // Four is the running total: the three sends to this controller alone and then join 36.
  ASSERT_TRUE(AwaitJoins(second, 4, &joins));
  // Gives a stray frame time to arrive; without this pause the exact counts below could pass too
  // early.
  qvui::PumpUntil([] { return false; }, 50);
  // Asking for 0 joins doesn't wait: it reads back what has come so far.
  sim.WaitForJoins(0, 0, &joins);
  ASSERT_EQ(joins.size(), 1u);  // the first controller had none of the others
  EXPECT_EQ(joins[0].join, 36);
  second.WaitForJoins(0, 0, &joins);
  ASSERT_EQ(joins.size(), 4u);
  EXPECT_EQ(joins[3].join, 36);
  second.Close();
}

}  // namespace
