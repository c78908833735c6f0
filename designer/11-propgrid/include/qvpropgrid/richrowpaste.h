// Pasting copied rows onto the rows of a rich (Kelvo Graphics) page's
// controls, without the grid's window: whether a copied row may be pasted
// onto a control's row, whether its value is one the row offers, and the
// copy of a copied group's rows into a control's tree, each found by its
// key rewritten for the target (a list item's uid, the group's name).
//
// Only values move: a control's row keeps its key, its item number, its
// place and whether it is shown; the rows a control must keep to itself
// (its name, its own join, its place and size) take no pasted value.
//
// Runs on the user-interface thread only.
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CProperty;
class CPropertyGridManager;

namespace qv::propgrid {

// Whether the copied row's value is one of the entries the target row
// offers (the list built for the target's kind: a choice row's own
// choices, pages for the rest). False for an empty list.
bool IsValueOffered(const CProperty& copied, CProperty& target);

// Whether the copied row may give its values to the target row of a
// control: not onto a fixed row or from one, not for rows of dynamic
// graphics, multi-line texts, lists and the other composite kinds, a
// choice only when the target offers it, a theme only when the project
// does not use it yet (told with a message through the manager, when
// given). Not onto the rows a control keeps to itself.
bool CanPasteValue(const CProperty& copied, CProperty& target, CPropertyGridManager* manager);

// Gives the copied row's values to the target row: its value text, colour,
// colour flag and extra value, font, picture path and chosen entry; a
// choice with more than one entry then shows the rows of its new value.
// Whether anything changed.
bool CopyRowValues(const CProperty& copied, CProperty& target);

// The copied tree's rows pasted into the target group of a control: every
// shown child of `copied` finds the row of the target tree whose key ends
// in the child's key rewritten for the target (the uid of a list item
// replaced by the target's, the key cut at the target's name or the copied
// group's name replaced by it) and whose name and mode are the child's;
// groups go on below. The rows that changed are appended to `changed`
// (when given); their number is returned.
int PasteCopiedValues(const CProperty& copied, CProperty& target, CPropertyGridManager* manager,
                      std::vector<CProperty*>* changed);

// The key of a copied row rewritten for a target group (see above); empty
// when the row has no place in the target.
CString RewriteCopiedKey(const CString& key, int childUid, const CString& copiedLabel, const CString& targetLabel,
                         int targetUid);

}  // namespace qv::propgrid
