#include "qvmodel/panelquery.h"

#include <cstring>

#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

int CurrentPanelCode() { return pnlGetPanelCode(); }

int CurrentCompilerType() { return pnlGetCompilerType(); }

CString CurrentPanelTypeName() {
  char name[81] = {};
  if (pnlGetCurrentPanelType(name, 81) != PNL_OK) return CString();
  return CString(name);
}

BOOL PanelModelHas(PanelModelRule rule, const CString& panelType) {
  return !panelType.IsEmpty() && rule(panelType.GetString()) ? TRUE : FALSE;
}

BOOL IsRichPanelFamily() {
  const int code = pnlGetPanelCode();
  return (code == pnl::kCodeRich || code == pnl::kCodeRichWeb || code == pnl::kCodeRemote ||
          code == pnl::kCodeRichClock)
             ? TRUE
             : FALSE;
}

BOOL IsPanelSliderSupported() {
  const int code = pnlGetPanelCode();
  if (code == pnl::kCodeRemote || code == pnl::kCodeRichClock) return TRUE;
  if (code == pnl::kCodeRich || code == pnl::kCodeRichWeb || code == pnl::kCodeRichClock) {
    // Reduced models have no slider styles.
    if (!pnlIsReducedModel() && pnlGetCompilerType() != pnl::kCompilerZkt) return TRUE;
  }
  return FALSE;
}

namespace qv::model {

namespace {
thread_local PanelAnswerScope* t_innermost = nullptr;
}  // namespace

PanelAnswerScope::PanelAnswerScope() : m_outer(t_innermost) { t_innermost = this; }

PanelAnswerScope::~PanelAnswerScope() { t_innermost = m_outer; }

PanelAnswerScope* PanelAnswerScope::Innermost() { return t_innermost; }

const void* PanelAnswerScope::Find(const void* tag, int first, int second) const {
  // A handful of entries: the kinds of object on one page.
  for (const Entry& e : m_entries)
    if (e.tag == tag && e.first == first && e.second == second) return e.value.get();
  return nullptr;
}

void PanelAnswerScope::Add(const void* tag, int first, int second, std::shared_ptr<const void> value) {
  m_entries.push_back(Entry{tag, first, second, std::move(value)});
}

}  // namespace qv::model
