// The page tabs tool: the projects open, close, hide and release the
// views of their pages through it, and a page window is minimised and
// moved to the corner as a cascaded window.
#include <algorithm>
#include <vector>

#include "frametools.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/pathname.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvpropgrid/gridmanager.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/pagecascade.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "wxtext.h"
#include "pagenotebook.h"

namespace qv::windows {

void CMainFrame::RefreshTabTexts() {
  // Tabs came or went: a new row of them answers a double click too.
  static_cast<CPageNotebook*>(m_pages)->HookTabRows();
  // A page name that a project opened earlier has too gets its project's
  // title after it, so that no two tabs read alike.
  const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
  auto earlierHas = [&](CPrjDoc* doc, const CString& name) {
    for (CPrjDoc* other : open) {
      if (other == doc) return false;
      if (other->FindPageByName(name)) return true;
    }
    return false;
  };
  for (size_t i = 0; i < m_tabPages.size() && i < m_pages->GetPageCount(); ++i) {
    const auto& [doc, page] = m_tabPages[i];
    const CString name = page->GetPageName();
    const wxString text =
        earlierHas(doc, name) ? U(name + " (" + CPathName(doc->GetProjectFilePath()).GetFileTitle() + ")") : U(name);
    if (m_pages->GetPageText(i) != text) m_pages->SetPageText(i, text);
    // The tip names the page in full: its kind, its name and its project.
    const char* kind = page->IsPopupWindow() ? "Popup window" : page->IsSubpage() ? "Subpage" : "Page";
    const wxString tip =
        wxString::FromUTF8(kind) + " " + U(name) + " (" + U(CPathName(doc->GetProjectFilePath()).GetFileName()) + ")";
    if (m_pages->GetPageToolTip(i) != tip) m_pages->SetPageToolTip(i, tip);
  }
}

void CMainFrame::OnPageTabDoubleClick(size_t tab) {
  if (tab >= m_tabPages.size() || tab >= m_pages->GetPageCount()) return;
  if (static_cast<size_t>(m_pages->GetSelection()) != tab) m_pages->SetSelection(tab);
  CPageViewWindow* window = ActivePageView();
  CPageView* view = window ? window->View() : nullptr;
  if (!view) return;
  // The page's own rows come to the grid, which shows itself for them:
  // the page's objects are let go of, as a click on the page's free area
  // does.
  if (!IsPaneShown("PropertyGrid")) ShowPane("PropertyGrid", true);
  if (!view->GetSelectedObjects().empty()) view->ClearSelection();
  ShowPagePropertiesOf(*view);
}

void CMainFrame::OnPageTabChanged(bool activate) {
  ActivePageView();
  // The tab's project is the one the commands work on.
  const int tab = m_pages ? m_pages->GetSelection() : wxNOT_FOUND;
  const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
  if (activate && !m_syncingTabs && tab >= 0 && static_cast<size_t>(tab) < m_tabPages.size()) {
    CPrjDoc* doc = m_tabPages[static_cast<size_t>(tab)].first;
    if (doc != m_shell.GetActiveDocument() && std::find(open.begin(), open.end(), doc) != open.end())
      m_shell.SetActiveDocument(doc, TRUE, TRUE);
  }
  if (m_syncingTabs) return;
  if (tab >= 0) ShowPageArea(true);
  // The page on top becomes its project's active page, and the project
  // tree shows it selected (a selection of several items that holds it
  // stays as it is).
  if (tab >= 0 && static_cast<size_t>(tab) < m_tabPages.size()) {
    auto [doc, page] = m_tabPages[static_cast<size_t>(tab)];
    if (std::find(open.begin(), open.end(), doc) != open.end()) {
      doc->SetActivePageItem(page);
      SelectPageInTree(page);
    }
  }
  SyncTitle();
  // The Draw menu offers what the page now on top takes.
  SyncStyleMenus();
  CPrjDoc* active = m_shell.GetActiveDocument();
  // A page of another Kelvo Graphics project on top: the control browser's
  // data-source controls become that project's, once the tab has come up.
  if (active && active->IsKelvoGraphicsProject() && active != m_dataSourceProject) {
    m_dataSourceProject = active;
    CallAfter([this] { SwapDataSourceControls(); });
  }
  // The status bar shows the view on top, not the one before it.
  if (CPageViewWindow* view = ActivePageView())
    view->ShowStatus();
  else if (wxStatusBar* status = GetStatusBar())
    for (int pane = 1; pane < 6; ++pane) status->SetStatusText(wxString(), pane);
  // The bars show what the page now on top has selected.
  m_selectionStale = true;
  ScheduleFollowUp();
}

void CMainFrame::ActivateProjectOnTop() {
  // The page on top is another project's than the active one (a project
  // made or chosen since shows none of its own): a click on it makes its
  // project the one worked on again, as a click on another tab does.
  const int tab = m_pages ? m_pages->GetSelection() : wxNOT_FOUND;
  if (tab < 0 || static_cast<size_t>(tab) >= m_tabPages.size() || m_syncingTabs) return;
  if (m_tabPages[static_cast<size_t>(tab)].first != m_shell.GetActiveDocument()) OnPageTabChanged(true);
}

void CMainFrame::ShowPage(CPrjDoc& project, CPrjItem& page) {
  std::erase_if(m_closedPages, [&](const auto& closed) { return closed.second == &page; });
  // A Kelvo Graphics page has loaded its container once its editor is
  // made: the next page waiting in the tree's queue may open.
  auto noteLoaded = [&] {
    const int shown = FindPageTab(&page);
    if (page.IsFlashPage() && shown >= 0 && PageViewOfTab(shown)) m_shell.SetPageReady(TRUE);
  };
  if (const int tab = FindPageTab(&page); tab >= 0) {
    m_pages->SetSelection(static_cast<size_t>(tab));
    // A page already on top changes no tab: it shows in the page area
    // again all the same (a project opened without pages hides the area).
    ShowPageArea(true);
    noteLoaded();
    return;
  }
  const std::vector<CPrjItem*> visible = VisiblePages(&project);
  if (std::find(visible.begin(), visible.end(), &page) == visible.end()) return;
  m_pages->AddPage(new CPageTabWindow(m_pages, &project, &page), U(page.GetPageName()), true);
  m_tabPages.emplace_back(&project, &page);
  RefreshTabTexts();
  ActivePageView();
  RebuildTree();
  noteLoaded();
}

LRESULT CMainFrame::OnActivatePageView(CPrjItem* page) {
  if (!page) return 1;
  CPrjDoc* project = nullptr;
  for (CPrjDoc* open : m_shell.App().GetProjectList()) {
    const std::vector<CPrjItem*> visible = VisiblePages(open);
    if (std::find(visible.begin(), visible.end(), page) != visible.end()) project = open;
  }
  if (!project) return 0;
  // A page without an editor yet counts against the memory and open-page
  // limits first.
  const int tab = FindPageTab(page);
  if (tab < 0 || !PageViewOfTab(tab)) {
    if (m_shell.WarnIfMemoryLimitReached() || !m_shell.CheckOpenPages(0)) return 0;
    m_shell.CheckOpenPages(1);
  }
  project->SetActivePageItem(page);
  int folderOption = 0;
  m_shell.OpenPageView(project, FALSE, FALSE, folderOption, 0, CString());
  return 1;
}

CPrjItem* CMainFrame::PageOnTop() const {
  const int tab = m_pages ? m_pages->GetSelection() : wxNOT_FOUND;
  return tab >= 0 && static_cast<size_t>(tab) < m_tabPages.size() ? m_tabPages[static_cast<size_t>(tab)].second
                                                                  : nullptr;
}

int CMainFrame::FindPageTab(const CPrjItem* page) const {
  for (size_t i = 0; i < m_tabPages.size(); ++i)
    if (m_tabPages[i].second == page) return static_cast<int>(i);
  return -1;
}

void CMainFrame::ClosePageTab(const CPrjItem* page) {
  const int tab = FindPageTab(page);
  if (tab < 0) return;
  // The page gets no tab again until it is opened (the tabs of the pages
  // that come or go are made anew as projects open and close).
  m_closedPages.emplace_back(m_tabPages[static_cast<size_t>(tab)].first, page);
  // The page stays (only its editor closes): the tab and its view are not
  // told to forget it but take themselves off the page, which would
  // otherwise keep naming a window and a view that are gone.
  static_cast<CPageTabWindow*>(m_pages->GetPage(static_cast<size_t>(tab)))->Retire();
  DiscardPageTab(static_cast<size_t>(tab));
  // Another page, or none, is on top: the Draw menu follows it.
  if (!m_closing) SyncStyleMenus();
}

void CMainFrame::DiscardPageTab(size_t tab) {
  // The tab's page and view have been let go of already. Its windows leave
  // the page area now and are freed once the program is back in its event
  // loop: the page may be closing from inside one of its window's own
  // handlers (the configuration tool closes it while the program waits on
  // the tool's answer to a click on it), which then return into a window
  // that is still there.
  wxWindow* window = m_pages->GetPage(tab);
  m_pages->RemovePage(tab);
  window->Hide();
  if (tab < m_tabPages.size()) m_tabPages.erase(m_tabPages.begin() + static_cast<std::ptrdiff_t>(tab));
  const wxWeakRef<wxWindow> closed(window);
  CallAfter([closed] {
    if (closed) closed->Destroy();
  });
}

CPageViewWindow* CMainFrame::ActivePageView() const {
  if (!m_pages || m_pages->GetPageCount() == 0) return nullptr;
  const int selected = m_pages->GetSelection();
  if (selected < 0) return nullptr;
  // The tab on top has its view: made now if the tab was never shown.
  auto* tab = dynamic_cast<CPageTabWindow*>(m_pages->GetPage(static_cast<size_t>(selected)));
  return tab ? tab->EnsureView() : nullptr;
}

CPageViewWindow* CMainFrame::PageViewOfTab(int index) const {
  if (!m_pages || index < 0 || static_cast<size_t>(index) >= m_pages->GetPageCount()) return nullptr;
  auto* tab = dynamic_cast<CPageTabWindow*>(m_pages->GetPage(static_cast<size_t>(index)));
  return tab ? tab->ViewWindow() : nullptr;
}

void CMainFrame::ArrangePageWindows(UINT id) {
  const size_t count = m_pages->GetPageCount();
  if (count == 0) return;
  auto* book = static_cast<CPageNotebook*>(m_pages);
  // Arrange Icons moves only the minimised windows (tabs have none); the
  // others stay where they are.
  if (id == cmd::kArrangeIcons) {
    if (CPageCascade* cascade = book->GetCascade()) cascade->ArrangeIcons();
    return;
  }
  wxWindow* current = m_pages->GetCurrentPage();
  // Every tab back into one tab row, in the same order (the tab list keeps
  // its index order, which the page bookkeeping relies on) ...
  m_pages->Freeze();
  // Cascaded page windows give their pages back to the notebook first.
  book->EndCascade(nullptr);
  std::vector<std::pair<wxWindow*, wxString>> tabs;
  for (size_t i = 0; i < count; ++i) tabs.emplace_back(m_pages->GetPage(i), m_pages->GetPageText(i));
  for (size_t i = count; i-- > 0;) m_pages->RemovePage(i);
  for (const auto& [window, text] : tabs) m_pages->AddPage(window, text, false);
  // ... then tiled: each page window beside (vertically) or under
  // (horizontally) the others, all of one size; or cascaded: overlapping
  // page windows of one size, the page on top in front.
  if (id == cmd::kTileHorz || id == cmd::kTileVert) {
    book->Tile(id == cmd::kTileVert);
    book->HookTabRows();
  }
  const int selected = current ? m_pages->GetPageIndex(current) : 0;
  m_pages->SetSelection(static_cast<size_t>(selected < 0 ? 0 : selected));
  if (id == cmd::kCascade) book->Cascade();
  m_pages->Thaw();
}

int CMainFrame::GetPageTabCount() const { return static_cast<int>(m_pages->GetPageCount()); }

int CMainFrame::GetMinimizedPageWindowCount() const {
  const CPageCascade* cascade = m_pages ? static_cast<CPageNotebook*>(m_pages)->GetCascade() : nullptr;
  if (!cascade) return 0;
  const std::vector<CCascadedPage*>& windows = cascade->Windows();
  return static_cast<int>(
      std::count_if(windows.begin(), windows.end(), [](const CCascadedPage* w) { return w->IsMinimized(); }));
}

wxString CMainFrame::GetPageTabText(int index) const { return m_pages->GetPageText(static_cast<size_t>(index)); }

class CMainFrame::CPageTabsTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    qv::document::WindowServices& services = Services();
    services.hasPageView = [&f](CPrjItem* page) { return f.FindPageTab(page) >= 0 ? TRUE : FALSE; };
    services.openPageView = [&f](CPrjItem* page) {
      if (page && page->GetDocument()) f.ShowPage(*page->GetDocument(), *page);
    };
    services.closePageView = [&f](CPrjItem* page) { f.ClosePageTab(page); };
    // A page window is minimised as a cascaded window shrunk to its caption
    // (tabs are cascaded first). Moved to the corner, a cascaded window takes
    // the width given; a tab fills what the bars leave of the page area
    // already.
    services.minimizePageView = [&f](CPrjItem* page) {
      const int tab = f.FindPageTab(page);
      if (tab < 0) return;
      auto* book = static_cast<CPageNotebook*>(f.m_pages);
      if (!book->GetCascade()) f.ArrangePageWindows(cmd::kCascade);
      if (CPageCascade* cascade = book->GetCascade())
        cascade->Minimize(dynamic_cast<CPageTabWindow*>(f.m_pages->GetPage(static_cast<size_t>(tab))));
    };
    services.movePageFrame = [&f](CPrjItem* page, CPoint, int width) {
      const int tab = f.FindPageTab(page);
      CPageCascade* cascade = static_cast<CPageNotebook*>(f.m_pages)->GetCascade();
      if (tab >= 0 && cascade)
        cascade->MoveToCorner(dynamic_cast<CPageTabWindow*>(f.m_pages->GetPage(static_cast<size_t>(tab))), width);
    };
    // A page opened for work on the project's pages one at a time: its tab
    // stays behind the one shown, its view (and container) made at once.
    services.openHiddenPageView = [&f](CPrjItem* page) {
      if (!page || !page->GetDocument()) return;
      std::erase_if(f.m_closedPages, [&](const auto& closed) { return closed.second == page; });
      if (const int shown = f.FindPageTab(page); shown >= 0) {
        if (auto* tab = dynamic_cast<CPageTabWindow*>(f.m_pages->GetPage(static_cast<size_t>(shown))))
          tab->EnsureView();
        return;
      }
      CPrjDoc& project = *page->GetDocument();
      const std::vector<CPrjItem*> visible = VisiblePages(&project);
      if (std::find(visible.begin(), visible.end(), page) == visible.end()) return;
      auto* tab = new CPageTabWindow(f.m_pages, &project, page);
      f.m_pages->AddPage(tab, U(page->GetPageName()), false);
      f.m_tabPages.emplace_back(&project, page);
      f.RefreshTabTexts();
      tab->EnsureView();
    };
    services.pageViewLoaded = [&f](CPrjItem* page) { return f.PageViewOfTab(f.FindPageTab(page)) ? TRUE : FALSE; };
    services.releasePageView = [&f](CPrjItem* page) {
      const int shown = f.FindPageTab(page);
      if (shown < 0 || shown == f.m_pages->GetSelection()) return;
      if (auto* tab = dynamic_cast<CPageTabWindow*>(f.m_pages->GetPage(static_cast<size_t>(shown)))) tab->DropView();
    };
  }
  void Uninstall() override {
    qv::document::WindowServices& services = Services();
    services.hasPageView = {};
    services.openPageView = {};
    services.closePageView = {};
    services.minimizePageView = {};
    services.movePageFrame = {};
    services.openHiddenPageView = {};
    services.pageViewLoaded = {};
    services.releasePageView = {};
  }
};

void CMainFrame::AddPageTabsTool() { m_tools->Add(std::make_unique<CPageTabsTool>(*this)); }

}  // namespace qv::windows
