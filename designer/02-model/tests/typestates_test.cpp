// The per-type state records: for each class its classic fields and its
// tagged level against their tables at every version boundary, plus the
// differences each class has (the date's fixed form, the digital gauge's
// legacy signed flag, the gauge's line thickness, the list items).
#include "qvmodel/versioninfo.h"
#include "typestates_support.h"

namespace {

// The versions sit on either side of each gate in WriteContainerPlain, such as 3102 and 3103 for
// the offsets. The pair 3099 and 3100 has no gate there. It is included because the value expected
// for an absent m_bInsideFrame changes at 3100.
TEST_F(TypeStateTest, ContainerPlainRecordAtEveryVersion) {
  for (int v : {2299, 2300, 3099, 3100, 3102, 3103, 3104, 3114, 3115, 3301, 3302, 4201, 4202, 6202}) {
    SCOPED_TRACE(v);
    qvtest::WriteAs(v);
    CResContainer source;
    SetTestContainer(source, 0);
    // With writing set to true, the expected bytes hold every field but the fill mode even at
    // 2299. The stored record built further down with false holds just what the version admits, so
    // the two differ for old versions.
    EXPECT_EQ(Hex(Store([&](CArchive& ar) { source.SerializePlain(ar); })),
              Hex(Store([&](CArchive& ar) { WriteContainerPlain(ar, v, 0, true); })));
    CResContainer read;
    EXPECT_EQ(Load(Store([&](CArchive& ar) { WriteContainerPlain(ar, v, 0, false); }),
                   [&](CArchive& ar) { read.SerializePlain(ar); }),
              0u);
    // The source values differ from those expected when a field is absent, so each line tells a
    // stored field from a missing one: offset X reads 5 from 3103 on and 8 before.
    EXPECT_EQ(read.m_wForeFlag, v >= 2300 ? 1 : 0);
    EXPECT_EQ(read.m_nOffsetX, v >= 3103 ? 5 : 8);
    EXPECT_EQ(read.m_nGraphicSector, v >= 3104 ? 7 : 4);
    // Three ranges apply: from 3115 the stored 0 is read, from 3100 to 3114 the absent field comes
    // out as 1, and before 3100 as 0.
    EXPECT_EQ(read.m_bInsideFrame, v >= 3115 ? 0 : (v < 3100 ? 0 : 1));
    EXPECT_EQ(read.m_nImageSizeMode, v >= 3302 ? 1 : 0);
    // ContainerText includes the fill mode, which a record holds only from 4202, so the full
    // comparison has to wait for that version.
    if (v >= 4202) {
      EXPECT_EQ(ContainerText(read), ContainerText(source));
    }
  }
}

// Two archives open at once each write the build their opener named (one
// that names none, the program's own), the version field and the fields it
// admits alike, whichever is written first.
TEST_F(TypeStateTest, EachOpenArchiveWritesTheBuildItsOpenerNamed) {
  CResContainer source;
  SetTestContainer(source, 0);
  CMemFile oldFile;
  CMemFile ownFile;
  CArchive oldBuild(&oldFile, CArchive::store);
  CArchive ownBuild(&ownFile, CArchive::store);
  // The build is named before the first write to this archive, because both the version field and
  // the choice of fields depend on it. Build 3100 also lies below 4202, so its record lacks the
  // fill mode that the other archive's records carry.
  oldBuild.Context().writtenVersion = 3100;
  // The writes alternate on purpose. If the build were kept in one shared place instead of per
  // archive, the second record in ownBuild could come out as 3100.
  source.SerializePlain(ownBuild);
  source.SerializePlain(oldBuild);
  source.SerializePlain(ownBuild);
  oldBuild.Close();
  ownBuild.Close();
  EXPECT_EQ(Hex(oldFile.Detach()), Hex(Store([&](CArchive& ar) { WriteContainerPlain(ar, 3100, 0, true); })));
  const auto own = Store([&](CArchive& ar) { WriteContainerPlain(ar, 6202, 0, true); });
  EXPECT_EQ(Hex(ownFile.Detach()), Hex(Concat<CResContainer>(own, own)));
  // Writing leaves the version on the source itself, so this value reflects the last write, which
  // went to ownBuild.
  EXPECT_EQ(source.m_nVersion, 6202);
  // The program's own build number is its file version's.
  EXPECT_EQ(qv::ProgramBuildNumber(), CVersionInfo().GetFileVersionNumber());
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
  // Level 14 ends before the offsets, and level 20 is two beyond the 18 that the class writes, so
  // one loop covers both a short record and one with unknown fields at its end.
  for (int level : {14, 20}) {
    const auto bytes = Store([&](CArchive& ar) {
      qv::WriteTaggedCount(ar, level);
      qv::WriteTaggedVersion(ar, 6202);
      qv::WriteTaggedString(ar, CString("a.bmp"));
      // The level counts itself, so the version is number 2, the name number 3, and the loop
      // starts at 4. At level 14 it writes 11 values, which with the version and name makes 13
      // fields, one less than the level.
      for (int i = 4; i <= std::min(level, 18); ++i) {
        if (i == 12 || i == 13)
          qv::WriteTaggedWord(ar, 9);  // the colour flags are words
        else
          qv::WriteTaggedLong(ar, i == 14 ? 1 : 9);
      }
      // Level 20 adds two strings here (i = 18 and 19), making 19 fields in all; level 14 adds
      // none. The reader has to skip them by their tags.
      for (int i = 18; i < level; ++i) qv::WriteTaggedString(ar, CString("later"));
      // This untagged marker follows the record directly. Reading it back intact shows that the
      // reader stopped exactly at the end, neither leaving a field behind nor taking one too many.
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
    // Offset X is number 15, so level 14 leaves it at 8, the same value the plain record gives
    // when the field is absent.
    EXPECT_EQ(part.m_nOffsetX, level >= 15 ? 9 : 8) << level;
  }
}

// ---- Text-display states -------------------------------------------------------------

TEST_F(TypeStateTest, TimePercentClockDigitalAndHexStates) {
  {
    TypeTables<CTimePropState> tables;
    tables.classic = {IntF<CTimePropState>("time format", Always(), Always(), &CTimePropState::m_nTimeFormat, 1)};
    tables.tagged = {TDisplay<CTimePropState>(),
                     TInt<CTimePropState>("time format", 6, &CTimePropState::m_nTimeFormat, 1)};
    // The 3 stands for the count itself plus two fields. Below 2400 CountFrom gives 0, and for 0
    // TaggedLevel still writes every field, so a count of 0 means "not announced" rather than
    // "empty".
    tables.count = [](int v) { return CountFrom(v, {{2400, 3}}); };
    tables.versions = kClassicVersions;
    // Only the partial counts are listed here, since RunTagged adds the full count, 0 and a count
    // two too high. With 2, the display is read and the time format keeps its fresh value.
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
    tables.tagged = {TDisplay<S>(), TInt<S>("range", 6, &S::m_nRange, 0),
                     TInt<S>("decimal digits", 6, &S::m_nDecimalDigits, 3),
                     TInt<S>("symbol", 10, &S::m_bShowSymbol, 0)};
    tables.count = [](int v) { return CountFrom(v, {{2400, 5}}); };
    tables.versions = kClassicVersions;
    // A count of 3 ends after the range and 4 after the decimal digits, so each cut leaves the
    // later fields at their fresh values.
    tables.storedCounts = {3, 4};
    RunClassic(tables);
    RunTagged(tables);
  }
  {
    using S = CClockPropState;
    TypeTables<S> tables;
    // The first gate governs reading and the second writing. A stored 2305 record lacks the
    // seconds and both offsets, while the writer puts out all five fields at every build.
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
    // From 2400 the count of 5 covers the display and three flags; from 3108 the two offsets make
    // it 7. RunTagged's builds 3101 and 3400 fall on either side of that step.
    tables.count = [](int v) { return CountFrom(v, {{2400, 5}, {3108, 7}}); };
    tables.versions = kClassicVersions;
    tables.storedCounts = {5, 6};
    RunClassic(tables);
    RunTagged(tables);
  }
  {
    using S = CDigitalGaugePropState;
    TypeTables<S> tables;
    // The legacy flag is 0 here because loading clears it after moving its value, so a nonzero one
    // would not read back. DigitalGaugeMovesTheLegacySignedFlag covers that case. The tagged table
    // has no such field.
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
    // The values A, B and C are all different, so a swap in the reading or writing order shows up.
    // The stored count of 5 stops after the suffix, just before them.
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
    // With an empty classic table, the classic record must be the common part and nothing more,
    // which is why a few versions are enough.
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
    // This type adds no fields in either form. Its tagged level is a bare count of 1, which still
    // has to be written and read for whatever follows to line up.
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
  // The expected face colour depends on the choice made by Use, so each call has to come before
  // the state it affects is built.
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
  const auto classic = Store(
      [&](CArchive& ar) {
        // The qualified call bypasses the override and writes the common part alone, in its
        // classic form even though the archive is set to tagged. The bare 2 after it is the date
        // format, without a tag.
        source.CDrawRectPropState::Serialize(ar);
        ar << 2;
      },
      Form{6200, true});
  EXPECT_EQ(Hex(tagged), Hex(classic));
  CDatePropState read;
  // The archive is again opened as tagged, so the reader too must take the classic path for this
  // type, or it would look for tags that are not there.
  EXPECT_EQ(Load(
                tagged, [&](CArchive& ar) { read.Serialize(ar); }, Form{6200, true}),
            0u);
  EXPECT_EQ(read.m_nDateFormat, 2);
  EXPECT_EQ(read.GetTypeFieldCount(qv::ProgramBuildNumber(), FALSE), 0);
  // Copies take the common values only.
  CDatePropState copy;
  copy.CopyFromObject(&source);
  EXPECT_EQ(copy.m_nDateFormat, 0);
}

// A stored state record of a version: the common part from its table,
// then the type's fields.
std::vector<BYTE> StoredRecord(int v, const std::function<void(CArchive&)>& typeFields) {
  // The common part is limited to what version v admits, but the tail is taken as given: the
  // callback must itself write just the fields of that version, in order.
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
    // Starting from 0 means that the 3 expected at 2408 has to come from the record, while at
    // 2407, which has no flag, the 0 must remain.
    read.SetSignedFeedback(0);
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    EXPECT_EQ(read.GetSignedFeedback(), v == 2408 ? 3 : 0) << v;
    // The flag must end up 0 in both cases, as its value has moved to the signed feedback.
    EXPECT_EQ(read.m_nLegacySigned, 0) << v;
  }
}

TEST_F(TypeStateTest, ClockCopyLeavesTheOffsets) {
  CClockPropState a;
  CClockPropState b;
  b.m_b24Hour = 1;
  b.m_nHourOffset = 3;
  b.m_nMinuteOffset = 4;
  // Unlike the date state, this copy does take a field of its own type, the 24-hour flag. The
  // offsets of the target stay as they were, here 0.
  a.CopyFromObject(&b);
  EXPECT_EQ(a.m_b24Hour, 1);
  EXPECT_EQ(a.m_nHourOffset, 0);
  EXPECT_EQ(a.m_nMinuteOffset, 0);
}

// ---- Creation by name --------------------------------------------------------------------

TEST_F(TypeStateTest, EveryStateClassIsCreatableByNameWithItsSchema) {
  const char* names[] = {"CDrawObjPropState", "CDrawRectPropState",     "CBorderPropState",
                         "CScriptPropState",  "CTextPropState",         "CLinePropState",
                         "CDatePropState",    "CTimePropState",         "CPercentPropState",
                         "CClockPropState",   "CDigitalGaugePropState", "CHexGaugePropState",
                         "CButtonPropState",  "CLegendPropState",       "CVideoPropState",
                         "CImagePropState",   "CAnimationPropState",    "CAnalogGaugePropState",
                         "CSliderPropState",  "CScrollListPropState",   "CVerticalScrollListPropState"};
  for (const char* name : names) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    ASSERT_NE(cls, nullptr) << name;
    // MFC stores the class name and schema with each object in an archive, so changing either
    // affects documents already saved. The versionable bit lets a class accept a differing schema
    // instead of having the load refused.
    EXPECT_EQ(cls->m_wSchema, VERSIONABLE_SCHEMA | 102u) << name;
    // CreateObject hands over a heap object that the caller must delete; the smart pointer does so
    // even when an assertion leaves the test early.
    std::unique_ptr<CObject> object(cls->CreateObject());
    ASSERT_NE(object, nullptr) << name;
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CDrawObjPropState))) << name;
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, name);
  }
}

}  // namespace
