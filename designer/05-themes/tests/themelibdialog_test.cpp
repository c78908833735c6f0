// The theme library dialog's model on a library folder of the test's own:
// the theme list, New, Save As, Delete, Browse, the panel types, and the
// backups with which Cancel puts every touched folder back byte for byte.
// Also the theme and style name dialogs' checks and their messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "qvapp/appmsgbox.h"
#include "qvgdi/cdc.h"
#include "qvgditesting/testing.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themelibdialog.h"
#include "qvthemes/themelibpages.h"
#include "qvthemes/themenamedialogs.h"
#include "qvthemes/stylekinds.h"
#include "theme_test_support.h"

namespace fs = std::filesystem;

namespace themetest {
namespace {

using qv::themes::CThemeLibDialogModel;
using qv::themes::CThemeNameModel;
using qv::themes::CThemeStyleNameModel;
using qv::themes::StateButton;

// Every file of a folder with its bytes.
using FolderBytes = std::map<std::string, std::string>;

// Binary mode keeps line ends as they are on disk. A file that can't be opened gives an empty
// string, not an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes the parent folders first, and replaces a file that is already there. The stream is a
// temporary, so the file is closed and complete when the function returns.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Takes the files directly in the folder and skips subfolders. Keyed by name, two snapshots
// compare equal whatever order the directory is read in.
FolderBytes Snapshot(const fs::path& folder) {
  FolderBytes files;
  std::error_code ec;
  // With the error code a folder that does not exist gives an empty map instead of an exception.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadBytes(entry.path());
  return files;
}

// Drives the dialog's model without windows. The hook set in SetUp plays the user in the name
// dialog, and the base's answer and messages stand for the message boxes.
class ThemeLibDialogTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    // Follows the order of the real dialog: the suggested name is recorded, the dialog opened, a
    // panel type chosen if the test wants one, then the name accepted. Accept makes its own
    // checks, so a name it refuses comes back as FALSE.
    model.GetHooks().askThemeName = [this](CThemeNameModel& names) {
      asked.push_back(names.GetThemeName());
      // An empty nextName means the user cancelled. It is also the state at the start, so a test
      // that never calls Name gets a cancelled dialog.
      if (nextName.empty()) return FALSE;
      names.Open();
      if (!nextPanelType.empty()) names.ChoosePanelType(nextPanelType.c_str());
      return names.Accept(nextName.c_str());
    };
  }

  fs::path Folder(const char* panelType) const { return fs::path(Library()) / panelType; }
  // A theme of default styles written into the library.
  void MakeTheme(const char* panelType, const char* name, const char* description = "") {
    // Works on a theme of its own, not the model's, so a test can prepare files before or beside
    // the dialog. Saving under an existing name replaces that file, which the stale backup test
    // relies on.
    CTheme theme;
    theme.SetProgramThemes(&themes);
    theme.SetPanelTypeName(panelType);
    theme.SetName(name);
    theme.SetDescription(description);
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    // In a helper ASSERT_TRUE leaves just the helper. The test goes on, with the failure and the
    // theme's error text reported.
    ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  }
  void Open(const char* panelType) {
    // The panel type comes before Open, since Open lists and loads the themes of the panel type
    // set.
    model.SetPanelType(panelType);
    model.Open();
  }
  // The description of the library theme as its file holds it.
  std::string SavedDescription(const char* panelType, const char* name) {
    // Loads into a fresh theme so that the answer comes from the file and not from what the model
    // holds in memory.
    CTheme theme;
    theme.SetProgramThemes(&themes);
    theme.SetPanelTypeName(panelType);
    theme.SetName(name);
    // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function that
    // returns a value.
    EXPECT_TRUE(theme.Load()) << name;
    return theme.GetDescription().GetString();
  }
  void Name(const char* name, const char* panelType = "") {
    // The reply holds for every name dialog until the next call. Leaving the panel type out clears
    // an earlier choice, so a later New stays on the dialog's own panel type.
    nextName = name;
    nextPanelType = panelType;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < model.GetThemeNames().GetSize(); ++i) names.push_back(model.GetThemeNames()[i].GetString());
    return names;
  }

  // Built on the base's themes, the same object MakeTheme saves through, so model and helpers look
  // at one library.
  CThemeLibDialogModel model{themes};
  std::string nextName;
  std::string nextPanelType;
  // The names the dialog came up with, one entry per time it was asked, cancelled ones included.
  std::vector<CString> asked;
};

TEST_F(ThemeLibDialogTest, OpeningListsThePanelTypesThemesLoadsTheFirstAndBacksUpThemesAndPictures) {
  // Written before Alpha but expected after it, so the list is in order of name.
  MakeTheme("THEME-SMALL", "beta");
  MakeTheme("THEME-SMALL", "Alpha", "the first");
  WriteBytes(Folder("THEME-SMALL") / "Alpha.jpg", "JPEG bytes");
  Open("THEME-SMALL");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "beta"}));
  EXPECT_EQ(model.GetCurrentThemeName(), "Alpha");
  EXPECT_EQ(model.GetTheme().GetDescription(), "the first");
  EXPECT_TRUE(model.CanUseThemeList());
  EXPECT_EQ(model.GetLocation(), CString(Library().c_str()));
  const FolderBytes files = Snapshot(Folder("THEME-SMALL"));
  // A theme's backup takes the ending tmp in place of thm. The picture's becomes Alpha_jpg.tmp,
  // since Alpha.tmp is already the theme's.
  EXPECT_EQ(files.at("Alpha.tmp"), files.at("Alpha.thm"));
  EXPECT_EQ(files.at("beta.tmp"), files.at("beta.thm"));
  EXPECT_EQ(files.at("Alpha_jpg.tmp"), "JPEG bytes");
  // The folder counts as visited as soon as its themes are backed up. Cancel and OK have these
  // folders to deal with.
  ASSERT_EQ(model.GetVisitedFolders().GetSize(), 1);
  EXPECT_EQ(model.GetVisitedFolders()[0], CString(Folder("THEME-SMALL").c_str()));
  bool listed = false;
  for (const CString& type : model.GetPanelTypes()) listed = listed || type == "THEME-RICH";
  EXPECT_TRUE(listed);
}

TEST_F(ThemeLibDialogTest, CancelAfterNewSaveAsDeleteAndAnEditPutsTheLibraryBackByteForByte) {
  MakeTheme("THEME-SMALL", "Alpha", "kept");
  MakeTheme("THEME-SMALL", "Beta");
  WriteBytes(Folder("THEME-SMALL") / "Alpha.jpg", "picture of Alpha");
  WriteBytes(Folder("THEME-SMALL") / "notes.txt", "not a theme");
  MakeTheme("THEME-RICH", "Rich");
  // Both snapshots are taken before Open and hold no backups. Equality at the end therefore also
  // shows that Cancel removed its tmp files.
  const FolderBytes small = Snapshot(Folder("THEME-SMALL"));
  const FolderBytes rich = Snapshot(Folder("THEME-RICH"));

  Open("THEME-SMALL");
  // Not saved here. Leaving Alpha through New writes it to the file, which gives Cancel an edited
  // theme to put back.
  model.GetTheme().SetDescription("edited");
  Name("Gamma");
  model.NewTheme();
  ASSERT_EQ(model.GetCurrentThemeName(), "Gamma");
  EXPECT_TRUE(fs::exists(Folder("THEME-SMALL") / "Gamma.thm"));
  model.ChooseTheme("Beta");
  Name("Delta");
  model.SaveAsNewTheme();
  EXPECT_TRUE(fs::exists(Folder("THEME-SMALL") / "Delta.thm"));
  // From here on the message boxes are answered with Yes, which DeleteTheme needs to go ahead.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  model.ChooseTheme("Alpha");
  model.DeleteTheme();
  EXPECT_FALSE(fs::exists(Folder("THEME-SMALL") / "Alpha.thm"));
  // Another panel type's folder is visited too.
  model.ChoosePanelType("THEME-RICH");
  // A new name is needed because the reply is still Delta.
  Name("Rich2");
  model.NewTheme();
  EXPECT_TRUE(fs::exists(Folder("THEME-RICH") / "Rich2.thm"));

  // One call undoes an edited theme, three new ones and a deleted one in two folders. notes.txt,
  // which is no theme, must come through unchanged.
  model.Cancel();
  EXPECT_EQ(Snapshot(Folder("THEME-SMALL")), small);
  EXPECT_EQ(Snapshot(Folder("THEME-RICH")), rich);
}

TEST_F(ThemeLibDialogTest, OkKeepsTheChangesAndDeletesTheBackups) {
  MakeTheme("THEME-SMALL", "Alpha");
  WriteBytes(Folder("THEME-SMALL") / "Alpha.jpg", "picture");
  Open("THEME-SMALL");
  // Typed into Alpha before New is chosen, and expected in Alpha's file below.
  model.GetTheme().SetDescription("changed on OK");
  Name("Gamma");
  model.NewTheme();
  model.OK();
  const FolderBytes files = Snapshot(Folder("THEME-SMALL"));
  // Looks for tmp anywhere in the name, so theme and picture backups are both covered.
  for (const auto& [name, bytes] : files) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  EXPECT_TRUE(files.count("Gamma.thm"));
  EXPECT_TRUE(files.count("Alpha.jpg"));
  // Saved when New left it; the new theme starts without description.
  EXPECT_EQ(SavedDescription("THEME-SMALL", "Alpha"), "changed on OK");
  EXPECT_EQ(SavedDescription("THEME-SMALL", "Gamma"), "");
}

TEST_F(ThemeLibDialogTest, StaleBackupsAreTheStateCancelGoesBackToAndNoNewOnesAreMade) {
  MakeTheme("THEME-SMALL", "Alpha", "before the crash");
  const std::string before = ReadBytes(Folder("THEME-SMALL") / "Alpha.thm");
  // Leaves a backup by hand, as a run that ended without OK or Cancel would. The next two saves
  // make the themes differ from it.
  fs::copy_file(Folder("THEME-SMALL") / "Alpha.thm", Folder("THEME-SMALL") / "Alpha.tmp");
  MakeTheme("THEME-SMALL", "Alpha", "after the crash");
  MakeTheme("THEME-SMALL", "Later");
  Open("THEME-SMALL");
  // Open keeps the older backup. Writing a new one would lose the only copy of the earlier state.
  EXPECT_EQ(ReadBytes(Folder("THEME-SMALL") / "Alpha.tmp"), before);
  // A theme that came after the backup gets none, and that is how Cancel can tell that it has to
  // go.
  EXPECT_FALSE(fs::exists(Folder("THEME-SMALL") / "Later.tmp"));
  model.Cancel();
  const FolderBytes files = Snapshot(Folder("THEME-SMALL"));
  // Alpha is back to its first description and Later is deleted, so one file is left, holding the
  // bytes read at the start.
  EXPECT_EQ(files, (FolderBytes{{"Alpha.thm", before}}));
}

TEST_F(ThemeLibDialogTest, APanelTypeWithoutThemesOffersOnlyNewAndCancelDeletesTheNewTheme) {
  // The folder exists but is empty, unlike a panel type whose folder has yet to be made.
  fs::create_directories(Folder("THEME-SMALL"));
  Open("THEME-SMALL");
  EXPECT_FALSE(model.CanUseThemeList());
  EXPECT_EQ(model.GetCurrentThemeName(), "");
  // Nothing was there to back up, so the folder is not on the list yet. New puts it there, and
  // without that Cancel would leave Theme1.thm behind.
  EXPECT_EQ(model.GetVisitedFolders().GetSize(), 0);
  Name("Theme1");
  model.NewTheme();
  ASSERT_EQ(asked.size(), 1u);
  // The dialog was offered Theme1, the first free name. That the test answers with the same name
  // is its own choice.
  EXPECT_EQ(asked[0], "Theme1");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Theme1"}));
  EXPECT_EQ(model.GetVisitedFolders().GetSize(), 1);
  EXPECT_TRUE(fs::exists(Folder("THEME-SMALL") / "Theme1.thm"));
  // A new theme starts with a Style1 for these four kinds of the small panel.
  EXPECT_EQ(themetest::StyleKeys(model.GetTheme()),
            (std::vector<std::string>{"Button/Style1", "Page/Style1", "Subpage/Style1", "Text/Style1"}));
  model.Cancel();
  EXPECT_TRUE(Snapshot(Folder("THEME-SMALL")).empty());
}

TEST_F(ThemeLibDialogTest, NewThemeCancelledInTheNameDialogChangesNothing) {
  MakeTheme("THEME-SMALL", "Alpha");
  Open("THEME-SMALL");
  // Taken after Open, so the backups belong to the state that must not change.
  const FolderBytes files = Snapshot(Folder("THEME-SMALL"));
  // No Name call came before, so the hook answers as a cancelled dialog.
  model.NewTheme();
  EXPECT_EQ(Snapshot(Folder("THEME-SMALL")), files);
  EXPECT_EQ(model.GetCurrentThemeName(), "Alpha");
}

TEST_F(ThemeLibDialogTest, TheSuggestedNameIsTheFirstFreeThemeNumberUpToOneHundred) {
  struct Case {
    std::vector<std::string> themes;
    const char* suggested;
  };
  std::vector<std::string> hundred;
  for (int n = 1; n <= 100; ++n) hundred.push_back("Theme" + std::to_string(n));
  // Theme1 and Theme3 leave a gap, and Theme2 fills it. theme1 does not occupy Theme1, because
  // case counts. With all of 1 to 100 taken the search ends at Theme100, although that name is in
  // use.
  const Case cases[] = {
      {{}, "Theme1"}, {{"Theme1", "Theme3"}, "Theme2"}, {{"theme1"}, "Theme1"}, {hundred, "Theme100"}};
  for (const Case& c : cases) {
    // Each case starts from an empty folder, as names from the case before would change the first
    // free number.
    fs::remove_all(Folder("THEME-SMALL"));
    fs::create_directories(Folder("THEME-SMALL"));
    // A single letter is enough as contents: the suggestion depends on the file names, not on
    // themes that can be read.
    for (const std::string& name : c.themes) WriteBytes(Folder("THEME-SMALL") / (name + ".thm"), "x");
    // A model of its own for each case, so neither list nor backups carry over. Cancel closes it
    // before the folder is cleared again.
    CThemeLibDialogModel fresh{themes};
    fresh.SetPanelType("THEME-SMALL");
    fresh.Open();
    EXPECT_EQ(fresh.GetNextThemeName(), c.suggested) << c.themes.size();
    fresh.Cancel();
  }
}

TEST_F(ThemeLibDialogTest, DeleteAsksFirstRefusesTheDefaultThemeAndMovesToTheNextTheme) {
  MakeTheme("THEME-SMALL", "Alpha");
  MakeTheme("THEME-SMALL", "Beta");
  MakeTheme("THEME-SMALL", qv::themes::kUndeletableThemeName);
  WriteBytes(Folder("THEME-SMALL") / "Alpha.jpg", "picture");
  Open("THEME-SMALL");
  model.DeleteTheme();  // answered No
  // The question was asked and answered No, so the file must still be there.
  EXPECT_EQ(messages, (std::vector<std::string>{"Delete selected theme?"}));
  EXPECT_TRUE(fs::exists(Folder("THEME-SMALL") / "Alpha.thm"));
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  model.DeleteTheme();
  EXPECT_FALSE(fs::exists(Folder("THEME-SMALL") / "Alpha.thm"));
  // Deleting takes the theme file and leaves its picture in the folder.
  EXPECT_TRUE(fs::exists(Folder("THEME-SMALL") / "Alpha.jpg"));
  // Beta followed Alpha in the list and is now both the name shown and the theme loaded.
  EXPECT_EQ(model.GetCurrentThemeName(), "Beta");
  EXPECT_EQ(model.GetTheme().GetName(), "Beta");
  model.ChooseTheme(qv::themes::kUndeletableThemeName);
  // Drops the two questions from above, so that the next check sees the messages of one deletion.
  messages.clear();
  model.DeleteTheme();
  // The question comes first and the refusal after the Yes, so both messages are expected in this
  // order.
  EXPECT_EQ(messages, (std::vector<std::string>{"Delete selected theme?", "Can't delete default theme!"}));
  EXPECT_TRUE(fs::exists(Folder("THEME-SMALL") / "Norvane Theme.thm"));
  // The last entry gives way to the one before it.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Beta", "Norvane Theme"}));
}

TEST_F(ThemeLibDialogTest, DeletingTheOnlyThemeLeavesNoThemeAndAnEmptyList) {
  MakeTheme("THEME-SMALL", "Alone");
  Open("THEME-SMALL");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  model.DeleteTheme();
  EXPECT_EQ(model.GetCurrentThemeName(), "");
  EXPECT_FALSE(model.CanUseThemeList());
  // The theme object stays but is emptied, so GetTheme can still be called with an empty list.
  EXPECT_EQ(model.GetTheme().GetStyleList()->GetCount(), 0);
}

TEST_F(ThemeLibDialogTest, ChoosingAThemeSavesTheOneLeftAndAMissingThemeIsReported) {
  MakeTheme("THEME-SMALL", "Alpha");
  MakeTheme("THEME-SMALL", "Gone");
  Open("THEME-SMALL");
  model.GetTheme().SetDescription("saved when left");
  // Remembered so that the checks below can tell the theme still shown from one that has been
  // emptied.
  const INT_PTR styles = model.GetTheme().GetStyleList()->GetCount();
  ASSERT_GT(styles, 0);
  // Deleted behind the dialog's back: the list read by Open still offers Gone, so choosing it has
  // to fail at loading.
  fs::remove(Folder("THEME-SMALL") / "Gone.thm");
  model.ChooseTheme("Gone");
  EXPECT_EQ(messages, (std::vector<std::string>{"Theme Gone doesn't exist!"}));
  EXPECT_EQ(model.GetTheme().GetName(), "Alpha");
  // Alpha is written although the change to Gone fails, so the edit is not lost with the failed
  // choice.
  EXPECT_EQ(SavedDescription("THEME-SMALL", "Alpha"), "saved when left");
  // Alpha stays shown with its styles and is no emptied record that OK
  // would save over its file; the missing theme is no longer offered.
  EXPECT_EQ(model.GetCurrentThemeName(), "Alpha");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha"}));
  EXPECT_EQ(model.GetTheme().GetStyleList()->GetCount(), styles);
  model.OK();
  // Read back through a separate theme, so the count and description are those that OK left in the
  // file.
  CTheme alpha;
  alpha.SetProgramThemes(&themes);
  alpha.SetPanelTypeName("THEME-SMALL");
  alpha.SetName("Alpha");
  ASSERT_TRUE(alpha.Load());
  EXPECT_EQ(alpha.GetStyleList()->GetCount(), styles);
  EXPECT_EQ(alpha.GetDescription(), "saved when left");
}

TEST_F(ThemeLibDialogTest, SaveAsForAnotherPanelTypeWritesTheConvertedThemeThere) {
  MakeTheme("THEME-RICH", "Wide");
  Open("THEME-RICH");
  Name("Narrow", "THEME-SMALL");
  model.SaveAsNewTheme();
  // The dialog follows the copy: panel type and current theme are now those of Narrow, not of
  // Wide.
  EXPECT_EQ(model.GetPanelType(), "THEME-SMALL");
  EXPECT_EQ(model.GetCurrentThemeName(), "Narrow");
  EXPECT_TRUE(fs::exists(Folder("THEME-RICH") / "Wide.thm"));
  CTheme narrow;
  narrow.SetProgramThemes(&themes);
  narrow.SetPanelTypeName("THEME-SMALL");
  narrow.SetName("Narrow");
  ASSERT_TRUE(narrow.Load());
  // Only the kinds of the smaller panel stay.
  for (POSITION pos = narrow.GetStyleList()->GetHeadPosition(); pos;) {
    // GetNext returns the entry at pos and moves pos on. It becomes null after the last one, which
    // ends the loop.
    auto* style = static_cast<CDrawObj*>(narrow.GetStyleList()->GetNext(pos));
    EXPECT_TRUE(narrow.IsObjectTypeSupported(qv::themes::ThemeTypeOf(*style))) << style->GetTypeName().GetString();
  }
  // The folder was entered through Save As and not by choosing its panel type, yet Cancel clears
  // the new file there too.
  model.Cancel();
  EXPECT_FALSE(fs::exists(Folder("THEME-SMALL") / "Narrow.thm"));
}

TEST_F(ThemeLibDialogTest, BrowseWarnsOfAFolderWithoutPanelTypesAndStillSwitchesToIt) {
  MakeTheme("THEME-SMALL", "Alpha");
  // The registry names a library of its own; this run has a temporary one.
  const CString stored(File("stored").c_str());
  // Stores one folder as the lasting one, then puts the test's library over it for this run with
  // TRUE. Cancel has to bring back both layers.
  qv::themes::StoreThemePath(themes, stored);
  themes.SetThemePath(CString(Library().c_str()), TRUE);
  Open("THEME-SMALL");
  const fs::path other = File("other");
  fs::create_directories(other);
  CString title;
  CString start;
  // Records what the browser is given and returns the folder picked. It refers to locals of this
  // test, so Browse must not run after they are gone.
  model.GetHooks().browseFolder = [&](const CString& t, const CString& s) {
    title = t;
    start = s;
    return CString(other.c_str());
  };
  model.Browse();
  EXPECT_EQ(title, qv::themes::kBrowseFolderTitle);
  // Browsing starts from the library in force, the temporary one, not from the stored one.
  EXPECT_EQ(start, CString(Library().c_str()));
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Warning: The selected theme library folder does not contain any Panel Type subfolders!"}));
  EXPECT_EQ(model.GetLocation(), CString(other.c_str()));
  EXPECT_FALSE(model.CanUseThemeList());
  // Cancel goes back to the folder of the opening, as temporary as it was,
  // and the registry to the library it named.
  model.Cancel();
  EXPECT_EQ(themes.GetThemePath(), CString(Library().c_str()));
  EXPECT_TRUE(themes.IsThemePathTemporary());
  // Drops the temporary folder, so that the path read next is the stored one.
  themes.ResetThemePath();
  EXPECT_EQ(themes.GetThemePath(), stored);
}

TEST_F(ThemeLibDialogTest, BrowseToALibraryWithThePanelTypeListsItsThemes) {
  // Opened while the library has no themes, so whatever is listed later must come from the folder
  // browsed to.
  Open("THEME-SMALL");
  const fs::path other = File("other");
  // Writing a file is a short way to make the panel type's folder. An empty library would bring up
  // the warning checked in the test before.
  WriteBytes(other / "THEME-SMALL" / "placeholder", "");
  {
    // Save writes to the library in force, so the path is moved for one theme and put back before
    // Browse looks at it.
    themes.SetThemePath(CString(other.c_str()), TRUE);
    MakeTheme("THEME-SMALL", "Elsewhere");
    themes.SetThemePath(CString(Library().c_str()), TRUE);
  }
  model.GetHooks().browseFolder = [&](const CString&, const CString&) { return CString(other.c_str()); };
  model.Browse();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Elsewhere"}));
  EXPECT_EQ(model.GetCurrentThemeName(), "Elsewhere");
  // A cancelled browser re-reads the folder in force.
  model.GetHooks().browseFolder = [](const CString&, const CString&) { return CString(); };
  // An empty path is what a cancelled browser returns. The library stays the one picked before,
  // and its theme is current again.
  model.Browse();
  EXPECT_EQ(model.GetCurrentThemeName(), "Elsewhere");
}

// A second program beside the test's, with a library of its own: the folder
// picked in the dialog of one program is that program's alone; the other
// keeps its folder, lists its own themes and opens its own dialog on them.
TEST_F(ThemeLibDialogTest, TheFolderPickedInOneProgramsDialogIsThatProgramsAlone) {
  MakeTheme("THEME-SMALL", "Alpha");
  // Has a path of its own. FALSE makes the folder a lasting one, unlike the temporary folders set
  // with TRUE.
  qv::themes::CProgramThemes second;
  const fs::path secondLibrary = File("second");
  fs::create_directories(secondLibrary);
  second.SetThemePath(CString(secondLibrary.c_str()), FALSE);
  {
    CTheme theme;
    // The one line that decides where the theme goes: MakeTheme would save it through the first
    // program's themes.
    theme.SetProgramThemes(&second);
    theme.SetPanelTypeName("THEME-SMALL");
    theme.SetName("Beta");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  }
  const fs::path picked = File("picked");
  WriteBytes(picked / "THEME-SMALL" / "placeholder", "");
  Open("THEME-SMALL");
  model.GetHooks().browseFolder = [&](const CString&, const CString&) { return CString(picked.c_str()); };
  model.Browse();
  model.OK();
  EXPECT_EQ(themes.GetThemePath(), CString(picked.c_str()));
  // After OK the picked folder is the committed path as well as the one in force, so it is not a
  // temporary choice.
  EXPECT_EQ(themes.GetCommittedThemePath(), CString(picked.c_str()));
  EXPECT_EQ(second.GetThemePath(), CString(secondLibrary.c_str()));
  EXPECT_EQ(second.GetThemeFolder("THEME-SMALL"), CString((secondLibrary / "THEME-SMALL").c_str()));
  CStringArray listed;
  ASSERT_TRUE(second.ListThemeFiles("THEME-SMALL", &listed, nullptr));
  ASSERT_EQ(listed.GetSize(), 1);
  EXPECT_EQ(listed[0], "Beta");
  // The first dialog is already closed with OK. This one is built on the second program and must
  // open in that program's folder.
  CThemeLibDialogModel other{second};
  other.SetPanelType("THEME-SMALL");
  other.Open();
  EXPECT_EQ(other.GetLocation(), CString(secondLibrary.c_str()));
  EXPECT_EQ(other.GetCurrentThemeName(), "Beta");
  other.OK();
  // Checks the other direction as well: OK in the second program's dialog leaves the first one's
  // folder alone.
  EXPECT_EQ(themes.GetThemePath(), CString(picked.c_str()));
}

// ---- The name dialogs ---------------------------------------------------------------------------------

TEST_F(ThemeLibDialogTest, TheThemeNameDialogRefusesNamesWithTheirMessages) {
  // Three things occupy a name in the folder: a file that is no theme, a subfolder and a saved
  // theme.
  WriteBytes(Folder("THEME-SMALL") / "notes.txt", "");
  fs::create_directories(Folder("THEME-SMALL") / "Graphics");
  MakeTheme("THEME-SMALL", "Alpha");
  const std::string forbidden = "A theme name can't contain any of the following characters:\n\n\t\t/\\|:*?\"<>#";
  struct Case {
    const char* text;
    bool accepted;
    std::string message;
  };
  // None is refused but none is accepted, and Alpha is taken while alpha is free, so both checks
  // mind the case. notes and Graphics are refused although neither is a theme file. An empty name
  // is turned down without a message.
  const Case cases[] = {
      {"Blue", true, ""},
      {"none", true, ""},
      {"", false, ""},
      {"None", false, "Illegal theme name! Please enter a different name."},
      {"a/b", false, forbidden},
      {"a#b", false, forbidden},
      {"a:b", false, forbidden},
      {"Alpha", false, "A file with the name you specified already exists. Please enter a different name."},
      {"notes", false, "A file with the name you specified already exists. Please enter a different name."},
      {"Graphics", false, "A file with the name you specified already exists. Please enter a different name."},
      {"alpha", true, ""},
  };
  for (const Case& c : cases) {
    messages.clear();
    CThemeNameModel names;
    // A known earlier name, so that a refused text can be seen to leave it in place.
    names.SetThemeName("Stored");
    names.SetPanelType("THEME-SMALL");
    names.SetFolder(CString(Folder("THEME-SMALL").c_str()));
    EXPECT_EQ(names.Accept(c.text) != FALSE, c.accepted) << c.text;
    EXPECT_EQ(names.GetThemeName(), c.accepted ? c.text : "Stored") << c.text;
    // An empty message in the table stands for no message box at all, not for one without text.
    EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message}) << c.text;
  }
}

TEST_F(ThemeLibDialogTest, TheThemeNameDialogFollowsThePanelTypeChosen) {
  CThemeNameModel names;
  names.SetLibraryFolder(themes.GetThemePath());
  names.SetThemeName("Blue");
  // Not among the panel types, so Open has to fall back to the first one in its list.
  names.SetPanelType("NO-SUCH-PANEL");
  names.Open();
  ASSERT_FALSE(names.GetPanelTypes().empty());
  EXPECT_EQ(names.GetPanelType(), names.GetPanelTypes().front());
  names.ChoosePanelType("THEME-WEB");
  // Choosing a panel type also changes the folder, to the one of that name under the library
  // folder set above. The location text is put together from this folder and the name.
  EXPECT_EQ(names.GetFolder(), CString(Folder("THEME-WEB").c_str()));
  EXPECT_EQ(names.GetLocationText(), CString(("In:  " + (Folder("THEME-WEB") / "Blue").string()).c_str()));
}

TEST_F(ThemeLibDialogTest, TheStyleNameDialogRefusesNamesWithTheirMessages) {
  CTheme theme;
  theme.SetProgramThemes(&themes);
  theme.SetPanelTypeName("THEME-SMALL");
  theme.BuildObjectTypes();
  theme.CreateDefaultStyles();  // "Style1" of every kind
  // The rows about a taken name mean something only if Button really has a Style1.
  ASSERT_NE(theme.FindStyle("Button", "Style1"), nullptr);
  const std::string forbidden = "A theme style name can't contain any of the following characters:\n\n\t\t/\\|:*?\"<>#";
  struct Case {
    const char* category;
    const char* text;
    bool accepted;
    std::string message;
  };
  // A name is taken only within its own category: Style1 is refused for Button and accepted for
  // Gauge. Case counts here too, so style1 is free. Unlike the theme name dialog, an empty name
  // brings a message.
  const Case cases[] = {
      {"Button", "Glass", true, ""},
      {"Button", "", false, "Please enter a theme style name"},
      {"Button", "None", false, "Illegal theme style name! Please enter a different name."},
      {"Button", "a|b", false, forbidden},
      {"Button", "Style1", false, "A style with the name you specified already exists. Please enter a different name."},
      {"Button", "style1", true, ""},
      {"Gauge", "Style1", true, ""},
  };
  for (const Case& c : cases) {
    messages.clear();
    CThemeStyleNameModel names(theme.GetStyleList(), c.category);
    EXPECT_EQ(names.Accept(c.text) != FALSE, c.accepted) << c.text;
    // The model starts without a name, so a refused text leaves it empty.
    EXPECT_EQ(names.GetStyleName(), c.accepted ? c.text : "") << c.text;
    EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message}) << c.text;
  }
}

TEST_F(ThemeLibDialogTest, TheRedefineDialogNamesTheStyleAndTheBackup) {
  qv::themes::CThemeRedefineStyleModel redefine;
  redefine.styleName = "Glass";
  redefine.category = "Button";
  redefine.backupFileName = "Lobby_Backup.qvp";
  EXPECT_EQ(redefine.GetTitle(), "Redefine Button Theme Style: Glass");
  EXPECT_EQ(redefine.GetBackupText(), "Backup the project file (Lobby_Backup.qvp)");
  // The option is on from the start but can't be used until the style is applied to all. The value
  // and whether it is offered are separate things.
  EXPECT_FALSE(redefine.IsReplaceGraphicsEnabled());
  EXPECT_TRUE(redefine.replaceGraphics);
  redefine.applyToAll = TRUE;
  EXPECT_TRUE(redefine.IsReplaceGraphicsEnabled());
}

// ---- The pages ------------------------------------------------------------------------------------------------

TEST_F(ThemeLibDialogTest, TheDescriptionRefusesAnyTextWithAColonOrABarAndKeepsTheLastOneAccepted) {
  CTheme theme;
  theme.SetProgramThemes(&themes);
  qv::themes::CThemeDescriptionPageModel page;
  CString text = "unchanged";
  // Without a theme Refresh reports FALSE and leaves the caller's text alone.
  EXPECT_FALSE(page.Refresh(text));
  EXPECT_EQ(text, "unchanged");
  page.LeaveBox("nothing to change");  // no theme: nothing happens
  page.SetTheme(&theme);
  struct Step {
    const char* typed;
    bool accepted;
    const char* shown;
  };
  // The steps build on one another: a refused text puts the box back to the last one accepted.
  // After Warm colours, the pasted text with a colon brings Warm colours back, not part of what
  // was pasted.
  const Step steps[] = {{"Warm", true, "Warm"},
                        {"Warm:", false, "Warm"},
                        {"Warm colours", true, "Warm colours"},
                        {"pasted: with a colon", false, "Warm colours"},
                        {"Warm colours|", false, "Warm colours"},
                        {"Warm colours, dark", true, "Warm colours, dark"}};
  for (const Step& step : steps) {
    CString box = step.typed;
    // Change works on the caller's string. When it refuses, it has already written the accepted
    // text back into it.
    EXPECT_EQ(page.Change(box) != FALSE, step.accepted) << step.typed;
    EXPECT_EQ(box, step.shown) << step.typed;
    EXPECT_EQ(theme.GetDescription(), step.shown) << step.typed;
  }
  // Leaving the box stores its text as well, and Refresh then reads it back from the theme.
  page.LeaveBox("left as typed");
  EXPECT_EQ(theme.GetDescription(), "left as typed");
  ASSERT_TRUE(page.Refresh(text));
  EXPECT_EQ(text, "left as typed");
}

TEST_F(ThemeLibDialogTest, TheSampleLayoutTakesAJpegAsTheThemesGraphicAndWritesItBesideTheTheme) {
  MakeTheme("THEME-SMALL", "Alpha");
  Open("THEME-SMALL");
  qv::themes::CThemeLayoutPageModel page;
  page.SetTheme(&model.GetTheme());
  page.Refresh();
  EXPECT_TRUE(page.IsNoLayoutTextShown());
  EXPECT_EQ(page.GetPicture(), nullptr);
  // Nothing to clear yet, so the call reports FALSE. With a picture chosen it returns TRUE below.
  EXPECT_FALSE(page.ClearImage());
  page.ChooseFile(CString());  // the file dialog cancelled
  EXPECT_TRUE(page.IsNoLayoutTextShown());
  const std::string picture = WritePicture(File("layout.jpg"), "jpeg");
  page.ChooseFile(CString(picture.c_str()));
  EXPECT_FALSE(page.IsNoLayoutTextShown());
  EXPECT_EQ(page.GetLayoutFile(), CString(picture.c_str()));
  ASSERT_NE(page.GetPicture(), nullptr);
  EXPECT_EQ(page.GetPicture()->GetWidth(), 4);
  // The file appears beside the theme at once, before any OK, under the theme's name and not the
  // picture's.
  EXPECT_TRUE(fs::exists(Folder("THEME-SMALL") / "Alpha.jpg"));
  EXPECT_NE(model.GetTheme().FindGraphic("layout.jpg"), nullptr);
  EXPECT_TRUE(page.ClearImage());
  EXPECT_EQ(page.GetPicture(), nullptr);
  // The theme lets go of the picture: it does not come back when the
  // theme is read again.
  EXPECT_TRUE(page.IsNoLayoutTextShown());
  EXPECT_EQ(model.GetTheme().GetLayoutFile(), "");
  EXPECT_EQ(model.GetTheme().FindGraphic("layout.jpg"), nullptr);
  {
    CTheme saved;
    saved.SetProgramThemes(&themes);
    saved.SetPanelTypeName("THEME-SMALL");
    saved.SetName("Alpha");
    // Reads the file, not the model's theme, to see whether the picture is gone from there too.
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.GetLayoutFile(), "");
    EXPECT_EQ(saved.FindGraphic("layout.jpg"), nullptr);
  }
  // Cancel of the library takes the written picture away again.
  model.Cancel();
  // Alpha.jpg was not there when the library was opened, so it has no backup to return to and must
  // not remain.
  EXPECT_FALSE(fs::exists(Folder("THEME-SMALL") / "Alpha.jpg"));
}

TEST_F(ThemeLibDialogTest, TheFullSizePictureIsAtMostTheScreen) {
  CImageResource picture;
  ASSERT_TRUE(picture.SetData(PictureBytes("bmp", 30, 20)));
  EXPECT_EQ(qv::themes::CThemeLayoutPageModel::FullSizeRect(picture, 100, 100), CRect(0, 0, 30, 20));
  // Width and height are limited separately: 30 by 20 becomes 25 by 10. Keeping the proportions
  // would have given 15 by 10.
  EXPECT_EQ(qv::themes::CThemeLayoutPageModel::FullSizeRect(picture, 25, 10), CRect(0, 0, 25, 10));
}

TEST_F(ThemeLibDialogTest, TheStyleTreeListsEachKindsStylesWithItsDefaultAndPreviewsTheOneClicked) {
  qv::themes::CThemeStylePageModel page;
  // A theme without styles: the tree is disabled and the caption stops after the colon.
  CTheme empty;
  empty.SetProgramThemes(&themes);
  page.SetTheme(&empty);
  page.Rebuild();
  EXPECT_FALSE(page.IsTreeEnabled());
  EXPECT_EQ(page.GetPreviewCaption(), "Preview:");

  MakeTheme("THEME-SMALL", "Alpha");
  Open("THEME-SMALL");
  CTheme& theme = model.GetTheme();
  // Class id 20 leads to the Button kind, as the category looked up below shows.
  ASSERT_NE(theme.CreateStyle(qv::themes::ThemeTypeOfClassId(20), "Glass", FALSE), nullptr);
  page.SetTheme(&theme);
  page.SetPanelType("THEME-SMALL");
  page.Rebuild();
  EXPECT_TRUE(page.IsTreeEnabled());
  EXPECT_EQ(page.GetRootText(), "Alpha");
  // Points into the page's own list, so it is read before the tree is rebuilt.
  const qv::themes::CThemeStylePageModel::Category* buttons = nullptr;
  for (const auto& category : page.GetCategories())
    if (category.name == "Button") buttons = &category;
  ASSERT_NE(buttons, nullptr);
  // Glass was created after Style1 and still stands before it, as the styles are listed by name.
  // The default remains Style1.
  EXPECT_EQ(buttons->styles, (std::vector<CString>{"Glass", "Style1"}));
  EXPECT_EQ(buttons->defaultStyle, "Style1");
  page.Select("Button", "Glass");
  ASSERT_NE(page.GetCurrentStyle(), nullptr);
  EXPECT_EQ(page.GetPreviewCaption(), "Preview: Button - Glass");
  EXPECT_TRUE(page.CanReplaceGraphics());
  page.SetReplaceGraphics(TRUE);
  EXPECT_TRUE(page.GetStateButtons().replaceGraphics);
  page.SetReplaceGraphics(FALSE);
  EXPECT_FALSE(page.GetStateButtons().replaceGraphics);
  // An empty style name selects the category alone, which leaves no style to preview.
  page.Select("Button", CString());
  EXPECT_EQ(page.GetCurrentStyle(), nullptr);
}

// The preview draws a style's graphic from the theme (a style holds no
// project resource of its own) and keeps no image once drawn.
TEST_F(ThemeLibDialogTest, ThePreviewDrawsTheStylesGraphicFromTheTheme) {
  MakeTheme("THEME-SMALL", "Alpha");
  Open("THEME-SMALL");
  CTheme& theme = model.GetTheme();
  // Red 230 is the value the pixel count looks for.
  ASSERT_NE(theme.AddGraphic(CString(WritePicture(File("face.bmp"), "bmp", 230).c_str()), nullptr, nullptr), nullptr);
  CDrawObj* glass = theme.CreateStyle(qv::themes::ThemeTypeOfClassId(20), "Glass", FALSE);
  ASSERT_NE(glass, nullptr);
  qv::themes::CThemeStylePageModel page;
  page.SetTheme(&theme);
  page.SetPanelType("THEME-SMALL");
  page.Rebuild();
  page.Select("Button", "Glass");
  ASSERT_EQ(page.GetCurrentStyle(), glass);
  // Pixels of the picture's colour in the preview drawn.
  const auto pictured = [&] {
    // A new surface for each count, so nothing drawn by an earlier preview can be counted again.
    qv::gdi::testing::Surface surface(120, 80);
    CDC dc(surface.dc());
    page.DrawPreview(dc, CRect(0, 0, 120, 80));
    int count = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 120; ++x) {
        // (The panel's colour depth may round the picture's colour a little.)
        const COLORREF c = surface.Pixel(x, y);
        // Each channel may be off by up to 7 from 230, 100, 50. The comparison adds 1 for a pixel
        // that matches and 0 otherwise.
        count +=
            std::abs(GetRValue(c) - 230) < 8 && std::abs(GetGValue(c) - 100) < 8 && std::abs(GetBValue(c) - 50) < 8;
      }
    return count;
  };
  // The style names no graphic yet. Zero here shows that nothing else in the preview has this
  // colour, so later counts belong to the picture.
  EXPECT_EQ(pictured(), 0);
  CDrawObjPropState* state = glass->GetInactivePropState(0);
  ASSERT_NE(state, nullptr);
  state->SetImageName("face.bmp");
  state->SetImageWidth(4);
  state->SetImageHeight(2);
  // The rectangle has the picture's own size of 4 by 2, so it is drawn without scaling and gives 8
  // pixels.
  state->SetImagePosition(CRect(20, 20, 24, 22));
  EXPECT_EQ(pictured(), 8);
  // Drawn again after the theme lost the graphic: nothing of it is left.
  theme.ReleaseGraphic("face.bmp");
  ASSERT_EQ(theme.FindGraphic("face.bmp"), nullptr);
  // The style still names face.bmp, so an image kept from the drawing before would show up here.
  EXPECT_EQ(pictured(), 0);
}

// Closing a style dialog puts the styles the preview moved back where a
// browser theme keeps them and deletes the browser graphics written for it;
// the styles of other panel types (and page styles) stay where the preview
// left them.
TEST_F(ThemeLibDialogTest, ClosingPutsABrowserThemesPreviewedStylesBackAndDeletesItsGraphicFiles) {
  for (const char* panel : {"THEME-WEB", "THEME-SMALL"}) {
    SCOPED_TRACE(panel);
    CTheme theme;
    theme.SetProgramThemes(&themes);
    theme.SetPanelTypeName(panel);
    theme.SetName("Alpha");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    CDrawObj* style = nullptr;
    CDrawObj* page = nullptr;
    // Picks two styles out of the list: a page style, and the first one that is neither a page nor
    // a subpage. Both the browser names and the plain ones are checked, because the loop runs for
    // both panel types.
    for (POSITION pos = theme.GetStyleList()->GetHeadPosition(); pos;) {
      auto* each = static_cast<CDrawObj*>(theme.GetStyleList()->GetNext(pos));
      const CString type = each->GetTypeName();
      if (type == "Web Page" || type == "Page")
        page = each;
      else if (!style && type != "Web Subpage" && type != "Subpage")
        style = each;
    }
    ASSERT_NE(style, nullptr);
    fs::create_directories(Library() + "/BROWSER/Graphics");
    // Written anew for each panel type, since Close deletes it in each round.
    qvtest::WriteFileBytes(Library() + "/BROWSER/Graphics/face.jpg", {1, 2});
    {
      qv::themes::CThemeStylePageModel preview;
      preview.SetTheme(&theme);
      preview.SetPanelType(panel);
      preview.Rebuild();
      preview.Select(style->GetTypeName(), style->m_strThemeStyle);
      ASSERT_EQ(preview.GetCurrentStyle(), style);
      qv::gdi::testing::Surface surface(120, 80);
      CDC dc(surface.dc());
      preview.DrawPreview(dc, CRect(0, 0, 120, 80));
      // The page style is not the one previewed, so it is moved by hand to the place a preview
      // would give it.
      if (page) page->MoveToRect(CRect(8, 8, 112, 72));
      // The preview leaves 8 on each side of its 120 by 80 rectangle, which gives 8, 8 to 112, 72.
      ASSERT_EQ(style->GetPosition(), CRect(8, 8, 112, 72));
      // Close does the putting back and the deleting, and it is called while the theme is still
      // there.
      preview.Close();
    }
    const bool web = std::string(panel) == "THEME-WEB";
    // For the browser type the style goes back to an empty rectangle. For the other it keeps the
    // preview's place.
    EXPECT_EQ(style->GetPosition(), web ? CRect(0, 0, 0, 0) : CRect(8, 8, 112, 72));
    if (page) {
      EXPECT_EQ(page->GetPosition(), CRect(8, 8, 112, 72));
    }
    EXPECT_FALSE(fs::exists(Library() + "/BROWSER/Graphics/face.jpg"));
    // The files go, but the folder they were in stays.
    EXPECT_TRUE(fs::exists(Library() + "/BROWSER/Graphics"));
  }
}

TEST_F(ThemeLibDialogTest, TheStyleTreeAddsRenamesDeletesAndMarksTheDefaultStyle) {
  MakeTheme("THEME-SMALL", "Alpha");
  Open("THEME-SMALL");
  CTheme& theme = model.GetTheme();
  qv::themes::CThemeStylePageModel page;
  page.SetTheme(&theme);
  std::vector<std::pair<CString, int>> told;
  // Notes each call with the name and operation given. The full list is compared at the end, so a
  // call too many fails as well.
  page.onStyleChanged = [&](CDrawObj*, const CString& name, int operation) { told.emplace_back(name, operation); };
  // Style1 is there: Style2, then Style3; with Style2 gone, Style2 again.
  EXPECT_EQ(page.AddStyle("Button"), "Style2");
  EXPECT_EQ(page.AddStyle("Button"), "Style3");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(page.DeleteStyle("Button", "Style2"));
  EXPECT_EQ(page.AddStyle("Button"), "Style2");
  // A kind that does not exist gets no style, and the empty name says so.
  EXPECT_EQ(page.AddStyle("No Such Kind"), "");
  struct Rename {
    const char* from;
    const char* to;
    bool done;
    const char* message;
  };
  // The refused rows leave Style3 as it is, so the last row still finds it. Its own name and a
  // name already taken are refused without a message, shown by a null pointer.
  const Rename renames[] = {{"Style3", "", false, "Invalide style name!"},
                            {"Style3", "None", false, "Invalide style name!"},
                            {"Style3", "Glass|Blue", false,
                             "A theme style name can't contain any of the following characters:\n\n\t\t/\\|:*?\"<>#"},
                            {"Style3", "Glass:1", false,
                             "A theme style name can't contain any of the following characters:\n\n\t\t/\\|:*?\"<>#"},
                            {"Style3", "Style3", false, nullptr},
                            {"Style3", "Style1", false, nullptr},
                            {"Style3", "Glass", true, nullptr}};
  for (const Rename& r : renames) {
    messages.clear();
    EXPECT_EQ(page.RenameStyle("Button", r.from, r.to) != FALSE, r.done) << r.to;
    EXPECT_EQ(messages, r.message ? std::vector<std::string>{r.message} : std::vector<std::string>{}) << r.to;
  }
  CDrawObj* glass = theme.FindStyle("Button", "Glass");
  ASSERT_NE(glass, nullptr);
  // The name is kept in the style's state as well as on the style, and a rename has to change
  // both.
  EXPECT_EQ(glass->GetInactivePropState(0)->GetThemeStyleName(), "Glass");
  EXPECT_EQ(theme.FindStyle("Button", "Style3"), nullptr);
  // One default per kind; another kind's default stays.
  page.SetDefaultStyle("Button", "Glass");
  // Marking Glass takes the mark from Style1, but the Text kind keeps its own default.
  EXPECT_TRUE(page.IsDefaultStyle("Button", "Glass"));
  EXPECT_FALSE(page.IsDefaultStyle("Button", "Style1"));
  EXPECT_TRUE(page.IsDefaultStyle("Text", "Style1"));
  page.ClearDefaultStyle("Button", "Glass");
  EXPECT_FALSE(page.IsDefaultStyle("Button", "Glass"));
  // Deleting asks; No keeps the style.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_FALSE(page.DeleteStyle("Button", "Glass"));
  EXPECT_NE(theme.FindStyle("Button", "Glass"), nullptr);
  // Two calls in all: the deletion with an empty name and operation 0, and the rename with the new
  // name and operation 1. Adding, refused renames, the default mark and the deletion answered No
  // are not told.
  EXPECT_EQ(told, (std::vector<std::pair<CString, int>>{{"", 0}, {"Glass", 1}}));
}

TEST_F(ThemeLibDialogTest, TheStyleCommandsSetTheValueOfTheShownStateAndCheckIt) {
  MakeTheme("THEME-SMALL", "Alpha");
  Open("THEME-SMALL");
  qv::themes::CThemeStylePageModel page;
  page.SetTheme(&model.GetTheme());
  page.SetPanelType("THEME-SMALL");
  // No style is selected yet, so none of the commands is offered.
  for (int command : qv::themes::CThemeStylePageModel::kStyleCommands) EXPECT_FALSE(page.IsCommandOffered(command));
  page.Select("Button", "Style1");
  CDrawObj* style = page.GetCurrentStyle();
  ASSERT_NE(style, nullptr);
  struct Case {
    int command;
    std::function<bool(const CDrawObjPropState&)> set;
  };
  // The commands come in pairs that set opposite values: 124 makes the frame width 2, then 122
  // makes it 0. The second of a pair can't pass on a value left by the first.
  const Case cases[] = {
      {124, [](const CDrawObjPropState& s) { return s.GetFrameWidth() == 2; }},
      {122, [](const CDrawObjPropState& s) { return s.GetFrameWidth() == 0; }},
      {130, [](const CDrawObjPropState& s) { return s.GetGraphicsMode() == 2; }},
      {129, [](const CDrawObjPropState& s) { return s.GetGraphicsMode() == 0; }},
      {152, [](const CDrawObjPropState& s) { return s.IsCompressed() != FALSE; }},
      {151, [](const CDrawObjPropState& s) { return s.IsCompressed() == FALSE; }},
      // (The rich families, such as this panel's, have the text style
      // dialog in place of the fringe list: see the style commands' tests.)
  };
  for (StateButton state : {StateButton::kInactive, StateButton::kActive}) {
    // The state chosen decides which of the two property states the commands write to. shown and
    // other are swapped to match.
    page.ChooseState(state);
    CDrawObjPropState* shown =
        state == StateButton::kActive ? style->GetActivePropState(0) : style->GetInactivePropState(0);
    CDrawObjPropState* other =
        state == StateButton::kActive ? style->GetInactivePropState(0) : style->GetActivePropState(0);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(other, nullptr);
    for (const Case& c : cases) {
      ASSERT_TRUE(page.IsCommandOffered(c.command)) << c.command;
      // Read before the command runs. The frame commands are the ones that would change it if they
      // reached the wrong state.
      const int otherFrame = other->GetFrameWidth();
      page.RunCommand(c.command);
      EXPECT_TRUE(c.set(*shown)) << c.command;
      // The check mark follows the value in the shown state, so it must be set right after the
      // command has run.
      EXPECT_TRUE(page.IsCommandChecked(c.command)) << c.command;
      // The state not shown keeps its value.
      EXPECT_EQ(other->GetFrameWidth(), otherFrame) << c.command;
    }
  }
  // 123 was never run, and the last frame command left the width at 0, so it carries no check
  // mark.
  EXPECT_FALSE(page.IsCommandChecked(123));
}

}  // namespace
}  // namespace themetest
