// CLogicGroup: the interlock groups and sequence groups of one project, as
// the logic wizard keeps them while the project is open.
//
// An interlock group is a named set of digital joins of which only one may
// be on; a join belongs to at most one interlock. A sequence group is a
// group join with the text of its sequence items. Both kinds are kept in
// the order they were added; names are compared without regard to case.
// The walks (first/next) share one cursor per kind.
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CLogicGroup {
 public:
  CLogicGroup() = default;
  CLogicGroup(const CLogicGroup&) = delete;
  CLogicGroup& operator=(const CLogicGroup&) = delete;
  virtual ~CLogicGroup();

  // The application's INI file, where the wizard keeps its own settings.
  void SetAppIniPath(const CString& path) { m_strAppIniPath = path; }
  const CString& GetAppIniPath() const { return m_strAppIniPath; }

  // ---- Interlocks ----------------------------------------------------------
  // Walk of the interlock names; an empty name ends it.
  CString GetFirstInterlockName();
  CString GetNextInterlockName();
  // Walk of the joins of one interlock; 0 ends it (also for an unknown name).
  int GetFirstInterlockJoin(const CString& name);
  int GetNextInterlockJoin(const CString& name);
  // Adds an empty interlock; FALSE for an empty name or one that exists.
  BOOL AddInterlock(const CString& name);
  // Adds the join (1 to 65535) to the named interlock, taking it out of any
  // other interlock first; FALSE when there is no such interlock or the
  // join is outside that range.
  BOOL AddInterlockJoin(const CString& name, int join);
  // Removes every interlock; returns how many there were.
  int RemoveAllInterlockGroups();
  // 0 when there is no interlock of the old name (or the new name is
  // taken by another interlock), else 1.
  BOOL RenameInterlockGroup(const CString& oldName, const CString& newName);
  // 0 when there is no interlock of that name, else 1.
  BOOL DeleteInterlockGroup(const CString& name);
  int GetInterlockCount() const { return static_cast<int>(m_interlocks.size()); }

  // ---- Sequence groups --------------------------------------------------------
  // Deletes the groups without items, then counts the rest.
  int GetTotalSequenceGroup();
  // Walk of the group joins; 0 ends it.
  int GetFirstSequenceGroup();
  int GetNextSequenceGroup();
  // The items of the group of that join; empty when there is none.
  CString GetSequenceItems(int join) const;
  // Sets the items of the group of that join, adding the group when it is
  // new; empty items delete the group. FALSE for join 0.
  BOOL AddSequenceGroup(int join, const CString& items);

 private:
  struct Interlock {
    CString name;
    std::vector<int> joins;
  };
  struct Sequence {
    int join = 0;
    CString items;
  };
  Interlock* FindInterlock(const CString& name);

  CString m_strAppIniPath;
  std::vector<Interlock> m_interlocks;
  std::vector<Sequence> m_sequences;
  size_t m_nameCursor = 0;
  size_t m_joinCursor = 0;
  size_t m_sequenceCursor = 0;
};
