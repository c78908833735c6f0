// The application's own commands: the update rules that enable, check or
// take out their menu entries, and the handlers of those that need no page
// view. Commands of the tool windows and dialogs of other parts of the
// program are routed to those parts by the main frame.
#include <map>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjsettings.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvshell/shell.h"

namespace {

// Command ids.
constexpr UINT kCmdMessageLog = 33124;
constexpr UINT kCmdUploadTool = 33248;
constexpr UINT kCmdAddressBook = 33252;
constexpr UINT kCmdApplyColor = 51400;
constexpr UINT kCmdHelpContents = 57666;
constexpr UINT kCmdHelpF1 = 57670;
constexpr UINT kCmdMakerWebSite = 33031;
constexpr UINT kCmdWhatsNew = 33133;
constexpr UINT kCmdDesignCenter = 33134;
constexpr UINT kCmdDatabaseHelp = 32986;
constexpr UINT kCmdReleaseNotes = 33242;
constexpr UINT kCmdFirstRecentFile = 57616;
constexpr UINT kCmdLastRecentFile = 57631;
constexpr UINT kCmdExit = 57665;
constexpr UINT kCmdImportPackage = 61929;
constexpr UINT kCmdObjectDisplay = 33204;
constexpr UINT kCmdUploadMenu = 32923;
constexpr UINT kCmdUploadToolBar = 32963;
constexpr UINT kCmdPrintPreview = 57609;
constexpr UINT kCmdThemeLibrary = 33164;
constexpr UINT kCmdDefaultLayout = 33299;
constexpr UINT kCmdProjectDefaults = 32906;
constexpr UINT kCmdNewPage = 32798;
constexpr UINT kCmdNewPageToolBar = 33290;
constexpr UINT kCmdNewSubpage = 32870;
constexpr UINT kCmdNewPopupWindow = 33239;
constexpr UINT kCmdNewFolder = 33259;

constexpr const char* kDefaultThemePanelType = "QLT-5000";

CQuorvelShell::CommandState Decided(BOOL enabled, BOOL checked = FALSE) {
  CQuorvelShell::CommandState state;
  state.decided = TRUE;
  state.enabled = enabled;
  state.checked = checked;
  return state;
}

}  // namespace

// ---- The application's actions -------------------------------------------------------------------------
//
// One record per command id the shell handles: its condition (decided,
// enabled, checked, taken out of its menu) and its handler. UpdateCommand
// and OnCommand look the id up; an id without a record is not the shell's.

std::vector<CQuorvelShell::Action> CQuorvelShell::MakeActions() {
  using Shell = CQuorvelShell;
  using State = CommandState;
  std::vector<Action> actions;
  auto add = [&actions](UINT id, std::function<State(Shell&)> update, std::function<void(Shell&)> run) {
    actions.push_back({id, std::move(update), std::move(run)});
  };
  // A command whose state the shell leaves to the frame.
  auto left = [](Shell&) { return State(); };
  auto fixed = [](BOOL enabled) { return [enabled](Shell&) { return Decided(enabled); }; };
  // The rules that decide nothing in quiet mode.
  auto unlessQuiet = [](std::function<State(Shell&)> rule) {
    return [rule = std::move(rule)](Shell& shell) { return IsQuietMode() ? State() : rule(shell); };
  };
  // New pages go into a project that is no template.
  auto pageTarget = [](Shell& shell) {
    CPrjDoc* project = shell.GetActiveDocument();
    return project && !project->IsTemplate() ? project : nullptr;
  };

  add(
      kCmdMessageLog,
      [](Shell& shell) {
        if (IsQuietMode() || !shell.m_bWindows) return State();
        return Decided(TRUE, shell.m_output->IsVisible());
      },
      [](Shell& shell) { shell.m_output->Show(!shell.m_output->IsVisible()); });
  add(
      kCmdUploadTool, [](Shell& shell) { return Decided(shell.IsUploadToolInstalled()); },
      [](Shell& shell) { shell.OnShowUploadTool(); });
  add(kCmdAddressBook, fixed(TRUE), [](Shell& shell) { shell.OnManageAddressBook(); });
  add(kCmdHelpContents, left, [](Shell& shell) { shell.OnHelpContents(); });
  add(kCmdHelpF1, left, [](Shell& shell) { shell.OnHelpContents(); });
  add(kCmdMakerWebSite, left, [](Shell& shell) { shell.OnMakerWebSite(); });
  add(kCmdWhatsNew, left, [](Shell& shell) { shell.OnWhatsNew(); });
  add(kCmdDesignCenter, left, [](Shell& shell) { shell.OnDesignCenter(); });
  add(kCmdDatabaseHelp, left, [](Shell& shell) { shell.OnDatabaseHelp(); });
  add(kCmdReleaseNotes, left, [](Shell& shell) { shell.OnReleaseNotes(); });
  // Also while the tool drives the program: the user can always end it.
  add(kCmdExit, fixed(TRUE), [](Shell& shell) { shell.RequestClose(); });
  add(kCmdObjectDisplay, unlessQuiet([](Shell& shell) {
        const int code = pnlGetPanelCode();
        if (code != 3 && code != 4 && code != 5 && code != 8) return Decided(FALSE);
        return Decided(TRUE, GetPrivateProfileInt("ObjDisplay", "Morvisk", 1, shell.GetIniFilePath()) != 0);
      }),
      [](Shell& shell) { shell.OnObjectDisplayOption(); });
  // The active project's own upload comes first (it compiles first when
  // needed); without a project the application's. Without page views the
  // panel code does not matter to the menu's entry; the tool bar's is
  // never offered.
  auto upload = [](int option) {
    return [option](Shell& shell) {
      if (CPrjDoc* project = shell.GetActiveDocument())
        project->UploadProject(option);
      else
        shell.UploadProject(option);
    };
  };
  add(kCmdUploadMenu, fixed(TRUE), upload(1));
  add(kCmdUploadToolBar, fixed(FALSE), upload(0));
  add(kCmdThemeLibrary, unlessQuiet([](Shell& shell) {
        CPrjDoc* project = shell.GetActiveDocument();
        return Decided(!pnlIsSoundOnlyPanel() && !(project && project->IsKelvoGraphicsProject()));
      }),
      [](Shell& shell) { shell.OnThemeLibrary(); });
  add(kCmdDefaultLayout, left, [](Shell& shell) { shell.OnResetDefaultLayout(); });
  add(kCmdProjectDefaults, left, [](Shell& shell) { shell.OnProjectDefaults(); });
  const auto newPage = unlessQuiet([pageTarget](Shell& shell) { return Decided(pageTarget(shell) != nullptr); });
  add(kCmdNewPage, newPage, [](Shell& shell) { shell.OnNewPage(FALSE); });
  add(kCmdNewPageToolBar, newPage, [](Shell& shell) { shell.OnNewPage(FALSE); });
  add(kCmdNewSubpage, newPage, [](Shell& shell) { shell.OnNewPage(TRUE); });
  // A popup window is a subpage that shows over the page.
  add(kCmdNewPopupWindow, unlessQuiet([pageTarget](Shell& shell) {
        CPrjDoc* project = pageTarget(shell);
        return Decided(project && pnlGetPopupWindowsForPanel(project->GetPanelType()) ? TRUE : FALSE);
      }),
      [](Shell& shell) { shell.OnNewPage(TRUE, TRUE); });
  add(kCmdNewFolder, unlessQuiet([pageTarget](Shell& shell) {
        CPrjDoc* project = pageTarget(shell);
        if (!project || project->IsKelvoGraphicsProject()) return Decided(FALSE);
        // Folders go below the project's root or a folder.
        CPrjDoc* selected = shell.m_projectTree->GetSelectedProject();
        return Decided(!selected || selected != project || shell.m_projectTree->IsSelectionRoot() ||
                       shell.m_projectTree->IsSelectionFolder());
      }),
      [](Shell& shell) { shell.CreateProjectFolder(nullptr); });
  // Never shown: File > Import Project QVZ runs the package import.
  add(
      kCmdImportPackage,
      [](Shell&) {
        State removed = Decided(FALSE);
        removed.removed = TRUE;
        return removed;
      },
      [](Shell& shell) { shell.OnImportProjectPackage(); });
  add(kCmdApplyColor, fixed(FALSE), nullptr);
  add(kCmdPrintPreview, fixed(FALSE), nullptr);
  // The recent files: not while the tool is connected (its projects are
  // not to be swapped under it).
  for (UINT id = kCmdFirstRecentFile; id <= kCmdLastRecentFile; ++id)
    add(
        id, [](Shell& shell) { return shell.m_app.HasConfigToolLink() ? Decided(FALSE) : State(); },
        [id](Shell& shell) { shell.OnOpenRecentFile(id); });
  return actions;
}

const CQuorvelShell::Action* CQuorvelShell::FindAction(UINT id) {
  static const std::vector<Action> actions = MakeActions();
  static const std::map<UINT, const Action*> byId = [] {
    std::map<UINT, const Action*> made;
    for (const Action& action : actions) made.emplace(action.id, &action);
    return made;
  }();
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second;
}

CQuorvelShell::CommandState CQuorvelShell::UpdateCommand(UINT id) {
  const Action* action = FindAction(id);
  return action ? action->update(*this) : CommandState();
}

BOOL CQuorvelShell::OnCommand(UINT id) {
  const Action* action = FindAction(id);
  if (!action || !action->run) return FALSE;
  // A command its rule greys does not run from a key or a direct call
  // either: it is the shell's, and nothing is done.
  const CommandState state = action->update(*this);
  if (state.decided && !state.enabled) return TRUE;
  action->run(*this);
  return TRUE;
}

void CQuorvelShell::OnProjectDefaults() {
  if (!m_pProjectSettings || !m_projectDefaultsPrompt) return;
  CBusyScope busy(CBusyScope::kBusy);
  m_pProjectSettings->Load();
  CPrjData& data = m_pProjectSettings->GetData();
  ProjectDefaultsValues values;
  values.width = data.m_nPageWidth;
  values.height = data.m_nPageHeight;
  values.gridX = data.m_nGridX;
  values.gridY = data.m_nGridY;
  values.gridShown = data.m_bGridVisible;
  values.snapToGrid = data.m_bSnapToGrid;
  if (!m_projectDefaultsPrompt(values)) return;
  data.m_nPageWidth = values.width;
  data.m_nPageHeight = values.height;
  data.m_nGridX = values.gridX;
  data.m_nGridY = values.gridY;
  data.m_bGridVisible = values.gridShown;
  data.m_bSnapToGrid = values.snapToGrid;
  m_pProjectSettings->Save();
}

void CQuorvelShell::OnThemeLibrary() {
  if (!m_themeLibraryPresenter) return;
  CBusyScope busy(CBusyScope::kBusy);
  const CString ini = GetIniFilePath();
  const CString panelType =
      qv::shell::ReadIniText(ini, "ThemeManager", "DefaultPanelType", kDefaultThemePanelType, 100);
  m_bThemeLibraryOpen = TRUE;
  const CString chosen = m_themeLibraryPresenter(panelType);
  m_bThemeLibraryOpen = FALSE;
  WritePrivateProfileString("ThemeManager", "DefaultPanelType", chosen, ini);
}

void CQuorvelShell::OnResetDefaultLayout() {
  if (AppMessageBox("Warning! Reseting the toolbar locations to default will cause your present toolbar settings to be "
                    "lost. Continue with reseting to default?",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // The main frame is the program's main window and lays its panes out.
  if (!m_app.GetMainWindow() || !m_defaultLayoutHandler) {
    AppMessageBox("Error! Cannot access the frame window", MB_OK);
    return;
  }
  m_defaultLayoutHandler();
}
