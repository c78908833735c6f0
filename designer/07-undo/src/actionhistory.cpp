#include "qvundo/actionhistory.h"

int CActionStep::AddAction(std::unique_ptr<CAction> action) {
  m_actions.push_back(std::move(action));
  return static_cast<int>(m_actions.size()) - 1;
}

void CActionStep::Undo() {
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

BOOL CActionStep::HoldsName(const CString& name) const {
  for (const auto& action : m_actions)
    if (action->HoldsName(name)) return TRUE;
  return FALSE;
}

BOOL CActionHistory::HoldsName(const CString& name) const {
  for (const auto& step : m_steps)
    if (step->HoldsName(name)) return TRUE;
  return FALSE;
}

void CActionHistory::AddStep(std::unique_ptr<CActionStep> step, BOOL) {
  if (!step) return;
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
  for (auto& step : m_steps) step->Forget(object);
}

int CActionHistory::GetUndoKind(int i) const {
  const int index = m_position - 1 - i;
  return (i >= 0 && index >= 0) ? m_steps[static_cast<size_t>(index)]->GetKind() : -1;
}

int CActionHistory::GetRedoKind(int i) const {
  const int index = m_position + i;
  return (i >= 0 && index < static_cast<int>(m_steps.size())) ? m_steps[static_cast<size_t>(index)]->GetKind() : -1;
}

std::vector<CString> CActionHistory::GetUndoNames() const {
  std::vector<CString> names;
  for (int i = 0; i < GetUndoCount(); ++i) names.push_back(qv::views::GetActionName(GetUndoKind(i), 2));
  return names;
}

std::vector<CString> CActionHistory::GetRedoNames() const {
  std::vector<CString> names;
  for (int i = 0; i < GetRedoCount(); ++i) names.push_back(qv::views::GetActionName(GetRedoKind(i), 2));
  return names;
}

void CActionHistory::UndoSteps(int n) {
  for (int i = 0; i < n && Undo(); ++i) {
  }
}

void CActionHistory::RedoSteps(int n) {
  for (int i = 0; i < n && Redo(); ++i) {
  }
}

namespace qv::views {

namespace {

const char* ActionNameOf(int type) {
  switch (type) {
    case 0: return "Draw Object";
    case 1: return "Paste Objects";
    case 2: return "Clone Objects";
    case 3: return "Delete Objects";
    case 4: return "Edit Properties";
    case 5: return "Theme Style";
    case 6: return "Show State";
    case 8: return "Lock Position and Size";
    case 9: return "Simulation Feedback Type";
    case 10: case 11: return "Style";
    case 12: return "Shape";
    case 13: return "Frame Thickness";
    case 14: return "Frame Style";
    case 15: case 16: return "Face Color";
    case 17: case 18: return "Frame Color";
    case 19: case 20: return "Text Color";
    case 21: return "Control Background Color";
    case 22: case 23: return "Indicator Color";
    case 24: return "Font";
    case 25: return "Font Size";
    case 26: case 27: case 28: return "Font Style";
    case 29: return "Text";
    case 32: return "Text Style";
    case 33: case 34: case 35: return "Graphics Fit";
    case 36: return "Graphic Transparent Color";
    case 39: return "Page Flip Name";
    case 40: return "Digital Join";
    case 41: return "Analog Join";
    case 42: return "Serial Join";
    case 43: return "Scrolling Text Join";
    case 44: return "State Join";
    case 46: return "Move Objects";
    case 47: return "Resize Object";
    case 48: return "Align Left";
    case 49: return "Align Right";
    case 50: return "Align Top";
    case 51: return "Align Bottom";
    case 52: return "Align Horizontal Centers";
    case 53: return "Align Vertical Centers";
    case 54: return "Space Even Across";
    case 55: return "Space Even Down";
    case 56: case 57: case 58: return "Make Same Size";
    case 59: case 60: return "Center Objects";
    case 61: return "Snap Back";
    case 62: return "Move to Front";
    case 63: return "Move to Back";
    case 64: return "Move Forward";
    case 65: return "Move Backward";
    case 66: return "Z Order Change";
    case 67: return "Add Hitpoint";
    case 68: return "Remove Hitpoint";
    case 69: return "Edit Hitpoint";
    case 70: return "Show Hitpoint";
    case 71: return "Rename Page";
    case 72: return "Edit Properties";
    case 73: return "Theme Style";
    case 74: return "Display Grid";
    case 75: return "Snap to Grid";
    case 76: return "Display Join Number";
    case 77: return "Display Video Grid";
    case 78: return "Highlight Subpage";
    case 79: return "Zoom";
    case 80: return "Display Ruler";
    case 81: return "First Page";
    case 82: return "New Page";
    case 83: return "Paste Page";
    case 84: return "Drag and Drop Page";
    case 85: return "Delete Page";
    case 86: return "New Popup Window";
    case 87: return "Paste Popup Window";
    case 88: return "Draw and Drop Popup Window";
    case 89: return "Delete Popup Window";
    case 90: return "Import Resources";
    case 91: return "Delete Resources";
    case 92: return "Replace Resources";
    case 93: return "Paste Images";
    case 95: return "Add Sound Object";
    case 96: return "Delete Sound Object";
    case 97: return "Edit Properties";
    case 98: return "New Folder";
    case 99: return "Paste Folder";
    case 100: return "Drag and Drop Folder";
    case 101: return "Delete Folder";
    case 102: return "Rename Folder";
    case 103: return "Default Window Layout";
    case 104: return "Property Grid Change";
    case 105: return "Navigation Digital Join";
    case 106: return "Replace Font";
    case 110: return "Page Rotation";
    default: return nullptr;
  }
}

}  // namespace

CString GetActionName(int type, int form) {
  const char* name = ActionNameOf(type);
  if (!name) return CString(form == 0 ? kCantUndo : kCantRedo);
  if (form == 2) return CString(name);
  CString text;
  text.Format(form == 0 ? "&Undo %s\tCtrl+Z" : "&Redo %s\tCtrl+Y", name);
  return text;
}

}  // namespace qv::views
