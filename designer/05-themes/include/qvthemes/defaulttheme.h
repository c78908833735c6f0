// The theme shipped with the program: one style of every kind its panel
// type supports, in the program's own plain looks. The shipped theme file
// under data/themes is written by this code (make_default_theme), so that
// it always holds what the program writes.
#pragma once

#include <memory>

#include "qvcore/cstring.h"

class CTheme;

namespace qv::themes {

// The panel type, name and version of the shipped theme.
inline constexpr const char* kDefaultThemePanelType = "QV-3500";
inline constexpr const char* kDefaultThemeName = "Standard";
inline constexpr int kDefaultThemeVersion = 6200;

// The default theme of the panel type (its object types built, one default
// style "Style1" of every kind). The panel library must know the panel type.
std::unique_ptr<CTheme> MakeDefaultTheme(const CString& panelType, const CString& name);

}  // namespace qv::themes
