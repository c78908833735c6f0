// The moment after the program comes back to the front while a rich page
// is on top: the page's container is left alone (its events are ignored,
// skippable requests are not sent, the property grid loads nothing) until
// a short timer runs out; then the page's view shows the container's
// selection in the grid again.
#pragma once

#include <functional>

struct FlashAppState;

namespace qv::shell {

class CReactivationPause {
 public:
  // The frame's timer the pause waits on (started once, stopped by the
  // pause itself).
  class ITimer {
   public:
    virtual ~ITimer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
  };
  static constexpr int kTimerId = 1122;
  static constexpr int kPeriodMs = 500;

  // `refreshView`: the page view on top shows the container's selection
  // in the grid again (posted by the caller, so it runs after the timer's
  // event).
  CReactivationPause(FlashAppState& state, ITimer& timer, std::function<void()> refreshView)
      : m_state(state), m_timer(timer), m_refreshView(std::move(refreshView)) {}
  // The state outlives the frame that owns the pause: a pause still on
  // when the frame goes would keep every later rich page from loading.
  ~CReactivationPause();
  CReactivationPause(const CReactivationPause&) = delete;
  CReactivationPause& operator=(const CReactivationPause&) = delete;

  // The program became active or inactive. `richPageLoaded`: the page
  // view on top shows a rich page whose container has loaded it.
  void OnActivateApp(bool active, bool richPageLoaded);
  // The timer ran out.
  void OnTimer();

 private:
  FlashAppState& m_state;
  ITimer& m_timer;
  std::function<void()> m_refreshView;
};

}  // namespace qv::shell
