// Files of the settings layer: whole-file reads with a size limit, and
// where they are.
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

// Creates a folder and the folders above it.
bool MakeFolders(const std::string& native);

// The native path of a settings file named by the program: a bare name in
// the settings folder, '\' as a separator, and an existing file found
// whatever the case of its name. createFolder: the settings folder is
// created for a bare name (for writing).
std::string SettingsFilePath(const CString& fileName, bool createFolder);

}  // namespace qv::settings_detail
