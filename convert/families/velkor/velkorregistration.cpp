// The runtime family's conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/velkorproject.h"
#include "qvconvert/velkorpage.h"
#include "qvconvert/familyconversions.h"
#include "qvconvert/odn.h"
#include "qvconvert/velkorcontrols.h"
#include "qvpanelcaps/pnl.h"

namespace {

using qv::convert::ConversionDescription;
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

// A runtime video window: the pad, the first state's frame, input and
// stream (an RGB window's pixel offsets too; its records have no place for
// the preset or the resize mode), the first active state's looks, the
// window's own values and, for the composite window, the aspect kept at
// run time. The RGB window is the ODN family's class.
template <class Video>
std::unique_ptr<CControlConversion> MakeVelkorVideo(CPanelPageConversion* page, const ConversionDescription& what) {
  return std::make_unique<Video>(page, what.inactiveCount, what.activeCount);
}
void GiveVelkorVideo(CControlConversion& conversion, const ConversionDescription& what) {
  auto& conv = static_cast<CVelkorVideoConversion&>(conversion);
  const auto& v = what.video;
  conv.SetPadType(v.padType);
  const qv::convert::VideoLook* from = v.looks.empty() ? nullptr : &v.looks.front();
  if (CPanelVideoState* s0 = conv.GetInactiveState(0); s0 && from) {
    qv::convert::ApplyFrameLook(s0, *from);
    s0->SetVideoInput(v.defInput);
    if (v.hasStream) {
      s0->SetURLSerialJoin(v.urlSerialJoin);
      s0->SetURLPath(v.urlPath.c_str());
    }
    if (v.hasOffset) {
      s0->SetXOffset(v.xOffset);
      s0->SetYOffset(v.yOffset);
    }
  }
  if (CPanelVideoState* a0 = conv.GetActiveState(0); a0 && from) {
    qv::convert::ApplyTextLook(a0, *from);
    qv::convert::ApplyFrameLook(a0, *from);
    a0->SetStyle(0);
  }
  qv::convert::GiveVideoValues(conv, what);
  if (what.kind != ConversionKind::rgbVideo) conv.SetRuntimeRatio(v.runtimeRatio);
}
const ConversionRegistrar g_velkor_video(ConversionKind::video, Family::runtime,
                                         MakeVelkorVideo<CVelkorVideoConversion>, GiveVelkorVideo);
const ConversionRegistrar g_velkor_rgbVideo(ConversionKind::rgbVideo, Family::runtime,
                                            MakeVelkorVideo<COdnRGBVideoConversion>, GiveVelkorVideo);

// A runtime slider: the exits form of navigation with its states where the
// panel navigates so, then its spring return, key click and digital join.
void GiveVelkorSlider(CControlConversion& conversion, const ConversionDescription& what) {
  auto& slider = static_cast<CVelkorSliderConversion&>(conversion);
  const auto& nav = what.navigation;
  if (nav.kind == 2 && nav.supported) {
    slider.SetSlewRate(nav.slewRate);
    if (nav.exits) qv::convert::ApplyExitsNavigation(slider, nav.exits());
    slider.CreateNavigaionState(what.inactiveCount, what.inactiveCount);
    if (nav.statesMade) nav.statesMade();
  }
  qv::convert::GiveSliderValues(slider, what);
}
const ConversionRegistrar g_velkor_slider(ConversionKind::slider, Family::runtime,
                                          qv::convert::MakeWithCount<CVelkorSliderConversion>, GiveVelkorSlider);

// A runtime button: the exits form of navigation with the navigation
// states, the page jump (a link on panel code 4 when the button jumps to
// one) and the key click (always on panel code 4).
void GiveVelkorButton(CControlConversion& conversion, const ConversionDescription& what) {
  auto& button = static_cast<CVelkorButtonConversion&>(conversion);
  const auto& nav = what.navigation;
  const auto& b = what.button;
  if (nav.kind == 2 && nav.supported) {
    if (nav.exits) qv::convert::ApplyExitsNavigation(button, nav.exits());
    button.CreateNavigaionState(what.inactiveCount, what.activeCount);
    if (nav.statesMade) nav.statesMade();
  }
  if (!b.handlesJump) return;
  const qv::convert::PageJump& jump = b.pageJump();
  if (jump.accepted)
    button.SetPageJumpName((b.panelCode == 4 && b.jumpToLink ? b.link : jump.flip).c_str());
  else
    button.SetPageJumpName(b.panelCode == 4 && b.jumpToLink ? b.link.c_str() : "None");
  if (b.panelCode == 4 || b.keyClickSound) button.SetSuppressKeyClick(b.suppressKeyClick);
}
const ConversionRegistrar g_velkor_button(ConversionKind::button, Family::runtime,
                                          qv::convert::MakeWithCounts<CVelkorButtonConversion>, GiveVelkorButton);

// The runtime project and its pages.
const qv::convert::FamilyRegistrar g_velkor_family(
    Family::runtime, {qv::convert::MakeProject<CVelkorProjectConversion>,
                      qv::convert::MakePage<CVelkorPageConversion, CVelkorProjectConversion>});

}  // namespace
