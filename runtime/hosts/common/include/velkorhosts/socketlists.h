// The runtime hosts' socket lists and their control-system socket.
//
// CSocketListPanel routes what the communication library reports to the
// engine and keeps the connection state (0 all control-system connections
// up, 1 all up with one in trouble, 2 some up, 3 none up) with the list of
// troubled connections. CSocketListVelkor adds the standalone program's
// parts: the one-entry IP table from the runtime settings, the status texts
// shown as message popups and the completion that ends the "Connecting..."
// splash. CVelkorSocketExt is the control-system connection the hosts make:
// it connects with the IP id of the project's current page and, when the
// page names one, with the program name (connect-by-name request).
//
// Threads: the status notifications may come from the library's threads;
// the troubled list and the state are kept under the list's own lock. Joins
// go straight to the engine, which runs them on its UI thread.
#pragma once

#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "velkorcomm/autodiscovery.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/xsocket.h"

class CXEngine;

namespace velkorhosts {

// What the socket list asks of the runtime object that owns it.
class ISocketListOwner {
 public:
  virtual ~ISocketListOwner() = default;
  // Where to connect: 1 with a non-empty address and its port.
  virtual int GetConnectionAddress(std::string& address, int& port) = 0;
  // The IP id the command line set, 0 for the project's own.
  virtual int GetIpIdOverride() { return 0; }
  // The auto-discovery service's settings.
  virtual CAutoDiscoverySettings GetDiscoverySettings() { return CAutoDiscoverySettings{}; }
  // The view must be painted again (erase: the whole of it), now when
  // updateNow is set.
  virtual void InvalidateView(bool updateNow) = 0;
};

}  // namespace velkorhosts

class CSocketListPanel : public CSocketList {
 public:
  explicit CSocketListPanel(qvui::HWND window);
  ~CSocketListPanel() override;

  using CSocketList::NotifyRqlStatus;
  using CSocketList::OnClearAllJoins;
  using CSocketList::OnEndofUpdate;
  using CSocketList::OnXAnalog;
  using CSocketList::OnXDigital;
  using CSocketList::OnXSerial;
  using CSocketList::SetConnectionWhoFiredEvent;
  using CSocketList::UpdateTime;

  int CreateSockets() override;
  void NotifyRqlStatus(CSocket* s, int status) override;
  void OnForcePageFlip(const char*) override {}
  void UpdateTime(UINT64 time) override;
  // The connection whose joins are being handed on (its identity; 0 once
  // they are through): the engine hands it to the scripts' join events and
  // a script's sends on it go to that connection.
  void SetConnectionWhoFiredEvent(INT64 id) override;

  virtual CXEngine* GetEngine() const { return m_pEngine; }
  virtual void SetEngine(CXEngine* engine) { m_pEngine = engine; }
  virtual void OnConnectionEvent(CSocket*, int) {}
  virtual int CreateAutoDiscoverySocket();
  // The IP table files lie in the user's own runtime state folder
  // ("$XDG_STATE_HOME/velkor/", made owner-only on first use), never in
  // whatever folder the runtime was started from.
  void GetSettingDir(char* buffer, int size) override;

  // The connection state (0 to 3, -1 before the first report) and the
  // number of troubled connections.
  int GetConnectionState();
  int GetTroubledCount();

 protected:
  // The state from the connections that are up; under m_stateLock.
  int RecomputeState();

  CXEngine* m_pEngine = nullptr;
  std::mutex m_stateLock;
  std::list<CSocket*> m_troubled;
  int m_state = -1;
};

class CSocketListVelkor : public CSocketListPanel {
 public:
  // The request code of a connection change from the settings dialog.
  static constexpr unsigned kConnectionChange = 0x0100000F;
  static constexpr std::size_t kStatusSize = 263;

  CSocketListVelkor(qvui::HWND window, velkorhosts::ISocketListOwner* owner);
  ~CSocketListVelkor() override;

  using CSocketListPanel::GetDigitalJoinValue;
  using CSocketListPanel::OnClearAllJoins;
  using CSocketListPanel::OnEndofUpdate;
  using CSocketListPanel::OnErrorMsg;
  using CSocketListPanel::OnXAnalog;
  using CSocketListPanel::OnXDigital;
  using CSocketListPanel::OnXSerial;

  int LoadIPTable() override;
  void OnConnectComplete(CSocket* s) override;
  CTcpSocketExtended* AddSocket(CIPTableEntry*) override { return nullptr; }
  void OnErrorMsg(const char* text, DWORD code) override;
  const char* GetLastStatusMsg() override;
  void OnClearAllJoins() override;
  void OnEndofUpdate(INT64 connection) override;
  int OnXAnalog(int join, unsigned short value, int connection) override;
  int OnXDigital(int join, int value, int connection) override;
  int OnXSerial(int join, const char* text, int length, bool flag, int connection, bool text2, bool text3) override;
  void GetDigitalJoinValue(int join, int* value) override;
  int IsCondensedUpdateEnabled() override { return 0; }
  int IsXConnected() override { return 0; }
  int Reconnect(int) override { return 0; }
  CTcpSocketExtended* CreateSocketExternal() override;

  velkorhosts::ISocketListOwner* GetOwner() const { return m_pOwner; }
  // Moves the first connection to another controller and reconnects; only
  // for kConnectionChange. 1 when done.
  int SetConnectionAddress(unsigned request, const char* address, int port);

 private:
  velkorhosts::ISocketListOwner* m_pOwner;
  std::mutex m_statusLock;
  std::string m_status;
  std::string m_statusCopy;
};

class CVelkorSocketExt : public CXSocket {
 public:
  // The connect-hardware wait of the connect-by-name request.
  static constexpr int kConnectByNameWaitMs = 10000;
  // The longest program name the request carries.
  static constexpr std::size_t kMaxNameLength = 255;

  explicit CVelkorSocketExt(CSocketListPanel* list);
  ~CVelkorSocketExt() override;

  int ConnectHardware(int force) override;
  int ParsePortForceCommand(char*&, const char*) override { return 0; }

  // The connect-by-name request: type 0x0A, the length of the rest, the IP
  // id, the value of the page's hardware record, 0x40, five zero bytes and
  // the name.
  static std::vector<char> BuildConnectByName(unsigned char ipId, unsigned short value, const std::string& name);
  int SendConnectByName(int force, unsigned char ipId, const std::string& name, unsigned short value);

 private:
  CSocketListPanel* m_pOwnerList;
  unsigned m_reserved = 0;
};
