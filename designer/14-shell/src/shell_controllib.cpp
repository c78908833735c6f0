// The control library the application owns: its folders, and its load at
// start-up.
#include <filesystem>
#include <system_error>

#include <tinyxml.h>

#include "qvbridge/flashcontainer.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvcontrollib/pivrapkgmgr.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvdocument/richpages.h"
#include "qvprogress/progresswnd.h"
#include "qvsettings/settings_folder.h"
#include "qvshell/installpaths.h"
#include "qvshell/shell.h"
#include "qvxml/xmlread.h"

namespace fs = std::filesystem;

namespace {

// The library as the program's own parts reach it.
class CShellControlHost : public CFlashCtrlHost {
 public:
  explicit CShellControlHost(CQuorvelShell& shell) : m_shell(shell) {}
  void AddControlHelpId(const CString& controlName, const CString& helpId) override {
    m_shell.AddControlHelpId(controlName, helpId);
  }
  bool GetCurrentProject(CString& projectPath) override {
    CPrjDoc* document = m_shell.GetActiveDocument();
    if (!document) return false;
    projectPath = document->GetProjectFilePath();
    return true;
  }
  // The walks that unload a project's data-source controls step the
  // active project's progress window: one shown already is reset and
  // kept, else one is opened and closed again.
  bool BeginDocumentProgress(int steps, const CString& text) override {
    CPrjDoc* document = m_shell.GetActiveDocument();
    if (!document) return false;
    const bool shown = document->IsProgressShown() != FALSE;
    if (shown)
      document->ResetProgress(steps);
    else
      document->ShowProgress(steps, 0);
    document->SetProgressText(text);
    return !shown;
  }
  void StepDocumentProgress() override {
    if (CPrjDoc* document = m_shell.GetActiveDocument()) document->StepProgress();
  }
  void EndDocumentProgress() override {
    if (CPrjDoc* document = m_shell.GetActiveDocument()) document->CloseCompileProgress();
  }
  // The window's events are let through while a walk runs.
  void PumpMessages() override {
    CPrjDoc* document = m_shell.GetActiveDocument();
    if (CProgressWnd* progress = document ? document->GetProgressWindow() : nullptr) progress->PeekAndPump();
  }

 private:
  CQuorvelShell& m_shell;
};

}  // namespace

namespace {

// A folder the program ships: installed beside the program's data, or
// where the build wrote it; empty when neither is there.
CString ShippedFolder(const CString& program, const char* name, const char* built) {
  std::error_code ec;
  if (!program.IsEmpty()) {
    const fs::path installed =
        (fs::path(qv::NativePath(program)) / ".." / "share" / "quorvel" / name).lexically_normal();
    if (fs::is_directory(installed, ec)) return qv::FromNativePath(installed.string());
  }
  const fs::path written(built);
  if (!written.empty() && fs::is_directory(written, ec)) return qv::FromNativePath(written.string());
  return CString();
}

// Files the program ships anew replace older copies in the folder; a
// failure is a warning in the output.
void BringShippedFiles(const CString& shipped, const CString& folder, const char* what,
                       qv::shell::IOutputWindow* output) {
  if (shipped.IsEmpty() || folder.IsEmpty()) return;
  std::error_code ec;
  fs::create_directories(qv::NativePath(folder), ec);
  fs::copy(qv::NativePath(shipped), qv::NativePath(folder),
           fs::copy_options::recursive | fs::copy_options::update_existing, ec);
  if (ec && output)
    output->AddLine(CString("WARNING! The shipped ") + what + " could not be copied to " + folder + ": " +
                    ec.message().c_str());
}

// The installed Kelvo Graphics controls: the control library in the
// system folder, whose manifest ("Controls/LibraryManifest.xml", else
// "LibraryManifest.xml" as earlier libraries kept it) names the library's
// version on its root. Not installed without a manifest that reads.
qv::document::InstalledKelvoControls InstalledControlsOf(const CString& folder, BOOL ignoreVersion) {
  qv::document::InstalledKelvoControls installed;
  installed.known = true;
  // The player is the program's own page container.
  installed.playerInstalled = true;
  installed.ignoreVersion = ignoreVersion != FALSE;
  if (folder.IsEmpty()) return installed;
  for (const char* place : {"Controls/LibraryManifest.xml", "LibraryManifest.xml"}) {
    const CString path = qv::JoinPath(folder, place);
    std::error_code ec;
    if (!fs::is_regular_file(qv::NativePath(path), ec)) continue;
    TiXmlDocument manifest;
    if (!qv::xml::Load(manifest, qv::NativePath(path), TIXML_DEFAULT_ENCODING, nullptr)) break;
    const TiXmlElement* root = manifest.RootElement();
    if (!root || CString(root->Value()) != "LibraryManifest") break;
    installed.controlsInstalled = true;
    if (const char* version = root->Attribute("version")) installed.version = version;
    break;
  }
  return installed;
}

}  // namespace

CString CQuorvelShell::GetShippedControlsFolder() const {
  return ShippedFolder(GetProgramFolder(), "controls", QV_SHELL_SHIPPED_CONTROLS_DIR);
}

CString CQuorvelShell::GetShippedPivraFolder() const {
  return ShippedFolder(GetProgramFolder(), "pivra", QV_SHELL_SHIPPED_PIVRA_DIR);
}

CString CQuorvelShell::GetControlLibraryFolder(int which) {
  const CString set = GetControlsPath(which);
  if (!set.IsEmpty() || which < 0 || which > 3) return set;
  // Without installed folders the library lives with the user's settings
  // (and its unpacked themes in the cache).
  static const char* const kDefaults[4] = {"Pelix/SysCtrls", "Pelix/UserCtrls", "Pelix/Temp", "Pelix/UserThemes"};
  return qv::JoinPath(which == 2 ? qv::GetCacheFolder() : qv::GetSettingsFolder(), kDefaults[which]);
}

CFlashCtrlMgr& CQuorvelShell::GetFlashCtrlMgr() {
  if (!m_flashCtrlMgr) {
    m_flashCtrlHost = std::make_unique<CShellControlHost>(*this);
    m_flashCtrlMgr = std::make_unique<CFlashCtrlMgr>();
    m_flashCtrlMgr->SetHost(m_flashCtrlHost.get());
  }
  return *m_flashCtrlMgr;
}

void CQuorvelShell::LoadControlLibrary() {
  CFlashCtrlMgr& library = GetFlashCtrlMgr();
  for (int i = 0; i < 4; ++i) library.SetFolder(i, GetControlLibraryFolder(i));
  // The shipped controls are brought into the system folder, where the
  // library also keeps its own files (favourites, unpacked packages);
  // files the program ships anew replace older copies.
  const CString shipped = GetShippedControlsFolder();
  const CString system = library.GetFolder(0);
  BringShippedFiles(shipped, system, "controls", m_output.get());
  library.Load(CString(), 3);
  library.Load(CString(), 0);
  for (const CString& problem : library.TakeProblems()) m_output->AddLine(problem);
  // A project's "Update Themes" reads it again.
  m_projectContext.themes.reloadControlLibrary = [this] { return ReloadControlLibrary(); };
  m_projectContext.controlLibrary = &library;
  m_projectContext.kelvoControls = InstalledControlsOf(library.GetFolder(0), m_bIgnoreVersion);
  RichPageState().systemControlsFolder = library.GetFolder(0);
  RichPageState().userControlsFolder = library.GetFolder(1);
  RichPageState().tempControlsFolder = library.GetFolder(2);
  // The projects' theme lists take the themes the library installed.
  m_projectContext.themes.installed = [&library] {
    std::vector<qv::document::InstalledTheme> themes;
    for (const CFlashThemeProp& theme : library.GetThemes()) themes.emplace_back(theme.m_strFileName, theme.m_strPath);
    return themes;
  };
  // A user theme is one the library unpacked with the " [User]" mark.
  m_projectContext.themes.userPackage = [&library](const CString& fileName) {
    for (const CFlashThemeProp& theme : library.GetThemes())
      if (theme.m_strFileName.CompareNoCase(fileName) == 0 && theme.m_strFolder.Find("[User]") >= 0)
        return theme.m_strPackagePath;
    return CString();
  };
  // A control browser shown before the library was read (the main window
  // comes up first) shows what it holds now.
  if (m_controlLibraryReloaded) m_controlLibraryReloaded();
}

int CQuorvelShell::ReloadControlLibrary() {
  CFlashCtrlMgr& library = GetFlashCtrlMgr();
  library.Load(CString(), 3);
  library.Load(CString(), 0);
  for (const CString& problem : library.TakeProblems()) m_output->AddLine(problem);
  m_projectContext.kelvoControls = InstalledControlsOf(library.GetFolder(0), m_bIgnoreVersion);
  if (m_controlLibraryReloaded) m_controlLibraryReloaded();
  return 1;
}

CPivraPkgMgr& CQuorvelShell::GetPivraPkgMgr() {
  if (!m_pivraPkgMgr) m_pivraPkgMgr = std::make_unique<CPivraPkgMgr>();
  return *m_pivraPkgMgr;
}

CString CQuorvelShell::GetPivraPackagesFolder() {
  const CString installed = GetNavPackagesFolder();
  if (!installed.IsEmpty()) return installed;
  std::error_code ec;
  if (m_pSettings) {
    const CString system = m_pSettings->GetSettingValues().m_strSystemPivra;
    if (!system.IsEmpty() && fs::is_directory(qv::NativePath(system), ec)) return system;
  }
  // A user cannot write beside an installed program.
  return qv::JoinPath(qv::GetSettingsFolder(), "Pelix/Pivra");
}

void CQuorvelShell::LoadPivraPackages() {
  CPivraPkgMgr& packages = GetPivraPkgMgr();
  const CString installed = GetPivraPackagesFolder();
  BringShippedFiles(GetShippedPivraFolder(), installed, "scripted-control packages", m_output.get());
  CString user;
  if (m_pSettings) user = m_pSettings->GetSettingValues().m_strUserPivra;
  packages.SetInstalledFolder(installed);
  packages.SetSettingsFolder(user);
  packages.Load();
  if (m_output)
    for (const CString& problem : packages.TakeProblems()) m_output->AddLine(problem);
  // Scripted controls read into the shell's projects find their packages
  // here.
  m_projectContext.scriptPackages = &packages;
}
