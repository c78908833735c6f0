// What the object classes' drawing shares (within the objects library).
#pragma once

#include "qvcore/geometry.h"

class CDrawControl;
class CImageResource;
class CDrawObj;
class CDrawObjPropState;
class CDrawStateText;
namespace qv::model {
struct DisplayOptions;
}

namespace qv::objects {
// TRUE when the object's position (corners in order) meets the repaint
// rectangle; an empty repaint rectangle meets everything.
bool MeetsRepaintRect(const CRect& position, const CRect& repaint);
// The values every drawing control takes from its object (panel code,
// smoothing, position, shape, radius, style, join, group and the marks),
// and the look it paints with (the runtime's).
void SetControlValues(CDrawControl& control, CDrawObj& object, int join);
// The text values of a state onto a drawing state's text part (its text
// style only where the options show object styles).
void SetTextValues(CDrawStateText& text, CDrawObjPropState& state, const qv::model::DisplayOptions& options, bool toFit,
                   bool adjustFringe);
// The image a state shows on the design canvas: the decoded image of the
// project resource its image is bound to (null without a name, a bound
// resource or a decoded image). The image is told the zoom and page it is
// drawn for: zoom 1 and the panel's largest page for an empty repaint
// rectangle (a drawing outside the view), else the page's zoom and size.
// `transparentFlag` becomes 2 for a state with a transparent colour, else
// 0. FALSE when the state names a PNG image that is not decoded: the
// object is then not drawn at all.
bool PrepareStateImage(CDrawObj& object, CDrawObjPropState& state, const CRect& repaint, CImageResource*& image,
                       int& transparentFlag);
}  // namespace qv::objects
