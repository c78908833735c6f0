#include "velkordraw/velkordraw.h"

#include "qvcore/version.h"

namespace velkordraw {

int Initialize() { return 1; }
int Destroy() { return 1; }
const char* VersionText() { return qv::kFileVersion; }

std::recursive_mutex& DrawingLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace velkordraw
