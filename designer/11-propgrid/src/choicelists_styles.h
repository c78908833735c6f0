// The choice lists of a rich control's style and state rows (the page
// theme's styles of the control's part; the states of the style a row
// names), for the choice-list builder.
#pragma once

#include <vector>

#include "qvcore/cstring.h"

class CPrjDoc;
class CPrjItem;
class CProperty;

namespace qv::propgrid {

// The styles ("id-Name") the page's theme offers the row's part of its
// control, else those filed under the part's category; empty without a
// theme or outside a rich page.
void ControlStyleChoices(CProperty* node, std::vector<CString>& list, CPrjItem* own, CPrjDoc* document);
// The states ("id-Name") of the style the row's style row names ("None"
// when that style is empty in the row's mode); the row's selected index
// becomes its value's number.
void StyleStateChoices(CProperty* node, std::vector<CString>& list, CPrjItem* own, CPrjDoc* document);

}  // namespace qv::propgrid
