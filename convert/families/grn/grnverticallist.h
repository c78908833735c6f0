// The GRN family's vertical list: the page's list settings, the rows (one
// list control with its items, or one legend per row where the panel asks
// for it) and the bar as a gauge.
#pragma once

#include "qvconvert/listdescription.h"

namespace qv::convert::grn {

ListBuild BuildVerticalList(CPanelPageConversion* page, ListDescription& what);

}  // namespace qv::convert::grn
