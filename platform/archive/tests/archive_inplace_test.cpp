// A loading archive reads a file that holds its content in memory in place;
// every other file through its own buffer. Both must read the same values
// and fail at the same field with the same error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qvarchive/archive.h"
#include "qvtest/testsupport.h"

namespace {

// Hands out its bytes only through Read, as a file on disk does.
class ReadOnlyThroughRead : public CMemFile {
 public:
  using CMemFile::CMemFile;
  const BYTE* GetMemoryContent(ULONGLONG& length) const override {
    length = 0;
    return nullptr;
  }
};

// What a read produced: the values as text, or the error.
std::string Outcome(CFile& file, int bufferSize, const std::function<std::string(CArchive&)>& read) {
  try {
    CArchive ar(&file, CArchive::load, bufferSize);
    std::string values = read(ar);
    return values + " | left " + std::to_string(ar.BytesRemaining());
  } catch (const CArchiveException& e) {
    return "error " + std::to_string(e.m_cause) + ": " + std::string(e.GetErrorMessage().GetString());
  }
}

std::string ReadFields(CArchive& ar) {
  std::string out;
  int a = 0, b = 0, c = 0;
  ar.ReadInts(a, b, c);
  out += std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
  CString s;
  ar >> s;
  out += ",'" + std::string(s.GetString()) + "'";
  WORD w = 0;
  ar >> w;
  out += "," + std::to_string(w);
  ar.Skip(2);
  BYTE tail[3] = {};
  ar.EnsureRead(tail, sizeof tail);
  out += "," + std::to_string(tail[0] + tail[1] + tail[2]);
  const size_t n = ar.ReadCheckedCount(4, "entries");
  out += ",n=" + std::to_string(n);
  for (size_t i = 0; i < n; ++i) {
    DWORD d = 0;
    ar >> d;
    out += "," + std::to_string(d);
  }
  CString line;
  const BOOL any = ar.ReadString(line);
  out += ",line=" + std::to_string(any) + "'" + std::string(line.GetString()) + "'";
  return out;
}

TEST(ArchiveInPlace, ReadsAndFailsAsThroughTheBuffer) {
  const std::string whole =
      "01 00 00 00  02 00 00 00  03 00 00 00  05 'hello'  07 00  AA BB  01 02 03  "
      "02 00  09 00 00 00  0A 00 00 00  'rest' 0D 0A 'more'";
  const std::vector<BYTE> full = qvtest::Bytes(whole);
  // Every cut of the record, the whole record, and a count too large for
  // what follows.
  std::vector<std::vector<BYTE>> inputs;
  for (size_t cut = 0; cut <= full.size(); ++cut) inputs.emplace_back(full.begin(), full.begin() + cut);
  std::vector<BYTE> bigCount = full;
  bigCount[25] = 0x40;
  inputs.push_back(bigCount);
  std::vector<BYTE> longString = qvtest::Bytes("01 00 00 00  02 00 00 00  03 00 00 00  FF 10 00 'short'");
  inputs.push_back(longString);

  for (const auto& bytes : inputs) {
    for (int bufferSize : {512, 4096}) {
      ReadOnlyThroughRead buffered(bytes.data(), bytes.size());
      CMemFile inPlace(bytes.data(), bytes.size());
      const std::string expected = Outcome(buffered, bufferSize, ReadFields);
      EXPECT_EQ(Outcome(inPlace, bufferSize, ReadFields), expected) << "length " << bytes.size();
    }
  }
  ReadOnlyThroughRead buffered(full.data(), full.size());
  EXPECT_EQ(Outcome(buffered, 512, ReadFields),
            "1,2,3,'hello',7,6,n=2,9,10,line=1'rest' | left 4");
}

TEST(ArchiveInPlace, StartsAtTheFilePositionAndLeavesTheFileAtItsEnd) {
  const std::vector<BYTE> bytes = qvtest::Bytes("11 22 33 44 55 66");
  CMemFile file(bytes.data(), bytes.size());
  file.Seek(2, CFile::begin);
  CArchive ar(&file, CArchive::load);
  EXPECT_EQ(ar.BytesRemaining(), 4u);
  WORD w = 0;
  ar >> w;
  EXPECT_EQ(w, 0x4433);
  EXPECT_EQ(file.GetPosition(), 6u);
  BYTE rest[4] = {};
  EXPECT_EQ(ar.Read(rest, 4), 2u);
  EXPECT_EQ(rest[0], 0x55);
  EXPECT_EQ(rest[1], 0x66);
}

TEST(ArchiveInPlace, AnEmptyFileReadsAsEmpty) {
  CMemFile file;
  CArchive ar(&file, CArchive::load);
  EXPECT_EQ(ar.BytesRemaining(), 0u);
  BYTE b = 0;
  EXPECT_EQ(ar.Read(&b, 1), 0u);
  try {
    ar >> b;
    FAIL() << "reading past the end must fail";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

}  // namespace
