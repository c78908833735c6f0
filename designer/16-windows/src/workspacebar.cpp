/*
 * Shows pages and resources in two tabbed trees, each tree window being a view of a model that
 * holds the items, their selection and their open state. Mouse, key and drag events go from the
 * tree window through a set of hooks to the model, and SyncFromModel then copies the model's state
 * back into the window. Changes the models report themselves reach the trees through a watcher
 * that gathers a burst into one deferred update. The bar also gives the models their dialogs,
 * menus and page views, partly through service callbacks that may be empty. Work that would
 * disturb an event still being handled is put off with CallAfter.
 */
#include "qvwindows/workspacebar.h"
#include "qvwindows/thumblistwindow.h"

#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <tuple>

#include "qvapp/app.h"
#include "qvdocument/richpages.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvshell/shell.h"
#include "qvui/msgbox.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwindows/resourcedialogs.h"
#include "qvwindows/searchtreedialog.h"
#include "qvwindows/templatedialogs.h"
#include "qvwinmodels/prjtreedrag.h"
#include "qvuiwx/icons.h"
#include "qvuiwx/menus.h"
#include "graphicpagewindow.h"
#include "treemenupopup.h"
#include "wxtext.h"

namespace qv::windows {

// The pictures of the project tree's images, by the image's role.
wxBitmap TreeImage(int image) {
  const wxSize size(16, 16);
  auto art = [&](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_OTHER, size); };
  // The program's own drawings of the item kinds; the marks of the other
  // states (not compiled, warnings, search hits) from the desktop's art.
  auto own = [&](const char* name, const wxArtID& fallback) {
    // The drawing is looked up by name; when none is found the bundle is not OK and the desktop's
    // art stands in, so a missing drawing never leaves a gap in the image list.
    const wxBitmapBundle drawing = qvuiwx::OwnIcon(name, size.x);
    return drawing.IsOk() ? drawing.GetBitmap(size) : art(fallback);
  };
  // Images with a drawing of their own return from this switch; the rest fall through to the next
  // one. Image 9, for example, has no case here and gets the find picture below, while image 5 is
  // in neither switch and ends as the plain file.
  switch (image) {
    case 0:
    case 1: return own("quorvel", wxART_GO_HOME);
    case 2:
    case 3: return own("item-project", wxART_HARDDISK);
    case 6:
    case 7: return own("item-page", wxART_NORMAL_FILE);
    case 8: return own("page-first", wxART_GO_FORWARD);
    case 13:
    case 14: return own("item-subpage", wxART_REPORT_VIEW);
    // A hidden reference is the visible one's picture greyed.
    case 18: return wxBitmap(own("object-subpage", wxART_GO_UP).ConvertToImage().ConvertToDisabled());
    case 19: return own("object-subpage", wxART_GO_UP);
    case 29:
    case 30: return own("item-popup", wxART_LIST_VIEW);
    case 36: return own("item-system-bar", wxART_LIST_VIEW);
    case 53:
    case 54: return own("item-folder", wxART_FOLDER);
    case 63:
    case 66: return own("item-window-layout", wxART_HELP_SIDE_PANEL);
    case 67:
    case 68:
    case 69:
    case 70: return own("item-page-group", wxART_FOLDER);
    case 71: return own("item-group-member", wxART_NORMAL_FILE);
  }
  switch (image) {
    case 0:
    case 1: return art(wxART_GO_HOME);
    case 2:
    case 3: return art(wxART_HARDDISK);
    case 8: return art(wxART_GO_FORWARD);
    case 9:
    case 15: return art(wxART_FIND);
    case 10:
    case 11:
    case 16:
    case 17:
    case 65: return art(wxART_CROSS_MARK);
    case 12:
    case 20:
    case 56:
    case 57:
    case 60:
    case 61: return art(wxART_WARNING);
    case 13:
    case 14: return art(wxART_REPORT_VIEW);
    case 18:
    case 19:
    case 46: return art(wxART_GO_UP);
    case 29:
    case 30:
    case 36:
    case 62: return art(wxART_LIST_VIEW);
    case 49:
    case 50: return art(wxART_TIP);
    case 25:
    case 26:
    case 27:
    case 28:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 51:
    case 52: return art(wxART_EXECUTABLE_FILE);
    case 55: return art(wxART_NEW);
    case 21:
    case 23:
    case 47:
    case 53:
    case 58:
    case 67:
    case 69: return art(wxART_FOLDER);
    case 22:
    case 24:
    case 48:
    case 54:
    case 59:
    case 64:
    case 68:
    case 70: return art(wxART_FOLDER_OPEN);
    case 63:
    case 66: return art(wxART_HELP_SIDE_PANEL);
    case 71: return art(wxART_GO_DIR_UP);
    default: return art(wxART_NORMAL_FILE);
  }
}

namespace {

// The pictures of the resource tree's images, by the image's role.
wxBitmap ResourceTreeImage(int image) {
  const wxSize size(16, 16);
  auto own = [&](const char* name, const wxArtID& fallback) {
    const wxBitmapBundle drawing = qvuiwx::OwnIcon(name, size.x);
    return drawing.IsOk() ? drawing.GetBitmap(size) : wxArtProvider::GetBitmap(fallback, wxART_OTHER, size);
  };
  // The open folders have the desktop's picture; a number without a case falls to the default, the
  // closed folder.
  switch (image) {
    case CResTreeModel::kImageRoot:
    case 1: return own("quorvel", wxART_GO_HOME);
    case CResTreeModel::kImageProject:
    case 3: return own("item-project", wxART_HARDDISK);
    case CResTreeModel::kImageImage:
    case CResTreeModel::kImageJpeg: return own("object-image", wxART_NORMAL_FILE);
    case CResTreeModel::kImageSound: return own("object-sound", wxART_NORMAL_FILE);
    case CResTreeModel::kImageFont:
    case CResTreeModel::kImageFontMissing:
    case CResTreeModel::kImageFontMissingLimited: return own("assign-font", wxART_NORMAL_FILE);
    case CResTreeModel::kImageImageFolderOpen:
    case CResTreeModel::kImageSoundFolderOpen:
    case CResTreeModel::kImageFontFolderOpen:
    case 19: return wxArtProvider::GetBitmap(wxART_FOLDER_OPEN, wxART_OTHER, size);
    default: return own("item-folder", wxART_FOLDER);
  }
}

// Files dropped from the desktop on the project tree go to its model.
class CTreeFileDrop : public wxFileDropTarget {
 public:
  CTreeFileDrop(CWorkspaceTree& tree, CPrjTreeModel& model) : m_tree(tree), m_model(model) {}
  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override {
    std::vector<CString> paths;
    for (const wxString& name : names) paths.push_back(A(name));
    // The item is looked up at once, while the coordinates still match what the tree shows; by the
    // time the deferred part runs the tree may have scrolled or been rebuilt.
    const TreeItem at = m_tree.HitItem(wxPoint(x, y));
    // The model's work waits until the drop has been answered, since it may take long or open a
    // window while the desktop still waits. The lambda uses this drop target, which the tree owns
    // once SetDropTarget has been called.
    m_tree.CallAfter([this, paths, at] {
      m_model.DragDrop().OnDropFiles(paths, at);
      // The update is forced, so the tree shows the model even if its revision number has not
      // moved.
      m_tree.SyncFromModel(true);
    });
    return true;
  }

 private:
  CWorkspaceTree& m_tree;
  CPrjTreeModel& m_model;
};

// Files dropped on the resource tree from the desktop.
class CResTreeFileDrop : public wxFileDropTarget {
 public:
  CResTreeFileDrop(CWorkspaceTree& tree, CResTreeModel& model) : m_tree(tree), m_model(model) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    // The drop position is not used here: the resource model gets the paths alone and settles the
    // place itself. The names are copied because the array belongs to the caller and the work runs
    // later.
    std::vector<CString> paths;
    for (const wxString& name : names) paths.push_back(A(name));
    m_tree.CallAfter([this, paths] {
      m_model.OnDropFiles(paths);
      m_tree.SyncFromModel(true);
    });
    return true;
  }

 private:
  CWorkspaceTree& m_tree;
  CResTreeModel& m_model;
};

}  // namespace

// ==== The tree window =========================================================================

CWorkspaceTree::CWorkspaceTree(wxWindow* parent, wxWindowID id, CTreeModel& model)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxSize(100, 100),
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE | wxTR_EDIT_LABELS | wxBORDER_THEME),
      m_model(model),
      m_dragTimer(this) {
  // Pictures are added in the order of their numbers, so the index in the list equals the number
  // GetImage gives and can go to the control unchanged. SetImageList does not take ownership;
  // m_images keeps the list alive.
  m_images = std::make_unique<wxImageList>(16, 16, true, CPrjTreeModel::kImageCount);
  for (int image = 0; image < CPrjTreeModel::kImageCount; ++image) m_images->Add(TreeImage(image));
  SetImageList(m_images.get());
  Bind(wxEVT_LEFT_DOWN, &CWorkspaceTree::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CWorkspaceTree::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CWorkspaceTree::OnMotion, this);
  Bind(wxEVT_LEFT_DCLICK, &CWorkspaceTree::OnDoubleClick, this);
  Bind(wxEVT_RIGHT_DOWN, &CWorkspaceTree::OnRightDown, this);
  Bind(wxEVT_MIDDLE_DOWN, &CWorkspaceTree::OnMiddleDown, this);
  Bind(wxEVT_KEY_DOWN, &CWorkspaceTree::OnKeyDown, this);
  Bind(wxEVT_TIMER, &CWorkspaceTree::OnDragTimer, this, m_dragTimer.GetId());
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CWorkspaceTree::OnCaptureLost, this);
  // Expanding and collapsing by the buttons or the keys is kept in the model.
  auto expanded = [this](wxTreeEvent& event, bool open) {
    event.Skip();
    // SyncFromModel opens and closes items itself to match the model. Without this test those
    // events would be written back to the model as if the user had caused them.
    if (m_syncing) return;
    const TreeItem item = ModelItemOf(event.GetItem());
    if (item != kNoTreeItem && m_hooks.expanded) m_hooks.expanded(item, open);
  };
  Bind(wxEVT_TREE_ITEM_EXPANDED, [expanded](wxTreeEvent& e) { expanded(e, true); });
  Bind(wxEVT_TREE_ITEM_COLLAPSED, [expanded](wxTreeEvent& e) { expanded(e, false); });
  Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& event) {
    // Only StartLabelEdit sets m_editing, so an edit the control begins by itself, such as on a
    // slow second click, is refused.
    if (!m_editing) event.Veto();
  });
  Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& event) {
    // The flag goes off before anything else, because SyncFromModel does nothing while it is set
    // and both paths below rely on a sync.
    m_editing = false;
    // The model renames through the document; the tree then shows what
    // the document holds (the label as edited, or the old one).
    event.Veto();
    if (event.IsEditCancelled()) {
      // What changed while the label was edited shows now.
      CallAfter([this] { SyncFromModel(); });
      return;
    }
    const TreeItem item = ModelItemOf(event.GetItem());
    const wxString text = event.GetLabel();
    // Item and text are copied, as the event is gone when this runs. Waiting also lets the control
    // finish its edit before the rename can change or rebuild the tree.
    CallAfter([this, item, text] {
      if (m_hooks.endLabelEdit) m_hooks.endLabelEdit(item, text);
      SyncFromModel(true);
    });
  });
  // The trees' own selection keeps the toolkit's out.
  Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& event) {
    // The changes that ShowSelection makes run with m_syncing set and pass; the rest are vetoed,
    // so the model's selection is the one shown.
    if (!m_syncing) event.Veto();
  });
}

// The image list is taken from the control first: m_images is a member and is destroyed before the
// wxTreeCtrl base, which would otherwise hold a dangling pointer for a while.
CWorkspaceTree::~CWorkspaceTree() {
  m_dragTimer.Stop();
  if (HasCapture()) ReleaseMouse();
  SetImageList(nullptr);
}

// Replaces the pictures the constructor put in. The new list is given to the control before the
// move frees the old one, so the control never points to a deleted list. The picture function is
// called for 0 to count - 1.
void CWorkspaceTree::SetImages(const std::function<wxBitmap(int)>& picture, int count) {
  auto images = std::make_unique<wxImageList>(16, 16, true, count);
  for (int image = 0; image < count; ++image) images->Add(picture(image));
  SetImageList(images.get());
  m_images = std::move(images);
}

// Gives an invalid id for an item the window does not hold, for instance one the model added since
// the last sync; callers test IsOk before using it.
wxTreeItemId CWorkspaceTree::ItemOf(TreeItem item) const {
  auto found = m_ids.find(item);
  return found == m_ids.end() ? wxTreeItemId() : found->second;
}

// The map runs from model item to window id, so the way back is a search through all entries. An
// invalid or unknown id gives kNoTreeItem.
TreeItem CWorkspaceTree::ModelItemOf(const wxTreeItemId& id) const {
  if (!id.IsOk()) return kNoTreeItem;
  for (const auto& [item, wxId] : m_ids)
    if (wxId == id) return item;
  return kNoTreeItem;
}

// Brings the window up to the model. During a label edit or a drag it returns before the revision
// is noted, so the change is not lost: the next call after that state ends still sees a different
// revision. With force the revision is not compared, which puts right a window that differs from
// an unchanged model, such as after a refused rename.
void CWorkspaceTree::SyncFromModel(bool force) {
  if (m_editing || m_dragging) return;
  if (!force && m_revision == m_model.GetRevision()) return;
  m_revision = m_model.GetRevision();
  // From here to the end the window's own selection and expand events are known to be ours and are
  // not passed to the model.
  m_syncing = true;
  // The shape: rebuilt when items came, went or moved; else only the
  // looks change.
  std::vector<std::pair<TreeItem, TreeItem>> shape;
  std::function<void(TreeItem)> walk = [&](TreeItem parent) {
    for (TreeItem child : m_model.GetChildren(parent)) {
      // The shape is the list of child and parent pairs in the order of the walk. An item 1 with
      // children 2 and 3 gives (1, none), (2, 1), (3, 1); swapping the children or moving one
      // elsewhere gives another list, while a new text or picture does not.
      shape.emplace_back(child, parent);
      walk(child);
    }
  };
  walk(kNoTreeItem);
  if (shape != m_shape) {
    m_shape = shape;
    Rebuild();
  }
  // Only differences are written, so items that have not changed are not repainted and a sync that
  // finds nothing new is quiet.
  for (const auto& [item, id] : m_ids) {
    const wxString text = U(m_model.GetText(item));
    if (GetItemText(id) != text) SetItemText(id, text);
    const int image = m_model.GetImage(item);
    if (GetItemImage(id) != image) {
      SetItemImage(id, image);
      // The control keeps a separate picture for a selected item; without this line the old
      // picture would come back when the item is selected.
      SetItemImage(id, image, wxTreeItemIcon_Selected);
    }
    if (IsBold(id) != m_model.IsBold(item)) SetItemBold(id, m_model.IsBold(item));
    // The colour test is optional and is set here only for the resource tree; a tree without it
    // keeps its default colours.
    if (m_red) {
      const wxColour colour = m_red(item) ? *wxRED : wxNullColour;
      if (GetItemTextColour(id) != colour) SetItemTextColour(id, colour);
    }
    if (ItemHasChildren(id)) {
      // A rebuild leaves its new items closed, so this step is also what opens them again as the
      // model remembers them.
      if (m_model.IsExpanded(item) && !IsExpanded(id))
        Expand(id);
      else if (!m_model.IsExpanded(item) && IsExpanded(id))
        Collapse(id);
    }
  }
  ShowSelection();
  m_syncing = false;
}

void CWorkspaceTree::Rebuild() {
  // What the reader looked at stays in view.
  const TreeItem firstShown = ModelItemOf(GetFirstVisibleItem());
  Freeze();
  DeleteAllItems();
  // The old ids must go together with the items; one left behind would be handed to the control as
  // if it were still valid.
  m_ids.clear();
  const std::vector<TreeItem>& tops = m_model.GetTopItems();
  // The control has a single root, so the first top item becomes it and the others hang below. A
  // model without top items leaves the tree empty.
  if (!tops.empty()) {
    const TreeItem top = tops.front();
    const int image = m_model.GetImage(top);
    const wxTreeItemId id = AddRoot(U(m_model.GetText(top)), image, image);
    m_ids[top] = id;
    AddChildren(top, id);
  }
  Thaw();
  if (const wxTreeItemId id = ItemOf(firstShown); id.IsOk()) ScrollTo(id);
}

// Goes depth first, because AppendItem needs the parent's id before the children can be added.
// Each new id is entered in m_ids, which the lookups in both directions depend on.
void CWorkspaceTree::AddChildren(TreeItem parent, const wxTreeItemId& parentId) {
  for (TreeItem child : m_model.GetChildren(parent)) {
    const int image = m_model.GetImage(child);
    const wxTreeItemId id = AppendItem(parentId, U(m_model.GetText(child)), image, image);
    m_ids[child] = id;
    AddChildren(child, id);
  }
}

void CWorkspaceTree::ShowSelection() {
  // The flag is put back to its former value and not simply cleared, so a call from within
  // SyncFromModel does not end that method's own guard early.
  const bool syncing = m_syncing;
  m_syncing = true;
  std::vector<TreeItem> wanted = m_selection ? m_selection() : std::vector<TreeItem>{};
  wxArrayTreeItemIds shown;
  GetSelections(shown);
  // What is no longer wanted is deselected first, then what is missing is added. With A and B
  // shown and B and C wanted, A goes off, C comes on and B is not touched. A tree without a
  // selection source ends with nothing selected.
  for (const wxTreeItemId id : shown)
    if (std::find(wanted.begin(), wanted.end(), ModelItemOf(id)) == wanted.end()) SelectItem(id, false);
  for (TreeItem item : wanted)
    if (const wxTreeItemId id = ItemOf(item); id.IsOk() && !IsSelected(id)) SelectItem(id, true);
  m_syncing = syncing;
}

// Finds the model item at a point in client coordinates. The icon counts as part of the label. An
// item may also come back for a point beside its label, so callers that need a real hit must ask
// for onLabel. Both pointers may be null.
TreeItem CWorkspaceTree::HitItem(const wxPoint& point, bool* onLabel, bool* onButton) {
  int flags = 0;
  const wxTreeItemId id = HitTest(point, flags);
  if (onLabel) *onLabel = (flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON)) != 0;
  if (onButton) *onButton = (flags & wxTREE_HITTEST_ONITEMBUTTON) != 0;
  return id.IsOk() ? ModelItemOf(id) : kNoTreeItem;
}

void CWorkspaceTree::StartLabelEdit(TreeItem item) {
  const wxTreeItemId id = ItemOf(item);
  if (!id.IsOk()) return;
  EnsureVisible(id);
  // Set before EditLabel, which sends the begin event from within: with the flag still off the
  // constructor's handler would veto the edit. From here until the end event SyncFromModel is held
  // off too.
  m_editing = true;
  EditLabel(id);
}

// The event is not skipped, so the toolkit's own handling of the press does not run; focus, the
// expand button and the selection are therefore all dealt with here.
void CWorkspaceTree::OnLeftDown(wxMouseEvent& event) {
  if (m_hooks.pressed) m_hooks.pressed();
  SetFocus();
  bool onLabel = false, onButton = false;
  const TreeItem item = HitItem(event.GetPosition(), &onLabel, &onButton);
  if (onButton) {
    // The expand button opens or closes the item; the selection stays.
    if (const wxTreeItemId id = ItemOf(item); id.IsOk()) {
      Toggle(id);
      // The state is read after Toggle, so the model is told the new one.
      if (m_hooks.expanded) m_hooks.expanded(item, IsExpanded(id));
    }
    return;
  }
  // A press beside the label counts as a press on no item, which lets the model clear its
  // selection.
  const TreeItem hit = onLabel ? item : kNoTreeItem;
  if (m_hooks.leftDown) m_hooks.leftDown(hit, event.ControlDown(), event.ShiftDown());
  // Only a plain press on a label arms the tree. An armed press can turn into a drag in OnMotion
  // or into a click in OnLeftUp; with Ctrl or Shift held it does neither, as leftDown has already
  // done the selecting.
  m_armed = hit != kNoTreeItem && !event.ControlDown() && !event.ShiftDown();
  m_downPoint = event.GetPosition();
  m_dragItem = hit;
  SyncFromModel();
}

void CWorkspaceTree::OnLeftUp(wxMouseEvent& event) {
  if (m_dragging) {
    EndDrag(true);
    return;
  }
  // The hook runs only if the press is still armed. A press that moved far enough to try a drag
  // has been disarmed, so its release does not count as a click even when the drag was refused.
  if (m_armed && m_hooks.leftUp) m_hooks.leftUp(HitItem(event.GetPosition()));
  m_armed = false;
  SyncFromModel();
}

// Has three states: a running drag follows the pointer, an unarmed pointer only feeds the hover
// preview and the tool tip, and an armed press waits for enough movement to become a drag.
void CWorkspaceTree::OnMotion(wxMouseEvent& event) {
  if (m_dragging) {
    DragOver(HitItem(event.GetPosition()));
    return;
  }
  if (!m_armed || !event.LeftIsDown()) {
    if (m_hooks.hover) {
      bool onLabel = false;
      const TreeItem item = HitItem(event.GetPosition(), &onLabel);
      wxRect label;
      if (onLabel && item != kNoTreeItem && GetBoundingRect(ItemOf(item), label, true)) {
        // The rectangle keeps its width but starts at the pointer: a label at x 40, 100 wide, with
        // the pointer at 70 is passed on as x 70, 100 wide. It goes out in screen coordinates
        // because the preview lies outside the tree.
        label.SetLeft(event.GetPosition().x);
        m_hooks.hover(item, wxRect(ClientToScreen(label.GetPosition()), label.GetSize()));
      } else {
        m_hooks.hover(kNoTreeItem, wxRect());
      }
    }
    if (m_hooks.toolTip) {
      // The tip is touched only when its text changes, so moving within one item does not set it
      // again on each motion event.
      const wxString tip = m_hooks.toolTip(HitItem(event.GetPosition()));
      if (tip.empty())
        UnsetToolTip();
      else if (!GetToolTip() || GetToolTipText() != tip)
        SetToolTip(tip);
    }
    event.Skip();
    return;
  }
  // More than 2 pixels from the button-down point starts the drag.
  const wxPoint moved = event.GetPosition() - m_downPoint;
  // The distance is taken for each axis: a move of (2, -2) is still a click, (3, 0) starts the
  // drag.
  if (std::abs(moved.x) <= 2 && std::abs(moved.y) <= 2) return;
  // Disarmed before canDrag is asked, so a refused drag is not asked about again on each further
  // motion.
  m_armed = false;
  if (!m_hooks.canDrag || !m_hooks.canDrag(m_dragItem)) return;
  m_dragging = true;
  m_previousTarget = m_dropTarget = kNoTreeItem;
  // With the mouse captured, motion and release still arrive when the pointer leaves the tree,
  // which a drop on a page view needs.
  CaptureMouse();
  // The timer lets the tree scroll while the pointer rests on an edge item and sends no motion
  // events.
  m_dragTimer.Start(50);
  DragOver(HitItem(event.GetPosition()));
}

// Updates the feedback for the item under the pointer; called on each motion of a drag and again
// after the timer has scrolled. The target may be kNoTreeItem, when the pointer is outside the
// items or the tree.
void CWorkspaceTree::DragOver(TreeItem target) {
  const TreeItem before = m_dropTarget;
  m_dropTarget = target;
  const TreeItem mark = m_hooks.showDropTarget ? m_hooks.showDropTarget(m_dragItem, target) : kNoTreeItem;
  // showDropTarget may change which items the model wants bold. SyncFromModel does nothing during
  // a drag, so the old and the new target are brought up to date one by one.
  ShowBoldOf(before);
  ShowBoldOf(target);
  ShowInsertMark(mark);
  const int cursor = m_hooks.dragOver ? m_hooks.dragOver(m_dragItem, target) : CPrjTreeModel::kCursorRefused;
  switch (cursor) {
    case CPrjTreeModel::kCursorCopy: SetCursor(wxCursor(wxCURSOR_CROSS)); break;
    case CPrjTreeModel::kCursorMove: SetCursor(wxCursor(wxCURSOR_SIZENS)); break;
    case CPrjTreeModel::kCursorLink: SetCursor(wxCursor(wxCURSOR_HAND)); break;
    default: SetCursor(wxCursor(wxCURSOR_NO_ENTRY)); break;
  }
  // A target that takes the drop is marked as the toolkit marks one (not
  // when the insert mark says where the item goes).
  const bool highlight = cursor != CPrjTreeModel::kCursorRefused && mark == kNoTreeItem;
  // The old highlight is removed before the new one is set, and only when the target or its state
  // has changed. m_previousTarget therefore names the one item that can still carry a highlight.
  if (m_previousTarget != target || m_highlighted != highlight) {
    if (const wxTreeItemId id = ItemOf(m_previousTarget); id.IsOk()) SetItemDropHighlight(id, false);
    if (const wxTreeItemId id = ItemOf(target); id.IsOk() && highlight) SetItemDropHighlight(id, true);
    m_previousTarget = target;
    m_highlighted = highlight;
  }
}

void CWorkspaceTree::ShowBoldOf(TreeItem item) {
  if (const wxTreeItemId id = ItemOf(item); id.IsOk() && IsBold(id) != m_model.IsBold(item))
    SetItemBold(id, m_model.IsBold(item));
}

void CWorkspaceTree::ShowInsertMark(TreeItem after) {
  wxRect rect;
  const wxTreeItemId id = ItemOf(after);
  // No item to insert after, or one without a visible rectangle, hides the mark; this is also how
  // EndDrag removes it.
  if (!id.IsOk() || !GetBoundingRect(id, rect, true)) {
    if (m_insertMark) m_insertMark->Hide();
    return;
  }
  // A line below the item's label, from its start to the tree's edge.
  if (!m_insertMark) {
    // The mark is a small child window made at first use and then reused; the tree, as its parent,
    // deletes it.
    m_insertMark = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(1, 2), wxBORDER_NONE);
    m_insertMark->SetBackgroundColour(GetForegroundColour());
  }
  // With a client width of 200 and a label at x 40 the line is 158 wide; with a width of 45 only 3
  // would remain, so it gets the least width, 8.
  const int width = std::max(8, GetClientSize().x - rect.x - 2);
  m_insertMark->SetSize(rect.x, rect.GetBottom() - 1, width, 2);
  m_insertMark->Show();
  m_insertMark->Raise();
}

void CWorkspaceTree::OnDragTimer(wxTimerEvent&) {
  if (!m_dragging) return;
  // On the first or the last item shown the tree scrolls one line.
  const wxTreeItemId target = ItemOf(m_dropTarget);
  // Outside the items there is nothing to scroll towards, so a drag over a page view leaves the
  // tree still.
  if (!target.IsOk()) return;
  const wxTreeItemId first = GetFirstVisibleItem();
  wxTreeItemId last = first;
  // The control has no call for the last visible item, so it is found by stepping down from the
  // first until an item is out of view.
  for (wxTreeItemId next = first; next.IsOk() && IsVisible(next); next = GetNextVisible(next)) last = next;
  // Nothing lies above the root, so being on it does not scroll up.
  if (target == first && target != GetRootItem())
    ScrollLines(-1);
  else if (target == last)
    ScrollLines(1);
  else
    return;
  // After scrolling another item lies under a pointer that may not have moved, so the target is
  // worked out anew from the pointer's present position.
  DragOver(HitItem(ScreenToClient(wxGetMousePosition())));
}

// Ends a drag, with a drop or without one. m_dragging goes off before the mouse is released and
// before the last sync: SyncFromModel would otherwise return at once, and OnCaptureLost could end
// the same drag twice.
void CWorkspaceTree::EndDrag(bool drop) {
  m_dragTimer.Stop();
  m_dragging = false;
  if (HasCapture()) ReleaseMouse();
  SetCursor(wxNullCursor);
  if (const wxTreeItemId id = ItemOf(m_previousTarget); id.IsOk()) SetItemDropHighlight(id, false);
  m_highlighted = false;
  // The feedback goes before the drop.
  if (m_hooks.showDropTarget) m_hooks.showDropTarget(kNoTreeItem, kNoTreeItem);
  ShowBoldOf(m_dropTarget);
  ShowInsertMark(kNoTreeItem);
  // Copies are taken because the target fields are reset on the next line while the drop itself
  // runs later.
  const TreeItem dragged = m_dragItem, target = m_dropTarget;
  m_previousTarget = m_dropTarget = kNoTreeItem;
  // A cancelled drag is reported as ended here; after a drop the report comes once the drop hook
  // has returned.
  if (m_hooks.dragEnded && !drop) m_hooks.dragEnded();
  // The drop runs once the button's release is handled (it may open the
  // copy-or-move menu).
  if (drop && m_hooks.drop)
    CallAfter([this, dragged, target] {
      m_hooks.drop(dragged, target);
      if (m_hooks.dragEnded) m_hooks.dragEnded();
      SyncFromModel(true);
    });
  SyncFromModel(true);
}

// Another window or the system can take the capture away, and no button release would then arrive.
// The drag ends without a drop, so no item is moved or copied by accident.
void CWorkspaceTree::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (m_dragging) EndDrag(false);
}

// wxWidgets sends this event in place of a second left-down, so the state OnLeftDown would have
// set is set here. The leftDown hook is not called, but the release that follows still reaches
// leftUp.
void CWorkspaceTree::OnDoubleClick(wxMouseEvent& event) {
  // The second press of a double click is a press too (a drag may start
  // from it).
  bool onLabel = false;
  const TreeItem item = HitItem(event.GetPosition(), &onLabel);
  m_armed = item != kNoTreeItem && onLabel && !event.ControlDown() && !event.ShiftDown();
  m_downPoint = event.GetPosition();
  m_dragItem = onLabel ? item : kNoTreeItem;
  if (item != kNoTreeItem && onLabel && m_hooks.doubleClick) m_hooks.doubleClick(item);
  SyncFromModel();
}

void CWorkspaceTree::OnRightDown(wxMouseEvent& event) {
  if (m_hooks.pressed) m_hooks.pressed();
  SetFocus();
  // A right press while the left button is held, as in the middle of a drag, opens no menu.
  if (wxGetMouseState().LeftIsDown()) return;
  bool onLabel = false;
  const TreeItem item = HitItem(event.GetPosition(), &onLabel);
  // The point stays in the tree's client coordinates; a press beside a label is passed on as no
  // item.
  if (m_hooks.contextMenu) m_hooks.contextMenu(onLabel ? item : kNoTreeItem, event.GetPosition());
  SyncFromModel();
}

void CWorkspaceTree::OnMiddleDown(wxMouseEvent& event) {
  if (m_hooks.pressed) m_hooks.pressed();
  bool onLabel = false;
  const TreeItem item = HitItem(event.GetPosition(), &onLabel);
  if (m_hooks.middleDown && onLabel) m_hooks.middleDown(item);
  SyncFromModel();
}

void CWorkspaceTree::OnKeyDown(wxKeyEvent& event) {
  // A key the hook has used is not skipped, so the control's own key handling cannot move a
  // selection of its own. Other keys go on to the control and the window.
  if (m_hooks.key && m_hooks.key(event)) {
    SyncFromModel();
    return;
  }
  event.Skip();
}

// ==== The bar =================================================================================

namespace {

// A key in the project tree: the arrows move the selection, the other keys
// the tree acts on go to the model as their codes. False for a key the tree
// leaves to the window.
bool ProjectTreeKey(CPrjTreeModel& model, const wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  // With Ctrl held the arrows fail this test, get no key code below and are left to the window.
  if ((code == WXK_UP || code == WXK_DOWN) && !event.ControlDown()) {
    model.OnArrowKey(code == WXK_DOWN, event.ShiftDown());
    return true;
  }
  int key = 0;
  switch (code) {
    case WXK_DELETE: key = 127; break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: key = 13; break;
    case WXK_F2: key = 0x71; break;
    case WXK_F12: key = 0x7B; break;
    default:
      if (code >= 'A' && code <= 'Z')
        key = code;
      else if (code >= 'a' && code <= 'z')
        key = code - 'a' + 'A';
  }
  if (!key) return false;
  // Letters count only with Ctrl, which leaves plain typing alone. The function keys pass without
  // it: F2 is sent as 0x71, that is 113, outside the range 65 to 90 of the capitals.
  if (key >= 'A' && key <= 'Z' && !event.ControlDown()) return false;
  return model.OnKey(key, event.ControlDown(), event.ShiftDown());
}

}  // namespace

// The order matters: the models must exist before the trees that keep references to them, the
// dialogs before the resource model can open one, and the tab buttons before SelectTab sets them.
// The watchers come after the hooks, and the first SyncProjects fills everything.
CWorkspaceBar::CWorkspaceBar(wxWindow* parent, CQuorvelShell& shell, Services services)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 200)), m_shell(shell), m_services(std::move(services)) {
  m_book = new wxSimplebook(this, wxID_ANY);
  m_projectModel = std::make_unique<CPrjTreeModel>(shell, this);
  m_resourceModel = std::make_unique<CResTreeModel>(shell, this);
  m_resourceDialogs = std::make_unique<CResTreeDialogs>(
      this, CResTreeDialogs::Program{m_services.replaceImage, m_services.importImages, m_services.importSounds});
  m_resourceModel->SetDialogs(m_resourceDialogs.get());
  // The project tree is made first: the first tree of the bar is the one
  // a reader of the window list finds.
  m_projectTree = new CWorkspaceTree(m_book, wxID_ANY, *m_projectModel);
  m_resourceTree = new CWorkspaceTree(m_book, wxID_ANY, *m_resourceModel);
  // The tree's constructor has filled in the project tree's pictures; the resource model numbers
  // its images differently and needs its own list.
  m_resourceTree->SetImages(ResourceTreeImage, CResTreeModel::kImageCount);
  // The page order must match the tab numbers, 0 for resources and 1 for the project, since
  // SelectTab uses one for the other.
  m_book->AddPage(m_resourceTree, "ResourceView", false);
  m_book->AddPage(m_projectTree, "ProjectView", true);
  HookProjectTree();
  HookResourceTree();
  MakeTabStrip();
  // Both trees show their models again whenever the models change (they
  // follow the documents' notices, the clicks and the keys).
  m_projectModel->SetChangeWatcher([this] { ScheduleShowModels(); });
  m_resourceModel->SetChangeWatcher([this] { ScheduleShowModels(); });
  SelectTab(1);
  SyncProjects();
}

// The hooks hold the model by reference, which works because the bar owns both the model and the
// tree. The tree takes ownership of the drop target.
void CWorkspaceBar::HookProjectTree() {
  CPrjTreeModel& model = *m_projectModel;
  m_projectTree->SetSelectionSource([&model] { return model.GetSelection(); });
  CWorkspaceTree::Hooks hooks;
  AddProjectClickHooks(hooks);
  hooks.key = [&model](const wxKeyEvent& event) { return ProjectTreeKey(model, event); };
  AddProjectDragHooks(hooks);
  m_projectTree->SetHooks(std::move(hooks));
  m_projectTree->SetDropTarget(new CTreeFileDrop(*m_projectTree, model));
}

void CWorkspaceBar::AddProjectClickHooks(CWorkspaceTree::Hooks& hooks) {
  CPrjTreeModel& model = *m_projectModel;
  hooks.leftDown = [this, &model](TreeItem item, bool ctrl, bool shift) {
    model.OnLeftDown(item, ctrl, shift);
    // A click that extends the selection leaves the properties as they are. A plain click shows
    // the project's, or passes null when the item is not a project.
    if (ctrl || shift || !m_services.showProjectProperties) return;
    m_services.showProjectProperties(model.IsProjectItem(item) ? model.GetProjectOfItem(item) : nullptr);
  };
  hooks.leftUp = [this, &model](TreeItem item) {
    model.OnLeftUp(item);
    // A page clicked once comes up in its tab, so that the page and the
    // property grid show the page just picked. A rich project's page that
    // has not loaded yet waits for its double click (its container loads
    // in turn).
    if (model.GetSelection().size() != 1 || model.GetSelection().front() != item) return;
    if (!model.IsPageItem(item) && !model.IsPopupPageItem(item)) return;
    CPrjItem* page = model.GetPageOfItem(item);
    CPrjDoc* document = page ? page->GetDocument() : nullptr;
    if (!document || model.IsPageLocked(*page)) return;
    if (document->IsKelvoGraphicsProject() && !IsPageViewLoaded(*page)) return;
    // Once the click has been handled (the tree's own selection first).
    CallAfter([this, document, page] {
      const std::vector<CPrjDoc*>& open = m_shell.App().GetProjectList();
      // By the time this runs the project may have been closed or the page deleted. The document
      // pointer is first compared with the open projects and used only if found; only then is the
      // page looked up in it, so neither is followed while stale.
      if (std::find(open.begin(), open.end(), document) == open.end() || !document->FindPage(page)) return;
      // The keyboard stays in the tree (F2, Delete, the copy keys go on
      // to work on the page picked).
      const bool treeFocused = wxWindow::FindFocus() == m_projectTree;
      OpenPageView(*document, *page);
      if (treeFocused && wxWindow::FindFocus() != m_projectTree) m_projectTree->SetFocus();
    });
  };
  hooks.doubleClick = [&model](TreeItem item) { model.OnDoubleClick(item); };
  hooks.contextMenu = [this](TreeItem item, const wxPoint& point) { ShowContextMenu(item, point); };
}

void CWorkspaceBar::AddProjectDragHooks(CWorkspaceTree::Hooks& hooks) {
  CPrjTreeModel& model = *m_projectModel;
  hooks.canDrag = [&model](TreeItem) { return model.DragDrop().ClassifyDragSelection() > 2; };
  // Outside the tree the drag may end on a page view: subpages become
  // references there, references are copied there, a page becomes the
  // page flip of the button it is dropped on.
  hooks.dragOver = [this, &model](TreeItem dragged, TreeItem target) {
    CPoint at;
    CPrjItem* page = target == kNoTreeItem && m_services.pageAtPointer ? m_services.pageAtPointer(at) : nullptr;
    // Over the tree, or where no page lies under the pointer, an earlier page's feedback is
    // removed and the tree's own rules decide.
    if (!page) {
      ClearPageDropFeedback();
      return model.DragDrop().GetDropAction(dragged, target);
    }
    const int cursor = model.DragDrop().GetPageDropAction(*page, at);
    // Remembered so that ClearPageDropFeedback can have this page shown again when the pointer
    // leaves it or the drag ends.
    m_feedbackPage = page;
    if (m_services.showPageChange) m_services.showPageChange(*page, false);
    return cursor;
  };
  hooks.showDropTarget = [&model](TreeItem dragged, TreeItem target) {
    model.DragDrop().ShowDropTarget(dragged, target);
    return model.DragDrop().GetInsertMarkItem();
  };
  hooks.drop = [this, &model](TreeItem dragged, TreeItem target) {
    CPoint at;
    // The page is asked for again, because the drop runs after the release has been handled and
    // cannot rely on the last motion.
    CPrjItem* page = target == kNoTreeItem && m_services.pageAtPointer ? m_services.pageAtPointer(at) : nullptr;
    if (!page) {
      model.DragDrop().DropItems(dragged, target);
      return;
    }
    // Forgotten here because the drop shows the page itself below; the dragEnded hook that follows
    // would otherwise show it a second time.
    m_feedbackPage = nullptr;
    // The flag tells whether the page really changed. A refused drop still shows the page, with
    // false, so that the drag's feedback goes away.
    if (model.DragDrop().DropOnPage(*page, at) && m_services.showPageChange)
      m_services.showPageChange(*page, true);
    else if (m_services.showPageChange)
      m_services.showPageChange(*page, false);
  };
  hooks.dragEnded = [this] { ClearPageDropFeedback(); };
  hooks.endLabelEdit = [&model](TreeItem item, const wxString& text) { return model.OnEndLabelEdit(item, A(text)); };
  hooks.expanded = [&model](TreeItem item, bool open) { model.SetExpanded(item, open); };
  hooks.toolTip = [&model](TreeItem item) {
    // An empty text makes OnMotion remove the tip, so switching tips off works at the next motion.
    return model.IsShowingToolTips() ? U(model.GetToolTipText(item)) : wxString();
  };
}

void CWorkspaceBar::HookResourceTree() {
  CResTreeModel& resources = *m_resourceModel;
  m_resourceTree->SetSelectionSource([&resources] { return resources.GetSelection(); });
  m_resourceTree->SetRedItems([&resources](TreeItem item) { return resources.ShowsInRed(item); });
  CWorkspaceTree::Hooks resourceHooks;
  resourceHooks.leftDown = [&resources](TreeItem item, bool ctrl, bool) { resources.OnLeftDown(item, ctrl); };
  resourceHooks.doubleClick = [&resources](TreeItem item) { resources.OnDoubleClick(item); };
  resourceHooks.contextMenu = [this](TreeItem item, const wxPoint& point) { ShowResourceContextMenu(item, point); };
  resourceHooks.key = [&resources](const wxKeyEvent& event) {
    const int code = event.GetKeyCode();
    int key = 0;
    switch (code) {
      case WXK_DELETE: key = 127; break;
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER: key = 13; break;
      case WXK_F12: key = 0x7B; break;
      // Ctrl+F4 gives key 0 and so goes on to the window; F4 alone goes to the resource model.
      case WXK_F4: key = event.ControlDown() ? 0 : 0x73; break;
      default:
        if (event.ControlDown() && code >= 'A' && code <= 'Z') key = code;
    }
    return key != 0 && resources.OnKey(key, event.ControlDown(), event.ShiftDown());
  };
  resourceHooks.expanded = [&resources](TreeItem item, bool open) { resources.SetExpanded(item, open); };
  // The picture or font under the pointer shows beside the bar.
  m_preview = std::make_unique<CResTreePreview>(m_resourceTree);
  resourceHooks.hover = [this, &resources](TreeItem item, const wxRect& label) {
    if (CImageResource* image = resources.GetPreviewImage(item))
      m_preview->ShowImage(image, label);
    else if (resources.HasFontPreview(item))
      m_preview->ShowFont(resources.GetFontPreview(item), label);
    else
      m_preview->Hide();
  };
  resourceHooks.pressed = [this] { m_preview->Hide(); };
  resourceHooks.middleDown = [this](TreeItem item) { m_resourceModel->OnMiddleDown(item); };
  // One picture dragged onto a page view: the page takes it there;
  // pictures and sounds dragged onto another project are copied there.
  resourceHooks.canDrag = [&resources](TreeItem) { return resources.CanDrag(); };
  resourceHooks.dragOver = [this, &resources](TreeItem, TreeItem target) {
    const bool overView = m_services.pageViewAtPointer && m_services.pageViewAtPointer();
    return resources.GetDropAction(target, overView);
  };
  resourceHooks.drop = [this, &resources](TreeItem, TreeItem target) {
    // An item under the pointer means a copy into its project; the page view is considered only
    // when the drop falls outside the items.
    if (target != kNoTreeItem) {
      resources.DropOnProject(target);
      return;
    }
    CResourceItem* image = resources.GetDraggedImage();
    CPrjDoc* source = resources.GetProjectOfItem(resources.GetFirstSelected());
    const bool overView = m_services.pageViewAtPointer && m_services.pageViewAtPointer();
    // The action is worked out again at the drop, with the pointer where it now is. The page gets
    // the picture only if that action still holds and both the picture and its project were found.
    if (resources.GetDropAction(target, overView) == 5 && image && source && m_services.dropImageOnPage)
      m_services.dropImageOnPage(*source, image->GetFileName());
  };
  // Both trees switch their tool tips together.
  resourceHooks.toolTip = [this](TreeItem item) {
    return m_projectModel->IsShowingToolTips() ? U(m_resourceModel->GetText(item)) : wxString();
  };
  m_resourceTree->SetHooks(std::move(resourceHooks));
  m_resourceTree->SetDropTarget(new CResTreeFileDrop(*m_resourceTree, resources));
}

void CWorkspaceBar::MakeTabStrip() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_book, 1, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, 3);
  auto* strip = new wxBoxSizer(wxHORIZONTAL);
  const int images[2] = {1, 2};
  for (int tab = 0; tab < 2; ++tab) {
    m_tabButtons[tab] =
        new wxToggleButton(this, wxID_ANY, GetTabText(tab), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_tabButtons[tab]->SetBitmap(TreeImage(images[tab]));
    // Each tab takes half the strip, however narrow (its text is cut).
    m_tabButtons[tab]->SetMinSize(wxSize(8, -1));
    m_tabButtons[tab]->Bind(wxEVT_TOGGLEBUTTON, [this, tab](wxCommandEvent&) { SelectTab(tab); });
    // The space a button needs beside its text, for picture and borders: a best width of 110 with
    // a text of 70 gives 40. It is measured now, while the label still has its full text.
    m_tabOverhead[tab] = m_tabButtons[tab]->GetBestSize().x - m_tabButtons[tab]->GetTextExtent(GetTabText(tab)).x;
    m_tabButtons[tab]->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      FitTabTexts();
    });
    strip->Add(m_tabButtons[tab], 1, wxEXPAND);
  }
  sizer->Add(strip, 0, wxEXPAND | wxALL, 1);
  SetSizer(sizer);
}

// The watchers are removed first, so a model that reports a change while it is being destroyed
// does not call into a bar that is going away.
CWorkspaceBar::~CWorkspaceBar() {
  m_projectModel->SetChangeWatcher({});
  m_resourceModel->SetChangeWatcher({});
}

wxString CWorkspaceBar::GetTabText(int tab) const { return tab == 0 ? "ResourceView" : "ProjectView"; }

// Works from the full text and not the present label, so a shortened tab gets its whole name back
// when the bar grows. With a button 90 wide and an overhead of 40 there is room for 50; a text of
// 70 is cut with dots at its end.
void CWorkspaceBar::FitTabTexts() {
  for (int tab = 0; tab < 2; ++tab) {
    wxToggleButton* button = m_tabButtons[tab];
    // A size event may come while the strip is still being built, before the second button exists.
    if (!button) continue;
    const wxString full = GetTabText(tab);
    const int room = button->GetSize().x - m_tabOverhead[tab];
    wxClientDC dc(button);
    dc.SetFont(button->GetFont());
    const wxString shown =
        dc.GetTextExtent(full).x <= room ? full : wxControl::Ellipsize(full, dc, wxELLIPSIZE_END, room);
    // The label is set only when it differs, so the layout is not stirred again by a size event
    // that changes nothing.
    if (button->GetLabel() != shown) button->SetLabel(shown);
  }
}

void CWorkspaceBar::SyncProjects() {
  m_projectModel->SyncProjects();
  m_resourceModel->SyncProjects();
  ShowModels();
}

void CWorkspaceBar::ShowModels() {
  m_resourceModel->SyncProjects();
  m_projectTree->SyncFromModel();
  m_resourceTree->SyncFromModel();
}

void CWorkspaceBar::ScheduleShowModels() {
  // A burst of changes (a page list filled again) is shown once, after
  // the change that started it has finished.
  if (m_showPending) return;
  m_showPending = true;
  CallAfter([this] {
    // Cleared before showing, so a change reported during ShowModels schedules another round and
    // is not lost.
    m_showPending = false;
    ShowModels();
  });
}

void CWorkspaceBar::SelectTab(int tab) {
  // Exactly one tree is enabled, shown, active and focused.
  const bool resources = tab == 0;
  // ChangeSelection sends no page events, unlike SetSelection.
  m_book->ChangeSelection(resources ? 0 : 1);
  // Both buttons are set, including the one clicked: a click on the tab already chosen would
  // toggle it off, and this presses it again.
  for (int i = 0; i < 2; ++i) m_tabButtons[i]->SetValue(i == tab);
  // Enabling comes before SetFocus, as a disabled window cannot take the keyboard.
  m_resourceTree->Enable(resources);
  m_projectTree->Enable(!resources);
  m_projectModel->SetActive(!resources);
  m_resourceModel->SetActive(resources);
  (resources ? static_cast<wxWindow*>(m_resourceTree) : m_projectTree)->SetFocus();
}

void CWorkspaceBar::ShowContextMenu(TreeItem item, const wxPoint& point) {
  CPrjTreeModel& model = *m_projectModel;
  if (item == kNoTreeItem) {
    // A right click on empty space acts as a plain left click there and opens no menu.
    model.OnLeftDown(kNoTreeItem, false, false);
    return;
  }
  model.OnRightDown(item);
  // The model has taken the click, and the tree shows the new selection before the menu opens and
  // holds up further updates.
  m_projectTree->SyncFromModel();
  const std::vector<CTreeMenuEntry> entries = model.BuildContextMenu(item);
  const int chosen = TrackTreeMenu(*m_projectTree, entries, point);
  // A menu closed without a choice returns wxID_NONE and runs nothing.
  if (chosen != wxID_NONE) model.RunMenuEntry(static_cast<UINT>(chosen));
}

void CWorkspaceBar::ShowResourceContextMenu(TreeItem item, const wxPoint& point) {
  CResTreeModel& model = *m_resourceModel;
  // Unlike in the project tree, a right click on empty space here leaves the selection alone.
  if (item == kNoTreeItem) return;
  model.OnRightDown(item);
  m_resourceTree->SyncFromModel();
  const int chosen = TrackTreeMenu(*m_resourceTree, model.BuildContextMenu(item), point);
  if (chosen != wxID_NONE) model.RunMenuEntry(static_cast<UINT>(chosen));
}

// May be called at any time: dragOver calls it on each motion without a page. The pointer is
// cleared before the page is shown, so repeated calls show it once.
void CWorkspaceBar::ClearPageDropFeedback() {
  m_projectModel->DragDrop().EndPageDropFeedback();
  CPrjItem* page = m_feedbackPage;
  m_feedbackPage = nullptr;
  if (page && m_services.showPageChange) m_services.showPageChange(*page, false);
}

void CWorkspaceBar::OpenPageView(CPrjDoc& document, CPrjItem& page) {
  if (m_services.openPage) m_services.openPage(document, page);
}

bool CWorkspaceBar::IsPageViewLoaded(CPrjItem& page) {
  // Without the service a page counts as not loaded, so a single click does not open the pages
  // that wait for their double click.
  return m_services.isPageLoaded && m_services.isPageLoaded(page);
}

void CWorkspaceBar::WarnInvalidSelection() {
  wxBell();
  qv::ui::MessageBoxRequest request;
  // The warning comes as a pair, caption first and text second; which one is given depends on the
  // state of the clipboard.
  std::tie(request.caption, request.text) = InvalidSelectionWarning(m_shell.RichClipboard());
  request.style = MB_OK;
  qv::ui::ShowMessageBox(request);
}

UINT CWorkspaceBar::ChooseCopyOrMove() {
  wxMenu menu;
  menu.Append(CPrjTreeModel::kCmdCopySelected, "Copy Selected Item(s)");
  menu.Append(CPrjTreeModel::kCmdMoveSelected, "Move Selected Item(s)");
  const int chosen = m_projectTree->GetPopupMenuSelectionFromUser(menu);
  // Closing the menu without a choice gives 0, otherwise the command's id comes back. The call
  // blocks until the menu is gone.
  return chosen == wxID_NONE ? 0 : static_cast<UINT>(chosen);
}

void CWorkspaceBar::FocusTree() {
  // The project tab, showing what the model holds, with the keys.
  SelectTab(1);
  m_projectTree->SyncFromModel(true);
  m_projectTree->SetFocus();
}

void CWorkspaceBar::EditLabel(TreeItem item) {
  // The item may have been added just now and not yet have a window id; without the forced sync
  // StartLabelEdit would find nothing and return silently.
  m_projectTree->SyncFromModel(true);
  m_projectTree->StartLabelEdit(item);
}

void CWorkspaceBar::RunFrameCommand(UINT id) {
  if (m_services.runCommand) m_services.runCommand(id);
}

std::optional<std::pair<CString, CString>> CWorkspaceBar::AskTemplateNameAndFolder() {
  return RunSavePgTempDialog(this, m_shell);
}

IPrjTreeHost::PageTemplateChoice CWorkspaceBar::RunPageTemplateManager() {
  return RunThumbListDialog(this, m_shell, [this](const CString& path, bool writeReferences) {
    return ProjectModel().CreateTemplatePreviews(path, writeReferences);
  });
}

bool CWorkspaceBar::RunPasteSpecial(CPasteSpecialModel& model) { return RunPasteSpecialDialog(this, m_shell, model); }

// The full name is needed: inside the class the plain name means this method, which hides the free
// function.
bool CWorkspaceBar::RunRenameDialog(CRenamePageModel& model) { return qv::windows::RunRenameDialog(this, model); }

CString CWorkspaceBar::SelectDspFileToAdd() {
  // The program's file dialog with the device files' filter (its Help is
  // theirs); it starts in the folder of the current project.
  using qv::objdialogs::CGraphFileDlg;
  CGraphFileDlg dialog(TRUE, "dsx", CString(),
                       CGraphFileDlg::kHideReadOnly | CGraphFileDlg::kShowHelp | CGraphFileDlg::kPathMustExist |
                           CGraphFileDlg::kFileMustExist | CGraphFileDlg::kNoNetworkButton,
                       "DSP Files (*.dsx)|*.dsx||", "Import Devices", CGraphFileDlg::kModeGraphicPage, nullptr);
  // Without an active project no folder is set and the dialog keeps its own start.
  if (const CPrjDoc* document = m_shell.App().GetActiveDocument())
    dialog.SetInitialFolder(A(wxFileName(U(document->GetPathName())).GetPath()));
  const std::optional<CString> picked =
      RunGraphicFileWindow(wxGetTopLevelParent(this), dialog, [this](int topic) { m_shell.OpenHelpTopic(topic); });
  // Cancelling gives the text "<None>" and not an empty string, so callers must compare with that
  // before using the result as a path.
  return picked ? *picked : CString("<None>");
}

std::optional<std::pair<int, CString>> CWorkspaceBar::AskSearch(CPrjDoc& document) {
  return RunSearchTreeDialog(this, &document);
}

void CWorkspaceBar::ScanTheme(CPrjDoc& document) { RunScanThemeDialog(this, document); }

void CWorkspaceBar::SearchMissingStyle(CPrjDoc& document) {
  // The callback holds the document by reference, so the document must stay open for as long as
  // the dialog can call it.
  RunSearchMissingStyleDialog(this, document, [this, &document](CPrjItem& page) { OpenPageView(document, page); });
}

int CWorkspaceBar::AskAddOrReplace(const CString& message, const CString& first, const CString& second) {
  return RunMessageBoxDlg(this, message, first, second);
}

}  // namespace qv::windows
