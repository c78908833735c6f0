// The drawing library's entries and its one drawing lock.
#pragma once

#include <mutex>

#include "qvgdi/gdi.h"

namespace velkordraw {

// Start-up and shut-down of the library; both do nothing and return 1.
int Initialize();
int Destroy();
// The library's version text.
const char* VersionText();

// Held around every object and text drawing: the shading routines and the
// bitmap-font drawer work in library-wide tables.
std::recursive_mutex& DrawingLock();

}  // namespace velkordraw
