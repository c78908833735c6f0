// What the object property dialogs ask the panel-capability library, and
// the rules they fall back on when the panel has no entry for a property.
//
// A property question names the object whose property it is: the object's
// type id becomes the library's current object first, then the library
// answers 2 (supported), 1 (not supported) or -1 (no entry). Where the
// answer is -1 the dialogs decide by the panel code (3, 4, 5 and 8 are the
// rich families, 11 the character panels), the compiler type (12 the most
// limited family) and a few named models.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"
#include "qvpanelcaps/panelref.h"

class CDrawObj;

namespace qv::objdialogs {

// The panel library's answers for properties.
inline constexpr int kPanelSupported = 2;
inline constexpr int kPanelNotSupported = 1;
inline constexpr int kPanelNoEntry = -1;

// The special models a frame remembers by name (the pages and the video
// sub-dialogs treat them apart): the panel's type when it is one of
// "ZRV-4", "ZRV-4DI", "ODN", "ODN-2-MSO" and "ODN-2_1GB", else empty.
CString SpecialModelName(const qvpanelcaps::PanelRef& panel);

// The library's answer for a property of the object (value, every key).
int ObjectPropertyAnswer(CDrawObj& object, int propertyId, int value = 0);

// The frame's anchor sub-dialog exists when the panel supports property
// 300 for the object; its editor-data sub-dialog when it supports 36.
BOOL OffersAnchor(CDrawObj& object);
BOOL OffersEditorData(CDrawObj& object);

// Whether the property sheet gets the effect page (the object's panel
// asked): on panel code 4 for
// panel types that are none of the HMDX-10 and HMDX-4 models, on the
// ZRV-4 models, for effect types 1, 2 and 3, when the panel supports
// property 2200, and for a video window on effect type 5; never when the
// panel refuses property 2200.
BOOL OffersEffectPage(CDrawObj& object, const CString& modelName);

// TRUE when the panel describes reserved joins by name (a first digital
// or a first analog join description).
BOOL PanelHasJoinDescriptions(const qvpanelcaps::PanelRef& panel);

// The panel's inclusive join range of a kind (1 digital, 2 analog, 3 serial; 0
// and 0 for any other kind).
struct JoinRange {
  int maximum = 0;
  int minimum = 0;
};
JoinRange PanelJoinRange(const qvpanelcaps::PanelRef& panel, int kind);

// TRUE when the object's kind lists its properties in the panel library
// (the panel's own style and shape lists then apply).
BOOL HasPanelPropertyList(CDrawObj& object);

// The key-click sub-dialog of a push button or slider: with a panel
// property list only when the panel supports property 12; otherwise
// unless the panel code given to the dialog is 8. (The multi-mode slider
// uses its own rule: `OffersSliderKeyClick`.)
BOOL OffersButtonKeyClick(CDrawObj& object, int dialogPanelCode);
// The slider's key click: with a panel property list when the panel
// supports property 12; otherwise when the dialog's panel code is 3 or the
// object's panel code is 4.
BOOL OffersSliderKeyClick(CDrawObj& object, int dialogPanelCode);
// The slider's spring return: with a panel property list when the panel
// supports property 17; otherwise always.
BOOL OffersSliderSpringReturn(CDrawObj& object);
// The simulated feedback of a button: panel codes 3 and 4 without the
// panel's own logic.
BOOL OffersSimulationMode(const qvpanelcaps::PanelRef& panel);

}  // namespace qv::objdialogs
