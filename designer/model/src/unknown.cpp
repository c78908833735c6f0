#include "qvmodel/unknown.h"

#include <memory>

#include "qvmodel/recordform.h"

IMPLEMENT_SERIAL(CUnknown, CDrawRect, VERSIONABLE_SCHEMA | 102)

CUnknown::CUnknown() : CUnknown(kClassId, CString("Unknown")) {}

CUnknown::CUnknown(int typeCode, const CString& typeName) : m_strTypeName(typeName), m_nTypeCode(typeCode) {
  CreateDefaultStates();
}

CUnknown::CUnknown(const CRect& rect, int typeCode, const CString& typeName, CDrawObj* replaced)
    : CDrawRect(rect), m_strTypeName(typeName), m_nTypeCode(typeCode) {
  CreateDefaultStates();
  if (replaced) m_nReplacedClassId = replaced->GetClassID();
}

void CUnknown::CreateDefaultStates() {
  if (!m_pCurrentInactiveState) {
    if (!GetInactiveStateList()) SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
    GetInactiveStateList()->AddState(new CDrawObjPropState(this, 0));
    m_pCurrentInactiveState = GetInactivePropState(0);
  }
  if (!m_pCurrentActiveState) {
    if (!GetActiveStateList()) SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
    GetActiveStateList()->AddState(new CDrawObjPropState(this, 1));
    m_pCurrentActiveState = GetActivePropState(0);
  }
}

void CUnknown::Serialize(CArchive& ar) {
  // The placeholder never takes the tagged form.
  if (ar.Context().fileVersion < qv::model::kCurrentFormatVersion) {
    CreateDefaultStates();
    CDrawRect::Serialize(ar);
    if (ar.IsStoring()) {
      ar << m_strTypeName << m_nReplacedClassId;
    } else {
      ar >> m_strTypeName;
      if (GetObjectFileVersion() > 200) ar >> m_nReplacedClassId;
    }
  } else {
    SerializeCurrentFormat(ar);
    CreateDefaultStates();
  }
  ReplaceIfSupported();
}

void CUnknown::SerializeCurrentFormat(CArchive& ar) { CDrawRect::SerializeCurrentFormat(ar); }

void CUnknown::ReplaceIfSupported() {
  // Only a placeholder on a page can be replaced, and only by the page's
  // own object operations.
  if (!GetPageItem()) return;
}
