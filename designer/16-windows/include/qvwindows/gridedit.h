// "Multiline Edit": the popup that edits a long or multi-line value of the
// property grid over its cell (and serves any other in-place editor that
// needs more room than one line).
//
// The popup opens at the cell, at least as large as its resource says and
// inside the work area, 17 pixels below the cell's top edge. It opens with
// the text without the line breaks at its ends, all of it selected. Enter
// takes the text (OK), Ctrl+Enter starts a new line, Escape cancels, F1
// does nothing. Leaving the popup for another window takes the text too.
// Line breaks come back as "\r\n", as the project keeps them.
#pragma once

#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <optional>

#include "qvpropgrid/gridlist.h"
#include "qvpropgrid/pagesizelist.h"

namespace qv::windows {

// Runs the popup modally over `cellOnScreen` (screen coordinates): the
// edited text on OK, nothing on Cancel.
std::optional<wxString> RunMultilineEditor(wxWindow* owner, const wxString& text, const wxRect& cellOnScreen);

// The popup, not shown, for the test that opens every dialog.
wxDialog* MakeMultilineEditorDialog(wxWindow* parent);

// "Width and Height": a rich control's width and height as two numbers,
// in a popup without a caption over a width or height cell (at least its
// own size, inside the work area, 17 pixels below the cell's top). The
// box of the cell's row has the focus, its text selected; the boxes take
// digits only. Ok takes both texts; Cancel, Escape or a click into
// another window change nothing. True on Ok, the texts edited.
bool RunWidthHeightPopup(wxWindow* owner, const wxRect& cellOnScreen, bool focusWidth, wxString& width,
                         wxString& height);
// The same with the panel's page-size list below the numbers (hidden,
// shown empty, or in use: the numbers then taken from the entry chosen).
bool RunWidthHeightPopup(wxWindow* owner, const wxRect& cellOnScreen, bool focusWidth, wxString& width,
                         wxString& height, const qv::propgrid::PageSizeList& sizes);
wxDialog* MakeWidthHeightDialog(wxWindow* parent);

// The drop list of a rich control's style or state row over the rectangle
// given (screen coordinates; grown to show its rows, upwards when it stands
// above its cell), its columns and entries from the model. The
// entry under the pointer or the keys is handed to `preview` as it is
// selected; a click or Enter commits it, Escape or a click into another
// window cancels. The model holds the outcome when it returns.
void RunGridList(wxWindow* owner, const wxRect& listOnScreen, bool aboveCell, const wxString& rowName,
                 qv::propgrid::CGridListModel& model, const std::function<void(int shown)>& preview);
wxDialog* MakeGridListDialog(wxWindow* parent);

}  // namespace qv::windows
