// "Sound Manager" on the screen over its model (qvwinmodels/soundmanager.h),
// and the program's sound previews through the system's sound device.
#pragma once

#include <wx/dialog.h>

class CQuorvelShell;

namespace qv::windows {

class CSoundManagerModel;

// Runs the dialog modally: wxID_OK after the model accepted, wxID_CANCEL
// after its Cancel.
int RunSoundManagerDialog(wxWindow* parent, CQuorvelShell& shell, CSoundManagerModel& model);

// The dialog over a model of its own (for the test that opens every
// dialog); the caller destroys it.
wxDialog* MakeSoundManagerDialog(wxWindow* parent, CQuorvelShell& shell);

// Installs the program's preview player (the system's sound device) for
// every sound object's preview, once per process.
void InstallSoundPreviews();

}  // namespace qv::windows
