/*
 * Checks conversion between the ANSI code pages, UTF-8 and UTF-16 against byte strings written out
 * by hand. Most calls name their page; those that do not use one current page, which
 * SetAnsiCodePage changes for the whole process. Input that has no counterpart comes out as a
 * replacement character and does not stop the conversion.
 */
#include <gtest/gtest.h>

#include "qvcore/codec.h"

namespace {
struct CodePageGuard {
  // Runs even when an ASSERT leaves the test early, so later tests find page 1252 again.
  ~CodePageGuard() { qv::SetAnsiCodePage(1252); }
};
}  // namespace

TEST(Codec, Windows1252RoundTripsEveryByte) {
  std::string all;
  // Bytes 1 to 255, among them 0x81 and others to which 1252 assigns no character; these must
  // survive as well.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = qv::AnsiToUtf8(all, 1252);
  EXPECT_EQ(qv::Utf8ToAnsi(utf8, 1252), CString(all));
  EXPECT_EQ(qv::AnsiToUtf8("\x80", 1252), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(qv::AnsiToUtf8("\xE9", 1252), "\xC3\xA9");
  EXPECT_EQ(qv::Utf8ToAnsi("\xE6\x97\xA5", 1252), "?");  // no 1252 form
}

TEST(Codec, DoubleBytePages) {
  CodePageGuard guard;
  struct Case {
    int cp;
    const char* ansi;
    const char* utf8;
  } cases[] = {
      {932, "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},  // Japanese "Nihon"
      {936, "\xD6\xD0", "\xE4\xB8\xAD"},
      {949, "\xC7\xD1", "\xED\x95\x9C"},
      {950, "\xA4\xA4", "\xE4\xB8\xAD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qv::AnsiToUtf8(c.ansi, c.cp), c.utf8) << c.cp;
    EXPECT_EQ(qv::Utf8ToAnsi(c.utf8, c.cp), c.ansi) << c.cp;
  }
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  EXPECT_EQ(qv::AnsiToUtf8("\x93\xFA"), "\xE6\x97\xA5");
  // A refused page leaves the current one in force.
  EXPECT_FALSE(qv::SetAnsiCodePage(437));
  EXPECT_EQ(qv::GetAnsiCodePage(), 932);
}

TEST(Codec, BrokenInputIsReplacedNotDropped) {
  // A lone lead byte at the end of a 932 string.
  EXPECT_EQ(qv::AnsiToUtf8("a\x93", 932), "a\xEF\xBF\xBD");
  // Malformed UTF-8 in the middle.
  EXPECT_EQ(qv::Utf8ToAnsi("a\xC3z", 1252), "a?z");
}

TEST(Codec, AByteAtOrAbove0x80AnywhereMakesATextNonAsciiAndIsConvertedThere) {
  // Lengths around the eight-byte steps of the check, the high byte at
  // every place (first, inside a step, in the tail after the last step).
  EXPECT_TRUE(qv::IsAscii(""));
  for (const std::size_t length : {1u, 7u, 8u, 9u, 16u, 17u, 23u}) {
    // 0x7F is the highest ASCII byte, right at the border of the check.
    const std::string plain(length, '\x7F');
    EXPECT_TRUE(qv::IsAscii(plain)) << length;
    EXPECT_EQ(qv::AnsiToUtf8(plain, 1252), plain);
    for (std::size_t at = 0; at < length; ++at) {
      std::string text = plain;
      text[at] = '\xE9';
      EXPECT_FALSE(qv::IsAscii(text)) << length << " at " << at;
      EXPECT_EQ(qv::AnsiToUtf8(text, 1252), plain.substr(0, at) + "\xC3\xA9" + plain.substr(at + 1));
      EXPECT_EQ(qv::Utf8ToAnsi(qv::AnsiToUtf8(text, 1252), 1252), CString(text)) << length << " at " << at;
    }
  }
}

TEST(Codec, LeadBytes) {
  EXPECT_TRUE(qv::IsLeadByte(0x81, 932));
  // 0xA0 lies in the gap between the two lead byte ranges of 932, 0x81 to 0x9F and 0xE0 to 0xFC.
  EXPECT_FALSE(qv::IsLeadByte(0xA0, 932));
  EXPECT_TRUE(qv::IsLeadByte(0xE0, 932));
  EXPECT_TRUE(qv::IsLeadByte(0xFE, 936));
  EXPECT_FALSE(qv::IsLeadByte(0xD5, 1361));
  EXPECT_FALSE(qv::IsLeadByte(0x81, 1252));
}

TEST(Codec, Utf16Surrogates) {
  // 0x1F600 - 0x10000 = 0xF600; its upper ten bits 0x3D give 0xD83D, its lower ten bits 0x200 give
  // 0xDE00.
  const std::u16string s = qv::Utf8ToUtf16("\xF0\x9F\x98\x80");  // U+1F600
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], 0xD83D);
  EXPECT_EQ(s[1], 0xDE00);
  EXPECT_EQ(qv::Utf16ToUtf8(s), "\xF0\x9F\x98\x80");
  // Half a surrogate pair becomes U+FFFD.
  EXPECT_EQ(qv::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
  EXPECT_EQ(qv::Utf16ToAnsi(u"caf\u00e9", 1252), "caf\xE9");
}
