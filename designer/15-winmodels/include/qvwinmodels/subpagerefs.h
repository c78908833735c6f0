// "Subpage References" without its window: the page's subpage references
// listed with their visibility and join, and the designer making the
// selected ones visible or hidden. The rows' texts and flags change in
// the list at once; the page takes the flags only when the dialog ends
// with OK (the page view's command does that).
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvpageview/pageview.h"

namespace qv::windows {

class CListRefsModel {
 public:
  explicit CListRefsModel(std::vector<SubpageListRow>& rows) : m_rows(rows) {}

  const std::vector<SubpageListRow>& Rows() const { return m_rows; }
  // "Make &Visible" and "Make &Hidden" are enabled while an entry is
  // selected.
  static bool ButtonsEnabled(size_t selectedCount) { return selectedCount > 0; }
  // The selected rows (by index) become visible or hidden: each text is
  // "(Visible)" or "(Hidden)" directly followed by the subpage's name and
  // " ( join: %d)", or " ( join: None )" for a join below 1.
  void MakeVisible(const std::vector<int>& selected) { SetVisible(selected, TRUE); }
  void MakeHidden(const std::vector<int>& selected) { SetVisible(selected, FALSE); }
  // The text a row gets for a flag.
  static CString RowText(const SubpageListRow& row, BOOL visible);

 private:
  void SetVisible(const std::vector<int>& selected, BOOL visible);

  std::vector<SubpageListRow>& m_rows;
};

}  // namespace qv::windows
