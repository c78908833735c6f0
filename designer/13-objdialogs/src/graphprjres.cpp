/*
 * Keeps the list of picture names a graphic page can choose from, taken from the edited theme or
 * else from the project, and passes the user's choice back to the page. Single mode tracks one
 * index, while multiple mode also keeps a mark for each entry and the order in which entries were
 * picked. Those are indices into the name list, so FillList resets them whenever it rebuilds the
 * names, and OnConfirm later turns the pick order into file names.
 */
#include "qvobjdialogs/graphprjres.h"

#include <algorithm>

#include <string>

#include "qvcore/paths.h"
#include "qvdocument/resourceitem.h"
#include "qvthemes/theme.h"

namespace qv::objdialogs {

void CGraphPrjRes::FillList() {
  m_names.clear();
  m_nSelection = -1;
  if (const CTheme* theme = m_page.GetEditedTheme()) {
    // A theme's style takes the theme's graphics.
    CStringArray graphics;
    theme->FillGraphicList(graphics);
    for (const CString& name : graphics) {
      // Names differing only in case count as one, and the first spelling met is kept.
      const bool known = std::any_of(m_names.begin(), m_names.end(),
                                     [&](const CString& held) { return held.CompareNoCase(name) == 0; });
      if (!name.IsEmpty() && !known) m_names.push_back(name);
    }
    std::sort(m_names.begin(), m_names.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  } else {
    m_names = CObjectGraphicPage::ProjectPictureNames(m_page.GetDocument());
  }
  m_selected.assign(m_names.size(), FALSE);
  m_order.clear();
  const CString picture = qv::FileNameOf(m_page.GetImageFile());
  if (m_names.empty() || picture.IsEmpty()) return;
  // The first entry that begins with the picture's name wins, ignoring case, so "pump" selects
  // "Pump.bmp". The length test rules out entries shorter than the picture's name.
  for (size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i].GetLength() >= picture.GetLength() &&
        m_names[i].Left(picture.GetLength()).CompareNoCase(picture) == 0) {
      m_nSelection = static_cast<int>(i);
      if (!m_bSingle) {
        m_selected[i] = TRUE;
        m_order = {static_cast<int>(i)};
      }
      return;
    }
}

// In multiple mode the marks and pick order survive unless clear is set. Single mode looks the
// page's picture up again, this time by its whole name.
void CGraphPrjRes::SyncSelection(BOOL clear) {
  m_nSelection = -1;
  if (!m_bSingle) {
    if (clear) {
      m_selected.assign(m_names.size(), FALSE);
      m_order.clear();
    }
    return;
  }
  if (clear) return;
  const CString picture = qv::FileNameOf(m_page.GetImageFile());
  for (size_t i = 0; i < m_names.size(); ++i)
    if (!picture.IsEmpty() && m_names[i].CompareNoCase(picture) == 0) m_nSelection = static_cast<int>(i);
}

void CGraphPrjRes::OnSelchangeResourceCombo(int index) {
  if (index < 0 || index >= static_cast<int>(m_names.size())) return;
  m_nSelection = index;
  // Read before SetImageFile replaces it, because OnThemeGraphicChosen needs the old name; it
  // stays empty if the image was not a resource.
  const CString previous = m_page.GetImageResource() ? m_page.GetImageFile() : CString();
  m_page.SetImageFile(m_names[static_cast<size_t>(index)]);
  m_page.SetImageChosen(FALSE);
  m_page.SetTakeColoursFromImage(TRUE);
  m_page.UpdateImage();
  m_page.GetDialog().ApplyChanges(0);
  m_page.OnThemeGraphicChosen(previous);
  m_page.OnResourceSelected();
}

void CGraphPrjRes::OnSelchangeResourceList(const std::vector<int>& selected, int caret) {
  m_selected.assign(m_names.size(), FALSE);
  for (int index : selected)
    if (index >= 0 && index < static_cast<int>(m_names.size())) m_selected[static_cast<size_t>(index)] = TRUE;
  // The selected entries before the first one already picked.
  int before = 0;
  for (int index : selected) {
    if (std::find(m_order.begin(), m_order.end(), index) != m_order.end()) break;
    ++before;
  }
  // With more than two entries selected and at least two of them ahead of the first known pick,
  // list order replaces pick order: picks {3} and selection {0, 1, 3} become {0, 1, 3}. Otherwise
  // new entries go to the end and deselected ones drop out, so {3} with {1, 3} becomes {3, 1}.
  if (selected.size() > 2 && before > 1) {
    m_order = selected;
  } else {
    for (int index : selected)
      if (std::find(m_order.begin(), m_order.end(), index) == m_order.end()) m_order.push_back(index);
    std::erase_if(m_order,
                  [&](int index) { return std::find(selected.begin(), selected.end(), index) == selected.end(); });
  }
  int shown = -1;
  // The caret entry is previewed if it is still selected, otherwise the latest pick; an empty
  // selection clears the image file.
  if (std::find(m_order.begin(), m_order.end(), caret) != m_order.end())
    shown = caret;
  else if (!selected.empty() && !m_order.empty())
    shown = m_order.back();
  m_page.SetImageFile(shown >= 0 && shown < static_cast<int>(m_names.size()) ? m_names[static_cast<size_t>(shown)]
                                                                             : CString());
  m_page.UpdateImage();
  m_page.OnResourceSelected();
  m_bConfirmEnabled = TRUE;
}

void CGraphPrjRes::OnConfirm() {
  std::vector<CString> confirmed;
  // Follows pick order rather than list order, skipping indices outside the list.
  for (int index : m_order)
    if (index >= 0 && index < static_cast<int>(m_names.size()))
      confirmed.push_back(m_names[static_cast<size_t>(index)]);
  m_page.SetConfirmedFiles(confirmed);
  m_page.OnFilesConfirmed();
  m_page.SelectToolStartingWith("Animation Frame List");
}

}  // namespace qv::objdialogs
