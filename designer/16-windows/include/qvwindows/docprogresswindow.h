// The progress window of long work on a project (pasting many pages,
// converting pages for another panel) on the screen: the caption, the text
// line, the bar, the inner bar while it is shown, and Cancel of a
// CProgressWnd. Cancel (or Escape) asks the
// window's prompt; Yes cancels the work at its next step. While the window
// is modal its parent takes no input.
#pragma once

#include <functional>
#include <memory>

#include "qvprogress/progresswnd.h"

class wxDialog;
class wxWindow;

namespace qv::windows {

// The view of the progress window, a dialog over the parent. The dialog is
// destroyed with the view; then the parent takes input again and `closed`
// is called.
std::unique_ptr<qv::IProgressWndView> MakeDocProgressView(wxWindow* parent, CProgressWnd& state,
                                                          std::function<void()> closed = {});

// The dialog of a view made above (null for any other view).
wxDialog* DocProgressDialogOf(const qv::IProgressWndView* view);

// The dialog alone over a state of its own, for the test that opens every
// dialog.
wxDialog* MakeDocProgressDialog(wxWindow* parent);

}  // namespace qv::windows
