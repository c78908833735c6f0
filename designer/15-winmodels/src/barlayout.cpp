/*
 * Keeps the places and sizes of the main window's bars in the profile and works out where bars go.
 * Docking arrangements are stored as text in a section chosen by file version, dock rectangles and
 * column widths as small binary values, and some window positions as separate numbers. Each reader
 * checks what it finds and falls back to a fixed size or to nothing, so a missing or damaged entry
 * doesn't reach the layout. The free functions and KeepOnScreen do plain geometry and touch no
 * settings.
 */
#include "qvwinmodels/barlayout.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "qvsettings/registry.h"

namespace qv::windows {

namespace {

constexpr const char* kSettings = "Settings";

// Low byte first whatever the machine: 300 is stored as 44, 1, 0, 0. Going through an unsigned
// value lets negative coordinates keep their bits.
void PutLong(std::vector<BYTE>& out, LONG value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(u >> (8 * i)));
}

// Needs four bytes from the given position; the callers check the length of the value before they
// come here.
LONG GetLong(const std::vector<BYTE>& in, size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
  return static_cast<LONG>(u);
}

// The pane names of a docking manager description: "name=X;" of every
// pane, the panes separated by '|' after the layout's own header.
std::vector<std::string> PaneNames(const std::string& layout) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= layout.size()) {
    const size_t end = layout.find('|', start);
    const std::string part = layout.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // "layout2|name=Tools;x|name=Log" gives "Tools" and "Log": the header has no "name=" at its
    // start and is passed over, and a name without a semicolon runs to the end of its part.
    if (part.rfind("name=", 0) == 0) {
      const size_t semi = part.find(';');
      names.push_back(part.substr(5, semi == std::string::npos ? std::string::npos : semi - 5));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return names;
}

}  // namespace

const char* CBarLayoutStore::BarStateSection(int fileVersion) {
  // Tested from the newest down, so 2321 to 3199 share one section. Saving, loading and forgetting
  // all choose it here and therefore meet the same entries.
  if (fileVersion >= 3200) return "ToolBar3200";
  if (fileVersion >= 2321) return "ToolBar2321";
  return "ToolBar";
}

void CBarLayoutStore::SaveArrangement(int fileVersion, const std::string& layout) {
  const char* section = BarStateSection(fileVersion);
  // The format is stored beside the layout because LoadArrangement refuses a layout whose format
  // differs.
  m_profile.WriteProfileString(section, "Version", kLayoutFormat);
  m_profile.WriteProfileString(section, "Layout", layout.c_str());
}

std::optional<std::string> CBarLayoutStore::LoadArrangement(int fileVersion,
                                                            const std::set<std::string>& knownPanes) const {
  const char* section = BarStateSection(fileVersion);
  if (m_profile.GetProfileString(section, "Version", "") != kLayoutFormat) return std::nullopt;
  const CString layout = m_profile.GetProfileString(section, "Layout", "");
  if (layout.IsEmpty() || layout.Left(7) != "layout2") return std::nullopt;
  const std::vector<std::string> names = PaneNames(layout.str());
  if (names.empty()) return std::nullopt;
  // One unknown pane rejects the whole arrangement, not just that pane, so the caller gets either
  // a complete layout or none.
  for (const std::string& name : names)
    if (!knownPanes.count(name)) return std::nullopt;
  return layout.str();
}

void CBarLayoutStore::ForgetArrangement(int fileVersion) {
  m_profile.WriteProfileString(BarStateSection(fileVersion), nullptr, nullptr);
}

// For a docked bar one dimension is written to both axes. A horizontal bar at (0, 10, 300, 60)
// becomes (10, 10, 60, 60), and a floating one is returned unchanged. Horizontal wins when both
// flags are set.
CRect CBarLayoutStore::DockRectToStore(CRect rect, bool horizontal, bool vertical) {
  if (horizontal) {
    rect.left = rect.top;
    rect.right = rect.bottom;
  } else if (vertical) {
    rect.top = rect.left;
    rect.bottom = rect.right;
  }
  return rect;
}

// Sixteen bytes in the order left, top, right, bottom; ReadDockRect takes them from offsets 0, 4,
// 8 and 12, so the two have to change together.
void CBarLayoutStore::WriteDockRect(const char* key, const CRect& rect) {
  std::vector<BYTE> bytes;
  PutLong(bytes, rect.left);
  PutLong(bytes, rect.top);
  PutLong(bytes, rect.right);
  PutLong(bytes, rect.bottom);
  m_profile.WriteProfileBinary(kSettings, key, bytes.data(), static_cast<UINT>(bytes.size()));
}

std::optional<CRect> CBarLayoutStore::ReadDockRect(const char* key) const {
  std::vector<BYTE> bytes;
  // A value of another length is treated as missing, which also keeps GetLong inside the bytes.
  if (!m_profile.GetProfileBinary(kSettings, key, bytes) || bytes.size() != 16) return std::nullopt;
  return CRect(GetLong(bytes, 0), GetLong(bytes, 4), GetLong(bytes, 8), GetLong(bytes, 12));
}

BarSize CBarLayoutStore::GetWorkspaceBarSize() const {
  const std::optional<CRect> r = ReadDockRect("AppWrkSpcDockPos");
  if (!r) return {200, 200};
  return {r->Width(), r->Height()};
}

BarSize CBarLayoutStore::GetPropertyBarSize() const {
  const std::optional<CRect> r = ReadDockRect("AppObjPropertiesDockPos");
  if (!r) return {200, 400};
  // The stored height is reduced by 20, so a rectangle 420 high gives 400, the same as the
  // default.
  return {r->Width(), r->Height() - 20};
}

BarSize CBarLayoutStore::ReadGridColumnWidths() const {
  std::vector<BYTE> bytes;
  if (!m_profile.GetProfileBinary(kSettings, "ObjPropGridColWidth", bytes) || bytes.size() != 8) return {200, 200};
  return {GetLong(bytes, 0), GetLong(bytes, 4)};
}

// Lets the caller tell stored widths of 200 and 200 from the defaults that ReadGridColumnWidths
// returns.
bool CBarLayoutStore::HasGridColumnWidths() const {
  std::vector<BYTE> bytes;
  return m_profile.GetProfileBinary(kSettings, "ObjPropGridColWidth", bytes) && bytes.size() == 8;
}

void CBarLayoutStore::WriteGridColumnWidths(int nameWidth, int valueWidth) {
  std::vector<BYTE> bytes;
  PutLong(bytes, nameWidth);
  PutLong(bytes, valueWidth);
  m_profile.WriteProfileBinary(kSettings, "ObjPropGridColWidth", bytes.data(), static_cast<UINT>(bytes.size()));
}

PropertyBarPlaces PlacePropertyBarChildren(int cx, int cy) {
  PropertyBarPlaces places;
  // The grid gives up 60 for the help text, which starts 3 below it: with a height of 400 the grid
  // ends at 340 and the help begins at 343.
  places.grid = CRect(0, 0, cx, cy - 60);
  const int top = places.grid.bottom + 3;
  places.help = CRect(0, top, cx, top + 60);
  return places;
}

int FitNameColumn(int clientWidth, int nameWidth) {
  // The value column keeps at least 51. With a client width of 200 and a name width of 180 the
  // value column gets 51 and the name column shrinks to 149; a client narrower than 51 leaves the
  // name column 0.
  const int value = std::max(51, clientWidth - nameWidth);
  return std::max(0, clientWidth - value);
}

BarSize CBarLayoutStore::GetControlBrowserSize(const BarSize& fromManagerKeys) const {
  // The stored rectangle serves just as a sign that the bar has been saved before; its size comes
  // from the caller.
  if (!ReadDockRect("AppFlashCtrlDlgBarDockPos")) return {400, 1000};
  return fromManagerKeys;
}

BarSize CBarLayoutStore::LoadControlBrowserSettings(int screenWidth, int screenHeight, int& listSize) const {
  listSize = static_cast<int>(m_profile.GetProfileInt("KelvoGraphicsControlBar", "ListSize", 4));
  const int left = static_cast<int>(m_profile.GetProfileInt(kSettings, "FlaCtrlMgrLeft", -1));
  const int top = static_cast<int>(m_profile.GetProfileInt(kSettings, "FlaCtrlMgrTop", -1));
  const int right = static_cast<int>(m_profile.GetProfileInt(kSettings, "FlaCtrlMgrRt", -1));
  const int bottom = static_cast<int>(m_profile.GetProfileInt(kSettings, "FlaCtrlMgrBot", -1));
  // With no entries all four edges are -1 and the size is 0 by 0, which the tests below replace.
  // Width and height are judged separately, so a good width survives a bad height.
  BarSize size{right - left, bottom - top};
  if (size.width < 1 || size.width > screenWidth) size.width = 200;
  if (size.height < 1 || size.height > screenHeight) size.height = 400;
  return size;
}

void CBarLayoutStore::SaveControlBrowserSettings(const CRect& rect, bool horizontal, bool vertical, int listSize,
                                                 int largeIcons) {
  const CRect stored = DockRectToStore(rect, horizontal, vertical);
  // The rectangle is stored twice: GetControlBrowserSize looks for this binary value, while
  // LoadControlBrowserSettings reads the four numbers.
  WriteDockRect("AppFlashCtrlDlgBarDockPos", stored);
  m_profile.WriteProfileInt(kSettings, "FlaCtrlMgrLeft", stored.left);
  m_profile.WriteProfileInt(kSettings, "FlaCtrlMgrTop", stored.top);
  m_profile.WriteProfileInt(kSettings, "FlaCtrlMgrRt", stored.right);
  m_profile.WriteProfileInt(kSettings, "FlaCtrlMgrBot", stored.bottom);
  m_profile.WriteProfileInt("KelvoGraphicsControlBar", "ListSize", listSize);
  m_profile.WriteProfileInt(kSettings, "DisplayLargeIcons", largeIcons);
}

BarSize CBarLayoutStore::LoadCompileLogSize(int screenWidth, int screenHeight) const {
  const int left = static_cast<int>(m_profile.GetProfileInt(kSettings, "CompileLogLeft", -1));
  const int top = static_cast<int>(m_profile.GetProfileInt(kSettings, "CompileLogTop", -1));
  const int right = static_cast<int>(m_profile.GetProfileInt(kSettings, "CompileLogRt", -1));
  const int bottom = static_cast<int>(m_profile.GetProfileInt(kSettings, "CompileLogBot", -1));
  // As with the control browser, missing entries give 0 and fall to the default, here 100 for each
  // side that is below 1 or larger than the screen.
  BarSize size{right - left, bottom - top};
  if (size.width < 1 || size.width > screenWidth) size.width = 100;
  if (size.height < 1 || size.height > screenHeight) size.height = 100;
  return size;
}

void CBarLayoutStore::SaveCompileLogPosition(const CRect& rect) {
  m_profile.WriteProfileInt(kSettings, "CompileLogLeft", rect.left);
  m_profile.WriteProfileInt(kSettings, "CompileLogTop", rect.top);
  m_profile.WriteProfileInt(kSettings, "CompileLogRt", rect.right);
  m_profile.WriteProfileInt(kSettings, "CompileLogBot", rect.bottom);
}

int CBarLayoutStore::GetDisplayLargeIcons() const {
  return static_cast<int>(m_profile.GetProfileInt(kSettings, "DisplayLargeIcons", 0));
}

CPoint CBarLayoutStore::KeepOnScreen(const CRect& frame, int screenWidth, int screenHeight) {
  // A frame reaching the right edge moves back until 30 remain free: on a screen 1000 wide, a
  // frame from 900 to 1100 moves to 770 and ends at 970. The vertical direction works the same
  // way.
  const int x = frame.right < screenWidth ? frame.left : screenWidth + frame.left - frame.right - 30;
  const int y = frame.bottom < screenHeight ? frame.top : screenHeight + frame.top - frame.bottom - 30;
  return CPoint(x, y);
}

// Arranges toolbars in rows no wider than the width where possible, changing the places in the
// vector. With a width of 300, bars of 200, 80 and 50 in row 0 leave the third in row 1 with home
// row 0. Called again with 400, the row needs 330, so the third returns and gets offset 280.
void FitToolBarRows(std::vector<ToolBarPlace>& bars, int width) {
  auto rowWidth = [&](int row, const ToolBarPlace* skip) {
    int total = 0;
    for (const ToolBarPlace& b : bars)
      if (b.row == row && &b != skip) total += b.width;
    return total;
  };
  // A bar that left its row goes back when it fits there again.
  for (ToolBarPlace& bar : bars) {
    if (bar.homeRow < 0) continue;
    // The bar itself is left out of the sum, since it may count in that row already. Bars brought
    // back earlier in this loop do count, so later ones see the space they take.
    if (rowWidth(bar.homeRow, &bar) + bar.width <= width) {
      bar.row = bar.homeRow;
      bar.offset = 1 << 20;  // after the bars of the row
      bar.homeRow = -1;
    }
  }
  // The rows in order, numbered from 0 without gaps.
  std::vector<int> rows;
  for (const ToolBarPlace& b : bars) rows.push_back(b.row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  auto number = [&](int row) {
    // A home row that has lost all its bars maps to the next row still in use, because lower_bound
    // finds the first number not below it.
    return static_cast<int>(std::lower_bound(rows.begin(), rows.end(), row) - rows.begin());
  };
  for (ToolBarPlace& b : bars) {
    b.row = number(b.row);
    if (b.homeRow >= 0) b.homeRow = number(b.homeRow);
  }
  // Row by row: side by side; what does not fit opens a row under it.
  for (int row = 0; row < static_cast<int>(bars.size()); ++row) {
    std::vector<ToolBarPlace*> in;
    for (ToolBarPlace& b : bars)
      if (b.row == row) in.push_back(&b);
    std::stable_sort(in.begin(), in.end(),
                     [](const ToolBarPlace* a, const ToolBarPlace* b) { return a->offset < b->offset; });
    int x = 0;
    for (size_t i = 0; i < in.size(); ++i) {
      // The first bar stays even when it is wider than the window; moving it would open new rows
      // without end.
      if (i > 0 && x + in[i]->width > width) {
        for (ToolBarPlace& b : bars) {
          // The rows below, and the home rows that point to them, move down first so that the new
          // row is empty when the bars arrive.
          if (b.row > row) ++b.row;
          if (b.homeRow > row) ++b.homeRow;
        }
        for (size_t j = i; j < in.size(); ++j) {
          // A bar pushed down several times keeps the first row it came from, which is where it
          // returns once there is room.
          if (in[j]->homeRow < 0) in[j]->homeRow = row;
          in[j]->row = row + 1;
        }
        break;
      }
      in[i]->offset = x;
      x += in[i]->width;
    }
  }
}

}  // namespace qv::windows
