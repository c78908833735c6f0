// The panel library's current panel type for the life of a scope: the type
// that was current before comes back on every way out. Given a panel type,
// that type is made current meanwhile (an empty one changes nothing).
#pragma once

#include "qvcore/cstring.h"
#include "qvpanelcaps/pnl.h"

namespace qv {

class CurrentPanelScope {
 public:
  explicit CurrentPanelScope(const CString& panelType = CString()) {
    char saved[101] = {};
    m_ok = pnlGetCurrentPanelType(saved, sizeof saved) == PNL_OK;
    m_saved = saved;
    if (!panelType.IsEmpty()) pnlSetCurrentPanelType(panelType.GetString());
  }
  ~CurrentPanelScope() {
    if (m_ok && !m_saved.IsEmpty()) pnlSetCurrentPanelType(m_saved.GetString());
  }
  CurrentPanelScope(const CurrentPanelScope&) = delete;
  CurrentPanelScope& operator=(const CurrentPanelScope&) = delete;
  // Whether the library named a current panel type to come back to.
  bool Ok() const { return m_ok; }

 private:
  CString m_saved;
  bool m_ok = false;
};

}  // namespace qv
