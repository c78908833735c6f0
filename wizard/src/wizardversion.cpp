#include "qvwizard/version.h"

#include "qvcore/version.h"

const char* QvWizardVersion() { return qv::kFileVersion; }
