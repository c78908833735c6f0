// The automation object: offered on the session bus at every start, and
// the link to the tool made at once when the tool started the program.
#include <string>

#include "qvapp/app.h"
#include "qvdbus/busservice.h"
#include "qvshell/automation.h"
#include "qvshell/shell.h"
#include "qvshell/toollink.h"

BOOL CQuorvelShell::OfferAutomation(BOOL quietWithoutBus) {
  if (m_automation && m_automation->IsExported()) return TRUE;
  // A program started by the user looks for a bus that is there; it does
  // not start one of its own.
  if (quietWithoutBus && !qvdbus::BusService::SessionBusExists()) return FALSE;
  if (!m_automation) m_automation = std::make_unique<qv::automation::CAutomationObject>(*this);
  m_automation->SetWindowHost(m_toolWindowHost.get());
  std::string error;
  if (m_automation->Export(error)) return TRUE;
  ReportError(CString("the automation object cannot be offered on the session bus: ") + error.c_str());
  return FALSE;
}

BOOL CQuorvelShell::StartAutomation() {
  if (!OfferAutomation(FALSE)) return FALSE;
  // The tool's creation request comes with the start: the link is there
  // before its first call.
  m_automation->Link();
  return TRUE;
}

void CQuorvelShell::SetToolWindowHost(qv::automation::CToolWindowHost host) {
  m_toolWindowHost = std::make_unique<qv::automation::CToolWindowHost>(std::move(host));
  if (m_automation) m_automation->SetWindowHost(m_toolWindowHost.get());
}
