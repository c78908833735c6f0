#pragma once

// The toolkit's own calls that wx does not wrap, looked up where the
// toolkit already is: the program links it through wx, without its
// development files.

#include <dlfcn.h>

namespace qvuiwx {

// The toolkit function of that name, as a pointer of type F; null when the
// loaded toolkit has none (another toolkit, or an older one).
template <typename F>
F ToolkitCall(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace qvuiwx
