// The workspace trees without a window: a plain tree of items (text,
// image, bold, expanded state, children in order), and on it the project
// tree, which shows every open project with its pages, popup pages and
// folders and keeps in step with the documents through their notices.
//
// Rules the project tree keeps:
// - An item's kind is its image index (the table in the kind tests
//   below); a project item is any child of the workspace root, whatever
//   its image.
// - Folders are not stored: a page's name carries its folders as
//   bracketed prefixes, outer folder first ("[House] [Lights] Kitchen").
//   The tree builds folder items from the names and shows the page by the
//   part after its folders ("<Main page>" when nothing is left); a folder
//   that holds no page any more leaves the tree.
// - Labels are compared after cutting them before " (join:".
// - Every change of content goes through the project document (one undo
//   step per command); the tree follows the document's notices.
// - The selection is the tree's own: a list of selected items, the
//   secondary list (items that Ctrl+click or Shift+click added), the
//   caret and the anchor of Shift ranges. The window only mirrors it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvdocument/docevents.h"
#include "qvui/commands.h"
#include "qvui/msgbox.h"
#include "qvwinmodels/toolstyles.h"

class CDrawObj;
class mySWF;
class CEmbedApp;
class CObList;
class CPrjDoc;
class CPrjItem;
class CQuorvelShell;
class CWidget;
namespace qv::document {
struct CopiedRichControls;
}

namespace qv::windows {

class CPasteSpecialModel;
class CPrjTreeDragDrop;
class CPrjTreeStructure;
class CRenamePageModel;

using TreeItem = int;
inline constexpr TreeItem kNoTreeItem = 0;

// ---- A plain tree ------------------------------------------------------------------------
class CTreeModel {
 public:
  enum class InsertAt { kFirst, kLast, kSorted };

  CTreeModel();
  virtual ~CTreeModel() = default;

  // Inserts below the parent (kNoTreeItem: a top-level item). kSorted puts
  // the item before the first sibling whose text sorts after its own
  // (letter case ignored); with an `after` sibling the item goes right
  // after it.
  TreeItem Insert(TreeItem parent, const CString& text, int image, InsertAt where = InsertAt::kLast,
                  TreeItem after = kNoTreeItem);
  // Deletes the item with everything below it.
  void Delete(TreeItem item);
  void DeleteChildren(TreeItem item);
  bool Exists(TreeItem item) const { return m_items.count(item) != 0; }

  TreeItem GetParent(TreeItem item) const;
  const std::vector<TreeItem>& GetChildren(TreeItem item) const;
  const std::vector<TreeItem>& GetTopItems() const { return GetChildren(kNoTreeItem); }
  CString GetText(TreeItem item) const;
  void SetText(TreeItem item, const CString& text);
  int GetImage(TreeItem item) const;
  void SetImage(TreeItem item, int image);
  bool IsBold(TreeItem item) const;
  void SetBold(TreeItem item, bool bold);
  bool IsExpanded(TreeItem item) const;
  virtual void SetExpanded(TreeItem item, bool expanded);
  // Whether the item is the ancestor (or the item itself).
  bool IsAncestorOrSelf(TreeItem ancestor, TreeItem item) const;
  // Sorts the children of the item with the comparator (negative: the
  // first goes first); stable.
  void SortChildren(TreeItem parent, const std::function<int(TreeItem, TreeItem)>& compare);
  // The items a reader sees, top to bottom: every item whose ancestors
  // are all expanded.
  std::vector<TreeItem> VisibleItems() const;
  // Grows with every change, so that a window knows when to show again.
  unsigned GetRevision() const { return m_revision; }
  // Told after every change of an item, the shape or the selection (the
  // window that shows the tree follows; it must not change the tree from
  // there). One watcher; an empty function stops it.
  void SetChangeWatcher(std::function<void()> watcher) { m_changed = std::move(watcher); }

 protected:
  void Touch() {
    ++m_revision;
    if (m_changed) m_changed();
  }

 private:
  struct Node {
    TreeItem parent = kNoTreeItem;
    CString text;
    int image = 0;
    bool bold = false;
    bool expanded = false;
    std::vector<TreeItem> children;
  };
  std::map<TreeItem, Node> m_items;  // kNoTreeItem: the invisible top
  TreeItem m_next = 1;
  unsigned m_revision = 0;
  std::function<void()> m_changed;
};

// ---- Context menus as data ------------------------------------------------------------------
// The extension of a path with its dot, upper-cased ("" without one).
CString UpperExtension(const CString& path);

struct CTreeMenuEntry {
  // kDefault: the menu's default entry (a kind's default style), shown bold.
  enum Flags : UINT { kGrayed = 1, kChecked = 8, kSeparator = 0x800, kDefault = 0x1000 };
  UINT id = 0;
  CString text;
  UINT flags = 0;
  std::vector<CTreeMenuEntry> children;  // a submenu when not empty
  // A command entry (grayed, checked as asked) and a separator.
  static CTreeMenuEntry Command(UINT id, const char* text, bool grayed = false, bool checked = false) {
    CTreeMenuEntry entry;
    entry.id = id;
    entry.text = text;
    entry.flags = (grayed ? kGrayed : 0u) | (checked ? kChecked : 0u);
    return entry;
  }
  static CTreeMenuEntry Line() {
    CTreeMenuEntry entry;
    entry.flags = kSeparator;
    return entry;
  }
  bool IsSeparator() const { return (flags & kSeparator) != 0; }
  bool IsGrayed() const { return (flags & kGrayed) != 0; }
  bool IsChecked() const { return (flags & kChecked) != 0; }
  bool IsDefault() const { return (flags & kDefault) != 0; }
};

// A tree's context menu as actions and conditions: each item names an
// action of the tree's registry (or is a separator, id 0, or makes entries
// of its own), with the condition it is in the menu under, those it is
// greyed and checked under, and the text it shows where that is not the
// action's label. The context is what the tree's conditions look at.
template <class Context>
struct TreeMenuItem {
  UINT id = 0;
  std::function<bool(const Context&)> shown, grey, check;
  std::function<CString(const Context&)> text;
  std::function<void(Context&, std::vector<CTreeMenuEntry>&)> generate;
};
// The entries of the items shown under the context, in their order.
template <class Context>
std::vector<CTreeMenuEntry> BuildTreeMenu(const std::vector<TreeMenuItem<Context>>& items,
                                          const qvui::CommandRegistry& actions, Context& context) {
  std::vector<CTreeMenuEntry> menu;
  for (const TreeMenuItem<Context>& item : items) {
    if (item.shown && !item.shown(context)) continue;
    if (item.generate) {
      item.generate(context, menu);
    } else if (item.id == 0) {
      menu.push_back(CTreeMenuEntry::Line());
    } else {
      const qvui::CommandInfo* action = actions.Find(item.id);
      const CString label = item.text ? item.text(context) : CString(action ? action->label.c_str() : "");
      menu.push_back(CTreeMenuEntry::Command(item.id, label.GetString(), item.grey && item.grey(context),
                                             item.check && item.check(context)));
    }
  }
  return menu;
}

// The box a refused tree key shows, caption and text: "Warning" /
// "Invalid Selection!", or, while Kelvo Graphics controls are copied,
// "Information!" / "Set focus to the page layout to paste a control." while
// the program's rich clipboard holds controls.
std::pair<CString, CString> InvalidSelectionWarning(const qv::document::CopiedRichControls& copied);

// ---- What the project tree asks of the program ---------------------------------------------
class IPrjTreeHost {
 public:
  virtual ~IPrjTreeHost() = default;
  // Shows the page in its editor.
  virtual void OpenPageView(CPrjDoc& document, CPrjItem& page) = 0;
  // Whether the page's editor has loaded (a queued page then leaves the
  // open queue).
  virtual bool IsPageViewLoaded(CPrjItem& /*page*/) { return false; }
  // A refused key: one beep and the "Warning" / "Invalid Selection!" box.
  virtual void WarnInvalidSelection() = 0;
  // A drop inside one project: "Copy Selected Item(s)" (1724), "Move
  // Selected Item(s)" (1725), or 0 when the menu was dismissed.
  virtual UINT ChooseCopyOrMove() = 0;
  // Starts the in-place edit of the item's label.
  virtual void EditLabel(TreeItem item) = 0;
  // Runs a command of the main frame on the current project (new
  // project, open, close, save, save as, compile: the tree's ids).
  virtual void RunFrameCommand(UINT id) = 0;
  // The save-to-template dialog: the template's name and folder, nothing
  // for Cancel (without windows there is no dialog: Cancel).
  virtual std::optional<std::pair<CString, CString>> AskTemplateNameAndFolder() { return std::nullopt; }
  // The question box of three buttons: 6 for the first, 7 for the
  // second, IDCANCEL for Cancel.
  virtual int AskAddOrReplace(const CString& /*message*/, const CString& /*first*/, const CString& /*second*/) {
    return IDCANCEL;
  }
  // The "Workspace Search" dialog for the project: the search kind and its
  // text; nothing for Cancel (without windows: Cancel).
  virtual std::optional<std::pair<int, CString>> AskSearch(CPrjDoc& /*document*/) { return std::nullopt; }
  // "Scan Theme" for the project (without windows: nothing).
  virtual void ScanTheme(CPrjDoc& /*document*/) {}
  // "Objects Missing Style" for the project (without windows: nothing).
  virtual void SearchMissingStyle(CPrjDoc& /*document*/) {}
  // The page-template manager: 1 "Add Page(s)", 2 "Edit Template Pages",
  // 0 cancelled, with the chosen previews, the template extension and the
  // "Include Subpages" setting (without windows: cancelled).
  struct PageTemplateChoice {
    int result = 0;
    std::vector<CString> previews;
    CString extension;
    bool includeSubpages = true;
  };
  virtual PageTemplateChoice RunPageTemplateManager() { return {}; }
  // The "Paste Special" dialog for the model's project: true for OK (the
  // model has stored the join offsets); without windows: Cancel.
  virtual bool RunPasteSpecial(CPasteSpecialModel& /*model*/) { return false; }
  // The rename dialog ("Rename Widget", "Rename Page", ...): true for OK
  // (the model holds the accepted name); without windows: Cancel.
  virtual bool RunRenameDialog(CRenamePageModel& /*model*/) { return false; }
  // The file dialog for a device configuration file: its path, or
  // "<None>" for Cancel (without windows: "<None>").
  virtual CString SelectDspFileToAdd() { return "<None>"; }
  // The tree's window takes the keyboard focus and shows the tree as the
  // model holds it now.
  virtual void FocusTree() {}
};

// ---- The project tree ---------------------------------------------------------------------
class CPrjTreeModel : public CTreeModel, public qv::document::CDocumentListener {
 public:
  // Images (the kind of an item).
  enum Image {
    kImageRoot = 1,
    kImageProject = 2,
    kImagePage = 6,
    kImageFirstPage = 8,
    kImagePreviewPage = 9,
    kImagePageNoCompile = 10,
    kImagePreviewNoCompile = 11,
    kImagePageWarning = 12,
    kImageSubpage = 13,
    kImagePreviewSubpage = 15,
    kImageSubpageNoCompile = 16,
    kImagePreviewSubpageNoCompile = 17,
    kImageSubpageWarning = 20,
    // A reference of an ordinary page shows 19 while the canvas may pick
    // it and 18 when not; a rich page's 19 while shown and 18 when hidden.
    kImageReference = 18,
    kImageVisibleReference = 19,
    kImageBrokenReference = 46,
    kImageEmbeddedAppsBranch = 21,
    kImageEmbeddedAppsBranchOpen = 22,
    kImagePopupBranch = 23,
    kImagePopupBranchOpen = 24,
    kImagePopupWindow = 29,
    kImagePopupWindowJoin = 30,
    kImageSystemBar = 36,
    kImageWidgetsBranch = 47,
    kImageWidgetsBranchOpen = 48,
    kImageWidget = 49,
    kImageWidgetNoCompile = 50,
    kImageFolder = 53,
    kImageFolderOpen = 54,
    kImagePlaceholder = 55,
    kImageDockingRelease = 62,
    kImageWindowLayout = 63,
    kImageWindowLayoutBranch = 64,
    kImageWindowLayoutNoCompile = 65,
    kImageDefaultWindowLayout = 66,
    kImagePageGroupsBranch = 67,
    kImagePageGroupsBranchOpen = 68,
    kImagePageGroup = 69,
    kImagePageGroupOpen = 70,
    kImageGroupMember = 71,
    kImageCount = 72
  };
  // The drop cursors GetDropAction answers.
  enum DropCursor { kCursorCopy = 2, kCursorMove = 3, kCursorRefused = 4, kCursorLink = 5 };
  // The drop actions of page groups: pages added to a group, the
  // indicator page or members dropped on a group, a member moved to
  // another member's place.
  enum GroupDropAction { kDropPagesOnGroup = 7, kDropOnGroup = 8, kDropMoveMember = 9 };
  // Context-menu command ids.
  enum Command : UINT {
    kCmdNewProject = 1645,
    kCmdOpenProject = 1646,
    kCmdImportArchive = 1786,
    kCmdToggleToolTips = 1647,
    kCmdClose = 1648,
    kCmdSave = 1649,
    kCmdProjectProperties = 1651,
    kCmdElapsedTime = 1652,
    kCmdOpenNextQueuedPage = 1654,
    kCmdCreatePopupWindow = 1684,
    kCmdExportArchive = 1782,
    kCmdExportArchiveWithQvz = 1783,
    kCmdRunQuietBackup = 1787,
    kCmdImportDevices = 1790,
    kCmdUpdateThemes = 1784,
    kCmdUpdateSelectedControls = 1771,
    kCmdUpdateProjectXsd = 1774,
    kCmdUpdateAllControls = 1777,
    kCmdRotatePage = 1781,
    kCmdResetRotatedPage = 1780,
    kCmdResetRotatedProject = 1779,
    kCmdConvertToKelvo = 1776,
    kCmdSaveAs = 1650,
    kCmdDeletePages = 1657,
    kCmdMarkFirst = 1659,
    kCmdPreviewPage = 1660,
    kCmdCopyPages = 1661,
    kCmdCopyObjects = 1662,
    kCmdDeleteObjects = 1658,
    kCmdPasteObjects = 1664,
    kCmdOpenSourceSubpage = 1683,
    kCmdPastePages = 1663,
    kCmdPasteSpecialPages = 1715,
    kCmdPageProperties = 1665,
    kCmdRename = 1668,
    kCmdDontCompile = 1669,
    kCmdCompile = 1671,
    kCmdSortCreation = 1672,
    kCmdSortZtoA = 1673,
    kCmdSortAtoZ = 1674,
    kCmdSortPageType = 1675,
    kCmdSortJoin = 1716,
    kCmdNewFolder = 1721,
    kCmdDeleteFolder = 1722,
    kCmdShowFolders = 1723,
    kCmdSearch = 1726,
    kCmdScanTheme = 1744,
    kCmdSetDefaultState = 1737,
    kCmdSetInactiveState = 1738,
    kCmdSetActiveState = 1739,
    kCmdSearchMissingStyle = 1749,
    kCmdCreateWindowLayout = 1727,
    kCmdCopySelected = 1724,
    kCmdMoveSelected = 1725,
    // New Page and New Subpage (under their theme-style submenus), apart
    // from the page view's tool switches.
    kCmdNewPage = 1792,
    kCmdNewSubpage = 1793,
    kCmdSavePagesToTemplate = 1733,
    kCmdPageTemplates = 1734,
    kCmdTemplateEditing = 1735,
    kCmdCreatePageGroup = 1751,
    kCmdRenamePageGroup = 1752,
    kCmdDeletePageGroup = 1753,
    kCmdRemoveFromPageGroup = 1754,
    kCmdOpenPageGroupEntry = 1755,
    kCmdOpenPages = 1791,
    kCmdShowControlsZOrder = 1778,
    kCmdPageLocked = 1712,
    kCmdRefVisible = 1676,
    kCmdRefPickable = 1685,
    kCmdShowAllRichRefs = 1772,
    kCmdHideAllRichRefs = 1773,
    kCmdSortByZOrder = 1678,
    kCmdSortRefsAlphabetically = 1679,
    kCmdObjectProperties = 1682,
    kCmdMarkAdditive = 1680,
    kCmdSetDefaultLayout = 1728,
    kCmdMarkExclusive = 1681,
    // A widget's Don't Compile, apart from the page view's Show Navigation.
    kCmdWidgetDontCompile = 1794,
    kCmdAppLocked = 1713,
    kCmdAppProperties = 1686,
    kCmdWidgetProperties = 1717,
    kCmdCreateWidget = 1718,
    kCmdDeleteWidgets = 1719,
    kCmdRenameWidget = 1720,
    kCmdPageCount = 7
  };

  CPrjTreeModel(CQuorvelShell& shell, IPrjTreeHost* host);
  ~CPrjTreeModel() override;

  // ---- Items ----------------------------------------------------------------------------
  TreeItem GetRootItem() const { return m_root; }
  // Attaches an opened project (its item with its pages) and detaches a
  // closed one; SyncProjects does both for the program's project list.
  TreeItem AddProject(CPrjDoc& document);
  void RemoveDocument(CPrjDoc& document);
  void SyncProjects();
  // The project's item selected and collapsed, the tree listed anew and
  // its window focused (the shell's tree asks for it).
  void FocusProjectCollapsed(CPrjDoc& project);
  // Detached (while the program works hidden for the configuration tool)
  // the tree holds no project and follows none; attached again it shows
  // every open one.
  void SetDetached(bool detached);
  bool IsDetached() const { return m_bDetached; }
  TreeItem GetProjectItemOf(const CPrjDoc* document) const;
  // Marks the project's item as the current project (bold), as the
  // application's active project (nothing else changes).
  void MarkCurrentProject(const CPrjDoc* document);
  TreeItem GetPageItem(const CPrjItem* page) const;
  CPrjDoc* GetProjectOfItem(TreeItem item) const;
  // The page of a page or popup-page item; null for any other.
  CPrjItem* GetPageOfItem(TreeItem item) const;

  bool IsRootItem(TreeItem item) const { return item != kNoTreeItem && item == m_root; }
  bool IsProjectItem(TreeItem item) const { return item != kNoTreeItem && GetParent(item) == m_root; }
  // The kind tests: false for the root and for project items.
  bool IsPageItem(TreeItem item) const;
  bool IsPopupPageItem(TreeItem item) const;
  bool IsPopupWindowItem(TreeItem item) const;
  bool IsWindowLayoutItem(TreeItem item) const;
  bool IsAnyFolderItem(TreeItem item) const;
  bool IsPlaceholderItem(TreeItem item) const;
  bool IsFirstPageItem(TreeItem item) const;
  bool IsBranchItem(TreeItem item) const;
  // An item of a subpage reference placed on a page (below the page).
  bool IsObjectItem(TreeItem item) const;
  // The subpage reference of an object item; null for any other item.
  CDrawObj* GetObjectOfItem(TreeItem item) const;
  TreeItem GetObjectItem(const CDrawObj* object) const;
  // The label and image of a reference's item: "Keypad (join:5, left:0,
  // top:120)"; a reference whose subpage is not in the project reads
  // "Keypad (No source subpage)" with image 46.
  CString GetReferenceLabel(const CDrawObj& reference) const;
  int GetReferenceImage(const CDrawObj& reference) const;
  // A rich page's subpage reference below its page: "Keypad (join: 12,
  // top: 40, left: 30, Z: 2)" from its tree's rows (only the name without
  // a tree), image 19 while it is visible, else 18. The record of an item
  // (null for any other item).
  static CString GetRichReferenceLabel(const mySWF& reference);
  mySWF* GetRichReferenceOfItem(TreeItem item) const;
  // The item of a rich page's reference record (0 when none shows it).
  TreeItem GetRichReferenceItem(const mySWF* reference) const;
  // The search of "Search...": below the item, every page, popup page and
  // object item (and what folders and the popup-window and window-layout
  // branches hold) is tested by the kind of the search dialog (1 the
  // label holds the lower-cased text, 2 the first page, 3 a page with a
  // warning, 4 the preview page, 5 a reference without its subpage, 6 a
  // page holding an object of the type named); a match is shown bold with
  // its branch opened, a tested item that does not match loses its bold.
  // True when anything matched.
  bool HighlightMatches(TreeItem item, int kind, const CString& text);

  // The project item that holds the item (the item itself for a project
  // item); kNoTreeItem for the root and items of no known kind.
  TreeItem GetProjectItem(TreeItem item) const;

  // The image a page's item carries.
  int GetPageImage(const CPrjItem& page) const;
  // The image the tree shows for a page item, widget, embedded
  // application or subpage reference (its item's, or the one it would
  // get); -1 for anything else.
  int GetImageOfItem(const CObject& item) const;
  // The program's icon number of a tree image (0 for no image), and
  // whether the icon is one of the two warning icons.
  static int GetIconIdOfImage(int image);
  static bool IsFlaggedIconId(int iconId);
  // The label of a page's item.
  CString GetPageLabel(const CPrjItem& page) const;
  // The folders a page name holds, outer first; empty for a name that
  // holds none or holds "[" without "]" (or the reverse).
  static std::vector<CString> FolderPathOfName(const CString& name);
  // The part of a name after its folders, leading blanks removed.
  static CString OwnNameOf(const CString& name);
  // A label cut before the blank that precedes "(join:".
  static CString CutJoin(const CString& label);
  // The path text of an item inside its folders: "[House] [Lights]
  // Kitchen" for a page shown as Kitchen in Lights in House; empty for
  // the root, a project item and a branch. The stop item ends the walk
  // upward after it.
  CString GetItemPathText(TreeItem item, TreeItem stop = kNoTreeItem) const;

  // ---- Sorting --------------------------------------------------------------------------
  // 0 creation, 1 A-Z, 2 Z-A, 3 page type, 5 join number.
  int CompareItems(TreeItem a, TreeItem b, int mode) const;
  int GetPageSortMode(const CPrjDoc* document) const;
  void SortPages(CPrjDoc& document, int mode);

  // ---- Folders shown ----------------------------------------------------------------------
  bool IsShowingFolders() const { return m_bShowFolders; }
  // The theme style items of the last context menu (New Page, New
  // Subpage).
  const qv::windows::CStyleMenus& GetStyleMenus() const { return m_styleMenus; }
  void SetShowFolders(bool show);

  // ---- Tool tips ------------------------------------------------------------------------
  // Whether the trees show the tool tip of the item under the pointer
  // (the application INI's [ProjectTree] ToolTip, "1" by default); Ctrl+T
  // and "Show Tree Tooltip" switch it and store it.
  bool IsShowingToolTips() const;
  void ToggleToolTips();
  // The tool tip of an item: its path text inside its folders, or its
  // label for items without one.
  CString GetToolTipText(TreeItem item) const;

  // ---- Selection ------------------------------------------------------------------------
  const std::vector<TreeItem>& GetSelection() const { return m_selected; }
  const std::vector<TreeItem>& GetSecondarySelection() const { return m_secondary; }
  TreeItem GetCaret() const { return m_caret; }
  TreeItem GetFirstSelected() const { return m_selected.empty() ? kNoTreeItem : m_selected.front(); }
  bool IsSelected(TreeItem item) const;
  void ClearSelection();
  // Adds the item: a folder, once a folder has been selected before, adds
  // every page below it instead (and becomes the caret). True when added.
  bool AddToSelection(TreeItem item);
  void DeselectItem(TreeItem item);
  // The selection made the item alone, which becomes the caret.
  void SelectOnly(TreeItem item);
  // With the item's project's hard-key manager open, the manager shows
  // the keys of the item's page (a project item: the project's keys).
  void SyncHardKeyManager(TreeItem item);
  // A subpage reference moved in its page's stacking order: while its
  // page is open in the tree, its item becomes the one selected item.
  void ReselectSubpageRefItem(CDrawObj* reference);
  // Mouse: a left button down on an item (kNoTreeItem: on no item) with
  // the keys held, and the button up. A click on an item already selected
  // keeps the selection until the button comes up (a drag of all may
  // follow); without a drag it shrinks to the item then.
  void OnLeftDown(TreeItem item, bool ctrl, bool shift);
  void OnLeftUp(TreeItem item);
  // A right button down: the item becomes the caret (and the selection
  // when it was not selected).
  void OnRightDown(TreeItem item);
  // While the configuration tool drives the program it hears what a click
  // or an opening picked: a page, an embedded application, a widget;
  // nothing for an object's item; otherwise that nothing is selected.
  void NotifySelection(TreeItem item) const;
  // The Up and Down keys move the caret over the visible items (with
  // Shift the selection grows from the anchor).
  void OnArrowKey(bool down, bool shift);
  // The current project: the one of the caret item, shown bold.
  CPrjDoc* GetCurrentProject() const;
  // Opening and closing a folder or branch changes its image too.
  void SetExpanded(TreeItem item, bool expanded) override;

  // ---- What the selection allows ----------------------------------------------------------
  bool IsActive() const { return m_bActive; }
  void SetActive(bool active) { m_bActive = active; }
  bool CanCopyPages() const;
  bool CanDeletePages() const;
  bool CanRenameHitItem() const;
  bool CanMarkFirstPage() const;
  bool IsSinglePasteTarget() const;
  // Every selected item is an object item, all of one page (their page,
  // else null).
  CPrjItem* GetPageOfSelectedObjects() const;
  bool CanCopyObjects() const { return GetPageOfSelectedObjects() != nullptr; }

  // ---- Subpage references -----------------------------------------------------------------
  // The reference's property dialog (a reference to a popup window edits
  // the popup's page properties), one undo step of its page when
  // confirmed; 0 when the item is no reference or its page is locked.
  int ShowObjectProperties(TreeItem item);
  // Whether every selected reference is visible, and the selected
  // references shown or hidden (one undo step of their page).
  // Whether every selected reference is shown, and showing or hiding them
  // (a rich page's references through its container, which shows the
  // change at once; others as one undo step of the page).
  bool AreSelectedRefsVisible() const;
  int SetSelectedRefsVisible(bool visible);
  // Whether every selected reference of an ordinary page may be picked on
  // the canvas, and making them pickable or not (their page gives them the
  // flag; their items' images follow). 0 on a rich page or a locked one.
  bool AreSelectedRefsPickable() const;
  int SetSelectedRefsPickable(bool pickable);
  // "Show all subpage refs" / "Hide all subpage refs" of a rich page: every
  // reference item of the first selected item's page is selected, then
  // shown or hidden.
  int SetAllRichRefsVisible(bool visible);
  // Deletes the selected references of a rich page from its container as
  // one undo step of the page; the page's item becomes the selection.
  int DeleteSelectedRichRefs(CPrjItem& page);
  // Copies the selected references of a rich page into the program's
  // copied controls, as the page's own Copy does (the page need not be
  // open).
  int CopySelectedRichRefs(CPrjItem& page);
  // Pastes the copied controls onto a rich page, opening its view when it
  // has none: the page's own paste, one undo step of the page. The page's
  // item is expanded and selected.
  int PasteRichControls(CPrjItem& page, TreeItem pageItem);
  // The one selected reference of a rich page moved just above the target
  // reference in the page's stacking order (in its container too while the
  // page is shown), as one undo step of the page.
  int ReorderRichRefs(CPrjItem& page, TreeItem target);
  // The subpage references selected in the tree are the ones selected on
  // their page while its view is open (a rich page's in its container;
  // on another page the visible ones, which its view marks).
  void ShowSelectedObjectsOnPage() const;
  // How the page's reference items are ordered: 0 as the page stacks the
  // references, 1 by their labels.
  int GetObjectSortMode(TreeItem pageItem) const;
  int SetObjectSortMode(TreeItem pageItem, int mode);

  // How selected subpages show beside others (panel codes 3 and 4): every
  // selected item a subpage of one project; the state of the two entries
  // (0 all additive, 1 all exclusive, -1 mixed); the mode set on all of
  // them as one undo step.
  bool CanMarkAdditiveExclusive() const;
  int GetAdditiveExclusiveState() const;
  int SetSelectedSubpagesAdditive(bool additive);

  // ---- Embedded applications and widgets ------------------------------------------------
  // Below its project item a project shows its embedded applications (in
  // "Embedded Applications", on panels that offer them) and its widgets
  // (in "Widgets"); the branches follow the project's lists.
  bool IsEmbeddedAppItem(TreeItem item) const;
  bool IsWidgetItem(TreeItem item) const;
  // The image of an application type (0 for a type without one), and
  // back (-1 for an image of no application).
  static int GetEmbeddedAppImage(int type);
  static int GetEmbeddedAppType(int image);
  CEmbedApp* GetEmbeddedAppOfItem(TreeItem item) const;
  CWidget* GetWidgetOfItem(TreeItem item) const;
  TreeItem GetEmbeddedAppItem(const CEmbedApp* app) const;
  TreeItem GetWidgetItem(const CWidget* widget) const;
  // The commands: a widget made with the name the designer gives, the
  // selected widgets deleted (after the question), the widget renamed
  // (its widget objects on the pages follow), the selected widgets'
  // compile flag switched, an application's lock switched.
  int CreateWidget(TreeItem item);
  int DeleteSelectedWidgets();
  int RenameWidget(TreeItem item);
  int SetSelectedWidgetsCompile(bool compile);
  bool AreSelectedWidgetsCompiled() const;
  // The properties of the item's application (not while it is locked) or
  // widget, one undo step of the project when confirmed; 1 when shown.
  int ShowEmbeddedAppProperties(TreeItem item);
  int ShowWidgetProperties(TreeItem item);
  bool IsEmbeddedAppLocked(TreeItem item) const;
  int SetEmbeddedAppLocked(TreeItem item, bool locked);
  // The preview submenus of a page: "Preview Embedded App" (ids 71 to 90
  // by application type), "Preview Popup Windows" (from 91) and "Preview
  // Widget" (from 142), each entry checked while the page shows it; a
  // chosen entry opens the page and puts the object on it, or takes it
  // off (one undo step of the page). The command id of an application
  // type (0 for a type without one).
  void AppendPreviewMenus(std::vector<CTreeMenuEntry>& menu, TreeItem hit);
  bool RunPreviewCommand(UINT id);
  static UINT GetPreviewCommandOfType(int type);
  // While the configuration tool is attached, the project's entries of the
  // tool of the group (1 at the top of a page's menu, 0 at its end),
  // numbered as in the page views' menus; a chosen one tells the tool its
  // index.
  void AppendToolEntries(std::vector<CTreeMenuEntry>& menu, const CPrjDoc* document, int group) const;
  bool RunToolEntry(UINT id);

  // ---- Folder placeholders --------------------------------------------------------------
  // A folder the tree's own commands emptied (a page deleted or moved out
  // of it) stays, kept by an empty placeholder page named with the folder
  // path; a placeholder that has company again is deleted (from the undo
  // history too). The tree's commands run it when they end.
  void TidyFolderPlaceholders();

  // ---- Page locking ---------------------------------------------------------------------
  // A locked page is not opened, renamed, edited or deleted from the tree
  // and takes no drop; "&Page Locked" switches it.
  bool IsPageLocked(const CPrjItem& page) const;
  int SetPageLocked(TreeItem item, bool locked);
  int GetLockedPageCount() const { return m_nLockedPages; }
  // Whether a page below the item (a folder) is locked.
  bool HasLockedPageBelow(TreeItem item) const;

  // ---- Commands -------------------------------------------------------------------------
  // The keys (Ctrl+C, Ctrl+V, Delete, Enter, Ctrl+Z, Ctrl+Y, F2, Ctrl+F,
  // F12, Ctrl+N, Ctrl+O, Ctrl+P): true when the key was the tree's. A
  // refused key warns through the host.
  bool OnKey(int key, bool ctrl, bool shift);
  int CopySelection();
  int Paste();
  // Paste Special: the pages on the clipboard go below the paste target
  // with their joins moved by the offsets the designer gives.
  int PasteSpecial();
  // The pages on the clipboard into the paste target's project and folder.
  int PastePagesBelowTarget(bool offsetJoins);
  // "Enable Template Editing" of a template project: switches its editing;
  // switched off with changes, it asks whether to save them first.
  int ToggleTemplateEditing();
  int DeleteSelection();
  int OpenSelection();
  int ShowProperties();
  int Undo();
  int Redo();
  int RenameHitItem();
  // The end of an in-place edit of the item's label: true when the
  // document took the new name (a page, or a folder with every page
  // below it, as one undo step).
  bool OnEndLabelEdit(TreeItem item, const CString& text);
  // A double click on the item.
  void OnDoubleClick(TreeItem item);
  // The context menu for a right click on the item, and its commands.
  std::vector<CTreeMenuEntry> BuildContextMenu(TreeItem hit);
  // The menu as actions and conditions: the tree's actions (the menu's ids,
  // their names and texts; each runs through RunCommand) and the items of
  // the menu in their order (TreeMenuItem). BuildContextMenu walks the
  // items over the hit item's situation (a MenuContext).
  struct MenuContext;
  using MenuItem = TreeMenuItem<MenuContext>;
  // How the menu's actions find the menu's situation in the context their
  // registry runs them with (null: the tree's menu is not open; its
  // actions are greyed then and do nothing).
  using MenuReach = MenuContext* (*)(const void* context);
  // The records of the menu's actions over the situation the reach finds
  // (the frame's one registry holds them); MenuActions holds them over a
  // bare MenuContext, for a tree no frame lends its registry to.
  static std::vector<qvui::CommandInfo> MenuActionRecords(MenuReach reach);
  static const qvui::CommandRegistry& MenuActions();
  static const std::vector<MenuItem>& MenuItems();
  // The registry the menu is built and run from, lent around the menu's
  // situation (the frame's one registry); empty: the menu's own.
  void SetMenuActions(qvui::ActionLender lender) { m_menuActions = std::move(lender); }
  // Runs an entry the menu offered: its action through the registry, an
  // entry the menu made of its own (previews, theme styles, the
  // configuration tool's) through RunCommand.
  bool RunMenuEntry(UINT id);
  bool RunCommand(UINT id);

  // ---- Page groups ------------------------------------------------------------------------
  // On panels with page groups (and outside wizard mode) every project
  // has a "Page Groups" branch: first the indicator page
  // "PageGroupIndicator" (when the project has it and the panel shows
  // indicators), then one item per group in the project's order, each with
  // its pages as members (and below each member its indicator, on panels
  // that show indicators). The branch follows the document's groups.
  bool HasPageGroups(const CPrjDoc* document) const;
  TreeItem GetPageGroupsBranch(const CPrjDoc* document) const;
  bool IsPageGroupsBranch(TreeItem item) const;
  bool IsPageGroupItem(TreeItem item) const;
  bool IsGroupMemberItem(TreeItem item) const;
  // A group member, or an indicator item below the branch (the indicator
  // page's item or a member's indicator).
  bool IsPageGroupEntryItem(TreeItem item) const;
  bool IsIndicatorPageItem(TreeItem item) const;
  // The page an entry stands for (by its label); null for other items.
  CPrjItem* GetPageOfGroupEntry(TreeItem item) const;
  bool AreAllSelectedGroupEntries() const;
  // The commands, each one undo step: a group of the selected pages (or
  // an empty one), the group renamed or deleted, the selected members
  // taken out of their groups, the selected entries' pages opened.
  int CreatePageGroup(TreeItem item);
  int RenamePageGroup(TreeItem groupItem);
  int DeletePageGroups();
  int RemoveFromPageGroups();
  int OpenPageGroupEntries();
  // Whether the dragged item may go onto the group: fewer than six pages
  // in it, or the indicator page, which may always go.
  bool CanDropOnGroup(TreeItem dragged, TreeItem groupItem) const;

  // ---- Page templates ---------------------------------------------------------------------
  // The selected pages saved as a template project in the folder the
  // save-to-template dialog names ("<folder>/<name>.qvt", a new one or an
  // existing one added to or replaced), with the pictures of each page in
  // "<folder>/<name>-Images" ("<page>{<NAME>.qvt}D.jpg", "...I.jpg",
  // "...A.jpg") and a reference file "<page>.ref" for each page that
  // shows subpages (whose subpages come along when the designer agrees).
  int SavePagesToTemplate();
  // The reference file of the page in the preview folder: its subpages
  // (their names in the target when pages are added to one) once each;
  // every subpage is added to `seen` once. 1 when a file was written.
  int WriteReferenceFile(CPrjItem& page, std::vector<CString>& seen, const CString& previewFolder, CPrjDoc* target);
  // "Page from Template...": the page-template manager for the caret's
  // project (the only open one when no item is chosen); its choice adds
  // the pages or opens them for editing. 0 when the command is refused.
  int ShowPageTemplates();
  // The previews' pages (".../<file>-Images/<page>{<FILE>.qvt}D.jpg")
  // pasted into the project, each template opened while its pages are
  // copied; a first difference of page size is asked about once. The
  // pages added.
  int AddTemplatePages(CPrjDoc& project, const std::vector<CString>& previews);
  // The previews' pages opened in their templates, which stay open with
  // template editing on. The pages opened.
  int OpenTemplatePages(const std::vector<CString>& previews, const CString& extension);
  // The previews of every page of a template or project file, written
  // into the folder of its name and "-Images" (and, when asked, the
  // reference files of pages that show subpages); the project is closed
  // unsaved. `step` is told each page and may stop the run. 0 when done,
  // 1 after a failure (told) or a stop.
  int CreateTemplatePreviews(const CString& path, bool writeReferences,
                             const std::function<bool(const CString&)>& step = nullptr);
  // The developers' "Set Default State" (0), "Set Inactive State" (1) and
  // "Set Active State" (2): every object of the item's project shows that
  // state (0: the state it was read with; 1: inactive, legends kept; 2:
  // active), under a progress window that may stop it; the project is not
  // marked modified. The state becomes the one the menu checks. 0 without
  // a project (told).
  int ApplyObjectState(TreeItem root, int state);
  int GetDefaultStateMode() const { return m_nDefaultStateMode; }

  // "Import Devices...": a device file chosen in the file dialog goes into
  // the first selected item's project (".dsx" files only).
  int ImportDevices();
  // "Update Themes": the first selected item's project reads the installed
  // themes and controls again.
  int UpdateThemes();
  // "&Update Selected Controls" (extra functions): the project's rich
  // controls marked for update, the selected pages opened, then every
  // marked control rebuilt from the library's files.
  int UpdateSelectedControls();
  // Kelvo Graphics pages of panels that turn (compiler type 16): whether
  // the item's page is loaded in its editor and may show its other layout.
  bool CanRotatePageOfItem(TreeItem item) const;
  // "Rotate Page" / "Rotate Subpage": the page's editor comes forward and
  // the frame's rotate command turns it.
  int RotatePage();
  // "Reset Rotated Page Layout" / "Reset Rotated Subpage Layout": after
  // the question the page's rotated layout is discarded (the page shows
  // its primary layout, the controls their default rotated places).
  int ResetRotatedPageLayout();
  // "Convert to Kelvo Graphics": the project of the first item is rebuilt as
  // a new rich-page project (the new-project dialog picks its panel); the
  // new project is saved and closed (or, cancelled, deleted), the source
  // project closed unless the conversion keeps it. 1 when a new project
  // was made.
  int ConvertToKelvoGraphics();
  // Whether the project is offered the conversion.
  static bool CanConvertToKelvoGraphics(const CPrjDoc* document);

  // The drags inside the tree, files dropped on it and drops on a page view.
  CPrjTreeDragDrop& DragDrop() { return *m_dragDrop; }
  const CPrjTreeDragDrop& DragDrop() const { return *m_dragDrop; }
  // The item the last click or key was on.
  TreeItem GetDragItem() const { return m_dragItem; }

  // The projects' notices.
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override;

  // Pages of Kelvo Graphics projects open one at a time: a double-clicked
  // page waits in the open queue (once), the first at once; each step
  // (command 1654, posted on every tick of the program's page-opening
  // timer) opens the head entry when the page opened before has loaded,
  // or when it has waited more than 8 steps. An entry leaves the queue
  // when its page has loaded, or when the queue is cleared (the memory or
  // open-page limit reached).
  void QueuePageToOpen(CPrjItem& page);
  void ClearOpenQueue();
  void OpenNextQueuedPage();
  void RemoveLoadedFromOpenQueue();
  std::vector<CPrjItem*> GetOpenQueue() const;

 private:
  struct Project {
    TreeItem item = kNoTreeItem;
    std::map<CPrjItem*, TreeItem> pages;
    std::map<CPrjItem*, CString> names;  // the name each item was made for
    std::map<CPrjItem*, int> order;      // creation order
    int nextOrder = 0;
    int sortMode = 0;
    // What the "Page Groups" branch shows: the groups, the indicator page
    // and whether members show indicators.
    TreeItem groupsBranch = kNoTreeItem;
    std::vector<std::pair<CString, std::vector<CString>>> groupsShown;
    bool indicatorPageShown = false;
    bool memberIndicatorsShown = false;
    // The embedded applications and widgets shown, with their items.
    std::map<CEmbedApp*, TreeItem> apps;
    std::map<CWidget*, TreeItem> widgets;
  };
  Project* FindProject(const CPrjDoc* document);
  // Drops a project's items (the document may be deleted already).
  void ForgetDocument(CPrjDoc* document);
  const Project* FindProject(const CPrjDoc* document) const;
  bool IsReservedPage(const CPrjItem& page) const;
  // The references of the selected object items, in their page's order.
  void CollectSelectedObjects(CPrjItem& page, CObList& list) const;
  // The pages of the selected items (a folder gives every page below it).
  std::vector<CPrjItem*> CollectSelectedPages(TreeItem under = kNoTreeItem) const;
  void CollectPagesBelow(TreeItem item, std::vector<CPrjItem*>& pages) const;
  // The folder path of the item as a name prefix ("[A] [B]"); empty for a
  // project.
  CString FolderPrefixOf(TreeItem item) const;
  // Renames pages as one undo step (kind: the action type recorded);
  // names in conflict stay. The pages renamed.
  int RenamePages(CPrjDoc& document, const std::vector<std::pair<CPrjItem*, CString>>& names, int kind);
  void PushSelectionToShell();
  TreeItem PasteTarget() const;
  // The size and hash of the page block on the clipboard (none without one).
  static std::optional<std::size_t> CopiedBlockHash(std::size_t& size);
  // Whether a pasted page's name is the copied name or the paste's unique
  // form of it ("-" and a number after it).
  static bool IsPastedNameOf(const CString& pasted, const CString& copied);
  void SetCurrentProject(TreeItem projectItem);
  bool IsInPageGroupsBranch(TreeItem item) const;

  CQuorvelShell& m_shell;
  IPrjTreeHost* m_host;
  qvui::ActionLender m_menuActions;
  TreeItem m_root = kNoTreeItem;
  std::map<CPrjDoc*, Project> m_projects;
  bool m_bShowFolders = true;
  bool m_bDetached = false;
  int m_nDefaultStateMode = 0;
  qv::windows::CStyleMenus m_styleMenus;
  bool m_bActive = true;
  std::vector<TreeItem> m_selected;
  std::vector<TreeItem> m_secondary;
  TreeItem m_caret = kNoTreeItem;
  TreeItem m_anchor = kNoTreeItem;
  TreeItem m_dragItem = kNoTreeItem;
  TreeItem m_boldItem = kNoTreeItem;
  bool m_bFolderSelected = false;
  bool m_bPendingReselect = false;
  bool m_bSyncing = false;
  // The reference object of every object item.
  std::map<TreeItem, CDrawObj*> m_objectItems;
  std::map<TreeItem, mySWF*> m_richReferenceItems;
  // The pages last copied, in copy order: the folders each lies in below
  // the folder it was copied with, its own name and its whole name.
  struct CopiedPage {
    CString prefix;
    CString ownName;
    CString fullName;
  };
  std::vector<CopiedPage> m_copyPrefixes;
  // What that copy put on the clipboard (its size and hash): the folders
  // above apply only while the clipboard still holds it.
  std::size_t m_nCopiedBlockSize = 0;
  std::size_t m_nCopiedBlockHash = 0;
  CPrjDoc* m_copySource = nullptr;
  // Whether the last copy was of subpage references (a paste then pastes
  // them rather than pages).
  bool m_bLastCopyObjects = false;
  int m_nLockedPages = 0;
  // While set, the folders that lose their last page are noted and get a
  // placeholder when the command ends.
  bool m_bKeepEmptiedFolders = false;
  std::vector<std::pair<CPrjDoc*, std::vector<CString>>> m_emptiedFolders;
  // The commands, keys and drops before the placeholders are tidied.
  bool RunTreeCommand(UINT id);
  // The steps of RunTreeCommand, each for its own commands (nothing for an
  // id that is not one of them): the items picked, the pages' roles, the
  // project.
  std::optional<bool> RunSelectionCommand(UINT id, TreeItem first);
  std::optional<bool> RunPageRoleCommand(UINT id, TreeItem first, CPrjDoc* document);
  std::optional<bool> RunProjectCommand(UINT id, TreeItem first, CPrjDoc* document);
  bool OnTreeKey(int key, bool ctrl, bool shift);
  // The open queue: each entry's project and page.
  std::vector<std::pair<CPrjDoc*, CPrjItem*>> m_openQueue;
  // The items of each project built and kept in line with its document,
  // and the drags and drops; both work on the tree's items and selection.
  friend class CPrjTreeStructure;
  friend class CPrjTreeDragDrop;
  std::unique_ptr<CPrjTreeStructure> m_structure;
  std::unique_ptr<CPrjTreeDragDrop> m_dragDrop;
  CPrjTreeStructure& Structure() { return *m_structure; }
};

}  // namespace qv::windows
