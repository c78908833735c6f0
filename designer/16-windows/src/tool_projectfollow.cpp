// The project following tool: the page tabs, the project tree and the
// title follow the projects as they open and close, and the projects
// select their pages in the workspace's tree through it.
#include <vector>

#include "frametools.h"
#include "qvdocument/prjdoc.h"
#include "qvobjects/objectsupport.h"
#include "qvwindows/workspacebar.h"

namespace qv::windows {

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
    // The tree's items follow the projects again, with their selection.
    services.updateTreeSelection = [&f]() { f.m_workspace->ProjectModel().SyncProjects(); };
    services.clearTreeSelection = [&f]() {
      f.m_workspace->ProjectModel().ClearSelection();
      if (auto* tree = dynamic_cast<qv::shell::CFolderModelTree*>(&f.m_shell.ProjectTree())) tree->ClearSelection();
    };
    services.selectPageInTree = [&f](CPrjItem* page) {
      CPrjTreeModel& model = f.m_workspace->ProjectModel();
      model.SyncProjects();
      if (const TreeItem item = model.GetPageItem(page); item != kNoTreeItem) model.SelectOnly(item);
    };
    services.selectPagesInTree = [&f](const std::vector<CPrjItem*>& pages) {
      CPrjTreeModel& model = f.m_workspace->ProjectModel();
      model.SyncProjects();
      model.ClearSelection();
      for (CPrjItem* page : pages)
        if (const TreeItem item = model.GetPageItem(page); item != kNoTreeItem) model.AddToSelection(item);
    };
    EditWindowHooks([&f](CAppWindowHooks& hooks) {
      hooks.reselectTreeItem = [&f](CDrawObj* reference) {
        f.m_workspace->ProjectModel().ReselectSubpageRefItem(reference);
      };
    });
  }
  void Uninstall() override {
    CMainFrame& f = m_frame;
    qv::document::WindowServices& services = Services();
    services.clearViewSelection = {};
    services.updateTreeSelection = {};
    services.clearTreeSelection = {};
    services.selectPageInTree = {};
    services.selectPagesInTree = {};
    EditWindowHooks([](CAppWindowHooks& hooks) { hooks.reselectTreeItem = {}; });
    f.m_shell.App().m_onProjectListChanged = {};
    f.m_follower->StopListeningAll();
  }
};

void CMainFrame::AddProjectFollowTool() { m_tools->Add(std::make_unique<CProjectFollowTool>(*this)); }

}  // namespace qv::windows
