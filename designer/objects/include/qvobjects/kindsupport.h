// What the display, list and script object classes share: the choice of
// the record form, the walk that reads or writes one state list against
// the count the rectangle part carries, the conversion family of the
// target panel, the common part of a control conversion and the colour
// rule of the panel.
#pragma once

#include <functional>

#include "qvarchive/archive.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordform.h"
#include "qvobjects/objectsupport.h"

class CControlConversion;
class CControlState;
class CPanelPageConversion;

namespace qv::objects {

// ---- Records --------------------------------------------------------------------

// Makes a new state of the object's state class for the list's kind
// (0 inactive, 1 active); the caller owns it until it adds it to a list.
using StateMaker = std::function<CDrawObjPropState*(int kind)>;

// Reads or writes one state list of the object against `count`:
// - reading into an object without a current state of that group: count
//   new states, each read and added in key order;
// - otherwise the list is walked from its first state: a state below the
//   count is read or written in place; once the list runs out, every
//   remaining index reads a new state; a state at or above the count is
//   removed and deleted.
// A count read from a file is checked against the bytes the archive still
// holds (a state takes at least kMinStateBytes) before anything is made.
// Afterwards the group's current state is looked up again by its key.
inline constexpr int kMinStateBytes = 16;
void SerializeStateList(CDrawObj& object, int kind, int count, CArchive& ar, const StateMaker& make);

// A failure of an object record: noted in the archive (the page that holds
// the object reports it with its cause) and passed on, so that the reader
// stops there instead of reading the rest of the stream out of step.
void NoteObjectFailure(CArchive& ar, const CDrawObj& object);

// Selects the state of that key as the group's current state, or the
// list's first state when no state has the key.
void ReselectCurrent(CDrawObj& object, int kind);

// Adds a new state made by `make` with key 0 to each group that has no
// current state, and makes the head of each list current.
void CreateDefaultStates(CDrawObj& object, const StateMaker& make, bool giveKeyZero = true);

// ---- Compile --------------------------------------------------------------------

// The conversion family of the current target panel, first match wins:
// panel code 4 with the project's panel type "VELKOR", or compiler type 9:
// the runtime panel; compiler type 5: ODN; compiler types 10, 12, 13, 14
// and 15: families with classes of their own; else the generic family.
enum class Family { runtime, odn, ownClass, generic };
struct FamilyChoice {
  Family family = Family::generic;
  int compilerType = 0;
};
FamilyChoice ChooseFamily(const CDrawObj& object);

// The answer of a compile step for a family whose conversions are not
// built: the compile driver reports "The compile step '...' is not built
// yet; the project cannot be compiled." for it.
inline constexpr int kNotBuilt = -1;
// A conversion that refused the control (its messages are in the log).
inline constexpr int kConvertFailed = 1;

// Fills the common part of a control conversion from the object: position
// (corners in order), object name, description, main join (0 for a script
// child whose joins are suppressed), state joins, shape, style, aliased
// flag, radius, anchors, script-child flag and touch index.
void FillControlConversion(CDrawObj& object, CControlConversion& conversion);

// Fits the position rectangle before a compile: corners in order, a
// zero width or height takes the default size of 1.
void FitRectToPage(CDrawObj& object);

// The number of inactive states a compile takes: 1 unless the inactive
// mode join is above 0, the object is a script child or `allStates` is set.
int CompiledStateCount(CDrawObj& object, bool allStates = false);

// The common text and colour setters of a display state, in their order.
void FillDisplayState(CDrawObj& object, CDrawObjPropState& record, CControlState& state, bool frameFlag,
                      bool alpha, bool adjustBevel);

// The object's depth in pixels for its state's frame-width index.
int FrameWidthPixels(const CDrawObjPropState& record);

}  // namespace qv::objects
