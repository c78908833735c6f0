// "Position and Size": where the object lies on its page. `CDlgPosition`
// shows the position rectangle as top, left, width and height with a lock;
// `CDlgPositionLine` shows a line's rectangle as its start and end points
// (start = left + width, top + height; end = left, top; so width and height
// may be negative). Each box is checked when it loses the focus, taken at
// once and applied to the object; on character panels (panel code 11)
// positions snap to the page grid. The object's rectangle is then (left,
// top, left + width, top + height).
#pragma once

#include <optional>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/geometry.h"
#include "qvcore/types.h"
#include "qvobjdialogs/subdialog.h"

namespace qv::objdialogs {

namespace controls {
inline constexpr const char* kLock = "m_lock";
inline constexpr const char* kTop = "m_top";
inline constexpr const char* kLeft = "m_left";
inline constexpr const char* kWidth = "m_width";
inline constexpr const char* kHeight = "m_height";
// The line's boxes.
inline constexpr const char* kStartX = "m_startX";
inline constexpr const char* kStartY = "m_startY";
inline constexpr const char* kEndX = "m_endX";
inline constexpr const char* kEndY = "m_endY";
}  // namespace controls

// What a box shows after it lost the focus: its new text (none: it keeps
// what was typed) and whether it takes the focus back (a refused value).
struct BoxOutcome {
  std::optional<CString> text;
  BOOL refocus = FALSE;
};

class CDlgPosition : public CSubDialog {
 public:
  static constexpr int kTemplate = 136;
  static constexpr int kLineTemplate = 1564;
  static constexpr const char* kAtLeastText = "Please enter a number greater or equal to %d.";
  static constexpr const char* kAtMostText = "Please enter a number less than or equal to %d.";

  explicit CDlgPosition(int templateId = kTemplate) : CSubDialog(templateId) {}

  void SetPosition(int left, int top, int width, int height);
  int GetLeft() const { return m_left; }
  int GetTop() const { return m_top; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  void SetLocked(int locked) { m_locked = locked; }
  // Width and height never typed (a subpage reference has its subpage's
  // size), locked or not.
  void SetSizeFixed(BOOL fixed) { m_sizeFixed = fixed; }
  int IsLocked() const { return m_locked; }
  // Holds the rectangle's left, top, width and height and shows them.
  void SetRect(const CRect& rect);
  // The video frames: which 1 sets the width, else the height; pin 0
  // enables the size boxes, any other value disables them, and pin 1 also
  // puts the window at 0, 0.
  void SetVideoSize(int which, int value, int pin);
  // The width and height boxes on or off (a graphic page that sizes the
  // object to its picture turns them off).
  void EnableSizeBoxes(BOOL enable);

  // Sets the lock box and the boxes' enabled states.
  void Refresh() override;
  // The window exists: editing an object's defaults leaves every box empty
  // and disabled.
  void OnInitDialog() override;
  void OnLockClicked();
  BoxOutcome OnKillFocusTop(const CString& text);
  BoxOutcome OnKillFocusLeft(const CString& text);
  BoxOutcome OnKillFocusWidth(const CString& text);
  BoxOutcome OnKillFocusHeight(const CString& text);

  // What the window shows: a box's enabled state, whether the boxes stay
  // empty, and the text of each box (the held values as decimal text).
  BOOL IsBoxEnabled(const char* box) const;
  BOOL AreBoxesBlank() const { return m_blank; }
  BOOL IsLockEnabled() const { return !m_blank; }
  virtual CString GetBoxText(const char* box) const;

  // A value snapped to a grid step (the nearer multiple; with `neverZero`
  // a value that would snap to 0 takes one step).
  static int Snap(int value, int step, bool neverZero);

  std::vector<const char*> GetControlNames() const override;

 protected:
  void EnableEdits();
  BOOL IsCharacterPanel() const;
  // The page's size and grid steps (a page of 320 x 240 with a 32 x 32 grid
  // when the object lies on none).
  CSize PageSize() const;
  CSize GridSize() const;

  int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
  int m_locked = 0;
  BOOL m_blank = FALSE;
  BOOL m_sizeFixed = FALSE;
  // The boxes' enabled states: top, left, width, height.
  BOOL m_enabled[4] = {TRUE, TRUE, TRUE, TRUE};

 private:
  BoxOutcome Refuse(const char* format, int bound, int held);
};

class CDlgPositionLine : public CDlgPosition {
 public:
  CDlgPositionLine() : CDlgPosition(kLineTemplate) {}
  // The window exists: the points from the rectangle.
  void OnInitDialog() override;
  void ComputePoints();
  BoxOutcome OnKillFocusEndX(const CString& text);
  BoxOutcome OnKillFocusStartX(const CString& text);
  // Each y box also sets the other one on character panels (the line stays
  // horizontal); `other` takes the text the other box shows then.
  BoxOutcome OnKillFocusEndY(const CString& text, std::optional<CString>& other);
  BoxOutcome OnKillFocusStartY(const CString& text, std::optional<CString>& other);
  CString GetBoxText(const char* box) const override;
  std::vector<const char*> GetControlNames() const override;

  int GetStartX() const { return m_startX; }
  int GetStartY() const { return m_startY; }
  int GetEndX() const { return m_endX; }
  int GetEndY() const { return m_endY; }

 private:
  int m_startX = 0, m_startY = 0, m_endX = 0, m_endY = 0;
};

}  // namespace qv::objdialogs
