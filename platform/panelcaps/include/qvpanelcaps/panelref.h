// A panel type handed to the panel library: the questions of qvpanelcaps/pnl.h
// asked about that panel, whichever panel type is current.
//
// A project's context resolves its panel once (a PanelRef of its panel-type
// name) and keeps it; the project, its pages, objects, views and compile ask
// it. Each member answers as the pnl call of the same name (the ForPanel
// twin folded in, GetDisplayType for pnlGetCurrentDisplayType) with the
// panel argument taken from the reference; what the call's conventions say
// (buffers, answer codes, the hidden cursors of the First/Next walks)
// holds as it stands in pnl.h. A reference of no panel type, or of one the
// device database does not know, answers every question as for no panel
// ("none", 0, -1 where the call answers -1 for an unlisted property): it
// never falls back to the current panel type.
//
// The reference follows the loaded database: after pnlOpenNewDatabase (or a
// new database folder) it answers from the database loaded then. Cheap to
// copy; used on the user-interface thread, as the library is.
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"
#include "qvpanelcaps/pnl.h"

namespace qvpanelcaps {

// A forward declaration is enough because this header only stores a pointer to the panel, compares
// it with null and hands it out as const void*. Reading a member of Panel in an inline function
// here would need the full type and would pull it into each file that includes this one.
class Panel;

// A value type of two parts: the name, which fixes what the reference means, and a resolution
// remembered from the loaded database. Constructing one looks nothing up; IsValid, Key and the
// answers depend on the name being resolved later. Const members may therefore write to the
// remembered part, so even two readers of one shared object must not run on different threads.
class PanelRef {
 public:
  // No panel: every question answers as for none.
  PanelRef() = default;
  // Accepts a name without checking it, so a misspelt panel type raises no error here and shows up
  // only as IsValid() being false. Being explicit keeps a plain string from turning into a
  // reference unnoticed in a call or a comparison.
  explicit PanelRef(const CString& panelType) : m_name(panelType) {}
  // Null becomes the empty name, which makes the result equal to a default-constructed reference.
  // The choice between the argument and "" relies on LPCTSTR being a narrow const char*.
  explicit PanelRef(LPCTSTR panelType) : m_name(panelType ? panelType : "") {}

  // The panel type's name as it was handed (empty for none).
  const CString& Name() const { return m_name; }
  // Looks at the name alone and needs no database. It is not the opposite of IsValid: a reference
  // made from a name the database does not list has IsEmpty() false and IsValid() false as well.
  bool IsEmpty() const { return m_name.IsEmpty(); }
  // Whether the loaded database knows the panel type.
  bool IsValid() const { return Resolved().panel != nullptr; }
  // The same for every reference of one panel type of the loaded database
  // (null for none): a key answers may be remembered under.
  const void* Key() const { return Resolved().panel; }
  // Compares the names as handed, not the panels found, so the result does not change when another
  // database is loaded. Two different unknown names are unequal here although Key() is null for
  // both; code that remembers answers by Key() must expect all unknown panels to share that null.
  bool operator==(const PanelRef& other) const { return m_name == other.m_name; }
  bool operator!=(const PanelRef& other) const { return !(*this == other); }

  // ---- Panel identity, codes, database -------------------------------------------
  int GetPanelCode() const;
  // Takes its meaning from pnl::CompilerType. Those values start at 1, as the panel codes do, so
  // the 0 of a reference without a panel matches no enumerator and falls to the default branch of
  // a switch.
  int GetCompilerType() const;
  int GetPanelType() const;
  int GetPanelID() const;
  BOOL IsFormerPanelID(int id) const;
  BOOL IsValidSBPanelType() const;
  // Read this together with GetCompilerType: the pnl::DisplayType values describe panels of
  // compiler type 12. The numbers overlap with the other enumerations, for example 13 is
  // kDisplayGreen here, kCompilerZdlx as a compiler type and kCodeGreenLevels as a panel code, and
  // plain int results let a mix-up compile.
  int GetDisplayType() const;
  int GetPanelSizeType() const;
  BOOL GetShowInTargetList() const;
  int GetTargetAppVersion() const;
  BOOL GetDescription(LPTSTR buf, int size) const;
  int GetRackName(LPTSTR buf, int size) const;
  BOOL GetProjEquType(LPTSTR buf, int size) const;
  BOOL PanelIsHomeVersion() const;
  BOOL IsReducedModel() const;
  int GetKeepsCornerRadius() const;
  int GetKeepsPageSize() const;
  BOOL IsTranslucencyAsGiven() const;
  BOOL HasOddColours() const;
  BOOL WarnsOfIntlTextFirmware() const;
  BOOL IsPcRuntime() const;
  BOOL HasNoHardKeyPage() const;
  BOOL IsReducedIniEquivalent() const;
  BOOL IsFullColourModel() const;
  BOOL IsDirectUploadModel() const;
  BOOL HasLimitedEmbedApps() const;
  BOOL HasNoSampleAppPath() const;
  BOOL HasNoAppAutoStart() const;
  BOOL HasWideKeyboardApp() const;
  BOOL HasAppDisplayMode() const;
  BOOL HasOfficeAppWindows() const;
  BOOL HasFullOfficeNames() const;
  BOOL DropsTransparentColor() const;
  // A separate question from PanelIsHomeVersion, with an int answer instead of a BOOL. Each
  // follows its own pnl call, so one cannot stand in for the other.
  int IsHomeVersion() const;
  DWORD GetVersionNumeric() const;
  BOOL GetPropsVersion(LPCTSTR property, LPTSTR buf, int size) const;
  BOOL GetPanelField(LPCTSTR field, PNLVARIANT* value) const;
  int GetPanelFirstField(LPTSTR name, int size, PNLVARIANT* value) const;
  BOOL GetFirmwarePrefix(LPTSTR buf, int size) const;
  BOOL GetFirmwareVerMsg(LPTSTR buf, int size) const;
  BOOL IsShowUpload() const;

  // ---- Joins ---------------------------------------------------------------------
  int GetMinDigitalJoin() const;
  // Ask IsValid before looping over a join range. If the lowest and highest join both come back as
  // 0 for want of a panel, a loop that includes both ends still runs once, for join 0.
  int GetMaxDigitalJoin() const;
  int GetMinAnalogJoin() const;
  int GetMaxAnalogJoin() const;
  int GetMinSerialJoin() const;
  int GetMaxSerialJoin() const;
  // The join number comes before its kind. Both are ints, so swapping them compiles and asks about
  // a different join; IsReservedJoin, IsKeyboardJoin and GetKeyboardJoinDescription use the same
  // order.
  BOOL GetJoinDescription(LPTSTR buf, int size, int join, int kind) const;
  int GetJoinValue(LPCTSTR name) const;
  // Starts a walk that GetNextDigitalJoinDescription continues. The position is not kept in this
  // object, whose only data are the name and the resolution, so do not count on two references
  // walking independently, and avoid starting the same walk again inside its own loop.
  BOOL GetFirstDigitalJoinDescription(LPTSTR buf, int size) const;
  BOOL GetNextDigitalJoinDescription(LPTSTR buf, int size) const;
  BOOL GetFirstAnalogJoinDescription(LPTSTR buf, int size) const;
  BOOL GetNextAnalogJoinDescription(LPTSTR buf, int size) const;
  BOOL GetFirstSerialJoinDescription(LPTSTR buf, int size) const;
  BOOL GetNextSerialJoinDescription(LPTSTR buf, int size) const;
  // The answer depends on the panel and on the kind as well as the number. Analog joins from 17000
  // are reserved for compiler type 5 (kCompilerOdn), for instance, so a join accepted for one
  // panel has to be asked again when the project moves to another.
  BOOL IsReservedJoin(int join, int kind) const;
  BOOL IsKeyboardJoin(int join, int kind) const;
  int GetFirstKeyboardJoin(LPTSTR buf, int size, int category) const;
  // Pass the category given to GetFirstKeyboardJoin on each step; it is handed in anew every time
  // and nothing in this class remembers it.
  int GetNextKeyboardJoin(LPTSTR buf, int size, int category) const;
  int GetKeyboardJoinValue(LPCTSTR name, int category) const;
  BOOL GetKeyboardJoinDescription(LPTSTR buf, int size, int join, int kind) const;
  int GetResAnalogFlag(int join) const;
  BOOL GetResAnalogValue(int join, LPTSTR buf, int size) const;
  int GetFeedbackType() const;

  // ---- Pages, sizes, outputs, special pages --------------------------------------
  DWORD GetMaxPageSize() const;
  DWORD GetNextMaxPageSize() const;
  BOOL AllowChangePageSize() const;
  // The default size is a promise by the caller: leaving it out says that the buffer has room for
  // PNL_TEXT_SIZE characters. With a smaller buffer pass its real size, since the compiler cannot
  // notice the difference. The same holds for the other members with a default size.
  BOOL GetRealPageSize(LPCTSTR name, LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetFirstResolution(LPTSTR buf, int size) const;
  BOOL GetNextResolution(LPTSTR buf, int size) const;
  BOOL GetRefreshRate(LPCTSTR resolution, LPTSTR buf, int size) const;
  int GetRefreshRateIndex(LPCTSTR resolution, LPCTSTR rate) const;
  // One size covers both buffers. If they differ in length, pass the shorter one's.
  BOOL GetResolutionAndRateFromIndex(int index, LPTSTR resolution, LPTSTR rate, int size = PNL_TEXT_SIZE) const;
  BOOL GetFirstClipPosition(LPTSTR buf, int size) const;
  // The caller supplies an index here, whereas GetNextResolution takes none. The two forms of walk
  // need different loops, so one cannot be copied from the other unchanged.
  BOOL GetNextClipPosition(LPTSTR buf, int size, int index) const;
  BOOL GetClipPosition(int value, LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  int GetClipPositionValue(LPCTSTR name) const;
  BOOL GetFirstMousePointerName(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetNextMousePointerName(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetMousePointerName(int value, LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  int GetMousePointerValue(LPCTSTR name) const;
  BOOL GetWinLayout() const;
  BOOL GetPopupWindows() const;
  int GetPopupWindowSize() const;
  BOOL IsPopupWinAllowSubref() const;
  BOOL HasSystemBar() const;
  BOOL GetSystemBarTemplateName(LPTSTR buf, int size) const;
  BOOL GetDSWTemplateName(LPTSTR buf, int size) const;
  int GetPageGroupType() const;
  int HasPageTitle() const;
  // name: a template name, or null for the panel's own page template.
  BOOL GetPageTemplate(LPTSTR buf, int size, LPCTSTR name = nullptr) const;
  int GetPagelayout(LPTSTR buf, int size, int index, int kind) const;
  int GetPagelayoutIndex(LPCTSTR name) const;
  BOOL GetPagelayoutFromIndex(LPTSTR buf, int size, int index) const;
  BOOL GetPagelayoutDescription(LPTSTR buf, int size, int index) const;
  BOOL GetPagelayoutImageName(LPTSTR buf, int size, int index) const;
  BOOL GetPagelayoutSubpages(LPTSTR buf, int size, LPCTSTR name) const;
  int GetMaxPages(int layoutIndex) const;
  int GetMaxListItem(int layoutIndex) const;
  BOOL GetBuiltInProjectName(LPTSTR buf, int size) const;
  BOOL GetCompileBuiltInObjData(CompileBuiltInObjData* data) const;
  BOOL GetTheme(LPTSTR buf, int size) const;
  int HasPadArea() const;
  BOOL GetFirstPadType(LPTSTR buf, int size) const;
  BOOL GetNextPadType(LPTSTR buf, int size) const;
  BOOL GetPadType(int value, LPTSTR buf, int size) const;
  int GetPadAnalogValue(LPCTSTR name) const;
  // The pad type stands between the buffer and its size, while GetCommType takes the buffer after
  // the pad. If both are writable char arrays, exchanging them compiles and the answer would be
  // written over the pad name. Keep the same pad through the whole walk with GetNextComm.
  BOOL GetFirstComm(LPTSTR buf, LPCTSTR pad, int size) const;
  BOOL GetNextComm(LPTSTR buf, LPCTSTR pad, int size) const;
  BOOL GetCommType(int index, LPCTSTR pad, LPTSTR buf, int size) const;
  // Method first, then pad. Both are plain strings, so the compiler does not catch them in the
  // wrong order.
  int GetCommIndex(LPCTSTR method, LPCTSTR pad) const;
  int GetPadareaCommProp(LPCTSTR method, LPCTSTR pad, int which) const;
  int GetRemoteOperationName(LPTSTR buf, int size, int index, int kind) const;
  BOOL GetRemoteOperationNameFromIndex(LPTSTR buf, int size, int index, int kind) const;
  int GetRemoteOperationIndex(LPCTSTR name, int kind) const;
  int GetAndroidOffsetFromPageSize(int width, int height) const;
  BOOL GetFirstAndroidPageSize(LPTSTR buf, int size) const;
  BOOL GetNextAndroidPageSize(LPTSTR buf, int size, int index) const;
  BOOL GetFirstAndroidName(LPTSTR buf, int size) const;
  BOOL GetNextAndroidName(LPTSTR buf, int size, int index) const;
  int GetAndroidIndexFromName(LPCTSTR name, int orientation) const;
  BOOL GetAndroidNameFromIndex(LPTSTR buf, int size, int index) const;
  BOOL GetAndroidPageSize(LPTSTR buf, int size, int index, int orientation) const;
  int GetAndroidNameFromPageSize(LPTSTR buf, int size, int width, int height) const;
  BOOL IsFixedAndroidSize(int index) const;
  BOOL GetFirstAndroidDevice(LPTSTR buf, int size) const;
  BOOL GetNextAndroidDevice(LPTSTR buf, int size, int index) const;

  // ---- Display list, memory, compile helpers -------------------------------------
  int GetMaxDisplayListSize() const;
  int GetDisplayListSize(LPCTSTR path) const;
  BOOL GetMemoryMsg(LPTSTR buf, int size) const;
  int IsNeedPreRender() const;
  int GetEmbeddedAppMemoryUsage(int type) const;
  int GetFontScaleLevel() const;
  BOOL GetOneTimeFontPath(LPTSTR buf, int size) const;
  BOOL GetKeyclickFileName(LPTSTR buf, int size) const;

  // ---- Object properties ---------------------------------------------------------
  int IsPropSupport(int id, int value, int object) const;
  // Compare the result with a definite value instead of using it as a condition. These support
  // questions return int, and where a call answers -1 for an unlisted property, if (...) would
  // take that as yes. The order id, value, object is also unchecked, all three being ints.
  int IsLimitedObjPropSupport(int id, int value, int object) const;
  int GetPropsSupportForPrj(int id, int value) const;
  int GetPropValue(int propertyClass, int index) const;
  int GetPropInitialValue(int id, LPTSTR buf, int size, int object, int mode) const;
  BOOL GetPropString(int id, int selector, LPTSTR buf, int size, int object) const;
  int GetObjPropCount(int object) const;
  BOOL GetObjPropData(PanelPropertyRecord* record, int index) const;
  BOOL GetObjProps(int object, int group, LPTSTR buf, int size, int code) const;
  int GetPropSignal(int id) const;
  int GetPropIO(int id) const;
  int GetPropSynchronize(int id) const;
  BOOL GetPropertyName(int id, LPTSTR buf, int size) const;
  BOOL GetPropertyShortName(int id, LPTSTR buf, int size) const;
  BOOL GetPropDescription(int id, LPTSTR buf, int size) const;
  int GetObjectsHelpID() const;
  BOOL IsNewFormat() const;
  int GetFirstObjectID() const;
  // Returns the id itself instead of filling a buffer, and takes no argument, so the place in the
  // walk lies outside the caller's view. To test a single id, IsObjectIDInList needs no loop.
  int GetNextObjectID() const;
  int GetObjectID(LPCTSTR typeName) const;
  BOOL IsObjectIDInList(int objectID) const;
  int GetObjMaxNumber(int type, int pageKind, int device) const;
  int GetControlsMaxNumber(LPCTSTR control, int pageKind) const;
  int AllowAddControl(LPCTSTR control) const;
  BOOL GetControlMsg(LPTSTR buf, LPCTSTR control, int size = PNL_MSG_SIZE) const;
  BOOL IsSupportZOrder() const;
  BOOL GetZOrderMsg(LPTSTR buf, int size) const;

  // ---- Fonts ---------------------------------------------------------------------
  int GetNumberBuiltInFontDetail() const;
  BOOL GetFirstBuiltInFontDetail(LOGFONTA* font) const;
  BOOL GetNextBuiltInFontDetail(LOGFONTA* font, int index) const;
  int GetBuiltInFontDetailMinID() const;
  int GetBuiltInFontDetailMaxID() const;
  // The argument is an id, although the name speaks of an index. Its bounds come from
  // GetBuiltInFontDetailMinID and GetBuiltInFontDetailMaxID; do not derive them from
  // GetNumberBuiltInFontDetail, which is a count.
  BOOL GetBuiltInFontFromIndex(int id, LOGFONTA* font) const;
  int GetBuiltInFontIndex(LPCTSTR face) const;
  int GetBuiltInFontFirmwareVersion(LPCTSTR face) const;
  int GetMaxAllowedNumFonts() const;
  BOOL IsLimitedFontPanel() const;
  int IsFontInSystem(LPCTSTR face, int charSet) const;
  int GetSimilarFontName(LPTSTR buf, int size, LPCTSTR face) const;
  BOOL GetFirstFontName(LPTSTR buf, int size) const;
  BOOL GetNextFontName(LPTSTR buf, int size, int index) const;
  BOOL GetFirstSupportFont(LPTSTR buf, int size) const;
  BOOL GetNextSupportFont(LPTSTR buf, int size, int index) const;
  BOOL GetCompileFontName(LPTSTR buf, int size, LPCTSTR face) const;
  // The flag comes before the defaulted size. A call ending in (buf, 32) therefore sets flag to 32
  // and leaves the size at PNL_FONTVER_SIZE, so to state the buffer's size both arguments must be
  // written out.
  int GetFontFirmwareVersion(LPCTSTR face, int charSet, LPTSTR buf, int flag, int size = PNL_FONTVER_SIZE) const;
  int IsNeedCreateQVFON(LPCTSTR face, int textStyle) const;
  BOOL HasLanguagePack() const;
  BOOL HasOldFontTable() const;

  // ---- Effects and transitions ---------------------------------------------------
  int GetEffectType() const;
  int GetTranslucent() const;
  int GetEffectSpeed(int which) const;
  // The second argument is the effect set, not the buffer size. Passing (buf, 64) asks for set 64
  // and still claims PNL_TEXT_SIZE characters of room. The object-effect, image-fill-mode and
  // hard-key text members have the same shape, with set, which or index in that place.
  BOOL GetFirstPageEffectName(LPTSTR buf, int set, int size = PNL_TEXT_SIZE) const;
  BOOL GetNextPageEffectName(LPTSTR buf, int set, int size = PNL_TEXT_SIZE) const;
  BOOL GetPageEffectName(int value, LPTSTR buf, int set, int size = PNL_TEXT_SIZE) const;
  int GetPageEffectValue(LPCTSTR name) const;
  BOOL GetFirstObjectEffectName(LPTSTR buf, int set, int size = PNL_TEXT_SIZE) const;
  BOOL GetNextObjectEffectName(LPTSTR buf, int set, int size = PNL_TEXT_SIZE) const;
  BOOL GetObjectEffectName(int value, LPTSTR buf, int set, int size = PNL_TEXT_SIZE) const;
  int GetObjectEffectValue(LPCTSTR name) const;
  BOOL GetFirstPageFlipEffectName(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetNextPageFlipEffectName(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetPageFlipEffectName(int value, LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  int GetPageFlipEffectValue(LPCTSTR name) const;
  BOOL GetFirstVideoEffectName(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetNextVideoEffectName(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetVideoEffectName(int value, LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  int GetVideoEffectValue(LPCTSTR name) const;
  int GetEffectDir(int value) const;
  int GetEffectDirID(int value) const;
  // The spelling matches the pnl call it answers for; correcting it here alone would break that
  // correspondence and the callers.
  int GetTransitonDir(int dirID, LPCTSTR name) const;
  int GetTransitonDirValue(int dirID, LPCTSTR name) const;
  int GetMinDuration(LPCTSTR name) const;
  int GetMaxDuration(LPCTSTR name) const;
  BOOL GetFirstImageFillModeName(LPTSTR buf, int which, int size = PNL_TEXT_SIZE) const;
  BOOL GetNextImageFillModeName(LPTSTR buf, int which, int size = PNL_TEXT_SIZE) const;
  BOOL GetImageFillModeName(int value, LPTSTR buf, int which, int size = PNL_TEXT_SIZE) const;
  int GetImageFillModeValue(LPCTSTR name, int which) const;
  int GetImageFillModeDefaultValue(int which) const;

  // ---- Hard keys and key navigation ----------------------------------------------
  int GetMaxHardKeys() const;
  int GetHardKeysForPage() const;
  BOOL IsSupportHardButtonJoin() const;
  // Ask for the label per panel instead of assuming a fixed key layout: key 6 is "Power" for panel
  // code 9, and the enter key moves for code 10.
  BOOL GetHardkeyLabel(LPTSTR buf, int index, int size = PNL_TEXT_SIZE) const;
  BOOL GetHardkeyInitialJoin(LPTSTR buf, int index, int size = PNL_TEXT_SIZE) const;
  int GetHardkeyWakeUpValue(int index) const;
  BOOL GetHardKeyImageFileName(LPTSTR buf, int size) const;
  int GetHardButtonMgrPropHelpID() const;
  int GetPrevNavButton() const;
  int GetNextNavButton() const;
  int GetSelectNavButton() const;
  int GetNavigation() const;

  // ---- Images and graphics -------------------------------------------------------
  int GetBitsPerPixel() const;
  BOOL IsSupportPNGFormat() const;
  BOOL IsSupport16BitsGraphic() const;
  BOOL HasDynamicGraphic() const;
  int GetImageID(LPCTSTR file) const;
  BOOL GetImageFileName(LPTSTR buf, int size, LPCTSTR name) const;
  BOOL GetImageFileNameFromID(LPTSTR buf, int size, int id) const;
  int GetBuitInImagesMaxID() const;
  int GetTotalBuitInImages() const;
  int GetBuitInImageDisplayName(LPTSTR buf, int size, int index) const;
  int GetBuiltInImageDisplayNameWithMatchSize(LPTSTR buf, int size, int index, int width, int height) const;
  BOOL GetImageDisplayNameFromFileName(LPTSTR buf, int size, LPCTSTR file) const;
  // Takes the wanted width and height besides the display name, so the name alone is not the whole
  // key. Keep the size with the name when the file has to be found again.
  BOOL GetImageFileNameFromDisplayNameWithMatchSize(LPTSTR buf, int size, LPCTSTR display, int width, int height) const;
  BOOL GetImageFileNameFromDisplayNameWithSubFolder(LPTSTR buf, int size, LPCTSTR display, LPCTSTR subFolder) const;
  BOOL GetImageSubFolder(LPTSTR buf, int size, LPCTSTR name, int which) const;
  BOOL IsImageSubFolder(LPCTSTR label) const;
  BOOL GetImageSize(LPTSTR buf, int size, LPCTSTR name) const;
  BOOL GetBuiltInImageDefaultFolder(LPTSTR buf, int size, int property, int value) const;
  int GetTotalAOFiles() const;
  int GetAOListName(LPTSTR buf, int size, int index, int width, int height) const;
  BOOL IsAoListSupport(LPCTSTR list) const;
  int GetImageVersion(LPCTSTR name) const;

  // ---- Video and sound -----------------------------------------------------------
  BOOL VideoEnabled(int code, LPCTSTR input) const;
  BOOL RGBEnabled() const;
  BOOL IsSupportVideoImage() const;
  BOOL VideoObjHasSourceSelect() const;
  int GetVideoSourceType() const;
  int GetVideoSources() const;
  BOOL GetFirstVideoInputSource(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetNextVideoInputSource(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetVideoInputSource(int id, LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  int GetVideoInputSourceID(LPCTSTR name) const;
  BOOL GetDefaultVideoInputSource(LPTSTR buf, int size) const;
  BOOL GetMotherInputName(int index, LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetDaughterInputName(int index, LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  // Goes from a name to a value, while GetMotherInputName goes from an index to a name. Do not
  // feed the value back as an index unless pnl.h says that they agree.
  int GetMotherInputValue(LPCTSTR name) const;
  int GetDaughterInputValue(LPCTSTR name) const;
  BOOL GetFirstMotherVideoInput(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetNextMotherVideoInput(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetFirstDaughterVideoInput(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetNextDaughterVideoInput(LPTSTR buf, int size = PNL_TEXT_SIZE) const;
  BOOL GetVideoSourceBlackBar() const;
  BOOL GetVideoSourceAspectRatio() const;
  BOOL GetVideoSourceAspectRatioJoin() const;
  BOOL HasVideoSourceSerialJoin() const;
  // Answers yes or no for one input, given by its value; it does not return a join number.
  BOOL GetVideoSourceSerialJoin(int inputValue) const;
  BOOL GetFirstSoundDef(LPTSTR buf, int size) const;
  BOOL GetNextSoundDef(LPTSTR buf, int size, int index) const;
  BOOL HasKeyClick() const;
  BOOL IsSoundOnlyPanel() const;

  // ---- Logic, embedded applications, widgets, help ids ---------------------------
  BOOL LogicEnabled() const;
  BOOL IsSupportLocalLogic() const;
  int IsSupportHoriScrolling() const;
  BOOL IsSupportAnnotation() const;
  int GetFirstEmbedApp() const;
  int GetNextEmbedApp() const;
  BOOL IsValidEmbedApp(int type) const;
  int GetEmbeddedAppWidth(int type) const;
  int GetEmbeddedAppHeight(int type) const;
  BOOL GetEmbeddedAppProps(int type, LPTSTR buf, int size) const;
  int GetEmbeddedAppHelpID(int type) const;
  BOOL IsSupportWidget() const;
  int GetProjectHelpID() const;
  int GetProjectPropHelpID() const;
  int GetPagePropHelpID() const;
  int GetSubpapePropHelpID() const;
  int GetPopupWinHelpID() const;
  int GetSystemHelpID() const;
  int GetWinLayoutPropHelpID() const;

 private:
  // The panel of the name in the loaded database, and the scalars every
  // object asks, found again when the database changed.
  struct Resolution {
    // Tells which loaded database the fields below were taken from. It starts at 0 beside a null
    // panel and zero scalars, so a resolution not yet filled already reads as no panel. A loaded
    // database must not count as generation 0, or it could not be told from that starting state.
    unsigned generation = 0;
    // Borrowed from the loaded database and never freed here. It must not be used after that
    // database is replaced or dropped, which is why it is read through Resolved() and not kept
    // elsewhere.
    const Panel* panel = nullptr;
    // This and the three scalars below are copies belonging to the panel above, so they must be
    // refilled together with it. Updating only the pointer would give one panel's identity with
    // another's codes.
    int code = 0;
    int compiler = 0;
    int display = 0;
    int bitsPerPixel = 0;
  };
  // Members should reach the panel through this call and not read m_resolved directly, which may
  // still describe an earlier database. The result refers to the member itself, so a later
  // question can change it; copy the values needed across a database load.
  const Resolution& Resolved() const;

  // The lasting identity of the reference. Because the name is kept and not just a pointer, a
  // panel type unknown now can become valid once a database that lists it is loaded.
  CString m_name;
  // Mutable so that const questions can refresh it. Copying a reference copies this too, and the
  // generation goes along, so a copy can tell a stale resolution just as the original can. It
  // takes no part in equality.
  mutable Resolution m_resolved;
};

}  // namespace qvpanelcaps
