// Message boxes of the design program, quiet mode and the busy state.
//
// Every message box of the program goes through AppMessageBox or one of
// its variants, so that three situations are handled in one place:
//  - quiet mode (the configuration tool switched it on, or ends the
//    program): no box is shown and the answer is the box's default
//    (qv::ui::DefaultAnswer), the answer the tool gives for the designer:
//
//      button set              answer
//      MB_OK                   0
//      MB_OKCANCEL             IDOK
//      every other button set  IDYES
//
//  - embedded mode (the program runs inside the outside configuration
//    tool): the box carries the application title and belongs to the
//    window in front (else the main window); the help id is not used;
//  - the busy state, which is reported to the configuration tool while a
//    box or a long operation holds the user interface (CBusyScope).
//
// All of this is process-wide state of the user-interface thread.
#pragma once

#include <functional>

#include "qvcore/cstring.h"
#include "qvui/hwnd.h"
#include "qvui/msgbox.h"

// String-table id of the application title (the caption of the boxes).
inline constexpr UINT kAppTitleStringId = 57344;

// Quiet mode: no message box is shown and no wait cursor begun. Setting it
// clears the wait-cursor-shown flag.
void SetQuietMode(int quiet);
int IsQuietMode();
// Whether nobody at the screen answers now: in quiet mode, or while an
// unattended scope (CUnattendedBoxes) lives. A window that would wait for
// the designer (a dialog that asks) is not shown then; its question is
// put as a box, which takes the answer of the mode or scope.
bool IsUnattended();
// 1 while a message box or a long operation holds the program.
int IsBusy();

// The program's message box; style and answer are MB_* and ID* values.
int AppMessageBox(LPCTSTR text, UINT style = MB_OK, UINT helpId = 0);
// The same, owned in embedded mode by the given window (null: the main
// window) instead of the window in front.
int AppMessageBoxEx(LPCTSTR text, UINT style, UINT helpId, HWND owner);
// The same with the text taken from the string table.
int AppMessageBoxId(UINT stringId, UINT style = MB_OK, UINT helpId = 0);

// A report (an error or a warning, no question) shown in a box of its one
// OK button: what a window hands its models as their reporter.
void ShowReportBox(const CString& text, UINT style);
// A box of the main window with its own title (the program's title when
// it is null or empty); no help topic.
int AppMessageBoxCaption(LPCTSTR text, LPCTSTR caption, UINT style);

// While a scope lives the program works for a caller that is no person at
// the screen (a call of the configuration tool over the automation
// interface, a run of the command line), so no box may wait for a click:
// no box is shown and each box goes to the scope's sink (the message log,
// the error output) with the answer the scope gives it. The tool's calls
// answer as quiet mode does (the box's default: the tool stands for the
// designer); a command-line run answers the safe choice of the button set
// (qv::ui::SafeAnswer: no file is replaced, nothing deleted, by a run
// nobody watches). Scopes nest; the innermost sink hears the boxes and
// its rule answers them. The owner of the work (the automation object for
// its call, the command-line runner for its run) makes the scope around
// it.
class CUnattendedBoxes {
 public:
  // Hears a box's text, its MB_* style and the answer it was given.
  using Sink = std::function<void(const CString& text, UINT style, int answer)>;
  // Who the scope answers for.
  enum class Answers {
    kSafeChoice,  // a run nobody watches: qv::ui::SafeAnswer
    kForTheTool,  // the configuration tool, for the designer: qv::ui::DefaultAnswer
  };
  CUnattendedBoxes(Sink sink, Answers answers);
  // A sink of the text alone.
  CUnattendedBoxes(std::function<void(const CString&)> sink, Answers answers);
  ~CUnattendedBoxes();
  CUnattendedBoxes(const CUnattendedBoxes&) = delete;
  CUnattendedBoxes& operator=(const CUnattendedBoxes&) = delete;
  // The answer the scope gives a box of the style.
  int AnswerFor(UINT style) const;
  // Hands a box that is not shown to the sink.
  void Hear(const CString& text, UINT style, int answer) const;
  // Hands a report (an OK box's text and style) to the innermost scope;
  // false when no scope lives.
  static bool HearReport(const CString& text, UINT style);

  // A box's text as one line: its line breaks made single blanks, none at
  // the end.
  static CString OneLine(const CString& text);
  // The line that reports a box nobody saw: its text as one line and, for
  // a box that asks (more than an OK button), the answer it was given:
  // "Save the changes? [answered: No]".
  static CString ReportLine(const CString& text, UINT style, int answer);

 private:
  Sink m_sink;
  Answers m_answers;
  CUnattendedBoxes* m_outer;
};

// Sets the busy state for its lifetime and restores the state it found;
// optionally holds the wait cursor and tells the configuration tool.
class CBusyScope {
 public:
  // Construction flags.
  static constexpr int kBusy = 1;            // busy (else idle)
  static constexpr int kSetState = 2;        // set the state even when kBusy is clear
  static constexpr int kNoNotify = 4;        // do not tell the configuration tool
  static constexpr int kFunctionDialog = 8;  // hide the tool's function dialog instead of
                                             // reporting the state; no wait cursor
  static constexpr int kWaitCursor = 16;     // hold the wait cursor (ignored with 8)

  explicit CBusyScope(int flags);
  ~CBusyScope();
  CBusyScope(const CBusyScope&) = delete;
  CBusyScope& operator=(const CBusyScope&) = delete;

  void SetBusy(int busy);
  void ShowWaitCursor();
  void HideWaitCursor();

 private:
  void FunctionDialogStep(int busy);

  int m_savedBusy;
  int m_functionDialogMode;
  int m_functionDialogHidden = 0;  // this scope asked the tool to hide its dialog
  int m_notify;
  int m_waitCursor = 0;          // this scope began the wait cursor
  HWND m_waitCarrier = nullptr;  // the window that carries it (null: the application)
};
