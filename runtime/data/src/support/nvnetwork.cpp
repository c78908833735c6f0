// The runtime's socket library over the platform sockets.
#include "velkordata/nvnetwork.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "qvui/masterthread.h"

namespace NvNetwork {

using NvError::CError;
using NvOs::CCritSectLock;

namespace {

// The platform's would-block and in-progress answers.
bool WouldBlock(int error) { return error == qvnet::WSAEWOULDBLOCK || error == qvnet::WSAEINPROGRESS; }

// Must come straight after the failing call, before another call can replace the thread's last
// error. It returns false so that a wrapper can end with "success || Failed(error)".
bool Failed(CError& error) {
  error.SetLastError(qvnet::WSAGetLastError());
  return false;
}

SocketAddress AddressOf(const sockaddr_in& a) {
  SocketAddress address;
  address.family = a.sin_family;
  // The port is turned to host byte order here, so SocketAddress holds it in the form that callers
  // pass in.
  address.port = ntohs(a.sin_port);
  address.address = qvnet::inet_ntoa(a.sin_addr);
  return address;
}

// The process's count of socket-layer start-ups and its lock.
CCritSectLock& StartupLock() {
  static CCritSectLock lock;
  return lock;
}
// Counts the start-ups not yet given back, and is read and changed under StartupLock.
int g_startups = 0;

// The default socket service of each master thread (panel).
struct DefaultServices {
  std::mutex mutex;
  std::map<DWORD, std::unique_ptr<CSocketService>> services;
};
DefaultServices& Defaults() {
  static DefaultServices defaults;
  return defaults;
}
// Finds the service by the master thread of the calling thread, so worker threads of one panel
// share it. The pointer is used after the lock is released and is good only until StopDefault
// removes the service.
CSocketService* DefaultService() {
  DefaultServices& d = Defaults();
  std::lock_guard<std::mutex> lock(d.mutex);
  auto it = d.services.find(MasterThreadFinder::GetMasterThread(GetCurrentThreadId()));
  return it == d.services.end() ? nullptr : it->second.get();
}

}  // namespace

// ---- The platform's calls --------------------------------------------------------------------

bool CWinSockApi::Startup(int major, int minor) {
  CCritSectLock::Guard guard(StartupLock());
  ++g_startups;
  // The major version goes in the low byte and the minor in the high one: version 2.1 becomes
  // 0x0102.
  const WORD asked = static_cast<WORD>((minor << 8) | (major & 0xFF));
  qvnet::WSADATA data;
  if (qvnet::WSAStartup(asked, &data) != 0) {
    --g_startups;
    return false;
  }
  if (data.wVersion != asked) {
    // The start-up did succeed here, so it is given back together with its count. Cleanup takes
    // the same lock again, which therefore has to be re-entrant.
    Cleanup();
    return false;
  }
  return true;
}

bool CWinSockApi::Cleanup() {
  CCritSectLock::Guard guard(StartupLock());
  // A clean-up without a matching start-up is refused, so the count does not go below zero.
  if (g_startups <= 0) return false;
  --g_startups;
  qvnet::WSACleanup();
  return true;
}

int CWinSockApi::GetStartupCount() {
  CCritSectLock::Guard guard(StartupLock());
  return g_startups;
}

bool CWinSockApi::Create(SOCKET& s, int family, int type, int protocol, CError& error) {
  error.ClearError();
  s = qvnet::socket(family, type, protocol);
  return s != INVALID_SOCKET || Failed(error);
}

// Accepts only dotted IPv4 text, not host names. A missing or empty address means every local
// interface, and port 0 lets the system pick one.
bool CWinSockApi::Bind(SOCKET s, const char* address, unsigned short port, int family, CError& error) {
  error.ClearError();
  sockaddr_in a{};
  a.sin_family = static_cast<sa_family_t>(family);
  a.sin_port = htons(port);
  if (address && *address) {
    if (::inet_pton(AF_INET, address, &a.sin_addr) != 1) {
      error.SetLastError(qvnet::WSAEINVAL);
      return false;
    }
  } else {
    a.sin_addr.s_addr = htonl(INADDR_ANY);
  }
  return qvnet::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 || Failed(error);
}

// Tries the text as a numeric address first, which needs no lookup, then the two name lookups, and
// takes the first address found. The lookups can block the calling thread. Their own errors are
// dropped: a host that none of them knows is reported as WSAHOST_NOT_FOUND. The output is cleared
// before the tries, so it is not preserved on failure.
bool CWinSockApi::ResolveAddress(const char* host, unsigned short port, sockaddr_in& address, CError& error) {
  error.ClearError();
  if (!host || !*host) {
    error.SetLastError(-1);
    return false;
  }
  address = sockaddr_in{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  if (::inet_pton(AF_INET, host, &address.sin_addr) == 1) return true;
  HostRecord record;
  CError ignored;
  if (GetHostByName(host, record, ignored) && !record.addresses.empty() &&
      ::inet_pton(AF_INET, record.addresses.front().c_str(), &address.sin_addr) == 1)
    return true;
  std::vector<AddressInfo> entries;
  const std::string service = std::to_string(port);
  if (GetAddrInfo(host, service.c_str(), entries, ignored) && !entries.empty() &&
      ::inet_pton(AF_INET, entries.front().address.address.c_str(), &address.sin_addr) == 1)
    return true;
  error.SetLastError(qvnet::WSAHOST_NOT_FOUND);
  return false;
}

// On a non-blocking socket false can also mean that the connection is under way; the caller has to
// look at the error for a would-block answer.
bool CWinSockApi::Connect(SOCKET s, const char* host, unsigned short port, CError& error) {
  error.ClearError();
  if (s == INVALID_SOCKET) {
    error.SetLastError(-1);
    return false;
  }
  sockaddr_in a{};
  if (!ResolveAddress(host, port, a, error)) return false;
  return qvnet::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 || Failed(error);
}

bool CWinSockApi::Listen(SOCKET s, int backlog, CError& error) {
  error.ClearError();
  return qvnet::listen(s, backlog) == 0 || Failed(error);
}

bool CWinSockApi::Accept(SOCKET s, SOCKET& accepted, SocketAddress& peer, CError& error) {
  error.ClearError();
  sockaddr_in a{};
  int length = sizeof a;
  accepted = qvnet::accept(s, reinterpret_cast<sockaddr*>(&a), &length);
  // The peer is filled in only for an accepted connection.
  if (accepted == INVALID_SOCKET) return Failed(error);
  peer = AddressOf(a);
  return true;
}

// True can come with fewer bytes sent than asked for, so the caller must send the rest. On failure
// the count is 0, not the negative result of the call.
bool CWinSockApi::Send(SOCKET s, const char* data, int length, int& sent, CError& error) {
  error.ClearError();
  sent = qvnet::send(s, data, length, 0);
  if (sent >= 0) return true;
  sent = 0;
  return Failed(error);
}

bool CWinSockApi::SendTo(SOCKET s, const char* data, int length, int& sent, const char* host, unsigned short port,
                         CError& error) {
  error.ClearError();
  sent = 0;
  sockaddr_in a{};
  if (!ResolveAddress(host, port, a, error)) return false;
  const int n = qvnet::sendto(s, data, length, 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
  if (n < 0) return Failed(error);
  sent = n;
  return true;
}

bool CWinSockApi::Recv(SOCKET s, char* buffer, int size, int& received, CError& error) {
  error.ClearError();
  // On a stream socket, success with 0 bytes for a non-empty buffer means that the peer has closed
  // its side; CSocketBase::Receive turns this into an error.
  received = qvnet::recv(s, buffer, size, 0);
  if (received >= 0) return true;
  received = 0;
  return Failed(error);
}

bool CWinSockApi::RecvFrom(SOCKET s, char* buffer, int size, int& received, SocketAddress& from, CError& error) {
  error.ClearError();
  sockaddr_in a{};
  int length = sizeof a;
  received = qvnet::recvfrom(s, buffer, size, 0, reinterpret_cast<sockaddr*>(&a), &length);
  if (received < 0) {
    received = 0;
    return Failed(error);
  }
  from = AddressOf(a);
  return true;
}

bool CWinSockApi::Shutdown(SOCKET s, int how, CError& error) {
  error.ClearError();
  return qvnet::shutdown(s, how) == 0 || Failed(error);
}

bool CWinSockApi::CloseSocket(SOCKET s, CError& error) {
  error.ClearError();
  return qvnet::closesocket(s) == 0 || Failed(error);
}

// The sets are input and output: after the call they hold only the handles that are ready, so they
// must be filled again before the next one. Success with ready 0 means the time ran out.
bool CWinSockApi::Select(qvnet::SelectSet* read, qvnet::SelectSet* write, qvnet::SelectSet* except, long seconds,
                         long microseconds, int& ready, CError& error) {
  error.ClearError();
  timeval timeout{seconds, microseconds};
  ready = qvnet::select(read, write, except, &timeout);
  if (ready >= 0) return true;
  ready = 0;
  return Failed(error);
}

bool CWinSockApi::SetSockOpt(SOCKET s, int level, int option, const void* value, int length, CError& error) {
  error.ClearError();
  return qvnet::setsockopt(s, level, option, static_cast<const char*>(value), length) == 0 || Failed(error);
}

// The length goes in as the size of the value's buffer and comes back as the size stored.
bool CWinSockApi::GetSockOpt(SOCKET s, int level, int option, void* value, int& length, CError& error) {
  error.ClearError();
  return qvnet::getsockopt(s, level, option, static_cast<char*>(value), &length) == 0 || Failed(error);
}

bool CWinSockApi::IoctlSocket(SOCKET s, long command, unsigned long* argument, CError& error) {
  error.ClearError();
  return qvnet::ioctlsocket(s, command, argument) == 0 || Failed(error);
}

bool CWinSockApi::GetPeerName(SOCKET s, SocketAddress& address, CError& error) {
  error.ClearError();
  sockaddr_in a{};
  int length = sizeof a;
  if (qvnet::getpeername(s, reinterpret_cast<sockaddr*>(&a), &length) != 0) return Failed(error);
  address = AddressOf(a);
  return true;
}

bool CWinSockApi::GetSockName(SOCKET s, SocketAddress& address, CError& error) {
  error.ClearError();
  sockaddr_in a{};
  int length = sizeof a;
  if (qvnet::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) != 0) return Failed(error);
  address = AddressOf(a);
  return true;
}

bool CWinSockApi::GetHostByName(const char* name, HostRecord& host, CError& error) {
  error.ClearError();
  if (!name || !*name) {
    error.SetLastError(qvnet::WSAEINVAL);
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type stops the lookup from listing an address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* result = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &result) != 0 || !result) {
    error.SetLastError(qvnet::WSAHOST_NOT_FOUND);
    return false;
  }
  host = HostRecord{};
  // The canonical name is found on the first entry only; without one the name asked for stands in.
  host.name = result->ai_canonname ? result->ai_canonname : name;
  host.addressType = AF_INET;
  host.addressLength = 4;
  for (const addrinfo* at = result; at; at = at->ai_next) {
    if (at->ai_family != AF_INET || at->ai_addrlen < sizeof(sockaddr_in)) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(at->ai_addr);
    const auto* b = reinterpret_cast<const unsigned char*>(&in->sin_addr);
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    // Repeated addresses are skipped and the order of the resolver is kept, which matters because
    // ResolveAddress takes the first.
    if (std::find(host.addresses.begin(), host.addresses.end(), text) == host.addresses.end())
      host.addresses.emplace_back(text);
  }
  ::freeaddrinfo(result);
  return true;
}

// Unlike GetHostByName it sets no socket type, so one address can appear in several entries that
// differ in type and protocol. The list is emptied first and stays empty on failure.
bool CWinSockApi::GetAddrInfo(const char* host, const char* service, std::vector<AddressInfo>& entries, CError& error) {
  error.ClearError();
  entries.clear();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* result = nullptr;
  if (::getaddrinfo(host, service, &hints, &result) != 0 || !result) {
    error.SetLastError(qvnet::WSAHOST_NOT_FOUND);
    return false;
  }
  for (const addrinfo* at = result; at; at = at->ai_next) {
    if (at->ai_family != AF_INET || at->ai_addrlen < sizeof(sockaddr_in)) continue;
    AddressInfo entry;
    entry.flags = at->ai_flags;
    entry.family = at->ai_family;
    entry.socketType = at->ai_socktype;
    entry.protocol = at->ai_protocol;
    // A std::string must not be made from null, and no canonical name is asked for here.
    entry.canonicalName = at->ai_canonname ? at->ai_canonname : "";
    entry.address = AddressOf(*reinterpret_cast<const sockaddr_in*>(at->ai_addr));
    entries.push_back(entry);
  }
  ::freeaddrinfo(result);
  return true;
}

// ---- Sockets ------------------------------------------------------------------------------------

CSocketBase::CSocketBase(ISocketSink* sink, int family, int type, int protocol)
    : m_bNoSink(sink == nullptr), m_pSink(sink), m_nFamily(family), m_nType(type), m_nProtocol(protocol) {
  // Each socket object holds a start-up of its own, given back at the end of its destructor.
  CWinSockApi::Startup(1, 1);
}

CSocketBase::~CSocketBase() {
  // Comes first: it ends the watch and closes the handle while the socket layer is still started.
  Shutdown(SHUT_RDWR);
  // A service that still names the socket is told it is gone.
  if (m_ownService) CSocketService::UnregisterSocket(this);
  CWinSockApi::Cleanup();
}

template <class Slot>
void CSocketBase::Forward(Slot slot) {
  // A socket without a sink drops its events, so the slots can be called either way.
  if (m_pSink) slot(*m_pSink);
}

void CSocketBase::OnAccept() {
  Forward([this](ISocketSink& sink) { sink.OnAccept(m_handle, qvnet::FD_ACCEPT, 0); });
}

bool CSocketBase::OnConnect() {
  // Set before the sink is told, so the sink already finds the socket connected. It happens
  // without a sink as well.
  m_nState = kConnected;
  if (!m_pSink) return true;
  return m_pSink->OnConnect(m_handle, qvnet::FD_CONNECT, 0);
}

void CSocketBase::OnReceive() {
  Forward([this](ISocketSink& sink) { sink.OnReceive(m_handle, qvnet::FD_READ, 0); });
}

void CSocketBase::OnSend() {
  Forward([this](ISocketSink& sink) { sink.OnSend(m_handle, qvnet::FD_WRITE, 0); });
}

void CSocketBase::OnOutOfBand() {
  Forward([this](ISocketSink& sink) { sink.OnOutOfBand(m_handle, qvnet::FD_OOB, 0); });
}

void CSocketBase::OnError(int error) {
  Forward([this, error](ISocketSink& sink) { sink.OnError(m_handle, error); });
}

bool CSocketBase::GetHandle(SOCKET& handle) const {
  handle = m_handle;
  return true;
}

bool CSocketBase::SetService(CSocketService* service) {
  // Only refers to the service; a service made for this socket alone is owned by m_ownService.
  m_pService = service;
  return service != nullptr;
}

bool CSocketBase::GetService(CSocketService*& service) const {
  service = m_pService;
  return service != nullptr;
}

// Replaces the present handle with a new one, bound and non-blocking. Both failure paths leave
// kCreateFailed and no handle, and the next Create or Connect starts again from idle.
bool CSocketBase::Create(const char* localAddress, unsigned short localPort) {
  CCritSectLock::Guard guard(m_lock);
  if (!Close() || m_nState != kIdle) return false;
  m_nState = kCreating;
  SOCKET s = INVALID_SOCKET;
  if (!CWinSockApi::Create(s, m_nFamily, m_nType, m_nProtocol, *this)) {
    m_nState = kCreateFailed;
    return false;
  }
  // A socket that cannot take its local address is not kept.
  CError bound;
  if (!CWinSockApi::Bind(s, localAddress, localPort, m_nFamily, bound)) {
    CError ignored;
    CWinSockApi::CloseSocket(s, ignored);
    // The error reported is the one from the bind; the closing above writes to its own object so
    // as not to cover it.
    SetLastError(bound.GetLastError());
    m_nState = kCreateFailed;
    return false;
  }
  m_handle = s;
  // Works on m_handle, so it has to follow the assignment.
  SetNonBlocking(true);
  m_nState = kCreated;
  return true;
}

// Starts a connection on a fresh handle and does not wait for it. With a sink, the service reports
// the result later through OnConnect or OnError; without one, the caller polls IsWritable. True
// therefore means started, not connected.
bool CSocketBase::Connect(const char* host, unsigned short port, const char* localAddress, unsigned short localPort) {
  CCritSectLock::Guard guard(m_lock);
  if (!Shutdown(SHUT_RDWR) || m_nState != kIdle || !Create(localAddress, localPort)) return false;
  m_nState = kConnecting;
  // Connected at once, or (non-blocking) on its way.
  if (CWinSockApi::Connect(m_handle, host, port, *this) || WouldBlock(GetLastError())) {
    // Even an immediate connection is only marked as started: the change to kConnected comes when
    // the service or IsWritable finds the socket writable.
    m_nState = kConnectStarted;
  } else if (GetLastError() == qvnet::WSAEISCONN) {
    m_nState = kConnected;
  } else {
    m_nState = kConnectFailed;
    return false;
  }
  // Flag 1 gives the socket a service, and so a thread, of its own.
  if (!m_pSink || CSocketService::RegisterSocket(this, 1)) {
    // Removes the would-block answer, which is the normal result of a non-blocking connect.
    ClearError();
    return true;
  }
  Shutdown(SHUT_RDWR);
  return false;
}

// Ends the watch, shuts the connection down and closes the handle. The states set on the way are
// brief, because Close puts the socket back to idle whether or not the platform's shutdown
// succeeded. The lock is held throughout and taken again by Close, so it must be re-entrant.
bool CSocketBase::Shutdown(int how) {
  CCritSectLock::Guard guard(m_lock);
  if (m_nState == kIdle) return true;
  m_nState = kShuttingDown;
  // Must come before the close: the system may give the same handle number to another socket,
  // which the service would then watch by mistake.
  if (m_pSink) CSocketService::UnregisterSocket(this);
  if (CWinSockApi::Shutdown(m_handle, how, *this))
    m_nState = kShutDown;
  else
    m_nState = WouldBlock(GetLastError()) ? kShutDown : kShutdownFailed;
  return Close();
}

bool CSocketBase::Close() {
  CCritSectLock::Guard guard(m_lock);
  if (m_nState == kIdle) return true;
  m_nState = kClosing;
  if (m_handle != INVALID_SOCKET) {
    // What waits to be read is discarded.
    char discard[1024];
    int received = 0;
    CError ignored;
    // A single read of up to 1024 bytes, whose result is ignored. Create makes its handles
    // non-blocking, so on those it does not wait.
    CWinSockApi::Recv(m_handle, discard, sizeof discard, received, ignored);
    // No linger: a close that waited for the peer to take what is queued
    // could hold this thread for minutes; the system sends it on after
    // the close.
    if (CWinSockApi::CloseSocket(m_handle, *this))
      m_nState = kClosed;
    else
      m_nState = GetLastError() == qvnet::WSAEINTR || WouldBlock(GetLastError()) ? kClosed : kCloseFailed;
  }
  // The handle is given up whatever the close answered, so it is not closed a second time.
  m_handle = INVALID_SOCKET;
  m_nState = kIdle;
  ClearError();
  return true;
}

bool CSocketBase::Bind(const char* localAddress, unsigned short localPort) {
  return CWinSockApi::Bind(m_handle, localAddress, localPort, m_nFamily, *this);
}

// Has three outcomes: true with bytes, true with 0 when nothing is waiting yet, and false for an
// error or a closed peer. The peer's close is reported as WSAENOTCONN, which keeps it apart from
// "nothing yet".
bool CSocketBase::Receive(char* buffer, int size, int& received) {
  received = 0;
  if (!CWinSockApi::Recv(m_handle, buffer, size, received, *this)) {
    if (!WouldBlock(GetLastError())) return false;
    ClearError();
    return true;
  }
  // A read of size 0 also returns 0 and says nothing about the peer, hence the test of size.
  if (received == 0 && size > 0) {
    SetLastError(qvnet::WSAENOTCONN);
    return false;
  }
  return true;
}

// Unlike Receive it accepts 0 bytes, as an empty datagram is valid. When nothing is waiting,
// address and port keep their old values.
bool CSocketBase::ReceiveFrom(char* buffer, int size, int& received, std::string& address, unsigned short& port) {
  received = 0;
  SocketAddress from;
  if (!CWinSockApi::RecvFrom(m_handle, buffer, size, received, from, *this)) {
    if (!WouldBlock(GetLastError())) return false;
    ClearError();
    return true;
  }
  address = from.address;
  port = from.port;
  return true;
}

bool CSocketBase::Send(const char* data, int length, int& sent) {
  sent = 0;
  if (CWinSockApi::Send(m_handle, data, length, sent, *this)) return true;
  if (!WouldBlock(GetLastError())) return false;
  // A full send buffer is no failure: the caller gets true with sent 0 and tries again later, for
  // example at the next OnSend.
  ClearError();
  return true;
}

bool CSocketBase::SendTo(const char* data, int length, int& sent, const char* address, unsigned short port) {
  sent = 0;
  if (CWinSockApi::SendTo(m_handle, data, length, sent, address, port, *this)) return true;
  if (!WouldBlock(GetLastError())) return false;
  ClearError();
  return true;
}

bool CSocketBase::IsReadable() {
  qvnet::SelectSet read;
  read.Add(m_handle);
  int ready = 0;
  // A timeout of zero makes this a poll. A waiting connection or a closed peer also counts as
  // readable.
  return CWinSockApi::Select(&read, nullptr, nullptr, 0, 0, ready, *this) && read.Has(m_handle);
}

bool CSocketBase::IsWritableNoState() {
  qvnet::SelectSet write;
  write.Add(m_handle);
  int ready = 0;
  return CWinSockApi::Select(nullptr, &write, nullptr, 0, 0, ready, *this) && write.Has(m_handle);
}

// Besides answering, it moves the socket to kConnected, which is how a connection without a sink
// completes. IsWritableNoState asks the same without that effect.
bool CSocketBase::IsWritable() {
  if (!IsWritableNoState()) return false;
  m_nState = kConnected;
  return true;
}

// Takes over a connected handle and drops the one held before. From here on the handle is the
// socket's to close; its blocking mode stays as it was.
bool CSocketBase::Attach(SOCKET handle) {
  Shutdown(SHUT_RDWR);
  CCritSectLock::Guard guard(m_lock);
  m_handle = handle;
  m_nState = kConnected;
  return true;
}

// Hands the open handle to the caller, who must now close it; this object goes back to idle and
// can be used again.
SOCKET CSocketBase::Detach() {
  CCritSectLock::Guard guard(m_lock);
  const SOCKET handle = m_handle;
  m_handle = INVALID_SOCKET;
  m_nState = kIdle;
  return handle;
}

bool CSocketBase::SetNonBlocking(bool on) {
  unsigned long argument = on ? 1 : 0;
  return CWinSockApi::IoctlSocket(m_handle, FIONBIO, &argument, *this);
}

bool CSocketBase::SetEventSink(ISocketSink* sink) {
  // The watch of a connected socket ends before the sink changes, because the service's thread
  // reads m_pSink when it reports events.
  if (m_pSink && IsConnected()) CSocketService::UnregisterSocket(this);
  m_pSink = sink;
  m_bNoSink = sink == nullptr;
  if (!sink) return true;
  if (CSocketService::RegisterSocket(this, 1)) return true;
  Shutdown(SHUT_RDWR);
  return false;
}

// ---- The socket service ---------------------------------------------------------------------------

CSocketService::CSocketService() {
  CWinSockApi::Startup(1, 1);
  // Started last, once the members that Run uses have been built.
  m_thread.Start(NvOs::COSThread::kStartRunning);
}

CSocketService::~CSocketService() {
  // The thread goes before the start-up is given back, since Run still calls select.
  m_thread.Stop(13, 1000);
  CWinSockApi::Cleanup();
}

// Mode 1 makes the service of the calling panel, or keeps the one it has; other modes only start
// the socket layer. StopDefault undoes either form.
bool CSocketService::StartDefault(int mode) {
  if (mode != 1) return CWinSockApi::Startup(1, 1);
  DefaultServices& d = Defaults();
  std::lock_guard<std::mutex> lock(d.mutex);
  std::unique_ptr<CSocketService>& service = d.services[MasterThreadFinder::GetMasterThread(GetCurrentThreadId())];
  if (!service) service = std::make_unique<CSocketService>();
  return service != nullptr;
}

bool CSocketService::StopDefault() {
  // Takes the service out of the map, so that its destructor, which stops a thread, runs after the
  // lock is released and does not hold up other panels.
  std::unique_ptr<CSocketService> gone;
  {
    DefaultServices& d = Defaults();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto it = d.services.find(MasterThreadFinder::GetMasterThread(GetCurrentThreadId()));
    if (it != d.services.end()) {
      gone = std::move(it->second);
      d.services.erase(it);
    }
  }
  // Without a service, the matching StartDefault was the plain start-up.
  if (!gone) CWinSockApi::Cleanup();
  return true;
}

bool CSocketService::HasDefault() { return DefaultService() != nullptr; }

// Commands and sockets go into separate lists: the first add command belongs to the first socket
// in m_adding, and likewise for removals. Pushing both under one lock keeps them in step.
void CSocketService::Queue(int command, CSocketBase* socket) {
  {
    CCritSectLock::Guard guard(m_lock);
    m_commands.push_back(command);
    if (command == kCommandAdd) m_adding.push_back(socket);
    if (command == kCommandRemove) m_removing.push_back(socket);
  }
  m_notify.Set();
}

// Queues the socket and returns before the service has picked it up. Flag 1, or a panel without a
// default service, gives the socket its own; an own service from before is ended first.
bool CSocketService::RegisterSocket(CSocketBase* socket, int flag) {
  if (!socket) return false;
  CSocketService* service = flag == 1 ? nullptr : DefaultService();
  if (!service) {
    if (socket->m_ownService) UnregisterSocket(socket);
    socket->m_ownService = std::make_unique<CSocketService>();
    service = socket->m_ownService.get();
    socket->SetService(service);
  }
  service->Queue(kCommandAdd, socket);
  return true;
}

bool CSocketService::UnregisterSocket(CSocketBase* socket) {
  if (!socket) return false;
  // A socket on the default service has no m_pService, so the service is looked up again and the
  // call must come from a thread of the same panel.
  CSocketService* service = socket->m_pService ? socket->m_pService : DefaultService();
  if (!service) return false;
  // Lengthens the wait below, as the service may be busy with its sockets: with 4 watched it is 5
  // * 100 + 1000 = 1500 ms.
  int watched = 0;
  {
    CCritSectLock::Guard guard(service->m_lock);
    watched = service->m_watchedCount;
  }
  service->Queue(kCommandRemove, socket);
  // The service takes the socket out of its map before anything of the
  // socket goes; from its own thread (a slot) it does so after the slot.
  if (!service->m_thread.IsCurrentThread()) service->WaitForRemovals((watched + 1) * 100 + 1000);
  // A service is not destroyed from its own thread, which would have to wait for itself; there it
  // stays until a later call from another thread.
  if (socket->m_ownService.get() == service && !service->m_thread.IsCurrentThread()) {
    socket->m_pService = nullptr;
    socket->m_ownService.reset();
  }
  return true;
}

// Returns when the removals have been taken or the time is up, without saying which. Run empties
// m_removing and erases from its map under one hold of m_lock, so an empty list means the sockets
// are gone from the map. Here m_lock is taken inside m_takenMutex; Run holds the two one after the
// other, so they cannot block each other.
void CSocketService::WaitForRemovals(int ms) {
  std::unique_lock<std::mutex> lock(m_takenMutex);
  m_taken.wait_for(lock, std::chrono::milliseconds(ms), [this] {
    CCritSectLock::Guard guard(m_lock);
    return m_removing.empty();
  });
}

int CSocketService::GetWatchedCount() {
  CCritSectLock::Guard guard(m_lock);
  return m_watchedCount;
}

bool CSocketService::RequestStop(NvOs::COSThread&) {
  // Run leaves its loop when it takes this command; those queued before it are handled first.
  Queue(kCommandEnd, nullptr);
  return true;
}

// Uses the thread's last error or, if that is 0, the error stored on the socket, which is where a
// failed non-blocking connect leaves its reason.
void CSocketService::Report(CSocketBase& socket, SOCKET handle) {
  int error = qvnet::WSAGetLastError();
  if (error == 0) {
    int pending = 0;
    int length = sizeof pending;
    CError ignored;
    CWinSockApi::GetSockOpt(handle, SOL_SOCKET, SO_ERROR, &pending, length, ignored);
    // The stored value is a platform errno, while sinks expect the WSA codes used elsewhere.
    error = pending > 0 ? qvnet::ErrorFromErrno(pending) : pending;
  }
  socket.OnError(error);
}

// Moves one socket on by what the last select found. The mode is a reference into the map, so a
// change lasts to the next round: new, then connecting, then connected.
void CSocketService::Act(CSocketBase& socket, int& mode, int selected) {
  SOCKET handle = INVALID_SOCKET;
  socket.GetHandle(handle);
  if (mode == kModeNew) {
    // A new socket was not part of the last select, so it sits out this round.
    mode = kModeConnecting;
    return;
  }
  const bool failed = selected < 0;
  if (failed || selected == 0) {
    if (failed && m_except.Has(handle)) Report(socket, handle);
    return;
  }
  if (m_except.Has(handle)) {
    Report(socket, handle);
    return;
  }
  if (mode == kModeConnecting) {
    // A non-blocking connect shows its success by becoming writable. OnConnect is called once;
    // reading and sending events start with the next round.
    if (m_write.Has(handle)) {
      mode = kModeConnected;
      socket.OnConnect();
    }
    return;
  }
  if (m_read.Has(handle)) {
    // On a listening socket, readable means that a connection is waiting.
    if (socket.IsListening())
      socket.OnAccept();
    else
      socket.OnReceive();
  }
  // Comes in each round in which the socket can take data, not just after a full buffer, so a sink
  // must cope with repeated calls.
  if (m_write.Has(handle)) socket.OnSend();
}

// The loop of the service's thread: take queued commands, let each socket act on the last select,
// then select again. Only this thread touches m_watched, so the slots run without m_lock and may
// queue commands themselves.
bool CSocketService::Run(NvOs::COSThread&) {
  int wait = -1;
  int selected = 0;
  for (;;) {
    if (m_notify.Wait(wait)) {
      bool end = false;
      {
        CCritSectLock::Guard guard(m_lock);
        while (!m_commands.empty() && !end) {
          const int command = m_commands.front();
          m_commands.pop_front();
          if (command == kCommandEnd) {
            end = true;
          } else if (command == kCommandAdd && !m_adding.empty()) {
            CSocketBase* socket = m_adding.front();
            m_adding.pop_front();
            // A socket that already listens or is connected skips the connecting steps and gets no
            // OnConnect.
            m_watched[socket] = socket->IsListening() || socket->IsConnected() ? kModeConnected : kModeNew;
            if (!m_watched.empty()) wait = 5;
          } else if (command == kCommandRemove && !m_removing.empty()) {
            CSocketBase* socket = m_removing.front();
            m_removing.pop_front();
            m_watched.erase(socket);
            if (m_watched.empty()) wait = -1;
          }
        }
        // A copy of the size for other threads, which must not look at the map itself.
        m_watchedCount = static_cast<int>(m_watched.size());
      }
      {
        // A remover checks its condition under this mutex: taken between
        // its check and its wait, the notice would be lost.
        std::lock_guard<std::mutex> taken(m_takenMutex);
      }
      m_taken.notify_all();
      if (end) return true;
      // Looks for more commands before any socket acts, so a removed socket gets no further event.
      continue;
    }
    // Each watched socket acts on what the last select found; then the
    // sets hold every watched handle again (none of a socket that left).
    for (auto& [socket, mode] : m_watched) Act(*socket, mode, selected);
    for (qvnet::SelectSet* set : {&m_read, &m_write, &m_except}) set->Clear();
    for (const auto& watched : m_watched) {
      SOCKET handle = INVALID_SOCKET;
      watched.first->GetHandle(handle);
      // A watched socket may have been closed or detached in the meantime; it stays in the map but
      // has nothing to select on.
      if (handle == INVALID_SOCKET) continue;
      for (qvnet::SelectSet* set : {&m_read, &m_write, &m_except}) set->Add(handle);
    }
    int ready = 0;
    CError error;
    // Waits at most half a second, since queued commands are not seen during the select. A failure
    // becomes -1, which Act tells apart from 0, a round in which nothing was ready.
    selected = CWinSockApi::Select(&m_read, &m_write, &m_except, 0, 500000, ready, error) ? ready : -1;
  }
}

}  // namespace NvNetwork
