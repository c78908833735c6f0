/*
 * Implements two video window objects for a panel designer, one plain and one RGB, on a shared
 * base that holds their joins, presets and two lists of states. Serialize hands a record to a
 * tagged, current or legacy routine, each of which runs the rectangle's part first. Editing works
 * on the same fields through the join, preset and state methods. A panel change goes through
 * CheckPanelSupport, which keeps the window or swaps it for a placeholder. Compiling copies the
 * fields into a conversion description, and cloning builds a new window that CopyPropertiesTo
 * fills.
 */
#include "qvobjects/video.h"

#include <memory>

#include "qvconvert/panelstates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvmodel/unknown.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/projecthost.h"
#include "qvpanelcaps/pnl.h"
#include "qvpanelcaps/propertyids.h"

// The archive stores the class name, so renaming either class would stop existing files from
// loading. VERSIONABLE_SCHEMA keeps CArchive from throwing when a stored schema number differs
// from 102 and leaves the version decision to Serialize.
IMPLEMENT_SERIAL(CVideo, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CRGBVideo, CDrawRect, VERSIONABLE_SCHEMA | 102)

using qv::model::Admits;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;

namespace {

CDrawObj* CreateVideo(const CRect& r, BOOL s, const qvpanelcaps::PanelRef& panel) { return new CVideo(r, s, panel); }
CDrawObj* CreateRgb(const CRect& r, BOOL s, const qvpanelcaps::PanelRef& panel) { return new CRGBVideo(r, s, panel); }
// These objects register the two factories during static initialization. The IDs 23 and 24 are the
// ones the methods below compare with GetClassID() to tell the two windows apart, so both places
// must change together.
const qv::model::ObjectClassRegistrar registerVideo(23, &CreateVideo);
const qv::model::ObjectClassRegistrar registerRgb(24, &CreateRgb);

constexpr char kDockedText[] = "Video is available when docked.";

// A state's translucency packs two values: the low 16 bits hold the setting and the bits above
// hold a join. For example 1179698 is 18 * 65536 + 50, which yields join 18. Anything up to
// 0xFFFF, negatives included, carries no join and yields 0.
int TranslucencyJoin(const CDrawObjPropState* s) {
  const int v = s->GetTranslucency();
  return v > 0xFFFF ? static_cast<int>(static_cast<unsigned>(v) >> 16) : 0;
}

// Calls f on the states from the head of the list and stops at the end of the list or after count
// states, whichever comes first. A null list is skipped. The callback must not remove states,
// because pos already points at the next one.
template <class F>
void ForStates(CDrawObjPropStateList* list, int count, F&& f) {
  if (!list) return;
  int n = 0;
  for (POSITION pos = list->GetHeadPosition(); pos && n < count; ++n)
    f(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
}

// Keeps the two known aspect presets and turns any other stored value, such as 7, into 0, which
// means no fixed aspect to the sizing code.
int NormalAspect(int v) { return v == 1 || v == 2 ? v : 0; }

}  // namespace

// ---- the shared window -----------------------------------------------------------

CVideoWindowBase::CVideoWindowBase() {
  // Both lists start empty, so the current-state pointers have nothing to refer to until
  // CreateDefaultStates or a load fills them. The argument marks the list as inactive (0) or
  // active (1), the same kind numbers the states are built with.
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

CVideoWindowBase::CVideoWindowBase(const CRect& rect, const qvpanelcaps::PanelRef& panel) : CDrawRect(rect, panel) {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

CVideoWindowBase::~CVideoWindowBase() = default;

// Each half runs only while its current pointer is null, so repeated calls add nothing to a window
// that already has its states. The tagged reader and writer and Clone rely on this and call it
// without checking first.
void CVideoWindowBase::CreateDefaultStates() {
  if (!m_pCurrentInactiveState) {
    auto* state = new CVideoPropState(this, 0);
    state->SetMode(0);
    GetInactiveStateList()->AddState(state);
    m_pCurrentInactiveState = GetInactiveStateList()->GetStateAt(0);
    m_nCurrentInactiveKey = 0;
  }
  if (!m_pCurrentActiveState) {
    auto* state = new CVideoPropState(this, 1);
    state->SetMode(0);
    GetActiveStateList()->AddState(state);
    m_pCurrentActiveState = GetActivePropState(0);
    m_nCurrentActiveKey = 0;
  }
}

// Adds an active state whose mode is key and dresses it like the first active state of a sample
// window. The base class decides first whether the key may be added, and its refusal leaves the
// list unchanged.
BOOL CVideoWindowBase::AddSecondPropState(int key) {
  if (!CDrawRect::AddSecondPropState(key)) return FALSE;
  // The sample is needed only as a source of default looks and is destroyed when this method
  // returns, so the new state must copy values from it and keep no pointer into it.
  std::unique_ptr<CVideoWindowBase> sample(MakeSample());
  auto state = std::make_unique<CVideoPropState>(this, 1);
  state->SetMode(key);
  if (CDrawObjPropState* from = sample->GetActivePropState(0)) {
    state->SetFaceColor(from->GetFaceColor());
    state->SetFrameColor(from->GetFrameColor());
    state->SetStyle(from->GetStyle());
    state->SetFrameWidth(from->GetFrameWidth());
    state->SetFaceColorFlag(from->GetFaceColorFlag());
    state->CopyTextDisplay(from);
    CopyImageSettings(state.get(), from);
  }
  // The unique_ptr gives up the state here, since the list holds it from now on. Until this point
  // an exception would still free it.
  GetActiveStateList()->AddState(state.release());
  return TRUE;
}

// Gives a window its panel-dependent defaults. Only a panel that supports video images gets the
// second active state, with key 1 and the docked text. CheckPanelSupport calls this again when a
// window moves to such a panel from one without that support.
void CVideoWindowBase::SetDefaultProperties() {
  if (GetPanel().IsSupportVideoImage()) {
    m_nActiveModeJoin = 18228;
    AddSecondPropState(1);
    if (CDrawObjPropState* docked = GetActiveStateList()->FindState(1)) docked->SetText(kDockedText);
  }
  // The buffer is one byte longer than the length passed on and starts zeroed, which leaves room
  // for the terminator. The panel's default source name is then turned into an ID, and -1 means no
  // ID was found, so m_nDefInput keeps its value.
  char buffer[101] = {};
  if (GetPanel().GetDefaultVideoInputSource(buffer, 100)) {
    const int id = GetPanel().GetVideoInputSourceID(buffer);
    if (id != -1) m_nDefInput = id;
  }
}

// Writes or reads the inactive states first and the active ones second, using the counts the
// caller has set. The lambdas let the list loader create states that belong to this window and
// have the right kind.
void CVideoWindowBase::SerializeStates(CArchive& ar, int version) {
  qv::objects::SerializeStateList(*this, 0, m_nInactiveStateCount, ar,
                                  [this](int kind) { return new CVideoPropState(this, kind); });
  // Loading fills the list with new state objects, so the current pointer is looked up again from
  // its key.
  if (!ar.IsStoring()) m_pCurrentInactiveState = GetInactivePropState(m_nCurrentInactiveKey);
  // When storing, both lists are written. When loading, the active list is read only if the
  // version gate says the file contains it; reading it from an older file would consume the bytes
  // of whatever follows.
  if (ar.IsStoring() || Admits(version, 2413)) {
    qv::objects::SerializeStateList(*this, 1, m_nActiveStateCount, ar,
                                    [this](int kind) { return new CVideoPropState(this, kind); });
    if (!ar.IsStoring()) m_pCurrentActiveState = GetActivePropState(m_nCurrentActiveKey);
  }
}

// Replaces the target's states with deep copies, then copies counts, keys and page size. The
// target must be a different window: its lists are emptied before the source lists are read, so
// copying onto itself would lose the states.
void CVideoWindowBase::CopyStatesTo(CVideoWindowBase& target) const {
  for (int active = 0; active < 2; ++active) {
    CDrawObjPropStateList* from = active ? GetActiveStateList() : GetInactiveStateList();
    CDrawObjPropStateList* into = active ? target.GetActiveStateList() : target.GetInactiveStateList();
    // The target's current pointer is cleared before DeleteAll, so it does not refer to a deleted
    // state while the list is being rebuilt.
    if (active)
      target.m_pCurrentActiveState = nullptr;
    else
      target.m_pCurrentInactiveState = nullptr;
    into->DeleteAll();
    for (POSITION pos = from->GetHeadPosition(); pos;) {
      auto* s = static_cast<CDrawObjPropState*>(from->GetNext(pos));
      // The copy is built with the target as its owner and the list index as its kind. Text
      // display and mode are set in separate steps after CopyFromObject.
      auto copy = std::make_unique<CVideoPropState>(&target, active);
      copy->CopyFromObject(s);
      copy->CopyTextDisplay(s);
      copy->SetMode(s->GetMode());
      into->AddState(copy.release());
    }
  }
  target.m_nInactiveStateCount = m_nInactiveStateCount;
  target.m_nActiveStateCount = m_nActiveStateCount;
  target.m_nCurrentInactiveKey = m_nCurrentInactiveKey;
  target.m_nCurrentActiveKey = m_nCurrentActiveKey;
  // The keys are resolved in the target's own lists. Copying the pointers themselves would leave
  // the target pointing into this window's states.
  target.m_pCurrentInactiveState = target.GetInactivePropState(m_nCurrentInactiveKey);
  target.m_pCurrentActiveState = target.GetActivePropState(m_nCurrentActiveKey);
  target.m_pageSize = m_pageSize;
}

// ---- joins ---------------------------------------------------------------------

CString CVideoWindowBase::ExportJoinList() {
  using qv::objects::JoinLine;
  CString s;
  s += JoinLine(m_nActiveModeJoin, "INPUT", "ANALOG", "MODE_ACTIVE");
  if (m_pCurrentInactiveState) {
    s += JoinLine(m_pCurrentInactiveState->GetIndirectTextJoin(), "INPUT", "SERIAL", "INDIRECT_TEXT_INACTIVE");
    s += JoinLine(m_pCurrentInactiveState->GetScrollingTextJoin(), "INPUT", "ANALOG", "SCROLLING_TEXT_INACTIVE");
  }
  s += JoinLine(m_nInputJoin, "INPUT", "ANALOG", "VIDEO_INPUT");
  s += JoinLine(m_nEffectJoin, "INPUT", "ANALOG", "VIDEO_EFFECT");
  s += JoinLine(m_nDurationJoin, "INPUT", "ANALOG", "VIDEO_DURATION");
  s += JoinLine(m_nLeftJoin, "INPUT", "ANALOG", "VIDEO_LEFT");
  s += JoinLine(m_nTopJoin, "INPUT", "ANALOG", "VIDEO_TOP");
  s += JoinLine(m_nWidthJoin, "INPUT", "ANALOG", "VIDEO_WIDTH");
  s += JoinLine(m_nHeightJoin, "INPUT", "ANALOG", "VIDEO_HEIGHT");
  s += JoinLine(m_nBlackBarJoin, "INPUT", "ANALOG", "VIDEO_BLACKBAR");
  // The aspect join switches the aspect handling: a digital join.
  s += JoinLine(m_nAspectJoin, "INPUT", "DIGITAL", "VIDEO_ASPECT");
  // Translucency joins are listed only for effect type 5. The same condition guards them when
  // joins are collected and matched, so the three methods must stay in step.
  if (GetPanel().GetEffectType() == 5)
    ForStates(GetActiveStateList(), m_nActiveStateCount,
              [&](CDrawObjPropState* st) { s += JoinLine(TranslucencyJoin(st), "INPUT", "ANALOG", "TRANSLUCENT"); });
  return s;
}

// The aspect join is the one digital join this method reports. CObList keeps only the pointer and
// does not delete its elements, so whoever holds the list must free the CJoinNumber.
BOOL CVideoWindowBase::GetDigitalJoins(CObList* list, int) {
  if (!list || m_nAspectJoin <= 0) return FALSE;
  list->AddTail(new CJoinNumber(m_nAspectJoin, CString()));
  return TRUE;
}

// Adds an entry for each assigned analog join and returns TRUE if at least one was added. Zero or
// negative numbers mean no join and are left out; testing them before adding the offset matters,
// as join 0 with offset 100 would otherwise appear as 100.
BOOL CVideoWindowBase::GetAnalogJoins(CObList* list, int offset) {
  if (!list) return FALSE;
  BOOL any = FALSE;
  for (int join : {m_nInputJoin, m_nEffectJoin, m_nDurationJoin, m_nLeftJoin, m_nTopJoin, m_nWidthJoin, m_nHeightJoin})
    if (join > 0) {
      list->AddTail(new CJoinNumber(join + offset, CString()));
      any = TRUE;
    }
  if (GetPanel().GetEffectType() == 5)
    ForStates(GetActiveStateList(), m_nActiveStateCount, [&](CDrawObjPropState* st) {
      if (const int j = TranslucencyJoin(st)) {
        list->AddTail(new CJoinNumber(j, CString()));
        any = TRUE;
      }
    });
  if (m_nBlackBarJoin > 0) {
    list->AddTail(new CJoinNumber(m_nBlackBarJoin + offset, CString()));
    any = TRUE;
  }
  return any;
}

// Join 0 means unassigned, so it is refused before the comparison; otherwise a search for 0 would
// match every window without an aspect join.
BOOL CVideoWindowBase::MatchDigitalJoin(int join, BOOL show, int tag, int) {
  if (m_nAspectJoin == 0 || join != m_nAspectJoin) return FALSE;
  if (show) AddJoinAnimateCtrl(tag, 40);
  return TRUE;
}

// Tests the window's analog joins against a number that already includes the offset: with offset
// 100, an input join of 12 matches 112. It does not stop at the first hit, so with show set, each
// matching use gets its own marker. Without show, a hit is reported through found, which may be
// null.
BOOL CVideoWindowBase::MatchAnalogJoin(int join, BOOL show, int tag, BOOL* found, BOOL*, BOOL*, int offset) {
  BOOL any = FALSE;
  auto test = [&](int candidate) {
    if (candidate <= 0 || candidate + offset != join) return;
    any = TRUE;
    if (show)
      AddJoinAnimateCtrl(tag, 41);
    else if (found)
      *found = TRUE;
  };
  for (int c : {m_nInputJoin, m_nEffectJoin, m_nDurationJoin, m_nLeftJoin, m_nTopJoin, m_nWidthJoin, m_nHeightJoin})
    test(c);
  if (GetPanel().GetEffectType() == 5)
    ForStates(GetActiveStateList(), m_nActiveStateCount, [&](CDrawObjPropState* st) { test(TranslucencyJoin(st)); });
  test(m_nBlackBarJoin);
  return any;
}

// Adds three lines of join text. When given, offsets must hold at least two entries, as the analog
// offset is the second. Unassigned joins print unshifted, so with offset 100 join 5 reads 105
// while join 0 still reads 0.
void CVideoWindowBase::GetJoinInfoText(CStringArray& lines, const CString&, const CString&, const int* offsets) {
  const int analog = offsets ? offsets[1] : 0;
  const struct {
    const char* label;
    int join;
  } rows[] = {{"Video Input Join: ", m_nInputJoin},
              {"Transition Effect Join: ", m_nEffectJoin},
              {"Transition Duration Join: ", m_nDurationJoin}};
  for (const auto& row : rows) {
    CString line;
    line.Format("%s%d", row.label, row.join > 0 ? row.join + analog : row.join);
    lines.Add(line);
  }
}

// Shifts assigned joins after a paste. The aspect join moves by the digital offset and the others
// by the analog one. Zero stays zero, because shifting it would turn an unassigned join into a
// real one.
void CVideoWindowBase::ApplyPasteOffsets(int digitalOffset, int analogOffset) {
  if (m_nAspectJoin) m_nAspectJoin += digitalOffset;
  if (analogOffset) {
    for (int* j : {&m_nEffectJoin, &m_nDurationJoin, &m_nInputJoin, &m_nBlackBarJoin})
      if (*j) *j += analogOffset;
    auto shift = [&](CDrawObjPropState* st) {
      const int v = st->GetTranslucency();
      // Adding the offset times 65536 changes only the join half of the packed value. With join 18
      // and setting 50, an offset of 10 turns 1179698 into 1835058, which is join 28 with the
      // setting still 50.
      if (v > 0xFFFF) st->SetTranslucency(v + analogOffset * 65536);
    };
    ForStates(GetActiveStateList(), m_nActiveStateCount, shift);
    ForStates(GetInactiveStateList(), m_nInactiveStateCount, shift);
    for (int* j : {&m_nLeftJoin, &m_nTopJoin, &m_nWidthJoin, &m_nHeightJoin})
      if (*j) *j += analogOffset;
  }
}

// Acts only for kinds 0 and 2 on panels with effect type 5; for anything else the joins stay as
// they are.
void CVideoWindowBase::ClearJoins(int kind) {
  if ((kind != 0 && kind != 2) || GetPanel().GetEffectType() != 5) return;
  for (int* j : {&m_nEffectJoin, &m_nDurationJoin, &m_nInputJoin, &m_nBlackBarJoin, &m_nAspectJoin, &m_nHeightJoin,
                 &m_nLeftJoin, &m_nTopJoin, &m_nWidthJoin})
    *j = 0;
  // The mask drops the packed join and keeps the setting: 1179698 becomes 50.
  auto clear = [](CDrawObjPropState* st) { st->SetTranslucency(st->GetTranslucency() & 0xFFFF); };
  ForStates(GetActiveStateList(), m_nActiveStateCount, clear);
  ForStates(GetInactiveStateList(), m_nInactiveStateCount, clear);
}

// ---- presets -------------------------------------------------------------------

void CVideoWindowBase::ApplySizePreset(CSize) {
  // Without a page there is no size to measure against, so the window keeps its rectangle.
  CObjectPage* page = GetPageItem();
  if (!page) return;
  CRect r = m_position;
  const CSize s = page->GetPageSize();
  // Preset 1 fills the page from its origin. Preset 2 takes half the page in each direction and
  // keeps the top left corner, so a 1024 by 768 page gives a 512 by 384 window.
  if (m_nSizePreset == 1) r = CRect(0, 0, s.cx, s.cy);
  if (m_nSizePreset == 2) {
    r.right = r.left + s.cx / 2;
    r.bottom = r.top + s.cy / 2;
  }
  // The height wanted by the aspect preset, with -1 for none. It is worked out after the size
  // preset because it depends on the new width: 512 wide gives 384 at 4:3 and 288 at 16:9.
  int c = -1;
  if (m_nAspectPreset == 1) c = r.Width() * 3 / 4;
  if (m_nAspectPreset == 2) c = r.Width() * 9 / 16;
  // A difference of one unit is tolerated, so integer rounding does not move the bottom edge of a
  // window that already fits. Otherwise the width stays and only the bottom moves.
  if (c >= 0 && (c > r.Height() + 1 || c < r.Height() - 1)) r.bottom = r.top + c;
  MoveToRect(r);
}

// Holds the aspect ratio while a handle is dragged. It applies only without a size preset, with an
// aspect preset set, and for handles 1 to 8.
void CVideoWindowBase::ConstrainResizeRect(CRect& rect, int handle) {
  if (m_nSizePreset != 0 || m_nAspectPreset == 0 || handle < 1 || handle > 8) return;
  const double k = m_nAspectPreset == 1 ? 4.0 / 3.0 : 16.0 / 9.0;
  // Both sizes are taken before any edge moves, so each formula works from the rectangle as
  // dragged and not from one already corrected.
  const int h = rect.Height();
  const int w = rect.Width();
  // For handles 1 and 7 the right edge is the anchor and the left edge follows the height. At 4:3
  // and a height of 100 the left edge lands 133 before the right. The next step then computes the
  // same right edge again.
  if (handle == 1 || handle == 7) rect.left = rect.right - static_cast<int>(h * k);
  if (handle == 1 || handle == 2 || handle == 3 || handle == 5 || handle == 6 || handle == 7)
    rect.right = rect.left + static_cast<int>(h * k);
  // For handles 4 and 8 the width leads and the height follows: 200 wide at 16:9 gives 112, the
  // fraction of 112.5 being dropped.
  if (handle == 4 || handle == 8) rect.bottom = rect.top + static_cast<int>(w / k);
}

// ---- compile -------------------------------------------------------------------

namespace {

// A state's looks as the video classes take them.
qv::convert::VideoLook LookOf(CDrawObjPropState& from) {
  qv::convert::VideoLook look;
  look.frameColor = from.GetFrameColor();
  look.frameColorFlag = from.GetFrameColorFlag();
  look.frame = from.GetFrameThickness();
  look.frameStyle = from.GetFrameStyle();
  look.frameContrast = from.GetFrameStyleContrast();
  look.faceColor = from.GetFaceColor();
  look.faceColorFlag = from.GetFaceColorFlag();
  look.textColor = from.GetTextColor();
  look.textColorFlag = from.GetTextColorFlag();
  look.text = from.GetText().GetString();
  // The font pointer may be null, and hasFont records whether there was one. The LOGFONT is copied
  // by value, so the look does not depend on the state's font afterwards.
  if (LOGFONTA* font = from.GetFont()) {
    look.hasFont = true;
    look.font = *font;
  }
  look.fringe = from.GetFringe();
  look.textSector = from.GetTextSector();
  look.scrollTextJoin = from.GetScrollingTextJoin();
  look.indirectText = from.GetIndirectTextFlag();
  look.indirectTextJoin = from.GetIndirectTextJoin();
  look.textStyle = from.GetTextStyle();
  look.fringeColor = from.GetFringeColor();
  look.wordWrap = from.GetWordWrap();
  look.scrollLimited = from.IsScrollLimited();
  look.textContrast = from.GetTextContrast();
  look.faceAlpha = from.GetFaceAlpha();
  look.translucency = from.GetTranslucency();
  look.mode = from.GetMode();
  return look;
}

}  // namespace

// Collects the window's values into a ConversionDescription, lets BuildConversion pick the
// converter for the chosen family, and runs it. Returns 0 when Convert answers 1 and -1 in every
// other case, including when no converter is available.
int CVideoWindowBase::CompileWindow(CPanelPageConversion* page, bool rgb) {
  qv::convert::ConversionDescription what;
  what.kind = rgb ? qv::convert::ConversionKind::rgbVideo : qv::convert::ConversionKind::video;
  // The converter is told of at least one state of each kind, even when a count is still zero.
  what.inactiveCount = m_nInactiveStateCount > 0 ? m_nInactiveStateCount : 1;
  what.activeCount = m_nActiveStateCount > 0 ? m_nActiveStateCount : 1;
  auto& v = what.video;
  v.padType = m_nPadType;
  v.defInput = m_nDefInput;
  v.inputJoin = m_nInputJoin;
  v.defEffect = m_nDefEffect;
  v.effectJoin = m_nEffectJoin;
  v.defDuration = m_nDefDuration;
  v.durationJoin = m_nDurationJoin;
  v.heightJoin = m_nHeightJoin;
  v.leftJoin = m_nLeftJoin;
  v.topJoin = m_nTopJoin;
  v.widthJoin = m_nWidthJoin;
  v.runtimeRatio = m_bRuntimeRatio;
  v.blackBarRatio = m_nBlackBarRatio;
  v.blackBarValue = m_nBlackBarValue;
  v.blackBarJoin = m_nBlackBarJoin;
  v.aspectJoin = m_nAspectJoin;
  CDrawObjPropState* from = m_pCurrentInactiveState;
  // Only a CVideoPropState carries the stream address, and only the current inactive state is
  // asked for it. With no such state, hasStream is not set here.
  if (auto* stream = dynamic_cast<CVideoPropState*>(from)) {
    v.hasStream = true;
    v.urlSerialJoin = stream->m_dynamic.serialJoin;
    v.urlPath = stream->m_dynamic.defaultPath.GetString();
  }
  if (auto* self = dynamic_cast<CRGBVideo*>(this)) {
    v.hasOffset = true;
    v.xOffset = self->m_ptOffset.x;
    v.yOffset = self->m_ptOffset.y;
  }
  // The order of looks matters: the current inactive state comes first, followed by the active
  // states from index 1 on. Two active states therefore give two looks in total. A null from
  // GetStateAt ends the loop.
  if (from) {
    v.looks.push_back(LookOf(*from));
    CDrawObjPropStateList* actives = GetActiveStateList();
    for (int i = 1; actives; ++i) {
      CDrawObjPropState* active = actives->GetStateAt(i);
      if (!active) break;
      v.looks.push_back(LookOf(*active));
    }
  }
  // The callback captures this window and normalizes m_position itself, not a copy, so running it
  // can change the object. It must not be called after the window is gone.
  what.fillCommon = [this](CControlConversion& made) {
    m_position.NormalizeRect();
    qv::objects::FillControlConversion(*this, made);
  };
  // The XML page family converts only on its own pages.
  std::unique_ptr<CControlConversion> conversion =
      qv::convert::BuildConversion(qv::objects::ChooseFamily(*this).family, page, what);
  if (!conversion) return -1;
  return conversion->Convert() == 1 ? 0 : -1;
}

// ---- the video window ------------------------------------------------------------

CVideo::CVideo(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CVideoWindowBase(rect, panel) {
  if (createStates) CreateDefaultStates();
}

// The field count covers the count itself, the two states and the values. 24 is 1 + 2 + 21, the
// full list in SerializeTaggedFormat; 10 is 1 + 2 + 7, ending at m_nPadType. Adding a value there
// means raising the count here for a new version.
int CVideo::OwnTaggedFieldCount(int v) {
  if (v > 3710) return 24;
  if (v >= 2400) return 10;
  return 0;
}

int CVideo::GetOwnTaggedFieldCount(int version) { return OwnTaggedFieldCount(version); }

void CVideo::Serialize(CArchive& ar) {
  // The oldest layout: the rectangle followed by six values and no video states. Their order is
  // fixed by existing files.
  const auto legacy = [&] {
    CDrawRect::Serialize(ar);
    qv::model::Xfer(ar, m_nDefInput, m_nSizePreset, m_nReserved1, m_nReserved2, m_nAspectPreset, m_bTouchAndGrow);
  };
  qv::model::SerializeInRecordForm(ar, "Video",
                                   {.tagged = [&] { SerializeTaggedFormat(ar); },
                                    .current = [&] { SerializeCurrentFormat(ar); },
                                    .legacy = legacy,
                                    .defaultStates = [&] { CreateDefaultStates(); }});
}

// Handles the untagged layout: the rectangle's part, the window's values, then the state lists.
// Nothing marks the fields, so both branches must keep the same order. A new field belongs after
// the last value, before SerializeStates, behind the same version gate in both branches.
void CVideo::SerializeCurrentFormat(CArchive& ar) {
  // The stored counts are the numbers of state records that follow.
  if (ar.IsStoring()) {
    m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
    m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
  }
  CDrawRect::SerializeCurrentFormat(ar);
  if (ar.IsStoring()) {
    const int w = qv::model::WrittenVersion(ar);
    ar << m_nDefInput << m_nSizePreset << m_nReserved1 << m_nReserved2 << m_nAspectPreset << m_bTouchAndGrow
       << m_nPadType << m_nDefEffect << m_nDefDuration << m_nInputJoin << m_nEffectJoin << m_nDurationJoin
       << m_nLeftJoin << m_nTopJoin << m_nWidthJoin << m_nHeightJoin;
    if (Admits(w, 3700)) ar << m_bRuntimeRatio;
    if (Admits(w, 3701)) ar << m_nBlackBarValue << m_nBlackBarRatio;
    if (Admits(w, 3703)) ar << m_nBlackBarJoin;
    if (Admits(w, 3802)) ar << m_nAspectJoin;
    SerializeStates(ar, w);
    return;
  }
  // From here on the version of the file decides what is read. A field whose gate refuses keeps
  // the value it had before loading.
  const int v = GetObjectFileVersion();
  ar >> m_nDefInput >> m_nSizePreset >> m_nReserved1 >> m_nReserved2 >> m_nAspectPreset >> m_bTouchAndGrow;
  m_nAspectPreset = NormalAspect(m_nAspectPreset);
  if (Admits(v, 2300)) ar >> m_nPadType;
  if (Admits(v, 2401))
    ar.ReadInts(m_nDefEffect, m_nDefDuration, m_nInputJoin, m_nEffectJoin, m_nDurationJoin, m_nLeftJoin, m_nTopJoin,
                m_nWidthJoin, m_nHeightJoin);
  if (Admits(v, 3700)) ar >> m_bRuntimeRatio;
  if (Admits(v, 3701)) ar >> m_nBlackBarValue >> m_nBlackBarRatio;
  if (Admits(v, 3703)) ar >> m_nBlackBarJoin;
  if (Admits(v, 3802)) ar >> m_nAspectJoin;
  SerializeStates(ar, v);
}

// Writes or reads one tagged level on top of the rectangle's level: two nested states, then the
// values. Only the current inactive and current active state go through this form, not the whole
// lists.
void CVideo::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  if (ar.IsStoring()) {
    TaggedLevelWriter out(ar, OwnTaggedFieldCount(qv::model::WrittenVersion(ar)));
    // Both current pointers are dereferenced below, so missing states must be created first.
    CreateDefaultStates();
    if (out.Nested(m_pCurrentInactiveState->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
      m_pCurrentInactiveState->SerializeTaggedFormat(ar);
    if (out.Nested(m_pCurrentActiveState->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
      m_pCurrentActiveState->SerializeTaggedFormat(ar);
    // The && chain stops at the first write that returns false, so the order of the values decides
    // which ones a shorter level holds. New values may only go at the end.
    out.Int(m_nDefInput) && out.Int(m_nSizePreset) && out.Int(static_cast<int>(m_nReserved1)) &&
        out.Int(static_cast<int>(m_nReserved2)) && out.Long(m_nAspectPreset) && out.Long(m_bTouchAndGrow) &&
        out.Int(m_nPadType) && out.Int(m_nDefEffect) && out.Int(m_nDefDuration) && out.Int(m_nInputJoin) &&
        out.Int(m_nEffectJoin) && out.Int(m_nDurationJoin) && out.Int(m_nLeftJoin) && out.Int(m_nTopJoin) &&
        out.Int(m_nWidthJoin) && out.Int(m_nHeightJoin) && out.Int(m_bRuntimeRatio) && out.Int(m_nBlackBarValue) &&
        out.Int(m_nBlackBarRatio) && out.Int(m_nBlackBarJoin) && out.Int(m_nAspectJoin);
    return;
  }
  TaggedLevelReader in(ar);
  // Reading fills existing state objects, so they must exist before the first nested level. Any
  // failed read below returns at once; values already read stay, and the rest keep what they had.
  CreateDefaultStates();
  int nested = 0;
  if (!in.Nested(nested)) return;
  m_pCurrentInactiveState->SerializeTaggedFormat(ar);
  if (!in.Nested(nested)) return;
  m_pCurrentActiveState->SerializeTaggedFormat(ar);
  // The reserved fields are DWORDs while the reader fills ints, so they pass through temporaries
  // and are assigned only after both reads have succeeded.
  int r1 = 0, r2 = 0;
  if (!in.Int(m_nDefInput) || !in.Int(m_nSizePreset) || !in.Int(r1) || !in.Int(r2)) return;
  m_nReserved1 = static_cast<DWORD>(r1);
  m_nReserved2 = static_cast<DWORD>(r2);
  if (!in.Int(m_nAspectPreset) || !in.Int(m_bTouchAndGrow) || !in.Int(m_nPadType)) return;
  for (int* f : {&m_nDefEffect, &m_nDefDuration, &m_nInputJoin, &m_nEffectJoin, &m_nDurationJoin, &m_nLeftJoin,
                 &m_nTopJoin, &m_nWidthJoin, &m_nHeightJoin, &m_bRuntimeRatio, &m_nBlackBarValue, &m_nBlackBarRatio,
                 &m_nBlackBarJoin, &m_nAspectJoin})
    if (!in.Int(*f)) return;
  in.SkipSurplus();
}

// Copies the rectangle's part to any target, and the video values and states only if the target is
// a CVideo. A new member must be added here too, or clones will lose it.
void CVideo::CopyPropertiesTo(CDrawObj* target) {
  CDrawRect::CopyPropertiesTo(target);
  auto* to = dynamic_cast<CVideo*>(target);
  if (!to) return;
  to->m_nDefInput = m_nDefInput;
  to->m_nSizePreset = m_nSizePreset;
  to->m_nReserved1 = m_nReserved1;
  to->m_nReserved2 = m_nReserved2;
  to->m_nAspectPreset = m_nAspectPreset;
  to->m_bTouchAndGrow = m_bTouchAndGrow;
  to->m_nPadType = m_nPadType;
  to->m_nDefEffect = m_nDefEffect;
  to->m_nDefDuration = m_nDefDuration;
  to->m_nInputJoin = m_nInputJoin;
  to->m_nEffectJoin = m_nEffectJoin;
  to->m_nDurationJoin = m_nDurationJoin;
  to->m_nLeftJoin = m_nLeftJoin;
  to->m_nTopJoin = m_nTopJoin;
  to->m_nWidthJoin = m_nWidthJoin;
  to->m_nHeightJoin = m_nHeightJoin;
  to->m_bRuntimeRatio = m_bRuntimeRatio;
  to->m_nBlackBarValue = m_nBlackBarValue;
  to->m_nBlackBarRatio = m_nBlackBarRatio;
  to->m_nBlackBarJoin = m_nBlackBarJoin;
  to->m_nAspectJoin = m_nAspectJoin;
  to->SetMainJoin(GetMainJoin());
  to->m_nActiveModeJoin = m_nActiveModeJoin;
  CopyStatesTo(*to);
}

// Builds a copy for the caller to own. With a page given, the copy is moved by 8 in both
// directions so that it does not cover the original, and it is attached to the page only after its
// properties are in place.
CDrawObj* CVideo::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CVideo>(m_position, createStates);
  copy->CreateDefaultStates();
  if (pageItem) copy->OffsetPosition(8, 8);
  CopyPropertiesTo(copy.get());
  if (pageItem) copy->SetPageItem(pageItem);
  return copy.release();
}

int CVideo::CompileForPanel(CPanelPageConversion* page) { return CompileWindow(page, false); }

// ---- the RGB video window --------------------------------------------------------

CRGBVideo::CRGBVideo() { m_bRuntimeRatio = 1; }

CRGBVideo::CRGBVideo(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CVideoWindowBase(rect, panel) {
  // Unlike CVideo, this class sets the runtime ratio to 1 when constructed. A file too old to
  // contain that field therefore loads with 1.
  m_bRuntimeRatio = 1;
  if (createStates) CreateDefaultStates();
}

// Panel code 1 gets no handles, so the window offers nothing to drag for resizing there.
int CRGBVideo::GetHandleCount() { return GetPanel().GetPanelCode() == 1 ? 0 : 8; }

int CRGBVideo::OwnTaggedFieldCount(int v) {
  // The level holds the count, the two states and 22 values: 25 fields.
  if (v >= 3711) return 25;
  // 11 is the count, the two states and the first eight values, ending at m_nPadType.
  if (v >= 2400) return 11;
  return 0;
}

int CRGBVideo::GetOwnTaggedFieldCount(int version) { return OwnTaggedFieldCount(version); }

// Works on a normalized copy, so a rectangle with swapped edges still gives a positive size: left
// 200 and right 50 give a width of 150, and m_position stays as it is.
CSize CRGBVideo::GetWindowSize() const {
  const CRect r = qv::objects::NormalRect(m_position);
  return CSize(r.Width(), r.Height());
}

// Turns crop percentages into offsets on a page of the given size. Multiplying before dividing
// keeps the precision: 15 percent of 1024 is 15360 / 100, cut to 153, whereas dividing first would
// give 150.
void CRGBVideo::DeriveOffsetFromCrop(CSize page) {
  m_ptOffset.x = page.cx * m_ptCropPercent.x / 100;
  m_ptOffset.y = page.cy * m_ptCropPercent.y / 100;
}

void CRGBVideo::Serialize(CArchive& ar) {
  const auto legacy = [&] {
    CDrawRect::Serialize(ar);
    qv::model::Xfer(ar, m_nRGBPreset, m_nResizeMode, m_ptCropPercent.x, m_ptCropPercent.y, m_ptOffset.x, m_ptOffset.y);
  };
  qv::model::SerializeInRecordForm(ar, "RGB Video",
                                   {.tagged = [&] { SerializeTaggedFormat(ar); },
                                    .current = [&] { SerializeCurrentFormat(ar); },
                                    .legacy = legacy,
                                    .defaultStates = [&] { CreateDefaultStates(); }});
}

// Follows the same scheme as CVideo but with its own field order, starting with preset, resize
// mode, crop and offset. The two layouts cannot be exchanged, so a field added to both windows
// needs a change in both methods.
void CRGBVideo::SerializeCurrentFormat(CArchive& ar) {
  // The stored counts are the numbers of state records that follow.
  if (ar.IsStoring()) {
    m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
    m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
  }
  CDrawRect::SerializeCurrentFormat(ar);
  if (ar.IsStoring()) {
    const int w = qv::model::WrittenVersion(ar);
    ar << m_nRGBPreset << m_nResizeMode << m_ptCropPercent.x << m_ptCropPercent.y << m_ptOffset.x << m_ptOffset.y
       << m_nSizePreset << m_nAspectPreset << m_nPadType << m_nDefInput << m_nDefEffect << m_nDefDuration
       << m_nInputJoin << m_nEffectJoin << m_nDurationJoin << m_nLeftJoin << m_nTopJoin << m_nWidthJoin << m_nHeightJoin
       << m_bRuntimeRatio << m_nBlackBarValue << m_nBlackBarRatio << m_nBlackBarJoin;
    if (Admits(w, 3802)) ar << m_nAspectJoin;
    SerializeStates(ar, w);
    return;
  }
  const int v = GetObjectFileVersion();
  if (Admits(v, 2211))
    ar.ReadInts(m_nRGBPreset, m_nResizeMode, m_ptCropPercent.x, m_ptCropPercent.y, m_ptOffset.x, m_ptOffset.y);
  // These three fields share one gate because they entered the layout as a block. The aspect is
  // normalized inside it, since otherwise no new value has been read.
  if (Admits(v, 2304)) {
    ar.ReadInts(m_nSizePreset, m_nAspectPreset, m_nPadType);
    m_nAspectPreset = NormalAspect(m_nAspectPreset);
  }
  if (Admits(v, 2401))
    ar.ReadInts(m_nDefInput, m_nDefEffect, m_nDefDuration, m_nInputJoin, m_nEffectJoin, m_nDurationJoin, m_nLeftJoin,
                m_nTopJoin, m_nWidthJoin, m_nHeightJoin);
  if (Admits(v, 3700)) ar >> m_bRuntimeRatio;
  if (Admits(v, 3701)) ar >> m_nBlackBarValue >> m_nBlackBarRatio;
  if (Admits(v, 3703)) ar >> m_nBlackBarJoin;
  if (Admits(v, 3802)) ar >> m_nAspectJoin;
  SerializeStates(ar, v);
}

// Uses the same level structure as CVideo, with the resize mode, crop and offset ahead of the
// shared values. The order here and the counts in OwnTaggedFieldCount depend on each other.
void CRGBVideo::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  if (ar.IsStoring()) {
    TaggedLevelWriter out(ar, OwnTaggedFieldCount(qv::model::WrittenVersion(ar)));
    CreateDefaultStates();
    if (out.Nested(m_pCurrentInactiveState->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
      m_pCurrentInactiveState->SerializeTaggedFormat(ar);
    if (out.Nested(m_pCurrentActiveState->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
      m_pCurrentActiveState->SerializeTaggedFormat(ar);
    out.Int(m_nResizeMode) && out.Int(m_ptCropPercent.x) && out.Int(m_ptCropPercent.y) && out.Int(m_ptOffset.x) &&
        out.Int(m_ptOffset.y) && out.Int(m_nSizePreset) && out.Long(m_nAspectPreset) && out.Int(m_nPadType) &&
        out.Int(m_nDefEffect) && out.Int(m_nDefDuration) && out.Int(m_nInputJoin) && out.Int(m_nEffectJoin) &&
        out.Int(m_nDurationJoin) && out.Int(m_nLeftJoin) && out.Int(m_nTopJoin) && out.Int(m_nWidthJoin) &&
        out.Int(m_nHeightJoin) && out.Int(m_bRuntimeRatio) && out.Int(m_nBlackBarValue) && out.Int(m_nBlackBarRatio) &&
        out.Int(m_nBlackBarJoin) && out.Int(m_nAspectJoin);
    return;
  }
  TaggedLevelReader in(ar);
  CreateDefaultStates();
  int nested = 0;
  if (!in.Nested(nested)) return;
  m_pCurrentInactiveState->SerializeTaggedFormat(ar);
  if (!in.Nested(nested)) return;
  m_pCurrentActiveState->SerializeTaggedFormat(ar);
  // Crop and offset are read into temporaries and assigned together, so a level that breaks off
  // among them leaves both points untouched.
  int x = 0, y = 0, ox = 0, oy = 0;
  if (!in.Int(m_nResizeMode) || !in.Int(x) || !in.Int(y) || !in.Int(ox) || !in.Int(oy)) return;
  m_ptCropPercent = CPoint(x, y);
  m_ptOffset = CPoint(ox, oy);
  if (!in.Int(m_nSizePreset) || !in.Int(m_nAspectPreset) || !in.Int(m_nPadType)) return;
  for (int* f : {&m_nDefEffect, &m_nDefDuration, &m_nInputJoin, &m_nEffectJoin, &m_nDurationJoin, &m_nLeftJoin,
                 &m_nTopJoin, &m_nWidthJoin, &m_nHeightJoin, &m_bRuntimeRatio, &m_nBlackBarValue, &m_nBlackBarRatio,
                 &m_nBlackBarJoin, &m_nAspectJoin})
    if (!in.Int(*f)) return;
  in.SkipSurplus();
}

// A target of another class receives only the rectangle's part. CopyStatesTo comes last and
// replaces the states the target had, including the defaults made by Clone.
void CRGBVideo::CopyPropertiesTo(CDrawObj* target) {
  CDrawRect::CopyPropertiesTo(target);
  auto* to = dynamic_cast<CRGBVideo*>(target);
  if (!to) return;
  to->m_nDefInput = m_nDefInput;
  to->m_nSizePreset = m_nSizePreset;
  to->m_nAspectPreset = m_nAspectPreset;
  to->m_nResizeMode = m_nResizeMode;
  to->m_nRGBPreset = m_nRGBPreset;
  to->m_ptOffset = m_ptOffset;
  to->m_ptCropPercent = m_ptCropPercent;
  to->SetMainJoin(GetMainJoin());
  to->m_nDefEffect = m_nDefEffect;
  to->m_nDefDuration = m_nDefDuration;
  to->m_nEffectJoin = m_nEffectJoin;
  to->m_nDurationJoin = m_nDurationJoin;
  to->m_nInputJoin = m_nInputJoin;
  to->m_nLeftJoin = m_nLeftJoin;
  to->m_nTopJoin = m_nTopJoin;
  to->m_nWidthJoin = m_nWidthJoin;
  to->m_nHeightJoin = m_nHeightJoin;
  to->m_nPadType = m_nPadType;
  to->m_bRuntimeRatio = m_bRuntimeRatio;
  to->m_nBlackBarValue = m_nBlackBarValue;
  to->m_nBlackBarRatio = m_nBlackBarRatio;
  to->m_nBlackBarJoin = m_nBlackBarJoin;
  to->m_nAspectJoin = m_nAspectJoin;
  to->m_nActiveModeJoin = m_nActiveModeJoin;
  CopyStatesTo(*to);
}

CDrawObj* CRGBVideo::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CRGBVideo>(m_position, createStates);
  copy->CreateDefaultStates();
  if (pageItem) copy->OffsetPosition(8, 8);
  CopyPropertiesTo(copy.get());
  if (pageItem) copy->SetPageItem(pageItem);
  return copy.release();
}

int CRGBVideo::CompileForPanel(CPanelPageConversion* page) { return CompileWindow(page, true); }

// Shifts the window's own joins by the project's paste offsets and then lets the rectangle shift
// its own. Without a document there are no offsets, so only the rectangle's step runs.
void CVideoWindowBase::OffsetJoinsForPaste() {
  if (CObjectProject* doc = GetDocument())
    ApplyPasteOffsets(doc->GetPasteDigitalJoinOffset(), doc->GetPasteAnalogJoinOffset());
  CDrawRect::OffsetJoinsForPaste();
}

// ---- panel change and capability answers ------------------------------------------

namespace {

// The models that upload straight from the design program.
bool IsDirectUploadModel(const CString& panel) { return PanelModelHas(pnlIsDirectUploadModel, panel) != FALSE; }

// The reduced models show no text in a video window on compiler type 5.
bool IsTextlessModel(const qvpanelcaps::PanelRef& panel) { return panel.IsReducedModel() != FALSE; }

}  // namespace

// Adapts the window to a new panel. Returns 0 when the window stays and 1 when a placeholder has
// replaced it. The steps build on each other: size first, then input, states and finally a check
// of the input against the target.
int CVideoWindowBase::CheckPanelSupport(int newWidth, int newHeight, int mode, const CString& targetType, int oldWidth,
                                        int oldHeight, int targetCode, const CString& sourceType, int scaling) {
  const bool rgb = GetClassID() == 24;
  // A theme sample only takes the rectangle's check.
  if (GetDefaultEffect()) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, mode, targetType, oldWidth, oldHeight, targetCode, sourceType,
                                 scaling);
    return 0;
  }
  if (qv::objects::PageSupportsType(*this, GetClassID())) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, mode, targetType, oldWidth, oldHeight, targetCode, sourceType,
                                 scaling);
    // Presets are applied again with the new page size, so a full or half page window stays one
    // after the change. The half size keeps the current top left corner.
    if (m_nSizePreset == 1) MoveToRect(CRect(0, 0, newWidth, newHeight));
    if (m_nSizePreset == 2)
      MoveToRect(
          CRect(m_position.left, m_position.top, m_position.left + newWidth / 2, m_position.top + newHeight / 2));
    // For these targets inputs 1 and 2 become 5 and 6. This runs before the later lookup of the
    // input, so that check sees the renumbered value.
    if (!rgb && IsDirectUploadModel(targetType) && targetCode == 3 && !pnlPanelIsHomeVersion(targetType)) {
      if (m_nDefInput == 1)
        m_nDefInput = 5;
      else if (m_nDefInput == 2)
        m_nDefInput = 6;
    }
    m_bShowsActive = 0;
    // The state work also runs when the type is unchanged but the window has a single active
    // state. Gaining image support adds the second state and reloads the pictures; equal support
    // only reloads them; losing it removes state 1 and selects state 0, so the selection does not
    // rest on the removed state.
    if (!(targetType == sourceType) || (GetActiveStateList() && GetActiveStateList()->GetCount() == 1)) {
      const bool was = pnlIsSupportVideoImage(sourceType) != 0;
      const bool now = pnlIsSupportVideoImage(targetType) != 0;
      if (now && !was) SetDefaultProperties();
      if (now || !was) {
        // The state pictures bound again for the new panel.
        LoadStateImages(GetDocument(), 0, TRUE, 0, sourceType, targetType);
      } else {
        RemoveSecondPropState(1);
        SelectActiveState(0);
      }
    }
    // The input is checked against a reference built from the target type. If the target does not
    // know the current input, its default source is used, and if that has no ID the old number
    // stays.
    if (!rgb) {
      const qvpanelcaps::PanelRef target(targetType);
      char input[101] = {};
      if (!target.GetVideoInputSource(m_nDefInput, input, 100)) {
        char buffer[101] = {};
        if (target.GetDefaultVideoInputSource(buffer, 100)) {
          const int id = target.GetVideoInputSourceID(buffer);
          if (id != -1) m_nDefInput = id;
        }
      }
    }
    return 0;
  }
  // The new panel cannot hold the window: a placeholder takes its place.
  const qv::objects::PanelChange change{newWidth,  newHeight,  mode,       targetType, oldWidth,
                                        oldHeight, targetCode, sourceType, scaling};
  m_bSupported = 0;
  qv::objects::ReplaceByPlaceholder(*this, change, rgb || mode != 2);
  return 1;
}

// Carries one edited property, chosen by id, to the other current state. On panel code 3 text and
// face settings go from active to inactive whichever is shown. Frame settings go from the shown
// state to the hidden one on every panel. The two switches share no id, so one call changes one
// group at most.
void CVideoWindowBase::CopyCurrentStateLook(int id) {
  CDrawObjPropState* inactive = m_pCurrentInactiveState;
  CDrawObjPropState* active = m_pCurrentActiveState;
  if (!inactive || !active || inactive == active) return;
  if (GetPanel().GetPanelCode() == 3) {
    CTextDisplay& to = inactive->TextDisplay();
    const CTextDisplay& from = active->TextDisplay();
    switch (id) {
      case 15:
        inactive->SetFaceColor(active->GetFaceColor());
        inactive->SetFaceColorFlag(active->GetFaceColorFlag());
        break;
      case 19:
        to.m_crTextColor = from.m_crTextColor;
        to.m_wTextColorFlag = from.m_wTextColorFlag;
        break;
      // These five ids all concern the font, which is copied whole, so changing one aspect of it
      // carries the others along.
      case 24:
      case 25:
      case 26:
      case 27:
      case 28: to.m_font = from.m_font; break;
      case 29:
      case 32:
        to.m_strText = from.m_strText;
        to.m_bFringe = from.m_bFringe;
        to.m_crFringeColor = from.m_crFringeColor;
        to.m_nTextStyle = from.m_nTextStyle;
        to.m_nTextContrast = from.m_nTextContrast;
        to.m_nTextJustify = from.m_nTextJustify;
        break;
      case 42:
        inactive->SetIndirectTextFlag(active->GetIndirectTextFlag());
        inactive->SetIndirectTextJoin(active->GetIndirectTextJoin());
        break;
      case 43:
        to.m_nScrollTextJoin = from.m_nScrollTextJoin;
        to.m_nScrollTextOffset = from.m_nScrollTextOffset;
        to.m_bScrollLimit = from.m_bScrollLimit;
        to.m_bWordWrapped = from.m_bWordWrapped;
        break;
      default: break;
    }
  }
  CDrawObjPropState* shown = m_bShowsActive ? active : inactive;
  CDrawObjPropState* other = m_bShowsActive ? inactive : active;
  switch (id) {
    case 13: other->SetFrameWidth(shown->GetFrameWidth()); break;
    case 14:
      other->SetFrameStyle(shown->GetFrameStyle());
      other->SetFrameStyleContrast(shown->GetFrameStyleContrast());
      break;
    case 17:
      other->SetFrameColor(shown->GetFrameColor());
      other->SetFrameColorFlag(shown->GetFrameColorFlag());
      break;
    default: break;
  }
}

// Tells whether any join checked here is protected in the project: the main join, on panel code 3
// the text joins of the active state, then the analog joins. Each is looked up under its own
// signal type, as the same number can exist as digital, analog and serial. Without a document
// nothing counts as protected.
BOOL CVideoWindowBase::IsProtected() const {
  const CObjectProject* protection = GetDocument();
  if (!protection) return FALSE;
  const int main = GetMainJoinRecord().GetNumber();
  if (main != 0 && protection->IsProtectedJoin(CObjectProject::kDigitalJoin, main)) return TRUE;
  if (GetPanel().GetPanelCode() == 3 && m_pCurrentActiveState) {
    const CDrawObjPropState& s = *m_pCurrentActiveState;
    if (s.GetIndirectTextFlag() && s.GetIndirectTextJoin() != 0 &&
        protection->IsProtectedJoin(CObjectProject::kSerialJoin, s.GetIndirectTextJoin()))
      return TRUE;
    if (s.GetScrollingTextJoin() != 0 &&
        protection->IsProtectedJoin(CObjectProject::kAnalogJoin, s.GetScrollingTextJoin()))
      return TRUE;
  }
  for (int join : {m_nInputJoin, m_nEffectJoin, m_nDurationJoin, m_nLeftJoin, m_nTopJoin, m_nWidthJoin, m_nHeightJoin})
    if (join > 0 && protection->IsProtectedJoin(CObjectProject::kAnalogJoin, join)) return TRUE;
  return FALSE;
}

BOOL CVideoWindowBase::HasActiveState() { return GetPanel().GetPanelCode() != 1; }

// The answer depends on the state being shown, so it changes when the user switches between states
// on the same panel.
BOOL CVideoWindowBase::SupportsFaceColor() { return m_bShowsActive && GetPanel().GetPanelCode() != 1; }

BOOL CVideoWindowBase::SupportsTextColor() {
  if (GetPanel().GetPanelCode() == 3) return TRUE;
  return GetClassID() == 23 && GetPanel().GetCompilerType() == 5 && !IsTextlessModel(GetPanel());
}

// Panel code 3 is a plain yes. Otherwise the plain video window may get a yes from the property
// lookup, where 2 means supported, and both windows fall back to the compiler type and model.
BOOL CVideoWindowBase::SupportsText() {
  if (GetPanel().GetPanelCode() == 3) return TRUE;
  if (GetClassID() == 23 && GetPanel().IsPropSupport(pnl::kPropText + pnl::kActiveStateOffset, 0, -1) == 2) return TRUE;
  return GetPanel().GetCompilerType() == 5 && !IsTextlessModel(GetPanel());
}

BOOL CVideoWindowBase::ShowsTextColor() { return m_bShowsActive && SupportsText(); }

// The property lookup has three outcomes: 2 means supported, -1 means no answer, and anything else
// means no. Only without an answer does the rectangle decide, and then only on panel code 3.
BOOL CVideoWindowBase::SupportsIndirectText() {
  if (GetDefaultEffect() || GetPanel().LogicEnabled()) return FALSE;
  const int answer = IsPropSupported(pnl::kPropIndirectText, 0);
  if (answer != -1) return answer == 2;
  return GetPanel().GetPanelCode() == 3 ? CDrawRect::SupportsIndirectText() : FALSE;
}

BOOL CVideoWindowBase::SupportsScrollingText() {
  if (GetDefaultEffect()) return FALSE;
  // Only the plain video window is refused on logic panels here, whereas indirect text is refused
  // there for both kinds.
  if (GetClassID() == 23 && GetPanel().LogicEnabled()) return FALSE;
  const int answer = IsPropSupported(pnl::kPropScrollingText, 0);
  if (answer != -1) return answer == 2;
  return GetPanel().GetPanelCode() == 3 ? CDrawRect::SupportsScrollingText() : FALSE;
}

BOOL CVideoWindowBase::SupportsScrollingTextJoin() { return GetPanel().GetPanelCode() == 3; }

// The order decides: panel code 5 says no even for a full colour model, and the property value is
// asked only when neither test has settled it.
BOOL CVideoWindowBase::HasAnalogJoin() {
  if (GetPanel().GetPanelCode() == 5) return FALSE;
  if (GetPanel().IsFullColourModel()) return TRUE;
  return GetPanel().GetPropValue(GetClassID(), 8) != 0;
}

// Takes over presets and appearance from another window of the same class. The join numbers of
// this class are not copied here, so the window stays wired as it was.
void CVideoWindowBase::CopyStatesFrom(CDrawObj* source, int key, int option) {
  CDrawRect::CopyStatesFrom(source, key, option);
  auto* from = dynamic_cast<CVideoWindowBase*>(source);
  if (!from || from->GetClassID() != GetClassID()) return;
  m_nSizePreset = from->m_nSizePreset;
  m_nAspectPreset = from->m_nAspectPreset;
  m_nPadType = from->m_nPadType;
  m_bRuntimeRatio = from->m_bRuntimeRatio;
  m_nBlackBarValue = from->m_nBlackBarValue;
  m_nBlackBarRatio = from->m_nBlackBarRatio;
  // The class IDs were found equal above, so if this window is a CVideo the source is one as well,
  // and the static_cast holds. The RGB branch relies on the same check.
  if (auto* video = dynamic_cast<CVideo*>(this)) {
    const auto* other = static_cast<const CVideo*>(from);
    m_nDefInput = from->m_nDefInput;
    video->m_nReserved1 = other->m_nReserved1;
    video->m_nReserved2 = other->m_nReserved2;
    video->m_bTouchAndGrow = other->m_bTouchAndGrow;
  } else if (auto* window = dynamic_cast<CRGBVideo*>(this)) {
    const auto* other = static_cast<const CRGBVideo*>(from);
    window->m_nResizeMode = other->m_nResizeMode;
    window->m_ptCropPercent = other->m_ptCropPercent;
    window->m_ptOffset = other->m_ptOffset;
  }
}
