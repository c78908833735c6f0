// Sounds of the runtime: the engine hands each sound over as the bytes of a
// WAVE file; the player reads them with bounds and plays them on a thread
// of its own through a sound output (ALSA on this system). A new sound
// stops the one playing. Without a sound device nothing is heard and the
// runtime goes on; the reason is reported once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qvsound/waveoutput.h"
#include "velkorengine/xhost.h"

namespace velkorhosts {

// The PCM samples of a WAVE file and the output they go to.
using qv::sound::IWaveOutput;
using qv::sound::MakeSystemWaveOutput;
using qv::sound::WaveSound;

// Reads a WAVE file held in memory. False with the reason in error for
// anything that is not an uncompressed PCM WAVE file. A data chunk that
// claims more bytes than the file holds is taken as far as it goes (files
// cut short are common); a partial last frame is dropped.
bool ParseWave(const std::uint8_t* data, std::size_t size, WaveSound& sound, std::string& error);

class CWavePlayer : public IXSoundSink {
 public:
  using Reporter = std::function<void(const std::string&)>;
  // Frames written to the output at a time (the granularity of stopping).
  static constexpr std::size_t kChunkFrames = 1024;

  explicit CWavePlayer(std::unique_ptr<IWaveOutput> output, Reporter report = nullptr);
  ~CWavePlayer() override;
  CWavePlayer(const CWavePlayer&) = delete;
  CWavePlayer& operator=(const CWavePlayer&) = delete;

  // Plays a WAVE file's bytes (copied), stopping the sound that plays.
  void PlayWave(const BYTE* data, std::size_t size) override;
  // Stops the sound that plays.
  void Stop();
  // Waits until nothing plays or is waiting to play (for tests and shutdown).
  void WaitIdle();

 private:
  void Run();

  std::unique_ptr<IWaveOutput> m_output;
  Reporter m_report;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::unique_ptr<WaveSound> m_pending;
  unsigned m_generation = 0;  // raised by every new sound and every stop
  bool m_playing = false;
  bool m_quit = false;
  bool m_reportedOutputFailure = false;
  std::thread m_thread;
};

}  // namespace velkorhosts
