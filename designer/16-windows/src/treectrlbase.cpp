/*
 * Runs a multiple-selection tree from its own lists: m_selection holds the selected items, the
 * picked ones and the caret, and the toolkit's selection serves as the highlight that shows them.
 * The mouse and key handlers change the lists, then bring the highlight in line through
 * SetHighlight. Clearing has an order: ClearMultiSelection walks the lists to take highlights off,
 * so handlers call it before ClearSelection. Items deleted from the tree leave the lists through
 * the delete event. The context menu's commands add, delete and rename items, working from the
 * same selection and caret.
 */
#include "qvwindows/treectrlbase.h"

#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "qvuiwx/icons.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

// The pictures of the base's image list, images 0 to 9; 2 and 3 are the
// collapsed and the expanded folder.
constexpr const char* kImageNames[] = {"item-project",      "item-project",      "item-folder", "item-folder-open",
                                       "item-page",         "item-subpage",      "item-popup",  "item-page-group",
                                       "item-group-member", "item-window-layout"};

}  // namespace

// Whatever style the caller gives, the tree is made with wxTR_MULTIPLE, since several items must
// be highlighted at once. The bound handlers run ahead of the toolkit's own, and where one does
// not skip its event the toolkit does not act on it.
CTreeCtrlBase::CTreeCtrlBase(wxWindow* parent, wxWindowID id, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, (style & ~wxTR_SINGLE) | wxTR_MULTIPLE),
      m_selection(wxTreeItemId(), [this](const wxTreeItemId& item) { return ItemHasChildren(item); }) {
  Bind(wxEVT_LEFT_DOWN, &CTreeCtrlBase::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CTreeCtrlBase::OnLeftDouble, this);
  Bind(wxEVT_RIGHT_DOWN, &CTreeCtrlBase::OnRightDown, this);
  // The right button's release is swallowed: the press did everything.
  Bind(wxEVT_RIGHT_UP, [](wxMouseEvent&) {});
  Bind(wxEVT_KEY_DOWN, &CTreeCtrlBase::OnKeyDown, this);
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    m_bFocusLost = true;
    e.Skip();
  });
  Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& e) {
    m_bEditingLabel = true;
    e.Skip();
  });
  Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
    const wxTreeItemId item = e.GetItem();
    // The edit's text is kept, also when the edit was cancelled.
    if (wxTextCtrl* edit = GetEditControl())
      SetItemText(item, edit->GetValue());
    else if (!e.IsEditCancelled())
      SetItemText(item, e.GetLabel());
    e.Veto();  // the text is set already
    // The root has no parent and so nothing to be sorted among.
    if (GetItemParent(item).IsOk()) SortChildren(GetItemParent(item));
    SelectItem(item);
    AddToSelection(item, true);
    m_bEditingLabel = false;
  });
  // Bound as a range of ids: a command that OnMenu is to handle needs an id from kAddNewItem to
  // kRename.
  Bind(wxEVT_MENU, &CTreeCtrlBase::OnMenu, this, kAddNewItem, kRename);
  // An item that goes leaves every list.
  Bind(wxEVT_TREE_DELETE_ITEM, [this](wxTreeEvent& e) {
    // A wxTreeItemId is a bare handle that does not notice its item's end. One left behind in a
    // list would later be handed back to the tree for an item that no longer exists.
    const wxTreeItemId item = e.GetItem();
    m_selection.DeselectItem(item);
    if (m_selection.GetCaret() == item) m_selection.SetCaret(wxTreeItemId());
    m_newItems.remove(item);
    m_listExtra.remove(item);
    if (m_pressItem == item) m_pressItem = wxTreeItemId();
    e.Skip();
  });
}

CTreeCtrlBase::~CTreeCtrlBase() {
  // The items go while the lists they leave are still here.
  DeleteAllItems();
  ClearSelection();
  // SetImageList does not take ownership; the list belongs to m_pImageList, which is freed before
  // the base class is destroyed, so the tree lets go of it here.
  SetImageList(nullptr);
}

// ---- The lists ---------------------------------------------------------------------------------------

void CTreeCtrlBase::ClearSelection() { m_selection.ClearSelection(); }

bool CTreeCtrlBase::IsItemSelected(const wxTreeItemId& item) const { return m_selection.IsSelected(item); }

// The result tells whether the list took the item. With makeCaret the item is highlighted whatever
// that result is; without it the highlight waits for ShowMultiSelection.
bool CTreeCtrlBase::AddToSelection(const wxTreeItemId& item, bool makeCaret) {
  if (!item.IsOk()) return false;
  const bool added = m_selection.AddToSelection(item, makeCaret);
  // The caret is highlighted (the toolkit draws its focus there too).
  if (makeCaret) SetHighlight(item, true);
  return added;
}

void CTreeCtrlBase::DeselectItem(const wxTreeItemId& item) { m_selection.DeselectItem(item); }

void CTreeCtrlBase::ShowMultiSelection() {
  for (const wxTreeItemId& item : m_selection.Selected()) SetHighlight(item, true);
}

// Takes off highlights only, for selected and picked items alike. The lists keep their items, so
// ShowMultiSelection and ShowPicked could bring the highlights back.
void CTreeCtrlBase::ClearMultiSelection() {
  for (const wxTreeItemId& item : m_selection.Selected()) SetHighlight(item, false);
  HidePicked();
}

void CTreeCtrlBase::AddToPicked(const wxTreeItemId& item) { m_selection.AddToPicked(item); }

void CTreeCtrlBase::ShowPicked() {
  for (const wxTreeItemId& item : m_selection.Picked()) SetHighlight(item, true);
}

void CTreeCtrlBase::RemoveFromPicked(const wxTreeItemId& item) { m_selection.RemoveFromPicked(item); }

void CTreeCtrlBase::ClearPicked() { m_selection.ClearPicked(); }

void CTreeCtrlBase::HidePicked() {
  for (const wxTreeItemId& item : m_selection.Picked()) SetHighlight(item, false);
}

// With an unset fallback the search climbs from parent to parent: if A is picked, B lies in A and
// C in B, the answer for C is A. Climbing past the root gives an unset item, which ends the search
// with the fallback.
wxTreeItemId CTreeCtrlBase::FindPickedAncestor(const wxTreeItemId& item, const wxTreeItemId& fallback) const {
  if (m_selection.Picked().empty() || !item.IsOk()) return fallback;
  if (m_selection.IsPicked(item)) return item;
  if (fallback.IsOk()) return wxTreeItemId();
  return FindPickedAncestor(GetItemParent(item), fallback);
}

void CTreeCtrlBase::UnboldItems(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  const int image = GetItemImage(item);
  // Folders, open or closed, keep their bold text, but the walk still goes on into their children.
  if (image != 2 && image != 3) SetItemBold(item, false);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
    UnboldItems(child);
}

// Unset items and items already in the wanted state are passed over, so callers can run a whole
// list through it after each change.
void CTreeCtrlBase::SetHighlight(const wxTreeItemId& item, bool on) {
  // The toolkit's own focus item follows the last item highlighted; the
  // caret that the keys and the lists work from is ours.
  if (!item.IsOk() || IsItemHighlighted(item) == on) return;
  SelectItem(item, on);
}

bool CTreeCtrlBase::IsItemHighlighted(const wxTreeItemId& item) const { return item.IsOk() && IsSelected(item); }

// Goes by the highlight, not by the lists. The answer for an item that is not highlighted is 2, so
// test it for non-zero and not against 1.
int CTreeCtrlBase::IsItemUnselected(const wxTreeItemId& item) const { return IsItemHighlighted(item) ? 0 : 2; }

wxTreeItemId CTreeCtrlBase::GetCaretItem() const { return m_selection.GetCaret(); }

// Under a hidden root this is the first of the top items only; an empty tree gives an unset item.
wxTreeItemId CTreeCtrlBase::FirstRoot() const {
  const wxTreeItemId root = GetRootItem();
  if (!root.IsOk() || !HasFlag(wxTR_HIDE_ROOT)) return root;
  wxTreeItemIdValue cookie;
  return GetFirstChild(root, cookie);
}

// With root R, P in R and G in P, this is true for P alone, whether R is hidden or shown. R itself
// has no parent and gives false.
bool CTreeCtrlBase::IsChildOfRoot(const wxTreeItemId& item) const {
  if (!item.IsOk()) return false;
  const wxTreeItemId parent = GetItemParent(item);
  if (!parent.IsOk()) return false;
  // Under a hidden root the roots the user sees are its children.
  if (HasFlag(wxTR_HIDE_ROOT)) return parent == GetRootItem();
  return parent == FirstRoot();
}

// Lists the rows from top to bottom, a parent ahead of its children. With A expanded over B and C,
// and D after A, the result is A, B, C, D: C has no next sibling, so the climb reaches A and takes
// its sibling D. With A collapsed it is A, D.
std::vector<wxTreeItemId> CTreeCtrlBase::VisibleItems() const {
  std::vector<wxTreeItemId> items;
  wxTreeItemId item = FirstRoot();
  while (item.IsOk()) {
    items.push_back(item);
    // The toolkit's own walk asks for shown items on screen; this one
    // follows the expansion only.
    wxTreeItemIdValue cookie;
    wxTreeItemId next;
    if (IsExpanded(item) || (item == GetRootItem() && HasFlag(wxTR_HIDE_ROOT))) next = GetFirstChild(item, cookie);
    for (wxTreeItemId at = item; !next.IsOk() && at.IsOk(); at = GetItemParent(at)) {
      // The hidden root has no siblings to go on to, so the walk ends here.
      if (at == GetRootItem() && HasFlag(wxTR_HIDE_ROOT)) break;
      next = GetNextSibling(at);
    }
    item = next;
  }
  return items;
}

// ---- Presses --------------------------------------------------------------------------------------------

CTreeCtrlBase::Hit CTreeCtrlBase::HitTestPoint(const wxPoint& point, wxTreeItemId& item) const {
  int flags = 0;
  item = HitTest(point, flags);
  if (!item.IsOk()) return Hit::kNowhere;
  if (flags & wxTREE_HITTEST_ONITEMBUTTON) return Hit::kButton;
  if (flags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMSTATEICON))
    return Hit::kItem;
  // The toolkit can name an item for a point beside its label or in its indent too. Such a press
  // counts as outside, though item is set.
  return Hit::kNowhere;
}

void CTreeCtrlBase::OnLeftDown(wxMouseEvent& event) {
  // The press is not passed on, so the focus the toolkit would have taken with it is taken here.
  if (m_bFocusLost || FindFocus() != this) {
    SetFocus();
    m_bFocusLost = false;
  }
  // While a label is edited the press goes to the toolkit, and the lists stay as they are.
  if (m_bEditingLabel) {
    event.Skip();
    return;
  }
  wxTreeItemId item;
  const Hit hit = HitTestPoint(event.GetPosition(), item);
  m_pressItem = hit == Hit::kItem ? item : wxTreeItemId();
  m_pressPoint = event.GetPosition();
  switch (hit) {
    // The event is not skipped: if the toolkit handled the button too, the item would toggle
    // twice. Below, Ctrl wins when Shift is held as well.
    case Hit::kButton: OnItemButtonClick(item); return;
    case Hit::kItem:
      if (event.ControlDown())
        OnCtrlClickItem(item);
      else if (event.ShiftDown())
        OnShiftClickItem(item);
      else
        OnClickItem(event, item);
      return;
    case Hit::kNowhere: OnClickOutsideItem(event); return;
  }
}

void CTreeCtrlBase::OnClickOutsideItem(const wxMouseEvent&) {
  // The flag is up for the whole reset. A return added in between would leave it up.
  m_bResetting = true;
  UnboldItems(GetRootItem());
  ClearMultiSelection();
  ClearSelection();
  m_selection.ClickOutside();
  UnselectAll();
  m_bResetting = false;
}

void CTreeCtrlBase::OnItemButtonClick(const wxTreeItemId& item) {
  Toggle(item);
  // Toggle has run, so this asks for the new state. An item just expanded changes its picture
  // only, and the selection stays.
  if (IsExpanded(item) && ItemHasChildren(item)) {
    m_bExpandedImage = true;
    UpdateExpandImage(item);
    return;
  }
  // Collapsed: the item stands for its selected children.
  if (!IsItemSelected(item)) AddToSelection(item, true);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie)) {
    if (!m_selection.IsListed(child)) continue;
    SetHighlight(child, false);
    DeselectItem(child);
  }
  m_bExpandedImage = false;
  UpdateExpandImage(item);
  ShowMultiSelection();
}

void CTreeCtrlBase::OnCtrlClickItem(const wxTreeItemId& item) {
  // The highlight decides which way the click toggles; the item then enters or leaves the selected
  // and the picked list together.
  if (IsItemUnselected(item)) {
    AddToSelection(item, true);
    AddToPicked(item);
  } else {
    SetHighlight(item, false);
    DeselectItem(item);
    RemoveFromPicked(item);
  }
  ShowMultiSelection();
  ShowPicked();
  if (item.IsOk()) {
    SetFocus();
    m_bFocusLost = false;
  }
}

void CTreeCtrlBase::OnShiftClickItem(const wxTreeItemId& item) {
  const wxTreeItemId anchor = GetCaretItem();
  if (anchor == item) return;
  // With no caret there is nothing to stretch a range from. The item becomes the caret, and the
  // next Shift click has its anchor.
  if (!anchor.IsOk()) {
    AddToSelection(item, true);
    ShowMultiSelection();
    return;
  }
  const std::vector<wxTreeItemId> visible = VisibleItems();
  // Every shown row loses its highlight first, or rows that the new range leaves out would stay
  // highlighted. The lists then say which ones get it back.
  for (const wxTreeItemId& shown : visible) SetHighlight(shown, false);
  m_selection.ShiftClickItem(item, visible);
  ShowMultiSelection();
  ShowPicked();
}

void CTreeCtrlBase::OnClickItem(const wxMouseEvent&, const wxTreeItemId& item) {
  ClearMultiSelection();
  ClearSelection();
  // In a tree with wxTR_MULTIPLE, SelectItem adds to what is selected already, so everything is
  // unselected first. That also reaches highlights on items that are in neither list.
  UnselectAll();
  SelectItem(item);
  AddToSelection(item, true);
}

// ---- Double click, right button, keys --------------------------------------------------------------------

void CTreeCtrlBase::OnLeftDouble(wxMouseEvent& event) {
  wxTreeItemId item;
  // Only items directly below the root open and close by double click. The event is not skipped,
  // so the toolkit adds no toggle of its own.
  if (HitTestPoint(event.GetPosition(), item) == Hit::kItem && IsChildOfRoot(item)) Toggle(item);
}

void CTreeCtrlBase::OnRightDown(wxMouseEvent& event) {
  SetFocus();
  wxTreeItemId item;
  if (HitTestPoint(event.GetPosition(), item) != Hit::kItem) {
    m_bResetting = true;
    ClearMultiSelection();
    ClearSelection();
    UnselectAll();
    m_bResetting = false;
    return;
  }
  // A press on an item outside the selection selects it alone. A press within the selection keeps
  // the whole group for the menu and moves only the caret.
  if (!IsItemSelected(item)) {
    ClearMultiSelection();
    ClearSelection();
    UnselectAll();
    AddToSelection(item, true);
  } else {
    m_selection.SetCaret(item);
    ShowMultiSelection();
  }
  OnRightClickItem(event, item);
  ShowContextMenu(item, event.GetPosition());
}

bool CTreeCtrlBase::ShowContextMenu(const wxTreeItemId& item, const wxPoint& point) {
  wxMenu menu;
  // Items directly below the root can take new items but offer no deletion; deeper ones offer
  // deletion and no new item.
  if (IsChildOfRoot(item)) {
    menu.Append(kAddNewItem, "&Add New Item");
  } else {
    menu.Append(kDeleteItem, "&Delete Item");
  }
  menu.Append(kRename, "&Rename");
  return PopupMenu(&menu, point);
}

void CTreeCtrlBase::OnMenu(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kAddNewItem: AddNewItem(); break;
    case kDeleteItem: DeleteSelectedItems(); break;
    case kRename: RenameCaretItem(); break;
    default: event.Skip(); break;
  }
}

void CTreeCtrlBase::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const bool up = key == WXK_UP || key == WXK_NUMPAD_UP, down = key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
  if ((up || down) && event.ShiftDown()) {
    const wxTreeItemId caret = GetCaretItem();
    const std::vector<wxTreeItemId> visible = VisibleItems();
    const auto at = std::find(visible.begin(), visible.end(), caret);
    // A caret inside a collapsed branch is not among the shown rows, and then Shift with an arrow
    // does nothing.
    if (caret.IsOk() && at != visible.end()) {
      const bool has = up ? at != visible.begin() : std::next(at) != visible.end();
      if (has) {
        const wxTreeItemId next = up ? *std::prev(at) : *std::next(at);
        // Grows or shrinks the selection by a row. With rows A, B, C and the caret on B,
        // Shift+Down finds C not highlighted and adds it as the caret; Shift+Up then finds B
        // highlighted and deselects C.
        if (!IsItemHighlighted(next) || (IsChildOfRoot(next) && !IsItemSelected(next)))
          AddToSelection(next, true);
        else
          DeselectItem(caret);
        if (!m_selection.IsListed(caret)) SetHighlight(caret, false);
        ShowMultiSelection();
      }
    }
    return;
  }
  const bool navigation = up || down || key == WXK_LEFT || key == WXK_RIGHT || key == WXK_HOME || key == WXK_END ||
                          key == WXK_PAGEUP || key == WXK_PAGEDOWN;
  if (!navigation) {
    // The tree's own keys (typing to find an item, F2, Delete, Enter,
    // the expand keys) do nothing here; the keys of the window around it
    // (Tab, Escape, function keys, the shortcuts with Ctrl or Alt) go on.
    const bool shortcut = event.ControlDown() || event.AltDown() || event.MetaDown();
    const bool windows = key == WXK_TAB || key == WXK_ESCAPE || key == WXK_MENU || (key >= WXK_F1 && key <= WXK_F24);
    if ((shortcut || windows) && key != WXK_F2) event.Skip();
    return;
  }
  if (event.ControlDown()) {
    // Scrolling only: the selection stays.
    const int lines = GetClientSize().y / std::max(1, GetCharHeight() + 4);
    // A page is estimated from the character height plus 4: 400 pixels at height 16 make 400 / 20
    // = 20 lines. In the Scroll calls, -1 leaves that axis where it is.
    switch (key) {
      case WXK_UP: ScrollLines(-1); break;
      case WXK_DOWN: ScrollLines(1); break;
      case WXK_PAGEUP: ScrollLines(-std::max(1, lines)); break;
      case WXK_PAGEDOWN: ScrollLines(std::max(1, lines)); break;
      case WXK_HOME: Scroll(-1, 0); break;
      case WXK_END: Scroll(-1, GetScrollRange(wxVERTICAL)); break;
      case WXK_LEFT: Scroll(std::max(0, GetViewStart().x - 1), -1); break;
      case WXK_RIGHT: Scroll(GetViewStart().x + 1, -1); break;
      default: break;
    }
    return;
  }
  ClearMultiSelection();
  ClearSelection();
  // The caret moves as a tree's keys move it, and is selected alone.
  const std::vector<wxTreeItemId> visible = VisibleItems();
  if (visible.empty()) return;
  // Read after the lists were cleared: moving on from the current row depends on ClearSelection
  // leaving the caret set.
  const wxTreeItemId caret = GetCaretItem();
  auto at = std::find(visible.begin(), visible.end(), caret);
  // With no caret, or one hidden in a collapsed branch, any of these keys goes to the first row.
  wxTreeItemId now = at == visible.end() ? visible.front() : caret;
  if (at != visible.end()) {
    const long index = at - visible.begin(), last = static_cast<long>(visible.size()) - 1;
    wxRect line;
    const int height = GetBoundingRect(caret, line) ? std::max(1, line.height) : 20;
    // A client height of 200 with rows of 20 gives a page of 10; Page Up from index 4 gives -6,
    // which is held at 0. The indexes are signed for this.
    const long page = std::max(1, GetClientSize().y / height);
    switch (key) {
      case WXK_UP: now = visible[static_cast<size_t>(std::max(0L, index - 1))]; break;
      case WXK_DOWN: now = visible[static_cast<size_t>(std::min(last, index + 1))]; break;
      case WXK_PAGEUP: now = visible[static_cast<size_t>(std::max(0L, index - page))]; break;
      case WXK_PAGEDOWN: now = visible[static_cast<size_t>(std::min(last, index + page))]; break;
      case WXK_HOME: now = visible.front(); break;
      case WXK_END: now = visible.back(); break;
      case WXK_LEFT:
        // Left first collapses an open item and leaves the caret there; only on a closed or
        // childless one does it go to the parent, and never to a hidden root.
        if (IsExpanded(caret) && ItemHasChildren(caret))
          Collapse(caret);
        else if (GetItemParent(caret).IsOk() && !(HasFlag(wxTR_HIDE_ROOT) && GetItemParent(caret) == GetRootItem()))
          now = GetItemParent(caret);
        break;
      case WXK_RIGHT:
        // Right works in two steps: the first press expands, the next goes to the first child.
        if (ItemHasChildren(caret) && !IsExpanded(caret))
          Expand(caret);
        else if (ItemHasChildren(caret)) {
          wxTreeItemIdValue cookie;
          now = GetFirstChild(caret, cookie);
        }
        break;
      default: break;
    }
  }
  UnselectAll();
  if (now.IsOk()) {
    AddToSelection(now, true);
    EnsureVisible(now);
  }
}

// ---- Editing kit ------------------------------------------------------------------------------------

void CTreeCtrlBase::SortChildren(const wxTreeItemId& item) { wxTreeCtrl::SortChildren(item); }

void CTreeCtrlBase::CreateImageList() {
  m_pImageList = std::make_unique<wxImageList>(16, 16, true, 1);
  for (const char* name : kImageNames) {
    const wxBitmapBundle icon = qvuiwx::OwnIcon(name, 16);
    // A picture that can't be found still takes its place as a 16 by 16 bitmap; skipping it would
    // shift the later ones, and items refer to pictures by number.
    m_pImageList->Add(icon.IsOk() ? icon.GetBitmap(wxSize(16, 16)) : wxBitmap(16, 16));
  }
  SetImageList(m_pImageList.get());
}

bool CTreeCtrlBase::AddNewItem() {
  m_newItems.clear();
  const std::list<wxTreeItemId> parents = m_selection.Selected();
  for (const wxTreeItemId& parent : parents) {
    std::vector<CString> siblings;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
      siblings.push_back(A(GetItemText(child)));
    const std::optional<CString> name = CTreeSelection::NewItemName(siblings, m_strNewItemName);
    // A parent for which no name comes back gets no new item; the others still do.
    if (!name) continue;
    const wxTreeItemId added = AppendItem(parent, U(*name));
    wxTreeCtrl::SortChildren(parent);
    m_newItems.push_back(added);
    Expand(parent);
  }
  // The new items are selected only after the loop, beside their parents, and the last one added
  // ends up as the caret.
  for (const wxTreeItemId& item : m_newItems) AddToSelection(item, true);
  ShowMultiSelection();
  return !m_newItems.empty();
}

bool CTreeCtrlBase::DeleteSelectedItems() {
  // Copied, because clearing the selection and the delete events both change the list.
  const std::list<wxTreeItemId> items = m_selection.Selected();
  ClearSelection();
  m_selection.ClickOutside();
  // An item whose ancestor is listed goes with that ancestor.
  auto underListed = [&](const wxTreeItemId& item) {
    for (wxTreeItemId up = GetItemParent(item); up.IsOk(); up = GetItemParent(up))
      if (std::find(items.begin(), items.end(), up) != items.end()) return true;
    return false;
  };
  // Chosen before anything is deleted, while the parents can still be asked for. If P and its
  // child C are both listed, only P is deleted here: C goes with it, and its handle must not be
  // used again.
  std::vector<wxTreeItemId> doomed;
  for (const wxTreeItemId& item : items)
    if (item.IsOk() && !underListed(item)) doomed.push_back(item);
  UnselectAll();
  for (const wxTreeItemId& item : doomed) Delete(item);
  return !doomed.empty();
}

// Only starts the edit; the text is set when the edit ends. The result is true even with no caret.
bool CTreeCtrlBase::RenameCaretItem() {
  const wxTreeItemId caret = GetCaretItem();
  if (caret.IsOk()) EditLabel(caret);
  return true;
}

// Takes its picture from m_bExpandedImage, so the caller sets that flag first. Both the normal and
// the selected picture change, or the folder would look different once selected.
void CTreeCtrlBase::UpdateExpandImage(const wxTreeItemId& item) {
  const int image = m_bExpandedImage ? 3 : 2;
  SetItemImage(item, image, wxTreeItemIcon_Normal);
  SetItemImage(item, image, wxTreeItemIcon_Selected);
}

}  // namespace qv::windows
