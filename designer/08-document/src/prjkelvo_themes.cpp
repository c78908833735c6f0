// The descriptions of the installed Kelvo Graphics themes a project's
// controls take their style choices from: every installed theme read once
// per project, one description per installed theme in the installed
// order, so that a page's installed theme index names its description.
#include <algorithm>
#include <exception>

#include "qvdocument/prjdoc.h"
#include "qvdocument/prjkelvo.h"

int CPrjKelvo::LoadAllThemes(bool withProgress) const {
  if (m_bThemesLoaded) return 1;
  CFlashObj& log = const_cast<CFlashObj&>(m_manager);
  const auto installed = InstalledThemes();
  const bool progress = withProgress && !m_document.IsProgressShown();
  try {
    if (progress) {
      m_document.CloseCompileProgress();
      m_document.ShowProgress(static_cast<int>(installed.size()), 0);
      m_document.ResetProgress(static_cast<int>(installed.size()));
      m_document.SetProgressTitle("Progress");
      m_document.SetProgressText("Loading project themes...");
    }
    std::vector<ThemesInfo> loaded;
    for (const auto& [name, listedPath] : installed) {
      if (progress) m_document.StepProgress();
      CString path = FindInstalledThemePath(name);
      if (path.IsEmpty()) path = listedPath;
      // A file read before is not read again; its description stands in
      // this theme's place too, so that every installed index keeps naming
      // its own theme (a theme that does not read keeps an empty one).
      const auto before =
          std::find_if(loaded.begin(), loaded.end(), [&](const ThemesInfo& t) { return t.ThemeFile == path; });
      if (before != loaded.end()) {
        loaded.push_back(ThemesInfo(*before));
        continue;
      }
      ThemesInfo description;
      const CString error = description.LoadThemeXML(path);
      if (!error.IsEmpty()) {
        log.LogMessage(error, 0);
        description = ThemesInfo();
      }
      loaded.push_back(description);
    }
    if (progress) m_document.CloseCompileProgress();
    m_loadedThemes = std::move(loaded);
    for (ThemesInfo& description : m_loadedThemes) description.Document = &m_loadedThemes;
    m_bThemesLoaded = true;
    return 1;
  } catch (const std::exception&) {
    if (progress) m_document.CloseCompileProgress();
    log.LogMessage("Error while reading theme file", 0);
    return 0;
  }
}

const std::vector<ThemesInfo>* CPrjKelvo::ThemeDescriptions() const {
  if (!m_bThemesLoaded) LoadAllThemes(false);
  return &m_loadedThemes;
}
