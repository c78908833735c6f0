// The handheld (ZLT) family's conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/familyconversions.h"
#include "qvconvert/zlt.h"

namespace {

using qv::convert::ConversionDescription;
using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

// A border is a button of type 8 showing the drawn pictures, with no
// picture name.
std::unique_ptr<CControlConversion> MakeZltBorder(CPanelPageConversion* page, const ConversionDescription& what) {
  // The button has the described number of inactive states and no active ones.
  auto button = std::make_unique<CZLTButtonConversion>(page, what.inactiveCount, 0);
  button->SetButtonType(8);
  return button;
}

// The cast is unchecked. It holds because this function is registered together with MakeZltBorder,
// which makes a CZLTButtonConversion.
void GiveZltBorderPictures(CControlConversion& conversion, const ConversionDescription& what) {
  auto& button = static_cast<CZLTButtonConversion&>(conversion);
  for (int index = 0; index < what.pictureCount; ++index) {
    // Without a picture source the state is given a null picture.
    CImageResource* drawn = what.statePicture ? what.statePicture(index) : nullptr;
    // The picture count and the state count come from separate fields of the description, so an
    // index without a state is skipped.
    if (CPanelButtonState* state = button.InactiveState(index)) {
      state->SetImageRes(drawn);
      state->SetImageName("");
    }
  }
}

// The registrars are constants at namespace scope, so their constructors run during static
// initialization and no function here has to be called. Their order relative to statics in other
// source files is not fixed.
const ConversionRegistrar g_zlt_border(ConversionKind::border, Family::handheld, MakeZltBorder, GiveZltBorderPictures,
                                       qv::convert::StateLooks::drawn);

const ConversionRegistrar g_zlt_clock(ConversionKind::clock, Family::handheld,
                                      qv::convert::MakeWithCount<CZLTClockConversion>);
// The date is the handheld family's alone, on its own pages.
const ConversionRegistrar g_zlt_date(ConversionKind::date, Family::handheld,
                                     [](CPanelPageConversion* page,
                                        const ConversionDescription& what) -> std::unique_ptr<CControlConversion> {
                                       // On another family's page the result is null instead of a
                                       // conversion. A null page is refused too, because
                                       // dynamic_cast of null gives null.
                                       if (!dynamic_cast<CZLTPageConversion*>(page)) return nullptr;
                                       return std::make_unique<CZLTDateConversion>(page, what.inactiveCount);
                                     });

// A picture is a picture button (type 7) of one state.
std::unique_ptr<CControlConversion> MakeZltImage(CPanelPageConversion* page, const ConversionDescription&) {
  auto button = std::make_unique<CZLTButtonConversion>(page, 1, 0);
  button->SetButtonType(7);
  return button;
}
void GiveZltImagePicture(CControlConversion& conversion, const ConversionDescription& what) {
  // MakeZltImage makes one inactive state, so index 0 is the one that takes the picture, its name
  // and its dither settings.
  CPanelButtonState* state = static_cast<CZLTButtonConversion&>(conversion).InactiveState(0);
  if (!state) return;
  state->SetDitherStyle(what.picture.ditherStyle);
  state->SetDither(what.picture.dither);
  state->SetImageRes(what.picture.image);
  state->SetImageName(what.picture.name.c_str());
}
const ConversionRegistrar g_zlt_image(ConversionKind::image, Family::handheld, MakeZltImage, GiveZltImagePicture,
                                      qv::convert::StateLooks::drawn);

// The indicators and the sound are made on the family's own pages.
template <class Conversion>
std::unique_ptr<CControlConversion> MakeOnZltPage(CPanelPageConversion* page, const ConversionDescription&) {
  // The same page test as for the date, shared by the battery and the RF indicator. A class used
  // here needs a constructor that takes the page and a state count.
  if (!dynamic_cast<CZLTPageConversion*>(page)) return nullptr;
  return std::make_unique<Conversion>(page, 1);
}
const ConversionRegistrar g_zlt_battery(ConversionKind::battery, Family::handheld,
                                        MakeOnZltPage<CZLTBatteryConversion>);
const ConversionRegistrar g_zlt_rfIndicator(ConversionKind::rfIndicator, Family::handheld,
                                            MakeOnZltPage<CZLTRfIndicatorConversion>);
const ConversionRegistrar g_zlt_sound(ConversionKind::sound, Family::handheld,
                                      qv::convert::MakeWithOneState<CZLTSoundControlConversion>,
                                      qv::convert::GiveSound<CZLTSoundControlConversion, char>);

// A button: the page jump with the button's own effect (none on panel code
// 4) and its first inactive and active states drawn.
void GiveZltButton(CControlConversion& conversion, const ConversionDescription& what) {
  // Unchecked, like the border's cast: it relies on the registration below pairing this function
  // with a maker of CZLTButtonConversion.
  auto& button = static_cast<CZLTButtonConversion&>(conversion);
  const auto& b = what.button;
  // There are three outcomes. An accepted jump gets its page name and effect, an accepted jump on
  // panel code 4 leaves the button's jump as it was, and a refused jump is named "None". The jump
  // is not worked out unless the description handles one.
  if (b.handlesJump) {
    const qv::convert::PageJump& jump = b.pageJump();
    if (jump.accepted && b.panelCode != 4) {
      button.SetPageJumpName(jump.flip.c_str());
      button.SetJumpEffectType(b.ownEffect);
    } else if (!jump.accepted) {
      button.SetPageJumpName("None");
    }
  }
  if (b.drawFirstState) {
    // The first argument tells the drawing function which look it draws, 0 for inactive and 1 for
    // active. Both calls use state index 0, and further states are not drawn here.
    b.drawFirstState(0, button.InactiveState(0));
    b.drawFirstState(1, button.ActiveState(0));
  }
}
const ConversionRegistrar g_zlt_button(ConversionKind::button, Family::handheld,
                                       qv::convert::MakeWithCounts<CZLTButtonConversion>, GiveZltButton,
                                       qv::convert::StateLooks::drawn);

// The handheld project and its pages.
const qv::convert::FamilyRegistrar g_zlt_family(Family::handheld,
                                                {qv::convert::MakeProject<CZLTProjectConversion>,
                                                 qv::convert::MakePage<CZLTPageConversion, CZLTProjectConversion>});

}  // namespace
