// Readers of the keypad and remote families' outputs, written for the
// tests from the formats alone: the data file's records, the S-record
// text, and little helpers for expected bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vtest.h"

namespace ztest {

inline unsigned Get16(const std::vector<std::uint8_t>& b, std::size_t at, bool lsb) {
  return lsb ? b.at(at) | (b.at(at + 1) << 8) : (b.at(at) << 8) | b.at(at + 1);
}
inline std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at, bool lsb) {
  return lsb ? Get16(b, at, true) | (std::uint32_t{Get16(b, at + 2, true)} << 16)
             : (std::uint32_t{Get16(b, at, false)} << 16) | Get16(b, at + 2, false);
}

// One record of a keypad data file.
struct FileRecord {
  std::size_t at = 0;
  std::uint32_t total = 0;
  unsigned type = 0, subtype = 0, index = 0;
  std::string name;
  std::vector<std::uint8_t> data;  // after the header, padding included
};

// Reads the records up to the end marker; fails the test on a record that
// is not framed as the format says.
inline std::vector<FileRecord> ReadDataFile(const std::vector<std::uint8_t>& b, bool lsb, bool* ended = nullptr) {
  std::vector<FileRecord> out;
  std::size_t at = 0;
  if (ended) *ended = false;
  while (at + 4 <= b.size()) {
    EXPECT_EQ(at % 4, 0u) << "record at " << at;
    const std::uint32_t total = Get32(b, at, lsb);
    if (total == 0xFFFFFFFFu) {
      if (ended) *ended = at + 4 == b.size();
      break;
    }
    FileRecord r;
    r.at = at;
    r.total = total;
    r.type = b.at(at + 4);
    r.subtype = b.at(at + 5);
    r.index = Get16(b, at + 6, lsb);
    EXPECT_EQ(b.at(at + 8), 0u);
    const unsigned n = b.at(at + 9);
    r.name.assign(reinterpret_cast<const char*>(&b.at(at + 10)), n);
    std::size_t h = 10 + n;
    while (h % 4) {
      EXPECT_EQ(b.at(at + h), 0u);
      ++h;
    }
    EXPECT_EQ(total % 4, 0u) << r.name;
    EXPECT_LE(at + total, b.size()) << r.name;
    if (at + total > b.size() || total < h) break;
    r.data.assign(b.begin() + static_cast<long>(at + h), b.begin() + static_cast<long>(at + total));
    out.push_back(r);
    at += total;
  }
  return out;
}

}  // namespace ztest
