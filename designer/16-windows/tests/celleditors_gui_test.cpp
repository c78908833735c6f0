// The grid's in-place editors as the designer uses them: a number cell
// that drops the characters its value does not take, and the slider under
// a slider row's cell, whose value goes to the object as one undo step.
#include <wx/slider.h>

#include "gridcells_driver.h"
#include "qvmodel/propstate.h"

namespace {

using namespace qvguitest;
using qv::propgrid::GridRow;

using CellEditorsUse = GridCellsTest;

TEST_F(CellEditorsUse, AWidthTypedWithOtherCharactersKeepsOnlyItsDigits) {
  ASSERT_TRUE(SelectNewButton());
  const int width = grid->Rows().FindRowById(104, 0);
  ASSERT_GE(width, 0);
  const int steps = Steps();
  ASSERT_TRUE(ClickCell(width));
  auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_NE(editor, nullptr);
  editor->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return editor->HasFocus(); }));
  editor->SelectAll();
  wxUIActionSimulator typing;
  typing.Text("1.2-5x");
  ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == "125"; })) << editor->GetValue();
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-number-typed.png");
  typing.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return button->GetPosition().Width() == 125; }));
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(CellEditorsUse, TheSliderUnderAPercentCellMovesItsValueAndClosesAsOneUndoStep) {
  ASSERT_TRUE(SelectNewButton());
  int row = RowNamed("Translucency", qv::propgrid::kControlSlider);
  ASSERT_GE(row, 0);
  CProperty* property = grid->Rows().Rows()[static_cast<size_t>(row)].property;
  const int id = property->GetPropertyId();
  const CString before = property->GetValue();
  ASSERT_EQ(before, "0%");
  const int steps = Steps();
  ASSERT_TRUE(PressValueButton(row));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetSlider() && grid->GetSlider()->HasFocus(); }));
  wxSlider* slider = grid->GetSlider();
  EXPECT_EQ(slider->GetValue(), 0);
  EXPECT_EQ(slider->GetMax(), 100);
  wxUIActionSimulator keys;
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(WaitUntil([&] { return grid->GetSlider() == slider && slider->HasFocus(); }));
    keys.Char(WXK_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return slider->GetValue() == i; })) << slider->GetValue();
  }
  ASSERT_TRUE(WaitUntil([&] { return CellText(row) == "3%"; })) << CellText(row);
  // Nothing goes to the object while the thumb moves.
  EXPECT_EQ(Steps(), steps);
  KeepShot(ClientShot(frame->GetObjPropBar()), "grid-slider.png");
  keys.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return !grid->GetSlider(); }));
  ASSERT_TRUE(WaitUntil([&] { return Steps() == steps + 1; }));
  const int again = grid->Rows().FindRowById(id, 0);
  ASSERT_GE(again, 0);
  EXPECT_EQ(grid->Rows().Rows()[static_cast<size_t>(again)].value, "3%");
  EXPECT_TRUE(WaitUntil([&] { return CellText(again) == "3%"; }));
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  ASSERT_EQ(state->GetTranslucency(), 3);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(state->GetTranslucency(), 0);
  EXPECT_TRUE(WaitUntil([&] { return CellText(grid->Rows().FindRowById(id, 0)) == "0%"; }))
      << CellText(grid->Rows().FindRowById(id, 0)) << " row "
      << grid->Rows().Rows()[static_cast<size_t>(grid->Rows().FindRowById(id, 0))].value.GetString() << " property "
      << button->GetPropertyTree()->FindPropertyByIdAndItem(id, 0, 1)->GetValue().GetString();
}

}  // namespace
