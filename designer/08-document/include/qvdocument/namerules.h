// The limits of the names a designer or the configuration tool gives
// inside a project, and of a project's path, with the messages that refuse
// a name beyond them. The dialogs and the tool's requests share them.
#pragma once

#include "qvcore/cstring.h"

namespace qv::document::names {

// Names inside a project (pages, subpages, popup windows, window layouts,
// page templates, page groups, widgets, folders): at most this many
// characters.
inline constexpr int kMaxNameLength = 80;
inline constexpr const char kTooManyCharacters[] = "Enter no more than %d characters.";
// A project path the system cannot hold (%s: the name given).
inline constexpr const char kPathTooLong[] =
    "The location you are trying to save %s exceeds windows path limit.\nPlease save the file to a shorter pathname.";

// The names a project is saved under (Save As in the window, the tool's
// SaveProjectAs): the characters no project name holds, as the message
// shows them, and the messages of a name that is none and of a path whose
// folder is none.
inline constexpr const char kProjectNameCharacters[] = "/ | = ; * ? \" < >";
inline constexpr const char kEmptyProjectName[] =
    "Invalid project name.\nPlease enter a new project name and try again.";
inline constexpr const char kInvalidPath[] = "Invalid file path entered - %s.";
CString ProjectCharactersMessage();
bool HasProjectNameCharacter(const CString& name);

// The last rules of a Save As for the full path a name came to (`shown`,
// the name as the designer gave it, is what the messages name): refused
// when it is longer than a project path may be or its folder is none; the
// extension ".qvp" added unless it names a project or a template, and the
// blanks before the extension dropped. The path, or empty with the
// refusal's message.
struct CompletedPath {
  CString path;
  CString refusal;
};
CompletedPath CompleteProjectPath(const CString& path, const CString& shown);

}  // namespace qv::document::names
