// The object class of the object-list fuzz target and its seed writer: an
// object as the object classes are built, its record in the form the
// archive asks for, then its inactive and active states.
#pragma once

#include <memory>

#include "qvarchive/archive.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordform.h"

class CFuzzObject : public CDrawRect {
  DECLARE_SERIAL(CFuzzObject)
 public:
  void Serialize(CArchive& ar) override {
    qv::model::SerializeInRecordForm(ar, {.tagged = [&] { SerializeTaggedFormat(ar); },
                                          .current = [&] { SerializeCurrentFormat(ar); },
                                          .legacy = [&] { CDrawRect::Serialize(ar); }});
    if (ar.IsLoading()) {
      ReadStates(ar, 0);
      ReadStates(ar, 1);
    } else {
      WriteStates(ar, GetInactiveStateList());
      WriteStates(ar, GetActiveStateList());
    }
  }

 private:
  static void WriteStates(CArchive& ar, CDrawObjPropStateList* list) {
    ar.WriteCount(list ? static_cast<ULONGLONG>(list->GetCount()) : 0);
    if (!list) return;
    for (POSITION pos = list->GetHeadPosition(); pos;) ar << list->GetNext(pos);
  }

  void Keep(std::unique_ptr<CDrawObjPropStateList> list, int active) {
    if (active)
      SetActiveStateList(std::move(list));
    else
      SetInactiveStateList(std::move(list));
  }

  void ReadStates(CArchive& ar, int active) {
    auto list = std::make_unique<CDrawObjPropStateList>(active);
    size_t count = ar.ReadCheckedCount(2, "of states");
    try {
      while (count--) {
        std::unique_ptr<CObject> state = ar.ReadOwnedObject(RUNTIME_CLASS(CDrawObjPropState));
        if (state) list->AddState(static_cast<CDrawObjPropState*>(state.release()));
      }
    } catch (...) {
      Keep(std::move(list), active);
      throw;
    }
    Keep(std::move(list), active);
    SelectInactiveState(0);
    SelectActiveState(0);
  }
};
