/*
 * Edits one list of navigation names per direction, showing a single direction at a time. m_shown
 * is the working copy of the current direction's list and m_names holds the offered names not in
 * it, so adding and removing move a name between the two. Each edit ends in StoreShownList, and
 * switching direction stores the old list before it loads the new one. Selections are indexes into
 * these two lists, with -1 for none.
 */
#include "qvobjdialogs/navforward.h"

#include <algorithm>
#include <utility>

#include "qvui/msgbox.h"

namespace qv::objdialogs {

namespace {

bool Holds(const std::vector<CString>& list, const CString& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

void CDlgNavigationOptions::OnInitDialog() {
  m_direction = kUp;
  m_shown.clear();
  for (const CString& entry : m_lists[kUp])
    if (!entry.IsEmpty() && !Holds(m_shown, entry)) m_shown.push_back(entry);
  m_entrySelection = -1;
  FillNames();
}

void CDlgNavigationOptions::FillNames() {
  m_names.clear();
  for (const CString& name : m_offered) {
    if (Holds(m_shown, name)) continue;
    // Ordering ignores letter case while Holds compares exactly, so "Menu" and "MENU" are two
    // names that sort side by side.
    const auto at = std::upper_bound(m_names.begin(), m_names.end(), name,
                                     [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    m_names.insert(at, name);
  }
  m_nameSelection = -1;
}

void CDlgNavigationOptions::OnDirection(int direction) {
  // StoreShownList takes no direction, so it has to run while m_direction still names the list
  // being left.
  StoreShownList();
  m_direction = static_cast<int>(Slot(direction));
  m_shown = m_lists[Slot(direction)];
  m_entrySelection = -1;
  FillNames();
}

void CDlgNavigationOptions::OnAdd() {
  if (m_nameSelection < 0 || m_nameSelection >= static_cast<int>(m_names.size())) return;
  m_shown.push_back(m_names[static_cast<size_t>(m_nameSelection)]);
  m_names.erase(m_names.begin() + m_nameSelection);
  m_nameSelection = -1;
  StoreShownList();
}

void CDlgNavigationOptions::OnRemove() {
  if (m_entrySelection < 0 || m_entrySelection >= static_cast<int>(m_shown.size())) return;
  // A copy, because erase destroys the element before the name goes back among m_names.
  const CString entry = m_shown[static_cast<size_t>(m_entrySelection)];
  m_shown.erase(m_shown.begin() + m_entrySelection);
  const auto at = std::upper_bound(m_names.begin(), m_names.end(), entry,
                                   [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  m_names.insert(at, entry);
  m_entrySelection = -1;
  StoreShownList();
}

int CDlgNavigationOptions::FindEntryStartingWith(const CString& text) const {
  for (size_t i = 0; i < m_shown.size(); ++i)
    if (m_shown[i].GetLength() >= text.GetLength() && m_shown[i].Left(text.GetLength()).CompareNoCase(text) == 0)
      return static_cast<int>(i);
  return -1;
}

void CDlgNavigationOptions::OnMoveUp() {
  if (m_entrySelection <= 0 || m_entrySelection >= static_cast<int>(m_shown.size())) return;
  const auto at = static_cast<size_t>(m_entrySelection);
  const CString entry = m_shown[at];
  m_shown.erase(m_shown.begin() + static_cast<std::ptrdiff_t>(at));
  m_shown.insert(m_shown.begin() + static_cast<std::ptrdiff_t>(at - 1), entry);
  m_entrySelection = FindEntryStartingWith(entry);
  StoreShownList();
}

void CDlgNavigationOptions::OnMoveDown() {
  if (m_entrySelection < 0 || m_entrySelection + 1 >= static_cast<int>(m_shown.size())) return;
  const auto at = static_cast<size_t>(m_entrySelection);
  const CString entry = m_shown[at];
  m_shown.erase(m_shown.begin() + static_cast<std::ptrdiff_t>(at));
  // The index counts after the erase: with {A, B, C} and A selected, erasing leaves {B, C} and
  // inserting at 1 gives {B, A, C}. The guard above keeps at + 1 within the shortened list.
  m_shown.insert(m_shown.begin() + static_cast<std::ptrdiff_t>(at + 1), entry);
  m_entrySelection = FindEntryStartingWith(entry);
  StoreShownList();
}

}  // namespace qv::objdialogs
