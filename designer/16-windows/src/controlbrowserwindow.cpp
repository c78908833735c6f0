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

#include "qvapp/appmsgbox.h"
#include "qvgdi/gdi.h"
#include "qvuiwx/icons.h"
#include "qvwindows/surface.h"

#include "wxtext.h"

namespace qv::windows {

namespace {

constexpr int kAddToFavorites = 3102;
constexpr int kRemoveControl = 3101;
constexpr int kListSmall = 3104;
constexpr int kListLarge = 3105;

// A thumbnail in a box of the size, keeping its aspect ratio: a picture
// taller than the box fills its height and is centred across, any other
// fills its width and is centred down; the bands stay black.
wxBitmap Thumbnail(const CString& path, int size) {
  wxImage box(size, size);
  box.SetRGB(wxRect(0, 0, size, size), 0, 0, 0);
  wxImage picture;
  wxLogNull quiet;
  if (path.IsEmpty() || !picture.LoadFile(U(path)) || !picture.IsOk()) {
    const wxBitmapBundle drawing = qvuiwx::OwnIcon("view-control-browser", size);
    return drawing.IsOk() ? drawing.GetBitmap(wxSize(size, size)) : wxBitmap(box);
  }
  const double aspect = static_cast<double>(picture.GetWidth()) / picture.GetHeight();
  int w = size, h = size;
  if (aspect < 1) w = std::max(1, static_cast<int>(size * aspect));
  else h = std::max(1, static_cast<int>(size / aspect));
  picture.Rescale(w, h, wxIMAGE_QUALITY_HIGH);
  if (picture.HasAlpha()) picture.ConvertAlphaToMask();
  box.Paste(picture, (size - w) / 2, (size - h) / 2);
  return wxBitmap(box);
}

}  // namespace

CControlBrowserBar::CControlBrowserBar(wxWindow* parent, CFolderBarModel& folders, CFlashCtrlMgr& library)
    : wxWindow(parent, wxID_ANY), m_folders(folders), m_model(library) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_list = new wxListCtrl(this, 61594, wxDefaultPosition, wxDefaultSize, wxLC_ICON | wxLC_AUTOARRANGE | wxBORDER_SIMPLE);
  m_list->SetBackgroundColour(wxColour(0x33, 0x33, 0x33));
  m_list->SetTextColour(*wxWHITE);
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
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    const wxSize s = GetClientSize();
    const int hit = m_folders.HitTest(CPoint(e.GetX(), e.GetY()), CRect(0, 0, s.x, s.y));
    if (hit < 0) return;
    m_folders.SelectFolder(hit);
    Place();
    FillList();
    Refresh(false);
  });
  m_list->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& e) {
    wxPoint at = e.GetPosition();
    at = at == wxDefaultPosition ? wxPoint(0, 0) : m_list->ScreenToClient(at);
    OnContextMenu(at);
  });
  m_list->Bind(wxEVT_LIST_BEGIN_DRAG, &CControlBrowserBar::OnBeginDrag, this);
  m_list->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    // Ctrl+A selects every control.
    if (e.GetKeyCode() == 'A' && e.ControlDown()) {
      for (long i = 0; i < m_list->GetItemCount(); ++i) m_list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      return;
    }
    e.Skip();
  });
  ShowCurrentView();
}

CControlBrowserBar::~CControlBrowserBar() {
  // The favourites are kept when the list goes.
  m_model.Library().SaveFavorites();
}

wxString CControlBrowserBar::DragText(const CString& controlName) { return "Kelvo Graphics Control:" + U(controlName); }

void CControlBrowserBar::ShowCurrentView() {
  m_model.FillFolders(m_folders);
  Place();
  FillList();
  Refresh(false);
}

void CControlBrowserBar::Place() {
  const wxSize s = GetClientSize();
  const CRect inside = m_folders.InsideRect(CRect(0, 0, s.x, s.y));
  m_list->SetSize(inside.left, inside.top, std::max(0, inside.Width()), std::max(0, inside.Height()));
}

void CControlBrowserBar::FillList() {
  const bool large = m_model.GetViewMode() == CControlBrowserModel::kListLarge;
  const int size = large ? 50 : 16;
  m_list->SetWindowStyleFlag((large ? wxLC_ICON : wxLC_LIST) | wxLC_AUTOARRANGE | wxBORDER_SIMPLE);
  m_list->DeleteAllItems();
  m_large = std::make_unique<wxImageList>(size, size, true, 1);
  m_list->SetImageList(m_large.get(), large ? wxIMAGE_LIST_NORMAL : wxIMAGE_LIST_SMALL);
  const int folder = m_folders.GetSelected();
  if (folder < 0) return;
  CFlashCtrlMgr& library = m_model.Library();
  const int category = library.GetCategoryIndex(m_folders.GetFolderName(folder));
  long row = 0;
  for (const CControlBrowserModel::Item& item : m_model.FillCategory(category)) {
    const int image = m_large->Add(Thumbnail(item.thumbnailPath, size));
    m_list->InsertItem(row++, U(item.name), image);
  }
}

void CControlBrowserBar::Paint() {
  const wxSize s = GetClientSize();
  const CRect client(0, 0, s.x, s.y);
  const wxImage image = DrawToImage(s.x, s.y, [&](HDC dc) {
    HBRUSH back = CreateSolidBrush(RGB(0x33, 0x33, 0x33));
    FillRect(dc, &client, back);
    DeleteObject(back);
    HBRUSH face = CreateSolidBrush(RGB(212, 208, 200));
    HPEN frame = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, frame);
    for (int i = 0; i < m_folders.GetFolderCount(); ++i) {
      const CRect r = m_folders.FolderRect(i, client);
      FillRect(dc, &r, face);
      MoveToEx(dc, r.left, r.bottom - 1, nullptr);
      LineTo(dc, r.right, r.bottom - 1);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0, 0, 0));
      RECT text = r;
      DrawTextA(dc, m_folders.GetFolderName(i), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, oldPen);
    DeleteObject(frame);
    DeleteObject(face);
  });
  wxPaintDC paint(this);
  paint.DrawBitmap(wxBitmap(image), 0, 0);
}

std::vector<CString> CControlBrowserBar::SelectedNames() const {
  std::vector<CString> names;
  for (long i = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
       i = m_list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    names.push_back(A(m_list->GetItemText(i)));
  return names;
}

void CControlBrowserBar::OnContextMenu(wxPoint at) {
  wxMenu menu;
  const std::vector<CString> selected = SelectedNames();
  const int folder = m_folders.GetSelected();
  const bool favorites = folder >= 0 && m_folders.GetFolderName(folder) == "Favorites";
  if (!selected.empty()) {
    if (favorites) menu.Append(kRemoveControl, "Remove Control");
    else menu.Append(kAddToFavorites, "Add To Favorites");
    menu.AppendSeparator();
  }
  auto* view = new wxMenu;
  view->AppendCheckItem(kListLarge, "List Large")->Check(m_model.GetViewMode() == CControlBrowserModel::kListLarge);
  view->AppendCheckItem(kListSmall, "List Small")->Check(m_model.GetViewMode() == CControlBrowserModel::kListSmall);
  menu.AppendSubMenu(view, "View ->");
  const int chosen = m_list->GetPopupMenuSelectionFromUser(menu, at);
  switch (chosen) {
    case kAddToFavorites: m_model.AddToFavorites(selected); break;
    case kRemoveControl:
      if (AppMessageBox("Are you sure you want to remove the Control from the list", MB_YESNO) != IDYES) return;
      m_model.RemoveFromFavorites(selected);
      FillList();
      break;
    case kListLarge: m_model.SetViewMode(CControlBrowserModel::kListLarge); FillList(); break;
    case kListSmall: m_model.SetViewMode(CControlBrowserModel::kListSmall); FillList(); break;
    default: break;
  }
}

void CControlBrowserBar::OnBeginDrag(wxListEvent& event) {
  const std::vector<CString> names = SelectedNames();
  if (names.empty()) return;
  wxString text;
  for (const CString& name : names) text += (text.empty() ? "" : "\n") + DragText(name);
  wxTextDataObject data(text);
  wxDropSource source(data, m_list);
  source.DoDragDrop(wxDrag_CopyOnly);
  (void)event;
}

}  // namespace qv::windows
