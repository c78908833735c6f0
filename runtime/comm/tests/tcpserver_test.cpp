// The server side: a panel connection accepted by our own server on
// loopback, and raw clients that speak out of turn.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "loopback_test_util.h"
#include "velkorcomm/tcpserver.h"

using namespace looptest;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

// Drives a CTcpServer on loopback from both ends within one process, and then a listener that has
// no window. ServerTest starts the server and reads back its port; a test connects either a
// recording panel list or a RawClient that writes protocol bytes by hand. Server, panel and test
// share the window thread, so Pump or Drain must run the message loop before a reply can be
// expected. ServerList keeps what the server reports, and replies are compared as hex text.
struct ServerList : CSocketListTcpSrvr {
  explicit ServerList() : CSocketListTcpSrvr(nullptr) {}
  std::vector<std::pair<std::string, DWORD>> messages;
  std::vector<std::string> events;
  // The code is kept whole; its high word is the level, which the tests read with a shift by 16.
  void OnErrorMsg(const char* text, DWORD code) override { messages.emplace_back(text, code); }
  using CSocketList::OnErrorMsg;
  using CSocketList::OnXDigital;
  // Keeps the value as it travels, where 0 is a press, and leaves the third argument out of the
  // text.
  int OnXDigital(int join, int value, int) override {
    events.push_back("D " + std::to_string(join) + "=" + std::to_string(value));
    return 1;
  }
};

// A blocking client on plain sockets.
class RawClient {
 public:
  // The blocking connect returns without the message loop: the kernel completes it from the listen
  // backlog, and the server side accepts it later.
  explicit RawClient(unsigned short port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~RawClient() { ::close(m_fd); }
  void Send(const std::vector<BYTE>& bytes) { ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Everything that arrives within ms of real time while the window thread runs.
  std::vector<BYTE> Drain(int ms) {
    std::vector<BYTE> got;
    // The condition returns false each time, so the loop runs for the full ms instead of stopping
    // at the first bytes. The server does its work on this same thread meanwhile.
    qvui::PumpUntil(
        [&] {
          pollfd p{m_fd, POLLIN, 0};
          // A zero timeout asks only what is there now; a poll that waits would hold up the server
          // that has to produce the bytes.
          while (::poll(&p, 1, 0) > 0) {
            BYTE buffer[512];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            // A closed peer leaves the socket readable with recv giving 0, so without this break
            // the loop would not end.
            if (n <= 0) break;
            got.insert(got.end(), buffer, buffer + n);
          }
          return false;
        },
        static_cast<DWORD>(ms));
    return got;
  }

 private:
  int m_fd;
};

class ServerTest : public ::testing::Test {
 protected:
  qvui::VirtualClock clock;
  // Handed to the server in SetUp; the fixture keeps the pointer to read the records and does not
  // delete it.
  ServerList* serverList = new ServerList;
  CTcpServer server{nullptr, 0};
  unsigned short port = 0;
  void SetUp() override {
    // The address must be in place before CreateServer binds the listener.
    server.SetBindAddress("127.0.0.1");
    ASSERT_EQ(server.CreateTcpServerSocketList(nullptr, serverList), 1);
    ASSERT_EQ(server.CreateServer(), 1);
    port = server.GetBoundPort();
    ASSERT_NE(port, 0);
  }
};

}  // namespace

TEST_F(ServerTest, APanelConnectsExchangesJoinsAndIsListed) {
  RecordingSocketList panel;
  panel.CreateSockets();
  HostXSocket* c = panel.AddController(3, port);
  ASSERT_TRUE(c->CreateSocket(panel.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55));
  ASSERT_TRUE(c->Connect());
  // Accepted, answered, and the update request served with a clear-all
  // and the time.
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED && panel.HasEvent("UpdateTime"); }));
  EXPECT_TRUE(panel.HasEvent("ClearAll"));
  ASSERT_FALSE(serverList->messages.empty());
  // A find from position 0 that gives 0 is a prefix test; the client's port, which follows,
  // differs from run to run.
  EXPECT_EQ(serverList->messages[0].first.rfind("Incoming socket accepted (IpAddr: 127.0.0.1; Port: ", 0), 0u);
  EXPECT_EQ(serverList->messages[0].second >> 16, 1u);
  auto* accepted = dynamic_cast<CTcpClientSocket*>(serverList->GetFirstConnection());
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->GetIPID(), 3);
  EXPECT_EQ(accepted->GetSocketSubType(), SOCKETSUBTYPE_ACCEPTED);
  // The client's address, cut to the caller's buffer and ended.
  char address[20];
  accepted->GetClientAddress(address, sizeof address);
  EXPECT_STREQ(address, "127.0.0.1");
  char cut[6] = "xxxxx";
  accepted->GetClientAddress(cut, sizeof cut);
  EXPECT_STREQ(cut, "127.0");

  panel.SendXDigital(5, 1, -1);
  ASSERT_TRUE(Pump([&] { return !serverList->events.empty(); }));
  // A press sent as 1 arrives as 0, because bit 15 of the digital word is set for a release. The
  // analog value below arrives unchanged.
  EXPECT_EQ(serverList->events[0], "D 5=0");
  accepted->SendXAnalog(10, 256);
  ASSERT_TRUE(Pump([&] { return panel.HasEvent("A 10=256"); }));

  int size = 0;
  serverList->GetTcpServerListSize(size);
  // 4 bytes of count, then one entry: 9 characters of address and 11 other bytes, 24 in all.
  EXPECT_EQ(size, 4 + 11 + 9);
  std::vector<BYTE> out(static_cast<size_t>(size));
  ASSERT_EQ(serverList->GetTcpServerList(size, out.data()), 1);
  // Count 1, text length 9, the address, then 03, which matches the panel's IPID. Both numbers are
  // big-endian.
  EXPECT_EQ(Hex(std::vector<BYTE>(out.begin(), out.begin() + 16)), "00 00 00 01 00 09 31 32 37 2E 30 2E 30 2E 31 03");
  // Too small a buffer is never written past.
  std::vector<BYTE> small(10, 0xEE);
  // 8 bytes have room for the count but not for the 20-byte entry, so the count is written as 0
  // and even bytes 4 to 7 stay untouched.
  serverList->GetTcpServerList(8, small.data());
  EXPECT_EQ(Hex(small), "00 00 00 00 EE EE EE EE EE EE");

  // The panel goes: its connection leaves the list.
  panel.OnDestroy();
  ASSERT_TRUE(Pump([&] { return serverList->GetFirstConnection() == nullptr; }));
  serverList->GetTcpServerListSize(size);
  // An empty list is still its 4-byte count.
  EXPECT_EQ(size, 4);
}

TEST_F(ServerTest, AConnectRequestWithFlagBitZeroIsRefusedAndTheReceiveIsBad) {
  RawClient client(port);
  EXPECT_EQ(Hex(client.Drain(100)), "0F 00 01 02");  // program ready
  // The last byte, 41, is the flag byte with bit 0 set. The answer carries handle 00 00 and then
  // code 02 where an accepted request gets 00.
  client.Send(Bytes("01 00 07 7F 00 00 01 00 05 41"));
  EXPECT_EQ(Hex(client.Drain(100)), "02 00 04 00 00 02 03");
  bool bad = false;
  for (const auto& [text, code] : serverList->messages)
    if (text.rfind("Bad inbound packet", 0) == 0) bad = true;
  EXPECT_TRUE(bad);
  // The connection stays; a proper request is answered with code 0.
  client.Send(Bytes("01 00 07 7F 00 00 01 00 05 40"));
  EXPECT_EQ(Hex(client.Drain(100)), "02 00 04 00 00 00 03");
}

TEST_F(ServerTest, ADisconnectRequestWithAnotherHandleIsNotAnswered) {
  RawClient client(port);
  // Takes the program-ready packet out of the way, and gives the server the loop time to accept
  // the connection.
  client.Drain(100);
  // The two bytes after the length are the handle: 00 07 here, while this connection has 00 00.
  client.Send(Bytes("03 00 04 00 07 00 00"));
  EXPECT_TRUE(client.Drain(100).empty());
  // With the connection's handle it is answered and the connection closes.
  client.Send(Bytes("03 00 02 00 00"));
  EXPECT_EQ(Hex(client.Drain(100)), "04 00 04 00 00 00 00");
  EXPECT_EQ(serverList->GetFirstConnection(), nullptr);
}

TEST_F(ServerTest, StatusPacketsOfTheServerSide) {
  RawClient client(port);
  client.Drain(100);
  auto* accepted = dynamic_cast<CTcpClientSocket*>(serverList->GetFirstConnection());
  ASSERT_NE(accepted, nullptr);
  serverList->SendEndofUpdate(-1);
  serverList->SendDigitalRequestStatus("\x01\x02", 2, -1);
  serverList->SendEndofJoinStatusQuery(-1);
  accepted->SendClearAllWithEnd();
  accepted->SendDisconnectMessage(4);
  // TCP gives one run of bytes, so a single comparison checks the order as well as the content:
  // commands 16, the digital status with its two bytes, 1C and 1F, then the disconnect with reason
  // 4.
  EXPECT_EQ(Hex(client.Drain(100)),
            "05 00 05 00 00 02 03 16 05 00 07 00 00 04 03 00 01 02 05 00 05 00 00 02 03 1C 05 00 05 00 00 02 03 1F "
            "03 00 03 00 00 04");
}

namespace {

// A listener made without a window: its notify thread reports each waiting
// connection, and the listener accepts it there.
class ThreadListener : public CSocketListen {
 public:
  // The thread calls into this class, so it has to end before the mutex and the vectors are
  // destroyed.
  ~ThreadListener() override { CloseNotifyThread(); }
  int OnXSocketNotify(UINT message, WPARAM wParam, LPARAM lParam, int& result) override {
    auto connection = std::make_unique<CSocket>();
    // Accepted before the lock is taken, so a test reading the records is not held up by the
    // accept.
    const int ok = Accept(connection.get(), nullptr, nullptr);
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back({message, wParam, lParam, qvui::GetCurrentThreadId(), ok});
    // A failed accept is still recorded as a call, but its socket object is dropped on return.
    if (ok) accepted.push_back(std::move(connection));
    result = ok;
    changed.notify_all();
    return 1;
  }
  struct Call {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;
    int accepted;
  };
  // Waits (real time) until n calls have come.
  bool AwaitCalls(size_t n) {
    std::unique_lock<std::mutex> lock(mutex);
    // The count is tested before waiting, so calls that came earlier are not missed; a timeout
    // gives false.
    return changed.wait_for(lock, std::chrono::milliseconds(kWait), [&] { return calls.size() >= n; });
  }
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Call> calls;
  std::vector<std::unique_ptr<CSocket>> accepted;
};

}  // namespace

TEST(ListenerTest, WithoutAWindowItsNotifyThreadReportsEachConnectionUntilItIsClosed) {
  ThreadListener listener;
  listener.SetBindAddress("127.0.0.1");
  // The null window is what selects the notify thread, which exists before Listen is called.
  ASSERT_EQ(listener.CreateListener(nullptr, 0), 1);
  EXPECT_EQ(listener.GetErrorCode(), 0);
  ASSERT_TRUE(listener.HasNotifyThread());
  ASSERT_EQ(listener.Listen(5), 1);
  const unsigned short port = listener.GetBoundPort();
  ASSERT_NE(port, 0);

  RawClient first(port);
  // Waiting here keeps the two connections apart, so each is seen to bring a report of its own.
  ASSERT_TRUE(listener.AwaitCalls(1));
  RawClient second(port);
  ASSERT_TRUE(listener.AwaitCalls(2));
  {
    std::lock_guard<std::mutex> lock(listener.mutex);
    for (const ThreadListener::Call& call : listener.calls) {
      EXPECT_EQ(call.message, velkorcomm::WM_XSOCKETNOTIFY);
      EXPECT_EQ(call.wParam, static_cast<WPARAM>(listener.GetSocket()));
      EXPECT_EQ(call.lParam, qvnet::FD_ACCEPT);
      EXPECT_EQ(call.accepted, 1);
      // On the notify thread, which belongs to the thread that made it.
      EXPECT_NE(call.thread, qvui::GetCurrentThreadId());
      EXPECT_EQ(MasterThreadFinder::GetMasterThread(call.thread), qvui::GetCurrentThreadId());
    }
    EXPECT_EQ(listener.accepted.size(), 2u);
  }

  // Closed, the thread has ended (joined: it reports nothing more).
  EXPECT_EQ(listener.CloseNotifyThread(), 1);
  EXPECT_FALSE(listener.HasNotifyThread());
}
