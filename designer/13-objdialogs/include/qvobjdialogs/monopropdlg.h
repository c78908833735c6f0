// The single-state dialog base: the frame of every "... Properties" dialog
// that edits an object in one state at a time. It adds to the frame the
// "Theme" button (tooltip "Theme Style") with the theme-style chooser
// behind it, the filling of the "Style and Shape" lists and the tab order
// of the frame's own controls. The kinds' dialogs add the sub-dialogs,
// pages, categories and transfers.
#pragma once

#include "qvobjdialogs/objectpropdlg.h"

namespace qv::objdialogs {

class CObjectMonoPropDialog : public CObjectPropDialog {
 public:
  static constexpr const char* kThemeTooltip = "Theme Style";
  static constexpr const char* kThemeName = "m_theme";

  CObjectMonoPropDialog(CDrawObj* object, const CString& caption, int panelCode, int templateSelector)
      : CObjectPropDialog(object, caption, panelCode, templateSelector) {}

  // The frame's, then the theme button.
  void OnInitDialog() override;
  // Fills the style and shape lists of the style sub-dialog: the panel's
  // own lists when it has them for the object's kind, else "2D", "3D",
  // "Shadow", "Extruded"; the shapes the style allows; on compiler type 12
  // both lists show their first entry and cannot change.
  void RefreshStyleLists() override;
  // After another style was chosen: the shapes that style allows ("3D"
  // only rectangular; "Extruded" rectangular or radius).
  void RefreshShapeList() override;
  // OK, Cancel, Help, the state radio buttons, the pages' controls, the
  // category combo box and the sub-dialogs' controls.
  void CollectControls(std::vector<NavControlRef>& list) override;
  // The frame's refresh; the theme button is usable when the object lies on
  // no page or its project has a theme.
  void RefreshSubDialogs() override;

  virtual void SetUpThemeButton();
  // The theme button: the chooser opens under it; a style applied reloads
  // the dialog.
  void OnThemeButton();
  BOOL IsThemeButtonShown() const { return m_themeShown; }
  BOOL IsThemeButtonEnabled() const { return m_themeEnabled; }

 private:
  BOOL ProjectWithoutTheme() const;
  BOOL m_themeShown = TRUE;
  BOOL m_themeEnabled = TRUE;
};

}  // namespace qv::objdialogs
