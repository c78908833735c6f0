// The action space the frame's menus and bars name, as far as this library
// makes it: the actions of the frame's tools that the library defines
// (ToolActionSets). The message log tool's actions are the window
// library's own.
#pragma once

#include <utility>

#include "qvui/commands.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/framecommands.h"

namespace winmodelstest {

inline const qvui::CommandRegistry& LibraryActions() {
  static const qvui::CommandRegistry actions = [] {
    qvui::CommandRegistry registry;
    for (qv::windows::ActionOwner& owner : qv::windows::ToolActionSets())
      for (qvui::CommandInfo& info : owner.actions) registry.Add(std::move(info));
    return registry;
  }();
  return actions;
}

}  // namespace winmodelstest
