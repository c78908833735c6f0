// The project archive: one file ("<title>.qva", a zip) that carries a
// project to another machine with the user themes it uses, the package
// files of its Kelvo Graphics controls and, on request, its compiled
// output. It is
// written beside the project under a temporary name and renamed when it is
// complete, so a failure never leaves a partial archive (nor spoils the
// archive that was there).
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/atomicfile.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectarchive.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvmodel/pathname.h"
#include "qvpanelcaps/pnl.h"
#include "qvzip/zip.h"

namespace qv::document {
namespace {

namespace fs = std::filesystem;

// The runtime output folder's name for the project's target ("" none).
CString RuntimeOutputName(const CPrjData& data) {
  const bool simulation = data.m_bSimulationMode != 0;
  if (data.m_strTargetMode == "Executable - PC") return simulation ? "sim" : "xexe";
  if (data.m_strTargetMode == "Executable - HPC") return simulation ? "hsim" : "hexe";
  if (data.m_strTargetMode == "Executable - PPC") return simulation ? "psim" : "pexe";
  if (data.m_strTargetMode == "Browser" && !simulation) return "xweb";
  return CString();
}

double Megabytes(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return error ? 0.0 : static_cast<double>(size) / 1000000.0;
}

}  // namespace

int AddFolderToArchive(const CString& folder, const CString& prefix, qv::zip::Writer& zip) {
  std::error_code error;
  int result = 1;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder.GetString(), error), end; !error && it != end; it.increment(error))
    entries.push_back(*it);
  // One order whatever the file system's.
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    const CString inner = prefix.IsEmpty() ? CString(name.c_str()) : prefix + "/" + name.c_str();
    if (entry.is_directory(error))
      result = AddFolderToArchive(CString(entry.path().string().c_str()), inner, zip);
    else
      result = zip.AddFile(inner.GetString(), entry.path().string(), std::time(nullptr)) ? 1 : 0;
  }
  return result;
}

ArchiveReport ArchiveProject(CPrjDoc& document, const CString& projectPath, BOOL includeCompiled) {
  ArchiveReport report;
  // Not while the autosave writes the project (the program's commands
  // also wait for a running compile or a project being made).
  if (document.IsAutoSaving()) {
    report.error = "The project cannot be archived while it is being saved automatically.";
    return report;
  }
  const FlashBatchOperation batch(document.RichPageState());
  // The document's progress window (no Cancel) shows the three stages;
  // it closes on every way out.
  if (document.IsProgressShown()) document.EndProgress();
  document.ShowProgress(3, 0);
  document.SetProgressText("Project is being archived. Please wait...");
  struct ProgressEnd {
    CPrjDoc& document;
    ~ProgressEnd() { document.EndProgress(); }
  } progressEnd{document};
  const CPathName project(projectPath);
  const CString folder = project.GetDirectory();
  const CString title = project.GetFileTitle();
  const fs::path base = fs::path(folder.GetString());
  const fs::path source = base / (std::string(title.GetString()) + ".qvp");
  const fs::path target = base / (std::string(title.GetString()) + ".qva");
  report.archivePath = CString(target.string().c_str());
  std::error_code error;
  if (!fs::is_regular_file(source, error)) {
    report.error = "The project file " + CString(source.string().c_str()) + " was not found.";
    return report;
  }
  // The archive takes its place only when complete; an earlier one stays
  // as it was when this one fails.
  CString why;
  const std::string failed = qv::WriteFileAtomically(target.string(), [&](const std::string& partial) -> std::string {
    qv::zip::Writer zip;
    auto fail = [&](const CString& text) {
      zip.Close();
      why = text;
      return std::string(text.GetString());
    };
    document.StepProgress();
    document.SetProgressText("Copying files.");
    if (!zip.Open(partial)) return fail("The archive could not be written: " + CString(zip.Error().c_str()));
    // The copying stage stays readable for a moment before the next one.
    document.HoldProgressFor(1000);
    document.StepProgress();
    document.SetProgressText("Compressing files. Please wait...");
    const std::time_t now = std::time(nullptr);
    if (!zip.AddFile(source.filename().string(), source.string(), now))
      return fail("The project could not be added to the archive: " + CString(zip.Error().c_str()));
    // The user themes the project uses go with it (the system themes are
    // on every machine).
    for (const CString& theme : document.GetProjectThemes()) {
      const CString package = qv::document::UserThemePackage(document, theme);
      if (package.IsEmpty() || !fs::is_regular_file(package.GetString(), error)) continue;
      const CString entry = CPathName(theme).GetFileTitle() + ".pelix_theme";
      if (!zip.AddFile(entry.GetString(), package.GetString(), now))
        return fail("The theme " + theme + " could not be added to the archive: " + CString(zip.Error().c_str()));
    }
    if (includeCompiled) {
      char rack[101] = {};
      pnlGetRackNameForPanel(rack, 100, document.GetPanelType());
      const CString rackName(rack);
      // The runtime's output is a folder beside the project, named by the
      // rack (and for the PC runtime by the project's target).
      CString folderExt;
      if (rackName == "VELKOR")
        folderExt = RuntimeOutputName(*document.GetPrjData());
      else if (rackName == "PELIXUI_VELKOR" || rackName == "PELIXUI_VELKOR-WEB")
        folderExt = "pkxprj";
      else if (rackName == "NORVANE_APP")
        folderExt = "Pelix";
      if (rackName == "VELKOR" || !folderExt.IsEmpty()) {
        const fs::path output = base / (std::string(title.GetString()) + "." + folderExt.GetString());
        if (!folderExt.IsEmpty() && fs::is_directory(output, error) &&
            !AddFolderToArchive(CString(output.string().c_str()), CString(output.filename().string().c_str()), zip))
          return fail("The compiled output could not be added to the archive: " + CString(zip.Error().c_str()));
      } else {
        // The compiled file must be the project's as it is now: a changed
        // project is saved and compiled again on request, a missing or older
        // compiled file compiled (what is there then goes in as it is).
        document.EnsureCompiledForUpload();
        const fs::path compiled = base / (std::string(title.GetString()) + ".qvz");
        if (fs::is_regular_file(compiled, error) && !zip.AddFile(compiled.filename().string(), compiled.string(), now))
          return fail("The compiled file could not be added to the archive: " + CString(zip.Error().c_str()));
      }
    }
    // The package file beside each Kelvo Graphics control's own file, once
    // for all the controls made from it.
    std::set<std::string> packages;
    CPrjDocIterator pages(&document);
    for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage()) {
      if (page->IsPageGroup()) continue;
      for (const auto& control : page->GetFlashContainer().Children()) {
        if (!control || control->SwfPath.IsEmpty()) continue;
        const CPathName file(control->SwfPath);
        const fs::path package =
            fs::path(file.GetDirectory().GetString()) / (std::string(file.GetFileTitle().GetString()) + ".pkxc");
        if (!fs::is_regular_file(package, error) || !packages.insert(package.filename().string()).second) continue;
        if (!zip.AddFile(package.filename().string(), package.string(), now))
          return fail("The control package " + CString(package.string().c_str()) +
                      " could not be added to the archive: " + CString(zip.Error().c_str()));
      }
    }
    if (!zip.Close()) return fail("The archive could not be written: " + CString(zip.Error().c_str()));
    return std::string();
  });
  if (!failed.empty()) {
    report.error = why.IsEmpty() ? "The archive could not be written: " + CString(failed.c_str()) : why;
    return report;
  }
  document.StepProgress();
  document.SetProgressText("Archive Finished. See log window for more details.");
  // The finishing text is shown long enough to be read before the window
  // closes and the log takes over.
  document.HoldProgressFor(1000);
  report.written = TRUE;
  report.projectMegabytes = Megabytes(source);
  report.archiveMegabytes = Megabytes(target);
  CString line;
  report.lines.push_back("---------- DONE ----------");
  line.Format("    [ output ]: %s", report.archivePath.GetString());
  report.lines.push_back(line);
  line.Format("    [ project size ]: %0.2f Mb", report.projectMegabytes);
  report.lines.push_back(line);
  line.Format("    [ archive size ]: %0.2f Mb", report.archiveMegabytes);
  report.lines.push_back(line);
  return report;
}

}  // namespace qv::document
