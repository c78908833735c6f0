/*
 * Shows a report list from column and row vectors of its own, with a simple header above a virtual
 * list box. Rows are painted on demand: DrawRow gathers the row's state and cells, the model's
 * PlanRow turns them into colours and rectangles, and the result is drawn as one image. A click or
 * F2 leads to EditLabel, which lays a text control over the first column, and EndEdit hands the
 * text back through the model. The header holds copies of the column data, so a change to
 * m_columns has to be followed by SyncHeader.
 */
#include <wx/dc.h>
#include <wx/headerctrl.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <cstring>

#include "qvcore/codec.h"
#include "qvgdi/gdi.h"
#include "qvwindows/reportlistctrl.h"
#include "qvwindows/surface.h"
#include "qvcore/logfont.h"

#include "wxtext.h"

namespace qv::windows {

// Sent to the parent window from EditLabel when the model's callback fires; its int is the
// callback's wParam.
wxDEFINE_EVENT(EVT_LIST_EDIT_CELL, wxCommandEvent);

namespace {

// Used both to measure a row and to size its image, so that the image covers the row exactly.
constexpr int kRowHeight = 20;

COLORREF ToColorRef(const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); }

}  // namespace

// The rows: a virtual list box whose rows the raster layer draws.
class CListCtrlEx::Rows : public wxVListBox {
 public:
  Rows(CListCtrlEx* owner)
      : wxVListBox(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS), m_owner(owner) {
    // The event is not skipped, so the list box does no selecting of its own: the selection lives
    // in the owner's m_selected. Focus has to be set by hand for the same reason.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
      SetFocus();
      const int item = VirtualHitTest(event.GetY());
      if (item != wxNOT_FOUND) m_owner->ClickAt(event.GetX(), item);
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_F2 && m_owner->m_selected >= 0)
        m_owner->EditLabel(m_owner->m_selected);
      else
        event.Skip();
    });
  }
  wxCoord OnMeasureItem(size_t) const override { return kRowHeight; }
  // Left empty because the image from DrawRow fills the whole row; a background drawn first could
  // only flicker.
  void OnDrawBackground(wxDC&, const wxRect&, size_t) const override {}
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
    const int item = static_cast<int>(n);
    dc.DrawBitmap(wxBitmap(m_owner->DrawRow(item, rect.width)), rect.x, rect.y);
    if (item == m_owner->m_focused && wxWindow::FindFocus() == this)
      wxRendererNative::Get().DrawFocusRect(const_cast<Rows*>(this), dc, rect);
  }

 private:
  CListCtrlEx* m_owner;
};

CListCtrlEx::CListCtrlEx(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  CListCtrlExModel::Colours colours;
  colours.window = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  colours.windowText = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  colours.highlight = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  colours.highlightText = ToColorRef(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  m_model = CListCtrlExModel(colours);
  m_header = new wxHeaderCtrlSimple(this);
  m_list = new Rows(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_header, 0, wxEXPAND);
  sizer->Add(m_list, 1, wxEXPAND);
  SetSizer(sizer);
  // The new width is stored first, then the header is rebuilt from m_columns and the rows are
  // repainted with the moved column edges.
  m_header->Bind(wxEVT_HEADER_END_RESIZE, [this](wxHeaderCtrlEvent& event) {
    const int column = event.GetColumn();
    if (column >= 0 && column < GetColumnCount()) m_columns[static_cast<size_t>(column)].width = event.GetWidth();
    SyncHeader();
  });
}

CListCtrlEx::~CListCtrlEx() = default;

int CListCtrlEx::InsertColumn(int column, const CString& heading, int format, int width) {
  // Out of range positions are clamped rather than refused: 9 in a list of two columns becomes 2.
  // The caller gets back the index really used.
  column = std::clamp(column, 0, GetColumnCount());
  m_columns.insert(m_columns.begin() + column, ColumnInfo{heading, format, width});
  // Each row gets an empty cell at the same index, so existing texts stay under their headings. A
  // row with fewer cells than that has it added at its end.
  for (auto& row : m_rows)
    row.insert(row.begin() + std::min<size_t>(row.size(), static_cast<size_t>(column)), CString());
  SyncHeader();
  return column;
}

void CListCtrlEx::SyncHeader() {
  m_header->DeleteAllColumns();
  for (const ColumnInfo& info : m_columns) {
    const wxAlignment align = info.format == CListCtrlExModel::kFormatRight    ? wxALIGN_RIGHT
                              : info.format == CListCtrlExModel::kFormatCenter ? wxALIGN_CENTER
                                                                               : wxALIGN_LEFT;
    m_header->AppendColumn(wxHeaderColumnSimple(U(info.heading), info.width, align, wxCOL_RESIZABLE));
  }
  m_list->Refresh();
}

int CListCtrlEx::InsertItem(int item, const CString& text) {
  item = std::clamp(item, 0, GetItemCount());
  // At least one cell, so that row[0] exists even before a column has been inserted.
  std::vector<CString> row(std::max<size_t>(1, m_columns.size()));
  row[0] = text;
  m_rows.insert(m_rows.begin() + item, row);
  m_list->SetItemCount(m_rows.size());
  m_list->Refresh();
  return item;
}

void CListCtrlEx::SetItemText(int item, int subItem, const CString& text) {
  if (item < 0 || item >= GetItemCount() || subItem < 0) return;
  auto& row = m_rows[static_cast<size_t>(item)];
  // Rows grow when needed: setting sub-item 3 on a row with one cell makes four, with 1 and 2
  // empty. GetItemText returns an empty string for cells a row does not have.
  if (static_cast<size_t>(subItem) >= row.size()) row.resize(static_cast<size_t>(subItem) + 1);
  row[static_cast<size_t>(subItem)] = text;
  m_list->RefreshRow(static_cast<size_t>(item));
}

CString CListCtrlEx::GetItemText(int item, int subItem) const {
  if (item < 0 || item >= GetItemCount() || subItem < 0) return CString();
  const auto& row = m_rows[static_cast<size_t>(item)];
  return static_cast<size_t>(subItem) < row.size() ? row[static_cast<size_t>(subItem)] : CString();
}

int CListCtrlEx::GetColumnWidth(int column) const {
  return column >= 0 && column < GetColumnCount() ? m_columns[static_cast<size_t>(column)].width : 0;
}

// At most one row is selected. Selecting replaces the former row, while deselecting clears the
// selection only if this row held it. Passing false for focused leaves the focus where it was.
void CListCtrlEx::SetItemState(int item, bool selected, bool focused) {
  if (selected)
    m_selected = item;
  else if (m_selected == item)
    m_selected = -1;
  if (focused) m_focused = item;
  m_list->Refresh();
}

void CListCtrlEx::SetDropHighlight(int item) {
  m_dropHighlight = item;
  m_list->Refresh();
}

std::vector<int> CListCtrlEx::Widths() const {
  std::vector<int> widths;
  for (const ColumnInfo& info : m_columns) widths.push_back(info.width);
  return widths;
}

void CListCtrlEx::ClickAt(int x, int item) {
  // The model learns the click position and the widths before EditLabel can call its
  // OnBeginLabelEdit for the same click.
  m_model.OnLButtonDown(x, Widths());
  // An open edit is kept before the selection moves. EndEdit writes to m_editItem, so the text
  // lands in the row it was typed for.
  if (m_edit) EndEdit(true);
  if (item < 0 || item >= GetItemCount()) return;
  // A click on the selected row edits it, as a list with label editing does.
  const bool wasSelected = item == m_selected;
  m_selected = m_focused = item;
  m_list->Refresh();
  if (wasSelected) EditLabel(item);
}

// Returns the text control, which is a child of the list, or null when the item is out of range or
// the model declines the edit.
wxTextCtrl* CListCtrlEx::EditLabel(int item) {
  if (item < 0 || item >= GetItemCount()) return nullptr;
  if (m_edit) EndEdit(true);
  // The callback runs the parent's handler synchronously, so that handler has finished before the
  // result is looked at. A nonzero result means that no text control is opened here.
  const BOOL cancelled = m_model.OnBeginLabelEdit(item, [this](UINT, WPARAM wParam) {
    wxCommandEvent event(EVT_LIST_EDIT_CELL, GetId());
    event.SetEventObject(this);
    event.SetInt(static_cast<int>(wParam));
    if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);
  });
  if (cancelled) return nullptr;
  wxRect cell = m_list->GetItemRect(static_cast<size_t>(item));
  // A narrow first column still gets a usable field: 8 pixels become 20.
  cell.width = std::max(20, GetColumnWidth(0));
  m_editItem = item;
  m_edit =
      new wxTextCtrl(m_list, wxID_ANY, U(GetItemText(item, 0)), cell.GetPosition(), cell.GetSize(), wxTE_PROCESS_ENTER);
  // EndEdit destroys the control whose handler is running, so the call is put off until the event
  // is done. Escape does the same, but drops the text.
  m_edit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { CallAfter([this] { EndEdit(true); }); });
  m_edit->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE)
      CallAfter([this] { EndEdit(false); });
    else
      event.Skip();
  });
  m_edit->SetFocus();
  m_edit->SelectAll();
  return m_edit;
}

void CListCtrlEx::EndEdit(bool keep) {
  if (!m_edit) return;
  wxTextCtrl* edit = m_edit;
  // Cleared before anything else happens, so a second EndEdit, queued or caused by the focus
  // change, finds null and returns at once.
  m_edit = nullptr;
  const CString text = A(edit->GetValue());
  // A null text tells the model that the edit was cancelled. A kept text returns through the
  // callback to SetItemText.
  m_model.OnEndLabelEdit(m_editItem, 0, keep ? &text : nullptr,
                         [this](int item, int subItem, const CString& value) { SetItemText(item, subItem, value); });
  edit->Destroy();
  m_list->SetFocus();
}

std::vector<CListCtrlExModel::Column> CListCtrlEx::ColumnsOf(int item, int height) const {
  std::vector<CListCtrlExModel::Column> columns;
  // Cells lie side by side from zero: widths of 50 and 30 give 0 to 50 and 50 to 80.
  int left = 0;
  for (size_t c = 0; c < m_columns.size(); ++c) {
    columns.push_back({GetItemText(item, static_cast<int>(c)), CRect(left, 0, left + m_columns[c].width, height),
                       m_columns[c].format});
    left += m_columns[c].width;
  }
  return columns;
}

wxImage CListCtrlEx::DrawRow(int item, int width) {
  CListCtrlExModel::RowState state;
  state.selected = item == m_selected;
  state.dropHighlighted = item == m_dropHighlight;
  state.focused = item == m_focused;
  state.controlHasFocus = wxWindow::FindFocus() == m_list;
  state.showSelectionAlways = true;
  const std::vector<CListCtrlExModel::Column> columns = ColumnsOf(item, kRowHeight);
  return DrawToImage(width, kRowHeight, [&](HDC dc) {
    LOGFONTA lf{};
    // A negative height asks GDI for the character height, without the internal leading.
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    qv::SetFaceName(lf, qv::kDefaultFaceName);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    // Measures with the font selected just above, so the plan must be made after that selection
    // and while dc is still valid.
    const auto extent = [dc](const CString& text) {
      SIZE size{};
      GetTextExtentPoint32A(dc, text.GetString(), text.GetLength(), &size);
      return static_cast<int>(size.cx);
    };
    const CListCtrlExModel::RowPlan plan = m_model.PlanRow(CRect(0, 0, width, kRowHeight), state, columns, extent);
    HBRUSH fill = CreateSolidBrush(plan.fill);
    const RECT all{0, 0, width, kRowHeight};
    FillRect(dc, &all, fill);
    DeleteObject(fill);
    // Keeps the text output from painting boxes over the row's fill.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, plan.textColour);
    for (const CListCtrlExModel::Cell& cell : plan.cells) {
      RECT r = cell.rect;
      DrawTextA(dc, cell.text.GetString(), cell.text.GetLength(), &r, cell.flags);
    }
    // The old font goes back first, as a GDI object should not be deleted while it is selected
    // into a device context.
    SelectObject(dc, old);
    DeleteObject(font);
  });
}

}  // namespace qv::windows
