// CFlashObj: the Kelvo Graphics object manager of a project document (each
// page's rich-page object is one too). It routes every Kelvo Graphics
// message line, reads a control's schema into its property tree, fills
// that tree from the control's data XML, brings placed objects up to a
// newer schema, keeps data sources, object names and the project's theme
// list in step, and sends changed trees and previews to the page
// containers.
//
// Message routing (LogMessage), line by line:
// - while a compile runs: with clear-first the output log is emptied and
//   the line added as it is; a line holding "ConvertWarning!" shows the log
//   window (as it was shown before), is trimmed and added with "Warning!"
//   in place of every "ConvertWarning!"; anything else is dropped;
// - not compiling, with the debugging switch on and a project open: a line
//   beginning "#Mem:" or "#Dbg:" loses those five characters and is
//   appended with a newline to "pelix_Memory.log" or "pelixdbg.log" in the
//   project's folder (a file that cannot be opened loses the line);
// - otherwise a line is important when it holds "ERROR!" or "WARNING!" or
//   begins with "~" (which is removed); an important line, or any line
//   while the switch is on, shows the log window (clear-first empties it)
//   and is added trimmed unless nothing is left of it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qvbridge/flashdatasources.h"
#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CFlashContainer;
class CLinkedContainerChild;
class CProperty;
class CPrjItem;
class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;
class mySWF;

// What the manager needs of the program around it.
class IKelvoHost {
 public:
  virtual ~IKelvoHost() = default;
  virtual bool IsCompiling() const = 0;
  // The start-up switch "_debugflash_".
  virtual bool IsFlashDebugging() const = 0;
  // Whether a project document is active, and the path of its file (empty
  // for one not saved yet).
  virtual bool HasActiveProject() const = 0;
  virtual CString ActiveProjectPath() const = 0;
  // The output log docking window.
  virtual void ShowOutputLog(int show) = 0;
  virtual void ClearOutputLog() = 0;
  virtual void AddOutputLine(const CString& line) = 0;
};

// The first free object name: the name itself when no object has it,
// else "<base>_2", "<base>_3" ... with the name up to its last "_" as base.
CString MakeUniqueName(const CString& name, const std::function<bool(const CString&)>& taken);

// What the manager needs of the project document and the program: the
// value rules of control XML, the schema update and version check, the
// messages to the page containers and the project's theme list. Without
// one, the operations that need it do nothing.
class IKelvoDocument {
 public:
  virtual ~IKelvoDocument() = default;
  virtual bool FileExists(const CString& path) const = 0;
  // The controls folders: 0 system, 1 user, 2 temporary, 3 user themes.
  virtual CString ControlsFolder(int which) const = 0;
  // The document's image (100) or sound (104) resource of the file, added
  // with an undo step when missing; false when there is none after all
  // (also without a document for the page).
  virtual bool FindOrAddResource(CPrjItem* page, int kind, const CString& fullPath) = 0;
  // A colour text as the property grid reads it; false without a grid.
  virtual bool ParseColorText(const CString& text, COLORREF& colour) const = 0;
  // The installed theme chosen for a new project.
  virtual int CurrentThemeIndex() const = 0;
  // Whether the control manager is there, and the path of the installed
  // theme of that file name (no regard to case; empty when none).
  virtual bool HasControlManager() const = 0;
  virtual CString FindInstalledThemePath(const CString& fileName) const = 0;
  // Adds the theme to the project unless its theme list holds the file
  // name; the property's value then becomes the path.
  virtual void AddProjectThemeFile(const CString& path, CProperty* property, CPrjItem* page) = 0;
  // The panel's first video input source; false when it has none.
  virtual bool FirstVideoInputSource(int& id, CString& name) const = 0;
  // The XML of a whole tree, wrapped in its root's element.
  virtual CString TreeXml(CProperty* root) const = 0;
  // The installed theme of a page, clamped to the list (-1 when the page
  // has none or nothing is installed), the page's name, and the project's
  // theme descriptions.
  virtual int PageInstalledThemeIndex(CPrjItem* page) const = 0;
  virtual CString PageName(CPrjItem* page) const = 0;
  virtual const std::vector<class ThemesInfo>* ThemeDescriptions() const = 0;
  // The project's data sources (null when it has none).
  virtual std::vector<DSPParam>* DataSources() = 0;
  // Whether an object of the project has that name (no regard to case),
  // the record given left out (its own name does not count).
  virtual bool IsObjectNameTaken(const CString& name, const mySWF* except = nullptr) const = 0;
  // Records the object's names and gives the record the next Kelvo Object
  // ID (nothing for a data-source control).
  virtual void RegisterObjectNames(mySWF& record, CPrjItem* page) = 0;
  // Whether the page stops object-name numbering (its state value 1).
  virtual bool PageKeepsNames(CPrjItem* page) const = 0;

  // ---- What a schema update needs of the project -----------------------------------
  virtual bool HasDocument(CPrjItem* page) const = 0;
  // The page item's request to update its controls.
  virtual bool UpdateRequested(CPrjItem* page) const = 0;
  virtual void SetPageModified(CPrjItem* page) = 0;
  virtual void ProjectPageSize(int& width, int& height) const = 0;
  virtual CString PanelType() const = 0;
  // The project record's rotation support from the panel (and with it the
  // Android offset and the control sizes); whether the project has it.
  virtual void UpdateRotationSupport(mySWF& projectRecord) = 0;
  virtual bool RotationSupported() const = 0;
  virtual void SyncControlSizeProperties(mySWF& record, int flag) = 0;
  // Whether a page uses a theme other than the project's.
  virtual bool PageThemeFlag() const = 0;
  // Whether the project has a "LockOrientation" property, and is locked.
  virtual bool HasLockOrientation() const = 0;
  virtual bool OrientationLocked() const = 0;
  // The control's rotated placement reset in its page's container.
  virtual void ResetRotatedPlacement(mySWF& record) = 0;
  virtual int MaxHardKeys() const = 0;
  // The record's font text from the theme styles chosen in its tree.
  virtual void ApplyStyleFontInfo(mySWF& record) = 0;
  // The application setting "QuickEditEnable", and the control-command
  // entry of a control type (false when there is none).
  virtual bool QuickEditEnabled() const = 0;
  virtual bool FindControlCommand(const CString& controlType, CString& key, CString& command) const = 0;
  // Records the double-click setting a control's schema gives in the
  // program's control-command list: the control kind (its tree's root
  // name), the row's key and the command.
  virtual void RecordControlCommand(const CString& kind, const CString& key, const CString& command) = 0;

  // ---- What the version check needs ---------------------------------------------------
  // The control library's manifest ("LibraryManifest.xml"), null when none.
  virtual const TiXmlDocument* Manifest() const = 0;
  // True while the check must not run: after the project's first
  // serialization, while an auto-save copy or the page itself is written.
  virtual bool VersionCheckSuspended(CPrjItem* page) const = 0;
  struct PageUpdateFlags {
    int queued = 0, force = 0, hasUpdates = 0;
  };
  virtual PageUpdateFlags* UpdateFlags(CPrjItem* page) = 0;
  virtual void AddControlToUpdate(const CString& controlName) = 0;
  virtual bool IsPageListedForUpdate(const CString& pageName) const = 0;
  // Lists the page (a subpage in front, a page at the end) in both lists.
  virtual void ListPageForUpdate(const CString& pageName, bool subpage) = 0;
  virtual bool IsSubpage(CPrjItem* page) const = 0;

  // The project tree's label of a subpage reference, made again.
  virtual void RefreshSubpageRefLabel(mySWF& reference) = 0;

  // ---- What the messages to the page containers need --------------------------------
  // The XML of a tree's property (the whole tree for "root" or an empty
  // name), with its own element tags when wrapped.
  virtual CString PropertyXml(CProperty* node, const CString& name, bool wrap) const = 0;
  // The pages and subpages of the project in order.
  virtual std::vector<CPrjItem*> PageItems() const = 0;
  // A page's container (null without one), and whether it is loaded.
  virtual CFlashContainer* Container(CPrjItem* page) const = 0;
  virtual bool IsContainerLive(CPrjItem* page) const = 0;
  // Whether the page is open in a view; what the view sends its container
  // ("UseTransform" reloads a subpage reference instead).
  virtual bool HasPageView(CPrjItem* page) const = 0;
  virtual void SendObjectXmlToView(CPrjItem* page, const CString& xml, const CString& tag) = 0;
  // Posts the page's refresh to its rich-page dialog.
  virtual void RequestPageUpdate(CPrjItem* page) = 0;
  // Whether a row of the object property grid is being dragged.
  virtual bool IsGridRowDragging() const = 0;

  // ---- What the project theme list needs ---------------------------------------------
  // A text for the designer (MB_ styles): a question (more than an OK
  // button) is asked and answered with the button pressed; anything else
  // is reported to him and answered IDOK.
  virtual int MessageBox(const CString& text, unsigned style) = 0;
  // The installed themes in their fixed order: file name and path.
  virtual std::vector<std::pair<CString, CString>> InstalledThemes() const = 0;
  // The active document's project tree (null without one) and its list of
  // theme file names.
  virtual CProperty* ProjectTree() const = 0;
  virtual std::vector<CString>* ProjectThemeList() = 0;
  virtual void AddProjectTheme(const CString& path) = 0;
  // Pages and subpages using the theme switch to the project theme.
  virtual void ReplaceDeletedTheme(const CString& theme) = 0;
  // Pages at or above a removed theme item lower their theme index.
  virtual void ShiftPageThemeIndexes(int item) = 0;
  // The tree shown again in the property grid, a changed property applied
  // (lists grow or shrink with their counts), a record's grid redrawn.
  virtual void ShowObjectProperties(CProperty* root) = 0;
  virtual void OnPropertyChanged(CProperty* property) = 0;

  // ---- What the property grid refresh needs ------------------------------------------
  // Whether the application is compiling or in a state that holds grid
  // refreshes back, and whether the object property grid is there.
  virtual bool IsGridRefreshHeld() const = 0;
  virtual bool HasObjectPropertyGrid() const = 0;
  // The grid cleared (null) or loaded with a tree; bound to a page.
  virtual void LoadPropertyGrid(CProperty* root) = 0;
  virtual void ShowPageProperties(CPrjItem* page) = 0;
  // The application's remembered grid row selected again, when it has one
  // and its option asks for it.
  virtual void RestoreSelectedRow() = 0;
  // The page's rich-page object takes the tree as the one it shows.
  virtual void SetPageShownTree(CPrjItem* page, CProperty* root) = 0;
  virtual bool IsKelvoGraphicsProject() const = 0;
  virtual void ShowPageHardKeys(const CString& pageName) = 0;
  // The document's view redrawn; the page's own redraw option for a page.
  virtual void RedrawViews(CPrjItem* pageOrNone) = 0;
  virtual void SetActivePageItem(CPrjItem* page) = 0;
  // The grid row of one property written again.
  virtual void RefreshPropertyRow(CProperty* property) = 0;

  // ---- What the theme switch of a waiting page needs ----------------------------------
  // The page names waiting for the project theme, in order.
  virtual std::vector<CString>* PagesWaitingForTheme() = 0;
  // A page's record (its tree holds "ThemeID" and "UseProjectTheme").
  virtual mySWF* PageRecord(CPrjItem* page) = 0;
  struct PageThemeState {
    int themeIndex = 0, previousThemeIndex = 0, themeChanged = 0, themeRefresh = 0;
  };
  virtual PageThemeState* ThemeState(CPrjItem* page) = 0;
  // Sends the project's themes to a live page container: -1 without a
  // page, 1 when the page theme is to be refreshed later, else 0.
  virtual int UpdatePageContainerThemes(const CString& theme, int mode, CPrjItem* page) = 0;
  virtual void SetPageTheme(CPrjItem* page) = 0;

  // ---- What the page-by-page theme switch needs ---------------------------------------
  // The names of the pages the switch is still to open, in order (null
  // when the document has no such queue), and its start: the program's
  // main window asked to open the first of them.
  virtual std::vector<CString>* ThemeSwitchQueue() = 0;
  virtual void StartThemeSwitch() = 0;

  // ---- What the panel's facts in a tree need ------------------------------------------
  // What the panel library says of the project's panel.
  struct PanelFacts {
    int compilerType = 0;
    CString rackName;               // at most 100 characters
    bool multiResolution = false;   // the panel type is one of many page sizes
    bool rotation = false;          // the panel turns
    bool secureConnection = false;  // the panel offers a secure connection
    bool hardKeysPerPage = false;   // its hard keys are set page by page
    int maxHardKeys = 0;
  };
  virtual PanelFacts ReadPanelFacts() const = 0;
  // Hard key n's (from 0) label, and its first join (empty when none).
  virtual CString HardKeyLabel(int index) const = 0;
  virtual CString HardKeyInitialJoin(int index) const = 0;
  // The room an app panel keeps free at a page size (0 for other panels).
  virtual int RotationOffset(int width, int height) const = 0;
  // The port of the panel's secure connection.
  virtual CString SecurePort() const = 0;
  // A page item's page size (the project's page size for the project).
  virtual void PageItemSize(CPrjItem* page, int& width, int& height) const = 0;
  // What the project's tree sets in the document.
  struct ProjectPanelState {
    bool hasLockOrientation = false, orientationLocked = false, rotation = false;
    int rotationOffset = 0;
    bool resizeAllPages = true, resizeSubpages = true, resizeControls = true;
    // The project record's rotated-size flag and its rotated size: the
    // pages take that rotated size rather than their page size turned.
    bool rotatedSizeGiven = false;
    CSize givenRotatedSize;
  };
  virtual ProjectPanelState* PanelState() = 0;
  // A page's own resize options (when the project does not decide them).
  virtual void SetPageResizeOptions(CPrjItem* page, bool subpages, bool controls) = 0;
  // The device type and name chosen for a new project; they are taken once.
  virtual void TakeNewProjectDevice(CString& type, CString& name) = 0;
  // While a project is being made or its panel changed.
  virtual bool IsSettingUpProject() const = 0;
};

// The attributes of one schema element while it becomes a property; the
// fields keep the widths of the record they come from (longer texts are
// cut to fit: 49, 149, 99 and 1999 characters).
struct SchemaItem {
  CString name, title, schemaName, type, control, value, text, documentation;
  int hidden = 0, readOnly = 0, canProgram = 0, canStyle = 0, doNotCompile = 0;
  int startingValue = 0, synch = 0, includeSelf = 0;
  void Clear() { *this = SchemaItem(); }
};

// The schema type names the reader knows, as property type numbers (no
// regard to case; an unknown name gives 0, a group).
int GetPropertyTypeFromSchemaType(const CString& typeName);

class CFlashObj {
 public:
  explicit CFlashObj(IKelvoHost* host);
  ~CFlashObj();
  CFlashObj(const CFlashObj&) = delete;
  CFlashObj& operator=(const CFlashObj&) = delete;

  void LogMessage(CString text, int clearFirst);
  int IsLogShown() const { return m_bLogShown; }

  // ---- Control schema reader -------------------------------------------------------
  // The kinds a schema element is classified as.
  enum class NodeKind {
    Skip,
    Include,
    Documentation,
    GroupElement,
    TypedElement,
    Reference,
    ChoiceElement,
    SwatchDefinition,
    PatternFacet,
    MinimumFacet,
    MaximumFacet,
    IncrementFacet,
    EnumerationFacet,
    Choice,
    Typed,
    Complex,
    Group,
  };
  // The three documents a build reads: the object's XML file, its schema
  // and the shared type library "PropertyDef.xsd".
  TiXmlDocument& XmlFileDoc() { return *m_xmlFile; }
  TiXmlDocument& SchemaDoc() { return *m_schema; }
  TiXmlDocument& PropertyDefDoc() { return *m_propertyDef; }
  // 1 when loaded; 0 after logging "File Not Found : ...".
  int LoadSchemaFile(TiXmlDocument& doc, const CString& path);
  // 1 when the text parses; 0 after logging where it does not.
  int ValidateXmlText(const CString& xml, const CString& name, int id);
  // Reads the schema document's first node and its following siblings
  // into properties below `parent`. A schema is read within bounds: a type
  // that refers to itself (directly or through others) is not expanded
  // again, types nest at most kMaxSchemaTypeDepth deep, and the whole
  // reading makes at most kMaxSchemaProperties properties. 1 when the
  // schema kept within them; 0 after logging the "ERROR! ..." line of the
  // bound it passed (SchemaRefusal), the tree then being incomplete.
  int ReadSchemaRoot(TiXmlNode* first, CProperty* parent);
  static constexpr int kMaxSchemaProperties = 50000;
  static constexpr int kMaxSchemaTypeDepth = 32;
  const CString& SchemaRefusal() const { return m_strSchemaRefusal; }
  void ReadSchemaAttributes(const TiXmlElement* element, SchemaItem& item);
  NodeKind ClassifySchemaNode(const TiXmlElement* element, SchemaItem& item);
  static void DefaultSchemaTitle(SchemaItem& item);
  int FindSchemaChoice(const TiXmlElement* element, SchemaItem& item);
  void ReadSchemaElements(const TiXmlElement* element, CProperty* parent);
  CProperty* FindTypeDefinition(CProperty* parent, const SchemaItem& reference);
  CProperty* CreateFromTypeDefinition(const TiXmlElement* element, CProperty* parent, const SchemaItem& reference);
  NodeKind ClassifyDefinitionNode(const TiXmlElement* element, SchemaItem& item);
  void ReadTypeDefinitionContent(const TiXmlElement* element, CProperty* property, const SchemaItem& reference);
  void ReadSchemaChoice(const TiXmlElement* element, CProperty* choice, const SchemaItem& enclosing);
  // The element's attributes as name="value" pairs joined by a blank;
  // with a record, a "uid" attribute's value becomes its uid text.
  static CString GetElementAttributeText(const TiXmlElement* element, CString* uidText = nullptr);
  // ---- Property tree of a new record ---------------------------------------------------
  // Builds the record's tree under `root` from its description and schema
  // (the project's, a page's or subpage's, a subpage reference's, or the
  // control's own, named by its description's "TargetXSD") with the shared
  // type library, then the program's adjustments: hard-key count, unique
  // keys, the subpage mark, Z above the page's records, the control join's
  // range, a page's origin and size, a control's size rows and size. The
  // root when built; null without a page item or its document, and when a
  // file cannot be read or names no schema (reported).
  CProperty* BuildObjectProperties(CProperty* root, mySWF* record, int unused);
  // The program's own rows, called by the schema reader: stage 0 before
  // each top-level element (a new project of an app panel: its device type
  // and name), stage 1 before the "Properties" group (a project's, page's
  // or subpage's "PageResize" group). Nothing that is there already.
  void AddBuiltInProperties(CProperty* parent, int stage);
  // The panel's and the document's facts written into a record's tree
  // (connection settings, orientation lock, origin and sizes, page-resize
  // options, page theme rows, hard keys, the control join's range).
  void ApplyPanelFacts(CProperty* root, mySWF* record);
  // The panel's offset of the rotated layout for the record's page size,
  // kept in the project's panel state: that offset, or null when the
  // document has no project data.
  int* UpdateAndroidOffset(IKelvoDocument* document, const mySWF& record);
  // A list of numbered items grown or shrunk to `count` items: new items
  // are copies of its template (the child labelled `base`, else its first
  // item), numbered on from the template's first uid; removing takes the
  // last ones. 1 when items were added or removed; a negative count or
  // the same count changes nothing.
  static int SetListItemCount(CProperty* list, const CString& count, const CString& base);
  // The same, given the tree whose data sources the items take (the new
  // tree of a schema update): a new item labelled "DataSource uid=" is
  // valued "DSP <uid>", and one whose label that tree holds elsewhere with
  // rows below it is built again from the library's data-source control in
  // its page's container and takes that property's data-source and file
  // lists.
  int SetListItemCount(CProperty* list, const CString& count, const CString& base, CProperty* dataSourceRoot);
  // A schema update's new tree: every list grows from its template to the
  // count of its count row as the placed object had it (the old tree's
  // row of that key, else the new one), taking its data sources from the
  // new tree; the templates stay hidden and read-only. The lists grown.
  int GrowListsToCounts(CProperty* newRoot, CProperty* oldRoot);

  // ---- Control XML values ------------------------------------------------------------
  // Walks the child elements of `element` into the tree and the current
  // record. Modes: 0 after a first build (identity fields and values), 1
  // before the schema is read (identity fields and "TargetXSD" only), 2
  // after lists grew (values; list items matched by uid), 3 a schema
  // update (old values; items by uid). Returns 1.
  int ApplyXmlValues(TiXmlElement* element, CProperty* parent, int mode, int inChoice);
  // Every top-level element with children of the XML-file document; 0 at
  // the first that fails.
  int ApplyControlXml(int mode);
  // "0xrrggbb" (any case) as "0xbbggrr"; any other text gives "".
  static CString ConvertColorToBgr(const CString& colour);
  void SetDocument(IKelvoDocument* document) { m_pDocument = document; }
  // The "TargetXSD" value read by mode 1.
  CString m_strTargetSchema;
  // The control XML file of the record being built (its control name when
  // the tree has none yet).
  CString m_strControlXmlText;

  // ---- Data sources and object names -------------------------------------------------
  // The properties that follow a control's data-source selection
  // ("DataSourceInstance", "ExportSnipit", "DSPControlId"). Returns 1; 0
  // without a property.
  int ApplyDataSourceSelection(CProperty* selection);
  // A "ControlJoin" edited in a numbered item: the data source of that
  // number takes it. 0 when the item has no number.
  int UpdateDataSourceControlJoin(CProperty* property);
  // Copies the "DataSources" (kind -1) or "DSPFiles" (kind 1) list of one
  // tree into another; 0 when either tree or list is missing.
  static int CopyDataSourceLists(CProperty* target, const CProperty* source, int kind);
  // The object name made unique in the project, and the object's names
  // registered; 1 when it ran.
  int MakeObjectNameUnique(CProperty* name, CPrjItem* page, mySWF& record);

  // ---- Repeating lists ------------------------------------------------------------------
  // A freshly built list that holds only its template (the child whose
  // display name is `name`) grows to `count` numbered copies of it
  // ("<name>-<n>", "<name> uid=\"<n>\"", from the template's first number);
  // the template is then kept hidden and read-only. A count of 0 only
  // hides the template.
  static void ExpandListTemplate(CProperty* list, const CString& count, const CString& name);
  // Appends one numbered copy of the template ("<name>-<uid>", label
  // "<name> uid=\"<uid>\"", item number `number`) to the list; the item.
  static CProperty* AppendListItem(CProperty* list, const CProperty* pattern, const CString& name, int uid, int number);
  // Every list template the schema reader met, grown to the value of its
  // count row; the number of templates examined.
  int ExpandAllLists();

  // ---- Schema update and version check -----------------------------------------------
  // Rebuilds a placed object's tree from the installed schema, keeping its
  // root and its values. The root that holds the tree; the root unchanged
  // when nothing was due; null when the update cannot run (the tree is
  // then as it was).
  CProperty* UpdateObjectSchema(CProperty* root, mySWF* record);
  void ApplyQuickEditCommand(CPrjItem* page, mySWF& record);
  // Carries the old tree's values into the new one by key, and the rows'
  // quick-edit marks (mode 1 first brings over the old list items the new
  // tree lacks).
  void MergeOldValues(CProperty* newRoot, CProperty* oldRoot, int mode);
  // 0 for a property that names the control itself ("TargetControl",
  // "TargetXSD", "ControlName", "CategoryName", "Thumbnail", the version
  // and movie marks; "LockOrientation" on a panel without rotation): the
  // new schema's value stands. "VersionNumber" is carried for the project.
  int IsCarriedProperty(const CProperty* property) const;
  // A value entered checked against the row's limits: mode 0 its facet
  // (the text's length for "xs:minLength"/"xs:maxLength", the number for
  // "xs:minInclusive"/"xs:maxInclusive"), mode 1 its occurrences. Outside
  // them the designer is told the range and the row takes its saved value
  // back (0); a maximum of 0 has no limit. 1 when the value may stand.
  int CheckValueRange(CProperty* property, int mode);
  // An edited row marked to synchronise, in a tree whose root synchronises
  // its states: the row's value goes to the rows of its name in the
  // control's other states. The number of rows given it (0 otherwise).
  int SyncLinkedProperty(CProperty* property);
  // A file's text from its first "<" on; empty (and a warning) when it
  // cannot be read.
  CString ReadXmlFileText(const CString& path);
  // With the debugging switch on and no compile: the text saved as
  // "<temporary>/TempXml/~<name>.xml".
  void SaveDebugXml(const CString& xml, const CString& name);
  // Marks the record when the installed control's version differs.
  void CheckForUpdate(mySWF& record);
  std::vector<CProperty*> m_removalList;
  CString m_strControlFolder;

  // ---- Z order and XML lookup ---------------------------------------------------------
  // The stacking order the page's container reports ("array" of "string"
  // ids and "number" Z values) into the child records and their trees; the
  // children are then sorted by Z.
  void ApplyContainerZOrder(CFlashContainer& container, const CString& reply);
  static void RelinkChildProperties(CFlashContainer& container);
  // One more than the highest "PositionAndSize" Z of the children; 1
  // without any.
  static int GetNextZOrder(const CFlashContainer& container);
  // The text of the first element of that name under a parent of that
  // name becomes m_strLookupResult; 1 when found.
  int FindXmlFileValue(const CString& path, const CString& element, const CString& parent);
  CString m_strLookupResult;

  // ---- Property messages and previews -----------------------------------------------
  // The text that carries a record's tree to its container: a Page or a
  // Child element (uid in single quotes) around the tree's XML; nothing
  // for the project record.
  static CString ObjectEnvelope(const mySWF& record, const CString& treeXml);
  CString ProjectBackgroundText(CProperty* projectRoot) const;
  CString ProjectPropertiesText(CProperty* projectRoot) const;
  void SendObjectXml(CProperty* property, const mySWF& record);
  void SendObjectXmlOfProperty(CProperty* property);
  void SendProjectBackground(const mySWF& projectRecord, CProperty* projectRoot);
  void SendProjectProperties(const mySWF& record, CProperty* projectRoot, int allPages);
  // The state or mode the designer selected, shown by the selected
  // controls of the current page.
  void ApplyPreviewState(CProperty* property);
  // A style or state value shown by the selected controls for a moment
  // (their own values are put back at once); 1 when sent.
  int PreviewOnSelection(CProperty* property, const CString& value);
  CString m_strLastPreview;

  // ---- The project's theme list ------------------------------------------------------
  void AssignDefaultTheme(CProperty* projectRoot);
  void AddThemeToProject(CProperty* projectRoot, int count, const CString& themeFile);
  void ReplaceProjectTheme(CProperty* projectRoot, int count, const CString& oldFile, const CString& newFile, int item);
  // 1 when the change of "NumThemes" may stand; 0 when it was refused (the
  // old count is back). Any other property: 1.
  int OnNumThemesChanged(CProperty* property);
  // Whether the theme of the project's list item may be deleted (Delete
  // Item on a theme's row in the grid): refused, saying why, for the
  // project theme; asked (No: refused); on Yes the pages using it take the
  // project theme, it leaves the document's theme list (the pages' theme
  // numbers after it follow) and "NumThemes" and the list's count drop by
  // one. The grid then takes the item away. 1 when it may go.
  int ConfirmThemeDeletion(CProperty* themeItem);
  void RemoveProjectTheme(const CString& themeFile);
  // The first page waiting for the project theme takes it.
  void ApplyProjectThemeToWaitingPage();
  // After the project theme became the theme: every page that follows the
  // project theme and whose tree names the theme (the project's host page
  // left out) is queued by its name, subpages first and each once, for the
  // page-by-page switch, which is then started: each page is opened in
  // its container, takes the theme as it loads and is saved and closed.
  // The number of pages queued.
  int SwitchPagesTheme(const CString& theme);

  // ---- The property grid for a record ------------------------------------------------
  // Shows the record's tree in the object property grid (not while the
  // program holds refreshes back).
  void RedrawPropertyGrid(mySWF& record);
  // Shows the given tree for the record, with no busy test.
  void UpdateCommPropGrid(mySWF& record, CProperty* tree);
  void UpdateGridCell(CProperty* property);

  // Shows the children of a mode selector's current mode (a selector with
  // a parent and more than one choice). Always 0.
  static int ApplyChoiceVisibility(CProperty* property);

  // What a build works on (set by the caller before the reader runs).
  mySWF* m_pCurrentRecord = nullptr;
  CPrjItem* m_pCurrentPageItem = nullptr;
  CProperty* m_pCurrentRoot = nullptr;
  int m_bFirstBuild = 1;
  std::vector<CString> m_listTemplateKeys;

 private:
  CProperty* CreateProperty(CProperty* parent, const SchemaItem& item, int type);
  enum class Context {
    OuterGroup,
    OuterTyped,
    ReferenceOverride,
    DefinitionComplex,
    DefinitionTyped,
    DefinitionChoice,
    DefinitionSwatch,
    InnerGroup,
    InnerTyped,
    ChoiceGroup,
    ChoiceTyped,
  };
  void ApplySettings(CProperty* p, const TiXmlElement* element, const SchemaItem& item, Context context,
                     const SchemaItem* reference = nullptr);
  void ApplyListTemplate(CProperty* p, CProperty* parent, const TiXmlElement* element);
  void ApplyAttributeText(CProperty* p, const TiXmlElement* element, Context context);
  void LogMissingDefinition(const SchemaItem& reference);
  CProperty* CreateReference(const TiXmlElement* element, CProperty* parent, SchemaItem& item);
  // The type library's definitions by name (the first of each name in
  // document order), made when a reading first looks one up.
  void IndexDefinitions();
  // Notes the first bound a schema passed (what ReadSchemaRoot reports).
  void RefuseSchema(const CString& why);
  // The first child labelled so, through an index of each parent's labels
  // kept for one pass over the description (built again when the parent's
  // children changed in number).
  CProperty* ChildByLabel(CProperty* parent, const CString& label);

  bool ApplyTypeRule(CProperty* p, TiXmlElement* element, int mode);
  void ApplyResource(CProperty* p, TiXmlElement* element, int kind);
  void ApplyStyleName(CProperty* p, const TiXmlElement* element);
  CProperty* FindInMode(CProperty* under, const CString& label, const CString& mode) const;

  // The bounds of the schema being read.
  int m_nSchemaProperties = 0;
  std::vector<CString> m_schemaTypes;  // the types being expanded, outermost first
  CString m_strSchemaRefusal;
  std::unordered_map<std::string, const TiXmlElement*> m_definitions;
  bool m_bDefinitionsIndexed = false;
  struct LabelIndex {
    int children = -1;
    std::unordered_map<std::string, CProperty*> first;
  };
  std::unordered_map<const CProperty*, LabelIndex> m_labelIndex;

  IKelvoHost* m_pHost;
  IKelvoDocument* m_pDocument = nullptr;
  int m_bLogShown = 0;
  std::unique_ptr<TiXmlDocument> m_xmlFile, m_schema, m_propertyDef;
};
