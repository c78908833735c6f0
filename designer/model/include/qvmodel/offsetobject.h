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
  // One forward entry; in use when its first value is not 0.
  struct ForwardEntry {
    std::vector<int> list;  // empty when the entry was given no list
    bool hasList = false;
    int count = 0;
    void* data = nullptr;  // not owned
    int secondValue = 0;
    int firstValue = 0;
  };

  COffsetObject() = default;
  ~COffsetObject() override = default;

  // Replaces the direction's entries by `count` empty ones (0: none);
  // directions other than 0-3 are ignored.
  void InitialSubrefForwardData(int count, int direction);
  // Sets entry `index` of the direction once: only when it is entry 0 or
  // the entry before it is in use, and only while the entry has no data
  // pointer. The list's first `count` values are copied (none without a
  // list).
  void SetSubrefForwardDataForDir(int index, int count, int direction, int firstValue, int secondValue, void* data,
                                  const int* list);

  const std::vector<ForwardEntry>& GetForwardEntries(int direction) const { return m_forward[direction & 3]; }
  int GetForwardCount(int direction) const { return static_cast<int>(m_forward[direction & 3].size()); }

  const CString* m_pOwnerName = nullptr;  // the push button's or slider's name (not owned)
  std::vector<int> m_joinLists[4];        // all of m_nJoinCount elements
  void* m_pReferenceValue = nullptr;      // from the subpage reference (not owned)
  int m_nJoinCount = 0;
  int m_values[8] = {};                   // stored unchanged for the compile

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
