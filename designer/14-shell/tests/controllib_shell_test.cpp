// The application's control library: its default folders and its load,
// which brings the shipped controls into the system folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvcontrollib/flashctrlmgr.h"
#include "qvcore/paths.h"
#include "qvsettings/settings_folder.h"
#include "qvshell/shell.h"
#include "shell_test_support.h"

namespace fs = std::filesystem;

namespace {

class ControlLibraryShellTest : public shelltest::ShellTest {};

TEST_F(ControlLibraryShellTest, WithoutInstalledFoldersTheLibraryLivesWithTheSettings) {
  auto shell = MakeShell();
  EXPECT_EQ(shell->GetControlLibraryFolder(0), Path("settings") + "/Pelix/SysCtrls");
  EXPECT_EQ(shell->GetControlLibraryFolder(1), Path("settings") + "/Pelix/UserCtrls");
  EXPECT_EQ(shell->GetControlLibraryFolder(2), Path("cache") + "/Pelix/Temp");
  EXPECT_EQ(shell->GetControlLibraryFolder(3), Path("settings") + "/Pelix/UserThemes");
  EXPECT_EQ(shell->GetControlLibraryFolder(4), "");
}

TEST_F(ControlLibraryShellTest, LoadingBringsTheShippedControlsAndReportsABadPackage) {
  auto shell = MakeShell();
  const CString system = shell->GetControlLibraryFolder(0);
  fs::create_directories(qv::NativePath(system));
  qvtest::WriteFileBytes(qv::NativePath(system + "/Broken.pkxc"), qvtest::Bytes("'not a package'"));
  shell->LoadControlLibrary();
  CFlashCtrlMgr& library = shell->GetFlashCtrlMgr();
  EXPECT_NE(library.GetControlByName("Button"), nullptr);
  EXPECT_NE(library.GetControlByName("Subpage Reference"), nullptr);
  EXPECT_TRUE(fs::is_regular_file(qv::NativePath(system + "/controls/Button_Normal.png")));
  ASSERT_NE(library.FindThemeByName("Carbon.xml"), nullptr);
  // The help ids of the descriptions reach the application.
  bool button = false;
  for (const ControlHelpIDs& id : shell->GetControlHelpTable()) button |= id.strControlName == "Button";
  EXPECT_TRUE(button);
  const std::vector<CString>& lines = shell->Output().GetLines();
  ASSERT_EQ(lines.size(), 1u);
  const CString expected = "WARNING! The package " + system + "/Broken.pkxc cannot be unpacked and was skipped: ";
  EXPECT_EQ(lines[0].Left(expected.GetLength()), expected);
}

}  // namespace
