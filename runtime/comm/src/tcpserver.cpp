#include "velkorcomm/tcpserver.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "qvcore/controlsystem.h"
#include "qvcore/cstring.h"
#include "qvnet/asyncselect.h"
#include "qvui/msgloop.h"
#include "velkorcomm/protocol.h"
#include "velkorcomm/runtimeclock.h"
#include "velkorcomm/xmessages.h"
#include "velkorcomm/wire.h"

using namespace velkorcomm;
using namespace velkorcomm::protocol;

namespace {

using wire::Byte;
using wire::Has;
using wire::Short;

unsigned char Bcd(int value) { return static_cast<unsigned char>(((value / 10) % 10) << 4 | (value % 10)); }

}  // namespace

// ======================= CSocketListen =======================

CSocketListen::~CSocketListen() {
  try {
    CloseNotifyThread();
    CloseQuietly();
  } catch (...) {
    std::fputs("Deleting CSocketListen::~CSocketListen Exception\r\n", stdout);
  }
}

int CSocketListen::CreateListener(qvui::HWND window, unsigned port) {
  if (!CreateSocket(window, m_bindAddress.c_str(), static_cast<int>(port), 2, 1, 0, 55)) return 0;
  if (!IsValidSocket()) {
    SetErrorCode(qvnet::WSAENOTSOCK);
    return 0;
  }
  unsigned long on = 1;
  if (qvnet::ioctlsocket(GetSocket(), FIONBIO, &on) != 0) {
    SetErrorCode(qvnet::WSAGetLastError());
    return 0;
  }
  if (window == nullptr || !qvui::IsWindow(window)) {
    // No window to post to: the notify thread watches the socket.
    if (!m_notifyThread.IsRunning() && !m_notifyThread.Start([this] { NotifyThreadLoop(); })) {
      SetErrorCode(qvnet::WSAEINVAL);
      return 0;
    }
  } else if (qvnet::WSAAsyncSelect(GetSocket(), window, WM_WINDOWSOCKETMSG, qvnet::FD_ACCEPT) != 0) {
    SetErrorCode(qvnet::WSAGetLastError());
    return 0;
  }
  ClearStatus();
  return 1;
}

void CSocketListen::NotifyThreadLoop() {
  // The outcome of the last select: a connection waits.
  bool readable = false;
  while (m_notifyThread.IsRunning()) {
    const SOCKET s = GetSocket();
    if (s == qvnet::INVALID_SOCKET) break;
    unsigned long on = 1;
    int type = 0;
    int length = sizeof type;
    if (qvnet::ioctlsocket(s, FIONBIO, &on) != 0 ||
        qvnet::getsockopt(s, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length) != 0) {
      SetErrorCode(qvnet::WSAGetLastError());
      if (!m_notifyThread.Pause(kNotifyPauseMs)) break;
    } else if (readable) {
      int result = 0;
      OnXSocketNotify(WM_XSOCKETNOTIFY, static_cast<WPARAM>(s), qvnet::FD_ACCEPT, result);
    } else if (!m_notifyThread.Pause(kNotifyPauseMs)) {
      break;
    }
    m_fdSet.Remove(s);
    m_fdSet.Add(s);
    qvnet::SelectSet ready = m_fdSet;
    const timeval wait{0, 1000};
    readable = qvnet::select(&ready, nullptr, nullptr, &wait) > 0 && ready.Has(s);
    if (!m_notifyThread.Pause(kNotifyPauseMs)) break;
  }
  m_notifyThread.Finish();
}

int CSocketListen::CloseNotifyThread() {
  m_notifyThread.Stop();
  return 1;
}

int CSocketListen::Listen(int backlog) { return qvnet::listen(GetSocket(), backlog) == 0 ? 1 : 0; }

int CSocketListen::Accept(CSocket* target, sockaddr* address, int* length) {
  const SOCKET s = qvnet::accept(GetSocket(), address, length);
  if (s == qvnet::INVALID_SOCKET) return 0;
  target->Attach(s);
  return 1;
}

unsigned short CSocketListen::GetBoundPort() {
  sockaddr_in a{};
  int length = sizeof a;
  if (qvnet::getsockname(GetSocket(), reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
  return ntohs(a.sin_port);
}

// ======================= CTcpServer =======================

CTcpServer::CTcpServer() : m_uiPort(qv::kDefaultControllerPort) {}

CTcpServer::CTcpServer(qvui::HWND, unsigned port) : m_uiPort(port) {}

CTcpServer::~CTcpServer() {
  try {
    // The notify thread (of a listener made without a window) accepts
    // into the server list: it ends before the list goes.
    CloseNotifyThread();
    if (m_hWndServer) {
      CLockedMap::WindowMap().Remove(reinterpret_cast<std::uintptr_t>(m_hWndServer), this);
      qvui::DestroyWindow(m_hWndServer);
      m_hWndServer = nullptr;
    }
    if (m_pServerList) m_pServerList->OnDestroy();
    m_pServerList.reset();
    CloseQuietly();
  } catch (...) {
    std::fputs("Deleting all ~CTcpServer Exception\r\n", stdout);
  }
}

LRESULT CTcpServer::ServerWndProc(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* server = static_cast<CTcpServer*>(CLockedMap::WindowMap().Find(reinterpret_cast<std::uintptr_t>(hwnd)));
  if (server) {
    bool handled = false;
    server->MsgProc(hwnd, message, wParam, lParam, handled);
  }
  return qvui::DefWindowProc(hwnd, message, wParam, lParam);
}

int CTcpServer::CreateSocketWindow() {
  if (m_hWndServer) return 1;
  qvui::RegisterClass("TcpServerSocketCallbackWindow", ServerWndProc);
  m_hWndServer = qvui::CreateWindow("TcpServerSocketCallbackWindow", "Tcp Server Socket Callback Window",
                                    qvui::WS_POPUP, 0, 0, 50, 50, nullptr);
  if (m_hWndServer == nullptr) return 0;
  CLockedMap::WindowMap().Insert(reinterpret_cast<std::uintptr_t>(m_hWndServer), this);
  return 1;
}

int CTcpServer::CreateTcpServerSocketList(qvui::HWND window, CSocketListTcpSrvr* list) {
  if (m_pServerList) {
    delete list;
    return 1;
  }
  m_pServerList.reset(list ? list : new CSocketListTcpSrvr(window));
  m_pServerList->CreateSockets(this);
  m_hWndListCallback = m_pServerList->GetHWndSocket();
  return 1;
}

int CTcpServer::CreateServer() {
  if (!CreateSocketWindow()) return 0;
  if (!CreateListener(m_hWndServer, m_uiPort)) return 0;
  return Listen(5);
}

LRESULT CTcpServer::MsgProc(qvui::HWND, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (message == WM_WINDOWSOCKETMSG || message == WM_XSOCKETNOTIFY) {
    int result = 0;
    OnXSocketNotify(message, wParam, lParam, result);
    handled = true;
    return result;
  }
  return 0;
}

int CTcpServer::OnXSocketNotify(UINT, WPARAM, LPARAM lParam, int& result) {
  SetErrorCode(qvnet::WSAGETSELECTERROR(lParam));
  result = 0;
  if (qvnet::WSAGETSELECTEVENT(lParam) == qvnet::FD_ACCEPT) result = OnAccept();
  return 1;
}

int CTcpServer::OnAccept() {
  if (!m_pServerList) return 1;
  auto client = std::make_unique<CTcpClientSocket>(m_pServerList.get());
  client->SetSocketType(SOCKETTYPE_CONTROLSYSTEM);
  client->SetSocketSubType(SOCKETSUBTYPE_ACCEPTED);
  sockaddr_in from{};
  int length = sizeof from;
  if (!Accept(client.get(), reinterpret_cast<sockaddr*>(&from), &length)) return 1;
  const char* address = qvnet::inet_ntoa(from.sin_addr);
  client->SetClientAddress(address);
  client->SetAccepted();
  char text[128];
  std::snprintf(text, sizeof text, "Incoming socket accepted (IpAddr: %s; Port: %d)\r\n", address,
                ntohs(from.sin_port));
  m_pServerList->OnErrorMsg(text, (1u << 16) | static_cast<DWORD>(m_pServerList->GetModule()));
  if (!client->HookSocketToWnd(m_hWndListCallback, client->GetSocket(), 55)) return 0;
  client->PrepareBuffers();
  CTcpClientSocket* c = client.release();
  m_pServerList->AddSocketToList(c);
  c->SendProgramReady();
  return 1;
}

// ======================= CSocketListTcpSrvr =======================

CSocketListTcpSrvr::CSocketListTcpSrvr(qvui::HWND window) : CSocketList(window) {}

CSocketListTcpSrvr::~CSocketListTcpSrvr() = default;

void CSocketListTcpSrvr::RemoveSocketFromList(CSocket* s) {
  std::lock_guard<std::recursive_mutex> lock(GetListLock());
  if (!ContainsSocket(s)) return;
  CSocketListBase::RemoveSocketFromList(s);
  // A closed connection is out of the list but may still be on the call
  // stack: it is deleted with the list.
  m_retired.emplace_back(s);
}

template <class F>
int CSocketListTcpSrvr::ForEachAccepted(int device, F f) {
  std::vector<CTcpClientSocket*> selected;
  {
    std::lock_guard<std::recursive_mutex> lock(GetListLock());
    for (CSocket* s = GetFirstSocket(); s; s = s->GetNext()) {
      if (s->GetSocketType() != SOCKETTYPE_CONTROLSYSTEM) continue;
      auto* c = dynamic_cast<CTcpClientSocket*>(s);
      if (c && (device == -1 || c->GetDeviceId() == device)) selected.push_back(c);
    }
  }
  for (CTcpClientSocket* c : selected) {
    f(c);
    if (c->IsReconnecting() && c->GetErrorMsg()[0] != '\0') c->OnErrorMsg(53, 0, 0);
  }
  return 1;
}

int CSocketListTcpSrvr::SendEndofUpdate(int device) {
  return ForEachAccepted(device, [](CTcpClientSocket* c) { c->SendEndofUpdate(); });
}

int CSocketListTcpSrvr::SendDigitalRequestStatus(const char* data, int n, int device) {
  return ForEachAccepted(device, [&](CTcpClientSocket* c) { c->SendDigitalRequestStatus(data, n); });
}

int CSocketListTcpSrvr::SendAnalogRequestStatus(const char* data, int n, int device) {
  return ForEachAccepted(device, [&](CTcpClientSocket* c) { c->SendAnalogRequestStatus(data, n); });
}

int CSocketListTcpSrvr::SendSerialRequestStatus(const char* data, int n, int device) {
  return ForEachAccepted(device, [&](CTcpClientSocket* c) { c->SendSerialRequestStatus(data, n); });
}

int CSocketListTcpSrvr::SendEndofJoinStatusQuery(int device) {
  return ForEachAccepted(device, [](CTcpClientSocket* c) { c->SendEndofJoinStatusQuery(); });
}

int CSocketListTcpSrvr::OnUpdateRequest(CSocket* s, int) {
  if (auto* c = dynamic_cast<CTcpClientSocket*>(s)) {
    c->SendClearAll();
    c->SendTouchPanelCalendarScheduler();
  }
  return 1;
}

int CSocketListTcpSrvr::OnSelectiveUpdateRequest(CSocket* s, int) {
  if (auto* c = dynamic_cast<CTcpClientSocket*>(s)) c->SendTouchPanelCalendarScheduler();
  return 1;
}

int CSocketListTcpSrvr::OnUpdateRequestWithEnd(CSocket* s, int) {
  if (auto* c = dynamic_cast<CTcpClientSocket*>(s)) {
    c->SendClearAllWithEnd();
    c->SendTouchPanelCalendarScheduler();
  }
  return 1;
}

void CSocketListTcpSrvr::GetTcpServerListSize(int& size) {
  // Exactly what GetTcpServerList writes for the accepted connections.
  std::lock_guard<std::recursive_mutex> lock(GetListLock());
  size = 4;
  for (CSocket* s = GetFirstSocket(); s; s = s->GetNext()) {
    if (auto* c = dynamic_cast<CTcpClientSocket*>(s)) {
      char address[20];
      c->GetClientAddress(address, sizeof address);
      size += 11 + static_cast<int>(std::strlen(address));
    }
  }
}

int CSocketListTcpSrvr::GetTcpServerList(int size, unsigned char* buffer) {
  if (buffer == nullptr || size < 4) return 0;
  std::lock_guard<std::recursive_mutex> lock(GetListLock());
  char* p = reinterpret_cast<char*>(buffer) + 4;
  const char* end = reinterpret_cast<char*>(buffer) + size;
  DWORD count = 0;
  for (CSocket* s = GetFirstSocket(); s; s = s->GetNext()) {
    auto* c = dynamic_cast<CTcpClientSocket*>(s);
    if (c == nullptr) continue;
    char address[20];
    c->GetClientAddress(address, sizeof address);
    const size_t length = std::strlen(address);
    if (!Has(p, end, static_cast<long>(11 + length))) break;
    wire::PutText(p, address);
    wire::PutByte(p, c->GetIPID());
    ULONGLONG ms = c->GetMillisecondsSinceAccept();
    for (int i = 0; i < 8; ++i, ms >>= 8) wire::PutByte(p, static_cast<unsigned char>(ms & 0xFF));
    ++count;
  }
  char* head = reinterpret_cast<char*>(buffer);
  wire::PutLong(head, count);
  return 1;
}

// ======================= CTcpClientSocket =======================

CTcpClientSocket::CTcpClientSocket(CSocketListTcpSrvr* list)
    : CTcpSocketServer(list), CXPacket(list, 0), m_pServerList(list) {}

void CTcpClientSocket::SetSocketId() { CXPacket::SetSocketId(GetSocketId()); }

int CTcpClientSocket::SendFrame(char* buffer, int payloadLength, unsigned char type) {
  return SendBinData(buffer, payloadLength, type);
}

void CTcpClientSocket::SetClientAddress(const char* address) {
  qv::CopyToBuffer(m_szClientAddress, sizeof m_szClientAddress, address ? address : "");
}

void CTcpClientSocket::GetClientAddress(char* out, std::size_t size) {
  if (out) qv::CopyToBuffer(out, size, m_szClientAddress);
}

void CTcpClientSocket::SetAccepted() {
  qvui::GetLocalTime(&m_stAccepted);
  m_uiAcceptedAt = qvui::NowMs();
  SetConnStatus(CONNSTATUS_CONNECTED);
}

ULONGLONG CTcpClientSocket::GetMillisecondsSinceAccept() const { return qvui::NowMs() - m_uiAcceptedAt; }

int CTcpClientSocket::OnClose() {
  m_pServerList->RemoveSocketFromList(this);
  return CTcpSocket::OnClose();
}

int CTcpClientSocket::OnPacket(char*& p) {
  char* cursor = p;
  const unsigned char type = Byte(cursor);
  const char* end = p + wire::FrameLength(p);
  int result = 0;
  switch (type) {
    case kConnectRequest:
    case kConnectRequestWithAddress: {
      unsigned char flags = 0;
      unsigned short ipId = 0;
      if (type == kConnectRequest) {
        if (!Has(cursor, end, 9)) break;
        cursor += 2 + 4;  // length, then a 32-bit value
        ipId = Short(cursor);
        flags = Byte(cursor);
      } else {
        if (!Has(cursor, end, 12)) break;
        Short(cursor);
        ipId = Short(cursor);
        Short(cursor);
        flags = Byte(cursor);
        Byte(cursor);
        Short(cursor);
        Short(cursor);
      }
      SetIPID(static_cast<unsigned char>(ipId & 0xFF));
      SendConnectResponse((flags & kFlagHeartbeatsAndRepeat) ? 2 : 0, 3);
      result = (flags & kFlagHeartbeatsAndRepeat) ? 0 : 1;
      break;
    }
    case kDisconnectRequest: {
      if (!Has(cursor, end, 4)) break;
      const unsigned short first = Short(cursor);
      if (Short(cursor) != GetDeviceHandle()) break;
      if (!IsValidSocket()) {
        SendDisconnectResponse(3);
        break;
      }
      SendDisconnectResponse(0);
      if (first == 3 && Has(cursor, end, 1)) Byte(cursor);
      OnClose();
      result = 1;
      break;
    }
    case kDisconnectResponse: {
      if (!Has(cursor, end, 6)) break;
      Short(cursor);
      if (Short(cursor) != GetDeviceHandle()) break;
      result = Short(cursor) < 6 ? 1 : 0;
      break;
    }
    case kDataFrame: {
      char* data = cursor;
      if (!OnData(data, end)) {
        if (Has(cursor, end, 4)) {
          cursor += 4;  // length and device handle
          ParseData(cursor, end);
        } else {
          Malformed();
        }
      }
      result = 1;
      break;
    }
    case kHeartbeatRequest:
      m_iReceivingHeartBeats = 1;
      result = SendHeartBeatResponse();
      break;
    default: break;
  }
  m_iHeartBeatCount = 0;
  ResetHeartBeatResetSocketCnt();
  p = cursor;
  return result;
}

int CTcpClientSocket::ParseCommandData(char*& p, const char* end, int length, int slot, int subSlot) {
  if (!Has(p, end, 1)) return Malformed();
  const int device = GetDeviceId();
  switch (static_cast<unsigned char>(*p)) {
    case kUpdateRequest:
      ++p;
      m_pServerList->OnUpdateRequest(this, device);
      return 5;
    case kSelectiveUpdateRequest:
      ++p;
      m_pServerList->OnSelectiveUpdateRequest(this, device);
      return 5;
    case kEndOfJoinReply:
      ++p;
      m_pServerList->OnEndOfJoinReply(this, device);
      return 5;
    case kUpdateRequestWithEnd:
      ++p;
      m_pServerList->OnUpdateRequestWithEnd(this, device);
      return 5;
    default: return CXPacket::ParseCommandData(p, end, length, slot, subSlot);
  }
}

int CTcpClientSocket::SendProgramReady() {
  const char frame[4] = {kHardwareReady, 0x00, 0x01, 0x02};
  return UpdateSendBuf(frame, sizeof frame, 0);
}

int CTcpClientSocket::SendDisconnectMessage(unsigned char reason) {
  char buffer[16];
  buffer[5] = static_cast<char>(reason);
  // Type 3 with length 3: the device handle and the reason byte.
  return SendBinData(buffer, 1, kDisconnectRequest);
}

int CTcpClientSocket::SendDisconnectResponse(unsigned short reason) {
  char buffer[16];
  char* p = buffer + 5;
  wire::PutShort(p, reason);
  return SendBinData(buffer, 2, kDisconnectResponse);
}

int CTcpClientSocket::SendCommand(unsigned char code) {
  char buffer[16];
  buffer[5] = 2;
  buffer[6] = kCommandBlock;
  buffer[7] = static_cast<char>(code);
  return SendBinData(buffer, 3, kDataFrame);
}

int CTcpClientSocket::SendClearAll() { return SendCommand(kClearAllJoins); }
int CTcpClientSocket::SendEndofUpdate() { return SendCommand(kEndOfUpdate); }
int CTcpClientSocket::SendEndofJoinStatusQuery() { return SendCommand(kEndOfQuery); }
int CTcpClientSocket::SendClearAllWithEnd() { return SendCommand(kClearAllJoinsEndOfUpdate); }

int CTcpClientSocket::SendTouchPanelCalendarScheduler() {
  // The panel takes this time as its local time, so local time is sent.
  qvui::SYSTEMTIME t;
  CRuntimeClock::GetLocalTime(&t);
  char buffer[24];
  char* p = buffer + 5;
  const unsigned char body[9] = {
      8,           kTimeAndDateBlock, kTimeAndDateMark, Bcd(t.wHour), Bcd(t.wMinute), Bcd(t.wSecond), Bcd(t.wMonth),
      Bcd(t.wDay), Bcd(t.wYear % 100)};
  std::memcpy(p, body, sizeof body);
  return SendBinData(buffer, sizeof body, kDataFrame);
}

int CTcpClientSocket::SendStatus(unsigned char kind, const char* data, int n) {
  if (n < 0 || n > 253 || (n > 0 && data == nullptr)) return 0;
  char buffer[5 + 256 + 1];
  buffer[5] = static_cast<char>(n + 2);
  buffer[6] = kCommandBlock;
  buffer[7] = static_cast<char>(kind);
  if (n) std::memcpy(buffer + 8, data, static_cast<size_t>(n));
  return SendBinData(buffer, n + 3, kDataFrame);
}

int CTcpClientSocket::SendDigitalRequestStatus(const char* data, int n) { return SendStatus(0, data, n); }
int CTcpClientSocket::SendAnalogRequestStatus(const char* data, int n) { return SendStatus(1, data, n); }
int CTcpClientSocket::SendSerialRequestStatus(const char* data, int n) { return SendStatus(2, data, n); }
int CTcpClientSocket::SendSelectiveUpdateRequestReply(const char* data, int n) { return SendStatus(3, data, n); }
