/*
 * Checks the helpers that split a text into lines and the small parsers for what a line holds:
 * blanks, digits, leading numbers and dotted quads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvcore/textlines.h"

namespace {

// Writes each line as "[text|end]", so that empty lines and the exact bytes of each line end show
// up in a comparison.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> out;
  qv::TextLine line;
  while (qv::NextLine(text, line)) out.push_back("[" + std::string(line.text) + "|" + std::string(line.end) + "]");
  return out;
}

}  // namespace

TEST(TextLines, LinesKeepTheirOwnEnds) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines(""), V{});
  EXPECT_EQ(Lines("a"), V{"[a|]"});
  // A final '\n' ends its line and does not begin another, empty one.
  EXPECT_EQ(Lines("a\n"), V{"[a|\n]"});
  EXPECT_EQ(Lines("a\r\nb\nc"), (V{"[a|\r\n]", "[b|\n]", "[c|]"}));
  EXPECT_EQ(Lines("\n\n"), (V{"[|\n]", "[|\n]"}));
  // Only a '\r' right before '\n' belongs to the end.
  EXPECT_EQ(Lines("a\rb\r\r\n\r"), (V{"[a\rb\r|\r\n]", "[\r|]"}));
}

TEST(TextLines, ByteOrderMarkAndBlanks) {
  std::string_view t = "\xEF\xBB\xBF[x]";
  // The mark is cut from the caller's own view, so a second call finds none and returns false.
  EXPECT_TRUE(qv::StripUtf8Bom(t));
  EXPECT_EQ(t, "[x]");
  EXPECT_FALSE(qv::StripUtf8Bom(t));
  std::string_view partial = "\xEF\xBB";
  EXPECT_FALSE(qv::StripUtf8Bom(partial));
  EXPECT_EQ(qv::TrimBlanks(" \t key = v \t"), "key = v");
  EXPECT_EQ(qv::TrimBlanks(" \t "), "");
  // By default only spaces and tabs are trimmed; '\r' goes only when the caller lists it.
  EXPECT_EQ(qv::TrimBlanks("\r a \r"), "\r a \r");
  EXPECT_EQ(qv::TrimBlanks("\r a \r", " \t\r"), "a");
}

TEST(TextLines, Digits) {
  struct Case {
    const char* digits;
    int base;
    std::uint64_t max;
    std::optional<std::uint64_t> expected;
  };
  // max itself is still accepted: 4294967295 passes and 4294967296 does not. The long run of nines
  // is too big even for 64 bits and must fail rather than wrap to a small value. A sign, a blank
  // or a "0x" prefix also fails, since the whole text must be digits.
  const Case cases[] = {
      {"0", 10, 9, 0},
      {"4294967295", 10, 0xFFFFFFFF, 0xFFFFFFFFull},
      {"4294967296", 10, 0xFFFFFFFF, std::nullopt},
      {"99999999999999999999999", 10, 0xFFFFFFFF, std::nullopt},
      {"ffffffff", 16, 0xFFFFFFFF, 0xFFFFFFFFull},
      {"1aB", 16, 0xFFFF, 0x1AB},
      {"1ab", 10, 0xFFFF, std::nullopt},
      {"7", 10, 5, std::nullopt},
      {"", 10, 5, std::nullopt},
      {"-1", 10, 5, std::nullopt},
      {" 1", 10, 5, std::nullopt},
      {"0x10", 16, 0xFFFF, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(qv::ParseDigits(c.digits, c.base, c.max), c.expected);
  }
  EXPECT_EQ(qv::HexDigitValue('F'), 15);
  EXPECT_EQ(qv::HexDigitValue('g'), -1);
}

TEST(TextLines, LeadingDecimalReadsAs32BitsDo) {
  EXPECT_EQ(qv::LeadingDecimal32("42"), 42u);
  EXPECT_EQ(qv::LeadingDecimal32("+42abc"), 42u);
  EXPECT_EQ(qv::LeadingDecimal32("-1"), 0xFFFFFFFFu);
  // Values wrap modulo 2^32: 4294967297 is 2^32 + 1 and gives 1, just as -1 gives 0xFFFFFFFF. Text
  // without a leading number gives 0, which cannot be told from a real "0".
  EXPECT_EQ(qv::LeadingDecimal32("4294967297"), 1u);
  EXPECT_EQ(qv::LeadingDecimal32("x1"), 0u);
  EXPECT_EQ(qv::LeadingDecimal32(""), 0u);
  EXPECT_EQ(qv::LeadingDecimal32("-"), 0u);
}

TEST(TextLines, DottedQuadText) {
  for (const char* yes : {"10.0.0.1", "192.168.001.010", "...", "999.1.2.3"})
    EXPECT_TRUE(qv::IsDottedQuadText(yes)) << yes;
  for (const char* no : {"", "10.0.0", "10.0.0.a", "10.0.0.1.", " 10.0.0.1", "host.example.com"})
    EXPECT_FALSE(qv::IsDottedQuadText(no)) << no;
}
