/*
 * Turns the command line, the project's INI file and the gateway list into the settings the
 * runtime runs with and the controller address it connects to. ParseCommandLine settles which INI
 * file is used and collects overrides; CRuntimeSettings keeps both and goes to the file or the
 * registry at each read, so a changed value is seen by the next read. CGatewayList instead reads
 * its file once and keeps two sets of values, the applied ones and those being edited in a dialog.
 * CConnectionSettings ranks these sources when an address is asked for. The settings dialog writes
 * through the same objects, and there the order of the writes matters.
 */
#include "velkorhosts/hostsettings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "qvcore/controlsystem.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"
#include "qvcore/nocase.h"
#include "qvcore/paths.h"

namespace velkorhosts {

namespace {

// A whole decimal number (or 0x hex when hex is allowed) within min..max.
std::optional<int> ParseNumber(const std::string& text, int min, int max, bool hex) {
  // Signs, blanks and trailing characters are refused by the digit test below, so strtol only sees
  // digits. With hex allowed "0x1F" gives 31; a bare "0x" is too short for the prefix test, stays
  // decimal and fails at the 'x'.
  if (text.empty()) return std::nullopt;
  int base = 10;
  std::string digits = text;
  if (hex && digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits = digits.substr(2);
  }
  // The length limit comes before strtol, so an endless row of digits is refused here and not left
  // to overflow. Leading zeros count as digits too.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  for (char c : digits)
    if (!(base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
      return std::nullopt;
  const long value = std::strtol(digits.c_str(), nullptr, base);
  if (value < min || value > max) return std::nullopt;
  return static_cast<int>(value);
}

// Refuses blanks, control characters and DEL. The cast to unsigned char matters where char is
// signed: bytes from 0x80 up, as in UTF-8 text, would otherwise be negative and count as control
// characters.
bool IsPlainText(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

// An address value of the command line: at most 255 characters, without
// blanks; false with the reason, which names the option.
bool CheckAddress(const std::string& option, const std::string& value, std::string& error) {
  // The length is tested first, and its message gives only the number, so an overlong value is not
  // repeated in the error text.
  if (value.size() > 255) {
    error = "the value of '" + option + "' is " + std::to_string(value.size()) +
            " characters long; an address has at most 255";
    return false;
  }
  if (!IsPlainText(value)) {
    error = "the value of '" + option + "' must be an address without blanks: '" + value + "'";
    return false;
  }
  return true;
}

// The design program's form of the controller values, after "--":
// "host=ADDRESS ipid=0XHH port=PORT enableSSL=true|false", all four, each
// once, nothing else.
bool ParseControllerValues(const std::vector<std::string>& args, std::size_t first, RuntimeOverrides& o,
                           std::string& error) {
  // Catches options given before the "--". Options placed after it reach the loop below and are
  // refused there as unknown values. The discovery options may be combined with the controller
  // values.
  if (o.address || o.port || o.ipId) {
    error = "the values after '--' and the options --address, --port and --ipid cannot be given together";
    return false;
  }
  // One flag for each name. The loop finds the flag through a pointer, which serves both to refuse
  // a second use and to check at the end that all four were given. Values go into the overrides as
  // they are read, so these may be partly filled when false is returned.
  bool host = false, ipId = false, port = false, ssl = false;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only the first '=' separates name and value; a later one belongs to the value.
    const std::size_t eq = a.find('=');
    const std::string name = eq == std::string::npos ? a : a.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : a.substr(eq + 1);
    bool* seen = name == "host"        ? &host
                 : name == "ipid"      ? &ipId
                 : name == "port"      ? &port
                 : name == "enableSSL" ? &ssl
                                       : nullptr;
    // A known name without '=' is refused here as well, as "port" alone would be.
    if (!seen || eq == std::string::npos) {
      error = "unknown value after '--': '" + a + "' (expected host=, ipid=, port= and enableSSL=)";
      return false;
    }
    if (*seen) {
      error = "'" + name + "=' is given twice after '--'";
      return false;
    }
    *seen = true;
    if (name == "host") {
      if (!CheckAddress("host=", value, error)) return false;
      o.address = value;
    } else if (name == "ipid") {
      // The prefix is required here, unlike for --ipid: "ipid=0X1F" gives 31, while "ipid=31" is
      // refused, because it could be meant as decimal or as hexadecimal.
      const bool prefixed = value.size() > 2 && value[0] == '0' && (value[1] == 'X' || value[1] == 'x');
      std::optional<int> n = prefixed ? ParseNumber(value, 1, 255, true) : std::nullopt;
      if (!n) {
        error = "the value of 'ipid=' must be a hexadecimal number from 0X1 to 0Xff: '" + value + "'";
        return false;
      }
      o.ipId = n;
    } else if (name == "port") {
      std::optional<int> n = ParseNumber(value, 1, 65535, false);
      if (!n) {
        error = "the value of 'port=' must be a number from 1 to 65535: '" + value + "'";
        return false;
      }
      o.port = n;
    } else if (value == "true") {
      // The communication library speaks plain TCP only: connecting
      // without encryption where a secure connection was asked for would
      // hand the controller traffic over in clear.
      error =
          "enableSSL=true: this runtime cannot make a secure (SSL) connection; use enableSSL=false and the "
          "controller's plain port";
      return false;
    } else if (value != "false") {
      error = "the value of 'enableSSL=' must be true or false: '" + value + "'";
      return false;
    }
  }
  // Reached only when each value given was valid; this refuses a list that leaves one out, an
  // empty list after "--" included.
  if (!host || !ipId || !port || !ssl) {
    error = "after '--' host=, ipid=, port= and enableSSL= are all needed";
    return false;
  }
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: Velkor [options] [PROJECT-FOLDER | RUNTIME-INI | DISPLAY-LIST.qvx | PACKAGE.qvz]\n"
         "       Velkor PROJECT -- host=ADDRESS ipid=0XHH port=PORT enableSSL=false\n"
         "       Velkor stopVelkor\n"
         "Shows a compiled project (\"VAzar.qvx\" and its display list) and connects it to its controller.\n"
         "The runtime settings are read from \"Velkor.ini\" in the project folder (or the INI named);\n"
         "a packed project (.qvz) is unpacked into the user's cache folder first.\n"
         "The values after \"--\" (all four) override the settings like the options below.\n"
         "\"stopVelkor\" asks every running Velkor of this user to close.\n"
         "  --address ADDRESS            the controller's address or host name\n"
         "  --port PORT                  the controller's port (default 41794)\n"
         "  --ipid ID                    the panel's IP id (decimal or 0x hex, 1 to 255)\n"
         "  --discovery-bind-port PORT   the auto-discovery port listened on (0: any free port)\n"
         "  --discovery-send-port PORT   the auto-discovery port datagrams are sent to\n"
         "  --discovery-broadcast ADDR   the auto-discovery broadcast address\n"
         "  --version                    prints the version\n";
}

// On success the result takes one of three forms: stop alone, packagePath without an INI path, or
// iniPath with projectFolder. The version and help flags are set beside these and do not end the
// parsing, so a wrong argument after them still fails. After a failure only the error text is
// meaningful, since out may be partly filled.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  out = CommandLine{};
  if (args.size() == 1 && args[0] == "stopVelkor") {
    out.stop = true;
    return true;
  }
  // The whole line is searched before anything is parsed, so the word is refused in any position,
  // even as the value of an option.
  for (const std::string& a : args)
    if (a == "stopVelkor") {
      error = "'stopVelkor' is given alone";
      return false;
    }
  std::string last;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      if (last.empty()) {
        error = "'--' must follow the project to open";
        return false;
      }
      // Takes all remaining arguments, which is why the loop ends right after it.
      if (!ParseControllerValues(args, i + 1, out.overrides, error)) return false;
      break;
    }
    if (a == "--version") {
      out.version = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      out.help = true;
      continue;
    }
    // Whatever does not begin with "--" names the project; when several are given, the last one
    // counts.
    if (a.rfind("--", 0) != 0) {
      last = a;
      continue;
    }
    static const char* const kValued[] = {
        "--address", "--port", "--ipid", "--discovery-bind-port", "--discovery-send-port", "--discovery-broadcast"};
    bool known = false;
    for (const char* k : kValued) known = known || a == k;
    if (!known) {
      error = "unknown option '" + a + "'";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = "the option '" + a + "' needs a value";
      return false;
    }
    // Stepping the index here consumes the value, so the loop does not take it for an option or a
    // project name.
    const std::string& v = args[++i];
    RuntimeOverrides& o = out.overrides;
    if (a == "--address" || a == "--discovery-broadcast") {
      if (!CheckAddress(a, v, error)) return false;
      (a == "--address" ? o.address : o.broadcast) = v;
      continue;
    }
    const bool ipId = a == "--ipid";
    // Only the port listened on may be 0, which asks the system for a free one; a port to send or
    // connect to needs a real number.
    const int min = ipId ? 1 : (a == "--discovery-bind-port" ? 0 : 1);
    const int max = ipId ? 255 : 65535;
    // Hex is accepted for the IP id only: "--ipid 0x1F" and "--ipid 31" mean the same, but "--port
    // 0x50" is refused.
    std::optional<int> n = ParseNumber(v, min, max, ipId);
    if (!n) {
      error = "the value of '" + a + "' must be a number from " + std::to_string(min) + " to " + std::to_string(max) +
              ": '" + v + "'";
      return false;
    }
    if (a == "--port") o.port = n;
    if (ipId) o.ipId = n;
    if (a == "--discovery-bind-port") o.discoveryBindPort = n;
    if (a == "--discovery-send-port") o.discoverySendPort = n;
  }
  // Without a name the INI file of the current folder is meant. The folder test comes before the
  // extensions, so a folder called "hall.qvz" is opened as a folder and not as a package. A path
  // that does not exist is judged by its extension alone.
  std::filesystem::path ini = last.empty() ? std::filesystem::path("Velkor.ini") : std::filesystem::path(last);
  std::error_code ec;
  if (std::filesystem::is_directory(ini, ec)) {
    ini /= "Velkor.ini";
  } else if (qv::EqualNoCase(ini.extension().string(), ".qvz")) {
    // The INI path and project folder stay empty here: a package has neither until it is unpacked.
    out.packagePath = std::filesystem::absolute(ini, ec).string();
    return true;
  } else if (qv::EqualNoCase(ini.extension().string(), ".qvx")) {
    // A display list is opened with the settings of its folder.
    ini = ini.parent_path().empty() ? std::filesystem::path("Velkor.ini") : ini.parent_path() / "Velkor.ini";
  } else if (!qv::EqualNoCase(ini.extension().string(), ".ini")) {
    // The runtime writes into its settings file (the window's position
    // when it closes): a compiled project's own file, or any other file
    // named here, must not become it.
    error = "'" + last + "' is neither a project folder nor a runtime settings file (.ini)";
    return false;
  }
  // Made absolute before the folder is taken from it, so a bare "Velkor.ini" started in /home/p
  // gives the project folder "/home/p/" and not an empty one.
  ini = std::filesystem::absolute(ini, ec);
  out.iniPath = ini.string();
  out.projectFolder = ini.parent_path().string();
  // The folder ends in exactly one '/', so file names can be appended directly; the root folder
  // already ends in one.
  if (out.projectFolder.empty() || out.projectFolder.back() != '/') out.projectFolder += '/';
  return true;
}

// ---- CRuntimeSettings ----

CRuntimeSettings::CRuntimeSettings(const CommandLine& line) : CRuntimeSettings(line.iniPath, line.overrides) {}

CRuntimeSettings::CRuntimeSettings(std::string iniPath, RuntimeOverrides overrides)
    : m_iniPath(std::move(iniPath)), m_overrides(std::move(overrides)) {
  // The folder keeps its slash: "/p/Velkor.ini" gives "/p/", and a name without a folder gives
  // "./".
  const std::size_t slash = m_iniPath.find_last_of('/');
  m_folder = slash == std::string::npos ? std::string("./") : m_iniPath.substr(0, slash + 1);
}

// The cast to int lets a negative number in the file show as negative, which the callers test for
// to fall back to their defaults.
int CRuntimeSettings::GetInt(const char* section, const char* key, int defaultValue) const {
  return static_cast<int>(GetPrivateProfileInt(section, key, defaultValue, m_iniPath.c_str()));
}

// Starts from the script host's own defaults and replaces a limit only when the file holds a
// usable one. A time limit of 0 is ignored, while 0 is passed on for the number of stops and for
// the memory.
CScriptHost::Settings CRuntimeSettings::GetScriptSettings() const {
  CScriptHost::Settings s;
  const int time = GetInt("Velkor", "ScriptTimeLimit", static_cast<int>(s.timeLimitMs));
  if (time > 0) s.timeLimitMs = static_cast<unsigned>(time);
  const int stops = GetInt("Velkor", "ScriptStopsBeforeDisable", static_cast<int>(s.stopsBeforeDisable));
  if (stops >= 0) s.stopsBeforeDisable = static_cast<unsigned>(stops);
  const int memoryMiB = GetInt("Velkor", "ScriptMemoryLimit", static_cast<int>(s.memoryLimitBytes >> 20));
  // Widened to 64 bits before the shift: 2048 MiB is already 2^31 bytes and would not fit an int.
  if (memoryMiB >= 0) s.memoryLimitBytes = static_cast<std::uint64_t>(memoryMiB) << 20;
  return s;
}

unsigned CRuntimeSettings::GetPartialFrameTimeout() const {
  const int ms = GetInt("Velkor", "PartialFrameTimeout", 5000);
  // A negative time gives the default again; 0 is passed on as it is.
  return ms >= 0 ? static_cast<unsigned>(ms) : 5000u;
}

std::string CRuntimeSettings::GetText(const char* section, const char* key, const char* defaultValue, int size) const {
  // One byte longer than the size passed on and filled with zeros, so the text is terminated even
  // if the call fills all of that size.
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
  GetPrivateProfileString(section, key, defaultValue, buffer.data(), static_cast<DWORD>(size), m_iniPath.c_str());
  return buffer.data();
}

bool CRuntimeSettings::WriteText(const char* section, const char* key, const std::string& value) const {
  return WritePrivateProfileString(section, key, value.c_str(), m_iniPath.c_str()) != 0;
}

bool CRuntimeSettings::WriteInt(const char* section, const char* key, int value) const {
  return WriteText(section, key, std::to_string(value));
}

std::string CRuntimeSettings::GetTitle() const {
  return GetProjectName() + (IsSimulation() ? " - Simulation" : " - Velkor");
}

int CRuntimeSettings::GetZOrder() const {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kUserKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD value = 0, type = 0, size = sizeof value;
  const LONG rc = RegQueryValueEx(key, "zorder", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // A missing value, one of another type, or one too large for a DWORD counts as off; any DWORD
  // other than 0 counts as on.
  return rc == ERROR_SUCCESS && type == REG_DWORD && value != 0 ? 1 : 0;
}

bool CRuntimeSettings::SetZOrder(int on) const {
  HKEY key = nullptr;
  // Creates the key when it is missing, so the first change by a user works without any setup.
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kUserKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const DWORD value = on ? 1 : 0;
  const LONG rc = RegSetValueEx(key, "zorder", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

unsigned short CRuntimeSettings::GetDiscoveryBindPort() const {
  // Taken from the command line or the default; the INI file has no say. ParseCommandLine limits
  // the number to 0 to 65535, so the cast loses nothing of it.
  return static_cast<unsigned short>(m_overrides.discoveryBindPort.value_or(qv::kDefaultControllerPort));
}

unsigned short CRuntimeSettings::GetDiscoverySendPort() const {
  return static_cast<unsigned short>(m_overrides.discoverySendPort.value_or(qv::kDefaultControllerPort));
}

std::string CRuntimeSettings::GetDiscoveryBroadcast() const {
  return m_overrides.broadcast.value_or("255.255.255.255");
}

// ---- CGatewayList ----

void CGatewayList::SetFile(const std::string& path, int allowed) {
  m_allowed = allowed;
  // An empty path keeps the file set before. Entries already read stay as well, since Load reads
  // only once.
  if (!path.empty()) m_path = path;
}

// Returns the number of gateways, 0 when there is no list. The file must still exist on later
// calls, even though its entries are then taken from memory. A file without a usable count is not
// marked as read, so the next call tries it again.
int CGatewayList::Load() {
  std::error_code ec;
  if (m_path.empty() || !std::filesystem::is_regular_file(m_path, ec)) return 0;
  const char* file = m_path.c_str();
  // The list is read once per object: a file changed since keeps the
  // entries read then (and their count).
  if (m_read) return GetCount();
  const int count = static_cast<int>(GetPrivateProfileInt(kSection, "Count", 0, file));
  if (count <= 0) return 0;
  // A count far beyond what a file can name is a damaged file.
  if (count > 4096) return 0;
  m_entries.assign(static_cast<std::size_t>(count), CGatewayEntry{});
  char buffer[261];
  // The file counts from 1 and the vector from 0: "Alias1" goes to entry 0. Missing keys leave an
  // empty text or port 0, and the entry keeps its place.
  for (int i = 1; i <= count; ++i) {
    CGatewayEntry& e = m_entries[static_cast<std::size_t>(i - 1)];
    const std::string n = std::to_string(i);
    GetPrivateProfileString(kSection, ("Alias" + n).c_str(), "", buffer, sizeof buffer - 1, file);
    e.alias = buffer;
    GetPrivateProfileString(kSection, ("Address" + n).c_str(), "", buffer, sizeof buffer - 1, file);
    e.address = buffer;
    e.port = static_cast<int>(GetPrivateProfileInt(kSection, ("Port" + n).c_str(), 0, file));
  }
  m_read = true;
  GetPrivateProfileString(kSection, "Default", "", buffer, sizeof buffer - 1, file);
  m_defaultAlias = buffer;
  // A stored default alias is what turns the gateway on at start; ApplyDialog clears it in the
  // file to keep it off.
  if (!m_defaultAlias.empty()) {
    m_useGateway = true;
    m_setAsDefault = true;
  }
  // When SetFile was given 0, the gateway is used even though no default is stored.
  if (m_allowed == 0) m_useGateway = true;
  // The dialog starts from the applied values; from here on the two sets differ until the dialog
  // is applied or discarded.
  m_dlgUseGateway = m_useGateway;
  m_dlgSetAsDefault = m_setAsDefault;
  m_dlgAlias = m_defaultAlias;
  m_selected = FindAlias(m_dlgAlias);
  m_loaded = true;
  return GetCount();
}

int CGatewayList::FindAlias(const std::string& alias) const {
  // The first of several equal aliases wins. An empty alias matches an entry without one, so
  // callers that need a real choice test for empty first.
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (qv::EqualNoCase(m_entries[i].alias, alias)) return static_cast<int>(i);
  return -1;
}

// Loads the list itself, so no call has to come before it. On 0 the address and port are left as
// they were, and the caller can go on to its next source.
int CGatewayList::GetDefaultGateway(std::string& address, int& port) {
  if (Load() == 0 || m_defaultAlias.empty() || !m_useGateway) return 0;
  const int i = FindAlias(m_defaultAlias);
  if (i < 0) return 0;
  address = m_entries[static_cast<std::size_t>(i)].address;
  port = m_entries[static_cast<std::size_t>(i)].port;
  return 1;
}

void CGatewayList::ShowGatewayMode(IGatewayDialog& dialog) {
  dialog.SetGatewayMode(true);
  dialog.SelectAlias(m_dlgAlias);
  // Without a selected entry, as when the alias is not in the list, the address and port shown are
  // left alone.
  if (const CGatewayEntry* e = GetSelected()) dialog.ShowGateway(e->address, std::to_string(e->port));
  dialog.SetSetAsDefault(m_dlgSetAsDefault);
}

void CGatewayList::FillDialog(IGatewayDialog& dialog) {
  if (!m_loaded) return;
  // The aliases are added before one is selected, since the selection refers to the filled list.
  for (const CGatewayEntry& e : m_entries) dialog.AddAlias(e.alias);
  dialog.SelectAlias(m_dlgAlias);
  if (!m_dlgUseGateway)
    dialog.SetGatewayMode(false);
  else
    ShowGatewayMode(dialog);
}

// Changes only the dialog's values and the selection, never the applied ones. Returns whether the
// id belongs to the gateway part, so the caller can handle the others itself.
bool CGatewayList::OnCommand(IGatewayDialog& dialog, int id, bool checked, const std::string& text) {
  switch (id) {
    case kIdSetAsDefault: m_dlgSetAsDefault = checked; return true;
    case kIdAlias: {
      // Cut to the longest alias that Load can read into its buffer, so that a typed alias and a
      // stored one can be equal.
      const std::string alias = text.substr(0, 259);
      if (qv::EqualNoCase(alias, m_dlgAlias)) return true;
      m_dlgAlias = alias;
      m_selected = FindAlias(alias);
      if (const CGatewayEntry* e = GetSelected()) dialog.ShowGateway(e->address, std::to_string(e->port));
      return true;
    }
    case kIdModifyGateway:
      // The chosen alias stays, so going back to the gateway mode shows the same entry again.
      m_dlgUseGateway = false;
      dialog.SetGatewayMode(false);
      return true;
    case kIdSelectGateway:
      m_dlgUseGateway = true;
      ShowGatewayMode(dialog);
      return true;
    default: return false;
  }
}

int CGatewayList::ApplyDialog() {
  // The result tells the caller what to do: 0 no gateway is used, 1 a gateway was newly turned on
  // or changed, 2 the gateway stays the same. It has to be found before the applied values are
  // overwritten below. With "Hall" applied, choosing "Lobby" gives 1 and "HALL" gives 2, as case
  // does not count.
  int result = 2;
  if (!m_dlgUseGateway)
    result = 0;
  else if (!m_useGateway || (!m_dlgAlias.empty() && !qv::EqualNoCase(m_dlgAlias, m_defaultAlias)))
    result = 1;
  // The file gets the alias only when it is to be the default. Otherwise an empty one is written:
  // the chosen gateway then serves this run, and the next start does not take it up.
  if (!m_path.empty())
    WritePrivateProfileString(kSection, "Default", m_dlgUseGateway && m_dlgSetAsDefault ? m_dlgAlias.c_str() : "",
                              m_path.c_str());
  m_useGateway = m_dlgUseGateway;
  m_setAsDefault = m_dlgSetAsDefault;
  m_defaultAlias = m_dlgAlias;
  return result;
}

void CGatewayList::DiscardDialog() {
  m_dlgUseGateway = m_useGateway;
  m_dlgSetAsDefault = m_setAsDefault;
  m_dlgAlias = m_defaultAlias;
  // The selection is shared by both sets of values, so it has to be found again for the restored
  // alias.
  m_selected = FindAlias(m_dlgAlias);
}

// ---- CConnectionSettings ----

int CConnectionSettings::ReadControllerAddress(std::string& address, int& port) const {
  port = m_settings.GetInt("XComm", "port", static_cast<int>(qv::kDefaultControllerPort));
  address = m_settings.GetText("XComm", "address", CRuntimeSettings::kDefaultAddress);
  // Tells only whether the port is usable; the address may still be empty, which
  // GetConnectionAddress checks.
  return port > 0 ? 1 : 0;
}

int CConnectionSettings::ReadHostName(std::string& name, int& port) const {
  // The host name and the numeric address share this one "port" key, so writing either of them
  // sets the port of both.
  port = m_settings.GetInt("XComm", "port", static_cast<int>(qv::kDefaultControllerPort));
  name = m_settings.GetText("XComm", "HostName", "");
  return port > 0 ? 1 : 0;
}

int CConnectionSettings::ReadDhcp() const { return m_settings.GetInt("XComm", "DHCP", 0); }

std::optional<std::uint32_t> ParseDottedAddress(const std::string& text) {
  std::uint32_t ip = 0;
  int parts = 0;
  std::size_t i = 0;
  while (parts < 4) {
    std::size_t j = i;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j == i || j - i > 3) return std::nullopt;
    const int value = std::atoi(text.substr(i, j - i).c_str());
    if (value > 255) return std::nullopt;
    ip = ip << 8 | static_cast<std::uint32_t>(value);
    ++parts;
    if (parts < 4) {
      if (j >= text.size() || text[j] != '.') return std::nullopt;
      // Steps over the dot; if the text ends there, as in "1.2.3.", the next round finds no digit
      // and refuses it.
      i = j + 1;
    } else if (j != text.size()) {
      return std::nullopt;
    }
  }
  return ip;
}

std::string FormatDottedAddress(std::uint32_t ip) {
  char text[20];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", ip >> 24 & 0xFF, ip >> 16 & 0xFF, ip >> 8 & 0xFF, ip & 0xFF);
  return text;
}

int CConnectionSettings::GetControllerIp(std::uint32_t& ip, int& port) const {
  std::string address;
  // The result is ignored on purpose: the port is handed back in any case, also when the address
  // is a host name and 0 is returned.
  ReadControllerAddress(address, port);
  ip = 0;
  if (address.empty()) return 0;
  std::optional<std::uint32_t> parsed = ParseDottedAddress(address);
  if (!parsed) return 0;
  ip = *parsed;
  return 1;
}

// The first source that applies wins: the address option, the default gateway, the host name when
// DHCP is on, then the address in the INI file.
int CConnectionSettings::GetConnectionAddress(std::string& address, int& port) const {
  const RuntimeOverrides& o = m_settings.GetOverrides();
  int found = 0;
  if (o.address) {
    address = *o.address;
    // An address from the command line takes the port from the INI file, not from a gateway,
    // unless a port option follows below.
    port = m_settings.GetInt("XComm", "port", static_cast<int>(qv::kDefaultControllerPort));
    found = 1;
  } else if (m_gateways && m_gateways->GetDefaultGateway(address, port)) {
    found = 1;
  } else if (ReadDhcp()) {
    found = ReadHostName(address, port);
  } else {
    found = ReadControllerAddress(address, port);
  }
  // The port option goes with whichever source gave the address: a gateway listed with port 41794
  // and "--port 5000" give the gateway's address with port 5000.
  if (o.port) port = *o.port;
  // An entry can lack its address or port in the file, so both are checked here, after the
  // override.
  return found && !address.empty() && port > 0 ? 1 : 0;
}

void CConnectionSettings::WriteDhcp(int on) const { m_settings.WriteInt("XComm", "DHCP", on); }

void CConnectionSettings::WriteHostName(const std::string& name, int port) const {
  m_settings.WriteInt("XComm", "port", port);
  m_settings.WriteText("XComm", "HostName", name);
}

void CConnectionSettings::WriteControllerAddress(std::uint32_t ip, int port) const {
  m_settings.WriteInt("XComm", "port", port);
  m_settings.WriteText("XComm", "address", FormatDottedAddress(ip));
}

SettingsDialogValues ReadSettingsDialog(const CConnectionSettings& connection) {
  SettingsDialogValues v;
  v.dhcp = connection.ReadDhcp() != 0;
  int port = 0;
  connection.ReadHostName(v.hostName, port);
  // Reads the same port key as the line before. The IP stays 0 when the stored address is a host
  // name.
  connection.GetControllerIp(v.ip, port);
  v.portText = std::to_string(static_cast<unsigned>(port));
  return v;
}

SettingsDialogResult ApplySettingsDialog(const CConnectionSettings& connection, CGatewayList& gateways,
                                         const SettingsDialogValues& values) {
  SettingsDialogResult r;
  // Both checks come before the first write, so refused values change neither the file nor the
  // gateway list. The focus and message tell the dialog which field to return to.
  std::optional<int> port = ParseNumber(values.portText, 0, 65535, false);
  // The lowest port accepted is 1025; text that is no number is refused with the same message.
  if (!port || *port <= 1024) {
    r.focus = 1016;
    r.message = kPortRefused;
    return r;
  }
  // With DHCP on, the host name is what counts, so an IP of 0 is let through.
  if (!values.dhcp && values.ip == 0) {
    r.focus = 1002;
    r.message = kAddressRefused;
    return r;
  }
  connection.WriteDhcp(values.dhcp ? 1 : 0);
  // Must come before WriteControllerAddress: both write the shared port key, and the second call
  // replaces the default port by the one the user chose. The other way round the choice would be
  // lost.
  connection.WriteHostName(values.hostName.substr(0, 256), static_cast<int>(qv::kDefaultControllerPort));
  connection.WriteControllerAddress(values.ip, *port);
  r.saved = true;
  const int applied = gateways.ApplyDialog();
  // The same gateway stays in use, so the new address in the file does not affect the running
  // connection: saved, but no reconnect.
  if (applied == 2) return r;
  std::string address;
  int p = 0;
  // Depends on ApplyDialog having run, because GetDefaultGateway looks up the alias applied there.
  // If the lookup fails, the settings remain saved and no reconnect is asked for.
  const int ok = applied == 1 ? gateways.GetDefaultGateway(address, p) : connection.ReadControllerAddress(address, p);
  if (ok) {
    r.reconnect = true;
    r.address = address;
    r.port = p;
  }
  return r;
}

int MakePrivateFolder(const std::string& folder) { return qv::MakePrivateFolder(folder); }

}  // namespace velkorhosts
