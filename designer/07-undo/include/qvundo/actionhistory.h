// The undo history of the page editor, as far as the project document and
// its page items need it: an undo step (CActionStep) collects the actions
// of one user command; a history (CActionHistory) keeps at most 25 steps,
// undoes and redoes them and knows whether anything changed since the
// project was last saved.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "qvcore/cstring.h"
#include "qvcore/object.h"
#include "qvcore/types.h"

class CObjectPage;

namespace qv::views {
// The menu text of an action type: form 0 "&Undo <name>\tCtrl+Z", form 1
// "&Redo <name>\tCtrl+Y", form 2 the name alone. A type without a name
// gives "Can't &Undo\tCtrl+Z" (form 0) or "Can't &Redo\tCtrl+Y".
CString GetActionName(int type, int form);
inline constexpr const char* kCantUndo = "Can't &Undo\tCtrl+Z";
inline constexpr const char* kCantRedo = "Can't &Redo\tCtrl+Y";
}  // namespace qv::views

// One recorded change. The editing commands derive their actions from it.
class CAction {
 public:
  virtual ~CAction() = default;
  virtual void Undo() {}
  virtual void Redo() {}
  // TRUE when the action refers to the object (so that it must be dropped
  // when the object goes away for good).
  virtual BOOL Concerns(const CObject* /*object*/) const { return FALSE; }
  // TRUE when undoing or redoing the action could bring back a page of the
  // name (letter case ignored, as page names are compared).
  virtual BOOL HoldsName(const CString& /*name*/) const { return FALSE; }
};

// One user step: the actions of one command, undone in reverse order.
class CActionStep {
 public:
  CActionStep() = default;
  explicit CActionStep(int kind) : m_nKind(kind) {}
  CActionStep(const CActionStep&) = delete;
  CActionStep& operator=(const CActionStep&) = delete;
  virtual ~CActionStep() = default;

  // Appends an action (the step owns it) and returns its index.
  int AddAction(std::unique_ptr<CAction> action);
  int GetActionCount() const { return static_cast<int>(m_actions.size()); }
  int GetKind() const { return m_nKind; }
  void SetKind(int kind) { m_nKind = kind; }
  void Undo();
  void Redo();
  // Drops the actions that concern the object; TRUE when any was dropped.
  BOOL Forget(const CObject* object);
  BOOL HoldsName(const CString& name) const;

 private:
  int m_nKind = 0;
  std::vector<std::unique_ptr<CAction>> m_actions;
};

class CActionHistory {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr int kMaxSteps = 25;

  CActionHistory() = default;
  CActionHistory(const CActionHistory&) = delete;
  CActionHistory& operator=(const CActionHistory&) = delete;
  virtual ~CActionHistory() = default;

  // Pushes a step (the history owns it from now on) after the current
  // position, dropping the steps that could have been redone; the oldest
  // step goes when there are more than 25. The flag is kept for the
  // editing commands that pass it; it changes nothing here.
  void AddStep(std::unique_ptr<CActionStep> step, BOOL flag = TRUE);
  BOOL CanUndo() const { return m_position > 0; }
  BOOL CanRedo() const { return m_position < static_cast<int>(m_steps.size()); }
  BOOL Undo();
  BOOL Redo();
  int GetStepCount() const { return static_cast<int>(m_steps.size()); }
  int GetUndoCount() const { return m_position; }
  int GetRedoCount() const { return static_cast<int>(m_steps.size()) - m_position; }
  // The kind of the i-th newest step that Undo (Redo) would take; -1 when
  // there is none.
  int GetUndoKind(int i = 0) const;
  int GetRedoKind(int i = 0) const;
  // The menu texts of the newest undo and redo steps.
  CString GetUndoText() const { return qv::views::GetActionName(GetUndoKind(0), 0); }
  CString GetRedoText() const { return qv::views::GetActionName(GetRedoKind(0), 1); }
  // The names of the steps, newest first (the undo list's entries).
  std::vector<CString> GetUndoNames() const;
  std::vector<CString> GetRedoNames() const;
  // Undoes (redoes) the n newest steps, one after another.
  void UndoSteps(int n);
  void RedoSteps(int n);

  // The page the history works on while it undoes or redoes.
  void SetPageItem(CObjectPage* page) { m_pPageItem = page; }
  CObjectPage* GetPageItem() const { return m_pPageItem; }

  // Records the current position as the saved state.
  void SetSavePoint();
  // TRUE when the position differs from the saved state (also when the
  // saved state has been dropped from the history).
  BOOL HasChangesSinceSavePoint() const { return m_position != m_savePoint; }
  // The time of the last step added, undone or redone; a default time
  // point when there was none.
  Clock::time_point GetLastStepTime() const { return m_lastStepTime; }
  // Drops every action that concerns the object.
  void ForgetRecordsOf(const CObject* object);
  // TRUE when a step that can still be undone or redone holds the name.
  BOOL HoldsName(const CString& name) const;

 private:
  std::vector<std::unique_ptr<CActionStep>> m_steps;
  int m_position = 0;   // steps applied
  int m_savePoint = 0;  // position at the last save; -1 when no longer reachable
  Clock::time_point m_lastStepTime{};
  CObjectPage* m_pPageItem = nullptr;  // not owned
};
