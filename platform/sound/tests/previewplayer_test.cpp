// The preview player over an output that records: a sound played to its
// end is written whole and closed to be heard, then told finished; a
// refused open is told at once with its reason and starts nothing; Stop
// and a new sound end the one playing without the finished call; the
// system's device plays or says why, without waiting.
#include "qvsound/previewplayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using qv::sound::CPreviewPlayer;
using qv::sound::IWaveOutput;
using qv::sound::WaveSound;

struct Record {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::uint8_t> written;
  std::vector<bool> closes;  // the finish flag of each close
  int opens = 0;
  bool refuse = false;
  bool hold = false;  // writes wait until released
  // Milliseconds each write takes, as a device's writes take the time of
  // what they play.
  std::atomic<int> pace{0};
};

class RecordingOutput : public IWaveOutput {
 public:
  explicit RecordingOutput(Record& record) : m_record(record) {}
  bool Open(const WaveSound& format, std::string& error) override {
    std::lock_guard<std::mutex> lock(m_record.mutex);
    ++m_record.opens;
    if (m_record.refuse) {
      error = "no device";
      return false;
    }
    m_frameBytes = static_cast<std::size_t>(format.FrameBytes());
    return true;
  }
  bool Write(const std::uint8_t* frames, std::size_t count) override {
    std::unique_lock<std::mutex> lock(m_record.mutex);
    m_record.changed.wait_for(lock, std::chrono::seconds(5), [&] { return !m_record.hold; });
    m_record.written.insert(m_record.written.end(), frames, frames + count * m_frameBytes);
    m_record.changed.notify_all();
    const int pace = m_record.pace.load();
    lock.unlock();
    if (pace > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pace));
    return true;
  }
  void Close(bool finish) override {
    std::lock_guard<std::mutex> lock(m_record.mutex);
    m_record.closes.push_back(finish);
    m_record.changed.notify_all();
  }

 private:
  Record& m_record;
  std::size_t m_frameBytes = 0;
};

WaveSound Sound(std::size_t frames, int channels = 2, int bits = 16) {
  WaveSound sound;
  sound.channels = channels;
  sound.sampleRate = 22050;
  sound.bitsPerSample = bits;
  sound.samples.resize(frames * static_cast<std::size_t>(sound.FrameBytes()));
  for (std::size_t i = 0; i < sound.samples.size(); ++i) sound.samples[i] = static_cast<std::uint8_t>(i * 7);
  return sound;
}

TEST(PreviewPlayer, ASoundPlayedToItsEndIsWrittenWholeHeardOutAndToldFinished) {
  Record record;
  CPreviewPlayer player(std::make_unique<RecordingOutput>(record));
  const WaveSound sound = Sound(CPreviewPlayer::kChunkFrames * 2 + 5);
  std::atomic<int> finished{0};
  std::string error;
  ASSERT_TRUE(player.Play(sound, error, [&] { ++finished; })) << error;
  player.WaitIdle();
  EXPECT_EQ(record.written, sound.samples);
  EXPECT_EQ(record.closes, std::vector<bool>{true});
  EXPECT_EQ(finished.load(), 1);
  EXPECT_FALSE(player.IsPlaying());
}

TEST(PreviewPlayer, AnOutputThatRefusesIsToldAtOnceWithItsReasonAndNothingPlays) {
  Record record;
  record.refuse = true;
  CPreviewPlayer player(std::make_unique<RecordingOutput>(record));
  std::atomic<int> finished{0};
  std::string error;
  EXPECT_FALSE(player.Play(Sound(100), error, [&] { ++finished; }));
  EXPECT_EQ(error, "no device");
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(record.written.empty());
  EXPECT_EQ(finished.load(), 0);
}

TEST(PreviewPlayer, SoundsWithoutSamplesOrFramesAreRefusedBeforeTheOutputIsOpened) {
  struct Case {
    const char* what;
    WaveSound sound;
  } cases[] = {
      {"no samples", Sound(0)},
      {"no channels", Sound(10, 0)},
      {"samples shorter than one frame",
       [] {
         WaveSound s = Sound(1);
         s.samples.resize(3);
         return s;
       }()},
  };
  for (Case& c : cases) {
    Record record;
    CPreviewPlayer player(std::make_unique<RecordingOutput>(record));
    std::string error;
    EXPECT_FALSE(player.Play(c.sound, error)) << c.what;
    EXPECT_EQ(error, "the sound has no samples") << c.what;
    EXPECT_EQ(record.opens, 0) << c.what;
  }
}

TEST(PreviewPlayer, StopAndANewSoundEndTheOnePlayingWithoutItsFinishedCall) {
  Record record;
  record.hold = true;
  // The first sound plays for a second and more once its writes go on: the
  // new sound comes long before its end.
  record.pace = 5;
  CPreviewPlayer player(std::make_unique<RecordingOutput>(record));
  std::atomic<int> first{0}, second{0};
  std::string error;
  ASSERT_TRUE(player.Play(Sound(CPreviewPlayer::kChunkFrames * 240), error, [&] { ++first; }));
  EXPECT_TRUE(player.IsPlaying());
  // The new sound stops the first (its writes let go so that it ends).
  {
    std::lock_guard<std::mutex> lock(record.mutex);
    record.hold = false;
  }
  record.changed.notify_all();
  const WaveSound next = Sound(10, 1, 8);
  ASSERT_TRUE(player.Play(next, error, [&] { ++second; }));
  player.WaitIdle();
  EXPECT_EQ(first.load(), 0);
  EXPECT_EQ(second.load(), 1);
  ASSERT_EQ(record.closes.size(), 2u);
  EXPECT_EQ(record.closes.back(), true);
  EXPECT_EQ(record.opens, 2);

  // Stop: dropped, not heard out, not finished.
  {
    std::lock_guard<std::mutex> lock(record.mutex);
    record.hold = true;
  }
  std::atomic<int> third{0};
  ASSERT_TRUE(player.Play(Sound(CPreviewPlayer::kChunkFrames * 240), error, [&] { ++third; }));
  std::thread release([&] {
    std::this_thread::yield();
    std::lock_guard<std::mutex> lock(record.mutex);
    record.hold = false;
    record.changed.notify_all();
  });
  player.Stop();
  release.join();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(third.load(), 0);
  EXPECT_EQ(record.closes.back(), false);
}

TEST(PreviewPlayer, TheSystemDevicePlaysOrSaysWhyNotWithoutWaiting) {
  // With a sound device a short silence is heard; without one (a build
  // machine) Play says why. Either way it returns at once.
  CPreviewPlayer player(qv::sound::MakeSystemWaveOutput());
  WaveSound sound = Sound(80, 1, 16);
  std::fill(sound.samples.begin(), sound.samples.end(), 0);
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  const bool playing = player.Play(sound, error);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  if (playing)
    player.WaitIdle();
  else
    EXPECT_FALSE(error.empty());
}

}  // namespace
