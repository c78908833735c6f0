// The program's base tree control as a person uses it: clicks with and
// without Ctrl and Shift, the keys, the base's own menu and double clicks;
// and the control browser's tree on it, whose multi-selection is dropped
// onto a rich page whole.
#include <wx/accel.h>
#include <wx/frame.h>

#include "qvcontrollib/flashctrlmgr.h"
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/treectrlbase.h"
#include "qvwinmodels/framecommands.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

using qv::windows::CTreeCtrlBase;

wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& under, const wxString& text) {
  if (!under.IsOk()) return wxTreeItemId();
  if (tree->GetItemText(under) == text) return under;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(under, cookie); child.IsOk(); child = tree->GetNextChild(under, cookie))
    if (wxTreeItemId found = FindItem(tree, child, text); found.IsOk()) return found;
  return wxTreeItemId();
}

std::vector<std::string> Texts(wxTreeCtrl* tree, const std::list<wxTreeItemId>& items) {
  std::vector<std::string> texts;
  for (const wxTreeItemId& item : items) texts.push_back(tree->GetItemText(item).utf8_string());
  return texts;
}

// The highlighted items, from the top down.
std::vector<std::string> Highlighted(CTreeCtrlBase* tree) {
  std::vector<std::string> texts;
  for (const wxTreeItemId& item : tree->VisibleItems())
    if (tree->IsSelected(item)) texts.push_back(tree->GetItemText(item).utf8_string());
  return texts;
}

class TreeUse : public SyntheticUserTest {
 protected:
  void TearDown() override {
    if (m_window) {
      EXPECT_TRUE(DestroyAndWait(m_window));
    }
    SyntheticUserTest::TearDown();
  }
  // A project with four pages and a picture.
  CTreeCtrlBase* MakeTree() {
    m_window = new wxFrame(nullptr, wxID_ANY, "Tree", wxPoint(0, 0), wxSize(320, 420));
    auto* tree = new CTreeCtrlBase(m_window, wxID_ANY, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS);
    tree->Populate();
    const wxTreeItemId root = tree->AddRoot("Project", 0);
    const wxTreeItemId pages = tree->AppendItem(root, "Pages", 2);
    for (const char* page : {"Page 1", "Page 2", "Page 3", "Page 4"}) tree->AppendItem(pages, page, 4);
    const wxTreeItemId resources = tree->AppendItem(root, "Resources", 2);
    tree->AppendItem(resources, "Picture", 4);
    tree->Expand(root);
    tree->Expand(pages);
    EXPECT_TRUE(ShowAndWait(m_window));
    return tree;
  }
  // The middle of the item's label (`left`: a few pixels into it, far
  // enough from the middle that two clicks are no double click).
  wxPoint Centre(wxTreeCtrl* tree, const wxString& text, bool left = false) {
    const wxTreeItemId item = FindItem(tree, tree->GetRootItem(), text);
    EXPECT_TRUE(item.IsOk()) << text;
    wxRect rect;
    EXPECT_TRUE(WaitUntil([&] { return item.IsOk() && tree->GetBoundingRect(item, rect, true); })) << text;
    return rect.GetPosition() + wxPoint(left ? 3 : rect.width / 2, rect.height / 2);
  }
  // Clicks the item's label with the modifier key held.
  void ClickOn(wxTreeCtrl* tree, const wxString& text, int modifier = 0, bool left = false) {
    const wxPoint at = Centre(tree, text, left);
    ASSERT_TRUE(m_mouse.MoveTo(tree, at));
    if (modifier) m_sim.KeyDown(modifier);
    const bool clicked = m_mouse.Click(tree);
    if (modifier) {
      m_sim.KeyUp(modifier);
      WaitForModifiersUp();
    }
    ASSERT_TRUE(clicked);
    PumpUntilIdle();
  }
  void Key(wxTreeCtrl* tree, int key, int modifiers = wxMOD_NONE) {
    ASSERT_TRUE(WaitUntil([&] { return tree->HasFocus(); }));
    Press(key, modifiers);
    PumpUntilIdle();
  }
  // The base's menu at the item, its `downs`-th entry chosen.
  void MenuOn(wxTreeCtrl* tree, const wxString& text, int downs, const char* shot) {
    MenuPickHand hand(
        tree, [downs] { return downs; }, m_sim, m_window->GetScreenRect(), shot, 0.005);
    ASSERT_TRUE(m_mouse.MoveTo(tree, Centre(tree, text)));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }));
    PumpUntilIdle();
  }
  void DoubleClickOn(wxTreeCtrl* tree, const wxString& text) {
    ASSERT_TRUE(m_mouse.MoveTo(tree, Centre(tree, text)));
    m_sim.MouseDblClick();
    WaitForButton(false);
    PumpUntilIdle();
  }
  wxFrame* m_window = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(TreeUse, ClicksWithCtrlAndShiftTheKeysAndTheBasesMenuKeepTheTreesSelection) {
  CTreeCtrlBase* tree = MakeTree();
  const wxTreeItemId page2 = FindItem(tree, tree->GetRootItem(), "Page 2");
  const wxTreeItemId page3 = FindItem(tree, tree->GetRootItem(), "Page 3");
  const wxTreeItemId page4 = FindItem(tree, tree->GetRootItem(), "Page 4");

  // A plain click selects the page alone.
  ClickOn(tree, "Page 2");
  EXPECT_EQ(Texts(tree, tree->GetSelectedList()), Names{"Page 2"});
  EXPECT_EQ(Highlighted(tree), Names{"Page 2"});
  EXPECT_EQ(tree->GetCaretItem(), page2);

  // Ctrl adds a page and picks it; Ctrl again takes it away, the caret
  // going to the page listed after it.
  ClickOn(tree, "Page 4", WXK_CONTROL);
  EXPECT_EQ(Highlighted(tree), (Names{"Page 2", "Page 4"}));
  EXPECT_EQ(Texts(tree, tree->PickedItems()), Names{"Page 4"});
  EXPECT_EQ(tree->GetCaretItem(), page4);
  ClickOn(tree, "Page 4", WXK_CONTROL, true);
  EXPECT_EQ(Highlighted(tree), Names{"Page 2"});
  EXPECT_TRUE(tree->PickedItems().empty());
  EXPECT_EQ(tree->GetCaretItem(), page2);

  // Shift selects the shown range from the caret down to the page.
  ClickOn(tree, "Page 4", WXK_SHIFT);
  EXPECT_EQ(Highlighted(tree), (Names{"Page 2", "Page 3", "Page 4"}));
  EXPECT_EQ(Texts(tree, tree->PickedItems()), (Names{"Page 2", "Page 3", "Page 4"}));
  EXPECT_EQ(tree->GetCaretItem(), page4);
  m_window->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(m_window)), "tree-base-range.png"), "");

  // Shift+Up back over the selection shrinks it; Shift+Down grows it.
  Key(tree, WXK_UP, wxMOD_SHIFT);
  EXPECT_EQ(Highlighted(tree), (Names{"Page 2", "Page 3"}));
  EXPECT_EQ(tree->GetCaretItem(), page3);
  Key(tree, WXK_DOWN, wxMOD_SHIFT);
  EXPECT_EQ(Highlighted(tree), (Names{"Page 2", "Page 3", "Page 4"}));
  EXPECT_EQ(tree->GetCaretItem(), page4);
  Key(tree, WXK_DOWN, wxMOD_SHIFT);
  EXPECT_EQ(Highlighted(tree), (Names{"Page 2", "Page 3", "Page 4", "Resources"}));

  // Ctrl with a key scrolls only; the key alone moves the caret and
  // selects it alone.
  Key(tree, WXK_DOWN, wxMOD_CONTROL);
  EXPECT_EQ(Highlighted(tree), (Names{"Page 2", "Page 3", "Page 4", "Resources"}));
  // F2 edits nothing; a shortcut of the window goes on to it.
  int shortcuts = 0;
  wxAcceleratorEntry entry(wxACCEL_CTRL, 'K', 5000);
  wxAcceleratorTable table(1, &entry);
  m_window->SetAcceleratorTable(table);
  m_window->Bind(
      wxEVT_MENU, [&](wxCommandEvent&) { ++shortcuts; }, 5000);
  Key(tree, WXK_F2);
  EXPECT_FALSE(tree->IsEditingLabel());
  Key(tree, 'K', wxMOD_CONTROL);
  EXPECT_TRUE(WaitUntil([&] { return shortcuts == 1; }));
  EXPECT_EQ(Highlighted(tree), (Names{"Page 2", "Page 3", "Page 4", "Resources"}));
  Key(tree, WXK_UP);
  EXPECT_EQ(Highlighted(tree), Names{"Page 4"});
  EXPECT_EQ(Texts(tree, tree->GetSelectedList()), Names{"Page 4"});
  EXPECT_EQ(tree->GetCaretItem(), page4);

  // A click below the last item clears the selection and the caret.
  ASSERT_TRUE(m_mouse.MoveTo(tree, wxPoint(tree->GetClientSize().x / 2, tree->GetClientSize().y - 10)));
  ASSERT_TRUE(m_mouse.Click(tree));
  PumpUntilIdle();
  EXPECT_TRUE(Highlighted(tree).empty());
  EXPECT_TRUE(tree->GetSelectedList().empty());
  EXPECT_FALSE(tree->GetCaretItem().IsOk());

  // The base's menu on a category adds the first free "New Item" under it.
  MenuOn(tree, "Pages", 1, "tree-base-menu.png");
  const wxTreeItemId added = FindItem(tree, tree->GetRootItem(), "New Item1");
  ASSERT_TRUE(added.IsOk());
  EXPECT_EQ(tree->GetItemText(tree->GetItemParent(added)), "Pages");
  EXPECT_EQ(Texts(tree, tree->NewItems()), Names{"New Item1"});
  EXPECT_EQ(tree->GetCaretItem(), added);
  // On the new item alone (not a category) it deletes it.
  ClickOn(tree, "New Item1");
  MenuOn(tree, "New Item1", 1, nullptr);
  EXPECT_FALSE(FindItem(tree, tree->GetRootItem(), "New Item1").IsOk());
  EXPECT_TRUE(tree->GetSelectedList().empty());
  EXPECT_EQ(tree->GetChildrenCount(FindItem(tree, tree->GetRootItem(), "Pages"), false), 4u);

  // Rename from the menu: the edited text stays and the pages are sorted
  // again.
  MenuOn(tree, "Page 3", 2, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return tree->IsEditingLabel() && tree->GetEditControl(); }));
  ASSERT_TRUE(WaitUntil([&] { return tree->GetEditControl()->HasFocus(); }));
  m_sim.Char('a', wxMOD_CONTROL);
  m_sim.Text("A Page");
  ASSERT_TRUE(WaitUntil([&] { return tree->GetEditControl() && tree->GetEditControl()->GetValue() == "A Page"; }));
  Press(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return !tree->IsEditingLabel(); }));
  const wxTreeItemId pages = FindItem(tree, tree->GetRootItem(), "Pages");
  std::vector<std::string> order;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(pages, cookie); child.IsOk(); child = tree->GetNextChild(pages, cookie))
    order.push_back(tree->GetItemText(child).utf8_string());
  EXPECT_EQ(order, (Names{"A Page", "Page 1", "Page 2", "Page 4"}));
  EXPECT_EQ(Texts(tree, tree->GetSelectedList()), Names{"A Page"});

  // Closing a category by its button: the category stands for its
  // selected pages.
  ClickOn(tree, "Page 2");
  ClickOn(tree, "Page 4", WXK_CONTROL);
  wxRect row;
  ASSERT_TRUE(tree->GetBoundingRect(pages, row, true));
  std::optional<wxPoint> button;
  for (int x = 0; x < row.x && !button; ++x) {
    int flags = 0;
    const wxPoint at(x, row.y + row.height / 2);
    if (tree->HitTest(at, flags) == pages && (flags & wxTREE_HITTEST_ONITEMBUTTON)) button = at;
  }
  ASSERT_TRUE(button.has_value());
  ASSERT_TRUE(m_mouse.MoveTo(tree, *button));
  ASSERT_TRUE(m_mouse.Click(tree));
  ASSERT_TRUE(WaitUntil([&] { return !tree->IsExpanded(pages); }));
  PumpUntilIdle();
  EXPECT_EQ(Texts(tree, tree->GetSelectedList()), Names{"Pages"});
  EXPECT_EQ(Highlighted(tree), Names{"Pages"});
  EXPECT_EQ(tree->GetItemImage(pages), 2);  // the closed folder
  // The button of another category opens it.
  const wxTreeItemId resources = FindItem(tree, tree->GetRootItem(), "Resources");
  ASSERT_FALSE(tree->IsExpanded(resources));
  ASSERT_TRUE(m_mouse.MoveTo(tree, *button + wxPoint(0, row.height)));
  ASSERT_TRUE(m_mouse.Click(tree));
  ASSERT_TRUE(WaitUntil([&] { return tree->IsExpanded(resources); }));
  EXPECT_EQ(tree->GetItemImage(resources), 3);  // the open folder

  // A double click opens and closes a category, never an item below it.
  DoubleClickOn(tree, "Pages");
  ASSERT_TRUE(WaitUntil([&] { return tree->IsExpanded(pages); }));
  DoubleClickOn(tree, "Page 1");
  EXPECT_TRUE(tree->IsExpanded(pages));
  DoubleClickOn(tree, "Resources");
  ASSERT_TRUE(WaitUntil([&] { return !tree->IsExpanded(resources); }));
  m_window->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(m_window)), "tree-base-collapsed.png"), "");
}

// The control browser's tree selects several controls with Ctrl and
// Shift; a drag carries all of them, and the page takes them all.
TEST_F(TreeUse, TheControlBrowsersTreeDropsEveryControlSelectedOntoThePage) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr);
  Choose(qv::windows::cmd::kControlBrowser);
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  bar->SetViewMode(CControlBrowserModel::kTreeSmall);
  CTreeCtrlBase* tree = bar->Tree();
  ASSERT_TRUE(WaitUntil([&] { return tree->IsShownOnScreen() && tree->GetCount() > 5; }));

  // The categories open with a double click.
  for (const char* category : {"Lists", "Buttons"}) {
    DoubleClickOn(tree, category);
    ASSERT_TRUE(WaitUntil([&] { return tree->IsExpanded(FindItem(tree, tree->GetRootItem(), category)); })) << category;
  }
  ClickOn(tree, "List");
  ClickOn(tree, "Subpage Reference", WXK_SHIFT);
  ClickOn(tree, "Button", WXK_CONTROL);
  // (Shift takes the Lists category's controls from List to Subpage
  // Reference: the Subpage List between them too.)
  EXPECT_EQ(Highlighted(tree), (Names{"Button", "List", "Subpage List", "Subpage Reference"}));
  std::vector<std::string> names;
  for (const CString& name : bar->TreeSelectedNames()) names.push_back(name.GetString());
  EXPECT_EQ(names, (Names{"Button", "List", "Subpage List", "Subpage Reference"}));
  tree->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(bar)), "control-browser-tree-selection.png"), "");

  // What the drag carries puts each of them on the page.
  ASSERT_TRUE(session.window->TakesControls());
  EXPECT_EQ(session.window->DropControls(qv::windows::CControlBrowserBar::DragText(bar->TreeSelectedNames()),
                                         wxPoint(40, 40)),
            4);

  // A press on one of them keeps them all for a drag; let go without
  // one, that control alone stays selected.
  ASSERT_TRUE(m_mouse.MoveTo(tree, Centre(tree, "List")));
  ASSERT_TRUE(m_mouse.Down(tree));
  PumpUntilIdle();
  EXPECT_EQ(bar->TreeSelectedNames().size(), 4u);
  ASSERT_TRUE(m_mouse.Up(tree));
  PumpUntilIdle();
  EXPECT_EQ(bar->TreeSelectedNames(), std::vector<CString>{"List"});
  EXPECT_EQ(Highlighted(tree), Names{"List"});
}

}  // namespace
}  // namespace qvguitest
