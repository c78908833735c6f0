// Logic of the objects that carry behaviour of their own on the panel: an
// animation that runs by itself and a subpage reference with logic.
#include <cstdio>
#include <cstring>

#include "qvconvert/datablock.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/panelstates.h"
#include "qvpanelcaps/pnl.h"

namespace {

// Joins from this number on are internal signals of the logic.
constexpr int kFirstAnimationSignal = 22000;
// From this number on AddSubpageLogic drops the feedback lines.
constexpr int kFirstSubpageSignal = 22200;

// Frames advance every 100 / speed ticks; a speed of 0 runs as speed 1.
int SpeedValue(CPanelAnimationState* s) {
  // The division is whole: speed 30 gives 3, speed 0 gives 100.
  const int speed = s->GetFrameSpeed();
  return speed > 0 ? 100 / speed : 100;
}

int FrameCount(CPanelAnimationState* s) { return static_cast<int>(s->GetNumberOfBitmaps()); }

}  // namespace

// Writes one numbered setting, so "#AL", 5 and 0 give "#AL5,0" and a line end. The returned length
// is used uncut, so the text must fit the buffer; with two numbers of 11 characters that leaves 38
// for the prefix.
void CPanelLogic::NumberPair(const char* prefix, int n, int v) {
  char buf[64];
  const int k = std::snprintf(buf, sizeof buf, "%s%i,%i\r\n", prefix, n, v);
  AppendText(buf, static_cast<size_t>(k));
}

void CPanelLogic::PressSet(int join, int group) {
  Line("#P", join);
  SequenceLines(group, true);
}

void CPanelLogic::ReleaseReset(int join, int group) {
  Line("#R", join);
  SequenceLines(group, false);
}

// A press and a release section for one join, which also serves as its own group. The "*R" section
// is the last one open, so lines the caller adds next fall under it.
void CPanelLogic::MomentaryBlock(int join) {
  Line("*P", join);
  PressSet(join, join);
  Line("*R", join);
  ReleaseReset(join, join);
}

// ---------------------------------------------------------------------------
// Animations

void CPanelLogic::AddAnimationLogic(CPanelAnimationState* s, int n, int t) {
  if (!s || s->IsRunLocal() == 0) return;
  // An animation that always runs needs no join sections; its lines go to a trailing block
  // instead.
  if (s->GetRunAlways() != 0) {
    AddAnimationRunAlways(s, n);
    return;
  }
  int f = s->GetFwdJoin();
  int r = s->GetReverseJoin();
  int stop = s->GetStopJoin();
  const int h = pnlGetMaxHardKeys();
  int k = 0;
  if (t != 0) {
    // A non-zero t replaces all three joins, so forward, reverse and stop then hang on the same
    // one.
    f = r = stop = t;
    if (t <= h) {
      MarkDone(t);
      k = 1;
    }
  }
  // One join in the hard key range is enough to set k, which then applies to both directions and
  // to the stop join.
  for (int x : {f, r}) {
    if (x > h) continue;
    k = 1;
    // The bounds keep zero and negative joins from being used as an index; the resize makes room
    // for any index up to 999.
    if (x >= 1 && x <= 999) {
      if (m_done.size() <= static_cast<size_t>(x)) m_done.resize(0x10000);
      m_done[static_cast<size_t>(x)] = true;
    }
  }
  for (int forward : {1, 0}) {
    const int x = forward ? f : r;
    const int on = forward ? s->IsRunFwd() : s->IsRunReverse();
    if (!on) continue;
    // The type picks the section that starts the run: 0 "*P", 1 "*R", 2 "%P", 3 "%R". The run
    // lines have to directly follow the lines of that section.
    switch (forward ? s->GetRunFwdType() : s->GetRunReverseType()) {
      case 0:
        Line("*P", x);
        if (k)
          PressSet(x, x);
        else
          Line("#P", x);
        AddAnimationRun(s, n, f, r, stop, k, forward);
        Line("*R", x);
        Line("#R", x);
        break;
      case 1:
        if (k) {
          MomentaryBlock(x);
          AddAnimationRun(s, n, f, r, stop, k, forward);
        } else {
          Line("*P", x);
          Line("#P", x);
          Line("*R", x);
          // Written before "#R" so that the run still belongs to the open "*R" section.
          AddAnimationRun(s, n, f, r, stop, k, forward);
          Line("#R", x);
        }
        break;
      case 2:
        Line("%P", x);
        AddAnimationRun(s, n, f, r, stop, k, forward);
        break;
      case 3:
        Line("%R", x);
        AddAnimationRun(s, n, f, r, stop, k, forward);
        break;
      default: break;
    }
  }
}

void CPanelLogic::AddAnimationRun(CPanelAnimationState* s, int n, int, int r, int stop, int k, int forward) {
  if (!s) return;
  if (n == 0) n = m_signal1;
  // Internal signals get no "#TA" line, even when the state asks for feedback.
  const int feedback = n >= kFirstAnimationSignal ? 0 : s->IsFbToCtrl();
  const int speed = SpeedValue(s);
  NumberPair("#AL", n, 0);
  NumberPair("#AK", n, 1);
  // Frames count from 0, so ten frames end at 9.
  NumberPair("#AH", n, FrameCount(s) - 1);
  NumberPair("#AA", n, s->IsFbToCtrl() ? 3 : 1);
  // Without a limit on the number of runs the count is written as 0.
  NumberPair("#AC", n, s->IsStopAfterNTimes() ? s->GetNumOfTimes() : 0);
  NumberPair("#AF", n, speed);
  NumberPair("#AV", n, (!forward && r != 0) ? 1 : 0);
  NumberPair("#AB", n, s->IsBounce() ? 1 : 0);
  // Shared by both runs below, so that the second repeats the stop frame of the first.
  auto stopAtFrame = [&] {
    if (s->IsStopAtFirstFrame()) NumberPair("#AW", n, s->GetStopAtFrame() != 0 ? 1 : 0);
  };
  stopAtFrame();
  if (s->IsFbSetJoinHigh() && s->GetFeedbackJoin() != 0) NumberPair("#AO", n, s->GetFeedbackJoin());
  if (feedback) Line("#TA", n);
  Line("#AP", n);

  const bool stopPart = s->IsStopWhenStopJoin() && stop != 0;
  bool repeat = false;
  const char* repeatHeader = nullptr;
  if (stopPart) {
    const int type = s->GetStopType();
    if (type == 1 || type == 3) {
      if (k) {
        MomentaryBlock(stop);
      } else {
        repeatHeader = type == 1 ? "*P" : "%P";
        Line(repeatHeader, stop);
        Line("#P", stop);
        Line(type == 1 ? "*R" : "%R", stop);
        repeat = true;
      }
    } else {
      Line(type == 0 ? "*P" : "%P", stop);
      if (k)
        PressSet(stop, stop);
      else
        Line("#P", stop);
      Line(type == 0 ? "*R" : "%R", stop);
      Line("#R", stop);
    }
    Line("#AX", n);
    if (repeat) {
      Line(repeatHeader, stop);
      Line("#P", stop);
    }
  }
  // A second set of values with a count of 1 follows the stop lines and starts the animation once
  // more. It is left out when the number of runs is already limited.
  if ((s->IsStopAlwaysComplete() || s->IsStopAtFirstFrame()) && !s->IsStopAfterNTimes()) {
    NumberPair("#AA", n, 1);
    NumberPair("#AC", n, 1);
    stopAtFrame();
    NumberPair("#AF", n, speed);
    Line("#AP", n);
  }
}

void CPanelLogic::AddAnimationRunAlways(CPanelAnimationState* s, int n) {
  if (!s) return;
  // The block holds 150 bytes, which the nine lines fill for joins of up
  // to five digits; longer numbers widen the block rather than cut a line.
  constexpr size_t kBlock = 150;
  char text[512];
  // Nine lines with numbers of at most 11 characters come to 240, so the text always fits the
  // buffer.
  const int length = std::snprintf(
      text, sizeof text,
      "#AL%i,%i\r\n#AK%i,%i\r\n#AH%i,%i\r\n#AA%i,%i\r\n#AC%i,%i\r\n#AF%i,%i\r\n#AV%i,%i\r\n#AB%i,%i\r\n#AP%i\r\n", n, 0,
      n, 1, n, FrameCount(s) - 1, n, s->IsFbToCtrl() ? 3 : 1, n, 0, n, SpeedValue(s), n, 0, n, s->IsBounce() ? 1 : 0,
      n);
  if (length <= 0) return;
  const size_t size = static_cast<size_t>(length);
  auto* block = new CDataBlock;
  BYTE* data = block->Allocate(size > kBlock ? size : kBlock);
  std::memcpy(data, text, size);
  // The size is set to the text length, because the allocation may be larger: 100 characters still
  // take 150 bytes.
  block->size = static_cast<DWORD>(size);
  block->AppendTo(&m_trailingBlocks);
}

// ---------------------------------------------------------------------------
// Subpage references

void CPanelLogic::AddSubpageLogic(CPanelSubPageRefState* s, int j) {
  if (!s || s->IsLogicEnable() == 0) return;
  int feedback = s->IsFeedback();
  // Without a join of its own the subpage uses m_signal2, and the range tests below apply to that
  // number.
  if (j == 0) j = m_signal2;
  const int h = pnlGetMaxHardKeys();
  int k = 0;
  // Hard keys are marked as done and set k; joins between them and the internal signals keep both
  // k at 0 and their feedback.
  if (j <= h) {
    MarkDone(j);
    k = 1;
  } else if (j >= kFirstSubpageSignal) {
    feedback = 0;
  }
  // When this is off, each part below adds a second section headed "%P" or "%R".
  const bool logic = pnlLogicEnabled() != 0;

  const int w = s->GetShowJoin();
  if (s->IsDisplayShow() && w != 0) {
    // State 0 sets j in the "*P" section, other states in "*R". For state 0 without k the lines
    // are *P w, #P j, #P w, *R w, #R w.
    if (s->GetShowState() == 0) {
      Line("*P", w);
      if (k) PressSet(w, w);
      Line("#P", j);
      if (!k) {
        Line("#P", w);
        Line("*R", w);
        Line("#R", w);
      }
      if (feedback) Line("#TP", j);
    } else {
      if (k) {
        MomentaryBlock(w);
      } else {
        Line("*P", w);
        Line("#P", w);
        Line("*R", w);
      }
      Line("#P", j);
      if (!k) Line("#R", w);
      if (feedback) Line("#TR", j);
    }
    if (!logic) {
      Line(s->GetShowState() == 0 ? "%P" : "%R", w);
      Line("#P", j);
    }
  }

  const int hide = s->GetHideJoin();
  if (s->IsDisplayHide() && hide != 0) {
    // Built like the show part but with "#R" for j, so this join takes away what the show join
    // sets.
    if (s->GetHideState() == 0) {
      Line("*P", hide);
      if (k)
        PressSet(hide, hide);
      else
        Line("#P", hide);
      Line("#R", j);
      if (!k) {
        Line("*R", hide);
        Line("#R", hide);
      }
      if (feedback) Line("#TP", j);
    } else {
      if (k) {
        MomentaryBlock(hide);
      } else {
        Line("*P", hide);
        Line("#P", hide);
        Line("*R", hide);
      }
      Line("#R", j);
      if (!k) Line("#R", hide);
      if (feedback) Line("#TR", j);
    }
    if (!logic) {
      Line(s->GetHideState() == 0 ? "%P" : "%R", hide);
      Line("#R", j);
      if (feedback) Line(s->GetHideState() == 0 ? "#TP" : "#TR", j);
    }
  }

  const int g = s->GetToggleJoin();
  if (s->IsDisplayToggle() && g != 0) {
    const bool pressForm = s->GetToggleState() == 0;
    if (pressForm) {
      Line("*P", g);
      if (k)
        PressSet(g, g);
      else
        Line("#P", g);
    } else if (k) {
      MomentaryBlock(g);
    } else {
      Line("*P", g);
      Line("#P", g);
      Line("*R", g);
      Line("#R", g);
    }
    // "#?" branches on j: the lines up to "#E" reset it, those from there to "#C" set it, so one
    // section serves both directions.
    Line("#?", j);
    Line("#R", j);
    if (feedback) Line("#TR", j);
    AppendText("#E\r\n");
    Line("#P", j);
    if (feedback) Line("#TP", j);
    AppendText("#C\r\n");
    // The release section waits until "#C" has closed the branch; written earlier, it would take
    // the branch out of the "*P" section.
    if (pressForm && !k) {
      Line("*R", g);
      Line("#R", g);
    }
    if (!logic) {
      Line(pressForm ? "%P" : "%R", g);
      Line("#?", j);
      Line("#R", j);
      // The toggle join alone on its line, as the panel's script has it.
      Line("", g);
      // Here j leads and the toggle join is the group, so the sequence lines are written for g.
      if (k) ReleaseReset(j, g);
      if (feedback) Line("#TR", j);
      AppendText("#E\r\n");
      Line("#P", j);
      if (k) PressSet(j, g);
      AppendText("#C\r\n");
    }
  }
}
