// The property grid tool: the grid follows the page editor's selection and
// reads a changed object again, and the model opens, offers and clears the
// grid's rows through it.
#include <algorithm>
#include <vector>

#include "frametools.h"
#include "qvdocument/prjdoc.h"
#include "qvpageview/pageview.h"
#include "qvpropgrid/gridmanager.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/propertybar.h"
#include "qvwinmodels/commandtable.h"

namespace qv::windows {

class CMainFrame::CPropertyGridTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    qv::document::WindowServices& services = Services();
    // The property grid follows the page editor's selection; a changed
    // object is read again and its rows reloaded.
    services.showObjectProperties = [&f](CDrawObj*) {
      f.SyncPropertyGrid();
      // A rich page's format bar follows its container's selection.
      CPageViewWindow* window = f.ActivePageView();
      if (window && window->View() && window->View()->GetRichPage()) f.SyncFormatBar();
    };
    auto reread = [&f](CDrawObj* object) {
      f.SyncPropertyGrid();
      if (object && object == f.m_gridManager->GetCurrentObject() && f.m_gridSelection.size() == 1)
        f.m_gridManager->UpdateObjectValues(object);
      // One of several objects changed: the summary is built again.
      if (object && f.m_gridSelection.size() > 1 &&
          std::find(f.m_gridSelection.begin(), f.m_gridSelection.end(), object) != f.m_gridSelection.end()) {
        f.m_valuesStale = true;
        f.ScheduleFollowUp();
      }
    };
    services.refreshObjectProperties = reread;
    services.refreshObjectPosition = reread;
    EditWindowHooks([&f](CAppWindowHooks& hooks) {
      hooks.showObjectProperties = [&f](CObject*) {
        f.SyncPropertyGrid();
        return f.m_propertyBar && f.m_propertyBar->GetGrid() ? TRUE : FALSE;
      };
      hooks.propertyGridCommand = [&f]() { f.RunCommand(cmd::kPropertyGrid); };
      hooks.openPropertyRow = [&f](CProperty* row, BOOL openEditor, int& selectedRow, int& topRow) -> BOOL {
        if (!f.m_propertyBar || !f.m_propertyBar->GetGrid() || !row) return FALSE;
        // The grid shows the selection (and a mode just switched) now.
        f.m_selectionStale = f.m_valuesStale = false;
        f.RebindPropertyGrid();
        f.RefreshPropertyValues();
        f.SyncPropertyGrid();
        CObjPropGrid* grid = f.m_propertyBar->GetGrid();
        const int index = grid->Rows().FindRow(row);
        if (index < 0) return FALSE;
        grid->Rows().CloseGroupsAround(index);
        if (openEditor) {
          grid->OpenRowEditor(index);
        } else {
          grid->SelectRow(index);
          grid->SetFocus();
        }
        selectedRow = index;
        topRow = grid->GetTopLine();
        return TRUE;
      };
      hooks.clearObjectProperties = [&f]() {
        // No project's object is the one the grid shows any more.
        for (CPrjDoc* project : f.m_shell.App().GetProjectList()) project->SetPropertyObject(nullptr);
        f.m_gridSelection.clear();
        f.m_gridView = nullptr;
        f.m_gridPage = nullptr;
        if (f.m_propertyBar && f.m_propertyBar->GetGrid()) f.m_propertyBar->GetGrid()->Rows().LoadProperties(nullptr);
        f.m_gridManager->SetCurrentTree(nullptr);
      };
      hooks.offerCurrentPropertyRow = [&f](CProperty* row) {
        if (!f.m_propertyBar || !f.m_propertyBar->GetGrid()) return;
        CObjPropGrid* grid = f.m_propertyBar->GetGrid();
        if (grid->Rows().GetSelectedRow() >= 0) return;
        // (A row the grid does not show yet cannot be its current one.)
        const int index = grid->Rows().FindRow(row);
        if (index >= 0) grid->SelectRow(index);
      };
    });
  }
  void Uninstall() override {
    qv::document::WindowServices& services = Services();
    services.showObjectProperties = {};
    services.refreshObjectProperties = {};
    services.refreshObjectPosition = {};
    EditWindowHooks([](CAppWindowHooks& hooks) {
      hooks.showObjectProperties = {};
      hooks.propertyGridCommand = {};
      hooks.openPropertyRow = {};
      hooks.clearObjectProperties = {};
      hooks.offerCurrentPropertyRow = {};
    });
  }
};

void CMainFrame::AddPropertyGridTool() { m_tools->Add(std::make_unique<CPropertyGridTool>(*this)); }

}  // namespace qv::windows
