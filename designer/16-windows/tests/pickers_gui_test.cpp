// The colour and font pickers as the designer reaches them: the value
// button of a colour or font row in the property grid opens the picker,
// a choice made with the mouse and keys goes to the object as one undo
// step, and Cancel changes nothing.
#include <wx/listbox.h>
#include <wx/odcombo.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>

#include "gridcells_driver.h"
#include "objectdialog_driver.h"
#include "qvmodel/propstate.h"
#include "qvproperties/catalogueids.h"

namespace {

namespace prop = qv::propgrid::prop;

using namespace qvguitest;
using qv::propgrid::GridRow;

// The modal picker on the screen with that title, or null.
wxDialog* ShownPicker(const char* title) {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsModal() && dialog->IsShown() && dialog->GetTitle() == title)
      return dialog;
  return nullptr;
}

// Clicks a point of a window once it has had the pointer's move.
void ClickAt(wxWindow* window, wxPoint at) {
  Mouse mouse;
  EXPECT_TRUE(mouse.MoveTo(window, at));
  mouse.Simulator().MouseClick();
}

// The middle of swatch `index` of a picker's swatch grid (eight a row,
// 26 pixels apart).
wxPoint SwatchCentre(int index) { return wxPoint((index % 8) * 26 + 14, (index / 8) * 26 + 14); }

using PickersUse = GridCellsTest;

TEST_F(PickersUse, AColourPickedFromTheFaceColoursButtonIsOneUndoStep) {
  ASSERT_TRUE(SelectNewButton());
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  const COLORREF before = state->GetFaceColor();
  ASSERT_NE(before, RGB(255, 0, 0));
  const int face = RowOf(prop::FaceColour, qv::propgrid::kControlColour);
  ASSERT_GE(face, 0);
  const int steps = Steps();
  wxStaticText* description = nullptr;
  ModalDriver driver({
      {[] { return ShownPicker("Colour") != nullptr; },
       [&] {
         wxDialog* picker = ShownPicker("Colour");
         description = Shown<wxStaticText>(picker, "m_description");
         // Red: the first swatch of the second row.
         ClickAt(Shown<wxPanel>(picker, "m_basicColours"), SwatchCentre(8));
       }},
      // Red on the screen: the preview shows it.
      {[&] {
         if (!description || description->GetLabel() != "RGB(255,0,0)") return false;
         SyncWithServer();
         const wxImage preview = ClientShot(Shown<wxPanel>(ShownPicker("Colour"), "m_preview"));
         const int x = preview.GetWidth() / 2, y = preview.GetHeight() / 2;
         return preview.IsOk() && preview.GetRed(x, y) == 255 && preview.GetGreen(x, y) == 0 &&
                preview.GetBlue(x, y) == 0;
       },
       [&] {
         wxDialog* picker = ShownPicker("Colour");
         EXPECT_EQ(Shown<wxTextCtrl>(picker, "m_hex")->GetValue(), "#FF0000");
         EXPECT_EQ(Shown<wxSpinCtrl>(picker, "m_red")->GetValue(), 255);
         // The grid's colour rows offer a plain colour only unless their
         // property asks for more: no kind buttons.
         EXPECT_EQ(Shown<wxButton>(picker, "m_transparent"), nullptr);
         EXPECT_EQ(CheckShot(SettledClientShot(picker), "colour-picker.png"), "");
         ClickOn(picker->FindWindow(wxID_OK));
       }},
  });
  ASSERT_TRUE(PressValueButton(face));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownPicker("Colour"); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 2u);
  ASSERT_TRUE(WaitUntil([&] { return state->GetFaceColor() == RGB(255, 0, 0); }));
  EXPECT_EQ(state->GetFaceColorFlag(), 0);
  EXPECT_EQ(Steps(), steps + 1);
  const int shown = RowOf(prop::FaceColour, qv::propgrid::kControlColour);
  ASSERT_GE(shown, 0);
  EXPECT_TRUE(WaitUntil([&] {
    wxPGProperty* cell = grid->GetRowProperty(RowOf(prop::FaceColour, qv::propgrid::kControlColour));
    return cell && cell->GetValueAsString() == "RGB(255,0,0)";
  }));
  // The focus is back in the grid.
  EXPECT_TRUE(WaitUntil([&] {
    for (wxWindow* at = wxWindow::FindFocus(); at; at = at->GetParent())
      if (at == grid) return true;
    return false;
  }));
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "colour-picked-grid.png"), "");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(state->GetFaceColor(), before);
}

// The "..." drawn in the cell of a colour row that is not selected opens
// the picker with the first press; Cancel changes nothing.
TEST_F(PickersUse, APressOnTheButtonDrawnInAColourCellOpensThePickerAtOnce) {
  ASSERT_TRUE(SelectNewButton());
  const int face = RowOf(prop::FaceColour, qv::propgrid::kControlColour);
  ASSERT_GE(face, 0);
  wxPGProperty* cell = grid->GetRowProperty(face);
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(grid->GetSelection(), cell);
  grid->EnsureVisible(cell);
  PumpUntilIdle();
  SyncWithServer();
  const COLORREF before = button->GetInactivePropState(-1)->GetFaceColor();
  const int steps = Steps();
  bool seen = false;
  ModalDriver driver({
      {[] { return ShownPicker("Colour") != nullptr; },
       [&] {
         seen = true;
         ClickOn(ShownPicker("Colour")->FindWindow(wxID_CANCEL));
       }},
  });
  const wxRect value = grid->ValueCellOnScreen(face);
  const wxPoint at(value.GetRight() + 1 - grid->ValueButtonArrowWidth() / 2, value.y + value.height / 2);
  ClickAt(grid, grid->ScreenToClient(at));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownPicker("Colour"); }, 25000)) << driver.StepsTaken();
  EXPECT_TRUE(seen);
  EXPECT_EQ(grid->Rows().GetSelectedRow(), face);
  EXPECT_EQ(button->GetInactivePropState(-1)->GetFaceColor(), before);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(PickersUse, AColourRowThatAllowsTransparencyOffersItAndTheFaceBecomesTransparent) {
  ASSERT_TRUE(SelectNewButton());
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  const COLORREF before = state->GetFaceColor();
  const int face = RowOf(prop::FaceColour, qv::propgrid::kControlColour);
  ASSERT_GE(face, 0);
  // The face colour's property asks for transparent and opaque.
  grid->Rows().Rows()[static_cast<size_t>(face)].property->SetParamText("18");
  const int steps = Steps();
  wxStaticText* description = nullptr;
  ModalDriver driver({
      {[] { return ShownPicker("Colour") != nullptr; },
       [&] {
         wxDialog* picker = ShownPicker("Colour");
         description = Shown<wxStaticText>(picker, "m_description");
         EXPECT_NE(Shown<wxButton>(picker, "m_opaque"), nullptr);
         EXPECT_EQ(Shown<wxButton>(picker, "m_video"), nullptr);
         ClickOn(Shown<wxButton>(picker, "m_transparent"));
       }},
      {[&] { return description && description->GetLabel() == "TRANSPARENT"; },
       [&] {
         wxDialog* picker = ShownPicker("Colour");
         EXPECT_EQ(CheckShot(SettledClientShot(picker), "colour-picker-transparent.png"), "");
         ClickOn(picker->FindWindow(wxID_OK));
       }},
  });
  ASSERT_TRUE(PressValueButton(face));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownPicker("Colour"); }, 25000)) << driver.StepsTaken();
  ASSERT_TRUE(WaitUntil([&] { return state->GetFaceColorFlag() == 2; }));
  // The colour stays what it was under the transparency.
  EXPECT_EQ(state->GetFaceColor(), before);
  EXPECT_EQ(Steps(), steps + 1);
  // A transparent face has no colour to edit: its row is greyed.
  EXPECT_TRUE(WaitUntil([&] {
    wxPGProperty* cell = grid->GetRowProperty(RowOf(prop::FaceColour, qv::propgrid::kControlColour));
    return cell && !cell->IsEnabled();
  }));
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "colour-transparent-grid.png"), "");
}

TEST_F(PickersUse, ATypedColourThatIsNoneSaysWhyAndCancelChangesNothing) {
  ASSERT_TRUE(SelectNewButton());
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  const COLORREF before = state->GetFaceColor();
  const int face = RowOf(prop::FaceColour, qv::propgrid::kControlColour);
  ASSERT_GE(face, 0);
  const int steps = Steps();
  wxTextCtrl* hex = nullptr;
  wxStaticText* error = nullptr;
  ModalDriver driver({
      {[] { return ShownPicker("Colour") != nullptr; },
       [&] {
         wxDialog* picker = ShownPicker("Colour");
         hex = Shown<wxTextCtrl>(picker, "m_hex");
         error = Shown<wxStaticText>(picker, "m_error");
         ClickOn(hex);
       }},
      {[&] { return hex && wxWindow::FindFocus() == hex; },
       [&] {
         hex->SelectAll();
         wxUIActionSimulator typing;
         typing.Text("#12345");
         typing.Char(WXK_RETURN);
       }},
      {[&] { return error && !error->GetLabel().empty(); },
       [&] {
         wxString said = error->GetLabel();
         said.Replace("\n", " ");
         EXPECT_EQ(said,
                   "\"#12345\" is not a colour. Type it as #RRGGBB in hexadecimal digits, for example #FF0000 for "
                   "red, or as RGB(red,green,blue) with each part from 0 to 255.");
         wxDialog* picker = ShownPicker("Colour");
         EXPECT_EQ(CheckShot(SettledClientShot(picker), "colour-picker-refusal.png"), "");
         ClickOn(picker->FindWindow(wxID_CANCEL));
       }},
  });
  ASSERT_TRUE(PressValueButton(face));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownPicker("Colour"); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 3u);
  PumpUntilIdle();
  EXPECT_EQ(state->GetFaceColor(), before);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(PickersUse, AFontPickedFromTheTextFontsButtonIsOneUndoStep) {
  ASSERT_TRUE(SelectNewButton());
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  ASSERT_NE(state->GetFont(), nullptr);
  const LOGFONTA before = *state->GetFont();
  ASSERT_EQ(before.lfUnderline, 0);
  const int font = RowOf(prop::Font, qv::propgrid::kControlFont);
  ASSERT_GE(font, 0);
  const int steps = Steps();
  wxComboBox* size = nullptr;
  wxStaticText* description = nullptr;
  ModalDriver driver({
      {[] { return ShownPicker("Font") != nullptr; },
       [&] {
         wxDialog* picker = ShownPicker("Font");
         size = Shown<wxComboBox>(picker, "m_size");
         description = Shown<wxStaticText>(picker, "m_description");
         ClickOn(Shown<wxCheckBox>(picker, "m_underline"));
       }},
      {[&] { return description && description->GetLabel().Contains(",Underline"); }, [&] { ClickOn(size); }},
      {[&] { return size && wxWindow::FindFocus() == size; },
       [&] {
         size->SelectAll();
         wxUIActionSimulator typing;
         typing.Text("24");
         typing.Char(WXK_TAB);
       }},
      {[&] { return description->GetLabel().Contains("(24,"); },
       [&] {
         wxDialog* picker = ShownPicker("Font");
         EXPECT_EQ(CheckShot(SettledClientShot(picker), "font-picker.png"), "");
         ClickOn(picker->FindWindow(wxID_OK));
       }},
  });
  ASSERT_TRUE(PressValueButton(font));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownPicker("Font"); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  ASSERT_TRUE(WaitUntil([&] { return state->GetFont()->lfUnderline == 1; }));
  EXPECT_EQ(state->GetFont()->lfHeight, -32);
  EXPECT_EQ(std::string(qv::FaceNameOf(*state->GetFont())), std::string(qv::FaceNameOf(before)));
  EXPECT_EQ(Steps(), steps + 1);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(std::memcmp(state->GetFont(), &before, sizeof before), 0);
}

TEST_F(PickersUse, OnAPanelWithBuiltInFontsTheFontButtonOffersThoseFontsOnly) {
  ASSERT_TRUE(SelectNewButton());
  // A panel that renders only fonts of its own; the button has its first.
  ASSERT_EQ(pnlSetCurrentPanelType("HMDX-10"), PNL_OK);
  ASSERT_GE(pnlGetNumberBuiltInFontDetail(""), 2);
  LOGFONTA first{}, second{};
  ASSERT_TRUE(pnlGetFirstBuiltInFontDetail(&first));
  ASSERT_TRUE(pnlGetNextBuiltInFontDetail(&second, 1));
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  state->SetFont(&first);
  frame->GetPropertyGridManager().UpdateObjectValues(button);
  frame->GetPropertyGridManager().RefreshGrid(2);
  ASSERT_TRUE(WaitUntil([&] {
    const int row = RowOf(prop::Font, qv::propgrid::kControlFont);
    return row >= 0 && grid->GetRowProperty(row) != nullptr;
  }));
  const int font = RowOf(prop::Font, qv::propgrid::kControlFont);
  const int steps = Steps();
  wxListBox* list = nullptr;
  wxStaticText* selected = nullptr;
  ModalDriver driver({
      {[] { return ShownPicker("Select Font:") != nullptr; },
       [&] {
         wxDialog* picker = ShownPicker("Select Font:");
         list = Shown<wxListBox>(picker, "m_fontList");
         selected = Shown<wxStaticText>(picker, "m_selectedFont");
       }},
      // The list has the focus when the selector opens.
      {[&] { return list && wxWindow::FindFocus() == list && list->GetSelection() == 0; },
       [&] {
         EXPECT_EQ(list->GetString(0), "Arial (12,Regular)");
         EXPECT_EQ(list->GetString(1), "Arial (18,Bold)");
         // A press moves the selection as the designer expects: the line
         // below, then the font it names.
         wxUIActionSimulator().Char(WXK_DOWN);
       }},
      {[&] { return selected && selected->GetLabel() == "Selected Font: Arial (18,Bold)"; },
       [&] {
         // Painted before the picture is taken.
         ShownPicker("Select Font:")->Update();
       }},
      {[&] {
         SyncWithServer();
         return true;
       },
       [&] {
         wxDialog* picker = ShownPicker("Select Font:");
         EXPECT_EQ(CheckShot(SettledClientShot(picker), "limited-font-selector.png"), "");
         ClickOn(picker->FindWindow(wxID_OK));
       }},
  });
  ASSERT_TRUE(PressValueButton(font));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownPicker("Select Font:"); }, 25000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 4u);
  ASSERT_TRUE(WaitUntil([&] { return std::memcmp(state->GetFont(), &second, sizeof second) == 0; }));
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(PickersUse, EnterOnAColourOrFontRowOpensItsPickerAndCancelGivesTheKeysBackToTheGrid) {
  ASSERT_TRUE(SelectNewButton());
  struct Case {
    const char* row;
    int control;
    const char* picker;  // the title of what opens
  };
  const Case cases[] = {
      {"face colour", qv::propgrid::kControlColour, "Colour"},
      {"font", qv::propgrid::kControlFont, "Font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const int row = c.control == qv::propgrid::kControlColour ? RowOf(prop::FaceColour, c.control)
                                                              : RowNamed("Font", qv::propgrid::kControlFont);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ClickCell(row));
    // The grid itself, not the cell's editor, has the keys.
    grid->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return grid->HasFocus(); }));
    const int steps = Steps();
    const CString before = grid->Rows().Rows()[static_cast<size_t>(row)].value;
    ModalDriver driver({
        {[&] { return ShownPicker(c.picker) && OnScreen(ShownPicker(c.picker)); },
         [&] { ClickOn(ShownPicker(c.picker)->FindWindow(wxID_CANCEL)); }},
    });
    wxUIActionSimulator().Char(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownPicker(c.picker); }, 25000)) << driver.StepsTaken();
    EXPECT_TRUE(WaitUntil([&] { return grid->HasFocus(); }));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(grid->Rows().Rows()[static_cast<size_t>(row)].value, before);
  }
}

TEST_F(PickersUse, EnterOnASliderRowOpensTheSliderUnderItsCell) {
  ASSERT_TRUE(SelectNewButton());
  const int row = RowNamed("Translucency", qv::propgrid::kControlSlider);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(ClickCell(row));
  grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return grid->HasFocus(); }));
  wxUIActionSimulator keys;
  keys.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return grid->GetSlider() && grid->GetSlider()->HasFocus(); }));
  const wxRect cell = grid->ValueCellOnScreen(row);
  EXPECT_GE(grid->GetSlider()->GetScreenRect().y, cell.y);
  wxSlider* slider = grid->GetSlider();
  // The picture once the screen shows the slider on its own ground.
  const wxColour ground = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  EXPECT_TRUE(WaitUntil([&] {
    const wxImage shot = ClientShot(slider);
    int same = 0;
    for (int x = 0; x < shot.GetWidth(); ++x)
      if (shot.GetRed(x, 2) == ground.Red() && shot.GetGreen(x, 2) == ground.Green() &&
          shot.GetBlue(x, 2) == ground.Blue())
        ++same;
    return same > shot.GetWidth() / 2;
  }));
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetObjPropBar()), "grid-slider-from-enter.png"), "");
  const int steps = Steps();
  keys.Char(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return grid->GetSlider() && grid->GetSlider()->GetValue() == 1; }));
  keys.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return !grid->GetSlider(); }));
  EXPECT_TRUE(WaitUntil([&] { return Steps() == steps + 1; }));
  EXPECT_EQ(button->GetInactivePropState(-1)->GetTranslucency(), 1);
}

// Rows are as high as their text font measures (18 pixels here), and at
// that height every cell's value button is where the designer presses it:
// at the right end of the cell, beside the cell's text box (in a narrow
// colour cell the box goes over the swatch, or is not shown), in a narrow
// value column and in a wide one. A press on it opens the row's picker; a
// list row's arrow drops its list.
TEST_F(PickersUse, AtTheMeasuredRowHeightEachCellsButtonIsBesideItsTextAndOpensWhatItShould) {
  ASSERT_TRUE(SelectNewButton());
  ASSERT_EQ(grid->GetRowHeight(), 18);
  const struct {
    const char* row;
    int control;
    const char* picker;  // the title of what opens; null for a list
    const char* shot;
  } cases[] = {
      {"face colour", qv::propgrid::kControlColour, "Colour", "grid-measured-colour"},
      {"font", qv::propgrid::kControlFont, "Font", "grid-measured-font"},
      {"list", qv::propgrid::kControlDropList, nullptr, "grid-measured-list"},
  };
  const int narrow = grid->GetSplitterPosition();
  for (const int splitter : {narrow, 90}) {
    grid->SetSplitterPosition(splitter);
    grid->FitValueColumn();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.row) + (splitter == narrow ? ", narrow" : ", wide"));
      const int row = c.control == qv::propgrid::kControlColour ? RowOf(prop::FaceColour, c.control)
                      : c.control == qv::propgrid::kControlFont
                          ? RowNamed("Font", c.control)
                          : FindRow([&](const GridRow& r) {
                              return r.control == c.control && r.visible && r.editable && r.choices.size() > 1;
                            });
      ASSERT_GE(row, 0);
      ASSERT_TRUE(ClickCell(row));
      PumpUntilIdle();
      const wxRect cell = grid->ValueCellOnScreen(row);
      wxWindow* box = grid->GetEditorControl();
      ASSERT_NE(box, nullptr);
      if (c.picker) {
        ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControlSecondary() != nullptr; }));
        const wxRect valueButton = grid->GetEditorControlSecondary()->GetScreenRect();
        // At the cell's right end, on the row.
        EXPECT_EQ(valueButton.GetRight(), cell.GetRight());
        EXPECT_GE(valueButton.x, cell.x);
        EXPECT_LE(std::abs(valueButton.y - cell.y), 1);
        // The text box (when shown) ends before it.
        if (box->IsShown()) {
          EXPECT_LT(box->GetScreenRect().GetRight(), valueButton.x)
              << "box " << box->GetScreenRect().x << "+" << box->GetScreenRect().width << " button " << valueButton.x;
          EXPECT_GE(box->GetScreenRect().x, cell.x);
        }
        if (splitter != narrow) {
          EXPECT_TRUE(box->IsShown());
        }
      } else {
        auto* list = dynamic_cast<wxOwnerDrawnComboBox*>(box);
        ASSERT_NE(list, nullptr);
        EXPECT_LE(std::abs(list->GetScreenRect().y - cell.y), 1);
        EXPECT_LE(list->GetScreenRect().GetRight(), cell.GetRight() + 1);
      }
      SyncWithServer();
      const wxRect barOnScreen = frame->GetObjPropBar()->GetScreenRect();
      EXPECT_EQ(CheckShot(SettledShot(wxRect(barOnScreen.x, cell.y - 60, barOnScreen.width, 140)
                                          .Intersect(wxRect(wxGetDisplaySize()))),
                          (std::string(c.shot) + (splitter == narrow ? "-narrow.png" : ".png")).c_str()),
                "");
      if (c.picker) {
        ModalDriver driver({
            {[&] { return ShownPicker(c.picker) && OnScreen(ShownPicker(c.picker)); },
             [&] { ClickOn(ShownPicker(c.picker)->FindWindow(wxID_CANCEL)); }},
        });
        // The press is not waited on: the picker is modal.
        wxWindow* valueButton = grid->GetEditorControlSecondary();
        Mouse mouse;
        ASSERT_TRUE(
            mouse.MoveTo(valueButton, wxPoint(valueButton->GetClientSize().x / 2, valueButton->GetClientSize().y / 2)));
        mouse.Simulator().MouseClick();
        ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownPicker(c.picker); }, 25000)) << driver.StepsTaken();
      } else {
        // The arrow at the list's right end drops the list.
        auto* list = dynamic_cast<wxOwnerDrawnComboBox*>(box);
        Mouse mouse;
        const wxSize size = list->GetClientSize();
        ASSERT_TRUE(mouse.MoveTo(list, wxPoint(size.x - 4, size.y / 2)));
        // (The list dropped takes the release.)
        mouse.Simulator().MouseClick();
        ASSERT_TRUE(WaitUntil([&] {
          auto* shown = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
          return shown && shown->IsPopupShown();
        }));
        dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl())->Dismiss();
        PumpUntilIdle();
      }
    }
  }
}

// The divider dragged to the right while a colour cell is edited: the
// toolkit sizes the open editor again as the value column narrows, and the
// cell's text box still ends before the button (or is not shown), which a
// press still reaches.
TEST_F(PickersUse, ADividerDraggedWhileAColourIsEditedLeavesItsButtonReachable) {
  ASSERT_TRUE(SelectNewButton());
  const int narrow = grid->GetSplitterPosition();
  grid->SetSplitterPosition(90);
  grid->FitValueColumn();
  const int row = RowOf(prop::FaceColour, qv::propgrid::kControlColour);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(ClickCell(row));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetEditorControlSecondary() != nullptr; }));
  ASSERT_TRUE(grid->GetEditorControl()->IsShown());
  // Dragged on the row below, from the divider to where it stood before.
  const wxRect cell = grid->ValueCellOnScreen(row);
  const int y = grid->ScreenToClient(cell.GetTopLeft()).y + cell.height * 3 / 2;
  Mouse mouse;
  ASSERT_TRUE(mouse.Drag(grid, wxPoint(grid->GetSplitterPosition(), y), wxPoint(narrow, y)));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetSplitterPosition() > 120; }))
      << grid->GetSplitterPosition() << " " << narrow;
  PumpUntilIdle();
  wxWindow* box = grid->GetEditorControl();
  wxWindow* valueButton = grid->GetEditorControlSecondary();
  ASSERT_TRUE(box && valueButton);
  EXPECT_EQ(valueButton->GetScreenRect().GetRight(), grid->ValueCellOnScreen(row).GetRight());
  EXPECT_TRUE(!box->IsShown() || box->GetScreenRect().GetRight() < valueButton->GetScreenRect().x)
      << "box " << box->GetScreenRect().x << "+" << box->GetScreenRect().width << " button "
      << valueButton->GetScreenRect().x;
  ModalDriver driver({
      {[] { return ShownPicker("Colour") && OnScreen(ShownPicker("Colour")); },
       [] { ClickOn(ShownPicker("Colour")->FindWindow(wxID_CANCEL)); }},
  });
  ASSERT_TRUE(
      mouse.MoveTo(valueButton, wxPoint(valueButton->GetClientSize().x / 2, valueButton->GetClientSize().y / 2)));
  mouse.Simulator().MouseClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownPicker("Colour"); }, 25000)) << driver.StepsTaken();
}

TEST_F(PickersUse, ADoubleClickOnAFontValueOpensTheFontPicker) {
  ASSERT_TRUE(SelectNewButton());
  const int row = RowNamed("Font", qv::propgrid::kControlFont);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(ClickCell(row));
  wxWindow* editor = grid->GetEditorControl();
  ASSERT_NE(editor, nullptr);
  const int steps = Steps();
  ModalDriver driver({
      {[] { return ShownPicker("Font") && OnScreen(ShownPicker("Font")); },
       [] { ClickOn(ShownPicker("Font")->FindWindow(wxID_CANCEL)); }},
  });
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(editor, wxPoint(editor->GetClientSize().x / 3, editor->GetClientSize().y / 2)));
  mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownPicker("Font"); }, 25000)) << driver.StepsTaken();
  EXPECT_TRUE(WaitUntil([&] { return grid->HasFocus(); }));
  EXPECT_EQ(Steps(), steps);
}

}  // namespace
