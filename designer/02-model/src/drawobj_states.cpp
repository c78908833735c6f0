// The drawing object's state lists: lookup, selection, adding and removing
// states.
#include "qvmodel/drawobj.h"

#include "qvmodel/propstate.h"

// ---- States ----------------------------------------------------------------------

namespace {
// Key -1 answers the selected state as it stands, null included, without looking at the list. With
// any other key a null list answers null, so callers must test the result.
CDrawObjPropState* FindKey(CDrawObjPropStateList* list, CDrawObjPropState* current, int key) {
  if (key == -1) return current;
  return list ? list->FindState(key) : nullptr;
}

// The state of exactly that key (FindState answers the head for key 0).
CDrawObjPropState* FindExactKey(CDrawObjPropStateList* list, int key) {
  if (!list) return nullptr;
  // GetNext hands out the element and moves pos on, to null after the tail, so the loop needs no
  // counter. Where two states share a mode, the one nearer the head is found.
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* s = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (s->GetMode() == key) return s;
  }
  return nullptr;
}
}  // namespace

// The four getters differ only in the list and the current pointer they hand to FindKey: -1 means
// the selected state, 0 the head of the list.
CDrawObjPropState* CDrawObj::GetInactivePropState(int key) {
  return FindKey(m_pInactiveStates.get(), m_pCurrentInactiveState, key);
}
CDrawObjPropState* CDrawObj::GetActivePropState(int key) {
  return FindKey(m_pActiveStates.get(), m_pCurrentActiveState, key);
}
CDrawObjPropState* CDrawObj::GetInactiveThemePropState(int key) {
  return FindKey(m_pHighlightedInactiveStates.get(), m_pCurrentHighlightedInactiveState, key);
}
CDrawObjPropState* CDrawObj::GetActiveThemePropState(int key) {
  return FindKey(m_pHighlightedActiveStates.get(), m_pCurrentHighlightedActiveState, key);
}

// Compares addresses only and clears whichever of the four current pointers points into the list.
// The list must still exist when this runs, so the setters call it before they replace one.
void CDrawObj::ForgetCurrentStates(const CDrawObjPropStateList* list) {
  if (!list) return;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    const CObject* s = list->GetNext(pos);
    if (s == m_pCurrentInactiveState) m_pCurrentInactiveState = nullptr;
    if (s == m_pCurrentActiveState) m_pCurrentActiveState = nullptr;
    if (s == m_pCurrentHighlightedInactiveState) m_pCurrentHighlightedInactiveState = nullptr;
    if (s == m_pCurrentHighlightedActiveState) m_pCurrentHighlightedActiveState = nullptr;
  }
}

void CDrawObj::SetInactiveStateList(std::unique_ptr<CDrawObjPropStateList> list) {
  // The order matters: the move assignment destroys the old list, and a walk after it would go
  // through the new list and leave the current pointers on old states. The noted key is not
  // touched, so a state has to be selected again for the new list.
  ForgetCurrentStates(m_pInactiveStates.get());
  m_pInactiveStates = std::move(list);
}
void CDrawObj::SetActiveStateList(std::unique_ptr<CDrawObjPropStateList> list) {
  ForgetCurrentStates(m_pActiveStates.get());
  m_pActiveStates = std::move(list);
}
void CDrawObj::SetHighlightedInactiveStateList(std::unique_ptr<CDrawObjPropStateList> list) {
  ForgetCurrentStates(m_pHighlightedInactiveStates.get());
  m_pHighlightedInactiveStates = std::move(list);
}
void CDrawObj::SetHighlightedActiveStateList(std::unique_ptr<CDrawObjPropStateList> list) {
  ForgetCurrentStates(m_pHighlightedActiveStates.get());
  m_pHighlightedActiveStates = std::move(list);
}

CDrawObj* CDrawObj::SelectInactiveState(int key) {
  // The key is noted even when no state is found for it. Here -1 has no special meaning and goes
  // to FindState like any other key. Returning the object lets calls be chained.
  m_nCurrentInactiveKey = key;
  m_pCurrentInactiveState = m_pInactiveStates ? m_pInactiveStates->FindState(key) : nullptr;
  return this;
}

CDrawObj* CDrawObj::SelectActiveState(int key) {
  m_nCurrentActiveKey = key;
  m_pCurrentActiveState = m_pActiveStates ? m_pActiveStates->FindState(key) : nullptr;
  return this;
}

CDrawObj* CDrawObj::SelectInactiveThemeState(int key) {
  m_nCurrentHighlightedInactiveKey = key;
  m_pCurrentHighlightedInactiveState =
      m_pHighlightedInactiveStates ? m_pHighlightedInactiveStates->FindState(key) : nullptr;
  return this;
}

CDrawObj* CDrawObj::SelectActiveThemeState(int key) {
  m_nCurrentHighlightedActiveKey = key;
  m_pCurrentHighlightedActiveState = m_pHighlightedActiveStates ? m_pHighlightedActiveStates->FindState(key) : nullptr;
  return this;
}

int CDrawObj::GetInactiveStateCount() {
  // The member is rewritten from the list at each call. RefreshStateImages and others read the
  // member directly as their limit, so it has to agree with the list.
  m_nInactiveStateCount = m_pInactiveStates ? static_cast<int>(m_pInactiveStates->GetCount()) : 0;
  return m_nInactiveStateCount;
}

int CDrawObj::GetActiveStateCount() {
  m_nActiveStateCount = m_pActiveStates ? static_cast<int>(m_pActiveStates->GetCount()) : 0;
  return m_nActiveStateCount;
}

namespace {
// Removes and deletes one state of a list; the object's current pointers
// into the list are cleared first.
BOOL RemoveKey(CDrawObj& obj, CDrawObjPropStateList* list, int key) {
  // The exact search matters for key 0: FindState would answer the head, whatever its mode, and
  // the wrong state would be deleted.
  CDrawObjPropState* state = FindExactKey(list, key);
  if (!state) return FALSE;
  CDrawObjPropState** currents[] = {&obj.m_pCurrentInactiveState, &obj.m_pCurrentActiveState,
                                    &obj.m_pCurrentHighlightedInactiveState, &obj.m_pCurrentHighlightedActiveState};
  for (CDrawObjPropState** c : currents)
    if (*c == state) *c = nullptr;
  // The state is unlinked before it is deleted, so the list holds no pointer to freed memory.
  list->RemoveAt(list->Find(state));
  delete state;
  return TRUE;
}

int RemoveExtraKeys(CDrawObj& obj, CDrawObjPropStateList* list) {
  int removed = 0;
  if (!list) return 0;
  bool again = true;
  // Each removal changes the list, so the walk starts again from the head instead of going on.
  // Modes 0, 1, 2 take three passes: the first removes 1, the second removes 2, the third finds
  // only 0 and ends, and the answer is 2.
  while (again) {
    again = false;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* s = static_cast<CDrawObjPropState*>(list->GetNext(pos));
      if (s->GetMode() != 0) {
        RemoveKey(obj, list, s->GetMode());
        ++removed;
        again = true;
        break;
      }
    }
  }
  return removed;
}
}  // namespace

BOOL CDrawObj::AddPropState(int key) {
  if (FindExactKey(m_pInactiveStates.get(), key)) return FALSE;
  ++m_nInactiveStateCount;
  return TRUE;
}

BOOL CDrawObj::RemovePropState(int key) {
  // The count goes down only when a state was really removed; an unknown key or a null list leaves
  // it alone.
  if (!RemoveKey(*this, m_pInactiveStates.get(), key)) return FALSE;
  --m_nInactiveStateCount;
  return TRUE;
}

BOOL CDrawObj::RemoveExtraPropStates() {
  // States of mode 0 stay. A null list removes nothing and lowers the count by 0.
  m_nInactiveStateCount -= RemoveExtraKeys(*this, m_pInactiveStates.get());
  return TRUE;
}

BOOL CDrawObj::AddSecondPropState(int key) {
  if (FindExactKey(m_pActiveStates.get(), key)) return FALSE;
  ++m_nActiveStateCount;
  return TRUE;
}

BOOL CDrawObj::RemoveSecondPropState(int key) {
  if (!RemoveKey(*this, m_pActiveStates.get(), key)) return FALSE;
  --m_nActiveStateCount;
  return TRUE;
}

BOOL CDrawObj::RemoveExtraSecondPropStates() {
  m_nActiveStateCount -= RemoveExtraKeys(*this, m_pActiveStates.get());
  return TRUE;
}

BOOL CDrawObj::CanAddHighlightedInactiveState(int key) {
  // Without a highlighted list the answer is FALSE, so the list has to be set before a key can be
  // added.
  return (m_pHighlightedInactiveStates && !FindExactKey(m_pHighlightedInactiveStates.get(), key)) ? TRUE : FALSE;
}
BOOL CDrawObj::RemoveHighlightedInactiveState(int key) {
  return RemoveKey(*this, m_pHighlightedInactiveStates.get(), key);
}
BOOL CDrawObj::RemoveHighlightedInactiveStates() {
  // FALSE means no list or an empty one. A list holding just its mode 0 state answers TRUE
  // although nothing is removed.
  if (!m_pHighlightedInactiveStates || m_pHighlightedInactiveStates->IsEmpty()) return FALSE;
  RemoveExtraKeys(*this, m_pHighlightedInactiveStates.get());
  return TRUE;
}
BOOL CDrawObj::CanAddHighlightedActiveState(int key) {
  return (m_pHighlightedActiveStates && !FindExactKey(m_pHighlightedActiveStates.get(), key)) ? TRUE : FALSE;
}
BOOL CDrawObj::RemoveHighlightedActiveState(int key) { return RemoveKey(*this, m_pHighlightedActiveStates.get(), key); }
BOOL CDrawObj::RemoveHighlightedActiveStates() {
  if (!m_pHighlightedActiveStates || m_pHighlightedActiveStates->IsEmpty()) return FALSE;
  RemoveExtraKeys(*this, m_pHighlightedActiveStates.get());
  return TRUE;
}
