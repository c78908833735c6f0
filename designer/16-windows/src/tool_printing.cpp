// The printing tool: the File menu's Print..., Print Preview and Print All
// pages and the page view's Print Setup... and Print to File... are its
// actions; the page views and the project print, and the projects print
// the pictures of their pages' views through it.
#include <utility>
#include <vector>

#include "frametools.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::CPrintingTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return PrintingActions(); }
  void Install() override {
    CMainFrame& f = m_frame;
    // Every page's picture from its tab's view, printed as one job.
    qv::document::WindowServices& services = Services();
    services.printPageViews = [&f](const std::vector<CPrjItem*>& pages) {
      std::vector<wxImage> pictures;
      CPrjDoc* document = nullptr;
      for (CPrjItem* page : pages) {
        const int tab = f.FindPageTab(page);
        auto* window = tab < 0 ? nullptr : dynamic_cast<CPageTabWindow*>(f.m_pages->GetPage(static_cast<size_t>(tab)));
        CPageViewWindow* view = window ? window->EnsureView() : nullptr;
        if (!view) continue;
        if (const wxImage picture = view->PagePicture(); picture.IsOk()) pictures.push_back(picture);
        if (!document) document = page->GetDocument();
      }
      PrintPagePictures(&f, document ? document->GetTitle() : CString(), std::move(pictures));
    };
  }
  void Uninstall() override {
    qv::document::WindowServices& services = Services();
    services.printPageViews = {};
  }
};

void CMainFrame::AddPrintingTool() { m_tools->Add(std::make_unique<CPrintingTool>(*this)); }

}  // namespace qv::windows
