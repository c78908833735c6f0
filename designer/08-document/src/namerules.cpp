/*
 * Completes and checks the names and paths given for projects and templates. CompleteProjectPath
 * returns either the finished path or the message to show, with the other part empty. The
 * character test is separate and has to be called for itself.
 */
#include "qvdocument/namerules.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"

namespace qv::document::names {

namespace {

bool IsFolder(const CString& path) {
  std::error_code ec;
  return !path.IsEmpty() && std::filesystem::is_directory(qv::NativePath(path), ec);
}

CString Formatted(const char* format, const CString& value) {
  CString text;
  text.Format(format, value.GetString());
  return text;
}

}  // namespace

CString ProjectCharactersMessage() {
  return CString("A project name cannot contain any of the following characters:\n\n\t\t") + kProjectNameCharacters;
}

// The blanks in the list only space out the characters in the message, so a name may contain
// blanks.
bool HasProjectNameCharacter(const CString& name) {
  for (const char* c = kProjectNameCharacters; *c; ++c)
    if (*c != ' ' && name.Find(*c) >= 0) return true;
  return false;
}

CompletedPath CompleteProjectPath(const CString& given, const CString& shown) {
  CString path = given;
  if (path.GetLength() > CPrjDoc::kMaxPath) return {CString(), Formatted(kPathTooLong, shown)};
  if (const CString folder = qv::FolderOf(path); !folder.IsEmpty() && !IsFolder(folder))
    return {CString(), Formatted(kInvalidPath, path)};
  // The extension of a project or template.
  const std::string_view ext = qv::ExtensionPart(std::string_view(path.GetString(), path.GetLength()));
  const CString extension = ext.empty() ? CString() : CString(std::string(ext.substr(1)).c_str());
  // Any other ending is taken as part of the name: "plan.txt" becomes "plan.txt.qvp".
  if (extension.IsEmpty() || (extension.CompareNoCase("qvp") != 0 && extension.CompareNoCase("qvt") != 0))
    path += ".qvp";
  // Blanks before the extension go.
  if (const int dot = path.ReverseFind('.'); dot > 0) {
    // "Plan .qvp" becomes "Plan.qvp". The trimming can also change what comes before the name, so
    // the folder is tested once more.
    CString stem = path.Left(dot);
    stem.TrimRight();
    path = stem + path.Mid(dot);
    if (const CString folder = qv::FolderOf(path); !folder.IsEmpty() && !IsFolder(folder))
      return {CString(), Formatted(kInvalidPath, path)};
  }
  return {path, CString()};
}

}  // namespace qv::document::names
