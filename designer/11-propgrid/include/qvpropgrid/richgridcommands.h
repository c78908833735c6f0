// The grid's commands on the rows of a rich (Kelvo Graphics) page's
// controls, without the grid's window:
// - the property XML of the selected row (with everything below it) for
//   the XML viewer or an XML file, with or without the hidden rows;
// - the numbered items of a control's lists ("Item uid=\"1\"", ...):
//   inserted before or after an item as a copy of the list's template,
//   deleted, moved by dragging, the list renumbered and its count row
//   kept; each change one undo step of the page;
// - the synchronisation of a control's mode states: the synchronised rows
//   of a mode's normal state copied into the mode's other states, or into
//   the states of every mode, as one undo step;
// - the quick-edit property of a control: the row a double click on the
//   control edits; one per kind of control, carried by the control's tree
//   ("dblClk=Edit" on the row, the row's key on the tree's root), spread
//   to every control of that kind in every open project while the
//   program's "QuickEditGlobal" setting is on, and remembered in the
//   program's control-command list for controls made later.
//
// Runs on the user-interface thread only.
#pragma once

#include <functional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvpropgrid/gridcommands.h"

class CPrjDoc;
class CPrjItem;
class CProperty;
class mySWF;

namespace qv::propgrid {

enum RichGridCommandId : int {
  kGridCmdExportXml = 1937,
  kGridCmdInsertItemBefore = 1938,
  kGridCmdInsertItemAfter = 1939,
  kGridCmdDeleteItem = 1940,
  kGridCmdRemoveListItem = 1943,
  kGridCmdExportXmlWithHidden = 1944,
  kGridCmdShowXmlWithHidden = 1945,
  kGridCmdSetQuickEdit = 1946,
  kGridCmdClearQuickEdit = 1947,
  kGridCmdShowXml = 1948,
  kGridCmdExportDataSources = 1949,
  kGridCmdExportDataSource = 1950,
  kGridCmdDeleteDataSources = 1951,
  kGridCmdSyncStatesInMode = 1952,
  kGridCmdSyncAcrossModes = 1953,
};

// The control-command text of a quick-edit row.
inline constexpr const char* kQuickEditCommand = "dblClk=Edit";

// What the commands ask of the program (each may be left empty: off,
// none, nothing done).
struct RichGridHost {
  std::function<bool()> quickEditEnabled;  // "QuickEditEnable"
  std::function<bool()> quickEditGlobal;   // "QuickEditGlobal"
  std::function<std::vector<CPrjDoc*>()> openProjects;
  // The program's control-command list: a kind's record set (replaced
  // when the kind is listed) or removed.
  std::function<void(const CString& kind, const CString& key, const CString& command)> recordControlCommand;
  std::function<void(const CString& kind)> removeControlCommand;
  // The controls' temporary folder the XML's file paths are told against.
  std::function<CString()> controlsTempFolder;
  // The controls of a subpage changed from the grid: the pages that show
  // the subpage through a reference show it again.
  std::function<void(CPrjItem& subpage)> subpageChanged;
};

// The rich page a row's tree belongs to (a Kelvo Graphics page of a
// project), else null.
CPrjItem* RichPageOf(const CProperty* row);
// The record of the control whose tree holds the row; null for the page's
// own tree and for rows of no rich page.
mySWF* RichControlOf(const CProperty* row);
// The record whose tree holds a list's item: a control's (RichControlOf),
// or the project's own record (id -1: its theme list); null otherwise.
mySWF* ListRecordOf(const CProperty* row);
// Whether a list's count row is the project's theme count ("NumThemes",
// titled "Number Of Themes"): its items are the project's themes.
bool IsThemeListCount(const CProperty& count);
// The kind of a control as its quick-edit choice is kept: "SubpageRef" for
// a subpage reference, else the name of its tree's root (at most 100
// characters).
CString ControlKindName(const mySWF& control);
// A kind's quick-edit choice given to every control of that kind on the
// document's pages: the old choice cleared, the key stored on the tree's
// root and, for a key, the row of that key given the command. The number
// of controls changed.
int ApplyControlCommand(CPrjDoc& document, const CString& kind, const CString& command, const CString& key);

// Whether a row is a numbered item of a list ("uid=" in its attributes and
// its display name).
bool IsListItem(const CProperty* row);
// Renumbers the items of a list from its first number, in their order: the
// names "<base>-<n>", display names "<base> uid=\"<n>\"", and the uid at the
// head of the attributes. Other rows keep their values.
void RenumberListItems(CProperty& list);
// A counted item list: a row of the add-and-remove kind whose value is the
// number of the items its parent holds, "Growl-1", "Growl-2", ... in order,
// each with the rows of the first. Add makes "Growl-<n + 1>", a copy of the
// first's rows, at the end of the parent; remove takes the last item away
// while more than one stays. The count row follows. False when nothing
// changed (no "Growl-1" below the parent, a last item to remove that is no
// item or the only one).
bool AddRemoveCountedItem(CProperty& count, bool add);
// Whether AddRemoveCountedItem would change the list.
bool CanAddRemoveCountedItem(const CProperty& count, bool add);

class CRichGridCommands {
 public:
  CRichGridCommands(CPropertyGridRows& rows, CPropertyGridManager& manager) : m_rows(rows), m_manager(manager) {}
  CRichGridCommands(const CRichGridCommands&) = delete;
  CRichGridCommands& operator=(const CRichGridCommands&) = delete;

  void SetHost(RichGridHost host) { m_host = std::move(host); }

  // What the menu reads of the selected row: a rich page's row (the four
  // XML entries); a control's row that may be its quick-edit row (greyed
  // while "QuickEditEnable" is off, checked on the control's quick-edit
  // row); a list's item ("Insert Item Before" and "Insert Item After" not
  // on a theme's, a data source's or a file's item, "Delete Item" not on a
  // theme's); the mode synchronisation (on a mode's row "Sync States in
  // Mode-<n> using <name>" and "Sync Across all Modes using <name>", on a
  // state of a mode the first alone, the second greyed); the data sources
  // selected.
  void FillMenuContext(GridMenuContext& context) const;

  // ---- Property XML -------------------------------------------------------------------------
  // The XML of the selected row's property with its outer element ("root"
  // for the tree's root); empty for a row of no rich page.
  CString SelectedRowXml(bool includeHidden) const;
  // Writes it to the file; an error text, empty when written.
  CString ExportXml(const CString& path, bool includeHidden) const;

  // ---- List items ---------------------------------------------------------------------------
  // Insert Item Before / After the selected item: a copy of the list's
  // template, refused with a message when the count would leave the
  // list's bounds (for the project's themes: the themes installed). Delete
  // Item: refused with a message for the only item; a theme of the
  // project's list goes only when CFlashObj::ConfirmThemeDeletion lets it.
  // Remove (without the count): the item taken out alone. On a control
  // each is one undo step of the page and the control takes its tree
  // again; the project's tree changes where it stands (its hidden page
  // counts as changed). The rows are read again. False when nothing
  // changed.
  bool InsertListItem(bool after);
  bool DeleteListItem();
  bool RemoveListItem();
  // Dragging an item onto another item of its list: whether it may be
  // dropped there, and the move (before the target when the target's
  // number is lower, else after it), one undo step.
  bool CanDropListItem(const CProperty* dragged, const CProperty* target) const;
  // The "+" and "-" of a control's counted item list (AddRemoveCountedItem
  // on the selected row): one undo step of the page, the control takes its
  // tree again and the rows are read again with the count row selected.
  bool AddRemoveListItem(bool add);
  bool MoveListItem(CProperty* dragged, CProperty* target);
  // The project-theme lock: an edit about to open on a page's
  // theme row while the page uses the project theme is given up, saying
  // "Cannot switch themes while Use Project Theme is checked". True when
  // refused.
  bool RefuseThemeSwitch(const CProperty* property);

  // ---- A subpage's size ---------------------------------------------------------------------
  // A rich subpage's width and height set from the grid's size popup (the
  // texts as typed): the pair of the layout shown takes them, a number below
  // 1 (or none) taken as 1, and the subpage its new size (never larger
  // than the project's pages), as one undo step of the page when either
  // changed. False for a page that is no subpage, a locked one, or no change.
  bool SetSubpageSize(CPrjItem& page, const CString& width, const CString& height);

  // ---- Mode states ---------------------------------------------------------------------------
  // What the selected row may synchronise: 1 a mode ("Mode uid=..."), 2 a
  // state group of a mode, 0 nothing (no synchronised row below it, or the
  // control's "Synchronize" row says "false").
  int GetModeSyncKind() const;
  // Sync States in Mode: the mode's normal state (or the state selected)
  // copied into the mode's other states, in every control selected on the
  // page that has the row. Sync Across all Modes: the mode's normal state
  // copied into the states of every mode. Only rows marked for
  // synchronisation take part; one undo step; false when nothing was to
  // do.
  bool SyncStatesInMode();
  // The synchronise mark left of a row's icon (shown while the control's
  // "Synchronize" row is on) clicked: whether the row's states are shared
  // switches, and the row of the same key of every other control selected
  // on the page takes the same; the page counts as changed. False for a
  // row without the mark.
  bool SwitchSyncMark(int index);
  bool SyncAcrossModes();

  // ---- Expansion -----------------------------------------------------------------------------
  // Expand All or Collapse All on the rows of a rich page: every control
  // selected on the page (but the one shown) opens or closes its groups
  // the same way the next time its rows are shown. The number of controls
  // selected; 0 outside a rich project.
  int SetKelvoTreesExpanded(const CProperty* property, bool expanded);

  // ---- Paste ---------------------------------------------------------------------------------
  // Whether the copied rows may be pasted onto the selected row of a
  // control. One row copied: onto a row of its kind, or a group, which
  // takes it by its name below it (a single row's value is checked as
  // CanPasteValue says); with several rows selected, each of its kind or a
  // group. Several rows copied: onto one selected group.
  bool CanPasteCopied(const CProperty& copied, int rowsCopied) const;
  // Pastes them: onto the selected rows and onto the rows of the same keys
  // of every other control selected on the page; a group's rows by their
  // keys (PasteCopiedValues), and several copied rows below the selected
  // group the same way. One undo step of the page for all the controls
  // changed; each control takes its tree again, and the rows are read
  // again with the selected row selected. False when no control changed.
  bool PasteCopied(const CProperty& copied, int rowsCopied = 1);

  // ---- Data sources ---------------------------------------------------------------------------
  // What the selected rows hold of the project's data sources: -1 the
  // "DataSources" list with data sources, -2 the list without any (its
  // "DataSourceCount" 0 or missing), else how many data sources
  // ("DataSource uid=...") with at least one row below them are selected.
  int DataSourceSelectionKind() const;
  // The export entry for the selection (rows of a rich project only):
  // "Export All Data Sources" on the list, "Export Data Source" on one data
  // source, "Export Data Sources" on several; none otherwise.
  // Then the entry that deletes the selected data sources and files
  // ("Delete Data Sources", "Delete File-2", ...; grayed when nothing
  // below them can go). Both in FillMenuContext.
  // That entry: the dialog of the controls the deletion affects, and on OK
  // the rows deleted and the project's rows shown again. False when
  // nothing was deleted (no such rows, Cancel).
  bool DeleteDataSources();
  // The properties of the selected rows, in row order; the selected row's
  // alone (empty without one).
  std::vector<CProperty*> SelectedProperties() const;
  std::vector<CProperty*> SelectedRowAlone() const;

  // ---- Quick edit ---------------------------------------------------------------------------
  // Set Quick Edit (clear false): on the control's quick-edit row the
  // choice is cleared, on any other row it moves there. Clear (true): the
  // control's choice is cleared; without one the selected row is set
  // (without a selected row, the first row's control). The page is marked
  // changed and the rows are read again. False when nothing changed (no
  // control's row, a row the grid does not let the designer edit).
  bool SetQuickEdit(bool clear);
  bool IsQuickEditRow() const;

 private:
  CProperty* SelectedProperty() const;
  bool QuickEditOffered(const CProperty* row) const;
  // The parts of FillMenuContext: the mode synchronisation and the data
  // sources selected.
  void FillSyncContext(GridMenuContext& context) const;
  void FillDataSourceContext(GridMenuContext& context) const;
  // Runs a change of the control's tree as one undo step of its page (the
  // tree as it was kept by the step), then sends the tree to the control
  // and reads the rows again with the row of `select` selected.
  bool ChangeTree(mySWF& control, const std::function<CProperty*()>& change);
  // ChangeTree for a control; the project's record changed in place.
  bool ChangeList(mySWF& record, const std::function<CProperty*()>& change);
  // Sync States in Mode with several controls selected on the page: each
  // synchronises the row of the selected row's key in its own tree, all
  // as one undo step of the page.
  bool SyncStatesOfSelectedControls(CPrjItem& page, const CProperty& row);
  // After a change of the page's controls: a subpage's references follow.
  void SubpageChanged(CPrjItem& page);

  CPropertyGridRows& m_rows;
  CPropertyGridManager& m_manager;
  RichGridHost m_host;
};

}  // namespace qv::propgrid
