/*
 * The installed themes are turned into rows for a selection dialog, and a chosen row is turned
 * back into a theme name, its index among the installed themes and its path. A negative row stands
 * for the default row throughout. The preview image is found by searching the theme file's text
 * for its element.
 */
#include "qvwinmodels/themeselect.h"

#include "qvcore/filetext.h"
#include "qvkelvo/themesinfo.h"
#include "qvmodel/pathname.h"

CThemeSelectModel::CThemeSelectModel(Installed installed, const CString& prompt)
    : m_installed(std::move(installed)), m_prompt(prompt) {
  m_bDefaultMode = m_prompt.IsEmpty();
  if (m_bDefaultMode) m_prompt = kDefaultPrompt;
  std::size_t next = 0;
  // With a prompt given, switchable S1 and S2 and others N1 and N2 in the order S1, N1, N2, S2
  // give the rows S1, S2, N2, N1: the others come out in reverse. Without a prompt only S1 and S2
  // are listed.
  for (const auto& [name, path] : m_installed) {
    if (IsThemeSwitchable(path)) {
      m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(next), Row{name, GetThemeGroup(path)});
      if (name == kDefaultTheme) {
        m_nDefaultIndex = static_cast<int>(next);
        m_bDefaultFound = true;
        m_strDefaultThemePath = path;
      }
      ++next;
    } else if (!m_bDefaultMode) {
      // Listed at the row the next switchable theme takes, which stays
      // where it is: these end after the switchable ones.
      m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(next), Row{name, GetThemeGroup(path)});
      if (name == "RX_Halden") {
        m_nDefaultIndex = static_cast<int>(next);
        m_bDefaultFound = true;
      }
    }
  }
}

CString CThemeSelectModel::RowTheme(int selectedRow) const {
  const int row = selectedRow >= 0 ? selectedRow : m_nDefaultIndex;
  return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(row)].name : CString();
}

// The index stored is the position in m_installed, which differs from the row. It is left
// unchanged when no name matches.
void CThemeSelectModel::Choose(int selectedRow) {
  m_strSelectedTheme = RowTheme(selectedRow);
  for (std::size_t i = 0; i < m_installed.size(); ++i)
    if (m_installed[i].first == m_strSelectedTheme) {
      m_nSelectedIndex = static_cast<int>(i);
      break;
    }
}

CString CThemeSelectModel::PreviewThemeOf(int selectedRow) const {
  const CString name = RowTheme(selectedRow);
  for (const auto& [installed, path] : m_installed)
    if (installed == name) return path;
  return CString();
}

// The path is handed out once; a second call returns an empty one.
CString CThemeSelectModel::TakeDefaultThemePath() {
  CString path = m_strDefaultThemePath;
  m_strDefaultThemePath.Empty();
  return path;
}

CString CThemeSelectModel::PreviewImagePath(const CString& themePath) {
  // Theme files are small; a larger one is not read.
  CString text;
  if (!qv::ReadFileText(themePath, 16u << 20, text)) return CString();
  const int open = text.Find("<PreviewImage");
  const int close = text.Find("</PreviewImage>");
  if (open < 0 || close < 0 || close < open) return CString();
  // The closing tag is left out, so "<PreviewImage>a.png</PreviewImage>" becomes
  // "<PreviewImage>a.png", and the text after the first '>' is the path relative to the theme's
  // folder.
  const CString element = text.Mid(open, close - open);
  const int content = element.Find('>');
  if (content < 0) return CString();
  CString relative = element.Mid(content + 1);
  relative.Trim();
  if (relative.IsEmpty()) return CString();
  const CPathName theme(themePath);
  return theme.GetDirectory() + "/" + relative;
}
