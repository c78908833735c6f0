// Windows that show the progress of long work, which holds the event loop
// between its steps: what such a window shows is drawn on the screen when
// it is set, not at the toolkit's next frame.
//
// The toolkit places the parts of a control that a new value moves (the
// filled part of a bar) only when it lays the window out at its next
// frame, and a paint asked for before then draws the bar with the fill of
// the value before; when the work goes on at once, the screen stays a step
// behind. DrawNow lays out what waits for that frame, then paints.
#pragma once

class wxGauge;
class wxWindow;

namespace qvuiwx {

// Lays out what waits in the window's top-level window, paints what waits
// in the window, and returns once the display has the picture.
void DrawNow(wxWindow& window);

// Gives the bar the range (at least 1) and the value (kept within the
// range); whether either changed (nothing is set again, and so nothing is
// drawn again, when neither did).
bool ShowGauge(wxGauge& gauge, int range, int value);

}  // namespace qvuiwx
