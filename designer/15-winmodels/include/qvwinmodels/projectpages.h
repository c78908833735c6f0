// The pages of the "Project Properties" sheet without their windows: each
// holds the values its controls show, decides which controls the panel
// gets, and checks what the designer enters. Messages go through the
// program's message box (AppMessageBox).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/types.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvprojectrecords/projectrecords.h"

class CLegend;
class CPrjDoc;
class CPrjProtect;

namespace qv::windows {

class CPrjAdditionalOutputModel;

// Width and height of a size text: the text before and after its first
// lowercase "x" (spaces stay; the numbers are the leading digits).
void SplitSizeText(const CString& text, CString& width, CString& height);

// ---- "Design" ------------------------------------------------------------------------------
inline constexpr const char kNegativePageSize[] = "Page size is negative. The new page size did not saved.";
inline constexpr const char kProtectedJoin[] = "Join %d is protected join";
inline constexpr const char kResolutionWidthRange[] = "Page width should be between 320-1920\n";
inline constexpr const char kResolutionHeightRange[] = "Page height should be between 240-1200 \n";
inline constexpr const char kResolutionRateRange[] = "Refresh rate should be between 23-85";

class CProjectDesignPageModel {
 public:
  CProjectDesignPageModel();
  ~CProjectDesignPageModel();
  // How the page size is chosen: two editable boxes offering the panel's
  // maximum sizes, one list of the sizes, the panel's one size, or a list
  // of phone and tablet devices with their orientation.
  enum class SizeMode { kList, kMultiResolution, kFixed, kDevice };

  // Stores the document; the background colours start white, the page's
  // colour options 0 and the subpage's 2 (the command then fills them).
  void SetDocument(CPrjDoc* document);
  int GetPageWidth() const;
  int GetPageHeight() const;

  // The background colours' pickers ("Page..." and "Subpage..."): the
  // colour and its option word the picker starts from, and the colour
  // kinds it offers (a subpage may be transparent, except on panel code 2).
  struct ColourPick {
    COLORREF colour = 0;
    WORD options = 0;
    WORD offered = 0;
  };
  ColourPick PageColourPick() const;
  ColourPick SubpageColourPick() const;
  // The colour and option word the picker gave back; on panel code 2 the
  // subpage's word loses its transparent bit.
  void TakePageColour(COLORREF colour, WORD options);
  void TakeSubpageColour(COLORREF colour, WORD options);

  // The page's controls for the panel (the panel model is current).
  void OnInitDialog();
  // The return join typed: taken when the check lets it (else the
  // previous join stays); false when refused.
  bool OnReturnJoinEditChange(const CString& text);
  // "Auto": the next free digital join from the present one.
  void OnAutoReturnJoin();
  // The join map opened from the return-join box (its drop-down): the
  // digital joins with the box's join chosen; a refused join brings the
  // previous one back.
  void PickReturnJoin(qv::objdialogs::IJoinComboBox* box);
  // The check of a return join: a protected join is refused with its
  // warning (silently while the configuration tool is connected).
  bool CheckReturnJoin(int join) const;
  // The commit step on OK (the fields read from the controls first).
  void ApplyChanges();
  // The size list's selection changed: a device's size in device mode;
  // otherwise, on resolution-list panels, the custom controls and the
  // refresh rates follow the entry.
  void OnPageSizeSelChange(int row);
  // "Confirm" of the custom resolution: the X, Y and refresh rate checked
  // (one warning names what is out of range); false when refused.
  bool OnConfirmCustomSetting();
  // The output-resolution box (window-layout panels), the refresh-rate
  // box, the mouse pointer and remote wake boxes chose a row.
  void OnOutputResolutionSelChange(int row);
  void OnRefreshRateSelChange(int row);
  void OnMousePointerSelChange(int row);
  void OnRemoteWakeSelChange(int row);
  // "Portrait" (0) and "Landscape" (1) of a device size.
  void SetOrientation(int orientation);
  // "Additional Output...": gives the dialog the project's resolution,
  // refresh rate and custom size and this page's outputs, which the
  // dialog's OK writes (StoreOutputs).
  void PrepareAdditionalOutputDialog(CPrjAdditionalOutputModel& dialog);

  // Members (filled by the command).
  int showGrid = 0, snapToGrid = 0;
  CString panelTypeName, panelModel;
  CString gridV, gridH;
  int returnJoin = 0;
  CString pageHeight, pageWidth;
  COLORREF pageBackColour = 0x00FFFFFF, subpageBackColour = 0x00FFFFFF;
  WORD pageColourOptions = 0, subpageColourOptions = 2;

  // What OnInitDialog decided.
  SizeMode sizeMode = SizeMode::kFixed;
  std::vector<CString> widthItems, heightItems, sizeItems;
  int sizeSelection = -1;         // of sizeItems
  int maxDigitalJoin = 0;         // the return-join box offers NONE, 1..max
  bool returnJoinEnabled = true;  // off for handheld panels and a protected join
  bool gridEnabled = true;        // off for compiler type 13
  // Panels with clip positions have further video outputs: the page shows
  // "Additional Output..." and edits a copy of the project's three records,
  // which become the project's on OK.
  bool additionalOutputShown = false;
  CPrjMultiOutputList additionalOutputs;
  CString outputResolution, refreshRate;

  // Panels with a resolution list (size type 3): the size list holds the
  // resolutions, the "Output" group shows the configuration (disabled)
  // and the refresh rates; a "Custom Setting" entry shows the X, Y and
  // refresh-rate edits with "Confirm" in place of the rates.
  bool resolutionListMode = true;
  bool outputShown = false;
  CString outputConfig;
  std::vector<CString> outputConfigItems;
  std::vector<CString> refreshRates;
  int refreshSelection = -1;
  bool refreshShown = false;
  bool customShown = false;
  CString customX, customY, customRefreshRate{"60"};
  // Window-layout panels: the output resolution box.
  bool outputResolutionShown = false;
  std::vector<CString> outputResolutionItems;
  int outputResolutionSelection = -1;
  // The mouse pointers and remote wake operations the panel offers.
  std::vector<CString> mousePointers;
  int mousePointerSelection = -1;
  int mousePointer = 0;
  std::vector<CString> remoteWakeOperations;
  int remoteWakeSelection = -1;
  int remoteWake = 0;
  // Device mode (panels with phone and tablet sizes): the size list holds
  // the devices; a fixed device shows its size for the orientation, a
  // custom one takes the width and height typed.
  bool deviceMode = false;
  int deviceIndex = 0;
  int orientation = 1;
  bool customDeviceSize = false;
  CString deviceWidth, deviceHeight;
  // The background colour buttons the panel lets the page set.
  bool pageColourEnabled = true, subpageColourEnabled = true;
  // Panels that open the controller's host name at start.
  int showDefaultUrl = 0;
  CString defaultUrl;

 private:
  bool SetupDeviceSizes(int w, int h);
  void UpdateDeviceSize();
  void FillResolutionList(int w, int h);
  void FillRefreshRates();
  void SelectRefreshRate();
  void ShowCustomSettingControls();
  void FillOutputResolutions();
  void FillMousePointers();
  void FillRemoteWakeOperations();
  CString SelectedSize() const;

  CPrjDoc* m_pDocument = nullptr;
  std::unique_ptr<CLegend> m_mapLegend;
  std::unique_ptr<qv::objdialogs::CJoinPicker> m_returnPicker;
};

// ---- "Information" ----------------------------------------------------------------------------
struct CProjectInfoValues {
  CString projectName, dealer, jobNumber, designer, version, comments;
};

// ---- "Compile" --------------------------------------------------------------------------------
inline constexpr const char kHtmlNameCharacters[] = "/\\|:*?\"<>#";
CString HtmlNameCharactersMessage();

class CProjectCompilePageModel {
 public:
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }
  CPrjDoc* GetDocument() const { return m_pDocument; }
  void OnInitDialog();
  // The targets box for the panel and the simulation mode.
  void FillTargets();
  // A typed HTML page name: refused with its message when it holds a
  // forbidden character (the stored name stays), else stored at once.
  bool SetInitHtmlName(const CString& name);
  bool SetProjectHtmlName(const CString& name);
  void OnSimulationMode(bool on);
  void OnTargetSelChange(const CString& target);
  // The commit step: both names end in ".html".
  void ApplyChanges();
  // Whether OK must be refused: target "Browser", simulation off and the
  // two names equal ignoring case.
  bool HtmlNamesClash() const;
  // The OBJECT tag of the runtime control in the project HTML page.
  static CString ObjectTag(int pageWidth, int pageHeight);
  // The entries text as the advanced dialog holds it (ends in a line break).
  static CString WithLineEnd(const CString& text);

  int outputMode = 0, showCompileLog = 0, zOrder = 0;
  CString target{"Browser"};
  CString initHtmlName{"Main.html"}, projectHtmlName;
  CString entriesBefore, entriesAfter;
  int showToolTips = 0, simulationMode = 0, nativeFonts = 1, osdSelection = 0;
  int kioskMode = 0, rightClickMenu = 1, rightClickSimulation = 1, clickDelay = 1;
  int bothChineseFonts = 0, languagePack = 1;

  // What OnInitDialog decided.
  bool zOrderShown = false, nativeFontsShown = false, simulationShown = false;
  bool webDeployment = false, tooltipsShown = false, outputEnabled = true;
  bool osdShown = false, languagePackShown = false;
  bool targetShown = false, targetEnabled = true;
  std::vector<CString> targets;
  // The HTML controls and "Advanced..." follow the target.
  bool HtmlEnabled() const { return target == "Browser"; }
  bool AdvancedEnabled() const { return !simulationMode && target == "Browser"; }
  bool KioskShown() const;

 private:
  CPrjDoc* m_pDocument = nullptr;
  int m_nCompilerType = 0;
};

// ---- "Page Resize" ------------------------------------------------------------------------------
struct CProjectPageResizeValues {
  int applyToPages = 1;
  int resizeMode = 2;  // 0 reposition, 1 crop, 2 scale
};

// The page's picture of the resize modes: a page with an object, and the
// same page made smaller with the object as the mode leaves it. Its six
// frames go from reposition (0) over scale (2) to crop (5).
struct PageResizePicture {
  static constexpr int kWidth = 106, kHeight = 32;
  static constexpr int kFrames = 6;
  RECT page;  // the page before, and its object
  RECT object;
  RECT smallPage;  // the smaller page, and its object (cut off at the page's edge)
  RECT smallObject;
};
// The still frame of a mode: 0 reposition, 5 crop, 2 scale.
int PageResizeStillFrame(int mode);
// The frames played when the mode changes, in order (the last one stays);
// one frame where the picture jumps; none for the same mode.
std::vector<int> PageResizeFrames(int fromMode, int toMode);
PageResizePicture PageResizeFrame(int frame);

// ---- "Effect" (translucency) -------------------------------------------------------------
struct CTranslucencyValues {
  static constexpr int kMin = 0, kMax = 100, kStep = 10;
  int value = 0;  // percent
};

// ---- "Page Flip Effect" -------------------------------------------------------------------
// The project's default transition of a page flip, for the pages that take
// the project's: the panel library's effect value and the duration in
// hundredths of a second (-1 the panel's default).
struct CPageFlipDefaultValues {
  int effect = 0;
  int duration = -1;
};

// ---- "Fonts" ------------------------------------------------------------------------------
// The panel's built-in fonts and the fonts the designer selects for the
// project, up to the panel's maximum together.
class CProjectFontsPageModel {
 public:
  static constexpr int kBuiltInFonts = 30;
  // The project whose fonts are listed (not owned): its program's screen
  // gives the point sizes.
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }
  // The point size of a font on this screen, without sign.
  int GetPointSize(const LOGFONTA& font) const;
  // "Face (size,Style[,Strikeout][,Underline][,Charset])" and "*" for a
  // built-in font.
  CString Describe(const LOGFONTA& font) const;
  static bool SameFont(const LOGFONTA& a, const LOGFONTA& b);

  // The list for the panel (built-in fonts first) and the labels.
  void OnInitDialog();
  // A font chosen in the font dialog: false (with the message) when the
  // list holds it already or the list is full.
  bool Add(const LOGFONTA& font);
  // The list entry at the index: built-in fonts are not removed.
  bool Remove(int entry);
  bool CanRemove(int entry) const;
  bool CanAdd() const { return static_cast<int>(list.size()) < maxFonts; }
  CString MaxText() const;
  CString RemainingText() const;

  std::vector<LOGFONTA> selected;  // the project's fonts
  int maxFonts = 0;
  std::vector<LOGFONTA> builtIn;
  std::vector<CString> list;  // the list's entries, built-in fonts first

 private:
  bool IsBuiltIn(const LOGFONTA& font) const;

  CPrjDoc* m_pDocument = nullptr;
};

// ---- "Web" and the additional gateways ----------------------------------------------------
// An IPv4 address as its four parts, first part first.
using IpAddress = std::array<BYTE, 4>;
CString IpText(const IpAddress& address);
// "a.b.c.d" with four parts of 0 to 255; nothing for any other text.
std::optional<IpAddress> ParseIp(const CString& text);

class CProjectWebPageModel {
 public:
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }
  void OnInitDialog();
  // The IP ID list: "None", then 03 to FE; the entry of an IP ID and back.
  static std::vector<CString> IpIdEntries();
  int IpIdEntry() const { return ipId == 0 ? 0 : ipId - 2; }
  void OnIpIdSelected(int entry);
  // "Apply to All Pages", and the page's step on OK (panel code 4 only):
  // every page but the sound manager's takes the project's IP settings.
  void ApplyToPages();
  void OnOK();

  int virtualFeedback = 0;
  int ipId = 0;
  IpAddress address{};
  CString hostName;
  int dhcp = 0;
  DWORD port = 0;
  IpAddress gatewayAddress{};
  CString gatewayHostName;
  int gatewayDhcp = 0;
  DWORD gatewayPort = 0;
  std::vector<CString> aliases, addresses, ports;
  CString defaultGateway;

  // What OnInitDialog decided.
  bool portShown = true, virtualFeedbackShown = true, applyShown = true;
  bool gatewayAddressShown = false, additionalShown = true, gatewayEnabled = true, gatewayDhcpRule = true;

 private:
  CPrjDoc* m_pDocument = nullptr;
  int m_nPanelCode = 0;
};

// "Additional Gateways": the gateways as three lists of equal length.
inline constexpr const char kAliasEmpty[] = "Alias could not be empty";
inline constexpr const char kAddressEmpty[] = "IP Address could not be empty";
inline constexpr const char kAliasExists[] = "This Alias alreay exist.";
class CGatewaysModel {
 public:
  struct Gateway {
    CString alias, address, port;
    bool isDefault = false;
  };
  int Count() const { return static_cast<int>(aliases.size()); }
  Gateway At(int index) const;
  int Find(const CString& alias) const;  // exactly; -1 for none
  // "Add": refused with its message (no alias, a blank address, an alias
  // that exists); an empty port is the controller's port. The default
  // check box makes the alias the default one.
  bool Add(const CString& alias, const std::optional<IpAddress>& address, const CString& port, bool isDefault);
  // "Remove": the first gateway of the alias; the default alias stays.
  void Remove(const CString& alias);
  // "Edit": the gateway taken out to be entered again.
  std::optional<Gateway> Edit(const CString& alias);

  std::vector<CString> aliases, addresses, ports;
  CString defaultAlias;
};

// ---- "Pad Area" (more than two pad areas) --------------------------------------------------
// The pad areas one at a time: each its pad type, communication method,
// serial join and device ID; the lists and which controls the chosen
// method uses come from the panel.
class CPadAreaPageModel {
 public:
  struct Area {
    int padType = 0, commMethod = 0, serialJoin = 0, deviceId = 0;
  };
  // The device IDs offered: "03" to "FE" (entry + 3).
  static std::vector<CString> DeviceIdEntries();

  void OnInitDialog();
  // "Pad Area:" chose another area: the shown values go into the entry
  // left and the chosen one is shown.
  void OnAreaSelected(int index);
  void OnTypeSelected(const CString& name);
  void OnCommSelected(const CString& name);
  void OnDeviceSelected(int entry) { shown.deviceId = entry + 3; }
  // The serial join typed ("None" and no number are 0).
  void OnSerialJoinText(const CString& text);
  // The entries with the shown values in the current one (read on OK).
  std::vector<Area> Result() const;

  std::vector<Area> areas;
  Area shown;
  int current = 0;
  // One area of the page of two pad areas: a device ID that is not
  // offered is shown with no entry chosen, and a new pad type leaves the
  // serial-join box and the device-ID list as they were when the panel
  // does not say which the method uses.
  bool fixedArea = false;

  // What the controls show for the shown area.
  std::vector<CString> areaEntries, types, comms;
  int typeSelection = -1, commSelection = -1, deviceSelection = -1;
  bool commEnabled = false, serialEnabled = false, deviceEnabled = false;

 private:
  CString TypeName() const;
  void FillComms();
  void ApplyRules(bool typeChanged);
};

// ---- "Pad Area" (two pad areas) ------------------------------------------------------------
// The panel's two pad areas side by side, each edited by itself; the
// values are the project's two fixed pad areas (pad type, communication
// method, serial join, device ID).
class CProjectPadPageModel {
 public:
  using Area = CPadAreaPageModel::Area;
  CProjectPadPageModel() {
    for (CPadAreaPageModel& pad : pads) {
      pad.fixedArea = true;
      pad.areas.push_back({0, 0, 0, 3});
    }
  }
  void SetPadArea(int index, const Area& area) { pads[index].areas.assign(1, area); }
  Area GetPadArea(int index) const { return pads[index].Result().front(); }
  void OnInitDialog() {
    for (CPadAreaPageModel& pad : pads) pad.OnInitDialog();
  }
  // The serial joins offered: "None", then 1 to the panel's highest.
  static std::vector<CString> SerialJoinEntries();

  CPadAreaPageModel pads[2];
};

// ---- "Hard Keys" (project level, or a page's) ------------------------------------------------
class CHardKeysPageModel {
 public:
  struct Key {
    CString label, pageFlip, join, templateData;
    int useProject = 0;  // a page's key takes the project's key (page level)
    // How the page the key flips to comes in (panel code 8): 0 replace,
    // 1 left to right, 2 right to left, 3 top to bottom.
    int scroll = 0;
  };
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }
  // The page of the page's own keys: its flips leave it out, and the two
  // "Use Project Setting" boxes show.
  void SetPageLevel(const CString& pageName) {
    m_bProjectLevel = false;
    m_strPageName = pageName;
  }
  bool ProjectLevel() const { return m_bProjectLevel; }
  void OnInitDialog();
  // The join text a key shows: its own, else the panel's initial join or
  // its number, "NONE" for none.
  CString JoinShown(int key) const;
  void OnKeySelected(int key);
  void OnPageFlipSelected(const CString& flip);
  // The typed join: its leading number, "NONE" for 0 or less.
  void OnJoinText(const CString& text);
  // "Auto": from the project's next free digital join on, the first that
  // no key of the page uses ("NONE" when none is left).
  void OnAutoJoin();
  void OnTemplateText(const CString& text);
  // A scroll button of the current key (0 to 3, in the buttons' order).
  void OnScroll(int value);
  // "Use Project Setting For All Buttons" and "... For This Button": the
  // flags follow the boxes; a ticked box copies the project's key(s).
  void OnAllKeys(bool on);
  void OnThisKey(bool on);
  // The key's page flip, join box, Auto and template data; the this-key box.
  bool KeyControlsEnabled() const;
  bool ThisKeyEnabled() const { return !allKeys; }
  // The project's press join, page flip and template data into the key
  // (every key for an index of the key count or more); the project gets
  // its keys first when it has none.
  void CopyProjectSettings(int key);

  std::vector<Key> keys;
  int current = 0;
  bool allKeys = false;  // the page uses the project's keys (page level)
  // What OnInitDialog decided.
  std::vector<CString> keyNames, pageFlips;
  bool hasJoins = false;
  bool scrollShown = false;  // the four scroll buttons (panel code 8)

 private:
  // A page's key that follows the project, by the page's box or its own.
  bool CopyRuleApplies() const { return !m_bProjectLevel && (allKeys || CurrentUsesProject()); }
  bool CurrentUsesProject() const {
    return current >= 0 && current < static_cast<int>(keys.size()) && keys[static_cast<size_t>(current)].useProject;
  }

  CPrjDoc* m_pDocument = nullptr;
  bool m_bProjectLevel = true;
  CString m_strPageName;
  DWORD m_nVersion = 0;
  int m_nCompilerType = 0;
};

// ---- "Status Report" ---------------------------------------------------------------------------
// The four analog joins on which the panel reports its state, each typed
// into a join picker or picked from the join map, and the heartbeat
// interval the page carries without showing it.
class CHeartBeatPageModel {
 public:
  enum Group { kConnection, kAnnotation, kOtherErrors, kScreenCapture, kGroups };
  static constexpr int kComboIds[kGroups] = {1385, 1386, 1387, 1388};
  CHeartBeatPageModel();
  ~CHeartBeatPageModel();
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }
  // The interval in seconds, kept as a step of 5 (5 to ...; 32 keeps 30).
  int GetInterval() const { return intervalIndex * 5 + 5; }
  void SetInterval(int seconds) { intervalIndex = seconds / 5 - 1; }
  // The pickers on the four boxes; which groups the panel offers.
  void OnInitDialog(qv::objdialogs::IJoinComboBox* combos[kGroups]);
  void OnEditChange(Group group);
  // A press into the group's box picks from the join map.
  void PickFromJoinMap(Group group);

  int joins[kGroups] = {};
  int intervalIndex = 5;
  bool annotationEnabled = true, screenCaptureEnabled = true;

 private:
  CPrjDoc* m_pDocument = nullptr;
  std::unique_ptr<CLegend> m_legends[kGroups];
  std::unique_ptr<qv::objdialogs::CJoinPicker> m_pickers[kGroups];
};

// ---- "Video Input Source" ----------------------------------------------------------------------
// Eight video inputs, odd ones on the mother board and even ones on the
// daughter board above them; a daughter input follows its mother input
// while that one is "NONE".
class CVideoSourcePageModel {
 public:
  static constexpr int kInputs = 8;
  // The page's values (the first n given, the rest 0).
  void SetInputValues(int count, const int* values);
  void OnInitDialog();
  // Input k (1 to 8) chose the list position.
  void OnSelChangeInput(int input, int position);
  const std::vector<CString>& Names(int input) const { return input % 2 ? mother : daughter; }

  std::vector<int> values;  // one per input of the panel
  std::vector<CString> mother, daughter;
  int selection[kInputs] = {};
  bool enabled[kInputs] = {true, true, true, true, true, true, true, true};

 private:
  int Value(int input) const;
  int FindInputName(int input) const;
  void UpdateInputPairs(int mother);
};

// ---- "Hard Keys" of handheld remotes -----------------------------------------------------------
// The remote's four bottom keys: a label and a page jump each.
class CHandheldKeysPageModel {
 public:
  static constexpr int kKeys = 4;
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }
  // The jump lists ("(None)" and the project's pages); a jump to no page
  // becomes "None", a label "No Lable" shows empty.
  void OnInitDialog();
  int JumpSelection(int key) const;
  void OnJumpSelected(int key, int entry);

  CString labels[kKeys], jumps[kKeys];
  std::vector<CString> pages;

 private:
  CPrjDoc* m_pDocument = nullptr;
};

// ---- "Display Output" ------------------------------------------------------------------------
// The output the panel shows by default, unless an analog join chooses it.
class CDisplayOutputPageModel {
 public:
  static constexpr int kJoinCombo = 1580;
  static const std::vector<CString>& Outputs();
  CDisplayOutputPageModel();
  ~CDisplayOutputPageModel();
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }
  void OnInitDialog(qv::objdialogs::IJoinComboBox* combo);
  void OnEditChange();
  void PickFromJoinMap();
  bool OutputEnabled() const { return analogJoin == 0; }

  int analogJoin = 0;
  int defaultOutput = 0;

 private:
  CPrjDoc* m_pDocument = nullptr;
  std::unique_ptr<CLegend> m_legend;
  std::unique_ptr<qv::objdialogs::CJoinPicker> m_picker;
};

// ---- "RF" / "RF/IR" --------------------------------------------------------------------------
// The remote's RF ID (a multiple of 16) or, on the ZLT-1000C, its IR ID
// (0 or 1, kept with bit 0x8000).
class CProjectRfPageModel {
 public:
  static constexpr int kIrBit = 0x8000;
  void OnInitDialog(const CString& panelType);
  void OnSelect(int entry);
  void OnRf();
  void OnIr();
  // The value as the project keeps it.
  int GetIdValue() const { return mode == 1 ? value | kIrBit : value; }

  int value = 0;
  int mode = 0;  // 0 RF, 1 IR
  bool modesShown = false;
  std::vector<CString> entries;
  int selection = -1;
  CString label{"RF ID:"};

 private:
  void FillRf();
  void FillIr();
  void Select();
};

// ---- "Keyboard" -------------------------------------------------------------------------------
struct CKeyboardValues {
  int include = 0;
  int serialJoin = 0;
};

// ---- "Protection" ---------------------------------------------------------------------------
inline constexpr const char kPasswordInvalid[] = "Entered password is invalid.";
inline constexpr const char kPasswordsDiffer[] =
    "The passwords entered do not match. Type the new password in both fields";
inline constexpr const char kPasswordNotSet[] = "The password could not be set; the project keeps its password.";
inline constexpr const char kPasswordFirst[] = "A password must be set before activating this feature.";
inline constexpr const char kProtectionActive[] = "Project Protection is currently Active.";
inline constexpr const char kProtectionInactive[] = "Project Protection is not currently active.";

// The two password dialogs as the protection asks them: nothing for Cancel.
struct PasswordChange {
  CString oldPassword, newPassword, confirmPassword;
};
class IPasswordDialogs {
 public:
  virtual ~IPasswordDialogs() = default;
  // "Password".
  virtual std::optional<CString> AskPassword() = 0;
  // "Set Password" (the old password disabled with noOld); the dialog
  // stays open until the new and confirm texts match or the designer
  // cancels.
  virtual std::optional<PasswordChange> AskNewPassword(bool noOld) = 0;
};
// "Set Password": whether the two new texts may close the dialog (with the
// message when they differ).
bool PasswordsMatch(const PasswordChange& change);

// Asks for the password (verify) or a new one (change) on the record in
// the dialogs given (null: the question is cancelled): true on success; a
// wrong password shows its message.
bool QueryPassword(CPrjProtect& record, bool change, IPasswordDialogs* dialogs);
// Sets the record's active flag, asking the password first with verify.
bool SetProtectionActive(CPrjProtect& record, bool active, bool verify, IPasswordDialogs* dialogs);

class CProjectProtectPageModel {
 public:
  void SetDocument(CPrjDoc* document) { m_pDocument = document; }
  // The password dialogs of the sheet that shows the page (not owned;
  // without them every password question is cancelled).
  void UsePasswordDialogs(IPasswordDialogs* dialogs) { m_passwords = dialogs; }
  void OnInitDialog();
  // The check box clicked: the new state the check box shows.
  void OnProtectionActive();
  void OnSetPassword();
  // The commit step on OK: the six ranges into the record.
  void CommitRanges();
  CString CheckText() const { return active ? kProtectionActive : kProtectionInactive; }

  int active = 0;
  int digitalMin = 0, analogMin = 0, digitalMax = 0, analogMax = 0, serialMin = 0, serialMax = 0;
  bool rangesReadOnly = false;
  bool digitalEnabled = true, analogEnabled = true, serialEnabled = true;

 private:
  CPrjDoc* m_pDocument = nullptr;
  IPasswordDialogs* m_passwords = nullptr;
};

}  // namespace qv::windows
