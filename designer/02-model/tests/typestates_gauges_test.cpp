// The per-type state records of gauges and sliders and of the scroll lists.
#include "typestates_support.h"

namespace {

// ---- Gauge and slider states ------------------------------------------------------------------

template <class S>
TypeTables<S> GaugeSpec(bool slider) {
  // Both layouts of one record type are described here as tables, and RunClassic and RunTagged
  // then work from them. The slider argument must agree with S, because it selects gates, field
  // order, one tag and the count steps; the callers below pass type and flag together.
  TypeTables<S> tables;
  const Gate imagesRead = From(3101);
  // A classic entry has a read gate and a write gate. The gauge opens both for its images at 3101;
  // the slider writes them at every version but reads them only from 3101.
  const Gate imagesWrite = slider ? Always() : From(3101);
  // The order of the entries is the order of the bytes: the hand-written record in the line
  // thickness test below starts with the same DWORD, WORD and six ints. The two container entries
  // have no byte writer here, so FixContainerBytes must run once they are in the table.
  tables.classic = {
      Field<S>{"indicator colour", Always(), Always(), [](CArchive& ar) { ar << DWORD{0x123456}; },
               [](S& s) { s.m_crIndicator = 0x123456; }, [](const S& s) { return Str(s.m_crIndicator); }},
      Field<S>{"indicator flag", Always(), Always(), [](CArchive& ar) { ar << WORD{3}; },
               [](S& s) { s.m_wIndicatorFlag = 3; }, [](const S& s) { return Str(s.m_wIndicatorFlag); }},
      IntF<S>("bar fill direction", Always(), Always(), &S::m_nBarFillDirection, 1),
      IntF<S>("direction", Always(), Always(), &S::m_nDirection, 1),
      IntF<S>("line style", Always(), Always(), &S::m_nLineStyle, 1),
      IntF<S>("bar or line", Always(), Always(), &S::m_nBarOrLine, 2),
      IntF<S>("line thickness", Always(), Always(), &S::m_nLineThickness, 3),
      IntF<S>("line orientation", Always(), Always(), &S::m_nLineOrientation, 1),
      Field<S>{"face container", imagesRead, imagesWrite, nullptr, [](S& s) { SetTestContainer(s.m_containers[0], 0); },
               [](const S& s) { return ContainerCoreText(s.m_containers[0]); }},
      Field<S>{"indicator container", imagesRead, imagesWrite, nullptr,
               [](S& s) { SetTestContainer(s.m_containers[1], 1); },
               [](const S& s) { return ContainerCoreText(s.m_containers[1]); }},
      Field<S>{"compress flags", imagesRead, imagesWrite, [](CArchive& ar) { ar << 1 << 0; },
               [](S& s) { s.m_compressed[0] = 1; },
               [](const S& s) { return Str(s.m_compressed[0]) + Str(s.m_compressed[1]); }}};
  // The slider reads value A from 3400 and value B from 3401, so each needs an entry of its own.
  // The gauge has both behind 3401, where one entry with two ints is enough.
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
  // Two ints stand behind one gate, which is why the count rises by two at 4303, from 17 to 19.
  // The text joins both, so swapped values would show as "65" instead of "56".
  tables.classic.push_back(Field<S>{"image extras", FromOutsideGap(4303), FromOutsideGap(4303),
                                    [](CArchive& ar) { ar << 5 << 6; },
                                    [](S& s) {
                                      s.m_imageExtra[0] = 5;
                                      s.m_imageExtra[1] = 6;
                                    },
                                    [](const S& s) { return Str(s.m_imageExtra[0]) + Str(s.m_imageExtra[1]); }});
  FixContainerBytes(tables.classic);
  // A gauge record below 3104 doubles its thickness on loading, so the stored 3 would come back as
  // 6 and no single expected value fits all versions. LineThicknessOfOldGaugeRecordsIsDoubled
  // covers the field instead.
  tables.classicSkip = {"line thickness"};
  tables.versions = kClassicVersions;

  // The table ends up with 18 entries: the text display, eight plain values, two containers, two
  // compress flags, values A and B, the 16-bit flag and two extras. With the level's own count
  // that makes 19, the figure from 4303 on.
  tables.tagged = {
      TDisplay<S>(),
      TaggedTypeField<S>{"indicator colour", [](CArchive& ar, const S&) { qv::WriteTaggedDword(ar, 0x123456); },
                         [](S& s) { s.m_crIndicator = 0x123456; }, [](const S& s) { return Str(s.m_crIndicator); }},
      TaggedTypeField<S>{"indicator flag", [](CArchive& ar, const S&) { qv::WriteTaggedWord(ar, 3); },
                         [](S& s) { s.m_wIndicatorFlag = 3; }, [](const S& s) { return Str(s.m_wIndicatorFlag); }},
      TInt<S>("bar fill direction", 6, &S::m_nBarFillDirection, 1),
      TInt<S>("direction", 6, &S::m_nDirection, 1),
      TInt<S>("line style", 6, &S::m_nLineStyle, 1),
      TInt<S>("bar or line", 6, &S::m_nBarOrLine, 2)};
  // In the tagged layout the two kinds store this pair in opposite order, while the classic table
  // has thickness first for both. Both fields carry the same tag, so only the different test
  // values, 3 and 1, reveal a swap.
  if (slider) {
    tables.tagged.push_back(TInt<S>("line thickness", 6, &S::m_nLineThickness, 3));
    tables.tagged.push_back(TInt<S>("line orientation", 6, &S::m_nLineOrientation, 1));
  } else {
    tables.tagged.push_back(TInt<S>("line orientation", 6, &S::m_nLineOrientation, 1));
    tables.tagged.push_back(TInt<S>("line thickness", 6, &S::m_nLineThickness, 3));
  }
  tables.tagged.push_back(
      TaggedTypeField<S>{"face container",
                         [](CArchive& ar, const S& s) {
                           // The entry receives a const S, but the container is written through a
                           // non-const reference, hence the cast.
                           auto& c = const_cast<CResContainer&>(s.m_containers[0]);
                           // The nested header comes before the container's own fields, and its
                           // level is worked out from the version the archive is writing, so
                           // header and content agree.
                           qv::WriteTaggedNested(ar, c.GetSerializeLevel(qv::WrittenVersion(ar)));
                           c.SerializeTagged(ar);
                         },
                         [](S& s) { SetTestContainer(s.m_containers[0], 0); },
                         [](const S& s) { return std::string(s.m_containers[0].m_strName.GetString()); }});
  tables.tagged.push_back(
      TaggedTypeField<S>{"indicator container",
                         [](CArchive& ar, const S& s) {
                           auto& c = const_cast<CResContainer&>(s.m_containers[1]);
                           qv::WriteTaggedNested(ar, c.GetSerializeLevel(qv::WrittenVersion(ar)));
                           c.SerializeTagged(ar);
                         },
                         [](S& s) { SetTestContainer(s.m_containers[1], 1); },
                         [](const S& s) { return std::string(s.m_containers[1].m_strName.GetString()); }});
  // The classic table keeps both compress flags in one entry; here each has its own, so they are
  // set and compared one at a time.
  tables.tagged.push_back(
      TaggedTypeField<S>{"face compress", [](CArchive& ar, const S&) { qv::WriteTaggedLong(ar, 1); },
                         [](S& s) { s.m_compressed[0] = 1; }, [](const S& s) { return Str(s.m_compressed[0]); }});
  tables.tagged.push_back(
      TaggedTypeField<S>{"indicator compress", [](CArchive& ar, const S&) { qv::WriteTaggedLong(ar, 1); },
                         [](S& s) { s.m_compressed[1] = 1; }, [](const S& s) { return Str(s.m_compressed[1]); }});
  tables.tagged.push_back(TInt<S>("value A", 6, &S::m_nValueA, 40));
  tables.tagged.push_back(TInt<S>("value B", 6, &S::m_nValueB, 41));
  // The slider stores this flag under tag 10 and the gauge under tag 6, though both keep it in the
  // same member.
  tables.tagged.push_back(TInt<S>("indicator 16-bit flag", slider ? 10 : 6, &S::m_bIndicator16Bit, 1));
  // The two extras are not written alike: the face extra goes out through WriteTaggedCount, the
  // indicator extra through WriteTaggedLong.
  tables.tagged.push_back(TaggedTypeField<S>{"face extra", [](CArchive& ar, const S&) { qv::WriteTaggedCount(ar, 5); },
                                             [](S& s) { s.m_imageExtra[0] = 5; },
                                             [](const S& s) { return Str(s.m_imageExtra[0]); }});
  tables.tagged.push_back(
      TaggedTypeField<S>{"indicator extra", [](CArchive& ar, const S&) { qv::WriteTaggedLong(ar, 6); },
                         [](S& s) { s.m_imageExtra[1] = 6; }, [](const S& s) { return Str(s.m_imageExtra[1]); }});
  // The steps follow the fields: 10 plus two containers and two compress flags is 14 at 3101. The
  // slider then takes values A and B singly, 15 at 3400 and 16 at 3401, while the gauge goes from
  // 14 straight to 16.
  if (slider)
    tables.count = [](int v) {
      return CountFrom(v, {{2400, 10}, {3101, 14}, {3400, 15}, {3401, 16}, {3900, 17}, {4303, 19}});
    };
  else
    tables.count = [](int v) { return CountFrom(v, {{2400, 10}, {3101, 14}, {3401, 16}, {3900, 17}, {4303, 19}}); };
  // One list serves both kinds, so it holds 15, which only the slider's steps produce, and 12,
  // which neither produces. Counted as above, 12 ends after the two containers and before the
  // compress flags.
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
  // 3100 has no images and doubles, 3103 has images and is the last version that doubles, and 3104
  // is the first that keeps the stored thickness.
  for (int v : {3100, 3103, 3104}) {
    const auto bytes = StoredRecord(v, [v](CArchive& ar) {
      ar << DWORD{0} << WORD{0} << 0 << 0 << 0 << 1 << 2 << 0;  // line thickness 2
      // The same 3101 gate as in GaugeSpec: below it the record ends after the line orientation,
      // and from it on two containers and two compress flags follow.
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
    // A 3103 record does contain a container, yet the sector is still 4, as it is for 3100 without
    // one; the 7 arrives only from 3104.
    EXPECT_EQ(read.m_containers[0].m_nGraphicSector, v >= 3104 ? 7 : 4) << v;
    EXPECT_EQ(read.m_containers[0].m_strName, v == 3100 ? "" : "face.bmp") << v;
  }
}

TEST_F(TypeStateTest, GeometryOfStateRecordsBeyondAnyPanelIsBoundedWhereItIsRead) {
  // An old gauge doubles its line thickness as it loads, and image sizes and
  // offsets feed the layout's sums: what the file says is brought within
  // the bound first (a thickness is never below 0).
  constexpr int kBound = qv::model::kMaxGeometry;
  // The largest int shows that the bound is applied before the doubling: the result is 2 * kBound,
  // whereas doubling first would overflow. The -5 shows the lower limit for thickness, which is 0
  // and not -kBound.
  for (const int thickness : {2147483647, -5}) {
    const auto bytes = StoredRecord(
        3100, [thickness](CArchive& ar) { ar << DWORD{0} << WORD{0} << 0 << 0 << 0 << 1 << thickness << 0; });
    CTestObject owner;
    CAnalogGaugePropState read(&owner, 0);
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
    EXPECT_EQ(read.m_nLineThickness, thickness > 0 ? 2 * kBound : 0) << thickness;
  }
  CResContainer huge;
  SetTestContainer(huge, 0);
  huge.m_nWidth = 2147483647;
  // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so the
  // minus sign would be applied to a wider type.
  huge.m_nHeight = -2147483647 - 1;
  huge.m_nOffsetX = 40000;
  huge.m_nOffsetY = -40000;
  const auto bytes = Store([&](CArchive& ar) { huge.SerializePlain(ar); });
  CResContainer read;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read.SerializePlain(ar); }), 0u);
  // Sizes and offsets are limited on both sides, so a negative width or height is kept down to
  // -kBound, unlike the thickness above.
  EXPECT_EQ(read.m_nWidth, kBound);
  EXPECT_EQ(read.m_nHeight, -kBound);
  EXPECT_EQ(read.m_nOffsetX, kBound);
  EXPECT_EQ(read.m_nOffsetY, -kBound);
}

TEST_F(TypeStateTest, GaugeImageSelection) {
  CTestObject owner;
  CSliderPropState s(&owner, 0);
  // SelectImage decides which of the two images the following name and compress calls act on, so
  // it has to precede them.
  s.SelectImage(0);
  s.SetImageName("face.png");
  s.SelectImage(1);
  s.SetImageName("needle.png");
  s.SetCompressed(TRUE);
  s.SelectImage(0);
  // The flag was set while image 1 was selected, so image 0 must not show it.
  EXPECT_FALSE(s.IsCompressed());
  CStringArray names;
  s.CollectImageNames(names);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[0], "face.png");
  EXPECT_EQ(names[1], "needle.png");
  // Image 0 was selected last, so it is CollectImageNames that leaves the selection on image 1.
  // Code that collects names and then edits an image has to select again.
  EXPECT_EQ(s.GetSelectedImage(), 1);
  Use("TEST-WHITE");
  // Under this panel the two kinds start with different indicator colours: white for the gauge, 0
  // for the slider.
  EXPECT_EQ(CAnalogGaugePropState(&owner, 0).GetIndicatorColor(), 0xFFFFFFu);
  EXPECT_EQ(CSliderPropState(&owner, 0).GetIndicatorColor(), 0u);
}

// ---- Scroll-list states -----------------------------------------------------------------

TEST_F(TypeStateTest, ScrollListRecordWithItems) {
  CTestObject owner;
  CScrollListPropState source(&owner, 0);
  source.m_strTitle = "Rooms";
  source.m_nAnalogJoin = 12;
  // Position 99 lies beyond the end of the list each time, so the items are appended in the order
  // 0, 1, 2.
  for (int i = 0; i < 3; ++i) {
    CScrollListChildItem* item = source.InsertItem(99);
    item->m_strText.Format("Item %d", i);
    item->m_nNumber = 10 + i;
    item->m_strExtra1 = "x";
  }
  for (bool tagged : {false, true}) {
    const auto bytes = Store([&](CArchive& ar) { source.Serialize(ar); }, Form{6200, tagged});
    CScrollListPropState read(&owner, 0);
    EXPECT_EQ(Load(
                  bytes, [&](CArchive& ar) { read.Serialize(ar); }, Form{6200, tagged}),
              0u);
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
  // Zero-filling clears the fields not set below as well as the bytes behind the short face name,
  // so the comparison does not depend on leftover memory.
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
    // The 12 is the analog join set above, and the last 3 is the number of items.
    ar << CString("*") << 12 << 0 << 1 << 1 << 0 << 3;
    // Items are stored by column, not one after another: all texts, then all numbers as strings,
    // then the two extra strings. Each column has its own WORD count, even the last, whose strings
    // are all empty.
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
    // Two texts, three numbers and two empty arrays give three items: the longest array decides,
    // not the 99. The third item has number 3 and an empty text.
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
  // Position -1 appends, and position 0 below inserts at the front, so the list starts as first,
  // a, b, c.
  for (const char* t : {"a", "b", "c"}) s.InsertItem(-1)->m_strText = t;
  s.InsertItem(0)->m_strText = "first";
  s.MoveItem(0, 3);  // before the item now at 3 ("c")
  std::string order;
  for (int i = 0; i < s.GetItemCount(); ++i) order += s.GetItem(i)->m_strText.GetString();
  EXPECT_EQ(order, "abcfirst");  // no item is left at 3: appended
  // Taking "a" out of a, b, c, first and appending it gives b, c, first, a.
  s.MoveItem(0, 9);              // appended
  EXPECT_EQ(s.GetItem(3)->m_strText, "a");
  s.MoveItem(1, 0);  // "c" before "b"
  EXPECT_EQ(s.GetItem(0)->m_strText, "c");
  // The list is now c, b, first, a. Removal hands the item back still usable, and three items
  // remain.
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
  EXPECT_EQ(s.GetItemCount(), 3);          // nor items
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
  // Container and display mode plus the count itself make 3; the list value makes 4 from 4301.
  // Versions 4300 and 4301 lie on either side of that step, and the stored count of 3 ends just
  // before the list value.
  tables.count = [](int v) { return CountFrom(v, {{2400, 3}, {4301, 4}}); };
  tables.versions = {4300, 4301, 5000, 5004, 5005, 6202};
  tables.storedCounts = {3};
  RunClassic(tables);
  RunTagged(tables);
  CTestObject owner;
  EXPECT_EQ(S(&owner, 0).GetTextSector(), 3);
}

}  // namespace
