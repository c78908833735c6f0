// The document versions that admit the fields of the project-data and
// page-data records, named for what they add.
//
// These records take their version as an unsigned number (a negative
// version read from a file admits every field), so the gates here compare
// unsigned values; the object and state records have theirs in
// qvmodel/recordform.h.
#pragma once

namespace qv::document {

// A field admitted from `from`: present when the record's version is at
// least that.
constexpr bool Admits(unsigned version, unsigned from) { return version >= from; }
// A field admitted from `from` that builds 5000 to 5004 lack.
constexpr bool AdmitsOutsideGap(unsigned version, unsigned from) {
  return (version >= from && version < 5000) || version > 5004;
}
// A version in [first, end).
constexpr bool InVersions(unsigned version, unsigned first, unsigned end) { return version >= first && version < end; }

namespace since {

// Project data (CPrjData), main record.
namespace project {
inline constexpr unsigned kAddress = 200;                // virtual feedback, IP id, controller address
inline constexpr unsigned kDigitalJoins = 210;           // digital joins 2 to 4
inline constexpr unsigned kSubpageZOrder = 2200;         // subpage z-order
inline constexpr unsigned kInterlocks = 2300;            // pad areas, interlock group names, row 6
inline constexpr unsigned kNativeFonts = 2304;           // native-fonts flag
inline constexpr unsigned kSequences = 2318;             // sequence groups
inline constexpr unsigned kSavedWith = 2400;             // saved-with text, resize choices
inline constexpr unsigned kPreviewPage = 2401;           // preview page
inline constexpr unsigned kTargetMode = 2502;            // target mode, start page, web texts, tool tips,
                                                         // RFID, simulation, port, gateway address
inline constexpr unsigned kHostName = 3100;              // host name, DHCP
inline constexpr unsigned kHardKeys = 3200;              // hard keys (label, join, page flip)
inline constexpr unsigned kTreeSortMode = 3201;          // tree sort mode
inline constexpr unsigned kDisplayOutputJoin = 3202;     // display-output join
inline constexpr unsigned kDefaultDisplayOutput = 3203;  // default display output
inline constexpr unsigned kRemote = 3204;                // remote RFID, device and macro banks, remote part 1
inline constexpr unsigned kAnnotation = 3300;            // annotation fonts, colours, lines; gateway port, host
inline constexpr unsigned kHeartbeat = 3301;             // heartbeat, network message, keyboard
inline constexpr unsigned kStatusJoins = 3304;           // connect, annotation, error and capture joins
inline constexpr unsigned kHardKeyEffects = 3315;        // hard keys' page-flip effects
inline constexpr unsigned k16BitGraphics = 3402;         // 16-bit graphics flag
inline constexpr unsigned kSecondMainPage = 3407;        // second main page, favourites, remote part 2
inline constexpr unsigned kCustomColours = 3502;         // custom colours, refresh rate, display configuration
inline constexpr unsigned kResolution = 3600;            // resolution
inline constexpr unsigned kRow26 = 3603;                 // row 26
inline constexpr unsigned kHardKeyTemplates = 3606;      // hard keys' template data
inline constexpr unsigned kBuildBothFonts = 3704;        // both fonts, translucency, GUID
inline constexpr unsigned kOsdType = 3800;               // on-screen display type
inline constexpr unsigned kMousePointer = 3802;          // mouse pointer, row 30
inline constexpr unsigned kKioskMode = 3900;             // kiosk, right click, default gateway, first outputs
inline constexpr unsigned kLanguagePack = 4107;          // language pack, device, row 32
inline constexpr unsigned kDefaultTransition = 4202;     // default transition and its time
inline constexpr unsigned kRemoteWake = 4301;            // remote wake (not in builds 5000-5004)
inline constexpr unsigned kProjectFonts = 4302;          // project fonts (not in builds 5000-5004)
inline constexpr unsigned kHandheldFirst = 5500;         // handheld values: from this version
inline constexpr unsigned kHandheldEnd = 9999;           // ... up to, not including, this one
// Project data, sub-records.
inline constexpr unsigned kHardKeyLists = 2502;       // hard-key label and jump lists
inline constexpr unsigned kEmbeddedApps = 3202;       // embedded applications
inline constexpr unsigned kProtection = 3400;         // protection record
inline constexpr unsigned kNativeFontsChoice = 3608;  // before it, native fonts are always on
inline constexpr unsigned kWidgets = 3600;            // widgets
inline constexpr unsigned kVideoInputs = 3700;        // video inputs
inline constexpr unsigned kPadAreaList = 3702;        // pad-area list (panels with more than two)
inline constexpr unsigned kStringList = 3800;         // string list
inline constexpr unsigned kGatewayLists = 3900;       // gateway aliases, addresses and ports
inline constexpr unsigned kPageGroups = 4001;         // page groups
inline constexpr unsigned kMultiOutputs = 4100;       // multiple outputs
inline constexpr unsigned kAoLists = 4306;            // analog-output lists (not in builds 5000-5004)
}  // namespace project

// Page data (CPageData).
namespace page {
inline constexpr unsigned kAddress = 2200;                 // virtual feedback, IP id, address, row 2, resources
inline constexpr unsigned kSoundManagerName = 2200;        // before it, "Sound Manager" is the reserved page
inline constexpr unsigned kRow3 = 2301;                    // row 3
inline constexpr unsigned kDescription = 2305;             // description
inline constexpr unsigned kCompileFlag = 2306;             // compile flag
inline constexpr unsigned kRow6 = 2309;                    // row 6
inline constexpr unsigned kThemeStyle = 2400;              // theme style
inline constexpr unsigned kUseProjectSettings = 2401;      // use-project-settings flag
inline constexpr unsigned kEffects = 2502;                 // initial and final effects, port
inline constexpr unsigned kHostName = 3100;                // host name, DHCP
inline constexpr unsigned kSubpageDisplayModeRead = 3009;  // before it, a read display mode is reset
inline constexpr unsigned kSubpageDisplayMode = 3102;      // subpage display mode
inline constexpr unsigned kRow12 = 3201;                   // row 12
inline constexpr unsigned kPopup = 3202;                   // popup values
inline constexpr unsigned kTranslucency = 3203;            // translucency
inline constexpr unsigned kSystemBar = 3300;               // system bar
inline constexpr unsigned kEffectTimes = 3301;             // initial and final effect times
inline constexpr unsigned kDisplayJoin = 3307;             // row 17, display join
inline constexpr unsigned kKind = 3315;                    // page kind, show system bar
inline constexpr unsigned kKindRead = 3709;                // before it, a read page kind is reset
inline constexpr unsigned kRow19 = 3400;                   // row 19
inline constexpr unsigned k16Bit = 3402;                   // 16-bit flag, row 20
inline constexpr unsigned kHardKeys = 3501;                // page hard keys, use-project-keys flag
inline constexpr unsigned kPageGroup = 3600;               // page-group flag and texts
inline constexpr unsigned kHardKeyTemplates = 3606;        // hard keys' template data
inline constexpr unsigned kRow24 = 3802;                   // row 24
inline constexpr unsigned kHardKeyFlag = 3903;             // hard keys' first int
inline constexpr unsigned kBlockSwitch = 3917;             // header-block switch; header and footer when on
inline constexpr unsigned kPageGroupPlaceRead = 4000;      // row 24's fourth int read into the page-group place
inline constexpr unsigned kPageGroupPlaceWritten = 4001;   // ... and written from it
inline constexpr unsigned kRow27 = 4202;                   // row 27
inline constexpr unsigned kSlot = 4301;                    // slot, returnable (read: not in builds 5000-5004)
inline constexpr unsigned kRow29 = 4303;                   // row 29 (read: not in builds 5000-5004)
inline constexpr unsigned kRow30 = 4304;                   // row 30 (read: not in builds 5000-5004)
inline constexpr unsigned kLayoutIndex = 4306;             // layout index, row 31 (read: not in builds 5000-5004)
inline constexpr unsigned kHandheldFirst = 5500;           // handheld values: from this version
inline constexpr unsigned kHandheldEnd = 9999;             // ... up to, not including, this one
inline constexpr unsigned kFlashKeysFirst = 5201;          // Flash-page projects of these versions
inline constexpr unsigned kFlashKeysEnd = 5401;            // ... drop the project keys of their pages
}  // namespace page

}  // namespace since

}  // namespace qv::document
