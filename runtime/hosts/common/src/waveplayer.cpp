/*
 * Parses PCM WAVE data and plays it on a thread of its own, one sound at a time. PlayWave parses
 * on the caller's thread and leaves the result in a single pending slot, from which the player
 * thread takes it and writes it to the output in chunks. A generation counter, raised under the
 * mutex by a new sound, a stop or the destructor, tells the thread that the sound it plays is out
 * of date. The output is used with the mutex released, so PlayWave and Stop do not wait for the
 * device.
 */
#include "velkorhosts/waveplayer.h"

#include <algorithm>
#include <utility>

#include "qvcore/byteorder.h"

namespace velkorhosts {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr int kMaxChannels = 8;
constexpr std::uint32_t kMaxSampleRate = 384000;

bool Fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

}  // namespace

// Walks the chunks up to the samples, which must come after the format. The result is built in a
// local and moved out only on success, so a failure leaves the caller's sound as it was.
bool ParseWave(const std::uint8_t* data, std::size_t size, WaveSound& sound, std::string& error) {
  qv::ByteReader in(data, size, qv::ByteOrder::LittleEndian);
  if (in.Chars(4) != "RIFF") return Fail(error, "The sound is not a WAVE file.");
  in.LE32();  // the RIFF size: the chunks are walked within what is there
  if (in.Chars(4) != "WAVE") return Fail(error, "The sound is not a WAVE file.");

  WaveSound found;
  bool haveFormat = false;
  while (in.Has(8)) {
    const std::string_view id = in.Chars(4);
    const std::uint32_t length = in.LE32();
    if (id == "fmt ") {
      // The fields read below take 16 bytes. A longer chunk is accepted, and the seek to its end
      // steps over the rest.
      if (length < 16 || !in.Has(length)) return Fail(error, "The WAVE file's format chunk is damaged.");
      const std::size_t end = in.Offset() + length;
      const std::uint16_t format = in.LE16();
      const std::uint16_t channels = in.LE16();
      const std::uint32_t rate = in.LE32();
      in.LE32();  // bytes per second
      const std::uint16_t blockAlign = in.LE16();
      const std::uint16_t bits = in.LE16();
      if (format != kFormatPcm) return Fail(error, "The WAVE file is compressed; only PCM sounds are played.");
      // The frame size must fit the other fields: two channels of 16 bits need a blockAlign of 2 *
      // (16 / 8) = 4.
      if (channels == 0 || channels > kMaxChannels || rate == 0 || rate > kMaxSampleRate ||
          (bits != 8 && bits != 16 && bits != 24 && bits != 32) || blockAlign != channels * (bits / 8))
        return Fail(error, "The WAVE file's format is not one that can be played.");
      found.channels = channels;
      found.sampleRate = static_cast<int>(rate);
      found.bitsPerSample = bits;
      haveFormat = true;
      // Chunks start at even offsets, so an odd length is followed by one pad byte: 17 bytes take
      // 18.
      const std::size_t next = end + (length & 1);
      if (next > size) break;  // the pad byte is missing: nothing follows
      in.Seek(next);
    } else if (id == "data") {
      if (!haveFormat) return Fail(error, "The WAVE file has its samples before its format.");
      // A length larger than the data is cut to what is there, and an incomplete last frame is
      // dropped: 10 bytes in frames of 4 give 8.
      const std::size_t available = std::min<std::size_t>(length, in.Remaining());
      const std::size_t frameBytes = static_cast<std::size_t>(found.FrameBytes());
      const std::size_t whole = available - available % frameBytes;
      const std::uint8_t* samples = in.Take(whole);
      found.samples.assign(samples, samples + whole);
      sound = std::move(found);
      return true;
    } else {
      // Another chunk (a list, a cue, ...): stepped over with its pad byte.
      const std::uint64_t skip = std::uint64_t{length} + (length & 1);
      // The sum is kept in 64 bits, as a length of 4294967295 plus its pad byte would wrap to 0 in
      // 32.
      if (skip > in.Remaining()) break;
      in.Skip(static_cast<std::size_t>(skip));
    }
  }
  return Fail(error, haveFormat ? "The WAVE file has no samples." : "The WAVE file has no format chunk.");
}

// ---- the player -----------------------------------------------------------------------------

CWavePlayer::CWavePlayer(std::unique_ptr<IWaveOutput> output, Reporter report)
    : m_output(std::move(output)), m_report(std::move(report)) {
  // Started in the constructor's body, when the members that Run uses have been initialised.
  m_thread = std::thread([this] { Run(); });
}

// The raised generation ends a playing sound after its current chunk, and m_quit is checked before
// the pending slot, so a waiting sound is not started any more.
CWavePlayer::~CWavePlayer() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
    ++m_generation;
  }
  m_wake.notify_all();
  m_thread.join();
}

// A sound that still waits is replaced unplayed, and the one being played ends after its current
// chunk. Data that cannot be parsed is reported on the caller's thread and leaves the current
// sound playing.
void CWavePlayer::PlayWave(const BYTE* data, std::size_t size) {
  auto sound = std::make_unique<WaveSound>();
  std::string error;
  if (!ParseWave(data, size, *sound, error)) {
    if (m_report) m_report("A sound could not be played: " + error);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending = std::move(sound);
    ++m_generation;
  }
  m_wake.notify_all();
}

// Returns without waiting for the output; a caller that needs it finished calls WaitIdle
// afterwards.
void CWavePlayer::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.reset();
    ++m_generation;
  }
  m_wake.notify_all();
}

void CWavePlayer::WaitIdle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_idle.wait(lock, [this] { return m_quit || (!m_pending && !m_playing); });
}

void CWavePlayer::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_quit || m_pending != nullptr; });
    if (m_quit) break;
    // The slot is emptied, the generation noted and m_playing set under one lock, so WaitIdle sees
    // no gap between pending and playing, and any later change of the generation concerns this
    // sound.
    std::unique_ptr<WaveSound> sound = std::move(m_pending);
    const unsigned generation = m_generation;
    m_playing = true;
    lock.unlock();

    std::string error;
    if (!m_output->Open(*sound, error)) {
      // Said once: without a device every sound would say it again.
      lock.lock();
      const bool first = !m_reportedOutputFailure;
      m_reportedOutputFailure = true;
      lock.unlock();
      // Called without the lock, so the reporter may call PlayWave or Stop. It runs on the player
      // thread here, but on the caller's in PlayWave.
      if (first && m_report) m_report("Sounds are not played: " + error);
    } else {
      const std::size_t frameBytes = static_cast<std::size_t>(sound->FrameBytes());
      const std::size_t frames = sound->FrameCount();
      bool played = true;
      // The chunk size sets how long a stop can take, since the generation is looked at only
      // between two writes.
      for (std::size_t at = 0; at < frames && played;) {
        const std::size_t count = std::min(kChunkFrames, frames - at);
        if (!m_output->Write(sound->samples.data() + at * frameBytes, count)) {
          played = false;
          break;
        }
        at += count;
        lock.lock();
        played = m_generation == generation;  // a new sound or a stop ends this one
        lock.unlock();
      }
      // The output learns whether the sound ran to its end: false after a failed write, a stop or
      // a newer sound.
      m_output->Close(played);
    }

    lock.lock();
    m_playing = false;
    m_idle.notify_all();
  }
  // The loop is left with the lock held; this lets go of a caller still waiting in WaitIdle.
  m_playing = false;
  m_idle.notify_all();
}

}  // namespace velkorhosts
