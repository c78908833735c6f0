// The pictures of the programs' commands, tools and object kinds, and the
// programs' own icons. Every picture is a drawing of ours, an SVG file
// "<name>.svg" in the icon folder, sharp at any size and at the display's
// scale; a standard action ("document-save", "edit-undo", ...) takes the
// desktop icon theme's picture of that name first, ours when the theme has
// none.
//
// The icon folder is "../share/quorvel/icons" beside the running program
// when it exists (an installation), else the source tree's data/icons (a
// program run from its build).
#pragma once

#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>
#include <wx/toplevel.h>

#include <string>

namespace qvuiwx {

std::string IconFolder();
// Whether the name is one of the standard actions the desktop theme draws.
bool IsThemeIcon(const std::string& name);
// The picture of the name at size x size pixels (the display's scale on
// top); an empty bundle when neither the theme nor the icon folder has it.
wxBitmapBundle ToolIcon(const std::string& name, int size);
// Our own drawing only, without the theme's.
wxBitmapBundle OwnIcon(const std::string& name, int size);
// A program's window icon in the sizes the desktop asks for (16 to 256
// pixels); empty when the drawing is missing.
wxIconBundle ProgramIcon(const std::string& name);
// Gives the program's main window its icon, and every other window of the
// program (its dialogs, message boxes and the toolkit's file dialogs) the
// same one. False when the drawing is missing.
bool UseProgramIcon(wxTopLevelWindow& window, const std::string& name);

}  // namespace qvuiwx
