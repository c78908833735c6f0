// "Click Assign Join" without its window: the candidates from the joins a
// project's pages use and its protected range, the join each start choice
// gives, the caption of each join kind, and the choice remembered in the
// INI file on OK only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectcontext.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvwinmodels/clickassignjoin.h"
#include "recording_combo.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows;

using FakeCombo = objdialogstest::RecordingCombo;

class ClickAssignJoinTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    NewProject();
  }
  // A new project without joins of its own.
  void NewProject() {
    document = std::make_unique<CPrjDoc>();
    ASSERT_TRUE(document->NewProjectOfType(Path("joins.qvp"), "TPS-100"));
    ASSERT_EQ(pnlSetCurrentPanelType("TPS-100"), PNL_OK);
    CPrjData& data = *document->GetPrjData();
    for (auto& key : data.m_hardKeys) key->m_strJoin = "";
    data.m_nReturnJoin = 0;
    data.m_nDigitalJoin2 = data.m_nDigitalJoin3 = data.m_nDigitalJoin4 = 0;
  }
  void TearDown() override {
    document.reset();
    shell.reset();
    ShellTest::TearDown();
  }
  // Pages whose page joins are the digital joins given.
  void PagesOnJoins(std::initializer_list<int> joins) {
    int n = 0;
    for (int join : joins) {
      CString name;
      name.Format("Page %d", ++n);
      document->CreatePageItem(name, FALSE)->GetPageData()->GetJoin().SetNumber(join);
    }
  }
  // The dialog on the project: "Always Use the Selected Join" with analog
  // join 33, closed with OK or Cancel.
  static void AlwaysUseJoin33(CPrjDoc* project, bool ok) {
    CClickAssignJoinModel model(project);
    model.kind = 2;
    FakeCombo combo(CClickAssignJoinModel::kJoinCombo);
    model.OnInitDialog(&combo);
    model.OnModeChanged(CClickAssignJoinModel::kAlwaysSelected);
    combo.text = "33";
    model.OnJoinEditChange();
    if (ok) model.OnOK();
  }
  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CPrjDoc> document;
};

TEST_F(ClickAssignJoinTest, TheCandidatesAreTheFirstGapAndTheJoinAfterTheLargestUsedOne) {
  struct Case {
    std::vector<int> pages;
    int protectFrom, protectTo;
    int firstUnused, afterLargest;
  } cases[] = {
      {{1, 2, 3, 5}, 0, 0, 4, 6}, {{}, 0, 0, 1, 1},
      {{2, 3}, 0, 0, 1, 4},       {{1, 2, 17000}, 0, 0, 3, 3},  // a join above 16999 does not count as the largest
      {{1, 2}, 3, 6, 7, 7},                                     // the protected range follows the used joins
      {{1, 5}, 2, 3, 4, 6},                                     // a protected join is skipped like a used one
  };
  for (const Case& c : cases) {
    NewProject();
    for (size_t i = 0; i < c.pages.size(); ++i) {
      CString name;
      name.Format("Page %zu", i + 1);
      document->CreatePageItem(name, FALSE)->GetPageData()->GetJoin().SetNumber(c.pages[i]);
    }
    if (c.protectFrom) {
      CPrjProtect& protect = document->GetPrjData()->m_protect;
      protect.SetPassword("secret");
      protect.m_bActive = TRUE;
      protect.SetDigitalRange(c.protectFrom, c.protectTo);
    }
    CClickAssignJoinModel model(document.get());
    model.kind = 1;
    model.FindUnusedJoins();
    EXPECT_EQ(model.firstUnused, c.firstUnused) << c.pages.size() << " " << c.protectFrom;
    EXPECT_EQ(model.afterLargest, c.afterLargest) << c.pages.size() << " " << c.protectFrom;
  }
}

TEST_F(ClickAssignJoinTest, EachStartChoiceGivesItsJoinAndOnlyTheChosenOnesLetTheBoxBeEdited) {
  PagesOnJoins({1, 2, 3, 5});
  CClickAssignJoinModel model(document.get());
  model.kind = 1;
  FakeCombo combo(CClickAssignJoinModel::kJoinCombo);
  model.OnInitDialog(&combo);
  // Nothing remembered yet: the mode "1" and the join "1".
  EXPECT_EQ(model.mode, CClickAssignJoinModel::kAfterLargest);
  EXPECT_EQ(model.join, 6);
  EXPECT_EQ(combo.text, "6");
  EXPECT_FALSE(model.joinListEnabled);
  model.OnModeChanged(CClickAssignJoinModel::kFirstUnused);
  EXPECT_EQ(model.join, 4);
  EXPECT_FALSE(model.joinListEnabled);
  model.OnModeChanged(CClickAssignJoinModel::kSelected);
  EXPECT_TRUE(model.joinListEnabled);
  EXPECT_EQ(model.alwaysUse, 0);
  combo.text = "12";
  model.OnJoinEditChange();
  EXPECT_EQ(model.join, 12);
  model.OnModeChanged(CClickAssignJoinModel::kAlwaysSelected);
  EXPECT_EQ(model.join, 12);
  EXPECT_EQ(model.alwaysUse, 1);
  EXPECT_TRUE(model.joinListEnabled);
  model.join = 0;
  model.UpdateStartingJoin();
  EXPECT_EQ(combo.text, "None");
}

TEST_F(ClickAssignJoinTest, TheModeAndJoinAreRememberedOnOkOnly) {
  const CString ini = GetQuorvelApp().GetIniFilePath();
  auto setting = [&](const char* key) {
    char buffer[80] = {};
    GetPrivateProfileString("ClickAssign", key, "", buffer, sizeof buffer, ini);
    return std::string(buffer);
  };
  // "Always Use the Selected Join" with join 33, left with Cancel, then
  // with OK.
  for (bool ok : {false, true}) {
    AlwaysUseJoin33(document.get(), ok);
    EXPECT_EQ(setting("JoinRadioButton"), ok ? "3" : "") << ok;
    EXPECT_EQ(setting("JoinComboBoxValue"), ok ? "33" : "") << ok;
  }
  CClickAssignJoinModel next(document.get());
  next.kind = 2;
  FakeCombo combo(CClickAssignJoinModel::kJoinCombo);
  next.OnInitDialog(&combo);
  EXPECT_EQ(next.mode, CClickAssignJoinModel::kAlwaysSelected);
  EXPECT_EQ(next.alwaysUse, 1);
  EXPECT_EQ(next.join, 33);
  EXPECT_EQ(combo.text, "33");
}

// Two projects of two programs open at once: each remembers the choice in
// its own program's settings file, and the one made last lends the other
// nothing.
TEST_F(ClickAssignJoinTest, EachProjectRemembersTheChoiceInItsOwnProgramsSettings) {
  CQuorvelApp other;
  other.SetIniFilePath(Path("other.ini"));
  qv::document::ProjectContext context;
  context.program = &other;
  context.modelHost = &other;
  CPrjDoc theirs;
  theirs.UseProjectContext(&context);
  ASSERT_TRUE(theirs.NewProjectOfType(Path("theirs.qvp"), "TPS-100"));
  auto setting = [](const CString& ini, const char* key) { return qv::GetProfileText(ini, "ClickAssign", key, ""); };
  AlwaysUseJoin33(&theirs, true);
  EXPECT_EQ(setting(other.GetIniFilePath(), "JoinRadioButton"), "3");
  EXPECT_EQ(setting(other.GetIniFilePath(), "JoinComboBoxValue"), "33");
  EXPECT_EQ(setting(GetQuorvelApp().GetIniFilePath(), "JoinRadioButton"), "");
  // The shell's project opens on the first choice of its own settings.
  struct Case {
    CPrjDoc* project;
    int mode, join;
  } const cases[] = {{&theirs, CClickAssignJoinModel::kAlwaysSelected, 33}, {document.get(), 1, 1}};
  for (const Case& c : cases) {
    CClickAssignJoinModel model(c.project);
    model.kind = 2;
    FakeCombo combo(CClickAssignJoinModel::kJoinCombo);
    model.OnInitDialog(&combo);
    EXPECT_EQ(model.mode, c.mode) << c.project->GetProjectFilePath().GetString();
    EXPECT_EQ(model.join, c.join) << c.project->GetProjectFilePath().GetString();
  }
}

TEST(ClickAssignJoinCaption, NamesTheJoinKind) {
  const std::pair<int, const char*> cases[] = {{1, "Click Assign Digital Join"},        {2, "Click Assign Analog Join"},
                                               {3, "Click Assign Serial Join"},         {4, "Click Assign State Join"},
                                               {5, "Click Assign Scrolling Text Join"}, {22, "Click Assign Join"}};
  for (const auto& [kind, caption] : cases) {
    CClickAssignJoinModel model(nullptr);
    model.kind = kind;
    EXPECT_EQ(std::string(model.Caption().GetString()), caption) << kind;
  }
}

}  // namespace
