/*
 * Works out what a control browser shows from the control library: its folders, the entries of a
 * category and the favorites. A favorite is held twice, as a flag on the library entry and as a
 * name in the library's own list, so adding and removing touch both. The DataSources category is
 * kept out of folders, roots and entries.
 */
#include "qvwinmodels/controlbrowser.h"

void CControlBrowserModel::FillFolders(qv::windows::CFolderBarModel& folders) const {
  folders.RemoveAllFolders();
  // Stays 0 when no folder is appended; otherwise the last one appended ends up selected.
  int last = 0;
  for (const CString& name : m_library.GetCategories()) {
    if (name == "DataSources") continue;
    last = folders.AppendFolder(name, 0);
  }
  folders.SelectFolder(last);
}

std::vector<CControlBrowserModel::Item> CControlBrowserModel::FillCategory(int categoryIndex) {
  std::vector<Item> items;
  const CString category = m_library.GetCategoryName(categoryIndex);
  if (category.IsEmpty() || category == "DataSources") return items;
  const bool favorites = categoryIndex == m_library.GetCategoryIndex("Favorites");
  for (int i = 0; i < m_library.GetControlCount(); ++i) {
    CFlashCtrlProp* entry = m_library.GetControl(i);
    // Brings the flag in line with the stored names, but only while Favorites is being filled.
    if (favorites && m_library.FindFavorite(entry->m_strControlName) >= 0) entry->m_bFavorite = 1;
    if (entry->m_strCategory != category && !(favorites && entry->m_bFavorite)) continue;
    // This is the entry's index in the whole library, not its place in the result: entry 7 gets 7
    // even when listed first.
    if (!favorites) entry->m_nImageIndex = i;
    items.push_back({entry->m_strControlName, entry->m_strThumbnailPath, entry->m_bFavorite != 0});
  }
  return items;
}

int CControlBrowserModel::AddToFavorites(const std::vector<CString>& names) {
  int added = 0;
  for (const CString& name : names) {
    CFlashCtrlProp* entry = m_library.GetControlByName(name);
    if (!entry || entry->m_bIsDataSourceControl) continue;
    if (entry->m_bFavorite || m_library.FindFavorite(name) >= 0) break;
    entry->m_bFavorite = 1;
    m_library.AddFavorite(name);
    ++added;
  }
  return added;
}

void CControlBrowserModel::RemoveFromFavorites(const std::vector<CString>& names) {
  for (const CString& name : names) {
    if (CFlashCtrlProp* entry = m_library.GetControlByName(name)) entry->m_bFavorite = 0;
    // Done even when the library has no such control, so a leftover name can still be removed.
    m_library.RemoveFavorite(name);
  }
}

std::vector<CString> CControlBrowserModel::TreeRoots() const {
  std::vector<CString> roots;
  for (const CString& name : m_library.GetCategories())
    if (name != "DataSources") roots.push_back(name);
  return roots;
}

bool CControlBrowserModel::IsUserControl(const CFlashCtrlProp& entry) {
  return entry.m_strDescFile.Find("Pelix/UserCtrls/") >= 0 || entry.m_strDescFile.Find("Pelix\\UserCtrls\\") >= 0;
}

std::vector<CString> CControlBrowserModel::UserControls(const std::vector<CString>& names, const CString& category) {
  std::vector<CString> users;
  for (const CString& name : names) {
    // Favorites gathers entries of other categories, so its name is not used to narrow the search.
    const CFlashCtrlProp* entry = m_library.FindControl(name, category == "Favorites" ? CString() : category);
    if (entry && IsUserControl(*entry)) users.push_back(name);
  }
  return users;
}

bool CControlBrowserModel::CanBeFavorite(const CString& name) {
  const CFlashCtrlProp* entry = m_library.GetControlByName(name);
  return entry && !entry->m_bIsDataSourceControl;
}
