// "Graphics" on the screen over its model (qvwinmodels/dyngraphicdlg.h):
// the dynamic-graphic dialog of the property grid. The resource list
// previews the picture of the entry under the pointer beside the dropped
// list and tips a name too long for its box; the join boxes open the join
// map from their drop-down part; "Auto" takes the next free join.
#pragma once

#include <wx/dialog.h>

#include <functional>

#include "qvcore/cstring.h"
#include "qvpropgrid/dyngraphic.h"

class CPrjDoc;

namespace qv::windows {

class CDynamicGraphicDlg;

// Runs the dialog modally; true after OK (the model then holds the result).
// The resource list previews the images of the document (none: nothing).
bool RunDynamicGraphicDialog(wxWindow* parent, CPrjDoc* document, CDynamicGraphicDlg& model);
// The dialog, not shown, for the test that opens every dialog (over no
// document).
wxDialog* MakeDynamicGraphicDialog(wxWindow* parent, CDynamicGraphicDlg& model);

// This dialog as a property grid opens it (qvpropgrid/dyngraphic.h), over
// the window `parent` gives when it opens; its "Import Graphic..." runs
// `importer` (the name of the first image imported, "" when none was,
// "<None>" when cancelled).
qv::propgrid::DynamicGraphicDialog DynamicGraphicDialogOver(std::function<wxWindow*()> parent,
                                                            std::function<CString()> importer);

}  // namespace qv::windows
