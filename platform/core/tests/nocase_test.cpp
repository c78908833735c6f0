/*
 * Checks comparing, matching and folding of byte strings without regard to case, where only ASCII
 * letters fold and a double-byte character is one unit that must match exactly. A table of pairs
 * runs with the code page passed in; later tests go through the process-wide page that
 * SetAnsiCodePage sets and that calls without a page argument follow. That setting outlives a
 * test, so the tests that change it set 1252 again as they finish.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "qvcore/codec.h"
#include "qvcore/nocase.h"

namespace {

// The table fixes only the sign of a comparison, not its size, so results are cut down to -1, 0 or
// 1 first.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// expected must be exactly -1, 0 or 1: it is compared with what Sign returns and negated for the
// swapped pair.
struct CompareCase {
  int codePage;
  const char* a;
  const char* b;
  int expected;  // sign of CompareNoCase(a, b)
  const char* why;
};

// The same bytes can differ in one page and match in another. In 1252, 83 61 and 83 41 end in the
// letters 'a' and 'A' and are equal; in 932, 0x83 leads a character, so the trail bytes count as
// they are and 0x61 > 0x41 gives 1. Letters after an escape are written as \x61 because a hex
// escape takes in every hex digit that follows: "\x83a" would be one escape.
constexpr CompareCase kCases[] = {
    // ASCII: letters fold, nothing else does.
    {1252, "Main Page", "MAIN page", 0, "ASCII letters fold"},
    {1252, "abc", "ABD", -1, "the first differing letter decides"},
    {1252, "abcd", "ABC", 1, "a longer text after its own start"},
    {1252, "", "", 0, "two empty texts"},
    {1252, "", "a", -1, "empty first"},
    {1252, "[", "a", -1, "'[' (0x5B) sorts before 'a' (0x61): letters compare as lower case"},
    {1252, "_", "A", -1, "'_' (0x5F) sorts before 'A' taken as 'a'"},
    {1252, "\xE9", "\xC9", 1, "accented letters of code page 1252 do not fold"},
    {1252, "\xE9", "z", 1, "bytes compare unsigned"},
    {1252, "a\x83\x61", "A\x83\x41", 0, "without double-byte characters every ASCII letter folds"},
    // Code page 932: a lead byte and its trail byte are one character, compared exactly.
    {932, "\x83\x61", "\x83\x41", 1, "a trail byte that looks like 'a' is not folded"},
    {932, "x\x83\x61y", "X\x83\x61Y", 0, "letters around a double-byte character fold"},
    {932, "\x82\xA0Name", "\x82\xA0NAME", 0, "letters after a double-byte character fold"},
    {932, "\x83", "\x83", 0, "a lone lead byte at the end compares as a byte"},
    {932, "\x83", "\x83\x41", -1, "a lone lead byte before a full character"},
    {932, "\x95\x5C.txt", "\x95\x5C.TXT", 0, "a trail byte of the value of a backslash"},
    // The other double-byte pages use their own lead bytes.
    {936, "\xB0\x61", "\xB0\x41", 1, "code page 936"},
    {949, "\xB0\x61", "\xB0\x41", 1, "code page 949"},
    {950, "\xA4\x61", "\xA4\x41", 1, "code page 950"},
    {1361, "\x88\x61", "\x88\x41", 1, "code page 1361"},
    {1361, "\xD5\x61", "\xD5\x41", 0, "0xD5 is no lead byte in code page 1361"},
};

}  // namespace

TEST(NoCase, CompareFollowsTheRuleForAsciiAndDoubleByteCodePages) {
  for (const CompareCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.codePage << ": " << c.why);
    EXPECT_EQ(Sign(qv::CompareNoCase(c.a, c.b, c.codePage)), c.expected);
    // Swapping the sides must turn the sign around, as a sorted container needs; an expected 0
    // stays 0.
    EXPECT_EQ(Sign(qv::CompareNoCase(c.b, c.a, c.codePage)), -c.expected);
    EXPECT_EQ(qv::EqualNoCase(c.a, c.b, c.codePage), c.expected == 0);
  }
}

// The comparison with a lower-case ASCII text answers what EqualNoCase
// answers in every code page, double-byte characters included.
TEST(NoCase, ALowerCaseAsciiTextMatchesAsEqualNoCaseDoes) {
  struct Case {
    const char* text;
    const char* lower;
    bool equal;
    const char* why;
  };
  const Case cases[] = {
      {".PNG", ".png", true, "capitals fold"},
      {".pNg", ".png", true, "mixed case folds"},
      {".png", ".png", true, "the same text"},
      {"", "", true, "two empty texts"},
      {".pn", ".png", false, "a shorter text"},
      {".pngx", ".png", false, "a longer text"},
      {".jpeg", ".jpg", false, "another length"},
      {".p\x83g", ".png", false, "a byte above 0x7F"},
      {"\x83\x41", "xa", false, "a double-byte character ending in the value of 'A'"},
      {"\x82\x70ng", ".png", false, "a double-byte character in the place of \".p\""},
      {".\xC9", ".e", false, "accented letters are no ASCII letters"},
  };
  // Each row has one answer for all three pages. 83 41 is two characters in 1252 and one in 932
  // and 936, yet differs from "xa" either way.
  for (const int codePage : {1252, 932, 936}) {
    // EqualsLowerAscii is given no page, so the process setting is what varies here; if it is
    // refused the test stops, as the rows would run under the previous page.
    ASSERT_TRUE(qv::SetAnsiCodePage(codePage));
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << codePage << ": " << c.why);
      EXPECT_EQ(qv::EqualsLowerAscii(c.text, c.lower), c.equal);
      EXPECT_EQ(qv::EqualNoCase(c.text, c.lower), c.equal);
    }
  }
  ASSERT_TRUE(qv::SetAnsiCodePage(1252));
}

TEST(NoCase, TheProcessCodePageIsTheDefault) {
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  // With no page argument the page set last decides: under 932 these are two different characters,
  // and under 1252 below they fold to the same text.
  EXPECT_FALSE(qv::EqualNoCase("\x83\x61", "\x83\x41"));
  EXPECT_NE(CString("\x83\x61").CompareNoCase("\x83\x41"), 0);
  ASSERT_TRUE(qv::SetAnsiCodePage(1252));
  EXPECT_TRUE(qv::EqualNoCase("\x83\x61", "\x83\x41"));
}

TEST(NoCase, PrefixesAndSuffixesMatchWholeCharacters) {
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  EXPECT_TRUE(qv::EndsWithNoCase("Logo.PNG", ".png"));
  EXPECT_FALSE(qv::EndsWithNoCase("png", ".png"));
  // 95 5C is a whole character, so the '.' after it starts a new one and the suffix may match
  // there.
  EXPECT_TRUE(qv::EndsWithNoCase("\x95\x5C.BMP", ".bmp"));
  // "\x83" + ".bmp": the '.' is the trail byte of a character, not a dot.
  EXPECT_FALSE(qv::EndsWithNoCase("\x83.bmp", ".bmp"));
  EXPECT_TRUE(qv::StartsWithNoCase(".QVFON3", ".qvfon"));
  EXPECT_FALSE(qv::StartsWithNoCase(".qv", ".qvfon"));
  // A prefix that would end inside a double-byte character.
  EXPECT_FALSE(qv::StartsWithNoCase("a\x83\x41", "a\x83"));
  // This prefix ends where a character ends: 'a' folds against 'A', and 83 41 matches byte for
  // byte.
  EXPECT_TRUE(qv::StartsWithNoCase("a\x83\x41", "A\x83\x41"));
  ASSERT_TRUE(qv::SetAnsiCodePage(1252));
  // In 1252 0x83 stands alone, so the '.' is a real dot and the bytes refused under 932 now match.
  EXPECT_TRUE(qv::EndsWithNoCase("\x83.bmp", ".BMP"));
}

TEST(NoCase, FoldingLeavesDoubleByteCharactersAlone) {
  EXPECT_EQ(qv::LowerCase("A\x83\x41Z", 932), "a\x83\x41z");
  EXPECT_EQ(qv::UpperCase("a\x83\x61z", 932), "A\x83\x61Z");
  // In 1252 the 0x61 after 0x83 is the letter 'a' and becomes 0x41, while 0xE9 lies outside ASCII
  // and stays.
  EXPECT_EQ(qv::UpperCase("a\x83\x61z\xE9", 1252), "A\x83\x41Z\xE9");
}

TEST(NoCase, FoldingIntoAKeptBufferReplacesWhatItHeld) {
  struct Case {
    int codePage;
    const char* text;
    const char* lower;
  };
  const Case cases[] = {
      {932, "A\x83\x41Z", "a\x83\x41z"},
      {1252, "A\x83\x41Z", "a\x83\x61z"},
      {1252, "", ""},
      {1252, "Art\\BUTTON-001.PNG", "art\\button-001.png"},
  };
  // One buffer for all: a longer text before a shorter one leaves nothing behind.
  std::string out = "a longer text than any of the cases";
  for (const Case& c : cases) {
    ASSERT_TRUE(qv::SetAnsiCodePage(c.codePage));
    qv::LowerCaseInto(c.text, out);
    EXPECT_EQ(out, c.lower) << c.text;
    EXPECT_EQ(out, qv::LowerCase(c.text)) << c.text;
  }
  ASSERT_TRUE(qv::SetAnsiCodePage(1252));
}

TEST(NoCase, MapsKeyedWithoutCase) {
  std::map<std::string, int, qv::NoCaseLess> m;
  m["Panel"] = 1;
  m["PANEL"] = 2;
  m["other"] = 3;
  EXPECT_EQ(m.size(), 2u);
  // A string_view does not convert to std::string by itself, so this lookup compiles only while
  // NoCaseLess is a transparent comparator. The value is 2 because "PANEL" found the entry that
  // "Panel" had made.
  EXPECT_EQ(m.find(std::string_view("pAnEl"))->second, 2);
  // By plain bytes 'P' (0x50) would come before 'o' (0x6F); folded to 'p' (0x70) it comes after,
  // so "other" is first.
  EXPECT_EQ(m.begin()->first, "other");
}
