// The automation object of a program the configuration tool started.
#include <string>

#include "qvapp/app.h"
#include "qvshell/automation.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"

BOOL CQuorvelShell::StartAutomation() {
  if (m_automation && m_automation->IsExported()) return TRUE;
  if (!m_automation) m_automation = std::make_unique<qv::automation::CAutomationObject>(*this);
  if (m_toolWindowHost) m_automation->Link().SetWindowHost(*m_toolWindowHost);
  std::string error;
  if (m_automation->Export(error)) return TRUE;
  ReportError(CString("the automation object cannot be offered on the session bus: ") + error.c_str());
  return FALSE;
}

void CQuorvelShell::SetToolWindowHost(qv::automation::CToolWindowHost host) {
  m_toolWindowHost = std::make_unique<qv::automation::CToolWindowHost>(std::move(host));
  if (m_automation) m_automation->Link().SetWindowHost(*m_toolWindowHost);
}
