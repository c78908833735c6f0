// The panel codes (pnlGetPanelCode), compiler types (pnlGetCompilerType)
// and display types that the device database gives every panel and that
// the programs branch on. A panel code names the family of designer behaviour, a compiler type
// the family of compiled output.
#pragma once

namespace pnl {

enum PanelCode : int {
  kCodeSingleState = 1,    // single-state objects; "hex" output
  kCodeBrowser = 2,        // browser pages
  kCodeRich = 3,           // rich family: analog joins from a list, remap file
  kCodeRichWeb = 4,        // rich family: web-page settings, heartbeat page
  kCodeRemote = 5,         // remote family (rich); "hex" output
  kCodeHandheld = 7,       // handheld remote: a data file, no conversion
  kCodeRichClock = 8,      // rich family with its own clocks and dates; RF page
  kCodeKeypad = 9,         // signed feedback; key 6 is "Power"
  kCodeKeypadEnter = 10,   // signed feedback; the enter key moves
  kCodeCharacter = 11,     // character pages (96 pixels wide, grid snap)
  kCodePlainShape = 12,    // new objects take shape 0; lines without face colour
  kCodeGreenLevels = 13,   // 16-bit coordinates and four green levels
  kCodeRichControls = 14,  // rich-control container panels
};

enum CompilerType : int {
  kCompilerGeneric = 1,       // the generic family; hex output
  kCompilerSimulation = 3,    // runtime output when simulating
  kCompilerOdn = 5,           // the web/runtime "ODN" family; analog joins from 17000 reserved
  kCompilerHandheld = 6,      // the handheld remote family
  kCompilerHex = 7,           // hex output
  kCompilerPageFlip = 8,      // page-flip effect names
  kCompilerRuntime = 9,       // the runtime panel family
  kCompilerZlt = 10,          // the older handheld family; RF id
  kCompilerColdFire = 11,     // 32-bit colours with alpha
  kCompilerZkt = 12,          // the most limited family
  kCompilerZdlx = 13,         // the character-page family
  kCompilerXmlPages = 14,     // XML pages
  kCompilerGrn = 15,          // XML pages and an S-record image, built-in fonts
  kCompilerXmlPagesApp = 16,  // XML pages, app variant
};

// Display types (pnlGetCurrentDisplayType) of the compiler-12 panels.
enum DisplayType : int {
  kDisplayGreen = 13,
  kDisplayWhite = 14,
  kDisplayFourColour = 15,
};

}  // namespace pnl
