#include "qvmodel/panelquery.h"

#include <algorithm>
#include <bit>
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

BOOL PanelDrawsAliased(const CString& panelType) {
  return !IsRichPanelFamily() || PanelModelHas(pnlIsReducedModel, panelType) ? TRUE : FALSE;
}

int ConvertedObjectStyle(int style, int panelCode) {
  if (panelCode != 3 && panelCode != 4) return style;
  return style == 1 ? 2 : style == 2 ? 3 : 0;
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

PanelAnswerScope::PanelAnswerScope() : m_outer(s_innermost) { s_innermost = this; }

PanelAnswerScope::~PanelAnswerScope() { s_innermost = m_outer; }

PanelAnswerScope::Outside::Outside() : m_hidden(s_innermost) { s_innermost = nullptr; }

PanelAnswerScope::Outside::~Outside() { s_innermost = m_hidden; }

void PanelAnswerScope::Place(const Slot& slot) {
  std::size_t s = Start(slot.tag, slot.first, slot.second);
  while (m_slots[s].tag) s = (s + 1) & m_mask;
  m_slots[s] = slot;
}

void PanelAnswerScope::Add(const void* tag, int first, int second, std::shared_ptr<const void> value) {
  const Slot added{tag, first, second, value.get()};
  m_answers.push_back(std::move(value));
  if (m_answers.size() * 2 > m_slots.size()) {
    // Grown to keep the table at most half full: every answer placed again.
    std::vector<Slot> old(std::max<std::size_t>(64, m_slots.size() * 2), Slot{nullptr, 0, 0, nullptr});
    old.swap(m_slots);
    m_mask = m_slots.size() - 1;
    m_shift = 64 - static_cast<unsigned>(std::countr_zero(m_slots.size()));
    for (const Slot& slot : old)
      if (slot.tag) Place(slot);
  }
  Place(added);
}

}  // namespace qv::model
