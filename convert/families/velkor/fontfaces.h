// The font families installed on this computer, asked once per process.
#pragma once

#include <string>

namespace qv::velkor {
// True when a font family of this name (compared without regard to case)
// is installed.
bool IsFaceInstalled(const std::string& face);
}  // namespace qv::velkor
