// The GRN family's conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/grn.h"

namespace {

using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

const ConversionRegistrar g_grn_border(ConversionKind::border, Family::grn,
                                       qv::convert::MakeWithCount<CGRNBorderConversion>);
const ConversionRegistrar g_grn_line(ConversionKind::line, Family::grn, qv::convert::MakeWithCount<CGRNLineConversion>,
                                     qv::convert::GiveLinePoints<CGRNLineConversion>);

const ConversionRegistrar g_grn_legend(ConversionKind::legend, Family::grn,
                                       qv::convert::MakeWithCounts<CGRNLegendConversion>);
// GRN references are the generic ones, with their navigation and logic join.
const ConversionRegistrar g_grn_subpageRef(ConversionKind::subpageRef, Family::grn,
                                           qv::convert::MakeWithCount<CGRNSubPageRefConversion>,
                                           [](CControlConversion& conversion,
                                              const qv::convert::ConversionDescription& what) {
                                             qv::convert::FinishAs(Family::generic, conversion, what);
                                           });

}  // namespace
