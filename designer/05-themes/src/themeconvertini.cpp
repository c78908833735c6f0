/*
 * Holds the state of three dependent options and, on OK, builds a theme from the defaults of an
 * old settings file. Each option unlocks the next: converting allows making the result the project
 * theme, and that allows applying it to existing objects. The setters keep ticks and enabled flags
 * in step, GetBackupQuestion derives from them whether to ask about a backup, and OK carries out
 * the choice through the theme manager.
 */
#include "qvthemes/themeconvertini.h"

#include <memory>

#include "qvmodel/drawobj.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeproject.h"
#include "qvui/msgbox.h"

namespace qv::themes {

CThemeConvertIniModel::CThemeConvertIniModel(CThemeMgr& themes, Setup setup,
                                             std::function<void(const CString&, CDrawObj&)> loadDefaults)
    : m_themes(themes), m_setup(std::move(setup)), m_loadDefaults(std::move(loadDefaults)) {}

void CThemeConvertIniModel::SetConvert(BOOL ticked) {
  m_bConvert = ticked ? TRUE : FALSE;
  if (m_bConvert) {
    m_bSetEnabled = TRUE;
    // Applying is also barred while the manager is saving a backup.
    m_bApplyEnabled = m_bSetProjectTheme && !m_themes.IsSavingBackup();
    return;
  }
  // Unticking clears the dependent choices too, so neither can stay ticked without the conversion
  // it relies on.
  m_bSetProjectTheme = m_bApply = FALSE;
  m_bSetEnabled = m_bApplyEnabled = FALSE;
}

void CThemeConvertIniModel::SetProjectTheme(BOOL ticked) {
  if (!m_bSetEnabled) return;
  m_bSetProjectTheme = ticked ? TRUE : FALSE;
  if (m_bSetProjectTheme) {
    m_bApplyEnabled = !m_themes.IsSavingBackup();
    return;
  }
  m_bApply = FALSE;
  m_bApplyEnabled = FALSE;
}

// While the option is disabled the call is ignored and the earlier value stays.
void CThemeConvertIniModel::SetApply(BOOL ticked) {
  if (m_bApplyEnabled) m_bApply = ticked ? TRUE : FALSE;
}

// Returns empty when there is nothing to ask: the theme isn't meant for the project, or it
// replaces no project theme and isn't applied to objects. Applying takes precedence when both
// reasons hold.
CString CThemeConvertIniModel::GetBackupQuestion() const {
  if (!m_bConvert || !m_bSetProjectTheme || (!m_bApply && !m_themes.GetProjectTheme())) return CString();
  CString question;
  if (m_bApply)
    question.Format(
        "The new theme styles will now be applied to all existing objects. This action is unrecoverable,\r"
        "do you want to back up the file as %s ?",
        m_themes.GetBackupFileName().GetString());
  else
    question.Format(
        "This project has been assigned a theme previously, which will now be replaced by the new theme.\r"
        "This action is unrecoverable, do you want to back up the file as %s ?",
        m_themes.GetBackupFileName().GetString());
  return question;
}

// Returns FALSE only when the backup question is cancelled; at that point nothing has been saved
// and the new theme is simply discarded.
BOOL CThemeConvertIniModel::OK(const std::function<int(const CString&)>& ask) {
  if (!m_bConvert) return TRUE;
  auto theme = std::make_unique<CTheme>();
  if (CThemeProject* project = m_themes.GetProject()) theme->SetProgramThemes(&project->GetProgramThemes());
  theme->SetName(m_setup.themeName);
  theme->SetPanelTypeName(m_setup.panelType);
  theme->BuildObjectTypes();
  theme->CreateDefaultStyles();
  // The object styles take the old file's defaults; the page styles keep
  // their own.
  CObList* styles = theme->GetStyleList();
  for (POSITION pos = styles->GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(styles->GetNext(pos));
    if (!IsPageStyleCategory(style->GetTypeName()) && m_loadDefaults) m_loadDefaults(m_setup.iniPath, *style);
  }
  if (!m_bSetProjectTheme) {
    theme->Save();
    return TRUE;
  }
  const CString question = GetBackupQuestion();
  if (!question.IsEmpty()) {
    // Without a callback the answer counts as No, so the work continues without a backup.
    const int answer = ask ? ask(question) : IDNO;
    if (answer == IDCANCEL) return FALSE;
    if (answer == IDYES) m_themes.SaveBackup();
  }
  // Save runs before the rename below, while the theme still has its plain name. The project's
  // copy is then called, for example, "Blue for Line1".
  theme->Save();
  if (m_themes.GetProjectTheme()) m_themes.ReleaseProjectTheme();
  const CString named = m_setup.themeName + " for " + m_setup.projectTitle;
  m_themes.SetProjectThemeName(named);
  theme->SetName(named);
  m_themes.SetProjectTheme(std::move(theme));
  // The move has emptied the local pointer, so the theme is fetched again from the manager.
  if (CTheme* made = m_themes.GetProjectTheme()) made->SyncGraphics();
  if (m_bApply) m_themes.ApplyThemeToObjects();
  if (CThemeProject* project = m_themes.GetProject()) {
    project->SetThemeProjectModified();
    project->UpdateThemeProjectViews();
  }
  return TRUE;
}

}  // namespace qv::themes
