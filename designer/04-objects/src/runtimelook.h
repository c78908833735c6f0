// The design view's look of the drawing controls: the runtime's drawing
// library paints each control's body, text and indicator from the values
// the control was handed, so that the design view shows what the compiled
// page shows (within the objects library).
#pragma once

#include "qvobjdraw/objdraw.h"

namespace qv::objects {

class CRuntimeLook : public CDrawLook {
 public:
  void PaintBody(HDC dc, const CDrawControl& control) const override;
  void PaintText(HDC dc, const CDrawControl& control, const CDrawStateText& text) const override;
  void PaintIndicator(HDC dc, const CDrawAnalogGauge& gauge) const override;
};

// The look every control of the design view paints with (it keeps
// nothing: one serves every control).
const CDrawLook& RuntimeLook();

}  // namespace qv::objects
