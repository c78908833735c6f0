// The layout tool: the View menu's panes, bars, status bar and icon sizes,
// the Kelvo Graphics default layout and the Window menu's arrangements of
// the page windows are its actions. Panes are shown, put away, unpinned
// and pinned back here; the bars' layout is saved and loaded again, the
// floating bars kept on the screen and over the main window, and the
// default layout set again when asked.
#include <wx/aui/framemanager.h>
#include <wx/aui/floatpane.h>
#include <wx/display.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frametools.h"
#include "qvshell/shell.h"
#include "qvwindows/propertybar.h"
#include "qvwinmodels/barlayout.h"
#include "qvwinmodels/framecommands.h"

namespace qv::windows {

std::set<std::string> CMainFrame::PaneNames() const {
  std::set<std::string> names;
  const wxAuiPaneInfoArray& panes = const_cast<CDockingManager&>(m_aui).GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) names.insert(panes[i].name.utf8_string());
  return names;
}

bool CMainFrame::IsPaneShown(const std::string& pane) {
  const wxAuiPaneInfo& info = m_aui.GetPane(wxString::FromUTF8(pane));
  return info.IsOk() && info.IsShown();
}

namespace {
const char* const kDockingPanes[] = {"Workspace", "PropertyGrid", "MessageLog", "ControlBrowser"};
// The docking bars that go back to their dock when put away while they
// float (the control browser comes back floating, kept on the screen).
bool IsDockingBar(const std::string& pane) {
  return pane == "Workspace" || pane == "PropertyGrid" || pane == "MessageLog";
}
}  // namespace

void CMainFrame::ShowPane(const std::string& pane, bool show) {
  wxAuiPaneInfo& info = m_aui.GetPane(wxString::FromUTF8(pane));
  if (!info.IsOk()) return;
  // Shown or put away now, a floating bar of the loaded layout waits no
  // more.
  std::erase(m_floatingAtShow, pane);
  if (!show) KeepDockedSize(info);
  // A floating docking bar put away goes back to its dock (docked while it
  // still shows, see ToggleBar), so that the next showing finds it there.
  if (!show && info.IsFloating() && info.IsShown() && IsDockingBar(pane)) {
    info.Dock();
    m_aui.Update();
  }
  info.Show(show);
  m_aui.Update();
  // A floating bar shown (the message log by a compile, say) comes over the
  // main window, so that what it shows is seen.
  if (show && info.IsFloating() && info.frame) info.frame->Raise();
  // A bar shown again shows what is selected now.
  if (show) {
    m_selectionStale = true;
    ScheduleFollowUp();
  }
}

void CMainFrame::ToggleBar(const std::string& pane) {
  if (m_unpinned.count(pane)) {
    PinBackPane(pane);
    return;
  }
  // A docking bar (the property grid, the message log, the workspace),
  // shown or put away, goes back to its dock when it
  // floats (the page windows take the rest of the frame as they do): the
  // View menu's entry is the way back for a bar pulled out by accident.
  // It is docked while it shows: a hidden window moved into the frame
  // would leave its last picture on the screen.
  if (IsDockingBar(pane))
    if (wxAuiPaneInfo& info = m_aui.GetPane(wxString::FromUTF8(pane)); info.IsOk() && info.IsFloating()) {
      const bool show = !info.IsShown();
      if (show) ShowPane(pane, true);
      info.Dock();
      m_aui.Update();
      if (!show) ShowPane(pane, false);
      // The property grid docked takes its part of the main window: the
      // page windows fit what is left.
      if (pane == "PropertyGrid") m_shell.FitAllPageWindows();
      return;
    }
  ShowPane(pane, !IsPaneShown(pane));
  // The property grid shown or hidden changes what the page windows have
  // of the main window: they fit it again.
  if (pane == "PropertyGrid") m_shell.FitAllPageWindows();
}

namespace {
const char* const kToolBarPanes[] = {"ProjectTools", "LayoutTools", "DrawingTools",
                                     "FormatBar",    "ClickAssign", "KelvoFontBar"};
}  // namespace

void CMainFrame::HideAllBars() {
  if (m_barsHidden) return;
  m_hiddenBars.clear();
  for (const char* pane : kToolBarPanes) m_hiddenBars[pane] = IsPaneShown(pane);
  for (const char* pane : kDockingPanes) m_hiddenBars[pane] = IsPaneShown(pane);
  m_hiddenBars["StatusBar"] = GetStatusBar() && GetStatusBar()->IsShown();
  for (const auto& [pane, shown] : m_hiddenBars) {
    if (pane == "StatusBar") continue;
    wxAuiPaneInfo& info = m_aui.GetPane(wxString::FromUTF8(pane));
    if (!info.IsOk()) continue;
    KeepDockedSize(info);
    info.Hide();
  }
  if (GetStatusBar()) GetStatusBar()->Hide();
  m_aui.Update();
  SendSizeEvent();
  m_barsHidden = true;
}

void CMainFrame::RestoreAllBars() {
  if (!m_barsHidden) return;
  for (const auto& [pane, shown] : m_hiddenBars) {
    if (pane == "StatusBar" || !shown) continue;
    wxAuiPaneInfo& info = m_aui.GetPane(wxString::FromUTF8(pane));
    if (info.IsOk()) info.Show();
  }
  if (GetStatusBar() && m_hiddenBars["StatusBar"]) GetStatusBar()->Show();
  m_aui.Update();
  SendSizeEvent();
  m_barsHidden = false;
}

void CMainFrame::DisableBars() {
  for (const char* pane : {"LayoutTools", "DrawingTools", "FormatBar"})
    if (m_toolBars.count(pane)) m_toolBars[pane]->Disable();
  for (wxWindow* window : {static_cast<wxWindow*>(m_workspace), m_properties, m_browser})
    if (window) window->Disable();
  Disable();
}

void CMainFrame::EnableBars() {
  for (const char* pane : {"LayoutTools", "DrawingTools", "FormatBar"})
    if (m_toolBars.count(pane)) m_toolBars[pane]->Enable();
  for (wxWindow* window : {static_cast<wxWindow*>(m_workspace), m_properties, m_browser})
    if (window) window->Enable();
  Enable();
}

void CMainFrame::SaveBarLayout() {
  for (const char* pane : kDockingPanes) KeepDockedSize(m_aui.GetPane(pane));
  // The floating bars that still wait for the frame to show are kept as
  // shown.
  for (const std::string& pane : m_floatingAtShow) m_aui.GetPane(wxString::FromUTF8(pane)).Show();
  const wxString arrangement = m_aui.SavePerspective();
  for (const std::string& pane : m_floatingAtShow) m_aui.GetPane(wxString::FromUTF8(pane)).Hide();
  m_layout->SaveArrangement(m_shell.GetFileVersionNumber(), arrangement.utf8_string());
  auto dockRect = [this](const char* pane) {
    const wxAuiPaneInfo& info = m_aui.GetPane(pane);
    const wxRect r = info.window ? info.window->GetScreenRect() : wxRect();
    const bool horizontal =
        info.IsDocked() && (info.dock_direction == wxAUI_DOCK_TOP || info.dock_direction == wxAUI_DOCK_BOTTOM);
    const bool vertical = info.IsDocked() && !horizontal;
    return std::make_tuple(CRect(r.x, r.y, r.x + r.width, r.y + r.height), horizontal, vertical);
  };
  {
    auto [r, h, v] = dockRect("Workspace");
    m_layout->WriteDockRect("AppWrkSpcDockPos", CBarLayoutStore::DockRectToStore(r, h, v));
  }
  {
    auto [r, h, v] = dockRect("PropertyGrid");
    m_layout->WriteDockRect("AppObjPropertiesDockPos", CBarLayoutStore::DockRectToStore(r, h, v));
    if (m_propertyBar) m_propertyBar->SaveSettings();
  }
  {
    auto [r, h, v] = dockRect("MessageLog");
    m_layout->SaveCompileLogPosition(r);
  }
  {
    auto [r, h, v] = dockRect("ControlBrowser");
    m_layout->SaveControlBrowserSettings(r, h, v, 4, m_largeIcons ? 1 : 0);
  }
}

bool CMainFrame::LoadBarLayout() {
  const std::optional<std::string> saved = m_layout->LoadArrangement(m_shell.GetFileVersionNumber(), PaneNames());
  bool restored = false;
  if (saved) restored = m_aui.LoadPerspective(wxString::FromUTF8(*saved), false);
  if (!restored) m_aui.LoadPerspective(wxString::FromUTF8(m_defaultPerspective), false);
  // Floating bars come back on the screen, over the main window: while the
  // frame is not shown yet they wait for it (shown first, the main window
  // would come up over them).
  const wxRect screen = wxDisplay(0u).GetClientArea();
  m_floatingAtShow.clear();
  wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) {
    wxAuiPaneInfo& pane = panes[i];
    if (!pane.IsFloating() || !pane.IsShown()) continue;
    const wxPoint p = pane.floating_pos;
    const wxSize s = pane.floating_size;
    const CPoint moved =
        CBarLayoutStore::KeepOnScreen(CRect(p.x, p.y, p.x + s.x, p.y + s.y), screen.width, screen.height);
    pane.FloatingPosition(moved.x, moved.y);
    if (!IsShown()) {
      pane.Hide();
      m_floatingAtShow.push_back(pane.name.utf8_string());
    }
  }
  m_aui.Update();
  m_barLayoutAutosave = true;
  return restored;
}

bool CMainFrame::Show(bool show) {
  const bool changed = wxFrame::Show(show);
  if (!show || m_floatingAtShow.empty() || m_floatingShowTimer.IsRunning()) return changed;
  // The window manager takes the main window in its own time (it
  // activates it then); a floating bar that comes before is not kept over
  // it. Without an activation the bars come after a while all the same.
  m_floatingShowTimer.SetOwner(this);
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { ShowWaitingFloatingBars(); }, m_floatingShowTimer.GetId());
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive() && !m_floatingAtShow.empty()) CallAfter([this] { ShowWaitingFloatingBars(); });
  });
  m_floatingShowTimer.StartOnce(2000);
  return changed;
}

void CMainFrame::ShowWaitingFloatingBars() {
  m_floatingShowTimer.Stop();
  if (m_floatingAtShow.empty() || m_closing || !IsShown()) return;
  std::vector<std::string> waiting;
  waiting.swap(m_floatingAtShow);
  // With every bar put away (the configuration tool's embedded mode) they
  // come back with the others.
  if (m_barsHidden) {
    for (const std::string& pane : waiting) m_hiddenBars[pane] = true;
    return;
  }
  for (const std::string& pane : waiting) m_aui.GetPane(wxString::FromUTF8(pane)).Show();
  m_aui.Update();
}

void CMainFrame::KeepFloatingBarOnScreen(const std::string& pane) {
  wxAuiPaneInfo& info = m_aui.GetPane(wxString::FromUTF8(pane));
  if (!info.IsOk() || !info.IsFloating() || !info.IsShown() || !info.frame) return;
  const wxRect screen = wxDisplay(0u).GetClientArea();
  const wxRect r = info.frame->GetScreenRect();
  const CPoint moved =
      CBarLayoutStore::KeepOnScreen(CRect(r.x, r.y, r.x + r.width, r.y + r.height), screen.width, screen.height);
  if (moved.x == r.x && moved.y == r.y) return;
  info.FloatingPosition(moved.x, moved.y);
  info.frame->Move(moved.x, moved.y);
}

void CMainFrame::ResetDefaultLayout() {
  for (auto it = m_unpinned.begin(); it != m_unpinned.end();) PinBackPane((it++)->first);
  m_aui.LoadPerspective(wxString::FromUTF8(m_defaultPerspective), false);
  // The default layout: the workspace with the control browser below it
  // and the property grid beside them, all on the left; the message log
  // put away and the status bar shown; one row of tool bars at the top,
  // the project, page-layout and click-assign bars shown, the format and
  // drawing bars put away.
  struct Docked {
    const char* pane;
    bool shown;
    int row;
    int position;
  };
  static const Docked kLeft[] = {
      {"Workspace", true, 0, 0}, {"ControlBrowser", true, 0, 1}, {"PropertyGrid", true, 1, 0}};
  static const Docked kTop[] = {{"ProjectTools", true, 0, 0},
                                {"LayoutTools", true, 0, 1},
                                {"ClickAssign", true, 0, 2},
                                {"FormatBar", false, 0, 3},
                                {"DrawingTools", false, 0, 4}};
  for (const Docked& d : kLeft) {
    wxAuiPaneInfo& info = m_aui.GetPane(d.pane);
    if (info.IsOk()) info.Dock().Left().Layer(1).Row(d.row).Position(d.position).Show(d.shown);
  }
  for (const Docked& d : kTop) {
    wxAuiPaneInfo& info = m_aui.GetPane(d.pane);
    if (info.IsOk()) info.Dock().Top().Layer(0).Row(d.row).Position(d.position).Show(d.shown);
  }
  if (wxAuiPaneInfo& log = m_aui.GetPane("MessageLog"); log.IsOk()) {
    KeepDockedSize(log);
    log.Hide();
  }
  if (wxStatusBar* status = GetStatusBar(); status && !status->IsShown()) {
    status->Show();
    SendSizeEvent();
  }
  m_aui.Update();
}

namespace {
// A floating pane's frame that hands every move of a drag to the docking
// manager: its hint shows where the pane docks from the first move on, and
// letting go over a dock docks the pane. (The toolkit's own frame passes
// over moves of more than a few pixels: dragged at a hand's speed a pane
// showed no hint and docked nowhere.) The end of the drag is the left
// button let go: the window manager moves the frame and keeps the release.
class CFloatingPaneFrame : public wxAuiFloatingFrame {
 public:
  CFloatingPaneFrame(wxWindow* parent, wxAuiManager* manager, const wxAuiPaneInfo& pane)
      : wxAuiFloatingFrame(parent, manager, pane), m_pane(pane.window) {
    Bind(wxEVT_MOVE, &CFloatingPaneFrame::OnMoved, this);
    m_release.SetOwner(this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { CheckRelease(); }, m_release.GetId());
  }

 private:
  void OnMoved(wxMoveEvent&) {
    // The place is kept with the pane however the frame moved.
    if (wxAuiManager* manager = GetOwnerManager())
      if (wxAuiPaneInfo& info = manager->GetPane(m_pane); info.IsOk()) info.floating_pos = GetPosition();
    // Placed by the program: no drag.
    if (!wxGetMouseState().LeftIsDown()) return;
    if (!m_dragging) {
      m_dragging = true;
      OnMoveStart();
    }
    OnMoving(GetRect(), wxNORTH);
    if (!m_release.IsRunning()) m_release.Start(20);
  }
  void CheckRelease() {
    if (wxGetMouseState().LeftIsDown()) return;
    m_release.Stop();
    m_dragging = false;
    // May dock the pane: this frame then goes.
    OnMoveFinished();
  }

  wxWindow* m_pane;
  wxTimer m_release;
  bool m_dragging = false;
};
}  // namespace

wxAuiFloatingFrame* CDockingManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) {
  return new CFloatingPaneFrame(parent, this, pane);
}

void CMainFrame::KeepDockedSize(wxAuiPaneInfo& info) {
  if (!info.IsOk() || !info.IsShown() || !info.IsDocked() || info.IsToolbar() || !info.window ||
      info.dock_direction == wxAUI_DOCK_CENTER || !info.IsResizable())
    return;
  const wxSize size = info.window->GetSize();
  if (size.x > 0 && size.y > 0) info.BestSize(size);
}

void CMainFrame::OnPaneButton(wxAuiManagerEvent& event) {
  if (event.GetButton() == wxAUI_BUTTON_PIN && event.GetPane()) {
    UnpinPane(event.GetPane()->name.utf8_string());
    return;
  }
  event.Skip();
}

void CMainFrame::UnpinPane(const std::string& pane) {
  wxAuiPaneInfo& info = m_aui.GetPane(wxString::FromUTF8(pane));
  if (!info.IsOk() || m_unpinned.count(pane)) return;
  int side = 1;
  switch (info.dock_direction) {
    case wxAUI_DOCK_TOP: side = 0; break;
    case wxAUI_DOCK_RIGHT: side = 2; break;
    case wxAUI_DOCK_BOTTOM: side = 3; break;
    default: side = 1; break;
  }
  const wxSize size = info.window ? info.window->GetSize() : wxSize(200, 200);
  m_autoHide[side].AddTab(CString(pane.c_str()), 0x1, info.window, (side == 1 || side == 2) ? size.x : size.y, 2, 0);
  m_unpinned[pane] = side;
  info.Hide();
  static const char* const kSides[] = {"AutoHide0", "AutoHide1", "AutoHide2", "AutoHide3"};
  m_aui.GetPane(kSides[side]).Show();
  m_aui.Update();
  m_autoHideBars[side]->Refresh();
}

void CMainFrame::PinBackPane(const std::string& pane) {
  const auto it = m_unpinned.find(pane);
  if (it == m_unpinned.end()) return;
  const int side = it->second;
  m_unpinned.erase(it);
  wxAuiPaneInfo& info = m_aui.GetPane(wxString::FromUTF8(pane));
  m_autoHide[side].RemoveTab(info.window);
  m_autoHide[side].RemoveExtraSeparators();
  static const char* const kSides[] = {"AutoHide0", "AutoHide1", "AutoHide2", "AutoHide3"};
  if (m_autoHide[side].Tabs().empty()) m_aui.GetPane(kSides[side]).Hide();
  info.Dock().Show();
  if (side == 0) info.Top();
  if (side == 1) info.Left();
  if (side == 2) info.Right();
  if (side == 3) info.Bottom();
  m_aui.Update();
}

class CMainFrame::CLayoutTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return LayoutActions(); }
  void Install() override { m_frame.Bind(wxEVT_AUI_PANE_BUTTON, &CMainFrame::OnPaneButton, &m_frame); }
  void Uninstall() override { m_frame.Unbind(wxEVT_AUI_PANE_BUTTON, &CMainFrame::OnPaneButton, &m_frame); }
};

void CMainFrame::AddLayoutTool() { m_tools->Add(std::make_unique<CLayoutTool>(*this)); }

}  // namespace qv::windows
