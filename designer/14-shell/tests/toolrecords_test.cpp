// KEY=value records: entries byte for byte, selector lists, the key rules
// and the two forms of a set request.
#include "qvshell/toolrecords.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace qv::automation;
using Texts = std::vector<std::string>;

// Copies the list into std::string so that EXPECT_EQ can compare it with the brace-written Texts
// tables in one step, covering count, order and content together.
Texts Strings(const std::vector<CString>& list) {
  Texts out;
  for (const CString& s : list) out.push_back(s.GetString());
  return out;
}

// The number in brackets is the length of the value, so a reader can step over separators inside
// it: "a=b|c=d" has 7 characters and becomes DESCR(7)=. Either "|" or "=" in the value brings in
// the count. A ";" does not at this level, and an empty value stays plain as K=|.
TEST(ToolRecords, EntriesAreWrittenPlainOrCountedWhenTheValueHoldsASeparator) {
  struct Case {
    const char* key;
    const char* value;
    const char* entry;
  };
  const Case cases[] = {
      {"NAME", "Main", "NAME=Main|"},
      {"K", "a|b", "K(3)=a|b|"},
      {"K", "x=1", "K(3)=x=1|"},
      {"DESCR", "a=b|c=d", "DESCR(7)=a=b|c=d|"},
      {"K", "", "K=|"},
      {"JOINS", "1;2;3;", "JOINS=1;2;3;|"},
      {"TEXT", "Caf\xE9", "TEXT=Caf\xE9|"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRecordEntry(c.key, c.value), c.entry) << c.key << " " << c.value;
  EXPECT_EQ(FormatTextEntry("FOUND", "0"), "FOUND=0|");
  // A nested record uses its own separators.
  EXPECT_EQ(FormatRecordEntry("X", "a;b", ";", "="), "X(3)=a;b;");
}

// A separator closes a piece rather than opening the next, so "A|B" and "A|B|" give the same two
// pieces. For the same reason "" gives no piece while "|" gives one empty piece.
TEST(ToolRecords, RecordTextSplitsIntoPiecesKeepingEmptyOnesBetweenSeparators) {
  struct Case {
    const char* text;
    Texts pieces;
  };
  const Case cases[] = {
      {"", {}}, {"|", {""}}, {"A|B", {"A", "B"}}, {"A||B|", {"A", "", "B"}}, {"A|B|", {"A", "B"}},
  };
  for (const Case& c : cases) {
    std::vector<CString> list;
    SplitRecordText(c.text, "|", list);
    EXPECT_EQ(Strings(list), c.pieces) << c.text;
  }
}

// Plain names keep their own places, while "~" and "+" selectors are joined into one string placed
// last, wherever they stood in the request. An empty request still gives one empty selector,
// unlike SplitRecordText, which gives an empty list for the same text.
TEST(ToolRecords, SelectorListsGatherTildeAndPlusSelectorsAtTheEnd) {
  struct Case {
    const char* request;
    Texts selectors;
  };
  const Case cases[] = {
      {"NAME|TYPE", {"NAME", "TYPE"}},
      {"~DESCR|~ICON", {"~DESCR~ICON"}},
      {"NAME|~DESCR", {"NAME", "~DESCR"}},
      {"~DESCR|NAME|+PROPS", {"NAME", "~DESCR+PROPS"}},
      {"", {""}},
      {"|", {""}},
  };
  for (const Case& c : cases) {
    std::vector<CString> list;
    SplitSelectors(c.request, list);
    EXPECT_EQ(Strings(list), c.selectors) << c.request;
  }
}

// A "+" counts only at the front: "PP+" is a single-key selector, the form that sets the exact
// flag in the next test.
TEST(ToolRecords, MultiKeySelectorsBeginWithTildeOrPlusOrHoldAStar) {
  for (const char* multi : {"~A", "+A", "PROP*", "A*B"}) EXPECT_EQ(IsMultiKeySelector(multi), 1) << multi;
  for (const char* single : {"", "NAME", "PP+"}) EXPECT_EQ(IsMultiKeySelector(single), 0) << single;
}

// The multi flag is passed in by hand, so a row can pair it with text that has no marker:
// SOMETHING with multi 1 wants OTHER, but with 0 it asks for an equal name and refuses it.
TEST(ToolRecords, KeysAreWantedByTheFirstRuleThatFits) {
  struct Case {
    const char* key;
    const char* selector;
    int multi;
    int wanted;
    int exact;
  };
  const Case cases[] = {
      {"NAME", "", 0, 1, 0},
      {"+PROPS", "", 0, 0, 0},  // the empty selector never asks for a "+" key
      {"NAME", "NAME", 0, 1, 0},
      {"NAME", "name", 0, 1, 0},
      {"TYPE", "NAME", 0, 0, 0},
      {"TYPE", "+PROPS", 1, 1, 0},
      {"+PROPS", "+PROPS", 1, 1, 0},
      {"+OTHER", "+PROPS", 1, 0, 0},
      {"PP", "PP+", 0, 1, 1},
      {"PP", "PP+X", 0, 1, 0},
      {"PROPDLG", "PROP*", 1, 1, 0},
      {"PROPGRID", "prop*", 1, 1, 0},
      {"NAME", "PROP*", 1, 0, 0},
      {"+PROPS", "~ICON", 1, 0, 0},
      {"ICON", "~ICONMISSINGPGM", 1, 0, 0},  // containment of text
      {"ICONMISSINGPGM", "~ICONMISSINGPGM", 1, 0, 0},
      {"NAME", "~ICON", 1, 1, 0},
      // A "+" anywhere: only keys written after a "+" are wanted ("+" keys
      // with their own "+").
      {"NAME", "~DESCR+PROPS", 1, 0, 0},
      {"PROPS", "~DESCR+PROPS", 1, 1, 0},
      {"+PROPS", "~DESCR+PROPS", 1, 0, 0},
      {"+PROPS", "~DESCR++PROPS", 1, 1, 0},
      {"OTHER", "SOMETHING", 1, 1, 0},
      {"OTHER", "SOMETHING", 0, 0, 0},
  };
  for (const Case& c : cases) {
    CString current;
    // Starting from -1 shows that the call writes the flag on each path, since an untouched value
    // would match neither 0 nor 1.
    int exact = -1;
    EXPECT_EQ(IsRecordKeyWanted(c.key, current, c.multi, c.selector, exact), c.wanted) << c.key << " / " << c.selector;
    EXPECT_EQ(exact, c.exact) << c.key << " / " << c.selector;
    // The key is handed back in current even when it is not wanted.
    EXPECT_EQ(current, c.key);
  }
}

// Non-empty values select the form with keys and values apart, where a count belongs to the key
// but measures the values text: DESCR(3) takes "a|b", then COMPILE takes "1". Pairing ends when
// the values run out, so C gets no entry. With empty values the text is read as a single KEY=value
// entry, and WIDTH=100 after the first is ignored.
TEST(ToolRecords, SetRequestsParseKeysAndValuesApartOrOneEntry) {
  struct Case {
    const char* text;
    const char* values;
    Texts keys;
    Texts parsed;
  };
  const Case cases[] = {
      {"DESCR(3)|COMPILE", "a|b|1", {"DESCR", "COMPILE"}, {"a|b", "1"}},
      {"A|B|C", "1|2", {"A", "B"}, {"1", "2"}},  // the caller refuses the mismatch
      {"A|B", "x", {"A"}, {"x"}},
      {"DESCR(3)=a|b|", "", {"DESCR"}, {"a|b"}},
      {"COMPILE=1|WIDTH=100|", "", {"COMPILE"}, {"1"}},
      {"NAME=Main", "", {"NAME"}, {"Main"}},
      {"NOEQUALS|", "", {}, {}},
      {"K(x)=v|", "", {"K(x)"}, {"v"}},  // no count in the brackets: the plain form
  };
  for (const Case& c : cases) {
    std::vector<CString> keys, values;
    ParseRecord(c.text, c.values, keys, values);
    EXPECT_EQ(Strings(keys), c.keys) << c.text;
    EXPECT_EQ(Strings(values), c.parsed) << c.text;
  }
  // A nested record: ";" separates, one entry.
  std::vector<CString> keys, values;
  ParseRecord("ID=12;PAGE=A;", "", keys, values, ";", "=");
  EXPECT_EQ(Strings(keys), (Texts{"ID"}));
  EXPECT_EQ(Strings(values), (Texts{"12"}));
}

TEST(ToolRecords, ARecordOfManyEntriesIsReadInTimeItsLengthAllows) {
  // The most the bus lets through, in entries of one letter: read in a
  // blink, not in the hours a copy of the rest per entry would take.
  constexpr int kEntries = 300000;
  std::string names, given;
  // Each text grows to 600000 characters. Copying the remainder for each entry would move about
  // 300000 characters on average, 300000 times over, or some 90 billion in all.
  for (int i = 0; i < kEntries; ++i) {
    names += "K|";
    given += "v|";
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<CString> pieces, keys, values;
  SplitRecordText(names.c_str(), "|", pieces);
  ParseRecord(names.c_str(), given.c_str(), keys, values);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(pieces.size(), static_cast<size_t>(kEntries));
  // ASSERT rather than EXPECT, because back() on an empty vector is undefined.
  ASSERT_EQ(values.size(), static_cast<size_t>(kEntries));
  EXPECT_EQ(values.back(), "v");
  // Counted values past the end of the text take what is there.
  keys.clear();
  values.clear();
  // The count of 9 is cut to the 3 characters present, which leaves nothing for B, so B is not
  // returned as a key either.
  ParseRecord("A(9)|B", "abc", keys, values);
  EXPECT_EQ(Strings(keys), (Texts{"A"}));
  EXPECT_EQ(Strings(values), (Texts{"abc"}));
}

// Ties FormatRecordEntry to ParseRecord, so a change to the counted form has to be made in both.
// The hardest value is "|=|", written as KEY(3)=|=||, where only the count tells the value's last
// "|" from the closing one.
TEST(ToolRecords, WrittenEntriesParseBackToTheirValues) {
  const char* values[] = {"plain", "a|b", "x=1", "", "|=|", "Caf\xE9"};
  for (const char* value : values) {
    std::vector<CString> keys, parsed;
    ParseRecord(FormatRecordEntry("KEY", value), "", keys, parsed);
    // The empty value must come back as one empty string, not as no entry; stopping here also
    // keeps parsed[0] from being read out of range.
    ASSERT_EQ(parsed.size(), 1u) << value;
    EXPECT_EQ(keys[0], "KEY");
    EXPECT_EQ(parsed[0], value);
  }
}

}  // namespace
