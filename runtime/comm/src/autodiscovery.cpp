#include "velkorcomm/autodiscovery.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

#include "qvcore/byteorder.h"
#include "qvcore/nocase.h"
#include "qvnet/asyncselect.h"
#include "qvui/clock.h"
#include "qvui/timers.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/xmessages.h"

using namespace velkorcomm;

namespace {

constexpr unsigned kHeader = 6;
constexpr unsigned kNameField = 256;
constexpr unsigned kFirmwareField = 128;

// A name from a fixed field of a datagram: up to its first zero byte, and
// never past the field.
std::string FieldText(const unsigned char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(field), n);
}

void WriteHeader(unsigned char* d, unsigned char type, unsigned short length) {
  d[0] = type;
  d[1] = 0;
  d[2] = 0;
  d[3] = 0;
  qv::StoreBE16(d + 4, length);
}

CGlobalMapper<CAutoDiscovery*>& Services() {
  static CGlobalMapper<CAutoDiscovery*> services;
  return services;
}

}  // namespace

// ======================= CUdpSocket =======================

CUdpSocket::CUdpSocket(unsigned port, int receiveSize) : m_uiListenPort(port), m_iBufferSize(receiveSize) {
  SetSocketTypeSpec(2);
}

CUdpSocket::~CUdpSocket() {
  try {
    StopUdpSocketThread();
    CloseQuietly();
  } catch (...) {
    std::fputs("Deleting CUdpSocket::~CUdpSocket Exception\r\n", stdout);
  }
}

int CUdpSocket::CreateSocket(qvui::HWND callback, const char* address, int port, int family, int type, int protocol,
                             long events) {
  if (!CSocket::CreateSocket(callback, address, port, family, type, protocol, events)) return 0;
  if (!m_pRecvBuf) m_pRecvBuf.reset(new char[static_cast<size_t>(m_iBufferSize) + 1]());
  if (m_udpThread.IsRunning()) {
    // The socket thread reads the new socket: the window is not told of it.
    if (callback) qvnet::WSAAsyncSelect(GetSocket(), callback, WM_WINDOWSOCKETMSG, 0);
    m_udpThread.Wake();
    return 1;
  }
  return HookSocketToWnd(callback, GetSocket(), events);
}

int CUdpSocket::CreateUdpSocketThread() {
  if (m_udpThread.IsRunning()) return 1;
  const SOCKET s = GetSocket();
  if (s == qvnet::INVALID_SOCKET) {
    SetErrorCode(qvnet::WSANOTINITIALISED);
    return 0;
  }
  if (m_hWndCallback) qvnet::WSAAsyncSelect(s, m_hWndCallback, WM_WINDOWSOCKETMSG, 0);
  return m_udpThread.Start([this] { MonitorEvents(this); }) ? 1 : 0;
}

void CUdpSocket::MonitorEvents(CUdpSocket* socket) {
  // How long the thread waits between two looks at the socket; a wake
  // (a socket made anew, a stop) ends the wait at once.
  constexpr int kLookMs = 20;
  while (m_udpThread.IsRunning()) {
    const SOCKET s = socket->GetSocket();
    if (s == qvnet::INVALID_SOCKET) break;
    qvnet::SelectSet readable;
    readable.Add(s);
    const timeval now{0, 0};
    const int ready = qvnet::select(&readable, nullptr, nullptr, &now);
    if (ready < 0) break;  // the socket has gone
    if (ready > 0 && readable.Has(s)) {
      socket->OnReceive();
    } else if (!m_udpThread.Pause(kLookMs)) {
      break;
    }
  }
  m_udpThread.Finish();
}

int CUdpSocket::CloseUdpSocketThread() {
  m_udpThread.Stop();
  if (IsValidSocket()) Close();
  return 1;
}

int CUdpSocket::OnReceive() {
  if (!m_pRecvBuf) return 0;
  int length = sizeof m_source;
  const int n = qvnet::recvfrom(GetSocket(), m_pRecvBuf.get(), m_iBufferSize, m_iRecvFlags,
                                reinterpret_cast<sockaddr*>(&m_source), &length);
  m_iRecvSize = n > 0 ? n : 0;
  return n;
}

int CUdpSocket::SendTo(const void* data, unsigned length, const sockaddr_in& to) {
  const int n = qvnet::sendto(GetSocket(), static_cast<const char*>(data), static_cast<int>(length), 0,
                              reinterpret_cast<const sockaddr*>(&to), sizeof to);
  return n < 0 ? 0 : n;
}

unsigned short CUdpSocket::GetBoundPort() {
  sockaddr_in a{};
  int length = sizeof a;
  if (qvnet::getsockname(GetSocket(), reinterpret_cast<sockaddr*>(&a), &length) != 0) return 0;
  return ntohs(a.sin_port);
}

// ======================= CAutoDiscoverySocket =======================

CAutoDiscoverySocket::CAutoDiscoverySocket(CSocketList* list, unsigned port)
    : CUdpSocketExtended(port, 1024), m_pOwnerList(list) {
  m_settings.bindPort = static_cast<unsigned short>(port);
}

CAutoDiscoverySocket::~CAutoDiscoverySocket() { StopUdpSocketThread(); }

int CAutoDiscoverySocket::CreateSocket(qvui::HWND callback, const char*, int, int, int, int, long) {
  // Only the window is kept: the datagram socket is made when the service
  // is switched on.
  m_hWndCallback = callback;
  return 1;
}

int CAutoDiscoverySocket::CreateAutoDiscoverySocket(const char* address) {
  if (m_hWndCallback == nullptr) return 0;
  if (IsValidSocket()) Close();
  const char* bindAddress = address ? address : m_settings.bindAddress.c_str();
  if (!CUdpSocket::CreateSocket(m_hWndCallback, bindAddress, m_settings.bindPort, 2, 2, 17, 1)) {
    CloseQuietly();
    return 0;
  }
  if (!IsResolvingHostname()) SendHostnameResp();
  return 1;
}

int CAutoDiscoverySocket::SendTo(const void* data, unsigned length, const sockaddr_in& to) {
  return CUdpSocket::SendTo(data, length, to);
}

int CAutoDiscoverySocket::OnReceive() {
  const int n = CUdpSocket::OnReceive();
  if (n <= 0 || !IsAutoDiscoveryTimerInstalled()) return 1;
  return HandleDatagram(reinterpret_cast<unsigned char*>(m_pRecvBuf.get()), static_cast<unsigned>(n),
                        ntohl(m_source.sin_addr.s_addr));
}

int CAutoDiscoverySocket::HandleDatagram(unsigned char* d, unsigned size, unsigned sender) {
  if (size < kHeader || size != kHeader + qv::LoadBE16(d + 4)) {
    ++m_uiDropped;
    return 0;
  }
  switch (d[0]) {
    case NWX_AUTODISCOVERY_QUERY: Query(d, size, sender); break;
    case NWX_HOSTNAME_QUERY: GetHostnameQuery(d, size); break;
    case NWX_HOSTNAME_RESPONSE: GetHostnameResponse(d, size, sender); break;
    case NWX_HOSTNAME_SET: HostnameSet(d, size, sender); break;
    default: break;
  }
  return 1;
}

// ======================= CAutoDiscovery =======================

CAutoDiscovery::CAutoDiscovery(CSocketList* list, unsigned port) : CAutoDiscoverySocket(list, port) {
  Services().Set(this);
}

CAutoDiscovery::~CAutoDiscovery() {
  try {
    StopUdpSocketThread();
    if (Services().Equals(this)) Services().Set(nullptr);
    RemoveTimer();
    ClearAutoDiscHostNameTable();
  } catch (...) {
    std::fputs("Deleting CAutoDiscovery::~CAutoDiscovery Exception\r\n", stdout);
  }
}

int CAutoDiscovery::CreateAutoDiscoveryTimer() {
  if (m_uiTimer == 0) m_uiTimer = qvui::SetTimer(nullptr, 0, 250, TimerProc);
  return m_uiTimer != 0 ? 1 : 0;
}

void CAutoDiscovery::RemoveTimer() {
  if (m_uiTimer == 0) return;
  qvui::KillTimer(nullptr, m_uiTimer);
  m_uiTimer = 0;
}

void CAutoDiscovery::TimerProc(qvui::HWND, UINT, UINT_PTR, DWORD) {
  if (CAutoDiscovery* service = Services().Get()) service->HostsAgeout();
}

int CAutoDiscovery::EnableAutoDiscovery(int on, const char* address) {
  if (on || m_iResolving) {
    if (m_uiTimer) return 1;
    CreateAutoDiscoveryTimer();
    if (!IsValidSocket()) {
      if (CreateAutoDiscoverySocket(address)) return 1;
      RemoveTimer();
    }
    return 0;
  }
  if (m_uiTimer == 0) return 0;
  if (m_iForcedOn || m_iResolving) return 0;
  RemoveTimer();
  if (IsValidSocket()) Close();
  return 0;
}

int CAutoDiscovery::EnableResolveHostname(int on) {
  m_iResolving = on;
  return EnableAutoDiscovery(on, nullptr);
}

namespace {
std::string OwnHostName(const CAutoDiscoverySettings& settings, CSocket* socket) {
  if (!settings.hostName.empty()) return settings.hostName;
  char name[kNameField] = {};
  if (qvnet::gethostname(name, sizeof name) != 0) {
    socket->SetErrorCode(qvnet::WSAGetLastError());
    return std::string();
  }
  return name;
}

// The broadcast target of the settings; false when its text names no
// address (then nothing is sent: a datagram meant for one network must not
// go to every network instead).
bool Broadcast(const CAutoDiscoverySettings& settings, sockaddr_in& to) {
  std::uint32_t address = 0;
  if (!qvnet::ResolveHostIPv4(settings.broadcastAddress.c_str(), &address)) return false;
  to = qvnet::MakeAddress(address, settings.sendPort);
  return true;
}
}  // namespace

bool CAutoDiscovery::SendHostnameResp() {
  sockaddr_in to{};
  if (!Broadcast(m_settings, to)) return false;
  const std::string name = OwnHostName(m_settings, this);
  std::uint32_t own = 0;
  if (!name.empty() && !qvnet::ResolveHostIPv4(name.c_str(), &own)) own = 0;
  unsigned char d[kHeader + 4 + kNameField] = {};
  WriteHeader(d, NWX_HOSTNAME_RESPONSE, 4 + kNameField);
  qv::StoreBE32(d + 6, own);
  std::memcpy(d + 10, name.data(), std::min<size_t>(name.size(), kNameField - 1));
  return SendTo(d, sizeof d, to) > 0;
}

int CAutoDiscovery::SendHostnameQuery(const char* name) {
  sockaddr_in to{};
  if (!Broadcast(m_settings, to)) return 0;
  unsigned char d[kHeader + kNameField] = {};
  WriteHeader(d, NWX_HOSTNAME_QUERY, kNameField);
  if (name) std::memcpy(d + kHeader, name, std::min<size_t>(std::strlen(name), kNameField - 1));
  return SendTo(d, sizeof d, to) > 0 ? 1 : 0;
}

int CAutoDiscovery::SendReply(unsigned short flags, unsigned short value, unsigned address) {
  unsigned char d[kHeader + 4 + kNameField + kFirmwareField] = {};
  WriteHeader(d, NWX_AUTODISCOVERY_REPLY, 4 + kNameField + kFirmwareField);
  qv::StoreBE16(d + 6, flags);
  qv::StoreBE16(d + 8, value);
  const std::string name = OwnHostName(m_settings, this);
  std::memcpy(d + 10, name.data(), std::min<size_t>(name.size(), kNameField - 1));
  char firmware[kFirmwareField] = {};
  GetFirmwareName(firmware, sizeof firmware);
  firmware[kFirmwareField - 1] = '\0';
  std::memcpy(d + 10 + kNameField, firmware, kFirmwareField);
  return SendTo(d, sizeof d, qvnet::MakeAddress(address, m_settings.sendPort));
}

void CAutoDiscovery::Query(const unsigned char* d, unsigned size, unsigned sender) {
  if (size < kHeader + 4) return;
  const unsigned short F = qv::LoadBE16(d + 6);
  const unsigned short V = qv::LoadBE16(d + 8);
  const std::string querier = FieldText(d + 10, size - 10);
  unsigned short flags = 0, value = 0;
  if (F & 0x02) {
    const int found = FindIpEntry(querier.c_str());
    if (found != -1) {
      flags = 0x01;
      value = static_cast<unsigned short>(found);
    }
  } else if (F & 0x10) {
    StartLightAndPoll(sender);
    flags = 0x08;
    value = V;
  } else if (F & 0x08) {
    SetIpEntry(d, sender);
    flags = 0x40;
    value = V;
  } else if (F & 0x20) {
    StopLightAndPoll(0);
    flags = 0x10;
    value = V;
  } else if (F & 0x04) {
    ClearIPTable();
    flags = 0x80;
  }
  if (F & 0x01) {
    SendReply(flags, value, sender);
    SendReply(flags, value, sender);
  }
  HostsUpdate(querier.c_str(), sender);
}

void CAutoDiscovery::GetHostnameQuery(const unsigned char* d, unsigned size) {
  if (size < kHeader + kNameField) return;  // the name field must be there whole
  const std::string asked = FieldText(d + kHeader, kNameField);
  const std::string own = OwnHostName(m_settings, this);
  if (!own.empty() && qv::EqualNoCase(asked, own)) SendHostnameResp();
}

void CAutoDiscovery::GetHostnameResponse(unsigned char* d, unsigned size, unsigned) {
  if (size < kHeader + 4 + kNameField) return;
  const unsigned address = qv::LoadBE32(d + 6);
  std::string name = FieldText(d + 10, kNameField);
  const std::string own = OwnHostName(m_settings, this);
  if (qv::EqualNoCase(name, own)) return;
  name = qv::UpperCase(name);
  std::memcpy(d + 10, name.data(), name.size());
  HostsUpdate(name.c_str(), address);
  HostsTableChanged();
}

void CAutoDiscovery::HostsTableChanged() {
  unsigned size = 0;
  std::unique_ptr<unsigned char[]> record = BuildHostsRecord(size);
  SendHostsTableUpdate(record.get(), size);
}

std::unique_ptr<unsigned char[]> CAutoDiscovery::BuildHostsRecord(unsigned& size) {
  size = 1;
  for (const auto& h : m_hosts) size += static_cast<unsigned>(std::strlen(h->GetName())) + 8;
  std::unique_ptr<unsigned char[]> record(new unsigned char[size]());
  unsigned char* p = record.get();
  *p++ = static_cast<unsigned char>(m_hosts.size() & 0xFF);
  for (const auto& h : m_hosts) {
    const size_t length = std::strlen(h->GetName());
    qv::StoreBE16(p, static_cast<unsigned short>(length));
    p += 2;
    std::memcpy(p, h->GetName(), length);
    p += length;
    qv::StoreLE32(p, h->GetAddress());
    p += 4;
  }
  return record;
}

void CAutoDiscovery::HostsUpdate(const char* name, unsigned address) {
  const DWORD now = qvui::GetTickCount();
  for (auto& h : m_hosts) {
    if (h->GetAddress() == address && qv::EqualNoCase(h->GetName(), name)) {
      h->SetLastSeen(now);
      return;
    }
  }
  auto entry = std::make_unique<CAutoDiscHostNameTableEntry>(0);
  entry->SetName(name);
  entry->SetAddress(address);
  entry->SetLastSeen(now);
  m_hosts.push_back(std::move(entry));
  // The table is filled from the network: it is kept to a bounded size.
  while (m_hosts.size() > kMaxHosts) m_hosts.pop_front();
}

void CAutoDiscovery::HostsAgeout() {
  const DWORD now = qvui::GetTickCount();
  bool removed = false;
  for (auto it = m_hosts.begin(); it != m_hosts.end();) {
    if ((*it)->GetName()[0] != '\0' && now - (*it)->GetLastSeen() > 300000) {
      it = m_hosts.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  if (removed) HostsTableChanged();
}

void CAutoDiscovery::ClearAutoDiscHostNameTable() { m_hosts.clear(); }

int CAutoDiscovery::IsHostnameResolved(const char* name, unsigned& address) {
  if (name == nullptr) return 0;
  for (const auto& h : m_hosts) {
    if (qv::EqualNoCase(h->GetName(), name)) {
      address = h->GetAddress();
      return 1;
    }
  }
  return 0;
}

void CAutoDiscovery::RemoveAutoDiscoveryHostEntry(const char* name) {
  if (name == nullptr) return;
  for (auto it = m_hosts.begin(); it != m_hosts.end(); ++it) {
    if (qv::EqualNoCase((*it)->GetName(), name)) {
      m_hosts.erase(it);
      return;
    }
  }
}

int CAutoDiscovery::AutoDiscoveryMsg(UINT64 wParam, INT64 lParam) {
  const char* address = reinterpret_cast<const char*>(static_cast<std::intptr_t>(lParam));
  if (wParam == 1) {
    EthernetUplinkUp(address);
    return 1;
  }
  if (wParam == 0) {
    EthernetUplinkDown(address);
    return 1;
  }
  return 0;
}

void CAutoDiscovery::EthernetUplinkUp(const char* address) {
  if (EnableAutoDiscovery(1, address)) SendHostnameResp();
}

void CAutoDiscovery::EthernetUplinkDown(const char* address) {
  EnableAutoDiscovery(0, address);
  ClearAutoDiscHostNameTable();
}

void CAutoDiscovery::SendSetupButtonPressedResp(unsigned address) {
  StopLightAndPoll(1);
  SendReply(0x20, 0, address);
}
