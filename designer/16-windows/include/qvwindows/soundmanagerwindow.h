// "Sound Manager" on the screen over its model (qvwinmodels/soundmanager.h),
// and the program's sound previews through the system's sound device.
#pragma once

#include <wx/dialog.h>

#include <memory>

class CQuorvelShell;
class CSoundPlayer;

namespace qv::windows {

class CSoundManagerModel;

// Runs the dialog modally: wxID_OK after the model accepted, wxID_CANCEL
// after its Cancel.
int RunSoundManagerDialog(wxWindow* parent, CQuorvelShell& shell, CSoundManagerModel& model);

// The dialog over a model of its own (for the test that opens every
// dialog); the caller destroys it.
wxDialog* MakeSoundManagerDialog(wxWindow* parent, CQuorvelShell& shell);

// The program's preview player: the system's sound device. The program
// makes one and hands it to its shells' project contexts (soundPlayer),
// through which every sound preview reaches it.
std::shared_ptr<CSoundPlayer> MakeSystemSoundPlayer();

}  // namespace qv::windows
