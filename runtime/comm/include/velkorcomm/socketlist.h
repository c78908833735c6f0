// The socket list: owns every socket of a runtime, receives all their
// network events on its hidden callback window, paces reconnection and
// heartbeats from its connection thread, hands decoded joins to the host
// and sends the engine's joins to the right connections.
//
// A host derives CSocketList, overrides the notifications it needs and the
// connection factories (CreateSocketExternal, CreateSocketExternalPeer),
// and drives it: CreateSockets, CreateConnections, the join sends,
// OnDestroy, delete. Everything but the join sends runs on the thread that
// called CreateSockets, which must run its message loop.
//
// Locks. Join sends come from the engine's thread and from the repeat
// service's thread (CRptDigitalSrv) while the window thread sends and
// receives; three locks order them, always taken in this order and never
// the other way:
//   1. the repeat service's own lock (its entries),
//   2. the list's lock (GetListLock: the sockets of the list, the list of
//      connections waiting for a reconnect),
//   3. the send buffer's lock (GetSendBufLock: every connection's send
//      queue).
// A connection's send takes the list's lock before the send buffer's
// (CTcpSocketExtended::UpdateSendBuf, ClearSendBuf), also where its caller
// holds neither, because a send that fails (a reset or timed-out
// connection) puts the connection into the reconnect list. Code that holds
// the send buffer's lock takes no other lock of the list.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "qvcore/types.h"
#include "qvui/clock.h"
#include "qvui/window.h"
#include "velkorcomm/commsocket.h"
#include "velkorcomm/unconnlist.h"

class CIPTable;
class CIPTableEntry;
class CRptDigitalSrv;
class CAutoDiscovery;
class CUdpSocketExtended;
class CXSocket;
class CXEngine;

// One mouse input for the panel window, in absolute units 0 to 65535 of
// the panel window's width and height.
struct XMouseInput {
  enum Kind { Move, LeftDown, LeftUp, RightDown, RightUp };
  Kind kind = Move;
  int x = 0;
  int y = 0;
};

class CSocketListBase {
 public:
  explicit CSocketListBase(qvui::HWND mainWindow);
  virtual ~CSocketListBase();
  CSocketListBase(const CSocketListBase&) = delete;
  CSocketListBase& operator=(const CSocketListBase&) = delete;

  virtual void OnDestroy();
  virtual void ProcConnThread(void*);
  virtual int CreateSockets();
  virtual int ProcSocketWndMsg(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  virtual int OnProcSocketThreadMessageQueue(WPARAM, LPARAM) { return 0; }
  virtual void OnConnFailed(CSocket* s);
  virtual void AddSocketToUnconnectedList(CSocket* s);
  virtual void RemoveSocket(CSocket* s);
  virtual unsigned GetSocketCount() { return m_uiSocketCount; }
  virtual int GetUdpSocketCount() { return m_iUdpSocketCount; }
  virtual int SendAutodiscoveryResolveHostnameQuery(const char*) { return 0; }
  virtual int IsAutodiscoveryHostnameResolved(const char*, unsigned&) { return 0; }
  virtual void PostRecv(const char*, int, CSocket*) {}
  virtual void PostSend(const char*, int, CSocket*) {}
  virtual void AddSocketToList(CSocket* s);
  virtual void RemoveSocketFromList(CSocket* s);
  virtual int ReconnectSocket(qvui::HWND window, CTcpSocket* s, LPARAM reason);

  qvui::HWND GetHWndMain() const { return m_hWndMain; }
  qvui::HWND GetHWndSocket() const { return m_hWndSocket; }
  CSocket* GetFirstSocket() const { return m_pFirst; }
  unsigned GetSocketTotal() const { return m_uiSocketCount; }
  void SetUdpSocketCount(int n) { m_iUdpSocketCount = n; }
  void SetConnectionThreadInterval(unsigned ms) {
    if (ms != 0) m_uiConnThreadInterval = ms;
  }
  unsigned GetConnectionThreadInterval() const { return m_uiConnThreadInterval; }
  int GetResolvingHostname() const { return m_iResolvingHostname; }
  void SetResolvingHostname(int on) { m_iResolvingHostname = on; }
  CUnconnSocketList* GetUnconnSocketList() const { return m_pUnconnList.get(); }
  void Lock() { m_csList.lock(); }
  void Unlock() { m_csList.unlock(); }
  std::recursive_mutex& GetListLock() { return m_csList; }
  // Starts the connection thread (ProcConnThread).
  int CreateConnThread();
  bool IsConnThreadRunning() const { return m_connThread.joinable(); }
  // The socket of the list whose identity (GetSocketId) is id; the list
  // lock is taken. Null when none.
  CSocket* FindSocketById(INT64 id);
  // True when the socket belongs to the list.
  bool ContainsSocket(const CSocket* s);

 protected:
  // Registers the window class and creates a hidden window of it.
  qvui::HWND CreateCallbackWindow(const char* className, const char* title);
  // Stops the connection thread and waits for it.
  void StopConnThread();
  static LRESULT SocketWndProc(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  CSocket* m_pFirst = nullptr;
  CSocket* m_pLast = nullptr;
  qvui::HWND m_hWndMain;
  qvui::HWND m_hWndSocket = nullptr;
  std::thread m_connThread;
  std::atomic<bool> m_bThreadRun{false};
  qvui::Event m_evStop{true};
  qvui::Event m_evStopped{true};
  unsigned m_uiSocketCount = 0;
  int m_iUdpSocketCount = 0;
  std::atomic<unsigned> m_uiConnThreadInterval{5000};
  std::atomic<int> m_iResolvingHostname{0};
  std::unique_ptr<CUnconnSocketList> m_pUnconnList;
  std::recursive_mutex m_csList;
};

class CSocketList : public CSocketListBase {
 public:
  explicit CSocketList(qvui::HWND mainWindow);
  ~CSocketList() override;

  // ---- overrides of the base ----
  void OnDestroy() override;
  void ProcConnThread(void*) override;
  int CreateSockets() override;
  int ProcSocketWndMsg(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnProcSocketThreadMessageQueue(WPARAM wParam, LPARAM lParam) override;
  void RemoveSocket(CSocket* s) override;
  unsigned GetSocketCount() override;
  int SendAutodiscoveryResolveHostnameQuery(const char* name) override;
  int IsAutodiscoveryHostnameResolved(const char* name, unsigned& address) override;
  void AddSocketToList(CSocket* s) override;
  void RemoveSocketFromList(CSocket* s) override;
  int ReconnectSocket(qvui::HWND window, CTcpSocket* s, LPARAM reason) override;

  // ---- appended operations ----
  virtual int LoadIPTable();
  virtual int GetIPTableCount();
  virtual void OnConnectComplete(CSocket* s);
  virtual CTcpSocketExtended* AddSocket(CIPTableEntry* entry);
  virtual int SendXAnalog(int join, unsigned short value, int device);
  virtual int SendXDigital(int join, int value, int device);
  virtual int SendXSerial(int join, const char* text, int length, int ignored, INT64 target);
  virtual int SendXSerial(int join, const char* text, int length, int device);
  virtual int SendXDigitalContinuous(int join, int value, int device);
  virtual int SendXAnalogMulti(const int* joins, const unsigned short* values, int count, INT64 target);
  virtual int SendXDigitalMulti(const int* joins, const int* values, int count, INT64 target);
  virtual int SendEndOfQuery(CSocket* s, INT64 target);
  virtual void OnErrorMsg(const char*, DWORD) {}
  virtual const char* GetLastStatusMsg() { return nullptr; }
  virtual int IsSelectiveClearEnabled();
  virtual void NotifyRqlStatus(CSocket*, int) {}
  virtual void SendTouchoutPacket(int, char*, int, int) {}
  virtual void OnRemoteAnnotation(CSocket*, int, const char*, int) {}
  virtual int GetDeviceHandle() { return -1; }
  virtual int OnXEnableAutoDiscovery(int on);
  virtual int GetDeviceId();
  virtual int GetModule() { return 0; }
  virtual void GetSettingDir(char*, int) {}
  virtual void GetTcpServerListSize(int&) {}
  virtual void SetConnectionWhoFiredEvent(INT64) {}
  virtual void OnForcePageFlip(const char*) {}
  virtual void BypassPacketToCB(const char*, unsigned short, int) {}
  virtual void OnPassToCommand(int, const char*) {}
  virtual void OnClearAllJoins(int, INT64) {}
  virtual void OnClearAllJoins() {}
  virtual void OnClearAllJoinsEOU() {}
  virtual void OnSleepCmd(int) {}
  virtual void OnEndofUpdate(INT64) {}
  virtual void OnEndofQuery(INT64) {}
  virtual int OnXAnalog(int, unsigned short, int, int, int) { return 0; }
  virtual int OnXAnalog(int, unsigned short, int) { return 0; }
  virtual int OnXDigital(int, int, int, int, int) { return 0; }
  virtual int OnXDigital(int, int, int) { return 0; }
  virtual int OnXSerial(int, const char*, int, bool, int, bool, int, int, bool) { return 0; }
  virtual int OnXSerial(int, const char*, int, bool, int, bool, bool) { return 0; }
  virtual int OnXDigitalUpdate(int, int, int, INT64, int, int) { return 0; }
  virtual int OnXDigitalUpdate(int, int, int, INT64) { return 0; }
  virtual int OnXAnalogUpdate(int, unsigned short, int, INT64, int, int) { return 0; }
  virtual int OnXAnalogUpdate(int, unsigned short, int, INT64) { return 0; }
  virtual int OnXSerialUpdate(int, const char*, int, bool, int, INT64, bool, int, int, bool) { return 0; }
  virtual int OnXSerialUpdate(int, const char*, int, bool, int, INT64, bool, bool) { return 0; }
  virtual int OnSelectiveClearJoins(int, int, int, int, int, int, int, INT64) { return 0; }
  virtual int OnSelectiveClearJoins(int, int, int, int, int, int, int) { return 0; }
  virtual void UpdateTime(UINT64) {}
  virtual void OnEnableTrellan(int) {}
  virtual void OnEnterSetupMode(int) {}
  virtual void OnEnterCalibrateMode() {}
  virtual void OnReboot() {}
  virtual void NotifyEngineUpdateRequestEvent(INT64) {}
  virtual int OnXAnalogQuery(const int*, int, int, INT64) { return 0; }
  virtual int OnXDigitalQuery(const int*, int, int, INT64) { return 0; }
  virtual int OnXSerialQuery(const int*, int, int, INT64) { return 0; }
  virtual void OnTSID(const char*) {}
  virtual void SendData(char*, unsigned short) {}
  virtual int OnUpdateRequest(CSocket*, int) { return 0; }
  virtual int OnSelectiveUpdateRequest(CSocket*, int) { return 0; }
  virtual int OnEndOfJoinReply(CSocket*, int) { return 0; }
  virtual int OnUpdateRequestWithEnd(CSocket*, int) { return 0; }
  virtual void GetDigitalJoinValue(int, int*) {}
  virtual int IsSlotModel() { return 0; }
  virtual void GetResolution(int&, int&) {}
  // The panel's own mouse input from a touch report of the control
  // system; a host delivers it to its panel window (never to the desktop).
  virtual void InsertMouseMsgToSystem(const XMouseInput&) {}
  virtual int IsCondensedUpdateEnabled() { return 0; }
  virtual int IsXConnected() { return 0; }
  virtual int Reconnect(int) { return 0; }
  virtual void StartLightAndPoll(int) {}
  virtual void StopLightAndPoll(int) {}
  virtual int IsAutoDiscoveryTimerInstalled() { return 0; }
  virtual void EnableAutoDiscovery(int) {}
  virtual void ForceAutoDiscoveryOn(int) {}
  virtual void SetEnteringSuspendMode(int) {}
  virtual int GetEnteringSuspendMode() { return 0; }
  virtual int AutoDiscoveryMsg(UINT64) { return 0; }
  virtual CSocket* FindNextConnection(CSocket* s);
  virtual CTcpSocketExtended* CreateSocketsExt(CIPTableEntry* entry);
  virtual int CreateSocketsExt();
  virtual CTcpSocketExtended* CreateSocketsExtPeer(CIPTableEntry* entry);
  virtual CTcpSocketExtended* CreateSocketExternal() { return nullptr; }
  virtual CTcpSocketExtended* CreateSocketExternalPeer() { return nullptr; }

  // ---- notification entries of the packet parser: the reporting
  // connection first; each calls the virtual notification ----
  void BypassPacketToCB(CSocket*, const char* data, unsigned short length, int x);
  void OnEnableTrellan(CSocket*, int on);
  // The who-fired mark: the connection whose received data the
  // notifications now delivered come from, 0 for none. The notification is
  // made only when the mark changes, so that the data frames of one read
  // from one connection mark it once (see FrameRun).
  void SetConnectionWhoFiredEvent(CSocket*, INT64 id) {
    if (id == m_iWhoFired) return;
    m_iWhoFired = id;
    SetConnectionWhoFiredEvent(id);
  }
  INT64 GetConnectionWhoFired() const { return m_iWhoFired; }
  // While a connection hands the frames of one read on, the mark that a
  // data frame set stays up for the data frames after it; it is taken down
  // before any other frame and when the read's frames are done (also when
  // an exception passes), so every handler sees the mark it saw with one
  // mark per frame. Runs nest (a handler may pump messages).
  class FrameRun {
   public:
    explicit FrameRun(CSocketList* list) : m_list(list) {
      if (m_list) ++m_list->m_iFrameRuns;
    }
    ~FrameRun() {
      if (!m_list) return;
      --m_list->m_iFrameRuns;
      ClearMark();
    }
    FrameRun(const FrameRun&) = delete;
    FrameRun& operator=(const FrameRun&) = delete;
    // Takes down the mark that a data frame of a run left up (only that:
    // a mark set otherwise stays).
    void ClearMark() {
      if (m_list && m_list->m_bRunHoldsMark) {
        m_list->m_bRunHoldsMark = false;
        m_list->SetConnectionWhoFiredEvent(nullptr, 0);
      }
    }

   private:
    CSocketList* m_list;
  };
  // True while a FrameRun of this list is open.
  bool InFrameRun() const { return m_iFrameRuns > 0; }
  // A data frame leaves its mark up for the run (true), or takes it down.
  void SetRunHoldsMark(bool on) { m_bRunHoldsMark = on; }
  void OnForcePageFlip(CSocket*, const char* page);
  void OnPassToCommand(CSocket*, int length, const char* text);
  void OnClearAllJoins(CSocket*);
  void OnClearAllJoins(CSocket*, int tag, INT64 id);
  void OnClearAllJoinsEOU(CSocket*);
  void OnReboot(CSocket*);
  void OnEnterCalibrateMode(CSocket*);
  void OnSleepCmd(CSocket*, int on);
  void OnEnterSetupMode(CSocket*, int on);
  void StartLightAndPoll(CSocket*, int x);
  void StopLightAndPoll(CSocket*, int x);
  void OnEndofUpdate(CSocket*, INT64 id);
  void NotifyEngineUpdateRequestEvent(CSocket*, INT64 id);
  void UpdateTime(CSocket*, UINT64 t);
  void OnTSID(CSocket*, const char* text);
  // The join entries come for every join received: they stand here, so that
  // the decoder calls the virtual notification at once.
  int OnXDigital(CSocket*, int join, int value, int a, int b, int c) {
    return b == -1 ? OnXDigital(join, value, a) : OnXDigital(join, value, a, b, c);
  }
  int OnXAnalog(CSocket*, int join, unsigned short value, int a, int b, int c) {
    return b == -1 ? OnXAnalog(join, value, a) : OnXAnalog(join, value, a, b, c);
  }
  int OnXDigitalUpdate(CSocket*, int join, int value, int a, INT64 t, int b, int c) {
    return b == -1 ? OnXDigitalUpdate(join, value, a, t) : OnXDigitalUpdate(join, value, a, t, b, c);
  }
  int OnXAnalogUpdate(CSocket*, int join, unsigned short value, int a, INT64 t, int b, int c) {
    return b == -1 ? OnXAnalogUpdate(join, value, a, t) : OnXAnalogUpdate(join, value, a, t, b, c);
  }
  int OnXSerial(CSocket*, int join, const char* text, int length, bool f1, int a, bool f2, int b, int c, bool f3);
  int OnXSerialUpdate(CSocket*, int join, const char* text, int length, bool f1, int a, INT64 t, bool f2, int b, int c,
                      bool f3);
  int OnSelectiveClearJoins(CSocket*, int, int, int, int, int, int, int);
  int OnSelectiveClearJoins(CSocket*, int, int, int, int, int, int, int, INT64);
  int OnXDigitalQuery(CSocket*, const int* joins, int count, int tag, INT64 id);
  int OnXAnalogQuery(CSocket*, const int* joins, int count, int tag, INT64 id);
  int OnXSerialQuery(CSocket*, const int* joins, int count, int tag, INT64 id);
  int OnErrorMsg(CSocket*, const char* text, DWORD code);
  void OnDisconnBySrvPreReboot(CSocket*, int delay);

  // ---- other entries ----
  int CreateConnections(int mode);
  int IsConnComplete();
  CSocket* GetFirstConnection();
  CSocket* GetNextConnection(void* c);
  int IsConnected(void* c);
  int GetReconnectionCnt();
  void ForceDisconnect();
  void ForceReconnect();
  void ForceDisconnectAndReconn();
  void DisconnectHwAndServer();
  void SetLogErrorMsgEnabled(int on);
  void SetHeartbetInterval(unsigned ms);
  unsigned GetHeartbeatInterval() const { return m_uiHeartbeatDivisor * m_uiConnThreadInterval; }
  unsigned GetHeartbeatDivisor() const { return m_uiHeartbeatDivisor; }
  // How long a connection may hold a frame of which only a part came, in
  // milliseconds (0: as long as it takes); 5000, the heartbeat period, by
  // default.
  void SetPartialFrameTimeout(unsigned ms) { m_uiPartialFrameTimeout = ms; }
  unsigned GetPartialFrameTimeout() const { return m_uiPartialFrameTimeout; }
  // The send buffer's lock: take the list's lock first (see Locks above).
  void LockSendBufExt() { m_csSendBuf.lock(); }
  void UnlockSendBufExt() { m_csSendBuf.unlock(); }
  std::recursive_mutex& GetSendBufLock() { return m_csSendBuf; }
  CIPTable* GetIPTable() const { return m_pIPTable.get(); }
  void SetIPTable(std::unique_ptr<CIPTable> table);
  CRptDigitalSrv* GetRptDigitalSrv() const { return m_pRptDigitalSrv.get(); }
  DWORD GetRptDigitalThreadId() const;
  CAutoDiscovery* GetAutoDiscoverySocket() const { return m_pAutoDiscovery; }
  void SetAutoDiscoverySocket(CAutoDiscovery* a) { m_pAutoDiscovery = a; }
  int IsInited() const { return m_iInited; }
  void SetInited(int on) { m_iInited = on; }
  void SetWAPState(int s) { m_iWAPState = s; }
  int GetWAPState() const { return m_iWAPState; }
  int GetPeerCount() const { return m_iPeerCount; }
  int GetCompletedCount() const { return m_iCompletedCount; }
  qvui::Event& GetWakeEvent() { return m_evWake; }
  // Appends a UDP socket (no identity, no repeat service).
  void AddSocketToList(CUdpSocketExtended* s);
  // Queues a protocol notification for the window thread (the relay of
  // socket threads); see OnProcSocketThreadMessageQueue.
  int AddMessageToQueue(CSocket* s, int type, int length, const char* data);
  // Runs one relayed message of the given type (fields as the relay's
  // writer put them, see socketrelay.cpp), reading its length bytes from the
  // queue. A length above 256 bytes (the writer cuts at 246) or above what
  // the queue holds runs nothing: those bytes are passed over; 0.
  int ProcSocketThreadMessageQueue(CSocket* s, int type, int length, CMsgQueue* queue);

  // One pass of the connection thread's loop after its wait: woke is true
  // when the wake event ended the wait. Advances the cycle counter.
  void RunConnThreadCycle(bool woke);

 protected:
  // Calls f for each control-system connection (type 0) under the list lock.
  template <class F>
  void ForEachConnection(F f);

  qvui::Event m_evWake{false};
  int m_iExtraCount = 0;
  int m_iPeerCount = 0;
  std::unique_ptr<CIPTable> m_pIPTable;
  std::unique_ptr<CRptDigitalSrv> m_pRptDigitalSrv;
  int m_iCompletedCount = 0;
  int m_iInited = 0;
  std::atomic<int> m_iNetworkState{-1};
  DWORD m_dwCreatorThread;
  std::atomic<unsigned> m_uiHeartbeatDivisor{1};
  std::atomic<unsigned> m_uiPartialFrameTimeout{5000};
  std::recursive_mutex m_csSendBuf;
  CAutoDiscovery* m_pAutoDiscovery = nullptr;
  int m_iWAPState = 0;
  unsigned m_uiCycle = 0;
  INT64 m_iWhoFired = 0;
  int m_iFrameRuns = 0;
  bool m_bRunHoldsMark = false;
};
