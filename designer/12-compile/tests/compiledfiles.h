// Readers of the compiled files of the keypad, remote and XML families,
// written for the compile tests from the formats: the S-record lines, the
// keypad data file's page sections and object records, the Pronto file's
// pages and control entries; and the pictures the tests' projects hold.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "ztest.h"

namespace cftest {

using Bytes = std::vector<std::uint8_t>;
using ztest::Get16;
using ztest::Get32;

inline unsigned Hex(const std::string& s, std::size_t at, std::size_t digits) {
  return static_cast<unsigned>(std::stoul(s.substr(at, digits), nullptr, 16));
}

// The two forms of S-record files: the keypads' (S3 lines, then the S7 end
// line) and GRN's (a header line, an S2 record whose data is no part of the
// image, then S3 lines and no end line).
enum class SRecordForm { keypad, grn };

// The data of an S-record file: S3 lines from address 0 on without gaps,
// each with its byte count and checksum, framed as the form says.
inline Bytes ReadSRecords(const std::string& text, SRecordForm form = SRecordForm::keypad) {
  Bytes data;
  std::istringstream in(text);
  std::string line;
  bool ended = false;
  bool first = true;
  while (std::getline(in, line)) {
    EXPECT_FALSE(ended) << "a line after the end line";
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\r') << "lines end in CR LF";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const unsigned count = Hex(line, 2, 2);
    EXPECT_EQ(line.size(), 4 + 2 * count) << line;
    if (line.size() != 4 + 2 * count) break;
    const bool header = first && form == SRecordForm::grn;
    first = false;
    // GRN's header line is a fixed text whose last digits are no checksum.
    if (header) {
      EXPECT_EQ(line, "S20CDEADBE000000CF00000009E8");
      continue;
    }
    unsigned sum = count;
    for (unsigned i = 0; i + 1 < count; ++i) sum += Hex(line, 4 + 2 * i, 2);
    EXPECT_EQ((~sum) & 0xFF, Hex(line, 2 + 2 * count, 2)) << line;
    const unsigned address = Hex(line, 4, 8);
    if (line.compare(0, 2, "S7") == 0) {
      EXPECT_EQ(form, SRecordForm::keypad) << "an end line";
      EXPECT_EQ(count, 5u);
      EXPECT_EQ(address, 0u);
      ended = true;
      continue;
    }
    EXPECT_EQ(line.substr(0, 2), "S3");
    EXPECT_EQ(address, data.size()) << "addresses follow each other";
    for (unsigned i = 0; i + 5 < count; ++i) data.push_back(static_cast<std::uint8_t>(Hex(line, 12 + 2 * i, 2)));
  }
  EXPECT_EQ(ended, form == SRecordForm::keypad) << "the end line";
  return data;
}

// One section of a page record: its record count and bytes.
struct Section {
  std::uint32_t count = 0;
  Bytes bytes;
};
// The three sections (drawing, subpage references, touch areas) of a page
// record's data, by its offset table.
inline std::vector<Section> PageSections(const ztest::FileRecord& page) {
  std::vector<Section> out(3);
  const Bytes& d = page.data;
  std::vector<unsigned> offsets;
  for (int s = 0; s < 3; ++s) offsets.push_back(Get16(d, 2 * s, false));
  EXPECT_EQ(Get16(d, 6, false), 0u);
  for (int s = 0; s < 3; ++s) {
    if (offsets[s] == 0) continue;
    unsigned end = static_cast<unsigned>(d.size());
    for (int t = s + 1; t < 3; ++t)
      if (offsets[t] != 0) {
        end = offsets[t];
        break;
      }
    out[s].count = Get32(d, offsets[s], false);
    out[s].bytes.assign(d.begin() + offsets[s] + 4, d.begin() + end);
  }
  return out;
}

// The record types of a drawing section, walked by the declared sizes of
// the object headers; the walk must take the section's count of records
// and end inside the section's padding.
inline std::multiset<unsigned> DrawingTypes(const Section& section) {
  std::multiset<unsigned> types;
  std::size_t at = 0;
  for (std::uint32_t i = 0; i < section.count; ++i) {
    EXPECT_LT(at + 10, section.bytes.size()) << "record " << i;
    if (at + 10 >= section.bytes.size()) break;
    const unsigned size = section.bytes[at];
    EXPECT_GE(size, 10u) << "record " << i << " of type " << unsigned(section.bytes[at + 1]);
    if (size < 10) break;
    types.insert(section.bytes[at + 1]);
    EXPECT_EQ(section.bytes[at + 9], 0u);
    at += size;
  }
  EXPECT_LE(at, section.bytes.size());
  EXPECT_LT(section.bytes.size() - at, 4u) << "bytes left after the records";
  return types;
}

inline const ztest::FileRecord* PageRecord(const std::vector<ztest::FileRecord>& records, const std::string& name) {
  for (const auto& r : records)
    if (r.type == 1 && r.name == name) return &r;
  return nullptr;
}

inline std::string TextAt(const Bytes& f, std::uint32_t at) {
  const unsigned n = f.at(at);
  return std::string(reinterpret_cast<const char*>(&f.at(at + 1)), n);
}

// A Pronto page: next page, name and its control entries (left, top,
// object position, 1 for a button).
struct ProntoPage {
  std::uint32_t at = 0, next = 0;
  std::string name;
  struct Entry {
    unsigned left, top;
    std::uint32_t object;
    bool button;
  };
  std::vector<Entry> entries;
};
inline ProntoPage ProntoPageAt(const Bytes& f, std::uint32_t at) {
  ProntoPage p;
  p.at = at;
  p.next = Get32(f, at, false);
  p.name = TextAt(f, Get32(f, at + 4, false));
  const unsigned n = f.at(at + 8);
  EXPECT_EQ(f.at(at + 9), n);
  for (unsigned i = 0; i < n; ++i) {
    const std::uint32_t e = at + 10 + 9 * i;
    p.entries.push_back({Get16(f, e, false), Get16(f, e + 2, false), Get32(f, e + 4, false), f.at(e + 8) == 1});
  }
  return p;
}

// A picture of the project, as the resource tree holds it.
inline void AddImageResource(CPrjDoc& document, const char* name, std::vector<BYTE> bytes) {
  auto item = std::make_unique<CResourceItem>(&document, CResourceItem::kImage, CString(name), FALSE);
  item->SetData(std::move(bytes));
  item->m_nFormat = 6;
  document.AddItem(std::move(item));
}

}  // namespace cftest

namespace cftest {

// One record of a GRN data file: its file index, its kind and its body
// (after the 20-byte record header).
struct GrnRecord {
  std::uint32_t index = 0;
  unsigned kind = 0;
  Bytes body;
};

// The records of a GRN data file, found through its directory (after the
// 56-byte file header when there is one): each entry with a size holds a
// record whose header gives that size and the entry's number.
inline std::vector<GrnRecord> ReadGrnRecords(const Bytes& b) {
  std::vector<GrnRecord> out;
  std::size_t base = 0;
  if (b.size() >= 56 && Get32(b, 0, false) == 0xFFFFFFFFu && std::string(b.begin() + 4, b.begin() + 12) == "NORVANE ")
    base = 56;
  EXPECT_GE(b.size(), base + 32);
  if (b.size() < base + 32) return out;
  EXPECT_EQ(Get16(b, base + 4, false), 12u) << "the directory record";
  EXPECT_EQ(Get32(b, base + 24, false), b.size());
  const std::uint32_t entries = Get32(b, base + 28, false);
  EXPECT_EQ(Get32(b, base, false), 32 + 8 * entries);
  for (std::uint32_t i = 0; i < entries && base + 40 + 8 * i <= b.size(); ++i) {
    const std::uint32_t offset = Get32(b, base + 32 + 8 * i, false), size = Get32(b, base + 36 + 8 * i, false);
    if (size == 0) continue;
    const std::size_t at = base + offset;
    EXPECT_LE(at + size, b.size()) << "entry " << i;
    if (at + size > b.size() || size < 20) break;
    EXPECT_EQ(Get32(b, at, false), size) << "entry " << i;
    EXPECT_EQ(Get32(b, at + 16, false), i) << "entry " << i;
    out.push_back({i, Get16(b, at + 4, false),
                   Bytes(b.begin() + static_cast<long>(at + 20), b.begin() + static_cast<long>(at + size))});
  }
  return out;
}

}  // namespace cftest
