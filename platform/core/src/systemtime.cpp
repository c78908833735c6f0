/*
 * Converts between time_t and SYSTEMTIME in both directions, in the process's local time zone and
 * to whole seconds.
 */
#include "qvcore/systemtime.h"

namespace qv {

SYSTEMTIME LocalSystemTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(tm.tm_year + 1900);
  st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  st.wDay = static_cast<WORD>(tm.tm_mday);
  st.wHour = static_cast<WORD>(tm.tm_hour);
  st.wMinute = static_cast<WORD>(tm.tm_min);
  st.wSecond = static_cast<WORD>(tm.tm_sec);
  st.wMilliseconds = 0;
  return st;
}

std::time_t LocalSystemTimeToTime(const SYSTEMTIME& st) {
  std::tm tm{};
  tm.tm_year = st.wYear - 1900;
  tm.tm_mon = st.wMonth - 1;
  tm.tm_mday = st.wDay;
  tm.tm_hour = st.wHour;
  tm.tm_min = st.wMinute;
  tm.tm_sec = st.wSecond;
  // A negative value makes mktime work out whether summer time applies; 0 would shift summer times
  // by the daylight saving offset.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace qv
