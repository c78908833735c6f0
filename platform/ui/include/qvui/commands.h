// The command registry of a program: one record per command (id, name,
// label, accelerator, tool tip, icon, update rule), from which the menus,
// tool bars, context menus and accelerator tables are built and one update
// pass enables and checks them. Nothing here draws; a GUI builds its menus
// from the records and asks Update for every visible item.
//
// Update rules are predicates over a context the program defines (the
// active document, the selection); they combine with And, Or and Not. A
// command without a rule is enabled. A rule may also leave the state as it
// is (quiet mode: the program's update handlers decide nothing while it is
// on), which Update reports with decided == false.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qvcore/types.h"

namespace qvui {

// What an update pass gives one command.
struct CommandState {
  bool decided = true;   // false: the item keeps the state it has
  bool enabled = true;
  bool checked = false;
};

// A predicate over the program's context (passed as an opaque pointer the
// program casts back).
class CommandRule {
 public:
  using Test = std::function<bool(const void* context)>;
  CommandRule() = default;
  explicit CommandRule(Test test) : m_test(std::move(test)) {}
  bool operator()(const void* context) const { return !m_test || m_test(context); }
  bool IsEmpty() const { return !m_test; }
  friend CommandRule operator&&(const CommandRule& a, const CommandRule& b);
  friend CommandRule operator||(const CommandRule& a, const CommandRule& b);
  friend CommandRule operator!(const CommandRule& a);

 private:
  Test m_test;
};

enum class CommandKind { kNormal, kCheck, kDropDown };

struct CommandInfo {
  CommandInfo() = default;
  CommandInfo(UINT id_, std::string name_, std::string label_, std::string accelerator_ = std::string(),
              std::string tooltip_ = std::string(), std::string help_ = std::string(),
              std::string icon_ = std::string(), CommandKind kind_ = CommandKind::kNormal)
      : id(id_), name(std::move(name_)), label(std::move(label_)), accelerator(std::move(accelerator_)),
        tooltip(std::move(tooltip_)), help(std::move(help_)), icon(std::move(icon_)), kind(kind_) {}

  UINT id = 0;
  std::string name;         // stable name ("file.open"), unique
  std::string label;        // menu text with '&' for the mnemonic
  std::string accelerator;  // "Ctrl+S", "F1", "Ctrl+Shift+N"; empty: none
  std::string tooltip;      // short text of tool bars
  std::string help;         // status-bar text
  std::string icon;         // name of the tool-bar image; empty: none
  CommandKind kind = CommandKind::kNormal;
  CommandRule enabledWhen;  // empty: always enabled
  CommandRule checkedWhen;  // empty: never checked
  // Asked before the rules: false leaves the item as it is.
  CommandRule decidesWhen;
};

class CommandRegistry {
 public:
  // Adds a record; false when its id or name is taken (nothing is added).
  bool Add(CommandInfo info);
  const CommandInfo* Find(UINT id) const;
  const CommandInfo* FindByName(const std::string& name) const;
  // The records in the order they were added.
  const std::vector<CommandInfo>& All() const { return m_commands; }
  // The state of a command under the context; an unknown id is disabled.
  CommandState Update(UINT id, const void* context) const;
  // The command of an accelerator text ("ctrl+s" matches "Ctrl+S");
  // 0 for none.
  UINT FindByAccelerator(const std::string& accelerator) const;

  // The menu text with its accelerator after a tab ("&Save\tCtrl+S").
  static std::string MenuText(const CommandInfo& info);
  // The accelerator in one spelling: modifiers in the order Ctrl, Alt,
  // Shift, each with a capital first letter, then the key in capitals.
  static std::string NormalizeAccelerator(const std::string& accelerator);

 private:
  std::vector<CommandInfo> m_commands;
  std::map<UINT, size_t> m_byId;
  std::map<std::string, size_t> m_byName;
};

}  // namespace qvui
