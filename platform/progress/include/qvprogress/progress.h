// Compile progress: the two bars, the texts and the user's Cancel of a
// compile, independent of how they are shown. A view shows the state (a
// window in the design program, text lines in a command-line compile, or
// nothing) and is asked for waiting events while a long loop runs.
#pragma once

#include <cstdio>
#include <string>

namespace qv {

struct ProgressState {
  std::string project;
  std::string target;
  std::string title;
  std::string page;     // page being compiled
  std::string control;  // object type or name being compiled
  std::string header[4];
  int pageTotal = 0;     // pages the compile will convert
  int pagesBegun = 0;    // pages begun so far
  int pageControls = 0;  // controls of the current page
  int pageControlsDone = 0;
  int projectBar = 0;  // 0..100
  int pageBar = 0;     // 0..100
  int finalPhaseCount = 0;
  int finalPhaseDone = 0;
  bool visible = true;
  bool failed = false;
  bool canceled = false;
};

// What shows a compile's progress. Every call comes from the compiling
// thread; Pump dispatches what is waiting (window events, key presses) and
// answers true when the user asked to cancel.
class IProgressView {
 public:
  virtual ~IProgressView() = default;
  virtual void Opened(const ProgressState&) {}
  virtual void PageBegun(const ProgressState&) {}
  virtual void Changed(const ProgressState&) {}
  virtual bool Pump(const ProgressState&) { return false; }
  virtual void Closed(const ProgressState&, int /*result*/) {}
};

// Progress of a command-line compile as text lines: the page count
// announced when it opens, one line per page counted against it and one
// for the end of the compile, names turned from the code page into UTF-8.
// Never cancels.
class CTextProgressView : public IProgressView {
 public:
  explicit CTextProgressView(std::FILE* out) : m_out(out) {}
  void Opened(const ProgressState& s) override;
  void PageBegun(const ProgressState& s) override;
  void Closed(const ProgressState& s, int result) override;

 private:
  std::FILE* m_out;
  int m_announced = 0;  // the page count of the first line
};

}  // namespace qv

// The progress of one operation: texts, failure and Cancel. The view is
// not owned; without one nothing is shown and nothing cancels.
class CProgressDlg {
 public:
  explicit CProgressDlg(qv::IProgressView* view = nullptr) : m_view(view) {}
  virtual ~CProgressDlg() = default;
  CProgressDlg(const CProgressDlg&) = delete;
  CProgressDlg& operator=(const CProgressDlg&) = delete;

  // Shows the progress; the result is the begin result of the operation.
  virtual int Open();

  void SetShowDlgFlag(int show) { m_state.visible = show != 0; }
  void SetHeaderOne(const char* text) { SetHeader(0, text); }
  void SetHeaderTwo(const char* text) { SetHeader(1, text); }
  void SetHeaderThree(const char* text) { SetHeader(2, text); }
  void SetHeaderFour(const char* text) { SetHeader(3, text); }
  // Dispatches what is waiting; a Cancel of the user is noted.
  void PeekMsgLoop();
  int IsCanceled() const { return m_state.canceled ? 1 : 0; }
  void SetFailed(int failed) { m_state.failed = failed != 0; }
  int IsFailed() const { return m_state.failed ? 1 : 0; }
  // Cancels as the user's button does.
  void Cancel() { m_state.canceled = true; }
  const qv::ProgressState& State() const { return m_state; }

 protected:
  void SetHeader(int i, const char* text);
  void Notify();

  qv::IProgressView* m_view;
  qv::ProgressState m_state;
};

// The progress of a compile: a project bar over the pages, a page bar over
// the controls of a page and a final phase.
class CCmplProgressDlg : public CProgressDlg {
 public:
  CCmplProgressDlg(void* parent, const char* project, const char* target, const char* title, int pageTotal,
                   qv::IProgressView* view = nullptr);

  int BeginCmplPage(const char* pageName, int totalControls);
  int EndCmplPage();
  void SetCtrlName(const char* text);
  void SetPrjPrgBar(int pos);
  void SetPgPrgBar(int pos);
  int GetPrjBarCurPos() const { return m_state.projectBar; }
  void SetTotalPgCtrls(int count);
  // One more control of the current page is done.
  void ProcessingPgBar();
  void OnCmplFailed() { m_state.failed = true; }
  void SetFinalPhaseCount(int count);
  void UpdateFinalPhaseData();
  // Closes the compile: 1 when it succeeded, 0 when it failed or was
  // cancelled.
  int EndCmplPrj();

  void* GetParent() const { return m_parent; }

 private:
  void* m_parent;
  bool m_closed = false;
};
