// The application INI file "quorvel.ini" and the settings record that
// holds its most used keys in memory.
//
// The file lives in the per-user settings folder (qvsettings/
// settings_folder.h). It is a private-profile file read and written key by
// key; a missing file, section or key gives the reader's default, and a
// write that fails leaves the value in memory. Four value forms occur and
// each key keeps its own:
//   word flag   written "True"/"False"; the record's load takes "True"
//               (any case) as on, the single-key readers take a first
//               letter T or t as on
//   digit flag  written "1"/"0" (or "%u"); non-zero is on
//   number      decimal text, read up to the first other character
//   text        at most 79 characters (buffers of 80), 259 for folders
//               (260) or 279 (280)
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CDrawObj;

namespace qv::shell {

class CPanelObjectIniSettings;

// Reads a key the way the private-profile reader does into a buffer of
// bufferSize characters (so at most bufferSize - 1 come back).
CString ReadIniText(const CString& iniPath, const char* section, const char* key, const char* defaultValue,
                    int bufferSize);
// A word flag read by its first letter (T or t: on).
bool IsFirstLetterTrue(const CString& text);

}  // namespace qv::shell

// The values of the settings record, each backed by one key of the file.
struct CAppSettingValues {
  // [Application] SideBar, StatusBar, ToolBar.
  int m_bSideBar = 0;
  int m_bStatusBar = 0;
  int m_bToolBar = 0;
  // [Application] RestoreWorkSpace, RestoreAppDims.
  int m_bRestoreWorkSpace = 0;
  int m_bRestoreAppDims = 0;
  // [Application] RevertToSelect: back to the select tool after drawing.
  int m_bRevertToSelect = 0;
  // [Application] ExpertMode: no warnings when objects or joins are removed.
  int m_bExpertMode = 0;
  // [MainWindow] Left, Top, Left + Width, Top + Height.
  CRect m_rcMainWindow{0, 0, 640, 480};
  // [Application] DisplayJoins, DisplayGroups.
  int m_bDisplayJoins = 0;
  int m_bDisplayGroups = 0;
  // [Application] DisplayReportDigitals, ...Subpages, ...Analogs,
  // ...Serials, ...Additional, ...ThemeStyle, ...Graphics (kReportKeys).
  static constexpr int kReportCount = 7;
  static const char* const kReportKeys[kReportCount];
  int m_bDisplayReport[kReportCount] = {};
  // [Application] FrameDrag: objects move by dragging their frame.
  int m_bFrameDrag = 0;
  // The snapshot of SaveDisplaySnapshot: the display joins and groups, the
  // seven report options, then the auto-save, archive-on-save and
  // include-compiled-files flags.
  int m_snapshot[12] = {};
  // [ShowFolders] Folders, [HardBtnWarning] ApplySettings.
  int m_nShowFolders = 0;
  int m_nHardBtnWarning = 0;
  // [Properties] GenerateCEDFiles, ClosePrjAfterSaveAs, GenerateHashFile.
  int m_bGenerateCedFiles = 0;
  int m_bClosePrjAfterSaveAs = 0;
  int m_bGenerateHashFile = 0;
  // [Folders] Graphics and Projects; the navigation-package folder found in
  // the registry (a cache, no key) and the packages folder made from it;
  // [Folders] SystemPivra, UserPivra.
  CString m_strGraphicsFolder;
  CString m_strProjectsFolder;
  CString m_strNavPathFolder;
  CString m_strNavPackagesFolder;
  CString m_strSystemPivra;
  CString m_strUserPivra;
  // [AutoSave] Period (minutes), [Application] AutoSave.
  int m_nAutoSavePeriod = 15;
  int m_bAutoSave = 0;
  // [Folders] NMCFiles, UMCFiles, IRFiles.
  CString m_strNmcFiles;
  CString m_strUmcFiles;
  CString m_strIrFiles;
  // [TemplateEditor] LastUsedPagePropComponent.
  CString m_strLastPagePropComponent;
  // [HBMResizeFlag] Flag.
  int m_nHbmResizeFlag = 0;
  // The four UI-control package folders (system controls, user controls,
  // temporary folder, user themes): caches filled from the registry.
  CString m_strControlFolders[4];
  // [Properties] UnlinkZKG, PackagePrj, IncludeQvz, QuickEditGlobal,
  // QuickEditEnable, RemovePagesDuringSaveAs.
  int m_bUnlinkZkg = 0;
  int m_bPackagePrj = 0;
  int m_bIncludeQvz = 0;
  int m_bQuickEditGlobal = 1;
  int m_bQuickEditEnable = 1;
  int m_bRemovePagesDuringSaveAs = 0;

  // Reads the record's keys from the file (see the .cpp for the order and
  // the clamping of the main window to the screen). programFolder is where
  // the default "Pivra" folder lies (with its trailing separator).
  void Load(const CString& iniPath, const CString& programFolder);
  // Writes every key of the record. FALSE when a write failed (the values
  // stay as they are).
  BOOL Save(const CString& iniPath) const;
};

// The settings record: the INI path, the values, and the path of the
// per-panel-type object-defaults file last used.
class CAppSettings {
 public:
  // Stores the path and loads the values.
  CAppSettings(const CString& iniPath, const CString& programFolder);
  virtual ~CAppSettings() = default;
  CAppSettings(const CAppSettings&) = delete;
  CAppSettings& operator=(const CAppSettings&) = delete;

  CString GetIniFilePath() const { return m_strIniPath; }
  CAppSettingValues& GetSettingValues() { return m_values; }
  const CAppSettingValues& GetSettingValues() const { return m_values; }
  BOOL Save() const { return m_values.Save(m_strIniPath); }
  void SetMainWindowRect(const CRect& rect) { m_values.m_rcMainWindow = rect; }

  // Copies the display and report options and the three archive and
  // auto-save flags into the snapshot, or back.
  void SaveDisplaySnapshot();
  void RestoreDisplaySnapshot();

  // The per-panel-type object-defaults file beside the INI file
  // ("<folder of the INI>/<panel database name>.INI"), last used.
  const CString& GetObjectDefaultsPath() const { return m_strObjectDefaultsPath; }
  void SetObjectDefaultsPath(const CString& path) { m_strObjectDefaultsPath = path; }
  // Loads the defaults of the object's kind for the current panel type into
  // it, or stores its values there (after [PanelType] Name); the store's
  // result, or 0 when the panel-capability library cannot name the panel
  // type or its database.
  int ReadObjectDefaults(CDrawObj* object);
  int WriteObjectDefaults(CDrawObj* object);
  // The store while one of the two runs (null otherwise).
  const qv::shell::CPanelObjectIniSettings* GetCurrentObjectStore() const { return m_pObjectStore; }

 private:
  CString m_strIniPath;
  int ObjectDefaults(CDrawObj* object, bool write);
  CString m_strObjectDefaultsPath;
  qv::shell::CPanelObjectIniSettings* m_pObjectStore = nullptr;
  CAppSettingValues m_values;
};
