// The socket threads: of a TCP socket, against a plain server on loopback
// (the thread reads the socket and hands the window its connect and
// close), and of a datagram socket.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "loopback_test_util.h"
#include "qvtest/testsupport.h"
#include "qvui/msgloop.h"
#include "velkorcomm/autodiscovery.h"
#include "velkorcomm/commsocket.h"
#include "velkorcomm/socketlist.h"

using qvtest::Bytes;

namespace {

using looptest::Pump;

// A list that records its connection messages; they come from the socket
// thread and from the window thread.
class ThreadList : public CSocketList {
 public:
  ThreadList() : CSocketList(nullptr) {}
  using CSocketList::OnErrorMsg;
  void OnErrorMsg(const char* text, DWORD code) override {
    std::lock_guard<std::mutex> lock(mutex);
    messages.emplace_back(text, code >> 16);
  }
  bool HasMessage(const std::string& text, DWORD level) {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& m : messages)
      if (m.first == text && m.second == level) return true;
    return false;
  }
  std::mutex mutex;
  std::vector<std::pair<std::string, DWORD>> messages;
};

// A connection that records each packet the framing hands it, with the
// thread it was handed on.
class ThreadSocket : public CTcpSocketExtended {
 public:
  using CTcpSocketExtended::CTcpSocketExtended;
  ~ThreadSocket() override { CloseSocketThread(); }
  int OnPacket(char*& p) override {
    const int length = (static_cast<unsigned char>(p[1]) << 8) | static_cast<unsigned char>(p[2]);
    std::lock_guard<std::mutex> lock(mutex);
    packets.emplace_back(std::string(p, static_cast<size_t>(3 + length)), qvui::GetCurrentThreadId());
    return 1;
  }
  size_t PacketCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return packets.size();
  }
  std::mutex mutex;
  std::vector<std::pair<std::string, DWORD>> packets;
};

// A plain listening socket on 127.0.0.1 and the one connection it accepts.
class PlainServer {
 public:
  PlainServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_listen, 1);
    socklen_t length = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &length);
    m_port = ntohs(a.sin_port);
  }
  ~PlainServer() {
    CloseConnection();
    ::close(m_listen);
  }
  unsigned short Port() const { return m_port; }
  // Accepts the connection that waits, or one that comes within kWait.
  bool Accept() {
    pollfd p{m_listen, POLLIN, 0};
    if (::poll(&p, 1, looptest::kWait) <= 0) return false;
    m_peer = ::accept(m_listen, nullptr, nullptr);
    return m_peer >= 0;
  }
  void Send(const std::vector<BYTE>& bytes) { ::send(m_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  void CloseConnection() {
    if (m_peer >= 0) ::close(m_peer);
    m_peer = -1;
  }

 private:
  int m_listen = -1;
  int m_peer = -1;
  unsigned short m_port = 0;
};

class SocketThreadTest : public ::testing::Test {
 protected:
  ThreadList list;
  ThreadSocket* s = new ThreadSocket(&list);
  PlainServer server;
  std::string host;

  void SetUp() override {
    ASSERT_TRUE(list.CreateSockets());
    list.AddSocketToList(s);
    ASSERT_TRUE(s->CreateSocket(list.GetHWndSocket(), "127.0.0.1", 0, 2, 1, 0, 55));
    s->SetPort(server.Port());
    host = "host = 127.0.0.1, port = " + std::to_string(server.Port());
  }
  void TearDown() override { s->CloseSocketThread(); }
};

}  // namespace

TEST_F(SocketThreadTest, TheClientThreadHandsTheWindowTheConnectReadsOnItsOwnThreadAndHandsOverTheClose) {
  ASSERT_EQ(s->CreateSocketClientThread(), 1);
  EXPECT_EQ(s->GetThreadKind(), 2);
  EXPECT_TRUE(s->IsSocketThreadRunning());
  ASSERT_EQ(s->Connect(), 1);
  ASSERT_TRUE(server.Accept());
  // The thread saw the connect and posted it; the window took it.
  ASSERT_TRUE(Pump([&] { return s->GetConnStatus() == CONNSTATUS_CONNECTED; }));
  EXPECT_TRUE(list.HasMessage("Connection to the control system succeeded (" + host + ")", 1));

  server.Send(Bytes("0E 00 02 12 34 0D 00 02 12 34"));
  ASSERT_TRUE(Pump([&] { return s->PacketCount() == 2; }));
  server.Send(Bytes("05 00 03 12 34 00"));
  ASSERT_TRUE(Pump([&] { return s->PacketCount() == 3; }));
  {
    std::lock_guard<std::mutex> lock(s->mutex);
    EXPECT_EQ(s->packets[0].first, std::string("\x0E\x00\x02\x12\x34", 5));
    EXPECT_EQ(s->packets[1].first, std::string("\x0D\x00\x02\x12\x34", 5));
    EXPECT_EQ(s->packets[2].first, std::string("\x05\x00\x03\x12\x34\x00", 6));
    // Read and framed on the socket thread, never on the window's.
    for (const auto& packet : s->packets) EXPECT_NE(packet.second, qvui::GetCurrentThreadId());
  }

  // The server closes: the window is handed the close and the thread ends,
  // leaving the socket to the window.
  server.CloseConnection();
  ASSERT_TRUE(Pump([&] { return s->GetConnStatus() == CONNSTATUS_CLOSED && !s->IsSocketThreadRunning(); }));
  EXPECT_TRUE(list.HasMessage("Socket for (" + host + ") has been closed. Error Code = 0", 3));
  EXPECT_EQ(s->GetThreadKind(), 0);
  EXPECT_TRUE(s->IsValidSocket());
}

TEST_F(SocketThreadTest, ARefusedConnectIsHandedToTheWindowAsAClose) {
  // Nothing listens on the port any more.
  const unsigned short closedPort = [] {
    PlainServer gone;
    return gone.Port();
  }();
  s->SetPort(closedPort);
  const std::string closedHost = "host = 127.0.0.1, port = " + std::to_string(closedPort);
  ASSERT_EQ(s->CreateSocketClientThread(), 1);
  s->Connect();
  ASSERT_TRUE(Pump([&] { return s->GetConnStatus() == CONNSTATUS_CLOSED && !s->IsSocketThreadRunning(); }));
  EXPECT_TRUE(list.HasMessage("Socket for (" + closedHost + ") has been closed. Error Code = 0", 3));
  EXPECT_FALSE(list.HasMessage("Connection to the control system succeeded (" + closedHost + ")", 1));
  EXPECT_EQ(s->PacketCount(), 0u);
}

TEST_F(SocketThreadTest, TheServerThreadWatchesAConnectedSocketUntilItIsClosed) {
  ASSERT_EQ(s->Connect(), 1);
  ASSERT_TRUE(server.Accept());
  // Connected the ordinary way, through the window.
  ASSERT_TRUE(Pump([&] { return s->GetConnStatus() == CONNSTATUS_CONNECTED; }));
  ASSERT_EQ(s->CreateSocketServerThread(), 1);
  EXPECT_EQ(s->GetThreadKind(), 1);
  EXPECT_EQ(s->CreateSocketServerThread(), 1);  // one thread: a second call finds it running
  server.Send(Bytes("0E 00 02 12 34"));
  ASSERT_TRUE(Pump([&] { return s->PacketCount() == 1; }));
  {
    std::lock_guard<std::mutex> lock(s->mutex);
    EXPECT_NE(s->packets[0].second, qvui::GetCurrentThreadId());
  }

  // Closing the thread closes the socket; the thread has ended.
  EXPECT_EQ(s->CloseSocketThread(), 1);
  EXPECT_FALSE(s->IsSocketThreadRunning());
  EXPECT_FALSE(s->IsValidSocket());
  EXPECT_TRUE(list.HasMessage("Connection to the control system has been closed (" + host + "), Error Code = 1", 4));
  // DoClose hands the window a close event of the socket.
  s->DoClose();
  ASSERT_TRUE(Pump([&] { return s->GetConnStatus() == CONNSTATUS_CLOSED; }));
  // Without a socket there is no thread to start.
  EXPECT_EQ(s->CreateSocketClientThread(), 0);
  EXPECT_EQ(s->GetErrorCode(), qvnet::WSANOTINITIALISED);
}

namespace {

// A datagram socket that records what each read took, with the thread it
// was read on.
class ThreadUdpSocket : public CUdpSocket {
 public:
  ThreadUdpSocket() : CUdpSocket(0, 64) {}
  ~ThreadUdpSocket() override { StopUdpSocketThread(); }
  int OnReceive() override {
    const int n = CUdpSocket::OnReceive();
    if (n > 0) {
      std::lock_guard<std::mutex> lock(mutex);
      reads.emplace_back(std::string(m_pRecvBuf.get(), static_cast<size_t>(n)), qvui::GetCurrentThreadId());
    }
    return n;
  }
  size_t ReadCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return reads.size();
  }
  std::mutex mutex;
  std::vector<std::pair<std::string, DWORD>> reads;
};

void SendDatagram(unsigned short port, const std::string& bytes) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(port);
  ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  ::close(fd);
}

}  // namespace

TEST(UdpSocketThreadTest, TheThreadReadsEachDatagramAlsoOfASocketMadeAnewUntilItIsClosed) {
  ThreadUdpSocket s;
  EXPECT_EQ(s.CreateUdpSocketThread(), 0);  // no socket yet
  EXPECT_EQ(s.GetErrorCode(), qvnet::WSANOTINITIALISED);
  ASSERT_TRUE(s.CreateSocket(nullptr, "127.0.0.1", 0, 2, 2, 17, 1));
  ASSERT_EQ(s.CreateUdpSocketThread(), 1);
  EXPECT_TRUE(s.IsUdpSocketThreadRunning());
  SendDatagram(s.GetBoundPort(), "first");
  SendDatagram(s.GetBoundPort(), "second");
  ASSERT_TRUE(Pump([&] { return s.ReadCount() == 2; }));

  // A socket made anew while the thread runs is read by the thread.
  ASSERT_TRUE(s.CreateSocket(nullptr, "127.0.0.1", 0, 2, 2, 17, 1));
  SendDatagram(s.GetBoundPort(), "third");
  ASSERT_TRUE(Pump([&] { return s.ReadCount() == 3; }));
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    EXPECT_EQ(s.reads[0].first, "first");
    EXPECT_EQ(s.reads[1].first, "second");
    EXPECT_EQ(s.reads[2].first, "third");
    for (const auto& read : s.reads) EXPECT_NE(read.second, qvui::GetCurrentThreadId());
  }

  EXPECT_EQ(s.CloseUdpSocketThread(), 1);
  EXPECT_FALSE(s.IsUdpSocketThreadRunning());
  EXPECT_FALSE(s.IsValidSocket());
}
