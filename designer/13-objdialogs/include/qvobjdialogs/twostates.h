// What the single-state dialogs of buttons, legends and video windows keep
// alike in an object's two states. On panels of one state per object the
// designer edits the inactive or the active state, yet the text, the frame
// and the picture's place are one for both: after the dialog has stored
// its pages into the state it shows, these values are carried over into
// the other state.
#pragma once

#include "qvcore/types.h"

class CDrawObj;
class CDrawObjPropState;

namespace qv::objdialogs {

class CObjectGraphicPage;
class CObjectPropDialog;
class CObjectTextPage;

// Groups of state values, each copied whole.
enum StateValueGroup : unsigned {
  kFrameWidthValue = 1u << 0,
  kFrameStyleValues = 1u << 1,  // frame style and its contrast
  kFaceColourValues = 1u << 2,  // colour and flag word
  kFrameColourValues = 1u << 3,
  kTextColourValues = 1u << 4,
  kTextValues = 1u << 5,       // text, font and word wrap
  kTextStyleValues = 1u << 6,  // text effect, fringe flag, text contrast
  kTextAlignmentValue = 1u << 7,
  kIndirectTextValues = 1u << 8,  // flag and join
  kScrollingValues = 1u << 9,
  kCursorJoinValue = 1u << 10,
  kGraphicPlaceValues = 1u << 11,  // size mode, size, border, alignment, offsets, inner edge
  kCompressValue = 1u << 12,       // the picture's "Compress" option
};

// `to` takes the values of the groups of `from`.
void CopyStateValues(const CDrawObjPropState& from, CDrawObjPropState& to, unsigned groups);
// The text groups a text page edits (its sections), the text itself and,
// when `withStyle`, its text-style section.
unsigned TextPageGroups(const CObjectTextPage& page, bool withStyle);

// The push button's single-state dialog, after its pages went into the
// shown state: the frame width, the text, the picture's place and its
// "Compress" option go into the other state; the style carries the face colour (style 1) or the
// frame colour (styles 2 and 3) across; a transparent face is both
// states' or neither's. On OK (`closing`) a state without a picture takes
// the other's picture and its two colours.
void StoreButtonStates(CObjectPropDialog& dialog, CDrawObj& button, const CObjectGraphicPage* graphic, BOOL closing);
// The cursor joins of a legend's two states.
struct LegendCursorJoins {
  int inactive = 0;
  int active = 0;
};
LegendCursorJoins CursorJoinsOf(CDrawObj& legend);
// The legend's single-state dialog: frame, colours and text go into both
// states. The cursor join is the active state's alone, and the text page
// gives it only where it also edits the indirect text: every other cursor
// join is left as it was before the pages' store (`before`).
void StoreLegendStates(CObjectPropDialog& dialog, CDrawObj& legend, const LegendCursorJoins& before);
// The video window's single-state dialog: the frame goes into both
// states, and with `textAndFace` the face and text colours and the text.
void StoreVideoStates(CObjectPropDialog& dialog, CDrawObj& video, BOOL textAndFace);

}  // namespace qv::objdialogs
