// The wizard's dialogs driven without a display: what they show, what they
// check, what they do to the logic group, and the messages they exchange
// with the design program's owner window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qvsettings/profile.h"
#include "qvtest/testsupport.h"
#include "qvui/messages.h"
#include "qvui/msgbox.h"
#include "qvui/screen.h"
#include "qvui/window.h"
#include "qvwizard/wizarddialogs.h"
#include "qvwizard/logicgroup.h"
#include "qvwizard/wizardmessages.h"

namespace {

using qvwizard::Messages;

// One message as the owner window got it. It holds a name instead of the number, because
// registered message numbers are handed out at run time and would say nothing in a failed
// comparison.
struct Sent {
  std::string name;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Sent& o) const { return name == o.name && wParam == o.wParam && lParam == o.lParam; }
};
// GoogleTest prints values through this operator; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
  return os << s.name << "(" << s.wParam << ", " << s.lParam << ")";
}

// The numbers are known only at run time, so they cannot be switch labels and are searched in a
// table. A message that is not the wizard's becomes "other" and still shows up in the record.
std::string NameOf(UINT message) {
  const auto& m = Messages();
  const std::pair<UINT, const char*> names[] = {{m.createInterlockGroup, "CREATE"},
                                                {m.createInterlockGroupDone, "CREATEDONE"},
                                                {m.assignJoin, "ASSIGNJOIN"},
                                                {m.editInterlockGroup, "EDIT"},
                                                {m.editInterlockGroupDone, "EDITDONE"},
                                                {m.editInterlockGroupClose, "EDITCLOSE"},
                                                {m.editDialogDeleteInterlock, "DELETE"},
                                                {m.feedbackDialogOk, "FEEDBACKOK"},
                                                {m.feedbackDialogUpdate, "UPDATE"},
                                                {m.feedbackChangeObject, "CHANGE"}};
  for (const auto& [id, name] : names)
    if (id == message) return name;
  return "other";
}

// The design program's window: records every message the wizard sends.
std::vector<Sent>* g_sent = nullptr;
// A window procedure is a plain function and cannot reach the fixture, so the record is found
// through g_sent. While that is null, messages are dropped.
LRESULT OwnerProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_sent) g_sent->push_back({NameOf(message), wParam, lParam});
  return 0;
}

// Stands in for the design program. The owner window records what the wizard sends, and message
// boxes are answered from a variable instead of being shown. The logic group under test belongs to
// the fixture and starts empty for each test.
class WizardDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static makes the registration run once per process, although SetUp runs before each
    // test.
    static const bool registered = qvui::RegisterClass("WizardTestOwner", &OwnerProc) != 0;
    (void)registered;
    // The window is made before g_sent is set, so messages from its creation stay out of the
    // record.
    owner = qvui::CreateWindow("WizardTestOwner", "owner", 0, 0, 0, 0, 0, nullptr);
    g_sent = &sent;
    group.SetAppIniPath(CString(dir.file("quorvel.ini").c_str()));
    // With this limit join 1001 is refused as a step, and a secondary join of 1100 is reported as
    // too large.
    group.SetMaxDigitalJoin(1000);
    // The lambda holds this, so TearDown must put the old presenter back before the fixture is
    // destroyed. It reads answer at each call, which lets a test change the reply between two
    // boxes.
    oldBoxes = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(std::string(r.caption.GetString()) + ": " + r.text.GetString());
      return answer;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(oldBoxes);
    // Cleared before the window is destroyed, so the messages of its destruction are not recorded.
    g_sent = nullptr;
    qvui::DestroyWindow(owner);
  }
  // Hands over the record and empties it in one step. Tests also call it without using the result,
  // to discard what opening a dialog has sent before they check a single action.
  std::vector<Sent> TakeSent() {
    std::vector<Sent> s;
    s.swap(sent);
    return s;
  }
  std::vector<int> JoinsOf(const char* name) {
    std::vector<int> joins;
    for (int j = group.GetFirstInterlockJoin(name); j > 0; j = group.GetNextInterlockJoin(name)) joins.push_back(j);
    return joins;
  }
  static std::vector<CString> Texts(const qvwizard::ListControl& list) {
    std::vector<CString> texts;
    for (const auto& e : list.entries) texts.push_back(e.text);
    return texts;
  }
  // The dialog object belongs to the group and is fetched after each opening. Tests take the new
  // pointer instead of keeping one from an earlier opening.
  CEditInterlock* OpenEdit(const CString& select = CString()) {
    const HWND hwnd = group.EditInterlockDialog(owner, nullptr, select);
    EXPECT_NE(hwnd, nullptr);
    return group.GetEditInterlockDialog();
  }

  // Members are destroyed in reverse order, so the directory, declared first, outlives the group
  // whose INI file lies in it.
  qvtest::TempDir dir;
  CLogicGroup group;
  HWND owner = nullptr;
  std::vector<Sent> sent;
  std::vector<std::string> boxes;
  // Yes unless a test sets something else before the action that asks.
  int answer = IDYES;
  qv::ui::MessageBoxPresenter oldBoxes;
};

// ---- Edit and create dialogs ----------------------------------------------------------------

TEST_F(WizardDialogs, TheEditDialogListsGroupsWithJoinsAndSelectsTheNameAsked) {
  group.AddInterlock("Lights");
  group.AddInterlockJoin("Lights", 1);
  group.AddInterlock("Empty");  // its joins were all deleted elsewhere
  group.AddInterlock("Shades");
  group.AddInterlockJoin("Shades", 2);
  // "Empty" is left out of the list, so Shades is the third group but entry 1. List positions and
  // group positions are therefore not the same.
  CEditInterlock* edit = OpenEdit("Shades");
  EXPECT_EQ(Texts(edit->GroupList()), (std::vector<CString>{"Lights", "Shades"}));
  EXPECT_EQ(edit->GroupList().selection, 1);
  EXPECT_TRUE(edit->EditButton().enabled);
  EXPECT_TRUE(edit->IsVisible());
  // An unknown name falls back to the first entry.
  EXPECT_EQ(OpenEdit("Nothing")->GroupList().selection, 0);

  CLogicGroup none;
  HWND hwnd = none.EditInterlockDialog(owner, nullptr, "");
  ASSERT_NE(hwnd, nullptr);
  EXPECT_FALSE(none.GetEditInterlockDialog()->EditButton().enabled);
  EXPECT_FALSE(none.GetEditInterlockDialog()->DeleteButton().enabled);
  EXPECT_EQ(none.GetEditInterlockDialog()->GroupList().selection, -1);
}

TEST_F(WizardDialogs, NewProposesTheFirstFreeNumberAboveTheGroupCount) {
  struct Case {
    std::vector<const char*> groups;
    const char* proposed;
  };
  // The search starts at group count plus one and goes up while the name is taken. Interlock1 and
  // Interlock3 make two groups, so it tries 3, finds it taken and proposes 4; the gap at 2 is not
  // used. With Interlock4 and B it starts at 3, which is free.
  const Case cases[] = {
      {{}, "Interlock1"},
      {{"Interlock1", "Interlock2"}, "Interlock3"},
      {{"Interlock1", "Interlock3"}, "Interlock4"},
      {{"Interlock4", "B"}, "Interlock3"},
  };
  for (const Case& c : cases) {
    CLogicGroup g;
    for (const char* name : c.groups) {
      g.AddInterlock(name);
      // Gives the groups joins 101, 102 and so on. They must differ, since a join added to a
      // second group leaves the first.
      g.AddInterlockJoin(name, 100 + g.GetInterlockCount());
    }
    g.EditInterlockDialog(owner, nullptr, "");
    g.GetEditInterlockDialog()->OnNew();
    CCreateInterlock* create = g.GetEditInterlockDialog()->GetCreateDialog();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->NameEdit().text, c.proposed);
    EXPECT_FALSE(create->DeleteButton().enabled);
    EXPECT_FALSE(g.GetEditInterlockDialog()->IsVisible());  // hidden while the create dialog is up
  }
}

TEST_F(WizardDialogs, AGroupMadeInTheCreateDialogEntersTheLogicGroupAndTheEditList) {
  CEditInterlock* edit = OpenEdit();
  TakeSent();
  edit->OnNew();
  CCreateInterlock* create = edit->GetCreateDialog();
  const LPARAM createWindow = reinterpret_cast<LPARAM>(create->GetSafeHwnd());
  // The message carries the create dialog's window handle. The owner needs it to send the joins of
  // clicked buttons to that window, as the next lines do.
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"CREATE", 1, createWindow}}));

  // The design program sends the joins of the clicked buttons.
  qvui::SendMessage(create->GetSafeHwnd(), Messages().assignJoin, 12, 0);
  qvui::SendMessage(create->GetSafeHwnd(), Messages().assignJoin, 300, 0);
  qvui::SendMessage(create->GetSafeHwnd(), Messages().assignJoin, 12, 0);  // listed already: nothing
  EXPECT_EQ(Texts(create->JoinList()), (std::vector<CString>{"12", "300"}));
  // Entry 1 is 300, the join added last. The repeated 12 neither added an entry nor moved the
  // selection.
  EXPECT_EQ(create->JoinList().selection, 1);
  EXPECT_TRUE(create->DeleteButton().enabled);
  EXPECT_EQ(group.GetInterlockCount(), 0);  // nothing stored before OK

  create->NameEdit().text = "Lights";
  EXPECT_TRUE(create->OnOK());
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"CREATEDONE", 1, 0}}));
  EXPECT_EQ(JoinsOf("Lights"), (std::vector<int>{12, 300}));
  // The dialog object outlives its end, so its state can still be asked here.
  EXPECT_TRUE(create->HasEnded());
  EXPECT_TRUE(edit->IsVisible());
  EXPECT_EQ(Texts(edit->GroupList()), (std::vector<CString>{"Lights"}));
  EXPECT_EQ(edit->GroupList().selection, 0);
  EXPECT_TRUE(edit->EditButton().enabled && edit->DeleteButton().enabled);
  // The position went to the INI file.
  EXPECT_EQ(qv::GetProfileText(group.GetAppIniPath(), "CreateInterlockWindow", "Left", "none") != "none", true);
}

// OK is accepted, but a group without joins is not stored. The edit list stays empty too, and with
// it the Delete button stays disabled.
TEST_F(WizardDialogs, ANewGroupWithoutJoinsCreatesNothing) {
  CEditInterlock* edit = OpenEdit();
  edit->OnNew();
  EXPECT_TRUE(edit->GetCreateDialog()->OnOK());
  EXPECT_EQ(group.GetInterlockCount(), 0);
  EXPECT_EQ(edit->GroupList().Count(), 0);
  EXPECT_FALSE(edit->DeleteButton().enabled);
}

TEST_F(WizardDialogs, TheCloseBoxConfirmsTheCreateDialogLikeOk) {
  CEditInterlock* edit = OpenEdit();
  edit->OnNew();
  CCreateInterlock* create = edit->GetCreateDialog();
  // A direct call with the join that the assignJoin message would carry in wParam.
  create->OnAssignJoin(5);
  TakeSent();
  create->OnClose();
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"CREATEDONE", 1, 0}}));
  // The name was not touched, so the proposed one is stored.
  EXPECT_EQ(JoinsOf("Interlock1"), (std::vector<int>{5}));
}

// After No both sides stay as they were. After Yes the join leaves its old group at once, before
// OK is pressed, while it enters the new group only with OK.
TEST_F(WizardDialogs, AJoinOfAnotherGroupMovesOnlyWhenTheDesignerSaysYes) {
  group.AddInterlock("A");
  group.AddInterlockJoin("A", 7);
  group.AddInterlockJoin("A", 8);
  CEditInterlock* edit = OpenEdit();
  edit->OnNew();
  CCreateInterlock* create = edit->GetCreateDialog();

  answer = IDNO;
  create->OnAssignJoin(7);
  // An ASSERT, because reading boxes[0] from an empty vector would be undefined behaviour.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            "Quorvel: This join #7 already exists in an interlock group A. Do you wish to remove the join from the "
            "existing interlock group and add it to this one?");
  EXPECT_EQ(create->JoinList().Count(), 0);
  EXPECT_EQ(JoinsOf("A"), (std::vector<int>{7, 8}));

  answer = IDYES;
  create->OnAssignJoin(7);
  create->OnAssignJoin(8);
  EXPECT_EQ(Texts(create->JoinList()), (std::vector<CString>{"7", "8"}));
  EXPECT_EQ(group.GetInterlockCount(), 1);  // A stays, empty
  EXPECT_TRUE(JoinsOf("A").empty());
  create->NameEdit().text = "B";
  EXPECT_TRUE(create->OnOK());
  EXPECT_EQ(JoinsOf("B"), (std::vector<int>{7, 8}));
}

TEST_F(WizardDialogs, ANameAnotherGroupHasIsRefusedAndItsOwnNameKept) {
  group.AddInterlock("A");
  group.AddInterlockJoin("A", 1);
  group.AddInterlock("B");
  group.AddInterlockJoin("B", 2);
  CEditInterlock* edit = OpenEdit("B");
  edit->OnEdit();
  CCreateInterlock* create = edit->GetCreateDialog();
  // Opened through Edit, the dialog starts from the stored name and joins instead of a proposed
  // name and an empty list.
  EXPECT_FALSE(create->IsNewGroup());
  EXPECT_EQ(create->NameEdit().text, "B");
  EXPECT_EQ(Texts(create->JoinList()), (std::vector<CString>{"2"}));
  EXPECT_EQ(create->JoinList().selection, 0);

  create->NameEdit().text = "A";
  TakeSent();
  // A refused name returns false, sends the owner nothing and leaves the dialog open, so another
  // name can be typed.
  EXPECT_FALSE(create->OnOK());
  EXPECT_EQ(boxes, (std::vector<std::string>{"Name Error: Interlock group A already exists. Choose another name"}));
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_FALSE(create->HasEnded());

  // The check for taken names must leave out the group being edited, or a group could not be
  // confirmed under its own name.
  create->NameEdit().text = "B";
  EXPECT_TRUE(create->OnOK());
  EXPECT_EQ(JoinsOf("B"), (std::vector<int>{2}));

  // Renaming to a free name renames the group and its entry.
  edit->OnEdit();
  // The create dialog is fetched again, because OnEdit has been called again since the last
  // pointer was taken.
  edit->GetCreateDialog()->NameEdit().text = "Blinds";
  EXPECT_TRUE(edit->GetCreateDialog()->OnOK());
  EXPECT_EQ(Texts(edit->GroupList()), (std::vector<CString>{"A", "Blinds"}));
  // The entry is renamed in place and stays selected.
  EXPECT_EQ(edit->GroupList().SelectedText(), "Blinds");
  EXPECT_EQ(JoinsOf("Blinds"), (std::vector<int>{2}));
}

// While a stored group is edited, Delete changes the logic group without waiting for OK. A new
// group differs: its joins are kept in the dialog's list until OK.
TEST_F(WizardDialogs, DeletingAJoinOfAGroupBeingEditedTellsTheDesignProgramAtOnce) {
  group.AddInterlock("A");
  for (int j : {1, 2, 3, 4, 5}) group.AddInterlockJoin("A", j);
  CEditInterlock* edit = OpenEdit("A");
  edit->OnEdit();
  CCreateInterlock* create = edit->GetCreateDialog();
  // Set to 3 so that the reset to 1 by OnDelete can be seen.
  group.SetFeedbackType(3);
  TakeSent();

  create->JoinList().selection = 1;
  create->OnDelete();
  // Here wParam is 0 and lParam is the removed join. The feedback dialog sends the same message
  // with 1 or 2 in wParam, so the owner can tell the cases apart.
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"FEEDBACKOK", 0, 2}}));
  EXPECT_EQ(group.GetFeedbackType(), 1);
  EXPECT_EQ(group.GetDuration(), 0);
  EXPECT_EQ(JoinsOf("A"), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(create->JoinList().selection, 0);
  // The selection after a removal: the first entry, the entry that moved
  // into the place of the second to last, the new last for the last.
  struct Step {
    int remove, selected;
  };
  // The list is 1, 3, 4, 5. Removing entry 2 leaves 1, 3, 5 with 5 selected; removing entry 2
  // again, now the last, selects 3 at entry 1. Removing entry 0 leaves 3 selected at entry 0, and
  // removing that one leaves nothing, which is -1.
  for (const Step& step : {Step{2, 2}, Step{2, 1}, Step{0, 0}, Step{0, -1}}) {
    create->JoinList().selection = step.remove;
    create->OnDelete();
    EXPECT_EQ(create->JoinList().selection, step.selected) << step.remove;
  }
  EXPECT_FALSE(create->DeleteButton().enabled);
  EXPECT_EQ(group.GetInterlockCount(), 0);  // the last join took the group along
  // The group is deleted with its last join, so the dialog must drop its pointer to it; OnOK below
  // still runs without a group.
  EXPECT_EQ(create->GetInterlock(), nullptr);

  // Confirming the emptied group leaves no entry behind.
  EXPECT_TRUE(create->OnOK());
  EXPECT_EQ(edit->GroupList().Count(), 0);
}

TEST_F(WizardDialogs, DeletingAGroupSendsEachJoinInOrderBeforeTheEntryGoes) {
  group.AddInterlock("A");
  // Unsorted on purpose: the messages below follow the order in which the joins were added, not
  // their values.
  for (int j : {30, 10, 20}) group.AddInterlockJoin("A", j);
  group.AddInterlock("B");
  group.AddInterlockJoin("B", 5);
  CEditInterlock* edit = OpenEdit("A");
  TakeSent();
  edit->OnDelete();
  // One message per join, with the join in lParam.
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"DELETE", 1, 30}, {"DELETE", 1, 10}, {"DELETE", 1, 20}}));
  EXPECT_EQ(Texts(edit->GroupList()), (std::vector<CString>{"B"}));
  EXPECT_TRUE(edit->DeleteButton().enabled);

  // A group deleted behind the dialog's back.
  group.DeleteInterlockGroup("B");
  // The list still shows B, although the group is gone. Both actions look the group up again and
  // report its absence in a box instead of working on a stale entry.
  edit->GroupList().selection = 0;
  edit->OnDelete();
  edit->OnEdit();
  EXPECT_EQ(boxes, (std::vector<std::string>{"Group Error: interlock group not found",
                                             "Group Error: interlock group not found"}));
}

// The order counts: first the notice that editing is done, then the notice that the dialog closes.
// Both ways of ending must give the owner the same sequence.
TEST_F(WizardDialogs, OkAndTheCloseBoxOfTheEditDialogSendTheSameTwoMessages) {
  group.AddInterlock("A");
  group.AddInterlockJoin("A", 1);
  CEditInterlock* edit = OpenEdit("A");
  TakeSent();
  edit->OnClose();
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"EDITDONE", 1, 0}, {"EDITCLOSE", 1, 0}}));
  EXPECT_TRUE(edit->HasEnded());

  edit = OpenEdit("A");
  TakeSent();
  edit->OnOK();
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"EDITDONE", 1, 0}, {"EDITCLOSE", 1, 0}}));
  // OK stores the selected name in the group, where it can be read after the window is gone.
  EXPECT_EQ(group.GetLastSelectedInterlock(), "A");
  EXPECT_EQ(edit->GetSafeHwnd(), nullptr);  // OK destroys the window
}

// The window handle decides which dialog goes. Cancelling the create dialog leaves its edit dialog
// in place, and cancelling the edit dialog removes that one as well.
TEST_F(WizardDialogs, CancelInterlockDeletesTheDialogOfTheWindow) {
  const HWND edit = group.EditInterlockDialog(owner, nullptr, "");
  group.GetEditInterlockDialog()->OnNew();
  // Both handles are kept in variables, because the dialogs that would supply them no longer exist
  // when IsWindow is asked.
  const HWND create = group.GetEditInterlockDialog()->GetCreateDialog()->GetSafeHwnd();
  group.CancelInterlock(create);
  EXPECT_EQ(group.GetEditInterlockDialog()->GetCreateDialog(), nullptr);
  EXPECT_FALSE(qvui::IsWindow(create));
  group.CancelInterlock(edit);
  EXPECT_EQ(group.GetEditInterlockDialog(), nullptr);
  EXPECT_FALSE(qvui::IsWindow(edit));

  // Opens the create dialog directly, so the group holds it and no edit dialog stands behind it.
  const HWND alone = group.InterlockDialog(owner, nullptr);
  group.GetCreateInterlockDialog()->OnAssignJoin(9);
  EXPECT_TRUE(group.GetCreateInterlockDialog()->OnOK());  // no edit dialog to update
  EXPECT_EQ(JoinsOf("Interlock1"), (std::vector<int>{9}));
  group.CancelInterlock(alone);
  EXPECT_EQ(group.GetCreateInterlockDialog(), nullptr);
}

// ---- Placement -----------------------------------------------------------------------------------

TEST(WizardPlacement, SavedPositionsAreUsedOnlyWhenTheDialogFitsOnTheScreen) {
  using How = qvwizard::Placement::How;
  struct Case {
    int left, top;
    How how;
  };
  // The dialog is 300 by 300 on a screen of 1920 by 1080. Left 1620 just fits, as 1620 + 300 =
  // 1920, while 1621 does not; top 781 fails as well, as 781 + 300 = 1081. A zero or negative
  // value in either coordinate also leads to centring, so 1 is the smallest position used.
  const Case cases[] = {
      {100, 200, How::atSavedPosition}, {0, 200, How::centred},   {100, 0, How::centred},  {1, 1, How::atSavedPosition},
      {1620, 10, How::atSavedPosition}, {1621, 10, How::centred}, {10, 781, How::centred}, {-5, 100, How::centred},
  };
  for (const Case& c : cases) {
    const auto p = qvwizard::ComputePlacement(nullptr, c.left, c.top, 300, 300, 1920, 1080);
    EXPECT_EQ(p.how, c.how) << c.left << "," << c.top;
    // The coordinates are compared only for saved positions; for the centred cases the result kind
    // is enough.
    if (c.how == How::atSavedPosition) {
      EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(c.left, c.top));
    }
  }
  // A position rectangle takes precedence: its top left corner is used, although the saved
  // position 100, 100 would fit.
  const CRect at(40, 50, 90, 100);
  const auto p = qvwizard::ComputePlacement(&at, 100, 100, 300, 300, 1920, 1080);
  EXPECT_EQ(p.how, How::atPositionWindow);
  EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(40, 50));
}

TEST_F(WizardDialogs, ADialogOpensWhereItWasClosed) {
  group.FeedbackDialog(owner, 1, 0, 10);
  // No position is saved yet. The dialog is 380 wide, so centring puts its left edge at 770.
  EXPECT_EQ(group.GetFeedbackDialogObject()->GetScreenRect().left, (1920 - 380) / 2);  // centred on the desktop
  WritePrivateProfileString("FeedBackWindow", "Left", "120", group.GetAppIniPath());
  WritePrivateProfileString("FeedBackWindow", "Top", "80", group.GetAppIniPath());
  // Opening again reads the INI file anew, so the position written in between takes effect.
  group.FeedbackDialog(owner, 1, 0, 10);
  CFeedback* feedback = group.GetFeedbackDialogObject();
  EXPECT_EQ(feedback->GetScreenRect().TopLeft(), CPoint(120, 80));
  feedback->OnOK();
  EXPECT_EQ(qv::GetProfileText(group.GetAppIniPath(), "FeedBackWindow", "Left"), "120");
  EXPECT_EQ(qv::GetProfileText(group.GetAppIniPath(), "FeedBackWindow", "Top"), "80");
}

// ---- Feedback dialog ---------------------------------------------------------------------------

TEST_F(WizardDialogs, TheFeedbackDialogShowsTheButtonsFeedback) {
  struct Case {
    int type, duration, join;
    const char* durationText;
    const char* joinText;
    bool durationOn, interlockOn, sequenceOn, typeOn;
  };
  // Durations are in tenths of a second, so 25 shows as 2.5, and they show only for type 4. Type 2
  // adds a secondary join 500 above the first: 500 gives 1000, which the limit still allows, and
  // 600 gives 1100, which it does not. Join 0 means that nothing is selected and turns all the
  // controls off.
  const Case cases[] = {
      {4, 30, 10, "3", "Join:10", true, false, true, true},
      {4, 25, 10, "2.5", "Join:10", true, false, true, true},
      {1, 25, 10, "", "Join:10", false, false, true, true},
      {2, 0, 600, "", "Join:600/Secondary Join:1100 is too large for the panel", false, false, true, true},
      {2, 0, 500, "", "Join:500/Secondary Join:1000", false, false, true, true},
      {0, 0, 0, "", "No joined object selected", false, false, false, false},
  };
  for (const Case& c : cases) {
    group.FeedbackDialog(owner, c.type, c.duration, c.join);
    // Fetched in each pass, because each pass opens the dialog anew.
    CFeedback* f = group.GetFeedbackDialogObject();
    EXPECT_EQ(f->DurationEdit().text, c.durationText) << c.joinText;
    EXPECT_EQ(f->JoinText().text, c.joinText);
    EXPECT_EQ(f->DurationEdit().enabled, c.durationOn) << c.joinText;
    EXPECT_EQ(f->GroupCombo().enabled, c.interlockOn);
    EXPECT_EQ(f->GroupsButton().shown, c.interlockOn);
    EXPECT_EQ(f->SequenceControlsEnabled(), c.sequenceOn);
    EXPECT_EQ(f->TypeCombo().enabled, c.typeOn);
    EXPECT_EQ(f->TypeCombo().selection, c.type);
    EXPECT_EQ(f->StepJoinCombo().text, "None");
  }
}

TEST_F(WizardDialogs, DurationsAreReadInTenths) {
  struct Case {
    const char* text;
    int tenths;
  };
  // The value is rounded to the nearest tenth, not cut off: 9.96 is 99.6 tenths and becomes 100,
  // and 12.34 becomes 123. Empty text and text without a number give 0.
  const Case cases[] = {{"2.5", 25},    {"3", 30}, {"", 0},  {"abc", 0},   {"1.5", 15},
                        {"12.34", 123}, {".5", 5}, {"0", 0}, {"9.96", 100}};
  for (const Case& c : cases) EXPECT_EQ(CFeedback::ParseDuration(c.text), c.tenths) << c.text;

  group.FeedbackDialog(owner, 4, 30, 10);
  CFeedback* f = group.GetFeedbackDialogObject();
  TakeSent();
  f->OnDurationChange("2.5");
  EXPECT_EQ(group.GetFeedbackType(), 4);
  EXPECT_EQ(group.GetDuration(), 25);
  // A change takes effect at once. The 1 in lParam marks a change made while the dialog stays
  // open; closing it sends 0 there.
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"FEEDBACKOK", 1, 1}}));
  f->OnTypeChange(1);
  EXPECT_EQ(group.GetFeedbackType(), 1);
  EXPECT_EQ(group.GetDuration(), 0);  // no duration but for type Duration
  EXPECT_FALSE(f->DurationEdit().enabled);
}

// Only wParam differs, 2 for cancelled and 1 for closed, with lParam 0 in both. An owner that
// looked at lParam alone could not tell them apart.
TEST_F(WizardDialogs, TheFeedbackDialogTellsItsOwnerWhetherItClosedWithCloseOrWasCancelled) {
  group.FeedbackDialog(owner, 4, 30, 10);
  CFeedback* f = group.GetFeedbackDialogObject();
  TakeSent();
  f->OnCancel();  // Escape or the close box: nothing applied
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"FEEDBACKOK", 2, 0}}));
  group.FeedbackDialog(owner, 1, 0, 10);
  f = group.GetFeedbackDialogObject();
  TakeSent();
  f->OnOK();
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"FEEDBACKOK", 1, 0}}));
}

TEST_F(WizardDialogs, InterlockWithoutAnyGroupFallsBackToMomentary) {
  group.FeedbackDialog(owner, 1, 0, 10);
  CFeedback* f = group.GetFeedbackDialogObject();
  TakeSent();
  f->OnTypeChange(3);
  // Type 3 needs a group to join. Without one the dialog, its combo box and the logic group all go
  // to 1 together, and a single message reports the outcome.
  EXPECT_EQ(f->GetType(), 1);
  EXPECT_EQ(f->TypeCombo().selection, 1);
  EXPECT_FALSE(f->GroupCombo().enabled);
  EXPECT_EQ(group.GetFeedbackType(), 1);
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"FEEDBACKOK", 1, 1}}));
}

TEST_F(WizardDialogs, InterlockTypeJoinsTheChosenGroupAndLeavingItTakesTheJoinOut) {
  group.AddInterlock("Lights");
  group.AddInterlockJoin("Lights", 11);
  group.AddInterlock("Sources");
  group.AddInterlockJoin("Sources", 21);
  group.FeedbackDialog(owner, 1, 0, 10);
  CFeedback* f = group.GetFeedbackDialogObject();
  f->OnTypeChange(3);  // the first group is chosen
  EXPECT_EQ(f->GetType(), 3);
  EXPECT_EQ(group.IsInterlockJoinExist(10), "Lights");
  EXPECT_EQ(Texts(f->GroupCombo()), (std::vector<CString>{"Lights", "Sources"}));
  // Choosing another group moves the join at once. Lights loses 10 as Sources gets it, so the join
  // is not in two groups.
  f->OnGroupChange(1);
  EXPECT_EQ(group.IsInterlockJoinExist(10), "Sources");
  EXPECT_EQ(JoinsOf("Lights"), (std::vector<int>{11}));
  // Any type other than 3 has no place in a group, so the change takes join 10 out; Sources keeps
  // its own join 21.
  f->OnTypeChange(2);
  EXPECT_EQ(group.IsInterlockJoinExist(10), "");
  EXPECT_EQ(JoinsOf("Sources"), (std::vector<int>{21}));
  // The secondary join is 500 above the first, so 10 gives 510.
  EXPECT_EQ(f->JoinText().text, "Join:10/Secondary Join:510");

  // The last join of a group leaving it deletes the group.
  group.FeedbackDialog(owner, 3, 0, 11);
  f = group.GetFeedbackDialogObject();
  EXPECT_EQ(f->GroupCombo().SelectedText(), "Lights");
  // Join 11 is the only one in Lights, so leaving type 3 deletes the whole group. A pointer to the
  // group taken earlier would be dangling now.
  f->OnTypeChange(1);
  EXPECT_EQ(group.FindInterlock("Lights"), nullptr);
}

TEST_F(WizardDialogs, StepsAreCheckedAgainstCircularLogic) {
  // Group 12 holds P5, and the dialog opens on join 5. Adding step 12 would close a circle, 5 to
  // 12 and back to 5.
  group.AddSequenceGroup(12, "P5,");
  group.FeedbackDialog(owner, 1, 0, 5);
  CFeedback* f = group.GetFeedbackDialogObject();
  struct Case {
    const char* text;
    const char* refusal;  // null: added
  };
  const Case cases[] = {
      {"None", "Quorvel: Void join number"},
      {"1001", "Quorvel: Void join number"},
      {"0", "Quorvel: Void join number"},
      {"5",
       "Quorvel: Can not add the group join to the sequence, this would cause circular logic that hangs the "
       "panel."},
      {"12",
       "Quorvel: Can not add join 12 to the sequence, since this join is another sequence's group join which "
       "contains this sequence's group join 5, this would cause circular logic that hangs the panel."},
      {"12", nullptr},  // see below: group 12 no longer holds P5
      {"1", nullptr},
      {"1", nullptr},  // listed once
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Replaces the items of group 12, so the text refused in the case before is accepted now: the
    // check reads the current groups each time.
    if (i == 5) group.AddSequenceGroup(12, "P6,");
    // Boxes pile up in the fixture, so the record is cleared for each case.
    boxes.clear();
    f->StepJoinCombo().text = cases[i].text;
    f->OnAddStep();
    if (cases[i].refusal)
      EXPECT_EQ(boxes, (std::vector<std::string>{cases[i].refusal})) << i;
    else
      EXPECT_TRUE(boxes.empty()) << i;
  }
  EXPECT_EQ(Texts(f->StepList()), (std::vector<CString>{"Simulate Button 12", "Simulate Button 1"}));
  // Steps are stored at the next save point: here Close.
  EXPECT_EQ(group.GetSequenceItems(5), "");
  f->OnOK();
  // The button numbers are stored as items with a P in front and a comma after each, in the order
  // in which they were added.
  EXPECT_EQ(group.GetSequenceItems(5), "P12,P1,");
}

TEST_F(WizardDialogs, DeleteStepStoresTheRestAndEscapeDropsNewSteps) {
  group.AddSequenceGroup(5, "P1,P2,P3,");
  group.FeedbackDialog(owner, 1, 0, 5);
  CFeedback* f = group.GetFeedbackDialogObject();
  EXPECT_EQ(Texts(f->StepList()),
            (std::vector<CString>{"Simulate Button 1", "Simulate Button 2", "Simulate Button 3"}));
  EXPECT_EQ(f->StepList().selection, 0);
  f->StepList().selection = 2;
  f->OnDeleteStep();
  // Deleting a step stores the remaining list immediately, whereas an added step waits for a save
  // point.
  EXPECT_EQ(group.GetSequenceItems(5), "P1,P2,");
  // After the last entry goes, the new last one is selected.
  EXPECT_EQ(f->StepList().selection, 1);
  f->StepJoinCombo().text = "9";
  f->OnAddStep();
  TakeSent();
  f->OnCancel();
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"FEEDBACKOK", 2, 0}}));  // cancelled: nothing applied
  // Step 9 existed only in the dialog's list and is lost; the deletion made before it was already
  // stored and stays.
  EXPECT_EQ(group.GetSequenceItems(5), "P1,P2,");
  EXPECT_FALSE(f->IsVisible());
}

// One message number carries several kinds of change, told apart by wParam: a join selects another
// object, with its type in lParam, -1 brings a new duration, and 0 clears the selection.
TEST_F(WizardDialogs, TheSelectionChangesArriveAsMessages) {
  group.AddInterlock("Lights");
  group.AddInterlockJoin("Lights", 20);
  group.AddSequenceGroup(30, "P7,");
  const HWND hwnd = group.FeedbackDialog(owner, 1, 0, 10);
  CFeedback* f = group.GetFeedbackDialogObject();
  f->StepJoinCombo().text = "4";
  f->OnAddStep();

  // A new joined object: the steps of the old one are stored.
  EXPECT_EQ(qvui::SendMessage(hwnd, Messages().feedbackChangeObject, 20, 3), 0);
  // The step was added while join 10 was selected and must be stored under 10 before the dialog
  // turns to 20; otherwise it would be lost or end up in the wrong group.
  EXPECT_EQ(group.GetSequenceItems(10), "P4,");
  EXPECT_EQ(f->GetJoin(), 20);
  EXPECT_EQ(f->TypeCombo().selection, 3);
  EXPECT_TRUE(f->GroupCombo().enabled);
  EXPECT_EQ(f->GroupCombo().SelectedText(), "Lights");
  EXPECT_EQ(f->JoinText().text, "Join:20");
  EXPECT_EQ(f->StepList().Count(), 0);

  qvui::SendMessage(hwnd, Messages().feedbackChangeObject, 30, 4);
  // WPARAM is unsigned, hence the cast of -1. The 15 is a duration in tenths, shown as 1.5; type,
  // join and steps stay as the message before set them.
  qvui::SendMessage(hwnd, Messages().feedbackChangeObject, static_cast<WPARAM>(-1), 15);
  EXPECT_EQ(f->GetType(), 4);
  EXPECT_EQ(f->DurationEdit().text, "1.5");
  EXPECT_TRUE(f->DurationEdit().enabled);
  EXPECT_FALSE(f->GroupCombo().enabled);
  EXPECT_EQ(Texts(f->StepList()), (std::vector<CString>{"Simulate Button 7"}));

  qvui::SendMessage(hwnd, Messages().feedbackChangeObject, 0, 0);
  EXPECT_EQ(f->JoinText().text, "No joined object selected");
  EXPECT_FALSE(f->TypeCombo().enabled);
  // Without a joined object there is nothing to store steps or a duration for, so those controls
  // are off as well.
  EXPECT_FALSE(f->SequenceControlsEnabled());
  EXPECT_FALSE(f->DurationEdit().enabled);
}

TEST_F(WizardDialogs, GroupsOpensTheEditDialogAndUpdateBringsTheFeedbackBack) {
  group.AddInterlock("Lights");
  group.AddInterlockJoin("Lights", 20);
  const HWND hwnd = group.FeedbackDialog(owner, 3, 0, 20);
  CFeedback* f = group.GetFeedbackDialogObject();
  TakeSent();
  f->OnGroups();
  CEditInterlock* edit = group.GetEditInterlockDialog();
  ASSERT_NE(edit, nullptr);
  // The owner gets the edit dialog's window handle, just as it gets the create dialog's handle
  // when that one opens.
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"EDIT", 1, reinterpret_cast<LPARAM>(edit->GetSafeHwnd())}}));
  EXPECT_FALSE(f->IsVisible());
  EXPECT_EQ(edit->GroupList().SelectedText(), "Lights");

  // A new group with join 20 in the edit dialog.
  edit->OnNew();
  answer = IDYES;
  // Join 20 belongs to Lights, so this raises the question about moving it, and Yes takes it out
  // of Lights.
  edit->GetCreateDialog()->OnAssignJoin(20);
  edit->GetCreateDialog()->NameEdit().text = "Scenes";
  // An ASSERT, because the rest of the test needs the group Scenes to exist.
  ASSERT_TRUE(edit->GetCreateDialog()->OnOK());
  edit->GroupList().selection = edit->GroupList().FindExact("Scenes");
  edit->OnOK();
  EXPECT_EQ(group.GetLastSelectedInterlock(), "Scenes");

  // The feedback dialog stayed hidden until this message, so the owner must send it once editing
  // is over. Scenes is both the group selected last and the group that now holds join 20.
  EXPECT_EQ(qvui::SendMessage(hwnd, Messages().feedbackDialogUpdate, 3, 1), 0);
  EXPECT_TRUE(f->IsVisible());
  EXPECT_EQ(f->GroupCombo().SelectedText(), "Scenes");
  EXPECT_EQ(f->TypeCombo().selection, 3);

  TakeSent();
  f->OnOK();
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{"FEEDBACKOK", 1, 0}}));
  EXPECT_EQ(group.GetFeedbackType(), 3);
  // Close destroys the window, whereas OnGroups merely hid it.
  EXPECT_FALSE(qvui::IsWindow(hwnd));
}

// The names are spelled out here instead of using the constants, so a changed constant fails the
// test. Messages fills its fields by position, so two swapped entries would be caught too.
// Registering the same text again gives the same number.
TEST(WizardMessages, TheTenNamesGiveTheNumbersTheDesignProgramRegisters) {
  const auto& m = Messages();
  EXPECT_EQ(m.createInterlockGroup, qvui::RegisterWindowMessage("WM_WIZARD_CREATEINTERLOCKGROUP"));
  EXPECT_EQ(m.createInterlockGroupDone, qvui::RegisterWindowMessage("WM_WIZARD_CREATEINTERLOCKGROUPDONE"));
  EXPECT_EQ(m.assignJoin, qvui::RegisterWindowMessage("WM_WIZARD_ASSIGNJOIN"));
  EXPECT_EQ(m.editInterlockGroup, qvui::RegisterWindowMessage("WM_WIZARD_EDITINTERLOCKGROUP"));
  EXPECT_EQ(m.editInterlockGroupDone, qvui::RegisterWindowMessage("WM_WIZARD_EDITINTERLOCKGROUPDONE"));
  EXPECT_EQ(m.editInterlockGroupClose, qvui::RegisterWindowMessage("WM_WIZARD_EDITINTERLOCKGROUPCLOSE"));
  EXPECT_EQ(m.editDialogDeleteInterlock, qvui::RegisterWindowMessage("WM_EDITDIALOG_DELETEINTERLOCK"));
  EXPECT_EQ(m.feedbackDialogOk, qvui::RegisterWindowMessage("WM_FEEDBACKDIALOG_OK"));
  EXPECT_EQ(m.feedbackDialogUpdate, qvui::RegisterWindowMessage("WM_FEEDBACKDIALOG_UPDATE"));
  EXPECT_EQ(m.feedbackChangeObject, qvui::RegisterWindowMessage("WM_FEEDBACK_CHANGE_OBJECT"));
  // Windows hands out registered message numbers from 0xC000 upwards, which keeps them apart from
  // system messages and those based on WM_USER.
  EXPECT_GE(m.createInterlockGroup, 0xC000u);
}

}  // namespace
