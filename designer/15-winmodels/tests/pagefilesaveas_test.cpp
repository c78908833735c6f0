// "Save Page As" without its window: the project's pages listed in order
// with subpages marked and the reserved pages left out, a click on a
// subpage giving its bare name, the names OK refuses, and the copy made
// under the name taken as one step of the project's history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvundo/actionhistory.h"
#include "qvwinmodels/pagefilesaveas.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CPageFileSaveAsModel;

class PageFileSaveAsTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    document = std::make_unique<CPrjDoc>();
    ASSERT_TRUE(document->NewProjectOfType(Path("saveas.qvp"), "OPLU"));
    ASSERT_EQ(pnlSetCurrentPanelType("OPLU"), PNL_OK);
    for (const char* name : {"Main", "Lights"}) ASSERT_NE(document->CreatePageItem(name, FALSE), nullptr);
    ASSERT_NE(document->CreatePageItem("Keypad", TRUE), nullptr);
    ASSERT_NE(document->CreatePageItem(CPrjItem::kSoundManagerPage, FALSE), nullptr);
    ASSERT_NE(document->CreatePageItem("Settings", FALSE), nullptr);
  }
  void TearDown() override {
    document.reset();
    shell.reset();
    ShellTest::TearDown();
  }
  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CPrjDoc> document;
};

TEST_F(PageFileSaveAsTest, TheListHoldsThePagesInOrderWithSubpagesMarkedAndAClickTakesTheBareName) {
  CPrjItem* main = document->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  CPageFileSaveAsModel model(document.get(), main);
  // The pages the new project came with come first, in the project's order.
  std::vector<CString> ours(model.GetEntries().end() - 4, model.GetEntries().end());
  EXPECT_EQ(ours, (std::vector<CString>{"Main", "Lights", "Keypad (Subpage)", "Settings"}));
  for (const CString& entry : model.GetEntries()) EXPECT_NE(entry, CPrjItem::kSoundManagerPage);
  EXPECT_EQ(model.GetPathLabel(), CPathName(main->GetPagePath()).GetShortDisplayName());
  EXPECT_FALSE(model.GetPathLabel().IsEmpty());

  // A click on the subpage: its name without the mark, which names a page
  // of the project and so keeps OK disabled until it is changed.
  const int keypad = static_cast<int>(model.GetEntries().size()) - 2;
  EXPECT_EQ(model.EntryClicked(keypad), "Keypad");
  EXPECT_EQ(model.GetNewName(), "Keypad");
  EXPECT_FALSE(model.IsOkEnabled());
  EXPECT_EQ(model.EntryClicked(static_cast<int>(model.GetEntries().size())), "");
  EXPECT_EQ(model.EntryClicked(-1), "");
  model.SetNewName("Keypad 2");
  EXPECT_TRUE(model.IsOkEnabled());
}

TEST_F(PageFileSaveAsTest, OkTakesOnlyANameThatIsNotBlankNotTakenAndHoldsNoForbiddenCharacter) {
  CPageFileSaveAsModel model(document.get(), document->FindPageByName("Main"));
  EXPECT_FALSE(model.IsOkEnabled());  // nothing typed yet
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"", false},           {"   ", false},      {"Lights", false},      {"Lights  ", false},
      {"\\Lights 2", false}, {"Lights/2", false}, {"Lights:2", false},    {"Lights 2", true},
      {"Lights 2   ", true}, {"  Lights", true},  {"[Menu]Lights", true},
  };
  for (const auto& each : cases) {
    model.SetNewName(each.text);
    EXPECT_EQ(model.IsOkEnabled(), each.ok) << '"' << each.text << '"';
    EXPECT_EQ(model.Accept(), each.ok) << '"' << each.text << '"';
  }
  // The name taken loses its trailing blanks only.
  model.SetNewName("  Den   ");
  ASSERT_TRUE(model.Accept());
  EXPECT_EQ(model.GetNewName(), "  Den");
}

// What an open hard-key manager hears of the document.
struct HeardChanges : IHardKeyManager {
  void FillKeyRow(const HardKeyChange& change) override { heard.push_back({change.kind, change.secondName}); }
  void CommitShownRows() override {}
  void CloseWithoutCommit() override {}
  void Raise() override {}
  void SelectKeyRow(int, const CString&) override {}
  void ShowObjectTab(const CString&, const CDrawObj&) override {}
  void Close(bool) override {}
  std::vector<std::pair<int, CString>> heard;
};

TEST_F(PageFileSaveAsTest, TheCopyUnderTheNewNameIsOneUndoStepAndBecomesTheActivePage) {
  HeardChanges manager;
  document->SetHardButtonMgr(&manager);
  CPrjItem* lights = document->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  const int pages = document->GetPageCount();
  CActionHistory* history = document->GetUndoHistory();
  ASSERT_NE(history, nullptr);
  const int stepsBefore = history->GetUndoCount();
  CPrjItem* copy = document->SavePageAs(lights, "Lights Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(document->FindPageByName("Lights Copy"), copy);
  EXPECT_EQ(document->FindPageByName("Lights"), lights);
  EXPECT_EQ(document->GetPageCount(), pages + 1);
  EXPECT_EQ(document->GetActivePageItem(), copy);
  EXPECT_EQ(copy->IsSubpage(), lights->IsSubpage());
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(history->GetUndoCount(), stepsBefore + 1);
  // The open hard-key manager gives the new page its row (a subpage has
  // none).
  EXPECT_EQ(manager.heard, (std::vector<std::pair<int, CString>>{{3, "Lights Copy"}}));
  manager.heard.clear();
  ASSERT_NE(document->SavePageAs(document->FindPageByName("Keypad"), "Keypad Copy"), nullptr);
  EXPECT_TRUE(manager.heard.empty());
  ASSERT_TRUE(history->Undo());

  ASSERT_TRUE(history->Undo());
  EXPECT_EQ(document->FindPageByName("Lights Copy"), nullptr);
  EXPECT_EQ(document->GetPageCount(), pages);
  ASSERT_TRUE(history->Redo());
  EXPECT_NE(document->FindPageByName("Lights Copy"), nullptr);
  EXPECT_EQ(document->GetPageCount(), pages + 1);

  EXPECT_EQ(document->SavePageAs(nullptr, "Other"), nullptr);
  EXPECT_EQ(document->SavePageAs(lights, ""), nullptr);
  EXPECT_EQ(document->GetPageCount(), pages + 1);
  document->SetHardButtonMgr(nullptr);
}

}  // namespace
