#include "qvdocument/resourceitem.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <filesystem>
#include <fstream>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvcore/parallel.h"
#include "qvcore/paths.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/soundobj.h"

#include "qvmodel/recordform.h"

IMPLEMENT_SERIAL(CResourceItem, CDocItem, VERSIONABLE_SCHEMA | 102)

namespace {

// Largest image file a project takes in (bytes); sounds have their own
// bound (qv::objects::kMaxSoundBytes).
constexpr std::uintmax_t kMaxImageBytes = std::uintmax_t(64) << 20;

// Pictures made ahead for each thread besides the opening one (fewer do
// not pay for the thread), and at most that many threads: on a busy
// machine more wait to be run than they make.
constexpr size_t kImagesPerThread = 96;
constexpr size_t kMostThreads = 3;

}  // namespace

CResourceItem::CResourceItem(CPrjDoc* document, int type, const CString& fileName, BOOL created)
    : CDocItem(document), m_strFileName(fileName), m_nType(type), m_bCreated(created) {}

void CResourceItem::Serialize(CArchive& ar) {
  CDocItem::Serialize(ar);
  try {
    if (ar.IsStoring()) {
      m_nVersion = qv::model::WrittenVersion(ar);
      if (m_data.size() > 0x7FFFFFFF)
        throw CArchiveException(CArchiveException::genericException, ar.m_strFileName, "resource data too large");
      ar << m_nVersion << static_cast<int>(m_data.size());
      if (!m_data.empty()) ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
      ar << m_nType << GetFileName() << m_nTransparency << m_nFormat << m_nColors << m_crFore << m_crBack << m_wForeFlag
         << m_wBackFlag;
      return;
    }
    int size = 0;
    ar >> m_nVersion >> size;
    if (size < 0) throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName, "negative resource size");
    ar.CheckAvailable(static_cast<ULONGLONG>(size), "of resource data");
    std::vector<BYTE> data(static_cast<size_t>(size));
    if (size > 0) ar.EnsureRead(data.data(), data.size());
    m_data.swap(data);
    DropImageMadeAhead();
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

void CResourceItem::AddObjectRef(const CObject* object) {
  // An open binds the objects in the order they were read, which is mostly
  // the order of their addresses: the user is then the last key or a new
  // one after it, found without a search.
  if (!m_objectRefs.empty()) {
    const auto last = std::prev(m_objectRefs.end());
    if (last->first == object) {
      ++last->second;
      return;
    }
    if (std::less<const CObject*>()(last->first, object)) {
      m_objectRefs.emplace_hint(m_objectRefs.end(), object, WORD(1));
      return;
    }
  }
  ++m_objectRefs[object];
}

void CResourceItem::ReleaseObjectRef(const CObject* object) {
  const auto it = m_objectRefs.find(object);
  if (it == m_objectRefs.end() || it->second == 0) return;
  if (--it->second == 0) m_objectRefs.erase(it);
}

void CResourceItem::AddPageRef(const CObject* page) { ++m_pageRefs[page]; }

void CResourceItem::ReleasePageRef(const CObject* page) {
  const auto it = m_pageRefs.find(page);
  if (it != m_pageRefs.end() && it->second > 0) --it->second;
}

int CResourceItem::GetPageRefCount() const {
  int total = 0;
  for (const auto& entry : m_pageRefs) total += entry.second;
  return total;
}

int CResourceItem::GetPageRefCount(const CObject* page) const {
  const auto it = m_pageRefs.find(page);
  return it == m_pageRefs.end() ? 0 : it->second;
}

namespace {

// The key after `at` (the first key when `at` is null); null at the end.
// Keyed so that entries added or removed meanwhile do not upset it.
template <class Map>
const CObject* NextKey(const Map& map, const CObject*& at) {
  const auto it = at ? map.upper_bound(at) : map.begin();
  at = it == map.end() ? nullptr : it->first;
  return at;
}

}  // namespace

const CObject* CResourceItem::GetFirstObjectRef() {
  m_pObjectRefAt = nullptr;
  return NextKey(m_objectRefs, m_pObjectRefAt);
}

const CObject* CResourceItem::GetNextObjectRef() {
  return m_pObjectRefAt ? NextKey(m_objectRefs, m_pObjectRefAt) : nullptr;
}

const CObject* CResourceItem::GetFirstPageRef() {
  m_pPageRefAt = nullptr;
  return NextKey(m_pageRefs, m_pPageRefAt);
}

const CObject* CResourceItem::GetNextPageRef() { return m_pPageRefAt ? NextKey(m_pageRefs, m_pPageRefAt) : nullptr; }

int CResourceItem::GetObjectRefCount() const {
  int total = 0;
  for (const auto& entry : m_objectRefs) total += entry.second;
  return total;
}

int CResourceItem::GetObjectRefCount(const CObject* object) const {
  const auto it = m_objectRefs.find(object);
  return it == m_objectRefs.end() ? 0 : it->second;
}

BOOL CResourceItem::ReadResourceFile(const CString& path, int type, std::vector<BYTE>& bytes) {
  const std::uintmax_t limit = type == kSound ? qv::objects::kMaxSoundBytes : kMaxImageBytes;
  std::error_code ec;
  const std::filesystem::path native = qv::NativePath(path);
  if (!std::filesystem::is_regular_file(native, ec)) return FALSE;
  const std::uintmax_t size = std::filesystem::file_size(native, ec);
  if (ec || size > limit) return FALSE;
  std::ifstream in(native, std::ios::binary);
  if (!in) return FALSE;
  bytes.resize(static_cast<size_t>(size));
  return size == 0 ||
         static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)));
}

int CResourceItem::LoadResourceFile(const CString& path, BOOL keepName) {
  if (m_strFileName.IsEmpty() || (m_nType != kImage && m_nType != kSound)) return 0;
  std::vector<BYTE> bytes;
  BOOL read = ReadResourceFile(path, m_nType, bytes);
  if (read && m_nType == kImage) {
    // The bytes must decode as the picture of the name's kind.
    auto probe = std::unique_ptr<CImageResource>(GetImageClass(keepName ? m_strFileName : path));
    read = probe && probe->SetData(bytes);
  }
  if (!read) {
    m_strFileName.Empty();
    return 0;
  }
  SetData(std::move(bytes));
  if (!keepName) {
    m_strFileName = path;
    m_strFileName = GetFileName();
  }
  m_strSourcePath = path;
  return 1;
}

void CResourceItem::CopyImageFrom(const CResourceItem& other) {
  SetData(other.m_data);
  m_strFileName = other.GetFileName();
  const CString png(".png");
  if (m_strFileName.GetLength() >= 4 && m_strFileName.Right(4).CompareNoCase(png) == 0) m_nFormat = kImageFormatPng;
}

int CResourceItem::GetColors() {
  CImageResource* image = GetImageResource();
  if (!image) return 0;
  m_nColors = std::max(image->GetColors(), 0);
  return m_nColors;
}

int CResourceItem::GetBitsPerPixel() {
  CImageResource* image = GetImageResource();
  return image ? image->GetBitsPerPixel() : 0;
}

CImageResource* CResourceItem::GetImageResource() {
  if (m_nType != kImage) return nullptr;
  if (!m_bImageTried) {
    m_bImageTried = TRUE;
    m_pImage = m_bImageAhead && m_strImageAheadName == m_strFileName ? std::move(m_pImageAhead)
                                                                     : MakeImage(m_strFileName, m_data);
    DropImageMadeAhead();
  }
  return m_pImage.get();
}

std::unique_ptr<CImageResource> CResourceItem::MakeImage(const CString& name, std::vector<BYTE> bytes) {
  auto image = std::unique_ptr<CImageResource>(GetImageClass(name));
  if (image && !bytes.empty() && image->SetData(std::move(bytes))) return image;
  return nullptr;
}

CResourceItem::ImagesMadeAhead::ImagesMadeAhead(CPrjDoc& document, const std::vector<CResourceItem*>& items,
                                                std::unique_ptr<qv::ParallelJob>& threads)
    : m_document(document) {
  threads.reset();
  std::vector<CResourceItem*> waiting;
  waiting.reserve(items.size());
  for (CResourceItem* item : items)
    if (item->m_nType == kImage && !item->m_bImageTried && !item->m_bImageAhead && !item->m_data.empty())
      waiting.push_back(item);
  const unsigned others = static_cast<unsigned>(
      std::min<size_t>({qv::ParallelThreads() - 1, waiting.size() / kImagesPerThread, kMostThreads}));
  if (others == 0) return;
  // What the threads share: copies of the items' names and bytes, and the
  // pictures made of them. A picture is marked made by the thread that made
  // it, or given up by this one once it takes what is made: whichever comes
  // first decides, and a picture made after it was given up is dropped by
  // its maker, so that nothing made late is kept.
  enum : int { kWaiting, kMade, kGivenUp };
  struct Picture {
    CString name;
    std::vector<BYTE> bytes;
    std::unique_ptr<CImageResource> image;
    std::atomic<int> state{kWaiting};
  };
  struct Pictures {
    explicit Pictures(size_t count) : pictures(count) {}
    std::vector<Picture> pictures;
    std::atomic<size_t> next{0};
    // Makes the pictures no thread has started, one after the other. A
    // picture whose making threw (out of memory) is made when asked for,
    // and throws there as it always did.
    void Make() noexcept {
      for (size_t i = next.fetch_add(1); i < pictures.size(); i = next.fetch_add(1)) {
        Picture& picture = pictures[i];
        try {
          picture.image = MakeImage(picture.name, std::move(picture.bytes));
          int expected = kWaiting;
          if (!picture.state.compare_exchange_strong(expected, kMade, std::memory_order_acq_rel)) picture.image.reset();
        } catch (...) {
          picture.image.reset();
        }
      }
    }
  };
  const auto shared = std::make_shared<Pictures>(waiting.size());
  for (size_t i = 0; i < waiting.size(); ++i) {
    shared->pictures[i].name = waiting[i]->m_strFileName;
    shared->pictures[i].bytes = waiting[i]->m_data;
  }
  threads = std::make_unique<qv::ParallelJob>(others, others, [shared](size_t) { shared->Make(); });
  shared->Make();
  for (size_t i = 0; i < waiting.size(); ++i) {
    Picture& picture = shared->pictures[i];
    int expected = kWaiting;
    if (picture.state.compare_exchange_strong(expected, kGivenUp, std::memory_order_acq_rel)) continue;
    CResourceItem& item = *waiting[i];
    item.m_pImageAhead = std::move(picture.image);
    item.m_strImageAheadName = std::move(picture.name);
    item.m_bImageAhead = TRUE;
  }
}

CResourceItem::ImagesMadeAhead::~ImagesMadeAhead() {
  CPrjDocIterator it(&m_document);
  for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource()) item->DropImageMadeAhead();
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
  for (CObject* page : other.m_backgroundUsers) m_backgroundUsers.push_back(page);
  other.ClearRestoreRecords();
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

void CResourceItem::ReplayRestoreRecords(const std::vector<RestoreRecord>& records,
                                         const std::vector<CObject*>& backgrounds, CResourceItem& target) {
  CPrjDoc* document = target.GetDocument();
  for (const RestoreRecord& record : records)
    if (IsOnPage(document, record.object))
      record.object->RestoreResourceUses(&target, record.inactive, record.active, record.imageIndex,
                                         record.highlighted);
  for (CObject* user : backgrounds) {
    CPrjItem* page = document ? document->FindPage(user) : nullptr;
    if (!page) continue;
    CResContainer& back = page->GetPageData()->GetResContainer();
    // A page that took another background meanwhile keeps it.
    if (back.GetResourceItem() || !back.GetResourceName().IsEmpty()) continue;
    back.SetResourceName(target.GetFileName());
    back.BindOwnedByPage(page, &target);
    page->SetModified(TRUE);
  }
}

void CResourceItem::ReplayRestoreRecordsOn(CResourceItem& target) const {
  ReplayRestoreRecords(m_restoreRecords, m_backgroundUsers, target);
}

void CResourceItem::ApplyRestoreRecords() {
  std::vector<RestoreRecord> records;
  std::vector<CObject*> backgrounds;
  records.swap(m_restoreRecords);
  backgrounds.swap(m_backgroundUsers);
  ReplayRestoreRecords(records, backgrounds, *this);
}
