// The project's index of Kelvo Graphics objects, kept by the document:
// filled when the project opens, added to when a control is dropped on a
// page, taken from when one is removed.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvbridge/flashcontainer.h"
#include "qvcore/paths.h"
#include "qvbridge/myswf.h"
#include "qvdocument/docutil.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvproperties/property.h"

namespace {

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
  for (CPrjItem* page : PageItems())
    if (page->IsFlashPage() && page->GetPageName() != CPrjItem::kDummyFlashPage) RegisterPageKelvoObjects(*page, false);
  // The project's data sources that carry an id.
  const CProperty* root = m_document.GetProjectSWF().PropertyRoot;
  const CProperty* sources = root ? root->FindPropertyByName("DataSources", 1) : nullptr;
  const int count = IndexNumber(sources, "DataSourceCount");
  for (int uid = 1; uid <= count; ++uid) {
    const CProperty* source = IndexDataSource(sources, uid);
    const int id = IndexNumber(source, "ControlJoin");
    if (source && id > 0)
      m_objectTable.AppendEntry({GetDataSourceName(id), "", IndexText(source, "FriendlyName"), id,
                                 CPrjItem::kDummyFlashPage, IndexText(source, "DSPGUID")});
  }
}

void CPrjKelvo::RegisterPageKelvoObjects(CPrjItem& page, bool keepNumbers) {
  for (const auto& child : page.GetFlashContainer().Children()) {
    if (child->Removed || !child->PropertyRoot) continue;
    if (child->PropertyRoot->FindPropertyByName("ControlJoin", 1)) {
      m_objectTable.AddKelvoObjectRecordFromControl(child->PropertyRoot, page.GetPageName(), child->Guid);
      continue;
    }
    const int number =
        keepNumbers && child->KelvoObjectId > 0
            ? m_objectTable.RestoreNamedObjectRecord(child->PropertyRoot, page.GetPageName(), child->KelvoObjectId)
            : m_objectTable.AddNamedObjectRecord(child->PropertyRoot, page.GetPageName());
    if (number) child->KelvoObjectId = number;
  }
}

int CPrjItem::ReleaseKelvoObjectIds() {
  CPrjDoc* document = GetDocument();
  if (!document || !IsFlashPage()) return 1;
  CKelvoObjectTable& table = document->GetKelvo().KelvoObjects();
  for (const auto& child : GetFlashContainer().Children()) {
    if (!child->PropertyRoot) continue;
    // A control with a Kelvo Object ID is indexed by its key on its page;
    // any other by its number.
    if (child->PropertyRoot->FindPropertyByName("ControlJoin", 1))
      table.RemoveKelvoObjectRecord(child->Guid, GetPageName());
    else if (child->KelvoObjectId > 0)
      table.RemoveNamedObjectRecords(child->KelvoObjectId);
  }
  return 1;
}

void CPrjItem::PruneKelvoObjectIds() {
  CPrjDoc* document = GetDocument();
  if (!document || !IsFlashPage()) return;
  CKelvoObjectTable& table = document->GetKelvo().KelvoObjects();
  const CString page = GetPageName();
  std::vector<CString> gone;
  for (const CKelvoObjectTable::Entry& entry : table.Entries()) {
    if (entry.page != page) continue;
    const auto& children = GetFlashContainer().Children();
    const bool carried = std::any_of(children.begin(), children.end(), [&](const std::unique_ptr<mySWF>& child) {
      return child->SwfId > 0 && !child->Removed && child->Guid == entry.key;
    });
    if (!carried) gone.push_back(entry.key);
  }
  for (const CString& key : gone) table.RemoveKelvoObjectRecord(key, page);
}

void CPrjKelvo::RegisterObjectNames(mySWF& record, CPrjItem* page) {
  if (const int number =
          m_objectTable.AddNamedObjectRecord(record.PropertyRoot, page ? page->GetPageName() : CString()))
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

// ---- Kelvo Object IDs edited, pasted and restored ---------------------------------------------

namespace {

constexpr int kIndexIdKind = 48;

// The number of a "DataSource uid=..." node, 0 for any other.
int DataSourceNumber(const CProperty* node) {
  const CString label = node ? node->GetDisplayName() : CString();
  const int at = label.Find("DataSource uid=\"");
  return at == 0 ? std::atoi(label.Mid(16).GetString()) : 0;
}

// The data source a row belongs to (a node above it), else null.
const CProperty* OwningDataSource(const CProperty* row) {
  for (const CProperty* node = row ? row->GetParent() : nullptr; node; node = node->GetParent())
    if (DataSourceNumber(node) > 0) return node;
  return nullptr;
}

CString FileTitleOf(const CString& path) {
  CString name = qv::FileNameOf(path);
  if (const int dot = name.ReverseFind('.'); dot > 0) name = name.Left(dot);
  return name;
}

}  // namespace

int CPrjKelvo::ValidateKelvoObjectIdEdit(CProperty* property, const CString& value) {
  // An id of 0 (none) is never refused.
  if (!property || std::atoi(value.GetString()) <= 0) return 1;
  const CProperty* owner = property->GetRoot() ? property->GetRoot() : property;
  const bool dataSource = IndexText(owner, "CategoryName") == "Project";
  const CProperty* editing = OwningDataSource(property);
  const int ownerNumber = DataSourceNumber(editing);
  auto refuse = [&](const CString& boxText, const CString& compileText) {
    if (IsCompiling())
      m_document.ReportCompileError(compileText);
    else
      MessageBox(boxText, MB_OK);
    return 0;
  };
  const CProperty* root = m_document.GetProjectSWF().PropertyRoot;
  const CProperty* sources = root ? root->FindPropertyByName("DataSources", 1) : nullptr;
  const int count = IndexNumber(sources, "DataSourceCount");
  for (int n = 1; n <= count; ++n) {
    const CProperty* source = IndexDataSource(sources, n);
    if (!source || source == editing || IndexNumber(source, "ControlJoin") <= 0) continue;
    if (IndexText(source, "ControlJoin") != value) continue;
    CString box, line;
    box.Format(
        "Please enter a different Kelvo Object ID number.\n Kelvo Object ID %s is assigned to project Data "
        "Source-%d",
        value.GetString(), n);
    line.Format("Project Data Source-%d Kelvo Object ID %s is assigned to project Data Source-%d", ownerNumber,
                value.GetString(), n);
    return refuse(box, line);
  }
  if (!dataSource) return 1;
  for (CPrjItem* page : PageItems()) {
    if (!page->IsFlashPage() || page->GetPageName() == CPrjItem::kDummyFlashPage ||
        page->GetPageName() == CPrjItem::kSoundManagerPage)
      continue;
    for (const auto& child : page->GetFlashContainer().Children()) {
      if (child->Removed || !child->PropertyRoot || !child->PropertyRoot->FindPropertyByName("ControlJoin", 1))
        continue;
      if (IndexText(child->PropertyRoot, "ControlJoin") != value) continue;
      const CString control = IndexText(child->PropertyRoot, "ControlName");
      CString box, line;
      box.Format(
          "Please enter a different Kelvo Object ID number.\nKelvo Object ID %s is assigned to control %s on "
          "page '%s'",
          value.GetString(), control.GetString(), page->GetPageName().GetString());
      line.Format("Project Data Source-%d Kelvo Object ID %s is assigned to control %s on page '%s'", ownerNumber,
                  value.GetString(), control.GetString(), page->GetPageName().GetString());
      return refuse(box, line);
    }
  }
  return 1;
}

void CPrjKelvo::ProcessPastedPageObjects(CPrjItem& page) {
  if (!page.IsFlashPage()) return;
  CPrjDoc* source = m_document.GetProgram().GetCopySourceDoc();
  const bool otherProject = source && source != &m_document;
  const CString title = FileTitleOf(m_document.GetProjectFilePath());
  for (const auto& child : page.GetFlashContainer().Children()) {
    CProperty* root = child->PropertyRoot;
    if (child->Removed || !root) continue;
    CProperty* join = root->FindPropertyByName("ControlJoin", 1);
    CProperty* name = root->FindPropertyByName("ObjectName", 1);
    if (join) {
      const CString idText = join->GetValue();
      const int id = std::atoi(idText.GetString());
      if (name && otherProject)
        m_objectTable.CheckPastedKelvoObject(root, idText, name->GetValue(), child->Guid, page.GetPageName(), title);
      if (id != 0) {
        CString text;
        text.Format("%d", id);
        join->SetValue(text);
      }
      if (child->Guid.IsEmpty()) child->Guid = qv::document::NewGuidText();
      m_objectTable.AddKelvoObjectRecordFromControl(root, page.GetPageName(), child->Guid);
    } else if (name) {
      name->SetValue(m_objectTable.MakeUniquePastedName(*name, false));
      if (const int number = m_objectTable.AddNamedObjectRecord(root, page.GetPageName()))
        child->KelvoObjectId = number;
    }
  }
}

int CPrjKelvo::ApplyPasteReassignments() {
  const std::vector<CKelvoObjectTable::PasteConflict> conflicts = m_objectTable.PasteConflicts();
  if (conflicts.empty()) return 0;
  CPrjDoc* source = m_document.GetProgram().GetCopySourceDoc();
  int changed = 0;
  bool said = false;
  for (const CKelvoObjectTable::PasteConflict& conflict : conflicts) {
    CPrjItem* page = m_document.FindPageByName(conflict.page);
    if (!page || !page->IsFlashPage()) continue;
    for (const auto& child : page->GetFlashContainer().Children()) {
      CProperty* root = child->PropertyRoot;
      if (child->Removed || !root || child->Guid != conflict.key) continue;
      // A new key: the clashing object is another object now.
      const CString key = qv::document::NewGuidText();
      m_objectTable.ChangeKelvoObjectRecordKey(child->Guid, key);
      child->Guid = key;
      CProperty* join = root->FindPropertyByName("ControlJoin", 1);
      CProperty* name = root->FindPropertyByName("ObjectName", 1);
      CString newId = join ? join->GetValue() : CString();
      if (conflict.reassignId && join) {
        const int id = m_objectTable.FindFreeKelvoObjectId();
        newId.Format("%d", id);
        join->SetValue(newId);
        m_objectTable.SetKelvoObjectRecordId(key, id);
      }
      // Pasted within the project an object keeps its name.
      const bool reassignName = conflict.reassignName && source != &m_document;
      CString newName = name ? name->GetValue() : CString();
      if (reassignName && name) {
        newName = m_objectTable.MakeUniqueKelvoObjectName(*name);
        name->SetValue(newName);
        m_objectTable.SetKelvoObjectRecordName(key, newName);
      }
      if (conflict.reassignId || reassignName) {
        CFlashContainer& container = page->GetFlashContainer();
        if (container.CanSend()) container.UpdateChildXml(*child);
        page->SetModified(TRUE);
        ++changed;
      }
      if (conflict.warning.IsEmpty()) continue;
      CString text = conflict.warning;
      if (conflict.reassignId && reassignName)
        text += "\nReassigning Kelvo Object ID to " + newId + " and Object Name to " + newName;
      else if (reassignName)
        text += "\nReassigning Kelvo Object ID " + newId + " and Object Name to " + newName;
      else
        text += "\nReassigning Kelvo Object ID to " + newId + " with Object Name " + newName;
      text += " for control " + conflict.controlName + " on page " + conflict.page + ".";
      m_document.LogMessage(text);
      said = true;
    }
  }
  if (said) ShowOutputLog(1);
  return changed;
}

void CPrjKelvo::RegisterPastedKelvoObject(mySWF& record, const mySWF& from, CPrjItem& page) {
  CProperty* root = record.PropertyRoot;
  if (!root) return;
  CPrjDoc* source = m_document.GetProgram().GetCopySourceDoc();
  const bool otherProject = source && source != &m_document;
  CProperty* name = root->FindPropertyByName("ObjectName", 1);
  // A control without an id has its unique name already: it is listed.
  if (!root->FindPropertyByName("ControlJoin", 1)) {
    if (name)
      if (const int number = m_objectTable.AddNamedObjectRecord(root, page.GetPageName()))
        record.KelvoObjectId = number;
    return;
  }
  record.Guid = qv::document::NewGuidText();
  m_objectTable.AssignPastedKelvoObjectId(from.PropertyRoot, record.Guid, root, otherProject);
  const CString idText = IndexText(root, "ControlJoin");
  if (name && otherProject)
    m_objectTable.CheckPastedKelvoObject(root, idText, name->GetValue(), record.Guid, page.GetPageName(),
                                         FileTitleOf(m_document.GetProjectFilePath()));
  m_objectTable.AddKelvoObjectRecordFromControl(root, page.GetPageName(), record.Guid);
}

void CPrjKelvo::RegisterRestoredKelvoObject(mySWF& live, mySWF& recorded, CPrjItem& page) {
  CProperty* root = live.PropertyRoot;
  if (!root) return;
  // A control without an id keeps the number it had.
  if (!root->FindPropertyByName("ControlJoin", 1)) {
    if (const int number = m_objectTable.RestoreNamedObjectRecord(root, page.GetPageName(), live.KelvoObjectId))
      live.KelvoObjectId = number;
    return;
  }
  CPrjDoc* source = m_document.GetProgram().GetCopySourceDoc();
  const bool otherProject = source && source != &m_document;
  // What the project holds now decides: the object's own entry is gone
  // while it was off the page.
  m_objectTable.RemoveKelvoObjectRecord(live.Guid, page.GetPageName());
  const int id = m_objectTable.AssignPastedKelvoObjectId(root, live.Guid, root, otherProject);
  const CString name = m_objectTable.AssignPastedKelvoObjectName(root, live.Guid, root, otherProject);
  m_objectTable.AddKelvoObjectRecordFromControl(root, page.GetPageName(), live.Guid);
  // The recorded copy takes a replaced id or name too.
  if (CProperty* kept = recorded.PropertyRoot) {
    if (CProperty* row = kept->FindPropertyById(kIndexIdKind)) {
      CString text;
      text.Format("%d", id);
      if (id > 0) row->SetValue(text);
    }
    if (CProperty* row = kept->FindPropertyByName("ObjectName", 1)) row->SetValue(name);
  }
}
