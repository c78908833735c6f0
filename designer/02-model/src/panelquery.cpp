#include "qvmodel/panelquery.h"

#include <algorithm>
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

PanelAnswerScope::Outside::Outside() : m_hidden(t_innermost) { t_innermost = nullptr; }

PanelAnswerScope::Outside::~Outside() { t_innermost = m_hidden; }

std::size_t PanelAnswerScope::Slot(const void* tag, int first, int second, std::size_t mask) {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(tag);
  h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(second)) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(h ^ (h >> 29)) & mask;
}

const void* PanelAnswerScope::Find(const void* tag, int first, int second) const {
  if (m_slots.empty()) return nullptr;
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t s = Slot(tag, first, second, mask);; s = (s + 1) & mask) {
    const std::int32_t at = m_slots[s];
    if (at < 0) return nullptr;
    const Entry& e = m_entries[static_cast<std::size_t>(at)];
    if (e.tag == tag && e.first == first && e.second == second) return e.value.get();
  }
}

void PanelAnswerScope::Place(std::size_t index) {
  const Entry& e = m_entries[index];
  const std::size_t mask = m_slots.size() - 1;
  std::size_t s = Slot(e.tag, e.first, e.second, mask);
  while (m_slots[s] >= 0) s = (s + 1) & mask;
  m_slots[s] = static_cast<std::int32_t>(index);
}

void PanelAnswerScope::Add(const void* tag, int first, int second, std::shared_ptr<const void> value) {
  m_entries.push_back(Entry{tag, first, second, std::move(value)});
  if (m_entries.size() * 2 > m_slots.size()) {
    // Grown to keep the table at most half full: every entry placed again.
    m_slots.assign(std::max<std::size_t>(64, m_slots.size() * 2), -1);
    for (std::size_t i = 0; i + 1 < m_entries.size(); ++i) Place(i);
  }
  Place(m_entries.size() - 1);
}

}  // namespace qv::model
