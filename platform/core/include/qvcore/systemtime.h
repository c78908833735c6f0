// A calendar time split into its fields, as files and records stamp it.
#pragma once

#include <ctime>

#include "qvcore/types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1-12
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

namespace qv {

// The local time of the given instant (milliseconds 0).
SYSTEMTIME LocalSystemTime(std::time_t t);
// The instant that a local calendar time names (milliseconds ignored);
// -1 when the fields do not name a time.
std::time_t LocalSystemTimeToTime(const SYSTEMTIME& st);

}  // namespace qv
