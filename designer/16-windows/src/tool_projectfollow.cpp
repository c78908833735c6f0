// The project following tool: the page tabs, the project tree and the
// title follow the projects as they open and close, and the projects
// select their pages in the workspace's tree through it.
#include <vector>

#include "frametools.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvobjects/subobject.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvpropgrid/gridmanager.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/joinmanagerwindow.h"
#include "qvwindows/pagecascade.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "wxtext.h"
#include "qvobjects/objectsupport.h"

namespace qv::windows {

std::vector<CPrjItem*> CMainFrame::VisiblePages(CPrjDoc* project) {
  std::vector<CPrjItem*> pages;
  const CObList& items = project->GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;) {
    auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos));
    // Folders are kept by empty pages: they have no editor.
    if (page && !CPrjItem::IsHiddenPageName(page->GetPageName()) && !page->IsFolderPlaceholder() &&
        !page->IsTreePlaceholder())
      pages.push_back(page);
  }
  return pages;
}

namespace {

// The page a project opens on: its first page, else its first page that
// is not a subpage (a small bar or subpage is no place to start), else
// the first it shows.
CPrjItem* OpeningPage(CPrjDoc& document, const std::vector<CPrjItem*>& visible) {
  if (visible.empty()) return nullptr;
  const CString first = document.GetFirstPageName();
  if (!first.IsEmpty())
    for (CPrjItem* page : visible)
      if (page->GetPageName().CompareNoCase(first) == 0) return page;
  for (CPrjItem* page : visible)
    if (!page->IsSubpage()) return page;
  return visible.front();
}

}  // namespace

void CMainFrame::SyncProjects() {
  const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
  // The canvases of projects that closed forget their pages before
  // anything else: their documents are gone, and what follows can repaint
  // them (the grid letting go of its rows does).
  for (size_t i = 0; i < m_pages->GetPageCount(); ++i) {
    auto* tab = static_cast<CPageTabWindow*>(m_pages->GetPage(i));
    if (tab->Document() && std::find(open.begin(), open.end(), tab->Document()) == open.end()) tab->Forget();
  }
  // A closed project's data-source controls are not the browser's any more
  // (a project opened later, even at the same address, brings its own).
  if (m_dataSourceProject && std::find(open.begin(), open.end(), m_dataSourceProject) == open.end())
    m_dataSourceProject = nullptr;
  // Nor are its page and objects the grid's: the grid lets go of them
  // before anything (a page view made for a tab, say) tells of a change.
  if (m_gridPage && std::find(open.begin(), open.end(), m_gridDocument) == open.end()) ShowNothingInGrid();
  if (open == m_knownProjects && !m_pagesDirty) return;
  m_pagesDirty = false;
  // The page on top before: when the tabs leave it there, the active
  // project stays the one it is (the page area follows it).
  const int topBefore = m_pages->GetSelection();
  const CPrjItem* pageBefore = topBefore >= 0 && static_cast<size_t>(topBefore) < m_tabPages.size()
                                   ? m_tabPages[static_cast<size_t>(topBefore)].second
                                   : nullptr;
  // Tabs of projects that closed, and of pages that left their project,
  // go (their canvases forget the pages first: removing a tab repaints
  // the others); projects that opened and pages that came get theirs.
  auto stays = [&](size_t i) {
    CPrjDoc* doc = m_tabPages[i].first;
    if (std::find(open.begin(), open.end(), doc) == open.end()) return false;
    const std::vector<CPrjItem*> pages = VisiblePages(doc);
    return std::find(pages.begin(), pages.end(), m_tabPages[i].second) != pages.end();
  };
  m_syncingTabs = true;
  m_pages->Freeze();
  std::vector<bool> keep(m_tabPages.size());
  for (size_t i = 0; i < m_tabPages.size(); ++i) keep[i] = stays(i);
  // The page on top that leaves its project (deleted, or undone) gives
  // its place to a page of the same project: the next of its tabs that
  // stays, else the one before it.
  CPrjItem* successor = nullptr;
  if (const int top = m_pages->GetSelection();
      top >= 0 && static_cast<size_t>(top) < m_tabPages.size() && !keep[static_cast<size_t>(top)]) {
    CPrjDoc* doc = m_tabPages[static_cast<size_t>(top)].first;
    const bool docStays = std::find(open.begin(), open.end(), doc) != open.end();
    for (size_t i = static_cast<size_t>(top) + 1; docStays && !successor && i < m_tabPages.size(); ++i)
      if (keep[i] && m_tabPages[i].first == doc) successor = m_tabPages[i].second;
    for (size_t i = static_cast<size_t>(top); docStays && !successor && i-- > 0;)
      if (keep[i] && m_tabPages[i].first == doc) successor = m_tabPages[i].second;
  }
  for (int i = GetPageTabCount() - 1; i >= 0; --i)
    if (!keep[static_cast<size_t>(i)]) static_cast<CPageTabWindow*>(m_pages->GetPage(static_cast<size_t>(i)))->Forget();
  for (int i = GetPageTabCount() - 1; i >= 0; --i)
    if (!keep[static_cast<size_t>(i)]) DiscardPageTab(static_cast<size_t>(i));
  // New tabs and the tree are laid out and drawn once, when all are in.
  // Only the tab on top gets its page view now; the others make theirs
  // when they are first chosen. The tab row keeps its height while they
  // are added (each tab added would measure every tab again); its height
  // is worked out once they are all in.
  m_pages->SetTabCtrlHeight(m_pages->GetTabCtrlHeight());
  for (CPrjDoc* doc : open) {
    const bool opened = std::find(m_knownProjects.begin(), m_knownProjects.end(), doc) == m_knownProjects.end();
    const std::vector<CPrjItem*> visible = VisiblePages(doc);
    CPrjItem* opening = opened ? OpeningPage(*doc, visible) : nullptr;
    for (size_t i = 0; i < visible.size(); ++i) {
      CPrjItem* page = visible[i];
      if (FindPageTab(page) >= 0) continue;
      // A page whose editor was closed stays without a tab until opened.
      if (std::any_of(m_closedPages.begin(), m_closedPages.end(),
                      [page](const auto& closed) { return closed.second == page; }))
        continue;
      // A project that opened shows the page it opens on on top.
      const bool select = (m_tabPages.empty() && !opening) || page == opening;
      // A page that comes to a project already open (a deletion undone, a
      // page made or pasted) gets its tab after its project's page before
      // it; the others line up at the end.
      int after = -1;
      for (size_t j = i; !opened && after < 0 && j-- > 0;) after = FindPageTab(visible[j]);
      auto* tab = new CPageTabWindow(m_pages, doc, page);
      if (after >= 0 && static_cast<size_t>(after) + 1 < m_tabPages.size()) {
        m_pages->InsertPage(static_cast<size_t>(after) + 1, tab, U(page->GetPageName()), select);
        m_tabPages.insert(m_tabPages.begin() + after + 1, {doc, page});
      } else {
        m_pages->AddPage(tab, U(page->GetPageName()), select);
        m_tabPages.emplace_back(doc, page);
      }
    }
  }
  m_pages->SetTabCtrlHeight(-1);
  if (successor)
    if (const int tab = FindPageTab(successor); tab >= 0 && m_pages->GetSelection() != tab)
      m_pages->SetSelection(static_cast<size_t>(tab));
  ActivePageView();
  m_pages->Thaw();
  m_syncingTabs = false;
  m_knownProjects = open;
  // The frame follows what the open projects tell (a project that closed
  // took itself off on its way).
  for (CPrjDoc* doc : open) m_follower->ListenTo(doc);
  // A selection in a project that closed must not outlive it.
  if (auto* tree = dynamic_cast<qv::shell::CFolderModelTree*>(&m_shell.ProjectTree()))
    if (tree->GetSelectedProject() && std::find(open.begin(), open.end(), tree->GetSelectedProject()) == open.end())
      tree->ClearSelection();
  RefreshTabTexts();
  // The tab on top shows in its row, with the texts it has now: a row with
  // more tabs than room goes on showing the tabs it showed unless told.
  if (const int top = m_pages->GetSelection(); top >= 0) {
    wxAuiTabCtrl* row = nullptr;
    int at = -1;
    if (m_pages->FindTab(m_pages->GetPage(static_cast<size_t>(top)), &row, &at) && row) row->MakeTabVisible(at, row);
  }
  RebuildTree();
  const int topNow = m_pages->GetSelection();
  const CPrjItem* pageNow = topNow >= 0 && static_cast<size_t>(topNow) < m_tabPages.size()
                                ? m_tabPages[static_cast<size_t>(topNow)].second
                                : nullptr;
  OnPageTabChanged(pageNow != pageBefore);
  UpdateZoomControls();
  m_activeStale = true;
  ScheduleFollowUp();
}

void CMainFrame::ForgetProject(const CPrjDoc* project) {
  if (!project) return;
  // The project's tabs leave the page area now: their canvases let go of
  // its pages first (removing a tab repaints the others), and the tab that
  // comes to the top makes its view when it is shown.
  const int topBefore = m_pages ? m_pages->GetSelection() : wxNOT_FOUND;
  const bool topWasItsOwn = topBefore >= 0 && static_cast<size_t>(topBefore) < m_tabPages.size() &&
                            m_tabPages[static_cast<size_t>(topBefore)].first == project;
  const bool syncing = m_syncingTabs;
  m_syncingTabs = true;
  for (size_t i = m_pages ? m_pages->GetPageCount() : 0; i-- > 0;) {
    auto* tab = dynamic_cast<CPageTabWindow*>(m_pages->GetPage(i));
    if (!tab || tab->Document() != project) continue;
    tab->Forget();
    DiscardPageTab(i);
  }
  std::erase_if(m_tabPages, [project](const auto& shown) { return shown.first == project; });
  m_syncingTabs = syncing;
  std::erase_if(m_closedPages, [project](const auto& closed) { return closed.first == project; });
  // The tabs and trees follow the projects still open once the close is
  // over (a project opened later at the same address is a new one).
  std::erase(m_knownProjects, project);
  m_pagesDirty = true;
  // The grid shows nothing of it any more.
  const CDrawObj* shownObject = m_gridManager->GetCurrentObject();
  if (m_gridDocument == project || m_gridProject == project || (shownObject && shownObject->GetDocument() == project) ||
      m_gridManager->GetShownProject() == project)
    ShowNothingInGrid();
  if (m_dataSourceProject == project) m_dataSourceProject = nullptr;
  if (m_styleMenuDocument == project) m_styleMenuDocument = nullptr;
  // The project whose page is on top now is the one the commands work on
  // (the closing project was, or none is), on the page it was worked on.
  if (m_shell.GetActiveDocument() == project || !m_shell.GetActiveDocument() || topWasItsOwn) {
    const int top = m_pages ? m_pages->GetSelection() : wxNOT_FOUND;
    if (top >= 0 && static_cast<size_t>(top) < m_tabPages.size()) {
      CPrjDoc* next = m_tabPages[static_cast<size_t>(top)].first;
      if (const int its = FindPageTab(next->GetActivePageItem()); its >= 0 && its != top) {
        m_syncingTabs = true;
        m_pages->SetSelection(static_cast<size_t>(its));
        m_syncingTabs = syncing;
      }
      m_shell.SetActiveDocument(next, TRUE, TRUE);
    }
  }
  m_activeStale = true;
  m_selectionStale = true;
  ScheduleFollowUp();
}

void CMainFrame::ShowNothingInGrid() {
  m_gridSelection.clear();
  m_gridView = nullptr;
  m_gridPage = nullptr;
  m_gridDocument = nullptr;
  m_gridRichChild = nullptr;
  m_gridRichValues.clear();
  m_gridProject = nullptr;
  m_gridProjectView = nullptr;
  m_gridProjectSelection.clear();
  m_gridProjectRichSelection.clear();
  if (m_propertyBar && m_propertyBar->GetGrid()) m_propertyBar->GetGrid()->Rows().LoadProperties(nullptr);
  if (m_gridManager) m_gridManager->ShowNothing();
}

void CMainFrame::SyncTitle() {
  CPrjDoc* active = m_shell.GetActiveDocument();
  const wxString title = active ? "Quorvel - " + U(active->GetTitle()) : wxString("Quorvel");
  if (GetTitle() != title) SetTitle(title);
}

void CMainFrame::FollowActiveProject() {
  CPrjDoc* active = m_shell.GetActiveDocument();
  const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
  if (active && std::find(open.begin(), open.end(), active) == open.end()) active = nullptr;
  SyncTitle();
  // The control browser offers its controls while a project of rich pages
  // is the active one.
  if (auto* browser = dynamic_cast<CControlBrowserBar*>(m_browser))
    browser->FollowProject(active && active->IsKelvoGraphicsProject() && !active->IsTemplate());
  // The project tree marks the active project as its current one.
  if (m_workspace && active) {
    CPrjTreeModel& model = m_workspace->ProjectModel();
    if (const TreeItem item = model.GetProjectItemOf(active); item != kNoTreeItem && !model.IsBold(item)) {
      model.MarkCurrentProject(active);
    }
  }
}

void CMainFrame::ShowPageArea(bool show) {
  wxAuiPaneInfo& pane = m_aui.GetPane(kPageArea);
  if (!pane.IsOk() || pane.IsShown() == show) return;
  pane.Show(show);
  m_aui.Update();
}

void CMainFrame::SwapDataSourceControls() {
  CPrjDoc* active = m_shell.GetActiveDocument();
  const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
  if (!active || m_shell.App().IsWizardMode() || std::find(open.begin(), open.end(), active) == open.end()) return;
  CQuorvelApp& app = m_shell.App();
  app.m_bDataSourceBusy = TRUE;
  active->UnloadDspControls();
  if (active->IsKelvoGraphicsProject()) active->LoadDspControls();
  app.m_bDataSourceBusy = FALSE;
}

void CMainFrame::SelectPageInTree(CPrjItem* page) {
  if (!m_workspace || !page) return;
  CPrjTreeModel& model = m_workspace->ProjectModel();
  const TreeItem item = model.GetPageItem(page);
  if (!item || model.IsSelected(item)) return;
  model.SelectOnly(item);
}

void CMainFrame::SyncTreeSelection() {
  // The subpage references selected on the page on top are the items
  // selected below its page in the project tree, while the tree shows
  // them (the page's item open).
  CPageViewWindow* window = ActivePageView();
  CPageView* view = window ? window->View() : nullptr;
  if (!m_workspace || !view || !view->GetPageItem()) return;
  CPrjTreeModel& model = m_workspace->ProjectModel();
  const TreeItem pageItem = model.GetPageItem(view->GetPageItem());
  if (!pageItem || !model.IsExpanded(pageItem)) return;
  std::vector<TreeItem> wanted;
  if (view->GetRichPage()) {
    // A rich page: the references among the controls its container has
    // selected, in the order of selection.
    const CFlashContainer& box = view->GetPageItem()->GetFlashContainer();
    for (int id : box.m_selection)
      if (const mySWF* child = box.FindChildById(id); child && child->IsSubpageRef && !child->Removed)
        if (const TreeItem item = model.GetRichReferenceItem(child)) wanted.push_back(item);
  } else {
    for (CDrawObj* object : view->GetSelectedObjects())
      if (const TreeItem item = model.GetObjectItem(object)) wanted.push_back(item);
  }
  if (wanted.empty()) return;
  // The tree's selection already shows them (in any order; hidden
  // references the page does not mark stay selected there).
  std::vector<TreeItem> shown;
  for (TreeItem item : model.GetSelection()) {
    const auto* reference = dynamic_cast<const CSubObject*>(model.GetObjectOfItem(item));
    const mySWF* rich = model.GetRichReferenceOfItem(item);
    if ((!reference || reference->IsVisible()) && (!rich || rich->Visible)) shown.push_back(item);
  }
  std::vector<TreeItem> sortedWanted = wanted;
  std::sort(sortedWanted.begin(), sortedWanted.end());
  std::sort(shown.begin(), shown.end());
  if (shown == sortedWanted) return;
  model.ClearSelection();
  for (TreeItem item : wanted) model.AddToSelection(item);
}

void CMainFrame::OnDocumentChanged(const qv::document::CDocumentEvent& event) {
  using qv::document::CDocumentEvent;
  switch (event.kind) {
    case CDocumentEvent::kDocumentClosing: ForgetProject(event.document); return;
    case CDocumentEvent::kPageAdded:
    case CDocumentEvent::kPageRemoved:
    case CDocumentEvent::kPageRenamed:
    case CDocumentEvent::kAppsChanged:
      m_treeStale = true;
      if (event.kind != CDocumentEvent::kPageRenamed) break;
      // The grid's rows name pages (a page flip, a subpage), and a page's
      // own rows carry its name: they are read again, a page's own bound
      // afresh under its new name.
      m_valuesStale = true;
      if (event.page && event.page == m_gridPage && m_gridSelection.empty()) m_gridPage = nullptr;
      break;
    case CDocumentEvent::kSelectionChanged: m_selectionStale = true; break;
    case CDocumentEvent::kActiveChanged:
    case CDocumentEvent::kFileNameChanged:
      // The title names the active project's file.
      m_activeStale = true;
      break;
    case CDocumentEvent::kObjectAdded:
    case CDocumentEvent::kObjectRemoved:
    case CDocumentEvent::kObjectChanged:
      // An object taken off its page may be deleted right after (a click
      // of a drawing tool takes the object it began away again).
      if (event.kind == CDocumentEvent::kObjectRemoved) ForgetGridObject(dynamic_cast<CDrawObj*>(event.object));
      m_valuesStale = true;
      if (event.document && event.document->IsKelvoGraphicsProject() && event.kind != CDocumentEvent::kObjectChanged)
        RequestMemoryRecount(*event.document);
      // The Draw menu offers a window layout's video window while it has
      // fewer than two.
      if (event.kind != CDocumentEvent::kObjectChanged && event.page && event.page == PageOnTop())
        m_styleMenusStale = true;
      break;
    case CDocumentEvent::kThemeChanged:
    case CDocumentEvent::kPanelTypeChanged:
      // The Draw menu and New Page offer the theme's styles of the tools
      // the panel type has.
      m_styleMenusStale = true;
      break;
    case CDocumentEvent::kResourceChanged:
      // The grid's lists offer the project's images: the rows shown of
      // the project are read again with what it holds now.
      if (event.document && m_gridPage && m_gridDocument == event.document) {
        m_valuesStale = true;
        break;
      }
      return;
    case CDocumentEvent::kRichPageRefitted:
      // The page's records have their new sizes: the rows shown read them.
      m_valuesStale = true;
      break;
    case CDocumentEvent::kPageLabelChanged:
      // The project tree follows the page's label itself.
      return;
    case CDocumentEvent::kPagePictureChanged:
      // The page's views paint it again themselves.
      return;
    case CDocumentEvent::kOrientationLockChanged:
      // The page views turn their pages upright themselves.
      return;
    case CDocumentEvent::kObjectValuesChanged: RereadObjectValues(dynamic_cast<CDrawObj*>(event.object)); return;
    case CDocumentEvent::kJoinsChanged:
      if (event.document) RefreshJoinManager(*event.document);
      return;
    case CDocumentEvent::kMemoryRecountWanted:
      if (event.document) RequestMemoryRecount(*event.document);
      return;
    case CDocumentEvent::kMemoryEstimateChanged: ShowProjectMemory(); return;
    case CDocumentEvent::kTreeSelectionWanted: FollowTreeSelection(event); return;
    case CDocumentEvent::kPropertyTreeShown: ShowPropertyTree(event.tree); return;
    case CDocumentEvent::kObjectShown: FollowShownObject(event.object); return;
    case CDocumentEvent::kRichPageChanged:
      if (event.document) RequestMemoryRecount(*event.document);
      // The project tree lists the page's subpage references anew (by
      // itself), and selects those the page's container has selected; the font bars
      // show the text format of the control selected now.
      CallAfter([this] {
        if (m_closing || !m_workspace) return;
        SyncFormatBar(false);
        SyncTreeSelection();
      });
      return;
  }
  ScheduleFollowUp();
}

void CMainFrame::FollowTreeSelection(const qv::document::CDocumentEvent& event) {
  using Selection = qv::document::CDocumentEvent::TreeSelection;
  if (!m_workspace) return;
  CPrjTreeModel& model = m_workspace->ProjectModel();
  switch (event.treeSelection) {
    case Selection::kRefresh:
      // The tree's items follow the projects again, with their selection.
      model.SyncProjects();
      break;
    case Selection::kClear:
      model.ClearSelection();
      if (auto* tree = dynamic_cast<qv::shell::CFolderModelTree*>(&m_shell.ProjectTree())) tree->ClearSelection();
      break;
    case Selection::kPage:
      model.SyncProjects();
      if (const TreeItem item = model.GetPageItem(event.page); item != kNoTreeItem) model.SelectOnly(item);
      break;
    case Selection::kPages:
      model.SyncProjects();
      model.ClearSelection();
      for (CPrjItem* page : event.pages)
        if (const TreeItem item = model.GetPageItem(page); item != kNoTreeItem) model.AddToSelection(item);
      break;
    case Selection::kReference:
      if (auto* reference = dynamic_cast<CDrawObj*>(event.object)) model.ReselectSubpageRefItem(reference);
      break;
  }
}

void CMainFrame::ScheduleFollowUp() {
  if (m_followUpPending || m_closing) return;
  m_followUpPending = true;
  CallAfter([this] { RunFollowUp(); });
}

void CMainFrame::RunFollowUp() {
  m_followUpPending = false;
  if (m_closing || m_docProgressShown > 0) return;
  if (m_treeStale) {
    // Pages came, went or took new names: the tabs and the trees follow.
    m_treeStale = false;
    m_pagesDirty = true;
    // A tab that goes must not take the keyboard from the tree.
    const bool treeFocused = IsProjectTreeFocused();
    SyncProjects();
    if (treeFocused && !IsProjectTreeFocused()) m_workspace->ProjectTree()->SetFocus();
    // A page that came may be the first of the active project.
    m_activeStale = true;
  }
  if (m_activeStale) {
    m_activeStale = false;
    FollowActiveProject();
    // The tools and styles offered are the active project's, and the grid
    // shows what it has selected.
    m_styleMenusStale = true;
    m_selectionStale = true;
  }
  if (m_styleMenusStale) {
    m_styleMenusStale = false;
    SyncStyleMenus();
  }
  if (!m_selectionStale && !m_valuesStale) return;
  const bool values = m_valuesStale;
  m_selectionStale = m_valuesStale = false;
  RebindPropertyGrid();
  if (values) RefreshPropertyValues();
  SyncPropertyGrid();
  SyncFormatBar(values);
  SyncTreeSelection();
  ShowProjectMemory();
  if (CPageViewWindow* window = ActivePageView()) window->StatusChanged();
}

void CMainFrame::RebuildTree() {
  // The workspace trees follow the open projects and their pages.
  if (m_workspace) m_workspace->SyncProjects();
}

class CMainFrame::CProjectFollowTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    // The tabs and the tree follow the projects as they open and close.
    f.m_shell.App().m_onProjectListChanged = [&f] {
      if (f.m_closing) return;
      // A project that comes is followed at once: what it tells before its
      // tabs are made (that it became the active project) is heard.
      for (CPrjDoc* doc : f.m_shell.App().GetProjectList()) f.m_follower->ListenTo(doc);
      // A project that went may have been the active one.
      f.m_activeStale = true;
      f.CallAfter([&f] { f.SyncProjects(); });
      f.ScheduleFollowUp();
    };
    qv::document::WindowServices& services = Services();
    // The project's explorer lists have no window here: the workspace's
    // project and resource trees keep their own selections (what has no
    // window the designer reads in the message log, brought into view).
    services.clearViewSelection = [&f](int view) {
      const CString step = view == 0 ? "Clear the project view's selection" : "Clear the resources view's selection";
      f.m_output.AddLine(
          qv::objects::NotBuiltWindowText(
              step.GetString(),
              "the project's explorer lists have no window; the workspace trees keep their own selections"),
          TRUE);
      f.ShowPane("MessageLog", true);
    };
  }
  void Uninstall() override {
    CMainFrame& f = m_frame;
    qv::document::WindowServices& services = Services();
    services.clearViewSelection = {};
    f.m_shell.App().m_onProjectListChanged = {};
    f.m_follower->StopListeningAll();
  }
};

void CMainFrame::AddProjectFollowTool() { m_tools->Add(std::make_unique<CProjectFollowTool>(*this)); }

}  // namespace qv::windows
