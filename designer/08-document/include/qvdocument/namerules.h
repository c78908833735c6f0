// The limits of the names a designer or the configuration tool gives
// inside a project, and of a project's path, with the messages that refuse
// a name beyond them. The dialogs and the tool's requests share them.
#pragma once

namespace qv::document::names {

// Names inside a project (pages, subpages, popup windows, window layouts,
// page templates, page groups, widgets, folders): at most this many
// characters.
inline constexpr int kMaxNameLength = 80;
inline constexpr const char kTooManyCharacters[] = "Enter no more than %d characters.";
// A project path the system cannot hold (%s: the name given).
inline constexpr const char kPathTooLong[] =
    "The location you are trying to save %s exceeds windows path limit.\nPlease save the file to a shorter pathname.";

}  // namespace qv::document::names
