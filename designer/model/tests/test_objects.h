// Object classes of the tests: an object that makes its two state lists
// the way the object classes do, and chooses its record form from the
// archive as they do.
#pragma once

#include <memory>

#include "qvmodel/drawrect.h"
#include "qvmodel/recordform.h"

class CTestObject : public CDrawRect {
  DECLARE_SERIAL(CTestObject)
 public:
  CTestObject() { MakeStates(); }
  explicit CTestObject(const CRect& rect) : CDrawRect(rect) { MakeStates(); }
  int GetClassID() const override { return 5; }

  void Serialize(CArchive& ar) override {
    switch (qv::model::ChooseObjectRecordForm(ar)) {
      case qv::model::ObjectRecordForm::tagged:
        SerializeTaggedFormat(ar);
        break;
      case qv::model::ObjectRecordForm::current:
        SerializeCurrentFormat(ar);
        break;
      default:
        CDrawRect::Serialize(ar);
        break;
    }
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
