// The program's headless compile of a rich-control project: started
// without a display, the program reads the project with the control
// library's themes and compiles it as the window does, into the panel
// rack's output folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvshell/shell.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
};

// The text of a UTF-16LE file with its byte-order mark, as 8-bit text.
// A text file of the tests' data with its line ends as the panel's files
// have them (CR LF).
std::string Expected(const char* name) {
  std::ifstream in(std::string(QV_SOURCE_ROOT "/designer/17-quorvel/tests/data/") + name, std::ios::binary);
  std::string text;
  for (char c; in.get(c);) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return text;
}

// 8-bit text as UTF-16LE with its byte-order mark.
std::vector<std::uint8_t> Utf16WithMark(const std::string& text) {
  std::vector<std::uint8_t> bytes{0xFF, 0xFE};
  for (const char c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

std::string FromUtf16(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) return "<no byte-order mark>";
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const unsigned code = bytes[i] | (bytes[i + 1] << 8);
    out += code < 0x100 ? static_cast<char>(code) : '?';
  }
  return out;
}

class RichCompileProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    qv::SetSettingsFolder(CString(dir.file("config/quorvel").c_str()));
    qv::SetCacheFolder(CString(dir.file("cache/quorvel").c_str()));
    m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      messages.push_back(r.text.GetString());
      return IDOK;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(m_previous);
    qv::SetCacheFolder(CString());
    qv::SetSettingsFolder(CString());
  }

  // A project of the rich-control panel with one page, made with the
  // shipped control library as the window makes it, and saved.
  void MakeProject(const std::string& path) {
    CQuorvelShell shell(GetQuorvelApp());
    shell.LoadControlLibrary();
    ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
    CPrjDoc document;
    document.UseProjectContext(&shell.GetProjectContext());
    ASSERT_TRUE(document.NewProjectOfType(qv::FromNativePath(path), "PELIX-UI"));
    ASSERT_TRUE(document.IsKelvoGraphicsProject());
    ASSERT_NE(document.CreatePageItem("Main", FALSE), nullptr);
    document.SetFirstPage("Main");
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
  }

  // The program itself, without a display, its settings and cache in the
  // test's folder (another settings folder of it: the account of another
  // user).
  ProgramRun Program(const std::string& arguments, const char* config = "config") {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" + dir.file(config) +
                                "' XDG_CACHE_HOME='" + dir.file("cache") +
                                "' QV_DEVICE_DATABASE='" QV_SOURCE_ROOT "/data/devices' " QUORVEL_PROGRAM " " +
                                arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    run.status = WEXITSTATUS(::pclose(pipe));
    return run;
  }

  qvtest::TempDir dir;
  std::vector<std::string> messages;

 private:
  qv::ui::MessageBoxPresenter m_previous;
};

// The Pelix runtime's own files do not ship with the program: a compile
// without them names them all in one error, each where it is looked for,
// and makes no package.
TEST_F(RichCompileProcessTest, TheRuntimeFilesThatAreNotInstalledAreNamedInOneError) {
  const std::string path = dir.file("Lobby.qvp");
  MakeProject(path);
  const ProgramRun run = Program("--compile '" + path + "'");
  EXPECT_EQ(run.status, 1) << run.out;
  const std::string pelix = dir.file("config/quorvel/Pelix");
  EXPECT_NE(run.out.find("    [ error ]: The Pelix runtime files this project needs are not installed on this "
                         "machine: \"" +
                         pelix + "/SysCtrls/container10.swf\", \"" + pelix +
                         "/PelixVelkor/NorvaneVelkor installer.exe\", \"" + pelix +
                         "/PelixVelkor/NorvaneVelkor installer.air\".\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("Failed to copy"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("No themes were found installed"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(dir.file("Lobby.pkxprj")));
}

TEST_F(RichCompileProcessTest, ACompileWithoutADisplayReadsTheProjectWithTheLibrarysThemes) {
  const std::string path = dir.file("Lobby.qvp");
  MakeProject(path);
  // Stand-ins of the runtime's files where an installation puts them.
  const std::string pelix = dir.file("config/quorvel/Pelix");
  fs::create_directories(pelix + "/PelixVelkor");
  std::ofstream(pelix + "/SysCtrls/container10.swf") << "container";
  std::ofstream(pelix + "/PelixVelkor/NorvaneVelkor installer.exe") << "exe";
  std::ofstream(pelix + "/PelixVelkor/NorvaneVelkor installer.air") << "air";
  const ProgramRun run = Program("--compile '" + path + "'");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("No themes were found installed"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("---------- Successful ----------"), std::string::npos) << run.out;
  const std::string package = dir.file("Lobby.pkxprj/Lobby.pkxp");
  ASSERT_TRUE(fs::exists(package)) << run.out;
  // The environment as the panel reads it: the panel type after the
  // version, the project theme typed and named by its place in the package.
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::zip::ReadEntry(package, "swf/Environment.xml", bytes, 1 << 20));
  EXPECT_EQ(FromUtf16(bytes), Expected("rich-lobby-environment.xml"));
  EXPECT_EQ(Utf16WithMark(Expected("rich-lobby-environment.xml")), bytes);
  // The theme's files go below the themes of the package.
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(package, entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  for (const char* file :
       {"swf/themes/Carbon [System]/Carbon.xml", "swf/themes/Carbon [System]/Carbon.png", "swf/container10.swf"})
    EXPECT_NE(std::find(names.begin(), names.end(), file), names.end()) << file;
}

// A build server compiles on an account that never started the window: the
// command line's actions install the shipped control library and its
// themes as the window's start does, so that the project reads; its
// summary counts its rich pages' controls.
TEST_F(RichCompileProcessTest, ARichProjectReadsAndCompilesOnAnAccountThatNeverStartedTheWindow) {
  const std::string path = dir.file("Lobby.qvp");
  MakeProject(path);
  ASSERT_FALSE(fs::exists(dir.file("fresh")));
  const ProgramRun summary = Program("--summary '" + path + "'", "fresh");
  EXPECT_EQ(summary.status, 0) << summary.out;
  EXPECT_EQ(summary.out.find("No themes were found installed"), std::string::npos) << summary.out;
  EXPECT_NE(summary.out.find("panel type: PELIX-UI"), std::string::npos) << summary.out;
  EXPECT_NE(summary.out.find("Main"), std::string::npos) << summary.out;
  const ProgramRun compile = Program("-c '" + path + "' -e", "fresh-compile");
  EXPECT_EQ(compile.out.find("No themes were found installed"), std::string::npos) << compile.out;
  // It goes as far as the Pelix runtime's own files, which do not ship.
  EXPECT_NE(compile.out.find("The Pelix runtime files this project needs are not installed"), std::string::npos)
      << compile.out;
}

}  // namespace
