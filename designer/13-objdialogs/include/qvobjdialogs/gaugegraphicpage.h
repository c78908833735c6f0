// The two "Graphic" pages of gauges and sliders: the face picture (image
// 0, "Graphic") and the indicator picture (image 1, "Indicator Graphic")
// of the object's current state, each an object graphic page with the
// alignment, background, two-colour palette, size, dithering and graphic
// resources panels. The placement chosen goes into the picture's own
// record at once and the page shows what the object made of it. The
// indicator's page is locked while the gauge is two-dimensional or has no
// indicator.
#pragma once

#include "qvobjdialogs/graphicpage.h"

namespace qv::objdialogs {

class CGaugeGraphicPage : public CObjectGraphicPage {
 public:
  static constexpr int kFace = 0;
  static constexpr int kIndicator = 1;
  // The gauge's indicator types and dimensions.
  static constexpr int kBar = 0;
  static constexpr int kLine = 1;
  static constexpr int kNoIndicator = 2;
  static constexpr int kTwoDimensions = 1;

  CGaugeGraphicPage(CObjectPropDialog& dialog, int imageIndex);

  CString GetTitle() const override { return m_nImageIndex == kIndicator ? "Indicator Graphic" : "Graphic"; }
  SheetSlot GetSheetSlot() const override {
    return m_nImageIndex == kIndicator ? SheetSlot::kSecondGraphic : SheetSlot::kGraphic;
  }
  int GetImageIndex() const { return m_nImageIndex; }

  void UpdateControls() override;
  void FillPropertyList() override;
  void OnResourceSelected() override;
  void OnPlacementChanged() override;
  void OnBrowse() override;
  void OnClear() override;

  // The indicator's page follows the gauge's indicator type (0 bar, 1
  // line, 2 none) and dimension (0 one, 1 two): locked for two dimensions
  // or no indicator, else as its panels allow. The face's page is left
  // alone.
  void EnableGaugePanels(int indicatorType, int dimension);
  // The same with the values the edited gauge holds.
  void EnableGaugePanels();
  BOOL IsIndicatorLocked() const { return m_bIndicatorLocked; }

 private:
  // The gauge's state of its current key with this page's picture
  // selected (null without one).
  CDrawObjPropState* SelectedState() const;
  // The object lays the state's pictures out again and the size and
  // alignment panels show the result.
  void LayOutAndShow(CDrawObjPropState& state);

  int m_nImageIndex;
  BOOL m_bIndicatorLocked = FALSE;
};

// The gauge pages of a gauge or slider dialog: the face's and the
// indicator's, where the object has pictures.
void AddGaugeGraphicPages(CObjectPropDialog& dialog, CDrawObj& object);

}  // namespace qv::objdialogs
