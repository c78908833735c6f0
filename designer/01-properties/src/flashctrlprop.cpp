/*
 * Turns the name and value entries of a control definition into the fields of a control record,
 * and makes records for single data sources from a template record. FillFromDefinition reads the
 * entries through small lookup helpers, joins paths from the folders it is given and asks the
 * caller's callback which thumbnail file exists. ForDataSource copies a whole record and then
 * overrides only what differs for one numbered source.
 */
#include "qvproperties/flashctrlprop.h"

#include <cstdlib>

namespace {

// Null means that there is no such entry; a pointer to an empty optional means an entry without a
// value. HelpID relies on the difference.
const std::optional<CString>* Find(const CFlashCtrlProp::Entries& entries, const char* name) {
  auto it = entries.find(name);
  return it == entries.end() ? nullptr : &it->second;
}

CString Text(const CFlashCtrlProp::Entries& entries, const char* name) {
  const auto* e = Find(entries, name);
  return e && *e ? **e : CString();
}

// Booleans count only when the text is exactly "true".
bool IsTrue(const CFlashCtrlProp::Entries& entries, const char* name) { return Text(entries, name) == "true"; }

}  // namespace

void CFlashCtrlProp::FillFromDefinition(const Entries& entries, const CString& definitionPath, const CString& root,
                                        const CString& userControls, const CString& systemControls,
                                        const std::function<bool(const CString&)>& exists) {
  m_strDefinitionPath = definitionPath;
  m_strTargetControl = Text(entries, "TargetControl");
  m_strControlName = Text(entries, "ControlName");
  // The match is case-sensitive: "Gauge.swf" gives root\controls\Gauge.swf, while "Gauge.SWF"
  // gives just root\controls.
  if (m_strTargetControl.Find(".swf") >= 0)
    m_strControlFolder = root + "\\controls\\" + m_strTargetControl;
  else
    m_strControlFolder = root + "\\controls";
  m_strThumbnail.Empty();
  m_strThumbnailPath.Empty();
  if (Find(entries, "Thumbnail")) {
    m_strThumbnail = Text(entries, "Thumbnail");
    const CString candidates[] = {root + "\\controls\\" + m_strThumbnail, root + "\\icons\\" + m_strThumbnail,
                                  userControls + "\\icons\\" + m_strThumbnail};
    // Stays as the unchecked fallback when no candidate exists or no callback is given.
    m_strThumbnailPath = systemControls + "\\icons\\" + m_strThumbnail;
    for (const CString& path : candidates)
      if (exists && exists(path)) {
        m_strThumbnailPath = path;
        break;
      }
  }
  m_bDsp = IsTrue(entries, "IsDSP") ? 1 : 0;
  m_bDataSource = IsTrue(entries, "IsDataSource") ? 1 : 0;
  m_bDataSourceControl = IsTrue(entries, "IsDataSourceControl") ? 1 : 0;
  m_strCategory = m_bDsp || m_bDataSource ? CString("DataSources") : Text(entries, "CategoryName");
  // An entry without a value gives "0"; with no entry at all the earlier help id stays.
  if (const auto* help = Find(entries, "HelpID")) m_strHelpId = *help ? **help : CString("0");
  if (m_bDataSourceControl) m_strDataSourceType = Text(entries, "DataSourceType");
  // Missing or non-numeric text gives 0.
  m_nMaxInstances = std::atoi(Text(entries, "DataSourceMaxInstances").GetString());
}

CFlashCtrlProp CFlashCtrlProp::ForDataSource(const CFlashCtrlProp& templateRecord, const CString& name, int number,
                                             const CString& category, int categoryIndex, const CString& projectPath) {
  CFlashCtrlProp record(templateRecord);
  record.m_strControlName = name;
  record.m_strCategory = category;
  // Name "Tank" with number 3 gives "Tank:DSP(3)".
  record.m_strDspLabel.Format("%s:DSP(%d)", name.GetString(), number);
  record.m_nCategoryIndex = categoryIndex;
  record.m_bDsp = 1;
  record.m_nDspNumber = number;
  record.m_strProjectPath = projectPath;
  return record;
}
