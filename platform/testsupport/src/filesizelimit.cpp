/*
 * Sets the process's soft file-size limit while an object lives and ignores SIGXFSZ meanwhile, so
 * that a write past the limit fails with an error instead of ending the process.
 */
#include "qvtest/filesizelimit.h"

#include <sys/resource.h>

#include <csignal>

namespace qvtest {

ScopedFileSizeLimit::ScopedFileSizeLimit(std::uint64_t bytes) {
  m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  m_oldLimit = limit.rlim_cur;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(m_oldLimit);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, m_oldHandler);
}

}  // namespace qvtest
