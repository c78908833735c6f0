/*
 * Builds the file-dialog filters for picture and sound imports and decides whether picked files
 * may be imported. A filter string is shown to the user and also searched by CheckExtension, so
 * its label text matters as much as its patterns. CheckPickedFile judges one file by size and
 * contents, and CheckSoundFiles runs it over a whole pick before comparing playing lengths.
 * Refusals come back as finished message texts; an empty optional means that the file passed.
 */
#include "qvwinmodels/importcheck.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "qvcore/paths.h"

namespace qv::windows {

CString ImageFilter(bool flashPageProject) {
  if (flashPageProject)
    return "All Graphic Files (*.JPG;*.PNG;*.BMP)|*.jpg;*.png;*.bmp|JPEG Files (*.JPG)|*.jpg|PNG Files (*.PNG)|*.png|"
           "BMP Files (*.BMP)|*.bmp|All Graphic Files (*.JPG;*.PNG;*.BMP)|*.jpg;*.png;*.bmp||";
  return "All Graphic Files (*.BMP;*.PCX;*.DIB;*.JPG;*.PNG)|*.bmp;*.pcx;*.dib;*.jpg;*.png|"
         "Bitmap Files (*.BMP)|*.bmp|PCX Files (*.PCX)|*.pcx|DIB Files (*.DIB)|*.dib|JPEG Files (*.JPG)|*.jpg|"
         "PNG Files (*.PNG)|*.png|GIF Files (*.GIF)|*.gif||";
}

CString SoundFilter(bool flashPageProject) {
  // Sounds of Flash-container projects are MP3 files; every other project
  // holds WAVE sounds (the sound manager's own kind), which the MP3 list
  // alone would leave no way in for.
  if (flashPageProject) return "All Sound Files (*.MP3)|*.mp3||MP3 Files (*.MP3)|*.mp3|";
  return "All Sound Files (*.WAV)|*.wav||WAV Files (*.WAV)|*.wav|";
}

std::vector<std::pair<CString, CString>> FilterEntries(const CString& filter) {
  std::vector<std::pair<CString, CString>> entries;
  const std::string text = filter.str();
  // The first double bar ends what is offered, and text after it is ignored. Without a double bar,
  // find gives npos and substr keeps the whole text.
  const size_t end = text.find("||");
  const std::string offered = text.substr(0, end);
  size_t at = 0;
  // Each round takes one label and its pattern: "A (*.BMP)|*.bmp|B (*.PNG)|*.png||" gives two
  // pairs. A last label with no bar behind it has no pattern and is dropped.
  while (at < offered.size()) {
    const size_t bar = offered.find('|', at);
    if (bar == std::string::npos) break;
    const size_t next = offered.find('|', bar + 1);
    const std::string pattern = offered.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    entries.emplace_back(CString(offered.substr(at, bar - at).c_str()), CString(pattern.c_str()));
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return entries;
}

namespace {

CString ExtensionOf(const CString& path) {
  const std::string p = path.str();
  const size_t slash = p.find_last_of("/\\");
  const size_t dot = p.find_last_of('.');
  // A dot before the last slash belongs to a directory, so "my.dir/photo" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return CString();
  return CString(p.substr(dot + 1).c_str());
}

}  // namespace

std::optional<CString> CheckExtension(const CString& path, const CString& filter, const char* messageFormat) {
  CString extension = ExtensionOf(path);
  extension.MakeUpper();
  // The extension is in capitals, so it matches the labels, such as "(*.PNG)", and not the
  // lower-case patterns. A new filter entry must name its extensions in capitals in its label.
  if (!extension.IsEmpty() && filter.Find(extension) >= 0) return std::nullopt;
  CString message;
  message.Format(messageFormat, extension.GetString());
  return message;
}

bool FitsNameBuffer(const std::vector<CString>& paths, size_t bufferChars) {
  // Room for the paths as a list in which each ends with a null and one more null closes it:
  // lengths 10 and 5 need 1 + 11 + 6 = 18 characters.
  size_t needed = 1;
  for (const CString& path : paths) needed += static_cast<size_t>(path.GetLength()) + 1;
  return needed <= bufferChars;
}

FileKind KindOfExtension(const CString& path) {
  CString e = ExtensionOf(path);
  e.MakeUpper();
  if (e == "BMP" || e == "DIB") return FileKind::kBmp;
  if (e == "PCX") return FileKind::kPcx;
  if (e == "JPG" || e == "JPEG") return FileKind::kJpeg;
  if (e == "PNG") return FileKind::kPng;
  if (e == "GIF") return FileKind::kGif;
  if (e == "MP3") return FileKind::kMp3;
  if (e == "WAV") return FileKind::kWave;
  if (e == "SWF" || e == "RSL") return FileKind::kSwf;
  return FileKind::kOther;
}

namespace {}  // namespace

// The length test stands first in each signature case, so that a short or empty file fails before
// its bytes are read.
bool ContentMatches(FileKind kind, const unsigned char* d, size_t n) {
  switch (kind) {
    case FileKind::kBmp: return n >= 2 && d[0] == 'B' && d[1] == 'M';
    case FileKind::kPcx: return n >= 128 && d[0] == 0x0A && d[2] <= 1;
    case FileKind::kJpeg: return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF;
    case FileKind::kPng: return n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0;
    case FileKind::kGif: return n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0);
    // An MP3 file has no single signature to compare here; it counts as valid when a playing
    // length above zero can be worked out from its data.
    case FileKind::kMp3: return Mp3LengthMs(d, n) > 0;
    case FileKind::kWave: return n >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WAVE", 4) == 0;
    case FileKind::kSwf: return n >= 3 && (std::memcmp(d, "FWS", 3) == 0 || std::memcmp(d, "CWS", 3) == 0);
    case FileKind::kOther: return true;
  }
  return false;
}

std::optional<CString> CheckPickedFile(const CString& path, std::uint64_t maxBytes, std::vector<unsigned char>* bytes) {
  const std::string native = NativePath(path);
  CString message;
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    message.Format("The file %s cannot be read; it was not imported.", path.GetString());
    return message;
  }
  // The size is tested before the buffer is allocated, so an oversized file costs no memory. The
  // message gives whole megabytes: 5242880 >> 20 is 5.
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    message.Format("The file %s is larger than %llu MB; it was not imported.", path.GetString(),
                   static_cast<unsigned long long>(maxBytes >> 20));
    return message;
  }
  std::vector<unsigned char> data(static_cast<size_t>(st.st_size));
  std::FILE* f = std::fopen(native.c_str(), "rb");
  // A short read counts as a failure, so the content test works on the complete file.
  const bool read = f && std::fread(data.data(), 1, data.size(), f) == data.size();
  if (f) std::fclose(f);
  if (!read) {
    message.Format("The file %s cannot be read; it was not imported.", path.GetString());
    return message;
  }
  const FileKind kind = KindOfExtension(path);
  if (!ContentMatches(kind, data.data(), data.size())) {
    CString extension = ExtensionOf(path);
    extension.MakeUpper();
    message.Format("The file %s is not a valid %s file; it was not imported.", path.GetString(), extension.GetString());
    return message;
  }
  // The caller's buffer is written only when the file has passed; after a refusal it keeps what it
  // held. Null means that the caller wants just the verdict.
  if (bytes) *bytes = std::move(data);
  return std::nullopt;
}

SoundCheck CheckSoundFiles(const std::vector<CString>& paths, long limitMs,
                           const std::function<long(const CString&)>& measure) {
  SoundCheck result;
  for (const CString& path : paths) {
    // A path of a lone double quote counts as empty.
    if (path.IsEmpty() || path == "\"") continue;
    std::vector<unsigned char> bytes;
    if (std::optional<CString> refusal = CheckPickedFile(path, kMaxSoundFileBytes, &bytes)) {
      result.refusals.push_back(*refusal);
      continue;
    }
    // A given measure function works from the path; otherwise the bytes just read are measured as
    // MP3 data.
    const long length = measure ? measure(path) : Mp3LengthMs(bytes.data(), bytes.size());
    // A sound exactly as long as the limit is still accepted. One that is too long goes to the log
    // as well as to the refusals.
    if (length > limitMs) {
      CString text;
      text.Format(kSoundTooLong, path.GetString());
      result.refusals.push_back(text);
      result.logLines.push_back(text);
      continue;
    }
    if (length <= 0) continue;
    result.accepted.push_back(path);
  }
  return result;
}

}  // namespace qv::windows
