// Focus navigation of panels with direction keys: the records that buttons,
// sliders and sub-page references leave in the project's focus lists, and
// the logic-script text that moves the focus (the focused object's join is
// kept in analog signal 18100).
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "qvconvert/linkedlist.h"
#include "qvconvert/msgscript.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelproject.h"

namespace {

// The analog signals that the script text below reads and writes. kForwardIndex and the sixteen
// signals from kFirstSlot to kLastSlot hold the current forward table; kSelectStore holds the join
// that SelectCase last pulsed.
constexpr int kFocused = 18100;
constexpr int kForwardIndex = 18118;
constexpr int kFirstSlot = 18120;
constexpr int kLastSlot = 18135;
constexpr int kSelectOn = 18104;
constexpr int kSelectStore = 18111;

// Tells an indirect target from a direct one. A target of 18120 to 18135 names a signal that holds
// the join to focus, so MoveCase reads the focus out of it; another target is itself the join.
bool IsSlot(int target) { return target >= kFirstSlot && target <= kLastSlot; }

}  // namespace

// ---------------------------------------------------------------------------
// Records

void CPanelProjectConversion::SetOffsetObject(const CSubrefOffsetObject* record) {
  if (!record) return;
  // The directions of the reference's tables in the order of the lists
  // top, left, bottom, right: up (2), right (1), down (3) and left (0);
  // each list takes the enter list of its side.
  struct Direction {
    NavigationList list;
    const int* enter;
    int code;
  };
  // For each side this pairs a focus list with an enter list and the code of the forward data. The
  // enter list is the one facing the direction of travel, so kNavLeft takes the list of the R
  // side: moving left enters from the right.
  const Direction directions[] = {{kNavTop, record->GetEnterSubRefListT(), 2},
                                  {kNavLeft, record->GetEnterSubRefListR(), 1},
                                  {kNavBottom, record->GetEnterSubRefListB(), 3},
                                  {kNavRight, record->GetEnterSubRefListL(), 0}};
  const int focus = record->GetFocusJoin();
  const int offset = record->GetOffset();
  const int count = record->GetEnterListCount();
  for (const Direction& d : directions) {
    int entries = 0;
    const _SUBREFFORWARDDATA* forward = record->GetSubrefForwardData(d.code, &entries);
    // A reference's forward entry is a record's forward entry word for
    // word: list, length, set mark (the target), value A (the forward
    // index) and chain value (the condition join).
    std::vector<CPanelMsgForwardEntry> entriesOf(forward ? static_cast<size_t>(entries) : 0);
    for (size_t i = 0; i < entriesOf.size(); ++i) {
      entriesOf[i].table = forward[i].list;
      entriesOf[i].tableSize = forward[i].listLength;
      entriesOf[i].target = forward[i].setMark;
      entriesOf[i].forwardIndex = forward[i].valueA;
      entriesOf[i].conditionJoin = forward[i].chainValue;
    }
    // A reference to the list head, not a copy, because Append below may have to set the head.
    // DuplicatScript itself only reads the list and hands back a new record, which the list takes
    // over here, or null when no record fits.
    CPanelMsgScript*& list = m_navigation[d.list];
    // The count becomes 0 when there is no enter list, so the copy's forwardTableSize is not 16
    // and MoveCase writes no forward table for it.
    CPanelMsgScript* copy =
        DuplicatScript(focus, list, d.enter, d.enter ? count : 0, offset, record->GetForwardConditionJoin(d.code),
                       record->GetForwardIndex(d.code), static_cast<int>(entriesOf.size()),
                       entriesOf.empty() ? nullptr : entriesOf.data(), 0);
    if (copy) qv::list::Append(copy, &list, &CPanelMsgScript::next);
  }
  // The select list has no direction and no forward data, hence a single copy in select mode. It
  // is made after the four moves but does not depend on them.
  CPanelMsgScript*& select = m_navigation[kNavSelect];
  if (CPanelMsgScript* copy = DuplicatScript(focus, select, nullptr, 0, offset, 0, 0, 0, nullptr, 1))
    qv::list::Append(copy, &select, &CPanelMsgScript::next);
}

// Makes a copy of the record for focusJoin, moved by the offset of one sub-page reference. With
// offset 100, a record of focus join 5 and target 7 becomes one of focus join 105 and target 107.
// The caller owns the result; null means that the list has no usable record. In select mode the
// copy keeps its target and gets no forward data.
CPanelMsgScript* CPanelProjectConversion::DuplicatScript(int focusJoin, CPanelMsgScript* list, const int* enterList,
                                                         int enterCount, int offset, int forwardConditionJoin,
                                                         int forwardIndex, int forwardEntryCount,
                                                         const void* forwardEntries, int selectMode) {
  const CPanelMsgScript* found = nullptr;
  for (const CPanelMsgScript* r = list; r && !found; r = r->next) {
    // A record with a sub-page offset is itself a copy made for a reference. Copying it again
    // would add a second offset to joins that are already moved.
    if (r->focusJoin != focusJoin || r->subpageOffset != 0) continue;
    // Without a pulse and a target a select record gives the script nothing to do, so the search
    // goes on to a later record of the same join.
    if (selectMode && r->pulseJoin == 0 && r->target == 0) continue;
    found = r;
  }
  if (!found) return nullptr;
  auto* copy = new CPanelMsgScript;
  copy->CopyFields(found);
  copy->focusJoin += offset;
  copy->conditionJoin += offset;
  if (selectMode) return copy;
  // Only a direct target below the slots moves with the sub-page. A slot number is a fixed signal,
  // and a pass-through target keeps its join, so adding the offset to either would point it
  // somewhere else. Zero stays zero because it means no target.
  if (copy->target != 0 && copy->target < 18120 && found->passThrough == 0) copy->target += offset;
  copy->forwardTable = CopyIntList(nullptr, enterList, enterCount);
  copy->forwardTableSize = enterCount;
  copy->subpageOffset = offset;
  copy->forwardIndex = forwardIndex;
  copy->forwardConditionJoin = forwardConditionJoin;
  if (forwardEntryCount != 0 && forwardEntries) {
    copy->InitialForwardData(forwardEntryCount);
    CPanelMsgScript::CopyForwardData(forwardEntryCount, static_cast<const CPanelMsgForwardEntry*>(forwardEntries),
                                     copy->forwardEntries);
  }
  return copy;
}

// ---------------------------------------------------------------------------
// Script text

void CPanelLogic::AppendLine(const char* format, ...) {
  // Lines here are short commands with a few numbers. A longer one is cut to 95 characters, since
  // vsnprintf returns the full length it wanted and not the length it stored. A negative result
  // appends nothing.
  char buffer[96];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n > 0) AppendText(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

// Loads all sixteen slots and then the forward index. A null table writes zeros, which clears
// values left by an earlier move; a table that is given must have sixteen entries.
void CPanelLogic::ForwardTableSet(const int* table, int index) {
  for (int i = 0; i < 16; ++i) AppendLine("#AS%i,%i\r\n", kFirstSlot + i, table ? table[i] : 0);
  AppendLine("#AS%i,%i\r\n", kForwardIndex, index);
}

// Writes the branch of one record for a direction press: the pulse, the optional conditions, then
// the move. With open set it also writes the focus test and its end. SliderCase passes open as
// false and fromSlider as true because it has written the focus test, the #! condition and the
// pulse itself; a second set here would leave its closing lines short.
void CPanelLogic::MoveCase(const CPanelMsgScript& r, int signalB, bool open, bool fromSlider) {
  int branches = 0;  // opened by steps 3 and 4 (closed before step 1's)
  if (open) AppendLine("#AEQ%i,%i\r\n", kFocused, r.focusJoin);
  // A record of another kind than 1 pulses as soon as it has the focus. For kind 1 the pulse is
  // written further down, inside the #! condition. Both store the join in signalB, where
  // ReleaseCase looks for it.
  if (open && r.pulseJoin != 0 && r.kind != 1) {
    AppendLine("#TP%i\r\n", r.pulseJoin);
    AppendLine("#AS%i,%i\r\n", signalB, r.pulseJoin);
  }
  if (!fromSlider && r.kind == 1) {
    AppendLine("#!%i\r\n", r.conditionJoin);
    if (r.pulseJoin != 0) {
      AppendLine("#TP%i\r\n", r.pulseJoin);
      AppendLine("#AS%i,%i\r\n", signalB, r.pulseJoin);
    }
    ++branches;
  }
  // ForwardTableSet reads sixteen entries without a length, so a table of another size is treated
  // as no table, and its forward condition is left out as well.
  const bool table = r.forwardTable && r.forwardTableSize == 16;
  bool conditionOpen = false;
  if (table && r.forwardConditionJoin != 0) {
    AppendLine("#?%i\r\n", r.forwardConditionJoin);
    ++branches;
    conditionOpen = true;
  }
  if (r.target != 0) {
    // Pass-through sets and resets the target but leaves signal 18100 alone, so the focus stays on
    // the present object.
    if (r.passThrough) {
      AppendLine("#P%i\r\n", r.target);
      AppendLine("#R%i\r\n", r.target);
    } else {
      // From focus 7, a direct target 42 gives #R7, #P42 and #AS18100,42. A slot target 18122
      // gives #AS18118,0, #R7, #ASD18122,1 and #ACA18122,18100, so the new focus comes from the
      // slot's value at run time.
      const bool slot = IsSlot(r.target);
      if (slot) AppendLine("#AS%i,0\r\n", kForwardIndex);
      AppendLine("#R%i\r\n", r.focusJoin);
      if (slot) {
        AppendLine("#ASD%i,1\r\n", r.target);
        AppendLine("#ACA%i,%i\r\n", r.target, kFocused);
      } else {
        AppendLine("#P%i\r\n", r.target);
        AppendLine("#AS%i,%i\r\n", kFocused, r.target);
      }
      // This must follow the move. ForwardTableSet rewrites the very slots that a slot target is
      // read from, so loading the table first would move the focus by the new table. It also
      // replaces the forward index that the slot case has just set to 0.
      if (table) ForwardTableSet(r.forwardTable, r.forwardIndex);
      if (table && r.forwardEntries && r.forwardEntryCount > 0) {
        if (!slot) AppendLine("#AS%i,%i\r\n", kFocused, r.target);
        // The forward entries are the alternatives to the forward condition opened above. Without
        // that condition there is nothing to be an alternative to, and they are left out.
        if (conditionOpen) {
          int opened = 0;
          bool ended = false;
          for (int i = 0; i < r.forwardEntryCount && !ended; ++i) {
            const CPanelMsgForwardEntry& e = r.forwardEntries[i];
            AppendText("#B\r\n", 4);
            if (!e.table && e.target != 0) {
              AppendText("#E\r\n", 4);
              AppendLine("#R%i\r\n", r.focusJoin);
              AppendLine("#P%i\r\n", e.target);
              AppendLine("#AS%i,%i\r\n", kFocused, e.target);
            } else if (e.table) {
              AppendText("#E\r\n", 4);
              if (e.conditionJoin != 0) {
                AppendLine("#?%i\r\n", e.conditionJoin);
                ++opened;
              } else {
                ended = true;  // no condition: the list ends with this entry
              }
              AppendLine("#R%i\r\n", r.focusJoin);
              AppendLine("#P%i\r\n", e.target);
              ForwardTableSet(e.table, e.forwardIndex);
              AppendLine("#AS%i,%i\r\n", kFocused, e.target);
            }
          }
          // Conditional entries nest, each inside the alternative of the one before, so they are
          // closed from the inside out. Entries with conditions 50, 51 and none open two branches;
          // two pairs end them here, and the forward condition and the #! condition follow below.
          for (int i = 0; i < opened; ++i) AppendText("#B\r\n#C\r\n", 8);
        }
      }
    }
  }
  for (int i = 0; i < branches; ++i) AppendText("#B\r\n#C\r\n", 8);
  if (open) AppendText("#B\r\n#C\r\n", 8);
}

// Writes the press of a slider: within the focus test, the #! half pulses and moves the focus, and
// the #E half sets up the ramp of the analog join. The two pairs at the end close the #! condition
// and the focus test.
void CPanelLogic::SliderCase(const CPanelMsgScript& r, int, int signalB) {
  const int steps = r.rampSteps < 1 ? 50 : r.rampSteps;
  AppendLine("#AEQ%i,%i\r\n", kFocused, r.focusJoin);
  AppendLine("#!%i\r\n", r.conditionJoin);
  if (r.pulseJoin != 0) {
    AppendLine("#TP%i\r\n", r.pulseJoin);
    AppendLine("#AS%i,%i\r\n", signalB, r.pulseJoin);
  }
  MoveCase(r, signalB, false, true);
  AppendText("#E\r\n", 4);
  const int u = r.analogJoin;
  AppendLine("#AL%i,0\r\n", u);
  AppendLine("#AK%i,1\r\n", u);
  AppendLine("#AH%i,65535\r\n", u);
  AppendLine("#AA%i,3\r\n", u);
  AppendLine("#AC%i,1\r\n", u);
  AppendLine("#AW%i,1\r\n", u);
  AppendLine("#AF%i,10\r\n", u);
  // The step is the full range divided by the number of steps, in whole numbers: 50 steps, also
  // used when rampSteps is below 1, give 1310, and 100 steps give 655.
  AppendLine("#AZ%i,%i\r\n", u, 65535 / steps);
  AppendLine("#AV%i,%i\r\n", u, r.rampValue);
  AppendLine("#AB%i,0\r\n", u);
  AppendLine("#TA%i\r\n", u);
  AppendLine("#AP%i\r\n", u);
  AppendText("#B\r\n#C\r\n#B\r\n#C\r\n", 16);
}

// Ends a pulse that a press began. It tests the join stored in signalB and not the focus, because
// the press may already have moved the focus to another object. The store is then cleared, so a
// later release does not match the same join again. Join 0 means that nothing was pulsed.
void CPanelLogic::ReleaseCase(int join, int signalB) {
  if (join == 0) return;
  AppendLine("#AEQ%i,%i\r\n", signalB, join);
  AppendLine("#TR%i\r\n", join);
  AppendLine("#AS%i,0\r\n", signalB);
  AppendText("#C\r\n", 4);
}

void CPanelLogic::SliderRelease(const CPanelMsgScript& r, int signalB) {
  AppendLine("#AEQ%i,%i\r\n", kFocused, r.focusJoin);
  AppendLine("#AX%i\r\n", r.analogJoin);
  AppendText("#C\r\n", 4);
  ReleaseCase(r.pulseJoin, signalB);
}

void CPanelLogic::SelectCase(const CPanelMsgScript& r) {
  AppendLine("#AEQ%i,%i\r\n", kFocused, r.focusJoin);
  if (r.target != 0) {
    // A target of -1 is written as 65535, its value as an unsigned 16-bit number.
    const int target = r.target == -1 ? 65535 : r.target;
    AppendLine("#P%i\r\n", target);
    AppendLine("#R%i\r\n", target);
  }
  if (r.pulseJoin != 0) {
    AppendLine("#TP%i\r\n", r.pulseJoin);
    AppendLine("#AS%i,%i\r\n", kSelectStore, r.pulseJoin);
  }
  AppendText("#B\r\n#C\r\n", 8);
}

// The two halves mirror each other: what the #! half sets with #P and #TP, the #E half takes back
// with #R and #TR. A change to one half needs its counterpart in the other.
void CPanelLogic::SelectSliderCase(const CPanelMsgScript& r) {
  AppendLine("#AEQ%i,%i\r\n", kFocused, r.focusJoin);
  AppendLine("#!%i\r\n", r.conditionJoin);
  AppendLine("#P%i\r\n", r.conditionJoin);
  if (r.secondPulseJoin != 0) AppendLine("#TP%i\r\n", r.secondPulseJoin);
  AppendText("#E\r\n", 4);
  AppendLine("#R%i\r\n", r.conditionJoin);
  if (r.secondPulseJoin != 0) AppendLine("#TR%i\r\n", r.secondPulseJoin);
  AppendText("#B\r\n#C\r\n#B\r\n#C\r\n", 16);
}

void CPanelLogic::BuildFocusNavigation() {
  m_raw = 1;
  m_groups.clear();
  GroupByEvent();
  // The text is emptied before the project is tested, so without a project the result is an empty
  // script and not the text of an earlier build.
  ResetText();
  if (!m_project) return;
  // Per direction, the join whose press and release head the sections and the signal that
  // remembers the pulsed join. The rows follow the numbering of the lists, since d is cast to
  // NavigationList below; the first four values there must stay the four directions.
  static const int kSignals[4][2] = {{18100, 18107}, {18101, 18108}, {18102, 18109}, {18103, 18110}};
  for (int d = 0; d < 4; ++d) {
    const CPanelMsgScript* list = m_project->GetNavigationList(static_cast<CPanelProjectConversion::NavigationList>(d));
    if (!list) continue;
    const int a = kSignals[d][0], b = kSignals[d][1];
    AppendLine("%%P%i\r\n", a);
    for (const CPanelMsgScript* r = list; r; r = r->next) {
      if (r->kind == 1 && r->rampFlag)
        SliderCase(*r, a, b);
      else
        MoveCase(*r, b, true, false);
    }
    AppendLine("%%R%i\r\n", a);
    for (const CPanelMsgScript* r = list; r; r = r->next) {
      if (r->kind == 1)
        SliderRelease(*r, b);
      else
        ReleaseCase(r->pulseJoin, b);
    }
  }
  if (const CPanelMsgScript* list = m_project->GetNavigationList(CPanelProjectConversion::kNavSelect)) {
    AppendLine("%%P%i\r\n", kSelectOn);
    for (const CPanelMsgScript* r = list; r; r = r->next) {
      if (r->kind == 1)
        SelectSliderCase(*r);
      else
        SelectCase(*r);
    }
    AppendLine("%%R%i\r\n", kSelectOn);
    // Slider records need no branch here: SelectSliderCase writes both #TP and #TR into the press
    // section and stores no join in kSelectStore.
    for (const CPanelMsgScript* r = list; r; r = r->next)
      if (r->kind != 1) ReleaseCase(r->analogJoin, kSelectStore);
  }
  // In this list focusJoin is compared with the forward index and not with the focus.
  // ForwardTableSet stored that index when the focus moved to the reference. On a match the index
  // is cleared first, so the same event does not move the focus again, and the focus is then taken
  // from the first slot.
  for (const CPanelMsgScript* r = m_project->GetNavigationList(CPanelProjectConversion::kNavSubpageForward); r;
       r = r->next) {
    if (r->analogJoin == 0) continue;
    AppendLine("%%R%i\r\n", r->analogJoin);
    AppendLine("#AEQ%i,%i\r\n", kForwardIndex, r->focusJoin);
    AppendLine("#AS%i,0\r\n", kForwardIndex);
    AppendLine("#ASD%i,0\r\n", kFocused);
    AppendLine("#ASD%i,1\r\n", kFirstSlot);
    AppendLine("#ACA%i,%i\r\n", kFirstSlot, kFocused);
    AppendText("#B\r\n#C\r\n", 8);
  }
}
