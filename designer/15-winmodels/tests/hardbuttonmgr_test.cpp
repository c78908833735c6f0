// The hard-key manager without its window, on projects of the device
// database: loading and storing the key rows, the grid's colours and locks,
// editing joins and page flips (per compiler type), the use-project
// checks, Cancel after several pages, OK's undo step, applying keys to
// every page and the changes the document reports while it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "qvdocument/toolsession.h"
#include "qvapp/app.h"
#include "qvapp/configtoollink.h"
#include "qvbridge/flashcontainer.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvpanelcaps/pnl.h"
#include "recording_combo.h"
#include "qvsettings/profile.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/hardbuttonmgr.h"
#include "recordingtool_fixture.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows::hardkeys;

class HardButtonMgrTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
  }
  void TearDown() override {
    model.reset();
    document.reset();
    shell.reset();
    ShellTest::TearDown();
  }
  // A project of the panel with the pages Main, Audio (own keys), Setup
  // (the project's keys) and the subpage Pop; the manager open on it.
  CHardButtonMgrModel& Open(const char* panel = "QLT-5000") {
    document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&shell->GetProjectContext());
    EXPECT_TRUE(document->NewProjectOfType(Path(std::string("p-") + panel + ".qvp"), panel));
    EXPECT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    for (const char* name : {"Main", "Audio", "Setup"}) document->CreatePageItem(name, FALSE);
    document->CreatePageItem("Pop", TRUE);
    Page("Main").m_bUseProjectKeys = 0;
    Page("Audio").m_bUseProjectKeys = 0;
    document->SyncProjectHardKeys();
    document->SyncAllPageHardKeys();
    for (const char* name : {"Main", "Audio", "Setup"}) document->SyncPageHardKeys(document->FindPageByName(name));
    for (int i = 0; i < ProjectKeys().m_nHardKeyCount; ++i) {
      ProjectKey(i).m_strJoin.Format("%d", 100 + i);
      ProjectKey(i).m_strPageFlip = "Main";
    }
    for (const char* name : {"Main", "Audio"}) {
      CPageData& data = Page(name);
      for (int i = 0; i < data.m_nHardKeyCount; ++i)
        data.m_hardKeys[static_cast<size_t>(i)]->m_strJoin.Format("%d", 200 + i);
    }
    model = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeys());
    model->Initialise();
    return *model;
  }
  // The manager opened again on the project as it is now.
  CHardButtonMgrModel& Reopen() {
    model.reset();
    model = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeys());
    model->Initialise();
    return *model;
  }
  CPageData& Page(const char* name) { return *document->FindPageByName(name)->GetPageData(); }
  HARDKEYS& PageKey(const char* name, int i) { return *Page(name).m_hardKeys[static_cast<size_t>(i)]; }
  CPrjData& ProjectKeys() { return *document->GetPrjData(); }
  HARDKEYS& ProjectKey(int i) { return *ProjectKeys().m_hardKeys[static_cast<size_t>(i)]; }
  // Types a text into a cell as the in-place editor ends.
  int Type(int row, int column, const char* text) {
    model->Grid().StartCellEdit(row, column);
    return model->Grid().EndCellEdit(row, column, text);
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CPrjDoc> document;
  std::unique_ptr<CHardButtonMgrModel> model;
};

TEST_F(HardButtonMgrTest, OpensOnTheProjectLevelWithTheKeyNamesAndColumns) {
  CHardButtonMgrModel& m = Open();
  EXPECT_EQ(m.ShownPage(), kProjectLevel);
  EXPECT_EQ(m.Caption(), "Hard Button Manager - p-QLT-5000.qvp");
  EXPECT_EQ(m.KeyNames(), (std::vector<CString>{"Menu", "Up", "Down", "Left", "Right", "Power"}));
  EXPECT_EQ(m.TreePages(), (std::vector<CString>{"Audio", "Main", "Setup"}));
  CKeyGrid& grid = m.Grid();
  ASSERT_EQ(grid.RowCount(), 7);
  for (int c = 0; c < grid.ColumnCount(); ++c) EXPECT_EQ(grid.GetCellText(0, c), KeyColumnHeader(c));
  EXPECT_EQ(grid.GetCellText(1, kColJoin), "100");
  EXPECT_EQ(grid.GetCellText(1, kColPageFlip), "Main");
  // The project level: column 1 grey and closed; the others open.
  EXPECT_EQ(grid.GetCellAt(1, kColUseProject)->back, kProjectCell);
  EXPECT_FALSE(grid.IsCellEditableAt(1, kColUseProject));
  EXPECT_EQ(grid.GetCellAt(1, kColJoin)->back, kNormalCell);
  EXPECT_TRUE(grid.IsCellEditableAt(1, kColJoin));
  // The battery-saving options are not offered on this panel.
  EXPECT_TRUE(m.IsColumnHidden(kColPulse));
  EXPECT_TRUE(m.IsColumnHidden(kColKeypad));
  EXPECT_FALSE(m.IsUseProjectCheckShown());
}

TEST_F(HardButtonMgrTest, APageShowsItsOwnKeysOrTheProjectsGreyAndLocked) {
  CHardButtonMgrModel& m = Open();
  m.OnTreeClick("Main");
  CKeyGrid& grid = m.Grid();
  EXPECT_TRUE(m.IsUseProjectCheckShown());
  EXPECT_FALSE(m.UseProject());
  EXPECT_EQ(grid.GetCellText(2, kColJoin), "201");
  EXPECT_EQ(grid.GetCellAt(2, kColJoin)->back, kNormalCell);
  // The page flip choices leave out the page itself and the subpage.
  EXPECT_EQ(m.PageFlipChoices(), (std::vector<CString>{"(None)", "(Return)", "Audio", "Setup"}));
  // A key that follows the project shows its values, greyed and closed.
  PageKey("Main", 2).m_nKeyInt0 = 1;
  PageKey("Main", 2).m_strPageFlip = "Audio";
  Reopen().OnTreeClick("Main");
  CKeyGrid& again = model->Grid();
  EXPECT_EQ(again.GetCellText(3, kColJoin), "102");
  EXPECT_TRUE(again.GetCellCheck(3, kColUseProject));
  EXPECT_EQ(again.GetCellAt(3, kColJoin)->back, kProjectCell);
  EXPECT_FALSE(again.IsCellEditableAt(3, kColJoin));
  EXPECT_TRUE(again.IsCellEditableAt(3, kColUseProject));
  // The page that uses the project's keys: everything grey and fixed.
  model->OnTreeClick("Setup");
  EXPECT_TRUE(model->UseProject());
  EXPECT_EQ(again.GetCellAt(1, kColPageFlip)->back, kProjectCell);
  EXPECT_NE(again.GetCellState(1, kColPageFlip) & kStateFixed, 0u);
  EXPECT_FALSE(model->CanEditCell(1, kColTemplate));
}

TEST_F(HardButtonMgrTest, AKeyFlippingToItsOwnPageShowsAndStoresNone) {
  Open();
  PageKey("Main", 0).m_strPageFlip = "main";
  model->OnTreeClick("Main");
  EXPECT_EQ(model->Grid().GetCellText(1, kColPageFlip), "(None)");
  EXPECT_EQ(PageKey("Main", 0).m_strPageFlip, "(None)");
}

TEST_F(HardButtonMgrTest, JoinTextsAreCheckedByTheCompilerType) {
  struct Case {
    const char* panel;
    const char* text;
    bool accepted;
    const char* stored;  // the key's join afterwards
  } cases[] = {
      {"QLT-5000", "65535", true, "65535"}, {"QLT-5000", "65536", false, "200"}, {"QLT-5000", "12a", false, "200"},
      {"QLT-5000", "-5", false, "200"},     {"QLT-5000", "1.5", false, "200"},   {"QLT-5000", "0", true, "None"},
      {"QLT-5000", "none", true, "None"},   {"QLT-5000", "", true, "None"},      {"OPLU", "0", true, "None"},
      {"OPLU", "250", true, "250"},         {"OPLU", "251", false, "200"},       {"OPLU", "12a", false, "200"},
  };
  for (const Case& c : cases) {
    model.reset();
    Open(c.panel);
    model->OnTreeClick("Main");
    EXPECT_EQ(Type(1, kColJoin, c.text) >= 0, c.accepted) << c.panel << " " << c.text;
    EXPECT_EQ(PageKey("Main", 0).m_strJoin, c.stored) << c.panel << " " << c.text;
  }
}

TEST_F(HardButtonMgrTest, AProjectJoinReachesThePagesThatFollowTheProject) {
  Open();
  PageKey("Audio", 1).m_nKeyInt0 = 1;
  ASSERT_GE(Type(2, kColJoin, "321"), 0);
  EXPECT_EQ(ProjectKey(1).m_strJoin, "321");
  EXPECT_EQ(PageKey("Audio", 1).m_strJoin, "321");  // the key follows the project
  EXPECT_EQ(PageKey("Setup", 1).m_strJoin, "321");  // the page uses the project's keys
  EXPECT_EQ(PageKey("Main", 1).m_strJoin, "201");   // its own key
  // Cancel takes the carried joins back too.
  model->RestoreForCancel();
  EXPECT_EQ(ProjectKey(1).m_strJoin, "101");
  EXPECT_EQ(PageKey("Audio", 1).m_strJoin, "201");
}

TEST_F(HardButtonMgrTest, PageFlipsTemplateTextsAndOptionsGoIntoTheKeysAtOnce) {
  Open();
  model->OnTreeClick("Main");
  EXPECT_GE(Type(1, kColPageFlip, "Audio"), 0);
  EXPECT_EQ(PageKey("Main", 0).m_strPageFlip, "Audio");
  // A name that is no choice is taken as "(None)"; on a key without a
  // page flip that is no change (the edit is refused, the key reads
  // "(None)").
  EXPECT_LT(Type(2, kColPageFlip, "Nowhere"), 0);
  EXPECT_EQ(PageKey("Main", 1).m_strPageFlip, "(None)");
  EXPECT_GE(Type(2, kColPageFlip, "Setup"), 0);
  EXPECT_GE(Type(2, kColPageFlip, "Nowhere"), 0);
  EXPECT_EQ(PageKey("Main", 1).m_strPageFlip, "(None)");
  EXPECT_EQ(model->Grid().GetCellText(2, kColPageFlip), "(None)");
  EXPECT_GE(Type(3, kColTemplate, "lights"), 0);
  EXPECT_EQ(PageKey("Main", 2).m_strTemplateData, "lights");
  // The same text again is refused (nothing to store).
  EXPECT_LT(Type(3, kColTemplate, "lights"), 0);
}

// A key's page flip and template data each travel as themselves on every
// way the manager moves them: into the grid, from an edited cell into the
// key, from the project's key into a key that uses it, back on Cancel and
// to the other pages' keys. Each key and each field has its own value, so
// a field read or written through the other's accessor shows.
TEST_F(HardButtonMgrTest, EachKeysPageFlipAndTemplateDataGoEachTheirOwnWay) {
  Open();
  for (int i = 0; i < 3; ++i) {
    PageKey("Main", i).m_strPageFlip = i == 1 ? "Setup" : "Audio";
    PageKey("Main", i).m_strTemplateData.Format("main-%d", i);
    ProjectKey(i).m_strPageFlip = "Setup";
    ProjectKey(i).m_strTemplateData.Format("project-%d", i);
  }
  Reopen().OnTreeClick("Main");
  CKeyGrid& grid = model->Grid();
  struct Key {
    const char* pageFlip;
    const char* templateData;
  };
  const auto expectKey = [&](const char* label, const HARDKEYS& key, Key want) {
    EXPECT_EQ(key.m_strPageFlip, want.pageFlip) << label;
    EXPECT_EQ(key.m_strTemplateData, want.templateData) << label;
  };
  const auto expectRow = [&](const char* label, int row, Key want) {
    EXPECT_EQ(grid.GetCellText(row, kColPageFlip), want.pageFlip) << label;
    EXPECT_EQ(grid.GetCellText(row, kColTemplate), want.templateData) << label;
  };
  // Into the grid.
  expectRow("row 1 shown", 1, {"Audio", "main-0"});
  expectRow("row 2 shown", 2, {"Setup", "main-1"});
  // From the cells into the key.
  ASSERT_GE(Type(1, kColPageFlip, "Setup"), 0);
  ASSERT_GE(Type(1, kColTemplate, "typed-0"), 0);
  expectKey("typed", PageKey("Main", 0), {"Setup", "typed-0"});
  // The project's key into the row of a key that uses it.
  ASSERT_TRUE(grid.ToggleCheck(3, kColUseProject));
  expectRow("uses the project", 3, {"Setup", "project-2"});
  // To the other pages' keys.
  grid.SelectRange({1, 1, 1, model->GetKeyColumnCount() - 1});
  ASSERT_TRUE(model->OffersApplyToAllPages());
  model->ApplySelectedKeysToAllPages();
  expectKey("applied to Audio", PageKey("Audio", 0), {"Setup", "typed-0"});
  // Back on Cancel.
  model->RestoreForCancel();
  expectKey("cancelled 1", PageKey("Main", 0), {"Audio", "main-0"});
  expectKey("cancelled 2", PageKey("Main", 1), {"Setup", "main-1"});
  expectKey("cancelled 3", PageKey("Main", 2), {"Audio", "main-2"});
  expectKey("cancelled on Audio", PageKey("Audio", 0), {"", ""});
}

TEST_F(HardButtonMgrTest, AltAGivesAKeyTheNextFreeJoinWhereItMayBeEdited) {
  Open();
  model->OnTreeClick("Main");
  const int expected = document->Joins().GetFreeDigitalJoin(200);
  ASSERT_GT(expected, 0);
  model->Grid().SetFocusCellAt(1, kColJoin);
  ASSERT_TRUE(model->Grid().StartJoinMode(false));
  EXPECT_EQ(model->Grid().StartCellEdit(1, kColJoin).editor, EditorKind::kNone);  // no editor in the mode
  ASSERT_TRUE(model->AssignFreeJoin(1));
  EXPECT_FALSE(model->Grid().IsAssignJoinMode());
  EXPECT_EQ(PageKey("Main", 0).m_strJoin, CString(std::to_string(expected).c_str()));
  // Not on a key that follows the project, nor on a page that uses the
  // project's keys.
  ASSERT_TRUE(model->Grid().ToggleCheck(2, kColUseProject));
  EXPECT_FALSE(model->AssignFreeJoin(2));
  model->OnTreeClick("Setup");
  EXPECT_FALSE(model->AssignFreeJoin(1));
}

// The join map as the join picker runs it: the answer given, the request
// kept.
class AnsweringJoinMap : public qv::objdialogs::IJoinMapDialog {
 public:
  int DoModal(const qv::objdialogs::JoinMapRequest& request) override {
    seen = request;
    ++runs;
    return answer;
  }
  int answer = 0, runs = 0;
  qv::objdialogs::JoinMapRequest seen;
};

TEST_F(HardButtonMgrTest, TheJoinMapOfAJoinCellPicksTheKeysJoinWhereItMayBeEdited) {
  AnsweringJoinMap map;
  objdialogstest::RecordingCombo cell;
  cell.joinMap = &map;
  Open();
  model->OnTreeClick("Main");
  const struct {
    int answer;
    bool changed;
    const char* stored;
    const char* shown;
  } cases[] = {
      {321, true, "321", "321"},
      {-1, false, "321", "321"},   // the map left without a join
      {321, false, "321", "321"},  // the join it had
      {0, true, "None", "None"},
  };
  int asked = 200;
  for (const auto& c : cases) {
    map.answer = c.answer;
    EXPECT_EQ(model->PickJoinFromMap(1, &cell), c.changed) << c.answer;
    EXPECT_EQ(map.seen.join, asked) << "the map opens on the key's join";
    EXPECT_EQ(map.seen.mode, qv::objdialogs::JoinMapRequest::kDigital);
    EXPECT_EQ(map.seen.document, document.get());
    EXPECT_EQ(PageKey("Main", 0).m_strJoin, c.stored) << c.answer;
    EXPECT_EQ(model->Grid().GetCellText(1, kColJoin), c.shown) << c.answer;
    asked = std::atoi(c.stored);
  }
  // Not on a key that follows the project, nor on a page that uses the
  // project's keys: no map opens.
  const int runs = map.runs;
  ASSERT_TRUE(model->Grid().ToggleCheck(2, kColUseProject));
  EXPECT_FALSE(model->PickJoinFromMap(2, &cell));
  model->OnTreeClick("Setup");
  EXPECT_FALSE(model->PickJoinFromMap(1, &cell));
  EXPECT_EQ(map.runs, runs);
  // The project level: its key and the pages that follow it.
  model->OnTreeClick(kProjectLevel);
  map.answer = 777;
  EXPECT_TRUE(model->PickJoinFromMap(3, &cell));
  EXPECT_EQ(ProjectKey(2).m_strJoin, "777");
  EXPECT_EQ(PageKey("Setup", 2).m_strJoin, "777");
}

TEST_F(HardButtonMgrTest, AltROffersThePanelsNamedJoinsAndANameChosenStoresItsJoin) {
  Open();
  model->OnTreeClick("Main");
  const std::vector<CString> names = model->JoinNameChoices();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "(None)");
  EXPECT_NE(std::find(names.begin(), names.end(), CString("System Sound Mute")), names.end());
  model->Grid().SetFocusCellAt(1, kColJoin);
  ASSERT_TRUE(model->Grid().StartJoinMode(true));
  EXPECT_EQ(model->Grid().StartCellEdit(1, kColJoin).editor, EditorKind::kList);
  const JoinRules rules = CurrentJoinRules(1);
  EXPECT_EQ(model->Grid().EndCellEdit(1, kColJoin, EndListJoinText("System Sound Mute", "200", rules)), 0);
  EXPECT_FALSE(model->Grid().IsJoinByNameMode());
  EXPECT_EQ(PageKey("Main", 0).m_strJoin, "17902");
  EXPECT_EQ(model->Grid().GetCellText(1, kColJoin), "System Sound Mute");
  // "(None)" chosen: the key has no join.
  ASSERT_TRUE(model->Grid().StartJoinMode(true));
  model->Grid().StartCellEdit(1, kColJoin);
  model->Grid().EndCellEdit(1, kColJoin, EndListJoinText("(None)", "System Sound Mute", rules));
  EXPECT_EQ(PageKey("Main", 0).m_strJoin, "None");
}

TEST_F(HardButtonMgrTest, TheTemplateColumnFollowsTheSettingsAndTheFirstRun) {
  const char* missing = "<missing>";
  const struct {
    const char* panel;
    const char* reset;  // "TemplateColumnReset" before (null: none)
    const char* data;   // "TemplateData" before (null: none)
    bool shown;
    const char* dataAfter;
  } cases[] = {
      // The first run on the machine.
      {"QLT-5000", nullptr, nullptr, true, ""},
      {"ZDLX-4", nullptr, nullptr, false, "False"},
      {"ZDLX-4", nullptr, "True", false, "False"},
      // Afterwards.
      {"QLT-5000", "1", "False", true, "False"},
      {"QLT-5000", "1", nullptr, true, missing},
      {"ZDLX-4", "1", "true", true, "true"},
      {"ZDLX-4", "1", "False", false, "False"},
      {"ZDLX-4", "1", nullptr, false, "False"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const CString ini = Path("template-" + std::to_string(n++) + ".ini");
    if (c.reset) WritePrivateProfileString("HBColumnEnabled", "TemplateColumnReset", c.reset, ini);
    if (c.data) WritePrivateProfileString("HBColumnEnabled", "TemplateData", c.data, ini);
    // (The manager goes before the project it was open on.)
    model.reset();
    Open(c.panel);
    model.reset();
    model = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeys());
    model->SetSettingsFile(ini);
    model->Initialise();
    const std::string label = std::string(c.panel) + " " + (c.reset ? c.reset : "-") + " " + (c.data ? c.data : "-");
    EXPECT_EQ(model->HasTemplateColumn(), c.shown) << label;
    EXPECT_EQ(model->GetKeyColumnCount(), c.shown ? 9 : 8) << label;
    char text[80] = {};
    GetPrivateProfileString("HBColumnEnabled", "TemplateColumnReset", missing, text, sizeof text, ini);
    EXPECT_STREQ(text, "1") << label;
    GetPrivateProfileString("HBColumnEnabled", "TemplateData", missing, text, sizeof text, ini);
    EXPECT_STREQ(text, c.dataAfter) << label;
  }
}

TEST_F(HardButtonMgrTest, TheUseProjectCellsOfARowAndOfThePageFollowTheProject) {
  Open();
  model->OnTreeClick("Main");
  CKeyGrid& grid = model->Grid();
  ASSERT_TRUE(grid.ToggleCheck(3, kColUseProject));
  EXPECT_EQ(PageKey("Main", 2).m_nKeyInt0, 1);
  EXPECT_EQ(PageKey("Main", 2).m_strJoin, "102");  // the project key's values
  EXPECT_EQ(grid.GetCellAt(3, kColJoin)->back, kProjectCell);
  EXPECT_FALSE(grid.IsCellEditableAt(3, kColJoin));
  ASSERT_TRUE(grid.ToggleCheck(3, kColUseProject));
  EXPECT_EQ(PageKey("Main", 2).m_nKeyInt0, 0);
  EXPECT_TRUE(grid.IsCellEditableAt(3, kColJoin));
  // The page's check box.
  model->OnUseProjectCheck(true);
  EXPECT_EQ(Page("Main").m_bUseProjectKeys, 1);
  EXPECT_EQ(grid.GetCellText(1, kColJoin), "100");
  EXPECT_FALSE(model->CanEditCell(1, kColJoin));
}

TEST_F(HardButtonMgrTest, CancelAfterTwoPagesRestoresBothAndTheProjectKeys) {
  Open();
  ASSERT_GE(Type(1, kColPageFlip, "Audio"), 0);  // a project key
  model->OnTreeClick("Main");
  ASSERT_GE(Type(1, kColJoin, "555"), 0);
  model->OnUseProjectCheck(true);
  model->OnTreeClick("Audio");
  ASSERT_GE(Type(2, kColTemplate, "changed"), 0);
  ASSERT_TRUE(model->Grid().ToggleCheck(4, kColUseProject));
  // Showing Main again does not renew its copy.
  model->OnTreeClick("Main");
  EXPECT_TRUE(model->HasSnapshot("Main"));
  EXPECT_EQ(model->Snapshot("Main")->useProject, 0);
  model->RestoreForCancel();
  EXPECT_EQ(Page("Main").m_bUseProjectKeys, 0);
  EXPECT_EQ(PageKey("Main", 0).m_strJoin, "200");
  EXPECT_EQ(PageKey("Audio", 1).m_strTemplateData, "");
  EXPECT_EQ(PageKey("Audio", 3).m_nKeyInt0, 0);
  EXPECT_EQ(ProjectKey(0).m_strPageFlip, "Main");
}

TEST_F(HardButtonMgrTest, OkLeavesOneUndoStepOfWhatChanged) {
  Open();
  model->OnTreeClick("Main");
  ASSERT_GE(Type(1, kColJoin, "555"), 0);
  model->OnTreeClick("Audio");  // shown, not changed
  std::unique_ptr<CActionStep> step = model->CommitForOk();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->GetActionCount(), 1);  // Main only: the project and Audio did not change
  document->AddUndoAction(std::move(step));
  EXPECT_EQ(PageKey("Main", 0).m_strJoin, "555");
  ASSERT_GT(document->GetUndoHistory()->GetUndoCount(), 0);
  document->Undo();
  EXPECT_EQ(PageKey("Main", 0).m_strJoin, "200");
  document->Redo();
  EXPECT_EQ(PageKey("Main", 0).m_strJoin, "555");
  // Nothing changed: no step.
  Reopen().OnTreeClick("Main");
  EXPECT_EQ(model->CommitForOk(), nullptr);
}

TEST_F(HardButtonMgrTest, ApplyingSelectedRowsChangesThePagesWithTheirOwnKeysOnly) {
  Open();
  document->CreatePageItem("Lounge", FALSE);
  Page("Lounge").m_bUseProjectKeys = 0;
  document->SyncPageHardKeys(document->FindPageByName("Lounge"));
  PageKey("Lounge", 1).m_strPageFlip = "Lounge";
  PageKey("Lounge", 2).m_strPageFlip = "Main";
  Reopen().OnTreeClick("Main");
  ASSERT_GE(Type(2, kColJoin, ""), 0);  // "None"
  ASSERT_GE(Type(2, kColPageFlip, "Lounge"), 0);
  ASSERT_GE(Type(3, kColPageFlip, "Lounge"), 0);
  ASSERT_GE(Type(3, kColTemplate, "t3"), 0);
  model->Grid().SelectRange({2, 1, 3, model->GetKeyColumnCount() - 1});
  ASSERT_TRUE(model->IsWholeRowSelection());
  ASSERT_TRUE(model->OffersApplyToAllPages());
  const CString setupBefore = PageKey("Setup", 1).m_strJoin;
  model->ApplySelectedKeysToAllPages();
  EXPECT_EQ(PageKey("Audio", 1).m_strJoin, "None");
  EXPECT_EQ(PageKey("Audio", 2).m_strTemplateData, "t3");
  EXPECT_EQ(PageKey("Audio", 2).m_strPageFlip, "Lounge");
  EXPECT_EQ(PageKey("Audio", 0).m_strJoin, "200");  // row 1 was not selected
  // A key flipping to its own page gives "(None)"; one flipping elsewhere
  // takes the value.
  EXPECT_EQ(PageKey("Lounge", 1).m_strPageFlip, "(None)");
  EXPECT_EQ(PageKey("Lounge", 2).m_strPageFlip, "Lounge");
  // Setup uses the project's keys: left alone, its copy renewed.
  EXPECT_EQ(PageKey("Setup", 1).m_strJoin, setupBefore);
  EXPECT_TRUE(model->HasSnapshot("Setup"));
  // On the project level the command is not offered.
  model->OnTreeClick(kProjectLevel);
  model->Grid().SelectRange({2, 1, 3, model->GetKeyColumnCount() - 1});
  EXPECT_FALSE(model->OffersApplyToAllPages());
}

TEST_F(HardButtonMgrTest, CopyAndPasteBetweenPagesCarryTheKeys) {
  Open();
  model->OnTreeClick("Main");
  ASSERT_GE(Type(1, kColPageFlip, "Setup"), 0);
  model->Grid().SelectRange({1, kColJoin, 1, kColPageFlip});
  ASSERT_TRUE(model->CopyCells());
  model->OnTreeClick("Audio");
  model->Grid().SelectRange({4, kColJoin, 4, kColPageFlip});
  ASSERT_TRUE(model->PasteCells());
  EXPECT_EQ(PageKey("Audio", 3).m_strJoin, "200");
  EXPECT_EQ(PageKey("Audio", 3).m_strPageFlip, "Setup");
  // Delete clears the page flip to "(None)"; the join column is locked.
  model->Grid().SelectRange({4, kColJoin, 4, kColPageFlip});
  model->ClearCells();
  EXPECT_EQ(PageKey("Audio", 3).m_strPageFlip, "(None)");
  EXPECT_EQ(PageKey("Audio", 3).m_strJoin, "200");
}

TEST_F(HardButtonMgrTest, FollowsTheChangesTheDocumentReports) {
  Open();
  ProjectKey(3).m_strPageFlip = "Audio";
  PageKey("Main", 0).m_strPageFlip = "Audio";
  Reopen().OnTreeClick("Audio");
  model->OnTreeClick("Main");

  // Kind 0: a rename moves the copy and the page flips.
  struct Expect {
    const char* what;
    std::function<void()> change;
    std::function<void()> check;
  } steps[] = {
      {"rename", [&] { document->RenamePage(document->FindPageByName("Audio"), "Sound", TRUE, FALSE); },
       [&] {
         EXPECT_TRUE(model->HasSnapshot("Sound"));
         EXPECT_FALSE(model->HasSnapshot("Audio"));
         EXPECT_EQ(PageKey("Main", 0).m_strPageFlip, "Sound");
         EXPECT_EQ(model->ShownPage(), "Sound");
         EXPECT_EQ(model->TreePages(), (std::vector<CString>{"Main", "Setup", "Sound"}));
       }},
      {"a first page", [&] { document->MarkPageAsFirst(document->FindPageByName("Main")); },
       [&] { EXPECT_EQ(model->TreePages().size(), 3u); }},
      {"delete of the shown page",
       [&] {
         model->OnTreeClick("Sound");
         CPrjItem* page = document->FindPageByName("Sound");
         document->DeletePage(page, 1);
       },
       [&] {
         EXPECT_EQ(model->ShownPage(), kProjectLevel);
         EXPECT_FALSE(model->HasSnapshot("Sound"));
         EXPECT_EQ(ProjectKey(3).m_strPageFlip, "(None)");
         EXPECT_EQ(PageKey("Main", 0).m_strPageFlip, "(None)");
         EXPECT_EQ(model->TreePages(), (std::vector<CString>{"Main", "Setup"}));
         EXPECT_FALSE(model->IsPageFlipTarget("Sound"));
       }},
  };
  struct Relay : IHardKeyManager {
    CHardButtonMgrModel* model;
    void FillKeyRow(const HardKeyChange& change) override { model->FillKeyRow(change); }
    void CommitShownRows() override { model->CommitShownRows(); }
    void CloseWithoutCommit() override {}
    void Raise() override {}
    void SelectKeyRow(int, const CString&) override {}
    void ShowObjectTab(const CString&, const CDrawObj&) override {}
    void Close(bool) override {}
  } relay;
  relay.model = model.get();
  document->SetHardButtonMgr(&relay);
  for (const Expect& step : steps) {
    step.change();
    step.check();
    if (HasFailure()) ADD_FAILURE() << step.what;
  }
  // Kind 3: an added page gets its copy and is shown.
  CPrjItem* added = document->CreatePageItem("Kitchen", FALSE);
  added->GetPageData()->m_bUseProjectKeys = 0;
  document->SyncPageHardKeys(added);
  HardKeyChange change;
  change.kind = 3;
  change.secondName = "Kitchen";
  model->FillKeyRow(change);
  EXPECT_TRUE(model->HasSnapshot("Kitchen"));
  EXPECT_EQ(model->ShownPage(), "Kitchen");
  // Kind 1 with key index -1 copies only the page's use-project flag.
  added->GetPageData()->m_bUseProjectKeys = 1;
  added->GetPageData()->m_hardKeys[0]->m_strJoin = "999";
  change = HardKeyChange();
  change.kind = 1;
  change.firstName = "Kitchen";
  change.keyIndex = -1;
  change.mask = 0x01;
  model->FillKeyRow(change);
  EXPECT_EQ(model->Snapshot("Kitchen")->useProject, 1);
  EXPECT_NE(model->Snapshot("Kitchen")->keys[0]->m_strJoin, "999");
  document->SetHardButtonMgr(nullptr);
}

TEST_F(HardButtonMgrTest, TheTreeItemTextsCarryNumbersAndTheFirstPageMark) {
  EXPECT_EQ(MakeTreeItemText(true, 3, "Main", true), "Page 3 - Main(First Page)");
  EXPECT_EQ(MakeTreeItemText(true, 12, "Audio", false), "Page 12 - Audio");
  EXPECT_EQ(MakeTreeItemText(false, 3, "Main", true), "Main");
  EXPECT_EQ(TreePageName(true, "Page 3 - Main(First Page)"), "Main");
  EXPECT_EQ(TreePageName(true, "Page 12 - Audio"), "Audio");
  EXPECT_EQ(TreePageName(false, "Page 12 - Audio"), "Page 12 - Audio");
}

TEST_F(HardButtonMgrTest, ThePageFlipTargetsAreTheCompiledPagesThatAreNoSubpages) {
  Open();
  Page("Audio").m_bCompile = 0;
  model->BuildPageFlipTargets();
  EXPECT_EQ(model->PageFlipTargets(), (std::vector<CString>{"(None)", "(Return)", "Main", "Setup"}));
  EXPECT_TRUE(model->IsPageFlipTarget(" main "));
  EXPECT_FALSE(model->IsPageFlipTarget("Pop"));
}

TEST_F(HardButtonMgrTest, TheWindowSizeIsKeptInTheSettingsAndAMissingWidthKeepsNone) {
  const CString ini = Path("settings/hbm.ini");
  int width = -1, height = -1;
  EXPECT_FALSE(CHardButtonMgrModel::ReadWindowSize(ini, width, height));
  EXPECT_EQ(width, -1) << "left alone";
  CHardButtonMgrModel::SaveWindowSize(ini, 812, 604);
  ASSERT_TRUE(CHardButtonMgrModel::ReadWindowSize(ini, width, height));
  EXPECT_EQ(width, 812);
  EXPECT_EQ(height, 604);
  char text[80] = {};
  GetPrivateProfileString("HBMWidth", "Width", "", text, sizeof text, ini);
  EXPECT_STREQ(text, "812");
  GetPrivateProfileString("HBMHeight", "Height", "", text, sizeof text, ini);
  EXPECT_STREQ(text, "604");
  // A height missing reads as 0; the width alone decides.
  WritePrivateProfileString("HBMHeight", "Height", nullptr, ini);
  ASSERT_TRUE(CHardButtonMgrModel::ReadWindowSize(ini, width, height));
  EXPECT_EQ(height, 0);
}

TEST_F(HardButtonMgrTest, TheSelectedKeyRowsAreRememberedAndGivenBack) {
  Open();
  ASSERT_GE(model->KeyCount(), 3);
  model->RememberRowSelection([](int key) { return key == 1 || key == 3; });
  std::vector<std::pair<int, bool>> given;
  model->RestoreRowSelection([&](int key, bool selected) { given.emplace_back(key, selected); });
  ASSERT_EQ(given.size(), static_cast<size_t>(model->KeyCount()));
  for (const auto& [key, selected] : given) EXPECT_EQ(selected, key == 1 || key == 3) << key;
}

TEST_F(HardButtonMgrTest, WhileTheToolDrivesTheProgramEachKeyEditIsReportedBeforeAndAfterItIsMade) {
  Open();
  RecordingTool tool;
  model->SetToolLink(&tool);
  model->OnTreeClick("Main");
  tool.Take();
  using Lines = std::vector<std::string>;
  // A join: the tool's queued notices handled first, then before, after,
  // and the key as the current one.
  ASSERT_GE(Type(1, kColJoin, "555"), 0);
  EXPECT_EQ(tool.Take(), (Lines{"wait", "changed Main#0 0 0", "changed Main#0 1 0", "selected Main#0 0"}));
  EXPECT_TRUE(model->ToolChangesMade());
  // A template text: the tool also hears that the project changed.
  ASSERT_GE(Type(2, kColTemplate, "lights"), 0);
  EXPECT_EQ(tool.Take(), (Lines{"changed Main#1 0 0", "changed Main#1 1 0", "project modified"}));
  // A page flip: the same, and the key reported as selected.
  ASSERT_GE(Type(3, kColPageFlip, "Audio"), 0);
  EXPECT_EQ(tool.Take(), (Lines{"changed Main#2 0 0", "changed Main#2 1 0", "project modified", "selected Main#2 0"}));
  // An edit that changes nothing is refused before anything is reported.
  EXPECT_LT(Type(2, kColTemplate, "lights"), 0);
  EXPECT_LT(Type(1, kColJoin, "555"), 0);
  EXPECT_TRUE(tool.Take().empty());
  // A click makes its key the current one for the tool.
  model->OnGridCellClick(4, kColPageFlip);
  EXPECT_EQ(tool.Take(), (Lines{"selected Main#3 0"}));
  // The project level's keys are named by the project.
  model->OnTreeClick(kProjectLevel);
  tool.Take();
  ASSERT_GE(Type(1, kColJoin, "777"), 0);
  EXPECT_EQ(tool.Take(), (Lines{"wait", "changed project#0 0 0", "changed project#0 1 0", "selected project#0 0"}));
}

TEST_F(HardButtonMgrTest, WhileTheToolDrivesTheProgramOkAndCancelKeepWhatItHeardOfAndNothingElse) {
  Open();
  RecordingTool tool;
  // Without the tool OK and Cancel are what they say.
  EXPECT_TRUE(model->ClosesAsOk(true));
  EXPECT_FALSE(model->ClosesAsOk(false));
  model->SetToolLink(&tool);
  // Nothing reported yet: OK closes as Cancel does, and the rows shown are
  // not stored by it.
  EXPECT_FALSE(model->ClosesAsOk(true));
  model->OnTreeClick("Main");
  ASSERT_GE(Type(1, kColJoin, "555"), 0);
  EXPECT_TRUE(model->ClosesAsOk(false)) << "Cancel keeps what the tool already holds";
  ASSERT_NE(model->CommitForOk(), nullptr);
  EXPECT_EQ(PageKey("Main", 0).m_strJoin, "555");

  // The page's check box: the page reported around the change, its keys no
  // items of their own for the tool any more, nothing selected, and the
  // page's rows shown as they are (the tool shows the project's).
  Reopen().SetToolLink(&tool);
  model->OnTreeClick("Audio");
  PageKey("Audio", 0).SetKelvoObjectId(41, 0);
  tool.Take();
  model->OnUseProjectCheck(true);
  const std::vector<std::string> lines = tool.Take();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "changed page Audio 0 0");
  EXPECT_EQ(lines[1], "changed page Audio 1 0");
  EXPECT_EQ(lines[2], "selected nothing 0");
  EXPECT_EQ(PageKey("Audio", 0).GetKelvoObjectId(), 0);
  EXPECT_EQ(Page("Audio").m_bUseProjectKeys, 1);
  EXPECT_TRUE(model->ToolChangesMade());
}

// While the tool drives the program, a key whose join the tool's join
// table holds without an action carries the mark in its name cell.
TEST_F(HardButtonMgrTest, WhileTheToolDrivesTheProgramAKeyWhoseJoinHasNoActionIsMarked) {
  Open();
  document->ToolSession().SetJoinAction(1, 201, 0);  // Main's second key
  document->ToolSession().SetJoinAction(1, 200, 1);
  document->ToolSession().SetJoinAction(1, 555, 0);
  auto marks = [&] {
    std::vector<int> images;
    for (int r = 1; r <= 3; ++r) images.push_back(model->Grid().GetCellAt(r, 0)->image);
    return images;
  };
  model->OnTreeClick("Main");
  EXPECT_EQ(marks(), (std::vector<int>{-1, -1, -1})) << "no marks without the tool";
  RecordingTool tool;
  model->SetToolLink(&tool);
  model->OnTreeClick("Audio");
  model->OnTreeClick("Main");
  EXPECT_EQ(marks(), (std::vector<int>{-1, 0, -1}));
  ASSERT_GE(Type(1, kColJoin, "555"), 0);
  ASSERT_GE(Type(2, kColJoin, "None"), 0);
  EXPECT_EQ(marks(), (std::vector<int>{0, -1, -1}));
}

}  // namespace

namespace {

// A rich project of a panel with three hard keys set page by page, whose
// page schema holds a list of them (no shipped schema has one).
class RichHardButtonMgrTest : public HardButtonMgrTest {
 protected:
  void SetUp() override {
    HardButtonMgrTest::SetUp();
    namespace fs = std::filesystem;
    std::ifstream in(QV_SOURCE_ROOT "/data/devices/devices.txt");
    std::stringstream text;
    text << in.rdbuf() << "\n[panel RICH-KEYS]\nlike = PELIX-UI\nid = 992\ntypenumber = 992\n"
         << "hardkey = Menu|17|0\nhardkey = Up||0\nhardkey = Down||0\npagekeys = 3\n";
    fs::create_directories(File("db"));
    std::ofstream(File("db/devices.txt")) << text.str();
    ASSERT_EQ(pnlOpenNewDatabase(File("db").c_str()), PNL_OK);
    const fs::path library = File("controls");
    fs::copy(QV_SOURCE_ROOT "/data/controls", library, fs::copy_options::recursive);
    Edit(library / "Page.xsd", "<xs:element name=\"PageThemeJoin\" type=\"AnalogJoin\" title=\"Page Theme Join\"/>",
         "<xs:element name=\"Hardkeys\" type=\"Group\"><xs:complexType><xs:sequence>"
         "<xs:element name=\"NumHardkeys\" type=\"xs:int\" value=\"0\" dependency=\"Hardkey\"/>"
         "<xs:element name=\"Hardkey\" type=\"Group\" minOccurs=\"0\" maxOccurs=\"20\" startingValue=\"1\" "
         "dependency=\"NumHardkeys\"><xs:complexType><xs:sequence><xs:element name=\"JoinNumber\" type=\"xs:string\"/>"
         "<xs:element name=\"PageFlip\" type=\"xs:string\"/></xs:sequence></xs:complexType></xs:element>"
         "</xs:sequence></xs:complexType></xs:element>");
    Edit(library / "Page.xml", "<PageThemeJoin>0</PageThemeJoin>",
         "<Hardkeys><NumHardkeys>0</NumHardkeys><Hardkey uid=\"1\"><JoinNumber>0</JoinNumber><PageFlip>(None)"
         "</PageFlip></Hardkey></Hardkeys>");
    shell->RichPageState().systemControlsFolder = CString(library.string().c_str());
    shell->GetProjectContext().themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
  }
  void TearDown() override { HardButtonMgrTest::TearDown(); }
  static void Edit(const std::filesystem::path& path, const std::string& from, const std::string& to) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path) << text;
  }
  // Key n's (from 1) row of the page's tree ("JoinNumber" or "PageFlip").
  CProperty* TreeRow(const char* page, int n, const char* row) {
    CProperty* tree = document->FindPageByName(page)->GetFlashContainer().GetPagePropertyTree();
    CString key;
    key.Format("Root.Properties.Hardkeys.Hardkey uid=\"%d\".%s", n, row);
    return tree ? tree->FindPropertyByKey(key, 0) : nullptr;
  }
  CString TreeValue(const char* page, int n, const char* row) {
    const CProperty* p = TreeRow(page, n, row);
    return p ? p->GetValue() : CString("(none)");
  }
};

TEST_F(RichHardButtonMgrTest, APagesRowsAreReadFromItsTreeAndAJoinTypedInTheGridGoesBackIntoIt) {
  document = std::make_unique<CPrjDoc>();
  document->UseProjectContext(&shell->GetProjectContext());
  ASSERT_TRUE(document->NewProjectOfType(Path("Keys.qvp"), "RICH-KEYS"));
  ASSERT_TRUE(document->IsKelvoGraphicsProject());
  ASSERT_EQ(pnlSetCurrentPanelType("RICH-KEYS"), PNL_OK);
  document->CreatePageItem("Main", FALSE);
  document->CreatePageItem("Setup", FALSE);
  Page("Main").m_bUseProjectKeys = 0;
  document->SyncProjectHardKeys();
  document->SyncPageHardKeys(document->FindPageByName("Main"));
  ASSERT_EQ(Page("Main").m_hardKeys.size(), 3u);
  ASSERT_TRUE(TreeRow("Main", 1, "JoinNumber") && TreeRow("Main", 2, "PageFlip"));
  TreeRow("Main", 1, "JoinNumber")->SetValue("301");
  TreeRow("Main", 1, "PageFlip")->SetValue("Setup");
  model = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeys());
  model->Initialise();
  model->OnTreeClick("Main");
  EXPECT_EQ(PageKey("Main", 0).m_strJoin, "301");
  EXPECT_EQ(PageKey("Main", 0).m_strPageFlip, "Setup");
  EXPECT_EQ(model->Grid().GetCellText(1, kColPageFlip), "Setup");
  ASSERT_GE(Type(2, kColPageFlip, "Setup"), 0);
  EXPECT_EQ(PageKey("Main", 1).m_strPageFlip, "Setup");
  EXPECT_EQ(TreeValue("Main", 2, "PageFlip"), "Setup");
  EXPECT_EQ(TreeValue("Main", 1, "PageFlip"), "Setup");
  // A page that uses the project's keys takes them into its tree as well.
  ProjectKey(0).m_strJoin = "71";
  ProjectKey(0).m_strPageFlip = "Main";
  model->OnTreeClick("Setup");
  EXPECT_EQ(TreeValue("Setup", 1, "JoinNumber"), "71");
  EXPECT_EQ(TreeValue("Setup", 1, "PageFlip"), "Main");
}

}  // namespace
