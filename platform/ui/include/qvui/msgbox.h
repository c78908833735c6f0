// Message boxes: the platform's style bits and answers, and the service
// that shows a box.
//
// The service hands each box to a presenter. The GUI installs one that
// shows a real dialog; the default (headless) presenter never blocks: it
// writes the text to stderr and answers SafeAnswer(style), so tests and
// command-line runs go on.
#pragma once

#include <functional>

#include "qvcore/cstring.h"
#include "qvui/hwnd.h"

// Button sets (the low four bits of the style).
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
inline constexpr UINT MB_TYPEMASK = 0xF;

// Icons.
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0xF0;

// Default button.
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFBUTTON4 = 0x300;
inline constexpr UINT MB_DEFMASK = 0xF00;

// Modality and placement.
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_HELP = 0x4000;
inline constexpr UINT MB_SETFOREGROUND = 0x10000;
inline constexpr UINT MB_TOPMOST = 0x40000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDCLOSE = 8;
inline constexpr int IDHELP = 9;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

namespace qv::ui {

// The answer of a box that nobody sees (quiet mode, headless runs): the
// choice that neither confirms a destructive question nor repeats a
// failed operation.
//
//   button set              answer
//   MB_OK                   IDOK
//   MB_OKCANCEL             IDCANCEL
//   MB_ABORTRETRYIGNORE     IDABORT   (retry could repeat forever, ignore goes on past an error)
//   MB_YESNOCANCEL          IDCANCEL
//   MB_YESNO                IDNO
//   MB_RETRYCANCEL          IDCANCEL
//   MB_CANCELTRYCONTINUE    IDCANCEL
//   any other value         IDCANCEL
int SafeAnswer(UINT style);

// The answer of a box nobody sees because the person it stands for let
// the program answer for them (the configuration tool that drives the
// program, its quiet mode): the box's own default.
//
//   button set              answer
//   MB_OK                   0
//   MB_OKCANCEL             IDOK
//   every other button set  IDYES
int DefaultAnswer(UINT style);

// One box to show.
struct MessageBoxRequest {
  CString text;
  CString caption;       // the title bar text
  UINT style = MB_OK;    // MB_* bits
  UINT helpId = 0;       // help topic of the Help button; 0 for none
  HWND owner = nullptr;  // the window the box belongs to; null: none
};

// Shows the box and returns the answer (an ID* value).
using MessageBoxPresenter = std::function<int(const MessageBoxRequest&)>;

// Installs a presenter and returns the one it replaces; an empty presenter
// restores the headless one (which is returned as empty too).
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

// Shows a box through the installed presenter.
int ShowMessageBox(const MessageBoxRequest& request);

// The headless presenter: writes the caption and text to stderr (as UTF-8)
// and returns SafeAnswer(style).
int HeadlessMessageBox(const MessageBoxRequest& request);

}  // namespace qv::ui
