// CTheme: a theme, a named set of object styles and their graphics for one
// panel type. A theme lives as a theme file ("<name>.thm" in the panel
// type's folder of the theme library) and inside a project file, where the
// project's theme manager keeps one; both hold the same record.
//
// The record (tagged fields, every integer 32-bit little-endian):
//   (6, N) (9, version) (11, panel type) (11, name) (11, layout file)
//   (6, S) S x [theme type, field count, the style's tagged record]
//   (6, G) G x [(24, 12), the graphic's record]
//   (11, description) (6, panel id)
// N = S + G + 9 from version 3500 (8 from 3203, 7 from 2400; 0 below).
// A reader stops where N says, skips what a newer writer added, skips the
// styles of kinds it cannot make by their field count and drops graphics
// without name or image.
//
// Theme files and project files are outside input. Every count is checked
// against the bytes that remain; each style is read apart from the others,
// so that a style whose record is damaged is left out alone; a date style
// excepted, whose state is in the plain form, so that its fields do not
// tell where it ends: a damaged one ends the reading. What was left out is
// listed in the read report; a theme file with any damage is refused as a
// whole (Load answers FALSE and names the file).
//
// Styles are kept sorted by their type name and style name (see
// AddStyleSorted). Graphics are named by file name; a theme that belongs to
// a project (it has an owner) shares its graphics with the other open
// projects of the project's program through that program's graphic pool,
// which then owns them.
//
// The theme library a theme's files are read from and written to is that
// of its program: the owner project's, else the one it is handed
// (SetProgramThemes). A theme of neither reads and writes only the folders
// it is given.
//
// UI thread only. A theme asks the panel of its panel type (GetPanel), its
// styles are made for that panel; no operation makes a panel type current
// in the panel library.
#pragma once

#include <memory>
#include <vector>

#include "qvpanelcaps/panelref.h"
#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvimageres/imageres.h"
#include "qvobjects/objectdialogs.h"

class CDrawObj;
class CThemeProject;
class CThemeRes;
class CThemeResPool;

namespace qv::themes {
class CProgramThemes;
}

// One object kind the theme's panel type supports.
struct _OBJECTTYPE {
  int themeType = 0;
  int panelObjectId = -1;  // -1 for the page kinds
  CString name;
};

// The theme holds its styles, which lie on no page: they show the dialogs
// handed to the theme by the window that holds it (the theme library's,
// the theme manager's), else those of its owner project.
class CTheme : public CObject, public qv::objects::IObjectDialogHolder {
  DECLARE_SERIAL(CTheme)
 public:
  CTheme();
  CTheme(const CTheme&) = delete;
  CTheme& operator=(const CTheme&) = delete;
  ~CTheme() override;

  // ---- Identity ----------------------------------------------------------------
  const CString& GetName() const { return m_strName; }
  void SetName(const CString& name) { m_strName = name; }
  const CString& GetPanelTypeName() const { return m_strPanelType; }
  // The panel of the theme's panel type, which its styles are made for.
  const qvpanelcaps::PanelRef& GetPanel() const;
  void SetPanelTypeName(const CString& panelType) { m_strPanelType = panelType; }
  const CString& GetDescription() const { return m_strDescription; }
  void SetDescription(const CString& text) { m_strDescription = text; }
  // The sample layout graphic: its path, and its file name.
  const CString& GetLayoutFile() const { return m_strLayoutFile; }
  void SetLayoutFile(const CString& path);
  void SetLayoutFileName(const CString& name) { m_strLayoutFileName = name; }
  const CString& GetFilePath() const { return m_strLayoutFileName; }
  int GetFileVersion() const { return m_nFileVersion; }
  int GetPanelId() const { return m_nPanelId; }
  // The project whose theme this is (null for a theme of the library).
  CThemeProject* GetOwner() const { return m_pOwner; }
  void SetOwner(CThemeProject* owner) { m_pOwner = owner; }
  // The program whose theme library and graphic pool the theme uses: its
  // owner's program, else the one handed (not owned; null for none).
  qv::themes::CProgramThemes* GetProgramThemes() const;
  void SetProgramThemes(qv::themes::CProgramThemes* themes) { m_pProgramThemes = themes; }
  // The dialogs the theme's styles show: those handed (not owned; they
  // outlive the theme or are handed back as null first), else the owner
  // project's; null for neither.
  void SetObjectDialogs(const qv::objects::ObjectDialogServices* dialogs) { m_pObjectDialogs = dialogs; }
  const qv::objects::ObjectDialogServices* GetHeldObjectDialogs() const override;
  // Set just before a project theme is deleted: its graphics go back to the
  // pool.
  void SetPooled(BOOL pooled) { m_bPooled = pooled; }
  BOOL IsPooled() const { return m_bPooled; }

  // ---- How the theme's reader and owner have it read and saved -------------------
  // A panel type that the theme's reads take instead of the one stored
  // (empty: the stored one).
  void SetReadPanelType(const CString& panelType) { m_strReadPanelType = panelType; }
  const CString& GetReadPanelType() const { return m_strReadPanelType; }
  // A theme whose reader keeps its graphics: a read exports no browser
  // graphics.
  void SetKeepsCurrentPanelType(BOOL keep) { m_bKeepsCurrentPanelType = keep ? TRUE : FALSE; }
  BOOL KeepsCurrentPanelType() const { return m_bKeepsCurrentPanelType; }
  // The theme's questions count as answered yes (its owner runs without
  // prompts: the program driven by the configuration tool).
  void SetNoPrompt(BOOL on) { m_bNoPrompt = on ? TRUE : FALSE; }
  BOOL IsNoPrompt() const { return m_bNoPrompt; }

  // ---- Record and files -----------------------------------------------------------
  void Serialize(CArchive& ar) override;
  // Stores the version written and returns the record's field count.
  int GetFieldCount(int version);
  // Reads the theme file of the theme's name from the folder (empty: the
  // panel type's folder of the library). FALSE, the theme unchanged, when
  // the file cannot be opened or is damaged; GetLastError then says why,
  // naming the file. The theme keeps the name it was loaded by.
  BOOL Load(const CString& folder = CString());
  // Writes the theme file of the theme's name into the folder (empty: the
  // panel type's folder, created when missing). The old file is replaced
  // only by a completely written new one. A read-only file is written only
  // after the user agrees to make it writable. FALSE when nothing was
  // written (GetLastError says why).
  BOOL Save(const CString& folder = CString());
  const CString& GetLastError() const { return m_strLastError; }
  // TRUE when the theme file of the theme's name is in the folder (empty:
  // the panel type's folder).
  BOOL FileExists(const CString& folder = CString()) const;
  // What the last read left out (styles that could not be read, graphics
  // without a readable image), one sentence each.
  const std::vector<CString>& GetReadReport() const { return m_readReport; }
  // TRUE when the last read left out a style or graphic whose record could
  // not be read.
  BOOL WasReadDamaged() const { return m_bReadDamaged; }

  // ---- Object types ------------------------------------------------------------------
  void BuildObjectTypes();
  void DeleteObjectTypes();
  int GetObjectTypeCount() const { return static_cast<int>(m_objectTypes.size()); }
  const std::vector<std::unique_ptr<_OBJECTTYPE>>& GetObjectTypes() const { return m_objectTypes; }
  BOOL IsObjectTypeSupported(int themeType) const;
  // The theme type of the first object type of that name (exact); -1.
  int FindObjectType(const CString& name) const;
  // The display name of a panel object id (string 51234 + id).
  static CString GetObjectTypeName(int objectId);
  // The panel code of a panel type; the library's current panel type
  // stays as it was.
  static int GetPanelCode(const CString& panelType);

  // ---- Panel-type conversion ------------------------------------------------------
  void ConvertPanelType(const CString& target, const CString& source);
  BOOL ConvertStyle(CDrawObj* style, const CString& target, const CString& source);
  void ChangePanelType(const CString& target);

  // ---- Styles ----------------------------------------------------------------------------
  CObList* GetStyleList() { return &m_styles; }
  // A new style of the theme type (null when the theme's panel type lacks
  // the kind or the kind has no style class), added sorted.
  CDrawObj* CreateStyle(int themeType, const CString& styleName, BOOL copyDefault);
  void CreateDefaultStyles();
  void AddStyleSorted(CDrawObj* style);
  void ResortStyle(CDrawObj* style);
  void DeleteStyle(const CString& typeName, const CString& styleName);
  void DeleteStyles();
  void PropagateStyleNames();
  void ResetStylePositions();
  CDrawObj* FindStyle(const CString& typeName, const CString& styleName) const;
  CDrawObj* FindDefaultStyle(const CString& typeName) const;
  void GetStylesOfType(const CString& typeName, CObList* styles) const;
  void GetStyleNamesOfType(const CString& typeName, CStringArray* names) const;
  BOOL HasStyle(const CString& typeName, const CString& styleName) const;
  BOOL HasStylesOfType(const CString& typeName) const;
  // The style's name written into its states of key 0.
  static void PropagateStyleName(CDrawObj* style);

  // ---- Graphics ---------------------------------------------------------------------------
  const CObList& GetGraphicList() const { return m_graphics; }
  CThemeRes* AddGraphic(const CString& path, COLORREF* first, COLORREF* second, CThemeRes* given = nullptr);
  void ReleaseGraphic(const CString& path);
  void UpdateStyleGraphics(CDrawObj* style, const CStringArray* names, BOOL add);
  CThemeRes* ReloadGraphic(const CString& path, COLORREF* first, COLORREF* second);
  CThemeRes* FindGraphic(const CString& path) const;
  std::unique_ptr<CImageResource> FindGraphicImage(const CString& path, BOOL dither, int bitDepth, COLORREF first,
                                                   COLORREF second, BOOL asStored) const;
  int CountGraphicUses(CThemeRes* graphic);
  void SyncGraphics();
  void ReleaseGraphicsToPool();
  void DeleteGraphics();
  void FillGraphicList(CStringArray& names) const;
  void ExportWebGraphics();
  // Writes every graphic the theme holds as a file of the "Graphics"
  // folder of its panel type's folder (the folder made when missing), where
  // the style dialogs' file choosers open, whatever the panel type.
  void ExtractGraphics();
  void ExportWebGraphic(CThemeRes* graphic);
  void ConvertGraphicsToJpeg();
  // Empties the browser panel type's "Graphics" folder of the theme's
  // library.
  void ClearBrowserGraphics() const;
  BOOL SaveLayoutPicture(const CString& folder);

  // ---- Style clipboard ------------------------------------------------------------------
  void CopyStyles(CObList* styles);
  static BOOL CanPasteStyles();
  void PasteStyles(CObList* pasted);
  void CollectStyleGraphics(CStringArray* names, CDrawObj* style);
  std::vector<CString>& GetCorruptedStyles() { return m_corruptedStyles; }
  // The clipboard record of the styles (what CopyStyles puts on the
  // clipboard) and the reading of one (what PasteStyles takes from it).
  std::vector<BYTE> WriteStyleRecord(CObList* styles);
  void ReadStyleRecord(const std::vector<BYTE>& record, CObList* pasted);

  // ---- Folders, list, default record, report -----------------------------------------
  // The theme's library folder or a folder below it (CProgramThemes::
  // GetThemeFolder); empty without a program.
  CString GetThemeFolder(const CString& subFolder) const;
  static void InsertThemeName(CStringArray* names, const CString& name);
  static BOOL FolderExists(const CString& path, BOOL directory);
  CString ReadDefaultThemeRecord() const;
  static CString GetInstallParentFolder();
  void WriteMissingGraphicsReport();
  // TRUE for a name a theme file may have: not empty, not "." or "..", and
  // none of / \ | : * ? " < > #.
  static BOOL IsValidFileName(const CString& name);

 private:
  void ReadRecord(CArchive& ar, const CString& requested);
  void WriteRecord(CArchive& ar);
  void ReadStyles(CArchive& ar, int count);
  // Reads one style record (kind and field count already read): a new
  // style in its sorted place, or null (the record skipped whole) when the
  // theme makes no style of the kind or the record cannot be read.
  CDrawObj* ReadStyle(CArchive& ar, int themeType, int fields);
  // The same for a kind whose record has a plain part
  // (qv::themes::HasPlainRecordPart): read where it stands, a style the
  // theme does not take into an object of its kind that is then dropped. A
  // record that cannot be read ends the reading of the theme (the
  // exception goes on).
  CDrawObj* ReadStyleInPlace(CArchive& ar, int themeType);
  void ReportStyleLeftOut(int themeType);
  void OnSerializeDone(CArchive& ar, const CString& requested, const CString& current);
  // The path of the theme file in the folder (empty folder: the panel
  // type's); empty for a name or panel type that cannot be a file name.
  CString ThemeFilePath(const CString& folder) const;
  BOOL WriteThemeFile(const CString& path);
  CThemeRes* TakeGraphic(const CString& name) const;
  // The graphic pool of the theme's program; null without one (the theme's
  // graphics are then its own).
  CThemeResPool* GraphicPool() const;
  // The library's "Graphics" folder of a panel type, made when missing;
  // empty when it cannot be made.
  CString GraphicsFolder(const CString& panelType) const;
  // Notes a part the read left out; damaged marks a part whose record
  // could not be read.
  void Report(const CString& text, BOOL damaged) {
    m_readReport.push_back(text);
    if (damaged) m_bReadDamaged = TRUE;
  }

  CObList m_styles;    // owned CDrawObj styles
  CObList m_graphics;  // CThemeRes, owned unless pooled
  std::vector<std::unique_ptr<_OBJECTTYPE>> m_objectTypes;
  CThemeProject* m_pOwner = nullptr;                                    // not owned
  qv::themes::CProgramThemes* m_pProgramThemes = nullptr;               // not owned
  const qv::objects::ObjectDialogServices* m_pObjectDialogs = nullptr;  // not owned
  CString m_strPanelType{"qv3500"};
  mutable qvpanelcaps::PanelRef m_panel;
  CString m_strName;
  CString m_strDescription;
  BOOL m_bPooled = FALSE;
  int m_nFileVersion = 0;
  CString m_strLayoutFile;
  CString m_strLayoutFileName;
  int m_nPanelId = 0;
  std::vector<CString> m_corruptedStyles;
  CString m_strLastError;
  std::vector<CString> m_readReport;
  BOOL m_bReadDamaged = FALSE;
  CString m_strReadPanelType;
  BOOL m_bKeepsCurrentPanelType = FALSE;
  BOOL m_bNoPrompt = FALSE;
};
