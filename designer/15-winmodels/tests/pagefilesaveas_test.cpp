// "Save Page As" without its window: the project's pages listed in order
// with subpages marked and the reserved pages left out, a click on a
// subpage giving its bare name, the names OK refuses, and the copy made
// under the name taken as one step of the project's history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
      {"", false},         {"   ", false},           {"Lights", false},     {"Lights  ", false},
      {"\\Lights 2", false}, {"Lights/2", false},     {"Lights:2", false},   {"Lights 2", true},
      {"Lights 2   ", true}, {"  Lights", true},       {"[Menu]Lights", true},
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

TEST_F(PageFileSaveAsTest, TheCopyUnderTheNewNameIsOneUndoStepAndBecomesTheActivePage) {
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

  ASSERT_TRUE(history->Undo());
  EXPECT_EQ(document->FindPageByName("Lights Copy"), nullptr);
  EXPECT_EQ(document->GetPageCount(), pages);
  ASSERT_TRUE(history->Redo());
  EXPECT_NE(document->FindPageByName("Lights Copy"), nullptr);
  EXPECT_EQ(document->GetPageCount(), pages + 1);

  EXPECT_EQ(document->SavePageAs(nullptr, "Other"), nullptr);
  EXPECT_EQ(document->SavePageAs(lights, ""), nullptr);
  EXPECT_EQ(document->GetPageCount(), pages + 1);
}

}  // namespace
