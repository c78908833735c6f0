// Logic of the objects that carry behaviour of their own on the panel.
#include "qvconvert/panellogic.h"

void CPanelLogic::AddAnimationLogic(CPanelAnimationState*, int, int) {
  // The animation emitter is not part of this library yet: a locally
  // running animation gets its record and its join, and no script.
}

void CPanelLogic::AddSubpageLogic(CPanelSubPageRefState*, int) {
  // The subpage-reference emitter is not part of this library yet: the
  // reference gets its entry and its join, and no script.
}
