// Files of the settings layer: whole-file reads with a size limit and
// writes that replace a file in one step.
#pragma once

#include <string>

#include "qvcore/cstring.h"

namespace qv::settings_detail {

// Settings files larger than this are not read (nor rewritten).
constexpr size_t kMaxSettingsFile = 16u << 20;

enum class ReadResult { ok, missing, failed };
// Reads a whole file; failed when it cannot be read or is too large (errno
// tells why).
ReadResult ReadWholeFile(const std::string& native, std::string& out);

// Writes bytes to a new file beside the target and renames it over the
// target (following a symbolic link to its file, keeping the permissions).
// False with errno set on failure; the old file is then unchanged. With
// `sync` the new file is on the disk before it takes the target's place.
bool WriteFileAtomically(const std::string& native, const std::string& bytes, bool sync = true);

// Creates a folder and the folders above it.
bool MakeFolders(const std::string& native);

// The native path of a settings file named by the program: a bare name in
// the settings folder, '\' as a separator, and an existing file found
// whatever the case of its name. createFolder: the settings folder is
// created for a bare name (for writing).
std::string SettingsFilePath(const CString& fileName, bool createFolder);

}  // namespace qv::settings_detail
