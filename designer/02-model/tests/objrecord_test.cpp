// The object records: legacy field list, current field list, the tagged
// record and the rectangle's legacy tail, each against its field table for
// every version boundary, plus byte fixtures written from the tables.
#include "qvdocument/prjdoc.h"
#include "objrecord_support.h"

namespace {

TEST_F(ObjectRecordTest, LegacyFieldListMatchesItsTableAtEveryVersion) {
  const Table<CTestObject> table = LegacyTable();
  for (int v : kLegacyVersions) {
    SCOPED_TRACE(v);
    // Writing at that build number gives exactly the table's bytes.
    qvtest::WriteAs(v);
    CTestObject source;
    SetAll(table, source);
    const std::vector<BYTE> written = Store([&](CArchive& ar) { source.CDrawObj::Serialize(ar); });
    EXPECT_EQ(Hex(written), Hex(BuildRecord(table, v, true)));
    // Reading a record of that version takes the fields it holds and
    // leaves the others at their defaults.
    CTestObject read;
    CTestObject fresh;
    CTestObject probe;
    EXPECT_EQ(Load(BuildRecord(table, v, false), [&](CArchive& ar) { read.CDrawObj::Serialize(ar); }), 0u);
    ExpectFields(table, v, read, fresh, probe);
    EXPECT_EQ(read.GetObjectFileVersion(), v);
    EXPECT_EQ(read.m_bSavedShowsActive, 1);
  }
}

TEST_F(ObjectRecordTest, CurrentFieldListMatchesItsTableAtEveryVersion) {
  const Table<CTestObject> table = CurrentTable();
  for (int v : kCurrentVersions) {
    SCOPED_TRACE(v);
    qvtest::WriteAs(v);
    CTestObject source;
    SetAll(table, source);
    const std::vector<BYTE> written = Store([&](CArchive& ar) { source.SerializeCurrentFormat(ar); });
    EXPECT_EQ(Hex(written), Hex(BuildRecord(table, v, true)));

    CTestObject read;
    CTestObject fresh;
    CTestObject probe;
    EXPECT_EQ(Load(BuildRecord(table, v, false), [&](CArchive& ar) { read.SerializeCurrentFormat(ar); }), 0u);
    ExpectFields(table, v, read, fresh, probe, {"simulation mode", "aliased flag"});
    // The simulation mode is reset after it is read (or would have been).
    EXPECT_EQ(read.m_nSimulationMode, 255);
    // Records older than 3100 draw their texts without anti-aliasing.
    EXPECT_EQ(read.m_bAliased, 1);
    EXPECT_EQ(read.m_bSavedShowsActive, 1);
    EXPECT_EQ(read.GetObjectFileVersion(), v);
  }
}

TEST_F(ObjectRecordTest, CurrentFormatOfAnOldRecordReadsIntoTodaysDefaults) {
  // A record of version 2305 lacks fields 18 to 27.
  const Table<CTestObject> table = CurrentTable();
  CTestObject probe;
  SetAll(table, probe);
  probe.m_nShape = 3;  // "Radius"
  qvtest::WriteAs(2305);
  const std::vector<BYTE> bytes = Store([&](CArchive& ar) { probe.SerializeCurrentFormat(ar); });
  CTestObject read;
  read.m_nCornerRadius = 5;
  Load(bytes, [&](CArchive& ar) { read.SerializeCurrentFormat(ar); });
  EXPECT_EQ(read.m_nOptionA, 1);
  EXPECT_EQ(read.m_bLocked, 0);
  EXPECT_EQ(read.m_strThemeStyle, "None");
  EXPECT_EQ(read.m_nSimulationMode, 255);
  EXPECT_EQ(read.m_bAliased, 1);
  EXPECT_EQ(read.m_nCornerRadius, 2);
}

TEST_F(ObjectRecordTest, CurrentFormatWrittenUnderAnOlderVersionReadsBackAsWritten) {
  // Every version around the gates of option values, theme style,
  // simulation mode and anti-aliasing: what is written is read whole.
  for (int v : {2305, 2306, 2307, 2399, 2400, 2501, 2502, 3099, 3100}) {
    SCOPED_TRACE(v);
    qvtest::WriteAs(v);
    CTestObject source;
    source.m_nOptionA = 7;
    source.m_bLocked = 1;
    source.m_strThemeStyle = "Metal";
    source.m_nCornerRadius = 4;
    source.m_strDescription = "after the gated fields";
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { source.SerializeCurrentFormat(ar); });
    CTestObject read;
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.SerializeCurrentFormat(ar); }), 0u);  // nothing left over
    EXPECT_EQ(read.m_strDescription, "after the gated fields");
    EXPECT_EQ(read.m_nOptionA, v >= 2306 ? 7 : 1);
    EXPECT_EQ(read.m_bLocked, v >= 2306 ? 1 : 0);
    EXPECT_EQ(read.m_strThemeStyle, v >= 2400 ? "Metal" : "None");
    EXPECT_EQ(read.m_nCornerRadius, v >= 3100 ? 4 : 2);
  }
}

TEST_F(ObjectRecordTest, OptionValueLOfRecordsBefore4020BecomesOne) {
  for (int v : {4019, 4020}) {
    qvtest::WriteAs(v);
    CTestObject source;
    source.m_nOptionL = 0;
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { source.SerializeCurrentFormat(ar); });
    CTestObject read;
    Load(bytes, [&](CArchive& ar) { read.SerializeCurrentFormat(ar); });
    EXPECT_EQ(read.m_nOptionL, v == 4019 ? 1 : 0) << v;
  }
}

TEST_F(ObjectRecordTest, CornerRadiusOfOldRecordsFollowsTheDocumentsPanelType) {
  struct Case {
    int version;
    const char* panel;
    int expected;
  };
  const Case cases[] = {{3117, "VELKOR", 5},
                        {3117, "QLT-5000", 5},
                        {3117, "ZLT-500C", 2},
                        {3117, "TEST-RICH", 2},
                        {3118, "TEST-RICH", 5}};
  for (const Case& c : cases) {
    qvtest::WriteAs(c.version);
    CTestObject source;
    source.m_nCornerRadius = 5;
    const std::vector<BYTE> bytes = Store([&](CArchive& ar) { source.SerializeCurrentFormat(ar); });
    CPrjDoc doc;
    doc.SetPanelType(c.panel);
    CTestObject read;
    Load(bytes, [&](CArchive& ar) {
      ar.m_pDocument = &doc;
      read.SerializeCurrentFormat(ar);
    });
    EXPECT_EQ(read.m_nCornerRadius, c.expected) << c.version << " " << c.panel;
  }
  // Without a document nothing is repaired.
  qvtest::WriteAs(3117);
  CTestObject source;
  source.m_nCornerRadius = 5;
  const std::vector<BYTE> bytes = Store([&](CArchive& ar) { source.SerializeCurrentFormat(ar); });
  CTestObject read;
  Load(bytes, [&](CArchive& ar) { read.SerializeCurrentFormat(ar); });
  EXPECT_EQ(read.m_nCornerRadius, 5);
}

TEST_F(ObjectRecordTest, WritingTakesTheDocumentsProjectPath) {
  CPrjDoc doc;
  doc.SetPathName("/p/Lobby.qvp");
  CPrjItem page(&doc);
  CTestObject onPage;
  onPage.SetPageItem(&page);
  onPage.m_strProjectFilePath = "old";
  // An archive without a document is given the object's page document.
  Store([&](CArchive& ar) {
    onPage.SerializeCurrentFormat(ar);
    EXPECT_EQ(ar.m_pDocument, &doc);
  });
  EXPECT_EQ(onPage.m_strProjectFilePath, "/p/Lobby.qvp");
  // An object without a page leaves the archive without one and keeps its path.
  CTestObject loose;
  loose.m_strProjectFilePath = "kept";
  Store([&](CArchive& ar) {
    loose.SerializeCurrentFormat(ar);
    EXPECT_EQ(ar.m_pDocument, nullptr);
  });
  EXPECT_EQ(loose.m_strProjectFilePath, "kept");
}

// The records of one archive follow its document as it changes between
// them: each object takes the path of the project in force when it is
// written, and a document that is no project leaves the object's own.
TEST_F(ObjectRecordTest, EachRecordTakesThePathOfTheDocumentItIsWrittenUnder) {
  CPrjDoc lobby;
  lobby.SetPathName("/p/Lobby.qvp");
  CPrjDoc hall;
  hall.SetPathName("/p/Hall.qvp");
  CTestObject notAProject;
  CObject* const documents[] = {&lobby, &hall, &hall, &notAProject, nullptr, &lobby};
  const char* const expected[] = {"/p/Lobby.qvp", "/p/Hall.qvp", "/p/Hall.qvp", "own", "own", "/p/Lobby.qvp"};
  CTestObject objects[std::size(documents)];
  Store([&](CArchive& ar) {
    for (size_t i = 0; i < std::size(documents); ++i) {
      objects[i].m_strProjectFilePath = "own";
      ar.m_pDocument = documents[i];
      objects[i].SerializeCurrentFormat(ar);
    }
  });
  for (size_t i = 0; i < std::size(documents); ++i) EXPECT_EQ(objects[i].m_strProjectFilePath, expected[i]) << i;
}

TEST_F(ObjectRecordTest, GroupCountZeroKeepsTheGroupsAnObjectHas) {
  CTestObject source;
  const std::vector<BYTE> bytes = Store([&](CArchive& ar) { source.SerializeGroups(ar); });
  EXPECT_EQ(Hex(bytes), "00 00 00 00");
  CTestObject read;
  read.m_groupIds.Add(9);
  read.m_groupNames.Add("nine");
  Load(bytes, [&](CArchive& ar) { read.SerializeGroups(ar); });
  EXPECT_EQ(read.m_groupIds.GetSize(), 1);
  EXPECT_EQ(read.m_groupNames[0], "nine");
}

TEST_F(ObjectRecordTest, AGroupCountBeyondTheRecordIsAnArchiveError) {
  CTestObject read;
  const std::vector<BYTE> bytes = Bytes("FF FF FF 7F 01 00 00 00");
  EXPECT_EQ(LoadError(bytes, [&](CArchive& ar) { read.SerializeGroups(ar); }), CArchiveException::endOfFile);
  EXPECT_EQ(read.m_groupIds.GetSize(), 0);
}

}  // namespace
