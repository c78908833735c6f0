// The dynamic-graphic dialog as the grid reaches it: the texts a row and a
// choice list's "<Dynamic...>" entry take from what the dialog gave back,
// what the row's button opens the dialog on, and when the dialog is not
// opened at all.
#include <gtest/gtest.h>

#include "qvobjects/script.h"
#include "qvproperties/property.h"
#include "qvpropgrid/dyngraphic.h"
#include "qvpropgrid/gridrows.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid;
using qv::propgrid::CPropertyGridRows;
using DynamicGraphicDialogTest = qv::propgrid::testing::GridManagerTest;

TEST(DynamicGraphicTexts, TheRowAndTheChoiceListTakeTheSerialJoinThePathOrTheGraphic) {
  const struct {
    const char* what;
    bool useSerial;
    int join;
    const char* path;
    const char* rowText;
    const char* chooserText;
  } cases[] = {
      {"serial join checked and set", true, 5, " ", "Serial Join:5", "<Dynamic Graphic> Serial Join:5"},
      {"serial join checked, join 0", true, 0, "http://cam/a.jpg", "Logo.png", "<Dynamic Graphic>http://cam/a.jpg"},
      {"default path", false, 0, "http://cam/a.jpg", "http://cam/a.jpg", "<Dynamic Graphic>http://cam/a.jpg"},
      {"default path with a join left over", false, 7, "C:/feed.png", "C:/feed.png", "<Dynamic Graphic> Serial Join:7"},
      // The blank that stands for no path is no path.
      {"no path", false, 0, " ", "Logo.png", "|0|0| |0|0|0"},
      {"empty path", false, 0, "", "Logo.png", "|0|0| |0|0|0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DynamicGraphicChoice choice;
    choice.params = "|0|0| |0|0|0";
    choice.graphicName = "Logo.png";
    choice.useSerialJoin = c.useSerial;
    choice.serialJoin = c.join;
    choice.path = c.path;
    EXPECT_EQ(DynamicGraphicValueText(choice), c.rowText);
    EXPECT_EQ(DynamicGraphicChooserText(choice), c.chooserText);
  }
}

TEST(DynamicGraphicTexts, TheRowsButtonOpensOnItsParametersGraphicAndSerialPathFlagAndStoresWhatCameBack) {
  CProperty row(14, "Picture", nullptr, 0);
  row.SetEditorText("|3|12|http://x|4|10|1");
  row.SetImagePath("Logo.png");
  DynamicGraphicOpening opening = GridOpeningOf(row);
  EXPECT_EQ(opening.params, "|3|12|http://x|4|10|1");
  EXPECT_EQ(opening.graphicName, "Logo.png");
  EXPECT_TRUE(opening.setChecks);
  EXPECT_FALSE(opening.useSerialJoin);
  row.SetUsesSerialPath(TRUE);
  EXPECT_TRUE(GridOpeningOf(row).useSerialJoin);

  DynamicGraphicChoice choice{"|3|9| |4|0|0", "<None>", " ", 9, true};
  StoreDynamicGraphicChoice(row, choice);
  EXPECT_EQ(row.GetEditorText(), "|3|9| |4|0|0");
  EXPECT_EQ(row.GetValue(), "Serial Join:9");
  EXPECT_EQ(row.GetImagePath(), "<None>");
  EXPECT_TRUE(row.UsesSerialPath());
  choice.useSerialJoin = false;
  choice.path = "http://y";
  choice.graphicName = "Back.png";
  StoreDynamicGraphicChoice(row, choice);
  EXPECT_EQ(row.GetValue(), "http://y");
  EXPECT_EQ(row.GetImagePath(), "Back.png");
  EXPECT_FALSE(row.UsesSerialPath());
  // A copy of the row (as an undo step keeps it) keeps the flag.
  row.SetUsesSerialPath(TRUE);
  CProperty copy(row);
  EXPECT_TRUE(copy.UsesSerialPath());
  CProperty other;
  other.CopyFrom(row);
  EXPECT_TRUE(other.UsesSerialPath());
}

TEST_F(DynamicGraphicDialogTest, TheDialogOpensOnlyOverAnOwnerInADocumentAndCancelGivesNothing) {
  int opened = 0;
  std::optional<DynamicGraphicChoice> answer;
  DynamicGraphicDialog dialog = [&](CPrjDoc&, CDrawObj&, CProperty& property, const DynamicGraphicOpening& opening) {
    ++opened;
    EXPECT_EQ(opening.params, property.GetEditorText());
    return answer;
  };
  CProperty loose(14, "Picture", nullptr, 0);
  EXPECT_FALSE(RunDynamicGraphicDialog(dialog, loose, GridOpeningOf(loose)));
  std::unique_ptr<CDrawObj> unplaced(CQWNObjectFactory().NewObject(11, TRUE, 0, 0, 40, 40));
  ASSERT_NE(unplaced, nullptr);
  CProperty row(14, "Picture", nullptr, 0);
  row.SetOwningObject(unplaced.get());
  // An owner outside any document.
  EXPECT_FALSE(RunDynamicGraphicDialog(dialog, row, GridOpeningOf(row)));
  EXPECT_EQ(opened, 0);
  row.SetOwningObject(Make(11));
  EXPECT_FALSE(RunDynamicGraphicDialog(dialog, row, GridOpeningOf(row)));  // cancelled
  EXPECT_EQ(opened, 1);
  answer = DynamicGraphicChoice{"|0|2| |0|0|0", "<None>", " ", 2, true};
  const std::optional<DynamicGraphicChoice> chosen = RunDynamicGraphicDialog(dialog, row, GridOpeningOf(row));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->serialJoin, 2);
  EXPECT_EQ(opened, 2);
  // A page's row opens over an empty legend on the page, gone afterwards.
  CProperty pageRow(14, "Background", nullptr, 0);
  pageRow.SetPageItem(page);
  CDrawObj* standIn = nullptr;
  dialog = [&](CPrjDoc& on, CDrawObj& owner, CProperty&, const DynamicGraphicOpening&) {
    EXPECT_EQ(&on, document.get());
    EXPECT_EQ(owner.GetPageItem(), page);
    EXPECT_EQ(owner.GetClassID(), 11);
    standIn = &owner;
    return std::optional<DynamicGraphicChoice>();
  };
  EXPECT_FALSE(RunDynamicGraphicDialog(dialog, pageRow, GridOpeningOf(pageRow)));
  EXPECT_NE(standIn, nullptr);
  EXPECT_EQ(page->GetObjectList()->GetCount(), 0);
  // Without a dialog nothing opens.
  dialog = {};
  EXPECT_FALSE(RunDynamicGraphicDialog(dialog, row, GridOpeningOf(row)));
  EXPECT_EQ(opened, 2);
}

}  // namespace

namespace {

using qv::propgrid::testing::GridRowsFixture;
using qv::propgrid::testing::SilentRowsView;

class DynamicGraphicRowTest : public GridRowsFixture<SilentRowsView> {
 protected:
  // A scripted control whose one row is a dynamic graphic, its rows shown.
  void SetUp() override {
    GridRowsFixture<SilentRowsView>::SetUp();
    control = dynamic_cast<CScript*>(Make(35));
    ASSERT_NE(control, nullptr);
    CProperty* row = control->GetPropertyTree()->AddChildProperty("Picture", "Picture", 14, 0);
    row->SetOwningObject(control);
    row->SetValue("<None>");
    row->SetEditorText("|0|0| |0|0|0");
    Show(control);
    manager->RefreshGrid(2);
    index = RowOfPicture();
    ASSERT_GE(index, 0);
  }
  CProperty* Picture() const { return control->GetPropertyTree()->FindPropertyByDisplayName("Picture"); }
  int RowOfPicture() const {
    for (int i = 0; i < rows->GetRowCount(); ++i)
      if (rows->Rows()[static_cast<size_t>(i)].property == Picture()) return i;
    return -1;
  }
  CScript* control = nullptr;
  int index = -1;
};

TEST_F(DynamicGraphicRowTest, TheRowShowsItsDialogsValueAndTheChangeIsOneUndoStepOfTheControl) {
  EXPECT_EQ(rows->Rows()[static_cast<size_t>(index)].control, kControlDynamicGraphic);
  CPropertyGridRows::RowPlace place;
  const DynamicGraphicChoice choice{"|0|6| |2|30|1", "Logo.png", " ", 6, true};
  ASSERT_TRUE(rows->CommitDynamicGraphic(index, choice, &place));
  EXPECT_EQ(Picture()->GetEditorText(), "|0|6| |2|30|1");
  EXPECT_EQ(Picture()->GetValue(), "Serial Join:6");
  EXPECT_EQ(Picture()->GetImagePath(), "Logo.png");
  EXPECT_EQ(UndoSteps(), 1);
  page->Undo();
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->GetEditorText(), "|0|0| |0|0|0");
  EXPECT_EQ(Picture()->GetValue(), "<None>");
  page->Redo();
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->GetEditorText(), "|0|6| |2|30|1");
  EXPECT_EQ(Picture()->GetValue(), "Serial Join:6");
  // Only a shown dynamic-graphic row takes a choice.
  EXPECT_FALSE(rows->CommitDynamicGraphic(0, choice, &place));
  EXPECT_FALSE(rows->CommitDynamicGraphic(-1, choice, &place));
}

}  // namespace
