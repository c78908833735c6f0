// A loading archive reads a file that holds its content in memory in place;
// every other file through its own buffer. Both must read the same values
// and fail at the same field with the same error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
    // No memory content sends the archive down its buffered path, though the bytes are the same.
    length = 0;
    return nullptr;
  }
};

// What a read produced: the values as text, or the error.
std::string Outcome(CFile& file, int bufferSize, const std::function<std::string(CArchive&)>& read) {
  try {
    // Built inside the try, so an archive error raised during construction counts as an outcome
    // too.
    CArchive ar(&file, CArchive::load, bufferSize);
    std::string values = read(ar);
    // The remaining count exposes two runs that return equal values but stop at different places.
    return values + " | left " + std::to_string(ar.BytesRemaining());
  } catch (const CArchiveException& e) {
    return "error " + std::to_string(e.m_cause) + ": " + std::string(e.GetErrorMessage().GetString());
  }
}

// Goes through the different ways of reading in one pass: grouped ints, a string, single values, a
// skip, a raw block, a checked count and a text line. Its order must match the record in the first
// test.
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
  // The sum shows that the skip passed exactly AA BB: 1 + 2 + 3 gives 6.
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
  // The bound is inclusive: cut 0 is an empty input and the last cut is the whole record.
  for (size_t cut = 0; cut <= full.size(); ++cut) inputs.emplace_back(full.begin(), full.begin() + cut);
  std::vector<BYTE> bigCount = full;
  // Byte 25 is the low byte of the entry count, after 12 bytes of ints, 6 of string, 2 of WORD, 2
  // skipped and 3 of tail. It now claims 64 entries, or 256 bytes, where 18 follow.
  bigCount[25] = 0x40;
  inputs.push_back(bigCount);
  // FF announces a two-byte length, here 16, but only 5 characters follow.
  std::vector<BYTE> longString = qvtest::Bytes("01 00 00 00  02 00 00 00  03 00 00 00  FF 10 00 'short'");
  inputs.push_back(longString);

  for (const auto& bytes : inputs) {
    for (int bufferSize : {512, 4096}) {
      // Both files are built anew for each run, since reading moves their position.
      ReadOnlyThroughRead buffered(bytes.data(), bytes.size());
      CMemFile inPlace(bytes.data(), bytes.size());
      const std::string expected = Outcome(buffered, bufferSize, ReadFields);
      EXPECT_EQ(Outcome(inPlace, bufferSize, ReadFields), expected) << "length " << bytes.size();
    }
  }
  ReadOnlyThroughRead buffered(full.data(), full.size());
  // The loop proves only that both ways agree; this fixed text proves that the values are right.
  // The 4 bytes left are 'more', behind the line end.
  EXPECT_EQ(Outcome(buffered, 512, ReadFields), "1,2,3,'hello',7,6,n=2,9,10,line=1'rest' | left 4");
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
  // Only two bytes were taken from the archive, yet the file already stands at its end, because
  // the in-place archive claims the whole content.
  EXPECT_EQ(file.GetPosition(), 6u);
  BYTE rest[4] = {};
  // Asking for 4 with 2 left gives a short count, not an error.
  EXPECT_EQ(ar.Read(rest, 4), 2u);
  EXPECT_EQ(rest[0], 0x55);
  EXPECT_EQ(rest[1], 0x66);
}

TEST(ArchiveInPlace, ThePositionCountsFromTheStartOfTheFileInEitherForm) {
  std::vector<BYTE> bytes(3000);
  // Each byte is its offset modulo 256, so a value read reveals where it came from.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(i);
  CMemFile inPlace(bytes.data(), bytes.size());
  ReadOnlyThroughRead throughRead(bytes.data(), bytes.size());
  for (CFile* file : {static_cast<CFile*>(&inPlace), static_cast<CFile*>(&throughRead)}) {
    SCOPED_TRACE(file == &inPlace ? "in place" : "through the buffer");
    file->Seek(2, CFile::begin);
    CArchive ar(file, CArchive::load, 512);
    EXPECT_EQ(ar.GetPosition(), 2u);
    WORD w = 0;
    ar >> w;
    EXPECT_EQ(ar.GetPosition(), 4u);
    ar.Skip(600);  // past the first buffer
    EXPECT_EQ(ar.GetPosition(), 604u);
    std::vector<BYTE> block(1500);  // a read larger than the buffer
    ar.EnsureRead(block.data(), block.size());
    EXPECT_EQ(ar.GetPosition(), 2104u);
    BYTE b = 0;
    ar >> b;
    // The offsets add up as 2 + 2 + 600 + 1500 = 2104, and the byte there is 2104 - 8 * 256 = 56.
    EXPECT_EQ(b, static_cast<BYTE>(2104));
    EXPECT_EQ(ar.GetPosition(), 2105u);
  }
}

TEST(ArchiveInPlace, AnEmptyFileReadsAsEmpty) {
  CMemFile file;
  CArchive ar(&file, CArchive::load);
  EXPECT_EQ(ar.BytesRemaining(), 0u);
  BYTE b = 0;
  // Read reports the end by returning 0, while the operator below has to throw.
  EXPECT_EQ(ar.Read(&b, 1), 0u);
  try {
    ar >> b;
    FAIL() << "reading past the end must fail";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

// Holds its content in memory while the bytes still arrive: only what a
// wait asked for is there, the rest is garbage until then.
class ArrivingFile : public CMemFile {
 public:
  // The 0xEE filling makes a read ahead of its wait return wrong values instead of passing by
  // luck. With the default failFrom no wait fails.
  explicit ArrivingFile(std::vector<BYTE> bytes, size_t failFrom = SIZE_MAX)
      : m_real(std::move(bytes)), m_shown(m_real.size(), 0xEE), m_failFrom(failFrom) {
    // Gives the base class the full size, so its length and seeking are right; its own bytes stay
    // zero and are not the ones handed out.
    CMemFile::SetLength(m_real.size());
  }
  const BYTE* GetMemoryContent(ULONGLONG& length) const override {
    // The full length is reported at once, even though little or nothing has arrived.
    length = m_real.size();
    return m_shown.data();
  }
  // count is a total from the start of the file, not an addition. A smaller count than before
  // copies nothing and returns what has already arrived, which may be more than was asked.
  ULONGLONG WaitForMemoryContent(ULONGLONG count) const override {
    ++m_waits;
    const size_t wanted = static_cast<size_t>(std::min<ULONGLONG>(count, m_real.size()));
    // Thrown before anything is copied, so a failing wait makes no further bytes visible.
    if (wanted > m_failFrom) throw CFileException(CFileException::genericException, EIO, "arriving");
    for (; m_arrived < wanted; ++m_arrived) m_shown[m_arrived] = m_real[m_arrived];
    return m_arrived;
  }
  int Waits() const { return m_waits; }

 private:
  // Has to stay ahead of m_shown: members are initialised in declaration order, and m_shown takes
  // its size from this one.
  std::vector<BYTE> m_real;
  mutable std::vector<BYTE> m_shown;
  mutable size_t m_arrived = 0;
  mutable int m_waits = 0;
  size_t m_failFrom;
};

std::vector<BYTE> NumberedRecords(int count) {
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store);
    for (int i = 0; i < count; ++i) ar << i << CString(("s" + std::to_string(i)).c_str());
  }
  std::vector<BYTE> bytes(static_cast<size_t>(out.GetLength()));
  out.SeekToBegin();
  out.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

TEST(ArchiveInPlace, ReadsContentStillArrivingOnlyAsFarAsItHasArrived) {
  const std::vector<BYTE> bytes = NumberedRecords(40000);
  ASSERT_GT(bytes.size(), 300000u);
  ArrivingFile file(bytes);
  CArchive ar(&file, CArchive::load);
  EXPECT_EQ(ar.BytesRemaining(), bytes.size());
  for (int i = 0; i < 40000; ++i) {
    int value = -1;
    CString text;
    ar >> value >> text;
    // ASSERT stops at the first wrong record; the later ones would most likely all fail with it.
    ASSERT_EQ(value, i);
    ASSERT_EQ(text, CString(("s" + std::to_string(i)).c_str()));
  }
  EXPECT_EQ(ar.BytesRemaining(), 0u);
  // A single wait for all 428890 bytes would return the same values, so the number of waits is
  // checked as well.
  EXPECT_GT(file.Waits(), 4);  // taken in step by step
}

TEST(ArchiveInPlace, SkipsAndReadsWholeBlocksAcrossBytesStillArriving) {
  const std::vector<BYTE> bytes = NumberedRecords(40000);
  ArrivingFile file(bytes);
  CArchive ar(&file, CArchive::load);
  int first = -1;
  ar >> first;
  EXPECT_EQ(first, 0);
  // Records 0-9 take 4 + 3 bytes each, 10-99 4 + 4, 100-999 4 + 5,
  // 1000-9999 4 + 6: skip to record 20000.
  const ULONGLONG before20000 = 10 * 7 + 90 * 8 + 900 * 9 + 9000 * 10 + 10000 * 11;
  // The first int, 4 bytes, is already read. The sum is 208890, so 208886 are skipped.
  ar.Skip(before20000 - 4);
  int value = -1;
  ar >> value;
  EXPECT_EQ(value, 20000);
  CString text;
  ar >> text;
  std::vector<BYTE> block(200000);
  EXPECT_EQ(ar.Read(block.data(), static_cast<UINT>(block.size())), block.size());
  // Record 20000 takes 11 bytes, 4 for the int and 7 for the length byte and "s20000", so the
  // block starts right behind it.
  EXPECT_EQ(std::vector<BYTE>(bytes.begin() + static_cast<long>(before20000) + 11,
                              bytes.begin() + static_cast<long>(before20000) + 11 + 200000),
            block);
}

TEST(ArchiveInPlace, AFailureOfBytesStillArrivingReachesTheReader) {
  const std::vector<BYTE> bytes = NumberedRecords(40000);
  ArrivingFile file(bytes, 150000);
  CArchive ar(&file, CArchive::load);
  // Declared outside the try, so the number of complete records survives the exception.
  int read = 0;
  try {
    for (;; ++read) {
      int value = -1;
      CString text;
      ar >> value >> text;
      ASSERT_EQ(value, read);
    }
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::genericException);
  }
  // Records 0-9999 take 98890 bytes, and the 51110 left up to 150000 hold 4646 more of 11 bytes,
  // so at most 14646 can be read. The lower bound leaves room for an archive that waits for more
  // than the next record needs.
  EXPECT_GT(read, 10000);
  EXPECT_LT(read, 15000);
}

TEST(ArchiveInPlace, AnAbortedArchiveReadsNothingMoreOfContentStillArriving) {
  ArrivingFile file(NumberedRecords(40000));
  CArchive ar(&file, CArchive::load);
  int value = -1;
  // A first value is read so that the archive already has content in hand when it is aborted.
  ar >> value;
  EXPECT_EQ(value, 0);
  ar.Abort();
  try {
    ar >> value;
    FAIL() << "an aborted archive read on";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

}  // namespace
