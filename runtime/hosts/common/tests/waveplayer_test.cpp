/*
 * Builds small WAVE files in memory and checks how ParseWave reads or refuses them, then plays
 * such files through CWavePlayer. The byte helpers nest: FormatChunk and Chunk make single chunks
 * and Riff wraps them into a file, so a test can damage one part and leave the rest well formed.
 * The player tests hand the player a RecordingOutput, which logs opens, writes and closes into a
 * Shared struct owned by the test. Writes run on another thread than the test, so a test calls
 * WaitIdle before it compares what was recorded. The last test uses the system's real output
 * instead.
 */
#include "velkorhosts/waveplayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qvcore/byteorder.h"

namespace {

using velkorhosts::CWavePlayer;
using velkorhosts::IWaveOutput;
using velkorhosts::ParseWave;
using velkorhosts::WaveSound;
using Bytes = std::vector<std::uint8_t>;

// Copies exactly four characters and no terminator, so the id must have four: "fmt " needs its
// trailing space.
void Id(Bytes& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

// The two vectors must be different objects, because push_back may move the storage that the loop
// is reading.
void Append(Bytes& out, const Bytes& more) {
  for (std::uint8_t b : more) out.push_back(b);
}

// Writes the 16 bytes of a PCM format body; a larger length adds zero bytes behind them (18 adds
// two). The length must be at least 16, since length - 16 is unsigned and would wrap.
Bytes FormatChunk(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                  std::uint32_t length = 16) {
  Bytes out;
  Id(out, "fmt ");
  qv::AppendLE32(out, length);
  qv::AppendLE16(out, format);
  qv::AppendLE16(out, channels);
  qv::AppendLE32(out, rate);
  // Bytes per second: 44100 Hz, 2 channels and 16 bits give 176400. The division drops a
  // remainder, so the 12-bit case counts one byte per sample.
  qv::AppendLE32(out, rate * channels * (bits / 8));
  qv::AppendLE16(out, static_cast<std::uint16_t>(channels * (bits / 8)));
  qv::AppendLE16(out, bits);
  out.resize(out.size() + (length - 16), 0);
  return out;
}

// The default for claimed means "write the true size". Another value goes into the header as it
// is, whatever the body holds, which is how a chunk that lies about its length is made.
Bytes Chunk(const char* id, const Bytes& body, std::uint32_t claimed = 0xFFFFFFFF) {
  Bytes out;
  Id(out, id);
  qv::AppendLE32(out, claimed == 0xFFFFFFFF ? static_cast<std::uint32_t>(body.size()) : claimed);
  Append(out, body);
  // Chunks start at even offsets, and the pad byte is not counted in the length: a LIST body of 3
  // bytes has the length 3 but takes 8 + 3 + 1 = 12 bytes.
  if (claimed == 0xFFFFFFFF && body.size() % 2) out.push_back(0);  // pad byte
  return out;
}

// The length after "RIFF" counts from "WAVE" to the end, that is the file size less 8. The 8-bit
// mono case has 4 + 24 + 14 = 42 there and is 50 bytes long.
Bytes Riff(std::initializer_list<Bytes> chunks) {
  Bytes body;
  Id(body, "WAVE");
  for (const Bytes& c : chunks) Append(body, c);
  Bytes out;
  Id(out, "RIFF");
  qv::AppendLE32(out, static_cast<std::uint32_t>(body.size()));
  Append(out, body);
  return out;
}

// Counting bytes (wrapping after 255) show a shifted or wrongly ordered copy, which equal bytes
// would hide.
Bytes Samples(std::size_t n) {
  Bytes s(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::uint8_t>(i);
  return s;
}

TEST(WaveFile, ReadsThePcmFormatsAndKeepsWholeFramesOnly) {
  struct Case {
    const char* name;
    Bytes file;
    int channels, rate, bits;
    // Bytes expected after the cut to whole frames: 10 bytes of 16-bit stereo are two frames of 4,
    // so 8 stay; 7 bytes of 24-bit mono are two frames of 3, so 6 stay.
    std::size_t sampleBytes;
  } cases[] = {
      {"8-bit mono", Riff({FormatChunk(1, 1, 8000, 8), Chunk("data", Samples(5))}), 1, 8000, 8, 5},
      {"16-bit stereo", Riff({FormatChunk(1, 2, 44100, 16), Chunk("data", Samples(16))}), 2, 44100, 16, 16},
      {"a list chunk of odd size before the samples",
       Riff({FormatChunk(1, 1, 22050, 16), Chunk("LIST", Samples(3)), Chunk("data", Samples(4))}), 1, 22050, 16, 4},
      {"a longer format chunk", Riff({FormatChunk(1, 1, 8000, 16, 18), Chunk("data", Samples(6))}), 1, 8000, 16, 6},
      {"a partial last frame is dropped", Riff({FormatChunk(1, 2, 8000, 16), Chunk("data", Samples(10))}), 2, 8000, 16,
       8},
      {"a data chunk claiming more than the file holds",
       Riff({FormatChunk(1, 1, 8000, 16), Chunk("data", Samples(6), 1000000)}), 1, 8000, 16, 6},
      {"24-bit", Riff({FormatChunk(1, 1, 48000, 24), Chunk("data", Samples(7))}), 1, 48000, 24, 6},
  };
  for (const Case& c : cases) {
    WaveSound sound;
    std::string error;
    ASSERT_TRUE(ParseWave(c.file.data(), c.file.size(), sound, error)) << c.name << ": " << error;
    EXPECT_EQ(sound.channels, c.channels) << c.name;
    EXPECT_EQ(sound.sampleRate, c.rate) << c.name;
    EXPECT_EQ(sound.bitsPerSample, c.bits) << c.name;
    EXPECT_EQ(sound.samples, Bytes(Samples(c.sampleBytes))) << c.name;
  }
}

TEST(WaveFile, RefusesWhatIsNotAPlayablePcmFile) {
  Bytes notRiff = Riff({FormatChunk(1, 1, 8000, 8), Chunk("data", Samples(4))});
  // Just the first letter is spoiled, so the refusal can come from nothing but the file's id.
  notRiff[0] = 'X';
  struct Case {
    const char* name;
    Bytes file;
    const char* error;
  } cases[] = {
      {"empty", {}, "The sound is not a WAVE file."},
      {"another file", notRiff, "The sound is not a WAVE file."},
      {"compressed", Riff({FormatChunk(2, 1, 8000, 16), Chunk("data", Samples(4))}),
       "The WAVE file is compressed; only PCM sounds are played."},
      {"no channels", Riff({FormatChunk(1, 0, 8000, 16), Chunk("data", Samples(4))}),
       "The WAVE file's format is not one that can be played."},
      {"12-bit samples", Riff({FormatChunk(1, 1, 8000, 12), Chunk("data", Samples(4))}),
       "The WAVE file's format is not one that can be played."},
      {"a rate of 0", Riff({FormatChunk(1, 1, 0, 16), Chunk("data", Samples(4))}),
       "The WAVE file's format is not one that can be played."},
      {"a short format chunk", Riff({Chunk("fmt ", Samples(8)), Chunk("data", Samples(4))}),
       "The WAVE file's format chunk is damaged."},
      {"samples before the format", Riff({Chunk("data", Samples(4)), FormatChunk(1, 1, 8000, 8)}),
       "The WAVE file has its samples before its format."},
      {"no samples", Riff({FormatChunk(1, 1, 8000, 8)}), "The WAVE file has no samples."},
      {"no format", Riff({Chunk("LIST", Samples(4))}), "The WAVE file has no format chunk."},
      {"a chunk claiming more than the file holds", Riff({FormatChunk(1, 1, 8000, 8), Chunk("LIST", Samples(4), 999)}),
       "The WAVE file has no samples."},
  };
  for (const Case& c : cases) {
    WaveSound sound;
    std::string error;
    EXPECT_FALSE(ParseWave(c.file.data(), c.file.size(), sound, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  // Every cut of a good file is read or refused, never read past its end.
  const Bytes good = Riff({FormatChunk(1, 2, 8000, 16), Chunk("LIST", Samples(3)), Chunk("data", Samples(12))});
  // The good file has 12 + 24 + 12 + 20 = 68 bytes, so the cuts fall inside the headers, the
  // padded LIST chunk and the samples. Each cut is a vector of its own with exactly n bytes, so a
  // read past n also leaves the vector.
  for (std::size_t n = 0; n < good.size(); ++n) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    WaveSound sound;
    std::string error;
    if (ParseWave(cut.data(), cut.size(), sound, error)) {
      EXPECT_LE(sound.samples.size(), 12u) << n;
    }
  }
}

// An output that records what it is given; each write can be held until
// the test lets it go.
class RecordingOutput : public IWaveOutput {
 public:
  // Lives outside the output because the player takes ownership of the output. The mutex guards
  // events and written; the two atomics are read and set without it, and failOpen is set before
  // the player exists.
  struct Shared {
    std::mutex mutex;
    std::vector<std::string> events;
    Bytes written;
    bool failOpen = false;
    std::atomic<bool> holdWrites{false};
    // Counts calls to Write that have begun, including one that is still held.
    std::atomic<int> writes{0};
  };
  explicit RecordingOutput(Shared& shared) : m_shared(shared) {}

  bool Open(const WaveSound& format, std::string& error) override {
    std::lock_guard<std::mutex> lock(m_shared.mutex);
    if (m_shared.failOpen) {
      error = "no device";
      m_shared.events.push_back("open failed");
      return false;
    }
    // Write is given a count of frames but no format, so the frame size is kept here for turning
    // frames into bytes.
    m_frameBytes = static_cast<std::size_t>(format.FrameBytes());
    m_shared.events.push_back("open " + std::to_string(format.channels) + "x" + std::to_string(format.bitsPerSample) +
                              "@" + std::to_string(format.sampleRate));
    return true;
  }
  bool Write(const std::uint8_t* frames, std::size_t count) override {
    // Counted before the wait, so that a test spinning on this number sees a write that is still
    // held. Counting after it would leave both sides waiting for each other.
    ++m_shared.writes;
    while (m_shared.holdWrites) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Taken after the hold, so a held write does not keep the mutex from others.
    std::lock_guard<std::mutex> lock(m_shared.mutex);
    m_shared.written.insert(m_shared.written.end(), frames, frames + count * m_frameBytes);
    return true;
  }
  // The flag is recorded because it tells a sound that played to its end from one that was cut
  // off.
  void Close(bool finish) override {
    std::lock_guard<std::mutex> lock(m_shared.mutex);
    m_shared.events.push_back(finish ? "close finished" : "close dropped");
  }

 private:
  Shared& m_shared;
  std::size_t m_frameBytes = 0;
};

TEST(WavePlayer, PlaysASoundWholeAndReportsWhatItCannotPlay) {
  RecordingOutput::Shared shared;
  std::vector<std::string> reports;
  std::mutex reportMutex;
  {
    CWavePlayer player(std::make_unique<RecordingOutput>(shared), [&](const std::string& line) {
      std::lock_guard<std::mutex> lock(reportMutex);
      reports.push_back(line);
    });
    // Two full chunks and a rest of three frames need three writes; a frame is 4 bytes here (2
    // channels of 16 bits).
    const std::size_t frames = CWavePlayer::kChunkFrames * 2 + 3;
    const Bytes file = Riff({FormatChunk(1, 2, 8000, 16), Chunk("data", Samples(frames * 4))});
    player.PlayWave(file.data(), file.size());
    player.WaitIdle();
    EXPECT_EQ(shared.written, Samples(frames * 4));
    EXPECT_EQ(shared.writes, 3);
    const Bytes broken = {'R', 'I', 'F', 'F'};
    player.PlayWave(broken.data(), broken.size());
    player.WaitIdle();
  }
  // Compared after the player is gone. The broken file adds no "open", so it is refused before the
  // device is touched.
  EXPECT_EQ(shared.events, (std::vector<std::string>{"open 2x16@8000", "close finished"}));
  EXPECT_EQ(reports, (std::vector<std::string>{"A sound could not be played: The sound is not a WAVE file."}));
}

TEST(WavePlayer, ANewSoundOrAStopEndsTheSoundThatPlays) {
  RecordingOutput::Shared shared;
  CWavePlayer player(std::make_unique<RecordingOutput>(shared));
  const Bytes longSound =
      Riff({FormatChunk(1, 1, 8000, 8), Chunk("data", Bytes(CWavePlayer::kChunkFrames * 10, 0x11))});
  const Bytes shortSound = Riff({FormatChunk(1, 1, 8000, 8), Chunk("data", Bytes(3, 0x22))});

  // Set before the sound starts; otherwise several of its ten chunks could be out before the
  // second sound is given.
  shared.holdWrites = true;
  player.PlayWave(longSound.data(), longSound.size());
  while (shared.writes == 0) std::this_thread::yield();  // the first chunk is on its way out
  // Has to return while the first write is still held, since the hold is released after it.
  player.PlayWave(shortSound.data(), shortSound.size());
  shared.holdWrites = false;
  player.WaitIdle();
  // The chunk already on its way is still written; the nine behind it are dropped.
  Bytes expected(CWavePlayer::kChunkFrames, 0x11);  // one chunk of the first sound, then the second
  expected.insert(expected.end(), 3, 0x22);
  EXPECT_EQ(shared.written, expected);

  shared.holdWrites = true;
  // Reset while the player is idle, so the loop below waits for this sound's first write and not
  // for an earlier one.
  shared.writes = 0;
  player.PlayWave(longSound.data(), longSound.size());
  while (shared.writes == 0) std::this_thread::yield();
  player.Stop();
  shared.holdWrites = false;
  player.WaitIdle();
  std::lock_guard<std::mutex> lock(shared.mutex);
  EXPECT_EQ(shared.events, (std::vector<std::string>{"open 1x8@8000", "close dropped", "open 1x8@8000",
                                                     "close finished", "open 1x8@8000", "close dropped"}));
}

TEST(WavePlayer, WithoutADeviceTheRuntimeGoesOnAndSaysSoOnce) {
  RecordingOutput::Shared shared;
  shared.failOpen = true;
  std::vector<std::string> reports;
  std::mutex reportMutex;
  CWavePlayer player(std::make_unique<RecordingOutput>(shared), [&](const std::string& line) {
    std::lock_guard<std::mutex> lock(reportMutex);
    reports.push_back(line);
  });
  const Bytes file = Riff({FormatChunk(1, 1, 8000, 8), Chunk("data", Samples(4))});
  // Three sounds fail to open, yet one report is expected: the player remembers that it has told
  // of the missing device.
  for (int i = 0; i < 3; ++i) {
    player.PlayWave(file.data(), file.size());
    player.WaitIdle();
  }
  EXPECT_TRUE(shared.written.empty());
  std::lock_guard<std::mutex> lock(reportMutex);
  EXPECT_EQ(reports, (std::vector<std::string>{"Sounds are not played: no device"}));
}

TEST(WavePlayer, TheSystemOutputPlaysOrSaysWhyNot) {
  // On a machine with a sound device the sound is heard; without one (as
  // on a build machine) the open says why. Neither may hang or crash.
  auto output = velkorhosts::MakeSystemWaveOutput();
  WaveSound sound;
  sound.channels = 1;
  sound.sampleRate = 8000;
  sound.bitsPerSample = 16;
  // The count is in bytes: 160 bytes are 80 frames of 16-bit mono, and 80 / 8000 s is 10 ms.
  sound.samples.assign(160, 0);  // 10 ms of silence
  std::string error;
  if (output->Open(sound, error)) {
    EXPECT_TRUE(output->Write(sound.samples.data(), sound.FrameCount()));
    output->Close(true);
  } else {
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
