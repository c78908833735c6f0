// Work on a rich project that needs each page loaded in its live container
// opens the pages one at a time: a page's container reports that it has
// loaded by posting a command to the main window, the main window hands
// the command to the active project, which does its step and opens the
// next page. Timers of the main window guard against a page that never
// loads. Everything runs on the UI thread, one posted command at a time.
//
// The processes: the control update after a project is opened whose
// controls are older than the installed library (61890, timer 1118), the
// theme switch of many pages and the subpages to close after a theme was
// replaced (61891, 61892, timer 1120), and the page pictures of the
// documentation report (61893).
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CPrjDoc;
class CPrjItem;

namespace qv::document {

// The command message the main window receives (its id in the low word
// of the first parameter).
inline constexpr UINT kWmCommand = 0x0111;
inline constexpr UINT kCmdUpdatePageLoaded = 61890;
inline constexpr UINT kCmdThemeSwitchClosePage = 61891;
inline constexpr UINT kCmdThemeSwitchOpenPage = 61892;
inline constexpr UINT kCmdPagePictureStep = 61893;
// The main window's timers: a control-update page that has not loaded
// after 3 s, a theme-switch page after 17 s.
inline constexpr UINT_PTR kTimerPageLoadWait = 1118;
inline constexpr UINT kPageLoadWaitMs = 3000;
inline constexpr UINT_PTR kTimerThemeSwitch = 1120;
inline constexpr UINT kThemeSwitchWaitMs = 17000;

// Posts one of the commands above to the application's main window (none
// without one), with the page whose container reports (null: none).
void PostOpenPageCommand(UINT command, const CPrjItem* page = nullptr);
// Arms or stops one of the timers above on the main window.
void ArmOpenPageTimer(UINT_PTR id);
void StopOpenPageTimer(UINT_PTR id);

// The main window's handling: a command or a timer of the table above
// goes to the application's active project. TRUE when it was one of them.
BOOL RouteOpenPageCommand(UINT command, LPARAM page);
BOOL RouteOpenPageTimer(UINT_PTR id);

// Once the first view of an opened project is set up: when the project
// has controls to update, the main window's Close is disabled, the
// control update starts (its progress window, the project record, the
// pages selected in the tree) and its first step is posted. FALSE when
// there was nothing to update.
BOOL StartPendingControlUpdate(CPrjDoc& document);

}  // namespace qv::document
