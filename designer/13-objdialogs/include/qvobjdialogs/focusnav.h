// The keyboard navigation of an object property dialog. The dialog is made
// of the frame, its sub-dialogs and the pages of its property sheet, so the
// toolkit's own navigation would stop at each of them; the frame keeps one
// list of all its controls in tab order instead and hands every key and
// click to the navigator, which moves the focus with Tab, Shift+Tab and the
// arrow keys, presses buttons with Enter, cancels with Escape, follows
// clicks and tells the dialog which control has the focus ("FocusReset").
//
// Rules of the walk:
//  - a control is available while it is visible and enabled;
//  - Tab and Shift+Tab go to the next (previous) available control,
//    wrapping round the list, and skip unchecked radio buttons, so a radio
//    group is entered at its checked button; a key press visits each
//    control at most once, and when no control qualifies nothing moves;
//  - the arrow keys move between radio buttons of one style; from a radio
//    button next to an ordinary button nothing moves, and between two
//    ordinary buttons the focus moves;
//  - held keys (auto-repeat) are not navigation.
// The navigator owns none of the controls; the frame keeps them alive as
// long as the navigator lists them.
#pragma once

#include <vector>

#include "qvcore/geometry.h"
#include "qvcore/handles.h"
#include "qvcore/types.h"

namespace qv::objdialogs {

// A control as the navigator sees it.
class INavControl {
 public:
  virtual ~INavControl() = default;
  virtual int GetId() const = 0;
  // FALSE when the control's window is gone.
  virtual BOOL HasWindow() const { return TRUE; }
  virtual BOOL IsVisible() const = 0;
  virtual BOOL IsEnabled() const = 0;
  // Buttons are push buttons, check boxes and radio buttons; a radio
  // button has the style kRadioButton or kAutoRadioButton.
  virtual BOOL IsButton() const = 0;
  virtual int GetButtonStyle() const { return 0; }
  virtual BOOL IsChecked() const { return FALSE; }
  virtual BOOL IsEditBox() const { return FALSE; }
  // The control's rectangle on the screen.
  virtual CRect GetScreenRect() const = 0;
};

inline constexpr int kRadioButton = 4;
inline constexpr int kAutoRadioButton = 9;
BOOL IsRadioButton(const INavControl* control);
BOOL IsAvailable(const INavControl* control);

// The dialog that owns the navigator.
class INavOwner {
 public:
  virtual ~INavOwner() = default;
  // Moves the dialog's focus to the control.
  virtual void MoveFocusTo(INavControl* control) = 0;
  // "FocusReset": the control that has the focus now.
  virtual void OnFocusReset(int id, INavControl* control) = 0;
  // Escape: the dialog's Cancel.
  virtual void OnCancelCommand() = 0;
};

// The window whose message is being handled: the frame, a sub-dialog or a
// page.
class INavWindow {
 public:
  virtual ~INavWindow() = default;
  // "RadioButtonPressed": the arrow keys reached that radio button.
  virtual void OnRadioButtonPressed(int id) = 0;
  // Enter on a button that is not a radio button: its click.
  virtual void OnButtonCommand(INavControl* button) = 0;
};

enum class NavKey { kTab, kEscape, kReturn, kLeft, kUp, kRight, kDown, kOther };

class CFocusNavigator {
 public:
  explicit CFocusNavigator(INavOwner& owner) : m_owner(owner) {}
  CFocusNavigator(const CFocusNavigator&) = delete;
  CFocusNavigator& operator=(const CFocusNavigator&) = delete;

  // The controls in tab order (the frame's collect step fills the list).
  void SetControls(std::vector<INavControl*> controls);
  const std::vector<INavControl*>& GetControls() const { return m_controls; }
  // Drops a control that goes away.
  void Forget(const INavControl* control);

  // A key pressed while `focused` (null: no control of the list or none)
  // had the focus in `window`; TRUE when the key was consumed.
  BOOL OnKeyDown(NavKey key, bool shift, bool autoRepeat, INavWindow& window, INavControl* focused);
  // A mouse press on a control of the window (never consumed): the
  // control becomes current and the owner hears "FocusReset".
  void OnLButtonDown(INavControl* control, const CPoint* screenPoint);
  // A property page painted while `activePage` is the sheet's active page:
  // when that page changed, its preferred first control becomes current
  // and the focus moves on from it.
  void OnPagePaint(const void* activePage, INavControl* firstControl);

  void FocusNext(INavControl* from);
  void FocusPrevious(INavControl* from);
  // Makes a control current; TRUE when it is in the list. A control not in
  // the list gives the first available one whose rectangle holds the point.
  BOOL TakeClickedControl(INavControl* control, const CPoint* screenPoint);

  INavControl* GetCurrent() const { return m_current; }
  void SetCurrent(INavControl* control) { m_current = control; }
  const void* GetActivePage() const { return m_activePage; }
  void SetActivePage(const void* page) { m_activePage = page; }

 private:
  int IndexOf(const INavControl* control) const;
  void MakeCurrentAndFocus(INavControl* control);
  BOOL PressButton(INavWindow& window, INavControl* focused);
  BOOL MoveToRadio(INavWindow& window, INavControl* focused, int step);

  INavOwner& m_owner;
  std::vector<INavControl*> m_controls;
  INavControl* m_current = nullptr;
  const void* m_activePage = nullptr;
};

// Where the control markers ("S" just right of a control's top right
// corner) go on a page: one point per visible and enabled control, in the
// page's client coordinates (the page's screen origin given).
std::vector<CPoint> ControlMarkerPoints(const std::vector<INavControl*>& controls, CPoint pageScreenOrigin);

// The controls the pages mark while the dialog marks them (a multi-mode
// dialog synchronising the states): the frame's thickness, style and
// contrast, the state style and its contrast and depth, the text with its
// font and word wrap, the text's alignment, indirect text, scrolling and
// style, and the translucency group.
const std::vector<const char*>& MarkedControlNames();
// The marker: a bold "S" in the given colours (the highlight colours of
// the system), painted at (0, 0) into kMarkerWidth x kMarkerHeight pixels.
inline constexpr int kMarkerWidth = 10;
inline constexpr int kMarkerHeight = 14;
void PaintControlMarker(HDC hdc, COLORREF background, COLORREF text);

}  // namespace qv::objdialogs
