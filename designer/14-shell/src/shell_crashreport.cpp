// The crash reporter of the design program, installed at start-up: a
// handler of the fatal signals (qvcrashreport) that writes a report into
// the user's state folder, and the next start's offer to open
// again the projects that were open, from their autosaved copies where
// those hold changes the projects' files do not.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvcrashreport/crashreport.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/pathname.h"
#include "qvmodel/versioninfo.h"
#include "qvsettings/settings_folder.h"
#include "qvshell/shell.h"

namespace {

namespace fs = std::filesystem;

// What a project the report names comes back as.
struct Recovery {
  CString project;
  // The autosaved copy to open a copy of, when it is newer than the
  // project's file (or the file is gone); empty otherwise.
  CString autoSaved;
  BOOL exists = FALSE;
};

Recovery RecoveryOf(const CString& project) {
  Recovery recovery;
  recovery.project = project;
  std::error_code error;
  const fs::path file(qv::NativePath(project));
  const fs::path copy(qv::NativePath(project + ".ASV"));
  recovery.exists = fs::is_regular_file(file, error);
  if (fs::is_regular_file(copy, error)) {
    const auto copyTime = fs::last_write_time(copy, error);
    if (!error && (!recovery.exists || copyTime > fs::last_write_time(file, error)))
      recovery.autoSaved = project + ".ASV";
  }
  return recovery;
}

// "<folder>/<title> (recovered).qvp", or with a number where that is taken.
CString RecoveredPathOf(const CString& project) {
  const CPathName name(project);
  const CString folder = name.GetDirectory();
  const CString title = name.GetFileTitle();
  for (int n = 1;; ++n) {
    CString file;
    if (n == 1)
      file.Format("%s (recovered).qvp", title.GetString());
    else
      file.Format("%s (recovered %d).qvp", title.GetString(), n);
    const CString path = qv::JoinPath(folder, file);
    if (!CPathName(path).Exists()) return path;
  }
}

}  // namespace

CString CQuorvelShell::GetCrashReportFolder() {
  const CString state = qv::GetStateFolder();
  return state.IsEmpty() ? CString() : qv::JoinPath(state, "quorvel");
}

BOOL CQuorvelShell::StartCrashReports(const CString& folder, CString& error) {
  const std::string native = qv::NativePath(folder);
  // One reporter a process: a new start of the reports takes the place of
  // the one running.
  if (m_crashReporter) m_app.m_onProjectPathsChanged = nullptr;
  m_crashReporter.reset();
  if (auto report = qv::crashreport::TakeUnreadReport(native))
    m_lastCrash = std::make_unique<qv::crashreport::CrashReport>(std::move(*report));
  CVersionInfo version;
  auto reporter = std::make_unique<qv::crashreport::CCrashReporter>(
      "Quorvel", std::string(version.GetFileVersion().GetString(), version.GetFileVersion().GetLength()), native);
  std::string reason;
  if (!reporter->Install(reason)) {
    error = CString(reason.c_str());
    return FALSE;
  }
  m_crashReporter = std::move(reporter);
  m_app.m_onProjectPathsChanged = [this] { UpdateCrashReportProjects(); };
  UpdateCrashReportProjects();
  return TRUE;
}

void CQuorvelShell::UpdateCrashReportProjects() {
  if (!m_crashReporter) return;
  std::vector<std::string> paths;
  for (CPrjDoc* project : m_app.GetProjectList()) {
    // A project never saved has no file, and so no autosaved copy either.
    const CString path = project->GetProjectFilePath();
    if (!path.IsEmpty()) paths.push_back(qv::NativePath(qv::AbsolutePath(path).value_or(path)));
  }
  m_crashReporter->SetOpenProjects(paths);
}

void CQuorvelShell::OfferCrashRecovery() {
  if (!m_lastCrash) return;
  const qv::crashreport::CrashReport crash = *m_lastCrash;
  m_lastCrash.reset();
  const CString reportPath = qv::FromNativePath(crash.path);
  CString head;
  head.Format(
      "The design program ended unexpectedly (signal %s) the last time it ran. Its crash report is "
      "%s.",
      crash.signal.empty() ? "unknown" : crash.signal.c_str(), reportPath.GetString());
  std::vector<Recovery> projects;
  for (const std::string& path : crash.projects) {
    Recovery recovery = RecoveryOf(qv::FromNativePath(path));
    if (recovery.exists || !recovery.autoSaved.IsEmpty()) projects.push_back(recovery);
  }
  if (projects.empty()) {
    m_output->AddLine(head);
    if (!crash.projects.empty()) m_output->AddLine("The projects that were open then are no longer where they were.");
    return;
  }
  CString text = head + "\n\nThese projects were open:\n";
  for (const Recovery& recovery : projects) {
    text += "\n" + recovery.project;
    if (!recovery.autoSaved.IsEmpty())
      text += recovery.exists ? "  (its autosaved copy holds later changes)" : "  (only its autosaved copy is left)";
  }
  text +=
      "\n\nOpen them again? A project whose autosaved copy holds later changes opens as a copy made of it, "
      "beside the project, whose file is left as it was.";
  if (AppMessageBoxCaption(text, "Quorvel - Recovery", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (const Recovery& recovery : projects) {
    CString open = recovery.project;
    if (!recovery.autoSaved.IsEmpty()) {
      open = RecoveredPathOf(recovery.project);
      std::error_code error;
      fs::copy_file(qv::NativePath(recovery.autoSaved), qv::NativePath(open), fs::copy_options::none, error);
      if (error) {
        ReportError(open + ": the autosaved copy " + recovery.autoSaved +
                    " could not be copied there: " + CString(error.message().c_str()));
        continue;
      }
    }
    const int result = OpenProjectFile(open);
    if (result != kOpened && result != kAlreadyOpen) ReportError(open + ": the project could not be opened");
  }
}
