/*
 * Answers questions about a panel's family, drawing and slider support, for a panel passed in or
 * for the thread's current one. When no object supplies a panel, the one of the project being read
 * goes before the current one. PanelAnswerScope keeps answers in a hash table; scopes nest like a
 * stack with the innermost in force, and Outside hides them for its lifetime.
 */
#include "qvmodel/panelquery.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "qvmodel/drawobj.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/recordutil.h"
#include "qvpanelcaps/panelcodes.h"
#include "qvpanelcaps/pnl.h"

BOOL PanelModelHas(PanelModelRule rule, const CString& panelType) {
  // An empty type name answers FALSE without asking the rule.
  return !panelType.IsEmpty() && rule(panelType.GetString()) ? TRUE : FALSE;
}

BOOL IsRichPanelFamily(const qvpanelcaps::PanelRef& panel) {
  const int code = panel.GetPanelCode();
  return (code == pnl::kCodeRich || code == pnl::kCodeRichWeb || code == pnl::kCodeRemote ||
          code == pnl::kCodeRichClock)
             ? TRUE
             : FALSE;
}

BOOL PanelDrawsAliased(const qvpanelcaps::PanelRef& panel) {
  return !IsRichPanelFamily(panel) || panel.IsReducedModel() ? TRUE : FALSE;
}

int ConvertedObjectStyle(int style, int panelCode) {
  if (panelCode != 3 && panelCode != 4) return style;
  // Codes 3 and 4 move styles 1 and 2 up by one; any other style, such as 5, becomes 0.
  return style == 1 ? 2 : style == 2 ? 3 : 0;
}

BOOL IsPanelSliderSupported(const qvpanelcaps::PanelRef& panel) {
  const int code = panel.GetPanelCode();
  if (code == pnl::kCodeRemote || code == pnl::kCodeRichClock) return TRUE;
  if (code == pnl::kCodeRich || code == pnl::kCodeRichWeb || code == pnl::kCodeRichClock) {
    // Reduced models have no slider styles.
    if (!panel.IsReducedModel() && panel.GetCompilerType() != pnl::kCompilerZkt) return TRUE;
  }
  return FALSE;
}

BOOL IsRichPanelFamily() { return IsRichPanelFamily(qv::model::CurrentPanel()); }
BOOL IsPanelSliderSupported() { return IsPanelSliderSupported(qv::model::CurrentPanel()); }
BOOL PanelDrawsAliased(const CString& panelType) {
  return !IsRichPanelFamily() || PanelModelHas(pnlIsReducedModel, panelType) ? TRUE : FALSE;
}
int CurrentPanelCode() { return qv::model::CurrentPanel().GetPanelCode(); }
int CurrentCompilerType() { return qv::model::CurrentPanel().GetCompilerType(); }
CString CurrentPanelTypeName() { return qv::model::CurrentPanel().Name(); }

namespace qv::model {

const qvpanelcaps::PanelRef& CurrentPanel() {
  thread_local qvpanelcaps::PanelRef current;
  char name[101] = {};
  if (pnlGetCurrentPanelType(name, sizeof name) != PNL_OK) name[0] = '\0';
  // The panel is rebuilt only when the name has changed. Callers hold a reference to this one
  // object, so a later call on the same thread can change what they see.
  if (current.Name() != name) current = qvpanelcaps::PanelRef(name);
  return current;
}

const qvpanelcaps::PanelRef& ReadPanel() {
  static const qvpanelcaps::PanelRef kNone;
  if (CArchive* ar = CArchive::Reading()) {
    if (const CObjectProject* project = ArchiveProject(*ar)) return project->GetPanel();
  }
  return kNone;
}

const qvpanelcaps::PanelRef& ReadOrCurrentPanel() {
  const qvpanelcaps::PanelRef& read = ReadPanel();
  return read.IsEmpty() ? CurrentPanel() : read;
}

const qvpanelcaps::PanelRef& PanelOf(const CDrawObj* object) {
  return object ? object->GetPanel() : ReadOrCurrentPanel();
}

PanelAnswerScope::PanelAnswerScope() : m_outer(s_innermost) { s_innermost = this; }

// Restores the scope found at construction, so scopes must end in the reverse order of their
// start.
PanelAnswerScope::~PanelAnswerScope() { s_innermost = m_outer; }

PanelAnswerScope::Outside::Outside() : m_hidden(s_innermost) { s_innermost = nullptr; }

PanelAnswerScope::Outside::~Outside() { s_innermost = m_hidden; }

void PanelAnswerScope::Place(const Slot& slot) {
  // Probes from the hashed start for an empty slot, wrapping with the mask; the search ends
  // because the table keeps free slots.
  std::size_t s = Start(slot.tag, slot.panel, slot.first, slot.second);
  while (m_slots[s].tag) s = (s + 1) & m_mask;
  m_slots[s] = slot;
}

void PanelAnswerScope::Add(const void* tag, const void* panel, int first, int second,
                           std::shared_ptr<const void> value) {
  // The raw pointer is taken before value is moved into m_answers, which then keeps the answer
  // alive.
  const Slot added{tag, panel, first, second, value.get()};
  m_answers.push_back(std::move(value));
  // The new answer is already counted: the first one makes 64 slots, the 33rd doubles them to 128.
  if (m_answers.size() * 2 > m_slots.size()) {
    // Grown to keep the table at most half full: every answer placed again.
    std::vector<Slot> old(std::max<std::size_t>(64, m_slots.size() * 2), Slot{nullptr, nullptr, 0, 0, nullptr});
    old.swap(m_slots);
    // The mask needs a size that is a power of two: 64 slots give mask 63 and shift 58.
    m_mask = m_slots.size() - 1;
    m_shift = 64 - static_cast<unsigned>(std::countr_zero(m_slots.size()));
    for (const Slot& slot : old)
      if (slot.tag) Place(slot);
  }
  Place(added);
}

}  // namespace qv::model
