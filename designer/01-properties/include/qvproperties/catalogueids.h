// The names of the property ids the grid's catalogue defines rows for:
// object rows (the state-1 id, without the state offset) and page settings
// (the setting number, without the page kind's base), and the ids of the
// rows a tree holds beyond them (a scripted control's own rows, a page's
// group and image rows). They live with the property tree so that every
// library that builds or reads a tree names a row through these.
#pragma once

namespace qv::propgrid::prop {

enum Id : int {
  // ---- Object-wide ------------------------------------------------------------------
  ControlRoot = 1,  // a scripted control's tree root
  SynchronizeStates = 2,
  Description = 3,
  DigitalJoin = 4,
  DigitalJoinOther = 5,
  AnalogJoin = 6,
  AnalogJoinSecond = 7,
  AnalogJoinThird = 8,
  PageFlip = 9,
  PageFlipKind = 10,
  PageFlipCommand = 11,
  SpringReturnOrKeyClick = 12,  // sliders: spring return; push buttons: no key click
  VideoLeftJoin = 13,           // a video window's joins: left, height, top, width
  VideoHeightJoin = 14,
  VideoTopJoin = 15,
  VideoWidthJoin = 16,
  SlewRate = 17,
  OptionM = 18,
  PageFlipEffectCode = 19,
  OptionN = 22,
  StateData = 23,
  ObjectName = 24,
  OptionI = 25,
  SummaryText = 26,
  DimensionJoin = 27,  // a slider's or gauge's main join plus 1, editable with dimension 1
  TemplateData = 28,   // a scripted control's programming information
  PageFlipEffect = 31,
  PageFlipEffectTime = 32,
  PageFlipEffectTimed = 33,
  EditIndex = 34,
  EditType = 35,
  SecondText = 36,
  CornerSwitch = 121,
  Top = 101,
  Left = 102,
  Height = 103,
  Width = 104,
  Locked = 105,
  LineRight = 106,  // a line's rectangle: its two end points
  LineBottom = 107,
  LineLeft = 108,
  LineTop = 109,
  Shape = 122,
  Style = 130,
  PageFlipTarget = 175,
  ItemTextFirst = 201,  // the item texts: 201, then 203 to 216 (202 is no item text)
  ItemTextSecond = 203,
  ItemTextLast = 216,
  TextGroupText = 241,
  TextGroupOption = 242,
  TextGroupSwitch = 243,
  NavigationJoinUp = 251,
  NavigationTargetUp = 252,
  NavigationKindUp = 253,
  NavigationOtherTargetUp = 254,
  NavigationJoinRight = 261,
  NavigationTargetRight = 262,
  NavigationKindRight = 263,
  NavigationOtherTargetRight = 264,
  NavigationJoinDown = 271,
  NavigationTargetDown = 272,
  NavigationKindDown = 273,
  NavigationOtherTargetDown = 274,
  NavigationJoinLeft = 281,
  NavigationTargetLeft = 282,
  NavigationKindLeft = 283,
  NavigationOtherTargetLeft = 284,
  AnchorGroup = 300,  // a scripted control's anchor rows
  Anchor1 = 301,      // six option bits
  Anchor2 = 302,
  Anchor3 = 303,
  Anchor4 = 304,
  Anchor5 = 305,
  Anchor6 = 306,
  ListFeedbackJoin = 321,
  FirstBarGraphicGroup = 370,  // the groups of a vertical scroll list's two bar graphics
  SecondBarGraphicGroup = 390,
  FirstBarGraphicFirst = 371,  // the rows of a vertical scroll list's two bar graphics
  FirstBarGraphicLast = 375,
  SecondBarGraphicFirst = 391,
  SecondBarGraphicLast = 395,
  // ---- States: style, frame, colours ------------------------------------------------------------
  ModeJoin = 1001,
  StateStyle = 1002,
  FaceColour = 1012,
  FaceColourFlag = 1024,
  FrameColour = 1042,
  FrameColourFlag = 1054,
  FrameWidth = 1077,
  StyleContrast = 1010,
  StyleDepth = 1011,
  VideoValue = 1041,
  FrameStyle = 1072,
  FrameStyleContrast = 1082,
  FillNumber = 1083,
  FaceColourOther = 1086,
  ExtraColour = 1095,
  ExtraColourFlag = 1107,
  // ---- Sliders and gauges ---------------------------------------------------------------------------
  ExtensionValue2 = 1301,
  SignedDirection = 1304,
  Direction = 1305,
  DimensionValue = 1306,
  LighterDelta = 1308,
  Digits = 1309,
  DecimalPosition = 1310,
  BarOrLine = 1311,
  LineThickness = 1313,
  Dimension = 1316,
  Translucency = 1317,
  WordWrap = 1318,
  ScrollLimit = 1319,
  SignedFeedback = 1320,
  StateOption = 1321,
  Graphic16Bit = 1322,
  SizePreset = 1324,
  AspectPreset = 1325,
  PadType = 1326,
  LineOrientation = 1335,
  Polarity = 1336,
  PolarityReversed = 1337,
  // ---- Text -----------------------------------------------------------------------------------------------
  Text = 1401,
  Font = 1402,
  TextOption = 1413,
  TextColour = 1414,
  TextColourFlag = 1426,
  StateJoin = 1448,
  TextSector = 1454,
  TextStyle = 1460,
  TextFringing = 1466,
  FringeColour = 1467,
  TextContrast = 1477,
  // ---- Graphics -------------------------------------------------------------------------------------------
  Image = 1601,
  ImageListIndex = 1602,
  ImageOption = 1603,  // images: an object option; push buttons: a state option
  Compression = 1604,
  GraphicSector = 1605,
  Dithering = 1610,
  GraphicTransparency = 1614,
  BleedColour = 1615,
  GraphicX = 1616,
  GraphicY = 1617,
  GraphicOption = 1618,
  GraphicsMode = 1619,
  GraphicWidth = 1620,
  GraphicHeight = 1621,
  TransparencyKind = 1622,
  ButtonGraphicsMode = 1624,
  ImageStretch = 1625,
  ForeColour = 1630,
  BackColour = 1631,
  FillMode = 1633,
  ImageListValue = 1634,
  // A slider's or gauge's second graphic: its image, and rows that are the
  // first graphic's ids (1604 to 1631) plus the distance of the two images.
  SecondImage = 2801,
  IndirectText = 1701,
  IndirectTextJoin = 1702,
  // ---- Text scrolling ---------------------------------------------------------------------------------
  ScrollVertical = 1801,
  ScrollAnalogJoin = 1804,
  ScrollDigitalJoin = 1805,
  ScrollRateHigh = 1806,
  ScrollRateLow = 1807,
  ScrollDelayHigh = 1808,
  ScrollOnce = 1809,
  ScrollDelayLow = 1810,
  ScrollModeHigh = 1811,
  ScrollModeLow = 1812,
  ScrollMode = 1813,
  ScrollNumber = 1814,
  ScrollCount = 1815,
  // ---- Dynamic graphics ------------------------------------------------------------------------------
  DynamicSerialJoin = 1901,
  DynamicDefaultPath = 1902,
  DynamicErrorJoin = 1903,
  DynamicRefreshRate = 1904,
  DynamicKeepAspect = 1905,
  DynamicAspectJoin = 1906,
  // ---- Video ---------------------------------------------------------------------------------------------
  VideoInputJoin = 2001,
  BlackBarJoin = 2002,
  VideoEffectJoin = 2003,
  VideoDurationJoin = 2004,
  VideoInput = 2005,
  VideoDefaultInput = 2013,
  VideoEffect = 2025,
  VideoDefaultEffect = 2028,
  VideoAspectJoin = 2045,
  BlackBarValue = 2046,
  BlackBarRatio = 2047,
  RuntimeRatio = 2050,
  VideoEffectDuration = 2055,
  VideoEffectDirection = 2060,
  VideoDynamicSerialJoin = 2063,
  VideoDynamicDefaultPath = 2064,
  // ---- Subpage reference effects --------------------------------------------------------------------
  Translucence = 2202,
  Transparent = 2203,
  EntryTime = 2204,
  EntryEffect = 2205,
  EntrySeconds = 2207,
  EntryTimed = 2208,
  ExitTime = 2210,
  ExitEffect = 2211,
  ExitSeconds = 2214,
  ExitTimed = 2215,
  // ---- Animations --------------------------------------------------------------------------------------
  LayoutSize = 2303,
  LayoutPageImage = 2304,
  Frames = 2308,
  Frame = 2309,
  AnimationFillMode = 2310,
  AnimationStretch = 2311,
  RunLocal = 2501,
  StopAtFrame = 2503,
  StopType = 2504,
  RunAlways = 2505,
  RunForward = 2511,
  ForwardJoin = 2512,
  ForwardType = 2513,
  RunReverse = 2518,
  ReverseJoin = 2519,
  ReverseType = 2520,
  StopWhenJoin = 2531,
  StopJoin = 2532,
  FeedbackToControl = 2533,
  FeedbackJoin = 2534,
  FeedbackSetsHigh = 2535,
  StopAfterTimes = 2538,
  Times = 2539,
  FrameSpeed = 2540,
  Bounce = 2551,
  StopAtFirstFrame = 2552,
  TouchJoin = 2553,
  // ---- Scrolling lists -------------------------------------------------------------------------------
  ListTitle = 2601,
  ListTitleFont = 2602,
  ListTitleSector = 2603,
  ListItemFont = 2604,
  ListIndicator = 2605,
  ListJoin = 2606,
  ListWrap = 2607,
  ListScrollBarRight = 2609,
  ListExtendIntoMenu = 2610,
  ListItems = 2700,
  ListItemGroup = 2701,  // an item's group row (raw id 2700); also the raw id of its icon groups
  ItemText = 2702,
  ItemDigitalJoin = 2703,
  ItemPageFlip = 2704,
  ItemTemplateData = 2705,
  ItemSerialJoin = 2706,
  ItemSynchronize = 2707,
  // The icon groups of a vertical scroll list's item: 2750 + 10 s for list
  // state s (0 to 3); their rows 2751 + 10 s + k for row k (0 resource ...
  // 5 animation list join).
  IconGroupFirst = 2750,
  IconFirst = 2751,
  IconLast = 2786,
  IconBlockLast = 2799,  // the last id kept for the icon groups and rows
  // ---- Modes -----------------------------------------------------------------------------------------
  ModeList = 3900,
  ModeRow = 3901,
  ModeNumber = 3902,
  // ---- Rows of the definition the grid builds its tree from ------------------------------------
  NavigationGroup = 240,       // the group of the navigation rows
  DynamicGraphicFirst = 1900,  // the dynamic graphic's rows, to the first video row
  VideoFirst = 2000,           // the video rows
  VideoLast = 2199,
  // Rows older panels list with their parts (the ids after them, which
  // the grid shows as one row of the first id).
  RowGroup1120 = 1120,
  RowGroup1133 = 1133,
  RowGroup1437 = 1437,     // parts of TextColourFlag's row
  AnimationDither = 2306,  // an animation's dithering row, with its part
  // ---- Rows of a page's tree -----------------------------------------------------------------
  PageImageItem = 20321,  // one image of a page's image list (the page kind's base plus its setting)
  GroupList = 100010,     // the group rows' parent
  GroupSelector = 100011,
  GroupItem = 100012,  // one named group of the page
  // ---- The configuration tool's own joins ------------------------------------------------------
  // Joins the configuration tool reads and writes by these ids, which no
  // row of the grid edits (or which the grid's row of the same id gives to
  // another field).
  ToolSubpageDigitalOffset = 171,
  ToolSubpageAnalogOffset = 172,
  ToolSubpageSerialOffset = 173,
  ToolSubpageShowJoin = 182,
  ToolSubpageHideJoin = 186,
  ToolSubpageToggleJoin = 190,
  ToolListTopItemJoin = 325,
  ToolListShownCountJoin = 328,
  ToolListExternalItemJoin = 329,
  ToolListExternalHighlightJoin = 330,
  ToolListExternalTopHighlightJoin = 331,
  ToolListLocalDigitalJoin = 415,
  ToolListHideBarJoin = 416,
  ToolAnimationListJoin = 1634,     // the grid's ImageListValue
  ToolAnimationForwardJoin = 2505,  // the grid's RunAlways
  ToolAnimationReverseJoin = 2510,
  ToolAnimationStopJoin = 2516,
  ToolAnimationDriveJoin = 2524,
  // A list item's icon joins (the select icon's is the last icon row).
  ItemIconJoin = 2756,
  ItemActiveIconJoin = 2766,
  ItemHighlightIconJoin = 2776,
  ItemSelectIconJoin = 2786,
  // The joins of a widget, an embedded application (its camera viewer's
  // joins in the order the camera record keeps them), the project and its
  // sound manager, as the tool numbers them.
  ToolWidgetLeftJoin = 15002,
  ToolWidgetTopJoin = 15004,
  ToolWidgetSerialJoin = 15010,
  ToolWidgetPopupMenuJoin = 15012,
  ToolAppLeftJoin = 15202,
  ToolAppTopJoin = 15204,
  ToolAppWidthJoin = 15206,
  ToolAppHeightJoin = 15208,
  ToolAppDigitalJoin = 15210,
  ToolAppOpenCloseJoin = 15211,
  ToolAppSerialJoin = 15212,
  ToolAppFileDialogJoin = 15214,
  ToolAppDisplayModeJoin = 15216,
  ToolCameraJoin0 = 15221,
  ToolCameraJoin1 = 15223,
  ToolCameraJoin2 = 15225,
  ToolCameraJoin6 = 15227,
  ToolCameraJoin3 = 15229,
  ToolCameraJoin4 = 15231,
  ToolCameraJoin5 = 15233,
  ToolCameraJoin9 = 15235,
  ToolProjectReturnJoin = 90101,
  ToolProjectConnectJoin = 90601,
  ToolProjectAnnotationJoin = 90602,
  ToolProjectErrorJoin = 90603,
  ToolProjectCaptureJoin = 90604,
  ToolProjectKeyboardSerialJoin = 90852,
  ToolSoundFeedbackJoin = 100001,
  ToolSoundMuteJoin = 100002,
  ToolSoundClickMuteJoin = 100003,
  // ---- Fields no row shows ------------------------------------------------------------------------
  // Fields of the object model that Object Defaults or the object
  // dialogs read and write and no row of the grid shows as they are
  // stored: numbered apart from every panel library id.
  FieldTwentyFourHour = 200001,  // a clock state's 24-hour format
  FieldFlashingColon = 200002,
  FieldTimerFormat = 200003,
  FieldDigits = 200004,  // a digital gauge state's digits
  FieldDecimalPosition = 200005,
  FieldHexDigits = 200006,
  FieldHexPrefix = 200007,
  FieldHexSuffix = 200008,
  FieldPercentRange = 200009,
  FieldPercentDecimals = 200010,
  FieldPercentSymbol = 200011,
  FieldBarOrLine = 200012,  // a gauge-like state's bar or line
  FieldLineStyle = 200013,
  FieldImageStretch = 200015,  // an image state's stretch flag
  FieldStateStyle = 200016,    // a state's border style
  FieldBleedColour = 200017,   // a state's transparent (bleed) colour
  FieldGaugeDirection = 200018,
  FieldGaugeLineThickness = 200019,  // a gauge-like state's line and bar on every kind
  FieldGaugeLineOrientation = 200020,
  FieldGaugePolarity = 200021,
  FieldShowSeconds = 200022,  // a clock state's seconds and its offsets
  FieldHourOffset = 200023,
  FieldMinuteOffset = 200024,
  FieldDateFormat = 200025,
  FieldSignedFeedback = 200026,  // a state's signed feedback
  FieldShowsActive = 200101,     // the object shows its active states
  FieldSyncStates = 200102,
  FieldSizeBase = 200103,
  FieldLineThickness = 200104,  // a line's thickness
  FieldVideoInput = 200105,     // a video window's default input as stored
  FieldAspectPreset = 200107,
  FieldTouchAndGrow = 200108,
  FieldKeepAspect = 200109,
  FieldRgbPreset = 200110,
  FieldResizeMode = 200111,
  FieldCropPercentX = 200112,
  FieldCropPercentY = 200113,
  FieldOffsetX = 200114,
  FieldOffsetY = 200115,
  FieldCompressed = 200116,
  FieldDither = 200117,
  FieldDitherStyle = 200118,
  FieldSubpageMode = 200119,
  FieldSubpageVisible = 200120,
  FieldObjectStyle = 200121,  // the object's border style
  FieldPictureSize = 200122,  // an animation's picture size mode, as a stretch flag
  // The object dialogs' own fields.
  FieldVideoEffect = 201001,      // a video window's default effect as stored
  FieldVideoStreamJoin = 201002,  // a video state's stream join and path
  FieldVideoStreamPath = 201003,
  FieldSubpageShowOnJoin = 201004,  // a subpage reference's local logic
  FieldSubpageHideOnJoin = 201005,
  FieldSubpageToggleOnJoin = 201006,
  FieldSubpageShowState = 201007,
  FieldSubpageHideState = 201008,
  FieldSubpageToggleState = 201009,
  FieldSubpageFeedback = 201010,
  FieldSubpageLogic = 201011,
  FieldAnimationSizeMode = 201012,  // an animation's picture size mode as stored
  FieldAnimationFillMode = 201013,
  FieldAnimationHighColour = 201014,
  FieldButtonKeyClick = 201015,  // a push button's key click and page flip
  FieldButtonLinkKind = 201016,
  FieldButtonPageFlip = 201017,
  FieldButtonLinkAddress = 201018,
  FieldButtonJumpEffect = 201019,
  FieldButtonJumpDuration = 201020,
  FieldNavigationTargetUp =
      201022,  // a button's or slider's key navigation (whether it takes part: FieldNavigationEnabled)
  FieldNavigationTargetRight = 201023,
  FieldNavigationTargetDown = 201024,
  FieldNavigationTargetLeft = 201025,
  FieldNavigationTargetKindUp = 201026,
  FieldNavigationTargetKindRight = 201027,
  FieldNavigationTargetKindDown = 201028,
  FieldNavigationTargetKindLeft = 201029,
  FieldNavigationJoinUp = 201030,
  FieldNavigationJoinRight = 201031,
  FieldNavigationJoinDown = 201032,
  FieldNavigationJoinLeft = 201033,
  FieldNavigationJoinKindUp = 201034,
  FieldNavigationJoinKindRight = 201035,
  FieldNavigationJoinKindDown = 201036,
  FieldNavigationJoinKindLeft = 201037,
  FieldPanelDescribedJoin = 201038,  // the object's main join is the panel's described one
  // A state's colour flags, indicator and back colours and frame contrast
  // (its face, frame and text colours and frame width are Object
  // Defaults' fields below, which the dialogs share).
  FieldFrameColourFlag = 201042,
  FieldTextColourFlag = 201044,
  FieldIndicatorColour = 201045,
  FieldIndicatorColourFlag = 201046,
  FieldBackColour = 201047,
  FieldBackColourFlag = 201048,
  FieldFrameContrast = 201050,
  // A state's text scrolling as the text page edits it: the scrolling
  // join whatever its kind, the packed rate and delay words whole, the
  // direction and the text cursor's join (the state's second option whole).
  FieldScrollJoin = 203001,
  FieldScrollRate = 203002,
  FieldScrollDelay = 203003,
  FieldScrollVertical = 203004,
  FieldCursorJoin = 203005,
  // A state's picture as the graphic pages edit it: the flags of its two
  // colours, its border allowance, inside-frame flag, list join and name.
  FieldGraphicForeColourFlag = 203006,
  FieldGraphicBackColourFlag = 203007,
  FieldImageBorder = 203008,
  FieldImageInsideFrame = 203009,
  FieldImageListJoin = 203010,
  FieldImageName = 203011,
  // ---- Fields of the configuration tool's records --------------------------------------------------
  // The fields an object's record names by its keys (DESCR, OBJECT_NAME,
  // LOCALFBDURATION, LIST_STATICITEM_COUNT, NAV_ENABLED and a state's
  // TEXT); Object Defaults reads and writes the description and the
  // state's text through the same fields.
  FieldDescription = 202001,
  FieldObjectName = 202002,
  FieldFeedbackDuration = 202003,  // how long the local feedback lasts
  FieldStaticItemCount = 202004,   // a vertical list's static entries
  FieldNavigationEnabled = 202005,
  FieldStateText = 202006,
  // ---- Fields Object Defaults keeps for every object ------------------------------------------------
  // The state's colours, frame and graphics and the object's join and
  // shape, which the grid shows through rules of its own.
  FieldFaceColour = 202101,
  FieldFaceColourFlags = 202102,
  FieldFillColour = 202103,
  FieldFrameColour = 202104,
  FieldFrameWidth = 202105,
  FieldLighterLoop = 202106,
  FieldDarkerLoop = 202107,
  FieldLighterDelta = 202108,
  FieldDarkerDelta = 202109,
  FieldTextColour = 202110,
  FieldGraphicsMode = 202111,
  FieldStateDither = 202112,
  FieldStateDitherStyle = 202113,
  FieldJoinNumber = 202114,  // the number of the object's main join
  FieldShape = 202115,
  // ---- A state's picture container ------------------------------------------------------------------
  // The colours as the container keeps them, which it hands to the
  // picture bound to it as well (a state's fore and back colours above are
  // the state's own, an image's kept apart from its container's), and the
  // name the container's picture goes by (a state's image name but an
  // animation's, which names its first frame).
  FieldPictureForeColour = 204001,
  FieldPictureForeColourFlag = 204002,
  FieldPictureBackColour = 204003,
  FieldPictureBackColourFlag = 204004,
  FieldPictureName = 204005,
  // ---- Lists of texts, the tool's operations' values and the slider's key click ----------------------
  // A button's or slider's forward list per direction (up, right, down,
  // left: the order of the object's other members per direction), and an
  // animation's frames by their image names.
  FieldNavigationForwardUp = 205001,
  FieldNavigationForwardRight = 205002,
  FieldNavigationForwardDown = 205003,
  FieldNavigationForwardLeft = 205004,
  FieldAnimationFrames = 205005,
  // The object's local feedback kind (none, momentary, toggle, interlock,
  // duration), which the configuration tool sets on every object of the
  // same join.
  FieldFeedbackKind = 205006,
  FieldSliderKeyClick = 205007,  // a panel slider's key click suppressed
};

// The span of ids between one state's rows and the next state's: a row of
// state s carries the first state's id plus (s - 1) times the span. No
// property id.
inline constexpr int kStateIdSpan = 3000;
// The group rows of the object's position (its rows to LineTop) and of
// the first state (state s: plus (s - 1) * kStateIdSpan); kept out of the
// id list, as their numbers are common counts elsewhere.
inline constexpr int kPositionGroup = 100;
inline constexpr int kStateGroup = 1000;
// The number of states whose rows the grid numbers (1 Inactive to
// 4 Hi/Active).
inline constexpr int kStateCount = 4;

}  // namespace qv::propgrid::prop

namespace qv::propgrid::setting {

// The page settings by their number n; a setting's row is its page kind's
// row base plus n.
enum Id : int {
  Join = 1,
  Title = 2,
  TitleCopy = 3,
  Compile = 4,
  Row12 = 5,
  Row27 = 6,
  Row29 = 7,
  Width = 101,
  NavigationWidth = 102,
  Height = 121,
  NavigationHeight = 122,
  GridX = 141,
  GridY = 142,
  GridVisible = 143,
  SnapToGrid = 144,
  Flag3 = 145,
  Scaling = 147,
  BackColour = 148,
  SystemBarBackColour = 149,  // a system bar's rows of its background colour
  BackColourFlag = 168,
  SystemBarBackColourFlag = 169,
  GraphicsMode = 301,
  Dithering = 302,
  DitheringStyle = 303,
  ImageOption = 304,  // a background image row no panel lists, shown and hidden with the image's rows
  HighColour = 305,
  Image = 306,
  FillMode = 307,
  PopupImage = 312,
  AnimationJoin = 316,
  AnimationImages = 321,
  DynamicPathJoin = 351,
  DynamicDefaultPath = 352,
  DynamicErrorJoin = 353,
  DynamicRefreshRate = 354,
  Left = 401,
  LeftJoin = 402,
  Top = 403,
  TopJoin = 404,
  WindowWidth = 405,
  WidthJoin = 406,
  WindowHeight = 407,
  HeightJoin = 408,
  PressLocation = 409,
  DisplayMode = 410,
  Row19First = 451,
  Row19Second = 452,
  InitialEffect = 453,
  InitialTime = 465,
  FinalEffect = 466,
  DisplayJoin = 501,
  Row24TextFirst = 611,
  Row30First = 615,
  Row24TextSecond = 621,
  Row30Second = 625,
  Row24HighFirst = 626,
  Row24HighSecond = 627,
  Row24LowFirst = 628,
  Row24LowSecond = 629,
  FlipEffect = 641,
  FlipTime = 642,
  FlipTimed = 643,
  // The display rows, which the grid leaves out of a page's tree.
  DisplayRowsFirst = 500,
  DisplayRowsLast = 504,
};

// The row bases of the page kinds (no settings): a setting n's row is
// the base plus n.
inline constexpr int PageRows = 20000;
inline constexpr int SubpageRows = 30000;
inline constexpr int SystemBarRows = 40000;
inline constexpr int PopupRows = 50000;

}  // namespace qv::propgrid::setting
