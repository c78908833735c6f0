// What the compile steps of the object classes share (within the objects
// library).
#pragma once

#include "qvcore/cstring.h"

class CControlConversion;
class CControlState;
class CDrawObj;
class CDrawObjPropState;
class CPanelPageConversion;

namespace qv::objects {

// The target family of a compile, first match wins.
enum class Family { runtime, odn, remote, handheld, zkt, zdlx, fennik, grn, generic };
// The object kinds whose tables of conversion classes differ.
enum class KindTable { button, gauge, slider };
// The family by panel code, compiler type and the project's panel type,
// from the kind's table.
Family ChooseFamily(KindTable kind, int panelCode, int compilerType, const CString& panelType);
// The name of a family whose conversions are not built here, for the
// compile error ("" for a built family).
const char* FamilyStep(Family family, const char* kind);

// The values common to every rectangle object: position, shape, style,
// joins, names, simulation mode, smoothing, radius, script values, anchors
// and the object index.
void FillCommonConversion(CControlConversion& conversion, CDrawObj& object);

// The name of the page the object lies on ("" without one).
CString PageNameOf(const CDrawObj& object);
// The project's panel type ("" without a compile context).
CString ContextPanelType();
// Reports a family that is not built: the compile error naming its step.
int ReportFamilyNotBuilt(const CDrawObj& object, const char* step);

// The common look values of a state onto a conversion state (face, frame,
// text and scroll settings) in the generic filling order.
void FillTextValues(CControlState& target, CDrawObjPropState& record, int compilerType, bool forceFringeZero,
                    bool withScroll, const char* label, int index, CDrawObj& object);

}  // namespace qv::objects
