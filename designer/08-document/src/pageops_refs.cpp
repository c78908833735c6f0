// Pages that refer to one another: the page's object list and page flips,
// subpage references, deleting and restoring pages (with the references
// to them cut loose and given back), page names and renaming with every
// reference following, and the undo actions of these operations.
#include <algorithm>
#include <utility>

#include "pageops_internal.h"
#include "qvdocument/prjkelvo.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/stringtable.h"
#include "qvdocument/pageops.h"
#include "qvdocument/actions.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/navigation.h"
#include "qvobjects/gauge.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"

namespace {

// Gives null for a null entry and for document items that are not pages; callers use that to skip
// them.
CPrjItem* AsPage(CObject* object) { return dynamic_cast<CPrjItem*>(object); }

// Returns a copy of the list's pointers, so callers may remove objects from the page while they
// walk the result. The page keeps ownership: a pointer in the copy is stale once its object is
// deleted.
std::vector<CDrawObj*> Objects(CPrjItem& page) {
  std::vector<CDrawObj*> out;
  // The list is only read: handing it out to be changed would end what it
  // knows of its reading, and the open's binding of the objects' resources
  // would walk every object again.
  const CObList& list = std::as_const(*page.GetObjectList()).GetList();
  out.reserve(static_cast<std::size_t>(list.GetCount()));
  // The page's object list holds objects only (CObjectList takes nothing
  // else), so no cast asks each entry's type: a compile walks every page.
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (auto* object = static_cast<CDrawObj*>(list.GetNext(pos))) out.push_back(object);
  return out;
}

// A copy as well, in the document's item order, which the searches with an "after" page depend on.
std::vector<CPrjItem*> Pages(CPrjDoc& document) {
  std::vector<CPrjItem*> out;
  CObList& items = document.GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;)
    if (CPrjItem* page = AsPage(items.GetNext(pos))) out.push_back(page);
  return out;
}

// The class ID is compared first, so the slower cast runs for objects of ID 10 alone. Null in
// gives null out.
CSubObject* AsReference(CDrawObj* object) {
  return object && object->GetClassID() == 10 ? dynamic_cast<CSubObject*>(object) : nullptr;
}

// The direction targets of a button or slider (null for other kinds).
qv::objects::KeyNavigation* NavigationOf(CDrawObj* object) {
  if (auto* button = dynamic_cast<CPushButton*>(object)) return button;
  if (auto* slider = dynamic_cast<CPanelSlider*>(object)) return slider;
  return nullptr;
}

// One object can count more than once: a button whose up and down targets both name the page adds
// 2. The object must not be null, as it is dereferenced when it is neither button nor slider.
int CountTargets(CDrawObj* object, const CString& name) {
  if (qv::objects::KeyNavigation* nav = NavigationOf(object)) {
    int n = 0;
    for (const CString& target : nav->m_strNavTarget) n += target == name ? 1 : 0;
    return n;
  }
  return qv::model::CountNavigationTargets(*object, name);
}

// Follows the same split as CountTargets, so what that function counts is what gets renamed here.
// Names are compared with their letter case.
void RenameTargets(CDrawObj* object, const CString& from, const CString& to) {
  if (qv::objects::KeyNavigation* nav = NavigationOf(object)) {
    for (CString& target : nav->m_strNavTarget)
      if (target == from) target = to;
    return;
  }
  qv::model::ReplaceNavigationTarget(*object, from, to);
}

// Both the class ID and the type must fit: a CPushButton with an ID other than 20 gives null here,
// although NavigationOf still accepts it.
CPushButton* AsButton(CDrawObj* object) {
  return object && object->GetClassID() == 20 ? dynamic_cast<CPushButton*>(object) : nullptr;
}

// The item position of a page among the document's items (0-based).
int ItemIndexOf(CPrjDoc& document, const CDocItem* item) {
  // The index goes up after each miss, so the first item gives 0. The -1 for an item not in the
  // list is what DeletePages uses to skip pages that are no longer in the document.
  int index = 0;
  CObList& items = document.GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos; ++index)
    if (items.GetNext(pos) == item) return index;
  return -1;
}

// The page's tab comes into view through the windows of the frame that
// owns its project (none in tests and on the command line).
void ShowPageView(CPrjItem* page) {
  const CPrjDoc* document = page ? page->GetDocument() : nullptr;
  if (!document) return;
  if (const auto& open = document->GetContext().windows.openPageView) open(page);
}

}  // namespace

namespace qv::document {

namespace detail {
// These two let other sources use the file's own list helpers; the results are copies with
// pointers that are not owned.
std::vector<CDrawObj*> PageObjects(CPrjItem& page) { return Objects(page); }
std::vector<CPrjItem*> DocumentPages(CPrjDoc& document) { return Pages(document); }
}  // namespace detail

// Nobody can be asked in quiet mode or without a manager in the context. The answer is then to
// delete the references, so the deletion goes on.
int AskSubpageRefManager(const CPrjDoc& document, const CString& subpage, const CStringArray& pages) {
  const auto& manager = document.GetContext().subpageRefManager;
  if (!manager || IsQuietMode()) return kDeleteReferences;
  return manager(subpage, pages);
}

}  // namespace qv::document

// ---- Object list -------------------------------------------------------------------------

int CPrjItem::SetObjectAt(POSITION pos, CDrawObj* object, std::unique_ptr<CDrawObj>* previous) {
  // Puts an object in the place of another and makes this page its page. On 0 nothing was changed
  // and the caller still owns the object. On success the replaced object goes to the caller,
  // through previous if given, otherwise as a bare pointer the caller must already hold.
  if (!object || !pos) return 0;
  if (GetDocument() && !GetDocument()->IsObjectTypeSupported(object->GetClassID())) return 0;
  std::unique_ptr<CDrawObj> old = GetObjectList()->SetAt(pos, object);
  object->SetPageItem(this);
  if (previous)
    *previous = std::move(old);
  else
    (void)old.release();  // the caller keeps the object it replaced
  return 1;
}

// Takes the object off the page without deleting it: ownership goes back to the caller, as in
// RemoveDegenerateObjects. Groups and the shown state are cleared up while the object is still in
// the list, and the notice goes out only if the list really held it.
void CPrjItem::RemoveObject(CDrawObj* object) {
  if (!object) return;
  RemoveObjectFromGroups(object);
  SetObjectShown(object, TRUE);
  if (GetObjectList()->Remove(object)) NotifyObjectRemoved(object);
}

POSITION CPrjItem::FindObjectPosition(const CDrawObj* object) { return GetObjectList()->FindObject(object); }

int CPrjItem::CountSubpageReferenceObjects() { return CountObjectsOfType(10); }

// Removes and deletes objects without extent; the result is 1 if there were any. No undo record is
// made here.
int CPrjItem::RemoveDegenerateObjects() {
  std::vector<CDrawObj*> degenerate;
  for (CDrawObj* object : Objects(*this)) {
    const CRect& r = object->m_position;
    // Objects of ID 4 may be flat in one direction. A rectangle from (10,10) to (50,10) stays for
    // ID 4 and goes for any other ID; (10,10) to (10,10) goes for both.
    const bool gone =
        object->GetClassID() == 4 ? (r.left == r.right && r.top == r.bottom) : (r.left == r.right || r.top == r.bottom);
    if (gone) degenerate.push_back(object);
  }
  for (CDrawObj* object : degenerate) {
    RemoveObject(object);
    delete object;
  }
  return degenerate.empty() ? 0 : 1;
}

// Index 0 is removed until none is left, because the remaining ones move up. The result says
// whether any went, not how many.
int CPrjItem::RemoveJoinAnimateCtrls() {
  int removed = 0;
  // One search can put several highlights on an object (an analog level
  // and its two range joins): all of them go.
  for (CDrawObj* object : Objects(*this))
    while (object->HasJoinAnimateCtrl(0)) {
      object->RemoveJoinAnimateCtrl(0);
      removed = 1;
    }
  return removed;
}

// Adds up button flips, direction targets and the page's own hard keys. A button that flips to the
// page and names it in two directions counts 3. The comparison is exact in letter case.
int CPrjItem::CountPageFlipsTo(const CString& name) {
  int count = 0;
  for (CDrawObj* object : Objects(*this)) {
    if (CPushButton* button = AsButton(object); button && button->m_strPageFlip == name) ++count;
    count += CountTargets(object, name);
  }
  CPageData& data = *GetPageData();
  for (const auto& key : data.m_hardKeys)
    if (key && key->m_strPageFlip == name) ++count;
  return count;
}

// Counts buttons with a flip other than "None"; "Return" therefore counts, direction targets and
// hard keys do not.
int CPrjItem::CountPageFlipButtons() {
  int count = 0;
  for (CDrawObj* object : Objects(*this))
    if (CPushButton* button = AsButton(object);
        button && !button->m_strPageFlip.IsEmpty() && button->m_strPageFlip != "None")
      ++count;
  return count;
}

// Sets button flips to "None" where the document has no such page, and returns 1 if any changed.
// Without a document no page can be found, so every flip but the empty one, "Return" and "None" is
// cleared.
int CPrjItem::ClearDanglingPageFlips() {
  CPrjDoc* document = GetDocument();
  int cleared = 0;
  for (CDrawObj* object : Objects(*this)) {
    CPushButton* button = AsButton(object);
    if (!button) continue;
    const CString& flip = button->m_strPageFlip;
    if (flip.IsEmpty() || flip == "Return" || flip == "None") continue;
    if (document && document->PageExists(flip)) continue;
    button->m_strPageFlip = "None";
    cleared = 1;
  }
  return cleared;
}

// Follows a rename in buttons, and in direction targets when the panel's navigation is 1 or 2.
// Hard keys are not touched here; CPrjDoc::RenamePage sees to them.
void CPrjItem::RenamePageFlips(const CString& oldName, const CString& newName) {
  const int navigation = GetPanel().GetNavigation();
  for (CDrawObj* object : Objects(*this)) {
    if (CPushButton* button = AsButton(object); button && button->m_strPageFlip == oldName)
      button->m_strPageFlip = newName;
    if (navigation == 1 || navigation == 2) RenameTargets(object, oldName, newName);
  }
}

// ---- Deleting the page's objects ---------------------------------------------------------

int CPrjItem::CanDeleteObjects() {
  for (CDrawObj* object : Objects(*this))
    if (!object->CanDelete(1, 0)) return 0;
  return 1;
}

void CPrjItem::PrepareObjectsForDelete() {
  // Calls CanDelete for what it does in the object and ignores the answer. Unlike CanDeleteObjects
  // it does not stop at a refusal, so each object is reached.
  for (CDrawObj* object : Objects(*this)) (void)object->CanDelete(1, 0);
}

// Keeps a bare pointer, not the object. CheckSubpageDeletion and DetachReferencesToDeletedPage may
// both hand in the same reference, so a known one is not added twice.
void CPrjItem::AddDetachedReference(CDrawObj* reference) {
  if (reference && std::find(m_detachedRefs.begin(), m_detachedRefs.end(), reference) == m_detachedRefs.end())
    m_detachedRefs.push_back(reference);
}

// Binds the remembered references to this page again, then forgets them. Only pointers are
// compared until an object is found on a page; AsReference reads the object and so must come after
// that test. RestorePage calls this once the page is back in the document.
void CPrjItem::ReattachDetachedReferences() {
  CPrjDoc* document = GetDocument();
  for (CDrawObj* object : m_detachedRefs) {
    // A reference deleted in the meantime is no longer on any page of the
    // project: it is left alone (never touched through a stale pointer).
    bool onPage = false;
    if (document)
      for (CPrjItem* page : Pages(*document))
        if (page->FindObjectPosition(object)) onPage = true;
    if (!onPage) continue;
    if (CSubObject* reference = AsReference(object)) reference->SetSubpage(this);
  }
  m_detachedRefs.clear();
}

// ---- Subpage references --------------------------------------------------------------------

int CPrjItem::CountSubpageReferencesTo(const CString& name) {
  // Goes by name, so a reference that was cut loose but still names the subpage is counted too.
  int count = 0;
  for (CDrawObj* object : Objects(*this))
    if (CSubObject* reference = AsReference(object); reference && reference->GetSubpageName() == name) ++count;
  return count;
}

// Gives the references bound to the subpage its present name. The result only says whether the
// page has any reference at all, to this subpage or another, and a null subpage asks just that.
int CPrjItem::UpdateSubpageReferenceNames(CPrjItem* subpage) {
  int any = 0;
  for (CDrawObj* object : Objects(*this)) {
    CSubObject* reference = AsReference(object);
    if (!reference) continue;
    any = 1;
    if (subpage && reference->GetSubpage() == subpage) reference->SetSubpageName(subpage->GetPageName());
  }
  return any;
}

// Binds each reference to the page of its name. One missing page makes the result 0, but the rest
// are still bound and the unmatched reference stays as it was.
int CPrjItem::RelinkSubpageReferences() {
  CPrjDoc* document = GetDocument();
  int result = 1;
  for (CDrawObj* object : Objects(*this)) {
    CSubObject* reference = AsReference(object);
    if (!reference) continue;
    CPrjItem* page = document ? document->FindPageByName(reference->GetSubpageName()) : nullptr;
    if (!page) {
      result = 0;
      continue;
    }
    reference->SetSubpage(page);
  }
  return result;
}

// Matches by the bound page, not by name. Each reference is first remembered in the deleted page
// and then unbound, so that ReattachDetachedReferences can bind it again on undo.
void CPrjItem::DetachReferencesToDeletedPage(CPrjItem* deleted) {
  if (!deleted || IsFlashPage()) return;
  for (CDrawObj* object : Objects(*this)) {
    CSubObject* reference = AsReference(object);
    if (!reference || reference->GetSubpage() != deleted) continue;
    deleted->AddDetachedReference(reference);
    reference->SetSubpage(nullptr);
  }
}

// Deletes the references for good, with no undo action. The order matters: the object leaves the
// page and the histories before it is freed, or they would keep a pointer to freed memory. The
// project is marked modified only if one was found.
void CPrjItem::RemoveSubpageReferencesTo(const CString& name) {
  CPrjDoc* document = GetDocument();
  for (CDrawObj* object : Objects(*this)) {
    CSubObject* reference = AsReference(object);
    if (!reference || reference->GetSubpageName() != name) continue;
    reference->SetSubpage(nullptr);
    RemoveObject(reference);
    if (document) document->PurgeObjectFromHistories(reference);
    delete reference;
    if (document) document->SetProjectModified(TRUE, TRUE);
  }
}

// The references stay on the page and keep the name, so counting by name still finds them and
// RenamePage can still follow it.
void CPrjItem::DetachSubpageReferencesTo(const CString& name) {
  for (CDrawObj* object : Objects(*this))
    if (CSubObject* reference = AsReference(object); reference && reference->GetSubpageName() == name)
      reference->SetSubpage(nullptr);
}

// Limits a page to one reference to a page group indicator, on panels whose page group type is not
// 0. Any other subpage, and null, gets 1 here; AddSubpageReference refuses null itself.
int CPrjItem::CanHoldSubpageReference(CPrjItem* subpage) {
  if (GetPanel().GetPageGroupType() == 0 || !subpage || !subpage->IsPageGroupIndicator()) return 1;
  return CountSubpageReferencesTo("PageGroupIndicator") > 0 ? 0 : 1;
}

// Makes a reference to the subpage at the given corner and puts it on this page, optionally with
// the properties of a source object. Null means nothing was added. The page owns the returned
// object, and undo is the caller's business, as in AddSubpageReferences.
CSubObject* CPrjItem::AddSubpageReference(CPrjItem* subpage, int x, int y, CDrawObj* source) {
  if (!subpage || !subpage->IsSubpage() || IsWindowLayout() || !CanHoldSubpageReference(subpage)) return nullptr;
  auto reference = std::make_unique<CSubObject>(0);
  // Copied before the rest, so that the name, the binding and the rectangle set below win over
  // those of the source.
  if (source) source->CopyPropertiesTo(reference.get());
  reference->SetSubpageName(subpage->GetPageName());
  // The subpage serves as the page item while the states are made and the object is placed; this
  // page takes over after the object has been added.
  reference->SetPageItem(subpage);
  reference->SetSubpage(subpage);
  reference->CreateDefaultStates();
  const CSize size = subpage->GetPageSize();
  // A 200 by 100 subpage at (10,20) gives the rectangle (10,20) to (210,120).
  reference->MoveToRect(CRect(x, y, x + size.cx, y + size.cy));
  // A panel that does not take references refuses the object: none is made.
  if (!AddObject(reference.get())) return nullptr;
  // The pointer is let go only after AddObject accepted it; on a refusal the unique_ptr still owns
  // the object and frees it.
  CSubObject* added = reference.release();
  added->SetPageItem(this);
  if (GetPanel().GetNavigation() != 0) {
    CString name = subpage->GetPageName();
    // Each try starts from the page's name, so the numbers do not pile up: with "Menu" and
    // "Menu_2" taken, the result is "Menu_3" and not "Menu_2_3".
    for (int n = 2; IsObjectNameUsed(name, added); ++n) name.Format("%s_%i", subpage->GetPageName().GetString(), n);
    qv::document::detail::SetNavigationName(added, name);
  }
  InitObjectNavigation(added);
  if (GetPanel().GetCompilerType() == 14) {
    added->m_nEntrySpeed = -1;
    added->m_nExitSpeed = -1;
  }
  return added;
}

// Collects the references in one step, so a single undo takes them all back. All are placed at the
// same corner. List entries that are no pages come out as null and are skipped like refused ones;
// the result counts those added.
int CPrjItem::AddSubpageReferences(const CObList& pages, int x, int y) {
  auto step = std::make_unique<CActionStep>();
  int added = 0;
  for (POSITION pos = pages.GetHeadPosition(); pos;) {
    CPrjItem* subpage = AsPage(const_cast<CObList&>(pages).GetNext(pos));
    CSubObject* reference = AddSubpageReference(subpage, x, y, nullptr);
    if (!reference) continue;
    step->AddAction(std::make_unique<CActionObj>(reference, ACTION_DRAW_OBJECT));
    ++added;
  }
  AddUndoAction(std::move(step));
  if (added) SetModified(TRUE);
  return added;
}

void CPrjItem::OpenReferencedSubpage(CDrawObj* object) {
  CSubObject* reference = AsReference(object);
  if (!reference) return;
  // The binding is used, not the name: a reference cut loose brings the message even if a page of
  // that name exists.
  auto* subpage = dynamic_cast<CPrjItem*>(reference->GetSubpage());
  if (!subpage) {
    AppMessageBox("The Source Subpage for this subpage reference is not available.", MB_ICONINFORMATION);
    return;
  }
  if (CPrjDoc* document = GetDocument()) document->OpenPage(subpage);
  ShowPageView(subpage);
}

// ---- Deleting a subpage others refer to ------------------------------------------------------

int CPrjItem::CheckSubpageDeletion(BOOL, BOOL silent, BOOL keepReferences) {
  if (!CanDeleteObjects()) return 0;
  CPrjDoc* document = GetDocument();
  if (!document) return 1;
  std::vector<CPrjItem*> referring;
  CStringArray names;
  for (CPrjItem* page : Pages(*document)) {
    // Only pages that are not subpages are asked about; a reference held by another subpage is
    // left to DetachReferencesToDeletedPage.
    if (page == this || page->IsSubpage() || page->CountSubpageReferencesTo(GetPageName()) == 0) continue;
    referring.push_back(page);
    names.Add(page->GetPageName());
  }
  int choice = qv::document::kDeleteReferences;
  if (!referring.empty() && !silent) {
    choice = IsFlashPage() ? qv::document::kDeleteReferences
                           : qv::document::AskSubpageRefManager(*document, GetPageName(), names);
    if (choice == qv::document::kCancelDeletion) return 0;
  }
  // With these flags an ordinary page is let through before any reference is touched.
  if (silent && !IsSubpage() && !keepReferences) return 1;
  if (referring.empty()) return 1;
  int result = 1;
  for (CPrjItem* page : referring) {
    // To open the referring pages is to put the deletion off: each one is shown and the result
    // becomes 0, with the references left in place.
    if (!silent && choice == qv::document::kOpenReferringPages) {
      document->OpenPage(page);
      ShowPageView(page);
      result = 0;
    } else if ((!silent && choice == qv::document::kDeleteReferences) || (silent && !keepReferences)) {
      // The page's own modified flag is put back if it was clear, while the project stays marked
      // by RemoveSubpageReferencesTo.
      const BOOL wasModified = page->IsModified();
      page->RemoveSubpageReferencesTo(GetPageName());
      if (!wasModified) page->SetModified(FALSE);
    } else {
      // The references stay, cut loose; this page remembers them, so that
      // the undo of its deletion gives them back.
      for (CDrawObj* object : Objects(*page))
        if (CSubObject* reference = AsReference(object);
            reference && reference->GetSubpage() == this && reference->GetSubpageName() == GetPageName())
          AddDetachedReference(reference);
      page->DetachSubpageReferencesTo(GetPageName());
    }
  }
  return result;
}

// ---- Document: deleting and restoring pages -----------------------------------------------------

std::unique_ptr<CPrjItem> CPrjDoc::DeletePage(CPrjItem*& page, int) {
  if (!page) return nullptr;
  if (!page->IsSubpage()) {
    // An open hard-key manager lets go of the page while it still exists.
    HardKeyChange change;
    change.kind = 4;
    change.secondName = page->GetPageName();
    NotifyHardButtonMgr(change);
  }
  while (page->GetSnapshotCount() > 0) page->RestoreSnapshot(0, 0, 1);
  page->SetView(nullptr);
  page->SetDeleted(TRUE);
  page->PrepareObjectsForDelete();
  // The other pages let go while the page still exists, since it records their references in
  // itself for RestorePage.
  for (CPrjItem* other : Pages(*this))
    if (other != page) other->DetachReferencesToDeletedPage(page);
  RemovePageFromContainers(page);
  if (!page->IsKeptByUndo()) {
    // Undo records of the page are dropped before it is destroyed, as they would outlive it.
    ForgetUndoRecordsOf(page);
    std::unique_ptr<CDocItem> gone = RemoveItem(page);
    // The name can still be read because gone holds the page until the reset below; the two must
    // stay in this order.
    if (page->GetPageName() == m_strFirstPageName) SetFirstPage(CString());
    gone.reset();
    page = nullptr;
    return nullptr;
  }
  std::unique_ptr<CDocItem> removed = RemoveItem(page);
  if (!removed) return nullptr;
  std::unique_ptr<CPrjItem> kept(static_cast<CPrjItem*>(removed.release()));
  // The flag remembers that this was the first page, so that RestorePage can make it so again. The
  // test for an empty name keeps a nameless page from matching a project without a first page.
  if (kept->GetPageName() == m_strFirstPageName && !m_strFirstPageName.IsEmpty()) {
    kept->SetWasFirstPage(TRUE);
    SetFirstPage(CString());
  } else {
    kept->SetWasFirstPage(FALSE);
  }
  // The mark was set for the time of the removal; a page kept by undo goes back without it.
  kept->SetDeleted(FALSE);
  return kept;
}

// Puts a deleted page back and gives it its references and its place as first page. The position
// is the number of items before it: 3 puts it after the item at index 2, a number past the end
// after the last item, and 0 or less passes a null position.
CPrjItem* CPrjDoc::RestorePage(std::unique_ptr<CPrjItem> page, int position) {
  if (!page) return nullptr;
  POSITION after = nullptr;
  if (position > 0) {
    int index = 0;
    for (POSITION pos = m_items.GetHeadPosition(); pos; ++index) {
      POSITION here = pos;
      m_items.GetNext(pos);
      after = here;
      if (index == position - 1) break;
    }
  }
  CPrjItem* restored = static_cast<CPrjItem*>(InsertItemAfter(after, std::move(page)));
  restored->SetKeptByUndo(FALSE);
  restored->SetDeleted(FALSE);
  // Has to follow the insertion: it searches the pages of the page's document for the remembered
  // references.
  restored->ReattachDetachedReferences();
  RestorePageReferences(restored);
  if (restored->WasFirstPage()) {
    SetFirstPage(restored->GetPageName());
    restored->SetWasFirstPage(FALSE);
  }
  return restored;
}

// Adds a copy of the page under a new name, with its references and resources linked to this
// document. Only an empty name is refused here, so the caller must have checked it, for example
// with ValidatePageName.
CPrjItem* CPrjDoc::SavePageAs(CPrjItem* source, const CString& name) {
  if (!source || name.IsEmpty()) return nullptr;
  std::unique_ptr<CPrjItem> copy = CPrjItem::CopyOf(*source);
  copy->SetPageName(name);
  copy->SetProjectPath(GetProjectFilePath());
  CPrjItem* added = static_cast<CPrjItem*>(AddItem(std::move(copy)));
  // Done after the copy has been added, because the references are looked up by name through the
  // page's document.
  added->RelinkSubpageReferences();
  added->ReimportObjectResources(FALSE, FALSE);
  // An open hard-key manager gives the new page its row.
  if (!added->IsSubpage()) {
    HardKeyChange change;
    change.kind = 3;
    change.secondName = added->GetPageName();
    NotifyHardButtonMgr(change);
  }
  // The copy is one step of the project's history: Undo takes it away.
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionItem>(added, ACTION_NEW_PAGE));
  AddUndoAction(std::move(step));
  SetProjectModified(TRUE, TRUE);
  OpenPage(added);
  return added;
}

// Carries the new name to subpage references bound to the page and to nothing else. Page flips,
// hard keys and the first page's name are the work of RenamePage.
void CPrjDoc::SetPageNameAndReferences(CPrjItem* page, const CString& name) {
  if (!page) return;
  page->SetPageName(name);
  for (CPrjItem* other : Pages(*this))
    if (other != page) other->UpdateSubpageReferenceNames(page);
}

int CPrjDoc::CountSubpageReferences(const CString& name) {
  int count = 0;
  for (CPrjItem* page : Pages(*this)) count += page->CountSubpageReferencesTo(name);
  return count;
}

// Besides the pages' own count this takes in the project's hard keys, which belong to no page.
int CPrjDoc::CountPageFlipsTo(const CString& name) {
  int count = 0;
  for (CPrjItem* page : Pages(*this)) count += page->CountPageFlipsTo(name);
  for (const auto& key : m_prjData.m_hardKeys)
    if (key && key->m_strPageFlip == name) ++count;
  return count;
}

// Asks once for all pages and deletes them as one undo step. The result is 0 if the user declines
// or if any page could not be deleted: with one of three pages refused, the other two are gone and
// can be undone, yet 0 comes back.
int CPrjDoc::DeletePages(const CObList& pages, BOOL folder) {
  if (pages.IsEmpty()) return 0;
  CString question;
  if (folder)
    question = "Are you sure you want to delete the folder and all of its content?";
  else
    question = qv::LoadStringOrEmpty(pages.GetCount() == 1 ? 51475 : 51553);
  // Fixed texts stand in when the string table has no entry, so the user is not asked an empty
  // question.
  if (question.IsEmpty())
    question = pages.GetCount() == 1 ? "Are you certain you want to delete this entire page?"
                                     : "Are you certain you want to delete these pages?";
  if (AppMessageBox(question, MB_ICONQUESTION | MB_YESNO) != IDYES) return 0;
  auto step = std::make_unique<CActionStep>();
  int result = 1;
  const BOOL several = pages.GetCount() > 1;
  for (POSITION pos = pages.GetHeadPosition(); pos;) {
    CPrjItem* page = AsPage(const_cast<CObList&>(pages).GetNext(pos));
    // Entries that are no pages, belong to another document or have already left the item list are
    // skipped without changing the result.
    if (!page || page->GetDocument() != this || ItemIndexOf(*this, page) < 0) continue;
    if (page->IsPageGroupIndicator()) continue;
    if (!page->CheckSubpageDeletion(several, FALSE, FALSE)) {
      result = 0;
      continue;
    }
    page->UpdatePreviewImages(TRUE);
    // Older redo records of this page are cleared before a new deletion record is made for it.
    if (m_pUndoHistory) m_pUndoHistory->PurgeRedoPageItem(page, ACTION_DELETE_PAGE);
    auto action = std::make_unique<CActionItem>(page, folder ? ACTION_DELETE_FOLDER : ACTION_DELETE_PAGE);
    // The action does the deletion itself and joins the step only if it succeeded; a failed one is
    // dropped, so undo does not restore a page that never left.
    if (!action->DeleteFromDocument()) {
      result = 0;
      continue;
    }
    step->AddAction(std::move(action));
  }
  if (step->GetActionCount() > 0) {
    AddUndoAction(std::move(step));
    SetProjectModified(TRUE, TRUE);
  }
  return result;
}

// Stores display mode 0 for exclusive and 1 otherwise. Entries that are no subpages are passed
// over, and no undo step is made.
void CPrjDoc::SetSubpagesExclusive(const CObList& pages, BOOL exclusive) {
  for (POSITION pos = pages.GetHeadPosition(); pos;)
    if (CPrjItem* page = AsPage(const_cast<CObList&>(pages).GetNext(pos)); page && page->IsSubpage())
      page->GetPageData()->m_nSubpageDisplayMode = exclusive ? 0 : 1;
  SetProjectModified(TRUE, TRUE);
}

// Finds the next page with a button that flips to the name. Passing the last result as after steps
// through all such pages; null starts at the first. If after is not in the document the search
// never starts and gives null.
CPrjItem* CPrjDoc::FindPageFlipReference(const CString& name, CPrjItem* after) {
  bool started = after == nullptr;
  for (CPrjItem* page : Pages(*this)) {
    if (!started) {
      started = page == after;
      continue;
    }
    for (CDrawObj* object : Objects(*page))
      if (CPushButton* button = AsButton(object); button && button->m_strPageFlip == name) return page;
  }
  return nullptr;
}

// Steps through the pages as FindPageFlipReference does, comparing the subpage's name and not the
// binding.
CPrjItem* CPrjDoc::FindSubpageReference(CPrjItem* subpage, CPrjItem* after) {
  if (!subpage || IsKelvoGraphicsProject()) return nullptr;
  bool started = after == nullptr;
  for (CPrjItem* page : Pages(*this)) {
    if (!started) {
      started = page == after;
      continue;
    }
    if (page->CountSubpageReferencesTo(subpage->GetPageName()) > 0) return page;
  }
  return nullptr;
}

// Subpages count as well; a project holding nothing but sound manager pages gives 0.
int CPrjDoc::HasOrdinaryPage() const {
  for (POSITION pos = m_items.GetHeadPosition(); pos;)
    if (CPrjItem* page = AsPage(m_items.GetNext(pos)); page && !page->IsSoundManagerPage()) return 1;
  return 0;
}

// ---- Page names --------------------------------------------------------------------------------

namespace {

// Built once, on the first call. The 5 fixed device names and 9 numbers each for COM and LPT make
// 23, entered plain and with a dot; with the flip texts that is 51 entries.
const std::vector<CString>& ReservedNames() {
  static const std::vector<CString> names = [] {
    std::vector<CString> out = {"None", "(None)", "Return", "(Return)"};
    std::vector<CString> devices = {"CON", "PRN", "AUX", "CLOCK$", "NUL"};
    for (const char* stem : {"COM", "LPT"})
      for (int i = 1; i <= 9; ++i) devices.push_back(CString(qv::StrFormat("%s%d", stem, i).c_str()));
    for (const CString& d : devices) out.push_back(d);
    for (const CString& d : devices) out.push_back(d + ".");
    out.push_back("(Page Flip to First Page)");
    return out;
  }();
  return names;
}

// ValidatePageName both tests against this text and spells it out in its message, so a character
// added here shows up in both.
constexpr const char kForbidden[] = "/\\|=;:*?\"<>";

}  // namespace

int CPrjDoc::CheckReservedName(const CString& name, CString* refusal) {
  for (const CString& entry : ReservedNames()) {
    const int n = entry.GetLength();
    const bool same = name.CompareNoCase(entry) == 0;
    // Refuses a reserved name followed by a dot and more: "con.txt" is refused, "Console" passes
    // because no dot follows "Con". The length test comes first so that index n lies inside the
    // name.
    const bool prefixed = name.GetLength() > n && name.Left(n).CompareNoCase(entry) == 0 && name[n] == '.';
    if (!same && !prefixed) continue;
    if (refusal) *refusal = name + " is reserved device name. Please choose another name.";
    return 0;
  }
  return 1;
}

// Returns 1 for a name a new page may have and otherwise reports the first rule it breaks. The
// quiet flag silences just the message about an existing page; the other refusals are reported
// regardless.
int CPrjDoc::ValidatePageName(const CString& name, BOOL quiet) {
  if (name.IsEmpty()) {
    Report("Page name could not be empty", MB_OK);
    return 0;
  }
  if (CString refusal; !CheckReservedName(name, &refusal)) {
    Report(refusal, MB_OK);
    return 0;
  }
  // Reading the first character relies on the test for an empty name above. A leading backslash
  // gets this message and not the general one, which would also catch it.
  if (name[0] == ' ' || name[0] == '\\') {
    Report("Page names may not start with a space or a backslash character. Please re-enter.", MB_ICONINFORMATION);
    return 0;
  }
  if (PageExists(name)) {
    if (!quiet) Report("A page with this name already belongs to this project", MB_ICONINFORMATION);
    return 0;
  }
  for (const char* c = kForbidden; *c; ++c) {
    if (name.Find(*c) < 0) continue;
    CString list;
    for (const char* d = kForbidden; *d; ++d) {
      if (d != kForbidden) list += ' ';
      list += *d;
    }
    Report("A page name cannot contain any of the following characters:\n\n\t\t" + list, MB_ICONINFORMATION);
    return 0;
  }
  // Compiled pages are files named after their page: a name must be a
  // plain file name (no control characters either).
  for (int i = 0; i < name.GetLength(); ++i)
    if (static_cast<unsigned char>(name[i]) < 0x20) {
      Report("A page name cannot contain control characters.", MB_ICONINFORMATION);
      return 0;
    }
  if (name == "." || name == "..") {
    Report(name + " is reserved device name. Please choose another name.", MB_OK);
    return 0;
  }
  return 1;
}

// Checks the name, records the undo action and has RenamePage do the work. An internal rename
// makes no undo step and keeps quiet about a name already in use, but it still marks the project
// modified.
int CPrjDoc::RenamePageCommand(CPrjItem* page, const CString& name, BOOL refresh, BOOL internal) {
  if (!page) return 0;
  // The page's own name in another letter case is a rename, not a clash.
  const bool sameLetters = page->GetPageName().CompareNoCase(name) == 0 && page->GetPageName() != name;
  if (sameLetters) {
    // Only letter case differs, so the characters are those the page already has; the reserved
    // names are the one rule checked again.
    if (CString refusal; !CheckReservedName(name, &refusal)) {
      Report(refusal, MB_OK);
      return 0;
    }
  } else if (!ValidatePageName(name, internal)) {
    return 0;
  }
  const CString oldName = page->GetPageName();
  if (oldName == name) return 1;
  std::unique_ptr<CActionStep> step;
  if (!internal) {
    step = std::make_unique<CActionStep>();
    // The action is made while the page still has its old name, and it joins the history only
    // after the rename.
    step->AddAction(std::make_unique<CActionItem>(page, ACTION_RENAME_PAGE));
  }
  RenamePage(page, name, refresh, 0);
  if (step) AddUndoAction(std::move(step));
  SetProjectModified(TRUE, TRUE);
  return 1;
}

void CPrjDoc::UpdatePageTreeItem(CPrjItem* page) {
  if (page) Notify(qv::document::CDocumentEvent::kPageLabelChanged, page);
}

// Carries a rename through the whole project: first page, page flips, direction targets, subpage
// references and hard keys. It neither checks the name nor records undo; RenamePageCommand does
// both.
void CPrjDoc::RenamePage(CPrjItem* page, const CString& name, BOOL, BOOL) {
  if (!page) return;
  // A copy, because SetPageName below changes the page's name while the old one is still needed
  // for every comparison that follows.
  const CString oldName = page->GetPageName();
  // An undo or similar step that is carrying page records is left to set the first page itself.
  if (!m_strFirstPageName.IsEmpty() && m_strFirstPageName == oldName && !IsCarryingPageRecords()) SetFirstPage(name);
  page->SetPageName(name);
  page->SetNewPage(FALSE);
  if (IsKelvoGraphicsProject()) GetKelvo().KelvoObjects().RenameKelvoObjectRecordPage(oldName, name);
  // The name of a page group is not followed in flips or subpage references; the hard keys below
  // are still looked at.
  if (!page->IsPageGroup()) {
    for (CPrjItem* other : Pages(*this)) {
      if (other == page) continue;
      other->RenamePageFlips(oldName, name);
      other->UpdateSubpageReferenceNames(page);
    }
    // References that name the page but were not bound to it follow too
    // (a reference cut loose keeps naming the page).
    for (CPrjItem* other : Pages(*this))
      for (CDrawObj* object : Objects(*other))
        if (CSubObject* reference = AsReference(object);
            reference && !reference->GetSubpage() && reference->GetSubpageName() == oldName)
          reference->SetSubpageName(name);
  }
  // Hard keys of the project and of the pages.
  auto renameKeys = [&](HardKeyArray& keys, int limit) {
    // The smaller of limit and list size bounds the loop, so keys beyond the panel's number keep
    // their old text.
    const int n = std::min<int>(limit, static_cast<int>(keys.size()));
    // Hard keys are matched without regard to letter case, unlike buttons: a key reading "LOBBY"
    // follows "Lobby" to "Hall". The second comparison does respect case, so a change from "Lobby"
    // to "lobby" is carried over too. Empty slots in the list are skipped.
    for (int i = 0; i < n; ++i)
      if (keys[i] && !keys[i]->m_strPageFlip.IsEmpty() && keys[i]->m_strPageFlip.CompareNoCase(oldName) == 0 &&
          oldName != name)
        keys[i]->m_strPageFlip = name;
  };
  // A negative answer from the panel becomes 0, so no project key is looked at.
  renameKeys(m_prjData.m_hardKeys, std::max(0, pnlGetMaxHardKeysForPanel(m_strPanelType)));
  if (const int perPage = pnlGetHardKeysForPage(m_strPanelType); perPage > 0)
    for (CPrjItem* other : Pages(*this)) renameKeys(other->GetPageData()->m_hardKeys, perPage);
  RenameHardKeyPageFlips(oldName, name);
  if (!page->IsSubpage() && oldName != name) {
    // The manager gets both names, since it has to find its row by the old one. Subpages are left
    // out, as they are in DeletePage and SavePageAs.
    HardKeyChange change;
    change.kind = 0;
    change.firstName = oldName;
    change.secondName = name;
    NotifyHardButtonMgr(change);
  }
  // Sent last, when references and keys already have the new name, so a listener that reads the
  // project sees the finished rename.
  Notify(qv::document::CDocumentEvent::kPageRenamed, page);
}
