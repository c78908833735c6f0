// A connection to the controller simulator: handshake, joins both ways,
// heartbeats, disconnects and reconnection, in virtual time.
#include "loopback_test_util.h"

#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <thread>

#include "velkorcomm/xsocket.h"

using namespace looptest;
using qvtest::Bytes;
using qvtest::Hex;

// A send that fails as a timed-out connection's does. The kernel reports
// that (ETIMEDOUT) only after minutes of unanswered retransmissions, which
// loopback never has, so the test stands in for it: while a port is set,
// the sends of the thread that asked for the failure to that peer port
// fail; every other send is the system's.
namespace {
std::atomic<int> g_failingPort{0};
thread_local bool t_failsSends = false;

bool SendsToFailingPort(int fd) {
  const int port = g_failingPort.load();
  if (port == 0 || !t_failsSends) return false;
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  return ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 && peer.sin_family == AF_INET &&
         ntohs(peer.sin_port) == port;
}

// While it lives, the calling thread's sends to the port time out.
class TimedOutSends {
 public:
  explicit TimedOutSends(int port) {
    t_failsSends = true;
    g_failingPort = port;
  }
  ~TimedOutSends() {
    g_failingPort = 0;
    t_failsSends = false;
  }
  TimedOutSends(const TimedOutSends&) = delete;
  TimedOutSends& operator=(const TimedOutSends&) = delete;
};
}  // namespace

extern "C" ssize_t send(int fd, const void* data, size_t length, int flags) {
  using SendFunction = ssize_t (*)(int, const void*, size_t, int);
  static const auto system = reinterpret_cast<SendFunction>(::dlsym(RTLD_NEXT, "send"));
  if (SendsToFailingPort(fd)) {
    errno = ETIMEDOUT;
    return -1;
  }
  return system ? system(fd, data, length, flags) : ::sendto(fd, data, length, flags, nullptr, 0);
}

TEST_F(Loopback, ConnectAnnouncesTheIpIdAndTheControllerAccepts) {
  Open();
  Frame request;
  ASSERT_TRUE(AwaitType(0x01, &request));
  EXPECT_EQ(Wire(request), "01 00 07 7F 00 00 01 00 03 40");
  EXPECT_EQ(c->GetDeviceHandle(), 0x1234);
  // Codes 0 and 1 are followed by an update request.
  Frame update;
  ASSERT_TRUE(AwaitType(0x05, &update));
  EXPECT_EQ(Wire(update), "05 00 05 12 34 02 03 00");
  EXPECT_TRUE(HasMessage(
      list, "Connection to the control system succeeded (host = 127.0.0.1, port = " + std::to_string(sim.Port()) + ")",
      1));
  EXPECT_TRUE(HasMessage(list, "Send command to connect to VEXOL program (" + Host() + "), error code = 0", 3));
  EXPECT_TRUE(HasMessage(list, "Connection to VEXOL program succeeded (" + Host() + ")", 1));
  EXPECT_TRUE(HasMessage(list, "Connected.", 11));
  EXPECT_EQ(list.statuses.back(), 5);
  EXPECT_EQ(list.IsConnComplete(), 1);
  EXPECT_EQ(list.GetReconnectionCnt(), 0);
  EXPECT_EQ(c->IsHeartBeatsEnabled(), 1);
  EXPECT_EQ(c->IsRepeatSupported(), 1);
}

TEST_F(Loopback, AcceptanceWithoutUpdateRequest) {
  ControllerSim::Options o;
  o.responseCode = 7;
  o.flags = 0;
  sim.SetOptions(o);
  Open();
  Settle();
  for (const Frame& f : sim.Frames()) EXPECT_NE(f.type, 0x05);
  EXPECT_EQ(c->IsHeartBeatsEnabled(), 0);
  EXPECT_EQ(c->IsRepeatSupported(), 0);
}

TEST_F(Loopback, ARefusedRequestIsSilentAndRepeatedEvery20Seconds) {
  ControllerSim::Options o;
  o.responseCode = 2;
  sim.SetOptions(o);
  Connect();
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_NOTCONNECTED; }));
  EXPECT_EQ(CountMessages(list, "Failed to connect to VEXOL program"), 0);
  EXPECT_EQ(c->IsReconnecting(), 1);
  EXPECT_EQ(list.GetUnconnSocketList()->GetSocketCount(), 1);
  EXPECT_EQ(sim.ConnectRequests(), 1);
  clock.Advance(19999);
  Settle();
  EXPECT_EQ(sim.ConnectRequests(), 1);
  clock.Advance(1);
  ASSERT_TRUE(Pump([&] { return sim.ConnectRequests() == 2; }));
  // Accepted at last: the retries stop.
  o.responseCode = 1;
  sim.SetOptions(o);
  clock.Advance(20000);
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED; }));
  EXPECT_EQ(c->IsReconnecting(), 0);
  EXPECT_TRUE(HasMessage(list, "Control System Connection:\r\n    Connected.", 10));
  clock.Advance(60000);
  Settle();
  EXPECT_EQ(sim.ConnectRequests(), 3);
}

TEST_F(Loopback, JoinsTravelBothWays) {
  Open();
  sim.Send(velkorsim::DigitalFrame(0x1234, 5, false));
  sim.Send(velkorsim::DigitalFrame(0x1234, 6, true));
  sim.Send(velkorsim::AnalogFrame(0x1234, 10, 256));
  sim.Send(velkorsim::SerialFrame(0x1234, 100, "Hello"));
  ASSERT_TRUE(Pump([&] { return list.events.size() >= 4; }));
  EXPECT_EQ(list.events,
            (std::vector<std::string>{"D 5=0", "D 6=1", "A 10=256", "S 100='Hello' len=5 f1=1 f2=0 wide=0"}));
  sim.ClearFrames();
  list.SendXDigital(5, 1, -1);
  list.SendXDigital(5, 0, -1);
  list.SendXAnalog(10, 500, -1);
  list.SendXSerial(20, "abc", 3, -1);
  std::vector<velkorsim::Join> joins;
  ASSERT_TRUE(AwaitJoins(4, &joins));
  ASSERT_EQ(joins.size(), 4u);
  EXPECT_EQ(joins[0].kind, velkorsim::Join::Digital);
  EXPECT_EQ(joins[0].join, 5);
  EXPECT_EQ(joins[0].value, 1);
  EXPECT_EQ(joins[1].value, 0);
  EXPECT_EQ(joins[2].kind, velkorsim::Join::Analog);
  EXPECT_EQ(joins[2].value, 500);
  EXPECT_EQ(joins[3].text, "abc");
}

TEST_F(Loopback, AMalformedDataFrameIsDroppedAndTheLinkGoesOn) {
  Open();
  // A block whose length runs past its frame, an unknown block type and a
  // data frame too short for its device handle.
  sim.SendRaw(Bytes("05 00 05 12 34 10 00 04"));
  sim.SendRaw(Bytes("05 00 05 12 34 02 99 00"));
  sim.SendRaw(Bytes("05 00 01 12"));
  sim.Send(velkorsim::DigitalFrame(0x1234, 9, false));
  ASSERT_TRUE(Pump([&] { return list.HasEvent("D 9=0"); }));
  EXPECT_EQ(c->GetMalformedCount(), 3u);
  EXPECT_EQ(c->GetBadPacketCount(), 0u);
  EXPECT_EQ(sim.Accepted(), 1);
}

TEST_F(Loopback, ABurstOfManyBuffersArrivesWholeAndInOrder) {
  Open();
  // Frames of three sizes, so that the buffer's ends fall inside frames,
  // sent at once: many buffers' worth waits when the first read comes.
  velkorsim::Bytes burst;
  std::vector<std::string> expected;
  for (int i = 0; i < 6000; ++i) {
    const int join = 1 + i % 900;
    velkorsim::Frame f;
    switch (i % 3) {
      case 0:
        f = velkorsim::DigitalFrame(0x1234, join, i % 2 != 0);
        expected.push_back("D " + std::to_string(join) + "=" + std::to_string(i % 2));
        break;
      case 1:
        f = velkorsim::AnalogFrame(0x1234, join, static_cast<std::uint16_t>(i));
        expected.push_back("A " + std::to_string(join) + "=" + std::to_string(i));
        break;
      default:
        f = velkorsim::SerialFrame(0x1234, join, "T" + std::to_string(i));
        expected.push_back("S " + std::to_string(join) + "='T" + std::to_string(i) +
                           "' len=" + std::to_string(1 + std::to_string(i).size()) + " f1=1 f2=0 wide=0");
        break;
    }
    const velkorsim::Bytes w = f.Wire();
    burst.insert(burst.end(), w.begin(), w.end());
  }
  ASSERT_GT(burst.size(), 4u * static_cast<std::size_t>(c->GetMaxMsgSize()));
  list.events.clear();
  sim.SendRaw(burst);
  ASSERT_TRUE(Pump([&] { return list.events.size() >= expected.size(); }));
  Settle();
  EXPECT_EQ(list.events, expected);
  EXPECT_EQ(c->GetMalformedCount(), 0u);
  EXPECT_EQ(c->GetBadPacketCount(), 0u);
}

namespace {

// Adds a connection of a kind of its own to the list and waits until the
// simulator has accepted it; null when it has not.
template <class Socket>
Socket* AddConnected(RecordingSocketList& list, const ControllerSim& sim) {
  auto* s = new Socket(&list);
  list.AddSocketToList(s);
  s->SetServerAddr("127.0.0.1");
  s->SetPort(sim.Port());
  if (!s->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55) || !s->Connect() ||
      !Pump([&] { return s->GetHardwareStatus() == HWSTATUS_CONNECTED; }))
    return nullptr;
  Settle();
  return s;
}

// A connection whose buffer takes 1,460 bytes, so that a burst outlasts
// the reads of one read event soon.
class SmallBufferSocket : public HostXSocket {
 public:
  using HostXSocket::HostXSocket;
  int CalcMaxMsgSize() override { return 146; }
};

}  // namespace

TEST_F(Loopback, ABurstLongerThanTheReadsOfOneEventArrivesWholeAndInOrder) {
  auto* s = AddConnected<SmallBufferSocket>(list, sim);
  ASSERT_NE(s, nullptr);
  velkorsim::Bytes burst;
  std::vector<std::string> expected;
  const std::size_t bound = static_cast<std::size_t>(CTcpSocketExtended::kReadsPerEvent) * s->GetMaxMsgSize();
  for (int i = 0; burst.size() < 4 * bound; ++i) {
    const int join = 1 + i % 4000;
    const velkorsim::Bytes w = velkorsim::DigitalFrame(0x1234, join, i % 3 == 0).Wire();
    burst.insert(burst.end(), w.begin(), w.end());
    expected.push_back("D " + std::to_string(join) + "=" + std::to_string(i % 3 == 0 ? 1 : 0));
  }
  list.events.clear();
  sim.SendRaw(burst);
  // Everything waits for the window thread before its first read: its
  // read events stop at their bound with bytes still there.
  sim.Flush(kWait);
  ASSERT_TRUE(Pump([&] { return list.events.size() >= expected.size(); }));
  Settle();
  EXPECT_EQ(list.events, expected);
  EXPECT_EQ(s->GetBadPacketCount(), 0u);
}

namespace {

// Records what every read of a connection's socket gave; a join handler
// may act before the join is recorded.
class ReadRecordingList : public RecordingSocketList {
 public:
  using RecordingSocketList::OnXDigital;
  std::vector<int> reads;
  std::function<void(int join)> onDigital;
  void PostRecv(const char*, int count, CSocket*) override { reads.push_back(count); }
  int OnXDigital(int join, int value, int tag) override {
    if (onDigital) onDigital(join);
    return RecordingSocketList::OnXDigital(join, value, tag);
  }
};

}  // namespace

TEST(LoopbackReads, AReadEventReadsOnPastAShortReadUntilTheSocketHasNothingMore) {
  qvui::VirtualClock clock;
  ControllerSim sim;
  ReadRecordingList list;
  ASSERT_TRUE(list.CreateSockets());
  HostXSocket* c = list.AddController(3, sim.Port());
  ASSERT_NE(c, nullptr);
  list.CreateConnections(1);
  ASSERT_TRUE(c->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55));
  ASSERT_TRUE(c->Connect());
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED; }));
  Settle();
  const int digital = static_cast<int>(velkorsim::DigitalFrame(0x1234, 1, false).Wire().size());
  const int analog = static_cast<int>(velkorsim::AnalogFrame(0x1234, 1, 0).Wire().size());

  // One frame: its bytes, then a read that finds nothing (-1, would
  // block), which asks for the next read event; none comes meanwhile.
  list.reads.clear();
  list.events.clear();
  sim.Send(velkorsim::DigitalFrame(0x1234, 5, false));
  ASSERT_TRUE(Pump([&] { return !list.events.empty(); }));
  Settle();
  EXPECT_EQ(list.reads, (std::vector<int>{digital, -1}));
  EXPECT_EQ(list.events, (std::vector<std::string>{"D 5=0"}));

  // A frame the controller sends while the first read's frame is handled
  // is read by the same read event, after the short read before it.
  list.reads.clear();
  list.events.clear();
  list.onDigital = [&](int join) {
    if (join != 6) return;
    sim.Send(velkorsim::AnalogFrame(0x1234, 7, 70));
    ASSERT_TRUE(sim.Flush(kWait));
  };
  sim.Send(velkorsim::DigitalFrame(0x1234, 6, false));
  ASSERT_TRUE(Pump([&] { return list.events.size() >= 2; }));
  Settle();
  EXPECT_EQ(list.reads, (std::vector<int>{digital, analog, -1}));
  EXPECT_EQ(list.events, (std::vector<std::string>{"D 6=0", "A 7=70"}));
  list.onDigital = nullptr;
  list.OnDestroy();
}

namespace {

// Counts its read events.
class CountingReadsSocket : public HostXSocket {
 public:
  using HostXSocket::HostXSocket;
  int readEvents = 0;
  int OnReceive() override {
    ++readEvents;
    return HostXSocket::OnReceive();
  }
};

}  // namespace

TEST(LoopbackReads, AHandlerThatRunsTheMessageLoopGetsNoStormOfReadEventsAndTheBytesWaitingAreReadAfterIt) {
  qvui::VirtualClock clock;
  ControllerSim sim;
  ReadRecordingList list;
  ASSERT_TRUE(list.CreateSockets());
  auto* s = AddConnected<CountingReadsSocket>(list, sim);
  ASSERT_NE(s, nullptr);
  // While join 8 is handled the next frame arrives and the handler runs
  // the message loop for a while (a dialog, say): the connection reads
  // nothing meanwhile, and its socket asks for no event it cannot take.
  int eventsWhileHandled = -1;
  list.onDigital = [&](int join) {
    if (join != 8) return;
    sim.Send(velkorsim::AnalogFrame(0x1234, 9, 90));
    ASSERT_TRUE(sim.Flush(kWait));
    const int before = s->readEvents;
    qvui::PumpUntil([] { return false; }, 100);
    eventsWhileHandled = s->readEvents - before;
  };
  list.events.clear();
  sim.Send(velkorsim::DigitalFrame(0x1234, 8, true));
  ASSERT_TRUE(Pump([&] { return list.events.size() >= 2; }));
  Settle();
  EXPECT_EQ(eventsWhileHandled, 0);
  EXPECT_EQ(list.events, (std::vector<std::string>{"D 8=1", "A 9=90"}));
  list.onDigital = nullptr;
  list.OnDestroy();
}

TEST_F(Loopback, ABadFrameInsideABurstEndsItsReadsAndTheRestIsNotFramed) {
  Open();
  // Good frames, then a frame too long for the buffer, then more good
  // frames: those after the bad one belong to the broken stream and are
  // never delivered; the connection is made once again.
  velkorsim::Bytes burst;
  for (int i = 0; i < 3000; ++i) {
    const velkorsim::Bytes w = velkorsim::DigitalFrame(0x1234, 1 + i % 50, false).Wire();
    burst.insert(burst.end(), w.begin(), w.end());
  }
  const std::size_t good = 3000;
  velkorsim::Bytes bad{0x05, 0xFF, 0xF0};
  bad.resize(3 + 0xFFF0, 0x41);
  burst.insert(burst.end(), bad.begin(), bad.end());
  for (int i = 0; i < 3000; ++i) {
    const velkorsim::Bytes w = velkorsim::DigitalFrame(0x1234, 777, true).Wire();
    burst.insert(burst.end(), w.begin(), w.end());
  }
  list.events.clear();
  list.messages.clear();
  sim.SendRaw(burst);
  ASSERT_TRUE(AwaitConnections(2));
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED && sim.ConnectRequests() == 2; }));
  Settle();
  EXPECT_EQ(list.events.size(), good);
  EXPECT_FALSE(list.HasEvent("D 777=1"));
  EXPECT_EQ(CountMessages(list, "Bad inbound packet"), 1);
  EXPECT_EQ(c->GetBadPacketCount(), 1u);
}

TEST_F(Loopback, OneBadFrameGivesOneReconnect) {
  Open();
  list.messages.clear();
  // A frame whose payload (14,598 bytes) cannot fit the receive buffer with
  // its head, and bytes behind it that, framed, would be bad again.
  velkorsim::Bytes frame{0x05, 0x39, 0x06};
  frame.resize(3 + 14598, 0x41);
  frame.resize(frame.size() + 16, 0x00);
  sim.SendRaw(frame);
  ASSERT_TRUE(AwaitConnections(2));
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED && sim.ConnectRequests() == 2; }));
  Settle();
  EXPECT_EQ(CountMessages(list, "Bad inbound packet"), 1);
  EXPECT_EQ(c->GetBadPacketCount(), 1u);
  EXPECT_EQ(sim.Accepted(), 2);
  // The connection that was opened again is the one that stays.
  sim.Send(velkorsim::DigitalFrame(0x1234, 9, false));
  ASSERT_TRUE(Pump([&] { return list.HasEvent("D 9=0"); }));
  EXPECT_TRUE(sim.IsConnected());
}

TEST_F(Loopback, HeartbeatsReportTroubleThenRecovery) {
  ControllerSim::Options o;
  o.answerHeartbeats = false;
  sim.SetOptions(o);
  Open();
  Settle();
  list.messages.clear();
  for (int tick = 0; tick < 3; ++tick) Heartbeat();
  EXPECT_EQ(CountMessages(list, "Experiencing network trouble"), 0);
  Heartbeat();  // three requests went unanswered
  EXPECT_TRUE(HasMessage(list, "Experiencing network trouble to the control system (" + Host() + ")", 3));
  EXPECT_TRUE(HasMessage(list,
                         "Control System Connection:\r\n    Intermittent.\r\n\r\nVerify network connection and "
                         "control system status.",
                         7));
  EXPECT_EQ(c->IsNetworkTrouble(), 1);
  Heartbeat();
  EXPECT_EQ(CountMessages(list, "Experiencing network trouble"), 1);  // once
  ASSERT_TRUE(AwaitFrame([](const Frame& f) { return f.type == 0x0D; }));
  Frame hb;
  ASSERT_TRUE(AwaitType(0x0D, &hb));
  EXPECT_EQ(Wire(hb), "0D 00 02 12 34");

  // Any frame from the controller resets the counts.
  sim.Send(velkorsim::HeartbeatRequest(0x1234));
  ASSERT_TRUE(Pump([&] { return c->GetHeartBeatCount() == 0; }));
  list.messages.clear();
  Heartbeat();
  EXPECT_TRUE(HasMessage(list, "Control System Connection:\r\n    Ok.", 10));
  EXPECT_TRUE(HasMessage(list, "Connected.", 11));
  EXPECT_EQ(c->IsNetworkTrouble(), 0);
}

TEST_F(Loopback, ASilentControllerIsResetAfterTwelveTicksAndReconnected) {
  ControllerSim::Options o;
  o.answerHeartbeats = false;
  sim.SetOptions(o);
  Open();
  Settle();
  for (int tick = 0; tick < 12; ++tick) Heartbeat();
  EXPECT_EQ(sim.Accepted(), 1);
  Heartbeat();  // the 13th tick finds 12 ticks without data
  EXPECT_TRUE(HasMessage(list, "Heartbeat reset socket (" + Host() + "), error code = 3", 3));
  ASSERT_TRUE(AwaitConnections(2));
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED && sim.ConnectRequests() == 2; }));
  EXPECT_EQ(sim.LastIpId(), 3);
}

TEST_F(Loopback, APlainCloseReconnectsAfterTwelveTicks) {
  Open();
  sim.Close();
  ASSERT_TRUE(Pump([&] { return c->GetConnStatus() == CONNSTATUS_CLOSED; }));
  EXPECT_EQ(c->GetDeviceHandle(), 0xFFFF);
  for (int tick = 0; tick < 12; ++tick) Heartbeat();
  EXPECT_EQ(sim.Accepted(), 1);
  Heartbeat();
  ASSERT_TRUE(AwaitConnections(2));
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED; }));
}

TEST_F(Loopback, AResetReconnectsAtOnce) {
  Open();
  sim.Reset();
  ASSERT_TRUE(AwaitConnections(2));
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED && sim.ConnectRequests() == 2; }));
}

TEST_F(Loopback, RefusedConnectionsAreRetriedByTheConnectionThread) {
  sim.StopListening();
  list.CreateConnections(0);  // with the connection thread
  ASSERT_TRUE(Pump([&] { return c->GetConnStatus() == CONNSTATUS_CONNECTFAILED; }));
  EXPECT_TRUE(HasMessage(list,
                         "Failed to connect to the control system (host = 127.0.0.1, port = " +
                             std::to_string(sim.Port()) + "). Error Code = 10061",
                         3));
  EXPECT_TRUE(HasMessage(list,
                         "Control System Connection:\r\n    Disconnected.\r\n\r\nCheck network connection and control "
                         "system status.\r\n\r\nReconnecting...",
                         8));
  EXPECT_EQ(list.IsConnComplete(), 1);
  sim.StartListening();
  // The thread's first cycle comes after one interval of virtual time.
  ASSERT_TRUE(clock.WaitForSleepers(1, kWait));
  clock.Advance(5000);
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED; }));
  EXPECT_EQ(sim.Accepted(), 1);
}

TEST_F(Loopback, DisconnectRequests) {
  Open();
  sim.ClearFrames();
  // Reason 3: answered with reason 0, the connection stays.
  sim.Send(velkorsim::DisconnectRequest(0x1234, 3));
  Frame answer;
  ASSERT_TRUE(AwaitType(0x04, &answer));
  EXPECT_EQ(Wire(answer), "04 00 04 12 34 00 00");
  Settle();
  EXPECT_EQ(c->GetHardwareStatus(), HWSTATUS_CONNECTED);
  EXPECT_EQ(sim.Accepted(), 1);
  // A foreign handle: answered with reason 3 and otherwise ignored.
  sim.Send(velkorsim::DisconnectRequest(0x9999, 0));
  ASSERT_TRUE(AwaitType(0x04, &answer));
  EXPECT_EQ(Wire(answer), "04 00 04 12 34 00 03");
  Settle();
  EXPECT_EQ(sim.Accepted(), 1);
  // Reason 0: answered, then closed and reconnected.
  sim.Send(velkorsim::DisconnectRequest(0x1234, 0));
  ASSERT_TRUE(AwaitConnections(2));
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED && sim.ConnectRequests() == 2; }));
}

TEST_F(Loopback, HardwareReadyNoticesGateTheConnectRequest) {
  Open();
  // The controller drops the program: status 52.
  sim.SendRaw(Bytes("04 00 04 12 34 00 00"));
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_DISCONNECTED; }));
  EXPECT_TRUE(
      HasMessage(list, "Connection to VEXOL program has been disconnected (" + Host() + "), error code = 1", 4));
  sim.Send(velkorsim::HardwareReady(1));
  ASSERT_TRUE(Pump([&] { return c->IsConnectAllowed() == 0; }));
  EXPECT_TRUE(HasMessage(list, "VEXOL program is not ready (" + Host() + ")", 3));
  EXPECT_EQ(c->ConnectHardware(0), 0);
  EXPECT_EQ(sim.ConnectRequests(), 1);
  sim.Send(velkorsim::HardwareReady(2));
  ASSERT_TRUE(Pump([&] { return sim.ConnectRequests() == 2 && c->GetHardwareStatus() == HWSTATUS_CONNECTED; }));
  EXPECT_TRUE(HasMessage(list, "VEXOL program is ready for connection (" + Host() + ")", 3));
}

TEST_F(Loopback, DestroyingSendsADisconnectRequestOnlyWhileConnected) {
  Open();
  sim.ClearFrames();
  list.OnDestroy();
  Frame request;
  ASSERT_TRUE(AwaitType(0x03, &request));
  EXPECT_EQ(Wire(request), "03 00 02 12 34");
  EXPECT_EQ(c->GetHardwareStatus(), HWSTATUS_IDLE);
}

TEST_F(Loopback, NoDisconnectRequestAfterTheConnectionClosed) {
  Open();
  sim.Close();
  ASSERT_TRUE(Pump([&] { return c->GetDeviceHandle() == 0xFFFF; }));
  sim.ClearFrames();
  c->OnDestroy();
  Settle();
  EXPECT_TRUE(sim.Frames().empty());
}

TEST_F(Loopback, AHeldRepeatingJoinIsResentEvery500msUntilReleased) {
  Open();
  sim.ClearFrames();
  auto repeats = [&](int value) {
    int n = 0;
    for (const Frame& f : sim.Frames())
      for (const auto& j : velkorsim::DecodeJoins(f))
        if (j.blockType == 0x27 && j.join == 7 && j.value == value) ++n;
    return n;
  };
  list.SendXDigitalContinuous(7, 1, -1);
  ASSERT_TRUE(AwaitJoins(1));
  EXPECT_EQ(repeats(1), 1);
  for (int period = 1; period <= 3; ++period) {
    ASSERT_TRUE(clock.WaitForSleepers(1, kWait));
    clock.Advance(500);
    ASSERT_TRUE(AwaitJoins(static_cast<size_t>(1 + period))) << period;
  }
  EXPECT_EQ(repeats(1), 4);
  list.SendXDigitalContinuous(7, 0, -1);
  ASSERT_TRUE(AwaitJoins(5));
  EXPECT_EQ(repeats(0), 1);
  clock.Advance(500);
  clock.Advance(500);
  qvui::PumpUntil([] { return false; }, 100);
  EXPECT_EQ(repeats(1), 4);
  EXPECT_EQ(list.GetRptDigitalSrv()->GetEntryCount(), 0);
}

TEST_F(Loopback, AStatusChangeReleasesAHeldJoin) {
  Open();
  sim.ClearFrames();
  list.SendXDigitalContinuous(8, 1, -1);
  ASSERT_TRUE(AwaitJoins(1));
  c->NotifyRqlStatus(6);
  std::vector<velkorsim::Join> joins;
  ASSERT_TRUE(AwaitJoins(2, &joins));
  EXPECT_EQ(joins[1].join, 8);
  EXPECT_EQ(joins[1].value, 0);
  EXPECT_EQ(c->GetRepeatingJoin(), 0);
}

TEST_F(Loopback, APeerConnectionSaysSo) {
  short error = 0;
  CIPTableEntry* entry = list.GetIPTable()->InsertEntry(4, "127.0.0.1", -3, sim.Port(), 1, error);
  ASSERT_NE(entry, nullptr);
  list.GetUnconnSocketList();
  auto* peer = static_cast<velkorsim::HostXSocket*>(list.CreateSocketsExtPeer(entry));
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(list.GetPeerCount(), 1);
  ASSERT_TRUE(peer->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55));
  ASSERT_TRUE(peer->Connect());
  ASSERT_TRUE(AwaitType(0x01));
  EXPECT_EQ(sim.LastConnectFlags(), 0x50);
  EXPECT_EQ(sim.LastIpId(), 4);
}

TEST_F(Loopback, ATooEarlyUpdateRequestWaitsWithoutHoldingTheThread) {
  Open();
  ASSERT_TRUE(AwaitFrame([](const Frame& f) { return f.type == 0x05; }));
  // A clear-all while selective clear is off is answered with result 5:
  // the request is no longer outstanding; asking again within 5.5 s waits.
  sim.SendRaw(Bytes("05 00 05 12 34 02 03 00"));
  ASSERT_TRUE(Pump([&] { return list.HasEvent("ClearAll"); }));
  EXPECT_EQ(c->IsUpdateRequestOutstanding(), 0);
  sim.ClearFrames();
  clock.Advance(1000);
  c->SendUpdateRequest();
  EXPECT_TRUE(c->IsUpdateRequestDeferred());
  Settle();
  EXPECT_TRUE(sim.Frames().empty());
  clock.Advance(4500);
  Frame request;
  ASSERT_TRUE(Pump([&] { return !c->IsUpdateRequestDeferred(); }));
  ASSERT_TRUE(AwaitType(0x05, &request));
  EXPECT_EQ(Wire(request), "05 00 05 12 34 02 03 00");
}

TEST_F(Loopback, EveryAcceptedLinkSendsItsOwnUpdateRequest) {
  const std::string request = "05 00 05 12 34 02 03 00";
  auto dataFrames = [&] {
    std::vector<std::string> frames;
    for (const Frame& f : sim.Frames())
      if (f.type == 0x05) frames.push_back(Wire(f));
    return frames;
  };
  Open();
  ASSERT_TRUE(AwaitFrame([&](const Frame& f) { return Wire(f) == request; }));
  sim.SendRaw(Bytes("05 00 05 12 34 02 03 00"));  // clear all: the request is answered
  ASSERT_TRUE(Pump([&] { return list.HasEvent("ClearAll"); }));
  // The controller now answers connect requests only when the test says.
  ControllerSim::Options o;
  o.answerConnect = false;
  sim.SetOptions(o);
  auto relink = [&](int accepted) {
    sim.Reset();
    ASSERT_TRUE(AwaitConnections(accepted));
    ASSERT_TRUE(Pump([&] { return sim.ConnectRequests() == accepted; }));
  };
  auto accept = [&] {
    sim.Send(velkorsim::ConnectResponse(0x1234, 0, 1));
    ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED; }));
  };
  // A second link accepted a second later waits out the early interval.
  clock.Advance(1000);
  relink(2);
  accept();
  EXPECT_TRUE(c->IsUpdateRequestDeferred());
  // It goes before its request does: the request goes with it, and the
  // third link, not yet accepted when the interval ends, gets nothing
  // before it is accepted.
  relink(3);
  EXPECT_FALSE(c->IsUpdateRequestDeferred());
  sim.ClearFrames();
  clock.Advance(4500);
  Settle();
  EXPECT_EQ(dataFrames(), std::vector<std::string>{});
  // Accepted, it sends its own at once (the interval is over).
  accept();
  ASSERT_TRUE(AwaitFrame([&](const Frame& f) { return Wire(f) == request; }));
  Settle();
  EXPECT_EQ(dataFrames(), std::vector<std::string>{request});
  // A fourth link accepted within the interval gets its request when the
  // interval ends, on that link.
  sim.SendRaw(Bytes("05 00 05 12 34 02 03 00"));
  ASSERT_TRUE(Pump([&] { return c->IsUpdateRequestOutstanding() == 0; }));
  clock.Advance(2000);
  relink(4);
  accept();
  sim.ClearFrames();
  EXPECT_TRUE(c->IsUpdateRequestDeferred());
  clock.Advance(3499);
  Settle();
  EXPECT_EQ(dataFrames(), std::vector<std::string>{});
  clock.Advance(1);
  ASSERT_TRUE(AwaitFrame([&](const Frame& f) { return Wire(f) == request; }));
  EXPECT_FALSE(c->IsUpdateRequestDeferred());
}

TEST_F(Loopback, AcceptedLinksOfOneListEachSendTheirOwnUpdateRequest) {
  ControllerSim other;
  HostXSocket* second = list.AddController(4, other.Port());
  ASSERT_NE(second, nullptr);
  Open();
  // The first link's request is answered and asked for again early: it waits.
  ASSERT_TRUE(AwaitFrame([](const Frame& f) { return f.type == 0x05; }));
  sim.SendRaw(Bytes("05 00 05 12 34 02 03 1F"));  // clear all, end of update: answered
  ASSERT_TRUE(Pump([&] { return c->IsUpdateRequestOutstanding() == 0; }));
  c->SendUpdateRequest();
  EXPECT_TRUE(c->IsUpdateRequestDeferred());
  // Another link accepted meanwhile sends its own at once.
  ASSERT_TRUE(second->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55));
  ASSERT_TRUE(second->Connect());
  ASSERT_TRUE(Pump([&] { return second->GetHardwareStatus() == HWSTATUS_CONNECTED; }));
  ASSERT_TRUE(Pump([&] { return other.WaitForType(0x05, 0); }));
  EXPECT_FALSE(second->IsUpdateRequestDeferred());
  EXPECT_TRUE(c->IsUpdateRequestDeferred());
  // The first link's own goes out when its interval ends.
  sim.ClearFrames();
  clock.Advance(5500);
  ASSERT_TRUE(AwaitType(0x05));
  EXPECT_FALSE(c->IsUpdateRequestDeferred());
}

TEST_F(Loopback, AnotherThreadSendsWhileTheWindowThreadReceives) {
  Open();
  sim.ClearFrames();
  std::atomic<bool> done{false};
  std::thread engine([&] {
    for (int i = 0; i < 500; ++i) {
      list.SendXDigital(1 + i % 50, i % 2, -1);
      list.SendXAnalog(100 + i % 50, static_cast<unsigned short>(i), -1);
    }
    done = true;
  });
  for (int i = 0; i < 200; ++i) sim.Send(velkorsim::AnalogFrame(0x1234, 7, static_cast<std::uint16_t>(i)));
  ASSERT_TRUE(Pump([&] { return done.load() && list.events.size() >= 200; }));
  engine.join();
  ASSERT_TRUE(AwaitJoins(1000));
  EXPECT_EQ(list.events.back(), "A 7=199");
}

TEST_F(Loopback, ASendThatTimesOutOnTheWindowThreadWhileTheEngineAndTheRepeatThreadSend) {
  // The engine sends from its thread and a held join repeats from the
  // repeat thread, both under the socket list's lock; meanwhile a send of
  // the window thread fails as a timed-out connection does and the
  // connection goes to the list of those that wait for a reconnect. With
  // the locks taken in two orders the three could block each other for
  // good (the thread sanitizer reports the order it sees).
  Open();
  ASSERT_EQ(c->IsRepeatSupported(), 1);
  list.SendXDigitalContinuous(7, 1, -1);
  ASSERT_TRUE(AwaitJoins(1));
  std::atomic<bool> sending{true};
  std::atomic<int> sent{0};
  std::thread engine([&] {
    while (sending.load()) {
      list.SendXDigital(1 + sent % 50, sent % 2, -1);
      ++sent;
    }
  });
  ASSERT_TRUE(Pump([&] { return sent.load() > 100; }));
  {
    TimedOutSends failing(sim.Port());
    for (int period = 0; period < 3 && list.GetUnconnSocketList()->GetSocketCount() == 0; ++period) {
      ASSERT_TRUE(clock.WaitForSleepers(1, kWait));
      clock.Advance(500);  // the held join repeats
      c->SendHeartBeatMsg();
      Settle();
    }
  }
  EXPECT_EQ(list.GetUnconnSocketList()->GetSocketCount(), 1);
  EXPECT_EQ(c->GetErrorCode(), qvnet::WSAETIMEDOUT);
  EXPECT_EQ(c->GetConnStatus(), CONNSTATUS_DISCONNECTED);
  const int before = sent.load();
  ASSERT_TRUE(Pump([&] { return sent.load() > before + 100; }));
  sending = false;
  engine.join();
  list.SendXDigitalContinuous(7, 0, -1);
}
