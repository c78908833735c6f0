// The page tabs tool: the projects open, close, hide and release the
// views of their pages through it, and a page window is minimised and
// moved to the corner as a cascaded window.
#include <algorithm>
#include <vector>

#include "frametools.h"
#include "pagenotebook.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvwindows/pagecascade.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwinmodels/commandtable.h"
#include "wxtext.h"

namespace qv::windows {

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
