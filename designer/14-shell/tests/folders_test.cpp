// New folders and the default names of new pages: folders read from page
// names, the proposals "New Folder (n)" and "Page<n>" that skip names held
// by the undo history, and folders kept in the project file.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/presetpage.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeres.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;
using Names = std::vector<CString>;

// Plain strings let EXPECT_EQ compare two lists by value. The order is kept, and an empty list
// gives an empty result, which the cases without folders rely on.
std::vector<std::string> Strings(const Names& names) {
  std::vector<std::string> out;
  for (const CString& name : names) out.push_back(name.GetString());
  return out;
}

// Each test starts with the demo project open, active and selected in the tree at its root. A test
// sets typed, runs a shell command and then looks at the document, the tree and the recorded
// prompts. Since typed starts empty, a folder prompt counts as cancelled until a test sets a name.
class FoldersTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    project = WriteDemoProject("projects/demo.qvp");
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    // Stands in for the folder name dialog. The proposal and mode are recorded before the answer
    // is given, so a cancelled prompt also leaves an entry in both lists. The value of typed is
    // read at the time of the call, so a test can change it between two commands.
    shell->SetNamePrompt([this](const CString& proposal, int mode) -> std::optional<CString> {
      proposals.push_back(proposal.GetString());
      modes.push_back(mode);
      return typed;
    });
    EXPECT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kOpened);
    // A plain pointer that the fixture does not own. Once the document is closed it must be
    // fetched anew, as the save and reopen test does.
    document = shell->GetLastOpenedDocument();
    shell->SetActiveDocument(document, FALSE, FALSE);
    // Selecting the document without a path means the project root. CreateProjectFolder needs a
    // selection: without one it shows a message and makes no folder.
    Tree().Select(document);
  }
  void TearDown() override {
    // The selection refers to the document, so it goes before the projects are closed. The loop
    // after it looks at the back of the list anew on each turn and ends only because closing a
    // project takes it off the list.
    Tree().ClearSelection();
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    // The template is a member of the fixture that the shell was given by address, so the shell
    // lets go of it before being destroyed. The projects are closed by then.
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  // The cast to a reference throws std::bad_cast if the shell holds another kind of tree, so a
  // test stops there and does not go on with a null pointer.
  qv::shell::CFolderModelTree& Tree() { return dynamic_cast<qv::shell::CFolderModelTree&>(shell->ProjectTree()); }
  // Reads the children of a folder path from the document itself, whatever is selected in the
  // tree. The result can hold marker texts such as "<Main page>" next to real names.
  std::vector<std::string> Children(const Names& path) {
    return Strings(qv::shell::CFolderModelTree::ChildrenOf(*document, path));
  }

  CString project;
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  CPrjDoc* document = nullptr;
  std::optional<CString> typed;  // the name entered (nothing: Cancel)
  std::vector<std::string> proposals;
  std::vector<int> modes;
};

// Only closed, non-empty brackets at the start count as folders, with or without spaces between
// them. "[a Page" has no closing bracket, so it names no folder and is shown whole. "a] b" names
// no folder either, yet its shown name is just the part after the bracket.
TEST(FolderPaths, AreReadFromTheBracketedStartOfPageNames) {
  const struct {
    const char* name;
    Names folders;
    // True when at least one folder is named and nothing follows the last bracket. "[]" is
    // therefore false: it names no folder, although nothing follows it.
    bool folderOnly;
    const char* shown;
  } cases[] = {
      {"[Lobby] [Lights] Dimmers", {"Lobby", "Lights"}, false, "Dimmers"},
      {"[a][b]x", {"a", "b"}, false, "x"},
      {"[a]   [b]", {"a", "b"}, true, ""},
      {"[Media] [Icons]", {"Media", "Icons"}, true, ""},
      {"Page1", {}, false, "Page1"},
      {"[a Page", {}, false, "[a Page"},
      {"a] b", {}, false, "b"},
      {"[]", {}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Strings(CPrjItem::SplitFolderPath(c.name)), Strings(c.folders));
    EXPECT_EQ(CPrjItem::IsFolderPathName(c.name) != FALSE, c.folderOnly);
    EXPECT_STREQ(CPrjItem::GetDisplayName(c.name), c.shown);
  }
  // The way back puts one space between the brackets. The tests below look folders up in this
  // spelling, although SplitFolderPath also reads "[a][b]".
  EXPECT_STREQ(CPrjItem::MakeFolderPath({"Media", "Icons"}), "[Media] [Icons]");
}

TEST_F(FoldersTest, TypingAPathCreatesOneFolderShownByItsLastNameAsOneUndoStep) {
  // The slash separates two levels, but a single page named "[Media] [Icons]" is made. Media
  // exists through that name alone, which is why its list of children holds just Icons.
  typed = CString("Media/Icons");
  shell->CreateProjectFolder(nullptr);
  ASSERT_EQ(proposals, std::vector<std::string>{"New Folder"});
  EXPECT_EQ(modes, std::vector<int>{0});
  CPrjItem* folder = document->FindPageByName("[Media] [Icons]");
  ASSERT_NE(folder, nullptr);
  EXPECT_TRUE(folder->IsFolderPlaceholder());
  // The compile flag matters beyond the build: a page with a folder-like name that is compiled
  // counts as the folder's main page, not as a placeholder.
  EXPECT_EQ(folder->GetPageData()->m_bCompile, 0);
  EXPECT_EQ(folder->IsSubpage(), 0);
  EXPECT_EQ(document->GetActivePageItem(), folder);
  EXPECT_EQ(Children({"Media"}), std::vector<std::string>{"Icons"});
  // A folder without pages lists a marker text and not an empty list, so the tree has something to
  // show below it.
  EXPECT_EQ(Children({"Media", "Icons"}), std::vector<std::string>{"<No pages added>"});
  // Step 0 is the newest step in the history, here the one that has just made the folder.
  EXPECT_EQ(document->GetUndoHistory()->GetUndoStep(0)->GetType(), 98);
  document->Undo();
  EXPECT_EQ(document->FindPageByName("[Media] [Icons]"), nullptr);
  document->Redo();
  // Redo must bring back the very same object, not an equal copy. The item therefore has to
  // outlive the Undo, and pointers held to it stay good across the pair.
  EXPECT_EQ(document->FindPageByName("[Media] [Icons]"), folder);
}

// A folder's placeholder page that gives way (to a page put into the
// folder) takes its "New Folder" step out of the undo history with it:
// Undo then has nothing of it left to bring back or take away.
TEST_F(FoldersTest, APlaceholderThatGivesWayTakesItsNewFolderStepWithIt) {
  // Counted beforehand, so the test does not depend on whether opening the project left steps in
  // the history.
  const int undoBefore = document->GetUndoHistory()->GetUndoCount();
  typed = CString("Archive");
  shell->CreateProjectFolder(nullptr);
  CPrjItem* folder = document->FindPageByName("[Archive]");
  ASSERT_NE(folder, nullptr);
  ASSERT_EQ(document->GetUndoHistory()->GetUndoCount(), undoBefore + 1);
  const int pages = document->GetPageCount();
  // DeletePage takes the pointer by reference and sets it to null, so it gets a variable of its
  // own.
  CPrjItem* doomed = folder;
  EXPECT_EQ(document->DeletePage(doomed, 0), nullptr);
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(document->GetPageCount(), pages - 1);
  // The count falls back from undoBefore + 1 to undoBefore. Deleting the placeholder thus removes
  // its creation step and also adds no step for the deletion.
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), undoBefore);
}

TEST_F(FoldersTest, TheProposalSkipsFoldersOfTheSelectedItemAndNamesTheUndoHistoryHolds) {
  typed = CString("New Folder");
  shell->CreateProjectFolder(nullptr);
  typed = CString("New Folder (1)");
  shell->CreateProjectFolder(nullptr);
  typed.reset();  // Cancel: nothing is made
  shell->CreateProjectFolder(nullptr);
  // The third prompt was cancelled but still shows its proposal. With "New Folder" and "New Folder
  // (1)" made, the first free number is 2.
  EXPECT_EQ(proposals, (std::vector<std::string>{"New Folder", "New Folder (1)", "New Folder (2)"}));
  // A folder undone is still in the history: its name is not offered.
  typed = CString("New Folder (2)");
  shell->CreateProjectFolder(nullptr);
  document->Undo();
  ASSERT_EQ(document->FindPageByName("[New Folder (2)]"), nullptr);
  // The history is asked with the full page name, brackets included, and letter case does not
  // count: the folder was made as "[New Folder (2)]".
  EXPECT_FALSE(document->IsNameFreeInUndoHistory("[new folder (2)]"));
  typed.reset();
  shell->CreateProjectFolder(nullptr);
  // The plain name and number 1 belong to existing folders and number 2 is held by the history, so
  // 3 is the first one free.
  EXPECT_EQ(proposals.back(), "New Folder (3)");
  // Inside a folder the folder's own children count.
  Tree().Select(document, {"New Folder"});
  shell->CreateProjectFolder(nullptr);
  // "New Folder" is taken at the root, but the selected folder has no child of that name yet.
  // Numbering starts afresh at each level, so the plain name is offered again.
  EXPECT_EQ(proposals.back(), "New Folder");
  typed = CString("Inner");
  shell->CreateProjectFolder(nullptr);
  // The typed name holds no path; the selected folder supplies the first level.
  EXPECT_NE(document->FindPageByName("[New Folder] [Inner]"), nullptr);
  // The history is asked for the name the folder's page would have: the
  // first proposal without a number, and below the selected folder.
  Tree().Select(document, {"New Folder"});
  typed = CString("New Folder");
  shell->CreateProjectFolder(nullptr);
  ASSERT_NE(document->FindPageByName("[New Folder] [New Folder]"), nullptr);
  document->Undo();
  ASSERT_EQ(document->FindPageByName("[New Folder] [New Folder]"), nullptr);
  // Selected once more so that the proposal does not depend on where creating and undoing left the
  // selection.
  Tree().Select(document, {"New Folder"});
  typed.reset();
  shell->CreateProjectFolder(nullptr);
  // No child called "New Folder" is left, but the history still holds "[New Folder] [New Folder]".
  // The plain name is skipped and numbering goes on with 1.
  EXPECT_EQ(proposals.back(), "New Folder (1)");
}

TEST_F(FoldersTest, ATakenNameOrNoSelectionIsRefusedWithItsMessage) {
  typed = CString("Archive");
  shell->CreateProjectFolder(nullptr);
  ASSERT_TRUE(messages.empty());
  // Taken after Archive was made, so both refusals below are measured against the same count and
  // neither may add a page.
  const int pages = document->GetPageCount();
  typed = CString("archive");  // letter case does not count
  shell->CreateProjectFolder(nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "A folder with this name already exists. Please use a different name.");
  EXPECT_EQ(document->GetPageCount(), pages);
  Tree().ClearSelection();
  // With nothing selected there is no level to search, and -1 reports that. Zero would not do as a
  // sign of failure if it stood for the name without a number.
  EXPECT_EQ(shell->FindFreeFolderNumber(0, "New Folder", "New Folder"), -1);
  shell->CreateProjectFolder(nullptr);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "No parent selected to create folder.");
  EXPECT_EQ(document->GetPageCount(), pages);
}

TEST_F(FoldersTest, AnEmptyFolderIsKeptInTheProjectFile) {
  typed = CString("Media/Icons");
  shell->CreateProjectFolder(nullptr);
  // A page named like a folder with objects is a folder's main page.
  CPrjItem* main = document->CreatePageItem("[Rooms]", FALSE);
  ASSERT_NE(main, nullptr);
  // Saving has to succeed before the project is closed, or the reopened project would not show
  // what was written.
  ASSERT_TRUE(document->OnSaveDocument(project));
  document->OnCloseDocument();
  ASSERT_EQ(shell->OpenProjectFile(project), CQuorvelShell::kOpened);
  // The closed document and the items taken from it must not be used any more. From here on each
  // item is looked up again in the newly loaded document.
  document = shell->GetLastOpenedDocument();
  CPrjItem* folder = document->FindPageByName("[Media] [Icons]");
  ASSERT_NE(folder, nullptr);
  EXPECT_TRUE(folder->IsFolderPlaceholder());
  ASSERT_NE(document->FindPageByName("[Rooms]"), nullptr);
  EXPECT_FALSE(document->FindPageByName("[Rooms]")->IsFolderPlaceholder());  // compiled: a page
  // The compiled page "[Rooms]" appears inside its folder under a marker of its own, where a
  // placeholder would give "<No pages added>".
  EXPECT_EQ(Children({"Rooms"}), std::vector<std::string>{"<Main page>"});
}

TEST_F(FoldersTest, ATreePlaceholderOrAFolderIsAddedBelowAFolderPath) {
  // The last argument chooses the kind: TRUE makes a tree placeholder, FALSE a folder placeholder.
  // The two kinds exclude each other, as the checks on both items show.
  CPrjItem* placeholder = shell->AddTreePlaceholderItem({"Menus"}, TRUE);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_TRUE(placeholder->IsTreePlaceholder());
  EXPECT_FALSE(placeholder->IsFolderPlaceholder());
  EXPECT_TRUE(Tree().IsSelectionFolder());
  // Adding the tree placeholder also moves the selection, which the fixture had put on the root,
  // to the folder of the given path.
  EXPECT_EQ(Strings(Tree().GetSelectedFolderPath()), std::vector<std::string>{"Menus"});
  // The whole path is passed, so the new folder is Audio below Menus. Unlike the prompt's text,
  // the levels come as separate names and need no slash.
  CPrjItem* folder = shell->AddTreePlaceholderItem({"Menus", "Audio"}, FALSE);
  ASSERT_NE(folder, nullptr);
  EXPECT_TRUE(folder->IsFolderPlaceholder());
  EXPECT_EQ(folder->GetPageData()->m_bCompile, 0);
  EXPECT_EQ(document->GetActivePageItem(), folder);
}

TEST_F(FoldersTest, NewPagesAreOfferedTheFirstFreeDefaultNameInTheSelectedFolder) {
  document->CreatePageItem("Page1", FALSE);
  document->CreatePageItem("Page2", FALSE);
  // Receives the number that was used in the name, for callers that need it apart from the text.
  int number = 0;
  EXPECT_STREQ(shell->FindDefaultPageName(*document, 0, FALSE, FALSE, &number), "Page3");
  EXPECT_EQ(number, 3);
  // A deleted Page3 lives on in the undo history.
  CPrjItem* page3 = document->CreatePageItem("Page3", FALSE);
  CObList pages;
  pages.AddTail(page3);
  // DeletePages asks before it deletes. Without this answer the page might stay and "Page4" would
  // prove nothing about the history.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  ASSERT_EQ(document->DeletePages(pages, FALSE), 1);
  ASSERT_EQ(document->FindPageByName("Page3"), nullptr);
  EXPECT_STREQ(shell->FindDefaultPageName(*document, 0, FALSE, FALSE), "Page4");
  // So does the old name of a renamed page.
  CPrjItem* page5 = document->CreatePageItem("Page5", FALSE);
  // Page4 is made after Page5 to close the gap. Pages 1, 2 and 4 now exist, while 3 (deleted) and
  // 5 (renamed) are held by the history, which leaves 6.
  document->CreatePageItem("Page4", FALSE);
  ASSERT_NE(document->RenamePageCommand(page5, "Entrance", FALSE, FALSE), 0);
  EXPECT_FALSE(document->IsNameFreeInUndoHistory("page5"));
  EXPECT_STREQ(shell->FindDefaultPageName(*document, 0, FALSE, FALSE), "Page6");
  // Inside folder Menus a subpage is offered "[Menus] Subpage1".
  Tree().Select(document, {"Menus"});
  EXPECT_STREQ(shell->FindDefaultPageName(*document, 0, TRUE, FALSE), "[Menus] Subpage1");
  // Window layouts and popup windows take no folder.
  EXPECT_STREQ(shell->FindDefaultPageName(*document, 5, FALSE, FALSE), "Window Layout 1");
  // Folder Menus is still selected, so the missing "[Menus] " comes from the kind of page. The
  // spelling differs by kind too: "Window Layout 1" has a space before its number, "Popup Window1"
  // has none.
  EXPECT_STREQ(shell->FindDefaultPageName(*document, 0, FALSE, TRUE), "Popup Window1");
}

TEST_F(FoldersTest, TheNextPageNumberIsTheFirstOneTheTrackedPagesLeaveFree) {
  CPrjItem* p1 = document->CreatePageItem("Page1", FALSE);
  CPrjItem* p3 = document->CreatePageItem("[A] Page3", FALSE);
  CPrjItem* big = document->CreatePageItem("Page300", FALSE);
  CPrjItem* s2 = document->CreatePageItem("Subpage2", TRUE);
  CPrjItem* s1 = document->CreatePageItem("Subpage1", TRUE);
  EXPECT_EQ(document->GetNextPageNumber(FALSE, {p1}), 1);  // fewer than two
  // The given pages alone are looked at, and the first gap wins: 1 and 3 are taken, so 2 is free.
  // With 1 and 300 it is 2 again, not 301.
  EXPECT_EQ(document->GetNextPageNumber(FALSE, {p1, p3}), 2);
  EXPECT_EQ(document->GetNextPageNumber(FALSE, {p1, big}), 2);
  // Subpages are counted apart from pages. Here 1 and 2 are taken and 3 follows, while the two
  // full pages in the next check take no subpage number, which leaves 1.
  EXPECT_EQ(document->GetNextPageNumber(TRUE, {s1, s2}), 3);
  EXPECT_EQ(document->GetNextPageNumber(TRUE, {p1, p3}), 1);
}

// ---- New pages --------------------------------------------------------------------------------

TEST_F(FoldersTest, TheNewPageCommandsCreateTheNamedPageAsOneUndoStepAndShowIt) {
  std::vector<CQuorvelShell::NewPageRequest> requests;
  // Empty at first, so the first command meets a cancelled dialog. The prompt reads it by
  // reference, and later assignments change what the dialog answers.
  std::optional<CQuorvelShell::NewPageAnswer> reply;
  shell->SetNewPagePrompt([&](const CQuorvelShell::NewPageRequest& request) {
    requests.push_back(request);
    return reply;
  });
  std::vector<CPrjItem*> shown;
  shell->SetPageViewOpener([&](CPrjDoc&, CPrjItem& page) { shown.push_back(&page); });
  const int pages = document->GetPageCount();
  // Cancel: nothing is made, and the page counted for opening is given back.
  const int counted = shell->GetOpenPageCount();
  // The result says that the command was handled, not that a page was made, so it is true after
  // Cancel as well.
  EXPECT_TRUE(shell->OnCommand(32798));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_STREQ(requests[0].defaultName, "Page1");
  EXPECT_EQ(requests[0].width, document->GetPrjData()->m_nPageWidth);
  EXPECT_EQ(document->GetPageCount(), pages);
  EXPECT_EQ(shell->GetOpenPageCount(), counted);
  // A subpage inside folder Menus, of the size chosen.
  Tree().Select(document, {"Menus"});
  reply = CQuorvelShell::NewPageAnswer{"[Menus] Subpage1", 200, 100, ""};
  EXPECT_TRUE(shell->OnCommand(32870));
  EXPECT_STREQ(requests.back().defaultName, "[Menus] Subpage1");
  EXPECT_TRUE(requests.back().subpage);
  CPrjItem* subpage = document->FindPageByName("[Menus] Subpage1");
  ASSERT_NE(subpage, nullptr);
  EXPECT_EQ(subpage->IsSubpage(), 1);
  EXPECT_EQ(subpage->GetPageSize(), CSize(200, 100));
  EXPECT_EQ(document->GetUndoHistory()->GetUndoStep(0)->GetType(), 82);
  // One entry in all: the cancelled command before it opened no view.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], subpage);
  EXPECT_EQ(shell->GetOpenPageCount(), counted + 1);
  document->Undo();
  EXPECT_EQ(document->FindPageByName("[Menus] Subpage1"), nullptr);
  // A name the document refuses: its report (here, with no frame, on the
  // error output), no page.
  reply = CQuorvelShell::NewPageAnswer{"Main", 0, 0, ""};
  // Emptied so that the next check speaks for this command alone.
  messages.clear();
  EXPECT_TRUE(shell->OnCommand(32798));
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(ErrorText(), "quorvel: A page with this name already belongs to this project\n");
  // The subpage was undone and the refused page was never added, so the count is back at its
  // starting value.
  EXPECT_EQ(document->GetPageCount(), pages);
}

TEST_F(FoldersTest, AGivenNameCreatesWithoutADialogAndTheDefaultWindowLayoutWithoutAnUndoStep) {
  // Passed by reference, so a dialog could write its choice here. The value -1 serves to show that
  // it was left alone.
  int folderOption = -1;
  const int steps = document->GetUndoHistory()->GetUndoCount();
  // A null document together with a name asks for a new page, and because the name is given no
  // prompt is needed. Passing a document, as further down, shows its active page and makes
  // nothing.
  shell->OpenPageView(nullptr, FALSE, FALSE, folderOption, 6, "Window Layout 1");
  CPrjItem* layout = document->FindPageByName("Window Layout 1");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->IsWindowLayout(), 1);
  EXPECT_EQ(folderOption, -1);  // no dialog was asked
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps);
  // With a document the active page is shown again.
  std::vector<CPrjItem*> shown;
  shell->SetPageViewOpener([&](CPrjDoc&, CPrjItem& page) { shown.push_back(&page); });
  shell->OpenPageView(document, FALSE, FALSE, folderOption, 0, CString());
  ASSERT_EQ(shown.size(), 1u);
  // The opener was set after the layout was made, so this entry comes from the second call. It
  // also shows that making the layout had made it the active page.
  EXPECT_EQ(shown[0], layout);
}

TEST_F(FoldersTest, TheNewPageAndFolderCommandsFollowTheActiveProjectAndTheSelection) {
  for (UINT id : {32798u, 33290u, 32870u, 33259u}) {
    const CQuorvelShell::CommandState state = shell->UpdateCommand(id);
    // Being decided and being enabled are separate answers: the first says that the shell settles
    // the command's state at all, the second what that state is.
    EXPECT_TRUE(state.decided) << id;
    EXPECT_TRUE(state.enabled) << id;
  }
  // A folder goes below the root or a folder, not below a page.
  Tree().Select(document, {}, document->FindPageByName("Main"));
  EXPECT_FALSE(shell->UpdateCommand(33259).enabled);
  Tree().Select(document, {"Menus"});
  EXPECT_TRUE(shell->UpdateCommand(33259).enabled);
  shell->SetActiveDocument(nullptr, FALSE, FALSE);
  for (UINT id : {32798u, 32870u, 33259u}) EXPECT_FALSE(shell->UpdateCommand(id).enabled) << id;
}

// "Popup Window": a popup window of the panel's popup size, named by its
// default name, one undo step; only where the panel has popup windows.
TEST_F(FoldersTest, NewPopupWindowMakesAPopupWindowOnAPanelThatHasThem) {
  // The checks below depend on the demo project's panel type, so the test stops here if the
  // project uses another one.
  ASSERT_EQ(document->GetPanelType(), "QLT-5000");
  EXPECT_TRUE(pnlGetPopupWindowsForPanel("QLT-5000"));
  EXPECT_TRUE(shell->UpdateCommand(33239).enabled);
  std::vector<CQuorvelShell::NewPageRequest> requests;
  shell->SetNewPagePrompt([&](const CQuorvelShell::NewPageRequest& request) {
    requests.push_back(request);
    return std::optional<CQuorvelShell::NewPageAnswer>(CQuorvelShell::NewPageAnswer{request.defaultName, 0, 0, ""});
  });
  EXPECT_TRUE(shell->OnCommand(33239));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].popup);
  // A popup window is a subpage as well, both in the request and in the finished page. Code that
  // tests for subpages meets popup windows too.
  EXPECT_TRUE(requests[0].subpage);
  EXPECT_STREQ(requests[0].defaultName, "Popup Window1");
  CPrjItem* popup = document->FindPageByName("Popup Window1");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsPopupWindow());
  EXPECT_TRUE(popup->IsSubpage());
  EXPECT_EQ(document->GetUndoHistory()->GetUndoStep(0)->GetType(), ACTION_NEW_PAGE);
  // The value is used as a divisor of the page size, not as a size in pixels. For example, a
  // divisor of 2 would turn a page width of 800 into 400.
  const int divisor = pnlGetPopupWindowSize("QLT-5000");
  // A divisor of 1 would make a popup window as large as a page, and the size checks could not
  // tell the two apart. Zero would break the divisions below.
  ASSERT_GT(divisor, 1);
  // The dialog offers the size the popup window gets.
  EXPECT_EQ(requests[0].width, document->GetPrjData()->m_nPageWidth / divisor);
  EXPECT_EQ(requests[0].height, document->GetPrjData()->m_nPageHeight / divisor);
  EXPECT_EQ(popup->GetPageSize(),
            CSize(document->GetPrjData()->m_nPageWidth / divisor, document->GetPrjData()->m_nPageHeight / divisor));
  document->Undo();
  EXPECT_EQ(document->FindPageByName("Popup Window1"), nullptr);
  // A panel without popup windows, and no project: not offered.
  ASSERT_FALSE(pnlGetPopupWindowsForPanel("TPS-100"));
  document->SetPanelType("TPS-100");
  EXPECT_FALSE(shell->UpdateCommand(33239).enabled);
  // Set back first, so that the last check fails to offer the command for want of a project and
  // not because of the panel.
  document->SetPanelType("QLT-5000");
  shell->SetActiveDocument(nullptr, FALSE, FALSE);
  EXPECT_FALSE(shell->UpdateCommand(33239).enabled);
}

// Panels with preset page layouts: the "New Page" dialog's model lists the
// layouts, shows the chosen one's description and picture, and makes a free
// name from it; the new page command creates the page under that name.
class PresetPagesTest : public FoldersTest {
 protected:
  void SetUp() override {
    FoldersTest::SetUp();
    // The project is opened before the database is switched to the test data. The layouts then
    // follow the panel type set as current here, not the type stored in the document, which
    // remains QLT-5000.
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/platform/panelcaps/tests/data/fixture"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  }
};

TEST_F(PresetPagesTest, TheModelListsTheLayoutsAndShowsTheChosenOne) {
  qv::shell::CNewPresetPage dialog(document, "", "", "/db/images");
  EXPECT_STREQ(dialog.GetProjectText(), document->GetPanelType());
  dialog.Open();
  EXPECT_TRUE(dialog.IsOpen());
  ASSERT_TRUE(dialog.LayoutsAvailable());
  EXPECT_EQ(Strings(dialog.GetLayouts()), (std::vector<std::string>{"Full Page", "Split"}));
  // The selection counts from 0 but the layout index from 1: "Full Page" is selection 0 and index
  // 1, "Split" is selection 1 and index 2.
  EXPECT_EQ(dialog.GetSelection(), 0);
  EXPECT_STREQ(dialog.GetLayout(), "Full Page");
  EXPECT_EQ(dialog.GetLayoutIndex(), 1);
  EXPECT_STREQ(dialog.GetDescription(), "One page filling the screen");
  EXPECT_STREQ(dialog.GetPreviewPath(), "/db/images/full.bmp");
  dialog.SelectLayout(1);
  EXPECT_STREQ(dialog.GetLayout(), "Split");
  EXPECT_EQ(dialog.GetLayoutIndex(), 2);
  EXPECT_STREQ(dialog.GetDescription(), "Two halves");
  dialog.OnOK();
  // OnOK forms the name from the chosen layout and the first free number. No page called Split1
  // exists, so the number is 1.
  EXPECT_STREQ(dialog.GetName(), "Split1");
  // Without a project the proposed name stays.
  qv::shell::CNewPresetPage alone(nullptr, "Page7", "", "");
  EXPECT_STREQ(alone.GetProjectText(), "Unknown");
  alone.Open();
  alone.OnOK();
  EXPECT_STREQ(alone.GetName(), "Page7");
}

TEST_F(PresetPagesTest, APanelWithoutLayoutsKeepsTheProposedName) {
  ASSERT_EQ(pnlSetCurrentPanelType("QLT-5000"), PNL_OK);
  char none[500];
  // Asks the database directly whether it has a layout for this panel. If it does, the test's
  // assumption does not hold and it is skipped, not failed.
  if (pnlGetPagelayout(none, sizeof none, 0, 22, "") == 1) GTEST_SKIP() << "the fixture gives this panel layouts";
  qv::shell::CNewPresetPage dialog(document, "Page4", "", "");
  dialog.Open();
  EXPECT_FALSE(dialog.LayoutsAvailable());
  EXPECT_TRUE(dialog.GetLayouts().empty());
  dialog.OnOK();
  EXPECT_STREQ(dialog.GetName(), "Page4");
  EXPECT_STREQ(dialog.GetLayout(), "");
}

TEST_F(PresetPagesTest, TheFreeNameSkipsPagesOfTheFolderAndNamesTheUndoHistoryHolds) {
  ASSERT_NE(document->CreatePageItem("[Menus] Standard1", FALSE), nullptr);
  ASSERT_NE(document->CreatePageItem("[Menus] Standard2", FALSE), nullptr);
  ASSERT_NE(document->CreatePageItem("Standard1", FALSE), nullptr);
  // The result leaves the folder prefix out, and the prefix decides which pages count. Numbers 1
  // and 2 are taken in Menus, giving 3; at the root only 1 is taken, giving 2.
  EXPECT_STREQ(qv::shell::CNewPresetPage::MakeFreeName(*document, "Standard", "[Menus] "), "Standard3");
  EXPECT_STREQ(qv::shell::CNewPresetPage::MakeFreeName(*document, "Standard", ""), "Standard2");
  EXPECT_STREQ(qv::shell::CNewPresetPage::MakeFreeName(*document, "standard", ""), "standard2");  // any case
  // A deleted "[Menus] Standard3" lives on in the undo history.
  CPrjItem* third = document->CreatePageItem("[Menus] Standard3", FALSE);
  ASSERT_NE(third, nullptr);
  CObList pages;
  pages.AddTail(third);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  ASSERT_EQ(document->DeletePages(pages, FALSE), 1);
  ASSERT_EQ(document->FindPageByName("[Menus] Standard3"), nullptr);
  EXPECT_STREQ(qv::shell::CNewPresetPage::MakeFreeName(*document, "Standard", "[Menus] "), "Standard4");
}

TEST_F(PresetPagesTest, ThePreviewIsFittedToThePicturesProportionsAndCentred) {
  const CRect area(10, 20, 210, 120);  // 200 x 100
  struct Case {
    int width, height;
    CRect fitted;
  };
  // The first picture is twice as wide as the area, so it shrinks to 200 x 50 and the spare 50 is
  // split: top 20 + 25 = 45. The 50 x 100 picture keeps its size and starts at 10 + 75 = 85. A
  // picture without width or height has no proportions and gets the whole area.
  for (const Case& c : {Case{400, 100, CRect(10, 45, 210, 95)}, Case{50, 100, CRect(85, 20, 135, 120)},
                        Case{100, 100, CRect(60, 20, 160, 120)}, Case{0, 100, area}, Case{100, 0, area}}) {
    SCOPED_TRACE(c.width * 1000 + c.height);
    EXPECT_EQ(qv::shell::CNewPresetPage::FitPreview(area, c.width, c.height), c.fitted);
  }
}

TEST_F(PresetPagesTest, TheNewPageCommandCreatesThePageOfTheChosenLayoutInTheSelectedFolder) {
  std::vector<CQuorvelShell::NewPageRequest> requests;
  bool cancel = false;
  shell->SetNewPagePrompt(
      [&](const CQuorvelShell::NewPageRequest& request) -> std::optional<CQuorvelShell::NewPageAnswer> {
        requests.push_back(request);
        if (cancel) return std::nullopt;
        // Chooses "Split" in the model the shell passed along, as a click in the dialog would. The
        // answer returned afterwards stays empty, because name and description come from the
        // model.
        if (request.presetPage) request.presetPage->SelectLayout(1);
        return CQuorvelShell::NewPageAnswer{};
      });
  Tree().Select(document, {"Menus"});
  const int counted = shell->GetOpenPageCount();
  EXPECT_TRUE(shell->OnCommand(32798));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].presetLayouts);
  // With preset layouts no name is offered beforehand, since it depends on the layout chosen
  // later.
  EXPECT_STREQ(requests[0].defaultName, "");
  ASSERT_NE(requests[0].presetPage, nullptr);
  CPrjItem* page = document->FindPageByName("[Menus] Split1");
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->GetPageData()->m_strDescription, "Two halves");
  EXPECT_EQ(shell->GetOpenPageCount(), counted + 1);
  // The next one takes the next number; Cancel gives the counted page back.
  EXPECT_TRUE(shell->OnCommand(32798));
  // "[Menus] Split1" exists by now and the same folder is searched, so the number moves on to 2.
  EXPECT_NE(document->FindPageByName("[Menus] Split2"), nullptr);
  cancel = true;
  const int pages = document->GetPageCount();
  const int before = shell->GetOpenPageCount();
  EXPECT_TRUE(shell->OnCommand(32798));
  EXPECT_EQ(document->GetPageCount(), pages);
  EXPECT_EQ(shell->GetOpenPageCount(), before);
}

// A new page takes the theme style the project tree holds for it, else the
// one of the active view, when the project's theme has a page style of that
// name.
TEST_F(FoldersTest, ANewPageTakesThePendingOrTheActiveViewsThemeStyle) {
  std::filesystem::create_directories(File("library"));
  // The library of the project's program.
  document->GetProgramThemes().SetThemePath(CString(File("library").c_str()), TRUE);
  {
    // The theme lives just long enough to be written to the library. The project then loads it by
    // name, so the styles used below come from the saved theme.
    CTheme theme;
    theme.SetProgramThemes(&document->GetProgramThemes());
    theme.SetPanelTypeName(document->GetPanelType());
    theme.SetName("Blue");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  }
  ASSERT_TRUE(document->GetThemeMgr()->LoadProjectTheme("Blue"));
  CDrawObj* style = document->GetThemeMgr()->FindThemeStyle("Page", "Style1");
  ASSERT_NE(style, nullptr);
  // Renamed in place, so that a match by this name cannot come from a default style. The colour
  // set next makes the style recognisable on the finished page.
  style->m_strThemeStyle = "Walled";
  style->GetInactivePropState(0)->SetFaceColor(RGB(1, 2, 3));
  ASSERT_EQ(document->GetThemeMgr()->FindThemeStyle("Page", "Walled"), style);
  // What a new page of the project looks like without a style to take.
  int folderOption = 0;
  shell->OpenPageView(nullptr, FALSE, FALSE, folderOption, 0, "Baseline");
  ASSERT_NE(document->FindPageByName("Baseline"), nullptr);
  const CString baseline = document->FindPageByName("Baseline")->GetPageData()->m_strThemeStyle;
  // If new pages had this style anyway, the cases below would pass without any style being taken
  // over.
  ASSERT_STRNE(baseline, "Walled");

  int viewAsked = 0;
  CString viewStyle = "None";
  // Acts like a view that hands out its style name once: the name is copied first, then reset to
  // "None". The counter shows whether the shell asked at all.
  shell->SetActiveViewThemeStyleSource([&] {
    ++viewAsked;
    const CString name = viewStyle;
    viewStyle = "None";
    return name;
  });
  struct Case {
    const char* page;
    const char* pending;
    const char* view;
    const char* style;  // the new page's style afterwards (null: as without one)
    int viewAsked;
  };
  // A pending style wins and the view is not even asked (0). Without one the view is asked once,
  // and its name counts only if the theme has such a page style. "No Such Style" and "None" leave
  // the page as it would be without any.
  for (const Case& c : {Case{"Pending", "Walled", "Other", "Walled", 0}, Case{"FromView", "", "Walled", "Walled", 1},
                        Case{"Unknown", "", "No Such Style", nullptr, 1}, Case{"Plain", "", "None", nullptr, 1}}) {
    SCOPED_TRACE(c.page);
    // Set on each turn, empty text included, so no case inherits the pending style of the one
    // before.
    Tree().SetPendingThemeStyle(c.pending);
    viewStyle = c.view;
    viewAsked = 0;
    shell->OpenPageView(nullptr, FALSE, FALSE, folderOption, 0, c.page);
    CPrjItem* page = document->FindPageByName(c.page);
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->GetPageData()->m_strThemeStyle, c.style ? CString(c.style) : baseline);
    if (c.style) {
      // The page takes over the look of the style as well as its name: the background is the
      // colour given to "Walled" above.
      EXPECT_EQ(page->GetPageData()->m_crBack, RGB(1, 2, 3));
    }
    EXPECT_EQ(viewAsked, c.viewAsked);
    if (c.viewAsked) {
      // Asking uses the name up even when the theme has no style for it, as in the "Unknown" case.
      EXPECT_STREQ(viewStyle, "None");  // the view's name was taken
    }
  }
  Tree().SetPendingThemeStyle("");
}

}  // namespace
