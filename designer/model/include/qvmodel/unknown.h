// CUnknown: the page object that stands in for an object the project
// cannot hold (a type id without a class, or a kind the panel does not
// support). It keeps the position, the name of the kind it replaces and
// that kind's type id.
#pragma once

#include "qvmodel/drawrect.h"

class CUnknown : public CDrawRect {
  DECLARE_SERIAL(CUnknown)
 public:
  // The placeholder made by its run-time class: (0x8000, "Unknown").
  CUnknown();
  CUnknown(int typeCode, const CString& typeName);
  CUnknown(const CRect& rect, int typeCode, const CString& typeName, CDrawObj* replaced);
  ~CUnknown() override = default;

  // Type id of every placeholder.
  static constexpr int kClassId = 0x8000;

  // Legacy documents (below 2200): the rectangle's legacy step, then the
  // type name and the replaced type id; otherwise the current field list.
  void Serialize(CArchive& ar) override;
  // Gives the object the two state lists with one plain state each, when
  // it lacks them.
  void CreateDefaultStates() override;
  int GetClassID() const override { return kClassId; }
  void SerializeCurrentFormat(CArchive& ar) override;

  // Turns the placeholder into an object of the kind it replaced once the
  // project's panel supports that kind (only on a page).
  void ReplaceIfSupported();

  const CString& GetTypeNameText() const { return m_strTypeName; }
  int GetTypeCode() const { return m_nTypeCode; }
  int GetReplacedClassId() const { return m_nReplacedClassId; }

 private:
  CString m_strTypeName;
  int m_nTypeCode = kClassId;
  int m_nReplacedClassId = 0;
};
