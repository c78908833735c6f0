// The page-size list of "Width and Height" as the designer meets it: on a
// panel of the rack that lists its page sizes, the project's width row
// opens the popup with the panel's sizes below its two numbers, which take
// no typing; the size chosen in the list becomes the project's.
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "objectdialog_driver.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjkelvo.h"
#include "qvproperties/property.h"
#include "qvwindows/propertybar.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

class PageSizeListUse : public RichPageUserTest {};

TEST_F(PageSizeListUse, TheProjectsWidthRowOnTheListRackChoosesAListedSize) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("ZBK-2");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  // The project's item, clicked in the project tree.
  wxTreeCtrl* tree = WorkspaceTree();
  ASSERT_NE(tree, nullptr);
  wxTreeItemId item;
  // The lookup is repeated until the tree holds the item. A label only has to begin with the
  // project's title, so text after the title does no harm; with several matches the last one wins,
  // as the loop doesn't stop at the first.
  ASSERT_TRUE(WaitUntil([&] {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId i = tree->GetFirstChild(tree->GetRootItem(), cookie); i.IsOk();
         i = tree->GetNextChild(tree->GetRootItem(), cookie))
      if (tree->GetItemText(i).StartsWith(wxString::FromUTF8(project->GetTitle().GetString()))) item = i;
    return item.IsOk();
  }));
  wxRect box;
  // The rectangle is that of the label alone (the true), so the click lands 10 pixels into the
  // text at half its height.
  ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(item, box, true); }));
  ASSERT_TRUE(m_mouse.MoveTo(tree, box.GetPosition() + wxPoint(10, box.height / 2)));
  m_sim.MouseClick();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  CProperty* width = root->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
  ASSERT_NE(width, nullptr);
  // Taken before the dialog opens, to be compared there with the entry selected in the list.
  const CString before = width->GetValue();
  // Each pass looks the row up afresh and selects it if it isn't selected yet. The wait ends only
  // when the row's editor also has its secondary control, which is clicked later to open the
  // dialog.
  ASSERT_TRUE(WaitUntil([&] {
    const int row = grid->Rows().FindRow(width);
    wxPGProperty* shown = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    if (!shown) return false;
    if (grid->GetSelection() != shown) {
      // Opens every group above the row, going up by parent index until a negative one marks the
      // top.
      for (int parent = grid->Rows().Rows()[static_cast<size_t>(row)].parent; parent >= 0;
           parent = grid->Rows().Rows()[static_cast<size_t>(parent)].parent)
        grid->Expand(grid->GetRowProperty(parent));
      grid->SelectProperty(shown, true);
    }
    return grid->GetSelection() == shown && grid->GetEditorControlSecondary() != nullptr;
  })) << Said();
  answer = [](const qv::ui::MessageBoxRequest& asked) { return asked.text.Find("Save project now") >= 0 ? IDNO : IDYES; };
  std::vector<std::string> entries;
  // Starts as true so that the check at the end fails if the dialog's handler never gets as far as
  // reading the boxes.
  bool typeable = true;
  DialogHand sizes("Width and Height", [&](wxDialog& dialog) {
    auto* list = Child<wxChoice>(dialog, "m_sizes");
    auto* boxWidth = Child<wxTextCtrl>(dialog, "m_width");
    auto* boxHeight = Child<wxTextCtrl>(dialog, "m_height");
    // A failed ASSERT here leaves only the lambda; the test itself runs on to the wait below.
    ASSERT_TRUE(list && boxWidth && boxHeight);
    EXPECT_TRUE(list->IsShown());
    for (unsigned i = 0; i < list->GetCount(); ++i) entries.push_back(std::string(list->GetString(i).utf8_str()));
    // The current size is the entry selected.
    EXPECT_EQ(list->GetStringSelection(), wxString(before.GetString()) + " x " + boxHeight->GetValue());
    typeable = boxWidth->IsEnabled() || boxHeight->IsEnabled();
    ChooseEntry(*list, "1280 x 800");
    // Both boxes must follow the choice at once, before OK is clicked.
    EXPECT_EQ(boxWidth->GetValue(), "1280");
    EXPECT_EQ(boxHeight->GetValue(), "800");
    Shoot(dialog, "grid-page-size-list.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(grid->GetEditorControlSecondary());
  // Seen() is needed as well, because the dialog is also not shown before it has opened.
  ASSERT_TRUE(WaitUntil([&] { return sizes.Seen() && !ShownDialog("Width and Height"); }, 15000)) << Said();
  EXPECT_EQ(entries, (std::vector<std::string>{"800 x 480", "1024 x 600", "1280 x 800"}));
  EXPECT_FALSE(typeable);
  ASSERT_TRUE(WaitUntil([&] { return project->GetProjectPageSize() == CSize(1280, 800); })) << Said();
  // Checked without a wait, so the open page must have its new size by the time the project
  // reports it.
  EXPECT_EQ(session.page->GetPageSize(), CSize(1280, 800));
}

}  // namespace
}  // namespace qvguitest
