// The theme and style name dialogs' models.
#include "qvthemes/themenamedialogs.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/versioninfo.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/theme.h"

namespace fs = std::filesystem;

namespace qv::themes {

namespace {

// TRUE when an entry of the folder (a file or a folder) has the text as its
// name without extension.
BOOL FolderHasTitle(const CString& folder, const CString& title) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(qv::NativePath(folder), ec))
    if (qv::FromNativePath(entry.path().stem().string()) == title) return TRUE;
  return FALSE;
}

}  // namespace

BOOL HasForbiddenNameCharacter(const CString& text) { return text.FindOneOf(kForbiddenNameCharacters) >= 0; }

CString ForbiddenNameCharactersMessage(const char* what) {
  return CString(what) + " can't contain any of the following characters:\n\n\t\t" + kForbiddenNameCharacters;
}

std::vector<CString> TargetPanelTypes() {
  std::vector<CString> types;
  const int version = CVersionInfo().GetFileVersionNumber();
  char buffer[81] = {};
  if (pnlGetFirstPanelType(buffer, sizeof buffer) != PNL_OK) return types;
  while (buffer[0]) {
    const CString name(buffer);
    if (pnlGetShowInTargetListForPanel(name) && pnlGetTargetAppVersion(name) <= version) types.push_back(name);
    buffer[0] = 0;
    if (pnlGetNextPanelType(buffer, sizeof buffer) != PNL_OK) break;
  }
  return types;
}

// ---- Enter New Theme Name -------------------------------------------------------------------------------

void CThemeNameModel::Open() {
  m_panelTypes = TargetPanelTypes();
  for (const CString& type : m_panelTypes)
    if (type == m_strPanelType) return;
  if (!m_panelTypes.empty()) m_strPanelType = m_panelTypes.front();
}

void CThemeNameModel::ChoosePanelType(const CString& panelType) {
  m_strPanelType = panelType;
  const std::optional<CString> folder =
      m_strLibrary.IsEmpty() ? std::nullopt : qv::ConfinedJoin(m_strLibrary, panelType);
  m_strFolder = folder ? *folder : CString();
}

CString CThemeNameModel::GetLocationText() const { return "In:  " + qv::JoinPath(m_strFolder, m_strName); }

BOOL CThemeNameModel::Accept(const CString& text) {
  if (HasForbiddenNameCharacter(text)) {
    AppMessageBox(ForbiddenNameCharactersMessage("A theme name"), MB_OK);
    return FALSE;
  }
  if (text.IsEmpty()) return FALSE;
  if (text == "None") {
    AppMessageBox("Illegal theme name! Please enter a different name.", MB_OK);
    return FALSE;
  }
  if (FolderHasTitle(m_strFolder, text)) {
    AppMessageBox("A file with the name you specified already exists. Please enter a different name.", MB_OK);
    return FALSE;
  }
  m_strName = text.Left(kMaxNameLength);
  return TRUE;
}

// ---- Enter New Theme Style Name -----------------------------------------------------------------------

BOOL CThemeStyleNameModel::Accept(const CString& text) {
  if (text.IsEmpty()) {
    AppMessageBox("Please enter a theme style name", MB_OK);
    return FALSE;
  }
  if (HasForbiddenNameCharacter(text)) {
    AppMessageBox(ForbiddenNameCharactersMessage("A theme style name"), MB_OK);
    return FALSE;
  }
  if (text == "None") {
    AppMessageBox("Illegal theme style name! Please enter a different name.", MB_OK);
    return FALSE;
  }
  if (m_pStyles)
    for (POSITION pos = m_pStyles->GetHeadPosition(); pos;) {
      const auto* style = dynamic_cast<const CDrawObj*>(m_pStyles->GetNext(pos));
      if (style && style->GetTypeName() == m_strCategory && style->m_strThemeStyle == text) {
        AppMessageBox("A style with the name you specified already exists. Please enter a different name.", MB_OK);
        return FALSE;
      }
    }
  m_strName = text;
  return TRUE;
}

// ---- Redefine Theme Style --------------------------------------------------------------------------------

CString CThemeRedefineStyleModel::GetTitle() const {
  CString title;
  title.Format("Redefine %s Theme Style: %s", category.GetString(), styleName.GetString());
  return title;
}

CString CThemeRedefineStyleModel::GetBackupText() const {
  CString text;
  text.Format("Backup the project file (%s)", backupFileName.GetString());
  return text;
}

}  // namespace qv::themes
