/*
 * Hands out the core library's file version as the wizard's own.
 */
#include "qvwizard/wizardversion.h"

#include "qvcore/version.h"

const char* QvWizardVersion() { return qv::kFileVersion; }
