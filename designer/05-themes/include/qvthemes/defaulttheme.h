// The theme shipped with the program: one style of every kind its panel
// type supports, in the program's own plain looks. The shipped theme files
// under data/themes (one for each shipped panel type) are written by this
// code (make_default_theme), so that they always hold what the program
// writes.
#pragma once

#include <array>
#include <memory>

#include "qvcore/cstring.h"

class CTheme;

namespace qv::themes {

// The panel type and name of the shipped theme. It is written as the
// program writes every theme: its file version, and the version of every
// record in it, is the program's build number.
inline constexpr const char* kDefaultThemePanelType = "QV-3500";
inline constexpr const char* kDefaultThemeName = "Standard";
// The panel types the theme is shipped for: the desk panel's, and every
// panel type the demos are made for (the design program's demo, its copy
// for the larger wall panel, the runtime demo), so that a theme can be
// tried on each of them.
inline constexpr std::array<const char*, 4> kShippedThemePanelTypes = {"QV-3500", "QLT-5000", "QLT-6000", "VELKOR"};

// The default theme of the panel type (its object types built, one default
// style "Style1" of every kind). The panel library must know the panel type.
std::unique_ptr<CTheme> MakeDefaultTheme(const CString& panelType, const CString& name);

}  // namespace qv::themes
