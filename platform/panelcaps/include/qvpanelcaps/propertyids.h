// Panel property ids that the programs ask the panel-capability library
// about (pnlIsPropSupport, pnlGetPropString, pnlGetPropInitialValue). The
// value argument that goes with an id chooses one option of the property.
//
// Ids 1000-3999 are properties of an object's inactive states; the same
// property of the active states has the id plus kActiveStateOffset. Ids
// 20000 + n are properties of a page, 30000 + n the same of a subpage and
// 40000 + n of the system bar. Ids of 90000 and up are project properties.
#pragma once

namespace pnl {

inline constexpr int kActiveStateOffset = 3000;

enum PropertyId : int {
  // Objects.
  kPropPressJoin = 4,  // answer 1: no joins are shown on the page view
  kPropFeedbackJoin = 5,
  kPropPageFlip = 9,
  kPropKeyClick = 12,
  kPropJumpTransition = 30,
  kPropAntiAliasing = 121,
  kPropShape = 122,              // value 2: the shape choices
  kPropObjectStyle = 130,        // value 1: the style choices
  kPropDigitalJoinOffset = 171,  // the subpage's join offsets
  kPropSubpageMode = 176,
  kPropAnchor = 300,
  kPropLegendList = 325,       // a list shown as legends (the class 39: a file header)
  kPropTopListItemJoin = 417,  // asked with the list class: a key per visible item
  // States (inactive; add kActiveStateOffset for the active states).
  kPropModes = 1001,
  kPropStateStyle = 1002,      // value 2
  kPropFlatStateStyle = 1003,  // answer 2: the states keep the 2D style only
  kPropNoShadedStyle = 1004,   // answer 2: a shaded state becomes 3D
  kPropStyleContrast = 1010,
  kPropStyleDepth = 1011,
  kPropFaceColour = 1012,  // value 5
  kPropTransparentColour1 = 1024,
  kPropTransparentColour2 = 1025,
  kPropTransparentColour3 = 1026,
  kPropTransparentColour4 = 1028,
  kPropTransparentColour5 = 1031,
  kPropFrameColour = 1042,  // value 4
  kPropFrameStyle = 1072,   // value 1
  kPropFrameWidth = 1077,
  kPropFrameContrast = 1082,
  kPropFillNumber = 1083,
  kPropFillColour = 1086,        // value 3
  kPropIndicatorColour = 1095,   // value 3
  kPropExtraColourFlag = 1107,   // value 9: the flag's choices
  kPropBackgroundColour = 1120,  // value 3
  kPropBlinkingColon = 1301,
  kPropClockSeconds = 1302,
  kPropSignedValue = 1304,
  kPropPercentPrecision = 1321,
  kPropSignedFeedback = 1323,
  kPropRuntimeRatio = 1325,
  kPropText = 1400,
  kPropTextEntry = 1401,
  kPropTextWrap = 1413,
  kPropTextColour = 1414,              // value 3
  kPropTextColourTransparency = 1426,  // value 13: the transparency code of the text colour
  kPropCursorJoin = 1448,
  kPropTextAlignment = 1454,  // value 2
  kPropCentredTextPlacement = 1455,
  kPropHorizontalTextPlacement = 1456,
  kPropTextStyle = 1460,  // value 2: the text style choices
  kPropPlainTextStyle = 1462,
  kPropTextFringe = 1466,
  kPropGraphics = 1600,
  kPropGraphicCompress = 1604,
  kPropGraphicAlignment = 1605,
  kPropGraphicDithering = 1610,  // value 1
  kPropGraphicFixedSize = 1624,
  kPropGraphicRotation = 1625,
  kPropVideoTwoColour = 1630,  // a video window's 2-colour palette (a picture's, asked with its class)
  kPropMaskedImageOutput = 1632,
  kPropImageListJoin = 1634,  // answer 2: the kind takes animation lists
  kPropIndirectText = 1701,
  kPropScrollingText = 1800,
  kPropHorizontalScrolling = 1801,  // value 2
  kPropNoHorizontalScrolling = 1802,
  kPropNoVerticalScrolling = 1803,
  kPropScrollingTextJoin = 1804,
  kPropScrollLimit = 1814,
  kPropThirdScrollValue = 1813,  // the "Field" or "Character" step of scrolling
  kPropScrollingTextOffset = 1815,
  kPropVideoJoinBox = 2001,  // whether a video window's analog join box takes joins
  kPropStreamUrlSource = 2063,
  kPropEffects = 2200,
  kPropTranslucencyLevel = 2202,
  kPropSubpageHideEffect = 2205,
  kPropSubpageShowEffect = 2211,
  kPropHasActiveState = 4000,  // asked with the object class
  // Pages (asked with the page class, 22) and subpages (21).
  kPropPageJoin = 20001,  // answer 1: a slot page's join is its slot number
  kPropReturnablePage = 20005,
  kPropPageNumber = 20006,  // answer 2: slot joins are offset, pages numbered
  kPropPageBackgroundColour = 20148,
  kPropPageAdditionalImage = 20315,    // answer 1: the image has no additional settings
  kPropPageTransitionEffects = 20450,  // transition effects on every page
  kPropPageJumpEffect = 20640,
  kPropSubpageWidth = 30102,   // answer 2: the panel fixes a subpage's width
  kPropSubpageHeight = 30122,  // answer 2: the panel fixes a subpage's height
  kPropSubpageBackgroundColour = 30148,
  // The system bar.
  kPropSystemBarDefaultShow = 40410,    // answer 1: no default show choice
  kPropSystemBarDisplayOutput = 40411,  // answer 1: no choice of the display output
  // Project.
  kPropNotEditable = 90137,
  kPropRemoteEditorWindow = 90139,  // the hard-key manager opens as the remote editor
  kPropDefaultUrl = 90145,
  kPropOutputSettings = 90351,
  kPropOutputKind = 90363,        // value 1
  kPropDisplayListPanel = 90366,  // 2: the reduced settings file and list UI
  kPropCompressedPages = 90368,
  kPropCompressedImages = 90369,
  kPropPageTemplateProject = 90370,  // 2: new projects take the settings of the panel's page template project
  kPropListInterface = 90381,
  kPropHeartbeatPage = 90600,
  kPropAdvancedBatterySaving = 90624,
  kPropWebPage = 90650,  // the project's web page
  kPropWebPort = 90660,
  kPropWebGateway = 90670,
  kPropWebApplyToAllPages = 90674,
  kPropWebVirtualFeedback = 90675,
  kPropWebAdditionalSettings = 90676,
  kPropRichControlProjects = 90853,
  kPropBuiltInImages = 90854,
  kPropRemoteEditor = 90855,  // the hard-key manager edits the pages' objects too
  kPropCopySubpagesWithPage = 90857,
  kPropRotatedLayout = 90858,
  kPropSecureConnection = 90859,
};

}  // namespace pnl
