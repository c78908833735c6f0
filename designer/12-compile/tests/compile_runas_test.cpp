// Run As: the runtime program found where the running program's places
// hold it, stopped and started on the compiled project with its
// connection, and the Run As dialog's values.
#include <optional>

#include "compile_driver_support.h"

#include "loopbackdiscovery.h"
#include "qvcompile/runas.h"
#include "qvcompile/runtimeprogram.h"

// ---- Where the runtime program is found --------------------------------------------

namespace {

using qv::compile::FindRuntimeProgram;
using qv::compile::RuntimeProgramPlaces;

// A folder tree with an installed toolset ("inst/bin"), a build tree
// ("build", its runtime in runtime/hosts/velkor) and two folders of the
// PATH; each case says which of them hold a runtime program.
class RuntimeLookUp : public ::testing::Test {
 protected:
  void Program(const std::string& file, bool executable = true) {
    fs::create_directories(fs::path(dir.file(file)).parent_path());
    std::ofstream(dir.file(file)) << "#!/bin/sh\n";
    fs::permissions(dir.file(file), executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
  }
  void Folder(const std::string& folder) { fs::create_directories(dir.file(folder)); }
  qvtest::TempDir dir;
};

TEST_F(RuntimeLookUp, BesideTheProgramThenInItsBuildTreeThenOnThePath) {
  struct Case {
    const char* what;
    std::vector<const char*> programs;  // the runtime programs there are
    const char* programFolder;          // where the running program is
    std::vector<const char*> path;      // the PATH's folders ("": an empty entry)
    const char* found;                  // the one found (empty: none)
  };
  const Case cases[] = {
      {"installed: the runtime beside the design program",
       {"inst/bin/Velkor", "p1/Velkor"},
       "inst/bin",
       {"p1"},
       "inst/bin/Velkor"},
      {"the build tree: its runtime folder, before the PATH",
       {"build/runtime/hosts/velkor/Velkor", "p1/Velkor"},
       "build/designer/17-quorvel",
       {"p1"},
       "build/runtime/hosts/velkor/Velkor"},
      {"a test program deeper in the build tree",
       {"build/runtime/hosts/velkor/Velkor"},
       "build/designer/16-windows/x",
       {},
       "build/runtime/hosts/velkor/Velkor"},
      {"beside the program wins over the build's runtime",
       {"build/designer/17-quorvel/Velkor", "build/runtime/hosts/velkor/Velkor"},
       "build/designer/17-quorvel",
       {},
       "build/designer/17-quorvel/Velkor"},
      {"an installed program never takes the build's runtime",
       {"build/runtime/hosts/velkor/Velkor", "p2/Velkor"},
       "inst/bin",
       {"p1", "p2"},
       "p2/Velkor"},
      {"a folder beside the build tree whose name begins alike is outside it",
       {"build/runtime/hosts/velkor/Velkor"},
       "build2/designer",
       {},
       ""},
      {"the build's runtime not built: the PATH",
       {"p2/Velkor"},
       "build/designer/17-quorvel",
       {"p1", "p2"},
       "p2/Velkor"},
      {"the first folder of the PATH that holds it", {"p1/Velkor", "p2/Velkor"}, "inst/bin", {"p1", "p2"}, "p1/Velkor"},
      {"empty entries of the PATH are skipped", {"p2/Velkor"}, "inst/bin", {"", "", "p2", ""}, "p2/Velkor"},
      {"nowhere", {}, "inst/bin", {"p1", "p2"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("t"));
    for (const char* program : c.programs) Program(std::string("t/") + program);
    for (const char* folder : {"t/inst/bin", "t/build/designer/17-quorvel", "t/build/designer/16-windows/x",
                               "t/build2/designer", "t/p1", "t/p2"})
      Folder(folder);
    RuntimeProgramPlaces places;
    places.programFolder = dir.file(std::string("t/") + c.programFolder);
    places.buildFolder = dir.file("t/build");
    places.buildProgram = dir.file("t/build/runtime/hosts/velkor/Velkor");
    for (size_t i = 0; i < c.path.size(); ++i)
      places.path += (i ? ":" : "") + (*c.path[i] ? dir.file(std::string("t/") + c.path[i]) : std::string());
    const CString found = FindRuntimeProgram(places);
    EXPECT_EQ(std::string(found.GetString()), *c.found ? dir.file(std::string("t/") + c.found) : std::string());
  }
}

// What is not a runtime program is passed over: a file that cannot be run,
// a folder of the name.
TEST_F(RuntimeLookUp, AFileThatCannotRunAndAFolderOfTheNameArePassedOver) {
  Program("p1/Velkor", false);
  Folder("p2/Velkor");
  Program("p3/Velkor");
  Program("inst/bin/Velkor", false);
  RuntimeProgramPlaces places;
  places.programFolder = dir.file("inst/bin");
  places.path = dir.file("p1") + ":" + dir.file("p2") + ":" + dir.file("p3");
  EXPECT_EQ(std::string(FindRuntimeProgram(places).GetString()), dir.file("p3/Velkor"));
}

// The build tree reached through a link is the same tree, and a tree
// written with a closing "/" too.
TEST_F(RuntimeLookUp, TheBuildTreeIsRecognisedThroughALinkAndWithAClosingSlash) {
  Program("build/runtime/Velkor");
  Folder("build/designer");
  fs::create_directory_symlink(dir.file("build"), dir.file("link"));
  RuntimeProgramPlaces places;
  places.programFolder = dir.file("link/designer");
  places.buildFolder = dir.file("build") + "/";
  places.buildProgram = dir.file("build/runtime/Velkor");
  EXPECT_EQ(std::string(FindRuntimeProgram(places).GetString()), dir.file("build/runtime/Velkor"));
  places.programFolder = dir.file("build/designer");
  places.buildFolder = dir.file("link");
  EXPECT_EQ(std::string(FindRuntimeProgram(places).GetString()), dir.file("build/runtime/Velkor"));
}

#ifdef VELKOR_PROGRAM
// This test program runs from the build tree: it finds the runtime this
// build made without the PATH holding it.
TEST(RuntimeOfThisBuild, AProgramOfTheBuildTreeFindsTheBuildsRuntimeWithoutThePath) {
  RuntimeProgramPlaces places = RuntimeProgramPlaces::OfThisProgram();
  places.path = "/usr/bin:/bin";
  EXPECT_EQ(std::string(FindRuntimeProgram(places).GetString()), std::string(VELKOR_PROGRAM));
  // Moved out of the tree (an installed copy), it does not.
  places.programFolder = "/";
  EXPECT_EQ(std::string(FindRuntimeProgram(places).GetString()), std::string());
}
#endif

// ---- Run As --------------------------------------------------------------------------

// A host whose runtime program is looked for in the test's own folders:
// nothing beside the program, no build tree, the test's "bin" as the PATH.
// Its runtime options are those of the INI file named (none without one).
class TestFoldersHost : public qv::compile::ICompileHost {
 public:
  explicit TestFoldersHost(std::string bin) : m_bin(std::move(bin)) {}
  CString RuntimeProgram() const override {
    RuntimeProgramPlaces places;
    places.path = m_bin;
    return FindRuntimeProgram(places);
  }
  bool RuntimeOptions(std::vector<std::string>& options, CString& error) const override {
    if (m_ini.empty()) return ICompileHost::RuntimeOptions(options, error);
    return qv::compile::RuntimeDiscoveryOptions(m_ini.c_str(), options, error);
  }
  std::string m_ini;

 private:
  std::string m_bin;
};

class RunAsTest : public CompileDriverTest {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    fs::create_directories(dir.file("bin"));
    host = std::make_unique<TestFoldersHost>(dir.file("bin"));
  }
  // A runtime program that appends its arguments, one line per start.
  void InstallRuntime() {
    const std::string program = dir.file("bin/Velkor");
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> '" << dir.file("runs.txt")
                           << "'\necho >> '" << dir.file("runs.txt") << "'\n";
    fs::permissions(program, fs::perms::owner_all);
  }
  std::vector<std::string> Runs(size_t expected) {
    std::vector<std::string> lines;
    for (int wait = 0; wait < 500; ++wait) {
      lines.clear();
      std::ifstream in(dir.file("runs.txt"));
      for (std::string l; std::getline(in, l);) lines.push_back(l);
      if (lines.size() >= expected) break;
      usleep(20000);
    }
    return lines;
  }
  // A PC runtime project that connects to 10.0.0.5 on port 41794 with IP
  // id 0x1F, its output compiled already (nothing is compiled again).
  std::unique_ptr<CPrjDoc> ConnectedProject() {
    auto doc = Project("VELKOR", {"Main"});
    CPrjData* data = doc->GetPrjData();
    data->m_nIPID = 0x1F;
    data->m_nPort = 41794;
    data->m_strGatewayHostName = "10.0.0.5";
    data->m_strTargetMode = "Executable - PC";
    std::ofstream(dir.file("Lobby.qvz")) << "x";
    return doc;
  }
  std::unique_ptr<TestFoldersHost> host;
};

}  // namespace

TEST_F(RunAsTest, WithoutTheRuntimeProgramRunAsSaysSoAndStartsNothing) {
  auto doc = Project("VELKOR", {"Main"});
  CProjectCompiler compiler(*doc, nullptr, nullptr, host.get());
  CString message;
  EXPECT_EQ(qv::compile::RunAs(compiler, message), 0);
  EXPECT_EQ(message,
            "The runtime program Velkor is not installed: it was not found beside this program or on the PATH.");
}

TEST_F(RunAsTest, StopsARunningRuntimeThenStartsItOnTheDisplayListWithTheConnection) {
  InstallRuntime();
  // The output exists and the project is saved: nothing is compiled.
  auto doc = ConnectedProject();
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log, nullptr, host.get());
  CString message;
  EXPECT_EQ(qv::compile::RunAs(compiler, message), 1);
  EXPECT_TRUE(log.GetLines().empty());
  const auto runs = Runs(2);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], "[stopVelkor]");
  EXPECT_EQ(runs[1], "[" + dir.file("Lobby.qvz") + "][--][host=10.0.0.5][ipid=0X1f][port=41794][enableSSL=false]");
}

// The design program's [RunAs] settings become the runtime's discovery
// options ahead of the project; the stop line stays alone, as the runtime
// takes "stopVelkor" only by itself.
TEST_F(RunAsTest, TheProgramsDiscoverySettingsGoAheadOfTheProjectOnTheStartLine) {
  InstallRuntime();
  std::ofstream(dir.file("quorvel.ini")) << "[RunAs]\nDiscoveryBroadcast=127.255.255.255\nDiscoveryBindPort=0\n"
                                            "DiscoverySendPort=9\n";
  host->m_ini = dir.file("quorvel.ini");
  auto doc = ConnectedProject();
  CProjectCompiler compiler(*doc, nullptr, nullptr, host.get());
  CString message;
  EXPECT_EQ(qv::compile::RunAs(compiler, message), 1);
  const auto runs = Runs(2);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], "[stopVelkor]");
  EXPECT_EQ(runs[1], "[--discovery-bind-port][0][--discovery-send-port][9][--discovery-broadcast][127.255.255.255][" +
                         dir.file("Lobby.qvz") + "][--][host=10.0.0.5][ipid=0X1f][port=41794][enableSSL=false]");
}

// A setting the runtime would refuse stops Run As with its reason before
// anything is compiled or started.
TEST_F(RunAsTest, ADiscoverySettingTheRuntimeWouldRefuseStopsRunAsWithItsReason) {
  InstallRuntime();
  std::ofstream(dir.file("quorvel.ini")) << "[RunAs]\nDiscoveryBroadcast=127.255.255.255\nDiscoverySendPort=0\n";
  host->m_ini = dir.file("quorvel.ini");
  auto doc = Project("VELKOR", {"Main"});
  doc->GetPrjData()->m_strTargetMode = "Executable - PC";
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log, nullptr, host.get());
  CString message;
  EXPECT_EQ(qv::compile::RunAs(compiler, message), 0);
  EXPECT_EQ(std::string(message.GetString()), "The setting DiscoverySendPort of [RunAs] in " + dir.file("quorvel.ini") +
                                                  " must be a number from 1 to 65535: '0'.");
  EXPECT_TRUE(log.GetLines().empty());
  EXPECT_FALSE(fs::exists(dir.file("Lobby.qvz")));
  // The runtime was not even stopped: Run As waits for the stop line to
  // end before it goes on, so its line would be there.
  EXPECT_FALSE(fs::exists(dir.file("runs.txt")));
}

TEST(RunAsSettings, EachDiscoveryKeySetGivesItsOptionInTheTablesOrderAndABadValueItsReason) {
  qvtest::TempDir dir;
  const std::string ini = dir.file("quorvel.ini");
  struct Case {
    const char* what;
    std::optional<std::string> text;  // the INI file's text (none: no file)
    std::vector<std::string> options;
    std::string error;  // after "The setting " (empty: none)
  };
  const std::string tooLong(256, 'a');
  const Case cases[] = {
      {"no INI file: the runtime's defaults", std::nullopt, {}, ""},
      {"no [RunAs] section", "[Properties]\nDiscoveryBroadcast=127.0.0.1\n", {}, ""},
      {"the loopback network",
       "[RunAs]\nDiscoveryBroadcast=127.255.255.255\nDiscoverySendPort=9\nDiscoveryBindPort=0\n",
       {"--discovery-bind-port", "0", "--discovery-send-port", "9", "--discovery-broadcast", "127.255.255.255"},
       ""},
      {"one key alone", "[RunAs]\nDiscoveryBroadcast=192.168.1.255\n", {"--discovery-broadcast", "192.168.1.255"}, ""},
      {"blanks around a value are dropped",
       "[RunAs]\nDiscoverySendPort=  65535  \n",
       {"--discovery-send-port", "65535"},
       ""},
      {"a value of blanks only is not set",
       "[RunAs]\nDiscoveryBroadcast=   \nDiscoveryBindPort=0\n",
       {"--discovery-bind-port", "0"},
       ""},
      {"a port that is no number",
       "[RunAs]\nDiscoveryBindPort=lots\n",
       {},
       "DiscoveryBindPort of [RunAs] in " + ini + " must be a number from 0 to 65535: 'lots'."},
      {"a port past the range",
       "[RunAs]\nDiscoverySendPort=65536\n",
       {},
       "DiscoverySendPort of [RunAs] in " + ini + " must be a number from 1 to 65535: '65536'."},
      {"a signed port",
       "[RunAs]\nDiscoveryBindPort=+1\n",
       {},
       "DiscoveryBindPort of [RunAs] in " + ini + " must be a number from 0 to 65535: '+1'."},
      {"an address with a blank inside",
       "[RunAs]\nDiscoveryBindPort=0\nDiscoveryBroadcast=127.0.0.1 x\n",
       {},
       "DiscoveryBroadcast of [RunAs] in " + ini + " must be an address without blanks: '127.0.0.1 x'."},
      {"an address too long",
       "[RunAs]\nDiscoveryBroadcast=" + tooLong + "\n",
       {},
       "DiscoveryBroadcast of [RunAs] in " + ini + " is 256 characters long; an address has at most 255: '" + tooLong +
           "'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(ini);
    if (c.text) std::ofstream(ini) << *c.text;
    std::vector<std::string> options{"left over"};
    CString error("left over");
    EXPECT_EQ(qv::compile::RuntimeDiscoveryOptions(ini.c_str(), options, error), c.error.empty());
    EXPECT_EQ(options, c.options);
    EXPECT_EQ(std::string(error.GetString()), c.error.empty() ? std::string() : "The setting " + c.error);
  }
}

#ifdef VELKOR_PROGRAM
// Run As with the runtime program as it ships: the project is compiled
// into its package, "stopVelkor" ends quietly, and the second line is
// taken, the package opened from the user's cache, until the runtime
// needs its window (no display here: the status says how far it came).
TEST_F(RunAsTest, TheRuntimeProgramTakesBothLinesAndOpensThePackage) {
  const std::string program = dir.file("bin/Velkor");
  const std::string runs = dir.file("runs.txt");
  std::ofstream(program) << "#!/bin/sh\n/usr/bin/env -u DISPLAY -u WAYLAND_DISPLAY XDG_CACHE_HOME='"
                         << dir.file("cache") << "' XDG_RUNTIME_DIR='" << dir.file("run") << "' '" << VELKOR_PROGRAM
                         << "' \"$@\" 2>> '" << dir.file("errors.txt") << "'\necho \"$1 $?\" >> '" << runs << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  auto doc = Project("VELKOR", {"Main", "Lights"});
  CPrjData* data = doc->GetPrjData();
  data->m_nIPID = 0x1F;
  data->m_nPort = 41794;
  data->m_strGatewayHostName = "127.0.0.1";
  data->m_strTargetMode = "Executable - PC";
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log, nullptr, host.get());
  CString message;
  EXPECT_EQ(qv::compile::RunAs(compiler, message), 1);
  EXPECT_TRUE(fs::exists(dir.file("Lobby.qvz"))) << Joined(Lines(log));
  const auto lines = Runs(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "stopVelkor 0");
  EXPECT_EQ(lines[1], dir.file("Lobby.qvz") + " 1");
  std::ifstream in(dir.file("errors.txt"));
  std::stringstream errors;
  errors << in.rdbuf();
  EXPECT_EQ(errors.str(),
            "Velkor: no display is available (DISPLAY is not set); the runtime shows its project in a window and "
            "needs a graphical session.\n");
  // The package was opened: its project sits in the user's cache.
  bool unpacked = false;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(dir.file("cache"), ec))
    unpacked = unpacked || e.path().filename() == "VAzar.qvx";
  EXPECT_TRUE(unpacked);
}

// The whole road: the runtime demo (the room panel) compiled for the PC runtime, and its
// package shown by the runtime program (on a virtual display) until it is
// stopped, without a complaint.
TEST_F(RunAsTest, TheRuntimeDemoCompilesAndTheRuntimeShowsItsPackage) {
  if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  auto doc = Project("VELKOR", {});
  qv::demo::BuildRoomControlDemo(*doc);
  CCompileLogWindow log;
  ASSERT_EQ(qv::compile::CompileFromCommandLine(*doc, log, nullptr), 1) << Joined(Lines(log));
  // The demo a user is shown compiles clean: nothing left out, nothing to fix.
  EXPECT_EQ(Lines(log).back(), "0 warning(s), 0 error(s)") << Joined(Lines(log));
  ASSERT_TRUE(fs::exists(dir.file("Lobby.qvz")));
  // The runtime's own exit status and complaints are kept in files: those of
  // the virtual display's wrapper (which can fail to tidy its temporary
  // folder on a busy machine) say nothing about the runtime.
  const std::string command = "/usr/bin/env PATH=/usr/bin:/bin XDG_CACHE_HOME='" + dir.file("cache") +
                              "' XDG_RUNTIME_DIR='" + dir.file("run") + "' xvfb-run -a sh -c 'timeout 4 \"$0\"" +
                              velkortest::LoopbackDiscoveryWords() + " \"$1\" 2> \"$2\"; echo $? > \"$3\"' '" +
                              VELKOR_PROGRAM + "' '" + dir.file("Lobby.qvz") + "' '" + dir.file("errors.txt") + "' '" +
                              dir.file("status.txt") + "'";
  ASSERT_NE(std::system(command.c_str()), -1);
  std::ifstream statusFile(dir.file("status.txt"));
  int status = -1;
  ASSERT_TRUE(statusFile >> status) << "the runtime was not started on a virtual display";
  EXPECT_EQ(status, 124);  // still showing the project when stopped
  std::ifstream in(dir.file("errors.txt"));
  std::stringstream errors;
  errors << in.rdbuf();
  EXPECT_EQ(errors.str(), "");
}
#endif

TEST(RunAsDialog, IpIdsPortsAndTheAddressHistory) {
  using qv::compile::CRunAsVelkor;
  const auto entries = CRunAsVelkor::IpIdEntries();
  ASSERT_EQ(entries.size(), 252u);
  EXPECT_EQ(entries.front(), "03");
  EXPECT_EQ(entries.back(), "FE");
  CRunAsVelkor dialog;
  EXPECT_EQ(dialog.InitialIpIdSelection(), 0);
  dialog.m_nIPID = 0x1F;
  EXPECT_EQ(dialog.InitialIpIdSelection(), 0x1C);
  dialog.OnIpIdSelected(-1);
  EXPECT_EQ(dialog.m_nIPID, 0x1F);
  dialog.OnIpIdSelected(2);
  EXPECT_EQ(dialog.m_nIPID, 5);
  dialog.m_nPort = 1234;
  dialog.OnSecureClicked(1);
  EXPECT_EQ(dialog.m_nPort, 41796);
  dialog.OnSecureClicked(0);
  EXPECT_EQ(dialog.m_nPort, 41794);
  dialog.m_history.Add("panel.local");
  dialog.m_history.Add("Lobby");
  dialog.m_strAddress = "PANEL";
  EXPECT_EQ(dialog.AddressEntries(), (std::vector<CString>{"Lobby", "panel.local"}));
  EXPECT_EQ(dialog.InitialAddressSelection(), 1);
  // An address that differs from an entry in letter case only is new.
  dialog.OnOK();
  EXPECT_EQ(dialog.m_history.GetSize(), 3);
  dialog.OnOK();
  EXPECT_EQ(dialog.m_history.GetSize(), 3);
}

// The dialog takes the project's additional-gateway addresses as its
// history and gives the history, with an address typed on OK, back.
TEST_F(RunAsTest, TheAddressHistoryComesFromTheProjectAndGoesBackOnOk) {
  auto doc = Project("VELKOR", {"Main"});
  doc->GetPrjData()->m_gatewayAddresses.Add("10.0.0.7");
  doc->GetPrjData()->m_gatewayAddresses.Add("lobby.local");
  qv::compile::CRunAsVelkor dialog;
  dialog.LoadFrom(*doc);
  ASSERT_EQ(dialog.GetAddressList().GetSize(), 2);
  EXPECT_EQ(dialog.GetAddressList()[1], "lobby.local");
  dialog.m_strAddress = "10.0.0.9";
  dialog.OnOK();
  dialog.StoreTo(*doc);
  const CStringArray& stored = doc->GetPrjData()->m_gatewayAddresses;
  ASSERT_EQ(stored.GetSize(), 3);
  EXPECT_EQ(stored[0], "10.0.0.7");
  EXPECT_EQ(stored[2], "10.0.0.9");
  // A list given to the dialog replaces its history.
  CStringArray other;
  other.Add("panel.local");
  dialog.SetAddressList(other);
  dialog.StoreTo(*doc);
  ASSERT_EQ(stored.GetSize(), 1);
  EXPECT_EQ(stored[0], "panel.local");
}
