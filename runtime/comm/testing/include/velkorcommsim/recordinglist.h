// The runtime's side for tests: a socket list that does what a host's list
// does (creates its connections, decodes their data frames) and records
// every notification it receives as a line of text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "velkorcomm/iptable.h"
#include "velkorcomm/socketlist.h"
#include "velkorcomm/xsocket.h"

namespace velkorsim {

// A control-system connection as a host makes it.
class HostXSocket : public CXSocket {
 public:
  using CXSocket::CXSocket;
};

class RecordingSocketList : public CSocketList {
 public:
  // settingDir: where IP table files go; empty makes a temporary folder
  // that goes with the list.
  explicit RecordingSocketList(const std::string& settingDir = std::string());
  ~RecordingSocketList() override;

  // Creates the callback window (the host's CreateSockets does more).
  int CreateSockets() override;
  // Adds a control-system connection to 127.0.0.1:port through the IP
  // table, as the host's start-up does; the connection is not opened.
  HostXSocket* AddController(unsigned char ipId, unsigned short port, short deviceId = -3,
                             const char* address = "127.0.0.1");

  std::vector<std::string> events;
  std::vector<std::pair<std::string, DWORD>> messages;
  std::vector<int> statuses;
  INT64 firedBy = 0;
  bool slotModel = false;
  bool condensed = false;
  int clockJoinValue = 0;
  int width = 0, height = 0;
  int completeCalls = 0;

  // The messages of one level (code >> 16).
  std::vector<std::string> MessagesAt(int level) const;
  bool HasEvent(const std::string& line) const;
  const std::string& SettingDir() const { return m_settingDir; }

  // ---- recording overrides ----
  using CSocketList::BypassPacketToCB;
  using CSocketList::NotifyEngineUpdateRequestEvent;
  using CSocketList::OnClearAllJoins;
  using CSocketList::OnClearAllJoinsEOU;
  using CSocketList::OnEnableTrellan;
  using CSocketList::OnEndofUpdate;
  using CSocketList::OnEnterCalibrateMode;
  using CSocketList::OnEnterSetupMode;
  using CSocketList::OnErrorMsg;
  using CSocketList::OnForcePageFlip;
  using CSocketList::OnPassToCommand;
  using CSocketList::OnReboot;
  using CSocketList::OnSelectiveClearJoins;
  using CSocketList::OnSleepCmd;
  using CSocketList::OnTSID;
  using CSocketList::OnXAnalog;
  using CSocketList::OnXAnalogQuery;
  using CSocketList::OnXAnalogUpdate;
  using CSocketList::OnXDigital;
  using CSocketList::OnXDigitalQuery;
  using CSocketList::OnXDigitalUpdate;
  using CSocketList::OnXSerial;
  using CSocketList::OnXSerialQuery;
  using CSocketList::OnXSerialUpdate;
  using CSocketList::SetConnectionWhoFiredEvent;
  using CSocketList::StartLightAndPoll;
  using CSocketList::StopLightAndPoll;
  using CSocketList::UpdateTime;

  CTcpSocketExtended* CreateSocketExternal() override { return new HostXSocket(this); }
  CTcpSocketExtended* CreateSocketExternalPeer() override { return new HostXSocket(this); }
  void GetSettingDir(char* buffer, int size) override;
  void OnErrorMsg(const char* text, DWORD code) override;
  void NotifyRqlStatus(CSocket*, int status) override { statuses.push_back(status); }
  void OnConnectComplete(CSocket* s) override;
  int IsSlotModel() override { return slotModel ? 1 : 0; }
  int IsCondensedUpdateEnabled() override { return condensed ? 1 : 0; }
  void GetDigitalJoinValue(int join, int* value) override;
  void GetResolution(int& w, int& h) override {
    w = width;
    h = height;
  }
  void SetConnectionWhoFiredEvent(INT64 id) override { firedBy = id; }
  void OnForcePageFlip(const char* page) override;
  void BypassPacketToCB(const char* data, unsigned short length, int x) override;
  void OnPassToCommand(int length, const char* text) override;
  void OnClearAllJoins(int tag, INT64) override;
  void OnClearAllJoins() override;
  void OnClearAllJoinsEOU() override;
  void OnSleepCmd(int on) override;
  void OnEndofUpdate(INT64) override;
  void OnEndofQuery(INT64) override;
  int OnXAnalog(int join, unsigned short value, int tag, int slot, int sub) override;
  int OnXAnalog(int join, unsigned short value, int tag) override;
  int OnXDigital(int join, int value, int tag, int slot, int sub) override;
  int OnXDigital(int join, int value, int tag) override;
  int OnXSerial(int join, const char* text, int length, bool f1, int tag, bool f2, int slot, int sub,
                bool wide) override;
  int OnXSerial(int join, const char* text, int length, bool f1, int tag, bool f2, bool wide) override;
  int OnXDigitalUpdate(int join, int value, int tag, INT64, int slot, int sub) override;
  int OnXDigitalUpdate(int join, int value, int tag, INT64) override;
  int OnXAnalogUpdate(int join, unsigned short value, int tag, INT64, int slot, int sub) override;
  int OnXAnalogUpdate(int join, unsigned short value, int tag, INT64) override;
  int OnXSerialUpdate(int join, const char* text, int length, bool f1, int tag, INT64, bool f2, int slot, int sub,
                      bool wide) override;
  int OnXSerialUpdate(int join, const char* text, int length, bool f1, int tag, INT64, bool f2, bool wide) override;
  int OnSelectiveClearJoins(int a, int b, int c, int d, int e, int f, int g, INT64) override;
  int OnSelectiveClearJoins(int a, int b, int c, int d, int e, int f, int g) override;
  void UpdateTime(UINT64) override { events.push_back("UpdateTime"); }
  void OnEnableTrellan(int on) override { events.push_back("Trellan " + std::to_string(on)); }
  void OnEnterSetupMode(int on) override { events.push_back("SetupMode " + std::to_string(on)); }
  void OnEnterCalibrateMode() override { events.push_back("Calibrate"); }
  void OnReboot() override { events.push_back("Reboot"); }
  void NotifyEngineUpdateRequestEvent(INT64) override { events.push_back("UpdateRequestEvent"); }
  int OnXAnalogQuery(const int* joins, int count, int tag, INT64) override;
  int OnXDigitalQuery(const int* joins, int count, int tag, INT64) override;
  int OnXSerialQuery(const int* joins, int count, int tag, INT64) override;
  void OnTSID(const char* text) override { events.push_back(std::string("TSID ") + text); }
  void StartLightAndPoll(int x) override { events.push_back("StartLightAndPoll " + std::to_string(x)); }
  void StopLightAndPoll(int x) override { events.push_back("StopLightAndPoll " + std::to_string(x)); }
  void InsertMouseMsgToSystem(const XMouseInput& input) override;
  void OnRemoteAnnotation(CSocket*, int join, const char* text, int length) override;

 private:
  std::string m_settingDir;
  bool m_ownDir = false;
};

}  // namespace velkorsim
