// The styles the arrow beside a drawing tool offers: the project theme's
// styles of the tool's object kind, so that the next object drawn with the
// tool takes the style chosen; beside New Page and New Subpage, the styles
// of pages or subpages for the page made. The frame shows them as a popup
// menu under the button; without a theme, or with no style of the kind,
// the arrow starts the tool (makes the page) in no style at once.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CTheme;

namespace qv::windows {

// The object type of a drawing tool's command (the type whose theme
// category holds its styles); 0 for a command that is no drawing tool.
int ToolObjectType(UINT command);
// The theme category whose styles the command's arrow offers: the object
// type's name for a drawing tool, "Page" or "Subpage" for New Page and New
// Subpage ("Web Page", "Web Subpage" on panels of code 2); empty for any
// other command.
CString StyleCategory(UINT command, int panelCode);

struct ToolStyleItem {
  CString style;
  bool isDefault = false;       // the category's default style (first)
  bool separatorAfter = false;  // the default style stands apart from the rest
};

// The items of the tool's style popup, in the theme's order with the
// default style first; empty when there is no theme, the command is no
// drawing tool or the kind has no styles.
std::vector<ToolStyleItem> ToolStyleMenu(const CTheme* theme, UINT command, int panelCode = 0);

// The style a tool starts in when its arrow offers nothing.
inline constexpr const char* kNoStyle = "None";

}  // namespace qv::windows
