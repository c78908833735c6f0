// The undo histories' host of the project document library.
#pragma once

namespace qv::document::detail {
// Installs the document library's host of the undo histories once (a
// project document does on construction).
void InstallUndoHost();
}  // namespace qv::document::detail
