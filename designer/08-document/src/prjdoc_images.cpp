// The project's image resources as the page objects find them by path.
#include <fstream>

#include "qvcore/nocase.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvmodel/pathname.h"
#include "qvobjects/kindsupport.h"

namespace {

// Largest image file taken into a project (the decoders bound the pixels).
constexpr std::streamoff kMaxImageFileBytes = std::streamoff(64) << 20;

// Gives false for a file that cannot be opened, is empty or is longer than 64 MiB; exactly
// 67,108,864 bytes still passes. A failed tellg answers -1 and falls under the same test. The
// length is checked before the resize, so an oversized file costs no memory.
bool ReadFile(const std::string& native, std::vector<BYTE>& out) {
  std::ifstream in(native, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  if (length <= 0 || length > kMaxImageFileBytes) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(length));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), length));
}

}  // namespace

// Images match by file name alone, ignoring case and folder: "a/Logo.png" and "b/logo.PNG" get the
// same resource. With the lookup on, the map is asked first, then the item list; with create set,
// the project's folder comes last.
CObjectResource* CPrjDoc::FindImageResource(const CString& path, BOOL create) {
  if (path.IsEmpty()) return nullptr;
  if (m_imageLookupOn) {
    KeepAllImages();
    // The key is folded into a buffer kept for the scope: looking up the
    // same few names thousands of times allocates nothing.
    qv::LowerCaseInto(qv::FileNamePart(path.view()), m_imageLookupKey);
    const auto known = m_imageLookup.find(m_imageLookupKey);
    if (known != m_imageLookup.end()) {
      // An entry whose item has been renamed since is erased here, and the list search below keeps
      // a fresh one under the same key.
      if (known->second.Holds()) return known->second.item;
      m_imageLookup.erase(known);
    }
  }
  const CString fileName = qv::FileNameOf(path);
  // keep works on its own copy of the key, so a refill of the member buffer in between cannot
  // change the name the item is kept under.
  const std::string key = m_imageLookupOn ? m_imageLookupKey : std::string();
  auto keep = [&](CResourceItem* item) {
    if (m_imageLookupOn) m_imageLookup.insert_or_assign(key, KeptImage{item, item->GetStoredName()});
    return item;
  };
  // Counts walks of the whole item list, here and in KeepAllImages; a hit in the map leaves it
  // unchanged.
  ++m_imageListSearches;
  CPrjDocIterator it(this);
  for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
    if (item->GetType() == CResourceItem::kImage && item->GetFileName().CompareNoCase(fileName) == 0) return keep(item);
  if (!create) return nullptr;
  auto note = [&] {
    for (INT_PTR i = 0; i < m_missingImages.GetSize(); ++i)
      if (m_missingImages[i] == fileName) return;
    m_missingImages.Add(fileName);
  };
  // The file is looked for inside the project's folder only: the path as
  // the project names it, then its file name alone.
  const CString folder = GetProjectFolder();
  std::vector<BYTE> bytes;
  bool found = false;
  if (!folder.IsEmpty()) {
    // For "img/logo.png" this tries img/logo.png and then logo.png in the folder. A candidate that
    // cannot be joined, resolved or read gives way to the next.
    for (const CString& candidate : {path, fileName}) {
      const std::optional<CString> joined = qv::ConfinedJoin(folder, candidate);
      if (!joined) continue;
      const std::optional<std::string> real = qv::ResolveRealName(*joined);
      if (real && ReadFile(*real, bytes)) {
        found = true;
        break;
      }
    }
  }
  if (!found) {
    note();
    return nullptr;
  }
  auto item = std::make_unique<CResourceItem>(this, CResourceItem::kImage, fileName, FALSE);
  item->SetData(std::move(bytes));
  // The image is asked for before AddItem, so data that yields none is noted as missing and freed
  // with the unique_ptr, and the project's list does not get it.
  if (!item->GetImageResource()) {
    note();
    return nullptr;
  }
  return keep(static_cast<CResourceItem*>(AddItem(std::move(item))));
}

// The item is dereferenced, so it must still exist when an entry is checked.
bool CPrjDoc::KeptImage::Holds() const { return item->GetStoredName() == storedName; }

void CPrjDoc::KeepAllImages() {
  if (m_imageLookupFilled) return;
  // Every image item at once, the first of each name: what a search of the
  // list would find.
  ++m_imageListSearches;
  CPrjDocIterator all(this);
  for (CResourceItem* item = all.GetFirstAnyResource(); item; item = all.GetNextAnyResource()) {
    if (item->GetType() != CResourceItem::kImage) continue;
    const CString name = item->GetFileName();
    // try_emplace leaves an existing key alone: of "A.png" and "a.png" the earlier in the list
    // stays.
    m_imageLookup.try_emplace(qv::LowerCase(std::string_view(name.GetString(), static_cast<size_t>(name.GetLength()))),
                              KeptImage{item, item->GetStoredName()});
  }
  m_imageLookupFilled = true;
}

// All or nothing: true gives the items in the order of names. After false the vector may hold the
// items found before the miss and must not be used. The names serve as keys unchanged, so they
// must be lower-case file names.
bool CPrjDoc::KeepsImages(const qv::TextSet& names, std::vector<CResourceItem*>& items) {
  items.clear();
  if (names.empty()) return true;
  if (!m_imageLookupOn) return false;
  KeepAllImages();
  items.reserve(names.size());
  std::string key;
  for (std::size_t i = 0; i < names.size(); ++i) {
    key.assign(names[i]);
    const auto known = m_imageLookup.find(key);
    if (known == m_imageLookup.end() || !known->second.Holds()) return false;
    items.push_back(known->second.item);
  }
  return true;
}

// m_outer is read before the body sets the flag, so it is true only for the scope that turned the
// lookup on.
CPrjDoc::ImageLookupScope::ImageLookupScope(CPrjDoc& document)
    : m_document(document), m_outer(!document.m_imageLookupOn) {
  m_document.m_imageLookupOn = true;
}

// A nested scope ends without effect; the outermost one turns the lookup off and drops the
// entries.
CPrjDoc::ImageLookupScope::~ImageLookupScope() {
  if (!m_outer) return;
  m_document.m_imageLookupOn = false;
  m_document.ForgetKeptImages();
}

// An image the project already has under this file name wins, and the file is not read. Otherwise
// the path is resolved as given, not joined to the project's folder. A failure gives null and is
// not added to the missing images.
CObjectResource* CPrjDoc::LoadImageFileResource(const CString& path) {
  if (path.IsEmpty()) return nullptr;
  const CString fileName = qv::FileNameOf(path);
  if (CObjectResource* known = FindImageResource(fileName, FALSE)) return known;
  const std::optional<std::string> real = qv::ResolveRealName(path);
  std::vector<BYTE> bytes;
  if (!real || !ReadFile(*real, bytes)) return nullptr;
  auto item = std::make_unique<CResourceItem>(this, CResourceItem::kImage, fileName, FALSE);
  item->SetData(std::move(bytes));
  if (!item->GetImageResource()) return nullptr;
  return static_cast<CResourceItem*>(AddItem(std::move(item)));
}

CAnimationListExporter* CPrjDoc::GetAnimationListExporter() const { return &qv::objects::AnimationListExporter(); }

BOOL CPrjDoc::HasAnimationLists() const { return m_prjData.m_aoLists.GetCount() > 0 ? TRUE : FALSE; }

// The first list whose full name or file title matches, ignoring case, wins. imageNames is
// replaced only on a match and keeps its contents on FALSE.
BOOL CPrjDoc::GetAnimationListImages(const CString& name, CStringArray& imageNames) const {
  for (int i = 0; i < m_prjData.m_aoLists.GetCount(); ++i) {
    const CAOListObject* list = m_prjData.m_aoLists.GetAt(i);
    const CString title = CPathName(list->m_strName).GetFileTitle();
    if (list->m_strName.CompareNoCase(name) != 0 && title.CompareNoCase(name) != 0) continue;
    imageNames.RemoveAll();
    for (INT_PTR k = 0; k < list->m_imageNames.GetSize(); ++k) imageNames.Add(list->m_imageNames[k]);
    return TRUE;
  }
  return FALSE;
}

// Gives back the list's name as stored, with its folder if it has one, or an empty string when
// none matches.
CString CPrjDoc::FindAnimationListByFileName(const CString& fileName) const {
  for (int i = 0; i < m_prjData.m_aoLists.GetCount(); ++i) {
    const CAOListObject* list = m_prjData.m_aoLists.GetAt(i);
    if (qv::FileNameOf(list->m_strName).CompareNoCase(fileName) == 0) return list->m_strName;
  }
  return CString();
}
