// The grid's in-place editors as the designer uses them: a number cell
// that drops the characters its value does not take, the slider under
// a slider row's cell, whose value goes to the object as one undo step,
// and "Multiline Edit", which Ctrl+Enter opens over a text cell.
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/slider.h>

#include "gridcells_driver.h"
#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/propstate.h"
#include "qvproperties/catalogueids.h"

namespace {

namespace prop = qv::propgrid::prop;

using namespace qvguitest;
using qv::propgrid::GridRow;

using CellEditorsUse = GridCellsTest;

TEST_F(CellEditorsUse, AWidthTypedWithOtherCharactersKeepsOnlyItsDigits) {
  ASSERT_TRUE(SelectNewButton());
  const int width = grid->Rows().FindRowById(prop::Width, 0);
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
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-number-typed.png"), "");
  typing.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return button->GetPosition().Width() == 125; }));
  EXPECT_EQ(Steps(), steps + 1);
}

// A left typed into its cell moves the object on the canvas at once: the
// page shows nothing where the object stood.
TEST_F(CellEditorsUse, ALeftTypedIntoItsCellMovesTheObjectOnTheCanvasAtOnce) {
  ASSERT_TRUE(SelectNewButton());
  CPageView& view = *session.view;
  WaitUntilShownAsPainted(session.window, view);
  const int left = grid->Rows().FindRowById(prop::Left, 0);
  ASSERT_GE(left, 0);
  ASSERT_TRUE(ClickCell(left));
  auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return editor->HasFocus(); }));
  editor->SelectAll();
  wxUIActionSimulator typing;
  typing.Text("1000");
  ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == "1000"; })) << editor->GetValue();
  typing.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return button->GetPosition().left == 1000; })) << button->GetPosition().left;
  EXPECT_EQ(button->GetPosition().Width(), 120);
  const wxImage shot = WaitUntilShownAsPainted(session.window, view);
  EXPECT_EQ(CheckShot(shot, "grid-left-moved.png"), "");
  EXPECT_LT(Difference(shot, ExpectedPicture(view, session.window->GetClientSize())), 0.0005)
      << "the canvas still shows the object where it stood";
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
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-slider.png"), "");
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

// A gauge's Dimension Value and Polarity cells show, and a dimension typed
// goes to, its own value of the gauge's state (the dimension, the bar fill
// direction), the one Object Defaults keeps under the same name.
TEST_F(CellEditorsUse, AGaugesDimensionAndPolarityCellsShowAndTakeTheirOwnValues) {
  session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  grid = session.grid;
  CDrawObj* gauge = CQWNObjectFactory().NewObject(18, TRUE, 40, 300, 240, 360);
  ASSERT_NE(gauge, nullptr);
  gauge->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(gauge), 1);
  auto* state = dynamic_cast<qv::model::GaugeLikePropState*>(gauge->GetInactivePropState(-1));
  ASSERT_NE(state, nullptr);
  state->m_nBarFillDirection = 1;
  session.view->SelectDrawObj(gauge);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == gauge->GetPropertyTree(); }));
  auto rowOf = [&](int id) { return FindRow([&](const GridRow& r) { return r.property->GetPropertyId() == id; }); };
  const int dimension = rowOf(prop::DimensionValue), polarity = rowOf(prop::Polarity);
  ASSERT_GE(dimension, 0);
  ASSERT_GE(polarity, 0);
  EXPECT_EQ(CellText(dimension), "0");
  EXPECT_TRUE(CellText(polarity).StartsWith("1")) << CellText(polarity);

  ASSERT_TRUE(ClickCell(dimension));
  auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
  ASSERT_NE(editor, nullptr);
  editor->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return editor->HasFocus(); }));
  editor->SelectAll();
  wxUIActionSimulator keys;
  keys.Text("1");
  ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == "1"; })) << editor->GetValue();
  keys.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return state->m_nLineStyle == 1; })) << state->m_nLineStyle;
  EXPECT_EQ(state->m_nBarFillDirection, 1);
  // The Polarity cell keeps showing the bar fill direction.
  EXPECT_TRUE(WaitUntil([&] { return CellText(rowOf(prop::Polarity)).StartsWith("1"); }))
      << CellText(rowOf(prop::Polarity));
  // The shot shows both cells, none of them being edited.
  grid->ClearSelection();
  grid->EnsureVisible(grid->GetRowProperty(rowOf(prop::Polarity)));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-gauge-dimension-polarity.png"), "");
}

// "Multiline Edit" opened from the button's text row with Ctrl+Enter
// after `typed` was typed into the cell; the popup runs modally, so what
// the designer does in it are the driver's steps.
wxDialog* ShownMultilinePopup() { return ShownDialog("Multiline Edit"); }
wxTextCtrl* MultilinePopupText() {
  if (wxDialog* popup = ShownMultilinePopup())
    for (wxWindow* child : popup->GetChildren())
      if (auto* text = dynamic_cast<wxTextCtrl*>(child)) return text;
  return nullptr;
}
bool MultilinePopupHasKeys() {
  return MultilinePopupText() && OnScreen(MultilinePopupText()) && MultilinePopupText()->HasFocus();
}
// The popup has the keys and the screen shows its text area (white at its
// lower right, where no text reaches).
bool MultilinePopupPainted() {
  if (!MultilinePopupHasKeys()) return false;
  const wxRect area = MultilinePopupText()->GetScreenRect();
  const wxImage shot = ScreenShot(wxRect(area.GetRight() - 30, area.GetBottom() - 10, 4, 4));
  return shot.IsOk() && shot.GetRed(1, 1) == 255 && shot.GetGreen(1, 1) == 255 && shot.GetBlue(1, 1) == 255;
}
void ClickInMultilinePopup(wxWindowID id) { ClickOn(ShownMultilinePopup()->FindWindow(id)); }

class MultilineEditUse : public GridCellsTest {
 protected:
  // Returns the row edited; the popup's steps are done once it has gone.
  int EditInPopup(const char* typed, std::vector<ModalDriver::Step> steps) {
    if (!grid && !SelectNewButton()) return -1;
    const int row = RowOf(prop::Text, qv::propgrid::kControlText);
    if (row < 0) return -1;
    // The cell is clicked unless its editor is open already (the grid keeps
    // the row it edited last selected).
    PumpUntilIdle();
    if (!(grid->GetSelection() == grid->GetRowProperty(row) && grid->GetEditorControl()) && !ClickCell(row)) return -1;
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    if (!editor) return -1;
    editor->SetFocus();
    if (!WaitUntil([&] { return editor->HasFocus(); })) return -1;
    editor->SelectAll();
    wxUIActionSimulator keys;
    keys.Text(typed);
    if (!WaitUntil([&] { return editor->GetValue() == typed; })) return -1;
    const size_t stepCount = steps.size();
    ModalDriver driver(std::move(steps), std::chrono::seconds(30));
    keys.Char(WXK_RETURN, wxMOD_CONTROL);
    const bool done = WaitUntil([&] { return driver.Done() && !ShownMultilinePopup(); }, 35000);
    EXPECT_TRUE(done && driver.StepsTaken() == stepCount) << "steps taken " << driver.StepsTaken();
    return done ? row : -1;
  }
  CString ButtonText() { return button->GetInactivePropState(-1)->GetText(); }
};

TEST_F(MultilineEditUse, CtrlEnterInATextCellOpensThePopupBelowTheCellsTopWithTheTypedTextSelected) {
  wxRect cell, popup, text, ok, cancel;
  wxSize client, least;
  wxString value;
  long from = -1, to = -1;
  bool helpShown = true;
  wxRect area;
  const int row = EditInPopup(
      "First", {
                   {MultilinePopupPainted,
                    [&] {
                      wxDialog* shown = ShownMultilinePopup();
                      int display = wxDisplay::GetFromWindow(shown);
                      area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
                      popup = shown->GetScreenRect();
                      client = shown->GetClientSize();
                      least = shown->ConvertDialogToPixels(wxSize(171, 64));
                      value = MultilinePopupText()->GetValue();
                      MultilinePopupText()->GetSelection(&from, &to);
                      text = MultilinePopupText()->GetRect();
                      ok = shown->FindWindow(wxID_OK)->GetRect();
                      cancel = shown->FindWindow(wxID_CANCEL)->GetRect();
                      helpShown = shown->FindWindow(wxID_HELP)->IsShown();
                      cell = grid->ValueCellOnScreen(grid->Rows().FindRowById(prop::Text, 0));
                      EXPECT_EQ(CheckShot(SettledShot(popup), "grid-multiline-edit.png"), "");
                      wxUIActionSimulator().Char(WXK_ESCAPE);
                    }},
               });
  ASSERT_GE(row, 0);
  EXPECT_EQ(value, "First");
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 5);
  // Over the cell, 17 pixels down, never smaller than its resource.
  EXPECT_EQ(popup.y, cell.y + 17) << popup.y << " cell " << cell.y;
  // From the cell's left, kept inside the work area.
  EXPECT_EQ(popup.x, std::min(cell.x, area.GetRight() + 1 - popup.width));
  EXPECT_LE(popup.GetRight(), area.GetRight());
  EXPECT_GE(popup.width, least.x);
  // The buttons sit side by side in the strip below the text; the help
  // button stays hidden.
  EXPECT_FALSE(helpShown);
  EXPECT_LT(ok.GetRight(), cancel.GetLeft());
  EXPECT_GT(ok.GetTop(), text.GetBottom());
  EXPECT_EQ(cancel.GetRight() + 1, client.x - 5);
  EXPECT_EQ(cancel.GetBottom() + 1, client.y - 3);
  EXPECT_GE(client.y - text.height, 30);
  // Escape keeps what was typed into the cell.
  EXPECT_TRUE(WaitUntil([&] { return ButtonText() == "First"; })) << ButtonText().GetString();
}

TEST_F(MultilineEditUse, LinesAddedWithCtrlEnterGoToTheObjectOnEnterAsOneUndoStep) {
  ASSERT_TRUE(SelectNewButton());
  const int steps = Steps();
  const CString before = ButtonText();
  CString duringEdit = "unread";
  const int row = EditInPopup(
      "First", {
                   {MultilinePopupHasKeys,
                    [] {
                      wxUIActionSimulator keys;
                      keys.Char(WXK_END);
                      keys.Char(WXK_RETURN, wxMOD_CONTROL);
                      keys.Text("Second");
                    }},
                   {[] { return MultilinePopupPainted() && MultilinePopupText()->GetValue() == "First\nSecond"; },
                    [&] {
                      duringEdit = ButtonText();
                      EXPECT_EQ(
                          CheckShot(SettledShot(ScreenPlaceOf(ShownMultilinePopup())), "grid-multiline-two-lines.png"),
                          "");
                      wxUIActionSimulator().Char(WXK_RETURN);
                    }},
               });
  ASSERT_GE(row, 0);
  // Nothing went to the button while the popup was open.
  EXPECT_EQ(duringEdit, before);
  ASSERT_TRUE(WaitUntil([&] { return ButtonText() == "First\r\nSecond"; })) << ButtonText().GetString();
  EXPECT_TRUE(WaitUntil([&] { return Steps() == steps + 1; })) << Steps() - steps;
  const int again = grid->Rows().FindRowById(prop::Text, 0);
  ASSERT_GE(again, 0);
  EXPECT_EQ(grid->Rows().Rows()[static_cast<size_t>(again)].value, "First\r\nSecond");
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-multiline-applied.png"), "");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_TRUE(WaitUntil([&] { return ButtonText() == before; })) << ButtonText().GetString();
}

TEST_F(MultilineEditUse, EndingThePopupKeepsOrDropsItsText) {
  struct Case {
    const char* how;
    const char* typed;  // into the cell before Ctrl+Enter
    std::function<void()> end;
    const char* expected;  // the button's text afterwards
  };
  const Case cases[] = {
      // Cancel keeps what was typed into the cell, not what the popup got.
      {"Escape", "One", [] { wxUIActionSimulator().Char(WXK_ESCAPE); }, "One"},
      {"the Cancel button", "Two", [] { ClickInMultilinePopup(wxID_CANCEL); }, "Two"},
      {"the OK button", "Three", [] { ClickInMultilinePopup(wxID_OK); }, "Three more"},
      // F1 does nothing; Enter then takes the text.
      {"F1, then Enter", "Four",
       [] {
         wxUIActionSimulator keys;
         keys.Char(WXK_F1);
         keys.Char(WXK_RETURN);
       },
       "Four more"},
  };
  ASSERT_TRUE(SelectNewButton());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const int steps = Steps();
    const wxString more = wxString(c.typed) + " more";
    const int row = EditInPopup(
        c.typed, {
                     {MultilinePopupHasKeys,
                      [] {
                        wxUIActionSimulator keys;
                        keys.Char(WXK_END);
                        keys.Text(" more");
                      }},
                     {[&] { return MultilinePopupText() && MultilinePopupText()->GetValue() == more; }, c.end},
                 });
    ASSERT_GE(row, 0);
    ASSERT_TRUE(WaitUntil([&] { return ButtonText() == c.expected; })) << ButtonText().GetString();
    EXPECT_TRUE(WaitUntil([&] { return Steps() == steps + 1; })) << Steps() - steps;
  }
}

TEST_F(MultilineEditUse, ClickingAnotherWindowTakesThePopupsTextAsOkDoes) {
  ASSERT_TRUE(SelectNewButton());
  const int steps = Steps();
  wxFrame* other = nullptr;
  const int row = EditInPopup(
      "Five", {
                  {MultilinePopupHasKeys,
                   [] {
                     wxUIActionSimulator keys;
                     keys.Char(WXK_END);
                     keys.Text(" more");
                   }},
                  {[] { return MultilinePopupText() && MultilinePopupText()->GetValue() == "Five more"; },
                   [&] {
                     // A window the popup does not hold back: one made while it runs.
                     const wxRect popup = ShownMultilinePopup()->GetScreenRect();
                     other = new wxFrame(nullptr, wxID_ANY, "Another window", wxPoint(20, 20), wxSize(240, 160));
                     other->Show();
                     ASSERT_TRUE(WaitUntilOnScreen(other));
                     ASSERT_FALSE(other->GetScreenRect().Intersects(popup));
                     ClickOn(other);
                   }},
              });
  ASSERT_GE(row, 0);
  EXPECT_TRUE(WaitUntil([&] { return ButtonText() == "Five more"; })) << ButtonText().GetString();
  EXPECT_TRUE(WaitUntil([&] { return Steps() == steps + 1; })) << Steps() - steps;
  if (other) {
    EXPECT_TRUE(DestroyAndWait(other));
  }
}

}  // namespace
