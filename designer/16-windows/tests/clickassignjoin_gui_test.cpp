// The click-assign dialogs under a display. "Click Assign Join": opened
// from the Digital Join tool of the click-assign bar, the start choice made
// with the mouse, OK, and two buttons clicked on the page, each taking its
// join as one undo step; the choice comes back the next time the tool is
// chosen. "Select Shape": opened from the Shape tool, a shape chosen, a
// button clicked.
#include <wx/radiobut.h>

#include <array>
#include <chrono>

#include "clickassign_user.h"
#include "qvwinmodels/clickassignjoin.h"

namespace {

using namespace qvguitest;

class ClickAssignJoinUse : public ClickAssignUser {};

TEST_F(ClickAssignJoinUse, TheFirstUnusedJoinGoesToEachButtonClickedAsOneUndoStepEach) {
  CPageView* view = OpenTwoButtons();
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  CPrjItem& page = *view->GetPageItem();
  // What the project leaves free (its hard keys and pages may use joins).
  qv::windows::CClickAssignJoinModel candidates(&project);
  candidates.kind = 1;
  candidates.FindUnusedJoins();
  const int first = candidates.firstUnused;
  ASSERT_GT(first, 0);
  auto dialog = [] { return ShownDialog("Click Assign Digital Join"); };
  wxString shownJoin;
  bool listEnabled = true;
  {
    ModalDriver driver({
        {[&] { return dialog() && Shown<wxRadioButton>(dialog(), "m_firstUnused"); },
         [&] { Click(Shown<wxRadioButton>(dialog(), "m_firstUnused")); }},
        {[&] { return dialog() && Shown<wxRadioButton>(dialog(), "m_firstUnused")->GetValue(); },
         [&] {
           auto* list = Shown<wxComboBox>(dialog(), "m_joinList");
           shownJoin = list->GetValue();
           listEnabled = list->IsEnabled();
           Shoot(*dialog(), "click-assign-join.png");
           Click(dialog()->FindWindow(wxID_OK));
         }},
    }, std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaDigitalJoin);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  EXPECT_EQ(shownJoin, wxString::Format("%d", first));
  EXPECT_FALSE(listEnabled);
  EXPECT_EQ(project.GetClickAssignMode(), 1);
  EXPECT_EQ(project.GetClickAssignTool().m_nValue, first);
  EXPECT_EQ(project.GetClickAssignTool().m_nJoinStart, 0);

  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  const int stepsBefore = UndoSteps(page);
  ClickObject(*view, *buttons[0]);
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->GetMainJoin() == first; })) << buttons[0]->GetMainJoin();
  EXPECT_EQ(UndoSteps(page), stepsBefore + 1);
  ClickObject(*view, *buttons[1]);
  ASSERT_TRUE(WaitUntil([&] { return buttons[1]->GetMainJoin() != 0; }));
  EXPECT_GT(buttons[1]->GetMainJoin(), first);
  EXPECT_EQ(UndoSteps(page), stepsBefore + 2);
  KeepShot(ClientShot(frame->ActivePageView()), "click-assign-join-assigned.png");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(buttons[1]->GetMainJoin(), 0);
  EXPECT_EQ(buttons[0]->GetMainJoin(), first);
  frame->RunCommand(qv::views::kCmdCaOff);

  // The next time the tool is chosen the dialog opens on the same choice;
  // a join typed after "Always Use the Selected Join" and then Cancel
  // changes nothing.
  bool reopenedOnFirstUnused = false;
  {
    ModalDriver driver({
        {[&] { return dialog() && Shown<wxRadioButton>(dialog(), "m_alwaysSelected"); },
         [&] {
           reopenedOnFirstUnused = Shown<wxRadioButton>(dialog(), "m_firstUnused")->GetValue();
           Click(Shown<wxRadioButton>(dialog(), "m_alwaysSelected"));
         }},
        {[&] { return dialog() && Shown<wxComboBox>(dialog(), "m_joinList")->IsEnabled(); },
         [&] { Click(dialog()->FindWindow(wxID_CANCEL)); }},
    }, std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaDigitalJoin);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  EXPECT_TRUE(reopenedOnFirstUnused);
  EXPECT_EQ(project.GetClickAssignTool().m_nJoinStart, 0);
  EXPECT_FALSE(project.GetClickAssignTool().m_bSameJoin);
}

TEST_F(ClickAssignJoinUse, TheShapeChosenInSelectShapeGoesToTheButtonClicked) {
  CPageView* view = OpenTwoButtons();
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  CPrjItem& page = *view->GetPageItem();
  auto dialog = [] { return ShownDialog("Select Shape"); };
  wxArrayString offered;
  {
    ModalDriver driver({
        {[&] { return dialog() && Shown<wxComboBox>(dialog(), "m_shapeList"); },
         [&] {
           auto* list = Shown<wxComboBox>(dialog(), "m_shapeList");
           offered = list->GetStrings();
           EXPECT_EQ(list->GetStringSelection(), "Rectangular");
           PickEntry(list, "Elliptical");
         }},
        {[&] { return dialog() && Shown<wxComboBox>(dialog(), "m_shapeList")->GetStringSelection() == "Elliptical"; },
         [&] {
           Shoot(*dialog(), "click-assign-shape.png");
           Click(dialog()->FindWindow(wxID_OK));
         }},
    }, std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaShape);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  // Not a rich panel family: the one "Radius" entry.
  EXPECT_EQ(offered, wxArrayString(4, std::array<const char*, 4>{"Rectangular", "Elliptical", "Obround", "Radius"}.data()));
  EXPECT_EQ(project.GetClickAssignMode(), 10);
  EXPECT_EQ(project.GetClickAssignTool().m_nValue, 1);
  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  const int stepsBefore = UndoSteps(page);
  ClickObject(*view, *buttons[1]);
  ASSERT_TRUE(WaitUntil([&] { return buttons[1]->GetShape() == 1; })) << buttons[1]->GetShape() << Said();
  EXPECT_EQ(buttons[0]->GetShape(), 0);
  EXPECT_EQ(UndoSteps(page), stepsBefore + 1);
  KeepShot(ClientShot(frame->ActivePageView()), "click-assign-shape-assigned.png");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(buttons[1]->GetShape(), 0);
  frame->RunCommand(qv::views::kCmdCaOff);
}

}  // namespace
