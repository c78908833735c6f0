// Handles shared by every layer: a window handle is an opaque pointer that
// names a window of the program (null names none); a device-context handle
// names a device context of the raster layer (qvgdi/gdi.h).
#pragma once

struct HWND__;
using HWND = HWND__*;

namespace qv::gdi {
class DeviceContext;
}
using HDC = qv::gdi::DeviceContext*;
