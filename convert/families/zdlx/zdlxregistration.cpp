// The ZDLX family's conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/familyconversions.h"
#include "qvconvert/zkt.h"

namespace {

using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

// The registrars in this namespace exist for what their constructors do: each ties a kind and the
// zdlx family to a maker function during static initialisation. Nothing refers to these constants
// by name, so a linker taking this unit from a static library may drop it unless something else
// pulls it in.
const ConversionRegistrar g_zdlx_border(ConversionKind::border, Family::zdlx,
                                        qv::convert::MakeWithCount<CZDLXBorderConversion>);
// A line takes a third argument because a count is not enough to build it: CZKTLineObject::Export
// returns 0 until the object holds at least two points.
const ConversionRegistrar g_zdlx_line(ConversionKind::line, Family::zdlx,
                                      qv::convert::MakeWithCount<CZDLXLineConversion>,
                                      qv::convert::GiveLinePoints<CZDLXLineConversion>);

// Legends use MakeWithCounts where their neighbours use MakeWithCount. Their WriteControlState
// passes the active flag on to the text and skips active states when the join is 0.
const ConversionRegistrar g_zdlx_legend(ConversionKind::legend, Family::zdlx,
                                        qv::convert::MakeWithCounts<CZDLXLegendConversion>);
const ConversionRegistrar g_zdlx_subpageRef(ConversionKind::subpageRef, Family::zdlx,
                                            qv::convert::MakeWithCount<CZDLXSubPageRefConversion>);

const ConversionRegistrar g_zdlx_analogGauge(ConversionKind::analogGauge, Family::zdlx,
                                             qv::convert::MakeWithCount<CZDLXAnalogGaugeConversion>);

// The display kinds (the text keeps its first inactive state only).
const ConversionRegistrar g_zdlx_text(ConversionKind::text, Family::zdlx,
                                      qv::convert::MakeWithOneState<CZDLXTextConversion>);
// This kind and the four after it need no type argument, as CZKTDisplayObject fixes the record
// type at compile time: 14 here, then 16, 12, 13 and 15.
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

// The ZDLX project and its pages.
const qv::convert::FamilyRegistrar g_zdlx_family(Family::zdlx,
                                                 {qv::convert::MakeProject<CZDLXProjectConversion>,
                                                  qv::convert::MakePage<CZDLXPageConversion, CZDLXProjectConversion>});

}  // namespace
