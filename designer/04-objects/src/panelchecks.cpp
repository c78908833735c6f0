// The panel-type change of the push button, the gauge and the slider: each
// kind adapts its states to the new panel, turns into the other class of
// its kind when the new panel knows only that one, or leaves a placeholder
// when it knows neither; the button and the slider gain or lose their
// highlighted (key-navigation) states with the panel's navigation.
#include <memory>

#include "qvcolorconv/colorconv.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objecthost.h"
#include "qvobjects/border.h"
#include "qvobjects/gauge.h"
#include "qvobjects/legend.h"
#include "qvobjects/kindsupport.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/pnl.h"

using qv::model::GaugeLikePropState;
using qv::objects::PanelChange;

namespace {

// These are the class ids that PageSupportsType is asked about. They come in pairs, one per class
// of a kind: button 1 and 20, gauge 6 and 18, slider 7 and 17.
constexpr int kTypeButton = 1;
constexpr int kTypeGauge = 6;
constexpr int kTypeSlider = 7;
constexpr int kTypePanelSlider = 17;
constexpr int kTypePanelGauge = 18;
constexpr int kTypePanelButton = 20;

// Packs the arguments of CheckPanelSupport for the replacement helpers. The strings and integers
// sit in a fixed order, new values first and old ones after, so swapping two integers here would
// compile unnoticed.
PanelChange ChangeOf(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth, int oldHeight,
                     int oldCode, const CString& oldType, int scaling) {
  PanelChange change;
  change.newWidth = newWidth;
  change.newHeight = newHeight;
  change.newCode = newCode;
  change.newType = newType;
  change.oldWidth = oldWidth;
  change.oldHeight = oldHeight;
  change.oldCode = oldCode;
  change.oldType = oldType;
  change.scaling = scaling;
  return change;
}

// Kinds 1 and 2 are the focus form and the exits form of key navigation. Callers compare against
// exactly 0 on the other side, so a change from kind 1 to kind 2 counts neither as a gain nor as a
// loss.
bool HasNavigation(int kind) { return kind == 1 || kind == 2; }

template <class F>
void ForEachState(CDrawObjPropStateList* list, F f) {
  if (!list) return;
  // GetNext moves pos on before f runs, so the step to the following record does not depend on
  // what f does to the current one.
  for (POSITION pos = list->GetHeadPosition(); pos;) f(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
}

// The highlighted lists and their current records go; the previews of
// the highlighted look are switched off.
void RemoveHighlightedLists(CDrawObj& object) {
  // The current-state pointers refer to records of the two lists, so they are cleared before the
  // lists are taken away; otherwise they would be left pointing at records that went with them.
  object.m_pCurrentHighlightedInactiveState = nullptr;
  object.m_pCurrentHighlightedActiveState = nullptr;
  object.SetHighlightedInactiveStateList(nullptr);
  object.SetHighlightedActiveStateList(nullptr);
  object.m_bHighlighted = 0;
}

// Creates just the lists that are absent, so highlighted states that already exist are kept. The
// argument tells the inactive list (0) from the active one (1).
void MakeHighlightedLists(CDrawObj& object) {
  if (!object.GetHighlightedInactiveStateList())
    object.SetHighlightedInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  if (!object.GetHighlightedActiveStateList())
    object.SetHighlightedActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

// The gauge values that follow the new panel in every inactive state of a
// gauge or slider: indicator colour, indirect text on a panel without
// feedback, fringe on panel code 1, and a line thicker than the object.
void AdaptGaugeStates(CDrawRect& object, const PanelChange& change, bool withTextValues) {
  // Feedback type 1 is treated as a panel without feedback throughout these checks; there the
  // states lose their indirect text.
  const bool noFeedback = pnlGetFeedbackTypeForPanel(change.newType.GetString()) == 1;
  // The height comes from the object's current position. Callers run the base class's
  // CheckPanelSupport first, so a size changed there is already counted.
  const int height = object.m_position.bottom - object.m_position.top;
  ForEachState(object.GetInactiveStateList(), [&](CDrawObjPropState* record) {
    // Records of another class are passed over, so the list may hold mixed states.
    auto* gauge = dynamic_cast<GaugeLikePropState*>(record);
    if (!gauge) return;
    clrConvertColor(change.newType.GetString(), &gauge->m_crIndicator, &gauge->m_wIndicatorFlag);
    // The older slider class passes false and stops here with its indicator colour converted; the
    // gauges and the panel slider go on to the text, fringe and line values.
    if (!withTextValues) return;
    if (noFeedback) gauge->SetIndirectTextFlag(FALSE);
    if (change.newCode == 1) gauge->SetFringe(0);
    // The line is cut to what fits inside the frame: with a height of 20, a frame of 2 and a line
    // of 30, it becomes 20 - 2 * 2 = 16. A line no thicker than the height is left alone.
    if (gauge->m_nBarOrLine == 1 && gauge->m_nLineThickness > height)
      gauge->m_nLineThickness = height - 2 * gauge->GetFrameThickness();
  });
}

}  // namespace

// ---- Push button ------------------------------------------------------------------------------

int CPushButton::CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth,
                                   int oldHeight, int oldCode, const CString& oldType, int scaling) {
  // The same order of choices serves the button, gauge and slider: stay as this class if the page
  // supports it, else turn into the other class of the kind, else leave a placeholder. The change
  // record is built up front because both replacements need it.
  const PanelChange change =
      ChangeOf(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  if (qv::objects::PageSupportsType(*this, kTypeButton)) {
    // The base step comes first, so the images are refreshed for the object as it stands after the
    // panel change.
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
    qv::objects::RefreshStateImagesForPanel(*this, 0);
    return 0;
  }
  if (qv::objects::PageSupportsType(*this, kTypePanelButton))
    return qv::objects::ReplaceByOtherClass(*this, std::make_unique<CPanelPushButton>(*this), change);
  // The flag is cleared before the replacement, so it is already set to unsupported when the
  // placeholder is made from this object.
  m_bSupported = 0;
  return qv::objects::ReplaceByPlaceholder(*this, change);
}

int CPanelPushButton::CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth,
                                        int oldHeight, int oldCode, const CString& oldType, int scaling) {
  const PanelChange change =
      ChangeOf(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  const int navigationNew = pnlGetNavigation(newType.GetString());
  const int navigationOld = pnlGetNavigation(oldType.GetString());
  // A gain needs an old kind of exactly 0 and a loss a new kind of exactly 0, so at most one of
  // the two is true.
  const bool gains = HasNavigation(navigationNew) && navigationOld == 0;
  const bool loses = HasNavigation(navigationOld) && navigationNew == 0;
  // Objects with a default effect skip the support test and are not replaced. Their states are not
  // converted one by one either; they follow only the navigation change and the panel-type rules.
  if (GetDefaultEffect()) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
    // FALSE leaves the navigation name as it is; the full path below asks for a new one.
    if (gains) GainHighlightedStates(FALSE);
    if (loses) RemoveHighlightedLists(*this);
    AdaptStatesToPanelType(newType);
    return 0;
  }
  // GetDefaultEffect has been ruled out by now, so this test may replace the object. Nothing in
  // the method touches the object after either replacement returns.
  if (!qv::objects::PageSupportsType(*this, GetClassID())) {
    if (qv::objects::PageSupportsType(*this, kTypeButton))
      return qv::objects::ReplaceByOtherClass(*this, std::make_unique<CPushButton>(*this), change);
    m_bSupported = 0;
    return qv::objects::ReplaceByPlaceholder(*this, change);
  }
  const bool noFeedback = pnlGetFeedbackTypeForPanel(newType.GetString()) == 1;
  // The base class has to finish before the loop, which then converts styles and texts state by
  // state.
  CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  const BOOL png = pnlIsSupportPNGFormatForPanel(newType.GetString());
  // The first pass handles the inactive states and the second the active ones; highlighted states
  // are not visited here.
  for (int active = 0; active < 2; ++active) {
    CDrawObjPropStateList* list = active ? GetActiveStateList() : GetInactiveStateList();
    // The style conversion takes the style of state 0 as its sample, or 0 when that side has no
    // such state.
    CDrawObjPropState* first = active ? GetActivePropState(0) : GetInactivePropState(0);
    ConvertStylesForPanelType(oldType, newType, GetShape(), GetStyle(), first ? first->GetStyle() : 0, active);
    ForEachState(list, [&](CDrawObjPropState* state) {
      if (noFeedback) state->SetIndirectTextFlag(FALSE);
      if (newCode == 1) state->SetFringe(0);
      // On panel code 8 a panel without PNG support loses the face colour flag of every state
      // visited. With PNG support the face flag stays, and states whose image name is a PNG file
      // get back colour flag 2 instead.
      if (newCode == 8) {
        if (!png)
          state->SetFaceColorFlag(0);
        else if (qv::objects::IsPngFileName(state->GetImageName()))
          state->SetBackColorFlag(2);
      }
      // The text gets both page sizes, both panel types and the scaling mode, because the
      // conversion depends on the old panel as well as the new one.
      state->TextDisplay().ConvertForPanel(newWidth, newHeight, newType, oldWidth, oldHeight, oldType, scaling,
                                           GetDocument());
    });
  }
  qv::objects::RefreshStateImagesForPanel(*this, 0, oldType, newType);
  // The images of transparent states follow the colour depth of the new
  // panel.
  ConvertStateImageDepths(oldType, newType);
  AdaptStatesToPanelType(newType);
  // Panel code 5 does not keep the page flip "Return"; it is replaced by "None", while other flips
  // stay.
  if (newCode == 5 && m_strPageFlip == "Return") m_strPageFlip = "None";
  // This waits until the inactive and active states are converted, because the highlighted states
  // are built from their modes and brought in line with their looks. Done earlier, they would take
  // over values meant for the old panel.
  if (gains) GainHighlightedStates(TRUE);
  if (loses) RemoveHighlightedLists(*this);
  // Only the plain and active looks were converted above (their fonts
  // scaled with the page): a button that keeps its states in step brings
  // its highlighted looks after them, as a newly gained highlight does.
  if (!gains && !loses) OnPropertyChanged(7);
  return 0;
}

void CPanelPushButton::GainHighlightedStates(BOOL newName) {
  // The lists must exist before states can be added to them. The state of mode 0 is made first on
  // both sides, then one for each further mode.
  MakeHighlightedLists(*this);
  // Without a page no unique name can be made, so the button then keeps the name it has.
  if (newName) {
    if (CObjectPage* page = GetPageItem()) AssignNavigationName(page->MakeUniqueNavigationName(CString()));
  }
  CanAddHighlightedInactiveState(0);
  // The current pointer was cleared when highlighting was lost, or was not set yet, so it is
  // pointed at the new state of key 0.
  m_pCurrentHighlightedInactiveState = qv::objects::StateOfKey(GetHighlightedInactiveStateList(), 0);
  CanAddHighlightedActiveState(0);
  m_pCurrentHighlightedActiveState = qv::objects::StateOfKey(GetHighlightedActiveStateList(), 0);
  // The modes come from the plain list of the same side: inactive modes 0, 1 and 2 lead to
  // highlighted-inactive states 0, 1 and 2. Mode 0 is skipped as it was added above.
  ForEachState(GetInactiveStateList(), [&](CDrawObjPropState* state) {
    if (state->GetMode() != 0) CanAddHighlightedInactiveState(state->GetMode());
  });
  ForEachState(GetActiveStateList(), [&](CDrawObjPropState* state) {
    if (state->GetMode() != 0) CanAddHighlightedActiveState(state->GetMode());
  });
  // Comes last, when all highlighted states exist, so that the update reaches every one of them.
  OnPropertyChanged(7);
}

// Works on state 0 of each side alone. A state of another class becomes null through the cast, and
// the copying below is then left out.
void CPanelPushButton::AdaptStatesToPanelType(const CString& newType) {
  auto* inactive = dynamic_cast<CButtonPropState*>(GetInactivePropState(0));
  auto* active = dynamic_cast<CButtonPropState*>(GetActivePropState(0));
  qv::objects::WithPanelType(newType, [&](const qvpanelcaps::PanelRef& panel) {
    const int code = panel.GetPanelCode();
    // Panel code 1 has the active look follow the inactive one, so the active state's own frame,
    // image, text and join values are overwritten here.
    if (code == 1 && inactive && active) {
      active->SetFrameWidth(inactive->GetFrameWidth());
      // The colours copied depend on the button's style: style 1 takes over the face colour,
      // styles 2 and 3 the frame colour. Other styles leave the active colours as they were.
      if (m_nStyle == 1) {
        active->SetFaceColor(inactive->GetFaceColor());
        active->SetFaceColorFlag(inactive->GetFaceColorFlag());
      }
      if (m_nStyle == 2 || m_nStyle == 3) {
        active->SetFrameColor(inactive->GetFrameColor());
        active->SetFrameColorFlag(inactive->GetFrameColorFlag());
      }
      active->SetCompressed(inactive->IsCompressed());
      active->SetGraphicSector(inactive->GetGraphicSector());
      active->SetImageOffsetX(inactive->GetImageOffsetX());
      active->SetImageOffsetY(inactive->GetImageOffsetY());
      active->SetGraphicsMode(inactive->GetGraphicsMode());
      active->SetImageWidth(inactive->GetImageWidth());
      active->SetImageHeight(inactive->GetImageHeight());
      // The inside-frame value is the one setting that can travel the other way: size base 0
      // copies inactive to active, size base 1 active to inactive, and any other value leaves both
      // alone.
      if (m_nSizeBase == 0)
        active->SetInsideFrame(inactive->IsInsideFrame());
      else if (m_nSizeBase == 1)
        inactive->SetInsideFrame(active->IsInsideFrame());
      active->TextDisplay().m_strText = inactive->TextDisplay().m_strText;
      active->TextDisplay().m_font = inactive->TextDisplay().m_font;
      // The fringe is not copied but switched off, whatever the inactive state has.
      active->SetFringe(0);
      active->TextDisplay().m_nTextJustify = inactive->TextDisplay().m_nTextJustify;
      active->SetIndirectTextFlag(inactive->GetIndirectTextFlag());
      active->SetIndirectTextJoin(inactive->GetIndirectTextJoin());
    }
    // This stands outside the code 1 block, so it runs for every panel type and even without
    // states: the link jump survives on codes 2 and 4 and is cleared elsewhere.
    if (code != 4 && code != 2) m_bJumpToLink = 0;
  });
}

// ---- Gauge ---------------------------------------------------------------------------------------

CGauge::CGauge(CPanelGauge& panel) : CGauge() {
  // The delegated default constructor has finished before the conversion starts, so the callback
  // that makes states works on a complete CGauge. The panel gauge's values are then carried over
  // into this object.
  qv::objects::ConvertGaugeObject(
      panel, *this, [this] { return NewState(0); }, qv::objects::kConvertKey);
}

int CGauge::CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth,
                              int oldHeight, int oldCode, const CString& oldType, int scaling) {
  const PanelChange change =
      ChangeOf(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  // GetClassID is asked here and not the constant for the gauge, because CPanelGauge runs this
  // same method on itself after its own support test.
  if (qv::objects::PageSupportsType(*this, GetClassID())) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
    // The gauge passes true and so takes the text, fringe and line rules as well as the indicator
    // colour.
    AdaptGaugeStates(*this, change, true);
    return 0;
  }
  if (qv::objects::PageSupportsType(*this, kTypePanelGauge))
    return qv::objects::ReplaceByOtherClass(*this, std::make_unique<CPanelGauge>(*this), change);
  m_bSupported = 0;
  return qv::objects::ReplaceByPlaceholder(*this, change);
}

int CPanelGauge::CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth,
                                   int oldHeight, int oldCode, const CString& oldType, int scaling) {
  const PanelChange change =
      ChangeOf(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  // A gauge with a default effect is resized by the base class and nothing more; its states keep
  // their colours and text values.
  if (GetDefaultEffect()) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
    return 0;
  }
  if (qv::objects::PageSupportsType(*this, kTypePanelGauge)) {
    // The gauge's own step does the base work and the state values, so only the images are left to
    // do, once for the inactive and once for the active states.
    CGauge::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
    qv::objects::RefreshStateImagesForPanel(*this, 0);
    qv::objects::RefreshStateImagesForPanel(*this, 1);
    return 0;
  }
  if (qv::objects::PageSupportsType(*this, kTypeGauge))
    return qv::objects::ReplaceByOtherClass(*this, std::make_unique<CGauge>(*this), change);
  m_bSupported = 0;
  return qv::objects::ReplaceByPlaceholder(*this, change);
}

// ---- Sliders ---------------------------------------------------------------------------------------

CSlider::CSlider(CPanelSlider& panel) : CSlider() {
  // Each new record is a CSliderPropState of kind 0 that belongs to this slider. The flags pick
  // the extra steps of the shared gauge conversion; the opposite direction, below, passes
  // kConvertToPanelLine where this one has kConvertKey.
  qv::objects::ConvertGaugeObject(
      panel, *this, [this] { return new CSliderPropState(this, 0); },
      qv::objects::kConvertKey | qv::objects::kConvertFrameContrast);
}

int CSlider::CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth,
                               int oldHeight, int oldCode, const CString& oldType, int scaling) {
  const PanelChange change =
      ChangeOf(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  if (qv::objects::PageSupportsType(*this, kTypeSlider)) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
    // With false just the indicator colour is converted; indirect text, fringe and line thickness
    // stay as they are.
    AdaptGaugeStates(*this, change, false);
    return 0;
  }
  if (qv::objects::PageSupportsType(*this, kTypePanelSlider))
    return qv::objects::ReplaceByOtherClass(*this, std::make_unique<CPanelSlider>(*this), change);
  m_bSupported = 0;
  return qv::objects::ReplaceByPlaceholder(*this, change);
}

CPanelSlider::CPanelSlider(CSlider& older) : CPanelSlider() {
  qv::objects::ConvertGaugeObject(
      older, *this, [this] { return new CSliderPropState(this, 0); },
      qv::objects::kConvertFrameContrast | qv::objects::kConvertToPanelLine);
}

int CPanelSlider::CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth,
                                    int oldHeight, int oldCode, const CString& oldType, int scaling) {
  const PanelChange change =
      ChangeOf(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  const int navigationNew = pnlGetNavigation(newType.GetString());
  const int navigationOld = pnlGetNavigation(oldType.GetString());
  const bool gains = HasNavigation(navigationNew) && navigationOld == 0;
  const bool loses = HasNavigation(navigationOld) && navigationNew == 0;
  // Shared by the default-effect path and the full path, which differ only in whether a gained
  // navigation also brings a new name.
  auto navigationChange = [&](BOOL newName) {
    if (gains) GainHighlightedStates(newName);
    // Losing navigation also drops the default-focus option, which has no use once the slider
    // cannot be reached by keys.
    if (loses) {
      RemoveHighlightedLists(*this);
      m_nOptionK = 0;  // the default-focus option
    }
  };
  // As with the button, no support test and no state conversion happen here, and the navigation
  // name is kept.
  if (GetDefaultEffect()) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
    navigationChange(FALSE);
    return 0;
  }
  if (!qv::objects::PageSupportsType(*this, GetClassID())) {
    if (qv::objects::PageSupportsType(*this, kTypeSlider))
      return qv::objects::ReplaceByOtherClass(*this, std::make_unique<CSlider>(*this), change);
    m_bSupported = 0;
    return qv::objects::ReplaceByPlaceholder(*this, change);
  }
  CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  // The line rule compares with the object's height, so the base class must have scaled the
  // position first.
  AdaptGaugeStates(*this, change, true);
  qv::objects::RefreshStateImagesForPanel(*this, 0);
  qv::objects::RefreshStateImagesForPanel(*this, 1);
  // Kept for last so that the highlighted states are made from states already adapted to the new
  // panel. Unlike the button, the slider does nothing here when navigation is neither gained nor
  // lost.
  navigationChange(TRUE);
  return 0;
}

void CPanelSlider::GainHighlightedStates(BOOL newName) {
  MakeHighlightedLists(*this);
  // Mode 0 is added to both lists before the walk below, which therefore passes over it.
  CanAddHighlightedInactiveState(0);
  m_pCurrentHighlightedInactiveState = qv::objects::StateOfKey(GetHighlightedInactiveStateList(), 0);
  CanAddHighlightedActiveState(0);
  m_pCurrentHighlightedActiveState = qv::objects::StateOfKey(GetHighlightedActiveStateList(), 0);
  if (newName) {
    if (CObjectPage* page = GetPageItem()) AssignNavigationName(page->MakeUniqueNavigationName(CString()));
  }
  // The highlighted-active list, too, gets a state per mode: the slider's
  // record keeps as many highlighted-active states as it has modes, and an
  // older file holds them so.
  ForEachState(GetInactiveStateList(), [&](CDrawObjPropState* state) {
    // One walk over the inactive list feeds both highlighted lists: inactive modes 0, 1 and 2 give
    // three highlighted-inactive and three highlighted-active states. The button takes the second
    // group from its active list instead.
    if (state->GetMode() == 0) return;
    CanAddHighlightedInactiveState(state->GetMode());
    CanAddHighlightedActiveState(state->GetMode());
  });
  OnPropertyChanged(7);
}

// ---- Legend, border, subpage reference ----------------------------------------------------------

int CLegend::CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth,
                               int oldHeight, int oldCode, const CString& oldType, int scaling) {
  // A legend with a default effect is resized and gets the panel code 1 rules, but its styles,
  // texts and images are not converted.
  if (GetDefaultEffect()) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
    AdaptStatesToPanelType(newType);
    return 0;
  }
  const PanelChange change =
      ChangeOf(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  // The legend has no second class to turn into, so an unsupported one goes straight to a
  // placeholder, before any of its states are changed.
  if (!qv::objects::PageSupportsType(*this, GetClassID())) return qv::objects::ReplaceByPlaceholder(*this, change);
  const bool noFeedback = pnlGetFeedbackTypeForPanel(newType.GetString()) == 1;
  CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  for (int active = 0; active < 2; ++active) {
    // State 0 of the side gives the style to convert from; a side without states passes 0.
    CDrawObjPropState* first = active ? GetActivePropState(0) : GetInactivePropState(0);
    ConvertStylesForPanelType(oldType, newType, GetShape(), GetStyle(), first ? first->GetStyle() : 0, active);
    ForEachState(active ? GetActiveStateList() : GetInactiveStateList(), [&](CDrawObjPropState* state) {
      if (noFeedback) state->SetIndirectTextFlag(FALSE);
      if (newCode == 1) state->SetFringe(0);
      state->TextDisplay().ConvertForPanel(newWidth, newHeight, newType, oldWidth, oldHeight, oldType, scaling,
                                           GetDocument());
      // Texts of mode 3 on panel code 1 are emptied (the inactive ones).
      if (!active && scaling == 3 && newCode == 1) state->TextDisplay().m_strText.Empty();
    });
  }
  // Both panel types are handed over, and the image depths are converted after this refresh, in
  // the same order as for the button.
  qv::objects::RefreshStateImagesForPanel(*this, 0, oldType, newType);
  ConvertStateImageDepths(oldType, newType);
  AdaptStatesToPanelType(newType);
  return 0;
}

void CLegend::AdaptStatesToPanelType(const CString& panelType) {
  qv::objects::WithPanelType(panelType, [this](const qvpanelcaps::PanelRef& panel) {
    // Other panel codes leave the active look independent. For code 1 the legend copies face and
    // frame colours whatever its style, where the button chooses by style.
    if (panel.GetPanelCode() != 1) return;
    CDrawObjPropState* inactive = GetInactivePropState(0);
    CDrawObjPropState* active = GetActivePropState(0);
    // Both states are needed as source and target; if either is absent nothing is copied.
    if (!inactive || !active) return;
    active->SetFrameWidth(inactive->GetFrameWidth());
    active->SetFaceColor(inactive->GetFaceColor());
    active->SetFaceColorFlag(inactive->GetFaceColorFlag());
    active->SetFrameColor(inactive->GetFrameColor());
    active->SetFrameColorFlag(inactive->GetFrameColorFlag());
    active->SetFringe(0);
  });
}

int CBorder::CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth,
                               int oldHeight, int oldCode, const CString& oldType, int scaling) {
  if (GetDefaultEffect()) {
    CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
    return 0;
  }
  // Support is asked before the shape is touched, but acted on only after the title adjustment, so
  // a placeholder too is made from the adjusted border.
  const bool supported = qv::objects::PageSupportsType(*this, GetClassID());
  if (qvpanelcaps::PanelRef(newType).HasPageTitle()) {
    SetShape(0);
    // Styles 1 and 3 go back to 0 just for a first state of mode 0; style 2 and the states of
    // further modes are left alone.
    CDrawObjPropState* first = GetInactivePropState(0);
    if (first && first->GetMode() == 0 && (first->GetStyle() == 1 || first->GetStyle() == 3)) first->SetStyle(0);
  }
  const PanelChange change =
      ChangeOf(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  if (!supported) return qv::objects::ReplaceByPlaceholder(*this, change);
  const bool noFeedback = pnlGetFeedbackTypeForPanel(newType.GetString()) == 1;
  CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  // Fetched again because the base class's step has run since the first lookup.
  CDrawObjPropState* first = GetInactivePropState(0);
  // Only the inactive side is converted for a border, hence the fixed FALSE.
  ConvertStylesForPanelType(oldType, newType, GetShape(), GetStyle(), first ? first->GetStyle() : 0, FALSE);
  ForEachState(GetInactiveStateList(), [&](CDrawObjPropState* state) {
    if (noFeedback) state->SetIndirectTextFlag(FALSE);
    if (newCode == 1) {
      // On panel code 1 the fringe goes from states with indirect text alone. Where there is no
      // feedback the flag was cleared just above, so those states keep their fringe; the fringe
      // colour is reset in both cases.
      if (state->GetIndirectTextFlag()) state->SetFringe(0);
      state->SetFringeColor(0);
    }
    if (newCode == 8) state->SetFaceColorFlag(0);
    state->TextDisplay().ConvertForPanel(newWidth, newHeight, newType, oldWidth, oldHeight, oldType, scaling,
                                         GetDocument());
  });
  return 0;
}

int CSubObject::CheckPanelSupport(int newWidth, int newHeight, int newCode, const CString& newType, int oldWidth,
                                  int oldHeight, int oldCode, const CString& oldType, int scaling) {
  // There is no exception for default effects here: an unsupported reference is replaced in every
  // case.
  if (!qv::objects::PageSupportsType(*this, GetClassID())) {
    const PanelChange change =
        ChangeOf(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
    return qv::objects::ReplaceByPlaceholder(*this, change);
  }
  CDrawRect::CheckPanelSupport(newWidth, newHeight, newCode, newType, oldWidth, oldHeight, oldCode, oldType, scaling);
  // A panel that gains key navigation names the reference after its subpage.
  const int kindBefore = pnlGetNavigation(oldType);
  const int kindNow = pnlGetNavigation(newType);
  // Going from kind 1 to kind 2 or back keeps the existing name; just a step up from 0 makes a
  // default one.
  if ((kindNow == 1 || kindNow == 2) && kindBefore == 0) MakeDefaultNavigationName();
  return 0;
}
