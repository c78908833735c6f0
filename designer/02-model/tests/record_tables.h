// Record tables for the round-trip tests: which fields a record holds for
// a given version, in which order and with which encoding, as the record
// formats list them. A table builds the bytes a record of a version must
// have (with a distinctive test value per field), puts the same values into
// an object and reads them back out of one, so that one loop over versions
// checks writer and reader against the table.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model_test_support.h"
#include "qvarchive/tagged.h"
#include "qvcore/logfont.h"

namespace modeltest {

using Gate = std::function<bool(int version)>;

inline Gate Always() {
  return [](int) { return true; };
}
inline Gate From(int first) {
  return [first](int v) { return v >= first; };
}
// Builds 5000 to 5004 lack fields admitted from 4301 and 4303.
inline Gate FromOutsideGap(int first) {
  return [first](int v) { return v >= first && (v < 5000 || v > 5004); };
}
inline Gate Unsigned(int first) {
  return [first](int v) { return static_cast<unsigned>(v) >= static_cast<unsigned>(first); };
}

template <class T>
struct Field {
  std::string name;
  Gate read;                                 // present in a stored record of that version
  Gate write;                                // written by a program of that build number
  std::function<void(CArchive&)> bytes;      // the test value in the record's encoding
  std::function<void(T&)> set;               // puts the test value into an object
  std::function<std::string(const T&)> get;  // the object's value as text
};

template <class T>
using Table = std::vector<Field<T>>;

inline std::string Str(long long v) { return std::to_string(v); }

// Bytes of a record of `version`: the version first (unless the table says
// otherwise), then every field the gate admits.
template <class T>
std::vector<BYTE> BuildRecord(const Table<T>& table, int version, bool writing, bool withVersion = true) {
  return Store([&](CArchive& ar) {
    if (withVersion) ar << version;
    for (const auto& f : table)
      if ((writing ? f.write : f.read)(version)) f.bytes(ar);
  });
}

// Checks that `obj` holds the test value of every field present at the
// version and the value of `fresh` for every other field; `skip` names
// fields the caller checks itself.
template <class T>
void ExpectFields(const Table<T>& table, int version, const T& obj, const T& fresh, T& probe,
                  const std::vector<std::string>& skip = {}) {
  for (const auto& f : table) {
    bool skipped = false;
    for (const auto& s : skip) skipped = skipped || s == f.name;
    if (skipped) continue;
    if (f.read(version)) {
      f.set(probe);
      EXPECT_EQ(f.get(obj), f.get(probe)) << "field " << f.name << " at version " << version;
    } else {
      EXPECT_EQ(f.get(obj), f.get(fresh)) << "absent field " << f.name << " at version " << version;
    }
  }
}

template <class T>
void SetAll(const Table<T>& table, T& obj) {
  for (const auto& f : table) f.set(obj);
}

// A tagged level: the count field, then as many fields as the count
// announces (every field for a count of 0 or less), then `surplus` extra
// fields of a later program.
struct TaggedField {
  std::string name;
  std::function<void(CArchive&)> bytes;  // tag and value
};

inline void WriteTaggedLevel(CArchive& ar, const std::vector<TaggedField>& fields, int count, int surplus = 0) {
  qv::WriteTaggedCount(ar, count);
  int written = 1;
  for (const auto& f : fields) {
    if (count > 0 && written >= count) break;
    f.bytes(ar);
    ++written;
  }
  for (int i = 0; i < surplus; ++i) {
    // A later program's fields: an int, a string and a nested record.
    switch (i % 3) {
      case 0: qv::WriteTaggedLong(ar, 77); break;
      case 1: qv::WriteTaggedString(ar, CString("later")); break;
      default:
        qv::WriteTaggedNested(ar, 2);
        qv::WriteTaggedCount(ar, 2);
        qv::WriteTaggedLong(ar, 5);
        break;
    }
  }
}

inline std::string RectText(const RECT& r) {
  std::ostringstream s;
  s << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  return s.str();
}

inline LOGFONTA TestFont(const char* face, LONG height) {
  LOGFONTA f{};
  f.lfHeight = height;
  f.lfWidth = 3;
  f.lfEscapement = 4;
  f.lfOrientation = 5;
  f.lfWeight = 700;
  f.lfItalic = 1;
  f.lfUnderline = 0;
  f.lfStrikeOut = 1;
  f.lfCharSet = 2;
  f.lfOutPrecision = 6;
  f.lfClipPrecision = 7;
  f.lfQuality = 8;
  f.lfPitchAndFamily = 0x31;
  std::snprintf(f.lfFaceName, LF_FACESIZE, "%s", face);
  return f;
}

// The 60 bytes of a font as the record holds them: five little-endian
// integers, eight bytes, the 32-character face.
inline void WriteFontBytes(CArchive& ar, const LOGFONTA& f) {
  ar << static_cast<int>(f.lfHeight) << static_cast<int>(f.lfWidth) << static_cast<int>(f.lfEscapement)
     << static_cast<int>(f.lfOrientation) << static_cast<int>(f.lfWeight);
  BYTE b[8] = {f.lfItalic,       f.lfUnderline,     f.lfStrikeOut, f.lfCharSet,
               f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,   f.lfPitchAndFamily};
  ar.Write(b, 8);
  ar.Write(f.lfFaceName, LF_FACESIZE);
}

inline std::string FontText(const LOGFONTA& f) {
  std::ostringstream s;
  s << f.lfHeight << "/" << f.lfWidth << "/" << f.lfEscapement << "/" << f.lfOrientation << "/" << f.lfWeight << "/"
    << int(f.lfItalic) << int(f.lfUnderline) << int(f.lfStrikeOut) << int(f.lfCharSet) << int(f.lfOutPrecision)
    << int(f.lfClipPrecision) << int(f.lfQuality) << int(f.lfPitchAndFamily) << "/" << std::string(f.lfFaceName);
  return s.str();
}

}  // namespace modeltest
