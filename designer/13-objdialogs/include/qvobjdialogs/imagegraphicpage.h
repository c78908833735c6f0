// The "Graphic" page of image objects: the object graphic page with the
// image's tools (background, two-colour palette, dithering and graphic
// resources as the panel type allows, and the drawing panel), the drawing
// choice handed to the image at once so that the page shows it while the
// dialog is open. Objects of other kinds get an empty tool list.
#pragma once

#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

class CGraphDraw;

class CImageGraphicPage : public CObjectGraphicPage {
 public:
  static constexpr int kImageClassId = 19;
  // `panelCode` is the code the dialog was opened with.
  CImageGraphicPage(CObjectPropDialog& dialog, int panelCode);

  void UpdateControls() override;
  void FillPropertyList() override;
  // "&Keep aspect ratio" changed: the image keeps its picture's ratio
  // from now on.
  void OnFillModeChanged(int mode) override;
  void OnBrowse() override;
  void OnClear() override;
  // The placeholder of a picture from outside shown (dithering and the
  // background off) or taken away (on again).
  void UpdateDynamicGraphic() override;

  CGraphDraw* GetDrawPanel() const;

 private:
  BOOL IsImage() const;
};

// The drawing panel's values from and into the edited image (stretch and
// rotation in the shown state, the aspect ratio in the object); nothing
// for a page without that panel.
void LoadDrawingPanel(CObjectGraphicPage& page, CDrawObj& object);
void StoreDrawingPanel(const CObjectGraphicPage& page, CDrawObj& object);

}  // namespace qv::objdialogs
