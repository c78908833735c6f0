// The hard-key manager's Remote Editor object tabs on the screen.
#pragma once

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
// Ends an open cell edit of the page, keeping what was typed.
void EndHardBtnPropTabEdit(wxWindow* page);

}  // namespace qv::windows
