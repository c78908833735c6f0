// The Remote Editor's object tabs without a window, on a handheld remote
// of the device database: which tabs a page gets, each tab's rows loaded
// from the page's objects, edited and written back on OK (one undo step
// with the keys), Cancel after another page was shown, the option list
// test and the paste rules of the manager's grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "qvapp/appmsgbox.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjects/displays.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/legend.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvui/msgbox.h"
#include "qvundo/actionhistory.h"
#include "qvapp/configtoollink.h"
#include "qvwinmodels/hardbuttonmgr.h"
#include "qvwinmodels/hardbtnproptabs.h"
#include "builtin_images_fixture.h"
#include "recordingtool_fixture.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows::hardkeys;

constexpr const char* kRemote = "ZDLX-4";

// A test first calls NewProject, then adds pages and objects, then Open, and then OnTreeClick to
// show a page, because the tabs are built from the page being shown. Message boxes never wait for
// a user: their texts collect in boxes and each is answered with the current value of answer.
class RemoteEditorTabsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    // The presenter captures this fixture, so the previous one is kept and must be put back in
    // TearDown before the fixture is gone.
    previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.GetString());
      return answer;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(previous);
    // The model was given a plain pointer to the document, so it goes first, then the document,
    // and the shell last.
    model.reset();
    document.reset();
    shell.reset();
    ShellTest::TearDown();
  }
  void NewProject(const char* panel = kRemote) {
    document = std::make_unique<CPrjDoc>();
    // A failed ASSERT leaves only this helper, not the test that called it, so the first failure
    // reported is the one to look at.
    ASSERT_TRUE(document->NewProjectOfType(Path(std::string("remote-") + panel + ".qvp"), panel));
    ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
  }
  template <typename Object>
  Object* Add(CPrjItem* page, const char* name, const char* options, int top) {
    // The rectangle is always 190 wide and 30 high (200 - 10, and top + 30 - top). Tests that need
    // an image size give it through the option list instead.
    auto* object = new Object(CRect(10, top, 200, top + 30), TRUE);
    object->SetObjectName(name);
    object->SetHardKeyOptions(options);
    object->SetPageItem(page);
    // The page is handed the raw pointer and the tests never delete it; they keep it only to look
    // at the object after edits, OK or undo.
    EXPECT_EQ(page->AddObject(object), 1);
    return object;
  }
  void Open() {
    // The keys of the project and of its pages are brought up to date before the model is made
    // from them. A second call in the same test replaces the model, and every tab or grid pointer
    // taken from the old one is then dead.
    document->SyncProjectHardKeys();
    document->SyncAllPageHardKeys();
    // The key count is that of ZDLX-4 whichever panel NewProject was given. A test that needs
    // another panel's count builds the model itself.
    model = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeysForPanel(kRemote));
    model->Initialise();
  }
  // The tab belongs to the model, and the set of tabs changes when another page is shown. Fetch it
  // again after each OnTreeClick instead of keeping the pointer.
  CHardBtnPropTab* Tab(int kind) {
    for (const auto& tab : model->ObjectTabs())
      if (tab->Kind() == kind) return tab.get();
    return nullptr;
  }
  static std::vector<std::string> Column(const CKeyGrid& grid, int column) {
    std::vector<std::string> texts;
    // Row 0 holds the headings, so entry i of the result is grid row i + 1: Column(grid, 0)[49] is
    // row 50.
    for (int r = 1; r < grid.RowCount(); ++r) texts.push_back(grid.GetCellText(r, column).GetString());
    return texts;
  }
  // Types the text into the cell as the grid's editor does.
  static void Type(CKeyGrid& grid, int row, int column, const char* text) {
    // A read-only cell does not start an edit, and the ASSERT then returns before EndCellEdit.
    // What the cell shows afterwards is up to the tab, which may refuse or replace the text.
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
  // There are three answers: 0 when the name is in the list, 1 when it is not, and -1 when the
  // list is empty or blank. Since 0 means found, the result must not be tested as a truth value.
  // Names are compared whole, so "AllowSignedValues" does not contain "AllowSignedValue".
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
  // Several object types share a tab, such as 5 and 11 on kind 2 and 25 and 39 on kind 1. Type 1
  // has no tab, which is kind 0.
  const std::pair<int, int> cases[] = {{2, 3},  {5, 2},  {11, 2}, {16, 5}, {18, 6},
                                       {19, 4}, {20, 7}, {25, 1}, {39, 1}, {1, 0}};
  for (auto [type, kind] : cases) EXPECT_EQ(TabKindForObjectType(type), kind) << type;
}

TEST(AlignmentTest, ValuesAndTextsTurnIntoEachOther) {
  // The two directions are not exact inverses: 0, 3 and 8 all read "Left", and a text that is not
  // known, such as "center" in lower case, becomes 0.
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
  // NewProject replaces the document the model points to, so the model has to go first.
  model.reset();
  NewProject("QLT-5000");
  document->CreatePageItem("Main", FALSE);
  document->SyncProjectHardKeys();
  // Open() would take the key count of the remote, so the steps are written out here with the wall
  // panel's own count.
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
  // Tab numbers start at 1 because 0 is the keys tab. The same 0 is returned for an object type
  // that has no tab on this page, as for type 18 below.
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
  // A plain text that names only its active state gets no row, unlike a legend, whose active state
  // is listed when it is named.
  CText* onlyActive = Add<CText>(main, "Hint", "ActiveStateText", 100);
  CLegend* caption = Add<CLegend>(main, "Caption", "InactiveStateText;ActiveStateText;Alignment", 60);
  CText* title = Add<CText>(main, "Title", "InactiveStateText; WordWrap", 10);
  title->GetInactivePropState(-1)->SetText("Living");
  // Justification 0 and 3 both read "Left". Starting from 0 makes it visible below that OK writes
  // the cell back as 3, even in a row whose Alignment was locked and never edited.
  title->GetInactivePropState(-1)->TextDisplay().m_nTextJustify = 0;
  caption->GetInactivePropState(-1)->SetText("Off");
  caption->GetActivePropState(-1)->SetText("On");
  footer->GetInactivePropState(-1)->SetText("Bottom");
  Open();
  model->OnTreeClick("Main");
  auto* tab = dynamic_cast<CHardBtnPropTextTab*>(Tab(kTabText));
  ASSERT_NE(tab, nullptr);
  CKeyGrid& grid = tab->Grid();
  // Title was added last and so comes first. Caption names both of its states and takes two rows.
  // Hint and Footer have none, so the row number is not the object's place on the page.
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

  // Answering the fit question here keeps the typed texts whatever their width and keeps the
  // message box out of this test.
  tab->SetFitQuestion([](const CString&) { return true; });
  Type(grid, 1, 1, "Kitchen");
  Type(grid, 3, 1, "Lit");
  Type(grid, 3, 4, "Right");
  // Column 2 holds the indirect text check. Row 2 is "Caption  (Inactive)", whose flag is expected
  // to be 1 after OK.
  EXPECT_TRUE(tab->OnGridClick(2, 2));
  EXPECT_TRUE(tab->IsModified());
  // The page counts as modified from the first edit on, although its objects have not changed yet.
  EXPECT_TRUE(main->IsModified());
  // Nothing reaches the objects before OK.
  EXPECT_EQ(title->GetInactivePropState(-1)->GetText(), "Living");

  // CommitForOk writes the rows into the objects and returns the step that can take them back. The
  // step is kept alive here because the test undoes it directly, without the document's history.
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
  // No comes before Yes on purpose: only while no edit has been accepted can the test see that a
  // refused text leaves the tab unmodified.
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
  // GetInactivePropState returns the base type; range, digits and symbol belong to the percent
  // state, hence the cast. Its result is used without a null check, so the lambda is for percent
  // objects only.
  auto state = [](CPercent* p) { return dynamic_cast<CPercentPropState*>(p->GetInactivePropState(-1)); };
  state(volume)->m_nRange = 0;
  state(volume)->m_nDecimalDigits = 0;
  state(bass)->SetSignedFeedback(0);
  Open();
  model->OnTreeClick("Main");
  auto* tab = dynamic_cast<CHardBtnPropPercentTab*>(Tab(kTabPercent));
  ASSERT_NE(tab, nullptr);
  CKeyGrid& grid = tab->Grid();
  // Bass was added last and takes row 1, Volume row 2. The edits below therefore go to Volume.
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"Bass", "Volume"}));
  // The last row's object (Volume) does not allow signed values.
  EXPECT_TRUE(tab->IsSignedColumnHidden());
  // A hidden column keeps its number and only loses its width, so columns 2 and 3 can still be
  // addressed by the same numbers.
  EXPECT_EQ(grid.GetColumnWidthAt(1), 0);
  EXPECT_EQ(grid.GetColumnWidthAt(4), 0);
  // The question is answered for each row: Bass allows signed values even though Volume, the last
  // row, has hidden the column.
  EXPECT_EQ(tab->SignedNotAllowed(1), 0);
  // The entry is a sample format, and its digits after the point are counted: "9.12" gives 2
  // decimal digits.
  Type(grid, 2, 2, "9.12");
  EXPECT_TRUE(main->IsModified());
  EXPECT_TRUE(tab->OnGridClick(2, 3));
  // The returned step is dropped at once. That does not undo anything: the values written by OK
  // stay, as the checks below show.
  model->CommitForOk();
  EXPECT_EQ(state(volume)->m_nDecimalDigits, 2);
  EXPECT_EQ(state(volume)->m_nRange, 0) << "the range the object had";
  EXPECT_EQ(state(volume)->m_bShowSymbol, 0);
}

// While the configuration tool drives the program, a tab's edits reach
// it: the row's object before and after the change, the project as
// modified, the object clicked as the selected one.
TEST_F(RemoteEditorTabsTest, WhileTheToolDrivesTheProgramATabsEditsAreReportedWithTheirObjects) {
  RecordingTool tool;
  using Lines = std::vector<std::string>;
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPercent* volume = Add<CPercent>(main, "Volume", "", 10);
  auto* state = dynamic_cast<CPercentPropState*>(volume->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  state->m_bShowSymbol = 0;
  document->SyncProjectHardKeys();
  document->SyncAllPageHardKeys();
  // Open() is written out because the tool link is to be in place before Initialise runs.
  model = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeysForPanel(kRemote));
  model->SetToolLink(&tool);
  model->Initialise();
  model->OnTreeClick("Main");
  // Take hands over the lines heard so far and starts again from none. What opening and showing
  // the page reported is thrown away here, so that the exact comparisons below see only the edits.
  tool.Take();
  CKeyGrid& grid = Tab(kTabPercent)->Grid();
  // An edit that ends as it began: heard of before, nothing after.
  Type(grid, 1, 2, grid.GetCellText(1, 2).GetString());
  // The first number of a "changed" line tells the moment: 0 before the change, 1 after it. An
  // edit that changes nothing has a 0 line without its 1 line.
  EXPECT_EQ(tool.Take(), (Lines{"changed Volume 0 0"}));
  EXPECT_FALSE(model->ToolChangesMade());
  Type(grid, 1, 2, "9.12");
  EXPECT_EQ(tool.Take(), (Lines{"changed Volume 0 0", "changed Volume 1 0", "project modified"}));
  EXPECT_TRUE(model->ToolChangesMade());
  // A click that toggles "Append %": the object takes it at once, for the
  // tool reads it as soon as it hears of it.
  EXPECT_TRUE(Tab(kTabPercent)->OnGridClick(1, 3));
  EXPECT_EQ(tool.Take(), (Lines{"changed Volume 0 0", "changed Volume 1 0", "project modified", "selected Volume 0"}));
  EXPECT_EQ(state->m_bShowSymbol, 1);
  // The 2 comes from the "9.12" typed before the click. That edit had only been reported; the
  // click then wrote the whole row into the object.
  EXPECT_EQ(state->m_nDecimalDigits, 2) << "the tab's rows went into the object with it";
  // OK's undo step takes it all back.
  std::unique_ptr<CActionStep> step = model->CommitForOk();
  ASSERT_NE(step, nullptr);
  document->AddUndoAction(std::move(step));
  document->Undo();
  EXPECT_EQ(state->m_bShowSymbol, 0);
}

TEST_F(RemoteEditorTabsTest, AnEditEndingWithTheTextItStartedWithMarksNothing) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  Add<CPercent>(main, "Volume", "", 10);
  Open();
  model->OnTreeClick("Main");
  // The flag is cleared after the page is shown, so nothing that building or showing the page did
  // to it can be mistaken for an effect of the edit.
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
  // Showing another page writes the rows of the one being left into its objects, because its tabs
  // go away. From here on Cancel can no longer just drop the tabs; it has to put the object's old
  // text back.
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
  // The panel is tested apart from the tab kind: in the QLT-5000 case both tabs are Text, so only
  // the panel can be the reason. Another remote, ZDLX-2, is accepted. Keys go only onto the keys
  // tab, and object rows only onto a tab of their own kind.
  for (const Case& c : cases) {
    boxes.clear();
    // CanPasteHere takes no argument and reads this shared context. Each case sets both fields, so
    // nothing is left over from the case before.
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
  // The layout index is what is recorded as pageKind; 4 is set just to be recognised in the
  // context below.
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
  // The text is copied out as a string because the grid it comes from belongs to Main's tab and is
  // no longer valid once "Other" is shown.
  const std::string copied = from.CopySelectionText();
  ASSERT_FALSE(copied.empty());
  model->OnTreeClick("Other");
  model->SetCurrentTab(1);
  CKeyGrid& to = Tab(kTabText)->Grid();
  to.SelectRange({1, 1, 1, 1});
  // The paste changes only the grid. The object Name receives "Lounge" from CommitForOk.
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
  // The tail has no full stop because the messages differ there: those for new, rename and delete
  // end in one, the one for paste does not.
  const std::string tail =
      ", an operation between Quorvel and Brevald is in progress.  Please try again in a few seconds";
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
    // A command is refused only when both hold, wizard mode and a pending exchange; either one
    // alone lets it run without a message.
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
    // New is offered even at the project level, where no page is selected. Rename needs a page,
    // and delete needs a page that is not the first one.
    const auto buttons = model->GetPageButtons();
    EXPECT_TRUE(buttons.newPage) << c.page;
    EXPECT_EQ(buttons.rename, c.rename) << c.page;
    EXPECT_EQ(buttons.remove, c.remove) << c.page;
  }
}

TEST_F(RemoteEditorTabsTest, WithEveryPageNumberTakenNewIsDisabledAndPasteRefusedWithItsMessage) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  Open();
  model->OnTreeClick("Main");
  // The page is copied while numbers are still free, so that the paste below has something to
  // paste and can fail only for want of a number.
  ASSERT_TRUE(model->CopyShownPage());
  // The numbers 3 to 254 taken by compiled pages, one by a page left out
  // of the compile: that one is free again.
  std::vector<CPrjItem*> pages{main};
  // Main and the 251 pages P4 to P254 make 252 pages, exactly as many as there are numbers from 3
  // to 254.
  for (int number = 4; number <= 254; ++number) {
    CString name;
    name.Format("P%d", number);
    pages.push_back(document->CreatePageItem(name, FALSE));
  }
  // Page i gets number i + 3: Main, at index 0, gets 3 and the last page, at index 251, gets 254.
  for (size_t i = 0; i < pages.size(); ++i) pages[i]->GetPageData()->m_nSlot = static_cast<int>(i) + 3;
  // 0 means that no number is free. It can never be a page number, since they start at 3.
  EXPECT_EQ(document->FindFreePageSlotNumber(), 0);
  EXPECT_FALSE(model->GetPageButtons().newPage);
  const size_t pagesBefore = pages.size();
  EXPECT_FALSE(model->PasteCopiedPages());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Cannot paste the selected page. The maximum number of pages has been reached");
  size_t now = 0;
  CPrjDocIterator walk(document.get());
  for (CPrjItem* page = walk.GetFirstPage(); page; page = walk.GetNextPage()) ++now;
  EXPECT_EQ(now, pagesBefore) << "nothing was pasted";
  // Index 10 holds number 13 (10 + 3), which is the free number expected next.
  pages[10]->GetPageData()->m_bCompile = 0;
  EXPECT_EQ(document->FindFreePageSlotNumber(), 13);
  EXPECT_TRUE(model->GetPageButtons().newPage);
  EXPECT_FALSE(model->RefusesPasteWithoutPageNumber());
  // Still the one message from the refused paste: with a free number the test for it stays silent.
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(RemoteEditorTabsTest, ThePageNumberDialogOffersTheNumbersNoCompiledPageHolds) {
  NewProject("ZDLX-6");
  CPrjDoc& project = *document;
  const struct {
    const char* name;
    int number;
    BOOL subpage;
    int compile;
  } pages[] = {{"Main", 3, FALSE, 1}, {"Den", 5, FALSE, 1}, {"Pop", 4, TRUE, 1}, {"Old", 4, FALSE, 0}};
  // "Pop" and "Old" both hold 4, but a subpage and a page left out of the compile do not block a
  // number. Only Main's 3 and Den's 5 are taken.
  for (const auto& p : pages) {
    CPageData& data = *project.CreatePageItem(p.name, p.subpage)->GetPageData();
    data.m_nSlot = p.number;
    data.m_bCompile = p.compile;
  }
  CPageSlotNumberModel numbers(&project);
  ASSERT_GE(numbers.Numbers().size(), 3u);
  EXPECT_EQ(std::vector<int>(numbers.Numbers().begin(), numbers.Numbers().begin() + 3), (std::vector<int>{4, 6, 7}));
  // There are 252 numbers from 3 to 254, less the two that are taken.
  EXPECT_EQ(numbers.Numbers().size(), 250u);
  // The lowest free number is chosen from the start, before the user selects one.
  EXPECT_EQ(numbers.GetNumber(), 4);
  numbers.OnSelchangeNumber("7");
  EXPECT_EQ(numbers.GetNumber(), 7);
  // Every number taken: the list is empty and none chosen.
  for (int n = 4; n <= 254; ++n)
    if (n != 5) project.CreatePageItem(CString(("P" + std::to_string(n)).c_str()), FALSE)->GetPageData()->m_nSlot = n;
  // The model reads the pages when it is made, so a new one is needed to see the pages just added.
  CPageSlotNumberModel none(&project);
  EXPECT_TRUE(none.Numbers().empty());
  EXPECT_EQ(none.GetNumber(), 0);
}

TEST_F(RemoteEditorTabsTest, TheNumberedTreeSortsByNumberMarksTheFirstPageAndOffersItsPageMenu) {
  NewProject("ZDLX-6");
  const std::pair<const char*, int> pages[] = {{"Main", 12}, {"Den", 3}, {"Hall", 5}};
  // The numbers are out of step with the order of creation and with the alphabet, so that only
  // sorting by number gives Den, Hall, Main.
  for (const auto& [name, number] : pages) document->CreatePageItem(name, FALSE)->GetPageData()->m_nSlot = number;
  document->MarkPageAsFirst(document->FindPageByName("Main"));
  Open();
  ASSERT_TRUE(model->IsTreeNumbered());
  EXPECT_EQ(model->TreeOrder(), (std::vector<CString>{"Den", "Hall", "Main"}));
  EXPECT_EQ(model->TreeItemText("Main"), "Page 12 - Main(First Page)");
  EXPECT_EQ(model->TreeItemText("Den"), "Page 3 - Den");
  // The item's text leads back to the page name without its number and without the first page
  // mark. The project level's text is its own name.
  EXPECT_EQ(model->TreeItemPage("Page 12 - Main(First Page)"), "Main");
  EXPECT_EQ(model->TreeItemPage(kProjectLevel), kProjectLevel);
  // The menu: none for the project level; the first page is neither left
  // out of the compile nor returnable; in wizard mode neither is offered
  // and no number is changed.
  EXPECT_FALSE(model->GetTreeMenu(kProjectLevel, false).offered);
  const auto first = model->GetTreeMenu("Main", false);
  EXPECT_TRUE(first.offered && first.markFirst && first.isFirst && first.changeNumber);
  EXPECT_FALSE(first.dontCompile || first.returnable);
  const auto den = model->GetTreeMenu("Den", false);
  EXPECT_TRUE(den.offered && den.markFirst && den.changeNumber && den.dontCompile && den.returnable &&
              den.isReturnable);
  EXPECT_FALSE(den.isFirst || den.notCompiled);
  const auto wizard = model->GetTreeMenu("Den", true);
  EXPECT_FALSE(wizard.changeNumber || wizard.dontCompile);
  EXPECT_TRUE(wizard.markFirst && wizard.returnable);

  // Renumbered: the order follows (numbers, not texts: 20 after 5).
  ASSERT_TRUE(model->SetTreePageNumber("Den", 20));
  // 254 is the highest page number; a number beyond it is refused and the page keeps the one it
  // has.
  EXPECT_FALSE(model->SetTreePageNumber("Den", 255));
  EXPECT_EQ(model->TreeOrder(), (std::vector<CString>{"Hall", "Main", "Den"}));
  // There is one first page at a time: marking Den takes the mark from Main, and both item texts
  // change.
  ASSERT_TRUE(model->MarkTreePageFirst("Den"));
  EXPECT_EQ(model->TreeItemText("Den"), "Page 20 - Den(First Page)");
  EXPECT_EQ(model->TreeItemText("Main"), "Page 12 - Main");
  ASSERT_TRUE(model->SetTreePageReturnable("Hall", false));
  EXPECT_EQ(document->FindPageByName("Hall")->GetPageData()->m_bReturnable, 0);
  // Left out of the compile, then taken back while another page holds its
  // number: it gets the first free one.
  CPageData& hall = *document->FindPageByName("Hall")->GetPageData();
  ASSERT_TRUE(model->SetTreePageCompiled("Hall", false));
  EXPECT_EQ(hall.m_bCompile, 0);
  EXPECT_TRUE(model->GetTreeMenu("Hall", false).notCompiled);
  // Porch may take 5 because Hall, now out of the compile, no longer holds it. With Porch on 5,
  // Main on 12 and Den on 20, the first free number for Hall is 3.
  document->CreatePageItem("Porch", FALSE)->GetPageData()->m_nSlot = 5;
  ASSERT_TRUE(model->SetTreePageCompiled("Hall", true));
  EXPECT_EQ(hall.m_nSlot, 3);
  // With every number taken it stays out, and says so.
  ASSERT_TRUE(model->SetTreePageCompiled("Hall", false));
  // Hall is set to 12, which Main holds, so it needs a new number to come back. The loop below
  // fills 3 to 254 except 5, 12 and 20, which Porch, Main and Den already have, and so none is
  // left.
  hall.m_nSlot = 12;
  for (int n = 3; n <= 254; ++n)
    if (n != 5 && n != 12 && n != 20)
      document->CreatePageItem(CString(("P" + std::to_string(n)).c_str()), FALSE)->GetPageData()->m_nSlot = n;
  EXPECT_FALSE(model->SetTreePageCompiled("Hall", true));
  EXPECT_EQ(hall.m_bCompile, 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Max pages are reached."}));
  // A remote whose pages carry no numbers: names alone, no page menu.
  model.reset();
  NewProject();
  document->CreatePageItem("Main", FALSE);
  Open();
  EXPECT_FALSE(model->IsTreeNumbered());
  EXPECT_EQ(model->TreeItemText("Main"), "Main");
  EXPECT_FALSE(model->GetTreeMenu("Main", false).offered);
}

TEST_F(RemoteEditorTabsTest, DeletingAPageAsksAndShowsTheNextOne) {
  NewProject();
  document->CreatePageItem("Main", FALSE);
  CPrjItem* den = document->CreatePageItem("Den", FALSE);
  Add<CText>(document->CreatePageItem("Hall", FALSE), "Title", "InactiveStateText", 10);
  document->MarkPageAsFirst(document->FindPageByName("Main"));
  Open();
  // The object is added after Open but before the page is shown. That is early enough, because the
  // tabs are built from the page's objects at the click.
  Add<CText>(den, "Title", "InactiveStateText", 10);
  model->OnTreeClick("Den");
  ASSERT_EQ(model->ObjectTabs().size(), 1u);
  answer = IDNO;
  // The tab count after No is checked as well, because a refused deletion must leave the page
  // shown as it was, with its tabs.
  EXPECT_FALSE(model->DeleteShownPage());
  EXPECT_NE(document->FindPageByName("Den"), nullptr);
  EXPECT_EQ(model->ObjectTabs().size(), 1u) << "the tabs come back";
  answer = IDYES;
  EXPECT_TRUE(model->DeleteShownPage());
  EXPECT_EQ(document->FindPageByName("Den"), nullptr);
  // With Den gone, the page after it is shown rather than the first page, and the tabs are those
  // of Hall's objects.
  EXPECT_EQ(model->ShownPage(), "Hall");
  EXPECT_EQ(model->ObjectTabs().size(), 1u);
  EXPECT_EQ(model->ObjectTabs()[0]->PageName(), "Hall");
}

// While the tool drives the program, the page commands' results are the
// tool's too: a paste and a rename are held by it (OK and Cancel keep
// them), the page shown after a deletion is told to it.
TEST_F(RemoteEditorTabsTest, WhileTheToolDrivesTheProgramThePageCommandsAreHeldByItAndShowItTheirPages) {
  RecordingTool tool;
  using Lines = std::vector<std::string>;
  NewProject();
  document->CreatePageItem("Main", FALSE);
  document->CreatePageItem("Den", FALSE);
  document->CreatePageItem("Hall", FALSE);
  document->MarkPageAsFirst(document->FindPageByName("Main"));
  document->SyncProjectHardKeys();
  document->SyncAllPageHardKeys();
  model = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeysForPanel(kRemote));
  model->SetToolLink(&tool);
  model->Initialise();
  model->OnTreeClick("Den");
  tool.Take();
  answer = IDYES;
  ASSERT_TRUE(model->DeleteShownPage());
  const Lines deleted = tool.Take();
  ASSERT_FALSE(deleted.empty());
  // Only the last line is checked, because a deletion may report other things before the page that
  // is shown in the end.
  EXPECT_EQ(deleted.back(), "page Hall");
  EXPECT_FALSE(model->ToolChangesMade()) << "the deletion is the document's";
  ASSERT_TRUE(model->CopyShownPage());
  ASSERT_TRUE(model->PasteCopiedPages());
  EXPECT_TRUE(model->ToolChangesMade());
  // The paste has set the flag, so it is cleared to let the rename below show that it sets the
  // flag too.
  model->SetToolChangesMade(false);
  tool.Take();
  CPrjItem* hall = document->FindPageByName("Hall");
  // The document renames the page first; the model is told afterwards, with the old name, since
  // the page already carries the new one.
  ASSERT_TRUE(document->RenamePageCommand(hall, "Lobby", TRUE, FALSE));
  model->OnPageRenamedHere(hall, "Hall");
  EXPECT_EQ(tool.Take(), (Lines{"renamed page Lobby from Hall", "renamed nothing from "}));
  EXPECT_TRUE(model->ToolChangesMade());
}

// The Remote Editor's tree marks the project level, the first page and
// which pages are compiled; in wizard mode, and outside the Remote Editor,
// its items have no pictures.
TEST_F(RemoteEditorTabsTest, TheRemoteEditorsTreeShowsTheFirstPageAndWhichPagesAreCompiled) {
  NewProject();
  document->CreatePageItem("Main", FALSE);
  // Whether a page is compiled decides between the last two pictures. The first page has a picture
  // of its own.
  document->CreatePageItem("Den", FALSE)->GetPageData()->m_bCompile = 0;
  document->CreatePageItem("Hall", FALSE);
  document->MarkPageAsFirst(document->FindPageByName("Main"));
  Open();
  ASSERT_TRUE(model->IsRemoteEditor());
  EXPECT_EQ(model->TreeItemImage(kProjectLevel), CHardButtonMgrModel::kTreeImageProject);
  EXPECT_EQ(model->TreeItemImage("Main"), CHardButtonMgrModel::kTreeImageFirstPage);
  EXPECT_EQ(model->TreeItemImage("Hall"), CHardButtonMgrModel::kTreeImageCompiled);
  EXPECT_EQ(model->TreeItemImage("Den"), CHardButtonMgrModel::kTreeImageNotCompiled);
  // A name that is no page has no picture, and -1 says so. The same value is used for every item
  // once a tool is linked, as below.
  EXPECT_EQ(model->TreeItemImage("Nowhere"), -1);
  RecordingTool tool;
  model->SetToolLink(&tool);
  EXPECT_EQ(model->TreeItemImage(kProjectLevel), -1);
  EXPECT_EQ(model->TreeItemImage("Main"), -1);
}

TEST(CopyLabelTest, ACopiedPageIsLabelledByItsFoldersWithoutTheMainPageMarker) {
  const std::pair<const char*, const char*> cases[] = {
      {"[Lobby] Main", "[Lobby]"},
      {"[A] [B] Den <Main page>", "[A] [B]"},
      {"[A] Den] x", "[A] Den]"},
      {"Main", ""},
      {"<Main page>[A]", "<Main page>[A]"},  // a marker at the start stays
      {"", ""},
  };
  // The label is everything up to the last closing bracket, so "[A] Den] x" gives "[A] Den]", and
  // "<Main page>[A]" stays whole because its last bracket is at the end. Without a bracket the
  // label is empty.
  for (const auto& [name, label] : cases) EXPECT_EQ(CHardButtonMgrModel::CopyLabelOf(name), label) << name;
}

TEST_F(RemoteEditorTabsTest, ACopiedPageIsPastedWithItsEditedTextAndShown) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  Add<CText>(main, "Title", "InactiveStateText", 10)->GetInactivePropState(-1)->SetText("Hall");
  Open();
  model->OnTreeClick("Main");
  dynamic_cast<CHardBtnPropTextTab*>(Tab(kTabText))->SetFitQuestion([](const CString&) { return true; });
  Type(Tab(kTabText)->Grid(), 1, 1, "Den");
  // Nothing was confirmed with OK before this copy, so the copy has to take in the text still
  // waiting in the tab's grid.
  ASSERT_TRUE(model->CopyShownPage());
  ASSERT_TRUE(model->PasteCopiedPages());
  EXPECT_NE(model->ShownPage(), "Main");
  // The name of the copy is chosen by the program, so it is taken from the page shown and not
  // written down here.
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
  // The page is made behind the model's back, after Open, as a dialog of its own would do it.
  // OnNewPageMade is what brings it into the tree and shows it.
  CPrjItem* made = document->CreatePageItem("Porch", FALSE);
  Add<CText>(made, "Title", "InactiveStateText", 10);
  // This is the precondition of the test: only a project without a first page gets the new one as
  // its first.
  ASSERT_TRUE(document->GetFirstPageName().IsEmpty());
  model->OnNewPageMade("Porch", true);
  EXPECT_EQ(model->ShownPage(), "Porch");
  EXPECT_EQ(document->GetFirstPageName(), "Porch");
  ASSERT_EQ(model->ObjectTabs().size(), 1u);
  const auto& tree = model->TreePages();
  EXPECT_NE(std::find(tree.begin(), tree.end(), CString("Porch")), tree.end());
}

// ---- Image ------------------------------------------------------------------------------

TEST_F(RemoteEditorTabsTest, TheImageTabListsTheStatesTheOptionListsNameAndOffersImagesOfTheObjectsSize) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  Add<CLegend>(main, "Plain", "", 200);
  Add<CLegend>(main, "Other", "InactiveStateText", 170);
  Add<CPanelImage>(main, "", "ImageSize=16x16;InactiveStateImage", 140);
  Add<CLegend>(main, "Only", "ImageSize=24x24; ActiveStateImage ", 100);
  Add<CLegend>(main, "Both", "ImageSize=24x24;InactiveStateImage;ActiveStateImage", 60);
  // Icon is added last and so becomes row 1. Its size, 16x16, differs from the legends' 24x24, so
  // the two rows must offer different images.
  Add<CPanelImage>(main, "Icon", "ImageSize=16x16;InactiveStateImage", 10);
  Open();
  model->OnTreeClick("Main");
  // Image first: the tabs come in the order Image, Text, List, Percent.
  ASSERT_FALSE(model->ObjectTabs().empty());
  EXPECT_EQ(model->ObjectTabs()[0]->Kind(), kTabImage);
  auto* tab = dynamic_cast<CHardBtnPropImageTab*>(Tab(kTabImage));
  // A failed cast also gives null, so this covers both a missing tab and a tab of another class.
  ASSERT_NE(tab, nullptr);
  CKeyGrid& grid = tab->Grid();
  // The objects from the last to the first; a legend without an option
  // list, or naming neither state, and an object without a name have no
  // row.
  EXPECT_EQ(Column(grid, 0),
            (std::vector<std::string>{"Icon", "Both  (Inactive)", "Both  (Active)", "Only  (Active)"}));
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"<None>", "<None>", "<None>", "<None>"}));
  EXPECT_TRUE(tab->AllowsImageLists(1));
  EXPECT_FALSE(tab->AllowsImageLists(2)) << "legends take no image lists";
  // The choices are looked at while the cell is being edited. Each of these edits is ended with
  // the text it began with, which is what lets the tab count as unmodified at the end.
  ASSERT_TRUE(grid.StartCellEdit(1, 1).started);
  // An image object takes the panel's lists of its size too.
  EXPECT_EQ(grid.GetCellAt(1, 1)->options, (std::vector<CString>{"<None>", "Lamp", "Fire", "(Image List) Fire"}));
  grid.EndCellEdit(1, 1, "<None>");
  ASSERT_TRUE(grid.StartCellEdit(2, 1).started);
  EXPECT_EQ(grid.GetCellAt(2, 1)->options, (std::vector<CString>{"<None>", "Lamp", "Black"}));
  grid.EndCellEdit(2, 1, "<None>");
  EXPECT_EQ(model->FindTabForObjectType(kTypeImage), 1);
  EXPECT_FALSE(tab->IsModified()) << "edits that end as they began";
}

TEST_F(RemoteEditorTabsTest, TheImageTabTakesBuiltInImagesAndRefusesWhatDoesNotFitItsRow) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CLegend* both = Add<CLegend>(main, "Both", "ImageSize=24x24;InactiveStateImage;ActiveStateImage", 60);
  CPanelImage* icon = Add<CPanelImage>(main, "Icon", "ImageSize=16x16;InactiveStateImage", 10);
  // The name is set before the page is shown, so it is already in row 3 when the tab loads. That
  // row is never edited below.
  both->GetActivePropState(-1)->SetImageName("Kept.bmp");
  Open();
  // OK needs this folder to turn a built-in image's file name into a full path.
  model->SetImagesFolder(Path("images"));
  model->OnTreeClick("Main");
  auto* tab = dynamic_cast<CHardBtnPropImageTab*>(Tab(kTabImage));
  ASSERT_NE(tab, nullptr);
  CKeyGrid& grid = tab->Grid();
  EXPECT_EQ(grid.GetCellText(3, 1), "Kept.bmp") << "a name the panel does not know shows as it is";
  struct Case {
    int row;
    const char* typed;
    const char* shown;
    const char* image;
    const char* message;
  } cases[] = {
      {1, "Fire", "Fire", "Fire16.bmp", ""},
      // Lamp in the legend's size.
      {2, "Lamp", "Lamp", "Lamp24.bmp", ""},
      // Fire is no image of 24x24: the cell takes its text back.
      {2, "Fire", "Lamp", "Lamp24.bmp", ""},
      {2, "(Image List) Fire", "Lamp", "Lamp24.bmp", "Image Lists are not valid for this entry"},
      {1, "<None>", "<None>", "", ""},
      {1, "Lamp", "Lamp", "Lamp16.bmp", ""},
  };
  // The cases build on each other: a refused entry falls back to the text the earlier case left.
  // The last one leaves Lamp16.bmp in row 1 and row 2 still has Lamp24.bmp, which are the images
  // OK writes.
  for (const Case& c : cases) {
    boxes.clear();
    Type(grid, c.row, 1, c.typed);
    EXPECT_EQ(grid.GetCellText(c.row, 1), c.shown) << c.typed;
    // The row knows a built-in image by its file name in the size of the object, so the same
    // "Lamp" is Lamp16.bmp in row 1 and Lamp24.bmp in row 2. The folder is added only on OK.
    EXPECT_EQ(tab->RowImage(c.row), c.image) << c.typed;
    EXPECT_EQ(boxes.empty() ? std::string() : boxes[0], c.message) << c.typed;
  }
  EXPECT_TRUE(tab->IsModified());
  EXPECT_EQ(icon->GetInactivePropState(-1)->GetImageName(), "") << "nothing before OK";
  std::unique_ptr<CActionStep> step = model->CommitForOk();
  ASSERT_NE(step, nullptr);
  const std::string folder = Path("images").GetString();
  EXPECT_EQ(icon->GetInactivePropState(0)->GetImageName(), (folder + "/Remote/Lamp16.bmp").c_str());
  EXPECT_EQ(both->GetInactivePropState(0)->GetImageName(), (folder + "/Remote/Lamp24.bmp").c_str());
  EXPECT_EQ(both->GetActivePropState(0)->GetImageName(), "Kept.bmp") << "a row left alone is not written";
  step->Undo();
  EXPECT_EQ(icon->GetInactivePropState(0)->GetImageName(), "");
}

TEST_F(RemoteEditorTabsTest, AnImportedImageIsWrittenWithItsPathAndACancelledImportLeavesNone) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPanelImage* icon = Add<CPanelImage>(main, "Icon", "ImageSize=16x16;InactiveStateImage", 10);
  Open();
  model->OnTreeClick("Main");
  CHardBtnPropTab* tab = Tab(kTabImage);
  ASSERT_NE(tab, nullptr);
  CString picked = Path("pictures/Sofa.png");
  // The picker holds picked by reference, so each later change of the variable changes what the
  // next import returns.
  tab->SetImportPicker([&] { return picked; });
  Type(tab->Grid(), 1, 1, kImportImage);
  EXPECT_EQ(tab->Grid().GetCellText(1, 1), "Sofa.png");
  // An empty path stands for a cancelled dialog. The cell does not go back to "Sofa.png" from the
  // import before; it becomes "<None>".
  picked.Empty();
  Type(tab->Grid(), 1, 1, kImportImage);
  EXPECT_EQ(tab->Grid().GetCellText(1, 1), "<None>");
  picked = Path("pictures/Sofa.png");
  Type(tab->Grid(), 1, 1, kImportImage);
  ASSERT_NE(model->CommitForOk(), nullptr);
  // An imported image keeps the full path that was picked and is not looked up under the images
  // folder.
  EXPECT_EQ(icon->GetInactivePropState(0)->GetImageName(), picked);
}

TEST_F(RemoteEditorTabsTest, AnImageOfTheProjectIsOfferedAfterThePanelsAndTaken) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPanelImage* icon = Add<CPanelImage>(main, "Icon", "ImageSize=16x16;InactiveStateImage", 10);
  std::filesystem::copy_file(QV_SOURCE_ROOT "/data/devices/Images/ZDLX5Main.png", Path("Sofa.png").GetString());
  // Loading the picture through the object makes it an image of the project; lying in the folder
  // would not be enough to be offered.
  ASSERT_NE(icon->LoadImageResource(document.get(), Path("Sofa.png"), TRUE), nullptr);
  Open();
  model->OnTreeClick("Main");
  CKeyGrid& grid = Tab(kTabImage)->Grid();
  ASSERT_TRUE(grid.StartCellEdit(1, 1).started);
  const std::vector<CString> choices = grid.GetCellAt(1, 1)->options;
  grid.EndCellEdit(1, 1, "<None>");
  // The index size() - 2 below would wrap around on a shorter list, so the test stops here first.
  ASSERT_GE(choices.size(), 2u);
  EXPECT_EQ(choices[choices.size() - 2], "Sofa.png");
  EXPECT_EQ(choices.back(), kImportImage) << "offered once the project has an image";
  // Chosen, the project's image is the row's (the panel has no image of
  // that name, which would refuse it).
  Type(grid, 1, 1, "Sofa.png");
  EXPECT_EQ(grid.GetCellText(1, 1), "Sofa.png");
  EXPECT_EQ(dynamic_cast<CHardBtnPropImageTab*>(Tab(kTabImage))->RowImage(1), "Sofa.png");
}

// ---- List -------------------------------------------------------------------------------

class RemoteEditorListTest : public RemoteEditorTabsTest {
 protected:
  // The page "Main" with a list of three items (the second with an
  // indirect text) and the pages "Living" and "Kitchen".
  void MakeList(bool withAnimation = false) {
    // A caller that uses the tab after showing another page has to fetch it again, because the
    // member still points to the old one.
    NewProject();
    main = document->CreatePageItem("Main", FALSE);
    document->CreatePageItem("Living", FALSE);
    document->CreatePageItem("Kitchen", FALSE);
    if (withAnimation) animation = Add<CAnimatedObject>(main, "Frames", "", 100);
    list = Add<CVerticalScrollList>(main, "Rooms", "", 10);
    // An empty item text means an indirect text, so the second item starts with its check set.
    for (const char* text : {"One", "", "Three"}) list->InsertListItem(-1)->m_strText = text;
    list->GetListItem(0)->m_strPageFlip = "Living";
    list->GetListItem(1)->m_strPageFlip = "(Return)";
    // No page is called "Gone". The tab shows such a flip as "(None)", and OK then writes "(None)"
    // into the item.
    list->GetListItem(2)->m_strPageFlip = "Gone";
    // 0 here means that the list gets its size at run time; the tab's SetSizeAtRunTime(false)
    // writes 1 on OK.
    list->m_bLogicNumberStatic = 0;
    list->m_nTotalItems = 3;
    Open();
    model->SetImagesFolder(Path("images"));
    model->OnTreeClick("Main");
    tab = dynamic_cast<CHardBtnPropListTab*>(Tab(kTabList));
    ASSERT_NE(tab, nullptr);
  }
  CPrjItem* main = nullptr;
  CVerticalScrollList* list = nullptr;
  CAnimatedObject* animation = nullptr;
  CHardBtnPropListTab* tab = nullptr;
};

// While the tool drives the program, a click on an item's row gives the
// item the row's text and page flip at once, told to the tool before and
// after; a row that matches its item tells only its selection.
TEST_F(RemoteEditorListTest, WhileTheToolDrivesTheProgramAClickedItemRowTakesItsTextAtOnce) {
  MakeList();
  RecordingTool tool;
  model->SetToolLink(&tool);
  // SetCellText changes the cell without an edit, so the tool hears nothing and the item keeps
  // "One". The click then finds a row that differs from its item.
  tab->Grid().SetCellText(1, CHardBtnPropListTab::kText, "Uno");
  tool.Take();
  tab->OnGridClick(1, CHardBtnPropListTab::kPageFlip);
  EXPECT_EQ(list->GetListItem(0)->m_strText, "Uno");
  const std::vector<std::string> heard = tool.Take();
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0].rfind("changed ", 0), 0u);
  // Only the end of the line is compared, because the object's own name is not the point here: " 0
  // 0" is the report before the change and " 1 0" the one after it.
  EXPECT_EQ(heard[0].substr(heard[0].size() - 4), " 0 0");
  EXPECT_EQ(heard[1].substr(heard[1].size() - 4), " 1 0");
  EXPECT_EQ(heard[2], "project modified");
  EXPECT_EQ(heard[3].rfind("selected ", 0), 0u);
  EXPECT_TRUE(model->ToolChangesMade());
  // The row and the item now agree, so the second click on the same cell has only its selection to
  // report.
  tab->OnGridClick(1, CHardBtnPropListTab::kPageFlip);
  EXPECT_EQ(tool.Take().size(), 1u) << "nothing to give the item";
}

// While the tool drives the program, the List tab's selection moved with
// the keys names the item of its row, and a row past the items tells the
// tool that nothing is selected; without the tool only the row changes.
TEST_F(RemoteEditorListTest, WhileTheToolDrivesTheProgramASelectionPastTheItemsSelectsNothing) {
  MakeList();
  // Row 5 is past the three items but within the grid's 50 rows, so it can still be the current
  // row.
  tab->OnGridSelChanged(5);
  EXPECT_EQ(tab->CurrentRow(), 5);
  RecordingTool tool;
  model->SetToolLink(&tool);
  tool.Take();
  tab->OnGridSelChanged(2);
  EXPECT_EQ(tab->CurrentRow(), 2);
  // The tool hears an item by its text. The second item's text is empty, which leaves the two
  // blanks in a row.
  EXPECT_EQ(tool.Take(), (std::vector<std::string>{"selected item  0"}));
  tab->OnGridSelChanged(4);
  EXPECT_EQ(tab->CurrentRow(), 4);
  EXPECT_EQ(tool.Take(), (std::vector<std::string>{"nothing selected 0"}));
  tab->OnGridSelChanged(3);
  EXPECT_EQ(tool.Take(), (std::vector<std::string>{"selected item Three 0"}));
}

// "Image Lists..." of the List tab: offered for the item rows while the
// items keep their own images; the list chosen shows in the row, joins
// every image cell's choices and is the item's image on OK.
TEST_F(RemoteEditorListTest, ImageListsIsOfferedForTheItemsAndTheChosenListIsTheItemsImage) {
  MakeList();
  const struct {
    int row;
    bool offered;
  } rows[] = {{0, false}, {1, true}, {3, true}, {4, false}, {50, false}};
  // Row 0 is the heading, 1 to 3 are the items, and 4 is the first row past them.
  for (const auto& r : rows) EXPECT_EQ(tab->CanChooseImageList(r.row), r.offered) << r.row;
  // A row without an image gives "<None>", not an empty name.
  EXPECT_EQ(tab->ImageListFileName(2), "<None>");
  const CString path = CPrjDoc::GetAoUserListsFolder() + "Rooms.ao";
  tab->SetRowImageList(2, "Rooms.ao", path);
  EXPECT_EQ(tab->Grid().GetCellText(2, 1), "(Image List*) Rooms");
  EXPECT_EQ(tab->RowImage(2), path);
  EXPECT_EQ(tab->ImageListFileName(2), "Rooms.ao");
  // Row 5 lies past the count and is read-only, but its choices have to know the new list as well,
  // in case the count is raised.
  const std::vector<CString>& choices = tab->Grid().GetCellAt(5, 1)->options;
  EXPECT_EQ(std::count(choices.begin(), choices.end(), CString("(Image List*) Rooms")), 1);
  tab->SetRowImageList(3, "Rooms.ao", path);
  EXPECT_EQ(std::count(choices.begin(), choices.end(), CString("(Image List*) Rooms")), 1) << "offered once";
  ASSERT_NE(model->CommitForOk(), nullptr);
  EXPECT_NE(list->GetListItem(1)->GetIconName(0).Find("Rooms.ao"), -1)
      << list->GetListItem(1)->GetIconName(0).GetString();
}

TEST_F(RemoteEditorListTest, ImageListsIsNotOfferedWhileAnAnimationTakesTheItemImages) {
  MakeList(true);
  EXPECT_FALSE(tab->CanChooseImageList(1));
  // The call is made in spite of the answer above, to show that the tab itself leaves the row
  // alone while an animation takes the images.
  tab->SetRowImageList(1, "Rooms.ao", "Rooms.ao");
  EXPECT_NE(tab->Grid().GetCellText(1, 1), "(Image List*) Rooms");
}

TEST_F(RemoteEditorListTest, TheListTabShowsTheItemsAndKeepsTheRowsPastTheCountReadOnly) {
  MakeList();
  CKeyGrid& grid = tab->Grid();
  // The 50 rows for items are there from the start, plus the heading row. The item count only
  // decides which of them can be edited.
  EXPECT_EQ(grid.RowCount(), 51);
  EXPECT_EQ(grid.GetCellText(0, 3), "Indirect Text");
  EXPECT_EQ(tab->ItemCount(), 3);
  EXPECT_EQ(tab->MaxItems(), 50);
  EXPECT_TRUE(tab->SizeAtRunTime());
  const std::vector<std::string> texts = Column(grid, 2), flips = Column(grid, 4);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3), (std::vector<std::string>{"One", "", "Three"}));
  EXPECT_EQ(std::vector<std::string>(flips.begin(), flips.begin() + 3),
            (std::vector<std::string>{"Living", "(Return)", "(None)"}));
  EXPECT_FALSE(grid.GetCellCheck(1, 3));
  EXPECT_TRUE(grid.GetCellCheck(2, 3)) << "an empty text is indirect";
  EXPECT_EQ(Column(grid, 0)[49], "50");
  // A list item cannot flip to its own page.
  EXPECT_EQ(tab->PageFlipChoices(), (std::vector<CString>{"(None)", "(Return)", "Living", "Kitchen"}));
  EXPECT_TRUE(grid.IsCellEditableAt(3, 2));
  EXPECT_FALSE(grid.IsCellEditableAt(4, 2));
  EXPECT_EQ(grid.GetCellAt(4, 2)->back, 0xE6E6E6u);
  // Unchecking the indirect text shows "Text", checking it empties it.
  EXPECT_TRUE(tab->OnGridClick(2, 3));
  EXPECT_EQ(grid.GetCellText(2, 2), "Text");
  EXPECT_TRUE(tab->OnGridClick(2, 3));
  EXPECT_EQ(grid.GetCellText(2, 2), "");
  EXPECT_TRUE(grid.GetCellCheck(2, 3));
}

TEST_F(RemoteEditorListTest, TheItemCountTakesNumbersUpToTheMaximumOnly) {
  MakeList();
  struct Case {
    const char* text;
    bool taken;
    int count;
  } cases[] = {
      {"007", false, 3}, {"51", false, 3}, {"x", false, 3}, {"-1", false, 3},
      {"0", true, 0},    {"", true, 0},    {"5", true, 5},  {"50", true, 50},
  };
  // The cases run in order on one tab. A refused text leaves the count of 3, and digits alone are
  // not enough: "007" is refused for its leading zeros. An empty text counts as 0.
  for (const Case& c : cases) {
    boxes.clear();
    EXPECT_EQ(tab->SetItemCountText(c.text), c.taken) << c.text;
    EXPECT_EQ(tab->ItemCount(), c.count) << c.text;
    EXPECT_EQ(boxes.empty() ? std::string() : boxes[0], c.taken ? "" : "Valid Entries are (0 - 50)") << c.text;
  }
  ASSERT_TRUE(tab->SetItemCountText("0"));
  for (int r = 1; r <= 50; ++r) EXPECT_FALSE(tab->Grid().IsCellEditableAt(r, 2)) << r;
  EXPECT_FALSE(tab->ClearPageFlip(1)) << "past the count";
  // Lowering the count to 0 and raising it again makes row 1 usable once more, and now its page
  // flip can be cleared.
  ASSERT_TRUE(tab->SetItemCountText("1"));
  EXPECT_TRUE(tab->ClearPageFlip(1));
  EXPECT_EQ(tab->Grid().GetCellText(1, 4), "(None)");
}

TEST_F(RemoteEditorTabsTest, APageLabelledAsAnAnimationListGetsNoListTab) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  Add<CVerticalScrollList>(main, "Rooms", "", 10);
  Open();
  model->OnTreeClick("Main");
  EXPECT_NE(Tab(kTabList), nullptr);
  // The label is looked at when the page is shown, so the test goes to the project level and back
  // before it asks again for the tab.
  main->SetLabelText("[Lists] :AnimationList:");
  model->OnTreeClick(kProjectLevel);
  model->OnTreeClick("Main");
  EXPECT_EQ(Tab(kTabList), nullptr);
}

TEST_F(RemoteEditorListTest, TheLayoutOfThePageSetsTheMostItems) {
  NewProject("ZDLX-5");
  main = document->CreatePageItem("Main", FALSE);
  // The layout has to be set before the page is shown, since the tab takes its maximum from it: 12
  // here, where the lists made by MakeList may have 50.
  main->GetPageData()->m_nLayoutIndex = 1;
  Add<CVerticalScrollList>(main, "Rooms", "", 10);
  Open();
  model->OnTreeClick("Main");
  tab = dynamic_cast<CHardBtnPropListTab*>(Tab(kTabList));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->MaxItems(), 12);
  EXPECT_FALSE(tab->SetItemCountText("007"));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "Valid Entries are (0 - 12)");
  // 13 is the first number too many and 12 the last one allowed. The message names the same limit.
  EXPECT_FALSE(tab->SetItemCountText("13"));
  EXPECT_TRUE(tab->SetItemCountText("12"));
}

TEST_F(RemoteEditorListTest, RaisingTheCountAndTypingTextsGivesTheListItsNewItemsOnOk) {
  MakeList();
  CKeyGrid& grid = tab->Grid();
  // The count is raised first because rows 4 and 5 are read-only until then and would not take the
  // texts typed below.
  ASSERT_TRUE(tab->SetItemCountText("5"));
  Type(grid, 4, 2, "Four");
  Type(grid, 5, 2, "Five");
  Type(grid, 1, 1, "Lamp");
  tab->SetRetainPosition(false);
  tab->SetSizeAtRunTime(false);
  EXPECT_EQ(list->GetListItemCount(), 3) << "nothing before OK";
  std::unique_ptr<CActionStep> step = model->CommitForOk();
  ASSERT_NE(step, nullptr);
  ASSERT_EQ(list->GetListItemCount(), 5);
  EXPECT_EQ(list->GetListItem(3)->m_strText, "Four");
  EXPECT_EQ(list->GetListItem(4)->m_strText, "Five");
  EXPECT_EQ(list->GetListItem(1)->m_strText, "") << "still indirect";
  EXPECT_EQ(list->GetListItem(2)->m_strPageFlip, "(None)") << "a flip to no page";
  EXPECT_EQ(list->m_nTotalItems, 5);
  // With a size that is no longer set at run time, the number of items shown follows the count of
  // 5.
  EXPECT_EQ(list->m_nDisplayItemNum, 5);
  EXPECT_EQ(list->m_bLogicNumberStatic, 1);
  EXPECT_EQ(list->m_bRetainLastPos, 0);
  const CString lamp = Path("images") + "/Remote/Lamp24.bmp";
  // A list item has one icon for each of four states, but the tab has one image cell. An image
  // chosen there goes into all four.
  for (int s = 0; s < 4; ++s) EXPECT_EQ(list->GetListItem(0)->GetIconName(s), lamp) << s;
  EXPECT_EQ(list->GetListItem(1)->GetIconName(0), "");
  // Undo has to take back the list's own settings along with the items, so the total is checked as
  // well as an icon.
  step->Undo();
  EXPECT_EQ(list->GetListItem(0)->GetIconName(0), "");
  EXPECT_EQ(list->m_nTotalItems, 3);
}

TEST_F(RemoteEditorListTest, AnItemWhoseImageIsLeftAloneKeepsItsFourStateImages) {
  MakeList();
  const char* states[] = {"Off.bmp", "On.bmp", "Busy.bmp", "Gone.bmp"};
  // The four names differ so that any state overwritten with another's image would be noticed.
  for (int s = 0; s < 4; ++s) list->GetListItem(0)->SetIconName(s, states[s]);
  // The icons were changed behind the tab, so the page is left and shown again to load them.
  // Leaving must not write the rows' images over them, as no image cell was edited.
  model->OnTreeClick("Living");
  model->OnTreeClick("Main");
  tab = dynamic_cast<CHardBtnPropListTab*>(Tab(kTabList));
  ASSERT_NE(tab, nullptr);
  // The cell shows only the first state's image. Writing it back blindly on OK would lose the
  // other three, so only a row whose image was changed, such as row 2, gets its icons written.
  EXPECT_EQ(tab->Grid().GetCellText(1, 1), "Off.bmp");
  Type(tab->Grid(), 1, 2, "Uno");
  Type(tab->Grid(), 2, 1, "Lamp");
  ASSERT_NE(model->CommitForOk(), nullptr);
  EXPECT_EQ(list->GetListItem(0)->m_strText, "Uno");
  for (int s = 0; s < 4; ++s) EXPECT_EQ(list->GetListItem(0)->GetIconName(s), states[s]) << s;
  const CString lamp = Path("images") + "/Remote/Lamp24.bmp";
  for (int s = 0; s < 4; ++s) EXPECT_EQ(list->GetListItem(1)->GetIconName(s), lamp) << s;
}

TEST_F(RemoteEditorListTest, PageFlipsAndImagesThatAreNoChoiceAreRefusedWithTheirMessages) {
  MakeList();
  CKeyGrid& grid = tab->Grid();
  struct Case {
    int column;
    const char* typed;
    const char* shown;
    const char* message;
  } cases[] = {
      {4, "Kitchen", "Kitchen", ""},
      {4, "Main", "(None)", ""},
      {4, "Nowhere", "(None)", "'Nowhere' is not a valid page flip for this project."},
      {4, "(Return)", "(Return)", ""},
      {4, "", "(None)", ""},
      {1, "Fire", "<None>", "'Fire' is not valid for this list of images."},
      {1, "Black", "Black", ""},
      {1, "(Image List) Fire", "Black", "'(Image List) Fire' is not valid for this list of images."},
      {2, kTokenChecked, "One", ""},
  };
  // Each case starts from what the one before it left in row 1. The list's own page is turned into
  // "(None)" without a message, while a page that does not exist is named in one. A refused image
  // keeps the one before: "<None>" first, then "Black".
  for (const Case& c : cases) {
    boxes.clear();
    Type(grid, 1, c.column, c.typed);
    EXPECT_EQ(grid.GetCellText(1, c.column), c.shown) << c.typed;
    EXPECT_EQ(boxes.empty() ? std::string() : boxes[0], c.message) << c.typed;
  }
}

TEST_F(RemoteEditorListTest, MoveUpMoveDownAndClearWorkOnTheCurrentRow) {
  MakeList();
  CKeyGrid& grid = tab->Grid();
  tab->SetCurrentRow(1);
  EXPECT_FALSE(tab->GetButtons().moveUp);
  EXPECT_TRUE(tab->GetButtons().moveDown);
  // The two rows change places and the current row goes along, so pressing the button again would
  // move the same item further. The texts go from One, empty, Three to empty, One, Three.
  EXPECT_TRUE(tab->MoveDown());
  EXPECT_EQ(tab->CurrentRow(), 2);
  EXPECT_EQ(grid.GetCellText(1, 2), "");
  // The indirect check travels with its row; otherwise an empty text would stand beside a cleared
  // check.
  EXPECT_TRUE(grid.GetCellCheck(1, 3));
  EXPECT_EQ(grid.GetCellText(2, 2), "One");
  EXPECT_EQ(grid.GetCellText(2, 4), "Living");
  tab->SetCurrentRow(3);
  EXPECT_FALSE(tab->GetButtons().moveDown) << "the last item";
  // Now row 3 changes places with row 2, which gives empty, Three, One.
  EXPECT_TRUE(tab->MoveUp());
  EXPECT_EQ(grid.GetCellText(2, 2), "Three");
  EXPECT_EQ(grid.GetCellText(3, 2), "One");
  // With no cells selected, Clear works on the current row.
  grid.ClearSelection();
  tab->SetCurrentRow(3);
  tab->Clear();
  // A cleared row gets the word "Text" and not an empty cell, since an empty text would make the
  // item indirect.
  EXPECT_EQ(grid.GetCellText(3, 2), "Text");
  EXPECT_EQ(grid.GetCellText(3, 4), "(None)");
  tab->SetCurrentRow(4);
  EXPECT_FALSE(tab->GetButtons().clear) << "past the count";
  ASSERT_NE(model->CommitForOk(), nullptr);
  EXPECT_EQ(list->GetListItem(0)->m_strText, "");
  EXPECT_EQ(list->GetListItem(1)->m_strText, "Three");
  EXPECT_EQ(list->GetListItem(2)->m_strText, "Text");
  EXPECT_EQ(list->GetListItem(2)->m_strPageFlip, "(None)");
}

// While the tool drives the program it hears which two items changed
// places, as the list has them (a row past the items names none).
TEST_F(RemoteEditorListTest, WhileTheToolDrivesTheProgramMovedRowsNameTheTwoItemsThatChangedPlaces) {
  MakeList();
  RecordingTool tool;
  model->SetToolLink(&tool);
  tool.Take();
  tab->SetCurrentRow(1);
  ASSERT_TRUE(tab->MoveDown());
  tab->SetCurrentRow(3);
  ASSERT_TRUE(tab->MoveUp());
  tab->SetCurrentRow(1);
  // The first row cannot move up, so this call must add no third line to the swaps.
  EXPECT_FALSE(tab->MoveUp());
  std::vector<std::string> swaps;
  for (const std::string& line : tool.Take())
    if (line.rfind("swapped", 0) == 0) swaps.push_back(line);
  // The rows have moved, but the list itself changes only on OK and still reads One, empty, Three.
  // So Three is reported as swapped with the list's second item, whose text is empty, although row
  // 2 showed One by then.
  EXPECT_EQ(swaps, (std::vector<std::string>{"swapped item One item ", "swapped item Three item "}));
  // The model lives on until TearDown while the tool ends with this test, so the link is dropped
  // first.
  model->SetToolLink(nullptr);
}

TEST_F(RemoteEditorListTest, WithAnAnimationTheImagesGoIntoItsFramesWithTheDefaultBetween) {
  MakeList(true);
  ASSERT_EQ(tab->AnimationObject(), animation);
  CKeyGrid& grid = tab->Grid();
  boxes.clear();
  Type(grid, 2, 1, "(Image List) Fire");
  ASSERT_EQ(boxes.size(), 1u);
  // The message differs from that of a list without an animation, although the same entry is
  // typed.
  EXPECT_EQ(boxes[0], "Image Lists are not supported in this list. '(Image List) Fire' is not valid entry.");
  EXPECT_EQ(grid.GetCellText(2, 1), "<None>");
  // The animation's size (190x30) has none of the panel's images: its
  // frames take the images of the list's size.
  animation->SetHardKeyOptions("ImageSize=24x24");
  list->SetHardKeyOptions("ImageSize=24x24");
  // The sizes are read when the page is shown, so it is left and opened again after the options
  // have changed.
  model->OnTreeClick("Living");
  model->OnTreeClick("Main");
  tab = dynamic_cast<CHardBtnPropListTab*>(Tab(kTabList));
  ASSERT_NE(tab, nullptr);
  Type(tab->Grid(), 1, 1, "Lamp");
  Type(tab->Grid(), 3, 1, "Lamp");
  ASSERT_NE(model->CommitForOk(), nullptr);
  const CString lamp = Path("images") + "/Remote/Lamp24.bmp", black = Path("images") + "/Remote/Black24.bmp";
  // There is one frame more than there are items: frame 0 is the default image, and frame n
  // belongs to row n. Row 2 was left at "<None>" and gets the default, Black, as well.
  ASSERT_EQ(animation->GetFrameCount(), 4);
  EXPECT_EQ(animation->GetFrameName(0), black);
  EXPECT_EQ(animation->GetFrameName(1), lamp);
  EXPECT_EQ(animation->GetFrameName(2), black);
  EXPECT_EQ(animation->GetFrameName(3), lamp);
  EXPECT_EQ(list->GetListItem(0)->GetIconName(0), "") << "the items keep no image";
}

TEST_F(RemoteEditorListTest, AListThatHidesItsIndirectTextsHidesTheColumnInTheTab) {
  NewProject();
  main = document->CreatePageItem("Main", FALSE);
  list = Add<CVerticalScrollList>(main, "Rooms", "HideIndirectText", 10);
  list->InsertListItem(-1)->m_strText = "One";
  Open();
  model->OnTreeClick("Main");
  const int listTab = model->FindTabForObjectType(kTypeScrollList);
  ASSERT_GT(listTab, 0);
  // The questions below take only a column number and are answered for the current tab, so the
  // List tab has to be chosen first.
  model->SetCurrentTab(listTab);
  EXPECT_TRUE(model->IsColumnHidden(CHardBtnPropListTab::kIndirect));
  // A hidden column must also be skipped on a paste and be locked; hiding alone would still let
  // pasted text reach it.
  EXPECT_TRUE(model->IsColumnSkippedOnPaste(CHardBtnPropListTab::kIndirect));
  EXPECT_TRUE(model->IsColumnLocked(CHardBtnPropListTab::kIndirect));
}

TEST_F(RemoteEditorTabsTest, ThePagePreviewIsThePictureOfTheShownPagesLayout) {
  NewProject("ZDLX-5");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* plain = document->CreatePageItem("Plain", FALSE);
  main->GetPageData()->m_nLayoutIndex = 1;
  plain->GetPageData()->m_nLayoutIndex = 0;
  Open();
  const CString folder = QV_SOURCE_ROOT "/data/devices/Images";
  EXPECT_EQ(model->PagePreviewPath(folder), "") << "the project level";
  model->OnTreeClick("Main");
  EXPECT_EQ(model->PagePreviewPath(folder), folder + "/ZDLX5Main.png");
  // Without a folder there is no path at all, instead of a path that begins with a slash.
  EXPECT_EQ(model->PagePreviewPath(CString()), "");
  model->OnTreeClick("Plain");
  EXPECT_EQ(model->PagePreviewPath(folder), "") << "no layout";
  // A layout the panel does not have.
  plain->GetPageData()->m_nLayoutIndex = 7;
  EXPECT_EQ(model->PagePreviewPath(folder), "");
}

// The image lists of the panel ("~Fire.ao" in the common folder) and of
// the user (in the user's folder, offered when their display image is one
// of the panel's of the row's size) in an image object's drop-down, and the
// list file a choice stands for.
class RemoteEditorImageListTest : public RemoteEditorTabsTest {
 protected:
  void SetUp() override {
    // The base class opens the device database first; the test's own set of built-in images is put
    // in place only after that.
    RemoteEditorTabsTest::SetUp();
    images = Path("images").GetString();
    hardkeytest::UseBuiltInImages(images, Path("data").GetString());
    const std::string user = CPrjDoc::GetAoUserListsFolder().GetString();
    Write(user + "Mine.ao", "[SubFolder]\r\nDir=Remote\r\n[Display Image]\r\nDisplay=Lamp16.bmp\r\n");
    Write(user + "Large.ao", "[SubFolder]\r\nDir=Remote\r\n[Display Image]\r\nDisplay=Lamp24.bmp\r\n");
    // The file Other.bmp does exist in the folder, so this list can be left out only because the
    // panel does not know the image.
    Write(user + "Stranger.ao", "[SubFolder]\r\nDir=Remote\r\n[Display Image]\r\nDisplay=Other.bmp\r\n");
    // The files hold just two letters and no picture, so they serve to be found and not to be
    // measured.
    for (const char* name : {"Lamp16.bmp", "Lamp24.bmp", "Other.bmp"}) Write(images + "/Remote/" + name, "BM");
  }
  void TearDown() override {
    // The set of built-in images lives outside this fixture, so it is given up before the base
    // class clears away the rest.
    hardkeytest::ForgetBuiltInImages();
    RemoteEditorTabsTest::TearDown();
  }
  static void Write(const std::string& path, const char* text) {
    // The stream would not create missing folders, and the user's list folder may not be there
    // yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // The page "Main" with the legend "Caption" and the image "Icon" (the
  // image's row first), shown in the manager; the Image tab.
  CHardBtnPropImageTab* OpenCaptionAndIcon(CPanelImage*& icon) {
    NewProject();
    CPrjItem* main = document->CreatePageItem("Main", FALSE);
    Add<CLegend>(main, "Caption", "ImageSize=16x16;InactiveStateImage", 60);
    icon = Add<CPanelImage>(main, "Icon", "ImageSize=16x16;InactiveStateImage", 10);
    Open();
    model->SetImagesFolder(images.c_str());
    model->OnTreeClick("Main");
    return dynamic_cast<CHardBtnPropImageTab*>(Tab(kTabImage));
  }
  std::string images;
};

TEST_F(RemoteEditorImageListTest, AnImageObjectIsOfferedTheListsOfItsSizeAndKeepsTheListChosen) {
  CPanelImage* icon = nullptr;
  CHardBtnPropImageTab* tab = OpenCaptionAndIcon(icon);
  ASSERT_NE(tab, nullptr);
  CKeyGrid& grid = tab->Grid();
  ASSERT_TRUE(grid.StartCellEdit(1, 1).started);
  // Of the user's three lists only Mine is offered: Large shows a 24x24 image in a 16x16 row, and
  // Stranger an image that is not the panel's.
  EXPECT_EQ(grid.GetCellAt(1, 1)->options,
            (std::vector<CString>{"<None>", "Lamp", "Fire", "(Image List) Fire", "(Image List*) Mine"}));
  grid.EndCellEdit(1, 1, "<None>");
  // The legend takes no lists: none offered.
  ASSERT_TRUE(grid.StartCellEdit(2, 1).started);
  EXPECT_EQ(grid.GetCellAt(2, 1)->options, (std::vector<CString>{"<None>", "Lamp", "Fire"}));
  grid.EndCellEdit(2, 1, "<None>");

  Type(grid, 1, 1, "(Image List) Fire");
  EXPECT_EQ(tab->RowImage(1), (images + "/Common/AO Files/~Fire.ao").c_str());
  Type(grid, 1, 1, "(Image List*) Mine");
  const CString mine = CPrjDoc::GetAoUserListsFolder() + "Mine.ao";
  EXPECT_EQ(tab->RowImage(1), mine);
  // A list name that would leave its folder is no list.
  Type(grid, 1, 1, "(Image List*) ../../Mine");
  // The cell falls back to the list chosen just before, and the file behind it stays the same, so
  // nothing of the refused name can reach the object on OK.
  EXPECT_EQ(grid.GetCellText(1, 1), "(Image List*) Mine");
  EXPECT_EQ(tab->RowImage(1), mine);
  ASSERT_NE(model->CommitForOk(), nullptr);
  EXPECT_EQ(icon->GetInactivePropState(0)->GetImageName(), mine);
  // Opened again, the row shows the list by its name.
  Open();
  model->SetImagesFolder(images.c_str());
  model->OnTreeClick("Main");
  EXPECT_EQ(Tab(kTabImage)->Grid().GetCellText(1, 1), "(Image List*) Mine");
}

// "Image Lists..." of the Image tab: only the image object's row takes a
// list; the list chosen in the dialog shows in the row and is the state's
// image on OK.
TEST_F(RemoteEditorImageListTest, TheListChosenInImageListsIsTheImagesOnOk) {
  CPanelImage* icon = nullptr;
  CHardBtnPropImageTab* tab = OpenCaptionAndIcon(icon);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->ImageListObject(1), icon);
  EXPECT_EQ(tab->ImageListObject(2), nullptr) << "a legend takes no list";
  // Row 3 does not exist; the answer is null as for a row that takes no list.
  EXPECT_EQ(tab->ImageListObject(3), nullptr);
  int width = 0, height = 0;
  // The size comes from the object's "ImageSize=16x16" and not from its rectangle of 190 by 30.
  tab->ImageListKeySize(1, width, height);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);
  Type(tab->Grid(), 1, 1, "(Image List) Fire");
  // The file name keeps the tilde of a list from the common folder and has no path.
  EXPECT_EQ(tab->ImageListFileName(1), "~Fire.ao");
  const CString mine = CPrjDoc::GetAoUserListsFolder() + "Mine.ao";
  tab->SetImageListChosen(1, "Mine.ao", mine);
  EXPECT_EQ(tab->Grid().GetCellText(1, 1), "(Image List*) Mine");
  // The legend's row ignores the call, so its cell stays at "<None>".
  tab->SetImageListChosen(2, "Mine.ao", mine);
  EXPECT_EQ(tab->Grid().GetCellText(2, 1), "<None>");
  ASSERT_NE(model->CommitForOk(), nullptr);
  EXPECT_EQ(icon->GetInactivePropState(0)->GetImageName(), mine);
}

TEST_F(RemoteEditorImageListTest, AnEntryOfTheImageListPreviewsThePictureItNamesInTheRowsSize) {
  NewProject();
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  Add<CPanelImage>(main, "Icon", "ImageSize=16x16;InactiveStateImage", 10);
  // Badge is added last and is row 1 with 24x24; Icon is row 2 with 16x16. So the same entry
  // "Lamp" has to lead to two files.
  Add<CPanelImage>(main, "Badge", "ImageSize=24x24;InactiveStateImage", 60);
  Open();
  model->SetImagesFolder(images.c_str());
  model->OnTreeClick("Main");
  CHardBtnPropTab* tab = Tab(kTabImage);
  ASSERT_NE(tab, nullptr);
  const std::string remote = images + "/Remote/";
  const struct {
    int row;
    const char* entry;
    std::string path;
  } cases[] = {
      {1, "Lamp", remote + "Lamp24.bmp"},  // the rows run from the last object
      {2, "Lamp", remote + "Lamp16.bmp"},
      {2, "3] Lamp", remote + "Lamp16.bmp"},
      {2, "Fire", ""},  // no picture file in the folder
      {2, "<None>", ""},
      {2, kImportImage, ""},
      {2, "(Image List) Fire", ""},
      {9, "Lamp", ""},
  };
  // An entry may carry a number and a bracket in front, and "3] Lamp" is looked up as "Lamp".
  // Entries that stand for no single picture, and a row that does not exist, give an empty path.
  for (const auto& c : cases)
    EXPECT_EQ(std::string(tab->PreviewImagePath(c.row, c.entry).GetString()), c.path) << c.row << " " << c.entry;
}

}  // namespace
