#include "velkorcomm/xsocket.h"

#include <cstring>
#include <map>

#include "qvcore/cstring.h"
#include "qvcore/paths.h"
#include "qvui/messages.h"
#include "qvui/msgloop.h"
#include "qvui/threadpriority.h"
#include "qvui/timers.h"
#include "velkorcomm/protocol.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/wire.h"
#include "framing.h"

using namespace velkorcomm;
using namespace velkorcomm::protocol;

namespace {

using wire::Has;
using wire::Short;

constexpr const char* kDisconnectedText =
    "Control System Connection:\r\n    Disconnected.\r\n\r\nCheck network connection and control system "
    "status.\r\n\r\nReconnecting...";

}  // namespace

// ======================= CXSocket =======================

CXSocket::CXSocket(CSocketList* list) : CTcpSocketExtended(list), CXPacket(list, 0) {}

CXSocket::~CXSocket() {
  try {
    DestroyPostSrvRebootTimer();
    DestroyConnectHardwareTimer();
  } catch (...) {
    std::fputs("Deleting CXSocket::~CXSocket Exception\r\n", stdout);
  }
}

void CXSocket::SetSocketId() { CXPacket::SetSocketId(GetSocketId()); }

int CXSocket::SendFrame(char* buffer, int payloadLength, unsigned char type) {
  return SendBinData(buffer, payloadLength, type);
}

int CXSocket::Close() {
  SetHardwareStatus(HWSTATUS_IDLE);
  return CSocket::Close();
}

void CXSocket::SetHardwareStatus(int status) {
  if (status != HWSTATUS_CONNECTED) KillUpdateRequestTimer();
  m_iHardwareStatus = status;
}

void CXSocket::Forward(const char* text, unsigned short level) {
  if (m_pSocketList)
    m_pSocketList->OnErrorMsg(this, text,
                              (static_cast<DWORD>(level) << 16) | static_cast<DWORD>(m_pSocketList->GetModule()));
}

int CXSocket::ReportEvent(int kind, int code, unsigned short level) { return OnErrorMsg(kind, code, level); }

int CXSocket::OnErrorMsg(int kind, int code, unsigned short level) {
  if (CTcpSocketExtended::OnErrorMsg(kind, code, level)) return 1;
  if (m_pSocketList == nullptr) return 0;
  const char* host = GetServerNameForUI(m_usPort);
  const unsigned ipid = GetIPID();
  const int port = m_usPort;
  char text[520];
  unsigned short useLevel = level;
  switch (kind) {
    case 18:
      std::snprintf(text, sizeof text, "Heartbeat reset socket (host = %s, ipid = 0x%02x, port = %d), error code = %d",
                    host, ipid, port, code);
      useLevel = 3;
      break;
    case 50:
      std::snprintf(text, sizeof text,
                    "Send command to connect to VEXOL program (host = %s, ipid = 0x%02x, port = %d), error code = %d",
                    host, ipid, port, code);
      break;
    case 51:
      NotifyRqlStatus(6);
      SendNetworkMessage(51);
      std::snprintf(text, sizeof text,
                    "Failed to connect to VEXOL program (host = %s, ipid = 0x%02x, port = %d), error code = %d", host,
                    ipid, port, code);
      useLevel = level ? level : 4;
      break;
    case 52:
      NotifyRqlStatus(5);
      SendNetworkMessage(52);
      std::snprintf(text, sizeof text, "Connection to VEXOL program succeeded (host = %s, ipid = 0x%02x, port = %d)",
                    host, ipid, port);
      useLevel = 1;
      break;
    case 53:
      NotifyRqlStatus(6);
      SendNetworkMessage(53);
      std::snprintf(text, sizeof text,
                    "Connection to VEXOL program has been disconnected (host = %s, ipid = 0x%02x, port = %d), error "
                    "code = %d",
                    host, ipid, port, code);
      useLevel = 4;
      break;
    case 54:
      if (code == 0)
        std::snprintf(text, sizeof text,
                      "Control system (host = %s, ipid = 0x%02x, port = %d) firmware update is in progress", host, ipid,
                      port);
      else if (code == 1)
        std::snprintf(text, sizeof text, "VEXOL program is not ready (host = %s, ipid = 0x%02x, port = %d)", host, ipid,
                      port);
      else if (code == 2)
        std::snprintf(text, sizeof text, "VEXOL program is ready for connection (host = %s, ipid = 0x%02x, port = %d)",
                      host, ipid, port);
      else
        return 0;
      useLevel = 3;
      break;
    case 55:
      NotifyRqlStatus(8);
      SendNetworkMessage(55);
      std::snprintf(text, sizeof text,
                    "Experiencing network trouble to the control system (host = %s, ipid = 0x%02x, port = %d)", host,
                    ipid, port);
      useLevel = 3;
      break;
    case 56:
      NotifyRqlStatus(11);
      SendNetworkMessage(56);
      return 0;
    default: return 0;
  }
  Forward(text, useLevel);
  return 1;
}

void CXSocket::SendNetworkMessage(int kind) {
  switch (kind) {
    case 51:
      if (m_szErrorMsg[0] == '\0') SetErrorMsg(kDisconnectedText, std::strlen(kDisconnectedText));
      Forward(m_szErrorMsg, 8);
      break;
    case 53:
      SetErrorMsg(kDisconnectedText, std::strlen(kDisconnectedText));
      Forward(m_szErrorMsg, 8);
      break;
    case 52:
      if (IsReconnecting()) {
        static const char kConnected[] = "Control System Connection:\r\n    Connected.";
        SetErrorMsg(kConnected, sizeof kConnected - 1);
        Forward(m_szErrorMsg, 10);
      }
      Forward("Connected.", 11);
      m_szErrorMsg[0] = '\0';
      break;
    case 56: {
      static const char kOk[] = "Control System Connection:\r\n    Ok.";
      SetErrorMsg(kOk, sizeof kOk - 1);
      Forward(m_szErrorMsg, 10);
      Forward("Connected.", 11);
      m_szErrorMsg[0] = '\0';
      break;
    }
    case 55:
      Forward(
          "Control System Connection:\r\n    Intermittent.\r\n\r\nVerify network connection and control system "
          "status.",
          7);
      break;
    default: CTcpSocketExtended::SendNetworkMessage(kind); break;
  }
}

void CXSocket::NotifyRqlStatus(int status) {
  m_ucNetworkTrouble = status == 8 ? 1 : 0;
  if (status != 10 && status != 11) ForceStopXDigitalContinuous();
  CTcpSocketExtended::NotifyRqlStatus(status);
}

int CXSocket::OnConnect() {
  if (CTcpSocket::OnConnect()) return ConnectHardware(0);
  if (m_pSocketList) m_pSocketList->OnConnectComplete(this);
  return 0;
}

int CXSocket::ConnectHardware(int force) {
  if (!force && (!m_iConnectAllowed || m_iHardwareStatus == HWSTATUS_CONNECTED || m_iConnectPending)) return 0;
  ReportEvent(50, 0, 3);
  const char frame[10] = {kConnectRequest,
                          0x00,
                          0x07,
                          0x7F,
                          0x00,
                          0x00,
                          0x01,
                          0x00,
                          static_cast<char>(GetIPID()),
                          static_cast<char>(GetSocketType() == SOCKETTYPE_PEER ? kConnectPeer : kConnectOrdinary)};
  ClearSendBuf();
  UpdateSendBuf(frame, sizeof frame, 0);
  m_iResponseAwaited = 1;
  m_iConnectPending = 1;
  SetConnectHardwareTimer(20000);
  return 1;
}

void CXSocket::SetConnectHardwareTimer(int ms) {
  if (m_uiConnectTimer) {
    qvui::SetTimer(nullptr, m_uiConnectTimer, static_cast<UINT>(ms), ConnectTimerProc);
    return;
  }
  m_uiConnectTimer = qvui::SetTimer(nullptr, 0, static_cast<UINT>(ms), ConnectTimerProc);
  if (m_uiConnectTimer) CLockedMap::TimerMap().Insert(m_uiConnectTimer, this);
}

void CXSocket::DestroyConnectHardwareTimer() {
  if (m_uiConnectTimer == 0) return;
  CLockedMap::TimerMap().Remove(m_uiConnectTimer, this);
  qvui::KillTimer(nullptr, m_uiConnectTimer);
  m_uiConnectTimer = 0;
}

void CXSocket::ConnectTimerProc(qvui::HWND, UINT, UINT_PTR id, DWORD) {
  auto* s = static_cast<CXSocket*>(CLockedMap::TimerMap().Find(id));
  if (s == nullptr) {
    qvui::KillTimer(nullptr, id);
    return;
  }
  if (s->GetSocketType() == SOCKETTYPE_CONTROLSYSTEM || s->GetSocketType() == SOCKETTYPE_PEER) s->ConnectHardware(1);
}

void CXSocket::DestroyPostSrvRebootTimer() {
  if (m_uiPostRebootTimer == 0) return;
  qvui::KillTimer(nullptr, m_uiPostRebootTimer);
  m_uiPostRebootTimer = 0;
}

void CXSocket::SetControlSystemFlags(unsigned char flags) {
  m_iHeartBeatsEnabled = flags & kFlagHeartbeatsAndRepeat;
  SetRepeatSupported(flags & kFlagHeartbeatsAndRepeat);
}

int CXSocket::DecodeDataFrame(char*& p, const char* end) {
  if (!Has(p, end, 4)) {
    Malformed();
    p = const_cast<char*>(end);
    return 0;
  }
  Short(p);  // the payload length; the framing has checked it
  const unsigned short handle = Short(p);
  if (handle != GetDeviceHandle()) SetDeviceHandle(handle);
  m_iHeartBeatCount = 0;
  ResetHeartBeatResetSocketCnt();
  const int result = DecodeData(p, end);
  if (result == 5) SetUpdateRequestOutstanding(0);
  if (result == 9) SendUpdateRequest();
  return result;
}

int CXSocket::OnData(char*& p, const char* end) { return DecodeDataFrame(p, end); }

int CXSocket::OnDataFrame(char*& p) {
  // Nearly every frame of a stream of updates holds the device handle and
  // a plain block of one digital word or one analog entry, and nothing
  // more. It is decoded here with the steps DecodeDataFrame and DecodeData
  // take for it, in their order; any other data frame goes their way.
  CSocketList* const list = m_pPacketList;
  // The frame holds 3 + length bytes: its block is read only when there.
  const unsigned length = qv::LoadBE16(p + 1);
  const auto block = [p] { return static_cast<unsigned char>(p[6]); };
  const bool digital = length == 6 && p[5] == 3 && (block() == kDigitalBlock || block() == kRepeatingDigitalBlock);
  const bool analog = length == 8 && p[5] == 5 && block() == kAnalogBlock;
  if (list == nullptr || !(digital || analog)) return OnOtherDataFrame(p);
  const unsigned short handle = qv::LoadBE16(p + 3);
  if (handle != GetDeviceHandle()) SetDeviceHandle(handle);
  m_iHeartBeatCount = 0;
  ResetHeartBeatResetSocketCnt();
  UnderFiredMark([&](bool& keep) __attribute__((always_inline)) {
    if (digital)
      DeliverDigital(p + 7);
    else
      DeliverAnalog(p + 7);
    keep = list->InFrameRun();
    return 0;
  });
  m_iHeartBeatCount = 0;
  ResetHeartBeatResetSocketCnt();
  p += 3 + length;
  return 1;
}

int CXSocket::OnOtherDataFrame(char*& p) {
  char* cursor = p + 1;
  const char* end = p + wire::FrameLength(p);
  const int result = DecodeDataFrame(cursor, end) == -1 ? 0 : 1;
  m_iHeartBeatCount = 0;
  ResetHeartBeatResetSocketCnt();
  p = cursor;
  return result;
}

namespace {

// The head of a plain one-join data frame read as one little-endian word
// of its first eight bytes: the type, the length, the block's length and
// type byte, with the device handle (bytes 3 and 4) and the join's first
// byte masked out.
constexpr std::uint64_t kJoinHeadMask = 0x00FF'FF00'00FF'FFFFull;
constexpr std::uint64_t JoinHead(unsigned length, unsigned blockLength, unsigned blockType) {
  return kDataFrame | (std::uint64_t{length} << 16) | (std::uint64_t{blockLength} << 40) |
         (std::uint64_t{blockType} << 48);
}
constexpr std::uint64_t kDigitalHead = JoinHead(6, 3, kDigitalBlock);
constexpr std::uint64_t kRepeatingDigitalHead = JoinHead(6, 3, kRepeatingDigitalBlock);
constexpr std::uint64_t kAnalogHead = JoinHead(8, 5, kAnalogBlock);

// The head of the frame at frame, masked, when it can be a plain frame (its
// length, which the framing has checked, 6 or 8: it is held whole and its
// first eight bytes can be read); 0 otherwise.
inline std::uint64_t JoinHeadAt(const char* frame, int length) {
  if (length != 6 && length != 8) return 0;
  return qv::LoadLE64(frame) & kJoinHeadMask;
}

inline bool IsJoinHead(std::uint64_t word) {
  return word == kDigitalHead || word == kRepeatingDigitalHead || word == kAnalogHead;
}

}  // namespace

CTcpSocketExtended::StretchEnd CXSocket::TakeJoinFrames(FramePlace& place) {
  // A run of frames of one join each, the bulk of a stream of updates, in
  // one loop: the steps of OnDataFrame for each in their order, the
  // framing's own after each. What a handler cannot change is read once
  // for the run; what it can (the connection's socket and its bad-packet
  // count, the who-fired mark, the device handle) after every frame.
  CSocketList* const list = m_pPacketList;
  const int max = m_iMaxMsgSize;
  // The mark stays up between the frames of a run of the same list: the
  // framing's run is then open (InFrameRun) for every frame. Both lengths
  // of a plain frame are good lengths in a buffer of at least 11 bytes.
  if (list == nullptr || list != m_pSocketList || max < 11) return StretchEnd::kNone;
  std::uint64_t word = JoinHeadAt(place.cursor, place.length);
  if (!IsJoinHead(word)) return StretchEnd::kNone;
  char* at = place.cursor;
  const SOCKET handle = GetSocket();
  const unsigned generation = m_uiBadPackets.load();
  // The end of the bytes held, and the framing's bound on the frames of
  // one read (packets * 5 > max).
  const char* const held = at + place.total;
  const int packetBound = max / 5;
  int length = place.length;
  int packets = place.packets;
  StretchEnd end = StretchEnd::kMore;
  // Between two frames of the run nothing runs that could ask whether the
  // connection reads: it counts as reading for the whole run.
  ++m_iInReceive;
  struct Reading {
    int& depth;
    ~Reading() { --depth; }
  } reading{m_iInReceive};
  for (;;) {
    const unsigned short device = qv::LoadBE16(at + 3);
    if (device != GetDeviceHandle()) SetDeviceHandle(device);
    // The count of missed heartbeats is zeroed before each frame's joins
    // and once after the run: between two frames nothing reads it.
    m_iHeartBeatCount = 0;
    ResetHeartBeatResetSocketCnt();
    list->SetConnectionWhoFiredEvent(m_pSocket, m_iUpdateId);
    try {
      if (word == kAnalogHead)
        DeliverAnalog(at + 7);
      else
        DeliverDigital(at + 7);
    } catch (...) {
      list->SetRunHoldsMark(false);
      list->SetConnectionWhoFiredEvent(m_pSocket, 0);
      throw;
    }
    list->SetRunHoldsMark(true);
    if (GetSocket() != handle || m_uiBadPackets.load() != generation) {
      end = StretchEnd::kLeft;
      break;
    }
    at += 3 + length;
    const long left = held - at;
    if (left < 3) {
      end = StretchEnd::kEnd;
      break;
    }
    length = qv::LoadBE16(at + 1);
    ++packets;
    // The next plain frame, held whole and within the bound, as one test
    // each; the framing's own steps, in its order, for anything else.
    if ((length == 6 || length == 8) && length <= left - 3 && packets <= packetBound) {
      word = qv::LoadLE64(at) & kJoinHeadMask;
      if (IsJoinHead(word)) continue;
      break;
    }
    if (length == 0 || length + 3 > max) {
      --packets;
      end = StretchEnd::kBad;
      break;
    }
    if (length > left - 3) break;
    if (packets > packetBound) end = StretchEnd::kBad;
    break;
  }
  m_iHeartBeatCount = 0;
  ResetHeartBeatResetSocketCnt();
  place = FramePlace{at, static_cast<int>(held - at), length, packets};
  return end;
}

void CXSocket::PostReceive(int count) {
  // Data frames, nearly every frame, are decoded in the framing loop itself
  // (as OnPacket would hand them on, which is final for that reason), and
  // runs of the plain ones in a loop of their own.
  FrameReceived(
      count, [this](char*& p) { return static_cast<unsigned char>(*p) == kDataFrame ? OnDataFrame(p) : OnPacket(p); },
      [this](FramePlace & place) __attribute__((always_inline)) {
        return IsJoinHead(JoinHeadAt(place.cursor, place.length)) ? TakeJoinFrames(place) : StretchEnd::kNone;
      });
}

int CXSocket::OnPacket(char*& p) {
  // The framing guarantees the whole packet: type, length, payload.
  if (static_cast<unsigned char>(*p) == kDataFrame) return OnDataFrame(p);
  char* cursor = p;
  const unsigned char type = wire::Byte(cursor);
  const char* end = p + wire::FrameLength(p);
  int result = 0;
  switch (type) {
    case kConnectResponse:
      OnConnectHardwareResponse(cursor, end);
      result = 1;
      break;
    case kDisconnectRequest:
      OnDisconnectRequest(cursor, end);
      result = 1;
      break;
    case kDisconnectResponse:
      OnDisconnectResponse(cursor, end);
      result = 1;
      break;
    case kHeartbeatRequest:
      m_iReceivingHeartBeats = 1;
      result = SendHeartBeatResponse();
      break;
    case kHeartbeatResponse: result = OnHeartBeatResponse(cursor); break;
    case kHardwareReady:
      OnHardwareReady(cursor, end);
      result = 1;
      break;
    default: result = type >= kIgnoredFirst && type <= kIgnoredLast ? 1 : 0; break;
  }
  m_iHeartBeatCount = 0;
  ResetHeartBeatResetSocketCnt();
  p = cursor;
  return result;
}

int CXSocket::OnHeartBeatResponse(char*& p) {
  // p is at the length field of the frame.
  const unsigned length = qv::LoadBE16(p);
  if (length < 2) return 0;
  Short(p);
  return Short(p) == GetDeviceHandle() ? 1 : 0;
}

int CXSocket::OnConnectHardwareResponse(char*& p, const char* end) {
  if (!Has(p, end, 5)) {
    Malformed();
    return 1;
  }
  const unsigned short length = Short(p);
  SetDeviceHandle(Short(p));
  unsigned char code;
  code = wire::Byte(p);
  if (length > 3 && Has(p, end, 1)) {
    unsigned char flags;
    flags = wire::Byte(p);
    SetControlSystemFlags(flags);
  } else if (length == 3) {
    SetControlSystemFlags(0);
  }
  if (code == 0 || code == 1 || code == 7) {
    m_iConnectPending = 0;
    m_iConnectAllowed = 1;
    DestroyConnectHardwareTimer();
    SetHardwareStatus(HWSTATUS_CONNECTED);
    ReportEvent(52, GetErrorCode(), 1);
    if (code != 7) SendUpdateRequest();
    SetReconnecting(0);
    m_iDisconnectedByServer = 0;
    SetReconnectTick(0);
    ResetReconnectAttempt();
  } else {
    if (!IsReconnecting()) {
      SetReconnecting(1);
      SetHardwareStatus(HWSTATUS_NOTCONNECTED);
    } else if (m_iHardwareStatus != HWSTATUS_NOTCONNECTED) {
      SetHardwareStatus(HWSTATUS_NOTCONNECTED);
      ReportEvent(51, GetErrorCode(), 4);
    }
    if (m_pSocketList) m_pSocketList->OnConnFailed(this);
  }
  if (m_pSocketList) m_pSocketList->OnConnectComplete(this);
  m_iResponseAwaited = 0;
  return 1;
}

int CXSocket::OnHardwareReady(char*& p, const char* end) {
  if (!Has(p, end, 3)) {
    Malformed();
    return 1;
  }
  Short(p);
  unsigned char state;
  state = wire::Byte(p);
  ReportEvent(54, state, 3);
  switch (state) {
    case 0:
      CTcpSocket::OnDestroy();
      m_iConnectAllowed = 1;
      DestroyPostSrvRebootTimer();
      if (m_pSocketList) m_pSocketList->OnDisconnBySrvPreReboot(this, 15000);
      break;
    case 1: m_iConnectAllowed = 0; break;
    case 2:
      m_iConnectAllowed = 1;
      if (m_iHardwareStatus != HWSTATUS_CONNECTED && !m_iConnectPending) ConnectHardware(0);
      DestroyPostSrvRebootTimer();
      break;
    default: break;
  }
  return 1;
}

void CXSocket::SendHeartBeatMsg() {
  if (!m_iHeartBeatsEnabled) return;
  if (m_iHeartBeatResetSocketCnt >= 12) {
    m_iHeartBeatResetSocketCnt = 0;
    ReportEvent(18, 3, 3);
    if (m_iEnableHeartBeatResetSocket) ForceCloseAndReconn(1);
    return;
  }
  if (GetConnStatus() != CONNSTATUS_CONNECTED) {
    if (m_iHeartBeatResetSocketCnt != -1) ++m_iHeartBeatResetSocketCnt;
    return;
  }
  if (m_iHeartBeatCount == m_iHeartBeatWarnCnt) {
    if (m_iHardwareStatus == HWSTATUS_CONNECTED) ReportEvent(55, 7, 3);
  } else if (m_iHeartBeatCount == 0 && m_ucNetworkTrouble) {
    ReportEvent(56, 10, 3);
  }
  char buffer[16];
  SendBinData(buffer, 0, kHeartbeatRequest);
  ++m_iHeartBeatCount;
  if (m_iHeartBeatResetSocketCnt != -1) ++m_iHeartBeatResetSocketCnt;
}

int CXSocket::OnDisconnectRequest(char*& p, const char* end) {
  if (!Has(p, end, 4)) {
    Malformed();
    return 0;
  }
  Short(p);
  const unsigned short handle = Short(p);
  if (handle == GetDeviceHandle() && IsValidSocket()) {
    SendDisconnectResponse(0);
    const unsigned short reason = Has(p, end, 2) ? Short(p) : 0;
    if (reason != 3) ForceCloseAndReconn(0);
    return 1;
  }
  SendDisconnectResponse(3);
  return 0;
}

int CXSocket::OnDisconnectResponse(char*& p, const char* end) {
  if (!Has(p, end, 4)) {
    Malformed();
    return 0;
  }
  Short(p);
  const unsigned short handle = Short(p);
  if (handle == GetDeviceHandle()) {
    if (Has(p, end, 2) && Short(p) <= 5) SetHardwareStatus(HWSTATUS_DISCONNECTED);
  } else if (GetDeviceHandle() == 0xFFFF) {
    SetHardwareStatus(HWSTATUS_DISCONNECTED);
  }
  if (m_iResponseAwaited) {
    SetHardwareStatus(HWSTATUS_NOTCONNECTED);
    if (!IsReconnecting()) SetReconnecting(1);
    if (m_pSocketList) m_pSocketList->OnConnFailed(this);
  }
  m_iResponseAwaited = 0;
  if (m_iHardwareStatus == HWSTATUS_DISCONNECTED) {
    ReportEvent(53, 1, 4);
    return 1;
  }
  if (m_iHardwareStatus == HWSTATUS_NOTCONNECTED) ReportEvent(51, 1, 4);
  return 0;
}

void CXSocket::OnDisconnectedByServer() {
  SetHardwareStatus(HWSTATUS_DISCONNECTED);
  ReportEvent(53, 0, 4);
  CTcpSocket::OnDestroy();
  SetReconnecting(1);
  m_iDisconnectedByServer = 1;
  DestroyPostSrvRebootTimer();
  if (m_pSocketList) m_pSocketList->OnDisconnBySrvPreReboot(this, 5000);
}

int CXSocket::OnClose() {
  const int result = CTcpSocket::OnClose();
  SetDeviceHandle(0xFFFF);
  KillUpdateRequestTimer();  // the link is gone, and its deferred request with it
  if (result && (m_iDisconnectedByServer || IsReconnecting())) {
    ShutdownConn();
    Close();
    DestroyPostSrvRebootTimer();
    if (m_pSocketList) m_pSocketList->OnDisconnBySrvPreReboot(this, 5000);
  }
  DestroyConnectHardwareTimer();
  return result;
}

int CXSocket::OnDestroy() {
  SendDisconnectRequest();
  const int result = CTcpSocket::OnDestroy();
  m_iConnectPending = 0;
  SetHardwareStatus(HWSTATUS_IDLE);
  DestroyConnectHardwareTimer();
  m_iHeartBeatCount = 0;
  ResetHeartBeatResetSocketCnt();
  return result;
}

int CXSocket::SendDisconnectRequest() {
  if (GetDeviceHandle() == 0xFFFF) return 0;
  char buffer[16];
  SendBinData(buffer, 0, kDisconnectRequest);
  return 1;
}

int CXSocket::SendDisconnectRequest(unsigned char reason) {
  if (GetDeviceHandle() == 0xFFFF) return 0;
  char buffer[16];
  char* p = buffer + 5;
  wire::PutShort(p, reason);
  SendBinData(buffer, 2, kDisconnectRequest);
  return 1;
}

int CXSocket::SendDisconnectResponse(unsigned short reason) {
  char buffer[16];
  char* p = buffer + 5;
  wire::PutShort(p, reason);
  SendBinData(buffer, 2, kDisconnectResponse);
  return 1;
}

void CXSocket::GetPeerAddress(char* out, std::size_t size) {
  if (out) qv::CopyToBuffer(out, size, m_szPeerAddress);
}

void CXSocket::PostServerRebootReconn() {
  if (GetConnStatus() == CONNSTATUS_CONNECTED && m_iHardwareStatus == HWSTATUS_CONNECTED) return;
  m_iConnectAllowed = 1;
  if (GetConnStatus() != CONNSTATUS_CONNECTED) {
    if (CreateSocket(m_hWndCallback, GetServerAddr(), m_usPort, 2, 1, 0, 55)) Connect();
  } else if (m_iHardwareStatus != HWSTATUS_CONNECTED && !m_iConnectPending) {
    ConnectHardware(0);
  }
  DestroyPostSrvRebootTimer();
}

// ======================= CRptDigitalSrv =======================

CRptDigitalSrv::CRptDigitalSrv(CSocketList* list) : m_pSocketList(list) {
  m_entries.reserve(1024);
  m_thread = std::thread([this] { Run(); });
  m_evReady.Wait();
}

CRptDigitalSrv::~CRptDigitalSrv() { Stop(); }

void CRptDigitalSrv::Stop() {
  if (!m_thread.joinable()) return;
  qvui::PostThreadMessage(m_dwThreadId, RPTDIGITAL_END, 0, 0);
  // The thread ends at its next message; it is never cut off.
  m_thread.join();
}

int CRptDigitalSrv::GetEntryCount() {
  std::lock_guard<std::mutex> lock(m_cs);
  int n = 0;
  for (const Entry& e : m_entries)
    if (e.socket != 0) ++n;
  return n;
}

void CRptDigitalSrv::SendEntry(const Entry& e, int value) {
  // Only a connection still in the list is used; the list lock keeps it
  // there while it sends.
  std::lock_guard<std::recursive_mutex> lock(m_pSocketList->GetListLock());
  CSocket* s = m_pSocketList->FindSocketById(e.socket);
  auto* packet = dynamic_cast<CXPacket*>(s);
  if (packet == nullptr) return;
  try {
    packet->SendXDigitalContinuous(e.join, value, 1);
  } catch (...) {
  }
}

void CRptDigitalSrv::ResendAll() {
  bool any = false;
  for (Entry& e : m_entries) {
    if (e.socket == 0) continue;
    if (!m_pSocketList->FindSocketById(e.socket)) {
      e.socket = 0;  // the connection has gone
      continue;
    }
    any = true;
    SendEntry(e, 1);
  }
  if (!any) m_entries.clear();
}

bool CRptDigitalSrv::Handle(UINT message, WPARAM wParam, LPARAM lParam, bool* end) {
  const INT64 socket = static_cast<INT64>(wParam);
  const int join = static_cast<int>(lParam);
  auto find = [&]() -> Entry* {
    for (Entry& e : m_entries)
      if (e.socket == socket && e.join == join) return &e;
    return nullptr;
  };
  switch (message) {
    case RPTDIGITAL_START: {
      Entry* e = find();
      if (e == nullptr) {
        m_entries.push_back(Entry{join, socket, 0});
        e = &m_entries.back();
      }
      SendEntry(*e, 1);
      return true;
    }
    case RPTDIGITAL_ADDHELD:
      if (find() == nullptr) m_entries.push_back(Entry{join, socket, 5});
      return false;
    case RPTDIGITAL_STOP:
    case RPTDIGITAL_STOP2: {
      if (Entry* e = find()) {
        if (e->state == 0) SendEntry(*e, 0);
        e->socket = 0;
        e->join = 0;
      }
      return true;
    }
    case RPTDIGITAL_FORGETALL: m_entries.clear(); return false;
    case RPTDIGITAL_FORCESTOP:
      for (const Entry& e : m_entries)
        if (e.socket != 0 && e.join != 0 && e.state == 0) SendEntry(e, 0);
      m_entries.clear();
      return true;
    case RPTDIGITAL_END: *end = true; return false;
    case 0x408:  // a connection goes away
      for (Entry& e : m_entries)
        if (e.socket == socket) e.socket = 0;
      return false;
    default: return false;
  }
}

void CRptDigitalSrv::Run() {
  qvui::EnsureMessageQueue();
  m_dwThreadId = qvui::GetCurrentThreadId();
  // Held joins are resent on time even while the program is busy: the
  // thread asks for the time-critical priority, and runs on at its own
  // where the system refuses it (a user without the right to raise one).
  m_systemThreadId = qvui::GetCurrentSystemThreadId();
  m_bTimeCritical = qvui::SetThreadPriorityValue(m_systemThreadId, 15);
  m_evReady.Set();
  UINT_PTR timer = 0;
  bool noted = false;
  std::uint64_t notedAt = 0;
  qvui::MSG msg;
  bool haveMessage = qvui::GetMessage(&msg, nullptr, 0, 0) != 0;
  notedAt = qvui::NowMs();
  noted = true;
  for (;;) {
    bool end = false;
    bool startOrStop = false;
    bool empty;
    {
      std::lock_guard<std::mutex> lock(m_cs);
      while (haveMessage) {
        if (msg.message != qvui::WM_TIMER && Handle(msg.message, msg.wParam, msg.lParam, &end)) startOrStop = true;
        if (end) break;
        haveMessage = qvui::PeekMessage(&msg, nullptr, 0, 0, qvui::PM_REMOVE) != 0;
      }
      if (end) break;
      empty = true;
      for (const Entry& e : m_entries)
        if (e.socket != 0) empty = false;
      DWORD wait = 500;
      if (!empty) {
        const std::uint64_t now = qvui::NowMs();
        if (startOrStop) {
          const std::uint64_t age = now - notedAt;
          if (noted && age >= 500) ResendAll();
          wait = noted && age < 500 ? static_cast<DWORD>(500 - age) : 500;
          notedAt = now;
          noted = true;
        } else {
          ResendAll();
        }
        timer = qvui::SetTimer(nullptr, timer, wait, nullptr);
      }
    }
    if (empty) {
      noted = false;
      if (timer) {
        qvui::KillTimer(nullptr, timer);
        timer = 0;
      }
    }
    if (!qvui::GetMessage(&msg, nullptr, 0, 0)) break;
    haveMessage = true;
    if (!noted) {
      notedAt = qvui::NowMs();
      noted = true;
    }
  }
  if (timer) qvui::KillTimer(nullptr, timer);
}

// ======================= CXResponseTime =======================

namespace {

struct ResponseRing {
  CXResponseTime* slots[25] = {};
  int index = 0;
  unsigned attempts = 0;
  unsigned failures = 0;
};

std::mutex& RingMutex() {
  static std::mutex m;
  return m;
}

ResponseRing& Ring() {
  static std::map<DWORD, ResponseRing> rings;
  return rings[MasterThreadFinder::GetMasterThread(qvui::GetCurrentThreadId())];
}

}  // namespace

CXResponseTime* CXResponseTime::Create() {
  std::lock_guard<std::mutex> lock(RingMutex());
  ResponseRing& r = Ring();
  delete r.slots[r.index];
  auto* record = new CXResponseTime;
  r.slots[r.index] = record;
  r.index = (r.index + 1) % 25;
  return record;
}

void CXResponseTime::Destroy() {
  std::lock_guard<std::mutex> lock(RingMutex());
  ResponseRing& r = Ring();
  for (CXResponseTime*& slot : r.slots) {
    delete slot;
    slot = nullptr;
  }
  r.index = 0;
}

void CXResponseTime::Destroy(CXResponseTime* record) {
  if (record == nullptr) return;
  std::lock_guard<std::mutex> lock(RingMutex());
  for (CXResponseTime*& slot : Ring().slots)
    if (slot == record) slot = nullptr;
  delete record;
}

CXResponseTime* CXResponseTime::First() {
  std::lock_guard<std::mutex> lock(RingMutex());
  ResponseRing& r = Ring();
  r.index = 0;
  return r.slots[0];
}

CXResponseTime* CXResponseTime::Next() {
  std::lock_guard<std::mutex> lock(RingMutex());
  ResponseRing& r = Ring();
  if (r.index >= 24) return nullptr;
  return r.slots[++r.index];
}

int CXResponseTime::Output(std::FILE* file) {
  if (file == nullptr) return 0;
  unsigned attempts, failures;
  {
    std::lock_guard<std::mutex> lock(RingMutex());
    attempts = Ring().attempts;
    failures = Ring().failures;
  }
  std::fprintf(file, "Total Reconnection Attempts=,%u, \r", attempts);
  std::fprintf(file, "Total Reconnection Failures=,%u, \r\r", failures);
  CXResponseTime* r = First();
  for (int slot = 0; slot < 25; ++slot) {
    if (r && r->m_uiResponses != 0) {
      std::fputs("Connection Response Time, \r", file);
      std::fprintf(file, "reconn attempts=,%u, \r", r->m_uiReconnectAttempts);
      std::fprintf(file, "reconn failures=,%u, \r", r->m_uiReconnectFailures);
      if (r->m_iError != 0) {
        std::fprintf(file, "cause=,%d,(0x%x), \r", r->m_iError, static_cast<unsigned>(r->m_iError));
        if (r->m_iErrorLine != -1) {
          std::fprintf(file, "file=%s, \r", r->m_szErrorFile);
          std::fprintf(file, "line=%u, \r", static_cast<unsigned>(r->m_iErrorLine));
        }
      }
      std::fprintf(file, "req=,%u, \r", r->m_uiRequests);
      std::fprintf(file, "resp=,%u, \r", r->m_uiResponses);
      std::fprintf(file, "total missed=,%u, \r", r->m_uiTotalMissed);
      std::fprintf(file, "curr missed=,%u, \r", r->m_uiCurrentMissed);
    }
    if (slot < 24) r = Next();
  }
  return 1;
}

void CXResponseTime::UpdateRequestTime() {
  ++m_uiRequests;
  m_iResponsePending = 1;
  m_iResponseSeen = 0;
}

int CXResponseTime::UpdateResponseTime() {
  if (!m_iResponsePending) return 0;
  ++m_uiResponses;
  m_iResponsePending = 0;
  m_uiCurrentMissed = 0;
  return 1;
}

void CXResponseTime::CheckForResponse() {
  if (m_iResponseSeen) return;
  ++m_uiTotalMissed;
  ++m_uiCurrentMissed;
}

void CXResponseTime::UpdateConnectivity() {
  m_uiCurrentMissed = 0;
  m_iResponseSeen = 1;
}

void CXResponseTime::UpdateReconnectAttempt() {
  ++m_uiReconnectAttempts;
  std::lock_guard<std::mutex> lock(RingMutex());
  ++Ring().attempts;
}

void CXResponseTime::UpdateReconnectFailure() {
  ++m_uiReconnectFailures;
  std::lock_guard<std::mutex> lock(RingMutex());
  ++Ring().failures;
}

void CXResponseTime::SetError(int code) { m_iError = code; }

void CXResponseTime::SetError(int code, const char* file, int line) {
  m_iError = code;
  // The source file's name without its folder; at most 55 bytes are kept.
  qv::CopyToBuffer(m_szErrorFile, sizeof m_szErrorFile, qv::FileNamePart(file ? file : ""));
  m_iErrorLine = line;
}

void CXResponseTime::GetError(int& code, char* file, std::size_t fileSize, int& line) const {
  code = m_iError;
  if (file) qv::CopyToBuffer(file, fileSize, m_szErrorFile);
  line = m_iErrorLine;
}
