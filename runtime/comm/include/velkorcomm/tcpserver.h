// The server side of the protocol: a listening socket, a TCP server with
// its own hidden window, the socket list of accepted connections and one
// accepted connection, which speaks the control system's side of the
// packet protocol.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qvcore/types.h"
#include "qvui/clock.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/xpacket.h"

class CTcpServer;
class CTcpClientSocket;

// A listening socket. Hooked to a window, its accept events arrive there as
// "WindowSocketMsg"; made without a window, a notify thread of its own
// watches it and calls OnXSocketNotify ("WM_XSOCKETNOTIFY", the socket,
// FD_ACCEPT) on that thread when a connection waits. A class that
// overrides OnXSocketNotify closes the notify thread in its own destructor,
// before its part of the object is gone.
class CSocketListen : public CSocket {
 public:
  CSocketListen() = default;
  ~CSocketListen() override;

  virtual int OnXSocketNotify(UINT, WPARAM, LPARAM, int& result) {
    result = 0;
    return 0;
  }
  int CreateListener(qvui::HWND window, unsigned port);
  int Listen(int backlog);
  int Accept(CSocket* target, sockaddr* address, int* length);
  // Ends the notify thread (it ends within its current pause) and waits
  // for it; 1 (also when there is none).
  int CloseNotifyThread();
  bool HasNotifyThread() const { return m_notifyThread.HasThread(); }
  // The local address to listen on: empty for any (the default).
  void SetBindAddress(const char* address) { m_bindAddress = address ? address : ""; }
  unsigned short GetBoundPort();

  // Milliseconds of each pause of the notify thread.
  static constexpr int kNotifyPauseMs = 200;

 protected:
  std::string m_bindAddress;

 private:
  void NotifyThreadLoop();

  // The descriptor set the notify thread's select reads (at most 64).
  qvnet::SelectSet m_fdSet;
  CSocketWorker m_notifyThread;
};

class CSocketListTcpSrvr : public CSocketList {
 public:
  explicit CSocketListTcpSrvr(qvui::HWND window);
  ~CSocketListTcpSrvr() override;

  using CSocketList::CreateSockets;
  int CreateSockets() override { return CSocketListBase::CreateSockets(); }
  void RemoveSocketFromList(CSocket* s) override;
  void GetTcpServerListSize(int& size) override;
  int OnUpdateRequest(CSocket* s, int) override;
  int OnSelectiveUpdateRequest(CSocket* s, int) override;
  int OnEndOfJoinReply(CSocket*, int) override { return 1; }
  int OnUpdateRequestWithEnd(CSocket* s, int) override;

  virtual int CreateSockets(CTcpServer*) { return CreateSockets(); }
  // Writes the connection list; size is the room at buffer (see
  // GetTcpServerListSize); nothing is written past it.
  virtual int GetTcpServerList(int size, unsigned char* buffer);
  virtual CXEngine* GetXEngine() { return m_pEngine; }
  virtual void SetXEngine(CXEngine* engine) { m_pEngine = engine; }
  virtual int SendEndofUpdate(int device);
  virtual int SendDigitalRequestStatus(const char* data, int n, int device);
  virtual int SendAnalogRequestStatus(const char* data, int n, int device);
  virtual int SendSerialRequestStatus(const char* data, int n, int device);
  virtual int SendEndofJoinStatusQuery(int device);

  int CreateConnections() { return CSocketList::CreateConnections(1); }

 private:
  template <class F>
  int ForEachAccepted(int device, F f);

  CXEngine* m_pEngine = nullptr;
  // Connections that closed: out of the list, deleted with it.
  std::vector<std::unique_ptr<CSocket>> m_retired;
};

class CTcpServer : public CSocketListen {
 public:
  CTcpServer();
  CTcpServer(qvui::HWND window, unsigned port);
  ~CTcpServer() override;

  int OnXSocketNotify(UINT message, WPARAM wParam, LPARAM lParam, int& result) override;
  int OnAccept() override;

  virtual int CreateSocketWindow();
  // Uses the given list (the server takes it over) or makes one on the
  // window; nothing when the server has a list already.
  virtual int CreateTcpServerSocketList(qvui::HWND window, CSocketListTcpSrvr* list);
  virtual LRESULT MsgProc(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual void Init() {}

  int CreateServer();
  int CreateServerConnMonitor() { return 0; }
  CSocketListTcpSrvr* GetSocketListTcpSrvr() const { return m_pServerList.get(); }
  void SetAccept(int on) { m_iAccept = on; }
  int GetAccept() const { return m_iAccept; }

 private:
  static LRESULT ServerWndProc(qvui::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  unsigned m_uiPort;
  qvui::HWND m_hWndServer = nullptr;
  qvui::HWND m_hWndListCallback = nullptr;
  std::unique_ptr<CSocketListTcpSrvr> m_pServerList;
  int m_iAccept = 0;
};

// The extended TCP socket of a server-side connection: never reopened.
class CTcpSocketServer : public CTcpSocketExtended {
 public:
  explicit CTcpSocketServer(CSocketList* list) : CTcpSocketExtended(list) { SetServerSocket(1); }
  void ForceClose(int) override {}
  void ForceCloseAndReconn(int) override {}
  void ForceReconnect(int) override {}
};

class CTcpClientSocket : public CTcpSocketServer, public CXPacket {
 public:
  explicit CTcpClientSocket(CSocketListTcpSrvr* list);
  ~CTcpClientSocket() override = default;

  void SetSocketId() override;
  int OnClose() override;
  int ChkConn() override { return IsValidSocket() && IsConnCompleted() ? 1 : 0; }
  int OnPacket(char*& p) override;
  int ParseCommandData(char*& p, const char* end, int length, int slot, int subSlot) override;

  virtual void GetClientAddress(char* out, std::size_t size);
  virtual qvui::SYSTEMTIME GetUptime() { return m_stAccepted; }
  // A hook that may take a data frame (p at its length field) before it is
  // parsed; 0 leaves it to the parser.
  virtual int OnData(char*&, const char*) { return 0; }

  void SetClientAddress(const char* address);
  void SetAccepted();
  // Milliseconds since the connection was accepted.
  ULONGLONG GetMillisecondsSinceAccept() const;
  // The receive and send buffers of a connection made by accepting.
  void PrepareBuffers() { InitRecvSendBuf(); }

  int SendProgramReady();
  int SendDisconnectMessage(unsigned char reason);
  int SendDisconnectResponse(unsigned short reason);
  int SendClearAll();
  int SendEndofUpdate();
  int SendEndofJoinStatusQuery();
  int SendClearAllWithEnd();
  int SendTouchPanelCalendarScheduler();
  int SendDigitalRequestStatus(const char* data, int n);
  int SendAnalogRequestStatus(const char* data, int n);
  int SendSerialRequestStatus(const char* data, int n);
  int SendSelectiveUpdateRequestReply(const char* data, int n);

 protected:
  int SendFrame(char* buffer, int payloadLength, unsigned char type) override;

 private:
  int SendCommand(unsigned char code);
  int SendStatus(unsigned char kind, const char* data, int n);

  CSocketListTcpSrvr* m_pServerList;
  char m_szClientAddress[20] = {};
  qvui::SYSTEMTIME m_stAccepted;
  std::uint64_t m_uiAcceptedAt = 0;
};
