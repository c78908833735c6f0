// The Fennik family's conversions: made on the family's own pages only.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/familyconversions.h"
#include "qvconvert/fennik.h"

namespace {

using qv::convert::ConversionDescription;
using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

// Registers the family's control conversions, projects and pages with the conversion factory
// through constants at namespace scope, so the entries are made during static initialization and
// no function here is called by name from outside. Each control entry ties a kind to a maker,
// which builds the conversion only when the page is a CFennikPageConversion and otherwise returns
// null. The line, subpage reference, video, slider and button entries add a second function that
// copies values from the description into the conversion. Those functions downcast without a
// check, so each must stay paired with the maker of its own class.
template <class Conversion>
std::unique_ptr<CControlConversion> MakeOnFennikPage(CPanelPageConversion* page, const ConversionDescription& what) {
  auto* xmlPage = dynamic_cast<CFennikPageConversion*>(page);
  if (!xmlPage) return nullptr;
  return std::make_unique<Conversion>(xmlPage, what.inactiveCount);
}
// Serves the classes whose constructor also takes the number of active states: legend, video and
// button. The page check is the same as in MakeOnFennikPage, and a null page fails the cast in the
// same way as a page of another family.
template <class Conversion>
std::unique_ptr<CControlConversion> MakeOnFennikPageWithCounts(CPanelPageConversion* page,
                                                               const ConversionDescription& what) {
  auto* xmlPage = dynamic_cast<CFennikPageConversion*>(page);
  if (!xmlPage) return nullptr;
  return std::make_unique<Conversion>(xmlPage, what.inactiveCount, what.activeCount);
}

// A reference shows and hides its page with the transition effects.
void GiveFennikSubpageRef(CControlConversion& conversion, const ConversionDescription& what) {
  // The cast holds because the subpageRef entry pairs this function with the maker of exactly this
  // class. Registered beside another maker it would be undefined behaviour, with no error at
  // compile time.
  auto& reference = static_cast<CFennikSubPageRefConversion&>(conversion);
  reference.SetIniTransitionEffect(what.subpageRef.entryEffect);
  reference.SetFinalTransitionEffect(what.subpageRef.exitEffect);
}

const ConversionRegistrar g_fennik_border(ConversionKind::border, Family::fennik,
                                          MakeOnFennikPage<CFennikBorderConversion>);
const ConversionRegistrar g_fennik_line(ConversionKind::line, Family::fennik, MakeOnFennikPage<CFennikLineConversion>,
                                        qv::convert::GiveLinePoints<CFennikLineConversion>);

const ConversionRegistrar g_fennik_legend(ConversionKind::legend, Family::fennik,
                                          MakeOnFennikPageWithCounts<CFennikLegendConversion>);
const ConversionRegistrar g_fennik_script(ConversionKind::script, Family::fennik,
                                          MakeOnFennikPage<CFennikScriptConversion>);
const ConversionRegistrar g_fennik_subpageRef(ConversionKind::subpageRef, Family::fennik,
                                              MakeOnFennikPage<CFennikSubPageRefConversion>, GiveFennikSubpageRef);

const ConversionRegistrar g_fennik_analogGauge(ConversionKind::analogGauge, Family::fennik,
                                               MakeOnFennikPage<CFennikAnalogGaugeConversion>);

// The display kinds; the clock is the generic one.
const ConversionRegistrar g_fennik_text(ConversionKind::text, Family::fennik, MakeOnFennikPage<CFennikTextConversion>);
const ConversionRegistrar g_fennik_digitalGauge(ConversionKind::digitalGauge, Family::fennik,
                                                MakeOnFennikPage<CFennikDigitalGaugeConversion>);
const ConversionRegistrar g_fennik_time(ConversionKind::time, Family::fennik, MakeOnFennikPage<CFennikTimeConversion>);
const ConversionRegistrar g_fennik_percent(ConversionKind::percent, Family::fennik,
                                           MakeOnFennikPage<CFennikPercentConversion>);
const ConversionRegistrar g_fennik_hexGauge(ConversionKind::hexGauge, Family::fennik,
                                            MakeOnFennikPage<CFennikHexGaugeConversion>);

const ConversionRegistrar g_fennik_image(ConversionKind::image, Family::fennik,
                                         MakeOnFennikPage<CFennikImageConversion>);

// Leaves the description unnamed because nothing in it is used: the count handed to the
// constructor is 1 even when the description carries an inactiveCount of 3. That is why the
// animation does not go through MakeOnFennikPage.
std::unique_ptr<CControlConversion> MakeFennikAnimation(CPanelPageConversion* page, const ConversionDescription&) {
  auto* xmlPage = dynamic_cast<CFennikPageConversion*>(page);
  if (!xmlPage) return nullptr;
  return std::make_unique<CFennikAnimationConversion>(xmlPage, 1);
}
const ConversionRegistrar g_fennik_animation(ConversionKind::animation, Family::fennik, MakeFennikAnimation);

// A video window (its RGB window is the generic one): the first state's
// frame, the first active state's looks, the stream and the joins.
std::unique_ptr<CControlConversion> MakeFennikVideo(CPanelPageConversion* page, const ConversionDescription& what) {
  return MakeOnFennikPageWithCounts<CFennikVideoConversion>(page, what);
}
void GiveFennikVideo(CControlConversion& conversion, const ConversionDescription& what) {
  auto& conv = static_cast<CFennikVideoConversion&>(conversion);
  const auto& v = what.video;
  // Points into the description, so it is good only during this call. With no looks it is null,
  // and both state blocks below are skipped while the stream and the joins are still set.
  const qv::convert::VideoLook* from = v.looks.empty() ? nullptr : &v.looks.front();
  if (CPanelControlState* s0 = conv.GetInactiveState(0); s0 && from) qv::convert::ApplyFrameLook(s0, *from);
  if (CPanelControlState* a0 = conv.GetActiveState(0); a0 && from) {
    qv::convert::ApplyTextLook(a0, *from);
    qv::convert::ApplyFrameLook(a0, *from);
    // Comes after the two look calls, so the active state ends with style 0 whatever they set.
    a0->SetStyle(0);
  }
  // Without a stream the serial join and the URL path keep the values the conversion was
  // constructed with, while the four joins below are set in either case.
  if (v.hasStream) {
    conv.SetSerialJoin(v.urlSerialJoin);
    conv.SetURLPath(v.urlPath.c_str());
  }
  conv.SetJoinHeight(v.heightJoin);
  conv.SetJoinLeft(v.leftJoin);
  conv.SetJoinTop(v.topJoin);
  conv.SetJoinWidth(v.widthJoin);
}
const ConversionRegistrar g_fennik_video(ConversionKind::video, Family::fennik, MakeFennikVideo, GiveFennikVideo);

// A slider keeps its spring return, key click and digital join.
void GiveFennikSlider(CControlConversion& conversion, const ConversionDescription& what) {
  auto& slider = static_cast<CFennikSliderConversion&>(conversion);
  qv::convert::GiveSliderValues(slider, what);
}
const ConversionRegistrar g_fennik_slider(ConversionKind::slider, Family::fennik,
                                          MakeOnFennikPage<CFennikSliderConversion>, GiveFennikSlider);

// A button: the page jump (on panel code 4 a link when the button jumps to
// one; else the target with the jump effect) and the key click.
void GiveFennikButton(CControlConversion& conversion, const ConversionDescription& what) {
  auto& button = static_cast<CFennikButtonConversion&>(conversion);
  const auto& b = what.button;
  // Ends the function for a button that handles no jump, so its jump name, its effect and its key
  // click setting all stay as constructed.
  if (!b.handlesJump) return;
  const qv::convert::PageJump& jump = b.pageJump();
  // On panel code 4 an accepted jump sets a name only: the link when jumpToLink is set, else the
  // flip target. The effect type and duration are set on the other panel codes alone.
  if (jump.accepted && b.panelCode == 4) {
    button.SetPageJumpName((b.jumpToLink ? b.link : jump.flip).c_str());
  } else if (jump.accepted) {
    button.SetPageJumpName(jump.flip.c_str());
    button.SetJumpEffectType(jump.effect);
    button.SetJumpEffectDuration(jump.effectDuration);
  } else {
    // A jump that was not accepted can still lead somewhere: panel code 4 with jumpToLink set uses
    // the link. With code 4 and no link jump, or with any other code, the name becomes "None".
    button.SetPageJumpName(b.panelCode == 4 && b.jumpToLink ? b.link.c_str() : "None");
  }
  button.SetSuppressKeyClick(b.suppressKeyClick);
}
const ConversionRegistrar g_fennik_button(ConversionKind::button, Family::fennik,
                                          MakeOnFennikPageWithCounts<CFennikButtonConversion>, GiveFennikButton);

// The Fennik project and its pages; the flash project compiles no pages
// of its own.
const qv::convert::FamilyRegistrar g_fennik_family(
    Family::fennik, {qv::convert::MakeProject<CFennikProjectConversion>,
                     qv::convert::MakePage<CFennikPageConversion, CFennikProjectConversion>});
const qv::convert::FamilyRegistrar g_fennik_flash_family(Family::fennikFlash,
                                                         {qv::convert::MakeProject<CFennikFlashProjectConversion>,
                                                          nullptr});

}  // namespace
