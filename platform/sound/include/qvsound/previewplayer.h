// The preview player: one sound at a time, heard through an output (the
// system's device in the program). Play opens the output on the caller's
// thread, so a missing device or a format the device refuses is told at
// once and nothing is left waiting; the samples are then written on a
// thread of the player's own. A new sound or Stop ends the one playing.
// The finished handler runs on the player's thread once a sound has been
// played to its end (not after Stop, not after a failed Play).
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "qvsound/waveoutput.h"

namespace qv::sound {

class CPreviewPlayer {
 public:
  using Finished = std::function<void()>;
  // Frames written at a time (the granularity of stopping).
  static constexpr std::size_t kChunkFrames = 1024;

  explicit CPreviewPlayer(std::unique_ptr<IWaveOutput> output);
  ~CPreviewPlayer();
  CPreviewPlayer(const CPreviewPlayer&) = delete;
  CPreviewPlayer& operator=(const CPreviewPlayer&) = delete;

  // Stops what plays, then starts the sound (its samples are moved in).
  // False with the reason in error when the output cannot take it; an
  // empty sound is refused too.
  bool Play(WaveSound sound, std::string& error, Finished finished = nullptr);
  // Ends the sound that plays (its finished handler does not run).
  void Stop();
  bool IsPlaying() const;
  // Waits until nothing plays (tests).
  void WaitIdle();

 private:
  void Run(unsigned generation);
  void Join();

  std::unique_ptr<IWaveOutput> m_output;
  mutable std::mutex m_mutex;
  std::condition_variable m_idle;
  WaveSound m_sound;
  Finished m_finished;
  unsigned m_generation = 0;  // raised by every Play and Stop
  bool m_playing = false;
  std::thread m_thread;
};

}  // namespace qv::sound
