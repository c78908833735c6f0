// GUIDs of a Kelvo Graphics project's objects and data sources: whether
// one is in use, and a new one for a DSP control's data source.
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/docutil.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvproperties/property.h"

namespace {

// Searches depth first and stops at the first match. The node passed in is not compared itself,
// only what lies below it.
bool HoldsDspGuid(const CProperty& node, const CString& guid) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const CProperty* child = node.GetChildAt(i);
    if (!child) continue;
    if (child->GetName() == "DSPGUID" && child->GetValue() == guid) return true;
    if (HoldsDspGuid(*child, guid)) return true;
  }
  return false;
}

}  // namespace

BOOL CPrjDoc::IsDspGuidUsedByDataSource(const CString& guid) const {
  const CProperty* root = const_cast<CPrjDoc*>(this)->GetProjectSWF().PropertyRoot;
  // Without a property root or a "DataSources" node there is nothing to search, and the GUID
  // counts as unused here.
  const CProperty* sources = root ? root->FindPropertyByNameAndParent("DataSources", "Properties", 1) : nullptr;
  return sources && HoldsDspGuid(*sources, guid) ? TRUE : FALSE;
}

// Looks at the children of the pages first, leaving out the dummy and sound manager pages, and
// only then at the data sources. The cast is needed because the iterator takes a document that is
// not const.
BOOL CPrjDoc::IsGuidInUse(const CString& guid) const {
  CPrjDocIterator it(const_cast<CPrjDoc*>(this));
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (page->GetPageName() == CPrjItem::kDummyFlashPage || page->IsSoundManagerPage()) continue;
    for (const auto& child : page->GetFlashContainer().Children())
      if (child && child->Guid == guid) return TRUE;
  }
  return IsDspGuidUsedByDataSource(guid);
}

int CPrjDoc::AssignNewDspGuid(CProperty* property) { return AssignNewDspGuid(property, qv::document::NewGuidText()); }

// Returns 0 when the GUID was stored and 1 when there is no property or the GUID is taken. In the
// second case the property keeps its old value and no other GUID is tried.
int CPrjDoc::AssignNewDspGuid(CProperty* property, const CString& made) {
  if (!property || IsGuidInUse(made)) return 1;
  property->SetValue(made);
  return 0;
}

int CPrjDoc::ClearPropertyValue(CProperty* property) {
  if (property) property->SetValue(CString());
  return 0;
}
