#include "qvdocument/prjdoc.h"

#include "qvdocument/prjitem.h"

IMPLEMENT_DYNAMIC(CPrjDoc, CObject)
IMPLEMENT_DYNAMIC(CPrjItem, CObject)

void CPrjDoc::RegisterKelvoObjectId(CObject* owner, int id) {
  if (id > 0) m_kelvoIds[id] = owner;
}

void CPrjDoc::UnregisterKelvoObjectId(int id) {
  if (id > 0) m_kelvoIds.erase(id);
}

CObject* CPrjDoc::FindKelvoObject(int id) const {
  const auto it = m_kelvoIds.find(id);
  return it == m_kelvoIds.end() ? nullptr : it->second;
}
