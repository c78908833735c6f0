// The value sliders of the style pages inside a button's dialog, moved with
// the keys as a designer does: the frame's contrast goes by the grid step
// of 25 and its label follows, the shaded state's depth goes by 1 and
// stops at 5; each move is on the button at once, OK keeps them as one
// undo step, and Cancel leaves the button byte for byte as it was.
#include <wx/slider.h>
#include <wx/stattext.h>

#include <chrono>
#include <vector>

#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvmodel/propstate.h"
#include "qvundo/actionhistory.h"

namespace stylesliders {

using namespace qvguitest;

constexpr int kButton = 20;
// The PC runtime: its states are shaded with contrast and depth.
constexpr const char* kShadingPanel = "VELKOR";
constexpr std::chrono::seconds kPressAgain{3};

CDrawObj* PlaceButton(CPrjItem& page, CPageView& view) {
  CDrawObj* button = CQWNObjectFactory().NewObject(kButton, TRUE, 60, 80, 220, 160);
  if (!button) return nullptr;
  button->SetPageItem(&page);
  if (page.AddObject(button) != 1) {
    delete button;
    return nullptr;
  }
  // A raised frame and a shaded face: every slider of the page in use.
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  state->SetFrameWidth(1);
  state->SetFrameStyle(2);
  state->SetFrameStyleContrast(50);
  state->SetStyle(2);
  state->SetStyleDepth(4);
  view.InvalidateAll();
  return button;
}

wxSlider* Slider(const char* name) {
  return ShownObjectDialog() ? Shown<wxSlider>(ShownObjectDialog(), name) : nullptr;
}
wxString LabelOf(const char* name) {
  auto* label = ShownObjectDialog() ? Shown<wxStaticText>(ShownObjectDialog(), name) : nullptr;
  return label ? label->GetLabel() : wxString();
}
int UndoCount(CPrjItem& page) { return page.GetUndoHistory() ? page.GetUndoHistory()->GetUndoCount() : 0; }

class StyleSliderUse : public SyntheticUserTest {
 protected:
  // The slider takes the keys, then one press to the right.
  void StepRight(const char* name) {
    wxSlider* slider = Slider(name);
    ASSERT_NE(slider, nullptr) << name;
    slider->SetFocus();
    Press(WXK_RIGHT);
  }
  static ModalDriver::Step WhenSlidersShown() {
    return {[] {
              return Slider("m_frameContrast") && Slider("m_frameContrast")->IsEnabled() && Slider("m_styleDepth") &&
                     Slider("m_styleDepth")->IsEnabled();
            },
            [] {}};
  }
};

TEST_F(StyleSliderUse, TheFrameContrastAndTheStateDepthMovedWithTheKeysReachTheButtonAndOkIsOneUndoStep) {
  GridSession session = OpenProjectOfPanel(kShadingPanel);
  ASSERT_NE(session.view, nullptr);
  CDrawObj* button = PlaceButton(*session.page, *session.view);
  ASSERT_NE(button, nullptr);
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  PumpUntilIdle();
  const int steps = UndoCount(*session.page);
  wxString contrastAtOpen, depthAtOpen;
  ModalDriver driver(
      {
          WhenSlidersShown(),
          {[] { return true; },
           [&] {
             contrastAtOpen = LabelOf("m_frameContrastValue");
             depthAtOpen = LabelOf("m_styleDepthValue");
             StepRight("m_frameContrast");
           }},
          // One grid step: 75, on the button at once.
          {[&] { return LabelOf("m_frameContrastValue") == "(75%)" && state->GetFrameStyleContrast() == 75; },
           [&] { StepRight("m_styleDepth"); }},
          {[&] { return state->GetStyleDepth() == 5 && LabelOf("m_styleDepthValue") == "(5)"; },
           [&] { StepRight("m_styleDepth"); }},
          // At the end of its range the depth stays.
          {[&] { return Slider("m_styleDepth")->HasFocus(); },
           [&] {
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "style-page-sliders.png"), "");
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           },
           kPressAgain},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u);
  EXPECT_EQ(contrastAtOpen, "(50%)");
  EXPECT_EQ(depthAtOpen, "(4)");
  EXPECT_EQ(state->GetFrameStyleContrast(), 75);
  EXPECT_EQ(state->GetStyleDepth(), 5);
  EXPECT_EQ(UndoCount(*session.page), steps + 1);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, button);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->GetInactivePropState(-1)->GetFrameStyleContrast(), 50);
  EXPECT_EQ(undone->GetInactivePropState(-1)->GetStyleDepth(), 4);
}

TEST_F(StyleSliderUse, CancelLeavesAButtonWhoseSlidersWereMovedAsItWas) {
  GridSession session = OpenProjectOfPanel(kShadingPanel);
  ASSERT_NE(session.view, nullptr);
  CDrawObj* button = PlaceButton(*session.page, *session.view);
  ASSERT_NE(button, nullptr);
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  PumpUntilIdle();
  const std::vector<BYTE> before = RecordOf(*button);
  const int steps = UndoCount(*session.page);
  ModalDriver driver(
      {
          WhenSlidersShown(),
          {[] { return true; }, [&] { StepRight("m_frameContrast"); }},
          {[&] { return state->GetFrameStyleContrast() == 75; },
           [] { ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL)); }},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  EXPECT_EQ(RecordOf(*button), before);
  EXPECT_EQ(UndoCount(*session.page), steps);
}

}  // namespace stylesliders
