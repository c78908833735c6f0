// The object records: legacy field list, current field list, the tagged
// record and the rectangle's legacy tail, each against its field table for
// every version boundary, plus byte fixtures written from the tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "model_test_support.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawrect.h"
#include "record_tables.h"
#include "test_objects.h"

using namespace modeltest;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

using ObjField = Field<CTestObject>;

std::string GroupsText(const CTestObject& o) {
  std::string s;
  for (int id : o.m_groupIds) s += Str(id) + ",";
  s += "|";
  for (const CString& n : o.m_groupNames) s += std::string(n.GetString()) + ",";
  return s;
}

CDrawObjPropState* ActiveOf(const CTestObject& o) { return const_cast<CTestObject&>(o).Active(); }
CDrawObjPropState* InactiveOf(const CTestObject& o) { return const_cast<CTestObject&>(o).Inactive(); }

#define INT_FIELD(label, readGate, writeGate, member, value)                              \
  ObjField {                                                                              \
    label, readGate, writeGate, [](CArchive& ar) { ar << static_cast<int>(value); },      \
        [](CTestObject& o) { o.member = value; }, [](const CTestObject& o) { return Str(o.member); } \
  }
#define STR_FIELD(label, readGate, writeGate, member, value)                                       \
  ObjField {                                                                                       \
    label, readGate, writeGate, [](CArchive& ar) { ar << CString(value); },                        \
        [](CTestObject& o) { o.member = value; },                                                  \
        [](const CTestObject& o) { return std::string(o.member.GetString()); }                     \
  }

ObjField RectField() {
  return {"position", Always(), Always(), [](CArchive& ar) { ar << 11 << 22 << 133 << 144; },
          [](CTestObject& o) { o.m_position = CRect(11, 22, 133, 144); },
          [](const CTestObject& o) { return RectText(o.m_position); }};
}
ObjField JoinNumberField() {
  return {"main join number", Always(), Always(), [](CArchive& ar) { ar << 321; },
          [](CTestObject& o) { o.SetMainJoin(321); }, [](const CTestObject& o) { return Str(o.GetMainJoin()); }};
}
ObjField JoinNameField() {
  return {"main join name", Always(), Always(), [](CArchive& ar) { ar << CString("Lights"); },
          [](CTestObject& o) { o.m_mainJoin.SetName("Lights"); },
          [](const CTestObject& o) { return std::string(o.m_mainJoin.GetName().GetString()); }};
}
ObjField GroupsField(Gate gate) {
  return {"groups", gate, gate,
          [](CArchive& ar) { ar << 2 << 41 << 42 << CString("inner") << CString("outer"); },
          [](CTestObject& o) {
            o.m_groupIds.RemoveAll();
            o.m_groupNames.RemoveAll();
            o.m_groupIds.Add(41);
            o.m_groupIds.Add(42);
            o.m_groupNames.Add("inner");
            o.m_groupNames.Add("outer");
          },
          GroupsText};
}
ObjField Brush(const char* label, bool active, COLORREF color) {
  return {label, Always(), Always(), [color](CArchive& ar) { ar << 0 << static_cast<DWORD>(color) << 0; },
          [active, color](CTestObject& o) { (active ? o.Active() : o.Inactive())->SetFaceColor(color); },
          [active](const CTestObject& o) { return Str((active ? ActiveOf(o) : InactiveOf(o))->GetFaceColor()); }};
}
ObjField FaceFlag(const char* label, bool active, WORD flag) {
  return {label, Always(), Always(), [flag](CArchive& ar) { ar << flag; },
          [active, flag](CTestObject& o) { (active ? o.Active() : o.Inactive())->SetFaceColorFlag(flag); },
          [active](const CTestObject& o) { return Str((active ? ActiveOf(o) : InactiveOf(o))->GetFaceColorFlag()); }};
}

// The legacy field list (after the version).
Table<CTestObject> LegacyTable() {
  return {
      RectField(),
      INT_FIELD("legacy option word", Always(), Always(), m_nLegacyOption, 7),
      JoinNumberField(),
      JoinNameField(),
      INT_FIELD("shows-active flag", Always(), Always(), m_bShowsActive, 1),
      Brush("active brush", true, 0x112233),
      FaceFlag("active face flag", true, 4),
      Brush("inactive brush", false, 0x445566),
      FaceFlag("inactive face flag", false, 6),
      ObjField{"page size", Always(), Always(), [](CArchive& ar) { ar << 800 << 600; },
               [](CTestObject& o) { o.m_pageSize = CSize(800, 600); },
               [](const CTestObject& o) { return Str(o.m_pageSize.cx) + "x" + Str(o.m_pageSize.cy); }},
      INT_FIELD("legacy option word 2", Always(), Always(), m_nLegacyOption2, 8),
      INT_FIELD("object index and edit type", From(3802), From(3802), m_nIndexAndEditType, 0x00030002),
      INT_FIELD("option value M", From(3802), From(3802), m_nOptionM, 12),
      INT_FIELD("option value F", From(3802), From(3802), m_nOptionF, 13),
      INT_FIELD("option value N", From(3802), From(3802), m_nOptionN, 14),
      STR_FIELD("extra text A", From(3802), From(3802), m_strExtraA, "textA"),
      STR_FIELD("extra text F", From(3802), From(3802), m_strExtraF, "96x48"),
      GroupsField(From(4000)),
      INT_FIELD("anchor flags", From(4202), From(4202), m_nAnchorFlags, 0x15),
      INT_FIELD("option value P", FromOutsideGap(4303), FromOutsideGap(4303), m_nOptionP, 99),
  };
}

// The current field list (after the version).
Table<CTestObject> CurrentTable() {
  return {
      RectField(),
      INT_FIELD("shape", Always(), Always(), m_nShape, 1),
      INT_FIELD("style", Always(), Always(), m_nStyle, 2),
      INT_FIELD("shows-active flag", Always(), Always(), m_bShowsActive, 1),
      INT_FIELD("panel-described-join flag", Always(), Always(), m_bPanelDescribedJoin, 1),
      JoinNumberField(),
      JoinNameField(),
      INT_FIELD("synchronized-states flag", Always(), Always(), m_bSyncStates, 0),
      INT_FIELD("inactive mode join", Always(), Always(), m_nInactiveModeJoin, 31),
      INT_FIELD("active mode join", Always(), Always(), m_nActiveModeJoin, 32),
      INT_FIELD("current inactive key", Always(), Always(), m_nCurrentInactiveKey, 2),
      INT_FIELD("current active key", Always(), Always(), m_nCurrentActiveKey, 3),
      INT_FIELD("inactive state count", Always(), Always(), m_nInactiveStateCount, 4),
      INT_FIELD("active state count", Always(), Always(), m_nActiveStateCount, 5),
      STR_FIELD("description", Always(), Always(), m_strDescription, "desc"),
      STR_FIELD("project file path", Always(), Always(), m_strProjectFilePath, "C:\\P\\Demo.qvp"),
      INT_FIELD("option value A", From(2306), From(2306), m_nOptionA, 21),
      INT_FIELD("locked flag", From(2306), From(2306), m_bLocked, 1),
      INT_FIELD("option value B", From(2307), From(2307), m_nOptionB, 22),
      INT_FIELD("option value C", From(2307), From(2307), m_nOptionC, 23),
      STR_FIELD("theme style name", From(2400), From(2400), m_strThemeStyle, "Metal"),
      STR_FIELD("extra text B", From(2400), From(2400), m_strExtraB, "textB"),
      INT_FIELD("simulation mode", From(2502), From(2502), m_nSimulationMode, 2),
      INT_FIELD("option value I", From(3100), From(3100), m_nOptionI, 24),
      INT_FIELD("aliased flag", From(3100), From(3100), m_bAliased, 1),
      INT_FIELD("corner radius index", From(3100), From(3100), m_nCornerRadius, 4),
      STR_FIELD("extra text G", From(3700), From(3700), m_strExtraG, "textG"),
      STR_FIELD("object name", From(3700), From(3700), m_strObjectName, "Obj1"),
      INT_FIELD("script child flag", From(3700), From(3700), m_bScriptChild, 1),
      STR_FIELD("extra text C", From(3700), From(3700), m_strExtraC, "textC"),
      STR_FIELD("extra text D", From(3700), From(3700), m_strExtraD, "textD"),
      INT_FIELD("option value J", From(3700), From(3700), m_nOptionJ, 25),
      INT_FIELD("option value K", From(3700), From(3700), m_nOptionK, 26),
      INT_FIELD("touch index", From(3700), From(3700), m_nTouchIndex, 27),
      INT_FIELD("option value L", From(3700), From(3700), m_nOptionL, 28),
      INT_FIELD("current highlighted inactive key", From(3800), From(3800), m_nCurrentHighlightedInactiveKey, 6),
      INT_FIELD("current highlighted active key", From(3800), From(3800), m_nCurrentHighlightedActiveKey, 7),
      INT_FIELD("highlighted flag", From(3800), From(3800), m_bHighlighted, 1),
      INT_FIELD("object index and edit type", From(3802), From(3802), m_nIndexAndEditType, 0x00030002),
      INT_FIELD("option value M", From(3802), From(3802), m_nOptionM, 12),
      INT_FIELD("option value F", From(3802), From(3802), m_nOptionF, 13),
      INT_FIELD("option value N", From(3802), From(3802), m_nOptionN, 14),
      STR_FIELD("extra text A", From(3802), From(3802), m_strExtraA, "textA"),
      STR_FIELD("extra text F", From(3802), From(3802), m_strExtraF, "96x48"),
      GroupsField(From(4000)),
      INT_FIELD("option value O", From(4200), From(4200), m_nOptionO, 29),
      STR_FIELD("extra text E", From(4200), From(4200), m_strExtraE, "textE"),
      INT_FIELD("anchor flags", From(4203), From(4203), m_nAnchorFlags, 0x15),
  };
}

// Every version at which a field of the lists starts or stops.
const std::vector<int> kLegacyVersions = {2100, 3801, 3802, 3999, 4000, 4201, 4202, 4302, 4303,
                                          4999, 5000, 5002, 5004, 5005, 6202};
const std::vector<int> kCurrentVersions = {2200, 2305, 2306, 2307, 2399, 2400, 2501, 2502, 3099, 3100,
                                           3699, 3700, 3799, 3800, 3801, 3802, 3999, 4000, 4199, 4200,
                                           4202, 4203, 4303, 5002, 6202};

class ObjectRecordTest : public ModelTest {};

TEST_F(ObjectRecordTest, LegacyFieldListMatchesItsTableAtEveryVersion) {
  const Table<CTestObject> table = LegacyTable();
  for (int v : kLegacyVersions) {
    SCOPED_TRACE(v);
    // Writing at that build number gives exactly the table's bytes.
    GetQuorvelApp().SetArchiveVersion(v);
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
    GetQuorvelApp().SetArchiveVersion(v);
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
  GetQuorvelApp().SetArchiveVersion(2305);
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
    GetQuorvelApp().SetArchiveVersion(v);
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
    GetQuorvelApp().SetArchiveVersion(v);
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
  const Case cases[] = {{3117, "VELKOR", 5}, {3117, "QLT-5000", 5}, {3117, "ZLT-500C", 2},
                        {3117, "TEST-RICH", 2}, {3118, "TEST-RICH", 5}};
  for (const Case& c : cases) {
    GetQuorvelApp().SetArchiveVersion(c.version);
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
  GetQuorvelApp().SetArchiveVersion(3117);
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

// ---- The tagged record ------------------------------------------------------

struct TaggedObjField {
  TaggedField bytes;
  std::function<void(CTestObject&)> set;
  std::function<std::string(const CTestObject&)> get;
};

#define TAG_INT(label, writer, member, value)                                                   \
  TaggedObjField {                                                                              \
    {label, [](CArchive& ar) { qv::writer(ar, value); }}, [](CTestObject& o) { o.member = value; }, \
        [](const CTestObject& o) { return Str(o.member); }                                      \
  }
#define TAG_STR(label, member, value)                                                                  \
  TaggedObjField {                                                                                     \
    {label, [](CArchive& ar) { qv::WriteTaggedString(ar, CString(value)); }},                         \
        [](CTestObject& o) { o.member = value; }, [](const CTestObject& o) { return std::string(o.member.GetString()); } \
  }

// Entries 3 to 21 (entry 2, the version, is written by the test).
std::vector<TaggedObjField> TaggedTable() {
  return {
      TAG_INT("default-effect flag", WriteTaggedLong, m_bDefaultEffect, 1),
      TAG_STR("theme style name", m_strThemeStyle, "Metal"),
      TAG_INT("runtime value 1", WriteTaggedLong, m_nRuntime1, 3),
      TAG_INT("option value D", WriteTaggedLong, m_nOptionD, 1),
      TAG_INT("synchronized-states flag", WriteTaggedLong, m_bSyncStates, 0),
      TAG_INT("shape", WriteTaggedCount, m_nShape, 1),
      TAG_INT("style", WriteTaggedCount, m_nStyle, 2),
      TAG_STR("description", m_strDescription, "desc"),
      TAG_INT("simulation mode", WriteTaggedCount, m_nSimulationMode, 2),
      TAG_INT("runtime value 2", WriteTaggedLong, m_nRuntime2, 4),
      TAG_INT("option value I", WriteTaggedLong, m_nOptionI, 24),
      TAG_INT("aliased flag", WriteTaggedLong, m_bAliased, 1),
      TAG_INT("corner radius index", WriteTaggedCount, m_nCornerRadius, 4),
      TAG_INT("anchor flags", WriteTaggedCount, m_nAnchorFlags, 0x15),
      TAG_INT("option value M", WriteTaggedCount, m_nOptionM, 12),
      TAG_INT("option value F", WriteTaggedLong, m_nOptionF, 13),
      TAG_INT("option value N", WriteTaggedLong, m_nOptionN, 14),
      TAG_STR("extra text A", m_strExtraA, "textA"),
      TAG_STR("extra text F", m_strExtraF, "96x48"),
  };
}

std::vector<TaggedField> WithVersion(const std::vector<TaggedObjField>& table, int version) {
  std::vector<TaggedField> fields{{"version", [version](CArchive& ar) { qv::WriteTaggedVersion(ar, version); }}};
  for (const auto& f : table) fields.push_back(f.bytes);
  return fields;
}

// The field count of the record written by a program of that build number.
int TaggedObjectCount(int v) {
  if (v >= 3711) return 21;
  if (v >= 3100) return 15;
  if (v >= 3002) return 12;
  if (v >= 2502) return 11;
  if (v >= 2400) return 10;
  return 0;
}

TEST_F(ObjectRecordTest, TaggedRecordWritesTheFieldsItsCountAnnounces) {
  const auto table = TaggedTable();
  for (int v : {2300, 2400, 2502, 3002, 3100, 3710, 3711, 6202}) {
    SCOPED_TRACE(v);
    GetQuorvelApp().SetArchiveVersion(v);
    CTestObject source;
    for (const auto& f : table) f.set(source);
    const auto written = Store([&](CArchive& ar) { source.SerializeTaggedFormat(ar); });
    const auto expected = Store([&](CArchive& ar) { WriteTaggedLevel(ar, WithVersion(table, v), TaggedObjectCount(v)); });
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
    const char* model;  // the application's current panel model, or none
    int aliased;
    int radius;
  };
  const Case cases[] = {{3050, nullptr, 1, 2},    {3117, "VELKOR", 0, 5}, {3117, "ZLT-500C", 0, 5},
                        {3117, "TEST-RICH", 0, 2}, {3118, "TEST-RICH", 0, 5}, {3117, nullptr, 0, 5}};
  for (const Case& c : cases) {
    if (c.model)
      GetQuorvelApp().SetCurrentPanelModel(c.model);
    else
      GetQuorvelApp().ClearCurrentPanelModel();
    const auto bytes = Store([&](CArchive& ar) { WriteTaggedLevel(ar, WithVersion(table, c.version), 21); });
    CTestObject read;
    Load(bytes, [&](CArchive& ar) { read.SerializeTaggedFormat(ar); });
    EXPECT_EQ(read.m_bAliased, c.aliased) << c.version;
    EXPECT_EQ(read.m_nCornerRadius, c.radius) << c.version << " " << (c.model ? c.model : "none");
  }
  // A record that ends at 12 runs neither repair.
  GetQuorvelApp().SetCurrentPanelModel("TEST-RICH");
  const auto bytes = Store([&](CArchive& ar) { WriteTaggedLevel(ar, WithVersion(table, 3050), 12); });
  CTestObject read;
  read.m_nCornerRadius = 4;
  Load(bytes, [&](CArchive& ar) { read.SerializeTaggedFormat(ar); });
  EXPECT_EQ(read.m_bAliased, 0);
  EXPECT_EQ(read.m_nCornerRadius, 4);
}

// The corner radius index is 0 to 5, an index into the radius table: a
// value outside it is never written, and a record holding one reads as the
// default index 2 (in both forms), so no drawing or compile indexes the
// table with it.
TEST_F(ObjectRecordTest, ACornerRadiusIndexOutOfItsRangeIsNeitherWrittenNorKept) {
  GetQuorvelApp().SetArchiveVersion(6202);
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
    EXPECT_EQ(Hex(Store([&](CArchive& ar) { full.SerializeCurrentFormat(ar); })), Hex(BuildRecord(inRange, 6202, true)));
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
    "3A 18 00 00"                                      // file version 6202
    " 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"  // position
    " 01 00 00 00"                                     // legacy option word
    " 0C 00 00 00 02 'Go'"                             // main join number and name
    " 00 00 00 00"                                     // shows-active flag
    " 00 00 00 00 C0 C0 C0 00 00 00 00 00 00 00"       // active brush and face colour flag
    " 00 00 00 00 C0 C0 C0 00 00 00 00 00 00 00"       // inactive brush and face colour flag
    " 00 00 00 00 00 00 00 00"                         // page size
    " 00 00 00 00"                                     // legacy option word 2
    " 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"  // index and edit type, M, F, N
    " 00 00"                                           // extra texts A and F
    " 01 00 00 00 07 00 00 00 01 'G'"                  // groups
    " 00 00 00 00"                                     // anchor flags
    " 00 00 00 00";                                    // option value P

const char* const kCurrentFixture =
    "3A 18 00 00"
    " 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"  // position
    " 03 00 00 00 00 00 00 00"                         // shape "Radius", style
    " 00 00 00 00 00 00 00 00"                         // shows-active, panel-described join
    " 0C 00 00 00 02 'Go'"                             // main join
    " 01 00 00 00"                                     // synchronized states
    " 00 00 00 00 00 00 00 00"                         // mode joins
    " 00 00 00 00 00 00 00 00"                         // current keys
    " 01 00 00 00 01 00 00 00"                         // state counts
    " 00 00"                                           // description, project file path
    " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"  // option A, locked, B, C
    " 04 'None' 00"                                    // theme style name, extra text B
    " FF 00 00 00"                                     // simulation mode
    " 00 00 00 00 00 00 00 00 02 00 00 00"             // option I, aliased, corner radius
    " 00 00 00 00 00 00"                               // extra G, object name, script child
    " 00 00"                                           // extra C, D
    " 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"  // J, K, touch index, L
    " 00 00 00 00 00 00 00 00 00 00 00 00"             // highlighted keys and flag
    " 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"  // index and edit type, M, F, N
    " 00 00"                                           // extra A, F
    " 01 00 00 00 07 00 00 00 01 'G'"                  // groups
    " 00 00 00 00 00"                                  // option O, extra E
    " 00 00 00 00";                                    // anchor flags

const char* const kTaggedFixture =
    "06 00 00 00 15 00 00 00"  // field count 21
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
    " 01 00"        // frame width of the first inactive state
    " C0 C0 C0 00"  // its frame colour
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
