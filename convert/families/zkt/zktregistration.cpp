// The ZKT and ZDLX families' conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/familyconversions.h"
#include "qvconvert/zkt.h"

namespace {

using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

const ConversionRegistrar g_zkt_border(ConversionKind::border, Family::zkt,
                                       qv::convert::MakeWithCount<CZKTBorderConversion>);
const ConversionRegistrar g_zdlx_border(ConversionKind::border, Family::zdlx,
                                        qv::convert::MakeWithCount<CZDLXBorderConversion>);
const ConversionRegistrar g_zkt_line(ConversionKind::line, Family::zkt, qv::convert::MakeWithCount<CZKTLineConversion>,
                                     qv::convert::GiveLinePoints<CZKTLineConversion>);
const ConversionRegistrar g_zdlx_line(ConversionKind::line, Family::zdlx,
                                      qv::convert::MakeWithCount<CZDLXLineConversion>,
                                      qv::convert::GiveLinePoints<CZDLXLineConversion>);

const ConversionRegistrar g_zkt_legend(ConversionKind::legend, Family::zkt,
                                       qv::convert::MakeWithCounts<CZKTLegendConversion>);
const ConversionRegistrar g_zdlx_legend(ConversionKind::legend, Family::zdlx,
                                        qv::convert::MakeWithCounts<CZDLXLegendConversion>);
const ConversionRegistrar g_zkt_subpageRef(ConversionKind::subpageRef, Family::zkt,
                                           qv::convert::MakeWithCount<CZKTSubPageRefConversion>);
const ConversionRegistrar g_zdlx_subpageRef(ConversionKind::subpageRef, Family::zdlx,
                                            qv::convert::MakeWithCount<CZDLXSubPageRefConversion>);

const ConversionRegistrar g_zkt_analogGauge(ConversionKind::analogGauge, Family::zkt,
                                            qv::convert::MakeWithCount<CZKTAnalogGaugeConversion>);
const ConversionRegistrar g_zdlx_analogGauge(ConversionKind::analogGauge, Family::zdlx,
                                             qv::convert::MakeWithCount<CZDLXAnalogGaugeConversion>);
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
// The display kinds (the text keeps its first inactive state only).
const ConversionRegistrar g_zdlx_text(ConversionKind::text, Family::zdlx,
                                      qv::convert::MakeWithOneState<CZDLXTextConversion>);
const ConversionRegistrar g_zdlx_digitalGauge(ConversionKind::digitalGauge, Family::zdlx,
                                              qv::convert::MakeWithCount<CZDLXDigitalGaugeConversion>);
const ConversionRegistrar g_zdlx_clock(ConversionKind::clock, Family::zdlx,
                                       qv::convert::MakeWithCount<CZDLXClockConversion>);
const ConversionRegistrar g_zdlx_time(ConversionKind::time, Family::zdlx,
                                      qv::convert::MakeWithCount<CZDLXTimeConversion>);
const ConversionRegistrar g_zdlx_percent(ConversionKind::percent, Family::zdlx,
                                         qv::convert::MakeWithCount<CZDLXPercentConversion>);
const ConversionRegistrar g_zdlx_hexGauge(ConversionKind::hexGauge, Family::zdlx,
                                          qv::convert::MakeWithCount<CZDLXHexGaugeConversion>);

const ConversionRegistrar g_zkt_image(ConversionKind::image, Family::zkt,
                                      qv::convert::MakeWithCount<CZKTImageConversion>);

const ConversionRegistrar g_zkt_animation(ConversionKind::animation, Family::zkt,
                                          qv::convert::MakeWithOneState<CZKTAnimationConversion>);

// The ZKT and ZDLX projects and their pages.
const qv::convert::FamilyRegistrar g_zkt_family(Family::zkt,
                                                {qv::convert::MakeProject<CZKTProjectConversion>,
                                                 qv::convert::MakePage<CZKTPageConversion, CZKTProjectConversion>});
const qv::convert::FamilyRegistrar g_zdlx_family(Family::zdlx,
                                                 {qv::convert::MakeProject<CZDLXProjectConversion>,
                                                  qv::convert::MakePage<CZDLXPageConversion, CZDLXProjectConversion>});

}  // namespace
