// Embedded applications, popup windows and widgets placed on a page by
// their toggle commands, and taken off again.
#include "pageops_internal.h"
#include "qvapp/app.h"
#include "qvdocument/actions.h"
#include "qvdocument/pageops.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvmodel/unknown.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/subobject.h"

using qv::document::detail::DocumentPages;
using qv::document::detail::PageObjects;

namespace {

// The entry's name: the text of the inactive state, or, for a kind whose
// states keep no text, the object's name (both are given on placing).
CString InactiveText(CDrawObj* object) {
  // The state may be missing, and its text may be empty; both lead to the object's name.
  CDrawObjPropState* state = object->GetInactivePropState(-1);
  const CString text = state ? state->GetText() : CString();
  return text.IsEmpty() ? object->m_strObjectName : text;
}

// The object's kind (a placeholder of a kind not built yet stands for it).
int KindOf(CDrawObj* object) {
  // A placeholder answers with the class it replaces, or with its type code when that class id is
  // 0, so that it is still found and removed as the kind it stands for.
  if (auto* placeholder = dynamic_cast<CUnknown*>(object))
    return placeholder->GetReplacedClassId() ? placeholder->GetReplacedClassId() : placeholder->GetTypeCode();
  return object->GetClassID();
}

// The first object of the type named by the text, and the popup references.
CDrawObj* FindNamed(CPrjItem& page, int type, const CString& name) {
  // Returns the first match in the page's order, or null. Names are compared with regard to case.
  for (CDrawObj* object : PageObjects(page)) {
    if (KindOf(object) != type) continue;
    // A popup reference is known by the page it shows, not by its own text: it matches only while
    // its subpage is set and is a popup window.
    if (type == 10) {
      auto* reference = dynamic_cast<CSubObject*>(object);
      auto* shown = reference ? dynamic_cast<CPrjItem*>(reference->GetSubpage()) : nullptr;
      if (shown && shown->IsPopupWindow() && shown->GetPageName() == name) return object;
    } else if (InactiveText(object) == name) {
      return object;
    }
  }
  return nullptr;
}

// Places a new object of the type at the rectangle with the text, as one step.
CDrawObj* Place(CPrjItem& page, int type, const CRect& rect, const CString& text) {
  // The factory is built for this page's panel. When it makes no object, nothing on the page or in
  // the undo history changes.
  CQWNObjectFactory factory(page.GetPanel());
  CDrawObj* object = factory.NewObject(type, TRUE, rect.left, rect.top, rect.right, rect.bottom);
  if (!object) return nullptr;
  object->SetPageItem(&page);
  page.GetObjectList()->AddTail(object);
  page.NotifyObjectAdded(object);
  // The text goes into the state and into the object's name, because a kind without a state text
  // is found again by its name alone. Without that, a second toggle would place another object
  // instead of removing this one.
  if (CDrawObjPropState* state = object->GetInactivePropState(-1)) state->SetText(text);
  object->m_strObjectName = text;
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionObj>(object, ACTION_DRAW_OBJECT));
  page.AddUndoAction(std::move(step));
  page.SetModified(TRUE);
  return object;
}

// Accepts null, as the callers pass on whatever FindNamed returns. An empty step is then handed
// over and the page is not marked as modified.
void Remove(CPrjItem& page, CDrawObj* object) {
  auto step = std::make_unique<CActionStep>();
  if (object) {
    // The action takes the object off the page and keeps it.
    if (page.GetUndoHistory()) page.GetUndoHistory()->PurgeRedoDeletedObject(object, ACTION_DELETE_OBJECTS);
    step->AddAction(std::make_unique<CActionObj>(object, ACTION_DELETE_OBJECTS));
    page.SetModified(TRUE);
  }
  step->SetType(ACTION_DELETE_OBJECTS);
  page.AddUndoAction(std::move(step));
}

}  // namespace

CString CPrjItem::GetEmbeddedAppName(int index) const {
  CPrjDoc* document = GetDocument();
  const CEmbedApp* app = document ? document->GetPrjData()->m_embedApps.GetAt(index) : nullptr;
  return app ? app->GetDisplayName() : CString();
}

// The index counts popup windows only, in document order. With the pages main, popup A, main,
// popup B, index 1 gives popup B, as n goes up only on a popup.
CPrjItem* CPrjItem::GetPopupWindow(int index) const {
  CPrjDoc* document = GetDocument();
  if (!document || index < 0) return nullptr;
  int n = 0;
  for (CPrjItem* page : DocumentPages(*document))
    if (page->IsPopupWindow() && n++ == index) return page;
  return nullptr;
}

CWidget* CPrjItem::GetWidget(int index) const {
  CPrjDoc* document = GetDocument();
  return document ? document->GetPrjData()->m_widgets.GetAt(index) : nullptr;
}

// The test for an empty name keeps an index without an application from matching an object that
// has no text and no name.
int CPrjItem::HasEmbeddedApp(int index) {
  const CString name = GetEmbeddedAppName(index);
  return !name.IsEmpty() && FindNamed(*this, 30, name) ? 1 : 0;
}

int CPrjItem::HasPopupReference(const CString& popupName) { return FindNamed(*this, 10, popupName) ? 1 : 0; }

int CPrjItem::HasWidget(const CString& widgetName) { return FindNamed(*this, 34, widgetName) ? 1 : 0; }

void CPrjItem::RemoveEmbeddedApp(int index) { Remove(*this, FindNamed(*this, 30, GetEmbeddedAppName(index))); }

// One call takes off one reference, the first that FindNamed meets.
void CPrjItem::RemovePopupReferences(const CString& popupName) { Remove(*this, FindNamed(*this, 10, popupName)); }

void CPrjItem::RemoveWidget(const CString& widgetName) { Remove(*this, FindNamed(*this, 34, widgetName)); }

void CPrjItem::ToggleEmbeddedApp(int index) {
  CPrjDoc* document = GetDocument();
  const CEmbedApp* app = document ? document->GetPrjData()->m_embedApps.GetAt(index) : nullptr;
  if (!app) return;
  if (HasEmbeddedApp(index)) {
    RemoveEmbeddedApp(index);
    return;
  }
  // The application keeps a corner and a size, while the rectangle wants two corners: left 10, top
  // 20, width 100 and height 50 give (10, 20, 110, 70).
  Place(*this, 30, CRect(app->m_nLeft, app->m_nTop, app->m_nLeft + app->m_nWidth, app->m_nTop + app->m_nHeight),
        GetEmbeddedAppName(index));
}

void CPrjItem::TogglePopupWindow(int index) {
  CPrjItem* popup = GetPopupWindow(index);
  if (!popup) return;
  if (HasPopupReference(popup->GetPageName())) {
    RemovePopupReferences(popup->GetPageName());
    return;
  }
  // The popup's own page data gives the place of the reference and its join.
  const CPageData& data = *popup->GetPageData();
  auto reference = std::make_unique<CSubObject>(0);
  reference->SetSubpageName(popup->GetPageName());
  // The popup stands in as the page item while the reference is being set up; the page that really
  // holds it is set once the reference has been added.
  reference->SetPageItem(popup);
  reference->SetSubpage(popup);
  reference->CreateDefaultStates();
  const CSize size = popup->GetPageSize();
  // The popup's stored left and top with its page size: 30 and 40 with a size of 200 by 100 give
  // (30, 40, 230, 140).
  reference->MoveToRect(CRect(data.m_popup[1], data.m_popup[2], data.m_popup[1] + size.cx, data.m_popup[2] + size.cy));
  reference->SetMainJoin(const_cast<CPageData&>(data).GetJoin().GetNumber());
  // Until this succeeds the unique_ptr owns the reference and deletes it on a refusal. Afterwards
  // it is released, since the page holds it.
  if (!AddObject(reference.get())) return;
  CSubObject* added = reference.release();
  added->SetPageItem(this);
  auto step = std::make_unique<CActionStep>();
  step->AddAction(std::make_unique<CActionObj>(added, ACTION_DRAW_OBJECT));
  AddUndoAction(std::move(step));
  SetModified(TRUE);
}

void CPrjItem::ToggleWidget(int index) {
  CWidget* widget = GetWidget(index);
  // A widget with a negative left or top is passed over altogether, for placing and for removing.
  if (!widget || widget->m_nLeft < 0 || widget->m_nTop < 0) return;
  if (HasWidget(widget->m_strName)) {
    RemoveWidget(widget->m_strName);
    return;
  }
  Place(*this, 34,
        CRect(widget->m_nLeft, widget->m_nTop, widget->m_nLeft + widget->m_nWidth, widget->m_nTop + widget->m_nHeight),
        widget->m_strName);
}

// Takes off embedded applications and references to popup windows, but leaves a page that is
// itself a popup window alone. The result tells whether anything went, not how many. No undo step
// is made, as the objects are deleted for good.
int CPrjItem::RemovePopupAndAppObjects() {
  if (IsPopupWindow()) return 0;
  int removed = 0;
  // PageObjects gives a list of its own, so taking objects off the page does not disturb the loop.
  for (CDrawObj* object : PageObjects(*this)) {
    bool goes = KindOf(object) == 30;
    // A reference is judged by the page it shows: one to an ordinary subpage, or one with no page
    // set, stays.
    if (auto* reference = object->GetClassID() == 10 ? dynamic_cast<CSubObject*>(object) : nullptr) {
      auto* shown = dynamic_cast<CPrjItem*>(reference->GetSubpage());
      goes = shown && shown->IsPopupWindow();
    }
    if (!goes) continue;
    RemoveObject(object);
    // Has to come before the delete, or an undo history could keep a pointer to the deleted
    // object.
    if (CPrjDoc* document = GetDocument()) document->PurgeObjectFromHistories(object);
    delete object;
    removed = 1;
  }
  if (removed) SetModified(TRUE);
  return removed;
}

void CPrjItem::ReleaseContents() {
  // The tool is told first, while the page still has its contents, and only in wizard mode.
  if (CConfigToolLink* link = qv::document::ToolLinkOf(GetDocument());
      link && qv::document::IsWizardModeOf(GetDocument()))
    link->OnObjectDeleted(this);
  DeleteAllGroups();
  m_detachedRefs.clear();
  m_hiddenObjects.clear();
  m_hiddenItems.clear();
  FreeUndoHistory();
  m_snapshots.clear();
}
