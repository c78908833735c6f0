/*
 * Backs a drop-down list of undo or redo steps: hovering selects the entries from the top down to
 * the pointer, releasing the button decides whether to run them, and Run plays that many steps on
 * the history.
 */
#include "qvwinmodels/actionlist.h"

#include <algorithm>

#include "qvundo/actionhistory.h"

namespace qv::windows {

CActionListModel::CActionListModel(CActionHistory* history, int mode, std::function<void()> step)
    : m_pHistory(history), m_nMode(mode), m_step(std::move(step)) {
  if (history) m_names = mode == 1 ? history->GetUndoNames() : history->GetRedoNames();
}

int CActionListModel::GetVisibleRows() const { return std::min(static_cast<int>(m_names.size()), kMaxVisibleRows); }

void CActionListModel::HoverEntry(int index) {
  // The selection is a count, so entry 0 selects 1 step; an index past the end counts as the last
  // entry, and a negative one leaves the selection as it was.
  if (m_names.empty() || index < 0) return;
  index = std::min(index, static_cast<int>(m_names.size()) - 1);
  m_nSelected = index + 1;
}

CString CActionListModel::GetCountText() const {
  const char* verb = m_nMode == 1 ? "Undo" : "Redo";
  CString text;
  if (m_nSelected == 0)
    text.Format("%s 0 action", verb);
  else
    text.Format("%s %d actions", verb, m_nSelected);
  return text;
}

CActionListModel::Outcome CActionListModel::OnLeftButtonUp(Place place) {
  // The first release is swallowed wherever it falls, so the list stays open until a second one.
  if (m_bFirstRelease) {
    m_bFirstRelease = FALSE;
    return Outcome::kStayOpen;
  }
  switch (place) {
    case Place::kOutside: return Outcome::kClose;
    case Place::kList:
    case Place::kCountBox: return Outcome::kRunAndClose;
    default: return Outcome::kStayOpen;
  }
}

int CActionListModel::Run() {
  if (!m_pHistory || m_nSelected == 0) return 0;
  if (!m_step) {
    if (m_nMode == 1)
      m_pHistory->UndoSteps(m_nSelected);
    else
      m_pHistory->RedoSteps(m_nSelected);
    return m_nSelected;
  }
  // One step at a time while the history has one to run.
  for (int i = 0; i < m_nSelected; ++i) {
    if ((m_nMode == 1 ? m_pHistory->GetUndoCount() : m_pHistory->GetRedoCount()) == 0) break;
    m_step();
  }
  return m_nSelected;
}

}  // namespace qv::windows
