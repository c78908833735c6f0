// Small helpers the object conversions share.
#pragma once

#include "qvconvert/datablock.h"
#include "qvconvert/panelcontrol.h"
#include "qvconvert/panelproject.h"
#include "qvpanelcaps/pnl.h"
#include "qvcore/nocase.h"

namespace qv::cvt {

// The state shows a text: a fixed one or one from a serial join.
inline bool HasText(const CControlState* s) { return s->GetText() || s->IsIndirectText(); }

// The state's text scrolls horizontally on this panel.
inline bool ScrollsHorizontally(const CControlState* s) {
  return pnlIsSupportHoriScrollingForPanel("") == 2 && s->GetScrollDirectory() == 0 &&
         (s->GetScrollRateJoin() != 0 || s->GetScrollRate() != 0);
}

inline bool IsColdFire(const CPanelControlConversion& c) {
  const CPanelProjectConversion* p = c.GetPanelProject();
  return p && p->IsColdfirePanel();
}

// The listed file of the name (compared without its folder, ignoring
// case), or none.
inline CFileEntry* ListedFile(CPanelProjectConversion* project, const char* name) {
  if (!project || !name) return nullptr;
  for (CFileEntry* e = project->GetFileList(); e; e = e->next) {
    if (!e->name) continue;
    const char* base = e->name;
    for (const char* p = e->name; *p; ++p)
      if (*p == '\\' || *p == '/') base = p + 1;
    if (qv::EqualNoCase(base, name)) return e;
  }
  return nullptr;
}

}  // namespace qv::cvt
