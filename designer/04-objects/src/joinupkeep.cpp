// Join upkeep of the push button, gauge and slider: protected joins, Paste
// Special offsets, clearing the joins of a kind, and the looks a style
// object hands them.
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/modelhost.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/border.h"
#include "qvobjects/gauge.h"
#include "qvobjects/legend.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"

using qv::model::GaugeLikePropState;

namespace {

// Answers whether an object uses a protected join, and changes joins for paste, for clearing and
// for style copies. Each IsProtected asks the object's document about the object's own joins and
// its states' text joins; the property dialogs refuse to open when it returns TRUE. ClearJoins
// takes a kind: 0 clears every kind it handles, 1 digital, 2 analog, 3 serial. Clearing and paste
// treat join 0 as unset, and an undo action is added before the value it covers changes. The
// CopyStatesFrom overrides let a base class copy first, then add highlighted states and style
// settings, and refresh images last.
constexpr int kDigital = CObjectProject::kDigitalJoin;
constexpr int kAnalog = CObjectProject::kAnalogJoin;
constexpr int kSerial = CObjectProject::kSerialJoin;

// Undo action types of the cleared joins.
constexpr int kActionDigitalJoin = 40;
constexpr int kActionErrorJoin = 41;
constexpr int kActionPathJoin = 42;
constexpr int kActionFirstPathJoin = 4;
constexpr int kActionNavigationJoins = 105;

// The first `count` states of a list, in list order.
template <class F>
void ForFirstStates(CDrawObjPropStateList* list, int count, F f) {
  // A missing list counts as empty, and a count beyond the list's length stops at its end. With
  // three states and a count of 2, f gets the first two; with a count of 0 it gets none.
  if (!list) return;
  int n = 0;
  for (POSITION pos = list->GetHeadPosition(); pos && n < count; ++n)
    f(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
}

template <class F>
void ForAllStates(CDrawObjPropStateList* list, F f) {
  // The limit is the largest 32-bit int, so in practice only the end of the list stops the walk.
  ForFirstStates(list, 0x7FFFFFFF, f);
}

// A state's text joins: the indirect-text join (serial) when the state
// uses indirect text, the scrolling-text join (analog).
bool StateTextJoinsProtected(const CObjectProject& document, CDrawObjPropState& state) {
  // The indirect-text join counts only while its flag is on; a number left in a state that no
  // longer uses indirect text doesn't protect the object. The scrolling-text join has no such flag
  // and is tested regardless.
  if (state.GetIndirectTextFlag() && document.IsProtectedJoin(kSerial, state.GetIndirectTextJoin())) return true;
  return document.IsProtectedJoin(kAnalog, state.GetScrollingTextJoin()) != FALSE;
}

bool NavigationJoinsProtected(const CObjectProject& document, const qv::objects::KeyNavigation& nav) {
  // On a panel of navigation kind 0 the stored navigation joins are ignored, whatever numbers they
  // hold.
  if (qv::objects::PanelNavigationKind(document.GetPanel()) == 0) return false;
  for (int join : nav.m_nNavJoin)
    if (document.IsProtectedJoin(kDigital, join)) return true;
  return false;
}

// The four navigation joins become 0 (one undo action).
void ClearNavigationJoins(CDrawObj& object, qv::objects::KeyNavigation& nav, CObjectEditStep* step) {
  if (qv::objects::PanelNavigationKind(object.GetPanel()) == 0) return;
  // Added before the loop zeroes the joins, and once for all four, even when some or all are
  // already 0. A null step means clearing without undo.
  if (step) step->AddObjectAction(kActionNavigationJoins, &object);
  for (int& join : nav.m_nNavJoin) join = 0;
}

}  // namespace

// ---- Push button ------------------------------------------------------------------------------

BOOL CPanelPushButton::IsProtected() const {
  const CObjectProject* document = GetDocument();
  if (!document) return FALSE;
  auto* self = const_cast<CPanelPushButton*>(this);
  bool found = document->IsProtectedJoin(kDigital, GetMainJoin()) != FALSE;
  // Once a hit is found, later calls leave it standing and ask the document nothing more, though
  // the walk itself runs on to the end of the list.
  auto test = [&](CDrawObjPropState* state) { found = found || StateTextJoinsProtected(*document, *state); };
  ForAllStates(GetInactiveStateList(), test);
  ForAllStates(GetActiveStateList(), test);
  if (!found && m_nInactiveModeJoin != 0) {
    // This assigns instead of or-ing, which is sound only because the enclosing test has
    // established that nothing was found yet.
    found = document->IsProtectedJoin(kAnalog, m_nInactiveModeJoin) != FALSE;
    ForFirstStates(GetInactiveStateList(), m_nInactiveStateCount, test);
  }
  if (!found && m_nActiveModeJoin != 0) {
    found = document->IsProtectedJoin(kAnalog, m_nActiveModeJoin) != FALSE;
    ForFirstStates(GetActiveStateList(), m_nActiveStateCount, test);
  }
  if (!found) found = NavigationJoinsProtected(*document, *self);
  return found ? TRUE : FALSE;
}

void CPanelPushButton::OffsetJoinsForPaste() {
  CObjectProject* document = GetDocument();
  // The dynamic graphic joins are shifted here only when the panel has that feature; the base call
  // at the end runs either way and handles the rest.
  if (document && GetPanel().HasDynamicGraphic()) {
    const int serial = document->GetPasteSerialJoinOffset();
    const int analog = document->GetPasteAnalogJoinOffset();
    auto shift = [&](CDrawObjPropState* state) {
      auto* b = dynamic_cast<CButtonPropState*>(state);
      if (!b) return;
      // Unset joins must stay 0, or pasting would give them a number. With a serial offset of 100,
      // join 12 becomes 112 and join 0 stays 0. The error join is analog, so it moves by the
      // analog offset.
      if (b->m_dynamic.serialJoin != 0) b->m_dynamic.serialJoin += serial;
      if (b->m_dynamic.errorJoin != 0) b->m_dynamic.errorJoin += analog;
    };
    ForFirstStates(GetActiveStateList(), m_nActiveStateCount, shift);
    ForFirstStates(GetInactiveStateList(), m_nInactiveStateCount, shift);
  }
  CPushButton::OffsetJoinsForPaste();
}

void CPanelPushButton::ClearJoins(int kind, CObjectEditStep* step) {
  if (GetPanel().HasDynamicGraphic()) {
    // Shared by both list walks below, so the flag covers the whole call and not one list.
    bool firstPath = true;
    auto clear = [&](CDrawObjPropState* state) {
      auto* b = dynamic_cast<CButtonPropState*>(state);
      if (!b) return;
      if ((kind == 0 || kind == 2) && b->m_dynamic.errorJoin != 0) {
        if (step) step->AddObjectAction(kActionErrorJoin, this);
        b->m_dynamic.errorJoin = 0;
      }
      if ((kind == 0 || kind == 3) && b->m_dynamic.serialJoin != 0) {
        // The first path join cleared adds an extra action ahead of its own. Three states with
        // path joins and no error joins thus record 4, 42, 42, 42.
        if (step && firstPath) step->AddObjectAction(kActionFirstPathJoin, this);
        firstPath = false;
        if (step) step->AddObjectAction(kActionPathJoin, this);
        b->m_dynamic.serialJoin = 0;
        // A state without a default path also loses its image name once its path join is gone; one
        // with a default path keeps the name.
        if (b->m_dynamic.defaultPath.IsEmpty()) b->SetImageName(CString());
      }
    };
    ForAllStates(GetActiveStateList(), clear);
    ForAllStates(GetInactiveStateList(), clear);
  }
  if (kind == 0 || kind == 1) ClearNavigationJoins(*this, *this, step);
}

void CPanelPushButton::CopyStatesFrom(CDrawObj* source, int key, int option) {
  CPushButton::CopyStatesFrom(source, key, option);
  CModelHost* host = qv::model::HostOf(*this);
  auto* style = dynamic_cast<CPushButton*>(source);
  // Key -2 skips the highlighted states and the image refresh, but the style settings further down
  // are still copied.
  if (key != -2 && source && HasHighlightedLists() && source->HasHighlightedLists()) {
    if (host) host->SetCopyContext(source->m_nRuntime2);
    // The source's state of key 0 goes to this object's state of the given key: with key 3, state
    // 0 of the style lands on state 3 here. If either state is missing, nothing is copied.
    if (CDrawObjPropState* to = qv::objects::StateOfKey(GetHighlightedInactiveStateList(), key))
      if (CDrawObjPropState* from = qv::objects::StateOfKey(source->GetHighlightedInactiveStateList(), 0))
        to->CopyFromObject(from);
    if (CDrawObjPropState* to = qv::objects::StateOfKey(GetHighlightedActiveStateList(), key))
      if (CDrawObjPropState* from = qv::objects::StateOfKey(source->GetHighlightedActiveStateList(), 0))
        to->CopyFromObject(from);
  }
  // Stands before the early return so that the host's copy context is back at 0 for a source that
  // is not a push button too.
  if (host) host->SetCopyContext(0);
  if (!style) return;
  m_nSizeBase = style->m_nSizeBase;
  m_nStyleSetting = style->m_nStyleSetting;
  m_bSuppressKeyClick = style->m_bSuppressKeyClick;
  if (key != -2) qv::objects::RefreshStateImagesForPanel(*this, 0);
}

// ---- Gauge ---------------------------------------------------------------------------------------

BOOL CPanelGauge::IsProtected() const {
  const CObjectProject* document = GetDocument();
  if (!document) return FALSE;
  const int join = GetMainJoin();
  if (document->IsProtectedJoin(kAnalog, join)) return TRUE;
  auto* first = dynamic_cast<GaugeLikePropState*>(const_cast<CPanelGauge*>(this)->GetInactivePropState(0));
  if (first) {
    // A gauge with line style 1 also occupies the analog join after its main one: main join 10
    // tests 10 and 11. Without the check for a positive join, an unset 0 would wrongly test join
    // 1.
    if (first->m_nLineStyle == 1 && join > 0 && document->IsProtectedJoin(kAnalog, join + 1)) return TRUE;
    if (StateTextJoinsProtected(*document, *first)) return TRUE;
  }
  // Without a mode join only the first state's text joins matter, and those were tested above; the
  // other states count only when a mode join is set.
  if (m_nInactiveModeJoin == 0) return FALSE;
  if (document->IsProtectedJoin(kAnalog, m_nInactiveModeJoin)) return TRUE;
  bool found = false;
  ForFirstStates(GetInactiveStateList(), m_nInactiveStateCount,
                 [&](CDrawObjPropState* state) { found = found || StateTextJoinsProtected(*document, *state); });
  return found ? TRUE : FALSE;
}

void CPanelGauge::CopyStatesFrom(CDrawObj* source, int key, int option) {
  CGauge::CopyStatesFrom(source, key, option);
  // For key -2 the base copy is all that happens, and no images are refreshed.
  if (key == -2) return;
  qv::objects::RefreshStateImagesForPanel(*this, 0);
  qv::objects::RefreshStateImagesForPanel(*this, 1);
}

// ---- Slider -----------------------------------------------------------------------------------------

BOOL CPanelSlider::IsProtected() const {
  // The gauge's analog and text joins come first; the slider adds its own digital join and the
  // navigation joins.
  if (CPanelGauge::IsProtected()) return TRUE;
  const CObjectProject* document = GetDocument();
  if (!document) return FALSE;
  if (document->IsProtectedJoin(kDigital, m_digitalJoin.GetNumber())) return TRUE;
  return NavigationJoinsProtected(*document, *this) ? TRUE : FALSE;
}

void CPanelSlider::ClearJoins(int kind, CObjectEditStep* step) {
  // Both things cleared here are digital, so kinds 2 and 3 leave without a change or an undo
  // action.
  if (kind != 0 && kind != 1) return;
  if (m_digitalJoin.GetNumber() != 0) {
    if (step) step->AddObjectAction(kActionDigitalJoin, this);
    m_digitalJoin.SetNumber(0);
  }
  ClearNavigationJoins(*this, *this, step);
}

void CPanelSlider::OffsetJoinsForPaste() {
  if (CObjectProject* document = GetDocument())
    if (m_digitalJoin.GetNumber() != 0)
      m_digitalJoin.SetNumber(m_digitalJoin.GetNumber() + document->GetPasteDigitalJoinOffset());
  // The digital join is the slider's own addition; the remaining joins are left to the gauge's
  // version.
  CPanelGauge::OffsetJoinsForPaste();
}

void CPanelSlider::CopyStatesFrom(CDrawObj* source, int key, int option) {
  // Calls CGauge directly, passing over CPanelGauge, whose version would refresh the images before
  // the highlighted states below are copied. The refresh is done at the end instead.
  CGauge::CopyStatesFrom(source, key, option);
  if (source && HasHighlightedLists() && source->HasHighlightedLists()) {
    if (CDrawObjPropState* to = qv::objects::StateOfKey(GetHighlightedInactiveStateList(), key))
      if (CDrawObjPropState* from = source->m_pCurrentHighlightedInactiveState) to->CopyFromObject(from);
    if (CDrawObjPropState* to = qv::objects::StateOfKey(GetHighlightedActiveStateList(), key))
      if (CDrawObjPropState* from = source->m_pCurrentHighlightedActiveState) to->CopyFromObject(from);
  }
  // A null source or one that is not a slider gives null here, so the settings and the image
  // refresh are skipped.
  auto* style = dynamic_cast<CPanelSlider*>(source);
  if (!style) return;
  m_bSpringReturned = style->m_bSpringReturned;
  m_bSuppressKeyClick = style->m_bSuppressKeyClick;
  if (key == -2) return;
  qv::objects::RefreshStateImagesForPanel(*this, 0);
  qv::objects::RefreshStateImagesForPanel(*this, 1);
}

// ---- Legend, border, subpage reference ------------------------------------------------------

BOOL CLegend::IsProtected() const {
  const CObjectProject* document = GetDocument();
  if (!document) return FALSE;
  if (document->IsProtectedJoin(kDigital, GetMainJoin())) return TRUE;
  bool found = false;
  auto test = [&](CDrawObjPropState* state) { found = found || StateTextJoinsProtected(*document, *state); };
  // Only the first state of each list counts at this point. A protected text join in a second
  // state matters only if that list's mode join is set, which brings in the whole list below.
  ForFirstStates(GetInactiveStateList(), 1, test);
  ForFirstStates(GetActiveStateList(), 1, test);
  if (!found && m_nInactiveModeJoin != 0) {
    found = document->IsProtectedJoin(kAnalog, m_nInactiveModeJoin) != FALSE;
    ForAllStates(GetInactiveStateList(), test);
  }
  if (!found && m_nActiveModeJoin != 0) {
    found = document->IsProtectedJoin(kAnalog, m_nActiveModeJoin) != FALSE;
    ForAllStates(GetActiveStateList(), test);
  }
  return found ? TRUE : FALSE;
}

BOOL CBorder::IsProtected() const {
  const CObjectProject* document = GetDocument();
  if (!document) return FALSE;
  bool found = false;
  auto test = [&](CDrawObjPropState* state) { found = found || StateTextJoinsProtected(*document, *state); };
  // A border's main join is not tested, only text joins and the inactive mode join. The active
  // list contributes its first state alone.
  ForFirstStates(GetInactiveStateList(), 1, test);
  ForFirstStates(GetActiveStateList(), 1, test);
  if (found) return TRUE;
  if (m_nInactiveModeJoin == 0) return FALSE;
  if (document->IsProtectedJoin(kAnalog, m_nInactiveModeJoin)) return TRUE;
  ForFirstStates(GetInactiveStateList(), m_nInactiveStateCount, test);
  return found ? TRUE : FALSE;
}

BOOL CSubObject::IsProtected() const {
  const CObjectProject* document = GetDocument();
  if (!document) return FALSE;
  // All four are digital joins, and a 0 is skipped as unset before the document is asked.
  for (int join : {GetMainJoin(), m_nShowJoin, m_nHideJoin, m_nToggleJoin})
    if (join != 0 && document->IsProtectedJoin(kDigital, join)) return TRUE;
  return FALSE;
}
