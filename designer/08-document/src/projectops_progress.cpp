// The document's progress window: opened, stepped, retitled and closed by
// the long work on a project; one at a time per document.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/projectcontext.h"
#include "qvprogress/progresswnd.h"

// Runs the document's single progress window, which m_progressWnd owns and m_bProgressShown marks
// as in use. Opening goes through NewProgressWindow, which closes the previous window first;
// stepping, resetting, retitling and cancel polling do nothing unless both members are set.
// Callers open the window, step it while they work and finish with EndProgress or
// CloseCompileProgress. The hold here keeps the window up for a given time, unless the context
// supplies its own pause function, which then replaces the wait.
void CPrjDoc::HoldProgressFor(int ms) {
  if (!m_progressWnd) return;
  CProgressWnd& window = *m_progressWnd;
  if (const auto& pause = GetContext().progressHoldPause) {
    pause(window, ms);
    return;
  }
  if (!window.View()) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Pumping about every 10 ms keeps the window responding during the wait; the pump's result is
  // ignored, so a cancel does not shorten the hold.
  while (std::chrono::steady_clock::now() < until) {
    window.PeekAndPump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void CPrjDoc::SetSaveProgressTexts(const CString& text, int mode) {
  switch (mode) {
    case 0:
      m_strSavePageText = "Saving pages. Please wait...";
      m_strSaveResourceText = "Saving resources. Please wait...";
      break;
    case 1: m_strSavePageText = text; break;
    case 2: m_strSaveResourceText = text; break;
    default: break;
  }
}

// The returned reference is valid only until the window is next closed or replaced.
CProgressWnd& CPrjDoc::NewProgressWindow(const char* caption, bool cancel) {
  CloseCompileProgress();
  m_bProgressShown = TRUE;
  m_progressWnd = std::make_unique<CProgressWnd>(GetContext().progressViews);
  m_progressWnd->Create(nullptr, caption, true);
  m_progressWnd->EnableCancel(cancel);
  return *m_progressWnd;
}

void CPrjDoc::OpenSaveProgress(const CString& text) {
  NewProgressWindow("Progress", true).Clear();
  m_progressWnd->Show();
  m_progressWnd->SetText(text);
  m_progressWnd->SetOwner(this);
  m_progressWnd->GoModal("Progress");
}

CProgressWnd& CPrjDoc::OpenModalProgress(int range, bool cancel) {
  CProgressWnd& window = NewProgressWindow("Progress", cancel);
  window.Clear();
  window.Show();
  window.SetRange(0, range, 1);
  window.SetCancelMessage("Would you like to stop the process?");
  window.SetOwner(this);
  window.GoModal("Progress");
  return window;
}

// An open window is kept, so nested work cannot replace its caller's. The first step is taken
// here: a range of 7 has 6 left for the caller.
void CPrjDoc::ShowProgress(int range, int cancelEnabled) {
  if (m_bProgressShown) return;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  OpenModalProgress(range, cancelEnabled != 0).StepIt();
}

void CPrjDoc::ResetProgress(int range) {
  if (!m_progressWnd || !m_bProgressShown) return;
  m_progressWnd->Clear();
  m_progressWnd->SetRange(0, range, 1);
}

void CPrjDoc::StepProgress() {
  if (!m_progressWnd || !m_bProgressShown) return;
  m_progressWnd->Show();
  m_progressWnd->StepIt();
}

void CPrjDoc::SetProgressTitle(const CString& title) {
  if (!m_bProgressShown || !m_progressWnd) return;
  m_progressWnd->SetWindowText(title);
}

// The value is stored even when no window is open.
void CPrjDoc::SetProgressText(const CString& text, int value) {
  m_nProgressValue = value;
  if (m_bProgressShown && m_progressWnd) m_progressWnd->SetText(text);
}

// Leaves m_bProgressShown set, so ShowProgress keeps returning early until CloseCompileProgress
// clears it.
void CPrjDoc::DropProgressWindow() { m_progressWnd.reset(); }

CPrjDoc* CPrjDoc::EndProgress() {
  CloseCompileProgress();
  m_bControlUpdate = FALSE;
  return this;
}

void CPrjDoc::CloseCompileProgress() {
  m_progressWnd.reset();
  m_bProgressShown = FALSE;
}

// Also pumps the window's messages, so long work has to call it regularly for Cancel to be
// noticed.
BOOL CPrjDoc::IsProgressCancelled() {
  if (!m_progressWnd || !m_bProgressShown) return FALSE;
  return m_progressWnd->PeekAndPump() ? FALSE : TRUE;
}
