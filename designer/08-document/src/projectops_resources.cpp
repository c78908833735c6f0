// The project's resources: finding one by type and name, adding one from
// a file, taking one out with the places that use it, giving its places
// to another, putting it back on undo, listing their names, and purging
// the unused ones (an undoable step; undo puts every purged resource back
// at its place in the list).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/soundobj.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/resourceitem.h"
#include "qvpanelcaps/pnl.h"

namespace {

// Largest image file a project takes in (bytes); sounds have their own
// bound (qv::objects::kMaxSoundBytes).
constexpr std::uintmax_t kMaxImageBytes = std::uintmax_t(64) << 20;

// Puts an item back at its index in the document's item list (0: the
// head).
void PutItemAt(CPrjDoc& document, std::unique_ptr<CDocItem> item, int index) {
  if (index <= 0) {
    document.InsertItemAfter(nullptr, std::move(item));
  } else {
    CPrjDocIterator it(&document);
    it.InsertItemAt(std::move(item), index);
  }
}

// The undo record of one resource that left the project (a purge, code
// 91) or came into it (an addition, codes 90 and 95). The item is held
// here while it is out of the document.
class CActionResItem : public CAction {
 public:
  static constexpr int kPurge = 91;

  // A purged resource: it is out of the document now.
  CActionResItem(CPrjDoc& document, std::unique_ptr<CResourceItem> item, int index)
      : m_document(document), m_item(std::move(item)), m_raw(m_item.get()), m_index(index), m_added(false) {}
  // An added resource: it is in the document now.
  CActionResItem(CPrjDoc& document, CResourceItem* item)
      : m_document(document), m_raw(item), m_added(true) {}
  void Undo() override {
    if (m_added) TakeOut();
    else PutBack();
  }
  void Redo() override {
    if (m_added) PutBack();
    else TakeOut();
  }
  BOOL Concerns(const CObject* object) const override { return object == m_raw; }

 private:
  void TakeOut() {
    if (m_item) return;
    m_raw->SetRemoved(TRUE);
    CResourceItem* item = m_raw;
    m_item = m_document.DeleteResource(item, &m_index);
  }
  void PutBack() {
    if (!m_item) return;
    m_raw = m_document.RestoreResource(std::move(m_item), m_index);
  }

  CPrjDoc& m_document;
  std::unique_ptr<CResourceItem> m_item;  // held while the item is out of the document
  CResourceItem* m_raw;
  int m_index = 0;
  bool m_added;
};

CString FileNameOf(const CString& path) {
  return CString(std::string(qv::FileNamePart(std::string_view(path.GetString(), path.GetLength()))).c_str());
}

bool ReadBoundedFile(const CString& path, std::uintmax_t limit, std::vector<BYTE>& bytes) {
  std::error_code ec;
  const std::filesystem::path native = qv::NativePath(path);
  if (!std::filesystem::is_regular_file(native, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(native, ec);
  if (ec || size > limit) return false;
  std::ifstream in(native, std::ios::binary);
  if (!in) return false;
  bytes.resize(static_cast<size_t>(size));
  return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)));
}

bool EndsWithNoCase(const CString& text, const char* tail) {
  const CString end(tail);
  return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()).CompareNoCase(end) == 0;
}

// Every object of every page of the document.
template <typename F>
void ForEachPageObject(CPrjDoc& document, F&& f) {
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    CObList* list = page->GetDrawObjList();
    if (!list) continue;
    for (POSITION pos = list->GetHeadPosition(); pos;)
      if (CDrawObj* object = dynamic_cast<CDrawObj*>(list->GetNext(pos))) f(*page, *object);
  }
}

bool NamedByImageList(const CPrjData& data, const CString& name) {
  for (int i = 0; i < data.m_aoLists.GetCount(); ++i) {
    const CAOListObject* list = data.m_aoLists.GetAt(i);
    for (int n = 0; n < list->m_imageNames.GetSize(); ++n)
      if (list->m_imageNames[n].CompareNoCase(name) == 0) return true;
  }
  return false;
}

// How many pages have the resource as their background image.
int PageUses(CPrjDoc& document, const CResourceItem& resource) {
  int uses = 0;
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const CResContainer& background = page->GetPageData()->GetResContainer();
    if (background.GetResourceItem() == &resource ||
        (!background.GetResourceName().IsEmpty() &&
         background.GetResourceName().CompareNoCase(resource.GetFileName()) == 0))
      ++uses;
  }
  return uses;
}

std::vector<CResourceItem*> UnusedResources(CPrjDoc& document) {
  std::vector<CResourceItem*> unused;
  CPrjDocIterator it(&document);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) {
    if (item->GetObjectRefCount() != 0 || PageUses(document, *item) != 0) continue;
    if (NamedByImageList(*document.GetPrjData(), item->GetFileName())) continue;
    unused.push_back(item);
  }
  return unused;
}

}  // namespace

int CPrjDoc::CountUnusedResources() { return static_cast<int>(UnusedResources(*this).size()); }

void CPrjDoc::DeleteUnusedResources() {
  if (GetModifiedFlag() || IsModified()) {
    if (AppMessageBox("The project must be saved before you can perform this action. Save now and then delete the "
                      "unused resources ?",
                      MB_YESNO) != IDYES)
      return;
    if (!OnSaveDocument(CString(GetProjectFilePath()))) return;
  }
  auto step = std::make_unique<CActionStep>(CActionResItem::kPurge);
  int removed = 0;
  for (CResourceItem* item : UnusedResources(*this)) {
    CPrjDocIterator it(this);
    const int index = it.GetItemIndex(item);
    std::unique_ptr<CDocItem> taken = RemoveItem(item);
    if (!taken) continue;
    std::unique_ptr<CResourceItem> owned(static_cast<CResourceItem*>(taken.release()));
    owned->SetRemoved(TRUE);
    step->AddAction(std::make_unique<CActionResItem>(*this, std::move(owned), index));
    ++removed;
  }
  if (removed == 0) return;
  AddUndoAction(std::move(step));
  if (pnlIsSoundOnlyPanel() && !GetQuorvelApp().IsWizardMode()) return;
  CString text;
  if (removed == 1)
    text = "One resource was purged from this project.";
  else
    text.Format("%u resources were purged from this project.", static_cast<unsigned>(removed));
  AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// ---- Finding, adding, taking out and putting back ------------------------------------------------------

CResourceItem* CPrjDoc::FindResource(int type, const CString& name) {
  const CString fileName = FileNameOf(name);
  if (fileName.IsEmpty()) return nullptr;
  CPrjDocIterator it(this);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource())
    if (item->GetType() == type && item->GetFileName().CompareNoCase(fileName) == 0) return item;
  return nullptr;
}

CResourceItem* CPrjDoc::AddResource(int type, const CString& path, BOOL temporary) {
  if (path.IsEmpty()) return nullptr;
  // A name the panel's built-in images know is taken from there.
  const CString resolved = GetQuorvelApp().ResolveBuiltInImageName(path, GetPanelType());
  const BOOL builtIn = resolved != path;
  const CString fileName = FileNameOf(resolved);
  if (!temporary) {
    if (CResourceItem* known = FindResource(type, fileName)) {
      if (!builtIn && known->IsBuiltIn()) known->SetBuiltIn(FALSE);
      return known;
    }
  }
  std::vector<BYTE> bytes;
  const std::uintmax_t limit = type == CResourceItem::kSound ? qv::objects::kMaxSoundBytes : kMaxImageBytes;
  if (!ReadBoundedFile(resolved, limit, bytes)) return nullptr;
  if (type == CResourceItem::kSound) {
    // A sound is a WAVE file, or an MP3 file (by its name).
    const BOOL wave = ReadWaveHeader(bytes.data(), bytes.size()).valid;
    if (!wave && !EndsWithNoCase(fileName, ".mp3")) return nullptr;
  }
  // At most one temporary resource is kept: an older one goes first.
  for (CPrjDocIterator it(this);;) {
    CResourceItem* surplus = nullptr;
    for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
      if (item->GetCreationFlag()) surplus = item;
    if (!surplus) break;
    RemoveItem(surplus);
  }
  auto item = std::make_unique<CResourceItem>(this, type, fileName, temporary);
  item->SetData(std::move(bytes));
  item->SetBuiltIn(builtIn);
  item->SetSourcePath(resolved);
  if (type != CResourceItem::kSound && !item->GetImageResource()) return nullptr;
  return static_cast<CResourceItem*>(AddItem(std::move(item)));
}

std::unique_ptr<CResourceItem> CPrjDoc::DeleteResource(CResourceItem*& item, int* position) {
  if (!item) return nullptr;
  CBusyScope busy(CBusyScope::kBusy);
  CResourceItem* resource = item;
  // Pages and objects let go of it; the item keeps which.
  CPrjDocIterator pages(this);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (page->GetPageData()->GetResContainer().GetResourceItem() == resource) {
      page->ReleaseBackgroundResource(resource);
      resource->AddBackgroundUser(page);
    }
  ForEachPageObject(*this, [&](CPrjItem&, CDrawObj& object) {
    object.ReplaceResourceRefs(resource, nullptr);
    object.ReplaceResourceInProperties(resource, nullptr);
  });
  CPrjDocIterator it(this);
  const int index = it.GetItemIndex(resource);
  std::unique_ptr<CDocItem> taken = RemoveItem(resource);
  SetProjectModified(TRUE, TRUE);
  if (!taken) return nullptr;
  if (resource->IsRemoved()) {
    if (position) *position = index;
    return std::unique_ptr<CResourceItem>(static_cast<CResourceItem*>(taken.release()));
  }
  item = nullptr;
  return nullptr;
}

std::unique_ptr<CResourceItem> CPrjDoc::ReplaceResource(CResourceItem* newItem, CResourceItem*& oldItem,
                                                        BOOL removeOld) {
  if (!newItem || !oldItem || newItem == oldItem) return nullptr;
  CBusyScope busy(CBusyScope::kBusy);
  CResourceItem* old = oldItem;
  // The new item takes the old one's place in the list.
  std::unique_ptr<CDocItem> moving = RemoveItem(newItem);
  if (!moving) moving.reset(newItem);
  CPrjDocIterator it(this);
  const int index = it.GetItemIndex(old);
  std::unique_ptr<CDocItem> taken;
  if (removeOld) taken = RemoveItem(old);
  PutItemAt(*this, std::move(moving), index);
  // And everywhere the old one is used.
  CPrjDocIterator pages(this);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) page->ReplaceResource(old, newItem);
  ForEachPageObject(*this, [&](CPrjItem&, CDrawObj& object) {
    object.ReplaceResourceRefs(old, newItem);
    object.ReplaceResourceInProperties(old, newItem);
  });
  SetProjectModified(TRUE, TRUE);
  if (!taken) return nullptr;
  return std::unique_ptr<CResourceItem>(static_cast<CResourceItem*>(taken.release()));
}

CResourceItem* CPrjDoc::RestoreResource(std::unique_ptr<CResourceItem> item, int position) {
  if (!item) return nullptr;
  CResourceItem* target = FindResource(item->GetType(), item->GetFileName());
  if (target) {
    // An equal resource came into the project meanwhile: it takes the
    // returning item's places.
    target->TakeRestoreRecords(*item);
    for (CObject* page : item->TakeBackgroundUsers()) target->AddBackgroundUser(page);
    item.reset();
  } else {
    item->SetRemoved(FALSE);
    target = item.get();
    PutItemAt(*this, std::move(item), position);
  }
  target->ApplyRestoreRecords();
  for (CObject* user : target->TakeBackgroundUsers()) {
    CPrjDocIterator pages(this);
    for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
      if (page != user) continue;
      CResContainer& back = page->GetPageData()->GetResContainer();
      back.BindOwned(page, target);
      back.SetResourceName(target->GetFileName());
    }
  }
  SetProjectModified(TRUE, TRUE);
  return target;
}

void CPrjDoc::CollectResourceNames(CStringArray& names) {
  names.RemoveAll();
  CPrjDocIterator it(this);
  for (CResourceItem* item = it.GetFirstResource(); item; item = it.GetNextResource()) names.Add(item->GetFileName());
  if (pnlIsPropSupport(1634, 0, -1, "") != 2) return;
  ForEachPageObject(*this, [&](CPrjItem&, CDrawObj& object) {
    for (CDrawObjPropStateList* list : {object.GetInactiveStateList(), object.GetActiveStateList()}) {
      if (!list) continue;
      for (POSITION pos = list->GetHeadPosition(); pos;) {
        const auto* state = static_cast<const CDrawObjPropState*>(list->GetNext(pos));
        const CString name = state->GetImageName();
        if (EndsWithNoCase(name, ".ao")) names.Add(FileNameOf(name));
      }
    }
  });
}

std::unique_ptr<CAction> CPrjDoc::MakeResourceAddedAction(CResourceItem* item, int) {
  if (!item) return nullptr;
  return std::make_unique<CActionResItem>(*this, item);
}
