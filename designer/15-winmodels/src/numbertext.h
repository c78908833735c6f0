// A number as the dialogs' boxes show it.
#pragma once

#include "qvcore/cstring.h"

namespace qv::windows {

inline CString Decimal(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

}  // namespace qv::windows
