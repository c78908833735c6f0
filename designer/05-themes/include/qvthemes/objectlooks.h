// How a page object takes its looks from theme styles, worked through the
// object base's state lists: the object's states name the styles they
// follow, and each takes the looks of the first state of the same list of
// its style (found by the object's type name and the state's style name in
// the project theme).
//
// These are the object side of the theme machinery as the theme manager
// needs it; they use only the object base (its state lists, the states'
// copy and the base members) and so serve every object kind.
#pragma once

#include "qvarchive/collections.h"
#include "qvcore/cstring.h"

class CDrawObj;
class CDrawObjPropState;
class CThemeMgr;

namespace qv::themes {

// Takes the source's base appearance (the object base's own copy: theme
// style name, shape, style, anchor flags, extra text F, synchronized-states
// flag, runtime value 2, option value I, aliased flag, corner radius, and
// the description unless the program keeps descriptions).
void CopyBaseAppearance(CDrawObj& target, const CDrawObj& source);

// The looks copy of the object base:
//  - key -2: the base appearance only;
//  - key -1: every state takes the looks of the style it names (the
//    styles looked up in the manager's project theme);
//  - another key: the base appearance, then the states of that key take
//    the looks of the source's first inactive (and, for an object with an
//    active state, first active) state.
// The object's property-change hook then hears of the change (code 7).
// The application's style-transfer switch is up while looks are copied.
void CopyStyleLooks(CDrawObj& target, CDrawObj* source, int key, CThemeMgr* themes);

// One state of the object takes the looks of the style's first state of
// the style's list of the same place (0 inactive, 1 active, 2 highlighted
// inactive, 3 highlighted active; a style without highlighted lists gives
// its inactive or active state), and the object the style's base
// appearance; the object's other states stay as they are.
void CopyStyleState(CDrawObj& target, CDrawObjPropState& state, CDrawObj& style, int list);

// Every state takes the looks of the style its name names (found by that
// exact name, never the kind's default style: a state of "None" follows
// nothing and keeps its looks); a state whose style is not found gets the
// name "None". Then the object takes the base appearance of its own style
// (or of the first state's style).
void ApplyThemeStyles(CDrawObj& object, CThemeMgr* themes);

// The object's style name and every state's style name become "None".
void ClearThemeStyleNames(CDrawObj& object);

// The graphic names of the object's states: inactive, then active, then
// the highlighted lists, each name as the state names it.
void CollectImageNames(CDrawObj& object, CStringArray& names);
// How many of the object's states use an image of that file name (the
// file-name part of each state's image name, compared without case).
int CountImageUses(CDrawObj& object, const CString& fileName);
// Gives every state image name that does not end in "jpg" (any case) the
// extension "jpg".
void ConvertImageNamesToJpeg(CDrawObj& object);

}  // namespace qv::themes
