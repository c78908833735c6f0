// Path text helpers shared by every module.
//
// Paths may use '\' or '/' as separators (projects made on Windows store
// backslashes); paths the program builds use '/'. Nothing here changes the
// case of a path: Linux file names are case-sensitive, and a file named by
// a project made elsewhere is found through ResolveRealName.
//
// The parts of a path (FileNameStart and the helpers after it) are found in
// program text: '\' and '/' both end a folder, and in a double-byte code
// page the trail byte of a character (which may have the value of '\') is
// never taken for a separator or a dot. The Native... helpers take a native
// path, in which only '/' separates.
#pragma once

#include <cstddef>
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

// Whether the path is a full path (from the root folder, with '/' or '\').
bool IsFullPath(const CString& path);
// The path as a full path: an absolute path as given (its separators and
// spelling kept), a relative one against the working folder, without its
// "." and ".." steps. Empty when the working folder cannot be found.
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

// ---- the parts of a path -----------------------------------------------------

// The index just after the last separator; 0 when there is none.
std::size_t FileNameStart(std::string_view path);
// The text after the last separator (the whole path without one).
std::string_view FileNamePart(std::string_view path);
// The same part of a CString path, as a CString.
CString FileNameOf(const CString& path);
// The text before the last separator (empty without one).
std::string_view FolderPart(std::string_view path);
// The same part of a CString path, as a CString.
CString FolderOf(const CString& path);
// The index of the last dot of the file name part; npos when it has none.
std::size_t ExtensionDot(std::string_view path);
// The file name's extension from its last dot on, the dot included; empty
// when the file name has no dot.
std::string_view ExtensionPart(std::string_view path);
// The file name part up to its last dot (the whole file name without one).
std::string_view StemPart(std::string_view path);

// The text after the last '/' of a native path (the whole path without one).
std::string_view NativeFileName(std::string_view native);
// The folder of a native path: the text before its last '/', "/" for a file
// of the root, "." when the path has no '/'.
std::string NativeFolder(std::string_view native);

// ---- folders of the running system ------------------------------------------

// The folder of the running program's executable (native, no trailing
// separator); "." (the working folder) when it cannot be found.
std::string ProgramFolder();

// The per-user base folders of the XDG rules (native, no trailing
// separator): the variable ($XDG_CONFIG_HOME, $XDG_DATA_HOME,
// $XDG_CACHE_HOME, $XDG_STATE_HOME) when it holds an absolute path, else
// $HOME followed by ".config", ".local/share", ".cache" or ".local/state";
// empty when neither is set. A relative value of a variable is ignored, as
// the XDG rules ask.
std::string XdgConfigHome();
std::string XdgDataHome();
std::string XdgCacheHome();
std::string XdgStateHome();

// A folder of the user's own for state that others must not reach
// (sockets, IP tables): made with its parents and kept owner-only. 0 when
// it can be used, 1 when it is not a folder of this user, 2 when it cannot
// be made private.
int MakePrivateFolder(const std::string& folder);

}  // namespace qv
