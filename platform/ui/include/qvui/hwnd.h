// Window handles: an opaque pointer that names a window of the program.
// A null handle names no window.
#pragma once

#include "qvcore/handles.h"
