// What the designer does while the program waits for the configuration
// tool to handle a notice it asked to wait for. The click or key stroke
// under way when the wait began is kept and given to its window once the
// wait ends (with the activations and timer ticks that came meanwhile);
// later input is thrown away; closing the main window or a page's tab is
// refused; painting, other windows' closing (kept for later) and the
// tool's calls go on. While a modal dialog of the program is up (the
// wait's own question among them) its input passes.
#pragma once

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <vector>

namespace qv::windows {

class CToolWaitInput : public wxEventFilter {
 public:
  // The main window (its closing is refused while waiting).
  explicit CToolWaitInput(wxWindow* mainWindow) : m_mainWindow(mainWindow) {}
  ~CToolWaitInput() override;
  CToolWaitInput(const CToolWaitInput&) = delete;
  CToolWaitInput& operator=(const CToolWaitInput&) = delete;

  // The wait begins: events pass through the filter from now on.
  void Begin();
  // The wait ended: what was kept goes to its windows, in its order, with
  // replay; without (the program is quiet) it is thrown away.
  void End(bool replay);
  bool IsActive() const { return m_active; }
  // How many events are kept for after the wait.
  size_t KeptCount() const { return m_kept.size(); }

  int FilterEvent(wxEvent& event) override;

  // The program's modal dialogs are up: their input passes (a test may
  // say what counts).
  void SetModalTest(std::function<bool()> test) { m_modalOpen = std::move(test); }

 private:
  void Keep(wxEvent& event, wxEvtHandler* target);

  struct Kept {
    wxWeakRef<wxEvtHandler> target;
    std::unique_ptr<wxEvent> event;
  };
  wxWindow* m_mainWindow;
  std::function<bool()> m_modalOpen;
  std::vector<Kept> m_kept;
  bool m_active = false;
  // A key or button was released (or a double click came): later input
  // is thrown away, but for one double click.
  bool m_inputCompleted = false;
  bool m_doubleClickKept = false;
};

}  // namespace qv::windows
