/*
 * Checks container jobs that run here without an attached control: ordering child records,
 * counting them by control name, matching a state text against a choice list, and showing a
 * panel's control message. The first two work on a fixture of three records, built afresh for each
 * test. The message test changes process-wide state, the panel library and the message box
 * presenter, so it puts both back before it ends.
 */
#include <gtest/gtest.h>

#include "qvbridge/flashcontainer.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"

namespace {

std::unique_ptr<mySWF> Labelled(int id, const char* category, const char* name, int z) {
  auto r = std::make_unique<mySWF>();
  r->SwfId = id;
  r->ZOrder = z;
  CProperty* root = r->CreateRootProperty(nullptr, "Control");
  root->AddChildProperty("CategoryName", "CategoryName", 1, 0)->SetValue(category);
  root->AddChildProperty("ObjectName", "ObjectName", 1, 0)->SetValue(name);
  root->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue(category);
  return r;
}

std::vector<int> Ids(const std::vector<std::unique_ptr<mySWF>>& records) {
  std::vector<int> ids;
  for (const auto& r : records) ids.push_back(r->SwfId);
  return ids;
}

class HousekeepingTest : public ::testing::Test {
 protected:
  HousekeepingTest() {
    // Array order 1, 2, 3 matches neither sort: by Z it becomes 2, 3, 1 and by label 2, 1, 3, so
    // an unsorted list cannot pass.
    box.Children().push_back(Labelled(1, "Button", "Ok", 2));
    box.Children().push_back(Labelled(2, "Button", "Cancel", 0));
    box.Children().push_back(Labelled(3, "Slider", "Level", 1));
  }
  FlashAppState app;
  CFlashContainer box{&app};
};

TEST_F(HousekeepingTest, ChildrenSortByZOrByCategoryAndNameAndTheReportCopyLeavesTheArrayAlone) {
  box.SortReportCopy(&CFlashContainer::CompareChildLabel);
  EXPECT_EQ(Ids(box.ReportCopy()), (std::vector<int>{2, 1, 3}));  // Button(Cancel) before Button(Ok)
  EXPECT_EQ(Ids(box.Children()), (std::vector<int>{1, 2, 3}));
  box.m_bSortAllowed = 0;
  box.SortChildren(&CFlashContainer::CompareChildZ);
  EXPECT_EQ(Ids(box.Children()), (std::vector<int>{1, 2, 3}));
  box.m_bSortAllowed = 1;
  box.SortChildren(&CFlashContainer::CompareChildZ);
  EXPECT_EQ(Ids(box.Children()), (std::vector<int>{2, 3, 1}));
  // A record without a property tree has no label to compare, so it ranks equal to anything.
  mySWF bare;
  EXPECT_EQ(CFlashContainer::CompareChildLabel(bare, *box.Children()[0]), 0);
}

TEST_F(HousekeepingTest, ChildrenAreCountedByControlNameLeavingRemovedOnesOut) {
  // The second name's count comes back through the reference; -1 shows that it was really written.
  int sliders = -1;
  EXPECT_EQ(box.CountChildrenByControlName("Button", "Slider", sliders), 2);
  EXPECT_EQ(sliders, 1);
  box.Children()[0]->Removed = 1;
  EXPECT_EQ(box.CountChildrenByControlName("Button", "Slider", sliders), 1);
}

TEST(StateChoices, SecondPartsAreMatchedBeforeFirstParts) {
  CProperty states(42, "State", "State", 0);
  states.SetChoiceList("Normal-Off|Pressed-On");
  int index = -1;
  // "On" matches the second choice, which wins although "Normal" would match the first.
  EXPECT_EQ(CFlashContainer::MatchStateChoice("Normal-On", &states, index), "Pressed-On");
  EXPECT_EQ(index, 1);
  EXPECT_EQ(CFlashContainer::MatchStateChoice("Normal-Dim", &states, index), "Normal-Off");
  EXPECT_EQ(index, 0);
  // Neither part matches here, so the first choice is the fallback; the reset proves that index is
  // set again.
  index = -1;
  EXPECT_EQ(CFlashContainer::MatchStateChoice("Busy-Dim", &states, index), "Normal-Off");
  EXPECT_EQ(index, 0);
  // Text without a dash, or a list without choices, comes back unchanged.
  EXPECT_EQ(CFlashContainer::MatchStateChoice("Plain", &states, index), "Plain");
  CProperty none(42, "State", "State", 0);
  EXPECT_EQ(CFlashContainer::MatchStateChoice("A-B", &none, index), "A-B");
}

TEST(ControlMessages, ThePanelsMessageIsShownWithEachPieceOnItsOwnLines) {
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_SOURCE_ROOT) + "/platform/panelcaps/tests/data/fixture").c_str()),
            PNL_OK);
  ASSERT_EQ(pnlSetCurrentPanelType("TEST-PELIX"), PNL_OK);
  std::vector<std::string> shown;
  auto old = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    shown.push_back(r.text.str());
    return IDOK;
  });
  FlashAppState app;
  CFlashContainer box(&app);
  EXPECT_EQ(box.ShowControlMessage("", "Clock"), 1);
  EXPECT_EQ(box.ShowControlMessage("", "Camera"), 1);  // no message: no box
  // The presenter holds a reference to the local list, so it must be gone before the test returns.
  qv::ui::SetMessageBoxPresenter(old);
  qvpanelcaps::ResetLibrary();
  EXPECT_EQ(shown, std::vector<std::string>{"The clock needs\n\na running controller"});
}

}  // namespace
