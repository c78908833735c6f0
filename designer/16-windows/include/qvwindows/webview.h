// The browser window, from a module loaded when a window first needs it
// (the program's start and its command line load no browser).
#pragma once

#include <string>

class wxWindow;

namespace qv::windows {

// Whether a browser can be made here (its module and its engine are there);
// the first call loads the module.
bool WebViewAvailable();
// A browser window in the parent showing the address (UTF-8); null when no
// browser can be made here.
wxWindow* NewWebView(wxWindow* parent, const std::string& url);

}  // namespace qv::windows
