// The browser window of the design program's windows, in a module of its
// own: the web view and the libraries under it (the browser engine, its
// media and network layers) are loaded only when a window first shows a
// page, not when the program starts (qvwindows/webview.h loads it).
#include <wx/webview.h>

extern "C" {

// Whether a browser can be made here.
__attribute__((visibility("default"))) bool QvWebViewAvailable() {
  return wxWebView::IsBackendAvailable(wxWebViewBackendDefault);
}

// A browser window in the parent showing the address (UTF-8), or null.
__attribute__((visibility("default"))) wxWindow* QvNewWebView(wxWindow* parent, const char* url) {
  wxWebView* web = wxWebView::New(parent, wxID_ANY, "about:blank");
  if (web) web->LoadURL(wxString::FromUTF8(url));
  return web;
}
}
