// Folders of the running system that the conversion library uses.
#pragma once

#include <string>

namespace qv {

// The folder of the running program (native path, no trailing separator).
std::string ProgramFolder();
// The shared application-data folder: $XDG_DATA_HOME, else
// ~/.local/share (native path, no trailing separator); "" when neither is
// known.
std::string CommonAppDataFolder();

}  // namespace qv
