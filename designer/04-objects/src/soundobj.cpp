/*
 * Keeps a sound as the raw bytes of its file, with a name and the few format fields read from the
 * RIFF header. ReadWaveHeader is the one place that interprets those bytes: the importing
 * constructor uses it to fill the fields, and Play uses it to find the samples for the player.
 * Records store bytes and fields side by side, so loading does not parse the header again.
 * CreateSoundObject builds an object from memory or from a file and can test it against the sound
 * formats a panel lists. Mp3LengthMs stands apart and works on a plain buffer.
 */
#include "qvobjects/soundobj.h"

#include <cstring>
#include <fstream>

#include "qvcore/byteorder.h"
#include "qvobjects/kindsupport.h"
#include "qvconvert/panelmedia.h"
#include "qvcore/paths.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvpanelcaps/pnl.h"

IMPLEMENT_SERIAL(CSoundObj, CDrawRect, VERSIONABLE_SCHEMA | 102)

namespace {

WORD U16(const BYTE* p) { return qv::LoadLE16(p); }
DWORD U32(const BYTE* p) { return qv::LoadLE32(p); }

// The fixed header reaches byte 36 (the bits per sample end there).
constexpr size_t kHeaderBytes = 36;

// The length is checked before the buffer is sized, so an oversized file costs no memory. A failed
// tellg gives -1 and is refused by the same test. An empty file succeeds with an empty vector.
bool ReadWholeFile(const CString& path, std::vector<BYTE>& out) {
  std::ifstream in(qv::NativePath(path), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  if (length < 0 || static_cast<unsigned long long>(length) > qv::objects::kMaxSoundBytes) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(length));
  if (length > 0 && !in.read(reinterpret_cast<char*>(out.data()), length)) return false;
  return true;
}

}  // namespace

// Returns a format whose valid flag is set only on the last step, so callers test that flag before
// using the other fields. Fewer than 36 bytes or a null pointer end it at once, which keeps the
// fixed offsets up to byte 35 inside the buffer.
WaveFormat ReadWaveHeader(const BYTE* data, size_t size) {
  WaveFormat f;
  if (!data || size < kHeaderBytes) return f;
  // The first "data" tag anywhere counts; the scan stops where fewer than
  // eight bytes remain.
  size_t length = 0;
  size_t offset = 0;
  for (size_t i = 0; i + 8 <= size; ++i) {
    if (std::memcmp(data + i, "data", 4) == 0) {
      length = U32(data + i + 4);
      offset = i + 8;
      break;
    }
  }
  // A length of zero also stands for no "data" tag found, since the scan then leaves it unset.
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 12, "fmt", 3) != 0 || length == 0) return f;
  f.formatTag = U16(data + 20);
  f.channels = U16(data + 22);
  f.sampleRate = static_cast<int>(U32(data + 24));
  f.avgBytesPerSec = static_cast<int>(U32(data + 28));
  f.blockAlign = U16(data + 32);
  f.bitsPerSample = U16(data + 34);
  f.dataOffset = offset;
  // A length field larger than the file is cut to what is there: with 100 bytes and the tag at 36,
  // offset is 44 and a stated 500 becomes 56. The subtraction cannot wrap, because the scan
  // guarantees offset <= size.
  f.dataLength = length > size - offset ? size - offset : length;
  f.valid = TRUE;
  return f;
}

// The text is compared letter for letter with a panel's sound definitions, so its layout must not
// change. A 16-bit PCM sound with one channel at 22050 gives "PCM,16,mono,22050"; any channel
// count other than 1 reads as stereo.
CString SoundSignature(const WaveFormat& format) {
  CString s;
  s.Format("%s%d,%s%d", format.formatTag == 1 ? "PCM," : "NON-PCM,", format.bitsPerSample,
           format.channels == 1 ? "mono," : "stereo,", format.sampleRate);
  return s;
}

CSoundObj::CSoundObj() : CDrawRect(CRect(0, 0, 10, 10)) {
  SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
}

CSoundObj::CSoundObj(const CString& name, const BYTE* bytes, size_t size) : CSoundObj() {
  m_strName = name;
  // The bytes go in first because ParseWaveHeader reads m_data. If they hold no usable wave
  // header, the format fields stay as they were initialised and the object is still built.
  SetSoundData(bytes, size);
  ParseWaveHeader();
  // An imported sound has the states one read from a project has, so that
  // its record stays the same through an edit that is undone or cancelled.
  CreateDefaultStates();
}

// The player was handed a pointer into the sound bytes, so it is stopped here while m_data still
// exists.
CSoundObj::~CSoundObj() { ClosePreview(); }

// Adds only what is missing, so repeated calls are harmless: a state that is already current is
// kept, and a list is made only if there is none.
void CSoundObj::CreateDefaultStates() {
  if (!m_pCurrentInactiveState) {
    if (!GetInactiveStateList()) SetInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
    auto* state = new CDrawObjPropState(this, 0);
    state->SetMode(0);
    GetInactiveStateList()->AddState(state);
    m_pCurrentInactiveState = state;
  }
  if (!m_pCurrentActiveState) {
    if (!GetActiveStateList()) SetActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
    auto* state = new CDrawObjPropState(this, 1);
    state->SetMode(0);
    GetActiveStateList()->AddState(state);
    m_pCurrentActiveState = state;
  }
}

BOOL CSoundObj::ParseWaveHeader() {
  const WaveFormat f = ReadWaveHeader(m_data.data(), m_data.size());
  // On a bad header the four fields are left alone instead of being half updated.
  if (!f.valid) return FALSE;
  m_wFormatTag = f.formatTag;
  m_nChannels = f.channels;
  m_nSampleRate = f.sampleRate;
  m_nBitsPerSample = f.bitsPerSample;
  return TRUE;
}

void CSoundObj::SetSoundData(const BYTE* bytes, size_t size) {
  if (bytes && size)
    m_data.assign(bytes, bytes + size);
  else
    m_data.clear();
}

// ---- records -----------------------------------------------------------------

void CSoundObj::Serialize(CArchive& ar) {
  // The sound has no tagged form: it writes its current record also while
  // the tagged switch is on.
  if (ar.Context().fileVersion < qv::model::kCurrentFormatVersion) {
    // In this older form the states exist before the base part is handled; the current form below
    // creates them afterwards, when the base part has had its turn.
    CreateDefaultStates();
    CDrawRect::Serialize(ar);
    try {
      if (ar.IsStoring()) {
        ar << static_cast<int>(m_data.size());
        if (!m_data.empty()) ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
        // The older form ends with m_strNote, which the current form does not carry. The order
        // here must match the reading line below.
        ar << m_strName << m_wFormatTag << m_nSampleRate << m_nBitsPerSample << m_nChannels << m_strNote;
      } else {
        const int n = qv::model::ReadCount32(ar, 1, "of sound bytes");
        // The bytes are read into a local vector and moved over at the end, so a read that throws
        // leaves the previous m_data in place.
        std::vector<BYTE> bytes(static_cast<size_t>(n));
        if (n) ar.EnsureRead(bytes.data(), bytes.size());
        m_data = std::move(bytes);
        ar >> m_strName >> m_wFormatTag >> m_nSampleRate >> m_nBitsPerSample >> m_nChannels >> m_strNote;
      }
    } catch (const CException& e) {
      // The failure is noted with the record and then thrown on, so the caller still sees the load
      // or save fail.
      qv::model::NoteRecordFailure(ar, qv::model::FailureMessage(ar, "Sound", e));
      throw;
    }
    return;
  }
  SerializeCurrentFormat(ar);
  CreateDefaultStates();
}

void CSoundObj::SerializeCurrentFormat(CArchive& ar) {
  CDrawRect::SerializeCurrentFormat(ar);
  try {
    if (ar.IsStoring()) {
      ar << static_cast<int>(m_data.size());
      if (!m_data.empty()) ar.Write(m_data.data(), static_cast<UINT>(m_data.size()));
      // These fields follow the bytes in a fixed order with no tags between them, so a change here
      // needs the same change in the reading line.
      ar << m_strName << m_wFormatTag << m_nSampleRate << m_nBitsPerSample << m_nChannels;
      return;
    }
    // The count is checked against the bytes the record still holds
    // before any memory is taken.
    const int n = qv::model::ReadCount32(ar, 1, "of sound bytes");
    std::vector<BYTE> bytes(static_cast<size_t>(n));
    if (n) ar.EnsureRead(bytes.data(), bytes.size());
    m_data = std::move(bytes);
    ar >> m_strName >> m_wFormatTag >> m_nSampleRate >> m_nBitsPerSample >> m_nChannels;
  } catch (const CException& e) {
    qv::model::NoteRecordFailure(ar, qv::model::FailureMessage(ar, "Sound", e));
    throw;
  }
}

// ---- previews ------------------------------------------------------------------

BOOL CSoundObj::Play(const BYTE* bytes, size_t size, const std::shared_ptr<CSoundPlayer>& player) {
  const WaveFormat f = ReadWaveHeader(bytes, size);
  if (!f.valid || !player) return FALSE;
  // Extra format bytes of a longer "fmt" chunk must lie inside the data.
  if (U32(bytes + 16) > 16 && size >= 38) {
    const size_t extra = U16(bytes + 36);
    if (extra && 38 + extra > size) return FALSE;
  }
  // The preview counts as open only once the player has accepted the sound, so a refused one
  // leaves the flag and the remembered player unchanged.
  if (!player->Play(f, bytes + f.dataOffset, f.dataLength)) return FALSE;
  m_bPreviewOpen = TRUE;
  // Only a weak reference is kept: the object does not prolong the player's life, and later calls
  // must lock it and accept that it may be gone.
  m_previewPlayer = player;
  return TRUE;
}

BOOL CSoundObj::PlayFile(const CString& path, const std::shared_ptr<CSoundPlayer>& player) {
  std::vector<BYTE> bytes;
  // A file that cannot be read leaves the object's own sound as it was.
  if (!ReadWholeFile(path, bytes)) return FALSE;
  // The new bytes become the object's own sound before Play looks at the header, so FALSE from
  // here on does not mean the old sound was kept.
  m_data = std::move(bytes);
  return Play(m_data.data(), m_data.size(), player);
}

BOOL CSoundObj::PlayPreview(const std::shared_ptr<CSoundPlayer>& player) {
  return Play(m_data.data(), m_data.size(), player);
}

// Stops the sound but keeps the preview open, with its player remembered; ClosePreview also
// forgets the player, after which both calls do nothing until the next successful Play.
void CSoundObj::StopPreview() {
  if (!m_bPreviewOpen) return;
  if (const std::shared_ptr<CSoundPlayer> player = m_previewPlayer.lock()) player->Stop();
}

void CSoundObj::ClosePreview() {
  if (!m_bPreviewOpen) return;
  if (const std::shared_ptr<CSoundPlayer> player = m_previewPlayer.lock()) player->Stop();
  m_previewPlayer.reset();
  m_bPreviewOpen = FALSE;
}

BOOL CSoundObj::ExportSound(const CString& path) const {
  // An existing file is emptied on opening. An object without data therefore produces a file of
  // zero bytes.
  std::ofstream out(qv::NativePath(path), std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  out.write(reinterpret_cast<const char*>(m_data.data()), static_cast<std::streamsize>(m_data.size()));
  return out.good() ? TRUE : FALSE;
}

BOOL CSoundObj::CheckSoundOnlyJoin(const qvpanelcaps::PanelRef& panel, int join, CString* message) {
  // Join 0 means none is assigned and passes on any panel; other panels than sound-only ones are
  // not checked. Both limits are themselves allowed, and message may be null.
  if (!panel.IsSoundOnlyPanel() || join == 0) return TRUE;
  const int low = panel.GetMinDigitalJoin();
  const int high = panel.GetMaxDigitalJoin();
  if (join >= low && join <= high) return TRUE;
  if (message) message->Format("The sound join must lie between %d and %d on this panel.", low, high);
  return FALSE;
}

// ---- compile -------------------------------------------------------------------

int CSoundObj::CompileForPanel(CPanelPageConversion* page) {
  const int join = GetMainJoin();
  // A sound without a join has nothing to convert, which counts as success.
  if (join == 0) return 0;
  qv::convert::ConversionDescription what;
  what.kind = qv::convert::ConversionKind::sound;
  what.sound.fileName = m_strName.GetString();
  // The description carries a pointer into m_data, so the bytes must not change until Convert has
  // returned.
  what.sound.data = m_data.data();
  what.sound.size = GetDataSize();
  what.sound.join = join;
  std::unique_ptr<CControlConversion> conversion =
      qv::convert::BuildConversion(qv::objects::ChooseFamily(*this).family, page, what);
  const int result = conversion ? conversion->Convert() : 0;
  // Convert reports success as 1, while callers here get 0 for success and -1 for failure,
  // including the case where no conversion was built.
  return result == 1 ? 0 : -1;
}

// ---- making sounds ---------------------------------------------------------------

BOOL IsSoundSupported(const qvpanelcaps::PanelRef& panel, const CSoundObj& sound, BOOL flashPageProject,
                      CString* message) {
  // For these projects the name alone decides and the panel is not asked; "mp3" or "MP3" may stand
  // anywhere in it.
  if (flashPageProject) {
    const CString& name = sound.GetSoundName();
    if (name.Find("mp3") >= 0 || name.Find("MP3") >= 0) return TRUE;
    if (message) message->Format("%s is not an mp3 file", static_cast<const char*>(name));
    return FALSE;
  }
  WaveFormat f;
  f.formatTag = sound.GetFormatTag();
  f.bitsPerSample = sound.GetBitsPerSample();
  f.channels = sound.GetChannels();
  f.sampleRate = sound.GetSampleRate();
  const CString signature = SoundSignature(f);
  // The calls are told 95 of the 96 bytes, and the buffer is cleared before each one, so a
  // terminating zero remains and no tail of a longer earlier definition can spoil the comparison.
  char buffer[96] = {};
  if (!panel.GetFirstSoundDef(buffer, 95)) return FALSE;
  // The first definition is already in the buffer, so the next one asked for has index 1. The loop
  // ends at a match or when the panel has no more, and then message is not filled in.
  for (int index = 1;; ++index) {
    if (signature == buffer) return TRUE;
    std::memset(buffer, 0, sizeof buffer);
    if (!panel.GetNextSoundDef(buffer, 95, index)) return FALSE;
  }
}

std::unique_ptr<CSoundObj> CreateSoundObject(const CString& path, BOOL check, const BYTE* bytes, size_t size,
                                             const qvpanelcaps::PanelRef& panel, BOOL flashPageProject,
                                             CString* message) {
  std::unique_ptr<CSoundObj> sound;
  // When bytes are given, path serves only as the sound's name and no file is opened. Null is
  // returned for an unreadable file or a sound that fails the check.
  if (bytes) {
    sound = std::make_unique<CSoundObj>(path, bytes, size);
  } else {
    std::vector<BYTE> data;
    if (!ReadWholeFile(path, data)) return nullptr;
    sound = std::make_unique<CSoundObj>(path, data.data(), data.size());
  }
  if (check && !IsSoundSupported(panel, *sound, flashPageProject, message)) return nullptr;
  return sound;
}

std::unique_ptr<CSoundObj> LoadSoundObject(const CString& path, BOOL skip) {
  if (skip) return nullptr;
  // The empty panel reference is never consulted, because the check is switched off.
  return CreateSoundObject(path, FALSE, nullptr, 0, qvpanelcaps::PanelRef());
}

// ---- MP3 length ----------------------------------------------------------------------------

namespace {

// An MPEG audio frame header at data: its length in bytes and samples.
bool Mp3Frame(const unsigned char* p, size_t left, size_t& frameBytes, int& samples, int& rate) {
  // A frame starts with eleven set bits: the whole first byte and the top three bits of the
  // second.
  if (left < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  const int padding = (p[2] >> 1) & 1;
  // Reserved or unusable codes are refused here, which also keeps the table indexes below in range
  // and the rate above zero.
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
  static const int kRates[3] = {44100, 48000, 32000};
  // The table holds the MPEG 1 rates; the other versions halve or quarter them, so 48000 becomes
  // 24000 or 12000.
  rate = kRates[rateIndex];
  if (version == 2) rate /= 2;
  if (version == 0) rate /= 4;
  static const int kV1[3][15] = {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                 {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                 {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
  static const int kV2[2][15] = {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                 {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
  const int layerIndex = 3 - layer;  // 0: I, 1: II, 2: III
  const int kbps = version == 3 ? kV1[layerIndex][bitrateIndex] : kV2[layerIndex == 0 ? 0 : 1][bitrateIndex];
  if (layerIndex == 0) {
    samples = 384;
    frameBytes = static_cast<size_t>((12 * kbps * 1000 / rate + padding) * 4);
  } else {
    samples = (layerIndex == 2 && version != 3) ? 576 : 1152;
    // MPEG 1 layer III at 128 kbps and 44100 gives 144 * 128000 / 44100 = 417 bytes, or 418 with
    // padding.
    frameBytes = static_cast<size_t>(samples / 8 * kbps * 1000 / rate + padding);
  }
  return frameBytes >= 4;
}

}  // namespace

// Adds up the play time frame by frame instead of dividing the size by one bit rate, so files with
// a varying bit rate come out right too. Returns 0 if no frame is found.
long Mp3LengthMs(const unsigned char* data, size_t size) {
  size_t at = 0;
  // An ID3v2 tag: "ID3", version, flags, four 7-bit size bytes.
  if (size >= 10 && std::memcmp(data, "ID3", 3) == 0) {
    // Each size byte carries seven bits, so 0, 0, 2, 1 means 2 * 128 + 1 = 257. The size leaves
    // out the ten-byte header, and the footer announced by flag 0x10, so the scan starts at 267 or
    // 277. A tag reaching past the end skips the loop.
    const size_t tag = (static_cast<size_t>(data[6] & 0x7F) << 21) | (static_cast<size_t>(data[7] & 0x7F) << 14) |
                       (static_cast<size_t>(data[8] & 0x7F) << 7) | static_cast<size_t>(data[9] & 0x7F);
    at = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
  }
  double seconds = 0;
  bool found = false;
  while (at + 4 <= size) {
    size_t frameBytes = 0;
    int samples = 0, rate = 0;
    if (!Mp3Frame(data + at, size - at, frameBytes, samples, rate)) {
      // Until the first frame, look for one byte by byte; after it, the
      // frames must follow each other.
      if (found) break;
      ++at;
      continue;
    }
    found = true;
    seconds += static_cast<double>(samples) / rate;
    // Mp3Frame accepts no frame under four bytes, so the position always advances. A last frame
    // that is cut short still counts in full.
    at += frameBytes;
  }
  return found ? static_cast<long>(seconds * 1000.0 + 0.5) : 0;
}
