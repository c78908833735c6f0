// Panel property ids that the programs ask the panel-capability library
// about (pnlIsPropSupport, pnlGetPropString, pnlGetPropInitialValue). The
// value argument that goes with an id chooses one option of the property.
//
// Ids 1000-3999 are properties of an object's inactive states; the same
// property of the active states has the id plus kActiveStateOffset. Ids of
// 90000 and up are project properties.
#pragma once

namespace pnl {

inline constexpr int kActiveStateOffset = 3000;

enum PropertyId : int {
  // Objects.
  kPropAntiAliasing = 121,
  kPropShape = 122,        // value 2: the shape choices
  kPropObjectStyle = 130,  // value 1: the style choices
  // States (inactive; add kActiveStateOffset for the active states).
  kPropModes = 1001,
  kPropStateStyle = 1002,  // value 2
  kPropStyleContrast = 1010,
  kPropFaceColour = 1012,  // value 5
  kPropTransparentColour1 = 1024,
  kPropTransparentColour2 = 1025,
  kPropTransparentColour3 = 1026,
  kPropTransparentColour4 = 1028,
  kPropTransparentColour5 = 1031,
  kPropFrameColour = 1042,  // value 4
  kPropFrameStyle = 1072,   // value 1
  kPropFrameWidth = 1077,
  kPropBackgroundColour = 1120,  // value 3
  kPropPercentPrecision = 1321,
  kPropRuntimeRatio = 1325,
  kPropTextEntry = 1401,
  kPropTextColour = 1414,  // value 3
  kPropCursorJoin = 1448,
  kPropTextAlignment = 1454,  // value 2
  kPropHorizontalTextPlacement = 1456,
  kPropTextStyle = 1460,  // value 2: the text style choices
  kPropPlainTextStyle = 1462,
  kPropTextFringe = 1466,
  kPropGraphics = 1600,
  kPropGraphicCompress = 1604,
  kPropGraphicAlignment = 1605,
  kPropMaskedImageOutput = 1632,
  kPropIndirectText = 1701,
  kPropScrollingText = 1800,
  kPropHorizontalScrolling = 1801,  // value 2
  kPropScrollingTextJoin = 1804,
  kPropTranslucencyLevel = 2202,
  kPropHasActiveState = 4000,  // asked with the object class
  // Project.
  kPropDisplayListPanel = 90366,  // 2: the reduced settings file and list UI
  kPropAdvancedBatterySaving = 90624,
  kPropRichControlProjects = 90853,
  kPropRemoteEditor = 90855,  // the hard-key manager edits the pages' objects too
};

}  // namespace pnl
