#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "qvnet/asyncselect.h"
#include "qvnet/socket.h"
#include "qvui/messages.h"
#include "qvui/msgloop.h"

using namespace qvnet;

namespace {

struct Event {
  SOCKET s;
  int event;
  int error;
};
std::vector<Event> g_events;
UINT g_message = 0;

LRESULT NetProc(qvui::HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == g_message)
    g_events.push_back({static_cast<SOCKET>(wParam), WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam)});
  return 0;
}

class AsyncSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    g_message = qvui::RegisterWindowMessage("NetTestSocketMsg");
    qvui::RegisterClass("NetTestWindow", NetProc);
    hwnd = qvui::CreateWindow("NetTestWindow", "net", qvui::WS_POPUP, 0, 0, 50, 50, nullptr);
  }
  void TearDown() override {
    qvui::DestroyWindow(hwnd);
    qvui::PumpMessages();
  }

  // A listener on 127.0.0.1 with a port chosen by the system.
  SOCKET Listener(unsigned short* port) {
    SOCKET l = qvnet::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = MakeAddress(INADDR_LOOPBACK, 0);
    EXPECT_EQ(qvnet::bind(l, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(qvnet::listen(l, 5), 0);
    int len = sizeof a;
    qvnet::getsockname(l, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return l;
  }

  // A connection on loopback whose client end tells reads, connect and
  // close to the window; true when made.
  bool Connected(SOCKET* listener, SOCKET* client, SOCKET* server) {
    unsigned short port = 0;
    *listener = Listener(&port);
    *client = qvnet::socket(AF_INET, SOCK_STREAM, 0);
    if (WSAAsyncSelect(*listener, hwnd, g_message, FD_ACCEPT) != 0 ||
        WSAAsyncSelect(*client, hwnd, g_message, FD_READ | FD_CONNECT | FD_CLOSE) != 0)
      return false;
    sockaddr_in to = MakeAddress(INADDR_LOOPBACK, port);
    qvnet::connect(*client, reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (!WaitFor(*client, FD_CONNECT) || !WaitFor(*listener, FD_ACCEPT)) return false;
    *server = qvnet::accept(*listener, nullptr, nullptr);
    return *server != INVALID_SOCKET;
  }

  // Waits for the event and takes it (and only it) from the record.
  bool WaitFor(SOCKET s, int event, int* error = nullptr) {
    return qvui::PumpUntil(
        [&] {
          for (size_t seen = 0; seen < g_events.size(); ++seen) {
            if (g_events[seen].s == s && g_events[seen].event == event) {
              if (error) *error = g_events[seen].error;
              g_events.erase(g_events.begin() + static_cast<long>(seen));
              return true;
            }
          }
          return false;
        },
        5000);
  }

  int Count(SOCKET s, int event) {
    int n = 0;
    for (const Event& e : g_events)
      if (e.s == s && e.event == event) ++n;
    return n;
  }

  qvui::HWND hwnd = nullptr;
};

}  // namespace

TEST(SocketErrors, PosixErrorsMapToThePlatformCodes) {
  struct Case {
    int err;
    int want;
  } cases[] = {{EINTR, 10004},      {EINVAL, 10022},       {EAGAIN, 10035},     {EINPROGRESS, 10035},
               {EBADF, 10038},      {ENOTSOCK, 10038},     {ENETRESET, 10052},  {ECONNABORTED, 10053},
               {ECONNRESET, 10054}, {EPIPE, 10054},        {EISCONN, 10056},    {ENOTCONN, 10057},
               {ETIMEDOUT, 10060},  {ECONNREFUSED, 10061}, {EADDRINUSE, 10048}, {EALREADY, 10037}};
  for (const Case& c : cases) EXPECT_EQ(ErrorFromErrno(c.err), c.want) << std::strerror(c.err);
}

TEST(Sockets, ClosedHandlesAreNeverReused) {
  SOCKET a = qvnet::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_NE(a, INVALID_SOCKET);
  EXPECT_TRUE(IsSocket(a));
  EXPECT_EQ(closesocket(a), 0);
  EXPECT_FALSE(IsSocket(a));
  SOCKET b = qvnet::socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_NE(a, b);
  closesocket(b);
  char byte = 0;
  EXPECT_EQ(qvnet::send(a, &byte, 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  EXPECT_EQ(closesocket(a), SOCKET_ERROR);
}

// select over handles: a full set takes no more, empty sets and a handle
// that is no socket are errors, a listener with a waiting connection is
// readable and a connected socket writable.
TEST(Sockets, SelectFindsTheReadyHandlesOfItsSets) {
  SelectSet full;
  for (unsigned i = 0; i < kSelectSetSize; ++i) EXPECT_TRUE(full.Add(0x1000 + i));
  EXPECT_FALSE(full.Add(0x2000));
  EXPECT_FALSE(full.Has(0x2000));
  full.Remove(0x1000);
  EXPECT_FALSE(full.Has(0x1000));
  EXPECT_EQ(full.count, kSelectSetSize - 1);

  const timeval none{0, 0};
  SelectSet empty;
  EXPECT_EQ(qvnet::select(&empty, nullptr, nullptr, &none), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
  SelectSet stranger;
  stranger.Add(0x7FFFFFF0);
  EXPECT_EQ(qvnet::select(&stranger, nullptr, nullptr, &none), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);

  const SOCKET server = qvnet::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at = MakeAddress(INADDR_LOOPBACK, 0);
  ASSERT_EQ(qvnet::bind(server, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  ASSERT_EQ(qvnet::listen(server, 1), 0);
  int length = sizeof at;
  ASSERT_EQ(qvnet::getsockname(server, reinterpret_cast<sockaddr*>(&at), &length), 0);
  SelectSet read;
  read.Add(server);
  EXPECT_EQ(qvnet::select(&read, nullptr, nullptr, &none), 0);
  EXPECT_EQ(read.count, 0u);
  const SOCKET client = qvnet::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(qvnet::connect(client, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  const timeval second{1, 0};
  read.Add(server);
  SelectSet write;
  write.Add(client);
  SelectSet except;
  except.Add(client);
  EXPECT_EQ(qvnet::select(&read, &write, &except, &second), 2);
  EXPECT_TRUE(read.Has(server));
  EXPECT_TRUE(write.Has(client));
  EXPECT_EQ(except.count, 0u);
  qvnet::closesocket(client);
  qvnet::closesocket(server);
}

TEST(Sockets, ResolvesDottedTextAndLocalNames) {
  std::uint32_t address = 0;
  ASSERT_TRUE(ResolveHostIPv4("127.0.0.1", &address));
  EXPECT_EQ(address, 0x7F000001u);
  EXPECT_FALSE(ResolveHostIPv4("", &address));
  EXPECT_STREQ(qvnet::inet_ntoa(in_addr{htonl(0x0A000105)}), "10.0.1.5");
}

TEST_F(AsyncSelectTest, ConnectReadAndPeerClose) {
  unsigned short port = 0;
  SOCKET listener = Listener(&port);
  ASSERT_EQ(WSAAsyncSelect(listener, hwnd, g_message, FD_ACCEPT), 0);

  SOCKET client = qvnet::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(WSAAsyncSelect(client, hwnd, g_message, FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE), 0);
  sockaddr_in to = MakeAddress(INADDR_LOOPBACK, port);
  EXPECT_EQ(qvnet::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  int error = -1;
  ASSERT_TRUE(WaitFor(client, FD_CONNECT, &error));
  EXPECT_EQ(error, 0);

  ASSERT_TRUE(WaitFor(listener, FD_ACCEPT));
  SOCKET server = qvnet::accept(listener, nullptr, nullptr);
  ASSERT_NE(server, INVALID_SOCKET);

  // Data waiting: one FD_READ, repeated after a recv that leaves some.
  ASSERT_EQ(qvnet::send(server, "abcdef", 6, 0), 6);
  ASSERT_TRUE(WaitFor(client, FD_READ));
  qvui::PumpUntil([] { return false; }, 30);
  EXPECT_EQ(Count(client, FD_READ), 0);  // not again before a recv
  char buffer[16];
  EXPECT_EQ(qvnet::recv(client, buffer, 2, 0), 2);
  ASSERT_TRUE(WaitFor(client, FD_READ));
  EXPECT_EQ(qvnet::recv(client, buffer, sizeof buffer, 0), 4);
  EXPECT_EQ(std::memcmp(buffer, "cdef", 4), 0);

  // The peer closes: FD_CLOSE with no error, once.
  closesocket(server);
  ASSERT_TRUE(WaitFor(client, FD_CLOSE, &error));
  EXPECT_EQ(error, 0);
  qvui::PumpUntil([] { return false; }, 30);
  EXPECT_EQ(Count(client, FD_CLOSE), 0);
  EXPECT_EQ(qvnet::recv(client, buffer, sizeof buffer, 0), 0);
  closesocket(client);
  closesocket(listener);
}

TEST_F(AsyncSelectTest, AReaderThatReadsOnUntilNothingIsLeftGetsNoEventWhileItsReadsReturnBytes) {
  SOCKET listener = INVALID_SOCKET, client = INVALID_SOCKET, server = INVALID_SOCKET;
  ASSERT_TRUE(Connected(&listener, &client, &server));

  ASSERT_EQ(qvnet::send(server, "abcdef", 6, 0), 6);
  ASSERT_TRUE(WaitFor(client, FD_READ));
  char buffer[16];
  // A full read and a short one: no event for the bytes that came after.
  EXPECT_EQ(qvnet::RecvUntilEmpty(client, buffer, 2), 2);
  EXPECT_EQ(qvnet::RecvUntilEmpty(client, buffer, sizeof buffer), 4);
  EXPECT_EQ(std::memcmp(buffer, "cdef", 4), 0);
  ASSERT_EQ(qvnet::send(server, "gh", 2, 0), 2);
  qvui::PumpUntil([] { return false; }, 30);
  EXPECT_EQ(Count(client, FD_READ), 0);
  EXPECT_EQ(qvnet::RecvUntilEmpty(client, buffer, sizeof buffer), 2);
  EXPECT_EQ(std::memcmp(buffer, "gh", 2), 0);
  // A read that finds nothing asks for the next event, which comes with
  // new bytes.
  EXPECT_EQ(qvnet::RecvUntilEmpty(client, buffer, sizeof buffer), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  ASSERT_EQ(qvnet::send(server, "ij", 2, 0), 2);
  ASSERT_TRUE(WaitFor(client, FD_READ));
  // A reader that stops after a read with bytes asks for the event itself.
  EXPECT_EQ(qvnet::RecvUntilEmpty(client, buffer, 1), 1);
  qvui::PumpUntil([] { return false; }, 30);
  EXPECT_EQ(Count(client, FD_READ), 0);
  qvnet::RearmRead(client);
  ASSERT_TRUE(WaitFor(client, FD_READ));
  EXPECT_EQ(qvnet::RecvUntilEmpty(client, buffer, sizeof buffer), 1);
  EXPECT_EQ(buffer[0], 'j');
  EXPECT_EQ(qvnet::RecvUntilEmpty(client, buffer, sizeof buffer), SOCKET_ERROR);
  // Armed again by that read, the socket tells the peer's close.
  closesocket(server);
  ASSERT_TRUE(WaitFor(client, FD_CLOSE));
  EXPECT_EQ(qvnet::RecvUntilEmpty(client, buffer, sizeof buffer), 0);
  closesocket(client);
  closesocket(listener);
}

TEST_F(AsyncSelectTest, PeerResetGivesCloseWithConnectionReset) {
  unsigned short port = 0;
  SOCKET listener = Listener(&port);
  SOCKET client = qvnet::socket(AF_INET, SOCK_STREAM, 0);
  WSAAsyncSelect(client, hwnd, g_message, FD_READ | FD_CONNECT | FD_CLOSE);
  sockaddr_in to = MakeAddress(INADDR_LOOPBACK, port);
  qvnet::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to);
  ASSERT_TRUE(WaitFor(client, FD_CONNECT));
  SOCKET server = qvnet::accept(listener, nullptr, nullptr);
  ASSERT_NE(server, INVALID_SOCKET);
  linger off{1, 0};
  qvnet::setsockopt(server, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&off), sizeof off);
  closesocket(server);
  int error = 0;
  ASSERT_TRUE(WaitFor(client, FD_CLOSE, &error));
  EXPECT_EQ(error, WSAECONNRESET);
  closesocket(client);
  closesocket(listener);
}

TEST_F(AsyncSelectTest, RefusedConnectArrivesAsConnectEventAndMayBeRetried) {
  unsigned short port = 0;
  SOCKET listener = Listener(&port);
  closesocket(listener);  // nothing listens on the port now
  SOCKET client = qvnet::socket(AF_INET, SOCK_STREAM, 0);
  WSAAsyncSelect(client, hwnd, g_message, FD_READ | FD_CONNECT | FD_CLOSE);
  sockaddr_in to = MakeAddress(INADDR_LOOPBACK, port);
  EXPECT_EQ(qvnet::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  int error = 0;
  ASSERT_TRUE(WaitFor(client, FD_CONNECT, &error));
  EXPECT_EQ(error, WSAECONNREFUSED);

  // The same socket connects once something listens again.
  SOCKET again = qvnet::socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  qvnet::setsockopt(again, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
  sockaddr_in a = MakeAddress(INADDR_LOOPBACK, port);
  ASSERT_EQ(qvnet::bind(again, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  qvnet::listen(again, 5);
  qvnet::connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to);
  ASSERT_TRUE(WaitFor(client, FD_CONNECT, &error));
  EXPECT_EQ(error, 0);
  closesocket(client);
  closesocket(again);
}

TEST_F(AsyncSelectTest, DatagramsArriveAsReadEvents) {
  SOCKET a = qvnet::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  SOCKET b = qvnet::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  sockaddr_in any = MakeAddress(INADDR_LOOPBACK, 0);
  qvnet::bind(a, reinterpret_cast<sockaddr*>(&any), sizeof any);
  int len = sizeof any;
  qvnet::getsockname(a, reinterpret_cast<sockaddr*>(&any), &len);
  WSAAsyncSelect(a, hwnd, g_message, FD_READ);
  ASSERT_EQ(qvnet::sendto(b, "one", 3, 0, reinterpret_cast<sockaddr*>(&any), sizeof any), 3);
  ASSERT_EQ(qvnet::sendto(b, "two!", 4, 0, reinterpret_cast<sockaddr*>(&any), sizeof any), 4);
  ASSERT_TRUE(WaitFor(a, FD_READ));
  char buffer[16];
  sockaddr_in from{};
  int fromLen = sizeof from;
  EXPECT_EQ(qvnet::recvfrom(a, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLen), 3);
  EXPECT_EQ(ntohl(from.sin_addr.s_addr), INADDR_LOOPBACK);
  ASSERT_TRUE(WaitFor(a, FD_READ));
  EXPECT_EQ(qvnet::recvfrom(a, buffer, sizeof buffer, 0, nullptr, nullptr), 4);
  // A mask of 0 stops the notifications.
  WSAAsyncSelect(a, hwnd, g_message, 0);
  qvnet::sendto(b, "x", 1, 0, reinterpret_cast<sockaddr*>(&any), sizeof any);
  qvui::PumpUntil([] { return false; }, 50);
  EXPECT_EQ(Count(a, FD_READ), 0);
  closesocket(a);
  closesocket(b);
}
