// The application's own commands: their update rules and handlers, the
// project defaults, the theme library's default panel type and the layout
// reset.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/configtoollink.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/richpages.h"
#include "qvdocument/prjsettings.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

class QuietLink : public CConfigToolLink {
 public:
  void NotifyBusyStateChanged(BOOL) override {}
  void NotifyHideFunctionDialog() override {}
  void NotifyShowFunctionDialog(int) override {}
  BOOL IsFunctionDialogHidden() const override { return FALSE; }
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CommandsTest : public ShellTest {
 protected:
  void TearDown() override {
    GetQuorvelApp().SetConfigToolLink(nullptr);
    ShellTest::TearDown();
  }
  CString IniKey(const char* section, const char* key) {
    char buffer[120] = {};
    GetPrivateProfileString(section, key, "<none>", buffer, sizeof(buffer), Ini());
    return CString(buffer);
  }
};

TEST_F(CommandsTest, UpdateRulesOfTheApplicationsCommands) {
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);  // panel code 4
  auto shell = MakeShell();
  struct Case {
    UINT id;
    BOOL decided;
    BOOL enabled;
    BOOL checked;
    BOOL removed;
  } const cases[] = {
      {33248, TRUE, FALSE, FALSE, FALSE},  // Kestro...: the tool is not installed
      {33252, TRUE, TRUE, FALSE, FALSE},   // Manage Address Book
      {51400, TRUE, FALSE, FALSE, FALSE},  // Apply Color
      {32963, TRUE, FALSE, FALSE, FALSE},  // Upload Project (tool bar)
      {57609, TRUE, FALSE, FALSE, FALSE},  // Print Preview
      {32923, TRUE, TRUE, FALSE, FALSE},   // Upload Project...
      {57665, TRUE, TRUE, FALSE, FALSE},   // Exit
      {61929, TRUE, FALSE, FALSE, TRUE},   // Import Project QVZ: never shown
      {33204, TRUE, TRUE, TRUE, FALSE},    // Morvisk: on without an [ObjDisplay] entry
      {33164, TRUE, TRUE, FALSE, FALSE},   // Theme Library
      {57616, FALSE, TRUE, FALSE, FALSE},  // recent files: the framework's
      {33124, FALSE, TRUE, FALSE, FALSE},  // Message Log: no main frame
      {32798, TRUE, FALSE, FALSE, FALSE},  // New Page: no project is active
      {33259, TRUE, FALSE, FALSE, FALSE},  // New Folder: no project is active
      {32799, FALSE, TRUE, FALSE, FALSE},  // not one of the shell's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const CQuorvelShell::CommandState state = shell->UpdateCommand(c.id);
    EXPECT_EQ(state.decided, c.decided);
    EXPECT_EQ(state.enabled, c.enabled);
    EXPECT_EQ(state.checked, c.checked);
    EXPECT_EQ(state.removed, c.removed);
  }
}

// Every command the shell decides, in the situations a designer meets: no
// project, a plain project, a rich (Kelvo Graphics) project, a template,
// the configuration tool connected, wizard mode and quiet mode. A line
// per command: "<id> decided|left enabled|grey [checked] [removed]".
TEST_F(CommandsTest, TheStatesOfEveryCommandTheShellDecidesInEachSituation) {
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);  // panel code 4
  auto shell = MakeShell();
  CQPCDocTemplate docTemplate;
  shell->SetDocTemplate(&docTemplate);
  shell->RegisterDocTemplates();
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("projects/demo.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* plain = shell->GetLastOpenedDocument();
  ASSERT_NE(plain, nullptr);
  qv::document::ProjectContext richOwner;
  richOwner.themes.installed = [] {
    return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
  };
  CPrjDoc rich;
  rich.UseProjectContext(&richOwner);
  ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
  ASSERT_TRUE(rich.NewProjectOfType(Path("projects/rich.qvp"), "PELIX-UI"));
  ASSERT_TRUE(rich.IsKelvoGraphicsProject());
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);
  const UINT ids[] = {33124, 33248, 33252, 51400, 32963, 57609, 57665, 61929, 33204, 32923, 33164,
                      32798, 33290, 32870, 33239, 33259, 57616, 57631, 57615, 57632, 32799, 33299};
  auto listing = [&] {
    std::string listed;
    for (UINT id : ids) {
      const CQuorvelShell::CommandState state = shell->UpdateCommand(id);
      listed += std::to_string(id) + (state.decided ? " decided" : " left") + (state.enabled ? " enabled" : " grey") +
                (state.checked ? " checked" : "") + (state.removed ? " removed" : "") + "\n";
    }
    return listed;
  };
  // The commands whose state no situation here changes.
  const std::string fixed =
      "33248 decided grey\n"
      "33252 decided enabled\n"
      "51400 decided grey\n"
      "32963 decided grey\n"
      "57609 decided grey\n"
      "57665 decided enabled\n"
      "61929 decided grey removed\n";
  auto join = [](std::initializer_list<std::string> parts) {
    std::string joined;
    for (const std::string& part : parts) joined += part;
    return joined;
  };
  const std::string tail = "57615 left enabled\n57632 left enabled\n32799 left enabled\n33299 left enabled\n";
  const std::string recentLeft = "57616 left enabled\n57631 left enabled\n";
  const std::string recentGrey = "57616 decided grey\n57631 decided grey\n";
  const std::string pagesOn =
      "32798 decided enabled\n33290 decided enabled\n32870 decided enabled\n33239 decided enabled\n"
      "33259 decided enabled\n";
  const std::string pagesOff =
      "32798 decided grey\n33290 decided grey\n32870 decided grey\n33239 decided grey\n33259 decided grey\n";
  struct Situation {
    const char* what;
    CPrjDoc* active;
    bool tool, wizard, quiet;
    std::string states;
  };
  const Situation situations[] = {
      {"no project", nullptr, false, false, false,
       join({"33124 left enabled\n", fixed,
             "33204 decided enabled checked\n32923 decided enabled\n33164 decided enabled\n", pagesOff, recentLeft,
             tail})},
      {"a plain project", plain, false, false, false,
       join({"33124 left enabled\n", fixed,
             "33204 decided enabled checked\n32923 decided enabled\n33164 decided enabled\n", pagesOn, recentLeft,
             tail})},
      // Its panel is the one asked: no object display option, popup
      // windows; no theme library and no folders.
      {"a rich project", &rich, false, false, false,
       join({"33124 left enabled\n", fixed, "33204 decided grey\n32923 decided enabled\n33164 decided grey\n",
             "32798 decided enabled\n33290 decided enabled\n32870 decided enabled\n33239 decided enabled\n"
             "33259 decided grey\n",
             recentLeft, tail})},
      {"the configuration tool connected", plain, true, false, false,
       join({"33124 left enabled\n", fixed,
             "33204 decided enabled checked\n32923 decided enabled\n33164 decided enabled\n", pagesOn, recentGrey,
             tail})},
      {"wizard mode", plain, true, true, false,
       join({"33124 left enabled\n", fixed,
             "33204 decided enabled checked\n32923 decided enabled\n33164 decided enabled\n", pagesOn, recentGrey,
             tail})},
      {"quiet mode", plain, false, false, true,
       join({"33124 left enabled\n", fixed, "33204 left enabled\n32923 decided enabled\n33164 left enabled\n",
             "32798 left enabled\n33290 left enabled\n32870 left enabled\n33239 left enabled\n"
             "33259 left enabled\n",
             recentLeft, tail})},
  };
  for (const Situation& s : situations) {
    SCOPED_TRACE(s.what);
    shell->SetActiveDocument(s.active, FALSE, FALSE);
    if (s.tool) GetQuorvelApp().SetConfigToolLink(std::make_unique<QuietLink>());
    GetQuorvelApp().SetWizardMode(s.wizard ? TRUE : FALSE);
    SetQuietMode(s.quiet ? 1 : 0);
    EXPECT_EQ(listing(), s.states);
    SetQuietMode(0);
    GetQuorvelApp().SetWizardMode(FALSE);
    GetQuorvelApp().SetConfigToolLink(nullptr);
  }
  shell->SetActiveDocument(nullptr, FALSE, FALSE);
  while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
  shell->SetDocTemplate(nullptr);
}

// The tool's projects are not to be swapped under it from the recent
// files; Exit stays the user's way out of the program (a tool that went
// away would otherwise leave it with none).
TEST_F(CommandsTest, WithTheConfigurationToolConnectedTheRecentFilesAreDisabledAndExitStaysEnabled) {
  auto shell = MakeShell();
  GetQuorvelApp().SetConfigToolLink(std::make_unique<QuietLink>());
  for (UINT id : {57616u, 57620u, 57631u}) {
    const CQuorvelShell::CommandState state = shell->UpdateCommand(id);
    EXPECT_TRUE(state.decided) << id;
    EXPECT_FALSE(state.enabled) << id;
  }
  const CQuorvelShell::CommandState exit = shell->UpdateCommand(57665);
  EXPECT_TRUE(exit.decided);
  EXPECT_TRUE(exit.enabled);
  EXPECT_TRUE(shell->OnCommand(57665));
  EXPECT_TRUE(shell->IsCloseRequested());
}

TEST_F(CommandsTest, TheObjectDisplayOptionIsOfferedOnItsPanelCodesAndTogglesItsKey) {
  auto shell = MakeShell();
  ASSERT_EQ(pnlSetCurrentPanelType("TPS-100"), PNL_OK);  // code 1
  EXPECT_FALSE(shell->UpdateCommand(33204).enabled);
  ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);  // code 3
  EXPECT_TRUE(shell->UpdateCommand(33204).checked);
  ASSERT_TRUE(shell->OnCommand(33204));
  EXPECT_EQ(IniKey("ObjDisplay", "Morvisk"), "0");
  EXPECT_FALSE(shell->GetObjDisplayOption());
  EXPECT_FALSE(shell->UpdateCommand(33204).checked);
  ASSERT_TRUE(shell->OnCommand(33204));
  EXPECT_EQ(IniKey("ObjDisplay", "Morvisk"), "1");
  EXPECT_TRUE(shell->GetObjDisplayOption());
}

TEST_F(CommandsTest, CommandsRunTheirHandlers) {
  auto shell = MakeShell();
  EXPECT_TRUE(shell->OnCommand(33031));  // the maker's web site
  EXPECT_TRUE(shell->OnCommand(33133));  // What's New
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_FALSE(shell->Output().IsVisible());
  EXPECT_TRUE(shell->OnCommand(33124));  // Message Log
  EXPECT_TRUE(shell->Output().IsVisible());
  EXPECT_TRUE(shell->OnCommand(33124));
  EXPECT_FALSE(shell->Output().IsVisible());
  EXPECT_FALSE(shell->IsCloseRequested());
  EXPECT_TRUE(shell->OnCommand(57665));  // Exit
  EXPECT_TRUE(shell->IsCloseRequested());
  EXPECT_TRUE(shell->OnCommand(32798));   // a new page: nothing without a project
  EXPECT_FALSE(shell->OnCommand(32799));  // not one of the shell's
}

// A command its rule greys does nothing from a key or a direct call: the
// tool bar's upload, never offered, uploads nothing; the menu's does.
TEST_F(CommandsTest, AGreyedCommandDoesNotRunFromAKeyOrACall) {
  auto shell = MakeShell();
  ASSERT_FALSE(shell->UpdateCommand(32963).enabled);
  EXPECT_TRUE(shell->OnCommand(32963));
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_TRUE(shell->Output().GetLines().empty());
  ASSERT_TRUE(shell->UpdateCommand(32923).enabled);
  EXPECT_TRUE(shell->OnCommand(32923));
  EXPECT_EQ(messages, std::vector<std::string>{CQuorvelShell::kUploadToolMissing});
}

TEST_F(CommandsTest, ProjectDefaultsAreSavedOnOkAndLeftAloneOnCancel) {
  auto shell = MakeShell();
  WritePrivateProfileString("ProjectDefaults", "Width", "800", Ini());
  const std::string before = ReadText(Ini().GetString());
  int shownWidth = 0;
  shell->SetProjectDefaultsPrompt([&](CQuorvelShell::ProjectDefaultsValues& values) {
    shownWidth = values.width;
    values.width = 1024;
    return FALSE;
  });
  shell->OnCommand(32906);
  EXPECT_EQ(shownWidth, 800);  // reloaded from the file
  EXPECT_EQ(ReadText(Ini().GetString()), before);
  EXPECT_EQ(shell->GetProjectSettings()->GetData().m_nPageWidth, 800);

  shell->SetProjectDefaultsPrompt([&](CQuorvelShell::ProjectDefaultsValues& values) {
    values.width = 1024;
    values.height = 600;
    values.gridX = 8;
    values.gridY = 4;
    values.gridShown = 0;
    values.snapToGrid = 1;
    return TRUE;
  });
  shell->OnCommand(32906);
  EXPECT_EQ(IniKey("ProjectDefaults", "Width"), "1024");
  EXPECT_EQ(IniKey("ProjectDefaults", "Height"), "600");
  EXPECT_EQ(IniKey("ProjectDefaults", "GridPixelsX"), "8");
  EXPECT_EQ(IniKey("ProjectDefaults", "GridPixelsY"), "4");
  EXPECT_EQ(IniKey("ProjectDefaults", "Grid"), "False");
  EXPECT_EQ(IniKey("ProjectDefaults", "SnapToGrid"), "True");
}

TEST_F(CommandsTest, TheThemeLibraryOpensOnTheStoredPanelTypeAndKeepsTheOneChosen) {
  auto shell = MakeShell();
  CString shown;
  BOOL openWhileShown = FALSE;
  shell->SetThemeLibraryPresenter([&](const CString& panelType) {
    shown = panelType;
    openWhileShown = shell->IsThemeLibraryOpen();
    return CString("QV-3500");
  });
  shell->OnCommand(33164);
  EXPECT_EQ(shown, "QLT-5000");  // no [ThemeManager] entry yet
  EXPECT_TRUE(openWhileShown);
  EXPECT_FALSE(shell->IsThemeLibraryOpen());
  EXPECT_EQ(IniKey("ThemeManager", "DefaultPanelType"), "QV-3500");
  shell->OnCommand(33164);
  EXPECT_EQ(shown, "QV-3500");
}

TEST_F(CommandsTest, TheLayoutResetAsksFirstAndNeedsTheMainFrame) {
  auto shell = MakeShell();
  int resets = 0;
  shell->SetDefaultLayoutHandler([&] { ++resets; });
  shell->OnCommand(33299);  // No: nothing
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Warning! Reseting the toolbar locations to default will cause your present toolbar settings to be lost. "
            "Continue with reseting to default?");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  shell->OnCommand(33299);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[2], "Error! Cannot access the frame window");
  EXPECT_EQ(resets, 0);
}

}  // namespace
