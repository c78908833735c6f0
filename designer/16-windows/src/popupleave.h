// A popup dropped under a cell ends when the designer goes to another
// window: once the dialog has been active, losing the activation runs
// `leave` after the event, provided `mayLeave` still allows it, the dialog
// is still modal and no window of its own has taken the activation back.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>

namespace qv::windows {

inline void LeaveWhenDeactivated(wxDialog& dialog, std::function<bool()> mayLeave, std::function<void()> leave) {
  auto wasActive = std::make_shared<bool>(false);
  dialog.Bind(wxEVT_ACTIVATE, [&dialog, wasActive, mayLeave, leave](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive()) {
      *wasActive = true;
      return;
    }
    if (*wasActive && mayLeave() && dialog.IsModal())
      dialog.CallAfter([&dialog, mayLeave, leave] {
        if (mayLeave() && dialog.IsModal() && !dialog.IsActive()) leave();
      });
  });
}

}  // namespace qv::windows
