// The application object: the state of the design program that its
// libraries read and the application shell fills; there is one per
// process. It is the drawing model's host (CModelHost) of the projects
// whose owner hands it to them (the shell names it in the context it gives
// its projects). The project documents it lists are known here only by
// pointer: the document library opens, finds and owns them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "qvapp/configtoollink.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvui/hwnd.h"

class CPrjDoc;
class CPrjItem;
class CProperty;
class CQPCDocTemplate;

// The question of the off-page dialog.
inline constexpr const char* kObjectOffPageText =
    "One or more objects on this page were just positioned outside the page boundaries. This object(s) may not be "
    "visible when uploaded to a TouchPanel. Reposition the object(s) to fit inside your page?";

// What a program without windows says when the property grid bar is asked
// for.
inline constexpr const char* kNoPropertyGridText =
    "The property grid bar cannot be shown: the program has no property grid window.";

// The windows that the drawing model's questions and the property grid
// need, as the main window gives them. Unset, a question is asked in a
// message box and the grid calls do nothing (a program without a grid).
struct CAppWindowHooks {
  // "Object Position is Off the Page": 1 Yes, 3 No, 2 Yes All, 4 No All;
  // the check box "Always display this warning" into warnAgain.
  std::function<int(const CObject* object, BOOL& warnAgain)> objectOffPage;
  // "Object Already Joined": 1 Replace, 2 Skip, 0 Cancel; the check box
  // "Don't show this message again" into dontAskAgain.
  std::function<int(BOOL& dontAskAgain)> objectAlreadyJoined;
  // (The object the property grid shows and the subpage reference the
  // project tree selects again follow the object's project's events:
  // CObjectProject::OnObjectShown, OnReferenceReselected.)
  // Runs the property grid bar's show/hide command.
  std::function<void()> propertyGridCommand;
  // The grid shows what is selected now, on the row of the property, every
  // other group closed, its editor open unless told not to; the row's index
  // and the top line (FALSE when the grid has no such row).
  std::function<BOOL(CProperty* row, BOOL openEditor, int& selectedRow, int& topRow)> openPropertyRow;
  // A property just added to a tree: the grid takes it as its current row
  // when it has none yet.
  std::function<void(CProperty* row)> offerCurrentPropertyRow;
  // The conversion warning with its two lists.
  std::function<void(const CStringArray& objects, const CStringArray& features)> conversionWarning;
};

// What the application shell answers for the application object: the
// panels' built-in images. The shell installs it.
class CAppShellServices {
 public:
  virtual ~CAppShellServices() = default;
  virtual CString ResolveBuiltInImageName(const CString& name, const CString& panelType) = 0;
  virtual CString GetBuiltInImagePath(const CString& fileName, const CString& panelType) = 0;
  // The object defaults of the project's panel type (null: the panel type
  // current now) read into a new object (0 when none could be read).
  virtual int ApplyObjectDefaults(CDrawObj* /*object*/, const CObjectProject* /*project*/) { return 0; }
  // The image an object made in another project (`sourcePath`) names,
  // taken from that project into the document; null when none came.
  virtual CObjectResource* ImportImageFromProject(CObjectProject* /*destination*/, const CString& /*sourcePath*/,
                                                  const CString& /*imageName*/) {
    return nullptr;
  }
};

class CQuorvelApp : public CModelHost {
 public:
  CQuorvelApp();
  CQuorvelApp(const CQuorvelApp&) = delete;
  CQuorvelApp& operator=(const CQuorvelApp&) = delete;
  virtual ~CQuorvelApp();

  // Embedded mode: the program runs inside the outside configuration tool.
  BOOL IsEmbedded() const { return m_embedded; }
  void SetEmbedded(BOOL embedded) { m_embedded = embedded; }

  // The configuration-tool link: present while the program works for the
  // outside configuration tool.
  CConfigToolLink* GetConfigToolLink() const { return m_configToolLink.get(); }
  // The outside configuration tool is attached (it holds a link).
  BOOL IsConfigToolConnected() const { return m_configToolLink != nullptr ? TRUE : FALSE; }
  BOOL HasConfigToolLink() const { return m_configToolLink != nullptr; }
  // The link while the tool drives the program (wizard mode); null
  // otherwise.
  CConfigToolLink* GetDrivingTool() const { return m_wizardMode ? m_configToolLink.get() : nullptr; }
  // Takes the link (null removes it) and returns the one it replaces.
  std::unique_ptr<CConfigToolLink> SetConfigToolLink(std::unique_ptr<CConfigToolLink> link) {
    m_configToolLink.swap(link);
    return link;
  }

  // The main window; null while there is none.
  HWND GetMainWindow() const { return m_mainWindow; }
  void SetMainWindow(HWND window) { m_mainWindow = window; }

  // Set by a record that failed to load or save; the project document
  // checks it after the whole archive. Clearing it also clears the mark
  // that the failure has been shown to the user.
  void SetSerializeError(BOOL failed = TRUE) {
    m_serializeError = failed;
    if (!failed) m_serializeErrorShown = FALSE;
  }
  BOOL GetSerializeError() const { return m_serializeError; }
  // Set once a message about the failed load or save has been shown.
  void SetSerializeErrorShown(BOOL shown) { m_serializeErrorShown = shown; }
  BOOL IsSerializeErrorShown() const { return m_serializeErrorShown; }
  // The diagnostic memory check: the memory gauges of the status bar and
  // the panel memory estimate of Kelvo Graphics projects (off unless set).
  BOOL IsMemoryCheckOn() const { return m_memoryCheck; }
  void SetMemoryCheck(BOOL on) { m_memoryCheck = on; }

  // Graphics-copy option: with it on, copying the looks of a state whose
  // image container belongs to an object with its graphics-copy flag
  // cleared leaves the image part alone.
  BOOL GetGraphicsCopyOption() const override { return m_graphicsCopyOption; }
  void SetGraphicsCopyOption(BOOL on) override { m_graphicsCopyOption = on; }

  // Raised while a theme style's looks are copied onto an object or a
  // style is taken from one: copies of a text display then take its text.
  BOOL m_bStyleTransfer = FALSE;
  BOOL IsStyleTransfer() const override { return m_bStyleTransfer; }
  void SetStyleTransfer(BOOL on) override { m_bStyleTransfer = on; }

  // Tells the configuration-tool link, when there is one.
  void OnObjectDeleted(const CObject* object) override;

  // ---- The model's hooks ------------------------------------------------------------
  // The windows the questions and the grid need (see CAppWindowHooks).
  void SetWindowHooks(CAppWindowHooks hooks) { m_windowHooks = std::move(hooks); }
  const CAppWindowHooks& GetWindowHooks() const { return m_windowHooks; }
  // The application INI file's values.
  CString GetProfileString(const CString& section, const CString& key, const CString& def) override;
  void WriteProfileString(const CString& section, const CString& key, const CString& value) override;
  // Editing state the commands set: the direct-move flag, keeping
  // descriptions when looks are copied, the copy context, a style being
  // applied, showing template data.
  int GetDirectMoveFlag() const override { return m_nDirectMoveFlag; }
  void SetDirectMoveFlag(int flag) { m_nDirectMoveFlag = flag; }
  BOOL GetKeepDescriptions() const override { return m_bKeepDescriptions; }
  void SetKeepDescriptions(BOOL keep) { m_bKeepDescriptions = keep; }
  void SetCopyContext(int value) override { m_nCopyContext = value; }
  int GetCopyContext() const { return m_nCopyContext; }
  void SetApplyingStyle(BOOL on) override { m_bApplyingStyle = on; }
  BOOL IsApplyingStyle() const { return m_bApplyingStyle; }
  BOOL ShowsTemplateData() const override { return m_bShowTemplateData; }
  void SetShowTemplateData(BOOL on) { m_bShowTemplateData = on; }
  BOOL ShowsFeedbackWarning() const override { return m_bShowFeedbackWarning; }
  void SetShowsFeedbackWarning(BOOL show) override { m_bShowFeedbackWarning = show; }
  qv::model::DisplayOptions& GetDisplayOptions() override { return m_displayOptions; }
  // The configuration tool: a notice waiting, and its name.
  BOOL IsConfigToolNotificationPending() const override {
    return m_configToolLink ? m_configToolLink->IsNotificationPending() : FALSE;
  }
  CString GetConfigToolName() const override { return m_configToolLink ? m_configToolLink->GetToolName() : CString(); }
  BOOL IsConfigToolMode() const override { return IsWizardMode(); }
  BOOL IsQuiet() const override;
  BOOL HasMainWindow() const override { return m_mainWindow != nullptr; }
  int ShowObjectOffPageDialog(const CObject* object, BOOL& warnAgain) override;
  int AskReplaceJoin(BOOL& dontAskAgain) override;
  // The object's project tells its views which object the property views
  // show (TRUE when the program has a grid), or that they show none of
  // the project's.
  BOOL ShowObjectProperties(CObject* object) override;
  void ClearObjectProperties(CObjectProject* project) override;
  // The property grid command with the show-only flag set: a hidden bar is
  // shown, a shown one stays.
  void ShowPropertyGridBar() override;
  BOOL HasPropertyGrid() const override { return m_windowHooks.openPropertyRow ? TRUE : FALSE; }
  BOOL OpenPropertyRow(CProperty* row, BOOL openEditor = TRUE, int* selectedRow = nullptr,
                       int* topRow = nullptr) override {
    int line = -1, top = 0;
    const BOOL opened =
        m_windowHooks.openPropertyRow ? m_windowHooks.openPropertyRow(row, openEditor, line, top) : FALSE;
    if (selectedRow) *selectedRow = line;
    if (topRow) *topRow = top;
    return opened;
  }
  // A property a design script just added becomes the grid's current row
  // when the grid has none yet; nothing without a grid.
  void OfferCurrentPropertyRow(CProperty* row) {
    if (row && m_windowHooks.offerCurrentPropertyRow) m_windowHooks.offerCurrentPropertyRow(row);
  }
  // While set, the property grid command only shows the bar.
  BOOL IsPropertyGridShowOnly() const { return m_bPropertyGridShowOnly; }
  void SetPropertyGridShowOnly(BOOL on) { m_bPropertyGridShowOnly = on; }
  void ShowConversionWarning(CObjectProject* project, const CStringArray& objects,
                             const CStringArray& features) override;
  // The configuration tool hears of property and drawing-order changes.
  void NotifyPropertiesChanged(const CObject* object, int phase, int undoRedo) override;
  void NotifyZOrderChanged(const CObject* object) override;
  void ReselectSubpageRefItem(CDrawObj* object) override;
  // The object's page tells its listeners: after the change (the font
  // lists and resource views take the object's resources again) and for
  // the grid's values.
  void RefreshObjectResources(CObject* object, BOOL before) override;
  void RefreshObjectProperties(CObject* object) override;
  // The screen's pixels per inch (96 until the windows tell).
  int GetScreenPixelsPerInchY() const override { return m_nPixelsPerInchY; }
  int GetScreenPixelsPerInchX() const override { return m_nPixelsPerInchX; }
  void SetScreenPixelsPerInch(int x, int y) {
    m_nPixelsPerInchX = x > 0 ? x : 96;
    m_nPixelsPerInchY = y > 0 ? y : 96;
  }

  // The shell's services (null: none; the services stay the caller's).
  void SetShellServices(CAppShellServices* services) { m_shellServices = services; }
  CAppShellServices* GetShellServices() const { return m_shellServices; }
  // The panels' built-in images, as the shell answers them (names
  // unchanged and no path without it).
  CString ResolveBuiltInImageName(const CString& name, const CString& panelType) override;
  CString GetBuiltInImagePath(const CString& fileName, const CString& panelType) override;
  int ApplyObjectDefaults(CDrawObj* object, const CObjectProject* project) override;
  // The document's image resource of the file; else the image of the
  // project the object was made in (`sourceProject`), taken over by the
  // shell (which may ask for that project when it is not open); else the
  // file loaded for the document from that project's folder, else from the
  // document's own folders. Null for a file without an image extension or
  // one that cannot be read.
  CObjectResource* GetProjectImage(CObjectProject* document, const CString& sourceProject,
                                   const CString& path) override;
  // No-prompt flag: while it is set, an image of a project that is not
  // open is not asked for (the page views' copy and paste set it).
  BOOL GetNoPrompt() const { return m_noPrompt; }
  void SetNoPrompt(BOOL on) { m_noPrompt = on; }

  // ---- What the project document reads and sets -----------------------------
  // The program's product version number (6200 for this release): the
  // version the project document's record carries.
  static int GetProductVersionNumber();
  // The application's INI file ("quorvel.ini" in the settings folder
  // unless set).
  CString GetIniFilePath() const;
  void SetIniFilePath(const CString& path) { m_strIniFilePath = path; }

  // The property grid's image preview: while on, resting the pointer on
  // an image value shows the picture beside the grid (off at start).
  BOOL GetImagePreview() const { return m_imagePreview; }
  void SetImagePreview(BOOL on) { m_imagePreview = on; }

  // Wizard mode: the outside configuration tool drives the program.
  BOOL IsWizardMode() const { return m_wizardMode; }
  void SetWizardMode(BOOL on) { m_wizardMode = on; }

  // The active project: the one the commands work on and whose version
  // number the object records read. Every road that makes a project active
  // comes here, and here its panel type becomes the panel library's current
  // type, so the questions asked of the current panel are asked of the
  // active project's panel whichever project was opened last. No project
  // leaves the current panel type as it is. (A template, so that the
  // project's panel is read where the document class is known.)
  CPrjDoc* GetActiveDocument() const { return m_pActiveDocument; }
  template <class Project>
  void SetActiveDocument(Project* project) {
    static_assert(std::is_base_of_v<CObjectProject, Project>, "a project document");
    Activate(project, project);
  }
  void SetActiveDocument(std::nullptr_t) { Activate(nullptr, nullptr); }
  // The active project's panel type (empty while no project is active).
  CString GetActivePanelType() const { return m_pActiveProject ? m_pActiveProject->GetPanelType() : CString(); }
  // The open project documents, in the order they were opened (not owned:
  // the document template owns them).
  const std::vector<CPrjDoc*>& GetProjectList() const { return m_projects; }
  void RegisterProject(CPrjDoc* document);
  // Also clears the active document and the copy source when they are it.
  void UnregisterProject(CPrjDoc* document);
  // Called after a project was added to the list or taken out of it (the
  // main window follows the open projects). A project that goes calls it
  // while it is being destroyed: the handler must not use it.
  std::function<void()> m_onProjectListChanged;
  // Called when the files of the open projects may be others: a project
  // added to the list or taken out of it, or given another file (the
  // crash reports name the projects open).
  std::function<void()> m_onProjectPathsChanged;
  // The document template that creates and owns the project documents
  // (null until the program sets it up). FindOpenProject and
  // OpenProjectFile (qvdocument/doctemplate.h) find and open projects
  // through it.
  CQPCDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  void SetDocTemplate(CQPCDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }
  // The document pages were last copied from.
  CPrjDoc* GetCopySourceDoc() const { return m_pCopySource; }
  void SetCopySourceDoc(CPrjDoc* document) { m_pCopySource = document; }
  // The page objects were last copied from in this program's page views
  // (null until a copy, and once that page is gone): a paste onto it
  // offsets the copies.
  const CPrjItem* GetCopySourcePage() const { return m_pCopySourcePage; }
  void SetCopySourcePage(const CPrjItem* page) { m_pCopySourcePage = page; }
  // The panel type of the project the clipboard's pages or objects were
  // copied from, as it was at the copy (empty until the first copy).
  const CString& GetCopySourcePanelType() const { return m_strCopySourcePanelType; }
  void SetCopySourcePanelType(const CString& panelType) { m_strCopySourcePanelType = panelType; }
  // Expert mode ("ExpertMode" of [Application] in the program's INI file,
  // "True" without regard to case; a missing key reads as "True"): the
  // delete, join-clearing and un-group commands ask no confirmation.
  BOOL IsExpertMode();
  // Errors of page exports and page moves go to the output list rather
  // than to message boxes (on from start-up).
  BOOL ReportsToOutputList() const { return m_bReportsToOutputList; }
  void SetReportsToOutputList(BOOL on) { m_bReportsToOutputList = on ? TRUE : FALSE; }
  // The file of the project pages were last copied from (it stays when
  // that project closes; a paste that needs its subpages opens it again).
  CString m_strCopySourceProjectPath;

  // The recent-file list (most recent first, at most five entries). A path
  // is added only outside quiet mode, while no template is being opened,
  // when the file exists and is a project (".qvp") or template (".qvt"),
  // and never for the built-in template "Templates/~HMDX-10 Int.qvt".
  void AddToRecentFileList(const CString& path);
  void RemoveRecentFile(const CString& path);
  const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }
  // Replaces the list (as read from where the program keeps it).
  void SetRecentFiles(std::vector<CString> files);
  // Called after the list changed (the application shell stores it).
  std::function<void()> m_onRecentFilesChanged;
  // Set while a template is being opened.
  BOOL m_bOpeningTemplate = FALSE;

  // What keeps the property grid from loading a tree: the grid-update
  // switch (0 while a project-wide operation runs) and the count of rich
  // pages asked to update and not yet updated (their controls' trees are
  // not shown meanwhile).
  int m_nGridUpdate = 1;
  int m_nPendingKelvoPageUpdates = 0;

  // Plain flags and values of the document operations.
  BOOL m_bSaveInProgress = FALSE;
  BOOL m_bSaveAs = FALSE;             // a Save As writes or converts its copy
  BOOL m_bInternalOperation = FALSE;  // the program opens, changes and saves projects by itself
  BOOL m_bPageImport = FALSE;         // a page is being imported from a template project
  // A project imported from a compiled package only for its report (File >
  // Generate Project Document from QVZ) is closing: its work files go with it.
  BOOL m_bTemporaryImport = FALSE;
  int m_nCurrentLayoutIndex = 0;         // the window-layout index of the page being drawn
  BOOL m_bConversionInProgress = FALSE;  // a panel-type conversion saves its project
  BOOL m_bBatchConversion = FALSE;
  BOOL m_bConversionAbort = FALSE;
  BOOL m_bMemoryLimitHit = FALSE;  // the memory watchdog tripped during a load or save
  BOOL m_bMemoryLimitReached = FALSE;
  BOOL m_bImportingQvz = FALSE;       // a compiled package is being imported
  BOOL m_bOpenedFromArchive = FALSE;  // the project is being opened out of a project archive
  BOOL m_bSuppressNewProjectDialog = FALSE;
  // The last Save As dialog was cancelled (the Save As command clears it
  // after use).
  BOOL IsSaveAsCancelled() const { return m_bSaveAsCancelled; }
  void SetSaveAsCancelled(BOOL cancelled) { m_bSaveAsCancelled = cancelled ? TRUE : FALSE; }
  BOOL m_bNewGuidOnSaveAs = FALSE;
  BOOL m_bPageClose = FALSE;
  BOOL m_bDataSourceControlsLoaded = FALSE;
  BOOL m_bDataSourceUnloadArmed = FALSE;  // clear: the next unload of the data sources' controls only arms it
  BOOL m_bDataSourceBusy = FALSE;         // the active project's data-source controls are being swapped
  BOOL m_bPngWarningSuppressed = FALSE;
  BOOL m_bMainPageNaming = FALSE;  // page names carry a bracketed prefix; the main page is "<prefix> <Main page>"
  BOOL m_bCleanWorkingFolder = FALSE;
  // The folders of the UI-control packages (0 the system controls); empty
  // while none is set up.
  CString m_strControlsFolder;
  CString m_strLastSaveAsPath;
  CString m_strSelectedPanelType;
  CString m_strLastPanelType;
  CString m_strLoadingPanelName;
  CString m_strNewPageSizeName;  // chosen in the new-project dialog
  CString m_strNewOutputFolder;
  CString m_strDeviceName;  // chosen in the Save As dialog
  CString m_strCustomDeviceName;
  int m_nDeviceIndex = 0;
  // The page size a dialog asked for a new project or a Save As copy.
  BOOL m_bPendingCustomSize = FALSE;
  int m_nPendingWidth = 0;
  int m_nPendingHeight = 0;
  // The rotated panel size the program was given for the project it makes
  // now (an imported app package's), which the project keeps instead of
  // its page size turned.
  BOOL m_bRotatedSizeGiven = FALSE;
  int m_nGivenRotatedWidth = 0;
  int m_nGivenRotatedHeight = 0;
  // Panel types of a running Save As conversion and the source page size.
  CString m_strConvertSourcePanel;
  CString m_strConvertTargetPanel;
  int m_nSourcePageWidth = 0;
  int m_nSourcePageHeight = 0;

 private:
  void Activate(CPrjDoc* document, CObjectProject* project);

  BOOL m_embedded = FALSE;
  CAppShellServices* m_shellServices = nullptr;
  BOOL m_noPrompt = FALSE;
  std::unique_ptr<CConfigToolLink> m_configToolLink;
  HWND m_mainWindow = nullptr;
  BOOL m_serializeError = FALSE;
  BOOL m_serializeErrorShown = FALSE;
  BOOL m_memoryCheck = FALSE;
  CString m_strIniFilePath;
  BOOL m_wizardMode = FALSE;
  BOOL m_imagePreview = FALSE;
  CPrjDoc* m_pActiveDocument = nullptr;
  CObjectProject* m_pActiveProject = nullptr;  // the same document
  CPrjDoc* m_pCopySource = nullptr;
  const CPrjItem* m_pCopySourcePage = nullptr;
  CString m_strCopySourcePanelType;
  BOOL m_bSaveAsCancelled = FALSE;
  BOOL m_bReportsToOutputList = TRUE;
  CQPCDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CPrjDoc*> m_projects;
  std::vector<CString> m_recentFiles;
  BOOL m_graphicsCopyOption = FALSE;
  CAppWindowHooks m_windowHooks;
  BOOL m_bPropertyGridShowOnly = FALSE;
  int m_nDirectMoveFlag = 0;
  BOOL m_bKeepDescriptions = FALSE;
  int m_nCopyContext = 0;
  BOOL m_bApplyingStyle = FALSE;
  BOOL m_bShowTemplateData = FALSE;
  BOOL m_bShowFeedbackWarning = TRUE;
  qv::model::DisplayOptions m_displayOptions;  // View settings [ObjDisplay]
  int m_nPixelsPerInchX = 96;
  int m_nPixelsPerInchY = 96;
};

// The process's application object.
CQuorvelApp& GetQuorvelApp();
