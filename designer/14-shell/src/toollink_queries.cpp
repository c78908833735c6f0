// The configuration tool's questions about the project and its pages (the
// start page, the compile output, a page's size, compile flag and unsaved
// changes, the panel's names of reserved joins, the library's themes), the
// dynamic-graphic joins of images, buttons and pages, the compile type and
// the custom menu items, and the project-level commands: saving under
// another panel type, making the project active, closing every project,
// deleting a subpage.
#include "qvdocument/toolsession.h"
#include "qvapp/app.h"
#include "qvcompile/compiledriver.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objectroles.h"
#include "qvmodel/pathname.h"
#include "qvmodel/propstate.h"
#include "qvmodel/objectlist.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/catalogue.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"

#include <algorithm>
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvundo/actionhistory.h"
#include "toolitems.h"
#include "qvshell/toolnetwork.h"

namespace qv::automation {

using namespace toolitems;
namespace prop = qv::propgrid::prop;

namespace {

constexpr int kButtonType = 20;

// The page item a path name names; null for any other item.
CPrjItem* PageNamed(const CToolLink& link, const CString& name) {
  int kind = -1;
  CObject* item = nullptr;
  if (link.FindPageItem(name, &kind, &item).IsEmpty()) return nullptr;
  return dynamic_cast<CPrjItem*>(item);
}

// The first state record of a group (0 inactive, 1 active, 2 and 3 their
// theme states); null where there is none.
CDrawObjPropState* FirstGroupState(const CDrawObj& object, int group) {
  CDrawObjPropStateList* list = StateListOf(object, group);
  return list && !list->IsEmpty() ? dynamic_cast<CDrawObjPropState*>(static_cast<CObject*>(list->GetHead())) : nullptr;
}

// Which join of a dynamic graphic: the serial join of its path or the
// analog join that reports load errors.
enum class DynamicJoin { kPath, kLoadError };

int& PageDynamicJoin(CPrjItem& page, DynamicJoin which) {
  CPageData& data = *page.GetPageData();
  return which == DynamicJoin::kPath ? data.m_nDynamicPathJoin : data.m_nDynamicErrorJoin;
}

}  // namespace

// ---- Project facts ---------------------------------------------------------------------------

CString CToolLink::GetProjectFirstPageName() const {
  if (!m_pDocument) return CString();
  CPrjDocIterator pages(m_pDocument);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    if (page->GetPageName() == m_pDocument->GetFirstPageName()) return page->GetPageName();
  return CString();
}

CString CToolLink::GetThemes(const CString& subFolder) {
  // The folder is confined to the theme library: a name that leaves it
  // lists nothing.
  CStringArray names;
  if (!m_owner.ProgramThemes().ListThemeFiles(subFolder, &names, nullptr)) return CString();
  CString list;
  for (int i = 0; i < names.GetSize(); ++i) list += names[i] + ";";
  return list;
}

CString CToolLink::GetProjectCompiledFilename() const {
  if (!m_pDocument) return CString();
  CPrjDoc& document = *m_pDocument;
  CPrjData& data = *document.GetPrjData();
  const CString panel = document.GetPanelType();
  pnlSetCurrentPanelType(panel);
  const int compiler = pnlGetCompilerTypeForPanel(panel);
  const int typeNumber = pnlGetPanelType(panel);
  const int code = pnlGetPanelCodeForPanel(panel);
  qv::compile::CProjectCompiler compiler_(document, nullptr);
  CPathName output(document.GetProjectFilePath());
  compiler_.BuildCompileOutputPath(output);
  const CString fileName = output.GetFileName();
  auto inSubfolder = [&](const CString& more) {
    CPathName folder(output.GetPath());
    folder.SetExtension(compiler_.GetRuntimeOutputSubfolder());
    return folder.GetPath() + more + fileName;
  };
  if (data.m_bSimulationMode && !pnlIsSoundOnlyPanel() && !pnlLogicEnabled() &&
      (code == 3 || pnlGetCompilerType() == 5)) {
    data.m_strTargetMode = "Executable - PC";
    return inSubfolder(CString());
  }
  if (panel != "VELKOR" && compiler != 9) {
    if (compiler == 14) {
      const CString path = output.GetPath();
      const int slash = path.ReverseFind('/');
      return slash >= 0 ? path.Left(slash) : CString();
    }
    return output.GetPath();
  }
  if (typeNumber == 8) return output.GetPath();
  return inSubfolder(data.m_strTargetMode.CompareNoCase("Executable - PC") == 0 ? CString("bin/") : CString());
}

int CToolLink::SetCompileType(int type, BOOL simulation) {
  if (!m_pDocument) return FALSE;
  CPrjData& data = *m_pDocument->GetPrjData();
  data.m_bSimulationMode = simulation ? 1 : 0;
  static const char* const kNames[] = {"Browser", "Executable - PC", "Executable - HPC", "Executable - PPC"};
  if (simulation)
    data.m_strTargetMode = "Executable - PC";
  else if (type >= 0 && type <= 3)
    data.m_strTargetMode = kNames[type];
  m_pDocument->SetProjectModified(TRUE, FALSE);
  return TRUE;
}

BOOL CToolLink::IsProgramWithoutPrompts() const { return m_owner.App().IsWizardMode(); }

int CToolLink::AddCustomMenuItem(const CString& text, BOOL top, BOOL enabled) {
  if (!m_pDocument || !m_owner.App().IsWizardMode()) return -1;
  // The document keeps the items of the top of the menu as group 1, those
  // near its end as group 0.
  return m_pDocument->ToolSession().AddCustomMenuItem(text, top ? 1 : 0, enabled ? 1 : 0);
}

CString CToolLink::GetSelectedCustomMenuItem(int index) const {
  if (!m_pDocument) return CString();
  return m_pDocument->ToolSession().GetCustomMenuItemText(index);
}

CString CToolLink::GetReservedJoinName(int join, int type) const {
  // The kinds are 1 digital, 2 analog and 3 serial; the panel library
  // counts them from 0.
  if (!m_pDocument || type < 1 || type > 3) return CString();
  char buffer[100] = {};
  if (!pnlGetJoinDescriptionForPanel(m_pDocument->GetPanelType(), buffer, sizeof buffer, join, type - 1))
    return CString();
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

int CToolLink::GetReturnPageJoinNumber() const { return m_pDocument ? m_pDocument->GetPrjData()->m_nReturnJoin : -7; }

CString CToolLink::GetUsedProject() const { return m_pDocument ? m_pDocument->GetProjectFilePath() : CString(); }

int CToolLink::SaveProjectAs(const CString& panelType, const CString& path) {
  if (!m_pDocument) return -7;
  // A panel type the project cannot be converted to is refused on its own
  // (the designer is told why).
  if (!CPrjDoc::CanConvertPanel(m_pDocument->GetPanelType(), panelType, m_pDocument)) return -17;
  return CToolNetwork(*this).SaveProjectAsType(panelType, path);
}

int CToolLink::SetActiveProject() {
  if (!m_pDocument) return FALSE;
  m_owner.SetActiveDocument(m_pDocument, m_bRefreshViews, m_bRefreshViews);
  return TRUE;
}

int CToolLink::CloseAllProjects() {
  // A copy: every close takes its project out of the list (and a closed
  // project of the link's is forgotten here as it goes).
  const std::vector<CPrjDoc*> projects = m_owner.App().GetProjectList();
  for (CPrjDoc* project : projects) {
    m_owner.SetActiveDocument(project, FALSE, FALSE);
    project->OnFileClose();
  }
  const std::vector<CPrjDoc*>& left = m_owner.App().GetProjectList();
  if (!left.empty()) {
    // A close its save question cancelled leaves its project open: the
    // call failed, and the link keeps a project of its that is still open.
    if (std::find(left.begin(), left.end(), m_pDocument) == left.end()) {
      m_pDocument = nullptr;
      m_pCurrentPage = nullptr;
    }
    m_owner.SetActiveDocument(m_pDocument ? m_pDocument : left.front(), FALSE, TRUE);
    return FALSE;
  }
  m_pDocument = nullptr;
  m_owner.SetActiveDocument(nullptr, FALSE, TRUE);
  m_pCurrentPage = nullptr;
  return TRUE;
}

int CToolLink::DeleteUnusedResources() {
  if (!m_pDocument) return 0;
  // A changed project is saved first when the designer agrees; a declined
  // or failed save purges nothing and answers 0.
  return m_pDocument->DeleteUnusedResources() < 0 ? 0 : 1;
}

// ---- Pages -------------------------------------------------------------------------------------

int CToolLink::IsPageSetToCompile(const CString& path) const {
  int kind = -1;
  CObject* item = nullptr;
  if (FindPageItem(path, &kind, &item).IsEmpty()) return FALSE;
  if (auto* widget = dynamic_cast<CWidget*>(item); widget && kind == -4) return widget->m_bCompile ? TRUE : FALSE;
  if (auto* page = dynamic_cast<CPrjItem*>(item); page && kind == -3)
    return page->GetPageData()->m_bCompile ? TRUE : FALSE;
  return FALSE;
}

int CToolLink::IsPageDirty(const CString& name) const {
  CPrjItem* page = PageNamed(*this, name);
  if (!page) return FALSE;
  if (page->IsModified()) return TRUE;
  if (const CActionHistory* history = page->GetUndoHistory(); history && history->IsModifiedSinceSave()) return TRUE;
  return FALSE;
}

double CToolLink::GetPageZoom() const {
  auto* page = dynamic_cast<CPrjItem*>(m_pCurrentPage);
  if (!page) return 0.0;
  // The codes of the reductions: -4 a quarter, -2 a half.
  switch (const int code = page->GetZoomFactor()) {
    case -4: return 0.25;
    case -2: return 0.5;
    default: return code;
  }
}

int CToolLink::GetPageSize(const CString& name, int& width, int& height) const {
  CPrjItem* page = PageNamed(*this, name);
  if (!page) return -7;
  width = page->GetPageData()->m_nWidth;
  height = page->GetPageData()->m_nHeight;
  return 0;
}

int CToolLink::RemoveSubpage(const CString& name, BOOL keepReferences) {
  CPrjItem* page = PageNamed(*this, name);
  if (!page) return FALSE;
  CPrjDoc* document = page->GetDocument();
  if (!document) return FALSE;
  const CString pageName = page->GetPageName();
  if (page->IsSubpage() || keepReferences) {
    CPrjDocIterator pages(document);
    for (CPrjItem* holder = pages.GetFirstPage(); holder; holder = pages.GetNextPage()) {
      if (holder == page || holder->IsSubpage() || holder->CountSubpageReferencesTo(pageName) == 0) continue;
      const BOOL wasModified = holder->IsModified();
      if (keepReferences) {
        // The references stay where they are and name no subpage.
        holder->DetachSubpageReferencesTo(pageName);
        if (CObList* objects = holder->GetDrawObjList())
          for (POSITION at = objects->GetHeadPosition(); at;)
            if (auto* reference = dynamic_cast<CSubObject*>(objects->GetNext(at));
                reference && reference->GetSubpageName() == pageName)
              reference->SetSubpageName(CString());
      } else {
        holder->RemoveSubpageReferencesTo(pageName);
        if (!wasModified) holder->SetModified(FALSE);
      }
    }
  }
  if (m_pCurrentPage == page) m_pCurrentPage = nullptr;
  std::unique_ptr<CPrjItem> kept = document->DeletePage(page, 0);
  kept.reset();
  document->SetProjectModified(TRUE, FALSE);
  return TRUE;
}

// ---- Property dialogs shown for the tool ------------------------------------------------------

int CToolLink::ShowPageProperties(const CString& path) {
  int kind = -1;
  CObject* item = nullptr;
  if (FindPageItem(path, &kind, &item).IsEmpty()) return -7;
  HeldBack held(*this);
  try {
    CPrjDoc* document = nullptr;
    BOOL confirmed = FALSE;
    if (auto* app = dynamic_cast<CEmbedApp*>(item); app && kind == -5) {
      document = dynamic_cast<CPrjDoc*>(app->GetDocument());
      confirmed = app->EditProperties() == 1;
    } else if (auto* widget = dynamic_cast<CWidget*>(item); widget && kind == -4) {
      document = dynamic_cast<CPrjDoc*>(widget->GetDocument());
      confirmed = widget->EditProperties() == 1;
    } else if (auto* page = dynamic_cast<CPrjItem*>(item); page && kind == -3) {
      // The page's own properties sheet, whether or not a view shows the page.
      document = page->GetDocument();
      confirmed = page->ShowPropertiesDialog() == 1;
    } else {
      return -7;
    }
    if (confirmed && document) document->SetProjectModified(TRUE, FALSE);
  } catch (...) {
    return -7;
  }
  return 0;
}

int CToolLink::ShowObjectPropertiesEx(int id, CObject* given) {
  auto* object = dynamic_cast<CDrawObj*>(given ? given : FindObject(id));
  if (!object || object->GetClassID() == kScriptedControlType) return -11;
  HeldBack held(*this);
  m_bChangedWhileHeldBack = 0;
  int result = 0;
  if (object->ShowPropertiesDialog(nullptr)) {
    if (CPrjDoc* document = ObjectDocument(object)) document->SetProjectModified(TRUE, FALSE);
    result = 1;
  }
  return result || m_bChangedWhileHeldBack ? 1 : 0;
}

int CToolLink::ShowObjectProperties(int id) {
  auto* object = dynamic_cast<CDrawObj*>(FindObject(id));
  if (!object || object->GetClassID() == kScriptedControlType) return -11;
  return ShowObjectPropertiesEx(0, object);
}

// ---- Dynamic graphics --------------------------------------------------------------------------

int CToolLink::EditDynamicGraphicJoin(int id, int join, BOOL active, const CString& pageName, BOOL analog) {
  const DynamicJoin which = analog ? DynamicJoin::kLoadError : DynamicJoin::kPath;
  if (analog && !m_pDocument) return -7;
  if (!pageName.IsEmpty()) {
    CPrjItem* page = PageNamed(*this, pageName);
    if (!page) return -7;
    PageDynamicJoin(*page, which) = join;
    if (CPrjDoc* document = page->GetDocument()) document->SetProjectModified(TRUE, FALSE);
    return 0;
  }
  auto* object = dynamic_cast<CDrawObj*>(FindObject(id));
  if (!object) return -11;
  const int field = analog ? prop::DynamicErrorJoin : prop::DynamicSerialJoin;
  if (object->GetClassID() == kImageType) {
    if (!qv::propgrid::WriteField(qv::propgrid::kToolRoad, field, *object, nullptr, join)) return -11;
  } else if (object->GetClassID() == kButtonType) {
    // The state and, where the button has one, its theme state.
    for (int group : {active ? 1 : 0, active ? 3 : 2})
      if (CDrawObjPropState* state = FirstGroupState(*object, group))
        qv::propgrid::WriteField(qv::propgrid::kToolRoad, field, *object, state, join);
  } else {
    return -11;
  }
  if (CPrjDoc* document = ObjectDocument(object)) document->SetProjectModified(TRUE, FALSE);
  return 0;
}

int CToolLink::GetDynamicGraphicJoin(int id, BOOL active, const CString& pageName, BOOL analog) const {
  const DynamicJoin which = analog ? DynamicJoin::kLoadError : DynamicJoin::kPath;
  if (!analog && !m_pDocument) return 0;
  if (!pageName.IsEmpty()) {
    CPrjItem* page = PageNamed(*this, pageName);
    return page ? PageDynamicJoin(*page, which) : 0;
  }
  CObject* item = FindObject(id);
  if (!item) return -11;
  auto* object = dynamic_cast<CDrawObj*>(item);
  if (!object) return 0;
  const int field = analog ? prop::DynamicErrorJoin : prop::DynamicSerialJoin;
  int join = 0;
  if (object->GetClassID() == kImageType)
    qv::propgrid::ReadField(qv::propgrid::kToolRoad, field, *object, nullptr, join);
  else if (object->GetClassID() == kButtonType)
    if (CDrawObjPropState* state = FirstGroupState(*object, active ? 1 : 0))
      qv::propgrid::ReadField(qv::propgrid::kToolRoad, field, *object, state, join);
  return join;
}

}  // namespace qv::automation
