// The system's sound output: ALSA's default playback device, opened for
// each sound in the sound's own format.
#include <alsa/asoundlib.h>

#include "qvsound/waveoutput.h"

namespace qv::sound {

namespace {

// ALSA prints its own complaints (no card, no configuration) to standard
// error; the player reports the failure once in its own words instead.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

class CAlsaOutput : public IWaveOutput {
 public:
  CAlsaOutput() { snd_lib_error_set_handler(&QuietAlsaErrors); }
  ~CAlsaOutput() override { Close(false); }

  bool Open(const WaveSound& format, std::string& error) override {
    Close(false);
    snd_pcm_format_t pcmFormat = SND_PCM_FORMAT_UNKNOWN;
    switch (format.bitsPerSample) {
      case 8: pcmFormat = SND_PCM_FORMAT_U8; break;
      case 16: pcmFormat = SND_PCM_FORMAT_S16_LE; break;
      case 24: pcmFormat = SND_PCM_FORMAT_S24_3LE; break;
      case 32: pcmFormat = SND_PCM_FORMAT_S32_LE; break;
      default: error = "the sound's sample size is not supported"; return false;
    }
    // Opened without waiting (a device held by another program answers
    // at once), then written with blocking writes.
    int rc = snd_pcm_open(&m_pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (rc < 0) {
      m_pcm = nullptr;
      error = std::string("no sound device (") + snd_strerror(rc) + ")";
      return false;
    }
    snd_pcm_nonblock(m_pcm, 0);
    rc = snd_pcm_set_params(m_pcm, pcmFormat, SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(format.channels),
                            static_cast<unsigned>(format.sampleRate), 1, 200000);
    if (rc < 0) {
      error = std::string("the sound device does not take the sound's format (") + snd_strerror(rc) + ")";
      Close(false);
      return false;
    }
    m_frameBytes = static_cast<std::size_t>(format.FrameBytes());
    return true;
  }

  bool Write(const std::uint8_t* frames, std::size_t frameCount) override {
    while (m_pcm && frameCount > 0) {
      snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, frames, frameCount);
      if (written < 0) written = snd_pcm_recover(m_pcm, static_cast<int>(written), 1);
      if (written < 0) return false;
      frames += static_cast<std::size_t>(written) * m_frameBytes;
      frameCount -= static_cast<std::size_t>(written);
    }
    return m_pcm != nullptr;
  }

  void Close(bool finish) override {
    if (!m_pcm) return;
    if (finish)
      snd_pcm_drain(m_pcm);
    else
      snd_pcm_drop(m_pcm);
    snd_pcm_close(m_pcm);
    m_pcm = nullptr;
  }

 private:
  snd_pcm_t* m_pcm = nullptr;
  std::size_t m_frameBytes = 0;
};

}  // namespace

std::unique_ptr<IWaveOutput> MakeSystemWaveOutput() { return std::make_unique<CAlsaOutput>(); }

}  // namespace qv::sound
