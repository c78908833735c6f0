#include "qvdocument/resourceitem.h"

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"

#include "qvmodel/recordform.h"

IMPLEMENT_SERIAL(CResourceItem, CDocItem, VERSIONABLE_SCHEMA | 102)

CResourceItem::CResourceItem(CPrjDoc* document, int type, const CString& fileName, BOOL created)
    : CDocItem(document), m_strFileName(fileName), m_nType(type), m_bCreated(created) {}

void CResourceItem::Serialize(CArchive& ar) {
  CDocItem::Serialize(ar);
  try {
    if (ar.IsStoring()) {
      m_nVersion = qv::model::WrittenVersion();
      if (m_data.size() > 0x7FFFFFFF) throw CArchiveException(CArchiveException::genericException, ar.m_strFileName,
                                                              "resource data too large");
      ar << m_nVersion << static_cast<int>(m_data.size());
      if (!m_data.empty()) ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
      ar << m_nType << GetFileName() << m_nTransparency << m_nFormat << m_nColors << m_crFore << m_crBack
         << m_wForeFlag << m_wBackFlag;
      return;
    }
    int size = 0;
    ar >> m_nVersion >> size;
    if (size < 0) throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName, "negative resource size");
    ar.CheckAvailable(static_cast<ULONGLONG>(size), "of resource data");
    std::vector<BYTE> data(static_cast<size_t>(size));
    if (size > 0) ar.EnsureRead(data.data(), data.size());
    m_data.swap(data);
    ar >> m_nType >> m_strFileName >> m_nTransparency >> m_nFormat >> m_nColors >> m_crFore >> m_crBack;
    if (m_nVersion >= 2300) ar >> m_wForeFlag >> m_wBackFlag;
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, qv::model::RecordFailureText(ar, "Project-CResourceItem"));
    throw;
  }
}

CString CResourceItem::GetFileName() const {
  CString name = m_strFileName;
  int cut = -1;
  for (int i = 0; i < name.GetLength(); ++i)
    if (name[i] == '\\' || name[i] == '/') cut = i;
  return cut >= 0 ? name.Mid(cut + 1) : name;
}

void CResourceItem::AddObjectRef(const CObject* object) { ++m_objectRefs[object]; }

void CResourceItem::ReleaseObjectRef(const CObject* object) {
  const auto it = m_objectRefs.find(object);
  if (it == m_objectRefs.end() || it->second == 0) return;
  if (--it->second == 0) m_objectRefs.erase(it);
}

int CResourceItem::GetObjectRefCount() const {
  int total = 0;
  for (const auto& entry : m_objectRefs) total += entry.second;
  return total;
}

int CResourceItem::GetObjectRefCount(const CObject* object) const {
  const auto it = m_objectRefs.find(object);
  return it == m_objectRefs.end() ? 0 : it->second;
}

CImageResource* CResourceItem::GetImageResource() {
  if (m_nType != kImage) return nullptr;
  if (!m_bImageTried) {
    m_bImageTried = TRUE;
    auto image = std::unique_ptr<CImageResource>(GetImageClass(m_strFileName));
    if (image && !m_data.empty() && image->SetData(m_data)) m_pImage = std::move(image);
  }
  return m_pImage.get();
}

// ---- restore list ------------------------------------------------------------------

void CResourceItem::AddObjectUser(CDrawObj* object, const std::vector<int>& inactive, const std::vector<int>& active,
                                  int imageIndex, BOOL highlighted) {
  if (!object || (inactive.empty() && active.empty())) return;
  m_restoreRecords.push_back({object, inactive, active, imageIndex, highlighted});
}

void CResourceItem::TakeRestoreRecords(CResourceItem& other) {
  if (&other == this) return;
  for (RestoreRecord& record : other.m_restoreRecords) m_restoreRecords.push_back(std::move(record));
  other.m_restoreRecords.clear();
}

namespace {

// TRUE when the object stands on a page of the document (a record of an
// object deleted since is not replayed).
bool IsOnPage(CPrjDoc* document, const CDrawObj* object) {
  if (!document) return false;
  CPrjDocIterator pages(document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;)
      if (list->GetNext(pos) == object) return true;
  }
  return false;
}

}  // namespace

void CResourceItem::ApplyRestoreRecords() {
  std::vector<RestoreRecord> records;
  records.swap(m_restoreRecords);
  for (const RestoreRecord& record : records)
    if (IsOnPage(GetDocument(), record.object))
      record.object->RestoreResourceUses(this, record.inactive, record.active, record.imageIndex,
                                         record.highlighted);
}
