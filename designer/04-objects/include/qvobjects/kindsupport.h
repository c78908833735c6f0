// What the object kinds share: the walk that reads or writes one state
// list against the count the rectangle part carries, the conversion family
// of the target panel, the common part of a control conversion, compile
// messages, join-list lines and the file names of image paths.
#pragma once

#include <functional>

#include "qvarchive/archive.h"
#include "qvmodel/drawrect.h"
#include "qvmodel/propstate.h"
#include "qvmodel/recordform.h"
#include "qvconvert/conversionfactory.h"
#include "qvcore/geometry.h"
#include "qvcore/paths.h"
#include "qvobjects/objectsupport.h"

class CAnimationListExporter;
class CControlConversion;
class CVerticalScrollingChildItemAoList;
class CControlState;
class CPanelPageConversion;

namespace qv::objects {

// ---- Records --------------------------------------------------------------------

// Makes a new state of the object's state class for the list's kind
// (0 inactive, 1 active); the caller owns it until it adds it to a list.
using StateMaker = std::function<CDrawObjPropState*(int kind)>;

// Refuses a state count read from a file that is negative or whose states
// (each at least kMinStateBytes) cannot all be in the rest of the archive;
// `what` names the states in the message ("button states").
inline constexpr int kMinStateBytes = 16;
void CheckStateCount(CArchive& ar, int count, const char* what = "object states");

// Reads or writes the records of one state list against `count`; new
// states are made by `make` for the list's kind (0 inactive, 1 active).
// Loading with `fresh` set: count new states, each read and added in key
// order. Otherwise the list is walked from its first state: a state below
// the count is read or written in place; once the list runs out, every
// remaining index reads (or writes) a new state; a state at or above the
// count is handed to `dropping` (which forgets it wherever the owner keeps
// it) and removed and deleted. A loaded count is checked first
// (CheckStateCount).
using StateDropper = std::function<void(CDrawObjPropState*)>;
void SerializeStateRecords(CArchive& ar, CDrawObjPropStateList& list, int kind, int count, bool fresh,
                           const StateMaker& make, const StateDropper& dropping, const char* what = "object states");

// Reads or writes the object's inactive (kind 0) or active (kind 1) state
// list against `count` (SerializeStateRecords, fresh when the object has no
// current state of that group). After loading the list is put in key order
// again (a state read in place may carry another key now); afterwards the
// group's current state is looked up again by its key.
void SerializeStateList(CDrawObj& object, int kind, int count, CArchive& ar, const StateMaker& make);

// Keeps a highlighted state list in step with the state list whose keys it
// follows: one record per key of `plain`, in ascending key order. A record
// whose key is negative, repeated or not a key of `plain` takes the lowest
// key the list lacks (in list order), or is deleted when no key is left;
// `add` makes the record of each key still missing. Used after a record is
// read (records written by older versions with such keys are put right)
// and before one is written.
void AlignHighlightedKeys(CDrawObj& object, CDrawObjPropStateList* highlighted, const CDrawObjPropStateList* plain,
                          const std::function<void(int key)>& add);
// Both highlighted lists of the object in step (AlignHighlightedKeys): the
// highlighted-inactive list with the inactive list, the highlighted-active
// list with `activeKeys`; new states come from the object's own
// CanAddHighlightedInactiveState and CanAddHighlightedActiveState, and the
// current highlighted states are looked up again by their keys.
void AlignHighlightedLists(CDrawObj& object, const CDrawObjPropStateList* activeKeys);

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

// The copy of the looks that the border and the scripted control make:
// the mode join, the page size, the inactive states (new ones from `make`
// with kind 0, taking each source state's theme style, key, values and
// text display) in place of the target's, their count and the current
// key, whose state becomes the target's current one.
void CopyInactiveLooks(CDrawObj& source, CDrawObj& target, const StateMaker& make);

// ---- Compile --------------------------------------------------------------------

// The conversion family of the current target panel
// (qv::convert::ChooseFamily on the panel's codes, the project's panel type
// telling the PC runtime panel). A kind's table names the families it has
// conversion classes for; a family outside it falls to the generic one.
using Family = qv::convert::Family;
using KindTable = qv::convert::KindTable;
struct FamilyChoice {
  Family family = Family::generic;
  int compilerType = 0;
  int panelCode = 0;
};
FamilyChoice ChooseFamily(const CDrawObj& object, KindTable table = KindTable::any);
// The same from the codes and the panel type.
Family ChooseFamily(KindTable table, int panelCode, int compilerType, const CString& panelType);

// The project's panel type: the object's document's, else the compile
// context's, else the current panel's.
CString PanelTypeOf(const CDrawObj& object);
// The name of the page the object lies on ("" without one).
CString PageNameOf(const CDrawObj& object);

// The answer of a compile step for a family whose conversions are not
// built: the compile driver reports "The compile step '...' is not built
// yet; the project cannot be compiled." for it.
inline constexpr int kNotBuilt = -1;
// A conversion that refused the control (its messages are in the log).
inline constexpr int kConvertFailed = 1;
// The step name of a family whose conversions are not built here, for the
// compile error ("<Family> <kind> conversion"; "" for a built family).
const char* FamilyStep(Family family, const char* kind);
// Reports a family that is not built: the compile error "[page]:" and the
// not-built text naming the step; answers kNotBuilt.
int ReportFamilyNotBuilt(const CDrawObj& object, const char* step);
// Sends a compile warning of the page's project ("CompileWarning").
void ReportCompileWarning(CPanelPageConversion* page, int code, const CString& text);
// Leaves out an object whose kind the target's family has no conversion
// for, with the warning of kinds the project does not support ("The project
// does not support %s object.", code 14); answers kConvertFailed.
int LeaveOutUnsupportedKind(const CDrawObj& object, CPanelPageConversion* page);

// The conversion library's chain of an animation list's frames (low and
// high values, names, images and indices) with the chain's index.
std::unique_ptr<CVerticalScrollingChildItemAoList> MakeAnimationChain(const CAnimationItemList& list, int aoIndex);

// Fills the values common to every rectangle object into a control
// conversion: the rectangle object's own common compile step
// (`CDrawRect::FillControlConversion`) with the conversion as its sink.
void FillControlConversion(CDrawRect& object, CControlConversion& conversion);

// The object kinds' maker of animation-list exports (the target family's
// legend for an animation list), which a project hands to its objects
// (CObjectProject::GetAnimationListExporter).
CAnimationListExporter& AnimationListExporter();

// Fits the position rectangle before a compile: corners in order, a
// zero width or height takes the default size of 1.
void FitRectToPage(CDrawObj& object);

// The join-number labels of a compiled object (when `labelled`): the
// indirect-text join (label kind 3) when the first inactive state (key 0)
// uses indirect text, else label kind `plainKind` (1 the main join, 0 none).
void AddJoinLabels(CDrawObj& object, CPanelPageConversion* page, bool labelled, int plainKind);
// The join-number labels of one label kind (1 the main join; 2, 3 and 4 the
// given join), and those of kind `kind` on the indirect-text join of the
// first inactive state (key 0) when it uses indirect text (none otherwise).
void AddJoinLabel(CDrawObj& object, CPanelPageConversion* page, int kind, int number);
void AddIndirectTextJoinLabel(CDrawObj& object, CPanelPageConversion* page, int kind);

// The number of inactive states a compile takes: 1 unless the inactive
// mode join is above 0, the object is a script child or `allStates` is set.
int CompiledStateCount(CDrawObj& object, bool allStates = false);

// The common text and colour setters of a display state, in their order.
void FillDisplayState(CDrawObj& object, CDrawObjPropState& record, CControlState& state, bool frameFlag, bool alpha,
                      bool adjustBevel);

// The object's depth in pixels for its state's frame-width index.
int FrameWidthPixels(const CDrawObjPropState& record);

// The common look values of a state onto a conversion state (text, font,
// fringe, justification, scroll text join, text style, fringe colour,
// scroll offset, word wrap, scroll limit, text contrast; with `withScroll`
// the scroll mode, delay, rate, direction and once flag) in the generic
// filling order. The fringe is 0 on compiler type 1 when `forceFringeZero`.
void FillTextValues(CControlState& target, CDrawObjPropState& record, int compilerType, bool forceFringeZero,
                    bool withScroll, const char* label, int index, CDrawObj& object);

// ---- States -----------------------------------------------------------------------

// The state of exactly that key in the list (null when none).
CDrawObjPropState* StateOfKey(CDrawObjPropStateList* list, int key);

// The values "Synchronize States" carries from one state into the states
// of its mode: style, style contrast, style depth, frame width, frame style
// and contrast, text, text style and contrast, justification, font, fringe
// and fringe colour, indirect text (flag and join), scroll-text join and
// offset, scroll limit and word wrap.
void CopySynchronisedLook(const CDrawObjPropState& from, CDrawObjPropState& to);

// ---- Panel-type change -----------------------------------------------------------

// The nine values a panel-type change hands the check of every object.
struct PanelChange {
  int newWidth = 0;
  int newHeight = 0;
  int newCode = 0;  // the target panel code
  CString newType;
  int oldWidth = 0;
  int oldHeight = 0;
  int oldCode = 0;
  CString oldType;
  int scaling = 0;
  // Runs the object's own check with the nine values.
  int CheckOn(CDrawObj& object) const;
};

// TRUE when the object's page supports the type id (an object on no page:
// TRUE, there is nothing to replace it in).
bool PageSupportsType(const CDrawObj& object, int typeId);

// Turns the object into `replacement` (the other class of its kind): the
// replacement runs its own check, then takes the object's place on its page
// (the page owns it then) or, when the page does not hold the object, in
// the selection of the page's view. Answers 1 when the object was replaced
// (the caller owns it then), 0 when neither held it: the replacement is
// deleted and the object stays.
int ReplaceByOtherClass(CDrawObj& object, std::unique_ptr<CDrawObj> replacement, const PanelChange& change);

// The object's kind is unknown to the new panel: the user is told
// ("Cannot directly convert a <type> object because the requested panel
// type does not support it."; not when `warn` is false), a placeholder (CUnknown, type code 0x8000,
// the object's type name, at its rectangle) runs its own check and takes
// the object's place on its page (no second try in the selection). Answers
// 1 when replaced, 0 when the page did not hold the object. The caller
// clears its supported flag first.
int ReplaceByPlaceholder(CDrawObj& object, const PanelChange& change, bool warn = true);

// The object's state images taken again from its document's resources
// (image part 0, or 1 for a gauge's indicator image) after its panel or
// its looks changed.
void RefreshStateImagesForPanel(CDrawObj& object, int imagePart, const CString& sourceType = CString(),
                                const CString& targetType = CString());

// Runs the body with the panel of `panelType`, skipped when the device
// database does not know that panel type.
void WithPanelType(const CString& panelType, const std::function<void(const qvpanelcaps::PanelRef&)>& body);

// ---- Dialogs ----------------------------------------------------------------------

// TRUE when the panel supports property 1001 for the object's class, else
// on panel codes 3 and 4 the panel's value of property 2 for the class:
// the object's dialogs are the multi-state ones.
bool SupportsMultipleModes(CDrawObj& object);

// The text-fit check of a compile: while `textFits` is still 1 it becomes
// the object's check of the state's text; the first text that does not
// fit is reported (state kind `which`, the state's index) when the object
// has a document. Objects without a text rectangle have no text to check.
void CheckTextFit(CDrawRect& object, CDrawObjPropState& record, int which, int index, int& textFits);
void CheckTextFit(CDrawObj& object, CDrawObjPropState& record, int which, int index, int& textFits);

// ---- Joins and names -----------------------------------------------------------------

// "|JOIN=<join>~IO=<io>~TYPE=<type>~DESC=<desc>" (nothing for join 0).
CString JoinLine(int join, const char* io, const char* type, const char* desc);

// The text after the last '\' or '/'.
using qv::FileNameOf;

// The rectangle with ordered corners.
CRect NormalRect(const CRect& rect);

}  // namespace qv::objects
