// The Remote Editor's object tabs without a window, on a handheld remote
// of the device database: which tabs a page gets, each tab's rows loaded
// from the page's objects, edited and written back on OK (one undo step
// with the keys), Cancel after another page was shown, the option list
// test and the paste rules of the manager's grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjects/displays.h"
#include "qvobjects/legend.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/hardbuttonmgr.h"
#include "qvwinmodels/hardbtnproptabs.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows::hardkeys;

constexpr const char* kRemote = "ZDLX-4";

class RemoteEditorTabsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.GetString());
      return answer;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(previous);
    model.reset();
    document.reset();
    shell.reset();
    ShellTest::TearDown();
  }
  void NewProject(const char* panel = kRemote) {
    document = std::make_unique<CPrjDoc>();
    ASSERT_TRUE(document->NewProjectOfType(Path(std::string("remote-") + panel + ".qvp"), panel));
    ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
  }
  template <typename Object>
  Object* Add(CPrjItem* page, const char* name, const char* options, int top) {
    auto* object = new Object(CRect(10, top, 200, top + 30), TRUE);
    object->SetObjectName(name);
    object->SetHardKeyOptions(options);
    object->SetPageItem(page);
    EXPECT_EQ(page->AddObject(object), 1);
    return object;
  }
  void Open() {
    document->SyncProjectHardKeys();
    document->SyncAllPageHardKeys();
    model = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeysForPanel(kRemote));
    model->Initialise();
  }
  CHardBtnPropTab* Tab(int kind) {
    for (const auto& tab : model->ObjectTabs())
      if (tab->Kind() == kind) return tab.get();
    return nullptr;
  }
  static std::vector<std::string> Column(const CKeyGrid& grid, int column) {
    std::vector<std::string> texts;
    for (int r = 1; r < grid.RowCount(); ++r) texts.push_back(grid.GetCellText(r, column).GetString());
    return texts;
  }
  // Types the text into the cell as the grid's editor does.
  static void Type(CKeyGrid& grid, int row, int column, const char* text) {
    ASSERT_TRUE(grid.StartCellEdit(row, column).started) << row << "," << column;
    grid.EndCellEdit(row, column, text);
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CPrjDoc> document;
  std::unique_ptr<CHardButtonMgrModel> model;
  qv::ui::MessageBoxPresenter previous;
  std::vector<std::string> boxes;
  int answer = IDOK;
};

TEST(OptionListTest, NamesAreFoundWithoutBlanksAndWithTheirCase) {
  struct Case {
    const char* list;
    const char* name;
    int expected;
  } cases[] = {
      {"A; B ;C", "B", 0},
      {" ", "B", -1},
      {"", "B", -1},
      {"A;C", "B", 1},
      {" ActiveStateImage ; InactiveStateImage ", "ActiveStateImage", 0},
      {"ActiveStateImage;InactiveStateImage", "activestateimage", 1},
      {"ImageSize=24x24;AllowSignedValue", "AllowSignedValue", 0},
      {"AllowSignedValues", "AllowSignedValue", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TestObjectOption(c.list, c.name), c.expected) << c.list << " / " << c.name;
}

TEST(TabKindTest, ObjectTypesMapToTheirTabs) {
  const std::pair<int, int> cases[] = {{2, 3}, {5, 2}, {11, 2}, {16, 5}, {18, 6}, {19, 4}, {20, 7}, {25, 1}, {39, 1}, {1, 0}};
  for (auto [type, kind] : cases) EXPECT_EQ(TabKindForObjectType(type), kind) << type;
}

TEST(AlignmentTest, ValuesAndTextsTurnIntoEachOther) {
  EXPECT_STREQ(AlignmentText(0), "Left");
  EXPECT_STREQ(AlignmentText(3), "Left");
  EXPECT_STREQ(AlignmentText(4), "Center");
  EXPECT_STREQ(AlignmentText(5), "Right");
  EXPECT_STREQ(AlignmentText(8), "Left");
  EXPECT_EQ(AlignmentValue("Center"), 4);
  EXPECT_EQ(AlignmentValue("Right"), 5);
  EXPECT_EQ(AlignmentValue("center"), 0);
}

TEST_F(RemoteEditorTabsTest, TheRemoteOpensAsRemoteEditorAndAWallPanelDoesNot) {
  NewProject();
  Open();
  EXPECT_TRUE(model->IsRemoteEditor());
  EXPECT_EQ(model->Caption(), "Remote Editor - remote-ZDLX-4.qvp");
  model.reset();
  NewProject("QLT-5000");
  document->CreatePageItem("Main", FALSE);
  document->SyncProjectHardKeys();
  model = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeysForPanel("QLT-5000"));
  model->Initialise();
  EXPECT_FALSE(model->IsRemoteEditor());
}

TEST_F(RemoteEditorTabsTest, APageGetsTheTabsOfItsNamedObjectsAndTheProjectLevelNone) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* plain = document->CreatePageItem("Plain", FALSE);
  Add<CText>(main, "Title", "InactiveStateText", 10);
  Add<CPercent>(main, "Level", "", 50);
  Add<CPercent>(main, "", "", 90);
  // A text without a name gives the page no Text tab.
  Add<CText>(plain, "", "InactiveStateText", 10);
  Open();
  EXPECT_TRUE(model->ObjectTabs().empty());
  model->OnTreeClick("Main");
  ASSERT_EQ(model->ObjectTabs().size(), 2u);
  EXPECT_EQ(model->ObjectTabs()[0]->Kind(), kTabText);
  EXPECT_EQ(model->ObjectTabs()[1]->Kind(), kTabPercent);
  EXPECT_EQ(model->FindTabForObjectType(kTypeLegend), 1);
  EXPECT_EQ(model->FindTabForObjectType(kTypePercent), 2);
  EXPECT_EQ(model->FindTabForObjectType(18), 0) << "no gauge tab";
  // The percent display without a name has no row.
  EXPECT_EQ(Column(Tab(kTabPercent)->Grid(), 0), (std::vector<std::string>{"Level"}));
  model->OnTreeClick("Plain");
  EXPECT_TRUE(model->ObjectTabs().empty());
  model->OnTreeClick(kProjectLevel);
  EXPECT_TRUE(model->ObjectTabs().empty());
}

TEST_F(RemoteEditorTabsTest, TheTextTabListsTheNamedStatesAndWritesEachRowIntoItsStateOnOk) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  // The page's list from first to last; the tab walks it from the last.
  CText* footer = Add<CText>(main, "Footer", "", 130);
  CText* onlyActive = Add<CText>(main, "Hint", "ActiveStateText", 100);
  CLegend* caption = Add<CLegend>(main, "Caption", "InactiveStateText;ActiveStateText;Alignment", 60);
  CText* title = Add<CText>(main, "Title", "InactiveStateText; WordWrap", 10);
  title->GetInactivePropState(-1)->SetText("Living");
  title->GetInactivePropState(-1)->TextDisplay().m_nTextJustify = 0;
  caption->GetInactivePropState(-1)->SetText("Off");
  caption->GetActivePropState(-1)->SetText("On");
  footer->GetInactivePropState(-1)->SetText("Bottom");
  Open();
  model->OnTreeClick("Main");
  auto* tab = dynamic_cast<CHardBtnPropTextTab*>(Tab(kTabText));
  ASSERT_NE(tab, nullptr);
  CKeyGrid& grid = tab->Grid();
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"Title", "Caption  (Inactive)", "Caption  (Active)"}));
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"Living", "Off", "On"}));
  EXPECT_EQ(Column(grid, 4), (std::vector<std::string>{"Left", "Center", "Center"}));
  // "WordWrap" named: Word Wrap editable, Alignment locked and grey.
  EXPECT_FALSE(tab->IsWordWrapLocked(1));
  EXPECT_TRUE(tab->IsAlignmentLocked(1));
  EXPECT_FALSE(grid.IsCellEditableAt(1, 4));
  EXPECT_EQ(grid.GetCellAt(1, 4)->back, 0xE6E6E6u);
  // "Alignment" named: the other way round.
  EXPECT_FALSE(grid.IsCellEditableAt(2, 3));
  EXPECT_TRUE(grid.IsCellEditableAt(2, 4));

  tab->SetFitQuestion([](const CString&) { return true; });
  Type(grid, 1, 1, "Kitchen");
  Type(grid, 3, 1, "Lit");
  Type(grid, 3, 4, "Right");
  EXPECT_TRUE(tab->OnGridClick(2, 2));
  EXPECT_TRUE(tab->IsModified());
  EXPECT_TRUE(main->IsModified());
  // Nothing reaches the objects before OK.
  EXPECT_EQ(title->GetInactivePropState(-1)->GetText(), "Living");

  std::unique_ptr<CActionStep> step = model->CommitForOk();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(title->GetInactivePropState(-1)->GetText(), "Kitchen");
  EXPECT_EQ(title->GetInactivePropState(-1)->TextDisplay().m_nTextJustify, 3) << "Left";
  EXPECT_EQ(caption->GetInactivePropState(-1)->GetIndirectTextFlag(), 1);
  EXPECT_EQ(caption->GetActivePropState(-1)->GetText(), "Lit");
  EXPECT_EQ(caption->GetActivePropState(-1)->TextDisplay().m_nTextJustify, 5);
  EXPECT_EQ(footer->GetInactivePropState(-1)->GetText(), "Bottom") << "not listed, not written";
  (void)onlyActive;
  // The step takes the objects back.
  step->Undo();
  EXPECT_EQ(title->GetInactivePropState(-1)->GetText(), "Living");
  EXPECT_EQ(caption->GetActivePropState(-1)->GetText(), "On");
}

TEST_F(RemoteEditorTabsTest, ATextThatDoesNotFitIsKeptOnYesAndTakenBackOnNo) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CText* title = Add<CText>(main, "Title", "InactiveStateText", 10);
  title->GetInactivePropState(-1)->SetText("Hall");
  Open();
  model->OnTreeClick("Main");
  CKeyGrid& grid = Tab(kTabText)->Grid();
  const std::string wide(200, 'W');
  answer = IDNO;
  Type(grid, 1, 1, wide.c_str());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Text [" + wide + "] does not fit on the object. Do you want to continue?");
  EXPECT_EQ(grid.GetCellText(1, 1), "Hall");
  EXPECT_FALSE(Tab(kTabText)->IsModified());
  answer = IDYES;
  Type(grid, 1, 1, wide.c_str());
  EXPECT_EQ(grid.GetCellText(1, 1), wide.c_str());
  // A pasted check token is no text.
  Type(grid, 1, 1, kTokenChecked);
  EXPECT_EQ(grid.GetCellText(1, 1), wide.c_str());
}

TEST_F(RemoteEditorTabsTest, ThePercentTabWritesPrecisionAndFlagsAndKeepsTheUnseenRange) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPercent* volume = Add<CPercent>(main, "Volume", "", 10);
  CPercent* bass = Add<CPercent>(main, "Bass", "ImageSize=20x20; AllowSignedValue", 50);
  auto state = [](CPercent* p) { return dynamic_cast<CPercentPropState*>(p->GetInactivePropState(-1)); };
  state(volume)->m_nRange = 0;
  state(volume)->m_nDecimalDigits = 0;
  state(bass)->SetSignedFeedback(0);
  Open();
  model->OnTreeClick("Main");
  auto* tab = dynamic_cast<CHardBtnPropPercentTab*>(Tab(kTabPercent));
  ASSERT_NE(tab, nullptr);
  CKeyGrid& grid = tab->Grid();
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"Bass", "Volume"}));
  // The last row's object (Volume) does not allow signed values.
  EXPECT_TRUE(tab->IsSignedColumnHidden());
  EXPECT_EQ(grid.GetColumnWidthAt(1), 0);
  EXPECT_EQ(grid.GetColumnWidthAt(4), 0);
  EXPECT_EQ(tab->SignedNotAllowed(1), 0);
  Type(grid, 2, 2, "9.12");
  EXPECT_TRUE(main->IsModified());
  EXPECT_TRUE(tab->OnGridClick(2, 3));
  model->CommitForOk();
  EXPECT_EQ(state(volume)->m_nDecimalDigits, 2);
  EXPECT_EQ(state(volume)->m_nRange, 0) << "the range the object had";
  EXPECT_EQ(state(volume)->m_bShowSymbol, 0);
}

TEST_F(RemoteEditorTabsTest, AnEditEndingWithTheTextItStartedWithMarksNothing) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  Add<CPercent>(main, "Volume", "", 10);
  Open();
  model->OnTreeClick("Main");
  main->SetModified(FALSE);
  CKeyGrid& grid = Tab(kTabPercent)->Grid();
  Type(grid, 1, 2, grid.GetCellText(1, 2).GetString());
  EXPECT_FALSE(main->IsModified());
}

TEST_F(RemoteEditorTabsTest, CancelTakesBackWhatTheTabsWroteWhenAnotherPageWasShown) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  document->CreatePageItem("Other", FALSE);
  CText* title = Add<CText>(main, "Title", "InactiveStateText", 10);
  title->GetInactivePropState(-1)->SetText("Hall");
  Open();
  model->OnTreeClick("Main");
  dynamic_cast<CHardBtnPropTextTab*>(Tab(kTabText))->SetFitQuestion([](const CString&) { return true; });
  Type(Tab(kTabText)->Grid(), 1, 1, "Den");
  model->OnTreeClick("Other");
  EXPECT_EQ(title->GetInactivePropState(-1)->GetText(), "Den") << "written as the page was left";
  model->RestoreForCancel();
  EXPECT_EQ(title->GetInactivePropState(-1)->GetText(), "Hall");
}

TEST_F(RemoteEditorTabsTest, PastesAreRefusedBetweenPanelsTabKindsAndSwitchPages) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  Add<CText>(main, "Title", "InactiveStateText", 10);
  Add<CPercent>(main, "Level", "", 50);
  Add<CText>(other, "Name", "InactiveStateText", 10);
  Open();
  model->OnTreeClick("Main");
  struct Case {
    const char* sourcePanel;
    int sourceTab;
    int currentTab;  // 0 keys, 1 Text, 2 Percent
    bool allowed;
    const char* message;
  } cases[] = {
      {kRemote, kTabText, 1, true, nullptr},
      {"ZDLX-2", kTabText, 1, true, nullptr},
      
      {"QLT-5000", kTabText, 1, false, "May not copy and paste data between the QLT-5000 panels and ZDLX-4."},
      {kRemote, kTabText, 2, false, "May not copy and paste Remote Editor data between different tab types."},
      {kRemote, kTabKeys, 1, false, "May not copy and paste Remote Editor data between different tab types."},
      {kRemote, kTabKeys, 0, true, nullptr},
      {kRemote, kTabPercent, 2, true, nullptr},
  };
  for (const Case& c : cases) {
    boxes.clear();
    CopyContext().sourcePanel = c.sourcePanel;
    CopyContext().tabType = c.sourceTab;
    model->SetCurrentTab(c.currentTab);
    EXPECT_EQ(model->CanPasteHere(), c.allowed) << c.sourcePanel << " " << c.sourceTab << " " << c.currentTab;
    if (c.message) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], c.message);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
  // A copy records the panel, the tab's kind and the page's layout.
  model->SetCurrentTab(2);
  main->GetPageData()->m_nLayoutIndex = 4;
  GridCopyContext context;
  model->RecordCopySource(context);
  EXPECT_EQ(context.sourcePanel, kRemote);
  EXPECT_EQ(context.tabType, kTabPercent);
  EXPECT_EQ(context.pageKind, 4);
}

TEST_F(RemoteEditorTabsTest, TextCellsCopiedOnOnePagePasteIntoTheTextTabOfAnother) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  Add<CText>(main, "Title", "InactiveStateText", 10)->GetInactivePropState(-1)->SetText("Lounge");
  CText* name = Add<CText>(other, "Name", "InactiveStateText", 10);
  Open();
  model->OnTreeClick("Main");
  model->SetCurrentTab(1);
  CKeyGrid& from = Tab(kTabText)->Grid();
  from.SelectRange({1, 1, 1, 1});
  const std::string copied = from.CopySelectionText();
  ASSERT_FALSE(copied.empty());
  model->OnTreeClick("Other");
  model->SetCurrentTab(1);
  CKeyGrid& to = Tab(kTabText)->Grid();
  to.SelectRange({1, 1, 1, 1});
  ASSERT_TRUE(to.PasteTextAt(1, 1, copied, false));
  EXPECT_EQ(to.GetCellText(1, 1), "Lounge");
  model->CommitForOk();
  EXPECT_EQ(name->GetInactivePropState(-1)->GetText(), "Lounge");
}

}  // namespace

namespace {

using PageCommand = CHardButtonMgrModel::PageCommand;

TEST_F(RemoteEditorTabsTest, PageCommandsWaitOnlyWhileAnExchangeWithTheToolIsPending) {
  NewProject();
  document->CreatePageItem("Main", FALSE);
  Open();
  const std::string tail = ", an operation between Quorvel and Brevald is in progress.  Please try again in a few seconds";
  struct Case {
    PageCommand command;
    bool wizard, pending;
    std::string message;  // empty: the command runs
  } cases[] = {
      {PageCommand::kNew, true, true, "Cannot add a new page right now" + tail + "."},
      {PageCommand::kRename, true, true, "Cannot rename the selected page right now" + tail + "."},
      {PageCommand::kDelete, true, true, "Cannot delete the selected page right now" + tail + "."},
      {PageCommand::kPaste, true, true, "Cannot paste the selected page right now" + tail},
      {PageCommand::kDelete, true, false, ""},
      {PageCommand::kDelete, false, true, ""},
      {PageCommand::kNew, false, false, ""},
  };
  for (const Case& c : cases) {
    boxes.clear();
    EXPECT_EQ(model->RefusesWhileExchangeBusy(c.command, c.wizard, c.pending), !c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], c.message);
    }
  }
}

TEST_F(RemoteEditorTabsTest, RenameAndDeleteNeedAPageAndTheFirstPageIsNotDeleted) {
  NewProject();
  document->CreatePageItem("Main", FALSE);
  document->CreatePageItem("Other", FALSE);
  document->MarkPageAsFirst(document->FindPageByName("Main"));
  Open();
  struct Case {
    const char* page;
    bool rename, remove;
  } cases[] = {{kProjectLevel, false, false}, {"Main", true, false}, {"Other", true, true}};
  for (const Case& c : cases) {
    model->OnTreeClick(c.page);
    const auto buttons = model->GetPageButtons();
    EXPECT_TRUE(buttons.newPage) << c.page;
    EXPECT_EQ(buttons.rename, c.rename) << c.page;
    EXPECT_EQ(buttons.remove, c.remove) << c.page;
  }
}

TEST_F(RemoteEditorTabsTest, DeletingAPageAsksAndShowsTheNextOne) {
  NewProject();
  document->CreatePageItem("Main", FALSE);
  CPrjItem* den = document->CreatePageItem("Den", FALSE);
  Add<CText>(document->CreatePageItem("Hall", FALSE), "Title", "InactiveStateText", 10);
  document->MarkPageAsFirst(document->FindPageByName("Main"));
  Open();
  Add<CText>(den, "Title", "InactiveStateText", 10);
  model->OnTreeClick("Den");
  ASSERT_EQ(model->ObjectTabs().size(), 1u);
  answer = IDNO;
  EXPECT_FALSE(model->DeleteShownPage());
  EXPECT_NE(document->FindPageByName("Den"), nullptr);
  EXPECT_EQ(model->ObjectTabs().size(), 1u) << "the tabs come back";
  answer = IDYES;
  EXPECT_TRUE(model->DeleteShownPage());
  EXPECT_EQ(document->FindPageByName("Den"), nullptr);
  EXPECT_EQ(model->ShownPage(), "Hall");
  EXPECT_EQ(model->ObjectTabs().size(), 1u);
  EXPECT_EQ(model->ObjectTabs()[0]->PageName(), "Hall");
}

TEST_F(RemoteEditorTabsTest, ACopiedPageIsPastedWithItsEditedTextAndShown) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  Add<CText>(main, "Title", "InactiveStateText", 10)->GetInactivePropState(-1)->SetText("Hall");
  Open();
  model->OnTreeClick("Main");
  dynamic_cast<CHardBtnPropTextTab*>(Tab(kTabText))->SetFitQuestion([](const CString&) { return true; });
  Type(Tab(kTabText)->Grid(), 1, 1, "Den");
  ASSERT_TRUE(model->CopyShownPage());
  ASSERT_TRUE(model->PasteCopiedPages());
  EXPECT_NE(model->ShownPage(), "Main");
  CPrjItem* pasted = document->FindPageByName(model->ShownPage());
  ASSERT_NE(pasted, nullptr);
  ASSERT_EQ(model->ObjectTabs().size(), 1u);
  EXPECT_EQ(Tab(kTabText)->Grid().GetCellText(1, 1), "Den") << "the copy took the tab's edit";
  const auto& tree = model->TreePages();
  EXPECT_NE(std::find(tree.begin(), tree.end(), model->ShownPage()), tree.end()) << "the tree lists the copy";
}

TEST_F(RemoteEditorTabsTest, ANewPageIsShownAndBecomesTheFirstPageOfAProjectWithoutOneInWizardMode) {
  NewProject();
  document->CreatePageItem("Main", FALSE);
  Open();
  CPrjItem* made = document->CreatePageItem("Porch", FALSE);
  Add<CText>(made, "Title", "InactiveStateText", 10);
  ASSERT_TRUE(document->GetFirstPageName().IsEmpty());
  model->OnNewPageMade("Porch", true);
  EXPECT_EQ(model->ShownPage(), "Porch");
  EXPECT_EQ(document->GetFirstPageName(), "Porch");
  ASSERT_EQ(model->ObjectTabs().size(), 1u);
  const auto& tree = model->TreePages();
  EXPECT_NE(std::find(tree.begin(), tree.end(), CString("Porch")), tree.end());
}

}  // namespace
