// The design program's colour and font pickers on the screen: thin
// dialogs over the pickers' models (qvpickers/), each run modally.
//
// ChooseColour is the one entry point for every window that asks the
// designer for a colour: nothing when the designer cancels, else the
// colour with its kind and the extra value it was given. `offered` is the
// mask of colour kinds the caller allows (qvpickers/colourpicker.h); a
// plain colour is always offered. The picker opens with its top left at
// `at` (screen coordinates, kept on the screen) or centred on the parent.
// The user's 16 custom colours are the ones the project file carries
// ("CustomColors" of the program's settings), read when the picker opens
// and written when the designer adds one.
#pragma once

#include <wx/dialog.h>
#include <wx/gdicmn.h>

#include <optional>
#include <vector>

#include "qvcore/logfont.h"
#include "qvpickers/colourpicker.h"
#include "qvpickers/fontpicker.h"

class CPrjDoc;

namespace qv::windows {

std::optional<qv::pickers::ColourChoice> ChooseColour(wxWindow* parent, const qv::pickers::ColourChoice& initial,
                                                      WORD offered = 0, wxPoint at = wxDefaultPosition);

// The font picker on a font: nothing when the designer cancels. Every
// installed face is offered.
std::optional<LOGFONTA> ChooseFont(wxWindow* parent, const LOGFONTA& initial);

// The font picker as the project's font list asks for a font: it opens on
// the first face, regular, the third size and no effects whatever font it
// was given, and its face box takes a face typed that the list lacks.
std::optional<LOGFONTA> ChooseProjectFont(wxWindow* parent, const LOGFONTA& initial);

// The limited font selector, for a panel with built-in fonts: one of them
// or of the project's fonts. Nothing when the designer cancels, or when the
// initial font is none of them (said in a message box).
std::optional<LOGFONTA> ChooseLimitedFont(wxWindow* parent, const LOGFONTA& initial,
                                          const std::vector<LOGFONTA>& projectFonts);

// The font picker for a font shown on the current panel type: the limited
// font selector when the panel renders only fonts of its own (offering
// them and the fonts of `document`, which may be null), else the font
// picker with every installed face.
std::optional<LOGFONTA> ChoosePanelFont(wxWindow* parent, const LOGFONTA& initial, const CPrjDoc* document);

// The faces installed here, sorted (the font picker's list).
std::vector<CString> InstalledFaces();

// The two pickers, not shown, for the test that opens every dialog.
std::vector<wxDialog*> MakePickerDialogs(wxWindow* parent);

}  // namespace qv::windows
