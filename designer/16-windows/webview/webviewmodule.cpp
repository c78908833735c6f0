// The browser window of the design program's windows, in a module of its
// own: the web view and the libraries under it (the browser engine, its
// media and network layers) are loaded only when a window first shows a
// page, not when the program starts (qvwindows/webview.h loads it).
#include <wx/webview.h>

#include <string>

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

// The edit control's operations on a browser made above (the window is a
// wxWebView): everything that touches the browser stays in this module.
extern "C" {

// Shows the HTML (UTF-8) as the browser's document.
__attribute__((visibility("default"))) void QvWebViewSetPage(wxWindow* window, const char* html) {
  static_cast<wxWebView*>(window)->SetPage(wxString::FromUTF8(html), "about:blank");
}

// Whether the browser is still loading its document.
__attribute__((visibility("default"))) bool QvWebViewIsBusy(wxWindow* window) {
  return static_cast<wxWebView*>(window)->IsBusy();
}

// Makes the document editable (or read-only again).
__attribute__((visibility("default"))) void QvWebViewSetEditable(wxWindow* window, bool editable) {
  static_cast<wxWebView*>(window)->SetEditable(editable);
}

// Runs the script in the document; the value of its last expression as
// UTF-8 into out. False when the script failed.
__attribute__((visibility("default"))) bool QvWebViewRunScript(wxWindow* window, const char* script, std::string* out) {
  wxString result;
  const bool ok = static_cast<wxWebView*>(window)->RunScript(wxString::FromUTF8(script), &result);
  if (out) *out = ok ? std::string(result.utf8_str()) : std::string();
  return ok;
}

// Asks the handler before the browser follows an address; a true answer
// cancels the navigation.
__attribute__((visibility("default"))) void QvWebViewOnNavigating(wxWindow* window, bool (*handler)(void*, const char*),
                                                                  void* context) {
  static_cast<wxWebView*>(window)->Bind(wxEVT_WEBVIEW_NAVIGATING, [handler, context](wxWebViewEvent& event) {
    if (handler(context, event.GetURL().utf8_str())) event.Veto();
  });
}

// Tells the handler each time the browser has loaded its document.
__attribute__((visibility("default"))) void QvWebViewOnLoaded(wxWindow* window, void (*handler)(void*), void* context) {
  static_cast<wxWebView*>(window)->Bind(wxEVT_WEBVIEW_LOADED, [handler, context](wxWebViewEvent& event) {
    handler(context);
    event.Skip();
  });
}
}
