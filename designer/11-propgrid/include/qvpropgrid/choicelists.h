// The choice lists of list properties: the texts a drop-down row offers,
// from the open project (pages, resources), the row itself (its choices,
// with value codes "(n)"), and the panel library (effects, hard keys,
// fill modes, video inputs, join descriptions).
#pragma once

#include <vector>

#include "qvcore/cstring.h"
#include "qvproperties/property.h"

namespace qv::propgrid {

// Appends the entries of `source` (0 pages, 1 resources, 2 the row's own
// choices or a panel list, 3 digital join descriptions, 4 navigation names,
// 5 and 6 number ranges, 11 video input sources) for a row of kind `kind`
// to `list`. Sources 2 and 11 also refill the row's choice texts, value
// codes or value as their rules say. Nothing for a row on no page, on a
// page of no project, or for the sources of installed themes and control
// styles (7 to 10) and data-source devices (12), which the control
// library provides.
void BuildChoiceList(CProperty* node, int kind, std::vector<CString>& list, int source, int selectFirst);

}  // namespace qv::propgrid
