// The tool's selection in the program's windows (page views, the property
// grid, the hard-key manager), closing and zooming its current page and the
// project's properties sheet.
#include "qvapp/app.h"
#include "qvdocument/docevents.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/projectops.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawview.h"
#include "qvmodel/objectlist.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/pnl.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "toolitems.h"

namespace qv::automation {

namespace {

// Page objects on panels with this property also show their kind's tab in
// the hard-key manager (the handheld remotes' editor).
constexpr int kRemoteEditorObjectTabs = 90855;

CPrjItem* PageOfObject(CDrawObj& object) { return dynamic_cast<CPrjItem*>(object.GetPageItem()); }

}  // namespace

int CToolLink::SetObjectSelected(int id, BOOL clear, CObject* item, BOOL update) {
  if (!m_pDocument) return answer::kRefused;
  if (m_owner.GetActiveDocument() != m_pDocument)
    m_owner.SetActiveDocument(m_pDocument, m_bRefreshViews, m_bRefreshViews);
  CQuorvelApp& app = m_owner.App();

  if (id <= 0) {
    CObject* target = item ? item : m_pCurrentPage;
    if (!target) return answer::kRefused;
    const CString path = GetItemPath(target);
    const int kind = GetItemKind(target);
    ClearCurrentItem();
    m_strCurrentItemName = path;
    if (auto* page = dynamic_cast<CPrjItem*>(target); page && kind == -3) {
      if (CDrawView* view = page->GetView(); view && clear) {
        view->GetSelection().RemoveAll();
        view->OnUpdate(ViewUpdate::kEverything, nullptr);
        if (CPrjDoc* document = page->GetDocument())
          document->Notify(qv::document::CDocumentEvent::kSelectionChanged, page);
      }
      // The grid shows the page when nothing on it is selected.
      if (id < 0 && update) app.ShowObjectProperties(page);
    }
    if (id == 0 && update) app.ClearObjectProperties(m_pDocument);
    return 0;
  }

  CObject* found = FindObject(id);
  if (!found) return answer::kNoSuchItem;

  if (auto* object = dynamic_cast<CDrawObj*>(found)) {
    CPrjItem* page = PageOfObject(*object);
    if (CDrawView* view = page ? page->GetView() : nullptr) {
      CObjectSelection& selection = view->GetSelection();
      if (clear) {
        // Each object selected before is redrawn as it leaves the selection.
        for (POSITION pos = selection.GetHeadPosition(); pos;)
          if (auto* selected = dynamic_cast<CDrawObj*>(selection.GetNext(pos))) view->InvalidateObject(selected);
        selection.RemoveAll();
      }
      if (POSITION pos = selection.Find(object)) {
        // Already selected: it becomes the last-selected object.
        selection.RemoveAt(pos);
        selection.AddTail(object);
        view->OnUpdate(ViewUpdate::kGroup, nullptr);
      } else if (!object->IsLocked()) {
        selection.AddTail(object);
        view->OnUpdate(ViewUpdate::kObject, object);
      }
      if (CPrjDoc* document = page->GetDocument())
        document->Notify(qv::document::CDocumentEvent::kSelectionChanged, page);
    }
    if (update) app.ShowObjectProperties(object);
    if (object != m_pCurrentItem) {
      m_strCurrentItemName = page ? page->GetPageName() : CString();
      m_pCurrentItem = object;
    }
    if (pnlIsPropSupport(kRemoteEditorObjectTabs, 0, 1, "") == 2) {
      m_strCurrentItemName = page ? page->GetPageName() : CString();
      CPrjDoc* document = dynamic_cast<CPrjDoc*>(object->GetDocument());
      IHardKeyManager* manager = document ? document->GetHardButtonMgr() : nullptr;
      if (!manager) return answer::kRefused;
      manager->ShowObjectTab(page ? page->GetPageName() : CString(), *object);
    }
    return 0;
  }

  if (auto* key = dynamic_cast<HARDKEYS*>(found)) {
    CPrjDoc* document = key->m_pDocument ? key->m_pDocument : m_pDocument;
    if (!document->GetHardButtonMgr()) return answer::kRefused;
    if (update) app.ClearObjectProperties(document);
    SelectHardButton(key->m_nIndex, key->m_pPageItem ? key->m_pPageItem->GetPageName() : CString(), FALSE);
    return 0;
  }

  // A list's child item: a row of its list's properties in the grid, the
  // list selected first when the grid does not show it.
  CDrawObj* list = toolitems::ListOf(found);
  if (!list) return answer::kNoSuchItem;
  int index = -1;
  for (int i = 0; i < toolitems::ChildItemCount(*list) && index < 0; ++i)
    if (toolitems::ChildItemAt(*list, i) == found) index = i;
  if (index < 0) return answer::kNoSuchItem;
  if (!m_window.gridShowsObject || !m_window.gridShowsObject(*list))
    if (SetObjectSelected(EnsureItemId(list), TRUE, nullptr, TRUE) != 0) return answer::kRefused;
  if (!m_window.selectListItemRow || !m_window.selectListItemRow(index)) return answer::kNoSuchItem;
  m_pCurrentItem = found;
  CPrjItem* page = PageOfObject(*list);
  m_strCurrentItemName = page ? page->GetPageName() : CString();
  return 0;
}

void CToolLink::SelectHardButton(int index, const CString& pageName, BOOL /*flag*/) {
  IHardKeyManager* manager = m_pDocument ? m_pDocument->GetHardButtonMgr() : nullptr;
  if (!manager) return;
  SuppressOnce(ToolMessageId("WM_WIZARD_OBJECTSELECTED"));
  const bool project = pageName.IsEmpty() || pageName.CompareNoCase(m_pDocument->GetProjectFilePath()) == 0;
  manager->SelectKeyRow(index, project ? CString() : pageName);
}

int CToolLink::CloseUsePageName(BOOL markModified) {
  auto* page = dynamic_cast<CPrjItem*>(m_pCurrentPage);
  if (!page) return answer::kRefused;
  page->SetModified(FALSE);
  page->FreeUndoHistory();
  CPrjDoc* document = page->GetDocument();
  if (markModified && document) document->SetProjectModified(TRUE, FALSE);
  if (page->GetView() && document)
    if (const auto& close = document->GetContext().windows.closePageView) close(page);
  if (m_bRefreshViews) m_owner.App().ClearObjectProperties(document);
  return 0;
}

int CToolLink::SetPageZoom(double zoom) {
  auto* page = dynamic_cast<CPrjItem*>(m_pCurrentPage);
  if (!page) return 0;
  // The value comes from the bus: one that truncates to no integer (not a
  // number, infinite, beyond the integer range) changes nothing.
  if (!(zoom > -2147483649.0 && zoom < 2147483648.0)) return 0;
  // The codes of the reductions: -4 a quarter, -2 a half; other values
  // are truncated toward zero.
  const int code = zoom == 0.25 ? -4 : zoom == 0.5 ? -2 : static_cast<int>(zoom);
  page->SetZoomFactor(code);
  if (auto* view = dynamic_cast<CPageView*>(page->GetView())) view->SetZoom(code);
  return 1;
}

int CToolLink::CopyAllObjects(const CString& sourceName, const CString& targetName) {
  if (!m_pDocument) return 0;
  CPrjItem* source = m_pDocument->FindPageByName(sourceName);
  CPrjItem* target = m_pDocument->FindPageByName(targetName);
  if (!source || !target) return 0;
  // Pages without an editor are opened for the copy and closed again
  // after; a page whose editor has not made its view yet gets one and
  // keeps its editor.
  const auto& services = m_pDocument->GetContext().windows;
  const auto open = [&](CPrjItem* page) {
    if (page->GetView() || !services.openPageView) return false;
    const bool hadEditor = services.hasPageView && services.hasPageView(page);
    services.openPageView(page);
    return !hadEditor;
  };
  const bool openedSource = open(source);
  const bool openedTarget = open(target);
  auto* from = dynamic_cast<CPageView*>(source->GetView());
  auto* to = dynamic_cast<CPageView*>(target->GetView());
  // An empty source page copies nothing and is done all the same.
  const bool copied = from && to;
  if (copied && from->SelectAll() && from->CopySelection()) to->Paste();
  if (services.closePageView) {
    if (openedSource && source->GetView()) services.closePageView(source);
    if (openedTarget && target->GetView()) services.closePageView(target);
  }
  if (!copied) return 0;
  m_pDocument->SetProjectModified(TRUE, FALSE);
  return 1;
}

int CToolLink::ShowProjectProperties() {
  if (!m_pDocument || !m_window.showProjectProperties) return answer::kRefused;
  toolitems::HeldBack held(*this);
  try {
    if (m_window.showProjectProperties(*m_pDocument) != 1) return 0;
    m_pDocument->SetProjectModified(TRUE, FALSE);
    return 1;
  } catch (...) {
    return answer::kRefused;
  }
}

}  // namespace qv::automation
