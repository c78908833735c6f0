// The runtime's socket library: calls of the platform sockets that keep
// their error in an error object, sockets with a state number, and the
// socket service thread that raises the events of sockets that have an
// event sink.
//
// Threading: a socket's lock covers Connect, Create, Shutdown and Close;
// Receive and Send take no lock and are for one user thread at a time.
// The service thread alone reads its watch map and its descriptor sets;
// other threads reach it through its queues under its lock, then signal
// its event. The event slots of a socket with a sink run on the service
// thread; a slot does not shut down or destroy its own socket (that
// waits for the service thread, which is the caller).
//
// Options, levels and shutdown directions take the platform's values
// (SOL_SOCKET, SO_ERROR, SHUT_RDWR ... of <sys/socket.h>).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvnet/socket.h"
#include "velkordata/nvos.h"

namespace NvNetwork {

using SOCKET = qvnet::SOCKET;
using qvnet::INVALID_SOCKET;

// A socket address: family, port (host order) and dotted address text.
struct SocketAddress {
  unsigned short family = 0;
  unsigned short port = 0;
  std::string address;
};

// What a host-name look-up gives: the addresses of 4 bytes, each dotted.
struct HostRecord {
  std::string name;
  std::vector<std::string> aliases;
  short addressType = 0;
  int addressLength = 0;
  std::vector<std::string> addresses;
};

// One answer of an address look-up.
struct AddressInfo {
  int flags = 0;
  int family = 0;
  int socketType = 0;
  int protocol = 0;
  std::string canonicalName;
  SocketAddress address;
};

// The user's side of a socket's events (the socket and the event's
// values); every slot may be left as it is. OnClose and OnOutOfBand are
// never raised by the service.
class ISocketSink {
 public:
  virtual ~ISocketSink() = default;
  virtual void OnAccept(SOCKET, int, int) {}
  virtual bool OnConnect(SOCKET, int, int) { return true; }
  virtual void OnClose(SOCKET, int, int) {}
  virtual void OnReceive(SOCKET, int, int) {}
  virtual void OnSend(SOCKET, int, int) {}
  virtual void OnOutOfBand(SOCKET, int, int) {}
  virtual void OnError(SOCKET, int) {}
};

// The events the service raises on a socket.
class ISocketEvent {
 public:
  virtual ~ISocketEvent() = default;
  virtual void OnAccept() = 0;
  virtual bool OnConnect() = 0;
  virtual void OnReceive() = 0;
  virtual void OnSend() = 0;
  virtual void OnOutOfBand() = 0;
  virtual void OnError(int error) = 0;
};

// The platform's socket calls. Each clears the error object, makes the
// call and, when it fails, keeps the platform's error code there and
// answers false.
class CWinSockApi {
 public:
  virtual ~CWinSockApi() = default;

  // Counted start-up and clean-up of the socket layer, for the process:
  // a start-up whose version is not granted is taken back (false); a
  // clean-up without a start-up does nothing and answers false.
  static bool Startup(int major, int minor);
  static bool Cleanup();
  // Start-ups not yet cleaned up.
  static int GetStartupCount();

  static bool Create(SOCKET& s, int family, int type, int protocol, NvError::CError& error);
  // Any address when the text is null or empty; a text that is no dotted
  // address fails without a call.
  static bool Bind(SOCKET s, const char* address, unsigned short port, int family, NvError::CError& error);
  // The host as dotted text, else its first address by name; error 11001
  // when none is found, -1 for no host or no socket.
  static bool Connect(SOCKET s, const char* host, unsigned short port, NvError::CError& error);
  static bool Listen(SOCKET s, int backlog, NvError::CError& error);
  static bool Accept(SOCKET s, SOCKET& accepted, SocketAddress& peer, NvError::CError& error);
  static bool Send(SOCKET s, const char* data, int length, int& sent, NvError::CError& error);
  static bool SendTo(SOCKET s, const char* data, int length, int& sent, const char* host, unsigned short port,
                     NvError::CError& error);
  static bool Recv(SOCKET s, char* buffer, int size, int& received, NvError::CError& error);
  static bool RecvFrom(SOCKET s, char* buffer, int size, int& received, SocketAddress& from, NvError::CError& error);
  static bool Shutdown(SOCKET s, int how, NvError::CError& error);
  static bool CloseSocket(SOCKET s, NvError::CError& error);
  // The ready count in `ready`.
  static bool Select(qvnet::SelectSet* read, qvnet::SelectSet* write, qvnet::SelectSet* except, long seconds,
                     long microseconds, int& ready, NvError::CError& error);
  static bool SetSockOpt(SOCKET s, int level, int option, const void* value, int length, NvError::CError& error);
  static bool GetSockOpt(SOCKET s, int level, int option, void* value, int& length, NvError::CError& error);
  static bool IoctlSocket(SOCKET s, long command, unsigned long* argument, NvError::CError& error);
  static bool GetPeerName(SOCKET s, SocketAddress& address, NvError::CError& error);
  static bool GetSockName(SOCKET s, SocketAddress& address, NvError::CError& error);
  static bool GetHostByName(const char* name, HostRecord& host, NvError::CError& error);
  static bool GetAddrInfo(const char* host, const char* service, std::vector<AddressInfo>& entries,
                          NvError::CError& error);
  // The address a host text and port stand for (see Connect).
  static bool ResolveAddress(const char* host, unsigned short port, sockaddr_in& address, NvError::CError& error);
};

class CSocketService;

// Socket states.
enum SocketState {
  kCreating = 1,
  kCreateFailed = 3,
  kCreated = 4,
  kConnecting = 5,
  kConnectStarted = 6,
  kConnectFailed = 7,
  kConnected = 8,
  kShuttingDown = 9,
  kShutDown = 10,
  kShutdownFailed = 11,
  kClosing = 12,
  kClosed = 13,
  kCloseFailed = 14,
  kIdle = 15,
};

class CSocketBase : public ISocketEvent, public NvError::CError {
 public:
  CSocketBase(ISocketSink* sink, int family, int type, int protocol);
  CSocketBase(const CSocketBase&) = delete;
  CSocketBase& operator=(const CSocketBase&) = delete;
  // Shuts the socket down and closes it.
  ~CSocketBase() override;

  void OnAccept() override;
  bool OnConnect() override;
  void OnReceive() override;
  void OnSend() override;
  void OnOutOfBand() override;
  void OnError(int error) override;

  bool GetHandle(SOCKET& handle) const;
  bool IsConnected() const { return m_nState == kConnected; }
  virtual bool IsListening() const { return false; }
  bool SetService(CSocketService* service);
  bool GetService(CSocketService*& service) const;

  // Shuts down, creates, binds to the local address and port and starts
  // connecting (non-blocking): true when the connect started or finished
  // (and, with a sink, the socket is watched).
  bool Connect(const char* host, unsigned short port, const char* localAddress, unsigned short localPort);
  bool Shutdown(int how);
  // One receive or send: the count is set to 0 first; true when it went
  // through or would block (count 0, no error); a peer that closed is a
  // failure with error 10057.
  bool Receive(char* buffer, int size, int& received);
  bool ReceiveFrom(char* buffer, int size, int& received, std::string& address, unsigned short& port);
  bool Send(const char* data, int length, int& sent);
  bool SendTo(const char* data, int length, int& sent, const char* address, unsigned short port);
  // select with a zero timeout; a writable socket counts as connected.
  bool IsReadable();
  bool IsWritable();
  bool IsWritableNoState();
  // Shuts down, then takes over a connected handle.
  bool Attach(SOCKET handle);
  // The handle, forgotten (not closed).
  SOCKET Detach();
  // Closes, makes the socket, binds it and makes it non-blocking; false
  // (state 3, the error kept, nothing left open) when either fails.
  bool Create(const char* localAddress, unsigned short localPort);
  // Discards what waits to be read and closes: true, the state idle.
  bool Close();
  bool Bind(const char* localAddress, unsigned short localPort);

  int GetState() const { return m_nState; }
  bool SetNonBlocking(bool on);
  // A connected socket with a sink is unwatched first; a new sink has the
  // socket watched (shut down when that fails).
  bool SetEventSink(ISocketSink* sink);

 private:
  friend class CSocketService;
  // Forwards to the sink when there is one.
  template <class Slot>
  void Forward(Slot slot);

  NvOs::CCritSectLock m_lock;
  std::atomic<SOCKET> m_handle{INVALID_SOCKET};
  std::atomic<int> m_nState{kIdle};
  CSocketService* m_pService = nullptr;
  bool m_bNoSink = true;
  ISocketSink* m_pSink = nullptr;
  int m_nFamily;
  int m_nType;
  int m_nProtocol;
  // The service made for this socket alone (RegisterSocket with flag 1).
  std::unique_ptr<CSocketService> m_ownService;
};

// A TCP socket of the internet family.
class CSocketTCP : public CSocketBase {
 public:
  explicit CSocketTCP(ISocketSink* sink) : CSocketBase(sink, AF_INET, SOCK_STREAM, IPPROTO_TCP) {}
};

// The thread that watches sockets with a sink and raises their events.
class CSocketService : public CWinSockApi, public NvOs::COSThread::IThreadClient {
 public:
  CSocketService();
  CSocketService(const CSocketService&) = delete;
  CSocketService& operator=(const CSocketService&) = delete;
  ~CSocketService() override;

  // For the calling thread's master (its panel): with 1, the master's
  // default service is made when it has none (true when it has one);
  // otherwise only a start-up is counted.
  static bool StartDefault(int mode);
  // Removes and deletes the master's default service; without one a
  // clean-up is counted.
  static bool StopDefault();
  static bool HasDefault();
  // Has the socket watched: by a service of its own (flag 1, or no
  // default service), else by the master's default one.
  static bool RegisterSocket(CSocketBase* socket, int flag);
  // Stops watching the socket, once the service has taken it out of its
  // map; a service of the socket's own is deleted then.
  static bool UnregisterSocket(CSocketBase* socket);

  bool Run(NvOs::COSThread& thread) override;
  bool RequestStop(NvOs::COSThread& thread) override;
  // Sockets watched now (read on the service thread; for tests).
  int GetWatchedCount();

 private:
  enum { kCommandEnd = 1, kCommandAdd = 2, kCommandRemove = 3 };
  enum { kModeNew = 0, kModeConnecting = 1, kModeConnected = 2 };
  void Queue(int command, CSocketBase* socket);
  // Waits until the removals queued so far are taken (at most ms).
  void WaitForRemovals(int ms);
  void Report(CSocketBase& socket, SOCKET handle);
  void Act(CSocketBase& socket, int& mode, int selected);

  NvOs::CCritSectLock m_lock;
  NvOs::CEvent m_notify{false, false, "socket service notify"};
  std::deque<int> m_commands;
  std::map<CSocketBase*, int> m_watched;
  std::deque<CSocketBase*> m_adding;
  std::deque<CSocketBase*> m_removing;
  qvnet::SelectSet m_read;
  qvnet::SelectSet m_write;
  qvnet::SelectSet m_except;
  std::mutex m_takenMutex;
  std::condition_variable m_taken;
  int m_watchedCount = 0;
  // Last: started by the constructor once the rest is there, stopped
  // first by the destructor.
  NvOs::COSThread m_thread{this, "socket service thread", 4};
};

}  // namespace NvNetwork
