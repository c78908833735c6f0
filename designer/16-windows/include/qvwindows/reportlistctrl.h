// The owner-drawn report list on the screen: a header over rows that the
// raster layer draws as the report list's model plans them. A left click
// picks the row and the column; a click on the selected row (or F2)
// begins a label edit, which runs in place in the first column and
// otherwise reaches the parent as an EVT_LIST_EDIT_CELL event carrying
// item * 65536 + column (message 5111).
#pragma once

#include <wx/panel.h>

#include <vector>

#include "qvcore/cstring.h"
#include "qvwinmodels/reportlist.h"

class wxHeaderCtrlSimple;
class wxTextCtrl;

namespace qv::windows {

// The parent's cell edit: GetInt() is item * 65536 + column.
wxDECLARE_EVENT(EVT_LIST_EDIT_CELL, wxCommandEvent);

class CListCtrlEx : public wxPanel {
 public:
  explicit CListCtrlEx(wxWindow* parent, wxWindowID id = wxID_ANY);
  ~CListCtrlEx() override;

  int InsertColumn(int column, const CString& heading, int format, int width);
  int InsertItem(int item, const CString& text);
  void SetItemText(int item, int subItem, const CString& text);
  CString GetItemText(int item, int subItem) const;
  int GetItemCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  int GetColumnWidth(int column) const;
  void SetItemState(int item, bool selected, bool focused);
  int GetSelectedItem() const { return m_selected; }
  void SetDropHighlight(int item);

  // A left button press at x (in the list's client coordinates) on the row.
  void ClickAt(int x, int item);
  // Begins a label edit of the item; the in-place edit box, or null when
  // the parent edits the cell.
  wxTextCtrl* EditLabel(int item);
  // Ends the edit in place: with the edit box's text, or cancelled.
  void EndEdit(bool keep);
  wxTextCtrl* GetEditControl() const { return m_edit; }
  CListCtrlExModel& Model() { return m_model; }

  // The row as drawn (for tests): an image of the row's rectangle.
  wxImage DrawRow(int item, int width);

 private:
  class Rows;
  struct ColumnInfo {
    CString heading;
    int format = 0;
    int width = 80;
  };
  std::vector<int> Widths() const;
  std::vector<CListCtrlExModel::Column> ColumnsOf(int item, int height) const;
  void SyncHeader();

  CListCtrlExModel m_model;
  std::vector<ColumnInfo> m_columns;
  std::vector<std::vector<CString>> m_rows;
  int m_selected = -1;
  int m_focused = -1;
  int m_dropHighlight = -1;
  wxHeaderCtrlSimple* m_header = nullptr;
  Rows* m_list = nullptr;
  wxTextCtrl* m_edit = nullptr;
  int m_editItem = -1;
};

}  // namespace qv::windows
