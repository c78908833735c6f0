// The project's lists of embedded applications and widgets, as the project
// data stores them: each list owns its records and writes them as one list
// record (file version, count, records).
#pragma once

#include <memory>
#include <vector>

#include "qvarchive/archive.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvdocument/recordutil.h"
#include "qvmodel/recordform.h"

class CPrjDoc;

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
  void DeleteAll() {
    m_records.clear();
    m_cursor = 0;
  }
  void SetDocument(CPrjDoc* document) { m_pDoc = document; }
  CPrjDoc* GetDocument() const { return m_pDoc; }

 protected:
  // The list record of records that write and read themselves: the file
  // version written, the count, then each record. The count read is
  // checked against the stream, each record taking at least minBytesEach
  // bytes; `what` names the records in the message.
  void SerializeRecords(CArchive& ar, size_t minBytesEach, const char* what) {
    if (ar.IsStoring()) {
      ar << qv::model::WrittenVersion() << GetCount();
      for (auto& record : m_records) record->Serialize(ar);
      return;
    }
    int version = 0;
    ar >> version;
    const int count = qv::document::ReadCount32(ar, minBytesEach, what);
    for (int i = 0; i < count; ++i) {
      auto record = std::make_unique<T>();
      record->Serialize(ar);
      Add(std::move(record));
    }
  }

  std::vector<std::unique_ptr<T>> m_records;
  size_t m_cursor = 0;
  CPrjDoc* m_pDoc = nullptr;  // not owned
};

// An embedded application placed on the panel.
class CEmbedApp : public CObject {
 public:
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEmbedApp& other);

  int m_nVersion = 0;
  BYTE m_nAppType = 0;
  int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
  int m_nJoinLeft = 0, m_nJoinTop = 0, m_nJoinWidth = 0, m_nJoinHeight = 0;
  int m_nDigitalJoin = 0;
  int m_bTreeFlag = 0, m_nTransEffectInit = 0, m_nTransEffectFinal = 0;
  int m_nTranslucent = 0;
  int m_nSerialJoin = 0, m_bHideTitleBar = 0, m_bDisableMinButton = 0, m_bDisableMaxButton = 0,
      m_bDisableCloseButton = 0, m_bDisableResizeButton = 0;
  int m_nOpenCloseAnalogJoin = 0;
  int m_nOpenCloseJoinType = 0, m_nFileDialogDigitalJoin = 0;
  CString m_strDefaultPath;
  int m_nDisplayMode = 0, m_nDisplayModeJoin = 0;
  // Camera block (application type 23).
  int m_nDefaultAnalogCameraType = 0;
  CString m_strDefaultSerialIPAddress;
  int m_nDefaultAnalogPortNumber = 0, m_nDefaultAnalogVideoCompression = 0, m_nDefaultAnalogFPS = 0,
      m_nDefaultAnalogBrightness = 0;
  CString m_strDefaultSerialUsername, m_strDefaultSerialPassword, m_strDefaultSerialHTTPCommand;
  int m_bDefaultDigitalStretchToFit = 0;
  int m_cameraJoins[10] = {};
  int m_bAutoStart = 0;
};

class CEmbedAppList : public CRecordList<CEmbedApp> {
 public:
  void Serialize(CArchive& ar);
  void CopyFrom(const CEmbedAppList& other);
};

// A widget placed on the panel.
class CWidget : public CObject {
 public:
  void Serialize(CArchive& ar) override;

  int m_nVersion = 0;
  CString m_strName;
  int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
  int m_nJoinLeft = 0, m_nJoinTop = 0, m_nJoinWidth = 0, m_nJoinHeight = 0;
  int m_nSerialJoin = 0, m_nPopupMenuJoin = 0, m_nTranslucent = 0;
  CString m_strDefaultPath;
  int m_bCompile = 0;
  int m_nSpare1 = 0, m_nSpare2 = 0;
};

class CWidgetList : public CRecordList<CWidget> {
 public:
  void Serialize(CArchive& ar);
};
