/*
 * Finds the runtime program "Velkor" by trying places in a fixed order: beside this program, then
 * the build's own copy, then the folders of PATH. OfThisProgram gathers the places and
 * FindRuntimeProgram searches them, so a caller can also pass places of its own. An empty result
 * means that nothing was found.
 */
#include "qvcompile/runtimeprogram.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "qvcore/paths.h"

namespace qv::compile {

namespace fs = std::filesystem;

namespace {

bool IsProgram(const fs::path& file) {
  std::error_code ec;
  // The directory test is needed because access with X_OK also succeeds for a folder that may be
  // entered.
  return !file.empty() && access(file.c_str(), X_OK) == 0 && !fs::is_directory(file, ec);
}

// The folder lies inside the tree (or is the tree itself), both taken with
// their links resolved.
bool IsInside(const std::string& folder, const std::string& tree) {
  if (folder.empty() || tree.empty()) return false;
  std::error_code ec;
  const fs::path inner = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const fs::path outer = fs::weakly_canonical(tree, ec);
  if (ec) return false;
  // Compares whole path parts rather than text, so "/a/build2" does not count as inside
  // "/a/build".
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // the empty last part of a tree written with a closing '/'
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

RuntimeProgramPlaces RuntimeProgramPlaces::OfThisProgram() {
  RuntimeProgramPlaces places;
  places.programFolder = qv::ProgramFolder();
#if defined(QV_BUILD_FOLDER) && defined(QV_BUILD_RUNTIME_PROGRAM)
  places.buildFolder = QV_BUILD_FOLDER;
  places.buildProgram = QV_BUILD_RUNTIME_PROGRAM;
#endif
  if (const char* path = std::getenv("PATH")) places.path = path;
  return places;
}

CString FindRuntimeProgram(const RuntimeProgramPlaces& places) {
  if (!places.programFolder.empty()) {
    const fs::path beside = fs::path(places.programFolder) / "Velkor";
    if (IsProgram(beside)) return FromNativePath(beside.string());
  }
  // The build's copy is used only when this program itself runs from the build folder.
  if (IsInside(places.programFolder, places.buildFolder) && IsProgram(places.buildProgram))
    return FromNativePath(places.buildProgram);
  size_t start = 0;
  // The end of the string is included so that the last entry is handled like the others. Empty
  // entries are skipped and do not mean the current folder.
  while (start <= places.path.size()) {
    const size_t end = places.path.find(':', start);
    const std::string dir = places.path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && IsProgram(fs::path(dir) / "Velkor")) return FromNativePath((fs::path(dir) / "Velkor").string());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return CString();
}

}  // namespace qv::compile
