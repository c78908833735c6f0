#include "qvwinmodels/themescan.h"

#include <algorithm>

#include "qvapp/appmsgbox.h"
#include "qvmodel/versioninfo.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/theme.h"

namespace qv::windows {

namespace {
constexpr const char kNone[] = "None";
}

CScanThemeModel::CScanThemeModel(CPrjDoc* document, const CString& panelType)
    : m_document(document), m_theme(std::make_unique<CTheme>()), m_panelType(panelType) {}

CScanThemeModel::~CScanThemeModel() = default;

void CScanThemeModel::OnInitDialog() {
  ListThemes();
  CollectPanelTypes();
  if (std::find(m_panelTypes.begin(), m_panelTypes.end(), m_panelType) == m_panelTypes.end() &&
      !m_panelTypes.empty()) {
    m_panelType = m_panelTypes.front();
    ListThemes();
  }
  if (!m_panelType.IsEmpty()) pnlSetCurrentPanelType(m_panelType);
  FillThemeCombo();
}

void CScanThemeModel::CollectPanelTypes() {
  m_panelTypes.clear();
  const int version = CVersionInfo().GetFileVersionNumber();
  char name[80] = {};
  for (int answer = pnlGetFirstPanelType(name, sizeof name); answer == PNL_OK && name[0];
       answer = pnlGetNextPanelType(name, sizeof name)) {
    const CString type(name);
    if (pnlGetShowInTargetListForPanel(type) && pnlGetTargetAppVersion(type) <= version && type != "ZDL-500" &&
        type != "ZDL-600")
      m_panelTypes.push_back(type);
    std::fill(std::begin(name), std::end(name), 0);
  }
}

void CScanThemeModel::ListThemes() {
  m_themes.clear();
  CStringArray names;
  if (!CTheme::ListThemeFiles(m_panelType, &names, nullptr) || names.GetSize() == 0) return;
  // Sorted without regard to case, "None" first, each once.
  std::vector<CString> sorted;
  for (const CString& name : names)
    if (name.CompareNoCase(kNone) != 0) sorted.push_back(name);
  std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  sorted.erase(std::unique(sorted.begin(), sorted.end(),
                           [](const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }),
               sorted.end());
  m_themes.push_back(kNone);
  m_themes.insert(m_themes.end(), sorted.begin(), sorted.end());
}

void CScanThemeModel::FillThemeCombo() {
  if (m_themes.empty()) return;
  if (std::find(m_themes.begin(), m_themes.end(), m_currentTheme) == m_themes.end()) m_currentTheme = m_themes.front();
  LoadTheme();
}

bool CScanThemeModel::LoadTheme() {
  m_theme->SetName(m_currentTheme);
  m_theme->SetPanelTypeName(m_panelType);
  if (m_currentTheme.CompareNoCase(kNone) == 0) return true;
  return m_theme->Load() != FALSE;
}

void CScanThemeModel::UnloadTheme() {
  m_theme->DeleteStyles();
  m_theme->DeleteGraphics();
  m_theme->SetName(CString());
  m_currentTheme.Empty();
}

int CScanThemeModel::GetPanelTypeRow() const {
  const auto at = std::find(m_panelTypes.begin(), m_panelTypes.end(), m_panelType);
  return at == m_panelTypes.end() ? -1 : static_cast<int>(at - m_panelTypes.begin());
}

int CScanThemeModel::GetThemeRow() const {
  const auto at = std::find(m_themes.begin(), m_themes.end(), m_currentTheme);
  return at == m_themes.end() ? -1 : static_cast<int>(at - m_themes.begin());
}

void CScanThemeModel::OnPanelTypeSelChange(int row) {
  if (row < 0 || row >= static_cast<int>(m_panelTypes.size())) return;
  const CString chosen = m_panelTypes[static_cast<size_t>(row)];
  if (chosen == m_panelType) return;
  UnloadTheme();
  m_panelType = chosen;
  pnlSetCurrentPanelType(m_panelType);
  ListThemes();
  FillThemeCombo();
}

void CScanThemeModel::OnThemeSelChange(int row) {
  if (row < 0 || row >= static_cast<int>(m_themes.size())) return;
  const CString chosen = m_themes[static_cast<size_t>(row)];
  if (chosen == m_currentTheme) return;
  const CString previous = m_currentTheme;
  m_theme->DeleteStyles();
  m_theme->DeleteGraphics();
  m_currentTheme = chosen;
  if (!LoadTheme()) {
    CString text;
    text.Format(kMissingTheme, chosen.GetString());
    AppMessageBox(text, MB_OK);
    m_currentTheme = previous;
    ListThemes();
    FillThemeCombo();
  }
}

int CScanThemeModel::ScanLoaded() {
  if (m_currentTheme.IsEmpty() || m_currentTheme.CompareNoCase(kNone) == 0) return 0;
  m_theme->WriteMissingGraphicsReport();
  return 1;
}

int CScanThemeModel::OnScanTheme() { return ScanLoaded(); }

int CScanThemeModel::OnScanPanelType() {
  if (m_themes.empty()) return 0;
  const CString saved = m_currentTheme;
  int scanned = 0;
  const std::vector<CString> themes = m_themes;
  for (const CString& theme : themes) {
    UnloadTheme();
    m_currentTheme = theme;
    if (LoadTheme()) scanned += ScanLoaded();
  }
  if (m_currentTheme != saved) {
    UnloadTheme();
    m_currentTheme = saved;
    LoadTheme();
  }
  return scanned;
}

int CScanThemeModel::OnScanAll() {
  if (m_panelTypes.empty()) return 0;
  if (AppMessageBox(kScanAllQuestion, MB_YESNO) != IDYES) return 0;
  const CString savedType = m_panelType, savedTheme = m_currentTheme;
  int scanned = 0;
  for (const CString& type : m_panelTypes) {
    m_panelType = type;
    pnlSetCurrentPanelType(type);
    ListThemes();
    const std::vector<CString> themes = m_themes;
    for (const CString& theme : themes) {
      UnloadTheme();
      m_currentTheme = theme;
      if (LoadTheme()) scanned += ScanLoaded();
    }
  }
  if (m_panelType != savedType || m_currentTheme != savedTheme) {
    UnloadTheme();
    m_panelType = savedType;
    pnlSetCurrentPanelType(savedType);
    ListThemes();
    m_currentTheme = savedTheme;
    LoadTheme();
  }
  AppMessageBox(kScanDone, MB_OK);
  return scanned;
}

void CScanThemeModel::OnClose() { UnloadTheme(); }

}  // namespace qv::windows
