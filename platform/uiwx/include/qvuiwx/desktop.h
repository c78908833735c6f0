// Top-level windows of every program on the user's display, found by
// their titles: what the program asks of a window of another program it
// waits for (whether a dialog of that program holds it, whether a window
// of that program stands over it).
//
// The display is the X display the toolkit runs on (DISPLAY); the windows
// are those the window manager lists as its clients, or, without one, the
// top-level windows of the screen. A dialog holds a window when it is
// marked modal and transient for it; a popup of a window is any shown
// window transient for it.
#pragma once

#include <optional>
#include <string>

class wxWindow;

namespace qvuiwx {

struct DesktopWindowLook {
  // false while a modal dialog stands over the window.
  bool enabled = true;
  // A shown window transient for it that no modal dialog holds itself.
  bool hasEnabledPopup = false;
};

// The look of the first window whose title is exactly the text (UTF-8);
// nothing when there is no display or no such window.
std::optional<DesktopWindowLook> FindDesktopWindow(const std::string& title);

// The X window of one of this program's windows, as other programs on the
// display name it (a window the toolkit draws inside its parent's is given
// an X window of its own first); 0 for none, a window not made yet, or a
// toolkit not drawing on an X display.
unsigned long DisplayWindowId(wxWindow* window);

// The X window the window manager names as the active one, whichever
// program's it is (a popup menu never is); 0 when there is no display or
// no window manager that says.
unsigned long ActiveDesktopWindow();

}  // namespace qvuiwx
