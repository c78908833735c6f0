/*
 * Reports qvcore's file version as the version of this library.
 */
#include "velkordata/version.h"

#include "qvcore/version.h"

const char* VelkordataVersion() { return qv::kFileVersion; }
