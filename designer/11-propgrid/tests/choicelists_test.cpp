// Choice lists of list rows: pages, ranges, the row's own choices with
// their codes, and the panel lists of the shipped device database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvpropgrid/choicelists.h"

using qv::propgrid::BuildChoiceList;

namespace {

class ChoiceListTest : public ::testing::Test {
 protected:
  // ASSERT_EQ ends SetUp at the first failure, and googletest then skips the test body, so no test
  // runs with the page pointers still null.
  void SetUp() override {
    // The library keeps one current panel type for the whole process, so it is reset both before
    // and after each test.
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + "/data/devices").c_str()), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
    document.SetPanelType("QV-3500");
    // The order of creation matters: the page lists expected below name the pages in this order
    // after their fixed entries.
    main = document.CreatePageItem("Main", FALSE);
    setup = document.CreatePageItem("Setup", FALSE);
    hidden = document.CreatePageItem("Hidden", FALSE);
    // Kind 3 leaves this page out, while kind 5 still offers it.
    hidden->GetPageData()->m_bCompile = 0;
    sub = document.CreatePageItem("Keypad", TRUE);
    row.SetPageItem(main);
  }
  void TearDown() override { qvpanelcaps::ResetLibrary(); }

  // Builds a list for the shared row into a fresh vector. The call can also change the row itself,
  // its value or its choice texts and codes, so the tests look at the row afterwards.
  std::vector<CString> Build(int kind, int source) {
    std::vector<CString> list;
    BuildChoiceList(&row, kind, list, source, 1);
    return list;
  }

  CPrjDoc document;
  CPrjItem *main = nullptr, *setup = nullptr, *hidden = nullptr, *sub = nullptr;
  // The row is made as kind 3, but the kind that counts for the list is the one handed to Build,
  // so one row serves all the cases.
  CProperty row{3, "Target", nullptr, 1};
};

TEST_F(ChoiceListTest, PagesOfEachKind) {
  row.SetValue("Hidden");
  EXPECT_EQ(Build(3, 0), (std::vector<CString>{"(None)", "(Return)", "Setup"}));
  EXPECT_EQ(row.GetValue(), "(None)");  // a page left out of the compile
  // Without this flag the list omits the page the row sits on; with it, Main appears before Setup.
  row.SetOwnPage(1);
  EXPECT_EQ(Build(3, 0), (std::vector<CString>{"(None)", "(Return)", "Main", "Setup"}));
  EXPECT_EQ(Build(4, 0), (std::vector<CString>{"(None)", "(Return)", "Keypad"}));
  EXPECT_EQ(Build(49, 0), (std::vector<CString>{"(None)", "Keypad"}));
  EXPECT_EQ(Build(5, 0), (std::vector<CString>{"(None)", "(Return)", "Main", "Setup", "Hidden", "Keypad"}));
  // A row that was never given a page item has no document to take pages from, so the list stays
  // empty, without even "(None)".
  CProperty loose(3, "Loose", nullptr, 1);
  std::vector<CString> none;
  BuildChoiceList(&loose, 3, none, 0, 1);
  EXPECT_TRUE(none.empty());
}

TEST_F(ChoiceListTest, RangesAndOwnChoices) {
  // The number after the bar is where counting starts and the range gives how many: "1-4|1" offers
  // 1 to 4, "1-4|0" offers 0 to 3.
  row.SetChoiceList("1-4|1");
  EXPECT_EQ(Build(21, 5), (std::vector<CString>{"1", "2", "3", "4"}));
  row.SetChoiceList("1-4|0");
  EXPECT_EQ(Build(22, 6), (std::vector<CString>{"0", "1", "2", "3"}));
  // The codes in brackets are cut from the offered texts. Codes are stored only for the entries
  // that have one, so their index is not that of the texts: High is text 2, but its code 5 is code
  // 1.
  row.SetChoiceList("Low(1)|Mid|High(5)|");
  EXPECT_EQ(Build(10, 2), (std::vector<CString>{"Low", "Mid", "High"}));
  EXPECT_EQ(row.GetChoiceTexts().GetSize(), 3);
  EXPECT_EQ(row.GetChoiceCode(0), 1);
  EXPECT_EQ(row.GetChoiceCode(1), 5);
  EXPECT_EQ(Build(10, 13), std::vector<CString>{});
}

TEST_F(ChoiceListTest, PageFlipEffectsComeFromThePanel) {
  for (const char* panel : {"QV-3500", "HMDX-10"}) {
    SCOPED_TRACE(panel);
    ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK);
    // The expected names are read from the library's current panel, while the row belongs to the
    // document, so both are set to the same panel.
    document.SetPanelType(panel);
    std::vector<CString> expected;
    char name[PNL_TEXT_SIZE] = {};
    for (BOOL more = pnlGetFirstPageFlipEffectName(name, sizeof name); more;
         more = pnlGetNextPageFlipEffectName(name, sizeof name))
      expected.push_back(name);
    // The panel's effects are followed by one extra entry, whose wording depends on the property
    // id: 31 refers to the target's setting, 20641 to the project's.
    expected.push_back("Use Target Setting");
    row.SetPropertyId(31);
    EXPECT_EQ(Build(10, 2), expected);
    row.SetPropertyId(20641);
    expected.back() = "Use Project Setting";
    EXPECT_EQ(Build(10, 2), expected);
  }
}

}  // namespace

namespace {

// The sources are those of the row's project's panel, whichever panel is
// current (another open project's).
TEST_F(ChoiceListTest, VideoSourcesComeFromThePanelAndTheFirstBecomesTheValue) {
  document.SetPanelType("HMDX-10");
  ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  row.SetValue("0-Old");
  EXPECT_EQ(Build(43, 11), (std::vector<CString>{"1-Video 1", "3-RGB 1"}));
  EXPECT_EQ(row.GetValue(), "1-Video 1");
  document.SetPanelType("QV-3500");
  ASSERT_EQ(pnlSetCurrentPanelType("HMDX-10"), PNL_OK);
  // With no sources to offer, there is no first one to take, so the earlier value stays.
  EXPECT_EQ(Build(43, 11), std::vector<CString>{});
  EXPECT_EQ(row.GetValue(), "1-Video 1");
}

}  // namespace
