// The page-template dialogs without a window: the history list files byte
// for byte, the save-to-template dialog's boxes and checks, the folder
// chooser's "New Folder", and the folder tree on a folder of the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "qvsettings/settings_folder.h"
#include "qvwinmodels/pagetemplates.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;
using qv::windows::CDirSelectModel;
using qv::windows::CDirTreeModel;
using qv::windows::CSavePgTempModel;
using qv::windows::TreeItem;

// Each test drives a dialog model directly and then checks what the model returns, what it reports
// and what it leaves on disk. SetUp points the settings folder at a folder of the test, so the
// lists that the models load and store are real files which Write can seed and Read can compare.
// Path gives a location as the CString the models take, while File gives the same location for the
// standard file calls. Message texts collect in `messages`, which lasts for a whole test, so a
// test that counts them clears it first.
class PageTemplateDialogsTest : public shelltest::ShellTest {
 protected:
  // The settings folder is set through a free function and so outlives the fixture object;
  // TearDown sets it back to an empty string before the base class cleans up.
  void SetUp() override {
    ShellTest::SetUp();
    qv::SetSettingsFolder(Path("settings"));
    fs::create_directories(File("settings"));
    // Message boxes are answered with OK, so a model that asks something carries on without a
    // user.
    answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  }
  void TearDown() override {
    qv::SetSettingsFolder(CString());
    ShellTest::TearDown();
  }
  // Binary mode keeps line ends as they are on disk, which the byte comparisons need. A file that
  // is missing reads as an empty string, not as an error.
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // model can load it straight away. Old content is replaced. The parent folder must exist
  // already, because a failed open goes unnoticed here.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary) << text;
  }
  CString Folder(const std::string& name) const {
    fs::create_directories(File(name));
    return Path(name);
  }
};

TEST_F(PageTemplateDialogsTest, AHistoryListMarksItsCurrentEntryAndReadsBack) {
  const CString path = Path("settings/list.dat");
  ASSERT_TRUE(qv::windows::WriteHistoryList(path, {"Lobby", "Kitchen", "Hall"}, "Kitchen"));
  // The star follows the current entry on its own line, and the entries keep the order they were
  // given in: Kitchen stays second.
  EXPECT_EQ(Read("settings/list.dat"), "Lobby\nKitchen*\nHall\n");
  const qv::windows::CHistoryList list = qv::windows::ReadHistoryList(path);
  EXPECT_EQ(list.entries, (std::vector<CString>{"Lobby", "Kitchen", "Hall"}));
  EXPECT_EQ(list.current, "Kitchen");
  // A list file that does not exist gives an empty list, which is the state before anything was
  // saved.
  EXPECT_TRUE(qv::windows::ReadHistoryList(Path("settings/none.dat")).entries.empty());
}

TEST_F(PageTemplateDialogsTest, TheSaveDialogChecksTheNameAndTheLocationInOrder) {
  const CString folder = Folder("templates");
  struct Case {
    const char* name;
    CString location;
    bool accepted;
    const char* message;
  };
  // Each refused case breaks a single rule, so its message can only come from that check. The last
  // case passes and has an empty message.
  const Case cases[] = {
      {"Lobby#2", folder, false, "Error! Invalid windows characters are not permitted in file names"},
      {"A/B", folder, false, "Error! Invalid windows characters are not permitted in file names"},
      {"", folder, false, "Error! Please enter a name for the template."},
      {"Lobby", Path("missing/folder"), false, qv::windows::kAccessDeniedText},
      {"Lobby 2", folder, true, ""},
  };
  for (const Case& c : cases) {
    messages.clear();
    // Declared before the model because the reporter holds a reference to it, so it has to outlive
    // the model.
    std::vector<std::string> reports;
    CSavePgTempModel model;
    // The dialog's window hands the model its reporter: a folder that
    // cannot be written is reported there, the name checks still ask.
    model.SetReporter([&reports](const CString& text, UINT style) {
      reports.push_back(text.GetString());
      EXPECT_EQ(style, UINT(MB_OK | MB_ICONERROR));
    });
    model.Load();
    EXPECT_EQ(model.Accept(c.name, c.location), c.accepted) << c.name;
    // Comparing with a std::string compares the characters, not the pointers. Only the case with
    // the missing folder looks in `reports`; the others look in `messages`.
    const std::vector<std::string>& said =
        c.message == std::string(qv::windows::kAccessDeniedText) ? reports : messages;
    EXPECT_EQ(said.empty() ? std::string() : said.back(), c.message) << c.name;
    // Both channels are counted together, so a refusal must speak exactly once and not in the
    // other channel as well. For the accepted case the first character of the message is the
    // terminator, which gives an expected count of 0.
    EXPECT_EQ(messages.size() + reports.size(), *c.message ? 1u : 0u) << c.name;
  }
  // The probe left nothing behind.
  EXPECT_FALSE(fs::exists(File("templates/DymmyCheck.txt")));
}

TEST_F(PageTemplateDialogsTest, OkWritesBothListsWithTheChoiceMarkedAndTheNextDialogOffersThem) {
  const CString first = Folder("first"), second = Folder("second");
  Write("settings/Templates.dat", "Hall*\nAttic\n");
  // Four stored folders, of which just the first, marked one survives loading.
  Write("settings/DirSaveList.dat", first.GetString() + std::string("*\n") + Path("first/Demo-Images").GetString() +
                                        "\n" + Path("gone").GetString() + "\n\\\\server\\share\n");
  // The preview folder is really created, so its absence from the offered locations cannot be
  // explained by a missing folder.
  fs::create_directories(File("first/Demo-Images"));
  CSavePgTempModel model;
  model.Load();
  EXPECT_EQ(model.m_strName, "Hall");
  // The stored order was Hall, Attic; the names are offered sorted, while the star still decides
  // the preselected name.
  EXPECT_EQ(model.GetNames(), (std::vector<CString>{"Attic", "Hall"}));
  // Preview folders and folders that are gone are not offered.
  EXPECT_EQ(model.m_strLocation, first);
  EXPECT_EQ(model.GetLocations(), (std::vector<CString>{first}));
  model.AddLocation(second);
  model.AddLocation(Path("SECOND"));  // the box holds it (letter case ignored)
  ASSERT_TRUE(model.Accept("Lobby", second));
  // The new name is added to the old ones in sorted order, and the star moves from Hall to Lobby.
  EXPECT_EQ(Read("settings/Templates.dat"), "Attic\nHall\nLobby*\n");
  // The list is written from what the box holds, so the entries dropped on loading disappear from
  // the file too, and the second folder appears once despite being added twice.
  EXPECT_EQ(Read("settings/DirSaveList.dat"), std::string(first.GetString()) + "\n" + second.GetString() + "*\n");
}

TEST_F(PageTemplateDialogsTest, TheLocationBoxKeepsFewerThanTwentyFolders) {
  CSavePgTempModel model;
  // Twenty different folders, 10 to 29, are added. The limit leaves 19, and folder10, the first
  // one added, is the one that goes.
  for (int i = 10; i < 30; ++i) {
    CString folder;
    folder.Format("/folder%d", i);
    model.AddLocation(folder);
  }
  ASSERT_EQ(model.GetLocations().size(), 19u);
  EXPECT_EQ(model.GetLocations().front(), "/folder11");
}

TEST_F(PageTemplateDialogsTest, TheFolderChooserMakesNewFoldersButNoIndicatorFolder) {
  const CString parent = Folder("parent");
  CDirSelectModel model;
  // The refusal is an empty path, and the next check makes sure that nothing was created on disk
  // either.
  EXPECT_EQ(model.MakeNewFolder(parent + "/", "pagegroupindicator"), "");
  EXPECT_FALSE(fs::exists(File("parent/pagegroupindicator")));
  // The parent is passed with a trailing slash, and the returned path has a single slash between
  // the two parts.
  EXPECT_EQ(model.MakeNewFolder(parent + "/", "Templates"), parent + "/Templates");
  EXPECT_TRUE(fs::is_directory(File("parent/Templates")));
  // OK keeps the folder in the list the dialogs read.
  model.m_strFolder = parent + "/Templates";
  model.Accept();
  EXPECT_EQ(Read("settings/DirSaveList.dat"), std::string(parent.GetString()) + "/Templates*\n");
  // A second model shares nothing with the first but the settings file, so the folder it shows
  // must have come from there.
  CDirSelectModel again;
  again.Load();
  EXPECT_EQ(again.m_strFolder, parent + "/Templates");
}

TEST_F(PageTemplateDialogsTest, TheFolderTreeFindsFoldersAndReadsABranchWhenItOpens) {
  const CString root = Folder("tree");
  fs::create_directories(File("tree/A/B/C"));
  fs::create_directories(File("tree/.hidden"));
  fs::create_directories(File("tree/D"));
  CDirTreeModel model(root);
  std::vector<std::string> reported;
  model.onSelected = [&](const CString& path) { reported.push_back(path.GetString()); };
  model.Rebuild();
  const TreeItem top = model.GetTopItems().front();
  std::vector<std::string> names;
  for (TreeItem child : model.GetChildren(top)) names.push_back(model.GetText(child).GetString());
  // The folder whose name starts with a dot is left out, and the rest come in name order.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "D"}));
  // A folder shows whether it has folders before it is opened.
  EXPECT_EQ(model.GetChildren(model.GetChildren(top).front()).size(), 1u);
  // B and C lie below branches that have not been opened yet, so the search has to read each level
  // on its way down. The trailing slash is accepted and does not appear in the path of the item
  // found.
  const TreeItem c = model.SelectPath(root + "/A/B/C/", true);
  ASSERT_NE(c, 0);
  EXPECT_EQ(model.GetPath(c), root + "/A/B/C");
  // One report for the whole walk: neither Rebuild nor the folders passed on the way call
  // onSelected.
  EXPECT_EQ(reported, (std::vector<std::string>{std::string(root.GetString()) + "/A/B/C"}));
  // A folder missing on the way finds nothing, without a message; a path
  // that is no full path says so.
  messages.clear();
  EXPECT_EQ(model.SelectPath(root + "/A/X/C", true), 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(model.SelectPath("relative/path", true), 0);
  EXPECT_EQ(messages, (std::vector<std::string>{"Folder not found!"}));
  // A folder made on disk shows when its parent opens again.
  fs::create_directories(File("tree/D/New"));
  const TreeItem d = model.SelectPath(root + "/D", false);
  // Closing comes first because a branch is read again when it opens; D had no folders when it was
  // read before.
  model.SetExpanded(d, false);
  model.SetExpanded(d, true);
  ASSERT_EQ(model.GetChildren(d).size(), 1u);
  EXPECT_EQ(model.GetText(model.GetChildren(d).front()), "New");
}

}  // namespace
