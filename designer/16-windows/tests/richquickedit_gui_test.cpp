// A rich control's quick-edit row as the designer keeps it: chosen with
// Ctrl+Q in the property grid, it stays chosen when the control is brought
// up to its edited files from the control browser's Update Control.
#include <wx/treectrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "controlbrowser_user.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvcore/paths.h"
#include "qvpropgrid/gridpaint.h"
#include "qvpropgrid/richgridcommands.h"
#include "qvproperties/property.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/treectrlbase.h"

namespace qvguitest {
namespace {

namespace fs = std::filesystem;

// Two helpers serve the test: Edit stands in for an outside editor working on the control's files,
// and Item finds a node of the browser's tree by its text.
class RichQuickEditUse : public ControlBrowserUserTest {
 protected:
  // Replaces the first occurrence of the text only. When the text is absent the assertion fails
  // the test and returns before anything is written, so the file keeps its content.
  static void Edit(const fs::path& path, const std::string& from, const std::string& to) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    // Opening for output empties the file, which is harmless here because s already holds all of
    // it. The temporary stream closes at the end of the statement, so the next reader finds the
    // full text on disk.
    std::ofstream(path) << s;
  }
  // Searches depth first, beginning with the given item itself, and returns the first match. An
  // invalid item comes back both for no match and for an invalid start, so callers test IsOk().
  static wxTreeItemId Item(wxTreeCtrl* tree, const wxTreeItemId& under, const wxString& text) {
    if (!under.IsOk()) return wxTreeItemId();
    if (tree->GetItemText(under) == text) return under;
    wxTreeItemIdValue cookie;
    // The cookie keeps the place among one item's children; each recursion level has its own, so
    // the inner search doesn't disturb the outer walk.
    for (wxTreeItemId child = tree->GetFirstChild(under, cookie); child.IsOk(); child = tree->GetNextChild(under, cookie))
      if (wxTreeItemId found = Item(tree, child, text); found.IsOk()) return found;
    return wxTreeItemId();
  }
};

TEST_F(RichQuickEditUse, TheQuickEditRowChosenWithCtrlQStaysChosenWhenTheControlIsUpdated) {
  // The designer's own control "Dial", made from the shipped button.
  const fs::path shipped = qv::NativePath(shell->GetShippedControlsFolder());
  const fs::path user = fs::path(qv::NativePath(shell->GetControlLibraryFolder(1))) / "controls";
  fs::create_directories(user);
  // The folder must exist by now, and copy_file reports an error if the target is already there.
  fs::copy_file(shipped / "controls" / "Button.xml", user / "Dial.xml");
  fs::copy_file(shipped / "controls" / "Button.xsd", user / "Dial.xsd");
  // These four edits rename the control, its schema and its category, but not the text of its
  // label. They come before LoadControlLibrary so that the library is loaded with the new names.
  Edit(user / "Dial.xml", "<TargetControl>Button</TargetControl>", "<TargetControl>Dial</TargetControl>");
  Edit(user / "Dial.xml", "<TargetXSD>Button.xsd</TargetXSD>", "<TargetXSD>Dial.xsd</TargetXSD>");
  Edit(user / "Dial.xml", "<ControlName>Button</ControlName>", "<ControlName>Dial</ControlName>");
  Edit(user / "Dial.xml", "<CategoryName>Buttons</CategoryName>", "<CategoryName>Mine</CategoryName>");
  shell->LoadControlLibrary();
  const GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  Choose(qv::windows::cmd::kControlBrowser);
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  bar->SetViewMode(CControlBrowserModel::kTreeSmall);
  wxTreeCtrl* tree = bar->Tree();
  ASSERT_TRUE(WaitUntil([&] { return tree->IsShownOnScreen() && Item(tree, tree->GetRootItem(), "Mine").IsOk(); }));

  // Dropped on the page, the dial shows its rows.
  ASSERT_TRUE(DropControl(*session.window, CPoint(120, 100), "Dial"));
  ASSERT_EQ(session.page->GetFlashContainer().Children().size(), 1u);
  // The reference is used again after the update, so the test also relies on the dial staying the
  // same object on the page.
  mySWF& dial = *session.page->GetFlashContainer().Children().front();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == dial.PropertyRoot; })) << Said();

  // Its label's row chosen for quick edit with Ctrl+Q.
  const auto labelRow = [&] { return dial.PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0); };
  // labelRow looks the property up by key at each call, so no pointer from before the update is
  // used after it.
  const int index = grid->Rows().FindRow(labelRow());
  ASSERT_GE(index, 0);
  grid->Rows().SelectTreeItem(index);
  grid->ExpansionChanged();
  grid->EnsureVisible(grid->GetRowProperty(index));
  grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == grid; }));
  // The key press goes to the focused window, hence the wait for the grid's focus, with the
  // label's row selected beforehand.
  Press('q', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return labelRow()->GetControlCommandValue() == qv::propgrid::kQuickEditCommand; }))
      << Said();
  // The property's value above is the stored choice; the icon is what the grid shows for it.
  ASSERT_TRUE(WaitUntil([&] {
    const int row = grid->Rows().FindRow(labelRow());
    return row >= 0 && qv::propgrid::GetRowIcon(grid->Rows(), row) == qv::propgrid::kIconDoubleClick;
  }));
  SyncWithServer();
  KeepShot(ClientShot(grid), "rich-quickedit-before-update.png");

  // The dial's files are edited outside: one more property. Update Control
  // from the browser's tree (the first entry of the dial's menu).
  Edit(user / "Dial.xsd", "<xs:element name=\"Label\"", "<xs:element name=\"Hint\" type=\"xs:string\"/>\n<xs:element name=\"Label\"");
  // Hint goes in front of Label in both files, matching the schema's order. A row index taken
  // before the update may therefore no longer be the label's.
  Edit(user / "Dial.xml", "<Label>", "<Hint>Turn me</Hint><Label>");
  tree->Expand(Item(tree, tree->GetRootItem(), "Mine"));
  const wxTreeItemId item = Item(tree, tree->GetRootItem(), "Dial");
  wxRect place;
  // GetBoundingRect fails for an item that isn't visible, so "Mine" is expanded first.
  ASSERT_TRUE(WaitUntil([&] { return item.IsOk() && tree->GetBoundingRect(item, place, true); }));
  const wxPoint at = place.GetPosition() + wxPoint(place.width / 2, place.height / 2);
  ASSERT_TRUE(RepeatUntil([&] { Click(tree, at); },
                          [&] { return static_cast<qv::windows::CTreeCtrlBase*>(tree)->GetCaretItem() == item; }, 3,
                          3000));
  // Emptied so that Said() below holds nothing but what the update reports.
  messages.clear();
  {
    // The hand must exist before the right click, since it makes its pick while the menu is open.
    MenuPickHand hand(tree, [] { return 1; }, m_sim, bar->GetScreenRect(), nullptr, 0.005);
    ASSERT_TRUE(m_mouse.MoveTo(tree, at));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }));
  }
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); })) << Said();
  EXPECT_EQ(Said(), "Control has been updated.\n");
  ASSERT_NE(dial.PropertyRoot->FindPropertyByName("Hint", 1), nullptr);

  // The label's row is still the one a double click edits: so its row
  // shows in the grid, and its menu entry is checked.
  EXPECT_EQ(labelRow()->GetControlCommandValue(), qv::propgrid::kQuickEditCommand);
  // The choice is recorded twice: the label's property holds the command, and the root holds the
  // key of the chosen row.
  EXPECT_EQ(dial.PropertyRoot->GetControlCommandValue(), "Root.Properties.Label");
  ASSERT_TRUE(WaitUntil([&] {
    const int shown = grid->Rows().FindRow(labelRow());
    return grid->Rows().GetRootProperty() == dial.PropertyRoot && shown >= 0 &&
           qv::propgrid::GetRowIcon(grid->Rows(), shown) == qv::propgrid::kIconDoubleClick;
  })) << Said();
  // The rows are named as before the update, the label's text kept.
  const int group = grid->Rows().FindRow(dial.PropertyRoot->FindPropertyByKey("Root.Properties", 0));
  ASSERT_GE(group, 0);
  EXPECT_EQ(grid->GetRowProperty(group)->GetLabel(), "Properties");
  // Nothing in the test sets this text; it is the one the dial had from its copied file.
  EXPECT_EQ(labelRow()->GetValue(), "Button");
  const int shown = grid->Rows().FindRow(labelRow());
  // MenuEntries takes no row, so the label's row is selected first.
  grid->Rows().SelectTreeItem(shown);
  grid->EnsureVisible(grid->GetRowProperty(shown));
  bool checked = false;
  // The flag stays false both when the entry is missing and when it is there unchecked.
  for (const qv::propgrid::GridMenuEntry& entry : grid->MenuEntries())
    checked = checked || (entry.id == qv::propgrid::kGridCmdSetQuickEdit && entry.checked);
  EXPECT_TRUE(checked);
  SyncWithServer();
  KeepShot(ClientShot(grid), "rich-quickedit-after-update.png");
}

}  // namespace
}  // namespace qvguitest
