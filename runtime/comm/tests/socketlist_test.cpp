// The socket list: join sends, counts, reconnection pacing, the relay of
// thread messages and the connection thread's pace.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <thread>
#include <vector>

#include "loopback_test_util.h"
#include "qvui/threadpriority.h"
#include "velkorcomm/autodiscovery.h"
#include "velkorcomm/xmessages.h"
#include "velkorcomm/xpacket.h"
#include "velkorcomm/xsocket.h"

using namespace looptest;
using qvtest::Bytes;

namespace {

// A window that records the reconnect requests posted to it.
struct Posted {
  INT64 socket;
  // The tests tell the kinds of connection apart by this value: 0 for a control system, 8 for a
  // peer, 20 for the remaining kind.
  LPARAM reason;
};
// Global because the window procedure is a plain function and gets no pointer to the fixture;
// SetUp and Cycle empty it.
std::vector<Posted> g_posted;
LRESULT RecordProc(qvui::HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == velkorcomm::WM_RECONNECTWNDSOCKETMSG) g_posted.push_back({static_cast<INT64>(wParam), lParam});
  return 0;
}

// Drives the waiting list by hand, with neither a clock nor a connection thread: a test reports
// failures through OnConnFailed and passes the cycle number itself. The requests go to this
// fixture's own window, which records them and opens nothing.
class Pacing : public ::testing::Test {
 protected:
  RecordingSocketList list;
  qvui::HWND window = nullptr;
  void SetUp() override {
    g_posted.clear();
    qvui::RegisterClass("PacingTestWindow", RecordProc);
    window = qvui::CreateWindow("PacingTestWindow", "", qvui::WS_POPUP, 0, 0, 1, 1, nullptr);
  }
  void TearDown() override { qvui::DestroyWindow(window); }
  // Runs one cycle and returns the reasons posted for s.
  std::vector<LPARAM> Cycle(unsigned cycle, CSocket* s) {
    g_posted.clear();
    list.GetUnconnSocketList()->ReconnectSockets(window, cycle);
    // The requests are posted, not sent, so RecordProc sees them only once the queue is pumped.
    qvui::PumpMessages();
    std::vector<LPARAM> reasons;
    // Requests for other sockets are passed over. Two requests for s would give two reasons, so a
    // comparison with a single-element vector also proves that s was posted just once.
    for (const Posted& p : g_posted)
      if (p.socket == s->GetSocketId()) reasons.push_back(p.reason);
    return reasons;
  }
};

}  // namespace

TEST_F(Pacing, AControlSystemConnectionIsRetriedEverySecondCycle) {
  HostXSocket* c = list.AddController(3, 1);
  list.OnConnFailed(c);
  EXPECT_EQ(Cycle(7, c), (std::vector<LPARAM>{0}));  // at once after its first failure
  // A posted socket has left the waiting list, so it must be reported as failed again before a
  // later cycle can post it.
  list.OnConnFailed(c);                              // the attempt failed again
  EXPECT_TRUE(Cycle(8, c).empty());
  EXPECT_EQ(Cycle(9, c), (std::vector<LPARAM>{0}));
  list.OnConnFailed(c);
  // The fast pace posts it at the next cycle whatever its tick.
  list.GetUnconnSocketList()->SetFastFlag(1);
  EXPECT_EQ(Cycle(10, c), (std::vector<LPARAM>{0}));
}

TEST_F(Pacing, APeerConnectionBacksOff) {
  short error;
  CIPTableEntry* entry = nullptr;
  list.SetIPTable(std::make_unique<CIPTable>(&list));
  entry = list.GetIPTable()->InsertEntry(5, "127.0.0.1", -3, 1, 1, error);
  // The cast holds only if the list makes its peer sockets as HostXSocket.
  auto* peer = static_cast<HostXSocket*>(list.CreateSocketsExtPeer(entry));
  std::vector<unsigned> postedAt;
  list.OnConnFailed(peer);
  // 24 posts span 78 cycles: 11 pauses of 2, 10 of 4 and 2 of 8. The limit of 200 leaves room for
  // that and ends the loop if the posts stop coming.
  for (unsigned cycle = 0; cycle < 200 && postedAt.size() < 24; ++cycle) {
    const std::vector<LPARAM> reasons = Cycle(cycle, peer);
    if (!reasons.empty()) {
      EXPECT_EQ(reasons, (std::vector<LPARAM>{8}));
      postedAt.push_back(cycle);
      // Reported within the cycle that posted it, so the difference between two entries of
      // postedAt is the whole pause.
      list.OnConnFailed(peer);
    }
  }
  ASSERT_EQ(postedAt.size(), 24u);
  // The pause after an attempt follows the attempts made before it: 2
  // cycles, 4 once more than 10 were made, 8 once more than 20.
  for (size_t k = 1; k < postedAt.size(); ++k) {
    // Pause k comes after attempt k, which had k - 1 attempts before it. So k = 11 still gives 10
    // and a pause of 2, k = 12 gives 11 and 4, and k = 22 gives 21 and 8.
    const unsigned before = static_cast<unsigned>(k - 1);
    const unsigned want = before > 20 ? 8 : before > 10 ? 4 : 2;
    EXPECT_EQ(postedAt[k] - postedAt[k - 1], want) << "after attempt " << k;
  }
}

TEST_F(Pacing, TheAutoDiscoverySocketLeavesAndTheOthersStillGo) {
  auto* discovery = new CAutoDiscovery(&list, 41794);
  // The type decides how the waiting list counts a socket, so it is set before the socket is
  // reported as failed.
  discovery->SetSocketType(SOCKETTYPE_AUTODISCOVERY);
  list.AddSocketToList(discovery);
  HostXSocket* c = list.AddController(3, 1);
  list.OnConnFailed(discovery);
  list.OnConnFailed(c);
  list.OnConnFailed(c);  // twice: one entry, one count
  EXPECT_EQ(list.GetUnconnSocketList()->GetSocketCount(), 2);
  // The second count leaves the auto-discovery socket out: two sockets wait, but only the
  // controller is counted here.
  EXPECT_EQ(list.GetUnconnSocketList()->GetSocketCountExt(), 1);
  EXPECT_EQ(Cycle(0, c), (std::vector<LPARAM>{0}));
  // One cycle empties the list, so the auto-discovery entry went too, although Cycle reports only
  // what was posted for c.
  EXPECT_EQ(list.GetUnconnSocketList()->GetSocketCount(), 0);
}

TEST_F(Pacing, ASocketOfAnotherKindWaitsForItsFifthAttemptAndStaysWaitingMeanwhile) {
  // A connection of the host's own kind (neither control system, peer nor
  // auto-discovery): each due cycle counts it up twice, and the one that
  // finds five attempts posts it with reason 20 and starts the count anew.
  HostXSocket* other = list.AddController(3, 1);
  // 9 stands for a type that the list treats as none of the three kinds it knows.
  other->SetSocketType(static_cast<_SOCKETTYPE>(9));
  list.OnConnFailed(other);
  std::vector<unsigned> postedAt;
  // Every second cycle is due. Cycle 0 brings the count to 2, cycle 2 to 4, and cycle 4 reaches
  // five and posts. After the reset, cycles 6, 8 and 10 repeat this, which gives the posts at 4
  // and 10.
  for (unsigned cycle = 0; cycle < 12; ++cycle) {
    const std::vector<LPARAM> reasons = Cycle(cycle, other);
    if (reasons.empty()) {
      // Not posted: still waiting, never dropped from the list.
      EXPECT_EQ(list.GetUnconnSocketList()->GetSocketCount(), 1) << cycle;
      continue;
    }
    EXPECT_EQ(reasons, (std::vector<LPARAM>{20}));
    // Checked before the next OnConnFailed, so it is the posting itself that sets the count back.
    EXPECT_EQ(other->GetReconnectAttempt(), 0u);
    postedAt.push_back(cycle);
    list.OnConnFailed(other);  // the attempt failed
  }
  EXPECT_EQ(postedAt, (std::vector<unsigned>{4, 10}));
  // The socket failed again at cycle 10 and was not posted at 11, so it is still waiting here
  // while this count stays at zero.
  EXPECT_EQ(list.GetUnconnSocketList()->GetSocketCountExt(), 0);  // not a counted connection
}

TEST(SocketList, JoinSendsGoToTheConnectionsOfTheDevice) {
  qvui::VirtualClock clock;
  ControllerSim sim3, sim4;
  RecordingSocketList list;
  list.CreateSockets();
  // The last argument is the device number by which the sends below pick their connection.
  HostXSocket* c3 = list.AddController(3, sim3.Port(), 3);
  HostXSocket* c4 = list.AddController(4, sim4.Port(), 4);
  // With 1 no connection thread is started, so the loop below opens both connections itself.
  list.CreateConnections(1);
  for (HostXSocket* c : {c3, c4}) {
    ASSERT_TRUE(c->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55));
    ASSERT_TRUE(c->Connect());
  }
  ASSERT_TRUE(Pump(
      [&] { return c3->GetHardwareStatus() == HWSTATUS_CONNECTED && c4->GetHardwareStatus() == HWSTATUS_CONNECTED; }));
  EXPECT_EQ(list.IsSelectiveClearEnabled(), 1);
  EXPECT_EQ(list.GetDeviceId(), 3);
  EXPECT_EQ(list.GetFirstConnection(), c3);
  EXPECT_EQ(list.GetNextConnection(c3), c4);
  EXPECT_EQ(list.GetNextConnection(c4), nullptr);
  // Drops what arrived while connecting, so that the join counts below start from zero.
  sim3.ClearFrames();
  sim4.ClearFrames();
  // The call still reports success, although join 0 puts nothing on the wire.
  EXPECT_EQ(list.SendXDigital(0, 1, -1), 1);  // join 0: nothing
  EXPECT_EQ(list.SendXAnalog(10, 500, 4), 1);
  // Device -1 means all connections: join 11 reaches both simulators, while join 10 went to device
  // 4 alone. Hence one join at sim3 and two at sim4.
  list.SendXAnalog(11, 600, -1);
  std::vector<velkorsim::Join> joins3, joins4;
  ASSERT_TRUE(Pump([&] { return sim4.WaitForJoins(2, 0, &joins4) && sim3.WaitForJoins(1, 0, &joins3); }));
  // The wait above ends as soon as sim3 has one join. The pause gives a misrouted join 10 time to
  // arrive, and reading joins3 again would then show it.
  Settle();
  sim3.WaitForJoins(1, 0, &joins3);
  ASSERT_EQ(joins3.size(), 1u);
  EXPECT_EQ(joins3[0].join, 11);
  ASSERT_EQ(joins4.size(), 2u);
  EXPECT_EQ(joins4[0].join, 10);
  EXPECT_EQ(joins4[0].value, 500);
  // The sends that name one connection.
  const int joins[] = {1, 2};
  const int values[] = {1, 0};
  list.SendXDigitalMulti(joins, values, 2, c3->GetSocketId());
  list.SendXSerial(30, "x", 1, 0, c4->GetSocketId());
  // The counts run on from before: sim3 had one join and gets two digitals, sim4 had two and gets
  // one serial.
  ASSERT_TRUE(Pump([&] { return sim3.WaitForJoins(3, 0) && sim4.WaitForJoins(3, 0); }));
  list.OnDestroy();
}

TEST(SocketList, AReleaseOnAConnectionInReconnectionRepeatsItsMessage) {
  RecordingSocketList list;
  HostXSocket* c = list.AddController(3, 1);
  c->SetReconnecting(1);
  c->SetErrorMsg("Reconnecting...", 15);
  // Counts over the whole recorded list, so the expected numbers are running totals. The text set
  // by SetErrorMsg starts differently and is not counted.
  auto count = [&] { return CountMessages(list, "Connection to VEXOL program has been disconnected"); };
  list.SendXDigital(100, 0, -1);
  EXPECT_EQ(count(), 1);
  // A press adds no message, and neither does the release of join 17000; the total stays at 1
  // until the analog send.
  list.SendXDigital(100, 1, -1);
  list.SendXDigital(17000, 0, -1);
  EXPECT_EQ(count(), 1);
  list.SendXAnalog(100, 5, -1);
  EXPECT_EQ(count(), 2);
}

TEST(SocketList, ConnectionsCompleteOnceEachWithoutTheUdpSockets) {
  RecordingSocketList list;
  HostXSocket* a = list.AddController(3, 1);
  HostXSocket* b = list.AddController(4, 2);
  auto* discovery = new CAutoDiscovery(&list, 41794);
  discovery->SetSocketType(SOCKETTYPE_AUTODISCOVERY);
  list.SetAutoDiscoverySocket(discovery);
  // The list holds three sockets. Taking off this one UDP socket leaves two that must complete
  // before the list counts as complete.
  list.SetUdpSocketCount(1);
  list.AddSocketToList(discovery);
  EXPECT_EQ(list.IsConnComplete(), 0);
  list.OnConnectComplete(a);
  // The repeat must not stand in for b: the completed count stays at 1 and the list stays
  // incomplete.
  list.OnConnectComplete(a);
  EXPECT_EQ(list.IsConnComplete(), 0);
  EXPECT_EQ(list.GetCompletedCount(), 1);
  list.OnConnectComplete(b);
  EXPECT_EQ(list.IsConnComplete(), 1);
  EXPECT_EQ(list.GetReconnectionCnt(), 2);
}

TEST(SocketList, HeartbeatIntervalIsAMultipleOfTheCycle) {
  RecordingSocketList list;
  list.SetHeartbetInterval(20000);
  // 20000 ms over the default cycle of 5000 ms makes a heartbeat every 4th cycle.
  EXPECT_EQ(list.GetHeartbeatDivisor(), 4u);
  EXPECT_EQ(list.GetHeartbeatInterval(), 20000u);
  list.SetHeartbetInterval(3000);
  // 3000 ms is shorter than one cycle; the divisor stops at 1 instead of falling to 0, which means
  // a heartbeat in every cycle.
  EXPECT_EQ(list.GetHeartbeatDivisor(), 1u);
  list.SetConnectionThreadInterval(0);  // ignored
  EXPECT_EQ(list.GetConnectionThreadInterval(), 5000u);
}

namespace {
// Counts the two messages that the connection thread posts to the window. The resend comes once
// per cycle, so it also serves as the mark that a cycle has run.
struct CycleCounter : RecordingSocketList {
  int heartbeats = 0;
  int resends = 0;
  int ProcSocketWndMsg(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == velkorcomm::WM_INTERCONNHEARTBEATMSG) ++heartbeats;
    if (message == velkorcomm::WM_RESENDSOCKETMESSAGE) ++resends;
    // Passed on after counting, so that the messages still have their normal effect.
    return CSocketList::ProcSocketWndMsg(hwnd, message, wParam, lParam);
  }
};
}  // namespace

TEST(SocketList, ConnectionThreadPacesHeartbeatsAndWakesToTheFastPace) {
  qvui::VirtualClock clock;
  CycleCounter list;
  list.CreateSockets();
  list.SetHeartbetInterval(20000);
  // With 0 the connection thread is started, unlike in the tests that pace the connections
  // themselves.
  list.CreateConnections(0);
  for (int cycle = 0; cycle < 8; ++cycle) {
    // The thread must already be asleep on the virtual clock; time advanced before that would not
    // wake it, and the cycle would be missed.
    ASSERT_TRUE(clock.WaitForSleepers(1, kWait));
    clock.Advance(5000);
    ASSERT_TRUE(Pump([&] { return list.resends == cycle + 1; }));
  }
  EXPECT_EQ(list.heartbeats, 2);  // cycles 0 and 4
  // A forced reconnect wakes the thread: 1 s cycles, heartbeat every 5th.
  list.GetUnconnSocketList()->ForceReconnectSockets();
  // The clock is not advanced here, so the ninth cycle can come only from the forced wake-up.
  ASSERT_TRUE(Pump([&] { return list.resends == 9; }));
  EXPECT_EQ(list.GetConnectionThreadInterval(), 1000u);
  EXPECT_EQ(list.GetHeartbeatDivisor(), 5u);
  EXPECT_EQ(list.GetUnconnSocketList()->GetFastFlag(), 1);
  list.OnDestroy();
  EXPECT_FALSE(list.IsConnThreadRunning());
}

TEST(SocketList, NetworkEventsOfUnknownSocketsAreConsumed) {
  RecordingSocketList list;
  list.CreateSockets();
  list.AddController(3, 1);
  // None of the three ids belongs to the controller just added, so each lookup runs over a list
  // that is not empty and finds nothing.
  qvui::PostMessage(list.GetHWndSocket(), velkorcomm::WM_WINDOWSOCKETMSG, 0xDEAD0, qvnet::FD_READ);
  qvui::PostMessage(list.GetHWndSocket(), velkorcomm::WM_RECONNECTWNDSOCKETMSG, 0x1234, 0);
  qvui::PostMessage(list.GetHWndSocket(), velkorcomm::WM_PROCESSTHREADMSG, 0x1234, 0);
  EXPECT_EQ(qvui::PumpMessages(), 3);
  EXPECT_TRUE(list.events.empty());
}

TEST(SocketList, RemovedConnectionsLeaveTheListAndTheTable) {
  RecordingSocketList list;
  HostXSocket* a = list.AddController(3, 1);
  HostXSocket* b = list.AddController(4, 2);
  // Puts a on the waiting list as well, so that RemoveSocket has to clear it from there, from the
  // socket list and from the table.
  list.OnConnFailed(a);
  list.RemoveSocket(a);
  EXPECT_EQ(list.GetSocketTotal(), 1u);
  EXPECT_EQ(list.GetUnconnSocketList()->GetSocketCount(), 0);
  EXPECT_EQ(list.GetFirstSocket(), b);
  // The table entry itself stays; only its link to the removed connection is cleared.
  EXPECT_EQ(static_cast<CIPTableEntry*>(list.GetIPTable()->GetHead())->GetConnection(), nullptr);
}

namespace {
// Turns hex text, with literal characters in quotes, into the char buffer that the message queue
// takes.
std::vector<char> Fields(const char* hex) {
  const std::vector<BYTE> b = Bytes(hex);
  return std::vector<char>(b.begin(), b.end());
}
}  // namespace

TEST(SocketList, RelayedMessagesRunOnTheWindowThread) {
  RecordingSocketList list;
  list.CreateSockets();
  HostXSocket* c = list.AddController(3, 1);
  // Numbers in the fields are big-endian and a text follows its two-byte length: 00 00 01 00 is
  // the analog value 256, 00 04 comes before 'Main'. Type 23 starts with a count, here 2, and then
  // its joins, 42 68 being 17000.
  const struct {
    int type;
    const char* fields;
    const char* event;
  } cases[] = {
      {21, "00 00 00 05 00 00 00 01 00 00 00 00", "D 5=1"},
      {22, "00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 FF", "D 5=0 slot=2 sub=255"},
      {16, "00 00 00 0A 00 00 01 00 00 00 00 00", "A 10=256"},
      {26, "00 00 00 64 00 02 'Hi' 00 00 00 01 00 00 00 00 00 00 00 01 FF FF FF FF FF FF FF FF 00 00 00 00",
       "S 100='Hi' len=2 f1=1 f2=1 wide=0"},
      {9, "00 04 'Main'", "PageFlip Main"},
      {23, "00 00 00 02 00 00 42 68 00 00 42 69 00 00 00 00 00 00 00 00 00 00 00 00", "DQuery 17000 17001"},
      {2, "", "ClearAll"},
  };
  for (const auto& k : cases) {
    list.events.clear();
    const std::vector<char> data = Fields(k.fields);
    // This only queues the message; the event is recorded when the window's messages are pumped
    // below.
    ASSERT_TRUE(list.AddMessageToQueue(c, k.type, static_cast<int>(data.size()), data.data()));
    qvui::PumpMessages();
    EXPECT_EQ(list.events, (std::vector<std::string>{k.event})) << k.type;
  }
  // Fields cut short: nothing happens.
  list.events.clear();
  // The join is whole, but only two of the four bytes of the value are there.
  const std::vector<char> shortData = Fields("00 00 00 05 00 00");
  list.AddMessageToQueue(c, 21, static_cast<int>(shortData.size()), shortData.data());
  qvui::PumpMessages();
  EXPECT_TRUE(list.events.empty());
  // An error text reaches the host.
  const std::vector<char> error = Fields("00 03 'Bad' 00 03 00 00");
  list.AddMessageToQueue(c, 36, static_cast<int>(error.size()), error.data());
  qvui::PumpMessages();
  ASSERT_FALSE(list.messages.empty());
  EXPECT_EQ(list.messages.back().first, "Bad");
  EXPECT_EQ(list.messages.back().second, 0x30000u);
}

TEST(SocketList, ARelayedMessageBoundsItsOwnLength) {
  RecordingSocketList list;
  list.CreateSockets();
  HostXSocket* c = list.AddController(3, 1);
  // A queue of its own, handed straight to the handler, lets the stated length differ from the
  // bytes really written.
  CMsgQueue queue(1024);
  // Longer than any relayed message: passed over, nothing runs.
  const std::vector<char> big(300, 'x');
  queue.WriteBytes(big.data(), static_cast<int>(big.size()));
  EXPECT_EQ(list.ProcSocketThreadMessageQueue(c, 9, 300, &queue), 0);
  // A refused message must still be used up, or its bytes would be read as the start of the next
  // one.
  EXPECT_EQ(queue.GetReadCount(), 0u);
  // Longer than what the queue holds: what it holds is passed over.
  const std::vector<char> flip = Fields("00 04 'Main'");
  queue.WriteBytes(flip.data(), static_cast<int>(flip.size()));
  // 200 is not too long in itself, but the queue holds only 6 bytes: the two of the length and the
  // four of 'Main'.
  EXPECT_EQ(list.ProcSocketThreadMessageQueue(c, 9, 200, &queue), 0);
  EXPECT_EQ(queue.GetReadCount(), 0u);
  EXPECT_EQ(list.ProcSocketThreadMessageQueue(c, 9, -1, &queue), 0);
  EXPECT_TRUE(list.events.empty());
  // A message within both bounds runs.
  queue.WriteBytes(flip.data(), static_cast<int>(flip.size()));
  // Runs only because the refused messages above left nothing behind in the queue.
  EXPECT_EQ(list.ProcSocketThreadMessageQueue(c, 9, static_cast<int>(flip.size()), &queue), 1);
  EXPECT_EQ(list.events, (std::vector<std::string>{"PageFlip Main"}));
}

namespace {

// Takes the right to raise a thread's priority from the calling thread
// (the threads it makes inherit what it keeps); false when the system
// would not say.
bool DropTheRightToRaisePriorities() {
  // Process id 0 means the calling thread. Linux keeps capabilities per thread, so the others keep
  // theirs.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  // The present sets are read first, so that capset writes back the other capabilities unchanged.
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  data[CAP_TO_INDEX(CAP_SYS_NICE)].effective &= ~CAP_TO_MASK(CAP_SYS_NICE);
  // Cleared in the permitted set too; otherwise the thread could make the capability effective
  // again.
  data[CAP_TO_INDEX(CAP_SYS_NICE)].permitted &= ~CAP_TO_MASK(CAP_SYS_NICE);
  return ::syscall(SYS_capset, &header, data) == 0;
}

// Whether this process may give a thread the highest priority.
bool MayRaisePriorities() {
  rlimit limit{};
  // The limit allows nice values down to 20 minus its number, so 40 reaches -20, the highest
  // priority. Below that, the capability decides.
  if (::getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur >= 40) return true;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  return (data[CAP_TO_INDEX(CAP_SYS_NICE)].effective & CAP_TO_MASK(CAP_SYS_NICE)) != 0;
}

int NiceOf(int systemThreadId) {
  // -1 is a valid nice value as well as the error return, and only errno tells them apart. On
  // Linux the call accepts a thread id and answers for that one thread.
  errno = 0;
  return ::getpriority(PRIO_PROCESS, static_cast<id_t>(systemThreadId));
}

// The service's thread takes a held join of a connection of the list.
bool HoldsAJoin(RecordingSocketList& list) {
  HostXSocket* controller = list.AddController(3, 1);
  qvui::PostThreadMessage(list.GetRptDigitalThreadId(), RPTDIGITAL_ADDHELD,
                          static_cast<WPARAM>(controller->GetSocketId()), 12);
  return qvui::PumpUntil([&] { return list.GetRptDigitalSrv()->GetEntryCount() == 1; }, 5000);
}

}  // namespace

TEST(RepeatService, ItsThreadRunsTimeCriticalWhereTheSystemGrantsIt) {
  if (!MayRaisePriorities()) GTEST_SKIP() << "this process may not raise a thread's priority";
  RecordingSocketList list;
  const CRptDigitalSrv& service = *list.GetRptDigitalSrv();
  EXPECT_TRUE(service.IsTimeCritical());
  // Compares the nice value the system reports for the thread, so the service's own flag is not
  // the only evidence.
  EXPECT_EQ(NiceOf(service.GetSystemThreadId()), qvui::NiceOfPriority(15));
  EXPECT_TRUE(HoldsAJoin(list));
}

TEST(RepeatService, ARefusedPriorityLeavesTheThreadAtItsOwnAndItRepeatsAsBefore) {
  // The list is made on a thread that may not raise priorities, as a user
  // without that right makes it.
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NICE, &limit), 0);
  const rlimit saved = limit;
  // Only the soft limit is lowered. The hard limit stays, so the saved value can be put back
  // without any special right. The limit holds for the whole process, whereas the capability is
  // dropped on one thread.
  limit.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_NICE, &limit), 0);
  std::unique_ptr<RecordingSocketList> list;
  bool dropped = false;
  // A separate thread gives up the capability for good and then ends, so the test's own thread
  // keeps it. The list must be made there, because the service's thread inherits from the thread
  // that creates it.
  std::thread maker([&] {
    dropped = DropTheRightToRaisePriorities();
    if (dropped) list = std::make_unique<RecordingSocketList>();
  });
  maker.join();
  // Restored before dropped is checked, so that a failure there does not leave the lower limit to
  // later tests.
  ASSERT_EQ(::setrlimit(RLIMIT_NICE, &saved), 0);
  // Also guards the next line: list is still null when the capability could not be dropped.
  ASSERT_TRUE(dropped);
  const CRptDigitalSrv& service = *list->GetRptDigitalSrv();
  EXPECT_FALSE(service.IsTimeCritical());
  // A new thread starts with the nice value of its maker, so without a raise the service's thread
  // has the same one as this thread.
  EXPECT_EQ(NiceOf(service.GetSystemThreadId()), NiceOf(qvui::GetCurrentSystemThreadId()));
  EXPECT_TRUE(HoldsAJoin(*list));
}
