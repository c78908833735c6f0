// The joins of an object: the lists the join manager reads, matching a
// join, assignment by click, the join-list export, the paste offsets and
// the join highlights.
#include "qvmodel/designerasks.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/drawview.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvui/msgbox.h"
#include "qvmodel/designerasks.h"

namespace {

constexpr int kTypeSubpageRef = 10;

// A null list counts as empty, so callers can pass a getter's result without testing it.
template <class Fn>
void ForEachState(CDrawObjPropStateList* list, Fn fn) {
  if (!list) return;
  for (POSITION pos = list->GetHeadPosition(); pos;) fn(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
}

// The state lists in the join walks' order: inactive, then active.
template <class Fn>
void ForEachInactiveThenActive(CDrawObj& obj, Fn fn) {
  ForEachState(obj.GetInactiveStateList(), fn);
  ForEachState(obj.GetActiveStateList(), fn);
}

}  // namespace

CDrawObjPropState* CDrawObj::GetShownState() {
  return m_bShowsActive ? GetActivePropState(-1) : GetInactivePropState(-1);
}

// The answer -1 means the object cannot take this kind of join or has no state to hold it, while 0
// means it can but none is assigned. AssignJoinByClick depends on that difference.
int CDrawObj::GetJoinForKind(int code) const {
  auto* self = const_cast<CDrawObj*>(this);
  switch (code) {
    case 40: return self->HasDigitalJoin() ? GetMainJoin() : -1;
    case 41: return self->HasAnalogJoin() ? GetMainJoin() : -1;
    case 42: {
      if (!self->HasSerialJoin() || !self->SupportsText()) return -1;
      CDrawObjPropState* state = self->GetShownState();
      return state ? state->GetIndirectTextJoin() : -1;
    }
    case 43: {
      if (!self->SupportsScrollingText() || !self->SupportsText()) return -1;
      CDrawObjPropState* state = self->GetShownState();
      return state ? state->GetScrollingTextJoin() : -1;
    }
    case 44:
      if (!self->HasStateJoin()) return -1;
      return m_bShowsActive ? m_nActiveModeJoin : m_nInactiveModeJoin;
    default: return -1;
  }
}

// The host is notified with 0 before the change and with 1 after it, so an early return in between
// would break the pair. Support for the kind is not checked here.
void CDrawObj::SetJoinForKind(int code, int join) {
  CModelHost* host = qv::model::HostOf(*this);
  if (host) host->NotifyPropertiesChanged(this, 0, 0);
  switch (code) {
    case 40:
    case 41:
      // Digital and analog share the one main join. Clearing m_bPanelDescribedJoin lets
      // GetDigitalJoins and GetAnalogJoins list the number, which they skip while it is set.
      SetMainJoin(join);
      m_bPanelDescribedJoin = 0;
      if (code == 40 && GetClassID() == kTypeSubpageRef && m_pPageItem)
        m_pPageItem->UpdateObjectViews(ViewUpdate::kGroup, this);
      break;
    case 42:
      if (CDrawObjPropState* state = GetShownState()) {
        // The flag follows the number, so join 0 also switches indirect text off. GetSerialJoins
        // lists a state only when both are set.
        state->SetIndirectTextFlag(join != 0 ? 1 : 0);
        state->SetIndirectTextJoin(join);
      }
      OnPropertyChanged(42);
      break;
    case 43:
      if (CDrawObjPropState* state = GetShownState()) {
        // On compiler type 12 the text loses its line breaks before a nonzero scrolling join is
        // set on a state that does not scroll vertically.
        if (join != 0 && state->GetScrollVertical() == 0 && GetPanel().GetCompilerType() == 12)
          state->SetText(FlattenLineBreaks(state->GetText()));
        state->SetScrollingTextJoin(join);
      }
      OnPropertyChanged(43);
      break;
    case 44:
      if (m_bShowsActive)
        m_nActiveModeJoin = join;
      else
        m_nInactiveModeJoin = join;
      break;
    default: break;
  }
  if (host) host->NotifyPropertiesChanged(this, 1, 0);
}

// FALSE comes back only when the question is cancelled for a kind other than 42. An object that
// cannot take the join shows a message and still answers TRUE.
BOOL CDrawObj::AssignJoinByClick(int code, int join, int* rememberedChoice) {
  const int current = GetJoinForKind(code);
  if (current == -1) {
    qv::model::TellDesigner(*this, "Cannot click join this object", MB_ICONINFORMATION);
    return TRUE;
  }
  if (current != 0) {
    // Answers 1 and 2 replace or keep the join this once, 3 and 4 do the same without asking
    // again, and 0 is a cancel. A choice of 1 with dontAsk set becomes 3, which later calls reuse
    // through rememberedChoice.
    int answer = rememberedChoice ? *rememberedChoice : 0;
    if (answer != 3 && answer != 4) {
      BOOL dontAsk = FALSE;
      CModelHost* host = qv::model::HostOf(*this);
      // With no host to ask, the existing join is kept.
      const int choice = host ? host->AskReplaceJoin(dontAsk) : 2;
      answer = choice == 1 ? (dontAsk ? 3 : 1) : (choice == 2 ? (dontAsk ? 4 : 2) : 0);
      if (rememberedChoice) *rememberedChoice = answer;
    }
    if (answer == 1 || answer == 3) {
      SetJoinForKind(code, join);
    } else if (answer == 0) {
      // For indirect text a cancel writes the current join back. As that number is nonzero, this
      // also turns the state's indirect text flag on, and the call counts as handled.
      if (code != 42) return FALSE;
      SetJoinForKind(42, current);
    }
  } else {
    SetJoinForKind(code, join);
  }
  Invalidate();
  return TRUE;
}

// Appends to whatever the list already holds, so the answer compares counts before and after. The
// offset applies to the main join only: main join 12 with offset 100 is listed as 112, a scrolling
// join of 30 stays 30.
BOOL CDrawObj::GetDigitalJoins(CObList* list, int offset) {
  if (!list) return FALSE;
  const INT_PTR before = list->GetCount();
  if (HasDigitalJoin() && GetMainJoin() >= 1 && !m_bPanelDescribedJoin)
    list->AddTail(CJoinNumber::WithUse(offset + GetMainJoin(), 1));
  if (SupportsDigitalScrollingText()) {
    ForEachInactiveThenActive(*this, [&](CDrawObjPropState* s) {
      if (s->GetScrollingTextJoin() > 0 && s->GetScrollVertical() == 0)
        list->AddTail(CJoinNumber::WithUse(s->GetScrollingTextJoin(), 1));
    });
  }
  return list->GetCount() > before ? TRUE : FALSE;
}

BOOL CDrawObj::HasDigitalJoinCheck() const { return GetPanel().GetPropValue(GetClassID(), 7) != 0 ? TRUE : FALSE; }

BOOL CDrawObj::HasAnalogJoinCheck() const {
  const int code = GetPanel().GetPanelCode();
  // The conditional operator binds more loosely than the && chain, so codes 5 and 8 give FALSE
  // whatever the property value is.
  return code != 5 && code != 8 && GetPanel().GetPropValue(GetClassID(), 8) != 0 ? TRUE : FALSE;
}

BOOL CDrawObj::GetAnalogJoins(CObList* list, int offset) {
  if (!list) return FALSE;
  const INT_PTR before = list->GetCount();
  if (HasAnalogJoin() && GetMainJoin() >= 1 && !m_bPanelDescribedJoin)
    list->AddTail(CJoinNumber::WithUse(offset + GetMainJoin(), 1));
  if (HasStateJoin()) {
    if (m_nInactiveModeJoin > 0) list->AddTail(CJoinNumber::WithUse(offset + m_nInactiveModeJoin, 5));
    if (m_nActiveModeJoin > 0) list->AddTail(CJoinNumber::WithUse(offset + m_nActiveModeJoin, 5));
  }
  const BOOL digitalScrolling = SupportsDigitalScrollingText();
  const BOOL scrolling = SupportsScrollingText();
  const BOOL cursor = HasCursorJoin();
  const bool packed = GetPanel().IsSupportHoriScrolling() == 2;
  ForEachInactiveThenActive(*this, [&](CDrawObjPropState* s) {
    // Where digital scrolling is supported, only states with a vertical value of 1 are listed
    // here. GetDigitalJoins takes those with 0, so a scrolling join does not land in both lists.
    if ((scrolling || digitalScrolling) && s->GetScrollingTextJoin() > 0 &&
        (!digitalScrolling || s->GetScrollVertical() == 1))
      list->AddTail(CJoinNumber::WithUse(offset + s->GetScrollingTextJoin(), 6));
    if (cursor && s->GetSecondStateOption() > 0) list->AddTail(CJoinNumber::WithUse(s->GetSecondStateOption(), 1));
    // A packed word carries its join in the upper 16 bits: 0x00150003 holds join 21, and a value
    // up to 0xFFFF holds none. The unsigned casts keep a join of 0x8000 or more from being read as
    // negative.
    if (packed) {
      for (int word : {s->GetScrollRateWord(), s->GetScrollDelayWord(), s->GetScrollModeWord()})
        if (static_cast<unsigned>(word) > 0xFFFFu)
          list->AddTail(CJoinNumber::WithUse(static_cast<unsigned>(word) >> 16, 1));
    } else {
      // Unpacked, the whole word is the join number, and the mode word is not listed as one.
      if (s->GetScrollDelayWord() > 0) list->AddTail(CJoinNumber::WithUse(s->GetScrollDelayWord(), 1));
      if (s->GetScrollRateWord() > 0) list->AddTail(CJoinNumber::WithUse(s->GetScrollRateWord(), 1));
    }
  });
  return list->GetCount() > before ? TRUE : FALSE;
}

BOOL CDrawObj::GetSerialJoins(CObList* list, int offset) {
  if (!list || !HasSerialJoin()) return FALSE;
  const INT_PTR before = list->GetCount();
  ForEachInactiveThenActive(*this, [&](CDrawObjPropState* s) {
    // The flag alone is not enough: a state with indirect text on but join 0 adds nothing.
    if (s->GetIndirectTextFlag() && s->GetIndirectTextJoin() > 0)
      list->AddTail(CJoinNumber::WithUse(offset + s->GetIndirectTextJoin(), 1));
  });
  return list->GetCount() > before ? TRUE : FALSE;
}

// Applies the offset as GetDigitalJoins does, so join 112 with offset 100 matches main join 12
// while scrolling joins compare unshifted. With show set, one highlight is recorded however many
// states match.
BOOL CDrawObj::MatchDigitalJoin(int join, BOOL show, int tag, int offset) {
  bool match = HasDigitalJoin() && GetMainJoin() >= 1 && join == offset + GetMainJoin();
  if (!match && SupportsDigitalScrollingText()) {
    ForEachInactiveThenActive(*this, [&](CDrawObjPropState* s) {
      if (!match && s->GetScrollingTextJoin() > 0 && s->GetScrollingTextJoin() == join && s->GetScrollVertical() == 0)
        match = true;
    });
  }
  if (!match) return FALSE;
  if (show) AddJoinAnimateCtrl(tag, 40);
  return TRUE;
}

BOOL CDrawObj::MatchSerialJoin(int join, BOOL show, int tag, int offset) {
  if (!HasSerialJoin()) return FALSE;
  bool match = false;
  ForEachInactiveThenActive(*this, [&](CDrawObjPropState* s) {
    if (!match && s->GetIndirectTextFlag() && s->GetIndirectTextJoin() > 0 && s->GetIndirectTextJoin() == join - offset)
      match = true;
  });
  if (!match) return FALSE;
  if (show) AddJoinAnimateCtrl(tag, 42);
  return TRUE;
}

// With show set, the first match records a highlight and ends the search. Without it, a match sets
// the caller's flag for that use and the search goes on, so one call can report several uses. A
// null flag ends the search with TRUE. The flags are never cleared here, so the caller must start
// them at FALSE.
BOOL CDrawObj::MatchAnalogJoin(int join, BOOL show, int tag, BOOL* mainFound, BOOL* modeFound, BOOL* scrollFound,
                               int offset) {
  bool found = false;
  if (HasAnalogJoin() && GetMainJoin() > 0 && join == offset + GetMainJoin()) {
    if (show) {
      AddJoinAnimateCtrl(tag, 41);
      return TRUE;
    }
    if (!mainFound) return TRUE;
    *mainFound = TRUE;
    found = true;
  }
  if (HasStateJoin() && ((m_nInactiveModeJoin > 0 && join == offset + m_nInactiveModeJoin) ||
                         (m_nActiveModeJoin > 0 && join == offset + m_nActiveModeJoin))) {
    if (show) {
      AddJoinAnimateCtrl(tag, 41);
      return TRUE;
    }
    if (!modeFound) return TRUE;
    *modeFound = TRUE;
    found = true;
  }
  const BOOL digitalScrolling = SupportsDigitalScrollingText();
  if (SupportsScrollingText() || digitalScrolling) {
    const bool packed = GetPanel().IsSupportHoriScrolling() == 2;
    // Once a scrolling match has been flagged, this ends the walk through both lists without
    // skipping the final answer.
    bool stopped = false;
    auto scrollWordsMatch = [&](CDrawObjPropState* s) {
      if (packed) {
        for (int word : {s->GetScrollRateWord(), s->GetScrollDelayWord(), s->GetScrollModeWord()})
          if (static_cast<unsigned>(word) > 0xFFFFu && static_cast<int>(static_cast<unsigned>(word) >> 16) == join)
            return true;
        return false;
      }
      return (s->GetScrollDelayWord() > 0 && s->GetScrollDelayWord() == join) ||
             (s->GetScrollRateWord() > 0 && s->GetScrollRateWord() == join);
    };
    // Returns 1 to answer TRUE at once.
    auto visit = [&](CDrawObjPropState* s, bool activeList) -> int {
      if (s->GetScrollingTextJoin() > 0 && join == offset + s->GetScrollingTextJoin() &&
          (!digitalScrolling || s->GetScrollVertical() == 1)) {
        if (show) {
          AddJoinAnimateCtrl(tag, 41);
          return 1;
        }
        if (!scrollFound) return 1;
        *scrollFound = TRUE;
        found = true;
        stopped = true;
        return 0;
      }
      // With digital scrolling, the scroll words and the second state option are compared in both
      // lists; otherwise only the option, and only in the active list. These matches have no flag
      // of their own and answer TRUE at once.
      bool other = false;
      if (digitalScrolling)
        other = scrollWordsMatch(s) || (s->GetSecondStateOption() > 0 && s->GetSecondStateOption() == join);
      else if (activeList)
        other = s->GetSecondStateOption() > 0 && s->GetSecondStateOption() == join;
      if (other) {
        if (show) AddJoinAnimateCtrl(tag, 41);
        return 1;
      }
      return 0;
    };
    for (CDrawObjPropStateList* list : {GetInactiveStateList(), GetActiveStateList()}) {
      if (!list || stopped) continue;
      const bool activeList = list == GetActiveStateList();
      for (POSITION pos = list->GetHeadPosition(); pos && !stopped;)
        if (visit(static_cast<CDrawObjPropState*>(list->GetNext(pos)), activeList)) return TRUE;
    }
  }
  return found ? TRUE : FALSE;
}

// ---- Join highlights ----------------------------------------------------------------------

void CDrawObj::AddJoinAnimateCtrl(int tag, int code) {
  // The list is created with the first highlight. The object owns the entries, and the two remove
  // methods delete them.
  if (!m_pJoinAnimateCtrls) m_pJoinAnimateCtrls = std::make_unique<CObList>();
  m_pJoinAnimateCtrls->AddTail(new CJoinAnimateCtrl(tag, code));
}

void CDrawObj::RemoveJoinAnimateCtrl(int tag) {
  if (!m_pJoinAnimateCtrls) return;
  for (POSITION pos = m_pJoinAnimateCtrls->GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the entry's own position is saved for RemoveAt. Only the first
    // entry with the tag goes; adding a tag twice needs two removals.
    const POSITION at = pos;
    auto* ctrl = static_cast<CJoinAnimateCtrl*>(m_pJoinAnimateCtrls->GetNext(pos));
    if (ctrl->m_nTag != tag) continue;
    m_pJoinAnimateCtrls->RemoveAt(at);
    delete ctrl;
    return;
  }
}

void CDrawObj::RemoveAllJoinAnimateCtrls() {
  if (!m_pJoinAnimateCtrls) return;
  while (!m_pJoinAnimateCtrls->IsEmpty()) delete m_pJoinAnimateCtrls->RemoveHead();
}

BOOL CDrawObj::HasJoinAnimateCtrl(int tag) const {
  if (!m_pJoinAnimateCtrls) return FALSE;
  for (POSITION pos = m_pJoinAnimateCtrls->GetHeadPosition(); pos;)
    if (static_cast<CJoinAnimateCtrl*>(m_pJoinAnimateCtrls->GetNext(pos))->m_nTag == tag) return TRUE;
  return FALSE;
}

void CDrawObj::ShowJoinAnimateCtrls(CDrawView* view, int x, int y, int, int, int tag) {
  if (!view || !m_pJoinAnimateCtrls) return;
  CPoint point(x + 5, y + 5);
  view->DocToClient(point);
  for (POSITION pos = m_pJoinAnimateCtrls->GetHeadPosition(); pos;) {
    auto* ctrl = static_cast<CJoinAnimateCtrl*>(m_pJoinAnimateCtrls->GetNext(pos));
    // An entry already created is skipped, so repeated calls do not stack highlights. If the view
    // cannot create one, m_bCreated stays unset and a later call tries again.
    if (ctrl->m_nTag != tag || ctrl->m_bCreated) continue;
    const int clip = ctrl->m_nCode == 41 ? 440 : (ctrl->m_nCode == 40 ? 441 : 442);
    if (view->CreateJoinHighlight(point, clip)) ctrl->m_bCreated = TRUE;
  }
}

// ---- Join list export and paste offsets -------------------------------------------------------

CString CDrawObj::ExportJoinList() {
  CString text;
  auto append = [&text](const char* format, int join) {
    CString line;
    line.Format(format, static_cast<unsigned>(join));
    text += line;
  };
  // Zero joins are left out. An inactive mode join of 25 yields
  // "|JOIN=25~IO=INPUT~TYPE=ANALOG~DESC=MODE_INACTIVE", and the inactive states follow before the
  // active side.
  if (m_nInactiveModeJoin != 0) append("|JOIN=%u~IO=INPUT~TYPE=ANALOG~DESC=MODE_INACTIVE", m_nInactiveModeJoin);
  auto states = [&](CDrawObjPropStateList* list, int modeJoin, int count, const char* serial, const char* scrolling) {
    if (!list) return;
    int n = 0;
    for (POSITION pos = list->GetHeadPosition(); pos; ++n) {
      auto* s = static_cast<CDrawObjPropState*>(list->GetNext(pos));
      // Without a mode join only the first state is exported; with one, as many as the state count
      // says. A list of three states gives one with mode join 0, and all three with mode join 25
      // and count 3.
      if (modeJoin < 1 ? n >= 1 : n >= count) break;
      if (s->GetIndirectTextJoin()) append(serial, s->GetIndirectTextJoin());
      if (s->GetScrollingTextJoin()) append(scrolling, s->GetScrollingTextJoin());
    }
  };
  states(GetInactiveStateList(), m_nInactiveModeJoin, m_nInactiveStateCount,
         "|JOIN=%u~IO=INPUT~TYPE=SERIAL~DESC=INDIRECT_TEXT_INACTIVE",
         "|JOIN=%u~IO=INPUT~TYPE=ANALOG~DESC=SCROLLING_TEXT_INACTIVE");
  if (m_nActiveModeJoin != 0) append("|JOIN=%u~IO=INPUT~TYPE=ANALOG~DESC=MODE_ACTIVE", m_nActiveModeJoin);
  const int code = GetPanel().GetPanelCode();
  // Synchronized states and panel codes 1 and 5 drop only the active states; the active mode join
  // above is still exported.
  if (!m_bSyncStates && code != 1 && code != 5)
    states(GetActiveStateList(), m_nActiveModeJoin, m_nActiveStateCount,
           "|JOIN=%u~IO=INPUT~TYPE=SERIAL~DESC=INDIRECT_TEXT_ACTIVE",
           "|JOIN=%u~IO=INPUT~TYPE=ANALOG~DESC=SCROLLING_TEXT_ACTIVE");
  return text;
}

void CDrawObj::OffsetJoinsForPaste() {
  CObjectProject* document = GetDocument();
  if (!document) return;
  const int d = document->GetPasteDigitalJoinOffset();
  const int a = document->GetPasteAnalogJoinOffset();
  const int serial = document->GetPasteSerialJoinOffset();
  const bool packed = GetPanel().IsSupportHoriScrolling() == 2;
  // Zero means unassigned and has to stay zero, or pasting would give the object a join it never
  // had.
  if (GetMainJoin() != 0) SetMainJoin(GetMainJoin() + (HasAnalogMainJoin() ? a : d));
  auto shiftWord = [&](int word) {
    // Only the join in the upper half moves: 0x00150003 with an analog offset of 10 becomes
    // 0x001F0003, join 21 turning into 31. The mask keeps the sum within 16 bits, and the lower
    // half is kept.
    if (packed) {
      const unsigned u = static_cast<unsigned>(word);
      if ((u >> 16) == 0) return word;
      const unsigned high = ((u >> 16) + static_cast<unsigned>(a)) & 0xFFFFu;
      return static_cast<int>((high << 16) | (u & 0xFFFFu));
    }
    return word != 0 ? word + a : word;
  };
  auto shift = [&](CDrawObjPropStateList* list, int count) {
    if (!list) return;
    int n = 0;
    // Stops at the state count or the end of the list, whichever comes first, so states beyond the
    // count keep their joins.
    for (POSITION pos = list->GetHeadPosition(); pos && n < count; ++n) {
      auto* s = static_cast<CDrawObjPropState*>(list->GetNext(pos));
      if (s->GetScrollingTextJoin() != 0) s->SetScrollingTextJoin(s->GetScrollingTextJoin() + serial);
      if (s->GetIndirectTextJoin() != 0) s->SetIndirectTextJoin(s->GetIndirectTextJoin() + serial);
      s->SetScrollRateWord(shiftWord(s->GetScrollRateWord()));
      s->SetScrollDelayWord(shiftWord(s->GetScrollDelayWord()));
      s->SetScrollModeWord(shiftWord(s->GetScrollModeWord()));
    }
  };
  shift(GetActiveStateList(), m_nActiveStateCount);
  shift(GetInactiveStateList(), m_nInactiveStateCount);
  // The highlighted lists are shifted only when both exist, using the same counts as the plain
  // ones.
  if (GetHighlightedInactiveStateList() && GetHighlightedActiveStateList()) {
    shift(GetHighlightedInactiveStateList(), m_nInactiveStateCount);
    shift(GetHighlightedActiveStateList(), m_nActiveStateCount);
  }
  if (m_nInactiveModeJoin != 0) m_nInactiveModeJoin += a;
  if (m_nActiveModeJoin != 0) m_nActiveModeJoin += a;
  if (m_pPageItem) {
    m_pPageItem->UpdateObjectViews(ViewUpdate::kEverything, nullptr);
    m_pPageItem->SetModified(TRUE);
  }
}
