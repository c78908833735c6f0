/*
 * Passes on the file version string that qvcore defines.
 */
#include "velkordraw/version.h"

#include "qvcore/version.h"

const char* VelkordrawVersion() { return qv::kFileVersion; }
