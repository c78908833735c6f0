// CSoundObj: a sound of the project (a WAVE file, or an MP3 file for
// projects with Flash-container pages) kept whole inside the object, with
// the digital join that plays it on the panel.
//
// The sound's bytes come from files and project records, so they are
// untrusted: the WAVE header is read only inside the bytes there are, and a
// stored byte count is checked against the record before memory is taken.
// Previews play through an interface of the program (CSoundPlayer) that
// tests record; the object posts nothing itself.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "qvpanelcaps/panelref.h"
#include "qvmodel/drawrect.h"

// The four format values of a WAVE header; valid is FALSE when the bytes
// are no usable WAVE file.
struct WaveFormat {
  BOOL valid = FALSE;
  WORD formatTag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int avgBytesPerSec = 0;
  int blockAlign = 0;
  // Where the samples begin and how many bytes they take (inside the data).
  size_t dataOffset = 0;
  size_t dataLength = 0;
};

// Reads the WAVE header as the panel tools do: "RIFF" at 0, "fmt" at 12,
// the first "data" tag found by a byte scan, a non-zero length after it;
// the format values at fixed offsets. Nothing is read beyond `size`: data
// shorter than the fixed header (36 bytes) is refused, and a data length
// running past the end is cut to the bytes there are.
WaveFormat ReadWaveHeader(const BYTE* data, size_t size);

// The playing time of MP3 bytes in milliseconds (the frames summed, an
// ID3v2 tag skipped); 0 when no frame is found.
long Mp3LengthMs(const unsigned char* data, size_t size);

// "PCM," or "NON-PCM,", bits, ",", "mono," or "stereo,", rate.
CString SoundSignature(const WaveFormat& format);

// Where previews go: the program plays them; tests record them.
class CSoundPlayer {
 public:
  using Finished = std::function<void()>;
  virtual ~CSoundPlayer() = default;
  // Starts playing the samples (copied); FALSE when the output cannot take
  // them, with the reason in GetLastError.
  virtual BOOL Play(const WaveFormat& format, const BYTE* samples, size_t length) = 0;
  virtual void Stop() = 0;
  virtual CString GetLastError() const { return m_lastError; }
  // Whom the player tells (from any thread) that a sound it started was
  // played to its end; a window hands the news on to its own thread.
  // Null: nobody.
  void SetFinishedHandler(Finished handler) {
    std::lock_guard<std::mutex> lock(m_finishedMutex);
    m_finished = std::move(handler);
  }

 protected:
  void NotifyFinished() {
    std::lock_guard<std::mutex> lock(m_finishedMutex);
    if (m_finished) m_finished();
  }
  CString m_lastError;

 private:
  std::mutex m_finishedMutex;
  Finished m_finished;
};

namespace qv::objects {
// Largest sound the program takes into a project (64 MiB).
inline constexpr size_t kMaxSoundBytes = size_t(64) << 20;
}  // namespace qv::objects

class CSoundObj : public CDrawRect {
  DECLARE_SERIAL(CSoundObj)
 public:
  // For reading: rectangle 0, 0, 10, 10 and two empty state lists.
  CSoundObj();
  // A sound of the bytes (copied) under that name; its header is read.
  CSoundObj(const CString& name, const BYTE* bytes, size_t size);
  ~CSoundObj() override;

  void Serialize(CArchive& ar) override;
  void SerializeCurrentFormat(CArchive& ar) override;
  void CreateDefaultStates() override;
  int GetClassID() const override { return 26; }
  // The kind's "... Properties" dialog over the live object (Cancel
  // restores it); 1 after OK, 0 after Cancel or for a protected object.
  int ShowPropertiesDialog(HWND parent) override;
  int CompileForPanel(CPanelPageConversion* page) override;

  // Fills the four format values from the bytes; FALSE (values left) when
  // they are no usable WAVE file.
  BOOL ParseWaveHeader();
  // Replaces the bytes with a copy (the size follows the copy).
  void SetSoundData(const BYTE* bytes, size_t size);
  const std::vector<BYTE>& GetSoundData() const { return m_data; }
  int GetDataSize() const { return static_cast<int>(m_data.size()); }
  const CString& GetSoundName() const { return m_strName; }
  void SetSoundName(const CString& name) { m_strName = name; }
  const CString& GetNoteText() const { return m_strNote; }
  void SetNoteText(const CString& text) { m_strNote = text; }
  WORD GetFormatTag() const { return m_wFormatTag; }
  int GetSampleRate() const { return m_nSampleRate; }
  int GetBitsPerSample() const { return m_nBitsPerSample; }
  int GetChannels() const { return m_nChannels; }

  // Previews on the player given (the program's sound output, which its
  // project's context hands down): the given bytes, the object's own, or a
  // file's (which then become the object's). FALSE when nothing plays (no
  // player among the reasons). Stop and close go to the player the preview
  // plays on, while it is there.
  BOOL Play(const BYTE* bytes, size_t size, const std::shared_ptr<CSoundPlayer>& player);
  BOOL PlayData(const BYTE* bytes, size_t size, const std::shared_ptr<CSoundPlayer>& player) {
    return Play(bytes, size, player);
  }
  BOOL PlayFile(const CString& path, const std::shared_ptr<CSoundPlayer>& player);
  BOOL PlayPreview(const std::shared_ptr<CSoundPlayer>& player);
  void StopPreview();
  void ClosePreview();
  BOOL IsPreviewOpen() const { return m_bPreviewOpen; }
  // Writes the bytes unchanged to the file; FALSE when it cannot.
  BOOL ExportSound(const CString& path) const;

  // The project's digital range check of the sound-only panels: TRUE when
  // the join may stay; otherwise *message says why (naming the range).
  static BOOL CheckSoundOnlyJoin(const qvpanelcaps::PanelRef& panel, int join, CString* message);

 private:
  std::vector<BYTE> m_data;
  WORD m_wFormatTag = 0;
  int m_nSampleRate = 0;
  int m_nBitsPerSample = 0;
  int m_nChannels = 0;
  CString m_strName;
  CString m_strNote;
  BOOL m_bPreviewOpen = FALSE;
  std::weak_ptr<CSoundPlayer> m_previewPlayer;  // the player the preview plays on
};

// The panel check: in a Flash-page project the sound must be an MP3
// (*message then says "%s is not an mp3 file" when it is not); otherwise
// its signature must be one of the panel's sound definitions.
BOOL IsSoundSupported(const qvpanelcaps::PanelRef& panel, const CSoundObj& sound, BOOL flashPageProject,
                      CString* message);

// A sound from the bytes or, without bytes, from the file (read whole,
// refused above kMaxSoundBytes); null when the file cannot be read or,
// with the check, when the panel cannot play it.
std::unique_ptr<CSoundObj> CreateSoundObject(const CString& path, BOOL check, const BYTE* bytes, size_t size,
                                             const qvpanelcaps::PanelRef& panel, BOOL flashPageProject = FALSE,
                                             CString* message = nullptr);
std::unique_ptr<CSoundObj> LoadSoundObject(const CString& path, BOOL skip);
