// A file's bytes read whole as text, up to a size the caller allows.
#pragma once

#include <cstdint>

#include "qvcore/cstring.h"

namespace qv {

// The whole file in `text`; false (text empty) when it cannot be read or
// is larger than `limit` bytes.
bool ReadFileText(const CString& path, std::uintmax_t limit, CString& text);

}  // namespace qv
