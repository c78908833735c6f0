// The progress window of a long operation on a project: a caption, one
// text line, one bar, a second (inner) bar below it that is hidden until
// shown, and a Cancel button. A press on Cancel asks the
// window's cancel prompt first (when it has one); the operation hears of
// the cancel only once the user confirmed it, at its next pump.
//
// The class keeps what the window shows; a view shows it. Whoever opens
// the window hands it the view maker of the windows it works for (a frame
// hands its own to its projects' context); without one nothing is shown
// and nothing cancels, and every call still keeps the state.
//
// Rules the callers rely on:
//  - a bar's position stays within its range: SetPos and OffsetPos stop
//    at its ends, StepIt past the upper end starts again at the lower end;
//    a new range brings a position outside it to its lower end (the inner
//    bar keeps the same rules);
//  - Clear empties the text, puts both bars at their lower ends and forgets
//    a cancel;
//  - Cancelled answers true from the user's confirmed Cancel until Clear;
//    a disabled Cancel button is never pressed;
//  - GoModal disables the parent window while the window exists (the view
//    does it and puts it back when the window goes).
#pragma once

#include <functional>
#include <memory>
#include <string>

class CProgressWnd;

namespace qv {

// What shows a progress window. Calls come from the UI thread.
class IProgressWndView {
 public:
  virtual ~IProgressWndView() = default;
  // After every change of what the window shows.
  virtual void Changed(const CProgressWnd&) {}
  // Lets the events that wait through (a press of Cancel among them).
  virtual void Pump(CProgressWnd&) {}
};

// Makes the view of a window as it is created (null or empty: none).
using ProgressWndViewMaker = std::function<std::unique_ptr<IProgressWndView>(CProgressWnd&)>;

}  // namespace qv

class CProgressWnd {
 public:
  // A bar's range, step and position.
  struct Bar {
    int lower = 0;
    int upper = 100;
    int step = 10;
    int pos = 0;
    void SetRange(int low, int high, int by);
    // Each answers the position before the change.
    int SetPos(int to);
    int StepIt();
  };

  // A window without a view (a run without windows).
  CProgressWnd();
  // A window whose view the maker makes when it is created.
  explicit CProgressWnd(qv::ProgressWndViewMaker views);
  ~CProgressWnd();
  CProgressWnd(const CProgressWnd&) = delete;
  CProgressWnd& operator=(const CProgressWnd&) = delete;

  // Makes the window with its caption under the parent (not owned; null
  // for the main window); its view comes from the maker it was given.
  // False when it was made already.
  bool Create(void* parent, const char* title, bool smooth = false);
  // Makes the window modal over its parent with the caption.
  void GoModal(const char* title);
  bool IsModal() const { return m_modal; }

  void SetRange(int lower, int upper, int step = 1);
  int GetLower() const { return m_bar.lower; }
  int GetUpper() const { return m_bar.upper; }
  int GetStep() const { return m_bar.step; }
  // Each answers the position before the change.
  int SetPos(int pos);
  int OffsetPos(int offset);
  int StepIt();
  int GetPos() const { return m_bar.pos; }

  // The inner bar, for the parts of one step of the bar above it.
  void ShowInnerBar(bool show);
  bool IsInnerBarShown() const { return m_innerShown; }
  void SetInnerRange(int lower, int upper, int step = 1);
  // Each answers the position before the change.
  int SetInnerPos(int pos);
  int InnerStepIt();
  const Bar& GetInnerBar() const { return m_inner; }

  void SetText(const char* text);
  const std::string& GetText() const { return m_text; }
  void SetWindowText(const char* title);
  const std::string& GetTitle() const { return m_title; }
  void Clear();
  void Show();
  void Hide();
  bool IsShown() const { return m_shown; }
  bool IsSmooth() const { return m_smooth; }

  void EnableCancel(bool enable);
  bool IsCancelEnabled() const { return m_cancelEnabled; }
  void SetCancelMessage(const char* prompt);
  const std::string& GetCancelMessage() const { return m_cancelPrompt; }
  // The user pressed Cancel and confirmed the prompt (nothing while the
  // button is disabled).
  void Cancel();
  bool Cancelled() const { return m_cancelled; }
  // Lets waiting events through the view; false once cancelled.
  bool PeekAndPump();

  // Whoever the window works for (not owned).
  void SetOwner(void* owner) { m_owner = owner; }
  void* GetOwner() const { return m_owner; }
  void* GetParent() const { return m_parent; }
  qv::IProgressWndView* View() const { return m_view.get(); }

 private:
  void Changed();

  qv::ProgressWndViewMaker m_views;
  std::unique_ptr<qv::IProgressWndView> m_view;
  void* m_parent = nullptr;
  void* m_owner = nullptr;
  bool m_created = false;
  bool m_modal = false;
  bool m_shown = false;
  bool m_smooth = false;
  bool m_cancelEnabled = true;
  bool m_cancelled = false;
  bool m_innerShown = false;
  Bar m_bar;
  Bar m_inner;
  std::string m_text;
  std::string m_title;
  std::string m_cancelPrompt;
};
