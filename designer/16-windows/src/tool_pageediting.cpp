// The page editing tool: the Edit menu (undo and redo, the clipboard,
// the page commands, theme styles, the page's join clean-up), the Display
// menu, the page layout bar's alignments, the stacking order, the rotated
// layouts, the zoom keys and the page view's own keys are its actions. The
// Undo and Redo arrows drop the list of the steps, a drawing tool's arrow
// the styles of its kind, New Page's and New Subpage's the styles of pages
// and subpages; the Draw and Display menus follow the page on top, and a
// new page takes the theme style its view holds.
#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frametools.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvpageview/pageview.h"
#include "qvpanelcaps/pnl.h"
#include "qvthemes/theme.h"
#include "qvthemes/thememgr.h"
#include "qvuiwx/icons.h"
#include "qvuiwx/menus.h"
#include "qvshell/seams.h"
#include "qvshell/shell.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/undodialogs.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/toolstyles.h"
#include "wxtext.h"

namespace qv::windows {

namespace {

// A menu of style items as the model built it; a command without a
// handler is left out.
void FillStyleMenu(wxMenu& menu, const std::vector<StyleMenuItem>& items, const qvui::CommandRegistry& commands) {
  for (const StyleMenuItem& item : items) {
    switch (item.kind) {
      case StyleMenuItem::kSeparator:
        if (menu.GetMenuItemCount() > 0) menu.AppendSeparator();
        break;
      case StyleMenuItem::kPopup: {
        // Filled once in its menu: the toolkit writes a submenu's labels
        // again as it is added, which would take the default's bold away.
        auto* sub = new wxMenu;
        menu.AppendSubMenu(sub, U(item.text))->Enable(!item.grayed);
        FillStyleMenu(*sub, item.items, commands);
        break;
      }
      case StyleMenuItem::kCommand:
        if (item.id < CStyleMenus::kFirstStyleId || item.id >= 2000) {
          if (!commands.HasHandler(item.id)) break;
          const qvui::CommandInfo* info = commands.Find(item.id);
          menu.Append(ToWxId(item.id), U(item.text), info ? wxString::FromUTF8(info->help) : wxString());
        } else {
          // The default style of its kind stands first, in bold.
          wxMenuItem* added = menu.Append(ToWxId(item.id), U(item.text));
          if (item.isDefault) qvuiwx::MarkDefaultMenuItem(*added);
        }
        break;
    }
  }
}

// What a built menu shows, to tell whether it must be built again.
void Describe(const std::vector<StyleMenuItem>& items, std::string& out) {
  for (const StyleMenuItem& item : items) {
    out += std::to_string(static_cast<int>(item.kind)) + ":" + std::to_string(item.id) + ":" + item.text.GetString() +
           (item.isDefault ? "*" : "") + (item.grayed ? "~" : "") + "{";
    Describe(item.items, out);
    out += "}";
  }
}

}  // namespace

void CMainFrame::ShowToolStyles(wxAuiToolBar* bar, UINT command) {
  CPageViewWindow* window = ActivePageView();
  CPageView* view = window ? window->View() : nullptr;
  // Without a page view a new page takes no style: the command runs as
  // its button would.
  if (!view) {
    if (command == cmd::kNewPage || command == cmd::kNewSubpage) RunCommand(static_cast<int>(command));
    return;
  }
  CPrjDoc* document = view->GetDocument();
  const CThemeMgr* themes = document ? document->GetThemeMgr() : nullptr;
  const int panelCode = document ? CTheme::GetPanelCode(document->GetPanelType()) : 0;
  const bool page = command == cmd::kNewPage || command == cmd::kNewSubpage;
  // The kind's styles under the arrow; with none, the record of "None"
  // is taken at once.
  CStyleMenus popup;
  const std::vector<StyleMenuItem> items =
      popup.TrackStyleMenu(themes ? themes->GetProjectTheme() : nullptr, StyleCategory(command, panelCode),
                           page ? static_cast<int>(command) : ToolObjectType(command));
  UINT chosen = CStyleMenus::kFirstStyleId;
  if (!items.empty()) {
    wxMenu menu;
    FillStyleMenu(menu, items, m_actions);
    const wxRect tool = bar->GetToolRect(ToWxId(command));
    chosen = FromWxId(bar->GetPopupMenuSelectionFromUser(menu, tool.GetBottomLeft()));
  }
  const StyleCommandRecord* record = popup.FindStyleCommand(chosen);
  if (!record) return;
  // The style chosen goes with the tool to the next object drawn.
  view->SetThemeStyle(record->style);
  RunCommand(static_cast<int>(command));
}

void CMainFrame::SyncZoomItems(CPrjItem* page) {
  wxMenuBar* bar = GetMenuBar();
  const int display = bar ? bar->FindMenu("Display") : wxNOT_FOUND;
  if (display == wxNOT_FOUND) return;
  wxMenu* menu = bar->GetMenu(static_cast<size_t>(display));
  const std::vector<StyleMenuItem> wanted = CStyleMenus::ZoomItems(page && page->IsFlashPage());
  if (wanted.empty() || menu->FindChildItem(ToWxId(wanted.front().id))) return;
  // Out go the items of the other set; the new ones take their place.
  size_t place = menu->GetMenuItemCount();
  bool found = false;
  for (bool container : {false, true})
    for (const StyleMenuItem& item : CStyleMenus::ZoomItems(container)) {
      size_t at = 0;
      if (wxMenuItem* old = menu->FindChildItem(ToWxId(item.id), &at)) {
        if (!found || at < place) place = at;
        found = true;
        menu->Destroy(old);
      }
    }
  const qvui::CommandRegistry& commands = m_actions;
  for (const StyleMenuItem& item : wanted) {
    const qvui::CommandInfo* info = commands.Find(item.id);
    if (!info || !commands.HasHandler(item.id)) continue;
    const wxString text = wxString::FromUTF8(qvui::CommandRegistry::MenuText(*info));
    const wxString help = wxString::FromUTF8(info->help);
    menu->Insert(place++, ToWxId(item.id), text, help,
                 info->kind == qvui::CommandKind::kCheck ? wxITEM_CHECK : wxITEM_NORMAL);
  }
}

void CMainFrame::SyncStyleMenus() {
  if (!m_drawMenu) return;
  CPageViewWindow* window = ActivePageView();
  SyncZoomItems(window ? window->Page() : nullptr);
  CPageView* view = window ? window->View() : nullptr;
  CPrjDoc* document = view ? view->GetDocument() : m_shell.GetActiveDocument();
  const CString panelType = document ? document->GetPanelType() : CString();
  // The tools follow the panel type of the project.
  if (!m_drawStyles || document != m_styleMenuDocument || panelType != m_styleMenuPanelType) {
    m_drawStyles = std::make_unique<CStyleMenus>();
    if (document)
      m_drawStyles->BuildSupportedObjectTypes(panelType, [this](const CString& text) { m_output.AddLine(text, TRUE); });
    m_drawStyles->BuildDrawToolList(document ? pnlGetCompilerTypeForPanel(panelType) : 0,
                                    qv::model::ProgramBuildNumber());
    m_styleMenuDocument = document;
    m_styleMenuPanelType = panelType;
  }
  const CThemeMgr* themes = document ? document->GetThemeMgr() : nullptr;
  const CTheme* theme = themes ? themes->GetProjectTheme() : nullptr;
  const int panelCode = document ? CTheme::GetPanelCode(panelType) : 0;
  CStyleMenus::PageFacts facts;
  if (CPrjItem* page = window ? window->Page() : nullptr) {
    facts.windowLayout = page->IsWindowLayout() != 0;
    facts.panelWindowLayouts = pnlGetWinLayout(panelType) != FALSE;
    facts.videoWindows = page->CountObjectsOfType(23);
  }
  std::vector<StyleMenuItem> draw = m_drawStyles->BuildInsertObjectMenu(theme, facts);
  StyleMenuItem select;
  select.id = CStyleMenus::kSelect;
  select.text = "&Select";
  draw.insert(draw.begin(), select);
  const bool canAdd = document != nullptr;
  const std::vector<StyleMenuItem> pages = m_pageStyles.BuildPageSubpageMenu(theme, panelCode, !canAdd, !canAdd);
  std::string signature;
  Describe(draw, signature);
  signature += "|";
  Describe(pages, signature);
  if (signature == m_styleMenuSignature) return;
  m_styleMenuSignature = signature;
  while (m_drawMenu->GetMenuItemCount() > 0) m_drawMenu->Destroy(m_drawMenu->FindItemByPosition(0));
  FillStyleMenu(*m_drawMenu, draw, m_actions);
  // New Page and New Subpage of the Project menu: the command itself, or
  // the styles it can make the page in.
  if (!m_projectMenu) return;
  for (const StyleMenuItem& item : pages) {
    const bool subpage =
        item.id == CStyleMenus::kNewSubpage ||
        (item.kind == StyleMenuItem::kPopup && !item.items.empty() &&
         m_pageStyles.FindStyleCommand(item.items.front().id) &&
         m_pageStyles.FindStyleCommand(item.items.front().id)->kind == static_cast<int>(CStyleMenus::kNewSubpage));
    const int place = subpage ? m_newSubpagePlace : m_newPagePlace;
    if (place < 0 || static_cast<size_t>(place) >= m_projectMenu->GetMenuItemCount()) continue;
    const UINT command = subpage ? cmd::kNewSubpage : cmd::kNewPage;
    const qvui::CommandInfo* info = m_actions.Find(command);
    const wxString text = info ? wxString::FromUTF8(qvui::CommandRegistry::MenuText(*info)) : U(item.text);
    m_projectMenu->Destroy(m_projectMenu->FindItemByPosition(static_cast<size_t>(place)));
    if (item.kind == StyleMenuItem::kPopup) {
      auto* sub = new wxMenu;
      m_projectMenu->Insert(static_cast<size_t>(place), wxID_ANY, text.BeforeFirst('\t'), sub);
      FillStyleMenu(*sub, item.items, m_actions);
    } else {
      m_projectMenu->Insert(static_cast<size_t>(place), ToWxId(command), text,
                            info ? wxString::FromUTF8(info->help) : wxString());
    }
  }
}

bool CMainFrame::RunStyleCommand(UINT id) {
  if (id < CStyleMenus::kFirstStyleId || id >= 2000) return false;
  if (const StyleCommandRecord* record = m_pageStyles.FindStyleCommand(id)) {
    const UINT command = static_cast<UINT>(record->kind);
    auto* pending = dynamic_cast<qv::shell::CFolderModelTree*>(&m_shell.ProjectTree());
    if (pending) pending->SetPendingThemeStyle(record->style);
    RunCommand(static_cast<int>(command));
    if (pending) pending->SetPendingThemeStyle(CString());
    return true;
  }
  if (!m_drawStyles) return false;
  const StyleCommandRecord* record = m_drawStyles->FindStyleCommand(id);
  if (!record) return false;
  const UINT tool = m_drawStyles->GetToolCommand(record->kind);
  CPageViewWindow* window = ActivePageView();
  if (!tool || !window || !window->View()) return true;
  window->View()->SetThemeStyle(record->style);
  RunCommand(static_cast<int>(tool));
  return true;
}

class CMainFrame::CPageEditingTool : public CMainFrame::CFrameTool {
 public:
  using CFrameTool::CFrameTool;

  std::vector<qvui::CommandInfo> Actions() override { return PageEditingActions(); }
  void Install() override {
    CMainFrame& f = m_frame;
    f.Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CPageEditingTool::OnDropDown, this);
    // A new page takes the theme style the active page view holds (the one
    // chosen under the New Page or New Subpage arrow).
    f.m_shell.SetActiveViewThemeStyleSource([&f] {
      CPageViewWindow* window = f.ActivePageView();
      return window && window->View() ? window->View()->GetThemeStyleName() : CString();
    });
  }
  void Uninstall() override {
    m_frame.Unbind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CPageEditingTool::OnDropDown, this);
    m_frame.m_shell.SetActiveViewThemeStyleSource({});
  }

 private:
  void OnDropDown(wxAuiToolBarEvent& e) {
    CMainFrame& f = m_frame;
    // The Undo and Redo arrows drop the list of the steps, a drawing
    // tool's arrow the styles of its kind, New Page's and New Subpage's
    // the styles of pages and subpages (Run Project's is the compile and
    // run tool's).
    const int id = e.GetId();
    auto* bar = dynamic_cast<wxAuiToolBar*>(e.GetEventObject());
    if (bar && e.IsDropDownClicked() && !StyleCategory(FromWxId(id), 0).IsEmpty()) {
      f.ShowToolStyles(bar, FromWxId(id));
      return;
    }
    if (!bar || !e.IsDropDownClicked() || (id != ToWxId(cmd::kUndo) && id != ToWxId(cmd::kRedo))) {
      e.Skip();
      return;
    }
    const wxRect tool = bar->GetToolRect(id);
    const wxRect button(bar->ClientToScreen(tool.GetTopLeft()), tool.GetSize());
    // Each step is undone or redone by the page or the project that owns
    // the history, as Edit > Undo and Redo do: they tell the views what
    // the step put back.
    const bool undo = id == ToWxId(cmd::kUndo);
    CActionHistory* history = f.ActiveHistory();
    std::function<void()> step;
    CPageViewWindow* window = f.ActivePageView();
    if (CPrjItem* page = window ? window->Page() : nullptr; page && page->GetUndoHistory() == history)
      step = [page, undo] { undo ? page->Undo() : page->Redo(); };
    for (CPrjDoc* project : f.m_shell.App().GetProjectList())
      if (!step && history && project->GetUndoHistory() == history)
        step = [project, undo] { undo ? project->Undo() : project->Redo(); };
    RunActionList(&f, history, undo ? 1 : 0, button, std::move(step));
  }
};

void CMainFrame::AddPageEditingTool() { m_tools->Add(std::make_unique<CPageEditingTool>(*this)); }

// ---- The undo history of the commands and the rotation button --------------------------------------------

CActionHistory* CMainFrame::ActiveHistory() const {
  // The page on top's history, else the project's of the tree.
  if (CPageViewWindow* window = ActivePageView())
    if (CPrjItem* page = window->Page()) return page->GetUndoHistory();
  auto* tree = dynamic_cast<qv::shell::CFolderModelTree*>(&m_shell.ProjectTree());
  CPrjDoc* project = tree ? tree->GetSelectedProject() : nullptr;
  if (!project) project = m_shell.App().GetActiveDocument();
  return project ? project->GetUndoHistory() : nullptr;
}

// The rotation button pictures the page the way it is shown: upright, or
// turned while the page shows its rotated layout. The tool remembers the
// picture it shows (and its size, which the icon-size switch changes).
void CMainFrame::ShowRotatePicture(wxAuiToolBar& bar, wxAuiToolBarItem& tool, bool rotated) {
  const int size = bar.GetToolBitmapSize().GetWidth();
  const long shown = size * 2 + (rotated ? 1 : 0);
  if (tool.GetUserData() == shown) return;
  tool.SetUserData(shown);
  const qvui::CommandInfo* info = m_actions.Find(cmd::kRotateLayout);
  const std::string upright = info ? info->icon : std::string();
  bar.SetToolBitmap(tool.GetId(), qvuiwx::ToolIcon(rotated ? std::string(kRotatedPicture) : upright, size));
  bar.Refresh(false);
}

}  // namespace qv::windows
