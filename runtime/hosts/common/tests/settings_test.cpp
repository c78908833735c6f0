// The runtime's settings: the command line, the runtime INI with its
// defaults and what is written back, the gateway list and the Gateway
// Settings dialog's rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "velkorhosts/hostsettings.h"

using namespace velkorhosts;

namespace {

// Binary mode keeps every "\r\n" and NUL byte, so tests can compare whole files byte for byte. A
// file that cannot be opened reads as an empty string rather than failing.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The stream closes when the function returns, so the text is on disk
// before the code under test opens the file.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Gives each test two temporary folders: dir plays the project folder, user takes the place of the
// user's own settings folder. Neither INI exists until a test or the code under test writes it, so
// a test that writes nothing runs on a missing file.
class SettingsTest : public ::testing::Test {
 protected:
  qvtest::TempDir dir;
  qvtest::TempDir user;
  std::string Ini() const { return dir.path().string() + "/Velkor.ini"; }
  std::string Gateways() const { return dir.path().string() + "/Gateway.ini"; }
  void SetUp() override { qv::SetSettingsFolder(user.path().string().c_str()); }
  // Runs before the fixture's members are destroyed, so the settings folder is switched away from
  // user while that folder still exists.
  void TearDown() override { qv::SetSettingsFolder(""); }
};

// ---- the command line ----

TEST_F(SettingsTest, CommandLineOptionsOverrideAndTheLastPlainArgumentNamesTheIni) {
  CommandLine line;
  std::string error;
  // Two plain arguments are given, "ignored.ini" and then Ini(); the later one must win. The
  // numbers also cover a hexadecimal IP id (0x1F is 31) and 0, which is valid for the bind port
  // but not for --port.
  ASSERT_TRUE(ParseCommandLine(
      {"--address", "127.0.0.1", "--port", "5000", "--ipid", "0x1F", "--discovery-bind-port", "0",
       "--discovery-send-port", "41795", "--discovery-broadcast", "127.255.255.255", "ignored.ini", Ini()},
      line, error))
      << error;
  EXPECT_EQ(line.iniPath, Ini());
  // The project folder is derived from the INI's path and keeps its closing slash.
  EXPECT_EQ(line.projectFolder, dir.path().string() + "/");
  EXPECT_EQ(*line.overrides.address, "127.0.0.1");
  EXPECT_EQ(*line.overrides.port, 5000);
  EXPECT_EQ(*line.overrides.ipId, 0x1F);
  EXPECT_EQ(*line.overrides.discoveryBindPort, 0);
  EXPECT_EQ(*line.overrides.discoverySendPort, 41795);
  EXPECT_EQ(*line.overrides.broadcast, "127.255.255.255");
  // A folder stands for the "Velkor.ini" in it.
  ASSERT_TRUE(ParseCommandLine({dir.path().string()}, line, error));
  EXPECT_EQ(line.iniPath, Ini());
}

// The runtime writes its window position into its settings file when it
// closes: a compiled project's file (the display list, a package) or any
// other file named in place of the settings must never become that file.
TEST_F(SettingsTest, OnlyAFolderOrAnIniFileNamesTheSettings) {
  const std::string displayList = dir.path().string() + "/Lobby.qvx";
  const std::string package = dir.path().string() + "/Lobby.qvz";
  const std::string other = dir.path().string() + "/Lobby.txt";
  // The length 4 is needed because the first byte is NUL: built from a plain C string, the text
  // would be empty. The comparison at the end of the test builds its expected value the same way.
  WriteText(displayList, std::string("\x00\x01\x02\x03", 4));
  WriteText(package, "PK\x03\x04");
  // Lobby.txt is never created, so it is refused by its name and not by its content.
  // "stopVelkorNow" only begins like the stop word; a longer word must not stop a running program
  // but be reported as a bad project.
  const struct {
    std::string arg;
    std::string message;
  } cases[] = {
      {other, "'" + other + "' is neither a project folder nor a runtime settings file (.ini)"},
      {"stopVelkorNow", "'stopVelkorNow' is neither a project folder nor a runtime settings file (.ini)"},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine({c.arg}, line, error)) << c.arg;
    EXPECT_EQ(error, c.message);
  }
  // A display list stands for the settings beside it; a package is opened
  // (unpacked) before its settings are known.
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({displayList}, line, error)) << error;
  EXPECT_EQ(line.iniPath, Ini());
  ASSERT_TRUE(ParseCommandLine({package}, line, error)) << error;
  EXPECT_EQ(line.packagePath, package);
  EXPECT_EQ(line.iniPath, "");
  // A settings file that does not exist yet is made on the first write.
  ASSERT_TRUE(ParseCommandLine({dir.path().string() + "/Other.INI"}, line, error)) << error;
  // The extension is matched without regard to case, and the path is kept as typed.
  EXPECT_EQ(line.iniPath, dir.path().string() + "/Other.INI");
  // Parsing a display list's name only leads to the INI beside it; the display list itself must
  // keep its bytes.
  EXPECT_EQ(ReadText(displayList), std::string("\x00\x01\x02\x03", 4));
}

TEST_F(SettingsTest, CommandLineMistakesAreNamed) {
  // The two lengths sit on either side of the limit. The last case of the table pairs the
  // 255-character address with a bad port: the error then names the port, which proves that the
  // address passed.
  const std::string longest(255, 'a'), tooLong(256, 'a');
  // The numbers probe both ends of each range: 0 and 65536 for a port of 1 to 65535, 256 for an IP
  // id of 1 to 255. "12ab" shows that the whole text must be a number, and "-1" that a value may
  // start with a dash without being taken for an option.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--colour", "red"}, "unknown option '--colour'"},
      {{"--port"}, "the option '--port' needs a value"},
      {{"--port", "0"}, "the value of '--port' must be a number from 1 to 65535: '0'"},
      {{"--port", "65536"}, "the value of '--port' must be a number from 1 to 65535: '65536'"},
      {{"--port", "12ab"}, "the value of '--port' must be a number from 1 to 65535: '12ab'"},
      {{"--ipid", "256"}, "the value of '--ipid' must be a number from 1 to 255: '256'"},
      {{"--discovery-bind-port", "-1"}, "the value of '--discovery-bind-port' must be a number from 0 to 65535: '-1'"},
      {{"--address", "a b"}, "the value of '--address' must be an address without blanks: 'a b'"},
      {{"--address", tooLong}, "the value of '--address' is 256 characters long; an address has at most 255"},
      {{"--discovery-broadcast", tooLong},
       "the value of '--discovery-broadcast' is 256 characters long; an address has at most 255"},
      {{"--address", longest, "--port", "0"}, "the value of '--port' must be a number from 1 to 65535: '0'"},
  };
  // Each case gets a fresh line and error, so a message left from the case before cannot make the
  // next one pass.
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, line, error)) << c.message;
    EXPECT_EQ(error, c.message);
  }
}

// The design program's lines: "stopVelkor" alone, and the project followed
// by "-- host=H ipid=0Xhh port=P enableSSL=false".
TEST_F(SettingsTest, TheDesignProgramsLinesAreTakenStrictly) {
  const std::string p = dir.path().string();
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"stopVelkor"}, line, error)) << error;
  EXPECT_TRUE(line.stop);
  // The hexadecimal prefix is accepted as "0X" here and as "0x" in the calls below, and the digits
  // in either case: 0X1f gives 31.
  ASSERT_TRUE(ParseCommandLine({p, "--", "host=ctl.local", "ipid=0X1f", "port=41794", "enableSSL=false"}, line, error))
      << error;
  // The same CommandLine held stop = true from the parse before, so this shows that each parse
  // starts afresh instead of adding to the old result.
  EXPECT_FALSE(line.stop);
  EXPECT_EQ(line.iniPath, Ini());
  EXPECT_EQ(*line.overrides.address, "ctl.local");
  EXPECT_EQ(*line.overrides.ipId, 0x1F);
  EXPECT_EQ(*line.overrides.port, 41794);
  // The order after "--" is free.
  ASSERT_TRUE(ParseCommandLine({p, "--", "enableSSL=false", "port=5000", "ipid=0xFE", "host=10.0.0.1"}, line, error));
  EXPECT_EQ(*line.overrides.ipId, 0xFE);
  // The values override the settings file as the options do.
  WriteText(Ini(), "[XComm]\r\nport=41794\r\nAddress=192.168.1.9\r\n");
  ASSERT_TRUE(ParseCommandLine({p, "--", "host=10.0.0.1", "ipid=0x3", "port=5000", "enableSSL=false"}, line, error));
  const CRuntimeSettings settings(line);
  std::string address;
  int port = 0;
  EXPECT_EQ(CConnectionSettings(settings, nullptr).GetConnectionAddress(address, port), 1);
  EXPECT_EQ(address, "10.0.0.1");
  EXPECT_EQ(port, 5000);

  // The list of expected names is shared by the "unknown value" messages below, so a change of
  // that wording is made in one place.
  const std::string usage = "host=, ipid=, port= and enableSSL=";
  // Each value is checked as it is met, before the test for completeness: "host=" on its own
  // reports the bad address and not the three missing values. Only when every value given is good
  // does the "all needed" message appear. After "--" an option such as --port is an unknown value
  // like any other.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"stopVelkor", p}, "'stopVelkor' is given alone"},
      {{p, "stopVelkor"}, "'stopVelkor' is given alone"},
      {{"--", "host=a", "ipid=0X3", "port=1", "enableSSL=false"}, "'--' must follow the project to open"},
      {{p, "--"}, "after '--' host=, ipid=, port= and enableSSL= are all needed"},
      {{p, "--", "host=a", "ipid=0X3", "port=1"}, "after '--' host=, ipid=, port= and enableSSL= are all needed"},
      {{p, "--", "host=a", "ipid=0X3", "port=1", "enableSSL=false", "host=b"}, "'host=' is given twice after '--'"},
      {{p, "--", "host=a", "ipid=0X3", "port=1", "enableSSL=false", p},
       "unknown value after '--': '" + p + "' (expected " + usage + ")"},
      {{p, "--", "colour=red"}, "unknown value after '--': 'colour=red' (expected " + usage + ")"},
      {{p, "--", "host"}, "unknown value after '--': 'host' (expected " + usage + ")"},
      {{p, "--", "--port", "1"}, "unknown value after '--': '--port' (expected " + usage + ")"},
      {{p, "--", "host="}, "the value of 'host=' must be an address without blanks: ''"},
      {{p, "--", "host=a b"}, "the value of 'host=' must be an address without blanks: 'a b'"},
      {{p, "--", "host=" + std::string(300, 'h')},
       "the value of 'host=' is 300 characters long; an address has at most 255"},
      {{p, "--", "ipid=31"}, "the value of 'ipid=' must be a hexadecimal number from 0X1 to 0Xff: '31'"},
      {{p, "--", "ipid=0X"}, "the value of 'ipid=' must be a hexadecimal number from 0X1 to 0Xff: '0X'"},
      {{p, "--", "ipid=0X100"}, "the value of 'ipid=' must be a hexadecimal number from 0X1 to 0Xff: '0X100'"},
      {{p, "--", "ipid=0X0"}, "the value of 'ipid=' must be a hexadecimal number from 0X1 to 0Xff: '0X0'"},
      {{p, "--", "port=0"}, "the value of 'port=' must be a number from 1 to 65535: '0'"},
      {{p, "--", "port=65536"}, "the value of 'port=' must be a number from 1 to 65535: '65536'"},
      {{p, "--", "port=0x10"}, "the value of 'port=' must be a number from 1 to 65535: '0x10'"},
      {{p, "--", "enableSSL=yes"}, "the value of 'enableSSL=' must be true or false: 'yes'"},
      {{p, "--", "host=a", "ipid=0X3", "port=41796", "enableSSL=true"},
       "enableSSL=true: this runtime cannot make a secure (SSL) connection; use enableSSL=false and the "
       "controller's plain port"},
      {{"--port", "5000", p, "--", "host=a", "ipid=0X3", "port=1", "enableSSL=false"},
       "the values after '--' and the options --address, --port and --ipid cannot be given together"},
  };
  for (const auto& c : cases) {
    // Only the CommandLine is new for each case; error is shared, so every refused parse has to
    // replace the text of the one before.
    CommandLine bad;
    EXPECT_FALSE(ParseCommandLine(c.args, bad, error)) << c.message;
    EXPECT_EQ(error, c.message);
  }
}

// ---- the runtime INI ----

TEST_F(SettingsTest, MissingKeysTakeTheirDefaults) {
  // No test code has written the INI, so a missing file must behave like a file with all its keys
  // missing. The empty braces stand for no overrides from the command line.
  CRuntimeSettings s(Ini(), {});
  EXPECT_EQ(s.IsSimulation(), 0);
  EXPECT_EQ(s.GetTitle(), "Lumeo 2 - Velkor");
  CConnectionSettings c(s, nullptr);
  std::string address;
  int port = 0;
  EXPECT_EQ(c.ReadControllerAddress(address, port), 1);
  EXPECT_EQ(address, "127.0.0.1");
  EXPECT_EQ(port, 41794);
  EXPECT_EQ(s.GetDiscoveryBindPort(), 41794);
  EXPECT_EQ(s.GetDiscoverySendPort(), 41794);
  EXPECT_EQ(s.GetDiscoveryBroadcast(), "255.255.255.255");
}

TEST_F(SettingsTest, TheLimitsOfScriptsAndConnectionsAreReadBesideEachOther) {
  // [Velkor] ScriptTimeLimit, ScriptStopsBeforeDisable, ScriptMemoryLimit
  // (MiB) and PartialFrameTimeout; what is no number or negative keeps the
  // default.
  const struct {
    const char* ini;
    unsigned timeMs, stops;
    // The INI gives the memory limit in MiB and the settings hold bytes in 64 bits:
    // ScriptMemoryLimit=64 becomes 64 << 20, which is 67108864. Zero is a value of its own and is
    // kept as 0; it does not fall back to the 256 MiB default as -3 does.
    std::uint64_t memory;
    unsigned partialMs;
  } cases[] = {
      {"", 5000, 3, 256ull << 20, 5000},
      {"ScriptTimeLimit=800\r\nScriptStopsBeforeDisable=0\r\nScriptMemoryLimit=64\r\nPartialFrameTimeout=2500\r\n", 800,
       0, 64ull << 20, 2500},
      {"ScriptTimeLimit=-1\r\nScriptStopsBeforeDisable=-2\r\nScriptMemoryLimit=-3\r\nPartialFrameTimeout=-4\r\n", 5000,
       3, 256ull << 20, 5000},
      {"ScriptMemoryLimit=0\r\nPartialFrameTimeout=0\r\n", 5000, 3, 0, 0},
  };
  for (const auto& c : cases) {
    // The same file is overwritten for each case, so the settings object is built after the write
    // and anew each time.
    WriteText(Ini(), std::string("[Velkor]\r\n") + c.ini);
    CRuntimeSettings settings(Ini(), {});
    const CScriptHost::Settings s = settings.GetScriptSettings();
    EXPECT_EQ(s.timeLimitMs, c.timeMs) << c.ini;
    EXPECT_EQ(s.stopsBeforeDisable, c.stops) << c.ini;
    EXPECT_EQ(s.memoryLimitBytes, c.memory) << c.ini;
    EXPECT_EQ(settings.GetPartialFrameTimeout(), c.partialMs) << c.ini;
  }
}

TEST_F(SettingsTest, TheTitleSaysSimulation) {
  // The title draws on two sections: the project's name from [Title] and the simulation flag from
  // [Velkor].
  WriteText(Ini(), "[Velkor]\r\nsimulation=1\r\n[Title]\r\nProjectName=Kitchen\r\n");
  EXPECT_EQ(CRuntimeSettings(Ini(), {}).GetTitle(), "Kitchen - Simulation");
}

TEST_F(SettingsTest, ControllerAddressesInTheIpControlsForm) {
  const struct {
    const char* address;
    std::uint32_t ip;
    int ok;
  } cases[] = {
      {"10.1.2.3", 0x0A010203u, 1}, {"192.168.0.255", 0xC0A800FFu, 1}, {"", 0, 0},           {"10.1.2", 0, 0},
      {"10.1.2.300", 0, 0},         {"controller.local", 0, 0},        {"10.1.2.3.4", 0, 0},
  };
  for (const auto& c : cases) {
    WriteText(Ini(), std::string("[XComm]\r\naddress=") + c.address + "\r\nport=41794\r\n");
    CRuntimeSettings s(Ini(), {});
    CConnectionSettings conn(s, nullptr);
    // Starts at 99 so that a failing call has to set the result to 0 itself; a call that left it
    // alone would be caught.
    std::uint32_t ip = 99;
    int port = 0;
    EXPECT_EQ(conn.GetControllerIp(ip, port), c.ok) << c.address;
    EXPECT_EQ(ip, c.ip) << c.address;
  }
}

TEST_F(SettingsTest, WritesKeepTheFormatsOfTheIni) {
  CRuntimeSettings s(Ini(), {});
  CConnectionSettings c(s, nullptr);
  c.WriteDhcp(1);
  c.WriteHostName("ctrl", 41794);
  // The order of the lines records the order of the first writes. WriteHostName adds port=41794
  // and then HostName; this call changes the port to 50000 in its place and appends only the
  // address, so port stays above HostName.
  c.WriteControllerAddress(0x0A010203u, 50000);
  EXPECT_EQ(ReadText(Ini()), "[XComm]\r\nDHCP=1\r\nport=50000\r\nHostName=ctrl\r\naddress=10.1.2.3\r\n");
}

// ---- where to connect ----

TEST_F(SettingsTest, ConnectionAddressPrecedence) {
  WriteText(Gateways(),
            "[Gateway List]\r\nCount=1\r\nAlias1=Main\r\nAddress1=10.9.9.9\r\nPort1=41800\r\nDefault=main\r\n");
  const struct {
    const char* ini;
    RuntimeOverrides overrides;
    bool gateway;
    const char* address;
    int port;
  } cases[] = {
      {"[XComm]\r\naddress=10.0.0.1\r\nport=41794\r\n", {}, false, "10.0.0.1", 41794},
      {"[XComm]\r\naddress=10.0.0.1\r\nHostName=panel-ctrl\r\nDHCP=1\r\nport=5000\r\n", {}, false, "panel-ctrl", 5000},
      {"[XComm]\r\naddress=10.0.0.1\r\nport=41794\r\n", {}, true, "10.9.9.9", 41800},
      {"[XComm]\r\naddress=10.0.0.1\r\nport=41794\r\n", {.address = "127.0.0.1"}, true, "127.0.0.1", 41794},
      {"[XComm]\r\naddress=10.0.0.1\r\nport=41794\r\n", {.port = 6000}, true, "10.9.9.9", 6000},
      {"[XComm]\r\naddress=10.0.0.1\r\nport=41794\r\n",
       {.address = "127.0.0.1", .port = 6001},
       false,
       "127.0.0.1",
       6001},
  };
  for (const auto& c : cases) {
    WriteText(Ini(), c.ini);
    CRuntimeSettings s(Ini(), c.overrides);
    CGatewayList gateways;
    // Naming the file is enough here: the address is asked for without a call of Load by the test.
    gateways.SetFile(Gateways(), 1);
    // Without a gateway list the INI alone decides, although the gateway file is present in every
    // case.
    CConnectionSettings conn(s, c.gateway ? &gateways : nullptr);
    std::string address;
    int port = 0;
    ASSERT_EQ(conn.GetConnectionAddress(address, port), 1) << c.ini;
    EXPECT_EQ(address, c.address);
    EXPECT_EQ(port, c.port);
  }
}

TEST_F(SettingsTest, NoAddressMeansNoConnection) {
  WriteText(Ini(), "[XComm]\r\nDHCP=1\r\n");
  CRuntimeSettings s(Ini(), {});
  CConnectionSettings conn(s, nullptr);
  std::string address;
  int port = 0;
  EXPECT_EQ(conn.GetConnectionAddress(address, port), 0);
}

TEST_F(SettingsTest, AlwaysOnTopIsTheUsersOwnSetting) {
  CRuntimeSettings s(Ini(), {});
  EXPECT_EQ(s.GetZOrder(), 0);
  ASSERT_TRUE(s.SetZOrder(1));
  // A second object on a different INI sees the 1 as well, so the value is stored outside the
  // project's files and shared by all projects of the user.
  EXPECT_EQ(CRuntimeSettings(dir.path().string() + "/Other.ini", {}).GetZOrder(), 1);
  ASSERT_TRUE(s.SetZOrder(0));
  EXPECT_EQ(s.GetZOrder(), 0);
  EXPECT_FALSE(std::filesystem::exists(Ini()));  // the project's INI is not touched
}

// ---- the gateway list ----

class RecordingDialog : public IGatewayDialog {
 public:
  bool HasModeButtons() const override { return true; }
  void AddAlias(const std::string& a) override { log.push_back("add " + a); }
  void SelectAlias(const std::string& a) override { log.push_back("select " + a); }
  void ShowGateway(const std::string& address, const std::string& port) override {
    log.push_back("show " + address + ":" + port);
  }
  void SetSetAsDefault(bool on) override { log.push_back(on ? "default on" : "default off"); }
  void SetGatewayMode(bool on) override { log.push_back(on ? "gateway mode" : "direct mode"); }
  // Calls that change the dialog add one entry each, in the order they arrive. Comparing the whole
  // list therefore checks order and number of the calls, not just that they happened.
  std::vector<std::string> log;
};

// Default=B differs in case from Alias2=b on purpose. The dialog tests depend on it too: the
// selected alias is reported as "B", the spelling of the Default line, while the list entry is
// added as "b".
const char* kThree =
    "[Gateway List]\r\nCount=3\r\nAlias1=a\r\nAddress1=10.0.0.1\r\nPort1=41794\r\nAlias2=b\r\nAddress2=10.0.0.2\r\n"
    "Port2=41795\r\nAlias3=c\r\nAddress3=10.0.0.3\r\nPort3=41796\r\nDefault=B\r\n";

TEST_F(SettingsTest, TheDefaultGatewayIsFoundIgnoringCase) {
  WriteText(Gateways(), kThree);
  CGatewayList list;
  list.SetFile(Gateways(), 1);
  EXPECT_EQ(list.Load(), 3);
  std::string address;
  int port = 0;
  ASSERT_EQ(list.GetDefaultGateway(address, port), 1);
  EXPECT_EQ(address, "10.0.0.2");
  EXPECT_EQ(port, 41795);
}

TEST_F(SettingsTest, GatewayListsThatGiveNoGateway) {
  // Four ways to have no gateway: no file, an empty list, no Default line, and a Default that
  // names no alias. In the last two the entry is still loaded and counted, so a count above 0 does
  // not promise a default gateway.
  const struct {
    const char* file;
    int count;
  } cases[] = {
      {nullptr, 0},
      {"[Gateway List]\r\nCount=0\r\n", 0},
      {"[Gateway List]\r\nCount=1\r\nAlias1=a\r\nAddress1=10.0.0.1\r\nPort1=1\r\n", 1},
      {"[Gateway List]\r\nCount=1\r\nAlias1=a\r\nAddress1=10.0.0.1\r\nPort1=1\r\nDefault=z\r\n", 1},
  };
  for (const auto& c : cases) {
    // Removing the file first makes the null case truly a missing file. Removing one that is not
    // there is no error.
    std::filesystem::remove(Gateways());
    if (c.file) WriteText(Gateways(), c.file);
    CGatewayList list;
    list.SetFile(Gateways(), 1);
    EXPECT_EQ(list.Load(), c.count);
    std::string address;
    int port = 0;
    EXPECT_EQ(list.GetDefaultGateway(address, port), 0);
  }
}

TEST_F(SettingsTest, TheListIsReadOncePerObject) {
  WriteText(Gateways(), kThree);
  CGatewayList list;
  list.SetFile(Gateways(), 1);
  ASSERT_EQ(list.Load(), 3);
  // The new file claims five entries, but the object keeps the three it has read; a second Load
  // returns the stored count without looking at the file again.
  WriteText(Gateways(), "[Gateway List]\r\nCount=5\r\nAlias1=x\r\n");
  EXPECT_EQ(list.Load(), 3);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetEntries()[0].alias, "a");
}

TEST_F(SettingsTest, AListWithoutDefaultShowsGatewayUseOff) {
  WriteText(Gateways(), "[Gateway List]\r\nCount=2\r\nAlias1=b\r\nAlias2=a\r\n");
  CGatewayList list;
  list.SetFile(Gateways(), 1);
  ASSERT_EQ(list.Load(), 2);
  RecordingDialog dialog;
  list.FillDialog(dialog);
  // The aliases appear in file order, "b" before "a", and are not sorted. With no default there is
  // nothing to show, so neither an address nor the default mark is sent to the dialog.
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"add b", "add a", "select ", "direct mode"}));
}

TEST_F(SettingsTest, ListsFromThePageSwitchGatewayUseOn) {
  WriteText(Gateways(), "[Gateway List]\r\nCount=1\r\nAlias1=a\r\nAddress1=10.0.0.1\r\nPort1=2000\r\n");
  CGatewayList list;
  // The second argument makes the difference: with 0 gateway use is on although the list has no
  // Default line, while with 1 such a list leaves it off, as in the test above.
  list.SetFile(Gateways(), 0);
  ASSERT_EQ(list.Load(), 1);
  EXPECT_TRUE(list.IsGatewayUsed());
}

TEST_F(SettingsTest, TheDialogChoosesAnotherDefault) {
  WriteText(Gateways(), kThree);
  CGatewayList list;
  list.SetFile(Gateways(), 1);
  ASSERT_EQ(list.Load(), 3);
  RecordingDialog dialog;
  list.FillDialog(dialog);
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"add a", "add b", "add c", "select B", "gateway mode", "select B",
                                                  "show 10.0.0.2:41795", "default on"}));
  dialog.log.clear();
  // The working alias is "B" and the command says "b"; the comparison ignores case, so the dialog
  // is not touched. The command still counts as handled, whereas the unknown id 1 below returns
  // false.
  EXPECT_TRUE(list.OnCommand(dialog, kIdAlias, false, "b"));  // the same alias: nothing changes
  EXPECT_TRUE(dialog.log.empty());
  EXPECT_TRUE(list.OnCommand(dialog, kIdAlias, false, "c"));
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"show 10.0.0.3:41796"}));
  EXPECT_FALSE(list.OnCommand(dialog, 1, false, ""));
  // The result tells what the choice came to: 1 for a changed gateway, 2 for the same gateway as
  // before, 0 for connecting directly.
  EXPECT_EQ(list.ApplyDialog(), 1);
  EXPECT_NE(ReadText(Gateways()).find("Default=c\r\n"), std::string::npos);
  std::string address;
  int port = 0;
  // The list was not loaded again, so applying the dialog has to update the default in memory as
  // well as in the file.
  ASSERT_EQ(list.GetDefaultGateway(address, port), 1);
  EXPECT_EQ(address, "10.0.0.3");
  // Nothing changed the second time.
  EXPECT_EQ(list.ApplyDialog(), 2);
}

TEST_F(SettingsTest, ApplyingTheGatewayChoice) {
  const struct {
    std::vector<int> commands;
    bool setAsDefault;
    int result;
    const char* written;
  } cases[] = {
      {{kIdModifyGateway}, true, 0, "Default=\r\n"},
      {{kIdSelectGateway}, true, 2, "Default=B\r\n"},
      {{kIdSelectGateway}, false, 2, "Default=\r\n"},
  };
  for (const auto& c : cases) {
    WriteText(Gateways(), kThree);
    CGatewayList list;
    list.SetFile(Gateways(), 1);
    ASSERT_EQ(list.Load(), 3);
    RecordingDialog dialog;
    for (int id : c.commands) list.OnCommand(dialog, id, false, "");
    list.OnCommand(dialog, kIdSetAsDefault, c.setAsDefault, "");
    EXPECT_EQ(list.ApplyDialog(), c.result);
    // The expected text includes the line end, so "Default=\r\n" cannot be found inside
    // "Default=B\r\n".
    EXPECT_NE(ReadText(Gateways()).find(c.written), std::string::npos) << ReadText(Gateways());
  }
}

TEST_F(SettingsTest, CancelDiscardsTheDialogsChoice) {
  WriteText(Gateways(), kThree);
  CGatewayList list;
  list.SetFile(Gateways(), 1);
  ASSERT_EQ(list.Load(), 3);
  RecordingDialog dialog;
  list.OnCommand(dialog, kIdModifyGateway, false, "");
  list.OnCommand(dialog, kIdAlias, false, "a");
  // Both the mode and the alias were changed in the working copy only. Discarding brings back
  // gateway use and "B", so the ApplyDialog that follows finds no change and returns 2.
  list.DiscardDialog();
  EXPECT_TRUE(list.GetWorkingUseGateway());
  EXPECT_EQ(list.GetWorkingAlias(), "B");
  EXPECT_EQ(list.ApplyDialog(), 2);
}

// ---- the settings dialog ----

TEST_F(SettingsTest, TheDialogRefusesPortsAndAddresses) {
  const std::string before = "[XComm]\r\nDHCP=0\r\nHostName=\r\nport=5000\r\naddress=10.0.0.1\r\n";
  // The port limits are tried on both sides: 1024 is refused and 1025 accepted, 65536 is too
  // large. An IP of 0 is refused only without DHCP; with DHCP the host name "ctrl" serves instead.
  // The focus number goes with the field at fault, 1016 for the port and 1002 for the address.
  const struct {
    SettingsDialogValues values;
    bool saved;
    int focus;
    const char* message;
  } cases[] = {
      {{.dhcp = false, .hostName = "", .ip = 0x0A000001u, .portText = "1024"}, false, 1016, kPortRefused},
      {{.dhcp = false, .hostName = "", .ip = 0x0A000001u, .portText = "port"}, false, 1016, kPortRefused},
      {{.dhcp = false, .hostName = "", .ip = 0x0A000001u, .portText = "65536"}, false, 1016, kPortRefused},
      {{.dhcp = false, .hostName = "", .ip = 0, .portText = "41794"}, false, 1002, kAddressRefused},
      {{.dhcp = true, .hostName = "ctrl", .ip = 0, .portText = "1025"}, true, 0, ""},
      {{.dhcp = false, .hostName = "", .ip = 0x0A010203u, .portText = "41794"}, true, 0, ""},
  };
  for (const auto& c : cases) {
    WriteText(Ini(), before);
    CRuntimeSettings s(Ini(), {});
    // No file is set, so the list stays empty and only the dialog's own values matter.
    CGatewayList gateways;
    CConnectionSettings conn(s, &gateways);
    const SettingsDialogResult r = ApplySettingsDialog(conn, gateways, c.values);
    EXPECT_EQ(r.saved, c.saved) << c.values.portText;
    EXPECT_EQ(r.focus, c.focus);
    EXPECT_EQ(r.message, c.message);
    if (!c.saved) {
      EXPECT_EQ(ReadText(Ini()), before);  // a refused OK writes nothing
    }
  }
  // The table compares against these constants themselves and would not notice a changed wording,
  // so the texts the user reads are checked here.
  EXPECT_EQ(std::string(kPortRefused),
            "You must enter either the default Norvane port (41794) or a number greater than 1024.");
  EXPECT_EQ(std::string(kAddressRefused), "A valid IP address must be entered.");
}

TEST_F(SettingsTest, AnAcceptedDialogWritesTheConnectionAndSaysWhereToReconnect) {
  CRuntimeSettings s(Ini(), {});
  CGatewayList gateways;
  CConnectionSettings conn(s, &gateways);
  const SettingsDialogResult r =
      ApplySettingsDialog(conn, gateways, {.dhcp = false, .hostName = "", .ip = 0x0A010203u, .portText = "50000"});
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(ReadText(Ini()), "[XComm]\r\nDHCP=0\r\nport=50000\r\nHostName=\r\naddress=10.1.2.3\r\n");
  EXPECT_TRUE(r.reconnect);
  EXPECT_EQ(r.address, "10.1.2.3");
  EXPECT_EQ(r.port, 50000);
  // Read through the same objects that wrote the file, so the new values must be visible without
  // building the settings again. The port comes back as text, the form in which the dialog edits
  // it.
  const SettingsDialogValues back = ReadSettingsDialog(conn);
  EXPECT_FALSE(back.dhcp);
  EXPECT_EQ(back.ip, 0x0A010203u);
  EXPECT_EQ(back.portText, "50000");
}

TEST_F(SettingsTest, ChoosingAGatewayInTheDialogReconnectsToIt) {
  WriteText(Gateways(), kThree);
  CRuntimeSettings s(Ini(), {});
  CGatewayList gateways;
  gateways.SetFile(Gateways(), 1);
  ASSERT_EQ(gateways.Load(), 3);
  RecordingDialog dialog;
  // This changes only the working choice; ApplySettingsDialog has to apply it before it works out
  // where to reconnect.
  gateways.OnCommand(dialog, kIdAlias, false, "a");
  CConnectionSettings conn(s, &gateways);
  const SettingsDialogResult r =
      ApplySettingsDialog(conn, gateways, {.dhcp = false, .hostName = "", .ip = 0x0A010203u, .portText = "41794"});
  ASSERT_TRUE(r.reconnect);
  // Gateway "a" and the dialog both use port 41794, so the address alone proves that the gateway
  // won over the typed 10.1.2.3.
  EXPECT_EQ(r.address, "10.0.0.1");
  EXPECT_EQ(r.port, 41794);
}

}  // namespace
