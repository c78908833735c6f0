// Options > Preferences > Application... as a designer uses it: every
// check box clicked, OK, and the dialog opened again shows what was
// chosen; the auto-backup period stepped down with the spin control's
// lower button after reopening; the template check box, which nothing in
// the program reads, offered greyed so that no choice is silently lost.
#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <map>
#include <string>

#include "objectdialog_driver.h"
#include "qvshell/appsettings.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace cmd = qv::windows::cmd;

using PreferencesUse = SyntheticUserTest;

constexpr const char* kTitle = "Application Preferences";

// Null while the dialog is not shown, so the same call serves as the condition that starts a step
// and as the proof that the dialog has closed. The steps dereference it only after their condition
// has seen it.
wxDialog* PrefsDialog() { return ShownDialog(kTitle); }

// The check boxes the user can click, by resource name.
std::vector<wxCheckBox*> ClickableBoxes(wxWindow& parent) {
  std::vector<wxCheckBox*> boxes;
  // A std::function, because the lambda has to call itself by name. It goes down into every child,
  // also below hidden or disabled ones, and takes only boxes that are themselves shown and
  // enabled. The list is a snapshot: a box that a later click greys stays in it.
  std::function<void(wxWindow&)> visit = [&](wxWindow& window) {
    for (wxWindow* child : window.GetChildren()) {
      if (auto* box = dynamic_cast<wxCheckBox*>(child); box && box->IsShown() && box->IsEnabled()) boxes.push_back(box);
      visit(*child);
    }
  };
  visit(parent);
  return boxes;
}

TEST_F(PreferencesUse, EveryCheckBoxClickedIsShownAsChosenWhenTheDialogOpensAgain) {
  MakeFrame();
  // Both maps are keyed by window name, because the check boxes of the first opening cannot be
  // relied on once that dialog has closed.
  std::map<std::string, bool> chosen;
  std::map<std::string, bool> reopened;
  // The driver is set up before Choose, so that its step is ready when the dialog appears.
  ModalDriver first({
      {[] { return PrefsDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *PrefsDialog();
         for (wxCheckBox* box : ClickableBoxes(dialog)) {
           const bool before = box->GetValue();
           // Aims near the left edge at half height, so a box 20 pixels high is clicked at (8,
           // 10).
           Click(box, wxPoint(8, box->GetClientSize().y / 2));
           EXPECT_TRUE(WaitUntil([&] { return box->GetValue() != before; }, 2000)) << box->GetName();
           // Stores the value the box really has after the wait, not the expected opposite. A
           // click that did nothing is reported by the line above and does not upset the later
           // comparison.
           chosen[box->GetName().ToStdString()] = box->GetValue();
         }
         Shoot(dialog, "preferences-clicked.png");
         Click(dialog.FindWindow(wxID_OK));
       },
       std::chrono::seconds(3)},
  });
  Choose(cmd::kPreferences);
  ASSERT_TRUE(WaitUntil([&] { return first.Done() && !PrefsDialog(); }, 30000)) << first.StepsTaken();
  ASSERT_EQ(first.StepsTaken(), 1u);
  // Without this, two empty maps would compare equal at the end and the test would pass with
  // nothing clicked.
  ASSERT_FALSE(chosen.empty());

  ModalDriver second({
      {[] { return PrefsDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *PrefsDialog();
         // A box that is not found again gets no entry, so the comparison of the maps fails on the
         // missing name. Cancel then closes the dialog without accepting anything.
         for (const auto& [name, value] : chosen)
           if (auto* box = Child<wxCheckBox>(dialog, name.c_str())) reopened[name] = box->GetValue();
         Click(dialog.FindWindow(wxID_CANCEL));
       },
       std::chrono::seconds(3)},
  });
  Choose(cmd::kPreferences);
  ASSERT_TRUE(WaitUntil([&] { return second.Done() && !PrefsDialog(); }, 30000)) << second.StepsTaken();
  EXPECT_EQ(reopened, chosen);
}

TEST_F(PreferencesUse, TheTemplateCheckBoxThatNothingReadsIsGreyedAndAClickLeavesIt) {
  MakeFrame();
  // Both flags start at the value the test must not end with, so a step that never reaches the
  // reads fails the checks below.
  bool enabled = true;
  bool ticked = true;
  ModalDriver driver({
      {[] { return PrefsDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *PrefsDialog();
         auto* box = Child<wxCheckBox>(dialog, "m_hideTemplateStartup");
         ASSERT_NE(box, nullptr);
         EXPECT_EQ(box->GetLabelText(), "Hide template startup dialog");
         EXPECT_TRUE(box->IsShown());
         enabled = box->IsEnabled();
         // A greyed box has no pointer events of its own: the pointer is
         // put on it as the X server sees it, and the click made there.
         const wxPoint at = box->ClientToScreen(wxPoint(8, box->GetClientSize().y / 2));
         // The move is waited for before the button goes down, otherwise the press could land
         // where the pointer was before.
         m_sim.MouseMove(at);
         ASSERT_TRUE(WaitUntil([&] { return wxGetMousePosition() == at; }, 2000));
         m_sim.MouseDown();
         WaitForButton(true);
         m_sim.MouseUp();
         WaitForButton(false);
         // No change is expected here, so there is nothing to wait for as with the other boxes.
         // The pending events are handled first, so that a tick wrongly made by the click would
         // show in the value read next.
         PumpUntilIdle();
         ticked = box->GetValue();
         Click(dialog.FindWindow(wxID_OK));
       },
       std::chrono::seconds(3)},
  });
  Choose(cmd::kPreferences);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !PrefsDialog(); }, 30000)) << driver.StepsTaken();
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(ticked);
}

TEST_F(PreferencesUse, TheAutoBackupPeriodStepsDownWithTheSpinAfterTheDialogOpensAgain) {
  MakeFrame();
  ModalDriver first({
      {[] { return PrefsDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *PrefsDialog();
         auto* autoSave = Child<wxCheckBox>(dialog, "m_autoSave");
         ASSERT_NE(autoSave, nullptr);
         // Clicked only when it is off, as a click on a ticked box would switch auto-save off.
         if (!autoSave->GetValue()) {
           Click(autoSave, wxPoint(8, autoSave->GetClientSize().y / 2));
           ASSERT_TRUE(WaitUntil([&] { return autoSave->GetValue(); }, 2000));
         }
         Type(Child<wxTextCtrl>(dialog, "m_period"), "5");
         Click(dialog.FindWindow(wxID_OK));
       },
       std::chrono::seconds(3)},
  });
  Choose(cmd::kPreferences);
  ASSERT_TRUE(WaitUntil([&] { return first.Done() && !PrefsDialog(); }, 30000)) << first.StepsTaken();
  // Makes sure that OK stored 5, the value the second opening starts from.
  ASSERT_EQ(shell->GetAppSettings()->GetSettingValues().m_nAutoSavePeriod, 5);

  wxString afterDown, afterUp;
  ModalDriver second({
      {[] { return PrefsDialog() != nullptr; },
       [&] {
         wxDialog& dialog = *PrefsDialog();
         auto* period = Child<wxTextCtrl>(dialog, "m_period");
         auto* spin = Child<wxSpinButton>(dialog, "m_periodSpin");
         ASSERT_NE(period, nullptr);
         ASSERT_NE(spin, nullptr);
         EXPECT_EQ(period->GetValue(), "5");
         ASSERT_TRUE(spin->IsEnabled());
         Shoot(dialog, "preferences-reopened.png");
         // The spin control as the toolkit draws it: "-" in its left half,
         // "+" in its right.
         const wxSize size = spin->GetClientSize();
         // A quarter and three quarters of the width are the middles of the two halves: a control
         // of 40 by 20 is clicked at (10, 10) for "-" and at (30, 10) for "+".
         const wxPoint minus(size.x / 4, size.y / 2), plus(size.x * 3 / 4, size.y / 2);
         Click(spin, minus);
         // A timeout is not reported here. The text is recorded either way, and the checks after
         // the dialog show which click had no effect.
         WaitUntil([&] { return period->GetValue() != "5"; }, 2000);
         afterDown = period->GetValue();
         Click(spin, plus);
         WaitUntil([&] { return period->GetValue() != afterDown; }, 2000);
         afterUp = period->GetValue();
         // The three clicks go 5, 4, 5, 4. Ending on 4 matters: with 5 the last check could not
         // tell a stored value from the one already there.
         Click(spin, minus);
         WaitUntil([&] { return period->GetValue() != afterUp; }, 2000);
         Click(dialog.FindWindow(wxID_OK));
       },
       std::chrono::seconds(3)},
  });
  Choose(cmd::kPreferences);
  ASSERT_TRUE(WaitUntil([&] { return second.Done() && !PrefsDialog(); }, 30000)) << second.StepsTaken();
  EXPECT_EQ(afterDown, "4");
  EXPECT_EQ(afterUp, "5");
  EXPECT_EQ(shell->GetAppSettings()->GetSettingValues().m_nAutoSavePeriod, 4);
}

}  // namespace
