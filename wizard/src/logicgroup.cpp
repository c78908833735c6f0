#include "qvwizard/logicgroup.h"

#include <algorithm>

CLogicGroup::~CLogicGroup() = default;

CLogicGroup::Interlock* CLogicGroup::FindInterlock(const CString& name) {
  for (Interlock& interlock : m_interlocks)
    if (interlock.name.CompareNoCase(name) == 0) return &interlock;
  return nullptr;
}

CString CLogicGroup::GetFirstInterlockName() {
  m_nameCursor = 0;
  return GetNextInterlockName();
}

CString CLogicGroup::GetNextInterlockName() {
  if (m_nameCursor >= m_interlocks.size()) return CString();
  return m_interlocks[m_nameCursor++].name;
}

int CLogicGroup::GetFirstInterlockJoin(const CString& name) {
  m_joinCursor = 0;
  return GetNextInterlockJoin(name);
}

int CLogicGroup::GetNextInterlockJoin(const CString& name) {
  const Interlock* interlock = FindInterlock(name);
  if (!interlock || m_joinCursor >= interlock->joins.size()) return 0;
  return interlock->joins[m_joinCursor++];
}

BOOL CLogicGroup::AddInterlock(const CString& name) {
  if (name.IsEmpty() || FindInterlock(name)) return FALSE;
  m_interlocks.push_back(Interlock{name, {}});
  return TRUE;
}

BOOL CLogicGroup::AddInterlockJoin(const CString& name, int join) {
  Interlock* target = FindInterlock(name);
  // The project file keeps interlock joins in 16 bits.
  if (!target || join <= 0 || join > 0xFFFF) return FALSE;
  for (Interlock& interlock : m_interlocks)
    interlock.joins.erase(std::remove(interlock.joins.begin(), interlock.joins.end(), join), interlock.joins.end());
  target->joins.push_back(join);
  return TRUE;
}

int CLogicGroup::RemoveAllInterlockGroups() {
  const int count = GetInterlockCount();
  m_interlocks.clear();
  m_nameCursor = m_joinCursor = 0;
  return count;
}

BOOL CLogicGroup::RenameInterlockGroup(const CString& oldName, const CString& newName) {
  Interlock* interlock = FindInterlock(oldName);
  if (!interlock || newName.IsEmpty()) return FALSE;
  const Interlock* other = FindInterlock(newName);
  if (other && other != interlock) return FALSE;
  interlock->name = newName;
  return TRUE;
}

BOOL CLogicGroup::DeleteInterlockGroup(const CString& name) {
  for (auto it = m_interlocks.begin(); it != m_interlocks.end(); ++it) {
    if (it->name.CompareNoCase(name) == 0) {
      m_interlocks.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

int CLogicGroup::GetTotalSequenceGroup() {
  m_sequences.erase(std::remove_if(m_sequences.begin(), m_sequences.end(),
                                   [](const Sequence& s) { return s.items.IsEmpty(); }),
                    m_sequences.end());
  return static_cast<int>(m_sequences.size());
}

int CLogicGroup::GetFirstSequenceGroup() {
  m_sequenceCursor = 0;
  return GetNextSequenceGroup();
}

int CLogicGroup::GetNextSequenceGroup() {
  if (m_sequenceCursor >= m_sequences.size()) return 0;
  return m_sequences[m_sequenceCursor++].join;
}

CString CLogicGroup::GetSequenceItems(int join) const {
  for (const Sequence& s : m_sequences)
    if (s.join == join) return s.items;
  return CString();
}

BOOL CLogicGroup::AddSequenceGroup(int join, const CString& items) {
  if (join == 0) return FALSE;
  for (auto it = m_sequences.begin(); it != m_sequences.end(); ++it) {
    if (it->join != join) continue;
    if (items.IsEmpty())
      m_sequences.erase(it);
    else
      it->items = items;
    return TRUE;
  }
  if (!items.IsEmpty()) m_sequences.push_back(Sequence{join, items});
  return TRUE;
}
