// The small categories of a push button's dialog on a panel that offers
// them (key click, anchoring, editor data), as a designer uses them: each
// chosen in the category list shows its controls, a box checked and a
// text typed reach the button on OK as one undo step, and Cancel leaves
// the button byte for byte as it was. The same for a slider's key click
// and slew rate and a video window's joins. And the dialog opening again
// where the designer last left it.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvapp/app.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/video.h"
#include "qvsettings/profile.h"
#include "qvundo/actionhistory.h"

namespace subdialogsgui {

using namespace qvguitest;

// Drives an object's modal dialog with simulated mouse and keys and then checks what reached the
// object. A test puts an object straight on a page, sets its starting values, gives ModalDriver a
// list of steps and only then double-clicks the object, so the driver is already there when the
// dialog opens. A step pairs a condition with an action, and the condition mostly looks for the
// effect of the action before it. Results seen inside the dialog travel out through locals
// captured by reference, which are declared before the driver so that they outlive it. Once the
// dialog is gone the tests compare fields, records, undo counts, settings, messages or opened help
// topics.
constexpr int kButton = 20;
// Our desk panel whose objects keep anchors and editor data; it clicks
// on a press as the desk panels do.
constexpr const char* kAnchoringPanel = "TPS-760";
constexpr std::chrono::seconds kClickAgain{3};

// Returns null when the factory gives no push button or the page does not take it. Until AddObject
// answers 1 the object belongs to this function, which is why both failing paths delete it;
// afterwards the caller only borrows the pointer. The place is fixed, so two calls put two buttons
// on top of each other.
CPushButton* PlaceButton(CPrjItem& page, CPageView& view) {
  CDrawObj* object = CQWNObjectFactory().NewObject(kButton, TRUE, 200, 160, 360, 240);
  auto* button = dynamic_cast<CPushButton*>(object);
  if (!button) {
    // The cast has failed here, so the object is deleted through its base pointer; a null from the
    // factory also comes this way, and deleting null does nothing.
    delete object;
    return nullptr;
  }
  button->SetPageItem(&page);
  if (page.AddObject(button) != 1) {
    delete button;
    return nullptr;
  }
  view.InvalidateAll();
  return button;
}

// Gives the labels in the order of the list, or an empty vector when the dialog shows no category
// list. It copies them as plain strings, so they can still be checked after the dialog is gone.
std::vector<std::string> CategoriesOf(wxDialog& dialog) {
  std::vector<std::string> listed;
  if (auto* combo = Shown<wxChoice>(&dialog, "m_category"))
    for (unsigned i = 0; i < combo->GetCount(); ++i) listed.push_back(combo->GetString(i).ToStdString());
  return listed;
}

// Looks the box up anew on each call, since the controls shown change with the category. Null
// stands both for no dialog and for a box not shown, so a step can wait on it right after a
// category is chosen.
wxCheckBox* ShownBox(const char* name) {
  return ShownObjectDialog() ? Shown<wxCheckBox>(ShownObjectDialog(), name) : nullptr;
}

// The category chosen, then (again while its control is not shown) once
// more: a choice lost to a loaded server.
ModalDriver::Step ChooseStep(const char* category) {
  // The step keeps the pointer to the category's name, not a copy of the text, so the name must
  // live until the driver is through; the callers pass string literals.
  return {[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_category"); },
          [category] { ChooseCategory(*ShownObjectDialog(), category); }};
}

// A page without a history counts as 0, so a count can be taken before and after a change without
// asking first whether the history exists.
int UndoCount(CPrjItem& page) { return page.GetUndoHistory() ? page.GetUndoHistory()->GetUndoCount() : 0; }

class SubDialogsUse : public WindowsTest {};

TEST_F(SubDialogsUse, KeyClickAnchorAndEditorDataChangedInAButtonsDialogReachItOnOkAsOneUndoStep) {
  GridSession session = OpenProjectOfPanel(kAnchoringPanel);
  ASSERT_NE(session.view, nullptr);
  CPushButton* button = PlaceButton(*session.page, *session.view);
  ASSERT_NE(button, nullptr);
  // The three values are written straight into the button, so the dialog opens on a known state.
  // The same three (5, 0 and empty) are looked for again after the undo at the end.
  button->m_nAnchorFlags = 5;  // left and right
  button->m_bSuppressKeyClick = 0;
  button->m_strExtraF = "";
  PumpUntilIdle();
  // Counted after the button is placed and set up, so that the difference at the end comes from
  // the dialog alone.
  const int steps = UndoCount(*session.page);

  std::vector<std::string> categories;
  // Each starts as the opposite of what is expected below, so a step that never ran cannot pass
  // for a right reading.
  bool leftOpened = false, rightOpened = false, topOpened = true;
  wxTextCtrl* editor = nullptr;
  ModalDriver driver(
      {
          {[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_category"); },
           [&] {
             // The list is read while the dialog is up and judged after it has closed.
             categories = CategoriesOf(*ShownObjectDialog());
             ChooseCategory(*ShownObjectDialog(), "Key Click");
           }},
          {[] { return ShownBox("m_suppressKeyClick") != nullptr; }, [] { ClickOn(ShownBox("m_suppressKeyClick")); },
           kClickAgain},
          {[] { return ShownBox("m_suppressKeyClick")->GetValue(); },
           [] { ChooseCategory(*ShownObjectDialog(), "Anchor"); }},
          // The mask of the button shows as its boxes; "Right" cleared and
          // "FixedHeight" checked.
          {[] { return ShownBox("m_anchorRight") != nullptr; },
           [&] {
             // All three boxes are read before the click on "Right", which would change one of
             // them. A mask of 5 has to open as left and right checked and top clear.
             leftOpened = ShownBox("m_anchorLeft")->GetValue();
             rightOpened = ShownBox("m_anchorRight")->GetValue();
             topOpened = ShownBox("m_anchorTop")->GetValue();
             ClickOn(ShownBox("m_anchorRight"));
           },
           kClickAgain},
          {[] { return !ShownBox("m_anchorRight")->GetValue(); }, [] { ClickOn(ShownBox("m_anchorFixedHeight")); },
           kClickAgain},
          {[] { return ShownBox("m_anchorFixedHeight")->GetValue(); },
           [] {
             EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(ShownObjectDialog())), "object-dialog-button-anchor.png"),
                       "");
             ChooseCategory(*ShownObjectDialog(), "Editor Data");
           }},
          {[&] {
             // The pointer found here is used by the next steps too. They stay in the same
             // category until OK, so the control remains the one that was found.
             editor = ShownObjectDialog() ? Shown<wxTextCtrl>(ShownObjectDialog(), "m_commandText") : nullptr;
             return editor != nullptr;
           },
           [&] {
             wxUIActionSimulator click;
             // The simulator takes screen coordinates, so the point is reckoned from the box's
             // place on the screen, 20 to the right and 12 down from its corner.
             click.MouseMove(editor->GetScreenRect().GetPosition() + wxPoint(20, 12));
             click.MouseClick();
           },
           kClickAgain},
          {[&] { return editor->HasFocus(); }, [] { wxUIActionSimulator().Text("lobby-east"); }},
          {[&] { return editor->GetValue() == "lobby-east"; },
           [] {
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-button-editor-data.png"), "");
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *button);
  // Both conditions are needed: the last action only clicks OK, and the fields are to be read
  // after the dialog has closed. On a failure the number of steps taken is printed, which tells
  // how far the dialog was driven.
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 9u);
  auto listed = [&](const char* label) {
    return std::find(categories.begin(), categories.end(), label) != categories.end();
  };
  EXPECT_TRUE(listed("Key Click"));
  EXPECT_TRUE(listed("Anchor"));
  EXPECT_TRUE(listed("Editor Data"));
  EXPECT_TRUE(leftOpened);
  EXPECT_TRUE(rightOpened);
  EXPECT_FALSE(topOpened);
  EXPECT_EQ(button->m_bSuppressKeyClick, 1);
  // Left (1) and FixedHeight (32).
  EXPECT_EQ(button->m_nAnchorFlags, 33);
  EXPECT_EQ(button->m_strExtraF, "lobby-east");
  EXPECT_EQ(UndoCount(*session.page), steps + 1);
  // The changed button is checked first, through its own pointer. After the undo, the object to
  // read is the one returned here, so the old values are looked up in that one.
  auto* undone = dynamic_cast<CPushButton*>(UndoneInPlaceOf(*frame, *session.view, button));
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->m_bSuppressKeyClick, 0);
  EXPECT_EQ(undone->m_nAnchorFlags, 5);
  EXPECT_EQ(undone->m_strExtraF, "");
}

TEST_F(SubDialogsUse, CancelLeavesAButtonWhoseAnchorAndKeyClickWereChangedAsItWas) {
  GridSession session = OpenProjectOfPanel(kAnchoringPanel);
  ASSERT_NE(session.view, nullptr);
  CPushButton* button = PlaceButton(*session.page, *session.view);
  ASSERT_NE(button, nullptr);
  PumpUntilIdle();
  // The record is taken after the page has settled and before the dialog opens. The steps wait for
  // both boxes to read checked after one click, so the test counts on a new button starting with
  // them clear.
  const std::vector<BYTE> before = RecordOf(*button);
  const int steps = UndoCount(*session.page);
  ModalDriver driver(
      {
          ChooseStep("Anchor"),
          {[] { return ShownBox("m_anchorBottom") != nullptr; }, [] { ClickOn(ShownBox("m_anchorBottom")); },
           kClickAgain},
          {[] { return ShownBox("m_anchorBottom")->GetValue(); },
           [] { ChooseCategory(*ShownObjectDialog(), "Key Click"); }},
          {[] { return ShownBox("m_suppressKeyClick") != nullptr; }, [] { ClickOn(ShownBox("m_suppressKeyClick")); },
           kClickAgain},
          {[] { return ShownBox("m_suppressKeyClick")->GetValue(); },
           [] { ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL)); }},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u);
  // The two boxes lie in different categories, so this also covers a change that was left behind
  // by switching category before Cancel.
  EXPECT_EQ(RecordOf(*button), before);
  EXPECT_EQ(UndoCount(*session.page), steps);
}

// The small categories of other kinds' dialogs. A slider's key click
// checked or its slew rate typed in its dialog reaches the slider on OK as
// one undo step: the key click on a desk panel that offers it, the slew
// rate on a navigating wall panel.
class KindSubDialogsUse : public WindowsTest {
 protected:
  // Runs one slider through the dialog and its undo. "Key Click" picks the check box path, and any
  // other category is handled as the slew rate. A failing ASSERT leaves only this method, not the
  // test that called it, so the tests have nothing after the call.
  void ChangeInTheDialog(const char* panel, const char* category, const char* shot) {
    GridSession session = OpenProjectOfPanel(panel);
    ASSERT_NE(session.view, nullptr);
    CDrawObj* object = CQWNObjectFactory().NewObject(17, TRUE, 200, 160, 420, 220);
    auto* slider = dynamic_cast<CPanelSlider*>(object);
    ASSERT_NE(slider, nullptr);
    slider->SetPageItem(session.page);
    ASSERT_EQ(session.page->AddObject(slider), 1);
    session.view->InvalidateAll();
    // Both values are set whichever one the dialog will change, so the checks at the end can also
    // show that the other stayed.
    slider->m_bSuppressKeyClick = 0;
    slider->m_nSlewRate = 10;
    PumpUntilIdle();
    const int steps = UndoCount(*session.page);
    // Compared as a string, because comparing two character pointers would compare addresses and
    // not text.
    const bool keyClick = std::string(category) == "Key Click";
    // The pointer moved onto OK first (the box settles its look), the
    // dialog kept as a picture, then OK clicked.
    const auto shootAndOk = [shot] {
      wxWindow* ok = ShownObjectDialog()->FindWindow(wxID_OK);
      Mouse mouse;
      // Aims at the middle of the button, half its width and height. The click after the picture
      // is made without moving the pointer again.
      EXPECT_TRUE(mouse.MoveTo(ok, wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2)));
      EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(ShownObjectDialog())), shot), "");
      mouse.Simulator().MouseClick();
    };
    // Must stand outside the branch below: the steps keep a reference to it and run only when the
    // dialog is open, after the branch has ended.
    wxTextCtrl* rate = nullptr;
    std::vector<ModalDriver::Step> stepList{ChooseStep(category)};
    if (keyClick) {
      stepList.push_back({[] { return ShownBox("m_suppressKeyClick") != nullptr; },
                          [] { ClickOn(ShownBox("m_suppressKeyClick")); }, kClickAgain});
      stepList.push_back({[] { return ShownBox("m_suppressKeyClick")->GetValue(); }, shootAndOk});
    } else {
      // The box clicked, its text selected and "2.5" (seconds) typed.
      stepList.push_back({[&] {
                            rate = ShownObjectDialog() ? Shown<wxTextCtrl>(ShownObjectDialog(), "m_rampRate") : nullptr;
                            return rate != nullptr;
                          },
                          [&] { ClickOn(rate); }, kClickAgain});
      stepList.push_back({[&] { return rate->HasFocus(); },
                          [&] {
                            // Without the selection the typed text would join the old rate, and
                            // the next step, which waits for exactly "2.5", would not go on.
                            rate->SelectAll();
                            wxUIActionSimulator().Text("2.5");
                          },
                          kClickAgain});
      stepList.push_back({[&] { return rate->GetValue() == "2.5"; }, shootAndOk});
    }
    // Read before the list is moved into the driver, as it cannot be relied on afterwards. It
    // comes to 3 steps for the key click and 4 for the slew rate.
    const size_t count = stepList.size();
    ModalDriver driver(std::move(stepList), std::chrono::seconds(45));
    DoubleClickOn(*session.window, *session.view, *slider);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
    EXPECT_EQ(driver.StepsTaken(), count);
    EXPECT_EQ(slider->m_bSuppressKeyClick, keyClick ? 1 : 0);
    // The field counts tenths of a second: "2.5" typed is kept as 25, and the 10 set at the start
    // stands for one second.
    EXPECT_EQ(slider->m_nSlewRate, keyClick ? 10 : 25);
    EXPECT_EQ(UndoCount(*session.page), steps + 1);
    auto* undone = dynamic_cast<CPanelSlider*>(UndoneInPlaceOf(*frame, *session.view, slider));
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->m_bSuppressKeyClick, 0);
    EXPECT_EQ(undone->m_nSlewRate, 10);
  }
};

TEST_F(KindSubDialogsUse, ASlidersKeyClickCheckedInItsDialogReachesItOnOkAsOneUndoStep) {
  ChangeInTheDialog(kAnchoringPanel, "Key Click", "object-dialog-slider-key-click.png");
}

TEST_F(KindSubDialogsUse, ASlidersSlewRateTypedInItsDialogReachesItOnOkAsOneUndoStep) {
  ChangeInTheDialog("QLT-5000", "Slew Rate", "object-dialog-slider-slew-rate.png");
}

// A join typed under a video window's "Analog Touch Join - Width" reaches
// the window's width join alone on OK (its left, top and height joins
// stay), one undo step.
TEST_F(KindSubDialogsUse, AVideoWindowsWidthJoinTypedInItsDialogReachesThatJoinAloneOnOk) {
  GridSession session = OpenProjectOfPanel("QLT-6X");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* object = CQWNObjectFactory().NewObject(23, TRUE, 200, 160, 360, 280);
  auto* video = dynamic_cast<CVideoWindowBase*>(object);
  ASSERT_NE(video, nullptr);
  video->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(video), 1);
  session.view->InvalidateAll();
  // Four different numbers, so that a value written to the wrong join, or the wrong join shown in
  // the box, can be told apart.
  video->m_nLeftJoin = 11;
  video->m_nTopJoin = 12;
  video->m_nWidthJoin = 13;
  video->m_nHeightJoin = 14;
  PumpUntilIdle();
  const int steps = UndoCount(*session.page);
  wxComboBox* box = nullptr;
  ModalDriver driver(
      {
          ChooseStep("Analog Touch Join - Width"),
          {[&] {
             box = ShownObjectDialog() ? Shown<wxComboBox>(ShownObjectDialog(), "m_joinNumber") : nullptr;
             // Waiting for "13", and not merely for the box, makes sure that the box holds the
             // width join before it is clicked and typed over.
             return box && box->GetValue() == "13";
           },
           [&] { ClickOn(box); }, kClickAgain},
          {[&] { return box->HasFocus() || wxWindow::FindFocus() == box; },
           [&] {
             box->SelectAll();
             wxUIActionSimulator().Text("33");
           },
           kClickAgain},
          {[&] { return box->GetValue() == "33"; },
           [] {
             wxWindow* ok = ShownObjectDialog()->FindWindow(wxID_OK);
             Mouse mouse;
             EXPECT_TRUE(mouse.MoveTo(ok, wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2)));
             EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(ShownObjectDialog())), "object-dialog-video-width-join.png"),
                       "");
             mouse.Simulator().MouseClick();
           }},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *video);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  // Compared as one list, so a failure prints all four joins together and shows where the number
  // went.
  EXPECT_EQ(std::vector<int>({video->m_nLeftJoin, video->m_nTopJoin, video->m_nWidthJoin, video->m_nHeightJoin}),
            std::vector<int>({11, 12, 33, 14}));
  EXPECT_EQ(UndoCount(*session.page), steps + 1);
  auto* undone = dynamic_cast<CVideoWindowBase*>(UndoneInPlaceOf(*frame, *session.view, video));
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->m_nWidthJoin, 13);
}

// The dialog moved and closed opens again at that place (kept in the
// settings as "ObjectPropsWindow" Left and Top).
TEST_F(SubDialogsUse, TheDialogOpensAgainWhereItWasClosed) {
  GridSession session = OpenProjectOfPanel(kAnchoringPanel);
  ASSERT_NE(session.view, nullptr);
  CPushButton* button = PlaceButton(*session.page, *session.view);
  ASSERT_NE(button, nullptr);
  PumpUntilIdle();
  const wxPoint target(140, 90);
  wxPoint closedAt, reopenedAt;
  {
    // The inner block ends the first driver before the second one is made for the reopened dialog.
    ModalDriver driver(
        {
            {[] { return ShownObjectDialog() && ShownObjectDialog()->IsShownOnScreen(); },
             [&] { ShownObjectDialog()->Move(target); }, kClickAgain},
            {[&] {
               wxDialog* dialog = ShownObjectDialog();
               return dialog && (dialog->GetScreenPosition() - target).x == 0 &&
                      (dialog->GetScreenPosition() - target).y == 0;
             },
             [&] {
               // The place has to be read before the click, as the dialog is gone afterwards.
               // Cancel is used on purpose of the check: the place must be kept even when the
               // object's changes are not.
               closedAt = ShownObjectDialog()->GetScreenPosition();
               ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL));
             }},
        },
        std::chrono::seconds(45));
    DoubleClickOn(*session.window, *session.view, *button);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  }
  // A missing entry leaves the text empty, which atoi turns into 0. The step before went on only
  // with the dialog exactly at 140, 90, so a missing entry fails both checks.
  char left[16] = {}, top[16] = {};
  GetPrivateProfileString("ObjectPropsWindow", "Left", "", left, sizeof left, GetQuorvelApp().GetIniFilePath());
  GetPrivateProfileString("ObjectPropsWindow", "Top", "", top, sizeof top, GetQuorvelApp().GetIniFilePath());
  EXPECT_EQ(std::atoi(left), closedAt.x);
  EXPECT_EQ(std::atoi(top), closedAt.y);
  {
    ModalDriver driver(
        {
            {[] { return ShownObjectDialog() && ShownObjectDialog()->IsShownOnScreen(); },
             [&] {
               // Lets pending events run first, so that the place is read after the dialog has
               // settled.
               PumpUntilIdle();
               reopenedAt = ShownObjectDialog()->GetScreenPosition();
               ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL));
             }},
        },
        std::chrono::seconds(45));
    DoubleClickOn(*session.window, *session.view, *button);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  }
  EXPECT_EQ(reopenedAt, closedAt);
}

// The object name: a '|' typed is taken out at once with the caret where
// it was; leaving the box with the name of another object of the page
// warns, and the name is still taken.
TEST_F(SubDialogsUse, ABarTypedIntoAnObjectNameGoesAtOnceAndANameUsedOnThePageIsWarnedOfButTaken) {
  GridSession session = OpenProjectOfPanel(kAnchoringPanel);
  ASSERT_NE(session.view, nullptr);
  CPushButton* lamp = PlaceButton(*session.page, *session.view);
  ASSERT_NE(lamp, nullptr);
  lamp->SetObjectName("Lamp");
  // Moved out of the way because the next button is placed at the same spot, and the double click
  // must reach that one.
  lamp->MoveToRect(CRect(20, 20, 120, 80));
  CPushButton* button = PlaceButton(*session.page, *session.view);
  ASSERT_NE(button, nullptr);
  PumpUntilIdle();
  wxTextCtrl* box = nullptr;
  wxString shownAfterBar;
  long caretAfterBar = -1;
  size_t messagesAtLeaving = 0;
  ModalDriver driver(
      {
          ChooseStep("Object Name"),
          {[&] {
             // The outer parentheses mark the assignment as meant: the box is stored for the later
             // steps, and the condition holds once it is not null.
             return (box = ShownObjectDialog() ? Shown<wxTextCtrl>(ShownObjectDialog(), "m_descriptionText") : nullptr);
           },
           [&] { ClickOn(box); }, kClickAgain},
          {[&] { return wxWindow::FindFocus() == box; },
           [&] {
             box->SelectAll();
             wxUIActionSimulator().Text("La|");
           }},
          // The bar never shows.
          {[&] { return box->GetValue() == "La"; },
           [&] {
             shownAfterBar = box->GetValue();
             // Expected to be 2, right behind "La". The next keys go in at the caret, so with the
             // caret thrown back to 0 they would give "mpLa" and the wait for "Lamp" would not
             // end.
             caretAfterBar = box->GetInsertionPoint();
             wxUIActionSimulator().Text("mp");
           }},
          {[&] { return box->GetValue() == "Lamp"; },
           [&] {
             // Cleared just before the focus moves, so that the warning counted next comes from
             // leaving the box and not from anything earlier.
             messages.clear();
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "object-dialog-name-used.png"), "");
             // The focus leaves the box for the category list.
             Shown<wxChoice>(ShownObjectDialog(), "m_category")->SetFocus();
           }},
          {[&] { return !messages.empty(); },
           [&] {
             // Counted before OK is clicked, so that a message shown while closing would not blur
             // the check for exactly one at leaving.
             messagesAtLeaving = messages.size();
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           },
           kClickAgain},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 6u);
  EXPECT_EQ(shownAfterBar, "La");
  EXPECT_EQ(caretAfterBar, 2);
  EXPECT_EQ(messagesAtLeaving, 1u);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "WARNING!\nObject with this name already exists on this page.\nPlease use another name.");
  EXPECT_STREQ(button->GetObjectName().GetString(), "Lamp");
  EXPECT_STREQ(lamp->GetObjectName().GetString(), "Lamp");
}

// F1 in an object's dialog opens the object's help topic, as its Help
// button does; the dialog stays open.
TEST_F(SubDialogsUse, FOneInAnObjectsDialogOpensItsHelpTopicAsTheHelpButtonDoes) {
  // The help files are copied into the test's own data folder before the dialog opens, so there is
  // a topic to be found.
  std::filesystem::copy(QV_SOURCE_ROOT "/data/help", File("data/help"), std::filesystem::copy_options::recursive);
  GridSession session = OpenProjectOfPanel(kAnchoringPanel);
  ASSERT_NE(session.view, nullptr);
  CPushButton* button = PlaceButton(*session.page, *session.view);
  ASSERT_NE(button, nullptr);
  PumpUntilIdle();
  // Emptied so that the steps can count: one entry after F1, two after the Help button.
  opened.clear();
  bool openAfterF1 = false;
  ModalDriver driver(
      {
          ChooseStep("Object Name"),
          {[] { return ShownObjectDialog() && Shown<wxTextCtrl>(ShownObjectDialog(), "m_descriptionText"); },
           [] { ClickOn(Shown<wxTextCtrl>(ShownObjectDialog(), "m_descriptionText")); }, kClickAgain},
          {[] { return wxWindow::FindFocus() == Shown<wxTextCtrl>(ShownObjectDialog(), "m_descriptionText"); },
           [] { wxUIActionSimulator().Char(WXK_F1); }},
          {[&] { return opened.size() == 1; },
           [&] {
             openAfterF1 = ShownObjectDialog() != nullptr;
             ClickOn(ShownObjectDialog()->FindWindow(wxID_HELP));
           },
           kClickAgain},
          {[&] { return opened.size() == 2; }, [] { ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL)); }},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u);
  EXPECT_TRUE(openAfterF1);
  ASSERT_EQ(opened.size(), 2u);
  // The count is asserted first, since both entries are indexed here. F1 and the button must have
  // opened the very same topic.
  EXPECT_EQ(opened[0], opened[1]);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with this prefix.
  EXPECT_EQ(opened[0].rfind("file://", 0), 0u) << opened[0];
}

}  // namespace subdialogsgui
