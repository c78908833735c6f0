// The hard-key manager's Remote Editor object tabs on the screen.
#pragma once

#include <wx/string.h>

class wxWindow;
class CPrjDoc;
class CQuorvelShell;

namespace qv::windows {
namespace hardkeys {
class CHardBtnPropTab;
}

// A tab page with the tab's grid, a child of the manager's tab control;
// the tab's model outlives it (the manager takes the page away first).
wxWindow* MakeHardBtnPropTabPage(wxWindow* parent, hardkeys::CHardBtnPropTab& tab, CQuorvelShell& shell,
                                 CPrjDoc& document);
// The page shows its tab's cells anew (their marks with them).
void ShowHardBtnPropTabCells(wxWindow* page);
// Ends an open cell edit of the page, keeping what was typed.
void EndHardBtnPropTabEdit(wxWindow* page);
// Ends the page's open image list (Enter takes its entry, Escape leaves
// the cell): true when one was open.
bool EndHardBtnPropTabList(wxWindow* page, bool take);
// The picture file the page's image preview shows now ("" when none).
wxString HardBtnPropTabPreview(wxWindow* page);

}  // namespace qv::windows
