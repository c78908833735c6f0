/*
 * Reports the file version constant of qvcore as this library's version.
 */
#include "velkorcomm/commversion.h"

#include "qvcore/version.h"

const char* VelkorcommVersion() { return qv::kFileVersion; }
