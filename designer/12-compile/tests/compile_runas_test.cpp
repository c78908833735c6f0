// Run As: the runtime program stopped and started on the compiled project
// with its connection, and the Run As dialog's values.
#include "compile_driver_support.h"

// ---- Run As --------------------------------------------------------------------------

namespace {

class RunAsTest : public CompileDriverTest {
 protected:
  void SetUp() override {
    CompileDriverTest::SetUp();
    if (const char* path = std::getenv("PATH")) m_path = path;
    fs::create_directories(dir.file("bin"));
    ::setenv("PATH", dir.file("bin").c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", m_path.c_str(), 1);
    CompileDriverTest::TearDown();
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

 private:
  std::string m_path;
};

}  // namespace

TEST_F(RunAsTest, WithoutTheRuntimeProgramRunAsSaysSoAndStartsNothing) {
  auto doc = Project("VELKOR", {"Main"});
  CProjectCompiler compiler(*doc, nullptr);
  CString message;
  EXPECT_EQ(qv::compile::RunAs(compiler, message), 0);
  EXPECT_EQ(message, "The runtime program Velkor is not installed: it was not found beside this program or on the PATH.");
}

TEST_F(RunAsTest, StopsARunningRuntimeThenStartsItOnTheDisplayListWithTheConnection) {
  InstallRuntime();
  auto doc = Project("VELKOR", {"Main"});
  CPrjData* data = doc->GetPrjData();
  data->m_nIPID = 0x1F;
  data->m_nPort = 41794;
  data->m_strGatewayHostName = "10.0.0.5";
  data->m_strTargetMode = "Executable - PC";
  // The output exists and the project is saved: nothing is compiled.
  std::ofstream(dir.file("Lobby.qvz")) << "x";
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
  CString message;
  EXPECT_EQ(qv::compile::RunAs(compiler, message), 1);
  EXPECT_TRUE(log.GetLines().empty());
  const auto runs = Runs(2);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], "[stopVelkor]");
  EXPECT_EQ(runs[1], "[" + dir.file("Lobby.qvz") + "][--][host=10.0.0.5][ipid=0X1f][port=41794][enableSSL=false]");
}

#ifdef VELKOR_PROGRAM
// Run As with the runtime program as it ships: the project is compiled
// into its package, "stopVelkor" ends quietly, and the second line is
// taken, the package opened from the user's cache, until the runtime
// needs its window (no display here: the status says how far it came).
TEST_F(RunAsTest, TheRuntimeProgramTakesBothLinesAndOpensThePackage) {
  const std::string program = dir.file("bin/Velkor");
  const std::string runs = dir.file("runs.txt");
  std::ofstream(program) << "#!/bin/sh\n/usr/bin/env -u DISPLAY -u WAYLAND_DISPLAY XDG_CACHE_HOME='" << dir.file("cache")
                         << "' XDG_RUNTIME_DIR='" << dir.file("run") << "' '" << VELKOR_PROGRAM << "' \"$@\" 2>> '"
                         << dir.file("errors.txt") << "'\necho \"$1 $?\" >> '" << runs << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  auto doc = Project("VELKOR", {"Main", "Lights"});
  CPrjData* data = doc->GetPrjData();
  data->m_nIPID = 0x1F;
  data->m_nPort = 41794;
  data->m_strGatewayHostName = "127.0.0.1";
  data->m_strTargetMode = "Executable - PC";
  CCompileLogWindow log;
  CProjectCompiler compiler(*doc, &log);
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
  const std::string command = "/usr/bin/env PATH=/usr/bin:/bin XDG_CACHE_HOME='" + dir.file("cache") + "' XDG_RUNTIME_DIR='" + dir.file("run") +
                              "' xvfb-run -a sh -c 'timeout 4 \"$0\" \"$1\" 2> \"$2\"; echo $? > \"$3\"' '" +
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

