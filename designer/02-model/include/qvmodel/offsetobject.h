// COffsetObject: what a compile needs to lead focus from a subpage to the
// objects around a subpage reference: the join lists and the forward
// entries per direction (0 top, 1 right, 2 bottom, 3 left) of a push button
// or slider of the subpage. COffsetObjectList holds a document's records.
#pragma once

#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/object.h"

class COffsetObject : public CObject {
 public:
  // One forward entry; in use when its first value is not 0. Its data is
  // the focus number the entry leads to; an entry is set once, while its
  // data is 0.
  struct ForwardEntry {
    std::vector<int> list;  // empty when the entry was given no list
    bool hasList = false;
    int count = 0;
    int data = 0;
    int secondValue = 0;
    int firstValue = 0;
  };
  // The slots of m_joinLists: the lists lie up, left, down, right.
  static constexpr int kListUp = 0, kListLeft = 1, kListDown = 2, kListRight = 3;

  COffsetObject() = default;
  ~COffsetObject() override = default;

  // Replaces the direction's entries (0 top, 1 right, 2 bottom, 3 left) by
  // `count` empty ones (0: none); other directions are ignored.
  void InitialSubrefForwardData(int count, int direction);
  // Sets entry `index` of the direction once: only when it is entry 0 or
  // the entry before it is in use, and only while the entry has no data.
  // The list's first `count` values are copied (none without a list).
  void SetSubrefForwardDataForDir(int index, int count, int direction, int firstValue, int secondValue, int data,
                                  const int* list);

  const std::vector<ForwardEntry>& GetForwardEntries(int direction) const { return m_forward[direction & 3]; }
  int GetForwardCount(int direction) const { return static_cast<int>(m_forward[direction & 3].size()); }

  // The values a direction (0 top, 1 right, 2 bottom, 3 left) hands on
  // with its duplicated focus records: the join that conditions its
  // forwarding and its forward index (kept in m_values, two per direction).
  int GetForwardConditionJoin(int direction) const { return m_values[2 * (direction & 3)]; }
  int GetForwardIndex(int direction) const { return m_values[2 * (direction & 3) + 1]; }
  void SetForwardValues(int direction, int conditionJoin, int forwardIndex) {
    m_values[2 * (direction & 3)] = conditionJoin;
    m_values[2 * (direction & 3) + 1] = forwardIndex;
  }

  CString m_strOwnerName;           // the push button's or slider's navigation name
  int m_nFocusJoin = 0;             // the push button's or slider's focus number
  std::vector<int> m_joinLists[4];  // up, left, down, right; each empty or m_nJoinCount long
  int m_nReferenceValue = 0;        // the focus offset of the subpage reference
  int m_nJoinCount = 0;
  int m_values[8] = {};  // stored unchanged for the compile

 private:
  std::vector<ForwardEntry> m_forward[4];
};

class COffsetObjectList : public CObList {
 public:
  COffsetObjectList() = default;
  COffsetObjectList(const COffsetObjectList&) = delete;
  COffsetObjectList& operator=(const COffsetObjectList&) = delete;
  ~COffsetObjectList() override;
  int m_nValue = 0;
};
