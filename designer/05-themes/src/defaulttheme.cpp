/*
 * Builds a ready theme in memory for one panel type: it sets the type and texts, has the object
 * types and default styles made, then recolours state 0 of each style that has one. The caller
 * owns the result, and no theme file is written.
 */
#include "qvthemes/defaulttheme.h"

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvthemes/theme.h"

namespace qv::themes {

std::unique_ptr<CTheme> MakeDefaultTheme(const CString& panelType, const CString& name) {
  auto theme = std::make_unique<CTheme>();
  theme->SetPanelTypeName(panelType);
  theme->SetName(name);
  theme->SetDescription(
      "Plain looks of every kind of object: grey faces, dark frames, white text on the "
      "active state.");
  // Reads the panel type set above, so it cannot come earlier.
  theme->BuildObjectTypes();
  theme->CreateDefaultStyles();
  // Grey faces with dark frames; the active state lighter.
  CObList* styles = theme->GetStyleList();
  for (POSITION pos = styles->GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(styles->GetNext(pos));
    if (CDrawObjPropState* inactive = style->GetInactivePropState(0)) {
      inactive->SetFaceColor(RGB(96, 96, 104));
      inactive->SetFrameColor(RGB(32, 32, 40));
    }
    if (CDrawObjPropState* active = style->GetActivePropState(0)) {
      active->SetFaceColor(RGB(176, 176, 188));
      active->SetFrameColor(RGB(32, 32, 40));
    }
  }
  return theme;
}

}  // namespace qv::themes
