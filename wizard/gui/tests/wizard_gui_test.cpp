// The wizard's dialogs under a display (Xvfb): each opens from the logic
// group, shows its model's values, passes what the user does back to the
// model, and closes.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "qvtest/testsupport.h"
#include "qvtest/windowwaits.h"
#include "qvui/msgbox.h"
#include "qvui/window.h"
#include "qvwizard/wizarddialogs.h"
#include "qvwizard/logicgroup.h"
#include "qvwizard/wizardmessages.h"
#include "qvwizardgui/wxviews.h"

namespace {

using qvtest::PumpUntilIdle;
using qvtest::WaitUntil;
using qvtest::WaitUntilOnScreen;

template <class T>
T* Find(wxDialog* dialog, const char* name) {
  return dynamic_cast<T*>(dialog->FindWindow(name));
}

void Click(wxDialog* dialog, wxWindow* button) {
  wxCommandEvent press(wxEVT_BUTTON, button->GetId());
  press.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(press);
  (void)dialog;
}

LRESULT OwnerProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The toolkit ends with the program, as a program's would.
class WxCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    if (wxTheApp) wxEntryCleanup();
  }
};
const auto* const g_cleanup = ::testing::AddGlobalTestEnvironment(new WxCleanup);

class WizardWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static char name[] = "qvwizard_gui_tests";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    if (!wxTheApp) {
      wxApp::SetInstance(new wxApp);
      ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display";
      wxTheApp->CallOnInit();
      // What wx logs goes to the test's output: its own target shows errors
      // in a message box once the program is idle, which would wait for a
      // click nobody gives and hold the case until its time is up.
      delete wxLog::SetActiveTarget(new wxLogStderr);
    }
    static wxEventLoop loop;
    if (!wxEventLoopBase::GetActive()) wxEventLoopBase::SetActive(&loop);
    // The X server's maps are watched before the first window is shown.
    qvtest::WatchServerMaps();
  }
  void SetUp() override {
    static const bool registered = qvui::RegisterClass("WizardGuiOwner", &OwnerProc) != 0;
    (void)registered;
    owner = qvui::CreateWindow("WizardGuiOwner", "owner", 0, 0, 0, 0, 0, nullptr);
    group.SetAppIniPath(CString(dir.file("quorvel.ini").c_str()));
    // The dialogs on the screen, as the frame's wizard link hands them.
    group.UseViewFactory(qvwizard::WxViewFactory());
    group.SetMaxDigitalJoin(1000);
    group.AddInterlock("Lights");
    group.AddInterlockJoin("Lights", 12);
  }
  void TearDown() override { qvui::DestroyWindow(owner); }

  qvtest::TempDir dir;
  CLogicGroup group;
  HWND owner = nullptr;
};

TEST_F(WizardWindows, TheEditAndCreateDialogsOpenTakeClicksAndClose) {
  group.EditInterlockDialog(owner, nullptr, "Lights");
  CEditInterlock* edit = group.GetEditInterlockDialog();
  wxDialog* editWindow = qvwizard::WxDialogOf(*edit);
  ASSERT_NE(editWindow, nullptr);
  // Used once it is on the screen, as a person does.
  EXPECT_TRUE(WaitUntilOnScreen(editWindow));
  EXPECT_TRUE(editWindow->IsShown());
  EXPECT_EQ(editWindow->GetTitle(), "Edit Interlock");
  auto* list = Find<wxListBox>(editWindow, "m_groupList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 1u);
  EXPECT_EQ(list->GetString(0), "Lights");
  EXPECT_EQ(list->GetSelection(), 0);

  Click(editWindow, Find<wxButton>(editWindow, "m_newButton"));
  WaitUntil([&] { return !editWindow->IsShown(); });
  EXPECT_FALSE(editWindow->IsShown());
  CCreateInterlock* create = edit->GetCreateDialog();
  wxDialog* createWindow = qvwizard::WxDialogOf(*create);
  ASSERT_NE(createWindow, nullptr);
  EXPECT_TRUE(createWindow->IsShown());
  EXPECT_TRUE(WaitUntilOnScreen(createWindow));
  auto* name = Find<wxTextCtrl>(createWindow, "m_nameEdit");
  EXPECT_EQ(name->GetValue(), "Interlock2");
  // The design program sends a clicked join; the user types a name.
  qvui::SendMessage(create->GetSafeHwnd(), qvwizard::Messages().assignJoin, 44, 0);
  auto* joins = Find<wxListBox>(createWindow, "m_joinList");
  WaitUntil([&] { return joins->GetCount() == 1u; });
  ASSERT_EQ(joins->GetCount(), 1u);
  EXPECT_EQ(joins->GetString(0), "44");
  name->SetValue("Shades");
  Click(createWindow, createWindow->FindWindow(wxID_OK));
  WaitUntil([&] { return !createWindow->IsShown(); });
  EXPECT_TRUE(WaitUntilOnScreen(editWindow));
  EXPECT_FALSE(createWindow->IsShown());
  EXPECT_TRUE(editWindow->IsShown());
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(list->GetStringSelection(), "Shades");
  EXPECT_EQ(group.GetFirstInterlockJoin("Shades"), 44);

  // The close box confirms the edit dialog.
  editWindow->Close();
  WaitUntil([&] { return !editWindow->IsShown(); });
  EXPECT_FALSE(editWindow->IsShown());
  EXPECT_TRUE(edit->HasEnded());
  group.CancelInterlock(edit->GetSafeHwnd());
  PumpUntilIdle();
}

// The window manager may map a window after the program has hidden it
// again; the toolkit then takes it for shown. The dialog hides it once
// more, and shows it when it next asks for it.
TEST_F(WizardWindows, ADialogTakenForShownByALateMapIsHiddenAndShowsWhenAskedAgain) {
  group.EditInterlockDialog(owner, nullptr, "Lights");
  CEditInterlock* edit = group.GetEditInterlockDialog();
  wxDialog* editWindow = qvwizard::WxDialogOf(*edit);
  ASSERT_NE(editWindow, nullptr);
  EXPECT_TRUE(WaitUntilOnScreen(editWindow));
  Click(editWindow, Find<wxButton>(editWindow, "m_newButton"));
  wxDialog* createWindow = qvwizard::WxDialogOf(*edit->GetCreateDialog());
  ASSERT_NE(createWindow, nullptr);
  EXPECT_TRUE(WaitUntilOnScreen(createWindow));
  ASSERT_FALSE(editWindow->IsShown());
  // What the toolkit does on a late map: the window is taken for shown.
  editWindow->wxWindowBase::Show(true);
  wxShowEvent late(editWindow->GetId(), true);
  late.SetEventObject(editWindow);
  editWindow->HandleWindowEvent(late);
  EXPECT_TRUE(WaitUntil([&] { return !editWindow->IsShown(); }));
  // Back from the create dialog, the edit dialog is on the screen again.
  qvui::SendMessage(edit->GetCreateDialog()->GetSafeHwnd(), qvwizard::Messages().assignJoin, 44, 0);
  Find<wxTextCtrl>(createWindow, "m_nameEdit")->SetValue("Shades");
  Click(createWindow, createWindow->FindWindow(wxID_OK));
  EXPECT_TRUE(WaitUntilOnScreen(editWindow));
  EXPECT_TRUE(editWindow->IsShown());
  group.CancelInterlock(edit->GetSafeHwnd());
  PumpUntilIdle();
}

TEST_F(WizardWindows, TheFeedbackDialogOpensFollowsTheTypeAndCloses) {
  const HWND hwnd = group.FeedbackDialog(owner, 4, 25, 12);
  CFeedback* feedback = group.GetFeedbackDialogObject();
  wxDialog* window = qvwizard::WxDialogOf(*feedback);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitUntilOnScreen(window));
  EXPECT_TRUE(window->IsShown());
  EXPECT_EQ(window->GetTitle(), "Feedback");
  auto* type = Find<wxChoice>(window, "m_typeCombo");
  auto* duration = Find<wxTextCtrl>(window, "m_durationEdit");
  EXPECT_EQ(type->GetSelection(), 4);
  EXPECT_EQ(duration->GetValue(), "2.5");
  EXPECT_TRUE(duration->IsEnabled());
  EXPECT_EQ(Find<wxStaticText>(window, "m_joinText")->GetLabel(), "Join:12");
  EXPECT_EQ(Find<wxComboBox>(window, "m_stepJoinCombo")->GetCount(), 1001u);

  // Choosing Interlock: the group list comes on with the join's group.
  type->SetSelection(3);
  wxCommandEvent choice(wxEVT_CHOICE, type->GetId());
  choice.SetEventObject(type);
  choice.SetInt(3);
  type->GetEventHandler()->ProcessEvent(choice);
  WaitUntil([&] { return !duration->IsEnabled(); });
  EXPECT_FALSE(duration->IsEnabled());
  auto* groups = Find<wxChoice>(window, "m_groupCombo");
  EXPECT_TRUE(groups->IsEnabled());
  EXPECT_EQ(groups->GetStringSelection(), "Lights");
  EXPECT_TRUE(Find<wxButton>(window, "m_groupsButton")->IsShown());
  EXPECT_EQ(group.GetFeedbackType(), 3);

  // A step added with the buttons.
  Find<wxComboBox>(window, "m_stepJoinCombo")->SetValue("7");
  Click(window, Find<wxButton>(window, "m_addStepButton"));
  auto* steps = Find<wxListBox>(window, "m_stepList");
  WaitUntil([&] { return steps->GetCount() == 1u; });
  ASSERT_EQ(steps->GetCount(), 1u);
  EXPECT_EQ(steps->GetString(0), "Simulate Button 7");

  Click(window, window->FindWindow(wxID_OK));
  WaitUntil([&] { return !qvui::IsWindow(hwnd) && !window->IsShown(); });
  EXPECT_FALSE(window->IsShown());
  EXPECT_FALSE(qvui::IsWindow(hwnd));
  EXPECT_EQ(group.GetSequenceItems(12), "P7,");
}

TEST_F(WizardWindows, EscapeCancelsTheFeedbackDialog) {
  group.FeedbackDialog(owner, 1, 0, 12);
  wxDialog* window = qvwizard::WxDialogOf(*group.GetFeedbackDialogObject());
  EXPECT_TRUE(WaitUntilOnScreen(window));
  ASSERT_TRUE(window->IsShown());
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  window->GetEventHandler()->ProcessEvent(escape);
  WaitUntil([&] { return !window->IsShown(); });
  EXPECT_FALSE(window->IsShown());
  EXPECT_TRUE(group.GetFeedbackDialogObject()->HasEnded());
}

}  // namespace
