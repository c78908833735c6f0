// Pages, the objects on them and their navigation data.

#include <algorithm>
#include <cstring>

#include "qvcore/nocase.h"
#include "velkordata/prjxdata.h"

namespace {
// Smallest state record: its length and a state head of mode and level.
constexpr std::size_t kMinStateRecord = 4 + 7;
// Smallest object record: class id and length.
constexpr std::size_t kMinObjectRecord = 8;
}  // namespace

// ---- navigation -----------------------------------------------------------

void CObjNavigationXData::ReadData(CDataCursor& c, CObjXData* owner) {
  m_pOwner = owner;
  m_navNum = c.Word();
  for (Side& side : m_sides) {
    const WORD n = c.Word();
    // Each choice is three 2-byte words, hence 6: a count of 10 needs 60 bytes in what is left.
    // Checking first keeps a damaged count from starting the loop.
    c.CheckCount(n, 6, "navigation choice");
    for (WORD i = 0; i < n; ++i) {
      const WORD obj = c.Word();
      const WORD spr = c.Word();
      const WORD replacement = c.Word();
      // The key is the choice's place in the list, from 0. A replacement other than 0 takes the
      // object's place: the words 5, 2, 9 are kept as {9, 2}, and 5, 2, 0 as {5, 2}.
      side.choices[i] = _NavigateTo_NavNumEntry{replacement ? replacement : obj, spr};
    }
    side.pageFlipName = c.m_pArena->Str(c.String());
    side.join = c.Word();
  }
}

// Sides 0 to 3 answer from the record. NavSelf answers from the owner, and only if that is a
// button; other owners and other values of d give null.
const char* CObjNavigationXData::GetNavPageFlipName(int d) const {
  if (d >= 0 && d < 4) return m_sides[d].pageFlipName;
  if (d == NavSelf && m_pOwner) {
    if (const auto* b = dynamic_cast<const CButtonXData*>(m_pOwner)) return b->GetPageFlipName();
  }
  return nullptr;
}

DWORD CObjNavigationXData::GetNavJoin(int d) const {
  if (d >= 0 && d < 4) return m_sides[d].join;
  if (d == NavSelf && m_pOwner) return m_pOwner->GetJoin();
  return 0;
}

// Returns 0 for a side outside 0 to 3 and for a choice the record lacks, so a caller cannot tell
// these from a stored 0.
WORD CObjNavigationXData::GetObjNavChoice(int d, int choice) const {
  if (d < 0 || d >= 4) return 0;
  const auto it = m_sides[d].choices.find(choice);
  return it == m_sides[d].choices.end() ? 0 : it->second.objNum;
}

WORD CObjNavigationXData::GetSPRNavChoice(int d, int choice) const {
  if (d < 0 || d >= 4) return 0;
  const auto it = m_sides[d].choices.find(choice);
  return it == m_sides[d].choices.end() ? 0 : it->second.sprNum;
}

// ---- objects --------------------------------------------------------------

CObjXData::HeldApart& CObjXData::MakeApart() const {
  // Built on first need, even from a const object, and perhaps by two threads at once. The
  // exchange lets one of them publish its copy; for the other it fails and puts the published
  // pointer into expected, so that thread deletes its own copy and returns the shared one.
  auto* made = new HeldApart{m_rect, RECT{0, 0, 0, 0}};
  HeldApart* expected = nullptr;
  if (m_pApart.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) return *made;
  delete made;
  return *expected;
}

const RECT& CObjXData::GetClipRect() const {
  static const RECT kNoClip{0, 0, 0, 0};
  HeldApart* p = m_pApart.load(std::memory_order_acquire);
  return p ? p->clip : kNoClip;
}

// States and navigation data were made in the arena, so they are destroyed through DestroyInArena;
// the highlight lists and the held-apart part came from new and are deleted. Mixing the two would
// free memory that the arena owns.
CObjXData::~CObjXData() {
  auto destroy = [](CObjStateXData* s) { DestroyInArena(s); };
  m_inactive.Clear(destroy);
  m_active.Clear(destroy);
  if (m_pHighlights) {
    m_pHighlights->inactive.Clear(destroy);
    m_pHighlights->active.Clear(destroy);
    delete m_pHighlights;
  }
  delete m_pApart.load(std::memory_order_acquire);
  DestroyInArena(m_pNavData);
}

// Creates both highlight lists at the first request, so objects without a navigation block carry
// none. Highlighted, the reading side, hands out one shared empty list instead of creating them.
CXList<CObjStateXData>& CObjXData::HighlightList(bool active) {
  if (!m_pHighlights) m_pHighlights = new Highlights;
  return active ? m_pHighlights->active : m_pHighlights->inactive;
}

const CXList<CObjStateXData>& CObjXData::Highlighted(bool active) const {
  static const CXList<CObjStateXData> none;
  if (!m_pHighlights) return none;
  return active ? m_pHighlights->active : m_pHighlights->inactive;
}

// The page has already read the class id to choose the type, so the cursor stands 4 bytes into the
// record while the length counts from the id. With the id at offset 100 and a length of 60, start
// is 100 and the record ends at 160.
void CObjXData::ReadData(CDataCursor& c) {
  const char* start = c.Pos() - 4;  // the class id
  const DWORD length = c.DWord();
  CRecordScope r(c, start, length, "object record");
  ReadCommon(c);
  ReadBody(c);
  r.Leave();
}

void CObjXData::ReadCommon(CDataCursor& c) {
  CRecordScope g(c, "common part");
  m_rect.left = c.Long();
  m_rect.top = c.Long();
  m_rect.right = c.Long();
  m_rect.bottom = c.Long();
  m_join = c.DWord();
  m_shape = c.Byte();
  m_style = c.Byte();
  m_pDescription = c.m_pArena->Str(c.String());
  m_simFeedbackType = c.Byte();
  m_inactiveStateJoin = c.DWord();
  m_activeStateJoin = c.DWord();
  if (c.HasRoom()) {
    m_aliased = c.Byte();
    m_radius = c.Byte();
  }
  if (c.HasRoom()) m_pScriptName = c.m_pArena->Str(c.String());
  // Leaving the scope moves to the end that the common part's own length gives, so bytes after the
  // script name are skipped and ReadBody starts in the right place.
  g.Leave();
  // A held-apart part made before this read copied the rectangle of that time, so it is brought up
  // to date here.
  if (HeldApart* apart = m_pApart.load(std::memory_order_acquire)) apart->rectAsRead = m_rect;
}

// For kinds whose common part is read without a scope of its own. With no end to test against, the
// alias flag and the radius are read unconditionally, no script name is looked for, and the body
// follows straight after the radius.
void CObjXData::ReadCommonInline(CDataCursor& c) {
  c.DWord();  // the common part's length, not used by these kinds
  m_rect.left = c.Long();
  m_rect.top = c.Long();
  m_rect.right = c.Long();
  m_rect.bottom = c.Long();
  m_join = c.DWord();
  m_shape = c.Byte();
  m_style = c.Byte();
  m_pDescription = c.m_pArena->Str(c.String());
  m_simFeedbackType = c.Byte();
  m_inactiveStateJoin = c.DWord();
  m_activeStateJoin = c.DWord();
  m_aliased = c.Byte();
  m_radius = c.Byte();
  if (HeldApart* apart = m_pApart.load(std::memory_order_acquire)) apart->rectAsRead = m_rect;
}

// Reads a count and then that many states of one class. Each state joins the list before it reads
// itself: if its data throws, the list already holds it and the object's destructor destroys it.
// The count parameter may be null when the number is not wanted.
template <class TState>
void CObjXData::ReadStates(CDataCursor& c, CXList<CObjStateXData>& list, WORD* count) {
  const WORD n = c.Word();
  if (count) *count = n;
  c.CheckCount(n, kMinStateRecord, "state");
  for (WORD i = 0; i < n; ++i) {
    TState* s = c.m_pArena->New<TState>();
    Add(list, s);
    s->ReadData(c);
  }
}

void CObjXData::ReadNavigation(CDataCursor& c, bool) {
  // The navigation block: its length, the highlighted inactive and active
  // states, then the navigation record.
  CRecordScope nav(c, "navigation block");
  // Class 17 is the slider (see CreateObj), whose highlighted states have the slider's layout. The
  // button is the other kind that calls this, so the else branch reads button states.
  if (GetClassId() == 17) {
    ReadStates<CSliderStateXData>(c, HighlightList(false), nullptr);
    ReadStates<CSliderStateXData>(c, HighlightList(true), nullptr);
  } else {
    ReadStates<CButtonStateXData>(c, HighlightList(false), nullptr);
    ReadStates<CButtonStateXData>(c, HighlightList(true), nullptr);
  }
  m_pNavData = c.m_pArena->New<CObjNavigationXData>();
  m_pNavData->ReadData(c, this);
  nav.Leave();
}

// If two states carry the same mode, the first in list order wins and the later one is not
// reached.
CObjStateXData* CObjXData::FindMode(const CXList<CObjStateXData>& list, int mode) {
  for (CObjStateXData* s : list)
    if (s->GetMode() == mode) return s;
  return nullptr;
}

CResGraphicXData* CObjXData::GetGraphicRes(CObjStateXData* state) {
  if (!state || !state->GetGraphicState() || !m_pPage) return nullptr;
  return state->GetGraphicState()->GetGraphicRes(m_pPage->GetParent());
}

// An object with a join refuses a direct change. A result of 1 means that the state did change;
// setting the current state again gives 0.
BOOL CObjXData::SetActiveState(int state, int) {
  if (GetJoin() != 0 || state == m_activeState) return 0;
  m_activeState = state;
  return 1;
}

WORD CObjXData::GetNavNum() const { return m_pNavData ? m_pNavData->GetNavNum() : 65535; }

BOOL CObjXData::GetMode(BOOL active, WORD& mode) const {
  if ((active ? m_activeStateJoin : m_inactiveStateJoin) != 0) return 0;
  mode = active ? m_curActiveMode : m_curInactiveMode;
  return 1;
}

// Besides passing the join test, the mode must belong to a state in the chosen list, so that the
// current mode is not set to one without a state.
BOOL CObjXData::SetMode(BOOL active, WORD mode) {
  if ((active ? m_activeStateJoin : m_inactiveStateJoin) != 0) return 0;
  if (!FindMode(active ? m_active : m_inactive, mode)) return 0;
  (active ? m_curActiveMode : m_curInactiveMode) = mode;
  return 1;
}

const char* CObjXData::GetGraphicPath(BOOL active, WORD mode, BOOL highlight) const {
  const CXList<CObjStateXData>& list = highlight ? Highlighted(active) : (active ? m_active : m_inactive);
  const CObjStateXData* s = FindMode(list, mode);
  if (!s || !s->GetGraphicState()) return nullptr;
  const char* name = s->GetGraphicState()->GetGraphicName();
  return name && *name ? name : nullptr;
}

// Finds the state's graphic and takes the lightest way to the new picture: nothing if it is in
// place already, a swap and a repaint if the sizes agree, and otherwise the project's
// UpdateGraphicRes. Returns 0 when an argument, the state or its graphic is missing, or when the
// graphic has a serial join.
BOOL CObjXData::SetGraphicPath(const char* path, BOOL active, WORD mode, BOOL highlight) {
  if (!path || !*path || !m_pPage || !m_pPage->GetParent()) return 0;
  const CXList<CObjStateXData>& list = highlight ? Highlighted(active) : (active ? m_active : m_inactive);
  CObjStateXData* s = FindMode(list, mode);
  CObjGraphicStateXData* part = s ? s->GetGraphicState() : nullptr;
  if (!part || part->GetDGSerialJoin() != 0) return 0;
  CPrjXData* project = m_pPage->GetParent();
  CResGraphicXData* res = project->GetGraphicRes(path);
  if (!res) {
    project->UpdateGraphicRes(part, path);
    return 1;
  }
  const char* current = part->GetGraphicName();
  if (!res->IsDGRes() && current && qv::EqualNoCase(current, path)) return 1;
  const SIZE size = res->GetImageSize();
  const RECT& pos = part->GetImagePosition();
  // The swap needs an exact fit: a position from 10 to 110 is 100 wide, so the picture must be 100
  // wide too, and the same holds for the height.
  if (size.cx == pos.right - pos.left && size.cy == pos.bottom - pos.top && res->GetDGSerialJoin() == 0) {
    if (!res->IsDGRes()) {
      part->SetGraphicName(path);
      part->SetGraphicRes(res, 1);
      RefreshObj();
      return 1;
    }
    if (res->GetDGRefreshRate() == 0) {
      part->SetGraphicName(path);
      part->SetGraphicRes(nullptr, 0);
      RefreshObj();
      return 1;
    }
    RefreshObj();
  }
  project->UpdateGraphicRes(part, res);
  return 1;
}

// Marks for repaint the visible places where the object shows. The project lists them as pairs: a
// page and 0 for an object directly on it, or a page and the subpage reference through which the
// object appears.
void CObjXData::RefreshObj() {
  if (!m_pPage || !m_pPage->GetParent()) return;
  CPrjXData* project = m_pPage->GetParent();
  std::uintptr_t pairs[1000];
  // Goes in as the room in slots, enough for 500 pairs, and comes back as the number of slots
  // filled.
  int count = 1000;
  project->GetReferenceInfo(this, pairs, count);
  for (int i = 0; i + 1 < count; i += 2) {
    auto* page = reinterpret_cast<CPageXData*>(pairs[i]);
    auto* ref = reinterpret_cast<CObjXData*>(pairs[i + 1]);
    // A second value of 0 becomes a null pointer, and dynamic_cast of null gives null, so such
    // pairs take the page branch below.
    auto* sub = dynamic_cast<CSubpageXData*>(ref);
    if (sub && sub->IsVisible()) {
      // The object's rectangle is relative to its subpage, so it is moved by the reference's
      // corner: a left of 10 under a reference at 200 becomes 210.
      RECT r = m_rect;
      const LONG dx = ref->GetLeft(), dy = ref->GetTop();
      r.left += dx;
      r.right += dx;
      r.top += dy;
      r.bottom += dy;
      project->Invalidate(project->GetHWndPanel(), r);
    } else if (!sub && page && page->IsVisible()) {
      project->Invalidate(page->IsPopupWnd() ? page->GetHWndPopup() : project->GetHWndPanel(), m_rect);
    }
  }
}

// A line may run in either direction, so left can be greater than right: with left 80 and right
// 20, its left edge is 20.
LONG CLineXData::GetLeft() const {
  const RECT r = GetPosition();
  return std::min(r.left, r.right);
}
LONG CLineXData::GetTop() const {
  const RECT r = GetPosition();
  return std::min(r.top, r.bottom);
}

// These kinds have one list of states, kept as the inactive one. Whatever follows it in the record
// is passed over when CObjXData::ReadData leaves its scope.
void CBorderXData::ReadBody(CDataCursor& c) { ReadStates<CBorderStateXData>(c, m_inactive, nullptr); }
void CLineXData::ReadBody(CDataCursor& c) { ReadStates<CLineStateXData>(c, m_inactive, nullptr); }
void CTextXData::ReadBody(CDataCursor& c) { ReadStates<CTextStateXData>(c, m_inactive, nullptr); }
void CDigitalGaugeXData::ReadBody(CDataCursor& c) { ReadStates<CDigitalGaugeStateXData>(c, m_inactive, nullptr); }
void CClockXData::ReadBody(CDataCursor& c) { ReadStates<CClockStateXData>(c, m_inactive, nullptr); }
void CTimeXData::ReadBody(CDataCursor& c) { ReadStates<CTimeStateXData>(c, m_inactive, nullptr); }
void CHexGaugeXData::ReadBody(CDataCursor& c) { ReadStates<CHexGaugeStateXData>(c, m_inactive, nullptr); }
void CImageXData::ReadBody(CDataCursor& c) { ReadStates<CImageStateXData>(c, m_inactive, nullptr); }
void CComboXData::ReadBody(CDataCursor& c) { ReadStates<CComboStateXData>(c, m_inactive, nullptr); }

void CLegendXData::ReadBody(CDataCursor& c) {
  ReadStates<CLegendStateXData>(c, m_inactive, nullptr);
  // A legend without active states has no active count at all.
  if (c.HasRoom()) ReadStates<CLegendStateXData>(c, m_active, nullptr);
}

void CPercentXData::ReadBody(CDataCursor& c) {
  ReadStates<CPercentStateXData>(c, m_inactive, nullptr);
  if (c.HasRoom()) {
    m_max = c.Word();
    m_min = c.Word();
  }
}

void CGaugeXData::ReadBody(CDataCursor& c) {
  m_secondAnalogJoin = c.DWord();
  ReadStates<CGaugeStateXData>(c, m_inactive, nullptr);
  if (c.HasRoom()) {
    m_max = c.Word();
    m_min = c.Word();
  }
}

CResGraphicXData* CGaugeXData::GetIndicatorGraphicRes(CGaugeStateXData* state) {
  if (!state || !state->GetIndicatorGraphicState() || !GetPageXData()) return nullptr;
  return GetPageXData()->GetParent()->GetGraphicRes(state->GetIndicatorGraphicState()->GetGraphicName());
}

void CSliderXData::ReadBody(CDataCursor& c) {
  m_secondAnalogJoin = c.DWord();
  m_digitalJoin = c.DWord();
  m_springReturn = c.Byte();
  ReadStates<CSliderStateXData>(c, m_inactive, nullptr);
  // The parts from here on are optional and known only by position, so a record with a navigation
  // block also has the touch flag, the range and the slew rate before it.
  if (c.HasRoom()) m_signedTouch = c.Byte();
  if (c.HasRoom()) {
    m_max = c.Word();
    m_min = c.Word();
  }
  if (c.HasRoom()) m_slewRate = c.Word();
  if (c.HasRoom()) ReadNavigation(c, true);
}

CResGraphicXData* CSliderXData::GetIndicatorGraphicRes(CSliderStateXData* state) {
  if (!state || !state->GetIndicatorGraphicState() || !GetPageXData()) return nullptr;
  return GetPageXData()->GetParent()->GetGraphicRes(state->GetIndicatorGraphicState()->GetGraphicName());
}

void CButtonXData::ReadBody(CDataCursor& c) {
  m_pPageFlipName = c.m_pArena->Str(c.String());
  ReadStates<CButtonStateXData>(c, m_inactive, nullptr);
  ReadStates<CButtonStateXData>(c, m_active, nullptr);
  if (c.HasRoom()) m_suppressKeyClick = c.Byte();
  if (c.HasRoom()) ReadNavigation(c, true);
}

void CAnimationXData::ReadBody(CDataCursor& c) {
  m_localMode = c.Byte();
  m_playOnce = c.Byte();
  m_frameRate = c.DWord();
  ReadStates<CAnimationStateXData>(c, m_inactive, nullptr);
}

void CSoundXData::ReadBody(CDataCursor& c) {
  m_pSoundName = c.m_pArena->Str(c.String());
  m_soundJoin = c.Short();
}

CResSoundXData* CSoundXData::GetSoundRes() const {
  return GetPageXData() && GetPageXData()->GetParent() ? GetPageXData()->GetParent()->GetSoundRes(m_pSoundName)
                                                       : nullptr;
}

void CSubpageXData::ReadBody(CDataCursor& c) {
  m_pPageRefName = c.m_pArena->Str(c.String());
  m_joinOffsetDigital = c.DWord();
  m_joinOffsetAnalog = c.DWord();
  m_joinOffsetSerial = c.DWord();
  m_showEffect = c.Word();
  m_hideEffect = c.Word();
  ReadStates<CSubpageStateXData>(c, m_inactive, nullptr);
  if (c.HasRoom()) {
    m_showEffectSpeed = c.Word();
    m_hideEffectSpeed = c.Word();
  }
  if (c.HasRoom()) {
    m_navNum = c.Word();
    const WORD n = c.Word();
    c.CheckCount(n, 6, "exit entry");
    for (WORD i = 0; i < n; ++i) {
      const WORD obj = c.Word();
      const WORD spr = c.Word();
      const WORD entry = c.Word();
      // The key comes from the record, unlike the choices in CObjNavigationXData: the words 4, 0,
      // 7 give m_exits[7] = {4, 0}. If an entry number repeats, the last one stays.
      m_exits[entry] = _NavigateTo_NavNumEntry{obj, spr};
    }
  }
  PostReadData();
}

WORD CSubpageXData::GetObjNumForExitEntry(int entry) const {
  const auto it = m_exits.find(entry);
  return it == m_exits.end() ? 0 : it->second.objNum;
}

WORD CSubpageXData::GetSPRNumForExitEntry(int entry) const {
  const auto it = m_exits.find(entry);
  return it == m_exits.end() ? 0 : it->second.sprNum;
}

// Replaces the common ReadData because this kind has its common part inline. As there, the class
// id has been read already and the length counts from it.
void CEditBoxXData::ReadData(CDataCursor& c) {
  const char* start = c.Pos() - 4;
  const DWORD length = c.DWord();
  CRecordScope r(c, start, length, "object record");
  ReadCommonInline(c);
  m_sendTextJoin = c.DWord();
  ReadStates<CEditBoxStateXData>(c, m_inactive, nullptr);
  if (c.HasRoom()) {
    m_focusReqFBJoin = c.DWord();
    m_readWriteFBJoin = c.DWord();
  }
  r.Leave();
}

void CMediaPlayerXData::ReadData(CDataCursor& c) {
  const char* start = c.Pos() - 4;
  const DWORD length = c.DWord();
  CRecordScope r(c, start, length, "object record");
  ReadCommonInline(c);
  m_sendTextJoin = c.DWord();
  ReadStates<CMediaPlayerStateXData>(c, m_inactive, nullptr);
  r.Leave();
}

// ---- pages ----------------------------------------------------------------

CPageXData::~CPageXData() { ClearContents(); }

// Serves the destructor and a build that failed halfway. The graphic and the count are reset so
// that the destructor, coming later, does not destroy the same things twice. The name and the
// index facts stay, so a damaged page still has them.
void CPageXData::ClearContents() {
  m_objects.Clear([](CObjXData* o) { DestroyInArena(o); });
  DestroyInArena(m_pGraphic);
  m_pGraphic = nullptr;
  m_objCount = 0;
}

namespace {

// Walks a page record from its length to its end by the lengths and counts
// its parts carry, as CPageXData::ReadData reads them but building nothing
// and keeping only the fields IndexFacts keeps; throws on damage.
CPageXData::IndexFacts WalkPageRecord(CDataCursor c) {
  // The cursor came by value, so the caller's does not move. The fields here must keep step with
  // CPageXData::ReadData: a field added there and not here would shift everything after it.
  CPageXData::IndexFacts facts;
  CRecordScope r(c, "page record");
  c.String();                            // name
  c.Take(1 + 4 + 2 + 1, "page header");  // subpage, background colour and flag, image type
  facts.pageJoin = c.DWord();
  c.Take(4 + 4 + 1 + 2 + 4 + 4 + 2 + 2, "page header");  // size .. final effect
  {
    CRecordScope graphic(c, "graphic block");
    graphic.Leave();
  }
  const WORD count = c.Word();
  c.CheckCount(count, kMinObjectRecord, "object");
  // The records follow one another: the walk asks for the next 4 KB of the
  // page ahead of the head it reads, so that it does not wait on each head
  // (the open walks every page; a large list's open would take twice as
  // long).
  const char* ahead = c.Pos();
  const char* end = c.Pos() + c.Remaining();
  for (WORD i = 0; i < count; ++i) {
    const char* start = c.Pos();
    // The distance is compared first, so no pointer past the end is formed. With 1000 bytes left,
    // until is simply end.
    const char* until = static_cast<std::size_t>(end - start) > 4096 ? start + 4096 : end;
    for (; ahead < until; ahead += 64) __builtin_prefetch(ahead);
    const DWORD classId = c.DWord();
    const DWORD length = c.DWord();
    CRecordScope object(c, start, length, "object record");
    object.Leave();
    // One bit for each class id, so a button, class 20, sets bit 20. Ids from 32 up have no bit,
    // and shifting by them would be undefined.
    if (classId < 32) facts.kinds |= 1u << classId;
  }
  if (c.HasRoom()) {
    c.String();  // host name
    c.Byte();    // exclusive
  }
  if (c.HasRoom()) {
    facts.popupWnd = c.Byte() != 0;
    // Its place, the joins of its place and size, the press location and
    // the translucency.
    c.Take(4 + 4 + 4 + 4 + 4 + 4 + 1 + 1, "page window");
  }
  if (c.HasRoom()) c.Word();  // navigation number
  r.Leave();
  facts.known = true;
  return facts;
}

}  // namespace

void CPageXData::ReadIndex(CDataCursor& c) {
  m_recordOffset = c.Offset();
  // Copied before the scope opens, because the walk has to begin at the page's length field as
  // well.
  const CDataCursor walk = c;
  CRecordScope r(c, "page record");
  m_pName = c.m_pArena->Str(c.String());
  // The bytes passed so far plus those left in the record: if the name ends 12 bytes after the
  // start and 200 remain, the length is 212. IndexedRecord later fetches just this range.
  m_recordLength = static_cast<DWORD>(c.Offset() - m_recordOffset) + static_cast<DWORD>(c.Remaining());
  m_buildState.store(BuildState::kIndexed, std::memory_order_release);
  r.Leave();
  // The record lies inside the list; its parts are checked now, while the
  // list's bytes are at hand, so that a damaged page shows at the open.
  try {
    m_indexFacts = WalkPageRecord(walk);
  } catch (const CDisplayListError& e) {
    // A damaged page does not fail the open. Its facts go back to their defaults and the message
    // is kept, and ReadIndexedPage reports it when the page is to be built.
    m_indexFacts = IndexFacts{};
    m_pIndexDamage = c.m_pArena->Str(e.Message());
  }
  m_factsRead.store(true, std::memory_order_release);
}

void CPageXData::ReadFacts() {
  IndexFacts facts;
  // Only a built page has objects to collect facts from; otherwise the defaults are stored, and
  // the flag set at the end still marks the facts as read.
  if (GetBuildState() == BuildState::kBuilt) {
    facts.pageJoin = m_pageJoin;
    facts.popupWnd = m_popupWnd != 0;
    for (const CObjXData* o : m_objects)
      if (o->GetClassId() < 32) facts.kinds |= 1u << o->GetClassId();
    facts.known = true;
  }
  m_indexFacts = facts;
  m_factsRead.store(true, std::memory_order_release);
}

// A null result is not an error: CPageXData::ReadData then skips the record by its length. A new
// kind needs a case here before its records are built.
CObjXData* CPageXData::CreateObj(DWORD classId, CXArena& a) {
  switch (classId) {
    case 2: return a.New<CBorderXData>();
    case 4: return a.New<CLineXData>();
    case 5: return a.New<CTextXData>();
    case 10: return a.New<CSubpageXData>();
    case 11: return a.New<CLegendXData>();
    case 12: return a.New<CDigitalGaugeXData>();
    case 13: return a.New<CClockXData>();
    case 14: return a.New<CTimeXData>();
    case 16: return a.New<CPercentXData>();
    case 17: return a.New<CSliderXData>();
    case 18: return a.New<CGaugeXData>();
    case 19: return a.New<CImageXData>();
    case 20: return a.New<CButtonXData>();
    case 25: return a.New<CAnimationXData>();
    case 26: return a.New<CSoundXData>();
    case 27: return a.New<CHexGaugeXData>();
    case 28: return a.New<CEditBoxXData>();
    case 29: return a.New<CComboXData>();
    case 31: return a.New<CMediaPlayerXData>();
    default: return nullptr;
  }
}

void CPageXData::ReadData(CDataCursor& c) {
  CRecordScope r(c, "page record");
  // An indexed page has its name already.
  const std::string_view name = c.String();
  if (!m_pName) m_pName = c.m_pArena->Str(name);
  m_subpage = c.Byte();
  m_backgroundColor = c.DWord();
  m_backgroundColorFlag = c.Word();
  m_imageType = c.Byte();
  m_pageJoin = c.DWord();
  m_width = c.DWord();
  m_height = c.DWord();
  m_virtualFeedback = c.Byte();
  m_ipId = c.Word();
  m_portAddress = c.DWord();
  std::memcpy(m_ipAddress, c.Take(4, "IP address"), 4);
  m_initEffect = c.Word();
  m_finalEffect = c.Word();
  m_pGraphic = c.m_pArena->New<CObjGraphicStateXData>(nullptr);
  m_pGraphic->ReadData(c, nullptr);
  // Counts records, including those of kinds that CreateObj does not know, so the object list can
  // end up shorter than this.
  m_objCount = c.Word();
  c.CheckCount(m_objCount, kMinObjectRecord, "object");
  for (WORD i = 0; i < m_objCount; ++i) {
    const char* start = c.Pos();
    const DWORD classId = c.DWord();
    if (CObjXData* o = CreateObj(classId, *c.m_pArena)) {
      // Added before it is read, so that ClearContents destroys it if its record throws.
      AddObj(o);
      o->ReadData(c);
      continue;
    }
    // A kind this library does not model (a video window, say): skipped
    // by its length, which counts from the class id.
    const DWORD length = c.DWord();
    // The id and the length take 8 bytes themselves; a smaller length would end the record before
    // the place already reached.
    if (length < kMinObjectRecord)
      c.Fail("object of unknown class " + std::to_string(classId) + " has record length " + std::to_string(length));
    CRecordScope skip(c, start, length, "object record");
    skip.Leave();
  }
  if (c.HasRoom()) {
    m_pHostName = c.m_pArena->Str(c.String());
    m_exclusive = c.Byte();
  }
  if (c.HasRoom()) {
    m_popupWnd = c.Byte();
    m_left = c.Long();
    m_top = c.Long();
    m_joinLeft = c.DWord();
    m_joinTop = c.DWord();
    m_joinWidth = c.DWord();
    m_joinHeight = c.DWord();
    m_pressLocation = c.Byte();
    m_translucent = c.Byte();
  }
  if (c.HasRoom()) m_navNum = c.Word();
  r.Leave();
}

CObjXData* CPageXData::GetObj(const RECT& rect) const {
  for (CObjXData* o : m_objects)
    if (CDataTool::IsRectEqual(o->GetPosition(), rect)) return o;
  return nullptr;
}

CObjXData* CPageXData::GetObjEnclosing(const RECT& rect) const {
  for (CObjXData* o : m_objects)
    if (CDataTool::IsRectEnclosing(o->GetPosition(), rect)) return o;
  return nullptr;
}

CResGraphicXData* CPageXData::GetGraphicRes() const {
  return m_pGraphic && m_pParent ? m_pParent->GetGraphicRes(m_pGraphic->GetGraphicName()) : nullptr;
}
