// The animation's "Logic" page without its window: which panels offer it,
// its enabling (logic off, run always, the rules' own boxes, the panel's
// own logic, the press join standing for the rules' joins), the condition
// lists of the panel that starts animations on feedback only, the typed
// numbers, and its values taken into the animation when the dialog stores
// (Cancel puts the animation back byte for byte).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objdialogs_test_support.h"
#include "qvobjdialogs/animationlogic.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/propdialogs.h"

namespace {

using namespace qv::objdialogs;
using L = CAnimationLogic;
using objdialogstest::RecordOf;

// Drives the logic page through the real property dialog, calling its handlers directly and
// reading its state back, so no window is needed. Open builds a project, adds an animation, lets
// Prepare set starting values, snapshots the record in before and then opens the dialog. It leaves
// the page in logic, or null when the dialog has none. A test that needs starting values must
// assign Prepare before it calls Open, and one that opens more than once must first drop the old
// dialog and clear logic. The last test builds its dialog inside the object's own properties call
// instead, because Cancel and OK are decided there.
class AnimationLogicTest : public objdialogstest::ProjectTest {
 protected:
  // An animation on a panel of the rules' database (or of the shipped one)
  // with its dialog open, the logic page's window made.
  CAnimatedObject* Open(const char* panel, bool rulesDatabase = true, int classId = 25) {
    // The database has to be open before MakeProject asks for the panel by name. With
    // rulesDatabase false this step is skipped and the database the base fixture provides stays in
    // use.
    if (rulesDatabase && pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/13-objdialogs/tests/data") != PNL_OK)
      return nullptr;
    if (!MakeProject(panel)) return nullptr;
    auto* animation = dynamic_cast<CAnimatedObject*>(Add(classId));
    // A class id that does not give a CAnimatedObject ends in a null return, which the tests catch
    // with ASSERT_NE.
    if (!animation) return nullptr;
    Prepare(*animation);
    // Taken after Prepare and before the dialog exists, so it holds the prepared values and a
    // later comparison shows only what the dialog changed.
    before = RecordOf(*animation);
    dialog = CreateObjectPropDialog(*animation, "Animation Properties", pnlGetPanelCode(), false);
    if (!dialog) return nullptr;
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    // The values are loaded first, then the pages are initialised, then the dialog itself, and the
    // logic page last, so its controls start from the animation's values.
    for (CSubDialog* sub : dialog->GetSubDialogs()) sub->OnInitDialog();
    dialog->OnInitDialog();
    // Assigned only when the cast succeeds, so a pointer from an earlier Open could survive here.
    // That is why the looping tests set logic to null themselves.
    if (auto* kind = dynamic_cast<CAnimationPropDialog*>(dialog.get())) logic = kind->GetLogicPage();
    if (logic) logic->OnInitDialog();
    return animation;
  }
  void TearDown() override {
    // The dialog works on an animation of the project and holds a pointer to host, so it goes
    // before the base fixture takes the project down. Left to the destructors, host would be
    // destroyed first, as members die in reverse order of declaration.
    dialog.reset();
    objdialogstest::ProjectTest::TearDown();
  }
  // Values the animation holds before its dialog opens.
  std::function<void(CAnimatedObject&)> Prepare = [](CAnimatedObject&) {};
  // The names of the controls the page enables, of those given.
  std::vector<std::string> Enabled(const std::vector<const char*>& names) const {
    // Needs a non-null logic. The result keeps the order of names, so callers either expect that
    // order or sort both sides.
    std::vector<std::string> on;
    for (const char* name : names)
      if (logic->IsEnabled(name)) on.emplace_back(name);
    return on;
  }

  std::unique_ptr<CObjectPropDialog> dialog;
  objdialogstest::RecordingHost host;
  CAnimationLogic* logic = nullptr;
  std::vector<BYTE> before;
};

TEST_F(AnimationLogicTest, OnlyPanelsThatRunAnimationsByTheirRulesOfferThePageAndNeverForAPageImage) {
  struct Case {
    const char* panel;
    int classId;
    int pageImage;
    bool offered;
  };
  // The third and fourth rows differ only in the page image flag, which alone takes the page away.
  // The fifth shows that a second animation class gets the page on the same panel.
  for (const Case& c : std::vector<Case>{{"RULE-SINGLE", 25, 0, false},
                                         {"RULE-PLAIN", 25, 0, false},
                                         {"RULE-SINGLE-FULL", 25, 0, true},
                                         {"RULE-SINGLE-FULL", 25, 1, false},
                                         {"RULE-SINGLE-FULL", 32, 0, true},
                                         {"RULE-LOGIC-LOCAL", 25, 0, true}}) {
    SCOPED_TRACE(std::string(c.panel) + " class " + std::to_string(c.classId));
    dialog.reset();
    logic = nullptr;
    // The lambda refers to the current row, so it is assigned anew in each round before Open calls
    // it.
    Prepare = [&](CAnimatedObject& animation) { animation.m_bPageImage = c.pageImage; };
    ASSERT_NE(Open(c.panel, true, c.classId), nullptr);
    EXPECT_EQ(logic != nullptr, c.offered);
    if (logic) {
      EXPECT_EQ(logic->GetTitle(), "Logic");
    }
  }
}

// Controls to test for enabling, as names the page's IsEnabled accepts. There are four join boxes
// but three condition lists, because the drive join has no condition. A control missing from this
// list would go unnoticed in the enabling test.
const std::vector<const char*> kEveryLogicControl = {L::kChecks[L::kLogicEnabled],
                                                     L::kChecks[L::kBounce],
                                                     L::kChecks[L::kRunAlways],
                                                     L::kChecks[L::kRunForward],
                                                     L::kChecks[L::kRunReverse],
                                                     L::kChecks[L::kStopAfterCount],
                                                     L::kChecks[L::kStopOnJoin],
                                                     L::kChecks[L::kGoToFrame],
                                                     L::kChecks[L::kAlwaysComplete],
                                                     L::kChecks[L::kTransmitFrame],
                                                     L::kChecks[L::kDriveJoinOn],
                                                     L::kJoinBoxes[0],
                                                     L::kJoinBoxes[1],
                                                     L::kJoinBoxes[2],
                                                     L::kJoinBoxes[3],
                                                     L::kConditions[0],
                                                     L::kConditions[1],
                                                     L::kConditions[2],
                                                     L::kSpeed,
                                                     L::kRunCount,
                                                     L::kStopFrame,
                                                     L::kFeedbackGroup,
                                                     L::kDriveLabel};

// Handlers are called as clicks would call them. Each OnCheck flips its box, and the steps build
// on one another instead of starting afresh.
TEST_F(AnimationLogicTest, TheEnablingFollowsLogicRunAlwaysAndEachRulesOwnBox) {
  ASSERT_NE(Open("RULE-SINGLE-FULL"), nullptr);
  ASSERT_NE(logic, nullptr);
  // Logic off: only its own box.
  EXPECT_EQ(Enabled(kEveryLogicControl), (std::vector<std::string>{"m_logicEnabled"}));
  struct Step {
    L::Check check;
    std::vector<std::string> enabled;
  };
  const std::vector<std::string> logicOn = {"m_logicEnabled",   "m_bounce",         "m_runAlways",   "m_runForward",
                                            "m_runReverse",     "m_stopAfterCount", "m_stopOnJoin",  "m_goToFrame",
                                            "m_alwaysComplete", "m_transmitFrame",  "m_driveJoinOn", "m_speed",
                                            "m_feedbackGroup",  "m_driveLabel"};
  // Takes base by value, so logicOn itself stays unchanged and can be extended again for every
  // step.
  auto with = [&](std::vector<std::string> base, const std::vector<std::string>& more) {
    for (const std::string& name : more) base.push_back(name);
    return base;
  };
  // 21 of the 23 listed controls. The reverse join and its condition are absent because no step
  // ticks the reverse rule's box, which shows that one rule's box does not open another's
  // controls.
  const std::vector<std::string> rulesOn =
      with(logicOn, {"m_forwardJoin", "m_stopJoin", "m_driveJoin", "m_forwardCondition", "m_stopCondition",
                     "m_runCount", "m_stopFrame"});
  // Run always: the rules and the drive box go, speed and bounce stay.
  const std::vector<std::string> runAlways = {"m_logicEnabled",  "m_bounce", "m_runAlways",
                                              "m_transmitFrame", "m_speed",  "m_feedbackGroup"};
  // Ticking the forward rule, for example, takes the 14 controls of logicOn to 16 by adding its
  // join and condition. The second run always click returns to the full rulesOn set, so the rule
  // boxes kept their ticks while they were disabled. The last click turns the logic off and leaves
  // one control.
  const std::vector<Step> steps = {
      {L::kLogicEnabled, logicOn},
      {L::kRunForward, with(logicOn, {"m_forwardJoin", "m_forwardCondition"})},
      {L::kStopOnJoin, with(logicOn, {"m_forwardJoin", "m_stopJoin", "m_forwardCondition", "m_stopCondition"})},
      {L::kStopAfterCount,
       with(logicOn, {"m_forwardJoin", "m_stopJoin", "m_forwardCondition", "m_stopCondition", "m_runCount"})},
      {L::kGoToFrame, with(logicOn, {"m_forwardJoin", "m_stopJoin", "m_forwardCondition", "m_stopCondition",
                                     "m_runCount", "m_stopFrame"})},
      {L::kDriveJoinOn, rulesOn},
      {L::kRunAlways, runAlways},
      {L::kRunAlways, rulesOn},
      {L::kLogicEnabled, {"m_logicEnabled"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    logic->OnCheck(steps[i].check);
    std::vector<std::string> expected = steps[i].enabled;
    std::vector<std::string> got = Enabled(kEveryLogicControl);
    // Only the set of enabled controls matters, so both lists are sorted before comparing.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
  }
}

TEST_F(AnimationLogicTest, WithThePanelsOwnLogicTheLogicIsOnForGoodAndTheFeedbackIsThePanels) {
  // A drive join already set stays editable, unless the animation runs
  // always.
  for (int runAlways : {0, 1}) {
    SCOPED_TRACE(runAlways);
    dialog.reset();
    logic = nullptr;
    // The logic flag m_bRunLocal is not set here, so the ticked logic box expected below comes
    // from the panel and not from a value this test gave the animation.
    Prepare = [&](CAnimatedObject& animation) {
      animation.m_bFbSetJoinHigh = 1;
      animation.m_nFeedbackJoin = 44;
      animation.m_bRunAlways = runAlways;
    };
    ASSERT_NE(Open("RULE-LOGIC-LOCAL"), nullptr);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetCheck(L::kLogicEnabled), 1);
    EXPECT_FALSE(logic->IsEnabled(L::kChecks[L::kLogicEnabled]));
    for (const char* name :
         {L::kFeedbackGroup, L::kChecks[L::kTransmitFrame], L::kChecks[L::kDriveJoinOn], L::kDriveLabel})
      EXPECT_FALSE(logic->IsEnabled(name)) << name;
    // The drive box itself is locked on this panel, but the join behind it can be edited in the
    // round with run always off. The text stays 44 in both rounds, so disabling the field does not
    // clear it.
    EXPECT_EQ(logic->IsEnabled(L::kJoinBoxes[L::kDrive]), runAlways == 0);
    EXPECT_EQ(logic->GetJoinText(L::kDrive), "44");
    // Run always keeps the speed and the bounce.
    EXPECT_TRUE(logic->IsEnabled(L::kSpeed));
    EXPECT_TRUE(logic->IsEnabled(L::kChecks[L::kBounce]));
    EXPECT_EQ(logic->IsEnabled(L::kChecks[L::kRunForward]), runAlways == 0);
  }
  // Not the feedback-only panel: the four conditions.
  EXPECT_EQ(objdialogstest::Texts(logic->GetConditionEntries()),
            (std::vector<std::string>{"is pressed", "is released", "fb goes high", "fb goes low"}));
}

TEST_F(AnimationLogicTest, OnTheFeedbackOnlyPanelTheConditionsStartAtFbGoesHigh) {
  Prepare = [](CAnimatedObject& animation) {
    // These are positions in the panel's condition list. With two entries only 0 and 1 exist, so
    // the 3 given to the stop rule has nothing to select and the page shows entry 0.
    animation.m_nRunFwdType = 0;
    animation.m_nRunReverseType = 1;
    animation.m_nStopType = 3;  // not in the shorter list
  };
  ASSERT_NE(Open("TPS-700", false), nullptr);
  // Guards the expectations below: they hold only for the panel id that the page gives the shorter
  // list.
  ASSERT_EQ(pnlGetPanelID(), L::kFeedbackOnlyPanelId);
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(objdialogstest::Texts(logic->GetConditionEntries()),
            (std::vector<std::string>{"fb goes high", "fb goes low"}));
  EXPECT_EQ(logic->GetCondition(L::kForward), 0);
  EXPECT_EQ(logic->GetCondition(L::kReverse), 1);
  EXPECT_EQ(logic->GetCondition(L::kStop), 0);
  // An index past the end is ignored and leaves the selection at 0, while the valid index 1 is
  // taken.
  logic->OnCondition(L::kStop, 2);  // no such entry
  EXPECT_EQ(logic->GetCondition(L::kStop), 0);
  logic->OnCondition(L::kStop, 1);
  EXPECT_EQ(logic->GetCondition(L::kStop), 1);
}

TEST_F(AnimationLogicTest, ThePressJoinStandsForTheRulesJoinsWhoseConditionsStayEditable) {
  // Logic and the three rules are on, so only the press join can be what disables the join boxes.
  // The forward join of 3 differs from the press join of 12 to show which one the page reports.
  Prepare = [](CAnimatedObject& animation) {
    animation.m_bRunLocal = 1;
    animation.m_bRunFwd = 1;
    animation.m_bRunReverse = 1;
    animation.m_bStopWhenStopJoin = 1;
    animation.m_nFwdJoin = 3;
    animation.m_nTouchDigitalJoin = 12;
  };
  CAnimatedObject* animation = Open("RULE-SINGLE-FULL");
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(logic->GetPressJoin(), 12);
  // Runs over forward, reverse and stop. The drive join is left out, as the press join stands in
  // for the rules' joins only.
  for (int r = L::kForward; r <= L::kStop; ++r) {
    EXPECT_EQ(logic->GetJoin(r), 12);
    EXPECT_EQ(logic->GetJoinText(r), "12");
    EXPECT_FALSE(logic->IsEnabled(L::kJoinBoxes[r]));
    EXPECT_TRUE(logic->IsEnabled(L::kConditions[r]));
  }
  // The designer clears the press join and comes back to the page.
  auto* kind = dynamic_cast<CAnimationPropDialog*>(dialog.get());
  ASSERT_NE(kind, nullptr);
  const int press = dialog->FindCategory("Digital Press Join");
  ASSERT_GE(press, 0);
  // Selecting the category brings up its page, which the loop below then finds by its shown state.
  dialog->OnPropertySelChange(press);
  CJoinSubDialog* join = nullptr;
  // Without a break the last shown page decides, so join is null if that page is not a join page,
  // and the assertion after the loop stops the test.
  for (CSubDialog* sub : dialog->GetSubDialogs())
    if (sub->IsShown()) join = dynamic_cast<CJoinSubDialog*>(sub);
  ASSERT_NE(join, nullptr);
  join->SetJoin(0);
  // The press join is edited on another page, so the logic page has to be told to read it again. A
  // join of 0 means none and frees the boxes, while 30 takes them over again.
  logic->RefreshPressJoin();
  for (int r = L::kForward; r <= L::kStop; ++r) EXPECT_TRUE(logic->IsEnabled(L::kJoinBoxes[r]));
  join->SetJoin(30);
  logic->RefreshPressJoin();
  EXPECT_EQ(logic->GetJoin(L::kReverse), 30);
  EXPECT_FALSE(logic->IsEnabled(L::kJoinBoxes[L::kReverse]));
}

TEST_F(AnimationLogicTest, TypedSpeedsAndCountsStoreTheirLeadingNumber) {
  ASSERT_NE(Open("RULE-SINGLE-FULL"), nullptr);
  ASSERT_NE(logic, nullptr);
  struct Case {
    const char* text;
    int value;
  };
  // Parsing stops at the first character that is not part of the number, so "7fps" gives 7. Text
  // with no leading number gives 0, and a negative number is kept, not raised to 0.
  for (const Case& c : std::vector<Case>{{"12", 12}, {"x", 0}, {"", 0}, {"7fps", 7}, {"-3", -3}}) {
    SCOPED_TRACE(c.text);
    logic->OnSpeedTyped(c.text);
    EXPECT_EQ(logic->GetSpeed(), c.value);
    // The text stays as typed even when the number read from it differs. Setting the speed by
    // value, as after the loop, replaces the text.
    EXPECT_EQ(logic->GetSpeedText(), c.text);
    logic->OnRunCountTyped(c.text);
    EXPECT_EQ(logic->GetRunCount(), c.value);
  }
  logic->SetSpeed(25);
  EXPECT_EQ(logic->GetSpeedText(), "25");
}

TEST_F(AnimationLogicTest, TheAnimationsValuesShowOnThePageAndTheEditedOnesReachItWhenTheDialogStores) {
  Prepare = [](CAnimatedObject& animation) {
    animation.m_nFrameSpeed = 4;
    animation.m_nNumOfTimes = 2;
    animation.m_bBounce = 1;
    animation.m_nStopAtFrame = 1;
    animation.m_nReverseJoin = 8;
  };
  CAnimatedObject* animation = Open("RULE-SINGLE-FULL");
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(logic, nullptr);
  EXPECT_EQ(logic->GetSpeedText(), "4");
  EXPECT_EQ(logic->GetRunCountText(), "2");
  EXPECT_EQ(logic->GetCheck(L::kBounce), 1);
  EXPECT_EQ(logic->GetStopFrame(), 1);
  EXPECT_EQ(logic->GetJoin(L::kReverse), 8);
  // Loading and storing unchanged values changes nothing.
  dialog->StoreToObject();
  // Comparing the whole record also covers fields that have no expectation of their own in this
  // test.
  EXPECT_EQ(RecordOf(*animation), before);

  logic->OnCheck(L::kLogicEnabled);
  logic->OnCheck(L::kRunForward);
  logic->OnCondition(L::kForward, 3);
  logic->OnCheck(L::kStopAfterCount);
  logic->OnRunCountTyped("9");
  logic->OnSpeedTyped("15");
  // Bounce was prepared as 1, so this click turns it off. The other boxes clicked here start at 0
  // and turn on.
  logic->OnCheck(L::kBounce);
  logic->OnStopFrame(0);
  logic->OnCheck(L::kTransmitFrame);
  logic->OnCheck(L::kDriveJoinOn);
  logic->SetJoin(L::kDrive, 77);
  // OnOK has to accept the pages before the values are stored for good.
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  EXPECT_EQ(animation->m_bRunLocal, 1);
  EXPECT_EQ(animation->m_bRunFwd, 1);
  EXPECT_EQ(animation->m_nRunFwdType, 3);
  EXPECT_EQ(animation->m_bStopAfterNTimes, 1);
  EXPECT_EQ(animation->m_nNumOfTimes, 9);
  EXPECT_EQ(animation->m_nFrameSpeed, 15);
  EXPECT_EQ(animation->m_bBounce, 0);
  EXPECT_EQ(animation->m_nStopAtFrame, 0);
  EXPECT_EQ(animation->m_bFbToCtrl, 1);
  EXPECT_EQ(animation->m_bFbSetJoinHigh, 1);
  EXPECT_EQ(animation->m_nFeedbackJoin, 77);
  // The reverse join was never edited, so its prepared value must come through the store
  // unchanged.
  EXPECT_EQ(animation->m_nReverseJoin, 8);
}

TEST_F(AnimationLogicTest, CancelPutsTheAnimationBackByteForByteAndOkKeepsTheRules) {
  ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/designer/13-objdialogs/tests/data"), PNL_OK);
  ASSERT_NE(MakeProject("RULE-SINGLE-FULL"), nullptr);
  auto* animation = dynamic_cast<CAnimatedObject*>(Add(25));
  ASSERT_NE(animation, nullptr);
  const std::vector<BYTE> unchanged = RecordOf(*animation);
  // Cancel runs first because the OK round needs an untouched animation. The handler flips the
  // logic and run always boxes, so values left over from the first round would make the second one
  // turn them off.
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    int previewedSpeed = 0;
    bool offered = false;
    // Takes the place of the modal dialog: ShowPropertiesDialog calls it, and its return value is
    // the answer that decides whether the changes stay. The dialog is local and is gone once the
    // handler returns.
    context.objectDialogs.propertyDialog = [&](qv::objects::PropertyDialogRun& run, CDrawObj& object) {
      auto opened = CreateObjectPropDialog(object, run.title, run.panelCode, false);
      opened->LoadFromObject();
      for (CSubDialog* sub : opened->GetSubDialogs()) sub->OnInitDialog();
      opened->OnInitDialog();
      auto* kind = dynamic_cast<CAnimationPropDialog*>(opened.get());
      CAnimationLogic* shown = kind ? kind->GetLogicPage() : nullptr;
      offered = shown != nullptr;
      // Ends the run as a cancel, and offered then stays false, so the assertion after the call
      // reports the missing page.
      if (!shown) return IDCANCEL;
      shown->OnInitDialog();
      shown->OnCheck(L::kLogicEnabled);
      shown->OnCheck(L::kRunAlways);
      shown->OnSpeedTyped("30");
      // Another page's change stores every page.
      opened->ApplyChanges(0);
      // Read before the answer is given, to prove that ApplyChanges had already written to the
      // live animation. Without that, the Cancel round would have nothing to put back and would
      // pass for no reason.
      previewedSpeed = animation->m_nFrameSpeed;
      // In the Cancel round the first condition settles it and OnOK is not called.
      if (answer != IDOK || !opened->OnOK()) return IDCANCEL;
      opened->StoreToObject();
      return IDOK;
    };
    animation->ShowPropertiesDialog(nullptr);
    ASSERT_TRUE(offered);
    EXPECT_EQ(previewedSpeed, 30);
    if (answer == IDCANCEL) {
      EXPECT_EQ(RecordOf(*animation), unchanged);
    } else {
      EXPECT_EQ(animation->m_nFrameSpeed, 30);
      EXPECT_EQ(animation->m_bRunLocal, 1);
      EXPECT_EQ(animation->m_bRunAlways, 1);
    }
  }
}

}  // namespace
