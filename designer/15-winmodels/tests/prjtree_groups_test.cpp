// The project tree's page groups without a window, on a project of the
// wall panel (page groups with an indicator page) with the pages Home,
// Lights, Audio, Climate, Sources, Keypad and the subpage
// "PageGroupIndicator": the branch as the document's groups stand, the
// commands as undo steps of the document, the drop rules and drops, and
// the groups written to the project file and read back; and the selected
// pages saved as a page template with their pictures and reference files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/clipboard.h"
#include "qvui/msgbox.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/prjtreedrag.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CPrjTreeModel;
using qv::windows::CTreeMenuEntry;
using qv::windows::TreeItem;

// Stands in for the window around the tree: what the tree asks to open, warn about or question is
// recorded, and dialogs are answered from the fields below. A test sets the answers before it runs
// a command and reads the records after it.
class OpeningHost : public qv::windows::IPrjTreeHost {
 public:
  void OpenPageView(CPrjDoc&, CPrjItem& page) override { opened.push_back(page.GetPageName().GetString()); }
  void WarnInvalidSelection() override { ++warnings; }
  // Answers 0 at once, so no test here can wait for a choice between copying and moving.
  UINT ChooseCopyOrMove() override { return 0; }
  void EditLabel(TreeItem) override {}
  void RunFrameCommand(UINT) override {}
  std::optional<std::pair<CString, CString>> AskTemplateNameAndFolder() override { return templateChoice; }
  int AskAddOrReplace(const CString& message, const CString&, const CString&) override {
    questions.push_back(message.GetString());
    return addOrReplace;
  }
  std::vector<std::string> opened;
  int warnings = 0;
  // Empty means that the dialog was cancelled; a value is the template's name and the folder it
  // goes to.
  std::optional<std::pair<CString, CString>> templateChoice;
  // Starts as Cancel, so a test that expects an existing template to be changed has to set its
  // answer first.
  int addOrReplace = IDCANCEL;
  std::vector<std::string> questions;
};

// Opens a real project file in a shell without windows and puts the tree model on it. Each test
// drives the model and then compares the tree, the document or both, since the branch is built
// from the document's groups and must follow them through each command and undo.
class PrjTreeGroupsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    path = WriteDemoProject("projects/groups.qvp");
    shell = MakeShell();
    shell->SetDocTemplate(&docTemplate);
    shell->RegisterDocTemplates();
    ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    document = shell->GetLastOpenedDocument();
    // The tests need a panel type that knows page groups; a type of 0 would leave nothing to test,
    // so the setup stops here.
    ASSERT_NE(pnlGetPageGroupType(document->GetPanelType().GetString()), 0);
    // The pages are gathered first and deleted in a second loop, because deleting one while
    // walking the document's list could take away the node that the position stands on. The sound
    // manager page is left in place.
    std::vector<CPrjItem*> demoPages;
    const CObList& items = document->GetItemList();
    for (POSITION pos = items.GetHeadPosition(); pos;)
      if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos)); page && !page->IsSoundManagerPage())
        demoPages.push_back(page);
    for (CPrjItem* page : demoPages) document->DeletePage(page, 0);
    // Seven pages let a test fill one group to its limit of six and still have a page left in
    // another group.
    for (const char* name : {"Home", "Lights", "Audio", "Climate", "Sources", "Keypad", "Video"})
      document->CreatePageItem(name, FALSE);
    // The references counted by IndicatorReferences name this page, so it has to exist before a
    // group is made.
    document->CreatePageItem("PageGroupIndicator", TRUE);
    // The name dialog answers with the names queued here (none: Cancel).
    shell->SetNamePrompt([this](const CString& proposal, int mode) -> std::optional<CString> {
      // The proposal is recorded before the answer is looked up, so a cancelled prompt is seen in
      // the list as well.
      prompts.emplace_back(proposal.GetString(), mode);
      if (names.empty()) return std::nullopt;
      CString name = names.front();
      names.erase(names.begin());
      return name;
    });
    // The model keeps a pointer to the host and works on the open document, so it is made after
    // the project is opened and synchronized before an item is asked for.
    tree = std::make_unique<CPrjTreeModel>(*shell, &host);
    tree->SyncProjects();
    project = tree->GetProjectItemOf(document);
    // Message boxes are answered with OK and their texts kept, so a refusal can be checked by its
    // wording.
    answer = [this](const qv::ui::MessageBoxRequest& request) {
      messages.push_back(request.text.GetString());
      return IDOK;
    };
  }
  void TearDown() override {
    // The tree goes first, while the shell and the documents it refers to are still there. The
    // loop after it ends only because closing a document takes it out of the application's list.
    tree.reset();
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    // The template belongs to the fixture and the shell has only its address, so the address is
    // taken back before the shell is destroyed.
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  // Looked up on each call instead of being kept, because the items change when the branch is
  // built anew.
  TreeItem Branch() const { return tree->GetPageGroupsBranch(document); }
  // Compares the label as CutJoin leaves it and gives the first match among the direct children,
  // or 0 when there is none. The item it returns is good only until the branch is next rebuilt.
  TreeItem Child(TreeItem parent, const char* label) const {
    for (TreeItem child : tree->GetChildren(parent))
      if (CPrjTreeModel::CutJoin(tree->GetText(child)) == label) return child;
    return 0;
  }
  // The branch as text: "group: member member", the indicator page as
  // "[indicator]", members with an indicator below them marked "+".
  std::vector<std::string> Shown() const {
    // Read from the tree and not from the document, so a tree that did not follow a command shows
    // up here. A group of Audio and Home with their indicators gives "Downstairs: Audio+ Home+",
    // and an empty group gives "Spare:" with nothing after the colon.
    std::vector<std::string> out;
    for (TreeItem child : tree->GetChildren(Branch())) {
      if (tree->IsIndicatorPageItem(child)) {
        out.push_back("[indicator]");
        continue;
      }
      std::string line = std::string(tree->GetText(child).GetString()) + ":";
      for (TreeItem member : tree->GetChildren(child)) {
        line += " " + std::string(tree->GetText(member).GetString());
        if (!tree->GetChildren(member).empty()) line += "+";
      }
      out.push_back(line);
    }
    return out;
  }
  // Finds a page's ordinary item under the project, not its entry in a group; for the indicator
  // page this is 0.
  TreeItem PageItem(const char* name) const { return tree->GetPageItem(document->FindPageByName(name)); }
  // Replaces the selection, adding the items in the order given.
  void Select(std::initializer_list<TreeItem> items) {
    tree->ClearSelection();
    for (TreeItem item : items) tree->AddToSelection(item);
  }
  // Counts instead of answering yes or no, so that a second reference added by mistake shows as 2.
  // The page must exist, as its pointer is used unchecked.
  int IndicatorReferences(const char* pageName) const {
    int count = 0;
    CObList& objects = *document->FindPageByName(pageName)->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;)
      if (auto* reference = dynamic_cast<CSubObject*>(objects.GetNext(pos));
          reference && reference->GetSubpageName() == "PageGroupIndicator")
        ++count;
    return count;
  }
  // Makes a group of the pages (given in the reverse of the order the
  // group takes them).
  void MakeGroup(const char* name, std::initializer_list<const char*> pages) {
    tree->ClearSelection();
    for (const char* page : pages) tree->AddToSelection(PageItem(page));
    // The name is queued for the prompt that the next call brings up. Names are taken from the
    // front, so one left over from an earlier step would be used first.
    names.push_back(name);
    // The result 1 means that the command was handled, not that a group was made: a cancelled
    // prompt gives 1 too. The tests therefore look at the branch or the document afterwards. A
    // failed check here leaves only this helper, and the test goes on.
    ASSERT_EQ(tree->CreatePageGroup(tree->GetFirstSelected()), 1);
  }
  // Separators are left out and a disabled entry gets " (grayed)" behind its text, so one
  // comparison covers wording, order and state. The tests select the item before they ask for its
  // menu.
  std::vector<std::string> MenuTexts(TreeItem hit) {
    std::vector<std::string> out;
    for (const CTreeMenuEntry& entry : tree->BuildContextMenu(hit))
      if (!entry.IsSeparator())
        out.push_back(std::string(entry.text.GetString()) + (entry.IsGrayed() ? " (grayed)" : ""));
    return out;
  }

  CString path;
  // Declared before the shell, which gets its address, and the host before the tree for the same
  // reason: members are destroyed in reverse order, so the one pointed to outlives its user.
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  // Not owned. It has to be set again whenever a test closes the project and opens it anew.
  CPrjDoc* document = nullptr;
  OpeningHost host;
  std::unique_ptr<CPrjTreeModel> tree;
  TreeItem project = 0;
  std::vector<CString> names;
  // What each name prompt proposed and its mode; creating and renaming a group both come with mode
  // 7.
  std::vector<std::pair<std::string, int>> prompts;
  std::vector<std::string> messages;
};

TEST_F(PrjTreeGroupsTest, EveryProjectHasTheBranchWithTheIndicatorPageFirst) {
  ASSERT_NE(Branch(), 0);
  EXPECT_EQ(tree->GetParent(Branch()), project);
  EXPECT_EQ(tree->GetText(Branch()), "Page Groups");
  EXPECT_EQ(tree->GetImage(Branch()), 68);  // shown open
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]"}));
  // The indicator page is the first child even when groups exist, which is how the other tests
  // find it.
  const TreeItem indicator = tree->GetChildren(Branch()).front();
  EXPECT_EQ(tree->GetImage(indicator), 13);
  // The indicator page has no ordinary page item, and its item is an
  // entry of the groups, not a popup page.
  EXPECT_EQ(PageItem("PageGroupIndicator"), 0);
  EXPECT_FALSE(tree->IsPopupPageItem(indicator));
  EXPECT_TRUE(tree->IsPageGroupEntryItem(indicator));
  EXPECT_EQ(tree->GetProjectItem(indicator), project);
}

TEST_F(PrjTreeGroupsTest, CreatingAGroupTakesTheSelectedPagesInReverseOrderAsOneUndoStep) {
  // Selected as Home, Lights, Audio, the pages stand in the group as Audio, Lights, Home.
  MakeGroup("Downstairs", {"Home", "Lights", "Audio"});
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], (std::pair<std::string, int>{"Group 1", 7}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Audio+ Lights+ Home+"}));
  EXPECT_EQ(IndicatorReferences("Home"), 1);
  EXPECT_TRUE(document->IsModified());
  // Undo takes the group and the indicator references away; redo brings
  // both back.
  tree->SelectOnly(project);
  // A single undo has to remove the group and the references on its pages together; if they were
  // separate steps, one of the two checks that follow would fail.
  ASSERT_EQ(tree->Undo(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]"}));
  EXPECT_EQ(document->GetPageGroupCount(), 0);
  EXPECT_EQ(IndicatorReferences("Home"), 0);
  ASSERT_EQ(tree->Redo(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Audio+ Lights+ Home+"}));
  EXPECT_EQ(IndicatorReferences("Audio"), 1);
}

TEST_F(PrjTreeGroupsTest, CancellingTheNameMakesNoGroupAndNoUndoStep) {
  // The count is compared with its value before the command, not with 0, since the setup has
  // already worked on the document.
  const int steps = document->GetUndoHistory()->GetUndoCount();
  tree->SelectOnly(PageItem("Home"));
  // No name is queued, so the prompt answers Cancel; the command still returns 1.
  ASSERT_EQ(tree->CreatePageGroup(PageItem("Home")), 1);
  EXPECT_EQ(document->GetPageGroupCount(), 0);
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps);
}

TEST_F(PrjTreeGroupsTest, TheBranchMenuMakesAnEmptyGroup) {
  // With the branch selected there are no pages to take, so the group starts without members.
  tree->SelectOnly(Branch());
  EXPECT_EQ(MenuTexts(Branch()), (std::vector<std::string>{"Create Page Group", "Show &Tree Tooltip\tCtrl+T"}));
  names.push_back("Spare");
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdCreatePageGroup));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Spare:"}));
}

TEST_F(PrjTreeGroupsTest, MenusOfGroupsMembersAndPagesOfferTheGroupCommands) {
  MakeGroup("Downstairs", {"Home"});
  const TreeItem group = Child(Branch(), "Downstairs");
  const TreeItem member = Child(group, "Home");
  tree->SelectOnly(group);
  // A group can be renamed and deleted but not opened; a member can be opened and deleted but not
  // renamed; the indicator page, which the branch always shows, offers no delete at all.
  EXPECT_EQ(MenuTexts(group), (std::vector<std::string>{"Rename", "&Delete\tDel", "Show &Tree Tooltip\tCtrl+T"}));
  tree->SelectOnly(member);
  EXPECT_EQ(MenuTexts(member),
            (std::vector<std::string>{"&Open\tEnter", "&Delete\tDel", "Show &Tree Tooltip\tCtrl+T"}));
  const TreeItem indicator = tree->GetChildren(Branch()).front();
  tree->SelectOnly(indicator);
  EXPECT_EQ(MenuTexts(indicator),
            (std::vector<std::string>{"&Open\tEnter", "Proper&ties\tCtrl+P", "Show &Tree Tooltip\tCtrl+T"}));
  const std::vector<std::string> projectMenu = MenuTexts(project);
  // Only the presence of the entry is checked here, and for a page only the place before the last,
  // so other entries of these longer menus can change without breaking this test.
  EXPECT_NE(std::find(projectMenu.begin(), projectMenu.end(), "Create Page Group"), projectMenu.end());
  tree->SelectOnly(PageItem("Lights"));
  const std::vector<std::string> pageMenu = MenuTexts(PageItem("Lights"));
  EXPECT_EQ(pageMenu[pageMenu.size() - 2], "Create New Page Group");
}

TEST_F(PrjTreeGroupsTest, RenamingAGroupRenamesItAndRefusesANameTaken) {
  MakeGroup("Downstairs", {"Home"});
  MakeGroup("Upstairs", {"Lights"});
  tree->SelectOnly(Child(Branch(), "Downstairs"));
  names.push_back("Ground floor");
  ASSERT_EQ(tree->RunCommand(CPrjTreeModel::kCmdRenamePageGroup), true);
  // The prompt proposes the group's present name, not a new "Group" name with a number.
  EXPECT_EQ(prompts.back(), (std::pair<std::string, int>{"Downstairs", 7}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Ground floor: Home+", "Upstairs: Lights+"}));
  EXPECT_EQ(document->FindPageGroupOfPage("Home")->m_strName, "Ground floor");
  // The item is looked up under the new name, because the earlier one belongs to the branch as it
  // was before the rename.
  tree->SelectOnly(Child(Branch(), "Ground floor"));
  // Differs from "Upstairs" only in case, so names are compared without regard to it. The refusal
  // is a message, and the command still returns 1.
  names.push_back("upstairs");
  ASSERT_EQ(tree->RenamePageGroup(Child(Branch(), "Ground floor")), 1);
  EXPECT_EQ(messages.back(), "A Group with this name already exists. Please use a different name.");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Ground floor: Home+", "Upstairs: Lights+"}));
  // The rename was one step.
  ASSERT_EQ(tree->Undo(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Home+", "Upstairs: Lights+"}));
}

TEST_F(PrjTreeGroupsTest, DeleteOnAGroupOrAMemberGoesThroughTheDocumentAndUndoRestoresIt) {
  MakeGroup("Downstairs", {"Home", "Lights"});
  MakeGroup("Upstairs", {"Audio"});
  const TreeItem member = Child(Child(Branch(), "Downstairs"), "Home");
  // Deletion is tried twice, by key on a member and by command on a whole group, and each must
  // leave one undo step of its own.
  tree->SelectOnly(member);
  ASSERT_TRUE(tree->OnKey(127, false, false));
  EXPECT_EQ(host.warnings, 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+", "Upstairs: Audio+"}));
  EXPECT_EQ(IndicatorReferences("Home"), 0);
  EXPECT_NE(document->FindPageByName("Home"), nullptr);  // the page itself stays
  tree->SelectOnly(Child(Branch(), "Upstairs"));
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdDeletePageGroup));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+"}));
  // The steps come back last first: this undo restores "Upstairs", the next one Home in
  // "Downstairs". Home returns to its old place behind Lights, and the references on the pages
  // return with the groups.
  ASSERT_EQ(tree->Undo(), 1);
  ASSERT_EQ(tree->Undo(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+ Home+", "Upstairs: Audio+"}));
  EXPECT_EQ(IndicatorReferences("Home"), 1);
  EXPECT_EQ(IndicatorReferences("Audio"), 1);
}

TEST_F(PrjTreeGroupsTest, EnterAndDoubleClickOnAnEntryOpenItsPage) {
  MakeGroup("Downstairs", {"Home"});
  const TreeItem member = Child(Child(Branch(), "Downstairs"), "Home");
  tree->SelectOnly(member);
  ASSERT_TRUE(tree->OnKey(13, false, false));
  tree->OnDoubleClick(tree->GetChildren(Branch()).front());
  EXPECT_EQ(host.opened, (std::vector<std::string>{"Home", "PageGroupIndicator"}));
  // An entry is neither copied nor renamed in place.
  tree->SelectOnly(member);
  // The key counts as handled even though the action is refused; only the host's warning count
  // tells the two apart. It goes to 1 here and to 2 with the key for renaming in place.
  ASSERT_TRUE(tree->OnKey('C', true, false));
  EXPECT_EQ(host.warnings, 1);
  ASSERT_TRUE(tree->OnKey(0x71, false, false));
  EXPECT_EQ(host.warnings, 2);
}

TEST_F(PrjTreeGroupsTest, DropRulesOfPagesMembersAndTheIndicatorPage) {
  MakeGroup("Downstairs", {"Home", "Lights"});
  // Five members, one short of the limit, so that one move fills the group.
  MakeGroup("Full", {"Audio", "Climate", "Sources", "Keypad", "Video"});
  names.push_back("Spare");
  tree->SelectOnly(Branch());
  tree->CreatePageGroup(Branch());
  const TreeItem downstairs = Child(Branch(), "Downstairs"), full = Child(Branch(), "Full");
  // Fill "Full" to six by moving Home there.
  const TreeItem home = Child(downstairs, "Home");
  tree->SelectOnly(home);
  // GetLastDropAction reports the rule found by the latest GetDropAction, so the two have to be
  // called in this order.
  EXPECT_EQ(tree->DragDrop().GetDropAction(home, full), CPrjTreeModel::kCursorLink);
  EXPECT_EQ(tree->DragDrop().GetLastDropAction(), CPrjTreeModel::kDropOnGroup);
  // The member moves: it leaves "Downstairs" and is put behind the five others.
  tree->DragDrop().DropItems(home, full);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+",
                                               "Full: Video+ Keypad+ Sources+ Climate+ Audio+ Home+", "Spare:"}));
  // The expected cursor and action go together: 4 with 3 is a refusal, 5 a link onto a group and 3
  // a move within one. The first case passes although Home is already a member of "Full", because
  // this check looks at the room in the target; pages already grouped are sorted out by the drop.
  // The indicator page may go onto a group of six, since it adds no member.
  struct Case {
    const char* what;
    TreeItem dragged;
    TreeItem target;
    int cursor;
    int action;
  };
  // The branch was built anew: its items are found again.
  const TreeItem spare = Child(Branch(), "Spare");
  const TreeItem indicator = tree->GetChildren(Branch()).front();
  const TreeItem lights = Child(Child(Branch(), "Downstairs"), "Lights");
  const TreeItem fullNow = Child(Branch(), "Full");
  const TreeItem video = Child(fullNow, "Video"), audio = Child(fullNow, "Audio");
  const Case cases[] = {
      {"a page onto a group with room", PageItem("Home"), spare, 5, 7},
      {"a page onto a group of six", PageItem("Home"), fullNow, 4, 3},
      {"the indicator page onto a group of six", indicator, fullNow, 5, 8},
      {"a member onto a group of six", lights, fullNow, 4, 3},
      {"a member onto its own group", lights, Child(Branch(), "Downstairs"), 4, 3},
      {"a member onto another of its group", video, audio, 3, 9},
      {"a member onto a member of another group", lights, audio, 4, 3},
      {"a page onto a member", PageItem("Home"), audio, 4, 3},
      {"a member onto the project", lights, project, 4, 3},
  };
  for (const Case& c : cases) {
    // A drag carries the selection, so each case selects its own item; otherwise the one of the
    // case before would still be selected.
    tree->SelectOnly(c.dragged);
    EXPECT_EQ(tree->DragDrop().GetDropAction(c.dragged, c.target), c.cursor) << c.what;
    EXPECT_EQ(tree->DragDrop().GetLastDropAction(), c.action) << c.what;
  }
}

TEST_F(PrjTreeGroupsTest, DroppingPagesAddsThoseNotGroupedAndNamesTheOthersInOneMessage) {
  MakeGroup("Downstairs", {"Home"});
  names.push_back("Spare");
  tree->SelectOnly(Branch());
  tree->CreatePageGroup(Branch());
  const TreeItem spare = Child(Branch(), "Spare");
  // Three pages are selected and the drag starts from the second, so the drop must take the whole
  // selection and not just the item under the mouse.
  Select({PageItem("Home"), PageItem("Lights"), PageItem("Audio")});
  ASSERT_EQ(tree->DragDrop().GetDropAction(PageItem("Lights"), spare), CPrjTreeModel::kCursorLink);
  // Home is already in "Downstairs" and is only named in the report; Lights and Audio are added in
  // tree order, not reversed as when a group is created.
  tree->DragDrop().DropItems(PageItem("Lights"), spare);
  // The project's report (here, with no frame, on the error output).
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(ErrorText(), "quorvel: The Page(s) 'Home' already exists in Page Groups.\n");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Home+", "Spare: Lights+ Audio+"}));
  // Both added pages leave with one undo, so the drop is a single step however many pages it
  // brings.
  ASSERT_EQ(tree->Undo(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Home+", "Spare:"}));
}

TEST_F(PrjTreeGroupsTest, AMemberDroppedOnAnotherTakesItsPlace) {
  // The group starts as Audio, Lights, Home.
  MakeGroup("Downstairs", {"Home", "Lights", "Audio"});
  const TreeItem group = Child(Branch(), "Downstairs");
  const TreeItem audio = Child(group, "Audio"), home = Child(group, "Home");
  tree->SelectOnly(audio);
  ASSERT_EQ(tree->DragDrop().GetDropAction(audio, home), CPrjTreeModel::kCursorMove);
  // Audio goes from the first place to Home's, the third; Lights and Home each move up one, which
  // gives Lights, Home, Audio. The moved page is still selected afterwards, although its item is a
  // new one.
  tree->DragDrop().DropItems(audio, home);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+ Home+ Audio+"}));
  EXPECT_EQ(tree->GetText(tree->GetFirstSelected()), "Audio");
}

TEST_F(PrjTreeGroupsTest, TheIndicatorPageDroppedOnAGroupGivesItsPagesThatLackOneAReference) {
  MakeGroup("Downstairs", {"Home", "Lights"});
  // One page lost its reference.
  CObList& objects = *document->FindPageByName("Home")->GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    // GetNext moves the position on before the node is removed, so the old one is kept for
    // RemoveAt and the walk goes on from a node that still exists. RemoveAt only unlinks the
    // object, so it is deleted by hand.
    POSITION at = pos;
    if (auto* reference = dynamic_cast<CSubObject*>(objects.GetNext(pos))) {
      objects.RemoveAt(at);
      delete reference;
    }
  }
  ASSERT_EQ(IndicatorReferences("Home"), 0);
  const TreeItem indicator = tree->GetChildren(Branch()).front();
  tree->SelectOnly(indicator);
  ASSERT_EQ(tree->DragDrop().GetDropAction(indicator, Child(Branch(), "Downstairs")), CPrjTreeModel::kCursorLink);
  tree->DragDrop().DropItems(indicator, Child(Branch(), "Downstairs"));
  // Home goes from 0 to 1, while Lights had its reference and must stay at 1 instead of getting a
  // second.
  EXPECT_EQ(IndicatorReferences("Home"), 1);
  EXPECT_EQ(IndicatorReferences("Lights"), 1);
}

TEST_F(PrjTreeGroupsTest, GroupsAreWrittenToTheProjectFileAndReadBack) {
  MakeGroup("Downstairs", {"Home", "Lights"});
  MakeGroup("Upstairs", {"Audio"});
  ASSERT_TRUE(document->OnSaveDocument(path));
  // The document pointer must not be used from here until it is set again below. Synchronizing in
  // between lets the tree drop the closed project before the file is opened again.
  document->OnCloseDocument();
  tree->SyncProjects();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  document = shell->GetLastOpenedDocument();
  tree->SyncProjects();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+ Home+", "Upstairs: Audio+"}));
}

// ---- Page templates ---------------------------------------------------------------------------

class PrjTreeTemplatesTest : public PrjTreeGroupsTest {
 protected:
  void SetUp() override {
    PrjTreeGroupsTest::SetUp();
    // The pages go through a page clipboard of the test's own.
    qv::ui::SetClipboardFolder(File("clipboard"));
    // Gives the project a subpage and makes Home refer to it, so that saving Home raises the
    // question about subpages.
    document->CreatePageItem("Sub1", TRUE);
    auto* reference = new CSubObject(CRect(0, 0, 50, 50), TRUE);
    reference->SetSubpageName("Sub1");
    CPrjItem* home = document->FindPageByName("Home");
    home->GetObjectList()->AddTail(reference);
    // Adding to the list tells nobody, so the document is made to announce the new object itself.
    document->Notify(qv::document::CDocumentEvent::kObjectAdded, home, reference);
    std::filesystem::create_directories(File("templates"));
    // The folder ends in a slash here and has none in other tests; both forms must lead to the
    // same place.
    host.templateChoice = std::make_pair(CString("Demo"), Path("templates") + "/");
    answer = [this](const qv::ui::MessageBoxRequest& request) {
      messages.push_back(request.text.GetString());
      // MB_YESNOCANCEL is 3 and the button kind lies in the low bits, so a style with an icon such
      // as 0x23 still gives 3 and is answered with the test's choice. A plain OK box gives 0 and
      // gets OK.
      return (request.style & MB_YESNOCANCEL) == MB_YESNOCANCEL ? include : IDOK;
    };
  }
  void TearDown() override {
    // The base class closes the documents first, while the clipboard folder is still the test's
    // own. The setting is not part of the fixture and would otherwise reach later tests.
    PrjTreeGroupsTest::TearDown();
    qv::ui::SetClipboardFolder(std::string());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  std::string Read(const std::string& name) const {
    // Binary, so line ends are compared as written. A file that is missing gives an empty text,
    // not an error.
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The template's own pages (a new template of the wall panel has its
  // system bar and indicator page as well).
  std::vector<std::string> TemplatePages() {
    const CString templatePath = Path("templates/Demo.qvt");
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // return; a failed opening is caught by the null check below.
    EXPECT_EQ(shell->OpenProjectFile(templatePath), CQuorvelShell::kOpened);
    CPrjDoc* made = shell->FindOpenProject(templatePath);
    std::vector<std::string> pageNames;
    if (!made) return pageNames;
    const CObList& items = made->GetItemList();
    for (POSITION pos = items.GetHeadPosition(); pos;)
      if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos));
          page && !page->IsSoundManagerPage() && !page->IsSystemBar() && !page->IsPageGroupIndicator())
        pageNames.push_back(page->GetPageName().GetString());
    // Sorted, so the tests do not depend on the order in which pages were copied into the
    // template.
    std::sort(pageNames.begin(), pageNames.end());
    // The template is closed again so that a later save finds it as a plain file and the list of
    // open projects holds only the source project.
    made->OnCloseDocument();
    tree->SyncProjects();
    return pageNames;
  }
  // The answer to the question whether subpages are to be included; Yes unless a test changes it.
  int include = IDYES;
};

TEST_F(PrjTreeTemplatesTest, SavingAPageWritesTheTemplateItsPicturesAndItsReferenceFile) {
  tree->SelectOnly(PageItem("Home"));
  std::vector<std::string> menu = MenuTexts(PageItem("Home"));
  ASSERT_NE(std::find(menu.begin(), menu.end(), "Save Page(s) to Template"), menu.end());
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdSavePagesToTemplate));
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "Page(s) selected contain subpage references. Would you like to include these subpages also?"}));
  EXPECT_TRUE(host.questions.empty());
  // Two pages with three pictures each. The template's name stands in capitals inside the braces,
  // while its folder keeps the name as given.
  for (const char* picture : {"Home{DEMO.qvt}D.jpg", "Home{DEMO.qvt}I.jpg", "Home{DEMO.qvt}A.jpg",
                              "Sub1{DEMO.qvt}D.jpg", "Sub1{DEMO.qvt}I.jpg", "Sub1{DEMO.qvt}A.jpg"})
    EXPECT_TRUE(Exists(std::string("templates/Demo-Images/") + picture)) << picture;
  EXPECT_EQ(Read("templates/Demo-Images/Home.ref"), "Sub1\n");
  // Sub1 refers to no subpage, so it gets no reference file, not even an empty one.
  EXPECT_FALSE(Exists("templates/Demo-Images/Sub1.ref"));
  EXPECT_EQ(TemplatePages(), (std::vector<std::string>{"Home", "Sub1"}));
  // The source project is still the one open and current.
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
}

TEST_F(PrjTreeTemplatesTest, WithoutTheSubpagesOnlyTheChosenPageGoesAndCancelStopsBeforeAnyPicture) {
  include = IDNO;
  tree->SelectOnly(PageItem("Home"));
  ASSERT_EQ(tree->SavePagesToTemplate(), 1);
  EXPECT_FALSE(Exists("templates/Demo-Images/Sub1{DEMO.qvt}D.jpg"));
  EXPECT_EQ(TemplatePages(), (std::vector<std::string>{"Home"}));
  // Cancel in the subpage question: the reference file stays, nothing
  // else is written.
  include = IDCANCEL;
  // A name not used before, so the subpage question is the only one that can come up and stop the
  // save.
  host.templateChoice = std::make_pair(CString("Other"), Path("templates"));
  tree->SelectOnly(PageItem("Home"));
  ASSERT_EQ(tree->SavePagesToTemplate(), 1);
  EXPECT_TRUE(Exists("templates/Other-Images/Home.ref"));
  EXPECT_FALSE(Exists("templates/Other-Images/Home{OTHER.qvt}D.jpg"));
  EXPECT_FALSE(Exists("templates/Other.qvt"));
}

TEST_F(PrjTreeTemplatesTest, AnExistingTemplateTakesThePagesUnderNewNamesOrIsReplaced) {
  tree->SelectOnly(PageItem("Lights"));
  ASSERT_EQ(tree->SavePagesToTemplate(), 1);
  EXPECT_EQ(TemplatePages(), (std::vector<std::string>{"Lights"}));
  // Added to: the question, then the page under the name it gets there.
  host.addOrReplace = 6;
  tree->SelectOnly(PageItem("Lights"));
  ASSERT_EQ(tree->SavePagesToTemplate(), 1);
  // Exactly one question after two saves: the first found no template of that name and did not
  // ask.
  EXPECT_EQ(host.questions,
            (std::vector<std::string>{"Project 'Demo' already exists at this location.\nWhat would you like to do?"}));
  const std::vector<std::string> pages = TemplatePages();
  ASSERT_EQ(pages.size(), 2u);
  // The added page gets a name of its own because "Lights" is taken. In the sorted list it comes
  // second, and its picture must carry the new name, not the one it has in the source project.
  EXPECT_TRUE(Exists("templates/Demo-Images/" + pages[1] + "{DEMO.qvt}D.jpg")) << pages[1];
  // Replaced: the old pictures go (a folder inside stays), the template
  // holds only the new page.
  std::filesystem::create_directories(File("templates/Demo-Images/keep"));
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the save runs.
  std::ofstream(File("templates/Demo-Images/keep/note.txt")) << "kept";
  host.addOrReplace = 7;
  tree->SelectOnly(PageItem("Audio"));
  ASSERT_EQ(tree->SavePagesToTemplate(), 1);
  EXPECT_EQ(TemplatePages(), (std::vector<std::string>{"Audio"}));
  EXPECT_FALSE(Exists("templates/Demo-Images/Lights{DEMO.qvt}D.jpg"));
  EXPECT_TRUE(Exists("templates/Demo-Images/Audio{DEMO.qvt}A.jpg"));
  EXPECT_TRUE(Exists("templates/Demo-Images/keep/note.txt"));
  // Cancel in the question changes nothing.
  host.addOrReplace = IDCANCEL;
  tree->SelectOnly(PageItem("Home"));
  ASSERT_EQ(tree->SavePagesToTemplate(), 1);
  EXPECT_EQ(TemplatePages(), (std::vector<std::string>{"Audio"}));
}

TEST_F(PrjTreeTemplatesTest, APageNameWithAFolderInItWritesNothingOutsideThePreviewFolder) {
  // Such a name comes only from a project file (the name checks refuse it).
  CPrjItem* odd = document->CreatePageItem("../Escape", FALSE);
  // The document itself accepts the name, which is what lets the test reach the code that writes
  // the files.
  ASSERT_NE(odd, nullptr);
  auto* reference = new CSubObject(CRect(0, 0, 50, 50), TRUE);
  reference->SetSubpageName("Sub1");
  odd->GetObjectList()->AddTail(reference);
  // The reference was added without a notice, so the tree is brought up to date before its items
  // are looked up.
  tree->SyncProjects();
  Select({PageItem("../Escape"), PageItem("Lights")});
  include = IDNO;
  ASSERT_EQ(tree->SavePagesToTemplate(), 1);
  // Joined to "templates/Demo-Images", the name would lead to "templates/Escape...", one folder
  // up; that is where a picture or a reference file must not appear. The other selected page is
  // still saved.
  EXPECT_FALSE(Exists("templates/Escape{DEMO.qvt}D.jpg"));
  EXPECT_FALSE(Exists("templates/Escape.ref"));
  EXPECT_TRUE(Exists("templates/Demo-Images/Lights{DEMO.qvt}D.jpg"));
}

TEST_F(PrjTreeTemplatesTest, AFolderInsideThePreviewFolderTakesTheTemplateAndItsPictures) {
  std::filesystem::create_directories(File("templates/Demo-Images"));
  // The chosen folder already has the name that the preview folder would get, so no second one is
  // made inside it.
  host.templateChoice = std::make_pair(CString("Demo"), Path("templates/Demo-Images"));
  tree->SelectOnly(PageItem("Lights"));
  ASSERT_EQ(tree->SavePagesToTemplate(), 1);
  EXPECT_TRUE(Exists("templates/Demo-Images/Demo.qvt"));
  EXPECT_TRUE(Exists("templates/Demo-Images/Lights{DEMO.qvt}D.jpg"));
  EXPECT_FALSE(Exists("templates/Demo-Images/Demo-Images"));
}

}  // namespace

namespace {

TEST_F(PrjTreeTemplatesTest, ATemplatesPageIsAddedFromItsPreviewAndItsPreviewsAreMadeAgainFromTheFile) {
  tree->SelectOnly(PageItem("Home"));
  // Set before the save, so the template holds Home without Sub1 and adding its preview later
  // brings exactly one page.
  include = IDNO;
  ASSERT_EQ(tree->SavePagesToTemplate(), 1);
  const int pages = document->GetPageCount();
  // The preview names the template and the page; the template is opened
  // for the copy and closed again.
  ASSERT_EQ(tree->AddTemplatePages(*document, {Path("templates/Demo-Images/Home{DEMO.qvt}D.jpg"),
                                               Path("templates/Demo-Images/NotAPreview.jpg")}),
            1);
  EXPECT_EQ(document->GetPageCount(), pages + 1);
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);

  // The previews made again from the template file, with the reference
  // file; the template is closed unsaved.
  std::filesystem::remove_all(File("templates/Demo-Images"));
  // The folder was removed just before, so pictures found from here on can only have been made
  // again. The reference file again names Sub1, although that page is not in the template.
  messages.clear();
  EXPECT_EQ(tree->CreateTemplatePreviews(Path("templates/Demo.qvt"), true), 0);
  for (const char* picture : {"Home{DEMO.qvt}D.jpg", "Home{DEMO.qvt}I.jpg", "Home{DEMO.qvt}A.jpg"})
    EXPECT_TRUE(Exists(std::string("templates/Demo-Images/") + picture)) << picture;
  EXPECT_EQ(Read("templates/Demo-Images/Home.ref"), "Sub1\n");
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  // A stop after the first page: 1, and only that page's previews.
  std::filesystem::remove_all(File("templates/Demo-Images"));
  // The callback lets the work go on while it returns true: the first call compares 0 with 1 and
  // continues, the second compares 1 with 1 and stops. That makes two calls and a result of 1,
  // where a full run returned 0.
  int steps = 0;
  EXPECT_EQ(
      tree->CreateTemplatePreviews(Path("templates/Demo.qvt"), false, [&](const CString&) { return steps++ < 1; }), 1);
  EXPECT_EQ(steps, 2);

  // Edit Template Pages: the template stays open with its editing on.
  EXPECT_EQ(tree->OpenTemplatePages({Path("templates/Demo-Images/Home{DEMO.qvt}D.jpg")}, ".qvt"), 1);
  CPrjDoc* editing = shell->FindOpenProject(Path("templates/Demo.qvt"));
  ASSERT_NE(editing, nullptr);
  EXPECT_TRUE(editing->IsTemplateEditing());
  editing->OnCloseDocument();
}

// A template file that cannot be read gives no page and says so; the
// project keeps its pages.
TEST_F(PrjTreeTemplatesTest, ADamagedTemplateIsRefusedWithAMessageAndAddsNothing) {
  // Template, folder and preview are named as a real save would name them, so the search for the
  // template succeeds and only reading it can fail.
  std::filesystem::create_directories(File("templates/Broken-Images"));
  std::ofstream(File("templates/Broken.qvt"), std::ios::binary) << "not a template at all";
  std::ofstream(File("templates/Broken-Images/Home{BROKEN.qvt}D.jpg"), std::ios::binary) << "jpeg";
  const int pages = document->GetPageCount();
  // Emptied so that only messages of the refusal could count. Where the list is checked below, its
  // first text is read only when that check fails, so an empty list is never asked for one.
  messages.clear();
  EXPECT_EQ(tree->AddTemplatePages(*document, {Path("templates/Broken-Images/Home{BROKEN.qvt}D.jpg")}), 0);
  EXPECT_EQ(document->GetPageCount(), pages);
  // The refused file must not stay behind as an open project.
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  // The shell has no windows here: the refusal is a line of its error output.
  EXPECT_TRUE(messages.empty()) << messages.front();
  // Searched for within the output, so other lines before or after it do no harm.
  EXPECT_NE(ErrorText().find(
                "quorvel: The selected file is not a valid Norvane project file. The file is not a compound file.\n"),
            std::string::npos)
      << ErrorText();
}

}  // namespace
