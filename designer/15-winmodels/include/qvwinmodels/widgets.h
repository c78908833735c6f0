// The logic of the main frame's small widgets, kept apart from their
// windows so that tests drive it: the zoom slider of the status bar, the
// folder bar of the control browser, the tabs of the auto-hide bars and
// their slide-out popups, the multi-selection of the program's trees, the
// font-size box of the format bar, the report list's clipped cell texts,
// and the texts of the small dialogs (firmware warning, display-list
// warning, about box).
#pragma once

#include <algorithm>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"

namespace qv::windows {

// ---- Zoom slider -------------------------------------------------------------------------
// Positions 1 to 20 mean 10 % to 200 %. Applying reaches the current
// project's container through the zoom callback (zoom percent, position,
// direction, kind); without a current project nothing is zoomed and the
// text stays.
class CZoomSliderModel {
 public:
  using Zoom = std::function<void(int percent, int position, int direction, int kind)>;
  CZoomSliderModel();
  void SetZoom(Zoom zoom, std::function<bool()> hasProject) {
    m_zoom = std::move(zoom);
    m_hasProject = std::move(hasProject);
  }
  int GetPosition() const { return m_track; }
  int GetPercent() const { return m_table[m_current - 1]; }
  const CString& GetText() const { return m_text; }
  // The zoom command (1139) with its wParam and lParam.
  void Command(int code, long value);
  void StepDown();
  void StepUp();
  void ZoomOutButton();
  void ZoomInButton();
  // The user moved the thumb to the position.
  void Track(int position);
  void SetTrack(int position) { m_track = std::clamp(position, 1, 20); }
  // Shows a zoom made elsewhere (the page's presets, the wheel, another
  // tab): the nearest position, and the percentage itself as the text.
  // Nothing is zoomed.
  void Follow(int percent);

 private:
  int Apply(int direction, int kind);
  int m_table[20];
  int m_track = 10;
  int m_current = 10;
  int m_last = 10;
  int m_previous = 10;
  int m_mode = 0;
  CString m_text = "100%";
  Zoom m_zoom;
  std::function<bool()> m_hasProject;
};

// ---- Folder bar --------------------------------------------------------------------------
class CFolderBarModel {
 public:
  static constexpr int kButtonHeight = 25;
  // The index of the last folder; "DataSources" is never added.
  int AppendFolder(const CString& name, long data);
  // Removes every folder (the bar is filled again).
  void RemoveAllFolders() {
    m_folders.clear();
    m_selected = 0;
    m_hot = -1;
    m_pressed = -1;
  }
  int GetFolderCount() const { return static_cast<int>(m_folders.size()); }
  const CString& GetFolderName(int i) const { return m_folders[static_cast<size_t>(i)].name; }
  int GetSelected() const { return m_folders.empty() ? -1 : m_selected; }
  // Selecting another folder tells the owner (wParam 5, the new index).
  void SelectFolder(int index);
  void SetOwnerNotify(std::function<void(int wParam, int index)> notify) { m_notify = std::move(notify); }
  // The button of folder i inside a client rectangle: folders up to the
  // selected one at the top, the others at the bottom.
  CRect FolderRect(int index, const CRect& client) const;
  // The folder whose button holds the point, or -1.
  int HitTest(const CPoint& point, const CRect& client) const;
  // The area between the selected folder's button and the lower buttons.
  CRect InsideRect(const CRect& client) const;

  // The style bits the bar was made with; 0x100 slides the buttons when
  // another folder is chosen.
  void SetFlags(int flags) { m_flags = flags; }
  bool Slides() const { return (m_flags & 0x100) != 0; }

  // The button drawn raised under the mouse (-1 none). True when it changed.
  bool SetHot(int index);
  int GetHot() const { return m_hot; }

  // A press on a folder button holds it until the release: it looks
  // pressed while the pointer is over that same button.
  void BeginPress(int index);
  bool IsPressing() const { return m_pressed >= 0; }
  int GetPressed() const { return m_pressed; }
  // The pointer is over button `hit` (-1 none); true when the look changed.
  bool TrackPress(int hit);
  bool LooksPressed(int index) const { return index >= 0 && index == m_pressed && m_pressedShown; }
  // The release over button `hit`: the folder to choose (the held one,
  // released over itself, when it is not the chosen one already), else -1.
  int EndPress(int hit);
  // Escape, or the mouse taken away: the press ends without effect.
  void CancelPress();

  // The slide towards folder `to`: how far the moving buttons have gone
  // after each step, one button height a step, short of the whole way
  // (the last picture is the bar with `to` chosen). Empty when nothing
  // slides.
  std::vector<int> SlideOffsets(int to, const CRect& client) const;
  // Folder i's button after the moving buttons went `offset` pixels
  // towards their places with `to` chosen.
  CRect SlideRect(int index, int to, int offset, const CRect& client) const;

 private:
  struct Folder {
    CString name;
    long data = 0;
  };
  // How far a button travels between its lower and its upper place.
  int SlideDistance(const CRect& client) const;
  std::vector<Folder> m_folders;
  int m_selected = 0;
  int m_flags = 1020;
  int m_hot = -1;
  int m_pressed = -1;
  bool m_pressedShown = false;
  std::function<void(int, int)> m_notify;
};

// ---- Auto-hide bars -----------------------------------------------------------------------
struct AutoHideTab {
  CString text;
  int flags = 0;  // 0x1/0x4 text shown, 0x2 grouped, 0x8 separator
  int imageIndex = -1;
  CRect rect;        // along the bar
  int extent = 200;  // wanted size of the popup across the edge
  void* content = nullptr;
};

class CAutoHideBarModel {
 public:
  static constexpr int kThickness = 24;
  explicit CAutoHideBarModel(int side) : m_side(side) {}
  int GetSide() const { return m_side; }
  bool IsHorizontal() const { return m_side == 0 || m_side == 3; }
  // Adds a tab (content size across the edge plus twice the frame).
  void AddTab(const CString& text, int flags, void* content, int contentAcross, int frame, int imageIndex);
  bool RemoveTab(void* content);
  void RemoveExtraSeparators();
  std::vector<AutoHideTab>& Tabs() { return m_tabs; }
  const std::vector<AutoHideTab>& Tabs() const { return m_tabs; }
  // Lays the tabs out along a client rectangle; textExtent measures a text.
  void LayoutTabs(const CRect& client, const std::function<int(const CString&)>& textExtent);
  // The tab under a point (not a separator), or -1.
  int TabAt(const CPoint& point) const;
  // The mouse is over a tab: it becomes hot (a grouped tab shows its text
  // and hides that of its group). True when the layout changed.
  bool SetHot(int index);
  int GetHot() const { return m_hot; }
  // How much of the layout rectangle the bar takes: nothing without tabs.
  int ClaimedThickness() const { return m_tabs.empty() ? 0 : kThickness; }

 private:
  int m_side;
  std::vector<AutoHideTab> m_tabs;
  int m_hot = -1;
};

// The sizes a slide-out popup takes across its edge while it opens: it
// starts at min(extent, 160) and grows by at most 160 every step.
std::vector<int> PopupSlideSteps(int extent);

// ---- Tree multi-selection ------------------------------------------------------------------
// The selection rules of the program's trees. An item is whatever the tree
// names its items by (a tree window's item handles, or an index in the
// visible order in tests); `none` stands for no item. Two lists are kept:
// the selection (folders at its end, other items at its front) and the
// items picked by Ctrl- and Shift-clicks, a second record that derived
// trees consult. The caret is the item the tree's keyboard works from.
template <class Item>
class CTreeSelectionOf {
 public:
  explicit CTreeSelectionOf(Item none, std::function<bool(const Item&)> isFolder = {})
      : m_none(none), m_caret(none), m_isFolder(std::move(isFolder)) {}
  const std::list<Item>& Selected() const { return m_selected; }
  const std::list<Item>& Picked() const { return m_picked; }
  const Item& GetCaret() const { return m_caret; }
  void SetCaret(const Item& item) { m_caret = item; }
  bool IsListed(const Item& item) const { return Contains(m_selected, item); }
  bool IsPicked(const Item& item) const { return Contains(m_picked, item); }
  // Selected for the tree: in either list.
  bool IsSelected(const Item& item) const { return IsListed(item) || IsPicked(item); }
  // Adds an item (folders at the end, others at the front); true when it
  // was not selected yet.
  bool AddToSelection(const Item& item, bool makeCaret) {
    const bool added = !IsListed(item);
    if (added) {
      if (m_isFolder && m_isFolder(item))
        m_selected.push_back(item);
      else
        m_selected.push_front(item);
    }
    if (makeCaret) m_caret = item;
    return added;
  }
  // Removes an item from both lists; when it was the caret, the caret
  // moves to the listed item after it, or the one before when it was
  // last (none when it was alone).
  void DeselectItem(const Item& item) {
    auto it = std::find(m_selected.begin(), m_selected.end(), item);
    if (it != m_selected.end()) {
      if (item == m_caret) {
        auto next = std::next(it);
        if (next != m_selected.end())
          m_caret = *next;
        else if (it != m_selected.begin())
          m_caret = *std::prev(it);
        else
          m_caret = m_none;
      }
      m_selected.erase(it);
    }
    m_picked.remove(item);
  }
  void AddToPicked(const Item& item) {
    if (!IsPicked(item)) m_picked.push_back(item);
  }
  void RemoveFromPicked(const Item& item) { m_picked.remove(item); }
  void ClearPicked() { m_picked.clear(); }
  // Empties both lists (the caret stays).
  void ClearSelection() {
    m_selected.clear();
    m_picked.clear();
  }
  void ClickItem(const Item& item) {
    ClearSelection();
    m_caret = item;
    AddToSelection(item, true);
  }
  void CtrlClickItem(const Item& item) {
    if (!IsSelected(item)) {
      AddToSelection(item, true);
      AddToPicked(item);
    } else {
      DeselectItem(item);
    }
  }
  // Selects the visible items from the caret to the item, both included,
  // in the direction of the item; the caret ends on the item. A click on
  // the caret changes nothing; without a caret the item alone is added.
  void ShiftClickItem(const Item& item, const std::vector<Item>& visible) {
    const Item anchor = m_caret;
    if (anchor == item) return;
    const auto from = std::find(visible.begin(), visible.end(), anchor);
    if (anchor == m_none || from == visible.end()) {
      AddToSelection(item, true);
      return;
    }
    const auto to = std::find(visible.begin(), visible.end(), item);
    ClearSelection();
    const bool forward = from < to;
    for (auto i = from;; forward ? ++i : --i) {
      AddToSelection(*i, true);
      AddToPicked(*i);
      if (*i == item || (forward && std::next(i) == visible.end()) || (!forward && i == visible.begin())) break;
    }
  }
  void ClickOutside() {
    ClearSelection();
    m_caret = m_none;
  }

 private:
  static bool Contains(const std::list<Item>& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
  Item m_none;
  Item m_caret;
  std::function<bool(const Item&)> m_isFolder;
  std::list<Item> m_selected;
  std::list<Item> m_picked;
};

// The rules over indices in the visible order (-1: no item).
class CTreeSelection : public CTreeSelectionOf<int> {
 public:
  explicit CTreeSelection(std::function<bool(int)> isFolder = {})
      : CTreeSelectionOf<int>(
            -1, isFolder ? std::function<bool(const int&)>([f = std::move(isFolder)](const int& i) { return f(i); })
                         : std::function<bool(const int&)>()) {}
  using CTreeSelectionOf<int>::ShiftClickItem;
  void ShiftClickItem(int item, int visibleCount) {
    std::vector<int> visible;
    for (int i = 0; i < visibleCount; ++i) visible.push_back(i);
    ShiftClickItem(item, visible);
  }
  // The name of a new child: "New Item1" .. "New Item50", the first that
  // none of the siblings has; nothing when all fifty are taken.
  static std::optional<CString> NewItemName(const std::vector<CString>& siblings, const CString& base = "New Item");
};

// ---- Format bar ----------------------------------------------------------------------------
inline constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
struct FontSizeEdit {
  int size = 0;         // the size to send; 0: nothing
  CString replaceText;  // the text the edit gets instead ("10" for "0")
  CString message;      // "Font size must be a number." when refused
};
// The size box's edit changed: "12pt" sends 12, "0" becomes "10" and
// sends 10, "pt" is refused, an empty text does nothing.
FontSizeEdit ParseFontSizeEdit(const CString& text);

// ---- Report list ---------------------------------------------------------------------------
// The cell text that fits the width with the offset: the text itself, or
// characters taken from its end until the rest, "..." and the offset fit.
CString ClipWithEllipsis(const CString& text, int width, int offset, const std::function<int(const CString&)>& extent);
// The column holding x, given the column widths; the column count when none.
int ColumnAt(int x, const std::vector<int>& widths);

// ---- Small dialogs ------------------------------------------------------------------------
// The firmware warning's text and the INI section its check box writes.
CString FirmwareWarningText(int panelCode, int compilerType, const CString& panelType);
CString FirmwareWarningSection(const CString& callerSection, int panelCode, int compilerType);
// A path longer than 55 characters as the display-list warning shows it:
// its first character, ":\...\" and its file name.
CString ShortDisplayPath(const CString& path);
// The about box's line of the installed UI controls ("Kelvo Graphics
// Controls Ver: %s\r\n", "<unknown>" for an empty version).
CString ControlsVersionLine(const CString& version);

}  // namespace qv::windows
