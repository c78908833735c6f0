// The property sheet of the two lists on the screen over its model
// (qvobjects/listsheet.h): the "Text" page's item grid and the "Design"
// page of the scrolling list or of the vertical list, every change applied
// to the list at once; OK checks the items. The vertical list's icons
// cell opens "Item Icon Selection", and its pictures' "Advance..." the
// "Advance" dialog.
#include "qvwindows/listsheetwindow.h"

#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/renderer.h>
#include <wx/statbox.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "qvapp/appmsgbox.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/resourceitem.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvobjdialogs/graphicadvance.h"
#include "qvobjdialogs/graphswatch.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvobjects/listsheet.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/vscrolllist.h"
#include "qvshell/shell.h"
#include "qvwinmodels/importcheck.h"
#include "qvui/msgbox.h"
#include "qvwindows/pickers.h"
#include "qvwindows/windowdialogs.h"
// The classes wxrc generated from the resources (base qvui::CWxDialogBase).
#include "xrcclasses.h"

#include "appearancepagewindow.h"
#include "choicefill.h"
#include "graphicpagewindow.h"
#include "joincombo.h"
#include "keygridview.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

using qv::objects::CScrollListDesign;
using qv::objects::CScrollListPropSheet;
using qv::objects::CScrollListText;

// The list whose sheet is open (the item icon dialog's join map is the
// list's project's).
CDrawObj* s_sheetObject = nullptr;

// The join map for a join box: the join chosen, or nothing when the
// designer left the map without one.
std::optional<int> PickJoinFromMap(qv::objdialogs::IJoinComboBox* box, CDrawObj* object, int kind, int join) {
  qv::objdialogs::CJoinPicker picker;
  picker.Init(nullptr, object, box, kind, join, 0);
  const int chosen = picker.PickFromJoinMap();
  // A negative answer means the map was left without a choice. Zero is a real answer: PickJoin
  // writes it as "None" and the design page hands it to OnJoinMap. Callers therefore test the
  // optional, not the number in it.
  if (chosen < 0) return std::nullopt;
  return chosen;
}

// A join cell of the item grid: its text, and the drop-down arrow that
// opens the join map at its right end.
class CJoinArrowRenderer : public wxGridCellStringRenderer {
 public:
  // Draws the text in the left part of the cell through the base class and the native drop-down
  // button in the rest. The button is only painted, it is no control: OnJoinArrow works out from
  // the mouse position whether a click landed on it.
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override {
    const int zone = JoinZoneWidth(&grid);
    // A cell no wider than two zones is drawn as plain text. With a zone of 16 that is any cell up
    // to 32 wide. OnJoinArrow uses the same width limit, so change both together, or a click would
    // open the map where no arrow is drawn.
    if (rect.width <= 2 * zone || rect.height < zone / 2) {
      wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
      return;
    }
    wxRect text = rect;
    text.width -= zone;
    wxGridCellStringRenderer::Draw(grid, attr, dc, text, row, col, isSelected);
    // GetRight() is the last column inside the text, hence the + 1. For a cell at x 100, 80 wide,
    // with a zone of 16, the text covers 100 to 163 and the button 164 to 179, the cell's own
    // right edge.
    wxRendererNative::Get().DrawComboBoxDropButton(&grid, dc, wxRect(text.GetRight() + 1, rect.y, zone, rect.height),
                                                   0);
  }
  // The zone is added to the text's width so that AutoSizeColumns leaves room for the arrow next
  // to the longest text.
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override {
    wxSize size = wxGridCellStringRenderer::GetBestSize(grid, attr, dc, row, col);
    size.x += JoinZoneWidth(&grid);
    return size;
  }
  // A clone has to be of this class, or the cells drawn by it would lose their arrow. There is no
  // state to copy.
  wxGridCellRenderer* Clone() const override { return new CJoinArrowRenderer; }
};

// The grid shows the model's cells without its header row and row-number
// column (those are the grid's labels).
class CScrollListTextPanel : public CScrollListTextBase {
 public:
  // Row 0 and column 0 of the model hold the headings, so model cell (r, c) is grid cell (r - 1, c
  // - 1). The methods of this class that take "row" and "column" mean the model's numbers; those
  // with "gridRow" and "gridColumn" mean the grid's.
  CScrollListTextPanel(wxWindow* parent, CScrollListText& page) : CScrollListTextBase(parent), m_page(page) {
    m_grid = new wxGrid(m_gridArea, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_grid, 1, wxEXPAND);
    m_gridArea->SetSizer(sizer);
    m_grid->SetName("m_itemGrid");
    const bool vertical = m_page.IsVertical != 0;
    m_itemsLabel->Show(vertical);
    m_itemsToUse->Show(vertical);
    // The headings are left out of the count: a model of 11 rows and 5 columns gives a grid of 10
    // by 4.
    m_grid->CreateGrid(m_page.RowCount - 1, m_page.GetColumnCount() - 1);
    m_grid->SetRowLabelSize(36);
    for (int c = 1; c < m_page.GetColumnCount(); ++c) m_grid->SetColLabelValue(c - 1, U(m_page.Cell(0, c)));
    for (int r = 1; r < m_page.RowCount; ++r) m_grid->SetRowLabelValue(r - 1, U(m_page.Cell(r, 0)));
    SetCellTypes();
    ShowCells();
    bool sized = false;
    // Widths kept by KeepColumnWidths are put back. Entry 0 is the width of the row labels and is
    // passed over, and an entry of 0 means that no width is held for that column. If not one width
    // is held, the columns are sized to their contents below, which is why the cells are filled
    // before this step.
    for (size_t c = 1; c < m_page.ColumnWidths.size(); ++c)
      if (m_page.ColumnWidths[c] > 0) {
        m_grid->SetColSize(static_cast<int>(c) - 1, m_page.ColumnWidths[c]);
        sized = true;
      }
    if (!sized) m_grid->AutoSizeColumns(false);
    // The first column stays at least 160 wide, whether its width was kept or worked out from the
    // contents.
    if (m_grid->GetColSize(0) < 160) m_grid->SetColSize(0, 160);

    m_grid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
      const int row = event.GetRow() + 1, column = event.GetCol() + 1;
      // The model acts on the click first. For a button cell that may change texts in the row, so
      // the row is then copied from the model again.
      m_page.OnGridClick(row, column);
      if (m_page.IsButtonCell(row, column)) ShowRow(row);
      if (JoinKindOf(column) != 0 && OnJoinArrow(event.GetRow(), event.GetCol())) {
        // The map is modal, so it is opened by CallAfter once the grid is done with the mouse
        // event. Returning without Skip() keeps the grid from handling the same click itself, such
        // as by moving its cursor or starting an edit.
        CallAfter([this, row, column] { PickJoin(row, column); });
        return;
      }
      event.Skip();
    });
    m_grid->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
      // The model's current cell follows the grid's cursor. OnMoveUp and OnMoveDown take no
      // arguments, and Move reads these two fields back to place the cursor afterwards.
      m_page.CurrentRow = event.GetRow() + 1;
      m_page.CurrentColumn = event.GetCol() + 1;
      event.Skip();
    });
    m_grid->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
      const int row = event.GetRow() + 1, column = event.GetCol() + 1;
      // The typed text must be in the model before OnGridEndEdit is told which cell has changed,
      // as that call passes just the position. Texts set through SetCellValue do not raise this
      // event, so ShowRow does not come back here.
      m_page.Cell(row, column) = A(m_grid->GetCellValue(event.GetRow(), event.GetCol()));
      KeepColumnWidths();
      m_page.OnGridEndEdit(row, column);
    });
    m_grid->Bind(wxEVT_GRID_COL_SIZE, [this](wxGridSizeEvent& event) {
      KeepColumnWidths();
      event.Skip();
    });
    m_moveUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(true); });
    m_moveDown->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Move(false); });
    m_itemsToUse->Bind(wxEVT_TEXT,
                       [this](wxCommandEvent&) { m_page.NumberOfItemsToUse = A(m_itemsToUse->GetValue()); });
    // ChangeValue raises no text event, so showing the model's number does not run the handler
    // bound above and write it back.
    m_itemsToUse->ChangeValue(U(m_page.NumberOfItemsToUse));
  }
  // The controls go while the handlers they may still call exist.
  ~CScrollListTextPanel() override { DestroyChildren(); }
  wxGrid* Grid() const { return m_grid; }

 private:
  // Decides once, when the panel is built, how each cell looks and is edited. The order of the
  // tests matters: a button cell is settled first, whatever its column, then the join columns, and
  // last the page flip column.
  void SetCellTypes() {
    for (int r = 1; r < m_page.RowCount; ++r)
      for (int c = 1; c < m_page.GetColumnCount(); ++c) {
        if (m_page.IsButtonCell(r, c)) {
          // Read-only keeps the cell editor from opening on a button cell; its clicks reach the
          // model through OnGridClick.
          m_grid->SetReadOnly(r - 1, c - 1);
          m_grid->SetCellAlignment(r - 1, c - 1, wxALIGN_CENTRE, wxALIGN_CENTRE);
          m_grid->SetCellBackgroundColour(r - 1, c - 1, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        } else if (JoinKindOf(c) != 0) {
          // The grid takes over the renderer's reference and releases it, so each cell gets a new
          // one and nothing is deleted here.
          m_grid->SetCellRenderer(r - 1, c - 1, new CJoinArrowRenderer);
        } else if (m_page.IsComboCell(r, c) && c == PageFlipColumn()) {
          wxArrayString choices;
          for (const CString& choice : m_page.PageFlipChoices) choices.Add(U(choice));
          // The true lets the designer type a text that is not among the choices.
          m_grid->SetCellEditor(r - 1, c - 1, new wxGridCellChoiceEditor(choices, true));
        }
      }
  }
  // Model column numbers. The two lists lay out their columns differently: column 4 is the page
  // flip in the scrolling list, but the serial join in the vertical list, where the page flip is
  // column 7. JoinKindOf makes the same distinction.
  int PageFlipColumn() const { return m_page.IsVertical ? 7 : 4; }
  // The join kind a column's cells hold (0: no join column): the digital
  // join, and the vertical list's serial join.
  int JoinKindOf(int column) const {
    if (column == 2) return qv::objdialogs::CJoinPicker::kDigital;
    if (column == 4 && m_page.IsVertical) return qv::objdialogs::CJoinPicker::kSerial;
    return 0;
  }
  // Whether the mouse is on the drop-down arrow of the grid's cell.
  bool OnJoinArrow(int gridRow, int gridColumn) const {
    const wxRect cell = m_grid->CellToRect(gridRow, gridColumn);
    // CellToRect answers in unscrolled grid coordinates, so the screen position is first made
    // relative to the grid window and then unscrolled. Without the second step the test would miss
    // as soon as the grid is scrolled sideways.
    const wxPoint at = m_grid->CalcUnscrolledPosition(m_grid->GetGridWindow()->ScreenToClient(wxGetMousePosition()));
    // Mirrors the renderer's layout: for a cell at x 100, 80 wide, with a zone of 16, the arrow
    // begins at 180 - 16 = 164. Only x is compared, because the caller passes the cell that was
    // clicked.
    return cell.width > 2 * JoinZoneWidth(m_grid) && at.x >= cell.GetRight() + 1 - JoinZoneWidth(m_grid);
  }
  // The join map for the item's join cell: the join chosen goes into the
  // cell ("None" for none).
  void PickJoin(int row, int column) {
    // Closing the editor first saves a half-typed join, which goes through the cell-changed
    // handler into the model. The text read next is then the current one.
    if (m_grid->IsCellEditControlEnabled()) m_grid->DisableCellEditControl();
    const CString& text = m_page.Cell(row, column);
    // Text that does not begin with a number, an empty cell included, counts as 0, the same as
    // "None".
    const int current = text == "None" ? 0 : std::atoi(text.GetString());
    CJoinCellBox box(m_grid, CellOnScreen(row - 1, column - 1));
    const std::optional<int> chosen = PickJoinFromMap(&box, s_sheetObject, JoinKindOf(column), current);
    // Leaving the map, or choosing the join already there, changes nothing, so the model is not
    // told of an edit that did not happen.
    if (!chosen || *chosen == current) return;
    CString shown;
    if (*chosen > 0)
      shown.Format("%d", *chosen);
    else
      shown = "None";
    // ShowRow raises no cell-changed event, so the steps of that handler are done by hand here:
    // the text goes into the model, the grid shows it, and OnGridEndEdit hears of it last.
    m_page.Cell(row, column) = shown;
    ShowRow(row);
    m_page.OnGridEndEdit(row, column);
    m_grid->SetFocus();
  }
  // The way back from OnJoinArrow: the cell's unscrolled position is scrolled and then turned into
  // screen coordinates, for the box that stands in for a combo box while the map is open.
  wxRect CellOnScreen(int gridRow, int gridColumn) const {
    const wxRect cell = m_grid->CellToRect(gridRow, gridColumn);
    const wxPoint at = m_grid->GetGridWindow()->ClientToScreen(m_grid->CalcScrolledPosition(cell.GetPosition()));
    return wxRect(at, cell.GetSize());
  }
  void ShowRow(int row) {
    for (int c = 1; c < m_page.GetColumnCount(); ++c) m_grid->SetCellValue(row - 1, c - 1, U(m_page.Cell(row, c)));
  }
  void ShowCells() {
    for (int r = 1; r < m_page.RowCount; ++r) ShowRow(r);
  }
  void KeepColumnWidths() {
    // The vector is brought to one entry per model column, with 0 for new ones, so the writes
    // below stay in range even when the model came with no widths. Entry 0 takes the label width
    // and entry c the width of grid column c - 1.
    m_page.ColumnWidths.resize(static_cast<size_t>(m_page.GetColumnCount()), 0);
    m_page.ColumnWidths[0] = m_grid->GetRowLabelSize();
    for (int c = 1; c < m_page.GetColumnCount(); ++c)
      m_page.ColumnWidths[static_cast<size_t>(c)] = m_grid->GetColSize(c - 1);
  }
  void Move(bool up) {
    // A cell still being edited is saved first, so that the model moves the item with the text
    // just typed and ShowCells does not put the older text back.
    if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
    up ? m_page.OnMoveUp() : m_page.OnMoveDown();
    ShowCells();
    // The cursor goes to the row the model names after the move. A current row below 1 is no item
    // and leaves the cursor alone; a current column of 0 is raised to the first grid column.
    if (m_page.CurrentRow >= 1) m_grid->SetGridCursor(m_page.CurrentRow - 1, std::max(0, m_page.CurrentColumn - 1));
  }

  CScrollListText& m_page;
  wxGrid* m_grid = nullptr;
};

// Join 0 shows as "None" and join 21 as "21". PickJoin uses the same two forms for the grid's
// cells, and reads them back as 0 and 21.
CString JoinText(int join) {
  if (join == 0) return "None";
  CString text;
  text.Format("%d", join);
  return text;
}

// Control events go straight to the page's methods, and the controls are filled from the page at
// the end of the constructor. Filling them uses calls that raise no events, so the model does not
// take its own values for edits.
class CScrollListDesignPanel : public CScrollListDesignBase {
 public:
  CScrollListDesignPanel(wxWindow* parent, CScrollListDesign& page, const CPrjDoc* document)
      : CScrollListDesignBase(parent), m_page(page), m_document(document) {
    m_title->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnTitleChange(A(m_title->GetValue())); });
    m_indicator->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      m_page.OnIndicatorChange(A(m_indicator->GetValue()));
      // The model may keep something other than what was typed; the box then shows what was kept.
      // Comparing first leaves the caret in place while the typing is accepted, and ChangeValue
      // keeps this handler from being entered again.
      if (U(m_page.ActivationIndicator) != m_indicator->GetValue())
        m_indicator->ChangeValue(U(m_page.ActivationIndicator));
    });
    m_left->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.OnJustification(CScrollListDesign::kLeft); });
    m_center->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_page.OnJustification(CScrollListDesign::kCenter); });
    m_scrollBarRight->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      // The model does the toggling and the box is set from its answer, not the other way round,
      // so a change the model does not make is not left showing.
      m_page.OnToggleScrollBarRight();
      m_scrollBarRight->SetValue(m_page.ScrollBarRight != 0);
    });
    m_extendIntoMenu->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_page.OnToggleExtendIntoMenu();
      m_extendIntoMenu->SetValue(m_page.ExtendIntoMenu != 0);
    });
    m_wrap->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.Wrap = m_wrap->GetValue() ? 1 : 0; });
    m_titleFont->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const std::optional<LOGFONTA> chosen = ChoosePanelFont(this, m_page.TitleFont, m_document);
      // A cancelled font dialog is passed on as null. The pointer is into the local optional and
      // is valid just during the call.
      m_page.OnTitleFont(chosen ? &*chosen : nullptr);
    });
    m_textFont->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const std::optional<LOGFONTA> chosen = ChoosePanelFont(this, m_page.TextFont, m_document);
      m_page.OnTextFont(chosen ? &*chosen : nullptr);
    });
    m_autoJoin->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      m_page.OnAuto();
      // The new join is shown with ChangeValue, so OnJoinEdit does not run on a number the model
      // has just chosen itself.
      m_analogJoin->ChangeValue(U(JoinText(m_page.AnalogJoin)));
    });
    m_analogJoin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnJoinEdit(A(m_analogJoin->GetValue())); });
    m_analogJoin->Append("None");
    m_title->ChangeValue(U(m_page.Title));
    m_indicator->ChangeValue(U(m_page.ActivationIndicator));
    (m_page.Justification == 1 ? m_center : m_left)->SetValue(true);
    m_wrap->SetValue(m_page.Wrap != 0);
    m_scrollBarRight->SetValue(m_page.ScrollBarRight != 0);
    m_extendIntoMenu->SetValue(m_page.ExtendIntoMenu != 0);
    m_analogJoin->ChangeValue(U(JoinText(m_page.AnalogJoin)));
  }
  // The controls go while the handlers they may still call exist (the
  // toolkit reports a radio group's change as its buttons go).
  ~CScrollListDesignPanel() override { DestroyChildren(); }

 private:
  CScrollListDesign& m_page;
  const CPrjDoc* m_document;
};

// ---- The vertical list's windows ------------------------------------------------------------------

using qv::objdialogs::CDlgGraphicAdvance;
using qv::objdialogs::CGraphFileDlg;
using qv::objects::CVerticalScrollListDesign;
using qv::objects::CVerticalScrollListItemIcon;
using qv::objects::ImageAdvance;
using qv::objects::ImageBox;

// The picture of a colour button: the colour framed in black, or the
// letter of its kind ("T" for a transparent face) in black on cyan.
wxBitmap SwatchOf(COLORREF colour, WORD flag) {
  // The lambda captures by reference, and flag goes through ColourKindLetter to get the letter of
  // its kind. Colours without a kind pass 0.
  return SwatchBitmap(
      [&](HDC hdc) { qv::objdialogs::PaintColourSwatch(hdc, colour, qv::pickers::ColourKindLetter(flag)); });
}

// A picture box shows the model's entries and selection.
void ShowImageBox(wxComboBox* combo, const ImageBox& box) {
  // While the box is refilled its handlers are off, so a selection set here cannot come back as a
  // choice by the designer and start the whole refresh again.
  combo->SetEvtHandlerEnabled(false);
  FillChoice(combo, box.entries, box.selection);
  combo->SetEvtHandlerEnabled(true);
}

// A join box shows its join: "None" for none, else its number.
void ShowJoinBox(wxComboBox* combo, const CString& text) {
  // An unchanged text is left alone, which keeps the caret and selection of a box the designer is
  // typing in.
  if (combo->GetValue() == U(text)) return;
  combo->SetEvtHandlerEnabled(false);
  combo->ChangeValue(U(text));
  combo->SetEvtHandlerEnabled(true);
}

// The "Advance" dialog over its model; the background and compression
// stay hidden as the lists' pictures have them (their values pass
// through).
class CGraphicAdvanceDlg : public CGraphicAdvanceBase {
 public:
  CGraphicAdvanceDlg(wxWindow* parent, CDlgGraphicAdvance& model) : CGraphicAdvanceBase(parent), m_model(model) {
    // The model is initialised before anything is read from it; ShowValues below fills the
    // controls from the state this call sets up.
    m_model.OnInitDialog();
    // The group box is found by its label, so a new wording in the resources would leave an empty
    // frame on the dialog. The hidden controls stay bound and filled; they are merely out of
    // sight.
    for (wxWindow* child : GetChildren())
      if (auto* group = dynamic_cast<wxStaticBox*>(child); group && group->GetLabel() == "Background") group->Hide();
    for (wxWindow* hidden : {static_cast<wxWindow*>(m_advOpaque), static_cast<wxWindow*>(m_advTransparent),
                             static_cast<wxWindow*>(m_advBleed), static_cast<wxWindow*>(m_advCompress)})
      hidden->Hide();
    m_advDither->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Act([this] { m_model.OnEnableDithering(); }); });
    m_adv8->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnEightBits(); }); });
    m_adv16->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnSixteenBits(); }); });
    m_advMethod->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Act([this] { m_model.OnMethodChange(m_advMethod->GetSelection()); });
    });
    m_advOpaque->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnOpaque(); }); });
    m_advTransparent->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Act([this] { m_model.OnTransparent(); }); });
    m_advCompress->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Act([this] { m_model.OnCompress(); }); });
    m_advBleed->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // The picker is given the present colour with no kind, and no extra kinds are offered. A
      // cancelled picker skips the model and the refresh.
      const auto chosen = ChooseColour(this, {m_model.GetBleedColor(), 0, 0}, 0, wxGetMousePosition());
      if (chosen) Act([&] { m_model.OnBleedColor(chosen->colour); });
    });
    ShowValues();
    // Fitting comes after hiding and filling: hidden controls take no room, and the method list is
    // measured with its entries.
    SetSizerAndFit(GetSizer());
    InitDialogBase("GraphicAdvance", m_advDither);
  }

 private:
  // Each action runs on the model first and then the whole dialog is shown afresh, because one
  // choice can change others, such as dithering, which decides whether the depth buttons and the
  // method list are enabled.
  template <class F>
  void Act(F act) {
    act();
    ShowValues();
  }
  void ShowValues() {
    FillChoice(m_advMethod, m_model.GetMethodList(), m_model.GetListSelection());
    m_advDither->SetValue(m_model.GetDithering() != 0);
    (m_model.Is16Bit() ? m_adv16 : m_adv8)->SetValue(true);
    for (wxWindow* control :
         {static_cast<wxWindow*>(m_adv8), static_cast<wxWindow*>(m_adv16), static_cast<wxWindow*>(m_advMethod)})
      control->Enable(m_model.AreDitheringControlsEnabled());
    (m_model.GetBackground() ? m_advTransparent : m_advOpaque)->SetValue(true);
    m_advBleed->Enable(m_model.IsBleedEnabled());
    m_advBleed->SetBitmap(SwatchOf(m_model.GetBleedColor(), 0));
    m_advCompress->SetValue(m_model.GetCompress() != 0);
  }
  CDlgGraphicAdvance& m_model;
};

// The "Advance" dialog on one picture's settings: TRUE after OK, with the
// settings taken.
bool RunGraphicAdvance(wxWindow* parent, const CString& file, ImageAdvance& settings) {
  CDlgGraphicAdvance model;
  // Settings and file name go into the model before the dialog is made, since the dialog's
  // constructor initialises the model and shows its values at once.
  model.SetSettings(settings);
  model.SetFileName(file);
  CGraphicAdvanceDlg dialog(parent, model);
  if (dialog.ShowModal() != wxID_OK) return false;
  // The caller's settings are written after OK alone. On Cancel they keep their values, even
  // though the dialog has been changing its own model.
  settings = model.GetSettings();
  return true;
}

// Pairs of a description and its patterns, separated by bars and closed by two. This list has
// seven types and the one for icons eight, which matters for the type index the two share through
// the shell.
constexpr const char* kPictureFilter =
    "Bitmap Files (*.BMP)|*.bmp|PCX Files (*.PCX)|*.pcx|DIB Files (*.DIB)|*.dib|JPEG Files (*.JPG)|*.jpg|"
    "PNG Files (*.PNG)|*.png|GIF Files (*.GIF)|*.gif|"
    "All Graphic Files (*.BMP;*.PCX;*.DIB;*.JPG;*.PNG;*.GIF)|*.bmp;*.pcx;*.dib;*.jpg;*.png;*.gif||";
constexpr const char* kIconFilter =
    "Bitmap Files (*.BMP)|*.bmp|PCX Files (*.PCX)|*.pcx|DIB Files (*.DIB)|*.dib|JPEG Files (*.JPG)|*.jpg|"
    "PNG Files (*.PNG)|*.png|GIF Files (*.GIF)|*.gif|Animation List Files (*.AO)|*.ao|"
    "All Graphic Files (*.BMP;*.PCX;*.DIB;*.JPG;*.PNG;*.GIF;*.AO)|*.bmp;*.pcx;*.dib;*.jpg;*.png;*.gif;*.ao||";

// "Browse..." of a list's picture: the graphic file dialog in the folder
// and file type last used for pictures. Nothing on Cancel; a chosen file
// that exists makes its folder and type the ones remembered.
std::optional<CString> BrowseListPicture(wxWindow* parent, CQuorvelShell* shell, const char* filter) {
  CGraphFileDlg model(TRUE, CString(), CString(),
                      CGraphFileDlg::kHideReadOnly | CGraphFileDlg::kShowHelp | CGraphFileDlg::kPathMustExist |
                          CGraphFileDlg::kFileMustExist | CGraphFileDlg::kNoNetworkButton | CGraphFileDlg::kExplorer,
                      filter, A(wxGetTopLevelParent(parent)->GetLabel()), CGraphFileDlg::kModeGraphicPage, nullptr);
  // Without a shell the dialog opens with no remembered folder or type, and nothing is remembered
  // afterwards.
  if (shell) {
    model.SetInitialFolder(shell->GetLastGraphicsDir());
    // The type remembered is shared with choosers of fewer types: past
    // this one's types it is its last ("All Graphic Files").
    const int types = static_cast<int>(FilterEntries(filter).size());
    // File types count from 1. An index of 8, the last type for icons, becomes 7 in the list of
    // seven, which is again "All Graphic Files". The inner max keeps the upper bound at 1 or more,
    // as std::clamp requires a range that is not reversed.
    model.SetFilterIndex(std::clamp(shell->GetGraphicsTypeIndex(), 1, std::max(types, 1)));
  }
  std::optional<CString> chosen = RunGraphicFileWindow(parent, model);
  if (chosen && shell && CGraphFileDlg::PathExists(*chosen, FALSE)) {
    shell->SetGraphicsTypeIndex(model.GetFilterIndex());
    shell->SetLastGraphicsDir(*chosen);
  }
  // A path that does not exist is returned as well, so the callers test it themselves and give the
  // model the result along with the path.
  return chosen;
}

class CVerticalListDesignPanel : public CVerticalListDesignBase {
  using D = CVerticalScrollListDesign;

 public:
  // The sheet must have its vertical design page, since it is dereferenced here; the sheet dialog
  // tests for it before making this panel. The shell may be null.
  CVerticalListDesignPanel(wxWindow* parent, CScrollListPropSheet& sheet, CQuorvelShell* shell)
      : CVerticalListDesignBase(parent), m_sheet(sheet), m_page(*sheet.VerticalDesignPage), m_shell(shell) {
    // Each join box with the page's join it edits and the kind handed to the join picker. Kind 2
    // is also what the item icon dialog passes for its analogJoin. A new join box needs a row here
    // to be bound, shown and checked on leaving.
    const struct {
      wxComboBox* box;
      D::Join join;
      int kind;
    } joins[] = {
        {m_listJoin, D::kJoinList, 2},
        {m_topJoin, D::kJoinTop, 2},
        {m_dynamicJoin, D::kJoinDynamic, 2},
        {m_externalItemJoin, D::kJoinExternalItem, 2},
        {m_externalHighlighted, D::kJoinExternalHighlighted, 1},
        {m_externalTopHighlight, D::kJoinExternalTop, 1},
        {m_hideBarJoin, D::kJoinHideBar, 1},
        {m_localJoin, D::kJoinLocal, 1},
        {m_feedbackJoin, D::kJoinFeedback, 2},
    };
    for (const auto& j : joins) {
      // Copies are taken because the lambdas below outlive this loop and the table, which go when
      // the constructor ends.
      wxComboBox* box = j.box;
      const D::Join join = j.join;
      const int kind = j.kind;
      m_joinBoxes.push_back({box, join});
      const std::string name = A(box->GetName()).GetString();
      // Typing goes to the model without a refresh, so the text is not altered under the
      // designer's hands. The kill-focus handler below puts the box right later.
      m_boxes.Add(
          box, name.c_str(), [this, box, join] { m_page.OnJoinEdit(join, A(box->GetValue())); },
          [this, box, join, kind, name] {
            const auto chosen =
                PickJoinFromMap(m_boxes.Find(name.c_str()), m_sheet.VerticalList, kind, m_page.GetJoin(join));
            // The choice is a join number, 0 included; when the map was left without one the model
            // is not called. The box is shown again either way.
            if (chosen) m_page.OnJoinMap(join, *chosen);
            ShowJoinBox(box, JoinText(m_page.GetJoin(join)));
          });
      // A typed join the picker refuses shows the join kept once the
      // designer leaves the box.
      box->Bind(wxEVT_KILL_FOCUS, [this, box, join](wxFocusEvent& event) {
        ShowJoinBox(box, JoinText(m_page.GetJoin(join)));
        event.Skip();
      });
    }
    // Edits that reach the list at once: the data exchange, then the apply.
    for (wxTextCtrl* edit : {m_top, m_left, m_width, m_height, m_itemHeight}) {
      // The validator filters what is typed. The values still travel to the page as text and are
      // interpreted there.
      edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
      edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyAtOnce(); });
    }
    for (wxRadioButton* radio : {m_textLeft, m_textCenter, m_textRight, m_iconLeft, m_iconCenter, m_iconRight})
      radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ApplyAtOnce(); });
    // This count is just stored, not applied at once like the sizes above.
    m_staticCount->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.DisplayItemNum = A(m_staticCount->GetValue()); });
    m_static->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Act([this] { m_page.OnLogicalCount(true); }); });
    m_dynamic->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Act([this] { m_page.OnLogicalCount(false); }); });
    m_retainLastPos->Bind(wxEVT_CHECKBOX,
                          [this](wxCommandEvent&) { m_page.RetainLastPos = m_retainLastPos->GetValue(); });
    m_wrap->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_page.Wrap = m_wrap->GetValue(); });
    m_state->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      // Collect comes first because Act ends in ShowValues, which would overwrite control values
      // not yet in the page. Collect also stores the new selection in State, so the page already
      // holds it when OnStateChosen runs.
      Collect();
      Act([this] { m_page.OnStateChosen(m_state->GetSelection()); });
    });
    m_syncStates->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Act([this] { m_page.OnToggleSyncStates(); }); });
    m_frameThickness->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Act([this] { m_page.OnFrameThickness(m_frameThickness->GetSelection()); });
    });
    // withKind marks the colours that have a kind flag beside the value. For the text and frame
    // colours the picker offers no transparent choice and the flag passed on is the 0 that
    // ColourOf gives.
    const struct {
      wxButton* button;
      D::Colour colour;
      bool withKind;
    } colours[] = {
        {m_faceColour, D::kRowFace, true},
        {m_textColour, D::kRowText, false},
        {m_frameColour, D::kRowFrame, false},
        {m_barFace, D::kBarFaceColour, true},
        {m_barIndicator, D::kBarIndicatorColour, true},
    };
    for (const auto& c : colours) {
      const D::Colour colour = c.colour;
      const bool withKind = c.withKind;
      c.button->Bind(wxEVT_BUTTON, [this, colour, withKind](wxCommandEvent&) {
        const std::pair<COLORREF, WORD> current = ColourOf(colour);
        const COLORREF value = current.first;
        const WORD flag = current.second;
        const auto chosen =
            ChooseColour(this, {value, withKind ? flag : WORD{0}, 0},
                         withKind ? WORD{qv::pickers::kTransparentColour} : WORD{0}, wxGetMousePosition());
        // A cancelled picker still applies the values as they are.
        Collect();
        Act([&] {
          // On Cancel the value and flag read before the picker opened are handed back. A colour
          // chosen for the frame keeps the flag 0, whatever kind the picker returns; one chosen
          // for the face takes the picker's kind.
          m_page.OnColour(colour, chosen ? chosen->colour : value, chosen && withKind ? chosen->kind : flag);
        });
      });
    }
    // The document is looked up on each click and is null for a sheet without a list, in which
    // case the font dialog is opened without a project.
    m_font->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      const std::optional<LOGFONTA> chosen =
          ChoosePanelFont(this, m_page.Font,
                          m_sheet.VerticalList ? dynamic_cast<CPrjDoc*>(m_sheet.VerticalList->GetDocument()) : nullptr);
      Collect();
      Act([&] { m_page.OnFont(chosen ? &*chosen : nullptr); });
    });
    const struct {
      D::Image image;
      wxComboBox* box;
      wxButton *browse, *clear, *advance;
    } images[] = {
        {D::kRow, m_rowImage, m_rowBrowse, m_rowClear, m_rowAdvance},
        {D::kBar, m_barImage, m_barBrowse, m_barClear, m_barAdvance},
        {D::kIndicator, m_indicatorImage, m_indicatorBrowse, m_indicatorClear, m_indicatorAdvance},
    };
    for (const auto& i : images) {
      const D::Image image = i.image;
      wxComboBox* box = i.box;
      i.browse->Bind(wxEVT_BUTTON, [this, image](wxCommandEvent&) {
        const std::optional<CString> chosen = BrowseListPicture(this, m_shell, kPictureFilter);
        Collect();
        const CString path = chosen.value_or(CString());
        // Cancel reaches the model as an empty path with false. The test for an empty path comes
        // first, so the disk is not asked about it.
        Act([&] { m_page.OnBrowse(image, path, !path.IsEmpty() && CGraphFileDlg::PathExists(path, FALSE)); });
      });
      box->Bind(wxEVT_COMBOBOX, [this, image, box](wxCommandEvent&) {
        Collect();
        Act([&] { m_page.OnChooseImage(image, box->GetSelection()); });
      });
      i.clear->Bind(wxEVT_BUTTON, [this, image](wxCommandEvent&) {
        Collect();
        Act([&] { m_page.OnClear(image); });
      });
      i.advance->Bind(wxEVT_BUTTON, [this, image](wxCommandEvent&) {
        // The dialog works on a copy. The model gets a pointer to it after OK and null after
        // Cancel, and decides itself what to do with either.
        ImageAdvance settings = m_page.Advance[image];
        const bool ok = RunGraphicAdvance(this, m_page.Images[image], settings);
        Collect();
        Act([&] { m_page.OnAdvance(image, ok ? &settings : nullptr); });
      });
    }
    m_displayScrollBar->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      Collect();
      Act([this] { m_page.OnToggleDisplayScrollBar(); });
    });
    m_barWidth->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_page.OnScrollBarWidthChange(A(m_barWidth->GetValue())); });
    // SetValue is used here on purpose: unlike ChangeValue it raises the text event, and through
    // that the new width reaches OnScrollBarWidthChange. The spin needs no call to the model of
    // its own.
    m_barSpin->Bind(wxEVT_SPIN,
                    [this](wxSpinEvent& event) { m_barWidth->SetValue(wxString::Format("%d", event.GetPosition())); });
    m_useLocal->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Act([this] { m_page.OnToggleUseLocal(); }); });
    for (wxChoice* key : {m_hardUp, m_hardDown, m_hardSelect})
      key->Bind(wxEVT_CHOICE,
                [this, key](wxCommandEvent&) { m_page.OnHardKey(HardKeyControl(key), key->GetSelection()); });
    // The spin runs from 0 to the project's page width.
    auto* document = m_sheet.VerticalList ? dynamic_cast<CPrjDoc*>(m_sheet.VerticalList->GetDocument()) : nullptr;
    // A sheet without a project gets an upper limit of 1024. The range is set before ShowValues,
    // as a spin button holds its value within the range it has at that moment.
    m_barSpin->SetRange(0, document ? document->GetPrjData()->m_nPageWidth : 1024);
    ShowValues();
  }
  // The controls go while the handlers they may still call exist.
  ~CVerticalListDesignPanel() override { DestroyChildren(); }

 private:
  std::pair<COLORREF, WORD> ColourOf(CVerticalScrollListDesign::Colour colour) const {
    switch (colour) {
      case CVerticalScrollListDesign::kRowFace: return {m_page.FaceColor, m_page.FaceColorFlag};
      case CVerticalScrollListDesign::kRowText: return {m_page.TextColor, 0};
      case CVerticalScrollListDesign::kRowFrame: return {m_page.FrameColor, 0};
      case CVerticalScrollListDesign::kBarFaceColour: return {m_page.BarFaceColor, m_page.BarFaceColorFlag};
      case CVerticalScrollListDesign::kBarIndicatorColour:
        return {m_page.BarIndicatorColor, m_page.BarIndicatorColorFlag};
    }
    // Reached just for a value outside the five colours above; it gives plain black without a
    // kind.
    return {0, 0};
  }
  int HardKeyControl(wxChoice* key) const {
    if (key == m_hardUp) return CVerticalScrollListDesign::kHardUp;
    if (key == m_hardDown) return CVerticalScrollListDesign::kHardDown;
    // The fallback is the select key, so a fourth key list would need its own test before this
    // line.
    return CVerticalScrollListDesign::kHardSelect;
  }
  // The bound controls' values into the page (the data exchange).
  void Collect() {
    m_page.Top = A(m_top->GetValue());
    m_page.Left = A(m_left->GetValue());
    m_page.Width = A(m_width->GetValue());
    m_page.Height = A(m_height->GetValue());
    m_page.ItemHeight = A(m_itemHeight->GetValue());
    m_page.DisplayItemNum = A(m_staticCount->GetValue());
    m_page.Wrap = m_wrap->GetValue();
    m_page.RetainLastPos = m_retainLastPos->GetValue();
    m_page.State = m_state->GetSelection();
    // A list with no selection answers -1, which is stored as 0, the first thickness.
    m_page.FrameThickness = std::max(0, m_frameThickness->GetSelection());
    // 0 is left, 1 centre and 2 right; a group with neither centre nor right set counts as left.
    // ShowValues uses the same numbers as indexes into its button arrays.
    m_page.TextAlignment = m_textCenter->GetValue() ? 1 : m_textRight->GetValue() ? 2 : 0;
    m_page.IconAlignment = m_iconCenter->GetValue() ? 1 : m_iconRight->GetValue() ? 2 : 0;
  }
  void ApplyAtOnce() {
    // While ShowValues fills the controls, some already show new values and others old ones.
    // Collecting then would write that mixture into the page and on to the list.
    if (m_showing) return;
    Collect();
    m_page.OnApplyNow();
  }
  // Runs one action on the page and shows the whole page again. Handlers whose action may depend
  // on typed values call Collect first; the others act on what the page already holds.
  template <class F>
  void Act(F act) {
    act();
    ShowValues();
  }
  void ShowValues() {
    m_showing = true;
    for (const auto& [box, join] : m_joinBoxes) ShowJoinBox(box, JoinText(m_page.GetJoin(join)));
    // The page's texts are listed by address, so the loop below reads them as they are after the
    // action. The visible item count is shown here but not read back by Collect.
    const std::pair<wxTextCtrl*, const CString*> edits[] = {
        {m_top, &m_page.Top},
        {m_left, &m_page.Left},
        {m_width, &m_page.Width},
        {m_height, &m_page.Height},
        {m_itemHeight, &m_page.ItemHeight},
        {m_visibleItems, &m_page.VisibleItems},
        {m_staticCount, &m_page.DisplayItemNum},
    };
    for (const auto& [edit, value] : edits)
      if (edit->GetValue() != U(*value)) edit->ChangeValue(U(*value));
    (m_page.LogicNumberStatic ? m_static : m_dynamic)->SetValue(true);
    m_retainLastPos->SetValue(m_page.RetainLastPos != 0);
    m_wrap->SetValue(m_page.Wrap != 0);
    // A state outside 0 to 3 is shown as the first one, so a stored 4 selects entry 0. The
    // thickness below is treated the same way, and the alignments must be limited to 0 to 2
    // because they index arrays.
    m_state->SetSelection(m_page.State >= 0 && m_page.State < 4 ? m_page.State : 0);
    m_syncStates->SetValue(m_page.SyncStates != 0);
    m_frameThickness->SetSelection(m_page.FrameThickness >= 0 && m_page.FrameThickness < 4 ? m_page.FrameThickness : 0);
    wxRadioButton* text[] = {m_textLeft, m_textCenter, m_textRight};
    wxRadioButton* icon[] = {m_iconLeft, m_iconCenter, m_iconRight};
    text[m_page.TextAlignment >= 0 && m_page.TextAlignment < 3 ? m_page.TextAlignment : 0]->SetValue(true);
    icon[m_page.IconAlignment >= 0 && m_page.IconAlignment < 3 ? m_page.IconAlignment : 0]->SetValue(true);
    m_faceColour->SetBitmap(SwatchOf(m_page.FaceColor, m_page.FaceColorFlag));
    m_textColour->SetBitmap(SwatchOf(m_page.TextColor, 0));
    m_frameColour->SetBitmap(SwatchOf(m_page.FrameColor, 0));
    m_barFace->SetBitmap(SwatchOf(m_page.BarFaceColor, m_page.BarFaceColorFlag));
    m_barIndicator->SetBitmap(SwatchOf(m_page.BarIndicatorColor, m_page.BarIndicatorColorFlag));
    ShowImageBox(m_rowImage, m_page.Boxes[CVerticalScrollListDesign::kRow]);
    ShowImageBox(m_barImage, m_page.Boxes[CVerticalScrollListDesign::kBar]);
    ShowImageBox(m_indicatorImage, m_page.Boxes[CVerticalScrollListDesign::kIndicator]);
    m_displayScrollBar->SetValue(m_page.DisplayScrollBar != 0);
    const wxString width = wxString::Format("%d", m_page.ScrollBarWidth);
    // Like the edits above, the width is replaced when it differs, and without an event; an event
    // would send it through OnScrollBarWidthChange again.
    if (m_barWidth->GetValue() != width) m_barWidth->ChangeValue(width);
    m_barSpin->SetValue(m_page.ScrollBarWidth);
    m_useLocal->SetValue(m_page.ListIsLocal != 0);
    FillChoice(m_hardUp, m_page.HardKeyEntries, m_page.HardButtonUp);
    FillChoice(m_hardDown, m_page.HardKeyEntries, m_page.HardButtonDown);
    FillChoice(m_hardSelect, m_page.HardKeyEntries, m_page.HardButtonSelect);
    // The page decides by control number what can be used now. This runs after each action, so a
    // control that depends on another follows it without code in that control's handler.
    const std::pair<wxWindow*, int> enabled[] = {
        {m_hardUp, D::kHardUp},           {m_hardDown, D::kHardDown},
        {m_hardSelect, D::kHardSelect},   {m_barWidth, D::kBarWidth},
        {m_barSpin, D::kBarSpin},         {m_staticCount, D::kStaticCount},
        {m_dynamicJoin, D::kDynamicJoin}, {m_rowAdvance, D::kRowAdvance},
        {m_barAdvance, D::kBarAdvance},   {m_indicatorAdvance, D::kIndicatorAdvance},
    };
    for (const auto& [control, id] : enabled) control->Enable(m_page.IsEnabled(id));
    for (wxWindow* marker : {m_sharedThickness, m_sharedFont, m_sharedImage, m_sharedTextAlign, m_sharedIconAlign})
      marker->Show(m_page.ShowsSharedMarkers());
    // The markers have just been shown or hidden, so the page is laid out again to give or take
    // back their room.
    Layout();
    // This line must be reached on every path: a return before it would leave ApplyAtOnce ignoring
    // edits for the rest of the panel's life.
    m_showing = false;
  }
  CScrollListPropSheet& m_sheet;
  CVerticalScrollListDesign& m_page;
  CQuorvelShell* m_shell;
  CJoinBoxes m_boxes;
  std::vector<std::pair<wxComboBox*, CVerticalScrollListDesign::Join>> m_joinBoxes;
  bool m_showing = false;
};

// "Item Icon Selection" over its model; nothing reaches the item before OK.
class CItemIconDlg : public CItemIconBase {
 public:
  // The dialog changes the model as the designer works; the model's owner takes the result after
  // OK. The shell may be null, and browsing then has no remembered folder.
  CItemIconDlg(wxWindow* parent, CVerticalScrollListItemIcon& model, CQuorvelShell* shell)
      : CItemIconBase(parent), m_model(model), m_shell(shell) {
    m_model.OnInitDialog();
    wxComboBox* icons[] = {m_icon0, m_icon1, m_icon2, m_icon3};
    wxButton* browse[] = {m_iconBrowse0, m_iconBrowse1, m_iconBrowse2, m_iconBrowse3};
    wxButton* clear[] = {m_iconClear0, m_iconClear1, m_iconClear2, m_iconClear3};
    wxButton* advance[] = {m_iconAdvance0, m_iconAdvance1, m_iconAdvance2, m_iconAdvance3};
    wxComboBox* joins[] = {m_iconJoin0, m_iconJoin1, m_iconJoin2, m_iconJoin3};
    // The index i ties together the controls and the model's icon of one row. The local arrays
    // hold four entries, so kIcons may not grow past that without new controls in the resources.
    for (int i = 0; i < CVerticalScrollListItemIcon::kIcons; ++i) {
      m_icons[i] = icons[i];
      m_advance[i] = advance[i];
      m_joins[i] = joins[i];
      browse[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) {
        // Cancel becomes an empty path, passed on with false, the same convention as for the
        // list's own pictures.
        const CString path = BrowseListPicture(this, m_shell, kIconFilter).value_or(CString());
        Act([&] { m_model.OnBrowse(i, path, !path.IsEmpty() && CGraphFileDlg::PathExists(path, FALSE)); });
      });
      clear[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { Act([&] { m_model.OnClear(i); }); });
      icons[i]->Bind(wxEVT_COMBOBOX, [this, i](wxCommandEvent&) {
        Act([&] { m_model.OnChooseInBox(i, m_icons[i]->GetSelection()); });
      });
      advance[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) {
        const CVerticalScrollListItemIcon::Icon& icon = m_model.Icons[i];
        // The members are filled by position, so their order here has to follow the order in
        // ImageAdvance.
        ImageAdvance settings{icon.ditherFlag, icon.ditherStyle, icon.transparentFlag, icon.transparentColor,
                              icon.compressed};
        const bool ok = RunGraphicAdvance(this, m_model.IconNames[i], settings);
        Act([&] { m_model.OnAdvance(i, ok ? &settings : nullptr); });
      });
      const std::string name = A(joins[i]->GetName()).GetString();
      // Unlike on the design page, a typed join refreshes the whole dialog. That works because
      // ShowValues passes over the join box that has the focus.
      m_boxes.Add(
          joins[i], name.c_str(), [this, i] { Act([&] { m_model.OnJoinEdit(i, A(m_joins[i]->GetValue())); }); },
          [this, i, name] {
            // The join map needs an object of the project, and this model carries none, so the one
            // set by RunScrollListSheetWindow is used. It is null when no sheet is open.
            const auto chosen =
                PickJoinFromMap(m_boxes.Find(name.c_str()), s_sheetObject, 2, m_model.Icons[i].analogJoin);
            // A map left without a choice is passed to the model as -1, where the design page
            // skips the call. 0 remains the answer for no join.
            Act([&] { m_model.OnJoinMap(i, chosen.value_or(-1)); });
          });
    }
    m_syncIcons->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Act([this] { m_model.OnToggleSync(); }); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnHelp(); }, wxID_HELP);
    ShowValues();
    SetSizerAndFit(GetSizer());
    InitDialogBase("ItemIconSelection", m_icon0);
  }
  // The controls go while the handlers they may still call exist.
  ~CItemIconDlg() override { DestroyChildren(); }

 private:
  template <class F>
  void Act(F act) {
    // Stops an event raised while the controls are being filled from starting another action and a
    // second refresh inside the first.
    if (m_showing) return;
    act();
    ShowValues();
  }
  void ShowValues() {
    m_showing = true;
    m_syncIcons->SetValue(m_model.SyncIconStates != 0);
    for (int i = 0; i < CVerticalScrollListItemIcon::kIcons; ++i) {
      ShowImageBox(m_icons[i], m_model.IconBox[i]);
      m_advance[i]->Enable(m_model.AdvanceEnabled[i]);
      // A join being typed keeps its text; the others show their joins.
      if (wxWindow::FindFocus() != m_joins[i]) ShowJoinBox(m_joins[i], m_model.JoinText[i]);
    }
    m_showing = false;
  }

  CVerticalScrollListItemIcon& m_model;
  CQuorvelShell* m_shell;
  wxComboBox* m_icons[CVerticalScrollListItemIcon::kIcons] = {};
  wxButton* m_advance[CVerticalScrollListItemIcon::kIcons] = {};
  wxComboBox* m_joins[CVerticalScrollListItemIcon::kIcons] = {};
  CJoinBoxes m_boxes;
  bool m_showing = false;
};

class CScrollListSheetDlg : public CScrollListSheetBase {
 public:
  CScrollListSheetDlg(wxWindow* parent, CScrollListPropSheet& sheet, CQuorvelShell* shell)
      : CScrollListSheetBase(parent), m_sheet(sheet) {
    SetTitle(U(sheet.GetCaption()));
    // The sheet's model is initialised before the panels are made, since their constructors read
    // the pages and show them at once.
    m_sheet.OnInitDialog();
    m_text = new CScrollListTextPanel(m_listPages, *m_sheet.TextPage);
    m_listPages->AddPage(m_text, "Text");
    // The design page is the one the model has: the scrolling list's, the vertical list's, or
    // none, which leaves the "Text" page alone.
    if (m_sheet.DesignPage) {
      CScrollList* list = m_sheet.GetScrollList();
      auto* document = list ? dynamic_cast<const CPrjDoc*>(list->GetDocument()) : nullptr;
      m_listPages->AddPage(new CScrollListDesignPanel(m_listPages, *m_sheet.DesignPage, document), "Design");
    }
    if (m_sheet.VerticalDesignPage)
      m_listPages->AddPage(new CVerticalListDesignPanel(m_listPages, m_sheet, shell), "Design");
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
          // A cell still open for editing is saved first. Its cell-changed event brings the text
          // into the model, so OnOK checks what the designer sees in the grid.
          if (m_text->Grid()->IsCellEditControlEnabled()) m_text->Grid()->SaveEditControlValue();
          // When the model refuses, the sheet stays open. The event is not skipped, so the
          // dialog's default handling of OK does not close it behind the model's back.
          if (m_sheet.OnOK()) EndModal(wxID_OK);
        },
        wxID_OK);
    SetSizerAndFit(GetSizer());
    InitDialogBase("ScrollListSheet", m_text->Grid());
  }

 private:
  CScrollListPropSheet& m_sheet;
  CScrollListTextPanel* m_text = nullptr;
};

// What the sheet asks of the list's project: its pages in order and its
// free joins.
qv::objects::ListSheetDocument ListDocumentOf(CDrawObj& object) {
  qv::objects::ListSheetDocument services;
  auto* document = dynamic_cast<CPrjDoc*>(object.GetDocument());
  // An object outside a project gets the services as constructed, with no pages, pictures or
  // callbacks filled in.
  if (!document) return services;
  services.panel = document->GetPanel();
  CPrjDocIterator pages(document);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    services.pages.push_back({page->GetPageName(), page->GetPageData()->m_bCompile != 0, page->IsSubpage() != 0});
  // The callbacks here and below hold the bare document pointer, so the services may not be used
  // after the document is gone.
  services.freeDigitalJoin = [document](int suggested) { return document->Joins().GetFreeDigitalJoin(suggested); };
  services.freeAnalogJoin = [document](int suggested) { return document->Joins().GetFreeAnalogJoin(suggested); };
  services.freeSerialJoin = [document](int suggested) { return document->Joins().GetFreeSerialJoin(suggested); };
  // The project's pictures, each name once.
  CPrjDocIterator resources(document);
  for (CResourceItem* item = resources.GetFirstResource(); item; item = resources.GetNextResource()) {
    if (item->GetType() != CResourceItem::kImage || item->GetFileName().IsEmpty()) continue;
    const CString name = item->GetFileName();
    // Names are compared without regard to case: of "Logo.png" and "LOGO.PNG" the first found is
    // kept, in its own spelling.
    if (std::none_of(services.imageNames.begin(), services.imageNames.end(),
                     [&](const CString& held) { return held.CompareNoCase(name) == 0; }))
      services.imageNames.push_back(name);
  }
  // The project's animation lists, by file name.
  services.hasAnimationList = [document](const CString& name) { return document->FindImageList(name) != nullptr; };
  services.removeAnimationList = [document](const CString& name) {
    CAOList& lists = document->GetPrjData()->m_aoLists;
    // Counting down lets RemoveAt close the gap without skipping an entry that has not been looked
    // at. The names are compared without folder and case, and each match is removed.
    for (int i = lists.GetCount() - 1; i >= 0; --i)
      if (qv::objects::FileNameOfPath(lists.GetAt(i)->m_strName).CompareNoCase(qv::objects::FileNameOfPath(name)) == 0)
        lists.RemoveAt(i);
    document->MarkProjectModified();
  };
  services.askDesigner = [document](const CString& text, UINT style) { return document->AskDesigner(text, style); };
  return services;
}

}  // namespace

int RunScrollListSheetWindow(wxWindow* parent, CScrollListPropSheet& sheet, CQuorvelShell* shell) {
  LoadDialogResources();
  // The previous object is kept and put back after the modal loop, so a sheet opened while another
  // is open leaves the outer one's join map on its own list.
  CDrawObj* const outer = std::exchange(s_sheetObject, sheet.GetVerticalList());
  CScrollListSheetDlg dialog(parent, sheet, shell);
  const int answer = dialog.ShowModal();
  s_sheetObject = outer;
  return answer;
}

// s_sheetObject is left as it is: the icons cell is clicked inside an open sheet, and the join map
// should use that sheet's list.
int RunItemIconWindow(wxWindow* parent, CVerticalScrollListItemIcon& model, CQuorvelShell* shell) {
  LoadDialogResources();
  CItemIconDlg dialog(parent, model, shell);
  return dialog.ShowModal();
}

void UseListSheetWindows(wxWindow* parent, CQuorvelShell* shell) {
  // The shell is used without a test, so it must not be null here. The callbacks stored below keep
  // both parent and shell, which therefore have to outlive their use.
  qv::objects::ObjectDialogServices& dialogs = shell->GetProjectContext().objectDialogs;
  dialogs.listSheetDocument = &ListDocumentOf;
  dialogs.listSheet = [parent, shell](CScrollListPropSheet& sheet) {
    // The parent is looked up when the sheet opens, not when the callback is stored, so the window
    // stands over the dialog that is topmost at that time. The toolkit's answer is translated to
    // the IDOK or IDCANCEL the model's side expects.
    return RunScrollListSheetWindow(NewestModalDialog(parent), sheet, shell) == wxID_OK ? IDOK : IDCANCEL;
  };
  dialogs.itemIcon = [parent, shell](CVerticalScrollListItemIcon& model) {
    return RunItemIconWindow(NewestModalDialog(parent), model, shell) == wxID_OK ? IDOK : IDCANCEL;
  };
}

std::vector<wxDialog*> MakeListSheetDialogs(wxWindow* parent) {
  LoadDialogResources();
  // A sheet of no object: the text page alone.
  static CScrollListPropSheet sheet("Scrolling List Properties", nullptr);
  // The dialogs keep references to their models and live on after this function returns, so the
  // models are static. Later calls share the same three.
  static CVerticalScrollListItemIcon icons;
  static CDlgGraphicAdvance advance;
  // The dialogs are made but not shown. With a null shell, their file choosers neither read nor
  // store a last folder or type.
  return {new CScrollListSheetDlg(parent, sheet, nullptr), new CItemIconDlg(parent, icons, nullptr),
          new CGraphicAdvanceDlg(parent, advance)};
}

}  // namespace qv::windows
