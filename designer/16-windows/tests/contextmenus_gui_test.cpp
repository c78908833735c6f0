// Every context menu of the frame opened with the right mouse button, as a
// designer opens it: the page's with and without a selection, the project
// tree's on a page and on a folder, the resource tree's, the property
// grid's on a row and the message log's on a line. Each menu shows the
// entries its actions and conditions give, in their order, with its
// separators and greyed entries; a picture of each is kept.
#include <dlfcn.h>
#include <wx/listbox.h>

#include <chrono>
#include <string>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvpageview/pageview.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/workspacebar.h"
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
    KeepShot(now, m_shot);
    const wxRect entry = m_entry ? EntryOnScreen(*m_entry) : wxRect();
    if (!m_choose || entry.IsEmpty()) {
      if (m_choose) ADD_FAILURE() << "the menu shows no entry " << m_choose;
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
  // A point of the page no object covers.
  auto docPoint = [&](wxPoint client) {
    CPoint at(client.x, client.y);
    view->ClientToDoc(at);
    return at;
  };
  wxPoint empty(-1, -1);
  const wxSize size = window->GetClientSize();
  for (int y = 20; y < size.y - 20 && empty.x < 0; y += 16)
    for (int x = 20; x < size.x - 20 && empty.x < 0; x += 16)
      if (!view->HitTest(docPoint(wxPoint(x, y)))) empty = wxPoint(x, y);
  ASSERT_GE(empty.x, 0) << "no empty spot on the page";
  view->ClearSelection();
  const std::vector<std::string> page = MenuAt(window, empty, "context-menu-page.png");
  EXPECT_FALSE(page.empty());
  EXPECT_EQ(view->GetSelection().GetCount(), 0u);
  // The first button of the page, pressed in its middle.
  CDrawObj* button = nullptr;
  for (CDrawObj* object : view->GetPageObjects())
    if (!button && object->GetClassID() == 20) button = object;
  ASSERT_NE(button, nullptr);
  CPoint centre = button->GetPosition().CenterPoint();
  view->DocToClient(centre);
  const std::vector<std::string> object = MenuAt(window, wxPoint(centre.x, centre.y), "context-menu-page-button.png");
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
  ASSERT_TRUE(ClickWorkspaceTab(0));
  qv::windows::CWorkspaceTree* resources = bar->ResourceTree();
  qv::windows::CResTreeModel& resourceModel = bar->ResourceModel();
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(resources) && resourceModel.GetProjectItemOf(demo) != 0; }));
  TreeItem pictures = 0;
  for (TreeItem child : resourceModel.GetChildren(resourceModel.GetProjectItemOf(demo)))
    if (resourceModel.GetText(child) == "Image Files") pictures = child;
  ASSERT_NE(pictures, 0);
  bar->ShowModels();
  const wxTreeItemId id = resources->ItemOf(pictures);
  ASSERT_TRUE(id.IsOk());
  resources->EnsureVisible(id);
  wxRect rect;
  ASSERT_TRUE(WaitUntil([&] { return resources->GetBoundingRect(id, rect, true); }));
  const std::vector<std::string> menu =
      MenuAt(resources, wxPoint(rect.x + 8, rect.y + rect.height / 2), "context-menu-resources.png");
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
  grid->EnsureVisible(grid->GetRowProperty(1));
  PumpUntilIdle();
  const wxRect cell = grid->ValueCellOnScreen(1);
  const wxPoint name = grid->ScreenToClient(
      wxPoint(grid->ClientToScreen(wxPoint(0, 0)).x + grid->GetSplitterPosition() / 2, cell.y + cell.height / 2));
  const std::vector<std::string> row = MenuAt(grid, name, "context-menu-grid-row.png");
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

}  // namespace
