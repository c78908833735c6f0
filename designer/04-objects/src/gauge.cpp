// The gauges: construction, states, records, joins and drawing.
#include "qvobjects/gauge.h"

#include <memory>

#include "drawsupport.h"
#include "qvgdi/cdc.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recorddispatch.h"
#include "qvmodel/recordform.h"
#include "qvobjdraw/objdraw.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/objectsupport.h"
#include "qvpanelcaps/pnl.h"

// Gives the two gauge classes their construction, archive records, copying, join handling and
// drawing. Both keep their look in the inactive state list, one gauge state per mode key, and hold
// a pointer and a key for the selected one. Code that refills that list first forgets the current
// pointers, then deletes the old states, adds the new ones, sets the count and selects a state.
// Direction is mostly derived from the shape of the rectangle, so the record code recomputes it
// around reading and writing. Drawing copies the shown state into a temporary control, which
// paints once and is dropped.
IMPLEMENT_SERIAL(CGauge, CDrawRect, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CPanelGauge, CGauge, VERSIONABLE_SCHEMA | 2)

using qv::model::GaugeLikePropState;
using qv::model::TaggedLevelReader;
using qv::model::TaggedLevelWriter;
using namespace qv::objects;

namespace {

CDrawObj* CreateGauge(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel) {
  return new CGauge(rect, createDefaults, panel);
}
// The 0 says the gauge is not part of a slider; with any other value the constructor would leave
// out the default states.
CDrawObj* CreatePanelGauge(const CRect& rect, BOOL createDefaults, const qvpanelcaps::PanelRef& panel) {
  return new CPanelGauge(rect, createDefaults, 0, panel);
}
// The constructor runs during static initialisation, so nothing in this code has to call for the
// registration. The number must stay tied to the same factory.
qv::model::ObjectClassRegistrar registerGauge(6, &CreateGauge);
qv::model::ObjectClassRegistrar registerPanelGauge(18, &CreatePanelGauge);

// Gives null for a null pointer and for a state of another type, so callers test the result and
// the list loops skip such states.
GaugeLikePropState* GaugeState(CDrawObjPropState* state) { return dynamic_cast<GaugeLikePropState*>(state); }

}  // namespace

// Copies the mode too, so the target takes over the source's key; call it before adding the state
// to a list. Line style, bar-or-line choice, thickness, line orientation, images and text are left
// alone. With `frameColorFlag` false the target keeps the frame colour flag it was made with.
void qv::objects::CopyGaugeLook(const GaugeLikePropState& from, GaugeLikePropState& to, bool frameColorFlag) {
  const GaugeLikePropState& s = from;
  to.SetMode(s.GetMode());
  to.SetFrameWidth(s.GetFrameWidth());
  to.SetFrameColor(s.GetFrameColor());
  if (frameColorFlag) to.SetFrameColorFlag(s.GetFrameColorFlag());
  to.SetFrameStyleContrast(s.GetFrameStyleContrast());
  to.SetFaceColor(s.GetFaceColor());
  to.SetFaceColorFlag(s.GetFaceColorFlag());
  to.m_crIndicator = s.m_crIndicator;
  to.m_wIndicatorFlag = s.m_wIndicatorFlag;
  to.m_nDirection = s.m_nDirection;
  to.m_nBarFillDirection = s.m_nBarFillDirection;
  to.SetTranslucency(s.GetTranslucency());
}

// Carries page, position, main join and inactive states from one class of gauge to another. `make`
// supplies each new state, and the bits in `values` choose the optional parts. States are added to
// those `to` already holds, so it should come with an empty inactive list. Active states are not
// carried over.
void qv::objects::ConvertGaugeObject(CDrawRect& from, CDrawRect& to, const std::function<GaugeLikePropState*()>& make,
                                     unsigned values) {
  if (from.GetPageItem()) to.SetPageItem(from.GetPageItem());
  to.m_position = from.m_position;
  to.SetMainJoin(from.GetMainJoin());
  for (POSITION pos = from.GetInactiveStateList()->GetHeadPosition(); pos;) {
    auto* s = GaugeState(static_cast<CDrawObjPropState*>(from.GetInactiveStateList()->GetNext(pos)));
    if (!s) continue;
    GaugeLikePropState* n = make();
    // Without this bit each new state keeps the mode that `make` gave it.
    if (values & kConvertKey) n->SetMode(s->GetMode());
    n->SetFaceColor(s->GetFaceColor());
    n->SetFaceColorFlag(s->GetFaceColorFlag());
    n->m_crIndicator = s->m_crIndicator;
    n->m_wIndicatorFlag = s->m_wIndicatorFlag;
    n->SetFrameWidth(s->GetFrameWidth());
    n->SetFrameColor(s->GetFrameColor());
    if (values & kConvertFrameContrast) n->SetFrameStyleContrast(s->GetFrameStyleContrast());
    n->m_nDirection = s->m_nDirection;
    n->m_nBarFillDirection = s->m_nBarFillDirection;
    n->SetTranslucency(s->GetTranslucency());
    // These line fields are given fixed starting values here instead of being taken from the
    // source; only the orientation follows the old direction, so direction 1 gives orientation 1.
    if (values & kConvertToPanelLine) {
      n->m_nLineStyle = 0;
      n->m_nBarOrLine = 0;
      n->m_nLineThickness = 1;
      n->m_nLineOrientation = s->m_nDirection;
    }
    to.GetInactiveStateList()->AddState(n);
  }
  // Counted from the list, not copied from the source, because states of another type were skipped
  // above.
  to.m_nInactiveStateCount = static_cast<int>(to.GetInactiveStateList()->GetCount());
  to.SelectInactiveState(0);
}

// ---- Older gauge ----------------------------------------------------------------------------

CGauge::CGauge() {
  // The list numbers 0 and 1 match the kinds CreateDefaultStates uses for inactive and active
  // states. The lists start empty; reading a record or CreateDefaultStates fills them.
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

// The create-defaults flag has no effect at this level. CPanelGauge acts on it in its own
// constructor.
CGauge::CGauge(const CRect& rect, BOOL, const qvpanelcaps::PanelRef& panel) : CDrawRect(rect, panel) {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

CGauge::~CGauge() = default;

// Returns a raw pointer to a state tied to this object; callers fill it in and hand it to a state
// list.
GaugeLikePropState* CGauge::NewState(int kind) { return new CAnalogGaugePropState(this, kind); }

// Gives 1 for a rectangle at least as high as it is wide, else 0: 40 wide by 100 high gives 1, 100
// by 40 gives 0, and a 50 by 50 square gives 1. Compiler type 13 gets 0 whatever the shape.
int CGauge::DirectionOfShape() const {
  if (GetPanel().GetCompilerType() == 13) return 0;
  // Works on a copy, so m_position keeps its corner order. Without normalising, swapped corners
  // would give negative sizes and a wrong comparison.
  CRect r = m_position;
  r.NormalizeRect();
  // A rectangle read from a damaged file may span more than an int holds.
  const long long height = static_cast<long long>(r.bottom) - r.top;
  const long long width = static_cast<long long>(r.right) - r.left;
  return height >= width ? 1 : 0;
}

// Can be called repeatedly: it adds a state with key 0 only to a list that has no current state.
// Callers use it before reading, to have a state to read into, and after reading, to fill what the
// record left out.
void CGauge::CreateDefaultStates() {
  auto ensure = [&](CDrawObjPropStateList* list, CDrawObjPropState*& current, int kind, int& key) {
    // The test is on the current pointer, not on the list's length, so a list that already holds
    // states needs one selected before this runs.
    if (current || !list) return;
    GaugeLikePropState* state = NewState(kind);
    state->SetMode(0);
    list->AddState(state);
    current = list->FindState(0);
    key = 0;
  };
  ensure(GetInactiveStateList(), m_pCurrentInactiveState, 0, m_nCurrentInactiveKey);
  ensure(GetActiveStateList(), m_pCurrentActiveState, 1, m_nCurrentActiveKey);
}

void CGauge::SerializeGaugeStateList(CArchive& ar, CDrawObjPropStateList* list, BOOL hasCurrent, int kind, int count) {
  if (!list) return;
  // The first callback makes states of this object's own type. The second clears the current-state
  // pointers into this list, which would dangle once their states are deleted.
  qv::objects::SerializeStateRecords(
      ar, *list, kind, count, !hasCurrent, [this](int k) { return NewState(k); },
      [this, list](CDrawObjPropState*) { ForgetCurrentStates(list); }, "gauge states");
}

void CGauge::Serialize(CArchive& ar) {
  try {
    if (ar.Context().fileVersion < qv::model::kCurrentFormatVersion) {
      SerializeLegacy(ar, false);
    } else {
      SerializeCurrentFormat(ar);
      // Comes after the record, unlike in the legacy path, so states that were read and selected
      // stay and only a missing current state is supplied.
      CreateDefaultStates();
    }
  } catch (const CArchiveException&) {
    // Adds the type name to the failure report, then rethrows so that the caller still sees the
    // read or write fail.
    qv::model::NoteRecordFailure(ar, qv::model::RecordFailureText(ar, m_typeName));
    throw;
  }
}

// The legacy form stores gauge fields for the first inactive state only, after the base record.
// The default states must exist beforehand, since the fields are read straight into one. Field
// order is the format: the read and write branches have to list the same fields in the same
// sequence.
void CGauge::SerializeLegacy(CArchive& ar, bool panel) {
  CreateDefaultStates();
  CDrawRect::Serialize(ar);
  GaugeLikePropState* first = GaugeState(GetInactivePropState(0));
  if (!first) return;
  if (ar.IsStoring()) {
    // Direction follows the shape except for a panel gauge with m_nBarOrLine 1 and line style 0,
    // which keeps its own value.
    if (!(panel && first->m_nBarOrLine == 1 && first->m_nLineStyle == 0)) first->m_nDirection = DirectionOfShape();
    ar << first->m_nBarFillDirection << first->m_nDirection;
    if (panel) ar << first->m_nBarOrLine << first->m_nLineStyle << first->m_nLineThickness << first->m_nLineOrientation;
  } else {
    ar >> first->m_nBarFillDirection >> first->m_nDirection;
    // The stored direction still has to be read to move past it in the archive, but the shape's
    // value replaces it.
    if (!panel) first->m_nDirection = DirectionOfShape();
    if (panel) {
      ar >> first->m_nBarOrLine >> first->m_nLineStyle >> first->m_nLineThickness >> first->m_nLineOrientation;
      // Tested only after the line fields are read, because the exception depends on them.
      if (!(first->m_nBarOrLine == 1 && first->m_nLineStyle == 0)) first->m_nDirection = DirectionOfShape();
    }
  }
  if (panel) {
    // The gauge fields above hold no indicator colour; the legacy form takes it from the face of
    // the active state.
    if (CDrawObjPropState* active = GetActivePropState(0)) {
      first->m_crIndicator = active->GetFaceColor();
      first->m_wIndicatorFlag = active->GetFaceColorFlag();
    }
  }
}

// Works on the current inactive state only, so a state must be selected first. A plain 100 by 40
// gauge gets direction 0, while a panel gauge with m_nBarOrLine 1 and line style 0 keeps the
// direction it has.
void CGauge::ApplyDirectionRule() {
  GaugeLikePropState* s = GaugeState(m_pCurrentInactiveState);
  if (!s) return;
  const bool oneDimensionalLine = s->m_nBarOrLine == 1 && s->m_nLineStyle == 0 && dynamic_cast<CPanelGauge*>(this);
  if (!oneDimensionalLine) s->m_nDirection = DirectionOfShape();
}

void CGauge::SerializeCurrentFormat(CArchive& ar) {
  // The direction is the shape's; it is derived before a record is
  // written too, so that a record reads back as it was written.
  if (ar.IsStoring()) ApplyDirectionRule();
  CDrawRect::SerializeCurrentFormat(ar);
  try {
    // Only inactive states are handled here; after a read, Serialize supplies the active one
    // through CreateDefaultStates.
    SerializeGaugeStateList(ar, GetInactiveStateList(), m_pCurrentInactiveState != nullptr, 0, m_nInactiveStateCount);
    // Must come before the direction rule, which looks at the current state.
    SelectInactiveState(m_nCurrentInactiveKey);
    ApplyDirectionRule();
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, CString());
    throw;
  }
}

void CGauge::Draw(CDC* dc, int left, int top, int right, int bottom) {
  // The older classes draw nothing of their own: only the placeholder once
  // the panel does not know them.
  if (!m_bSupported) CDrawRect::Draw(dc, left, top, right, bottom);
}

CDrawObj* CGauge::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CGauge>(m_position, createStates);
  // Shifts a copy meant for a page so that it does not cover the original: a left edge of 10
  // becomes 18.
  if (pageItem) copy->OffsetPosition(8, 8);
  if (!createStates) copy->CreateDefaultStates();
  // The pointers go before the states they point at are deleted.
  copy->ForgetCurrentStates(copy->GetInactiveStateList());
  copy->GetInactiveStateList()->DeleteAll();
  copy->SetMainJoin(GetMainJoin());
  copy->m_pageSize = m_pageSize;
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos;) {
    auto* s = GaugeState(static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos)));
    if (!s) continue;
    GaugeLikePropState* n = copy->NewState(0);
    // Passing false leaves the frame colour flag as NewState set it.
    qv::objects::CopyGaugeLook(*s, *n, false);
    copy->GetInactiveStateList()->AddState(n);
  }
  copy->m_nInactiveStateCount = m_nInactiveStateCount;
  copy->SelectInactiveState(m_nCurrentInactiveKey);
  // The caller owns the copy from here on; until this point an exception frees it.
  return copy.release();
}

// ---- Panel gauge -----------------------------------------------------------------------------

CPanelGauge::CPanelGauge(int sliderPart) : m_bSliderPart(sliderPart) { m_typeName = "Gauge"; }

CPanelGauge::CPanelGauge(const CRect& rect, BOOL createDefaults, int sliderPart, const qvpanelcaps::PanelRef& panel)
    : CGauge(rect, createDefaults, panel), m_bSliderPart(sliderPart) {
  // A slider's part starts without states even when defaults are asked for.
  if (createDefaults && !sliderPart) CreateDefaultStates();
}

// Builds a panel gauge from an older one. Keys are kept and the line fields get their starting
// values; frame contrast is not asked for, so it stays as NewState sets it.
CPanelGauge::CPanelGauge(CGauge& older) {
  qv::objects::ConvertGaugeObject(
      older, *this, [this] { return NewState(0); }, qv::objects::kConvertKey | qv::objects::kConvertToPanelLine);
}

CPanelGauge::~CPanelGauge() = default;

GaugeLikePropState* CPanelGauge::CurrentGaugeState() { return GaugeState(m_pCurrentInactiveState); }

void CPanelGauge::Serialize(CArchive& ar) {
  // The legacy field list brings every state it needs.
  qv::model::SerializeFieldListsInRecordForm(ar, "Gauge",
                                             {.tagged = [&] { SerializeTaggedFormat(ar); },
                                              .current =
                                                  [&] {
                                                    SerializeCurrentFormat(ar);
                                                    CreateDefaultStates();
                                                  },
                                              .legacy = [&] { SerializeLegacy(ar, true); }});
}

void CPanelGauge::SerializeCurrentFormat(CArchive& ar) { CGauge::SerializeCurrentFormat(ar); }

// The count depends on the version being written: 2399 gives 0, 2400 gives 2.
int CPanelGauge::GetKindTaggedFieldCount(int version) {
  const int v = version;
  return v < 2400 ? 0 : 2;
}

// Writes or reads the base level first, then a level of its own with the current inactive state
// nested in it. Other states in the list take no part in this form.
void CPanelGauge::SerializeTaggedFormat(CArchive& ar) {
  CDrawRect::SerializeTaggedFormat(ar);
  try {
    if (ar.IsStoring()) {
      TaggedLevelWriter out(ar, GetKindTaggedFieldCount(qv::model::WrittenVersion(ar)));
      // Makes sure there is a state to write when none is selected.
      CreateDefaultStates();
      if (m_pCurrentInactiveState &&
          out.Nested(m_pCurrentInactiveState->GetTypeFieldCount(qv::model::WrittenVersion(ar), TRUE)))
        m_pCurrentInactiveState->SerializeTaggedFormat(ar);
      return;
    }
    TaggedLevelReader in(ar);
    // The nested data is read into an existing state, so one must be there before the read.
    CreateDefaultStates();
    int nested = 0;
    // A record without a nested state leaves the defaults in place.
    if (!in.Nested(nested)) return;
    if (m_pCurrentInactiveState) m_pCurrentInactiveState->SerializeTaggedFormat(ar);
    in.SkipSurplus();
  } catch (const CException&) {
    qv::model::NoteRecordFailure(ar, CString());
    throw;
  }
}

// Adds a state with the given key and the look of a newly made gauge. The base class may refuse
// the key, and then nothing is added. The new state is not selected here.
BOOL CPanelGauge::AddPropState(int key) {
  if (!CDrawRect::AddPropState(key)) return FALSE;
  // Built only to read default colours and frame width from; its states last no longer than this
  // call, so the values are copied out. Slider part 0 makes the constructor create them.
  CPanelGauge temporary(CRect(0, 0, 0, 0), TRUE, 0);
  GaugeLikePropState* look = temporary.CurrentGaugeState();
  GaugeLikePropState* n = NewState(0);
  n->SetMode(key);
  if (look) {
    n->SetFaceColor(look->GetFaceColor());
    n->SetFaceColorFlag(look->GetFaceColorFlag());
    n->m_crIndicator = look->m_crIndicator;
    n->m_wIndicatorFlag = look->m_wIndicatorFlag;
    n->SetFrameColor(look->GetFrameColor());
    n->SetFrameWidth(look->GetFrameWidth());
  }
  GetInactiveStateList()->AddState(n);
  return TRUE;
}

// Looks the state up by key instead of using the cached pointer; null when there is no list, and
// callers must also expect null when no state is found.
CDrawObjPropState* CPanelGauge::ShownState() {
  return GetInactiveStateList() ? GetInactiveStateList()->FindState(m_nCurrentInactiveKey) : nullptr;
}

// Replaces the target's inactive states with full copies, including line fields, text and images.
// The target must be another object, since its list is emptied before this one is walked.
void CPanelGauge::CopyGaugeStates(CPanelGauge& target) {
  target.ForgetCurrentStates(target.GetInactiveStateList());
  target.GetInactiveStateList()->DeleteAll();
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos;) {
    auto* s = GaugeState(static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos)));
    if (!s) continue;
    GaugeLikePropState* n = target.NewState(0);
    // Set before the values, so that the explicit copies below have the last word.
    n->SetStyleName(s->GetThemeStyleName());
    n->SetMode(s->GetMode());
    n->CopyFromObject(s);
    n->CopyTextDisplay(s);
    n->m_crIndicator = s->m_crIndicator;
    n->m_wIndicatorFlag = s->m_wIndicatorFlag;
    n->m_nDirection = s->m_nDirection;
    n->m_nLineStyle = s->m_nLineStyle;
    n->m_nBarFillDirection = s->m_nBarFillDirection;
    n->m_nBarOrLine = s->m_nBarOrLine;
    n->m_nLineThickness = s->m_nLineThickness;
    n->m_nLineOrientation = s->m_nLineOrientation;
    // Part 0 is the face image and part 1 the indicator image.
    for (int part = 0; part < 2; ++part) {
      n->m_containers[part].CopyFrom(s->m_containers[part]);
      n->m_imageExtra[part] = s->m_imageExtra[part];
      n->m_compressed[part] = s->m_compressed[part];
    }
    n->SetSignedFeedback(s->GetSignedFeedback());
    target.GetInactiveStateList()->AddState(n);
  }
  target.m_nInactiveStateCount = m_nInactiveStateCount;
  target.SelectInactiveState(m_nCurrentInactiveKey);
}

CDrawObj* CPanelGauge::Clone(CObjectPage* pageItem, BOOL, BOOL createStates) {
  auto copy = std::make_unique<CPanelGauge>(m_position, createStates, 0);
  if (pageItem) copy->OffsetPosition(8, 8);
  // Either the constructor or this call makes the default states. Copying the properties replaces
  // only the inactive ones, so the active state comes from here.
  if (!createStates) copy->CreateDefaultStates();
  CopyPropertiesTo(copy.get());
  return copy.release();
}

void CPanelGauge::CopyPropertiesTo(CDrawObj* targetObject) {
  CDrawRect::CopyPropertiesTo(targetObject);
  auto* target = dynamic_cast<CPanelGauge*>(targetObject);
  // A target of another class receives just the base properties.
  if (!target) return;
  target->m_pageSize = m_pageSize;
  target->SetMainJoin(GetMainJoin());
  target->m_nInactiveModeJoin = m_nInactiveModeJoin;
  target->m_nShape = m_nShape;
  target->m_nStyle = m_nStyle;
  target->m_strDescription = m_strDescription;
  CopyGaugeStates(*target);
}

// Adds the joins the gauge uses to the list as new objects, which this method does not free. With
// main join 10 and offset 100 it adds 110, and for line style 1 also 111. Returns TRUE when at
// least one was added; main joins below 1 add nothing here.
BOOL CPanelGauge::GetAnalogJoins(CObList* list, int offset) {
  if (!list) return FALSE;
  BOOL added = CDrawRect::GetAnalogJoins(list, offset);
  // Skipped when the base class has already added something, so the main join is not listed twice.
  if (!added && GetMainJoin() >= 1) {
    list->AddTail(new CJoinNumber(GetMainJoin() + offset, CString()));
    added = TRUE;
  }
  GaugeLikePropState* s = CurrentGaugeState();
  if (s && s->m_nLineStyle == 1 && GetMainJoin() >= 1) {
    list->AddTail(new CJoinNumber(GetMainJoin() + offset + 1, CString()));
    added = TRUE;
  }
  return added;
}

// Mirrors GetAnalogJoins: main join 10 with offset 100 matches 110, and 111 only for line style 1.
// Keep the two in step.
BOOL CPanelGauge::MatchAnalogJoin(int join, BOOL show, int tag, BOOL* found1, BOOL* found2, BOOL* found3, int offset) {
  if (CDrawRect::MatchAnalogJoin(join, show, tag, found1, found2, found3, offset)) return TRUE;
  if (GetMainJoin() >= 1 && join == GetMainJoin() + offset) return TRUE;
  GaugeLikePropState* s = CurrentGaugeState();
  if (s && s->m_nLineStyle == 1 && GetMainJoin() >= 1 && join == GetMainJoin() + offset + 1) {
    // For the second join, `show` adds the animation control under the tag; otherwise the hit is
    // reported through `found1`, which may be null.
    if (show) {
      AddJoinAnimateCtrl(tag, 41);
    } else if (found1) {
      *found1 = TRUE;
    }
    return TRUE;
  }
  return FALSE;
}

void CPanelGauge::GetJoinInfoText(CStringArray& lines, const CString& label, const CString& label2,
                                  const int* offsets) {
  // A given array must have at least two entries, as the second is used; null means no offset.
  const int offset = offsets ? offsets[1] : 0;
  CString line;
  line.Format("%s%d", label.GetString(), GetMainJoin() + offset);
  lines.Add(line);
  GaugeLikePropState* s = CurrentGaugeState();
  if (s && s->m_nLineStyle == 1) {
    // A main join of 0 or less is shown as it stands, with neither the step of 1 nor the offset.
    // Join 10 with offset 100 shows 111.
    line.Format("%s%d", label2.GetString(), GetMainJoin() > 0 ? GetMainJoin() + 1 + offset : GetMainJoin());
    lines.Add(line);
  }
}

// Names are not made unique: an image used by two states, or by both parts of one, is listed each
// time.
void CPanelGauge::ListStateImages(CStringArray& names) {
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos;) {
    auto* s = GaugeState(static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos)));
    if (!s) continue;
    for (int part = 0; part < 2; ++part)
      if (!s->m_containers[part].GetResourceName().IsEmpty()) names.Add(s->m_containers[part].GetResourceName());
  }
}

void CPanelGauge::ChangeImageExtensionsToJpg() {
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos;) {
    auto* s = GaugeState(static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos)));
    if (!s) continue;
    for (int part = 0; part < 2; ++part) {
      CString name = s->m_containers[part].GetResourceName();
      // Empty names and names already ending in jpg, in either case, stay as they are.
      if (name.IsEmpty() || name.Right(3).CompareNoCase("jpg") == 0) continue;
      const int dot = name.ReverseFind('.');
      const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
      // A dot counts as the start of an extension only after the last slash. "face.png" becomes
      // "face.jpg", while "art.v2\face" becomes "art.v2\face.jpg" and does not lose part of its
      // folder name.
      name = dot > slash ? name.Left(dot + 1) + "jpg" : name + ".jpg";
      s->m_containers[part].SetResourceName(name);
    }
  }
}

// Compares file names without their folders and without regard to case, so `fileName` must come
// without a path. A state that shows the same image in both parts counts twice.
int CPanelGauge::CountStateImageUses(const CString& fileName) {
  int n = 0;
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos;) {
    auto* s = GaugeState(static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos)));
    if (!s) continue;
    for (int part = 0; part < 2; ++part) {
      CString name = s->m_containers[part].GetResourceName();
      const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
      if (slash >= 0) name = name.Mid(slash + 1);
      if (!name.IsEmpty() && name.CompareNoCase(fileName) == 0) ++n;
    }
  }
  return n;
}

// ---- Compile ----------------------------------------------------------------------------------

int CGauge::CompileForPanel(CPanelPageConversion* page) {
  // Projects of older panel types carry these objects as stored data only;
  // a panel that knows the current kinds turns them into those when the
  // project moves to it. Left in the output without a word they would
  // simply be missing on the panel.
  CString line;
  // An object without a name is reported under its type name, so the line still says what it is
  // about.
  line.Format("[%s]:[%s]:The older %s object has no compile step; it has not been compiled.",
              qv::objects::PageNameOf(*this).GetString(),
              GetObjectName().IsEmpty() ? GetTypeName().GetString() : GetObjectName().GetString(),
              GetTypeName().GetString());
  qv::objects::ReportCompileWarning(page, 12, line);
  return qv::objects::kConvertFailed;
}

// ---- Drawing ---------------------------------------------------------------------------------

namespace qv::objects {

// The face (part 0) and indicator (part 1) images of a state onto a
// drawing gauge state; FALSE when a PNG image of the state cannot be shown
// (the object is then not drawn).
bool SetGaugeImages(CDrawObj& object, CDrawGaugeStateBase& target, GaugeLikePropState& state, const CRect& repaint) {
  // Choosing a part changes the state itself, so the selection is remembered here and put back at
  // the end.
  const int selected = state.GetSelectedImage();
  bool drawable = true;
  for (int part = 0; part < 2; ++part) {
    state.SelectImage(part);
    CImageResource* image = nullptr;
    int transparentFlag = 0;
    // The call stands before the && so that the second part is still prepared when the first has
    // failed.
    drawable = PrepareStateImage(object, state, repaint, image, transparentFlag) && drawable;
    target.SetImageRes(part, image);
    target.SetTransparentColorFlag(part, transparentFlag);
  }
  state.SelectImage(selected);
  return drawable;
}

// The gauge values of a state onto a drawing gauge state; the text only
// where the panel shows a gauge's text.
void FillGaugeDrawing(CDrawAnalogGauge& control, CDrawGaugeStateBase& target, GaugeLikePropState& state,
                      const DisplayOptions& options, bool withText) {
  // A slider's indicator colour is the one the designer chose (as it is
  // compiled), a gauge's the one the panel shows.
  const bool slider = dynamic_cast<CDrawSlider*>(&control) != nullptr;
  target.SetFrame(state.GetFrameThickness());
  // Without object display in the options the frame style is 0.
  target.SetFrameStyle(options.objectDisplay ? state.GetFrameStyle() : 0);
  target.SetFrameStyleContrast(state.GetFrameStyleContrast());
  target.SetFaceColor(AdjustColorForPanel(state.GetPanel(), state.GetFaceColor()));
  target.SetFaceColorFlag(state.GetFaceColorFlag());
  target.SetFrameColor(AdjustColorForPanel(state.GetPanel(), state.GetFrameColor()));
  target.SetFrameColorFlag(state.GetFrameColorFlag());
  target.SetIndicatorColor(slider ? state.m_crIndicator : AdjustColorForPanel(state.GetPanel(), state.m_crIndicator));
  target.SetIndicatorColorFlag(state.m_wIndicatorFlag);
  if (withText) {
    target.SetTextColor(AdjustColorForPanel(state.GetPanel(), state.TextDisplay().m_crTextColor));
    target.SetTextColorFlag(state.TextDisplay().m_wTextColorFlag);
    SetTextValues(target, state, options, true, true);
  }
  target.SetType(state.m_nBarOrLine);
  target.SetPolarity(state.m_nBarFillDirection);
  target.SetDirection(state.m_nDirection);
  target.SetDim(state.m_nLineStyle);
  target.SetLineThickness(state.m_nLineThickness);
  target.SetLineDirection(state.m_nLineOrientation);
  target.SetSigned(state.GetSignedFeedback());
  for (int part = 0; part < 2; ++part) {
    // The getters below answer for the selected part, so the selection has to come first.
    state.SelectImage(part);
    CRect imageRect;
    state.GetImagePosition(imageRect);
    // Images and their transparent flags are only cleared here. SetGaugeImages supplies them and
    // must therefore run afterwards.
    target.SetImageRes(part, nullptr);
    target.SetPosition(part, imageRect);
    target.SetTransparentColor(part, state.GetTransparentColor());
    target.SetTransparentColorFlag(part, 0);
    target.SetMode(part, state.GetGraphicsMode());
    target.SetBackColor(part, state.GetBackColor());
    target.SetForeColor(part, state.GetForeColor());
    target.SetBackColorFlag(part, state.GetBackColorFlag());
    target.SetForeColorFlag(part, state.GetForeColorFlag());
  }
}

}  // namespace qv::objects

// Paints the shown state through a control built for this one call. Nothing is drawn without a
// device context, outside the repaint rectangle or without a gauge state; an unsupported gauge
// goes to the base class for its placeholder.
void CPanelGauge::Draw(CDC* dc, int left, int top, int right, int bottom) {
  if (!m_bSupported) {
    CGauge::Draw(dc, left, top, right, bottom);
    return;
  }
  if (!dc || !dc->GetSafeHdc()) return;
  if (!MeetsRepaintRect(m_position, CRect(left, top, right, bottom))) return;
  GaugeLikePropState* state = GaugeState(ShownState());
  if (!state) return;
  state->m_nDirection = DirectionOfShape();
  auto gauge = std::make_unique<CDrawAnalogGauge>(std::make_unique<CDrawAnalogGaugeState>());
  SetControlValues(*gauge, *this, GetMainJoin());
  // Shape and style must be set after SetControlValues, which would otherwise put the object's own
  // values back.
  gauge->SetShape(0);
  gauge->SetStyle(0);
  if (CObjectPage* page = GetPageItem()) gauge->SetPageZoom(page->GetPageSize().cx > 0 ? 100 : 100);
  const int code = GetPanel().GetPanelCode();
  const int compiler = GetPanel().GetCompilerType();
  FillGaugeDrawing(*gauge, *gauge->GetState(), *state, qv::model::DisplayOptionsOf(*this),
                   code == 3 || code == 4 || compiler == 12 || compiler == 14);
  // Runs after the fill, which clears the images. FALSE leaves the whole gauge undrawn, not just
  // the one image.
  if (!SetGaugeImages(*this, *gauge->GetState(), *state, CRect(left, top, right, bottom))) return;
  gauge->OnDraw(dc->GetSafeHdc());
}
