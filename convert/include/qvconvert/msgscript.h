// One focus-navigation record: how the focus leaves an object in one
// direction (or what selecting it does). Buttons, sliders and subpage
// references leave them in the project's navigation lists while their
// pages export; the logic generator writes the focus navigation from them.
//
// The controls fill the fields thus:
//   focus join            the object's focus join
//   pulse join            the direction's digital join
//   target                the direction's target join (-1: the page it
//                         returns to)
//   analog join           the object's join (source join); join + 1 on the
//                         second axis of a two-axis slider
//   pass-through flag     the direction's navigation type
//   condition join        a slider's selected-focus join
//   ramp steps            a slider's slew rate
//   ramp value            a slider's direction flag
//   kind                  1 for a slider's records (slider flag)
//   ramp flag             a slider's axis flag
//   second pulse join     a slider's digital join (direct records)
//   forward table         the direction's enter-subpage list and count
//   forward index         the direction's subpage id
//   forward condition     the direction's subpage join
//   forward entries       the direction's forward records (list as table,
//                         list length as table size, value A as target,
//                         chain value as forward index, set mark as
//                         condition join)
//   subpage offset        a subpage reference's navigation offset
#pragma once

struct _SUBREFFORWARDDATA;

struct CPanelMsgForwardEntry {
  int* table = nullptr;  // owned
  int tableSize = 0;
  int target = 0;
  int forwardIndex = 0;
  int conditionJoin = 0;
};

class CPanelMsgScript {
 public:
  CPanelMsgScript() = default;
  CPanelMsgScript(const CPanelMsgScript&) = delete;
  CPanelMsgScript& operator=(const CPanelMsgScript&) = delete;
  virtual ~CPanelMsgScript();

  // Copies the twelve numbers from the focus join to the forward table
  // size; nothing for none.
  void CopyFields(const CPanelMsgScript* other);
  // Makes count cleared forward entries (none for 0).
  void InitialForwardData(int count);
  // Deep copies of count entries.
  static void CopyForwardData(int count, const CPanelMsgForwardEntry* source, CPanelMsgForwardEntry* destination);
  // Takes a copy of the int list as the forward table.
  void SetForwardTable(const int* list, int count);
  // Takes the forward records of a control's direction as entries.
  void SetForwardRecords(const _SUBREFFORWARDDATA* records, int count);
  // Appends the record at the end of the list.
  void AddMe2List(CPanelMsgScript** head);
  static void DeleteList(CPanelMsgScript*& head);
  static int Count(const CPanelMsgScript* head);

  CPanelMsgScript* next = nullptr;
  int focusJoin = 0;
  int pulseJoin = 0;
  int target = 0;
  int analogJoin = 0;
  int passThrough = 0;
  int conditionJoin = 0;
  int rampSteps = 0;
  int rampValue = 0;
  int kind = 0;
  int rampFlag = 0;
  int secondPulseJoin = 0;
  int forwardTableSize = 0;
  int* forwardTable = nullptr;  // owned
  int forwardIndex = 0;
  int subpageOffset = 0;
  int forwardConditionJoin = 0;
  CPanelMsgForwardEntry* forwardEntries = nullptr;  // owned
  int forwardEntryCount = 0;

 private:
  void FreeForward();
};
