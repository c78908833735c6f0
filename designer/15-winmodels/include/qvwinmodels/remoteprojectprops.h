// Project Properties of a handheld remote (panel code 7): the remote's
// own dialog over the project's remote record instead of the property
// sheet. The dialog's model opens on the record, the ID word, the
// favourites group and the second-main-page switch; its commit replaces
// the record, and what the dialog changed is stored back as one undo step.
#pragma once

#include <functional>

class CPrjDoc;

namespace qv::remote {
class CZDLProjPropertiesModel;
}

namespace qv::windows {

// The panel code whose projects open the remote's dialog.
inline constexpr int kRemotePanelCode = 7;

// Shows the dialog over the model (the window, or a test's script); OK
// and Escape commit the model, Cancel and the close box leave it
// uncommitted.
using RemotePropertiesRunner = std::function<void(qv::remote::CZDLProjPropertiesModel&)>;

// Runs the dialog on the project. After a commit the remote record is
// replaced, and what else the project stores (ID word, favourites group,
// second main page) is taken when the dialog changed it; the whole is one
// undo step. Answers 1 when something changed, else 0 (also after Cancel,
// which leaves the project as it was).
int EditRemoteProjectProperties(CPrjDoc& document, const RemotePropertiesRunner& run);

}  // namespace qv::windows
