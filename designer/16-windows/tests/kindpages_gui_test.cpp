// The kinds' own pages of an object's properties dialog, as a designer
// uses them on the wall panel: the dialog opened by a double click on the
// object, the page's tab clicked, one value changed with the mouse (the
// object takes it at once), OK as one undo step.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/uiaction.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>

#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"

namespace kindpagestest {

using namespace qvguitest;

// Third member of a driver step: how long to wait before the step's action is taken again. Steps
// that end in ShootAndOk leave it out, so the picture and the click on OK are not repeated.
constexpr std::chrono::seconds kTakeAgain{3};

// Clicks a point of the window, given as shares of its size.
void ClickAt(wxWindow* window, double x, double y) {
  // The shares are turned into client coordinates and cut to whole pixels: 0.25 and 0.75 on a
  // client area of 200 by 100 give the point (50, 75).
  Mouse mouse;
  const wxSize size = window->GetClientSize();
  EXPECT_TRUE(mouse.MoveTo(window, wxPoint(static_cast<int>(size.x * x), static_cast<int>(size.y * y))));
  mouse.Simulator().MouseClick();
}

// Base of the tests here. A test opens a project for a panel, puts one object on the page, drives
// that object's dialog, then undoes and compares. The helpers use the session's page, view and
// window without checking them, so `session` has to be assigned and its view asserted before the
// first Place or Drive.
class KindPagesUse : public WindowsTest {
 protected:
  // An object of the kind put on the page the session shows, as the
  // insertion tool would.
  CDrawObj* Place(int classId, int left, int top, int right, int bottom) {
    // The id decides the class, and the tests rely on that: they cast 10 to CSubObject, 23 to
    // CVideoWindowBase, 24 to CRGBVideo and 25 to CAnimatedObject. A changed id shows up as a
    // failed cast in the test.
    CDrawObj* object = CQWNObjectFactory().NewObject(classId, TRUE, left, top, right, bottom);
    if (!object) return nullptr;
    object->SetPageItem(session.page);
    // Any result but 1 means the page did not take the object, so it still belongs to this
    // function and is deleted here. After a 1 it is left to the page, and the caller must not
    // delete it.
    if (session.page->AddObject(object) != 1) {
      delete object;
      return nullptr;
    }
    // The object has to be painted before anyone double clicks on it or takes a picture of the
    // page, so the redraw is pumped through here and not left to the caller.
    session.view->InvalidateAll();
    PumpUntilIdle();
    return object;
  }
  // A subpage reference on the page to a new subpage "Popup" of the
  // project (a reference without a subpage has no dialog).
  CSubObject* PlaceReference() {
    // With no active document the subpage stays null, and the check after Place turns that into a
    // null result, which the tests catch with ASSERT_NE.
    CPrjDoc* project = shell->GetActiveDocument();
    CPrjItem* subpage = project ? project->CreatePageItem("Popup", TRUE) : nullptr;
    auto* reference = dynamic_cast<CSubObject*>(Place(10, 220, 180, 420, 300));
    if (!subpage || !reference) return nullptr;
    reference->SetSubpage(subpage);
    // Place has already drawn the reference, but without its subpage. A second redraw is needed
    // for the page to show it with "Popup" in it.
    session.view->InvalidateAll();
    PumpUntilIdle();
    return reference;
  }
  // The tab of the title clicked once the dialog is up (again while the
  // page is not shown: a click lost to a loaded server).
  static ModalDriver::Step OpenTab(const char* title) {
    // The dialog does not exist yet when the steps are built, so both lambdas look it up when they
    // run. Only the pointer to the title is captured, so the text must outlive the step, as the
    // string literals passed here do.
    return {[] { return ShownObjectDialog() != nullptr; }, [title] { ClickSheetTab(*ShownObjectDialog(), title); },
            kTakeAgain};
  }
  // Opens the object's dialog with a double click and runs the steps in
  // it; true when every step was taken and the dialog closed.
  bool Drive(CDrawObj& object, std::vector<ModalDriver::Step> steps) {
    // Counted before the vector is moved into the driver, since its size cannot be relied on
    // afterwards.
    const size_t count = steps.size();
    // Set up before the double click, so that it is already waiting when the dialog comes up. The
    // steps hold references to locals of the calling test. That works because the driver lives
    // only inside this call, and those locals outlive it.
    ModalDriver driver(std::move(steps), std::chrono::seconds(40));
    DoubleClickOn(*session.window, *session.view, object);
    // Being done is not enough: the last step clicks OK, and the dialog closes after that. Waiting
    // until it is gone lets the callers read values the object takes only at OK.
    const bool done = WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 80000);
    // Reports how far the driver got. With three steps, a count of 1 says that the tab was clicked
    // but the second step's condition never held.
    EXPECT_EQ(driver.StepsTaken(), count);
    return done && driver.StepsTaken() == count;
  }

  // The kind's "Design" tab, the control of the name clicked (again while
  // the state has not changed), the page kept as a picture once `changed`
  // holds, then OK; true when all of it happened. The page view is
  // compared where the object is when `drawn`.
  bool ChangeOnDesignPage(CDrawObj& object, const char* control, const std::function<bool()>& changed, const char* shot,
                          bool drawn) {
    // A copy, because DocToClient changes the rectangle it is given, here from page to window
    // coordinates.
    CRect inner = object.GetPosition();
    session.view->DocToClient(inner);
    // Leaves out a margin of 4 pixels on each side, so that a change at the very edge does not
    // count as a new look. An object 200 by 70 pixels in the window is compared on its inner 192
    // by 62.
    inner.DeflateRect(4, 4);
    const wxRect area(inner.left, inner.top, inner.Width(), inner.Height());
    // Taken before the dialog opens and cut to the object's place. The same area is cut again
    // after OK, so the comparison only makes sense for an object that keeps its position.
    const wxImage before = SettledShot(ClientRectOf(session.window)).GetSubImage(area);
    // Filled by the step's condition and used by its action, so the click goes to the very control
    // the condition has just found. The tests below share their control pointers between steps in
    // the same way.
    wxWindow* target = nullptr;
    // `changed` is asked while the dialog is still open, so this helper suits only values that the
    // object takes at once. A value taken at OK would never let the third step run.
    const bool done =
        Drive(object, {
                          OpenTab("Design"),
                          {[&] { return (target = Shown<wxWindow>(ShownObjectDialog(), control)) != nullptr; },
                           [&] { ClickOn(target); }, kTakeAgain},
                          {[&] { return changed(); }, [&] { ShootAndOk(shot); }},
                      });
    // Without a drawing to compare, the result is that of the dialog alone. A failed drive also
    // ends here, since waiting for a new look would then only cost time.
    if (!done || !drawn) return done;
    // The page shows the object's new look.
    return WaitUntil(
        [&] { return Difference(SettledShot(ClientRectOf(session.window)).GetSubImage(area), before) > 0.01; });
  }
  // The pointer moved off the page onto OK (the page's controls settle
  // their looks), the dialog kept as a picture, then OK clicked.
  static void ShootAndOk(const char* shot) {
    // Not checked for null: the callers run this as a step whose condition has already worked with
    // a control of the open dialog.
    wxDialog* dialog = ShownObjectDialog();
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    Mouse mouse;
    EXPECT_TRUE(mouse.MoveTo(ok, wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2)));
    // The picture has to come before the click, because the click closes the dialog. The pointer
    // already rests on OK, so the click needs no further move.
    EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), shot), "");
    mouse.Simulator().MouseClick();
  }
  // The client area in screen coordinates, without the window's frame. A picture taken of it
  // starts at the client origin, so client coordinates can be used directly to cut a part out of
  // it, as ChangeOnDesignPage does.
  static wxRect ClientRectOf(wxWindow* window) {
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
  }

  // Assigned by the first statement of each test, since the panel differs from test to test.
  GridSession session;
};

}  // namespace kindpagestest

using namespace kindpagestest;

// Covers a value that is set with a slider. The slider, the state and the value after OK must
// agree with each other, and the test does not insist on a certain level.
TEST_F(KindPagesUse, AClocksTranslucencyMovedOnItsEffectPageIsInTheStateAndOneUndoStep) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* clock = Place(13, 220, 180, 420, 250);
  ASSERT_NE(clock, nullptr);
  // The pointer is kept across the whole dialog, so the test also relies on the page editing this
  // state in place.
  CDrawObjPropState* state = clock->GetInactivePropState(-1);
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(state->GetTranslucency(), 0);

  wxSlider* level = nullptr;
  // Starts at -1 so that the check for a level above 0 fails if the last step never ran.
  int shownLevel = -1;
  ASSERT_TRUE(
      Drive(*clock, {
                        OpenTab("Effect"),
                        {[&] { return (level = Shown<wxSlider>(ShownObjectDialog(), "m_translucency")) != nullptr; },
                         [&] { ClickAt(level, 0.75, 0.5); }, kTakeAgain},
                        // The state takes the level at once, and the page shows it.
                        {[&] { return state->GetTranslucency() > 0 && level->GetValue() == state->GetTranslucency(); },
                         [&] {
                           // Remembered while the dialog is still open. The comparison after Drive
                           // then proves that OK kept the level the page had shown.
                           shownLevel = state->GetTranslucency();
                           ShootAndOk("effect-page.png");
                         }},
                    }));
  // The click lands at three quarters of the slider's width, but the level it gives is not fixed
  // at 75. Any level from 1 to 100 passes.
  EXPECT_GT(shownLevel, 0);
  EXPECT_LE(shownLevel, 100);
  EXPECT_EQ(state->GetTranslucency(), shownLevel);
  // The old value is read from the object that the undo helper returns, not through `clock` or
  // `state`, so the test does not depend on the undo keeping the same object.
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, clock);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->GetInactivePropState(-1)->GetTranslucency(), 0);
}

TEST_F(KindPagesUse, ADigitalGaugesDecimalPointChosenOnItsDesignPageRaisesItsDigitsAndIsOneUndoStep) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* gauge = Place(12, 220, 180, 420, 250);
  ASSERT_NE(gauge, nullptr);
  auto* state = dynamic_cast<CDigitalGaugePropState*>(gauge->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  // Set directly and not through the dialog, so these values are the starting point that the
  // single undo must bring back: 2 digits and no decimal point.
  state->m_nDigits = 2;
  state->m_nDecimalPosition = 0;
  // The gauge was painted with its former values. Without this redraw the picture taken before the
  // dialog could differ from the later one for the wrong reason.
  session.view->InvalidateAll();
  PumpUntilIdle();
  ASSERT_TRUE(ChangeOnDesignPage(
      *gauge, "m_decimal3", [&] { return state->m_nDecimalPosition == 3; }, "digital-gauge-design-page.png", true));
  // Nobody clicked a number of digits. Choosing position 3 raised it from 2 to 4, which leaves
  // three digits behind the point and one before it.
  EXPECT_EQ(state->m_nDigits, 4);
  EXPECT_EQ(CheckShot(SettledShot(ClientRectOf(session.window)), "digital-gauge-on-the-page.png"), "");
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, gauge);
  ASSERT_NE(undone, nullptr);
  auto* undoneState = dynamic_cast<CDigitalGaugePropState*>(undone->GetInactivePropState(-1));
  ASSERT_NE(undoneState, nullptr);
  // Both values are checked, because the one click changed both and one undo has to take both
  // back.
  EXPECT_EQ(undoneState->m_nDecimalPosition, 0);
  EXPECT_EQ(undoneState->m_nDigits, 2);
}

TEST_F(KindPagesUse, AHexGaugesDigitsChosenOnItsDesignPageAreOneUndoStep) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* gauge = Place(27, 220, 180, 420, 250);
  ASSERT_NE(gauge, nullptr);
  auto* state = dynamic_cast<CHexGaugePropState*>(gauge->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  const int before = state->m_nHexDigits;
  // Picks a value that differs from the present one, so that the click always changes something.
  // The stored number is one less than the one in the control's name: a gauge at 0 gets 3 through
  // m_hexDigits4, and a gauge at 3 gets 0 through m_hexDigits1.
  const int wanted = before == 3 ? 0 : 3;
  ASSERT_TRUE(ChangeOnDesignPage(
      *gauge, wanted == 3 ? "m_hexDigits4" : "m_hexDigits1", [&] { return state->m_nHexDigits == wanted; },
      "hex-gauge-design-page.png", true));
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, gauge);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(dynamic_cast<CHexGaugePropState*>(undone->GetInactivePropState(-1))->m_nHexDigits, before);
}

TEST_F(KindPagesUse, AClocksSecondsSwitchedOnItsDesignPageShowOnThePageAndAreOneUndoStep) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* clock = Place(13, 220, 180, 420, 250);
  ASSERT_NE(clock, nullptr);
  auto* state = dynamic_cast<CClockPropState*>(clock->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  // The starting value is read and not assumed. The click switches the setting whichever way it
  // stood, so the condition asks only for a difference.
  const int before = state->m_bShowSeconds;
  ASSERT_TRUE(ChangeOnDesignPage(
      *clock, "m_clockSeconds", [&] { return state->m_bShowSeconds != before; }, "clock-design-page.png", true));
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, clock);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(dynamic_cast<CClockPropState*>(undone->GetInactivePropState(-1))->m_bShowSeconds, before);
}

TEST_F(KindPagesUse, ATimersFormatChosenOnItsDesignPageShowsOnThePageAndIsOneUndoStep) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* timer = Place(14, 220, 180, 420, 250);
  ASSERT_NE(timer, nullptr);
  auto* state = dynamic_cast<CTimePropState*>(timer->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  // A fixed starting point: only if the format is 0 now does finding 1 later prove that the click
  // did it.
  ASSERT_EQ(state->m_nTimeFormat, 0);
  ASSERT_TRUE(ChangeOnDesignPage(
      *timer, "m_timeMs", [&] { return state->m_nTimeFormat == 1; }, "time-design-page.png", true));
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, timer);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(dynamic_cast<CTimePropState*>(undone->GetInactivePropState(-1))->m_nTimeFormat, 0);
}

TEST_F(KindPagesUse, ADatesFormatChosenOnItsDesignPageShowsOnThePageAndIsOneUndoStep) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* date = Place(15, 220, 180, 420, 250);
  ASSERT_NE(date, nullptr);
  auto* state = dynamic_cast<CDatePropState*>(date->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(state->m_nDateFormat, 0);
  // Here the number in the control's name is the stored value itself, unlike the hex gauge's
  // digits, where it is one higher.
  ASSERT_TRUE(ChangeOnDesignPage(
      *date, "m_dateFormat3", [&] { return state->m_nDateFormat == 3; }, "date-design-page.png", true));
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, date);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(dynamic_cast<CDatePropState*>(undone->GetInactivePropState(-1))->m_nDateFormat, 0);
}

TEST_F(KindPagesUse, AGaugesLineIndicatorChosenOnItsDesignPageShowsOnThePageAndIsOneUndoStep) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* gauge = Place(18, 220, 180, 460, 240);
  ASSERT_NE(gauge, nullptr);
  // Gauges and sliders share this state class. For the gauge, m_nBarOrLine is 0 for the bar and 1
  // for the line; the slider test further down reads the same field for its two dimensions.
  auto* state = dynamic_cast<qv::model::GaugeLikePropState*>(gauge->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(state->m_nBarOrLine, 0);
  ASSERT_TRUE(ChangeOnDesignPage(
      *gauge, "m_indicatorLine", [&] { return state->m_nBarOrLine == 1; }, "gauge-design-page.png", true));
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, gauge);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(dynamic_cast<qv::model::GaugeLikePropState*>(undone->GetInactivePropState(-1))->m_nBarOrLine, 0);
}

TEST_F(KindPagesUse, ASubpageReferencesVisibilitySwitchedOnItsAttributesPageIsOneUndoStep) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CSubObject* reference = PlaceReference();
  ASSERT_NE(reference, nullptr);
  // Read and not assumed, as the test only needs the value to flip and to come back.
  const int before = reference->m_bVisible;
  wxCheckBox* visible = nullptr;
  // The last condition wants the object and the check box to agree. The field is an int, so it is
  // compared with 0 before it is set against the box's bool.
  ASSERT_TRUE(
      Drive(*reference,
            {
                OpenTab("Attributes"),
                {[&] { return (visible = Shown<wxCheckBox>(ShownObjectDialog(), "m_visible")) != nullptr; },
                 [&] { ClickOn(visible); }, kTakeAgain},
                {[&] { return reference->m_bVisible != before && visible->GetValue() == (reference->m_bVisible != 0); },
                 [&] { ShootAndOk("subpage-attributes-page.png"); }},
            }));
  EXPECT_NE(reference->m_bVisible, before);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, reference);
  ASSERT_NE(dynamic_cast<CSubObject*>(undone), nullptr);
  EXPECT_EQ(dynamic_cast<CSubObject*>(undone)->m_bVisible, before);
}

// A digital offset typed on the Attributes page reaches the reference's
// digital offset alone at OK (the analog and serial ones stay), one undo
// step.
TEST_F(KindPagesUse, ASubpageReferencesDigitalOffsetTypedOnItsAttributesPageReachesThatOffsetAloneAtOk) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CSubObject* reference = PlaceReference();
  ASSERT_NE(reference, nullptr);
  // Two different values other than 0, so that a write to the wrong offset, or a reset of all
  // three, would be seen after OK.
  reference->m_nAnalogOffset = 3;
  reference->m_nSerialOffset = 5;
  ASSERT_EQ(reference->m_nDigitalOffset, 0);
  wxComboBox* digital = nullptr;
  ASSERT_TRUE(
      Drive(*reference,
            {
                OpenTab("Attributes"),
                {[&] {
                   // The box must be enabled as well as shown, since a click on a disabled one
                   // would not give it the focus that the next step waits for.
                   return (digital = Shown<wxComboBox>(ShownObjectDialog(), "m_digitalOffset")) != nullptr &&
                          digital->IsEnabled();
                 },
                 [&] { ClickOn(digital); }, kTakeAgain},
                {[&] { return digital->HasFocus() || wxWindow::FindFocus() == digital; },
                 [&] {
                   // Selecting everything first makes the typed text replace what is there. It
                   // also makes the step fit to be repeated: a second round gives "25" again and
                   // not "2525".
                   digital->SelectAll();
                   wxUIActionSimulator().Text("25");
                 },
                 kTakeAgain},
                {[&] { return digital->GetValue() == "25"; }, [&] { ShootAndOk("subpage-attributes-offset.png"); }},
            }));
  // Read only after the dialog has closed, because the offset reaches the reference at OK. For the
  // same reason the last step watches the text in the box and not the reference.
  EXPECT_EQ(reference->m_nDigitalOffset, 25);
  EXPECT_EQ(reference->m_nAnalogOffset, 3);
  EXPECT_EQ(reference->m_nSerialOffset, 5);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, reference);
  ASSERT_NE(dynamic_cast<CSubObject*>(undone), nullptr);
  EXPECT_EQ(dynamic_cast<CSubObject*>(undone)->m_nDigitalOffset, 0);
}

// On effect type 2 a reference offers the dialog's own list of effects.
TEST_F(KindPagesUse, ASubpageReferencesShowEffectChosenOnItsEffectPageIsOneUndoStep) {
  session = OpenProjectOfPanel("ZLT-1000C");
  ASSERT_NE(session.view, nullptr);
  CSubObject* reference = PlaceReference();
  ASSERT_NE(reference, nullptr);
  // The step after the choice waits for any value other than 0, so the effect has to start at 0
  // for that wait to mean anything.
  ASSERT_EQ(reference->m_nEntryEffect, 0);
  wxChoice* effects = nullptr;
  ASSERT_TRUE(
      Drive(*reference,
            {
                OpenTab("Effect"),
                {[&] { return (effects = Shown<wxChoice>(ShownObjectDialog(), "m_activationEffect")) != nullptr; },
                 [&] { ChooseEntry(*effects, "Dissolve"); }, kTakeAgain},
                {[&] { return reference->m_nEntryEffect != 0; }, [&] { ShootAndOk("subpage-effect-page.png"); }},
            }));
  // The exact value belongs to "Dissolve". The step's condition is looser on purpose of the check
  // here: a wrong effect fails with its number and not as a step that was never reached.
  EXPECT_EQ(reference->m_nEntryEffect, 1);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, reference);
  ASSERT_NE(dynamic_cast<CSubObject*>(undone), nullptr);
  EXPECT_EQ(dynamic_cast<CSubObject*>(undone)->m_nEntryEffect, 0);
}

TEST_F(KindPagesUse, ASubpageReferencesDisplayRuleSetOnItsLogicPageIsTakenAtOkAsOneUndoStep) {
  session = OpenProjectOfPanel("TPS-700");
  ASSERT_NE(session.view, nullptr);
  CSubObject* reference = PlaceReference();
  ASSERT_NE(reference, nullptr);
  // The rule must be off at the start, as the first click on m_logicEnabled is meant to switch it
  // on.
  ASSERT_EQ(reference->m_bLogicEnabled, 0);
  wxCheckBox* enable = nullptr;
  wxCheckBox* hide = nullptr;
  ASSERT_TRUE(Drive(*reference,
                    {
                        OpenTab("Logic"),
                        {[&] { return (enable = Shown<wxCheckBox>(ShownObjectDialog(), "m_logicEnabled")) != nullptr; },
                         [&] { ClickOn(enable); }, kTakeAgain},
                        {[&] {
                           // The rule's box can be used only once the logic is enabled, so waiting
                           // for it also confirms that the click before was taken.
                           return (hide = Shown<wxCheckBox>(ShownObjectDialog(), "m_hideRule")) != nullptr &&
                                  hide->IsEnabled();
                         },
                         [&] { ClickOn(hide); }, kTakeAgain},
                        {[&] {
                           // The test never clicks this box but expects it to be on once the hide
                           // rule is set. That is where the 1 in m_bFeedback after OK comes from.
                           auto* transmit = Shown<wxCheckBox>(ShownObjectDialog(), "m_transmitState");
                           return hide->GetValue() && transmit && transmit->GetValue();
                         },
                         [&] { ShootAndOk("subpage-logic-page.png"); }},
                    }));
  // The fields are compared after the dialog has closed, since the rule is taken at OK. Until then
  // the steps can watch only the controls.
  EXPECT_EQ(reference->m_bLogicEnabled, 1);
  EXPECT_EQ(reference->m_bHideOnJoin, 1);
  EXPECT_EQ(reference->m_bFeedback, 1);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, reference);
  ASSERT_NE(dynamic_cast<CSubObject*>(undone), nullptr);
  EXPECT_EQ(dynamic_cast<CSubObject*>(undone)->m_bLogicEnabled, 0);
  EXPECT_EQ(dynamic_cast<CSubObject*>(undone)->m_bHideOnJoin, 0);
}

TEST_F(KindPagesUse, AnAnimationsRulesSetOnItsLogicPageAreTakenAtOkAsOneUndoStep) {
  // The panel runs logic of its own and starts animations on feedback
  // only.
  session = OpenProjectOfPanel("TPS-700");
  ASSERT_NE(session.view, nullptr);
  auto* animation = dynamic_cast<CAnimatedObject*>(Place(25, 220, 180, 380, 300));
  ASSERT_NE(animation, nullptr);
  // The object's whole record, kept to compare with the one after the undo. This covers every
  // value in the record, not just the four named below.
  const std::vector<BYTE> before = RecordOf(*animation);
  wxCheckBox* forward = nullptr;
  wxChoice* condition = nullptr;
  wxTextCtrl* speed = nullptr;
  ASSERT_TRUE(Drive(*animation,
                    {
                        OpenTab("Logic"),
                        {[&] { return (forward = Shown<wxCheckBox>(ShownObjectDialog(), "m_runForward")) != nullptr; },
                         [&] {
                           // The panel's own logic: on, and not to be turned off.
                           auto* enable = Shown<wxCheckBox>(ShownObjectDialog(), "m_logicEnabled");
                           // An ASSERT inside a lambda leaves only that lambda. The failure is
                           // recorded, but the driver and the test carry on from there.
                           ASSERT_NE(enable, nullptr);
                           EXPECT_TRUE(enable->GetValue());
                           EXPECT_FALSE(enable->IsEnabled());
                           auto* transmit = Shown<wxCheckBox>(ShownObjectDialog(), "m_transmitFrame");
                           ASSERT_NE(transmit, nullptr);
                           EXPECT_FALSE(transmit->IsEnabled());
                           ClickOn(forward);
                         },
                         kTakeAgain},
                        {[&] {
                           // The choice is looked up again on each try, because it becomes usable
                           // only after the box for running forward is ticked.
                           condition = Shown<wxChoice>(ShownObjectDialog(), "m_forwardCondition");
                           return forward->GetValue() && condition && condition->IsEnabled();
                         },
                         [&] {
                           // This panel offers just the two feedback conditions. The second entry,
                           // "fb goes low", is the one that gives m_nRunFwdType its value of 1
                           // below.
                           ASSERT_EQ(condition->GetCount(), 2u);
                           EXPECT_EQ(condition->GetString(0), "fb goes high");
                           ChooseEntry(*condition, "fb goes low");
                           speed = Shown<wxTextCtrl>(ShownObjectDialog(), "m_speed");
                           ASSERT_NE(speed, nullptr);
                           ClickOn(speed);
                           wxUIActionSimulator keys;
                           // Ctrl+A selects the old speed, so that the typed digits replace it and
                           // are not added to it. The click before it is what sends the keys to
                           // this field.
                           keys.Char('a', wxMOD_CONTROL);
                           keys.Text("12");
                         }},
                        {[&] { return speed->GetValue() == "12"; }, [&] { ShootAndOk("animation-logic-page.png"); }},
                    }));
  // The test did not touch m_logicEnabled, which was already on and could not be changed, yet the
  // object must still come out with m_bRunLocal at 1.
  EXPECT_EQ(animation->m_bRunLocal, 1);
  EXPECT_EQ(animation->m_bRunFwd, 1);
  EXPECT_EQ(animation->m_nRunFwdType, 1);
  EXPECT_EQ(animation->m_nFrameSpeed, 12);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, animation);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(RecordOf(*undone), before);
}

TEST_F(KindPagesUse, AVideoWindowsInputAndTransitionChosenOnItsSourcePageAreTakenAtOkAsOneUndoStep) {
  // The panel library lists the inputs and the transitions with their
  // directions.
  session = OpenProjectOfPanel("HMDX-10");
  ASSERT_NE(session.view, nullptr);
  auto* video = dynamic_cast<CVideoWindowBase*>(Place(23, 220, 180, 420, 330));
  ASSERT_NE(video, nullptr);
  // Gives the window a known input, which the page must then show as "RGB 1". It has to be set
  // before the record is taken, or the record after the undo could not match.
  video->m_nDefInput = 3;
  const std::vector<BYTE> before = RecordOf(*video);
  wxChoice* input = nullptr;
  wxChoice* effect = nullptr;
  wxWindow* northEast = nullptr;
  ASSERT_TRUE(
      Drive(*video, {
                        OpenTab("Source"),
                        {[&] { return (input = Shown<wxChoice>(ShownObjectDialog(), "m_input")) != nullptr; },
                         [&] {
                           // Shows that the page reads the object's input correctly before the
                           // test changes it: 3 is "RGB 1" on this panel, and "Video 1" is the 1
                           // expected after OK.
                           EXPECT_EQ(input->GetStringSelection(), "RGB 1");
                           ChooseEntry(*input, "Video 1");
                           effect = Shown<wxChoice>(ShownObjectDialog(), "m_effect");
                           ASSERT_NE(effect, nullptr);
                           ChooseEntry(*effect, "Reveal");
                         },
                         kTakeAgain},
                        // Reveal's directions appear.
                        {[&] { return (northEast = Shown<wxWindow>(ShownObjectDialog(), "m_dirNE")) != nullptr; },
                         [&] { ClickOn(northEast); }, kTakeAgain},
                        {[&] {
                           // The pointer is kept as a plain wxWindow because finding and clicking
                           // need no more. Only reading whether the button is down needs the
                           // toggle button.
                           auto* pushed = dynamic_cast<wxToggleButton*>(northEast);
                           return pushed && pushed->GetValue();
                         },
                         [&] { ShootAndOk("video-source-page.png"); }},
                    }));
  EXPECT_EQ(video->m_nDefInput, 1);
  // The expected value is asked from the panel library for direction 2 of "Reveal", the one behind
  // the clicked m_dirNE, and so is not written down here as a number.
  EXPECT_EQ(video->m_nDefEffect, pnlGetTransitonDirValue(2, "Reveal"));
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, video);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(RecordOf(*undone), before);
}

TEST_F(KindPagesUse, AnAnimationListsJoinTypedOnTheGraphicPageReachesTheAnimationAtOnceAndIsOneUndoStep) {
  // The panel offers animation lists chosen by an analog join.
  session = OpenProjectOfPanel("TPS-740");
  ASSERT_NE(session.view, nullptr);
  auto* animation = dynamic_cast<CAnimatedObject*>(Place(25, 220, 180, 380, 300));
  ASSERT_NE(animation, nullptr);
  const std::vector<BYTE> before = RecordOf(*animation);
  wxChoice* tools = nullptr;
  wxComboBox* join = nullptr;
  ASSERT_TRUE(
      Drive(*animation,
            {
                OpenTab("Graphic"),
                {[&] { return (tools = Shown<wxChoice>(ShownObjectDialog(), "m_toolList")) != nullptr; },
                 [&] { ChooseEntry(*tools, "Animation List Analog Join"); }, kTakeAgain},
                {[&] { return (join = Shown<wxComboBox>(ShownObjectDialog(), "m_listJoin")) != nullptr; },
                 [&] {
                   ClickOn(join);
                   wxUIActionSimulator keys;
                   keys.Char('a', wxMOD_CONTROL);
                   keys.Text("12");
                 }},
                {[&] { return animation->m_nAOListAnalogJoin == 12; }, [&] { ShootAndOk("animation-list-join.png"); }},
            }));
  EXPECT_EQ(animation->m_nAOListAnalogJoin, 12);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, animation);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(RecordOf(*undone), before);
}

TEST_F(KindPagesUse, ASlidersSynchronisedStatesMarkTheSharedControlsOfItsPagesUntilTheSynchronisingIsOff) {
  // On a panel with pad navigation a slider's states are kept alike (a new
  // slider's are).
  session = OpenProjectOfPanel("ZRV-4");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* slider = Place(17, 220, 180, 420, 240);
  ASSERT_NE(slider, nullptr);
  ASSERT_TRUE(slider->SupportsStateSync());
  // The test switches the synchronising off, so it has to be on to begin with; otherwise the click
  // would switch it on.
  ASSERT_EQ(slider->m_bSyncStates, 1);
  wxWindow* sync = nullptr;
  wxWindow* font = nullptr;
  // The marker beside a control: a picture of the control's parent just
  // right of its top right corner.
  const auto markerOf = [](wxWindow* control) -> wxWindow* {
    // Positions of child windows count from their parent, so control and picture can be compared
    // without conversion. A control at (10, 20) that is 100 wide has its marker at exactly (110,
    // 20).
    const wxPoint corner = control->GetPosition() + wxPoint(control->GetSize().x, 0);
    for (wxWindow* sibling : control->GetParent()->GetChildren())
      if (dynamic_cast<wxStaticBitmap*>(sibling) && sibling->IsShown() && sibling->GetPosition() == corner)
        return sibling;
    // Null is the answer for a control without a marker, which the steps below use both to wait
    // for the marker and to see that it has gone.
    return nullptr;
  };
  ASSERT_TRUE(Drive(*slider, {
                                 OpenTab("Text"),
                                 {[&] {
                                    // Everything the action uses is gathered here, and the marker
                                    // is part of the condition, so the picture is not taken before
                                    // the markers are up.
                                    font = Shown<wxWindow>(ShownObjectDialog(), "m_font");
                                    sync = Shown<wxWindow>(ShownObjectDialog(), "m_synchronise");
                                    return font && sync && sync->IsEnabled() && markerOf(font) != nullptr;
                                  },
                                  [&] {
                                    // A control the designer cannot use now is not marked.
                                    auto* wrap = Shown<wxWindow>(ShownObjectDialog(), "m_wrapWords");
                                    ASSERT_NE(wrap, nullptr);
                                    EXPECT_FALSE(wrap->IsEnabled());
                                    EXPECT_EQ(markerOf(wrap), nullptr);
                                    // The picture with the markers has to be taken before the
                                    // click on m_synchronise, because that click makes them
                                    // disappear.
                                    EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(ShownObjectDialog())),
                                                        "synchronised-text-page-markers.png"),
                                              "");
                                    ClickOn(sync);
                                  },
                                  kTakeAgain},
                                 {[&] { return slider->m_bSyncStates == 0 && markerOf(font) == nullptr; },
                                  [&] { ShootAndOk("unsynchronised-text-page.png"); }},
                             }));
  EXPECT_EQ(slider->m_bSyncStates, 0);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, slider);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->m_bSyncStates, 1);
}

TEST_F(KindPagesUse, ASingleStateSliderMadeTwoDimensionalOnItsDesignPageShowsItsSecondJoinAndIsOneUndoStep) {
  session = OpenProjectOfPanel("TPS-100");
  ASSERT_NE(session.view, nullptr);
  // The page depends on the kind of panel, so the test makes sure of the panel's code before it
  // relies on what the page offers.
  ASSERT_EQ(pnlGetPanelCode(), 1);
  CDrawObj* slider = Place(17, 220, 180, 420, 240);
  ASSERT_NE(slider, nullptr);
  auto* state = dynamic_cast<qv::model::GaugeLikePropState*>(slider->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  // The field the gauge uses for bar or line says here whether the slider has two dimensions: 0
  // now, 1 after the click.
  ASSERT_EQ(state->m_nBarOrLine, 0);
  wxWindow* twoD = nullptr;
  ASSERT_TRUE(
      Drive(*slider, {
                         OpenTab("Design"),
                         {[&] { return (twoD = Shown<wxWindow>(ShownObjectDialog(), "m_twoDimensions")) != nullptr; },
                          [&] { ClickOn(twoD); }, kTakeAgain},
                         // The second join shows under the slider's join.
                         {[&] {
                            // "NONE" is what the second join reads while no join has been given to
                            // it. The text has to be shown as well as the state changed before the
                            // picture is taken.
                            auto* second = Shown<wxStaticText>(ShownObjectDialog(), "m_secondJoinText");
                            return state->m_nBarOrLine == 1 && second && second->GetLabel() == "NONE";
                          },
                          [&] { ShootAndOk("slider-design-page.png"); }},
                     }));
  EXPECT_EQ(state->m_nBarOrLine, 1);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, slider);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(dynamic_cast<qv::model::GaugeLikePropState*>(undone->GetInactivePropState(-1))->m_nBarOrLine, 0);
}

TEST_F(KindPagesUse, AVideoWindowMadeFullScreenOnItsDesignPageFillsThePageAndIsOneUndoStep) {
  session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* video = Place(23, 220, 180, 420, 330);
  ASSERT_NE(video, nullptr);
  // A copy of the rectangle, since the object's own position is about to change.
  const CRect before = video->GetPosition();
  const CSize page = session.page->GetPageSize();
  // The last argument is false because the window moves and grows, so its old place is no fair
  // area to compare. The picture of the whole page below takes over that check.
  ASSERT_TRUE(ChangeOnDesignPage(
      *video, "m_sizeFull", [&] { return video->GetPosition() == CRect(0, 0, page.cx, page.cy); },
      "video-design-page.png", false));
  EXPECT_EQ(CheckShot(SettledShot(ClientRectOf(session.window)), "video-full-screen-on-the-page.png"), "");
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, video);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->GetPosition(), before);
}

TEST_F(KindPagesUse, AnRgbWindowsCropPointDraggedOnItsFormatPageIsTakenAtOkAsOneUndoStep) {
  session = OpenProjectOfPanel("TPS-100");
  ASSERT_NE(session.view, nullptr);
  auto* video = dynamic_cast<CRGBVideo*>(Place(24, 60, 40, 220, 160));
  ASSERT_NE(video, nullptr);
  // Cropping is mode 1, so the window must start in mode 0 for the radio button to change
  // anything.
  ASSERT_EQ(video->m_nResizeMode, 0);
  wxRadioButton* crop = nullptr;
  wxWindow* box = nullptr;
  ASSERT_TRUE(Drive(
      *video,
      {
          OpenTab("Format"),
          {[&] { return (crop = Shown<wxRadioButton>(ShownObjectDialog(), "m_rgbCrop")) != nullptr; },
           [&] { ClickOn(crop); }, kTakeAgain},
          {[&] { return (box = Shown<wxWindow>(ShownObjectDialog(), "m_cropBox")) != nullptr && box->IsEnabled(); },
           [&] { ClickAt(box, 0.25, 0.75); }, kTakeAgain},
          {[&] {
             // The click is known to have arrived once the horizontal share no longer reads 50%. A
             // click at a quarter of the width has to move it away from the middle.
             auto* label = Shown<wxStaticText>(ShownObjectDialog(), "m_cropHorizontal");
             return label && label->GetLabel() != "50%";
           },
           [&] { ShootAndOk("video-format-page.png"); }},
      }));
  EXPECT_EQ(video->m_nResizeMode, 1);
  // The click at 0.25 and 0.75 of the box is expected to give about 26 and 76 percent. A deviation
  // of 3 is allowed, so 23 to 29 and 73 to 79 pass, and the box's size in pixels need not be
  // exact.
  EXPECT_NEAR(video->m_ptCropPercent.x, 26, 3);
  EXPECT_NEAR(video->m_ptCropPercent.y, 76, 3);
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, video);
  ASSERT_NE(dynamic_cast<CRGBVideo*>(undone), nullptr);
  EXPECT_EQ(dynamic_cast<CRGBVideo*>(undone)->m_nResizeMode, 0);
}
