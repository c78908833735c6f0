// The frame's page area (the tabs of the open pages, tiled or cascaded).
#pragma once

#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "qvwindows/pagecascade.h"
#include "qvwindows/pageviewwindow.h"

namespace qv::windows {

// The page area: an AUI notebook whose tiling gives every tab group the
// same share of the area. Each split adds its group at the side of what is
// left, so the groups split leave the first ones ever narrower; the groups
// are therefore placed afresh, each in a dock row of its own with one size.
// Cascading puts every page into an overlapping window of its own (the
// notebook keeps the pages all along).
class CPageNotebook : public wxAuiNotebook {
 public:
  using wxAuiNotebook::wxAuiNotebook;

  // Page windows narrower (lower) than this would show too little of a
  // page: tiled beside (under) each other they go into a grid instead, as
  // windows tiled by the system do when there are many.
  static constexpr int kLeastTileWidth = 200, kLeastTileHeight = 140;

  // A double click on a page's tab goes to the handler with the tab's
  // index. The rows of tabs come and go (a split, a tab dragged into a row
  // of its own): each is hooked when the tabs change, once.
  void SetTabDoubleClickHandler(std::function<void(size_t)> handler) { m_onTabDoubleClick = std::move(handler); }
  // A click on the tab already on top (which changes no tab).
  void SetTopTabClickHandler(std::function<void(size_t)> handler) { m_onTopTabClick = std::move(handler); }
  void HookTabRows() {
    for (wxWindow* child : GetChildren())
      if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child)) {
        tabs->Unbind(wxEVT_LEFT_DCLICK, &CPageNotebook::OnTabRowDoubleClick, this);
        tabs->Bind(wxEVT_LEFT_DCLICK, &CPageNotebook::OnTabRowDoubleClick, this);
        tabs->Unbind(wxEVT_LEFT_DOWN, &CPageNotebook::OnTabRowPress, this);
        tabs->Bind(wxEVT_LEFT_DOWN, &CPageNotebook::OnTabRowPress, this);
      }
    // Cascaded, a page that came gets a window of its own, one that went
    // takes its window away; with none left the tab strip comes back.
    if (!m_cascade) return;
    const std::vector<CPageTabWindow*> pages = TabWindows();
    if (pages.empty()) {
      CallAfter([this] {
        if (TabWindows().empty()) EndCascade(nullptr);
      });
      return;
    }
    HideTabRows();
    m_cascade->Follow(pages);
    m_cascade->RefreshCaptions();
  }

  // The page windows overlap, staggered, each in a window of its own that
  // the designer moves and sizes; the page on top is in front.
  void Cascade() {
    if (!m_cascade) {
      CPageCascade::Handlers handlers;
      handlers.activate = [this](CPageTabWindow* page) {
        if (m_activating) return;
        m_activating = true;
        const int index = GetPageIndex(page);
        if (index != wxNOT_FOUND && index != GetSelection()) SetSelection(static_cast<size_t>(index));
        if (m_cascade) m_cascade->BringToFront(page);
        m_activating = false;
      };
      // Asked for from inside a cascaded window's own handler: the
      // windows go once that handler is done.
      handlers.backToTabs = [this](CPageTabWindow* page) {
        const wxWeakRef<CPageTabWindow> top(page);
        CallAfter([this, top] { EndCascade(top.get()); });
      };
      handlers.contextMenu = [this](CPageTabWindow* page) {
        wxAuiNotebookEvent menu(wxEVT_AUINOTEBOOK_TAB_RIGHT_UP, GetId());
        menu.SetSelection(GetPageIndex(page));
        menu.SetEventObject(this);
        ProcessWindowEvent(menu);
      };
      handlers.caption = [this](CPageTabWindow* page) {
        const int index = GetPageIndex(page);
        return index == wxNOT_FOUND ? wxString() : GetPageText(static_cast<size_t>(index));
      };
      m_cascade = new CPageCascade(this, std::move(handlers));
      if (!m_cascadeHooked) {
        m_cascadeHooked = true;
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
          e.Skip();
          if (m_cascade) m_cascade->SetSize(GetClientSize());
        });
        Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& e) {
          e.Skip();
          if (m_cascade) m_cascade->BringToFront(dynamic_cast<CPageTabWindow*>(GetCurrentPage()));
        });
      }
    }
    const bool focused = HasFocusInside();
    HideTabRows();
    m_cascade->SetSize(GetClientSize());
    m_cascade->Raise();
    m_cascade->Cascade(TabWindows(), dynamic_cast<CPageTabWindow*>(GetCurrentPage()));
    FocusPageOnTop(focused);
  }

  CPageCascade* GetCascade() const { return m_cascade; }

  // The pages go back to the tab strip, `top` (when given) on top.
  void EndCascade(CPageTabWindow* top) {
    if (!m_cascade) return;
    const bool focused = HasFocusInside();
    m_cascade->ReleaseAll(this);
    m_cascade->Destroy();
    m_cascade = nullptr;
    for (wxWindow* child : GetChildren())
      if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child)) {
        tabs->Show();
        tabs->DoShowHide();
      }
    DoSizing();
    m_mgr.Update();
    if (const int index = top ? GetPageIndex(top) : wxNOT_FOUND; index != wxNOT_FOUND)
      SetSelection(static_cast<size_t>(index));
    FocusPageOnTop(focused);
  }

  bool SetPageText(size_t page, const wxString& text) override {
    const bool set = wxAuiNotebook::SetPageText(page, text);
    if (m_cascade) m_cascade->RefreshCaptions();
    return set;
  }

  void Tile(bool sideBySide) {
    const size_t count = GetPageCount();
    for (size_t i = 1; i < count; ++i) Split(i, sideBySide ? wxRIGHT : wxBOTTOM);
    // Each page's group, in page order (the first page's is the centre).
    std::vector<wxAuiPaneInfo*> groups;
    for (size_t i = 1; i < count; ++i) {
      wxAuiTabCtrl* tabs = nullptr;
      int index = 0;
      if (!FindTab(GetPage(i), &tabs, &index) || !tabs) continue;
      wxAuiPaneInfo& pane = m_mgr.GetPane(GetTabFrameFromTabCtrl(tabs));
      if (pane.IsOk() && pane.dock_direction != wxAUI_DOCK_CENTER) groups.push_back(&pane);
    }
    if (groups.empty()) return;
    // Hidden, the groups leave their docks, which go with the old sizes.
    for (wxAuiPaneInfo* pane : groups) pane->Hide();
    m_mgr.Update();
    wxAuiDockArt* art = m_mgr.GetArtProvider();
    const int sash = art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
    const int border = art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    const wxSize area = GetClientSize();
    const int parts = static_cast<int>(groups.size()) + 1;
    const int length = sideBySide ? area.x : area.y;
    // The lines of the tiling (columns side by side, rows one under the
    // other): one per page while each is wide (high) enough, else about
    // the square root of the count, each holding its share of the pages
    // in order.
    int lines = parts;
    if ((length - (parts - 1) * sash) / parts < (sideBySide ? kLeastTileWidth : kLeastTileHeight))
      while (lines > 1 && (lines - 1) * (lines - 1) >= parts) --lines;
    std::vector<int> perLine(static_cast<size_t>(lines), parts / lines);
    for (int k = 0; k < parts % lines; ++k) ++perLine[static_cast<size_t>(k)];
    const int share = std::max(10, (length - (lines - 1) * sash) / lines);
    // What the division leaves goes a pixel each to the first lines.
    const int rest = std::max(0, length - (lines - 1) * sash - share * lines);
    const int across = sideBySide ? area.y : area.x;
    // The first line holds the centre: the other pages of that line dock
    // at its far side in the innermost layer, and the other lines in the
    // layer around it, each line one dock row whose pages share it.
    size_t next = 0;
    for (int line = 0; line < lines; ++line) {
      const int inner = share + (line < rest ? 1 : 0) - 2 * border;
      const int cells = perLine[static_cast<size_t>(line)];
      const int cellLength = std::max(10, (across - (cells - 1) * sash) / cells - 2 * border);
      for (int cell = line == 0 ? 1 : 0; cell < cells && next < groups.size(); ++cell) {
        wxAuiPaneInfo& pane = *groups[next++];
        if (line == 0) {
          // Dock rows count from the frame's edge inwards: the page after
          // the centre's is the innermost.
          pane.Direction(sideBySide ? wxAUI_DOCK_BOTTOM : wxAUI_DOCK_RIGHT)
              .Layer(0)
              .Row(cells - 1 - cell)
              .Position(0)
              .BestSize(sideBySide ? wxSize(inner, cellLength) : wxSize(cellLength, inner));
        } else {
          pane.Direction(sideBySide ? wxAUI_DOCK_RIGHT : wxAUI_DOCK_BOTTOM)
              .Layer(1)
              .Row(lines - 1 - line)
              .Position(cell)
              .BestSize(sideBySide ? wxSize(inner, cellLength) : wxSize(cellLength, inner));
        }
        pane.dock_proportion = 100000;
        pane.Show();
      }
    }
    m_mgr.Update();
  }

 private:
  void OnTabRowDoubleClick(wxMouseEvent& event) {
    auto* tabs = dynamic_cast<wxAuiTabCtrl*>(event.GetEventObject());
    wxWindow* hit = nullptr;
    // Off the tabs (the row's empty part, its buttons) the row does its own.
    if (!tabs || !tabs->TabHitTest(event.GetX(), event.GetY(), &hit) || !hit || !m_onTabDoubleClick) {
      event.Skip();
      return;
    }
    const int index = GetPageIndex(hit);
    if (index != wxNOT_FOUND) m_onTabDoubleClick(static_cast<size_t>(index));
  }

  void OnTabRowPress(wxMouseEvent& event) {
    event.Skip();
    auto* tabs = dynamic_cast<wxAuiTabCtrl*>(event.GetEventObject());
    wxWindow* hit = nullptr;
    if (!tabs || !tabs->TabHitTest(event.GetX(), event.GetY(), &hit) || !hit || !m_onTopTabClick) return;
    const int index = GetPageIndex(hit);
    if (index != wxNOT_FOUND && index == GetSelection()) m_onTopTabClick(static_cast<size_t>(index));
  }

  std::vector<CPageTabWindow*> TabWindows() const {
    std::vector<CPageTabWindow*> pages;
    for (size_t i = 0; i < GetPageCount(); ++i)
      if (auto* page = dynamic_cast<CPageTabWindow*>(GetPage(i))) pages.push_back(page);
    return pages;
  }
  // A page window that moves between windows loses the keyboard with its
  // old parent: the page on top takes it again.
  bool HasFocusInside() const {
    const wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == this || IsDescendant(const_cast<wxWindow*>(focus)));
  }
  void FocusPageOnTop(bool focused) {
    if (!focused) return;
    if (wxWindow* page = GetCurrentPage()) page->SetFocus();
  }
  void HideTabRows() {
    for (wxWindow* child : GetChildren())
      if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child)) tabs->Hide();
  }

  std::function<void(size_t)> m_onTabDoubleClick;
  std::function<void(size_t)> m_onTopTabClick;
  // The cascaded page windows' area while the pages are cascaded (a child).
  CPageCascade* m_cascade = nullptr;
  bool m_cascadeHooked = false;
  bool m_activating = false;
};

}  // namespace qv::windows
