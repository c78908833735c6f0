/*
 * Checks byte order helpers by comparing the bytes they leave with hex text written out by hand.
 * The free loads and stores come first, then the appends, and then the reader, writer and builder
 * that put an offset on top of them. Reader and writer share one rule: a step that does not fit
 * changes nothing and makes all later steps fail. Both are big-endian unless told otherwise, and
 * calls with LE or BE in their name ignore that setting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvcore/byteorder.h"
#include "qvtest/testsupport.h"

namespace {

// One value at every width, and its bytes in both orders.
struct WidthCase {
  // Selects the function in Load and Store below; there, anything but 8, 16 or 32 means 64.
  int bits;
  // Wide enough for every width, so one table serves all of them.
  std::uint64_t value;
  const char* le;
  const char* be;
};

// Values with the top bit set, such as 0xFFFE, would show a load that extends the sign when it is
// widened to 64 bits.
constexpr WidthCase kWidths[] = {
    {8, 0xA5, "A5", "A5"},
    {16, 0x1234, "34 12", "12 34"},
    {16, 0xFFFE, "FE FF", "FF FE"},
    {32, 0x01020304, "04 03 02 01", "01 02 03 04"},
    {32, 0xFFFFFFFF, "FF FF FF FF", "FF FF FF FF"},
    {64, 0x0102030405060708ull, "08 07 06 05 04 03 02 01", "01 02 03 04 05 06 07 08"},
    {64, 0x8000000000000001ull, "01 00 00 00 00 00 00 80", "80 00 00 00 00 00 00 01"},
};

// Widens the result to 64 bits so that it compares directly with the value of the case. One byte
// has no order, so the order is dropped for it.
std::uint64_t Load(int bits, const void* p, qv::ByteOrder o) {
  switch (bits) {
    case 8: return qv::Load8(p);
    case 16: return qv::Load16(p, o);
    case 32: return qv::Load32(p, o);
    default: return qv::Load64(p, o);
  }
}

// The casts cut nothing off, since each value in the table fits its width.
void Store(int bits, void* p, std::uint64_t v, qv::ByteOrder o) {
  switch (bits) {
    case 8: qv::Store8(p, static_cast<std::uint8_t>(v)); break;
    case 16: qv::Store16(p, static_cast<std::uint16_t>(v), o); break;
    case 32: qv::Store32(p, static_cast<std::uint32_t>(v), o); break;
    default: qv::Store64(p, v, o); break;
  }
}

std::vector<BYTE> Slice(const std::uint8_t* p, int bits) { return std::vector<BYTE>(p, p + bits / 8); }

}  // namespace

TEST(ByteOrder, LoadsAndStoresEveryWidthInBothOrdersAtEveryAlignment) {
  for (const WidthCase& c : kWidths) {
    for (const qv::ByteOrder o : {qv::ByteOrder::LittleEndian, qv::ByteOrder::BigEndian}) {
      const std::vector<BYTE> expected = qvtest::Bytes(o == qv::ByteOrder::BigEndian ? c.be : c.le);
      // Offsets 0 to 7 cover every alignment of an 8-byte value. The furthest write ends at 7 + 8
      // = 15, well inside the 24 bytes.
      for (int offset = 0; offset < 8; ++offset) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, offset " << offset << ", "
                                        << (o == qv::ByteOrder::BigEndian ? "BE" : "LE"));
        // Without the alignment the offset would not say how far the address is from a multiple of
        // 8.
        alignas(8) std::uint8_t buffer[24];
        std::fill(std::begin(buffer), std::end(buffer), 0xCC);
        Store(c.bits, buffer + offset, c.value, o);
        EXPECT_EQ(qvtest::Hex(Slice(buffer + offset, c.bits)), qvtest::Hex(expected));
        // Nothing around the value is touched.
        for (int i = 0; i < 24; ++i) {
          // For 16 bits at offset 3, bytes 3 and 4 belong to the value and all others must still
          // hold the filler.
          if (i < offset || i >= offset + c.bits / 8) {
            EXPECT_EQ(buffer[i], 0xCC) << "byte " << i;
          }
        }
        EXPECT_EQ(Load(c.bits, buffer + offset, o), c.value);
      }
    }
  }
}

TEST(ByteOrder, FixedOrderNamesAgreeWithTheChosenOrder) {
  const std::vector<BYTE> b = qvtest::Bytes("01 02 03 04 05 06 07 08");
  EXPECT_EQ(qv::LoadLE16(b.data()), 0x0201u);
  EXPECT_EQ(qv::LoadBE16(b.data()), 0x0102u);
  EXPECT_EQ(qv::LoadLE32(b.data()), 0x04030201u);
  EXPECT_EQ(qv::LoadBE32(b.data()), 0x01020304u);
  EXPECT_EQ(qv::LoadLE64(b.data()), 0x0807060504030201ull);
  EXPECT_EQ(qv::LoadBE64(b.data()), 0x0102030405060708ull);
  std::uint8_t o[8] = {};
  qv::StoreLE16(o, 0xBEEF);
  qv::StoreBE16(o + 2, 0xBEEF);
  qv::StoreLE32(o + 4, 0x11223344);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(o, o + 8)), "EF BE BE EF 44 33 22 11");
  qv::StoreBE32(o, 0x11223344);
  qv::StoreBE64(o, 0xA1A2A3A4A5A6A7A8ull);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(o, o + 8)), "A1 A2 A3 A4 A5 A6 A7 A8");
  qv::StoreLE64(o, 0xA1A2A3A4A5A6A7A8ull);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(o, o + 8)), "A8 A7 A6 A5 A4 A3 A2 A1");
}

TEST(ByteOrder, AppendsGrowAnyByteContainer) {
  std::vector<std::uint8_t> v;
  qv::Append8(v, 0x7F);
  qv::AppendBE16(v, 0x0102);
  qv::AppendLE16(v, 0x0102);
  qv::AppendBE32(v, 0x0A0B0C0D);
  qv::AppendLE32(v, 0x0A0B0C0D);
  EXPECT_EQ(qvtest::Hex(v), "7F 01 02 02 01 0A 0B 0C 0D 0D 0C 0B 0A");
  // The same functions append to a string: the bytes 0x61 to 0x68 are the letters a to h, forwards
  // in big-endian and backwards in little-endian order.
  std::string s;
  qv::AppendBE64(s, 0x6162636465666768ull);
  qv::AppendLE64(s, 0x6162636465666768ull);
  EXPECT_EQ(s, "abcdefghhgfedcba");
}

TEST(ByteOrder, SignedValuesTravelAsTheirTwosComplementBits) {
  std::uint8_t b[8];
  // -2 in 16 bits is 0xFFFE.
  qv::StoreBE16(b, static_cast<std::uint16_t>(std::int16_t{-2}));
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(b, b + 2)), "FF FE");
  qv::ByteReader r(b, 2);
  EXPECT_EQ(r.I16(), -2);
  // -100000 is 0xFFFE7960, stored here as 60 79 FE FF.
  qv::StoreLE32(b, static_cast<std::uint32_t>(-100000));
  qv::ByteReader le(b, 4, qv::ByteOrder::LittleEndian);
  EXPECT_EQ(le.I32(), -100000);
  // The writer's signed steps store the same bits the reader takes back.
  std::uint8_t w[15];
  // 1 + 2 + 4 + 8 bytes fill the 15 exactly, so the I8 after them has no room.
  qv::ByteWriter be(w, sizeof w);
  EXPECT_TRUE(be.I8(-1) && be.I16(-2) && be.I32(-100000) && be.I64(-3));
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(w, w + sizeof w)), "FF FF FE FF FE 79 60 FF FF FF FF FF FF FF FD");
  EXPECT_FALSE(be.I8(0));
  qv::ByteWriter lw(w, 2, qv::ByteOrder::LittleEndian);
  EXPECT_TRUE(lw.I16(-2));
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(w, w + 2)), "FE FF");
}

TEST(ByteReader, ReadsInItsOrderOrTheOrderItIsAskedFor) {
  const std::vector<BYTE> b = qvtest::Bytes("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17");
  // Byte i of the data holds i + 1, so each value read shows its place. The steps take 1 + 2 + 4 +
  // 2 + 8 + 4 = 21 of the 23 bytes.
  qv::ByteReader be(b.data(), b.size());
  EXPECT_EQ(be.U8(), 0x01);
  EXPECT_EQ(be.U16(), 0x0203);
  EXPECT_EQ(be.U32(), 0x04050607u);
  EXPECT_EQ(be.LE16(), 0x0908);
  EXPECT_EQ(be.U64(), 0x0A0B0C0D0E0F1011ull);
  EXPECT_EQ(be.LE32(), 0x15141312u);
  EXPECT_EQ(be.Offset(), 21u);
  EXPECT_EQ(be.Remaining(), 2u);
  EXPECT_TRUE(be.Ok());
  qv::ByteReader le(b.data(), b.size(), qv::ByteOrder::LittleEndian);
  EXPECT_EQ(le.U16(), 0x0201);
  EXPECT_EQ(le.BE16(), 0x0304);
  EXPECT_EQ(le.U64(), 0x0C0B0A0908070605ull);
  EXPECT_EQ(le.BE64(), 0x0D0E0F1011121314ull);
  // The steps before took 2 + 2 + 8 + 8 = 20 bytes, so these two are the last but one pair, 0x15
  // and 0x16.
  EXPECT_EQ(le.Chars(2), "\x15\x16");
}

TEST(ByteReader, AnOverrunReadsZeroMovesNothingAndStaysFailed) {
  const std::vector<BYTE> b = qvtest::Bytes("AA BB");
  // Each read that does not fit: the value is 0 and the offset stays.
  struct Case {
    const char* what;
    // A lambda without captures converts to a plain function pointer, which lets one table hold
    // reads of different types.
    std::uint64_t (*read)(qv::ByteReader&);
  };
  const Case cases[] = {
      {"16", [](qv::ByteReader& r) -> std::uint64_t { return r.U16(); }},
      {"32", [](qv::ByteReader& r) -> std::uint64_t { return r.U32(); }},
      {"LE32", [](qv::ByteReader& r) -> std::uint64_t { return r.LE32(); }},
      {"64", [](qv::ByteReader& r) -> std::uint64_t { return r.BE64(); }},
      {"take", [](qv::ByteReader& r) -> std::uint64_t { return r.Take(3) == nullptr ? 0 : 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new reader for each case, since a failure sticks.
    qv::ByteReader r(b.data(), b.size());
    // Leaves one byte, too few for each read in the table. It also moves the offset to 1, so
    // staying put differs from going back to 0.
    EXPECT_EQ(r.U8(), 0xAA);
    EXPECT_EQ(c.read(r), 0u);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Offset(), 1u);
    // Failed stays failed, even for a read that would fit.
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_EQ(r.Offset(), 1u);
  }
  qv::ByteReader r(b.data(), b.size());
  char out[4] = {'x', 'x', 'x', 'x'};
  // Two of the four bytes are there, but nothing is copied in part.
  EXPECT_FALSE(r.Read(out, 4));
  EXPECT_EQ(std::string(out, 4), "xxxx");
  EXPECT_EQ(r.Chars(1), "");
}

TEST(ByteReader, SeekSkipAndAnEmptyReader) {
  const std::vector<BYTE> b = qvtest::Bytes("00 01 02 03");
  qv::ByteReader r(b.data(), b.size());
  EXPECT_TRUE(r.Skip(3));
  EXPECT_EQ(r.U8(), 3);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_TRUE(r.Seek(1));
  EXPECT_EQ(r.U16(), 0x0102);
  // The end itself is a valid position; one further is a failure.
  EXPECT_TRUE(r.Seek(4));
  EXPECT_FALSE(r.Seek(5));
  EXPECT_FALSE(r.Ok());
  // A null pointer counts as no data, whatever length comes with it.
  qv::ByteReader none(nullptr, 10);
  EXPECT_EQ(none.Size(), 0u);
  EXPECT_EQ(none.U8(), 0);
  EXPECT_FALSE(none.Ok());
  qv::ByteReader empty(std::string_view{});
  // Taking nothing succeeds even at the end, and the pointer is not null, so it cannot be mistaken
  // for a failure.
  EXPECT_TRUE(empty.Take(0) != nullptr);
  EXPECT_TRUE(empty.Ok());
}

TEST(ByteWriter, WritesInItsOrderAndRefusesWhatDoesNotFit) {
  std::uint8_t buffer[16];
  std::fill(std::begin(buffer), std::end(buffer), 0xCC);
  // The writer is told of 15 bytes only; the 16th stays as a guard. The steps below take 1 + 2 + 2
  // + 4 + 2 + 2 = 13.
  qv::ByteWriter w(buffer, 15);
  EXPECT_TRUE(w.U8(0x01));
  EXPECT_TRUE(w.U16(0x0203));
  EXPECT_TRUE(w.LE16(0x0203));
  EXPECT_TRUE(w.U32(0x04050607));
  EXPECT_TRUE(w.Bytes("ab", 2));
  EXPECT_TRUE(w.Zeros(2));
  EXPECT_EQ(w.Offset(), 13u);
  EXPECT_FALSE(w.BE32(0xFFFFFFFF));  // 2 bytes left
  EXPECT_FALSE(w.Ok());
  EXPECT_FALSE(w.U8(0xEE));  // failed stays failed
  EXPECT_EQ(w.Offset(), 13u);
  // The last three bytes still hold the filler: the refused 32-bit write put down no part of
  // itself.
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(buffer, buffer + 16)), "01 02 03 03 02 04 05 06 07 61 62 00 00 CC CC CC");
  std::uint8_t le[8];
  qv::ByteWriter l(le, sizeof le, qv::ByteOrder::LittleEndian);
  EXPECT_TRUE(l.U64(0x0102030405060708ull));
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(le, le + 8)), "08 07 06 05 04 03 02 01");
  EXPECT_EQ(l.Room(1), nullptr);
}

TEST(ByteBuilder, GrowsInItsOrderAndPutsLengthsInPlaceOfWhatItWrote) {
  struct Case {
    qv::ByteOrder order;
    const char* bytes;
  } cases[] = {
      {qv::ByteOrder::BigEndian, "00 00 00 13 01 02 03 FF FE 04 05 06 07 61 62 00 00 00 09 00 00"},
      {qv::ByteOrder::LittleEndian, "13 00 00 00 01 03 02 FE FF 07 06 05 04 61 62 00 00 09 00 00 00"},
  };
  for (const Case& c : cases) {
    qv::ByteBuilder b(c.order);
    // Holds the place of a length that is known only later and put in by Put32.
    b.U32(0);
    b.U8(0x01);
    b.U16(0x0203);
    b.I16(-2);
    b.U32(0x04050607);
    b.Bytes("ab", 2);
    b.Zeros(2);
    // A second placeholder, at offset 4 + 1 + 2 + 2 + 4 + 2 + 2 = 17.
    b.U16(0);
    b.Zeros(2);
    EXPECT_TRUE(b.Put32(0, 0x13));
    EXPECT_TRUE(b.Put16(17, 0x09));
    EXPECT_EQ(qvtest::Hex(b.Data()), c.bytes);
    // Past what was written nothing is put.
    EXPECT_FALSE(b.Put16(20, 1));
    // Adding the width to this offset would wrap round to 3 and seem to fit.
    EXPECT_FALSE(b.Put32(static_cast<std::size_t>(-1), 1));
    EXPECT_EQ(b.Size(), 21u);
    // Take hands the bytes out and leaves the builder empty.
    EXPECT_EQ(qvtest::Hex(b.Take()), c.bytes);
    EXPECT_EQ(b.Size(), 0u);
  }
}

TEST(ByteOrder, UncheckedCursorStepsMovePastWhatTheyTake) {
  std::uint8_t b[16] = {};
  std::uint8_t* w = b;
  // The cursor itself is moved, by 2, 4 and 8 bytes here. No end is passed, so the caller has to
  // make sure of the room.
  qv::PutBE<std::uint16_t>(w, 0x0102);
  qv::PutLE<std::uint32_t>(w, 0x03040506);
  qv::PutBE<std::uint64_t>(w, 0x0708090A0B0C0D0Eull);
  EXPECT_EQ(w - b, 14);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(b, b + 14)), "01 02 06 05 04 03 07 08 09 0A 0B 0C 0D 0E");
  const char* r = reinterpret_cast<const char*>(b);
  EXPECT_EQ(qv::TakeLE<std::uint16_t>(r), 0x0201u);
  EXPECT_EQ(qv::TakeBE<std::uint32_t>(r), 0x06050403u);
  EXPECT_EQ(qv::TakeBE<std::uint8_t>(r), 0x07u);
  EXPECT_EQ(r - reinterpret_cast<const char*>(b), 7);
}
