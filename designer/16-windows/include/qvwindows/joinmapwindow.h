// The join map on the screen: a small borderless window under a join
// field that shows twenty joins of one kind, the used ones filled with
// the kind's colour. A click on a cell picks that join; NONE picks none;
// Key Click (sound objects) the key click. The model is
// qvwinmodels/joinmap.h.
#pragma once

#include <wx/dialog.h>
#include <wx/scrolbar.h>

#include <memory>

namespace qv::objdialogs {
class IJoinMapDialog;
}

namespace qv::windows {

class CJoinMapDlg;

// A window that offers its join map to the join boxes inside it (the
// frame: the boxes' drop-down and the property grid's Alt+J pick there).
class IJoinMapOwner {
 public:
  virtual ~IJoinMapOwner() = default;
  // Null while it has none.
  virtual qv::objdialogs::IJoinMapDialog* GetJoinMap() = 0;
};

// The join map of the first of the window and its parents that offers one
// (the frame the window is in); null when none does: the box then drops
// its list and a pick keeps the join.
qv::objdialogs::IJoinMapDialog* FindJoinMap(const wxWindow* window);

// The join map a frame offers: it opens over the active window, or over
// the frame when none is active.
std::unique_ptr<qv::objdialogs::IJoinMapDialog> MakeFrameJoinMap(wxWindow* frame);

// Runs the map over the model, modally: the join picked, 0 for NONE, -1
// for Key Click, Enter and Escape.
int RunJoinMapDialog(wxWindow* parent, CJoinMapDlg& model);

// The cells of a join map on a window (a join manager page), at the
// point, paged by the scroll bar beside them; drawn again from the model
// by RefreshJoinMapCells.
wxWindow* MakeJoinMapCells(wxWindow* parent, CJoinMapDlg& model, wxScrollBar* scrollBar, const wxPoint& at);
void RefreshJoinMapCells(wxWindow* cells);

// The map's window over a model of its own (for the test that opens every
// dialog); the caller destroys it.
wxDialog* MakeJoinMapDialog(wxWindow* parent);

}  // namespace qv::windows
