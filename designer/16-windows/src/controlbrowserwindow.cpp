// The control browser bar on the screen.
#include "qvwindows/controlbrowserwindow.h"

#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include "qvapp/appmsgbox.h"
#include "qvgdi/gdi.h"
#include "qvsettings/registry.h"
#include "qvuiwx/icons.h"
#include "qvwindows/surface.h"
#include "qvwindows/treectrlbase.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

constexpr const char* kSection = "KelvoGraphicsControlBar";
// The menus' command numbers. ViewMenuChoice handles the four view commands itself and returns the
// chosen number, so these must differ from one another across both context menus.
constexpr int kAddToFavorites = 3102;
constexpr int kRemoveControl = 3101;
constexpr int kListSmall = 3104;
constexpr int kListLarge = 3105;
constexpr int kExpandAll = 3106;
constexpr int kTreeLarge = 3111;
constexpr int kTreeSmall = 3112;
constexpr int kUpdateControl = 3113;

// The bar's list folder buttons and its tree take controls dragged onto
// their "Favorites" folder or root.
class CFavoritesDrop : public wxTextDropTarget {
 public:
  // The same class serves the bar and the tree: window is the one the drop target is set on, and
  // its coordinates are turned into the bar's before the bar is asked.
  CFavoritesDrop(CControlBrowserBar& bar, wxWindow& window) : m_bar(bar), m_window(window) {}
  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult) override {
    return m_bar.TakesFavoritesAt(InBar(x, y)) ? wxDragCopy : wxDragNone;
  }
  bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override {
    // The drop counts as taken only when at least one control was really added to the favourites.
    return m_bar.DropOnFavorites(InBar(x, y), text) > 0;
  }

 private:
  wxPoint InBar(wxCoord x, wxCoord y) const {
    // A point on the bar is already in its coordinates; one on the tree goes by way of the screen.
    return &m_window == &m_bar ? wxPoint(x, y) : m_bar.ScreenToClient(m_window.ClientToScreen(wxPoint(x, y)));
  }
  CControlBrowserBar& m_bar;
  wxWindow& m_window;
};

// A thumbnail in a box of the size, keeping its aspect ratio: a picture
// taller than the box fills its height and is centred across, any other
// fills its width and is centred down; the bands stay black.
wxBitmap Thumbnail(const CString& path, int size) {
  wxImage box(size, size);
  box.SetRGB(wxRect(0, 0, size, size), 0, 0, 0);
  wxImage picture;
  wxLogNull quiet;
  if (path.IsEmpty() || !picture.LoadFile(U(path)) || !picture.IsOk()) {
    // The program's own drawing takes the place of a picture that cannot be loaded, and the plain
    // black box is used when there is no drawing either.
    const wxBitmapBundle drawing = qvuiwx::OwnIcon("view-control-browser", size);
    return drawing.IsOk() ? drawing.GetBitmap(wxSize(size, size)) : wxBitmap(box);
  }
  // The division is done in floating point to keep the fraction. With size 50, a 200 by 100
  // picture has aspect 2 and becomes 50 by 25, pasted at (0, 12); a 100 by 200 one has 0.5 and
  // becomes 25 by 50. At least 1 pixel is kept: 1000 by 10 at size 16 would otherwise get height
  // 0.
  const double aspect = static_cast<double>(picture.GetWidth()) / picture.GetHeight();
  int w = size, h = size;
  if (aspect < 1)
    w = std::max(1, static_cast<int>(size * aspect));
  else
    h = std::max(1, static_cast<int>(size / aspect));
  picture.Rescale(w, h, wxIMAGE_QUALITY_HIGH);
  // With a mask, Paste skips the transparent pixels and the box's black shows through them.
  if (picture.HasAlpha()) picture.ConvertAlphaToMask();
  box.Paste(picture, (size - w) / 2, (size - h) / 2);
  return wxBitmap(box);
}

// The tree view: the program's base tree, whose multi-selection is dragged
// onto a page whole. A press on a control of a selection of several keeps
// the selection, so that all of it can be dragged; the categories keep
// their own picture when they open and close; the right button shows the
// bar's menu.
class CBrowserTree : public CTreeCtrlBase {
 public:
  CBrowserTree(wxWindow* parent, long style, std::function<void(wxPoint)> menu)
      : CTreeCtrlBase(parent, wxID_ANY, style), m_menu(std::move(menu)) {
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      // A drag starts once the pointer is more than 3 pixels from the press in either direction: 3
      // is still a click, 4 is a drag. It also needs a pressed item and a drag function.
      if (e.LeftIsDown() && m_pressItem.IsOk() && m_drag &&
          (std::abs(e.GetX() - m_pressPoint.x) > 3 || std::abs(e.GetY() - m_pressPoint.y) > 3)) {
        // Both marks are cleared before the drag runs, so further movement does not start a second
        // one and the release does not cut the selection down to one item.
        m_pressItem = wxTreeItemId();
        m_keptForDrag = false;
        const std::vector<CString> names = SelectedControls();
        if (!names.empty()) m_drag(names, SelectedCategories());
        return;
      }
      e.Skip();
    });
    // Let go without a drag: the pressed control alone stays selected.
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
      // This makes up for the click that OnClickItem held back: the base class now handles it as a
      // plain click on the pressed item.
      if (m_keptForDrag && m_pressItem.IsOk()) CTreeCtrlBase::OnClickItem(e, m_pressItem);
      m_keptForDrag = false;
      e.Skip();
    });
  }
  void SetDrag(std::function<void(const std::vector<CString>&, const std::vector<CString>&)> drag) {
    m_drag = std::move(drag);
  }
  bool ShowContextMenu(const wxTreeItemId&, const wxPoint& point) override {
    m_menu(point);
    return true;
  }
  void UpdateExpandImage(const wxTreeItemId&) override {}
  void OnClickItem(const wxMouseEvent& event, const wxTreeItemId& item) override {
    // The selection is kept only when it has several items and the pressed one is among them.
    // Other presses go to the base class at once.
    if (IsItemSelected(item) && GetSelectedList().size() > 1) {
      AddToSelection(item, true);
      ShowMultiSelection();
      m_keptForDrag = true;
      return;
    }
    CTreeCtrlBase::OnClickItem(event, item);
  }
  bool IsControl(const wxTreeItemId& item) const {
    // The tree has a hidden root, categories below it and controls below those. An item is a
    // control when its parent exists and is not the root.
    return item.IsOk() && GetItemParent(item).IsOk() && GetItemParent(item) != GetRootItem();
  }
  // The selected controls, in the tree's order.
  std::vector<CString> SelectedControls() const {
    std::vector<CString> names;
    for (const wxTreeItemId& item : VisibleItems())
      if (IsControl(item) && IsItemSelected(item)) names.push_back(A(GetItemText(item)));
    return names;
  }
  // The categories the selected controls stand under, in the same order.
  std::vector<CString> SelectedCategories() const {
    std::vector<CString> categories;
    // The walk and the test are the same as in SelectedControls, so entry i here belongs to name i
    // there. StartDrag pairs the two by index, so a change to one must be made to the other.
    for (const wxTreeItemId& item : VisibleItems())
      if (IsControl(item) && IsItemSelected(item)) categories.push_back(A(GetItemText(GetItemParent(item))));
    return categories;
  }

 private:
  std::function<void(wxPoint)> m_menu;
  std::function<void(const std::vector<CString>&, const std::vector<CString>&)> m_drag;
  bool m_keptForDrag = false;
};

}  // namespace

CControlBrowserBar::CControlBrowserBar(wxWindow* parent, CFolderBarModel& folders, CFlashCtrlMgr& library,
                                       CWinAppProfile* profile)
    : wxWindow(parent, wxID_ANY), m_folders(folders), m_model(library), m_profile(profile) {
  // Without a profile the model's own view mode stands and nothing is saved later. With one, a
  // missing "BarView" counts as 1, so the large tree is what a first start shows.
  if (m_profile) {
    if (m_profile->GetProfileInt(kSection, "BarView", 1) == 1) m_model.SetViewMode(CControlBrowserModel::kTreeLarge);
    m_treeExpanded = m_profile->GetProfileInt(kSection, "TreeState", 0) == 1;
  }
  // wxBG_STYLE_PAINT stops the background from being erased separately, so the paint handler must
  // cover the whole client area; Paint does so with one bitmap.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_list =
      new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_ICON | wxLC_AUTOARRANGE | wxBORDER_SIMPLE);
  m_list->SetBackgroundColour(wxColour(0x33, 0x33, 0x33));
  m_list->SetTextColour(*wxWHITE);
  auto* tree = new CBrowserTree(this, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_SIMPLE,
                                [this](wxPoint at) { OnTreeMenu(at); });
  tree->SetDrag([this](const std::vector<CString>& names, const std::vector<CString>& categories) {
    StartDrag(m_tree, names, categories);
  });
  m_tree = tree;
  m_tree->Hide();
  m_tree->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
    // A menu asked for from the keyboard has no position and comes as wxDefaultPosition; it opens
    // at the tree's top left corner.
    wxPoint at = e.GetPosition();
    OnTreeMenu(at == wxDefaultPosition ? wxPoint(0, 0) : m_tree->ScreenToClient(at));
  });
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
  // The library is read after the frame is made: the bar shows it as it
  // is each time it comes up.
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    if (e.IsShown()) ShowCurrentView();
    e.Skip();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    Place();
    Refresh(false);
    e.Skip();
  });
  // The bar is made with the slide bit on.
  m_folders.SetFlags(508);
  Bind(wxEVT_LEFT_DOWN, &CControlBrowserBar::OnFolderDown, this);
  Bind(wxEVT_MOTION, &CControlBrowserBar::OnFolderMove, this);
  Bind(wxEVT_LEFT_UP, &CControlBrowserBar::OnFolderUp, this);
  // The capture is already gone here, so the press is cancelled without ReleaseMouse, unlike in
  // EndFolderPress.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    m_folders.CancelPress();
    Refresh(false);
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE && m_folders.IsPressing()) {
      EndFolderPress();
      return;
    }
    e.Skip();
  });
  // SetOwner gives each timer its number, so it has to come before the Bind calls below, which
  // read the numbers to tell the two timers apart.
  m_hotTimer.SetOwner(this);
  m_slideTimer.SetOwner(this);
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { OnHotTimer(); }, m_hotTimer.GetId());
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { OnSlideTimer(); }, m_slideTimer.GetId());
  m_list->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
    wxPoint at = e.GetPosition();
    at = at == wxDefaultPosition ? wxPoint(0, 0) : m_list->ScreenToClient(at);
    OnContextMenu(at);
  });
  m_list->Bind(wxEVT_LIST_BEGIN_DRAG, &CControlBrowserBar::OnBeginDrag, this);
  m_list->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    // Ctrl+A selects every control.
    if (e.GetKeyCode() == 'A' && e.ControlDown()) {
      for (long i = 0; i < m_list->GetItemCount(); ++i)
        m_list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      return;
    }
    e.Skip();
  });
  // F1 anywhere in the bar opens its help topic.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_F1 && !e.HasAnyModifiers() && m_services.help) {
      m_services.help();
      return;
    }
    e.Skip();
  });
  // A tree item's tip is its text (a long name cut by the bar's width).
  m_tree->Bind(wxEVT_TREE_ITEM_GETTOOLTIP, [this](wxTreeEvent& e) {
    if (e.GetItem().IsOk()) e.SetToolTip(m_tree->GetItemText(e.GetItem()));
  });
  // A window owns its drop target, so the bar and the tree each need an object of their own.
  SetDropTarget(new CFavoritesDrop(*this, *this));
  m_tree->SetDropTarget(new CFavoritesDrop(*this, *m_tree));
  ShowCurrentView();
}

CControlBrowserBar::~CControlBrowserBar() {
  // The timers stop first, so no tick reaches the bar while it is being taken down.
  m_hotTimer.Stop();
  m_slideTimer.Stop();
  // The favourites are kept when the list goes.
  m_model.Library().SaveFavorites();
  if (m_profile) {
    // Only tree or list is kept, not the size: a bar closed in the small tree view is saved as 1
    // and opens in the large one.
    m_profile->WriteProfileInt(kSection, "BarView", CControlBrowserModel::IsTreeMode(m_model.GetViewMode()) ? 1 : 0);
    m_profile->WriteProfileInt(kSection, "TreeState", m_treeExpanded ? 1 : 0);
  }
}

// The text before the name marks a dragged control. DraggedControls gets the same text by calling
// this with an empty name, so the two cannot drift apart.
wxString CControlBrowserBar::DragText(const CString& controlName) { return "Kelvo Graphics Control:" + U(controlName); }

wxString CControlBrowserBar::DragText(const CString& controlName, const CString& category) {
  // A control under "Favorites" is any control of its name.
  if (category.IsEmpty() || category == "Favorites") return DragText(controlName);
  // A tab parts the name from the category, and DraggedControls splits at the first one.
  return DragText(controlName) + "\t" + U(category);
}

wxString CControlBrowserBar::DragText(const std::vector<CString>& controlNames) {
  wxString text;
  // A line break goes between the entries and not after the last, so two names give two lines.
  for (const CString& name : controlNames) text += (text.empty() ? "" : "\n") + DragText(name);
  return text;
}

void CControlBrowserBar::ShowCurrentView() {
  // The folders are filled again: a slide under way ends where it is.
  m_slideTimer.Stop();
  // A target of -1 means that no slide is under way. It is reset before the folders are filled,
  // since the old index may not fit the new ones.
  m_slideTo = -1;
  if (HasCapture()) ReleaseMouse();
  m_model.FillFolders(m_folders);
  // Place shows the tree or the list for the current mode, and the matching one is then filled.
  Place();
  if (CControlBrowserModel::IsTreeMode(m_model.GetViewMode()))
    FillTree();
  else
    FillList();
  Refresh(false);
}

void CControlBrowserBar::FillTree() {
  const int size = m_model.GetViewMode() == CControlBrowserModel::kTreeLarge ? 32 : 16;
  // The items go before their image list is replaced, as they hold index numbers into the old one.
  m_tree->DeleteAllItems();
  m_treeImages = std::make_unique<wxImageList>(size, size, true, 1);
  // Image 0: a category.
  const wxBitmapBundle folder = qvuiwx::OwnIcon("view-control-browser", size);
  // A blank picture is added when there is no drawing, so the category picture is number 0 in
  // either case and the controls' pictures start at 1.
  m_treeImages->Add(folder.IsOk() ? folder.GetBitmap(wxSize(size, size)) : wxBitmap(size, size));
  // SetImageList leaves the ownership with m_treeImages, so the list has to live as long as the
  // tree shows it.
  m_tree->SetImageList(m_treeImages.get());
  m_tree->SetIndent(size == 32 ? 35 : 19);
  const wxTreeItemId root = m_tree->AddRoot("Controls");
  CFlashCtrlMgr& library = m_model.Library();
  for (const CString& category : m_model.TreeRoots()) {
    const wxTreeItemId top = m_tree->AppendItem(root, U(category), 0);
    for (const CControlBrowserModel::Item& item : m_model.FillCategory(library.GetCategoryIndex(category))) {
      const int image = m_treeImages->Add(Thumbnail(item.thumbnailPath, size));
      m_tree->AppendItem(top, U(item.name), image);
    }
    // This comes after the category's controls are in, because an item without children cannot be
    // expanded.
    if (m_treeExpanded) m_tree->Expand(top);
  }
}

// Adds the view submenu to the caller's menu, shows it and carries out a view choice itself. The
// number is returned in every case; the callers let view commands and a dismissed menu fall
// through to their default.
int CControlBrowserBar::ViewMenuChoice(wxWindow* window, wxMenu& menu, wxPoint at) {
  auto* view = new wxMenu;
  const int mode = m_model.GetViewMode();
  view->AppendCheckItem(kListLarge, "List Large")->Check(mode == CControlBrowserModel::kListLarge);
  view->AppendCheckItem(kListSmall, "List Small")->Check(mode == CControlBrowserModel::kListSmall);
  view->AppendCheckItem(kTreeLarge, "Tree Large")->Check(mode == CControlBrowserModel::kTreeLarge);
  view->AppendCheckItem(kTreeSmall, "Tree Small")->Check(mode == CControlBrowserModel::kTreeSmall);
  menu.AppendSubMenu(view, "View ->");
  const int chosen = window->GetPopupMenuSelectionFromUser(menu, at);
  switch (chosen) {
    case kListLarge: SetViewMode(CControlBrowserModel::kListLarge); break;
    case kListSmall: SetViewMode(CControlBrowserModel::kListSmall); break;
    case kTreeLarge: SetViewMode(CControlBrowserModel::kTreeLarge); break;
    case kTreeSmall: SetViewMode(CControlBrowserModel::kTreeSmall); break;
    default: break;
  }
  return chosen;
}

void CControlBrowserBar::OnTreeMenu(wxPoint at) {
  wxMenu menu;
  // The menu is about the tree's caret item, not about the whole selection or the item under the
  // point.
  const wxTreeItemId item = m_tree->GetCaretItem();
  const bool control =
      item.IsOk() && m_tree->GetItemParent(item).IsOk() && m_tree->GetItemParent(item) != m_tree->GetRootItem();
  CString name, parent;
  // The texts are copied before the menu opens, because a view choice refills the tree and the
  // item is then no longer valid.
  if (control) {
    name = A(m_tree->GetItemText(item));
    parent = A(m_tree->GetItemText(m_tree->GetItemParent(item)));
    menu.Append(kUpdateControl, "Update Control")->Enable(CanUpdate({name}, parent));
    if (parent == "Favorites") {
      menu.Append(kRemoveControl, "Remove Control");
    } else {
      const CFlashCtrlProp* entry = m_model.Library().GetControlByName(name);
      // A name the library does not know and a data source control are not offered for the
      // favourites.
      if (entry && !entry->m_bIsDataSourceControl) menu.Append(kAddToFavorites, "Add to Favorites");
    }
  }
  menu.Append(kExpandAll, m_treeExpanded ? "Collapse All" : "Expand All");
  switch (ViewMenuChoice(m_tree, menu, at)) {
    case kUpdateControl: UpdateSelectedControls(); break;
    case kAddToFavorites:
      if (m_model.AddToFavorites({name})) ShowFavoritesRoot();
      break;
    case kRemoveControl:
      if (AppMessageBox("Are you sure you want to remove the Control from the list", MB_YESNO) != IDYES) return;
      m_model.RemoveFromFavorites({name});
      ShowFavoritesRoot();
      break;
    case kExpandAll:
      m_treeExpanded = !m_treeExpanded;
      // The tree is built anew with the flag turned over, and FillTree then expands every category
      // or none.
      FillTree();
      break;
    default: break;
  }
}

std::vector<CString> CControlBrowserBar::TreeSelectedNames() const {
  // The cast holds because the constructor is where m_tree is set, and it sets a CBrowserTree.
  return static_cast<const CBrowserTree*>(m_tree)->SelectedControls();
}

void CControlBrowserBar::SetViewMode(int mode) {
  m_model.SetViewMode(mode);
  ShowCurrentView();
}

void CControlBrowserBar::Place() {
  const wxSize s = GetClientSize();
  const bool tree = CControlBrowserModel::IsTreeMode(m_model.GetViewMode());
  m_tree->Show(tree);
  m_list->Show(!tree);
  // The tree has the whole bar to itself; the list gets only what the folder buttons leave free.
  if (tree) {
    m_tree->SetSize(0, 0, s.x, s.y);
    return;
  }
  const CRect inside = m_folders.InsideRect(CRect(0, 0, s.x, s.y));
  // A bar too small for its buttons can give a negative inside size, which is cut to 0.
  m_list->SetSize(inside.left, inside.top, std::max(0, inside.Width()), std::max(0, inside.Height()));
}

void CControlBrowserBar::FillList() {
  const bool large = m_model.GetViewMode() == CControlBrowserModel::kListLarge;
  const int size = large ? 50 : 16;
  // The style changes before the items are put in, since the large view shows icons and the small
  // one a list, and each uses its own kind of image list below.
  m_list->SetWindowStyleFlag((large ? wxLC_ICON : wxLC_LIST) | wxLC_AUTOARRANGE | wxBORDER_SIMPLE);
  m_list->DeleteAllItems();
  m_large = std::make_unique<wxImageList>(size, size, true, 1);
  m_list->SetImageList(m_large.get(), large ? wxIMAGE_LIST_NORMAL : wxIMAGE_LIST_SMALL);
  const int folder = m_folders.GetSelected();
  // With no folder selected the list stays empty; its old items are gone by now.
  if (folder < 0) return;
  CFlashCtrlMgr& library = m_model.Library();
  const int category = library.GetCategoryIndex(m_folders.GetFolderName(folder));
  long row = 0;
  for (const CControlBrowserModel::Item& item : m_model.FillCategory(category)) {
    const int image = m_large->Add(Thumbnail(item.thumbnailPath, size));
    m_list->InsertItem(row++, U(item.name), image);
  }
}

namespace {

constexpr COLORREF kBarBack = RGB(0x33, 0x33, 0x33);
constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kLight = RGB(223, 223, 223);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kDarkShadow = RGB(64, 64, 64);

// A folder button: a line along its top (dark blue, or the bar's colour
// when pressed), a raised or sunken frame inside it (two lines raised
// when hot), the face, and the name centred on one line.
void PaintFolderButton(HDC dc, const CRect& r, const CString& name, bool pressed, bool hot) {
  HBRUSH face = CreateSolidBrush(kFace);
  FillRect(dc, &r, face);
  DeleteObject(face);
  HPEN top = CreatePen(PS_SOLID, 1, pressed ? kBarBack : RGB(0, 0, 64));
  HGDIOBJ old = SelectObject(dc, top);
  MoveToEx(dc, r.left, r.top, nullptr);
  LineTo(dc, r.right, r.top);
  // The old pen goes back into the device context first, as a pen must not be deleted while it is
  // selected.
  SelectObject(dc, old);
  DeleteObject(top);
  // The frame starts one pixel lower so that it does not paint over the line along the top.
  CRect inner(r.left, r.top + 1, r.right, r.bottom);
  if (pressed) {
    Draw3dFrame(dc, inner, kShadow, kHighlight);
  } else if (hot) {
    Draw3dFrame(dc, inner, kHighlight, kDarkShadow);
    inner.InflateRect(-1, -1);
    Draw3dFrame(dc, inner, kLight, kShadow);
  } else {
    Draw3dFrame(dc, inner, kHighlight, kShadow);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  CRect text = r;
  // The name moves one pixel right and down with the press.
  if (pressed) text.OffsetRect(1, 1);
  DrawTextA(dc, name, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

// Greys out and disables both views, not just the visible one, so a later change of view mode
// shows the right state.
void CControlBrowserBar::FollowProject(bool richPages) {
  const wxColour grey(0xC0, 0xC0, 0xC0);
  m_tree->SetForegroundColour(richPages ? *wxBLACK : grey);
  m_list->SetTextColour(richPages ? *wxWHITE : grey);
  m_tree->Enable(richPages);
  m_list->Enable(richPages);
  m_tree->Refresh();
  m_list->Refresh();
}

CRect CControlBrowserBar::ClientRect() const {
  const wxSize s = GetClientSize();
  return CRect(0, 0, s.x, s.y);
}

int CControlBrowserBar::FolderAt(const wxPoint& point) const {
  // The buttons are the bar's only in the folder view, and not while they move.
  if (CControlBrowserModel::IsTreeMode(m_model.GetViewMode()) || IsSliding()) return -1;
  return m_folders.HitTest(CPoint(point.x, point.y), ClientRect());
}

void CControlBrowserBar::OnFolderDown(wxMouseEvent& event) {
  const int hit = FolderAt(event.GetPosition());
  // A press beside the buttons is passed on, so the default handling still takes place.
  if (hit < 0) {
    event.Skip();
    return;
  }
  SetFocus();
  m_folders.BeginPress(hit);
  // The capture brings the release to the bar even when the pointer has left it; OnFolderUp,
  // EndFolderPress and ShowCurrentView give it back.
  if (!HasCapture()) CaptureMouse();
  Refresh(false);
}

void CControlBrowserBar::OnFolderMove(wxMouseEvent& event) {
  int hit = FolderAt(event.GetPosition());
  SetCursor(hit >= 0 ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
  // During a press the buttons only follow the pointer in and out; hot tracking waits until the
  // press is over.
  if (m_folders.IsPressing()) {
    if (m_folders.TrackPress(hit)) Refresh(false);
    return;
  }
  // No button is hot while the list or the tree has the keyboard.
  wxWindow* focus = FindFocus();
  if (focus && focus != this && IsDescendant(focus)) hit = -1;
  if (m_folders.SetHot(hit)) Refresh(false);
  // The timer runs only while a button is hot. It is needed because no motion event reaches the
  // bar once the pointer has left it or gone over a child window.
  if (m_folders.GetHot() >= 0 && !m_hotTimer.IsRunning()) m_hotTimer.Start(100);
  event.Skip();
}

void CControlBrowserBar::OnFolderUp(wxMouseEvent& event) {
  if (!m_folders.IsPressing()) {
    event.Skip();
    return;
  }
  // EndPress decides from the folder under the release whether one was chosen; a negative result
  // chooses nothing.
  const int chosen = m_folders.EndPress(m_folders.HitTest(CPoint(event.GetX(), event.GetY()), ClientRect()));
  if (HasCapture()) ReleaseMouse();
  Refresh(false);
  if (chosen >= 0) ChooseFolder(chosen);
}

void CControlBrowserBar::EndFolderPress() {
  m_folders.CancelPress();
  if (HasCapture()) ReleaseMouse();
  Refresh(false);
}

void CControlBrowserBar::OnHotTimer() {
  // The pointer left the bar, or went into its list.
  const wxPoint screen = wxGetMousePosition();
  // The list lies inside the bar's rectangle, so the rectangle alone is not enough: the window
  // under the pointer must be the bar itself.
  if (GetClientRect().Contains(ScreenToClient(screen)) && wxFindWindowAtPoint(screen) == this) return;
  m_hotTimer.Stop();
  if (m_folders.SetHot(-1)) Refresh(false);
}

void CControlBrowserBar::ChooseFolder(int index) {
  // The offsets are worked out once for the whole slide. When there are none, the folder is
  // selected at once; m_slideTo is still set first, because FinishSlide takes the folder from it.
  m_slideOffsets = m_folders.SlideOffsets(index, ClientRect());
  if (m_slideOffsets.empty()) {
    m_slideTo = index;
    FinishSlide();
    return;
  }
  // The list makes way for the buttons while they move.
  m_slideTo = index;
  m_slideStep = 0;
  m_list->Hide();
  Refresh(false);
  // The timer fires once and OnSlideTimer starts it again for each further step, so steps do not
  // pile up when painting is slow.
  m_slideTimer.StartOnce(10);
}

void CControlBrowserBar::OnSlideTimer() {
  if (!IsSliding()) return;
  // Step 0 was painted by ChooseFolder, so the count goes up before the test. With 3 offsets,
  // steps 0, 1 and 2 are shown and the third tick finishes the slide.
  if (++m_slideStep >= m_slideOffsets.size()) {
    FinishSlide();
    return;
  }
  Refresh(false);
  m_slideTimer.StartOnce(10);
}

void CControlBrowserBar::FinishSlide() {
  // The target is copied and the slide state cleared first, so that Place, FillList and the next
  // paint see a bar at rest.
  const int index = m_slideTo;
  m_slideTo = -1;
  m_slideOffsets.clear();
  m_folders.SelectFolder(index);
  Place();
  FillList();
  Refresh(false);
}

void CControlBrowserBar::Paint() {
  const CRect client = ClientRect();
  // Everything is drawn into an image and put on the screen in one go, which keeps the moving
  // buttons from flickering.
  const wxImage image = DrawToImage(client.Width(), client.Height(), [&](HDC dc) {
    HBRUSH back = CreateSolidBrush(kBarBack);
    FillRect(dc, &client, back);
    DeleteObject(back);
    // The step is checked against the number of offsets, and 0 is used outside a slide.
    const int offset = IsSliding() && m_slideStep < m_slideOffsets.size() ? m_slideOffsets[m_slideStep] : 0;
    for (int i = 0; i < m_folders.GetFolderCount(); ++i) {
      // While sliding, a button's place comes from the target folder and the offset; at rest, from
      // the selected folder.
      const CRect r = IsSliding() ? m_folders.SlideRect(i, m_slideTo, offset, client) : m_folders.FolderRect(i, client);
      PaintFolderButton(dc, r, m_folders.GetFolderName(i), m_folders.LooksPressed(i),
                        i == m_folders.GetHot() && !m_folders.IsPressing());
    }
  });
  wxPaintDC paint(this);
  paint.DrawBitmap(wxBitmap(image), 0, 0);
}

std::vector<CString> CControlBrowserBar::SelectedNames() const {
  std::vector<CString> names;
  // The search starts at -1, before the first row, and GetNextItem gives -1 when no selected row
  // is left.
  for (long i = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
       i = m_list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    names.push_back(A(m_list->GetItemText(i)));
  return names;
}

void CControlBrowserBar::OnContextMenu(wxPoint at) {
  wxMenu menu;
  // The names are taken before the menu opens, since a view choice fills the list again and the
  // selection is lost.
  const std::vector<CString> selected = SelectedNames();
  const int folder = m_folders.GetSelected();
  const bool favorites = folder >= 0 && m_folders.GetFolderName(folder) == "Favorites";
  if (!selected.empty()) {
    menu.Append(kUpdateControl, "Update Control")
        ->Enable(CanUpdate(selected, folder >= 0 ? m_folders.GetFolderName(folder) : CString()));
    if (favorites)
      menu.Append(kRemoveControl, "Remove Control");
    else
      menu.Append(kAddToFavorites, "Add To Favorites");
    menu.AppendSeparator();
  }
  switch (ViewMenuChoice(m_list, menu, at)) {
    case kUpdateControl: UpdateSelectedControls(); break;
    // The list needs no refill here: adding is offered only outside "Favorites", so the folder
    // shown does not change.
    case kAddToFavorites: m_model.AddToFavorites(selected); break;
    case kRemoveControl:
      if (AppMessageBox("Are you sure you want to remove the Control from the list", MB_YESNO) != IDYES) return;
      m_model.RemoveFromFavorites(selected);
      FillList();
      break;
    default: break;
  }
}

void CControlBrowserBar::OnBeginDrag(wxListEvent&) { StartDrag(m_list, SelectedNames()); }

void CControlBrowserBar::StartDrag(wxWindow* from, const std::vector<CString>& names,
                                   const std::vector<CString>& categories) {
  if (names.empty()) return;
  wxString text;
  // Names and categories are paired by index. A drag from the list gives no categories, so its
  // entries carry the name alone.
  for (size_t i = 0; i < names.size(); ++i)
    text += (text.empty() ? "" : "\n") + DragText(names[i], i < categories.size() ? categories[i] : CString());
  wxTextDataObject data(text);
  wxDropSource source(data, from);
  // DoDragDrop returns only when the drag is over, so the data and the source can live on the
  // stack.
  source.DoDragDrop(wxDrag_CopyOnly);
}

bool CControlBrowserBar::CanUpdate(const std::vector<CString>& names, const CString& category) {
  // Both service functions may be unset and are tested before use. An update also needs an open
  // project and at least one of the named controls in the model's UserControls.
  return m_services.hasProject && m_services.hasProject() && m_services.updateControl &&
         !m_model.UserControls(names, category).empty();
}

int CControlBrowserBar::UpdateSelectedControls() {
  std::vector<CString> names;
  CString category;
  // The tree updates just its caret item, and nothing when that is a category; the list updates
  // all of its selected controls.
  if (CControlBrowserModel::IsTreeMode(m_model.GetViewMode())) {
    const wxTreeItemId item = m_tree->GetCaretItem();
    if (!static_cast<const CBrowserTree*>(m_tree)->IsControl(item)) return 0;
    names.push_back(A(m_tree->GetItemText(item)));
    category = A(m_tree->GetItemText(m_tree->GetItemParent(item)));
  } else {
    names = SelectedNames();
    if (const int folder = m_folders.GetSelected(); folder >= 0) category = m_folders.GetFolderName(folder);
  }
  // The menu's state is not relied on: the same test is made again here, so calling this without
  // the menu is harmless.
  if (!CanUpdate(names, category)) return 0;
  const std::vector<CString> users = m_model.UserControls(names, category);
  // The placed controls are known by their movie's name.
  for (const CString& name : users)
    if (const CFlashCtrlProp* entry =
            m_model.Library().FindControl(name, category == "Favorites" ? CString() : category))
      m_services.updateControl(entry->m_strMovieName);
  return static_cast<int>(users.size());
}

std::vector<std::pair<CString, CString>> CControlBrowserBar::DraggedControls(const wxString& text) {
  const wxString prefix = DragText(CString());
  std::vector<std::pair<CString, CString>> controls;
  wxString rest = text;
  while (!rest.empty()) {
    const wxString line = rest.BeforeFirst('\n');
    rest = rest.AfterFirst('\n');
    // Text dragged from elsewhere lacks the prefix and is skipped line by line, as is a prefix
    // with no name behind it.
    if (!line.StartsWith(prefix) || line.length() <= prefix.length()) continue;
    const wxString named = line.Mid(prefix.length());
    // After the prefix, "Gauge", a tab and "Meters" give the pair Gauge and Meters. Without a tab,
    // BeforeFirst returns the whole text and AfterFirst an empty one, so the category is empty.
    controls.emplace_back(A(named.BeforeFirst('\t')), A(named.AfterFirst('\t')));
  }
  return controls;
}

std::vector<CString> CControlBrowserBar::DraggedNames(const wxString& text) {
  std::vector<CString> names;
  for (const auto& [name, category] : DraggedControls(text)) names.push_back(name);
  return names;
}

// The point is in the bar's coordinates. In the list view it must be on the "Favorites" button,
// which cannot be hit during a slide; in the tree view it must be on the top item of that name,
// not on a control below it.
bool CControlBrowserBar::TakesFavoritesAt(wxPoint client) const {
  if (!CControlBrowserModel::IsTreeMode(m_model.GetViewMode())) {
    const int folder = FolderAt(client);
    return folder >= 0 && m_folders.GetFolderName(folder) == "Favorites";
  }
  int flags = 0;
  const wxTreeItemId item = m_tree->HitTest(m_tree->ScreenToClient(ClientToScreen(client)), flags);
  return item.IsOk() && m_tree->GetItemParent(item) == m_tree->GetRootItem() &&
         m_tree->GetItemText(item) == "Favorites";
}

int CControlBrowserBar::DropOnFavorites(wxPoint client, const wxString& text) {
  if (!TakesFavoritesAt(client)) return 0;
  std::vector<CString> names;
  // Controls that may not be favourites are left out one by one, so the rest of a mixed drop is
  // still added.
  for (const CString& name : DraggedNames(text))
    if (m_model.CanBeFavorite(name)) names.push_back(name);
  const int added = m_model.AddToFavorites(names);
  if (!added) return 0;
  if (!CControlBrowserModel::IsTreeMode(m_model.GetViewMode())) {
    const int folder = m_folders.GetSelected();
    // The list is filled again only when it is showing the favourites; otherwise nothing on the
    // screen has changed.
    if (folder >= 0 && m_folders.GetFolderName(folder) == "Favorites") FillList();
    return added;
  }
  ShowFavoritesRoot();
  return added;
}

void CControlBrowserBar::ShowFavoritesRoot() {
  // The whole tree is built anew, so items held from before this call are no longer valid.
  FillTree();
  // The Favorites root opens on its newest control.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId top = m_tree->GetFirstChild(m_tree->GetRootItem(), cookie); top.IsOk();
       top = m_tree->GetNextChild(m_tree->GetRootItem(), cookie)) {
    if (m_tree->GetItemText(top) != "Favorites") continue;
    m_tree->Expand(top);
    const wxTreeItemId last = m_tree->GetLastChild(top);
    if (last.IsOk()) m_tree->EnsureVisible(last);
  }
}

}  // namespace qv::windows
