/*
 * Pins down the string class: clamped positions, searching, editing, comparing, formatting and
 * loading from the string table. Case mapping and cutting to a buffer follow the current ANSI code
 * page, which is shared by the process, so tests that switch to 932 switch back to 1252 before
 * they end. The last test covers a text holder that shares its buffer with its copies.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "qvcore/codec.h"
#include "qvcore/cstring.h"
#include "qvcore/sharedtext.h"
#include "qvcore/stringtable.h"

// Positions and counts out of range are clamped and do not fail: Mid(-3, 2) starts at 0 and gives
// "Lo", and Mid(4, 99) stops at the end.
TEST(CString, SubstringsClampLikeTheClassLibrary) {
  const CString s("Lobby");
  struct Case {
    CString got;
    const char* want;
  } cases[] = {
      {s.Mid(1), "obby"}, {s.Mid(1, 2), "ob"}, {s.Mid(-3, 2), "Lo"},   {s.Mid(4, 99), "y"}, {s.Mid(5), ""},
      {s.Mid(9, 1), ""},  {s.Mid(2, -1), ""},  {s.Left(3), "Lob"},     {s.Left(-1), ""},    {s.Left(99), "Lobby"},
      {s.Right(2), "by"}, {s.Right(0), ""},    {s.Right(99), "Lobby"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CString, FindAndReverseFind) {
  const CString s("a.b.c");
  EXPECT_EQ(s.Find('.'), 1);
  EXPECT_EQ(s.Find('.', 2), 3);
  // A start equal to the length is allowed and finds nothing.
  EXPECT_EQ(s.Find('.', 5), -1);
  EXPECT_EQ(s.Find("b.c"), 2);
  EXPECT_EQ(s.Find(""), 0);
  EXPECT_EQ(s.Find("x"), -1);
  EXPECT_EQ(s.ReverseFind('.'), 3);
  EXPECT_EQ(s.ReverseFind('x'), -1);
  // The result is the first place in the text that holds any of the characters: b at 2 comes
  // before c at 4, although c is named first.
  EXPECT_EQ(s.FindOneOf("cb"), 2);
}

TEST(CString, EditingOperations) {
  CString s("  one two one  ");
  s.Trim();
  EXPECT_EQ(s, "one two one");
  EXPECT_EQ(s.Replace("one", "1"), 2);
  EXPECT_EQ(s, "1 two 1");
  // An empty search text matches nowhere, so nothing is replaced.
  EXPECT_EQ(s.Replace("", "x"), 0);
  EXPECT_EQ(s.Remove(' '), 2);
  EXPECT_EQ(s, "1two1");
  s.Insert(1, '-');
  // A position past the end appends.
  s.Insert(99, "!");
  EXPECT_EQ(s, "1-two1!");
  s.Delete(1, 4);
  EXPECT_EQ(s, "11!");
  CString t("xxabcxx");
  EXPECT_EQ(t.Trim('x'), "abc");
  CString u("\t\r\n abc \v\f");
  EXPECT_EQ(u.TrimLeft(), "abc \v\f");
  EXPECT_EQ(u.TrimRight(), "abc");
}

TEST(CString, CompareIsByteOrderAndNoCaseIsAscii) {
  EXPECT_LT(CString("A").Compare("a"), 0);
  // As signed characters 0xE9 would be negative and sort before z.
  EXPECT_GT(CString("\xE9").Compare("z"), 0);  // unsigned bytes
  EXPECT_EQ(CString("Main Page").CompareNoCase("MAIN page"), 0);
  EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
  EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
  // Only ASCII letters fold: e-acute and E-acute stay different.
  EXPECT_NE(CString("\xE9").CompareNoCase("\xC9"), 0);
}

TEST(CString, CaseMappingLeavesDoubleByteTrailBytesAlone) {
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  CString s("a\x83\x61z");  // 0x83 0x61 is one character; 0x61 is its trail byte
  s.MakeUpper();
  EXPECT_EQ(s, "A\x83\x61Z");
  ASSERT_TRUE(qv::SetAnsiCodePage(1252));
  // The same bytes under 1252 are four single characters, so 0x61 is now the letter a and is
  // mapped.
  CString t("a\x83\x61z");
  t.MakeUpper();
  EXPECT_EQ(t, "A\x83\x41Z");
}

TEST(CString, FormatTokenizeAndBuffers) {
  CString s;
  s.Format("[%s]:[%s]:%s", "Main", "Button 1", "text too long");
  EXPECT_EQ(s, "[Main]:[Button 1]:text too long");
  // The padded result is much longer than the text before, so the formatting has to make room for
  // it.
  s.Format("%0300d", 7);
  EXPECT_EQ(s.GetLength(), 300);
  s.AppendFormat("%c", 'x');
  EXPECT_EQ(s.Right(2), "7x");

  CString list("a|b||c");
  int pos = 0;
  std::vector<CString> parts;
  // Tokenize moves pos forward and makes it negative once no token is left, which ends the loop.
  // Separators in a row count as one, so "b||c" gives no empty part.
  for (CString tok = list.Tokenize("|", pos); pos >= 0; tok = list.Tokenize("|", pos)) parts.push_back(tok);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[2], "c");

  CString b;
  char* p = b.GetBuffer(10);
  // The buffer has room for the 10 characters asked for and a terminator, hence 11.
  std::snprintf(p, 11, "abc");
  // Without a length the text is measured up to its terminator, and GetLength is right only after
  // this call.
  b.ReleaseBuffer();
  EXPECT_EQ(b.GetLength(), 3);
  EXPECT_EQ(b, "abc");
}

TEST(CString, StringTable) {
  qv::RegisterStrings({{51441, "An error occured while trying to load an object of type: %s"}});
  CString s("unchanged");
  EXPECT_TRUE(s.LoadString(51441));
  EXPECT_EQ(s, "An error occured while trying to load an object of type: %s");
  // An unknown number fails and leaves the text as it was.
  EXPECT_FALSE(s.LoadString(1));
  EXPECT_EQ(s, "An error occured while trying to load an object of type: %s");
}

TEST(CString, CopyToBufferCutsWholeCharactersAndSaysWhetherAllFit) {
  // Room for five characters and the terminator.
  char b[6];
  EXPECT_TRUE(qv::CopyToBuffer(b, sizeof b, "hello"));
  EXPECT_STREQ(b, "hello");
  EXPECT_FALSE(qv::CopyToBuffer(b, sizeof b, "hello!"));
  EXPECT_STREQ(b, "hello");
  // One byte is just enough for the terminator of an empty text.
  EXPECT_TRUE(qv::CopyToBuffer(b, 1, ""));
  EXPECT_STREQ(b, "");
  EXPECT_FALSE(qv::CopyToBuffer(b, 0, "x"));
  EXPECT_FALSE(qv::CopyToBuffer(nullptr, 6, "x"));
  ASSERT_TRUE(qv::SetAnsiCodePage(932));
  // "abcd" and a two-byte character: only "abcd" fits before the terminator.
  std::memset(b, 'z', sizeof b);
  // Four characters and the terminator leave one byte, half of what the pair 0x83 0x41 needs, so
  // the pair is dropped whole.
  EXPECT_FALSE(qv::CopyToBuffer(b, sizeof b, "abcd\x83\x41"));
  EXPECT_STREQ(b, "abcd");
  ASSERT_TRUE(qv::SetAnsiCodePage(1252));
  // Under 1252 the byte 0x83 is a character by itself and still fits.
  EXPECT_FALSE(qv::CopyToBuffer(b, sizeof b, "abcd\x83\x41"));
  EXPECT_STREQ(b, "abcd\x83");
}

TEST(SharedText, CopiesShareOneBufferUntilAHolderTakesAnotherText) {
  qv::SharedText lobby = CString("/projects/Lobby.qvp");
  qv::SharedText copy = lobby;
  EXPECT_TRUE(copy.SharesBufferWith(lobby));
  // Compares the pointers, not the characters.
  EXPECT_EQ(copy.GetString(), lobby.GetString());
  // The same text again keeps the buffer the holder shares.
  copy = CString("/projects/Lobby.qvp");
  EXPECT_TRUE(copy.SharesBufferWith(lobby));
  // Another text: a buffer of its own; the other holder keeps its text.
  copy = "/projects/Hall.qvp";
  EXPECT_FALSE(copy.SharesBufferWith(lobby));
  EXPECT_EQ(copy, "/projects/Hall.qvp");
  EXPECT_EQ(lobby, "/projects/Lobby.qvp");
  // Equal texts of two buffers compare equal; the empty text has none.
  const qv::SharedText again("/projects/Lobby.qvp");
  EXPECT_FALSE(again.SharesBufferWith(lobby));
  EXPECT_TRUE(again == lobby);
  EXPECT_FALSE(again == copy);
  qv::SharedText empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_STREQ(empty.GetString(), "");
  // Two empty texts hold no buffer, so there is none to share.
  EXPECT_FALSE(empty.SharesBufferWith(qv::SharedText()));
  EXPECT_TRUE(empty == qv::SharedText(""));
  // Emptying one holder must not reach the other one, which has an equal text in its own buffer.
  lobby = "";
  EXPECT_TRUE(lobby.IsEmpty());
  EXPECT_EQ(again, CString("/projects/Lobby.qvp"));
  const CString& asText = again;
  EXPECT_EQ(asText, "/projects/Lobby.qvp");
}
