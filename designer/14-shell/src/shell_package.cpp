// Compiled-package import: a ".qvz" package (the zip archive a Kelvo
// Graphics compile writes) is unpacked beside itself, its
// "Environment.xml" names the panel type of the project to create, and the
// package's reader rebuilds the pages, subpages and controls in it; the
// project is then saved beside the unpacked files.
//
// A package is outside input: it is unpacked within the limits of every
// unpacker (entries, sizes as declared, each entry held to its declared
// size and checksum while it streams to disk), every entry name must stay
// inside the unpacked folder, and a package without its environment file
// is refused before anything is written. A package refused at any step
// leaves nothing behind.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/importqvz.h"
#include "qvdocument/prjdoc.h"
#include "qvprogress/progresswnd.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvshell/shell.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTerminatedByUser = "!!! QVZ Import termintated by user !!!";
constexpr const char* kFailed = "---------- Failed ! ----------";
constexpr const char* kAppPrefix = "Norvane App ";

// What the package's reader asks of the program: the progress window, the
// output window, new pages (made as the designer's new page is, without
// opening their views) and the project's graphics.
class CPackageReaderHost : public IImportQvzHost {
 public:
  CPackageReaderHost(CQuorvelShell& shell, qv::shell::IOutputWindow& out) : m_shell(shell), m_out(out) {}
  void SetProgress(CProgressWnd* progress) { m_progress = progress; }
  bool IsCancelled() override { return m_progress && m_progress->Cancelled(); }
  void SetProgressText(const CString& text) override {
    if (m_progress) m_progress->SetText(text.GetString());
  }
  void StepProgress() override {
    if (m_progress) m_progress->StepIt();
  }
  void PumpMessages() override {
    if (m_progress) m_progress->PeekAndPump();
  }
  void Output(const CString& line) override { m_out.AddLine(line); }
  void CreatePage(CPrjDoc&, const CString& name, bool subpage) override {
    int folderOption = 0;
    m_shell.OpenPageView(nullptr, subpage ? TRUE : FALSE, FALSE, folderOption, 0, name);
  }
  bool AddImage(CPrjDoc& project, const CString& path) override {
    return IImportQvzHost::AddImage(project, path) && m_shell.App().GetProjectImage(&project, CString(), path);
  }
  bool AddSound(CPrjDoc& project, const CString& path) override {
    return IImportQvzHost::AddSound(project, path) &&
           project.AddSoundFileChecked(path, m_shell.m_nSoundLengthLimit) != nullptr;
  }

 private:
  CQuorvelShell& m_shell;
  qv::shell::IOutputWindow& m_out;
  CProgressWnd* m_progress = nullptr;
};

}  // namespace

void CQuorvelShell::OnImportProjectPackage() {
  qv::shell::IOutputWindow& out = *m_output;
  m_app.m_bImportingQvz = TRUE;
  m_strImportedProject.Empty();
  // Every early stop ends a documentation request too.
  auto clearFlags = [this] {
    m_app.m_bImportingQvz = FALSE;
    m_bDocumentationRequested = FALSE;
    m_app.m_bRotatedSizeGiven = FALSE;
    m_app.m_bPendingCustomSize = FALSE;
  };
  out.Show(TRUE);
  out.AddLine("---------- Begin QVZ Import ----------");
  const CString ini = GetIniFilePath();
  CString initial = qv::shell::ReadIniText(ini, "Folders", "LastProjectFolder", "", 260);
  if (initial.IsEmpty()) initial = GetProjectsFolderSetting();
  const std::optional<CString> chosen = m_packageChooser ? m_packageChooser(initial) : std::nullopt;
  if (!chosen || chosen->IsEmpty()) {
    out.AddLine(kTerminatedByUser);
    clearFlags();
    return;
  }
  CString package = qv::AbsolutePath(*chosen).value_or(*chosen);
  m_strReportedPackage = package;
  if (m_bDocumentationRequested) {
    // A report works on a copy in the temporary folder: nothing is
    // unpacked beside the package.
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    const fs::path copy = temporary / fs::path(qv::NativePath(package)).filename();
    if (ec || !fs::copy_file(qv::NativePath(package), copy, fs::copy_options::overwrite_existing, ec) || ec) {
      CString line;
      line.Format("[ ERROR! ] The package %s could not be copied into the temporary folder. Nothing was imported.",
                  package.GetString());
      out.AddLine(line);
      out.AddLine(kFailed);
      clearFlags();
      return;
    }
    package = qv::FromNativePath(copy.string());
  }
  const CPathName packageName(package);
  const CString folder = packageName.GetDirectory();
  const CString title = packageName.GetFileTitle();
  const CString unpacked = qv::JoinPath(folder, title);
  const CString projectPath = qv::JoinPath(unpacked, title + ".qvp");
  if (FindOpenProject(projectPath)) {
    CString text;
    text.Format("Project with the name \"%s\" is already loaded. Please close this project then try again.",
                projectPath.GetString());
    Report(text, MB_ICONEXCLAMATION);
    out.AddLine("!!! QVZ Import termintated !!!");
    clearFlags();
    return;
  }

  // Nothing of a refused package stays: the folder is removed again when
  // this import made it.
  std::error_code ec;
  const std::string unpackedNative = qv::NativePath(unpacked);
  const bool folderExisted = fs::exists(unpackedNative, ec);
  auto fail = [&](const CString& line) {
    out.AddLine(line);
    out.AddLine(kFailed);
    if (!folderExisted) fs::remove_all(unpackedNative, ec);
    clearFlags();
  };
  CString extension = package.Mid(package.ReverseFind('.') + 1);
  extension.MakeLower();
  const char* environmentEntry = extension == "zip" ? "Environment.xml" : "swf/Environment.xml";
  const CString environment = qv::JoinPath(unpacked, environmentEntry);
  const auto noEnvironment = [&] {
    CString line;
    line.Format("File Read Error! Only Kelvo Graphic .qvz can be imported. File \"%s\" is missing",
                environment.GetString());
    fail(line);
  };
  out.AddLine("Unpacking QVZ project. Please wait...");
  // One progress window serves the unpacking and the pages.
  CProgressWnd progress(m_projectContext.progressViews);
  progress.Create(nullptr, "Progress");
  progress.SetRange(0, 2);
  progress.SetCancelMessage("Terminate unpack process?");
  progress.SetText("Unpacking QVZ project. Please wait...");
  progress.StepIt();
  qv::zip::Limits limits;
  limits.maxEntryBytes = m_nMaxArchiveEntry;
  limits.maxTotalBytes = m_nMaxArchiveTotal;
  const std::string packageNative = qv::NativePath(package);
  qv::zip::Reader reader;
  std::string error;
  if (!reader.Open(packageNative, &error) || !reader.CheckLimits(limits, &error)) {
    fail("[ ERROR! ] " + CString(error.c_str()) + " Nothing was imported.");
    return;
  }
  // The directory tells at once whether the package can be one: nothing is
  // written for a package without its environment file.
  bool hasEnvironment = false;
  for (const qv::zip::Entry& entry : reader.Entries()) {
    CString name(entry.name.c_str());
    name.Replace('\\', '/');
    hasEnvironment = hasEnvironment || name == environmentEntry;
  }
  reader.Close();
  if (!hasEnvironment) {
    noEnvironment();
    return;
  }
  if (!qv::zip::ExtractAll(packageNative, unpackedNative, std::string(), nullptr, &error, limits)) {
    fail("[ ERROR! ] " + CString(error.c_str()) + " Nothing was imported.");
    return;
  }
  progress.StepIt();
  progress.SetText("Unpacked...");
  out.AddLine("Unpacked...");
  WritePrivateProfileString("Folders", "LastProjectFolder", folder, ini);

  m_strImportedAppName.Empty();
  out.AddLine("Loading Environment.xml file. Please wait...");
  progress.SetText("Loading Environment.xml file. Please wait...");
  CPackageReaderHost host(*this, out);
  CImportQvz packageReader;
  packageReader.SetHost(&host);
  packageReader.SetImportFolder(unpacked);
  packageReader.SetControlsManager(&GetFlashCtrlMgr());
  if (!packageReader.LoadXml(environment)) {
    noEnvironment();
    return;
  }
  CString panelType = packageReader.GetValue("PanelType");
  if (panelType.Find("Norvane App") >= 0) {
    m_strImportedAppName = panelType.Mid(static_cast<int>(std::strlen(kAppPrefix)));
    panelType = "Norvane App";
    // An application package gives its size and its rotated size, which
    // the new project takes.
    auto number = [&](const char* parent, const char* name) {
      packageReader.SetWantedParent(parent);
      return std::atoi(packageReader.GetValue(name).GetString());
    };
    const int width = number("PositionAndSize", "Width"), height = number("PositionAndSize", "Height");
    const int rotatedWidth = number("RotatedPositionAndSize", "Width");
    const int rotatedHeight = number("RotatedPositionAndSize", "Height");
    if (width > 0 && height > 0) {
      m_app.m_bPendingCustomSize = TRUE;
      m_app.m_nPendingWidth = width;
      m_app.m_nPendingHeight = height;
      m_app.m_bRotatedSizeGiven = rotatedWidth > 0 && rotatedHeight > 0 ? TRUE : FALSE;
      m_app.m_nGivenRotatedWidth = rotatedWidth;
      m_app.m_nGivenRotatedHeight = rotatedHeight;
    }
  }
  if (pnlGetPanelCodeForPanel(panelType) != 14) panelType += " Kelvo Graphics";
  int pages = std::atoi(packageReader.GetValue("PageCount").GetString());
  if (pages == 0) pages = std::atoi(packageReader.GetValue("Page_Count").GetString());

  // A panel type the device database does not hold as a Kelvo Graphics
  // panel would give a project of the panel chosen last.
  const bool richPanel =
      !panelType.IsEmpty() && pnlIsValidPanelType(panelType) && pnlGetPanelCodeForPanel(panelType) == 14;
  const int opened = richPanel ? OpenProjectFile(projectPath, panelType) : -1;
  if (opened < 0) {
    CString line;
    line.Format("ERROR! Failed to create new project for panel type '%s'.", panelType.GetString());
    fail(line);
    return;
  }
  m_app.m_bRotatedSizeGiven = FALSE;
  m_app.m_bPendingCustomSize = FALSE;
  CPrjDoc* project = m_app.GetActiveDocument();
  if (!project) {
    fail("ERROR! No active project found");
    return;
  }
  // The pages: made without their views (the designer opens them from the
  // project tree), the progress window counting them.
  progress.SetRange(0, std::max(pages, 1));
  progress.SetPos(0);
  progress.Show();
  host.SetProgress(&progress);
  packageReader.SetProject(project);
  packageReader.ImportProjectProperties(panelType);
  const bool pageImport = m_app.m_bPageImport;
  m_app.m_bPageImport = TRUE;
  auto opener = std::move(m_pageViewOpener);
  m_pageViewOpener = nullptr;
  packageReader.ImportPages();
  m_pageViewOpener = std::move(opener);
  m_app.m_bPageImport = pageImport;
  progress.Hide();
  if (packageReader.IsCancelled()) {
    // What was made stays in the project, which is not marked changed.
    project->SetProjectModified(FALSE, TRUE);
    out.AddLine("TERMINATED Import by user");
    m_bDocumentationRequested = FALSE;
    clearFlags();
    return;
  }
  out.AddLine("Resolving subpage references. Please wait...");
  project->CheckSubpageReferences();
  project->ResolveImportedPageFlips();
  out.AddLine("Success...");
  if (!project->OnSaveDocument(projectPath)) {
    CString line;
    line.Format("ERROR! The imported project could not be saved to '%s'.", projectPath.GetString());
    out.AddLine(line);
    out.AddLine(kFailed);
    m_bDocumentationRequested = FALSE;
    clearFlags();
    return;
  }
  m_strImportedProject = projectPath;
  m_app.m_bImportingQvz = FALSE;
  // The designer is left on the new project in the tree, folded up.
  m_projectTree->FocusProjectCollapsed(*project);
}

BOOL CQuorvelShell::CheckNoProjectOpen() {
  if (!m_app.GetActiveDocument()) return FALSE;
  Report("Please close any open projects before generating project documentation from QVZ.", MB_ICONEXCLAMATION);
  return TRUE;
}

BOOL CQuorvelShell::OnDocumentProjectPackage() {
  if (CheckNoProjectOpen()) return FALSE;
  m_bDocumentationRequested = TRUE;
  if (m_pSettings) m_pSettings->SaveDisplaySnapshot();
  OnImportProjectPackage();
  if (m_bDocumentationRequested) return TRUE;
  // The import stopped: the settings are as they were.
  if (m_pSettings) m_pSettings->RestoreDisplaySnapshot();
  return FALSE;
}

void CQuorvelShell::OpenFolderInFileManager(const CString& folder) {
  if (m_urlOpener) m_urlOpener->Open(qv::AbsolutePath(folder).value_or(folder));
}
