/*
 * Keeps commands in registration order, with two maps from id and name to a position in that list.
 * Rules built with the operators decide from a caller's context whether a command is enabled or
 * checked; Update reports that state and Run tests it again before calling the handler.
 * Accelerators are compared in a normalized spelling. The last two functions let a lender
 * substitute another registry and context for the caller's own.
 */
#include "qvui/commands.h"
#include "qvcore/nocase.h"

#include <cctype>
#include <cstddef>

namespace qvui {

// The new rule holds copies of a and b, so it may outlive both; b is not asked when a fails.
CommandRule operator&&(const CommandRule& a, const CommandRule& b) {
  return CommandRule([a, b](const void* c) { return a(c) && b(c); });
}

CommandRule operator||(const CommandRule& a, const CommandRule& b) {
  // An empty rule is "always": so is an Or with it.
  if (a.IsEmpty() || b.IsEmpty()) return CommandRule();
  return CommandRule([a, b](const void* c) { return a(c) || b(c); });
}

CommandRule operator!(const CommandRule& a) {
  return CommandRule([a](const void* c) { return !a(c); });
}

bool CommandRegistry::Add(CommandInfo info) {
  // Id 0 is refused because FindByAccelerator returns 0 for no match.
  if (info.id == 0 || m_byId.count(info.id) || info.name.empty() || m_byName.count(info.name)) return false;
  m_byId[info.id] = m_commands.size();
  m_byName[info.name] = m_commands.size();
  m_commands.push_back(std::move(info));
  return true;
}

bool CommandRegistry::Remove(UINT id) {
  const auto it = m_byId.find(id);
  if (it == m_byId.end()) return false;
  m_commands.erase(m_commands.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Erasing moves the later commands down one place, so both maps are rebuilt: after position 1 of
  // three is removed, the command at 2 is at 1.
  m_byId.clear();
  m_byName.clear();
  for (size_t i = 0; i < m_commands.size(); ++i) {
    m_byId[m_commands[i].id] = i;
    m_byName[m_commands[i].name] = i;
  }
  return true;
}

// The pointer leads into m_commands, whose elements Remove shifts, so look the command up again
// instead of keeping it.
const CommandInfo* CommandRegistry::Find(UINT id) const {
  const auto it = m_byId.find(id);
  return it == m_byId.end() ? nullptr : &m_commands[it->second];
}

const CommandInfo* CommandRegistry::FindByName(const std::string& name) const {
  const auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : &m_commands[it->second];
}

CommandState CommandRegistry::Update(UINT id, const void* context) const {
  CommandState state;
  const CommandInfo* info = Find(id);
  if (!info) {
    state.enabled = false;
    return state;
  }
  // When decidesWhen fails, the other rules are not asked, so a caller must look at decided before
  // it uses enabled or checked.
  if (!info->decidesWhen.IsEmpty() && !info->decidesWhen(context)) {
    state.decided = false;
    return state;
  }
  state.enabled = info->run && info->enabledWhen(context);
  // An empty checkedWhen means unchecked, although an empty rule otherwise stands for "always".
  state.checked = !info->checkedWhen.IsEmpty() && info->checkedWhen(context);
  if (info->textWhen) state.text = info->textWhen(context);
  return state;
}

bool CommandRegistry::HasHandler(UINT id) const {
  const CommandInfo* info = Find(id);
  return info && info->run;
}

// True means only that the handler was called. When decidesWhen does not hold, enabledWhen is not
// consulted and the handler runs.
bool CommandRegistry::Run(UINT id, void* context) const {
  const CommandInfo* info = Find(id);
  if (!info || !info->run) return false;
  // A command the rule disables does not run (a key or a stale menu can
  // still send it).
  if ((info->decidesWhen.IsEmpty() || info->decidesWhen(context)) && !info->enabledWhen(context)) return false;
  info->run(context);
  return true;
}

bool CommandRegistry::SetHandler(UINT id, CommandHandler handler, CommandRule enabledWhen) {
  const auto it = m_byId.find(id);
  if (it == m_byId.end()) return false;
  CommandInfo& info = m_commands[it->second];
  info.run = std::move(handler);
  // An empty enabledWhen keeps the rule the command already has.
  if (!enabledWhen.IsEmpty()) info.enabledWhen = std::move(enabledWhen);
  return true;
}

// Modifiers come out in a fixed order and the key in upper case: "shift+control+a" gives
// "Ctrl+Shift+A". For "Ctrl++" the second pass starts at the last '+', takes it as the key and
// gives "Ctrl++" again. If several parts are not modifiers, the last one is the key.
std::string CommandRegistry::NormalizeAccelerator(const std::string& accelerator) {
  bool ctrl = false, alt = false, shift = false;
  std::string key;
  size_t start = 0;
  while (start <= accelerator.size()) {
    size_t end = accelerator.find('+', start);
    // A trailing "+" is the plus key itself ("Ctrl++").
    if (end == start && end + 1 == accelerator.size()) end = std::string::npos;
    std::string part = accelerator.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::string lower = qv::LowerCase(part);
    if (lower == "ctrl" || lower == "control")
      ctrl = true;
    else if (lower == "alt")
      alt = true;
    else if (lower == "shift")
      shift = true;
    else {
      key = qv::UpperCase(part);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::string out;
  if (ctrl) out += "Ctrl+";
  if (alt) out += "Alt+";
  if (shift) out += "Shift+";
  return out + key;
}

UINT CommandRegistry::FindByAccelerator(const std::string& accelerator) const {
  if (accelerator.empty()) return 0;
  const std::string wanted = NormalizeAccelerator(accelerator);
  // When two commands share an accelerator, the one registered first is found.
  for (const CommandInfo& info : m_commands)
    if (!info.accelerator.empty() && NormalizeAccelerator(info.accelerator) == wanted) return info.id;
  return 0;
}

std::string CommandRegistry::MenuText(const CommandInfo& info) {
  return info.accelerator.empty() ? info.label : info.label + "\t" + info.accelerator;
}

void UseLentActions(const ActionLender& lender, const CommandRegistry& own, void* situation, const ActionUse& use) {
  if (lender)
    lender(situation, use);
  else
    use(own, situation);
}

// The handler gets the context that comes with the chosen registry, which a lender may have
// replaced. Unlike CommandRegistry::Run, this asks no rules; false means that no action with a
// handler was reached, also when the lender never called back. The callback refers to local
// variables, so the lender has to call it before returning.
bool RunLentAction(const ActionLender& lender, const CommandRegistry& own, void* situation, UINT id) {
  bool ran = false;
  UseLentActions(lender, own, situation, [&](const CommandRegistry& actions, void* context) {
    if (const CommandInfo* action = actions.Find(id); action && action->run) {
      action->run(context);
      ran = true;
    }
  });
  return ran;
}

}  // namespace qvui
