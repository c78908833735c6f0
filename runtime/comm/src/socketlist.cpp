#include "velkorcomm/socketlist.h"

#include <cstring>
#include <string>
#include <vector>

#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "velkorcomm/autodiscovery.h"
#include "velkorcomm/iptable.h"
#include "velkorcomm/xmessages.h"
#include "velkorcomm/xsocket.h"

using namespace velkorcomm;

namespace {
// A private message of the repeat service: forget a connection's entries.
constexpr UINT kRptDigitalPurge = 0x408;
}  // namespace

// ======================= CSocketListBase =======================

CSocketListBase::CSocketListBase(qvui::HWND mainWindow)
    : m_hWndMain(mainWindow), m_pUnconnList(std::make_unique<CUnconnSocketList>(this)) {}

CSocketListBase::~CSocketListBase() {
  StopConnThread();
  if (m_hWndSocket) {
    CLockedMap::WindowMap().Remove(reinterpret_cast<std::uintptr_t>(m_hWndSocket), this);
    qvui::DestroyWindow(m_hWndSocket);
    m_hWndSocket = nullptr;
  }
  m_pUnconnList.reset();
  CSocket* s = m_pFirst;
  m_pFirst = m_pLast = nullptr;
  while (s) {
    CSocket* next = s->GetNext();
    delete s;
    s = next;
  }
  m_uiSocketCount = 0;
}

qvui::HWND CSocketListBase::CreateCallbackWindow(const char* className, const char* title) {
  qvui::RegisterClass(className, SocketWndProc);  // a class already registered is reused
  qvui::HWND hwnd = qvui::CreateWindow(className, title, qvui::WS_POPUP, 0, 0, 50, 50, nullptr);
  if (hwnd) CLockedMap::WindowMap().Insert(reinterpret_cast<std::uintptr_t>(hwnd), this);
  return hwnd;
}

LRESULT CSocketListBase::SocketWndProc(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* list = static_cast<CSocketListBase*>(CLockedMap::WindowMap().Find(reinterpret_cast<std::uintptr_t>(hwnd)));
  if (list && list->ProcSocketWndMsg(hwnd, message, wParam, lParam)) return 0;
  return qvui::DefWindowProc(hwnd, message, wParam, lParam);
}

int CSocketListBase::CreateSockets() {
  if (m_hWndSocket == nullptr) m_hWndSocket = CreateCallbackWindow("SocketCallbackWindow", "Socket Callback Window");
  return m_hWndSocket != nullptr ? 1 : 0;
}

int CSocketListBase::CreateConnThread() {
  if (m_connThread.joinable()) return 1;
  m_evStop.Reset();
  m_evStopped.Reset();
  m_bThreadRun = true;
  const DWORD creator = qvui::GetCurrentThreadId();
  m_connThread = std::thread([this, creator] {
    MasterThreadFinder::SetMasterThread(qvui::GetCurrentThreadId(), creator);
    ProcConnThread(this);
    m_evStopped.Set();
  });
  return 1;
}

void CSocketListBase::StopConnThread() {
  if (!m_connThread.joinable()) return;
  m_bThreadRun = false;
  m_evStop.Set();
  m_evStopped.Wait(qvui::INFINITE);
  m_connThread.join();
}

void CSocketListBase::ProcConnThread(void*) {
  unsigned cycle = 0;
  while (m_bThreadRun) {
    if (m_pUnconnList->GetSocketCount() > 0) m_pUnconnList->ReconnectSockets(m_hWndSocket, cycle);
    qvui::PostMessage(m_hWndSocket, WM_RESENDSOCKETMESSAGE, 0, 0);
    ++cycle;
    if (m_evStop.Wait(m_uiConnThreadInterval) == qvui::WAIT_OBJECT_0) break;
  }
}

void CSocketListBase::OnDestroy() {
  StopConnThread();
  std::vector<CSocket*> sockets;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    for (CSocket* s = m_pFirst; s; s = s->GetNext()) sockets.push_back(s);
  }
  for (CSocket* s : sockets) {
    if (auto* tcp = dynamic_cast<CTcpSocket*>(s))
      tcp->OnDestroy();
    else if (auto* udp = dynamic_cast<CUdpSocket*>(s))
      udp->OnDestroy();
  }
}

CSocket* CSocketListBase::FindSocketById(INT64 id) {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  for (CSocket* s = m_pFirst; s; s = s->GetNext())
    if (s->GetSocketId() == id) return s;
  return nullptr;
}

bool CSocketListBase::ContainsSocket(const CSocket* target) {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  for (CSocket* s = m_pFirst; s; s = s->GetNext())
    if (s == target) return true;
  return false;
}

int CSocketListBase::ProcSocketWndMsg(qvui::HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWSOCKETMSG) {
    CSocket* target = nullptr;
    {
      std::lock_guard<std::recursive_mutex> lock(m_csList);
      for (CSocket* s = m_pFirst; s; s = s->GetNext())
        if (s->GetSocket() == static_cast<SOCKET>(wParam)) {
          target = s;
          break;
        }
    }
    // A late event of a socket that has gone is consumed without effect.
    if (target) target->OnMsg(wParam, lParam);
    return 1;
  }
  if (message == WM_RESENDSOCKETMESSAGE) {
    // Every stream socket retries what waits in its send queue: a blocked
    // one, and one whose last send took only part of its data. A socket
    // with nothing queued sends nothing.
    std::vector<CTcpSocket*> streams;
    {
      std::lock_guard<std::recursive_mutex> lock(m_csList);
      for (CSocket* s = m_pFirst; s; s = s->GetNext())
        if (auto* tcp = dynamic_cast<CTcpSocket*>(s); tcp && s->GetSocketTypeSpec() == 1) streams.push_back(tcp);
    }
    for (CTcpSocket* tcp : streams)
      if (ContainsSocket(tcp)) tcp->UpdateSendBuf(nullptr, 0, 1);
    return 1;
  }
  if (message == WM_RECONNECTWNDSOCKETMSG) {
    auto* tcp = dynamic_cast<CTcpSocket*>(FindSocketById(static_cast<INT64>(wParam)));
    if (tcp) ReconnectSocket(m_hWndSocket, tcp, lParam);
    return 0;
  }
  return 0;
}

void CSocketListBase::OnConnFailed(CSocket* s) { m_pUnconnList->AddSocketToList(s); }

void CSocketListBase::AddSocketToUnconnectedList(CSocket* s) { m_pUnconnList->AddSocketToList(s); }

void CSocketListBase::RemoveSocket(CSocket* s) {
  if (s == nullptr || !ContainsSocket(s)) return;
  m_pUnconnList->RemoveSocketFromList(s, 0);
  RemoveSocketFromList(s);
  if (auto* tcp = dynamic_cast<CTcpSocket*>(s))
    tcp->OnDestroy();
  else if (auto* udp = dynamic_cast<CUdpSocket*>(s))
    udp->OnDestroy();
  delete s;
}

void CSocketListBase::AddSocketToList(CSocket* s) {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  s->SetNext(nullptr);
  s->SetPrev(m_pLast);
  if (m_pLast)
    m_pLast->SetNext(s);
  else
    m_pFirst = s;
  m_pLast = s;
  ++m_uiSocketCount;
}

void CSocketListBase::RemoveSocketFromList(CSocket* s) {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  if (!ContainsSocket(s)) return;
  if (s->GetPrev())
    s->GetPrev()->SetNext(s->GetNext());
  else
    m_pFirst = s->GetNext();
  if (s->GetNext())
    s->GetNext()->SetPrev(s->GetPrev());
  else
    m_pLast = s->GetPrev();
  s->SetNext(nullptr);
  s->SetPrev(nullptr);
  --m_uiSocketCount;
}

int CSocketListBase::ReconnectSocket(qvui::HWND window, CTcpSocket* s, LPARAM) {
  if (!s->IsValidSocket()) s->CreateSocket(window, nullptr, 0, 2, 1, 0, 55);
  if (s->GetConnStatus() == CONNSTATUS_CONNECTED) return 0;
  s->Connect();
  return 1;
}

// ======================= CSocketList =======================

CSocketList::CSocketList(qvui::HWND mainWindow)
    : CSocketListBase(mainWindow), m_dwCreatorThread(qvui::GetCurrentThreadId()) {
  m_pRptDigitalSrv = std::make_unique<CRptDigitalSrv>(this);
}

CSocketList::~CSocketList() {
  StopConnThread();
  m_pRptDigitalSrv.reset();
  m_pIPTable.reset();
}

DWORD CSocketList::GetRptDigitalThreadId() const { return m_pRptDigitalSrv ? m_pRptDigitalSrv->GetThreadId() : 0; }

void CSocketList::SetIPTable(std::unique_ptr<CIPTable> table) { m_pIPTable = std::move(table); }

template <class F>
void CSocketList::ForEachConnection(F f) {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  for (CSocket* s = m_pFirst; s; s = s->GetNext()) {
    if (s->GetSocketType() != SOCKETTYPE_CONTROLSYSTEM) continue;
    if (auto* c = dynamic_cast<CTcpSocketExtended*>(s)) f(c);
  }
}

int CSocketList::CreateSockets() { return CSocketListBase::CreateSockets(); }

void CSocketList::OnDestroy() {
  if (m_pRptDigitalSrv) m_pRptDigitalSrv->Stop();
  CSocketListBase::OnDestroy();
}

void CSocketList::ProcConnThread(void*) {
  while (m_bThreadRun) {
    const DWORD r = qvui::WaitForEvents({&m_evStop, &m_evWake}, m_uiConnThreadInterval);
    if (r == qvui::WAIT_OBJECT_0 || !m_bThreadRun) break;
    RunConnThreadCycle(r == qvui::WAIT_OBJECT_0 + 1);
  }
}

void CSocketList::RunConnThreadCycle(bool woke) {
  if (woke) {
    m_uiConnThreadInterval = 1000;
    m_uiHeartbeatDivisor = 5;
    m_pUnconnList->SetFastFlag(1);
    SetEnteringSuspendMode(0);
  }
  if (GetEnteringSuspendMode()) return;
  if (m_pUnconnList->GetSocketCount() > 0) m_pUnconnList->ReconnectSockets(m_hWndSocket, m_uiCycle);
  switch (m_iNetworkState.load()) {
    case 3:
      if (GetResolvingHostname()) {
        m_uiConnThreadInterval = 5000;
        m_uiHeartbeatDivisor = 1;
      } else {
        m_uiConnThreadInterval = 1000;
        m_uiHeartbeatDivisor = 5;
      }
      m_pUnconnList->SetFastFlag(1);
      SetEnteringSuspendMode(0);
      break;
    case -1: break;
    default:
      m_uiConnThreadInterval = 5000;
      m_uiHeartbeatDivisor = 1;
      m_pUnconnList->SetFastFlag(0);
      break;
  }
  const unsigned divisor = m_uiHeartbeatDivisor == 0 ? 1 : m_uiHeartbeatDivisor.load();
  if (m_uiCycle % divisor == 0) qvui::PostMessage(m_hWndSocket, WM_INTERCONNHEARTBEATMSG, 0, 0);
  qvui::PostMessage(m_hWndSocket, WM_RESENDSOCKETMESSAGE, 0, 0);
  ++m_uiCycle;
}

int CSocketList::ProcSocketWndMsg(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INTERCONNHEARTBEATMSG) {
    std::vector<CTcpSocketExtended*> connections;
    {
      std::lock_guard<std::recursive_mutex> lock(m_csList);
      for (CSocket* s = m_pFirst; s; s = s->GetNext())
        if (s->GetSocketType() == SOCKETTYPE_CONTROLSYSTEM || s->GetSocketType() == SOCKETTYPE_PEER)
          if (auto* c = dynamic_cast<CTcpSocketExtended*>(s)) connections.push_back(c);
    }
    for (CTcpSocketExtended* c : connections) {
      if (ContainsSocket(c)) c->CheckPartialFrame();
      if (ContainsSocket(c)) c->SendHeartBeatMsg();
    }
    return 1;
  }
  if (message == WM_PROCESSTHREADMSG) {
    if (FindSocketById(static_cast<INT64>(wParam))) OnProcSocketThreadMessageQueue(wParam, lParam);
    return 1;
  }
  return CSocketListBase::ProcSocketWndMsg(hwnd, message, wParam, lParam);
}

int CSocketList::ReconnectSocket(qvui::HWND window, CTcpSocket* s, LPARAM reason) {
  const int result = CSocketListBase::ReconnectSocket(window, s, reason);
  if (result == 0 && (reason == 0 || reason == 8)) {
    auto* x = dynamic_cast<CXSocket*>(s);
    if (x && x->GetHardwareStatus() != HWSTATUS_CONNECTED) {
      x->ConnectHardware(0);
      return 1;
    }
  }
  return result;
}

void CSocketList::RemoveSocket(CSocket* s) {
  if (s == nullptr || !ContainsSocket(s)) return;
  if (m_pRptDigitalSrv)
    qvui::PostThreadMessage(m_pRptDigitalSrv->GetThreadId(), kRptDigitalPurge, static_cast<WPARAM>(s->GetSocketId()),
                            0);
  if (m_pIPTable) {
    for (CElement* e = m_pIPTable->GetHead(); e; e = e->m_pNext) {
      auto* entry = static_cast<CIPTableEntry*>(e);
      if (entry->GetConnection() == s) entry->SetConnection(nullptr);
    }
  }
  if (s == m_pAutoDiscovery) m_pAutoDiscovery = nullptr;
  CSocketListBase::RemoveSocket(s);
}

unsigned CSocketList::GetSocketCount() { return static_cast<unsigned>(m_iPeerCount + m_iExtraCount); }

void CSocketList::AddSocketToList(CSocket* s) {
  CSocketListBase::AddSocketToList(s);
  if (auto* c = dynamic_cast<CTcpSocketExtended*>(s)) {
    c->SetRptDigitalThreadId(GetRptDigitalThreadId());
    c->SetSocketId();
  }
}

void CSocketList::AddSocketToList(CUdpSocketExtended* s) { CSocketListBase::AddSocketToList(s); }

void CSocketList::RemoveSocketFromList(CSocket* s) {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  if (!ContainsSocket(s)) return;
  CSocketListBase::RemoveSocketFromList(s);
  if (s->GetSocketType() == SOCKETTYPE_PEER) --m_iPeerCount;
}

int CSocketList::LoadIPTable() {
  m_pIPTable = std::make_unique<CIPTable>(this);
  m_pIPTable->LoadIPTable();
  return 1;
}

int CSocketList::GetIPTableCount() { return m_pIPTable ? m_pIPTable->GetEntryCount(0) : 0; }

void CSocketList::OnConnectComplete(CSocket* s) {
  if (m_iInited) return;
  if (s && ContainsSocket(s) && !s->IsConnCompleted()) {
    s->SetConnCompletedFlag(1);
    ++m_iCompletedCount;
  }
}

int CSocketList::IsConnComplete() {
  return m_iCompletedCount == static_cast<int>(m_uiSocketCount) - m_iUdpSocketCount ? 1 : 0;
}

CTcpSocketExtended* CSocketList::CreateSocketsExt(CIPTableEntry* entry) {
  CTcpSocketExtended* c = CreateSocketExternal();
  if (c == nullptr) return nullptr;
  entry->SetConnection(c);
  c->SetSocketType(SOCKETTYPE_CONTROLSYSTEM);
  c->SetServerAddr(entry->GetAddress());
  c->SetIPID(static_cast<unsigned char>(entry->GetIPId() & 0xFF));
  c->SetPort(static_cast<unsigned short>(entry->GetPort() & 0xFFFF));
  c->SetDeviceId(entry->GetDeviceId());
  c->SetIndex(entry->GetIndex());
  AddSocketToList(c);
  return c;
}

CTcpSocketExtended* CSocketList::CreateSocketsExtPeer(CIPTableEntry* entry) {
  CTcpSocketExtended* c = CreateSocketExternalPeer();
  if (c == nullptr) return nullptr;
  entry->SetConnection(c);
  c->SetSocketType(SOCKETTYPE_PEER);
  c->SetServerAddr(entry->GetAddress());
  c->SetIPID(static_cast<unsigned char>(entry->GetIPId() & 0xFF));
  c->SetPort(static_cast<unsigned short>(entry->GetPort() & 0xFFFF));
  c->SetDeviceId(entry->GetDeviceId());
  AddSocketToList(c);
  ++m_iPeerCount;
  return c;
}

int CSocketList::CreateSocketsExt() {
  LoadIPTable();
  for (CElement* e = m_pIPTable->GetHead(); e; e = e->m_pNext) {
    auto* entry = static_cast<CIPTableEntry*>(e);
    if (entry->GetKind() == 1)
      CreateSocketsExtPeer(entry);
    else
      CreateSocketsExt(entry);
  }
  return 1;
}

CTcpSocketExtended* CSocketList::AddSocket(CIPTableEntry* entry) {
  CTcpSocketExtended* c = entry->GetKind() == 1 ? CreateSocketsExtPeer(entry) : CreateSocketsExt(entry);
  if (c && c->CreateSocket(m_hWndSocket, nullptr, 0, 2, 1, 0, 55)) c->Connect();
  return c;
}

int CSocketList::CreateConnections(int mode) {
  if (mode == 0) CreateConnThread();
  if (m_pAutoDiscovery) m_pAutoDiscovery->CreateSocket(m_hWndSocket, nullptr, 0, 2, 2, 17, 1);
  if (mode != 0) return 1;
  std::vector<CTcpSocket*> sockets;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    for (CSocket* s = m_pFirst; s; s = s->GetNext())
      if (s->GetSocketType() != SOCKETTYPE_AUTODISCOVERY)
        if (auto* tcp = dynamic_cast<CTcpSocket*>(s)) sockets.push_back(tcp);
  }
  for (CTcpSocket* tcp : sockets)
    if (tcp->CreateSocket(m_hWndSocket, nullptr, 0, 2, 1, 0, 55)) tcp->Connect();
  return 1;
}

int CSocketList::IsSelectiveClearEnabled() {
  return static_cast<int>(m_uiSocketCount) - m_iPeerCount - m_iExtraCount - m_iUdpSocketCount > 1 ? 1 : 0;
}

int CSocketList::GetReconnectionCnt() {
  int accepted = 0;
  ForEachConnection([&](CTcpSocketExtended* c) {
    auto* x = dynamic_cast<CXSocket*>(c);
    if (x && x->GetHardwareStatus() == HWSTATUS_CONNECTED) ++accepted;
  });
  return static_cast<int>(m_uiSocketCount) - m_iPeerCount - m_iExtraCount - m_iUdpSocketCount - accepted;
}

CSocket* CSocketList::FindNextConnection(CSocket* s) {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  while (s && s->GetSocketType() != SOCKETTYPE_CONTROLSYSTEM) s = s->GetNext();
  return s;
}

CSocket* CSocketList::GetFirstConnection() { return FindNextConnection(m_pFirst); }

CSocket* CSocketList::GetNextConnection(void* c) {
  if (c == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  auto* s = static_cast<CSocket*>(c);
  return ContainsSocket(s) ? FindNextConnection(s->GetNext()) : nullptr;
}

int CSocketList::IsConnected(void* c) {
  auto* tcp = dynamic_cast<CTcpSocket*>(static_cast<CSocket*>(c));
  return tcp && tcp->GetConnStatus() == CONNSTATUS_CONNECTED ? 1 : 0;
}

int CSocketList::GetDeviceId() {
  auto* c = dynamic_cast<CTcpSocketExtended*>(GetFirstConnection());
  return c ? c->GetDeviceId() : -1;
}

// ---- join sends ----

namespace {
void RepeatConnectionMessage(CTcpSocketExtended* c) {
  if (c->IsReconnecting() && c->GetErrorMsg()[0] != '\0') c->OnErrorMsg(53, 0, 0);
}
}  // namespace

int CSocketList::SendXDigital(int join, int value, int device) {
  if (join <= 0) return 1;
  ForEachConnection([&](CTcpSocketExtended* c) {
    if (device != -1 && c->GetDeviceId() != device) return;
    auto* packet = dynamic_cast<CXPacket*>(c);
    if (packet && c->ChkConn()) packet->SendXDigital(join, value);
    if (join < 17000 && value == 0) RepeatConnectionMessage(c);
  });
  return 1;
}

int CSocketList::SendXAnalog(int join, unsigned short value, int device) {
  if (join <= 0) return 1;
  ForEachConnection([&](CTcpSocketExtended* c) {
    if (device != -1 && c->GetDeviceId() != device) return;
    auto* packet = dynamic_cast<CXPacket*>(c);
    if (packet && c->ChkConn()) packet->SendXAnalog(join, value);
    if (join < 17000) RepeatConnectionMessage(c);
  });
  return 1;
}

int CSocketList::SendXSerial(int join, const char* text, int length, int device) {
  if (join <= 0) return 1;
  ForEachConnection([&](CTcpSocketExtended* c) {
    if (device != -1 && c->GetDeviceId() != device) return;
    auto* packet = dynamic_cast<CXPacket*>(c);
    if (packet && c->ChkConn()) packet->SendXSerial(join, text, length);
    if (join < 17000) RepeatConnectionMessage(c);
  });
  return 1;
}

int CSocketList::SendXDigitalContinuous(int join, int value, int device) {
  if (join <= 0) return 1;
  ForEachConnection([&](CTcpSocketExtended* c) {
    if (device != -1 && c->GetDeviceId() != device) return;
    auto* packet = dynamic_cast<CXPacket*>(c);
    if (packet && c->ChkConn()) packet->SendXDigitalContinuous(join, value, 0);
    if (join < 17000 && value == 0) RepeatConnectionMessage(c);
  });
  return 1;
}

int CSocketList::SendXSerial(int join, const char* text, int length, int, INT64 target) {
  ForEachConnection([&](CTcpSocketExtended* c) {
    if (c->GetSocketId() != target) return;
    if (auto* packet = dynamic_cast<CXPacket*>(c)) packet->SendXSerial(join, text, length);
  });
  return 1;
}

int CSocketList::SendXAnalogMulti(const int* joins, const unsigned short* values, int count, INT64 target) {
  ForEachConnection([&](CTcpSocketExtended* c) {
    if (c->GetSocketId() != target || !c->ChkConn()) return;
    if (auto* packet = dynamic_cast<CXPacket*>(c)) packet->SendXAnalogMulti(joins, values, count);
  });
  return 1;
}

int CSocketList::SendXDigitalMulti(const int* joins, const int* values, int count, INT64 target) {
  ForEachConnection([&](CTcpSocketExtended* c) {
    if (c->GetSocketId() != target || !c->ChkConn()) return;
    if (auto* packet = dynamic_cast<CXPacket*>(c)) packet->SendXDigitalMulti(joins, values, count);
  });
  return 1;
}

int CSocketList::SendEndOfQuery(CSocket*, INT64 target) {
  ForEachConnection([&](CTcpSocketExtended* c) {
    if (c->GetSocketId() != target) return;
    if (auto* packet = dynamic_cast<CXPacket*>(c)) packet->SendEndOfQuery();
  });
  OnEndofQuery(target);
  return 1;
}

int CSocketList::OnXEnableAutoDiscovery(int on) {
  std::vector<CAutoDiscovery*> services;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    for (CSocket* s = m_pFirst; s; s = s->GetNext())
      if (s->GetSocketType() == SOCKETTYPE_AUTODISCOVERY)
        if (auto* a = dynamic_cast<CAutoDiscovery*>(s)) services.push_back(a);
  }
  for (CAutoDiscovery* a : services) a->EnableAutoDiscovery(on, nullptr);
  return 1;
}

int CSocketList::SendAutodiscoveryResolveHostnameQuery(const char* name) {
  if (m_pAutoDiscovery == nullptr || name == nullptr) return 0;
  if (!m_pAutoDiscovery->EnableResolveHostname(1) && !m_pAutoDiscovery->IsAutoDiscoveryTimerInstalled()) return 0;
  m_pAutoDiscovery->RemoveAutoDiscoveryHostEntry(name);
  m_pAutoDiscovery->SendHostnameQuery(name);
  return 1;
}

int CSocketList::IsAutodiscoveryHostnameResolved(const char* name, unsigned& address) {
  if (m_pAutoDiscovery == nullptr) return 0;
  unsigned found = 0;
  if (!m_pAutoDiscovery->IsHostnameResolved(name, found) || found == 0) return 0;
  address = found;
  m_pAutoDiscovery->EnableResolveHostname(0);
  return 1;
}

// ---- whole-list commands ----

void CSocketList::ForceDisconnect() {
  std::vector<CSocket*> all;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    for (CSocket* s = m_pFirst; s; s = s->GetNext()) all.push_back(s);
  }
  for (CSocket* s : all) s->ForceClose(1);
}

void CSocketList::ForceReconnect() {
  std::vector<CSocket*> all;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    for (CSocket* s = m_pFirst; s; s = s->GetNext()) all.push_back(s);
  }
  for (CSocket* s : all) s->ForceReconnect(1);
}

void CSocketList::ForceDisconnectAndReconn() {
  std::vector<CSocket*> all;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    for (CSocket* s = m_pFirst; s; s = s->GetNext()) all.push_back(s);
  }
  for (CSocket* s : all) s->ForceCloseAndReconn(1);
}

void CSocketList::DisconnectHwAndServer() {
  std::vector<CSocket*> all;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csList);
    for (CSocket* s = m_pFirst; s; s = s->GetNext()) all.push_back(s);
  }
  for (CSocket* s : all) {
    s->ForceCloseAndCreate();
    OnConnFailed(s);
  }
}

void CSocketList::SetLogErrorMsgEnabled(int on) {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  for (CSocket* s = m_pFirst; s; s = s->GetNext()) s->SetLogErrorMsgEnabled(on);
}

void CSocketList::SetHeartbetInterval(unsigned ms) {
  const unsigned interval = m_uiConnThreadInterval;
  m_uiHeartbeatDivisor = ms > interval && interval != 0 ? ms / interval : 1;
}

// ---- notification entries ----

void CSocketList::BypassPacketToCB(CSocket*, const char* data, unsigned short length, int x) {
  BypassPacketToCB(data, length, x);
}
void CSocketList::OnEnableTrellan(CSocket*, int on) { OnEnableTrellan(on); }
void CSocketList::OnForcePageFlip(CSocket*, const char* page) { OnForcePageFlip(page); }
void CSocketList::OnPassToCommand(CSocket*, int length, const char* text) { OnPassToCommand(length, text); }
void CSocketList::OnClearAllJoins(CSocket*) { OnClearAllJoins(); }
void CSocketList::OnClearAllJoins(CSocket*, int tag, INT64 id) { OnClearAllJoins(tag, id); }
void CSocketList::OnClearAllJoinsEOU(CSocket*) { OnClearAllJoinsEOU(); }
void CSocketList::OnReboot(CSocket*) { OnReboot(); }
void CSocketList::OnEnterCalibrateMode(CSocket*) { OnEnterCalibrateMode(); }
void CSocketList::OnSleepCmd(CSocket*, int on) { OnSleepCmd(on); }
void CSocketList::OnEnterSetupMode(CSocket*, int on) { OnEnterSetupMode(on); }
void CSocketList::StartLightAndPoll(CSocket*, int x) { StartLightAndPoll(x); }
void CSocketList::StopLightAndPoll(CSocket*, int x) { StopLightAndPoll(x); }
void CSocketList::OnEndofUpdate(CSocket*, INT64 id) { OnEndofUpdate(id); }
void CSocketList::NotifyEngineUpdateRequestEvent(CSocket*, INT64 id) { NotifyEngineUpdateRequestEvent(id); }
void CSocketList::UpdateTime(CSocket*, UINT64 t) { UpdateTime(t); }
void CSocketList::OnTSID(CSocket*, const char* text) { OnTSID(text); }

int CSocketList::OnXSerial(CSocket*, int join, const char* text, int length, bool f1, int a, bool f2, int b, int c,
                           bool f3) {
  return b == -1 ? OnXSerial(join, text, length, f1, a, f2, f3) : OnXSerial(join, text, length, f1, a, f2, b, c, f3);
}
int CSocketList::OnXSerialUpdate(CSocket*, int join, const char* text, int length, bool f1, int a, INT64 t, bool f2,
                                 int b, int c, bool f3) {
  return b == -1 ? OnXSerialUpdate(join, text, length, f1, a, t, f2, f3)
                 : OnXSerialUpdate(join, text, length, f1, a, t, f2, b, c, f3);
}
int CSocketList::OnSelectiveClearJoins(CSocket*, int a, int b, int c, int d, int e, int f, int g) {
  return OnSelectiveClearJoins(a, b, c, d, e, f, g);
}
int CSocketList::OnSelectiveClearJoins(CSocket*, int a, int b, int c, int d, int e, int f, int g, INT64 t) {
  return OnSelectiveClearJoins(a, b, c, d, e, f, g, t);
}
int CSocketList::OnXDigitalQuery(CSocket*, const int* joins, int count, int tag, INT64 id) {
  return OnXDigitalQuery(joins, count, tag, id);
}
int CSocketList::OnXAnalogQuery(CSocket*, const int* joins, int count, int tag, INT64 id) {
  return OnXAnalogQuery(joins, count, tag, id);
}
int CSocketList::OnXSerialQuery(CSocket*, const int* joins, int count, int tag, INT64 id) {
  return OnXSerialQuery(joins, count, tag, id);
}
int CSocketList::OnErrorMsg(CSocket*, const char* text, DWORD code) {
  OnErrorMsg(text, code);
  return 1;
}
void CSocketList::OnDisconnBySrvPreReboot(CSocket* s, int) { OnConnFailed(s); }
