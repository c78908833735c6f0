// The configuration tool's hold on the program's windows: the tool hides
// the program while it works for it and shows it again, holds the input
// while it waits (while a dialog is up too), reads and selects the grid's
// rows, runs the program's commands and finds the windows it places its
// own by. All of it reaches the frame through the window host the tool
// link is given.
#include <algorithm>
#include <optional>

#include <wx/dialog.h>

#include "frametools.h"
#include "qvcore/codec.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvproperties/catalogueids.h"
#include "qvpropgrid/gridmanager.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvuiwx/desktop.h"
#include "qvwinmodels/docreportcommand.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/prjtree.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwindows/joinmanagerwindow.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/toolwaitinput.h"
#include "qvwindows/workspacebar.h"
#include "qvwizardgui/wxviews.h"

namespace qv::windows {

class CMainFrame::CToolLinkTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  void Install() override {
    CMainFrame& f = m_frame;
    // The configuration tool hides the program while it works for it and
    // shows it again; its wait for the tool holds while a dialog is up.
    qv::automation::CToolWindowHost toolWindow;
    toolWindow.isVisible = [&f] { return f.IsShown() ? TRUE : FALSE; };
    toolWindow.hide = [&f] { f.Hide(); };
    toolWindow.show = [&f] {
      f.Show();
      if (f.IsIconized()) f.Iconize(false);
      f.Raise();
    };
    toolWindow.isMinimized = [&f] { return f.IsIconized() ? TRUE : FALSE; };
    toolWindow.isModalOpen = [] {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) return TRUE;
      return FALSE;
    };
    toolWindow.clearPropertyGrid = [&f](CPrjDoc* document) { f.m_gridManager->ClearGrid(document); };
    f.m_toolWaitInput = std::make_unique<CToolWaitInput>(&f);
    toolWindow.holdInput = [&f] { f.m_toolWaitInput->Begin(); };
    toolWindow.releaseInput = [&f](BOOL replay) { f.m_toolWaitInput->End(replay != FALSE); };
    // The tool's Project Properties: the menu's sheet.
    toolWindow.showProjectProperties = [&f](CPrjDoc& document) {
      return qv::windows::ShowProjectProperties(document, f);
    };
    toolWindow.runCommand = [&f](UINT command, bool now) {
      if (now)
        f.RunCommand(static_cast<int>(command));
      else
        f.CallAfter([&f, command] { f.RunCommand(static_cast<int>(command)); });
    };
    toolWindow.openHardKeyManager = [&f](CPrjDoc& document) {
      return qv::windows::ShowHardKeyManager(document, f) ? TRUE : FALSE;
    };
    toolWindow.gridShowsObject = [&f](CDrawObj& object) {
      return f.m_gridManager->GetCurrentObject() == &object ||
                     std::find(f.m_gridSelection.begin(), f.m_gridSelection.end(), &object) != f.m_gridSelection.end()
                 ? TRUE
                 : FALSE;
    };
    toolWindow.gridRowProperty = [&f](const CDrawObj& object) -> const CProperty* {
      CObjPropGrid* grid = f.m_propertyBar ? f.m_propertyBar->GetGrid() : nullptr;
      if (!grid || f.m_gridManager->GetCurrentObject() != &object) return nullptr;
      const qv::propgrid::GridRow* row = grid->Rows().GetRow(grid->Rows().GetSelectedRow());
      return row ? row->property : nullptr;
    };
    toolWindow.selectListItemRow = [&f](int itemIndex) {
      f.SyncPropertyGrid();
      CObjPropGrid* grid = f.m_propertyBar ? f.m_propertyBar->GetGrid() : nullptr;
      const CProperty* root = f.m_gridManager->GetCurrentTree();
      const CProperty* items = root ? root->FindPropertyByIdAndItem(qv::propgrid::prop::ListItems, 0, 1) : nullptr;
      const CProperty* item = items ? items->FindChildBySubItem(itemIndex) : nullptr;
      if (!item) return FALSE;
      if (!grid) return TRUE;
      const int row = grid->Rows().FindRow(item);
      if (row < 0) return FALSE;
      grid->Rows().SelectRow(row);
      grid->SelectRow(row);
      return TRUE;
    };
    toolWindow.mainWindow = [&f] { return f.GetMessageWindow(); };
    toolWindow.wizardViews = qvwizard::WxViewFactory();
    toolWindow.openProjectWithDialog = [&f] {
      CommandContext context = f.MakeCommandContext();
      qv::windows::OpenProjects(context);
    };
    toolWindow.generateDocumentation = [&f] {
      CommandContext context = f.MakeCommandContext();
      qv::windows::GenerateProjectDocument(context);
    };
    toolWindow.gridSelectedRow = [&f]() -> const CProperty* {
      CObjPropGrid* grid = f.m_propertyBar ? f.m_propertyBar->GetGrid() : nullptr;
      if (!grid || !f.m_gridManager->GetCurrentTree()) return nullptr;
      const qv::propgrid::GridRow* row = grid->Rows().GetRow(grid->Rows().GetSelectedRow());
      return row ? row->property : nullptr;
    };
    toolWindow.gridShownPage = [&f]() -> CPrjItem* {
      return f.m_gridSelection.empty() && !f.m_gridProject ? f.m_gridPage : nullptr;
    };
    toolWindow.selectGridRow = [&f](const CProperty& wanted) {
      f.SyncPropertyGrid();
      CObjPropGrid* grid = f.m_propertyBar ? f.m_propertyBar->GetGrid() : nullptr;
      if (!grid) return;
      qv::propgrid::CPropertyGridRows& rows = grid->Rows();
      int index = rows.FindRow(&wanted);
      // Several objects shown: the row of the same property in their summary.
      for (int i = 0; index < 0 && f.m_gridSelection.size() > 1 && i < rows.GetRowCount(); ++i)
        if (const qv::propgrid::GridRow* row = rows.GetRow(i);
            row && row->property && row->parent >= 0 && row->property->GetPropertyId() == wanted.GetPropertyId() &&
            row->property->GetSubItemNumber() == wanted.GetSubItemNumber())
          index = i;
      if (index < 0) return;
      rows.SelectRow(index);
      grid->SelectRow(index);
    };
    toolWindow.reloadPropertyGrid = [&f] {
      f.m_valuesStale = true;
      f.ScheduleFollowUp();
    };
    toolWindow.buildPropertyTree = [&f](CDrawObj& object) {
      // Not while the grid holds the project's or a rich control's rows,
      // which it could not give back.
      auto* page = dynamic_cast<CPrjItem*>(object.GetPageItem());
      CPrjDoc* document = page ? page->GetDocument() : nullptr;
      if (object.GetPropertyTree() || !document || f.m_gridProject || f.m_gridRichChild) return;
      f.m_gridManager->SetSelectedObjects({&object});
      f.m_gridManager->ShowObjectProperties(&object, document, 0, nullptr, 0);
      // The grid binds again to what the designer has selected.
      f.m_gridView = nullptr;
      f.m_gridSelection = {&object};
      f.SyncPropertyGrid();
    };
    toolWindow.applyPropertyRow = [&f](CDrawObj& object, CProperty& row) {
      auto* page = dynamic_cast<CPrjItem*>(object.GetPageItem());
      if (CPrjDoc* document = page ? page->GetDocument() : nullptr)
        f.m_gridManager->ApplyPropertyValue(&object, &row, document, FALSE, 0, TRUE);
    };
    // The tool's main window is another program's, looked for on the display.
    toolWindow.findToolWindow = [](const CString& title) -> std::optional<qv::automation::CToolWindowLook> {
      const std::optional<qvuiwx::DesktopWindowLook> look =
          qvuiwx::FindDesktopWindow(qv::AnsiToUtf8(title.GetString()));
      if (!look) return std::nullopt;
      return qv::automation::CToolWindowLook{look->enabled, look->hasEnabledPopup};
    };
    // The windows the tool may place its own by: their ids on the display.
    toolWindow.pageWindowId = [&f](CPrjItem& page) -> long {
      for (size_t i = 0; f.m_pages && i < f.m_pages->GetPageCount(); ++i)
        if (auto* tab = dynamic_cast<CPageTabWindow*>(f.m_pages->GetPage(i)); tab && tab->Page() == &page)
          return static_cast<long>(qvuiwx::DisplayWindowId(tab));
      return 0;
    };
    toolWindow.propertyBarWindowId = [&f] { return static_cast<long>(qvuiwx::DisplayWindowId(f.m_propertyBar)); };
    toolWindow.projectToolWindowId = [](CPrjDoc& document, int tool) -> long {
      wxWindow* window = tool == 0   ? qv::windows::FindJoinManager(&document)
                         : tool == 3 ? qv::windows::FindHardButtonManager(document)
                                     : nullptr;
      return static_cast<long>(qvuiwx::DisplayWindowId(window));
    };
    toolWindow.treeIcon = [&f](CObject& item) -> std::optional<qv::automation::CTreeIcon> {
      const int image = f.m_workspace ? f.m_workspace->ProjectModel().GetImageOfItem(item) : -1;
      if (image < 0) return std::nullopt;
      const int icon = CPrjTreeModel::GetIconIdOfImage(image);
      return qv::automation::CTreeIcon{icon, CPrjTreeModel::IsFlaggedIconId(icon)};
    };
    toolWindow.detachTrees = [&f](bool detached) {
      if (!f.m_workspace) return;
      f.m_workspace->ProjectModel().SetDetached(detached);
      f.m_workspace->ResourceModel().SetDetached(detached);
    };
    toolWindow.setTreeFolderMode = [&f](int folderMode) {
      if (!f.m_workspace) return;
      f.m_workspace->ProjectModel().SetShowFolders(folderMode != 0);
    };
    f.m_shell.SetToolWindowHost(std::move(toolWindow));
  }
  void Uninstall() override { m_frame.m_shell.SetToolWindowHost({}); }
};

void CMainFrame::AddToolLinkTool() { m_tools->Add(std::make_unique<CToolLinkTool>(*this)); }

}  // namespace qv::windows
