// What the object classes' drawing shares (within the objects library).
#pragma once

#include "qvcore/geometry.h"

class CDrawControl;
class CDrawObj;
class CDrawObjPropState;
class CDrawStateText;

namespace qv::objects {
// TRUE when the object's position (corners in order) meets the repaint
// rectangle; an empty repaint rectangle meets everything.
bool MeetsRepaintRect(const CRect& position, const CRect& repaint);
// The values every drawing control takes from its object (panel code,
// smoothing, position, shape, radius, style, join, group and the marks).
void SetControlValues(CDrawControl& control, CDrawObj& object, int join);
// The text values of a state onto a drawing state's text part.
void SetTextValues(CDrawStateText& text, CDrawObjPropState& state, bool toFit, bool adjustFringe);
}  // namespace qv::objects
