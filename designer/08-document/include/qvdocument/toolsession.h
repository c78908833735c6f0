// What the configuration tool tells a project while it drives the program,
// kept with the project: the joins it has actions for, the pages it works
// on, the entries it adds to the context menus, and the compile's lines it
// may ask for by number. One object per project, made with the document.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CDrawObj;
class CPrjDoc;
class CPrjItem;

namespace qv::document {

class CToolSession {
 public:
  explicit CToolSession(CPrjDoc& document) : m_document(document) {}
  CToolSession(const CToolSession&) = delete;
  CToolSession& operator=(const CToolSession&) = delete;

  void AddJoinActionKind(int kind);
  void SetJoinAction(int kind, int join, int flag);
  // 1 when the tool has an action for the join, or does not say.
  int JoinHasAction(int kind, int join) const;
  // Only while the tool drives the program. A maximum of -1 takes the
  // panel's. 1 when a join of the sets (kind 1 digital, 2 analog, 4 serial)
  // is in usable range and the tool has no action for it.
  int HasJoinWithoutAction(const std::map<int, std::set<int>>& joins, int maxDigital, int maxAnalog, int maxSerial);
  // 1 when the object's first join (push buttons only) has no action.
  int IsJoinWithoutAction(CDrawObj* object, int maxDigital, int maxAnalog, int maxSerial);
  // 1 when a hard key or an object of the page sends a join without action.
  int PageHasJoinWithoutAction(CPrjItem* page);
  // The pages the tool works on; a subpage reference is tested on one of
  // them only.
  void SetToolPageNames(const CStringArray& names) { m_toolPageNames.Copy(names); }
  const CStringArray& GetToolPageNames() const { return m_toolPageNames; }
  BOOL SubpageShownOnAnotherToolPage(const CDrawObj& reference, const CPrjItem* page) const;
  // Only while the tool drives the program: the new count, else -1.
  int AddCustomMenuItem(const CString& text, int group, int enabled);
  void ClearCustomMenuItems() { m_customMenuItems.clear(); }
  // The entries a context menu of the group gets (command ids from the
  // first, counted over all items), appended to a menu that already holds
  // `menuItems` entries, the last of them with the command `lastCommand`
  // (0 for a separator): a "-" item is a separator, but not at the top of
  // an empty menu nor after the command 2048.
  struct CustomMenuEntry {
    int command;
    CString text;
    BOOL grayed;
    BOOL separator;
  };
  std::vector<CustomMenuEntry> GetCustomMenuEntries(int group, int firstCommand, int menuItems = 0,
                                                    int lastCommand = 0) const;
  // The text of the item at the index (counted over all items); empty
  // outside the list.
  CString GetCustomMenuItemText(int index) const {
    return index >= 0 && index < static_cast<int>(m_customMenuItems.size())
               ? m_customMenuItems[static_cast<size_t>(index)].text
               : CString();
  }

  // The compile's lines the tool may ask for by number (from 1), kept while
  // it drives the program; a compile empties them first.
  struct CompilerMessage {
    CString context;  // the page or object the line is about (may be empty)
    CString text;
    int kind = 0;  // 0 message, 1 warning, 2 error
  };
  void AddCompilerMessage(int number, CompilerMessage message) {
    m_compilerMessages[static_cast<uint16_t>(number)] = std::move(message);
  }
  void ClearCompilerMessages() { m_compilerMessages.clear(); }
  const CompilerMessage* FindCompilerMessage(int number) const {
    if (number < 0 || number > 0xFFFF) return nullptr;
    const auto found = m_compilerMessages.find(static_cast<uint16_t>(number));
    return found == m_compilerMessages.end() ? nullptr : &found->second;
  }

 private:
  CPrjDoc& m_document;
  std::map<int, std::map<int, int>> m_joinActions;
  CStringArray m_toolPageNames;
  struct CustomMenuItem {
    CString text;
    int enabled;
    int group;
  };
  std::vector<CustomMenuItem> m_customMenuItems;
  std::map<uint16_t, CompilerMessage> m_compilerMessages;
};

}  // namespace qv::document
