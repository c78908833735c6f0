// The ZKT family's conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/familyconversions.h"
#include "qvconvert/zkt.h"

namespace {

using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

// Registers the ZKT family's conversion classes through constructors that run during static
// initialization, so nothing here is called by name. Each object pairs a conversion kind and the
// family with a maker function instantiated for one class, and the last one supplies the makers
// for the project and its pages. All the objects have internal linkage, so a linker that takes
// files from a static library only when they are referenced would leave them all out.
// Initialization order between source files is unspecified, so these lines must not rely on
// another file's dynamically initialized globals.
const ConversionRegistrar g_zkt_border(ConversionKind::border, Family::zkt,
                                       qv::convert::MakeWithCount<CZKTBorderConversion>);
// The line is the one kind here with a second function. Both are instantiated for the same class,
// so a change of class has to be made in both.
const ConversionRegistrar g_zkt_line(ConversionKind::line, Family::zkt, qv::convert::MakeWithCount<CZKTLineConversion>,
                                     qv::convert::GiveLinePoints<CZKTLineConversion>);

// The legend takes MakeWithCounts, not the MakeWithCount of its neighbours; one letter tells the
// two apart.
const ConversionRegistrar g_zkt_legend(ConversionKind::legend, Family::zkt,
                                       qv::convert::MakeWithCounts<CZKTLegendConversion>);
const ConversionRegistrar g_zkt_subpageRef(ConversionKind::subpageRef, Family::zkt,
                                           qv::convert::MakeWithCount<CZKTSubPageRefConversion>);

const ConversionRegistrar g_zkt_analogGauge(ConversionKind::analogGauge, Family::zkt,
                                            qv::convert::MakeWithCount<CZKTAnalogGaugeConversion>);
// The scroll list is the ZKT family's alone: no other family has a class
// for it, the generic one neither.
const ConversionRegistrar g_zkt_scrollList(ConversionKind::scrollList, Family::zkt,
                                           qv::convert::MakeWithCount<CZKTScrollListConversion>);

// The display kinds (the text keeps its first inactive state only).
const ConversionRegistrar g_zkt_text(ConversionKind::text, Family::zkt,
                                     qv::convert::MakeWithOneState<CZKTTextConversion>);
const ConversionRegistrar g_zkt_digitalGauge(ConversionKind::digitalGauge, Family::zkt,
                                             qv::convert::MakeWithCount<CZKTDigitalGaugeConversion>);
const ConversionRegistrar g_zkt_clock(ConversionKind::clock, Family::zkt,
                                      qv::convert::MakeWithCount<CZKTClockConversion>);
const ConversionRegistrar g_zkt_time(ConversionKind::time, Family::zkt, qv::convert::MakeWithCount<CZKTTimeConversion>);
const ConversionRegistrar g_zkt_percent(ConversionKind::percent, Family::zkt,
                                        qv::convert::MakeWithCount<CZKTPercentConversion>);
const ConversionRegistrar g_zkt_hexGauge(ConversionKind::hexGauge, Family::zkt,
                                         qv::convert::MakeWithCount<CZKTHexGaugeConversion>);

const ConversionRegistrar g_zkt_image(ConversionKind::image, Family::zkt,
                                      qv::convert::MakeWithCount<CZKTImageConversion>);

// Shares the one-state maker with the text above, not the count maker of the image.
const ConversionRegistrar g_zkt_animation(ConversionKind::animation, Family::zkt,
                                          qv::convert::MakeWithOneState<CZKTAnimationConversion>);

// The ZKT project and its pages.
const qv::convert::FamilyRegistrar g_zkt_family(Family::zkt,
                                                {qv::convert::MakeProject<CZKTProjectConversion>,
                                                 qv::convert::MakePage<CZKTPageConversion, CZKTProjectConversion>});

}  // namespace
