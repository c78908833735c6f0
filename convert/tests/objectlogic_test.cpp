// The script of animations that run on the panel and of subpage references
// with logic.
#include <gtest/gtest.h>

#include <string>

#include "convtest.h"
#include "qvconvert/panelstates.h"

namespace {

// The panel is chosen after the project member is constructed but before the logic object is
// requested. The logic pointer comes from the project and is not deleted here.
struct LogicFixture {
  explicit LogicFixture(const char* panel) {
    cvtest::UsePanel(panel);
    project.SetProjectType(3);
    logic = project.GetOrCreateLogic();
  }
  // Joins the trailing blocks in list order, taking each block's size as its length, so the text
  // needs no terminator.
  std::string Trailing() const {
    std::string out;
    for (const CDataBlock* b = logic->GetTrailingBlocks(); b; b = b->next)
      out.append(reinterpret_cast<const char*>(b->data), b->size);
    return out;
  }
  CPanelProjectConversion project;
  CPanelLogic* logic = nullptr;
};

// Builds the lines that start a run on join n. #AH takes the last frame's index, so 4 frames give
// 3; #AF takes 100 / speed in whole numbers, so speed 10 gives 10 and speed 5 gives 20. Speed must
// not be 0. The closing #AP line is left to the tests, because feedback lines can stand between
// this block and #AP.
std::string RunBlock(int n, int frames, int speed, int aa, int av) {
  const std::string s = std::to_string(n);
  return "#AL" + s + ",0\r\n#AK" + s + ",1\r\n#AH" + s + "," + std::to_string(frames - 1) + "\r\n#AA" + s + "," +
         std::to_string(aa) + "\r\n#AC" + s + ",0\r\n#AF" + s + "," + std::to_string(100 / speed) + "\r\n#AV" + s +
         "," + std::to_string(av) + "\r\n#AB" + s + ",0\r\n";
}

// Gives a state that runs locally but has no trigger and no join yet; each test adds the ones it
// is about.
CPanelAnimationState Animation(int frames, int speed) {
  CPanelAnimationState s;
  s.SetRunLocal(1);
  s.SetNumberOfBitmaps(static_cast<unsigned long>(frames));
  s.SetFrameSpeed(speed);
  return s;
}

}  // namespace

TEST(AnimationLogic, NothingWithoutRunningOnThePanel) {
  LogicFixture fx("Generic");
  CPanelAnimationState s = Animation(4, 10);
  // Every other setting asks for a run, so the empty result comes from this switch alone.
  s.SetRunLocal(0);
  s.SetRunAlways(1);
  s.SetRunFwd(1);
  s.SetFwdJoin(5);
  fx.logic->AddAnimationLogic(&s, 7, 3);
  EXPECT_EQ(fx.logic->GetText(), "");
  EXPECT_EQ(fx.logic->GetTrailingBlocks(), nullptr);
}

TEST(AnimationLogic, AnAlwaysRunningAnimationIsOneTrailingBlock) {
  LogicFixture fx("Generic");
  CPanelAnimationState s = Animation(12, 10);
  s.SetRunAlways(1);
  fx.logic->AddAnimationLogic(&s, 22005, 0);
  EXPECT_EQ(fx.logic->GetText(), "");
  ASSERT_NE(fx.logic->GetTrailingBlocks(), nullptr);
  EXPECT_EQ(fx.logic->GetTrailingBlocks()->next, nullptr);
  // The size counts the text only: six lines of 12 characters, two of 13 (#AH with 11 and #AF with
  // 10) and the 10 of #AP22005, line ends included, make 108.
  EXPECT_EQ(fx.logic->GetTrailingBlocks()->size, 108u);
  EXPECT_EQ(fx.Trailing(),
            "#AL22005,0\r\n#AK22005,1\r\n#AH22005,11\r\n#AA22005,1\r\n#AC22005,0\r\n#AF22005,10\r\n#AV22005,0\r\n"
            "#AB22005,0\r\n#AP22005\r\n");
}

TEST(AnimationLogic, RunBlocksByTriggerAndDirection) {
  // The type picks where the run block goes. Type 0 puts it between the #P and *R lines, type 1
  // between *R and #R, and types 2 and 3 put it after a bare %P or %R line with no button lines
  // around it. A reverse run differs from a forward one only in the last argument of RunBlock, 1
  // instead of 0.
  struct Case {
    const char* what;
    int fwd, fwdType, rev, revType, f, r, n;
    std::string text;
  } cases[] = {
      // A reverse join of 0 counts as a hard key: the press-set form.
      {"forward on press", 1, 0, 0, 0, 5, 0, 7,
       "*P5\r\n#P5\r\n#S5\r\n" + RunBlock(7, 4, 10, 1, 0) + "#AP7\r\n*R5\r\n#R5\r\n"},
      {"reverse on press", 0, 0, 1, 0, 5, 6, 7, "*P6\r\n#P6\r\n" + RunBlock(7, 4, 10, 1, 1) + "#AP7\r\n*R6\r\n#R6\r\n"},
      {"forward on release", 1, 1, 0, 0, 5, 6, 7,
       "*P5\r\n#P5\r\n*R5\r\n" + RunBlock(7, 4, 10, 1, 0) + "#AP7\r\n#R5\r\n"},
      {"forward on signal on, reverse on signal off", 1, 2, 1, 3, 5, 6, 7,
       "%P5\r\n" + RunBlock(7, 4, 10, 1, 0) + "#AP7\r\n%R6\r\n" + RunBlock(7, 4, 10, 1, 1) + "#AP7\r\n"},
      {"an unknown trigger", 1, 4, 0, 0, 5, 6, 7, ""},
  };
  for (const Case& c : cases) {
    // AddAnimationLogic appends to the logic's text, so each case starts with its own empty one.
    LogicFixture fx("Generic");
    CPanelAnimationState s = Animation(4, 10);
    s.SetRunFwd(c.fwd);
    s.SetRunFwdType(c.fwdType);
    s.SetRunReverse(c.rev);
    s.SetRunReverseType(c.revType);
    s.SetFwdJoin(c.f);
    s.SetReverseJoin(c.r);
    fx.logic->AddAnimationLogic(&s, c.n, 0);
    EXPECT_EQ(fx.logic->GetText(), c.text) << c.what;
  }
}

TEST(AnimationLogic, InternalSignalsNeverGetFeedbackLines) {
  LogicFixture fx("Generic");
  CPanelAnimationState s = Animation(2, 5);
  s.SetRunFwd(1);
  s.SetRunFwdType(2);
  s.SetFwdJoin(40);
  // Feedback to the control system raises the #AA value to 3, where the other tests expect 1.
  s.SetFbToCtrl(1);
  fx.logic->AddAnimationLogic(&s, 22000, 0);
  EXPECT_EQ(fx.logic->GetText(), "%P40\r\n" + RunBlock(22000, 2, 5, 3, 0) + "#AP22000\r\n");
  LogicFixture own("Generic");
  own.logic->AddAnimationLogic(&s, 30, 0);
  // The same state on join 30, outside the internal signals, gains a #TA30 line just before #AP30.
  EXPECT_EQ(own.logic->GetText(), "%P40\r\n" + RunBlock(30, 2, 5, 3, 0) + "#TA30\r\n#AP30\r\n");
}

TEST(AnimationLogic, AStopJoinStopsTheRunAndTheCycleCompletes) {
  LogicFixture fx("Generic");
  CPanelAnimationState s = Animation(4, 10);
  s.SetRunFwd(1);
  s.SetRunFwdType(2);
  s.SetFwdJoin(5);
  s.SetReverseJoin(6);
  s.SetStopJoin(9);
  s.SetStopWhenStopJoin(1);
  // Stop type 1 acts on release: #AX7 comes after the *R9 line. The lines that follow it set join
  // 7 up once more and end with a second #AP7.
  s.SetStopType(1);
  s.SetStopAlwaysComplete(1);
  s.SetStopAtFirstFrame(1);
  s.SetStopAtFrame(3);
  s.SetFbSetJoinHigh(1);
  s.SetFeedbackJoin(44);
  fx.logic->AddAnimationLogic(&s, 7, 0);
  // The two feedback lines, with feedback join 44, belong between the run block and #AP7.
  const std::string run = RunBlock(7, 4, 10, 1, 0) + "#AW7,1\r\n#AO7,44\r\n#AP7\r\n";
  EXPECT_EQ(fx.logic->GetText(), "%P5\r\n" + run +
                                     "*P9\r\n#P9\r\n*R9\r\n#AX7\r\n*P9\r\n#P9\r\n"
                                     "#AA7,1\r\n#AC7,1\r\n#AW7,1\r\n#AF7,10\r\n#AP7\r\n");
}

TEST(AnimationLogic, ATouchJoinOnAHardKeyTakesEveryJoinAndIsDone) {
  LogicFixture fx("HardKeys");
  CPanelAnimationState s = Animation(4, 10);
  s.SetRunFwd(1);
  s.SetRunFwdType(0);
  s.SetFwdJoin(50);
  s.SetReverseJoin(60);
  // The touch join 1 takes the place of both 50 and 60, and neither number appears in the script.
  // Because it is a hard key on this panel, the #S1 line is written too.
  fx.logic->AddAnimationLogic(&s, 7, 1);
  EXPECT_EQ(fx.logic->GetText(), "*P1\r\n#P1\r\n#S1\r\n" + RunBlock(7, 4, 10, 1, 0) + "#AP7\r\n*R1\r\n#R1\r\n");
  // Clearing the text does not clear the mark on key 1, so the next call shows whether the key
  // counts as written.
  fx.logic->ResetText();
  fx.logic->AddHardKeyLogic(1);  // already written
  EXPECT_EQ(fx.logic->GetText(), "");
}

TEST(SubpageLogic, ShowHideAndToggleParts) {
  // A join of 0 switches logic off for the case, and a show, hide or toggle number of 0 leaves
  // that part out. In the state fields 0 means on press and 1 on release. The #TP and #TR feedback
  // lines need both the feedback flag and a join outside the internal signals.
  struct Case {
    const char* what;
    const char* panel;
    int join, feedback;
    int show, showState, hide, hideState, toggle, toggleState;
    std::string text;
  } cases[] = {
      {"nothing without logic", "Generic", 0, 0, 0, 0, 0, 0, 0, 0, ""},
      // An internal signal gets no feedback lines; panels without panel
      // logic get the internal-signal blocks too.
      {"show on press", "Generic", 22200, 1, 10, 0, 0, 0, 0, 0,
       "*P10\r\n#P22200\r\n#P10\r\n*R10\r\n#R10\r\n%P10\r\n#P22200\r\n"},
      {"hide on release with feedback", "HardKeys", 30, 1, 0, 0, 11, 1, 0, 0,
       "*P11\r\n#P11\r\n*R11\r\n#R30\r\n#R11\r\n#TR30\r\n"},
      {"toggle on press", "HardKeys", 30, 1, 0, 0, 0, 0, 12, 0,
       "*P12\r\n#P12\r\n#?30\r\n#R30\r\n#TR30\r\n#E\r\n#P30\r\n#TP30\r\n#C\r\n*R12\r\n#R12\r\n"},
      {"toggle on release without panel logic", "Generic", 30, 0, 0, 0, 0, 0, 12, 1,
       "*P12\r\n#P12\r\n*R12\r\n#R12\r\n#?30\r\n#R30\r\n#E\r\n#P30\r\n#C\r\n"
       "%R12\r\n#?30\r\n#R30\r\n12\r\n#E\r\n#P30\r\n#C\r\n"},
      // On a hard key the button lines carry the sequence lines.
      {"show on a hard key", "HardKeys", 2, 0, 10, 1, 0, 0, 0, 0, "*P10\r\n#P10\r\n#S10\r\n*R10\r\n#R10\r\n#P2\r\n"},
  };
  for (const Case& c : cases) {
    LogicFixture fx(c.panel);
    CPanelSubPageRefState s;
    s.SetLogicEnable(c.join != 0 ? 1 : 0);
    s.SetFeedback(c.feedback);
    // One number serves as both switch and join, so a case cannot enable a part without giving it
    // a join.
    s.SetDisplayShow(c.show != 0);
    s.SetShowJoin(c.show);
    s.SetShowState(c.showState);
    s.SetDisplayHide(c.hide != 0);
    s.SetHideJoin(c.hide);
    s.SetHideState(c.hideState);
    s.SetDisplayToggle(c.toggle != 0);
    s.SetToggleJoin(c.toggle);
    s.SetToggleState(c.toggleState);
    fx.logic->AddSubpageLogic(&s, c.join);
    EXPECT_EQ(fx.logic->GetText(), c.text) << c.what;
  }
}

TEST(SubpageLogic, AReferenceOnAHardKeyMarksItDone) {
  LogicFixture fx("HardKeys");
  CPanelSubPageRefState s;
  s.SetLogicEnable(1);
  // With logic on but no show, hide or toggle part, the call writes no text. It still marks key 2,
  // so the hard key call after it adds nothing either.
  fx.logic->AddSubpageLogic(&s, 2);
  fx.logic->AddHardKeyLogic(2);
  EXPECT_EQ(fx.logic->GetText(), "");
  fx.logic->AddSubpageLogic(&s, 0);  // the next internal signal, unchanged
  // The counter stands at its first value: neither the explicit join 2 nor the join 0 has used up
  // a signal.
  EXPECT_EQ(fx.logic->GetInternalSignalCounter2(), 22200);
}
