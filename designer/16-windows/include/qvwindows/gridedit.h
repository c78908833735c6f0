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

#include <optional>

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
wxDialog* MakeWidthHeightDialog(wxWindow* parent);

}  // namespace qv::windows
