// The action space the frame's menus and bars name, as far as this library
// makes it: the program's commands and the actions of the frame's tools
// that the library defines (the compile and run, upload, themes, project,
// page editing and layout tools'). The message log tool's actions are the
// window library's own.
#pragma once

#include <utility>

#include "qvui/commands.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/framecommands.h"

namespace winmodelstest {

inline const qvui::CommandRegistry& LibraryActions() {
  static const qvui::CommandRegistry actions = [] {
    qvui::CommandRegistry registry = qv::windows::ProgramCommands();
    for (qvui::CommandInfo& info : qv::windows::CompileAndRunActions()) registry.Add(std::move(info));
    for (qvui::CommandInfo& info : qv::windows::UploadActions()) registry.Add(std::move(info));
    for (qvui::CommandInfo& info : qv::windows::ThemeActions()) registry.Add(std::move(info));
    for (qvui::CommandInfo& info : qv::windows::ProjectActions()) registry.Add(std::move(info));
    for (qvui::CommandInfo& info : qv::windows::PageEditingActions()) registry.Add(std::move(info));
    for (qvui::CommandInfo& info : qv::windows::LayoutActions()) registry.Add(std::move(info));
    return registry;
  }();
  return actions;
}

}  // namespace winmodelstest
