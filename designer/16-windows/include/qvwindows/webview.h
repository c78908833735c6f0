// The browser window, from a module loaded when a window first needs it
// (the program's start and its command line load no browser).
#pragma once

#include <functional>
#include <memory>
#include <string>

class wxWindow;

namespace qv::windows {

// Whether a browser can be made here (its module and its engine are there);
// the first call loads the module.
bool WebViewAvailable();
// A browser window in the parent showing the address (UTF-8); null when no
// browser can be made here.
wxWindow* NewWebView(wxWindow* parent, const std::string& url);
// Whether a browser window made by NewWebView is loading its page, and a
// script run in its page (the value of its last expression, UTF-8).
bool WebViewIsBusy(wxWindow* view);
bool WebViewRunScript(wxWindow* view, const std::string& script, std::string* out);

// The HTML editing control: a browser whose document is editable, driven
// through the document's own editing commands and scripts. Every text is
// UTF-8. Operations on a control without a document report failure.
class CHtmlEditCtrl {
 public:
  // A control in the parent, or null when no browser can be made here.
  static std::unique_ptr<CHtmlEditCtrl> Create(wxWindow* parent);
  ~CHtmlEditCtrl();

  // The browser window (owned by its parent).
  wxWindow* GetWindow() const { return m_window; }

  // Replaces the document; editing is switched on once it has loaded.
  void SetDocumentHTML(const std::string& html);
  // Whether the document has loaded and can be edited (the first call
  // after a load switches editing on).
  bool IsReady();
  // Whether the document has loaded (no script runs).
  bool IsLoaded() const { return m_loaded; }
  // Told each time the document has loaded.
  void SetLoadedHandler(std::function<void()> handler) { m_onLoaded = std::move(handler); }
  // The body's HTML as the browser writes it, and its plain text.
  bool GetBodyHTML(std::string& out);
  bool GetBodyText(std::string& out);
  // A document editing command (bold, italic, underline, justifyLeft,
  // foreColor, insertHTML, selectAll, ...) with its value.
  bool ExecCommand(const char* command, const std::string& value = std::string());
  bool QueryCommandState(const char* command);
  // Pastes the HTML in place of the selection.
  bool PasteHTML(const std::string& html);
  // Moves the caret to the end of the text and focuses the control.
  void MoveCaretToEnd();
  // Runs a script in the document; the value of its last expression.
  bool RunScript(const std::string& script, std::string* out = nullptr);
  // The handler answers an address the browser is about to follow; true
  // cancels it.
  void SetNavigateHandler(std::function<bool(const std::string&)> handler);

  // A script's string literal for the text.
  static std::string Quote(const std::string& text);

 private:
  explicit CHtmlEditCtrl(wxWindow* window) : m_window(window) {}
  static bool Navigating(void* self, const char* url);
  static void Loaded(void* self);
  wxWindow* m_window;
  bool m_loaded = false;
  bool m_editable = false;
  std::function<bool(const std::string&)> m_navigate;
  std::function<void()> m_onLoaded;
};

}  // namespace qv::windows
