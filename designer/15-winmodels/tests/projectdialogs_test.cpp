// The project dialogs' models: the name rules with their messages, the
// new-project and Save As choices, the page-name and rename dialogs, the
// small confirmations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvwinmodels/projectdialogs.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows;

class ProjectDialogsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
  }
  void TearDown() override {
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  std::unique_ptr<CQuorvelShell> shell;
  CQPCDocTemplate docTemplate;
};

TEST(NameRules, BracketsAreKeptForFolderPrefixes) {
  struct Case {
    const char* typed;
    const char* stored;
    bool converted;
  } const cases[] = {
      {"[Lobby] [East] Main", "[Lobby] [East] Main", false},
      {"[Lobby] Ma]in", "[Lobby] Ma)in", true},
      {"Main[2]", "Main(2)", true},
      {"[Lobby", "[Lobby", false},
      {"[A][B] Room", "[A] [B] Room", false},
      {"[A]  Room", "[A] Room", false},
  };
  for (const Case& c : cases) {
    bool converted = false;
    EXPECT_EQ(names::NormaliseBrackets(c.typed, &converted), c.stored) << c.typed;
    EXPECT_EQ(converted, c.converted) << c.typed;
  }
}

TEST(NameRules, EachSetRefusesItsCharactersWithItsMessage) {
  EXPECT_TRUE(names::HasProjectNameCharacter("Main|1"));
  EXPECT_TRUE(names::HasPageNameCharacter("Main|1"));
  // A project's file box may hold a path; a page name may not.
  EXPECT_FALSE(names::HasProjectNameCharacter("C:\\Work\\Main"));
  EXPECT_TRUE(names::HasPageNameCharacter("C:Main"));
  EXPECT_EQ(names::ProjectCharactersMessage(),
            "A project name cannot contain any of the following characters:\n\n\t\t/ | = ; * ? \" < >");
  EXPECT_EQ(names::PageCharactersMessage(),
            "A page name cannot contain any of the following characters:\n\n\t\t/ \\ | = ; : * ? \" < >");
  EXPECT_EQ(ParseDeviceEntry("Tablet|1536x2048|48")->reservedHeight, 48);
  EXPECT_EQ(ParseDeviceEntry("Tablet|1536x2048|48")->height, 2048);
  EXPECT_EQ(ParseDeviceEntry("Phone|480x800")->altWidth, 800);
  EXPECT_FALSE(ParseDeviceEntry("Phone 480x800"));
  EXPECT_FALSE(ParseDeviceEntry("Phone|480"));
}

TEST_F(ProjectDialogsTest, TheNewProjectDialogOffersTheTargetListAndNamesTheFileByTheRules) {
  std::filesystem::create_directories(File("new"));
  qv::WriteProfileText(Ini(), "ProjectDefaults", "TargetName", "QLT-6000");
  CNewProjectModel model(shell->App());
  model.Open(Ini(), Path("new"));
  ASSERT_FALSE(model.GetPanelTypes().empty());
  EXPECT_TRUE(std::is_sorted(model.GetPanelTypes().begin(), model.GetPanelTypes().end(),
                             [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; }));
  EXPECT_EQ(model.GetSelectedPanelType(), "QLT-6000");
  EXPECT_FALSE(model.GetDescription().IsEmpty());
  // A panel without device sizes hides the device panel; the device name is
  // the panel type's.
  EXPECT_FALSE(model.IsDeviceListShown());
  EXPECT_EQ(model.GetDeviceName(), "QLT-6000");
  // A name without a dot gets ".qvp"; a refused character keeps the dialog.
  EXPECT_FALSE(model.Accept(Path("new"), "bad|name"));
  EXPECT_EQ(messages.back(), names::ProjectCharactersMessage().GetString());
  const std::optional<CString> path = model.Accept(Path("new"), "Lobby");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, Path("new/Lobby.qvp"));
  EXPECT_EQ(model.GetPanelType(), "QLT-6000");
  // An existing file is replaced only after Yes.
  std::ofstream(File("new/Lobby.qvp")) << "old";
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_FALSE(model.Accept(Path("new"), "Lobby"));
  EXPECT_EQ(messages.back(), "The project file " + File("new/Lobby.qvp") + " already exists. Overwrite ?");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(model.Accept(Path("new"), "Lobby"));
  // A folder that is not there is refused.
  EXPECT_FALSE(model.Accept(Path("nowhere"), "Lobby"));
  EXPECT_EQ(messages.back(), "Invalid file path entered - " + File("nowhere") + ".");
}

TEST_F(ProjectDialogsTest, TheSaveAsDialogCorrectsNamesAndRefusesWhatTheRulesRefuse) {
  std::filesystem::create_directories(File("work"));
  CPrjSaveAsModel model(shell->App());
  model.Open(Path("work/demo.qvp"), "QLT-5000");
  EXPECT_EQ(model.GetSelectedPanelType(), "QLT-5000");
  EXPECT_EQ(model.GetFolder(), Path("work"));
  struct Case {
    const char* typed;
    const char* path;  // null: refused
    const char* message;
  } const cases[] = {
      {"plan", "work/plan.qvp", nullptr},
      {"plan.doc", "work/plan.doc.qvp", nullptr},
      {"plan.", "work/plan..qvp", nullptr},
      {"plan   .qvp", "work/plan.qvp", nullptr},
      {"plan.qvt", "work/plan.qvt", nullptr},
      {".qvp", nullptr, names::kEmptyProjectName},
      {"ab:c", nullptr, names::kColonInName},
      {"\\\\server\\share\\plan", nullptr, "Invalid file path entered - \\\\server\\share\\plan."},
      {"bad|name", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    model.SetFolder(Path("work"));
    model.SetFileName(c.typed);
    const bool accepted = model.Accept();
    EXPECT_EQ(accepted, c.path != nullptr) << c.typed;
    EXPECT_EQ(model.IsAccepted(), accepted) << c.typed;
    if (c.path) {
      EXPECT_EQ(model.GetPath(), Path(c.path)) << c.typed;
    } else if (c.message) {
      EXPECT_EQ(messages.back(), c.message) << c.typed;
    }
  }
  // The file type sets the extension of the name.
  model.SetFileName("plan.qvp");
  model.SetFileType(1);
  EXPECT_EQ(model.GetFileName(), "plan.qvt");
  // Overwriting deletes the old project's compiled companions.
  std::ofstream(File("work/old.qvp")) << "old";
  std::ofstream(File("work/old.hex")) << "hex";
  std::ofstream(File("work/old.QVZ")) << "qvz";
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  model.SetFileName("old.qvp");
  ASSERT_TRUE(model.Accept());
  EXPECT_FALSE(std::filesystem::exists(File("work/old.hex")));
  EXPECT_FALSE(std::filesystem::exists(File("work/old.QVZ")));
}

// Save As onto the project's own path is refused while the project is open
// in the dialog's program, whichever program the process started.
TEST_F(ProjectDialogsTest, SaveAsOntoTheOpenProjectsOwnPathIsRefusedInItsOwnProgram) {
  std::filesystem::create_directories(File("second"));
  CQuorvelApp second;
  qv::document::ProjectContext context;
  context.program = &second;
  CPrjDoc open;
  open.UseProjectContext(&context);
  ASSERT_TRUE(open.NewProjectOfType(Path("second/open.qvp"), "QLT-5000"));
  ASSERT_EQ(qv::document::FindOpenProject(second, Path("second/open.qvp")), &open);
  ASSERT_EQ(qv::document::FindOpenProject(shell->App(), Path("second/open.qvp")), nullptr);
  CPrjSaveAsModel model(second);
  model.Open(Path("second/open.qvp"), "QLT-5000");
  model.SetFolder(Path("second"));
  model.SetFileName("open.qvp");
  messages.clear();
  EXPECT_FALSE(model.Accept());
  EXPECT_EQ(messages, std::vector<std::string>{names::kSameAsOriginal});
  // Another name is taken.
  model.SetFileName("copy.qvp");
  EXPECT_TRUE(model.Accept());
  EXPECT_EQ(model.GetPath(), Path("second/copy.qvp"));
}

TEST_F(ProjectDialogsTest, TheNewPageNameDialogTakesANameByTheRules) {
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("projects/demo.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* demo = shell->GetLastOpenedDocument();
  ASSERT_NE(demo, nullptr);
  const CString taken = CPrjDocIterator(demo).GetFirstPage()->GetPageName();
  CNewPageNameModel page(demo, FALSE, "Page9", FALSE, FALSE);
  EXPECT_EQ(page.GetTitle(), "Enter New Page Name");
  EXPECT_EQ(page.GetInProjectText(), "QLT-5000");
  EXPECT_TRUE(page.IsOkEnabled());
  // Blanks at the ends and the empty name leave OK disabled, without a word.
  const size_t said = messages.size();
  for (const char* name : {"", " Page", "Page "}) {
    page.SetName(name);
    EXPECT_FALSE(page.IsOkEnabled()) << name;
  }
  EXPECT_EQ(messages.size(), said);
  page.SetName("a:b");
  EXPECT_FALSE(page.IsOkEnabled());
  EXPECT_EQ(messages.back(), names::PageCharactersMessage().GetString());
  // Stray brackets are turned into parentheses and shown for a second OK.
  page.SetName("Main[2]");
  EXPECT_FALSE(page.Accept(CString()));
  EXPECT_EQ(page.GetName(), "Main(2)");
  EXPECT_EQ(messages.back(), names::kBracketsConverted);
  EXPECT_TRUE(page.Accept(CString()));
  // Reserved device names and names the project has are refused.
  page.SetName("COM1");
  EXPECT_FALSE(page.Accept(CString()));
  EXPECT_EQ(messages.back(), "COM1 is reserved device name. Please choose another name.");
  page.SetName(taken);
  EXPECT_FALSE(page.Accept(CString()));
  EXPECT_EQ(messages.back(), names::kPageExists);
  // A subpage's size may not exceed the page's: the project reports it.
  std::vector<std::string> reports;
  shell->GetProjectContext().report = [&reports](const CString& text, UINT) { reports.push_back(text.GetString()); };
  const size_t boxesBefore = messages.size();
  CNewPageNameModel subpage(demo, TRUE, "Subpage9", FALSE, FALSE);
  EXPECT_EQ(subpage.GetTitle(), "Enter New Subpage Name");
  EXPECT_EQ(subpage.GetNameLabel(), "Subpage Name:");
  subpage.SetSizeTexts("800", "600");
  subpage.SetSizeTexts("900", "0");
  int focus = -1;
  EXPECT_FALSE(subpage.Accept(CString(), &focus));
  EXPECT_EQ(reports, std::vector<std::string>{"Subpage width can't exceed the page width of 800."});
  EXPECT_EQ(messages.size(), boxesBefore);
  EXPECT_EQ(focus, 1);
  subpage.SetSizeTexts("400", "0");
  EXPECT_TRUE(subpage.Accept(CString()));
  EXPECT_EQ(subpage.GetHeightText(), "1");
  // A folder may hold no brackets at all.
  CNewPageNameModel folder(demo, FALSE, "New Folder", FALSE, TRUE);
  EXPECT_EQ(folder.GetTitle(), "Enter New Folder Name");
  folder.SetName("[A]");
  EXPECT_FALSE(folder.Accept(CString()));
  EXPECT_EQ(messages.back(), "[A] contains '[' or ']'. These are currently reserved while in folder mode.");
}

TEST_F(ProjectDialogsTest, TheRenameDialogOffersANewNameOnlyWhenItIsFree) {
  ASSERT_EQ(shell->OpenProjectFile(WriteDemoProject("projects/demo.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* demo = shell->GetLastOpenedDocument();
  ASSERT_NE(demo, nullptr);
  const CString current = CPrjDocIterator(demo).GetFirstPage()->GetPageName();
  CRenamePageModel rename(demo, current, CRenamePageModel::kPage);
  EXPECT_EQ(rename.GetTitle(), "Rename Page");
  EXPECT_EQ(rename.GetNewName(), current);
  EXPECT_FALSE(rename.IsOkEnabled());  // the name is taken: its own
  rename.SetNewName("Lobby");
  EXPECT_TRUE(rename.IsOkEnabled());
  rename.SetNewName("\\Lobby");
  EXPECT_FALSE(rename.IsOkEnabled());
  rename.SetNewName(CString('x', 90));
  EXPECT_EQ(rename.GetNewName().GetLength(), 80);
  EXPECT_EQ(messages.back(), "Enter no more than 80 characters.");
  // The unnamed main page starts with an empty box.
  CRenamePageModel main(demo, "<Main page>", CRenamePageModel::kPage);
  EXPECT_EQ(main.GetNewName(), "");
  // A folder's siblings' names are refused in any letter case.
  CRenamePageModel folder(demo, "East", CRenamePageModel::kFolder);
  folder.SetSiblings({"West"});
  folder.SetNewName("west");
  EXPECT_FALSE(folder.IsOkEnabled());
  folder.SetNewName("North");
  EXPECT_TRUE(folder.IsOkEnabled());
  EXPECT_EQ(folder.GetTitle(), "Rename Folder");
}

TEST(SmallDialogs, TheReplaceQuestionNamesTheItemAndItsKind) {
  CConfirmFileReplaceModel model("logo.png", "image");
  EXPECT_EQ(model.GetText(), "logo.png already exists. Would you like to replace with new image?");
  EXPECT_FALSE(model.m_applyToAll);
}

TEST(SmallDialogs, TheSubpageReferenceManagerAnswersByTheOptionChosen) {
  CSubpageRefManagerModel model;
  model.SetSubpageName("Menu");
  EXPECT_EQ(model.GetCaption(), "Delete Subpage - Menu");
  // Deleting the references is chosen when the dialog opens.
  EXPECT_EQ(model.GetOption(), 1);
  EXPECT_EQ(model.OnOK(), 101);
  struct Case {
    int option, result;
  };
  for (const Case c : {Case{0, 100}, Case{1, 101}, Case{2, 102}}) {
    model.SetOption(c.option);
    EXPECT_EQ(model.OnOK(), c.result) << c.option;
  }
  // The pages are listed in the order given, once.
  model.AddPageName("Rooms");
  model.AddPageName("Lobby");
  EXPECT_EQ(model.TakePageNames(), (std::vector<CString>{"Rooms", "Lobby"}));
  EXPECT_TRUE(model.TakePageNames().empty());
}

}  // namespace
