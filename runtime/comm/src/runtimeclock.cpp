#include "velkorcomm/runtimeclock.h"

#include <chrono>
#include <ctime>

#include "velkorcomm/containers.h"

namespace velkorcomm {
namespace {

CGlobalMapper<std::int64_t>& Offsets() {
  static CGlobalMapper<std::int64_t> offsets;
  return offsets;
}

std::int64_t MachineNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

bool CRuntimeClock::SetLocalTime(const qvui::SYSTEMTIME& t) {
  if (t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 || t.wDay > 31 || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 ||
      t.wYear < 1970)
    return false;
  std::tm tm{};
  tm.tm_year = t.wYear - 1900;
  tm.tm_mon = t.wMonth - 1;
  tm.tm_mday = t.wDay;
  tm.tm_hour = t.wHour;
  tm.tm_min = t.wMinute;
  tm.tm_sec = t.wSecond;
  tm.tm_isdst = -1;
  const std::time_t when = std::mktime(&tm);
  if (when == static_cast<std::time_t>(-1)) return false;
  Offsets().Set(static_cast<std::int64_t>(when) * 1000 + t.wMilliseconds - MachineNowMs());
  return true;
}

void CRuntimeClock::GetLocalTime(qvui::SYSTEMTIME* out) {
  const std::int64_t ms = MachineNowMs() + Offsets().Get();
  const std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  out->wYear = static_cast<WORD>(tm.tm_year + 1900);
  out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  out->wDay = static_cast<WORD>(tm.tm_mday);
  out->wHour = static_cast<WORD>(tm.tm_hour);
  out->wMinute = static_cast<WORD>(tm.tm_min);
  out->wSecond = static_cast<WORD>(tm.tm_sec);
  out->wMilliseconds = static_cast<WORD>(ms % 1000);
}

std::int64_t CRuntimeClock::GetOffsetMs() { return Offsets().Get(); }

void CRuntimeClock::Reset() { Offsets().Set(0); }

}  // namespace velkorcomm
