// The files a user picks in the import dialogs are outside input. Before
// any of them reaches a project they are checked here: the extension
// against the dialog's filter, the number of names against the dialog's
// name buffer, the size against a bound, the content against the format
// the extension names, and a sound's length against the limit. Every
// refusal names the file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qvcore/cstring.h"
#include "qvobjects/soundobj.h"

namespace qv::windows {

inline constexpr const char* kTooManyFiles =
    "You have selected too many resources to import at once. Try selecting fewer resources and repeating the "
    "operation as needed.";
inline constexpr const char* kSoundTooLong =
    "The sound file %s is longer than 10 seconds, which is the maximum length allowed. The file will not be added.";
inline constexpr const char* kSoundLengthUnknown = "WARNING! The size of sound file %s could not be determined.";

// The dialogs' filters.
CString ImageFilter(bool flashPageProject);
// The sound dialog's filter: MP3 for projects with Flash-container pages,
// WAVE for the others.
CString SoundFilter(bool flashPageProject);
// The Flash-movie dialog's filter (its one entry).
inline constexpr const char* kSwfFilter = "All Swf Files (*.SWF,*.RSL)|*.swf;*.rsl||";
// The entries a filter offers: what stands before the "||" that ends it.
std::vector<std::pair<CString, CString>> FilterEntries(const CString& filter);

// The extension check: the upper-cased extension must occur in the filter
// text. The message when it does not (format with "%s" for the extension):
// ".%s images not supported in this project" and friends.
std::optional<CString> CheckExtension(const CString& path, const CString& filter, const char* messageFormat);

// Whether the names fit a name buffer of the given characters (each name
// and a separator, and a final zero).
bool FitsNameBuffer(const std::vector<CString>& paths, size_t bufferChars);

// Sizes above these are refused (bytes).
inline constexpr std::uint64_t kMaxImageFileBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxSoundFileBytes = 32ull << 20;

enum class FileKind { kBmp, kPcx, kJpeg, kPng, kGif, kMp3, kWave, kSwf, kOther };
FileKind KindOfExtension(const CString& path);
// Whether the first bytes are those of the kind.
bool ContentMatches(FileKind kind, const unsigned char* data, size_t size);

// Reads the file (at most maxBytes) and checks it: it must be a regular
// file, not larger than maxBytes, and its bytes must be of the kind its
// extension names. The message naming the file when it is refused.
std::optional<CString> CheckPickedFile(const CString& path, std::uint64_t maxBytes, std::vector<unsigned char>* bytes);

// The playing time of MP3 bytes: Mp3LengthMs, beside the sound objects.
using ::Mp3LengthMs;

// The result of checking the sounds chosen in the sound dialog.
struct SoundCheck {
  std::vector<CString> accepted;
  std::vector<CString> refusals;  // one message per refused file, naming it
  std::vector<CString> logLines;  // lines for the project's message log
};
// Checks each path: its file (size, format) and its length against the
// limit (a length above limitMs is refused with the 10-second text; a
// length of 0 or less is skipped silently). The length comes from
// measure (by default the MP3 frames of the file).
SoundCheck CheckSoundFiles(const std::vector<CString>& paths, long limitMs,
                           const std::function<long(const CString&)>& measure = {});

}  // namespace qv::windows
