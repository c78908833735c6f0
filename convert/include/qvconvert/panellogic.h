// The logic script of a generic panel compile ("~.Logic.qvlogic"): event
// blocks ("*P", "*R", "%P", "%R" headers) with their action lines, which
// the controls, pages and project append while they export. The text is
// regrouped by event and written behind the common file frame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "qvconvert/datablock.h"

class CPanelProjectConversion;
class CControlConversion;
class CPanelAnimationState;
class CPanelSubPageRefState;

class CPanelMsgScript;

class CPanelLogic {
 public:
  explicit CPanelLogic(CPanelProjectConversion* project);
  CPanelLogic(const CPanelLogic&) = delete;
  CPanelLogic& operator=(const CPanelLogic&) = delete;
  virtual ~CPanelLogic();

  void AppendText(const char* bytes, size_t length);
  void AppendLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void AppendText(const std::string& text) { AppendText(text.data(), text.size()); }
  void ResetText();
  const std::string& GetText() const { return m_text; }

  void IniInterlockGroup(int count);
  void SetInterlockGroup(const char* name, int index, int memberCount, const int* joins);
  void IniSequenceGroup(int count);
  void SetSequenceGroup(int triggerJoin, int index, const char* members);

  void AddButtonLogic(CControlConversion* control);
  // The logic of an animation that runs on the panel by itself, under its
  // join (or an internal signal), and of a subpage reference with logic.
  void AddAnimationLogic(CPanelAnimationState* state, int join, int touchDigitalJoin);
  void AddSubpageLogic(CPanelSubPageRefState* state, int join);
  // One run block of an animation (forward 1, reverse 0) and the block of
  // an animation that always runs (kept apart in the trailing blocks).
  void AddAnimationRun(CPanelAnimationState* state, int join, int forwardJoin, int reverseJoin, int stopJoin,
                       int hardKeyForm, int forward);
  void AddAnimationRunAlways(CPanelAnimationState* state, int join);
  int GetInternalSignalCounter1() const { return m_signal1; }
  void SetInternalSignalCounter1(int v) { m_signal1 = v; }
  int GetInternalSignalCounter2() const { return m_signal2; }
  void SetInternalSignalCounter2(int v) { m_signal2 = v; }
  void AddHardKeyLogic(int join);
  void AddInternalKeyboard(int keyboardSerialJoin);
  void GroupByEvent();
  // Focus navigation between the objects of the pages.
  void BuildFocusNavigation();
  void WriteLogicFile();

  // Script text written after a final "*P0" header.
  CDataBlock*& GetTrailingBlocks() { return m_trailingBlocks; }
  int NextAnimationSignal() { return m_signal1++; }
  int NextSubpageSignal() { return m_signal2++; }
  void SetRawFlag(int v) { m_raw = v; }
  int GetRawFlag() const { return m_raw; }

  struct EventGroup {
    std::string header;  // with its CR LF
    std::string body;
  };
  const std::vector<EventGroup>& GetEventGroups() const { return m_groups; }

 private:
  // Marks the join's block as emitted; false when it already was.
  bool MarkDone(int join);
  bool IsDone(int join) const;
  void Line(const char* prefix, long long number);
  void SequenceLines(int join, bool set);
  // "#P" j with the sequence set lines of the group of g.
  void PressSet(int join, int group);
  // "#R" j with the sequence reset lines of the group of g.
  void ReleaseReset(int join, int group);
  // Press and release blocks of a join that follows its button.
  void MomentaryBlock(int join);
  void NumberPair(const char* prefix, int n, int v);
  void MoveCase(const CPanelMsgScript& r, int signalB, bool open, bool fromSlider);
  void ForwardTableSet(const int* table, int index);
  void SliderCase(const CPanelMsgScript& r, int signalA, int signalB);
  void ReleaseCase(int join, int signalB);
  void SliderRelease(const CPanelMsgScript& r, int signalB);
  void SelectCase(const CPanelMsgScript& r);
  void SelectSliderCase(const CPanelMsgScript& r);

  struct InterlockGroup {
    std::string name;
    std::vector<int> members;
  };
  struct SequenceGroup {
    std::string members;
    int trigger = 0;
  };

  std::string m_text;
  std::vector<bool> m_done;  // joins 1-65535, by number
  std::set<int> m_doneHigh;  // other joins
  std::vector<int> m_hardKeyJoins;
  std::vector<InterlockGroup> m_interlocks;
  std::vector<SequenceGroup> m_sequences;
  CDataBlock* m_trailingBlocks = nullptr;
  int m_signal1 = 22000;
  int m_signal2 = 22200;
  CPanelProjectConversion* m_project;
  std::vector<EventGroup> m_groups;
  int m_raw = 0;
};
