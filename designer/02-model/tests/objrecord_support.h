// What the object record tests share: the field tables of the legacy, the
// current and the tagged object record, and the fixture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "model_test_support.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawrect.h"
#include "record_tables.h"
#include "test_objects.h"

using namespace modeltest;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

using ObjField = Field<CTestObject>;

// Gives both group lists as one text so that a single comparison covers them. Each entry ends in a
// comma and the bar parts ids from names: the values of GroupsField read "41,42,|inner,outer,",
// and an object in no group reads "|".
inline std::string GroupsText(const CTestObject& o) {
  std::string s;
  for (int id : o.m_groupIds) s += Str(id) + ",";
  s += "|";
  for (const CString& n : o.m_groupNames) s += std::string(n.GetString()) + ",";
  return s;
}

// The getters of Brush and FaceFlag receive a const object, so the cast lets them reach the state
// through the same accessor their setters use. They only read through the pointer.
CDrawObjPropState* ActiveOf(const CTestObject& o) { return const_cast<CTestObject&>(o).Active(); }
CDrawObjPropState* InactiveOf(const CTestObject& o) { return const_cast<CTestObject&>(o).Inactive(); }

// Builds one row from a single value: the writer puts it on the archive, the setter stores it in
// the member, and the getter turns the member into text. The cast makes every such field go out as
// an int, whatever type the member has. The lambdas capture nothing, so the value has to be a
// constant and not a local variable.
#define INT_FIELD(label, readGate, writeGate, member, value)                                         \
  ObjField {                                                                                         \
    label, readGate, writeGate, [](CArchive& ar) { ar << static_cast<int>(value); },                 \
        [](CTestObject& o) { o.member = value; }, [](const CTestObject& o) { return Str(o.member); } \
  }
// Same pattern for text. The writer wraps the value in a CString so that the literal goes out in
// the archive's string form, and the getter copies the member into a std::string so that all rows
// compare as the same type.
#define STR_FIELD(label, readGate, writeGate, member, value)                                                          \
  ObjField {                                                                                                          \
    label, readGate, writeGate, [](CArchive& ar) { ar << CString(value); }, [](CTestObject& o) { o.member = value; }, \
        [](const CTestObject& o) { return std::string(o.member.GetString()); }                                        \
  }

// The four edges go out as left, top, right, bottom. They all differ, so two swapped edges show up
// in the text.
inline ObjField RectField() {
  return {"position",
          Always(),
          Always(),
          [](CArchive& ar) { ar << 11 << 22 << 133 << 144; },
          [](CTestObject& o) { o.m_position = CRect(11, 22, 133, 144); },
          [](const CTestObject& o) { return RectText(o.m_position); }};
}
// Written out by hand because INT_FIELD assigns straight to a member, while the join number is set
// and read through accessors.
inline ObjField JoinNumberField() {
  return {"main join number",
          Always(),
          Always(),
          [](CArchive& ar) { ar << 321; },
          [](CTestObject& o) { o.SetMainJoin(321); },
          [](const CTestObject& o) { return Str(o.GetMainJoin()); }};
}
// The name lives inside m_mainJoin and is reached by SetName and GetName, so STR_FIELD does not
// fit. In both tables this row directly follows the join number.
inline ObjField JoinNameField() {
  return {"main join name",
          Always(),
          Always(),
          [](CArchive& ar) { ar << CString("Lights"); },
          [](CTestObject& o) { o.m_mainJoin.SetName("Lights"); },
          [](const CTestObject& o) { return std::string(o.m_mainJoin.GetName().GetString()); }};
}
// One count serves both lists: the stream holds 2, then the two ids, then the two names. The lists
// must therefore have the same length. The one gate is used for reading and for writing.
inline ObjField GroupsField(Gate gate) {
  return {"groups",
          gate,
          gate,
          [](CArchive& ar) { ar << 2 << 41 << 42 << CString("inner") << CString("outer"); },
          [](CTestObject& o) {
            // Emptying both lists first makes the setter repeatable: an object that already has
            // groups still ends with exactly these two.
            o.m_groupIds.RemoveAll();
            o.m_groupNames.RemoveAll();
            o.m_groupIds.Add(41);
            o.m_groupIds.Add(42);
            o.m_groupNames.Add("inner");
            o.m_groupNames.Add("outer");
          },
          GroupsText};
}
// The colour is written as a DWORD between two zeros, and only the colour is set and compared on
// the object. The lambdas capture by value because they are called after this function has
// returned. A COLORREF holds red in its lowest byte, so 0x112233 is red 0x33, green 0x22, blue
// 0x11, and a swapped channel changes the number.
inline ObjField Brush(const char* label, bool active, COLORREF color) {
  return {label,
          Always(),
          Always(),
          [color](CArchive& ar) { ar << 0 << static_cast<DWORD>(color) << 0; },
          [active, color](CTestObject& o) { (active ? o.Active() : o.Inactive())->SetFaceColor(color); },
          [active](const CTestObject& o) { return Str((active ? ActiveOf(o) : InactiveOf(o))->GetFaceColor()); }};
}
// The flag goes out as a WORD, two bytes. INT_FIELD would write a full int here and shift every
// field after it, which is why this row has its own helper.
inline ObjField FaceFlag(const char* label, bool active, WORD flag) {
  return {label,
          Always(),
          Always(),
          [flag](CArchive& ar) { ar << flag; },
          [active, flag](CTestObject& o) { (active ? o.Active() : o.Inactive())->SetFaceColorFlag(flag); },
          [active](const CTestObject& o) { return Str((active ? ActiveOf(o) : InactiveOf(o))->GetFaceColorFlag()); }};
}

// The legacy field list (after the version).
inline Table<CTestObject> LegacyTable() {
  // Row order is stream order, so a new row belongs where the record holds the field. The first
  // eleven rows are in every version. Version 3801 has just those, 3802 adds six for 17, 4000 adds
  // the groups for 18, and 4202 adds the anchor flags for 19. The active brush and flag come
  // before the inactive ones.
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
inline Table<CTestObject> CurrentTable() {
  // Sixteen rows are ungated; version 2306 has 18 and 2307 has 20. The anchor flags start at 4203
  // here but at 4202 in the legacy table, so the gates cannot be shared. The state counts 4 and 5
  // are compared through the members, because GetInactiveStateCount and GetActiveStateCount
  // recount the lists and overwrite them. A value that a new object already holds cannot show that
  // its field was read.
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
const std::vector<int> kLegacyVersions = {2100, 3801, 3802, 3999, 4000, 4201, 4202, 4302,
                                          4303, 4999, 5000, 5002, 5004, 5005, 6202};
// Each gate of the current table appears with the version just below it, such as 2399 and 2400, so
// both the absent and the present field are covered. A new gate needs both numbers added here.
const std::vector<int> kCurrentVersions = {2200, 2305, 2306, 2307, 2399, 2400, 2501, 2502, 3099, 3100, 3699, 3700, 3799,
                                           3800, 3801, 3802, 3999, 4000, 4199, 4200, 4202, 4203, 4303, 5002, 6202};

// Adds nothing to ModelTest except the suite name its tests run under.
class ObjectRecordTest : public ModelTest {};

// ---- The tagged record ------------------------------------------------------

struct TaggedObjField {
  // Label and writer of the entry. There is no version gate, unlike in ObjField: which entries a
  // version has follows from their position and TaggedObjectCount.
  TaggedField bytes;
  // Puts into an object the same value that the writer puts on the stream.
  std::function<void(CTestObject&)> set;
  // Reads the value back as text, so entries of different types compare alike.
  std::function<std::string(const CTestObject&)> get;
};

// The writer argument is the bare name of a function in qv, chosen per entry because some integers
// are written as a tagged long and others as a tagged count.
#define TAG_INT(label, writer, member, value)                                                       \
  TaggedObjField {                                                                                  \
    {label, [](CArchive& ar) { qv::writer(ar, value); }}, [](CTestObject& o) { o.member = value; }, \
        [](const CTestObject& o) { return Str(o.member); }                                          \
  }
// Text entries all use the same writer, so only label, member and value vary.
#define TAG_STR(label, member, value)                                          \
  TaggedObjField {                                                             \
    {label, [](CArchive& ar) { qv::WriteTaggedString(ar, CString(value)); }},  \
        [](CTestObject& o) { o.member = value; },                              \
        [](const CTestObject& o) { return std::string(o.member.GetString()); } \
  }

// Entries 3 to 21 (entry 2, the version, is written by the test).
inline std::vector<TaggedObjField> TaggedTable() {
  // Position gives the entry number: the first row is entry 3 and the nineteenth is entry 21. A
  // row inserted in the middle renumbers all that follow and no longer matches TaggedObjectCount,
  // whose shorter records end within this list: 10 at the description, 11 at the simulation mode,
  // 12 at runtime value 2 and 15 at the corner radius index.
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

// Puts the version in front and keeps only the stream half of each row, so the full table gives 20
// fields. The version is captured by value because the writer runs after this call returns.
inline std::vector<TaggedField> WithVersion(const std::vector<TaggedObjField>& table, int version) {
  std::vector<TaggedField> fields{{"version", [version](CArchive& ar) { qv::WriteTaggedVersion(ar, version); }}};
  for (const auto& f : table) fields.push_back(f.bytes);
  return fields;
}

// The field count of the record written by a program of that build number.
inline int TaggedObjectCount(int v) {
  // The highest threshold is tested first, so the first match is the newest form that the build
  // reaches. Build 3710 still gets 15 and build 3050 gets 12.
  if (v >= 3711) return 21;
  if (v >= 3100) return 15;
  if (v >= 3002) return 12;
  if (v >= 2502) return 11;
  if (v >= 2400) return 10;
  // Builds below 2400 get a count of 0.
  return 0;
}

}  // namespace
