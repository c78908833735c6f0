#pragma once

// A context menu that a tree model builds as data, shown as the tree's
// pop-up menu.

#include <wx/window.h>

#include <functional>
#include <vector>

#include "qvwinmodels/prjtree.h"

namespace qv::windows {

// Shows the entries at the point (in the tree's coordinates) and returns
// the command chosen, wxID_NONE when none was. A ticked entry is a check
// entry, and so is each entry `isCheckEntry` names (shown unticked); a
// greyed entry cannot be chosen; the default entry is shown bold. A
// separator never opens a menu.
int TrackTreeMenu(wxWindow& tree, const std::vector<CTreeMenuEntry>& entries, const wxPoint& point,
                  const std::function<bool(UINT id)>& isCheckEntry = {});

}  // namespace qv::windows
