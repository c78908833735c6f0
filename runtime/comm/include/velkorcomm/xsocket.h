// One connection to a control system: a TCP connection that speaks the
// packet protocol and runs the control-system handshake (connect request
// with the panel's IP id and its 20-second retry, heartbeats, disconnect
// requests) and shows the connection texts. Also the digital repeat
// service of a socket list and the connection statistics.
#pragma once

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "qvcore/types.h"
#include "qvui/clock.h"
#include "velkorcomm/commsocket.h"
#include "velkorcomm/wire.h"
#include "velkorcomm/xpacket.h"

// Hardware status values.
enum : int {
  HWSTATUS_IDLE = 0,
  HWSTATUS_NOTCONNECTED = 50,
  HWSTATUS_CONNECTED = 51,
  HWSTATUS_DISCONNECTED = 52,
};

class CXSocket : public CTcpSocketExtended, public CXPacket {
 public:
  explicit CXSocket(CSocketList* list);
  ~CXSocket() override;

  void UpdateSocketParams(const char*, int, int, int, int, long) override {}
  void SetSocketId() override;
  int Bind(const char*, int) override { return 1; }
  using CSocket::Bind;
  int Close() override;
  int OnErrorMsg(int kind, int code, unsigned short level) override;
  int OnConnect() override;
  int OnClose() override;
  int OnDestroy() override;
  void SendHeartBeatMsg() override;
  int IsNetworkTrouble() override { return m_ucNetworkTrouble; }
  void SendNetworkMessage(int kind) override;
  int OnHeartBeatResponse(char*& p) override;
  void NotifyRqlStatus(int status) override;
  int OnPacket(char*& p) final;
  void PostReceive(int count) override;

  virtual int ConnectHardware(int force);
  virtual void GetPeerAddress(char* out, std::size_t size);
  virtual qvui::SYSTEMTIME GetUptime() { return m_stUptime; }
  // Decodes a data frame (p at its length field, end the frame's end): its
  // head (payload length and device handle) counts as a sign of life, its
  // block goes to ParseData, and a block that asks for an update request
  // (result 9) or ends one (5) is acted on. The block's result, or 0 for a
  // frame too short for a head.
  int OnData(char*& p, const char* end);

  void SetConnectHardwareTimer(int ms);
  void DestroyConnectHardwareTimer();
  int GetHardwareStatus() const { return m_iHardwareStatus.load(); }
  int IsHeartBeatsEnabled() const { return m_iHeartBeatsEnabled; }
  int IsConnectAllowed() const { return m_iConnectAllowed; }
  UINT_PTR GetPostSrvRebootReconTimerId() const { return m_uiPostRebootTimer; }
  void SetPostSrvRebootReconTimerId(UINT_PTR id) { m_uiPostRebootTimer = id; }
  void PostServerRebootReconn();

 protected:
  int SendFrame(char* buffer, int payloadLength, unsigned char type) override;
  int OnConnectHardwareResponse(char*& p, const char* end);
  int OnDisconnectRequest(char*& p, const char* end);
  int OnDisconnectResponse(char*& p, const char* end);
  int OnHardwareReady(char*& p, const char* end);
  void OnDisconnectedByServer();
  int SendDisconnectRequest();
  int SendDisconnectRequest(unsigned char reason);
  int SendDisconnectResponse(unsigned short reason);
  void SetControlSystemFlags(unsigned char flags);
  void DestroyPostSrvRebootTimer();
  static void ConnectTimerProc(qvui::HWND, UINT, UINT_PTR id, DWORD);
  // Writes one of the connection-event texts (event 50 to 56).
  int ReportEvent(int kind, int code, unsigned short level);
  // Hands a text to the owner list with the level.
  void Forward(const char* text, unsigned short level);
  // Sets the hardware status. A link that stops being accepted (leaves 51)
  // takes its deferred update request with it: each accepted link sends
  // its own, and none goes out on a link that has not been accepted.
  void SetHardwareStatus(int status);
  // A data frame, p at its type byte: OnData, as OnPacket hands it on.
  // Both inline into the framing loop (see PostReceive).
  [[gnu::always_inline]] inline int OnDataFrame(char*& p);
  // The plain one-join data frames from the place on, one after another,
  // each decoded as OnDataFrame decodes it, with the framing's bounds and
  // checks after each; what the framing loop offers (see FrameReceived).
  // Out of the loop's line: it is called once for a run of frames.
  [[gnu::noinline]] StretchEnd TakeJoinFrames(FramePlace& place);
  [[gnu::always_inline]] inline int DecodeDataFrame(char*& p, const char* end);
  // Any data frame but the plain one-join frames OnDataFrame decodes
  // itself, out of the framing loop's line.
  [[gnu::noinline]] int OnOtherDataFrame(char*& p);

  std::atomic<int> m_iHardwareStatus{HWSTATUS_IDLE};
  int m_iHeartBeatWarnCnt = 3;
  int m_iHeartBeatsEnabled = 1;
  int m_iConnectPending = 0;
  int m_iResponseAwaited = 0;
  UINT_PTR m_uiPostRebootTimer = 0;
  int m_iDisconnectedByServer = 0;
  int m_iConnectAllowed = 1;
  unsigned char m_ucNetworkTrouble = 0;
  UINT_PTR m_uiConnectTimer = 0;
  qvui::SYSTEMTIME m_stUptime;
  char m_szPeerAddress[16] = {};
};

// Resends held repeating digital joins every 500 ms on a thread of its own
// (one per socket list). Reached by thread messages 0x401 to 0x407 with the
// connection's identity as wParam and the join as lParam; 0x408 forgets the
// entries of a connection that goes away. A connection is only used while
// it is in its socket list, under the list's lock.
class CRptDigitalSrv {
 public:
  explicit CRptDigitalSrv(CSocketList* list);
  ~CRptDigitalSrv();
  CRptDigitalSrv(const CRptDigitalSrv&) = delete;
  CRptDigitalSrv& operator=(const CRptDigitalSrv&) = delete;

  DWORD GetThreadId() const { return m_dwThreadId; }
  // The system's id of the service's thread, and whether the system
  // granted it the time-critical priority it asks for as it starts (a
  // thread refused it runs at the priority it was made with).
  int GetSystemThreadId() const { return m_systemThreadId; }
  bool IsTimeCritical() const { return m_bTimeCritical; }
  // Ends the thread after the message it handles; nothing is sent
  // afterwards. The list stops it before it destroys its sockets (and the
  // destructor, when that was not done), so that no send of the thread
  // reaches a list whose destruction has begun.
  void Stop();
  // Entries held now (for tests and the debug views).
  int GetEntryCount();

  struct Entry {
    int join;
    INT64 socket;  // the connection's identity, 0 for an emptied entry
    int state;     // 0 sent, 5 held without sending
  };

 private:
  void Run();
  // Handles one thread message; true for a start or stop.
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, bool* end);
  void SendEntry(const Entry& e, int value);
  void ResendAll();

  CSocketList* m_pSocketList;
  std::mutex m_cs;  // guards the entries and every send made from them
  std::vector<Entry> m_entries;
  std::thread m_thread;
  DWORD m_dwThreadId = 0;
  int m_systemThreadId = 0;
  bool m_bTimeCritical = false;
  qvui::Event m_evReady{true};
};

// Statistics of one connection: requests, responses, misses, reconnects.
class CXResponseTime {
 public:
  CXResponseTime() = default;

  static CXResponseTime* Create();
  static void Destroy();
  static void Destroy(CXResponseTime* record);
  static CXResponseTime* First();
  static CXResponseTime* Next();
  static int Output(std::FILE* file);

  void UpdateRequestTime();
  void CheckForResponse();
  void UpdateConnectivity();
  int UpdateResponseTime();
  void UpdateReconnectAttempt();
  void UpdateReconnectFailure();
  void SetError(int code);
  void SetError(int code, const char* file, int line);
  int GetError() const { return m_iError; }
  void GetError(int& code, char* file, std::size_t fileSize, int& line) const;
  unsigned GetRequestCnt() const { return m_uiRequests; }
  unsigned GetResponseCnt() const { return m_uiResponses; }
  unsigned GetMissedResponseCnt() const { return m_uiTotalMissed; }
  unsigned GetReconnectAttemptCnt() const { return m_uiReconnectAttempts; }
  unsigned GetReconnectFailureCnt() const { return m_uiReconnectFailures; }

 private:
  int m_iResponsePending = 0;
  int m_iResponseSeen = 0;
  unsigned m_uiRequests = 0;
  unsigned m_uiResponses = 0;
  unsigned m_uiTotalMissed = 0;
  unsigned m_uiCurrentMissed = 0;
  unsigned m_uiReconnectAttempts = 0;
  unsigned m_uiReconnectFailures = 0;
  int m_iError = 0;
  char m_szErrorFile[56] = "Unknown File Name";
  int m_iErrorLine = -1;
};
