// CPrjDoc: the project document. One exists per open project, template or
// project archive; it owns the project's data (the project data record,
// the page and resource items, the theme manager, the undo history, the
// logic group) and the open project file, and it writes and reads the
// project file (a compound file whose "Contents" stream holds the
// document's archive).
//
// To the objects of its pages the document is their project
// (CObjectProject).
//
// Everything here runs on the user-interface thread. The operations that
// ask the user go through the message-box service (AppMessageBox), so in
// quiet mode a question takes its safe answer.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvcore/parallel.h"
#include "qvcore/systemtime.h"
#include "qvcore/textset.h"
#include "qvdocument/clickassignrecord.h"
#include "qvdocument/docevents.h"
#include "qvdocument/fontregister.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/projectops.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/objectdialogs.h"
#include "qvobjects/projecthost.h"
#include "qvundo/actionhistory.h"

class CCompoundFile;
class COffsetObjectList;
class CObjectList;
class CDrawObj;
class CDocItem;
class CLogicGroup;
class CPrjDocThemes;
class CProgressWnd;
class CPrjItem;
class CResourceItem;
class CSoundObj;
class CThemeMgr;
class CPageGroup;
namespace qv::zip {
class Writer;
}
namespace qv {
class ReplacedFileCloser;
}
namespace qv::document::detail {
class CDocumentUndoHost;
}
namespace qv::themes {
class CProgramThemes;
}
namespace qv::document {
class IPageSaveFollower;
class IProjectOpenFollower;
struct ProjectContext;
}  // namespace qv::document
class CAOListObject;
class CPrjMultiOutputList;
class CThemeProject;
class CWidget;
class TiXmlDocument;
class mySWF;
class CPrjKelvo;
class CQuorvelApp;
struct FlashAppState;
namespace qv::document {
class CJoinUsage;
class COpenPageSteps;
struct CopiedRichControls;
class CPanelTypeChange;
class CToolSession;
}  // namespace qv::document

// One object type id that the current panel supports.
class CValidObject : public CObject {
 public:
  explicit CValidObject(int typeId) : m_nTypeId(typeId) {}
  int m_nTypeId;
};

// Where the project tree puts pasted pages: its position item and the
// item the paste was started from (the reference item).
struct CPagePastePlace {
  // The tree's folder path text of the position item ("[Lobby] [Lights]";
  // empty: the project's top level).
  CString folderText;
  // The position is the reference item: the pages go back where the copy
  // came from (and keep their names).
  BOOL atReference = FALSE;
  // The reference item is a folder item or a top-level item.
  BOOL referenceIsFolderOrTop = FALSE;
  // The position or reference item is a page group, a page inside one or
  // the page-group indicator: pages are not pasted there.
  BOOL inPageGroup = FALSE;
};

class CPrjDoc : public CObject,
                public CObjectProject,
                public CObjectResourceManager,
                public CProjectAppLists,
                public qv::objects::IObjectDialogOwner {
  DECLARE_SERIAL(CPrjDoc)
 public:
  // Longest path the project file may have (characters); a longer path is
  // refused, never cut.
  static constexpr int kMaxPath = 259;
  // The stream of the compound file that holds the document's archive.
  static constexpr const char* kContentsStream = "Contents";

  CPrjDoc();
  CPrjDoc(const CPrjDoc&) = delete;
  CPrjDoc& operator=(const CPrjDoc&) = delete;
  ~CPrjDoc() override;

  // ---- The archive record ------------------------------------------------------
  // Writes or reads the document's record and every record nested in it.
  // Never throws: a failure sets the application's serialize-error flag,
  // stops reading and is shown once (the message of the innermost record
  // that noted one in the archive, else the project's own).
  void Serialize(CArchive& ar) override;

  // ---- Header fields ------------------------------------------------------------
  const CString& GetFirstPageName() const { return m_strFirstPageName; }
  CString GetPanelType() const override { return m_strPanelType; }
  // The project's panel, which the project, its pages, objects, views,
  // grid, compile and tool link ask about; while a WorkingPanel lives, its
  // panel.
  const qvpanelcaps::PanelRef& GetPanel() const override;
  // Another panel type is told to the listeners (the tools offered follow it).
  void SetPanelType(const CString& panelType);
  // While it lives the project's panel questions are those of another
  // panel type, the one the project's work is for: pages pasted from a
  // project of another panel are read as that panel's, and a copy saved
  // for another panel takes the target's special pages and features
  // before it takes the target's name.
  class WorkingPanel {
   public:
    WorkingPanel(CPrjDoc& document, const CString& targetType);
    WorkingPanel(const WorkingPanel&) = delete;
    WorkingPanel& operator=(const WorkingPanel&) = delete;
    ~WorkingPanel();

   private:
    CPrjDoc& m_document;
    qvpanelcaps::PanelRef m_previous;
  };
  // The version number of the file being read, or this program's product
  // version number once a project is loaded or new.
  int GetFileVersion() const override { return m_nFileVersion; }
  void SetFileVersion(int version) { m_nFileVersion = version; }
  int m_nReserved = 0;
  int m_bReleaseOutput = 1;
  int m_bCompileLog = 1;
  int m_bInsertRemapFile = 0;
  CString m_strRemapFile;
  int GetPanelId() const { return m_nPanelId; }
  BOOL IsKelvoGraphicsProject() const { return m_bFlashPageProject; }
  BOOL HasFlashContainerSupport() const { return m_bFlashContainerSupport; }
  void SetFlashContainerSupport(BOOL on) { m_bFlashContainerSupport = on; }
  int GetMaxDisplayListSize() const { return m_nMaxDisplayListSize; }
  const std::vector<CString>& GetProjectThemes() const { return m_themes; }
  const std::vector<CString>& GetThemeNamesAsRead() const { return m_themeNamesRead; }

  // ---- Kelvo Graphics projects (richproject.cpp) ------------------------------------
  // The project's own Kelvo Graphics record (id -1); it lives on the
  // hidden page "~DummyFlashPage" and is stored after the pages.
  mySWF& GetProjectSWF();
  CPrjItem* GetDummyFlashPage() const { return m_pDummyFlashPage; }
  // Creates the hidden page (once) and returns it.
  CPrjItem* CreateDummyFlashPage();
  // Adds an installed theme to the project's theme list by the file name
  // of the path; a theme that is not installed is logged and left out.
  void AddProjectTheme(const CString& path);
  // A font a theme of the rich page names joins the page's fonts in the
  // resource tree (told as a change of the resources).
  void AddPageFont(CPrjItem* page, const CString& face);
  // Whether this project may be made or opened here: a project of a
  // rich-control panel needs the installed Kelvo Graphics player and
  // controls of its context, the controls at version 2.12.16.00 or later
  // (unless the program ignores the version). FALSE after the message
  // saying why not; TRUE (the project marked a Kelvo Graphics project) when
  // it may, and for every other panel, in quiet mode and without an owner
  // that knows the installation.
  BOOL CheckKelvoGraphicsSupport();
  // Makes a new project of a rich-control panel a Kelvo Graphics project:
  // the flag, the hidden page, the project record and the first installed
  // theme. FALSE (after its message) when no theme is installed.
  BOOL MakeKelvoGraphicsProject();
  // The project's Kelvo Graphics object manager (made on first use).
  CPrjKelvo& GetKelvo();
  // The parts of the project's work that have classes of their own, each
  // made with the document and taking it: the processes that open the
  // project's rich pages one at a time; which parts of the project use a
  // join, the free joins for automatic numbering and the hard keys' joins;
  // the change of the project's panel type; what the configuration tool
  // tells the project while it drives the program.
  qv::document::COpenPageSteps& GetOpenPageSteps() { return *m_pOpenPageSteps; }
  qv::document::CJoinUsage& Joins() { return *m_pJoinUsage; }
  qv::document::CPanelTypeChange& PanelChange() { return *m_pPanelChange; }
  qv::document::CToolSession& ToolSession() { return *m_pToolSession; }
  const qv::document::CToolSession& ToolSession() const { return *m_pToolSession; }
  // Brings every placed control of that name on every rich page up to the
  // control's files as they are now (a user control edited on disk), and
  // says whether any was found.
  void UpdateControlOnPages(const CString& controlName);
  // "Update Themes": the installed themes and controls read again, with
  // the progress text "Updating themes & controls. Please wait...", and
  // the project's theme descriptions after them, so that themes and
  // controls installed since the program started are offered. Nonzero
  // when the library was read.
  int ReloadThemesAndControls();
  // "Update Selected Controls": every control of the project's rich pages
  // marked for update, and the marked ones rebuilt (see CPrjKelvo).
  int MarkRichControlsForUpdate();
  int UpdateRichControls();
  // The project tree's "Update Project XSD" (1: the project record brought
  // up to the installed schema and stamped with the installed package's
  // version, its rows shown) and "Update All Controls" (0: every rich
  // page listed for update, then UpdateControlsToNewVersion). Answers as
  // UpdateControlsToNewVersion; 0 for another project.
  int UpdateControls(int flag);
  // The project tree's "Show Controls Z order": the message log gets a line
  // for each control of the named rich page (its name, id, stacking place
  // and the "Z" of its place and size), then "... Complete ...". The number
  // of controls listed; 0 for a page that is not one.
  int LogSelectedPageZOrder(const CString& pageName);
  // The project tree's "Reset Rotated Project Layout": after the
  // designer's Yes, every page (the hidden page and the sound page left
  // out) back in its primary layout with its subpage references placed
  // afresh in the rotated one (CPrjItem::ResetToPrimaryOrientation), under
  // the progress window; the property grid then shows nothing. Refused
  // with a message while another long task holds the project. The number
  // of pages whose layout or references changed; -1 when refused or
  // answered No.
  int ResetAllPagesOrientation();
  // A project of classic pages made into a new rich-page project:
  // `makeProject` creates the new, empty project (the designer picks its
  // panel there) and returns it, null when none was made (`result` -7 when
  // the memory limit refused it). The project's page size, then every
  // subpage and every page are rebuilt in it (subpages first, so that
  // pages can show them), under a progress window the designer can
  // cancel. This project is left as it is on disk.
  struct KelvoConversion {
    CPrjDoc* project = nullptr;  // the new project (not owned); null when none
    bool keepSource = false;     // the source project stays open
    bool discardResult = false;  // the new project is closed unsaved and its file deleted
  };
  KelvoConversion ConvertToKelvoGraphicsProject(const std::function<CPrjDoc*(int& result)>& makeProject);
  // Set while a conversion runs.
  static bool IsKelvoConversionRunning();
  // Every rich page takes the page size its container's page record holds
  // (CPrjItem::ApplyContainerPageSize); nothing for other projects. The
  // number of pages whose size changed.
  int ApplyContainerPageSizes();
  // Brings the project record, then every record of each page listed for
  // update up to the installed schema, with the progress window (Cancel
  // stops before the next page), empties the list, stamps the project and
  // asks to save it. 2 when the project has to be saved as a new project
  // (the caller offers Save As), else 1.
  static constexpr int kUpdateWantsSaveAs = 2;
  int UpdateControlsToNewVersion();
  // The installed library's version of the project record into its
  // "VersionNumber"; the project's rows shown when asked.
  void StampProjectVersion(BOOL show);
  // The project record's "VersionNumber" without its dots, as a decimal
  // number; -1 without a project tree or that row.
  int GetProjectVersionNumber();
  // 0 unless the project must be saved as a new project; then the notice
  // and 1.
  int PromptSaveAsAfterUpdate();
  // The next join of a rich control's join row's kind (analog, serial, a
  // row whose key names a text as serial, else digital) that no join row
  // of the project, its pages or its controls uses, nor a join written in
  // a control's label markup; 1 when none is used, the kind's maximum + 1
  // when every one is.
  int AssignFreePropertyJoin(const CProperty& property);
  // The join rows of that kind of the project's, its pages' and its
  // controls' trees and the label rows whose markup names a join after the
  // marker ("<nwxd>", "<nwxa>", "<nwxs>"), added to the list; its size.
  int CollectJoinProperties(int kind, std::vector<CProperty*>& list, const CString& marker);
  // The label rows below the root whose markup names a join (up to the
  // first empty label), added to the list; how many.
  static int CollectMarkupJoins(std::vector<CProperty*>& list, const CProperty* root, const CString& marker);
  // The first nonzero number written after the marker and before the next
  // "?" in the text; 0 when none.
  static int GetJoinFromMarkup(const CString& marker, const CString& text);
  // A device file (".dsx") added to the data sources of a Kelvo Graphics
  // project through the "Add DSP Device" dialog; FALSE for another project
  // or when the file gives nothing.
  BOOL ImportDspFile(const CString& path);
  // The parameters of every data source's stored device files read again
  // (records, file names and the library's controls); how many files.
  int LoadDspControls();
  // Takes the data sources' controls out of the control library (every
  // category whose name begins with "DSP") and refreshes the control
  // browser, so that another project's can be loaded; the first call after
  // the program starts only arms the next one.
  void UnloadDspControls();
  // Whether a data source of the device type may be added with at most
  // `slots` data sources: a count below it, an empty data source, or one
  // of that type to append to.
  BOOL HasFreeDataSourceSlot(int slots, const CString& deviceType);
  // Gives the data-source controls of data source `instance` on every page
  // that is not a subpage the page flip `page` with its choice index.
  void SetDataSourcePageFlip(int instance, const CString& page, int index);
  // The document's list of theme file names, for the manager to edit.
  std::vector<CString>& GetProjectThemeList() { return m_themes; }

  // ---- Panel memory estimate of a Kelvo Graphics project (projectmemory.cpp) -------------
  // A running estimate of the panel memory the project's pages, controls
  // and images take, against the panel's display-list capacity; a design
  // aid that refuses nothing. Modes: 0 adds, 1 subtracts, 2 only shows the
  // bar again. 0 when the record (image) was counted or shown, nonzero
  // when it was skipped.
  struct ControlInMemory {
    CString name, image, fillType;
    int width = 0, height = 0, id = 0, count = 0;
  };
  // What the status bar shows of the estimate: the share in use (0-100),
  // its colour and its text; no text while there is no estimate.
  struct ProjectMemoryBar {
    int percent = 0;
    COLORREF colour = RGB(0, 255, 0);
    CString text;
  };
  int CalcProjectMemory(mySWF* record, int mode);
  int CalcImageMemory(CResourceItem* image, int mode);
  // Counts the project record, every page record and every control again.
  void RecalcProjectMemory();
  // Asks the main frame for a recount once the current message is handled
  // (at once without a frame).
  void RequestMemoryUpdate();
  // Deletes the memory log beside the project, and the debug log too.
  void DeleteMemoryLogs(BOOL debugLog);
  int FindCountedControl(mySWF* record, int mode);
  int FindCountedPage(mySWF* record, int mode);
  int FindCountedImage(CResourceItem* image, int mode);
  int GetProjectMemoryUsed() const { return m_nProjectMemoryUsed; }
  const std::vector<ControlInMemory>& GetCountedMemory() const { return m_memoryTable; }
  const ProjectMemoryBar& GetProjectMemoryBar() const { return m_memoryBar; }
  // The compile record the project file keeps: the GUID texts of the Kelvo
  // Object definitions the last compile listed, in list order (their count
  // is the record's size), to tell whether the definitions changed since.
  const std::vector<CString>& GetCompileRecordNames() const { return m_compileRecords; }
  void SetCompileRecordNames(std::vector<CString> names) { m_compileRecords = std::move(names); }

  // ---- Owned parts ---------------------------------------------------------------
  CPrjData* GetPrjData() { return &m_prjData; }
  const CPrjData* GetPrjData() const { return &m_prjData; }
  // The project's protection record (password and protected joins).
  CPrjProtect* GetPrjProtect() { return &m_prjData.m_protect; }
  const CPrjProtect* GetPrjProtect() const { return &m_prjData.m_protect; }
  // The project's embedded applications and widgets (their placeholders'
  // records).
  CEmbedAppList* GetEmbedAppList() override { return &m_prjData.m_embedApps; }
  CWidgetList* GetWidgetList() override { return &m_prjData.m_widgets; }
  // Whether the embedded applications' settings were taken over from a
  // project pages were copied from (done once per open document).
  BOOL GetEmbedAppSettingsCopied() const { return m_bEmbedAppSettingsCopied; }
  void SetEmbedAppSettingsCopied(BOOL copied) { m_bEmbedAppSettingsCopied = copied; }
  CThemeMgr* GetThemeMgr() const { return m_pThemeMgr.get(); }
  // The document as its theme manager sees it.
  CThemeProject* GetThemeProject() const;
  CActionHistory* GetUndoHistory() const { return m_pUndoHistory.get(); }
  // What the project reaches above the document (an empty context when its
  // owner gave none); given by the document template that owns the project.
  const qv::document::ProjectContext& GetContext() const;
  // The program the project belongs to (its context's, taken when the
  // context is handed and kept when the context is taken away, so that a
  // project closing after its context reaches it still; a project never
  // handed one has a program of its own, made on first use, whose
  // settings, tool link and wizard mode are the defaults).
  CQuorvelApp& GetProgram() const;
  // The rich-page state of the project's program (its context's, taken when
  // the context is handed, as the program is); without one, the project's
  // own.
  FlashAppState& RichPageState() const;
  // The theme library and graphic pool of the project's program (its
  // context's, taken when the context is handed; without one, the
  // project's own). A project whose theme shares graphics in one program's
  // pool keeps that program's until it closes.
  qv::themes::CProgramThemes& GetProgramThemes() const;
  // The rich-page controls last copied in the project's program (its
  // context's, taken when the context is handed, as the program is), which
  // every project of that program pastes from; without one, the project's
  // own.
  qv::document::CopiedRichControls& RichClipboard() const;
  // The dialogs of the project's objects: its owner's (none without one).
  const qv::objects::ObjectDialogServices& GetObjectDialogs() const override;
  void UseProjectContext(const qv::document::ProjectContext* context);
  // A project read for another's work (a template its pages come from):
  // it takes that project's context, and its program also when that
  // project has a program of its own, so that the work's modes (a page
  // import) hold for its read. Called before the read.
  void ServeProject(const CPrjDoc& owner);
  // The host the project's histories (its own and its pages') answer to.
  CUndoHost* GetUndoHost() const;
  CLogicGroup* GetLogicGroup() const { return m_pLogicGroup.get(); }
  // Creates the logic group on first use (with the application's INI path).
  CLogicGroup* CreateLogicGroup();
  // The open project file (null for a project never saved).
  CCompoundFile* GetRootStorage() const { return m_pStorage.get(); }
  void ReleaseStorage();

  // ---- Path, title, kind -------------------------------------------------------------
  // The path the project was last saved to, or the path name when empty.
  // Callers that save to this path pass a copy: a save can change the paths.
  const CString& GetProjectFilePath() const override {
    return m_strSavedAsPath.IsEmpty() ? m_strPathName : m_strSavedAsPath;
  }
  void SetProjectFilePath(const CString& path) { m_strSavedAsPath = path; }
  const CString& GetPathName() const { return m_strPathName; }
  // Refuses a path of more than kMaxPath characters (CFileException
  // badPath), makes it absolute, takes the title from it and, with the
  // flag, adds it to the recent-file list.
  void SetPathName(const CString& path, BOOL addToRecent = TRUE);
  const CString& GetTitle() const { return m_strTitle; }
  // The window title: "[panel type] " and the title.
  void SetTitle(const CString& title) { m_strTitle = "[" + m_strPanelType + "] " + title; }
  // "Project", "Template", or the type name the document was opened as.
  CString GetDocTypeName() const override;

  // The project theme as the page objects reach it (CObjectProject).
  BOOL HasProjectTheme() const override;
  CDrawObj* FindThemeStyle(const CString& category, const CString& name) const override;
  void AddStyleFromObject(CDrawObj* object) override;
  // The project theme's graphics: whether it holds one of that file name,
  // the image resource made from it (the project's own of that name when
  // there is one), and the switch raised while the theme is applied.
  BOOL HasThemeGraphic(const CString& fileName) const override;
  CObjectResource* AddThemeResource(const CString& fileName) override;
  BOOL IsThemeUpdating() const override;
  // The designer asked and told through the owner's message box; without
  // an owner the lines go to the project's message log (a question with
  // the safe answer it took).
  int AskDesigner(const CString& text, UINT style) override;
  void TellDesigner(const CString& text, UINT style) override;
  // The script engine and the packages of the project's owner (its
  // context); none without one.
  CScriptEngineHooks* GetScriptEngine() const override;
  CScriptPackageSource* GetScriptPackages() const override;
  // The host its context names (null without a context).
  CModelHost* GetModelHost() const override;
  BOOL CopyStyleLooks(CDrawObj& target, CDrawObj* source, int key) override;
  void SetDocTypeName(const CString& name) { m_strDocTypeName = name; }
  BOOL IsTemplate() const;
  CString GetProjectFolder() const;
  // The image item of the path's file name (without case); with `create`
  // a missing one is read from the file inside the project's folder (the
  // path as the project names it, either separator, any letter case) and
  // added. A path that leaves the folder, a missing file or one that does
  // not decode gives null, and the file's name is noted in the failures.
  CObjectResource* FindImageResource(const CString& path, BOOL create) override;
  // The image files that FindImageResource could not find or decode.
  const CStringArray& GetMissingImages() const { return m_missingImages; }
  // A built-in image of a panel (an absolute path the application gives)
  // taken in as an image item; null when it cannot be read or decoded.
  CObjectResource* LoadImageFileResource(const CString& path) override;
  // The project data's animation lists, by name (without case) and by the
  // file name of the list's definition.
  BOOL HasAnimationLists() const override;
  CAnimationListExporter* GetAnimationListExporter() const override;
  BOOL GetAnimationListImages(const CString& name, CStringArray& imageNames) const override;
  CString FindAnimationListByFileName(const CString& fileName) const override;
  void SetNewProjectFlag(BOOL flag) { m_bNewProject = flag; }
  BOOL IsNewProject() const { return m_bNewProject; }
  void SetSaveOnCreate(BOOL flag) { m_bSaveOnCreate = flag; }
  void SetTemplateEditorMode(BOOL flag);
  BOOL IsTemplateEditorMode() const { return m_bTemplateEditorMode; }
  // While a template's editing is on its pages may change: pages are
  // pasted into it (the page-template commands switch it on around their
  // paste).
  void SetTemplateEditing(BOOL on) { m_bTemplateEditing = on; }
  BOOL IsTemplateEditing() const { return m_bTemplateEditing; }

  // ---- The item list -------------------------------------------------------------------
  // Appends an item (the document owns it from now on).
  CDocItem* AddItem(std::unique_ptr<CDocItem> item);
  // Inserts after the item at the position (null: at the head).
  CDocItem* InsertItemAfter(POSITION after, std::unique_ptr<CDocItem> item);
  // Takes an item out of the list and hands it back; null when not there.
  std::unique_ptr<CDocItem> RemoveItem(CDocItem* item);
  const CObList& GetItemList() const { return m_items; }
  CObList& GetItemList() { return m_items; }
  // Deletes every item (the framework's delete-contents).
  void DeleteContents();

  // ---- Pages ------------------------------------------------------------------------------
  // A new page or subpage of the project's page size and background, added
  // at the end of the item list and marked new; null for an empty name.
  CPrjItem* CreatePageItem(const CString& name, BOOL subpage);
  int GetPageCount() const;
  CPrjItem* FindPageByName(const CString& name, const CPrjItem* skip = nullptr) const;
  // The page `object` is while it is one of this document's pages or subpages
  // (null once it has left, or for any other object).
  CPrjItem* FindPage(const CObject* object) const;
  // Whether `item` is still in this document's item list.
  bool HoldsItem(const CObject* item) const;

  // The offset records a compile preparation leaves for the conversion
  // (null while there are none); the list is made on first use.
  COffsetObjectList* GetOffsetObjectList() const { return m_offsetObjects.get(); }
  COffsetObjectList& EnsureOffsetObjectList();
  void FreeOffsetObjectList();
  int PageExists(const CString& name) const { return FindPageByName(name) ? 1 : 0; }
  int GetPageIndex(const CString& name) const;
  int GetPageItemIndex(const CPrjItem* page) const;
  CPrjItem* GetNthPage(int n) const;
  CString MakeUniquePageName(const CString& name) const;
  // The name made unique among the pages other than `self` (null: all).
  CString MakeUniqueName(const CString& name, const CPrjItem* self) const;
  // Writes "qvp_error.txt" in the working folder; returns an empty text.
  CString WritePageListFile(const CString& lookedFor) const;
  int GetCompiledPageCount() const;
  int GetCompiledSubpageCount() const;
  // 1 when a subpage of the project is to be compiled (a subpage reference
  // can show one), else 0.
  int HasCompiledSubpage() const { return GetCompiledSubpageCount() > 0 ? 1 : 0; }
  void SetFirstPage(const CString& name, BOOL notify = TRUE);
  void MarkPageAsFirst(CPrjItem* page);
  // 1 when the project has (or was given) a first page, 0 when the user
  // chose to mark one by hand.
  int CheckFirstPage();
  void SetPagesProjectPath();
  // Points every page's subpage references at the subpages they name and
  // marks the pages with a reference that names no subpage (page groups and
  // the hidden container page are left out; popup windows are checked on
  // panels whose popup windows take subpage references).
  void CheckSubpageReferences();
  // After a compiled package was imported: every control's "PageFlip"
  // that could only be kept as a page number ("~unresolved~:<number>")
  // names the page again: -1 the previous page ("(Return)"), any other
  // number the ordinary page of that number; a number no page has stays.
  void ResolveImportedPageFlips();
  // Points the page's subpage references at the wrapped subpages they
  // name; 1 when every one found its subpage.
  int ResolveSubpageReferences(CPrjItem* page, const CObList& subpages);
  // Binds every page's object images to the project's resources (after a
  // project is read); 1 when done. Reporting, whoever follows the open
  // (the configuration tool) hears each page and the share done, and 0
  // answers when it stopped the open.
  int LoadPageResources(int unused, BOOL report);
  // While one lives, FindImageResource keeps the image items by file name,
  // so that a walk binding many states to few resources walks the item
  // list once: at its first lookup it keeps every image item (the first of
  // each name, as a search of the list finds it). A name not kept is
  // looked for again (a file may appear, an item be renamed); any item
  // taken out of or put into the middle of the list forgets them all.
  // How many times FindImageResource has walked the item list.
  int GetImageListSearchCount() const { return m_imageListSearches; }
  class ImageLookupScope {
   public:
    explicit ImageLookupScope(CPrjDoc& document);
    ~ImageLookupScope();
    ImageLookupScope(const ImageLookupScope&) = delete;
    ImageLookupScope& operator=(const ImageLookupScope&) = delete;

   private:
    CPrjDoc& m_document;
    bool m_outer;
  };
  // Points the subpage references of the page at the pages they name.
  BOOL RelinkSubpageReferences(CPrjItem* page);
  CPrjItem* GetActivePageItem() const { return m_pActivePageItem; }
  void SetActivePageItem(CPrjItem* page) { m_pActivePageItem = page; }
  // Which page views show the marks of the join the join map's use menu
  // chose: 0 none, 1 only the chosen page's view, 2 every view.
  void SetJoinMapMode(int mode) { m_nJoinMapOpenMode = mode; }
  int GetJoinMapMode() const { return m_nJoinMapOpenMode; }
  void SetJoinMapPage(CPrjItem* page) { m_pJoinMapPage = page; }
  CPrjItem* GetJoinMapPage() const { return m_pJoinMapPage; }
  // Opening a page for editing takes its snapshot; OpenAllPages opens
  // every page but the sound-manager page.
  void OpenPage(CPrjItem* page);
  void OpenAllPages();
  CPrjItem* OpenPagesFromList(const CString& name);
  // Closes the open pages: with ask set each modified page asks whether to
  // keep its changes (Cancel stops and answers FALSE); without, changes
  // are kept.
  BOOL CloseAllPages(BOOL ask);
  // The pages open for editing (opened and not closed since).
  int CountOpenPages() const;
  int CountLoadedPage() { return ++m_nPagesLoaded; }
  int GetPagesLoaded() const { return m_nPagesLoaded; }

  // ==== Page operations (pageops*.cpp) ===========================================
  // Deletes the page: references to it on other pages are cut loose and
  // remembered by the page. A page kept by undo (SetKeptByUndo) leaves the
  // item list and is handed back; any other page is deleted and the
  // caller's pointer nulled.
  std::unique_ptr<CPrjItem> DeletePage(CPrjItem*& page, int flag);
  // Puts a deleted page back at its item position with its references.
  CPrjItem* RestorePage(std::unique_ptr<CPrjItem> page, int position);
  // A rich page that goes: the other rich pages' containers forget it as a
  // subpage they sent, and their controls' page and subpage lists naming it
  // read "(None)" (the page remembers them); RestorePage gives them back.
  void RemovePageFromContainers(CPrjItem* page);
  void RestorePageReferences(CPrjItem* page);
  // The subpage references to the page on every other rich page (not on
  // subpages) taken off their containers, each kept by the page for the
  // undo of its deletion: the number taken.
  int RemoveSubpageReferencesTo(CPrjItem* page);
  // The rich pages (not subpages) whose references or subpage hosts show
  // the subpage of that name show it again as it is now. Only with the
  // name and both texts, or forced; the property grid loads nothing
  // meanwhile.
  void RefreshSubpageReferences(const CString& name, const CString& first, const CString& second, int force);
  // A rich project's key rows (the project tree's and every other page's)
  // whose page flip names the renamed page name the new name; nothing
  // while pages are pasted. The number of rows renamed.
  int RenameHardKeyPageFlips(const CString& oldName, const CString& newName);
  // A project key's row changed in the project's tree: every page that
  // follows the project's keys (not a subpage) takes the value in its own
  // row of that key, its key record following; a page flip naming the page
  // itself becomes "(None)" there. The number of pages written.
  int PropagateProjectHardKeyValue(const CProperty* changed);
  int PropagateProjectHardKeyPageFlip(const CProperty* changed);
  CPrjItem* SavePageAs(CPrjItem* source, const CString& name);
  void SetPageNameAndReferences(CPrjItem* page, const CString& name);
  int CountSubpageReferences(const CString& name);
  int CountPageFlipsTo(const CString& name);
  // Asks, then deletes the pages as one undo step; 1 when all went.
  int DeletePages(const CObList& pages, BOOL folder);
  void SetSubpagesExclusive(const CObList& pages, BOOL exclusive);
  // Compiles the listed pages or leaves them out (refusing the first page,
  // the default window layout and, after asking, pages others flip to);
  // 1 when the notice of referenced subpages was shown.
  int SetPagesCompileFlag(const CObList& pages, BOOL compile);
  // 0 all listed subpages exclusive, 1 all additive, 2 mixed, 3 none.
  static int GetSelectionSubpageMode(const CObList& pages);
  void TogglePreviewPage(CPrjItem* page);
  CPrjItem* FindPageFlipReference(const CString& name, CPrjItem* after);
  CPrjItem* FindSubpageReference(CPrjItem* subpage, CPrjItem* after);
  int HasOrdinaryPage() const;
  // Page names: reserved device names and the rules of a page name. A
  // reserved name answers 0 and its refusal ("CON is reserved device name.
  // Please choose another name.") into `refusal` when given; a name the
  // validation refuses is reported (Report).
  static int CheckReservedName(const CString& name, CString* refusal = nullptr);
  int ValidatePageName(const CString& name, BOOL quietDuplicate);
  // Renames the page with every reference to it as one undo step; 0 when
  // the name is refused (the user has been told why).
  int RenamePageCommand(CPrjItem* page, const CString& name, BOOL refresh, BOOL internal);
  void RenamePage(CPrjItem* page, const CString& name, BOOL refresh, BOOL keep);
  // The project tree labels the page again from its name (a rich page
  // with its page join); nothing for no page.
  void UpdatePageTreeItem(CPrjItem* page);
  // Page clipboard: copies the pages (with the source panel and page
  // size); pastes them into this project with their resources. A copy
  // that is not a transfer (see CopyPagesForTransfer) leaves no transfer
  // names and no transfer flag behind.
  void CopyPages(const CObList& pages, BOOL transfer = FALSE);
  // The page copy of the project tree and of the Copy Page command: in a
  // Kelvo Graphics project the pages the listed rich pages show come first
  // (CollectCopiedSubpages) and the copy is a transfer; then the pages go
  // to the page clipboard. The list gains the shown pages.
  void CopyPagesForTransfer(CObList& pages);
  // Puts the pages that the listed rich pages' controls show (a subpage
  // reference's subpage, the page named by a control's page-name row, and
  // the pages named by the controls of a referenced subpage) that are not
  // listed yet at the head of the list, marks them with the control copy
  // mark (the listed pages' marks are cleared first, a shown page among
  // them is marked again), makes this project the copy source and records
  // the names of all listed pages, in list order, as the transfer names.
  void CollectCopiedSubpages(CObList& pages);
  // Sets the control copy mark of every listed page.
  static void SetControlCopyMarks(const CObList& pages, int mark);
  // The names of the pages of a transfer (in clipboard order) and the
  // transfer flag: a copy of rich pages with their shown pages sets both;
  // a paste from another project takes them over; the paste that follows
  // clears the flag of both projects.
  void SetTransferNames(const CStringArray& names);
  const CStringArray& GetTransferNames() const { return m_transferNames; }
  void SetKelvoTransfer(BOOL on) { m_bKelvoTransfer = on; }
  BOOL IsKelvoTransfer() const { return m_bKelvoTransfer; }
  // The old and new names of the subpages the last paste brought in as
  // copies beside a subpage of the same name (the user chose a copy).
  const std::vector<std::pair<CString, CString>>& GetSubpageRenames() const { return m_subpageRenames; }
  // Points the page's controls at the copies: a control naming an old
  // subpage name of the table (its page-name row, a subpage list's too; a
  // subpage reference by its name as well) names the new one. The paste
  // runs it on every pasted page, subpages included (a copied subpage
  // shows the copies that came with it), and never on the project's own
  // pages (a subpage kept there stays as it is). Nothing for an empty
  // table or outside Kelvo Graphics projects.
  void ApplySubpageRenames(CPrjItem* page);
  // Copies every listed page to the page clipboard under the document's
  // progress window ("Copying pages", a step and the name of each page);
  // 1.
  int CopyPagesWithProgress(const CObList& pages);
  int CopyPageByName(const CString& name);
  // Copies the pages whose names are among the first copied-page-count
  // names (without regard to case), in project order, to the page
  // clipboard, or into the block when one is given. 1.
  int CopyPagesByName(const CStringArray& names, std::vector<BYTE>* block = nullptr);
  // The pages pasted (null lists: none wanted); 0 when nothing was pasted.
  // Without a place the pages keep the folders their names carry; a place
  // refused for pages (a page group) pastes nothing. The whole paste is
  // one undo step.
  int PastePages(CObList* subpages, BOOL offsetJoins, CObList* pages);
  int PastePages(CObList* subpages, BOOL offsetJoins, const CPagePastePlace* place, CObList* pages);
  // The name a pasted page takes in the folder of the place (popup
  // windows and window layouts: an empty name, nothing else); with apply
  // the page takes it and its folder path.
  CString PlacePastedPageInFolder(CPrjItem* page, const CPagePastePlace& place, BOOL apply);
  // Every subpage reference on the pages that are not subpages naming the
  // old name names the new one (nothing when the pages go back where they
  // came from).
  void RenameSubpageReferences(CPrjItem* page, const CString& oldName, const CString& newName,
                               const CPagePastePlace& place);
  // A name no other page has (the page's own name when it is free); with
  // rename the page takes it with its references.
  CString MakeUniqueNameForPage(CPrjItem* page, BOOL rename);
  int GetPageIdCounter() const { return m_nPageIdCounter; }
  void SetPageIdCounter(int counter) { m_nPageIdCounter = counter; }
  int FitPastedPageToPanel(CPrjItem* page, const CString& sourceType, int* logicEnabled, BOOL unique);
  int ReportPastedPageReferences(CPrjItem* page, BOOL flipsCleared, BOOL brokenRefs, BOOL logOnly, BOOL clash);
  void RedirectSubpageReferencesToCopies(CPrjItem* page);
  // Brings the images the page's objects use from the source project:
  // an image of the same name and bytes is shared, one of the same name
  // and other bytes comes in under a new name the objects then use.
  int ImportPageResources(CPrjItem* page, CPrjDoc* source);
  // The same for one object.
  int ImportObjectImages(CDrawObj* object, CPrjDoc* source);
  // The object and the page of this project the property grid shows (null
  // clears). They are this project's own: binding the grid in another open
  // project, or closing it, leaves them be. An object no longer on one of
  // this project's pages (deleted, or taken off its page), or a page no
  // longer in the project, reads as none.
  CDrawObj* GetPropertyObject() const;
  void SetPropertyObject(CDrawObj* object) { m_pPropertyObject = object; }
  CPrjItem* GetPropertyPage() const;
  void SetPropertyPage(CPrjItem* page) { m_pPropertyPage = page; }
  // The copy marks of this project's last page copy: whether it copied
  // more than one page, and how many (0 after a single page). A copy by
  // name reads the count as its bound, so the caller sets it first. They
  // are this project's own: a copy in another open project leaves them be.
  void SetMultiPageCopy(int flag) { m_nMultiPageCopy = flag; }
  int IsMultiPageCopy() const { return m_nMultiPageCopy; }
  // Whether the project's page records are travelling through the page
  // clipboard (being written for a copy or read for a paste): they then
  // carry their control-copy marks, and the pasted pages are named by the
  // paste, not by a rename. It is the project's own: records of another
  // project written meanwhile, or a project made meanwhile, neither see
  // nor end it.
  BOOL IsCarryingPageRecords() const { return m_bCarryingPageRecords; }
  void SetCarryingPageRecords(BOOL on) { m_bCarryingPageRecords = on; }
  void SetCopiedPageCount(int count) { m_nCopiedPageCount = count; }
  int GetCopiedPageCount() const { return m_nCopiedPageCount; }
  // Lines of the message log written by pastes.
  const std::vector<CString>& GetMessageLog() const { return m_log; }
  // Sounds of the sound-manager page: copied to and pasted from the
  // clipboard ("QWN32.Sound") with their checks, deleted with undo.
  void CopySoundsToClipboard(const CObList& sounds);
  int PasteSounds();
  // The paste of a "QWN32.Sound" block (the clipboard's data): the number
  // of sounds added. An MP3 sound refreshes the path of the sound resource
  // of its name and, in a Kelvo Graphics project, is written into the
  // project's sound folder.
  int PasteSoundsFromData(const std::vector<BYTE>& block);
  // Writes the sound-manager page's first sound of that file name (any
  // case) into the Kelvo Graphics project's sound folder.
  void WriteSoundToPelixFolder(const CString& name);
  // Image resources on the clipboard ("QWN32.Image"): pasting asks before
  // an image of the same name is replaced (its "Apply to all." answers
  // the rest of the paste); one undo step. The number of images pasted.
  void CopyImagesToClipboard(const std::vector<CResourceItem*>& images);
  int PasteImages();
  int PasteImagesFromData(const std::vector<BYTE>& block);
  // 1 to go on with the image (no other image of its name, or the user
  // agreed to replace it; the replace flag then says whether to), 0 not.
  int ConfirmImageReplace(CResourceItem* image, BOOL skipItself);
  BOOL GetReplaceFlag() const { return m_bReplaceFlag; }
  // The "Apply to all." answer of the last image replace question: while
  // set, further clashes of the paste are not asked.
  void SetReplaceAllChoice(int value) { m_nReplaceAllChoice = value; }
  int GetReplaceAllChoice() const { return m_nReplaceAllChoice; }
  // Whether a sound (or Flash file) resource of the project other than
  // `self` has the file name (any case): the user is asked to replace it
  // (Yes, No, Cancel). 1 without a clash or for Yes, else 0.
  int ConfirmSoundReplace(const CString& fileName, const CResourceItem* self = nullptr);
  int ConfirmSwfReplace(const CString& fileName, const CResourceItem* self = nullptr);
  // Deletes the resources as one undo step; one still in use only when
  // the user agrees (No stops, and what was deleted until then stays one
  // step). The number deleted.
  int DeleteResources(const std::vector<CResourceItem*>& resources);
  // Whether no picture row of a rich project names the image: the project
  // tree's (the name as it is), a page's or a control's on it (any case).
  // Always 1 in a project without rich pages.
  int IsImageUnused(const CString& name);
  // Below the root, the picture rows naming the image (any case): mode 0
  // tells whether there is one (1, else 0); mode 1 sets each to "<None>"
  // (the control it belongs to lets go of its picture) and answers 0. A
  // tree that belongs to no page or control is left as it is.
  int FindImageProperty(CProperty* root, const CString& name, int mode);
  // Every picture row naming the image in the project tree, on every page
  // and on each of its controls says "<None>" instead.
  void ClearImageReferences(const CString& name);
  int CheckSoundClash(CPrjItem* page, CSoundObj* sound);
  // Takes the sounds off the sound page as one undo step. In a rich
  // project a sound a sound row of the project tree names stays, with the
  // ones after it, and the designer is told why: FALSE then.
  BOOL DeleteSoundObjects(const CObList& sounds);
  // Whether no sound row of the project tree names the sound (the name as
  // it is); always 1 in a project without rich pages.
  int IsSoundUnused(const CString& name);
  CPrjItem* FindSoundManagerPage() const;
  // The sound's length in milliseconds (WAVE: from its header); -1 when it
  // cannot be told.
  static int GetSoundLength(const CSoundObj& sound);
  // Rescales every page and subpage from the old to the new page size
  // (0 same size, 1 declined, 2 done).
  int RescaleAllPages(int newWidth, int newHeight, int oldWidth, int oldHeight);
  int GetForceScaling() const { return m_bForceScaling; }

  // ---- Object types of the panel -----------------------------------------------------
  void RebuildValidObjectTypes();
  int IsObjectTypeSupported(int typeId);
  int AllocateObjectId() override { return ++m_nObjectCounter; }
  // The outside graphics tool's ids: the object that holds each.
  void RegisterObjectId(int id, CDrawObj* object) override;

  // ---- Resources as undo takes them out and puts them back ---------------------------------
  // Takes the resource out of the item list (handed back): its users let
  // go of it and remember where they used it.
  std::unique_ptr<CDocItem> DeleteResource(CResourceItem* item);
  // Puts a deleted resource back at its item position, its users taking it
  // again; when the project meanwhile holds an equal resource (same type
  // and name), that one takes the users and the given item is deleted.
  // The resource now in the project.
  CResourceItem* RestoreResource(std::unique_ptr<CDocItem> item, int position);
  // TRUE when no resource of the project has the file name.
  BOOL CheckResourceNameFree(const CString& fileName);
  // Takes the redo list's deletions and replacements of the resource out
  // (before it is deleted or replaced anew).
  void PurgeRedoResource(CResourceItem* item);

  // ---- Paste Special and release output ------------------------------------------------------
  int GetPasteDigitalJoinOffset() const override { return m_pasteOffsets[0]; }
  int GetPasteAnalogJoinOffset() const override { return m_pasteOffsets[1]; }
  int GetPasteSerialJoinOffset() const override { return m_pasteOffsets[2]; }
  void SetPasteDigitalJoinOffset(int offset) { m_pasteOffsets[0] = offset; }
  void SetPasteAnalogJoinOffset(int offset) { m_pasteOffsets[1] = offset; }
  void SetPasteSerialJoinOffset(int offset) { m_pasteOffsets[2] = offset; }
  // The project's release-output setting (join tags only in debug output).
  BOOL IsReleaseOutput() const override { return m_bReleaseOutput == 1 ? TRUE : FALSE; }

  // ---- Hard keys ------------------------------------------------------------------------
  void SyncProjectHardKeys();
  void SyncAllPageHardKeys();
  void SyncPageHardKeys(CPrjItem* page);
  void ApplyHardKeyWakeUp();
  // Hard keys of a Kelvo Graphics project kept in its property trees: the
  // project tree's "Hardkeys" list and each page tree's
  // "Properties"/"Hardkeys" list, whose items "Hardkey uid=\"n\"" (n from
  // 1 for key n - 1) hold "JoinNumber" and "PageFlip". As many keys as the
  // list has items, at most the panel's number of hard keys.
  // The project tree's keys into the project's key records.
  void ReadProjectHardKeys();
  // The project's key records into its tree; an open grid showing the
  // project of the active document writes the changed rows again. 1.
  int WriteProjectHardKeys();
  // A rich page's tree keys into its key records (a page with fewer keys
  // grows to the list's count, the project's "NumHardkeys" following).
  void ReadPageHardKeys(const CString& pageName);
  // A rich page's key records into its tree; the grid showing that page of
  // the active document reads it again when a value changed. 0 when the
  // page, its keys, its record or its tree is missing; else 1.
  int WritePageHardKeys(const CString& pageName);
  // A page that uses the project's keys takes them (a key flipping to the
  // page itself flips nowhere) into its records and its tree; an open
  // hard-key manager showing that page (or the project, for a name that
  // is no page) loads and shows its rows again.
  void ShowPageHardKeys(const CString& pageName);
  // This project's keys (settings, label, join, page flip) into the
  // target's records, as many as both hold, then into the target's tree.
  void CopyProjectHardKeysTo(CPrjDoc& target);
  // The joins and page flips of the project's Kelvo Graphics hard keys as
  // its tree's "Hardkeys" list holds them, from key 1 up to the first key
  // the list lacks, with the project's key count. Not valid without the
  // project's tree, its list or with a list of two rows or fewer.
  struct KelvoHardKeyRows {
    bool valid = false;
    int count = 0;
    std::vector<std::pair<CString, CString>> keys;  // join, page flip
  };
  KelvoHardKeyRows ReadKelvoHardKeyRows();
  // This project's Kelvo Graphics hard keys into the target, a copy of it
  // for another panel type (Save As): see TakeKelvoHardKeys. Nothing when
  // the target is null.
  void CopyKelvoHardKeysTo(CPrjDoc* target);
  // Hard keys read from a project (`source`, the project itself when it is
  // still open, else null) into this one's tree and key records: the key
  // count becomes this panel's; the keys both panels have keep their joins
  // and their page flips (a flip to a page this project lacks becomes
  // "(None)", "(Return)" stays); further keys take the panel's labels and
  // initial joins and flip to "(None)"; each page's keys are remapped from
  // the source's page of its name. Stops at the first row this tree lacks.
  void TakeKelvoHardKeys(const KelvoHardKeyRows& rows, CPrjDoc* source);
  // A page's use-project flag and its keys' label, join and page flip into
  // another page's keys, as many as both hold; nothing when the source has
  // no keys or either is missing.
  static void CopyPageHardKeys(const CPrjItem* from, CPrjItem* to);
  // A rich page of `doc` made to follow the project's keys: the page's key
  // count and "NumHardkeys" become the project's, each key takes the
  // panel's label and the project key's join and page flip (one naming the
  // page itself "(None)") in its record and its tree. 1 when the page was
  // set, 0 when the project or the page lacks its keys or their rows.
  static int ApplyProjectHardKeysToPage(CPrjDoc& doc, const CString& pageName, CPrjItem* page);
  // A rich page pasted from `source` into `target`, a project for another
  // panel: its keys become the target panel's (count, labels, the further
  // keys' initial joins) and keep the joins and page flips they had in the
  // source, a flip to a page the target lacks flipping to "(None)"; a page
  // that followed its project's keys follows the target's. 1 when the
  // page's keys were set.
  static int RemapPastedPageHardKeys(CPrjDoc& source, CPrjDoc& target, const CString& pageName, CPrjItem* page);
  // The open hard-key manager (not owned; its window registers itself and
  // leaves when it closes). Page renames, additions, deletions and first
  // page changes are reported to it; a save commits its shown rows first.
  void SetHardButtonMgr(IHardKeyManager* manager) { m_pHardButtonMgr = manager; }
  IHardKeyManager* GetHardButtonMgr() const { return m_pHardButtonMgr; }
  void NotifyHardButtonMgr(const HardKeyChange& change) {
    if (m_pHardButtonMgr) m_pHardButtonMgr->FillKeyRow(change);
  }

  // ---- Modification state and undo ---------------------------------------------------
  int SetProjectModified(BOOL modified, BOOL notify);
  // The page objects' way of marking the project modified (with notice).
  void MarkProjectModified() override { SetProjectModified(TRUE, TRUE); }
  // The device value of the project data (the device the project was
  // made for), which the per-page object limits are asked with.
  int GetProjectDeviceValue() const override { return m_prjData.m_nRow32[1]; }
  CSize GetProjectPageSize() const override { return CSize(m_prjData.m_nPageWidth, m_prjData.m_nPageHeight); }
  // A resource item changed: the listeners hear of it and every page
  // redraws the objects that show it.
  void RefreshResourceUsers(CObjectResource* item) override;
  BOOL IsModified();
  BOOL IsModifiedExcept(const CActionHistory* ignored);
  BOOL GetModifiedFlag() const { return m_bModified; }
  std::chrono::system_clock::time_point GetLastModifiedTime() const;
  // "Elapsed Time Clock": the project's file, when it was opened and how
  // long ago (at `now`), in a box of that caption.
  CString GetElapsedTimeText(std::time_t now) const;
  void ShowElapsedTimeClock();
  // Every object of every page, and the theme style each uses, takes the
  // replace-graphic flag; the views redraw. TRUE when a flag changed (the
  // project is then modified).
  BOOL SetReplaceGraphicFlag(BOOL flag);
  // After "Clean-Up"'s question: entries of the pages' object lists that
  // are no drawing objects are taken out, each told in the message log.
  // The number taken out (0 also for No).
  int CleanUpInvalidObjects();
  // Records a project step in the document history (a step without
  // actions is dropped).
  void AddUndoAction(std::unique_ptr<CActionStep> step);
  void Undo();
  void Redo();
  void MarkUndoSavePoint();
  // Takes the actions on the object (an object, page or resource leaving
  // the project for good) out of every history of the document.
  void ForgetUndoRecordsOf(const CObject* object);
  void PurgeObjectFromHistories(const CObject* object) { ForgetUndoRecordsOf(object); }
  // Every other push button of the project with the same (nonzero) main
  // join takes the button's simulation feedback type.
  void SyncFeedbackTypeByJoin(CDrawObj* button);
  int FindButtonNumberForJoin(int join) const override;

  // ---- What the document tells its views --------------------------------------------------
  qv::document::CDocumentBroadcaster& GetBroadcaster() { return m_broadcaster; }
  // The register of the fonts the project's objects use.
  CFontTreeCtrl& GetFontData() { return m_fontData; }
  void Notify(qv::document::CDocumentEvent::Kind kind, CPrjItem* page, CObject* object = nullptr,
              ViewUpdate update = ViewUpdate::kEverything) {
    m_broadcaster.Notify(kind, page, object, update);
  }
  // An object's values were changed by an editor other than the property
  // views: the views showing its values read them again (nothing for no
  // object).
  void NotifyObjectValuesChanged(CDrawObj* object) {
    if (object) Notify(qv::document::CDocumentEvent::kObjectValuesChanged, nullptr, object);
  }
  // What the project tree selects now (kTreeSelectionWanted): its items
  // again, nothing, one page, the pages.
  void NotifyTreeSelection(qv::document::CDocumentEvent::TreeSelection selection, CPrjItem* page = nullptr,
                           std::vector<CPrjItem*> pages = {}) {
    qv::document::CDocumentEvent event{qv::document::CDocumentEvent::kTreeSelectionWanted};
    event.treeSelection = selection;
    event.page = page;
    event.pages = std::move(pages);
    m_broadcaster.Notify(std::move(event));
  }
  void OnObjectShown(CObject* object) override { Notify(qv::document::CDocumentEvent::kObjectShown, nullptr, object); }
  void OnReferenceReselected(CDrawObj* reference) override;
  void OnActiveChanged(BOOL active) override {
    qv::document::CDocumentEvent event{qv::document::CDocumentEvent::kActiveChanged};
    event.active = active != FALSE;
    m_broadcaster.Notify(event);
  }
  // Tells every listener, once, that the document goes: the views, trees,
  // grid and windows that show it let go of it and its pages before it is
  // destroyed. Closing the project tells it; a document destroyed without
  // being closed tells it as its destruction begins.
  void AnnounceClosing();
  // This project's own editing state (see CObjectProject): the group opened
  // for editing, the version text of a save for another panel type, and
  // the built-in-image mode of a load into it.
  int GetCurrentGroup() const override { return m_nCurrentGroup; }
  void SetCurrentGroup(int group) { m_nCurrentGroup = group; }
  CString GetProjectVersionText() const override { return m_strProjectVersionText; }
  void SetProjectVersionText(const CString& text) { m_strProjectVersionText = text; }
  void SetBuiltInImageMode(BOOL on) override { m_bBuiltInImageMode = on; }
  BOOL IsBuiltInImageMode() const override { return m_bBuiltInImageMode; }
  // Among the program's open projects (qv::document::FindOpenProject); the
  // path is taken as a full path.
  CObjectProject* FindOpenProject(const CString& path) const override;
  // The grid showing this project's objects (set by the grid as it shows
  // one; it lasts only as long as that grid).
  CProperty::IObjectListHost* GetObjectListHost() const override { return m_objectListHost.lock().get(); }
  void SetShowingGrid(std::weak_ptr<CProperty::IObjectListHost> host) { m_objectListHost = std::move(host); }
  // TRUE when no step of the undo history could bring back a page of the
  // name (so a new page or folder may take it).
  BOOL IsNameFreeInUndoHistory(const CString& name) const;
  // The number for a new page's ("Page") or subpage's ("Subpage") default
  // name among the pages the project tree tracks as selected (a selected
  // folder adds its first page): 1 with fewer than two; else the smallest
  // number from 1 to 255 that no tracked name ending in the word and a
  // number uses (the count of tracked pages when all are used).
  int GetNextPageNumber(BOOL subpage, const std::vector<CPrjItem*>& tracked) const;
  void SetUndoChangedFlag(BOOL flag) { m_bUndoChanged = flag; }
  BOOL GetUndoChangedFlag() const { return m_bUndoChanged; }
  void SetRestoringPage(BOOL flag) { m_bRestoringPage = flag; }
  BOOL IsRestoringPage() const { return m_bRestoringPage; }
  // Autosave: the backup is the project file path followed by ".ASV". It is
  // due only for changes made since the project was opened or saved (what
  // the open itself changed is in the project's file already or made again
  // by the next open).
  CString GetAutoSavePath() const;
  int NeedsAutoSave();
  BOOL AutoSave();
  BOOL IsAutoSaving() const { return m_bAutoSave; }
  // The status-bar text after an automatic save at the local time:
  // "Project:<name> autosaved at  <month>/<day>/<year> at <h>:<mm><AM|PM>",
  // the name being the project file's name in lower case without ".qvp".
  static CString FormatAutoSaveStamp(const CString& projectFilePath, const SYSTEMTIME& time);

  // ---- Interlock and sequence groups ---------------------------------------------------
  void CollectInterlocks();
  void RestoreInterlocks();
  void CollectSequences();
  void RestoreSequences();
  int RebuildInterlocks();
  int RenameInterlock(const CString& oldName, const CString& newName);
  int AddInterlockGroup(const CString& name);
  int DeleteInterlockGroup(const CString& name);

  // ---- Lifecycle ---------------------------------------------------------------------------
  // A new, empty document with a temporary compound file.
  BOOL OnNewDocument();
  // A new project of the panel type at the path.
  BOOL NewProjectOfType(const CString& path, const CString& panelType);
  // Opens a project file; FALSE (after telling the user) when it could not.
  BOOL OnOpenDocument(const CString& path);
  // The open itself, as the program's own opens run it (the configuration
  // tool's among them): the file name screened, the project loaded.
  BOOL OpenProjectPath(const CString& path);
  BOOL LoadOrCreateProject(const CString& path, const CString& panelType);
  BOOL LoadFromProjectFile(const CString& path);
  // Saves the project to the path (a copy when the path is not the
  // document's own). The old file is replaced only by a completely written
  // new one; TRUE only when the project was written. The path is taken by
  // value: the save changes the names GetProjectFilePath reads. The
  // follower (null: none) hears each page item as it is written.
  BOOL OnSaveDocument(CString path, qv::document::IPageSaveFollower* follower = nullptr);
  // Who follows the save or the open under way (null: nobody). The open's
  // follower is handed over by the one who makes the document and opens it
  // (CQPCDocTemplate::OpenProjectDocument) for the length of the open.
  qv::document::IPageSaveFollower* GetSaveFollower() const { return m_pSaveFollower; }
  qv::document::IProjectOpenFollower* GetOpenFollower() const { return m_pOpenFollower; }
  void FollowOpen(qv::document::IProjectOpenFollower* follower) { m_pOpenFollower = follower; }
  // The File Close command: asks to save a modified project (Yes, No,
  // Cancel); FALSE when the project stays open.
  BOOL OnFileClose();
  // Closes the document; a document owned by the document template is
  // destroyed by it at the end (do not use it afterwards).
  void OnCloseDocument();
  void CloseQuietly();
  // The close of a program whose process ends next: what outlives the
  // process is done as OnCloseDocument does it (a rich project's working
  // folder goes, the project leaves the application's list, its file is
  // released); the pages, objects and the document itself stay in memory
  // for the process end to free.
  void CloseForProcessEnd();
  BOOL IsClosing() const { return m_bClosing; }
  // Whether a page editor of the page (or the project's own frame) may close.
  BOOL CanClosePageFrame(CPrjItem* page);
  BOOL CanCloseProjectFrame();

  // ---- Save As and conversion to another panel type -------------------------------------
  // What the Save As dialog hands over.
  struct SaveAsRequest {
    CString newPath;
    CString targetPanelType;  // empty: the project's panel type
    int deviceIndex = 0;
    CString deviceName;
  };
  // The Save As command with the dialog's answer (none: cancelled).
  void OnFileSaveAs(const SaveAsRequest* request);
  // 1 when the copy was written, reopened and (for another panel type)
  // converted and saved; 0 otherwise (the user has been told why).
  int SaveAsPanel(const CString& sourcePath, const CString& newPath, const CString& sourcePanelType,
                  const CString& targetPanelType);
  // Whether a project of the one panel type converts to the other; a
  // refusal is reported to `reportTo` (none: not said).
  static int CanConvertPanel(const CString& sourcePanelType, const CString& targetPanelType, CPrjDoc* reportTo);
  // What the conversion of a Save As copy takes from the project it was
  // saved from (kept before that project may close).
  struct SourceState {
    std::unique_ptr<CPrjData> data;
    CString path;
    CString panelType;
    int pageWidth = 0;
    int pageHeight = 0;
    int releaseOutput = 1;
    int compileLog = 1;
    int panelCode = 0;
    // The source's Kelvo Graphics hard keys, and the source itself while it
    // stays open (null once the copy replaced it).
    KelvoHardKeyRows kelvoKeys;
    CPrjDoc* document = nullptr;
  };
  // Converts this document (the copy) to the target panel type and saves
  // it; FALSE when a save failed.
  BOOL ConvertCopy(const CString& targetPanelType, const CString& newPath, const SourceState& source, BOOL reopened);
  BOOL ConvertToPanel(const CString& targetPanelType, const CString& newPath, const SourceState& source, BOOL reopened);
  // Before the pages of the copy are converted: the special pages the
  // target takes from its template projects come in, and what the target
  // cannot show goes (the panel-feature pass for the target, reported).
  void BringSpecialPagesToPanel(const CString& targetPanelType, const CString& sourcePanelType);
  // Sets every page's transition effects and times to the value.
  void SetTransitionDefaults(int value);
  // Removes the first "System Bar" subpage reference of every page.
  void RemoveSystemBarReferences();
  // The document Save As last opened (for scripts and tests).
  CPrjDoc* GetSaveAsResult() const { return m_pSaveAsResult; }

  // ---- Settings of the panel --------------------------------------------------------------
  void ApplyProjectDefaults(const CString& panelType);
  // Keeps the project in line with its panel type (after it was created
  // or opened): the feature flags, the special pages the panel needs or
  // cannot show, embedded applications, widgets and page groups; every
  // feature removed is listed in the unsupported objects.
  void ApplyPanelFeatures(const CString& panelType);
  // What the last run of ApplyPanelFeatures changed: the pages and the
  // subpage references it removed, the pages it added, and whether it
  // changed anything at all (then the project is modified: its file still
  // holds the project as it was).
  struct PanelFeatureChanges {
    struct Page {
      CString name;
      BOOL subpage = FALSE;
      int objects = 0;
    };
    std::vector<Page> removedPages;
    std::vector<std::pair<CString, CString>> removedReferences;  // (page, referenced page)
    std::vector<CString> addedPages;
    BOOL changed = FALSE;
  };
  const PanelFeatureChanges& GetPanelFeatureChanges() const { return m_featureChanges; }
  // Shows the report of what the panel type cannot show (the unsupported
  // objects and features), when there is any and no outside tool drives
  // the program.
  void ShowUnsupportedReport();
  // The project supports advanced battery saving (set by
  // ApplyPanelFeatures, never cleared).
  BOOL IsBatterySavingSupported() const { return m_bBatterySaving; }
  BOOL PageSizeFitsPanel(const CString& panelType, int width, int height) const;
  // The "TargetName" of section "Properties" of a project information file.
  static CString GetPanelTypeFromProjectName(const CString& infoFile);
  // Deletes the project file and its outputs (asked by the configuration tool).
  void DeleteProjectFiles();
  // The control library manifest ("Controls/LibraryManifest.xml" of the
  // system controls folder).
  void LoadManifestXmlFlash();
  void ClearManifestXmlFlash();
  BOOL IsManifestLoaded() const { return m_bManifestLoaded; }
  const TiXmlDocument* GetManifest() const { return m_pManifest.get(); }

  // ---- Project content operations (projectops*.cpp) ---------------------------------------
  // ---- Conversion report and pastes from other projects --------------------------------
  // The texts of the conversion warning a panel-type change, a paste or a
  // Save As for another panel showed last (empty when it showed none).
  const CString& GetConversionWarning() const { return m_strConversionWarning; }
  void ClearConversionWarning() { m_strConversionWarning.Empty(); }
  // 1 when pages copied from the application's copy source may be pasted
  // into this project.
  int CanPasteFromSource() const;
  // 1 when the first page may be changed (see the definition).
  int IsEditAllowed(BOOL ctrlDown = FALSE) const;
  // Saves a copy of the project for another panel type (the four
  // refusals are told to the user). 1 when the copy was written.
  int SaveCopyForPanel(const CString& targetPanelType, const CString& targetPath);

  // ---- Join sounds ---------------------------------------------------------------------------
  // Objects with the same primary join, and the pages whose page join it
  // is, share one sound. takeFromOthers: the object takes the sound of the
  // first other object of its join; else every object of the join takes
  // the object's sound. Then the pages of the join take it; 1 when a page
  // did.
  // ---- Subpage references of rich pages ------------------------------------------------------
  // Whether adding or removing a subpage must be refused because a
  // subpage reference or a subpage host uses it (mode 1: a host shows it,
  // 2: a reference shows it, 3: a host on another page shows it, 4: a host
  // on another page shows any subpage); the refusal said in the message
  // log with `output`, else in a box. 1 when refused.
  int CheckSubpageRefListUse(const CString& subpage, CPrjItem* page, int mode, BOOL output);
  // Every subpage reference's "PageID" row written as the position of the
  // page it shows (before the project is written).
  void UpdateSubpageReferencePageIds();
  // The pages counted again by kind into the document's counters (popup
  // windows, other subpages, ordinary pages; the project-level container
  // page and the sound-manager page not counted); a kind without pages
  // counts 1.
  void CountPagesByKind();
  struct PageKindCounts {
    int popups = 1, subpages = 1, pages = 1;
  };
  const PageKindCounts& GetPageKindCounts() const { return m_pageKindCounts; }
  PageKindCounts m_pageKindCounts;

  // ---- Work files, folders and text ---------------------------------------------------------
  // The work files of a project imported into a temporary folder (the
  // runtime's and the compile's files beside it, its "swf" folder and its
  // own file) deleted; one that cannot go is passed over.
  void DeleteWorkFiles();
  // A folder tree copied to the target (folders made, files overwritten),
  // then deleted where it was.
  static void MoveFolderTree(const CString& source, const CString& target);
  // The project record's "Sounds" and "KeyClicks" rows brought to what a
  // panel type (empty: the project's) has: taken off a panel of version
  // 21290000 or later without them; missing ones, when a panel type is
  // given, added from the project's schema.
  void SyncSoundProperties(const CString& panelType);
  // The project's key-click sounds as the project record's tree holds
  // them, read into the document: under "Properties", the sounds of the
  // "Sounds" list (its items "Sound uid=\"n\"" for n from 0 below the
  // list's "NumSounds", each with the file of its "Path" row and the join
  // of its "SoundJoin" row) and then the sound files the "KeyClicks" rows
  // name. A file given without its full path is looked for in the folder
  // given (none: the path stays empty); an empty or "<None>" file is no
  // sound. A "NumSounds" that is missing reads no list sound; one that is
  // no whole number of 0 or more reads none either and gives -1. Else the
  // number of sounds read (the document's list is replaced in any case).
  struct KeyClickSound {
    CString file, path;
    int join = 0;           // the list sound's join (0 for a "KeyClicks" sound)
    bool keyClick = false;  // named by "KeyClicks"
  };
  int ReadKeyClickSounds(const CString& folder);
  const std::vector<KeyClickSound>& GetKeyClickSounds() const { return m_keyClickSounds; }

 private:
  std::vector<KeyClickSound> m_keyClickSounds;

 public:
  // Text of the control container in the program's code page: characters
  // the code page lacks are dropped, and a run of n blanks (n >= 2) is
  // kept as n-1 times "!#160;" and one blank.
  static CString ConvertWideText(std::u16string_view wide, int language);

  // ---- The project's working folder of the rich-page platform --------------------------------
  // "<temporary folder>/Pelix/<project title>" (the title is the project
  // file's name without its extension); empty when the project has no
  // file yet, or its title is no name a folder can take ("." or "..").
  CString GetPelixProjectFolder();
  // Makes every level of the folder path; whether the folder is there
  // afterwards (existing levels are no error).
  static BOOL CreateFolderPath(const CString& path);
  // The project's working folder with its six sub folders, in this
  // order: "images", "icons", "themes", "controls", "sounds", "swfs".
  // Failures are passed over.
  void EnsurePelixProjectFolder();
  // The working folder and all it holds removed (the project closes); a
  // file that cannot be removed stays.
  void RemovePelixProjectFolder();
  // Everything the platform needs to show the project written into the
  // working folder: each page's record (its XML file too while the
  // container's verbose log is on) with its images, each control of each
  // page with its image and movie, every image resource, the sound
  // manager's sounds. A control at a negative place, or without a page
  // or tree, is logged as suspicious and marked removed; while the
  // program converts a project by itself (internal operation) the
  // controls the selected panel cannot take are logged and marked
  // removed too. Nothing during an automatic save. The number of pages
  // exported.
  int ExportPelixProject();
  // The record's tree linked to the record, and the tree's XML (root
  // "root") kept as the record's XML text (kept as it was when no XML can
  // be written).
  void UpdateObjectXml(mySWF& object);
  // Every picture row (property kind 6) of the record's tree takes the
  // path of its picture in the working folder's "images" folder.
  void RepointImageProperties(mySWF& object);
  // One media file placed in the working folder, by kind: 0 an image
  // (the object's, or a resource's without an object), 1 a control's
  // movie (its shared library), 36 a movie file, 47 a media file copied
  // as it is. Only the source's file name is used (either separator).
  // The path placed, or "ERROR!".
  CString CopyMediaToPelixFolder(mySWF* object, const CString& source, int kind);

  // ---- Sound files written out for the rich-page platform ----------------------------------
  // The project's sound folder: "<temporary folder>/Pelix/<project title>/sounds/".
  CString GetSoundExportFolder();
  // Every sound of the sound-manager page written, byte for byte, into the
  // project's sound folder under its file name (the folder is made by
  // whoever prepares it); a file that cannot be written is passed over.
  // The number written; nothing without a sound-manager page.
  int ExportSoundManagerSounds();
  // The path when that file can be read, else the sound folder's copy of
  // its file name.
  CString GetSoundFilePath(const CString& path);
  // A sound file's length in milliseconds (a WAVE file's from its header,
  // an MP3 file's from its frames): -1 when the file is not found, 0 when
  // it cannot be measured, said in the message log and, when asked, in a
  // box naming the file measured.
  int GetSoundLength(const CString& path, BOOL showErrors);
  // A sound file of an imported package added to the project's sounds and
  // the sound manager's list, without asking for files: one longer than
  // the limit is named in the message log and left out, one whose length
  // cannot be measured is taken with a warning line; one whose name the
  // project has already replaces it when the user agrees. The sound's
  // resource, or null when nothing was added.
  CResourceItem* AddSoundFileChecked(const CString& path, int limitMs);
  int SyncSoundsForJoin(CDrawObj* object, BOOL takeFromOthers);
  // The pages of the join (and, with alsoObjects, its objects) take the
  // sound number; 1 when anything matched.
  int SetPageSoundForJoin(int join, int sound, BOOL alsoObjects);
  // The objects of the join go back to the default sound (pages stay).
  void ResetSoundsForJoin(int join);

  // ---- Upload readiness ----------------------------------------------------------------------
  // 1 when the compiled file may be used as it is now (or as just
  // compiled): asks to save and compile a modified project, to compile one
  // never compiled and to re-compile one whose compiled file is older. 0
  // when the designer cancelled or declined a needed compile.
  int EnsureCompiledForUpload();
  // Project > Preview Project of a browser project: with a first page and
  // the compiled output current (saved and compiled first when the
  // designer agrees), the compiled first page ("<project>.web/<first
  // page>.html"); empty when the designer stopped, or when no such page
  // was compiled (the designer is told to compile).
  CString PreviewProject();
  // The "Upload Project..." command: the compiled file's path (with
  // "\nDeviceContext=OSD" for OSD devices) handed to the upload tool.
  void UploadProject(int unused);

  // ---- Resources -------------------------------------------------------------------------------
  // The resource of the type whose file name equals the name's file part
  // (without regard to case) among the visible ones; null when none.
  CResourceItem* FindResource(int type, const CString& name);
  // Plays the project's sound resource of that name through the preview
  // player (what played before stops); an empty name only stops. A name no
  // sound resource has is told with "Sound file not found", a sound the
  // player cannot take with its reason.
  void PreviewSound(const CString& name);
  // The resource of the file at the path: the project's of that type and
  // file name, else a new one read from the file (an image must decode, a
  // sound must be a WAVE or MP3 file). A temporary resource is left out of
  // the resource walks (at most one is kept). Null for an empty path or a
  // file that cannot be read or is not of the kind.
  CResourceItem* AddResource(int type, const CString& path, BOOL temporary);
  // The temporary resources that nothing shows any more go (one a second
  // picture of the same dialog still shows stays); AddResource runs it
  // before it makes a resource.
  void DeleteSurplusTemporaryResource();
  // Every image resource of this project (sounds left out) becomes an
  // image resource of the same file name, size and bytes in the target;
  // the number copied.
  int CopyResourcesTo(CPrjDoc* target);
  // The new resource (already in the project, or handed over) takes the
  // old one's place in the list and everywhere the old one is used; with
  // removeOld the old one leaves the list and is handed back.
  std::unique_ptr<CResourceItem> ReplaceResource(CResourceItem* newItem, CResourceItem*& oldItem, BOOL removeOld);
  // Every visible resource's file name, then (on panels whose objects may
  // name animation lists) the ".ao" files the objects name, without their
  // folders.
  void CollectResourceNames(CStringArray& names);

  // ---- Resource edits of the resource tree ------------------------------------------------
  // Every object state that shows one of the images takes the compression
  // flag (1 compress, 0 uncompress); the project is marked modified when
  // one changed. The number of objects changed.
  int CompressImages(const std::vector<CResourceItem*>& images, BOOL compress);
  // The project's setting for converting its images to 16 bits, and its
  // switch: after the question, every page and every object that takes
  // the graphics depth follows the project (one undo step). FALSE when the
  // designer said No.
  BOOL Is16BitConversionOn() const;
  BOOL Toggle16BitConversion();
  // "Replace Font": the chooser (given the font in use, nothing for Cancel)
  // picks a font for every state of the project whose font has the key;
  // one undo step. 1 when the font was replaced, 0 when nothing changed
  // (cancelled, an empty face refused with its message, the same key).
  int ReplaceFont(const CString& key, const std::function<std::optional<LOGFONTA>(const LOGFONTA&)>& chooser);

  // ---- Unused resources --------------------------------------------------------------------
  // Takes out every resource nothing uses, as one undo step, once a changed
  // project is saved. The number taken out; -1 when the save was declined
  // or failed (nothing is taken out then).
  int DeleteUnusedResources();
  // The resource tree's Delete Unused Resources: a rich project purges the
  // images nothing names (PurgeUnusedImages), another project deletes its
  // unused resources; the views that list the resources are told. The
  // number taken out; -1 when the save it asks for first was declined.
  int DeleteUnusedResourcesCommand();
  // Replaces the resource by the replacement (not in the project yet,
  // named by its file) wherever it is used, as one undo step. A
  // replacement named as another resource of the project is refused with
  // its message: 0; else 1.
  int ReplaceResourceWithUndo(CResourceItem* resource, std::unique_ptr<CResourceItem> replacement);
  // The replacement as one action of a step: it takes the resource's place
  // in the list and every place that used it (undo brings the old one
  // back to them). A resource the project cannot let go of takes the bytes
  // itself and keeps its name; the action keeps the old bytes for undo.
  void ReplaceResourceInStep(CActionStep& step, CResourceItem* resource, std::unique_ptr<CResourceItem> replacement);
  // Opens or selects the pages that use each resource.
  void ShowResourceUsage(const std::vector<CResourceItem*>& resources);
  // Whether a picture row of the rich page's own record or of one of its
  // controls' names the resource's file (any case).
  int IsResourceUsedOnFlashPage(CResourceItem* resource, CPrjItem* page);
  int CountUnusedResources();
  // A rich project's Delete Unused Resources: asks to save a modified
  // project first (not while a conversion runs), then takes out every image
  // nothing uses under the progress window (one undo step, none while a
  // conversion runs), which tells how many went before it closes. The
  // number taken out.
  int PurgeUnusedImages();

  // ---- Folder clean-up and compiled-file check --------------------------------------------
  // Deletes the files this program writes into the folder's Java and
  // Java/Media output folders (and, with the flag, into the folder itself).
  // 1 when every such file found was deleted.
  int DeleteJavaFolderFiles(const CString& folder, BOOL includeFolder);
  // 1 when the file exists; else tells the user to compile and gives 0.
  static int CheckCompiledFileExists(const CString& path);

  // ---- Widgets -------------------------------------------------------------------------------
  int GetWidgetCounter() const { return m_nWidgetCounter; }
  void SetWidgetCounter(int counter) { m_nWidgetCounter = counter; }
  int WidgetNameExists(const CString& name) const;
  int HasWidgets() const;
  // Proposes the first free name "Widget<n>" from the counter and lets
  // askName change it (FALSE: cancelled, nothing changes); the widget is
  // appended to the project's list and its name given back.
  CWidget* AddWidget(CString& name, const std::function<BOOL(CString&)>& askName);
  // After the user's confirmation deletes the widgets and, on every page,
  // the first widget object showing each; returns how many went.
  int DeleteWidgets(const std::vector<CWidget*>& widgets);
  void SetWidgetsTranslucent(const std::vector<CWidget*>& widgets, int flag);

  // ---- Font names and unreferenced resources ---------------------------------------------
  // Font names of the project's objects, each once (without regard to case).
  int AddRemoveFontName(const CString& name, BOOL add);
  void ClearFontNames() { m_fontNames.RemoveAll(); }
  const CStringArray& GetFontNames() const { return m_fontNames; }
  int IsImageInImageLists(const CString& name) const;
  // Deletes resource items with data that no object, page or image list
  // uses; returns how many.
  int DeleteUnreferencedResources();

  // ---- Records kept for the configuration tool --------------------------------------------
  // (qvdocument/toolsession.h)
  int IsJoinWithoutAction(CDrawObj* object) override;

  // ---- Pad areas -----------------------------------------------------------------------------
  void SetPadAreaCount(int count);
  void AdjustPadAreasForPanel(const CString& previousPanelType);

  // ---- Additional outputs --------------------------------------------------------------------
  // The project's additional outputs as the project properties show them:
  // exactly three records (the legacy output of 3900-4099 projects first).
  CPrjMultiOutputList& PrepareAdditionalOutputs();
  void SetFlashPageProject(BOOL flag) { m_bFlashPageProject = flag; }

  // ---- Colour and page queries -------------------------------------------------------------
  COLORREF AdjustColorForPanel(COLORREF color) const;
  int IsFirstPageCompiled() const;

  // ---- Pages from other projects and template projects -----------------------------------
  // Copies the page of another open project into this one under the new
  // name (with the lowest free page slot unless keepSlot); null when the
  // source or its page is missing.
  CPrjItem* CopyPageFromProject(CPrjDoc* source, const CString& pageName, const CString& newName,
                                const CString& panelType, BOOL keepSlot, BOOL quiet);
  // After a save to the project's own file: the archive of that file when
  // the "Automatically Archive on Save" preference is on
  // (qvdocument/projectarchive.h).
  void ArchiveAfterSave();
  int FindFreePageSlotNumber() const;
  // Copies, from the project the pages were copied from (opened for the
  // time of the copy when it is not open), the subpages the pasted page
  // references and this project lacks; each copied page is added to the
  // step when one is given. The number of pages copied.
  int CopyMissingSubpagesFromSource(CPrjItem* page, CActionStep* step = nullptr);
  int IsPageSlotNumberFree(int slot, const CString& pageName) const;
  int HasSystemBarPage() const;
  // A new project's page colour as the panel gives it (a text such as
  // "RGB(10,20,30)": the numbers from its fifth character, after its first
  // and after its last comma); nothing on panels that give none.
  void ApplyPanelDefaultColor();
  // A new project takes the project settings of the page template project
  // of its panel. 1 when they were taken (or while the configuration tool
  // drives the program), 0 when the panel names none or it cannot be opened.
  int ApplyPanelPageTemplate(const CString& panelType);
  // Projects of builds 4300-5228 made from the panel's page template take
  // the object texts of the template page each page was made from.
  void TakeObjectTextsFromPageTemplate();
  // The page (not a subpage) made from the template page of the id; null
  // when there is none.
  CPrjItem* FindPageByTemplateId(int id) const;
  // A new project without a theme takes the default theme the device
  // database names for its panel ("<name>" or "<name>.thm" in the panel's
  // theme folder) and is saved with it. Nothing (FALSE) when the panel
  // names none, the file is not there, the project has a theme already or
  // the theme cannot be read.
  BOOL ApplyDefaultPanelTheme();
  // The folder of the template projects.
  static CString GetTemplateFolder();
  // The template project of the panel's system bar (or docking release
  // page) as the device database names it; empty when there is none.
  static CString FindSpecialTemplate(const CString& panelType, BOOL dockingRelease);
  // Copy "System Bar" / "Wallmount Docking Station Release" from the
  // panel's template project into this project (empty target path) or the
  // open project of the path; the new page, or null.
  CPrjItem* ImportSystemBarPage(const CString& panelType, const CString& targetPath, const CString& templatePath);
  CPrjItem* ImportDockingReleasePage(const CString& panelType, const CString& targetPath, const CString& templatePath);

  // A new page copied from a page template (or, with a layout name, the
  // page of a page layout with the subpages it needs) of the template
  // project the panel names; null when there is none or it cannot be
  // copied.
  CPrjItem* CreatePageFromTemplate(const CString& templateName, const CString& newName, BOOL secondVariant,
                                   const CString& layoutName);

  // ---- Special pages and panel features ----------------------------------------------------
  int HasPopupWindows();
  void RemoveSystemBarPages();
  void RemoveDockingReleasePages();
  void RemoveWindowLayoutPages();
  // Remove every subpage reference to a popup window (not the system bar)
  // or to a docking release page.
  void RemovePopupWindowReferences();
  void RemoveDockingReleaseReferences();
  // The system bar of a panel: imported from its template when the device
  // database names one, else a default page; null when none was made.
  CPrjItem* CreateSystemBarPage(const CString& panelType);
  // Cuts the first system bar page down to the panel's largest page.
  void FitSystemBarToPanel(const CString& panelType);
  // Makes the layout the one default window layout.
  void SetDefaultWindowLayout(CPrjItem* layout);

  // ---- Page groups ----------------------------------------------------------------------------
  int GetPageGroupCount() const;
  CPageGroup* FindPageGroup(const CString& name) const;
  CPageGroup* FindPageGroupOfPage(const CString& pageName) const;
  BOOL IsPageInAnyPageGroup(const CPrjItem* page) const;
  // Puts the pages into new groups of at most six (askGroupName gives each
  // new group's name; empty cancels); no pages: one empty group.
  void AddPagesToPageGroups(const std::vector<CPrjItem*>& pages, const std::function<CString()>& askGroupName);
  void AddPageToPageGroup(CPrjItem* page, const CString& groupName);
  void RemovePageFromPageGroup(CPrjItem* page, const CString& groupName);
  void DeletePageGroup(const CString& name);
  // askName gets the current name and gives the new one (empty: cancel);
  // returns the group's name afterwards.
  CString RenamePageGroup(const CString& current, const std::function<CString(const CString&)>& askName);
  BOOL MovePageInPageGroup(const CString& groupName, const CString& pageName, const CString& after);
  void RenamePageInPageGroup(CPrjItem* page, const CString& oldName, const CString& newName);
  void RemoveAllPageGroups();
  // The groups as (name, page names) in their order, and the groups put
  // back from such a list: a page that leaves every group loses its
  // indicator reference, a page that joins one gets it (when the project
  // has the indicator page); pages that stay keep theirs. Undo and redo of
  // the group commands exchange the two.
  using PageGroupSnapshot = std::vector<std::pair<CString, std::vector<CString>>>;
  PageGroupSnapshot GetPageGroupSnapshot() const;
  void RestorePageGroups(const PageGroupSnapshot& groups);
  void ReportPagesAlreadyGrouped(const CString& names);
  CPrjItem* FindPageGroupIndicatorPage();
  // The indicator page, imported from the panel's template project when
  // the panel's page groups have one and the project lacks it; null when
  // there is none (also right after an import, as the import reports
  // nothing).
  CPrjItem* EnsurePageGroupIndicator();
  // Copies "PageGroupIndicator" from the panel's template project into
  // this project (empty target path) or the open project of the path.
  void ImportPageGroupIndicator(const CString& panelType, const CString& targetPath, const CString& templatePath);

  // ---- Image lists -----------------------------------------------------------------------------
  // The most image slots a list file may give (its "Max" is cut to it).
  static constexpr int kMaxImageListSlots = 10000;
  // The built-in image-list folder (the built-in images folder's
  // "Common/AO Files/") and the user image-list folder; both end with "/".
  static CString GetAoFilesFolder();
  static CString GetAoUserListsFolder();
  // An ".ao" path that does not exist is looked for by its file name in
  // the built-in and then the user folder (empty when in neither); any
  // other path is given back unchanged.
  static CString ResolveImageListPath(const CString& path);
  // The display image of a list (its name for a list of the project, its
  // path for a list file); other paths unchanged; empty when not found.
  CString GetImageListDisplayImage(const CString& path);
  // The project's list of the file, loaded (its images made resources)
  // when new; null when the file is no image list.
  CAOListObject* LoadImageList(const CString& path);
  // The project's list of the file name with its resources; null when the
  // project has no such list.
  CAOListObject* GetLoadedImageList(const CString& path);
  CAOListObject* FindImageList(const CString& name) const;
  // Writes each list that is not one of the panel's built-in lists into the
  // user folder (a file already there is left alone).
  void SaveUserImageLists();
  int IsImageListUsed(const CString& listName);
  void RemoveUnusedImageLists();
  void RemoveImageList(const CString& listName);
  static BOOL IsBuiltInImageList(const CAOListObject& list, const CString& panelType);
  BOOL HasBuiltInDisplayImage(const CString& path);

  // ---- Themes of the project ---------------------------------------------------------------
  // The project's theme list (theme file names): set (appended beyond the
  // end; a negative index does nothing), read (empty outside the list) and
  // found by file name (-1 when none).
  void SetProjectThemePath(const CString& path, int index);
  CString GetProjectThemeName(int index) const;
  int FindProjectThemeIndex(const CString& name) const;
  // The installed theme of exactly that file name (-1 for none, for an
  // empty name and while the project lists no theme).
  int FindInstalledTheme(const CString& name) const;
  // The installed theme of the project's theme at the index: 0 for a
  // negative index, the first project theme's for one beyond the list,
  // -1 while the project lists no theme or that theme is not installed.
  int GetInstalledThemeIndex(int index) const;
  // What the project's tree says of its themes: the index in the list of
  // the "ProjectTheme" file; the "Path" of each numbered theme item up to
  // "NumThemes", each followed by ";"; the "NumThemes" number (-1 without
  // a tree or that row); the first item whose "Path" is the text (-1).
  int GetProjectThemeId() const;
  CString GetProjectThemeListText() const;
  int GetProjectThemeCount() const;
  int FindProjectThemeEntry(const CString& path) const;
  // A theme choice changed in the property grid: every page (not the
  // hidden page) whose "ThemeID" names the old theme names the new one
  // (the property's own value and choice when the new name is empty), the
  // old one kept as its previous value, and takes the new theme's index.
  void ReassignPageThemes(const CProperty& property, const CString& oldName, const CString& newName);
  // Keeps only the first font of the international standard theme's fonts
  // section (the untrimmed file stays beside it as "<name>_original.xml",
  // whose presence marks a trimmed theme).
  void TrimThemeFonts(const CString& path);

  // ---- Compiled image and font caches -----------------------------------------------------
  // Whether the current panel's compiler keeps converted images.
  BOOL HasImageCache() const;
  // The project's image cache: its path with the extension "Image".
  CString GetImageCacheFolder() const;
  // Deletes the cached conversions of one image (entries whose name holds
  // the image's title) or, with `all`, the whole cache.
  void ClearImageCache(const CString& imageName, BOOL all);
  // The converted fonts of the current panel and language (ends with "/";
  // empty when the panel keeps none).
  CString GetFontCacheFolder() const;
  void ClearFontCache() const;
  // Deletes the folder with everything below it (links as links).
  static void DeleteFolderTree(const CString& folder);

 private:
  BOOL AddPageToGroup(CPageGroup& group, CPrjItem& page);
  void DeletePagesWhere(const std::function<bool(CPrjItem&)>& test);
  // Removes the subpage references to the pages the test picks; the
  // references removed, as (page, referenced page).
  std::vector<std::pair<CString, CString>> RemoveReferencesWhere(const std::function<bool(CPrjItem&)>& referencedTest);

  CString m_strConversionWarning;
  int m_nWidgetCounter = 1;
  CStringArray m_fontNames;

 public:
  // ---- Document windows ----------------------------------------------------------------------
  // 1 when the busy window is shown or not needed (quiet mode, the
  // configuration tool drives the program), 0 when it could not be made.
  int ShowHourGlass();
  // Shows the text in the busy window (only while there is one).
  void SetHourGlassWindowText(const CString& text);
  void CloseHourGlass();
  BOOL IsHourGlassShown() const { return m_bHourGlassShown; }
  // The join manager with the pages of the joins the panel has (and the
  // control joins of rich projects); an open one comes to the front.
  void OpenJoinManager(HWND parent, BOOL notify);
  void CloseJoinManager(BOOL notify);
  void RefreshJoinManager();
  BOOL IsJoinManagerOpen() const { return m_bJoinManagerOpen; }
  BOOL IsJoinManagerSuspended() const { return m_bJoinManagerSuspended; }
  void SetJoinManagerSuspended(BOOL suspended) { m_bJoinManagerSuspended = suspended; }
  // Every page drops its objects' unowned join highlights; each page that
  // had any is told changed, so its views redraw without them.
  void RemoveJoinAnimateCtrls();
  // Prints every page (pages without an editor get one for the print and
  // lose it again).
  void PrintAllPages();
  void MinimizeAllPages();
  // Every page window of the project closes (the pages stay in the project).
  void CloseAllPageWindows();
  // Every page's frame moves to the main frame's top-left corner, as wide
  // as the client area beside the docked bars less 15.
  void ArrangePageWindows();
  void ClearProjectViewSelection();
  void ClearResourcesViewSelection();
  // Opens (and makes active) every page whose background or objects use
  // the resource.
  void SelectPagesUsingResource(CObjectResource* resource);
  // The resource tree's Open Image Referring Pages: the pages that use
  // each resource, one resource after the other in the given order.
  void OpenReferringPages(const std::vector<CResourceItem*>& resources);

  // ---- Popup windows in menus and trees, window layouts ------------------------------------
  // Hands every popup window page to the tree's relabelling (with its name).
  void RefreshPopupWindowLabels(const std::function<void(CPrjItem*, const CString&)>& relabel);
  // One item per popup window page, in page order: its name, firstId + n,
  // checked when the page already shows that popup window.
  void AppendPopupWindowMenu(std::vector<qv::document::PopupMenuItem>& menu, UINT firstId, CPrjItem* page);
  // Closes the editor of every page and converts every window layout with
  // the page conversion (the arguments handed through).
  void RescaleWindowLayouts(int targetWidth, int targetHeight, int targetCode, const CString& targetType,
                            int sourceWidth, int sourceHeight, int sourceCode, const CString& sourceType,
                            int projectWide);

  // ---- The document's progress window ------------------------------------------------------
  // One progress window at a time per project: opened by ShowProgress for
  // long work on the project (copying and pasting pages, converting them
  // for another panel), stepped and closed by the work. While it is shown
  // the main window takes no input.
  //
  // Opens the window ("Progress", range 0..range, step 1, Cancel enabled
  // by cancelEnabled, prompt "Would you like to stop the process?") and
  // steps it once; nothing when one is shown already.
  void ShowProgress(int range, int cancelEnabled);
  // Starts a shown window again at 0 with a new range.
  void ResetProgress(int range);
  // Advances a shown window by one step.
  void StepProgress();
  // The caption of a shown window.
  void SetProgressTitle(const CString& title);
  // The text line of a shown window; the value is kept for the work that
  // set it.
  void SetProgressText(const CString& text, int value = 0);
  int GetProgressValue() const { return m_nProgressValue; }
  void SetProgressValue(int value) { m_nProgressValue = value; }
  // Closes the window and clears the control-update flag.
  CPrjDoc* EndProgress();
  // Destroys the window (the compile's as well) and marks it not shown.
  void CloseCompileProgress();
  BOOL IsProgressShown() const { return m_bProgressShown; }
  void SetProgressShown(BOOL shown) { m_bProgressShown = shown; }
  // Destroys the window without the compile's clean-up.
  void DropProgressWindow();
  // Puts a new progress window with that caption in place of any other
  // (not shown yet) and counts it as the shown one.
  CProgressWnd& NewProgressWindow(const char* caption, bool cancel);
  CProgressWnd* GetProgressWindow() const { return m_progressWnd.get(); }
  // Lets the waiting events through the shown window; TRUE once the user
  // cancelled (FALSE without a window).
  BOOL IsProgressCancelled();
  // Keeps the window's last text in view for the time (the context's
  // progressHoldPause, else the window's events let through for that long
  // while it is on screen); nothing without a window.
  void HoldProgressFor(int ms);

  // The texts a save of a Kelvo Graphics project shows: the page text in
  // the window it opens, the resource text while the resources are written.
  // Mode 0 restores both defaults ("Saving pages. Please wait..." and
  // "Saving resources. Please wait..."), 1 sets the page text, 2 the
  // resource text; any other mode changes nothing.
  void SetSaveProgressTexts(const CString& text, int mode);
  const CString& GetSavePageText() const { return m_strSavePageText; }
  const CString& GetSaveResourceText() const { return m_strSaveResourceText; }
  // The control update's running flag (EndProgress clears it too).
  void SetControlUpdate(BOOL on) { m_bControlUpdate = on; }
  BOOL IsControlUpdate() const { return m_bControlUpdate; }

 private:
  std::unique_ptr<CProgressWnd> m_progressWnd;
  BOOL m_bProgressShown = FALSE;
  BOOL m_bControlUpdate = FALSE;
  int m_nProgressValue = 0;
  CString m_strSavePageText = "Saving pages. Please wait...";
  CString m_strSaveResourceText = "Saving resources. Please wait...";
  // Opens the save's own window: cancellable, captioned "Progress",
  // showing the text, in place of any other.
  void OpenSaveProgress(const CString& text);
  // Opens the "Progress" window over the main window in place of any
  // other: cleared, range 0..range with step 1, the general cancel prompt,
  // owned by the document; not stepped.
  CProgressWnd& OpenModalProgress(int range, bool cancel);

 public:
  // ---- Definition files of Kelvo Graphics projects ------------------------------------------
  // The compile writes one control-definition file ("<title>_<page>_<object>.ced")
  // per Kelvo Graphics object and the project definition file
  // ("<title>.zkgd") into the companion folder "<folder>/<title>.zkge".
  // Checks the length of every such path against the file-system limit of
  // the project's target machines (260 characters): the objects whose path
  // is above it, or close to it (above 210), are listed in the message
  // log, and one warning box tells what to do. Only for projects of Kelvo
  // Graphics pages.
  void CheckDefinitionFilePaths();
  // Gives the project a new GUID (registry form without its braces).
  void NewProjectGuid();
  // ---- GUIDs of Kelvo Graphics objects and data sources ------------------------------------------
  // Whether an object of the pages (not the hidden page nor the sound
  // manager's) carries the GUID, or a data source of the project as its
  // "DSPGUID".
  BOOL IsGuidInUse(const CString& guid) const;
  // Whether a "DSPGUID" below the project's "Properties" > "DataSources"
  // holds exactly that GUID.
  BOOL IsDspGuidUsedByDataSource(const CString& guid) const;
  // A new GUID for a DSP control's "DSPGUID" property: 0 when it was
  // stored, 1 when the GUID made is in use already (nothing stored). The
  // second form takes the GUID made.
  int AssignNewDspGuid(CProperty* property);
  int AssignNewDspGuid(CProperty* property, const CString& made);
  // Empties the property's value; always 0.
  int ClearPropertyValue(CProperty* property);
  // ---- Themes a Kelvo Graphics project names that are not installed --------------------------
  // Run when such a project has been read: each theme file its property
  // tree names (the theme properties, kind 41) that no installed theme
  // has is put to the designer, who picks a replacement (the missing-theme
  // chooser; none picked leaves the reference). The references, the theme
  // list and the project theme take the replacement; a replacement the
  // project already uses drops the missing theme's slot and renumbers the
  // others; every page follows to its theme's new place.
  void ReplaceMissingThemes();
  // Makes the theme the project theme ("ProjectTheme") and one of the
  // project's themes; nothing for an empty name.
  void SetProjectTheme(const CString& name);
  // What each missing theme was replaced with (empty: left as it was), in
  // the order asked.
  const std::vector<std::pair<CString, CString>>& GetThemeReplacements() const { return m_themeReplacements; }

 private:
  std::vector<std::pair<CString, CString>> m_themeReplacements;

 public:
  // ---- Kelvo Graphics ids ------------------------------------------------------------------
  void RegisterKelvoObjectId(CObject* owner, int id);
  void UnregisterKelvoObjectId(int id) override;
  CObject* FindKelvoObject(int id) const;

  // ---- Reports of long operations --------------------------------------------------------
  void SetHourGlassText(const CString& text) { m_strHourGlassText = text; }
  const CString& GetHourGlassText() const { return m_strHourGlassText; }
  // Lines of the Kelvo Graphics message log.
  // A line of the project's message log; the program's message log window
  // shows it as it comes (the context's message log, none without one).
  void LogMessage(const CString& text);
  // An error or a warning of the project's work (icon MB_ICONERROR ...)
  // reported to the designer through the context's reporter, else a line
  // of the message log; nothing waits for an answer.
  void Report(const CString& text, UINT icon);
  const std::vector<CString>& GetLog() const { return m_log; }
  void AddUnsupportedObject(const CString& text) override;
  void AddUnsupportedFeature(const CString& text) override;
  BOOL IsProtectedJoin(int kind, int join) const override;
  // The pages as the objects see them (by name without case, and in order).
  CObjectPage* FindObjectPage(const CString& name) const override;
  int GetObjectPageCount() const override { return GetPageCount(); }
  CObjectPage* GetObjectPageAt(int index) const override;
  const CStringArray& GetUnsupportedObjects() const { return m_unsupportedObjects; }
  void ClearUnsupportedLists() override;
  void GetUnsupportedLists(CStringArray& objects, CStringArray& features) const override;
  // Compile lines the objects and pages report go to the compile that runs
  // (set for its length); without one they are dropped.
  using CompileMessageSink = std::function<void(BOOL error, const CString& text, int kind)>;
  void SetCompileMessageSink(CompileMessageSink sink) { m_compileMessageSink = std::move(sink); }
  BOOL IsCompileRunning() const { return m_compileMessageSink ? TRUE : FALSE; }
  void ReportCompileWarning(const CString& text, int kind = 0) override {
    if (m_compileMessageSink) m_compileMessageSink(FALSE, text, kind);
  }
  void ReportCompileError(const CString& text) override {
    if (m_compileMessageSink) m_compileMessageSink(TRUE, text, 0);
  }
  // Whether the designer cancelled the running compile (asked of the
  // compile that runs, set for its length).
  void SetCompileCancelQuery(std::function<BOOL()> query) { m_compileCancelQuery = std::move(query); }
  BOOL IsCompileCancelled() const { return m_compileCancelQuery ? m_compileCancelQuery() : FALSE; }
  // The project's debug flag, as the compile hands it on: the
  // release-output flag (1, release output, in new projects). A compiled
  // page carries its join label only when it is not 1.
  int GetDebugFlag() const { return m_bReleaseOutput; }
  // Every page but the sound-manager page brings its front subpage
  // reference to the end of its drawing order (before a compile).
  void ArrangeSubpageReferences();
  const CStringArray& GetUnsupportedFeatures() const { return m_unsupportedFeatures; }

  // The files a newly named project replaces (older outputs of the same
  // name); they are deleted once the new project has been written.
  void SetReplacedCompanions(std::vector<CString> paths) { m_replacedCompanions = std::move(paths); }

  // ---- The page views' click-assign tool and canvas picks ------------------------------
  CClickAssign& GetClickAssignTool() { return m_clickAssign; }
  int GetClickAssignMode() const { return m_clickAssign.GetMode(); }
  void SetClickAssignMode(int mode) { m_clickAssign.SetMode(mode); }
  BOOL IsClickAssignActive() const { return m_clickAssign.GetMode() != 0 ? 1 : 0; }
  // The logic wizard waits for a clicked object's join (0 none); the kind
  // of pick decides the warning for an object without join.
  BOOL IsLogicPickActive() const { return m_nLogicPickState != 0 ? 1 : 0; }
  int GetLogicPickState() const { return m_nLogicPickState; }
  void SetLogicPickState(int state) { m_nLogicPickState = state; }
  int GetLogicPickKind() const { return m_nLogicPickKind; }
  void SetLogicPickKind(int kind) { m_nLogicPickKind = kind; }
  // A page waits for a colour picked from the canvas.
  BOOL IsColorPickActive() const { return m_bColorPick; }
  void SetColorPickActive(BOOL on) { m_bColorPick = on; }

  // ---- Where the property grid stood, per kind of shown tree ---------------------------
  // The grid remembers its selected and top row under a name (the kind of
  // tree it showed), so that showing such a tree again puts the user back
  // on the row he left. Kept while the project is open; not saved.
  // A command row opened on a rich control keeps a copy of the control's
  // tree with its record (RememberGridState).
  struct RememberedRows {
    RememberedRows(const CString& kind, int selected, int top);
    RememberedRows(RememberedRows&&) noexcept;
    RememberedRows& operator=(RememberedRows&&) noexcept;
    ~RememberedRows();
    CString name;
    int selectedRow = 0;
    int topRow = 0;
    std::unique_ptr<CProperty> tree;
  };
  const RememberedRows* FindRememberedRows(const CString& name) const;
  void RememberRows(const CString& name, int selectedRow, int topRow);
  // The record of that name (made when missing) takes the rows and a copy
  // of the tree's children under a root of the tree's name and label.
  void RememberGridState(const CString& name, int selectedRow, int topRow, const CProperty* tree);
  const RememberedRows* FindGridState(const CString& name) const { return FindRememberedRows(name); }
  int FindGridStateIndex(const CString& name) const;
  void ForgetGridState(const CString& name);
  void ClearGridStates() { m_rememberedRows.clear(); }

  // Whether the item is one of this document's pages (false for null).
  BOOL HasPageItem(const CPrjItem* page) const;

 private:
  int PropagateProjectHardKey(const CProperty* changed, bool pageFlip);
  // The steps of a close that come before the pages go: false when the
  // document is already closing in the configuration tool's mode.
  bool BeginClose();

  std::vector<RememberedRows> m_rememberedRows;
  qv::document::CDocumentBroadcaster m_broadcaster{this};
  CFontTreeCtrl m_fontData;
  CClickAssign m_clickAssign;
  int m_nLogicPickState = 0;
  int m_nLogicPickKind = 0;
  BOOL m_bColorPick = FALSE;
  CompileMessageSink m_compileMessageSink;
  std::function<BOOL()> m_compileCancelQuery;
  void SerializeHeader(CArchive& ar);
  void SerializeTail(CArchive& ar);
  void SerializeItems(CArchive& ar);
  // A pasted page (record `index` of the paste) against the page of its
  // transfer name: FALSE when the paste leaves it out, for a shown subpage
  // that is there already (pasted where the copy came from, or the user's
  // choice to keep the subpage there); a subpage the user wants as a copy
  // takes a name of its own, recorded in the rename table.
  BOOL MergeShownSubpage(CPrjItem& page, size_t index, bool merging, CPrjDoc* source, bool atCopyPlace);
  // Writes the archive into a compound file at the path; rebinding makes
  // the written file the document's own. FALSE with the reason.
  BOOL WriteProjectFile(const CString& path, BOOL rebind, CString& reason);
  void WriteArchive(CFile& stream, const CString& path);
  void PreparePagesForSave();
  // A scripted control's record keeps its first mode only:
  // the save names, in the message log, each scripted control on a page
  // and each scripted-control style of the project theme whose other modes
  // it does not keep.
  void LogScriptModesNotSaved();
  void SaveFinished(BOOL samePath);
  // Makes the pending copy of the file an older version wrote (never over
  // an existing file); FALSE, after saying so, when it could not be made.
  BOOL KeepOldVersionCopy();
  BOOL RefuseSave(const CString& message);

  // Header.
  CString m_strFirstPageName;
  CString m_strPanelType;
  mutable qvpanelcaps::PanelRef m_panel;  // of m_strPanelType
  qvpanelcaps::PanelRef m_workingPanel;   // see WorkingPanel
  int m_nFileVersion = 0;
  int m_nPanelId = 0;
  int m_nCurrentGroup = 0;
  CString m_strProjectVersionText;
  BOOL m_bBuiltInImageMode = FALSE;
  std::weak_ptr<CProperty::IObjectListHost> m_objectListHost;
  BOOL m_bFlashPageProject = FALSE;
  BOOL m_bFlashContainerSupport = FALSE;
  BOOL m_bBatterySaving = FALSE;
  BOOL m_bEmbedAppSettingsCopied = FALSE;
  CString m_strDocTypeName;
  std::vector<CString> m_themes;
  std::vector<CString> m_themeNamesRead;
  std::vector<CString> m_compileRecords;
  std::unique_ptr<mySWF> m_pProjectSWF;
  std::unique_ptr<CPrjKelvo> m_pKelvo;
  std::unique_ptr<qv::document::COpenPageSteps> m_pOpenPageSteps;
  std::unique_ptr<qv::document::CJoinUsage> m_pJoinUsage;
  std::unique_ptr<qv::document::CPanelTypeChange> m_pPanelChange;
  std::unique_ptr<qv::document::CToolSession> m_pToolSession;
  CPrjItem* m_pDummyFlashPage = nullptr;  // an item of m_items
  // The project record and the compile record names, after the pages.
  void SerializeKelvoProject(CArchive& ar);
  // The serialization's export into the working folder (loading, or a
  // store for another panel), named in the busy window; not during an
  // automatic save.
  void ExportProjectResources(bool loading);
  // Whether the project theme holds graphics of the program's pool it
  // holds now (the project then keeps that program's themes).
  bool SharesThemeGraphics() const;
  // A new page of a Kelvo Graphics project is a rich page with its page record.
  void PrepareKelvoPage(CPrjItem& page);
  // Owned parts. The project's own program (a project made without a
  // context) goes last: what the project's parts do as they go may ask it.
  mutable std::unique_ptr<CQuorvelApp> m_pOwnProgram;
  CPrjData m_prjData;
  int m_nProjectMemoryUsed = 0;
  std::vector<ControlInMemory> m_memoryTable;
  ProjectMemoryBar m_memoryBar;
  // Before the theme manager: the project theme's shared graphics go back
  // to the pool before the pool goes.
  mutable std::shared_ptr<qv::themes::CProgramThemes> m_pProgramThemes;  // the context's, or its own
  std::unique_ptr<CPrjDocThemes> m_pThemeProject;
  std::unique_ptr<CThemeMgr> m_pThemeMgr;
  std::unique_ptr<qv::document::detail::CDocumentUndoHost> m_pUndoHost;        // outlives the histories
  const qv::document::ProjectContext* m_pContext = nullptr;                    // the owner's
  mutable std::shared_ptr<FlashAppState> m_pRichPages;                         // the context's, or its own
  mutable std::shared_ptr<qv::document::CopiedRichControls> m_pRichClipboard;  // the context's, or its own
  CQuorvelApp* m_pProgram = nullptr;                                           // its context's, not owned
  qv::document::IPageSaveFollower* m_pSaveFollower = nullptr;                  // during a save only
  qv::document::IProjectOpenFollower* m_pOpenFollower = nullptr;               // during an open only
  std::unique_ptr<CActionHistory> m_pUndoHistory;
  std::unique_ptr<CLogicGroup> m_pLogicGroup;
  std::unique_ptr<CCompoundFile> m_pStorage;
  // Closes the file a save to another path replaced (made on first use).
  std::unique_ptr<qv::ReplacedFileCloser> m_replacedFiles;
  std::unique_ptr<TiXmlDocument> m_pManifest;
  CObList m_items;  // owned CDocItems
  CStringArray m_missingImages;
  // The image items found by file name while an ImageLookupScope lives.
  // Keyed by the file name in lower case; each with the item's name as it
  // was when kept, so that an item renamed since is not answered.
  struct KeptImage {
    CResourceItem* item = nullptr;
    CString storedName;
    // Whether the item is still stored under the name it was kept by (an
    // item renamed since is looked for again).
    bool Holds() const;
  };
  std::unordered_map<std::string, KeptImage> m_imageLookup;
  std::string m_imageLookupKey;  // the key of the last look-up
  bool m_imageLookupOn = false;
  bool m_imageLookupFilled = false;  // every image item of the list was kept
  int m_imageListSearches = 0;
  void ForgetKeptImages() {
    m_imageLookup.clear();
    m_imageLookupFilled = false;
  }
  // Keeps every image item (the first of each name) unless kept already.
  void KeepAllImages();
  // Whether FindImageResource answers each of the names (file names in
  // lower case) with an image item it keeps, so that looking them up
  // changes nothing; `items` gets those items, one for each name in turn.
  // Keeps every image item first, as a lookup does. Only while an
  // ImageLookupScope lives.
  bool KeepsImages(const qv::TextSet& names, std::vector<CResourceItem*>& items);
  // What the read noted of each page while its objects were at hand, so
  // that binding them right after the open need not walk every object
  // again: the pages in order, the objects of each whose kind binds
  // resources, and the image names (as FindImageResource keys them) that
  // the objects' states show. It holds for the binding only while every
  // page's list is as it was read and the pages are the same.
  struct ReadPagesNote {
    struct Page {
      CPrjItem* page = nullptr;              // not owned
      const CObjectList* objects = nullptr;  // not owned
      std::vector<CDrawObj*> binders;        // not owned
    };
    std::vector<Page> pages;
    // Each image name as the states show it, once, and each key those
    // names give, once (different names may give one key).
    qv::TextSet shown;
    qv::TextSet images;
    bool complete = false;
  };
  ReadPagesNote m_readPages;
  // The threads that made pictures ahead for the last binding, until they
  // have all finished (see CResourceItem::ImagesMadeAhead).
  std::unique_ptr<qv::ParallelJob> m_imageThreads;
  void NoteReadPage(CPrjItem& page);
  bool ReadPagesNoteHolds();
  // LoadPageResources; right after an open's read, from what the read
  // noted where that still holds.
  int BindPageResources(BOOL report, bool afterRead);
  std::vector<CValidObject> m_validObjects;
  std::map<int, CObject*> m_kelvoIds;
  CStringArray m_unsupportedObjects;
  CStringArray m_unsupportedFeatures;
  std::vector<CString> m_log;
  std::vector<CString> m_replacedCompanions;
  // Path and state.
  CString m_strPathName;
  CString m_strSavedAsPath;
  CString m_strTitle;
  CString m_strKelvoThemeFolder{"\\Pelix\\SysCtrls"};
  CString m_strHourGlassText;
  BOOL m_bHourGlassShown = FALSE;
  BOOL m_bJoinManagerOpen = FALSE;
  BOOL m_bJoinManagerSuspended = FALSE;
  CString m_strLastError;  // why the last open failed
  std::time_t m_creationTime = 0;
  std::chrono::system_clock::time_point m_lastModified{};
  // When the project was last opened or saved to its file.
  std::chrono::system_clock::time_point m_unchangedSince{};
  PanelFeatureChanges m_featureChanges;
  // The copy of an older version's file to make before the file is first
  // replaced (empty: none).
  CString m_strOldVersionCopy;
  int m_nObjectCounter = 0;
  int m_nPagesLoaded = 0;
  int m_nMaxDisplayListSize = 0;
  int m_pasteOffsets[3] = {0, 0, 0};
  std::unique_ptr<COffsetObjectList> m_offsetObjects;
  CPrjItem* m_pActivePageItem = nullptr;  // not owned
  int m_nJoinMapOpenMode = 0;
  CPrjItem* m_pJoinMapPage = nullptr;  // not owned
  CPrjDoc* m_pSaveAsResult = nullptr;  // not owned
  BOOL m_bModified = FALSE;
  BOOL m_bNewProject = FALSE;
  BOOL m_bSaveOnCreate = FALSE;
  BOOL m_bClosing = FALSE;
  bool m_closingAnnounced = false;
  BOOL m_bAutoSave = FALSE;
  BOOL m_bPageChanged = FALSE;
  BOOL m_bSavedSinceCompile = FALSE;
  BOOL m_bRestoringPage = FALSE;
  BOOL m_bUndoChanged = FALSE;
  BOOL m_bFirstLoadComplete = FALSE;
  BOOL m_bPagesKnowPath = FALSE;
  BOOL m_bPageResourcesLoaded = FALSE;
  BOOL m_bTemplateEditorMode = FALSE;
  BOOL m_bTemplateEditing = FALSE;
  BOOL m_bManifestLoaded = FALSE;
  // Why the control library's manifest was last refused (empty when it
  // read), so that each refusal is logged once, not at every load.
  CString m_manifestRefusal;
  // Page operations.
  int m_nPageIdCounter = 0;
  BOOL m_bCopyInProgress = FALSE;
  int m_nMultiPageCopy = 0;
  BOOL m_bCarryingPageRecords = FALSE;
  int m_nCopiedPageCount = 0;
  // What the property grid shows of this project (see GetPropertyObject).
  CDrawObj* m_pPropertyObject = nullptr;
  CPrjItem* m_pPropertyPage = nullptr;
  BOOL m_bKelvoTransfer = FALSE;
  CStringArray m_transferNames;
  std::vector<std::pair<CString, CString>> m_subpageRenames;
  BOOL m_bReplaceFlag = FALSE;
  // The "Apply to all." answer of the image paste running (0: ask).
  int m_nReplaceAllChoice = 0;
  BOOL m_bForceScaling = FALSE;
  IHardKeyManager* m_pHardButtonMgr = nullptr;  // not owned
};

// Deletes every file and sub-folder below the folder (given with or
// without a trailing separator); the folder itself is left.
void DeleteFolderContents(const CString& folder);

// The pages of the set in the document's order (which the set's own order,
// by address, is not): pages opened one after another for a search open
// in the order the project lists them.
std::vector<CPrjItem*> PagesInProjectOrder(CPrjDoc* document, const std::set<CPrjItem*>& pages);

// Walks the document's items by kind.
class CPrjDocIterator {
 public:
  explicit CPrjDocIterator(CPrjDoc* document) : m_pDocument(document) {}

  CPrjItem* GetFirstPage();
  CPrjItem* GetNextPage();
  // Resources whose creation flag is 0.
  CResourceItem* GetFirstResource();
  CResourceItem* GetNextResource();
  CResourceItem* GetFirstAnyResource();
  CResourceItem* GetNextAnyResource();
  // The first resource of the same type whose name equals the item's name
  // without regard to case.
  CResourceItem* FindLikeResource(const CResourceItem* item);
  // 0-based position; count - 1 for an item not in the list; -1 for an
  // empty list.
  int GetItemIndex(const CDocItem* item) const;
  // The item at the position; null outside the list.
  CDocItem* GetItemAt(int index) const;
  // Index 0 appends at the end; index n inserts after the element at n - 1.
  void InsertItemAt(std::unique_ptr<CDocItem> item, int index);

 private:
  CObject* NextOfKind(const CRuntimeClass* cls, bool anyCreation);
  CPrjDoc* m_pDocument;
  POSITION m_pos = nullptr;
};
