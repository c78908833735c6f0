// The runtime's own clock. A control system sends the time of day to its
// panels; the runtime keeps that time as an offset to the machine's clock,
// separately for each runtime in the process, and never sets the machine's
// clock itself.
#pragma once

#include <cstdint>

#include "qvui/clock.h"

namespace velkorcomm {

class CRuntimeClock {
 public:
  // Makes the runtime's local time the given time from now on. False when
  // the time is no valid calendar time.
  static bool SetLocalTime(const qvui::SYSTEMTIME& time);
  // The runtime's local time: the machine's plus the offset.
  static void GetLocalTime(qvui::SYSTEMTIME* out);
  // The offset to the machine's clock in milliseconds (0 until set).
  static std::int64_t GetOffsetMs();
  static void Reset();
};

}  // namespace velkorcomm
