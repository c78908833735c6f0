// The "Page Flip" category of a push button's dialog on a panel that lists
// page-flip effects, as a designer uses it: a page chosen enables the
// effect list, an effect chosen and "Use default duration" cleared show
// "0.25", a duration typed and another page chosen keep both, and OK
// stores the page, the effect's code and the duration in hundredths as one
// undo step. "Use Target Setting" greys the duration, and Cancel leaves the
// button byte for byte as it was.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <vector>

#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvobjects/pushbutton.h"
#include "qvundo/actionhistory.h"

namespace pageflipgui {

using namespace qvguitest;

// The class id PlaceButton hands to the object factory, which must answer it with a CPushButton.
constexpr int kButton = 20;
// A wall panel whose compiler flips pages with the effects it names.
constexpr const char* kEffectsPanel = "QLT-4500";

// Makes the button each test works on, or returns null. Until AddObject reports 1 the object
// belongs to this function, which deletes it when the cast or the adding fails; after that it is
// never deleted here.
CPushButton* PlaceButton(CPrjItem& page, CPageView& view) {
  CDrawObj* object = CQWNObjectFactory().NewObject(kButton, TRUE, 40, 60, 180, 130);
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button) {
    delete object;
    return nullptr;
  }
  button->SetPageItem(&page);
  if (page.AddObject(button) != 1) {
    delete button;
    return nullptr;
  }
  // The starting values the tests rely on: after Undo the first test expects exactly "None", 0 and
  // -1 again.
  button->m_strPageFlip = "None";
  button->m_nJumpEffect = 0;
  button->m_nJumpEffectDuration = -1;
  view.InvalidateAll();
  return button;
}

// Looks the control up anew at each call, so no step holds a pointer from before the dialog
// opened. Null means there is no dialog or no such control on show, which lets step conditions
// poll it and lets the handheld test read null as "hidden".
template <class T>
T* Control(const char* name) {
  return ShownObjectDialog() ? Shown<T>(ShownObjectDialog(), name) : nullptr;
}

// A step pairs a condition with the action to take once it holds. This one has to come first, as
// the later steps look for controls of the category it chooses.
ModalDriver::Step OpenPageFlip() {
  return {[] { return ShownObjectDialog() != nullptr; }, [] { ChooseCategory(*ShownObjectDialog(), "Page Flip"); },
          std::chrono::seconds(3)};
}
// The lambda keeps the bare pointer, so the name must outlive the driver; the callers pass string
// literals.
ModalDriver::Step ChoosePage(const char* page) {
  return {[] { return Control<wxChoice>("m_pageList") != nullptr; },
          [page] { ChooseEntry(*Control<wxChoice>("m_pageList"), page); }};
}
// A page that has no history yet counts as zero steps.
int UndoCount(CPrjItem& page) { return page.GetUndoHistory() ? page.GetUndoHistory()->GetUndoCount() : 0; }

// Enabled alone would not show that the list has been filled, so one of its entries is looked for
// as well before a step chooses from it.
bool EffectListReady() {
  auto* effects = Control<wxChoice>("m_effectList");
  return effects && effects->IsEnabled() && effects->FindString("Use Target Setting") != wxNOT_FOUND;
}

class PageFlipUse : public WindowsTest {
 protected:
  // A project of the panel with the pages "Main" (shown) and "Lobby" and
  // "Kitchen" to flip to; a button on "Main".
  CPushButton* Open(GridSession& session, const char* panel = kEffectsPanel) {
    // The session is the caller's, because the tests need its window, view and page after this
    // returns. Any failure on the way gives null, which each test asserts against.
    session = OpenProjectOfPanel(panel);
    if (!session.view) return nullptr;
    CPrjDoc* project = shell->GetActiveDocument();
    if (!project || !project->CreatePageItem("Lobby", FALSE) || !project->CreatePageItem("Kitchen", FALSE))
      return nullptr;
    // The new pages may have been shown: back to "Main".
    frame->ShowPage(*project, *session.page);
    // The button is placed only when "Main" is on top and the pending events have run, since its
    // dialog is opened by a double click on it in that view.
    WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == session.page; });
    PumpUntilIdle();
    return PlaceButton(*session.page, *session.view);
  }
};

TEST_F(PageFlipUse, AnEffectAndATypedDurationStayWhenAnotherPageIsChosenAndOkStoresThemAsOneUndoStep) {
  GridSession session;
  CPushButton* button = Open(session);
  ASSERT_NE(button, nullptr);
  // The steps fill these while the dialog is open, and they are checked once it has closed. They
  // stand before the driver so that they outlive the lambdas that refer to them.
  bool greyedWithoutPage = false;
  bool defaultCheckedAfterEffect = false;
  wxString durationAfterClear, durationAfterPage, effectAfterPage;
  ModalDriver driver(
      {
          OpenPageFlip(),
          // No flip yet: the effect list is there but greyed.
          {[] { return Control<wxChoice>("m_effectList") != nullptr; },
           [&] {
             // Read before the page is chosen, because that choice is what enables the list.
             greyedWithoutPage = !Control<wxChoice>("m_effectList")->IsEnabled();
             ChooseEntry(*Control<wxChoice>("m_pageList"), "Lobby");
           }},
          {[] { return EffectListReady(); }, [] { ChooseEntry(*Control<wxChoice>("m_effectList"), "Top To Bottom"); }},
          {[] {
             auto* box = Control<wxCheckBox>("m_defaultDuration");
             return box && box->IsEnabled() &&
                    Control<wxChoice>("m_effectList")->GetStringSelection() == "Top To Bottom";
           },
           [&] {
             // The click below toggles the box, so it clears it only if it was checked; the value
             // is kept first to prove that.
             defaultCheckedAfterEffect = Control<wxCheckBox>("m_defaultDuration")->GetValue();
             ClickOn(Control<wxCheckBox>("m_defaultDuration"));
           }},
          // The box offers a duration of its own; one is typed over it.
          {[] {
             auto* duration = Control<wxTextCtrl>("m_duration");
             return duration && duration->IsEnabled() && !duration->GetValue().empty();
           },
           [&] {
             auto* duration = Control<wxTextCtrl>("m_duration");
             durationAfterClear = duration->GetValue();
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-page-flip-duration.png"), "");
             // Simulated keys go to whichever window has the focus, so the typing waits in a step
             // of its own until this click has brought it here.
             ClickOn(duration);
           }},
          {[] { return wxWindow::FindFocus() == Control<wxTextCtrl>("m_duration"); },
           [] {
             // With the offered "0.25" selected, the typed text replaces it instead of being added
             // to it.
             Control<wxTextCtrl>("m_duration")->SelectAll();
             wxUIActionSimulator keys;
             keys.Text("1.5");
           }},
          {[] { return Control<wxTextCtrl>("m_duration")->GetValue() == "1.5"; },
           [] { ChooseEntry(*Control<wxChoice>("m_pageList"), "Kitchen"); }},
          {[&] { return wxString(button->m_strPageFlip.GetString()) == "Kitchen"; },
           [&] {
             // Read only after the button itself holds "Kitchen", which shows the dialog has dealt
             // with the new page. By then the typed "1.5" reads "1.50".
             durationAfterPage = Control<wxTextCtrl>("m_duration")->GetValue();
             effectAfterPage = Control<wxChoice>("m_effectList")->GetStringSelection();
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-page-flip-effect.png"), "");
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           },
           std::chrono::seconds(3)},
      },
      std::chrono::seconds(45));
  // The driver has to exist before this double click, as its steps work the dialog while it is
  // open.
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  // A smaller number tells which step's condition never came true.
  EXPECT_EQ(driver.StepsTaken(), 8u);
  EXPECT_TRUE(greyedWithoutPage);
  EXPECT_TRUE(defaultCheckedAfterEffect);
  EXPECT_EQ(durationAfterClear, "0.25");
  EXPECT_EQ(durationAfterPage, "1.50");
  EXPECT_EQ(effectAfterPage, "Top To Bottom");
  EXPECT_STREQ(button->m_strPageFlip.GetString(), "Kitchen");
  EXPECT_EQ(button->m_nJumpEffect, 3);
  // 1.5 seconds typed becomes 150 hundredths; the offered 0.25 would have been 25.
  EXPECT_EQ(button->m_nJumpEffectDuration, 150);
  // A single undo must bring back page, effect and duration together, though they were chosen one
  // by one. The result is read from the object returned here, and the old pointer is not used
  // again.
  auto* undone = dynamic_cast<CPushButton*>(UndoneInPlaceOf(*frame, *session.view, button));
  ASSERT_NE(undone, nullptr);
  EXPECT_STREQ(undone->m_strPageFlip.GetString(), "None");
  EXPECT_EQ(undone->m_nJumpEffect, 0);
  EXPECT_EQ(undone->m_nJumpEffectDuration, -1);
}

TEST_F(PageFlipUse, UseTargetSettingGreysTheDurationAndCancelLeavesTheButtonAsItWas) {
  GridSession session;
  CPushButton* button = Open(session);
  ASSERT_NE(button, nullptr);
  // Comparing the whole record also catches a change to a stored field that this test does not
  // name.
  const std::vector<BYTE> before = RecordOf(*button);
  const int steps = UndoCount(*session.page);
  bool durationGreyed = false, defaultGreyed = false;
  ModalDriver driver(
      {
          OpenPageFlip(),
          ChoosePage("Lobby"),
          {[] { return EffectListReady(); },
           [] { ChooseEntry(*Control<wxChoice>("m_effectList"), "Use Target Setting"); }},
          {[] {
             auto* duration = Control<wxTextCtrl>("m_duration");
             return duration && !duration->IsEnabled() &&
                    Control<wxChoice>("m_effectList")->GetStringSelection() == "Use Target Setting";
           },
           [&] {
             durationGreyed = !Control<wxTextCtrl>("m_duration")->IsEnabled();
             defaultGreyed = !Control<wxCheckBox>("m_defaultDuration")->IsEnabled();
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-page-flip-target-setting.png"),
                       "");
             // Cancel comes after both a page and an effect were chosen, so there is something to
             // put back.
             ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL));
           },
           std::chrono::seconds(3)},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  EXPECT_TRUE(durationGreyed);
  EXPECT_TRUE(defaultGreyed);
  // The page chosen reached the button while the dialog was open; Cancel
  // put every byte back.
  EXPECT_EQ(RecordOf(*button), before);
  EXPECT_STREQ(button->m_strPageFlip.GetString(), "None");
  // The changes made and taken back while the dialog was open must leave no undo step behind.
  EXPECT_EQ(UndoCount(*session.page), steps);
}

// The handheld remote names no effects: four radios choose one.
TEST_F(PageFlipUse, OnTheHandheldRemoteAnEffectRadioClickedIsStoredOnOkAsOneUndoStep) {
  GridSession session;
  CPushButton* button = Open(session, "ZLT-1000C");
  ASSERT_NE(button, nullptr);
  // Set before the dialog opens and different from the usual -1, so the check at the end shows
  // that choosing a page and a radio leaves a stored duration alone.
  button->m_nJumpEffectDuration = 40;
  bool listHidden = false;
  // These last from one poll of the final step to the next: the area watched, its picture before
  // the click, the previous picture and the count of equal ones.
  wxRect radioArea;
  wxImage unchecked, last;
  int stable = 0;
  ModalDriver driver(
      {
          OpenPageFlip(),
          ChoosePage("Lobby"),
          {[] { return Control<wxRadioButton>("m_effectTopToBottom") != nullptr; },
           [&] {
             listHidden = Control<wxChoice>("m_effectList") == nullptr;
             wxRadioButton* radio = Control<wxRadioButton>("m_effectTopToBottom");
             radioArea = wxRect(radio->GetScreenPosition(), radio->GetSize());
             unchecked = ScreenShot(radioArea);
             ClickOn(radio);
           },
           std::chrono::seconds(3)},
          // Checked, and the screen shows it so (the same picture a few turns
          // running).
          {[&] {
             if (!Control<wxRadioButton>("m_effectTopToBottom")->GetValue()) return false;
             const wxImage shot = ScreenShot(radioArea);
             // A picture counts when it differs from the unchecked one and equals the one before;
             // otherwise the count falls back to 0. The first has no predecessor and gives 0, the
             // next five equal ones give 1 to 5, so at least six pictures in a row must agree.
             stable = Difference(shot, unchecked) > 0 && last.IsOk() && Difference(shot, last) == 0 ? stable + 1 : 0;
             last = shot;
             return stable >= 5;
           },
           [] {
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-page-flip-radios.png"), "");
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           },
           std::chrono::seconds(3)},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  EXPECT_TRUE(listHidden);
  EXPECT_STREQ(button->m_strPageFlip.GetString(), "Lobby");
  // The radio stores the same code, 3, as the "Top To Bottom" entry of the effect list in the
  // first test.
  EXPECT_EQ(button->m_nJumpEffect, 3);
  EXPECT_EQ(button->m_nJumpEffectDuration, 40);
  auto* undone = dynamic_cast<CPushButton*>(UndoneInPlaceOf(*frame, *session.view, button));
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->m_nJumpEffect, 0);
}

}  // namespace pageflipgui
