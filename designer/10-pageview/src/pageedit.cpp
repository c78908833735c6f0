/*
 * Makes page edits undoable by keeping whole serialized snapshots of the page instead of single
 * changes. CPageEdit takes a snapshot when constructed and another in Commit, and if they differ
 * hands the page an undo step holding a CActionPageRecord with both. Undo and redo load one of the
 * two back through ReadPageRecord, which replaces the page's objects; navigation names and
 * selection are then restored by position in the object list, since old object pointers no longer
 * hold. CThemeManagerRecord keeps the same kind of before and after pair for the document's theme
 * manager.
 */
#include "qvpageview/pageedit.h"

#include <algorithm>

#include "qvapp/app.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvdocument/pagegroup.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/pageview.h"
#include "qvthemes/thememgr.h"

namespace qv::views {

namespace {

// Sets up an archive over a page record with the document's form (as the
// page item's own snapshots do).
void PrepareArchive(CArchive& ar, CPrjDoc* document) {
  // Writing and loading both pass through here before Serialize, so a record is read in the form
  // it was written in. A page without a document, or a document with version 0, uses the product's
  // version.
  ar.m_pDocument = document;
  ar.Context().fileVersion = document ? document->GetFileVersion() : GetQuorvelApp().GetProductVersionNumber();
  if (ar.Context().fileVersion == 0) ar.Context().fileVersion = GetQuorvelApp().GetProductVersionNumber();
  ar.Context().taggedFormat = false;
}

}  // namespace

std::vector<BYTE> WritePageRecord(CPrjItem& page) {
  CMemFile file;
  {
    // The archive buffers its output, so it is closed and gone before Detach takes the bytes from
    // the file.
    CArchive ar(&file, CArchive::store, 4096);
    PrepareArchive(ar, page.GetDocument());
    page.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// Replaces the page's objects with those in the record. Whatever points at the old objects has to
// let go before ReleaseObjects, and links are rebuilt only after the load. A CException during the
// load gives FALSE, but the steps after it still run, so the document doesn't stay in its
// restoring state.
BOOL ReadPageRecord(CPrjItem& page, const std::vector<BYTE>& record) {
  CPrjDoc* document = page.GetDocument();
  // A drag of the selection tools lets go of the objects about to go.
  CSelectTool::ForgetPageInTools(&page);
  // The groups and the shown/hidden marks point at the objects about to go.
  page.ShowAllGroups(FALSE);
  for (CGroup* group = page.GetFirstGroup(); group; group = page.GetGroupAfter(group)) {
    // A copy of the list, so the loop doesn't depend on what DropMember does to the group's own.
    const std::vector<CDrawObj*> members = group->GetMembers();
    for (CDrawObj* member : members) group->DropMember(member);
  }
  if (document) document->SetRestoringPage(TRUE);
  // Read before the objects are released and put back after they are regrouped, so that restoring
  // a page doesn't itself change its modified flag.
  const BOOL modified = page.GetModifiedFlag();
  page.GetPageData()->m_bIncludeObjects = 1;
  page.ReleaseObjects();
  BOOL ok = TRUE;
  try {
    CMemFile file(record.data(), record.size());
    CArchive ar(&file, CArchive::load, 4096);
    PrepareArchive(ar, document);
    page.Serialize(ar);
    ar.Close();
  } catch (const CException&) {
    ok = FALSE;
  }
  CObList* list = page.GetDrawObjList();
  if (list)
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
      if (!object) continue;
      // Each loaded object gets its page first and then joins its groups; the bounds are computed
      // once, after all have joined.
      object->SetPageItem(&page);
      page.AddObjectToGroups(object);
    }
  page.RecalcGroupBounds();
  page.SetModified(modified);
  if (document) {
    // Relinking still belongs to the restore, so the flag is cleared after it.
    document->RelinkSubpageReferences(&page);
    document->SetRestoringPage(FALSE);
  }
  return ok;
}

// Adds an entry for each list element, an empty one where it isn't a CDrawObj, so that index i
// stays matched to the i-th element.
std::vector<CString> CollectNavigationNames(CPrjItem& page) {
  std::vector<CString> names;
  if (CObList* list = page.GetDrawObjList())
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
      names.push_back(object ? object->GetNavigationName() : CString());
    }
  return names;
}

void RestoreNavigationNames(CPrjItem& page, const std::vector<CString>& names) {
  CObList* list = page.GetDrawObjList();
  // Names are matched by position alone, so a differing count means none is applied.
  if (!list || static_cast<size_t>(list->GetCount()) != names.size()) return;
  size_t i = 0;
  for (POSITION pos = list->GetHeadPosition(); pos; ++i) {
    auto* object = dynamic_cast<CDrawObj*>(list->GetNext(pos));
    // An empty entry leaves the object's name as the load set it.
    if (object && !names[i].IsEmpty()) object->StoreNavigationName(names[i]);
  }
}

// The state before is taken here, so construct this before changing the theme and call TakeAfter
// once the change is done.
CThemeManagerRecord::CThemeManagerRecord(CPrjDoc& document) : m_document(document) {
  m_before = Write(m_hadThemeBefore, m_nameBefore);
}

void CThemeManagerRecord::TakeAfter() { m_after = Write(m_hadThemeAfter, m_nameAfter); }

// Fills `hasTheme` and `name` even when there is no manager; the record is then empty, and Apply
// ignores empty records.
std::vector<BYTE> CThemeManagerRecord::Write(bool& hasTheme, CString& name) const {
  CThemeMgr* manager = m_document.GetThemeMgr();
  hasTheme = manager && manager->HasProjectTheme();
  name = manager ? manager->GetProjectThemeName() : CString();
  if (!manager) return {};
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, 4096);
    PrepareArchive(ar, &m_document);
    manager->Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

void CThemeManagerRecord::Apply(const std::vector<BYTE>& record, bool hasTheme, const CString& name) {
  CThemeMgr* manager = m_document.GetThemeMgr();
  if (!manager || record.empty()) return;
  // A state without a project theme is restored by releasing the present one; the record isn't
  // loaded.
  if (!hasTheme) {
    manager->ReleaseProjectTheme();
  } else {
    try {
      CMemFile file(record.data(), record.size());
      CArchive ar(&file, CArchive::load, 4096);
      PrepareArchive(ar, &m_document);
      manager->Serialize(ar);
      ar.Close();
    } catch (const CException&) {
      return;
    }
  }
  manager->SetProjectThemeName(name);
}

CActionPageRecord::CActionPageRecord(CPrjItem* page, int type, std::vector<BYTE> before,
                                     std::vector<int> selectionBefore)
    : m_pPage(page), m_nType(type), m_before(std::move(before)), m_selBefore(std::move(selectionBefore)) {}

void CActionPageRecord::SetAfter(std::vector<BYTE> after, std::vector<int> selectionAfter) {
  m_after = std::move(after);
  m_selAfter = std::move(selectionAfter);
}

// Works without an open view too: the page is restored, and only selection and repainting are left
// out.
void CActionPageRecord::Apply(const std::vector<BYTE>& record, const std::vector<CString>& names,
                              const std::vector<int>& selection) {
  if (!m_pPage) return;
  auto* view = dynamic_cast<CPageView*>(m_pPage->GetView());
  // The selection is emptied while its objects still exist; ReadPageRecord releases them.
  if (view) view->GetSelection().RemoveAll();
  ReadPageRecord(*m_pPage, record);
  RestoreNavigationNames(*m_pPage, names);
  if (view) {
    // Indices, not pointers, carry the selection over to the newly loaded objects.
    view->SetSelectionIndices(selection);
    view->InvalidateAll();
  }
}

void CActionPageRecord::Undo() { Apply(m_before, m_namesBefore, m_selBefore); }
void CActionPageRecord::Redo() { Apply(m_after, m_namesAfter, m_selAfter); }

}  // namespace qv::views

// Must be constructed before the edit begins. Without a page it stays inactive and Commit returns
// FALSE.
CPageEdit::CPageEdit(CPageView& view, int type) : m_view(view), m_pPage(view.GetPageItem()), m_nType(type) {
  if (!m_pPage) return;
  m_before = qv::views::WritePageRecord(*m_pPage);
  m_namesBefore = qv::views::CollectNavigationNames(*m_pPage);
  m_selection = view.GetSelectionIndices();
  m_bActive = TRUE;
}

// Works once per edit: the flag is cleared first, and the snapshot from before is moved into the
// action. TRUE means that a step was added.
BOOL CPageEdit::Commit() {
  if (!m_bActive || !m_pPage) return FALSE;
  m_bActive = FALSE;
  std::vector<BYTE> after = qv::views::WritePageRecord(*m_pPage);
  std::vector<CString> namesAfter = qv::views::CollectNavigationNames(*m_pPage);
  // Names are compared apart from the record, so a changed name is enough for a step; a changed
  // selection alone is not.
  if (after == m_before && namesAfter == m_namesBefore) return FALSE;  // nothing changed: no step
  auto action = std::make_unique<qv::views::CActionPageRecord>(m_pPage, m_nType, std::move(m_before), m_selection);
  action->SetAfter(std::move(after), m_view.GetSelectionIndices());
  action->SetNavigationNames(std::move(m_namesBefore), std::move(namesAfter));
  auto step = std::make_unique<CActionStep>(m_nType);
  step->AddAction(std::move(action));
  // The page takes over ownership of the step, and through it of the action.
  m_pPage->AddUndoAction(std::move(step));
  return TRUE;
}
