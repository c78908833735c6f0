/*
 * Gives the drawable object kinds their shared steps: storing and loading state lists, keeping the
 * current-state pointers valid, and copying an object's and a state's settings to the conversions
 * used by a compile. Kind 0 means the inactive list and any other value the active one. The lists
 * take over the states added to them, while the two current pointers merely refer into them. After
 * a list has been read or rebuilt, ReselectCurrent therefore finds the pointer again from the
 * saved key. A static initialiser at the end also tells CProperty where to get the version it
 * writes.
 */
#include "qvobjects/kindsupport.h"

#include <algorithm>

#include "qvconvert/controlconversion.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/panelquery.h"
#include "qvpanelcaps/pnl.h"
#include "qvproperties/property.h"

namespace qv::objects {

namespace {

CDrawObjPropStateList* ListOf(CDrawObj& object, int kind) {
  return kind == 0 ? object.GetInactiveStateList() : object.GetActiveStateList();
}

CDrawObjPropState* CurrentOf(CDrawObj& object, int kind) {
  return kind == 0 ? object.m_pCurrentInactiveState : object.m_pCurrentActiveState;
}

}  // namespace

// Turns the saved key back into a pointer. With key 2 and states keyed 0, 2 and 5, the second
// state becomes current.
void ReselectCurrent(CDrawObj& object, int kind) {
  CDrawObjPropStateList* list = ListOf(object, kind);
  if (!list) return;
  const int key = kind == 0 ? object.m_nCurrentInactiveKey : object.m_nCurrentActiveKey;
  CDrawObjPropState* found = nullptr;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    auto* state = static_cast<CDrawObjPropState*>(list->GetNext(pos));
    if (state && state->GetMode() == key) {
      found = state;
      break;
    }
  }
  // No state carries the key, so FindState(0) decides; if that yields null too, the current
  // pointer becomes null and callers have to allow for it.
  if (!found) found = list->FindState(0);
  if (kind == 0)
    object.m_pCurrentInactiveState = found;
  else
    object.m_pCurrentActiveState = found;
}

// Makes the list match count while storing or loading. With three states and a count of 2, two are
// serialized and the third is removed; with one state and a count of 3, one is serialized in place
// and two are made and added.
void SerializeStateList(CDrawObj& object, int kind, int count, CArchive& ar, const StateMaker& make) {
  CDrawObjPropStateList* list = ListOf(object, kind);
  if (!list) return;
  if (!ar.IsStoring()) {
    // The sign is tested first because the cast below would turn a negative count into a huge one.
    // Both checks come before any state is made, so a damaged count cannot start a long run of
    // allocations.
    if (count < 0) throw CArchiveException(CArchiveException::badIndex, CString(), "a negative count of object states");
    ar.CheckAvailable(static_cast<ULONGLONG>(count) * kMinStateBytes, "of object states");
  }
  // Without a current state the list is taken as not yet filled, and the states read are simply
  // added.
  if (!ar.IsStoring() && !CurrentOf(object, kind)) {
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<CDrawObjPropState> state(make(kind));
      // The state is read before it is added because its key decides its place in the list. Until
      // release() the unique_ptr frees it if reading throws.
      state->Serialize(ar);
      list->AddState(state.release());
    }
    ReselectCurrent(object, kind);
    return;
  }
  // Collect the states first: reading a state may change its key and with
  // it its place in the list.
  std::vector<CDrawObjPropState*> states;
  for (POSITION pos = list->GetHeadPosition(); pos;)
    states.push_back(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
  int index = 0;
  for (CDrawObjPropState* state : states) {
    if (index < count) {
      state->Serialize(ar);
    } else {
      // Both pointers are cleared before the state leaves the list, so neither can go on pointing
      // at a removed state.
      if (object.m_pCurrentInactiveState == state) object.m_pCurrentInactiveState = nullptr;
      if (object.m_pCurrentActiveState == state) object.m_pCurrentActiveState = nullptr;
      list->RemoveState(state);
    }
    ++index;
  }
  for (; index < count; ++index) {
    std::unique_ptr<CDrawObjPropState> state(make(kind));
    state->Serialize(ar);
    list->AddState(state.release());
  }
  if (!ar.IsStoring()) {
    // Re-sort: a state read in place may carry another key now.
    std::vector<CDrawObjPropState*> all;
    while (!list->IsEmpty()) all.push_back(static_cast<CDrawObjPropState*>(list->RemoveHead()));
    // The stable sort keeps states with equal keys in the order in which they were read. AddTail
    // then preserves the sorted order as it stands.
    std::stable_sort(all.begin(), all.end(),
                     [](const CDrawObjPropState* a, const CDrawObjPropState* b) { return a->GetMode() < b->GetMode(); });
    for (CDrawObjPropState* s : all) list->AddTail(s);
  }
  ReselectCurrent(object, kind);
}

void NoteObjectFailure(CArchive& ar, const CDrawObj&) {
  // The page that holds the object reports the failure with its cause.
  qv::model::NoteRecordFailure(ar, CString());
}

// Handles both kinds, but leaves a kind alone if it already has a current state or has no list. A
// state is made just for an empty list, so loaded states are kept.
void CreateDefaultStates(CDrawObj& object, const StateMaker& make, bool giveKeyZero) {
  for (int kind = 0; kind < 2; ++kind) {
    if (CurrentOf(object, kind)) continue;
    CDrawObjPropStateList* list = ListOf(object, kind);
    if (!list) continue;
    if (list->IsEmpty()) list->AddState(make(kind));
    CDrawObjPropState* head = list->FindState(0);
    if (giveKeyZero && head) head->SetMode(0);
    if (kind == 0) {
      object.m_pCurrentInactiveState = head;
    } else {
      object.m_pCurrentActiveState = head;
    }
  }
}

// The order of the tests matters: panel code 4 with "VELKOR" gives the runtime family even when
// the compiler type is 5 or 12. If no test matches, the family keeps the default of FamilyChoice.
FamilyChoice ChooseFamily(const CDrawObj& object) {
  FamilyChoice choice;
  choice.compilerType = pnlGetCompilerType();
  CString panelType;
  if (CObjectProject* doc = object.GetDocument()) panelType = doc->GetPanelType();
  if ((pnlGetPanelCode() == 4 && panelType == "VELKOR") || choice.compilerType == 9)
    choice.family = Family::runtime;
  else if (choice.compilerType == 5)
    choice.family = Family::odn;
  else if (choice.compilerType == 10 || (choice.compilerType >= 12 && choice.compilerType <= 15))
    choice.family = Family::ownClass;
  return choice;
}

// Orders the corners and gives an empty side one unit, so left 10 and right 10 become 10 and 11.
// The page's own size plays no part.
void FitRectToPage(CDrawObj& object) {
  CRect& r = object.m_position;
  r.NormalizeRect();
  if (r.Width() == 0) r.right = r.left + 1;
  if (r.Height() == 0) r.bottom = r.top + 1;
}

// Works on a copy of the rectangle, so the object's stored corners keep their order. An empty name
// or description is not passed on, which leaves the conversion's own value in place.
void FillControlConversion(CDrawObj& object, CControlConversion& conversion) {
  CRect r = object.m_position;
  r.NormalizeRect();
  conversion.SetPosition(r);
  if (!object.m_strObjectName.IsEmpty()) conversion.SetObjectName(object.m_strObjectName.GetString());
  if (!object.m_strDescription.IsEmpty()) conversion.SetDescription(object.m_strDescription.GetString());
  // A script child whose joins the scripted control suppresses compiles
  // without its main join.
  const bool suppressed = object.m_bScriptChild && object.m_nOptionM != 0;
  conversion.SetJoin(suppressed ? 0 : object.GetMainJoin());
  conversion.SetInactiveStateJoin(object.m_nInactiveModeJoin);
  conversion.SetActiveStateJoin(object.m_nActiveModeJoin);
  conversion.SetShape(object.GetShape());
  conversion.SetStyle(object.GetStyle());
  conversion.SetAliasedFlag(object.m_bAliased);
  conversion.SetRadiusValue(object.m_nCornerRadius);
  conversion.SetAnchorType(object.m_nAnchorFlags);
  conversion.SetScriptChildFlag(object.m_bScriptChild);
  conversion.SetTouchIndex(object.m_nTouchIndex);
}

// Tells how many inactive states a compile covers. Three listed states count as 3 with a mode
// join, for a script child or with allStates, otherwise as 1. An empty list still gives 1, so
// callers must not take the result as an index limit for the list.
int CompiledStateCount(CDrawObj& object, bool allStates) {
  int listed = 0;
  if (CDrawObjPropStateList* list = object.GetInactiveStateList()) listed = static_cast<int>(list->GetCount());
  if (object.m_nInactiveModeJoin > 0 || object.m_bScriptChild || allStates) return std::max(listed, 1);
  return 1;
}

// The cast is there because GetStyleDepthPixels cannot be called on a const record.
int FrameWidthPixels(const CDrawObjPropState& record) {
  return const_cast<CDrawObjPropState&>(record).GetStyleDepthPixels();
}

// Copies one state record to its compiled form, passing its colours through AdjustColorForPanel.
// The single face alpha serves face, frame, text and fringe alike, and is set only when alpha is
// true.
void FillDisplayState(CDrawObj&, CDrawObjPropState& record, CControlState& state, bool frameFlag, bool alpha,
                      bool adjustBevel) {
  const int alphaValue = record.GetFaceAlpha();
  state.SetFaceColor(AdjustColorForPanel(record.GetFaceColor()));
  state.SetFaceColorFlag(record.GetFaceColorFlag());
  state.SetFrameColor(AdjustColorForPanel(record.GetFrameColor()));
  state.SetFrameColorFlag(frameFlag ? record.GetFrameColorFlag() : 0);
  state.SetFrameContrast(record.GetFrameStyleContrast());
  state.SetFrameStyle(record.GetFrameStyle());
  state.SetTextColor(AdjustColorForPanel(record.GetTextColor()));
  state.SetTextColorFlag(record.GetTextColorFlag());
  state.SetTranslucent(record.GetTranslucency());
  state.SetFrame(record.GetFrameThickness());
  state.SetStyle(record.GetStyle());
  if (alpha) {
    state.SetFaceAlphaValue(alphaValue);
    state.SetFrameAlphaValue(alphaValue);
    state.SetTextAlphaValue(alphaValue);
  }
  if (record.GetStyle() == 2) {
    if (IsRichPanelFamily()) {
      state.SetStyleContrast(record.GetStyleContrast());
      state.SetStyleDepth(FrameWidthPixels(record));
    } else {
      // Has to run before the deltas are read, since it derives the values that the getters below
      // return.
      record.DeriveBevelSettings();
      state.SetLiterDelta(record.GetLighterDelta());
      state.SetDarkerDelta(record.GetDarkerDelta());
      COLORREF face = record.GetFaceColor();
      if (adjustBevel) face = AdjustColorForPanel(face);
      // Keeps each channel within a byte: red 240 with a lighter delta of 40 gives 280 and becomes
      // 255, where cutting it to a byte would give 24. A darker result below 0 becomes 0.
      const auto clampAdd = [](int v) { return std::clamp(v, 0, 255); };
      const int lighter = record.GetLighterDelta();
      const int darker = record.GetDarkerDelta();
      const COLORREF lit = RGB(clampAdd(GetRValue(face) + lighter), clampAdd(GetGValue(face) + lighter),
                               clampAdd(GetBValue(face) + lighter));
      const COLORREF dark = RGB(clampAdd(GetRValue(face) - darker), clampAdd(GetGValue(face) - darker),
                                clampAdd(GetBValue(face) - darker));
      state.SetLiterColor(lit);
      state.SetDarkerColor(dark);
    }
  }
  state.SetFont(*record.GetFont());
  state.SetFringe(pnlGetCompilerType() == 1 ? 0 : record.GetFringe());
  state.SetTextJustify(static_cast<JUSTIFICATION>(record.GetTextSector()));
  state.SetFringeColor(AdjustColorForPanel(record.GetFringeColor()));
  state.SetTextContrast(record.GetTextContrast());
  if (alpha) state.SetTextFringeAlphaValue(alphaValue);
  state.SetMode(record.GetMode());
}

}  // namespace qv::objects

namespace {
// Property trees stored by the objects carry the version the model writes.
const bool g_propertyVersion = [] {
  // The constant exists for the side effect of its initialiser, which runs during static
  // initialisation. The function itself is handed over, not a version number fixed at that moment.
  CProperty::SetWrittenVersionSource(&qv::model::WrittenVersion);
  return true;
}();
}  // namespace
