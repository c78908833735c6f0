// The compile steps of the panel gauge and the panel slider.
#include <memory>

#include "navigationfill.h"
#include "qvobjects/kindsupport.h"
#include "qvconvert/grn.h"
#include "qvconvert/fennik.h"
#include "qvconvert/odn.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/panelstates.h"
#include "qvconvert/velkorcontrols.h"
#include "qvconvert/zkt.h"
#include "qvmodel/gaugestates.h"
#include "qvobjects/gauge.h"
#include "qvobjects/objectsupport.h"
#include "qvpanelcaps/pnl.h"

using qv::model::GaugeLikePropState;
using namespace qv::objects;

namespace {

// The face (part 0) and indicator (part 1) image values of a state.
void FillGaugeImages(CPanelGaugeBaseState& target, GaugeLikePropState& record) {
  for (int part = 0; part < 2; ++part) {
    record.SelectImage(part);
    const CString name = record.GetImageName();
    CRect position;
    record.GetImagePosition(position);
    const auto justify = static_cast<JUSTIFICATION>(record.GetGraphicSector());
    if (part == 0) {
      target.SetFaceImageJustify(justify);
      target.SetFaceImageCompressed(record.IsCompressed());
      target.SetFaceImageName(name.GetString());
      target.SetFaceImageRes(nullptr);
      target.SetFaceImagePosition(position);
      target.SetFaceTransparentColor(record.GetTransparentColor());
      target.SetFaceTransparentColorFlag(record.IsTransparent() ? 1 : 0);
      target.SetFaceColorForeground(record.GetForeColor());
      target.SetFaceColorFlagForeground(record.GetForeColorFlag());
      target.SetFaceColorBackground(record.GetBackColor());
      target.SetFaceColorFlagBackground(record.GetBackColorFlag());
    } else {
      target.SetIndicatorImageJustify(justify);
      target.SetIndicatorImageCompressed(record.IsCompressed());
      target.SetIndicatorImageName(name.GetString());
      target.SetIndicatorImageRes(nullptr);
      target.SetIndicatorImagePosition(position);
      target.SetIndicatorTransparentColor(record.GetTransparentColor());
      target.SetIndicatorTransparentColorFlag(record.IsTransparent() ? 1 : 0);
      target.SetIndicatorColorForeground(record.GetForeColor());
      target.SetIndicatorColorFlagForeground(record.GetForeColorFlag());
      target.SetIndicatorColorBackground(record.GetBackColor());
      target.SetIndicatorColorFlagBackground(record.GetBackColorFlag());
    }
  }
}

// The gauge state filling.
void FillGaugeState(CPanelGaugeBaseState& target, GaugeLikePropState& record, CDrawObj& object, int index,
                    int compilerType, int panelCode, int& textFits) {
  target.SetFrameColor(AdjustColorForPanel(record.GetFrameColor()));
  target.SetFrameColorFlag(record.GetFrameColorFlag());
  target.SetGaugeColor(AdjustColorForPanel(record.GetFaceColor()));
  target.SetGaugeColorFlag(record.GetFaceColorFlag());
  target.SetSignedFeedbackFlag(record.GetSignedFeedback());
  if (panelCode == 4 || compilerType == 12) {
    target.SetFaceColor(record.GetFaceColor());
    target.SetFaceColorFlag(record.GetFaceColorFlag());
  }
  target.SetIndicatorColor(AdjustColorForPanel(record.m_crIndicator));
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
  const int alpha = record.GetFaceAlpha();
  target.SetFrameAlphaValue(alpha);
  target.SetTextAlphaValue(alpha);
  target.SetFaceAlphaValue(alpha);
  target.SetTextColor(AdjustColorForPanel(record.TextDisplay().m_crTextColor));
  target.SetTextColorFlag(record.TextDisplay().m_wTextColorFlag);
  CheckTextFit(object, record, 0, index, textFits);
  target.SetIndirectText(record.GetIndirectTextFlag());
  target.SetIndirectTextJoin(record.GetIndirectTextJoin());
  FillTextValues(target, record, compilerType, true, true, "Inactive state", index, object);
  FillGaugeImages(target, record);
}

}  // namespace

int CPanelGauge::CompileForPanel(CPanelPageConversion* page) {
  CObjectCompileContext* context = CompileContext();
  FitRectToPage(*this);
  const int listCount = static_cast<int>(GetInactiveStateList()->GetCount());
  int count = 1;
  if (m_nInactiveModeJoin > 0) count = m_nInactiveStateCount = listCount;
  if (m_bScriptChild || (context && context->CompilesAllStates())) count = listCount;
  const int compilerType = pnlGetCompilerType();
  const int panelCode = pnlGetPanelCode();
  const Family family = ChooseFamily(KindTable::gauge, panelCode, compilerType, PanelTypeOf(*this));
  std::unique_ptr<CPanelControlConversion> conversion;
  switch (family) {
    case Family::runtime:
      conversion = std::make_unique<CVelkorAnalogGaugeConversion>(page, count);
      break;
    case Family::odn:
      conversion = std::make_unique<COdnAnalogGaugeConversion>(page, count);
      break;
    case Family::generic:
      conversion = std::make_unique<CPanelAnalogGaugeConversion>(page, count, 0);
      break;
    case Family::grn:
      conversion = std::make_unique<CGRNAnalogGaugeConversion>(page, count, 0);
      break;
    case Family::zkt:
      conversion = std::make_unique<CZKTAnalogGaugeConversion>(page, count);
      break;
    case Family::zdlx:
      conversion = std::make_unique<CZDLXAnalogGaugeConversion>(page, count);
      break;
    case Family::fennik:
      if (auto* xmlPage = dynamic_cast<CFennikPageConversion*>(page)) {
        conversion = std::make_unique<CFennikAnalogGaugeConversion>(xmlPage, count);
        break;
      }
      return ReportFamilyNotBuilt(*this, FamilyStep(family, "analog gauge"));
    default:
      return ReportFamilyNotBuilt(*this, FamilyStep(family, "analog gauge"));
  }
  qv::objects::FillControlConversion(*this, *conversion);
  conversion->SetShape(0);
  conversion->SetStyle(0);
  int i = 0;
  int textFits = 1;
  for (POSITION pos = GetInactiveStateList()->GetHeadPosition(); pos && i < count; ++i) {
    auto* record = dynamic_cast<GaugeLikePropState*>(static_cast<CDrawObjPropState*>(GetInactiveStateList()->GetNext(pos)));
    auto* target = dynamic_cast<CPanelGaugeBaseState*>(conversion->GetInactiveState(i));
    if (record && target) FillGaugeState(*target, *record, *this, i, compilerType, panelCode, textFits);
  }
  const int converted = conversion->Convert();
  conversion.reset();
  AddJoinLabels(*this, page, true, 1);
  return converted == 1 ? 0 : -1;
}

int CPanelSlider::CompileForPanel(CPanelPageConversion* page) {
  CObjectCompileContext* context = CompileContext();
  FitRectToPage(*this);
  const int panelCode = pnlGetPanelCode();
  const int listCount = static_cast<int>(GetInactiveStateList()->GetCount());
  int count = 1;
  if (m_nInactiveModeJoin > 0) count = m_nInactiveStateCount = listCount;
  if (m_bScriptChild || (context && context->CompilesAllStates())) count = listCount;
  const int compilerType = pnlGetCompilerType();
  const Family family = ChooseFamily(KindTable::slider, panelCode, compilerType, PanelTypeOf(*this));
  std::unique_ptr<CPanelControlConversion> conversion;
  CPanelSliderConversion* generic = nullptr;
  CVelkorSliderConversion* runtime = nullptr;
  CFennikSliderConversion* fennik = nullptr;
  switch (family) {
    case Family::runtime: {
      auto c = std::make_unique<CVelkorSliderConversion>(page, count);
      runtime = c.get();
      conversion = std::move(c);
      break;
    }
    case Family::odn: {
      auto c = std::make_unique<COdnSliderConversion>(page, count);
      runtime = c.get();
      conversion = std::move(c);
      break;
    }
    case Family::fennik: {
      auto* xmlPage = dynamic_cast<CFennikPageConversion*>(page);
      if (!xmlPage) return ReportFamilyNotBuilt(*this, FamilyStep(family, "slider"));
      auto c = std::make_unique<CFennikSliderConversion>(xmlPage, count);
      fennik = c.get();
      conversion = std::move(c);
      break;
    }
    default: {
      auto c = std::make_unique<CPanelSliderConversion>(page, count);
      generic = c.get();
      conversion = std::move(c);
      break;
    }
  }
  qv::objects::FillControlConversion(*this, *conversion);
  const int navigation = PanelNavigationKind();
  BOOL navigationStates = FALSE;
  if (navigation == 1 && m_bSupportsNavigation && generic) {
    FillGenericNavigation(*generic, *this);
    generic->SetSelFocusJoin(m_nSelFocusJoin);
    generic->SetSlewRate(m_nSlewRate);
    generic->CreateNavigaionState(count, count);
    navigationStates = TRUE;
  } else if (navigation == 2 && m_bSupportsNavigation && runtime) {
    runtime->SetSlewRate(m_nSlewRate);
    int counts[4] = {0, 0, 0, 0};
    FillRuntimeNavigation(*runtime, *this, counts);
    FillRuntimeTargets(*runtime, *this, counts, GetPageItem());
    runtime->CreateNavigaionState(count, count);
    navigationStates = TRUE;
  }
  conversion->SetShape(0);
  conversion->SetStyle(0);
  CDrawObjPropState* first = GetInactivePropState(0);
  const bool signedJoin = compilerType == 5 && GetMainJoin() >= 17000;
  conversion->SetSignedTouchFlag(signedJoin ? 1 : (first ? first->GetSignedFeedback() : 0));
  if (fennik) {
    fennik->SetSpringReturned(m_bSpringReturned);
    fennik->SetSuppressKeyClick(m_bSuppressKeyClick);
    fennik->SetDigitalJoin(m_digitalJoin.GetNumber());
  }
  if (runtime) {
    runtime->SetSpringReturned(m_bSpringReturned);
    runtime->SetSuppressKeyClick(m_bSuppressKeyClick);
    runtime->SetDigitalJoin(m_digitalJoin.GetNumber());
  } else if (generic) {
    generic->SetSpringReturned(m_bSpringReturned);
    generic->SetSuppressKeyClick(m_bSuppressKeyClick);
    generic->SetDigitalJoin(m_digitalJoin.GetNumber());
  }
  CDrawObjPropStateList* lists[3] = {GetInactiveStateList(), GetHighlightedInactiveStateList(),
                                     GetHighlightedActiveStateList()};
  int textFits = 1;
  for (int pass = 0; pass < 3; ++pass) {
    if (pass > 0 && !navigationStates) break;
    CDrawObjPropStateList* list = lists[pass];
    if (!list) continue;
    int i = 0;
    for (POSITION pos = list->GetHeadPosition(); pos && i < count; ++i) {
      auto* record = dynamic_cast<GaugeLikePropState*>(static_cast<CDrawObjPropState*>(list->GetNext(pos)));
      CPanelControlState* state = pass == 0   ? conversion->GetInactiveState(i)
                                  : pass == 1 ? conversion->GetHighlightedState(i)
                                              : conversion->GetSelectedState(i);
      if (state && pass > 0) state->SetStateType(pass);
      auto* target = dynamic_cast<CPanelGaugeBaseState*>(state);
      if (!record || !target) continue;
      FillGaugeState(*target, *record, *this, i, compilerType, pass == 0 ? panelCode : 4, textFits);
      if (pass == 0 && signedJoin) target->SetSignedFeedbackFlag(1);
    }
  }
  const int converted = conversion->Convert();
  conversion.reset();
  AddJoinLabels(*this, page, true, 1);
  return converted == 1 ? 0 : -1;
}
