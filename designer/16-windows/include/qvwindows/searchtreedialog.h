// The project tree's "Workspace Search" dialog, and its developers' "Scan
// Theme" and "Objects Missing Style".
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <optional>
#include <utility>

#include "qvcore/cstring.h"

class CPrjDoc;
class CPrjItem;

namespace qv::windows {

// The search kind and its text (CSearchTreeModel), nothing for Cancel.
std::optional<std::pair<int, CString>> RunSearchTreeDialog(wxWindow* parent, CPrjDoc* document);
// One, for the test that opens every dialog.
wxDialog* MakeSearchTreeDialog(wxWindow* parent);
// The project tree's "Scan Theme" for the project and its panel type.
void RunScanThemeDialog(wxWindow* parent, CPrjDoc& document);
// Its "Objects Missing Style": the list of the project's objects whose
// style is "None"; a row chosen opens its page (`openPage`) and selects
// the object there.
void RunSearchMissingStyleDialog(wxWindow* parent, CPrjDoc& document, std::function<void(CPrjItem&)> openPage);

}  // namespace qv::windows
