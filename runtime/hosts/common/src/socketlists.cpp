/*
 * Carries traffic between the communication library's sockets and the engine. Joins that arrive
 * are handed to the engine if one is linked and dropped if not, while status changes are boiled
 * down to one connection state that the engine is told about. That state and the list of troubled
 * sockets share one mutex and the last status text has another; both are released before the
 * engine, the popup or the owner is called. The socket class at the end asks the hardware for a
 * connection, by name if the engine has one and otherwise by the library's own request.
 */
#include "velkorhosts/socketlists.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "qvcore/byteorder.h"
#include "qvcore/paths.h"
#include "velkorcomm/iptable.h"
#include "velkorhosts/hostsettings.h"
#include "velkorengine/popups.h"
#include "velkorengine/xengine.h"

// ---- CSocketListPanel ----

CSocketListPanel::CSocketListPanel(qvui::HWND window) : CSocketList(window) {}

// The buffer is made an empty string first, so each early return leaves a valid empty result. On
// success it holds the folder with its closing slash.
void CSocketListPanel::GetSettingDir(char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  buffer[0] = '\0';
  const std::string state = qv::XdgStateHome();
  if (state.empty()) return;
  const std::string folder = state + "/velkor/";
  if (velkorhosts::MakePrivateFolder(folder) != 0) return;
  // The terminator needs a place too: a folder of 20 characters fits a buffer of 21, not one of
  // 20. A path that does not fit is left out rather than cut.
  if (folder.size() >= static_cast<std::size_t>(size)) return;
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
}

CSocketListPanel::~CSocketListPanel() {
  std::lock_guard<std::mutex> lock(m_stateLock);
  m_troubled.clear();
}

int CSocketListPanel::CreateSockets() {
  CSocketListBase::CreateSockets();
  CreateSocketsExt();
  CreateAutoDiscoverySocket();
  return 1;
}

int CSocketListPanel::CreateAutoDiscoverySocket() {
  // One discovery socket per list; a further call returns 0 and adds nothing.
  if (GetAutoDiscoverySocket()) return 0;
  CAutoDiscoverySettings settings;
  // Only a list with an owner can ask for configured ports and address; any other list keeps the
  // defaults of the settings type.
  if (auto* owner = dynamic_cast<CSocketListVelkor*>(this); owner && owner->GetOwner())
    settings = owner->GetOwner()->GetDiscoverySettings();
  auto* discovery = new CAutoDiscovery(this, settings.bindPort);
  discovery->SetSettings(settings);
  discovery->SetSocketType(SOCKETTYPE_AUTODISCOVERY);
  discovery->SetSocketSubType(static_cast<_SOCKETTYPE>(11));
  discovery->SetPort(settings.bindPort);
  // The count has to rise with each such socket, because OnConnectComplete subtracts it from the
  // total to know how many completions to expect.
  SetUdpSocketCount(GetUdpSocketCount() + 1);
  SetAutoDiscoverySocket(discovery);
  AddSocketToList(discovery);
  return 1;
}

// Sums up the connections: 3 when none is up, also for an empty list, 2 when only some are, 1 when
// all are up but one is in trouble, and 0 when all is well. Two of three up gives 2. The caller
// must hold m_stateLock, as m_state and m_troubled are used here without taking it; the list lock
// is taken inside it, so the order is state first, then list.
int CSocketListPanel::RecomputeState() {
  int up = 0, total = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(GetListLock());
    for (CSocket* s = GetFirstConnection(); s; s = GetNextConnection(s)) {
      ++total;
      // A connection of another socket class adds to the total but can't count as up.
      auto* x = dynamic_cast<CXSocket*>(s);
      if (x && x->GetHardwareStatus() == HWSTATUS_CONNECTED) ++up;
    }
  }
  if (up == 0)
    m_state = 3;
  else if (up < total)
    m_state = 2;
  else
    m_state = m_troubled.empty() ? 0 : 1;
  return m_state;
}

// Turns a status of a control system socket into a new state and events. What is to be sent is
// only noted while the lock is held and is delivered after its release.
void CSocketListPanel::NotifyRqlStatus(CSocket* s, int status) {
  if (s == nullptr || s->GetSocketType() != SOCKETTYPE_CONTROLSYSTEM) return;
  CXEngine* engine = m_pEngine;
  int changedTo = -1;
  bool connectEvent = false, disconnectEvent = false, event8 = false, event10 = false;
  {
    std::lock_guard<std::mutex> lock(m_stateLock);
    // Each status first takes the socket off the troubled list, so a repeated 8 can't enter it
    // twice.
    m_troubled.remove(s);
    switch (status) {
      case 5:
        connectEvent = true;
        changedTo = RecomputeState();
        break;
      case 6:
      case 9:
        disconnectEvent = true;
        changedTo = RecomputeState();
        break;
      case 8:
        // Only a fully healthy state drops to 1 here. In state 2 or 3 the socket is just
        // remembered, and a later recompute with all connections up then gives 1.
        if (m_state == 0) {
          changedTo = 1;
          m_state = 1;
          event8 = true;
        }
        m_troubled.push_back(s);
        break;
      case 10:
        connectEvent = true;
        changedTo = RecomputeState();
        event10 = true;
        break;
      case 11:
        // With two troubled sockets the first 11 leaves the state at 1, and the second empties the
        // list and brings it back to 0.
        if (m_state == 1 && m_troubled.empty()) {
          m_state = 0;
          changedTo = 0;
        }
        break;
      default: break;
    }
  }
  // The mutex is not recursive, so an engine that asked for the connection state from one of these
  // calls would block if it were still held.
  if (engine) {
    if (connectEvent) engine->FireOnXConnectEvent(s);
    if (disconnectEvent) engine->FireOnXDisconnectEvent(s);
    // -1 marks that there is nothing to report; 0 is a real state, hence the test for zero or
    // more.
    if (changedTo >= 0) engine->OnCSConnectionChanged(changedTo);
  }
  if (event8) OnConnectionEvent(s, 8);
  if (event10) OnConnectionEvent(s, 10);
}

int CSocketListPanel::GetConnectionState() {
  std::lock_guard<std::mutex> lock(m_stateLock);
  return m_state;
}

int CSocketListPanel::GetTroubledCount() {
  std::lock_guard<std::mutex> lock(m_stateLock);
  return static_cast<int>(m_troubled.size());
}

void CSocketListPanel::UpdateTime(UINT64 time) {
  if (m_pEngine) m_pEngine->UpdateTime(time);
}

// An id of 0, or one that no socket has, clears the engine's note instead of leaving the previous
// connection in it.
void CSocketListPanel::SetConnectionWhoFiredEvent(INT64 id) {
  if (!m_pEngine) return;
  CSocket* connection = id != 0 ? FindSocketById(id) : nullptr;
  if (connection)
    m_pEngine->SetConnectionWhoFiredEvent(connection);
  else
    m_pEngine->ClearConnectionWhoFiredEvent();
}

// ---- CSocketListVelkor ----

CSocketListVelkor::CSocketListVelkor(qvui::HWND window, velkorhosts::ISocketListOwner* owner)
    : CSocketListPanel(window), m_pOwner(owner) {}

CSocketListVelkor::~CSocketListVelkor() = default;

// The table is replaced on each load. It gets one entry when the owner supplies a non-empty
// address, cut to 256 characters; otherwise it stays without one, and the result is still 1.
int CSocketListVelkor::LoadIPTable() {
  SetIPTable(std::make_unique<CIPTable>(this));
  if (!m_pOwner) return 1;
  std::string address;
  int port = 0;
  if (m_pOwner->GetConnectionAddress(address, port) && !address.empty()) {
    address = address.substr(0, 256);
    short error = 0;
    const int ipId = m_pOwner->GetIpIdOverride();
    GetIPTable()->AddEntry(static_cast<unsigned short>(ipId), address.c_str(), -1, port, 0, error);
  }
  return 1;
}

void CSocketListVelkor::OnConnectComplete(CSocket* s) {
  if (IsInited()) return;
  CSocketList::OnConnectComplete(s);
  // UDP sockets do not count towards completion. With three sockets in total, one of them UDP, the
  // second completion finishes the start, and later ones return at the top.
  if (GetCompletedCount() == static_cast<int>(GetSocketTotal()) - GetUdpSocketCount()) {
    SetInited(1);
    if (m_pOwner) m_pOwner->InvalidateView(true);
    OnErrorMsg("Connection completed", 0);
  }
}

void CSocketListVelkor::OnErrorMsg(const char* text, DWORD code) {
  if (text == nullptr || *text == '\0') return;
  // The upper 16 bits of the code choose the action: 0x00050003 gives 5. Kinds 5, 7, 8 and 10
  // store the text and raise the popup, 11 takes the popup down, and others do nothing.
  const int kind = static_cast<int>(code >> 16);
  if (kind == 5 || kind == 7 || kind == 8 || kind == 10) {
    CXMessage::Push();
    {
      std::lock_guard<std::mutex> lock(m_statusLock);
      m_status.assign(text, std::min(std::strlen(text), kStatusSize));
    }
    CXMessage::InvalidatePopupArea(GetHWndMain());
    if (m_pOwner) m_pOwner->InvalidateView(false);
  } else if (kind == 11) {
    CXMessage::ClearMsg(GetHWndMain());
    if (m_pOwner) m_pOwner->InvalidateView(false);
  }
}

// Returns a pointer into a second string, so a new message does not change the text under the
// caller; it holds until the next call. Null for an empty status lets the runtime fall back to the
// engine's text.
const char* CSocketListVelkor::GetLastStatusMsg() {
  std::lock_guard<std::mutex> lock(m_statusLock);
  if (m_status.empty()) return nullptr;
  m_statusCopy = m_status;
  return m_statusCopy.c_str();
}

void CSocketListVelkor::OnClearAllJoins() {
  if (m_pEngine) m_pEngine->OnXCommand(0, 0, 0);
}

void CSocketListVelkor::OnEndofUpdate(INT64) {
  if (m_pEngine) m_pEngine->OnXCommand(22, 0, 0);
}

int CSocketListVelkor::OnXAnalog(int join, unsigned short value, int) {
  return m_pEngine ? m_pEngine->OnXAnalog(join, value) : 0;
}

int CSocketListVelkor::OnXDigital(int join, int value, int) {
  return m_pEngine ? m_pEngine->OnXDigital(join, value) : 0;
}

int CSocketListVelkor::OnXSerial(int join, const char* text, int length, bool flag, int, bool text2, bool text3) {
  if (!m_pEngine) return 0;
  // The engine wants a writable buffer, so it gets a copy. Null text or a length of 0 or less
  // becomes an empty string, and zero bytes inside the given length are kept.
  std::string copy(text ? text : "", text && length > 0 ? static_cast<std::size_t>(length) : 0);
  return m_pEngine->OnXSerial(join, copy.data(), static_cast<int>(copy.size()), flag, text2, text3);
}

void CSocketListVelkor::GetDigitalJoinValue(int join, int* value) {
  // For any other join the caller's value stays as it was.
  if (join == 17920 && value) *value = 0;
}

CTcpSocketExtended* CSocketListVelkor::CreateSocketExternal() { return new CVelkorSocketExt(this); }

// Changes the first connection only. Address and port are set before the forced close, so that the
// reconnect uses the new ones. Returns 0 for another request, a null address or no suitable
// socket.
int CSocketListVelkor::SetConnectionAddress(unsigned request, const char* address, int port) {
  if (request != kConnectionChange || address == nullptr) return 0;
  auto* first = dynamic_cast<CTcpSocketExtended*>(GetFirstConnection());
  if (first == nullptr) return 0;
  first->SetServerAddr(address);
  first->UpdatePort(static_cast<unsigned short>(port));
  first->ForceCloseAndReconn(1);
  return 1;
}

// ---- CVelkorSocketExt ----

CVelkorSocketExt::CVelkorSocketExt(CSocketListPanel* list) : CXSocket(list), m_pOwnerList(list) {}

CVelkorSocketExt::~CVelkorSocketExt() = default;

// Lays out the request: 13 bytes of header followed by the name without a terminator. Header bytes
// not written here stay zero.
std::vector<char> CVelkorSocketExt::BuildConnectByName(unsigned char ipId, unsigned short value,
                                                       const std::string& name) {
  const std::string n = name.substr(0, kMaxNameLength);
  std::vector<char> p(13 + n.size(), '\0');
  // The length counts what follows the type byte and the two length bytes. A name of 4 characters
  // makes 17 bytes in all and a length of 14, stored high byte first as 00 0E.
  const std::size_t rest = p.size() - 3;
  p[0] = 0x0A;
  qv::StoreBE16(p.data() + 1, static_cast<std::uint16_t>(rest));
  p[3] = 0;
  p[4] = static_cast<char>(ipId);
  qv::StoreBE16(p.data() + 5, value);
  p[7] = 0x40;
  std::memcpy(p.data() + 13, n.data(), n.size());
  return p;
}

int CVelkorSocketExt::SendConnectByName(int force, unsigned char ipId, const std::string& name, unsigned short value) {
  // Unless forced, only while a connect is allowed and neither answered nor
  // already asked for (the library's own request waits the same way).
  if (!force && (!m_iConnectAllowed || GetHardwareStatus() == HWSTATUS_CONNECTED || m_iConnectPending)) return 0;
  OnErrorMsg(50, 0, 3);
  const std::vector<char> packet = BuildConnectByName(ipId, value, name);
  // The send buffer is emptied first so that the request is not appended to older data.
  ClearSendBuf();
  UpdateSendBuf(packet.data(), static_cast<int>(packet.size()), 0);
  m_iResponseAwaited = 1;
  // This mark makes a further unforced call return 0 while the request is open.
  m_iConnectPending = 1;
  SetConnectHardwareTimer(kConnectByNameWaitMs);
  return 1;
}

// Asks the engine for a hardware name first and for an address if there is no name. Without an
// engine or either of these nothing is sent and the result is 0.
int CVelkorSocketExt::ConnectHardware(int force) {
  CXEngine* engine = m_pOwnerList ? m_pOwnerList->GetEngine() : nullptr;
  if (engine == nullptr) return 0;
  unsigned short id = 0, value = 0;
  char* name = nullptr;
  if (engine->GetCurrentHardware(id, &name, value) && name && *name) {
    // An id that is already set is kept. Otherwise the low byte of the engine's id is used, so
    // 0x0103 becomes 3.
    if (GetIPID() == 0) SetIPID(static_cast<unsigned char>(id & 0xFF));
    return SendConnectByName(force, GetIPID(), name, value);
  }
  unsigned char* address = nullptr;
  // The type of the pointer selects the overload: this one asks for an address, the call above for
  // a name.
  if (engine->GetCurrentHardware(id, &address, value)) {
    if (GetIPID() == 0) SetIPID(static_cast<unsigned char>(id & 0xFF));
    return CXSocket::ConnectHardware(force);
  }
  return 0;
}
