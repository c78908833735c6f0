/*
 * Two dialog models work here on a document's themes. The first keeps a panel type, the list of
 * its themes and one theme object that is reloaded for each theme looked at; changing the type or
 * the theme unloads the old content before the new is read, and a scan walks the lists through
 * that same object, then puts the user's choice back. The second walks the document's pages,
 * collects the objects whose style is "None" into rows, and later takes the user from a row to its
 * object. The lists must be filled first: OnInitDialog comes before the selection handlers,
 * FindObjectsMissingStyle before OnListClick.
 */
#include "qvwinmodels/themescan.h"

#include <algorithm>

#include "qvapp/appmsgbox.h"
#include "qvmodel/versioninfo.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvpageview/pageview.h"
#include "qvmodel/propstate.h"
#include "qvshell/toollink.h"
#include "qvshell/toolpropertyids.h"

namespace qv::windows {

namespace {
constexpr const char kNone[] = "None";
}

CScanThemeModel::CScanThemeModel(CPrjDoc* document, const CString& panelType, qv::themes::CProgramThemes& themes)
    : m_document(document), m_library(themes), m_theme(std::make_unique<CTheme>()), m_panelType(panelType) {
  m_theme->SetProgramThemes(&themes);
}

CScanThemeModel::~CScanThemeModel() = default;

// The themes are listed for the type given to the constructor first, and listed again only when
// that type is not among those collected and the first collected one replaces it. With no types
// collected, the given type stays.
void CScanThemeModel::OnInitDialog() {
  ListThemes();
  CollectPanelTypes();
  if (std::find(m_panelTypes.begin(), m_panelTypes.end(), m_panelType) == m_panelTypes.end() && !m_panelTypes.empty()) {
    m_panelType = m_panelTypes.front();
    ListThemes();
  }
  if (!m_panelType.IsEmpty()) pnlSetCurrentPanelType(m_panelType);
  FillThemeCombo();
}

// A type is kept when the panel library shows it in its target list, its target version is not
// above this program's own file version, and it is not one of the two names left out by hand.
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
    // The buffer is zeroed before the next call, so a call that reports success without writing a
    // name ends the loop at the name[0] test instead of adding the previous type again.
    std::fill(std::begin(name), std::end(name), 0);
  }
}

// When no theme file is found the list stays empty, without even "None"; the other methods take an
// empty list as nothing to choose. Files "b", "None", "A", "a" give "None", one of "A" and "a",
// then "b".
void CScanThemeModel::ListThemes() {
  m_themes.clear();
  CStringArray names;
  if (!m_library.ListThemeFiles(m_panelType, &names, nullptr) || names.GetSize() == 0) return;
  // Sorted without regard to case, "None" first, each once.
  std::vector<CString> sorted;
  for (const CString& name : names)
    if (name.CompareNoCase(kNone) != 0) sorted.push_back(name);
  std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
  // unique drops neighbours only, so it depends on the sort above using the same comparison
  // without regard to case.
  sorted.erase(std::unique(sorted.begin(), sorted.end(),
                           [](const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }),
               sorted.end());
  m_themes.push_back(kNone);
  m_themes.insert(m_themes.end(), sorted.begin(), sorted.end());
}

// The current theme is kept if the new list still has it; otherwise the first entry, "None", takes
// over. An empty list loads nothing and leaves the current name as it was.
void CScanThemeModel::FillThemeCombo() {
  if (m_themes.empty()) return;
  if (std::find(m_themes.begin(), m_themes.end(), m_currentTheme) == m_themes.end()) m_currentTheme = m_themes.front();
  LoadTheme();
}

// Name and panel type are set before Load, which takes no arguments and has only the theme object
// to go by. "None" counts as loaded without a file being read.
bool CScanThemeModel::LoadTheme() {
  m_theme->SetName(m_currentTheme);
  m_theme->SetPanelTypeName(m_panelType);
  if (m_currentTheme.CompareNoCase(kNone) == 0) return true;
  return m_theme->Load() != FALSE;
}

// This also empties m_currentTheme, so a caller that wants to come back to a theme must save its
// name beforehand and set the new name afterwards.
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
  // Unloading empties the current name, so FillThemeCombo does not find it in the new list and the
  // new type starts at "None".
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
  // The old name is kept because the old theme's content is deleted before the new one is known to
  // load. On failure the list is read again, and the old theme is reloaded if it is still listed;
  // otherwise "None" is taken.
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

// The result is 1 for a theme reported on and 0 for "None" or no theme, so the scans can add it
// up.
int CScanThemeModel::ScanLoaded() {
  if (m_currentTheme.IsEmpty() || m_currentTheme.CompareNoCase(kNone) == 0) return 0;
  m_theme->WriteMissingGraphicsReport();
  return 1;
}

int CScanThemeModel::OnScanTheme() { return ScanLoaded(); }

// With "None", "A" and "B" listed and "A" current, both named themes are reported, 2 is returned
// if both load, and "A" is loaded again in place of "B". A theme that fails to load is passed over
// without a message.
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
  // The loop overwrites both members and the panel library's current type, so the starting pair is
  // saved here and all three are set back at the end.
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
    // The type must be back before the themes are listed, as ListThemes reads m_panelType. The
    // theme name is set after UnloadTheme, which would empty it.
    ListThemes();
    m_currentTheme = savedTheme;
    LoadTheme();
  }
  AppMessageBox(kScanDone, MB_OK);
  return scanned;
}

void CScanThemeModel::OnClose() { UnloadTheme(); }

// ---- Objects missing their style -----------------------------------------------------------

namespace {

constexpr int kScriptedControlClass = 35, kSoundClass = 26;

bool IsNone(const CString& style) { return style.CompareNoCase(kNone) == 0; }

// The record the object shows and whether one of the styles that count
// for it is "None".
struct StyleCheck {
  // Null when the object has no such record; the row then shows "None" as the object's name.
  CDrawObjPropState* shown = nullptr;
  bool missing = false;
};

// Which styles count depends on the object. With a single state it is the object's own style name;
// for a highlighted object it is the first active and inactive theme records; otherwise it is the
// first active and inactive records, or the object's own style name when either of these is
// absent.
StyleCheck CheckStyles(CDrawObj& object) {
  StyleCheck check;
  std::vector<int> states;
  qv::automation::CToolPropertyIds::ObjectStateList(object, &states);
  const bool active = object.GetShowsActive() != FALSE;
  if (states.size() == 1) {
    check.shown = object.GetInactivePropState(-1);
    check.missing = IsNone(object.m_strThemeStyle);
    return check;
  }
  // An object whose looks come from its theme group shows and is checked
  // by its highlighted records.
  if (object.HasHighlightedLists() && object.m_bHighlighted) {
    check.shown = active ? object.GetActiveThemePropState(-1) : object.GetInactiveThemePropState(-1);
    // A record that does not exist is passed over here, and one "None" among those present is
    // enough.
    for (CDrawObjPropState* state : {object.GetActiveThemePropState(0), object.GetInactiveThemePropState(0)})
      if (state && IsNone(state->GetThemeStyleName())) check.missing = true;
    return check;
  }
  check.shown = active ? object.GetActivePropState(-1) : object.GetInactivePropState(-1);
  CDrawObjPropState* activeFirst = object.GetActivePropState(0);
  CDrawObjPropState* inactiveFirst = object.GetInactivePropState(0);
  if (activeFirst && inactiveFirst)
    check.missing = IsNone(activeFirst->GetThemeStyleName()) || IsNone(inactiveFirst->GetThemeStyleName());
  else
    check.missing = IsNone(object.m_strThemeStyle);
  return check;
}

}  // namespace

CSearchMissingStyleModel::CSearchMissingStyleModel(CPrjDoc* document) : m_document(document) {}

std::vector<CString> CSearchMissingStyleModel::ColumnNames() { return {"", "Page Name", "Object Type", "Object Name"}; }

// Rows and objects are added in pairs, so a row's index also finds its object. The objects still
// belong to their pages; only pointers are kept, and these can outlive the objects.
void CSearchMissingStyleModel::FindObjectsMissingStyle() {
  m_rows.clear();
  m_objects.clear();
  if (!m_document) return;
  CPrjDocIterator it(m_document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    // Subpages (popup windows and the system bar among them) are passed
    // over; the page groups close the pages.
    if (page->IsPageGroup()) break;
    if (page->IsSubpage()) continue;
    CObList& objects = *page->GetDrawObjList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = dynamic_cast<CDrawObj*>(objects.GetNext(pos));
      if (!object || object->GetClassID() == kScriptedControlClass || object->GetClassID() == kSoundClass) continue;
      const StyleCheck check = CheckStyles(*object);
      if (!check.missing) continue;
      Row row;
      // The number is taken before the row is added, so the first row gets 0 + 1 = 1.
      row.number.Format("%d", static_cast<int>(m_rows.size()) + 1);
      row.page = page->GetPageName();
      row.type = object->GetTypeName();
      row.name = check.shown ? check.shown->GetText() : CString(kNone);
      m_rows.push_back(row);
      m_objects.push_back(object);
    }
  }
}

CDrawObj* CSearchMissingStyleModel::GetRowObject(int row) const {
  return row >= 0 && row < static_cast<int>(m_objects.size()) ? m_objects[static_cast<size_t>(row)] : nullptr;
}

// Rows are tried in the order given until an object can be selected. A row with a bad index or a
// page that is no longer found is passed over, but a page whose object has gone is still made
// active and opened before the next row is tried.
CDrawObj* CSearchMissingStyleModel::OnListClick(const std::vector<int>& rows,
                                                const std::function<void(CPrjItem&)>& openPage) {
  if (!m_document) return nullptr;
  for (int row : rows) {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) continue;
    const CString& name = m_rows[static_cast<size_t>(row)].page;
    CPrjItem* page = name.IsEmpty() ? nullptr : m_document->FindPageByName(name);
    if (!page) continue;
    m_document->SetActivePageItem(page);
    if (openPage) openPage(*page);
    // The view is asked for after openPage, so that a view created by the callback is found.
    auto* view = dynamic_cast<CPageView*>(page->GetView());
    CDrawObj* object = GetRowObject(row);
    // The object is looked for on its page before it is touched: it may
    // have been deleted since the list was made.
    CObList& objects = *page->GetDrawObjList();
    bool onPage = false;
    // Only addresses are compared, so the row's pointer is not followed before the page is known
    // to hold it.
    for (POSITION pos = objects.GetHeadPosition(); pos && !onPage;) onPage = objects.GetNext(pos) == object;
    if (view && onPage) {
      view->SelectDrawObj(object);
      return object;
    }
  }
  return nullptr;
}

// The search is refused only when a theme manager exists and reports no project theme; a document
// without a manager goes on to run.
void SearchObjectsForMissingStyle(CPrjDoc& document, const std::function<void(CPrjDoc&)>& run) {
  const CThemeMgr* themes = document.GetThemeMgr();
  if (themes && !themes->HasProjectTheme()) {
    AppMessageBox(CSearchMissingStyleModel::kNoTheme, MB_OK);
    return;
  }
  if (run) run(document);
}

}  // namespace qv::windows
