// A whole number written out in decimal, as the property rows, dialogs and
// reports show numbers.
#pragma once

#include "qvcore/cstring.h"

namespace qv {

inline CString DecimalText(long long value) {
  CString text;
  text.Format("%lld", value);
  return text;
}

}  // namespace qv
