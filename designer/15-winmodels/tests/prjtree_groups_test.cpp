// The project tree's page groups without a window, on a project of the
// wall panel (page groups with an indicator page) with the pages Home,
// Lights, Audio, Climate, Sources, Keypad and the subpage
// "PageGroupIndicator": the branch as the document's groups stand, the
// commands as undo steps of the document, the drop rules and drops, and
// the groups written to the project file and read back.
#include <gtest/gtest.h>

#include <algorithm>

#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvwinmodels/prjtree.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CPrjTreeModel;
using qv::windows::CTreeMenuEntry;
using qv::windows::TreeItem;

class OpeningHost : public qv::windows::IPrjTreeHost {
 public:
  void OpenPageView(CPrjDoc&, CPrjItem& page) override { opened.push_back(page.GetPageName().GetString()); }
  void WarnInvalidSelection() override { ++warnings; }
  UINT ChooseCopyOrMove() override { return 0; }
  void EditLabel(TreeItem) override {}
  void RunFrameCommand(UINT) override {}
  std::vector<std::string> opened;
  int warnings = 0;
};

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
    ASSERT_NE(pnlGetPageGroupType(document->GetPanelType().GetString()), 0);
    std::vector<CPrjItem*> demoPages;
    const CObList& items = document->GetItemList();
    for (POSITION pos = items.GetHeadPosition(); pos;)
      if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos)); page && !page->IsSoundManagerPage())
        demoPages.push_back(page);
    for (CPrjItem* page : demoPages) document->DeletePage(page, 0);
    for (const char* name : {"Home", "Lights", "Audio", "Climate", "Sources", "Keypad", "Video"})
      document->CreatePageItem(name, FALSE);
    document->CreatePageItem("PageGroupIndicator", TRUE);
    // The name dialog answers with the names queued here (none: Cancel).
    shell->SetNamePrompt([this](const CString& proposal, int mode) -> std::optional<CString> {
      prompts.emplace_back(proposal.GetString(), mode);
      if (names.empty()) return std::nullopt;
      CString name = names.front();
      names.erase(names.begin());
      return name;
    });
    tree = std::make_unique<CPrjTreeModel>(*shell, &host);
    tree->SyncProjects();
    project = tree->GetProjectItemOf(document);
    answer = [this](const qv::ui::MessageBoxRequest& request) {
      messages.push_back(request.text.GetString());
      return IDOK;
    };
  }
  void TearDown() override {
    tree.reset();
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  TreeItem Branch() const { return tree->GetPageGroupsBranch(document); }
  TreeItem Child(TreeItem parent, const char* label) const {
    for (TreeItem child : tree->GetChildren(parent))
      if (CPrjTreeModel::CutJoin(tree->GetText(child)) == label) return child;
    return 0;
  }
  // The branch as text: "group: member member", the indicator page as
  // "[indicator]", members with an indicator below them marked "+".
  std::vector<std::string> Shown() const {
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
  TreeItem PageItem(const char* name) const { return tree->GetPageItem(document->FindPageByName(name)); }
  void Select(std::initializer_list<TreeItem> items) {
    tree->ClearSelection();
    for (TreeItem item : items) tree->AddToSelection(item);
  }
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
    names.push_back(name);
    ASSERT_EQ(tree->CreatePageGroup(tree->GetFirstSelected()), 1);
  }
  std::vector<std::string> MenuTexts(TreeItem hit) {
    std::vector<std::string> out;
    for (const CTreeMenuEntry& entry : tree->BuildContextMenu(hit))
      if (!entry.IsSeparator()) out.push_back(std::string(entry.text.GetString()) + (entry.IsGrayed() ? " (grayed)" : ""));
    return out;
  }

  CString path;
  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  CPrjDoc* document = nullptr;
  OpeningHost host;
  std::unique_ptr<CPrjTreeModel> tree;
  TreeItem project = 0;
  std::vector<CString> names;
  std::vector<std::pair<std::string, int>> prompts;
  std::vector<std::string> messages;
};

TEST_F(PrjTreeGroupsTest, EveryProjectHasTheBranchWithTheIndicatorPageFirst) {
  ASSERT_NE(Branch(), 0);
  EXPECT_EQ(tree->GetParent(Branch()), project);
  EXPECT_EQ(tree->GetText(Branch()), "Page Groups");
  EXPECT_EQ(tree->GetImage(Branch()), 68);  // shown open
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]"}));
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
  MakeGroup("Downstairs", {"Home", "Lights", "Audio"});
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], (std::pair<std::string, int>{"Group 1", 7}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Audio+ Lights+ Home+"}));
  EXPECT_EQ(IndicatorReferences("Home"), 1);
  EXPECT_TRUE(document->IsModified());
  // Undo takes the group and the indicator references away; redo brings
  // both back.
  tree->SelectOnly(project);
  ASSERT_EQ(tree->Undo(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]"}));
  EXPECT_EQ(document->GetPageGroupCount(), 0);
  EXPECT_EQ(IndicatorReferences("Home"), 0);
  ASSERT_EQ(tree->Redo(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Audio+ Lights+ Home+"}));
  EXPECT_EQ(IndicatorReferences("Audio"), 1);
}

TEST_F(PrjTreeGroupsTest, CancellingTheNameMakesNoGroupAndNoUndoStep) {
  const int steps = document->GetUndoHistory()->GetUndoCount();
  tree->SelectOnly(PageItem("Home"));
  ASSERT_EQ(tree->CreatePageGroup(PageItem("Home")), 1);
  EXPECT_EQ(document->GetPageGroupCount(), 0);
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps);
}

TEST_F(PrjTreeGroupsTest, TheBranchMenuMakesAnEmptyGroup) {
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
  EXPECT_EQ(MenuTexts(group), (std::vector<std::string>{"Rename", "&Delete\tDel", "Show &Tree Tooltip\tCtrl+T"}));
  tree->SelectOnly(member);
  EXPECT_EQ(MenuTexts(member), (std::vector<std::string>{"&Open\tEnter", "&Delete\tDel", "Show &Tree Tooltip\tCtrl+T"}));
  const TreeItem indicator = tree->GetChildren(Branch()).front();
  tree->SelectOnly(indicator);
  EXPECT_EQ(MenuTexts(indicator),
            (std::vector<std::string>{"&Open\tEnter", "Proper&ties\tCtrl+P", "Show &Tree Tooltip\tCtrl+T"}));
  const std::vector<std::string> projectMenu = MenuTexts(project);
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
  EXPECT_EQ(prompts.back(), (std::pair<std::string, int>{"Downstairs", 7}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Ground floor: Home+", "Upstairs: Lights+"}));
  EXPECT_EQ(document->FindPageGroupOfPage("Home")->m_strName, "Ground floor");
  tree->SelectOnly(Child(Branch(), "Ground floor"));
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
  tree->SelectOnly(member);
  ASSERT_TRUE(tree->OnKey(127, false, false));
  EXPECT_EQ(host.warnings, 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+", "Upstairs: Audio+"}));
  EXPECT_EQ(IndicatorReferences("Home"), 0);
  EXPECT_NE(document->FindPageByName("Home"), nullptr);  // the page itself stays
  tree->SelectOnly(Child(Branch(), "Upstairs"));
  ASSERT_TRUE(tree->RunCommand(CPrjTreeModel::kCmdDeletePageGroup));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+"}));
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
  ASSERT_TRUE(tree->OnKey('C', true, false));
  EXPECT_EQ(host.warnings, 1);
  ASSERT_TRUE(tree->OnKey(0x71, false, false));
  EXPECT_EQ(host.warnings, 2);
}

TEST_F(PrjTreeGroupsTest, DropRulesOfPagesMembersAndTheIndicatorPage) {
  MakeGroup("Downstairs", {"Home", "Lights"});
  MakeGroup("Full", {"Audio", "Climate", "Sources", "Keypad", "Video"});
  names.push_back("Spare");
  tree->SelectOnly(Branch());
  tree->CreatePageGroup(Branch());
  const TreeItem downstairs = Child(Branch(), "Downstairs"), full = Child(Branch(), "Full");
  // Fill "Full" to six by moving Home there.
  const TreeItem home = Child(downstairs, "Home");
  tree->SelectOnly(home);
  EXPECT_EQ(tree->GetDropAction(home, full), CPrjTreeModel::kCursorLink);
  EXPECT_EQ(tree->GetLastDropAction(), CPrjTreeModel::kDropOnGroup);
  tree->DropItems(home, full);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+",
                                               "Full: Video+ Keypad+ Sources+ Climate+ Audio+ Home+", "Spare:"}));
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
    tree->SelectOnly(c.dragged);
    EXPECT_EQ(tree->GetDropAction(c.dragged, c.target), c.cursor) << c.what;
    EXPECT_EQ(tree->GetLastDropAction(), c.action) << c.what;
  }
}

TEST_F(PrjTreeGroupsTest, DroppingPagesAddsThoseNotGroupedAndNamesTheOthersInOneMessage) {
  MakeGroup("Downstairs", {"Home"});
  names.push_back("Spare");
  tree->SelectOnly(Branch());
  tree->CreatePageGroup(Branch());
  const TreeItem spare = Child(Branch(), "Spare");
  Select({PageItem("Home"), PageItem("Lights"), PageItem("Audio")});
  ASSERT_EQ(tree->GetDropAction(PageItem("Lights"), spare), CPrjTreeModel::kCursorLink);
  tree->DropItems(PageItem("Lights"), spare);
  EXPECT_EQ(messages, (std::vector<std::string>{"The Page(s) 'Home' already exists in Page Groups."}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Home+", "Spare: Lights+ Audio+"}));
  ASSERT_EQ(tree->Undo(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Home+", "Spare:"}));
}

TEST_F(PrjTreeGroupsTest, AMemberDroppedOnAnotherTakesItsPlace) {
  MakeGroup("Downstairs", {"Home", "Lights", "Audio"});
  const TreeItem group = Child(Branch(), "Downstairs");
  const TreeItem audio = Child(group, "Audio"), home = Child(group, "Home");
  tree->SelectOnly(audio);
  ASSERT_EQ(tree->GetDropAction(audio, home), CPrjTreeModel::kCursorMove);
  tree->DropItems(audio, home);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+ Home+ Audio+"}));
  EXPECT_EQ(tree->GetText(tree->GetFirstSelected()), "Audio");
}

TEST_F(PrjTreeGroupsTest, TheIndicatorPageDroppedOnAGroupGivesItsPagesThatLackOneAReference) {
  MakeGroup("Downstairs", {"Home", "Lights"});
  // One page lost its reference.
  CObList& objects = *document->FindPageByName("Home")->GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    POSITION at = pos;
    if (auto* reference = dynamic_cast<CSubObject*>(objects.GetNext(pos))) {
      objects.RemoveAt(at);
      delete reference;
    }
  }
  ASSERT_EQ(IndicatorReferences("Home"), 0);
  const TreeItem indicator = tree->GetChildren(Branch()).front();
  tree->SelectOnly(indicator);
  ASSERT_EQ(tree->GetDropAction(indicator, Child(Branch(), "Downstairs")), CPrjTreeModel::kCursorLink);
  tree->DropItems(indicator, Child(Branch(), "Downstairs"));
  EXPECT_EQ(IndicatorReferences("Home"), 1);
  EXPECT_EQ(IndicatorReferences("Lights"), 1);
}

TEST_F(PrjTreeGroupsTest, GroupsAreWrittenToTheProjectFileAndReadBack) {
  MakeGroup("Downstairs", {"Home", "Lights"});
  MakeGroup("Upstairs", {"Audio"});
  ASSERT_TRUE(document->OnSaveDocument(path));
  document->OnCloseDocument();
  tree->SyncProjects();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  document = shell->GetLastOpenedDocument();
  tree->SyncProjects();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"[indicator]", "Downstairs: Lights+ Home+", "Upstairs: Audio+"}));
}

}  // namespace
