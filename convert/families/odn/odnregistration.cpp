// The ODN family's conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/familyconversions.h"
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
                                           qv::convert::FinishLike<Family::runtime>);

const ConversionRegistrar g_odn_analogGauge(ConversionKind::analogGauge, Family::odn,
                                            qv::convert::MakeWithCount<COdnAnalogGaugeConversion>);

// The display kinds (the text keeps its first inactive state only).
const ConversionRegistrar g_odn_text(ConversionKind::text, Family::odn,
                                     qv::convert::MakeWithOneState<COdnTextConversion>);
const ConversionRegistrar g_odn_digitalGauge(ConversionKind::digitalGauge, Family::odn,
                                             qv::convert::MakeWithCount<COdnDigitalGaugeConversion>);
const ConversionRegistrar g_odn_clock(ConversionKind::clock, Family::odn,
                                      qv::convert::MakeWithCount<COdnClockConversion>);
const ConversionRegistrar g_odn_time(ConversionKind::time, Family::odn, qv::convert::MakeWithCount<COdnTimeConversion>);
const ConversionRegistrar g_odn_percent(ConversionKind::percent, Family::odn,
                                        qv::convert::MakeWithCount<COdnPercentConversion>);
const ConversionRegistrar g_odn_hexGauge(ConversionKind::hexGauge, Family::odn,
                                         qv::convert::MakeWithCount<COdnHexGaugeConversion>);

const ConversionRegistrar g_odn_image(ConversionKind::image, Family::odn,
                                      qv::convert::MakeWithCount<COdnImageConversion>);

const ConversionRegistrar g_odn_animation(ConversionKind::animation, Family::odn,
                                          qv::convert::MakeWithOneState<COdnAnimationConversion>);
const ConversionRegistrar g_odn_sound(ConversionKind::sound, Family::odn,
                                      qv::convert::MakeWithOneState<COdnSoundControlConversion>,
                                      qv::convert::GiveSound<COdnSoundControlConversion, char>);

// ODN video windows are the runtime's, with its values.
template <class Video>
std::unique_ptr<CControlConversion> MakeOdnVideo(CPanelPageConversion* page,
                                                 const qv::convert::ConversionDescription& what) {
  return std::make_unique<Video>(page, what.inactiveCount, what.activeCount);
}
const ConversionRegistrar g_odn_video(ConversionKind::video, Family::odn, MakeOdnVideo<COdnVideoConversion>,
                                      qv::convert::FinishLike<Family::runtime>);
const ConversionRegistrar g_odn_rgbVideo(ConversionKind::rgbVideo, Family::odn, MakeOdnVideo<COdnRGBVideoConversion>,
                                         qv::convert::FinishLike<Family::runtime>);

const ConversionRegistrar g_odn_slider(ConversionKind::slider, Family::odn,
                                       qv::convert::MakeWithCount<COdnSliderConversion>,
                                       qv::convert::FinishLike<Family::runtime>);

const ConversionRegistrar g_odn_button(ConversionKind::button, Family::odn,
                                       qv::convert::MakeWithCounts<COdnButtonConversion>,
                                       qv::convert::FinishLike<Family::runtime>);

// The ODN project and its pages.
const qv::convert::FamilyRegistrar g_odn_family(Family::odn,
                                                {qv::convert::MakeProject<COdnProjectConversion>,
                                                 qv::convert::MakePage<COdnPageConversion, COdnProjectConversion>});

}  // namespace
