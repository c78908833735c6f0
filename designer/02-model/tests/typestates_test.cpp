// The per-type state records: for each class its classic fields and its
// tagged level against their tables at every version boundary, plus the
// differences each class has (the date's fixed form, the digital gauge's
// legacy signed flag, the gauge's line thickness, the list items).
#include <gtest/gtest.h>

#include <algorithm>

#include "model_test_support.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/liststates.h"
#include "qvmodel/recordutil.h"
#include "qvmodel/textstates.h"
#include "qvobjects/animatedobject.h"
#include "qvobjects/panelimage.h"
#include "record_tables.h"
#include "state_tables.h"
#include "test_objects.h"

using namespace modeltest;
using qvtest::Hex;

namespace {

// ---- Image containers --------------------------------------------------------

void SetTestContainer(CResContainer& c, int variant) {
  c.m_strName = variant ? "needle.png" : "face.bmp";
  c.m_bTransparent = 1;
  c.m_crBleed = 0x0000FE + variant;
  c.m_nGraphicsMode = 1;
  c.m_nWidth = 40 + variant;
  c.m_nHeight = 30;
  c.m_bDither = 1;
  c.m_nDitherStyle = 3;
  c.m_crFore = 0x111111;
  c.m_crBack = 0x222222;
  c.m_wBackFlag = 2;
  c.m_wForeFlag = 1;
  c.m_nOffsetX = 5;
  c.m_nOffsetY = 6;
  c.m_nGraphicSector = 7;
  c.m_bInsideFrame = 0;
  c.m_nImageSizeMode = 1;
  c.m_nFillMode = 2;
}

std::string ContainerText(const CResContainer& c) {
  return std::string(c.m_strName.GetString()) + "/" + Str(c.m_bTransparent) + "/" + Str(c.m_crBleed) + "/" +
         Str(c.m_nGraphicsMode) + "/" + Str(c.m_nWidth) + "/" + Str(c.m_nHeight) + "/" + Str(c.m_bDither) + "/" +
         Str(c.m_nDitherStyle) + "/" + Str(c.m_crFore) + "/" + Str(c.m_crBack) + "/" + Str(c.m_wBackFlag) + "/" +
         Str(c.m_wForeFlag) + "/" + Str(c.m_nOffsetX) + "/" + Str(c.m_nOffsetY) + "/" + Str(c.m_nGraphicSector) +
         "/" + Str(c.m_bInsideFrame) + "/" + Str(c.m_nImageSizeMode) + "/" + Str(c.m_nFillMode);
}

// The fields every plain record of a container holds.
std::string ContainerCoreText(const CResContainer& c) {
  return std::string(c.m_strName.GetString()) + "/" + Str(c.m_bTransparent) + "/" + Str(c.m_crBleed) + "/" +
         Str(c.m_nGraphicsMode) + "/" + Str(c.m_nWidth) + "/" + Str(c.m_nHeight) + "/" + Str(c.m_bDither) + "/" +
         Str(c.m_nDitherStyle) + "/" + Str(c.m_crFore) + "/" + Str(c.m_crBack);
}

// The container's plain record at a version, from its table: a record
// of that version holds the fields its gates admit; the writer writes
// every field but the fill mode (from 4202).
void WriteContainerPlain(CArchive& ar, int v, int variant, bool writing) {
  CResContainer c;
  SetTestContainer(c, variant);
  ar << v << c.m_strName << c.m_bTransparent << c.m_crBleed << c.m_nGraphicsMode << c.m_nWidth << c.m_nHeight
     << c.m_bDither << c.m_nDitherStyle << c.m_crFore << c.m_crBack;
  if (writing || v >= 2300) ar << c.m_wBackFlag << c.m_wForeFlag;
  if (writing || v >= 3103) ar << c.m_nOffsetX << c.m_nOffsetY;
  if (writing || v >= 3104) ar << c.m_nGraphicSector;
  if (writing || v >= 3115) ar << c.m_bInsideFrame;
  if (writing || v >= 3302) ar << c.m_nImageSizeMode;
  if (v >= 4202) ar << c.m_nFillMode;
}

// Whether the record being built is the writer's or a stored one.
bool g_buildingWrite = false;

class TypeStateTest : public ModelTest {};

TEST_F(TypeStateTest, ContainerPlainRecordAtEveryVersion) {
  for (int v : {2299, 2300, 3099, 3100, 3102, 3103, 3104, 3114, 3115, 3301, 3302, 4201, 4202, 6202}) {
    SCOPED_TRACE(v);
    GetQuorvelApp().SetArchiveVersion(v);
    CResContainer source;
    SetTestContainer(source, 0);
    EXPECT_EQ(Hex(Store([&](CArchive& ar) { source.SerializePlain(ar); })),
              Hex(Store([&](CArchive& ar) { WriteContainerPlain(ar, v, 0, true); })));
    CResContainer read;
    EXPECT_EQ(Load(Store([&](CArchive& ar) { WriteContainerPlain(ar, v, 0, false); }),
                   [&](CArchive& ar) { read.SerializePlain(ar); }),
              0u);
    EXPECT_EQ(read.m_wForeFlag, v >= 2300 ? 1 : 0);
    EXPECT_EQ(read.m_nOffsetX, v >= 3103 ? 5 : 8);
    EXPECT_EQ(read.m_nGraphicSector, v >= 3104 ? 7 : 4);
    EXPECT_EQ(read.m_bInsideFrame, v >= 3115 ? 0 : (v < 3100 ? 0 : 1));
    EXPECT_EQ(read.m_nImageSizeMode, v >= 3302 ? 1 : 0);
    if (v >= 4202) {
      EXPECT_EQ(ContainerText(read), ContainerText(source));
    }
  }
}

TEST_F(TypeStateTest, ContainerTaggedRecordStopsAtItsLevel) {
  CResContainer source;
  SetTestContainer(source, 0);
  const auto full = Store([&](CArchive& ar) { source.SerializeTagged(ar); });
  // Level 18 at 6202: the level, then 17 fields.
  CResContainer read;
  EXPECT_EQ(Load(full, [&](CArchive& ar) { read.SerializeTagged(ar); }), 0u);
  EXPECT_EQ(read.m_bInsideFrame, 0);
  EXPECT_EQ(read.m_nGraphicSector, 7);
  for (int level : {14, 20}) {
    const auto bytes = Store([&](CArchive& ar) {
      qv::WriteTaggedCount(ar, level);
      qv::WriteTaggedVersion(ar, 6202);
      qv::WriteTaggedString(ar, CString("a.bmp"));
      for (int i = 4; i <= std::min(level, 18); ++i) {
        if (i == 12 || i == 13)
          qv::WriteTaggedWord(ar, 9);  // the colour flags are words
        else
          qv::WriteTaggedLong(ar, i == 14 ? 1 : 9);
      }
      for (int i = 18; i < level; ++i) qv::WriteTaggedString(ar, CString("later"));
      ar << 0x12345678;
    });
    CResContainer part;
    int next = 0;
    Load(bytes, [&](CArchive& ar) {
      part.SerializeTagged(ar);
      ar >> next;
    });
    EXPECT_EQ(next, 0x12345678) << level;
    EXPECT_EQ(part.m_bTransparent, 1);
    EXPECT_EQ(part.m_nOffsetX, level >= 15 ? 9 : 8) << level;
  }
}

// ---- The harness ------------------------------------------------------------------

template <class S>
struct TaggedTypeField {
  std::string name;
  std::function<void(CArchive&, const S&)> bytes;  // tag and value (nested records from the source)
  std::function<void(S&)> set;
  std::function<std::string(const S&)> get;
};

template <class S>
struct TypeTables {
  Table<S> classic;                         // after the common part
  std::vector<TaggedTypeField<S>> tagged;   // after the level count
  std::function<int(int)> count;            // the level's count by build number
  std::vector<int> versions;                // for the classic record
  std::vector<int> storedCounts;            // for the tagged level
  std::vector<std::string> classicSkip;     // fields the class's own test checks
  bool classicIgnoresSwitch = false;
};

template <class S>
std::vector<BYTE> CommonPart(const S& source, bool tagged) {
  return Store([&](CArchive& ar) {
    auto& s = const_cast<S&>(source);
    if (tagged)
      s.CDrawRectPropState::SerializeTaggedFormat(ar);
    else
      s.CDrawRectPropState::Serialize(ar);
  });
}

template <class S>
std::vector<BYTE> Concat(std::vector<BYTE> a, const std::vector<BYTE>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

template <class S>
void RunClassic(const TypeTables<S>& tables) {
  for (int v : tables.versions) {
    SCOPED_TRACE("classic " + Str(v));
    GetQuorvelApp().SetArchiveVersion(v);
    S source;
    SetAll(tables.classic, source);
    const auto written = Store([&](CArchive& ar) { source.Serialize(ar); });
    g_buildingWrite = true;
    EXPECT_EQ(Hex(written), Hex(Concat<S>(CommonPart(source, false), BuildRecord(tables.classic, v, true, false))));
    g_buildingWrite = false;

    // A stored record of that version: the common part of that version
    // from its own table, then the type's fields.
    S read;
    S fresh;
    S probe;
    const auto bytes =
        Concat<S>(BuildRecord(StateTable(v, false), v, false), BuildRecord(tables.classic, v, false, false));
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    ExpectFields(tables.classic, v, read, fresh, probe, tables.classicSkip);
  }
}

template <class S>
std::vector<BYTE> TaggedLevel(const TypeTables<S>& tables, const S& source, int count, int surplus) {
  return Store([&](CArchive& ar) {
    qv::WriteTaggedCount(ar, count);
    int written = 1;
    for (const auto& f : tables.tagged) {
      if (count > 0 && written >= count) break;
      f.bytes(ar, source);
      ++written;
    }
    for (int i = 0; i < surplus; ++i) qv::WriteTaggedLong(ar, 70 + i);
  });
}

template <class S>
void RunTagged(const TypeTables<S>& tables) {
  // Written at each build number: the common level, then the type's level
  // with the fields its count announces.
  for (int v : {2300, 2400, 3101, 3400, 3401, 3402, 3704, 3711, 3803, 3900, 4201, 4301, 4303, 6202}) {
    SCOPED_TRACE("tagged write " + Str(v));
    GetQuorvelApp().SetArchiveVersion(v);
    S source;
    for (const auto& f : tables.tagged) f.set(source);
    const auto written = Store([&](CArchive& ar) { source.Serialize(ar); }, Form{6200, true});
    const auto common = CommonPart(source, true);
    EXPECT_EQ(Hex(written), Hex(Concat<S>(common, TaggedLevel(tables, source, tables.count(v), 0))));
    EXPECT_EQ(source.GetTypeFieldCount(FALSE), tables.count(v));
  }
  GetQuorvelApp().SetArchiveVersion(0);
  const int all = static_cast<int>(tables.tagged.size()) + 1;
  std::vector<int> counts = tables.storedCounts;
  counts.push_back(all);
  counts.push_back(0);
  counts.push_back(all + 2);
  for (int count : counts) {
    SCOPED_TRACE("tagged read " + Str(count));
    S source;
    for (const auto& f : tables.tagged) f.set(source);
    const auto bytes = Concat<S>(Concat<S>(CommonPart(source, true), TaggedLevel(tables, source, count, count > all ? count - all : 0)),
                                 Store([](CArchive& ar) { ar << 0x0BADF00D; }));
    S read;
    S fresh;
    S probe;
    int next = 0;
    Load(bytes, [&](CArchive& ar) {
      read.Serialize(ar);
      ar >> next;
    }, Form{6200, true});
    EXPECT_EQ(next, 0x0BADF00D);
    const int present = count <= 0 ? all - 1 : std::min(count, all) - 1;
    for (int i = 0; i < static_cast<int>(tables.tagged.size()); ++i) {
      const auto& f = tables.tagged[i];
      f.set(probe);
      EXPECT_EQ(f.get(read), i < present ? f.get(probe) : f.get(fresh)) << f.name;
    }
  }
}

// Field helpers.
template <class S>
Field<S> IntF(const std::string& name, Gate read, Gate write, int S::*member, int value) {
  return {name, read, write, [value](CArchive& ar) { ar << value; }, [member, value](S& s) { s.*member = value; },
          [member](const S& s) { return Str(s.*member); }};
}
template <class S>
Field<S> StrF(const std::string& name, Gate read, Gate write, CString S::*member, const char* value) {
  return {name, read, write, [value](CArchive& ar) { ar << CString(value); },
          [member, value](S& s) { s.*member = value; },
          [member](const S& s) { return std::string((s.*member).GetString()); }};
}
template <class S>
Field<S> ContainerF(const std::string& name, Gate gate, CResContainer S::*member, int variant = 0) {
  // The container's own version is the record's; the classic tests build
  // them at the state's version.
  return {name, gate, gate, [](CArchive&) {}, [member, variant](S& s) { SetTestContainer(s.*member, variant); },
          [member](const S& s) { return ContainerCoreText(s.*member); }};
}

template <class S>
TaggedTypeField<S> TInt(const std::string& name, int tag, int S::*member, int value) {
  return {name, [tag, value](CArchive& ar, const S&) { ar << tag << value; }, [member, value](S& s) { s.*member = value; },
          [member](const S& s) { return Str(s.*member); }};
}
template <class S>
TaggedTypeField<S> TStr(const std::string& name, CString S::*member, const char* value) {
  return {name, [value](CArchive& ar, const S&) { qv::WriteTaggedString(ar, CString(value)); },
          [member, value](S& s) { s.*member = value; }, [member](const S& s) { return std::string((s.*member).GetString()); }};
}
template <class S>
TaggedTypeField<S> TDisplay() {
  return {"text display",
          [](CArchive& ar, const S& s) {
            CTextDisplay td = s.TextDisplay();
            qv::WriteTaggedNested(ar, td.GetTaggedFieldCount());
            td.SerializeTagged(ar);
          },
          [](S& s) { s.TextDisplay().m_strText = "shown"; }, [](const S& s) { return std::string(s.TextDisplay().m_strText.GetString()); }};
}
template <class S>
TaggedTypeField<S> TContainer(const std::string& name, CResContainer S::*member, int variant = 0) {
  return {name,
          [member](CArchive& ar, const S& s) {
            auto& c = const_cast<CResContainer&>(s.*member);
            qv::WriteTaggedNested(ar, c.GetSerializeLevel());
            c.SerializeTagged(ar);
          },
          [member, variant](S& s) { SetTestContainer(s.*member, variant); },
          [member](const S& s) {
            // The tagged form keeps neither the zero-offset flag nor the fill mode.
            const CResContainer& c = s.*member;
            return std::string(c.m_strName.GetString()) + "/" + Str(c.m_nGraphicsMode) + "/" + Str(c.m_nOffsetX) + "/" +
                   Str(c.m_bInsideFrame);
          }};
}

int CountFrom(int v, std::initializer_list<std::pair<int, int>> steps) {
  if (v < 2400) return 0;
  int count = 0;
  for (const auto& [from, n] : steps)
    if (v >= from) count = n;
  return count;
}

// Container fields in the classic tables are written by the record itself:
// their bytes come from the container table at the record's version.
template <class S>
void FixContainerBytes(Table<S>& table) {
  int variant = 0;
  for (auto& f : table) {
    if (f.name.find("container") == std::string::npos) continue;
    const int v0 = variant++;
    f.bytes = nullptr;
    f.bytes = [v0](CArchive& ar) { WriteContainerPlain(ar, GetQuorvelApp().GetArchiveVersion(), v0, g_buildingWrite); };
  }
}

const std::vector<int> kClassicVersions = {2305, 2306, 2407, 2408, 3099, 3100, 3101, 3103, 3104, 3107, 3108,
                                           3399, 3400, 3401, 3402, 3703, 3704, 3801, 3802, 3803, 3899,
                                           3900, 4200, 4201, 4300, 4301, 4302, 4303, 5000, 5004, 5005, 6202};

// ---- Text-display states -------------------------------------------------------------

TEST_F(TypeStateTest, TimePercentClockDigitalAndHexStates) {
  {
    TypeTables<CTimePropState> tables;
    tables.classic = {IntF<CTimePropState>("time format", Always(), Always(), &CTimePropState::m_nTimeFormat, 1)};
    tables.tagged = {TDisplay<CTimePropState>(), TInt<CTimePropState>("time format", 6, &CTimePropState::m_nTimeFormat, 1)};
    tables.count = [](int v) { return CountFrom(v, {{2400, 3}}); };
    tables.versions = kClassicVersions;
    tables.storedCounts = {2};
    RunClassic(tables);
    RunTagged(tables);
  }
  {
    using S = CPercentPropState;
    TypeTables<S> tables;
    tables.classic = {IntF<S>("range", Always(), Always(), &S::m_nRange, 0),
                    IntF<S>("decimal digits", Always(), Always(), &S::m_nDecimalDigits, 3),
                    IntF<S>("symbol", Always(), Always(), &S::m_bShowSymbol, 0)};
    tables.tagged = {TDisplay<S>(), TInt<S>("range", 6, &S::m_nRange, 0), TInt<S>("decimal digits", 6, &S::m_nDecimalDigits, 3),
                   TInt<S>("symbol", 10, &S::m_bShowSymbol, 0)};
    tables.count = [](int v) { return CountFrom(v, {{2400, 5}}); };
    tables.versions = kClassicVersions;
    tables.storedCounts = {3, 4};
    RunClassic(tables);
    RunTagged(tables);
  }
  {
    using S = CClockPropState;
    TypeTables<S> tables;
    tables.classic = {IntF<S>("24-hour", Always(), Always(), &S::m_b24Hour, 1),
                    IntF<S>("flashing colon", Always(), Always(), &S::m_bFlashingColon, 1),
                    IntF<S>("show seconds", From(2306), Always(), &S::m_bShowSeconds, 1),
                    IntF<S>("hour offset", From(3108), Always(), &S::m_nHourOffset, -2),
                    IntF<S>("minute offset", From(3108), Always(), &S::m_nMinuteOffset, 30)};
    tables.tagged = {TDisplay<S>(),
                   TInt<S>("24-hour", 6, &S::m_b24Hour, 1),
                   TInt<S>("flashing colon", 10, &S::m_bFlashingColon, 1),
                   TInt<S>("show seconds", 10, &S::m_bShowSeconds, 1),
                   TInt<S>("hour offset", 6, &S::m_nHourOffset, -2),
                   TInt<S>("minute offset", 6, &S::m_nMinuteOffset, 30)};
    tables.count = [](int v) { return CountFrom(v, {{2400, 5}, {3108, 7}}); };
    tables.versions = kClassicVersions;
    tables.storedCounts = {5, 6};
    RunClassic(tables);
    RunTagged(tables);
  }
  {
    using S = CDigitalGaugePropState;
    TypeTables<S> tables;
    tables.classic = {IntF<S>("digits", Always(), Always(), &S::m_nDigits, 5),
                    IntF<S>("decimal position", Always(), Always(), &S::m_nDecimalPosition, 2),
                    IntF<S>("legacy signed flag", From(2408), Always(), &S::m_nLegacySigned, 0),
                    IntF<S>("digital value", From(3400), Always(), &S::m_nDigitalValue, 9)};
    tables.tagged = {TDisplay<S>(), TInt<S>("digits", 6, &S::m_nDigits, 5),
                   TInt<S>("decimal position", 6, &S::m_nDecimalPosition, 2),
                   TInt<S>("digital value", 6, &S::m_nDigitalValue, 9)};
    tables.count = [](int v) { return CountFrom(v, {{2400, 4}, {3400, 5}}); };
    tables.versions = kClassicVersions;
    tables.storedCounts = {4};
    RunClassic(tables);
    RunTagged(tables);
  }
  {
    using S = CHexGaugePropState;
    TypeTables<S> tables;
    tables.classic = {IntF<S>("hex digits", Always(), Always(), &S::m_nHexDigits, 3),
                    IntF<S>("prefix", Always(), Always(), &S::m_bPrefix0x, 0),
                    IntF<S>("suffix", Always(), Always(), &S::m_bSuffixH, 1),
                    IntF<S>("value A", Always(), Always(), &S::m_nValueA, 4),
                    IntF<S>("value B", Always(), Always(), &S::m_nValueB, 5),
                    IntF<S>("value C", Always(), Always(), &S::m_nValueC, 6)};
    tables.tagged = {TDisplay<S>(),
                   TInt<S>("hex digits", 6, &S::m_nHexDigits, 3),
                   TInt<S>("prefix", 10, &S::m_bPrefix0x, 0),
                   TInt<S>("suffix", 10, &S::m_bSuffixH, 1),
                   TInt<S>("value A", 10, &S::m_nValueA, 4),
                   TInt<S>("value B", 10, &S::m_nValueB, 5),
                   TInt<S>("value C", 10, &S::m_nValueC, 6)};
    tables.count = [](int v) { return CountFrom(v, {{2400, 8}}); };
    tables.versions = kClassicVersions;
    tables.storedCounts = {5};
    RunClassic(tables);
    RunTagged(tables);
  }
}

TEST_F(TypeStateTest, BorderScriptTextAndLineStates) {
  {
    TypeTables<CBorderPropState> tables;
    tables.tagged = {TDisplay<CBorderPropState>()};
    tables.count = [](int v) { return CountFrom(v, {{2400, 2}}); };
    tables.versions = {2300, 6202};
    RunClassic(tables);
    RunTagged(tables);
  }
  {
    TypeTables<CTextPropState> tables;
    tables.tagged = {TDisplay<CTextPropState>()};
    tables.count = [](int v) { return CountFrom(v, {{2400, 2}}); };
    tables.versions = {6202};
    RunClassic(tables);
    RunTagged(tables);
  }
  {
    TypeTables<CLinePropState> tables;
    tables.count = [](int v) { return CountFrom(v, {{2400, 1}}); };
    tables.versions = {6202};
    RunClassic(tables);
    RunTagged(tables);
  }
  CTestObject owner;
  EXPECT_EQ(CBorderPropState(&owner, 0).GetText(), "Border");
  EXPECT_EQ(CScriptPropState(&owner, 0).GetText(), "Script");
  EXPECT_EQ(CTextPropState(&owner, 0).GetText(), "Text");
  EXPECT_EQ(CLinePropState(&owner, 0).GetText(), "");
  EXPECT_EQ(CTimePropState(&owner, 0).GetText(), "Timer");
  EXPECT_EQ(CClockPropState(&owner, 0).GetSignedFeedback(), 1);
  EXPECT_EQ(CHexGaugePropState(&owner, 0).GetText(), "Hex Gauge");
  EXPECT_FALSE(CTextPropState().IsKindOf(RUNTIME_CLASS(CBorderPropState)));
  EXPECT_TRUE(CTextPropState().IsKindOf(RUNTIME_CLASS(CDrawRectPropState)));
  Use("TEST-PLAIN");
  EXPECT_EQ(CLinePropState(&owner, 0).GetFaceColor(), 0u);
  Use("TEST-CODE12");
  CLinePropState green(&owner, 0);
  EXPECT_EQ(green.GetFaceColor(), 0x00FF00u);
  EXPECT_EQ(green.GetFaceColorFlag(), 0);
}

TEST_F(TypeStateTest, DateStateAlwaysWritesItsClassicForm) {
  CDatePropState source;
  source.m_nDateFormat = 2;
  const auto tagged = Store([&](CArchive& ar) { source.Serialize(ar); }, Form{6200, true});
  const auto classic = Store([&](CArchive& ar) {
    source.CDrawRectPropState::Serialize(ar);
    ar << 2;
  }, Form{6200, true});
  EXPECT_EQ(Hex(tagged), Hex(classic));
  CDatePropState read;
  EXPECT_EQ(Load(tagged, [&](CArchive& ar) { read.Serialize(ar); }, Form{6200, true}), 0u);
  EXPECT_EQ(read.m_nDateFormat, 2);
  EXPECT_EQ(read.GetTypeFieldCount(FALSE), 0);
  // Copies take the common values only.
  CDatePropState copy;
  copy.CopyFromObject(&source);
  EXPECT_EQ(copy.m_nDateFormat, 0);
}

// A stored state record of a version: the common part from its table,
// then the type's fields.
std::vector<BYTE> StoredRecord(int v, const std::function<void(CArchive&)>& typeFields) {
  std::vector<BYTE> bytes = BuildRecord(StateTable(v, false), v, false);
  const auto tail = Store(typeFields);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

TEST_F(TypeStateTest, DigitalGaugeMovesTheLegacySignedFlag) {
  for (int v : {2407, 2408}) {
    const auto bytes = StoredRecord(v, [v](CArchive& ar) {
      ar << 5 << 2;
      if (v >= 2408) ar << 3;  // legacy signed flag
    });
    CDigitalGaugePropState read;
    read.SetSignedFeedback(0);
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    EXPECT_EQ(read.GetSignedFeedback(), v == 2408 ? 3 : 0) << v;
    EXPECT_EQ(read.m_nLegacySigned, 0) << v;
  }
}

TEST_F(TypeStateTest, ClockCopyLeavesTheOffsets) {
  CClockPropState a;
  CClockPropState b;
  b.m_b24Hour = 1;
  b.m_nHourOffset = 3;
  b.m_nMinuteOffset = 4;
  a.CopyFromObject(&b);
  EXPECT_EQ(a.m_b24Hour, 1);
  EXPECT_EQ(a.m_nHourOffset, 0);
  EXPECT_EQ(a.m_nMinuteOffset, 0);
}

// ---- Image-container states ------------------------------------------------------------

TEST_F(TypeStateTest, ButtonState) {
  using S = CButtonPropState;
  TypeTables<S> tables;
  tables.classic = {ContainerF<S>("container", Always(), &S::m_container),
                  StrF<S>("button string 1", Always(), Always(), &S::m_strButton1, "one"),
                  StrF<S>("button string 2", Always(), Always(), &S::m_strButton2, "two"),
                  IntF<S>("graphic sector", Always(), Always(), &S::m_nGraphicSector, 2),
                  IntF<S>("compress", Always(), Always(), &S::m_bCompressed, 1),
                  IntF<S>("button value", Always(), Always(), &S::m_nButtonValue, 7),
                  Field<S>{"serial join", From(3400), Always(), [](CArchive& ar) { ar << 101; },
                           [](S& s) { s.m_dynamic.serialJoin = 101; }, [](const S& s) { return Str(s.m_dynamic.serialJoin); }},
                  Field<S>{"error join", From(3402), Always(), [](CArchive& ar) { ar << 102; },
                           [](S& s) { s.m_dynamic.errorJoin = 102; }, [](const S& s) { return Str(s.m_dynamic.errorJoin); }},
                  Field<S>{"default path", From(3402), Always(), [](CArchive& ar) { ar << CString("http://x/"); },
                           [](S& s) { s.m_dynamic.defaultPath = "http://x/"; },
                           [](const S& s) { return std::string(s.m_dynamic.defaultPath.GetString()); }},
                  Field<S>{"refresh rate", From(3402), Always(), [](CArchive& ar) { ar << 15; },
                           [](S& s) { s.m_dynamic.refreshRate = 15; }, [](const S& s) { return Str(s.m_dynamic.refreshRate); }},
                  Field<S>{"keep aspect ratio", From(3704), From(3704), [](CArchive& ar) { ar << 1; },
                           [](S& s) { s.m_dynamic.keepAspectRatio = 1; },
                           [](const S& s) { return Str(s.m_dynamic.keepAspectRatio); }},
                  Field<S>{"aspect-ratio join", From(3802), From(3802), [](CArchive& ar) { ar << 103; },
                           [](S& s) { s.m_dynamic.aspectRatioJoin = 103; },
                           [](const S& s) { return Str(s.m_dynamic.aspectRatioJoin); }},
                  IntF<S>("image extra", FromOutsideGap(4303), FromOutsideGap(4303), &S::m_nImageExtra, 8)};
  FixContainerBytes(tables.classic);
  tables.tagged = {TDisplay<S>(),
                 TContainer<S>("container", &S::m_container),
                 TInt<S>("graphic sector", 6, &S::m_nGraphicSector, 2),
                 TInt<S>("compress", 10, &S::m_bCompressed, 1),
                 TaggedTypeField<S>{"serial join", [](CArchive& ar, const S&) { ar << 6 << 101; },
                                    [](S& s) { s.m_dynamic.serialJoin = 101; }, [](const S& s) { return Str(s.m_dynamic.serialJoin); }},
                 TaggedTypeField<S>{"error join", [](CArchive& ar, const S&) { ar << 6 << 102; },
                                    [](S& s) { s.m_dynamic.errorJoin = 102; }, [](const S& s) { return Str(s.m_dynamic.errorJoin); }},
                 TaggedTypeField<S>{"default path", [](CArchive& ar, const S&) { qv::WriteTaggedString(ar, CString("http://x/")); },
                                    [](S& s) { s.m_dynamic.defaultPath = "http://x/"; },
                                    [](const S& s) { return std::string(s.m_dynamic.defaultPath.GetString()); }},
                 TaggedTypeField<S>{"refresh rate", [](CArchive& ar, const S&) { ar << 6 << 15; },
                                    [](S& s) { s.m_dynamic.refreshRate = 15; }, [](const S& s) { return Str(s.m_dynamic.refreshRate); }},
                 TaggedTypeField<S>{"keep aspect ratio", [](CArchive& ar, const S&) { ar << 10 << 1; },
                                    [](S& s) { s.m_dynamic.keepAspectRatio = 1; },
                                    [](const S& s) { return Str(s.m_dynamic.keepAspectRatio); }},
                 TaggedTypeField<S>{"aspect-ratio join", [](CArchive& ar, const S&) { ar << 6 << 103; },
                                    [](S& s) { s.m_dynamic.aspectRatioJoin = 103; },
                                    [](const S& s) { return Str(s.m_dynamic.aspectRatioJoin); }},
                 TInt<S>("image extra", 6, &S::m_nImageExtra, 8)};
  tables.count = [](int v) { return CountFrom(v, {{2400, 5}, {3400, 6}, {3402, 9}, {3704, 10}, {3711, 11}, {4303, 12}}); };
  tables.versions = kClassicVersions;
  tables.storedCounts = {5, 6, 7, 9, 10, 11};
  RunClassic(tables);
  RunTagged(tables);
}

TEST_F(TypeStateTest, LegendAndVideoStates) {
  {
    using S = CLegendPropState;
    TypeTables<S> tables;
    tables.classic = {ContainerF<S>("container", From(4201), &S::m_container),
                    StrF<S>("legend string 1", From(4201), From(4201), &S::m_strLegend1, "one"),
                    StrF<S>("legend string 2", From(4201), From(4201), &S::m_strLegend2, "two"),
                    IntF<S>("graphic sector", From(4201), From(4201), &S::m_nGraphicSector, 2),
                    IntF<S>("compress", From(4201), From(4201), &S::m_bCompressed, 1),
                    Field<S>{"dynamic graphic", From(4201), From(4201),
                             [](CArchive& ar) { ar << 101 << 102 << CString("p") << 15 << 1 << 103; },
                             [](S& s) { s.m_dynamic = {101, 102, CString("p"), 15, 1, 103}; },
                             [](const S& s) { return Str(s.m_dynamic.serialJoin) + Str(s.m_dynamic.aspectRatioJoin); }},
                    IntF<S>("image extra", FromOutsideGap(4303), FromOutsideGap(4303), &S::m_nImageExtra, 8)};
    FixContainerBytes(tables.classic);
    tables.tagged = {TDisplay<S>(), TContainer<S>("container", &S::m_container), TInt<S>("graphic sector", 6, &S::m_nGraphicSector, 2),
                   TInt<S>("compress", 10, &S::m_bCompressed, 1),
                   TaggedTypeField<S>{"dynamic graphic",
                                      [](CArchive& ar, const S&) {
                                        ar << 6 << 101 << 6 << 102;
                                        qv::WriteTaggedString(ar, CString("p"));
                                        ar << 6 << 15 << 10 << 1 << 6 << 103;
                                      },
                                      [](S& s) { s.m_dynamic = {101, 102, CString("p"), 15, 1, 103}; },
                                      [](const S& s) { return Str(s.m_dynamic.serialJoin) + Str(s.m_dynamic.aspectRatioJoin); }}};
    // The dynamic values are six fields of the level.
    tables.count = [](int v) { return CountFrom(v, {{2400, 2}, {4201, 11}, {4303, 12}}); };
    tables.tagged.push_back(TInt<S>("image extra", 6, &S::m_nImageExtra, 8));
    tables.versions = {4200, 4201, 4302, 4303, 5002, 6202};
    RunClassic(tables);
    // The level at 4201 and later: (count) text display, container, sector,
    // compress, six dynamic values and the image extra.
    CLegendPropState source;
    EXPECT_EQ(source.GetTypeFieldCount(FALSE), 12);
    GetQuorvelApp().SetArchiveVersion(4200);
    EXPECT_EQ(source.GetTypeFieldCount(FALSE), 2);
    GetQuorvelApp().SetArchiveVersion(0);
    // A level of a build before 4201 ends after the text display.
    const auto bytes = Store([&](CArchive& ar) {
      source.CDrawRectPropState::SerializeTaggedFormat(ar);
      qv::WriteTaggedCount(ar, 2);
      CTextDisplay td;
      qv::WriteTaggedNested(ar, td.GetTaggedFieldCount());
      td.SerializeTagged(ar);
      ar << 0x600D;
    });
    CLegendPropState read;
    int next = 0;
    Load(bytes, [&](CArchive& ar) {
      read.Serialize(ar);
      ar >> next;
    }, Form{6200, true});
    EXPECT_EQ(next, 0x600D);
    EXPECT_EQ(read.m_nGraphicSector, 4);
  }
  {
    using S = CVideoPropState;
    TypeTables<S> tables;
    tables.classic = {ContainerF<S>("container", From(3803), &S::m_container),
                    StrF<S>("video string 1", From(3803), From(3803), &S::m_strVideo1, "one"),
                    StrF<S>("video string 2", From(3803), From(3803), &S::m_strVideo2, "two"),
                    IntF<S>("graphic sector", From(3803), From(3803), &S::m_nGraphicSector, 2),
                    IntF<S>("compress", From(3803), From(3803), &S::m_bCompressed, 1),
                    IntF<S>("video value", From(3803), From(3803), &S::m_nVideoValue, 5),
                    Field<S>{"dynamic graphic", From(3803), From(3803),
                             [](CArchive& ar) { ar << 101 << 102 << CString("p") << 15 << 1 << 103; },
                             [](S& s) { s.m_dynamic = {101, 102, CString("p"), 15, 1, 103}; },
                             [](const S& s) { return Str(s.m_dynamic.serialJoin) + Str(s.m_dynamic.aspectRatioJoin); }}};
    FixContainerBytes(tables.classic);
    tables.versions = {3802, 3803, 6202};
    RunClassic(tables);
  }
}

TEST_F(TypeStateTest, VideoStateDefaults) {
  CTestObject owner;
  CVideoPropState plain(&owner, 0);
  EXPECT_EQ(plain.GetText(), "No Video Present");
  EXPECT_EQ(plain.GetTextColor(), 0xFFFFFFu);
  EXPECT_EQ(plain.GetFaceColor(), 0xFF0000u);
  EXPECT_EQ(plain.GetFrameWidth(), 0);
  Use("TEST-CODE8");  // panel id 144
  CVideoPropState framed(&owner, 0);
  EXPECT_EQ(framed.GetFrameWidth(), 2);
  EXPECT_EQ(framed.GetFrameStyle(), 0);
  EXPECT_EQ(framed.GetFrameColor(), 0u);
}

TEST_F(TypeStateTest, ImageAndAnimationStates) {
  {
    using S = CImagePropState;
    TypeTables<S> tables;
    tables.classic = {ContainerF<S>("container", Always(), &S::m_container),
                    IntF<S>("stretch", Always(), Always(), &S::m_bStretch, 1),
                    IntF<S>("image value", Always(), Always(), &S::m_nImageValue, 6),
                    Field<S>{"colours and flags", Always(), Always(),
                             [](CArchive& ar) { ar << DWORD{0x0A} << DWORD{0x0B} << WORD{1} << WORD{2}; },
                             [](S& s) {
                               s.m_crFore = 0x0A;
                               s.m_crBack = 0x0B;
                               s.m_wForeFlag = 1;
                               s.m_wBackFlag = 2;
                             },
                             [](const S& s) {
                               return Str(s.GetForeColor()) + Str(s.GetBackColor()) + Str(s.GetForeColorFlag()) +
                                      Str(s.GetBackColorFlag());
                             }},
                    IntF<S>("image extra", From(3400), Always(), &S::m_nImageExtra, 9)};
    FixContainerBytes(tables.classic);
    tables.tagged = {TContainer<S>("container", &S::m_container),
                   TInt<S>("stretch", 10, &S::m_bStretch, 1),
                   TInt<S>("image value", 6, &S::m_nImageValue, 6),
                   TaggedTypeField<S>{"fore colour", [](CArchive& ar, const S&) { qv::WriteTaggedDword(ar, 0x0A); },
                                      [](S& s) { s.m_crFore = 0x0A; }, [](const S& s) { return Str(s.m_crFore); }},
                   TaggedTypeField<S>{"fore flag", [](CArchive& ar, const S&) { qv::WriteTaggedWord(ar, 1); },
                                      [](S& s) { s.m_wForeFlag = 1; }, [](const S& s) { return Str(s.m_wForeFlag); }},
                   TaggedTypeField<S>{"back colour", [](CArchive& ar, const S&) { qv::WriteTaggedDword(ar, 0x0B); },
                                      [](S& s) { s.m_crBack = 0x0B; }, [](const S& s) { return Str(s.m_crBack); }},
                   TaggedTypeField<S>{"back flag", [](CArchive& ar, const S&) { qv::WriteTaggedWord(ar, 2); },
                                      [](S& s) { s.m_wBackFlag = 2; }, [](const S& s) { return Str(s.m_wBackFlag); }},
                   TInt<S>("image extra", 6, &S::m_nImageExtra, 9)};
    tables.count = [](int v) { return CountFrom(v, {{2400, 8}, {3400, 9}}); };
    tables.versions = {2300, 3399, 3400, 6202};
    tables.storedCounts = {8};
    RunClassic(tables);
    RunTagged(tables);

    CImagePropState image;
    image.SetGraphicsMode(1);
    EXPECT_EQ(image.GetGraphicsMode(), 0);
    image.SetGraphicsMode(2);
    EXPECT_EQ(image.GetGraphicsMode(), 2);
    image.SetForeColorFlag(3);
    EXPECT_EQ(image.GetForeColorFlag(), 3);

    CPanelImage owner(CRect(0, 0, 10, 10));
    CImagePropState inactive(&owner, 0);
    CImagePropState active(&owner, 1);
    EXPECT_EQ(inactive.GetFaceColor(), 0xC0C0C0u);
    EXPECT_EQ(inactive.GetFrameWidth(), 0);
    EXPECT_EQ(inactive.m_container.GetOwner(), &owner);
    EXPECT_EQ(active.m_container.GetOwner(), nullptr);
    inactive.SetCompressed(TRUE);
    inactive.SetDefaultPath("http://cam/");
    EXPECT_TRUE(owner.IsCompressed());
    EXPECT_TRUE(active.IsCompressed());
    EXPECT_EQ(active.GetDefaultPath(), "http://cam/");
  }
  {
    using S = CAnimationPropState;
    TypeTables<S> tables;
    tables.tagged = {TContainer<S>("container", &S::m_container)};
    tables.count = [](int v) { return CountFrom(v, {{2400, 2}}); };
    tables.versions = {6202};
    RunClassic(tables);
    RunTagged(tables);

    CAnimatedObject animation(CRect(0, 0, 10, 10));
    animation.GetFrameNames().Add("f1.png");
    animation.GetFrameNames().Add("f2.png");
    animation.Set16BitsGraphic(1);
    CAnimationPropState state(&animation, 0);
    EXPECT_EQ(state.GetImageName(), "f1.png");
    CStringArray names;
    state.CollectImageNames(names);
    EXPECT_EQ(names.GetSize(), 2);
    // The tagged reader marks the container as a 16-bit graphic.
    const auto bytes = Store([&](CArchive& ar) { state.SerializeTaggedFormat(ar); });
    CAnimationPropState read(&animation, 0);
    Load(bytes, [&](CArchive& ar) { read.SerializeTaggedFormat(ar); });
    EXPECT_EQ(read.m_container.m_b16Bit, 1);
  }
}

TEST_F(TypeStateTest, ImagePartOfACopyFollowsTheGraphicsCopyCondition) {
  CTestObject sourceOwner;
  sourceOwner.m_nOptionFlagG = 0;  // graphics-copy flag cleared
  CButtonPropState source(&sourceOwner, 0);
  SetTestContainer(source.m_container, 0);
  source.m_nGraphicSector = 1;
  source.SetText("from source");
  source.SetStyle(1);
  CTestObject targetOwner;
  for (BOOL option : {FALSE, TRUE}) {
    GetQuorvelApp().SetGraphicsCopyOption(option);
    CButtonPropState target(&targetOwner, 0);
    target.CopyFromObject(&source);
    EXPECT_EQ(target.GetStyle(), 1);
    EXPECT_EQ(target.m_nGraphicSector, option ? 4 : 1);
    EXPECT_EQ(target.m_container.m_strName, option ? "" : "face.bmp");
  }
}

// ---- Gauge and slider states ------------------------------------------------------------------

template <class S>
TypeTables<S> GaugeSpec(bool slider) {
  TypeTables<S> tables;
  const Gate imagesRead = From(3101);
  const Gate imagesWrite = slider ? Always() : From(3101);
  tables.classic = {Field<S>{"indicator colour", Always(), Always(), [](CArchive& ar) { ar << DWORD{0x123456}; },
                           [](S& s) { s.m_crIndicator = 0x123456; }, [](const S& s) { return Str(s.m_crIndicator); }},
                  Field<S>{"indicator flag", Always(), Always(), [](CArchive& ar) { ar << WORD{3}; },
                           [](S& s) { s.m_wIndicatorFlag = 3; }, [](const S& s) { return Str(s.m_wIndicatorFlag); }},
                  IntF<S>("bar fill direction", Always(), Always(), &S::m_nBarFillDirection, 1),
                  IntF<S>("direction", Always(), Always(), &S::m_nDirection, 1),
                  IntF<S>("line style", Always(), Always(), &S::m_nLineStyle, 1),
                  IntF<S>("bar or line", Always(), Always(), &S::m_nBarOrLine, 2),
                  IntF<S>("line thickness", Always(), Always(), &S::m_nLineThickness, 3),
                  IntF<S>("line orientation", Always(), Always(), &S::m_nLineOrientation, 1),
                  Field<S>{"face container", imagesRead, imagesWrite, nullptr,
                           [](S& s) { SetTestContainer(s.m_containers[0], 0); },
                           [](const S& s) { return ContainerCoreText(s.m_containers[0]); }},
                  Field<S>{"indicator container", imagesRead, imagesWrite, nullptr,
                           [](S& s) { SetTestContainer(s.m_containers[1], 1); },
                           [](const S& s) { return ContainerCoreText(s.m_containers[1]); }},
                  Field<S>{"compress flags", imagesRead, imagesWrite, [](CArchive& ar) { ar << 1 << 0; },
                           [](S& s) { s.m_compressed[0] = 1; }, [](const S& s) { return Str(s.m_compressed[0]) + Str(s.m_compressed[1]); }}};
  if (slider) {
    tables.classic.push_back(IntF<S>("value A", From(3400), Always(), &S::m_nValueA, 40));
    tables.classic.push_back(IntF<S>("value B", From(3401), Always(), &S::m_nValueB, 41));
  } else {
    tables.classic.push_back(Field<S>{"values A and B", From(3401), From(3401), [](CArchive& ar) { ar << 40 << 41; },
                                    [](S& s) {
                                      s.m_nValueA = 40;
                                      s.m_nValueB = 41;
                                    },
                                    [](const S& s) { return Str(s.m_nValueA) + "," + Str(s.m_nValueB); }});
  }
  tables.classic.push_back(IntF<S>("indicator 16-bit flag", From(3900), From(3900), &S::m_bIndicator16Bit, 1));
  tables.classic.push_back(Field<S>{"image extras", FromOutsideGap(4303), FromOutsideGap(4303),
                                  [](CArchive& ar) { ar << 5 << 6; },
                                  [](S& s) {
                                    s.m_imageExtra[0] = 5;
                                    s.m_imageExtra[1] = 6;
                                  },
                                  [](const S& s) { return Str(s.m_imageExtra[0]) + Str(s.m_imageExtra[1]); }});
  FixContainerBytes(tables.classic);
  tables.classicSkip = {"line thickness"};
  tables.versions = kClassicVersions;

  tables.tagged = {TDisplay<S>(),
                 TaggedTypeField<S>{"indicator colour", [](CArchive& ar, const S&) { qv::WriteTaggedDword(ar, 0x123456); },
                                    [](S& s) { s.m_crIndicator = 0x123456; }, [](const S& s) { return Str(s.m_crIndicator); }},
                 TaggedTypeField<S>{"indicator flag", [](CArchive& ar, const S&) { qv::WriteTaggedWord(ar, 3); },
                                    [](S& s) { s.m_wIndicatorFlag = 3; }, [](const S& s) { return Str(s.m_wIndicatorFlag); }},
                 TInt<S>("bar fill direction", 6, &S::m_nBarFillDirection, 1),
                 TInt<S>("direction", 6, &S::m_nDirection, 1),
                 TInt<S>("line style", 6, &S::m_nLineStyle, 1),
                 TInt<S>("bar or line", 6, &S::m_nBarOrLine, 2)};
  if (slider) {
    tables.tagged.push_back(TInt<S>("line thickness", 6, &S::m_nLineThickness, 3));
    tables.tagged.push_back(TInt<S>("line orientation", 6, &S::m_nLineOrientation, 1));
  } else {
    tables.tagged.push_back(TInt<S>("line orientation", 6, &S::m_nLineOrientation, 1));
    tables.tagged.push_back(TInt<S>("line thickness", 6, &S::m_nLineThickness, 3));
  }
  tables.tagged.push_back(TaggedTypeField<S>{"face container",
                                           [](CArchive& ar, const S& s) {
                                             auto& c = const_cast<CResContainer&>(s.m_containers[0]);
                                             qv::WriteTaggedNested(ar, c.GetSerializeLevel());
                                             c.SerializeTagged(ar);
                                           },
                                           [](S& s) { SetTestContainer(s.m_containers[0], 0); },
                                           [](const S& s) { return std::string(s.m_containers[0].m_strName.GetString()); }});
  tables.tagged.push_back(TaggedTypeField<S>{"indicator container",
                                           [](CArchive& ar, const S& s) {
                                             auto& c = const_cast<CResContainer&>(s.m_containers[1]);
                                             qv::WriteTaggedNested(ar, c.GetSerializeLevel());
                                             c.SerializeTagged(ar);
                                           },
                                           [](S& s) { SetTestContainer(s.m_containers[1], 1); },
                                           [](const S& s) { return std::string(s.m_containers[1].m_strName.GetString()); }});
  tables.tagged.push_back(TaggedTypeField<S>{"face compress", [](CArchive& ar, const S&) { qv::WriteTaggedLong(ar, 1); },
                                           [](S& s) { s.m_compressed[0] = 1; }, [](const S& s) { return Str(s.m_compressed[0]); }});
  tables.tagged.push_back(TaggedTypeField<S>{"indicator compress", [](CArchive& ar, const S&) { qv::WriteTaggedLong(ar, 1); },
                                           [](S& s) { s.m_compressed[1] = 1; }, [](const S& s) { return Str(s.m_compressed[1]); }});
  tables.tagged.push_back(TInt<S>("value A", 6, &S::m_nValueA, 40));
  tables.tagged.push_back(TInt<S>("value B", 6, &S::m_nValueB, 41));
  tables.tagged.push_back(TInt<S>("indicator 16-bit flag", slider ? 10 : 6, &S::m_bIndicator16Bit, 1));
  tables.tagged.push_back(TaggedTypeField<S>{"face extra", [](CArchive& ar, const S&) { qv::WriteTaggedCount(ar, 5); },
                                           [](S& s) { s.m_imageExtra[0] = 5; }, [](const S& s) { return Str(s.m_imageExtra[0]); }});
  tables.tagged.push_back(TaggedTypeField<S>{"indicator extra", [](CArchive& ar, const S&) { qv::WriteTaggedLong(ar, 6); },
                                           [](S& s) { s.m_imageExtra[1] = 6; }, [](const S& s) { return Str(s.m_imageExtra[1]); }});
  if (slider)
    tables.count = [](int v) { return CountFrom(v, {{2400, 10}, {3101, 14}, {3400, 15}, {3401, 16}, {3900, 17}, {4303, 19}}); };
  else
    tables.count = [](int v) { return CountFrom(v, {{2400, 10}, {3101, 14}, {3401, 16}, {3900, 17}, {4303, 19}}); };
  tables.storedCounts = {10, 14, 15, 16, 17, 12};
  return tables;
}

TEST_F(TypeStateTest, AnalogGaugeAndSliderStates) {
  RunClassic(GaugeSpec<CAnalogGaugePropState>(false));
  RunTagged(GaugeSpec<CAnalogGaugePropState>(false));
  RunClassic(GaugeSpec<CSliderPropState>(true));
  RunTagged(GaugeSpec<CSliderPropState>(true));
}

TEST_F(TypeStateTest, LineThicknessOfOldGaugeRecordsIsDoubled) {
  for (int v : {3100, 3103, 3104}) {
    const auto bytes = StoredRecord(v, [v](CArchive& ar) {
      ar << DWORD{0} << WORD{0} << 0 << 0 << 0 << 1 << 2 << 0;  // line thickness 2
      if (v >= 3101) {
        WriteContainerPlain(ar, v, 0, false);
        WriteContainerPlain(ar, v, 1, false);
        ar << 0 << 0;
      }
    });
    CTestObject owner;
    CAnalogGaugePropState read(&owner, 0);
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u) << v;
    EXPECT_EQ(read.m_nLineThickness, v < 3104 ? 4 : 2) << v;
    // A record of 3100 has no containers: they keep the constructor's values.
    EXPECT_EQ(read.m_containers[0].m_nGraphicsMode, v == 3100 ? 2 : 1) << v;
    EXPECT_EQ(read.m_containers[0].m_nGraphicSector, v >= 3104 ? 7 : 4) << v;
    EXPECT_EQ(read.m_containers[0].m_strName, v == 3100 ? "" : "face.bmp") << v;
  }
}

TEST_F(TypeStateTest, GeometryOfStateRecordsBeyondAnyPanelIsBoundedWhereItIsRead) {
  // An old gauge doubles its line thickness as it loads, and image sizes and
  // offsets feed the layout's sums: what the file says is brought within
  // the bound first (a thickness is never below 0).
  constexpr int kBound = qv::model::kMaxGeometry;
  for (const int thickness : {2147483647, -5}) {
    const auto bytes = StoredRecord(3100, [thickness](CArchive& ar) {
      ar << DWORD{0} << WORD{0} << 0 << 0 << 0 << 1 << thickness << 0;
    });
    CTestObject owner;
    CAnalogGaugePropState read(&owner, 0);
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    EXPECT_EQ(read.m_nLineThickness, thickness > 0 ? 2 * kBound : 0) << thickness;
  }
  CResContainer huge;
  SetTestContainer(huge, 0);
  huge.m_nWidth = 2147483647;
  huge.m_nHeight = -2147483647 - 1;
  huge.m_nOffsetX = 40000;
  huge.m_nOffsetY = -40000;
  const auto bytes = Store([&](CArchive& ar) { huge.SerializePlain(ar); });
  CResContainer read;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.SerializePlain(ar); }), 0u);
  EXPECT_EQ(read.m_nWidth, kBound);
  EXPECT_EQ(read.m_nHeight, -kBound);
  EXPECT_EQ(read.m_nOffsetX, kBound);
  EXPECT_EQ(read.m_nOffsetY, -kBound);
}

TEST_F(TypeStateTest, GaugeImageSelection) {
  CTestObject owner;
  CSliderPropState s(&owner, 0);
  s.SelectImage(0);
  s.SetImageName("face.png");
  s.SelectImage(1);
  s.SetImageName("needle.png");
  s.SetCompressed(TRUE);
  s.SelectImage(0);
  EXPECT_FALSE(s.IsCompressed());
  CStringArray names;
  s.CollectImageNames(names);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[0], "face.png");
  EXPECT_EQ(names[1], "needle.png");
  EXPECT_EQ(s.GetSelectedImage(), 1);
  Use("TEST-WHITE");
  EXPECT_EQ(CAnalogGaugePropState(&owner, 0).GetIndicatorColor(), 0xFFFFFFu);
  EXPECT_EQ(CSliderPropState(&owner, 0).GetIndicatorColor(), 0u);
}

// ---- Scroll-list states -----------------------------------------------------------------

TEST_F(TypeStateTest, ScrollListRecordWithItems) {
  CTestObject owner;
  CScrollListPropState source(&owner, 0);
  source.m_strTitle = "Rooms";
  source.m_nAnalogJoin = 12;
  for (int i = 0; i < 3; ++i) {
    CScrollListChildItem* item = source.InsertItem(99);
    item->m_strText.Format("Item %d", i);
    item->m_nNumber = 10 + i;
    item->m_strExtra1 = "x";
  }
  for (bool tagged : {false, true}) {
    const auto bytes = Store([&](CArchive& ar) { source.Serialize(ar); }, Form{6200, tagged});
    CScrollListPropState read(&owner, 0);
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }, Form{6200, tagged}), 0u);
    ASSERT_EQ(read.GetItemCount(), 3);
    EXPECT_EQ(read.GetItem(2)->m_strText, "Item 2");
    EXPECT_EQ(read.GetItem(1)->m_nNumber, 11);
    EXPECT_EQ(read.GetItem(0)->m_strExtra1, "x");
    EXPECT_EQ(read.m_strTitle, "Rooms");
    EXPECT_EQ(read.m_nAnalogJoin, 12);
    EXPECT_EQ(std::string(read.m_titleFont.lfFaceName), "Tahoma");
    EXPECT_EQ(read.m_itemFont.lfHeight, -9);
  }
  // The classic fields after the common part, from the table.
  const auto classic = Store([&](CArchive& ar) { source.Serialize(ar); });
  const auto common = CommonPart(source, false);
  LOGFONTA title{};
  title.lfHeight = -12;
  title.lfWeight = 400;
  title.lfOutPrecision = 3;
  title.lfClipPrecision = 2;
  title.lfQuality = 1;
  title.lfPitchAndFamily = 0x22;
  std::snprintf(title.lfFaceName, LF_FACESIZE, "Tahoma");
  LOGFONTA item = title;
  item.lfHeight = -9;
  const auto expected = Store([&](CArchive& ar) {
    WriteFontBytes(ar, title);
    ar << CString("Rooms") << 1;
    WriteFontBytes(ar, item);
    ar << CString("*") << 12 << 0 << 1 << 1 << 0 << 3;
    ar << WORD{3} << CString("Item 0") << CString("Item 1") << CString("Item 2");
    ar << WORD{3} << CString("10") << CString("11") << CString("12");
    ar << WORD{3} << CString("x") << CString("x") << CString("x");
    ar << WORD{3} << CString("") << CString("") << CString("");
  });
  EXPECT_EQ(Hex(classic), Hex(Concat<CScrollListPropState>(common, expected)));
}

TEST_F(TypeStateTest, ScrollListArraysOfDifferentLengths) {
  CTestObject owner;
  CScrollListPropState source(&owner, 0);
  const auto common = CommonPart(source, false);
  const auto fields = Store([&](CArchive& ar) {
    WriteFontBytes(ar, source.m_titleFont);
    ar << CString("") << 1;
    WriteFontBytes(ar, source.m_itemFont);
    ar << CString("*") << 0 << 0 << 1 << 1 << 0 << 99;  // the stored count is not used
    ar << WORD{2} << CString("a") << CString("b");
    ar << WORD{3} << CString("1") << CString("2") << CString("3");
    ar << WORD{0} << WORD{0};
  });
  CScrollListPropState read(&owner, 0);
  EXPECT_EQ(Load(Concat<CScrollListPropState>(common, fields), [&](CArchive& ar) { read.Serialize(ar); }), 0u);
  ASSERT_EQ(read.GetItemCount(), 3);
  EXPECT_EQ(read.GetItem(2)->m_strText, "");
  EXPECT_EQ(read.GetItem(2)->m_nNumber, 3);
}

TEST_F(TypeStateTest, ScrollListItemsAndCopy) {
  CTestObject owner;
  CScrollListPropState s(&owner, 0);
  for (const char* t : {"a", "b", "c"}) s.InsertItem(-1)->m_strText = t;
  s.InsertItem(0)->m_strText = "first";
  s.MoveItem(0, 3);  // before the item now at 3 ("c")
  std::string order;
  for (int i = 0; i < s.GetItemCount(); ++i) order += s.GetItem(i)->m_strText.GetString();
  EXPECT_EQ(order, "abcfirst");  // no item is left at 3: appended
  s.MoveItem(0, 9);  // appended
  EXPECT_EQ(s.GetItem(3)->m_strText, "a");
  s.MoveItem(1, 0);  // "c" before "b"
  EXPECT_EQ(s.GetItem(0)->m_strText, "c");
  auto taken = s.RemoveItemAt(3);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->m_strText, "a");
  EXPECT_EQ(s.GetItemCount(), 3);

  CScrollListPropState other(&owner, 0);
  other.m_strTitle = "T";
  other.m_bHalfRate = 1;
  other.m_titleFont.lfHeight = -30;
  s.CopyFromObject(&other);
  EXPECT_EQ(s.m_strTitle, "T");
  EXPECT_EQ(s.m_bHalfRate, 1);
  EXPECT_EQ(s.m_titleFont.lfHeight, -12);  // fonts are not copied
  EXPECT_EQ(s.GetItemCount(), 3);           // nor items
}

TEST_F(TypeStateTest, VerticalScrollListState) {
  using S = CVerticalScrollListPropState;
  TypeTables<S> tables;
  tables.classic = {ContainerF<S>("container", Always(), &S::m_container),
                  IntF<S>("display mode", Always(), Always(), &S::m_nDisplayMode, 2),
                  IntF<S>("list value", FromOutsideGap(4301), FromOutsideGap(4301), &S::m_nListValue, 7)};
  FixContainerBytes(tables.classic);
  tables.tagged = {TContainer<S>("container", &S::m_container), TInt<S>("display mode", 6, &S::m_nDisplayMode, 2),
                 TInt<S>("list value", 6, &S::m_nListValue, 7)};
  tables.count = [](int v) { return CountFrom(v, {{2400, 3}, {4301, 4}}); };
  tables.versions = {4300, 4301, 5000, 5004, 5005, 6202};
  tables.storedCounts = {3};
  RunClassic(tables);
  RunTagged(tables);
  CTestObject owner;
  EXPECT_EQ(S(&owner, 0).GetTextSector(), 3);
}

// ---- Creation by name --------------------------------------------------------------------

TEST_F(TypeStateTest, EveryStateClassIsCreatableByNameWithItsSchema) {
  const char* names[] = {"CDrawObjPropState",     "CDrawRectPropState",   "CBorderPropState",
                         "CScriptPropState",      "CTextPropState",       "CLinePropState",
                         "CDatePropState",        "CTimePropState",       "CPercentPropState",
                         "CClockPropState",       "CDigitalGaugePropState", "CHexGaugePropState",
                         "CButtonPropState",      "CLegendPropState",     "CVideoPropState",
                         "CImagePropState",       "CAnimationPropState",  "CAnalogGaugePropState",
                         "CSliderPropState",      "CScrollListPropState", "CVerticalScrollListPropState"};
  for (const char* name : names) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(cls->m_wSchema, VERSIONABLE_SCHEMA | 102u) << name;
    std::unique_ptr<CObject> object(cls->CreateObject());
    ASSERT_NE(object, nullptr) << name;
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CDrawObjPropState))) << name;
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, name);
  }
}

}  // namespace
