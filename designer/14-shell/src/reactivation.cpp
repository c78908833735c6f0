#include "qvshell/reactivation.h"

#include "qvbridge/flashcontainer.h"

namespace qv::shell {

CReactivationPause::~CReactivationPause() { m_state.reactivationPause = false; }

void CReactivationPause::OnActivateApp(bool active, bool richPageLoaded) {
  if (!active) {
    // Left before the timer ran out: nothing is waited for any more, and a
    // pause left set would keep the grid from loading for good.
    m_timer.Stop();
    m_state.reactivationPause = false;
    return;
  }
  if (!richPageLoaded) return;
  m_state.reactivationPause = true;
  m_timer.Start(kPeriodMs);
}

void CReactivationPause::OnTimer() {
  m_state.reactivationPause = false;
  m_timer.Stop();
  if (m_refreshView) m_refreshView();
}

}  // namespace qv::shell
