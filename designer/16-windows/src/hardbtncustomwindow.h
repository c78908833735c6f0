// The hard-key manager's "Custom Settings" tab page over its model.
#pragma once

class wxWindow;
class CPrjDoc;
class CQuorvelShell;

namespace qv::windows {
namespace hardkeys {
class CHardBtnCustomModel;
}

// The page, a child of the manager's tab control; the model outlives it
// (the manager takes the page away before its model).
wxWindow* MakeHardBtnCustomPage(wxWindow* parent, hardkeys::CHardBtnCustomModel& model, CQuorvelShell& shell,
                                CPrjDoc& document);

}  // namespace qv::windows
