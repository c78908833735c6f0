#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "qvcore/codec.h"

using qvtest::Bytes;
using qvtest::Hex;

TEST(ArchivePrimitives, LittleEndianBytes) {
  const auto bytes = Store([](CArchive& ar) {
    ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<int>(6200) << static_cast<DWORD>(41794)
       << static_cast<short>(-2) << 1.5f << -2.0 << static_cast<LONGLONG>(-1) << true;
  });
  EXPECT_EQ(Hex(bytes), Hex(Bytes("AB 34 12 38 18 00 00 42 A3 00 00 FE FF 00 00 C0 3F"
                                  " 00 00 00 00 00 00 00 C0 FF FF FF FF FF FF FF FF 01")));
  Load(bytes, [](CArchive& ar) {
    BYTE b;
    WORD w;
    int i;
    DWORD d;
    short s;
    float f;
    double x;
    LONGLONG q;
    bool t;
    ar >> b >> w >> i >> d >> s >> f >> x >> q >> t;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(i, 6200);
    EXPECT_EQ(d, 41794u);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(x, -2.0);
    EXPECT_EQ(q, -1);
    EXPECT_TRUE(t);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
  });
}

TEST(ArchivePrimitives, ReadingPastTheEndIsAnEndOfFileError) {
  EXPECT_EQ(LoadError(Bytes("01 02 03"),
                      [](CArchive& ar) {
                        int v;
                        ar >> v;
                      }),
            CArchiveException::endOfFile);
  EXPECT_EQ(LoadError(Bytes(""),
                      [](CArchive& ar) {
                        BYTE v;
                        ar >> v;
                      }),
            CArchiveException::endOfFile);
}

TEST(ArchivePrimitives, DirectionIsChecked) {
  EXPECT_EQ(LoadError(Bytes(""), [](CArchive& ar) { ar << 1; }), CArchiveException::readOnly);
}

namespace {
std::vector<BYTE> Prefix(const std::vector<BYTE>& bytes, size_t n) {
  return std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(std::min(n, bytes.size())));
}
}  // namespace

// A run of integers reads as the same fields one by one: lying whole in
// the buffer, across a refill of the buffer (512 bytes), and cut short by
// the end of the data (the fields before the cut are set).
TEST(ArchivePrimitives, IntegerRunsReadLikeSingleFields) {
  const auto run = Bytes("01 00 00 00 FE FF FF FF 78 56 34 12");
  for (size_t padding : {size_t{0}, size_t{100}, size_t{506}, size_t{510}}) {
    SCOPED_TRACE(padding);
    std::vector<BYTE> bytes(padding, 0xEE);
    bytes.insert(bytes.end(), run.begin(), run.end());
    bytes.push_back(0x7A);
    Load(bytes, [&](CArchive& ar) {
      ar.Skip(padding);
      int a = 0;
      LONG b = 0;
      DWORD c = 0;
      BYTE after = 0;
      ar.ReadInts(a, b, c) >> after;
      EXPECT_EQ(a, 1);
      EXPECT_EQ(b, -2);
      EXPECT_EQ(c, 0x12345678u);
      EXPECT_EQ(after, 0x7A);
    });
  }
  int a = 0;
  int b = 0;
  int c = 0;
  EXPECT_EQ(LoadError(Prefix(run, 10), [&](CArchive& ar) { ar.ReadInts(a, b, c); }), CArchiveException::endOfFile);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, 0);
}

// A run of fields of mixed sizes (1, 2, 4 and 8 bytes, signed and not)
// reads as the same fields one by one, from memory and from a file through
// a 512-byte buffer with the run lying whole in it or across its end; cut
// short, the fields before the cut are set, the rest untouched, and the
// error is the end of the file.
TEST(ArchivePrimitives, MixedIntegerRunsReadLikeSingleFields) {
  const auto run = Bytes("AB 34 12 FE FF FB FF FF FF 08 07 06 05 04 03 02 01 78 EF CD AB 89");
  struct Fields {
    BYTE b = 0x11;
    WORD w = 0x2222;
    short s = 0x3333;
    int i = 0x44444444;
    ULONGLONG q = 0x5555555555555555ULL;
    char c = 'z';
    DWORD d = 0x66666666u;
    void Read(CArchive& ar) { ar.ReadInts(b, w, s, i, q, c, d); }
  };
  const Fields untouched;
  qvtest::TempDir dir;
  const std::string path = dir.file("run.bin");
  for (size_t padding : {size_t{0}, size_t{489}, size_t{490}, size_t{491}, size_t{500}, size_t{505}, size_t{511}}) {
    SCOPED_TRACE(padding);
    std::vector<BYTE> bytes(padding, 0xEE);
    bytes.insert(bytes.end(), run.begin(), run.end());
    bytes.push_back(0x7A);
    {
      CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
      out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    const auto check = [&](CArchive& ar) {
      // The padding is read, not skipped, so that the buffer holds what follows it.
      std::vector<BYTE> skipped(padding);
      ar.EnsureRead(skipped.data(), skipped.size());
      Fields f;
      BYTE after = 0;
      f.Read(ar);
      ar >> after;
      EXPECT_EQ(f.b, 0xAB);
      EXPECT_EQ(f.w, 0x1234);
      EXPECT_EQ(f.s, -2);
      EXPECT_EQ(f.i, -5);
      EXPECT_EQ(f.q, 0x0102030405060708ULL);
      EXPECT_EQ(f.c, 'x');
      EXPECT_EQ(f.d, 0x89ABCDEFu);
      EXPECT_EQ(after, 0x7A);
      EXPECT_EQ(ar.BytesRemaining(), 0u);
    };
    Load(bytes, check);
    CFile in(path.c_str(), CFile::modeRead);
    CArchive ar(&in, CArchive::load, 512);
    check(ar);
  }
  // Cut after `kept` bytes of the run: the fields that lie whole before the cut.
  struct Cut {
    size_t kept;
    int fieldsSet;
  } cuts[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {8, 3}, {9, 4}, {16, 4}, {17, 5}, {18, 6}, {21, 6}};
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.kept);
    Fields f;
    EXPECT_EQ(LoadError(Prefix(run, cut.kept), [&](CArchive& ar) { f.Read(ar); }), CArchiveException::endOfFile);
    EXPECT_EQ(f.b, cut.fieldsSet > 0 ? 0xAB : untouched.b);
    EXPECT_EQ(f.w, cut.fieldsSet > 1 ? 0x1234 : untouched.w);
    EXPECT_EQ(f.s, cut.fieldsSet > 2 ? -2 : untouched.s);
    EXPECT_EQ(f.i, cut.fieldsSet > 3 ? -5 : untouched.i);
    EXPECT_EQ(f.q, cut.fieldsSet > 4 ? 0x0102030405060708ULL : untouched.q);
    EXPECT_EQ(f.c, cut.fieldsSet > 5 ? 'x' : untouched.c);
    EXPECT_EQ(f.d, untouched.d);
  }
}

// A 16-, 32- and 64-bit field lying across the end of the archive's
// buffer (512 bytes) is written with its bytes in order, and read back
// across a refill of the buffer from a file on disk.
TEST(ArchivePrimitives, FieldsAcrossTheBuffersEndKeepTheirBytes) {
  qvtest::TempDir dir;
  const std::string path = dir.file("fields.bin");
  for (size_t padding : {size_t{500}, size_t{505}, size_t{507}, size_t{509}, size_t{510}, size_t{511}}) {
    SCOPED_TRACE(padding);
    CMemFile memory;
    {
      CArchive ar(&memory, CArchive::store, 512);
      for (size_t i = 0; i < padding; ++i) ar << static_cast<BYTE>(0xEE);
      ar << static_cast<WORD>(0x1234) << static_cast<DWORD>(0x89ABCDEF) << static_cast<ULONGLONG>(0x0102030405060708ULL)
         << static_cast<BYTE>(0x7A);
      ar.Close();
    }
    const std::vector<BYTE> bytes = memory.Detach();
    ASSERT_EQ(bytes.size(), padding + 15);
    EXPECT_EQ(Hex(std::vector<BYTE>(bytes.begin() + static_cast<long>(padding), bytes.end())),
              Hex(Bytes("34 12 EF CD AB 89 08 07 06 05 04 03 02 01 7A")));
    {
      CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
      out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    CFile in(path.c_str(), CFile::modeRead);
    CArchive ar(&in, CArchive::load, 512);
    ar.Skip(padding);
    WORD w = 0;
    DWORD d = 0;
    ULONGLONG q = 0;
    BYTE after = 0;
    ar >> w >> d >> q >> after;
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(d, 0x89ABCDEFu);
    EXPECT_EQ(q, 0x0102030405060708ULL);
    EXPECT_EQ(after, 0x7A);
    EXPECT_EQ(LoadError(std::vector<BYTE>(bytes.begin(), bytes.end() - 9),
                        [&](CArchive& cut) {
                          cut.Skip(padding);
                          cut >> w >> d >> q;
                        }),
              CArchiveException::endOfFile);
  }
}

TEST(ArchiveStrings, LengthPrefixBoundaries) {
  struct Case {
    int length;
    const char* prefix;
  } cases[] = {
      {0, "00"},
      {3, "03"},
      {254, "FE"},
      {255, "FF FF 00"},
      {0xFFFD, "FF FD FF"},
      {0xFFFE, "FF FF FF FE FF 00 00"},
      {0x10000, "FF FF FF 00 00 01 00"},
  };
  for (const auto& c : cases) {
    const CString text('x', c.length);
    const auto bytes = Store([&](CArchive& ar) { ar << text; });
    const auto prefix = Bytes(c.prefix);
    ASSERT_EQ(bytes.size(), prefix.size() + static_cast<size_t>(c.length)) << c.length;
    EXPECT_EQ(Hex(Prefix(bytes, prefix.size())), Hex(prefix)) << c.length;
    Load(bytes, [&](CArchive& ar) {
      CString back;
      ar >> back;
      EXPECT_EQ(back, text);
    });
  }
}

TEST(ArchiveStrings, WideFormIsNarrowedToTheCodePage) {
  Load(Bytes("FF FE FF 04 'a' 00 'b' 00 E9 00 AC 20  02 'ok'"), [](CArchive& ar) {
    CString wide, narrow;
    ar >> wide >> narrow;
    EXPECT_EQ(wide, "ab\xE9\x80");  // e-acute and the euro sign in 1252
    EXPECT_EQ(narrow, "ok");
  });
  // The wide form with a 16-bit length.
  std::vector<BYTE> longWide = Bytes("FF FE FF FF 00 01");
  for (int i = 0; i < 256; ++i) {
    longWide.push_back('w');
    longWide.push_back(0);
  }
  Load(longWide, [](CArchive& ar) {
    CString s;
    ar >> s;
    EXPECT_EQ(s, CString('w', 256));
  });
}

TEST(ArchiveStrings, ShortOrHostileLengthsFailCleanly) {
  struct Case {
    const char* bytes;
  } cases[] = {
      {"05 'abc'"},                                      // shorter than its prefix
      {"FF"},                                            // prefix cut
      {"FF FF FF FF FF FF 7F 'x'"},                      // 2 GB claimed
      {"FF FF FF FF FF FF FF FF FF FF FF FF FF FF 7F"},  // 64-bit length
      {"FF FE FF 02 'a' 00"},                            // wide string cut
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadError(Bytes(c.bytes),
                        [](CArchive& ar) {
                          CString s;
                          ar >> s;
                        }),
              CArchiveException::endOfFile)
        << c.bytes;
  }
}

TEST(ArchiveCounts, SixteenBitOrEscaped) {
  struct Case {
    ULONGLONG count;
    const char* bytes;
  } cases[] = {
      {0, "00 00"},
      {0xFFFE, "FE FF"},
      {0xFFFF, "FF FF FF FF 00 00"},
      {0x12345678, "FF FF 78 56 34 12"},
      {0x100000000ull, "FF FF FF FF FF FF 00 00 00 00 01 00 00 00"},
  };
  for (const auto& c : cases) {
    const auto bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
    EXPECT_EQ(Hex(bytes), Hex(Bytes(c.bytes)));
    Load(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
  }
  // A checked count larger than the data can hold is refused before use.
  EXPECT_EQ(LoadError(Bytes("FF FF 00 00 00 10 00 00"), [](CArchive& ar) { ar.ReadCheckedCount(4); }),
            CArchiveException::endOfFile);
  Load(Bytes("02 00 01 00 00 00 02 00 00 00"), [](CArchive& ar) { EXPECT_EQ(ar.ReadCheckedCount(4), 2u); });
}

TEST(ArchiveSkip, SkipsAcrossBufferAndFile) {
  std::vector<BYTE> data(20000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i);
  Load(data, [](CArchive& ar) {
    ar.Skip(10);
    BYTE b;
    ar >> b;
    EXPECT_EQ(b, 10);
    ar.Skip(15000);
    ar >> b;
    EXPECT_EQ(b, static_cast<BYTE>(15011));
    EXPECT_EQ(ar.BytesRemaining(), 20000u - 15012u);
    EXPECT_THROW(ar.Skip(10000), CArchiveException);
  });
}

TEST(ArchiveStrings, SharedTextsReadWithTheSameBytesShareOneBuffer) {
  const CString lobby = "/projects/Lobby/Lobby.qvp";
  const CString hall = "/projects/Hall/Hall.qvp";
  const CString sameLength = "/projects/Lobby/Lobby.qvt";
  const CString longer('p', 300);
  const std::vector<CString> written = {lobby, lobby,  CString(), lobby, hall,       hall,
                                        lobby, longer, longer,    lobby, sameLength, "short"};
  // Written as the strings they are, byte for byte.
  const auto bytes = Store([&](CArchive& ar) {
    for (const CString& text : written) ar << qv::SharedText(text);
  });
  EXPECT_EQ(Hex(bytes), Hex(Store([&](CArchive& ar) {
              for (const CString& text : written) ar << text;
            })));
  // Read through a small buffer, so that some texts lie across its end.
  qvtest::TempDir dir;
  const std::string path = dir.file("texts.bin");
  {
    CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }
  for (int bufferSize : {4096, 64}) {
    SCOPED_TRACE(bufferSize);
    CFile in(path.c_str(), CFile::modeRead);
    CArchive ar(&in, CArchive::load, bufferSize);
    std::vector<qv::SharedText> read(written.size());
    for (qv::SharedText& text : read) ar >> text;
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(read[i], written[i]) << i;
    if (bufferSize == 4096) {
      // Each shares with the last shared text read when its bytes are the
      // same (the empty one has no buffer and leaves the last one be).
      EXPECT_TRUE(read[1].SharesBufferWith(read[0]));
      EXPECT_TRUE(read[3].SharesBufferWith(read[0]));
      EXPECT_FALSE(read[4].SharesBufferWith(read[0]));
      EXPECT_TRUE(read[5].SharesBufferWith(read[4]));
      EXPECT_FALSE(read[6].SharesBufferWith(read[0]));
      EXPECT_FALSE(read[10].SharesBufferWith(read[9]));
    }
  }
}

TEST(ArchiveStrings, ASharedTextCutShortFailsAsAStringAndKeepsItsText) {
  const char* cases[] = {
      "19 '/projects/Lobby/Lobby.qvp' 19 '/projects/Lob'",  // cut inside the second of two alike
      "05 'abc'",
      "FF",
      "FF FF FF FF FF FF 7F 'x'",
      "FF FE FF 02 'a' 00",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    const std::vector<BYTE> bytes = Bytes(c);
    std::string asString;
    try {
      Load(bytes, [](CArchive& ar) {
        CString first, second;
        ar >> first >> second;
      });
    } catch (const CArchiveException& e) {
      asString = e.what();
    }
    std::string asShared;
    qv::SharedText first = "kept", second = "kept";
    try {
      Load(bytes, [&](CArchive& ar) { ar >> first >> second; });
    } catch (const CArchiveException& e) {
      asShared = e.what();
    }
    EXPECT_FALSE(asString.empty());
    EXPECT_EQ(asShared, asString);
    EXPECT_EQ(second, "kept");
  }
}
