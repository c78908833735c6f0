// The project's own commands of the Project menu that act on every page at
// once: "Clear Join Numbers on Project" with its five kinds, and the image
// and font caches of the compile. They change the pages without undo steps
// (the questions say so) and are plain functions over the document.
#pragma once

#include "qvcore/cstring.h"

class CPrjDoc;

namespace qv::windows {

enum class ProjectJoinClear { kAll, kAnalog, kDigital, kSerial, kKelvoObject };

// "This is NOT a undoable operation!\nAre you sure you wish to delete ...".
CString ProjectJoinClearQuestion(ProjectJoinClear what);
// The kind of join a page's objects lose (0 all, 1 digital, 2 analog, 3
// serial), and the kind the configuration tool is told.
int ProjectJoinClearObjectKind(ProjectJoinClear what);
int ProjectJoinClearToolKind(ProjectJoinClear what);
// Whether the command is offered for the project.
bool CanClearProjectJoins(CPrjDoc& document, ProjectJoinClear what);
// Asks first (OK proceeds); then clears the joins of the kind on every page
// (and the project's and the pages' hard-key joins for all and digital
// joins). True when the joins were cleared.
bool ClearProjectJoins(CPrjDoc& document, ProjectJoinClear what);

// "Clear Image Cache": offered while the project's cache of converted
// pictures holds files (not for Kelvo Graphics projects); every file goes.
bool CanClearImageCache(const CPrjDoc& document);
// "Clear Font Cache": offered where the panel keeps converted fonts.
bool CanClearFontCache(const CPrjDoc& document);

}  // namespace qv::windows
