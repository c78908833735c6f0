// The program's own version: the design program, the converter and the
// runtime have no version resource, so the numbers are fixed at build time.
#pragma once

namespace qv {
inline constexpr const char* kProductVersion = "6.2";
inline constexpr const char* kFileVersion = "6.2.02";
inline constexpr const char* kMakerName = "Norvane Electronics Inc.";
}  // namespace qv
