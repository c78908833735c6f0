// The "Join" page of the page property sheet without its window: the
// joins it offers, protected joins and the keypad rules refused with their
// messages, "&Auto", the name cut at 12 characters, and the values it hands
// back to the sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvdocument/pageprops.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvwinmodels/pagejoin.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CPageJoinModel;
using Sheet = qv::document::PagePropertySheet;

// Runs the page model against a real project on a chosen panel. Two logs are kept apart: `boxes`
// takes the texts that went to a message box and `reports` what the project reported through its
// context, so a test can tell by which route a refusal was told.
class PageJoinTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    previousBoxes = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& request) {
      boxes.push_back(request.text.GetString());
      return IDOK;
    });
  }
  // The earlier presenter goes back first because the installed one writes into this fixture's
  // `boxes`. The document is released before the shell.
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(previousBoxes);
    document.reset();
    shell.reset();
    ShellTest::TearDown();
  }
  CPrjDoc& Project(const char* panel) {
    document = std::make_unique<CPrjDoc>();
    // What the project reports reaches `reports`, not a box.
    context.report = [this](const CString& text, UINT) { reports.push_back(text.GetString()); };
    // The document gets the address of `context`, which is declared before `document` and
    // therefore destroyed after it. The report handler is already in place here, so messages
    // raised while the project is created are caught as well.
    document->UseProjectContext(&context);
    EXPECT_TRUE(document->NewProjectOfType(Path(std::string("j-") + panel + ".qvp"), panel)) << panel;
    EXPECT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    return *document;
  }
  std::unique_ptr<CQuorvelShell> shell;
  qv::document::ProjectContext context;
  std::unique_ptr<CPrjDoc> document;
  qv::ui::MessageBoxPresenter previousBoxes;
  std::vector<std::string> boxes;
  std::vector<std::string> reports;
};

TEST_F(PageJoinTest, TheListOffersNoneAndEveryDigitalJoinOfThePanel) {
  CPrjDoc& project = Project("OPLU");
  Sheet sheet;
  sheet.join = 12;
  CPageJoinModel page(sheet, &project);
  // The 250 digital joins and the leading NONE make 251 entries, so an entry's index is also its
  // join number.
  ASSERT_EQ(page.Entries().size(), 251u);
  EXPECT_EQ(page.Entries()[0], "NONE");
  EXPECT_EQ(page.Entries()[250], "250");
  EXPECT_EQ(page.GetJoinText(), "12");
  EXPECT_TRUE(page.JoinEnabled());
  Sheet none;
  EXPECT_EQ(CPageJoinModel(none, &project).GetJoinText(), "NONE");
}

TEST_F(PageJoinTest, AProtectedJoinIsRefusedWithItsWarningAndThePreviousJoinComesBack) {
  CPrjDoc& project = Project("QV-3500");
  project.GetPrjData()->m_protect.SetDigitalRange(5, 9);
  project.GetPrjData()->m_protect.m_bActive = TRUE;
  Sheet sheet;
  sheet.join = 3;
  CPageJoinModel page(sheet, &project);
  // 7 lies in the protected range 5 to 9, so the model answers with the join it held, 3. The later
  // 11 lies outside and is taken, and 0 is accepted as no join.
  EXPECT_EQ(page.OnEditChangeJoin("7"), "3");
  EXPECT_EQ(reports, std::vector<std::string>{"Join 7 is protected join"});
  EXPECT_EQ(page.OnSelChangeJoin(11), "11");
  EXPECT_EQ(page.OnEditChangeJoin("0"), "NONE");
  // A page whose join is protected keeps it: the list and "&Auto" are off.
  Sheet guarded;
  guarded.join = 6;
  EXPECT_FALSE(CPageJoinModel(guarded, &project).JoinEnabled());
}

TEST_F(PageJoinTest, OnAKeypadAJoinOutsideTheRangeIsRefusedSilentlyAndTheReturnJoinWithAWarning) {
  CPrjDoc& project = Project("OPLU");
  project.GetPrjData()->m_nReturnJoin = 40;
  Sheet sheet;
  sheet.join = 2;
  CPageJoinModel page(sheet, &project);
  // 300 is above the panel's 250 joins and is dropped without a report. 40 is within them but
  // equals the return join, which is reported. Both leave the earlier 2 in place.
  EXPECT_EQ(page.OnEditChangeJoin("300"), "2");
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(page.OnEditChangeJoin("40"), "2");
  EXPECT_EQ(reports, std::vector<std::string>{"Join 40 is reserved return join"});
  EXPECT_EQ(page.OnJoinMapPicked(-1), "NONE");
  EXPECT_EQ(page.OnJoinMapPicked(17), "17");
}

TEST_F(PageJoinTest, TheJoinNumberIsTheTypedTextAsANumberAndNoneForTextThatIsNoNumber) {
  CPrjDoc& project = Project("QV-3500");
  struct Case {
    const char* typed;
    int number;
    const char* shown;
  };
  // Leading digits are enough, so "7x" gives 7. Text without them and the negative -4 give 0,
  // shown as NONE. These texts are accepted as no join, not refused, which is why the starting
  // join 3 does not come back.
  const Case cases[] = {
      {"12", 12, "12"}, {"NONE", 0, "NONE"}, {"abc", 0, "NONE"}, {"", 0, "NONE"}, {"-4", 0, "NONE"}, {"7x", 7, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Sheet sheet;
    sheet.join = 3;
    CPageJoinModel page(sheet, &project);
    EXPECT_EQ(page.OnEditChangeJoin(c.typed), c.shown);
    EXPECT_EQ(page.GetJoinNumber(), c.number);
    page.Commit();
    EXPECT_EQ(sheet.join, c.number);
  }
}

TEST_F(PageJoinTest, AutoTakesTheDocumentsNextFreeJoin) {
  CPrjDoc& project = Project("QV-3500");
  Sheet sheet;
  sheet.join = 0;
  CPageJoinModel page(sheet, &project);
  // The expected join is asked of the same document, so the test depends on no particular number.
  const int free = project.Joins().GetFreeDigitalJoin(0);
  CString expected;
  expected.Format("%d", free);
  EXPECT_EQ(page.OnAuto(), expected);
}

TEST_F(PageJoinTest, ANameLongerThanTwelveCharactersIsCutWithOneMessage) {
  CPrjDoc& project = Project("QV-3500");
  Sheet sheet;
  CPageJoinModel page(sheet, &project);
  EXPECT_EQ(page.OnChangeName("Living Room"), "Living Room");
  EXPECT_TRUE(boxes.empty());
  // This name has 13 characters. Cutting it to 12 drops only the digit and keeps the blank before
  // it, so the result is not trimmed. "Living Room" has 11 and passes without a box.
  EXPECT_EQ(page.OnChangeName("Living Room 2"), "Living Room ");
  EXPECT_EQ(page.OnChangeName(CString('x', 40)), CString('x', 12));
  EXPECT_EQ(boxes, (std::vector<std::string>{"Join name exceeded maximum length of 12 characters.",
                                             "Join name exceeded maximum length of 12 characters."}));
}

TEST_F(PageJoinTest, SubslotAndRemoteWakeAreOfferedWhereThePanelHasThemAndGoBackToTheSheet) {
  struct Case {
    const char* panel;
    bool subslot;
    std::vector<CString> remote;
  };
  const Case cases[] = {
      {"GRN-700", true, {}},
      {"ODN", false, {"None", "Wake Display"}},
      {"QV-3500", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    CPrjDoc& project = Project(c.panel);
    // The page's kind, as the page's properties command sets it.
    pnlSetCurrectObjID(22);
    Sheet sheet;
    sheet.join = 4;
    sheet.slot = 3;
    sheet.remoteWake = 1;
    CPageJoinModel page(sheet, &project);
    EXPECT_EQ(page.SubslotShown(), c.subslot);
    EXPECT_EQ(page.RemoteWakeNames(), c.remote);
    if (!c.remote.empty()) {
      EXPECT_EQ(page.RemoteWakeSelection(), 1);
      page.OnSelChangeRemoteWake("None");
    }
    page.OnChangeSubslot("9");
    page.OnChangeName("Hall");
    page.OnEditChangeJoin("15");
    page.Commit();
    EXPECT_EQ(sheet.join, 15);
    EXPECT_EQ(sheet.joinName, "Hall");
    // What the panel does not offer stays as it was.
    EXPECT_EQ(sheet.slot, c.subslot ? 9 : 3);
    // Where the panel has names, choosing "None" turns the opening 1 into 0. Elsewhere Commit must
    // leave the 1 untouched.
    EXPECT_EQ(sheet.remoteWake, c.remote.empty() ? 1 : 0);
  }
}

}  // namespace
