// LOGFONTA: the 60-byte font description that project files, compiled
// outputs and the device database exchange (five 32-bit integers, eight
// bytes, a 32-character face name).
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "qvcore/types.h"

constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTA;

static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is a 60-byte record");

namespace qv {

// The face a font takes when none is given, or when the one given is not
// installed.
inline constexpr const char kDefaultFaceName[] = "Arial";

// Puts a face name into the record: at most LF_FACESIZE - 1 bytes of it,
// always ended, the rest of the field zero (so the record's bytes do not
// depend on what the field held before).
inline void SetFaceName(LOGFONTA& font, std::string_view face) {
  const std::size_t n = std::min(face.size(), static_cast<std::size_t>(LF_FACESIZE - 1));
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::memcpy(font.lfFaceName, face.data(), n);
}

// The face name a record holds: up to its end or the field's end, whichever
// comes first (a field filled to its last byte has no end of its own).
inline std::string_view FaceNameOf(const LOGFONTA& font) {
  return std::string_view(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
}

}  // namespace qv
