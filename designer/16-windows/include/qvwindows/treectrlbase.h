// The tree control every tree of the program can derive from: a tree with
// a multi-selection of its own over the toolkit's tree.
//
// Mouse: a plain press selects the item alone, Ctrl toggles it, Shift
// selects the visible range from the caret, a press away from every item
// clears the selection and the caret. A press on an expand button toggles
// the item; collapsing takes the item into the selection in place of its
// selected children. A double click toggles only the categories (the
// children of the first root); a right press selects the item it lands
// on (keeping the selection when the item is part of it) and shows the
// context menu.
//
// Keys: Shift with Up or Down grows the selection, or shrinks it when the
// caret moves back over it; with Ctrl the navigation keys scroll without
// touching the selection; the navigation keys alone move the caret and
// select it alone. The toolkit tree's other keys (typing to find, F2,
// Delete, Enter, the expand keys) do nothing; Tab, Escape, the function
// keys and the shortcuts with Ctrl or Alt go on to the windows around.
//
// The base's own menu adds a numbered child ("New Item1" .. "New Item50")
// under each selected item, deletes the selected items or renames the
// caret item. A finished label edit keeps the edit's text and re-sorts the
// item's siblings.
//
// The selection lives in two lists (the selected items, folders at the
// end, and the items picked by Ctrl- and Shift-clicks); the toolkit's
// highlight is set and cleared by the control itself for the listed items.
#pragma once

#include <wx/treectrl.h>

#include <functional>
#include <list>
#include <memory>

#include "qvwinmodels/widgets.h"

class wxImageList;

namespace qv::windows {

class CTreeCtrlBase : public wxTreeCtrl {
 public:
  // The base's menu commands.
  static constexpr int kAddNewItem = 100, kDeleteItem = 101, kRename = 102;

  CTreeCtrlBase(wxWindow* parent, wxWindowID id, long style);
  ~CTreeCtrlBase() override;

  // Fills the tree; the base only makes its image list.
  virtual void Populate() { CreateImageList(); }
  virtual void ClearSelection();
  void SortChildren(const wxTreeItemId& item) override;
  virtual void OnClickOutsideItem(const wxMouseEvent& event);
  virtual void OnItemButtonClick(const wxTreeItemId& item);
  virtual void OnCtrlClickItem(const wxTreeItemId& item);
  virtual void OnShiftClickItem(const wxTreeItemId& item);
  virtual void OnClickItem(const wxMouseEvent& event, const wxTreeItemId& item);
  virtual void OnRightClickItem(const wxMouseEvent&, const wxTreeItemId&) {}
  // The pop-up menu at a client point; false when it could not be made.
  virtual bool ShowContextMenu(const wxTreeItemId& item, const wxPoint& point);
  virtual void CreateImageList();
  virtual bool AddToSelection(const wxTreeItemId& item, bool makeCaret);
  virtual void DeselectItem(const wxTreeItemId& item);
  virtual bool AddNewItem();
  virtual bool DeleteSelectedItems();
  virtual bool RenameCaretItem();
  virtual void UpdateExpandImage(const wxTreeItemId& item);
  virtual bool IsChildOfRoot(const wxTreeItemId& item) const;
  virtual wxTreeItemId GetCaretItem() const;
  // 2 when the item is not highlighted, 0 when it is.
  virtual int IsItemUnselected(const wxTreeItemId& item) const;

  // Highlights every item of the selection list.
  void ShowMultiSelection();
  // Clears the highlight of every listed and picked item (the lists stay).
  void ClearMultiSelection();
  bool IsItemSelected(const wxTreeItemId& item) const;
  void AddToPicked(const wxTreeItemId& item);
  void ShowPicked();
  void RemoveFromPicked(const wxTreeItemId& item);
  void ClearPicked();
  void HidePicked();
  // The item when picked; without a fallback its nearest picked ancestor.
  wxTreeItemId FindPickedAncestor(const wxTreeItemId& item, const wxTreeItemId& fallback) const;
  // Un-bolds the item and everything below it, but for the items with the
  // collapsed or expanded image (2 and 3).
  void UnboldItems(const wxTreeItemId& item);

  const std::list<wxTreeItemId>& GetSelectedList() const { return m_selection.Selected(); }
  const std::list<wxTreeItemId>& PickedItems() const { return m_selection.Picked(); }
  const std::list<wxTreeItemId>& NewItems() const { return m_newItems; }
  // Set while a press away from every item clears the selection.
  bool IsResetting() const { return m_bResetting; }
  bool IsEditingLabel() const { return m_bEditingLabel; }
  void SetNewItemName(const CString& name) { m_strNewItemName = name; }
  // The items that are shown, from the first root down, in their order.
  std::vector<wxTreeItemId> VisibleItems() const;
  // The first root: the hidden root's first child when the root is hidden.
  wxTreeItemId FirstRoot() const;

 protected:
  // Runs the toolkit's own handling of a press (drag and label edits).
  void DefaultPress(wxMouseEvent& event) { event.Skip(); }

  bool m_bExpandedImage = false;
  // The item and client point of the last press on an item (none after a
  // press elsewhere); derived trees start their drags from it.
  wxTreeItemId m_pressItem;
  wxPoint m_pressPoint;
  // Filled and read by derived trees.
  std::list<wxTreeItemId> m_listExtra;

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftDouble(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnMenu(wxCommandEvent& event);
  void SetHighlight(const wxTreeItemId& item, bool on);
  bool IsItemHighlighted(const wxTreeItemId& item) const;
  // Hit-test kinds of a point: the item's button, the item itself (icon,
  // label or state icon) or neither.
  enum class Hit { kNowhere, kButton, kItem };
  Hit HitTestPoint(const wxPoint& point, wxTreeItemId& item) const;

  CTreeSelectionOf<wxTreeItemId> m_selection;
  std::list<wxTreeItemId> m_newItems;
  std::unique_ptr<wxImageList> m_pImageList;
  bool m_bResetting = false;
  CString m_strNewItemName = "New Item";
  bool m_bEditingLabel = false;
  bool m_bFocusLost = false;
};

}  // namespace qv::windows
