// Where the design program finds its installation and keeps per-user
// files, in the Linux layout:
//   program folder   the folder of the running program file;
//   data folder      "share/quorvel" beside the program folder
//                    ("<program>/../share/quorvel") when it exists, else the
//                    source tree's "data" folder for programs run from a
//                    build;
//   settings         the per-user settings folder (qvsettings/
//                    settings_folder.h): quorvel.ini, the object-defaults
//                    files and the registry store;
//   caches           the per-user cache folder ($XDG_CACHE_HOME/quorvel).
// Folders come back with '/' separators and without a trailing separator
// unless said otherwise.
#pragma once

#include "qvcore/cstring.h"

namespace qv::shell {

// The folder of the running program file; empty when it cannot be had.
CString GetProgramFolder();
// The installation's data folder (see above); empty when neither exists.
CString GetDataFolder();
// Tests point the two folders elsewhere; empty restores the real ones.
void SetProgramFolderOverride(const CString& folder);
void SetDataFolderOverride(const CString& folder);

// The user's home folder followed by '/': where the program starts to look
// for projects and print files when nothing was chosen yet.
CString DefaultDriveRoot();
// The default folder of the control-system modules, with its trailing '/'.
CString DefaultModulesFolder();

}  // namespace qv::shell
