#include "qvprogress/progress.h"

#include <algorithm>

#include "qvcore/codec.h"

namespace qv {

void CTextProgressView::Opened(const ProgressState& s) {
  if (!m_out || !s.visible) return;
  m_announced = s.pageTotal;
  std::fprintf(m_out, "Compiling %s (%d %s)\n", AnsiToUtf8(s.project).c_str(), s.pageTotal,
               s.pageTotal == 1 ? "page" : "pages");
}

void CTextProgressView::PageBegun(const ProgressState& s) {
  if (!m_out || !s.visible) return;
  // A page the conversion adds of its own (the hidden sound-manager page)
  // is not one of those announced: it is named as added, so that the
  // counter never passes the count the first line gave.
  if (s.pagesBegun > m_announced)
    std::fprintf(m_out, "[added] %s\n", AnsiToUtf8(s.page).c_str());
  else
    std::fprintf(m_out, "[%d/%d] %s\n", s.pagesBegun, m_announced, AnsiToUtf8(s.page).c_str());
}

void CTextProgressView::Closed(const ProgressState& s, int result) {
  if (!m_out || !s.visible) return;
  const char* how = result ? "Compile finished." : s.canceled ? "Compile cancelled." : "Compile failed.";
  std::fprintf(m_out, "%s\n", how);
}

}  // namespace qv

int CProgressDlg::Open() {
  if (m_view) m_view->Opened(m_state);
  return 1;
}

void CProgressDlg::SetHeader(int i, const char* text) {
  m_state.header[i] = text ? text : "";
  Notify();
}

void CProgressDlg::Notify() {
  if (m_view) m_view->Changed(m_state);
}

void CProgressDlg::PeekMsgLoop() {
  if (m_view && m_view->Pump(m_state)) m_state.canceled = true;
}

CCmplProgressDlg::CCmplProgressDlg(void* parent, const char* project, const char* target, const char* title,
                                   int pageTotal, qv::IProgressView* view)
    : CProgressDlg(view), m_parent(parent) {
  m_state.project = project ? project : "";
  m_state.target = target ? target : "";
  m_state.title = title ? title : "";
  m_state.pageTotal = std::max(pageTotal, 0);
}

int CCmplProgressDlg::BeginCmplPage(const char* pageName, int totalControls) {
  m_state.page = pageName ? pageName : "";
  m_state.pagesBegun++;
  // A page the conversion adds of its own (the hidden sound-manager page)
  // was not in the total it was given: the total grows with it, so that
  // no page is shown beyond it.
  m_state.pageTotal = std::max(m_state.pageTotal, m_state.pagesBegun);
  m_state.pageControls = std::max(totalControls, 0);
  m_state.pageControlsDone = 0;
  m_state.pageBar = 0;
  if (m_state.pageTotal > 0) m_state.projectBar = std::min(100, (m_state.pagesBegun - 1) * 100 / m_state.pageTotal);
  if (m_view) m_view->PageBegun(m_state);
  return m_state.canceled ? 0 : 1;
}

int CCmplProgressDlg::EndCmplPage() {
  m_state.pageBar = 100;
  if (m_state.pageTotal > 0) m_state.projectBar = std::min(100, m_state.pagesBegun * 100 / m_state.pageTotal);
  Notify();
  return m_state.canceled ? 0 : 1;
}

void CCmplProgressDlg::SetCtrlName(const char* text) {
  // Shown with the next change; no notice of its own, since it changes for
  // every control.
  m_state.control = text ? text : "";
}

void CCmplProgressDlg::SetPrjPrgBar(int pos) {
  m_state.projectBar = std::clamp(pos, 0, 100);
  Notify();
}

void CCmplProgressDlg::SetPgPrgBar(int pos) {
  m_state.pageBar = std::clamp(pos, 0, 100);
  Notify();
}

void CCmplProgressDlg::SetTotalPgCtrls(int count) {
  m_state.pageControls = std::max(count, 0);
  Notify();
}

void CCmplProgressDlg::ProcessingPgBar() {
  m_state.pageControlsDone++;
  if (m_state.pageControls > 0) m_state.pageBar = std::min(100, m_state.pageControlsDone * 100 / m_state.pageControls);
}

void CCmplProgressDlg::SetFinalPhaseCount(int count) {
  m_state.finalPhaseCount = std::max(count, 0);
  m_state.finalPhaseDone = 0;
  Notify();
}

void CCmplProgressDlg::UpdateFinalPhaseData() {
  m_state.finalPhaseDone++;
  Notify();
}

int CCmplProgressDlg::EndCmplPrj() {
  const int result = (m_state.failed || m_state.canceled) ? 0 : 1;
  if (!m_closed) {
    m_closed = true;
    if (m_view) m_view->Closed(m_state, result);
  }
  return result;
}
