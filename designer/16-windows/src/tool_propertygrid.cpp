// The property grid tool: the grid follows the page editor's selection and
// reads a changed object again, and the model opens, offers and clears the
// grid's rows through it.
#include <algorithm>
#include <vector>

#include "frametools.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvpropgrid/gridmanager.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/pagecascade.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "richgridrows.h"
#include "wxtext.h"

namespace qv::windows {

void CMainFrame::RefreshPropertyValues() {
  if (!m_propertyBar || !m_propertyBar->GetGrid()) return;
  // In apply mode the grid keeps the tree's own object, whatever is
  // selected.
  if (m_gridApplying) {
    if (CDrawObj* shown = m_gridManager->GetCurrentObject()) m_gridManager->UpdateObjectValues(shown);
    return;
  }
  if (m_gridSelection.empty()) {
    if (m_gridPage) m_gridManager->RefreshTreeValues(m_gridPage, 0);
    return;
  }
  // The summary of several objects says which values they share: it is
  // built from the objects again.
  if (m_gridSelection.size() > 1) {
    for (CDrawObj* object : m_gridSelection)
      if (CProperty* tree = object->GetPropertyTree()) m_gridManager->RefreshObjectRows(tree, object);
    m_gridSelection.clear();
    RebindPropertyGrid();
    return;
  }
  m_gridManager->UpdateObjectValues(m_gridSelection.back());
}

wxString CMainFrame::GetPropertySummary() const {
  CPageViewWindow* window = ActivePageView();
  const std::vector<CDrawObj*> selected =
      window && window->View() ? window->View()->GetSelectedObjects() : std::vector<CDrawObj*>();
  if (selected.size() != 1) return "No object selected";
  const CRect rect(selected.front()->GetPosition());
  CString text;
  text.Format("%s\nPosition: %d, %d\nSize: %d x %d", selected.front()->GetTypeName().GetString(),
              static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.Width()),
              static_cast<int>(rect.Height()));
  return U(text);
}

void CMainFrame::SyncPropertyGrid() {
  if (!m_propertyBar || !m_propertyBar->GetGrid()) return;
  RebindPropertyGrid();
  qv::propgrid::CPropertyGridRows& rows = m_propertyBar->GetGrid()->Rows();
  if (!rows.IsLoaded() && IsPaneShown("PropertyGrid")) m_gridManager->RefreshGrid(2);
}

CPageViewWindow* CMainFrame::GridPageView() const {
  // The grid shows what the active project has selected on its page on
  // top: a page of another project (the active one was made or chosen and
  // shows none of its own yet) gives it nothing to show.
  CPageViewWindow* window = ActivePageView();
  if (window && window->View() && window->View()->GetDocument() != m_shell.GetActiveDocument()) return nullptr;
  return window;
}

void CMainFrame::RebindPropertyGrid() {
  if (!m_propertyBar || !m_propertyBar->GetGrid()) return;
  qv::propgrid::CPropertyGridRows& rows = m_propertyBar->GetGrid()->Rows();
  CPageViewWindow* window = GridPageView();
  CPageView* view = window ? window->View() : nullptr;
  CPrjItem* page = window ? window->Page() : nullptr;
  std::vector<CDrawObj*> selection;
  if (view) selection = view->GetSelectedObjects();
  const bool applying = m_gridManager->IsApplyMode() != 0;
  // In apply mode the grid keeps its tree: the objects selected next on
  // its page take the tree's ticked rows. Once the mode ends the grid
  // shows the selection again.
  if (applying && view && view == m_gridView && page == m_gridPage && selection != m_gridSelection) {
    // Each object that takes them tells its page's views.
    for (CDrawObj* object : selection)
      if (std::find(m_gridSelection.begin(), m_gridSelection.end(), object) == m_gridSelection.end())
        m_propertyBar->GetGrid()->Commands().ApplyTickedRows(*object);
    m_gridSelection = selection;
    m_gridApplying = true;
    return;
  }
  const bool ended = m_gridApplying && !applying;
  if (ended) m_gridView = nullptr;
  m_gridApplying = applying;
  // The one control selected on a rich page shows its own tree.
  CRichPageSession* rich = view ? view->GetRichPage() : nullptr;
  // The project's own tree stays while the page views show what they
  // showed when it was asked for (and the project is open).
  if (m_gridProject) {
    const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
    const bool same = view == m_gridProjectView && selection == m_gridProjectSelection &&
                      (rich ? rich->Container().m_selection : std::vector<int>{}) == m_gridProjectRichSelection;
    if (same && std::find(open.begin(), open.end(), m_gridProject) != open.end()) return;
    LeaveProjectRecordInGrid();
  }
  mySWF* richChild = rich ? rich->SelectedChild() : nullptr;
  // Several controls selected: the summary of the rows they share.
  CProperty* summary = rich && !richChild ? RichSummaryOf(*rich) : nullptr;
  // Nothing selected: the page's own tree.
  if (rich && !richChild && rich->Container().m_selection.empty() && page && page->IsFlashPage()) {
    mySWF& record = page->GetFlashContainer().GetPageRecord();
    if (record.PropertyRoot && record.PropertyRoot->GetChildCount() > 0) richChild = &record;
  }
  if (m_gridRichCommit) return;
  CProperty* richTree = summary ? summary : richChild ? richChild->PropertyRoot : nullptr;
  if (richTree) {
    void* shown = summary ? static_cast<void*>(summary) : richChild;
    const int build = summary ? rich->Container().SelectionSummaryBuild() : 0;
    std::vector<CString> values = summary ? RichSummaryValues(*rich) : RichTreeValues(richTree);
    // An undone change of the control's tree gives it the tree it had: the
    // grid takes that one. A summary merged anew is another tree.
    // A tree the grid was kept from loading (the program was busy or just
    // came back to the front) is no tree shown.
    const bool sameTree = view == m_gridView && page == m_gridPage && shown == m_gridRichChild &&
                          m_gridManager->GetCurrentTree() == richTree && build == m_gridSummaryBuild &&
                          (rows.GetRootProperty() == richTree || !rows.IsLoaded());
    if (sameTree && values == m_gridRichValues) return;
    if (sameTree && rows.IsLoaded()) {
      // The tree shown changed outside the grid (an edit undone or done
      // again): its rows are read again with the selected row selected, so
      // its groups stay open and its editor shows the value now. A summary
      // first takes the values its controls have now.
      if (summary) {
        CFlashContainer& box = rich->Container();
        auto* last = dynamic_cast<mySWF*>(summary->GetLinkedChild());
        if (!last || box.FindChildById(last->SwfId) != last) last = box.FindChildById(box.m_selection.back());
        box.RefreshSelection(nullptr, last, 0, 0);
        values = RichSummaryValues(*rich);
      }
      m_gridRichValues = std::move(values);
      ReadRowsKeepingSelection(rows);
      return;
    }
    m_gridView = view;
    m_gridPage = page;
    m_gridDocument = page ? page->GetDocument() : nullptr;
    m_gridSelection.clear();
    m_gridRichChild = shown;
    m_gridSummaryBuild = build;
    m_gridRichValues = std::move(values);
    rows.LoadProperties(nullptr);
    m_gridManager->SetSelectedObjects({});
    m_gridManager->SetCurrentTree(richTree);
    rows.SetLoaded(FALSE);
    return;
  }
  if (m_gridRichChild) {
    // The grid let go of the control: the page's rows come back.
    m_gridRichChild = nullptr;
    m_gridRichValues.clear();
    m_gridView = nullptr;
  }
  // The objects keep their identity through every edit and its undo: the
  // same objects selected are the same binding.
  if (view != m_gridView || page != m_gridPage || selection != m_gridSelection) {
    m_gridView = view;
    m_gridPage = page;
    m_gridDocument = page ? page->GetDocument() : nullptr;
    m_gridSelection = selection;
    // What the grid showed may be gone: the rows let go of it first.
    rows.LoadProperties(nullptr);
    m_gridManager->SetCurrentTree(nullptr);
    CPrjDoc* document = page ? page->GetDocument() : nullptr;
    if (!selection.empty()) {
      // Each object's own tree is read; several make the summary of the
      // last one.
      if (selection.size() > 1)
        for (CDrawObj* object : selection) {
          m_gridManager->SetSelectedObjects({object});
          m_gridManager->ShowObjectProperties(object, document, 0, nullptr, 0);
        }
      m_gridManager->SetSelectedObjects(selection);
      m_gridManager->ShowObjectProperties(selection.back(), document, 0, nullptr, 0);
    } else {
      m_gridManager->ShowObjectProperties(nullptr, document, 0, nullptr, 0);
      if (page) {
        m_gridManager->ShowPageProperties(page, 0);
        m_gridManager->RefreshTreeValues(page, 0);
      } else {
        // No page of the active project on top: the grid keeps nothing of
        // a page it showed.
        m_gridManager->ShowNothing();
      }
    }
    rows.SetLoaded(FALSE);
    if (ended && IsPaneShown("PropertyGrid")) m_gridManager->RefreshGrid(2);
  }
}

void CMainFrame::LeaveProjectRecordInGrid() {
  if (!m_gridProject) return;
  m_gridProject = nullptr;
  m_gridRichChild = nullptr;
  m_gridView = nullptr;
  m_gridPage = nullptr;
  if (m_propertyBar && m_propertyBar->GetGrid()) m_propertyBar->GetGrid()->Rows().LoadProperties(nullptr);
  m_gridManager->SetCurrentTree(nullptr);
}

void CMainFrame::ForgetGridObject(CDrawObj* object) {
  if (!object) return;
  const std::vector<CDrawObj*>& shown = m_gridManager->GetSelectedObjects();
  if (m_gridManager->GetCurrentObject() != object && std::find(shown.begin(), shown.end(), object) == shown.end() &&
      std::find(m_gridSelection.begin(), m_gridSelection.end(), object) == m_gridSelection.end())
    return;
  if (m_propertyBar && m_propertyBar->GetGrid()) m_propertyBar->GetGrid()->Rows().LoadProperties(nullptr);
  m_gridManager->SetCurrentTree(nullptr);
  m_gridManager->RemoveFromSelection(object);
  std::erase(m_gridSelection, object);
  m_gridView = nullptr;
  m_selectionStale = true;
  ScheduleFollowUp();
}

void CMainFrame::ShowPagePropertiesOf(const CPageView& view) {
  CPageViewWindow* active = ActivePageView();
  if (m_closing || !active || active->View() != &view) return;
  LeaveProjectRecordInGrid();
  m_selectionStale = true;
  ScheduleFollowUp();
}

void CMainFrame::ShowProjectRecordInGrid(CPrjDoc& document) {
  if (!m_propertyBar || !m_propertyBar->GetGrid() || !document.IsKelvoGraphicsProject()) return;
  mySWF& record = document.GetProjectSWF();
  if (!record.PropertyRoot || record.PropertyRoot->GetChildCount() == 0) return;
  CPageViewWindow* window = GridPageView();
  CPageView* view = window ? window->View() : nullptr;
  CRichPageSession* rich = view ? view->GetRichPage() : nullptr;
  m_gridProjectView = view;
  m_gridProjectSelection = view ? view->GetSelectedObjects() : std::vector<CDrawObj*>{};
  m_gridProjectRichSelection = rich ? rich->Container().m_selection : std::vector<int>{};
  const bool shown = m_gridProject == &document && m_gridManager->GetCurrentTree() == record.PropertyRoot;
  m_gridProject = &document;
  m_gridRichChild = &record;
  m_gridRichValues = RichTreeValues(record.PropertyRoot);
  if (shown) return;
  qv::propgrid::CPropertyGridRows& rows = m_propertyBar->GetGrid()->Rows();
  rows.LoadProperties(nullptr);
  m_gridManager->SetSelectedObjects({});
  m_gridManager->SetCurrentTree(record.PropertyRoot);
  rows.SetLoaded(FALSE);
  SyncPropertyGrid();
}

void CMainFrame::EndGridApplyModeFor(UINT id) {
  // Choosing the page's select tools ends the grid's apply mode.
  if (id != cmd::kSelectTool && id != cmd::kDirectSelect) return;
  if (!m_gridManager || !m_gridManager->IsApplyMode() || !m_propertyBar || !m_propertyBar->GetGrid()) return;
  m_propertyBar->GetGrid()->RunGridCommand(qv::propgrid::kGridCmdApplyModeOff);
}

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
    EditWindowHooks([&f](CAppWindowHooks& hooks) {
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
    EditWindowHooks([](CAppWindowHooks& hooks) {
      hooks.propertyGridCommand = {};
      hooks.openPropertyRow = {};
      hooks.offerCurrentPropertyRow = {};
    });
  }
};

void CMainFrame::FollowShownObject(CObject* object) {
  // A project's object or page is the one the grid shows
  // (kObjectShown): the grid follows; none: no project's object is the
  // one the grid shows any more.
  if (object) {
    SyncPropertyGrid();
    return;
  }
  for (CPrjDoc* project : m_shell.App().GetProjectList()) project->SetPropertyObject(nullptr);
  ShowNothingInGrid();
}

void CMainFrame::RereadObjectValues(CDrawObj* object) {
  // An editor other than the grid changed the object (kObjectValuesChanged):
  // its values are read again and its rows reloaded.
  SyncPropertyGrid();
  if (object && m_gridManager && object == m_gridManager->GetCurrentObject() && m_gridSelection.size() == 1)
    m_gridManager->UpdateObjectValues(object);
  // One of several objects changed: the summary is built again.
  if (object && m_gridSelection.size() > 1 &&
      std::find(m_gridSelection.begin(), m_gridSelection.end(), object) != m_gridSelection.end()) {
    m_valuesStale = true;
    ScheduleFollowUp();
  }
}

void CMainFrame::AddPropertyGridTool() { m_tools->Add(std::make_unique<CPropertyGridTool>(*this)); }

}  // namespace qv::windows
