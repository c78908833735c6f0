// The hard-key manager's "Custom Settings" page without its window, on a
// project of the battery panel: the edits' ranges, messages and texts, the
// voltage reading, the key lists, when the page exists, and what reaches
// the project on OK, Cancel and undo.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/hardbtncustom.h"
#include "qvwinmodels/hardbuttonmgr.h"
#include "recordingtool_fixture.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows::hardkeys;
using M = CHardBtnCustomModel;
using Kind = M::Outcome::Kind;

constexpr const char* kBatteryPanel = "GRN-700";

class HardBtnCustomTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    document = std::make_unique<CPrjDoc>();
    ASSERT_TRUE(document->NewProjectOfType(Path("battery.qvp"), kBatteryPanel));
    ASSERT_EQ(pnlSetCurrentPanelType(kBatteryPanel), PNL_OK);
    document->CreatePageItem("Main", FALSE);
    document->SyncProjectHardKeys();
    ASSERT_FALSE(Data().m_hardKeys.empty());
  }
  void TearDown() override {
    manager.reset();
    document.reset();
    shell.reset();
    ShellTest::TearDown();
  }
  CPrjData& Data() { return *document->GetPrjData(); }
  CHardButtonMgrModel& OpenManager(bool advancedUser) {
    manager = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeys());
    manager->SetCustomSettings(true, advancedUser);
    manager->Initialise();
    return *manager;
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CPrjDoc> document;
  std::unique_ptr<CHardButtonMgrModel> manager;
};

TEST(KeyGridColumns, TheWidthsFollowTheKeyOptionTheBatteryUserAndTheRemoteEditor) {
  using W = std::array<int, 9>;
  const struct {
    int columns;
    bool keyOption, batteryUser, remoteEditor;
    W widths;
  } cases[] = {
      // Both flags, nine columns: the width over 8; "Digital Join" hidden.
      {9, true, true, false, W{100, 100, 0, 75, 100, 75, 75, 100, -1}},
      // The key option alone: "Screen" the only option; the join hidden.
      {9, true, false, false, W{160, 160, 0, 0, 0, 120, 0, 160, -1}},
      {8, true, false, false, W{200, 200, 0, 0, 0, 150, 0, 200, -1}},
      // No key option: no options; "Page Flip" a third wider.
      {9, false, false, false, W{160, 160, 160, 0, 0, 0, 0, 213, -1}},
      {9, false, true, false, W{160, 160, 160, 0, 0, 0, 0, 213, -1}},
      // The Remote Editor without the key option: no join either.
      {9, false, false, true, W{200, 200, 0, 0, 0, 0, 0, 266, -1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeyGridColumnWidths(800, c.columns, c.keyOption, c.batteryUser, c.remoteEditor), c.widths)
        << c.columns << c.keyOption << c.batteryUser << c.remoteEditor;
}

TEST_F(HardBtnCustomTest, TheKeyGridShowsTheOptionsTheUserIsOfferedAndNoJoinOnAKeyOptionPanel) {
  for (bool advanced : {true, false}) {
    SCOPED_TRACE(advanced);
    CHardButtonMgrModel& m = OpenManager(advanced);
    EXPECT_TRUE(m.IsColumnHidden(kColJoin));
    EXPECT_EQ(m.IsColumnHidden(kColPulse), !advanced);
    EXPECT_EQ(m.IsColumnHidden(kColNoTrans), !advanced);
    EXPECT_FALSE(m.IsColumnHidden(kColScreen));
    EXPECT_EQ(m.IsColumnHidden(kColKeypad), !advanced);
    EXPECT_FALSE(m.IsColumnHidden(kColPageFlip));
    EXPECT_FALSE(m.IsColumnHidden(kColUseProject));
  }
}

TEST_F(HardBtnCustomTest, TheKeyGridsColumnsShareTheGridsWidthByTheRuleAndFillIt) {
  using W = std::vector<int>;
  const struct {
    bool advanced;
    int width;
    W widths;
  } cases[] = {
      // Eight columns, the battery user: 800 / 7 = 114 each, the options a
      // quarter less; the 86 pixels left spread over the seven shown ones.
      {true, 800, W{126, 126, 0, 98, 126, 98, 98, 128}},
      // "Screen" alone: 800 / 4 = 200; 50 left over four columns.
      {false, 800, W{212, 212, 0, 0, 0, 162, 0, 214}},
      {true, 300, W{47, 47, 0, 37, 47, 37, 37, 48}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.advanced);
    manager = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeys());
    manager->SetCustomSettings(true, c.advanced);
    manager->SetTemplateColumn(false);
    manager->Initialise();
    manager->SetColumnWidths(c.width);
    W widths;
    for (int column = 0; column < manager->Grid().ColumnCount(); ++column)
      widths.push_back(manager->Grid().GetColumnWidthAt(column));
    EXPECT_EQ(widths, c.widths) << c.width;
  }
  // "Template Data" has no width of the rule: it keeps its floor, and when
  // the columns are too wide together the others give up the excess.
  const struct {
    int width;
    W widths;
  } withTemplate[] = {
      {800, W{170, 170, 0, 0, 0, 130, 0, 170, 160}},
      {500, W{93, 94, 0, 0, 0, 69, 0, 94, 150}},
  };
  for (const auto& c : withTemplate) {
    manager = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeys());
    manager->SetCustomSettings(true, false);
    manager->SetTemplateColumn(true);
    manager->Initialise();
    manager->SetColumnWidths(c.width, {0, 0, 0, 0, 0, 0, 0, 0, 150});
    W widths;
    for (int column = 0; column < manager->Grid().ColumnCount(); ++column)
      widths.push_back(manager->Grid().GetColumnWidthAt(column));
    EXPECT_EQ(widths, c.widths) << c.width;
  }
}

TEST_F(HardBtnCustomTest, LevelsAndTimeoutsKeepToTheirRanges) {
  M page(document.get());
  page.Open();
  struct Case {
    M::Field field;
    const char* typed;
    Kind kind;
    int stored;
    const char* message;
  } cases[] = {
      {M::kScreenTimeout, "0", Kind::kRefused, 10, "Valid range is (1 to 60)"},
      {M::kScreenTimeout, " 61 ", Kind::kRefused, 10, "Valid range is (1 to 60)"},
      {M::kScreenTimeout, "60", Kind::kTaken, 60, ""},
      {M::kScreenTimeout, "60", Kind::kUnchanged, 60, ""},
      {M::kKeypadLevel, "0", Kind::kTaken, 0, ""},  // its range starts at 0
      {M::kKeypadLevel, "101", Kind::kRefused, 0, "Valid range is (0 to 100)"},
      {M::kScreenLevel, "abc", Kind::kRefused, 25, "Valid range is (1 to 100)"},  // no digits: 0
      {M::kScreenLevel, " 100", Kind::kTaken, 100, ""},
      {M::kKeypadTimeout, "1", Kind::kTaken, 1, ""},
  };
  for (const Case& c : cases) {
    const M::Outcome outcome = page.EditInteger(c.field, c.typed);
    EXPECT_EQ(outcome.kind, c.kind) << c.field << " '" << c.typed << "'";
    EXPECT_EQ(page.Value(c.field), c.stored) << c.field << " '" << c.typed << "'";
    EXPECT_EQ(outcome.message, c.message) << c.field << " '" << c.typed << "'";
  }
  // A refused keypad level left the other fields alone.
  EXPECT_EQ(page.Value(M::kScreenTimeout), 60);
}

TEST_F(HardBtnCustomTest, VoltagesAreReadFromTheirFirstFourCharactersInHundredths) {
  Data().m_handheld[M::kLowVoltage] = 150;  // below the range: held at 2.00 as the page opens
  M page(document.get());
  page.Open();
  EXPECT_EQ(page.Value(M::kLowVoltage), 200);
  EXPECT_EQ(M::VoltageText(page.Value(M::kLowVoltage)), "2.00");
  EXPECT_FALSE(page.Changed());
  struct Case {
    const char* typed;
    Kind kind;
    int stored;
  } cases[] = {
      {"3.30", Kind::kTaken, 330}, {"2.01", Kind::kTaken, 200},      // 2.01 x 100 is just below 201
      {"4.35", Kind::kTaken, 434}, {"12.345", Kind::kRefused, 434},  // "12.3" is read: out of range
      {"6.00", Kind::kTaken, 600}, {"6.01", Kind::kRefused, 600},   {"1.99", Kind::kRefused, 600},
  };
  for (const Case& c : cases) {
    const M::Outcome outcome = page.EditVoltage(M::kLowVoltage, c.typed);
    EXPECT_EQ(outcome.kind, c.kind) << c.typed;
    EXPECT_EQ(page.Value(M::kLowVoltage), c.stored) << c.typed;
    if (c.kind == Kind::kRefused) {
      EXPECT_EQ(outcome.message, "Valid Range is (2.00 - 6.00)") << c.typed;
    }
  }
  EXPECT_EQ(M::VoltageText(330), "3.30");
  // A spin steps from its position and is held in the range.
  EXPECT_EQ(page.SpinVoltage(M::kCriticalVoltage, 363, 1), 364);
  EXPECT_EQ(page.SpinVoltage(M::kCriticalVoltage, 600, 1), 600);
  EXPECT_EQ(page.SpinVoltage(M::kCriticalVoltage, 200, -1), 200);
  EXPECT_EQ(page.Value(M::kCriticalVoltage), 200);
}

TEST_F(HardBtnCustomTest, AKeyControlsOneListAtMostWhileNoneMayStandInSeveral) {
  M page(document.get());
  page.Open();
  // "None" and the labels of the panel's keys.
  ASSERT_EQ(page.KeyList().size(), 4u);
  EXPECT_EQ(page.KeyList()[0], "None");
  EXPECT_EQ(page.KeyList()[1], "Home");
  EXPECT_EQ(page.KeyList()[2], "Back");
  EXPECT_EQ(page.KeyList()[3], "Next");
  for (M::Field f : {M::kUpKey, M::kDownKey, M::kSelectKey}) {
    const Kind expected = page.Value(f) == 0 ? Kind::kUnchanged : Kind::kTaken;
    EXPECT_EQ(page.SelectControlKey(f, 0).kind, expected);
  }
  EXPECT_EQ(page.SelectControlKey(M::kUpKey, 2).kind, Kind::kTaken);
  const M::Outcome same = page.SelectControlKey(M::kSelectKey, 2);
  EXPECT_EQ(same.kind, Kind::kRefused);
  EXPECT_EQ(same.message, "Control Keys can not be the same.");
  EXPECT_EQ(page.Value(M::kSelectKey), 0);
  EXPECT_EQ(page.SelectControlKey(M::kSelectKey, 3).kind, Kind::kTaken);
  EXPECT_EQ(page.SelectControlKey(M::kDownKey, 1).kind, Kind::kTaken);
  EXPECT_EQ(page.SelectControlKey(M::kUpKey, 0).kind, Kind::kTaken);  // back to None
}

TEST_F(HardBtnCustomTest, AcceptedChangesMarkTheProjectModifiedAndReachItWhenTheRowsAreStored) {
  document->SetProjectModified(FALSE, FALSE);
  M page(document.get());
  page.Open();
  int told = 0;
  page.SetOnChange([&] { ++told; });
  page.EditInteger(M::kScreenTimeout, "10");  // the stored value: nothing
  EXPECT_FALSE(document->IsModified());
  page.SetOverride(M::kBatteryOverride, true);
  page.SetRfPower(2);
  page.EditVoltage(M::kLowVoltage, "3.30");
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(told, 3);
  // Not in the project until stored.
  EXPECT_EQ(Data().m_handheld[M::kRfPower], 0);
  page.StoreSettings();
  EXPECT_EQ(Data().m_handheld[M::kBatteryOverride], 1);
  EXPECT_EQ(Data().m_handheld[M::kRfPower], 2);
  EXPECT_EQ(Data().m_handheld[M::kLowVoltage], 330);
}

TEST_F(HardBtnCustomTest, ThePageIsTheProjectLevelsForAdvancedUsersOnly) {
  EXPECT_EQ(OpenManager(false).CustomSettings(), nullptr);
  CHardButtonMgrModel& mgr = OpenManager(true);
  ASSERT_NE(mgr.CustomSettings(), nullptr);
  mgr.CustomSettings()->EditInteger(M::kScreenTimeout, "42");
  // Showing a page stores the values and takes the page away; the project
  // level makes it again from the project.
  mgr.OnTreeClick("Main");
  EXPECT_EQ(mgr.CustomSettings(), nullptr);
  EXPECT_EQ(Data().m_handheld[M::kScreenTimeout], 42);
  mgr.OnTreeClick(kProjectLevel);
  ASSERT_NE(mgr.CustomSettings(), nullptr);
  EXPECT_EQ(mgr.CustomSettings()->Value(M::kScreenTimeout), 42);
}

TEST_F(HardBtnCustomTest, OkIsOneUndoStepAndCancelPutsTheValuesBack) {
  const int before = Data().m_handheld[M::kScreenLevel];
  CHardButtonMgrModel& mgr = OpenManager(true);
  ASSERT_EQ(mgr.CustomSettings()->EditInteger(M::kScreenLevel, "77").kind, Kind::kTaken);
  std::unique_ptr<CActionStep> step = mgr.CommitForOk();
  ASSERT_NE(step, nullptr);
  document->AddUndoAction(std::move(step));
  EXPECT_EQ(Data().m_handheld[M::kScreenLevel], 77);
  document->Undo();
  EXPECT_EQ(Data().m_handheld[M::kScreenLevel], before);
  document->Redo();
  EXPECT_EQ(Data().m_handheld[M::kScreenLevel], 77);
  // Cancel, after the values reached the project by showing a page.
  CHardButtonMgrModel& again = OpenManager(true);
  again.CustomSettings()->EditInteger(M::kScreenLevel, "12");
  again.OnTreeClick("Main");
  EXPECT_EQ(Data().m_handheld[M::kScreenLevel], 12);
  again.RestoreForCancel();
  EXPECT_EQ(Data().m_handheld[M::kScreenLevel], 77);
  // Nothing changed: no step.
  EXPECT_EQ(OpenManager(true).CommitForOk(), nullptr);
}

TEST_F(HardBtnCustomTest, AProjectWithoutHardKeysIsNeitherReadNorWritten) {
  Data().m_handheld[M::kScreenTimeout] = 33;
  Data().m_hardKeys.clear();
  M page(document.get());
  page.Open();
  EXPECT_EQ(page.Value(M::kScreenTimeout), 0);
  EXPECT_EQ(page.Value(M::kLowVoltage), 200);  // initial values, voltages held at 2.00
  page.EditInteger(M::kScreenTimeout, "5");
  page.StoreSettings();
  EXPECT_EQ(Data().m_handheld[M::kScreenTimeout], 33);
}

TEST_F(HardBtnCustomTest, WhileTheToolDrivesTheProgramAnAcceptedChangeIsOneTheToolHolds) {
  RecordingTool tool;
  for (const bool driven : {false, true}) {
    SCOPED_TRACE(driven ? "driven by the tool" : "alone");
    manager = std::make_unique<CHardButtonMgrModel>(document.get(), pnlGetMaxHardKeys());
    manager->SetCustomSettings(true, true);
    if (driven) manager->SetToolLink(&tool);
    manager->Initialise();
    CHardBtnCustomModel* page = manager->CustomSettings();
    ASSERT_NE(page, nullptr);
    page->EditInteger(M::kScreenTimeout, "10");  // the stored value: no change
    EXPECT_FALSE(manager->ToolChangesMade());
    page->SetRfPower(1);
    EXPECT_EQ(manager->ToolChangesMade(), driven);
    // Cancel then keeps the change too.
    EXPECT_EQ(manager->ClosesAsOk(false), driven);
  }
}

}  // namespace
