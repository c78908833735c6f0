// The wizard's dialogs on the screen: wx dialogs built from the XRC
// resources, each a thin view over its model (qvwizard/dialogs.h). A
// window that opens the wizard's dialogs hands their logic group this
// factory; without it the dialogs run headless.
#pragma once

#include "qvwizard/logicgroup.h"

class wxDialog;

namespace qvwizard {

class CWizardDialog;

// The factory of the wx views.
ViewFactory WxViewFactory();
// The wx dialog showing a model; null when it has none.
wxDialog* WxDialogOf(const CWizardDialog& dialog);

}  // namespace qvwizard
