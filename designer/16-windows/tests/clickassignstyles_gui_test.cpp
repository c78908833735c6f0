// The click-assign tool's style dialogs under a display, each opened from
// its tool of the click-assign bar: a value chosen, a slider moved with
// the keyboard, OK, and a button clicked on the page taking the values as
// one undo step that Undo takes back.
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <chrono>

#include "clickassign_user.h"
#include "qvdocument/clickassignrecord.h"
#include "qvmodel/propstate.h"

namespace {

using namespace qvguitest;

// Shared steps of the style tests. Each test drives one modal dialog to OK, checks the values the
// project's click-assign tool then holds, and ends with AssignToFirstButton, which checks that a
// click carries those values to one button only.
class ClickAssignStyleUse : public ClickAssignUser {
 protected:
  // The label's text, empty when the label is not shown.
  static wxString LabelOf(wxWindow* dialog, const char* name) {
    // A missing or hidden label gives an empty string, so a step that waits for a text such as
    // "(75%)" keeps waiting instead of reading through null.
    auto* label = Shown<wxStaticText>(dialog, name);
    return label ? label->GetLabel() : wxString();
  }
  // Moves a slider one step to the right from the keyboard.
  void StepRight(wxWindow* dialog, const char* name) {
    auto* slider = Shown<wxSlider>(dialog, name);
    ASSERT_NE(slider, nullptr) << name;
    // The key goes to whatever has the focus, so the slider must take it first. Callers wait until
    // the slider is enabled, as a disabled one can't take the focus.
    slider->SetFocus();
    Press(WXK_RIGHT);
  }
  // Clicks the first button and waits until it took the values; one undo
  // step, which Undo takes back.
  void AssignToFirstButton(CPageView& view, const std::function<bool(CDrawObj&)>& took, const char* shot) {
    // The predicate must be false for a button as OpenTwoButtons made it. If it held already, the
    // wait after the click would pass at once and the check on the second button would fail.
    CPrjItem& page = *view.GetPageItem();
    const std::vector<CDrawObj*> buttons = view.GetPageObjects();
    ASSERT_EQ(buttons.size(), 2u);
    // Counted just before the click, so steps already in the page's history don't matter: with n
    // steps before, exactly n + 1 must follow, however many values the click sets.
    const int stepsBefore = UndoSteps(page);
    ClickObject(view, *buttons[0]);
    ASSERT_TRUE(WaitUntil([&] { return took(*buttons[0]); })) << Said();
    // The second button was not clicked, so it must stay as it was.
    EXPECT_FALSE(took(*buttons[1]));
    EXPECT_EQ(UndoSteps(page), stepsBefore + 1);
    EXPECT_EQ(CheckShot(SettledClientShot(frame->ActivePageView()), shot), "");
    // Undo is checked without a wait, unlike the click, which goes through simulated mouse input
    // and needs time to arrive.
    frame->RunCommand(qv::views::kCmdUndo);
    EXPECT_FALSE(took(*buttons[0]));
    frame->RunCommand(qv::views::kCmdCaOff);
  }
};

TEST_F(ClickAssignStyleUse, TheFrameStyleAndContrastChosenGoToTheButtonClicked) {
  CPageView* view = OpenTwoButtons("GRN-500");
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  auto dialog = [] { return ShownDialog("Click Assign Frame Style"); };
  wxString openedOn, openedContrast;
  // Starts at the opposite of the expected value, so the check below passes only if the step
  // really looked at the dialog.
  bool thicknessShown = true;
  {
    // The driver has to exist before the tool is clicked, because its steps work the dialog while
    // that is open. Each step pairs a condition to wait for with the action to take then.
    ModalDriver driver(
        {
            {[&] { return dialog() && Shown<wxChoice>(dialog(), "m_frameStyle"); },
             [&] {
               auto* style = Shown<wxChoice>(dialog(), "m_frameStyle");
               // The opening style and contrast are read before "Raised" is chosen, since the
               // choice replaces the first and the key press in the next step changes the second.
               openedOn = style->GetStringSelection();
               openedContrast = LabelOf(dialog(), "m_frameContrastValue");
               thicknessShown = Shown<wxChoice>(dialog(), "m_frameThickness") != nullptr;
               ChooseEntry(*style, "Raised");
             }},
            {[&] { return dialog() && Shown<wxSlider>(dialog(), "m_frameContrast")->IsEnabled(); },
             [&] { StepRight(dialog(), "m_frameContrast"); }, std::chrono::seconds(3)},
            {[&] { return dialog() && LabelOf(dialog(), "m_frameContrastValue") == "(75%)"; },
             [&] {
               // Reached only once the label reads "(75%)": one key press moved the contrast from
               // 50 to 75, and OK is not clicked before the dialog shows it.
               Shoot(*dialog(), "click-assign-frame-style.png");
               Click(dialog()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaFrameStyle);
    // Waits for the dialog to be gone as well as for the last step, because the tool's values are
    // read next. The 60 seconds here outlast the 45 given to the driver.
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  // A rich family opens on a thin neon frame at 50 %; the thickness is
  // another tool's.
  EXPECT_EQ(openedOn, "Neon");
  EXPECT_EQ(openedContrast, "(50%)");
  EXPECT_FALSE(thicknessShown);
  EXPECT_EQ(project.GetClickAssignMode(), 13);
  // 2 stands for "Raised" here, and the button's state must report the same number after the
  // click.
  EXPECT_EQ(project.GetClickAssignTool().m_nValue, 2);
  EXPECT_EQ(project.GetClickAssignTool().m_nStyleExtra, 75);
  AssignToFirstButton(
      *view,
      [](CDrawObj& button) {
        // A button without this state counts as not having taken the values, so the wait goes on
        // rather than failing on null.
        const CDrawObjPropState* state = button.GetInactivePropState(-1);
        return state && state->GetFrameStyle() == 2 && state->GetFrameStyleContrast() == 75;
      },
      "click-assign-frame-style-assigned.png");
}

TEST_F(ClickAssignStyleUse, TheControlStyleChosenInSelectStyleGoesToTheButtonClicked) {
  CPageView* view = OpenTwoButtons("TPS-100");
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  auto dialog = [] { return ShownDialog("Select Style"); };
  wxArrayString offered;
  bool radiosShown = true;
  {
    ModalDriver driver(
        {
            {[&] { return dialog() && Shown<wxChoice>(dialog(), "m_styleList"); },
             [&] {
               auto* list = Shown<wxChoice>(dialog(), "m_styleList");
               offered = list->GetStrings();
               radiosShown = Shown<wxRadioButton>(dialog(), "m_aliased") != nullptr;
               ChooseEntry(*list, "3D");
             }},
            {[&] { return dialog() && Shown<wxChoice>(dialog(), "m_styleList")->GetStringSelection() == "3D"; },
             [&] {
               Shoot(*dialog(), "click-assign-control-style.png");
               Click(dialog()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaStyle);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  // The comparison covers the order as well as the names.
  EXPECT_EQ(offered, wxArrayString(4, std::array<const char*, 4>{"2D", "3D", "Shadow", "Extruded"}.data()));
  EXPECT_FALSE(radiosShown);
  EXPECT_EQ(project.GetClickAssignMode(), 11);
  // "3D" is stored as 1, and the click hands the same number to the button's own style.
  EXPECT_EQ(project.GetClickAssignTool().m_nStyle, 1);
  AssignToFirstButton(
      *view, [](CDrawObj& button) { return button.GetStyle() == 1; }, "click-assign-control-style-assigned.png");
}

TEST_F(ClickAssignStyleUse, TheStateStyleWithItsControlStyleGoesToTheButtonClicked) {
  CPageView* view = OpenTwoButtons("GRN-500");
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  auto dialog = [] { return ShownDialog("Select Style"); };
  bool depthOffered = true;
  {
    ModalDriver driver(
        {
            {[&] {
               // Both lists must be shown before the step runs, as its action dereferences each of
               // them.
               return dialog() && Shown<wxChoice>(dialog(), "m_stateStyle") && Shown<wxChoice>(dialog(), "m_styleList");
             },
             [&] {
               // Read before either choice is made, while the dialog still has the style it opened
               // on. The next step waits for the slider to become enabled after "Extruded" is
               // chosen.
               depthOffered = Shown<wxSlider>(dialog(), "m_styleDepth")->IsEnabled();
               ChooseEntry(*Shown<wxChoice>(dialog(), "m_stateStyle"), "Shaded");
               ChooseEntry(*Shown<wxChoice>(dialog(), "m_styleList"), "Extruded");
             }},
            {[&] { return dialog() && Shown<wxSlider>(dialog(), "m_styleDepth")->IsEnabled(); },
             [&] { StepRight(dialog(), "m_styleDepth"); }, std::chrono::seconds(3)},
            {[&] { return dialog() && LabelOf(dialog(), "m_styleDepthValue") == "(2)"; },
             [&] {
               Shoot(*dialog(), "click-assign-state-style.png");
               Click(dialog()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaStyle);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  // "2D" offers no depth.
  EXPECT_FALSE(depthOffered);
  const CClickAssign& tool = project.GetClickAssignTool();
  EXPECT_EQ(project.GetClickAssignMode(), 11);
  EXPECT_EQ(tool.m_nStyle, 2);
  EXPECT_EQ(tool.m_nStyleWidth, 2);
  // The meaning of this field depends on the mode: the frame and text tools keep the contrast in
  // it, 75 in their tests, while here it is 1 and the depth is 2.
  EXPECT_EQ(tool.m_nStyleExtra, 1);
  EXPECT_EQ(tool.m_nStyleA, 25);
  EXPECT_EQ(tool.m_nStyleB, 2);
  AssignToFirstButton(
      *view,
      [](CDrawObj& button) {
        const CDrawObjPropState* state = button.GetInactivePropState(-1);
        // The click has to reach both the state, with its style and depth, and the button's own
        // style, and still count as one undo step.
        return state && state->GetStyle() == 2 && state->GetStyleDepth() == 2 && button.GetStyle() == 2;
      },
      "click-assign-state-style-assigned.png");
}

TEST_F(ClickAssignStyleUse, TheTextEffectAndContrastChosenGoToTheButtonClicked) {
  CPageView* view = OpenTwoButtons("GRN-500");
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  auto dialog = [] { return ShownDialog("Click Assign Text Style"); };
  bool openedFringed = false;
  bool fringeLeft = true;
  {
    ModalDriver driver(
        {
            {[&] { return dialog() && Shown<wxChoice>(dialog(), "m_textStyle"); },
             [&] {
               // Read before "Embossed" is chosen, because that choice clears the box.
               openedFringed = Shown<wxCheckBox>(dialog(), "m_textFringed")->GetValue();
               ChooseEntry(*Shown<wxChoice>(dialog(), "m_textStyle"), "Embossed");
             }},
            {[&] { return dialog() && Shown<wxSlider>(dialog(), "m_textContrast")->IsEnabled(); },
             [&] {
               auto* fringed = Shown<wxCheckBox>(dialog(), "m_textFringed");
               // True if the box is still checked or can still be checked, so the test needs it
               // both cleared and disabled. It is read once the contrast slider is enabled, a sign
               // that the dialog has acted on "Embossed".
               fringeLeft = fringed->GetValue() || fringed->IsEnabled();
               StepRight(dialog(), "m_textContrast");
             },
             std::chrono::seconds(3)},
            {[&] { return dialog() && LabelOf(dialog(), "m_textContrastValue") == "(75%)"; },
             [&] {
               Shoot(*dialog(), "click-assign-text-style.png");
               Click(dialog()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaTextStyle);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  EXPECT_TRUE(openedFringed);
  // Embossed text is never fringed.
  EXPECT_FALSE(fringeLeft);
  const CClickAssign& tool = project.GetClickAssignTool();
  EXPECT_EQ(project.GetClickAssignMode(), 17);
  EXPECT_EQ(tool.m_nValue, 2);
  EXPECT_EQ(tool.m_nStyleExtra, 75);
  EXPECT_EQ(tool.m_nStyleB, 0);
  AssignToFirstButton(
      *view,
      [](CDrawObj& button) {
        const CDrawObjPropState* state = button.GetInactivePropState(-1);
        // Only the effect and the contrast are compared on the button; the fringe is checked in
        // the dialog.
        return state && state->GetTextStyle() == 2 && state->GetTextContrast() == 75;
      },
      "click-assign-text-style-assigned.png");
}

}  // namespace
