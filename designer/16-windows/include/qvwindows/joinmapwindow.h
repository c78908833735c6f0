// The join map on the screen: a small borderless window under a join
// field that shows twenty joins of one kind, the used ones filled with
// the kind's colour. A click on a cell picks that join; NONE picks none;
// Key Click (sound objects) the key click. The model is
// qvwinmodels/joinmap.h.
#pragma once

#include <wx/dialog.h>
#include <wx/scrolbar.h>

namespace qv::objdialogs {
class IJoinMapDialog;
}

namespace qv::windows {

class CJoinMapDlg;

// Installs the join map as the program's join-map pick (the join boxes'
// drop-down and the property grid's Alt+J): the map opens over the active
// window, or the frame when none is active. Uninstall puts back what was
// installed before.
void InstallJoinMapDialog(wxWindow* frame);
void UninstallJoinMapDialog();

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
