// The tagged object record against its table, and byte fixtures of the
// object records written from the tables.
#include "objrecord_support.h"
#include "test_page.h"

namespace {

// A project of a panel, as the archive a record is read from names it.
class PanelProject : public CObject, public modeltest::CTestProject {
 public:
  explicit PanelProject(const char* panel) { panelType = panel; }
};

TEST_F(ObjectRecordTest, TaggedRecordWritesTheFieldsItsCountAnnounces) {
  const auto table = TaggedTable();
  for (int v : {2300, 2400, 2502, 3002, 3100, 3710, 3711, 6202}) {
    SCOPED_TRACE(v);
    qvtest::WriteAs(v);
    CTestObject source;
    for (const auto& f : table) f.set(source);
    const auto written = Store([&](CArchive& ar) { source.SerializeTaggedFormat(ar); });
    const auto expected =
        Store([&](CArchive& ar) { WriteTaggedLevel(ar, WithVersion(table, v), TaggedObjectCount(v)); });
    EXPECT_EQ(Hex(written), Hex(expected));
    EXPECT_EQ(source.GetObjectFileVersion(), v);
  }
}

TEST_F(ObjectRecordTest, TaggedRecordReadsUpToItsStoredCount) {
  const auto table = TaggedTable();
  // Checkpoints, counts between them (which stop at the count instead of
  // reading past the record), no count (every field) and a later program's
  // record with three more fields.
  for (int count : {10, 11, 12, 13, 15, 18, 21, 0, 24}) {
    SCOPED_TRACE(count);
    const int surplus = count > 21 ? count - 21 : 0;
    const auto bytes = Store([&](CArchive& ar) { WriteTaggedLevel(ar, WithVersion(table, 6202), count, surplus); });
    CTestObject read;
    CTestObject fresh;
    CTestObject probe;
    read.m_bShowsActive = 0;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.SerializeTaggedFormat(ar); }), 0u);
    const int present = count <= 0 ? 20 : std::min(count, 21) - 1;  // fields after the count
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
      const bool isPresent = i + 1 < present;
      table[i].set(probe);
      EXPECT_EQ(table[i].get(read), isPresent ? table[i].get(probe) : table[i].get(fresh)) << table[i].bytes.name;
    }
    // Only a complete record hands the stored activity to the shows-active flag.
    EXPECT_EQ(read.m_bShowsActive, present == 20 ? 1 : 0);
  }
}

TEST_F(ObjectRecordTest, TaggedRecordsOfOldFilesAreRepaired) {
  auto table = TaggedTable();
  // shape 3, corner radius 5, aliased 0
  table[5] = TAG_INT("shape", WriteTaggedCount, m_nShape, 3);
  table[11] = TAG_INT("aliased flag", WriteTaggedLong, m_bAliased, 0);
  table[12] = TAG_INT("corner radius index", WriteTaggedCount, m_nCornerRadius, 5);
  struct Case {
    int version;
    const char* panel;  // the panel of the project the record is read into, or no project
    int aliased;
    int radius;
  };
  const Case cases[] = {{3050, nullptr, 1, 2},     {3117, "VELKOR", 0, 5},    {3117, "ZLT-500C", 0, 5},
                        {3117, "TEST-RICH", 0, 2}, {3118, "TEST-RICH", 0, 5}, {3117, nullptr, 0, 5},
                        {3117, "", 0, 5}};
  for (const Case& c : cases) {
    PanelProject project(c.panel ? c.panel : "");
    const auto bytes = Store([&](CArchive& ar) { WriteTaggedLevel(ar, WithVersion(table, c.version), 21); });
    CTestObject read;
    Load(bytes, [&](CArchive& ar) {
      if (c.panel) ar.m_pDocument = &project;
      read.SerializeTaggedFormat(ar);
    });
    EXPECT_EQ(read.m_bAliased, c.aliased) << c.version;
    EXPECT_EQ(read.m_nCornerRadius, c.radius) << c.version << " " << (c.panel ? c.panel : "none");
  }
  // A record that ends at 12 runs neither repair.
  PanelProject rich("TEST-RICH");
  const auto bytes = Store([&](CArchive& ar) { WriteTaggedLevel(ar, WithVersion(table, 3050), 12); });
  CTestObject read;
  read.m_nCornerRadius = 4;
  Load(bytes, [&](CArchive& ar) {
    ar.m_pDocument = &rich;
    read.SerializeTaggedFormat(ar);
  });
  EXPECT_EQ(read.m_bAliased, 0);
  EXPECT_EQ(read.m_nCornerRadius, 4);
}

// Two projects of different panels open at once: an old record read into
// each is repaired by that project's own panel, whichever was opened last.
TEST_F(ObjectRecordTest, AnOldTaggedRecordIsRepairedByThePanelOfTheProjectItIsReadInto) {
  auto table = TaggedTable();
  table[12] = TAG_INT("corner radius index", WriteTaggedCount, m_nCornerRadius, 5);
  const auto bytes = Store([&](CArchive& ar) { WriteTaggedLevel(ar, WithVersion(table, 3117), 21); });
  PanelProject keeps("VELKOR");
  PanelProject resets("TEST-RICH");
  for (PanelProject* project : {&keeps, &resets, &keeps}) {
    CTestObject read;
    Load(bytes, [&](CArchive& ar) {
      ar.m_pDocument = project;
      read.SerializeTaggedFormat(ar);
    });
    EXPECT_EQ(read.m_nCornerRadius, project == &keeps ? 5 : 2) << project->GetPanelType().GetString();
  }
}

// The corner radius index is 0 to 5, an index into the radius table: a
// value outside it is never written, and a record holding one reads as the
// default index 2 (in both forms), so no drawing or compile indexes the
// table with it.
TEST_F(ObjectRecordTest, ACornerRadiusIndexOutOfItsRangeIsNeitherWrittenNorKept) {
  qvtest::WriteAs(6202);
  struct Case {
    int stored;
    int read;
  };
  for (const Case& c : {Case{0, 0}, Case{5, 5}, Case{6, 2}, Case{8, 2}, Case{-1, 2}, Case{1000000, 2}}) {
    SCOPED_TRACE(c.stored);
    CTestObject source;
    source.m_nCornerRadius = c.stored;
    // Current form: what is written is in range.
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { source.SerializeCurrentFormat(ar); });
    CTestObject read;
    Load(bytes, [&](CArchive& ar) { read.SerializeCurrentFormat(ar); });
    EXPECT_EQ(read.m_nCornerRadius, c.read);
    // Byte for byte: the record holds the index in range.
    auto inRange = CurrentTable();
    for (auto& f : inRange)
      if (f.name == "corner radius index") f.bytes = [index = c.read](CArchive& ar) { ar << index; };
    CTestObject full;
    SetAll(inRange, full);
    full.m_nCornerRadius = c.stored;
    EXPECT_EQ(Hex(Store([&](CArchive& ar) { full.SerializeCurrentFormat(ar); })),
              Hex(BuildRecord(inRange, 6202, true)));
    // A record that holds the value all the same (written by another
    // program) reads as the default.
    auto table = CurrentTable();
    for (auto& f : table)
      if (f.name == "corner radius index") f.bytes = [stored = c.stored](CArchive& ar) { ar << stored; };
    CTestObject fromTable;
    EXPECT_EQ(Load(BuildRecord(table, 6202, false), [&](CArchive& ar) { fromTable.SerializeCurrentFormat(ar); }), 0u);
    EXPECT_EQ(fromTable.m_nCornerRadius, c.read);
    // Tagged form.
    auto tagged = TaggedTable();
    ASSERT_EQ(tagged[12].bytes.name, "corner radius index");
    tagged[12].bytes.bytes = [stored = c.stored](CArchive& ar) { qv::WriteTaggedCount(ar, stored); };
    const auto taggedBytes = Store([&](CArchive& ar) { WriteTaggedLevel(ar, WithVersion(tagged, 6202), 21); });
    CTestObject taggedRead;
    Load(taggedBytes, [&](CArchive& ar) { taggedRead.SerializeTaggedFormat(ar); });
    EXPECT_EQ(taggedRead.m_nCornerRadius, c.read);
    const std::vector<BYTE> taggedWritten = Store([&](CArchive& ar) { source.SerializeTaggedFormat(ar); });
    CTestObject taggedBack;
    Load(taggedWritten, [&](CArchive& ar) { taggedBack.SerializeTaggedFormat(ar); });
    EXPECT_EQ(taggedBack.m_nCornerRadius, c.read);
    auto taggedInRange = TaggedTable();
    taggedInRange[12].bytes.bytes = [index = c.read](CArchive& ar) { qv::WriteTaggedCount(ar, index); };
    CTestObject taggedFull;
    for (const auto& f : taggedInRange) f.set(taggedFull);
    taggedFull.m_nCornerRadius = c.stored;
    EXPECT_EQ(Hex(Store([&](CArchive& ar) { taggedFull.SerializeTaggedFormat(ar); })),
              Hex(Store([&](CArchive& ar) { WriteTaggedLevel(ar, WithVersion(taggedInRange, 6202), 21); })));
    // The pixels always come from the table.
    source.m_nShape = 3;
    EXPECT_GE(source.GetCornerRadiusPixels(), 0);
  }
}

// ---- Byte fixtures, written from the tables ------------------------------------

// The test object: position (1,2,3,4), main join 12 "Go", one group 7 "G";
// its states carry the rich panel's defaults (face and frame 0xC0C0C0,
// frame width 1).
void MakeFixtureObject(CTestObject& o) {
  o.m_position = CRect(1, 2, 3, 4);
  o.SetMainJoin(12);
  o.m_mainJoin.SetName("Go");
  o.m_groupIds.Add(7);
  o.m_groupNames.Add("G");
}

const char* const kLegacyFixture =
    "3A 18 00 00"                                       // file version 6202
    " 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"  // position
    " 01 00 00 00"                                      // legacy option word
    " 0C 00 00 00 02 'Go'"                              // main join number and name
    " 00 00 00 00"                                      // shows-active flag
    " 00 00 00 00 C0 C0 C0 00 00 00 00 00 00 00"        // active brush and face colour flag
    " 00 00 00 00 C0 C0 C0 00 00 00 00 00 00 00"        // inactive brush and face colour flag
    " 00 00 00 00 00 00 00 00"                          // page size
    " 00 00 00 00"                                      // legacy option word 2
    " 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"  // index and edit type, M, F, N
    " 00 00"                                            // extra texts A and F
    " 01 00 00 00 07 00 00 00 01 'G'"                   // groups
    " 00 00 00 00"                                      // anchor flags
    " 00 00 00 00";                                     // option value P

const char* const kCurrentFixture =
    "3A 18 00 00"
    " 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"  // position
    " 03 00 00 00 00 00 00 00"                          // shape "Radius", style
    " 00 00 00 00 00 00 00 00"                          // shows-active, panel-described join
    " 0C 00 00 00 02 'Go'"                              // main join
    " 01 00 00 00"                                      // synchronized states
    " 00 00 00 00 00 00 00 00"                          // mode joins
    " 00 00 00 00 00 00 00 00"                          // current keys
    " 01 00 00 00 01 00 00 00"                          // state counts
    " 00 00"                                            // description, project file path
    " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"  // option A, locked, B, C
    " 04 'None' 00"                                     // theme style name, extra text B
    " FF 00 00 00"                                      // simulation mode
    " 00 00 00 00 00 00 00 00 02 00 00 00"              // option I, aliased, corner radius
    " 00 00 00 00 00 00"                                // extra G, object name, script child
    " 00 00"                                            // extra C, D
    " 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"  // J, K, touch index, L
    " 00 00 00 00 00 00 00 00 00 00 00 00"              // highlighted keys and flag
    " 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"  // index and edit type, M, F, N
    " 00 00"                                            // extra A, F
    " 01 00 00 00 07 00 00 00 01 'G'"                   // groups
    " 00 00 00 00 00"                                   // option O, extra E
    " 00 00 00 00";                                     // anchor flags

const char* const kTaggedFixture =
    "06 00 00 00 15 00 00 00"   // field count 21
    " 09 00 00 00 3A 18 00 00"  // version
    " 0A 00 00 00 00 00 00 00"  // default-effect flag
    " 0B 00 00 00 04 'None'"    // theme style name
    " 0A 00 00 00 00 00 00 00"  // runtime value 1
    " 0A 00 00 00 00 00 00 00"  // option value D
    " 0A 00 00 00 01 00 00 00"  // synchronized states
    " 06 00 00 00 03 00 00 00"  // shape
    " 06 00 00 00 00 00 00 00"  // style
    " 0B 00 00 00 00"           // description
    " 06 00 00 00 FF 00 00 00"  // simulation mode
    " 0A 00 00 00 01 00 00 00"  // runtime value 2
    " 0A 00 00 00 00 00 00 00"  // option value I
    " 0A 00 00 00 00 00 00 00"  // aliased flag
    " 06 00 00 00 02 00 00 00"  // corner radius index
    " 06 00 00 00 00 00 00 00"  // anchor flags
    " 06 00 00 00 00 00 00 00"  // option value M
    " 0A 00 00 00 00 00 00 00"  // option value F
    " 0A 00 00 00 01 00 00 00"  // option value N
    " 0B 00 00 00 00"           // extra text A
    " 0B 00 00 00 00";          // extra text F

const char* const kRectTail =
    " 01 00"         // frame width of the first inactive state
    " C0 C0 C0 00"   // its frame colour
    " C0 C0 C0 00";  // the first active state's frame colour

TEST_F(ObjectRecordTest, FixturesOfTheThreeFormsOfTheObjectAndTheRectangle) {
  CTestObject o;
  MakeFixtureObject(o);
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { o.CDrawObj::Serialize(ar); })), Hex(Bytes(kLegacyFixture)));
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { o.CDrawRect::Serialize(ar); })),
            Hex(Bytes(std::string(kLegacyFixture) + kRectTail)));
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { o.SerializeCurrentFormat(ar); })), Hex(Bytes(kCurrentFixture)));
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { o.SerializeTaggedFormat(ar); })), Hex(Bytes(kTaggedFixture)));
  // The rectangle's current and tagged forms are the object's.
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { o.CDrawRect::SerializeCurrentFormat(ar); })), Hex(Bytes(kCurrentFixture)));
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { o.CDrawRect::SerializeTaggedFormat(ar); })), Hex(Bytes(kTaggedFixture)));

  // The fixtures read back into the same object.
  for (const char* fixture : {kCurrentFixture, kTaggedFixture}) {
    CTestObject read;
    const bool tagged = fixture == kTaggedFixture;
    EXPECT_EQ(Load(Bytes(fixture),
                   [&](CArchive& ar) { tagged ? read.SerializeTaggedFormat(ar) : read.SerializeCurrentFormat(ar); }),
              0u);
    EXPECT_EQ(read.m_nShape, 3);
    EXPECT_EQ(read.m_strThemeStyle, "None");
  }
  CTestObject read;
  EXPECT_EQ(Load(Bytes(std::string(kLegacyFixture) + kRectTail), [&](CArchive& ar) { read.CDrawRect::Serialize(ar); }),
            0u);
  EXPECT_EQ(RectText(read.m_position), "1,2,3,4");
  EXPECT_EQ(read.m_mainJoin.GetName(), "Go");
  EXPECT_EQ(read.m_groupNames[0], "G");
}

TEST_F(ObjectRecordTest, RectangleTailGivesBothStatesTheFrameWidthZeroExtended) {
  CTestObject source;
  source.Inactive()->SetFrameWidth(0xFFFF);
  source.Inactive()->SetFrameColor(0x010203);
  source.Active()->SetFrameWidth(3);
  source.Active()->SetFrameColor(0x040506);
  const auto bytes = Store([&](CArchive& ar) { source.CDrawRect::Serialize(ar); });
  CTestObject read;
  read.Inactive()->SetFrameColorFlag(7);
  read.Active()->SetFrameColorFlag(8);
  Load(bytes, [&](CArchive& ar) { read.CDrawRect::Serialize(ar); });
  EXPECT_EQ(read.Inactive()->GetFrameWidth(), 65535);
  EXPECT_EQ(read.Active()->GetFrameWidth(), 65535);
  EXPECT_EQ(read.Inactive()->GetFrameColor(), 0x010203u);
  EXPECT_EQ(read.Active()->GetFrameColor(), 0x040506u);
  EXPECT_EQ(read.Inactive()->GetFrameColorFlag(), 0);
  EXPECT_EQ(read.Active()->GetFrameColorFlag(), 0);
}

TEST_F(ObjectRecordTest, ShowsActiveIsClearedForAnObjectWithoutActiveState) {
  CTestObject source;
  source.m_bShowsActive = 1;
  const auto bytes = Store([&](CArchive& ar) { source.SerializeCurrentFormat(ar); });
  Use("TEST-NOACTIVE");
  CTestObject read;
  Load(bytes, [&](CArchive& ar) { read.SerializeCurrentFormat(ar); });
  EXPECT_EQ(read.m_bShowsActive, 0);
  EXPECT_EQ(read.m_bSavedShowsActive, 1);
}

TEST_F(ObjectRecordTest, TruncatedRecordsEndWithAnArchiveErrorAndAreRecorded) {
  CTestObject source;
  MakeFixtureObject(source);
  struct Form3 {
    const char* name;
    std::function<void(CTestObject&, CArchive&)> run;
  };
  const Form3 forms[] = {
      {"legacy", [](CTestObject& o, CArchive& ar) { o.CDrawRect::Serialize(ar); }},
      {"current", [](CTestObject& o, CArchive& ar) { o.SerializeCurrentFormat(ar); }},
      {"tagged", [](CTestObject& o, CArchive& ar) { o.SerializeTaggedFormat(ar); }},
  };
  for (const auto& form : forms) {
    const auto bytes = Store([&](CArchive& ar) { form.run(source, ar); });
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
      CTestObject read;
      const ReadOutcome outcome = ReadWithOutcome(part, [&](CArchive& ar) { form.run(read, ar); });
      EXPECT_EQ(outcome.cause, CArchiveException::endOfFile) << form.name << " cut at " << cut;
      EXPECT_TRUE(outcome.noted) << form.name << " cut at " << cut;
      // The legacy form notes the archive's message; the other forms note
      // the failure alone.
      if (std::string(form.name) == "legacy") {
        EXPECT_FALSE(outcome.message.empty()) << "cut at " << cut;
      }
    }
  }
  // Records show nothing: whoever opened the archive reports the failure.
  EXPECT_TRUE(messages.empty());
}

}  // namespace
