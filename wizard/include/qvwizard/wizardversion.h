#pragma once
// The version text of the logic wizard library.
const char* QvWizardVersion();
