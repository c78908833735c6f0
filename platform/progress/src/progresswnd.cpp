// The progress window's state; its view shows it.
#include "qvprogress/progresswnd.h"

#include <utility>

CProgressWnd::CProgressWnd() = default;

CProgressWnd::CProgressWnd(qv::ProgressWndViewMaker views) : m_views(std::move(views)) {}

// The view goes first: it may still read the state while it closes.
CProgressWnd::~CProgressWnd() { m_view.reset(); }

bool CProgressWnd::Create(void* parent, const char* title, bool smooth) {
  if (m_created) return false;
  m_created = true;
  m_parent = parent;
  m_smooth = smooth;
  m_title = title ? title : "";
  // The maker runs with the parent, caption and smooth flag already set, so it may read them from
  // the window. It may also answer null, and the window then works without a view.
  if (m_views) m_view = m_views(*this);
  Changed();
  return true;
}

void CProgressWnd::GoModal(const char* title) {
  // Null keeps the caption here, while SetWindowText turns null into an empty one.
  if (title) m_title = title;
  m_modal = true;
  m_shown = true;
  Changed();
}

void CProgressWnd::Bar::SetRange(int low, int high, int by) {
  lower = low;
  // A reversed range shrinks to its lower end: 5 to 2 becomes 5..5.
  upper = high < low ? low : high;
  step = by;
  if (pos < lower || pos > upper) pos = lower;
}

int CProgressWnd::Bar::SetPos(int to) {
  const int before = pos;
  pos = to < lower ? lower : to > upper ? upper : to;
  return before;
}

int CProgressWnd::Bar::StepIt() {
  const int before = pos;
  pos += step;
  // In 5..10 at 8, a step of 4 reaches 12 and goes back to 5; the excess is not carried over. The
  // lower test catches negative steps.
  if (pos > upper || pos < lower) pos = lower;
  return before;
}

void CProgressWnd::SetRange(int lower, int upper, int step) {
  m_bar.SetRange(lower, upper, step);
  Changed();
}

int CProgressWnd::SetPos(int pos) {
  const int before = m_bar.SetPos(pos);
  Changed();
  return before;
}

// At 7 in 0..10, an offset of 5 asks for 12, which SetPos cuts to 10; the answer is 7.
int CProgressWnd::OffsetPos(int offset) { return SetPos(m_bar.pos + offset); }

int CProgressWnd::StepIt() {
  const int before = m_bar.StepIt();
  Changed();
  return before;
}

void CProgressWnd::ShowInnerBar(bool show) {
  m_innerShown = show;
  Changed();
}

void CProgressWnd::SetInnerRange(int lower, int upper, int step) {
  m_inner.SetRange(lower, upper, step);
  Changed();
}

int CProgressWnd::SetInnerPos(int pos) {
  const int before = m_inner.SetPos(pos);
  Changed();
  return before;
}

int CProgressWnd::InnerStepIt() {
  const int before = m_inner.StepIt();
  Changed();
  return before;
}

void CProgressWnd::SetText(const char* text) {
  m_text = text ? text : "";
  Changed();
}

void CProgressWnd::SetWindowText(const char* title) {
  m_title = title ? title : "";
  Changed();
}

void CProgressWnd::Clear() {
  m_text.clear();
  // The positions are set directly so that the view gets one notice for the whole reset. Ranges,
  // steps and the caption stay.
  m_bar.pos = m_bar.lower;
  m_inner.pos = m_inner.lower;
  m_cancelled = false;
  Changed();
}

void CProgressWnd::Show() {
  m_shown = true;
  Changed();
}

void CProgressWnd::Hide() {
  m_shown = false;
  Changed();
}

void CProgressWnd::EnableCancel(bool enable) {
  m_cancelEnabled = enable;
  Changed();
}

void CProgressWnd::SetCancelMessage(const char* prompt) {
  m_cancelPrompt = prompt ? prompt : "";
  Changed();
}

void CProgressWnd::Cancel() {
  // The view gets no notice of this; callers learn of it from PeekAndPump or Cancelled. Disabling
  // the button later does not take back a cancel.
  if (m_cancelEnabled) m_cancelled = true;
}

bool CProgressWnd::PeekAndPump() {
  // Pumping comes before the test so that a cancel made during this call is already in its answer.
  if (m_view) m_view->Pump(*this);
  return !m_cancelled;
}

void CProgressWnd::Changed() {
  if (m_view) m_view->Changed(*this);
}
