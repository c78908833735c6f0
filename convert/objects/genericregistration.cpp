// The generic family's conversions: the classes every family without one
// of its own for a kind takes.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/panelmedia.h"
#include "qvconvert/panelstates.h"
#include "qvconvert/paneltexts.h"

namespace {

using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

const ConversionRegistrar g_generic_border(ConversionKind::border, Family::generic,
                                           qv::convert::MakeWithCount<CPanelBorderConversion>);
const ConversionRegistrar g_generic_line(ConversionKind::line, Family::generic,
                                         qv::convert::MakeWithCount<CPanelLineConversion>,
                                         qv::convert::GiveLinePoints<CPanelLineConversion>);

// A reference keeps its navigation on panels of the focus kind (1) and
// its logic join where the panel runs the reference's own logic.
void GiveGenericSubpageRef(CControlConversion& conversion, const qv::convert::ConversionDescription& what) {
  auto& reference = static_cast<CPanelSubPageRefConversion&>(conversion);
  const auto& values = what.subpageRef;
  if (values.navigation == 1 && values.supportsNavigation) {
    reference.SetSupportNavigation(values.supportsNavigation);
    reference.SetFocusJoin(values.focusJoin);
    reference.SetNavigationOffset(values.navigationOffset);
  }
  if (values.localLogic && dynamic_cast<CPanelSubPageRefState*>(reference.GetInactiveState(0)))
    reference.SetLogicJoin(values.logicJoin);
}

const ConversionRegistrar g_generic_legend(ConversionKind::legend, Family::generic,
                                           qv::convert::MakeWithCounts<CPanelLegendConversion>);
const ConversionRegistrar g_generic_script(ConversionKind::script, Family::generic,
                                           qv::convert::MakeWithCount<CPanelScriptConversion>);
const ConversionRegistrar g_generic_subpageRef(ConversionKind::subpageRef, Family::generic,
                                               qv::convert::MakeWithCount<CPanelSubPageRefConversion>,
                                               GiveGenericSubpageRef);

const ConversionRegistrar g_generic_analogGauge(ConversionKind::analogGauge, Family::generic,
                                                qv::convert::MakeWithCounts<CPanelAnalogGaugeConversion>);

// The display kinds (the text keeps its first inactive state only).
const ConversionRegistrar g_generic_text(ConversionKind::text, Family::generic,
                                         qv::convert::MakeWithOneState<CPanelTextConversion>);
const ConversionRegistrar g_generic_digitalGauge(ConversionKind::digitalGauge, Family::generic,
                                                 qv::convert::MakeWithCount<CPanelDigitalGaugeConversion>);
const ConversionRegistrar g_generic_clock(ConversionKind::clock, Family::generic,
                                          qv::convert::MakeWithCount<CPanelClockConversion>);
const ConversionRegistrar g_generic_time(ConversionKind::time, Family::generic,
                                         qv::convert::MakeWithCount<CPanelTimeConversion>);
const ConversionRegistrar g_generic_percent(ConversionKind::percent, Family::generic,
                                            qv::convert::MakeWithCount<CPanelPercentConversion>);
const ConversionRegistrar g_generic_hexGauge(ConversionKind::hexGauge, Family::generic,
                                             qv::convert::MakeWithCount<CPanelHexGaugeConversion>);

const ConversionRegistrar g_generic_image(ConversionKind::image, Family::generic,
                                          qv::convert::MakeWithCount<CPanelImageConversion>);

// The touch join of a generic animation, where the panel runs its logic.
void GiveGenericAnimation(CControlConversion& conversion, const qv::convert::ConversionDescription& what) {
  if (what.animation.localLogic)
    static_cast<CPanelAnimationConversion&>(conversion).SetTouchDigitalJoin(what.animation.touchDigitalJoin);
}
const ConversionRegistrar g_generic_animation(ConversionKind::animation, Family::generic,
                                              qv::convert::MakeWithOneState<CPanelAnimationConversion>,
                                              GiveGenericAnimation);
const ConversionRegistrar g_generic_sound(ConversionKind::sound, Family::generic,
                                          qv::convert::MakeWithOneState<CPanelSoundControlConversion>,
                                          qv::convert::GiveSound<CPanelSoundControlConversion, BYTE>);

}  // namespace
