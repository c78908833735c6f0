/*
 * Reaches a browser control through a shared module opened at run time, so the program also runs
 * where that module or one of its symbols is absent. The first use of LoadModule fills a table of
 * function pointers that is kept for the rest of the run. CHtmlEditCtrl builds an editable
 * document on it: SetDocumentHTML starts a load, the loaded callback marks it done, and the first
 * operation after that switches editing on. Its reads and commands are scripts run in the page,
 * whose answers come back as text.
 */
#include "qvwindows/webview.h"

#include <wx/window.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace qv::windows {

namespace {

using AvailableFn = bool (*)();
using NewFn = wxWindow* (*)(wxWindow*, const char*);
using SetPageFn = void (*)(wxWindow*, const char*);
using IsBusyFn = bool (*)(wxWindow*);
using SetEditableFn = void (*)(wxWindow*, bool);
using RunScriptFn = bool (*)(wxWindow*, const char*, std::string*);
using OnNavigatingFn = void (*)(wxWindow*, bool (*)(void*, const char*), void*);
using OnLoadedFn = void (*)(wxWindow*, void (*)(void*), void*);

// Either all eight pointers are set or all are null, since LoadModule gives back an empty table
// when one lookup fails. A test of one pointer therefore stands for the rest.
struct Module {
  AvailableFn available = nullptr;
  NewFn make = nullptr;
  SetPageFn setPage = nullptr;
  IsBusyFn isBusy = nullptr;
  SetEditableFn setEditable = nullptr;
  RunScriptFn runScript = nullptr;
  OnNavigatingFn onNavigating = nullptr;
  OnLoadedFn onLoaded = nullptr;
};

// The folder of the running program.
std::string ProgramFolder() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string below is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  const std::string program(path, static_cast<size_t>(n));
  // Keeps the trailing slash: /opt/q/bin/prog gives /opt/q/bin/, to which LoadModule appends
  // ../lib/.
  return program.substr(0, program.find_last_of('/') + 1);
}

// The module beside the installed libraries, else where the build made it.
const Module& LoadModule() {
  // The search runs once, on first use, and its failure is remembered too. The handle is not
  // closed on success, because the pointers lead into the module.
  static const Module module = [] {
    Module m;
    void* handle = nullptr;
    for (const std::string& file :
         {ProgramFolder() + "../lib/" QV_WEBVIEW_MODULE_NAME, std::string(QV_WEBVIEW_MODULE_BUILT)})
      if ((handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
    if (!handle) return m;
    m.available = reinterpret_cast<AvailableFn>(dlsym(handle, "QvWebViewAvailable"));
    m.make = reinterpret_cast<NewFn>(dlsym(handle, "QvNewWebView"));
    m.setPage = reinterpret_cast<SetPageFn>(dlsym(handle, "QvWebViewSetPage"));
    m.isBusy = reinterpret_cast<IsBusyFn>(dlsym(handle, "QvWebViewIsBusy"));
    m.setEditable = reinterpret_cast<SetEditableFn>(dlsym(handle, "QvWebViewSetEditable"));
    m.runScript = reinterpret_cast<RunScriptFn>(dlsym(handle, "QvWebViewRunScript"));
    m.onNavigating = reinterpret_cast<OnNavigatingFn>(dlsym(handle, "QvWebViewOnNavigating"));
    m.onLoaded = reinterpret_cast<OnLoadedFn>(dlsym(handle, "QvWebViewOnLoaded"));
    if (!m.available || !m.make || !m.setPage || !m.isBusy || !m.setEditable || !m.runScript || !m.onNavigating ||
        !m.onLoaded)
      m = Module();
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

bool WebViewIsBusy(wxWindow* view) { return view && WebViewAvailable() && LoadModule().isBusy(view); }

bool WebViewRunScript(wxWindow* view, const std::string& script, std::string* out) {
  return view && WebViewAvailable() && LoadModule().runScript(view, script.c_str(), out);
}

// ---- The HTML editing control ----

std::unique_ptr<CHtmlEditCtrl> CHtmlEditCtrl::Create(wxWindow* parent) {
  wxWindow* window = NewWebView(parent, "about:blank");
  if (!window) return nullptr;
  std::unique_ptr<CHtmlEditCtrl> control(new CHtmlEditCtrl(window));
  // Both callbacks get the control's raw address, which stays the same when the unique_ptr is
  // moved to the caller.
  LoadModule().onNavigating(window, &CHtmlEditCtrl::Navigating, control.get());
  LoadModule().onLoaded(window, &CHtmlEditCtrl::Loaded, control.get());
  return control;
}

void CHtmlEditCtrl::Loaded(void* self) {
  auto* control = static_cast<CHtmlEditCtrl*>(self);
  // Set before the owner's handler runs, so that m_loaded is already true if the handler calls an
  // operation.
  control->m_loaded = true;
  if (control->m_onLoaded) control->m_onLoaded();
}

// The browser window goes with its parent; its handler must not outlive
// this control.
CHtmlEditCtrl::~CHtmlEditCtrl() {
  m_navigate = nullptr;
  m_onLoaded = nullptr;
}

bool CHtmlEditCtrl::Navigating(void* self, const char* url) {
  auto* control = static_cast<CHtmlEditCtrl*>(self);
  // Without a handler the answer is false. A null address reaches the handler as an empty string.
  return control->m_navigate && control->m_navigate(url ? url : "");
}

void CHtmlEditCtrl::SetNavigateHandler(std::function<bool(const std::string&)> handler) {
  m_navigate = std::move(handler);
}

void CHtmlEditCtrl::SetDocumentHTML(const std::string& html) {
  // Both flags are cleared before the load is requested; clearing them afterwards could wipe out a
  // loaded notice that arrives during setPage.
  m_editable = false;
  m_loaded = false;
  LoadModule().setPage(m_window, html.c_str());
}

// Editing is switched on at the first operation after a load: a script
// runs the browser's events meanwhile, which is safe only while the
// window's owner acts, not from the browser's own notices.
bool CHtmlEditCtrl::IsReady() {
  if (!m_loaded || LoadModule().isBusy(m_window)) return false;
  if (!m_editable) {
    // Set before the calls below: if their events lead back here, editing is not switched on a
    // second time.
    m_editable = true;
    LoadModule().setEditable(m_window, true);
    // Formatting as elements (B, FONT color), not as style spans.
    RunScript("document.designMode = 'on'; document.execCommand('styleWithCSS', false, false); 'ok'");
  }
  return true;
}

bool CHtmlEditCtrl::RunScript(const std::string& script, std::string* out) {
  return LoadModule().runScript(m_window, script.c_str(), out);
}

bool CHtmlEditCtrl::GetBodyHTML(std::string& out) { return IsReady() && RunScript("document.body.innerHTML", &out); }

bool CHtmlEditCtrl::GetBodyText(std::string& out) { return IsReady() && RunScript("document.body.innerText", &out); }

bool CHtmlEditCtrl::ExecCommand(const char* command, const std::string& value) {
  if (!IsReady()) return false;
  std::string result;
  // The script answers in text, so a command that the page refused gives false just as a script
  // that failed to run does.
  return RunScript("document.execCommand(" + Quote(command) + ", false, " + Quote(value) + ") ? 'yes' : 'no'",
                   &result) &&
         result == "yes";
}

bool CHtmlEditCtrl::QueryCommandState(const char* command) {
  std::string result;
  return IsReady() && RunScript("document.queryCommandState(" + Quote(command) + ") ? 'yes' : 'no'", &result) &&
         result == "yes";
}

bool CHtmlEditCtrl::PasteHTML(const std::string& html) { return ExecCommand("insertHTML", html); }

void CHtmlEditCtrl::MoveCaretToEnd() {
  if (IsReady())
    RunScript(
        "(function(){var r=document.createRange();r.selectNodeContents(document.body);r.collapse(false);"
        "var s=window.getSelection();s.removeAllRanges();s.addRange(r);document.body.focus();})(); 'ok'");
  // The window takes the focus even when the document is not ready and the caret was left alone.
  m_window->SetFocus();
}

// Makes a double-quoted script literal: a"b<c becomes "a\"b\x3cc", which the script reads back as
// the same text.
std::string CHtmlEditCtrl::Quote(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '<': out += "\\x3c"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

}  // namespace qv::windows
