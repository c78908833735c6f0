// Join sounds: the objects that press one join and the pages whose page
// join it is share one sound.
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/soundobj.h"

namespace {

// Every object of every page, in document order.
template <class F>
bool ForEachObject(CPrjDoc& document, F f) {
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    CObList& list = *page->GetDrawObjList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
      if (object && !f(*object)) return false;
    }
  }
  return true;
}

}  // namespace

void CPrjItem::SetPageSound(int sound) { GetPageData()->m_nPageSound = sound; }

int CPrjItem::HasSoundWithJoin(int join) const {
  CObList& list = *const_cast<CPrjItem*>(this)->GetDrawObjList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
    if (object && object->GetClassID() == 26 && object->GetMainJoin() == join) return 1;
  }
  return 0;
}

int CPrjItem::CollectSoundJoins(CObList& joins) const {
  int appended = 0;
  CObList& list = *const_cast<CPrjItem*>(this)->GetDrawObjList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
    if (!object || object->GetClassID() != 26 || object->GetMainJoin() <= 0) continue;
    joins.AddTail(new CJoinNumber(object->GetMainJoin(), CString()));
    appended = 1;
  }
  return appended;
}

int CPrjItem::FindSoundObject(const CString& name, int join, BOOL& joinClash) const {
  CObList& list = *const_cast<CPrjItem*>(this)->GetDrawObjList();
  // From the topmost object down.
  for (POSITION pos = list.GetTailPosition(); pos;) {
    auto* sound = dynamic_cast<CSoundObj*>(static_cast<CDrawObj*>(list.GetPrev(pos)));
    if (!sound) continue;
    if (sound->GetSoundName().CompareNoCase(name) == 0) return 1;
    if (join != 0 && sound->GetMainJoin() == join) joinClash = TRUE;
  }
  return 0;
}

int CPrjDoc::SyncSoundsForJoin(CDrawObj* object, BOOL takeFromOthers) {
  if (!object) return 0;
  const int join = object->GetPrimaryJoin();
  const int sound = object->GetSoundNumber();
  const CObject* data = object->GetSoundData();
  ForEachObject(*this, [&](CDrawObj& other) {
    if (!other.CanCarrySound() || other.GetPrimaryJoin() != join) return true;
    if (takeFromOthers) {
      // The first object of the join gives its sound (the object itself
      // gives nothing new).
      if (&other == object) return true;
      object->SetSoundNumber(other.GetSoundNumber());
      object->SetSoundData(other.GetSoundData());
      return false;
    }
    other.SetSoundNumber(sound);
    other.SetSoundData(data);
    return true;
  });
  return SetPageSoundForJoin(join, object->GetSoundNumber(), FALSE);
}

int CPrjDoc::SetPageSoundForJoin(int join, int sound, BOOL alsoObjects) {
  int matched = 0;
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->GetPageData()->GetJoin().GetNumber() != join) continue;
    page->SetPageSound(sound);
    matched = 1;
  }
  if (alsoObjects) {
    ForEachObject(*this, [&](CDrawObj& object) {
      if (object.CanCarrySound() && object.GetPrimaryJoin() == join) {
        object.SetSoundNumber(sound);
        matched = 1;
      }
      return true;
    });
  }
  return matched;
}

void CPrjDoc::ResetSoundsForJoin(int join) {
  ForEachObject(*this, [&](CDrawObj& object) {
    if (object.CanCarrySound() && object.GetPrimaryJoin() == join) {
      object.SetSoundNumber(1);
      object.SetSoundData(nullptr);
    }
    return true;
  });
}
