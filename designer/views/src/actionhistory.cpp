/*
 * Keeps undo and redo as one list of steps with a position in it: steps before the position can be
 * undone, those from it on redone. The save point is a position in the same list, or -1 once the
 * saved state can no longer be reached.
 */
#include "qvviews/actionhistory.h"

int CActionStep::AddAction(std::unique_ptr<CAction> action) {
  m_actions.push_back(std::move(action));
  return static_cast<int>(m_actions.size()) - 1;
}

void CActionStep::Undo() {
  // Newest first, since a later action may build on what an earlier one changed.
  for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) (*it)->Undo();
}

void CActionStep::Redo() {
  for (auto& action : m_actions) action->Redo();
}

BOOL CActionStep::Forget(const CObject* object) {
  const size_t before = m_actions.size();
  std::erase_if(m_actions, [object](const std::unique_ptr<CAction>& a) { return a->Concerns(object); });
  return m_actions.size() != before;
}

void CActionHistory::AddStep(std::unique_ptr<CActionStep> step, BOOL) {
  if (!step) return;
  // Destroys the undone steps: with 5 steps and position 3, steps 3 and 4 go.
  m_steps.resize(static_cast<size_t>(m_position));
  if (m_savePoint > m_position) m_savePoint = -1;  // the saved state was undone and is gone now
  m_steps.push_back(std::move(step));
  ++m_position;
  if (static_cast<int>(m_steps.size()) > kMaxSteps) {
    m_steps.erase(m_steps.begin());
    --m_position;
    if (m_savePoint >= 0) --m_savePoint;  // 0 becomes -1: the saved state has left the history
  }
  m_lastStepTime = Clock::now();
}

BOOL CActionHistory::Undo() {
  if (!CanUndo()) return FALSE;
  m_steps[static_cast<size_t>(--m_position)]->Undo();
  m_lastStepTime = Clock::now();
  return TRUE;
}

BOOL CActionHistory::Redo() {
  if (!CanRedo()) return FALSE;
  m_steps[static_cast<size_t>(m_position++)]->Redo();
  m_lastStepTime = Clock::now();
  return TRUE;
}

void CActionHistory::SetSavePoint() { m_savePoint = m_position; }

void CActionHistory::ForgetRecordsOf(const CObject* object) {
  // Steps emptied here stay in the list, so the position and save point keep their meaning.
  for (auto& step : m_steps) step->Forget(object);
}
