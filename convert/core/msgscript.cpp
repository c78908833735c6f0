/*
 * Fills, copies and frees message scripts, which carry plain fields, an int table and an array of
 * forward entries that each have a table of their own. The tables are deep copies made by
 * CopyInts, so callers keep their lists and the script frees what it holds. Scripts are chained
 * through next by the list helpers.
 */
#include "qvconvert/msgscript.h"

#include <cstring>

#include "qvconvert/descriptions.h"
#include "qvconvert/linkedlist.h"

namespace {

int* CopyInts(const int* list, int count) {
  if (!list || count <= 0) return nullptr;
  int* copy = new int[static_cast<size_t>(count)];
  std::memcpy(copy, list, sizeof(int) * static_cast<size_t>(count));
  return copy;
}

}  // namespace

CPanelMsgScript::~CPanelMsgScript() { FreeForward(); }

void CPanelMsgScript::FreeForward() {
  delete[] forwardTable;
  forwardTable = nullptr;
  // The entries' own tables go first, while the array that points to them still exists.
  for (int i = 0; forwardEntries && i < forwardEntryCount; ++i) delete[] forwardEntries[i].table;
  delete[] forwardEntries;
  forwardEntries = nullptr;
  forwardEntryCount = 0;
}

// Takes over plain values alone; the table, the entries and the next link of this object are left
// as they are.
void CPanelMsgScript::CopyFields(const CPanelMsgScript* o) {
  if (!o) return;
  focusJoin = o->focusJoin;
  pulseJoin = o->pulseJoin;
  target = o->target;
  analogJoin = o->analogJoin;
  passThrough = o->passThrough;
  conditionJoin = o->conditionJoin;
  rampSteps = o->rampSteps;
  rampValue = o->rampValue;
  kind = o->kind;
  rampFlag = o->rampFlag;
  secondPulseJoin = o->secondPulseJoin;
  forwardTableSize = o->forwardTableSize;
}

void CPanelMsgScript::InitialForwardData(int count) {
  for (int i = 0; forwardEntries && i < forwardEntryCount; ++i) delete[] forwardEntries[i].table;
  delete[] forwardEntries;
  forwardEntries = nullptr;
  forwardEntryCount = 0;
  if (count <= 0) return;
  // The trailing () value-initialises the entries, so that CopyForwardData finds a null table to
  // delete on the first copy.
  forwardEntries = new CPanelMsgForwardEntry[static_cast<size_t>(count)]();
  forwardEntryCount = count;
}

void CPanelMsgScript::CopyForwardData(int count, const CPanelMsgForwardEntry* source,
                                      CPanelMsgForwardEntry* destination) {
  if (!source || !destination) return;
  for (int i = 0; i < count; ++i) {
    destination[i].tableSize = source[i].tableSize;
    // The old table is freed before the copy is made, so source and destination must be different
    // arrays, with at least count entries in both.
    delete[] destination[i].table;
    destination[i].table = CopyInts(source[i].table, source[i].tableSize);
    destination[i].target = source[i].target;
    destination[i].forwardIndex = source[i].forwardIndex;
    destination[i].conditionJoin = source[i].conditionJoin;
  }
}

void CPanelMsgScript::SetForwardTable(const int* list, int count) {
  // Freed before the copy, so list must not point into the current table.
  delete[] forwardTable;
  forwardTable = CopyInts(list, count);
  forwardTableSize = forwardTable ? count : 0;
}

void CPanelMsgScript::SetForwardRecords(const _SUBREFFORWARDDATA* records, int count) {
  InitialForwardData(records ? count : 0);
  // With null records the count is 0 here, so records is not read.
  for (int i = 0; i < forwardEntryCount; ++i) {
    const _SUBREFFORWARDDATA& r = records[i];
    CPanelMsgForwardEntry& e = forwardEntries[i];
    e.table = CopyInts(r.list, r.listLength);
    e.tableSize = e.table ? r.listLength : 0;
    e.target = r.valueA;
    e.forwardIndex = r.chainValue;
    e.conditionJoin = r.setMark;
  }
}

void CPanelMsgScript::AddMe2List(CPanelMsgScript** head) {
  if (head) qv::list::Append(this, head, &CPanelMsgScript::next);
}

void CPanelMsgScript::DeleteList(CPanelMsgScript*& head) { qv::list::DeleteAll(head, &CPanelMsgScript::next); }

int CPanelMsgScript::Count(const CPanelMsgScript* head) { return qv::list::Count(head, &CPanelMsgScript::next); }
