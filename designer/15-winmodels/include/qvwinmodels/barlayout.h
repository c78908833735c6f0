// Where the main frame keeps its bars between runs: the application's
// registry profile, section "Settings" and friends.
//
//   Settings\AppWrkSpcDockPos, AppObjPropertiesDockPos,
//            AppFlashCtrlDlgBarDockPos   16 bytes: left, top, right, bottom
//                                        (32-bit little-endian each)
//   Settings\FlaCtrlMgrLeft/Top/Rt/Bot, CompileLogLeft/Top/Rt/Bot   int
//   KelvoGraphicsControlBar\ListSize     int (4)
//   Settings\DisplayLargeIcons           int 0/1
//   Settings\ObjPropGridColWidth         8 bytes: the property grid's name
//                                        and value column widths (32-bit
//                                        little-endian each)
//   ToolBar3200 | ToolBar2321 | ToolBar  the bar arrangement: "Version"
//                                        (the layout format tag) and
//                                        "Layout" (the docking manager's
//                                        description of every pane)
//
// The bar arrangement is taken only when its format tag is ours and every
// pane it names is one the frame has; otherwise (another version wrote it,
// or it is damaged) the frame keeps its default arrangement, without a
// message.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qvcore/geometry.h"
#include "qvcore/types.h"

class CWinAppProfile;

namespace qv::windows {

struct BarSize {
  int width = 0;
  int height = 0;
  bool operator==(const BarSize&) const = default;
};

class CBarLayoutStore {
 public:
  // The tag written with every arrangement; an arrangement with another
  // tag is dropped.
  static constexpr const char* kLayoutFormat = "quorvel-aui-2";

  explicit CBarLayoutStore(CWinAppProfile& profile) : m_profile(profile) {}

  // "ToolBar3200" for file versions from 3200, "ToolBar2321" from 2321,
  // else "ToolBar".
  static const char* BarStateSection(int fileVersion);

  void SaveArrangement(int fileVersion, const std::string& layout);
  // The arrangement kept for the version, when it can be used: our tag,
  // not empty, and naming only known panes (each "name=" of the docking
  // manager's text) and at least one of them.
  std::optional<std::string> LoadArrangement(int fileVersion, const std::set<std::string>& knownPanes) const;
  // Forgets the arrangement (the default layout command).
  void ForgetArrangement(int fileVersion);

  // A docked bar's rectangle as stored: docked horizontally, left and
  // right take top and bottom; docked vertically, top and bottom take left
  // and right.
  static CRect DockRectToStore(CRect rect, bool horizontal, bool vertical);
  void WriteDockRect(const char* key, const CRect& rect);
  std::optional<CRect> ReadDockRect(const char* key) const;

  // The sizes the three sizing bars are created with.
  BarSize GetWorkspaceBarSize() const;
  BarSize GetPropertyBarSize() const;
  BarSize GetControlBrowserSize(const BarSize& fromManagerKeys) const;
  // The control browser's size from the four FlaCtrlMgr keys (200 x 400
  // when a side is below 1 or larger than the screen) and its list size.
  BarSize LoadControlBrowserSettings(int screenWidth, int screenHeight, int& listSize) const;
  void SaveControlBrowserSettings(const CRect& rect, bool horizontal, bool vertical, int listSize, int largeIcons);
  // The compile output window's size (100 x 100 when out of range).
  BarSize LoadCompileLogSize(int screenWidth, int screenHeight) const;
  void SaveCompileLogPosition(const CRect& rect);
  int GetDisplayLargeIcons() const;
  // The property grid's two column widths (name, value); 200 and 200 when
  // none of 8 bytes is stored.
  BarSize ReadGridColumnWidths() const;
  // Whether column widths of the grid were written (a split the designer
  // chose).
  bool HasGridColumnWidths() const;
  void WriteGridColumnWidths(int nameWidth, int valueWidth);

  // Where a floating bar's frame goes so that it stays on the screen: a
  // right or bottom edge beyond the screen moves the frame 30 pixels
  // inside it.
  static CPoint KeepOnScreen(const CRect& frame, int screenWidth, int screenHeight);

 private:
  CWinAppProfile& m_profile;
};

// The property bar's client area of cx by cy: the grid on top, cy - 60
// high, and the help pane 60 high from 3 pixels below the grid's bottom
// edge (so its last 3 pixels lie below the client area).
struct PropertyBarPlaces {
  CRect grid;
  CRect help;
};
PropertyBarPlaces PlacePropertyBarChildren(int cx, int cy);

// The property grid's value column fills what the name column leaves of
// the client width, never less than 51 pixels: the name column's width
// for a client of that width when the designer gave it nameWidth (never
// below 0).
int FitNameColumn(int clientWidth, int nameWidth);

// A tool bar docked along the top: its row, its offset in the row and its
// width (pixels), and the row it came from when it was moved to a row of
// its own because it did not fit (-1: it was not).
struct ToolBarPlace {
  std::string name;
  int row = 0;
  int offset = 0;
  int width = 0;
  int homeRow = -1;
};

// Lays the tool bars out again for a width, after their sizes changed (the
// large icons, and back): the bars of a row stand side by side from the
// left in their order, a bar that does not fit goes to a row of its own
// under its row (remembering the row it came from), and such a bar goes
// back to that row once it fits there again. Rows keep their order.
void FitToolBarRows(std::vector<ToolBarPlace>& bars, int width);

}  // namespace qv::windows
