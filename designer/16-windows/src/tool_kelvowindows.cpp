// The rich-page windows tool: the projects' Kelvo Graphics managers reach
// the frame's property grid, message log and page views through it (the
// grid shows a record's tree, reads its rows again and keeps the selected
// row; a page's zoom is its view's), and a row of a rich page's tree or of
// its selected controls edited in the grid goes to the page's container
// session or the project's manager, a Kelvo Object ID checked by its
// project first.
#include <functional>
#include <memory>
#include <vector>

#include "frametools.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvpropgrid/gridmanager.h"
#include "qvpropgrid/propertyxml.h"
#include "qvshell/appsettings.h"
#include "qvshell/shell.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/propertybar.h"
#include "richgridrows.h"

namespace qv::windows {

std::vector<CString> RichTreeValues(const CProperty* root) {
  std::vector<CString> values;
  std::function<void(const CProperty*)> collect = [&](const CProperty* node) {
    // A row shown or hidden (a rich page turned to its other layout) is a
    // change of the tree too.
    values.push_back(node->GetVisibleFlag() ? node->GetValue() : "\x1f" + node->GetValue());
    for (int i = 0; i < node->GetChildCount(); ++i) collect(node->GetChildAt(i));
  };
  if (root) collect(root);
  return values;
}

CProperty* RichSummaryOf(CRichPageSession& rich) {
  CFlashContainer& box = rich.Container();
  return box.m_selection.size() > 1 ? box.SelectionSummary() : nullptr;
}

std::vector<CString> RichSummaryValues(CRichPageSession& rich) {
  CFlashContainer& box = rich.Container();
  std::vector<CString> values = RichTreeValues(box.SelectionSummary());
  for (int id : box.m_selection)
    if (const mySWF* child = box.FindChildById(id); child && child->PropertyRoot) {
      const std::vector<CString> own = RichTreeValues(child->PropertyRoot);
      values.insert(values.end(), own.begin(), own.end());
    }
  return values;
}

void ReadRowsKeepingSelection(qv::propgrid::CPropertyGridRows& rows) {
  qv::propgrid::CPropertyGridRows::RowPlace place;
  const int selected = rows.GetSelectedRow();
  if (const qv::propgrid::GridRow* row = rows.GetRow(selected); row && row->property && row->parent >= 0) {
    place.index = selected;
    place.id = row->property->GetPropertyId();
    place.item = row->property->GetItemNumber();
    place.sub = row->property->GetSubItemNumber();
    place.name = row->property->GetName();
  }
  rows.ReadRowsAgain(place);
}

namespace {

// What the projects' Kelvo Graphics managers take of the main frame: the
// property grid and the writer of a tree's XML.
class CFrameKelvoWindows : public IKelvoWindows {
 public:
  std::function<CString()> tempFolder;
  std::function<bool()> hasGrid;
  std::function<void(CProperty*)> loadGrid;
  std::function<void(CPrjItem*)> bindGrid;
  std::function<void()> reselectRow;
  std::function<void()> showLog, clearLog;
  std::function<bool()> quickEdit;
  std::function<CProperty*()> shownTree;
  std::function<void()> readRowsAgain;
  std::function<bool()> rowDragging;
  bool IsGridRowDragging() const override { return rowDragging && rowDragging(); }
  CProperty* ShownTree() const override { return shownTree ? shownTree() : nullptr; }
  void ReadGridRowsAgain() override {
    if (readRowsAgain) readRowsAgain();
  }
  CString PropertyXml(CPrjDoc& document, CProperty* node, const CString& name, bool wrap) override {
    const qv::propgrid::CDocumentXmlContext context(document, tempFolder());
    return qv::propgrid::GetObjectPropertyXml(node, name, wrap, context);
  }
  bool HasObjectPropertyGrid() const override { return hasGrid(); }
  void ShowPageProperties(CPrjItem* page) override { bindGrid(page); }
  void RestoreSelectedRow() override { reselectRow(); }
  void RefreshPropertyRow(CProperty* property) override { loadGrid(property ? property->GetRoot() : nullptr); }
  void ShowMessageLog() override { showLog(); }
  void ClearMessageLog() override { clearLog(); }
  bool QuickEditEnabled() const override { return !quickEdit || quickEdit(); }
  std::function<CPageView*(CPrjItem*)> viewOf;
  int PageViewZoomPercent(CPrjItem* page) const override {
    CPageView* view = viewOf ? viewOf(page) : nullptr;
    return view ? view->GetZoomPercent() : 0;
  }
  CSize PageViewClientSize(CPrjItem* page) const override {
    CPageView* view = viewOf ? viewOf(page) : nullptr;
    if (!view) return CSize();
    const CPoint centre = view->GetClientCentre();
    return CSize(centre.x * 2, centre.y * 2);
  }
  void SetPageViewZoom(CPrjItem* page, double scale) override {
    if (CPageView* view = viewOf ? viewOf(page) : nullptr)
      view->ZoomAbout(static_cast<int>(scale * 100 + 0.5), view->GetClientCentre());
  }
};

}  // namespace

void CMainFrame::ShowPropertyTree(CProperty* root) {
  if (!m_gridManager || (root && root == m_gridManager->GetCurrentTree())) return;
  m_gridRichValues.clear();
  // None: the grid lets go of its rows at once, for the trees they name
  // are about to be made again (an update of the controls frees their
  // rows); the rows come back from the trees afterwards.
  if (!root && m_propertyBar && m_propertyBar->GetGrid()) {
    m_propertyBar->GetGrid()->Rows().LoadProperties(nullptr);
    m_gridManager->SetCurrentTree(nullptr);
  }
  CallAfter([this] { SyncPropertyGrid(); });
}

class CMainFrame::CKelvoWindowsTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    auto kelvo = std::make_unique<CFrameKelvoWindows>();
    kelvo->tempFolder = [&f] { return f.m_shell.GetControlLibraryFolder(2); };
    kelvo->hasGrid = [&f] { return f.m_propertyBar && f.m_propertyBar->GetGrid(); };
    // The tree shown again: the grid reads it anew once it next follows
    // (the tree it shows reads its rows back after each edit itself).
    kelvo->loadGrid = [&f](CProperty* root) { f.ShowPropertyTree(root); };
    // A record's tree about to be shown: the project's own record (its
    // hidden page's) takes the grid, which keeps it while the page views
    // show what they show now; a page's record is the one the grid binds
    // to while its page's view is the one on top.
    kelvo->bindGrid = [&f](CPrjItem* page) {
      CPrjDoc* document = page ? page->GetDocument() : nullptr;
      if (!document) return;
      if (page == document->GetDummyFlashPage()) {
        f.ShowProjectRecordInGrid(*document);
        return;
      }
      if (CPageViewWindow* window = f.ActivePageView(); window && window->Page() == page) {
        f.LeaveProjectRecordInGrid();
        f.CallAfter([&f] { f.SyncPropertyGrid(); });
      }
    };
    // The rows of the tree shown read again, the row the designer was on
    // selected again (the tree's remembered row when the grid has none).
    kelvo->reselectRow = [&f] {
      if (!f.m_propertyBar || !f.m_propertyBar->GetGrid()) return;
      qv::propgrid::CPropertyGridRows& rows = f.m_propertyBar->GetGrid()->Rows();
      CProperty* shown = rows.IsLoaded() ? rows.GetRootProperty() : nullptr;
      // A tree still to be loaded selects its remembered row as it loads.
      if (!shown) return;
      f.m_gridRichValues = RichTreeValues(shown);
      const bool selected = rows.GetRow(rows.GetSelectedRow()) != nullptr;
      ReadRowsKeepingSelection(rows);
      if (!selected && shown->GetRememberedRow() != -1 && shown->GetRememberedTopRow() != -1)
        rows.RestoreSelectedRow(shown->GetRememberedRow(), shown->GetRememberedTopRow());
    };
    kelvo->showLog = [&f] { f.ShowPane("MessageLog", true); };
    kelvo->shownTree = [&f]() -> CProperty* {
      if (!f.m_propertyBar || !f.m_propertyBar->GetGrid()) return nullptr;
      const qv::propgrid::CPropertyGridRows& rows = f.m_propertyBar->GetGrid()->Rows();
      return rows.IsLoaded() ? rows.GetRootProperty() : nullptr;
    };
    // Values changed under the rows (hard keys written into the tree): the
    // rows read the tree again, the selected row kept.
    kelvo->readRowsAgain = [&f] {
      if (!f.m_propertyBar || !f.m_propertyBar->GetGrid()) return;
      qv::propgrid::CPropertyGridRows& rows = f.m_propertyBar->GetGrid()->Rows();
      if (!rows.IsLoaded()) return;
      f.m_gridRichValues = RichTreeValues(rows.GetRootProperty());
      ReadRowsKeepingSelection(rows);
    };
    kelvo->clearLog = [&f] { f.m_output.ClearLog(); };
    kelvo->rowDragging = [&f] {
      return f.m_propertyBar && f.m_propertyBar->GetGrid() && f.m_propertyBar->GetGrid()->IsDraggingRow();
    };
    kelvo->quickEdit = [&f] {
      return !f.m_shell.GetAppSettings() || f.m_shell.GetAppSettings()->GetSettingValues().m_bQuickEditEnable != 0;
    };
    // A page's open view: the tab showing it.
    kelvo->viewOf = [&f](CPrjItem* page) -> CPageView* {
      for (int i = 0; i < f.GetPageTabCount(); ++i)
        if (CPageViewWindow* tab = f.PageViewOfTab(i); tab && tab->View() && tab->Page() == page) return tab->View();
      return nullptr;
    };
    m_windows = std::move(kelvo);
    m_frame.m_shell.GetProjectContext().kelvoWindows = m_windows.get();
    // A row of a rich page's control goes to the page's container session.
    f.m_gridManager->SetRichChildApply([&f](CProperty* property, const CString& before) {
      CPageViewWindow* window = f.ActivePageView();
      // A row of the project's own tree: its manager applies it (a theme
      // switch may close page views); the grid keeps showing the project.
      if (auto* record = dynamic_cast<mySWF*>(property->GetRoot() ? property->GetRoot()->GetLinkedChild() : nullptr);
          record && record->SwfId == -1 && f.m_gridProject && &f.m_gridProject->GetProjectSWF() == record) {
        CPrjDoc* project = f.m_gridProject;
        const BOOL taken = project->GetKelvo().ApplyProjectProperty(property, before);
        f.ShowProjectRecordInGrid(*project);
        return taken != FALSE;
      }
      // A row of a rich page's own tree: the project's manager applies it
      // (a theme change has its rules); the grid then reads the tree again.
      if (auto* record = dynamic_cast<mySWF*>(property->GetRoot() ? property->GetRoot()->GetLinkedChild() : nullptr);
          record && record->SwfId == 0 && record->PageItem && record->PageItem->GetDocument()) {
        CPrjItem* page = record->PageItem;
        const BOOL taken = page->GetDocument()->GetKelvo().ApplyPageProperty(*page, property, before);
        // The page's own theme row is locked while it uses the project
        // theme: it is read again once the switch has been handled.
        if (taken && property->GetDisplayName() == "UseProjectTheme" && f.m_propertyBar && f.m_propertyBar->GetGrid())
          f.CallAfter([&f, tree = property->GetRoot()] {
            qv::propgrid::CPropertyGridRows& rows = f.m_propertyBar->GetGrid()->Rows();
            if (rows.GetRootProperty() == tree && rows.IsLoaded()) ReadRowsKeepingSelection(rows);
          });
        // The grid reads its rows back from the tree after the edit.
        f.m_gridRichValues = RichTreeValues(property->GetRoot());
        return taken != FALSE;
      }
      CRichPageSession* rich = window && window->View() ? window->View()->GetRichPage() : nullptr;
      if (!rich) return false;
      // A row of the summary of several controls: each of them takes it.
      if (CProperty* summary = RichSummaryOf(*rich); summary && property->GetRoot() == summary) {
        f.m_gridRichCommit = true;
        const bool taken = rich->ApplySummaryProperty(property, before);
        f.m_gridRichCommit = false;
        if (!taken) return false;
        f.m_gridRichValues = RichSummaryValues(*rich);
        return true;
      }
      f.m_gridRichCommit = true;
      const bool taken = rich->ApplyChildProperty(property, before);
      f.m_gridRichCommit = false;
      if (!taken) return false;
      // The rows show the value already: what the grid shows is the tree now.
      f.m_gridRichValues = RichTreeValues(property->GetRoot());
      return true;
    });
    // A Kelvo Object ID given in the grid is checked by its project first.
    f.m_gridManager->SetKelvoIdCheck([&f](CProperty* property, const CString& value) {
      auto* record = dynamic_cast<mySWF*>(property->GetRoot() ? property->GetRoot()->GetLinkedChild() : nullptr);
      CPrjDoc* project = record && record->SwfId == -1 ? f.m_gridProject
                         : record && record->PageItem  ? record->PageItem->GetDocument()
                                                       : nullptr;
      return !project || !project->IsKelvoGraphicsProject() ||
             project->GetKelvo().ValidateKelvoObjectIdEdit(property, value) != 0;
    });
  }
  void Uninstall() override {
    m_frame.m_shell.GetProjectContext().kelvoWindows = nullptr;
    m_frame.m_gridManager->SetRichChildApply({});
    m_frame.m_gridManager->SetKelvoIdCheck({});
  }

 private:
  std::unique_ptr<::IKelvoWindows> m_windows;
};

void CMainFrame::AddKelvoWindowsTool() { m_tools->Add(std::make_unique<CKelvoWindowsTool>(*this)); }

}  // namespace qv::windows
