// Logic of the objects that carry behaviour of their own on the panel.
#include "qvconvert/panellogic.h"
#include "qvconvert/panelproject.h"

// The script that runs an animation on the panel by itself and the script
// of a subpage reference with logic are not emitted yet. Leaving them out
// would compile a project whose animations stand still and whose subpage
// references do nothing, so the compile fails instead.
void CPanelLogic::AddAnimationLogic(CPanelAnimationState*, int, int) {
  if (m_project) m_project->ReportNotBuilt("logic of an animation that runs on the panel");
}

void CPanelLogic::AddSubpageLogic(CPanelSubPageRefState*, int) {
  if (m_project) m_project->ReportNotBuilt("logic of a subpage reference");
}
