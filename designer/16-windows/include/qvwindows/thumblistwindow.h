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

// Runs the manager modally; the choice for the project tree.
IPrjTreeHost::PageTemplateChoice RunThumbListDialog(wxWindow* parent, CQuorvelShell& shell);
// The manager (for the test that opens every dialog); the caller destroys
// it.
wxDialog* MakeThumbListDialog(wxWindow* parent, CQuorvelShell& shell);

}  // namespace qv::windows
