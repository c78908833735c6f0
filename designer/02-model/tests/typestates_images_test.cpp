// The per-type state records of the kinds that show images: buttons, legends,
// videos, images and animations.
#include "test_page.h"
#include "typestates_support.h"

namespace {

// ---- Image-container states ------------------------------------------------------------

TEST_F(TypeStateTest, ButtonState) {
  using S = CButtonPropState;
  // The two layouts differ in content as well as in form: the two button strings and the button
  // value appear only in the classic table, the text display only in the tagged one.
  TypeTables<S> tables;
  // The first gate is for reading, the second for writing. Serial join, error join, default path
  // and refresh rate are written at every version but read only from 3400 or 3402; the last three
  // entries use one gate for both directions.
  tables.classic = {
      ContainerF<S>("container", Always(), &S::m_container),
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
  // The dynamic values write their tag and value by hand, for example 6 then 101 for the serial
  // join. Two flags, compress and keep aspect ratio, use tag 10 where the other ints use 6.
  tables.tagged = {TDisplay<S>(),
                   TContainer<S>("container", &S::m_container),
                   TInt<S>("graphic sector", 6, &S::m_nGraphicSector, 2),
                   TInt<S>("compress", 10, &S::m_bCompressed, 1),
                   TaggedTypeField<S>{"serial join", [](CArchive& ar, const S&) { ar << 6 << 101; },
                                      [](S& s) { s.m_dynamic.serialJoin = 101; },
                                      [](const S& s) { return Str(s.m_dynamic.serialJoin); }},
                   TaggedTypeField<S>{"error join", [](CArchive& ar, const S&) { ar << 6 << 102; },
                                      [](S& s) { s.m_dynamic.errorJoin = 102; },
                                      [](const S& s) { return Str(s.m_dynamic.errorJoin); }},
                   TaggedTypeField<S>{"default path",
                                      [](CArchive& ar, const S&) { qv::WriteTaggedString(ar, CString("http://x/")); },
                                      [](S& s) { s.m_dynamic.defaultPath = "http://x/"; },
                                      [](const S& s) { return std::string(s.m_dynamic.defaultPath.GetString()); }},
                   TaggedTypeField<S>{"refresh rate", [](CArchive& ar, const S&) { ar << 6 << 15; },
                                      [](S& s) { s.m_dynamic.refreshRate = 15; },
                                      [](const S& s) { return Str(s.m_dynamic.refreshRate); }},
                   TaggedTypeField<S>{"keep aspect ratio", [](CArchive& ar, const S&) { ar << 10 << 1; },
                                      [](S& s) { s.m_dynamic.keepAspectRatio = 1; },
                                      [](const S& s) { return Str(s.m_dynamic.keepAspectRatio); }},
                   TaggedTypeField<S>{"aspect-ratio join", [](CArchive& ar, const S&) { ar << 6 << 103; },
                                      [](S& s) { s.m_dynamic.aspectRatioJoin = 103; },
                                      [](const S& s) { return Str(s.m_dynamic.aspectRatioJoin); }},
                   TInt<S>("image extra", 6, &S::m_nImageExtra, 8)};
  // The text display, container, sector and compress flag plus the count itself make 5. The serial
  // join makes 6 at 3400, and error join, path and refresh rate make 9 at 3402. The aspect-ratio
  // join is counted from 3711, although its classic gate is 3802, so the two must not be merged.
  tables.count = [](int v) {
    return CountFrom(v, {{2400, 5}, {3400, 6}, {3402, 9}, {3704, 10}, {3711, 11}, {4303, 12}});
  };
  tables.versions = kClassicVersions;
  // The 7 is not a step of the count function: it ends after the error join, in the middle of the
  // three fields that 3402 adds together.
  tables.storedCounts = {5, 6, 7, 9, 10, 11};
  RunClassic(tables);
  RunTagged(tables);
}

TEST_F(TypeStateTest, LegendAndVideoStates) {
  {
    using S = CLegendPropState;
    TypeTables<S> tables;
    // Apart from the image extra, which has its own gate at 4303, every entry opens at 4201.
    // Versions 4200 and 4201 below therefore cover the record without any of these fields and the
    // first one with them.
    tables.classic = {
        ContainerF<S>("container", From(4201), &S::m_container),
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
    tables.tagged = {
        TDisplay<S>(), TContainer<S>("container", &S::m_container),
        TInt<S>("graphic sector", 6, &S::m_nGraphicSector, 2), TInt<S>("compress", 10, &S::m_bCompressed, 1),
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
    // With the image extra this is the full level of 12; at 4200 only the count and the text
    // display are left, which makes 2.
    EXPECT_EQ(source.GetTypeFieldCount(qv::ProgramBuildNumber(), FALSE), 12);
    EXPECT_EQ(source.GetTypeFieldCount(4200, FALSE), 2);
    // A level of a build before 4201 ends after the text display.
    const auto bytes = Store([&](CArchive& ar) {
      // The qualified call writes just the base class part, so the legend's own level can be put
      // together by hand behind it with a count of 2.
      source.CDrawRectPropState::SerializeTaggedFormat(ar);
      qv::WriteTaggedCount(ar, 2);
      CTextDisplay td;
      // The nested header needs the field count of the display for the version being written, and
      // it must come before the display's fields.
      qv::WriteTaggedNested(ar, td.GetTaggedFieldCount(qv::WrittenVersion(ar)));
      td.SerializeTagged(ar);
      // A marker straight after the short level. If the reader went on to look for a container, it
      // would consume these bytes and the value read back would differ.
      ar << 0x600D;
    });
    CLegendPropState read;
    int next = 0;
    Load(
        bytes,
        [&](CArchive& ar) {
          read.Serialize(ar);
          ar >> next;
        },
        Form{6200, true});
    EXPECT_EQ(next, 0x600D);
    // The level held no sector, so the value the constructor gave is still there.
    EXPECT_EQ(read.m_nGraphicSector, 4);
  }
  {
    using S = CVideoPropState;
    TypeTables<S> tables;
    // All seven entries share the gate 3803, so versions 3802 and 3803 below show the record with
    // none of them and with all of them. The dynamic graphic is compared by its first and last
    // values, 101 and 103; a field of the wrong size between them would shift the last one.
    tables.classic = {
        ContainerF<S>("container", From(3803), &S::m_container),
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
  // Built before this test chooses a panel, so the width of 0 here is what the width of 2 further
  // down is compared with.
  CVideoPropState plain(&owner, 0);
  EXPECT_EQ(plain.GetText(), "No Video Present");
  EXPECT_EQ(plain.GetTextColor(), 0xFFFFFFu);
  // A COLORREF keeps blue in the high byte, so 0xFF0000 is blue, not red.
  EXPECT_EQ(plain.GetFaceColor(), 0xFF0000u);
  EXPECT_EQ(plain.GetFrameWidth(), 0);
  Use("TEST-CODE8");  // panel id 144
  // The state is constructed after the panel is switched, and the frame defaults checked here are
  // those for that panel.
  CVideoPropState framed(&owner, 0);
  EXPECT_EQ(framed.GetFrameWidth(), 2);
  EXPECT_EQ(framed.GetFrameStyle(), 0);
  EXPECT_EQ(framed.GetFrameColor(), 0u);
}

TEST_F(TypeStateTest, ImageAndAnimationStates) {
  {
    using S = CImagePropState;
    TypeTables<S> tables;
    // The colours and flags form one entry because they lie together in the record: both DWORD
    // colours first, then both WORD flags.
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
                                 // The members are set directly but read through the getters, so
                                 // the comparison also covers what the getters return.
                                 return Str(s.GetForeColor()) + Str(s.GetBackColor()) + Str(s.GetForeColorFlag()) +
                                        Str(s.GetBackColorFlag());
                               }},
                      IntF<S>("image extra", From(3400), Always(), &S::m_nImageExtra, 9)};
    FixContainerBytes(tables.classic);
    // Here each colour is followed at once by its flag, unlike the classic order of two colours
    // and then two flags. The four values 0x0A, 1, 0x0B and 2 all differ, so a mixed-up pair
    // shows.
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
    // Seven entries up to the back flag plus the count itself make 8, and the image extra makes 9
    // from 3400. The versions include 3399 and 3400, the two sides of that step, and the stored
    // count of 8 leaves the extra out.
    tables.count = [](int v) { return CountFrom(v, {{2400, 8}, {3400, 9}}); };
    tables.versions = {2300, 3399, 3400, 6202};
    tables.storedCounts = {8};
    RunClassic(tables);
    RunTagged(tables);

    CImagePropState image;
    // Mode 1 is not taken over by an image state, which stays at 0, while mode 2 is.
    image.SetGraphicsMode(1);
    EXPECT_EQ(image.GetGraphicsMode(), 0);
    image.SetGraphicsMode(2);
    EXPECT_EQ(image.GetGraphicsMode(), 2);
    image.SetForeColorFlag(3);
    EXPECT_EQ(image.GetForeColorFlag(), 3);

    // The two states share one owner and differ only in their index, 0 for inactive and 1 for
    // active. Only the inactive state's container refers to the owner.
    CPanelImage owner(CRect(0, 0, 10, 10));
    CImagePropState inactive(&owner, 0);
    CImagePropState active(&owner, 1);
    EXPECT_EQ(inactive.GetFaceColor(), 0xC0C0C0u);
    EXPECT_EQ(inactive.GetFrameWidth(), 0);
    EXPECT_EQ(inactive.m_container.GetOwner(), &owner);
    EXPECT_EQ(active.m_container.GetOwner(), nullptr);
    // Both settings are made through the inactive state and read back through the active one, and
    // the compress flag also through the owner. Changing one state therefore changes what the
    // other reports.
    inactive.SetCompressed(TRUE);
    inactive.SetDefaultPath("http://cam/");
    EXPECT_TRUE(owner.IsCompressed());
    EXPECT_TRUE(active.IsCompressed());
    EXPECT_EQ(active.GetDefaultPath(), "http://cam/");
  }
  {
    using S = CAnimationPropState;
    TypeTables<S> tables;
    // The classic table stays empty, so in that form the type adds no fields to be listed. In the
    // tagged form the container plus the count itself make 2.
    tables.tagged = {TContainer<S>("container", &S::m_container)};
    tables.count = [](int v) { return CountFrom(v, {{2400, 2}}); };
    tables.versions = {6202};
    RunClassic(tables);
    RunTagged(tables);

    // The frame names and the 16-bit flag are set before the state is constructed on the
    // animation. The state reports the first frame as its image name, and collecting the names
    // yields both frames.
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
  // The source lies in a project of the program whose option is set.
  modeltest::CTestProject project;
  // The option is looked up along a chain: owner, page, project, host. Each link is set here,
  // ending at the same application object whose option the loop changes. Project and page are
  // declared before the owner, so they outlive it.
  project.host = &GetQuorvelApp();
  modeltest::CTestPage page;
  page.project = &project;
  CTestObject sourceOwner;
  sourceOwner.SetPageItem(&page);
  sourceOwner.m_nOptionFlagG = 0;  // graphics-copy flag cleared
  CButtonPropState source(&sourceOwner, 0);
  // The source gets values that differ from the defaults, sector 1 instead of 4 and a named
  // container, so a copied image part can be told from an untouched one.
  SetTestContainer(source.m_container, 0);
  source.m_nGraphicSector = 1;
  source.SetText("from source");
  source.SetStyle(1);
  CTestObject targetOwner;
  for (BOOL option : {FALSE, TRUE}) {
    GetQuorvelApp().SetGraphicsCopyOption(option);
    // A new target for each round, so nothing copied while the option was off can remain when it
    // is on.
    CButtonPropState target(&targetOwner, 0);
    target.CopyFromObject(&source);
    EXPECT_EQ(target.GetStyle(), 1);
    // With the owner's flag cleared, setting the option holds the image part back: sector 4 and an
    // empty name are the target's own defaults. With the option off, 1 and "face.bmp" come across.
    // The style is copied in both cases, so the rest of the copy does not depend on the option.
    EXPECT_EQ(target.m_nGraphicSector, option ? 4 : 1);
    EXPECT_EQ(target.m_container.m_strName, option ? "" : "face.bmp");
  }
}

}  // namespace
