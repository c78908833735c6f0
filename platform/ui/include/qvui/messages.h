// Message numbers: the fixed ones of this layer and the registered ones.
#pragma once

#include "qvcore/types.h"

namespace qvui {

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// The number of a named message: the same name (compared without regard to
// ASCII case) gives the same number everywhere in the process, from 0xC000
// on. 0 for a missing or empty name, or when the range is used up.
UINT RegisterWindowMessage(const char* name);

}  // namespace qvui
