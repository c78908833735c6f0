#include "velkorcomm/commsocket.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "qvcore/byteorder.h"
#include "qvcore/cstring.h"
#include "qvcore/textlines.h"
#include "qvnet/asyncselect.h"
#include "qvui/clock.h"
#include "qvui/msgloop.h"
#include "velkorcomm/commstrings.h"
#include "velkorcomm/protocol.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/xmessages.h"
#include "velkorcomm/wire.h"
#include "framing.h"

using namespace velkorcomm;

namespace velkorcomm {
int Initialize() { return 1; }
int Destroy() { return 1; }
}  // namespace velkorcomm

namespace {

// Sets a flag for the life of a scope.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
  ~FlagScope() { m_flag = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& m_flag;
};

constexpr const char* kDisconnectedText =
    "Control System Connection:\r\n    Disconnected.\r\n\r\nCheck network connection and control system "
    "status.\r\n\r\nReconnecting...";

// Reads a dotted IPv4 text into a host-order address; false when a part is
// missing or above 255.
bool ParseDotted(const char* text, std::uint32_t* out) {
  if (!text || !qv::IsDottedQuadText(text)) return false;
  std::uint32_t value = 0;
  const char* p = text;
  for (int part = 0; part < 4; ++part) {
    if (*p < '0' || *p > '9') return false;
    unsigned n = 0;
    while (*p >= '0' && *p <= '9') {
      n = n * 10 + static_cast<unsigned>(*p - '0');
      if (n > 255) return false;
      ++p;
    }
    value = (value << 8) | n;
    if (part < 3) {
      if (*p != '.') return false;
      ++p;
    }
  }
  if (*p != '\0') return false;
  *out = value;
  return true;
}

}  // namespace

// ======================= CSocket =======================

CSocket::CSocket() : m_pStatusMsg(new char[256]()) {}

CSocket::~CSocket() {
  try {
    CloseQuietly();
    if (m_iWinsockStarted) qvnet::WSACleanup();
  } catch (...) {
    std::fputs("CSocket::~CSocket Exception\r\n", stdout);
  }
}

void CSocket::CloseQuietly() {
  const SOCKET s = m_hSocket.exchange(qvnet::INVALID_SOCKET);
  if (s != qvnet::INVALID_SOCKET) qvnet::closesocket(s);
}

int CSocket::StartupWndSock() {
  if (m_iWinsockStarted) return 1;
  qvnet::WSADATA data;
  const WORD version = 0x0101;
  if (qvnet::WSAStartup(version, &data) != 0 || data.wVersion != version) return 0;
  m_iWinsockStarted = 1;
  return 1;
}

int CSocket::CreateSocket(qvui::HWND callback, const char* address, int port, int family, int type, int protocol,
                          long events) {
  if (!StartupWndSock()) return 0;
  const SOCKET s = qvnet::socket(family, type, protocol);
  if (s == qvnet::INVALID_SOCKET) {
    OnConnectFailed(1, 1, qvnet::WSAGetLastError(), 4);
    return 0;
  }
  CloseQuietly();  // a handle left from before is not needed any more
  m_hSocket = s;
  OnErrorMsg(19, 0, 3);
  m_hWndCallback = callback;
  const int one = 1;
  const int option = type == SOCK_DGRAM ? SO_BROADCAST : SO_REUSEADDR;
  if (qvnet::setsockopt(s, SOL_SOCKET, option, reinterpret_cast<const char*>(&one), sizeof one) != 0)
    SetErrorCode(qvnet::WSAGetLastError());
  if (!Bind(address, port)) return 0;
  if (!IsValidSocket()) {
    SetErrorCode(qvnet::WSAENOTSOCK);
    return 0;
  }
  unsigned long nonBlocking = 1;
  if (qvnet::ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
    SetErrorCode(qvnet::WSAGetLastError());
    return 0;
  }
  if (!SetNagleAlgorithm(nonBlocking)) return 0;
  if (!HookSocketToWnd(callback, s, events)) return 0;
  UpdateSocketParams(address, port, family, type, protocol, events);
  return 1;
}

int CSocket::HookSocketToWnd(qvui::HWND callback, SOCKET s, long events) {
  if (callback == nullptr || !qvui::IsWindow(callback)) return 1;
  if (qvnet::WSAAsyncSelect(s, callback, WM_WINDOWSOCKETMSG, events) != 0) {
    const int error = qvnet::WSAGetLastError();
    SetErrorCode(error);
    OnErrorMsg(9, error, 0);
    return 0;
  }
  return 1;
}

void CSocket::UpdateSocketParams(const char*, int port, int family, int type, int protocol, long events) {
  m_usPort = static_cast<unsigned short>(port);
  m_iFormat = family;
  m_iSocketTypeSpec = type;
  m_iProtocolType = protocol;
  m_lEvents = events;
}

int CSocket::Bind(const sockaddr* address, int length) {
  if (!IsValidSocket()) {
    SetErrorCode(qvnet::WSANOTINITIALISED);
    return 0;
  }
  if (qvnet::bind(GetSocket(), address, length) != 0) {
    SetErrorCode(qvnet::WSAGetLastError());
    return 0;
  }
  ClearStatus();
  return 1;
}

int CSocket::Bind(const char* address, int port) {
  std::uint32_t ip = INADDR_ANY;
  if (address != nullptr && *address != '\0' && !ParseDotted(address, &ip)) {
    SetErrorCode(qvnet::WSAEINVAL);
    return 0;
  }
  sockaddr_in a = qvnet::MakeAddress(ip, static_cast<unsigned short>(port));
  return Bind(reinterpret_cast<const sockaddr*>(&a), sizeof a);
}

int CSocket::Close() {
  const SOCKET s = GetSocket();
  if (s == qvnet::INVALID_SOCKET) {
    SetErrorCode(qvnet::WSANOTINITIALISED);
    return 0;
  }
  linger off{0, 0};
  qvnet::setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&off), sizeof off);
  qvnet::shutdown(s, SHUT_RDWR);
  if (qvnet::closesocket(s) != 0) {
    const int error = qvnet::WSAGetLastError();
    if (error != qvnet::WSAEINTR && error != qvnet::WSAEWOULDBLOCK && error != qvnet::WSAEINPROGRESS) {
      SetErrorCode(error);
      OnErrorMsg(4, error, 0);
    }
  }
  m_hSocket = qvnet::INVALID_SOCKET;
  m_iCloseByUser = 0;
  OnErrorMsg(3, 1, 0);
  return 1;
}

int CSocket::OnMsg(WPARAM, LPARAM lParam) {
  SetErrorCode(qvnet::WSAGETSELECTERROR(lParam));
  switch (qvnet::WSAGETSELECTEVENT(lParam)) {
    case qvnet::FD_READ: return OnReceive();
    case qvnet::FD_WRITE: return OnSend();
    case qvnet::FD_OOB: return OnOutOfBand();
    case qvnet::FD_ACCEPT: return OnAccept();
    case qvnet::FD_CONNECT: return OnConnect();
    case qvnet::FD_CLOSE: return OnClose();
    default: return 0;
  }
}

const char* CSocket::GetStatusMsg(int code) {
  if (code == 0) code = GetErrorCode();
  ResetStatus(code);
  UINT id = 0;
  switch (code) {
    case qvnet::WSAEINVAL: id = 107; break;
    case qvnet::WSAEWOULDBLOCK: id = 124; break;
    case qvnet::WSAEINPROGRESS: id = 120; break;
    case qvnet::WSAEISCONN: id = 108; break;
    case qvnet::WSANOTINITIALISED: id = 118; break;
    default: return nullptr;
  }
  std::lock_guard<std::recursive_mutex> lock(m_csStatus);
  qv::CopyToBuffer(m_pStatusMsg.get(), 256, LoadCommString(id));
  return m_pStatusMsg.get();
}

void CSocket::ClearStatus() {
  std::lock_guard<std::recursive_mutex> lock(m_csStatus);
  m_iErrorCode = 0;
  m_pStatusMsg[0] = '\0';
}

void CSocket::ResetStatus(int code) {
  std::lock_guard<std::recursive_mutex> lock(m_csStatus);
  ClearStatus();
  m_iErrorCode = code;
}

int CSocket::GetErrorCode() const {
  std::lock_guard<std::recursive_mutex> lock(m_csStatus);
  return m_iErrorCode;
}

void CSocket::SetErrorCode(int code) {
  std::lock_guard<std::recursive_mutex> lock(m_csStatus);
  m_iErrorCode = code;
}

void CSocket::SetErrorMsg(const char* text, size_t length) {
  size_t n = 0;
  if (text) {
    while (n < length && n < sizeof m_szErrorMsg - 1 && text[n] != '\0') ++n;
    std::memcpy(m_szErrorMsg, text, n);
  }
  m_szErrorMsg[n] = '\0';
}

void CSocket::Attach(SOCKET s) {
  m_hSocket = s;
  m_iConnCompleted = 1;
}

void CSocket::InitThreadSendRecvBuf() {
  if (m_pThreadRecvBuf) {
    std::memset(m_pThreadRecvBuf.get(), 0, static_cast<size_t>(CalcMaxMsgSize()) + 1);
    m_iThreadRecvSize = 0;
    m_pThreadSendQueue->Clear();
    return;
  }
  m_pThreadRecvBuf.reset(new char[static_cast<size_t>(CalcMaxMsgSize()) + 1]());
  m_pThreadSendQueue = std::make_unique<CMsgQueue>(CalcMaxMsgSize());
}

// ======================= CTcpSocket =======================

CTcpSocket::CTcpSocket(CSocketListBase* owner) : m_pOwner(owner) {}

CTcpSocket::~CTcpSocket() {
  try {
    // A socket thread still running ends before the socket goes (a class
    // that uses one closes it in its own destructor already).
    if (m_socketThread.HasThread()) CloseSocketThread();
  } catch (...) {
    std::fputs("Deleting all ~CTcpSocket Exception\r\n", stdout);
  }
}

int CTcpSocket::CreateSocket(qvui::HWND callback, const char* address, int port, int family, int type, int protocol,
                             long events) {
  const int result = CSocket::CreateSocket(callback, address, port, family, type, protocol, events);
  InitRecvSendBuf();
  return result;
}

int CTcpSocket::InitRecvSendBuf() {
  if (!m_pRecvBuf) {
    m_iMaxMsgSize = CalcMaxMsgSize() * 10;
    m_pRecvBuf.reset(new char[static_cast<size_t>(m_iMaxMsgSize) + 1]());
    m_pSendQueue = std::make_unique<CMsgQueue>(m_iMaxMsgSize);
  } else {
    m_iRecvSize = 0;
    m_pSendQueue->Clear();
    m_iSocketBlocked = 0;
  }
  return 1;
}

void CTcpSocket::UpdateSocketParams(const char* address, int port, int family, int type, int protocol, long events) {
  CSocket::UpdateSocketParams(address, port, family, type, protocol, events);
  if (address) SetServerAddr(address);
}

int CTcpSocket::SetNagleAlgorithm(unsigned long& on) {
  const int value = on ? 1 : 0;
  return qvnet::setsockopt(GetSocket(), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&value),
                           sizeof value) == 0
             ? 1
             : 0;
}

void CTcpSocket::SetServerAddr(const char* text) {
  qv::CopyToBuffer(m_szServerAddr, sizeof m_szServerAddr, text ? text : "");
  if (!qv::IsDottedQuadText(m_szServerAddr)) return;
  // Leading zeros go: 010.001.000.020 becomes 10.1.0.20.
  size_t i = 0;
  while (m_szServerAddr[i] != '\0') {
    const char next = m_szServerAddr[i + 1];
    if (m_szServerAddr[i] == '0' && (i == 0 || m_szServerAddr[i - 1] == '.') && next != '.' && next != '\0')
      std::memmove(m_szServerAddr + i, m_szServerAddr + i + 1, std::strlen(m_szServerAddr + i));
    else
      ++i;
  }
}

const char* CTcpSocket::GetServerAddr() { return m_szServerAddr; }

int CTcpSocket::ChkConn() { return IsValidSocket() && GetConnStatus() == CONNSTATUS_CONNECTED ? 1 : 0; }

int CTcpSocket::Connect() {
  const char* name = GetServerAddr();
  std::uint32_t ip = 0;
  if (!ParseDotted(name, &ip)) {
    // Not a dotted address: the auto-discovery table first, when a lookup
    // through it is under way, then the resolver.
    unsigned found = 0;
    if (m_pOwner && m_pOwner->GetResolvingHostname() && m_pOwner->IsAutodiscoveryHostnameResolved(name, found) &&
        found != 0) {
      ip = found;
      m_pOwner->SetResolvingHostname(0);
    } else if (!qvnet::ResolveHostIPv4(name, &ip)) {
      SetErrorCode(qvnet::WSAEINVAL);
      OnConnectFailed(14, CONNSTATUS_CONNECTFAILED, qvnet::WSAEINVAL, 4);
      if (m_pOwner) {
        m_pOwner->SetResolvingHostname(1);
        m_pOwner->SendAutodiscoveryResolveHostnameQuery(name);
      }
      return 0;
    }
  }
  if (!IsValidSocket()) {
    SetErrorCode(qvnet::WSANOTINITIALISED);
    return 0;
  }
  sockaddr_in to = qvnet::MakeAddress(ip, m_usPort);
  if (qvnet::connect(GetSocket(), reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) return 1;
  const int error = qvnet::WSAGetLastError();
  if (error == qvnet::WSAEISCONN || error == qvnet::WSAEWOULDBLOCK) return 1;
  SetErrorCode(error);
  m_iReconnecting = 1;
  OnConnectFailed(5, CONNSTATUS_CONNECTFAILED, error, 4);
  return 0;
}

int CTcpSocket::OnConnect() {
  const int error = GetErrorCode();
  if (error != 0 && error != qvnet::WSAEISCONN) {
    m_iReconnecting = 1;
    OnConnectFailed(6, CONNSTATUS_CONNECTFAILED, error, 3);
    return 0;
  }
  SetConnStatus(CONNSTATUS_CONNECTED);
  OnErrorMsg(12, 0, 0);
  m_iRepeatCounter = 20;
  return 1;
}

void CTcpSocket::OnConnectFailed(int kind, int status, int code, unsigned short level) {
  SetConnStatus(status);
  if (kind == m_iLastFailureKind && m_iRepeatCounter < 20) {
    ++m_iRepeatCounter;
    return;
  }
  m_iRepeatCounter = 0;
  OnErrorMsg(kind, code, level);
}

int CTcpSocket::OnReceive() { return Receive(false); }

int CTcpSocket::Receive(bool readOn) {
  if (!PrevReceive()) return 0;
  const int room = m_iMaxMsgSize - m_iRecvSize;
  if (room <= 0) return 0;
  char* at = m_pRecvBuf.get() + m_iRecvSize;
  const int n = readOn ? qvnet::RecvUntilEmpty(GetSocket(), at, room) : qvnet::recv(GetSocket(), at, room, 0);
  const int error = n < 0 ? qvnet::WSAGetLastError() : 0;
  if (m_pOwner) m_pOwner->PostRecv(at, n, this);
  if (n < 0) {
    if (error != qvnet::WSAEWOULDBLOCK) {
      SetErrorCode(error);
      OnErrorMsg(10, error, 0);
    }
    return 0;
  }
  return n;
}

int CTcpSocket::OnClose() {
  const int error = GetErrorCode();
  if (error == qvnet::WSAECONNRESET || error == qvnet::WSAECONNABORTED) {
    ForceCloseAndReconn(1);
    return 0;
  }
  for (int guard = 0; guard < 1000 && OnReceive() > 0; ++guard) {
  }
  if (IsValidSocket()) qvnet::WSAAsyncSelect(GetSocket(), m_hWndCallback, WM_WINDOWSOCKETMSG, 0);
  SetConnStatus(CONNSTATUS_DISCONNECTED);
  OnErrorMsg(3, 0, 0);
  SetConnStatus(CONNSTATUS_CLOSED);
  return 1;
}

int CTcpSocket::OnDestroy() {
  if (!IsValidSocket()) {
    SetErrorCode(qvnet::WSANOTINITIALISED);
    SetConnStatus(CONNSTATUS_IDLE);
    return 0;
  }
  if (GetConnStatus() == CONNSTATUS_CONNECTED) {
    if (qvnet::shutdown(GetSocket(), SHUT_WR) != 0) {
      const int error = qvnet::WSAGetLastError();
      if (error != qvnet::WSAEINPROGRESS) OnErrorMsg(7, error, 0);
    }
    for (int guard = 0; guard < 1000 && OnReceive() > 0; ++guard) {
    }
    if (IsValidSocket()) qvnet::WSAAsyncSelect(GetSocket(), m_hWndCallback, WM_WINDOWSOCKETMSG, 0);
  }
  Close();
  m_hSocket = qvnet::INVALID_SOCKET;
  SetConnStatus(CONNSTATUS_IDLE);
  return 1;
}

int CTcpSocket::PrevSend(const char** data) {
  if (!ChkConn() || !m_pSendQueue) return 0;
  DWORD count = m_pSendQueue->GetReadCount();
  if (count == 0) count = m_pSendQueue->NextReadBlock();
  *data = m_pSendQueue->GetReadPosition();
  return static_cast<int>(count);
}

void CTcpSocket::PostSendConsume(int sent) {
  if (m_pSendQueue->ReadBytes(nullptr, sent) == 0) m_pSendQueue->NextReadBlock();
}

bool CTcpSocket::HasPendingSend() { return m_pSendQueue && !m_pSendQueue->IsEmpty(); }

int CTcpSocket::Send() {
  if (!m_iSendReady) {
    m_iSocketBlocked = 1;
    return 0;
  }
  const char* data = nullptr;
  const int length = PrevSend(&data);
  if (length <= 0) return 0;
  m_iSendReady = 0;
  const int sent = qvnet::send(GetSocket(), data, length, 0);
  const int error = sent < 0 ? qvnet::WSAGetLastError() : 0;
  if (m_pOwner) m_pOwner->PostSend(data, sent, this);
  if (sent >= 0) {
    m_iSocketBlocked = 0;
    PostSendConsume(sent);
    if (HasPendingSend() && m_hWndCallback) qvui::PostMessage(m_hWndCallback, WM_RESENDSOCKETMESSAGE, 0, 0);
    m_iSendReady = 1;
    ClearStatus();
    return sent;
  }
  switch (error) {
    case qvnet::WSAEWOULDBLOCK:
      if (!m_iSocketBlocked) {
        m_iSocketBlocked = 1;
        m_dwBlockedSince = qvui::GetTickCount();
      } else if (qvui::GetTickCount() - m_dwBlockedSince >= 30000) {
        // The peer has taken nothing for 30 s: what waits is given up.
        m_iSocketBlocked = 0;
        m_pSendQueue->Clear();
      }
      break;
    case qvnet::WSAENETRESET:
    case qvnet::WSAETIMEDOUT:
      SetErrorCode(error);
      m_iReconnecting = 1;
      SetConnStatus(CONNSTATUS_DISCONNECTED);
      OnErrorMsg(13, error, 0);
      if (m_pOwner) m_pOwner->OnConnFailed(this);
      break;
    case qvnet::WSAECONNABORTED:
    case qvnet::WSAECONNRESET:
      SetErrorCode(error);
      OnErrorMsg(11, error, 0);
      ForceCloseAndReconn(0);
      break;
    default: SetErrorCode(error); break;
  }
  m_iSendReady = 1;
  return 0;
}

int CTcpSocket::UpdateSendBuf(const char* data, int length, int flushOnly) {
  if (!ChkConn() || !m_pSendQueue) return 0;
  if (flushOnly) return Send();
  if (length <= 0 || data == nullptr) return 0;
  if (length > m_pSendQueue->GetDataSize()) return 0;  // a message must fit into one block
  if (m_pSendQueue->GetFreeSpace() < length) m_pSendQueue->NextWriteBlock();
  m_pSendQueue->WriteBytes(data, length);
  Send();
  return 1;
}

void CTcpSocket::ClearSendBuf() {
  if (m_pSendQueue) m_pSendQueue->Clear();
  m_iSocketBlocked = 0;
}

void CTcpSocket::ForceCloseAndReconn(int force) {
  // The close reads what the old connection still holds; a packet there
  // that asks for a reconnect of its own must not open a socket that this
  // close would then shut.
  if (m_bForcingClose) return;
  const DWORD now = qvui::GetTickCount();
  if (m_iReconnecting && now - m_dwLastForcedClose < 10000 && !force) return;
  const FlagScope forcing(m_bForcingClose);
  m_iLastFailureKind = -1;
  m_dwLastForcedClose = now;
  m_iReconnecting = 1;
  ResetTimeoutTicks();
  OnDestroy();
  if (CreateSocket(m_hWndCallback, GetServerAddr(), m_usPort, m_iFormat, m_iSocketTypeSpec, m_iProtocolType, m_lEvents))
    Connect();
}

void CTcpSocket::ForceCloseAndCreate() {
  m_iLastFailureKind = -1;
  m_dwLastForcedClose = qvui::GetTickCount();
  m_iReconnecting = 1;
  ResetTimeoutTicks();
  OnDestroy();
  CreateSocket(m_hWndCallback, nullptr, 0, 2, 1, 0, 55);
}

void CTcpSocket::ShutdownConn() {
  if (IsValidSocket()) qvnet::shutdown(GetSocket(), SHUT_RDWR);
}

const char* CTcpSocket::GetPeerName(unsigned* port) {
  sockaddr_in a{};
  int length = sizeof a;
  if (qvnet::getpeername(GetSocket(), reinterpret_cast<sockaddr*>(&a), &length) != 0) return nullptr;
  if (port) *port = ntohs(a.sin_port);
  return qvnet::inet_ntoa(a.sin_addr);
}

// ======================= CTcpSocketExtended =======================

CTcpSocketExtended::CTcpSocketExtended(CSocketList* owner) : CTcpSocket(owner), m_pSocketList(owner) {}

CTcpSocketExtended::~CTcpSocketExtended() = default;

int CTcpSocketExtended::CreateSocket(qvui::HWND callback, const char* address, int port, int family, int type,
                                     int protocol, long events) {
  m_iHeartBeatResetSocketCnt = -1;
  const int result = CTcpSocket::CreateSocket(callback, address, port, family, type, protocol, events);
  if (result) m_iHeartBeatResetSocketCnt = 0;
  return result;
}

int CTcpSocketExtended::Connect() {
  const int result = CTcpSocket::Connect();
  if (!result && m_iHeartBeatResetSocketCnt == -1) m_iHeartBeatResetSocketCnt = 0;
  return result;
}

void CTcpSocketExtended::OnConnectFailed(int kind, int status, int code, unsigned short level) {
  CTcpSocket::OnConnectFailed(kind, status, code, level);
  m_iLastFailureKind = kind;
  if (m_pSocketList) {
    m_pSocketList->OnConnFailed(this);
    if (!IsConnCompleted()) m_pSocketList->OnConnectComplete(this);
  }
}

const char* CTcpSocketExtended::GetServerNameForUI(int) { return GetServerAddr(); }

int CTcpSocketExtended::OnErrorMsg(int kind, int code, unsigned short level) {
  if (m_pSocketList == nullptr) return 0;
  const char* host = GetServerNameForUI(m_usPort);
  const int port = m_usPort;
  char text[520];
  unsigned short useLevel = level;
  switch (kind) {
    case 1:
      std::snprintf(text, sizeof text, "Failed to create socket (host = %s, port = %d). Error Code = %d", host, port,
                    code);
      useLevel = 4;
      break;
    case 3:
      NotifyRqlStatus(CONNSTATUS_DISCONNECTED);
      if (code == 1 && m_iCloseByUser == 0) {
        SendNetworkMessage(3);
        std::snprintf(text, sizeof text,
                      "Connection to the control system has been closed (host = %s, port = %d), Error Code = %d", host,
                      port, code);
        useLevel = 4;
      } else {
        std::snprintf(text, sizeof text, "Socket for (host = %s, port = %d) has been closed. Error Code = %d", host,
                      port, code);
        useLevel = 3;
      }
      break;
    case 5:
      NotifyRqlStatus(CONNSTATUS_DISCONNECTED);
      SendNetworkMessage(5);
      std::snprintf(text, sizeof text,
                    "Failed on function call to connect to the control system (host = %s, port = %d). Error Code = "
                    "%d",
                    host, port, code);
      useLevel = level ? level : 3;
      break;
    case 6:
      NotifyRqlStatus(CONNSTATUS_DISCONNECTED);
      SendNetworkMessage(6);
      std::snprintf(text, sizeof text,
                    "Failed to connect to the control system (host = %s, port = %d). Error Code = %d", host, port,
                    code);
      useLevel = level ? level : 3;
      break;
    case 8:
      std::snprintf(text, sizeof text, "Failed to set non-blocking socket (host = %s, port = %d). Error Code = %d",
                    host, port, code);
      useLevel = 4;
      break;
    case 10:
      std::snprintf(text, sizeof text, "Failed to receive data from socket (host = %s, port = %d). Error Code = %d",
                    host, port, code);
      useLevel = 3;
      break;
    case 11:
      std::snprintf(text, sizeof text, "Failed to send data to socket (host = %s, port = %d). Error Code = %d", host,
                    port, code);
      useLevel = 3;
      break;
    case 12:
      std::snprintf(text, sizeof text, "Connection to the control system succeeded (host = %s, port = %d)", host, port);
      useLevel = 1;
      break;
    case 13:
      std::snprintf(text, sizeof text,
                    "Connection to the control system has disconnected (host = %s, port = %d). Error Code = %d", host,
                    port, code);
      useLevel = 3;
      break;
    case 14:
      std::snprintf(text, sizeof text,
                    "Invalid control system (host = %s, port = %d) and connection failed. Error Code = %d", host, port,
                    code);
      useLevel = 4;
      break;
    case 17:
      std::snprintf(text, sizeof text, "Bad inbound packet (host = %s, port = %d). Error Code = %d", host, port, code);
      useLevel = 3;
      break;
    case 19:
      std::snprintf(text, sizeof text, "Socket created (host = %s, port = %d). Error Code = %d", host, port, code);
      break;
    default: return 0;
  }
  m_pSocketList->OnErrorMsg(this, text, (static_cast<DWORD>(useLevel) << 16) | m_pSocketList->GetModule());
  return 1;
}

void CTcpSocketExtended::SendNetworkMessage(int kind) {
  if (m_pSocketList == nullptr) return;
  if (kind == 3) {
    SetErrorMsg(kDisconnectedText, std::strlen(kDisconnectedText));
    if (m_pSocketList->GetIPTableCount() == 0) return;
  } else if (kind == 5 || kind == 6) {
    if (m_szErrorMsg[0] == '\0') SetErrorMsg(kDisconnectedText, std::strlen(kDisconnectedText));
  } else {
    return;
  }
  m_pSocketList->OnErrorMsg(this, m_szErrorMsg, (8u << 16) | m_pSocketList->GetModule());
}

void CTcpSocketExtended::NotifyRqlStatus(int status) {
  if (m_pSocketList) m_pSocketList->NotifyRqlStatus(this, status);
}

void CTcpSocketExtended::OnLogMessage(long level, const char* format, ...) {
  if (m_pSocketList == nullptr || format == nullptr) return;
  char text[521];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  m_pSocketList->OnErrorMsg(this, text, (static_cast<DWORD>(level) << 16) | m_pSocketList->GetModule());
}

// The list's lock before the send buffer's (the order socketlist.h states):
// a send that fails puts the connection into the list of those that wait
// for a reconnect, which takes the list's lock.
int CTcpSocketExtended::UpdateSendBuf(const char* data, int length, int flushOnly) {
  if (m_pSocketList == nullptr) return CTcpSocket::UpdateSendBuf(data, length, flushOnly);
  std::lock_guard<std::recursive_mutex> list(m_pSocketList->GetListLock());
  std::lock_guard<std::recursive_mutex> buffer(m_pSocketList->GetSendBufLock());
  return CTcpSocket::UpdateSendBuf(data, length, flushOnly);
}

void CTcpSocketExtended::ClearSendBuf() {
  if (m_pSocketList == nullptr) return CTcpSocket::ClearSendBuf();
  std::lock_guard<std::recursive_mutex> list(m_pSocketList->GetListLock());
  std::lock_guard<std::recursive_mutex> buffer(m_pSocketList->GetSendBufLock());
  CTcpSocket::ClearSendBuf();
}

int CTcpSocketExtended::SendBinData(char* buffer, int payloadLength, unsigned char type) {
  if (buffer == nullptr || payloadLength < 0 || payloadLength + 2 > 0xFFFF) return 0;
  char* p = buffer;
  wire::PutByte(p, type);
  wire::PutShort(p, static_cast<unsigned short>(payloadLength + 2));
  wire::PutShort(p, GetDeviceHandle());
  buffer[5 + payloadLength] = '\0';
  return UpdateSendBuf(buffer, 5 + payloadLength, 0);
}

int CTcpSocketExtended::OnReceive() {
  // The socket is read until it has nothing more, as the next read events
  // would read it, without a round through the poller and the message loop
  // for every buffer: while one read's frames are handled the sender has
  // as a rule sent more, also after a read that did not fill the buffer's
  // room. The rounds are bounded so that other sockets and windows are
  // served between bursts. A read that returns bytes does not ask for
  // another read event (the next read comes at once); the loop asks for one
  // when it stops after such a read. At its bound, with bytes most likely
  // waiting, it posts the next read event to its window itself, behind what
  // waits there already, instead of a round through the poller thread.
  int received = 0;
  for (int round = 0; round < kReadsPerEvent; ++round) {
    const SOCKET handle = GetSocket();
    const unsigned generation = m_uiBadPackets.load();
    const int count = Receive(true);
    PostReceive(count);
    // A read that found nothing (or the end, or an error) has asked for the
    // next event. One not made, while frames are handled or with the
    // connection down, asks for none: the event would come back at once
    // for a connection that still reads nothing; the loop that handles the
    // frames reads on, and a connection that goes down is made anew.
    if (count <= 0) break;
    received += count;
    if (m_bDiscardingReceive || GetSocket() != handle || m_uiBadPackets.load() != generation) {
      qvnet::RearmRead(handle);
      break;
    }
    if (round + 1 == kReadsPerEvent) {
      if (!(m_lEvents & qvnet::FD_READ) || m_hWndCallback == nullptr || IsSocketThreadRunning() ||
          !qvui::PostMessage(m_hWndCallback, WM_WINDOWSOCKETMSG, static_cast<WPARAM>(handle),
                             qvnet::WSAMAKESELECTREPLY(qvnet::FD_READ, 0)))
        qvnet::RearmRead(handle);
    }
  }
  return received;
}

bool CTcpSocketExtended::PartialFrameTooOld() const {
  const unsigned bound = m_pSocketList ? m_pSocketList->GetPartialFrameTimeout() : 5000u;
  return bound != 0 && qvui::GetTickCount() - m_dwPartialSince >= bound;
}

void CTcpSocketExtended::CheckPartialFrame() {
  if (m_iRecvSize > 0 && !m_bDiscardingReceive && PartialFrameTooOld()) OnRcvPacketBad();
}

void CTcpSocketExtended::PostReceive(int count) {
  FrameReceived(count, [this](char*& p) { return OnPacket(p); });
}

void CTcpSocketExtended::OnRcvPacketBad() {
  m_iRecvSize = 0;
  ++m_uiBadPackets;
  OnErrorMsg(17, 0, 3);
  const FlagScope discarding(m_bDiscardingReceive);
  ForceCloseAndReconn(1);
}
