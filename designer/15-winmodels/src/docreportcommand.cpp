#include "qvwinmodels/docreportcommand.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvapp/configtoollink.h"
#include "qvcore/paths.h"
#include "qvcompile/docreport.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvshell/installpaths.h"
#include "qvshell/shell.h"
#include "qvwinmodels/framecommands.h"
#include "qvmodel/designerasks.h"

namespace qv::windows {

CPresentationModel::CPresentationModel(std::vector<CString> pages, const int (&sections)[kSectionCount], bool joins,
                                       bool flashProject)
    : m_pages(std::move(pages)), m_selected(m_pages.size(), false), m_joins(joins), m_flash(flashProject) {
  for (int i = 0; i < kSectionCount; ++i) m_sections[i] = sections[i] != 0;
}

void CPresentationModel::SetPageSelected(int index, bool on) {
  if (index >= 0 && index < static_cast<int>(m_selected.size())) m_selected[static_cast<size_t>(index)] = on;
}

void CPresentationModel::SelectAll() { std::fill(m_selected.begin(), m_selected.end(), true); }
void CPresentationModel::UnselectAll() { std::fill(m_selected.begin(), m_selected.end(), false); }

int CPresentationModel::GetSelectedCount() const {
  return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true));
}

CString CPresentationModel::GetCountText() const {
  const int count = GetSelectedCount();
  if (count == 0) return CString("None");
  CString text;
  text.Format("%d", count);
  return text;
}

void CPresentationModel::SetSection(Section section, bool on) {
  m_sections[section] = on;
  if (section == kSubpages && on) m_sections[kDigital] = true;
}

bool CPresentationModel::IsSectionEnabled(Section section) const {
  if (m_flash) return section == kGraphics;
  if (section == kSubpages) return m_sections[kDigital];
  return true;
}

void CPresentationModel::Accept(int (&sections)[kSectionCount], std::vector<CString>& pages) const {
  for (int i = 0; i < kSectionCount; ++i) sections[i] = m_sections[i] ? 1 : 0;
  if (!IsSectionEnabled(kSubpages)) sections[kSubpages] = 0;
  pages.clear();
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_selected[i]) pages.push_back(m_pages[i]);
}

std::vector<CString> DocumentationPages(CommandContext& c) {
  std::vector<CString> pages;
  if (!c.document) return pages;
  CPrjDocIterator it(c.document);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    const CString name = page->GetPageName();
    if (CPrjItem::IsHiddenPageName(name)) continue;
    if (page->IsFolderPlaceholder() || page->IsTreePlaceholder()) continue;
    pages.push_back(name);
  }
  return pages;
}

namespace {

// What the command changes for its time and puts back on every way out:
// the group marks and the save-as flag (autosave waits meanwhile).
class ReportScope {
 public:
  ReportScope(CAppSettingValues& values, CQuorvelApp& program)
      : m_values(values), m_program(program), m_groups(values.m_bDisplayGroups), m_saveAs(program.m_bSaveAs) {
    m_program.m_bSaveAs = TRUE;
    m_values.m_bDisplayGroups = 0;
  }
  ~ReportScope() {
    m_values.m_bDisplayGroups = m_groups;
    m_program.m_bSaveAs = m_saveAs;
  }
  ReportScope(const ReportScope&) = delete;
  ReportScope& operator=(const ReportScope&) = delete;

 private:
  CAppSettingValues& m_values;
  CQuorvelApp& m_program;
  int m_groups;
  BOOL m_saveAs;
};

}  // namespace

void GenerateProjectDocument(CommandContext& c) {
  if (!c.document || !c.shell || !c.shell->GetAppSettings()) return;
  CPrjDoc& doc = *c.document;
  const CString reportPath = qv::compile::CDocumentationReport::ReportPathFor(doc.GetPathName());
  if (reportPath.IsEmpty()) return;
  CAppSettings& settings = *c.shell->GetAppSettings();
  CAppSettingValues& values = settings.GetSettingValues();
  ReportScope scope(values, c.Program());
  std::vector<CString> pages = DocumentationPages(c);
  bool joins = true;
  // The report of a compiled package (Generate Project Document from QVZ)
  // asks nothing: joins and every section on, no autosave or archive of
  // the temporary project meanwhile.
  const bool packageReport = c.shell->IsDocumentationRequested() != FALSE;
  // The designer waits while the report is built (a driving tool hears
  // the program busy).
  std::optional<CBusyScope> busy;
  if (packageReport) {
    busy.emplace(9);
    values.m_bDisplayJoins = 1;
    for (int i = 0; i < CPresentationModel::kSectionCount; ++i) values.m_bDisplayReport[i] = 1;
    values.m_bAutoSave = 0;
    values.m_bPackagePrj = 0;
    values.m_bIncludeQvz = 0;
  } else if (IsUnattended()) {
    // Nobody at the screen (quiet mode, a call of the tool): no options
    // dialog; joins and every section but the graphics on.
    values.m_bDisplayJoins = 1;
    for (int i = 0; i < CPresentationModel::kGraphics; ++i) values.m_bDisplayReport[i] = 1;
  } else {
    if (!c.windows) return;
    busy.emplace(9);
    CPresentationModel model(pages, values.m_bDisplayReport, values.m_bDisplayJoins == 1,
                             doc.IsKelvoGraphicsProject() != FALSE);
    if (!c.windows->RunDocumentationDialog(model)) return;
    model.Accept(values.m_bDisplayReport, pages);
    joins = model.GetJoins();
  }
  settings.Save();
  qv::compile::DocReportOptions options;
  const int* s = values.m_bDisplayReport;
  options.digital = s[CPresentationModel::kDigital] == 1;
  options.subpages = s[CPresentationModel::kSubpages] == 1;
  options.analog = s[CPresentationModel::kAnalog] == 1;
  options.serial = s[CPresentationModel::kSerial] == 1;
  options.additional = s[CPresentationModel::kAdditional] == 1;
  options.themeStyle = s[CPresentationModel::kThemeStyle] == 1;
  options.graphics = s[CPresentationModel::kGraphics] == 1;
  qv::compile::CDocumentationReport report(doc, options, qv::shell::GetDataFolder());
  int built = 0;
  if (doc.IsKelvoGraphicsProject()) {
    // A Kelvo Graphics project gets its page report, after the pictures
    // of its pages; a report there already is replaced when the designer
    // says so.
    std::error_code ec;
    if (!packageReport && std::filesystem::exists(qv::NativePath(reportPath), ec)) {
      CString question;
      question.Format("The report file %s already exists. Do you wish to overwrite it ?\n", reportPath.GetString());
      if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    }
    if (options.graphics) report.CapturePagePictures(pages, reportPath, values.m_bDisplayJoins == 1);
    built = report.BuildPageReport(pages, reportPath, joins);
  } else {
    built = report.Build(pages, reportPath, joins);
  }
  if (built != 0) return;
  // A package's report is moved beside the package, which says where.
  if (packageReport) return;
  CString notice;
  notice.Format("The project's documentation file has been created at '%s'.", reportPath.GetString());
  if (doc.IsKelvoGraphicsProject()) {
    AppMessageBox(notice, MB_OK);
  } else if (CConfigToolLink* link = c.Program().GetConfigToolLink()) {
    // A configuration tool that is linked hears of the report instead of
    // the designer seeing the notice; the report is the tool's to show.
    if (busy) busy->SetBusy(0);
    link->NotifyProjectDocsGenerated();
    return;
  } else {
    AppMessageBox(notice, MB_OK | MB_ICONINFORMATION, CPresentationModel::kHelpTopic);
  }
  if (!IsUnattended() && c.windows) c.windows->ShowDocumentationReport(reportPath);
}

void GenerateDocumentFromPackage(CommandContext& c) {
  if (!c.shell) return;
  CQuorvelShell& shell = *c.shell;
  if (!shell.OnDocumentProjectPackage()) return;
  CAppSettings* settings = shell.GetAppSettings();
  const CString package = shell.GetReportedPackagePath();
  CPrjDoc* project = c.Program().GetActiveDocument();
  auto finish = [&] {
    shell.EndDocumentationRequest();
    if (settings) {
      settings->RestoreDisplaySnapshot();
      settings->Save();
    }
  };
  if (!project) {
    finish();
    return;
  }
  const CString projectPath = project->GetPathName();
  const CString reportPath = qv::compile::CDocumentationReport::ReportPathFor(projectPath);
  CommandContext report = c;
  report.document = project;
  report.page = nullptr;
  report.view = nullptr;
  GenerateProjectDocument(report);
  namespace fs = std::filesystem;
  std::error_code ec;
  const bool built = !reportPath.IsEmpty() && fs::is_regular_file(qv::NativePath(reportPath), ec);
  // The temporary project goes, without a question, and leaves nothing in
  // the temporary folder: neither its folder nor the package's copy, nor
  // the sound folder a rich project's open wrote its sounds into.
  const CString soundFolder = project->IsKelvoGraphicsProject() ? project->GetSoundExportFolder() : CString();
  project->SetProjectModified(FALSE, TRUE);
  c.Program().m_bTemporaryImport = TRUE;
  project->OnCloseDocument();
  c.Program().m_bTemporaryImport = FALSE;
  c.Program().RemoveRecentFile(projectPath);
  const CString temporaryFolder = qv::FolderOf(projectPath);
  const CString packageFolder = qv::FolderOf(package);
  CString title = qv::FileNameOf(package);
  if (title.ReverseFind('.') > 0) title = title.Left(title.ReverseFind('.'));
  const CString reportFolder = qv::JoinPath(packageFolder, title + ".doc");
  bool moved = false;
  if (built) {
    fs::create_directories(qv::NativePath(reportFolder), ec);
    moved = !ec;
    for (fs::directory_iterator it(qv::NativePath(qv::FolderOf(reportPath)), ec), end; moved && !ec && it != end;
         it.increment(ec))
      if (it->is_regular_file())
        moved = fs::copy_file(it->path(), fs::path(qv::NativePath(reportFolder)) / it->path().filename(),
                              fs::copy_options::overwrite_existing, ec) &&
                !ec;
  }
  fs::remove_all(qv::NativePath(temporaryFolder), ec);
  fs::remove(qv::NativePath(qv::JoinPath(qv::FolderOf(temporaryFolder), qv::FileNameOf(package))), ec);
  if (!soundFolder.IsEmpty()) {
    // ".../<title>/sounds/": the project's folder goes, and the folders
    // above it that held nothing else.
    fs::path folder = fs::path(qv::NativePath(soundFolder)).parent_path().parent_path();
    fs::remove_all(folder, ec);
    for (int up = 0; up < 2 && folder.has_parent_path(); ++up) {
      folder = folder.parent_path();
      if (!fs::remove(folder, ec)) break;
    }
  }
  if (built && moved) {
    CString notice;
    notice.Format("The project's documentation file has been created at %s\\", reportFolder.GetString());
    AppMessageBox(notice, MB_OK);
    shell.OpenFolderInFileManager(reportFolder);
  } else if (built) {
    CString notice;
    notice.Format("The report could not be copied to '%s'.", reportFolder.GetString());
    qv::model::TellDesigner(project, notice, MB_OK | MB_ICONEXCLAMATION);
  }
  qv::WriteProfileText(shell.GetIniFilePath(), "Folders", "LastProjectFolder", packageFolder);
  finish();
}

}  // namespace qv::windows
