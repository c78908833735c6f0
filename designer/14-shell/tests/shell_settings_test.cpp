// The application INI file: the settings record, the single-key accessors
// and the small settings of the application object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "qvdocument/prjsettings.h"
#include "qvgditesting/testing.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvshell/installpaths.h"
#include "qvui/screen.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

// Reads the file in binary mode so the CR LF pairs reach the tests unchanged, which the searches
// for "\r\n" depend on. A file that can't be opened gives an empty string instead of an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file, so keys written earlier are gone. Binary mode stores the line ends just
// as the caller spelled them.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class SettingsTest : public ShellTest {};

TEST_F(SettingsTest, WithoutAFileTheRecordHasItsDefaultsAndSaveWritesThem) {
  CAppSettings settings(Ini(), "/opt/quorvel/");
  const CAppSettingValues& v = settings.GetSettingValues();
  EXPECT_EQ(v.m_rcMainWindow, CRect(0, 0, 640, 480));
  EXPECT_EQ(v.m_nAutoSavePeriod, 15);
  // The flags are copied into a list of ints, so a failure here reports the value but not which
  // flag had it.
  for (int flag : {v.m_bToolBar, v.m_bStatusBar, v.m_bSideBar, v.m_bExpertMode, v.m_bFrameDrag, v.m_bDisplayJoins,
                   v.m_bDisplayGroups, v.m_bRevertToSelect, v.m_bRestoreWorkSpace, v.m_bRestoreAppDims, v.m_bAutoSave,
                   v.m_bGenerateCedFiles, v.m_bClosePrjAfterSaveAs, v.m_bGenerateHashFile})
    EXPECT_EQ(flag, 1);
  for (int report : v.m_bDisplayReport) EXPECT_EQ(report, 1);
  EXPECT_STREQ(v.m_strNmcFiles, qv::shell::DefaultModulesFolder());
  EXPECT_STREQ(v.m_strSystemPivra, "/opt/quorvel/Pivra");
  EXPECT_EQ(v.m_nShowFolders, 1);
  EXPECT_EQ(v.m_nHardBtnWarning, 1);
  // This default is off, unlike the flags above, and it is saved as the digit 0 where ToolBar is
  // saved as the word True.
  EXPECT_EQ(v.m_nHbmResizeFlag, 0);

  // Asserted because the searches below read the file that Save() writes.
  ASSERT_TRUE(settings.Save());
  const std::string text = ReadText(Ini().GetString());
  // One search string spans the section header and its four keys, so their order and line ends are
  // checked as well as their values. The rectangle is stored as origin and size, not as right and
  // bottom edges.
  EXPECT_NE(text.find("[MainWindow]\r\nTop=0\r\nLeft=0\r\nWidth=640\r\nHeight=480\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[AutoSave]\r\nPeriod=15\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ToolBar=True\r\n"), std::string::npos);
  EXPECT_NE(text.find("DisplayReportGraphics=True\r\n"), std::string::npos);
  EXPECT_NE(text.find("[HBMResizeFlag]\r\nFlag=0\r\n"), std::string::npos);
  EXPECT_NE(text.find("NMCFiles=" + std::string(qv::shell::DefaultModulesFolder().GetString())), std::string::npos);
}

// The four inputs are text because they go into the INI file as they stand. The expected rectangle
// holds edges, so its right is left plus width once the limits have been applied.
struct WindowCase {
  const char* left;
  const char* top;
  const char* width;
  const char* height;
  CRect expected;
};

// At least 50 pixels must stay reachable. In the third case the right edge is -500 + 300 = -200
// and is raised to 50. The window is then 550 wide, above the minimum of 300, so nothing more
// changes. In the second case the left edge is pulled back to 1920 - 50 = 1870 and the top to 1080
// - 50 = 1030, while right and bottom stay at 5000 + 10 = 5010.
TEST_F(SettingsTest, TheStoredMainWindowIsKeptReachableOnTheScreen) {
  // The headless screen is one 1920 x 1080 desktop.
  const WindowCase cases[] = {
      // Right first raised to 50, then the width of 150 widened to 300; the
      // height of 100 raised to 200.
      {"-100", "10", "100", "100", CRect(-100, 10, 200, 210)},
      // Right and bottom are placed before the origin is pulled back.
      {"5000", "5000", "10", "10", CRect(1870, 1030, 5010, 5010)},
      {"-500", "20", "300", "400", CRect(-500, 20, 50, 420)},
      {"100", "100", "800", "600", CRect(100, 100, 900, 700)},
  };
  for (const WindowCase& c : cases) {
    // The left value differs in each case, so it is enough to tell which one failed.
    SCOPED_TRACE(c.left);
    // All four keys are rewritten on each pass, so nothing is carried over from the case before.
    // The settings object is built after them because its constructor reads the file.
    WritePrivateProfileString("MainWindow", "Left", c.left, Ini());
    WritePrivateProfileString("MainWindow", "Top", c.top, Ini());
    WritePrivateProfileString("MainWindow", "Width", c.width, Ini());
    WritePrivateProfileString("MainWindow", "Height", c.height, Ini());
    CAppSettings settings(Ini(), "");
    EXPECT_EQ(settings.GetSettingValues().m_rcMainWindow, c.expected);
  }
}

TEST_F(SettingsTest, TheMainWindowOpensInsideTheWorkAreaWhereItWasLeftWhenItIsRemembered) {
  // The rectangle is given by its edges, so this area is 1024 wide and 744 high, not 768.
  const CRect work(0, 24, 1024, 768);  // a small screen under a panel
  // Not remembered: the default size, no larger than the work area, in it.
  WritePrivateProfileString("Application", "RestoreAppDims", "False", Ini());
  std::unique_ptr<CQuorvelShell> shell = MakeShell();
  ASSERT_TRUE(shell->CreateSettings(Ini()));
  // Starts as TRUE so that the FALSE expected below can only come from the call.
  BOOL maximized = TRUE;
  // The default size is 1280 x 860, larger than this area both ways, so the window is cut down to
  // the area itself.
  CRect start = shell->GetMainWindowStartRect(work, maximized);
  EXPECT_EQ(start, work);
  EXPECT_FALSE(maximized);
  // Here the default size fits and is centred: (1920 - 1280) / 2 = 320 and (1080 - 860) / 2 = 110.
  start = shell->GetMainWindowStartRect(CRect(0, 0, 1920, 1080), maximized);
  EXPECT_EQ(start, CRect(320, 110, 1600, 970));
  // Moved and resized, then closed: the settings keep the last rectangle
  // that was neither maximised nor minimised, and the maximised state.
  shell->NoteMainWindowPlace(CRect(100, 50, 900, 650), FALSE, FALSE);
  // The last two arguments are the maximised and the minimised state. This call changes the
  // remembered state but must not replace the rectangle noted just before.
  shell->NoteMainWindowPlace(CRect(0, 0, 1024, 768), TRUE, FALSE);
  // The place travels in steps: it is noted, handed to the settings here, and checked in the file
  // after Save(). The order matters, because Save() writes what the settings hold at that moment.
  shell->SaveMainWindowState();
  ASSERT_TRUE(shell->GetAppSettings()->Save());
  // The default of -1 comes back as a huge unsigned number, so a missing key can't pass for a
  // stored value. Width and height are differences of edges: 900 - 100 = 800 and 650 - 50 = 600.
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Left", -1, Ini()), 100u);
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Top", -1, Ini()), 50u);
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Width", -1, Ini()), 800u);
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Height", -1, Ini()), 600u);
  EXPECT_EQ(qv::shell::ReadIniText(Ini(), "MainWindow", "Maximized", "", 80), CString("True"));
  EXPECT_EQ(qv::shell::ReadIniText(Ini(), "MainWindow", "Minimized", "", 80), CString("False"));
  // A minimised frame at closing leaves the settings alone.
  shell->NoteMainWindowPlace(CRect(7, 7, 17, 17), FALSE, TRUE);
  shell->SaveMainWindowState();
  EXPECT_EQ(shell->GetAppSettings()->GetSettingValues().m_rcMainWindow, CRect(100, 50, 900, 650));

  // Remembered: the next start opens where it was, maximised, inside the
  // work area even when the screen became smaller.
  WritePrivateProfileString("Application", "RestoreAppDims", "True", Ini());
  // A new shell plays the next program start and takes its settings from the file, so the file has
  // to be changed before CreateSettings().
  shell = MakeShell();
  ASSERT_TRUE(shell->CreateSettings(Ini()));
  start = shell->GetMainWindowStartRect(CRect(0, 0, 1920, 1080), maximized);
  EXPECT_EQ(start, CRect(100, 50, 900, 650));
  EXPECT_TRUE(maximized);
  // The remembered 800 x 600 is larger than this area of 640 x 456, so both size and origin end up
  // as those of the area.
  start = shell->GetMainWindowStartRect(CRect(0, 24, 640, 480), maximized);
  EXPECT_EQ(start, CRect(0, 24, 640, 480));
  // Only Left changes; the file still holds Top 50, Width 800 and Height 600. The right edge would
  // be 1700, past 1024, so the window is shifted to 1024 - 800 = 224 and keeps its size.
  WritePrivateProfileString("MainWindow", "Left", "900", Ini());
  shell = MakeShell();
  ASSERT_TRUE(shell->CreateSettings(Ini()));
  EXPECT_EQ(shell->GetMainWindowStartRect(work, maximized), CRect(224, 50, 1024, 650));
}

TEST_F(SettingsTest, TheDefaultGridIsTheProjectDefaultsOfTheSettingsFile) {
  std::unique_ptr<CQuorvelShell> shell = MakeShell();
  WritePrivateProfileString("ProjectDefaults", "Grid", "True", Ini());
  ASSERT_TRUE(shell->CreateSettings(Ini()));
  EXPECT_TRUE(shell->GetDefaultShowGrid());
  WritePrivateProfileString("ProjectDefaults", "Grid", "False", Ini());
  // Load() reads the file again into the project settings, which is where GetDefaultShowGrid()
  // gets its answer.
  shell->GetProjectSettings()->Load();
  EXPECT_FALSE(shell->GetDefaultShowGrid());
}

TEST_F(SettingsTest, AtTheFirstStartTheMainWindowOpensAtItsDefaultSizeCentred) {
  // A settings file with nothing of the main window (the first start):
  // the default size in the middle of the work area, not the settings'
  // 640 x 480 at the corner.
  std::unique_ptr<CQuorvelShell> shell = MakeShell();
  ASSERT_TRUE(shell->CreateSettings(Ini()));
  // Remembering is on by default, so it is the lack of a stored rectangle, not the switch, that
  // leads to the centred default size here.
  ASSERT_TRUE(shell->GetAppSettings()->GetSettingValues().m_bRestoreAppDims);
  BOOL maximized = TRUE;
  EXPECT_EQ(shell->GetMainWindowStartRect(CRect(0, 0, 1920, 1080), maximized), CRect(320, 110, 1600, 970));
  EXPECT_FALSE(maximized);
  EXPECT_EQ(shell->GetMainWindowStartRect(CRect(0, 24, 1024, 768), maximized), CRect(0, 24, 1024, 768));
}

// The switch governs reading only. Save() writes the rectangle that was set, as 105 - 5 = 100 by
// 206 - 6 = 200. The minimum width of 300 is not applied on writing; it belongs to reading a
// stored rectangle.
TEST_F(SettingsTest, WithoutRestoreAppDimsTheStoredRectangleIsIgnoredButSaveWritesTheCurrentOne) {
  WritePrivateProfileString("Application", "RestoreAppDims", "False", Ini());
  WritePrivateProfileString("MainWindow", "Left", "300", Ini());
  CAppSettings settings(Ini(), "");
  EXPECT_EQ(settings.GetSettingValues().m_rcMainWindow, CRect(0, 0, 640, 480));
  settings.SetMainWindowRect(CRect(5, 6, 105, 206));
  settings.Save();
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Left", -1, Ini()), 5u);
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Width", -1, Ini()), 100u);
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Height", -1, Ini()), 200u);
}

TEST_F(SettingsTest, WordFlagsAreOnOnlyForTrueInAnyCaseWhileFirstLetterReadersTakeAnyT) {
  // The rows "T" and "t" are where the two readers part: the record wants the whole word and gives
  // 0, while the first-letter reader gives 1. The digit 1 counts as off for both.
  struct Flag {
    const char* text;
    int record;
    bool firstLetter;
  } const flags[] = {{"TRUE", 1, true}, {"true", 1, true},   {"True", 1, true}, {"T", 0, true},
                     {"t", 0, true},    {"False", 0, false}, {"1", 0, false},   {"yes", 0, false}};
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.text);
    WritePrivateProfileString("Application", "ExpertMode", f.text, Ini());
    WritePrivateProfileString("Properties", "GenerateCEDFiles", f.text, Ini());
    CAppSettings settings(Ini(), "");
    EXPECT_EQ(settings.GetSettingValues().m_bExpertMode, f.record);
    auto shell = MakeShell();
    EXPECT_EQ(shell->ReadGenerateCedFiles(), f.firstLetter ? 1 : 0);
  }
}

TEST_F(SettingsTest, AnEmptyStoredFolderKeepsTheBuiltInValue) {
  // SystemPivra is left out on purpose, to set a missing key against the keys stored empty.
  // Projects has a value and shows that a filled key does replace the field.
  WriteText(Ini().GetString(), "[Folders]\r\nUserPivra=\r\nGraphics=\r\nNMCFiles=\r\nProjects=/work\r\n");
  CAppSettings settings(Ini(), "/opt/q/");
  // A missing key gives the reader's default; an empty stored one leaves
  // the field as it was.
  EXPECT_STREQ(settings.GetSettingValues().m_strSystemPivra, "/opt/q/Pivra");
  EXPECT_STREQ(settings.GetSettingValues().m_strUserPivra, "");
  EXPECT_STREQ(settings.GetSettingValues().m_strGraphicsFolder, "");
  // The clearest case of the rule: the key is present but empty, and the field still holds the
  // default modules folder.
  EXPECT_STREQ(settings.GetSettingValues().m_strNmcFiles, qv::shell::DefaultModulesFolder());
  EXPECT_STREQ(settings.GetSettingValues().m_strProjectsFolder, "/work");
}

TEST_F(SettingsTest, TheAutoSavePeriodAccessorGivesZeroWhereTheRecordGivesFifteen) {
  auto shell = MakeShell();
  // With no Period key the accessor gives 0 while the record gives 15, so the two can't be swapped
  // for one another.
  EXPECT_EQ(shell->GetAutoSavePeriod(), 0);
  EXPECT_EQ(shell->GetAppSettings()->GetSettingValues().m_nAutoSavePeriod, 15);
  WritePrivateProfileString("AutoSave", "Period", "7", Ini());
  // The new value is seen without reloading anything, because the accessor goes to the file on
  // each call.
  EXPECT_EQ(shell->GetAutoSavePeriod(), 7);
}

// The tab is stored under the text of the kind, not its number. Kinds 1 and 20 both use the key
// Button, so a tab set through one is read through the other; 6 and 18, and 8 and 19, pair up in
// the same way. Kind 7 was never set and reads as 0.
TEST_F(SettingsTest, ObjectKindsThatShareATextShareTheirRememberedTab) {
  auto shell = MakeShell();
  shell->SetObjectDlgIndex(1, 3);
  EXPECT_EQ(shell->GetObjectDlgIndex(20), 3);
  shell->SetObjectGraphicDlgIndex(6, 2);
  EXPECT_EQ(shell->GetObjectGraphicDlgIndex(18), 2);
  shell->SetObjectPropIndex(8, 4);
  EXPECT_EQ(shell->GetObjectPropIndex(19), 4);
  EXPECT_EQ(shell->GetObjectPropIndex(7), 0);
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "ObjectDlgIndex", "Button", "", 12), "3");
  EXPECT_STREQ(CQuorvelShell::GetObjectKindName(30), "Embeded App");
  EXPECT_STREQ(CQuorvelShell::GetObjectKindName(28), "");
}

TEST_F(SettingsTest, SingleKeyAccessorsReadAndWriteTheirKeys) {
  auto shell = MakeShell();
  EXPECT_STREQ(shell->GetProjectsFolderSetting(), qv::shell::DefaultDriveRoot());
  EXPECT_STREQ(shell->GetProjectFolder(), "");
  EXPECT_STREQ(shell->GetCompilerWarning(), "OK");
  EXPECT_TRUE(shell->GetCompileOption());
  shell->SetCompileOption(FALSE);
  EXPECT_FALSE(shell->GetCompileOption());
  // This option is stored as a word, whereas HardBtnWarning below is stored as a digit.
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "Compile", "CompileOption", "", 80), "False");
  shell->SetGraphicsFolderSetting("/images");
  EXPECT_STREQ(shell->GetGraphicsFolderSetting(), "/images");
  // The setter reaches the settings record as well as the accessor, so the two agree without a
  // reload.
  EXPECT_STREQ(shell->GetAppSettings()->GetSettingValues().m_strGraphicsFolder, "/images");
  // Until a last directory has been set, the graphics folder is given in its place.
  EXPECT_STREQ(shell->GetLastGraphicsDir(), "/images");
  // The argument is the path of a file; only its folder is kept.
  shell->SetLastGraphicsDir("/pictures/logo.png");
  EXPECT_STREQ(shell->GetLastGraphicsDir(), "/pictures");
  EXPECT_EQ(shell->GetGraphicsTypeIndex(), 7);
  shell->SetGraphicsTypeIndex(3);
  EXPECT_EQ(shell->GetGraphicsTypeIndex(), 3);
  shell->SetPagePropsLastIndex(5);
  EXPECT_EQ(shell->GetPagePropsLastIndex(), 5);
  shell->SetHardBtnWarning(0);
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "HardBtnWarning", "ApplySettings", "", 12), "0");
}

TEST_F(SettingsTest, ServerLoggingIsOnForTrueOrOneInAnyCase) {
  auto shell = MakeShell();
  // This reader follows a third rule: "1" turns the option on, which the word flags don't accept,
  // and a lone "T" doesn't, though the first-letter reader takes it.
  const std::pair<const char*, bool> values[] = {{"1", true},    {"TRUE", true}, {"true", true},
                                                 {"yes", false}, {"0", false},   {"T", false}};
  for (const auto& [text, on] : values) {
    WritePrivateProfileString("Application", "ServerLogging", text, Ini());
    EXPECT_EQ(shell->ReadServerLogging() != FALSE, on) << text;
  }
  // A null value deletes the key, so this checks the default for a missing key, which is off.
  WritePrivateProfileString("Application", "ServerLogging", nullptr, Ini());
  EXPECT_FALSE(shell->ReadServerLogging());
}

TEST_F(SettingsTest, TheObjectDisplayOptionStartsOnAndItsCommandTurnsItOffAndWritesZero) {
  auto shell = MakeShell();
  EXPECT_TRUE(shell->GetObjDisplayOption());
  shell->OnObjectDisplayOption();
  EXPECT_FALSE(shell->GetObjDisplayOption());
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "ObjDisplay", "Morvisk", "", 10), "0");
  shell->OnObjectDisplayOption();
  EXPECT_TRUE(shell->GetObjDisplayOption());
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "ObjDisplay", "Morvisk", "", 10), "1");
}

TEST_F(SettingsTest, TheDisplaySnapshotRestoresTheOptionsItSaved) {
  CAppSettings settings(Ini(), "");
  // A reference into the settings object, so the assignments below change the very record that the
  // snapshot saves and restores.
  CAppSettingValues& v = settings.GetSettingValues();
  v.m_bDisplayJoins = 0;
  v.m_bDisplayReport[6] = 0;
  v.m_bPackagePrj = 1;
  settings.SaveDisplaySnapshot();
  v.m_bDisplayJoins = 1;
  v.m_bDisplayReport[6] = 1;
  v.m_bPackagePrj = 0;
  // Auto-save was still at its default of 1 when the snapshot was taken. Getting 1 back at the end
  // shows that the snapshot covers this option too, not just the display flags.
  v.m_bAutoSave = 0;
  settings.RestoreDisplaySnapshot();
  EXPECT_EQ(v.m_bDisplayJoins, 0);
  EXPECT_EQ(v.m_bDisplayReport[6], 0);
  EXPECT_EQ(v.m_bPackagePrj, 1);
  EXPECT_EQ(v.m_bAutoSave, 1);
}

TEST_F(SettingsTest, ThePngWarningShowsOnlyForPngFilesAndHonoursItsFlags) {
  auto shell = MakeShell();
  std::vector<std::string> shown;
  // The presenter stands in for the dialog and records each path. Its result tells whether the
  // user ticked the box that stops the message; FALSE means it may be shown again.
  shell->SetPngWarningPresenter([&](const CString& path) {
    shown.push_back(path.GetString());
    return FALSE;
  });
  // The warning concerns panels that can't take PNG files, so a type without that support has to
  // be current before any warning is expected.
  ASSERT_EQ(pnlSetCurrentPanelType("ZDL-500"), PNL_OK);
  ASSERT_FALSE(pnlIsSupportPNGFormat());
  shell->ShowPngWarning("/a/logo.PNG");
  // Only the last extension counts, so this is a BMP file; the upper-case PNG above is still
  // recognised.
  shell->ShowPngWarning("/a/logo.png.bmp");
  shell->ShowPngWarning("");
  EXPECT_EQ(shown, std::vector<std::string>{"/a/logo.PNG"});
  // HideDialog = 0: not shown until turned on again.
  shell->SetPngWarningFlag(0, 1);
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "PNGWarning", "HideDialog", "", 10), "0");
  shell->ShowPngWarning("/a/b.png");
  EXPECT_EQ(shown.size(), 1u);
  shell->SetPngWarningFlag(1, 1);
  // Ticking "Don't show this message..." suppresses it for the session.
  shell->SetPngWarningPresenter([&](const CString& path) {
    shown.push_back(path.GetString());
    return TRUE;
  });
  shell->ShowPngWarning("/a/c.png");
  // The presenter answered TRUE for c.png, so d.png is not presented. The total is logo.PNG and
  // c.png, which makes 2.
  shell->ShowPngWarning("/a/d.png");
  EXPECT_EQ(shown.size(), 2u);
  // Ticking the box leaves this flag at 1, so the suppression for the session is held somewhere
  // else.
  EXPECT_EQ(shell->GetPngWarningFlag(0), 1);
}

TEST_F(SettingsTest, DirectUploadModelsAreComparedExactly) {
  // Upper and lower case matter here, unlike in the font names below: "hmdx-8l" is refused.
  EXPECT_TRUE(CQuorvelShell::IsDirectUploadModel("HMDX-8L"));
  EXPECT_TRUE(CQuorvelShell::IsDirectUploadModel("HMDX-ZGN-XGK"));
  EXPECT_FALSE(CQuorvelShell::IsDirectUploadModel("hmdx-8l"));
  EXPECT_FALSE(CQuorvelShell::IsDirectUploadModel("HMDX-10"));
}

TEST_F(SettingsTest, AFontIsFoundByItsNameButNotWithABlankBeforeABracketedRemark) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  EXPECT_TRUE(CQuorvelShell::IsFontInstalled("Liberation Sans"));
  // The name is cut at the bracket and compared without regard to case. With a blank before the
  // bracket, as tried below, the blank stays at the end of the name and no family matches.
  EXPECT_TRUE(CQuorvelShell::IsFontInstalled("liberation sans(TrueType)"));
  // Arial is drawn with its metric-compatible stand-in.
  EXPECT_TRUE(CQuorvelShell::IsFontInstalled("Arial"));
  EXPECT_FALSE(CQuorvelShell::IsFontInstalled("Liberation Sans (TrueType)"));
  EXPECT_FALSE(CQuorvelShell::IsFontInstalled("No Such Family 12"));
  EXPECT_FALSE(CQuorvelShell::IsFontInstalled(""));
  // Puts the system fonts back for later tests. The checks above are EXPECTs, so this line is
  // reached even when one of them fails.
  qv::gdi::UseSystemFonts();
}

TEST_F(SettingsTest, TheDefaultPanelTypeTakesThePanelsPageSize) {
  auto shell = MakeShell();
  ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  // The type is made current just long enough to ask for its page size; QV-3500 is then put back,
  // so that the check on the current type below means something.
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-6000"), PNL_OK);
  const DWORD size = pnlGetMaxPageSize();
  ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  EXPECT_EQ(shell->SetDefaultPanelType("QLT-6000"), 0);
  char current[100] = {};
  pnlGetCurrentPanelType(current, sizeof current);
  // Setting the default type must leave the current panel type as it was.
  EXPECT_STREQ(current, "QV-3500");
  EXPECT_STREQ(shell->GetProjectSettings()->GetData().m_strPanelType, "QLT-6000");
  // The page size is packed into one DWORD, with the width in the low 16 bits and the height in
  // the high 16 bits.
  EXPECT_EQ(GetPrivateProfileInt("ProjectDefaults", "Width", 0, Ini()), size & 0xFFFF);
  EXPECT_EQ(GetPrivateProfileInt("ProjectDefaults", "Height", 0, Ini()), size >> 16);
}

TEST_F(SettingsTest, WithoutACurrentPanelTypeTheDefaultPageIs640By480) {
  auto shell = MakeShell();
  const char* env = std::getenv("QV_DEVICE_DATABASE");
  // Copied because the pointer from getenv() may no longer be valid once the environment is
  // changed.
  const std::string saved = env ? env : "";
  ::unsetenv("QV_DEVICE_DATABASE");
  // Drops the state of the library, so a panel type chosen by an earlier test is no longer
  // current.
  qvpanelcaps::ResetLibrary();
  qvpanelcaps::SetDatabaseFolder(File("no-database"));
  // The call still reports 0 without a current type, and the page falls back to 640 x 480.
  EXPECT_EQ(shell->SetDefaultPanelType("QLT-6000"), 0);
  EXPECT_EQ(GetPrivateProfileInt("ProjectDefaults", "Width", 0, Ini()), 640u);
  EXPECT_EQ(GetPrivateProfileInt("ProjectDefaults", "Height", 0, Ini()), 480u);
  qvpanelcaps::SetDatabaseFolder("");
  // Set back only if it was set before, so a variable that was absent stays absent.
  if (env) ::setenv("QV_DEVICE_DATABASE", saved.c_str(), 1);
}

}  // namespace
