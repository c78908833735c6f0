// Command ids of the page views, the key codes the views read, the tool
// commands, and the context menu as a list of numbered entries.
#pragma once

#include <utility>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CDrawObj;
class CPageView;
class CPrjDoc;
class CQuorvelApp;

namespace qv::views {

// Virtual-key codes.
enum : UINT {
  kVkTab = 0x09,
  kVkReturn = 0x0D,
  kVkEscape = 0x1B,
  kVkLeft = 0x25,
  kVkUp = 0x26,
  kVkRight = 0x27,
  kVkDown = 0x28,
  kVkInsert = 0x2D,
  kVkDelete = 0x2E,
  kVkNumpad0 = 0x60,
  kVkAdd = 0x6B,
  kVkSubtract = 0x6D,
  kVkF1 = 0x70,
  kVkF2 = 0x71,
  kVkF3 = 0x72,
  kVkF4 = 0x73,
  kVkF5 = 0x74,
  kVkOemPlus = 0xBB,
  kVkOemMinus = 0xBD,
};

// Command ids (the main menu's and the keyboard's).
enum : UINT {
  kCmdToggleGrid = 32769,
  kCmdToolSelect = 32770,
  kCmdToolBorder = 32771,
  kCmdToolButton = 32772,
  kCmdToolLine = 32774,
  kCmdToolText = 32775,
  kCmdToolGauge = 32776,
  kCmdToolSlider = 32777,
  kCmdToolImage = 32778,
  kCmdMoveToFront = 32781,
  kCmdMoveToBack = 32782,
  kCmdMoveForward = 32783,
  kCmdMoveBackward = 32784,
  kCmdObjectProperties = 32787,
  kCmdRefresh = 32856,
  kCmdToggleSnap = 32857,
  kCmdMoveRight4 = 32859,
  kCmdMoveLeft4 = 32860,
  kCmdMoveUp4 = 32861,
  kCmdMoveDown4 = 32862,
  kCmdSelectNext = 32863,
  kCmdMoveDown1 = 32864,
  kCmdMoveUp1 = 32865,
  kCmdMoveLeft1 = 32866,
  kCmdMoveRight1 = 32867,
  kCmdPropertiesKey = 32868,
  kCmdToolSubpage = 32873,
  kCmdToolLegend = 32885,
  kCmdToolClock = 32887,
  kCmdToolDigitalGauge = 32888,
  kCmdToolTime = 32889,
  kCmdToolDate = 32890,
  kCmdToolPercent = 32891,
  kCmdToolVideo = 32948,
  kCmdToolRgbVideo = 32949,
  kCmdToggleJoinNumbers = 32950,
  kCmdZoomQuarter = 32951,
  kCmdZoomHalf = 32952,
  kCmdZoom1 = 32953,
  kCmdZoom2 = 32954,
  kCmdZoom4 = 32955,
  kCmdSelectPrevious = 32962,
  kCmdUnselectAll = 32965,
  kCmdToolAnimation = 32990,
  kCmdAlignLeft = 33005,
  kCmdAlignRight = 33006,
  kCmdAlignTop = 33007,
  kCmdAlignBottom = 33008,
  kCmdSpaceAcross = 33009,
  kCmdSpaceDown = 33010,
  kCmdSameWidth = 33011,
  kCmdSameHeight = 33012,
  kCmdSameSize = 33013,
  kCmdCenterVertical = 33027,
  kCmdCenterHorizontal = 33028,
  kCmdSnapBack = 33029,
  kCmdWiden4 = 33052,
  kCmdLengthen4 = 33053,
  kCmdWiden1 = 33054,
  kCmdLengthen1 = 33055,
  kCmdNarrow4 = 33056,
  kCmdNarrow1 = 33057,
  kCmdShorten4 = 33058,
  kCmdShorten1 = 33059,
  kCmdToolHexGauge = 33115,
  kCmdThemeStyle = 33168,
  kCmdPageThemeStyle = 33183,
  kCmdAlignHCenters = 33199,
  kCmdAlignVCenters = 33200,
  kCmdToolEditBox = 33201,
  kCmdToolComboBox = 33202,
  kCmdToolMediaPlayer = 33207,
  kCmdToolBattery = 33233,
  kCmdToolRfIndicator = 33234,
  kCmdToolScript = 33255,
  kCmdToolScrollList = 33264,
  kCmdAutoNavigation = 33265,
  kCmdClearNavigation = 33266,
  kCmdSpaceAcrossBetween = 33276,
  kCmdSpaceDownBetween = 33277,
  kCmdToolDirectSelect = 33280,
  kCmdToggleGroupMarks = 33281,
  kCmdToggleHighlightSubpages = 32875,
  kCmdToggleVideoGrid = 32961,
  kCmdListSubpages = 32874,
  kCmdUngroupAll = 33282,
  kCmdToolList = 33296,
  kCmdDelete = 57632,
  kCmdCopy = 57634,
  kCmdCut = 57635,
  kCmdPaste = 57637,
  kCmdSelectAll = 57642,
  kCmdUndo = 57643,
  kCmdRedo = 57644,
  kCmdPrint = 57607,
  kCmdPrintSetup = 57608,
  kCmdPrintPreview = 57609,
  kCmdPrintToFile = 32957,
  kCmdViewCompiledPage = 33089,
  kCmdToggleRuler = 33232,
  kCmdGraphicsLocked = 33040,
  kCmdGraphicsNormal = 33042,
  kCmdGraphicsStretched = 33043,
  kCmdTextBold = 33049,
  kCmdTextItalic = 33050,
  kCmdTextUnderline = 33051,
  kCmdZoomIn = 61934,
  kCmdZoomOut = 61935,
  kCmdZoomReset = 61936,
  // A rich page of a panel that turns: its rotated layout or its primary one.
  kCmdRotateLayout = 33311,
  // Its controls' rotated places forgotten (after the designer's yes).
  kCmdResetRotatedLayout = 33316,
  // Commands of the view without a menu entry of their own (keys and the
  // context menu reach them), under ids no other command of the program
  // takes.
  kCmdGroup = 33410,
  kCmdUngroup,
  kCmdLockPosition,
  kCmdShowInactive,
  kCmdShowActive,
};

// The tool kind a tool command chooses (-1: not a tool command). The
// button, gauge and slider commands choose the panel kinds when the panel of
// the project (without one, the current panel) has a code other than 1.
int ToolKindForCommand(UINT id, CPrjDoc* document);
// The ids of the tool commands.
std::vector<UINT> ToolCommandIds();

// One entry of the context menu: its number, its text (submenus as
// "Submenu/Entry"), whether it can be chosen and is checked. A separator
// is number 0 with text "-".
// The configuration tool's own context-menu entries take the numbers 50
// to 69.
inline constexpr int kFirstToolEntry = 50, kToolEntries = 20;
struct ContextEntry {
  int number = 0;
  CString text;
  BOOL enabled = TRUE;
  BOOL checked = FALSE;
};
// The context menu for the view's context point and selection, walked
// from the menu's actions and items (qvpageview/pagemenu.h).
std::vector<ContextEntry> BuildContextMenu(CPageView& view);
// The entries of the menu the view shows: those that can be chosen, in
// their order (number, with IPageViewHost::kCheckedEntry added for a
// checked one, and text), without a separator at either end or after
// another (the greyed entries it stood between are left out).
std::vector<std::pair<int, CString>> ShownContextEntries(const std::vector<ContextEntry>& menu);
// The state-display entries of one object (numbers 643 + n, 742 + n,
// 842 + n, 941 + n, or the single toggle 31); records the group counts in
// the view for the numbers' range checks.
void AddStateMenus(CPageView& view, CDrawObj& object, std::vector<ContextEntry>& menu);
// Runs a context-menu number (its action, or a state-display or tool
// entry within its range); FALSE when the number does nothing here.
BOOL RunContextEntry(CPageView& view, int number);
// A menu of entries a view shows as they stand (a rich page's container
// menus), with the configuration tool's entries around it while the tool
// is attached: "Feedback and Logic..." and the tool's top entries first,
// its other entries last. Greyed entries are left out, as in every menu
// the view shows. Whether a number chosen from it is the tool's to run
// (RunContextEntry) rather than the menu's own.
void AddToolEntriesAround(std::vector<std::pair<int, CString>>& entries, const CPrjDoc* document);
BOOL IsToolMenuEntry(const CQuorvelApp& program, int number);

// What the editor of a project's page tells the property grid through the
// windows of the project's frame (nothing without a project, a frame or
// an object): the object is the one to show. (An object whose values the
// editor changed is told to every view: CPrjDoc::NotifyObjectValuesChanged.)
void ShowObjectProperties(const CPrjDoc* document, CDrawObj* object);

}  // namespace qv::views
