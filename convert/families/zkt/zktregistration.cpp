// The ZKT and ZDLX families' conversions.
#include "qvconvert/conversionfactory.h"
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

}  // namespace
