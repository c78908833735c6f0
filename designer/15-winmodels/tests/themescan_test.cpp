// "Scan Theme": the panel types offered, the themes of one with "None"
// first, the scans of one theme, of a panel type's themes and of every
// panel type's, each writing the theme's report of missing graphics, and
// the panel type and theme the dialog showed put back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvwinmodels/themescan.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CScanThemeModel;

class ScanThemeTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    std::filesystem::create_directories(File("library"));
    qv::themes::SetThemePath(Path("library"), TRUE);
    // The reports go beside the program's folder.
    WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Quorvel", "Quorvel Path",
                  Path("program/Quorvel").GetString());
    std::filesystem::create_directories(File("program/Quorvel"));
    for (const char* name : {"blue", "Amber"}) MakeTheme("QLT-5000", name);
    MakeTheme("QLT-6000", "Green");
    answer = IDYES;
    qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& request) {
      said.push_back(request.text.GetString());
      return answer;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter({});
    shell.reset();
    ShellTest::TearDown();
  }
  void MakeTheme(const char* panel, const char* name) {
    CTheme theme;
    theme.SetPanelTypeName(panel);
    theme.SetName(name);
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    ASSERT_TRUE(theme.Save());
  }
  bool Report(const char* panel, const char* theme) {
    return std::filesystem::exists(File(std::string("program/ThemeMissingGraphics/") + panel + "/" + theme + ".txt"));
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::vector<std::string> said;
  int answer = IDYES;
};

TEST_F(ScanThemeTest, ItOffersTheTargetPanelsButTheTwoOldRemotesAndTheThemesWithNoneFirst) {
  CScanThemeModel model(nullptr, "QLT-5000");
  model.OnInitDialog();
  const std::vector<CString>& types = model.GetPanelTypes();
  EXPECT_NE(std::find(types.begin(), types.end(), CString("QLT-5000")), types.end());
  EXPECT_EQ(std::find(types.begin(), types.end(), CString("ZDL-500")), types.end());
  EXPECT_EQ(std::find(types.begin(), types.end(), CString("ZDL-600")), types.end());
  EXPECT_EQ(model.GetThemes(), (std::vector<CString>{"None", "Amber", "blue"}));
  EXPECT_EQ(model.GetCurrentTheme(), CString("None"));
  EXPECT_TRUE(model.AreThemeControlsEnabled());
  // A panel type without themes: the theme box and both scans are off.
  const auto qv3500 = std::find(types.begin(), types.end(), CString("QV-3500"));
  ASSERT_NE(qv3500, types.end());
  model.OnPanelTypeSelChange(static_cast<int>(qv3500 - types.begin()));
  EXPECT_TRUE(model.GetThemes().empty());
  EXPECT_FALSE(model.AreThemeControlsEnabled());
  EXPECT_EQ(model.OnScanPanelType(), 0);
}

TEST_F(ScanThemeTest, EachScanWritesTheReportsOfTheThemesItCovers) {
  CScanThemeModel model(nullptr, "QLT-5000");
  model.OnInitDialog();
  // None is no theme to scan; blue is.
  EXPECT_EQ(model.OnScanTheme(), 0);
  model.OnThemeSelChange(2);
  EXPECT_EQ(model.GetCurrentTheme(), CString("blue"));
  EXPECT_EQ(model.OnScanTheme(), 1);
  EXPECT_TRUE(Report("QLT-5000", "blue"));
  EXPECT_FALSE(Report("QLT-5000", "Amber"));
  // The panel type's themes, the shown one back afterwards.
  EXPECT_EQ(model.OnScanPanelType(), 2);
  EXPECT_TRUE(Report("QLT-5000", "Amber"));
  EXPECT_EQ(model.GetCurrentTheme(), CString("blue"));
  // Every panel type's after Yes; No changes nothing.
  answer = IDNO;
  EXPECT_EQ(model.OnScanAll(), 0);
  EXPECT_FALSE(Report("QLT-6000", "Green"));
  answer = IDYES;
  said.clear();
  EXPECT_EQ(model.OnScanAll(), 3);
  EXPECT_TRUE(Report("QLT-6000", "Green"));
  EXPECT_EQ(said, (std::vector<std::string>{CScanThemeModel::kScanAllQuestion, CScanThemeModel::kScanDone}));
  EXPECT_EQ(model.GetCurrentPanelType(), CString("QLT-5000"));
  EXPECT_EQ(model.GetCurrentTheme(), CString("blue"));
}

TEST_F(ScanThemeTest, AThemeThatCannotBeLoadedIsSaidAndThePreviousOneComesBack) {
  CScanThemeModel model(nullptr, "QLT-5000");
  model.OnInitDialog();
  model.OnThemeSelChange(2);
  std::filesystem::remove(File("library/QLT-5000/Amber.thm"));
  model.OnThemeSelChange(1);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Theme Amber doesn't exist!");
  EXPECT_EQ(model.GetCurrentTheme(), CString("blue"));
  EXPECT_EQ(model.GetThemes(), (std::vector<CString>{"None", "blue"}));
}

}  // namespace
