// The application's own commands: the update rules that enable, check or
// take out their menu entries, and the handlers of those that need no page
// view. Commands of the tool windows and dialogs of other parts of the
// program are routed to those parts by the main frame.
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

CQuorvelShell::CommandState CQuorvelShell::UpdateCommand(UINT id) {
  CommandState unchanged;
  CPrjDoc* project = GetActiveDocument();
  switch (id) {
    case kCmdMessageLog:
      if (IsQuietMode() || !m_bWindows) return unchanged;
      return Decided(TRUE, m_output->IsVisible());
    case kCmdUploadTool: return Decided(IsUploadToolInstalled());
    case kCmdAddressBook: return Decided(TRUE);
    case kCmdApplyColor:
    case kCmdUploadToolBar:
    case kCmdPrintPreview: return Decided(FALSE);
    case kCmdExit:
      // Also while the tool drives the program: the user can always end it.
      return Decided(TRUE);
    case kCmdImportPackage: {
      CommandState removed = Decided(FALSE);
      removed.removed = TRUE;
      return removed;
    }
    case kCmdObjectDisplay: {
      if (IsQuietMode()) return unchanged;
      const int code = pnlGetPanelCode();
      if (code != 3 && code != 4 && code != 5 && code != 8) return Decided(FALSE);
      return Decided(TRUE, GetPrivateProfileInt("ObjDisplay", "Morvisk", 1, GetIniFilePath()) != 0);
    }
    case kCmdUploadMenu:
      // Without page views the panel code does not matter.
      return Decided(TRUE);
    case kCmdThemeLibrary:
      if (IsQuietMode()) return unchanged;
      return Decided(!pnlIsSoundOnlyPanel() && !(project && project->IsFlashPageProject()));
    case kCmdNewPage:
    case kCmdNewPageToolBar:
    case kCmdNewSubpage:
      if (IsQuietMode()) return unchanged;
      if (!project || project->IsTemplate()) return Decided(FALSE);
      return Decided(TRUE);
    case kCmdNewPopupWindow:
      if (IsQuietMode()) return unchanged;
      if (!project || project->IsTemplate()) return Decided(FALSE);
      return Decided(pnlGetPopupWindowsForPanel(project->GetPanelType()) ? TRUE : FALSE);
    case kCmdNewFolder: {
      if (IsQuietMode()) return unchanged;
      if (!project || project->IsTemplate() || project->IsFlashPageProject()) return Decided(FALSE);
      // Folders go below the project's root or a folder.
      CPrjDoc* selected = m_projectTree->GetSelectedProject();
      return Decided(!selected || selected != project || m_projectTree->IsSelectionRoot() ||
                     m_projectTree->IsSelectionFolder());
    }
    default: break;
  }
  if (id >= kCmdFirstRecentFile && id <= kCmdLastRecentFile)
    return m_app.HasConfigToolLink() ? Decided(FALSE) : unchanged;
  return unchanged;
}

BOOL CQuorvelShell::OnCommand(UINT id) {
  if (id >= kCmdFirstRecentFile && id <= kCmdLastRecentFile) {
    OnOpenRecentFile(id);
    return TRUE;
  }
  switch (id) {
    case kCmdMessageLog: m_output->Show(!m_output->IsVisible()); return TRUE;
    case kCmdUploadTool: OnShowUploadTool(); return TRUE;
    case kCmdAddressBook: OnManageAddressBook(); return TRUE;
    case kCmdHelpContents:
    case kCmdHelpF1: OnHelpContents(); return TRUE;
    case kCmdMakerWebSite: OnMakerWebSite(); return TRUE;
    case kCmdWhatsNew: OnWhatsNew(); return TRUE;
    case kCmdDesignCenter: OnDesignCenter(); return TRUE;
    case kCmdDatabaseHelp: OnDatabaseHelp(); return TRUE;
    case kCmdReleaseNotes: OnReleaseNotes(); return TRUE;
    case kCmdExit: RequestClose(); return TRUE;
    case kCmdObjectDisplay: OnObjectDisplayOption(); return TRUE;
    case kCmdUploadMenu:
    case kCmdUploadToolBar: {
      // The active project's own upload comes first (it compiles first
      // when needed); without a project the application's.
      const int option = id == kCmdUploadMenu ? 1 : 0;
      if (CPrjDoc* project = GetActiveDocument())
        project->UploadProject(option);
      else
        UploadProject(option);
      return TRUE;
    }
    case kCmdThemeLibrary: OnThemeLibrary(); return TRUE;
    case kCmdDefaultLayout: OnResetDefaultLayout(); return TRUE;
    case kCmdProjectDefaults: OnProjectDefaults(); return TRUE;
    case kCmdNewPage:
    case kCmdNewPageToolBar: OnNewPage(FALSE); return TRUE;
    case kCmdNewSubpage: OnNewPage(TRUE); return TRUE;
    case kCmdNewPopupWindow:
      // A popup window is a subpage that shows over the page.
      OnNewPage(TRUE, TRUE);
      return TRUE;
    case kCmdNewFolder: CreateProjectFolder(nullptr); return TRUE;
    case kCmdImportPackage: OnImportProjectPackage(); return TRUE;
    default: return FALSE;
  }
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
  if (!m_bWindows || !m_defaultLayoutHandler) {
    AppMessageBox("Error! Cannot access the frame window", MB_OK);
    return;
  }
  m_defaultLayoutHandler();
}
