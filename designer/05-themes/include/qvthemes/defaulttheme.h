// The theme shipped with the program: one style of every kind its panel
// type supports, in the program's own plain looks. The shipped theme file
// under data/themes is written by this code (make_default_theme), so that
// it always holds what the program writes.
#pragma once

#include <memory>

#include "qvcore/cstring.h"

class CTheme;

namespace qv::themes {

// The panel type and name of the shipped theme. It is written as the
// program writes every theme: its file version, and the version of every
// record in it, is the program's build number.
inline constexpr const char* kDefaultThemePanelType = "QV-3500";
inline constexpr const char* kDefaultThemeName = "Standard";

// The default theme of the panel type (its object types built, one default
// style "Style1" of every kind). The panel library must know the panel type.
std::unique_ptr<CTheme> MakeDefaultTheme(const CString& panelType, const CString& name);

}  // namespace qv::themes
