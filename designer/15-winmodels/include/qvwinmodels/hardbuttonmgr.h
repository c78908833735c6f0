// The hard-key manager without a display: the key rows of the shown view
// (the project level or one page) loaded from and stored into the
// document's hard keys, the key grid's cells and their colour and lock
// rules, the page tree's entries, editing a cell (joins, page flips, the
// check columns, template data), applying selected keys to every page,
// the changes the document reports while the manager is open, and OK and
// Cancel (Cancel writes back the copies taken before the first change; OK
// leaves the edits as one undo step). The dialog over it is thin.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvdocument/hardkeys.h"
#include "qvwinmodels/hardbtncustom.h"
#include "qvwinmodels/hardbtnproptabs.h"
#include "qvwinmodels/keygrid.h"

class CPrjDoc;
class CPrjItem;
class CActionStep;
class CActionBase;
class CDrawObj;
class CConfigToolLink;
class HARDKEYS;

namespace qv::objdialogs {
class IJoinComboBox;
}

namespace qv::windows::hardkeys {

inline constexpr const char* kProjectLevel = "<Project-Level>";
// Whether the name in the page list is the project level's entry.
inline bool IsProjectLevel(const CString& name) { return name == kProjectLevel; }
inline constexpr COLORREF kNormalCell = 0xFFFFFF, kProjectCell = 0xE6E6E6;

// The key grid's columns.
enum KeyColumn {
  kColButton = 0,
  kColUseProject = 1,
  kColJoin = 2,
  kColPulse = 3,
  kColNoTrans = 4,
  kColScreen = 5,
  kColKeypad = 6,
  kColPageFlip = 7,
  kColTemplate = 8
};
const char* KeyColumnHeader(int column);

// The key grid's column widths (columns 0 "Button" to 7 "Page Flip"; the
// "Template Data" column's is left to the grid, -1) for a grid `width`
// pixels wide of `columnCount` columns. On panels with the battery-saving
// key option (`keyOption`) the joins are the panel's and "Digital Join"
// has no width; the four options are offered to the advanced battery-saving
// user, "Screen" alone to others. Elsewhere no option has a width, nor the
// join in the Remote Editor. A column of width 0 is hidden.
std::array<int, 9> KeyGridColumnWidths(int width, int columnCount, bool keyOption, bool batteryUser, bool remoteEditor);

// One working row of the grid (one per key).
struct HARDKEYROW {
  CString pageFlip, join, templateData;
  int global = 0;
  HARDKEYS* key = nullptr;  // the stored key the row came from (not owned)
  std::array<int, 4> option{};
};

// The copy of one page taken before the manager changed it.
struct HARDKEYSNAPSHOT {
  int useProject = 0;
  int count = 0;
  std::vector<std::unique_ptr<HARDKEYS>> keys;
};

// The options of a stored key by number (1 "Pulse" .. 4 "Keypad").
int KeyOption(const HARDKEYS& key, int option);
void SetKeyOption(HARDKEYS& key, int option, int value);

// The page tree's item texts: "Page N - Name" with "(First Page)" after the
// first page's name in numbered mode, else the name.
CString MakeTreeItemText(bool numbered, int pageNumber, const CString& name, bool firstPage);
CString TreePageName(bool numbered, const CString& itemText);

// "Page Number": the numbers 3 to 254 that no compiled page (other than a
// subpage) holds, in increasing order, the first of them chosen (0 when
// none is free).
class CPageSlotNumberModel {
 public:
  explicit CPageSlotNumberModel(CPrjDoc* document);
  const std::vector<int>& Numbers() const { return m_numbers; }
  int GetNumber() const { return m_nNumber; }
  // The entry chosen in the list, read as a decimal number.
  void OnSelchangeNumber(const CString& entry);
  bool IsNumberUsed(int number) const;

 private:
  CPrjDoc* m_pDoc;
  int m_nNumber = 0;
  std::vector<int> m_numbers;
};

// What the document reports to an open manager.
using KeyChange = ::HardKeyChange;

class CHardButtonMgrModel : public IKeyGridOwner {
 public:
  // The document and its panel's key count (pnlGetMaxHardKeys).
  CHardButtonMgrModel(CPrjDoc* document, int keyCount);
  ~CHardButtonMgrModel() override;
  CHardButtonMgrModel(const CHardButtonMgrModel&) = delete;
  CHardButtonMgrModel& operator=(const CHardButtonMgrModel&) = delete;

  // The dialog's set-up: flags from the panel library and the settings,
  // the rows, the grid and the first view.
  void Initialise();
  // The key grid's column widths for a grid `clientWidth` pixels wide
  // (the "Button" column included): the width rule for columns 0 to 7,
  // each at least its floor (`floors[c]`, see CKeyGrid::FitColumnsToWidth),
  // and "Template Data", which the rule does not size, its floor; then the
  // shown columns share out what is left or too much so that they fill the
  // width.
  void SetColumnWidths(int clientWidth, const std::vector<int>& floors = {});

  CPrjDoc* GetDocument() const { return m_pDoc; }
  CKeyGrid& Grid() { return m_grid; }
  int KeyCount() const { return m_nKeyCount; }
  CString Caption() const;
  const CString& ShownPage() const { return m_strShownPage; }
  const CString& LoadedPage() const { return m_strLoadedPage; }
  // The page caption beside the check box ("" for the project level).
  CString PageCaption() const;
  bool IsUseProjectCheckShown() const;
  bool UseProject() const { return m_bUseProject; }
  bool HasPageKeys() const { return m_bPageKeys; }
  bool HasJoinColumn() const { return m_bJoinColumn; }
  bool HasTemplateColumn() const { return m_bTemplateColumn; }
  int GetKeyColumnCount() const { return m_bTemplateColumn ? 9 : 8; }
  const std::vector<CString>& PageFlipChoices() const { return m_arrPageFlips; }
  const std::vector<CString>& KeyNames() const { return m_arrKeyNames; }
  const std::vector<CString>& PageFlipTargets() const { return m_arrPageFlipTargets; }
  // The page tree: "<Project-Level>" and the pages whose keys can be edited.
  const std::vector<CString>& TreePages() const { return m_treePages; }
  const HARDKEYROW& Row(int index) const { return m_rows[static_cast<size_t>(index)]; }
  int CurrentRow() const { return m_nCurRow; }
  bool HasSnapshot(const CString& page) const { return m_snapshots.count(page.str()) != 0; }
  const HARDKEYSNAPSHOT* Snapshot(const CString& page) const;
  const std::vector<HARDKEYROW>& SavedProjectRows() const { return m_savedProjectRows; }

  // Settings the tests and the dialog set before Initialise.
  void SetCustomSettings(bool customSettings, bool advancedBatteryUser) {
    m_bCustomSettings = customSettings;
    m_bAdvancedBatteryUser = advancedBatteryUser;
  }
  void SetTemplateColumn(bool on) { m_bTemplateColumn = on; }
  // The settings file (section "HBColumnEnabled" tells whether the
  // "Template Data" column is shown); read by Initialise when set.
  void SetSettingsFile(const CString& ini) { m_strSettingsFile = ini; }
  // The "Template Data" column from the settings: never on panel code 14;
  // the first run writes "TemplateColumnReset" and, in the Remote Editor,
  // "TemplateData" as "False"; afterwards the column is shown outside the
  // Remote Editor, and in it only while "TemplateData" is "True".
  void ReadTemplateColumnSetting();
  // The "Custom Settings" page: on battery panels, for a user the advanced
  // setting lists, while the project level is shown. Made when the project
  // level is shown and taken away (its values stored first) when a page
  // is; null while absent.
  bool OffersCustomSettings() const { return m_bCustomSettings && m_bAdvancedBatteryUser; }
  CHardBtnCustomModel* CustomSettings() { return m_custom.get(); }
  void AddCustomSettingsTab();
  void RemoveCustomSettingsTab();

  // ---- The configuration tool (wizard mode) ----
  // The link to the tool that drives the program; set only in wizard mode
  // (null otherwise: nothing is reported). Every key edit is then reported
  // before and after it is made, and the current key as the selected one.
  void SetToolLink(CConfigToolLink* tool) { m_pTool = tool; }
  bool IsWizardMode() const { return m_pTool != nullptr; }
  CConfigToolLink* ToolLink() const { return m_pTool; }
  // A change has already been reported to the tool: OK and Cancel then
  // both keep what the tool holds. Without one, OK in wizard mode closes
  // as Cancel does.
  bool ToolChangesMade() const { return m_bToolChanged; }
  void SetToolChangesMade(bool made) { m_bToolChanged = made; }
  bool ClosesAsOk(bool ok) const { return IsWizardMode() ? m_bToolChanged : ok; }
  // The key of the current row (the first row's when none is current), or
  // null without rows.
  HARDKEYS* CurrentKey() const;
  // Reports the current key as the selected object (wizard mode only).
  void NotifyToolKeySelected(int value);
  // Wizard mode: the key's name cell carries the mark (image 0) while its
  // join is one the tool's join table holds without an action; -1 marks
  // every key. The object tabs mark their rows again with it.
  void MarkJoinCell(int row);
  // The object tabs' marks alone.
  void RefreshTabJoinMarks();

  // ---- Rows and views ----
  void LoadProjectRows();
  void LoadRows(bool storeFirst, bool renewSnapshot, bool keepTemplate);
  void StoreRowsInProject();
  void StoreRowsInPage(bool fromCheckBox, const CString& page);
  void StoreShownRows();
  void CommitShownRows();
  void StoreRowUseProject();
  void ShowPage(const CString& page, bool load);
  void FillRows(const CString& page, bool projectView);
  // A click on a tree item (the new page name or "<Project-Level>").
  void OnTreeClick(const CString& page);
  int SelectPageByName(const CString& page);
  void OnShownPageChanged();
  // The check box "Use Project Setting For Selected Page:".
  void OnUseProjectCheck(bool checked);
  void UpdateUseProjectCheck();
  void RefreshPageFlipChoices();
  CString GetRowJoinText(int index);
  void SaveProjectRows();
  void SnapshotPage(const CString& page);
  // The project's keys were made again outside the manager (Project
  // Properties, confirmed with its OK): the rows load the new keys, none of
  // the old rows stored, and Cancel brings back the keys as they are now.
  void OnProjectKeysReplaced();

  // ---- Editing ----
  bool IsValidJoinText(const CString& text);
  bool IsValidPageFlip(const CString& text);
  void MakeCurrent(int row, int column);
  void OnGridCellClick(int row, int column);
  int CommitJoin();
  // Alt+A on a join cell: the key takes the project's next free digital
  // join (from its own number on); false when the key cannot be edited
  // here or no join is free.
  bool AssignFreeJoin(int row);
  // "..." (or the drop-down arrow) on a join cell: the join map, opened
  // below `box` with the key's join, picks the key's digital join; false
  // when the key cannot be edited here or the join stayed as it was.
  bool PickJoinFromMap(int row, qv::objdialogs::IJoinComboBox* box);
  // Alt+R on a join cell: the list it offers, "(None)" and the panel's
  // named digital joins (with the keyboard's when the project has it).
  std::vector<CString> JoinNameChoices() const;
  // With notify (an edit of the cell, not a refresh) the tool hears of it.
  bool CommitPageFlip(bool notify = true);
  void OnTemplateEdited();
  void SetRowUseProject(int value);
  void RefreshRow();
  void ReloadRow(bool storeFirst, bool keepTemplate, int row);
  bool ReloadRows(bool storeFirst, bool keepTemplate, bool allRows);
  void RenamePageFlips(const CString& oldName, const CString& newName);
  void OnKeyCheckChanged(int row, int column, int checked);
  void StoreKeyRowInPage(int index, const CString& page);
  bool IsWholeRowSelection() const;
  // The grid's context menu entries: Copy, Paste, and the apply command
  // when whole key rows of a page are selected.
  bool OffersApplyToAllPages() const;
  void ApplySelectedKeysToAllPages();
  // The grid's Copy and Paste commands (the paste renews the page's copy
  // for Cancel first).
  bool CopyCells();
  bool PasteCells();
  void ClearCells();

  // ---- Kept in step with the document ----
  void FillKeyRow(const KeyChange& change);
  // After a change the document reported: the tabs follow the page shown
  // (renamed with it, or made again for another page).
  void FollowShownPageWithTabs(const KeyChange& change);
  void OnPageAdded(const CString& page);
  void OnPageDeleted(const CString& page);
  void BuildPageFlipTargets();
  bool IsPageFlipTarget(const CString& name) const;
  void RefillTree();

  // ---- OK and Cancel ----
  // OK: the shown rows are committed; an undo step holds the project and
  // the pages as they were (none when nothing changed). The step for the
  // document's history, or null.
  std::unique_ptr<CActionStep> CommitForOk();
  // Cancel: the copies are written back.
  void RestoreForCancel();

  // ---- Window layout ----
  // The window size kept from one run to the next (settings file: "HBMWidth"
  // "Width" and "HBMHeight" "Height"): false, leaving the size alone, when
  // no width is kept.
  static bool ReadWindowSize(const CString& ini, int& width, int& height);
  static void SaveWindowSize(const CString& ini, int width, int height);
  // Which key rows are selected, kept while the Remote Editor is collapsed
  // and given back when it expands (a row counts as selected when its
  // use-project cell is).
  void RememberRowSelection(const std::function<bool(int key)>& selected);
  void RestoreRowSelection(const std::function<void(int key, bool selected)>& select) const;
  const std::vector<int>& RememberedRows() const { return m_rememberedRows; }
  // The preview of the shown page: its layout's picture in the folder of
  // the device database's images; "" for the project level, a page of no
  // layout, a layout without a picture, or a name that leaves the folder.
  CString PagePreviewPath(const CString& imagesFolder) const;

  // ---- Remote Editor (handheld remotes: the object tabs of a page) ----
  bool IsRemoteEditor() const { return m_bRemoteEditor; }
  // The folder of the panels' built-in images (the Image and List tabs
  // make their paths in it); set by the window before the tabs load.
  void SetImagesFolder(const CString& folder) { m_strImagesFolder = folder; }
  const CString& ImagesFolder() const { return m_strImagesFolder; }
  // The object tabs of the shown page, in the order of the tab control
  // (the key grid is tab 0, so object tab i is tab i + 1).
  const std::vector<std::unique_ptr<CHardBtnPropTab>>& ObjectTabs() const { return m_tabs; }
  // The tabs a page gets: none for the project level; otherwise "Text"
  // when the page has a named text object and the panel edits its text,
  // "Percent" when it has a named percent display and the panel edits its
  // precision. Each tab is loaded.
  void RebuildRemoteEditorTabs();
  void RemoveObjectTabs();
  // Counts the rebuilds and removals of the tabs (a window over them
  // makes its pages again when it changes).
  int TabsGeneration() const { return m_nTabsGeneration; }
  // Every object tab writes its rows into the page's objects.
  void CommitTabs();
  // One tab's rows into the page's objects now (their undo kept for OK's
  // step): a check box the tool must find in the object at once.
  void CommitTab(CHardBtnPropTab& tab);
  // The page shown has a supported object of the type with a name.
  bool PageHasObjectOfType(int typeId) const;
  // The supported object of the type and name on the page (the last in
  // the page's list), or null.
  CDrawObj* FindKeyObject(const CString& page, const CString& name, int typeId) const;
  // The tab of the object type's kind, 0 (the key grid) when none.
  int FindTabForObjectType(int typeId) const;
  // The tab shown: the column marks the grids follow are the tab's (the
  // key grid's, or the Percent tab's hidden range and signed columns).
  void SetCurrentTab(int tab);
  int CurrentTab() const { return m_nCurTab; }
  int GetCurrentTabType() const;
  // "Text [%s] does not fit on the object. Do you want to continue?":
  // true for Yes.
  bool AskTextDoesNotFit(const CString& text);

  // ---- The page tree's numbered mode (panels whose pages carry page
  // numbers): "Page N - Name", the first page marked ----
  bool IsTreeNumbered() const { return m_bNumberedTree; }
  CString TreeItemText(const CString& page) const;
  // The picture of a tree item, in the Remote Editor outside wizard mode
  // only (-1: none): the project level kTreeImageProject, a page
  // kTreeImageFirstPage when it is the first page, else kTreeImageCompiled
  // or kTreeImageNotCompiled.
  enum { kTreeImageNotCompiled = 0, kTreeImageCompiled = 1, kTreeImageProject = 2, kTreeImageFirstPage = 3 };
  int TreeItemImage(const CString& page) const;
  CString TreeItemPage(const CString& text) const { return TreePageName(m_bNumberedTree, text); }
  // The listed pages in the tree's order: by page number when numbered
  // (pages of one number by name), else by name.
  std::vector<CString> TreeOrder() const;
  // The page's context menu in the Remote Editor's numbered tree (none
  // for the project level): which entries it shows and how.
  struct TreeMenu {
    bool offered = false;
    bool markFirst = false, isFirst = false;
    bool changeNumber = false;
    bool dontCompile = false, notCompiled = false;
    bool returnable = false, isReturnable = false;
  };
  TreeMenu GetTreeMenu(const CString& page, bool wizardMode) const;
  // "Paste" of the menu: the copy's panel converts to this one, the page
  // clipboard holds pages and a page number is free.
  bool CanPastePageHere() const;
  // "Mark Page as First", "Change Page Number", "Don't Compile" and "Set
  // Page Returnable" on a page of the tree. A page taken back into the
  // compile whose number another compiled page holds gets the first free
  // one; with none free it stays out ("Max pages are reached.") and the
  // answer is false.
  bool MarkTreePageFirst(const CString& page);
  bool SetTreePageNumber(const CString& page, int number);
  bool SetTreePageCompiled(const CString& page, bool compiled);
  bool SetTreePageReturnable(const CString& page, bool returnable);

  // ---- Page commands (Remote Editor: "New...", "Rename", "Delete" under
  // the page tree, "Copy" and "Paste" in its context menu) ----
  enum class PageCommand { kNew, kRename, kDelete, kPaste };
  // What a page command says instead of running while the configuration
  // tool and the program are exchanging data.
  static const char* ExchangeBusyMessage(PageCommand command);
  // True, after saying why, when the command must wait: in wizard mode
  // with an exchange still pending.
  bool RefusesWhileExchangeBusy(PageCommand command, bool wizardMode, bool exchangePending) const;
  struct PageButtons {
    bool newPage = false, rename = false, remove = false;
  };
  // Rename and Delete need a page shown (Delete not the first page).
  PageButtons GetPageButtons() const;
  // Deletes the shown page when the designer confirms the document's
  // question; the page after it in the tree is shown then (the project
  // level when none follows). True when the page went.
  bool DeleteShownPage();
  // The shown page onto the page clipboard, and pasted back as new pages
  // (their tabs and keys follow); true when something was copied or
  // pasted.
  bool CopyShownPage();
  static CString CopyLabelOf(const CString& pageName);
  bool PasteCopiedPages();
  // A paste needs a free page number: true, after saying so, when the
  // project has its most pages.
  bool RefusesPasteWithoutPageNumber() const;
  // "New..." made the page: it joins the tree and is shown with its tabs;
  // a project without a first page takes it as its first when the panel
  // allows one page of its layout (in wizard mode always).
  void OnNewPageMade(const CString& name, bool wizardMode);
  // The manager's "Rename" renamed the page: while the tool drives the
  // program it holds the rename and hears of it.
  void OnPageRenamedHere(CPrjItem* page, const CString& oldName);

  // ---- Grid owner ----
  bool IsColumnHidden(int column) const override { return Mark(m_hidden, column); }
  bool IsColumnLocked(int column) const override { return Mark(m_locked, column); }
  bool IsColumnSkippedOnPaste(int column) const override { return Mark(m_skipped, column); }
  bool IsRowChecked(int row) const override;
  void SetRowUseProject(int row, int value) override;
  int OnGridBeginEdit(int row, int column) override;
  int OnGridEndEdit(int row, int column) override;
  void RecordCopySource(GridCopyContext& context) override;
  // The paste rules of every grid of the manager: the copy's panel must
  // convert to this one, the tab kinds must match, and list data of a
  // switch page (layout 4) goes only to a switch page. A refusal is told.
  bool CanPasteHere() override;
  int GetCellEditState(int row, int column) const;
  bool CanEditCell(int row, int column) const;

 private:
  static bool Mark(const std::array<int, 10>& marks, int column) {
    return column > 0 && column < 10 && marks[static_cast<size_t>(column)] == column;
  }
  static void SetMark(std::array<int, 10>& marks, int column) {
    if (column > 0 && column < 10) marks[static_cast<size_t>(column)] = column;
  }
  CPrjItem* FindPage(const CString& name) const;
  bool IsProjectView() const;
  bool IsListedPage(const CPrjItem* page) const;
  void EnsurePageKeys(CPrjItem* page);
  HARDKEYSNAPSHOT& TakeSnapshot(CPrjItem* page, bool renew);
  void RowFromProjectKey(HARDKEYROW& row, int index, bool keepTemplate);
  void BuildGrid();
  void FillKeyNames();
  void SetCellColours(int row);
  void RecordPageForUndo(CPrjItem* page);
  int CompilerType() const;
  // The grid's column widths into the settings ("HBMGridWidth").
  void SaveLayoutSettings() const;

  CPrjDoc* m_pDoc;
  int m_nKeyCount;
  CKeyGrid m_grid;
  std::vector<HARDKEYROW> m_rows;
  std::vector<HARDKEYROW> m_savedProjectRows;
  bool m_bSavedProject = false;
  std::map<std::string, std::unique_ptr<HARDKEYSNAPSHOT>> m_snapshots;
  CString m_strShownPage = kProjectLevel;
  CString m_strLoadedPage;
  int m_nCurRow = 0, m_nCurCol = 0;
  int m_nJoinValue = 0;
  CString m_strEditJoin, m_strEditPageFlip, m_strEditTemplate;
  int m_nEditUseProject = 0;
  std::array<int, 4> m_nEditOption{};
  bool m_bUseProject = false;
  int m_nPanelDbVersion = 0;
  bool m_bCustomSettings = false, m_bAdvancedBatteryUser = false;
  bool m_bJoinColumn = false, m_bPageKeys = false, m_bTemplateColumn = true, m_bKeyGridShown = true;
  std::array<int, 10> m_hidden{}, m_locked{}, m_skipped{};
  std::vector<CString> m_arrPageFlips, m_arrKeyNames, m_arrPageFlipTargets, m_treePages;
  // The undo step OK leaves: the project's data, and each page the
  // manager copied, as they were before.
  std::unique_ptr<CActionStep> m_undo;
  std::vector<CPrjItem*> m_undoPages;
  std::map<CPrjItem*, std::unique_ptr<HARDKEYSNAPSHOT>> m_firstCopies;
  // The page a deletion is taking away (found by nothing meanwhile).
  CString m_strGoingPage;
  bool m_lastReloadReset = false;
  std::unique_ptr<CHardBtnCustomModel> m_custom;
  bool m_bRemoteEditor = false;
  bool m_bNumberedTree = false;
  CString m_strImagesFolder;
  CString m_strSettingsFile;
  std::vector<int> m_rememberedRows;
  std::vector<std::unique_ptr<CHardBtnPropTab>> m_tabs;
  int m_nCurTab = 0;
  int m_nTabsGeneration = 0;
  // The key grid's column marks, as the dialog set them up.
  std::array<int, 10> m_keyHidden{}, m_keyLocked{}, m_keySkipped{};
  // What the object tabs wrote, as it was before (joins the undo step of
  // OK).
  std::vector<std::unique_ptr<CActionBase>> m_tabUndo;
  // The project's custom settings as the manager opened (for Cancel and
  // the undo step's change test).
  CHardBtnCustomModel::SettingValues m_savedCustom{};
  CConfigToolLink* m_pTool = nullptr;  // not owned
  bool m_bToolChanged = false;
  // Wizard mode: the current key reported before (0) or after (1) a change.
  void ReportKeyChange(int phase) const;
  // Wizard mode, after a change: the mark set, the project marked modified,
  // the change reported; with told, the tool hears the project changed.
  void ReportToolChange(bool told);
  // One key's mark, as MarkJoinCell sets it.
  void MarkKeyJoin(int row);
};

}  // namespace qv::windows::hardkeys
