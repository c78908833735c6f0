/*
 * Keeps forward entries in four direction tables: a table is sized first, then filled slot by
 * slot, and out-of-range input is ignored. The list type owns its objects and deletes them when it
 * ends.
 */
#include "qvmodel/offsetobject.h"

void COffsetObject::InitialSubrefForwardData(int count, int direction) {
  if (direction < 0 || direction > 3) return;
  m_forward[direction].clear();
  if (count > 0) m_forward[direction].resize(static_cast<size_t>(count));
}

void COffsetObject::SetSubrefForwardDataForDir(int index, int count, int direction, int firstValue, int secondValue,
                                               int data, const int* list) {
  if (direction < 0 || direction > 3) return;
  std::vector<ForwardEntry>& entries = m_forward[direction];
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  // Slots fill in order: slot 2 is refused while slot 1 still has firstValue 0.
  if (index > 0 && entries[static_cast<size_t>(index) - 1].firstValue == 0) return;
  ForwardEntry& entry = entries[static_cast<size_t>(index)];
  // Non-zero data marks a filled slot, which later calls leave as it is.
  if (entry.data) return;
  entry.hasList = list != nullptr && count > 0;
  entry.list.assign(entry.hasList ? list : nullptr, entry.hasList ? list + count : nullptr);
  entry.count = count;
  entry.firstValue = firstValue;
  entry.secondValue = secondValue;
  entry.data = data;
}

COffsetObjectList::~COffsetObjectList() {
  while (!IsEmpty()) delete RemoveHead();
}
