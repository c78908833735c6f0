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

// The per-user folder of caches and temporary work files: the folder set
// by SetCacheFolder, else "$XDG_CACHE_HOME/quorvel", else
// "$HOME/.cache/quorvel". Nothing here creates it.
CString GetCacheFolder();
void SetCacheFolder(const CString& folder);
// The per-user folder of state such as logs: the folder set by
// SetStateFolder, else "$XDG_STATE_HOME", else "$HOME/.local/state" (the
// base folder: callers add their own name). Nothing here creates it.
CString GetStateFolder();
void SetStateFolder(const CString& folder);

}  // namespace qv
