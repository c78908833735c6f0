// Object classes of the tests: an object that makes its two state lists
// the way the object classes do, and chooses its record form from the
// archive as they do.
#pragma once

#include <memory>

#include "qvmodel/drawrect.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordform.h"

class CTestObject : public CDrawRect {
  DECLARE_SERIAL(CTestObject)
 public:
  CTestObject() { MakeStates(); }
  explicit CTestObject(const CRect& rect) : CDrawRect(rect) { MakeStates(); }
  int GetClassID() const override { return 5; }

  void Serialize(CArchive& ar) override {
    qv::model::SerializeInRecordForm(ar, {.tagged = [&] { SerializeTaggedFormat(ar); },
                                          .current = [&] { SerializeCurrentFormat(ar); },
                                          .legacy = [&] { CDrawRect::Serialize(ar); }});
  }

  CDrawObjPropState* Inactive() { return GetInactivePropState(0); }
  CDrawObjPropState* Active() { return GetActivePropState(0); }

 private:
  void MakeStates() {
    auto inactive = std::make_unique<CDrawObjPropStateList>(0);
    auto active = std::make_unique<CDrawObjPropStateList>(1);
    auto* a = new CDrawRectPropState(this, 0);
    a->SetMode(0);
    inactive->AddState(a);
    auto* b = new CDrawRectPropState(this, 1);
    b->SetMode(0);
    active->AddState(b);
    SetInactiveStateList(std::move(inactive));
    SetActiveStateList(std::move(active));
    SelectInactiveState(0);
    SelectActiveState(0);
  }
};

// A serializable object of any of a few type ids, as the clipboard carries
// them: the type id travels in the record's main join name field's place
// (the object's option value P).
class CTestKind : public CDrawRect {
  DECLARE_SERIAL(CTestKind)
 public:
  CTestKind() = default;
  CTestKind(int type, const CRect& rect) : CDrawRect(rect) { m_nOptionP = type; }
  int GetClassID() const override { return m_nOptionP; }
  void Serialize(CArchive& ar) override {
    SerializeCurrentFormat(ar);
    if (ar.IsStoring())
      ar << m_nOptionP;
    else
      ar >> m_nOptionP;
  }
};
