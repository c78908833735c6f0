/*
 * Builds the text of each row in a list of subpage references and renews it when selected rows are
 * shown or hidden.
 */
#include "qvwinmodels/subpagerefs.h"

#include "qvmodel/drawobj.h"
#include "qvobjects/subobject.h"

namespace qv::windows {

CString CListRefsModel::RowText(const SubpageListRow& row, BOOL visible) {
  CString text = visible ? "(Visible)" : "(Hidden)";
  if (const auto* reference = dynamic_cast<const CSubObject*>(row.object)) text += reference->GetSubpageName();
  const int join = row.object ? row.object->GetMainJoin() : 0;
  CString tail;
  // Join 12 on a visible "Menu" gives "(Visible)Menu ( join: 12)"; a row without an object reads
  // as None.
  if (join < 1)
    tail = " ( join: None )";
  else
    tail.Format(" ( join: %d)", join);
  return text + tail;
}

void CListRefsModel::SetVisible(const std::vector<int>& selected, BOOL visible) {
  for (int index : selected) {
    // Indexes outside the list are skipped, and the remaining ones still take effect.
    if (index < 0 || static_cast<size_t>(index) >= m_rows.size()) continue;
    SubpageListRow& row = m_rows[static_cast<size_t>(index)];
    row.visible = visible;
    row.text = RowText(row, visible);
  }
}

}  // namespace qv::windows
