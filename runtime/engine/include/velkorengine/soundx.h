// Sound objects and the panel's mute switches.
//
// A sound object plays a sound resource of the project when its digital
// join turns on. The sound object bound to join -1 on the reserved
// sound-manager page is the panel's key click. Sounds play through the
// engine's sound sink (IXSoundSink); without one nothing is heard.
//
// The mute switches are kept per master thread, so several runtimes in one
// process mute independently; the wave mode is shared by the process.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "qvui/clock.h"
#include "velkorengine/objx.h"

class CSoundEvent;

class CSoundX : public CObjX {
 public:
  CSoundX();
  ~CSoundX() override;
  void Draw(CDibDC*) override {}
  int OnXDigital(CXJoinDigital* record, int value) override;
  virtual int PlaySoundData(HWND window, CResSoundXData* resource, int level);
  virtual void SetSoundEventPtr(CSoundEvent* event);
  virtual CSoundEvent* GetSoundEventPtr() { return m_pEvent.get(); }
  void OnDone();
  int GetLastJoin() const { return m_lastJoin; }
  void SetPlayDuration(DWORD ms) { m_playDuration.store(ms); }
  DWORD GetPlayDuration() const { return m_playDuration.load(); }
  // Sends the sound-feedback join on, waits the play duration and sends
  // it off (a host starts it on a thread of its own; the sends go through
  // the UI thread).
  static DWORD JoinSoundFeebackThread(CSoundX* sound);

  // ---- the panel's switches ----
  static void MuteSound(int mute);
  static void MuteClick(int mute);
  static void MuteWav(int mute);
  static void SetKeyClickMode(int mode);
  static void SetWavMode(int mode);
  static int IsKeyClickMute();
  static int IsWavMute();
  static int IsSoundMute();
  static CSoundX* GetCurrentSound();
  static void FreeSoundData() {}

 protected:
  int Build() override;
  using CObjX::Format;
  int Format() override { return 1; }

 private:
  std::atomic<DWORD> m_playDuration{0};
  int m_lastJoin = 0;
  std::unique_ptr<CSoundEvent> m_pEvent;
};

// Waits for the end of a playback on a thread of its own and then sends
// the project's sound-feedback join off. The runtime itself does not
// create one; a host that knows when a sound ends may.
class CSoundEvent {
 public:
  CSoundEvent() = default;
  explicit CSoundEvent(CSoundX* sound) : m_pSound(sound) {}
  virtual ~CSoundEvent();
  CSoundEvent(const CSoundEvent&) = delete;
  CSoundEvent& operator=(const CSoundEvent&) = delete;

  virtual void Destroy();
  virtual CSoundX* GetSoundX() { return m_pSound; }
  // Starts the stop thread, or wakes it for the next sound; 1 when done.
  virtual int CreateDSBStopThread();
  // The "SoundPlayStopped" event (auto reset); null when one exists.
  virtual qvui::Event* CreateDSPlayStoppedEvent();
  virtual DWORD GetStopThreadId() { return m_threadId.load(); }
  virtual qvui::Event* GetStopEventHandle() {
    std::lock_guard<std::mutex> lock(m_eventLock);
    return m_pStopEvent.get();
  }
  // The host's word that the playback ended (sets the stop event).
  void SignalPlayStopped();
  virtual bool GetStopThreadHandle() { return m_thread.joinable(); }
  void TerminateDSBStopThread();
  // How many times the thread sent the feedback join off (for tests).
  int GetStopsReported() const { return m_stops.load(); }

 private:
  void StopProc();

  CSoundX* m_pSound = nullptr;
  std::atomic<DWORD> m_threadId{0};
  std::mutex m_eventLock;
  std::unique_ptr<qvui::Event> m_pStopEvent;
  std::vector<std::unique_ptr<qvui::Event>> m_retired;
  std::thread m_thread;
  // The thread's own signals: quit, and resume after a sound.
  qvui::Event m_quit{true};
  qvui::Event m_resume{false};
  std::atomic<int> m_stops{0};
  CXEngine* m_pEngine = nullptr;
};
