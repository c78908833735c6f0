/*
 * Pins down the bytes of the tagged field format and checks the functions that read, skip and copy
 * its records. Input comes either from the qv writers through Store or from hex text through
 * Bytes, and Load hands it to the code under test. Most tests put something known after the
 * record, or look at BytesRemaining, because a skipper that stops a byte early or late would spoil
 * whatever is read next. Broken input has to end in a CArchiveException.
 */
#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "qvarchive/tagged.h"

using qvtest::Bytes;
using qvtest::Hex;

namespace {

// A record of this test: group 1 (count, version, a number), group 2 (a
// string). Reads as the tagged readers of the program do.
struct Record {
  int version = 0;
  int number = -1;
  CString name = "default";
  // The count includes its own field: count, version and number make 3, and the name makes 4.
  void Write(CArchive& ar, bool withGroup2) const {
    qv::WriteTaggedCount(ar, withGroup2 ? 4 : 3);
    qv::WriteTaggedVersion(ar, version);
    qv::WriteTaggedLong(ar, number);
    if (withGroup2) qv::WriteTaggedString(ar, name);
  }
  // The tag of the count is read but not compared. The variable read starts at 1 for the count
  // itself and has to grow with each field taken, since SkipExtraArchiveFields works out from read
  // and stored what is left.
  void Read(CArchive& ar) {
    int tag;
    int stored;
    ar >> tag >> stored;
    int read = 1;
    version = qv::ReadTaggedInt(ar);
    number = qv::ReadTaggedInt(ar);
    read += 2;
    // With 0 as the last argument the call only asks whether the record ends here. A stored count
    // of 3 ends it, and name keeps its default.
    if (SkipExtraArchiveFields(ar, read, stored, 0)) return;
    name = qv::ReadTaggedString(ar);
    ++read;
    // With 1 as the last argument, fields beyond the four known ones are stepped over, which
    // leaves the archive at the next record.
    SkipExtraArchiveFields(ar, read, stored, 1);
  }
};

}  // namespace

TEST(TaggedEncoding, FieldsAndTheirBytes) {
  // The 56 bytes not listed are zero; the loop below adds them to the expected text.
  const BYTE font[60] = {0xF4, 0xFF, 0xFF, 0xFF};
  const BYTE data[3] = {1, 2, 3};
  const auto bytes = Store([&](CArchive& ar) {
    qv::WriteTaggedCount(ar, 7);
    qv::WriteTaggedVersion(ar, 6202);
    qv::WriteTaggedLong(ar, -1);
    qv::WriteTaggedWord(ar, 2);
    qv::WriteTaggedString(ar, "Tahoma");
    qv::WriteTaggedLogFont(ar, font);
    qv::WriteTaggedData(ar, data, 3);
  });
  // Tags and numbers are little-endian: version 6202 is 0x183A and is stored as 3A 18 00 00. The
  // word's value takes two bytes instead of four. The data goes out as two fields, tag 15 with the
  // length and tag 16 with the bytes.
  std::string want =
      "06 00 00 00 07 00 00 00  09 00 00 00 3A 18 00 00  0A 00 00 00 FF FF FF FF  01 00 00 00 02 00"
      "  0B 00 00 00 06 'Tahoma'  14 00 00 00 F4 FF FF FF";
  for (int i = 4; i < 60; ++i) want += " 00";
  want += "  15 00 00 00 03 00 00 00 16 00 00 00 01 02 03";
  EXPECT_EQ(Hex(bytes), Hex(Bytes(want)));
}

TEST(TaggedEncoding, ReaderStopsAtItsFirstCheckWhenTheRecordEndsThere) {
  Record w;
  w.version = 6202;
  w.number = 5;
  const auto bytes = Store([&](CArchive& ar) {
    w.Write(ar, false);
    ar << static_cast<int>(0x11223344);  // the next record
  });
  Load(bytes, [](CArchive& ar) {
    Record r;
    r.Read(ar);
    EXPECT_EQ(r.number, 5);
    EXPECT_EQ(r.name, "default");
    int next;
    ar >> next;
    EXPECT_EQ(next, 0x11223344);
  });
}

TEST(TaggedEncoding, OlderReaderSkipsTrailingFieldsOfANewerWriter) {
  const BYTE data[2] = {0xAA, 0xBB};
  const auto bytes = Store([&](CArchive& ar) {
    qv::WriteTaggedCount(ar, 8);  // 4 known + 4 new (the data pair counts as two)
    qv::WriteTaggedVersion(ar, 7000);
    qv::WriteTaggedLong(ar, 9);
    qv::WriteTaggedString(ar, "Lobby");
    qv::WriteTaggedLong(ar, 77);
    qv::WriteTaggedString(ar, "new text");
    qv::WriteTaggedData(ar, data, 2);
    ar << static_cast<int>(-7);  // the next record
  });
  Load(bytes, [](CArchive& ar) {
    Record r;
    // Read takes count, version, number and name, then skips the other 8 - 4 = 4 fields, so the
    // next int is -7.
    r.Read(ar);
    EXPECT_EQ(r.name, "Lobby");
    int next;
    ar >> next;
    EXPECT_EQ(next, -7);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
  });
}

TEST(TaggedSkipper, EdgeCases) {
  // The count covers the fields of the outer level only. In the first case it is 1, although the
  // nested record holds two fields and the second of these is a record again. In the reuse case
  // one length of 2 serves both tag 16 fields, which makes three fields in all.
  struct Case {
    const char* name;
    int count;
    std::string bytes;  // fields to skip, then the marker 'END'
  } cases[] = {
      {"nested record counts as one field and is consumed whole", 1,
       "18 00 00 00 02 00 00 00  06 00 00 00 02 00 00 00"
       "  18 00 00 00 01 00 00 00 0A 00 00 00 05 00 00 00"},
      {"zero length data skips no bytes", 2, "15 00 00 00 00 00 00 00 16 00 00 00"},
      {"data reuses the last length at its level", 3, "15 00 00 00 02 00 00 00 16 00 00 00 AA BB 16 00 00 00 CC DD"},
      {"negative length skips no data", 2, "15 00 00 00 FF FF FF FF 16 00 00 00"},
      {"unknown tag consumes only itself", 2, "17 00 00 00 63 00 00 00"},
      {"wide string field", 1, "0B 00 00 00 FF FE FF 01 'x' 00"},
      {"fixed sizes", 9,
       "00 00 00 00 01  07 00 00 00 01 02  04 00 00 00 01 02 03 04  05 00 00 00 01 02 03 04 05 06 07 08"
       "  0C 00 00 00 01 02 03 04 05 06 07 08  0E 00 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10"
       "  0F 00 00 00 01 02 03 04 05 06 07 08  11 00 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C"
       "  13 00 00 00 08 00 02 00 00 00 'hi'"},
      {"zero count skips nothing", 0, ""},
      {"negative count skips nothing", -3, ""},
  };
  // An exact skip leaves just the three bytes of the marker; any other remainder means that too
  // few or too many bytes were consumed.
  for (const auto& c : cases) {
    Load(Bytes(c.bytes + " 'END'"), [&](CArchive& ar) {
      SkipArchiveFields(ar, c.count);
      EXPECT_EQ(ar.BytesRemaining(), 3u) << c.name;
    });
  }
}

TEST(TaggedSkipper, DeepNestingDoesNotExhaustTheStack) {
  std::vector<BYTE> bytes;
  // Each level is a record whose one field is the next level, and the innermost holds a plain
  // number. A skipper that called itself for each level would need 200,000 stack frames here.
  for (int i = 0; i < 200000; ++i) {
    const auto level = Bytes("18 00 00 00 01 00 00 00");
    bytes.insert(bytes.end(), level.begin(), level.end());
  }
  const auto leaf = Bytes("0A 00 00 00 01 00 00 00");
  bytes.insert(bytes.end(), leaf.begin(), leaf.end());
  Load(bytes, [](CArchive& ar) {
    SkipArchiveFields(ar, 1);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
  });
}

TEST(TaggedSkipper, TruncatedAndHostileFieldsEndWithAnError) {
  struct Case {
    int count;
    const char* bytes;
  } cases[] = {
      {1, "0A 00 00 00 01 00"},                       // value cut
      {2, "15 00 00 00 00 00 00 7F 16 00 00 00 01"},  // 2 GB of data claimed
      {1, "18 00 00 00 FF FF FF 7F"},                 // huge nested count, no fields
      {1, "0B 00 00 00 FF FF FF FF FF FF 7F"},        // string longer than the data
      {1, "13 00 00 00 09 00"},                       // variant that cannot be skipped
      {5, "0A 00 00 00 01 00 00 00"},                 // fewer fields than the count
  };
  for (const auto& c : cases) {
    EXPECT_THROW(Load(Bytes(c.bytes), [&](CArchive& ar) { SkipArchiveFields(ar, c.count); }), CArchiveException)
        << c.bytes;
  }
}

TEST(TaggedSkipper, SkipExtraFields) {
  Load(Bytes("0A 00 00 00 01 00 00 00 0A 00 00 00 02 00 00 00"), [](CArchive& ar) {
    EXPECT_EQ(SkipExtraArchiveFields(ar, 3, 3, 0), 1);
    // Two fields of 8 bytes are waiting. Asking with 0 reports that the record goes on but
    // consumes nothing, so all 16 bytes remain; the last call, with 1, skips 5 - 3 = 2 fields and
    // reaches the end.
    EXPECT_EQ(SkipExtraArchiveFields(ar, 3, 5, 0), 0);
    EXPECT_EQ(ar.BytesRemaining(), 16u);
    EXPECT_EQ(SkipExtraArchiveFields(ar, 5, 3, 1), 1);  // stored below read: skips nothing
    EXPECT_EQ(ar.BytesRemaining(), 16u);
    EXPECT_EQ(SkipExtraArchiveFields(ar, 3, 5, 1), 1);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
  });
}

TEST(TaggedCopier, CopiesTheFieldsItStepsOverAndStopsThere) {
  const BYTE data[3] = {7, 8, 9};
  const BYTE font[60] = {1};
  // Three fields: a nested record holding data and a wide string, a font
  // and a plain number; then the next record.
  const auto fields = Store([&](CArchive& ar) {
    qv::WriteTaggedNested(ar, 2);
    qv::WriteTaggedData(ar, data, 3);  // two fields: length and bytes
    qv::WriteTaggedLogFont(ar, font);
    qv::WriteTaggedLong(ar, 42);
  });
  std::vector<BYTE> input = fields;
  // A wide string field in the middle: 0B, FF FE FF 02, 'H' 00 'i' 00.
  const std::vector<BYTE> wide = Bytes("0B 00 00 00 FF FE FF 02 'H' 00 'i' 00");
  input.insert(input.end(), wide.begin(), wide.end());
  input.push_back(0x5A);  // the next record
  std::vector<BYTE> copied;
  Load(input, [&](CArchive& ar) {
    // The source archive is read while Store collects the output. The count is 4 because the
    // nested record, with the data inside it, is one field, followed by the font, the number and
    // the wide string.
    copied = Store([&](CArchive& out) { CopyArchiveFields(ar, out, 4); });
    BYTE next;
    ar >> next;
    EXPECT_EQ(next, 0x5A);
  });
  std::vector<BYTE> want = fields;
  want.insert(want.end(), wide.begin(), wide.end());
  EXPECT_EQ(Hex(copied), Hex(want));
  // The copy reads as the original does.
  Load(copied, [](CArchive& ar) { SkipArchiveFields(ar, 4); });
}

TEST(TaggedCopier, ACutRecordEndsWithAnError) {
  const auto bytes = Bytes("0B 00 00 00 05 'ab'");
  // The string claims 5 characters and has 2. The exception leaves through Store and Load before
  // LoadError catches it and returns its cause.
  EXPECT_EQ(LoadError(bytes,
                      [](CArchive& ar) {
                        const auto out = Store([&](CArchive& to) { CopyArchiveFields(ar, to, 1); });
                        (void)out;
                      }),
            CArchiveException::endOfFile);
  const auto data = Bytes("15 00 00 00 40 00 00 00 16 00 00 00 01 02");
  // The length field claims 0x40 = 64 bytes, but only two follow.
  EXPECT_EQ(LoadError(data,
                      [](CArchive& ar) {
                        const auto out = Store([&](CArchive& to) { CopyArchiveFields(ar, to, 2); });
                        (void)out;
                      }),
            CArchiveException::endOfFile);
}
