// The property grid showing a page's rows while the designer renames the
// page in the project tree (F2) and undoes it: the rows carry the page's
// name as it is now, never the one it had.
#include "qvwindows/propertybar.h"
#include "projecttree_user.h"

namespace {

using namespace qvguitest;

class GridRenameTest : public ProjectTreeUserTest {};

TEST_F(GridRenameTest, APagesRowsFollowItsRenameInTheProjectTreeAndItsUndo) {
  OpenDemoInTree();
  CPrjItem* pond = demo->CreatePageItem("[Garden] Pond", FALSE);
  ASSERT_NE(pond, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "Pond"}) != 0; }));
  frame->ShowPage(*demo, *pond);
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  // The page's own rows, its name in the root row.
  auto root = [&] {
    wxPGProperty* cell = grid->GetRowProperty(0);
    return grid->Rows().GetRootProperty() == pond->GetPropertyTree() && cell ? cell->GetLabel() : wxString();
  };
  ASSERT_TRUE(WaitUntil([&] { return root() == "[Garden] Pond"; })) << root();
  ClickItem(Find({"Garden", "Pond"}));
  DialogHand hand("Rename Page", [&](wxDialog& dialog) {
    auto* name = Child<wxTextCtrl>(dialog, "m_newName");
    ASSERT_NE(name, nullptr);
    Type(name, "Lake");
    Click(dialog.FindWindow(wxID_OK));
  });
  Press(WXK_F2);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen(); }, 10000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return pond->GetPageName() == "[Garden] Lake"; }));
  EXPECT_TRUE(WaitUntil([&] { return root() == "[Garden] Lake"; })) << root();
  EXPECT_EQ(grid->Rows().Rows()[0].name, "[Garden] Lake");
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-page-renamed.png"), "");
  // Undone from the tree: the old name again.
  ClickItem(Find({"Garden", "Lake"}));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return pond->GetPageName() == "[Garden] Pond"; }));
  EXPECT_TRUE(WaitUntil([&] { return root() == "[Garden] Pond"; })) << root();
}

}  // namespace
