// The control library: the catalogue of installed rich (Kelvo Graphics)
// controls, read from the `controls` folders of three package folders
// (system, user, temporary), with its ordered categories, the user's
// favourite controls, the generated data-source (DSP) controls of the open
// project, the installed themes and the list of control packages already
// unpacked.
//
// Folders on disk:
//   <system>/controls/*.xml        descriptions (and the files they name)
//   <system>/icons/                thumbnails
//   <system>/Favorites.bin         the favourite control names
//   <system>/ControlsInf.bin       the stamps of unpacked control packages
//   <temporary>/themes/<title><tag>  every theme package, unpacked on load
// Both .bin files are a string array in the archive form (a 16-bit count,
// 0xFFFF and 32 bits from 65535 on; each text with its archive length
// prefix, no terminator).
//
// Packages (".pkxc", ".pkxl" control packages; ".pelix_theme", ".zip"
// theme packages) come from outside and are read as untrusted: an archive
// whose directory breaks the unpacker's limits, that holds a name leaving
// the folder (an absolute name, "..", a drive letter) or a symbolic link,
// or whose data is damaged, writes nothing; it is reported by name in
// Problems() and skipped, and the library stays usable. The members of a
// package land directly in the destination folder (folder names inside
// the archive are not kept).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"

// What the library needs of the program around it. Every member has a
// default that does nothing, so a test or a tool can leave it out.
class CFlashCtrlHost {
 public:
  virtual ~CFlashCtrlHost() = default;
  // A control that names a help topic (called once per description read).
  virtual void AddControlHelpId(const CString& controlName, const CString& helpId) {
    (void)controlName;
    (void)helpId;
  }
  // The start-up progress window: true when it is shown, after its text
  // became the given one and its bar stepped once.
  virtual bool StepStartupProgress(const CString& text) {
    (void)text;
    return false;
  }
  // Lets the user interface handle what is pending (long walks call it).
  virtual void PumpMessages() {}
  // The open project: its file path; false when there is none or it is
  // closing.
  virtual bool GetCurrentProject(CString& projectPath) {
    (void)projectPath;
    return false;
  }
  // The document's progress window for the DSP unloading: Begin returns
  // true when it opened the window (false when one was shown already and
  // was only reset).
  virtual bool BeginDocumentProgress(int steps, const CString& text) {
    (void)steps;
    (void)text;
    return false;
  }
  virtual void StepDocumentProgress() {}
  virtual void EndDocumentProgress() {}
};

// One control of the library (copied by value).
class CFlashCtrlProp {
 public:
  virtual ~CFlashCtrlProp() = default;

  CString m_strMovieName;       // TargetControl; a DSP control: its template
  CString m_strThumbnailName;   // Thumbnail
  CString m_strDescFile;        // full path of the description
  CString m_strMoviePath;       // <package>/controls[/<movie>]
  CString m_strThumbnailPath;   // the first thumbnail file found
  CString m_strControlName;     // ControlName; a DSP control: its parameter
  CString m_strCategory;        // CategoryName, or "DataSources"
  CString m_strHelpId;          // HelpID
  CString m_strDspLabel;        // DSP controls: "<name>:DSP(<number>)"
  CString m_strDataSourceType;  // DataSourceType
  CString m_strProjectPath;     // DSP controls: the project's file
  int m_nCategoryNumber = 0;    // what AddCategory gave when this entry added it
  int m_bIsDsp = 0;
  int m_bIsDataSource = 0;
  int m_nDataSourceNumber = -1;
  int m_bIsDataSourceControl = 0;
  int m_nDataSourceMax = 0;  // DataSourceMaxInstances
  int m_bFavorite = 0;       // set by the views
  int m_nImageIndex = 0;     // set by the views
};

// One installed theme (copied by value).
class CFlashThemeProp {
 public:
  virtual ~CFlashThemeProp() = default;

  CString m_strFileName;     // the theme XML file's name
  CString m_strFilePath;     // its full path
  CString m_strPackagePath;  // the theme's package file, as the folder scan found it
  CString m_strFolder;       // the folder the package was unpacked into
  CString m_strPath;         // the theme XML file's full path
  CString m_strTitle;        // the XML file's name without extension
  CString m_strVersion = "0.0.0.0";
};

// A DSP parameter of the project's data sources (what AddDspControl takes
// of it).
struct CDspParameter {
  int m_nDataSourceNumber = 0;
  CString m_strType;  // "Digital", "Preset", "Enumeration", "Analog", ...
  int m_nAnalogStyle = 0;
  CString m_strName;
};

class CFlashCtrlMgr {
 public:
  // Folders by index: 0 system, 1 user, 2 temporary, 3 user themes.
  CFlashCtrlMgr();
  virtual ~CFlashCtrlMgr();
  CFlashCtrlMgr(const CFlashCtrlMgr&) = delete;
  CFlashCtrlMgr& operator=(const CFlashCtrlMgr&) = delete;

  void SetHost(CFlashCtrlHost* host) { m_host = host ? host : &m_noHost; }
  void SetFolder(int which, const CString& folder);
  CString GetFolder(int which) const;

  // Mode 0: themes, then as mode 2. Mode 1: themes only. Mode 2: control
  // packages, then the controls. Mode 3: the number of package files below
  // the user theme, user and system folders (for a progress bar). Modes 0
  // to 2 answer 0.
  int Load(const CString& label, int mode);
  // Rebuilds the control list (the category list is kept): the favourites,
  // then the system, user, temporary and extra folders; "Favorites" and
  // "DataSources" are added last. The number of descriptions read.
  // Descriptions that cannot be read (no file, damaged or too deeply
  // nested XML, an unknown root) keep an entry with their file only and
  // are summed up in one line of Problems().
  int LoadControls(const char* extraFolder = nullptr);

  // ---- categories ----
  // -1 for an empty name, "Deprecated", "Subpage", "Page" or a name already
  // there ("DataSources" is moved to the end instead); else the counter.
  // A numbered category ("DSP12-..." : three letters, a number, "-") is
  // put before the first one whose number is greater than the position.
  int AddCategory(const CString& name, int position);
  CString GetCategoryName(int index) const;
  int GetCategoryIndex(const CString& name) const;
  int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
  const std::vector<CString>& GetCategories() const { return m_categories; }
  int CountCategoriesWithLabel(const CString& label) const;
  int GetCategoryNumber(const CString& label) const;
  int GetCategoryCounter() const { return m_nCategoryCounter; }

  // ---- entries ----
  int GetControlCount() const { return static_cast<int>(m_controls.size()); }
  CFlashCtrlProp* GetControl(int index);
  const std::vector<CFlashCtrlProp>& GetControls() const { return m_controls; }
  CFlashCtrlProp* GetControlByName(const CString& name);
  CFlashCtrlProp* FindControl(const CString& name, const CString& category);
  CFlashCtrlProp* FindControlByMovie(const CString& category, const CString& movieName);
  void RemoveCategoryControls(const CString& category);

  // ---- favourites ----
  void AddFavorite(const CString& name) { m_favorites.Add(name); }
  int FindFavorite(const CString& name) const;
  void RemoveFavorite(const CString& name);
  const CStringArray& GetFavorites() const { return m_favorites; }
  void SaveFavorites();
  void LoadFavorites();

  // ---- DSP controls ----
  int AddDspControl(const CString& dspCategory, const CDspParameter& parameter);
  int UnloadDspControls(const CString& prefix);

  // The imaging kit's format number of a file by its extension (without
  // regard to case): bmp 1, gif 2, jpg/jpeg 3, png 4, ico 5, tif/tiff 6,
  // tga 7, pcx 8, wbmp 9, wmf/emf 10, j2k/jp2 11, j2c/jpc 12, pgx 13,
  // pnm/pgm/ppm 14, ras 15, else 0.
  static int GetImageKind(const CString& fileName);

  // ---- control packages and themes ----
  void LoadControlPackages();
  void ExtractPackages(const CString& sourceFolder, const CString& extension, const CString& destination, int recurse);
  // "<path> : <weekday>, <month> <dd>, <yyyy>" of the file's last write in
  // local time; empty when the package was unpacked already (the list holds
  // the same stamp), except below "/UserCtrls/controls", which always
  // unpacks.
  CString GetPackageStamp(const CString& packagePath) const;
  static CString MakePackageStamp(const CString& packagePath);
  void LoadPackageList();
  void SavePackageList();
  const CStringArray& GetPackageList() const { return m_packages; }
  int IsPackageListChanged() const { return m_bPackagesChanged; }
  int LoadThemes();
  CString ExtractTheme(const CString& packagePath, const CString& tag);
  CFlashThemeProp* FindThemeByName(const CString& name);
  const std::vector<CFlashThemeProp>& GetThemes() const { return m_themes; }
  static int CountPackageFiles(const CString& folder, const CString& tag);

  // Packages that could not be unpacked, one line each, naming the package
  // and why, and the summary line of descriptions that did not read;
  // emptied by TakeProblems.
  const std::vector<CString>& Problems() const { return m_problems; }
  std::vector<CString> TakeProblems();

  // Unpacks every member of an untrusted archive directly into the folder
  // (folder names in the archive dropped); nothing is written when any
  // member is refused or damaged. False with the reason.
  static bool UnpackFlat(const CString& archive, const CString& folder, std::string* error);

 private:
  int ScanControlFolder(const CString& packageFolder);
  int ReadControlXml(const CString& packageFolder, const CString& descFile, CFlashCtrlProp* entry);
  int ScanThemeFolder(const CString& folder, const CString& tag);
  CFlashCtrlProp* FindDspControl(const CFlashCtrlProp& entry);
  void Report(const CString& package, const std::string& why);
  void ReportDamagedDescriptions();

  CFlashCtrlHost m_noHost;
  CFlashCtrlHost* m_host = &m_noHost;
  CString m_folders[4];
  std::vector<CFlashCtrlProp> m_controls;
  std::vector<CFlashCtrlProp> m_heldDataSources;
  std::vector<CFlashThemeProp> m_themes;
  int m_nCategoryCounter = -1;
  int m_bPackagesChanged = 0;
  std::vector<CString> m_categories;
  CStringArray m_packages;
  CStringArray m_favorites;
  std::vector<CString> m_problems;
  std::vector<CString> m_damaged;  // descriptions of the current load that did not read
};
