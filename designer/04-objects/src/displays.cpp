/*
 * Implements the read-out objects of a panel design: date, timer, clock, digital gauge, hex gauge,
 * percent and text. CDisplayObject does the shared work of creating states, storing and loading
 * them, copying, compiling and adapting to another panel, and it calls the derived classes for
 * what differs: NewState, SerializeLegacyTail, CopyOwnValues, FillState and AfterStates. The
 * values of a read-out live in the records of its inactive list, and most paths walk that list or
 * take its record of key 0. The lists exist from construction, but the default states are made by
 * the derived constructors or by later calls.
 */
#include "qvobjects/displays.h"

#include "qvconvert/panelgauges.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/paneltexts.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/panelquery.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordutil.h"
#include "qvmodel/unknown.h"
#include "qvobjects/kindsupport.h"
#include "qvpanelcaps/pnl.h"

using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
namespace objs = qv::objects;

// VERSIONABLE_SCHEMA lets MFC pass records with another schema number to Serialize instead of
// refusing them. The macros name CDrawRect as the base, so CDisplayObject does not appear in the
// MFC runtime class chain of these objects.
IMPLEMENT_SERIAL(CAnalogDate, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CAnalogTime, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CClock, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CDigitalGauge, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CHexGauge, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CPercent, CDrawRect, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CText, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {

// Gives every class the same creation signature, so that the registrars below can hold a plain
// function pointer. The caller receives a bare pointer to a new object.
template <class T>
CDrawObj* Create(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) {
  return new T(rect, createStates, panel);
}
// These objects are built during static initialisation and tie each class number to its creator.
// The same numbers are tested throughout the code below, for example 15 for the date and 13 for
// the clock, so a number changed here must change there too.
qv::model::ObjectClassRegistrar g_date(15, &Create<CAnalogDate>);
qv::model::ObjectClassRegistrar g_time(14, &Create<CAnalogTime>);
qv::model::ObjectClassRegistrar g_clock(13, &Create<CClock>);
qv::model::ObjectClassRegistrar g_digital(12, &Create<CDigitalGauge>);
qv::model::ObjectClassRegistrar g_hex(27, &Create<CHexGauge>);
qv::model::ObjectClassRegistrar g_percent(16, &Create<CPercent>);
qv::model::ObjectClassRegistrar g_text(5, &Create<CText>);

template <class T>
T& As(CDrawObjPropState& s) {
  // A cast to a reference throws std::bad_cast when the state belongs to another class, where a
  // pointer cast would give null. It is used where a state of the wrong class cannot be worked
  // with at all.
  return dynamic_cast<T&>(s);
}
template <class T>
const T& As(const CDrawObjPropState& s) {
  return dynamic_cast<const T&>(s);
}

// The conversion kind of a display class.
qv::convert::ConversionKind DisplayKind(int classId) {
  using qv::convert::ConversionKind;
  // Class 27, the hex gauge, has no case of its own and is reached through the default, so a new
  // display class needs a case here or it would be converted as a hex gauge.
  switch (classId) {
    case 5: return ConversionKind::text;
    case 12: return ConversionKind::digitalGauge;
    case 13: return ConversionKind::clock;
    case 14: return ConversionKind::time;
    case 15: return ConversionKind::date;
    case 16: return ConversionKind::percent;
    default: return ConversionKind::hexGauge;
  }
}

// List 0 is the inactive one and list 1 the active one, the same numbers that SerializeStateList
// is given further down.
void MakeLists(CDrawObj& object) {
  object.SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  object.SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

}  // namespace

// ---- Shared bodies ----------------------------------------------------------------

CDisplayObject::CDisplayObject() { MakeLists(*this); }
// Only the empty lists are made here. A virtual call from a base constructor does not reach the
// derived class, so NewState cannot be used yet and each derived constructor creates its own
// default states.
CDisplayObject::CDisplayObject(const CRect& rect, const qvpanelcaps::PanelRef& panel) : CDrawRect(rect, panel) {
  MakeLists(*this);
}
CDisplayObject::~CDisplayObject() = default;

void CDisplayObject::CreateDefaultPropStates() {
  // The last argument is false for the date alone. The state counts are then read from the lists
  // rather than assumed, so they match whatever was created.
  objs::CreateDefaultStates(
      *this, [this](int kind) { return NewState(kind); }, GetClassID() != 15);
  m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
  m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
}

void CDisplayObject::CreateDefaultStates() { CreateDefaultPropStates(); }

// The four ways of handling a record are handed over as callbacks, and the shared dispatcher
// decides from the archive which applies. Each callback serves storing and loading alike and asks
// the archive for the direction.
void CDisplayObject::Serialize(CArchive& ar) {
  qv::model::SerializeInRecordForm(ar, {.tagged = [&] { SerializeTaggedFormat(ar); },
                                        .current = [&] { SerializeCurrentFormat(ar); },
                                        .legacy = [&] { SerializeLegacy(ar); },
                                        .defaultStates = [&] { CreateDefaultPropStates(); }});
}

void CDisplayObject::SerializeCurrentFormat(CArchive& ar) {
  try {
    if (ar.IsStoring()) {
      // The counts are refreshed first because they set how many records SerializeStateList is
      // asked to write; a count left from before an edit would disagree with the list.
      m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
      m_nActiveStateCount = static_cast<int>(GetActiveStateList()->GetCount());
      // The text that a load gives the states is written already, so that a
      // record reads back to the same bytes.
      AfterStates();
    }
    CDrawRect::SerializeCurrentFormat(ar);
    const auto make = [this](int kind) { return NewState(kind); };
    objs::SerializeStateList(*this, 0, m_nInactiveStateCount, ar, make);
    // The active list is part of the record only for classes that say so. Storing and loading ask
    // the same question, which keeps both at the same place in the archive.
    if (StoresActiveList()) objs::SerializeStateList(*this, 1, m_nActiveStateCount, ar, make);
    // After a load the count follows the records really present in the list, not the number that
    // was announced.
    if (!ar.IsStoring()) m_nInactiveStateCount = static_cast<int>(GetInactiveStateList()->GetCount());
    AfterStates();
  } catch (const CException&) {
    // The failure is noted against this object and then passed on unchanged, so the code that
    // started the load or save still learns of it.
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

// Gives the number of tagged fields at this level: none for versions before the first tagged one,
// otherwise two. With withBase the fields of CDrawObj are added; the writer below leaves them out,
// since the base has written its own level by then.
int CDisplayObject::GetOwnTaggedFieldCount(int version, BOOL withBase) {
  const int own = version < FirstTaggedVersion() ? 0 : 2;
  if (!withBase) return own;
  return own + CDrawObj::GetTaggedFieldCount(version);
}

void CDisplayObject::SerializeTaggedFormat(CArchive& ar) {
  try {
    CDrawRect::SerializeTaggedFormat(ar);
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetOwnTaggedFieldCount(qv::model::WrittenVersion(ar), FALSE));
      CreateDefaultPropStates();
      CDrawObjPropState* state = m_pCurrentInactiveState;
      if (out.Nested(state->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE))) SerializeTaggedState(ar, *state);
      return;
    }
    TaggedLevelReader in(ar);
    // The default states are made before the nested record is read, because
    // m_pCurrentInactiveState is used below without a test and takes the values that are read.
    CreateDefaultPropStates();
    int nested = 0;
    // The count announced for the nested record decides how a date is read: zero means that its
    // state follows in the current form, any other number the tagged form. The other classes do
    // not look at the count.
    if (in.Nested(nested)) {
      if (GetClassID() == 15 && nested != 0)
        // Themes that earlier versions of this program wrote hold a date
        // state in the tagged form of its common part (without text display
        // and format), announced by its field count.
        m_pCurrentInactiveState->SerializeTaggedFormat(ar);
      else
        SerializeTaggedState(ar, *m_pCurrentInactiveState);
      in.SkipSurplus();
    }
    // The tagged form sets nothing from what it read (a timer's text stays
    // as the record holds it), so that a style reads and writes back alike.
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

void CDisplayObject::SerializeTaggedState(CArchive& ar, CDrawObjPropState& state) {
  // The date record has no tagged form: inside the tagged object record it
  // follows in its current form.
  if (GetClassID() != 15) {
    state.Serialize(ar);
    return;
  }
  // The flag belongs to the archive and is shared by everything read or written after this state.
  // It is put back on both ways out, and the handler catches every type of exception, as a flag
  // left false would make later records use the wrong form.
  const bool tagged = ar.Context().taggedFormat;
  ar.Context().taggedFormat = false;
  try {
    state.Serialize(ar);
  } catch (...) {
    ar.Context().taggedFormat = tagged;
    throw;
  }
  ar.Context().taggedFormat = tagged;
}

// The legacy form holds a single state: the base record comes first, then the tail that each class
// writes from its inactive state of key 0. AfterStates runs before storing, so that the text goes
// into the record, and after loading, once the format it depends on has been read.
void CDisplayObject::SerializeLegacy(CArchive& ar) {
  try {
    if (ar.IsStoring()) AfterStates();
    CDrawRect::Serialize(ar);
    // The state is dereferenced without a test, so the inactive list must already hold a record of
    // key 0 when a legacy record is stored or loaded.
    SerializeLegacyTail(ar, *GetInactivePropState(0));
    if (!ar.IsStoring()) AfterStates();
  } catch (const CException&) {
    objs::NoteObjectFailure(ar, *this);
    throw;
  }
}

// Adds an inactive state for a new mode. The date leaves it all to the base class. The other
// classes let the base class decide first, then fill the state from a freshly made object, so a
// new mode starts with default looks and not with those of the state on show.
BOOL CDisplayObject::AddPropState(int key) {
  if (GetClassID() == 15) return CDrawObj::AddPropState(key);
  if (!CDrawObj::AddPropState(key)) return FALSE;
  // This temporary object owns the state that from points to, so it has to outlive the copying
  // below; it is destroyed when the method returns.
  std::unique_ptr<CDisplayObject> model(NewObject(CRect()));
  model->CreateDefaultPropStates();
  const CDrawObjPropState* from = model->m_pCurrentInactiveState;
  std::unique_ptr<CDrawObjPropState> state(NewState(0));
  state->SetMode(key);
  state->SetFaceColor(from->GetFaceColor());
  state->SetFrameColor(from->GetFrameColor());
  state->CopyTextDisplay(from);
  state->SetStyle(from->GetStyle());
  state->SetFrameWidth(from->GetFrameWidth());
  // The value true marks a new mode. The clock then leaves its hour and minute offsets, and the
  // digital gauge its scroll values, as NewState set them.
  CopyOwnValues(*state, *from, true);
  // The list takes the state over, hence the release.
  GetInactiveStateList()->AddState(state.release());
  return TRUE;
}

BOOL CDisplayObject::WriteStateToArchive(int key, CArchive& ar) {
  CDrawObjPropState* state = GetInactivePropState(key);
  if (!state) return FALSE;
  // The class number goes ahead of the state, and ReadStateFromArchive takes it off in the same
  // order.
  ar << GetClassID();
  state->Serialize(ar);
  return TRUE;
}

BOOL CDisplayObject::ReadStateFromArchive(int key, CArchive& ar) {
  CDrawObjPropState* state = GetInactivePropState(key);
  if (!state) return FALSE;
  int classId = 0;
  ar >> classId;
  state->Serialize(ar);
  // The record brings the mode of the state it was written from, so the mode is set again to the
  // current inactive key. Otherwise a state pasted from mode 2 would answer to 2 in a list that
  // knows it by another key.
  state->SetMode(m_nCurrentInactiveKey);
  // The record may come from an object on another panel, so its text style is put through the
  // check for this one.
  state->SetTextStyle(CheckTextStyleSupport(state->GetTextStyle(), 0, FALSE, nullptr, 0, CString()));
  return TRUE;
}

// Makes a second object of the same class and hands it to the caller, who owns it. The default
// states are created in either case; createStates only decides whether that happens before or
// after the shift by 8, which is made when a page is given.
CDrawObj* CDisplayObject::Clone(CObjectPage* pageItem, BOOL addToPage, BOOL createStates) {
  std::unique_ptr<CDisplayObject> copy(NewObject(m_position));
  if (createStates) copy->CreateDefaultPropStates();
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultPropStates();
  CopyPropertiesTo(copy.get());
  (void)addToPage;
  return copy.release();
}

void CDisplayObject::CopyPropertiesTo(CDrawObj* targetObject) {
  auto* target = dynamic_cast<CDisplayObject*>(targetObject);
  // Classes must match exactly, as the casts in CopyOwnValues would throw on a state of another
  // kind. Any other target is left untouched.
  if (!target || target->GetClassID() != GetClassID()) return;
  CDrawObj::CopyPropertiesTo(target);
  target->SetShape(GetShape());
  target->m_pageSize = m_pageSize;
  if (GetClassID() != 15) {
    target->SetStyle(GetStyle());
    target->m_nInactiveModeJoin = m_nInactiveModeJoin;
    target->SetMainJoin(GetMainJoin());
  }
  if (GetClassID() == 16) target->m_nOptionB = m_nOptionB;
  CDrawObjPropStateList* list = target->GetInactiveStateList();
  // The pointer is cleared before the list is emptied, since the state it names goes away with the
  // list. ReselectCurrent sets it again at the end.
  target->m_pCurrentInactiveState = nullptr;
  list->DeleteAll();
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos;) {
    auto* source = static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos));
    // The target creates the state, so that the record is bound to its new owner and not to the
    // object it is copied from.
    std::unique_ptr<CDrawObjPropState> state(target->NewState(0));
    state->SetStyleName(source->GetThemeStyleName());
    state->SetMode(source->GetMode());
    state->SetFaceColor(source->GetFaceColor());
    state->SetFaceColorFlag(source->GetFaceColorFlag());
    state->CopyTextDisplay(source);
    if (GetClassID() != 15) {
      state->SetStyle(source->GetStyle());
      state->SetFrameWidth(source->GetFrameWidth());
      state->SetFrameColor(source->GetFrameColor());
      state->SetFrameColorFlag(source->GetFrameColorFlag());
      state->SetStyleContrast(source->GetStyleContrast());
      state->SetStyleDepth(source->GetStyleDepth());
      state->SetFrameStyle(source->GetFrameStyle());
      state->SetFrameStyleContrast(source->GetFrameStyleContrast());
      state->SetTranslucency(source->GetTranslucency());
      if (GetClassID() == 14 || GetClassID() == 12 || GetClassID() == 16)
        state->SetSignedFeedback(source->GetSignedFeedback());
    }
    // With false the whole set of own values is copied, including the clock's offsets and the
    // gauge's scroll values that a new mode does not receive.
    CopyOwnValues(*state, *source, false);
    list->AddState(state.release());
  }
  target->m_nInactiveStateCount = m_nInactiveStateCount;
  // The key has to be in place before ReselectCurrent, which looks for the current state in the
  // rebuilt list.
  target->m_nCurrentInactiveKey = m_nCurrentInactiveKey;
  objs::ReselectCurrent(*target, 0);
}

// Pairs records with conversion states by their place in the list, not by mode. The walk stops at
// the shorter of the list and count: three records with a count of 2 fill two states. Where the
// conversion has no state at an index, that record is skipped and the next still goes to its own
// place.
void CDisplayObject::FillStates(CControlConversion& made, int count) {
  auto* conversion = dynamic_cast<CPanelControlConversion*>(&made);
  if (!conversion) return;
  int index = 0;
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos && index < count; ++index) {
    auto* record = static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos));
    if (CPanelControlState* state = conversion->GetInactiveState(index)) FillState(*record, *state, index);
  }
}

// Compiles the object in fixed steps: fit it to the page, choose the panel family, describe the
// control, build its conversion and run it. The description carries callbacks, through which the
// conversion gets the object's common values and then those of each state.
int CDisplayObject::CompileForPanel(CPanelPageConversion* page) {
  objs::FitRectToPage(*this);
  const objs::FamilyChoice choice = objs::ChooseFamily(*this);
  const int count = objs::CompiledStateCount(*this);
  qv::convert::ConversionDescription what;
  what.kind = DisplayKind(GetClassID());
  what.inactiveCount = count;
  what.fillCommon = [this](CControlConversion& made) {
    objs::FillControlConversion(*this, made);
    // The text object has no shape or style of its own in the output. Both are zeroed after the
    // common filling, which would otherwise set them from the object.
    if (GetClassID() == 5) {
      made.SetShape(0);
      made.SetStyle(0);
    }
  };
  what.fillStates = [this, count](CControlConversion& made) { FillStates(made, count); };
  std::unique_ptr<CControlConversion> conversion = qv::convert::BuildConversion(choice.family, page, what);
  // A kind the family has no conversion for.
  if (!conversion) return objs::kNotBuilt;
  const int converted = conversion->Convert();
  conversion.reset();
  // The conversion is destroyed before the label goes onto the page, which is why its result was
  // kept in a variable. The label is added even when the conversion failed.
  objs::AddJoinLabel(*this, page, 1, 0);
  // Convert reports success as 1, while callers of this method expect 0 for it.
  return converted == 1 ? 0 : objs::kConvertFailed;
}

// ---- Date -------------------------------------------------------------------------

CAnalogDate::CAnalogDate(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CDisplayObject(rect, panel) {
  if (createStates) CreateDefaultPropStates();
  // On this panel code the date starts without style or shape, even if the base constructor chose
  // others.
  if (GetPanel().GetPanelCode() == 8) {
    m_nStyle = 0;
    m_nShape = 0;
  }
}
int CAnalogDate::GetObjectKindCode() const { return 68; }
CDrawObjPropState* CAnalogDate::NewState(int kind) { return new CDatePropState(this, kind); }
// The order of the calls is the layout of the record. Xfer serves both directions, so moving a
// value breaks the reading of stored designs.
void CAnalogDate::SerializeLegacyTail(CArchive& ar, CDrawObjPropState& first) {
  qv::model::Xfer(ar, m_nStyle, m_nShape);
  first.TextDisplay().Serialize(ar);
}
void CAnalogDate::CopyOwnValues(CDrawObjPropState& t, const CDrawObjPropState& s, bool) const {
  As<CDatePropState>(t).m_nDateFormat = As<CDatePropState>(s).m_nDateFormat;
}
// The date fills its state directly and does not use FillDisplayState, so the colours skip the
// adjustment for the panel that the text object makes.
void CAnalogDate::FillState(CDrawObjPropState& record, CPanelControlState& state, int) {
  if (auto* date = dynamic_cast<CPanelDateState*>(&state)) date->SetFormat(As<CDatePropState>(record).m_nDateFormat);
  // The date's colours go out as the designer chose them.
  state.SetFaceColor(record.GetFaceColor());
  state.SetFaceColorFlag(record.GetFaceColorFlag());
  state.SetTextColor(record.GetTextColor());
  state.SetFont(*record.GetFont());
  state.SetTextJustify(static_cast<JUSTIFICATION>(record.GetTextSector()));
  state.SetMode(record.GetMode());
}

// Every target compiles the date with the handheld-remote family's date
// control; panels without dates lose theirs to a placeholder in the panel
// check. A date that still reaches the page of another family (a project
// made for a panel whose list of kinds says nothing) would vanish from the
// output without a word, the control's records having no place in that
// family's files: it is left out with the warning of kinds the project does
// not support instead.
int CAnalogDate::CompileForPanel(CPanelPageConversion* page) {
  objs::FitRectToPage(*this);
  const int count = objs::CompiledStateCount(*this);
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::date;
  what.inactiveCount = count;
  what.fillCommon = [this](CControlConversion& made) { objs::FillControlConversion(*this, made); };
  what.fillStates = [this, count](CControlConversion& made) { FillStates(made, count); };
  std::unique_ptr<CControlConversion> conversion =
      qv::convert::BuildConversion(objs::ChooseFamily(*this).family, page, what);
  // No conversion means that the chosen family has no date control. Unlike the shared method,
  // which returns kNotBuilt, the date is handed to the routine for unsupported kinds.
  if (!conversion) return objs::LeaveOutUnsupportedKind(*this, page);
  const int converted = conversion->Convert();
  return converted == 1 ? 0 : objs::kConvertFailed;
}

// ---- Timer ------------------------------------------------------------------------

CAnalogTime::CAnalogTime(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CDisplayObject(rect, panel) {
  // Without states there is no record whose text could be set, so the rest is skipped; whoever
  // creates the states later has to see to the text.
  if (!createStates) return;
  CreateDefaultPropStates();
  // A new timer shows its format, as it does once it has been saved.
  AfterStates();
}
int CAnalogTime::GetObjectKindCode() const { return 43; }
CDrawObjPropState* CAnalogTime::NewState(int kind) { return new CTimePropState(this, kind); }
void CAnalogTime::SerializeLegacyTail(CArchive& ar, CDrawObjPropState& first) {
  qv::model::Xfer(ar, m_nStyle, m_nShape, As<CTimePropState>(first).m_nTimeFormat);
  first.TextDisplay().Serialize(ar);
}
// Writes the pattern of the time format into the text of the record of key 0: format 0 gives
// HH:MM:SS and format 1 gives MM:SS. Any other format leaves the text alone, and so does a missing
// record, for which the cast yields null.
void CAnalogTime::AfterStates() {
  auto* first = dynamic_cast<CTimePropState*>(GetInactivePropState(0));
  if (!first) return;
  if (first->m_nTimeFormat == 0) first->TextDisplay().m_strText = "HH:MM:SS";
  if (first->m_nTimeFormat == 1) first->TextDisplay().m_strText = "MM:SS";
}
void CAnalogTime::CopyOwnValues(CDrawObjPropState& t, const CDrawObjPropState& s, bool) const {
  As<CTimePropState>(t).m_nTimeFormat = As<CTimePropState>(s).m_nTimeFormat;
}
void CAnalogTime::FillState(CDrawObjPropState& record, CPanelControlState& state, int) {
  objs::FillDisplayState(*this, record, state, false, false, false);
  state.SetTextStyle(record.GetTextStyle());
  state.SetSignedFeedbackFlag(record.GetSignedFeedback());
  // The hour part is shown for format 0 only, in step with the text that AfterStates sets: format
  // 1 reads MM:SS and sends 0.
  if (auto* time = dynamic_cast<CPanelTimeState*>(&state))
    time->SetDisplayHour(As<CTimePropState>(record).m_nTimeFormat == 0 ? 1 : 0);
}

// ---- Clock ------------------------------------------------------------------------

CClock::CClock(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) : CDisplayObject(rect, panel) {
  if (createStates) CreateDefaultPropStates();
  if (GetPanel().GetPanelCode() == 8) {
    m_nStyle = 0;
    m_nShape = 0;
  }
}
int CClock::GetObjectKindCode() const { return 32; }
CDrawObjPropState* CClock::NewState(int kind) {
  auto* state = new CClockPropState(this, kind);
  // Every clock state made for this panel code starts without frame, style, text style and fringe.
  // CheckPanelSupport applies the same rules to existing states when a design moves to such a
  // panel.
  if (GetPanel().GetPanelCode() == 8) {
    state->SetFrameWidth(0);
    state->SetStyle(0);
    state->SetTextStyle(0);
    state->SetFringe(0);
  }
  return state;
}
void CClock::SerializeLegacyTail(CArchive& ar, CDrawObjPropState& first) {
  auto& clock = As<CClockPropState>(first);
  qv::model::Xfer(ar, m_nStyle, m_nShape, clock.m_b24Hour, clock.m_bFlashingColon);
  // The seconds flag joined the legacy record with version 2306. Storing always writes it; loading
  // version 2305 must not ask for it, or the text that follows would be read from the wrong place,
  // and the state keeps the value it had.
  if (ar.IsStoring() || m_nFileVersion >= 2306) qv::model::Xfer(ar, clock.m_bShowSeconds);
  first.TextDisplay().Serialize(ar);
  // A loaded clock gets justification 4 whatever the record held, so this must come after the text
  // has been read.
  if (!ar.IsStoring()) first.TextDisplay().m_nTextJustify = 4;
}
void CClock::CopyOwnValues(CDrawObjPropState& t, const CDrawObjPropState& s, bool forNewMode) const {
  auto& to = As<CClockPropState>(t);
  const auto& from = As<CClockPropState>(s);
  to.m_b24Hour = from.m_b24Hour;
  to.m_bFlashingColon = from.m_bFlashingColon;
  to.m_bShowSeconds = from.m_bShowSeconds;
  // The offsets go along when a clock is copied but not when a mode is added, where the new state
  // keeps its own.
  if (!forNewMode) {
    to.m_nHourOffset = from.m_nHourOffset;
    to.m_nMinuteOffset = from.m_nMinuteOffset;
  }
}
void CClock::FillState(CDrawObjPropState& record, CPanelControlState& state, int index) {
  objs::FillDisplayState(*this, record, state, true, true, true);
  state.SetScrollTextJoin(record.TextDisplay().m_nScrollTextJoin);
  state.SetTextStyle(CheckTextStyleSupport(record.GetTextStyle(), 0, TRUE, "Inactive state", index, CString()));
  auto* clock = dynamic_cast<CPanelClockState*>(&state);
  // The common values are already set at this point, so a conversion state that is not a clock
  // still gets its colours and text and only misses the clock settings.
  if (!clock) return;
  const auto& values = As<CClockPropState>(record);
  // On panel code 4 a negative offset is sent as 128 + its size.
  const int panelCode = GetPanel().GetPanelCode();
  // An offset of -5 becomes 128 - (-5) = 133 on panel code 4, while 5 stays 5. On other panels -5
  // goes out as it is.
  const auto encode = [panelCode](int v) { return panelCode == 4 && v < 0 ? 128 - v : v; };
  clock->Set24HourFormat(values.m_b24Hour);
  clock->SetFlashingColon(values.m_bFlashingColon);
  clock->SetShowSeconds(values.m_bShowSeconds);
  clock->SetHourOffset(encode(values.m_nHourOffset));
  clock->SetMinuteOffset(encode(values.m_nMinuteOffset));
}

// ---- Digital gauge ----------------------------------------------------------------

CDigitalGauge::CDigitalGauge(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CDisplayObject(rect, panel) {
  if (createStates) CreateDefaultPropStates();
}
int CDigitalGauge::GetObjectKindCode() const { return 33; }
CDrawObjPropState* CDigitalGauge::NewState(int kind) { return new CDigitalGaugePropState(this, kind); }
void CDigitalGauge::SerializeLegacyTail(CArchive& ar, CDrawObjPropState& first) {
  auto& gauge = As<CDigitalGaugePropState>(first);
  // Digits and decimal position come before style and shape here, the reverse of the clock and
  // percent records. The order is the stored layout and has to stay.
  qv::model::Xfer(ar, gauge.m_nDigits, gauge.m_nDecimalPosition, m_nStyle, m_nShape);
  first.TextDisplay().Serialize(ar);
}
void CDigitalGauge::CopyOwnValues(CDrawObjPropState& t, const CDrawObjPropState& s, bool forNewMode) const {
  auto& to = As<CDigitalGaugePropState>(t);
  const auto& from = As<CDigitalGaugePropState>(s);
  to.m_nDigits = from.m_nDigits;
  to.m_nDecimalPosition = from.m_nDecimalPosition;
  // Scroll settings are carried over in a full copy only; a state for a new mode starts with its
  // own.
  if (!forNewMode) {
    to.TextDisplay().m_nScrollDelayTime = from.TextDisplay().m_nScrollDelayTime;
    to.TextDisplay().m_nScrollRate = from.TextDisplay().m_nScrollRate;
    to.TextDisplay().m_nHScrollMode = from.TextDisplay().m_nHScrollMode;
    to.SetScrollVertical(from.GetScrollVertical());
  }
}
void CDigitalGauge::FillState(CDrawObjPropState& record, CPanelControlState& state, int index) {
  objs::FillDisplayState(*this, record, state, true, true, true);
  state.SetSignedFeedbackFlag(record.GetSignedFeedback());
  state.SetScrollTextJoin(record.TextDisplay().m_nScrollTextJoin);
  state.SetTextStyle(CheckTextStyleSupport(record.GetTextStyle(), 0, TRUE, "Inactive state", index, CString()));
  state.SetHScrollMode(record.TextDisplay().m_nHScrollMode);
  state.SetScrollDelayTime(record.TextDisplay().m_nScrollDelayTime);
  state.SetScrollRate(record.TextDisplay().m_nScrollRate);
  state.SetScrollDirectory(record.GetScrollVertical());
  state.SetHoriScrollOnce(record.GetScrollOnce());
  // The settings above belong to every control state, while digits and decimals exist only on the
  // gauge's own, hence the cast.
  if (auto* gauge = dynamic_cast<CPanelDigitalGaugeState*>(&state)) {
    const auto& values = As<CDigitalGaugePropState>(record);
    gauge->SetDigit(values.m_nDigits);
    gauge->SetDecimalDigit(values.m_nDecimalPosition);
  }
}

// ---- Hex gauge ----------------------------------------------------------------------

CHexGauge::CHexGauge(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CDisplayObject(rect, panel) {
  if (createStates) CreateDefaultPropStates();
}
int CHexGauge::GetObjectKindCode() const { return 35; }
CDrawObjPropState* CHexGauge::NewState(int kind) { return new CHexGaugePropState(this, kind); }
// The hex gauge adds nothing to the base record in the legacy form, so its digits, prefix and
// suffix are not stored there and a loaded gauge keeps the values of its default state.
void CHexGauge::SerializeLegacyTail(CArchive&, CDrawObjPropState&) {}
void CHexGauge::CopyOwnValues(CDrawObjPropState& t, const CDrawObjPropState& s, bool) const {
  auto& to = As<CHexGaugePropState>(t);
  const auto& from = As<CHexGaugePropState>(s);
  to.m_nHexDigits = from.m_nHexDigits;
  to.m_bPrefix0x = from.m_bPrefix0x;
  to.m_bSuffixH = from.m_bSuffixH;
  to.m_nValueA = from.m_nValueA;
  to.m_nValueB = from.m_nValueB;
  to.m_nValueC = from.m_nValueC;
}
void CHexGauge::FillState(CDrawObjPropState& record, CPanelControlState& state, int index) {
  objs::FillDisplayState(*this, record, state, true, true, true);
  state.SetScrollTextJoin(record.TextDisplay().m_nScrollTextJoin);
  state.SetTextStyle(CheckTextStyleSupport(record.GetTextStyle(), 0, TRUE, "Inactive state", index, CString()));
  if (auto* hex = dynamic_cast<CPanelHexGaugeState*>(&state)) {
    const auto& values = As<CHexGaugePropState>(record);
    hex->SetDigit(values.m_nHexDigits);
    hex->SetPrefix0x(values.m_bPrefix0x);
    hex->SetSuffixH(values.m_bSuffixH);
  }
}

// ---- Percent ------------------------------------------------------------------------

CPercent::CPercent(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel)
    : CDisplayObject(rect, panel) {
  if (createStates) CreateDefaultPropStates();
}
int CPercent::GetObjectKindCode() const { return 39; }
CDrawObjPropState* CPercent::NewState(int kind) { return new CPercentPropState(this, kind); }
void CPercent::SerializeLegacyTail(CArchive& ar, CDrawObjPropState& first) {
  auto& percent = As<CPercentPropState>(first);
  // After style and shape come range, decimals and symbol, in the order of the stored record.
  qv::model::Xfer(ar, m_nStyle, m_nShape, percent.m_nRange, percent.m_nDecimalDigits, percent.m_bShowSymbol);
  first.TextDisplay().Serialize(ar);
}
void CPercent::CopyOwnValues(CDrawObjPropState& t, const CDrawObjPropState& s, bool) const {
  auto& to = As<CPercentPropState>(t);
  const auto& from = As<CPercentPropState>(s);
  to.m_nRange = from.m_nRange;
  to.m_nDecimalDigits = from.m_nDecimalDigits;
  to.m_bShowSymbol = from.m_bShowSymbol;
}
void CPercent::FillState(CDrawObjPropState& record, CPanelControlState& state, int index) {
  objs::FillDisplayState(*this, record, state, true, true, true);
  // For compiler type 5 a main join of 17000 or more always gives signed feedback: 17000 sends 1,
  // while 16999 sends what the state holds.
  state.SetSignedFeedbackFlag(GetPanel().GetCompilerType() == 5 && GetMainJoin() >= 17000 ? 1
                                                                                          : record.GetSignedFeedback());
  state.SetTextStyle(CheckTextStyleSupport(record.GetTextStyle(), 0, TRUE, "Inactive state", index, CString()));
  if (auto* percent = dynamic_cast<CPanelPercentState*>(&state)) {
    const auto& values = As<CPercentPropState>(record);
    percent->SetDecimalDigit(values.m_nDecimalDigits);
    percent->SetRange(values.m_nRange);
    percent->SetDisplayPercentSymbol(values.m_bShowSymbol);
  }
}

// ---- Text -------------------------------------------------------------------------

CText::CText(const CRect& rect, BOOL createStates, const qvpanelcaps::PanelRef& panel) : CDisplayObject(rect, panel) {
  if (createStates) CreateDefaultPropStates();
}
CDrawObjPropState* CText::NewState(int kind) { return new CTextPropState(this, kind); }
void CText::SerializeLegacyTail(CArchive& ar, CDrawObjPropState& first) { first.TextDisplay().Serialize(ar); }

// The constructor makes the default states if createStates is set, and otherwise the line after
// the shift does. One way or the other CopyPropertiesTo finds a record of key 0 in the copy to
// write into.
CDrawObj* CText::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CText>(m_position, createStates);
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultPropStates();
  CopyPropertiesTo(copy.get());
  return copy.release();
}

// Replaces the shared version: the target's list is not rebuilt, and only the record of key 0 is
// copied into the one already there. If either side lacks that record, the common properties and
// page size are still copied.
void CText::CopyPropertiesTo(CDrawObj* targetObject) {
  auto* target = dynamic_cast<CText*>(targetObject);
  if (!target) return;
  CDrawObj::CopyPropertiesTo(target);
  CDrawObjPropState* from = GetInactivePropState(0);
  CDrawObjPropState* to = target->GetInactivePropState(0);
  if (from && to) {
    to->CopyTextDisplay(from);
    to->SetTextColorFlag(from->GetTextColorFlag());
    to->SetStyleName(from->GetThemeStyleName());
    to->SetTranslucency(from->GetTranslucency());
    to->SetIndirectTextFlag(from->GetIndirectTextFlag());
    to->SetIndirectTextJoin(from->GetIndirectTextJoin());
  }
  target->m_pageSize = m_pageSize;
}

void CText::FillState(CDrawObjPropState& record, CPanelControlState& state, int) {
  // The one face alpha of the record serves for fringe, face, frame and text alike, so the whole
  // object fades together.
  const int alpha = record.GetFaceAlpha();
  const CTextDisplay& text = record.TextDisplay();
  state.SetTextColor(objs::AdjustColorForPanel(GetPanel(), record.GetTextColor()));
  state.SetTextColorFlag(record.GetTextColorFlag());
  state.SetText(text.m_strText.GetString());
  state.SetFont(text.m_font);
  state.SetFringe(record.GetFringe());
  state.SetTextJustify(static_cast<JUSTIFICATION>(text.m_nTextJustify));
  state.SetScrollTextJoin(text.m_nScrollTextJoin);
  state.SetTranslucent(record.GetTranslucency());
  state.SetHScrollMode(text.m_nHScrollMode);
  state.SetScrollDelayTime(text.m_nScrollDelayTime);
  state.SetScrollRate(text.m_nScrollRate);
  state.SetScrollDirectory(record.GetScrollVertical());
  state.SetHoriScrollOnce(record.GetScrollOnce());
  // Compiler type 1 gets no indirect text: flag and join both go out as 0, whatever the record
  // says.
  const bool plain = GetPanel().GetCompilerType() == 1;
  state.SetIndirectText(plain ? 0 : record.GetIndirectTextFlag());
  state.SetIndirectTextJoin(plain ? 0 : record.GetIndirectTextJoin());
  state.SetTextStyle(CheckTextStyleSupport(text.m_nTextStyle, 0, TRUE, "Inactive state", -1, CString()));
  // Panel code 1 is sent 0 as fringe colour; the others get the chosen colour after adjustment.
  state.SetFringeColor(GetPanel().GetPanelCode() == 1 ? 0
                                                      : objs::AdjustColorForPanel(GetPanel(), text.m_crFringeColor));
  state.SetTextFringeAlphaValue(alpha);
  state.SetScrollTextOffset(text.m_nScrollTextOffset);
  state.SetWordWrappedFlag(text.m_bWordWrapped);
  state.SetScrollLimitFlag(text.m_bScrollLimit);
  state.SetTextContrast(text.m_nTextContrast);
  state.SetFaceAlphaValue(alpha);
  state.SetFrameAlphaValue(alpha);
  state.SetTextAlphaValue(alpha);
}

// Adapts the object to another panel. The order is support for the kind first, then the base
// class, then the text of each record, then the styles and the special rules of the clock.
int CDisplayObject::CheckPanelSupport(int newWidth, int newHeight, int newValue, const CString& targetType,
                                      int oldWidth, int oldHeight, int oldValue, const CString& sourceType,
                                      int scaling) {
  const int id = GetClassID();
  if (!GetDefaultEffect() && !qv::objects::PageSupportsType(*this, id)) {
    const qv::objects::PanelChange change{newWidth,  newHeight, newValue,   targetType, oldWidth,
                                          oldHeight, oldValue,  sourceType, scaling};
    // An object whose kind the page does not support is replaced and the method ends at once, so
    // none of the conversions below run for it.
    return qv::objects::ReplaceByPlaceholder(*this, change);
  }
  CDrawRect::CheckPanelSupport(newWidth, newHeight, newValue, targetType, oldWidth, oldHeight, oldValue, sourceType,
                               scaling);
  if (GetDefaultEffect()) return 0;
  // Each record's text follows the panel too.
  auto checkText = [&](CDrawObjPropState* record) {
    record->TextDisplay().ConvertForPanel(newWidth, newHeight, targetType, oldWidth, oldHeight, sourceType, scaling,
                                          GetDocument());
  };
  // The date converts the text of its current state only and skips the style conversion. The text
  // object, just below, stops after the base class has done its part.
  if (id == 15) {
    if (m_pCurrentInactiveState) checkText(m_pCurrentInactiveState);
    return 0;
  }
  if (id == 5) return 0;
  CDrawObjPropState* first = GetInactivePropState(0);
  // A list without a record of key 0 counts as state style 0.
  ConvertStylesForPanelType(sourceType, targetType, GetShape(), GetStyle(), first ? first->GetStyle() : 0, FALSE);
  // The clock's rules of the oldest and the remote-control panels.
  const qvpanelcaps::PanelRef target(targetType);
  // The code stays 0 for every class but the clock, which switches off the rules for codes 1 and 8
  // below. It is taken from the target type, not from the panel the object holds.
  const int code = id == 13 ? target.GetPanelCode() : 0;
  if (code == 8) {
    SetStyle(0);
    SetShape(0);
  }
  CDrawObjPropStateList* list = GetInactiveStateList();
  for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;) {
    auto* record = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (!record) continue;
    // The font is converted before the clock rules look at it, so these work on the font the
    // record will really keep.
    checkText(record);
    if (id != 13) continue;
    LOGFONTA& font = record->TextDisplay().m_font;
    if (code == 1) {
      font.lfUnderline = 0;
      font.lfStrikeOut = 0;
    }
    if (code == 8) {
      record->SetTextStyle(0);
      record->SetFrameWidth(0);
      record->SetStyle(0);
      record->SetFringe(0);
      // The face name is tested after the conversion; one the target panel does not have is
      // replaced by the default font.
      if (!target.IsFontInSystem(font.lfFaceName, -1)) GetDefaultFont(&font);
    }
  }
  return 0;
}
