/*
 * Shows the program's message boxes and keeps the busy state around them. The AppMessageBox
 * functions first ask UnseenAnswer, where an unattended scope comes before quiet mode; only
 * without an unseen answer does ShowAppBox present the box, inside a CBusyScope. Busy scopes nest:
 * one saves the busy value it finds, sets its own, tells the configuration tool's link, and puts
 * the old value back. Quiet mode, the busy value, the wait-cursor mark and the innermost
 * unattended scope are shared by the whole program, so scopes must end in the reverse order of
 * their start.
 */
#include "qvapp/appmsgbox.h"

#include <optional>
#include <string>

#include "qvapp/app.h"
#include "qvcore/stringtable.h"
#include "qvui/cursor.h"
#include "qvui/screen.h"

namespace {

int g_quietMode = 0;
int g_busy = 0;
// Keeps a nested scope from beginning a second wait cursor. Which scope has to end one is told by
// its own m_waitCursor, not by this mark.
int g_waitCursorShown = 0;
// The innermost unattended scope (null: boxes are shown).
CUnattendedBoxes* g_unattended = nullptr;

constexpr int kMessageBoxScopeFlags = CBusyScope::kBusy | CBusyScope::kFunctionDialog;  // 9

CString AppTitle() { return qv::LookupString(kAppTitleStringId).value_or(CString("Quorvel")); }

// Shows the box in the form the mode asks for. In embedded mode the help id
// is not used and the box belongs to `embeddedOwner` (else the main window).
int ShowAppBox(const CString& text, UINT style, UINT helpId, HWND embeddedOwner, const CString* caption = nullptr) {
  // Lives until the box has closed, so the presenter runs with the busy value at 1 and the tool's
  // function dialog hidden.
  CBusyScope scope(kMessageBoxScopeFlags);
  const CQuorvelApp& app = GetQuorvelApp();
  qv::ui::MessageBoxRequest request;
  request.text = text;
  request.caption = caption ? *caption : AppTitle();
  request.style = style;
  if (app.IsEmbedded()) {
    request.helpId = 0;
    request.owner = embeddedOwner ? embeddedOwner : app.GetMainWindow();
  } else {
    request.helpId = helpId;
    request.owner = app.GetMainWindow();
  }
  return qv::ui::ShowMessageBox(request);
}

}  // namespace

void SetQuietMode(int quiet) {
  g_quietMode = quiet;
  // Forgets the mark without ending the cursor; the scope that began it still does that.
  if (quiet) g_waitCursorShown = 0;
}

int IsQuietMode() { return g_quietMode; }

bool IsUnattended() { return g_quietMode != 0 || g_unattended != nullptr; }

int IsBusy() { return g_busy; }

namespace {

// The answer of a box that is not shown: in an unattended scope (which
// hears its text) the scope's, in quiet mode the box's default; none when
// the box is shown.
std::optional<int> UnseenAnswer(const CString& text, UINT style) {
  // Asked before quiet mode, so quiet mode cannot change a scope's answer: MB_OKCANCEL gives
  // IDCANCEL under kSafeChoice, though quiet mode alone would give IDOK.
  if (g_unattended) {
    const int answer = g_unattended->AnswerFor(style);
    g_unattended->Hear(text, style, answer);
    return answer;
  }
  if (g_quietMode) return qv::ui::DefaultAnswer(style);
  return std::nullopt;
}

}  // namespace

int AppMessageBox(LPCTSTR text, UINT style, UINT helpId) {
  if (const std::optional<int> answer = UnseenAnswer(CString(text), style)) return *answer;
  // The window in front is looked up before ShowAppBox hides the function dialog, and is used in
  // embedded mode only.
  return ShowAppBox(CString(text), style, helpId, qv::ui::Screen().GetForegroundWindow());
}

int AppMessageBoxEx(LPCTSTR text, UINT style, UINT helpId, HWND owner) {
  if (const std::optional<int> answer = UnseenAnswer(CString(text), style)) return *answer;
  return ShowAppBox(CString(text), style, helpId, owner);
}

int AppMessageBoxCaption(LPCTSTR text, LPCTSTR caption, UINT style) {
  if (const std::optional<int> answer = UnseenAnswer(CString(text), style)) return *answer;
  // A null or empty caption gives the program's title. This form has no owner to pass, so the box
  // belongs to the main window in both modes.
  const CString title = caption && *caption ? CString(caption) : AppTitle();
  return ShowAppBox(CString(text), style, 0, nullptr, &title);
}

int AppMessageBoxId(UINT stringId, UINT style, UINT helpId) {
  // An id without a string gives an empty text; the box is still shown or heard.
  const CString text = qv::LoadStringOrEmpty(stringId);
  if (const std::optional<int> answer = UnseenAnswer(text, style)) return *answer;
  return ShowAppBox(text, style, helpId, qv::ui::Screen().GetForegroundWindow());
}

void ShowReportBox(const CString& text, UINT style) { AppMessageBox(text, MB_OK | style); }

// Puts itself in front of the scope it found, which hears nothing until this one ends. The program
// keeps this object's address, so it must stay in place until its destructor runs.
CUnattendedBoxes::CUnattendedBoxes(Sink sink, Answers answers)
    : m_sink(std::move(sink)), m_answers(answers), m_outer(g_unattended) {
  g_unattended = this;
}

CUnattendedBoxes::CUnattendedBoxes(std::function<void(const CString&)> sink, Answers answers)
    : CUnattendedBoxes(Sink([text = std::move(sink)](const CString& box, UINT, int) {
                         // The wrapping Sink is never empty, so the test in Hear cannot catch an
                         // empty text function; it is caught here.
                         if (text) text(box);
                       }),
                       answers) {}

int CUnattendedBoxes::AnswerFor(UINT style) const {
  return m_answers == Answers::kForTheTool ? qv::ui::DefaultAnswer(style) : qv::ui::SafeAnswer(style);
}

CUnattendedBoxes::~CUnattendedBoxes() { g_unattended = m_outer; }

void CUnattendedBoxes::Hear(const CString& text, UINT style, int answer) const {
  if (m_sink) m_sink(text, style, answer);
}

// For a report that does not come through a message box. FALSE means that no scope heard it and
// the caller still has to tell it.
bool CUnattendedBoxes::HearReport(const CString& text, UINT style) {
  if (!g_unattended) return false;
  g_unattended->Hear(text, style, g_unattended->AnswerFor(MB_OK));
  return true;
}

// A run of line breaks becomes one space, none at the start, and spaces at the end go: "The
// file\r\n\r\nis gone.  \n" becomes "The file is gone." Other runs of spaces stay.
CString CUnattendedBoxes::OneLine(const CString& text) {
  std::string line;
  for (const char c : std::string(text.GetString())) {
    const bool lineBreak = c == '\n' || c == '\r';
    if (!lineBreak)
      line += c;
    else if (!line.empty() && line.back() != ' ')
      line += ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return CString(line.c_str());
}

CString CUnattendedBoxes::ReportLine(const CString& text, UINT style, int answer) {
  CString line = OneLine(text);
  // The mask drops the icon and default-button bits, so MB_OK with an error icon is still a plain
  // notice and its line names no answer.
  if ((style & MB_TYPEMASK) == MB_OK) return line;
  // Stands for IDCANCEL and for any answer not listed below.
  const char* name = "Cancel";
  switch (answer) {
    case IDOK: name = "OK"; break;
    case IDABORT: name = "Abort"; break;
    case IDRETRY: name = "Retry"; break;
    case IDIGNORE: name = "Ignore"; break;
    case IDYES: name = "Yes"; break;
    case IDNO: name = "No"; break;
    case IDTRYAGAIN: name = "Try Again"; break;
    case IDCONTINUE: name = "Continue"; break;
    default: break;
  }
  return line + " [answered: " + name + "]";
}

CBusyScope::CBusyScope(int flags)
    : m_savedBusy(g_busy),
      m_functionDialogMode((flags & kFunctionDialog) ? 1 : 0),
      m_notify((flags & kNoNotify) ? 0 : 1) {
  // kFunctionDialog rules out the wait cursor even when kWaitCursor is set. Of the state flags
  // kBusy wins over kSetState, which alone means idle; with neither, the value stays as found.
  if (!(flags & kFunctionDialog) && (flags & kWaitCursor)) ShowWaitCursor();
  if (flags & (kBusy | kSetState)) SetBusy((flags & kBusy) ? 1 : 0);
}

CBusyScope::~CBusyScope() {
  HideWaitCursor();
  SetBusy(m_savedBusy);
}

// The new value is kept even when there is no link or notices are off. A function-dialog scope
// sends hide or show in place of the busy notice.
void CBusyScope::SetBusy(int busy) {
  CConfigToolLink* link = GetQuorvelApp().GetConfigToolLink();
  if (busy != g_busy) {
    g_busy = busy;
    if (m_notify && link) {
      if (m_functionDialogMode)
        FunctionDialogStep(busy);
      else
        link->NotifyBusyStateChanged(busy ? TRUE : FALSE);
    }
  } else if (m_functionDialogMode && m_notify && link) {
    FunctionDialogStep(busy);
  }
}

// SetBusy has already checked the link. The scope's own mark records that it did the hiding, so a
// dialog hidden by an outer scope or by the tool is not shown again from here.
void CBusyScope::FunctionDialogStep(int busy) {
  CConfigToolLink* link = GetQuorvelApp().GetConfigToolLink();
  if (busy) {
    if (!link->IsFunctionDialogHidden()) {
      m_functionDialogHidden = 1;
      link->NotifyHideFunctionDialog();
    }
  } else if (m_functionDialogHidden) {
    m_functionDialogHidden = 0;
    link->NotifyShowFunctionDialog(0);
  }
}

void CBusyScope::ShowWaitCursor() {
  if (g_quietMode || g_waitCursorShown) return;
  // Remembered because another window may be active when the cursor ends, and begin and end must
  // name the same one.
  m_waitCarrier = qv::ui::Screen().GetActiveWindow();
  qv::ui::BeginWaitCursor(m_waitCarrier);
  g_waitCursorShown = 1;
  m_waitCursor = 1;
}

// A scope ends the wait cursor it began even when quiet mode was switched
// on meanwhile, so every begin is matched by an end.
void CBusyScope::HideWaitCursor() {
  if (!m_waitCursor) return;
  g_waitCursorShown = 0;
  qv::ui::EndWaitCursor(m_waitCarrier);
  m_waitCarrier = nullptr;
  m_waitCursor = 0;
}
