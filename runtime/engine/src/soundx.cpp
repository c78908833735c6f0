/*
 * Plays a page's sound when its digital join changes to 0, and tracks the end of playback on a
 * separate thread. Mute switches and the current sound are kept per master thread, so threads that
 * resolve to the same master share them. For the stop thread, CreateDSPlayStoppedEvent has to come
 * before CreateDSBStopThread. SignalPlayStopped then wakes StopProc, which posts 0 to the feedback
 * join and sleeps until the next sound or the end.
 */
#include "velkorengine/soundx.h"

#include <map>
#include <mutex>
#include <vector>

#include "velkordata/threadregistry.h"
#include "velkorengine/pagex.h"
#include "velkorengine/xengine.h"

namespace {

// An entry starts with these defaults on a master thread's first access, so key clicks count as
// muted until SetKeyClickMode stores a nonzero mode.
struct Switches {
  CSoundX* current = nullptr;
  int soundMuted = 0;
  int clickMuted = 0;
  int keyClickMode = 0;
  int wavMuted = 0;
};

std::mutex g_switchLock;
std::map<DWORD, Switches> g_switches;
// Unlike the switches above, this mode is shared by the whole process and is read outside the
// lock, hence the atomic.
std::atomic<int> g_wavMode{0};

// Runs fn under a non-recursive lock, so fn must not call anything that comes back here, such as
// IsSoundMute.
template <class F>
auto WithSwitches(F fn) {
  std::lock_guard<std::mutex> lock(g_switchLock);
  return fn(g_switches[MasterThreadFinder::GetMasterThread(qvui::GetCurrentThreadId())]);
}

}  // namespace

// A new sound also unmutes sound and clicks for its master thread, while keyClickMode and wavMuted
// keep their values.
CSoundX::CSoundX() {
  WithSwitches([](Switches& s) {
    s.current = nullptr;
    s.soundMuted = 0;
    s.clickMuted = 0;
    return 0;
  });
}

CSoundX::~CSoundX() {
  WithSwitches([this](Switches& s) {
    if (s.current == this) s.current = nullptr;
    return 0;
  });
}

int CSoundX::Build() {
  m_pDigital = m_pPage->AddJoinDigital(this, static_cast<int>(m_pData->GetJoin()));
  return 1;
}

// Plays on the change to 0 only: a record going from 1 to 0 plays, 0 to 0 does not. The new value
// is stored last because the test needs the old one.
int CSoundX::OnXDigital(CXJoinDigital* record, int value) {
  m_lastJoin = record ? record->GetJoin() : 0;
  if (m_lastJoin == 0 || !m_pData) return 0;
  int result = 0;
  const DWORD number = static_cast<DWORD>(m_lastJoin);
  // A page built late takes the joins it missed without playing them.
  const CXEngine* owner = GetEngine();
  const bool replayed = owner && owner->IsReplayingJoins();
  if (m_pData->GetJoin() == number && m_pPage && !IsSoundMute() && value != record->GetValue() && value == 0 &&
      !replayed) {
    auto* data = dynamic_cast<CSoundXData*>(m_pData);
    CResSoundXData* resource = data ? data->GetSoundRes() : nullptr;
    if (resource) resource->SetJoin(number);
    int level = 100;
    CXEngine* engine = GetEngine();
    if (number == 0xFFFFFFFFu && engine) level = engine->GetKeyClickVolume();
    PlaySoundData(nullptr, resource, level);
    result = 1;
  }
  record->SetValue(value);
  return result;
}

int CSoundX::PlaySoundData(HWND, CResSoundXData* resource, int) {
  CXEngine* engine = GetEngine();
  IXSoundSink* sink = engine ? engine->GetSoundSink() : nullptr;
  WithSwitches([this](Switches& s) {
    s.current = this;
    return 0;
  });
  if (sink && resource && resource->GetData()) sink->PlayWave(resource->GetData(), resource->GetDataSize());
  return 1;
}

void CSoundX::SetSoundEventPtr(CSoundEvent* event) {
  // Resetting a smart pointer to the object it already owns would delete that object and keep a
  // dangling pointer.
  if (event != m_pEvent.get()) m_pEvent.reset(event);
}

void CSoundX::OnDone() {
  if (m_pPage) m_pPage->SendXDigital(static_cast<int>(CXEngine::GetSoundFeedbackJoin()), 0, 0);
}

DWORD CSoundX::JoinSoundFeebackThread(CSoundX* sound) {
  CXEngine* engine = sound ? sound->GetEngine() : nullptr;
  if (!engine) return 0;
  const int join = static_cast<int>(CXEngine::GetSoundFeedbackJoin());
  auto send = [engine, join](int value) {
    // The page is looked up when the task runs, so after a page flip during the sleep the 0 goes
    // to the page then current.
    engine->PostTask([engine, join, value] {
      if (CPageX* page = engine->GetCurrentPageX()) page->SendXDigital(join, value, 0);
    });
  };
  send(1);
  qvui::Sleep(sound->m_playDuration.load());
  sound->m_playDuration.store(0);
  send(0);
  return 0;
}

void CSoundX::MuteSound(int mute) {
  WithSwitches([mute](Switches& s) {
    s.soundMuted = mute ? 1 : 0;
    if (mute) s.current = nullptr;
    return 0;
  });
}

void CSoundX::MuteClick(int mute) {
  WithSwitches([mute](Switches& s) { return s.clickMuted = mute ? 1 : 0; });
}

void CSoundX::MuteWav(int mute) {
  WithSwitches([mute](Switches& s) { return s.wavMuted = mute ? 1 : 0; });
}

void CSoundX::SetKeyClickMode(int mode) {
  WithSwitches([mode](Switches& s) { return s.keyClickMode = mode; });
}

void CSoundX::SetWavMode(int mode) { g_wavMode.store(mode); }

int CSoundX::IsKeyClickMute() {
  return WithSwitches([](Switches& s) { return s.keyClickMode == 0 ? 1 : s.clickMuted; });
}

int CSoundX::IsWavMute() {
  const int mode = g_wavMode.load();
  return WithSwitches([mode](Switches& s) { return mode == 0 ? 1 : s.wavMuted; });
}

int CSoundX::IsSoundMute() {
  return WithSwitches([](Switches& s) { return s.soundMuted; });
}

CSoundX* CSoundX::GetCurrentSound() {
  return WithSwitches([](Switches& s) { return s.current; });
}

// ---- the stop thread -------------------------------------------------------------------

CSoundEvent::~CSoundEvent() { Destroy(); }

void CSoundEvent::Destroy() {
  TerminateDSBStopThread();
  m_pSound = nullptr;
}

qvui::Event* CSoundEvent::CreateDSPlayStoppedEvent() {
  std::lock_guard<std::mutex> lock(m_eventLock);
  // A null result means that an earlier stop event is still pending; StopProc has to retire it
  // first.
  if (m_pStopEvent) return nullptr;
  m_pStopEvent = std::make_unique<qvui::Event>(false, false);
  return m_pStopEvent.get();
}

void CSoundEvent::SignalPlayStopped() {
  std::lock_guard<std::mutex> lock(m_eventLock);
  if (m_pStopEvent) m_pStopEvent->Set();
}

int CSoundEvent::CreateDSBStopThread() {
  {
    std::lock_guard<std::mutex> lock(m_eventLock);
    if (!m_pStopEvent) return 1;
  }
  // The first sound starts the thread; later ones wake the same thread from its wait at the end of
  // the StopProc loop.
  if (!m_thread.joinable()) {
    if (m_pSound) m_pEngine = m_pSound->GetEngine();
    m_quit.Reset();
    const DWORD creator = qvui::GetCurrentThreadId();
    m_thread = std::thread([this, creator] {
      MasterThreadFinder::SetMasterThread(qvui::GetCurrentThreadId(), creator);
      StopProc();
    });
    return 1;
  }
  m_resume.Set();
  return 1;
}

void CSoundEvent::StopProc() {
  if (!GetSoundX()) return;
  m_threadId.store(qvui::GetCurrentThreadId());
  for (;;) {
    if (m_quit.IsSet()) return;
    qvui::Event* stop = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_eventLock);
      stop = m_pStopEvent.get();
    }
    if (!stop) return;
    // Index 0 is the stop event, so any other result, including m_quit, ends the thread.
    if (qvui::WaitForEvents({stop, &m_quit}, qvui::INFINITE) != qvui::WAIT_OBJECT_0) return;
    {
      // The event is spent: it is kept (a host may still hold it) until the
      // sound event goes, and the next sound makes a new one.
      std::lock_guard<std::mutex> lock(m_eventLock);
      if (m_pStopEvent) m_retired.push_back(std::move(m_pStopEvent));
    }
    if (CXEngine* engine = m_pEngine) {
      const int join = static_cast<int>(CXEngine::GetSoundFeedbackJoin());
      engine->PostTask([engine, join] {
        if (CPageX* page = engine->GetCurrentPageX()) page->SendXDigital(join, 0, 0);
      });
    }
    m_stops.fetch_add(1);
    if (qvui::WaitForEvents({&m_resume, &m_quit}, qvui::INFINITE) != qvui::WAIT_OBJECT_0) return;
  }
}

void CSoundEvent::TerminateDSBStopThread() {
  if (m_thread.joinable()) {
    // The join happens before m_eventLock is taken, because StopProc takes that lock too and the
    // two would block each other. The events are freed once no thread waits on them.
    m_quit.Set();
    m_thread.join();
    m_threadId.store(0);
  }
  std::lock_guard<std::mutex> lock(m_eventLock);
  m_pStopEvent.reset();
  m_retired.clear();
}
