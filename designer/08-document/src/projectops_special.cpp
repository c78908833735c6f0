// Special pages of a project and the panel's features: popup windows, the
// system bar, the docking release page and window layouts, their
// references on other pages, and the default system bar page.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "qvapp/app.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvobjects/projectapps.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"
#include "qvsettings/registry.h"
#include "pageops_internal.h"

namespace {

constexpr int kSubpageRef = 10;

std::vector<CPrjItem*> Pages(CPrjDoc& document) {
  std::vector<CPrjItem*> pages;
  CPrjDocIterator it(&document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) pages.push_back(page);
  return pages;
}

// The current user's custom setting "Advanced Battery Saving User" (at most
// 50 bytes) lists the panel when one of its bytes is the low byte of the
// panel's id.
bool IsBatterySavingUser(int panelId) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, qv::document::kCustomSettingKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  BYTE data[50] = {};
  DWORD size = sizeof data;
  DWORD type = 0;
  const LONG result = RegQueryValueEx(key, "Advanced Battery Saving User", nullptr, &type, data, &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_BINARY) return false;
  for (DWORD i = 0; i < size && i < sizeof data; ++i)
    if (data[i] == static_cast<BYTE>(panelId & 0xFF)) return true;
  return false;
}

// The pages whose references the panel-feature pass removes with them.
bool IsPopupWindowOnly(CPrjItem& page) { return page.IsPopupWindow() && !page.IsSystemBar(); }
bool IsSystemBarPage(CPrjItem& page) { return page.IsSystemBar() != 0; }
bool IsDockingReleasePage(CPrjItem& page) { return page.IsDockingReleasePage() != 0; }

// A button that flipped to a page the panel-feature pass took out flips
// nowhere now; each page's flips to it are named in the report of what was
// not converted. With no page taken out (as on most opens) no object need
// be visited.
void ClearFlipsToRemovedPages(CPrjDoc& document, const std::vector<CPrjDoc::PanelFeatureChanges::Page>& removed) {
  if (removed.empty()) return;
  for (CPrjItem* page : Pages(document)) {
    for (CDrawObj* object : qv::document::detail::PageObjects(*page)) {
      auto* button = object->GetClassID() == 20 ? dynamic_cast<CPushButton*>(object) : nullptr;
      if (!button) continue;
      for (const CPrjDoc::PanelFeatureChanges::Page& gone : removed) {
        if (button->m_strPageFlip.CompareNoCase(gone.name) != 0) continue;
        document.AddUnsupportedObject("Page flip to " + gone.name + " on " + page->GetPageName());
        button->m_strPageFlip = "None";
        page->SetModified(TRUE);
        break;
      }
    }
  }
}

}  // namespace

// ---- The panel's features ------------------------------------------------------------------------------

void CPrjDoc::ApplyPanelFeatures(const CString& panelType) {
  CQuorvelApp& app = GetProgram();
  // A template project opened to take a page out of it is left as it is:
  // the pass would delete its special pages (and import into it).
  if (app.m_bPageImport) return;
  // The project asks the panel of the type for the whole pass (the
  // page-group queries ask the project's panel).
  const WorkingPanel working(*this, panelType);
  // The feature flags.
  if (pnlGetCompilerTypeForPanel(panelType) == 15 &&
      (IsBatterySavingUser(pnlGetPanelIDForPanel(panelType)) ||
       pnlIsPropSupport(pnl::kPropAdvancedBatterySaving, 0, 1, panelType) == 2))
    m_bBatterySaving = TRUE;
  m_bFlashContainerSupport = pnlIsPropSupport(pnl::kPropRichControlProjects, 0, 1, panelType) == 2 ? TRUE : FALSE;
  if (m_bBatterySaving || m_bFlashContainerSupport) return;

  const bool popups = pnlGetPopupWindowsForPanel(panelType) != 0;
  const bool systemBar = pnlHasSystemBarForPanel(panelType) != 0;
  const bool layouts = pnlGetWinLayout(panelType) != 0;
  char dockingTemplate[51] = {};
  const bool dockingNeeded = pnlGetDSWTemplateNameForPanel(panelType, dockingTemplate, 50) != 0;
  const bool pageGroups = pnlGetPageGroupType(panelType) != 0;

  // What the pass changes is kept for the reports of an open, and makes the
  // project modified: the file holds the project as it was until a save.
  m_featureChanges = PanelFeatureChanges();
  const std::vector<CPrjItem*> pagesBefore = Pages(*this);
  auto removeReferences = [this](const std::function<bool(CPrjItem&)>& referenced) {
    for (auto& removed : RemoveReferencesWhere(referenced)) m_featureChanges.removedReferences.push_back(removed);
  };
  bool systemBarFound = false;
  bool dockingFound = false;
  bool pageGroupPageFound = false;
  std::vector<CPrjItem*> kept = pagesBefore;  // the pages of before that are still there
  auto deletePage = [this, &kept, &removeReferences](CPrjItem* page) {
    // Whatever still refers to the page goes with it (the pages of a page
    // group refer to the page-group indicator), so that no reference is
    // left naming a page that is gone.
    removeReferences([page](CPrjItem& referenced) { return &referenced == page; });
    m_featureChanges.removedPages.push_back(
        {page->GetPageName(), page->IsSubpage() ? TRUE : FALSE, static_cast<int>(page->GetObjectList()->GetCount())});
    kept.erase(std::remove(kept.begin(), kept.end(), page), kept.end());
    page->ReleaseObjects();
    ForgetUndoRecordsOf(page);
    RemoveItem(page);  // the returned owner deletes it
  };
  for (CPrjItem* page : pagesBefore) {
    if (page->IsSoundManagerPage()) continue;
    if (!popups && IsPopupWindowOnly(*page)) {
      AddUnsupportedObject("Popup Windows");
      removeReferences(IsPopupWindowOnly);
      deletePage(page);
      continue;
    }
    if (page->IsSystemBar()) {
      if (!systemBar) {
        AddUnsupportedObject("System Bar");
        removeReferences(IsSystemBarPage);
        deletePage(page);
        continue;
      }
      systemBarFound = true;
    }
    if (!layouts && page->IsWindowLayout()) {
      AddUnsupportedObject("Window Layouts");
      deletePage(page);
      continue;
    }
    if (dockingNeeded) {
      if (page->IsDockingReleasePage()) dockingFound = true;
    } else if (page->IsDockingReleasePage()) {
      AddUnsupportedObject("Wallmount Docking Station Release");
      removeReferences(IsDockingReleasePage);
      deletePage(page);
      continue;
    }
    const bool groupPage = page->GetPageData()->m_nKind == 7 || page->IsPageGroup();
    if (groupPage && !pageGroups && page->IsSubpage()) {
      AddUnsupportedObject("Page Groups");
      deletePage(page);
      continue;
    }
    if (groupPage && pageGroups) pageGroupPageFound = true;
  }

  // Embedded applications.
  CEmbedAppList& apps = m_prjData.m_embedApps;
  const int appsBefore = apps.GetCount();
  if (pnlGetFirstEmbedAppForPanel(panelType) == -19) {
    if (apps.GetCount() > 0) AddUnsupportedObject("Embedded Apps");
    apps.DeleteAll();
  } else if (apps.GetCount() > 0) {
    apps.ChangePanel(panelType);
  } else {
    apps.AddAllForPanel(panelType);
  }
  if (apps.GetCount() != appsBefore) m_featureChanges.changed = TRUE;

  // The system bar.
  if (systemBar) {
    if (systemBarFound) {
      CPrjItem* bar = nullptr;
      for (CPrjItem* page : Pages(*this))
        if (!bar && page->IsSystemBar()) bar = page;
      const CSize before = bar ? bar->GetPageSize() : CSize();
      FitSystemBarToPanel(panelType);
      if (bar && bar->GetPageSize() != before) m_featureChanges.changed = TRUE;
    } else {
      CreateSystemBarPage(panelType);
    }
  }

  // Widgets.
  if (!pnlIsSupportWidgetForPanel(panelType) && m_prjData.m_widgets.GetCount() > 0) {
    m_prjData.m_widgets.DeleteAll();
    AddUnsupportedObject("Widget");
    m_featureChanges.changed = TRUE;
  }

  // The docking release page.
  if (dockingNeeded && !dockingFound && !app.m_bInternalOperation)
    ImportDockingReleasePage(panelType, CString(), CString());

  // Page groups.
  if (!pageGroups) {
    if (m_prjData.m_pageGroups.GetCount() > 0) {
      RemoveAllPageGroups();
      AddUnsupportedObject("Page Groups");
      m_featureChanges.changed = TRUE;
    }
  } else if (!pageGroupPageFound) {
    EnsurePageGroupIndicator();
  }

  ClearFlipsToRemovedPages(*this, m_featureChanges.removedPages);

  for (CPrjItem* page : Pages(*this))
    if (std::find(kept.begin(), kept.end(), page) == kept.end())
      m_featureChanges.addedPages.push_back(page->GetPageName());
  if (!m_featureChanges.removedPages.empty() || !m_featureChanges.removedReferences.empty() ||
      !m_featureChanges.addedPages.empty())
    m_featureChanges.changed = TRUE;
  if (m_featureChanges.changed) SetProjectModified(TRUE, TRUE);
}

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

std::vector<std::pair<CString, CString>> CPrjDoc::RemoveReferencesWhere(
    const std::function<bool(CPrjItem&)>& referencedTest) {
  std::vector<std::pair<CString, CString>> removed;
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
      removed.emplace_back(page->GetPageName(), static_cast<CSubObject*>(object)->GetSubpageName());
      page->GetObjectList()->Remove(object);
      ForgetUndoRecordsOf(object);
      delete object;
    }
  }
  return removed;
}

void CPrjDoc::RemovePopupWindowReferences() { RemoveReferencesWhere(IsPopupWindowOnly); }

void CPrjDoc::RemoveDockingReleaseReferences() { RemoveReferencesWhere(IsDockingReleasePage); }

void CPrjDoc::RemoveSystemBarReferences() { RemoveReferencesWhere(IsSystemBarPage); }

CPrjItem* CPrjDoc::CreateSystemBarPage(const CString& panelType) {
  if (panelType == "HMDX-10" || panelType == "HMDX-4X" || panelType == "HMDX-4XG" ||
      GetProgram().m_bInternalOperation || HasSystemBarPage())
    return nullptr;
  char name[51] = {};
  if (pnlGetSystemBarTemplateNameForPanel(panelType, name, 50))
    return ImportSystemBarPage(panelType, CString(), CString());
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
  CQWNObjectFactory factory{qvpanelcaps::PanelRef(panelType)};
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
