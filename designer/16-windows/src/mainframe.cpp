#include "frametools.h"
#include "pagenotebook.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/toolwaitinput.h"
#include "qvwindows/dyngraphicwindow.h"
#include "qvwindows/appdialogwindows.h"
#include "qvwindows/remotepropswindow.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvpageview/richpagesession.h"
#include "qvdocument/dspremoval.h"
#include "qvdocument/openpagesteps.h"
#include "qvdocument/prjdsp.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/richpages.h"
#include "qvwindows/themeselectwindow.h"
#include "qvwinmodels/prjtreedrag.h"
#include "qvwinmodels/themeselect.h"
#include "qvwindows/controlbrowserwindow.h"

#include <wx/dcscreen.h>

#include "qvwindows/undodialogs.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwindows/joinmanagerwindow.h"
#include "qvwindows/feedbackwarning.h"
#include "qvwindows/joinmapwindow.h"
#include "qvobjdialogs/joinpicker.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textdlg.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/codec.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/pageops.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/subobject.h"
#include "qvdocument/projectops.h"
#include "qvdocument/resourceitem.h"
#include "qvdocument/pagedata.h"
#include "qvgdi/gdi.h"
#include "qvpageview/charpageview.h"
#include "qvpageview/viewcommands.h"
#include "qvmodel/recordform.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvshell/appsettings.h"
#include "qvshell/installpaths.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"
#include "qvui/messages.h"
#include "qvui/window.h"
#include "qvuiwx/wxhost.h"
#include "qvwinmodels/barlayout.h"
#include "qvwinmodels/commandtable.h"
#include "qvwindows/projectdialogwindows.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwindows/listsheetwindow.h"
#include "qvwindows/navigationwindows.h"
#include "qvwindows/themelibrarywindows.h"
#include "qvwindows/windowdialogs.h"
#include "qvwindows/pagesheetwindow.h"
#include "qvwinmodels/compileprogress.h"
#include "qvwindows/docprogresswindow.h"
#include "qvwinmodels/importcheck.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/pagecascade.h"
#include "qvwinmodels/subpagenav.h"
#include "qvwinmodels/toolstyles.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvwindows/propertybar.h"
#include "qvpropgrid/propertyxml.h"
#include "qvpropgrid/richgridcommands.h"
#include "qvpropgrid/gridmanager.h"
#include "qvscripthost/designscripts.h"
#include "qvwindows/surface.h"
#include "qvuiwx/icons.h"
#include "qvuiwx/menus.h"
#include "qvuiwx/desktop.h"
#include "qvwinmodels/wizardlink.h"
#include "qvwinmodels/docreportcommand.h"
#include "qvwizardgui/wxviews.h"

#include "richgridrows.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

// The grid manager's messages are the program's message boxes.
class CGridMessages : public IPropertyMessages {
 public:
  void Show(const CString& text, UINT style) override { AppMessageBox(text.GetString(), style); }
  int Ask(const CString& text, UINT style) override { return AppMessageBox(text.GetString(), style); }
};

int W(UINT id) { return ToWxId(id); }
UINT C(int id) { return FromWxId(id); }

// ---- An auto-hide bar along one edge ----

class CAutoHideWindow : public wxWindow {
 public:
  CAutoHideWindow(wxWindow* parent, CAutoHideBarModel& model, std::function<void(int, bool)> onTab)
      : wxWindow(parent, wxID_ANY), m_model(model), m_onTab(std::move(onTab)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const bool horizontal = model.IsHorizontal();
    SetMinSize(horizontal ? wxSize(-1, CAutoHideBarModel::kThickness) : wxSize(CAutoHideBarModel::kThickness, -1));
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      const int tab = m_model.TabAt(CPoint(e.GetX(), e.GetY()));
      if (m_model.SetHot(tab)) {
        Layout();
        Refresh(false);
      }
      if (tab >= 0) m_onTab(tab, false);
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
      const int tab = m_model.TabAt(CPoint(e.GetX(), e.GetY()));
      if (tab >= 0) m_onTab(tab, true);
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      Layout();
      e.Skip();
    });
  }
  bool Layout() override {
    const wxSize s = GetClientSize();
    m_model.LayoutTabs(CRect(0, 0, s.x, s.y), [this](const CString& text) { return GetTextExtent(U(text)).x; });
    return true;
  }

 private:
  void Paint() {
    Layout();
    const wxSize s = GetClientSize();
    wxBitmap picture(wxBitmap(DrawToImage(s.x, s.y, [&](HDC dc) {
      const RECT all{0, 0, s.x, s.y};
      HBRUSH grey = CreateSolidBrush(RGB(232, 232, 232));
      FillRect(dc, &all, grey);
      DeleteObject(grey);
      HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
      HGDIOBJ oldPen = SelectObject(dc, black);
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      for (const AutoHideTab& tab : m_model.Tabs())
        if (!(tab.flags & 0x8)) Rectangle(dc, tab.rect.left, tab.rect.top, tab.rect.right, tab.rect.bottom);
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(black);
    })));
    wxPaintDC paint(this);
    paint.DrawBitmap(picture, 0, 0);
    // The tab texts (vertical bars write upwards).
    paint.SetTextForeground(*wxBLACK);
    for (const AutoHideTab& tab : m_model.Tabs()) {
      if ((tab.flags & 0x8) || !(tab.flags & 0x5)) continue;
      if (m_model.IsHorizontal())
        paint.DrawText(U(tab.text), tab.rect.left + 6, tab.rect.top + 2);
      else
        paint.DrawRotatedText(U(tab.text), tab.rect.left + 2, tab.rect.bottom - 6, 90);
    }
  }
  CAutoHideBarModel& m_model;
  std::function<void(int, bool)> m_onTab;
};

}  // namespace

// The program's command ids (32768 and above) as wx ids, which menus keep
// below 32767, and back; the few ids below 2768 (the drop-down menus'
// entries) keep their number.
int ToWxId(UINT id) { return id >= 32768 ? static_cast<int>(id) - 30000 : static_cast<int>(id); }
UINT FromWxId(int id) { return id >= 2768 ? static_cast<UINT>(id + 30000) : static_cast<UINT>(id); }

// ---- Construction ----------------------------------------------------------------------------------------

CMainFrame::CMainFrame(CQuorvelShell& shell, CWinAppProfile& profile)
    : wxFrame(nullptr, wxID_ANY, "Quorvel", wxDefaultPosition, wxSize(1280, 860)),
      m_shell(shell),
      m_profile(profile),
      m_layout(std::make_unique<CBarLayoutStore>(profile)),
      m_tools(std::make_unique<CToolManager>(m_actions)),
      m_follower(std::make_unique<CProjectFollower>(*this)) {
  m_aui.SetManagedWindow(this);
  AddScriptHostTool();
  // Their actions are in the menus and bars made below.
  AddCompileAndRunTool();
  AddUploadTool();
  AddThemesTool();
  AddProjectTool();
  AddPageEditingTool();
  AddLayoutTool();
  AddHelpTool();
  AddPrintingTool();
  AddOptionsTool();
  AddFormatBarsTool();
  AddDrawingTool();
  AddSessionTool();
  m_gridManager = std::make_unique<CPropertyGridManager>();
  m_gridMessages = std::make_unique<CGridMessages>();
  m_gridManager->SetMessages(m_gridMessages.get());
  AddKelvoWindowsTool();
  qvuiwx::UseProgramIcon(*this, "quorvel");
  BuildMenus();
  BuildToolBars();
  BuildPanes();
  BuildStatusBar();
  DefaultArrangement();
  m_aui.Update();
  m_defaultPerspective = m_aui.SavePerspective().utf8_string();

  AddMessageLayerTool();

  AddMessageLogTool();
  InstallPrompts();
  AddPageTabsTool();
  AddPropertyGridTool();
  AddObjectDialogsTool();
  // A press on a join box's drop-down opens the frame's join map.
  m_joinMap = MakeFrameJoinMap(this);
  AddWindowsAndBarsTool();

  AddMemoryWatchdogTool();
  AddActivationTool();

  Bind(wxEVT_MENU, &CMainFrame::OnMenu, this);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUi, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
  AddProjectFollowTool();
  AddContextMenusTool();
  if (m_layout->GetDisplayLargeIcons() != 0) SetIconSize(true);

  // The frame opens inside the work area of its monitor: where it was left
  // when that is remembered, else at its default size.
  const int display = wxDisplay::GetFromPoint(wxPoint(0, 0));
  const wxRect work = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  BOOL maximized = FALSE;
  const CRect start = m_shell.GetMainWindowStartRect(
      CRect(work.GetLeft(), work.GetTop(), work.GetRight() + 1, work.GetBottom() + 1), maximized);
  SetSize(start.left, start.top, start.Width(), start.Height());
  if (maximized) Maximize();
  // Its place is kept as it moves and changes size, for the next start.
  auto notePlace = [this](wxEvent& e) {
    const wxRect r = GetRect();
    m_shell.NoteMainWindowPlace(CRect(r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1),
                                IsMaximized() ? TRUE : FALSE, IsIconized() ? TRUE : FALSE);
    e.Skip();
  };
  Bind(wxEVT_SIZE, notePlace);
  Bind(wxEVT_MOVE, notePlace);
  AddToolLinkTool();
}

CMainFrame::~CMainFrame() {
  m_boxesLive.reset();
  // The tools let go of what they gave the shell and the libraries.
  m_tools->UninstallAll();
  m_shell.GetProjectContext().dspImport = {};
  m_shell.GetProjectContext().dataSourceRemoval = {};
  m_shell.SetControlBrowserFollower({});
  m_shell.SetControlLibraryReloadedHandler({});
  // The grid lets go of the manager before the manager goes (child windows
  // would otherwise outlive it).
  if (m_propertyBar) {
    m_aui.DetachPane(m_propertyBar);
    m_propertyBar->Destroy();
    m_propertyBar = nullptr;
    m_properties = nullptr;
  }
  m_shell.SetNamePrompt({});
  m_shell.SetNewPagePrompt({});
  m_shell.SetProjectDefaultsPrompt({});
  m_shell.SetPackageChooser({});
  m_shell.GetProjectContext().markPageAsFirst = {};
  m_shell.ReportProjectsToErrorOutput();
  m_shell.GetProjectContext().subpageRefManager = {};
  m_shell.SetPngWarningPresenter({});
  m_shell.SetProjectLocationPrompt({});
  m_shell.GetProjectContext().pagePropertySheet = {};
  if (CQPCDocTemplate* docTemplate = m_shell.App().GetDocTemplate()) docTemplate->SetNewProjectDialog({});
  m_progress.reset();
  if (auto* tree = dynamic_cast<qv::shell::CFolderModelTree*>(&m_shell.ProjectTree())) tree->ClearSelection();
  m_aui.UnInit();
}

void CMainFrame::AppendCommandEntries(wxMenu& menu, const std::vector<MenuEntry>& entries,
                                      const CommandContext* context) {
  const qvui::CommandRegistry& commands = m_actions;
  // A separator stands only between entries; an empty submenu is left out.
  bool separatorDue = false;
  auto separate = [&] {
    if (separatorDue && menu.GetMenuItemCount() > 0) menu.AppendSeparator();
    separatorDue = false;
  };
  for (const MenuEntry& entry : entries) {
    if (!entry.submenu.empty()) {
      auto* sub = new wxMenu;
      AppendCommandEntries(*sub, entry.entries, context);
      if (sub->GetMenuItemCount() == 0) {
        delete sub;
        continue;
      }
      separate();
      menu.AppendSubMenu(sub, wxString::FromUTF8(entry.submenu));
      continue;
    }
    if (entry.id == 0) {
      separatorDue = true;
      continue;
    }
    const qvui::CommandInfo* info = commands.Find(entry.id);
    if (!info) continue;
    if (entry.onlyWhenEnabled && context && !commands.Update(entry.id, context).enabled) continue;
    separate();
    const wxString text = wxString::FromUTF8(qvui::CommandRegistry::MenuText(*info));
    const wxString help = wxString::FromUTF8(info->help);
    if (info->kind == qvui::CommandKind::kCheck)
      menu.AppendCheckItem(W(info->id), text, help);
    else
      menu.Append(W(info->id), text, help);
  }
}

void CMainFrame::UpdateCommandItems(wxMenu& menu) {
  const qvui::CommandRegistry& commands = m_actions;
  CommandContext context = MakeCommandContext();
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    if (item->IsSubMenu()) {
      UpdateCommandItems(*item->GetSubMenu());
      continue;
    }
    const qvui::CommandState state = commands.Update(C(item->GetId()), &context);
    if (!state.decided) continue;
    item->Enable(state.enabled);
    if (item->IsCheckable()) item->Check(state.checked);
  }
}

void CMainFrame::BuildMenus() {
  const qvui::CommandRegistry& commands = m_actions;
  auto* bar = new wxMenuBar;
  for (const MenuDefinition& definition : MainMenu()) {
    auto* menu = new wxMenu;
    AppendCommandEntries(*menu, definition.entries);
    bar->Append(menu, wxString::FromUTF8(definition.title));
  }
  // The drawing tools, with the project theme's styles of their kinds
  // (filled as the page shown and the theme have them).
  m_drawMenu = new wxMenu;
  const int display = bar->FindMenu("Display");
  bar->Insert(display == wxNOT_FOUND ? bar->GetMenuCount() : static_cast<size_t>(display + 1), m_drawMenu, "&Draw");
  m_projectMenu = nullptr;
  m_newPagePlace = m_newSubpagePlace = -1;
  if (const int project = bar->FindMenu("Project"); project != wxNOT_FOUND) {
    m_projectMenu = bar->GetMenu(static_cast<size_t>(project));
    size_t place = 0;
    if (m_projectMenu->FindChildItem(W(cmd::kNewPage), &place)) m_newPagePlace = static_cast<int>(place);
    if (m_projectMenu->FindChildItem(W(cmd::kNewSubpage), &place)) m_newSubpagePlace = static_cast<int>(place);
  }
  m_styleMenuSignature.clear();
  SetMenuBar(bar);
  SyncStyleMenus();
  // Accelerators of commands that have no menu item (the zoom keys).
  std::vector<wxAcceleratorEntry> keys;
  for (UINT id : {cmd::kZoomIn, cmd::kZoomOut, cmd::kZoomReset}) {
    const qvui::CommandInfo* info = commands.Find(id);
    wxAcceleratorEntry entry;
    if (info && entry.FromString(wxString::FromUTF8(info->accelerator)))
      keys.emplace_back(entry.GetFlags(), entry.GetKeyCode(), W(id));
  }
  if (!keys.empty()) SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}

wxAuiToolBar* CMainFrame::MakeToolBar(const std::string& pane, const std::vector<unsigned>& buttons,
                                      const std::vector<unsigned>& dropDowns, int iconSize) {
  // A bar wider than the frame (the drawing tools with large icons on a
  // narrow screen) keeps the buttons past its end under its overflow
  // arrow.
  auto* bar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER | wxAUI_TB_HORZ_LAYOUT | wxAUI_TB_OVERFLOW);
  bar->SetToolBitmapSize(wxSize(iconSize, iconSize));
  const qvui::CommandRegistry& commands = m_actions;
  for (unsigned id : buttons) {
    if (id == 0) {
      bar->AddSeparator();
      continue;
    }
    const qvui::CommandInfo* info = commands.Find(id);
    if (!info) continue;
    const bool arrow = std::find(dropDowns.begin(), dropDowns.end(), id) != dropDowns.end();
    AddCommandTool(bar, *info, iconSize, arrow);
  }
  ShowToolPrompts(bar);
  bar->Realize();
  m_toolBars[pane] = bar;
  WatchToolBarMoves(bar);
  return bar;
}

void CMainFrame::WatchToolBarMoves(wxAuiToolBar* bar) {
  auto moved = [this](wxEvent& e) {
    e.Skip();
    NoteToolBarMoved();
  };
  bar->Bind(wxEVT_MOVE, moved);
  bar->Bind(wxEVT_SIZE, moved);
}

void CMainFrame::NoteToolBarMoved() {
  if (!m_barLayoutAutosave || m_barLayoutSavePending || m_closing || m_barsHidden || !IsShown()) return;
  m_barLayoutSavePending = true;
  CallAfter([this] {
    m_barLayoutSavePending = false;
    if (m_barLayoutAutosave && !m_closing && !m_barsHidden && IsShown()) SaveBarLayout();
  });
}

void CMainFrame::AddCommandTool(wxAuiToolBar* bar, const qvui::CommandInfo& info, int iconSize, bool arrow) {
  const wxString tip = wxString::FromUTF8(ToolTipText(info));
  // A button with an arrow cannot be a toggle of the tool bar: its mark is
  // its highlight (OnUpdateUi).
  const wxItemKind kind = info.kind == qvui::CommandKind::kCheck && !arrow ? wxITEM_CHECK : wxITEM_NORMAL;
  wxAuiToolBarItem* tool = bar->AddTool(W(info.id), tip, qvuiwx::ToolIcon(info.icon, iconSize), tip, kind);
  tool->SetLongHelp(wxString::FromUTF8(info.help));
  if (arrow) tool->SetHasDropDown(true);
}

void CMainFrame::ShowToolPrompts(wxAuiToolBar* bar) {
  // The status bar shows the prompt of the button under the mouse, as it
  // does for the menu entry under it.
  bar->Bind(wxEVT_MOTION, [this, bar](wxMouseEvent& event) {
    event.Skip();
    wxAuiToolBarItem* tool = bar->FindToolByPosition(event.GetX(), event.GetY());
    const wxString prompt = tool ? tool->GetLongHelp() : wxString();
    if (GetStatusBar() && GetStatusBar()->GetStatusText(0) != prompt) SetStatusText(prompt, 0);
  });
  bar->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    event.Skip();
    if (GetStatusBar()) SetStatusText(wxString(), 0);
  });
}

void CMainFrame::BuildToolBars() {
  for (const ToolBarDefinition& definition : ToolBars())
    MakeToolBar(definition.pane, definition.buttons, definition.dropDowns, 16);

  BuildFormatBars();
}

void CMainFrame::BuildPanes() {
  m_pages = new CPageNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_WINDOWLIST_BUTTON);
  // A tab chosen for the first time makes its page view.
  m_pages->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& e) {
    e.Skip();
    // The tabs being laid out (the first tab added is on top for a moment)
    // follow the tab on top once they are all in: no other tab makes its
    // view.
    if (m_syncingTabs) return;
    OnPageTabChanged();
    UpdateZoomControls();
  });
  m_pages->Bind(wxEVT_AUINOTEBOOK_TAB_RIGHT_UP, &CMainFrame::OnTabContextMenu, this);
  static_cast<CPageNotebook*>(m_pages)->SetTabDoubleClickHandler([this](size_t tab) { OnPageTabDoubleClick(tab); });
  static_cast<CPageNotebook*>(m_pages)->SetTopTabClickHandler([this](size_t) { ActivateProjectOnTop(); });
  // A tab dragged to another place (in its row or into a row of its own)
  // changes the tabs' order: the pages of the tabs follow it.
  m_pages->Bind(wxEVT_AUINOTEBOOK_DRAG_DONE, [this](wxAuiNotebookEvent& e) {
    for (size_t i = 0; i < m_tabPages.size() && i < m_pages->GetPageCount(); ++i)
      if (auto* tab = dynamic_cast<CPageTabWindow*>(m_pages->GetPage(i)); tab && tab->Page())
        m_tabPages[i] = {tab->Document(), tab->Page()};
    static_cast<CPageNotebook*>(m_pages)->HookTabRows();
    e.Skip();
  });
  {
    CWorkspaceBar::Services services;
    // A page opened from the tree is opened for editing: the project keeps
    // its snapshot, which closing its editor keeps or goes back to.
    services.openPage = [this](CPrjDoc& project, CPrjItem& page) {
      project.OpenPage(&page);
      ShowPage(project, page);
    };
    services.isPageLoaded = [this](CPrjItem& page) {
      const int tab = FindPageTab(&page);
      return tab >= 0 && PageViewOfTab(tab) != nullptr;
    };
    services.runCommand = [this](UINT id) {
      // The tree's project commands run as the frame's, on the project the
      // tree made current.
      static const std::map<UINT, UINT> frameIds = {
          {CPrjTreeModel::kCmdNewProject, cmd::kNew},
          {CPrjTreeModel::kCmdOpenProject, cmd::kOpen},
          {CPrjTreeModel::kCmdImportArchive, cmd::kImportArchive},
          {CPrjTreeModel::kCmdClose, cmd::kClose},
          {CPrjTreeModel::kCmdSave, cmd::kSave},
          {CPrjTreeModel::kCmdSaveAs, cmd::kSaveAs},
          {CPrjTreeModel::kCmdCompile, cmd::kCompileProject},
          {CPrjTreeModel::kCmdRunQuietBackup, cmd::kRunQuietBackup},
          {CPrjTreeModel::kCmdExportArchive, cmd::kExportArchive},
          {CPrjTreeModel::kCmdExportArchiveWithQvz, cmd::kExportArchiveWithQvz},
          {CPrjTreeModel::kCmdCreatePopupWindow, cmd::kNewPopupWindow},
          {CPrjTreeModel::kCmdProjectProperties, cmd::kProjectProperties},
          {CPrjTreeModel::kCmdRotatePage, cmd::kRotateLayout},
          {CResTreeModel::kCmdImportImage, cmd::kImportResources},
          {CResTreeModel::kCmdImportSound, cmd::kImportSounds}};
      if (auto found = frameIds.find(id); found != frameIds.end())
        CallAfter([this, found] { RunCommand(static_cast<int>(found->second)); });
    };
    // The page view under the pointer (null when none).
    auto viewAtPointer = [] {
      for (wxWindow* w = wxFindWindowAtPoint(wxGetMousePosition()); w; w = w->GetParent())
        if (auto* view = dynamic_cast<CPageViewWindow*>(w)) return view;
      return static_cast<CPageViewWindow*>(nullptr);
    };
    services.pageViewAtPointer = [viewAtPointer] { return viewAtPointer() != nullptr; };
    services.dropImageOnPage = [this, viewAtPointer](CPrjDoc& source, const CString& name) {
      CPageViewWindow* window = viewAtPointer();
      CPrjItem* page = window ? window->Page() : nullptr;
      CPrjDoc* target = page ? page->GetDocument() : nullptr;
      if (!target || !window->View()) return;
      // A picture of another project is copied into the page's project as
      // Copy and Paste do (its own picture of the name is replaced only
      // when the designer says so; the paste is a step of its own).
      if (target != &source)
        if (CResourceItem* from = source.FindResource(CResourceItem::kImage, name)) {
          source.CopyImagesToClipboard({from});
          target->PasteImages();
        }
      const wxPoint client = window->ScreenToClient(wxGetMousePosition());
      CPoint point(client.x, client.y);
      window->View()->ClientToDoc(point);
      target->SetActivePageItem(page);
      ShowPage(*target, *page);
      // The page's views paint the picture as the page tells them.
      page->DropImage(name, point.x, point.y);
    };
    services.pageAtPointer = [viewAtPointer](CPoint& at) -> CPrjItem* {
      CPageViewWindow* window = viewAtPointer();
      if (!window || !window->View() || !window->Page()) return nullptr;
      const wxPoint client = window->ScreenToClient(wxGetMousePosition());
      at = CPoint(client.x, client.y);
      window->View()->ClientToDoc(at);
      return window->Page();
    };
    services.showPageChange = [this](CPrjItem& page, bool dropped) {
      // The page is only compared until a drop has changed it.
      for (int i = 0; i < GetPageTabCount(); ++i)
        if (CPageViewWindow* window = PageViewOfTab(i); window && window->Page() == &page) {
          if (window->View()) window->View()->InvalidateAll();
          window->Refresh();
        }
      if (!dropped || !page.GetDocument()) return;
      page.GetDocument()->SetActivePageItem(&page);
      ShowPage(*page.GetDocument(), page);
      m_valuesStale = true;
      ScheduleFollowUp();
    };
    services.replaceImage = [this](CResourceItem& image) {
      CommandContext context = MakeCommandContext();
      if (!ReplaceImageWithChosenFile(context, image)) return false;
      // The grid shows the new picture; the pages that use it paint it as
      // they are told.
      m_valuesStale = true;
      ScheduleFollowUp();
      return true;
    };
    services.importImages = [this](CPrjDoc& document, const std::vector<CString>& paths) {
      CommandContext context = MakeCommandContext();
      context.document = &document;
      ImportImageFiles(context, paths);
    };
    services.importSounds = [this](CPrjDoc& document, const std::vector<CString>& paths) {
      CommandContext context = MakeCommandContext();
      context.document = &document;
      ImportSoundFiles(context, paths);
    };
    services.showProjectProperties = [this](CPrjDoc* document) {
      if (document) {
        ShowProjectRecordInGrid(*document);
      } else if (m_gridProject) {
        // Another item: the grid shows what the page views show again.
        LeaveProjectRecordInGrid();
        SyncPropertyGrid();
      }
    };
    m_workspace = new CWorkspaceBar(this, m_shell, std::move(services));
  }
  m_propertyBar = new CObjPropBar(this, m_shell.App(), m_shell.RichPageState(), *m_gridManager, *m_layout);
  m_properties = m_propertyBar;
  if (CObjPropGrid* grid = m_propertyBar->GetGrid()) {
    grid->SetBindingCheck([this] { RebindPropertyGrid(); });
    {
      // A rich control's quick-edit row: the program's settings, its open
      // projects and its control-command list.
      qv::propgrid::RichGridHost rich;
      rich.quickEditEnabled = [this] {
        return !m_shell.GetAppSettings() || m_shell.GetAppSettings()->GetSettingValues().m_bQuickEditEnable != 0;
      };
      rich.quickEditGlobal = [this] {
        return !m_shell.GetAppSettings() || m_shell.GetAppSettings()->GetSettingValues().m_bQuickEditGlobal != 0;
      };
      rich.openProjects = [this] { return m_shell.App().GetProjectList(); };
      // The rich pages' containers give a control they add the choice kept
      // for its kind.
      auto Field = [](const char* text, size_t size) {
        return CString(std::string(text, strnlen(text, size)).c_str());
      };
      auto mirror = [this, Field] {
        std::vector<FlashControlCommand>& kept = m_shell.RichPageState().controlCommands;
        kept.clear();
        for (const CtrlCommands& record : m_shell.GetControlCommands())
          kept.push_back({Field(record.szControlName, sizeof record.szControlName),
                          Field(record.szPropertyKey, sizeof record.szPropertyKey),
                          Field(record.szValue, sizeof record.szValue)});
      };
      mirror();
      rich.recordControlCommand = [this, mirror](const CString& kind, const CString& key, const CString& command) {
        m_shell.SetControlCommand(CQuorvelShell::MakeControlCommand(kind, key, command));
        mirror();
      };
      rich.removeControlCommand = [this, mirror](const CString& kind) {
        m_shell.RemoveControlCommand(kind);
        mirror();
      };
      rich.controlsTempFolder = [this] { return m_shell.GetControlLibraryFolder(2); };
      rich.subpageChanged = [this](CPrjItem& subpage) {
        for (int i = 0; i < GetPageTabCount(); ++i) {
          CPageViewWindow* tab = PageViewOfTab(i);
          CPrjItem* page = tab && tab->View() ? tab->Page() : nullptr;
          if (!page || page == &subpage || page->GetDocument() != subpage.GetDocument()) continue;
          if (CRichPageSession* session = tab->View()->GetRichPage()) session->LiveUpdateSubpage(subpage);
        }
      };
      grid->Commands().Rich().SetHost(std::move(rich));
    }
    grid->SetImageChooser([this] {
      CommandContext context = MakeCommandContext();
      return SelectImageFilesToImport(context);
    });
    {
      // A choice list's import entries: the row takes the first file imported.
      const auto first = [](const std::vector<CString>& names) {
        return names.empty() ? CString("<None>") : names.front();
      };
      qv::propgrid::ChoiceChoosers choosers;
      choosers.importImage = [this, first] {
        CommandContext context = MakeCommandContext();
        return first(SelectImageFilesToImport(context));
      };
      choosers.importSound = [this, first] {
        CommandContext context = MakeCommandContext();
        return first(SelectSoundFilesToImport(context));
      };
      choosers.importSwf = [this, first] {
        CommandContext context = MakeCommandContext();
        return first(SelectSwfFilesToImport(context));
      };
      grid->SetChoiceChoosers(std::move(choosers));
    }
    // The dynamic-graphic rows' dialog; its import takes the first file
    // imported (none: the list as the project has it).
    const auto importFirst = [this] {
      CommandContext context = MakeCommandContext();
      const std::vector<CString> names = SelectImageFilesToImport(context);
      return names.empty() ? CString() : names.front();
    };
    grid->UseDynamicGraphicDialog(
        DynamicGraphicDialogOver([this] { return static_cast<wxWindow*>(this); }, importFirst));
    grid->SetImageReplacer([this](CResourceItem& image) {
      CommandContext context = MakeCommandContext();
      return ReplaceImageWithChosenFile(context, image) != FALSE;
    });
    grid->SetDataSourceExporter([this](CPrjDoc& document, const std::vector<CProperty*>& rows, int kind) {
      CommandContext context = MakeCommandContext();
      context.document = &document;
      ExportDataSourceRows(context, rows, kind);
    });
    grid->SetPageKeyForwarder([this](CPrjItem& page, int key) {
      for (int i = 0; i < GetPageTabCount(); ++i) {
        CPageViewWindow* window = PageViewOfTab(i);
        if (!window || window->Page() != &page || !window->View()) continue;
        if (key == WXK_ESCAPE) {
          // The page takes the keys, its container pressed on its selection.
          window->SetFocus();
          page.GetFlashContainer().FocusSelectedChild();
          window->Refresh();
          return true;
        }
        const UINT code = key == WXK_F3 ? qv::views::kVkF3 : qv::views::kVkF4;
        if (!window->View()->OnKeyDown(code, FALSE, FALSE, FALSE)) return false;
        window->Refresh();
        return true;
      }
      return false;
    });
    grid->SetRichPageFocuser([this] {
      CPageViewWindow* window = ActivePageView();
      CPrjItem* page = window && window->View() ? window->Page() : nullptr;
      if (!page || !page->IsFlashPage()) return false;
      page->GetFlashContainer().LogMessage("Set Focus to PAGE");
      window->SetFocus();
      return true;
    });
    grid->SetCommitListener([this] {
      // An edit of several objects changes which values they share.
      if (m_gridSelection.size() > 1) {
        m_valuesStale = true;
        ScheduleFollowUp();
      }
      // A rich control's tree changed by the grid's own command: the grid
      // shows it already.
      if (m_gridRichChild && m_gridManager->GetCurrentTree() &&
          m_propertyBar->GetGrid()->Rows().GetRootProperty() == m_gridManager->GetCurrentTree())
        m_gridRichValues = RichTreeValues(m_gridManager->GetCurrentTree());
      // The page views paint what the edit changed as its page tells them.
    });
  }
  auto* browser = new CControlBrowserBar(this, m_folders, m_shell.GetFlashCtrlMgr(), &m_profile);
  m_browser = browser;
  m_shell.SetControlBrowserFollower([browser](bool richPages) { browser->FollowProject(richPages); });
  m_shell.SetControlLibraryReloadedHandler([browser] { browser->ShowCurrentView(); });
  browser->SetServices({[this] { return m_shell.GetActiveDocument() != nullptr; },
                        [this](const CString& name) {
                          if (CPrjDoc* document = m_shell.GetActiveDocument()) document->UpdateControlOnPages(name);
                        },
                        [this] { m_shell.OpenHelpTopic(101, TRUE); }});
  m_shell.UpdateFlashControlBrowser();
  m_log = new wxListBox(this, W(32909), wxDefaultPosition, wxSize(100, 100), 0, nullptr,
                        wxLB_EXTENDED | wxLB_HSCROLL | wxLB_NEEDED_SB);
  for (int side = 0; side < 4; ++side) {
    m_autoHideBars[side] = new CAutoHideWindow(this, m_autoHide[side], [this, side](int tab, bool clicked) {
      // Over a tab the bar slides out; a click pins it back.
      for (const auto& [pane, s] : m_unpinned) {
        if (s != side) continue;
        const AutoHideTab& t = m_autoHide[side].Tabs()[static_cast<size_t>(tab)];
        if (t.text != CString(pane.c_str())) continue;
        if (clicked) {
          PinBackPane(pane);
        } else {
          wxAuiPaneInfo& info = m_aui.GetPane(wxString::FromUTF8(pane));
          if (!info.IsShown()) {
            const wxRect bar = m_autoHideBars[side]->GetScreenRect();
            const int across = std::min(t.extent, 400);
            wxPoint at = side == 1   ? wxPoint(bar.GetRight(), bar.y)
                         : side == 2 ? wxPoint(bar.x - across, bar.y)
                         : side == 0 ? wxPoint(bar.x, bar.GetBottom())
                                     : wxPoint(bar.x, bar.y - across);
            const wxSize size = (side == 1 || side == 2) ? wxSize(across, bar.height) : wxSize(bar.width, across);
            info.Float().FloatingPosition(at).FloatingSize(size).Show();
            m_aui.Update();
          }
        }
        break;
      }
    });
  }
}

void CMainFrame::DefaultArrangement() {
  const BarSize workspace = m_layout->GetWorkspaceBarSize();
  const BarSize properties = m_layout->GetPropertyBarSize();
  const wxRect screen = wxDisplay(0u).GetClientArea();
  const BarSize log = m_layout->LoadCompileLogSize(screen.width, screen.height);
  int listSize = 4;
  const BarSize browser =
      m_layout->GetControlBrowserSize(m_layout->LoadControlBrowserSettings(screen.width, screen.height, listSize));
  m_aui.AddPane(m_pages, wxAuiPaneInfo().Name(kPageArea).CenterPane().PaneBorder(false));
  int row = 0;
  auto toolbar = [&](const char* pane, const char* caption, int rowIndex, int position) {
    m_aui.AddPane(m_toolBars[pane], wxAuiPaneInfo()
                                        .Name(pane)
                                        .Caption(caption)
                                        .ToolbarPane()
                                        .Top()
                                        .Row(rowIndex)
                                        .Position(position)
                                        .LeftDockable()
                                        .RightDockable()
                                        .BottomDockable());
  };
  toolbar("ProjectTools", "Project Management", row++, 0);
  toolbar("FormatBar", "Colors and Fonts", row, 0);
  // Beside the format bar, at the top only, hidden until asked for.
  m_aui.AddPane(m_toolBars["KelvoFontBar"], wxAuiPaneInfo()
                                                .Name("KelvoFontBar")
                                                .Caption("Kelvo Graphics Fonts & Colors")
                                                .ToolbarPane()
                                                .Top()
                                                .Row(row++)
                                                .Position(1)
                                                .LeftDockable(false)
                                                .RightDockable(false)
                                                .BottomDockable(false)
                                                .Hide());
  toolbar("ClickAssign", "Click Assign Object Properties", row, 0);
  toolbar("LayoutTools", "Page Layout", row++, 1);
  toolbar("DrawingTools", "Objects Drawing", row++, 0);
  m_aui.AddPane(m_workspace, wxAuiPaneInfo()
                                 .Name("Workspace")
                                 .Caption("Application Workspace")
                                 .Left()
                                 .Layer(1)
                                 .BestSize(workspace.width, workspace.height)
                                 .MinSize(120, 100)
                                 .CloseButton(true)
                                 .PinButton(true));
  m_aui.AddPane(m_properties, wxAuiPaneInfo()
                                  .Name("PropertyGrid")
                                  .Caption("Property Grid")
                                  .Right()
                                  .Layer(1)
                                  .BestSize(properties.width, properties.height)
                                  .PinButton(true)
                                  .Hide());
  m_aui.AddPane(m_browser, wxAuiPaneInfo()
                               .Name("ControlBrowser")
                               .Caption("Kelvo Graphics Control Browser")
                               .Left()
                               .Layer(1)
                               .Position(1)
                               .BestSize(std::min(browser.width, 300), std::min(browser.height, 600))
                               .PinButton(true)
                               .Hide());
  m_aui.AddPane(m_log, wxAuiPaneInfo()
                           .Name("MessageLog")
                           .Caption("Message Log")
                           .Bottom()
                           .Layer(1)
                           .BestSize(std::max(log.width, 400), std::max(log.height, 120))
                           .PinButton(true)
                           .Hide());
  static const char* const kSides[] = {"AutoHide0", "AutoHide1", "AutoHide2", "AutoHide3"};
  for (int side = 0; side < 4; ++side) {
    wxAuiPaneInfo info;
    info.Name(kSides[side])
        .CaptionVisible(false)
        .PaneBorder(false)
        .Layer(3)
        .Resizable(false)
        .Floatable(false)
        .Movable(false)
        .Hide();
    if (side == 0) info.Top().MinSize(-1, CAutoHideBarModel::kThickness);
    if (side == 1) info.Left().MinSize(CAutoHideBarModel::kThickness, -1);
    if (side == 2) info.Right().MinSize(CAutoHideBarModel::kThickness, -1);
    if (side == 3) info.Bottom().MinSize(-1, CAutoHideBarModel::kThickness);
    m_aui.AddPane(m_autoHideBars[side], info);
  }
}

void CMainFrame::BuildStatusBar() {
  wxStatusBar* status = CreateStatusBar(7);
  status->SetMinHeight(30);
  // The zoom pane keeps its width; the others share the rest in these
  // proportions (their widths at a frame of 1280 pixels).
  const int widths[7] = {-21, -15, -20, -10, -22, -20, 200};
  status->SetStatusWidths(7, widths);
  // The zoom slider in the last pane: text, zoom out, track bar, zoom in.
  m_zoomPanel = new wxPanel(status, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  m_zoomText = new wxStaticText(m_zoomPanel, wxID_ANY, "100%", wxDefaultPosition, wxSize(40, -1));
  auto* out = new wxButton(m_zoomPanel, wxID_ANY, "-", wxDefaultPosition, wxSize(22, 18), wxBU_EXACTFIT);
  m_zoomSlider = new wxSlider(m_zoomPanel, wxID_ANY, 10, 1, 20, wxDefaultPosition, wxSize(110, -1));
  auto* in = new wxButton(m_zoomPanel, wxID_ANY, "+", wxDefaultPosition, wxSize(22, 18), wxBU_EXACTFIT);
  sizer->Add(m_zoomText, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(out, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(m_zoomSlider, 1, wxALIGN_CENTER_VERTICAL);
  sizer->Add(in, 0, wxALIGN_CENTER_VERTICAL);
  m_zoomPanel->SetSizer(sizer);
  // The slider zooms the page of the active tab about the middle of its
  // window; the buttons step as the zoom keys do.
  m_zoom.SetZoom(
      [this](int percent, int position, int, int) {
        CPageViewWindow* view = ActivePageView();
        if (!view || !view->View()) return;
        // A rich page keeps its zoom with it: its project zooms it.
        CPrjItem* page = view->Page();
        if (CPrjDoc* project = page ? page->GetDocument() : nullptr; project && project->IsKelvoGraphicsProject()) {
          project->SetActivePageItem(page);
          project->GetKelvo().ZoomActivePage(percent, position, 0, false);
          return;
        }
        view->View()->ZoomAbout(percent, view->View()->GetClientCentre());
      },
      [this] { return m_shell.GetActiveDocument() != nullptr || ActivePageView() != nullptr; });
  out->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunCommand(static_cast<int>(cmd::kZoomOut)); });
  in->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunCommand(static_cast<int>(cmd::kZoomIn)); });
  m_zoomSlider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
    m_zoom.Track(m_zoomSlider->GetValue());
    UpdateZoomControls();
  });
  status->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    PlaceZoom();
    PlaceMemoryGauge();
    e.Skip();
  });
  PlaceZoom();
}

void CMainFrame::PlaceZoom() {
  wxStatusBar* status = GetStatusBar();
  if (!status || !m_zoomPanel) return;
  wxRect pane;
  // The zoom controls sit 3 pixels above the pane, a little taller than it,
  // and never smaller than they need: the toolkit cannot draw a slider or
  // a button in less (while the frame is being made the pane is tiny).
  if (!status->GetFieldRect(6, pane)) return;
  const wxSize need = m_zoomPanel->GetBestSize();
  m_zoomPanel->SetSize(pane.x, std::max(0, pane.y - 3), std::max(pane.width, need.x),
                       std::max(pane.height + 6, need.y));
}

void CMainFrame::UpdateZoomControls() {
  // The slider shows the zoom of the page in the active tab.
  if (CPageViewWindow* view = ActivePageView(); view && view->View()) m_zoom.Follow(view->View()->GetZoomPercent());
  m_zoomSlider->SetValue(m_zoom.GetPosition());
  m_zoomText->SetLabel(U(m_zoom.GetText()));
}

// ---- Tool bars ---------------------------------------------------------------------------------------------

void CMainFrame::SetIconSize(bool large) {
  m_largeIcons = large;
  RefillToolBarIcons();
}

void CMainFrame::RefillToolBarIcons() {
  const int size = m_largeIcons ? 32 : 16;
  for (const ToolBarDefinition& definition : ToolBars()) {
    wxAuiToolBar* bar = m_toolBars[definition.pane];
    bar->SetToolBitmapSize(wxSize(size, size));
    for (unsigned id : definition.buttons) {
      if (id == 0) continue;
      const qvui::CommandInfo* info = m_actions.Find(id);
      if (info && bar->FindTool(W(id))) bar->SetToolBitmap(W(id), qvuiwx::ToolIcon(info->icon, size));
    }
    bar->Realize();
    wxAuiPaneInfo& pane = m_aui.GetPane(bar);
    if (pane.IsOk()) pane.BestSize(bar->GetBestSize());
  }
  // The format bar places its boxes again around the new buttons.
  LayOutFormatBar();
  wxAuiPaneInfo& format = m_aui.GetPane(m_toolBars["FormatBar"]);
  if (format.IsOk()) format.BestSize(m_toolBars["FormatBar"]->GetBestSize());
  // Last the Kelvo Graphics font bar, its boxes staying where they are.
  if (wxAuiToolBar* kelvo = m_toolBars["KelvoFontBar"]) {
    kelvo->SetToolBitmapSize(wxSize(size, size));
    for (UINT id : kKelvoFontBarButtons)
      if (id != 0) kelvo->SetToolBitmap(W(id), qvuiwx::ToolIcon(m_actions.Find(id)->icon, size));
    kelvo->Realize();
    wxAuiPaneInfo& pane = m_aui.GetPane(kelvo);
    if (pane.IsOk()) pane.BestSize(kelvo->GetBestSize());
  }
  FitToolBars();
}

void CMainFrame::FitToolBars() {
  // The bars docked along the top are laid out again for their sizes and
  // the frame's width: side by side, a bar that does not fit in a row of
  // its own, and back once it fits again.
  m_toolBarWidth = GetClientSize().x;
  std::vector<ToolBarPlace> places;
  wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) {
    const wxAuiPaneInfo& pane = panes[i];
    if (!pane.IsToolbar() || !pane.IsShown() || pane.IsFloating() || pane.dock_direction != wxAUI_DOCK_TOP) continue;
    const std::string name = pane.name.utf8_string();
    const auto home = m_wrappedBars.find(name);
    places.push_back(
        {name, pane.dock_row, pane.dock_pos, pane.best_size.x, home == m_wrappedBars.end() ? -1 : home->second});
  }
  FitToolBarRows(places, GetClientSize().x);
  m_wrappedBars.clear();
  for (const ToolBarPlace& place : places) {
    m_aui.GetPane(place.name).Row(place.row).Position(place.offset);
    if (place.homeRow >= 0) m_wrappedBars[place.name] = place.homeRow;
  }
  m_aui.Update();
}

// ---- Projects and pages -----------------------------------------------------------------------------------

void CMainFrame::OnIdle(wxIdleEvent& event) {
  m_tools->OnIdle();
  event.Skip();
}

// ---- Commands -----------------------------------------------------------------------------------------------

int CMainFrame::WindowIdOf(UINT command) { return W(command); }

void CMainFrame::RunCommand(int id) {
  EndGridApplyModeFor(static_cast<UINT>(id));
  CommandContext context = MakeCommandContext();
  if (m_actions.Run(static_cast<UINT>(id), &context)) return;
  // The page view's commands that no menu carries (its keys and its
  // context menu's entries).
  if (!m_actions.Find(static_cast<UINT>(id)))
    if (CPageViewWindow* view = ActivePageView()) view->RunCommand(static_cast<UINT>(id));
}

namespace {

// The Edit commands the project tree answers while it has the focus, as
// its keys.
int TreeKeyOf(UINT id) {
  switch (id) {
    case cmd::kUndo: return 'Z';
    case cmd::kRedo: return 'Y';
    case cmd::kCopy: return 'C';
    case cmd::kPaste: return 'V';
    case cmd::kPasteSpecial: return 'V';
    case cmd::kClear: return 127;
    default: return 0;
  }
}

// The Edit commands the resource tree answers while it has the focus
// (Undo and Redo stay the document's).
int ResourceTreeKeyOf(UINT id) {
  switch (id) {
    case cmd::kCopy: return 'C';
    case cmd::kPaste: return 'V';
    default: return 0;
  }
}

}  // namespace

bool CMainFrame::IsProjectTreeFocused() const {
  const wxWindow* focus = FindFocus();
  CWorkspaceTree* tree = m_workspace ? m_workspace->ProjectTree() : nullptr;
  return tree && focus && (focus == tree || tree->IsDescendant(const_cast<wxWindow*>(focus)));
}

bool CMainFrame::IsResourceTreeFocused() const {
  const wxWindow* focus = FindFocus();
  CWorkspaceTree* tree = m_workspace ? m_workspace->ResourceTree() : nullptr;
  return tree && focus && (focus == tree || tree->IsDescendant(const_cast<wxWindow*>(focus)));
}

void CMainFrame::OnMenu(wxCommandEvent& event) {
  const UINT id = C(event.GetId());
  EndGridApplyModeFor(id);
  if (RunStyleCommand(id)) return;
  if (const int key = TreeKeyOf(id); key && IsProjectTreeFocused()) {
    m_workspace->ProjectModel().OnKey(key, key != 127, id == cmd::kPasteSpecial);
    return;
  }
  if (const int key = ResourceTreeKeyOf(id); key && IsResourceTreeFocused()) {
    m_workspace->ResourceModel().OnKey(key, true, false);
    return;
  }
  CommandContext context = MakeCommandContext();
  if (!m_actions.Run(id, &context)) event.Skip();
}

void CMainFrame::OnUpdateUi(wxUpdateUIEvent& event) {
  const UINT id = C(event.GetId());
  // Only the frame's actions are decided here.
  if (!m_actions.Find(id)) {
    event.Skip();
    return;
  }
  if ((TreeKeyOf(id) && IsProjectTreeFocused()) || (ResourceTreeKeyOf(id) && IsResourceTreeFocused())) {
    event.Enable(true);
    return;
  }
  CommandContext context = MakeCommandContext();
  const qvui::CommandState state = m_actions.Update(id, &context);
  if (!state.decided) return;
  event.Enable(state.enabled);
  if (event.IsCheckable()) event.Check(state.checked);
  // A marked tool with an arrow shows its mark as a highlight.
  if (auto* bar = dynamic_cast<wxAuiToolBar*>(event.GetEventObject()))
    if (wxAuiToolBarItem* tool = bar->FindTool(event.GetId())) {
      const bool marked = state.enabled && state.checked;
      if (tool->HasDropDown() && tool->IsSticky() != marked) bar->SetToolSticky(event.GetId(), marked);
      // The Undo and Redo buttons' tips say what they would take back or
      // do again: the page on top's step, else the project's (without the
      // menu's mnemonic mark, which a tip does not show).
      if (id == cmd::kUndo || id == cmd::kRedo) {
        const wxString tip = wxStripMenuCodes(wxString::FromUTF8(UndoToolTip(id, state.text)), wxStrip_Mnemonics);
        if (tool->GetShortHelp() != tip) tool->SetShortHelp(tip);
      }
      if (id == cmd::kRotateLayout) ShowRotatePicture(*bar, *tool, marked);
    }
  if (!state.text.empty()) event.SetText(wxString::FromUTF8(state.text));
}

}  // namespace qv::windows
