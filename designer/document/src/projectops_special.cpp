// Special pages of a project and the panel's features: popup windows, the
// system bar, the docking release page and window layouts, their
// references on other pages, and the default system bar page.
#include <memory>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"

namespace {

constexpr int kSubpageRef = 10;

std::vector<CPrjItem*> Pages(CPrjDoc& document) {
  std::vector<CPrjItem*> pages;
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) pages.push_back(page);
  return pages;
}

}  // namespace

int CPrjDoc::HasPopupWindows() {
  for (CPrjItem* page : Pages(*this))
    if (page->IsPopupWindow()) return 1;
  return 0;
}

void CPrjDoc::DeletePagesWhere(const std::function<bool(CPrjItem&)>& test) {
  for (CPrjItem* page : Pages(*this)) {
    if (!test(*page)) continue;
    page->ReleaseObjects();
    ForgetUndoRecordsOf(page);
    RemoveItem(page);  // the returned owner deletes it
  }
}

void CPrjDoc::RemoveSystemBarPages() {
  DeletePagesWhere([](CPrjItem& page) { return page.IsSystemBar() != 0; });
}

void CPrjDoc::RemoveDockingReleasePages() {
  DeletePagesWhere([](CPrjItem& page) { return page.IsDockingReleasePage() != 0; });
}

void CPrjDoc::RemoveWindowLayoutPages() {
  DeletePagesWhere([](CPrjItem& page) { return page.IsWindowLayout() != 0; });
}

void CPrjDoc::RemoveReferencesWhere(const std::function<bool(CPrjItem&)>& referencedTest) {
  for (CPrjItem* page : Pages(*this)) {
    std::vector<CDrawObj*> doomed;
    CObList& list = *page->GetDrawObjList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* ref = DYNAMIC_DOWNCAST(CSubObject, static_cast<CObject*>(list.GetNext(pos)));
      if (!ref || ref->GetClassID() != kSubpageRef) continue;
      CPrjItem* referenced = FindPageByName(ref->GetSubpageName());
      if (referenced && referencedTest(*referenced)) doomed.push_back(ref);
    }
    for (CDrawObj* object : doomed) {
      page->GetObjectList()->Remove(object);
      ForgetUndoRecordsOf(object);
      delete object;
    }
  }
}

void CPrjDoc::RemovePopupWindowReferences() {
  RemoveReferencesWhere([](CPrjItem& page) { return page.IsPopupWindow() && !page.IsSystemBar(); });
}

void CPrjDoc::RemoveDockingReleaseReferences() {
  RemoveReferencesWhere([](CPrjItem& page) { return page.IsDockingReleasePage() != 0; });
}

CPrjItem* CPrjDoc::CreateSystemBarPage(const CString& panelType) {
  if (panelType == "HMDX-10" || panelType == "HMDX-4X" || panelType == "HMDX-4XG" || HasSystemBarPage()) return nullptr;
  char name[51] = {};
  if (pnlGetSystemBarTemplateNameForPanel(panelType, name, 50)) return ImportSystemBarPage(panelType, CString(), CString());
  CPrjItem* bar = CreatePageItem("System Bar", TRUE);
  if (!bar) return nullptr;
  CPageData& data = *bar->GetPageData();
  data.m_bSystemBar = 1;
  data.m_popup[0] = 1;
  data.m_nTranslucency = 1;  // the value stored after the theme style name
  data.GetJoin().SetNumber(17922);
  m_pActivePageItem = bar;
  bar->SetPageSize(data.m_nWidth, 23);
  data.m_crBack = RGB(64, 128, 128);
  data.m_wBack = 0;
  data.m_nGridX = data.m_nGridY = 4;
  data.m_bGridVisible = 0;
  CQWNObjectFactory factory;
  if (CDrawObj* text = factory.NewObject(5, TRUE, 115, 2, 512, 21)) {
    if (CDrawObjPropStateList* list = text->GetInactiveStateList(); list && !list->IsEmpty())
      static_cast<CDrawObjPropState*>(list->GetHead())->SetText("Place Buttons and Objects for SystemBar Here");
    if (!bar->AddObject(text)) delete text;
  }
  return bar;
}

void CPrjDoc::FitSystemBarToPanel(const CString& panelType) {
  char name[101] = {};
  if (pnlGetSystemBarTemplateNameForPanel(panelType, name, 100)) return;
  const DWORD max = pnlGetMaxPageSizeForPanel(panelType);
  for (CPrjItem* page : Pages(*this)) {
    if (!page->IsSystemBar()) continue;
    CPageData& data = *page->GetPageData();
    if (data.m_nWidth > LOWORD(max)) data.m_nWidth = LOWORD(max);
    if (data.m_nHeight > HIWORD(max)) data.m_nHeight = HIWORD(max);
    return;  // only the first system bar
  }
}

void CPrjDoc::SetDefaultWindowLayout(CPrjItem* layout) {
  if (!layout || !layout->GetPageData()->m_bCompile) return;
  const CString name = layout->GetPageName();
  for (CPrjItem* page : Pages(*this)) {
    CPageData& data = *page->GetPageData();
    if (data.m_nKind == 6) {
      data.m_nKind = 5;
      page->SetModified(TRUE);
    }
    if (page->GetPageName() == name) {
      data.m_nKind = 6;
      page->SetModified(TRUE);
    }
  }
}
