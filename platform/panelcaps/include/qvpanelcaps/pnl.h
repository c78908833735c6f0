// qvpanelcaps: the panel-capability library.
//
// Every question the design program and the converter ask about a panel
// type (codes, joins, page sizes, fonts, effects, video inputs, hard keys,
// built-in images, property support) is answered here from the device
// database (see data/devices/README.md). One instance per process: the
// current panel type and the current object kind are shared by every
// caller of the process, which is why this is a shared library.
//
// Conventions:
// - A panel argument (`lpszPanel`) names a panel type exactly (names are
//   case-sensitive); null or "" means the current panel type. Functions
//   whose names end in ForPanel take that name; the others answer for the
//   current panel type (some accept an optional panel name as well).
// - The current panel type is the program's start-up's: the libraries of
//   the design program ask about a panel they are handed, a project's
//   through its qvpanelcaps::PanelRef (qvpanelcaps/panelref.h), whose
//   members are these calls asked of that panel.
// - Texts are written into the caller's buffer of `nSize` bytes, cut to
//   nSize - 1 bytes and always terminated. A few calls take no size from
//   their callers; they default to PNL_TEXT_SIZE (or the size named at the
//   declaration), so a caller's buffer must be at least that large.
// - Yes/no answers are nonzero for yes. Property support answers -1 (the
//   panel does not list the property), 1 (not supported) or 2 (supported).
// - Packed page sizes: width in the low 16 bits, height in the high 16 bits.
// - The database is loaded on the first call (or by pnlGetLoadPanels); while
//   no database is loaded every query answers "none".
// - Called on the user-interface thread only; no call blocks or locks.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"

// Buffer size assumed by the calls whose callers pass no size.
constexpr int PNL_TEXT_SIZE = 50;
// Buffer size assumed for control messages (pnlGetControlMsg).
constexpr int PNL_MSG_SIZE = 500;
// Buffer size assumed for font firmware versions (pnlGetFontFirmwareVersion).
constexpr int PNL_FONTVER_SIZE = 200;

// Answers of pnlSetCurrentPanelType, pnlGetFirst/NextPanelType,
// pnlGetPanelDatabaseName, pnlOpenNewDatabase and pnlGetLoadPanels.
constexpr int PNL_OK = 0;
constexpr int PNL_ERR_UNKNOWN_PANEL = 1;  // no panel type of that name
constexpr int PNL_ERR_NO_FOLDER = 2;      // the database folder does not exist
constexpr int PNL_ERR_END_OF_LIST = 3;    // no further panel type
constexpr int PNL_ERR_BUFFER = 4;         // no buffer, or a buffer of size 0
constexpr int PNL_ERR_NO_DATABASE = 5;    // database file missing or malformed
constexpr int PNL_ERR_NONE_CURRENT = 6;   // no panel type is current

// Ends of the integer lists.
constexpr int PNL_EMBEDAPP_END = -19;        // pnlGetFirst/NextEmbedApp...
constexpr int PNL_DISPLAYLIST_NO_MAX = -12;  // pnlGetDisplayListSize

// Value kinds of a panel field (pnlGetPanelField and the field walk).
constexpr int PNL_VT_EMPTY = 0;
constexpr int PNL_VT_I4 = 3;
constexpr int PNL_VT_BSTR = 8;
constexpr int PNL_VT_BOOL = 11;

// A tagged field value: an integer, a yes/no or a text.
struct PNLVARIANT {
  int vt = PNL_VT_EMPTY;
  LONG lVal = 0;
  CString strVal;
};

// One property-grid definition (pnlGetObjPropData). The texts belong to the
// record: assigning a new text replaces the old one.
struct PanelPropertyRecord {
  CString help;
  CString choices;  // "|"-separated choice list
  CString name;
  CString defaultValue;
  CString spare;
  int id = 0;  // raw id including the state band offset
  int parentId = 0;
  int kind = 0;
  int synchronized = 1;
  int shown = 0;
  int placementId = 0;
};

// The built-in objects a page template wants on compiled pages
// (pnlGetCompileBuiltInObjData). Every array has `count` entries; the
// record owns them.
struct CompileBuiltInObjData {
  std::vector<CString> names;       // page name of each entry
  std::vector<CString> geometries;  // "top;left;right;bottom" in pixels
  std::vector<CString> texts;       // third text of each entry
  std::vector<int> types;           // object type (10 = subpage reference)
  std::vector<int> joins;           // main join
  std::vector<int> extra1;
  std::vector<int> extra2;
  int count = 0;
};

// ---- Panel identity, codes, database -------------------------------------
int pnlSetCurrentPanelType(LPCTSTR lpszPanel);
int pnlGetCurrentPanelType(LPTSTR lpszBuf, int nSize);
int pnlGetPanelCode();
int pnlGetPanelCodeForPanel(LPCTSTR lpszPanel);
int pnlGetCompilerType();
int pnlGetCompilerTypeForPanel(LPCTSTR lpszPanel);
int pnlGetPanelType(LPCTSTR lpszPanel = nullptr);
int pnlGetPanelID();
int pnlGetPanelIDForPanel(LPCTSTR lpszPanel);
BOOL pnlGetPanelNameFromID(LPTSTR lpszBuf, int nID, int nSize = PNL_TEXT_SIZE);
// TRUE when the panel type was stored under the id before it got its own
// ("formerid"): a project that stored both keeps its panel type.
BOOL pnlIsFormerPanelID(LPCTSTR lpszPanel, int nID);
BOOL pnlIsValidPanelType(LPCTSTR lpszPanel);
BOOL pnlIsValidSBPanelType(LPCTSTR lpszPanel);
int pnlGetCurrentDisplayType();
int pnlGetPanelSizeType();
int pnlGetPanelSizeTypeForPanel(LPCTSTR lpszPanel);
int pnlGetFirstPanelType(LPTSTR lpszBuf, int nSize);
int pnlGetNextPanelType(LPTSTR lpszBuf, int nSize);
BOOL pnlGetShowInTargetListForPanel(LPCTSTR lpszPanel);
int pnlGetTargetAppVersion(LPCTSTR lpszPanel);
BOOL pnlGetDescriptionForPanel(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel);
int pnlGetRackNameForPanel(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);  // 0 = written
BOOL pnlGetProjEquType(LPCTSTR lpszTarget, LPTSTR lpszBuf, int nSize);
int pnlCanSaveAs2ThisPanel(LPCTSTR lpszTargetPanel, LPCTSTR lpszSourcePanel);
BOOL pnlPanelIsHomeVersion(LPCTSTR lpszPanel);
// Model rules of named panel types (keys of the device database):
// a reduced model has no anti-aliasing, text styles or slider styles, the
// reduced settings file and no sound page ("reducedmodel");
BOOL pnlIsReducedModel(LPCTSTR lpszPanel = nullptr);
// the corner radius of objects of old files (up to build 3117) is kept: 0
// no, 1 in every record form, 2 in the tagged form only ("keepsradius");
int pnlGetKeepsCornerRadius(LPCTSTR lpszPanel = nullptr);
// a project converted to the panel keeps its page size: 0 no, 1 as the
// target, 2 as the target and as the source ("keepspagesize");
int pnlGetKeepsPageSize(LPCTSTR lpszPanel = nullptr);
// translucency values are taken as given ("translucentvalue").
BOOL pnlIsTranslucencyAsGiven(LPCTSTR lpszPanel = nullptr);
// colours are written with every byte made odd ("oddcolours");
BOOL pnlHasOddColours(LPCTSTR lpszPanel = nullptr);
// texts in another language need a newer firmware, which the compile warns
// about ("intltextwarning");
BOOL pnlWarnsOfIntlTextFirmware(LPCTSTR lpszPanel = nullptr);
// the PC runtime itself: it installs the fonts delivered with a project,
// draws an opaque image over a button's face and takes transparent images
// as JPEG ("pcruntime");
BOOL pnlIsPcRuntime(LPCTSTR lpszPanel = nullptr);
// its compiled package has no hard-key page ("nohardkeys");
BOOL pnlHasNoHardKeyPage(LPCTSTR lpszPanel = nullptr);
// panels whose equivalent panel type is this one get the reduced settings
// file ("reducediniequivalent").
BOOL pnlIsReducedIniEquivalent(LPCTSTR lpszPanel = nullptr);
// images in full colour, unpacked; video backdrops white and the extended
// video entry; colour flags of a converted project become plain colours and
// video windows have an analog join ("fullcolourmodel").
BOOL pnlIsFullColourModel(LPCTSTR lpszPanel = nullptr);
// a project is uploaded to the panel directly ("directupload").
BOOL pnlIsDirectUploadModel(LPCTSTR lpszPanel = nullptr);
// Embedded applications on databases of the old format:
// most application types have a fixed place and window and no feedback
// joins ("limitedapps");
BOOL pnlHasLimitedEmbedApps(LPCTSTR lpszPanel = nullptr);
// new application records get no sample default path ("nosampleapppath");
BOOL pnlHasNoSampleAppPath(LPCTSTR lpszPanel = nullptr);
// no "Auto Start", though the model takes a direct upload ("noappautostart");
BOOL pnlHasNoAppAutoStart(LPCTSTR lpszPanel = nullptr);
// the keyboard application is 720 by 250 ("widekeyboardapp");
BOOL pnlHasWideKeyboardApp(LPCTSTR lpszPanel = nullptr);
// applications of types 0, 1 and 7 have a display mode ("appdisplaymode");
BOOL pnlHasAppDisplayMode(LPCTSTR lpszPanel = nullptr);
// the office applications (types 16 and 24) keep their window settings
// ("officeappwindows");
BOOL pnlHasOfficeAppWindows(LPCTSTR lpszPanel = nullptr);
// the office applications go by their full product names rather than
// their viewers' ("fullofficenames").
BOOL pnlHasFullOfficeNames(LPCTSTR lpszPanel = nullptr);
// A project converted to the panel loses the transparent colour of states
// without an image and of images in another form than PNG
// ("droptransparency").
BOOL pnlDropsTransparentColor(LPCTSTR lpszPanel = nullptr);
// The panel type of new projects ([database] defaultpanel): 0 and the name,
// or an error code (PNL_ERR_UNKNOWN_PANEL when the database names none).
int pnlGetDefaultPanelType(LPTSTR lpszBuf, int nSize);
// The panel type that a former name now names ([database] renamed): TRUE
// and the name, or FALSE and an empty buffer.
BOOL pnlGetRenamedPanelType(LPCTSTR lpszFormerName, LPTSTR lpszBuf, int nSize);
int pnlIsHomeVersion();
int pnlGetPanelDatabaseName(LPTSTR lpszBuf, int nSize);  // 0 = written
int pnlGetLoadPanels();
int pnlOpenNewDatabase(LPCTSTR lpszFolder);
void pnlSetQVPropVersion(int nFileVersion);
DWORD pnlGetVersionNumeric(LPCTSTR lpszPanel = nullptr);
BOOL pnlGetPropsVersion(LPCTSTR lpszProperty, LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetPanelField(LPCTSTR lpszField, PNLVARIANT* pValue, LPCTSTR lpszPanel);
int pnlGetPanelFirstField(LPTSTR lpszName, int nSize, PNLVARIANT* pValue, LPCTSTR lpszPanel);
int pnlGetPanelNextField(LPTSTR lpszName, int nSize, PNLVARIANT* pValue);
BOOL pnlGetFirmwarePrefix(LPTSTR lpszBuf, int nSize);
BOOL pnlGetFirmwareVerMsg(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlIsShowUpload(LPCTSTR lpszPanel = nullptr);

// ---- Joins -------------------------------------------------------------
int pnlGetMinDigitalJoin();
int pnlGetMaxDigitalJoin();
int pnlGetMinAnalogJoin();
int pnlGetMaxAnalogJoin();
int pnlGetMinSerialJoin();
int pnlGetMaxSerialJoin();
// kind: 0 digital, 1 analog, 2 serial. Writes "" and answers 0 when none.
BOOL pnlGetJoinDescription(LPTSTR lpszBuf, int nSize, int nJoin, int nKind);
BOOL pnlGetJoinDescriptionForPanel(LPCTSTR lpszPanel, LPTSTR lpszBuf, int nSize, int nJoin, int nKind);
int pnlGetJoinValue(LPCTSTR lpszName);
BOOL pnlGetFirstDigitalJoinDescription(LPTSTR lpszBuf, int nSize);
BOOL pnlGetNextDigitalJoinDescription(LPTSTR lpszBuf, int nSize);
BOOL pnlGetFirstAnalogJoinDescription(LPTSTR lpszBuf, int nSize);
BOOL pnlGetNextAnalogJoinDescription(LPTSTR lpszBuf, int nSize);
BOOL pnlGetFirstSerialJoinDescription(LPTSTR lpszBuf, int nSize);
BOOL pnlGetNextSerialJoinDescription(LPTSTR lpszBuf, int nSize);
// kind: 1 digital, 2 analog, 3 serial.
BOOL pnlIsReservedJoin(int nJoin, int nKind);
// kind: 0 digital, 1 analog, 2 serial.
BOOL pnlIsKeyboardJoin(int nJoin, int nKind);
// category: 0 digital, 1 analog, 2 serial. 1 = an entry was written, -1 = end.
int pnlGetFirstKeyboardJoin(LPTSTR lpszBuf, int nSize, int nCategory);
int pnlGetNextKeyboardJoin(LPTSTR lpszBuf, int nSize, int nCategory);
int pnlGetKeyboardJoinValue(LPCTSTR lpszName, int nCategory);
BOOL pnlGetKeyboardJoinDescription(LPTSTR lpszBuf, int nSize, int nJoin, int nKind);
int pnlGetResAnalogFlag(int nJoin);                               // 2 = reserved analog join
BOOL pnlGetResAnalogValue(int nJoin, LPTSTR lpszBuf, int nSize);  // "min;max"
int pnlGetFeedbackType();
int pnlGetFeedbackTypeForPanel(LPCTSTR lpszPanel);

// ---- Pages, sizes, outputs, special pages ---------------------------------
DWORD pnlGetMaxPageSize();
DWORD pnlGetNextMaxPageSize();  // 0 ends the list
DWORD pnlGetMaxPageSizeForPanel(LPCTSTR lpszPanel);
DWORD pnlGetNextMaxPageSizeForPanel(LPCTSTR lpszPanel);
BOOL pnlAllowChangePageSize();
BOOL pnlAllowChangePageSizeForPanel(LPCTSTR lpszPanel);
BOOL pnlGetRealPageSize(LPCTSTR lpszName, LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetFirstResolution(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetNextResolution(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetRefreshRate(LPCTSTR lpszResolution, LPTSTR lpszBuf, int nSize);
int pnlGetRefreshRateIndex(LPCTSTR lpszResolution, LPCTSTR lpszRate, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetResolutionAndRateFromIndex(int nIndex, LPTSTR lpszResolution, LPTSTR lpszRate, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetFirstClipPosition(LPTSTR lpszBuf, int nSize);
BOOL pnlGetNextClipPosition(LPTSTR lpszBuf, int nSize, int nIndex);
BOOL pnlGetClipPosition(int nValue, LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
int pnlGetClipPositionValue(LPCTSTR lpszName);
BOOL pnlGetFirstMousePointerName(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetNextMousePointerName(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetMousePointerName(int nValue, LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
int pnlGetMousePointerValue(LPCTSTR lpszName);
BOOL pnlGetWinLayout(LPCTSTR lpszPanel = nullptr);
BOOL pnlGetPopupWindows();
BOOL pnlGetPopupWindowsForPanel(LPCTSTR lpszPanel);
int pnlGetPopupWindowSize(LPCTSTR lpszPanel = nullptr);
BOOL pnlIsPopupWinAllowSubref(LPCTSTR lpszPanel = nullptr);
BOOL pnlHasSystemBar();
BOOL pnlHasSystemBarForPanel(LPCTSTR lpszPanel);
BOOL pnlGetSystemBarTemplateName(LPTSTR lpszBuf, int nSize);
BOOL pnlGetSystemBarTemplateNameForPanel(LPCTSTR lpszPanel, LPTSTR lpszBuf, int nSize);
BOOL pnlGetDSWTemplateName(LPTSTR lpszBuf, int nSize);
BOOL pnlGetDSWTemplateNameForPanel(LPCTSTR lpszPanel, LPTSTR lpszBuf, int nSize);
int pnlGetPageGroupType(LPCTSTR lpszPanel = nullptr);
int pnlHasPageTitle();
// lpszName: a template name, or a panel type ("" = current).
BOOL pnlGetPageTemplate(LPTSTR lpszBuf, int nSize, LPCTSTR lpszName);
// kind: 21 subpage layouts, 22 page layouts; index from 0.
int pnlGetPagelayout(LPTSTR lpszBuf, int nSize, int nIndex, int nKind, LPCTSTR lpszPanel = nullptr);
int pnlGetPagelayoutIndex(LPCTSTR lpszName, LPCTSTR lpszPanel = nullptr);  // 0 = none
BOOL pnlGetPagelayoutFromIndex(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetPagelayoutDescription(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetPagelayoutImageName(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetPagelayoutSubpages(LPTSTR lpszBuf, int nSize, LPCTSTR lpszName, LPCTSTR lpszPanel = nullptr);
int pnlGetMaxPages(int nLayoutIndex, LPCTSTR lpszPanel = nullptr);
int pnlGetMaxListItem(int nLayoutIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetBuiltInProjectName(LPTSTR lpszBuf, int nSize);
BOOL pnlGetBuiltInProjectNameForPanel(LPCTSTR lpszPanel, LPTSTR lpszBuf, int nSize);
BOOL pnlGetCompileBuiltInObjData(CompileBuiltInObjData* pData, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetTheme(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
int pnlHasPadArea(LPCTSTR lpszPanel = nullptr);
BOOL pnlGetFirstPadType(LPTSTR lpszBuf, int nSize);
BOOL pnlGetNextPadType(LPTSTR lpszBuf, int nSize);
BOOL pnlGetPadType(int nValue, LPTSTR lpszBuf, int nSize);
int pnlGetPadAnalogValue(LPCTSTR lpszName);
BOOL pnlGetFirstComm(LPTSTR lpszBuf, LPCTSTR lpszPad, int nSize);
BOOL pnlGetNextComm(LPTSTR lpszBuf, LPCTSTR lpszPad, int nSize);
BOOL pnlGetCommType(int nIndex, LPCTSTR lpszPad, LPTSTR lpszBuf, int nSize);
int pnlGetCommIndex(LPCTSTR lpszMethod, LPCTSTR lpszPad);
// which: 0 = uses a serial join, 1 = uses a device id. 1 yes, 0 no, -1 no answer.
int pnlGetPadareaCommProp(LPCTSTR lpszMethod, LPCTSTR lpszPad, int nWhich);
int pnlGetRemoteOperationName(LPTSTR lpszBuf, int nSize, int nIndex, int nKind, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetRemoteOperationNameFromIndex(LPTSTR lpszBuf, int nSize, int nIndex, int nKind, LPCTSTR lpszPanel = nullptr);
int pnlGetRemoteOperationIndex(LPCTSTR lpszName, int nKind, LPCTSTR lpszPanel = nullptr);
int pnlGetAndroidOffsetFromPageSize(int nWidth, int nHeight, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetFirstAndroidPageSize(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetNextAndroidPageSize(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetFirstAndroidName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetNextAndroidName(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel = nullptr);
// orientation: 0 landscape, 1 portrait. Answers the device index, -1 when unknown.
int pnlGetAndroidIndexFromName(LPCTSTR lpszName, int nOrientation, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetAndroidNameFromIndex(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetAndroidPageSize(LPTSTR lpszBuf, int nSize, int nIndex, int nOrientation, LPCTSTR lpszPanel = nullptr);
// 0 none, 1 portrait, 2 landscape, 3 custom size.
int pnlGetAndroidNameFromPageSize(LPTSTR lpszBuf, int nSize, int nWidth, int nHeight, LPCTSTR lpszPanel = nullptr);
BOOL pnlIsFixedAndroidSize(int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetFirstAndroidDevice(LPTSTR lpszBuf, int nSize, LPCTSTR lpszApp);
BOOL pnlGetNextAndroidDevice(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszApp);

// ---- Display list, memory, compile helpers --------------------------------
int pnlGetMaxDisplayListSize();
int pnlGetDisplayListSize(LPCTSTR lpszPath);
BOOL pnlGetMemoryMsg(LPTSTR lpszBuf, int nSize);
int pnlIsNeedPreRender(LPCTSTR lpszPanel = nullptr);
int pnlGetEmbeddedAppMemoryUsage(int nType);
// The argument may be a font face, a panel type or null: the answer is the
// current panel's level (or the named panel's).
int pnlGetFontScaleLevel(LPCTSTR lpszFaceOrPanel = nullptr);
BOOL pnlGetOneTimeFontPath(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetKeyclickFileName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);

// ---- Object properties --------------------------------------------------
void pnlSetCurrectObjID(int nKind);
int pnlGetCurrectObjID();
// nObject: an object kind, or -1 for the current one. -1 / 1 / 2.
int pnlIsPropSupport(int nID, int nValue, int nObject, LPCTSTR lpszPanel = nullptr);
int pnlIsLimitedObjPropSupport(int nID, int nValue, int nObject, LPCTSTR lpszPanel = nullptr);
int pnlGetPropsSupportForPrj(int nID, int nValue, LPCTSTR lpszPanel = nullptr);
int pnlGetPropValue(int nClass, int nIndex);
int pnlGetPropInitialValue(int nID, LPTSTR lpszBuf, int nSize, int nObject, int nMode,
                           LPCTSTR lpszPanel = nullptr);  // 2 = written
BOOL pnlGetPropString(int nID, int nSelector, LPTSTR lpszBuf, int nSize, int nObject, LPCTSTR lpszPanel = nullptr);
int pnlGetObjPropCount(int nObject, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetObjPropData(PanelPropertyRecord* pRecord, int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetObjProps(int nObject, int nGroup, LPTSTR lpszBuf, int nSize, int nCode, LPCTSTR lpszPanel = nullptr);
int pnlGetPropSignal(int nID, LPCTSTR lpszPanel = nullptr);
int pnlGetPropIO(int nID, LPCTSTR lpszPanel = nullptr);
int pnlGetPropSynchronize(int nID, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetPropertyName(int nID, LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetPropertyShortName(int nID, LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetPropDescription(int nID, LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
int pnlGetObjectsHelpID();
BOOL pnlIsNewFormat();
int pnlGetFirstObjectID();  // 0 ends the list
int pnlGetNextObjectID();
int pnlGetObjectID(LPCTSTR lpszTypeName);
// Whether the current panel type's object list holds the kind (as a walk
// of pnlGetFirstObjectID / pnlGetNextObjectID finds it).
BOOL pnlIsObjectIDInList(int nObjectID);
// pageKind: 22 page, 21 subpage, 37 popup window, 38 system bar. -1 unlimited, 0 not allowed.
int pnlGetObjMaxNumber(int nType, int nPageKind, int nDevice, LPCTSTR lpszPanel = nullptr);
int pnlGetControlsMaxNumber(LPCTSTR lpszControl, int nPageKind, LPCTSTR lpszPanel = nullptr);
int pnlAllowAddControl(LPCTSTR lpszControl, LPCTSTR lpszPanel = nullptr);  // 0, 1, -2 allow
BOOL pnlGetControlMsg(LPTSTR lpszBuf, LPCTSTR lpszPanel, LPCTSTR lpszControl, int nSize = PNL_MSG_SIZE);
BOOL pnlIsSupportZOrder();
BOOL pnlGetZOrderMsg(LPTSTR lpszBuf, int nSize);

// ---- Fonts --------------------------------------------------------------
int pnlGetNumberBuiltInFontDetail(LPCTSTR lpszPanel = nullptr);
BOOL pnlGetFirstBuiltInFontDetail(LOGFONTA* pFont, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetNextBuiltInFontDetail(LOGFONTA* pFont, int nIndex, LPCTSTR lpszPanel = nullptr);
int pnlGetBuiltInFontDetailMinID();
int pnlGetBuiltInFontDetailMaxID();
BOOL pnlGetBuiltInFontFromIndex(int nID, LOGFONTA* pFont);
int pnlGetBuiltInFontIndex(LPCTSTR lpszFace, LPCTSTR lpszPanel = nullptr);  // 0 = not built in
int pnlGetBuiltInFontFirmwareVersion(LPCTSTR lpszFace);
int pnlGetMaxAllowedNumFonts();
BOOL pnlIsLimitedFontPanel(LPCTSTR lpszPanel = nullptr);
int pnlIsFontInSystem(LPCTSTR lpszFace, int nCharSet, LPCTSTR lpszPanel = nullptr);
int pnlGetSimilarFontName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszFace, LPCTSTR lpszPanel = nullptr);  // 2 = found
BOOL pnlGetFirstFontName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetNextFontName(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetFirstSupportFont(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetNextSupportFont(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetCompileFontName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszFace, LPCTSTR lpszPanel = nullptr);
int pnlGetFontFirmwareVersion(LPCTSTR lpszFace, int nCharSet, LPTSTR lpszBuf, int nFlag,
                              int nSize = PNL_FONTVER_SIZE);  // 1 = written
int pnlIsNeedCreateQVFON(LPCTSTR lpszFace, int nTextStyle);   // 2 forbids a compiled font
BOOL pnlHasLanguagePack(LPCTSTR lpszPanel = nullptr);
BOOL pnlHasOldFontTable(LPCTSTR lpszPanel = nullptr);

// ---- Effects and transitions ----------------------------------------------
int pnlGetEffectType(LPCTSTR lpszPanel = nullptr);
int pnlGetTranslucent();
int pnlGetEffectSpeed(int nWhich);  // 0 inactivation, 1 activation
// set: 0 inactivation (hide), 1 activation (show). Values by name: -1 when unknown.
BOOL pnlGetFirstPageEffectName(LPTSTR lpszBuf, int nSet, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetNextPageEffectName(LPTSTR lpszBuf, int nSet, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetPageEffectName(int nValue, LPTSTR lpszBuf, int nSet, int nSize = PNL_TEXT_SIZE);
int pnlGetPageEffectValue(LPCTSTR lpszName);
BOOL pnlGetFirstObjectEffectName(LPTSTR lpszBuf, int nSet, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetNextObjectEffectName(LPTSTR lpszBuf, int nSet, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetObjectEffectName(int nValue, LPTSTR lpszBuf, int nSet, int nSize = PNL_TEXT_SIZE);
int pnlGetObjectEffectValue(LPCTSTR lpszName);
BOOL pnlGetFirstPageFlipEffectName(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetNextPageFlipEffectName(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetPageFlipEffectName(int nValue, LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
int pnlGetPageFlipEffectValue(LPCTSTR lpszName);
BOOL pnlGetFirstVideoEffectName(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetNextVideoEffectName(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetVideoEffectName(int nValue, LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
int pnlGetVideoEffectValue(LPCTSTR lpszName);
int pnlGetEffectDir(int nValue);
int pnlGetEffectDirID(int nValue);
int pnlGetTransitonDir(int nDirID, LPCTSTR lpszName);  // 0 = no such direction
int pnlGetTransitonDirValue(int nDirID, LPCTSTR lpszName);
int pnlGetMinDuration(LPCTSTR lpszName);
int pnlGetMaxDuration(LPCTSTR lpszName);
// which: -1 = all fill modes.
BOOL pnlGetFirstImageFillModeName(LPTSTR lpszBuf, int nWhich, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetNextImageFillModeName(LPTSTR lpszBuf, int nWhich, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetImageFillModeName(int nValue, LPTSTR lpszBuf, int nWhich, int nSize = PNL_TEXT_SIZE);
int pnlGetImageFillModeValue(LPCTSTR lpszName, int nWhich);
int pnlGetImageFillModeDefaultValue(int nWhich);

// ---- Hard keys and key navigation ------------------------------------------
int pnlGetMaxHardKeys();
int pnlGetMaxHardKeysForPanel(LPCTSTR lpszPanel);
int pnlGetHardKeysForPage(LPCTSTR lpszPanel = nullptr);
int pnlGetHardKeysForPageForPanel(LPCTSTR lpszPanel);
BOOL pnlIsSupportHardButtonJoin(LPCTSTR lpszPanel = nullptr);
BOOL pnlIsSupportHardButtonJoinForPanel(LPCTSTR lpszPanel);
// Key index from 0.
BOOL pnlGetHardkeyLabel(LPTSTR lpszBuf, int nIndex, LPCTSTR lpszPanel = nullptr, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetHardkeyInitialJoin(LPTSTR lpszBuf, int nIndex, LPCTSTR lpszPanel = nullptr, int nSize = PNL_TEXT_SIZE);
int pnlGetHardkeyWakeUpValue(int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetHardKeyImageFileName(LPTSTR lpszBuf, int nSize);
int pnlGetHardButtonMgrPropHelpID();
int pnlGetPrevNavButton();
int pnlGetNextNavButton();
int pnlGetSelectNavButton();
int pnlGetNavigation(LPCTSTR lpszPanel = nullptr);

// ---- Images and graphics ---------------------------------------------------
int pnlGetBitsPerPixel(LPCTSTR lpszPanel = nullptr);
int pnlGetBitsPerPixelForPanel(LPCTSTR lpszPanel);
BOOL pnlIsSupportPNGFormat(LPCTSTR lpszPanel = nullptr);
BOOL pnlIsSupportPNGFormatForPanel(LPCTSTR lpszPanel);
BOOL pnlIsSupport16BitsGraphic();
BOOL pnlHasDynamicGraphic();
BOOL pnlHasDynamicGraphicForPanel(LPCTSTR lpszPanel);
int pnlGetImageID(LPCTSTR lpszFile, LPCTSTR lpszPanel = nullptr);  // 0 = not built in
BOOL pnlGetImageFileName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszName, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetImageFileNameFromID(LPTSTR lpszBuf, int nSize, int nID, LPCTSTR lpszPanel = nullptr);
int pnlGetBuitInImagesMaxID(LPCTSTR lpszPanel = nullptr);
int pnlGetTotalBuitInImages(LPCTSTR lpszPanel = nullptr);
int pnlGetBuitInImageDisplayName(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel = nullptr);
int pnlGetBuiltInImageDisplayNameWithMatchSize(LPTSTR lpszBuf, int nSize, int nIndex, int nWidth, int nHeight,
                                               LPCTSTR lpszPanel = nullptr);
BOOL pnlGetImageDisplayNameFromFileName(LPTSTR lpszBuf, int nSize, LPCTSTR lpszFile, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetImageFileNameFromDisplayNameWithMatchSize(LPTSTR lpszBuf, int nSize, LPCTSTR lpszDisplay, int nWidth,
                                                     int nHeight, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetImageFileNameFromDisplayNameWithSubFolder(LPTSTR lpszBuf, int nSize, LPCTSTR lpszDisplay,
                                                     LPCTSTR lpszSubFolder, LPCTSTR lpszPanel = nullptr);
// which: -1 the image's own sub-folder, -2 its folder under the common images.
BOOL pnlGetImageSubFolder(LPTSTR lpszBuf, int nSize, LPCTSTR lpszName, int nWhich, LPCTSTR lpszPanel = nullptr);
BOOL pnlIsImageSubFolder(LPCTSTR lpszLabel, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetImageSize(LPTSTR lpszBuf, int nSize, LPCTSTR lpszName, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetBuiltInImageDefaultFolder(LPTSTR lpszBuf, int nSize, int nProperty, int nValue, LPCTSTR lpszPanel = nullptr);
int pnlGetTotalAOFiles(LPCTSTR lpszPanel = nullptr);
int pnlGetAOListName(LPTSTR lpszBuf, int nSize, int nIndex, int nWidth, int nHeight, LPCTSTR lpszPanel = nullptr);
BOOL pnlIsAoListSupport(LPCTSTR lpszList, LPCTSTR lpszPanel = nullptr);
int pnlGetImageVersion(LPCTSTR lpszName);

// ---- Video and sound ------------------------------------------------------
BOOL pnlVideoEnabled(int nCode, LPCTSTR lpszInput);
BOOL pnlRGBEnabled();
BOOL pnlIsSupportVideoImage(LPCTSTR lpszPanel = nullptr);
BOOL pnlVideoObjHasSourceSelect();
int pnlGetVideoSourceType();
int pnlGetVideoSources();
BOOL pnlGetFirstVideoInputSource(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetNextVideoInputSource(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetVideoInputSource(int nID, LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
int pnlGetVideoInputSourceID(LPCTSTR lpszName);  // -1 when unknown
BOOL pnlGetDefaultVideoInputSource(LPTSTR lpszBuf, int nSize);
BOOL pnlGetMotherInputName(int nIndex, LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetDaughterInputName(int nIndex, LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
int pnlGetMotherInputValue(LPCTSTR lpszName);  // -1 when unknown
int pnlGetDaughterInputValue(LPCTSTR lpszName);
BOOL pnlGetFirstMotherVideoInput(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetNextMotherVideoInput(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetFirstDaughterVideoInput(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetNextDaughterVideoInput(LPTSTR lpszBuf, int nSize = PNL_TEXT_SIZE);
BOOL pnlGetVideoSourceBlackBar();
BOOL pnlGetVideoSourceAspectRatio();
BOOL pnlGetVideoSourceAspectRatioJoin();
BOOL pnlHasVideoSourceSerialJoin();
BOOL pnlGetVideoSourceSerialJoin(int nInputValue);
BOOL pnlGetFirstSoundDef(LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
BOOL pnlGetNextSoundDef(LPTSTR lpszBuf, int nSize, int nIndex, LPCTSTR lpszPanel = nullptr);
BOOL pnlHasKeyClick(LPCTSTR lpszPanel = nullptr);
BOOL pnlIsSoundOnlyPanel();

// ---- Logic, embedded applications, widgets, help ids -----------------------
BOOL pnlLogicEnabled();
BOOL pnlIsSupportLocalLogic(LPCTSTR lpszPanel = nullptr);
int pnlIsSupportHoriScrolling();
int pnlIsSupportHoriScrollingForPanel(LPCTSTR lpszPanel);
BOOL pnlIsSupportAnnotation(LPCTSTR lpszPanel = nullptr);
int pnlGetFirstEmbedApp();  // type id, PNL_EMBEDAPP_END after the last
int pnlGetNextEmbedApp();
int pnlGetFirstEmbedAppForPanel(LPCTSTR lpszPanel);
int pnlGetNextEmbedAppForPanel(LPCTSTR lpszPanel);
BOOL pnlIsValidEmbedApp(LPCTSTR lpszPanel, int nType);
BOOL pnlIsValidEmbedAppForPanel(LPCTSTR lpszPanel, int nType);
int pnlGetEmbeddedAppWidthForPanel(LPCTSTR lpszPanel, int nType);
int pnlGetEmbeddedAppHeightForPanel(LPCTSTR lpszPanel, int nType);
BOOL pnlGetEmbeddedAppProps(int nType, LPTSTR lpszBuf, int nSize, LPCTSTR lpszPanel = nullptr);
int pnlGetEmbeddedAppHelpID(int nType);
BOOL pnlIsSupportWidget();
BOOL pnlIsSupportWidgetForPanel(LPCTSTR lpszPanel);
// Help ids: 0 = use the caller's own default, -1 = open nothing.
int pnlGetProjectHelpID();
int pnlGetProjectPropHelpID();
int pnlGetPagePropHelpID();
int pnlGetSubpapePropHelpID();
int pnlGetPopupWinHelpID();
int pnlGetSystemHelpID();
int pnlGetWinLayoutPropHelpID();
