// Project archive extraction: a ".qva" zip file with a project, its
// compiled outputs, themes and custom controls, unpacked beside itself.
//
// An archive is outside input. Before anything is written the archive's
// directory (read once) is checked: the count of entries and their declared
// sizes must be within the limits of every unpacker (one entry and all of
// them together settable with SetArchiveLimits), and every entry's name
// must stay inside its target folder (no absolute name, no drive letter, no
// ".."). Entries are then streamed to temporary files beside their
// destinations, each held to its declared size and checksum, and put in
// place only when every entry was read whole, so a damaged archive leaves
// nothing half extracted.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "qvcore/paths.h"
#include "qvapp/appmsgbox.h"
#include "qvmodel/pathname.h"
#include "qvshell/shell.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;

namespace {

enum class EntryKind { project, theme, control, subfolder, skipped };

struct PlannedEntry {
  std::size_t index = 0;  // in the archive's directory
  std::string name;       // as stored
  EntryKind kind = EntryKind::skipped;
  CString extension;  // lower case, without the dot
  CString destination;
  std::string temporary;
};

bool Exists(const CString& path) {
  std::error_code ec;
  return fs::exists(qv::NativePath(path), ec);
}

// The stored name with '/' between folders (archives from Windows may use
// '\').
CString EntryName(const std::string& stored) {
  CString name(stored);
  name.Replace('\\', '/');
  return name;
}

}  // namespace

CString CQuorvelShell::MakeUniqueFilePath(const CString& folder, const CString& fileName, BOOL folderOnly) {
  CString base = folder;
  if (!base.IsEmpty() && !qv::IsPathSeparator(base[base.GetLength() - 1])) base += '/';
  const int dot = fileName.ReverseFind('.');
  const CString title = dot >= 0 ? fileName.Left(dot) : fileName;
  const CString extension = dot >= 0 ? fileName.Mid(dot) : CString();
  if (folderOnly) return base + title;
  CString candidate;
  candidate.Format("%s%s/%s%s", base.GetString(), title.GetString(), title.GetString(), extension.GetString());
  for (int n = 1; Exists(candidate); ++n)
    candidate.Format("%s%s/%s_%d%s", base.GetString(), title.GetString(), title.GetString(), n, extension.GetString());
  return candidate;
}

CString CQuorvelShell::ExtractProjectArchive(const CString& archivePath) {
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  qv::shell::IOutputWindow& out = *m_output;
  out.Show(TRUE);
  out.AddLine("---------- Begin archive extraction ----------");
  CString lower = CPathName(archivePath).GetFileName();
  lower.MakeLower();
  if (lower.Find(".qva") < 0) {
    out.AddLine("[ ERROR! ] Project not found in archive.");
    return CString();
  }
  const std::string archive = qv::NativePath(archivePath);
  qv::zip::Reader reader;
  qv::zip::Limits limits;
  limits.maxEntryBytes = m_nMaxArchiveEntry;
  limits.maxTotalBytes = m_nMaxArchiveTotal;
  std::string error;
  if (!reader.Open(archive, &error) || !reader.CheckLimits(limits, &error)) {
    out.AddLine("[ ERROR! ] " + CString(error) + " Nothing was extracted.");
    return CString();
  }
  const std::vector<qv::zip::Entry>& entries = reader.Entries();

  // Plan every entry and check the archive as a whole before writing.
  const CString archiveFolder = CPathName(archivePath).GetDirectory();
  CString projectFolder;
  for (const qv::zip::Entry& entry : entries) {
    const CString name = EntryName(entry.name);
    const int dot = name.ReverseFind('.');
    if (name.Find('/') >= 0 || dot < 0) continue;
    CString extension = name.Mid(dot + 1);
    extension.MakeLower();
    if (extension == "qvp" || extension == "qvz") {
      projectFolder = qv::JoinPath(archiveFolder, name.Left(dot));
      if (extension == "qvp") break;
    }
  }
  std::vector<PlannedEntry> plan;
  BOOL hasControls = FALSE;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const qv::zip::Entry& entry = entries[index];
    PlannedEntry planned;
    planned.index = index;
    planned.name = entry.name;
    const CString name = EntryName(entry.name);
    if (name.IsEmpty() || name[name.GetLength() - 1] == '/') continue;  // a folder entry
    const int dot = name.ReverseFind('.');
    const int slash = name.ReverseFind('/');
    if (dot > slash) {
      planned.extension = name.Mid(dot + 1);
      planned.extension.MakeLower();
    }
    std::optional<CString> destination;
    if (slash >= 0) {
      planned.kind = EntryKind::subfolder;
      if (!projectFolder.IsEmpty())
        destination = qv::ConfinedJoin(projectFolder, name);
      else
        planned.kind = EntryKind::skipped;
    } else if (planned.extension == "qvp" || planned.extension == "qvz") {
      planned.kind = EntryKind::project;
      destination = qv::ConfinedJoin(qv::JoinPath(archiveFolder, name.Left(dot)), name);
    } else if (planned.extension == "pelix_theme") {
      planned.kind = EntryKind::theme;
      const CString themes = GetControlsPath(3);
      if (themes.IsEmpty())
        planned.kind = EntryKind::skipped;
      else
        destination = qv::ConfinedJoin(themes, name);
    } else if (planned.extension == "pkxc") {
      planned.kind = EntryKind::control;
      const CString controls = GetControlsPath(1);
      if (controls.IsEmpty())
        planned.kind = EntryKind::skipped;
      else
        destination = qv::ConfinedJoin(qv::JoinPath(controls, "controls"), name);
    }
    if (planned.kind == EntryKind::skipped) continue;
    if (!destination || qv::zip::ConfinedPath("/", entry.name).empty()) {
      out.AddLine("[ ERROR! ] The archive entry \"" + name +
                  "\" would be written outside its folder. Nothing was extracted.");
      return CString();
    }
    planned.destination = *destination;
    if (planned.kind == EntryKind::control) hasControls = TRUE;
    plan.push_back(std::move(planned));
  }

  // Write each accepted entry beside its destination.
  CString result;
  std::vector<PlannedEntry*> written;
  std::vector<fs::path> madeFolders;
  auto rollBack = [&] {
    for (PlannedEntry* entry : written) ::unlink(entry->temporary.c_str());
    for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) {
      std::error_code ec;
      fs::remove(*it, ec);  // only when empty
    }
  };
  for (PlannedEntry& entry : plan) {
    const CString name = EntryName(entry.name);
    CString text;
    switch (entry.kind) {
      case EntryKind::project: {
        CString upper = entry.extension;
        upper.MakeUpper();
        text.Format("Unpacking %s %s. Please wait...", upper.GetString(), entry.destination.GetString());
        break;
      }
      case EntryKind::subfolder:
        text.Format("Unpacking %s %s. Please wait...", entry.extension.GetString(), name.GetString());
        break;
      case EntryKind::theme: text.Format("Unpacking THEMES %s. Please wait...", name.GetString()); break;
      default: text.Format("Unpacking CONTROLS %s. Please wait...", name.GetString()); break;
    }
    out.AddLine(text);
    const bool firstProject = entry.kind == EntryKind::project && entry.extension == "qvp" && result.IsEmpty();
    if (Exists(entry.destination)) {
      CString question;
      question.Format("Warning! File already exists in:\n\n\"%s\"\n\nDo you want to replace the existing file?",
                      entry.destination.GetString());
      if (entry.kind != EntryKind::theme) question += "\n\nSelecting No will open the existing file.";
      if (AppMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES) {
        if (firstProject) result = entry.destination;
        continue;
      }
    }
    const fs::path target(qv::NativePath(entry.destination));
    // Folders made here are removed again when the extraction fails.
    std::vector<fs::path> missing;
    for (fs::path folder = target.parent_path(); !folder.empty() && !fs::exists(folder); folder = folder.parent_path())
      missing.push_back(folder);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) madeFolders.push_back(*it);
    std::string readError;
    entry.temporary = target.string() + ".qva-part";
    const bool ok = reader.ExtractTo(entry.index, entry.temporary, &readError);
    if (ok) written.push_back(&entry);
    if (!ok) {
      CString failure;
      failure.Format(
          "[ ERROR! ] File was not extracted.\n\"%s\"\nPlease check if file is not in use by another "
          "application.",
          entry.destination.GetString());
      if (!readError.empty()) failure += "\n" + CString(readError);
      Report(failure, MB_ICONWARNING);
      out.AddLine(failure);
      rollBack();
      out.AddLine("Nothing was extracted.");
      return CString();
    }
    if (firstProject) result = entry.destination;
  }
  // Every entry was read whole: put them in place.
  for (PlannedEntry* entry : written) {
    std::error_code ec;
    fs::rename(entry->temporary, qv::NativePath(entry->destination), ec);
    if (ec) {
      out.AddLine("[ ERROR! ] File was not extracted.\n\"" + entry->destination +
                  "\"\nPlease check if file is not in use by another application.");
      ::unlink(entry->temporary.c_str());
      if (entry->destination == result) result.Empty();
    }
  }
  if (hasControls) {
    out.AddLine("Unpacking custom controls. Please wait...");
    std::error_code ec;
    fs::create_directories(qv::NativePath(qv::JoinPath(GetControlsPath(1), "controls")), ec);
    out.AddLine("[ NOTE ! ] ");
  }
  out.AddLine("---------- Success ----------");
  return result;
}
