// The wizard's dialogs on the screen: wx dialogs built from the XRC
// resources, each a thin view over its model (qvwizard/dialogs.h). A
// program that shows the wizard installs them once; without them the
// dialogs run headless.
#pragma once

class wxDialog;

namespace qvwizard {

class CWizardDialog;

// Installs the wx views as the wizard's view factory.
void InstallWxViews();
// The wx dialog showing a model; null when it has none.
wxDialog* WxDialogOf(const CWizardDialog& dialog);

}  // namespace qvwizard
