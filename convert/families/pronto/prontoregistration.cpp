// The remote (Pronto) family's conversions.
#include "qvconvert/conversionfactory.h"
#include "qvconvert/familyconversions.h"
#include "qvconvert/pronto.h"

namespace {

using qv::convert::ConversionDescription;
using qv::convert::ConversionKind;
using qv::convert::ConversionRegistrar;
using qv::convert::Family;

// A border is a button with one active state showing the drawn pictures.
std::unique_ptr<CControlConversion> MakeProntoBorder(CPanelPageConversion* page, const ConversionDescription& what) {
  return std::make_unique<CProntoButtonConversion>(page, what.inactiveCount, 1);
}

void GiveProntoBorderPictures(CControlConversion& conversion, const ConversionDescription& what) {
  // The cast is unchecked. It holds because the registrar below pairs this function with
  // MakeProntoBorder, which creates exactly this type; keep the two in step.
  auto& button = static_cast<CProntoButtonConversion&>(conversion);
  for (int index = 0; index < what.pictureCount; ++index) {
    // With no statePicture callback the picture is null, and that null is still handed to the
    // state, whereas GiveProntoButton skips null pictures.
    CImageResource* drawn = what.statePicture ? what.statePicture(index) : nullptr;
    // pictureCount and the inactiveCount used at creation are separate numbers, so an index may
    // have no state; its picture is then dropped.
    if (CProntoButtonState* state = button.GetInactiveState(index)) state->SetImageRes(drawn);
  }
}

const ConversionRegistrar g_pronto_border(ConversionKind::border, Family::remote, MakeProntoBorder,
                                          GiveProntoBorderPictures, qv::convert::StateLooks::drawn);

// A picture is a button with one active state showing it.
std::unique_ptr<CControlConversion> MakeProntoImage(CPanelPageConversion* page, const ConversionDescription&) {
  // The description is ignored: the counts are fixed, so GiveProntoImagePicture needs only
  // inactive state 0.
  return std::make_unique<CProntoButtonConversion>(page, 1, 1);
}
void GiveProntoImagePicture(CControlConversion& conversion, const ConversionDescription& what) {
  if (CProntoButtonState* state = static_cast<CProntoButtonConversion&>(conversion).GetInactiveState(0))
    state->SetImageRes(what.picture.image);
}
const ConversionRegistrar g_pronto_image(ConversionKind::image, Family::remote, MakeProntoImage, GiveProntoImagePicture,
                                         qv::convert::StateLooks::drawn);

// A button: its page jump and every state drawn.
std::unique_ptr<CControlConversion> MakeProntoButton(CPanelPageConversion* page, const ConversionDescription& what) {
  return std::make_unique<CProntoButtonConversion>(page, what.inactiveCount, what.activeCount);
}
void GiveProntoButton(CControlConversion& conversion, const ConversionDescription& what) {
  auto& button = static_cast<CProntoButtonConversion&>(conversion);
  const auto& b = what.button;
  button.SetPageJumpName(b.remoteJump.c_str());
  // Kind 0 is inactive and 1 is active, both in pictureCounts and for remotePicture. Counts of {2,
  // 1} visit (0,0), (0,1), then (1,0).
  for (int kind = 0; kind < 2; ++kind) {
    for (int i = 0; i < b.pictureCounts[kind]; ++i) {
      CProntoButtonState* state = kind == 0 ? button.GetInactiveState(i) : button.GetActiveState(i);
      // The callback runs even when the state is missing and learns that from its third argument,
      // so the null check has to stay after this call.
      CImageResource* drawn = b.remotePicture ? b.remotePicture(kind, i, state != nullptr) : nullptr;
      // A null picture leaves the state's image untouched.
      if (state && drawn) state->SetImageRes(drawn);
    }
  }
}
const ConversionRegistrar g_pronto_button(ConversionKind::button, Family::remote, MakeProntoButton, GiveProntoButton,
                                          qv::convert::StateLooks::drawn);

// The remote project and its pages.
const qv::convert::FamilyRegistrar g_pronto_family(
    Family::remote, {qv::convert::MakeProject<CProntoProjectConversion>,
                     qv::convert::MakePage<CProntoPageConversion, CProntoProjectConversion>});

}  // namespace
