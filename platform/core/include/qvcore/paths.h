// Path text helpers shared by every module.
//
// Paths may use '\' or '/' as separators (projects made on Windows store
// backslashes); paths the program builds use '/'. Nothing here changes the
// case of a path: Linux file names are case-sensitive, and a file named by
// a project made elsewhere is found through ResolveRealName.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "qvcore/cstring.h"

namespace qv {

inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// The path as the operating system takes it: UTF-8, every '\' turned into '/'.
std::string NativePath(const CString& path);
// A native (UTF-8) path back into program text.
CString FromNativePath(std::string_view native);

// The path as a full path: an absolute path as given (its separators and
// spelling kept), a relative one against the working folder. Empty when
// the working folder cannot be found.
std::optional<CString> AbsolutePath(const CString& path);

// Joins a folder and a name with exactly one '/' between them.
CString JoinPath(const CString& folder, const CString& name);

// The real name of an existing file or folder, matching each component
// without regard to ASCII case where the exact name does not exist; the
// result is native. Empty when nothing matches.
std::optional<std::string> ResolveRealName(const CString& path);

// Joins a name that comes from a file, a package or the network to its
// target folder. Refuses (empty result) absolute names, drive letters and
// any ".." component, so that the result stays inside the folder.
std::optional<CString> ConfinedJoin(const CString& folder, const CString& untrustedName);

}  // namespace qv
