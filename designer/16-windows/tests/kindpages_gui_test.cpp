// The kinds' own pages of an object's properties dialog, as a designer
// uses them on the wall panel: the dialog opened by a double click on the
// object, the page's tab clicked, one value changed with the mouse (the
// object takes it at once), OK as one undo step.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include <chrono>

#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvmodel/propstate.h"

namespace kindpagestest {

using namespace qvguitest;

constexpr std::chrono::seconds kTakeAgain{3};

// Clicks a point of the window, given as shares of its size.
void ClickAt(wxWindow* window, double x, double y) {
  Mouse mouse;
  const wxSize size = window->GetClientSize();
  EXPECT_TRUE(mouse.MoveTo(window, wxPoint(static_cast<int>(size.x * x), static_cast<int>(size.y * y))));
  mouse.Simulator().MouseClick();
}

class KindPagesUse : public WindowsTest {
 protected:
  // An object of the kind put on the page the session shows, as the
  // insertion tool would.
  CDrawObj* Place(int classId, int left, int top, int right, int bottom) {
    CDrawObj* object = CQWNObjectFactory().NewObject(classId, TRUE, left, top, right, bottom);
    if (!object) return nullptr;
    object->SetPageItem(session.page);
    if (session.page->AddObject(object) != 1) {
      delete object;
      return nullptr;
    }
    session.view->InvalidateAll();
    PumpUntilIdle();
    return object;
  }
  // The tab of the title clicked once the dialog is up (again while the
  // page is not shown: a click lost to a loaded server).
  static ModalDriver::Step OpenTab(const char* title) {
    return {[] { return ShownObjectDialog() != nullptr; },
            [title] { ClickSheetTab(*ShownObjectDialog(), title); }, kTakeAgain};
  }
  // Opens the object's dialog with a double click and runs the steps in
  // it; true when every step was taken and the dialog closed.
  bool Drive(CDrawObj& object, std::vector<ModalDriver::Step> steps) {
    const size_t count = steps.size();
    ModalDriver driver(std::move(steps), std::chrono::seconds(40));
    DoubleClickOn(*session.window, *session.view, object);
    const bool done = WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 80000);
    EXPECT_EQ(driver.StepsTaken(), count);
    return done && driver.StepsTaken() == count;
  }

  GridSession session;
};

}  // namespace kindpagestest

using namespace kindpagestest;

TEST_F(KindPagesUse, AClocksTranslucencyMovedOnItsEffectPageIsInTheStateAndOneUndoStep) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* clock = Place(13, 220, 180, 420, 250);
  ASSERT_NE(clock, nullptr);
  CDrawObjPropState* state = clock->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(state->GetTranslucency(), 0);

  wxSlider* level = nullptr;
  int shownLevel = -1;
  ASSERT_TRUE(Drive(*clock, {
      OpenTab("Effect"),
      {[&] { return (level = Shown<wxSlider>(ShownObjectDialog(), "m_translucency")) != nullptr; },
       [&] { ClickAt(level, 0.75, 0.5); }, kTakeAgain},
      // The state takes the level at once, and the page shows it.
      {[&] { return state->GetTranslucency() > 0 && level->GetValue() == state->GetTranslucency(); },
       [&] {
         shownLevel = state->GetTranslucency();
         KeepShot(SettledShot(ShownObjectDialog()->GetScreenRect()), "effect-page.png");
         ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
       }},
  }));
  EXPECT_GT(shownLevel, 0);
  EXPECT_LE(shownLevel, 100);
  EXPECT_EQ(state->GetTranslucency(), shownLevel);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, clock);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->GetInactivePropState(-1)->GetTranslucency(), 0);
}
