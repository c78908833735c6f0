// The read and apply rules of the catalogue entries whose rows go beyond
// storing one value: each reads its value into the row (true when it
// did) or applies the edited row to the object, showing and hiding the
// rows that follow it.
#pragma once

#include "catalogue.h"

// Gathers the rules that move values between grid rows and objects where plain storing is not
// enough. A Read rule fills the row from the object, and the Apply rule with the same ending takes
// the edit back. Not every rule has a partner: ReadFrames and ReadListItems only read, while
// ApplySizePreset, ApplyVideoEffectDuration, ApplyListTitle and ApplyAnimationSwitch only apply.
// Being nested in the manager gives the rules access to its private members, and being static they
// need no instance.
struct CPropertyGridManager::Rules {
  static qv::propgrid::ObjectReadRule ReadBarGraphic;
  // An emptied image row keeps the graphic, while "<None>" releases it. Dithering choice 3 stores
  // style 2, and choice 0 switches dithering off but keeps the style.
  static qv::propgrid::ObjectApplyRule ApplyBarGraphic;
  static qv::propgrid::ObjectReadRule ReadListItemIcon;
  static qv::propgrid::ObjectApplyRule ApplyListItemIcon;
  static qv::propgrid::ObjectReadRule ReadVideoInput;
  static qv::propgrid::ObjectApplyRule ApplyVideoInput;
  // A stored "Return" is shown as "(Return)", and a name that no page has is shown as "(None)".
  static qv::propgrid::ObjectReadRule ReadPageFlip;
  static qv::propgrid::ObjectReadRule ReadPageFlipEffect;
  static qv::propgrid::ObjectReadRule ReadPageFlipEffectTime;
  static qv::propgrid::ObjectReadRule ReadPageFlipEffectTimed;
  static qv::propgrid::ObjectReadRule ReadEditIndex;
  static qv::propgrid::ObjectReadRule ReadEditType;
  static qv::propgrid::ObjectReadRule ReadCornerSwitch;
  static qv::propgrid::ObjectReadRule ReadAnchors;
  static qv::propgrid::ObjectReadRule ReadModeJoin;
  static qv::propgrid::ObjectReadRule ReadSignedDirection;
  static qv::propgrid::ObjectReadRule ReadDirections;
  static qv::propgrid::ObjectReadRule ReadBarOrLine;
  static qv::propgrid::ObjectReadRule ReadDimension;
  static qv::propgrid::ObjectReadRule ReadStateOption;
  static qv::propgrid::ObjectReadRule ReadAspectPreset;
  static qv::propgrid::ObjectReadRule ReadDithering;
  static qv::propgrid::ObjectReadRule ReadGraphicsModes;
  static qv::propgrid::ObjectReadRule ReadTransparencyKind;
  static qv::propgrid::ObjectReadRule ReadImageStretch;
  static qv::propgrid::ObjectReadRule ReadScrollVertical;
  static qv::propgrid::ObjectReadRule ReadFillModes;
  static qv::propgrid::ObjectReadRule ReadAnimationStretch;
  static qv::propgrid::ObjectReadRule ReadSubpageEffects;
  static qv::propgrid::ObjectReadRule ReadSubpageTimed;
  static qv::propgrid::ObjectReadRule ReadVideoEffects;
  static qv::propgrid::ObjectReadRule ReadVideoEffectDirection;
  static qv::propgrid::ObjectReadRule ReadTranslucence;
  static qv::propgrid::ObjectReadRule ReadImage;
  static qv::propgrid::ObjectReadRule ReadListFonts;
  static qv::propgrid::ObjectReadRule ReadListJoins;
  static qv::propgrid::ObjectReadRule ReadFrameStyleContrast;
  static qv::propgrid::ObjectReadRule ReadDigitFormat;
  static qv::propgrid::ObjectReadRule ReadFrames;
  static qv::propgrid::ObjectReadRule ReadListItems;
  static qv::propgrid::ObjectReadRule ReadListItemRow;
  static qv::propgrid::ObjectReadRule ReadFrame;
  static qv::propgrid::ObjectReadRule ReadAnimationSource;
  static qv::propgrid::ObjectApplyRule ApplyPageFlip;
  static qv::propgrid::ObjectApplyRule ApplyPageFlipEffect;
  // Seconds are stored as hundredths cut toward zero, so 1.5 gives 150 and 0.29 gives 28. A time
  // that is not finite or whose hundredths overflow an int is refused and the old one kept.
  static qv::propgrid::ObjectApplyRule ApplyPageFlipEffectTime;
  // Switching on stores 25 hundredths; switching off stores -1 and empties the time row.
  static qv::propgrid::ObjectApplyRule ApplyPageFlipEffectTimed;
  static qv::propgrid::ObjectApplyRule ApplyEditIndex;
  static qv::propgrid::ObjectApplyRule ApplyEditType;
  static qv::propgrid::ObjectApplyRule ApplyCornerSwitch;
  // With one object selected, all option rows supply their bits; with several, only the edited
  // row's bit changes. A stored value of 64 or more counts as none, so adding bit 2 to 64 gives 2.
  static qv::propgrid::ObjectApplyRule ApplyAnchors;
  static qv::propgrid::ObjectApplyRule ApplyModeJoin;
  static qv::propgrid::ObjectApplyRule ApplyImage;
  static qv::propgrid::ObjectApplyRule ApplyDigitFormat;
  // Turning the sign makes 100 into -100. The lowest int has no negation, so it becomes the
  // highest.
  static qv::propgrid::ObjectApplyRule ApplySignedDirection;
  static qv::propgrid::ObjectApplyRule ApplyDirections;
  static qv::propgrid::ObjectApplyRule ApplyBarOrLine;
  static qv::propgrid::ObjectApplyRule ApplyDimension;
  static qv::propgrid::ObjectApplyRule ApplyStateOption;
  static qv::propgrid::ObjectApplyRule ApplyDithering;
  static qv::propgrid::ObjectApplyRule ApplyGraphicsModes;
  static qv::propgrid::ObjectApplyRule ApplyTransparencyKind;
  static qv::propgrid::ObjectApplyRule ApplyImageStretch;
  static qv::propgrid::ObjectApplyRule ApplyScrollVertical;
  static qv::propgrid::ObjectApplyRule ApplySizePreset;
  static qv::propgrid::ObjectApplyRule ApplyAspectPreset;
  static qv::propgrid::ObjectApplyRule ApplyFillModes;
  static qv::propgrid::ObjectApplyRule ApplyAnimationStretch;
  static qv::propgrid::ObjectApplyRule ApplySubpageEffects;
  static qv::propgrid::ObjectApplyRule ApplySubpageTimed;
  static qv::propgrid::ObjectApplyRule ApplyVideoEffects;
  // With the fixed codes, 1200 and direction 5 give 1205; direction 100 is refused because it
  // would spill into the effect's digits.
  static qv::propgrid::ObjectApplyRule ApplyVideoEffectDirection;
  static qv::propgrid::ObjectApplyRule ApplyTranslucence;
  static qv::propgrid::ObjectApplyRule ApplyVideoEffectDuration;
  static qv::propgrid::ObjectApplyRule ApplyFrameStyleContrast;
  static qv::propgrid::ObjectApplyRule ApplyListTitle;
  static qv::propgrid::ObjectApplyRule ApplyListFonts;
  static qv::propgrid::ObjectApplyRule ApplyListJoins;
  static qv::propgrid::ObjectApplyRule ApplyListItemRow;
  // An emptied frame row gets its old image name back, with no undo step.
  static qv::propgrid::ObjectApplyRule ApplyFrame;
  static qv::propgrid::ObjectApplyRule ApplyAnimationSource;
  static qv::propgrid::ObjectApplyRule ApplyAnimationSwitch;
};
