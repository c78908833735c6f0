// The drop list of a rich control's style or state row, without its
// window. Its entries are "id-name" texts (or bare names): the list shows
// the name in its first column, titled with the row's name, and the id in
// a second column "ID" when the first entry has an id; the entries stand in
// name order. The entry under the pointer or the keys is written into the
// row's value at once so that the control shows it; Escape or a click
// elsewhere puts the value from before the list back and commits nothing,
// a click or Enter commits the entry.
#pragma once

#include <optional>
#include <vector>

#include "qvcore/cstring.h"

namespace qv::propgrid {

class CGridListModel {
 public:
  static constexpr int kMostRows = 12;
  static constexpr int kIdWidth = 50;
  struct Entry {
    CString name;  // the first column
    CString id;    // the second column (empty without one)
    CString text;  // the entry as given
  };
  // A column of the list: its title and width.
  struct Column {
    CString title;
    int width = 0;
    bool operator==(const Column&) const = default;
  };
  // Where the list stands beside its cell (client coordinates of the grid).
  struct Place {
    int top = 0;
    int bottom = 0;
  };

  CGridListModel(const std::vector<CString>& entries, const CString& valueAtOpening);

  int ColumnCount() const { return m_columns; }
  // The columns: the first titled with the row's name and as wide as the
  // list, then "ID", 50 wide, when there are two.
  std::vector<Column> Columns(const CString& rowName, int listWidth) const;
  // The entries in the order shown.
  const std::vector<Entry>& Entries() const { return m_entries; }
  const CString& ValueAtOpening() const { return m_opening; }

  // The list under its cell, as many rows high as it has entries and two
  // more, at most 12; above the cell when it would pass the bottom of the
  // grid (its top then not above one row's height).
  static Place PlaceUnder(int cellTop, int cellBottom, int clientBottom, int entryCount);

  // The pointer or a key made entry `shown` the selected one: the value
  // the row takes for the preview, none when it is the entry shown last
  // (or no entry).
  std::optional<CString> Select(int shown);
  int Selected() const { return m_accepted; }

  // A click or Enter commits the entry under the pointer; Escape, a click
  // elsewhere or the scroll bar cancels.
  void Commit(int shown);
  void Cancel() { m_cancelled = true; }
  bool IsCancelled() const { return m_cancelled; }
  // The end: the entry to commit, or none (cancelled, nothing chosen).
  std::optional<CString> Result() const;

 private:
  std::vector<Entry> m_entries;
  CString m_opening;
  int m_columns = 1;
  int m_accepted = -1;
  int m_chosen = -1;
  bool m_cancelled = true;
};

}  // namespace qv::propgrid
