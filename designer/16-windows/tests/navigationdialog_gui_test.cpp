// The "Navigation" dialog of a push button as a designer uses it: from the
// button's property dialog ("Navigation", "Edit Properties..."), from the
// page view's Ctrl+E, and its "Advanced Settings..." forward lists on a
// panel of navigation mode 2.
#include <wx/listbox.h>

#include "objectdialog_driver.h"
#include "qvobjects/pushbutton.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

wxDialog* NavigationDialog() { return ShownDialog("Navigation"); }
wxDialog* ForwardListDialog() { return ShownDialog("Navigation Forward List"); }

class NavigationDialogTest : public SyntheticUserTest {
 protected:
  // Two named buttons on the demo's first page, on a bare stretch.
  void Place() {
    session = OpenDemoWithPropertyGrid();
    ASSERT_NE(session.view, nullptr);
    auto make = [&](int left, const char* name) {
      auto* button =
          dynamic_cast<CPanelPushButton*>(CQWNObjectFactory().NewObject(20, TRUE, left, 330, left + 150, 420));
      EXPECT_NE(button, nullptr);
      button->AssignNavigationName(name);
      button->SetPageItem(session.page);
      EXPECT_EQ(session.page->AddObject(button), 1);
      return button;
    };
    me = make(40, "Me");
    other = make(300, "Other");
    ASSERT_NE(me, nullptr);
    session.view->InvalidateAll();
    PumpUntilIdle();
  }
  // The property dialog's "Navigation" category chosen and its button
  // clicked (a click lost to a loaded server is taken again).
  std::vector<ModalDriver::Step> OpenNavigationFromProperties() {
    return {
        {[] { return ShownObjectDialog() != nullptr; }, [] { ChooseCategory(*ShownObjectDialog(), "Navigation"); }},
        {[] { return Shown<wxButton>(ShownObjectDialog(), "m_editProperties") != nullptr; },
         [] { qvguitest::ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_editProperties")); }, std::chrono::seconds(3)},
        {[] { return NavigationDialog() != nullptr; }, [] {}},
    };
  }
  void DoubleClickMe() { DoubleClickOn(*session.window, *session.view, *me); }

  GridSession session;
  CPanelPushButton* me = nullptr;
  CPanelPushButton* other = nullptr;
};

// Navigation mode 1: the target and a typed join reach the button; the
// property dialog's OK is one undo step.
TEST_F(NavigationDialogTest, TheButtonsNavigationCategoryEditsItsTargetsAndJoinsAndOkIsOneUndoStep) {
  Place();
  ASSERT_EQ(pnlGetNavigation(""), 1);
  const std::vector<BYTE> before = RecordOf(*me);
  wxComboBox* upJoin = nullptr;
  bool advancedShown = true;
  std::vector<ModalDriver::Step> steps = OpenNavigationFromProperties();
  steps.push_back({[] { return NavigationDialog() != nullptr; },
                   [&] {
                     wxDialog& dialog = *NavigationDialog();
                     advancedShown = Shown<wxButton>(&dialog, "m_advancedSettings") != nullptr;
                     ChooseEntry(*Shown<wxChoice>(&dialog, "m_rightObjects"), "Other");
                     upJoin = Shown<wxComboBox>(&dialog, "m_upJoin");
                     qvguitest::ClickOn(upJoin);
                   }});
  steps.push_back({[&] { return upJoin && wxWindow::FindFocus() == upJoin; },
                   [&] {
                     upJoin->SelectAll();
                     wxUIActionSimulator().Text("55");
                   }});
  // The typed join is the button's at once (the live preview).
  steps.push_back({[&] { return me->m_nNavJoin[0] == 55; },
                   [&] {
                     EXPECT_EQ(CheckShot(SettledClientShot(NavigationDialog()), "navigation-dialog.png"), "");
                     qvguitest::ClickOn(NavigationDialog()->FindWindow(wxID_OK));
                   },
                   std::chrono::seconds(3)});
  steps.push_back({[] { return !NavigationDialog() && ShownObjectDialog(); },
                   [] { qvguitest::ClickOn(ShownObjectDialog()->FindWindow(wxID_OK)); }, std::chrono::seconds(3)});
  ModalDriver driver(std::move(steps));
  DoubleClickMe();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 7u);
  EXPECT_FALSE(advancedShown);
  EXPECT_STREQ(me->m_strNavTarget[1].GetString(), "Other");
  EXPECT_EQ(me->m_nNavJoin[0], 55);
  ASSERT_EQ(me->ForwardList(1).GetSize(), 1);
  EXPECT_STREQ(me->ForwardList(1)[0].GetString(), "Other");
  // One undo takes it all back.
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, me);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(RecordOf(*undone), before);
}

// Navigation mode 2: "Advanced Settings..." opens the forward lists; a
// name moved into the up list comes back to the navigation dialog; the
// property dialog's Cancel then leaves the button as it was, byte for byte.
TEST_F(NavigationDialogTest, AdvancedSettingsEditsTheForwardListAndCancelRestoresTheButton) {
  Place();
  // The demo's project is taken for one of a panel with navigation mode 2.
  ASSERT_EQ(pnlSetCurrentPanelType("HMDX-10"), PNL_OK);
  session.view->GetDocument()->SetPanelType("HMDX-10");
  ASSERT_EQ(pnlGetNavigation(""), 2);
  const std::vector<BYTE> before = RecordOf(*me);
  wxListBox* names = nullptr;
  wxListBox* forward = nullptr;
  std::vector<ModalDriver::Step> steps = OpenNavigationFromProperties();
  steps.push_back({[] { return Shown<wxButton>(NavigationDialog(), "m_advancedSettings") != nullptr; },
                   [] { qvguitest::ClickOn(Shown<wxButton>(NavigationDialog(), "m_advancedSettings")); },
                   std::chrono::seconds(3)});
  steps.push_back({[] { return ForwardListDialog() != nullptr; },
                   [&] {
                     names = Shown<wxListBox>(ForwardListDialog(), "m_names");
                     forward = Shown<wxListBox>(ForwardListDialog(), "m_forward");
                     // A click on the first (and only) entry, where the list
                     // answers a click for it (its rows take the pointer a
                     // pixel off the client area: the pointer is put there).
                     const wxSize size = names->GetClientSize();
                     for (int y = 2; y < size.y; y += 2)
                       if (names->HitTest(wxPoint(size.x / 3, y)) == 0) {
                         const wxPoint screen = names->ClientToScreen(wxPoint(size.x / 3, y + 3));
                         wxUIActionSimulator sim;
                         sim.MouseMove(screen);
                         WaitUntil([&] { return wxGetMousePosition() == screen; }, 2000);
                         sim.MouseClick();
                         break;
                       }
                   },
                   std::chrono::seconds(3)});
  // A click on the first name selects it; ">>" moves it.
  steps.push_back({[&] { return names->GetSelection() == 0; },
                   [] { qvguitest::ClickOn(Shown<wxButton>(ForwardListDialog(), "m_add")); }, std::chrono::seconds(3)});
  wxString moved;
  steps.push_back({[&] { return forward->GetCount() == 1; },
                   [&] {
                     moved = forward->GetString(0);
                     EXPECT_EQ(CheckShot(SettledClientShot(ForwardListDialog()), "navigation-forward-list.png"), "");
                     qvguitest::ClickOn(ForwardListDialog()->FindWindow(wxID_OK));
                   },
                   std::chrono::seconds(3)});
  steps.push_back({[] { return !ForwardListDialog() && NavigationDialog(); },
                   [] {
                     EXPECT_EQ(CheckShot(SettledClientShot(NavigationDialog()), "navigation-dialog-mode2.png"), "");
                     qvguitest::ClickOn(NavigationDialog()->FindWindow(wxID_OK));
                   },
                   std::chrono::seconds(3)});
  steps.push_back({[] { return !NavigationDialog() && ShownObjectDialog(); },
                   [] { qvguitest::ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL)); }, std::chrono::seconds(3)});
  ModalDriver driver(std::move(steps));
  DoubleClickMe();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 25000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 9u);
  ASSERT_NE(forward, nullptr);
  EXPECT_FALSE(moved.empty());
  EXPECT_EQ(RecordOf(*me), before);
  EXPECT_EQ(me->ForwardList(0).GetSize(), 0);
}

// Ctrl+E on the selected button opens the same dialog on the button
// itself; a new name taken with OK is one undo step.
TEST_F(NavigationDialogTest, CtrlEOpensTheButtonsNavigationDialogAndOkRenamesIt) {
  Place();
  wxTextCtrl* name = nullptr;
  ModalDriver driver({
      {[] { return NavigationDialog() != nullptr; },
       [&] {
         name = Shown<wxTextCtrl>(NavigationDialog(), "m_navigationName");
         qvguitest::ClickOn(name);
       }},
      {[&] { return name && wxWindow::FindFocus() == name; },
       [&] {
         name->SelectAll();
         wxUIActionSimulator().Text("Pad");
       }},
      {[&] { return name->GetValue() == "Pad"; }, [] { qvguitest::ClickOn(NavigationDialog()->FindWindow(wxID_OK)); },
       std::chrono::seconds(3)},
  });
  Mouse mouse;
  ASSERT_TRUE(
      mouse.MoveTo(session.window, session.window->ScreenToClient(ScreenCentre(*session.window, *session.view, *me))));
  ASSERT_TRUE(mouse.Click(session.window));
  ASSERT_TRUE(WaitUntil([&] { return session.view->IsSelected(me); }));
  Press('E', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !NavigationDialog(); }, 25000)) << driver.StepsTaken();
  ASSERT_EQ(driver.StepsTaken(), 3u);
  EXPECT_STREQ(me->GetNavigationName().GetString(), "Pad");
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, me);
  ASSERT_NE(undone, nullptr);
  EXPECT_STREQ(undone->GetNavigationName().GetString(), "Me");
}

}  // namespace
