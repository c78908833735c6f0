// CRecordList: a list of records of one class that owns them, as the
// project data keeps its record lists, with its list record.
#pragma once

#include <memory>
#include <vector>

#include "qvarchive/archive.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"

class CObjectProject;

// A list of records of one class that owns them, with the first/next walk
// of the project's record lists.
template <class T>
class CRecordList {
 public:
  CRecordList() = default;
  CRecordList(const CRecordList&) = delete;
  CRecordList& operator=(const CRecordList&) = delete;
  virtual ~CRecordList() = default;

  int GetCount() const { return static_cast<int>(m_records.size()); }
  T* Add(std::unique_ptr<T> record) {
    m_records.push_back(std::move(record));
    return m_records.back().get();
  }
  T* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_records[static_cast<size_t>(i)].get() : nullptr; }
  T* GetFirst() {
    m_cursor = 0;
    return GetNext();
  }
  T* GetNext() { return m_cursor < m_records.size() ? m_records[m_cursor++].get() : nullptr; }
  // Deletes the record at the index (nothing outside the list).
  void RemoveAt(int i) {
    if (i < 0 || i >= GetCount()) return;
    m_records.erase(m_records.begin() + i);
    m_cursor = 0;
  }
  void DeleteAll() {
    m_records.clear();
    m_cursor = 0;
  }
  void SetDocument(CObjectProject* document) { m_pDoc = document; }
  CObjectProject* GetDocument() const { return m_pDoc; }

 protected:
  // The list record of records that write and read themselves: the file
  // version written, the count, then each record. The count read is
  // checked against the stream, each record taking at least minBytesEach
  // bytes; `what` names the records in the message.
  void SerializeRecords(CArchive& ar, size_t minBytesEach, const char* what) {
    if (ar.IsStoring()) {
      ar << qv::model::WrittenVersion(ar) << GetCount();
      for (auto& record : m_records) record->Serialize(ar);
      return;
    }
    int version = 0;
    ar >> version;
    const int count = qv::model::ReadCount32(ar, minBytesEach, what);
    for (int i = 0; i < count; ++i) {
      auto record = std::make_unique<T>();
      record->Serialize(ar);
      Add(std::move(record));
    }
  }

  std::vector<std::unique_ptr<T>> m_records;
  size_t m_cursor = 0;
  CObjectProject* m_pDoc = nullptr;  // not owned
};
