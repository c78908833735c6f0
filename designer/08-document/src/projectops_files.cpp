// Folder clean-up before a project's working folder is removed, and the
// check that a compiled file exists before it is previewed.
//
// The clean-up deletes only what the project's own output could be: the
// folder must be the project's working folder (the project file's path
// with the extension "web"), only its own files and those of its "Java"
// and "Java/Media" folders are looked at (nothing deeper), a symbolic link
// is never followed nor deleted, and only files of the kinds a compile
// writes there go. Whatever else a user keeps there stays.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/pathname.h"
#include "qvui/messages.h"
#include "qvui/window.h"

namespace {

namespace fs = std::filesystem;

// The kinds of files a compile writes into the working folder.
bool IsOutputKind(const std::string& name) {
  static const char* const kKinds[] = {"class", "jar", "html", "htm", "xml", "js", "css", "png", "jpg",
                                       "jpeg",  "gif", "bmp",  "wav", "mp3", "au", "txt", "qvx", "ini"};
  std::string_view ext = qv::ExtensionPart(name);
  if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
  if (ext.empty()) return false;
  CString e(std::string(ext).c_str());
  for (const char* kind : kKinds)
    if (e.CompareNoCase(kind) == 0) return true;
  return false;
}

// A real folder (a symbolic link to a folder is not one here).
bool IsRealFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

void Warn(CPrjDoc& document, const CString& text) {
  document.LogMessage(text);
  if (HWND main = document.GetProgram().GetMainWindow())
    qvui::SendMessage(main, qvui::RegisterWindowMessage("CompileWarning"), 0,
                      reinterpret_cast<LPARAM>(text.GetString()));
}

// Deletes the output files directly inside one folder; false when one of
// them could not be deleted.
bool DeleteOutputFiles(CPrjDoc& document, const fs::path& folder) {
  bool all = true;
  std::error_code ec;
  std::vector<fs::path> found;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code sec;
    const fs::file_status st = it->symlink_status(sec);
    if (sec || !fs::is_regular_file(st)) continue;  // folders, links and devices stay
    if (!IsOutputKind(it->path().filename().string())) continue;
    found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  for (const fs::path& file : found) {
    if (::unlink(file.c_str()) == 0) continue;
    all = false;
    // The whole path is said, however long it is.
    CString text;
    text.Format("File '%s' may be in use, could not update file.", file.c_str());
    Warn(document, text);
  }
  return all;
}

}  // namespace

int CPrjDoc::DeleteJavaFolderFiles(const CString& folderPath, BOOL includeFolder) {
  std::error_code ec;
  // Only the project's own working folder is emptied.
  CPathName own(GetProjectFilePath());
  own.SetExtension("web");
  const fs::path folder = fs::weakly_canonical(qv::NativePath(folderPath), ec);
  const fs::path expected = fs::weakly_canonical(qv::NativePath(own.GetPath()), ec);
  if (GetProjectFilePath().IsEmpty() || folder.empty() || folder != expected) {
    CString text;
    text.Format("The folder '%s' is not the working folder of this project; nothing was deleted.",
                folderPath.GetString());
    Warn(*this, text);
    return 0;
  }
  const fs::path given(qv::NativePath(folderPath));
  std::vector<fs::path> folders;
  if (includeFolder) folders.push_back(given);
  folders.push_back(given / "Java");
  folders.push_back(given / "Java" / "Media");
  int result = 1;
  for (const fs::path& f : folders) {
    // A missing folder ends the walk: what lies below it is not looked for.
    if (!IsRealFolder(f)) break;
    if (!DeleteOutputFiles(*this, f)) result = 0;
  }
  return result;
}

int CPrjDoc::CheckCompiledFileExists(const CString& path) {
  struct stat st {};
  if (!path.IsEmpty() && ::stat(qv::NativePath(path).c_str(), &st) == 0) return 1;
  CString text;
  text.Format("File: '%s' not found, please compile the project.", path.GetString());
  AppMessageBox(text, MB_OK | MB_ICONINFORMATION);
  return 0;
}
