// The per-user folder of the program's settings: INI files named without a
// folder and the registry store live here.
#pragma once

#include "qvcore/cstring.h"

namespace qv {

// The folder set by SetSettingsFolder, else "quorvel" in the XDG config
// folder (qv::XdgConfigHome: "$XDG_CONFIG_HOME", else "$HOME/.config"), else
// "/tmp/.config/quorvel". It is created when something is written.
CString GetSettingsFolder();
// Points the settings at another folder (tests use a temporary one); an
// empty folder returns to the default.
void SetSettingsFolder(const CString& folder);
// A name without a folder resolves into the settings folder; any other path
// is returned as it is.
CString ResolveSettingsFile(const CString& fileName);

}  // namespace qv
