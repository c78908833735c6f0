// The generic family's conversions: the classes every family without one
// of its own for a kind takes.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/panelproject.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/familyconversions.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/panelmedia.h"
#include "qvconvert/panelstates.h"
#include "qvconvert/paneltexts.h"
#include "qvpanelcaps/pnl.h"

namespace {

using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

// These registrars are namespace-scope constants that no other code here names, so their whole
// effect lies in their constructors, which run during static initialisation. The object file
// therefore has to be part of the link, or the generic family ends up without its entries.
const ConversionRegistrar g_generic_border(ConversionKind::border, Family::generic,
                                           qv::convert::MakeWithCount<CPanelBorderConversion>);
// The optional third argument is a function that puts the description's values on the finished
// object. Border needs only a maker, while a line also has its points to receive.
const ConversionRegistrar g_generic_line(ConversionKind::line, Family::generic,
                                         qv::convert::MakeWithCount<CPanelLineConversion>,
                                         qv::convert::GiveLinePoints<CPanelLineConversion>);

// A reference keeps its navigation on panels of the focus kind (1) and
// its logic join where the panel runs the reference's own logic.
void GiveGenericSubpageRef(CControlConversion& conversion, const qv::convert::ConversionDescription& what) {
  // The cast is unchecked. It holds because this function is registered next to the maker of the
  // same class under the same kind; pairing it with another maker would be undefined behaviour.
  auto& reference = static_cast<CPanelSubPageRefConversion&>(conversion);
  const auto& values = what.subpageRef;
  // With any other navigation kind, or without support, none of the three setters runs and the
  // reference keeps the values it was constructed with.
  if (values.navigation == 1 && values.supportsNavigation) {
    reference.SetSupportNavigation(values.supportsNavigation);
    reference.SetFocusJoin(values.focusJoin);
    reference.SetNavigationOffset(values.navigationOffset);
  }
  // The dynamic_cast tests two things at once: it gives null both when there is no inactive state
  // 0 and when that state is of another class. In either case the logic join is not set.
  if (values.localLogic && dynamic_cast<CPanelSubPageRefState*>(reference.GetInactiveState(0)))
    reference.SetLogicJoin(values.logicJoin);
}

const ConversionRegistrar g_generic_legend(ConversionKind::legend, Family::generic,
                                           qv::convert::MakeWithCounts<CPanelLegendConversion>);
const ConversionRegistrar g_generic_script(ConversionKind::script, Family::generic,
                                           qv::convert::MakeWithCount<CPanelScriptConversion>);
const ConversionRegistrar g_generic_subpageRef(ConversionKind::subpageRef, Family::generic,
                                               qv::convert::MakeWithCount<CPanelSubPageRefConversion>,
                                               GiveGenericSubpageRef);

const ConversionRegistrar g_generic_analogGauge(ConversionKind::analogGauge, Family::generic,
                                                qv::convert::MakeWithCounts<CPanelAnalogGaugeConversion>);

// The display kinds (the text keeps its first inactive state only).
const ConversionRegistrar g_generic_text(ConversionKind::text, Family::generic,
                                         qv::convert::MakeWithOneState<CPanelTextConversion>);
const ConversionRegistrar g_generic_digitalGauge(ConversionKind::digitalGauge, Family::generic,
                                                 qv::convert::MakeWithCount<CPanelDigitalGaugeConversion>);
const ConversionRegistrar g_generic_clock(ConversionKind::clock, Family::generic,
                                          qv::convert::MakeWithCount<CPanelClockConversion>);
const ConversionRegistrar g_generic_time(ConversionKind::time, Family::generic,
                                         qv::convert::MakeWithCount<CPanelTimeConversion>);
const ConversionRegistrar g_generic_percent(ConversionKind::percent, Family::generic,
                                            qv::convert::MakeWithCount<CPanelPercentConversion>);
const ConversionRegistrar g_generic_hexGauge(ConversionKind::hexGauge, Family::generic,
                                             qv::convert::MakeWithCount<CPanelHexGaugeConversion>);

const ConversionRegistrar g_generic_image(ConversionKind::image, Family::generic,
                                          qv::convert::MakeWithCount<CPanelImageConversion>);

// The touch join of a generic animation, where the panel runs its logic.
void GiveGenericAnimation(CControlConversion& conversion, const qv::convert::ConversionDescription& what) {
  // Without local logic the join is not passed on at all, so the animation keeps the value it was
  // constructed with rather than getting a zero.
  if (what.animation.localLogic)
    static_cast<CPanelAnimationConversion&>(conversion).SetTouchDigitalJoin(what.animation.touchDigitalJoin);
}
const ConversionRegistrar g_generic_animation(ConversionKind::animation, Family::generic,
                                              qv::convert::MakeWithOneState<CPanelAnimationConversion>,
                                              GiveGenericAnimation);
const ConversionRegistrar g_generic_sound(ConversionKind::sound, Family::generic,
                                          qv::convert::MakeWithOneState<CPanelSoundControlConversion>,
                                          qv::convert::GiveSound<CPanelSoundControlConversion, BYTE>);

// A generic video window: the pad, the first state's frame and input, and
// every active state's looks (the first from the current inactive state),
// with the window's own values where the panel selects sources.
template <class Video>
std::unique_ptr<CControlConversion> MakeGenericVideo(CPanelPageConversion* page,
                                                     const qv::convert::ConversionDescription& what) {
  // Both counts are passed because GiveGenericVideo fills inactive state 0 and then walks the
  // active states.
  return std::make_unique<Video>(page, what.inactiveCount, what.activeCount);
}
template <class Video>
void GiveGenericVideo(CControlConversion& conversion, const qv::convert::ConversionDescription& what) {
  // Maker and giver must be instantiated with the same class in a registrar, since this cast
  // trusts the template argument.
  auto& conv = static_cast<Video&>(conversion);
  const auto& v = what.video;
  conv.SetPadType(v.padType);
  // The first look serves twice, for inactive state 0 here and for active state 0 in the loop.
  // With three looks and four active states, active 0 to 2 take looks 0 to 2 and active 3 keeps
  // its constructed values.
  const qv::convert::VideoLook* inactive = v.looks.empty() ? nullptr : &v.looks.front();
  if (auto* s0 = conv.GetInactive(0); s0 && inactive) {
    qv::convert::ApplyFrameLook(s0, *inactive);
    // The requires test lets one template serve both video classes: where the state type has no
    // SetVideoInput, the call is discarded at compile time. The input comes from the window's
    // description, not from the look.
    if constexpr (requires { s0->SetVideoInput(0); }) s0->SetVideoInput(v.defInput);
  }
  for (int i = 0; i < conv.GetActiveStateCount(); ++i) {
    const qv::convert::VideoLook* from =
        i < static_cast<int>(v.looks.size()) ? &v.looks[static_cast<size_t>(i)] : nullptr;
    auto* out = conv.GetActive(i);
    // The first state without a look ends the loop; later states could not have one either, as
    // looks are matched by index.
    if (!from || !out) break;
    qv::convert::ApplyTextLook(out, *from);
    // A look carries a single alpha value, which is used for face, frame and text alike.
    out->SetFaceAlphaValue(from->faceAlpha);
    out->SetFrameAlphaValue(from->faceAlpha);
    out->SetTextAlphaValue(from->faceAlpha);
    qv::convert::ApplyFrameLook(out, *from);
    out->SetTranslucent(from->translucency);
    // These values go to the window and not to the state, and the description does not change
    // between passes, so each pass writes the same ones again.
    if (pnlVideoObjHasSourceSelect()) {
      qv::convert::GiveVideoValues(conv, what);
      conv.SetBlackBarRatio(v.blackBarRatio);
      conv.SetBlackBarValue(v.blackBarValue);
      conv.SetBlackBarJoin(v.blackBarJoin);
      conv.SetAspectJoin(v.aspectJoin);
      conv.SetRuntimeRatio(v.runtimeRatio);
    }
    out->SetMode(from->mode);
  }
}
const ConversionRegistrar g_generic_video(ConversionKind::video, Family::generic,
                                          MakeGenericVideo<CPanelVideoConversion>,
                                          GiveGenericVideo<CPanelVideoConversion>);
const ConversionRegistrar g_generic_rgbVideo(ConversionKind::rgbVideo, Family::generic,
                                             MakeGenericVideo<CPanelRGBVideoConversion>,
                                             GiveGenericVideo<CPanelRGBVideoConversion>);

// A generic slider: the focus form of navigation with its states where the
// panel navigates so, then its spring return, key click and digital join.
void GiveGenericSlider(CControlConversion& conversion, const qv::convert::ConversionDescription& what) {
  auto& slider = static_cast<CPanelSliderConversion&>(conversion);
  const auto& nav = what.navigation;
  // Sliders outside this form get no navigation states, but GiveSliderValues below still runs for
  // them.
  if (nav.kind == 1 && nav.supported) {
    qv::convert::ApplyFocusNavigation(slider, nav.focus);
    slider.SetSelFocusJoin(nav.selFocusJoin);
    slider.SetSlewRate(nav.slewRate);
    // The inactive count is passed for both arguments, whereas the button passes its active count
    // as the second.
    slider.CreateNavigaionState(what.inactiveCount, what.inactiveCount);
    // The callback may be empty. It runs after the states are created, so it can rely on them
    // being there.
    if (nav.statesMade) nav.statesMade();
  }
  qv::convert::GiveSliderValues(slider, what);
}
const ConversionRegistrar g_generic_slider(ConversionKind::slider, Family::generic,
                                           qv::convert::MakeWithCount<CPanelSliderConversion>, GiveGenericSlider);

// A generic button: the focus form of navigation with the sub-page forward
// data and the navigation states, the page jump (a link on panel code 4
// when the button jumps to one; the target page's join with navigation
// states) and the key click where the panel clicks.
void GiveGenericButton(CControlConversion& conversion, const qv::convert::ConversionDescription& what) {
  auto& button = static_cast<CPanelButtonConversion&>(conversion);
  const auto& nav = what.navigation;
  const auto& b = what.button;
  // Remembers that the states were created, because the page flip join further down is set only on
  // a button that has them.
  bool navigationStates = false;
  if (nav.kind == 1 && nav.supported) {
    qv::convert::ApplyFocusNavigation(button, nav.focus);
    // Translates the position in subrefForward to the code SetSubrefForwardDataForDir takes.
    // Entries at index 2, for instance, are announced through InitialSubrefForwardDataB and then
    // stored with code 3. The switch and this table must stay in the same order.
    const int codes[4] = {2, 1, 3, 0};
    for (int d = 0; d < 4; ++d) {
      const std::vector<qv::convert::SubrefForward>& entries = nav.subrefForward[d];
      if (entries.empty()) continue;
      const int n = static_cast<int>(entries.size());
      // The count for a direction is announced before its entries are set, so that indices 0 to
      // n-1 have their place.
      switch (d) {
        case 0: button.InitialSubrefForwardDataT(n); break;
        case 1: button.InitialSubrefForwardDataR(n); break;
        case 2: button.InitialSubrefForwardDataB(n); break;
        default: button.InitialSubrefForwardDataL(n); break;
      }
      for (int i = 0; i < n; ++i) {
        const qv::convert::SubrefForward& e = entries[static_cast<size_t>(i)];
        // An empty list is passed as length 0 with a null pointer, as data() of an empty vector
        // need not be null.
        button.SetSubrefForwardDataForDir(i, static_cast<int>(e.list.size()), codes[d], e.value1, e.value2, e.value3,
                                          e.list.empty() ? nullptr : e.list.data());
      }
    }
    button.CreateNavigaionState(what.inactiveCount, what.activeCount);
    navigationStates = true;
    if (nav.statesMade) nav.statesMade();
  }
  // This return also skips the key click at the end, so a button that does not handle jumps gets
  // neither.
  if (!b.handlesJump) return;
  // The jump is worked out on demand, and only for buttons that handle one.
  const qv::convert::PageJump& jump = b.pageJump();
  if (jump.accepted) {
    // On panel code 4 with jumpToLink the link wins over the flip name; on code 3 the same button
    // would get jump.flip.
    button.SetPageJumpName((b.panelCode == 4 && b.jumpToLink ? b.link : jump.flip).c_str());
    if (navigationStates && jump.found && nav.kind == 1) button.SetPageflipJoin(jump.pageJoin);
  } else {
    // A jump that was not accepted still writes a name, the literal "None", unless the link
    // applies.
    button.SetPageJumpName(b.panelCode == 4 && b.jumpToLink ? b.link.c_str() : "None");
  }
  if (b.keyClickSound) button.SetSuppressKeyClick(b.suppressKeyClick);
}
const ConversionRegistrar g_generic_button(ConversionKind::button, Family::generic,
                                           qv::convert::MakeWithCounts<CPanelButtonConversion>, GiveGenericButton);

// The generic project and its pages.
const qv::convert::FamilyRegistrar g_generic_family(
    Family::generic, {qv::convert::MakeProject<CPanelProjectConversion>,
                      qv::convert::MakePage<CPanelPageConversion, CPanelProjectConversion>});

}  // namespace
