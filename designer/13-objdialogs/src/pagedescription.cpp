/*
 * Keeps an edited description together with a changed flag, and sends it out through m_query only
 * while that flag is set. Typed text and text set by a sibling page both end up in m_description.
 * When the settings enable the template editor, leaving the page runs the text through
 * CheckTemplateData first. CanLeave sets a one-shot flag that makes the following OnKillActive
 * return at once.
 */
#include "qvobjdialogs/pagedescription.h"

#include "qvapp/app.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvcore/stringtable.h"
#include "qvmodel/objecthost.h"
#include "qvsettings/profile.h"
#include "qvdocument/projectcontext.h"

namespace qv::objdialogs {

BOOL CPageDescription::IsTemplateDocument() const {
  const CObjectProject* project = m_pageItem ? m_pageItem->GetProject() : nullptr;
  if (!project) return FALSE;
  return project->GetDocTypeName() == qv::LookupString(kTemplateTypeNameId).value_or(CString("Template")) ? TRUE
                                                                                                          : FALSE;
}

BOOL CPageDescription::IsTemplateEditorEnabled() const {
  return GetPrivateProfileInt(
             "Settings", "TemplateEditorEnable", 0,
             qv::document::SettingsFileOf(DialogProject(m_pageItem ? m_pageItem->GetProject() : nullptr))) != 0
             ? TRUE
             : FALSE;
}

void CPageDescription::SetTemplateData(const CString& text) {
  m_templateData = text;
  Show();
}

void CPageDescription::SetDescription(const CString& text) {
  // Compared before the assignment, which would make both texts equal.
  m_changed = text != m_description ? 1 : 0;
  m_description = text;
  Show();
}

CString CPageDescription::GetDescription() { return m_description; }

void CPageDescription::OnInitDialog() {
  // The "Read-only" box is usable only when the sheet allows it; the edit
  // follows the flag.
  Show();
}

BOOL CPageDescription::OnSetActive() {
  // Recomputed on each activation, so a click on the read-only box lasts only until the page is
  // activated again.
  m_readOnly = !m_pageItem || IsTemplateDocument() ? 1 : 0;
  Show();
  return TRUE;
}

void CPageDescription::OnChangeDescription(const CString& typed) {
  m_description = typed;
  m_changed = 1;
}

void CPageDescription::OnReadOnlyClicked() {
  if (!m_readOnlyBoxEnabled) return;
  m_readOnly = m_readOnly ? 0 : 1;
  Show();
}

void CPageDescription::PublishDescription() {
  if (!m_changed) return;
  if (m_query) m_query(kPublishQuery, m_description);
  m_changed = 0;
}

void CPageDescription::OnOK() { PublishDescription(); }

void CPageDescription::OnQuerySiblings(int code, const CString& text) {
  if (code == kSetQuery) SetDescription(text);
}

int CPageDescription::CheckTemplateData(CString&) { return 1; }

// Works on a copy because the check takes its text by reference; the copy is kept only for results
// 2 and 3.
int CPageDescription::ValidateTemplateData() {
  CString text = m_description;
  const int result = CheckTemplateData(text);
  if (result == 2 || result == 3) m_description = text;
  PublishDescription();
  return result;
}

BOOL CPageDescription::OnKillActive() {
  // Set by CanLeave and used up here, so one deactivation passes without a second check.
  if (m_skipNextKillActive) {
    m_skipNextKillActive = 0;
    return TRUE;
  }
  if (!IsTemplateEditorEnabled()) return TRUE;
  CString text = GetDescription();
  const int result = CheckTemplateData(text);
  if (result == 2 || result == 3)
    m_description = text;
  else if (result != 1)
    return FALSE;
  // Forces PublishDescription to send the text even if nobody edited it.
  m_changed = 1;
  PublishDescription();
  return TRUE;
}

BOOL CPageDescription::CanLeave() {
  BOOL leave = TRUE;
  if (IsTemplateEditorEnabled()) {
    const int result = ValidateTemplateData();
    // Results 1 to 3 let the user leave; 0 or 4, for example, refuses.
    if (result < 1 || result > 3) leave = FALSE;
  }
  m_skipNextKillActive = 1;
  return leave;
}

}  // namespace qv::objdialogs
