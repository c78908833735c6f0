#include "qvwindows/webview.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace qv::windows {

namespace {

using AvailableFn = bool (*)();
using NewFn = wxWindow* (*)(wxWindow*, const char*);

struct Module {
  AvailableFn available = nullptr;
  NewFn make = nullptr;
};

// The folder of the running program.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  const std::string program(path, static_cast<size_t>(n));
  return program.substr(0, program.find_last_of('/') + 1);
}

// The module beside the installed libraries, else where the build made it.
const Module& LoadModule() {
  static const Module module = [] {
    Module m;
    void* handle = nullptr;
    for (const std::string& file : {ProgramFolder() + "../lib/" QV_WEBVIEW_MODULE_NAME, std::string(QV_WEBVIEW_MODULE_BUILT)})
      if ((handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
    if (!handle) return m;
    m.available = reinterpret_cast<AvailableFn>(dlsym(handle, "QvWebViewAvailable"));
    m.make = reinterpret_cast<NewFn>(dlsym(handle, "QvNewWebView"));
    if (!m.available || !m.make) m = Module();
    return m;
  }();
  return module;
}

}  // namespace

bool WebViewAvailable() {
  const Module& module = LoadModule();
  return module.available && module.available();
}

wxWindow* NewWebView(wxWindow* parent, const std::string& url) {
  return WebViewAvailable() ? LoadModule().make(parent, url.c_str()) : nullptr;
}

}  // namespace qv::windows
