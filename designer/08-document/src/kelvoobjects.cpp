// The project's index of Kelvo Graphics objects, kept by the document:
// filled when the project opens, added to when a control is dropped on a
// page, taken from when one is removed.
#include <cstdlib>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/docutil.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvproperties/property.h"

namespace {

constexpr char kIndexDummyPage[] = "~DummyFlashPage";

int IndexNumber(const CProperty* node, const char* name) {
  const CProperty* row = node ? node->FindPropertyByName(name, 1) : nullptr;
  return row ? std::atoi(row->GetValue().GetString()) : 0;
}

CString IndexText(const CProperty* node, const char* name) {
  const CProperty* row = node ? node->FindPropertyByName(name, 1) : nullptr;
  return row ? row->GetValue() : CString();
}

// The project's data source of that uid (directly under "DataSources").
const CProperty* IndexDataSource(const CProperty* sources, int uid) {
  CString name;
  name.Format("DataSource uid=\"%d\"", uid);
  const CProperty* source = sources ? sources->FindPropertyByDisplayName(name) : nullptr;
  return source && source->GetParent() == sources ? source : nullptr;
}

}  // namespace

CString CPrjKelvo::GetDataSourceName(int id) {
  const CProperty* root = m_document.GetProjectSWF().PropertyRoot;
  const CProperty* sources = root ? root->FindPropertyByName("DataSources", 1) : nullptr;
  const int count = IndexNumber(sources, "DataSourceCount");
  for (int uid = 0; uid <= count; ++uid)
    if (const CProperty* source = IndexDataSource(sources, uid); source && IndexNumber(source, "ControlJoin") == id)
      return source->GetName();
  return CString();
}

void CPrjKelvo::RebuildKelvoObjectTables() {
  m_objectTable.Clear();
  for (CPrjItem* page : PageItems()) {
    if (!page->IsFlashPage() || page->GetPageName() == kIndexDummyPage) continue;
    for (const auto& child : page->GetFlashContainer().Children()) {
      if (child->Removed || !child->PropertyRoot) continue;
      if (child->PropertyRoot->FindPropertyByName("ControlJoin", 1))
        m_objectTable.AddKelvoObjectRecordFromControl(child->PropertyRoot, page->GetPageName(), child->Guid);
      else if (const int number = m_objectTable.AddNamedObjectRecord(child->PropertyRoot, page->GetPageName()))
        child->KelvoObjectId = number;
    }
  }
  // The project's data sources that carry an id.
  const CProperty* root = m_document.GetProjectSWF().PropertyRoot;
  const CProperty* sources = root ? root->FindPropertyByName("DataSources", 1) : nullptr;
  const int count = IndexNumber(sources, "DataSourceCount");
  for (int uid = 1; uid <= count; ++uid) {
    const CProperty* source = IndexDataSource(sources, uid);
    const int id = IndexNumber(source, "ControlJoin");
    if (source && id > 0)
      m_objectTable.AppendEntry(
          {GetDataSourceName(id), "", IndexText(source, "FriendlyName"), id, kIndexDummyPage, IndexText(source, "DSPGUID")});
  }
}

void CPrjKelvo::RegisterObjectNames(mySWF& record, CPrjItem* page) {
  if (const int number = m_objectTable.AddNamedObjectRecord(record.PropertyRoot, page ? page->GetPageName() : CString()))
    record.KelvoObjectId = number;
}

void CPrjKelvo::RegisterAddedKelvoObject(mySWF& record, CPrjItem* page) {
  CProperty* root = record.PropertyRoot;
  if (!root || !root->FindPropertyByName("ControlJoin", 1)) return;
  if (record.Guid.IsEmpty()) record.Guid = qv::document::NewGuidText();
  if (CProperty* name = root->FindPropertyByName("ObjectName", 1))
    name->SetValue(MakeUniqueName(name->GetValue(), [&](const CString& n) {
      return !m_objectTable.IsKelvoObjectNameFree(n, 0) || IsObjectNameTaken(n, &record);
    }));
  m_objectTable.AddKelvoObjectRecordFromControl(root, page ? page->GetPageName() : CString(), record.Guid);
}

void CPrjKelvo::ForgetKelvoObject(const CString& guid, int objectNumber, CPrjItem* page) {
  m_objectTable.RemoveKelvoObjectRecord(guid, page ? page->GetPageName() : CString());
  if (objectNumber > 0) m_objectTable.RemoveNamedObjectRecords(objectNumber);
}
