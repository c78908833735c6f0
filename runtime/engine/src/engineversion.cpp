/*
 * Hands out the version string held in qvcore as the engine's.
 */
#include "velkorengine/engineversion.h"

#include "qvcore/version.h"

const char* VelkorengineVersion() { return qv::kFileVersion; }
