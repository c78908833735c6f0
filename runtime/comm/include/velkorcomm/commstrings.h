// The library's string table (ids 100 to 143).
#pragma once

#include "qvcore/types.h"

namespace velkorcomm {

// The text of the id, null when the table has none.
const char* LoadCommString(UINT id);

}  // namespace velkorcomm
