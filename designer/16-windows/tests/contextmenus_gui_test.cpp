// Every context menu of the frame opened with the right mouse button, as a
// designer opens it: the page's with and without a selection, the project
// tree's on a page and on a folder, the resource tree's, the property
// grid's on a row and the message log's on a line. Each menu shows the
// entries its actions and conditions give, in their order, with its
// separators and greyed entries; a picture of each is kept.
#include <dlfcn.h>
#include <wx/dnd.h>
#include <wx/listbox.h>

#include <chrono>
#include <string>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/pageview.h"
#include "qvpageview/richpagesession.h"
#include "qvuiwx/wxhost.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/restree.h"
#include "projecttree_user.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qv::windows::TreeItem;

// The entries of a menu as it shows them: a separator as "-", a greyed
// entry with " [grey]" after it, a checked one with " [check]", and the
// entries of a submenu after its title and " > ".
void ListShownMenu(wxMenu& menu, const std::string& prefix, std::vector<std::string>& listed) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      listed.push_back(prefix + "-");
      continue;
    }
    const std::string label = item->GetItemLabelText().utf8_string();
    if (wxMenu* sub = item->GetSubMenu()) {
      ListShownMenu(*sub, prefix + label + " > ", listed);
      continue;
    }
    std::string line = prefix + label;
    if (!item->IsEnabled()) line += " [grey]";
    if (item->IsCheckable() && item->IsChecked()) line += " [check]";
    listed.push_back(line);
  }
}

// Where the toolkit shows a menu's entry on the screen: its rectangle in
// the menu's window moved by where that window is (the toolkit's own
// functions, looked up in the program as it runs); an empty rectangle
// when the entry is not shown.
wxRect EntryOnScreen(wxMenuItem& item) {
  struct Allocation {
    int x, y, width, height;
  };
  using AllocationOf = void (*)(GtkWidget*, Allocation*);
  using WindowOf = void* (*)(GtkWidget*);
  using OriginOf = int (*)(void*, int*, int*);
  static const auto allocation = reinterpret_cast<AllocationOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
  static const auto window = reinterpret_cast<WindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto origin = reinterpret_cast<OriginOf>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
  GtkWidget* widget = item.GetMenuItem();
  if (!allocation || !window || !origin || !widget || !window(widget)) return wxRect();
  Allocation at{};
  allocation(widget, &at);
  int x = 0, y = 0;
  origin(window(widget), &x, &y);
  return wxRect(x + at.x, y + at.y, at.width, at.height);
}

// Looks at a context menu once it is on the screen: the entries it shows
// are listed as it opens; when the area around the pointer looks other
// than before the menu opened and as it did a moment before (the menu
// drawn whole), its picture is kept and Escape closes it, or, given the
// text of an entry to choose, the pointer goes onto that entry and the
// left button clicks it.
class MenuLookHand : public PacedTimer {
 public:
  MenuLookHand(wxWindow* owner, wxUIActionSimulator& keys, wxRect area, const char* shot, const char* choose)
      : m_owner(owner), m_keys(keys), m_area(area), m_shot(shot), m_choose(choose), m_before(ScreenShot(area)) {
    m_owner->Bind(wxEVT_MENU_OPEN, &MenuLookHand::OnOpen, this);
    Begin(100);
  }
  ~MenuLookHand() override {
    End();
    m_owner->Unbind(wxEVT_MENU_OPEN, &MenuLookHand::OnOpen, this);
  }
  bool Done() const { return m_done; }
  const std::vector<std::string>& Entries() const { return m_entries; }
  void Look() override {
    if (!m_opened || m_done) return;
    if (m_target != wxDefaultPosition) {
      // The pointer is on the entry: the click chooses it.
      if (wxGetMousePosition() != m_target) return;
      m_keys.MouseClick(wxMOUSE_BTN_LEFT);
      m_done = true;
      return;
    }
    const wxImage now = ScreenShot(m_area);
    const bool settled = m_last.IsOk() && Difference(now, m_last) < 0.002;
    m_last = now;
    if (Difference(now, m_before) < 0.005 || !settled) return;
    EXPECT_EQ(CheckShot(PopupsPart(now, m_area), m_shot), "");
    const wxRect entry = m_entry ? EntryOnScreen(*m_entry) : wxRect();
    if (!m_choose || entry.IsEmpty()) {
      if (m_choose)
        ADD_FAILURE() << "the menu shows no entry " << m_choose << " among " << ::testing::PrintToString(m_entries);
      m_keys.Char(WXK_ESCAPE);
      m_done = true;
      return;
    }
    m_target = wxPoint(entry.x + entry.width / 2, entry.y + entry.height / 2);
    m_keys.MouseMove(m_target);
  }

 private:
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    if (m_opened || !event.GetMenu()) return;
    m_opened = true;
    ListShownMenu(*event.GetMenu(), "", m_entries);
    if (m_choose)
      for (wxMenuItem* item : event.GetMenu()->GetMenuItems())
        if (!item->IsSeparator() && item->GetItemLabelText().utf8_string() == m_choose) m_entry = item;
  }
  wxWindow* m_owner;
  wxUIActionSimulator& m_keys;
  wxRect m_area;
  const char* m_shot;
  const char* m_choose;
  wxMenuItem* m_entry = nullptr;
  wxPoint m_target = wxDefaultPosition;
  wxImage m_before, m_last;
  bool m_opened = false;
  bool m_done = false;
  std::vector<std::string> m_entries;
};

class ContextMenusTest : public ProjectTreeUserTest {
 protected:
  // A right click at the client point of the window (after a pause since
  // the last one, as a person opens a second menu): the entries of the
  // menu it opened, whose picture is kept under the name; the entry of
  // the text `choose` is clicked (none given: Escape closes the menu).
  std::vector<std::string> MenuAt(wxWindow* window, wxPoint at, const char* shot, const char* choose = nullptr) {
    const auto pause = std::chrono::milliseconds(2 * std::max(1, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)));
    WaitUntil([&] { return std::chrono::steady_clock::now() - m_lastMenu > pause; }, 4 * pause.count());
    const wxPoint screen = window->ClientToScreen(at);
    const wxRect area = wxRect(screen - wxPoint(420, 420), wxSize(840, 840)).Intersect(wxRect(wxGetDisplaySize()));
    MenuLookHand hand(window, m_sim, area, shot, choose);
    if (dynamic_cast<wxListBox*>(window)) {
      // A list box reports the pointer inside its border: the pointer is
      // waited on where the screen has it.
      m_sim.MouseMove(screen);
      EXPECT_TRUE(WaitUntil([&] { return wxGetMousePosition() == screen; })) << shot;
      PumpUntilIdle();
    } else {
      EXPECT_TRUE(m_mouse.MoveTo(window, at)) << shot;
    }
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    m_lastMenu = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitUntil([&] { return hand.Done(); }, 20000)) << shot;
    PumpUntilIdle();
    return hand.Entries();
  }
  // A client point of the page view no object covers ((-1, -1): none).
  static wxPoint EmptySpot(qv::windows::CPageViewWindow& window) {
    CPageView* view = window.View();
    const wxSize size = window.GetClientSize();
    for (int y = 20; y < size.y - 20; y += 16)
      for (int x = 20; x < size.x - 20; x += 16) {
        CPoint at(x, y);
        view->ClientToDoc(at);
        if (!view->HitTest(at)) return wxPoint(x, y);
      }
    return wxPoint(-1, -1);
  }
  // The page's first button and the client point of its middle.
  static CDrawObj* FirstButton(CPageView& view, wxPoint& middle) {
    for (CDrawObj* object : view.GetPageObjects())
      if (object->GetClassID() == 20) {
        CPoint centre = object->GetPosition().CenterPoint();
        view.DocToClient(centre);
        middle = wxPoint(centre.x, centre.y);
        return object;
      }
    return nullptr;
  }
  // The resource tree's point on the demo's picture folder (shown first).
  wxPoint PicturesPoint() {
    if (!ClickWorkspaceTab(0)) return wxDefaultPosition;
    qv::windows::CWorkspaceTree* resources = bar->ResourceTree();
    qv::windows::CResTreeModel& resourceModel = bar->ResourceModel();
    if (!WaitUntil([&] { return OnScreen(resources) && resourceModel.GetProjectItemOf(demo) != 0; }))
      return wxDefaultPosition;
    TreeItem pictures = 0;
    for (TreeItem child : resourceModel.GetChildren(resourceModel.GetProjectItemOf(demo)))
      if (resourceModel.GetText(child) == "Image Files") pictures = child;
    if (pictures == 0) return wxDefaultPosition;
    bar->ShowModels();
    const wxTreeItemId id = resources->ItemOf(pictures);
    if (!id.IsOk()) return wxDefaultPosition;
    resources->EnsureVisible(id);
    wxRect rect;
    if (!WaitUntil([&] { return resources->GetBoundingRect(id, rect, true); })) return wxDefaultPosition;
    return wxPoint(rect.x + 8, rect.y + rect.height / 2);
  }
  // The grid's point on the name of its second row (the selected button's
  // first group).
  static wxPoint SecondRowName(qv::windows::CObjPropGrid& grid) {
    grid.EnsureVisible(grid.GetRowProperty(1));
    PumpUntilIdle();
    const wxRect cell = grid.ValueCellOnScreen(1);
    return grid.ScreenToClient(
        wxPoint(grid.ClientToScreen(wxPoint(0, 0)).x + grid.GetSplitterPosition() / 2, cell.y + cell.height / 2));
  }
  std::chrono::steady_clock::time_point m_lastMenu{};
};

// The page's menu on an empty spot (no selection) and on a button (it is
// selected by the press).
TEST_F(ContextMenusTest, ThePagesMenuWithoutAndWithASelection) {
  OpenDemoInTree();
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(window); }));
  const wxPoint empty = EmptySpot(*window);
  ASSERT_GE(empty.x, 0) << "no empty spot on the page";
  view->ClearSelection();
  const std::vector<std::string> page = MenuAt(window, empty, "context-menu-page.png");
  EXPECT_FALSE(page.empty());
  EXPECT_EQ(view->GetSelection().GetCount(), 0u);
  // The first button of the page, pressed in its middle.
  wxPoint middle;
  ASSERT_NE(FirstButton(*view, middle), nullptr);
  const std::vector<std::string> object = MenuAt(window, middle, "context-menu-page-button.png");
  EXPECT_EQ(view->GetSelection().GetCount(), 1u);
  EXPECT_EQ(page,
            (std::vector<std::string>{"Properties...", "-", "Objects on this page: 43", "RGB Value: (255,255,255)"}));
  // The counts greyed on an object's menu are left out, and the separator
  // before them with them; the tooltips' entry keeps its check mark.
  EXPECT_EQ(object, (std::vector<std::string>{"Properties...", "Lock Position and Size", "-", "Delete", "-",
                                              "Show Mouse Over Object Tooltips [check]"}));
}

// The project tree's menu on a page and on a folder.
TEST_F(ContextMenusTest, TheProjectTreesMenuOnAPageAndOnAFolder) {
  OpenDemoInTree();
  // A folder of the test's own, with its page.
  ASSERT_NE(demo->CreatePageItem("[Garden] Pond", FALSE), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden"}) != 0; }));
  const TreeItem page = Find({"Rooms"});
  const TreeItem folder = Find({"Garden"});
  ASSERT_NE(page, 0);
  ASSERT_NE(folder, 0);
  const std::vector<std::string> onPage = MenuAt(tree, PressPoint(page), "context-menu-tree-page.png");
  const std::vector<std::string> onFolder = MenuAt(tree, PressPoint(folder), "context-menu-tree-folder.png");
  EXPECT_EQ(onPage, (std::vector<std::string>{"Open",
                                              "Copy",
                                              "Paste [grey]",
                                              "Delete",
                                              "Page Locked",
                                              "-",
                                              "Properties",
                                              "Rename",
                                              "Mark Page as First",
                                              "Mark as Preview Page",
                                              "Sort by Z Order [check]",
                                              "Sort Alphabetically",
                                              "-",
                                              "Preview Popup Windows > System Bar",
                                              "Preview Popup Windows > Volume Popup",
                                              "Don't Compile",
                                              "-",
                                              "Save Page(s) to Template",
                                              "-",
                                              "Create New Page Group",
                                              "-",
                                              "Show Tree Tooltip [check]"}));
  EXPECT_EQ(onFolder, (std::vector<std::string>{"New Folder", "New Subpage", "New Page", "Page from Template...", "-",
                                                "Copy", "Paste [grey]", "Paste Special... [grey]", "Delete", "Rename",
                                                "-", "Sort by Creation Time", "Sort Alphabetically A-Z [check]",
                                                "Sort Alphabetically Z-A", "Sort Alphabetically by Page Type",
                                                "Sort by Join Number", "-", "Show Tree Tooltip [check]"}));
}

// The resource tree's menu on its picture folder.
TEST_F(ContextMenusTest, TheResourceTreesMenuOnItsPictures) {
  OpenDemoInTree();
  const wxPoint pictures = PicturesPoint();
  ASSERT_NE(pictures, wxDefaultPosition);
  const std::vector<std::string> menu = MenuAt(bar->ResourceTree(), pictures, "context-menu-resources.png");
  EXPECT_EQ(menu, (std::vector<std::string>{"Import Image", "Mouse Over Preview Image [check]", "-", "Paste [grey]",
                                            "-", "Convert to 16 Bits Images", "-", "Show Tree Tooltip [check]"}));
}

// The property grid's menu on a row of a button, and the message log's on
// a line.
TEST_F(ContextMenusTest, TheGridsMenuOnARowAndTheLogsMenuOnALine) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CDrawObj* button = nullptr;
  for (CDrawObj* object : session.view->GetPageObjects())
    if (!button && object->GetClassID() == 20) button = object;
  ASSERT_NE(button, nullptr);
  session.view->SelectDrawObj(button);
  auto* grid = session.grid;
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->GetPropertyTree(); }));
  // The grid's second row: the button's first group.
  ASSERT_TRUE(WaitUntil([&] { return grid->GetRowProperty(1) != nullptr; }));
  const std::vector<std::string> row = MenuAt(grid, SecondRowName(*grid), "context-menu-grid-row.png");
  // The log with a line.
  frame->ShowPane("MessageLog", true);
  frame->Output().AddLine("Compile finished", TRUE);
  wxListBox* log = MessageLogList(*frame);
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    wxWakeUpIdle();
    return log->GetCount() == 1 && OnScreen(log);
  }));
  const std::vector<std::string> line =
      MenuAt(log, wxPoint(40, std::max(4, log->GetCharHeight() / 2 + 2)), "context-menu-log-line.png");
  EXPECT_EQ(row, (std::vector<std::string>{"Copy", "Paste [grey]", "Expand All", "Collapse All",
                                           "Export Property File...", "Import Property File...", "Show Check Boxes",
                                           "Apply Checked Properties to Objects", "Enable Image Preview",
                                           "Auto Column Size", "Settings"}));
  EXPECT_EQ(line, (std::vector<std::string>{"Copy", "-", "Select All", "Clear", "-", "Close"}));
}

// An entry of each menu clicked with the mouse does what it says, run
// from the frame's one registry: the page's Properties... on an empty spot
// and the lock of a button.
TEST_F(ContextMenusTest, ThePagesEntriesChosenWithTheMouseAreDone) {
  OpenDemoInTree();
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(window); }));
  // The page menu's actions are the frame's, and every entry of the
  // libraries' context menus names an action of the frame's registry with
  // its handler and rules.
  EXPECT_EQ(qv::windows::ContextMenuFaults(frame->Actions()), std::vector<std::string>());
  ASSERT_NE(frame->Actions().Find(10), nullptr);
  EXPECT_EQ(frame->Actions().Find(10)->name, "page.menu.pageproperties");
  const wxPoint empty = EmptySpot(*window);
  ASSERT_GE(empty.x, 0) << "no empty spot on the page";
  view->ClearSelection();
  // Properties... opens the page's sheet, which Cancel closes.
  wxString sheetTitle;
  DialogHand sheet("Page Properties", [&](wxDialog& dialog) {
    sheetTitle = dialog.GetTitle();
    dialog.EndModal(wxID_CANCEL);
  });
  MenuAt(window, empty, "context-menu-choose-page.png", "Properties...");
  EXPECT_TRUE(WaitUntil([&] { return sheet.Seen(); }, 20000));
  EXPECT_EQ(sheetTitle, "Page Properties");
  wxPoint middle;
  CDrawObj* button = FirstButton(*view, middle);
  ASSERT_NE(button, nullptr);
  MenuAt(window, middle, "context-menu-choose-button.png", "Lock Position and Size");
  // The press selected the object under it, which the entry locks.
  ASSERT_EQ(view->GetSelectedObjects().size(), 1u);
  CDrawObj* pressed = view->GetSelectedObjects().front();
  EXPECT_TRUE(WaitUntil([&] { return pressed->IsLocked() != FALSE; }));
  EXPECT_EQ(CheckShot(SettledClientShot(window), "context-menu-chosen-button.png"), "");
}

// The project tree's entries on a page, a subpage and the project item:
// Page Locked, Mark as Additive and Show Tree Tooltip (one action of both
// trees, run on the project tree).
TEST_F(ContextMenusTest, TheProjectTreesEntriesChosenWithTheMouseAreDone) {
  OpenDemoInTree();
  const TreeItem page = Find({"Rooms"});
  const TreeItem subpage = Find({"Room Controls"});
  const TreeItem project = model->GetProjectItemOf(demo);
  ASSERT_NE(page, 0);
  ASSERT_NE(subpage, 0);
  ASSERT_NE(project, 0);
  CPrjItem* rooms = demo->FindPageByName("Rooms");
  ASSERT_NE(rooms, nullptr);
  ASSERT_FALSE(model->IsPageLocked(*rooms));
  MenuAt(tree, PressPoint(page), "context-menu-choose-tree-page.png", "Page Locked");
  EXPECT_TRUE(WaitUntil([&] { return model->IsPageLocked(*rooms); }));
  auto checked = [&](TreeItem item, UINT id) {
    for (const qv::windows::CTreeMenuEntry& entry : model->BuildContextMenu(item))
      if (entry.id == id) return entry.IsChecked();
    return false;
  };
  ASSERT_FALSE(checked(subpage, qv::windows::CPrjTreeModel::kCmdMarkAdditive));
  MenuAt(tree, PressPoint(subpage), "context-menu-choose-tree-subpage.png", "Mark as Additive");
  EXPECT_TRUE(WaitUntil([&] { return checked(subpage, qv::windows::CPrjTreeModel::kCmdMarkAdditive); }));
  const bool tips = model->IsShowingToolTips();
  MenuAt(tree, PressPoint(project), "context-menu-choose-tree-project.png", "Show Tree Tooltip");
  EXPECT_TRUE(WaitUntil([&] { return model->IsShowingToolTips() != tips; }));
  Shot("context-menu-chosen-tree.png");
  if (model->IsShowingToolTips() != tips) model->ToggleToolTips();
}

// The resource tree's Mouse Over Preview Image on its pictures.
TEST_F(ContextMenusTest, TheResourceTreesEntryChosenWithTheMouseIsDone) {
  OpenDemoInTree();
  const wxPoint pictures = PicturesPoint();
  ASSERT_NE(pictures, wxDefaultPosition);
  qv::windows::CResTreeModel& resources = bar->ResourceModel();
  const bool preview = resources.IsMouseOverPreviewOn();
  MenuAt(bar->ResourceTree(), pictures, "context-menu-choose-resources.png", "Mouse Over Preview Image");
  EXPECT_TRUE(WaitUntil([&] { return resources.IsMouseOverPreviewOn() != preview; }));
  if (resources.IsMouseOverPreviewOn() != preview)
    resources.RunCommand(qv::windows::CResTreeModel::kCmdMouseOverPreview);
}

// The grid's Show Check Boxes on a button's row and the log's Clear on a
// line.
TEST_F(ContextMenusTest, TheGridsAndTheLogsEntriesChosenWithTheMouseAreDone) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  wxPoint middle;
  CDrawObj* button = FirstButton(*session.view, middle);
  ASSERT_NE(button, nullptr);
  session.view->SelectDrawObj(button);
  auto* grid = session.grid;
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->GetPropertyTree(); }));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetRowProperty(1) != nullptr; }));
  ASSERT_FALSE(grid->Commands().MenuContext().checkBoxes);
  MenuAt(grid, SecondRowName(*grid), "context-menu-choose-grid.png", "Show Check Boxes");
  EXPECT_TRUE(WaitUntil([&] { return grid->Commands().MenuContext().checkBoxes; }));
  EXPECT_EQ(CheckShot(SettledClientShot(grid), "context-menu-chosen-grid.png"), "");
  frame->ShowPane("MessageLog", true);
  frame->Output().AddLine("Compile finished", TRUE);
  wxListBox* log = MessageLogList(*frame);
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    wxWakeUpIdle();
    return log->GetCount() == 1 && OnScreen(log);
  }));
  MenuAt(log, wxPoint(40, std::max(4, log->GetCharHeight() / 2 + 2)), "context-menu-choose-log.png", "Clear");
  EXPECT_TRUE(WaitUntil([&] {
    wxWakeUpIdle();
    return log->GetCount() == 0;
  }));
}

// A rich page's container menu, from the frame's one registry: on its
// control the children's entries, whose Lock/Unlock object (a number the
// project tree's menu uses too) locks that control; on empty page the
// page's, whose Show grid shows the page's grid.
TEST_F(ContextMenusTest, TheRichPagesEntriesChosenWithTheMouseAreDone) {
  // The program runs the queue its containers raise their events through.
  qvui::CWxQueuePump pump;
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(session.window); }));
  // A button let go over the page, as the control browser's drag hands it
  // to the page's drop target.
  CPoint target(120, 100);
  session.view->DocToClient(target);
  auto* drop = dynamic_cast<wxTextDropTarget*>(session.window->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  ASSERT_TRUE(drop->OnDropText(target.x, target.y, qv::windows::CControlBrowserBar::DragText("Button")));
  CFlashContainer& box = session.page->GetFlashContainer();
  ASSERT_EQ(box.Children().size(), 1u);
  CRichPageSession* rich = session.view->GetRichPage();
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(qv::windows::ContextMenuFaults(frame->Actions()), std::vector<std::string>());
  ASSERT_NE(frame->Actions().Find(CRichPageSession::kMenuShowGrid), nullptr);
  EXPECT_EQ(frame->Actions().Find(CRichPageSession::kMenuShowGrid)->name, "richpage.menu.showgrid");
  PumpUntilIdle();
  CPoint middle(150, 120);
  session.view->DocToClient(middle);
  ASSERT_FALSE(box.m_bLockedObjectsExist);
  const std::vector<std::string> children =
      MenuAt(session.window, wxPoint(middle.x, middle.y), "context-menu-rich-control.png", "Lock/Unlock object");
  EXPECT_TRUE(WaitUntil([&] { return box.m_bLockedObjectsExist; }));
  EXPECT_EQ(children, (std::vector<std::string>{"Delete Object", "Move to Front", "Move to Back", "Move Forward",
                                                "Move Back", "Lock/Unlock object", "Lock Selected Objects"}));
  EXPECT_EQ(CheckShot(SettledClientShot(session.window), "context-menu-rich-control-locked.png"), "");
  // Empty page, far from the button.
  CPoint empty(600, 400);
  session.view->DocToClient(empty);
  CPageData& data = *session.page->GetPageData();
  const BOOL shown = data.m_bGridVisible;
  const std::vector<std::string> page =
      MenuAt(session.window, wxPoint(empty.x, empty.y), "context-menu-rich-page.png", "Show grid");
  EXPECT_TRUE(WaitUntil([&] { return (data.m_bGridVisible != 0) != (shown != 0); }));
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.front(), shown ? "Show grid [check]" : "Show grid");
  EXPECT_EQ(CheckShot(SettledClientShot(session.window), "context-menu-rich-page-grid.png"), "");
}

}  // namespace
