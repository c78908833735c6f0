/*
 * Keeps page objects in pointer lists, reads and writes them through an archive, and walks them
 * with iterators. CObjectList owns its objects and deletes them, while CObjectSelection and the
 * iterators take entries out without deleting them. Reading a CObjectList also notes its subpage
 * references, so that RelinkSubpageRefs can connect them to pages later without another full walk.
 * That note holds raw pointers and is dropped by the list's own changing methods. The iterators
 * made by CObjectIterator share one global position, through which one of them can continue where
 * another stopped.
 */
#include "qvmodel/objectlist.h"

#include <optional>

#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordutil.h"

IMPLEMENT_DYNCREATE(CObjectList, CObject)
IMPLEMENT_DYNCREATE(CObjectSelection, CObList)

namespace {

// The cast is unchecked, so these lists may hold nothing but page objects; ReadObjects asks for
// that class when it loads them.
CDrawObj* AsDrawObj(CObject* object) { return static_cast<CDrawObj*>(object); }

// Reads the objects of a list in the list's archive form. Every element
// is a new object (an object stored twice is refused) of a page-object
// class; a null entry, which no list writes, is refused as damage. On
// failure the objects read so far stay in `out` and the error is passed on.
void ReadObjects(CArchive& ar, CObList& out) {
  // Every object takes at least its two-byte tag.
  size_t count = ar.ReadCheckedCount(2, "of page objects");
  // Every object built asks the panel for the same defaults of its kind
  // (remembered for the whole project when its reader opened a scope).
  std::optional<qv::model::PanelAnswerScope> answers;
  // A scope that is already open is left in charge; otherwise this one lasts until the function
  // returns.
  if (!qv::model::PanelAnswerScope::IsOpen()) answers.emplace();
  while (count--) {
    std::unique_ptr<CObject> object = ar.ReadRequiredObject(RUNTIME_CLASS(CDrawObj), "a page object");
    out.AddTail(object.release());
  }
}

}  // namespace

// ---- CObjectList -------------------------------------------------------------

CObjectList::~CObjectList() { RemoveAll(); }

// The note of references is dropped first because its pointers are about to become invalid. Each
// object leaves the list before it is deleted.
void CObjectList::RemoveAll() {
  m_bReadReferencesKnown = false;
  while (!m_list.IsEmpty()) {
    CDrawObj* object = AsDrawObj(m_list.RemoveHead());
    // A script's engine is shut down while the object is still whole, before its destructor runs.
    if (object->GetClassID() == 35) {
      if (auto* script = dynamic_cast<CScriptEngineOwner*>(object)) script->ShutdownScriptEngine();
    }
    delete object;
  }
}

namespace {
// Type ids of the objects that refer to a subpage.
bool IsSubpageReference(int id) { return id == 10 || id == 90; }
}  // namespace

// The list takes over the object and gives it its own page. Clearing the flag makes the next
// relinking walk the real list, where the new object is included.
POSITION CObjectList::AddTail(CDrawObj* object) {
  m_bReadReferencesKnown = false;
  object->SetPageItem(m_pPageItem);
  return m_list.AddTail(object);
}

POSITION CObjectList::AddHead(CDrawObj* object) {
  m_bReadReferencesKnown = false;
  object->SetPageItem(m_pPageItem);
  return m_list.AddHead(object);
}

// The old object goes back to the caller as a unique_ptr, so ignoring the result deletes it. A
// null position throws before anything is changed.
std::unique_ptr<CDrawObj> CObjectList::SetAt(POSITION pos, CDrawObj* object) {
  if (!pos) throw CException("Invalid argument: no list position.");
  m_bReadReferencesKnown = false;
  object->SetPageItem(m_pPageItem);
  std::unique_ptr<CDrawObj> replaced(AsDrawObj(m_list.GetAt(pos)));
  m_list.SetAt(pos, object);
  return replaced;
}

// Only the entry is removed; the object lives on and the caller has to take care of it. FALSE
// means that it was not in the list.
BOOL CObjectList::Remove(CDrawObj* object) {
  POSITION pos = m_list.Find(object);
  if (!pos) return FALSE;
  m_bReadReferencesKnown = false;
  m_list.RemoveAt(pos);
  return TRUE;
}

// The position counts from 1: n = 1 inserts behind the first entry and n = GetCount() at the end.
// Zero is refused, so a new head needs AddHead.
BOOL CObjectList::InsertAfterIndex(int n, CDrawObj* object) {
  if (n < 1 || n > GetCount()) return FALSE;
  m_bReadReferencesKnown = false;
  m_list.InsertAfter(m_list.FindIndex(n - 1), object);
  return TRUE;
}

POSITION CObjectList::FindObject(const CDrawObj* object) const {
  if (m_list.IsEmpty()) return nullptr;
  return m_list.Find(object);
}

int CObjectList::IndexOf(const CDrawObj* object) const {
  if (m_list.IsEmpty()) return 0;
  int index = 0;
  // GetNext has already moved pos when the comparison is made, but index grows only after a
  // mismatch, so it still names the entry compared.
  for (POSITION pos = m_list.GetHeadPosition(); pos; ++index)
    if (m_list.GetNext(pos) == object) return index;
  return -1;
}

void CObjectList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Every object written asks the panel the same questions of its kind.
    qv::model::PanelAnswerScope answers;
    m_list.Serialize(ar);
    return;
  }
  // The flag stays off until the note below is complete. If reading throws, relinking falls back
  // to the full walk.
  m_bReadReferencesKnown = false;
  // New objects are appended, so objects already in the list stay, and the loop below covers both.
  ReadObjects(ar, m_list);
  // The objects are at hand here; noting those that refer to a subpage
  // spares the relinking after the read a walk over every object.
  m_nReadReferences = 0;
  m_readReferences.clear();
  for (POSITION pos = m_list.GetHeadPosition(); pos;) {
    CDrawObj* object = AsDrawObj(m_list.GetNext(pos));
    object->SetPageItem(m_pPageItem);
    const int id = object->GetClassID();
    if (!IsSubpageReference(id)) continue;
    // Types 10 and 90 are both counted, but only type 10 is noted for linking.
    ++m_nReadReferences;
    if (id == 10) m_readReferences.push_back(object);
  }
  m_bReadReferencesKnown = true;
}

// Replaces the content with clones that belong to this list and its page. An object whose Clone
// gives null is left out, so the copy can be shorter than the source.
CObjectList& CObjectList::CopyFrom(const CObjectList& other) {
  // Without this test, RemoveAll would delete the very objects that are to be copied.
  if (&other == this) return *this;
  RemoveAll();
  for (POSITION pos = other.m_list.GetHeadPosition(); pos;) {
    CDrawObj* source = AsDrawObj(other.m_list.GetNext(pos));
    CDrawObj* copy = source->Clone(nullptr);
    if (!copy) continue;
    if (source->GetClassID() == 10) {
      auto* sourceRef = dynamic_cast<CSubpageReference*>(source);
      auto* copyRef = dynamic_cast<CSubpageReference*>(copy);
      // The clone points to the same subpage as its source; the subpage itself is not copied.
      if (sourceRef && copyRef) copyRef->SetSubpage(sourceRef->GetSubpage());
    }
    AddTail(copy);
  }
  return *this;
}

// Connects references to the pages of the wrappers by exact name and compares two counts. With two
// references of type 10, of which only one finds its wrapper, the counts are 2 and 1 and the
// answer is FALSE. The wrapper list must hold only CPageWrapper entries, since the cast is
// unchecked.
BOOL CObjectList::RelinkSubpageRefs(const CObList& wrappers) {
  int references = 0;
  int relinked = 0;
  const auto relink = [&](CDrawObj* object) {
    auto* ref = dynamic_cast<CSubpageReference*>(object);
    if (!ref) return;
    for (POSITION w = wrappers.GetHeadPosition(); w;) {
      const auto* wrapper = static_cast<const CPageWrapper*>(wrappers.GetNext(w));
      if (wrapper->m_strPageName == ref->GetSubpageName()) {
        ++relinked;
        ref->SetSubpage(wrapper->m_pPageItem);
      }
    }
  };
  // After an undisturbed read the noted pointers are still valid, and the walk over all objects
  // can be skipped.
  if (m_bReadReferencesKnown) {
    references = m_nReadReferences;
    for (CDrawObj* object : m_readReferences) relink(object);
    return references == relinked ? TRUE : FALSE;
  }
  for (POSITION pos = m_list.GetHeadPosition(); pos;) {
    CDrawObj* object = AsDrawObj(m_list.GetNext(pos));
    const int id = object->GetClassID();
    if (!IsSubpageReference(id)) continue;
    ++references;
    if (id == 10) relink(object);
  }
  return references == relinked ? TRUE : FALSE;
}

// Counts objects, not uses: one with the resource in several states counts once. Scripts are left
// out here although UsesResource can answer for them.
int CObjectList::CountResourceUsers(const CObjectResource* resource) const {
  int count = 0;
  for (POSITION pos = m_list.GetHeadPosition(); pos;) {
    CDrawObj* object = AsDrawObj(m_list.GetNext(pos));
    if (object->GetClassID() != 35 && UsesResource(resource, object)) ++count;
  }
  return count;
}

namespace {
// A state answers for the image currently selected in it, so checking both means selecting each in
// turn.
bool ListUses(CDrawObjPropStateList* list, const CObjectResource* resource, bool bothImages) {
  if (!list) return false;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (!bothImages) {
      if (state->GetResourceItem() == resource) return true;
      continue;
    }
    for (int image = 0; image < 2; ++image) {
      state->SelectImage(image);
      if (state->GetResourceItem() == resource) return true;
    }
  }
  return false;
}
}  // namespace

// The type decides where to look: 17 and 18 in both images of the inactive states, 19 in the
// inactive states, 20 in the inactive and active ones.
BOOL CObjectList::UsesResource(const CObjectResource* resource, CDrawObj* object) {
  if (!resource || !object) return FALSE;
  switch (object->GetClassID()) {
    case 17:
    case 18: return ListUses(object->GetInactiveStateList(), resource, true);
    case 19: return ListUses(object->GetInactiveStateList(), resource, false);
    case 20:
      return ListUses(object->GetInactiveStateList(), resource, false) ||
             ListUses(object->GetActiveStateList(), resource, false);
    // These types are matched by the resource's file name, the ones above by the resource pointer.
    case 25:
    case 32:
    case 33:
    case 35:
      // Animations and scripts name their image files themselves.
      if (auto* user = dynamic_cast<const CImageFileUser*>(object)) return user->UsesImageFile(resource->GetFileName());
      return FALSE;
    default: return FALSE;
  }
}

// ---- CObjectIterator -----------------------------------------------------------

namespace {
// One position serves all iterators of this class, whatever list they walk. A continuing iterator
// therefore needs the last step to have been made on its own list.
POSITION g_sharedPosition = nullptr;
}

CObjectIterator::CObjectIterator(CObjectList* owner, BOOL continueShared)
    : m_pList(&owner->GetList()), m_bContinue(continueShared) {}

CObjectIterator::CObjectIterator(CObList* list, BOOL continueShared) : m_pList(list), m_bContinue(continueShared) {}

POSITION CObjectIterator::SharedPosition() { return g_sharedPosition; }

// Each step stores the position of the following entry, both here and in the shared one. An empty
// list leaves both as they were.
CDrawObj* CObjectIterator::First() {
  if (m_pList->IsEmpty()) return nullptr;
  m_pos = m_pList->GetHeadPosition();
  CDrawObj* object = AsDrawObj(m_pList->GetNext(m_pos));
  g_sharedPosition = m_pos;
  return object;
}

// With entries a, b and c, First on one iterator returns a, and Next on a second, continuing one
// returns b.
CDrawObj* CObjectIterator::Next() {
  if (m_bContinue) m_pos = g_sharedPosition;
  if (!m_pos) return nullptr;
  CDrawObj* object = AsDrawObj(m_pList->GetNext(m_pos));
  g_sharedPosition = m_pos;
  return object;
}

CDrawObj* CObjectIterator::Last() {
  if (m_pList->IsEmpty()) return nullptr;
  m_pos = m_pList->GetTailPosition();
  CDrawObj* object = AsDrawObj(m_pList->GetPrev(m_pos));
  g_sharedPosition = m_pos;
  return object;
}

// The stored position is the entry to return next, not the last one returned: directly after First
// on a, b and c, Prev gives b.
CDrawObj* CObjectIterator::Prev() {
  if (m_bContinue) m_pos = g_sharedPosition;
  if (!m_pos) return nullptr;
  CDrawObj* object = AsDrawObj(m_pList->GetPrev(m_pos));
  g_sharedPosition = m_pos;
  return object;
}

// Takes the entry out without deleting the object. Both positions are moved first because RemoveAt
// makes the entry's position invalid; after removing the tail they are null, which ends the walk.
void CObjectIterator::Remove(CDrawObj* object) {
  if (m_pList->IsEmpty()) return;
  POSITION pos = m_pList->Find(object);
  if (!pos) return;
  // Positions that stand on the entry step past it before it goes.
  if (m_pos == pos) {
    POSITION next = pos;
    m_pList->GetNext(next);
    m_pos = next;
  }
  if (g_sharedPosition == pos) {
    POSITION next = pos;
    m_pList->GetNext(next);
    g_sharedPosition = next;
  }
  m_pList->RemoveAt(pos);
}

void CObjectIterator::AddTail(CDrawObj* object) { m_pList->AddTail(object); }

// ---- CDrawObjIterator -------------------------------------------------------------

CDrawObj* CDrawObjIterator::First() {
  // This iterator keeps its position to itself, so walks can be nested without disturbing each
  // other. The checked cast gives null for an entry of another class.
  if (m_pList->IsEmpty()) return nullptr;
  m_pos = m_pList->GetHeadPosition();
  return DYNAMIC_DOWNCAST(CDrawObj, m_pList->GetNext(m_pos));
}

CDrawObj* CDrawObjIterator::Last() {
  if (m_pList->IsEmpty()) return nullptr;
  m_pos = m_pList->GetTailPosition();
  return DYNAMIC_DOWNCAST(CDrawObj, m_pList->GetPrev(m_pos));
}

CDrawObj* CDrawObjIterator::Next() {
  if (!m_pos) return nullptr;
  return DYNAMIC_DOWNCAST(CDrawObj, m_pList->GetNext(m_pos));
}

CDrawObj* CDrawObjIterator::Prev() {
  if (!m_pos) return nullptr;
  return DYNAMIC_DOWNCAST(CDrawObj, m_pList->GetPrev(m_pos));
}

// ---- CObjectSelection ----------------------------------------------------------------

void CObjectSelection::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CObList::Serialize(ar);
    return;
  }
  // The objects are read into a local list first, so a failed read deletes just the new ones and
  // leaves the selection unchanged.
  CObList read;
  try {
    ReadObjects(ar, read);
  } catch (...) {
    while (!read.IsEmpty()) delete read.RemoveHead();
    throw;
  }
  // This copies the pointers only; the local list goes away without deleting the objects, which
  // now belong to the selection's entries.
  AddTail(&read);
  m_pDocument = qv::model::ArchiveProject(ar);
}

void CObjectSelection::SetPageItem(CObjectPage* pageItem) {
  for (POSITION pos = GetHeadPosition(); pos;) AsDrawObj(GetNext(pos))->SetPageItem(pageItem);
}

// The old object is not deleted, and nothing happens if it is not selected.
void CObjectSelection::ReplaceObject(CDrawObj* oldObject, CDrawObj* newObject) {
  if (POSITION pos = Find(oldObject)) SetAt(pos, newObject);
}

// Deselects the object but leaves it alive.
void CObjectSelection::Remove(CDrawObj* object) {
  if (POSITION pos = Find(object)) RemoveAt(pos);
}

POSITION CObjectSelection::Append(CDrawObj* object) { return AddTail(object); }

// The head of the list is the primary object, so the order of adding decides which one it is.
CDrawObj* CObjectSelection::GetPrimary() const { return IsEmpty() ? nullptr : AsDrawObj(GetHead()); }

BOOL CObjectSelection::IsPrimary(const CDrawObj* object) const {
  return (!IsEmpty() && GetHead() == object) ? TRUE : FALSE;
}

BOOL CObjectSelection::HasTextObject() const {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (AsDrawObj(GetNext(pos))->HasText()) return TRUE;
  return FALSE;
}

BOOL CObjectSelection::HasPushButton() const {
  for (POSITION pos = GetHeadPosition(); pos;)
    if (AsDrawObj(GetNext(pos))->GetClassID() == 20) return TRUE;
  return FALSE;
}

// Asks and remembers in one step, separately for two sets: GroupSeen(7, 0) gives FALSE the first
// time and TRUE the second, while GroupSeen(7, 1) still starts with FALSE. Any other set number
// gives FALSE and records nothing.
BOOL CObjectSelection::GroupSeen(int groupId, int set) {
  if (set != 0 && set != 1) return FALSE;
  CArray<int, int>& ids = m_groupSets[set];
  for (int id : ids)
    if (id == groupId) return TRUE;
  ids.Add(groupId);
  return FALSE;
}
