// UDP sockets and the auto-discovery service: a datagram socket on the
// discovery port that announces the panel's host name and address, answers
// discovery and host-name queries of control systems, asks the network for
// the address of a control system known only by name, and keeps a table of
// host names that ages out.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "qvcore/controlsystem.h"
#include "qvcore/types.h"
#include "velkorcomm/containers.h"
#include "velkorcomm/commsocket.h"

class CSocketList;

// Where the service listens and sends. The defaults are the protocol's:
// the default controller port for both, any local address, the broadcast address.
struct CAutoDiscoverySettings {
  std::string bindAddress;                               // empty: any local address
  unsigned short bindPort = qv::kDefaultControllerPort;  // 0: a port chosen by the system
  unsigned short sendPort = qv::kDefaultControllerPort;  // the port of every datagram sent
  std::string broadcastAddress = "255.255.255.255";
  std::string hostName;  // empty: the machine's own name
};

class CUdpSocket : public CSocket {
 public:
  CUdpSocket(unsigned port, int receiveSize);
  ~CUdpSocket() override;

  int CreateSocket(qvui::HWND callback, const char* address, int port, int family, int type, int protocol,
                   long events) override;
  int OnReceive() override;

  virtual int SendTo(const void* data, unsigned length, const sockaddr_in& to);
  virtual void OnDestroy() {}
  // The thread's work: reads each datagram of the socket (OnReceive) on the
  // thread as it arrives, while the socket is open and the thread runs.
  virtual void MonitorEvents(CUdpSocket* socket);
  // Stops the socket thread, closes the socket and waits for the thread
  // to end (within its current wait); 1.
  virtual int CloseUdpSocketThread();

  // The socket thread, which no part of the runtime starts (every socket is
  // read from its list's callback window): a thread of the socket's own
  // takes the socket's reads over from the window. A socket made anew
  // while it runs is read by it too. 1 when the thread runs, 0 without a
  // socket or thread.
  int CreateUdpSocketThread();
  bool IsUdpSocketThreadRunning() const { return m_udpThread.IsRunning(); }

  // The local port the socket is bound to (0 when it has none).
  unsigned short GetBoundPort();

  static constexpr int ms_kTHREAD_TIMEOUT = 5000;

 protected:
  // Ends the socket thread without closing the socket: a class whose
  // OnReceive the thread calls does so in its destructor.
  void StopUdpSocketThread() { m_udpThread.Stop(); }

  unsigned m_uiListenPort;
  int m_iBufferSize;
  std::unique_ptr<char[]> m_pRecvBuf;
  sockaddr_in m_source{};
  int m_iRecvSize = 0;
  int m_iRecvFlags = 0;

 private:
  CSocketWorker m_udpThread;
};

class CUdpSocketExtended : public CUdpSocket {
 public:
  using CUdpSocket::CUdpSocket;
  virtual int AutoDiscoveryMsg(UINT64, INT64) const { return 0; }
};

// Datagram types of the discovery protocol.
enum : unsigned char {
  NWX_AUTODISCOVERY_QUERY = 20,
  NWX_AUTODISCOVERY_REPLY = 21,
  NWX_HOSTNAME_QUERY = 22,
  NWX_HOSTNAME_RESPONSE = 23,
  NWX_HOSTNAME_SET = 24,
};

class CAutoDiscoverySocket : public CUdpSocketExtended {
 public:
  CAutoDiscoverySocket(CSocketList* list, unsigned port);
  ~CAutoDiscoverySocket() override;

  int CreateSocket(qvui::HWND callback, const char* address, int port, int family, int type, int protocol,
                   long events) override;
  int OnReceive() override;
  int SendTo(const void* data, unsigned length, const sockaddr_in& to) override;

  virtual int FindIpEntry(const char*) { return -1; }
  virtual int SetIpEntry(const unsigned char*, unsigned) { return 0; }
  virtual void GetFirmwareName(char*, int) {}
  virtual void StartLightAndPoll(unsigned) {}
  virtual void StopLightAndPoll(int) {}
  virtual void ClearIPTable() {}
  virtual bool SendHostnameResp() { return false; }
  virtual int IsAutoDiscoveryTimerInstalled() const { return 0; }
  virtual void ForceAutoDiscoveryOn(int) {}
  virtual int IsResolvingHostname() const { return 0; }
  virtual int EnableAutoDiscovery(int) { return 0; }
  virtual int CreateAutoDiscoverySocket(const char* address);
  // The handlers get the whole datagram (header included) and its size.
  virtual void Query(const unsigned char*, unsigned, unsigned) {}
  virtual void GetHostnameQuery(const unsigned char*, unsigned) {}
  virtual void GetHostnameResponse(unsigned char*, unsigned, unsigned) {}
  virtual void HostnameSet(unsigned char*, unsigned, unsigned) {}

  // Checks one received datagram (its size against its length field) and
  // hands it to its handler; 0 when it was dropped.
  int HandleDatagram(unsigned char* datagram, unsigned size, unsigned sender);

  unsigned GetListenPort() const { return m_uiListenPort; }
  void SetSettings(const CAutoDiscoverySettings& settings) { m_settings = settings; }
  const CAutoDiscoverySettings& GetSettings() const { return m_settings; }
  // Datagrams dropped for their size or length field.
  unsigned GetDroppedCount() const { return m_uiDropped; }

 protected:
  CSocketList* m_pOwnerList;
  CAutoDiscoverySettings m_settings;
  unsigned m_uiDropped = 0;
};

class CAutoDiscHostNameTableEntry {
 public:
  explicit CAutoDiscHostNameTableEntry(size_t nameSize) : m_name(nameSize, '\0') {}
  const char* GetName() const { return m_name.c_str(); }
  void SetName(const char* name) { m_name = name ? name : ""; }
  unsigned GetAddress() const { return m_uiAddress; }
  void SetAddress(unsigned a) { m_uiAddress = a; }
  DWORD GetLastSeen() const { return m_dwLastSeen; }
  void SetLastSeen(DWORD t) { m_dwLastSeen = t; }

 private:
  std::string m_name;
  unsigned m_uiAddress = 0;  // host order: the most significant byte is the first dotted part
  DWORD m_dwLastSeen = 0;
};

class CAutoDiscovery : public CAutoDiscoverySocket {
 public:
  CAutoDiscovery(CSocketList* list, unsigned port);
  ~CAutoDiscovery() override;

  bool SendHostnameResp() override;
  int IsAutoDiscoveryTimerInstalled() const override { return m_uiTimer != 0; }
  void ForceAutoDiscoveryOn(int on) override { m_iForcedOn = on; }
  int IsResolvingHostname() const override { return m_iResolving; }
  int EnableAutoDiscovery(int on) override { return EnableAutoDiscovery(on, nullptr); }
  void Query(const unsigned char* datagram, unsigned size, unsigned sender) override;
  void GetHostnameQuery(const unsigned char* datagram, unsigned size) override;
  void GetHostnameResponse(unsigned char* datagram, unsigned size, unsigned sender) override;
  void HostnameSet(unsigned char*, unsigned, unsigned) override {}

  virtual int EnableAutoDiscovery(int on, const char* address);
  virtual void SendHostsTableUpdate(unsigned char*, const unsigned&) {}
  using CUdpSocketExtended::AutoDiscoveryMsg;
  virtual int AutoDiscoveryMsg(UINT64 wParam, INT64 lParam);
  virtual int IsHostnameResolved(const char* name, unsigned& address);

  int EnableResolveHostname(int on);
  int SendHostnameQuery(const char* name);
  void RemoveAutoDiscoveryHostEntry(const char* name);
  void EthernetUplinkUp(const char* address);
  void EthernetUplinkDown(const char* address);
  void SendSetupButtonPressedResp(unsigned address);
  void HostsUpdate(const char* name, unsigned address);
  void HostsAgeout();
  void ClearAutoDiscHostNameTable();
  int CreateAutoDiscoveryTimer();
  // The host record of the table (count, then each host's counted name and
  // its address from the least significant byte on) and its size.
  std::unique_ptr<unsigned char[]> BuildHostsRecord(unsigned& size);
  const std::list<std::unique_ptr<CAutoDiscHostNameTableEntry>>& GetHostTable() const { return m_hosts; }

  // At most this many hosts are kept; the oldest goes for a new one.
  static constexpr size_t kMaxHosts = 1024;

 private:
  static void TimerProc(qvui::HWND, UINT, UINT_PTR, DWORD);
  void RemoveTimer();
  // A discovery reply with the panel's name to one address.
  int SendReply(unsigned short flags, unsigned short value, unsigned address);
  void HostsTableChanged();

  std::list<std::unique_ptr<CAutoDiscHostNameTableEntry>> m_hosts;
  UINT_PTR m_uiTimer = 0;
  int m_iForcedOn = 0;
  int m_iResolving = 0;
};
