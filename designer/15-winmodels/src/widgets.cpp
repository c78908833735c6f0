/*
 * Holds the state and arithmetic behind several controls: a zoom slider, a folder bar, auto-hide
 * tabs, and small helpers for lists, format edits and dialogs. Drawing and input stay with the
 * caller, which passes in client rectangles, positions and text-measuring functions and acts on
 * the results. The slider's moves pass through Apply, which reports the zoom by callback. The
 * folder bar computes its rectangles from m_selected, so a slide has to be worked out before
 * SelectFolder changes it. For the auto-hide bar, LayoutTabs must run again after tabs or their
 * flags change, because TabAt tests the stored rectangles.
 */
#include "qvwinmodels/widgets.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace qv::windows {

// ---- Zoom slider -----------------------------------------------------------------------------

CZoomSliderModel::CZoomSliderModel() {
  // Positions 1 to 20 stand for 10% to 200%.
  for (int p = 1; p <= 20; ++p) m_table[p - 1] = p * 10;
}

// Makes m_track the current position and passes the zoom, position, direction and kind to the
// callback. Without a project it changes nothing and returns the old position. m_track must be
// from 1 to 20, because it indexes m_table; the methods that set it from outside values clamp it.
int CZoomSliderModel::Apply(int direction, int kind) {
  if (!m_hasProject || !m_hasProject()) return m_current;
  m_current = m_track;
  const int zoom = m_table[m_current - 1];
  if (m_zoom) m_zoom(zoom, m_current, direction, kind);
  m_text.Format("%d%%", zoom);
  return m_current;
}

void CZoomSliderModel::StepDown() {
  m_track = std::max(1, m_current - 1);
  Apply(-1, 0);
}

void CZoomSliderModel::StepUp() {
  m_track = std::min(20, m_current + 1);
  Apply(1, 0);
}

void CZoomSliderModel::ZoomOutButton() {
  // Remembers the position before the step, which Command code 2 can put back into m_track.
  m_last = m_current;
  StepDown();
}

void CZoomSliderModel::ZoomInButton() {
  m_last = m_previous = m_current;
  StepUp();
}

void CZoomSliderModel::Track(int position) {
  m_track = std::clamp(position, 1, 20);
  // The direction comes from comparing with m_last: moving from 10 to 12 reports 1, while a lower
  // or equal position reports -1.
  Apply(m_track > m_last ? 1 : -1, 0);
  m_last = m_track;
}

// Takes over a zoom set elsewhere without calling back. The position is rounded to the nearest
// ten, 94 giving 9 and 95 giving 10, and clamped, but the text shows the exact percentage, so 300
// reads "300%" at position 20.
void CZoomSliderModel::Follow(int percent) {
  m_track = m_current = m_last = m_previous = std::clamp((percent + 5) / 10, 1, 20);
  m_text.Format("%d%%", percent);
}

void CZoomSliderModel::Command(int code, long value) {
  switch (code) {
    case 0: Apply(0, 0); break;
    case 1: {
      // The low 16 bits hold a signed wheel movement. -120 arrives as 0xFF88, which has the 0x8000
      // bit set and steps down; zero does nothing.
      const auto wheel = static_cast<short>(value & 0xFFFF);
      if (wheel > 0)
        StepUp();
      else if (value & 0x8000)
        StepDown();
      break;
    }
    case 2: m_track = m_last; break;
    case 3:
      m_track = 10;
      Apply(0, 1);
      m_last = m_current;
      break;
    case 4:
      m_track = std::clamp(static_cast<int>(value), 1, 20);
      Apply(0, 0);
      break;
    // Moves only the reference that Track compares with; the zoom stays as it is.
    case 5: m_last = std::clamp(static_cast<int>(value), 1, 20); break;
    case 6: Apply(0, 1); break;
    case 7: Apply(1, 0); break;
    case 8: Apply(-1, 0); break;
    case 9: Apply(0, 2); break;
    default: break;
  }
}

// ---- Folder bar ------------------------------------------------------------------------------

int CFolderBarModel::AppendFolder(const CString& name, long data) {
  // "DataSources" gets no button. The return value is the last index either way, so for that name
  // it is the preceding folder, or -1 in an empty bar.
  if (name != "DataSources") m_folders.push_back({name, data});
  return GetFolderCount() - 1;
}

void CFolderBarModel::SelectFolder(int index) {
  if (index < 0 || index >= GetFolderCount()) return;
  const bool changed = index != m_selected;
  // Stored before the notification, so a handler that asks for the selection gets the new one.
  m_selected = index;
  if (changed && m_notify) m_notify(5, index);
}

// Buttons up to the selected one are stacked from the top and the rest from the bottom, leaving
// the content between them. With four buttons and 1 selected, 0 and 1 sit at the top, 2 starts two
// button heights above the bottom and 3 one.
CRect CFolderBarModel::FolderRect(int i, const CRect& c) const {
  const int n = GetFolderCount();
  if (i <= m_selected)
    return CRect(c.left, c.top + i * kButtonHeight - 1, c.right, c.top + (i + 1) * kButtonHeight - 1);
  return CRect(c.left, c.bottom - (n - i) * kButtonHeight, c.right, c.bottom - (n - i - 1) * kButtonHeight);
}

int CFolderBarModel::HitTest(const CPoint& point, const CRect& client) const {
  for (int i = 0; i < GetFolderCount(); ++i)
    if (FolderRect(i, client).PtInRect(point)) return i;
  return -1;
}

CRect CFolderBarModel::InsideRect(const CRect& client) const {
  if (m_folders.empty()) return client;
  const int top = FolderRect(m_selected, client).bottom;
  const int bottom = m_selected + 1 < GetFolderCount() ? FolderRect(m_selected + 1, client).top : client.bottom;
  // In a client area too low for all the buttons the two stacks overlap; max then gives an empty
  // area rather than an inverted one.
  return CRect(client.left, top, client.right, std::max(top, bottom));
}

// Returns whether the hot button changed, so the caller can skip needless repainting. An index out
// of range means none.
bool CFolderBarModel::SetHot(int index) {
  if (index < -1 || index >= GetFolderCount()) index = -1;
  if (index == m_hot) return false;
  m_hot = index;
  return true;
}

void CFolderBarModel::BeginPress(int index) {
  if (index < 0 || index >= GetFolderCount()) return;
  m_pressed = index;
  m_pressedShown = true;
}

// Shows the button as pressed only while the pointer is over it; true means that the look changed.
bool CFolderBarModel::TrackPress(int hit) {
  if (m_pressed < 0) return false;
  const bool shown = hit == m_pressed;
  if (shown == m_pressedShown) return false;
  m_pressedShown = shown;
  return true;
}

// Returns the button to select, or -1 if the release was elsewhere or on the button already
// selected. It does not select; the caller passes the result to SelectFolder.
int CFolderBarModel::EndPress(int hit) {
  const int pressed = m_pressed;
  CancelPress();
  if (pressed < 0 || hit != pressed || pressed == m_selected) return -1;
  return pressed;
}

void CFolderBarModel::CancelPress() {
  m_pressed = -1;
  m_pressedShown = false;
}

int CFolderBarModel::SlideDistance(const CRect& client) const {
  // A button's lower place less its upper place, the same for every button.
  return client.Height() - GetFolderCount() * kButtonHeight + 1;
}

std::vector<int> CFolderBarModel::SlideOffsets(int to, const CRect& client) const {
  std::vector<int> offsets;
  if (!Slides() || to < 0 || to >= GetFolderCount() || to == m_selected) return offsets;
  const int distance = SlideDistance(client);
  // The full distance is left out: the final position is the ordinary layout once the new folder
  // is selected. A distance of one button height or less gives no steps.
  for (int offset = kButtonHeight; offset < distance; offset += kButtonHeight) offsets.push_back(offset);
  return offsets;
}

CRect CFolderBarModel::SlideRect(int index, int to, int offset, const CRect& client) const {
  CRect r = FolderRect(index, client);
  const int low = std::min(m_selected, to), high = std::max(m_selected, to);
  // Between selections 1 and 3, in either direction, only buttons 2 and 3 move.
  if (index <= low || index > high) return r;  // stays where it is
  const int step = std::clamp(offset, 0, std::max(0, SlideDistance(client)));
  // Choosing a later folder lifts the buttons up to it; an earlier one
  // lowers those after it.
  r.OffsetRect(0, to > m_selected ? -step : step);
  return r;
}

// ---- Auto-hide bars ---------------------------------------------------------------------------

void CAutoHideBarModel::AddTab(const CString& text, int flags, void* content, int contentAcross, int frame,
                               int imageIndex) {
  AutoHideTab tab;
  tab.text = text;
  tab.flags = flags;
  tab.content = content;
  tab.imageIndex = imageIndex;
  // The frame counts on both sides: content 180 across with a frame of 4 gives 188. A tab without
  // content gets 200.
  tab.extent = content ? contentAcross + 2 * frame : 200;
  m_tabs.push_back(tab);
}

bool CAutoHideBarModel::RemoveTab(void* content) {
  for (auto it = m_tabs.begin(); it != m_tabs.end(); ++it) {
    // Separators are skipped, so a null content cannot match one. The hot index is reset because
    // later tabs move down by one.
    if (!(it->flags & 0x8) && it->content == content) {
      m_tabs.erase(it);
      m_hot = -1;
      return true;
    }
  }
  return false;
}

void CAutoHideBarModel::RemoveExtraSeparators() {
  // Going backwards keeps the indices still to be visited valid after an erase. A run of
  // separators shrinks to its first, and one left at either end goes too.
  for (int i = static_cast<int>(m_tabs.size()) - 1; i >= 0; --i) {
    if (!(m_tabs[static_cast<size_t>(i)].flags & 0x8)) continue;
    const bool last = i == static_cast<int>(m_tabs.size()) - 1;
    const bool first = i == 0;
    const bool afterSeparator = i > 0 && (m_tabs[static_cast<size_t>(i - 1)].flags & 0x8);
    if (last || first || afterSeparator) m_tabs.erase(m_tabs.begin() + i);
  }
}

void CAutoHideBarModel::LayoutTabs(const CRect& client, const std::function<int(const CString&)>& extent) {
  const bool horizontal = IsHorizontal();
  int pos = (horizontal ? client.left : client.top) + 10;
  const int acrossStart = (horizontal ? client.top : client.left) + 2;
  const int acrossEnd = (horizontal ? client.bottom : client.right) - 2;
  for (AutoHideTab& tab : m_tabs) {
    int from = 0, to = 0;
    bool placed = true;
    if (tab.flags & 0x8) {
      pos += 10;
      placed = false;
    } else if (tab.flags & 0x5) {
      const int w = extent ? extent(tab.text) : 0;
      from = pos - 2;
      to = pos + w + 18;
      pos += w + 16;
    } else if (tab.flags == 0x2) {
      from = pos;
      to = pos + 21;
      pos += 20;
    } else {
      placed = false;
    }
    if (!placed)
      tab.rect = CRect();
    else
      tab.rect = horizontal ? CRect(from, acrossStart, to, acrossEnd) : CRect(acrossStart, from, acrossEnd, to);
  }
}

int CAutoHideBarModel::TabAt(const CPoint& point) const {
  for (size_t i = 0; i < m_tabs.size(); ++i)
    if (!(m_tabs[i].flags & 0x8) && m_tabs[i].rect.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

bool CAutoHideBarModel::SetHot(int index) {
  if (index == m_hot) return false;
  m_hot = index;
  // A tab with bit 0x2 opens to its text when hot and closes the others in its group, up to the
  // separators on both sides. With index -1 the tab opened last stays open. Indices from 0 up must
  // be below the tab count.
  if (index < 0 || !(m_tabs[static_cast<size_t>(index)].flags & 0x2)) return true;
  m_tabs[static_cast<size_t>(index)].flags |= 0x4;
  for (int i = index - 1; i >= 0 && !(m_tabs[static_cast<size_t>(i)].flags & 0x8); --i)
    m_tabs[static_cast<size_t>(i)].flags &= ~0x4;
  for (size_t i = static_cast<size_t>(index) + 1; i < m_tabs.size() && !(m_tabs[i].flags & 0x8); ++i)
    m_tabs[i].flags &= ~0x4;
  return true;
}

// Grows by at most 160 a step and ends exactly at the extent: 400 gives 160, 320, 400, and 100
// gives just 100.
std::vector<int> PopupSlideSteps(int extent) {
  std::vector<int> steps;
  int size = std::min(extent, 160);
  steps.push_back(size);
  while (size < extent) {
    size += std::min(160, extent - size);
    steps.push_back(size);
  }
  return steps;
}

// ---- Tree multi-selection -------------------------------------------------------------------------

std::optional<CString> CTreeSelection::NewItemName(const std::vector<CString>& siblings, const CString& base) {
  // Takes the lowest free number: with Item1 and Item3 present, "Item" gives Item2. If 1 to 50 are
  // all taken there is no name.
  for (int n = 1; n <= 50; ++n) {
    CString name;
    name.Format("%s%d", base.GetString(), n);
    if (std::find(siblings.begin(), siblings.end(), name) == siblings.end()) return name;
  }
  return std::nullopt;
}

// ---- Format bar ------------------------------------------------------------------------------------

FontSizeEdit ParseFontSizeEdit(const CString& text) {
  FontSizeEdit edit;
  if (text.IsEmpty()) return edit;
  if (text.CompareNoCase("0") == 0) {
    edit.size = 10;
    edit.replaceText = "10";
    return edit;
  }
  // atoi reads leading digits, so "12pt" gives 12, while text without a number gives 0 and leads
  // to the message. Empty text has already returned an untouched result.
  const int size = std::atoi(text);
  if (size != 0)
    edit.size = size;
  else
    edit.message = "Font size must be a number.";
  return edit;
}

// ---- Report list -------------------------------------------------------------------------------------

CString ClipWithEllipsis(const CString& text, int width, int offset, const std::function<int(const CString&)>& extent) {
  // The offset counts toward the width but is not part of the text. Characters are cut from the
  // end until the rest fits with its dots; in a very narrow column only "..." remains, even if
  // that does not fit.
  if (extent(text) + offset <= width) return text;
  CString rest = text;
  while (!rest.IsEmpty() && extent(rest + "...") + offset > width) rest = rest.Left(rest.GetLength() - 1);
  return rest + "...";
}

// A column's right edge belongs to the next one: with widths 50 and 30, x 49 gives 0, 50 gives 1
// and 80 gives 2, the count, meaning past the last column.
int ColumnAt(int x, const std::vector<int>& widths) {
  int right = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    right += widths[i];
    if (right > x) return static_cast<int>(i);
  }
  return static_cast<int>(widths.size());
}

// ---- Small dialogs -------------------------------------------------------------------------------------

CString FirmwareWarningText(int panelCode, int compilerType, const CString& panelType) {
  // Panel code 4 overrides everything else; after that, compiler type 10 takes precedence over the
  // panel type.
  if (panelCode == 4)
    return "To run Velkor-HPC or Velkor-PPC, a device that uses Windows CE.NET 4.0 or later is required.";
  const char* version = compilerType == 10                                 ? "2.22.1.50420"
                        : (panelType == "ZRV-4" || panelType == "ZRV-4DI") ? "3.060"
                                                                           : "2.00";
  CString text;
  text.Format("To correctly display the new control styles, touch panel firmware version %s or later is required.",
              version);
  return text;
}

// The caller's section wins if given; otherwise the order of tests follows FirmwareWarningText.
CString FirmwareWarningSection(const CString& callerSection, int panelCode, int compilerType) {
  if (!callerSection.IsEmpty()) return callerSection;
  if (panelCode == 4) return "VELKORPPC_HPCFirmwareVersion";
  if (compilerType == 10) return "ZLT1000CFirmwareVersion";
  return "FirmwareVersion";
}

CString ShortDisplayPath(const CString& path) {
  if (path.GetLength() <= 55) return path;
  const std::string p = path.str();
  const size_t slash = p.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  // Takes the first character as the drive letter, so a long path on C: to Demo.qvt becomes
  // C:\...\Demo.qvt. The file name is kept whole, so the result can still exceed 55 characters.
  return CString((p.substr(0, 1) + ":\\...\\" + name).c_str());
}

CString ControlsVersionLine(const CString& version) {
  CString line;
  line.Format("Kelvo Graphics Controls Ver: %s\r\n", version.IsEmpty() ? "<unknown>" : version.GetString());
  return line;
}

}  // namespace qv::windows
