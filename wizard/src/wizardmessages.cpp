#include "qvwizard/wizardmessages.h"

#include "qvui/messages.h"

namespace qvwizard {

const WizardMessageIds& Messages() {
  static const WizardMessageIds ids{
      qvui::RegisterWindowMessage(kMsgCreateInterlockGroup),
      qvui::RegisterWindowMessage(kMsgCreateInterlockGroupDone),
      qvui::RegisterWindowMessage(kMsgAssignJoin),
      qvui::RegisterWindowMessage(kMsgEditInterlockGroup),
      qvui::RegisterWindowMessage(kMsgEditInterlockGroupDone),
      qvui::RegisterWindowMessage(kMsgEditInterlockGroupClose),
      qvui::RegisterWindowMessage(kMsgEditDialogDeleteInterlock),
      qvui::RegisterWindowMessage(kMsgFeedbackDialogOk),
      qvui::RegisterWindowMessage(kMsgFeedbackDialogUpdate),
      qvui::RegisterWindowMessage(kMsgFeedbackChangeObject),
  };
  return ids;
}

namespace {
// The names are registered when the library loads, so the numbers exist
// before any dialog opens.
const bool registeredAtLoad = (Messages(), true);
}  // namespace

}  // namespace qvwizard
