// The theme library's services for the configuration tool.
#include "qvthemes/themelibrary.h"

#include <vector>

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/themeapp.h"

namespace {

// Compares without regard to case, so "on" and "Enabled" both count as on. Whatever else arrives,
// an empty or misspelled word included, counts as off and not as an error, so SetStyleProperty
// turns dither off for it.
bool IsOn(const CString& value) {
  for (const char* word : {"TRUE", "ON", "ENABLED", "1"})
    if (value.CompareNoCase(word) == 0) return true;
  return false;
}

// The property records of a style the state selects: 0 inactive, 1
// active, 2 highlighted inactive, 3 highlighted active (the first record
// of each list); -1 every one of them that exists. Empty for a state of
// 0 to 3 without its record and for any other state.
std::vector<CDrawObjPropState*> StateRecords(CDrawObj* style, short state) {
  // The position in this array is the meaning of state: records[2] is the highlighted inactive
  // record. Reordering the entries would shift what SetStyleProperty writes and GetStyleProperty
  // reads.
  CDrawObjPropState* records[] = {style->GetInactivePropState(0), style->GetActivePropState(0),
                                  style->GetInactiveThemePropState(0), style->GetActiveThemePropState(0)};
  std::vector<CDrawObjPropState*> chosen;
  if (state == -1) {
    for (CDrawObjPropState* record : records)
      if (record) chosen.push_back(record);
  } else if (state >= 0 && state <= 3 && records[state]) {
    chosen.push_back(records[state]);
  }
  return chosen;
}

}  // namespace

CThemeLibrary::CThemeLibrary(qv::themes::CProgramThemes& themes) : m_themes(themes) {
  m_theme.SetPanelTypeName(m_strPanelType);
  m_theme.SetProgramThemes(&themes);
}

// The type is held in two places that must agree: LoadThemeList reads m_strPanelType, while
// m_theme is told separately. The list of names is not refreshed here; that takes a call of
// LoadThemeList.
void CThemeLibrary::SetPanelType(const CString& panelType) {
  m_strPanelType = panelType;
  m_theme.SetPanelTypeName(panelType);
}

void CThemeLibrary::LoadThemeList() {
  m_themeNames.RemoveAll();
  m_bBackupsFound = FALSE;
  m_themes.ListThemeFiles(m_strPanelType, &m_themeNames, &m_bBackupsFound);
}

// Load gets an empty path, so the name and panel type set just before are what identifies the
// theme. The library's methods share the one m_theme, so work on one theme's styles has to be
// finished, and saved if wanted, before the next is loaded.
BOOL CThemeLibrary::LoadTheme(const CString& name) {
  m_theme.SetPanelTypeName(m_strPanelType);
  m_theme.SetName(name);
  return m_theme.Load(CString());
}

// Returns 0 when m_bListOnOpen is off or no theme is listed for the panel type, otherwise 1. The 1
// says that themes were listed, not that a picture was written for each: a theme that does not
// load is passed over.
int CThemeLibrary::UpdateLayoutPictures(const CString& folder) {
  if (!m_bListOnOpen) return 0;
  LoadThemeList();
  if (m_themeNames.IsEmpty()) return 0;
  for (const CString& name : m_themeNames)
    if (LoadTheme(name)) m_theme.SaveLayoutPicture(folder);
  return 1;
}

// Joins the themes in list order as name:description entries, each closed by a bar, for example
// "Blue:Light|Dark:Night|". A theme that does not load is left out.
CString CThemeLibrary::GetThemeSummary() {
  if (!m_bListOnOpen) return CString();
  LoadThemeList();
  CString summary;
  for (const CString& name : m_themeNames) {
    if (!LoadTheme(name)) continue;
    summary += name + ":" + m_theme.GetDescription() + "|";
  }
  return summary;
}

// Returns 1 when the run got through, 0 when no theme fits, the named style is not found or a
// style lacks the asked record, and -7 when m_bListOnOpen is off or a load or save fails. Themes
// are changed and saved one after the other, so those finished before a 0 or -7 keep their change
// on disk.
int CThemeLibrary::SetStyleProperty(const CString& theme, const CString& objectType, const CString& styleName,
                                    short state, const CString& property, const CString& value) {
  if (!m_bListOnOpen) return -7;
  m_theme.SetPanelTypeName(m_strPanelType);
  LoadThemeList();
  std::vector<CString> themes;
  for (const CString& name : m_themeNames)
    if (theme.IsEmpty() || name.CompareNoCase(theme) == 0) themes.push_back(name);
  if (themes.empty()) return 0;
  const bool dither = property.CompareNoCase("Dither") == 0;
  for (const CString& name : themes) {
    if (!LoadTheme(name)) return -7;
    std::vector<CDrawObj*> styles;
    // With both names given one lookup is enough, and a miss ends the call with 0. With either one
    // empty the whole style list is walked and the given name, if there is one, filters it;
    // finding nothing that way is not an error.
    if (objectType.IsEmpty() || styleName.IsEmpty()) {
      CObList* list = m_theme.GetStyleList();
      for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* style = static_cast<CDrawObj*>(list->GetNext(pos));
        if (!objectType.IsEmpty() && style->GetTypeName().CompareNoCase(objectType) != 0) continue;
        if (!styleName.IsEmpty() && style->m_strThemeStyle.CompareNoCase(styleName) != 0) continue;
        styles.push_back(style);
      }
    } else if (CDrawObj* style = m_theme.FindStyle(objectType, styleName)) {
      styles.push_back(style);
    } else {
      return 0;
    }
    bool changed = false;
    for (CDrawObj* style : styles) {
      // Another property than Dither changes nothing and leads to no save, yet the call still
      // returns 1 if themes and style were found.
      if (!dither) continue;
      const std::vector<CDrawObjPropState*> records = StateRecords(style, state);
      // Returns before this theme is saved, so changes already made to its earlier styles stay in
      // memory.
      if (records.empty()) return 0;
      for (CDrawObjPropState* record : records) {
        record->SetDither(IsOn(value) ? TRUE : FALSE);
        changed = true;
      }
    }
    // A theme nothing changed in is left as it is on disk.
    if (changed && !m_theme.Save(CString())) return -7;
  }
  return 1;
}

// Unlike SetStyleProperty this reads one theme, one style and one state, so -1 is refused and an
// empty theme name selects nothing. An empty result means there is no answer, which differs from
// "FALSE".
CString CThemeLibrary::GetStyleProperty(const CString& theme, const CString& objectType, const CString& styleName,
                                        short state, const CString& property) {
  if (!m_bListOnOpen) return CString();
  m_theme.SetPanelTypeName(m_strPanelType);
  LoadThemeList();
  CString found;
  for (const CString& name : m_themeNames)
    if (name.CompareNoCase(theme) == 0) found = name;
  if (found.IsEmpty() || !LoadTheme(found)) return CString();
  CDrawObj* style = m_theme.FindStyle(objectType, styleName);
  if (!style || property.CompareNoCase("Dither") != 0 || state < 0 || state > 3) return CString();
  const std::vector<CDrawObjPropState*> records = StateRecords(style, state);
  if (records.empty()) return CString();
  // A state of 0 to 3 selects one record at most, so the front is the one asked for.
  return records.front()->IsDither() ? CString("TRUE") : CString("FALSE");
}

// Loads the source into m_theme, renames it there and saves it under the new name. Returns 1 when
// saved, 0 when the target name is taken and -7 when loading or saving fails. The library is left
// on the source panel type, or on the new one once a copy to another type has begun.
int CThemeLibrary::CopyTheme(const CString& sourceName, const CString& sourcePanelType, const CString& newName,
                             const CString& newPanelType) {
  SetPanelType(sourcePanelType);
  if (!LoadTheme(sourceName)) return -7;
  // A copy never takes the place of another theme.
  const bool sameTheme = newName == sourceName && newPanelType == sourcePanelType;
  // A separate theme object answers whether the target exists, so m_theme still bears the source's
  // name and type if the copy is refused.
  CTheme target;
  target.SetProgramThemes(&m_themes);
  target.SetName(newName);
  target.SetPanelTypeName(newPanelType);
  if (!sameTheme && target.FileExists()) return 0;
  m_theme.SetName(newName);
  m_theme.SetPanelTypeName(newPanelType);
  if (newPanelType != sourcePanelType) {
    // Has to change before LoadThemeList below, which lists the themes of m_strPanelType;
    // otherwise the new name would be inserted into the source type's list.
    m_strPanelType = newPanelType;
    m_theme.BuildObjectTypes();
    LoadThemeList();
    if (!sourcePanelType.IsEmpty()) m_theme.ConvertPanelType(newPanelType, sourcePanelType);
    if (!m_theme.GetName().IsEmpty() && !m_theme.Save(CString())) return -7;
    CTheme::InsertThemeName(&m_themeNames, newName);
    return 1;
  }
  CTheme::InsertThemeName(&m_themeNames, newName);
  return m_theme.Save(CString()) ? 1 : -7;
}
