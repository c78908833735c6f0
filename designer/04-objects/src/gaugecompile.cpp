// The compile steps of the panel gauge and the panel slider.
#include <memory>

#include "navigationfill.h"
#include "qvobjects/kindsupport.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/panelstates.h"
#include "qvmodel/gaugestates.h"
#include "qvobjects/gauge.h"
#include "qvobjects/objectsupport.h"
#include "qvpanelcaps/pnl.h"

using qv::model::GaugeLikePropState;
using namespace qv::objects;

namespace {

// The face (part 0) and indicator (part 1) pictures of a state: every
// setter runs whether the part has a picture or not. The record is left
// with its indicator picture selected.
void FillGaugeImages(CPanelGaugeBaseState& target, GaugeLikePropState& record, CDrawRect& object) {
  // The record's getters take no part number. SelectImage decides which picture they answer for,
  // so it has to run before the first read of each round. The reads common to both parts come
  // first, then one branch hands them to the face setters or to the indicator setters.
  for (int part = 0; part < 2; ++part) {
    record.SelectImage(part);
    CString name;
    int unusedA = 0, unusedB = 0;
    // The image pointer goes on to the target unchecked, also when the part has no picture. The
    // name comes back through the reference argument, and the two trailing integers are out values
    // that nothing here reads.
    CImageResource* image = object.GetStateImageForCompile(&record, name, unusedA, unusedB);
    CRect position;
    record.GetImagePosition(position);
    int x = record.GetImageOffsetX();
    int y = record.GetImageOffsetY();
    // The offsets are passed as variables so that the frame adjustment can change them. It has to
    // stay ahead of the offset setters in both branches, or those would get the record's raw
    // offsets.
    object.AdjustImageOffsetForFrame(&record, x, y);
    const auto justify = static_cast<JUSTIFICATION>(record.GetGraphicSector());
    const int alpha = record.GetFaceAlpha();
    if (part == 0) {
      target.SetFaceImageJustify(justify);
      target.SetFaceImageCompressed(record.IsCompressed());
      target.SetFaceImageName(name.GetString());
      target.SetFaceImageRes(image);
      target.SetFaceImagePosition(position);
      target.SetFace16BitsGraphic(record.Is16BitsGraphic());
      target.SetFaceColorBackground(AdjustColorForPanel(object.GetPanel(), record.GetBackColor()));
      target.SetFaceColorForeground(AdjustColorForPanel(object.GetPanel(), record.GetForeColor()));
      target.SetFaceColorFlagBackground(record.GetBackColorFlag());
      target.SetFaceColorFlagForeground(record.GetForeColorFlag());
      target.SetGaugeAlphaValue(alpha);
      target.SetFaceTransparentColor(record.GetTransparentColor());
      target.SetFaceTransparentColorFlag(record.IsTransparent() ? 1 : 0);
      target.SetFaceImageLockWidth(record.GetImageWidth());
      target.SetFaceImageLockHeight(record.GetImageHeight());
      target.SetFaceImageType(record.GetGraphicsMode());
      target.SetFaceImageXOffset(x);
      target.SetFaceImageYOffset(y);
      target.SetFaceDither(record.IsDither());
      target.SetFaceDitherStyle(static_cast<unsigned long>(record.GetDitherStyle()));
    } else {
      target.SetIndicatorImageJustify(justify);
      target.SetIndicatorImageCompressed(record.IsCompressed());
      target.SetIndicatorImageName(name.GetString());
      target.SetIndicatorImageRes(image);
      target.SetIndicatorImagePosition(position);
      target.SetIndicatorImageLockWidth(record.GetImageWidth());
      target.SetIndicatorImageLockHeight(record.GetImageHeight());
      target.SetIndicatorImageType(record.GetGraphicsMode());
      // The indicator has a 16-bit flag of its own in the record, while the face asks
      // Is16BitsGraphic.
      target.SetIndicator16BitsGraphic(record.m_bIndicator16Bit);
      target.SetIndicatorImageXOffset(x);
      target.SetIndicatorImageYOffset(y);
      target.SetIndicatorColorBackground(AdjustColorForPanel(object.GetPanel(), record.GetBackColor()));
      target.SetIndicatorColorForeground(AdjustColorForPanel(object.GetPanel(), record.GetForeColor()));
      // FillGaugeState has set this value already. It calls this function last, so the alpha read
      // with the indicator selected is the one that stays.
      target.SetIndicatorAlphaValue(alpha);
      target.SetIndicatorColorFlagBackground(record.GetBackColorFlag());
      target.SetIndicatorColorFlagForeground(record.GetForeColorFlag());
      target.SetIndicatorDither(record.IsDither());
      target.SetIndicatorDitherStyle(static_cast<unsigned long>(record.GetDitherStyle()));
      target.SetIndicatorTransparentColor(record.GetTransparentColor());
      target.SetIndicatorTransparentColorFlag(record.IsTransparent() ? 1 : 0);
    }
  }
}

// The values of one state pass: the gauge's inactive pass, and the
// slider's inactive, highlighted-inactive and highlighted-active passes.
struct GaugePass {
  // Handed to FillTextValues together with the state index.
  const char* label;
  // Decides two things in FillGaugeState: the indicator colour goes out unadjusted, and the text
  // fringe gets an alpha value.
  bool slider;
  // The face colour as the designer chose it, beside the adjusted gauge
  // colour.
  bool plainFaceColor;
  // Compiler type 1 shows no fringe (the inactive passes).
  bool fringeFollowsCompiler;
  // The slider's inactive pass on an analog join of 17000 or more of
  // compiler type 5: signed feedback whatever the record says.
  bool forceSigned;
};

// Copies one look from the record to its compiled state. What differs between the gauge and the
// slider, or between passes, comes in through pass, so a new difference belongs there. The
// textFits flag is the caller's and is carried from one state to the next.
void FillGaugeState(CPanelGaugeBaseState& target, GaugeLikePropState& record, CDrawRect& object, int index,
                    int compilerType, const GaugePass& pass, int& textFits) {
  target.SetFrameColor(AdjustColorForPanel(object.GetPanel(), record.GetFrameColor()));
  target.SetFrameColorFlag(record.GetFrameColorFlag());
  target.SetGaugeColor(AdjustColorForPanel(object.GetPanel(), record.GetFaceColor()));
  target.SetGaugeColorFlag(record.GetFaceColorFlag());
  // With forceSigned a record that says 0 still goes out as 1; otherwise the record's own value is
  // used.
  target.SetSignedFeedbackFlag(pass.forceSigned ? 1 : record.GetSignedFeedback());
  // Both colours come from the same record field: the gauge colour above is adjusted for the
  // panel, this one is not. When the flag is off, the target's face colour is left as it was.
  if (pass.plainFaceColor) {
    target.SetFaceColor(record.GetFaceColor());
    target.SetFaceColorFlag(record.GetFaceColorFlag());
  }
  // The slider's indicator colour goes out as the designer chose it.
  target.SetIndicatorColor(pass.slider ? record.m_crIndicator
                                       : AdjustColorForPanel(object.GetPanel(), record.m_crIndicator));
  target.SetIndicatorColorFlag(record.m_wIndicatorFlag);
  target.SetFrame(record.GetFrameThickness());
  target.SetTranslucent(record.GetTranslucency());
  target.SetBarOrLine(record.m_nBarOrLine);
  target.SetBarFillDirection(record.m_nBarFillDirection);
  target.SetLineStyle(record.m_nLineStyle);
  target.SetLineThickness(record.m_nLineThickness);
  target.SetLineOrientation(record.m_nLineOrientation);
  target.SetMode(record.GetMode());
  target.SetFrameStyle(record.GetFrameStyle());
  target.SetFrameContrast(record.GetFrameStyleContrast());
  // One opacity value of the record serves the frame, the text, the indicator and the face, and on
  // a slider the text fringe too.
  const int alpha = record.GetFaceAlpha();
  target.SetFrameAlphaValue(alpha);
  target.SetTextAlphaValue(alpha);
  target.SetIndicatorAlphaValue(alpha);
  target.SetFaceAlphaValue(alpha);
  if (pass.slider) target.SetTextFringeAlphaValue(alpha);
  target.SetTextColor(AdjustColorForPanel(object.GetPanel(), record.TextDisplay().m_crTextColor));
  target.SetTextColorFlag(record.TextDisplay().m_wTextColorFlag);
  CheckTextFit(object, record, 0, index, textFits);
  target.SetIndirectText(record.GetIndirectTextFlag());
  target.SetIndirectTextJoin(record.GetIndirectTextJoin());
  // The cursor join travels in the record's second-state option, so a change to that option
  // changes the cursor join as well.
  target.SetCursorJoin(record.GetSecondStateOption());
  FillTextValues(target, record, compilerType, pass.fringeFollowsCompiler, true, pass.label, index, object);
  // Kept last because it moves the record's image selection; the reads above run with the
  // selection the record came with.
  FillGaugeImages(target, record, object);
}

}  // namespace

// Builds a description of the gauge, lets BuildConversion make the conversion for the chosen
// family, runs it and adds the join labels. The state values are supplied through the fillStates
// callback, unlike the slider, which fills its states after the build.
int CPanelGauge::CompileForPanel(CPanelPageConversion* page) {
  CObjectCompileContext* context = CompileContext();
  FitRectToPage(*this);
  const int listCount = static_cast<int>(GetInactiveStateList()->GetCount());
  int count = 1;
  // With five looks in the list, a gauge without a mode join compiles 1 state and one with a mode
  // join compiles 5. This case also stores the count in the object.
  if (m_nInactiveModeJoin > 0) count = m_nInactiveStateCount = listCount;
  // A script child or a context that compiles all states takes the full list too, but the object's
  // stored count is not touched here.
  if (m_bScriptChild || (context && context->CompilesAllStates())) count = listCount;
  const int compilerType = GetPanel().GetCompilerType();
  const int panelCode = GetPanel().GetPanelCode();
  const Family family = ChooseFamily(KindTable::gauge, panelCode, compilerType, PanelTypeOf(*this));
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::analogGauge;
  what.inactiveCount = count;
  what.fillCommon = [this](CControlConversion& made) {
    qv::objects::FillControlConversion(*this, made);
    made.SetShape(0);
    made.SetStyle(0);
  };
  // The count and the codes are captured by value, while the gauge itself is reached through its
  // pointer and so must outlive the conversion.
  what.fillStates = [this, count, panelCode, compilerType](CControlConversion& made) {
    auto* conversion = dynamic_cast<CPanelControlConversion*>(&made);
    if (!conversion) return;
    int i = 0;
    int textFits = 1;
    const GaugePass pass{"Inactive state", false, panelCode == 4 || compilerType == 12, true, false};
    // Stops at the end of the list or at count, whichever comes first: three looks with a count of
    // 1 fill the first state alone.
    for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos && i < count; ++i) {
      // A look of another type gives null and is skipped, but i still advances, so state i keeps
      // matching list position i.
      auto* record =
          dynamic_cast<GaugeLikePropState*>(static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos)));
      auto* target = dynamic_cast<CPanelGaugeBaseState*>(conversion->GetInactiveState(i));
      if (record && target) FillGaugeState(*target, *record, *this, i, compilerType, pass, textFits);
    }
  };
  std::unique_ptr<CControlConversion> conversion = qv::convert::BuildConversion(family, page, what);
  if (!conversion) return ReportFamilyNotBuilt(*this, FamilyStep(family, "analog gauge"));
  const int converted = conversion->Convert();
  // Destroys the conversion before AddJoinLabels works on the same page.
  conversion.reset();
  AddJoinLabels(*this, page, true, 1);
  // Convert has to return exactly 1 to count as success; other results become -1. The labels are
  // added in both cases.
  return converted == 1 ? 0 : -1;
}

// Follows the gauge's steps with navigation and slider values added. The states are filled here
// after the build, because the build reports through statesMade whether the highlighted passes
// have states to fill.
int CPanelSlider::CompileForPanel(CPanelPageConversion* page) {
  CObjectCompileContext* context = CompileContext();
  FitRectToPage(*this);
  const int panelCode = GetPanel().GetPanelCode();
  const int listCount = static_cast<int>(GetInactiveStateList()->GetCount());
  int count = 1;
  if (m_nInactiveModeJoin > 0) count = m_nInactiveStateCount = listCount;
  if (m_bScriptChild || (context && context->CompilesAllStates())) count = listCount;
  const int compilerType = GetPanel().GetCompilerType();
  const Family family = ChooseFamily(KindTable::slider, panelCode, compilerType, PanelTypeOf(*this));
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::slider;
  what.inactiveCount = count;
  auto& nav = what.navigation;
  nav.kind = PanelNavigationKind(GetPanel());
  nav.supported = m_bSupportsNavigation;
  nav.slewRate = m_nSlewRate;
  nav.selFocusJoin = m_nSelFocusJoin;
  nav.focus = FocusFormOf(*this);
  // A callback, so the exits are worked out when the conversion asks for them and not while the
  // description is being put together.
  nav.exits = [this] { return ExitsFormOf(*this, GetPageItem()); };
  BOOL navigationStates = FALSE;
  // Writes to the local flag by reference, and the pass loop reads it. A call that came after that
  // loop would have no effect.
  nav.statesMade = [&navigationStates] { navigationStates = TRUE; };
  what.slider.springReturned = m_bSpringReturned;
  what.slider.suppressKeyClick = m_bSuppressKeyClick;
  what.slider.digitalJoin = m_digitalJoin.GetNumber();
  // Under compiler type 5 a main join of 17000 is signed and 16999 is not. The result forces both
  // the touch flag and the feedback of the inactive pass, so the two agree.
  const bool signedJoin = compilerType == 5 && GetMainJoin() >= 17000;
  what.fillCommon = [this, signedJoin](CControlConversion& made) {
    qv::objects::FillControlConversion(*this, made);
    made.SetShape(0);
    made.SetStyle(0);
    // A slider whose signed-touch flag was never given (no project record
    // keeps it) touches as its first look's feedback reads: a signed slider
    // of a saved project stays signed, and the touch and the feedback agree.
    CDrawObjPropState* first = GetInactivePropState(0);
    // Without a given flag, a first look with signed feedback yields 1; a look without it, or no
    // look at all, yields 0. The next line overrides the result with 1 for a signed join.
    const int signedTouch = HasSignedTouch() ? IsSignedTouch() : (first && first->GetSignedFeedback() ? 1 : 0);
    made.SetSignedTouchFlag(signedJoin ? 1 : signedTouch);
  };
  std::unique_ptr<CControlConversion> made = qv::convert::BuildConversion(family, page, what);
  if (!made) return ReportFamilyNotBuilt(*this, FamilyStep(family, "slider"));
  // A borrowed pointer: made keeps ownership. A conversion of another type is reported just like
  // one that could not be built.
  auto* conversion = dynamic_cast<CPanelControlConversion*>(made.get());
  if (!conversion) return ReportFamilyNotBuilt(*this, FamilyStep(family, "slider"));
  // This array, the passes array and the choice of state getter in the loop share one index, so
  // their order must change together.
  CDrawObjPropStateList* lists[3] = {GetInactiveStateList(), GetHighlightedInactiveStateList(),
                                     GetHighlightedActiveStateList()};
  const GaugePass passes[3] = {{"Inactive state", true, panelCode == 4, true, signedJoin},
                               {"Hi/Inactive state", true, true, false, false},
                               {"Hi/Active state", true, true, false, false}};
  // One text-fit flag for the inactive pass, one for the two highlighted
  // passes together.
  int inactiveTextFits = 1;
  int highlightedTextFits = 1;
  for (int pass = 0; pass < 3; ++pass) {
    // Without navigation states the work ends after the inactive pass.
    if (pass > 0 && !navigationStates) break;
    CDrawObjPropStateList* list = lists[pass];
    if (!list) continue;
    int i = 0;
    for (POSITION pos = list->GetHeadPosition(); pos && i < count; ++i) {
      auto* record = dynamic_cast<GaugeLikePropState*>(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
      CPanelControlState* state = pass == 0   ? conversion->GetInactiveState(i)
                                  : pass == 1 ? conversion->GetHighlightedState(i)
                                              : conversion->GetSelectedState(i);
      // The pass number doubles as the state type: 1 for highlighted inactive, 2 for highlighted
      // active. It is set ahead of the check below, so a state gets its type even when its look is
      // skipped.
      if (state && pass > 0) state->SetStateType(pass);
      auto* target = dynamic_cast<CPanelGaugeBaseState*>(state);
      if (!record || !target) continue;
      // The conditional picks one of two int variables and not a copy, so the callee's reference
      // reaches the right flag.
      FillGaugeState(*target, *record, *this, i, compilerType, passes[pass],
                     pass == 0 ? inactiveTextFits : highlightedTextFits);
    }
  }
  const int converted = conversion->Convert();
  // Ends the life of the conversion pointer as well; it must not be used past this point.
  made.reset();
  AddJoinLabels(*this, page, true, 1);
  return converted == 1 ? 0 : -1;
}
