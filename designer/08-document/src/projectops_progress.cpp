// The document's progress window: opened, stepped, retitled and closed by
// the long work on a project; one at a time per document.
#include "qvapp/appmsgbox.h"
#include "qvdocument/prjdoc.h"
#include "qvprogress/progresswnd.h"

void CPrjDoc::ShowProgress(int range, int cancelEnabled) {
  if (m_bProgressShown) return;
  CBusyScope busy(CBusyScope::kBusy | CBusyScope::kWaitCursor);
  CloseCompileProgress();
  m_bProgressShown = TRUE;
  m_progressWnd = std::make_unique<CProgressWnd>();
  m_progressWnd->Create(nullptr, "Progress", true);
  m_progressWnd->EnableCancel(cancelEnabled != 0);
  m_progressWnd->Clear();
  m_progressWnd->Show();
  m_progressWnd->SetRange(0, range, 1);
  m_progressWnd->SetCancelMessage("Would you like to stop the process?");
  m_progressWnd->SetOwner(this);
  m_progressWnd->GoModal("Progress");
  m_progressWnd->StepIt();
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

void CPrjDoc::SetProgressText(const CString& text, int value) {
  m_nProgressValue = value;
  if (m_bProgressShown && m_progressWnd) m_progressWnd->SetText(text);
}

CPrjDoc* CPrjDoc::EndProgress() {
  CloseCompileProgress();
  m_bControlUpdate = FALSE;
  return this;
}

void CPrjDoc::CloseCompileProgress() {
  m_progressWnd.reset();
  m_bProgressShown = FALSE;
}

BOOL CPrjDoc::IsProgressCancelled() {
  if (!m_progressWnd || !m_bProgressShown) return FALSE;
  return m_progressWnd->PeekAndPump() ? FALSE : TRUE;
}
