// Installation folders and registry paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvapp/app.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

// The tests put values into the registry, call the shell, and compare the folder, version or flag
// it answers, or the value it wrote back. Many write a new value between two calls on the same
// shell object, so they also settle which answers are read afresh and which are kept. The order of
// writes and calls inside a test is therefore part of what it checks. The remaining tests look at
// marker files and the temporary resource folder on disk.
constexpr const char* kSettingsKey = "SOFTWARE\\Norvane Electronics Inc.\\Quorvel Settings";
constexpr const char* kProgramKey = "SOFTWARE\\Norvane Electronics Inc.\\Quorvel";
constexpr const char* kDatabaseKey = "SOFTWARE\\Norvane Electronics Inc.\\Device Database";
// Reads fall back to this key when the current one has no value; the database path test expects
// the write to arrive under kDatabaseKey.
constexpr const char* kOldDatabaseKey = "SOFTWARE\\Norvane Electronics Inc.\\Norvane Database";
constexpr const char* kOldControlsKey = "SOFTWARE\\Norvane Electronics Inc.\\Norvane Flash Controls";

class PathsTest : public ShellTest {};

// With only the program key filled, reading has a side effect: the folder found is also stored as
// the theme path, in the object and under the settings key.
TEST_F(PathsTest, WithoutAThemePathTheInstallationFolderBecomesItAndIsWrittenBack) {
  WriteRegistry(HKEY_LOCAL_MACHINE, kProgramKey, "Quorvel Path", "/opt/quorvel");
  auto shell = MakeShell();
  shell->ReadThemePath();
  EXPECT_STREQ(shell->GetThemePath(), "/opt/quorvel");
  EXPECT_STREQ(shell->GetStoredThemePath(), "/opt/quorvel");
  EXPECT_STREQ(ReadRegistry(HKEY_LOCAL_MACHINE, kSettingsKey, "Theme Path"), "/opt/quorvel");
}

TEST_F(PathsTest, AThemePathIsReadAndWritten) {
  WriteRegistry(HKEY_LOCAL_MACHINE, kSettingsKey, "Theme Path", "/themes");
  auto shell = MakeShell();
  shell->ReadThemePath();
  EXPECT_STREQ(shell->GetThemePath(), "/themes");
  shell->SetThemePath("/other");
  shell->WriteThemePath();
  EXPECT_STREQ(ReadRegistry(HKEY_LOCAL_MACHINE, kSettingsKey, "Theme Path"), "/other");
  EXPECT_STREQ(shell->GetStoredThemePath(), "/other");
}

TEST_F(PathsTest, WhenTheSettingsKeyCannotBeCreatedTheThemePathComesFromTheIni) {
  // The registry store cannot be written: its folder is a file.
  std::filesystem::create_directories(File("ini"));
  // A plain file stands where the settings folder should be, so nothing can be created beneath it.
  std::ofstream(File("blocked")) << "x";
  auto shell = std::make_unique<CQuorvelShell>(GetQuorvelApp());
  shell->CreateSettings(Path("ini/quorvel.ini"));
  // The entry is found by its name exactly as spelled here, so the reading side has to use the
  // same letters.
  WritePrivateProfileString("Theme", "Libray", "/ini-themes", Path("ini/quorvel.ini"));
  // Redirected only after the shell and its ini are set up, so that the failure meets
  // ReadThemePath and not the preparation.
  qv::SetSettingsFolder(Path("blocked"));
  shell->ReadThemePath();
  EXPECT_STREQ(shell->GetThemePath(), "/ini-themes");
  EXPECT_STREQ(shell->GetStoredThemePath(), "/ini-themes");
}

TEST_F(PathsTest, TheDatabasePathFallsBackToTheOlderKey) {
  auto shell = MakeShell();
  WriteRegistry(HKEY_LOCAL_MACHINE, kOldDatabaseKey, "NorvaneDBPath", "/old-db");
  EXPECT_STREQ(shell->ReadDatabasePath("Norvane"), "/old-db");
  // The older key exists by now but holds no user path: a missing value gives an empty string, not
  // the other database's path.
  EXPECT_STREQ(shell->ReadDatabasePath("User"), "");
  EXPECT_EQ(shell->WriteDatabasePath("Norvane", "/new-db"), ERROR_SUCCESS);
  // The older key still holds "/old-db" at this point, so the new value must win over it in the
  // getter that follows.
  EXPECT_STREQ(ReadRegistry(HKEY_LOCAL_MACHINE, kDatabaseKey, "NorvaneDBPath"), "/new-db");
  EXPECT_STREQ(shell->GetMakerDatabasePath(), "/new-db");
  EXPECT_EQ(shell->WriteDatabasePath("User", "/mine"), ERROR_SUCCESS);
  // This value name ends in "DbPath" with a small b, while the other one ends in "DBPath".
  EXPECT_STREQ(ReadRegistry(HKEY_LOCAL_MACHINE, kDatabaseKey, "UserDbPath"), "/mine");
}

TEST_F(PathsTest, DeviceDatabaseFoldersAndVersions) {
  auto shell = MakeShell();
  EXPECT_STREQ(shell->GetDeviceDatabaseVersion(), "");
  EXPECT_STREQ(shell->GetThemesFolder("Dark"), "");
  // Without a registered folder the answer stays empty; adding the suffix anyway would name a
  // folder at the root of the disk.
  EXPECT_STREQ(shell->GetProgramImagesFolder(), "");
  WriteRegistry(HKEY_LOCAL_MACHINE, kOldDatabaseKey, "Version", "3.1");
  EXPECT_STREQ(shell->GetDeviceDatabaseVersion(), "3.1");
  WriteRegistry(HKEY_LOCAL_MACHINE, kDatabaseKey, "Version", "4.0");
  WriteRegistry(HKEY_LOCAL_MACHINE, kDatabaseKey, "Quorvel Templates", "/db/templates");
  WriteRegistry(HKEY_LOCAL_MACHINE, kDatabaseKey, "Quorvel Themes", "/db/themes");
  WriteRegistry(HKEY_LOCAL_MACHINE, kDatabaseKey, "Built In Images", "/db/builtin");
  // Both keys now hold a version, 3.1 in the older and 4.0 in the newer. The newer wins, and the
  // 3.1 answered a moment ago was not kept.
  EXPECT_STREQ(shell->GetDeviceDatabaseVersion(), "4.0");
  EXPECT_STREQ(shell->GetTemplatesFolder(), "/db/templates");
  // The theme's name and a closing slash are joined to the registered folder: "/db/themes" and
  // "Dark" give "/db/themes/Dark/".
  EXPECT_STREQ(shell->GetThemesFolder("Dark"), "/db/themes/Dark/");
  // The key opens but has no "Images": no suffix either.
  EXPECT_STREQ(shell->GetProgramImagesFolder(), "");
  WriteRegistry(HKEY_LOCAL_MACHINE, kDatabaseKey, "Images", "/db/images");
  EXPECT_STREQ(shell->GetProgramImagesFolder(), "/db/images/Quorvel");
  EXPECT_STREQ(shell->ReadDeviceDatabaseImagesKey(), "/db/images");
  // The current panel type is set outside the shell object. An empty argument below stands for it,
  // while a named panel takes precedence.
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);
  EXPECT_STREQ(shell->GetPanelBuiltInImagesFolder(""), "/db/builtin/QLT-5000/");
  EXPECT_STREQ(shell->GetPanelBuiltInImagesFolder("HMDX-10"), "/db/builtin/HMDX-10/");
  WriteRegistry(HKEY_LOCAL_MACHINE, kProgramKey, "BuildVersion", "6.2.02.17");
  EXPECT_STREQ(shell->GetBuildVersion(), "6.2.02.17");
}

TEST_F(PathsTest, AnImageNameWithAnExtensionIsKeptAndABuiltInNameBecomesItsPath) {
  auto shell = MakeShell();
  WriteRegistry(HKEY_LOCAL_MACHINE, kDatabaseKey, "Built In Images", "/db/builtin");
  EXPECT_STREQ(shell->ResolveBuiltInImageName("logo.bmp", "QLT-5000"), "logo.bmp");
  // A name that matches no built-in image comes back unchanged, so the caller never gets an empty
  // name for it.
  EXPECT_STREQ(shell->ResolveBuiltInImageName("NoSuchImage", "QLT-5000"), "NoSuchImage");
  // "Black" is the built-in image Black.bmp of HMDX-10, in the common images.
  EXPECT_STREQ(shell->ResolveBuiltInImageName("Black", "HMDX-10"), "/db/builtin/Common/Black.bmp");
  // The extension decides before any lookup result counts: this image exists, yet its name stays
  // as it is. GetBuiltInImagePath, asked below for the same name, does give the full path.
  EXPECT_STREQ(shell->ResolveBuiltInImageName("Black.bmp", "HMDX-10"), "Black.bmp");
  // The drawing model asks the application object the shell hands its
  // projects, which the shell answers while it lives.
  CModelHost* host = shell->GetProjectContext().modelHost;
  // The host is the application object and not the shell, which is why the pointer can still be
  // used after the shell is destroyed.
  ASSERT_EQ(host, &shell->App());
  EXPECT_STREQ(host->ResolveBuiltInImageName("Black", "HMDX-10"), "/db/builtin/Common/Black.bmp");
  EXPECT_STREQ(host->GetBuiltInImagePath("Black.bmp", "HMDX-10"), "/db/builtin/Common/Black.bmp");
  shell.reset();
  // With the shell gone the name is handed back unresolved; the application object must not call
  // into the destroyed shell.
  EXPECT_STREQ(host->ResolveBuiltInImageName("Black", "HMDX-10"), "Black");
}

TEST_F(PathsTest, ControlFoldersComeFromTheOlderKeyWhenTheNewOneIsMissingAndAreCached) {
  auto shell = MakeShell();
  // Neither key exists yet. This empty answer must not be cached, or the folders registered next
  // would never be found.
  EXPECT_STREQ(shell->GetControlsPath(2), "");
  WriteRegistry(HKEY_LOCAL_MACHINE, kOldControlsKey, "Temp Path", "/flash/temp");
  WriteRegistry(HKEY_LOCAL_MACHINE, kOldControlsKey, "UserCtrls Path", "/flash/user");
  // Index 2 selects "Temp Path" and index 1 "UserCtrls Path"; an index without a folder, such as
  // 7, gives an empty string.
  EXPECT_STREQ(shell->GetControlsPath(2), "/flash/temp");
  EXPECT_STREQ(shell->GetControlsPath(1), "/flash/user");
  EXPECT_STREQ(shell->GetControlsPath(7), "");
  // Cached from the first successful read.
  WriteRegistry(HKEY_LOCAL_MACHINE, kOldControlsKey, "Temp Path", "/changed");
  EXPECT_STREQ(shell->GetControlsPath(2), "/flash/temp");
}

TEST_F(PathsTest, TheNavigationPackagesFolderKeepsTheFolderFoundBefore) {
  auto shell = MakeShell();
  // A failed lookup is not remembered: the folder registered afterwards is found by the next call
  // on the same object.
  EXPECT_STREQ(shell->GetNavPackagesFolder(), "");
  WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Norvane Pivra Controls", "Path", "/pivra");
  EXPECT_STREQ(shell->GetNavPackagesFolder(), "/pivra");
  EXPECT_STREQ(shell->GetNavPackagesFolder(), "/pivra");
}

TEST_F(PathsTest, MarkerFilesSetTheirSwitchesWhenTheObjectIsBuilt) {
  // The markers must exist before the constructor runs. Their presence alone counts, so empty
  // files are enough; one lies in the program folder, the other in the settings folder.
  std::ofstream(File("program/_debugflash_")) << "";
  std::ofstream(File("settings/_EnableMemoryCheck_")) << "";
  CQuorvelShell shell(GetQuorvelApp());
  EXPECT_TRUE(shell.m_bDebugFlash);
  EXPECT_TRUE(shell.m_bMemoryCheck);
  EXPECT_FALSE(shell.m_bIgnoreVersion);
  EXPECT_FALSE(shell.m_bExtraFunctions);
  EXPECT_TRUE(shell.ProgramFileExists("_debugflash_"));
  EXPECT_FALSE(shell.ProgramFileExists("_ExtraFunctions_"));
}

TEST_F(PathsTest, TheTemporaryResourceFolderIsEmptiedOfItsFiles) {
  auto shell = MakeShell();
  const std::string folder = File("cache/QvpTempRes");
  // The subfolder shows that cleaning deletes files and leaves folders standing.
  std::filesystem::create_directories(folder + "/keep");
  std::ofstream(folder + "/a.png") << "x";
  std::ofstream(folder + "/B.BMP") << "x";
  shell->CleanTempResourceFolder();
  EXPECT_FALSE(std::filesystem::exists(folder + "/a.png"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/B.BMP"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/keep"));
  // Made when it is missing; the destructor empties it too.
  std::filesystem::remove_all(folder);
  // The folder was removed just above, so its presence afterwards shows that the destructor makes
  // it again.
  shell.reset();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(PathsTest, ACustomSettingIsAByteOfItsValue) {
  auto shell = MakeShell();
  EXPECT_FALSE(shell->HasCustomSetting("Advanced Battery Saving User", 'Y'));
  WriteRegistry(HKEY_CURRENT_USER, "Software\\Norvane Electronics Inc.\\Quorvel\\Custom Setting",
                "Advanced Battery Saving User", "xYz");
  // "Y" is the second letter of "xYz", so the whole value is searched and not just its first byte.
  EXPECT_TRUE(shell->HasCustomSetting("Advanced Battery Saving User", 'Y'));
  EXPECT_FALSE(shell->HasCustomSetting("Advanced Battery Saving User", 'Q'));
}

TEST_F(PathsTest, TheDdeCommandsOfTheFileTypesAreRemoved) {
  auto shell = MakeShell();
  // An empty value name addresses the default value of a key, which is where the command is kept.
  WriteRegistry(HKEY_CLASSES_ROOT, "Quorvel.Project\\shell\\open\\ddeexec", "", "[open(\"%1\")]");
  WriteRegistry(HKEY_CLASSES_ROOT, "QWN32.Dispatch\\shell\\open\\ddeexec", "", "[open(\"%1\")]");
  EXPECT_TRUE(shell->RemoveDdeExecKeys());
  EXPECT_STREQ(ReadRegistry(HKEY_CLASSES_ROOT, "Quorvel.Project\\shell\\open\\ddeexec", ""), "");
  EXPECT_STREQ(ReadRegistry(HKEY_CLASSES_ROOT, "QWN32.Dispatch\\shell\\open\\ddeexec", ""), "");
  // Nothing left to delete: the last deletion fails.
  EXPECT_FALSE(shell->RemoveDdeExecKeys());
}

TEST_F(PathsTest, TheDeveloperToolsFlagIsOnExactlyForActive) {
  auto shell = MakeShell();
  shell->ReadQuibToolsFlag();
  EXPECT_FALSE(shell->IsDeveloperTools());
  WriteRegistry(HKEY_LOCAL_MACHINE, "Software\\Norvane\\Quorvel(R)\\Settings", "QuibToolsActiveFlag", "Active");
  shell->ReadQuibToolsFlag();
  EXPECT_TRUE(shell->IsDeveloperTools());
  // The flag was on after the previous read. Differing in one letter's case is enough to turn it
  // off, and a later read clears an earlier TRUE.
  WriteRegistry(HKEY_LOCAL_MACHINE, "Software\\Norvane\\Quorvel(R)\\Settings", "QuibToolsActiveFlag", "active");
  shell->ReadQuibToolsFlag();
  EXPECT_FALSE(shell->IsDeveloperTools());
}

}  // namespace
