// The project's list of Kelvo Graphics themes (the theme file names its
// pages may use) and the trimming of the international standard theme's
// fonts before it is packed into compiled output.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "qvcore/atomicfile.h"
#include "qvcore/paths.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"
#include "qvmodel/pathname.h"

// Keeps the project's themes as paths in m_themes and reads the matching rows from the property
// tree under m_pProjectSWF; nothing here copies one to the other. Lookups by name compare the file
// name part of a path, lookups in the tree compare the whole path, and -1 means not found.
// Reassigning pages looks the new name up in m_themes, so the list must hold that theme first.
// Setting a path past the end appends it, whatever the index was. Trimming works on a theme file
// on disk and touches neither list.
void CPrjDoc::SetProjectThemePath(const CString& path, int index) {
  if (index < 0) return;
  if (static_cast<size_t>(index) < m_themes.size())
    m_themes[static_cast<size_t>(index)] = path;
  else
    m_themes.push_back(path);
}

CString CPrjDoc::GetProjectThemeName(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_themes.size()) return CString();
  return m_themes[static_cast<size_t>(index)];
}

int CPrjDoc::FindProjectThemeIndex(const CString& name) const {
  if (name.IsEmpty()) return -1;
  for (size_t i = 0; i < m_themes.size(); ++i)
    if (CPathName(m_themes[i]).GetFileName() == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Accepts a null node, so lookups can be chained without a check at each level.
const CProperty* RowBelow(const CProperty* node, const char* name) {
  return node ? node->FindPropertyByName(name, 1) : nullptr;
}

// The "Path" row of the project's theme item of a number.
const CProperty* ThemeItemPath(const CProperty* themes, int number) {
  CString label;
  label.Format("Theme uid=\"%d\"", number);
  const CProperty* item = themes ? themes->FindPropertyByName(label, 1) : nullptr;
  return RowBelow(item, "Path");
}

}  // namespace

// The result is a position in the installed list, not in m_themes. A project with no themes gets
// -1 even when the name is installed.
int CPrjDoc::FindInstalledTheme(const CString& name) const {
  if (name.IsEmpty() || m_themes.empty()) return -1;
  const std::vector<qv::document::InstalledTheme> installed = qv::document::InstalledThemes(*this);
  for (size_t i = 0; i < installed.size(); ++i)
    if (installed[i].first == name) return static_cast<int>(i);
  return -1;
}

// A negative index gives 0 without a lookup, while an index past the end falls back to the
// project's first theme. With two themes, index 5 is looked up as index 0.
int CPrjDoc::GetInstalledThemeIndex(int index) const {
  if (index < 0) return 0;
  if (m_themes.empty()) return -1;
  if (static_cast<size_t>(index) >= m_themes.size()) index = 0;
  return FindInstalledTheme(CPathName(m_themes[static_cast<size_t>(index)]).GetFileName());
}

int CPrjDoc::GetProjectThemeId() const {
  const CProperty* theme = RowBelow(m_pProjectSWF ? m_pProjectSWF->PropertyRoot : nullptr, "ProjectTheme");
  return theme ? FindProjectThemeIndex(theme->GetValue()) : -1;
}

CString CPrjDoc::GetProjectThemeListText() const {
  const CProperty* root = m_pProjectSWF ? m_pProjectSWF->PropertyRoot : nullptr;
  CString text;
  const CProperty* themes = RowBelow(root, "Themes");
  // A missing NumThemes row makes the count -1, so the loop does not run and the text stays empty.
  // Numbers without a Path row are skipped, so a place in the text need not equal the theme's
  // number.
  for (int n = 0, count = GetProjectThemeCount(); n < count; ++n)
    if (const CProperty* path = ThemeItemPath(themes, n)) text += path->GetValue() + ";";
  return text;
}

int CPrjDoc::GetProjectThemeCount() const {
  const CProperty* count = RowBelow(m_pProjectSWF ? m_pProjectSWF->PropertyRoot : nullptr, "NumThemes");
  return count ? std::atoi(count->GetValue().GetString()) : -1;
}

int CPrjDoc::FindProjectThemeEntry(const CString& path) const {
  const CProperty* themes = RowBelow(m_pProjectSWF ? m_pProjectSWF->PropertyRoot : nullptr, "Themes");
  for (int n = 0, count = GetProjectThemeCount(); n < count; ++n)
    if (const CProperty* entry = ThemeItemPath(themes, n); entry && entry->GetValue() == path) return n;
  return -1;
}

void CPrjDoc::ReassignPageThemes(const CProperty& property, const CString& oldName, const CString& newName) {
  // An empty newName means the choice was made in the property itself, so its value and selected
  // index are taken. A given name has no such choice and goes with -1.
  const CString name = newName.IsEmpty() ? property.GetValue() : newName;
  const int choice = newName.IsEmpty() ? property.GetSelectedIndex() : -1;
  CPrjDocIterator it(this);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage() || page->GetPageName() == CPrjItem::kDummyFlashPage) continue;
    CProperty* tree = page->GetFlashContainer().GetPagePropertyTree();
    CProperty* id = tree ? tree->FindPropertyByName("ThemeID", 1) : nullptr;
    // Only pages still on the old theme are moved; pages with another theme keep it.
    if (!id || id->GetValue() != oldName) continue;
    id->SetSavedValue(oldName);
    id->SetValue(name);
    id->SetSelectedIndex(choice);
    page->SetThemeIndex(FindProjectThemeIndex(name));
    // The page's tree changed: it is written with the next save.
    page->SetModified(TRUE);
  }
}

void CPrjDoc::TrimThemeFonts(const CString& path) {
  // The backup beside the file marks a theme trimmed before.
  CString backup = path;
  backup.Replace(".xml", "_original.xml");
  std::error_code ec;
  // A path without ".xml" leaves the backup name equal to the path, and the copy below would then
  // have no separate target.
  if (backup == path || std::filesystem::exists(qv::NativePath(backup), ec)) return;
  std::string text;
  {
    std::ifstream in(qv::NativePath(path), std::ios::binary);
    if (!in) {
      LogMessage(CString(std::generic_category().message(errno).c_str()));
      return;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  if (text.find("Standard Theme International") == std::string::npos) return;
  const size_t fonts = text.find("<Fonts");
  if (fonts == std::string::npos) return;
  const size_t name = text.find("</FontName", fonts);
  const size_t end = text.find("</Fonts>", fonts);
  // The first closing FontName must lie inside the Fonts element, or the cut below would run past
  // its end.
  if (name == std::string::npos || end == std::string::npos || name > end) return;
  // Keeps the text up to the end of the first font name and closes the elements again, so a list
  // of fonts A, B and C shrinks to A alone.
  const std::string replacement = text.substr(fonts, name - fonts) + "</FontName></Library></Fonts>";
  // The 8 is the length of "</Fonts>", so the old closing tag is replaced too.
  text.replace(fonts, end + 8 - fonts, replacement);
  const size_t theme = text.find("</Theme>");
  if (theme == std::string::npos) return;  // the file stays as it was
  // The backup is made before the theme is written; if the copy fails, the theme is left
  // untouched.
  std::filesystem::copy_file(qv::NativePath(path), qv::NativePath(backup),
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    CString line;
    line.Format("Unhandled exception while parsing theme file %s", path.GetString());
    LogMessage(line);
    return;
  }
  // The trimmed theme replaces the file whole.
  if (!qv::WriteFileAtomically(qv::NativePath(path), std::string_view(text).substr(0, theme + 8)).empty()) {
    CString line;
    line.Format("Unhandled exception while parsing theme file %s", path.GetString());
    LogMessage(line);
  }
}
