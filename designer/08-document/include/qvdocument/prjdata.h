// CPrjData: the settings of one project (panel type and page size, grid,
// project texts, controller and gateway connection, web-page texts, compile
// settings, fonts and colour tables, hard keys, interlock and sequence
// groups, handheld-remote data and handheld-panel settings, and the
// project's record lists). The project document embeds one. Its archive
// record is a file format: order, widths, defaults and version gates are
// fixed.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "qvpanelcaps/panelref.h"
#include "qvcore/controlsystem.h"
#include "qvarchive/archive.h"
#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/logfont.h"
#include "qvcore/object.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvdocument/hardkeys.h"
#include "qvdocument/videoinput.h"
#include "qvobjects/projectapps.h"

class CPrjDoc;

// An interlock group as the project file carries it.
struct CInterlockGroup {
  CString m_strName;
  CWordArray m_joins;
};

// A sequence group as the project file carries it.
struct CSequenceGroup {
  int m_nGroupJoin = -1;
  CString m_strItems;
};

// The handheld remote's device and macro banks.
struct CRemoteData {
  static constexpr int kDevices = 20;
  static constexpr int kNamesPerDevice = 40;
  static constexpr int kLearnedPairs = 76;
  static constexpr int kMacros = 50;
  struct Device {
    CString label{"     "};
    int pageCount = 0;
    std::array<CString, kNamesPerDevice> names;
    std::array<int, kLearnedPairs * 2> learned;
  };
  struct Macro {
    CString label{"     "};
    int values[2] = {-1, -1};
  };
  CRemoteData();
  // The remote RF id, 2, 1, 19, the device-bank count and the macro-bank count.
  int header[6] = {1, 2, 1, 19, 2, 0};
  std::array<Device, kDevices> devices;
  std::array<Macro, kMacros> macros;
};

class CPrjData : public CObject {
  DECLARE_SERIAL(CPrjData)
 public:
  CPrjData();
  CPrjData(const CPrjData&) = delete;
  CPrjData& operator=(const CPrjData&) = delete;
  // Detaches every hard key from its Kelvo Graphics id (leaving the
  // document's map alone), then frees what the record owns.
  ~CPrjData() override;

  void Serialize(CArchive& ar) override;
  // Copies the settings of another record (see the list of exceptions in
  // the definition) and returns this record.
  CPrjData& CopyFrom(const CPrjData& other);
  // Takes another project's settings (sizes, page and browser texts,
  // flags, additional outputs) and keeps what makes this project its own:
  // panel type, record build, project information, GUID and the texts of
  // the program that saved it. Hard keys and their lists are taken only
  // when both records are of the same panel type.
  CPrjData& CopySettingsFrom(const CPrjData& other);
  // Stores the owning document and hands it to the hard keys and lists.
  void SetOwner(CPrjDoc* document);
  CPrjDoc* GetOwner() const { return m_pOwner; }
  // The panel the record asks about: its document's, else that of its own
  // panel type.
  const qvpanelcaps::PanelRef& GetPanel() const;
  // The values a new record takes from its panel: the page keys of the
  // handheld panels are its navigation buttons.
  void ApplyPanelDefaults(const qvpanelcaps::PanelRef& panel);

  // Rebuilds the project's hard-key array for the stored key count.
  void ResetHardKeys();
  void ApplyHardKeyWakeUp();
  // Frees the interlock (sequence) array and makes one new element per
  // group of the stored count.
  void AllocInterlockGroups();
  void AllocSequenceGroups();

  // The project defaults of new projects (section "ProjectDefaults").
  BOOL ReadProjectDefaults(const CString& iniPath);
  BOOL WriteProjectDefaults(const CString& iniPath) const;
  // The colour picker's custom colours, per user ("CustomColors").
  BOOL LoadCustomColors();
  BOOL SaveCustomColors() const;

  // ---- Layout -------------------------------------------------------------
  int m_bGridVisible = 1;
  int m_nPageWidth = 640, m_nPageHeight = 480;
  int m_nGridX = 32, m_nGridY = 32;
  int m_bSnapToGrid = 0;
  CString m_strPanelType;
  int m_nVersion = 0;  // the record's build number
  // ---- Page defaults ----------------------------------------------------------
  COLORREF m_crPageBack = 0x00FFFFFF;
  WORD m_wPageBack = 0;
  COLORREF m_crSubpageBack = 0;
  WORD m_wSubpageBack = 2;
  // ---- Project information ----------------------------------------------------
  CString m_strJobNumber;
  // Dealer, designer, project name, version, comments, and the project
  // owner that the configuration tool keeps (shown nowhere).
  CString m_strProjectText[6];
  // The configuration tool's texts of the project: its owner, and the name
  // under which the designer is told about the tool (the savior, kept in
  // the string that follows the interlock names). Empty in a new project;
  // saved with the project file.
  const CString& GetProjectOwner() const { return m_strProjectText[5]; }
  void SetProjectOwner(const CString& owner) { m_strProjectText[5] = owner; }
  const CString& GetSavior() const { return m_strSavior; }
  void SetSavior(const CString& name) { m_strSavior = name; }
  int m_nReturnJoin = 0;
  int m_nDigitalJoin2 = 0, m_nDigitalJoin3 = 0, m_nDigitalJoin4 = 0;
  int m_nKeyboardSerialJoin = 0, m_bKeyboard = 0;
  int m_nConnectJoin = 0, m_nAnnotationJoin = 0, m_nErrorJoin = 0, m_nCaptureJoin = 0;
  // ---- Controller connection --------------------------------------------------
  int m_bVirtualFeedback = 0;
  BYTE m_nIPID = 3;
  BYTE m_address[4] = {0, 0, 0, 0};
  CString m_strHostName;
  int m_bDHCP = 0;
  DWORD m_nPort = qv::kDefaultControllerPort;
  // ---- Gateway ----------------------------------------------------------------
  BYTE m_gatewayAddress[4] = {0, 0, 0, 0};
  DWORD m_nGatewayPort = qv::kDefaultControllerPort;
  CString m_strGatewayHostName;
  int m_bGatewayDHCP = 0;
  CStringArray m_gatewayAliases, m_gatewayAddresses, m_gatewayPorts;
  CString m_strDefaultGateway;
  // ---- Target and web page ------------------------------------------------------
  CString m_strTargetMode{"Browser"};
  int m_bSimulationMode = 0;
  CString m_strStartPage{"Main.html"};
  CString m_strWebText[5];  // last Save As path, page head, page tail, two more
  // ---- Compile settings ---------------------------------------------------------
  int m_bShowToolTips = 0, m_bKioskMode = 0, m_bRightClick = 0, m_bRightClickSimulation = 0;
  int m_nRightClickDelay = 1;
  int m_nHeartbeat = 5;
  CString m_strNetworkMessage{"Experiencing network connectivity problems."};
  int m_nOSDType = 0, m_nMousePointer = 0, m_nTranslucency = 0;
  int m_bBuildBothFonts = 0, m_bAssumeLanguagePack = 0;
  CString m_strRefreshRate{"60"}, m_strDisplayConfig{"1x1"}, m_strResolution;
  int m_firstOutput[2] = {0, 0};
  int m_nDisplayOutputJoin = 0;
  BYTE m_nDefaultDisplayOutput = 0;
  int m_nRFID = 16;
  int m_nSubpageZOrder = 0;
  int m_bNativeFonts = 1;
  // ---- Annotation defaults ------------------------------------------------------
  CString m_strFontName[7];
  int m_nFontSize[7];
  DWORD m_colors[9];
  DWORD m_fillColors[9];
  int m_nLineThickness[7];
  // ---- Pad areas 1 and 2 (type, communication, serial join, device id) --------
  int m_padAreas[2][4] = {};
  // ---- Transitions, colours, misc -------------------------------------------------
  int m_nDefaultTransition = 0;
  int m_nDefaultTransitionTime = -1;
  DWORD m_customColors[16];
  int m_nTreeSortMode = 1;
  int m_b16BitGraphics = 0;
  int m_bResizeApplyToPages = 1;
  int m_nResizeMode = 2;
  CString m_strSavedWith;
  int m_nAndroidDevice = 0;
  CString m_strGuid;
  CString m_strPreviewPage;
  // ---- Interlock and sequence groups (transfer form of the logic group) ---------
  int m_nInterlockCount = 0;
  std::vector<CInterlockGroup> m_interlocks;
  int m_nSequenceCount = 0;
  std::vector<CSequenceGroup> m_sequences;
  // ---- Hard keys ------------------------------------------------------------------
  int m_nHardKeyCount = 0;
  HardKeyArray m_hardKeys;  // its size is the allocated length
  CStringArray m_hardKeyLabels, m_hardKeyJumps;
  // ---- Handheld remote --------------------------------------------------------------
  int m_nRemoteRFID = 0;
  int m_nDeviceBanks = 0, m_nMacroBanks = 0;
  int m_bSecondMainPage = 0;
  int m_nFavouritesGroup = 19;
  std::unique_ptr<CRemoteData> m_pRemote;
  // ---- Handheld panel settings (15 ints, in archive order) --------------------------
  int m_handheld[15] = {};
  int m_nRemoteWake = 0;
  // ---- Project fonts -------------------------------------------------------------------
  std::vector<LOGFONTA> m_fonts;  // as many as the project holds (at most the panel's maximum)
  // ---- Always-compile flag (from the application INI at every serialize) ----------------
  int m_bAlwaysCompile = 0;
  CString m_strSavior;
  // ---- Values the record keeps by position only ---------------------------------------
  int m_nRow26 = 1;
  int m_nRow30 = 1;
  CString m_strRow30;
  int m_nRow32[2] = {0, 0};
  CStringArray m_stringList;  // sub-record 9
  // ---- Record lists ------------------------------------------------------------------------
  CEmbedAppList m_embedApps;
  CWidgetList m_widgets;
  CVideoInput m_videoInput;
  CPadAreaList m_padAreaList;
  CPageGroupList m_pageGroups;
  CPrjMultiOutputList m_multiOutputs;
  CAOList m_aoLists;
  CPrjProtect m_protect;

 private:
  void SerializeFields(CArchive& ar);
  void SerializeSubRecords(CArchive& ar);
  void SerializeRemotePart1(CArchive& ar);
  void SerializeRemotePart2(CArchive& ar);
  void ReadAlwaysCompileFlag();
  // The keys' texts and ints of the rows that list them.
  CPrjDoc* m_pOwner = nullptr;            // not owned
  mutable qvpanelcaps::PanelRef m_panel;  // of m_strPanelType, without an owner
};

namespace qv::document {
// The registry key and value of the custom colours.
inline constexpr const char* kSettingsKey = "SOFTWARE\\Norvane Electronics Inc.\\Quorvel Settings";
// The current user's custom settings (values that open options for some
// users, such as the panel ids of "Advanced Battery Saving User"). The
// document and the program read them under this one key.
inline constexpr const char* kCustomSettingKey = "Software\\Norvane Electronics Inc.\\Quorvel\\Custom Setting";
inline constexpr const char* kCustomColorsValue = "CustomColors";
}  // namespace qv::document
