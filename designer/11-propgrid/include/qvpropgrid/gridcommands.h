// The list-level commands of the object-property grid without its window:
// the right-button menu built as data for the selected row, the copy and
// paste of property values through the program's property clipboard, the
// expansion of every group, and the property files (".prp") of an
// object's rows.
//
// The menu holds only entries whose commands are built here; the window
// shows the entries as they come, in order, grayed where an entry says so.
// Every command that changes an object or a page is one undo step of its
// page.
//
// Runs on the user-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvui/commands.h"
#include "qvpropgrid/gridrows.h"

namespace qv::propgrid {
class CRichGridCommands;
}

class CAnimatedObject;
class CPrjDoc;
class CResourceItem;

namespace qv::propgrid {

// Command ids of the grid.
enum GridCommandId : int {
  kGridCmdCopy = 1800,
  kGridCmdPaste = 1801,
  kGridCmdExportFile = 1802,
  kGridCmdAddMode = 1806,
  kGridCmdDeleteMode = 1807,
  kGridCmdAddFrames = 1810,
  kGridCmdDeleteFrame = 1811,
  kGridCmdDeleteAllFrames = 1813,
  kGridCmdEnableImagePreview = 1814,
  kGridCmdDisableImagePreview = 1815,
  kGridCmdAddTextItem = 1816,
  kGridCmdDeleteAllTextItems = 1817,
  kGridCmdDeleteTextItem = 1818,
  kGridCmdDeleteAllModes = 1822,
  kGridCmdImportFile = 1823,
  kGridCmdCheckBoxesOff = 1824,
  kGridCmdCheckBoxesOn = 1825,
  kGridCmdAutoColumnSize = 1826,
  kGridCmdAddBlankFrame = 1827,
  kGridCmdReplaceImage = 1828,
  kGridCmdExpandAll = 1829,
  kGridCmdCollapseAll = 1930,
  kGridCmdSettings = 1931,
  kGridCmdApplyModeOn = 1932,
  kGridCmdApplyModeOff = 1933,
  kGridCmdAddPageImages = 1934,
  kGridCmdDeletePageImage = 1935,
  kGridCmdDeleteAllPageImages = 1936,
};

struct GridMenuEntry {
  int id = 0;
  CString text;
  bool enabled = true;
  bool checked = false;
  bool operator==(const GridMenuEntry&) const = default;
};

class CGridCommands;
class CGridMenuHost;

// What the menu's conditions read beside the row's own property, and who
// runs its entries (qvpropgrid/gridmenu.h).
struct GridMenuContext {
  const CProperty* row = nullptr;  // the first selected row's property
  int line = -1;                   // its line in the grid (0: the grid's first row)
  bool pasteAccepted = false;      // the clipboard test accepts the row
  int frameCount = 0;              // the frames of the row's object
  bool singleObject = false;       // exactly one object is selected
  bool modesAllowed = true;        // the panel lets the row's object hold modes
  int modeJoin = 0;                // the mode join value of the row's state group
  bool imagePreview = false;       // the program shows the image under the pointer
  bool checkBoxes = false;         // the grid's rows carry check boxes
  bool applyMode = false;          // ticked rows go to the objects selected next
  // A rich page's rows: the XML entries, and on a control's row that may
  // be its quick-edit row "Set Quick Edit" (greyed while the setting is
  // off, checked on the control's quick-edit row).
  bool richPage = false;
  bool quickEditOffered = false;
  bool quickEditEnabled = false;
  bool quickEditRow = false;
  // A rich control's list item: whether items go before and after it, and
  // whether it may be deleted.
  bool listItemInsert = false;
  bool listItemDelete = false;
  // A rich control's mode synchronisation (CRichGridCommands::
  // GetModeSyncKind: 1 a mode, 2 a state group of a mode, 0 none), the
  // mode's number and the name of the row's state ("Normal" on the mode).
  int syncKind = 0;
  int syncMode = 0;
  CString syncName;
  // The export of a rich project's data sources: 0 none, 1 all of them,
  // 2 the one selected, 3 those selected; and the entry deleting the
  // selected data sources and files (its text; empty: none), greyed when
  // nothing below them can go.
  int dataSourceExport = 0;
  CString dataSourceDelete;
  bool dataSourceDeletable = false;
  // Who runs the entries (not read by the conditions).
  CGridCommands* commands = nullptr;
  CGridMenuHost* host = nullptr;
  // Who lends the registry the menu is built and run from (the frame's
  // one registry); empty: the menu's own actions.
  qvui::ActionLender actions;
};

// The mode join of the state group the row belongs to: the value of its
// "Mode Join" row beside the row (ids 1001, 4001, 7001, 10001 for the four
// states), 0 when there is none.
int GetModeJoinValue(const CProperty* row);

// The entries of the menu for a row, in the order the menu shows them;
// empty when there is no row.
std::vector<GridMenuEntry> BuildGridMenu(const GridMenuContext& context);

// The program's property clipboard: the copied rows, the document they
// were copied from and how many rows were selected at the copy. It lives
// as long as the program and is replaced by the next copy.
struct PropertyClipboard {
  std::unique_ptr<CProperty> root;  // "Object" (prop_list)
  CPrjDoc* document = nullptr;      // not owned
  int rowsCopied = 0;
  // A row of a scripted control: the control (not owned; looked for in
  // the document before it is used) and its kind ("#CtrlName").
  CDrawObj* scriptedControl = nullptr;
  CString scriptedKind;
};

class CGridCommands {
 public:
  CGridCommands(CPropertyGridRows& rows, CPropertyGridManager& manager, PropertyClipboard& clipboard);
  ~CGridCommands();
  CGridCommands(const CGridCommands&) = delete;
  CGridCommands& operator=(const CGridCommands&) = delete;

  // The menu for the grid's selected row, with the image preview switched
  // on or off.
  std::vector<GridMenuEntry> BuildMenu(bool imagePreview = false) const;
  // What the menu's conditions read for the grid's selected row (the
  // caller names who runs the entries).
  GridMenuContext MenuContext(bool imagePreview = false) const;
  // The commands on the rows of a rich page's controls.
  CRichGridCommands& Rich() { return *m_rich; }

  // ---- Copy and paste ----------------------------------------------------------------
  // Copies the selected row's property with its rows into the clipboard;
  // false, the clipboard kept, for the grid's first row, a hidden row or a
  // row of no document.
  bool Copy();
  // Whether the clipboard may be pasted onto the selected row.
  bool CanPaste() const;
  // Pastes the clipboard's values onto the selected row and applies them to
  // the selected objects or the page, one undo step; false when nothing
  // was pasted.
  bool Paste();
  // Ctrl+V: pastes, or says "Unable to paste property" when the clipboard
  // is empty or refuses the row.
  bool PasteFromKeyboard();

  // ---- Expansion -----------------------------------------------------------------------
  // Opens (or closes) every group of the shown tree that is not hidden; a
  // hidden group keeps its branch as it was. The manager remembers it for
  // the next build of such a tree; on a rich page so do the trees of the
  // other controls selected there.
  void ExpandAll();
  void CollapseAll();

  // ---- Frames of animations, battery and RF indicators ----------------------------------
  // On the frame list row ("#Frames"): a frame without a picture at the
  // end; every frame deleted. On a frame row: that frame deleted, the
  // frames after it moving up. Each is one undo step of the object's page;
  // a battery takes at most 6 frames and an RF indicator 2 (the manager
  // tells why it refuses another). False when nothing changed.
  bool AddBlankFrame();
  // Add Frame(s): whether the selected row is a frame list whose object
  // may take another frame (else the manager has said why), then the
  // frames of the named project images appended as one undo step. The
  // limit is that of the frames there before: a battery of five frames
  // takes three more at once.
  bool CanAddFrames();
  bool AddFrames(const std::vector<CString>& names);
  bool DeleteFrame();
  bool DeleteAllFrames();
  // Whether the object may take another frame beside its `count`.
  bool CheckFrameLimit(const CDrawObj* object, int count);

  // ---- Replacing an image --------------------------------------------------------------
  // The project image an object's image row names (its value, neither
  // empty nor "<None>"), which Replace Image replaces; null when the row
  // names none of the object's project's images.
  CResourceItem* GetImageToReplace() const;
  // Once the image took its new picture: the object's values read again,
  // the rows read back and the object drawn again.
  void ImageReplaced();

  // ---- Check boxes ------------------------------------------------------------------------
  // Check-box mode: every row carries a check box, which ticks the row's
  // property for a property file (only ticked rows are written, from the
  // whole tree) and for the apply mode. Switching reads the rows again.
  void SetCheckBoxes(bool on);
  // Apply mode (on: with check boxes): the ticked rows of the shown tree
  // go to each object selected next, one undo step each, while the grid
  // keeps showing the tree. Off ends it: the boxes go, the ticks are
  // cleared. Switching reads the rows again.
  void SetApplyMode(bool on);
  // In apply mode, the ticked rows applied to an object other than the
  // tree's; false when nothing was applied.
  bool ApplyTickedRows(CDrawObj& object);
  // Ticks or clears a row's property, and with a group every row below it;
  // a ticked row ticks the groups above it too (a file reaches a row only
  // through ticked groups).
  void SetRowChecked(int index, bool checked);

  // ---- Page images ------------------------------------------------------------------------
  // A page's images are the frames of its background animation. On the
  // page's image list ("#Images"): the named project images appended as
  // frames, the animation made when the page has none (covering the page,
  // behind its other objects, its first image becoming the page's
  // background picture). On an image row: that image deleted, the
  // animation with the page's last one. On the list: every image and the
  // animation deleted. Each is one undo step of the page; false when
  // nothing changed.
  bool CanAddPageImages() const;
  bool AddPageImages(const std::vector<CString>& names);
  bool DeletePageImage();
  bool DeleteAllPageImages();

  // ---- Text items of scrolling lists ----------------------------------------------------
  // On a list's item row group (2700): an item "Item n" appended (a scroll
  // list's with a free digital join), at most 50; every item deleted. On
  // an item's row (2701): that item deleted, the items after it moving
  // up. Each is one undo step; false when nothing changed.
  bool AddTextItem();
  bool DeleteAllTextItems();
  bool DeleteTextItem();

  // ---- Counted item lists ----------------------------------------------------------------
  // The "+" (add) and "-" of the selected row of the add-and-remove kind
  // (AddRemoveCountedItem of qvpropgrid/richgridcommands.h). A rich
  // control's list changes as one undo step of its page; any other tree
  // changes at once. The rows are read again from the tree's root with the
  // count row selected. False when nothing changed.
  bool AddRemoveListItem(bool add);

  // ---- Modes of state groups ------------------------------------------------------------
  // On a state group's mode list row ("#Modes"): the lowest free mode
  // (1 to 99) gets its state records, as one undo step, and its rows; the
  // list row is opened. Refused with a message when the object's mode join
  // is 0 or every mode is taken. On a mode row: that mode's records
  // deleted; on the list row: every mode of the group deleted; both ask
  // first and never delete the normal state. False when nothing changed.
  bool AddMode();
  bool DeleteMode();
  bool DeleteAllModes();

  // ---- Dragging rows ---------------------------------------------------------------------
  // Whether a row may be dragged: an entry of an ordered list (an
  // animation's frame, a scrolling list's text item, a page's image).
  bool CanDragRow(int index) const;
  // Whether the dragged row may be dropped on the target row: a row of the
  // same list, not the dragged row, its parent or a row below it.
  bool CanDropRow(int dragged, int target) const;
  // Moves the dragged entry next to the target's (before it when the
  // target stands higher, after it otherwise): the object's list takes the
  // new order as one undo step, and the rows are read again with the moved
  // row selected. False when nothing moved.
  bool DropRow(int dragged, int target);

  // ---- Property files ------------------------------------------------------------------
  // Whether the selected row's rows can go to or come from a property file
  // (an object's row is selected).
  bool CanUsePropertyFile() const;
  // The text of the selected row's property file: its visible rows that are
  // not locked, depth first; in check-box mode the ticked ones of its whole
  // tree.
  bool BuildPropertyFile(std::string& text) const;
  // Writes it to the path; an error text, empty when written.
  CString ExportPropertyFile(const CString& path) const;
  // Reads a property file into the selected row's tree and applies the
  // tree to the object, one undo step. A file that cannot be read or is
  // damaged changes nothing; the error text says why (empty when read).
  CString ImportPropertyFile(const CString& path);
  CString ImportPropertyText(const std::string& text, const CString& fileName);

 private:
  CProperty* SelectedProperty(int* line = nullptr) const;
  CPrjDoc* DocumentOf(const CProperty* property) const;
  // The scripted control the clipboard's row was copied from, while its
  // document still holds it; else null.
  CDrawObj* CopiedScriptedControl() const;
  void SetAllExpanded(bool expand);
  // Changes the frames of the selected row's animation (`change` answers
  // false to leave them) as one undo step, then reads the rows again with
  // the frame row of `select` selected (-1: the list row).
  bool ChangeFrames(const std::function<bool(CAnimatedObject&, int& select)>& change);
  // Changes a list's text items as one undo step, then reads the rows
  // again with the item row of `select` selected (-1: the items' row).
  bool ChangeTextItems(CDrawObj* list, const std::function<bool(int& select)>& change);
  // Removes the state records of the row's mode (`all`: of every mode of
  // its group) and shows the nearest mode below it, or the normal state.
  void RemoveModeStates(CDrawObj& object, const CProperty& row, bool all);
  // Reads the page's rows again (its image rows built anew) and selects the
  // image row of `image`, or the image list for -1.
  void ShowPageImageRows(CPrjItem& page, int image);
  // The drops of a list's text item and of a page's image: the entry at
  // `from` takes the place of the one at `to`, one undo step; a page's
  // first image is its background picture.
  bool DropTextItem(int from, int to, const CProperty* row);
  bool DropPageImage(int from, int to, const CProperty* row);
  // Rebuilds the object's rows and selects the row of `id` and `item`.
  void ShowModeRows(CDrawObj& object, int id, int item);
  // A mode added to the object for a mode list row: its state records and
  // its row below the list (null for no object, no state group or a number
  // outside 1 to 99).
  CProperty* AddListItemRow(CProperty* listRow, int item);
  // A copied mode row pasted onto a mode list row of an object without
  // that mode: the mode is added and takes the copied values, one undo
  // step. False when it is no such paste (the mode is there already: the
  // values are pasted as any row's).
  bool PasteModeRow(CProperty* target, CDrawObj& owner);

  CPropertyGridRows& m_rows;
  CPropertyGridManager& m_manager;
  PropertyClipboard& m_clipboard;
  std::unique_ptr<CRichGridCommands> m_rich;
};

}  // namespace qv::propgrid
