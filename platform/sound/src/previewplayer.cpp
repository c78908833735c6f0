/*
 * Plays one sound at a time on a thread of its own, in chunks of at most kChunkFrames. Play ends
 * the earlier sound, opens the output and starts Run, which writes the chunks, closes the output
 * and calls the handler. The generation, the handler and m_playing are shared under m_mutex; Stop
 * ends a run by moving the generation on.
 */
#include "qvsound/previewplayer.h"

#include <algorithm>
#include <utility>

namespace qv::sound {

CPreviewPlayer::CPreviewPlayer(std::unique_ptr<IWaveOutput> output) : m_output(std::move(output)) {}

CPreviewPlayer::~CPreviewPlayer() { Stop(); }

void CPreviewPlayer::Join() {
  if (!m_thread.joinable()) return;
  // Stopped from the finished handler: the thread is ending by itself.
  if (m_thread.get_id() == std::this_thread::get_id())
    m_thread.detach();
  else
    m_thread.join();
}

bool CPreviewPlayer::Play(WaveSound sound, std::string& error, Finished finished) {
  Stop();
  if (!m_output) {
    error = "there is no sound output";
    return false;
  }
  if (sound.FrameBytes() <= 0 || sound.FrameCount() == 0) {
    error = "the sound has no samples";
    return false;
  }
  if (!m_output->Open(sound, error)) return false;
  unsigned generation = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sound = std::move(sound);
    m_finished = std::move(finished);
    generation = ++m_generation;
    m_playing = true;
  }
  m_thread = std::thread([this, generation] { Run(generation); });
  return true;
}

void CPreviewPlayer::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // If the thread runs as generation 2, this makes it 3, and Run quits before its next chunk. A
    // write under way is not interrupted; Join waits for it.
    ++m_generation;
  }
  Join();
}

bool CPreviewPlayer::IsPlaying() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_playing;
}

void CPreviewPlayer::WaitIdle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_idle.wait(lock, [this] { return !m_playing; });
}

void CPreviewPlayer::Run(unsigned generation) {
  // Read without the lock: Play replaces m_sound only after Stop, when the earlier thread has
  // ended or is past its last write.
  const std::size_t frameBytes = static_cast<std::size_t>(m_sound.FrameBytes());
  const std::size_t frames = m_sound.FrameCount();
  bool played = true;
  for (std::size_t at = 0; at < frames;) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_generation != generation) {
        played = false;
        break;
      }
    }
    const std::size_t count = std::min(kChunkFrames, frames - at);
    if (!m_output->Write(m_sound.samples.data() + at * frameBytes, count)) {
      played = false;
      break;
    }
    at += count;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The loop does not see a Stop that comes during the last write; here it still counts as
    // dropped.
    if (m_generation != generation) played = false;
  }
  m_output->Close(played);
  Finished finished;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (played) finished = std::move(m_finished);
    m_finished = nullptr;
  }
  // Told before the player counts as idle, so that whoever waits for the
  // end has been told too.
  if (finished) finished();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playing = false;
  }
  m_idle.notify_all();
}

}  // namespace qv::sound
