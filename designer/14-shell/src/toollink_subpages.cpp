// The configuration tool makes a set of pages show one subpage the same
// way: a model subpage reference gives its place and settings to the
// references of that subpage on the listed pages, and pages without one
// get a new reference.
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/subobject.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvshell/toolrecords.h"
#include "toolitems.h"

namespace qv::automation {

using namespace toolitems;

int CToolLink::ApplySubpageReferences(const std::vector<CString>& pageNames, int modelId, const CString& projectPath,
                                      BOOL move, CString* record) {
  if (!m_pDocument) return answer::kRefused;
  CPrjDoc& current = *m_pDocument;
  CString target;
  if (record) {
    if (!record->IsEmpty()) {
      std::vector<CString> keys, values;
      ParseRecord(*record, CString(), keys, values);
      if (keys.size() != 1 || values.size() != 1) return answer::kNoSuchItem;
      if (keys[0] == "TARGETSUBPAGEREF") target = values[0];
    }
    record->Empty();
  }
  // The model may lie in another open project (opened when it is not).
  CPrjDoc* model = &current;
  if (!projectPath.IsEmpty() && projectPath.CompareNoCase(current.GetProjectFilePath()) != 0) {
    model = m_owner.FindOpenProject(projectPath);
    if (!model) {
      m_bOpenResult = 0;
      m_owner.OpenProjectFile(projectPath, CString(), FALSE);
      model = m_owner.FindOpenProject(projectPath);
      if (!model) return answer::kRefused;
    }
  }
  for (const CString& name : pageNames)
    if (!current.PageExists(name)) return answer::kNoSuchPage;
  auto* reference = dynamic_cast<CSubObject*>(FindObject(modelId, model));
  if (!reference || reference->GetClassID() != kSubpageReferenceType) return answer::kNoSuchItem;
  if (target.IsEmpty()) target = reference->GetSubpageName();
  const CRect& place = reference->GetPosition();
  CString newIds, newOwners, oldIds, oldOwners;
  bool changed = false;
  for (const CString& name : pageNames) {
    CPrjItem* page = current.FindPageByName(name);
    if (!page) continue;
    bool found = false;
    CObList* list = page->GetDrawObjList();
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
      auto* other = dynamic_cast<CSubObject*>(list->GetNext(pos));
      if (!other || other->GetClassID() != kSubpageReferenceType || other->GetSubpageName() != target) continue;
      found = true;
      // The model itself keeps what it has and is listed with the others.
      if (other != reference) {
        const CRect kept = other->GetPosition();
        // The settings copy carries the place along; without move the
        // reference keeps its own.
        reference->CopyPropertiesTo(other);
        if (!move && other->GetPosition() != kept) other->MoveToRect(kept);
        if (move && other->GetPosition() != place) other->MoveToRect(place);
        if (move && kept != place) page->SetModified(TRUE);
        changed = true;
      }
      const int id = EnsureItemId(other);
      oldIds += DecimalText(id) + kListSeparator;
      oldOwners += FormatRecordEntry("OBJECT" + DecimalText(id) + "OWNER", page->GetPageName());
    }
    if (found || page->IsWindowLayout()) continue;
    CPrjItem* subpage = current.FindPageByName(target);
    if (!subpage) continue;
    CSubObject* made = page->AddSubpageReference(subpage, place.left, place.top, reference);
    if (!made) continue;
    made->MoveToRect(place);
    page->SetModified(TRUE);
    changed = true;
    const int id = EnsureItemId(made);
    newIds += DecimalText(id) + kListSeparator;
    newOwners += FormatRecordEntry("OBJECT" + DecimalText(id) + "OWNER", page->GetPageName());
  }
  if (changed) current.SetProjectModified(TRUE, FALSE);
  if (record)
    *record = FormatRecordEntry("NEWOBJECTS", newIds) + newOwners + FormatRecordEntry("OLDOBJECTS", oldIds) + oldOwners;
  return 0;
}

}  // namespace qv::automation
