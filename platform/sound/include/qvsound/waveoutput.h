// The PCM samples of a WAVE sound and the output they are played through.
// The system's output is ALSA's default playback device; tests give an
// output of their own that records what it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv::sound {

struct WaveSound {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;              // 8 (unsigned), 16, 24 or 32 (signed, least significant byte first)
  std::vector<std::uint8_t> samples;  // whole frames only

  int FrameBytes() const { return channels * (bitsPerSample / 8); }
  std::size_t FrameCount() const { return FrameBytes() > 0 ? samples.size() / FrameBytes() : 0; }
};

// Where samples go.
class IWaveOutput {
 public:
  virtual ~IWaveOutput() = default;
  // Prepares the device for the format; false with the reason in error.
  // Never waits for a device that another program holds.
  virtual bool Open(const WaveSound& format, std::string& error) = 0;
  // Plays frames; false when the device failed.
  virtual bool Write(const std::uint8_t* frames, std::size_t frameCount) = 0;
  // Waits until what was written has been heard (finish) or drops it.
  virtual void Close(bool finish) = 0;
};

// The system's sound output (ALSA's default device).
std::unique_ptr<IWaveOutput> MakeSystemWaveOutput();

}  // namespace qv::sound
