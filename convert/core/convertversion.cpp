#include "qvconvert/convertversion.h"

#include "qvcore/version.h"

const char* QvConvertVersion() { return qv::kFileVersion; }
