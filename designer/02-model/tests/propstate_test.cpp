// The property state: its legacy record (with the text display record it
// nests) and its tagged record against their tables, byte fixtures, the
// conversion of old contrast values, the panel defaults and the state list.
#include <gtest/gtest.h>

#include <climits>

#include <algorithm>

#include "model_test_support.h"
#include "qvmodel/drawrect.h"
#include "qvtest/writtenbuild.h"
#include "qvmodel/panelquery.h"
#include "record_tables.h"
#include "state_tables.h"
#include "test_objects.h"

using namespace modeltest;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

// Checks the text display nested in a state's record. "text style" is left out of the table
// comparison because a record without it must yield 0, not a constructor default, so it gets its
// own check: 3 from build 3101 on, 0 before.
void ExpectTextDisplay(int v, const CTextDisplay& read) {
  CTextDisplay fresh;
  CTextDisplay probe;
  ExpectFields(TextDisplayTable(), v, read, fresh, probe, {"text style"});
  // Records before 3101 have no text style: it becomes 0.
  EXPECT_EQ(read.m_nTextStyle, v >= 3101 ? 3 : 0) << v;
}

// Most builds come as neighbours (2299 and 2300, 3099 and 3100, 3813 and 3814), so both sides of a
// step are written and read. A new version test in Serialize needs its last old build and its
// first new build added here, or the step goes untested.
const std::vector<int> kStateVersions = {2100, 2299, 2300, 2399, 2400, 2410, 2411, 2501, 2502, 3099, 3100, 3101,
                                         3400, 3401, 3402, 3499, 3500, 3801, 3802, 3808, 3813, 3814, 6202};

class PropStateTest : public ModelTest {};

TEST_F(PropStateTest, LegacyRecordMatchesItsTableAtEveryVersion) {
  for (int v : kStateVersions) {
    SCOPED_TRACE(v);
    // Chooses the build whose layout is written, so it has to come before Store; the bytes are
    // then compared with a record built for the same v.
    qvtest::WriteAs(v);
    CDrawRectPropState source(nullptr, 0);
    SetAll(StateTable(v, true), source);
    const auto written = Store([&](CArchive& ar) { source.Serialize(ar); });
    // The flag picks the table for storing (true) or for loading (false). The read below starts
    // from a record built from the loading table, not from `written`, so the same mistake in both
    // directions of Serialize cannot cancel out.
    EXPECT_EQ(Hex(written), Hex(BuildRecord(StateTable(v, true), v, true)));

    CDrawRectPropState read(nullptr, 0);
    CDrawRectPropState fresh(nullptr, 0);
    CDrawRectPropState probe(nullptr, 0);
    EXPECT_EQ(Load(BuildRecord(StateTable(v, false), v, false), [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    std::vector<std::string> skip;
    // Records before 3100 have these four values converted on loading, so what was stored is not
    // what is read. The next tests check the converted results instead.
    if (v < 3100) skip = {"style contrast", "style depth", "frame style", "frame style contrast"};
    ExpectFields(StateTable(v, false), v, read, fresh, probe, skip);
    ExpectTextDisplay(v, read.TextDisplay());
    EXPECT_EQ(read.GetRecordVersion(), v);
  }
}

TEST_F(PropStateTest, OldRecordReadsIntoTodaysDefaultsWithItsContrastConverted) {
  // A record of 2300 (contrast, depth, frame style and its contrast all 10)
  // read into a fresh state.
  Table<CDrawRectPropState> table = StateTable(2300, false);
  // Replaces only the bytes of the four contrast fields; the others keep the table's own writers,
  // so the record keeps the layout of build 2300.
  for (auto& f : table) {
    if (f.name == "style contrast" || f.name == "style depth" || f.name == "frame style" ||
        f.name == "frame style contrast")
      f.bytes = [](CArchive& ar) { ar << 10; };
  }
  CTestObject owner;
  CDrawRectPropState read(&owner, 0);
  EXPECT_EQ(Load(BuildRecord(table, 2300, false), [&](CArchive& ar) { read.Serialize(ar); }), 0u);
  // The fields from here to the extension values came after build 2300, so the record says nothing
  // about them and the constructor's defaults must survive the load.
  EXPECT_EQ(read.GetThemeStyleName(), "None");
  EXPECT_EQ(read.GetTranslucency(), 0);
  EXPECT_EQ(read.GetExtraColor(), 0xFFFFFFu);
  EXPECT_EQ(read.GetExtensionValue(0), 0);
  EXPECT_EQ(read.GetExtensionValue(3), 1);
  // The pairs cross over: the new contrast comes from the old frame style and its contrast, (10 +
  // 10) / 2 * 5 = 50, and the new depth from the old contrast and depth, (10 + 10) / 2 = 10, which
  // is entry 2 of the inactive table.
  EXPECT_EQ(read.GetStyleContrast(), 50);
  EXPECT_EQ(read.GetStyleDepth(), 2);
  EXPECT_EQ(read.GetFrameStyle(), 0);
  EXPECT_EQ(read.GetFrameStyleContrast(), 0);
}

// Pins the rounding of ConvertLegacyContrast. A value moves up to the next step only when it lies
// above the midpoint, so a tie stays low: depth 20 against 15 + 5 gives 3, while 21 gives 4.
// Halving is integer division: frame values 8 and 9 give 8 * 5 = 40, not 42.
TEST_F(PropStateTest, ContrastConversionTable) {
  struct Case {
    int active, contrast, depth, frameStyle, frameContrast;
    int wantContrast, wantDepth;
  };
  // The last two rows add INT_MAX to INT_MAX and INT_MIN to INT_MIN, which does not fit an int.
  // The conversion must therefore form its sums and the product by 5 without int arithmetic that
  // overflows, and still end on a valid step.
  const Case cases[] = {
      {0, 10, 10, 10, 10, 50, 2},   // the documented example
      {0, 0, 0, 0, 0, 25, 0},       // below the first step and entry
      {0, 30, 30, 30, 30, 100, 5},  // 150: no step is greater; depth 30: no entry is greater
      {0, 20, 20, 8, 9, 50, 3},     // 40 > 25 + 12: 50; depth 20 is not above 15 + 5: index 3
      {0, 20, 22, 8, 10, 50, 4},    // 45 > 25+12: 50; depth 21 > 20: index 4
      {1, 10, 10, 10, 10, 50, 3},   // active table: depth 10 between 8 and 13, 10 > 10? no: index 3
      {1, 0, -6, 0, 0, 25, 5},      // negative depth: the entry found is 0
      // Values of a damaged file: no overflow.
      {0, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 100, 5},
      {1, INT_MIN, INT_MIN, INT_MIN, INT_MIN, 25, 5},
  };
  for (const Case& c : cases) {
    // The second argument is the activity, and it chooses the depth table. The same four values of
    // 10 give depth 2 when inactive and 3 when active.
    CDrawRectPropState s(nullptr, c.active);
    s.SetStyleContrast(c.contrast);
    s.SetStyleDepth(c.depth);
    s.SetFrameStyle(c.frameStyle);
    s.SetFrameStyleContrast(c.frameContrast);
    // Both results need the old contrast pair and the old frame pair. Were the new contrast stored
    // before the depth is worked out, the first row would give (50 + 10) / 2 = 30 and depth 5
    // instead of 2.
    s.ConvertLegacyContrast();
    EXPECT_EQ(s.GetStyleContrast(), c.wantContrast) << c.contrast << "/" << c.frameStyle << "/" << c.frameContrast;
    EXPECT_EQ(s.GetStyleDepth(), c.wantDepth) << c.depth;
    // The two frame fields lend their old values to the contrast and are then cleared, whatever
    // they held.
    EXPECT_EQ(s.GetFrameStyle(), 0);
    EXPECT_EQ(s.GetFrameStyleContrast(), 0);
  }
}

// ---- The tagged record ----------------------------------------------------------

struct TaggedStateField {
  // The entry's name and the writer that puts it into a hand-built record.
  TaggedField bytes;
  // Puts the same value into a state as `bytes` writes, so a source to be stored and a probe to
  // compare with can both be filled from the table.
  std::function<void(CDrawRectPropState&)> set;
  // Answers as text, so that numbers, colours, words and strings can be compared in one loop.
  std::function<std::string(const CDrawRectPropState&)> get;
};

// Pastes one value into both the writer and the setter, so the stored and the expected value
// cannot drift apart. The lambdas capture nothing, so the value must be a constant and not a
// run-time local. The writer decides the entry's type and must match the one the record uses.
#define TS(label, writer, setter, getter, value)                                                          \
  TaggedStateField {                                                                                      \
    {label, [](CArchive& ar) { qv::writer(ar, value); }}, [](CDrawRectPropState& s) { s.setter(value); }, \
        [](const CDrawRectPropState& s) { return Str(s.getter()); }                                       \
  }
// Strings need their own form: the writer takes a CString, and the getter's result goes through
// GetString before it becomes a std::string.
#define TS_STR(label, setter, getter, value)                                            \
  TaggedStateField {                                                                    \
    {label, [](CArchive& ar) { qv::WriteTaggedString(ar, CString(value)); }},           \
        [](CDrawRectPropState& s) { s.setter(value); },                                 \
        [](const CDrawRectPropState& s) { return std::string(s.getter().GetString()); } \
  }
// The index i counts from 0 while the labels count from 1: "extension value 1" is
// SetExtensionValue(0, ...). The writer stays a parameter because the first two values are written
// as counts and the last two as longs.
#define TS_EXT(label, writer, i, value)                                         \
  TaggedStateField {                                                            \
    {label, [](CArchive& ar) { qv::writer(ar, value); }},                       \
        [](CDrawRectPropState& s) { s.SetExtensionValue(i, value); },           \
        [](const CDrawRectPropState& s) { return Str(s.GetExtensionValue(i)); } \
  }
#define TS_EXTTEXT(label, i, value)                                                                \
  TaggedStateField {                                                                               \
    {label, [](CArchive& ar) { qv::WriteTaggedString(ar, CString(value)); }},                      \
        [](CDrawRectPropState& s) { s.SetExtensionText(i, value); },                               \
        [](const CDrawRectPropState& s) { return std::string(s.GetExtensionText(i).GetString()); } \
  }

// Entries 3 to 27 (2 is the version).
std::vector<TaggedStateField> TaggedStateTable() {
  // The order is the record's order: the element at index i is entry i + 3, so a field placed
  // elsewhere shifts all that follow. The values differ from the defaults in kTaggedStateFixture,
  // so a field that was skipped on reading shows up.
  return {
      TS_STR("theme style name", SetStyleName, GetThemeStyleName, "Metal"),
      TS("style", WriteTaggedCount, SetStyle, GetStyle, 1),
      TS("frame width", WriteTaggedCount, SetFrameWidth, GetFrameWidth, 2),
      TS("face colour", WriteTaggedDword, SetFaceColor, GetFaceColor, 0x010203u),
      TS("face colour flag", WriteTaggedWord, SetFaceColorFlag, GetFaceColorFlag, WORD{5}),
      TS("frame colour", WriteTaggedDword, SetFrameColor, GetFrameColor, 0x040506u),
      TS("frame colour flag", WriteTaggedWord, SetFrameColorFlag, GetFrameColorFlag, WORD{6}),
      TS("indirect text flag", WriteTaggedLong, SetIndirectTextFlag, GetIndirectTextFlag, 1),
      TS("indirect text join", WriteTaggedCount, SetIndirectTextJoin, GetIndirectTextJoin, 77),
      TS("style contrast", WriteTaggedCount, SetStyleContrast, GetStyleContrast, 75),
      TS("style depth", WriteTaggedCount, SetStyleDepth, GetStyleDepth, 4),
      TS("frame style", WriteTaggedCount, SetFrameStyle, GetFrameStyle, 1),
      TS("frame style contrast", WriteTaggedCount, SetFrameStyleContrast, GetFrameStyleContrast, 25),
      TS("translucency", WriteTaggedCount, SetTranslucency, GetTranslucency, 30),
      TS("extra colour", WriteTaggedDword, SetExtraColor, GetExtraColor, 0x0A0B0Cu),
      TS("signed-feedback flag", WriteTaggedLong, SetSignedFeedback, GetSignedFeedback, 1),
      TS("state option", WriteTaggedCount, SetStateOption, GetStateOption, 8),
      TS("second state option", WriteTaggedCount, SetSecondStateOption, GetSecondStateOption, 9),
      TS("16-bit graphic flag", WriteTaggedLong, Set16BitsGraphic, Is16BitsGraphic, 1),
      TS_EXT("extension value 1", WriteTaggedCount, 0, 11),
      TS_EXT("extension value 2", WriteTaggedCount, 1, 12),
      TS_EXT("extension value 3", WriteTaggedLong, 2, 13),
      TS_EXT("extension value 4", WriteTaggedLong, 3, 14),
      TS_EXTTEXT("extension text 1", 0, "e1"),
      TS_EXTTEXT("extension text 2", 1, "e2"),
  };
}

std::vector<TaggedField> StateWithVersion(const std::vector<TaggedStateField>& table, int version) {
  // The version goes in front, because it is entry 2 and the count itself is entry 1. It is
  // captured by value, as the lambda runs after this function has returned.
  std::vector<TaggedField> fields{{"version", [version](CArchive& ar) { qv::WriteTaggedVersion(ar, version); }}};
  for (const auto& f : table) fields.push_back(f.bytes);
  return fields;
}

// Number of entries a build announces, with the count and the version included. The last field is
// thus table index count - 3: 15 ends at index 12, "frame style contrast"; 18 at "signed-feedback
// flag"; 21 at "16-bit graphic flag"; 27 at "extension text 2".
int TaggedStateCount(int v) {
  if (v >= 3711) return 27;
  if (v >= 3402) return 21;
  // This one build has both state options but not yet the 16-bit graphic flag, which makes 20. No
  // build announces 19, as the two options come together.
  if (v == 3401) return 20;
  if (v >= 3100) return 18;
  if (v >= 2502) return 17;
  if (v >= 2414) return 16;
  if (v >= 2400) return 15;
  return 0;
}

TEST_F(PropStateTest, TaggedRecordWritesTheFieldsItsCountAnnounces) {
  const auto table = TaggedStateTable();
  // Takes the first build of each count, and for 2414, 3402 and 3711 the build just before as
  // well, so a limit that is off by one is caught. Build 2300 stands for those that announce 0.
  for (int v : {2300, 2400, 2413, 2414, 2502, 3100, 3401, 3402, 3710, 3711, 6202}) {
    SCOPED_TRACE(v);
    qvtest::WriteAs(v);
    CDrawRectPropState source(nullptr, 0);
    // The whole table is set even for old builds, so a field the build should not write would
    // appear as extra bytes.
    for (const auto& f : table) f.set(source);
    const auto written = Store([&](CArchive& ar) { source.SerializeTaggedFormat(ar); });
    const auto expected =
        Store([&](CArchive& ar) { WriteTaggedLevel(ar, StateWithVersion(table, v), TaggedStateCount(v)); });
    EXPECT_EQ(Hex(written), Hex(expected));
    EXPECT_EQ(source.GetRecordVersion(), v);
  }
}

TEST_F(PropStateTest, TaggedRecordReadsUpToItsStoredCount) {
  const auto table = TaggedStateTable();
  // Beside the counts that builds announce, 13 and 24 stop between two known layouts, 0 gives no
  // limit, and 30 promises more entries than the state knows.
  for (int count : {15, 16, 17, 18, 20, 21, 27, 13, 24, 0, 30}) {
    SCOPED_TRACE(count);
    // Entries past the known 27 that the helper has to add: a count of 30 gives 3. The reader must
    // get past them without touching a field.
    const int surplus = count > 27 ? count - 27 : 0;
    const auto bytes =
        Store([&](CArchive& ar) { WriteTaggedLevel(ar, StateWithVersion(table, 6202), count, surplus); });
    CDrawRectPropState read(nullptr, 0);
    CDrawRectPropState fresh(nullptr, 0);
    CDrawRectPropState probe(nullptr, 0);
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.SerializeTaggedFormat(ar); }), 0u);
    // Entries that follow the count, the version among them. Count 15 leaves 14: the version and
    // 13 fields, so indexes 0 to 12 are read and index 13, "translucency", keeps its default. A
    // count of 0 or less sets no limit, and all 26 are read.
    const int present = count <= 0 ? 26 : std::min(count, 27) - 1;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
      table[i].set(probe);
      // Fields within the count must match the probe, which was just given the table's value, and
      // later ones the untouched fresh state. The + 1 allows for the version, which is not in the
      // table.
      EXPECT_EQ(table[i].get(read), i + 1 < present ? table[i].get(probe) : table[i].get(fresh)) << table[i].bytes.name;
    }
  }
}

TEST_F(PropStateTest, TaggedRecordOfAnOldBuildConvertsItsContrast) {
  auto table = TaggedStateTable();
  // Build 3099 is the last one whose contrast is converted. A count of 15 is below the 17 that
  // build announces but reaches "frame style contrast", the last of the four values the conversion
  // needs.
  const auto bytes = Store([&](CArchive& ar) { WriteTaggedLevel(ar, StateWithVersion(table, 3099), 15); });
  CDrawRectPropState read(nullptr, 0);
  Load(bytes, [&](CArchive& ar) { read.SerializeTaggedFormat(ar); });
  // ((1 + 25) / 2) * 5 = 65: 75 (65 > 50 + 12); depth (75 + 4) / 2 = 39: beyond the table.
  EXPECT_EQ(read.GetStyleContrast(), 75);
  EXPECT_EQ(read.GetStyleDepth(), 5);
  EXPECT_EQ(read.GetFrameStyle(), 0);
}

// ---- Byte fixtures -------------------------------------------------------------

std::string Zeros(int n) {
  // Every byte is written with a leading space, so the result can be joined to the fixture's other
  // pieces without a separator.
  std::string s;
  for (int i = 0; i < n; ++i) s += " 00";
  return s;
}

// A state of the rich test panel (mode 0) and its text display, as the
// tables lay them out for build 6202.
std::string LegacyStateFixture() {
  // Starting from a std::string makes each + join text, since two literals cannot be added.
  // Numbers are little-endian: 3A 18 00 00 is 0x183A, or 6202. Strings carry a length byte, as in
  // 04 'None'. The font's face name fills 32 bytes: the 5 of 'Arial' and 27 zeros.
  return std::string("3A 18 00 00") +  // version
         " 00 00 00 00 00 00 00 00" +  // mode, state data
         " 02 00 00 00 01 00 00 00" +  // style (shaded), frame width
         " C0 C0 C0 00 00 00" +        // face colour and flag
         " C0 C0 C0 00 00 00" +        // frame colour and flag
         " 00 00 00 00 00 00 00 00" +  // indirect text flag and join
         " 32 00 00 00 03 00 00 00" +  // style contrast, depth
         " 02 00 00 00 32 00 00 00" +  // frame style and its contrast
         // text display
         " 3A 18 00 00 00" +                                          // version, text
         " 00 00 00 00 00 00 00 00 00 00" +                           // text colour, flag, second colour
         " 00 00" +                                                   // reserved word
         " F0 FF FF FF" + Zeros(12) + " 90 01 00 00" +                // height -16, weight 400
         " 00 00 00 00 04 02 01 22 'Arial'" + Zeros(27) + " 00 00" +  // fringe
         " 04 00 00 00 00 00 00 00 02 00 00 00" +                     // justification, scroll join, text style
         " 00 00 00 00 19 00 00 00 00 00 00 00" +                     // fringe colour, contrast 25, offset
         " 01 00 00 00 00 00 00 00" +                                 // scroll limit, word wrap
         Zeros(16) +                                                  // rate, delay, mode, vertical
         " 00 00 00 00" +                                             // scroll once
         // end of the text display
         " 04 'None'" +                                        // theme style name
         " 00 00 00 00 FF FF FF 00" +                          // translucency, extra colour
         Zeros(16) +                                           // signed feedback, state options, 16-bit flag
         " 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00" +  // extension values
         " 00 00";                                             // extension texts
}

// Each entry is a four-byte type mark followed by its value, so an entry written with the wrong
// writer differs here even when its value is right. The count 1B is 27 and includes itself, so 26
// entries follow. Unlike the legacy record, this form carries no mode.
const char* const kTaggedStateFixture =
    "06 00 00 00 1B 00 00 00"   // field count 27
    " 09 00 00 00 3A 18 00 00"  // version
    " 0B 00 00 00 04 'None'"
    " 06 00 00 00 02 00 00 00"  // style
    " 06 00 00 00 01 00 00 00"  // frame width
    " 03 00 00 00 C0 C0 C0 00"  // face colour
    " 01 00 00 00 00 00"        // face colour flag
    " 03 00 00 00 C0 C0 C0 00"  // frame colour
    " 01 00 00 00 00 00"        // frame colour flag
    " 0A 00 00 00 00 00 00 00"  // indirect text flag
    " 06 00 00 00 00 00 00 00"  // indirect text join
    " 06 00 00 00 32 00 00 00"  // style contrast
    " 06 00 00 00 03 00 00 00"  // style depth
    " 06 00 00 00 02 00 00 00"  // frame style
    " 06 00 00 00 32 00 00 00"  // frame style contrast
    " 06 00 00 00 00 00 00 00"  // translucency
    " 03 00 00 00 FF FF FF 00"  // extra colour
    " 0A 00 00 00 00 00 00 00"  // signed feedback
    " 06 00 00 00 00 00 00 00"  // state option
    " 06 00 00 00 00 00 00 00"  // second state option
    " 0A 00 00 00 00 00 00 00"  // 16-bit graphic
    " 06 00 00 00 00 00 00 00"  // extension value 1
    " 06 00 00 00 00 00 00 00"  // extension value 2
    " 0A 00 00 00 00 00 00 00"  // extension value 3
    " 0A 00 00 00 01 00 00 00"  // extension value 4
    " 0B 00 00 00 00"           // extension text 1
    " 0B 00 00 00 00";          // extension text 2

TEST_F(PropStateTest, FixturesOfBothForms) {
  CDrawRectPropState state(nullptr, 0);
  // A new state has mode -1, while the legacy fixture stores 0. No panel is chosen in this test,
  // so the colours, style and font in both fixtures rely on the panel that the test base leaves
  // current.
  state.SetMode(0);
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { state.Serialize(ar); })), Hex(Bytes(LegacyStateFixture())));
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { state.SerializeTaggedFormat(ar); })), Hex(Bytes(kTaggedStateFixture)));
  // The rectangle state's record is the state's.
  CDrawObjPropState base(nullptr, 0);
  base.SetMode(0);
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { base.Serialize(ar); })), Hex(Bytes(LegacyStateFixture())));

  CDrawRectPropState read;
  // The qualified call runs the base class's Serialize itself, without virtual dispatch, on a
  // rectangle state: the record has to load through that path too.
  EXPECT_EQ(Load(Bytes(LegacyStateFixture()), [&](CArchive& ar) { read.CDrawObjPropState::Serialize(ar); }), 0u);
  EXPECT_EQ(read.GetFaceColor(), 0xC0C0C0u);
  EXPECT_EQ(read.GetText(), "");
  EXPECT_EQ(std::string(read.GetFont()->lfFaceName), "Arial");
  EXPECT_EQ(read.GetThemeStyleName(), "None");
}

TEST_F(PropStateTest, TruncatedLegacyRecordNotesTheLoadErrorForTheCaller) {
  CDrawRectPropState state(nullptr, 0);
  const auto bytes = Store([&](CArchive& ar) { state.Serialize(ar); });
  // Forty bytes end exactly after the indirect text join: 4 + 8 + 8 + 6 + 6 + 8. The next value,
  // the style contrast, meets the end of the file on a field boundary, so no field is cut in half.
  const std::vector<BYTE> part(bytes.begin(), bytes.begin() + 40);
  CDrawRectPropState read;
  const ReadOutcome outcome = ReadWithOutcome(part, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(outcome.cause, CArchiveException::endOfFile);
  EXPECT_TRUE(outcome.noted);
  // The text is compared letter by letter, so a change to the wording in the model has to be made
  // here as well.
  EXPECT_EQ(outcome.message, "An error occured while trying to load an object of type: Object PropState Data");
  // The record shows nothing: whoever opened the archive reports it.
  EXPECT_TRUE(messages.empty());
  // A record around the state that notes its own message keeps the state's.
  CDrawRectPropState again;
  const ReadOutcome nested = ReadWithOutcome(part, [&](CArchive& ar) {
    try {
      again.Serialize(ar);
    } catch (const CException&) {
      // The state has already noted its failure when this handler runs. A later note must not
      // replace it, so the innermost record, the one nearest the cause, names the error.
      qv::model::NoteRecordFailure(ar, "An outer record");
      // Passing the exception on keeps the failure visible to ReadWithOutcome, as an enclosing
      // record's Serialize would.
      throw;
    }
  });
  EXPECT_EQ(nested.message, "An error occured while trying to load an object of type: Object PropState Data");
  EXPECT_TRUE(messages.empty());
}

// ---- Text display edge cases ---------------------------------------------------------

TEST_F(PropStateTest, TextDisplayScrollValuesOfOldRecords) {
  // The two builds on either side of a change: a stored scroll rate of 255 is read as 0 up to 3808
  // and stays 255 from 3809.
  for (int v : {3808, 3809}) {
    auto table = TextDisplayTable();
    const auto bytes = Store([&](CArchive& ar) {
      // The record is put together by hand because the scroll rate needs 255 rather than the
      // table's own value. The version comes first, and fields that build v does not have are left
      // out, or the later ones would be read from the wrong place.
      ar << v;
      for (const auto& f : table) {
        if (!f.read(v)) continue;
        if (f.name == "scroll rate")
          ar << 255;
        else
          f.bytes(ar);
      }
    });
    CTextDisplay read;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.m_nScrollRate, v == 3808 ? 0 : 255) << v;
  }
}

TEST_F(PropStateTest, TextDisplayTaggedRecordStopsAtItsCountAndSkipsSurplus) {
  for (int count : {9, 22}) {
    const auto bytes = Store([&](CArchive& ar) {
      // The count includes itself and the version, so 9 covers the entries up to the scroll-text
      // join: count, version, text, dword, word, font, long, count and join.
      qv::WriteTaggedCount(ar, count);
      qv::WriteTaggedVersion(ar, 6202);
      qv::WriteTaggedString(ar, CString("Hi"));
      qv::WriteTaggedDword(ar, 1);
      qv::WriteTaggedWord(ar, 2);
      BYTE font[60] = {};
      qv::WriteTaggedLogFont(ar, font);
      qv::WriteTaggedLong(ar, 1);
      qv::WriteTaggedCount(ar, 7);
      qv::WriteTaggedCount(ar, 88);  // scroll-text join: the ninth field
      if (count == 22) {
        // Thirteen more entries, 11 counts and 2 longs, bring the 9 above to 22. The first of
        // them, 100, is the text style that is checked at the end.
        for (int i = 0; i < 11; ++i) qv::WriteTaggedCount(ar, 100 + i);
        qv::WriteTaggedLong(ar, 1);
        qv::WriteTaggedLong(ar, 2);
      }
      // A mark right behind the record. If the reader stops too early or runs too far, the int
      // read next is not this value, even when the fields themselves look right.
      ar << 0x5A5A5A5A;  // the next record
    });
    CTextDisplay read;
    int next = 0;
    Load(bytes, [&](CArchive& ar) {
      read.SerializeTagged(ar);
      ar >> next;
    });
    EXPECT_EQ(next, 0x5A5A5A5A) << count;
    EXPECT_EQ(read.m_nScrollTextJoin, 88);
    // With 9 entries the record ends before the text style, so the constructor's 2 stays; with 22
    // it takes the first added value.
    EXPECT_EQ(read.m_nTextStyle, count == 9 ? 2 : 100);
  }
}

// ---- Derived values ------------------------------------------------------------------

TEST_F(PropStateTest, DepthPixelsAndFrameThickness) {
  CDrawRectPropState inactive(nullptr, 0);
  CDrawRectPropState active(nullptr, 1);
  inactive.SetStyleDepth(3);
  active.SetStyleDepth(3);
  // The depth is an index into a table of pixels, and the two activities have different tables:
  // index 3 is 15 pixels when inactive and 8 when active.
  EXPECT_EQ(inactive.GetStyleDepthPixels(), 15);
  EXPECT_EQ(active.GetStyleDepthPixels(), 8);
  inactive.SetStyleDepth(-2);
  EXPECT_EQ(inactive.GetStyleDepthPixels(), 0);
  EXPECT_EQ(inactive.GetStyleDepth(), 0);

  Use("TEST-PLAIN");
  // On this panel the thickness grows faster than the width: both results fit 2 * width - 1, so 3
  // gives 5 and 2 gives 3.
  inactive.SetFrameWidth(3);
  EXPECT_EQ(inactive.GetFrameThickness(), 5);
  inactive.SetFrameWidth(2);
  EXPECT_EQ(inactive.GetFrameThickness(), 3);
  Use("TEST-RICH4");
  // On this panel the frame style decides as well: the same width of 3 gives 15 with style 1, 3
  // with style 0 and 0 with style 3. The panel has to be current when the thickness is asked, as
  // the same state answered 5 before.
  inactive.SetFrameWidth(3);
  inactive.SetFrameStyle(1);
  EXPECT_EQ(inactive.GetFrameThickness(), 15);
  inactive.SetFrameStyle(0);
  EXPECT_EQ(inactive.GetFrameThickness(), 3);
  inactive.SetFrameStyle(3);
  EXPECT_EQ(inactive.GetFrameThickness(), 0);

  inactive.SetStyleContrast(75);
  inactive.SetStyleDepth(2);
  // Runs after both setters, because the delta and the loop count read below are worked out from
  // the contrast 75 and the depth 2 set just above.
  inactive.DeriveBevelSettings();
  EXPECT_EQ(inactive.GetDarkerDelta(), 15);
  EXPECT_EQ(inactive.GetLighterLoop(), 9);
}

// The owner's class decides on the plain panel: a button's fringe of 1 reads back as 0, a text's
// as 1. The owners are declared before the states, so they outlive the states that point to them.
TEST_F(PropStateTest, FringeOnPanelCodeOneOnlyForTextsAndBorders) {
  Use("TEST-PLAIN");
  struct Owner : CTestObject {
    int id;
    explicit Owner(int i) : id(i) {}
    int GetClassID() const override { return id; }
  };
  Owner button(20);
  Owner text(5);
  Owner border(2);
  CDrawRectPropState onButton(&button, 0);
  onButton.SetFringe(1);
  EXPECT_EQ(onButton.GetFringe(), 0);
  CDrawRectPropState onText(&text, 0);
  onText.SetFringe(1);
  EXPECT_EQ(onText.GetFringe(), 1);
  CDrawRectPropState onBorder(&border, 0);
  // Set before the fringe: a border that shows indirect text gets no fringe on this panel,
  // although its class is one of those named.
  onBorder.SetIndirectTextFlag(1);
  onBorder.SetFringe(1);
  EXPECT_EQ(onBorder.GetFringe(), 0);
  Use("TEST-RICH");
  // The fringe is set again after the panel changed, as the first attempt ended at 0. On the rich
  // panel the button keeps it.
  onButton.SetFringe(1);
  EXPECT_EQ(onButton.GetFringe(), 1);
}

TEST_F(PropStateTest, ScrollJoinsInPackedScrollWords) {
  Use("TEST-RICH4");
  CDrawRectPropState s(nullptr, 0);
  // On this panel the word holds two numbers: the join in the upper 16 bits and the rate in the
  // lower 16. Setting the join to 7 must replace the 3 and leave the 5, which gives 0x00070005.
  s.SetScrollRateWord((3 << 16) | 5);
  s.SetScrollRateJoin(7);
  EXPECT_EQ(s.GetScrollRateWord(), (7 << 16) | 5);
  EXPECT_EQ(s.GetScrollRateJoin(), 7);
  Use("TEST-RICH");
  // On this panel the join is the whole word: 9 stays 9, where packing would have made it 9 << 16,
  // or 589824. The state was built under the other panel, so the layout follows the panel that is
  // current at the call.
  s.SetScrollDelayJoin(9);
  EXPECT_EQ(s.GetScrollDelayWord(), 9);
  EXPECT_EQ(s.GetScrollDelayJoin(), 9);
}

TEST_F(PropStateTest, ConstructorDefaultsFollowThePanel) {
  struct Case {
    const char* panel;
    int active;
    COLORREF face, frame;
    WORD faceFlag;
    int style, frameWidth, frameStyle, textStyle;
  };
  const Case cases[] = {
      {"TEST-RICH", 0, 0xC0C0C0, 0xC0C0C0, 0, 2, 1, 2, 2},   {"TEST-PLAIN", 0, 0xFFFFFF, 0x000000, 0, 0, 1, 0, 0},
      {"TEST-CODE12", 0, 0x004000, 0x00FF00, 2, 0, 0, 0, 0}, {"TEST-WHITE", 0, 0x000000, 0xFFFFFF, 0, 0, 1, 0, 0},
      {"TEST-LIMITS", 0, 0xC0C0C0, 0xC0C0C0, 0, 0, 0, 0, 3}, {"TEST-LIMITS", 1, 0xC0C0C0, 0xC0C0C0, 0, 0, 0, 0, 4},
  };
  for (const Case& c : cases) {
    // The panel must be current before the state is built, because the constructor takes its
    // defaults from it. TEST-LIMITS appears twice since its text style depends on the activity: 3
    // when inactive, 4 when active.
    Use(c.panel);
    CTestObject owner;
    CDrawRectPropState s(&owner, c.active);
    EXPECT_EQ(s.GetFaceColor(), c.face) << c.panel;
    EXPECT_EQ(s.GetFrameColor(), c.frame) << c.panel;
    EXPECT_EQ(s.GetFaceColorFlag(), c.faceFlag) << c.panel;
    EXPECT_EQ(s.GetStyle(), c.style) << c.panel;
    EXPECT_EQ(s.GetFrameWidth(), c.frameWidth) << c.panel;
    EXPECT_EQ(s.GetFrameStyle(), c.frameStyle) << c.panel;
    EXPECT_EQ(s.GetTextStyle(), c.textStyle) << c.panel << " " << c.active;
    EXPECT_EQ(s.GetStyleContrast(), 50);
    EXPECT_EQ(s.GetStyleDepth(), 3);
    // A new state belongs to no mode until SetMode is called, whatever the panel.
    EXPECT_EQ(s.GetMode(), -1);
    EXPECT_EQ(s.GetThemeStyleName(), "None");
    EXPECT_EQ(s.GetExtraColor(), 0xFFFFFFu);
    EXPECT_EQ(pnlGetCurrectObjID(), 5);
  }
}

// Within an answer scope (as while a list of objects is read) each state
// takes the same defaults as one built outside it, also when the state
// before it was of another kind or the other activity; a scope opened after
// the current panel changed asks that panel.
TEST_F(PropStateTest, DefaultsRememberedWithinAScopeMatchThoseAskedAfresh) {
  struct Look {
    COLORREF face, frame;
    WORD faceFlag;
    int style, frameWidth, frameStyle, textStyle, justify;
    COLORREF textColor;
    LONG fontHeight;
    // The defaulted comparison covers every member, so a value added to Look is compared without
    // further work.
    bool operator==(const Look&) const = default;
  };
  // Builds an owner of the given class and a state on it, then copies the plain values out, so the
  // Look stays valid after both are gone.
  const auto look = [](int kind, int active) {
    struct Kind : CTestObject {
      int id;
      explicit Kind(int i) : id(i) {}
      int GetClassID() const override { return id; }
    } owner(kind);
    CDrawRectPropState s(&owner, active);
    const CTextDisplay& t = s.TextDisplay();
    return Look{s.GetFaceColor(),  s.GetFrameColor(), s.GetFaceColorFlag(), s.GetStyle(),    s.GetFrameWidth(),
                s.GetFrameStyle(), s.GetTextStyle(),  t.m_nTextJustify,     t.m_crTextColor, t.m_font.lfHeight};
  };
  // Neighbours differ in class, in activity or in both, and {5, 0} and {5, 1} come back later. An
  // answer remembered without one of the two in its key would be handed to the wrong state.
  const std::pair<int, int> sequence[] = {{5, 0}, {5, 1}, {23, 0}, {5, 0}, {23, 1}, {5, 1}};
  for (const char* panel : {"TEST-RICH", "TEST-PLAIN", "TEST-CODE12", "TEST-WHITE", "TEST-LIMITS"}) {
    Use(panel);
    std::vector<Look> fresh;
    for (const auto& [kind, active] : sequence) fresh.push_back(look(kind, active));
    std::vector<Look> remembered;
    {
      qv::model::PanelAnswerScope scope;
      // The first round fills the scope's memory and already repeats two pairs; the second can be
      // answered from memory alone.
      for (int round = 0; round < 2; ++round)
        for (const auto& [kind, active] : sequence) remembered.push_back(look(kind, active));
    }
    // Twelve looks are held against six fresh ones, so the index wraps: remembered look 8 belongs
    // to fresh look 2, the pair {23, 0}.
    for (size_t i = 0; i < remembered.size(); ++i)
      EXPECT_TRUE(remembered[i] == fresh[i % fresh.size()]) << panel << " state " << i;
  }
  // The panel changes between two scopes: the second answers for the new one.
  Use("TEST-RICH");
  {
    qv::model::PanelAnswerScope scope;
    EXPECT_EQ(look(5, 0).face, 0xC0C0C0u);
  }
  Use("TEST-PLAIN");
  {
    qv::model::PanelAnswerScope scope;
    EXPECT_EQ(look(5, 0).face, 0xFFFFFFu);
  }
}

// A picture container's defaults come from the panel type alone: the same
// inside a scope as asked afresh, for every panel; a scope keeps answering
// for the panel it began with, and outside it the current panel answers.
TEST_F(PropStateTest, ContainerDefaultsFollowThePanelInsideAndOutsideAScope) {
  struct Defaults {
    int graphicsMode, ditherStyle, fillMode;
    bool operator==(const Defaults&) const = default;
  };
  // Builds a new container at each call, so the three values are what its constructor takes from
  // the panel at that moment.
  const auto made = [] {
    const CResContainer c;
    return Defaults{c.m_nGraphicsMode, c.m_nDitherStyle, c.m_nFillMode};
  };
  struct Case {
    const char* panel;
    Defaults expected;
  };
  const Case cases[] = {
      {"TEST-PLAIN", {2, 0, 0}}, {"TEST-RICH", {2, 7, 0}},   {"TEST-RICH4", {2, 7, 0}},
      {"TEST-CODE8", {2, 7, 0}}, {"TEST-CODE12", {4, 0, 3}}, {"TEST-WHITE", {2, 0, 0}},
  };
  for (const Case& c : cases) {
    Use(c.panel);
    EXPECT_TRUE(made() == c.expected) << c.panel << " outside a scope";
    // Opened after the check above, which must ask the panel directly, and closed at the end of
    // each pass, so no answer carries over to the next panel.
    qv::model::PanelAnswerScope scope;
    // Puts -5 under this panel and the key 0, 0 before a container is built in the scope. If the
    // container's answer shared that place, the checks below would not get the panel's values.
    EXPECT_EQ(qv::model::PanelAnswerScope::Remembered<int>(qv::model::CurrentPanel(), 0, 0, [] { return -5; }), -5)
        << "another answer, same key";
    for (int round = 0; round < 2; ++round) EXPECT_TRUE(made() == c.expected) << c.panel << " round " << round;
  }
  Use("TEST-RICH");
  qv::model::PanelAnswerScope scope;
  EXPECT_TRUE(made() == (Defaults{2, 7, 0}));
  Use("TEST-CODE12");
  {
    // Suspends the open scope until the end of this block, so the container asks the current
    // panel.
    const qv::model::PanelAnswerScope::Outside outside;
    EXPECT_TRUE(made() == (Defaults{4, 0, 3})) << "outside the scope";
  }
  // The scope is active again and already holds TEST-RICH's answer, but the panel is part of the
  // key: the result is 4, 0, 3 and not the remembered 2, 7, 0.
  EXPECT_TRUE(made() == (Defaults{4, 0, 3})) << "the scope remembers each panel's answer apart";
  Use("TEST-RICH");
  EXPECT_TRUE(made() == (Defaults{2, 7, 0})) << "the scope's answer of the first panel";
}

TEST_F(PropStateTest, SameAppearanceAndCopy) {
  CTestObject a;
  CTestObject b;
  a.m_position = CRect(0, 0, 10, 10);
  // Same size at another place: the position of the owner must not count as appearance.
  b.m_position = CRect(5, 5, 15, 15);
  CDrawRectPropState x(&a, 0);
  CDrawRectPropState y(&b, 0);
  EXPECT_TRUE(x.IsSameAppearance(&y));
  y.SetText("different text");
  y.SetMode(4);
  EXPECT_TRUE(x.IsSameAppearance(&y));
  // The comparison reaches into the owners: the states are unchanged, yet a different corner
  // radius makes them look different. It is set back below, so the next check rests on the frame
  // alone.
  b.m_nCornerRadius = 4;  // both shapes are "Radius"
  EXPECT_FALSE(x.IsSameAppearance(&y));
  b.m_nCornerRadius = a.m_nCornerRadius;
  y.SetFrameWidth(0);
  y.SetFrameColor(1);
  EXPECT_FALSE(x.IsSameAppearance(&y));  // frame widths differ
  x.SetFrameWidth(0);
  EXPECT_TRUE(x.IsSameAppearance(&y));  // frame colours do not count without a frame

  // These values are set on y to differ from x, so the copy shows which of them it takes over and
  // which it leaves alone.
  y.SetStyleName("Metal");
  y.SetTranslucency(20);
  y.SetExtraColor(5);
  y.SetIndirectTextFlag(1);
  x.CopyFromObject(&y);
  EXPECT_EQ(x.GetThemeStyleName(), "Metal");
  EXPECT_EQ(x.GetTranslucency(), 20);
  EXPECT_EQ(x.GetExtraColor(), 0xFFFFFFu);  // not copied
  EXPECT_EQ(x.GetIndirectTextFlag(), 0);    // not copied
  EXPECT_EQ(x.GetMode(), -1);               // not copied
}

// ---- The state list ---------------------------------------------------------------

CDrawRectPropState* StateOfMode(int mode) {
  // Allocated with new, because a list deletes the states it holds. The caller has to hand the
  // result to a list or delete it.
  auto* s = new CDrawRectPropState(nullptr, 0);
  s->SetMode(mode);
  return s;
}

TEST_F(PropStateTest, StateListKeepsModesInOrder) {
  CDrawObjPropStateList list(0);
  EXPECT_EQ(list.FindState(0), nullptr);
  EXPECT_EQ(list.GetFirstState(), nullptr);
  EXPECT_EQ(list.DeleteAll(), 0);
  CDrawRectPropState* two = StateOfMode(2);
  CDrawRectPropState* zero = StateOfMode(0);
  CDrawRectPropState* oneA = StateOfMode(1);
  CDrawRectPropState* oneB = StateOfMode(1);
  // Added in the order 2, 0, 1, 1 and kept as 0, 1, 1, 2. States of equal mode stay in the order
  // they arrived, so oneA comes before oneB and is the one FindState(1) answers.
  for (CDrawRectPropState* s : {two, zero, oneA, oneB}) EXPECT_EQ(list.AddState(s), 1);
  EXPECT_EQ(list.AddState(nullptr), 0);
  EXPECT_EQ(list.GetStateAt(0), zero);
  EXPECT_EQ(list.GetStateAt(1), oneA);
  EXPECT_EQ(list.GetStateAt(2), oneB);
  EXPECT_EQ(list.GetStateAt(3), two);
  EXPECT_EQ(list.GetStateAt(4), nullptr);
  EXPECT_EQ(list.FindState(1), oneA);
  EXPECT_EQ(list.FindState(7), nullptr);

  // Key 0 answers the head whatever its mode.
  CDrawObjPropStateList other(1);
  CDrawRectPropState* five = StateOfMode(5);
  other.AddState(five);
  EXPECT_EQ(other.FindState(0), five);
  // A list of one state has no next state, even right after the first.
  EXPECT_EQ(other.GetFirstState(), five);
  EXPECT_EQ(other.GetNextState(), nullptr);

  // The list keeps the place of the walk itself: GetFirstState starts it and GetNextState moves on
  // until it answers null.
  EXPECT_EQ(list.GetFirstState(), zero);
  EXPECT_EQ(list.GetNextState(), oneA);
  EXPECT_EQ(list.GetNextState(), oneB);
  EXPECT_EQ(list.GetNextState(), two);
  EXPECT_EQ(list.GetNextState(), nullptr);

  // Detach hands the state back; remove deletes the first of its mode.
  CDrawRectPropState key1(nullptr, 0);
  key1.SetMode(1);
  // Takes oneA, the first of mode 1, out without deleting it. Ownership returns to the caller,
  // hence the delete that follows.
  EXPECT_EQ(list.DetachState(&key1), 1);
  delete oneA;
  EXPECT_EQ(list.RemoveState(&key1), 1);  // deletes oneB
  // RemoveState answers 1 whether or not something was deleted, so its result cannot tell if the
  // mode existed; DetachState answers 0 in that case. Null is refused with 0.
  EXPECT_EQ(list.RemoveState(&key1), 1);  // none left: still 1
  EXPECT_EQ(list.DetachState(&key1), 0);
  EXPECT_EQ(list.RemoveState(nullptr), 0);
  EXPECT_EQ(list.GetCount(), 2);
  // Deletes the two states left, of modes 0 and 2, and answers 1; on the empty list above the
  // answer was 0.
  EXPECT_EQ(list.DeleteAll(), 1);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(PropStateTest, ObjectStateOperations) {
  CTestObject o;
  EXPECT_FALSE(o.AddPropState(0));  // key 0 is taken
  EXPECT_TRUE(o.AddPropState(1));
  EXPECT_EQ(o.m_nInactiveStateCount, 2);
  o.GetInactiveStateList()->AddState(StateOfMode(1));
  o.GetInactiveStateList()->AddState(StateOfMode(2));
  // The states above went straight into the list, past the object's own methods, so the count is
  // set by hand.
  o.m_nInactiveStateCount = 3;
  o.SelectInactiveState(2);
  // The key -1 stands for the state chosen with SelectInactiveState.
  EXPECT_EQ(o.GetInactivePropState(-1)->GetMode(), 2);
  EXPECT_TRUE(o.RemovePropState(2));
  EXPECT_EQ(o.GetInactivePropState(-1), nullptr);  // the current state went with it
  EXPECT_FALSE(o.RemovePropState(9));
  // Clears the extra states down to one and brings the count back in line with the list.
  EXPECT_TRUE(o.RemoveExtraPropStates());
  EXPECT_EQ(o.GetInactiveStateList()->GetCount(), 1);
  EXPECT_EQ(o.m_nInactiveStateCount, 1);

  // Highlighted lists exist only when the object class makes them.
  EXPECT_FALSE(o.CanAddHighlightedInactiveState(1));
  EXPECT_FALSE(o.RemoveHighlightedInactiveStates());
  // The object takes ownership of the list. From here a highlighted state can be added, though the
  // list is still empty and there is nothing to remove.
  o.SetHighlightedInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  EXPECT_TRUE(o.CanAddHighlightedInactiveState(1));
  EXPECT_FALSE(o.RemoveHighlightedInactiveStates());  // empty
  o.GetHighlightedInactiveStateList()->AddState(StateOfMode(0));
  o.GetHighlightedInactiveStateList()->AddState(StateOfMode(1));
  // Mode 1 is now taken, so a second one is refused.
  EXPECT_FALSE(o.CanAddHighlightedInactiveState(1));
  EXPECT_TRUE(o.RemoveHighlightedInactiveState(1));
  EXPECT_FALSE(o.RemoveHighlightedInactiveState(1));
  // Mode 0 is still in the list after the single removal, so there is something to remove and the
  // answer is true.
  EXPECT_TRUE(o.RemoveHighlightedInactiveStates());
}

}  // namespace
