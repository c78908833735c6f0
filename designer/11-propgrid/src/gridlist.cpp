/*
 * Turns a flat list of texts into a sorted drop-down list of one or two columns and keeps track of
 * what is picked in it. A text with a dash is split into an id and a name, and entries are sorted
 * by name, so the indexes taken by Select and Commit count sorted entries. Select reports a new
 * pick once, while Commit sets the index that Result reads.
 */
#include "qvpropgrid/gridlist.h"

#include <algorithm>

namespace qv::propgrid {

CGridListModel::CGridListModel(const std::vector<CString>& entries, const CString& valueAtOpening)
    : m_opening(valueAtOpening) {
  if (!entries.empty() && entries.front().Find('-') >= 0) m_columns = 2;
  for (const CString& text : entries) {
    Entry entry;
    entry.text = text;
    const int dash = text.Find('-');
    if (dash < 0) {
      entry.name = text;
    } else {
      entry.id = text.Left(dash);
      entry.name = text.Mid(dash + 1);
    }
    m_entries.push_back(entry);
  }
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const Entry& a, const Entry& b) { return a.name.CompareNoCase(b.name) < 0; });
}

std::vector<CGridListModel::Column> CGridListModel::Columns(const CString& rowName, int listWidth) const {
  std::vector<Column> columns{{rowName, listWidth}};
  if (m_columns == 2) columns.push_back({"ID", kIdWidth});
  return columns;
}

// Opens downwards unless that passes clientBottom. A cell from 100 to 120 with 3 entries needs 5
// rows if kMostRows allows, so 120 to 220; with clientBottom 200 it becomes 20 to 100.
CGridListModel::Place CGridListModel::PlaceUnder(int cellTop, int cellBottom, int clientBottom, int entryCount) {
  const int h = std::max(1, cellBottom - cellTop);
  const int rows = std::min(entryCount + 2, kMostRows);
  Place place{cellBottom, cellBottom + rows * h};
  if (place.bottom > clientBottom) {
    place.top = std::max(cellTop - rows * h, h);
    place.bottom = cellTop;
  }
  return place;
}

std::optional<CString> CGridListModel::Select(int shown) {
  if (shown < 0 || shown >= static_cast<int>(m_entries.size()) || shown == m_accepted) return std::nullopt;
  m_accepted = shown;
  return m_entries[static_cast<size_t>(shown)].text;
}

void CGridListModel::Commit(int shown) {
  m_chosen = shown;
  m_cancelled = false;
}

std::optional<CString> CGridListModel::Result() const {
  if (m_cancelled || m_chosen < 0 || m_chosen >= static_cast<int>(m_entries.size())) return std::nullopt;
  return m_entries[static_cast<size_t>(m_chosen)].text;
}

}  // namespace qv::propgrid
