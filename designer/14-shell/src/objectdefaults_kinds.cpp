// The values of the defaults file that only particular kinds of page object
// hold: the clock's and timer's formats, the numeric displays' digits and
// symbols, the gauges' and sliders' bar or line, the border styles, the
// video windows' presets, the image's and animation's picture settings and
// the subpage reference's mode. Each is reached on the object class or the
// state class that keeps it; a role the object does not keep is left to
// the roles every object has.
#include <memory>

#include "qvmodel/drawobj.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/propstate.h"
#include "qvmodel/textstates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/border.h"
#include "qvobjects/panelimage.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvobjects/video.h"
#include "qvshell/objectdefaults.h"

namespace qv::shell {

namespace {

using H = DefaultsHolder;
using R = DefaultsRole;

// A value of a record, reached by reference so that one table serves both
// reading and writing.
int* StateField(CDrawObjPropState* state, R role) {
  if (!state) return nullptr;
  if (auto* s = dynamic_cast<CClockPropState*>(state)) {
    if (role == R::kTimeFormat) return &s->m_b24Hour;
    if (role == R::kBlinking) return &s->m_bFlashingColon;
  }
  if (auto* s = dynamic_cast<CTimePropState*>(state); s && role == R::kTimerFormat) return &s->m_nTimeFormat;
  if (auto* s = dynamic_cast<CDigitalGaugePropState*>(state)) {
    if (role == R::kDigits) return &s->m_nDigits;
    if (role == R::kDecimalPos) return &s->m_nDecimalPosition;
  }
  if (auto* s = dynamic_cast<CHexGaugePropState*>(state)) {
    if (role == R::kHexDecimal) return &s->m_nHexDigits;
    if (role == R::kPrefix) return &s->m_bPrefix0x;
    if (role == R::kSuffix) return &s->m_bSuffixH;
  }
  if (auto* s = dynamic_cast<CPercentPropState*>(state)) {
    if (role == R::kRange) return &s->m_nRange;
    if (role == R::kPrecision) return &s->m_nDecimalDigits;
    if (role == R::kSymbol) return &s->m_bShowSymbol;
  }
  if (auto* s = dynamic_cast<qv::model::GaugeLikePropState*>(state)) {
    switch (role) {
      case R::kGaugeType: return &s->m_nBarOrLine;
      case R::kDimension: return &s->m_nLineStyle;
      case R::kLineThickness: return &s->m_nLineThickness;
      case R::kLineDirection: return &s->m_nLineOrientation;
      case R::kPolarity: return &s->m_nBarFillDirection;
      case R::kDirection: return &s->m_nDirection;
      default: break;
    }
  }
  if (auto* s = dynamic_cast<CImagePropState*>(state); s && role == R::kStretch) return &s->m_bStretch;
  return nullptr;
}

int* ObjectField(CDrawObj& object, R role) {
  switch (role) {
    case R::kShowActive: return &object.m_bShowsActive;
    case R::kSyncStates: return &object.m_bSyncStates;
    default: break;
  }
  if (auto* o = dynamic_cast<CPushButton*>(&object); o && role == R::kSizeBase) return &o->m_nSizeBase;
  if (auto* o = dynamic_cast<CLine*>(&object); o && role == R::kLineWidth) return &o->m_nLineThickness;
  if (auto* o = dynamic_cast<CVideo*>(&object)) {
    switch (role) {
      case R::kVideoInput: return &o->m_nDefInput;
      case R::kSizePreset: return &o->m_nSizePreset;
      case R::kAspectPreset: return &o->m_nAspectPreset;
      case R::kTouchAndGrow: return &o->m_bTouchAndGrow;
      default: break;
    }
  }
  if (auto* o = dynamic_cast<CRGBVideo*>(&object)) {
    switch (role) {
      case R::kSizePreset: return &o->m_nSizePreset;
      case R::kKeepAspect: return &o->m_nAspectPreset;
      case R::kPreset: return &o->m_nRGBPreset;
      case R::kDisplayMode: return &o->m_nResizeMode;
      case R::kPercentX: return &o->m_ptCropPercent.x;
      case R::kPercentY: return &o->m_ptCropPercent.y;
      case R::kOffsetX: return &o->m_ptOffset.x;
      case R::kOffsetY: return &o->m_ptOffset.y;
      default: break;
    }
  }
  if (auto* o = dynamic_cast<CPanelImage*>(&object)) {
    if (role == R::kKeepAspect) return &o->m_bKeepAspectOnResize;
    if (role == R::kCompression) return &o->m_bCompressed;
  }
  if (auto* o = dynamic_cast<CAnimatedObject*>(&object)) {
    switch (role) {
      case R::kKeepAspect: return &o->m_bKeepAspectRatio;
      case R::kDither: return &o->m_bDither;
      case R::kDitherMode: return &o->m_nDitherStyle;
      default: break;
    }
  }
  if (auto* o = dynamic_cast<CSubObject*>(&object)) {
    if (role == R::kMode) return &o->m_nMode;
    if (role == R::kVisible) return &o->m_bVisible;
  }
  return nullptr;
}

// The stretch flag of an animation is its picture size mode: 0 keeps the
// picture's own size, 2 stretches it to the object.
constexpr int kAnimationStretchMode = 2;

}  // namespace

CKindDefaultsTarget::CKindDefaultsTarget(CDrawObj& object) : CDrawObjDefaultsTarget(object), m_kindObject(object) {}

CDrawObjPropState* CKindDefaultsTarget::KindState(DefaultsHolder holder) const {
  if (holder == H::kInactive) return m_kindObject.GetInactivePropState(0);
  if (holder == H::kActive) return m_kindObject.GetActivePropState(0);
  return nullptr;
}

bool CKindDefaultsTarget::HasOwnValue(DefaultsHolder holder, DefaultsRole role) const {
  if (holder == H::kObject) {
    if (role == R::kBorderStyle || role == R::kWidth || role == R::kHeight) return true;
    if (role == R::kStretch) return dynamic_cast<CAnimatedObject*>(&m_kindObject) != nullptr;
    return ObjectField(m_kindObject, role) != nullptr;
  }
  CDrawObjPropState* state = KindState(holder);
  if (!state) return false;
  if (role == R::kMultiBorderStyle || role == R::kBleedColor) return true;
  return StateField(state, role) != nullptr;
}

bool CKindDefaultsTarget::HasValue(DefaultsHolder holder, DefaultsRole role) const {
  return HasOwnValue(holder, role) || CDrawObjDefaultsTarget::HasValue(holder, role);
}

long CKindDefaultsTarget::GetValue(DefaultsHolder holder, DefaultsRole role) const {
  if (!HasOwnValue(holder, role)) return CDrawObjDefaultsTarget::GetValue(holder, role);
  if (holder == H::kObject) {
    switch (role) {
      case R::kBorderStyle: return m_kindObject.GetStyle();
      case R::kWidth: return m_kindObject.GetPosition().Width();
      case R::kHeight: return m_kindObject.GetPosition().Height();
      case R::kStretch: return dynamic_cast<CAnimatedObject&>(m_kindObject).m_nImageSizeMode != 0 ? 1 : 0;
      default: return *ObjectField(m_kindObject, role);
    }
  }
  CDrawObjPropState* state = KindState(holder);
  if (role == R::kMultiBorderStyle) return state->GetStyle();
  if (role == R::kBleedColor) return static_cast<long>(state->GetTransparentColor());
  return *StateField(state, role);
}

void CKindDefaultsTarget::SetValue(DefaultsHolder holder, DefaultsRole role, long value) {
  if (!HasOwnValue(holder, role)) {
    CDrawObjDefaultsTarget::SetValue(holder, role, value);
    return;
  }
  const int v = static_cast<int>(value);
  if (holder == H::kObject) {
    switch (role) {
      case R::kBorderStyle: m_kindObject.SetStyle(v); break;
      case R::kWidth:
      case R::kHeight: break;  // written from the window's rectangle, never read back
      case R::kStretch:
        dynamic_cast<CAnimatedObject&>(m_kindObject).m_nImageSizeMode = v ? kAnimationStretchMode : 0;
        break;
      default: *ObjectField(m_kindObject, role) = v; break;
    }
    return;
  }
  CDrawObjPropState* state = KindState(holder);
  if (role == R::kMultiBorderStyle)
    state->SetStyle(v);
  else if (role == R::kBleedColor)
    state->SetTransparentColor(static_cast<COLORREF>(value));
  else
    *StateField(state, role) = v;
}

void CKindDefaultsTarget::ApplySizePreset() {
  if (auto* video = dynamic_cast<CVideo*>(&m_kindObject)) video->ApplySizePreset();
}

}  // namespace qv::shell
