// The hard-key manager on the screen: the modeless dialog over its model
// (qvwinmodels/hardbuttonmgr.h) with the page tree, the use-project check
// box and the key grid (a wxGrid showing the model's cells).
#pragma once

#include <wx/gdicmn.h>

#include <vector>

#include <wx/dialog.h>

#include "qvshell/shell.h"

class CPrjDoc;
class wxGrid;
class wxTreeCtrl;

namespace qv::windows::hardkeys {
class CPageSlotNumberModel;
}

namespace qv::windows {

// Opens the manager on the project (or raises the one open on it).
void OpenHardButtonManager(wxWindow* parent, CQuorvelShell& shell, CPrjDoc& document);
// The manager on a project of its own, for the test that opens every
// dialog.
wxDialog* MakeHardButtonMgrDialog(wxWindow* parent, CQuorvelShell& shell);
// "Page Number" run modally over the model: true for OK (the model holds
// the number chosen); the dialog on a model of its own for the test that
// opens every dialog.
bool RunPageSlotNumberDialog(wxWindow* parent, hardkeys::CPageSlotNumberModel& model);
wxDialog* MakePageSlotNumberDialog(wxWindow* parent);
// The open manager's window of the project (null when none).
wxDialog* FindHardButtonManager(const CPrjDoc& document);
// Its key grid and page tree (for the window tests).
wxGrid* HardButtonManagerGrid(wxDialog* manager);
wxTreeCtrl* HardButtonManagerTree(wxDialog* manager);
// The panel's picture in an open manager (null without one), and where
// each key's outline stands in it, with whether it shows now.
wxWindow* HardButtonManagerKeyImage(wxDialog* manager);
struct KeyOutline {
  wxRect place;
  bool shown = false;
};
std::vector<KeyOutline> HardButtonManagerKeyOutlines(wxDialog* manager);
// The same for the picture of a "Hard Keys" page of the project's or a
// page's properties (its window "m_keyImage"): the outline shows on the
// chosen key.
std::vector<KeyOutline> HardKeysPageKeyOutlines(wxWindow* keyImage);
// The picture file the preview beside the shown tab's image list shows
// now ("" when none).
wxString HardButtonManagerImagePreview(wxDialog* manager);
// The file of the page preview the Remote Editor's picture shows in its
// screen ("" when it shows none), and where it stands in the picture.
wxString HardButtonManagerPagePreview(wxDialog* manager);
wxRect HardButtonManagerPageScreen(wxDialog* manager);

}  // namespace qv::windows
