// The handset picture the character-page view draws around a character
// page: a plain outline of the remote with the page's display window at
// (48, 56). The program ships it as "ZDLX-1to1.bmp" in its data folder;
// make_handset_frame writes it from this drawing.
#pragma once

#include "qvimage/image.h"

namespace qv::views {

inline constexpr int kHandsetFrameWidth = 187;
inline constexpr int kHandsetFrameHeight = 236;
inline constexpr const char* kHandsetFrameFile = "ZDLX-1to1.bmp";

// Draws the handset: the rounded body, the dark bezel around the display
// window, the speaker slot above it and the keys below it.
qv::image::Image DrawHandsetFrame();

}  // namespace qv::views
