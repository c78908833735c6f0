// The theme manager dialog's model over a project in memory: the project
// theme chosen from the library, set, exported and applied on OK after the
// questions, and everything put back on Cancel.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvapp/app.h"
#include "qvtest/writtenbuild.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themelibpages.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/thememgrdialog.h"
#include "qvthemes/themenamedialogs.h"
#include "theme_test_support.h"

namespace fs = std::filesystem;

namespace themetest {
namespace {

using qv::themes::CThemeMgrDialogModel;
using Closing = CThemeMgrDialogModel::Closing;

constexpr const char* kSetQuestion = "Do you want to set the selected theme as your project theme?";
constexpr const char* kBackupQuestion =
    "The selected theme will now be applied to the project.  This action cannot be undone.\rWould you like to back "
    "up the file as Lobby_Backup.qvp ?";

// The stored "Theme Path" (empty: removed).
void StoreLibrary(const std::string& folder) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, qv::themes::kThemeSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                           &key, nullptr),
            ERROR_SUCCESS);
  if (folder.empty())
    RegDeleteValue(key, qv::themes::kThemePathValue);
  else
    RegSetValueEx(key, qv::themes::kThemePathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                  static_cast<DWORD>(folder.size() + 1));
  RegCloseKey(key);
}

std::string StoredLibrary() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, qv::themes::kThemeSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
  char buffer[300] = {};
  DWORD type = 0;
  DWORD size = sizeof buffer - 1;
  RegQueryValueEx(key, qv::themes::kThemePathValue, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return buffer;
}

class ThemeMgrDialogTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    qvtest::WriteAs(6202);
    qv::SetCacheFolder(CString(File("cache").c_str()));
    for (const char* name : {"Blue", "Graphite"}) {
      CTheme theme;
      theme.SetProgramThemes(&themes);
      theme.SetPanelTypeName("THEME-RICH");
      theme.SetName(name);
      theme.SetDescription(CString(name) + " looks");
      theme.BuildObjectTypes();
      theme.CreateDefaultStyles();
      ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
    }
    FakePage& page = project.AddPage("Main");
    for (int i = 0; i < 3; ++i) {
      CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 10 * i, 0, 10 * i + 40, 20);
      ASSERT_NE(button, nullptr);
      page.objects.AddTail(button);
      buttons.push_back(button);
    }
  }
  void TearDown() override {
    project.manager->ReleaseProjectTheme();
    qv::SetCacheFolder(CString());
    ThemeTest::TearDown();
  }
  // Answers the questions by their text.
  void Answer(int set, int backup) {
    answer = [set, backup](const qv::ui::MessageBoxRequest& request) {
      if (request.text == kSetQuestion) return set;
      if (request.text == kBackupQuestion) return backup;
      return qv::ui::SafeAnswer(request.style);
    };
  }
  // The buttons follow the style of that name (the object and every state).
  void FollowStyle(const char* name) {
    for (CDrawObj* button : buttons) {
      button->m_strThemeStyle = name;
      for (CDrawObjPropStateList* list : {button->GetInactiveStateList(), button->GetActiveStateList()})
        for (POSITION pos = list->GetHeadPosition(); pos;)
          static_cast<CDrawObjPropState*>(list->GetNext(pos))->SetStyleName(name);
    }
  }
  fs::path Temp() const { return fs::path(CThemeMgrDialogModel::GetTempFolder().GetString()); }
  // A theme "Copper" of the default styles in another library folder.
  void SaveCopper(const fs::path& library) {
    fs::create_directories(library / "THEME-RICH");
    CTheme copper;
    copper.SetProgramThemes(&themes);
    copper.SetPanelTypeName("THEME-RICH");
    copper.SetName("Copper");
    copper.BuildObjectTypes();
    copper.CreateDefaultStyles();
    ASSERT_TRUE(copper.Save(CString((library / "THEME-RICH").c_str()))) << copper.GetLastError().GetString();
  }
  // The Style page over the dialog's theme, telling the dialog of its
  // renames and deletions.
  static void ShowStyles(qv::themes::CThemeStylePageModel& page, CThemeMgrDialogModel& model) {
    page.SetTheme(&model.GetTheme());
    page.onStyleChanged = [&model](CDrawObj* style, const CString& name, int operation) {
      model.OnStyleChanged(style, name, operation);
    };
  }

  FakeProject project{themes};
  std::vector<CDrawObj*> buttons;
};

TEST_F(ThemeMgrDialogTest, AProjectWithoutThemeOpensAtNoneWithNothingToSetExportOrApply) {
  CThemeMgrDialogModel model(project);
  model.Open();
  EXPECT_EQ(model.GetTitle(), "Theme Manager: Lobby.qvp");
  EXPECT_EQ(model.GetThemeChoices(), (std::vector<CString>{"None", "Blue", "Graphite"}));
  EXPECT_EQ(model.GetSelectedName(), "None");
  EXPECT_FALSE(model.CanSetProjectTheme());
  EXPECT_FALSE(model.CanExport());
  EXPECT_FALSE(model.CanApplyToObjects());
  EXPECT_TRUE(model.GetApplyToObjects());
  // A library theme shown: it can be set and applied, not exported.
  model.ChooseTheme("Graphite");
  EXPECT_EQ(model.GetTheme().GetDescription(), "Graphite looks");
  EXPECT_TRUE(model.CanSetProjectTheme());
  EXPECT_EQ(model.GetSetProjectThemeTip(), "Set the Selected Theme as Project Theme");
  EXPECT_FALSE(model.CanExport());
  EXPECT_TRUE(model.CanApplyToObjects());
  EXPECT_FALSE(model.IsShowingProjectTheme());
}

// The buttons that follow a style of the theme take its look; a button
// that follows none keeps its own.
TEST_F(ThemeMgrDialogTest, OkWithALibraryThemeAsksToSetItAndToBackUpThenAppliesItToTheObjects) {
  FollowStyle("Style1");
  CDrawObj* own = CQWNObjectFactory().NewObject(20, TRUE, 0, 30, 40, 50);
  ASSERT_NE(own, nullptr);
  project.pages.front()->objects.AddTail(own);
  for (CDrawObj* button : buttons) button->GetInactivePropState(0)->SetFaceColor(RGB(1, 2, 3));
  own->GetInactivePropState(0)->SetFaceColor(RGB(1, 2, 3));
  own->GetInactivePropState(0)->TextDisplay().m_strText = "Mine";
  CThemeMgrDialogModel model(project);
  model.Open();
  model.ChooseTheme("Blue");
  Answer(IDYES, IDYES);
  EXPECT_EQ(model.OK(), Closing::kClosed);
  EXPECT_EQ(messages, (std::vector<std::string>{kSetQuestion, kBackupQuestion}));
  EXPECT_EQ(project.manager->GetProjectThemeName(), "Blue for Lobby");
  ASSERT_NE(project.manager->GetProjectTheme(), nullptr);
  CDrawObj* style = project.manager->GetProjectTheme()->FindStyle("Button", "Style1");
  ASSERT_NE(style, nullptr);
  const COLORREF face = style->GetInactivePropState(0)->GetFaceColor();
  ASSERT_NE(face, RGB(1, 2, 3));
  for (CDrawObj* button : buttons) {
    EXPECT_EQ(button->m_strThemeStyle, "Style1");
    EXPECT_EQ(button->GetInactivePropState(0)->GetFaceColor(), face);
  }
  EXPECT_EQ(own->m_strThemeStyle, "None");
  EXPECT_EQ(own->GetInactivePropState(0)->GetFaceColor(), RGB(1, 2, 3));
  EXPECT_EQ(own->GetInactivePropState(0)->TextDisplay().m_strText, "Mine");
  EXPECT_EQ(project.savedCopies, (std::vector<CString>{"/projects/Lobby_Backup.qvp"}));
  EXPECT_EQ(project.modified, 1);
  // The project theme's file in the temporary folder is gone.
  EXPECT_FALSE(fs::exists(Temp() / "Blue for Lobby.thm"));
}

// The working theme is the project's to be: its styles show the dialogs
// the project's owner lends, and once it is the project's theme its styles
// reach them through the project.
TEST_F(ThemeMgrDialogTest, TheWorkingThemesStylesShowTheDialogsOfTheProjectsOwner) {
  qv::objects::ObjectDialogServices dialogs;
  project.objectDialogs = &dialogs;
  CThemeMgrDialogModel model(project);
  model.Open();
  model.ChooseTheme("Blue");
  const CDrawObj* working = model.GetTheme().FindStyle("Button", "Style1");
  ASSERT_NE(working, nullptr);
  EXPECT_EQ(qv::objects::FindObjectDialogs(*working), &dialogs);
  Answer(IDYES, IDYES);
  ASSERT_EQ(model.OK(), Closing::kClosed);
  ASSERT_NE(project.manager->GetProjectTheme(), nullptr);
  const CDrawObj* style = project.manager->GetProjectTheme()->FindStyle("Button", "Style1");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(qv::objects::FindObjectDialogs(*style), &dialogs);
  // Without an owner the project lends none.
  project.objectDialogs = nullptr;
  EXPECT_EQ(qv::objects::FindObjectDialogs(*style), nullptr);
}

TEST_F(ThemeMgrDialogTest, NoToSettingTheSelectedThemeClosesAsCancelledAndTheProjectKeepsItsTheme) {
  CThemeMgrDialogModel model(project);
  model.Open();
  model.ChooseTheme("Blue");
  Answer(IDNO, IDNO);
  EXPECT_EQ(model.OK(), Closing::kCancelled);
  EXPECT_EQ(messages, (std::vector<std::string>{kSetQuestion}));
  EXPECT_EQ(project.manager->GetProjectThemeName(), "None");
  EXPECT_EQ(project.manager->GetProjectTheme(), nullptr);
  EXPECT_EQ(project.modified, 0);
}

TEST_F(ThemeMgrDialogTest, CancelOnTheBackupQuestionKeepsTheDialogOpenAndWritesNothing) {
  CThemeMgrDialogModel model(project);
  model.Open();
  model.ChooseTheme("Blue");
  model.SetProjectTheme();
  EXPECT_EQ(model.GetSelectedName(), "Blue for Lobby");
  EXPECT_EQ(model.GetThemeChoices(), (std::vector<CString>{"None", "Blue", "Blue for Lobby", "Graphite"}));
  Answer(IDYES, IDCANCEL);
  EXPECT_EQ(model.OK(), Closing::kStaysOpen);
  EXPECT_EQ(messages, (std::vector<std::string>{kBackupQuestion}));
  EXPECT_TRUE(project.savedCopies.empty());
  EXPECT_EQ(project.modified, 0);
  for (CDrawObj* button : buttons) EXPECT_EQ(button->m_strThemeStyle, "None");
  // Cancel then puts the project theme's name back.
  model.Cancel();
  EXPECT_EQ(project.manager->GetProjectThemeName(), "None");
}

TEST_F(ThemeMgrDialogTest, AppliedWithoutApplyToExistingObjectsTheObjectsKeepTheirLooks) {
  CThemeMgrDialogModel model(project);
  model.Open();
  model.ChooseTheme("Blue");
  model.SetProjectTheme();
  model.SetApplyToObjects(FALSE);
  Answer(IDYES, IDNO);
  EXPECT_EQ(model.OK(), Closing::kClosed);
  EXPECT_EQ(project.manager->GetProjectThemeName(), "Blue for Lobby");
  for (CDrawObj* button : buttons) EXPECT_EQ(button->m_strThemeStyle, "None");
  EXPECT_TRUE(project.savedCopies.empty());
}

TEST_F(ThemeMgrDialogTest, TheProjectThemeOpensFromItsTemporaryFileIsExportedAndCancelRemovesTheFile) {
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  project.manager->GetProjectTheme()->SetDescription("the project's own");
  CThemeMgrDialogModel model(project);
  model.GetHooks().askThemeName = [](qv::themes::CThemeNameModel& names) {
    EXPECT_EQ(names.GetThemeName(), "Theme1");
    names.Open();
    names.ChoosePanelType("THEME-RICH");
    return names.Accept("Copper");
  };
  model.Open();
  EXPECT_TRUE(fs::exists(Temp() / "Blue for Lobby.thm"));
  EXPECT_EQ(model.GetSelectedName(), "Blue for Lobby");
  EXPECT_TRUE(model.IsShowingProjectTheme());
  EXPECT_EQ(model.GetTheme().GetDescription(), "the project's own");
  EXPECT_FALSE(model.CanSetProjectTheme());
  EXPECT_TRUE(model.CanExport());
  EXPECT_TRUE(model.CanApplyToObjects());
  model.ExportTheme();
  CTheme copper;
  copper.SetProgramThemes(&themes);
  copper.SetPanelTypeName("THEME-RICH");
  copper.SetName("Copper");
  ASSERT_TRUE(copper.Load());
  EXPECT_EQ(copper.GetDescription(), "the project's own");
  EXPECT_EQ(model.GetTheme().GetName(), "Blue for Lobby");
  // "None" shown: the project theme can be set to none.
  model.ChooseTheme("None");
  EXPECT_TRUE(model.CanSetProjectTheme());
  EXPECT_EQ(model.GetSetProjectThemeTip(), "Set the Project Theme to None");
  model.Cancel();
  EXPECT_FALSE(fs::exists(Temp() / "Blue for Lobby.thm"));
  EXPECT_EQ(project.manager->GetProjectThemeName(), "Blue for Lobby");
}

// Exported for another panel type, the theme file and its sample layout
// picture go together into that panel type's folder.
TEST_F(ThemeMgrDialogTest, AThemeExportedForAnotherPanelTypeTakesItsLayoutPictureAlong) {
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  CTheme* theme = project.manager->GetProjectTheme();
  const std::string picture = WritePicture(File("layout.jpg"), "jpeg");
  COLORREF first = 0;
  COLORREF second = 0;
  theme->AddGraphic(CString(picture.c_str()), &first, &second);
  theme->SetLayoutFile(CString(picture.c_str()));
  CThemeMgrDialogModel model(project);
  model.GetHooks().askThemeName = [](qv::themes::CThemeNameModel& names) {
    names.Open();
    names.ChoosePanelType("THEME-SMALL");
    return names.Accept("Copper");
  };
  model.Open();
  model.ExportTheme();
  const fs::path small = fs::path(Library()) / "THEME-SMALL";
  EXPECT_TRUE(fs::exists(small / "Copper.thm"));
  EXPECT_TRUE(fs::exists(small / "Copper.jpg"));
  EXPECT_FALSE(fs::exists(fs::path(Library()) / "THEME-RICH" / "Copper.jpg"));
  EXPECT_EQ(model.GetThemeChoices(), (std::vector<CString>{"None", "Blue", "Blue for Lobby", "Graphite"}));
  model.Cancel();
}

// Browse moves the manager to another library: its themes of the
// project's panel type are listed beside the project theme, which is not
// written there; Cancel puts the library of the opening back.
TEST_F(ThemeMgrDialogTest, BrowseListsTheOtherLibrarysThemesBesideTheProjectThemeAndCancelGoesBack) {
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  const fs::path other = File("other");
  SaveCopper(other);
  CThemeMgrDialogModel model(project);
  CString start;
  model.GetHooks().browseFolder = [&](const CString&, const CString& from) {
    start = from;
    return CString(other.c_str());
  };
  model.Open();
  ASSERT_EQ(model.GetThemeChoices(), (std::vector<CString>{"None", "Blue", "Blue for Lobby", "Graphite"}));
  model.Browse();
  EXPECT_EQ(start, CString(Library().c_str()));
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(model.GetLocation(), CString(other.c_str()));
  EXPECT_EQ(themes.GetThemePath(), CString(other.c_str()));
  EXPECT_FALSE(themes.IsThemePathTemporary());
  EXPECT_EQ(model.GetThemeChoices(), (std::vector<CString>{"None", "Blue for Lobby", "Copper"}));
  EXPECT_EQ(model.GetSelectedName(), "Blue for Lobby");
  EXPECT_TRUE(model.IsShowingProjectTheme());
  EXPECT_FALSE(fs::exists(other / "THEME-RICH" / "Blue for Lobby.thm"));
  // A theme of the new library is shown from there.
  model.ChooseTheme("Copper");
  EXPECT_EQ(model.GetTheme().GetName(), "Copper");
  EXPECT_TRUE(messages.empty()) << messages.front();
  model.Cancel();
  EXPECT_EQ(themes.GetThemePath(), CString(Library().c_str()));
  EXPECT_TRUE(themes.IsThemePathTemporary());
  EXPECT_EQ(project.manager->GetProjectThemeName(), "Blue for Lobby");
}

// No to setting a theme of another library on OK closes as cancelled,
// and like Cancel puts the library of the opening back: the run's
// temporary folder, and the stored folder that Browse had changed.
TEST_F(ThemeMgrDialogTest, NoToSettingAThemeOfAnotherLibraryPutsTheLibraryBack) {
  StoreLibrary(Library());
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  const fs::path other = File("other");
  SaveCopper(other);
  CThemeMgrDialogModel model(project);
  model.GetHooks().browseFolder = [&](const CString&, const CString&) { return CString(other.c_str()); };
  model.Open();
  model.Browse();
  ASSERT_EQ(StoredLibrary(), other.string());
  model.ChooseTheme("Copper");
  Answer(IDNO, IDNO);
  EXPECT_EQ(model.OK(), Closing::kCancelled);
  EXPECT_EQ(messages, (std::vector<std::string>{kSetQuestion}));
  EXPECT_EQ(project.manager->GetProjectThemeName(), "Blue for Lobby");
  EXPECT_EQ(themes.GetThemePath(), CString(Library().c_str()));
  EXPECT_TRUE(themes.IsThemePathTemporary());
  EXPECT_EQ(StoredLibrary(), Library());
  EXPECT_EQ(themes.GetCommittedThemePath(), CString(Library().c_str()));
}

// A run whose library folder was set to nothing (the configuration tool
// may send an empty one) takes the stored "Theme Path": the manager lists
// that library's themes and keeps its folder for the project, never an
// empty one that would put theme files into the working folder. Without a
// stored one, the program's own library in the settings folder.
TEST_F(ThemeMgrDialogTest, AnEmptyLibraryFolderOpensTheManagerOnTheStoredThemePath) {
  const fs::path stored = File("stored");
  SaveCopper(stored);
  StoreLibrary(stored.string());

  themes.SetThemePath(CString(), FALSE);
  {
    CThemeMgrDialogModel model(project);
    model.Open();
    EXPECT_EQ(model.GetLocation(), CString(stored.c_str()));
    EXPECT_EQ(model.GetThemeChoices(), (std::vector<CString>{"None", "Copper"}));
    EXPECT_EQ(project.manager->GetThemePath(), CString(stored.c_str()));
    EXPECT_FALSE(themes.IsThemePathTemporary());
    model.ChooseTheme("Copper");
    EXPECT_EQ(model.GetTheme().GetName(), "Copper");
    EXPECT_TRUE(messages.empty()) << messages.front();
    model.Cancel();
    EXPECT_EQ(themes.GetThemePath(), CString(stored.c_str()));
  }

  StoreLibrary("");
  themes.SetThemePath(CString(), FALSE);
  CThemeMgrDialogModel model(project);
  model.Open();
  const CString own(File("settings/themes").c_str());
  EXPECT_EQ(model.GetLocation(), own);
  EXPECT_EQ(project.manager->GetThemePath(), own);
  EXPECT_TRUE(fs::is_directory(File("settings/themes")));
  model.Cancel();
}

TEST_F(ThemeMgrDialogTest, SettingNoneAndOkClearsEveryStyleName) {
  FollowStyle("Style1");
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  for (CDrawObj* button : buttons) ASSERT_EQ(button->m_strThemeStyle, "Style1");
  CThemeMgrDialogModel model(project);
  model.Open();
  model.ChooseTheme("None");
  model.SetProjectTheme();
  EXPECT_EQ(project.manager->GetProjectThemeName(), "None");
  Answer(IDYES, IDNO);
  EXPECT_EQ(model.OK(), Closing::kClosed);
  EXPECT_EQ(project.manager->GetProjectTheme(), nullptr);
  for (CDrawObj* button : buttons) EXPECT_EQ(button->m_strThemeStyle, "None");
}

// A library theme that is gone when chosen is reported; the project theme
// shown before stays with its styles (an emptied copy must not become the
// project's theme on OK).
TEST_F(ThemeMgrDialogTest, AMissingLibraryThemeIsReportedAndTheProjectThemeStaysShown) {
  FollowStyle("Style1");
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  CThemeMgrDialogModel model(project);
  model.Open();
  const INT_PTR styles = model.GetTheme().GetStyleList()->GetCount();
  ASSERT_GT(styles, 0);
  fs::remove(fs::path(Library()) / "THEME-RICH" / "Graphite.thm");
  model.ChooseTheme("Graphite");
  EXPECT_EQ(messages, (std::vector<std::string>{"Theme Graphite doesn't exist!"}));
  EXPECT_EQ(model.GetSelectedName(), "Blue for Lobby");
  EXPECT_TRUE(model.IsShowingProjectTheme());
  EXPECT_EQ(model.GetTheme().GetName(), "Blue for Lobby");
  EXPECT_EQ(model.GetTheme().GetStyleList()->GetCount(), styles);
  EXPECT_EQ(model.GetThemeChoices(), (std::vector<CString>{"None", "Blue", "Blue for Lobby"}));
  Answer(IDYES, IDNO);
  EXPECT_EQ(model.OK(), Closing::kClosed);
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(project.manager->GetProjectThemeName(), "Blue for Lobby");
  ASSERT_NE(project.manager->GetProjectTheme(), nullptr);
  EXPECT_EQ(project.manager->GetProjectTheme()->GetStyleList()->GetCount(), styles);
  for (CDrawObj* button : buttons) EXPECT_EQ(button->m_strThemeStyle, "Style1");
}

TEST_F(ThemeMgrDialogTest, RenamesAndDeletionsOnTheStylePageAreCarriedIntoThePagesObjectsAndStates) {
  FollowStyle("Style1");
  project.pages.front()->style = "Style1";
  FakePage& sounds = project.AddPage(CThemeMgr::kSoundManagerPage);
  sounds.style = "Style1";
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  for (CDrawObj* button : buttons) ASSERT_EQ(button->m_strThemeStyle, "Style1");
  CThemeMgrDialogModel model(project);
  model.Open();
  qv::themes::CThemeStylePageModel page;
  ShowStyles(page, model);
  // Renamed twice: the last name counts.
  ASSERT_TRUE(page.RenameStyle("Button", "Style1", "Shiny"));
  ASSERT_TRUE(page.RenameStyle("Button", "Shiny", "Glass"));
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return request.text == "Delete selected theme item?" ? IDYES : IDNO;
  };
  ASSERT_TRUE(page.DeleteStyle("Page", "Style1"));
  EXPECT_EQ(model.OK(), Closing::kClosed);
  for (CDrawObj* button : buttons) {
    EXPECT_EQ(button->m_strThemeStyle, "Glass");
    EXPECT_EQ(button->GetInactivePropState(0)->GetThemeStyleName(), "Glass");
  }
  EXPECT_EQ(project.pages.front()->style, "None");
  EXPECT_EQ(sounds.style, "Style1");
  EXPECT_NE(project.manager->GetProjectTheme()->FindStyle("Button", "Glass"), nullptr);
}

TEST_F(ThemeMgrDialogTest, ARenameMadeBeforeAnotherThemeWasShownStillReachesTheProject) {
  FollowStyle("Style1");
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  CThemeMgrDialogModel model(project);
  model.Open();
  qv::themes::CThemeStylePageModel page;
  ShowStyles(page, model);
  ASSERT_TRUE(page.RenameStyle("Button", "Style1", "Shiny"));
  model.ChooseTheme("Graphite");
  // Edits of a theme that is only shown are not the project's.
  ASSERT_TRUE(page.RenameStyle("Button", "Style1", "Other"));
  model.ChooseTheme("Blue for Lobby");
  ASSERT_NE(model.GetTheme().FindStyle("Button", "Shiny"), nullptr);
  ASSERT_TRUE(page.RenameStyle("Button", "Shiny", "Glass"));
  Answer(IDYES, IDNO);
  EXPECT_EQ(model.OK(), Closing::kClosed);
  for (CDrawObj* button : buttons) EXPECT_EQ(button->m_strThemeStyle, "Glass");
}

}  // namespace
}  // namespace themetest
