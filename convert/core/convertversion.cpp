#include "qvconvert/version.h"

#include "qvcore/version.h"

const char* QvConvertVersion() { return qv::kFileVersion; }
