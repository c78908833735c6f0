// Where the panel-capability library finds its device database, and what
// went wrong when it could not load it.
//
// The database is a folder holding "devices.txt" (data/devices/README.md
// describes the format). Which folder is used, in this order:
//   1. the folder given to pnlOpenNewDatabase;
//   2. the environment variable QV_DEVICE_DATABASE (a folder, or the file);
//   3. the folder set with qvpanelcaps::SetDatabaseFolder (the program passes
//      the device-database folder of its settings);
//   4. "../share/quorvel/devices" beside the running program, then the
//      source tree's data/devices folder (for programs run from a build).
#pragma once

#include <string>

namespace qvpanelcaps {

// The database file inside a database folder.
inline constexpr const char* kDatabaseFileName = "devices.txt";
inline constexpr const char* kDatabaseEnvVar = "QV_DEVICE_DATABASE";

// Sets the configured database folder (step 3 above) and forgets a database
// loaded from another place, so that the next query loads again.
void SetDatabaseFolder(const std::string& folder);
std::string DatabaseFolder();

// The database file the library would load now (steps 2 to 4).
std::string ResolveDatabasePath();

// Load outcome of the last load attempt. Message: "" after success, else a
// sentence naming the file and, for a malformed file, the line at fault
// (line 0 when the fault is not on one line).
struct LoadError {
  int code = 0;  // PNL_OK or a PNL_ERR_* code
  std::string file;
  int line = 0;
  std::string message;
};
LoadError LastLoadError();

// Drops the loaded database and every cursor and current setting, as at
// process start (used by tests).
void ResetLibrary();

}  // namespace qvpanelcaps
