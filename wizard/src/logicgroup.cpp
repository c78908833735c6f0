#include "qvwizard/logicgroup.h"

#include <algorithm>

#include "qvwizard/wizarddialogs.h"

// ---- CInterlock ---------------------------------------------------------------------

int CInterlock::AddJoin(unsigned join) {
  if (IsInGroup(join)) return 0;
  m_joins.push_back(static_cast<WORD>(join));
  return 1;
}

int CInterlock::DeleteJoin(unsigned join) {
  auto it = std::find(m_joins.begin(), m_joins.end(), join);
  if (it == m_joins.end() || join > 0xFFFF) return 0;
  m_joins.erase(it);
  if (m_nWalk != 0) --m_nWalk;
  return 1;
}

BOOL CInterlock::IsInGroup(unsigned join) const {
  return join <= 0xFFFF && std::find(m_joins.begin(), m_joins.end(), join) != m_joins.end();
}

unsigned CInterlock::GetFirstJoin() {
  if (m_joins.empty()) return 0;
  m_nWalk = 0;
  return m_joins[static_cast<size_t>(m_nWalk++)];
}

unsigned CInterlock::GetNextJoin() {
  if (m_nWalk < 0 || static_cast<size_t>(m_nWalk) >= m_joins.size()) return 0;
  return m_joins[static_cast<size_t>(m_nWalk++)];
}

// ---- CSequence ------------------------------------------------------------------------

int CSequence::FindItem(const CString& item) const {
  if (item.IsEmpty()) return -1;
  // Items end with a comma; an item counts only as a whole one, so "P1"
  // is not found in "P12,".
  for (int start = 0; start < m_strSequence.GetLength();) {
    int end = m_strSequence.Find(',', start);
    if (end < 0) end = m_strSequence.GetLength();
    if (m_strSequence.Mid(start, end - start) == item) return start;
    start = end + 1;
  }
  return -1;
}

BOOL CSequence::IsInGroup(const CString& item) const { return FindItem(item) >= 0; }

int CSequence::DeleteItem(const CString& item) {
  const int at = FindItem(item);
  if (at < 0) return 0;
  int count = item.GetLength();
  if (at + count < m_strSequence.GetLength() && m_strSequence[at + count] == ',') ++count;
  m_strSequence.Delete(at, count);
  if (m_nWalk > 0) --m_nWalk;
  return 0;
}

void CSequence::AddItem(const CString& item) {
  if (item.IsEmpty() || IsInGroup(item)) return;
  m_strSequence += item;
  m_strSequence += ",";
}

CString CSequence::ParseItem(int index) const {
  int start = 0;
  for (int i = 0; i < index; ++i) {
    const int comma = m_strSequence.Find(',', start);
    if (comma < 0) return CString();
    start = comma + 1;
  }
  if (start >= m_strSequence.GetLength()) return CString();
  int end = m_strSequence.Find(',', start);
  if (end < 0) end = m_strSequence.GetLength();
  return m_strSequence.Mid(start, end - start);
}

CString CSequence::GetFirstItem() {
  m_nWalk = 0;
  return GetNextItem();
}

CString CSequence::GetNextItem() {
  CString item = ParseItem(m_nWalk);
  if (!item.IsEmpty()) ++m_nWalk;
  return item;
}

// ---- CLogicGroup ------------------------------------------------------------------------

CLogicGroup::CLogicGroup() = default;

CLogicGroup::CLogicGroup(const CLogicGroup& other) { CopyFrom(other); }

CLogicGroup& CLogicGroup::operator=(const CLogicGroup& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

void CLogicGroup::CopyFrom(const CLogicGroup& other) {
  m_interlocks.clear();
  for (const auto& group : other.m_interlocks) m_interlocks.push_back(std::make_unique<CInterlock>(*group));
  m_sequences.clear();
  for (const auto& sequence : other.m_sequences) m_sequences.push_back(std::make_unique<CSequence>(*sequence));
  m_strLastSelectedInterlock = other.m_strLastSelectedInterlock;
  m_nFeedbackType = other.m_nFeedbackType;
  m_nDuration = other.m_nDuration;
  m_strAppIniPath = other.m_strAppIniPath;
  m_nMaxDigitalJoin = other.m_nMaxDigitalJoin;
  m_nInterlockNamePos = other.m_nInterlockNamePos;
  m_nSequenceGroupItemPos = other.m_nSequenceGroupItemPos;
}

CLogicGroup::~CLogicGroup() {
  // The dialogs go first: their windows still refer to the groups.
  m_pCreateInterlock.reset();
  m_pEditInterlock.reset();
  m_pFeedback.reset();
}

CInterlock* CLogicGroup::FindInterlock(const CString& name) const {
  for (const auto& group : m_interlocks)
    if (group->GetName() == name) return group.get();
  return nullptr;
}

bool CLogicGroup::HoldsInterlock(const CInterlock* group) const {
  if (!group) return false;
  for (const auto& g : m_interlocks)
    if (g.get() == group) return true;
  return false;
}

CInterlock* CLogicGroup::AppendInterlock(const CString& name) {
  m_interlocks.push_back(std::make_unique<CInterlock>(name));
  return m_interlocks.back().get();
}

void CLogicGroup::RemoveInterlock(CInterlock* group) {
  auto it = std::find_if(m_interlocks.begin(), m_interlocks.end(), [&](const auto& g) { return g.get() == group; });
  if (it != m_interlocks.end()) m_interlocks.erase(it);
}

BOOL CLogicGroup::AddInterlock(const CString& name) {
  // An empty name would end the name walk, and the groups after it would
  // not be saved.
  if (name.IsEmpty() || FindInterlock(name)) return FALSE;
  AppendInterlock(name);
  return TRUE;
}

BOOL CLogicGroup::AddInterlockJoin(const CString& name, int join) {
  // The project file keeps interlock joins in 16 bits: 70000 would come
  // back as 4464.
  if (join <= 0 || join > 0xFFFF) return FALSE;
  const CString holder = IsInterlockJoinExist(join);
  if (!holder.IsEmpty() && holder != name)
    if (CInterlock* old = FindInterlock(holder)) old->DeleteJoin(static_cast<unsigned>(join));
  CInterlock* target = FindInterlock(name);
  if (!target) return FALSE;
  target->AddJoin(static_cast<unsigned>(join));
  return TRUE;
}

CString CLogicGroup::IsInterlockJoinExist(int join) {
  if (join <= 0) return CString();
  for (const auto& group : m_interlocks)
    for (unsigned j = group->GetFirstJoin(); j != 0; j = group->GetNextJoin())
      if (j == static_cast<unsigned>(join)) return group->GetName();
  return CString();
}

int CLogicGroup::DeleteInterlockJoin(const CString& name, int join) {
  if (name.IsEmpty()) return 0;
  CInterlock* group = FindInterlock(name);
  if (!group) return 0;
  if (join > 0) group->DeleteJoin(static_cast<unsigned>(join));
  if (group->GetJoinCount() > 0) return 0;
  RemoveInterlock(group);
  return 1;
}

int CLogicGroup::DeleteInterlockGroup(const CString& name) {
  CInterlock* group = FindInterlock(name);
  if (!group) return 0;
  RemoveInterlock(group);
  return 1;
}

int CLogicGroup::RenameInterlockGroup(const CString& oldName, const CString& newName) {
  CInterlock* group = FindInterlock(oldName);
  if (!group || newName.IsEmpty()) return 0;
  const CInterlock* other = FindInterlock(newName);
  if (other && other != group) return 0;
  return group->EditName(newName);
}

int CLogicGroup::RemoveAllInterlockGroups() {
  m_interlocks.clear();
  m_nInterlockNamePos = 0;
  return 1;
}

CString CLogicGroup::GetFirstInterlockName() {
  m_nInterlockNamePos = 0;
  return GetNextInterlockName();
}

CString CLogicGroup::GetNextInterlockName() {
  if (m_nInterlockNamePos >= m_interlocks.size()) return CString();
  return m_interlocks[m_nInterlockNamePos++]->GetName();
}

int CLogicGroup::GetFirstInterlockJoin(const CString& name) {
  CInterlock* group = FindInterlock(name);
  return group ? static_cast<int>(group->GetFirstJoin()) : 0;
}

int CLogicGroup::GetNextInterlockJoin(const CString& name) {
  CInterlock* group = FindInterlock(name);
  return group ? static_cast<int>(group->GetNextJoin()) : -1;
}

// ---- Sequence groups --------------------------------------------------------------------

CSequence* CLogicGroup::FindSequence(int join) const {
  for (const auto& s : m_sequences)
    if (s->GetGroupJoin() == join) return s.get();
  return nullptr;
}

BOOL CLogicGroup::AddSequenceGroup(int join, const CString& sequence) {
  // Join 0 stands for "no joined object": no group of its own.
  if (join == 0) return FALSE;
  for (auto it = m_sequences.begin(); it != m_sequences.end(); ++it) {
    if ((*it)->GetGroupJoin() != join) continue;
    if (sequence.IsEmpty())
      m_sequences.erase(it);
    else
      (*it)->SetSequence(sequence);
    return TRUE;
  }
  m_sequences.push_back(std::make_unique<CSequence>(join, sequence));
  return TRUE;
}

CString CLogicGroup::GetSequenceItems(int join) const {
  const CSequence* s = FindSequence(join);
  return s ? s->GetSequence() : CString();
}

int CLogicGroup::IsGroupJoin(int join) const { return join != 0 && FindSequence(join) ? 1 : 0; }

int CLogicGroup::IsSequenceItemExist(const CString& item, int groupJoin) const {
  if (groupJoin == 0) return 0;
  const CSequence* s = FindSequence(groupJoin);
  return s && s->IsInGroup(item) ? 1 : 0;
}

void CLogicGroup::DeleteSequenceItem(int groupJoin, const CString& item) {
  if (groupJoin == 0) return;
  CSequence* s = FindSequence(groupJoin);
  if (!s) return;
  s->DeleteItem(item);
  if (s->GetSequence().IsEmpty()) AddSequenceGroup(groupJoin, CString());
}

void CLogicGroup::AddSequenceItem(const CString& item, int groupJoin) {
  if (CSequence* s = FindSequence(groupJoin)) s->AddItem(item);
}

CString CLogicGroup::GetFirstSequenceItem(int groupJoin) {
  CSequence* s = FindSequence(groupJoin);
  return s ? s->GetFirstItem() : CString();
}

CString CLogicGroup::GetNextSequenceItem(int groupJoin) {
  CSequence* s = FindSequence(groupJoin);
  return s ? s->GetNextItem() : CString();
}

int CLogicGroup::GetTotalSequenceGroup() {
  m_sequences.erase(
      std::remove_if(m_sequences.begin(), m_sequences.end(), [](const auto& s) { return s->GetSequence().IsEmpty(); }),
      m_sequences.end());
  return static_cast<int>(m_sequences.size());
}

int CLogicGroup::GetFirstSequenceGroup() {
  m_nSequenceGroupItemPos = 0;
  return GetNextSequenceGroup();
}

int CLogicGroup::GetNextSequenceGroup() {
  if (m_nSequenceGroupItemPos >= m_sequences.size()) return 0;
  return m_sequences[m_nSequenceGroupItemPos++]->GetGroupJoin();
}

// ---- Dialogs ------------------------------------------------------------------------------

HWND CLogicGroup::InterlockDialog(HWND owner, HWND position) {
  m_pCreateInterlock.reset();
  m_pCreateInterlock = std::make_unique<CCreateInterlock>(*this, nullptr, owner, position, nullptr);
  m_pCreateInterlock->Create();
  return m_pCreateInterlock->GetSafeHwnd();
}

HWND CLogicGroup::EditInterlockDialog(HWND owner, HWND position, const CString& name) {
  m_pEditInterlock.reset();
  m_pEditInterlock = std::make_unique<CEditInterlock>(*this, owner, position, name);
  m_pEditInterlock->Create();
  return m_pEditInterlock->GetSafeHwnd();
}

HWND CLogicGroup::FeedbackDialog(HWND owner, int type, int duration, int join) {
  m_pFeedback.reset();
  const CString durationText = type == CFeedback::kDuration ? CFeedback::DurationText(duration) : CString();
  m_pFeedback = std::make_unique<CFeedback>(*this, owner, type, durationText, IsInterlockJoinExist(join), join);
  m_pFeedback->Create();
  return m_pFeedback->GetSafeHwnd();
}

void CLogicGroup::CancelInterlock(HWND window) {
  if (!window) return;
  if (m_pCreateInterlock && m_pCreateInterlock->GetSafeHwnd() == window) {
    m_pCreateInterlock.reset();
    return;
  }
  if (m_pEditInterlock) {
    if (m_pEditInterlock->GetSafeHwnd() == window) {
      m_pEditInterlock.reset();
      return;
    }
    // The create dialog an edit dialog opened belongs to that edit dialog.
    if (CCreateInterlock* child = m_pEditInterlock->GetCreateDialog(); child && child->GetSafeHwnd() == window)
      m_pEditInterlock->DeleteCreateDialog();
  }
}
