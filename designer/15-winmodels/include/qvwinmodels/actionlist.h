// The undo and redo list: the drop-down of the Undo and Redo tool bar
// buttons that shows the steps of a history by name, newest first. Moving
// the mouse down the list selects the first N entries and shows the count;
// a click runs N undo (or redo) steps at once and closes the list. The
// window (a small list under the button) forwards the mouse to this model.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CActionHistory;

namespace qv::windows {

class CActionListModel {
 public:
  static constexpr int kMaxVisibleRows = 5;
  // Mode 1 undo, 0 redo; the history (null: an empty list). Each step
  // selected is run by `step` when given (the undo or redo of the history's
  // owner, which tells its views what the step put back), else by the
  // history itself.
  CActionListModel(CActionHistory* history, int mode, std::function<void()> step = {});

  // The entries: the steps' names, newest first.
  const std::vector<CString>& GetNames() const { return m_names; }
  int GetMode() const { return m_nMode; }
  // The list shows up to five rows; with more it scrolls.
  int GetVisibleRows() const;
  BOOL HasScrollBar() const { return static_cast<int>(m_names.size()) > kMaxVisibleRows; }

  // The mouse over the entry (-1: over no entry): the entries from the
  // first to that one are selected.
  void HoverEntry(int index);
  int GetSelectedCount() const { return m_nSelected; }
  BOOL IsSelected(int index) const { return index >= 0 && index < m_nSelected; }
  // "Undo 0 action" at first, then "Undo %d actions" (the redo twins).
  CString GetCountText() const;

  // Where a left button came up.
  enum class Place { kList, kCountBox, kScrollStrip, kElsewhereInside, kOutside };
  enum class Outcome { kStayOpen, kClose, kRunAndClose };
  // The release of the press that opened the list is ignored; a release
  // on the list or the count box runs the selected steps, outside closes,
  // in the scroll strip or elsewhere inside the list stays open.
  Outcome OnLeftButtonUp(Place place);
  // The window saw no release of the opening press (the button that was
  // pressed took it): the next release decides.
  void OpeningReleaseTaken() { m_bFirstRelease = FALSE; }
  // Runs the selected steps (none while nothing is selected); the number
  // run.
  int Run();

 private:
  CActionHistory* m_pHistory;
  int m_nMode;
  std::function<void()> m_step;
  std::vector<CString> m_names;
  int m_nSelected = 0;
  BOOL m_bFirstRelease = TRUE;
};

}  // namespace qv::windows
