/*
 * Turns Windows-style thread priorities into Linux nice values and sets them on one thread by its
 * kernel id; on Linux, setpriority accepts such an id with PRIO_PROCESS.
 */
#include "qvui/threadpriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qvui {

int GetCurrentSystemThreadId() { return static_cast<int>(::syscall(SYS_gettid)); }

// The scale runs the other way round: a higher priority gives a lower nice value, so 2 to 14 share
// -10 and 15 gives -20.
int NiceOfPriority(int value) {
  if (value <= -15) return 19;
  if (value <= -2) return 10;
  if (value == -1) return 5;
  if (value == 0) return 0;
  if (value == 1) return -5;
  if (value < 15) return -10;
  return -20;
}

bool SetThreadPriorityValue(int systemThreadId, int value) {
  // To setpriority, id 0 means the caller, so it is refused here along with negative ids.
  if (systemThreadId <= 0) return false;
  return ::setpriority(PRIO_PROCESS, static_cast<id_t>(systemThreadId), NiceOfPriority(value)) == 0;
}

}  // namespace qvui
