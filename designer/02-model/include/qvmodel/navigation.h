// Navigation names and targets of page objects: the parts of a target
// text, exit names, and the operations shared by push buttons and sliders
// (the objects that carry direction targets, CNavigationTargets).
#pragma once

#include "qvcore/cstring.h"
#include "qvcore/types.h"

class CDrawObj;
class CObjectEditStep;

namespace qv::model {

// The part of a target before its first ':' (all of it without one).
CString NavNamePart(const CString& entry);
// The new name, followed by ':' and the part after the first ':' when the
// entry has one.
CString ReplaceNavNamePart(const CString& entry, const CString& newName);
// 0 for "", "(None)" and unknown names, 1 for "Exit Default", N + 1 for
// "Exit N" (N from 1 to 15); exact case.
int ExitNameToIndex(const CString& name);

// When another object of the page has the object's navigation name, the
// object takes a unique one ("%s %d"); then its dangling targets go.
void FixNavigationAfterPaste(CDrawObj& object);
// Empties every target whose text is not the navigation name of an object
// of the page.
void ClearDanglingTargets(CDrawObj& object);
// Targets equal to the old name take the new one.
void ReplaceNavigationTarget(CDrawObj& object, const CString& oldName, const CString& newName);
// How many of the four targets equal the name.
int CountNavigationTargets(CDrawObj& object, const CString& name);

}  // namespace qv::model
