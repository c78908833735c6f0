// The sliders: the older slider and the panel slider with its key
// navigation, records, joins and drawing.
#include <memory>
#include <vector>

#include "drawsupport.h"
#include "qvgdi/cdc.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordform.h"
#include "qvobjdraw/objdraw.h"
#include "qvobjects/gauge.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/objectsupport.h"
#include "qvpanelcaps/pnl.h"

// Both classes accept archives with another schema number, because VERSIONABLE_SCHEMA stops
// CArchive from rejecting them.
IMPLEMENT_SERIAL(CSlider, CGauge, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CPanelSlider, CPanelGauge, VERSIONABLE_SCHEMA | 2)

using qv::model::GaugeLikePropState;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
using namespace qv::objects;

namespace qv::objects {
// Both functions are declared here by hand, so these signatures have to stay identical to the
// definitions; a differing parameter list would only show up at link time.
void FillGaugeDrawing(CDrawAnalogGauge& control, CDrawGaugeStateBase& target, GaugeLikePropState& state,
                      const DisplayOptions& options, bool withText);
bool SetGaugeImages(CDrawObj& object, CDrawGaugeStateBase& target, GaugeLikePropState& state, const CRect& repaint);
}  // namespace qv::objects

namespace {

CDrawObj* CreateSlider(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel) {
  return new CSlider(rect, createDefaults, panel);
}
CDrawObj* CreatePanelSlider(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel) {
  return new CPanelSlider(rect, createDefaults, panel);
}
// The registrars run during static initialisation and tie 7 to the older slider and 17 to the
// panel slider. Swapping the numbers would create the wrong class for a stored or requested kind.
qv::model::ObjectClassRegistrar registerSlider(7, &CreateSlider);
qv::model::ObjectClassRegistrar registerPanelSlider(17, &CreatePanelSlider);

// Null goes in and comes out as null, and a state of another type also gives null, so callers need
// just one test.
GaugeLikePropState* GaugeState(CDrawObjPropState* state) { return dynamic_cast<GaugeLikePropState*>(state); }

}  // namespace

// ---- Older slider -----------------------------------------------------------------------------

CSlider::CSlider() { m_typeName = "Slider"; }

// The defaults are requested again in this body because, while CGauge is being constructed,
// virtual calls cannot yet reach CSlider.
CSlider::CSlider(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel)
    : CGauge(rect, createDefaults, panel) {
  m_typeName = "Slider";
  if (createDefaults) CreateDefaultStates();
}

CSlider::~CSlider() = default;

CDrawObj* CSlider::Clone(CObjectPage* pageItem, BOOL addToPage, BOOL createStates) {
  // This intermediate gauge is used for its position alone, so any shift made by the base class
  // carries over. It is destroyed when the method returns.
  std::unique_ptr<CDrawObj> gauge(CGauge::Clone(pageItem, addToPage, createStates));
  // Built without defaults so that its list starts empty and the copied states do not land behind
  // a default one.
  auto copy = std::make_unique<CSlider>(m_position, FALSE);
  copy->m_position = gauge->m_position;
  copy->SetMainJoin(GetMainJoin());
  copy->m_pageSize = m_pageSize;
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos;) {
    auto* s = GaugeState(static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos)));
    if (!s) continue;
    // Each state is recreated as a slider state owned by the copy; entries that are not gauge
    // states are passed over.
    auto* n = new CSliderPropState(copy.get(), 0);
    qv::objects::CopyGaugeLook(*s, *n, true);
    copy->GetInactiveStateList()->AddState(n);
  }
  copy->m_nInactiveStateCount = m_nInactiveStateCount;
  // Selecting needs the copied states in the list, and it precedes CreateDefaultStates so that the
  // defaults see the selection already made.
  copy->SelectInactiveState(m_nCurrentInactiveKey);
  copy->CreateDefaultStates();
  return copy.release();
}

// ---- Panel slider -------------------------------------------------------------------------------

CPanelSlider::CPanelSlider() : CPanelGauge(1) {
  m_typeName = "Slider";
  EnsureHighlightedStateLists();
}

CPanelSlider::CPanelSlider(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel)
    : CPanelGauge(rect, createDefaults, 1, panel) {
  m_typeName = "Slider";
  // The lists must exist before CreateDefaultStates runs, since it skips a highlighted list that
  // is missing.
  EnsureHighlightedStateLists();
  if (createDefaults) CreateDefaultStates();
}

CPanelSlider::~CPanelSlider() = default;

// Panels without key navigation get no highlighted lists, and a null list is how other methods
// recognise that. Lists that already exist are kept with their states, so repeated calls change
// nothing.
void CPanelSlider::EnsureHighlightedStateLists() {
  if (PanelNavigationKind(GetPanel()) == 0) return;
  if (!GetHighlightedInactiveStateList()) SetHighlightedInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  if (!GetHighlightedActiveStateList()) SetHighlightedActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

// Kind 0 makes an inactive state and kind 1 an active one. The caller owns the result until it
// adds it to a list.
GaugeLikePropState* CPanelSlider::NewState(int kind) { return new CSliderPropState(this, kind); }

// Leaves existing current states alone, so it can be called after loading to fill only the gaps.
void CPanelSlider::CreateDefaultStates() {
  CGauge::CreateDefaultStates();
  if (PanelNavigationKind(GetPanel()) == 0) return;
  // Adds one state with mode 0 to a list and makes it current. Pointer and key are taken by
  // reference because both members must change together; a key left at an old value would select a
  // different state later.
  auto ensure = [&](CDrawObjPropStateList* list, CDrawObjPropState*& current, int kind, int& key) {
    if (current || !list) return;
    GaugeLikePropState* state = NewState(kind);
    state->SetMode(0);
    list->AddState(state);
    current = list->FindState(0);
    key = 0;
  };
  ensure(GetHighlightedInactiveStateList(), m_pCurrentHighlightedInactiveState, 0, m_nCurrentHighlightedInactiveKey);
  ensure(GetHighlightedActiveStateList(), m_pCurrentHighlightedActiveState, 1, m_nCurrentHighlightedActiveKey);
}

void CPanelSlider::Serialize(CArchive& ar) {
  // The legacy field list brings every state it needs, and the spring
  // return and the indicator's colour after it.
  qv::model::SerializeFieldListsInRecordForm(ar, "Slider",
                                             {.tagged = [&] { SerializeTaggedFormat(ar); },
                                              .current =
                                                  [&] {
                                                    // The record is read first and the defaults follow,
                                                    // so they only supply states that the record did not
                                                    // bring.
                                                    SerializeCurrentFormat(ar);
                                                    CreateDefaultStates();
                                                  },
                                              .legacy =
                                                  [&] {
                                                    SerializeLegacy(ar, false);
                                                    // The field takes 16 bits in this form although the
                                                    // member is wider, so it goes through a WORD both
                                                    // ways; streaming the member directly would shift
                                                    // everything after it.
                                                    WORD spring = static_cast<WORD>(m_bSpringReturned);
                                                    if (ar.IsStoring()) {
                                                      ar << spring;
                                                    } else {
                                                      ar >> spring;
                                                      m_bSpringReturned = spring;
                                                    }
                                                    // In this form the indicator's colour is kept as the
                                                    // face colour of the active state. It is copied to
                                                    // the first inactive state, and skipped if either
                                                    // state is missing.
                                                    GaugeLikePropState* first = GaugeState(GetInactivePropState(0));
                                                    CDrawObjPropState* active = GetActivePropState(0);
                                                    if (first && active) {
                                                      first->m_crIndicator = active->GetFaceColor();
                                                      first->m_wIndicatorFlag = active->GetFaceColorFlag();
                                                    }
                                                  }});
}

// Writes and reads the fields in one fixed order, with the version deciding which blocks are
// present. The two branches must stay mirror images, because nothing in this form marks where a
// field begins.
void CPanelSlider::SerializeCurrentFormat(CArchive& ar) {
  CDrawRect::SerializeCurrentFormat(ar);
  try {
    const bool storing = ar.IsStoring();
    // Saving goes by the version being written, loading by the version of the file the object came
    // from; both are compared with the same limits below.
    const int v = storing ? qv::model::WrittenVersion(ar) : GetObjectFileVersion();
    if (storing) {
      // Applied before saving so the record holds the adjusted direction, and once more below
      // after the states are in place and one is selected.
      ApplyDirectionRule();
      ar << m_digitalJoin.GetNumber() << m_digitalJoin.GetName() << m_bSpringReturned << m_bSuppressKeyClick;
      // From 3802 on, the navigation fields and the slew rate follow. A record of 3801 ends this
      // block after the key click flag, and loading it leaves those members at their present
      // values.
      if (v >= 3802) {
        ar << m_bSupportsNavigation;
        // Each attribute is stored for all four directions before the next attribute begins, so
        // the loops cannot be merged into one per direction without changing the layout.
        for (int d = 0; d < 4; ++d) ar << m_nNavJoin[d];
        for (int d = 0; d < 4; ++d) ar << m_strNavTarget[d];
        for (int d = 0; d < 4; ++d) ar << m_nNavType[d];
        for (int d = 0; d < 4; ++d) ar << m_nNavJoinKind[d];
        for (int d = 0; d < 4; ++d) ar << m_strNavString[d];
        ar << m_nSlewRate;
      }
    } else {
      // Number and name are read into locals because the join takes them through its setters.
      int join = 0;
      CString name;
      ar >> join >> name >> m_bSpringReturned >> m_bSuppressKeyClick;
      m_digitalJoin.SetNumber(join);
      m_digitalJoin.SetName(name);
      if (v >= 3802) {
        ar >> m_bSupportsNavigation;
        for (int d = 0; d < 4; ++d) ar >> m_nNavJoin[d];
        for (int d = 0; d < 4; ++d) ar >> m_strNavTarget[d];
        for (int d = 0; d < 4; ++d) ar >> m_nNavType[d];
        for (int d = 0; d < 4; ++d) ar >> m_nNavJoinKind[d];
        for (int d = 0; d < 4; ++d) ar >> m_strNavString[d];
        ar >> m_nSlewRate;
      }
    }
    SerializeGaugeStateList(ar, GetInactiveStateList(), storing || m_pCurrentInactiveState != nullptr, 0,
                            m_nInactiveStateCount);
    // Loading can replace the states, so the current one is looked up again by its key.
    SelectInactiveState(m_nCurrentInactiveKey);
    ApplyDirectionRule();
    if (CPushButton::HighlightedListsInRecord(ar, v, GetPanel())) {
      // The record holds the lists whether or not this slider made them.
      ProvideHighlightedStates(storing);
      // The highlighted lists use the count of the inactive list, as the record stores no separate
      // counts for them here.
      SerializeGaugeStateList(ar, GetHighlightedInactiveStateList(),
                              storing || m_pCurrentHighlightedInactiveState != nullptr, 0, m_nInactiveStateCount);
      SerializeGaugeStateList(ar, GetHighlightedActiveStateList(),
                              storing || m_pCurrentHighlightedActiveState != nullptr, 1, m_nInactiveStateCount);
      // Brings the highlighted lists into line with the inactive keys once both have been read or
      // written.
      qv::objects::AlignHighlightedLists(*this, GetInactiveStateList());
    }
    // These arrays stand at the very end, so records older than 3900 simply stop before them.
    if (v >= 3900)
      for (CStringArray& list : m_arrNavForward) list.Serialize(ar);
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, CString());
    throw;
  }
}

// Tests the newest limit first. Version 3811 gives 28 when both highlighted states exist and 26
// otherwise, 3711 to 3810 give 26, 2400 to 3710 give 4, and anything older gives 0.
int CPanelSlider::GetKindTaggedFieldCount(int version) {
  const int v = version;
  if (v >= 3811 && m_pCurrentHighlightedInactiveState && m_pCurrentHighlightedActiveState) return 28;
  if (v >= 3711) return 26;
  if (v >= 2400) return 4;
  return 0;
}

// The base part runs outside the try block, so only failures in the slider's own fields are noted
// here; the exception goes on to the caller either way.
void CPanelSlider::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  try {
    SerializeTaggedFields(ar);
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, CString());
    throw;
  }
}

void CPanelSlider::SerializeTaggedFields(CArchive& ar) {
  if (ar.IsStoring()) {
    TaggedLevelWriter out(ar, GetKindTaggedFieldCount(qv::model::WrittenVersion(ar)));
    // Guarantees a current state before the next line dereferences it.
    CreateDefaultStates();
    // The body of a nested state may be written only after the writer has accepted its header,
    // otherwise the reader would meet fields nobody announced.
    if (out.Nested(m_pCurrentInactiveState->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
      m_pCurrentInactiveState->SerializeTaggedFormat(ar);
    // The three flags are chained so that the first refusal by the writer ends the method and no
    // later field is offered.
    if (!(out.Long(m_bSpringReturned) && out.Long(m_bSuppressKeyClick) && out.Long(m_bSupportsNavigation))) return;
    for (int d = 0; d < 4; ++d) out.Int(m_nNavJoin[d]);
    for (int d = 0; d < 4; ++d) out.String(m_strNavTarget[d]);
    for (int d = 0; d < 4; ++d) out.Int(m_nNavType[d]);
    for (int d = 0; d < 4; ++d) out.Long(m_nNavJoinKind[d]);
    for (int d = 0; d < 4; ++d) out.String(m_strNavString[d]);
    out.Int(m_nSlewRate);
    // The highlighted states are optional and come last, inactive before active; the reader
    // expects them in that order.
    if (m_pCurrentHighlightedInactiveState &&
        out.Nested(m_pCurrentHighlightedInactiveState->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
      m_pCurrentHighlightedInactiveState->SerializeTaggedFormat(ar);
    if (m_pCurrentHighlightedActiveState &&
        out.Nested(m_pCurrentHighlightedActiveState->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
      m_pCurrentHighlightedActiveState->SerializeTaggedFormat(ar);
    return;
  }
  TaggedLevelReader in(ar);
  // Nested states are loaded into existing objects, so these must be created before the first one
  // is read.
  CreateDefaultStates();
  int nested = 0;
  if (!in.Nested(nested)) return;
  m_pCurrentInactiveState->SerializeTaggedFormat(ar);
  if (!in.Int(m_bSpringReturned) || !in.Int(m_bSuppressKeyClick)) return;
  // A short record can end after the two flags. The navigation fields, slew rate and highlighted
  // states then keep the values they had.
  if (!in.More()) return;
  if (!in.Int(m_bSupportsNavigation)) return;
  // Every read can end the method. Whatever was read up to that point stays, and the remaining
  // members are untouched.
  for (int d = 0; d < 4; ++d)
    if (!in.Int(m_nNavJoin[d])) return;
  for (int d = 0; d < 4; ++d)
    if (!in.String(m_strNavTarget[d])) return;
  for (int d = 0; d < 4; ++d)
    if (!in.Int(m_nNavType[d])) return;
  for (int d = 0; d < 4; ++d)
    if (!in.Int(m_nNavJoinKind[d])) return;
  for (int d = 0; d < 4; ++d)
    if (!in.String(m_strNavString[d])) return;
  if (!in.Int(m_nSlewRate) || !in.More()) return;
  // Read only if this slider has a state to receive it and the record has more to give.
  if (m_pCurrentHighlightedInactiveState && in.More()) {
    if (!in.Nested(nested)) return;
    m_pCurrentHighlightedInactiveState->SerializeTaggedFormat(ar);
  }
  if (m_pCurrentHighlightedActiveState && in.More()) {
    if (!in.Nested(nested)) return;
    m_pCurrentHighlightedActiveState->SerializeTaggedFormat(ar);
  }
  // Reached only when none of the reads above gave up, so it deals with fields beyond those known
  // here.
  in.SkipSurplus();
}

// Chooses the state to draw. The highlighted ones count only when both lists exist, otherwise the
// base class decides. The result can be null if no state has the current key, which Draw checks
// for.
CDrawObjPropState* CPanelSlider::ShownState() {
  if (m_bHighlighted && GetHighlightedInactiveStateList() && GetHighlightedActiveStateList())
    return m_bShowsActive ? GetHighlightedActiveStateList()->FindState(m_nCurrentHighlightedActiveKey)
                          : GetHighlightedInactiveStateList()->FindState(m_nCurrentHighlightedInactiveKey);
  return CPanelGauge::ShownState();
}

void CPanelSlider::Draw(CDC* dc, int left, int top, int right, int bottom) {
  // An unsupported slider is left entirely to CGauge, before any of the checks below.
  if (!m_bSupported) {
    CGauge::Draw(dc, left, top, right, bottom);
    return;
  }
  if (!dc || !dc->GetSafeHdc()) return;
  // Skips the work when the slider lies outside the area being repainted.
  if (!MeetsRepaintRect(m_position, CRect(left, top, right, bottom))) return;
  GaugeLikePropState* state = GaugeState(ShownState());
  if (!state) return;
  // Drawing writes the direction into the state itself, and does so before FillGaugeDrawing takes
  // its values from it.
  state->m_nDirection = DirectionOfShape();
  // The drawing object takes over its state and both exist for this one call, so nothing is kept
  // between repaints.
  auto slider = std::make_unique<CDrawSlider>(1, std::make_unique<CDrawSliderState>(1));
  SetControlValues(*slider, *this, GetMainJoin());
  slider->SetShape(0);
  slider->SetStyle(0);
  CObjectPage* page = GetPageItem();
  const int navigation = PanelNavigationKind(GetPanel());
  // The default focus is shown only on a page and only where the panel has key navigation.
  slider->SetDefaultFocus(m_nOptionK && page && navigation != 0 ? 1 : 0);
  const int code = GetPanel().GetPanelCode();
  FillGaugeDrawing(*slider, *slider->GetState(), *state, qv::model::DisplayOptionsOf(*this),
                   code == 3 || code == 4 || GetPanel().GetCompilerType() == 14);
  // When the images cannot be set the slider is not drawn at all in this pass.
  if (!SetGaugeImages(*this, *slider->GetState(), *state, CRect(left, top, right, bottom))) return;
  slider->OnDraw(dc->GetSafeHdc());
}

// Either the constructor or the extra call provides default states, so CopyPropertiesTo always
// meets a target that has them. The 8 by 8 shift applies only when a page is given, and the caller
// owns the copy.
CDrawObj* CPanelSlider::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CPanelSlider>(m_position, createStates);
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultStates();
  CopyPropertiesTo(copy.get());
  return copy.release();
}

void CPanelSlider::CopyPropertiesTo(CDrawObj* targetObject) {
  // Runs before the type test, so a target that is not a panel slider still receives everything
  // the base class can copy.
  CPanelGauge::CopyPropertiesTo(targetObject);
  auto* target = dynamic_cast<CPanelSlider*>(targetObject);
  if (!target) return;
  target->m_digitalJoin = m_digitalJoin;
  target->m_bSpringReturned = m_bSpringReturned;
  target->m_bSuppressKeyClick = m_bSuppressKeyClick;
  target->CopySignedTouchFrom(*this);
  target->m_nSlewRate = m_nSlewRate;
  CopyDirectionsTo(*target);
  target->m_bSupportsNavigation = m_bSupportsNavigation;
}

// The offset applies to the slider's own join but not to the navigation joins: with offset 100,
// join 5 is listed as 105 while navigation join 7 stays 7. The caller must delete the added
// objects, because CObList does not.
BOOL CPanelSlider::GetDigitalJoins(CObList* list, int offset) {
  if (!list) return FALSE;
  BOOL added = CDrawRect::GetDigitalJoins(list, offset);
  if (m_digitalJoin.GetNumber() > 0) {
    list->AddTail(new CJoinNumber(m_digitalJoin.GetNumber() + offset, CString()));
    added = TRUE;
  }
  // Navigation joins may still be set on a panel without key navigation; there they are not
  // reported.
  if (PanelNavigationKind(GetPanel()) != 0)
    for (int j : m_nNavJoin)
      if (j > 0) {
        list->AddTail(new CJoinNumber(j, CString()));
        added = TRUE;
      }
  return added;
}

// Has to follow the same offset rule as GetDigitalJoins, or a join listed there would not be found
// here. A match in the base class returns at once, without the animation call below.
BOOL CPanelSlider::MatchDigitalJoin(int join, BOOL show, int tag, int offset) {
  if (CDrawRect::MatchDigitalJoin(join, show, tag, offset)) return TRUE;
  // The test for a positive number keeps an unset join from matching: with join 0 and offset 100,
  // a search for 100 would otherwise succeed.
  BOOL found = m_digitalJoin.GetNumber() > 0 && m_digitalJoin.GetNumber() + offset == join;
  if (!found && PanelNavigationKind(GetPanel()) != 0)
    for (int j : m_nNavJoin) found = found || (j != 0 && j == join);
  if (found && show) AddJoinAnimateCtrl(tag, 40);
  return found;
}

// ---- Highlighted states and their synchronisation ----------------------------------------------

namespace {

// The gauge values every state of a key shares on a panel with key
// navigation.
void CopyGaugeValues(const GaugeLikePropState& from, GaugeLikePropState& to) {
  // Colours, frame and mode are not among these values, so copying them never changes which key a
  // state belongs to.
  to.m_nBarOrLine = from.m_nBarOrLine;
  to.m_nBarFillDirection = from.m_nBarFillDirection;
  to.m_nDirection = from.m_nDirection;
  to.m_nLineStyle = from.m_nLineStyle;
  to.m_nLineThickness = from.m_nLineThickness;
  to.m_nLineOrientation = from.m_nLineOrientation;
  to.SetSignedFeedback(from.GetSignedFeedback());
}

}  // namespace

// Unlike EnsureHighlightedStateLists this does not ask the panel, since a record can contain the
// lists regardless. Without states the lists are only made to exist, ready to be filled by
// loading.
void CPanelSlider::ProvideHighlightedStates(bool withStates) {
  if (!GetHighlightedInactiveStateList()) SetHighlightedInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  if (!GetHighlightedActiveStateList()) SetHighlightedActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  // Both highlighted lists hold a state per inactive key (the record keeps
  // as many of each as the slider has modes), new ones with the default
  // highlighted look.
  if (withStates) qv::objects::AlignHighlightedLists(*this, GetInactiveStateList());
}

// Does more than its name says: when the base class agrees, the state is added at once, so TRUE
// means the key is already present and the caller must not add it again.
BOOL CPanelSlider::CanAddHighlightedInactiveState(int key) {
  if (!CPanelGauge::CanAddHighlightedInactiveState(key)) return FALSE;
  AddHighlightedKeyState(GetHighlightedInactiveStateList(), 0, key);
  return TRUE;
}

BOOL CPanelSlider::CanAddHighlightedActiveState(int key) {
  if (!CPanelGauge::CanAddHighlightedActiveState(key)) return FALSE;
  AddHighlightedKeyState(GetHighlightedActiveStateList(), 1, key);
  return TRUE;
}

void CPanelSlider::AddHighlightedKeyState(CDrawObjPropStateList* list, int kind, int key) {
  // The look of a default slider's highlighted state of that kind (its
  // inactive state where the panel gives it none).
  CPanelSlider temporary(CRect(0, 0, 0, 0), FALSE);
  temporary.EnsureHighlightedStateLists();
  temporary.CreateDefaultStates();
  CDrawObjPropState* model =
      kind == 0 ? temporary.m_pCurrentHighlightedInactiveState : temporary.m_pCurrentHighlightedActiveState;
  // Without a highlighted state of the wanted kind, the ordinary inactive state serves as the
  // pattern.
  if (!model) model = temporary.m_pCurrentInactiveState;
  auto* look = GaugeState(model);
  GaugeLikePropState* n = NewState(kind);
  n->SetMode(key);
  // If no gauge state was found, the new state keeps the look it was constructed with and is still
  // added under its key.
  if (look) {
    n->SetFaceColor(look->GetFaceColor());
    n->SetFaceColorFlag(look->GetFaceColorFlag());
    n->m_crIndicator = look->m_crIndicator;
    n->m_wIndicatorFlag = look->m_wIndicatorFlag;
    n->SetFrameColor(look->GetFrameColor());
    n->SetFrameWidth(look->GetFrameWidth());
    n->SetFrameStyleContrast(look->GetFrameStyleContrast());
  }
  list->AddState(n);
}

// Carries a change from the state being edited to its counterparts with the same key in the other
// two lists. Panels without key navigation, or a slider lacking either highlighted list, have
// nothing to keep in step.
void CPanelSlider::OnPropertyChanged(int code) {
  if (PanelNavigationKind(GetPanel()) == 0) return;
  CDrawObjPropStateList* hiInactive = GetHighlightedInactiveStateList();
  CDrawObjPropStateList* hiActive = GetHighlightedActiveStateList();
  if (!hiInactive || !hiActive) return;
  // Skips a missing counterpart and a state paired with itself. The look is copied only while
  // m_bSyncStates is set, whereas the gauge values are copied in every case, because they must
  // agree for all states of a key.
  auto carry = [this](CDrawObjPropState* from, CDrawObjPropState* to) {
    auto* source = GaugeState(from);
    auto* target = GaugeState(to);
    if (!source || !target || source == target) return;
    if (m_bSyncStates) qv::objects::CopySynchronisedLook(*source, *target);
    CopyGaugeValues(*source, *target);
  };
  using qv::objects::StateOfKey;
  // Code 7 spreads all inactive states rather than the current one: with keys 0, 1 and 2 that
  // makes six copies, three into each highlighted list.
  if (code == 7) {
    for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos;) {
      auto* source = static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos));
      carry(source, StateOfKey(hiInactive, source->GetMode()));
      carry(source, StateOfKey(hiActive, source->GetMode()));
    }
    return;
  }
  if (m_bHighlighted) {
    if (!m_bShowsActive) {
      // The edited state is found by its own current key and its mode then selects the
      // counterparts. A change to highlighted inactive key 2 reaches inactive state 2 and
      // highlighted active state 2, and other keys stay as they are.
      CDrawObjPropState* source = StateOfKey(hiInactive, m_nCurrentHighlightedInactiveKey);
      if (!source) return;
      carry(source, StateOfKey(GetInactiveStateList(), source->GetMode()));
      carry(source, StateOfKey(hiActive, source->GetMode()));
    } else {
      CDrawObjPropState* source = StateOfKey(hiActive, m_nCurrentHighlightedActiveKey);
      if (!source) return;
      carry(source, StateOfKey(hiInactive, source->GetMode()));
      carry(source, StateOfKey(GetInactiveStateList(), source->GetMode()));
    }
    return;
  }
  // With no highlight shown, the current inactive state is the source and both highlighted lists
  // follow it.
  CDrawObjPropState* source = StateOfKey(GetInactiveStateList(), m_nCurrentInactiveKey);
  if (!source) return;
  carry(source, StateOfKey(hiInactive, source->GetMode()));
  carry(source, StateOfKey(hiActive, source->GetMode()));
}
