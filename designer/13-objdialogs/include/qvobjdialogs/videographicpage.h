// The "Graphic" page of video windows and RGB video windows: the picture
// the window shows in its active state, with the alignment, background,
// two-colour palette, size, dithering and graphic resources panels. The
// placement chosen goes into the active state at once and the page shows
// what the window made of it; while the window shows its inactive state
// no picture is chosen and no placement reaches it.
#pragma once

#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

class CVideoGraphicPage : public CObjectGraphicPage {
 public:
  explicit CVideoGraphicPage(CObjectPropDialog& dialog);

  void FillPropertyList() override;
  void UpdateControls() override;
  void OnBrowse() override;
  void OnClear() override;
  void OnResourceSelected() override;
  void OnPlacementChanged() override;

 private:
  // The current active state while the window shows it (null otherwise).
  CDrawObjPropState* ActiveState() const;
  void ReadPlacementBack(CDrawObjPropState& state);
};

}  // namespace qv::objdialogs
