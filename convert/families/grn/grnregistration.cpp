// The GRN family's conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/familyconversions.h"
#include "qvconvert/grn.h"
#include "grnverticallist.h"

namespace {

using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

// Constructing these objects does the registering: each constructor runs during static
// initialization and ties a kind in this family to the function that makes its conversion. Nothing
// refers to the objects by name, so they take effect only if this object file is linked into the
// program.
const ConversionRegistrar g_grn_border(ConversionKind::border, Family::grn,
                                       qv::convert::MakeWithCount<CGRNBorderConversion>);
// The fourth argument is optional: a kind that needs a step besides its maker names it here, as
// the line does.
const ConversionRegistrar g_grn_line(ConversionKind::line, Family::grn, qv::convert::MakeWithCount<CGRNLineConversion>,
                                     qv::convert::GiveLinePoints<CGRNLineConversion>);

// The maker has to suit the class's constructor. CGRNLegendConversion takes an inactive and an
// active state count, as the vertical list's legend rows show by passing visible + 1 for both, so
// it is paired with MakeWithCounts.
const ConversionRegistrar g_grn_legend(ConversionKind::legend, Family::grn,
                                       qv::convert::MakeWithCounts<CGRNLegendConversion>);
// The animation list shares the legend's class, so a change to CGRNLegendConversion reaches
// legends, animation lists and the vertical list's legend rows alike.
const ConversionRegistrar g_grn_animationList(ConversionKind::animationList, Family::grn,
                                              qv::convert::MakeWithCounts<CGRNLegendConversion>);
// GRN references are the generic ones, with their navigation and logic join.
const ConversionRegistrar g_grn_subpageRef(ConversionKind::subpageRef, Family::grn,
                                           qv::convert::MakeWithCount<CGRNSubPageRefConversion>,
                                           qv::convert::FinishLike<Family::generic>);

// The second count may be zero: the list's bar builds this class without an active state when
// there is no hide join.
const ConversionRegistrar g_grn_analogGauge(ConversionKind::analogGauge, Family::grn,
                                            qv::convert::MakeWithCounts<CGRNAnalogGaugeConversion>);

// The display kinds (the text keeps its first inactive state only).
const ConversionRegistrar g_grn_text(ConversionKind::text, Family::grn,
                                     qv::convert::MakeWithOneState<CGRNTextConversion>);
const ConversionRegistrar g_grn_digitalGauge(ConversionKind::digitalGauge, Family::grn,
                                             qv::convert::MakeWithCount<CGRNDigitalGaugeConversion>);
const ConversionRegistrar g_grn_clock(ConversionKind::clock, Family::grn,
                                      qv::convert::MakeWithCount<CGRNClockConversion>);
const ConversionRegistrar g_grn_time(ConversionKind::time, Family::grn, qv::convert::MakeWithCount<CGRNTimeConversion>);
const ConversionRegistrar g_grn_percent(ConversionKind::percent, Family::grn,
                                        qv::convert::MakeWithCount<CGRNPercentConversion>);
const ConversionRegistrar g_grn_hexGauge(ConversionKind::hexGauge, Family::grn,
                                         qv::convert::MakeWithCount<CGRNHexGaugeConversion>);

const ConversionRegistrar g_grn_image(ConversionKind::image, Family::grn,
                                      qv::convert::MakeWithCount<CGRNImageConversion>);

// GRN animations are the generic ones, with their touch join.
const ConversionRegistrar g_grn_animation(ConversionKind::animation, Family::grn,
                                          qv::convert::MakeWithOneState<CGRNAnimationConversion>,
                                          qv::convert::FinishLike<Family::generic>);

// The button has its own class but borrows the generic family's finishing step, like the subpage
// reference and the animation above, so a change to that step reaches all three.
const ConversionRegistrar g_grn_button(ConversionKind::button, Family::grn,
                                       qv::convert::MakeWithCounts<CGRNButtonConversion>,
                                       qv::convert::FinishLike<Family::generic>);

// The vertical list: the page's list settings, its rows and its bar.
const qv::convert::ListRegistrar g_grn_verticalList(Family::grn, qv::convert::grn::BuildVerticalList);

// The GRN project and its pages.
const qv::convert::FamilyRegistrar g_grn_family(Family::grn,
                                                {qv::convert::MakeProject<CGRNProjectConversion>,
                                                 qv::convert::MakePage<CGRNPageConversion, CGRNProjectConversion>});

}  // namespace
