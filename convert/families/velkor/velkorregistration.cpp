// The runtime family's conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/velkorcontrols.h"
#include "qvpanelcaps/pnl.h"

namespace {

using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

const ConversionRegistrar g_velkor_border(ConversionKind::border, Family::runtime,
                                          qv::convert::MakeWithCount<CVelkorBorderConversion>);
const ConversionRegistrar g_velkor_line(ConversionKind::line, Family::runtime,
                                        qv::convert::MakeWithCount<CVelkorLineConversion>,
                                        qv::convert::GiveLinePoints<CVelkorLineConversion>);

// A reference's exits on panels of the exit kind (2) of navigation, and its
// transition effects on the runtime panel (none on the reduced models).
void GiveVelkorSubpageRef(CControlConversion& conversion, const qv::convert::ConversionDescription& what) {
  auto& reference = static_cast<CVelkorSubPageRefConversion&>(conversion);
  const auto& values = what.subpageRef;
  if (values.navigation == 2 && values.supportsNavigation) {
    reference.SetFocusJoin(values.focusJoin);
    reference.SetSupportNavigation(values.supportsNavigation);
    reference.IntialExit(static_cast<int>(values.exits.size()));
    int index = 0;
    for (int exit : values.exits) reference.SetExitList(exit, 0, 0, index++);
  }
  if (pnlGetPanelCode() == 4) {
    reference.SetIniTransitionEffect(values.reducedModel ? 0 : values.entryEffect);
    reference.SetFinalTransitionEffect(values.reducedModel ? 0 : values.exitEffect);
  }
}

const ConversionRegistrar g_velkor_legend(ConversionKind::legend, Family::runtime,
                                          qv::convert::MakeWithCounts<CVelkorLegendConversion>);
const ConversionRegistrar g_velkor_script(ConversionKind::script, Family::runtime,
                                          qv::convert::MakeWithCount<CVelkorScriptConversion>);
const ConversionRegistrar g_velkor_subpageRef(ConversionKind::subpageRef, Family::runtime,
                                              qv::convert::MakeWithCount<CVelkorSubPageRefConversion>,
                                              GiveVelkorSubpageRef);

const ConversionRegistrar g_velkor_analogGauge(ConversionKind::analogGauge, Family::runtime,
                                               qv::convert::MakeWithCount<CVelkorAnalogGaugeConversion>);

// The display kinds (the text keeps its first inactive state only).
const ConversionRegistrar g_velkor_text(ConversionKind::text, Family::runtime,
                                        qv::convert::MakeWithOneState<CVelkorTextConversion>);
const ConversionRegistrar g_velkor_digitalGauge(ConversionKind::digitalGauge, Family::runtime,
                                                qv::convert::MakeWithCount<CVelkorDigitalGaugeConversion>);
const ConversionRegistrar g_velkor_clock(ConversionKind::clock, Family::runtime,
                                         qv::convert::MakeWithCount<CVelkorClockConversion>);
const ConversionRegistrar g_velkor_time(ConversionKind::time, Family::runtime,
                                        qv::convert::MakeWithCount<CVelkorTimeConversion>);
const ConversionRegistrar g_velkor_percent(ConversionKind::percent, Family::runtime,
                                           qv::convert::MakeWithCount<CVelkorPercentConversion>);
const ConversionRegistrar g_velkor_hexGauge(ConversionKind::hexGauge, Family::runtime,
                                            qv::convert::MakeWithCount<CVelkorHexGaugeConversion>);

const ConversionRegistrar g_velkor_image(ConversionKind::image, Family::runtime,
                                         qv::convert::MakeWithCount<CVelkorImageConversion>);

const ConversionRegistrar g_velkor_animation(ConversionKind::animation, Family::runtime,
                                             qv::convert::MakeWithOneState<CVelkorAnimationConversion>);
const ConversionRegistrar g_velkor_sound(ConversionKind::sound, Family::runtime,
                                         qv::convert::MakeWithOneState<CVelkorSoundControlConversion>,
                                         qv::convert::GiveSound<CVelkorSoundControlConversion, char>);

}  // namespace
