// The Kelvo Graphics object manager of one project document, and what the
// document gives it: the controls folders, the control library's manifest
// and installed themes, the project's theme list and project tree, the
// page records and their theme states, the lists of pages and controls to
// update, the pages waiting for the project theme and the page
// containers. The document owns one (CPrjDoc::GetKelvo) while it is a
// Kelvo Graphics project.
//
// What it builds with the manager:
// - the project record's tree ("Project.xml"/"Project.xsd" of the system
//   controls folder) with its first theme, when a project is made;
// - a page's or subpage's record tree ("Page" or "Subpage"), using the
//   project theme, when a page is made;
// - on open, the check of every record against the manifest and the
//   update of the records found due (their values kept); a record read
//   with an empty tree (older files of this program) is built anew.
//
// The windows give it what only they have through one hook (the property
// grid and the writer of a tree's XML); without them the grid refreshes
// find no grid and a tree's XML is empty.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "qvcore/geometry.h"
#include "qvdocument/kelvoobjecttable.h"
#include "qvkelvo/flashobj.h"
#include "qvkelvo/themesinfo.h"

class CPrjDoc;
class CPrjItem;

// What the windows lend the project's manager.
class IKelvoWindows {
 public:
  virtual ~IKelvoWindows() = default;
  // The XML of a tree's property (the whole tree for "root"), wrapped in
  // its element when asked.
  virtual CString PropertyXml(CPrjDoc& document, CProperty* node, const CString& name, bool wrap) = 0;
  virtual bool HasObjectPropertyGrid() const = 0;
  // (The tree the grid shows follows the document's kPropertyTreeShown.)
  // The grid bound to the page whose record tree it is about to show
  // (null: the project's own record).
  virtual void ShowPageProperties(CPrjItem* page) = 0;
  // The tree the grid shows read again, the row the designer was on in
  // it (the tree's remembered row) selected again with its top line.
  virtual void RestoreSelectedRow() = 0;
  virtual void RefreshPropertyRow(CProperty* property) = 0;
  // Whether a row of the object property grid is being dragged (Part
  // 26.210: no state is previewed meanwhile).
  virtual bool IsGridRowDragging() const { return false; }
  // The program's message log: brought into view, and emptied.
  virtual void ShowMessageLog() = 0;
  virtual void ClearMessageLog() = 0;
  // The program's setting "QuickEditEnable" (on unless set to 0).
  virtual bool QuickEditEnabled() const { return true; }
  // The tree the object property grid shows (null: none), and its rows
  // read again from that tree (values changed under it).
  virtual CProperty* ShownTree() const { return nullptr; }
  virtual void ReadGridRowsAgain() {}
  // The page's open view: its zoom in percent (0 without a view), the
  // size of its client area, and its zoom set to a scale of the page.
  virtual int PageViewZoomPercent(CPrjItem* /*page*/) const { return 0; }
  virtual CSize PageViewClientSize(CPrjItem* /*page*/) const { return CSize(); }
  virtual void SetPageViewZoom(CPrjItem* /*page*/, double /*scale*/) {}
};

// What a rich page keeps of its zoom: the zoom slider's position (and a
// second one stored when asked), the enlarged-display and second display
// marks, the size fitted to its window, its scaled size, the display size
// before the last zoom and the display size now.
struct RichPageZoom {
  int sliderPosition = 10, storedPosition = 0;
  int enlarged = 0, secondDisplay = 0;
  CSize fitSize, scaledSize, baseDisplaySize, displaySize;
};

class CPrjKelvo : public IKelvoHost, public IKelvoDocument {
 public:
  explicit CPrjKelvo(CPrjDoc& document);
  ~CPrjKelvo() override;
  CPrjKelvo(const CPrjKelvo&) = delete;
  CPrjKelvo& operator=(const CPrjKelvo&) = delete;

  CFlashObj& Manager() { return m_manager; }
  // The windows' part, lent by the project's context (null: none).
  IKelvoWindows* GetWindows() const;
  // The tree the object property grid shows (null without a grid), and
  // the grid's rows read again from it.
  bool HasGrid() const;
  CProperty* GridTree() const;
  void ReadGridRowsAgain() const;

  // ---- What the document asks of it ------------------------------------------------------
  // Builds the project record's tree from the library and gives it the
  // installed theme chosen (its index among the installed themes). FALSE
  // (reported in the message log) when the library's files cannot be read.
  BOOL BuildProjectRecord(int installedTheme);
  // Builds the record tree of a new page or subpage; the page uses the
  // project theme.
  BOOL BuildPageRecord(CPrjItem& page);
  // After a project was read: records with an empty tree are built, every
  // record is checked against the manifest and the records found due are
  // updated. The number of records updated or built.
  int CheckRecordsAfterOpen();
  // Every control of that name (its movie's, as the records keep it) on
  // every rich page (the hidden page left
  // out) rebuilt from its control's current files, its values kept; each
  // logged in its page's container log, a live container sent the new
  // XML. Ends with "Control has been updated." or "Control NOT found on
  // any of the pages.". The number of controls updated.
  int UpdateControlOnPages(const CString& controlName);
  // "Update Selected Controls": every control of every rich page marked
  // for update (the number marked), and the marked ones then rebuilt from
  // the library's files whatever their version, each logged as for Update
  // Control (the number rebuilt).
  int MarkRichControlsForUpdate();
  int UpdateRichControls();
  // One record (the project's, a page's or a control's) brought up to the
  // library's schema of its kind whatever its version; its page's update
  // marks are kept. False when the migration failed.
  bool MigrateRecord(mySWF& record);
  // Every rich page listed for update (subpages in front), the hidden and
  // the sound page left out; and the lists (pages and controls due) emptied again.
  void ListEveryPageForUpdate();
  void ClearPagesToUpdate();
  // Set when an open migrated the project record of a panel that turns
  // while the record had no orientation lock: the project is then saved
  // as a new project after its controls are updated.
  bool NeedsSaveAs() const { return m_bNeedsSaveAs; }
  void SetNeedsSaveAs(bool on) { m_bNeedsSaveAs = on; }
  // The pages whose controls are to be updated (the page names, subpages
  // in front) and the names of the controls due.
  const std::vector<CString>& PagesToUpdate() const { return m_pagesToUpdate; }
  const std::vector<CString>& ControlsToUpdate() const { return m_controlsToUpdate; }
  // The waiting pages as the control update takes them off one by one.
  std::vector<CString>& WaitingPagesToUpdate() { return m_pagesToUpdate; }
  void ClearControlsToUpdate() { m_controlsToUpdate.clear(); }
  // The page names waiting for the project theme (their containers apply
  // it once they have loaded).
  std::vector<CString>& WaitingPages() { return m_waitingPages; }
  // The index of the project's Kelvo Object IDs and object names.
  CKelvoObjectTable& KelvoObjects() { return m_objectTable; }
  // Empties the index and fills it again from every page's controls and
  // the project's data sources.
  void RebuildKelvoObjectTables();
  // Every control of the rich page enters the index: one with a Kelvo
  // Object ID by its key, any other by a new number, or (`keepNumbers`, a
  // page an undo brings back) by the number it had.
  void RegisterPageKelvoObjects(CPrjItem& page, bool keepNumbers);
  // A control just dropped on a page: one with a Kelvo Object ID gets a
  // GUID and a name no other such control has, and enters the index.
  void RegisterAddedKelvoObject(mySWF& record, CPrjItem* page);
  // A control taken off a page leaves the index.
  void ForgetKelvoObject(const CString& guid, int objectNumber, CPrjItem* page);
  // The name of the project data source holding that Kelvo Object ID;
  // empty when none does.
  CString GetDataSourceName(int id);
  // A Kelvo Object ID typed or chosen for a row (a project data source's
  // or a control's): refused (0, said in a box, or in the compile's log
  // while this project compiles) when a project data source, or, for a
  // data source, a control of any page, holds it already. 1 when it may
  // be stored.
  int ValidateKelvoObjectIdEdit(CProperty* property, const CString& value);

  // ---- Pasted and restored objects ---------------------------------------------------
  // Every Kelvo Graphics object of a page pasted from another project is
  // checked against the index (clashes recorded) and enters it; an object
  // without an id gets a name no other such object has.
  void ProcessPastedPageObjects(CPrjItem& page);
  // The recorded clashes resolved: each object concerned gets a new key,
  // a free Kelvo Object ID and/or a unique name, with a warning per object
  // in the message log (brought into view). Pasted within the project an
  // object keeps its name. The number of objects changed.
  int ApplyPasteReassignments();
  void ClearPasteConflicts() { m_objectTable.ClearPasteConflicts(); }
  // A control pasted onto a page (copied from `from`): one with a Kelvo
  // Object ID gets a new key, keeps its id unless it comes from another
  // project whose id this one has, enters the index and is checked as a
  // pasted page's objects are; one without gets a unique name.
  void RegisterPastedKelvoObject(mySWF& record, const mySWF& from, CPrjItem& page);
  // A control an undo or redo brings back enters the index again with its
  // id and name (replaced when the project cannot take them now, the
  // recorded copy taking the replacement too).
  void RegisterRestoredKelvoObject(mySWF& live, mySWF& recorded, CPrjItem& page);

  // ---- The zoom of the active rich page -------------------------------------------------
  // The project's active page, when it is a rich page with its view open,
  // shown at percent of its page size (fit -1 or 1: of its view's client
  // area), the slider's position kept with the page (stored a second time
  // with `store`). False when nothing changed: no such page, or the page
  // shows that size already.
  bool ZoomActivePage(int percent, int position, int fit, bool store);
  // The same at percent of the page size, applied unless `window` is set.
  bool ZoomActivePageToSize(int percent, int position, int window, bool store);
  // The active page's scaled size: its page size times the factor.
  void ScaleActivePage(double factor);
  // A page's zoom record; null for a page that is not rich.
  RichPageZoom* PageZoom(CPrjItem* page);

  // ---- Data-source controls pasted from another project ----------------------------------
  // The friendly name of the data source with a device file serving that
  // DSP control id; empty when none has one.
  CString GetDataSourceFriendlyName(const CString& controlId) const;
  // "DSP<n>-[<friendly name>]-<DSP control id>" of a DSP control.
  CString BuildDspControlLabel(const mySWF& control, int dataSource) const;
  // Of the document's device parameters with that DSP control id: the
  // number of distinct data sources (mode 1); of the control library's
  // controls made for data-source parameters, those made for that id
  // (mode 0; -2 without a control library).
  static int CountDspControlDataSources(const CString& controlId, CPrjDoc& document, int mode);
  // The data source of the document's first parameter with the control's
  // "DSPControlId" (mode 1), else -1.
  static int GetDspControlDataSource(const mySWF& control, CPrjDoc& document, int mode);
  static int GetParamDataSourceNumber(const CString& controlId, CPrjDoc& document);
  // Whether a device parameter of this project has that group label.
  int HasDspParamLabel(const CString& label) const;
  // The instance a pair (source instance, control id) was mapped to,
  // else 0 after the pair is listed as waiting.
  int MapPendingInstance(int instance, const CString& controlId);
  // The mapped instance given to the last waiting pair.
  void AppendPendingInstance(int instance);
  void ClearPendingInstances() { m_pendingInstances.clear(); }
  const std::vector<std::vector<CString>>& PendingInstances() const { return m_pendingInstances; }
  bool IsDspPending() const { return m_bDspPending; }
  void SetDspPending(bool pending) { m_bDspPending = pending; }
  int MappedInstance() const { return m_nMappedInstance; }
  void SetMappedInstance(int instance) { m_nMappedInstance = instance; }
  // The XML script of data source n's device file serving the DSP control
  // id, in this project; "Error!" when a step is missing.
  CString GetDspXmlScript(int dataSource, const CString& controlId) const;
  // Whether the scripts of that device file differ between the copy-source
  // project and this one (nonzero), -1 without a copy-source project.
  int CompareDspXmlScripts(const CString& controlId, int dataSource) const;
  // Whether a DSP control copied from another project can be bound here:
  // -1 it has no instance, 0 not now (its pair waits for a mapping), 1 or
  // more bound (above 1: the number of data sources that could take it).
  int ResolvePastedDspControl(mySWF& control);
  // A pasted control's device row (":DSP(<n>)" at its end) registered with
  // the project: its instance n becomes the paste's data-source instance.
  // n, or 0 for a row that names none (or no row).
  int RegisterDataSourceControl(const CProperty* device);
  int PasteDataSourceInstance() const { return m_nPasteInstance; }
  // The data-source part of a control paste is over: no pasted control
  // waits for its instance any more (the mapped pairs stay for the next).
  void FinishDataSourceImport();
  // The pasted control loaded into the page's container with the script
  // of its data source in the copy-source project. 1 when the container
  // took it, else 0.
  int LoadPastedDspControl(mySWF& control, CPrjItem& page);
  // After a page was pasted (from the copy source's page of that name):
  // its data-source controls bound to this project's data sources or
  // loaded with their source's device file, and every control the panel
  // cannot take, or whose kind of video the page has enough of, taken off
  // with a warning in the message log; the pasted controls get new keys.
  // 1 when the pass ran, 0 without a copy source or after the container
  // refused a data-source control.
  int PastePageSupportsCopiedCtrls(CPrjItem& pasted, const CString& sourcePageName);

  // ---- A control's rows edited in its tree -----------------------------------------------
  // Each takes the row's new value (already set; `before` the value it
  // had); FALSE when refused: the row has its old value back.
  // "ObjectName": a control without a Kelvo Object ID takes the name in the
  // named-object index; one with an id keeps a new name only when it is not
  // empty and no other Kelvo object has it (said), its index entry taking
  // it.
  BOOL ApplyObjectNameRow(mySWF& record, CPrjItem& page, CProperty& row, const CString& before);
  // A control's Kelvo Object ID row: refused (said) when a control of
  // another type holds the id; its index entry takes it.
  BOOL ApplyControlIdRow(mySWF& record, CPrjItem& page, CProperty& row, const CString& before);
  // A Kelvo Object ID row of one of the project's data sources (its item
  // has "DSPGUID"): the data source moves to the new id in the index (given
  // a GUID first when it has none) and its parameters follow; refused
  // (said) when another object holds the id.
  BOOL ApplyDataSourceIdRow(CProperty& row, const CString& before);
  // A movie (105) or sound (104) file named by a row: its place in the
  // project's working folder ("swfs" or "sounds"). With `copy`, a file the
  // value names by its full path is copied there first: "ERROR!" when that
  // fails.
  CString PlaceMediaFile(int kind, const CString& value, bool copy);
  // The project tree's hard-key rows: the project's keys take the join and
  // page flip of every "Hardkey" item up to the panel's number of keys.
  void CopyProjectHardKeys();

  // ---- IKelvoHost ---------------------------------------------------------------------------
  bool IsCompiling() const override;
  bool IsFlashDebugging() const override;
  bool HasActiveProject() const override { return true; }
  CString ActiveProjectPath() const override;
  // The message log is brought into view for a line the manager shows
  // (never hidden: during a compile it holds the compile's lines too).
  void ShowOutputLog(int show) override;
  void ClearOutputLog() override;
  void AddOutputLine(const CString& line) override;

  // ---- IKelvoDocument ---------------------------------------------------------------------------
  bool FileExists(const CString& path) const override;
  CString ControlsFolder(int which) const override;
  bool FindOrAddResource(CPrjItem* page, int kind, const CString& fullPath) override;
  bool ParseColorText(const CString& text, COLORREF& colour) const override;
  int CurrentThemeIndex() const override { return m_nNewProjectTheme; }
  bool HasControlManager() const override;
  CString FindInstalledThemePath(const CString& fileName) const override;
  void AddProjectThemeFile(const CString& path, CProperty* property, CPrjItem* page) override;
  // The first video input source of the project's panel.
  bool FirstVideoInputSource(int& id, CString& name) const override;
  CString TreeXml(CProperty* root) const override;
  int PageInstalledThemeIndex(CPrjItem* page) const override;
  // The font families of the page theme's installed description, each
  // followed by ";"; none when the page has no installed theme.
  std::optional<CString> PageThemeFonts(CPrjItem* page) const;
  CString PageName(CPrjItem* page) const override;
  // The descriptions of the installed themes, in their installed order
  // (read once per project, at the first asking when not before).
  const std::vector<ThemesInfo>* ThemeDescriptions() const override;
  std::vector<DSPParam>* DataSources() override { return &m_dataSources; }
  // The titles of the device files read into the data sources (each once).
  std::vector<CString>& DspFileNames() { return m_dspFileNames; }
  bool IsObjectNameTaken(const CString& name, const mySWF* except = nullptr) const override;
  // A control without a Kelvo Object ID enters the named-object table and
  // keeps its number.
  void RegisterObjectNames(mySWF& record, CPrjItem* page) override;
  bool PageKeepsNames(CPrjItem*) const override { return false; }

  bool HasDocument(CPrjItem* page) const override;
  bool UpdateRequested(CPrjItem* page) const override;
  void SetPageModified(CPrjItem* page) override;
  void ProjectPageSize(int& width, int& height) const override;
  CString PanelType() const override;
  // Whether the panel turns and, when it does, the room its app keeps at
  // the project's page size.
  void UpdateRotationSupport(mySWF& projectRecord) override;
  bool RotationSupported() const override { return ReadPanelFacts().rotation; }
  // On a panel that turns (compiler type 16): the record's primary and
  // rotated sizes kept in step with the project's (the room the panel's
  // app keeps taken off the turned size) and written into its size rows.
  // With `recordSize` the record's own size (the one its page shows) is
  // the start, else the project's. A subpage reference derives the size
  // of the layout not shown from the one shown, filling only what is 0.
  void SyncControlSizeProperties(mySWF& record, int recordSize) override;
  bool PageThemeFlag() const override { return true; }
  bool HasLockOrientation() const override;
  bool OrientationLocked() const override;
  // The control's turned placement undone in its page's container (it is
  // placed afresh when the page is next turned).
  void ResetRotatedPlacement(mySWF& record) override;
  int MaxHardKeys() const override;
  // The control's text format taken from its label's theme style, as its
  // page's container knows the theme's font styles.
  void ApplyStyleFontInfo(mySWF& record) override;
  bool QuickEditEnabled() const override;
  bool FindControlCommand(const CString& controlType, CString& key, CString& command) const override;
  void RecordControlCommand(const CString& kind, const CString& key, const CString& command) override;

  const TiXmlDocument* Manifest() const override;
  bool VersionCheckSuspended(CPrjItem* page) const override;
  PageUpdateFlags* UpdateFlags(CPrjItem* page) override;
  void AddControlToUpdate(const CString& controlName) override;
  bool IsPageListedForUpdate(const CString& pageName) const override;
  void ListPageForUpdate(const CString& pageName, bool subpage) override;
  bool IsSubpage(CPrjItem* page) const override;
  // The reference's page tells those following it that it changed (the
  // project tree writes its references' labels again).
  void RefreshSubpageRefLabel(mySWF& reference) override;

  CString PropertyXml(CProperty* node, const CString& name, bool wrap) const override;
  std::vector<CPrjItem*> PageItems() const override;
  CFlashContainer* Container(CPrjItem* page) const override;
  bool IsContainerLive(CPrjItem* page) const override;
  bool HasPageView(CPrjItem* page) const override { return IsContainerLive(page); }
  void SendObjectXmlToView(CPrjItem* page, const CString& xml, const CString& tag) override;
  void RequestPageUpdate(CPrjItem* page) override;
  bool IsGridRowDragging() const override { return GetWindows() && GetWindows()->IsGridRowDragging(); }

  int MessageBox(const CString& text, unsigned style) override;
  std::vector<std::pair<CString, CString>> InstalledThemes() const override;
  CProperty* ProjectTree() const override;
  std::vector<CString>* ProjectThemeList() override;
  void AddProjectTheme(const CString& path) override;
  void ReplaceDeletedTheme(const CString& theme) override;
  void ShiftPageThemeIndexes(int item) override;
  void ShowObjectProperties(CProperty* root) override;
  void OnPropertyChanged(CProperty* property) override;

  bool IsGridRefreshHeld() const override { return IsCompiling(); }
  bool HasObjectPropertyGrid() const override;
  void LoadPropertyGrid(CProperty* root) override;
  void ShowPageProperties(CPrjItem* page) override;
  void RestoreSelectedRow() override;
  // The manager takes the tree as the one of the page it shows: what the
  // grid previews of a row goes to that page's container.
  void SetPageShownTree(CPrjItem* page, CProperty* root) override;
  bool IsKelvoGraphicsProject() const override;
  void ShowPageHardKeys(const CString& pageName) override;
  void RedrawViews(CPrjItem* pageOrNone) override;
  void SetActivePageItem(CPrjItem* page) override { m_pActivePage = page; }
  void RefreshPropertyRow(CProperty* property) override;

  std::vector<CString>* PagesWaitingForTheme() override { return &m_waitingPages; }
  mySWF* PageRecord(CPrjItem* page) override;
  PageThemeState* ThemeState(CPrjItem* page) override;
  int UpdatePageContainerThemes(const CString& theme, int mode, CPrjItem* page) override;
  void SetPageTheme(CPrjItem* page) override;
  std::vector<CString>* ThemeSwitchQueue() override;
  void StartThemeSwitch() override;

  PanelFacts ReadPanelFacts() const override;
  CString HardKeyLabel(int index) const override;
  CString HardKeyInitialJoin(int index) const override;
  int RotationOffset(int width, int height) const override;
  CString SecurePort() const override;
  void PageItemSize(CPrjItem* page, int& width, int& height) const override;
  ProjectPanelState* PanelState() override { return &m_panelState; }
  void SetPageResizeOptions(CPrjItem* page, bool subpages, bool controls) override;
  void TakeNewProjectDevice(CString& type, CString& name) override;
  bool IsSettingUpProject() const override { return m_bSettingUp; }
  // The project's page size: every page scaled to it (the designer asked
  // first while pages are open), the project's record and size rows
  // following. FALSE (the old size in the rows) when declined or below 1.
  BOOL SetProjectPageSize(int width, int height);
  // The page-resize option (1 scale subpages, 2 scale controls) that holds
  // for the page: the project's while it decides for every page, else the
  // page's own.
  bool GetResizeOption(const CPrjItem& page, int option) const;
  // Whether a page size is the page size of the project pages were last
  // copied from (the program's copy source): pages scaled to it keep
  // their label fonts below 12.
  bool IsCopySourcePageSize(CSize size) const;
  // A rich page fitted from the old panel size to the new one by the
  // page-resize options that hold for it (a page is always scaled with the
  // panel, a subpage when it scales itself): its record, its controls, its
  // size rows and its own size. Its undo steps, which would bring back
  // places of the old size, are freed, and its views are told to load it
  // again. The caller marks it modified. The page's new size.
  CSize FitPageToPanelSize(CPrjItem& page, int oldWidth, int oldHeight, int newWidth, int newHeight);

  CPrjItem* GetActivePageItem() const { return m_pActivePage; }

  // ---- A page's theme edited in its tree ------------------------------------------------
  // A row of a page's record tree the designer changed (its value before
  // given): "UseProjectTheme" gives the page the project theme (asking
  // first when the two themes are of different theme groups), "ThemeID"
  // switches the page to a theme of the project's list (refused while the
  // page uses the project theme; asked across theme groups). The page's
  // theme index follows, the container is told and the change is one
  // undo step of the page. FALSE when the change was refused or answered
  // No: the row has its old value back. Any other row: applied as it is.
  BOOL ApplyPageProperty(CPrjItem& page, CProperty* property, const CString& before);
  // A subpage's width or height row: the subpage takes the size (cut to
  // the project's page size, the row then showing the cut value) and its
  // container is told. Refused (the row's value back) for a page or a
  // size below 1.
  BOOL ResizeSubpage(CPrjItem& page, CProperty& row, const CString& before);
  // The theme the page's tree names made the page's theme in its
  // container (after an undo or redo too).
  // With `reloadStyles`, the page's controls then take the styles of the
  // new theme (ReloadChildStylesWithNewTheme); an undo puts back the
  // styles it kept instead.
  void SendPageTheme(CPrjItem& page, bool reloadStyles = true);
  // After the page's theme changed: every style row of every control on
  // the page takes the new theme's style of the same name (else of the
  // same id) for that control's part, or the part's default style; the
  // container shows each control changed. The number of controls changed;
  // a page theme that names no installed theme logs "Current themeID =
  // -1" and changes none.
  // A rich page pasted into the project resolves its theme: with a
  // "ThemeID" row, it takes the project theme when it uses the project's
  // or its own is not installed, keeps a theme the project lists, and
  // brings another installed theme into the project's list. Its theme
  // index follows the theme its row names (its previous index cleared) and
  // its controls take that theme's styles.
  void ResolvePastedPageTheme(CPrjItem& page);
  int ReloadChildStylesWithNewTheme(CPrjItem& page);

  // ---- The project's tree edited --------------------------------------------------------
  // A row of the project record's tree the designer changed (its value
  // before given). "ProjectTheme": asked across theme groups and before
  // the open pages that use the project theme are closed, the new theme
  // takes the old one's place in the project's theme list (or joins it
  // while a page of its own theme still uses the old one) and every page
  // that uses the project theme is switched to it, with a count at the
  // end; those pages are then opened one at a time to take the theme in
  // their containers (CFlashObj::SwitchPagesTheme). An entry of the theme list: an installed theme joins the list or
  // replaces the entry's theme in it. "NumThemes": the list grows or
  // shrinks by its rules. "EnableSSL": the connection's port follows;
  // "ApplyToAllPages": the project decides the pages' scaling or not (its
  // two scale options cleared, offered only while it decides); the scale
  // options themselves; "Width"/"Height": SetProjectPageSize. FALSE when
  // the change was refused or answered No: the row has its old value back.
  // Any other row: applied as it is.
  BOOL ApplyProjectProperty(CProperty* property, const CString& before);

  // ---- The installed themes' descriptions -------------------------------------------------
  // Reads every installed theme (a file two entries name is read once)
  // into its description, one per installed theme in the installed order,
  // with the document's progress window when asked; a theme that does not
  // read is reported in the message log and has an empty description. Once per project: 1 when the themes are read (or
  // were before), 0 when the reading failed (the next call tries again).
  int LoadAllThemes(bool withProgress = true) const;
  bool AreThemesLoaded() const { return m_bThemesLoaded; }
  // The installed themes read again (themes installed or changed since).
  void ReloadThemeDescriptions() {
    m_bThemesLoaded = false;
    LoadAllThemes(false);
  }

 private:
  // A control to rebuild and its page.
  struct DueControl {
    CPrjItem* page;
    mySWF* child;
  };
  // The controls placed on the project's rich pages (not on the hidden
  // page, not taken off, no subpage references), each with its page.
  std::vector<DueControl> PlacedControls() const;
  int RebuildControls(const std::vector<DueControl>& due);
  // The record's tree made again from its schema whatever its version, the
  // page's update marks kept as they were; false when that failed.
  bool ForceSchemaUpdate(CPrjItem& page, mySWF& record);
  // An opened project's saved trees and its panel give the document what
  // an update would: the project's page-resize options and orientation
  // lock, whether the panel turns (and its app's room), each page's own
  // resize options. Nothing in the trees changes.
  void TakeSavedPanelState();
  // The project record's rotated-size flag and rotated size, into the
  // panel state.
  void TakeRotatedSizeFlag(const mySWF& project);
  // The record's tree built from the library's file of its kind; FALSE
  // when it could not be.
  BOOL BuildRecord(mySWF& record);
  // A project tree built anew takes the document's theme list (its first
  // theme as the project theme); a page tree built anew the page's theme.
  void TakeThemeList();
  void TakePageTheme(CPrjItem& page);
  // The group of an installed theme ("" when it has none or is not
  // installed), and the question asked when two groups differ (Yes: go on).
  CString ThemeGroup(const CString& fileName) const;
  bool ConfirmGroupSwitch(const CString& first, const CString& second);
  // The index of the theme file among the installed ones (-1: none).
  int InstalledIndex(const CString& fileName) const;
  BOOL SwitchProjectTheme(CProperty& row, const CString& before);
  // The project's connection, page-resize and size rows.
  BOOL ApplyProjectPanelRow(CProperty& row, const CString& before);
  BOOL ApplyThemeListEntry(CProperty& row, const CString& before);
  // Whether the entry that names `current` may take `chosen`: not the
  // project theme's entry, nor one a page of its own theme uses, nor a
  // theme the list holds already (each refusal said in a message box).
  bool CanReplaceThemeEntry(const CString& current, const CString& chosen);
  // Whether a page with a theme of its own (not the project's) uses it.
  bool IsThemeUsedByOwnThemePage(const CString& theme) const;
  // A theme a page takes that the project does not list yet joins the
  // list (in the place of the theme the page leaves when no page of a
  // theme of its own uses that one any more and it is not the project
  // theme, else at the end); true when the list changed.
  bool ListPageTheme(const CString& left, const CString& theme, const CString& projectTheme);
  // Whether the project's theme list takes the theme (in its own place or
  // in that of a theme it leaves) without growing.
  bool ListsThemeInPlace(const CString& left, const CString& theme, const CString& projectTheme) const;
  // A theme that would make the project's list longer is refused while the
  // project lists ("NumThemes") as many themes as this machine has
  // installed: the designer is told why (the message names that count).
  bool RefusesAnotherTheme(const char* message);

  CPrjDoc& m_document;
  CFlashObj m_manager;
  int m_nNewProjectTheme = 0;
  bool m_bOpening = false;
  bool m_bNeedsSaveAs = false;
  bool m_bSettingUp = false;
  ProjectPanelState m_panelState;
  CPrjItem* m_pActivePage = nullptr;
  // The page's "UseProjectTheme" handler just gave it the project theme,
  // and a theme-group question was answered Yes there.
  bool m_bProjectThemeApplied = false;
  bool m_bSwitchConfirmed = false;
  std::vector<CString> m_pagesToUpdate, m_pagesToUpdate2, m_controlsToUpdate, m_waitingPages;
  CKelvoObjectTable m_objectTable;
  // Pasted data-source controls: [DSP control id, source instance] pairs,
  // each with its mapped instance once known; whether one waits; the last
  // mapping.
  std::map<const CPrjItem*, RichPageZoom> m_pageZooms;
  std::vector<std::vector<CString>> m_pendingInstances;
  bool m_bDspPending = false;
  int m_nMappedInstance = 0;
  int m_nPasteInstance = 0;
  std::vector<DSPParam> m_dataSources;
  std::vector<CString> m_dspFileNames;
  // The installed themes' descriptions, each pointing at this array.
  mutable std::vector<ThemesInfo> m_loadedThemes;
  mutable bool m_bThemesLoaded = false;
};
