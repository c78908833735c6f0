/*
 * Passes message box requests to an installed presenter or, with none, writes them to stderr and
 * answers at once with what SafeAnswer picks for the button set. The presenter sits in one
 * process-wide slot; SetMessageBoxPresenter swaps it and gives back the old one, so a caller can
 * restore it.
 */
#include "qvui/msgbox.h"

#include <cstdio>
#include <string>
#include <utility>

#include "qvcore/codec.h"

namespace qv::ui {
namespace {
MessageBoxPresenter& Presenter() {
  static MessageBoxPresenter presenter;
  return presenter;
}
}  // namespace

int SafeAnswer(UINT style) {
  // The mask drops the icon and default-button bits, so MB_YESNO with an icon still gives IDNO; a
  // box without a Cancel button gets the answer of one of its own buttons.
  switch (style & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
    case MB_CANCELTRYCONTINUE:
    default: return IDCANCEL;
  }
}

int DefaultAnswer(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OK: return 0;
    case MB_OKCANCEL: return IDOK;
    default: return IDYES;
  }
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
  return std::exchange(Presenter(), std::move(presenter));
}

int ShowMessageBox(const MessageBoxRequest& request) {
  const MessageBoxPresenter& presenter = Presenter();
  if (presenter) return presenter(request);
  return HeadlessMessageBox(request);
}

int HeadlessMessageBox(const MessageBoxRequest& request) {
  const int answer = SafeAnswer(request.style);
  const std::string caption = AnsiToUtf8(request.caption.view());
  const std::string text = AnsiToUtf8(request.text.view());
  std::fprintf(stderr, "%s%s%s [answered %d]\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str(), answer);
  return answer;
}

}  // namespace qv::ui
