/*
 * Loads libcurl at run time, on the first call of Curl, and hands out a table of its entry points.
 * Load binds the names, initialises the library and leaves either a usable table or one error text
 * in a static result. Later calls return that same result, so a failed load is not tried again.
 */
#include "velkordata/curlcalls.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace velkordata {

namespace {

struct Loaded {
  CurlCalls calls{};
  bool ok = false;
  std::string error;
};

template <class F>
bool Bind(void* library, const char* name, F& entry, std::string& error) {
  entry = reinterpret_cast<F>(::dlsym(library, name));
  if (!entry && error.empty()) error = std::string("the transfer library has no ") + name;
  return entry != nullptr;
}

Loaded Load() {
  Loaded l;
  // The library's own name: the one the system's loader would have bound.
  void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = ::dlerror();
    l.error = std::string("the transfer library could not be loaded: ") + (why ? why : "libcurl.so.4");
    return l;
  }
  CURLcode (*globalInit)(long) = nullptr;
  CurlCalls& c = l.calls;
  bool ok = Bind(library, "curl_global_init", globalInit, l.error);
  // Bind comes before "&& ok" so that it runs for this name whatever failed earlier; the error
  // text keeps the first missing name.
  ok = Bind(library, "curl_easy_init", c.easy_init, l.error) && ok;
  ok = Bind(library, "curl_easy_setopt", c.easy_setopt, l.error) && ok;
  ok = Bind(library, "curl_easy_perform", c.easy_perform, l.error) && ok;
  ok = Bind(library, "curl_easy_cleanup", c.easy_cleanup, l.error) && ok;
  ok = Bind(library, "curl_easy_strerror", c.easy_strerror, l.error) && ok;
  ok = Bind(library, "curl_slist_append", c.slist_append, l.error) && ok;
  ok = Bind(library, "curl_slist_free_all", c.slist_free_all, l.error) && ok;
  if (ok && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.error = "the transfer library could not be set up";
    ok = false;
  }
  if (!ok) {
    ::dlclose(library);
    return l;
  }
  // Kept loaded for the life of the process, as a linked library is.
  l.ok = true;
  return l;
}

}  // namespace

const CurlCalls* Curl(const char** error) {
  static const Loaded loaded = Load();
  // The text belongs to the static result and must not be freed; on success the caller's pointer
  // is not touched.
  if (!loaded.ok && error) *error = loaded.error.c_str();
  return loaded.ok ? &loaded.calls : nullptr;
}

}  // namespace velkordata
