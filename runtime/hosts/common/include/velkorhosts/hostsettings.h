// The runtime's settings: the command line of the Velkor program, the
// runtime INI beside the project ("Velkor.ini": [Velkor], [XComm],
// [Title]), the per-user settings, the gateway list ("Gateway.ini",
// [Gateway List]) and the model of the Gateway Settings dialog.
//
// Every read goes to the file again (the profile functions of
// qvsettings); nothing is cached but what the gateway list keeps. The
// project folder is the folder of the runtime INI: the compiled project
// ("VAzar.qvx" and its display list), "Velkor.ini" and "Gateway.ini" sit
// side by side in it. Settings that belong to the user rather than to a
// project (the always-on-top switch) live in the per-user registry store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velkorengine/scripthost.h"

namespace velkorhosts {

// What the command line can set over the runtime INI, so that a script or a
// test can point the runtime at a controller.
struct RuntimeOverrides {
  std::optional<std::string> address{};    // --address: controller address or host name
  std::optional<int> port{};               // --port: controller port
  std::optional<int> ipId{};               // --ipid: the panel's IP id (decimal or 0x hex)
  std::optional<int> discoveryBindPort{};  // --discovery-bind-port (0: chosen by the system)
  std::optional<int> discoverySendPort{};  // --discovery-send-port
  std::optional<std::string> broadcast{};  // --discovery-broadcast
};

struct CommandLine {
  std::string iniPath;        // the runtime INI
  std::string projectFolder;  // its folder, ending in '/'
  // A packed project (".qvz", absolute) to unpack into the per-user cache
  // first (OpenPackage); iniPath and projectFolder are empty until then.
  std::string packagePath;
  RuntimeOverrides overrides;
  bool version = false;
  bool help = false;
  bool stop = false;  // "stopVelkor": tell the running runtimes to close
};

// Parses the arguments after the program name. The last plain argument
// names the runtime INI, a folder that holds "Velkor.ini", a compiled
// display list (".qvx": the "Velkor.ini" beside it) or a packed project
// (".qvz"); without one it is "Velkor.ini" in the current folder. After
// that name the design program's form of the controller values may follow:
// "-- host=ADDRESS ipid=0XHH port=PORT enableSSL=false" (all four, each
// once). The single argument "stopVelkor" asks the running runtimes to
// close. False with the message in error for an unknown option, a missing
// or bad value.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
const char* UsageText();

// The runtime INI of one project, with the command-line overrides and the
// per-user settings.
class CRuntimeSettings {
 public:
  static constexpr int kDefaultWidth = 1024;
  static constexpr int kDefaultHeight = 768;
  static constexpr const char* kDefaultAddress = "127.0.0.1";
  static constexpr const char* kDefaultProjectName = "Lumeo 2";
  // The per-user key of the runtime program.
  static constexpr const char* kUserKey = "Software\\Norvane Electronics Inc.\\Velkor";

  CRuntimeSettings() = default;
  explicit CRuntimeSettings(const CommandLine& line);
  CRuntimeSettings(std::string iniPath, RuntimeOverrides overrides);

  const std::string& GetIniPath() const { return m_iniPath; }
  const std::string& GetProjectFolder() const { return m_folder; }
  // A file of the project folder.
  std::string GetModuleFilePath(const char* name) const { return m_folder + name; }
  const RuntimeOverrides& GetOverrides() const { return m_overrides; }

  int GetInt(const char* section, const char* key, int defaultValue) const;
  std::string GetText(const char* section, const char* key, const char* defaultValue, int size = 256) const;
  bool WriteText(const char* section, const char* key, const std::string& value) const;
  bool WriteInt(const char* section, const char* key, int value) const;

  int IsSimulation() const { return GetInt("Velkor", "simulation", 0); }
  std::string GetProjectName() const { return GetText("Title", "ProjectName", kDefaultProjectName); }
  // "<ProjectName> - Simulation" or "<ProjectName> - Velkor".
  std::string GetTitle() const;

  // The always-on-top switch of the user (per-user store, 0 when unset).
  int GetZOrder() const;
  bool SetZOrder(int on) const;

  // The limits of the project's scripts, [Velkor] ScriptTimeLimit (the
  // longest one call may run, in milliseconds, 5000 by default),
  // ScriptStopsBeforeDisable (a handler stopped at that limit this many
  // calls in a row is not called any more; 3, 0 never) and
  // ScriptMemoryLimit (the most memory the scripts may hold, in MiB; 256,
  // 0 no limit). A value that is no number or negative keeps the default.
  CScriptHost::Settings GetScriptSettings() const;
  // [Velkor] PartialFrameTimeout: how long a connection waits for the rest
  // of a frame before it is made again, in milliseconds (5000, the
  // heartbeat period; 0 waits as long as it takes).
  unsigned GetPartialFrameTimeout() const;

  // The auto-discovery ports and broadcast target (the protocol's defaults
  // unless the command line sets them).
  unsigned short GetDiscoveryBindPort() const;
  unsigned short GetDiscoverySendPort() const;
  std::string GetDiscoveryBroadcast() const;

 private:
  std::string m_iniPath;
  std::string m_folder;
  RuntimeOverrides m_overrides;
};

// ---- the gateway list ---------------------------------------------------------------

struct CGatewayEntry {
  std::string alias;
  std::string address;
  int port = 0;
};

// The gateway part of a settings dialog, as the gateway list drives it.
class IGatewayDialog {
 public:
  virtual ~IGatewayDialog() = default;
  // Whether the dialog has the radio buttons Modify Gateway / Select Gateway.
  virtual bool HasModeButtons() const = 0;
  virtual void AddAlias(const std::string& alias) = 0;
  virtual void SelectAlias(const std::string& alias) = 0;
  virtual void ShowGateway(const std::string& address, const std::string& port) = 0;
  virtual void SetSetAsDefault(bool on) = 0;
  // Gateway use on: the gateway controls are enabled and the direct ones
  // (DHCP, host name, address, port) disabled, and the reverse when off.
  virtual void SetGatewayMode(bool useGateway) = 0;
};

// Commands of the gateway part.
enum : int {
  kIdSetAsDefault = 1023,
  kIdAlias = 1024,
  kIdModifyGateway = 1026,
  kIdSelectGateway = 1027,
};

class CGatewayList {
 public:
  static constexpr const char* kSection = "Gateway List";

  CGatewayList() = default;
  // Stores the allowed value and, when the path is not empty, the file.
  void SetFile(const std::string& path, int allowed);
  // Reads the file once per object; the number of entries (0: no list).
  int Load();
  // The default gateway's address and port: 1, else 0.
  int GetDefaultGateway(std::string& address, int& port);

  void FillDialog(IGatewayDialog& dialog);
  // A command of the dialog (id above; checked: the box's state; text: the
  // selected alias); true when handled.
  bool OnCommand(IGatewayDialog& dialog, int id, bool checked, const std::string& text);
  // 0: gateway use off; 1: a newly chosen default; 2: nothing changed.
  // Writes [Gateway List] Default.
  int ApplyDialog();
  void DiscardDialog();

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  const std::vector<CGatewayEntry>& GetEntries() const { return m_entries; }
  bool IsLoaded() const { return m_loaded; }
  bool IsGatewayUsed() const { return m_useGateway; }
  bool IsSetAsDefault() const { return m_setAsDefault; }
  const std::string& GetDefaultAlias() const { return m_defaultAlias; }
  bool GetWorkingUseGateway() const { return m_dlgUseGateway; }
  bool GetWorkingSetAsDefault() const { return m_dlgSetAsDefault; }
  const std::string& GetWorkingAlias() const { return m_dlgAlias; }
  const CGatewayEntry* GetSelected() const { return m_selected >= 0 ? &m_entries[m_selected] : nullptr; }

 private:
  void ShowGatewayMode(IGatewayDialog& dialog);
  int FindAlias(const std::string& alias) const;

  std::vector<CGatewayEntry> m_entries;
  bool m_loaded = false;
  bool m_read = false;
  bool m_useGateway = false;
  bool m_setAsDefault = false;
  std::string m_defaultAlias;
  std::string m_path;
  int m_selected = -1;
  int m_allowed = 1;
  bool m_dlgUseGateway = false;
  bool m_dlgSetAsDefault = false;
  std::string m_dlgAlias;
};

// Reads and writes of the [XComm] keys, with the command-line overrides.
class CConnectionSettings {
 public:
  CConnectionSettings(const CRuntimeSettings& settings, CGatewayList* gateways)
      : m_settings(settings), m_gateways(gateways) {}

  // [XComm] port and address: 1 when the port is above 0.
  int ReadControllerAddress(std::string& address, int& port) const;
  int ReadHostName(std::string& name, int& port) const;
  int ReadDhcp() const;
  // The dotted address as the IP-address control holds it (first part in
  // the high byte); 0 for an empty or malformed address.
  int GetControllerIp(std::uint32_t& ip, int& port) const;
  // Where to connect: the command line's address first; then the default
  // gateway; then the host name when DHCP is set, else the address. The
  // command line's port replaces the port found. 1 when there is an
  // address.
  int GetConnectionAddress(std::string& address, int& port) const;
  void WriteDhcp(int on) const;
  void WriteHostName(const std::string& name, int port) const;
  void WriteControllerAddress(std::uint32_t ip, int port) const;

 private:
  const CRuntimeSettings& m_settings;
  CGatewayList* m_gateways;
};

// Parses a dotted IPv4 address ("a.b.c.d", each 0 to 255) into the
// control's form; nullopt when it is not one.
std::optional<std::uint32_t> ParseDottedAddress(const std::string& text);
std::string FormatDottedAddress(std::uint32_t ip);

// The Gateway Settings dialog's values and its OK rule.
struct SettingsDialogValues {
  bool dhcp = false;
  std::string hostName;
  std::uint32_t ip = 0;
  std::string portText;
};

struct SettingsDialogResult {
  bool saved = false;
  int focus = 0;        // the control to focus after a refusal (1002, 1016)
  std::string message;  // the warning shown, empty when saved
  // Where to reconnect when the connection changed: address and port.
  bool reconnect = false;
  std::string address;
  int port = 0;
};

inline constexpr const char* kPortRefused =
    "You must enter either the default Norvane port (41794) or a number greater than 1024.";
inline constexpr const char* kAddressRefused = "A valid IP address must be entered.";

// Reads the dialog's starting values from the settings.
SettingsDialogValues ReadSettingsDialog(const CConnectionSettings& connection);
// OK: checks the values first and writes nothing when they are refused;
// otherwise writes [XComm] DHCP, HostName, port and address, applies the
// gateway choice and says where to reconnect.
SettingsDialogResult ApplySettingsDialog(const CConnectionSettings& connection, CGatewayList& gateways,
                                         const SettingsDialogValues& values);

// A folder of the user's own for runtime state (IP tables, stop sockets):
// made with its parents and kept owner-only. 0 when it can be used, 1 when
// it is not a folder of this user, 2 when it cannot be made private.
int MakePrivateFolder(const std::string& folder);

}  // namespace velkorhosts
