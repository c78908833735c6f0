// Shared set-up of the application-shell tests: a settings, cache and state
// folder of the test's own, the program and data folders pointed into it,
// the source tree's device database, message boxes recorded (and answered
// by the test), and projects written by the design program itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvshell/shell.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"

class CProperty;

namespace shelltest {

// Records what the shell hands to the desktop's viewer.
class RecordingOpener : public qv::shell::IUrlOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>* opened) : m_opened(opened) {}
  BOOL Open(const CString& address) override {
    m_opened->push_back(address.GetString());
    return TRUE;
  }

 private:
  std::vector<std::string>* m_opened;
};

// An answer to the boxes for the rest of a test's body: it goes when the
// body ends (an early ASSERT too), so a box the program's end still shows
// gets the safe answer and writes into none of the body's variables.
class ScopedAnswer {
 public:
  using Answer = std::function<int(const qv::ui::MessageBoxRequest&)>;
  ScopedAnswer(Answer& slot, Answer answer) : m_slot(slot) { m_slot = std::move(answer); }
  ScopedAnswer(const ScopedAnswer&) = delete;
  ScopedAnswer& operator=(const ScopedAnswer&) = delete;
  ~ScopedAnswer() { m_slot = nullptr; }

 private:
  Answer& m_slot;
};

// A panel of the tests' own that offers widgets and embedded applications
// (the camera viewer, 23, and Skype, 26): a display of the web runtime's
// family, whose compile takes both, made like the PC runtime's panel
// otherwise. No panel of the shipped database offers both.
constexpr const char* kAppsPanel = "TEST-APPS";

// A file's bytes, or a line that says it is not there.
std::string FileBytes(const CString& path);
// A compiled output: an archive entry by entry (each entry's name and
// bytes; the archive's own record of when each was added aside), another
// file as it is.
std::string CompiledContent(const CString& path);
// Every row of a property tree, one a line, indented by depth: id, name,
// value and whether the grid shows it.
void DescribeRows(const CProperty* row, int depth, std::string& out);

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string File(const std::string& name) const { return dir.file(name); }
  CString Path(const std::string& name) const { return CString(dir.file(name).c_str()); }
  // The shell's INI file of the test.
  CString Ini() const { return Path("settings/quorvel.ini"); }
  // A shell with its settings created on the test's INI file.
  std::unique_ptr<CQuorvelShell> MakeShell();
  // Loads the shipped database with kAppsPanel added.
  void UseAppsPanel();
  // Writes the demo project to the path (panel type QLT-5000).
  CString WriteDemoProject(const std::string& name);
  // The demo project written to the path and opened by the shell through
  // the template, its pages deleted (the sound page kept when asked): the
  // project a test builds its own pages in; null when it did not open.
  CPrjDoc* OpenDemoWithoutItsPages(CQuorvelShell& shell, CQPCDocTemplate& docTemplate, const std::string& name,
                                   bool keepSoundPage = false);
  // A Kelvo Graphics project (panel PELIX-UI: pages "Main", "Lights" and the
  // subpage "Keys"; a button, a slider and a reference to "Keys" on Main, a
  // label on Keys) compiled into its package, copied to the path; the
  // shell's control library is loaded for it. Its records as RichRecords
  // gives them go to `records`. Empty when it could not be made.
  // `library` may change the installed controls (their folder given)
  // before the project is made, `fill` the project before it is compiled.
  CString WriteCompiledRichPackage(CQuorvelShell& shell, const std::string& name, std::vector<std::string>* records,
                                   const std::function<void(const std::string&)>& library = {},
                                   const std::function<void(CPrjDoc&)>& fill = {});
  // The project of that package (before its compile) made at the path,
  // not saved, the control library loaded before; false when it could not
  // be made.
  static bool MakeRichProject(CPrjDoc& project, const CString& path);
  // A project's rich pages, record by record: each page's kind and name,
  // each child's id, name, place, size and shown rows ("key=value").
  static std::vector<std::string> RichRecords(CPrjDoc& project);
  // Runs the program on the arguments (argv[0] added); the exit status.
  int RunProgram(CQuorvelShell& shell, std::vector<const char*> args);
  // A registry string value (empty when missing).
  static CString ReadRegistry(void* root, const char* key, const char* value);
  static void WriteRegistry(void* root, const char* key, const char* value, const char* text);
  std::string ErrorText();

  qvtest::TempDir dir;
  std::vector<std::string> messages;
  std::vector<UINT> styles;
  std::vector<std::string> opened;
  // The answer of the next boxes (default: the safe answer).
  std::function<int(const qv::ui::MessageBoxRequest&)> answer;
  std::FILE* errors = nullptr;

 private:
  qv::ui::MessageBoxPresenter m_previous;
  std::string m_previousTmp;
  bool m_hadTmp = false;
};

}  // namespace shelltest
