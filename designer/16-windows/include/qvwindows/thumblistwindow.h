// "Page Template Manager" on the screen: the folders of page templates as
// a tree, their previews as thumbnails, the selected page's preview, and
// the commands that add the pages to the project or open them for editing
// (the models are in qvwinmodels/thumblist.h).
#pragma once

#include <wx/dialog.h>
#include <wx/window.h>

#include <functional>
#include <memory>

#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/thumblist.h"

class CQuorvelShell;

namespace qv::windows {

// A bar between two panes that the designer drags: it moves itself within
// its range and tells its parent the distance of each move.
class CSplitterControl : public wxWindow {
 public:
  // Over the place-holder's rectangle (parent client coordinates).
  CSplitterControl(wxWindow* parent, wxWindowID id, const wxRect& placeHolder,
                   std::function<void(CSplitterControl&, int)> moved);
  CSplitterModel& Model() { return m_model; }
  // The range along the bar's axis, below and above its centre (or a root).
  void SetRange(int below, int above, int root = -1);
  // Puts the window where the model has it.
  void Place();

 private:
  CSplitterModel m_model;
  std::function<void(CSplitterControl&, int)> m_moved;
};

// Makes the previews of a template or project file (the project tree's
// command): 0 when done, 1 after a failure or a stop.
using CreatePreviews = std::function<int(const CString& path, bool writeReferences)>;
// Runs the manager modally; the choice for the project tree.
IPrjTreeHost::PageTemplateChoice RunThumbListDialog(wxWindow* parent, CQuorvelShell& shell, CreatePreviews create);
// The manager (for the test that opens every dialog); the caller destroys
// it.
wxDialog* MakeThumbListDialog(wxWindow* parent, CQuorvelShell& shell);

}  // namespace qv::windows
