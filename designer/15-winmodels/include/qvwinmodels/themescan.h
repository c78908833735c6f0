// "Scan Theme" without its window: a panel type and one of its themes
// chosen, and the themes checked for missing graphics (the theme writes
// its report) one at a time, for every theme of the panel type, or for
// every theme of every panel type offered.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"

class CDrawObj;
class CPrjDoc;
class CPrjItem;
class CTheme;

namespace qv::themes {
class CProgramThemes;
}

namespace qv::windows {

class CScanThemeModel {
 public:
  static constexpr const char* kTitle = "Scan Theme";
  static constexpr const char* kScanAllQuestion = "Do you want to scan themes for all the panels?";
  static constexpr const char* kScanDone = "Scanning successfully completed...";
  static constexpr const char* kMissingTheme = "Theme %s doesn't exist!";

  // The project and its panel type, which the dialog starts on, and the
  // theme library of the program the dialog is opened in (not owned).
  CScanThemeModel(CPrjDoc* document, const CString& panelType, qv::themes::CProgramThemes& themes);
  ~CScanThemeModel();
  CScanThemeModel(const CScanThemeModel&) = delete;
  CScanThemeModel& operator=(const CScanThemeModel&) = delete;

  // The panel types (those of the target list this program runs, neither
  // "ZDL-500" nor "ZDL-600"), the themes of the current one ("None"
  // first), the current theme loaded.
  void OnInitDialog();
  const std::vector<CString>& GetPanelTypes() const { return m_panelTypes; }
  const std::vector<CString>& GetThemes() const { return m_themes; }
  const CString& GetCurrentPanelType() const { return m_panelType; }
  const CString& GetCurrentTheme() const { return m_currentTheme; }
  int GetPanelTypeRow() const;
  int GetThemeRow() const;
  // The theme box and both "Scan" buttons: off while the panel type has no theme.
  bool AreThemeControlsEnabled() const { return !m_themes.empty(); }

  void OnPanelTypeSelChange(int row);
  void OnThemeSelChange(int row);
  // "Scan" beside the theme, "Scan" beside the panel type, "Scan All"
  // (which asks first); the number of themes scanned.
  int OnScanTheme();
  int OnScanPanelType();
  int OnScanAll();
  // OK and Cancel: the theme let go.
  void OnClose();

 private:
  void CollectPanelTypes();
  void ListThemes();
  void FillThemeCombo();
  bool LoadTheme();
  void UnloadTheme();
  int ScanLoaded();

  CPrjDoc* m_document;
  qv::themes::CProgramThemes& m_library;
  std::unique_ptr<CTheme> m_theme;
  std::vector<CString> m_panelTypes, m_themes;
  CString m_panelType, m_currentTheme;
};

// "Objects Missing Style" without its window: the objects on the
// project's pages whose theme style is "None", one row each, and a click
// on a row that shows the object selected on its page.
class CSearchMissingStyleModel {
 public:
  static constexpr const char* kTitle = "Objects Missing Style";
  static constexpr const char* kNoTheme = "No theme is set for the Project";

  explicit CSearchMissingStyleModel(CPrjDoc* document);

  // The list's headers: the row number's (empty), "Page Name", "Object
  // Type", "Object Name".
  static std::vector<CString> ColumnNames();
  struct Row {
    CString number, page, type, name;
  };
  // Walks the pages in document order up to the first page group,
  // passing over the subpages; scripted controls and sounds are never
  // listed.
  void FindObjectsMissingStyle();
  const std::vector<Row>& GetRows() const { return m_rows; }
  // The object a row stands for (it may have left its page since).
  CDrawObj* GetRowObject(int row) const;
  // The rows chosen: the first whose page exists becomes the document's
  // active page and is opened (`openPage`); when the page's view shows it
  // and the object is still on it, the object is selected there. The
  // object selected, or null.
  CDrawObj* OnListClick(const std::vector<int>& rows, const std::function<void(CPrjItem&)>& openPage);

 private:
  CPrjDoc* m_document;
  std::vector<Row> m_rows;
  std::vector<CDrawObj*> m_objects;
};

// The project tree's "Search Objects For Missing Style": "No theme is set
// for the Project" for a project whose theme manager holds no theme, else
// the dialog (`run`).
void SearchObjectsForMissingStyle(CPrjDoc& document, const std::function<void(CPrjDoc&)>& run);

}  // namespace qv::windows
