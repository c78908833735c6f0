// The socket classes: CSocket (one socket handle hooked to a callback
// window), CTcpSocket (a TCP client connection with its buffers) and
// CTcpSocketExtended (a connection owned by a socket list, with the packet
// framing of the control-system protocol).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "qvcore/controlsystem.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvnet/socket.h"
#include "qvui/window.h"
#include "velkorcomm/containers.h"

class CSocketListBase;
class CSocketList;

using qvnet::SOCKET;

// The role of a socket in its list.
enum _SOCKETTYPE : int {
  SOCKETTYPE_CONTROLSYSTEM = 0,  // a connection to a control system (also one accepted by the server)
  SOCKETTYPE_AUTODISCOVERY = 7,
  SOCKETTYPE_PEER = 8,
  SOCKETSUBTYPE_OUTGOING = 11,
  SOCKETSUBTYPE_ACCEPTED = 12,
};

// TCP connection status values.
enum : int {
  CONNSTATUS_IDLE = 0,
  CONNSTATUS_CREATEFAILED = 1,
  CONNSTATUS_CONNECTFAILED = 3,
  CONNSTATUS_CONNECTED = 5,
  CONNSTATUS_DISCONNECTED = 6,
  CONNSTATUS_CLOSED = 7,
};

namespace velkorcomm {
// The library's entries; both do nothing and return 1.
int Initialize();
int Destroy();
}  // namespace velkorcomm

// The thread of a socket that watches it in place of a window (the
// socket thread of a TCP or UDP socket, the notify thread of a listener):
// started with its work, paused between its looks at the socket, and
// stopped from another thread, which then waits for it to end (it ends
// within its current pause; a thread is never killed in its work).
class CSocketWorker {
 public:
  CSocketWorker() = default;
  CSocketWorker(const CSocketWorker&) = delete;
  CSocketWorker& operator=(const CSocketWorker&) = delete;
  ~CSocketWorker() { Stop(); }

  // Starts the work on a new thread, recorded under the calling thread as
  // its master; false when the thread cannot be made (or one runs).
  bool Start(std::function<void()> work);
  // A pause of the work of at most ms, ended early by Wake or Stop; false
  // when the work is to end.
  bool Pause(int ms);
  void Wake();
  // Asks the work to end and waits for its thread (not from the thread
  // itself); true when the work was still running.
  bool Stop();
  // Called by the work when it ends by itself: true when it did so before
  // anyone stopped it.
  bool Finish();
  bool IsRunning() const { return m_bRun.load(); }
  bool HasThread() const { return m_thread.joinable(); }

 private:
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_bWoken = false;
  std::atomic<bool> m_bRun{false};
};

class CSocket {
 public:
  CSocket();
  virtual ~CSocket();
  CSocket(const CSocket&) = delete;
  CSocket& operator=(const CSocket&) = delete;

  virtual int CreateSocket(qvui::HWND callback, const char* address, int port, int family, int type, int protocol,
                           long events);
  virtual int HookSocketToWnd(qvui::HWND callback, SOCKET s, long events);
  virtual void UpdateSocketParams(const char* address, int port, int family, int type, int protocol, long events);
  virtual void SetSocketId() {}
  virtual int Bind(const sockaddr* address, int length);
  virtual int Bind(const char* address, int port);
  virtual int Close();
  virtual int OnMsg(WPARAM wParam, LPARAM lParam);
  virtual const char* GetStatusMsg(int code);
  virtual void ForceCloseAndCreate() {}
  virtual void ForceCloseAndReconn(int) {}
  virtual void ForceClose(int) {}
  virtual void ForceReconnect(int) {}
  virtual void SetRFID(unsigned char) {}
  virtual unsigned char GetRFID() { return 0; }
  virtual int CalcMaxMsgSize() { return 1460; }
  virtual int OnErrorMsg(int, int, unsigned short) { return 0; }
  virtual int OnAccept() { return 0; }
  virtual int OnConnect() { return 0; }
  virtual int OnReceive() { return 0; }
  virtual int OnSend() { return 0; }
  virtual int OnOutOfBand() { return 0; }
  virtual int OnClose() { return 0; }
  virtual int OnError() { return 0; }
  virtual void OnConnectFailed(int, int, int, unsigned short) {}
  virtual void ClearStatus();
  virtual void ResetStatus(int code);
  virtual int SetNagleAlgorithm(unsigned long&) { return 1; }

  SOCKET GetSocket() const { return m_hSocket.load(); }
  void SetSocket(SOCKET s) { m_hSocket = s; }
  // Takes over an accepted handle; the first connect attempt counts as over.
  void Attach(SOCKET s);
  bool IsValidSocket() const { return m_hSocket.load() != qvnet::INVALID_SOCKET; }
  INT64 GetSocketId() const { return static_cast<INT64>(reinterpret_cast<std::intptr_t>(this)); }

  CSocket* GetNext() const { return m_pNext; }
  CSocket* GetPrev() const { return m_pPrev; }
  void SetNext(CSocket* s) { m_pNext = s; }
  void SetPrev(CSocket* s) { m_pPrev = s; }
  CSocket* GetUnconnNext() const { return m_pUnconnNext; }
  CSocket* GetUnconnPrev() const { return m_pUnconnPrev; }
  void SetUnconnNext(CSocket* s) { m_pUnconnNext = s; }
  void SetUnconnPrev(CSocket* s) { m_pUnconnPrev = s; }

  int GetIndex() const { return m_iIndex; }
  void SetIndex(int i) { m_iIndex = i; }
  unsigned short GetPort() const { return m_usPort; }
  void SetPort(unsigned short port) { m_usPort = port; }
  void UpdatePort(unsigned short port) { m_usPort = port; }
  int GetFormat() const { return m_iFormat; }
  void SetFormat(int f) { m_iFormat = f; }
  int GetSocketTypeSpec() const { return m_iSocketTypeSpec; }
  void SetSocketTypeSpec(int t) { m_iSocketTypeSpec = t; }
  int GetProtocolType() const { return m_iProtocolType; }
  void SetProtocolType(int p) { m_iProtocolType = p; }
  long GetEvents() const { return m_lEvents; }
  void SetEvents(long e) { m_lEvents = e; }
  void ResetTimeoutTicks() { m_iTimeoutTicks = 0; }
  void IncTimeoutTicks() { ++m_iTimeoutTicks; }
  int GetTimeoutTicks() const { return m_iTimeoutTicks; }
  void SetCloseByUserFlag(int f) { m_iCloseByUser = f; }
  void SetReconnectBlocking(int f) { m_iReconnectBlocking = f; }
  int ReconnectBlocking() const { return m_iReconnectBlocking; }
  qvui::HWND GetHWndCallback() const { return m_hWndCallback; }
  int GetErrorCode() const;
  void SetErrorCode(int code);
  const char* GetErrorMsg() const { return m_szErrorMsg; }
  void SetErrorMsg(const char* text, size_t length);
  void SetConnCompletedFlag(int f) { m_iConnCompleted = f; }
  int IsConnCompleted() const { return m_iConnCompleted; }
  int IsLogErrorMsgEnabled() const { return m_iLogErrorMsg; }
  void SetLogErrorMsgEnabled(int on) { m_iLogErrorMsg = on; }
  _SOCKETTYPE GetSocketType() const { return m_eSocketType; }
  void SetSocketType(_SOCKETTYPE t) {
    m_eSocketType = t;
    m_eSocketSubType = SOCKETSUBTYPE_OUTGOING;
  }
  _SOCKETTYPE GetSocketSubType() const { return m_eSocketSubType; }
  void SetSocketSubType(_SOCKETTYPE t) { m_eSocketSubType = t; }
  int GetMaxMsgSize() const { return m_iMaxMsgSize; }

  // The thread-message relay buffers (see CSocketList::AddMessageToQueue).
  void InitThreadSendRecvBuf();
  char* GetThreadRecvBuf() const { return m_pThreadRecvBuf.get(); }
  int GetThreadRecvSize() const { return m_iThreadRecvSize; }
  CMsgQueue* GetThreadSendMsgQueue() const { return m_pThreadSendQueue.get(); }

 protected:
  int StartupWndSock();
  // Closes the handle without any report (for destructors).
  void CloseQuietly();

  std::atomic<SOCKET> m_hSocket{qvnet::INVALID_SOCKET};
  CSocket* m_pNext = nullptr;
  CSocket* m_pPrev = nullptr;
  CSocket* m_pUnconnNext = nullptr;
  CSocket* m_pUnconnPrev = nullptr;
  int m_iIndex = 0;
  int m_iWinsockStarted = 0;
  unsigned short m_usPort = qv::kDefaultControllerPort;
  int m_iFormat = 2;
  int m_iSocketTypeSpec = 1;
  int m_iProtocolType = 0;
  long m_lEvents = 55;
  int m_iTimeoutTicks = 0;
  int m_iCloseByUser = 0;
  int m_iReconnectBlocking = 0;
  qvui::HWND m_hWndCallback = nullptr;
  int m_iErrorCode = 0;
  std::unique_ptr<char[]> m_pStatusMsg;
  int m_iMaxMsgSize = 1460;
  std::unique_ptr<char[]> m_pThreadRecvBuf;
  int m_iThreadRecvSize = 0;
  std::unique_ptr<CMsgQueue> m_pThreadSendQueue;
  char m_szErrorMsg[261] = {};
  int m_iConnCompleted = 0;
  mutable std::recursive_mutex m_csStatus;
  int m_iLogErrorMsg = 0;
  _SOCKETTYPE m_eSocketType = SOCKETTYPE_CONTROLSYSTEM;
  _SOCKETTYPE m_eSocketSubType = SOCKETTYPE_CONTROLSYSTEM;
};

class CTcpSocket : public CSocket {
 public:
  explicit CTcpSocket(CSocketListBase* owner);
  ~CTcpSocket() override;

  int CreateSocket(qvui::HWND callback, const char* address, int port, int family, int type, int protocol,
                   long events) override;
  void UpdateSocketParams(const char* address, int port, int family, int type, int protocol, long events) override;
  void ForceCloseAndCreate() override;
  void ForceCloseAndReconn(int force) override;
  int OnConnect() override;
  int OnReceive() override;
  int OnClose() override;
  void OnConnectFailed(int kind, int status, int code, unsigned short level) override;
  int SetNagleAlgorithm(unsigned long& on) override;

  virtual const char* GetServerAddr();
  virtual int Connect();
  // Nothing is read while received packets are being handled.
  virtual int PrevReceive() { return m_iInReceive == 0 ? ChkConn() : 0; }
  virtual int OnDestroy();
  virtual int Send();
  virtual int UpdateSendBuf(const char* data, int length, int flushOnly);
  virtual int ChkConn();

  void SetServerAddr(const char* text);
  int GetConnStatus() const { return m_iConnStatus.load(); }
  void SetConnStatus(int status) { m_iConnStatus = status; }
  char* GetRecvBuf() const { return m_pRecvBuf.get(); }
  int GetRecvSize() const { return m_iRecvSize; }
  CMsgQueue* GetSendMsgQueue() const { return m_pSendQueue.get(); }
  int IsSocketBlocked() const { return m_iSocketBlocked.load(); }
  void SetSocketBlocked(int on) { m_iSocketBlocked = on; }
  int IsReconnecting() const { return m_iReconnecting.load(); }
  void SetReconnecting(int on) { m_iReconnecting = on; }
  void SetReconnectTick(unsigned tick) { m_uiReconnectTick = tick; }
  unsigned GetReconnectTick() const { return m_uiReconnectTick.load(); }
  void UpdateReconnectAttempt() { ++m_uiReconnectAttempt; }
  void ResetReconnectAttempt() { m_uiReconnectAttempt = 0; }
  unsigned GetReconnectAttempt() const { return m_uiReconnectAttempt.load(); }
  void SetReconnectAttempt(unsigned n) { m_uiReconnectAttempt = n; }
  CSocketListBase* GetOwner() const { return m_pOwner; }
  // Drops everything queued for sending.
  virtual void ClearSendBuf();
  // Shuts the connection down in both directions.
  void ShutdownConn();
  // The peer's dotted address and port; null when unknown.
  const char* GetPeerName(unsigned* port);
  // True while bytes wait in the send queue.
  bool HasPendingSend();

  // The socket thread, which no socket list of the runtime starts (every
  // socket is driven from its list's callback window): a thread of the
  // socket's own takes its network events over from the window. It reads
  // (OnReceive, and with it the framing and the packet handlers) on that
  // thread and posts the other events to the callback window as
  // "WindowSocketMsg". The client kind (2) first waits for the connect to
  // complete and for the window to take it (status 5, ms_kRETRY checks
  // ms_kiTimeout apart); the server kind (1) watches a connected socket at
  // once. When the socket closes or fails the thread ends and closes the
  // socket. 1 when the thread runs, 0 without a socket or thread.
  int CreateSocketClientThread();
  int CreateSocketServerThread();
  // Stops the thread, closes the socket and waits for the thread to end
  // (it ends within its current wait, which is far shorter than
  // ms_kTHREAD_TIMEOUT; a thread is never killed in its work); 1.
  int CloseSocketThread();
  // Wakes the thread to look at its socket at once.
  virtual void StartCallbackThread();
  // The thread's read: the socket's receive.
  int DoRead() { return OnReceive(); }
  // Posts the close event of the socket to its callback window.
  void DoClose();
  // 0 none, 1 server thread, 2 client thread.
  int GetThreadKind() const { return m_iThreadKind.load(); }
  // Set while the client thread waits for the window to take the connect.
  int IsConnecting() const { return m_iConnecting.load(); }
  // True from the start of the thread until it has ended its work.
  bool IsSocketThreadRunning() const { return m_socketThread.IsRunning(); }

  static constexpr int ms_kiTimeout = 200;
  static constexpr int ms_kRETRY = 10;
  static constexpr int ms_kTHREAD_TIMEOUT = 5000;

 protected:
  // The receive of OnReceive. readOn: the caller reads again at once after
  // a read that returned bytes, and asks for the next read event itself
  // when it stops after one (qvnet::RecvUntilEmpty).
  int Receive(bool readOn);
  int InitRecvSendBuf();
  // The unsent bytes of the oldest block; 0 for none.
  int PrevSend(const char** data);
  void PostSendConsume(int sent);

  CSocketListBase* m_pOwner;
  char m_szServerAddr[260] = {};
  std::atomic<int> m_iConnStatus{CONNSTATUS_IDLE};
  std::unique_ptr<char[]> m_pRecvBuf;
  int m_iRecvSize = 0;
  std::unique_ptr<CMsgQueue> m_pSendQueue;
  std::atomic<int> m_iSocketBlocked{0};
  DWORD m_dwBlockedSince = 0;
  std::atomic<int> m_iReconnecting{0};
  std::atomic<unsigned> m_uiReconnectTick{0};
  std::atomic<unsigned> m_uiReconnectAttempt{0};
  int m_iSendReady = 1;
  DWORD m_dwLastForcedClose = 0;
  int m_iRepeatCounter = 20;
  int m_iLastFailureKind = -1;
  int m_iInReceive = 0;
  // Set while a forced close and reconnect runs: one started meanwhile (by
  // a packet read as the old connection drains) is left to it.
  bool m_bForcingClose = false;

 private:
  int CreateSocketThread(int kind);
  void SocketThreadRoutine(int kind);
  // Waits for one of the events of the mask on the socket; false when the
  // thread is to end (stopped, or the socket gone).
  bool WaitForNetworkEvent(long mask, long& event, int& error);

  CSocketWorker m_socketThread;
  std::atomic<int> m_iThreadKind{0};
  std::atomic<int> m_iConnecting{0};
};

class CTcpSocketExtended : public CTcpSocket {
 public:
  explicit CTcpSocketExtended(CSocketList* owner);
  ~CTcpSocketExtended() override;

  int CreateSocket(qvui::HWND callback, const char* address, int port, int family, int type, int protocol,
                   long events) override;
  int OnErrorMsg(int kind, int code, unsigned short level) override;
  int OnReceive() override;
  void OnConnectFailed(int kind, int status, int code, unsigned short level) override;
  const char* GetServerAddr() override { return m_szServerAddr; }
  int Connect() override;
  int UpdateSendBuf(const char* data, int length, int flushOnly) override;
  void ClearSendBuf() override;

  virtual void SetDeviceId(int id) { m_iDeviceId = id; }
  virtual void SendHeartBeatMsg() {}
  virtual int IsNetworkTrouble() { return 0; }
  virtual const char* GetServerNameForUI(int port);
  // Writes type, length (payload + 2) and device handle in front of the
  // payload that starts at buffer + 5, a zero after it, and queues 5 +
  // payload bytes. The buffer must hold payload + 6 bytes.
  virtual int SendBinData(char* buffer, int payloadLength, unsigned char type);
  virtual void OnLogMessage(long level, const char* format, ...);
  virtual void SendNetworkMessage(int kind);
  virtual int OnHeartBeatResponse(char*&) { return 0; }
  virtual void NotifyRqlStatus(int status);
  virtual int OnPacket(char*&) { return 0; }

  int GetDeviceId() const { return m_iDeviceId; }
  unsigned short GetDeviceHandle() const { return m_usDeviceHandle.load(); }
  void SetDeviceHandle(unsigned short h) { m_usDeviceHandle = h; }
  unsigned char GetIPID() const { return m_ucIPID; }
  void SetIPID(unsigned char id) { m_ucIPID = id; }
  void SetNetMonTx(int on) { m_iNetMonTx = on; }
  int IsNetMonTx() const { return m_iNetMonTx; }
  void SetNetMonRx(int on) { m_iNetMonRx = on; }
  int IsNetMonRx() const { return m_iNetMonRx; }
  void SetRptDigitalThreadId(DWORD id) { m_dwRptDigitalThreadId = id; }
  DWORD GetRptDigitalThreadId() const { return m_dwRptDigitalThreadId; }
  int GetHeartBeatCount() const { return m_iHeartBeatCount; }
  // Done for every frame received: a plain store (the heartbeat's reader
  // needs no order against what this thread does next).
  void ResetHeartBeatResetSocketCnt() { m_iHeartBeatResetSocketCnt.store(0, std::memory_order_release); }
  void SetHeartBeatResetSocketCnt(int n) { m_iHeartBeatResetSocketCnt = n; }
  void SetEnableHeartBeatResetSocketFlag(int on) { m_iEnableHeartBeatResetSocket = on; }
  int IsReceivingHeartBeats() const { return m_iReceivingHeartBeats; }
  void ResetReceivingHeartBeats() { m_iReceivingHeartBeats = 0; }
  CSocketList* GetSocketList() const { return m_pSocketList; }
  int IsServerSocket() const { return m_iServerSocket; }
  void SetServerSocket(int on) { m_iServerSocket = on; }
  // Frames dropped as bad since the connection was made.
  unsigned GetBadPacketCount() const { return m_uiBadPackets.load(); }

  // Reads one read event may make while each returns bytes.
  static constexpr int kReadsPerEvent = 16;
  // Frames the bytes just received (also used by tests and the fuzzer);
  // each whole frame goes to OnPacket.
  virtual void PostReceive(int count);
  // A frame of which only a part came is dropped as a bad packet (the
  // connection is closed and made again) once it is older than the socket
  // list's partial-frame bound: its sender cut it short, and the frames
  // after it would be read as its rest. Bytes that arrive for it after the
  // bound are no rest of it either. The list asks on every heartbeat.
  void CheckPartialFrame();

 protected:
  // The framing of PostReceive, with each whole frame handed to onFrame
  // (called as OnPacket is: p at the frame's type byte, nonzero for a good
  // frame). Defined in the library's framing header, for its connections.
  template <class OnFrame>
  void FrameReceived(int count, OnFrame onFrame);
  // Where the framing loop stands: the frame at cursor, of which total
  // bytes are held from cursor on, has length bytes after its head (a
  // length the loop has checked), and packets frames came before it.
  struct FramePlace {
    char* cursor;
    int total;
    int length;
    int packets;
  };
  // How a stretch of frames taken in one go ended: it took none (the frame
  // at the place goes to onFrame), or it took frames and the place stands
  // at the next frame (kMore: its length checked), at fewer than 3 bytes
  // (kEnd), at a bad length or past the count bound (kBad), or a handler
  // closed or reopened the connection (kLeft).
  enum class StretchEnd { kNone, kMore, kEnd, kBad, kLeft };
  // FrameReceived, with onStretch(place) offered each frame first: it takes
  // the frames from the place on that it decodes itself, with the loop's
  // own bounds and checks after each, and says where it stopped.
  template <class OnFrame, class OnStretch>
  void FrameReceived(int count, OnFrame onFrame, OnStretch onStretch);
  // A bad inbound packet: empties the buffer, reports, reconnects once;
  // the rest of the stream, which lost its framing, is dropped.
  void OnRcvPacketBad();

  int m_iDeviceId = -1;
  std::atomic<unsigned short> m_usDeviceHandle{0};
  unsigned char m_ucIPID = 0;
  int m_iNetMonTx = 0;
  int m_iNetMonRx = 0;
  DWORD m_dwRptDigitalThreadId = 0;
  int m_iHeartBeatCount = 0;
  std::atomic<int> m_iHeartBeatResetSocketCnt{-1};
  int m_iEnableHeartBeatResetSocket = 1;
  int m_iReceivingHeartBeats = 0;
  CSocketList* m_pSocketList;
  int m_iServerSocket = 0;
  std::atomic<unsigned> m_uiBadPackets{0};
  // Set while the connection of a bad packet closes: what it still reads
  // is dropped, never framed again.
  bool m_bDiscardingReceive = false;
  // When the first bytes of the frame held in part came.
  DWORD m_dwPartialSince = 0;

 private:
  bool PartialFrameTooOld() const;
};
