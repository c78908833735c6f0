#include "velkorcomm/version.h"

#include "qvcore/version.h"

const char* VelkorcommVersion() { return qv::kFileVersion; }
