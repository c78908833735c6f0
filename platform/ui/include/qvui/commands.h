// The command registry of a program: one record per command (id, name,
// label, accelerator, tool tip, icon, handler, update rule), from which the
// menus, tool bars, context menus and accelerator tables are built, one
// update pass enables and checks them and one dispatch runs them. Nothing
// here draws; a GUI builds its menus from the records, asks Update for
// every visible item and hands a chosen item to Run.
//
// Update rules are predicates over a context the program defines (the
// active document, the selection); they combine with And, Or and Not. A
// command without a rule is enabled. A rule may also leave the state as it
// is (quiet mode: the program's update handlers decide nothing while it is
// on), which Update reports with decided == false. A command without a
// handler does nothing: the program leaves it out of its menus and bars,
// and Update reports it disabled.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qvcore/types.h"

namespace qvui {

// What an update pass gives one command.
struct CommandState {
  bool decided = true;  // false: the item keeps the state it has
  bool enabled = true;
  bool checked = false;
  std::string text;  // the menu text now (empty: the label as it is)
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

// What a command does, over the program's context.
using CommandHandler = std::function<void(void* context)>;
// The menu text of a command as it stands (empty: its label).
using CommandText = std::function<std::string(const void* context)>;

struct CommandInfo {
  CommandInfo() = default;
  CommandInfo(UINT id_, std::string name_, std::string label_, std::string accelerator_ = std::string(),
              std::string tooltip_ = std::string(), std::string help_ = std::string(),
              std::string icon_ = std::string(), CommandKind kind_ = CommandKind::kNormal)
      : id(id_),
        name(std::move(name_)),
        label(std::move(label_)),
        accelerator(std::move(accelerator_)),
        tooltip(std::move(tooltip_)),
        help(std::move(help_)),
        icon(std::move(icon_)),
        kind(kind_) {}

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
  CommandHandler run;    // empty: the command has no handler
  CommandText textWhen;  // empty: the label stays
};

class CommandRegistry {
 public:
  // Adds a record; false when its id or name is taken (nothing is added).
  bool Add(CommandInfo info);
  // Takes the record of the id out (its id and name are free again, the
  // others keep their order); false for an unknown id.
  bool Remove(UINT id);
  const CommandInfo* Find(UINT id) const;
  const CommandInfo* FindByName(const std::string& name) const;
  // The records in the order they were added.
  const std::vector<CommandInfo>& All() const { return m_commands; }
  // The state of a command under the context; an unknown id and a command
  // without a handler are disabled.
  CommandState Update(UINT id, const void* context) const;
  // Whether the command is known and has a handler.
  bool HasHandler(UINT id) const;
  // Runs the command's handler when the command is known, has one and its
  // rule enables it under the context; false when nothing ran.
  bool Run(UINT id, void* context) const;
  // Gives a known command its handler (and, when given, its rule); false
  // for an unknown id.
  bool SetHandler(UINT id, CommandHandler handler, CommandRule enabledWhen = CommandRule());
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

// A context menu a library builds over the actions of its owner's one
// registry: the owner lends the registry for the time the menu is built or
// one of its entries runs, with a context of the owner's own that reaches
// the menu's situation (the library's record of what the menu was opened
// on: the page view's selection, the tree item, the grid row). The lender
// calls `use` once with both; a library that no owner lends to uses its
// own records of the same actions over the bare situation.
using ActionUse = std::function<void(const CommandRegistry& actions, void* context)>;
using ActionLender = std::function<void(void* situation, const ActionUse& use)>;
// Calls `use` with what the lender lends around the situation, or with the
// library's own registry and the bare situation when nobody lends.
void UseLentActions(const ActionLender& lender, const CommandRegistry& own, void* situation, const ActionUse& use);
// Runs the action of the id the lent (or own) registry holds, as a menu
// that offered it enabled runs a chosen entry; false when the registry has
// no such action or it has no handler.
bool RunLentAction(const ActionLender& lender, const CommandRegistry& own, void* situation, UINT id);

// An entry of a context menu whose owner runs its commands by id: the id,
// the action's lasting name and its text.
struct MenuActionRow {
  UINT id;
  const char* name;
  const char* label;
};
// The actions of such a menu's entries: each is enabled while `reach`
// finds the menu's situation in a context (null: no such menu is open) and
// runs `run(situation, id)`; the menu's items say when an entry is greyed
// and checked.
template <typename Reach, typename Run>
std::vector<CommandInfo> MenuActionRecordsOf(const std::vector<MenuActionRow>& rows, Reach reach, Run run) {
  std::vector<CommandInfo> made;
  made.reserve(rows.size());
  for (const MenuActionRow& row : rows) {
    CommandInfo info(row.id, row.name, row.label);
    info.enabledWhen = CommandRule([reach](const void* c) { return reach(c) != nullptr; });
    info.run = [reach, run, id = row.id](void* c) {
      if (auto* situation = reach(c)) run(*situation, id);
    };
    made.push_back(std::move(info));
  }
  return made;
}

// The registry of a menu's own actions, made from its records as the menu
// runs alone: the context its actions are handed is the menu's situation.
template <typename Situation>
CommandRegistry OwnMenuRegistry(std::vector<CommandInfo> (*records)(Situation* (*)(const void*))) {
  CommandRegistry made;
  for (CommandInfo& info : records([](const void* c) { return static_cast<Situation*>(const_cast<void*>(c)); }))
    made.Add(std::move(info));
  return made;
}

}  // namespace qvui
