// A drawing of the raster layer (platform/gdi) shown by a wx window: the
// window never draws itself, it blits what the raster drew.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <functional>

#include "qvcore/handles.h"
#include "qvcore/types.h"

namespace qv::windows {

// Draws width x height pixels through draw (a memory device context of a
// 24-bit bitmap, white at first) and gives the picture as a wx image.
wxImage DrawToImage(int width, int height, const std::function<void(HDC dc)>& draw);

}  // namespace qv::windows
