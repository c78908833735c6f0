// The ODN family's conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/odn.h"

namespace {

using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

const ConversionRegistrar g_odn_border(ConversionKind::border, Family::odn,
                                       qv::convert::MakeWithCount<COdnBorderConversion>);
const ConversionRegistrar g_odn_line(ConversionKind::line, Family::odn, qv::convert::MakeWithCount<COdnLineConversion>,
                                     qv::convert::GiveLinePoints<COdnLineConversion>);

const ConversionRegistrar g_odn_legend(ConversionKind::legend, Family::odn,
                                       qv::convert::MakeWithCounts<COdnLegendConversion>);
const ConversionRegistrar g_odn_script(ConversionKind::script, Family::odn,
                                       qv::convert::MakeWithCount<COdnScriptConversion>);
// ODN references are the runtime's, with its exits and effects.
const ConversionRegistrar g_odn_subpageRef(ConversionKind::subpageRef, Family::odn,
                                           qv::convert::MakeWithCount<COdnSubPageRefConversion>,
                                           [](CControlConversion& conversion,
                                              const qv::convert::ConversionDescription& what) {
                                             qv::convert::FinishAs(Family::runtime, conversion, what);
                                           });

}  // namespace
