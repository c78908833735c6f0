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

// Shows the dialog over the model (the window, or a test's script) and
// commits it when the designer leaves it: OK, Escape, and a window
// destroyed without either (the dialog commits itself in every case).
using RemotePropertiesRunner = std::function<void(qv::remote::CZDLProjPropertiesModel&)>;

// Runs the dialog on the project. Answers 1 when something the project
// stores changed (then one undo step is recorded), else 0; the remote
// record is replaced on every commit.
int EditRemoteProjectProperties(CPrjDoc& document, const RemotePropertiesRunner& run);

// The window the program installs; null until then (Project Properties then
// says the window is not built).
void SetRemotePropertiesPresenter(RemotePropertiesRunner runner);
const RemotePropertiesRunner& GetRemotePropertiesPresenter();

}  // namespace qv::windows
