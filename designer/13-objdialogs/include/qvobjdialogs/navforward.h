// The "Navigation Forward List" dialog without its window: the four
// forward lists of one push button or navigation slider (directions in
// the dialog's order up, left, down, right; element 0 of a list is the
// direction's target object), the direction shown, and the navigation
// names not yet in the shown list.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "qvcore/cstring.h"

namespace qv::objdialogs {

class CDlgNavigationOptions {
 public:
  enum Direction { kUp = 0, kLeft = 1, kDown = 2, kRight = 3 };

  void SetForwardList(int direction, const std::vector<CString>& list) { m_lists[Slot(direction)] = list; }
  const std::vector<CString>& GetForwardList(int direction) const { return m_lists[Slot(direction)]; }
  void SetNavigationNames(const std::vector<CString>& names) { m_offered = names; }

  // The window opens on the up list: its entries in order without empty
  // ones and repeats, and the names not in it.
  void OnInitDialog();
  // Another direction chosen: the shown list is kept, the chosen one shown
  // as it is.
  void OnDirection(int direction);
  // ">>" (or a double click in the names): the current name goes to the
  // end of the shown list. "<<" (or a double click in the list): the
  // current entry goes back to the names.
  void OnAdd();
  void OnRemove();
  // The current entry one place up or down (it stays current).
  void OnMoveUp();
  void OnMoveDown();

  void SelectName(int index) { m_nameSelection = index; }
  void SelectEntry(int index) { m_entrySelection = index; }
  int GetDirection() const { return m_direction; }
  // The shown list and the names (sorted, letter case aside) with their
  // current items (-1 none).
  const std::vector<CString>& GetShownList() const { return m_shown; }
  const std::vector<CString>& GetNames() const { return m_names; }
  int GetEntrySelection() const { return m_entrySelection; }
  int GetNameSelection() const { return m_nameSelection; }

 private:
  static size_t Slot(int direction) { return static_cast<size_t>(direction < 0 || direction > 3 ? 0 : direction); }
  void FillNames();
  void StoreShownList() { m_lists[Slot(m_direction)] = m_shown; }
  // The first entry beginning with the text (letter case aside).
  int FindEntryStartingWith(const CString& text) const;

  std::array<std::vector<CString>, 4> m_lists;
  std::vector<CString> m_offered, m_shown, m_names;
  int m_direction = kUp;
  int m_entrySelection = -1, m_nameSelection = -1;
};

class CDlgNavigationProps;

// The window side of the dialog: shows it, lets the designer edit the
// lists and answers IDOK or IDCANCEL.
using NavigationOptionsPresenter = std::function<int(CDlgNavigationOptions& dialog)>;
// The window side of the "Navigation" dialog (navprops.h): shows it, lets
// the designer edit it and answers IDOK or IDCANCEL.
using NavigationPropsPresenter = std::function<int(CDlgNavigationProps& dialog)>;

// The windows of the two navigation dialogs, handed by the window that
// runs them (the frame for an object's own navigation command, the
// property dialog's window for its "Navigation" page). A dialog without
// its window tells the designer and leaves the values as they were.
struct NavigationDialogWindows {
  NavigationPropsPresenter props;
  NavigationOptionsPresenter options;
};

}  // namespace qv::objdialogs
