// The HTML label editor: the rich text of a label edited in a browser in
// edit mode (or as its source), with the face, size, colour, emphasis,
// alignment and join values of the label markup (qvobjdialogs/labelmarkup.h).
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/logfont.h"

class wxDialog;
class wxWindow;
class CQuorvelShell;
class CPrjDoc;
class CPrjItem;

namespace qv::windows {

// What the editor opens with.
struct LabelEditInput {
  CString text;      // the label in stored form
  CString fontList;  // the faces offered, ";" between them
  CString face = qv::kDefaultFaceName;
  CString size = "18";
  CString color = "#ffffff";
  int objectCount = 1;  // more than one: no emphasis and no join values
  // The project whose joins the join value dialog's "..." picks from the
  // join map (none: the button is disabled).
  CPrjDoc* document = nullptr;
  // The page whose record of the selected control OK fills with the
  // label's text and format, and Cancel empties (none: no record).
  CPrjItem* pageItem = nullptr;
};

// What it gives back on OK.
struct LabelEditOutput {
  CString text;  // the edited label in stored form
  CString face, size, color;
  int bold = 0, italic = 0, underline = 0;
};

// Runs the editor modally over the parent; true when the designer pressed
// OK (or Ctrl+Enter), with the output filled in. The shell (may be null)
// opens the help.
bool RunHtmlEditor(wxWindow* parent, CQuorvelShell* shell, const LabelEditInput& input, LabelEditOutput& output);

// The editor and its join value dialog, for the list of every dialog.
std::vector<wxDialog*> MakeHtmlEditorDialogs(wxWindow* parent);

}  // namespace qv::windows
