// The records of the runtime display list, byte for byte: each expected
// record is laid out field by field from the record tables.
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "../velkor/imageconvert.h"
#include "qvpanelcaps/propertyids.h"
#include "vtest.h"

namespace {

using vtest::Rec;

class VelkorRecords : public ::testing::Test {
 protected:
  // Runs before each test, so a test that switches to "QLT-5000" in its body does not affect the
  // next one.
  void SetUp() override { vtest::UsePanel("VELKOR"); }
};

// Gives a control the rectangle and join of the same Generic that the expected record is built
// from, so the two cannot drift apart. The other fields of the Generic are not passed on; a test
// that changes them has to call the control's setters itself.
void Place(CControlConversion& c, const vtest::Generic& g) {
  c.SetPosition(RECT{g.left, g.top, g.right, g.bottom});
  c.SetJoin(static_cast<int>(g.join));
}

TEST_F(VelkorRecords, TextControlWithoutTextWritesTheEmptyTextBlock) {
  vtest::Bench b;
  CVelkorTextConversion text(b.page.get(), 1);
  vtest::Generic g;
  Place(text, g);
  ASSERT_EQ(text.Convert(), 1);

  Rec r;
  // A record is nested: the control block encloses the state blocks. Each opening answers a
  // position that the matching close needs, and the inner block is closed before the outer one.
  const std::size_t at = vtest::OpenControl(r, 5, g);
  // The number of states comes ahead of the state blocks.
  r.u16(1);
  const std::size_t s = r.open();
  vtest::StateHead(r);
  vtest::EmptyText(r);
  r.close(s);
  vtest::CloseControl(r, at);
  EXPECT_EQ(qvtest::Hex(b.Record()), qvtest::Hex(r.b));
}

TEST_F(VelkorRecords, GenericPartCarriesTheDescriptionOnlyWithToolTips) {
  // The control gets the description "Door" in both rounds; only the project's tool tip flag
  // differs, and with 0 the record must carry an empty description.
  for (int tips : {0, 1}) {
    vtest::Bench b;
    b.project->SetShowToolTipsFlag(tips);
    CVelkorBorderConversion border(b.page.get(), 1);
    vtest::Generic g;
    g.join = 17;
    g.shape = 2;
    g.style = 3;
    g.description = tips ? "Door" : "";
    g.simFeedback = 1;
    g.inactiveJoin = 5;
    g.activeJoin = 6;
    g.aliased = 1;
    g.radius = 9;
    g.script = "OnPress";
    Place(border, g);
    border.SetShape(2);
    border.SetStyle(3);
    border.SetDescription("Door");
    border.SetSimFeedbackType(1);
    border.SetInactiveStateJoin(5);
    border.SetActiveStateJoin(6);
    border.SetAliasedFlag(1);
    border.SetRadiusValue(9);
    border.SetScriptName("OnPress");
    CControlState* st = border.GetInactiveState(0);
    // What is set here and what is expected below differ on purpose: face flag 8 is written as 2,
    // the frame colour 0x00ABCDEF as 0x10000 and the frame style 3 as 0.
    st->SetFaceColor(0x00123456);
    st->SetFaceColorFlag(8);
    st->SetFrameColorFlag(8);
    st->SetFrameColor(0x00ABCDEF);
    st->SetFrameStyle(3);
    st->SetText("Hall");
    LOGFONTA f{};
    // A negative height in a LOGFONT means the character height, not the cell height; the record
    // keeps the sign.
    f.lfHeight = -16;
    f.lfWeight = 700;
    std::strcpy(f.lfFaceName, "Arial");
    st->SetFont(f);
    st->SetTextColor(0x00FF0000);
    ASSERT_EQ(border.Convert(), 1);

    Rec r;
    const std::size_t at = vtest::OpenControl(r, 2, g);
    r.u16(1);
    const std::size_t s = r.open();
    vtest::StateHead(r);
    vtest::Appear a;
    a.face = 0x00123456;
    a.faceFlag = 2;     // 8 is written as 2
    a.frame = 0x10000;  // no frame colour with flag 8
    a.frameFlag = 8;
    a.frameStyle = 0;
    vtest::AppearBlock(r, a);
    vtest::Text t;
    t.text = "Hall";
    t.colour = 0x00FF0000;
    t.height = -16;
    t.weight = 700;
    t.face = "Arial";
    vtest::TextBlock(r, t);
    r.close(s);
    vtest::CloseControl(r, at);
    EXPECT_EQ(qvtest::Hex(b.Record()), qvtest::Hex(r.b)) << "tool tips " << tips;
  }
}

// Sets the lowest bit of the red, green and blue bytes and clears the top byte. 0x12345678 loses
// 0x12, and 34, 56, 78 become 35, 57, 79. A byte of FF stays FF, so nothing carries into its
// neighbour.
TEST_F(VelkorRecords, HmdxTwelveMakesColourBytesOdd) {
  EXPECT_EQ(qv::velkor::OddColour(0x00123456), 0x00133557u);
  EXPECT_EQ(qv::velkor::OddColour(0x12345678), 0x00355779u);
  EXPECT_EQ(qv::velkor::OddColour(0), 0x00010101u);
  EXPECT_EQ(qv::velkor::OddColour(0x00FFFFFF), 0x00FFFFFFu);
}

TEST_F(VelkorRecords, CharacterSetsOfTheCodePages) {
  vtest::Bench b;
  CVelkorTextConversion text(b.page.get(), 1);
  // Pairs of a Windows code page and its character set: 932 is Japanese, 936 simplified Chinese,
  // 949 and 1361 Korean, 950 traditional Chinese. Other code pages, such as 1252 or 0, give 0, the
  // ANSI set.
  const int table[][2] = {{932, 128}, {936, 134}, {949, 129}, {950, 136}, {1361, 130}, {1252, 0}, {0, 0}};
  for (const auto& row : table) EXPECT_EQ(text.GetCharacterSet(row[0]), row[1]) << row[0];
}

// The image work takes the named file, or, when that cannot be read, the
// picture the resource holds (a project read back from its file); with
// neither it fails and says why.
TEST(VelkorImages, APictureHeldOnlyInMemoryIsConverted) {
  qvtest::TempDir dir;
  // The sides differ in length and one pixel in the far corner has its own colour, so a picture
  // that is turned, mirrored or cut would be noticed.
  qv::image::Image picture(5, 3, qv::image::Rgba{10, 20, 30, 255});
  picture.SetPixel(4, 2, qv::image::Rgba{250, 0, 0, 255});
  for (const char* file : {"", "gone.bmp"}) {
    SCOPED_TRACE(file);
    // The first round has no file name at all, the second a name in the test folder where no such
    // file exists. In both the picture set on the resource must be used.
    CImageResource held(kImageResourceType, CString(*file ? dir.file(file).c_str() : ""));
    held.SetImage(picture);
    qv::velkor::ImageJob job;
    job.resource = &held;
    qv::image::Image out;
    std::string why;
    ASSERT_TRUE(qv::velkor::ConvertImage(job, out, &why)) << why;
    // Falling back on the held picture is not an error, so no reason is given.
    EXPECT_EQ(why, "");
    ASSERT_EQ(out.Width(), 5);
    ASSERT_EQ(out.Height(), 3);
    EXPECT_EQ(out.Pixel(4, 2), (qv::image::Rgba{250, 0, 0, 255}));
    EXPECT_EQ(out.Pixel(0, 0), (qv::image::Rgba{10, 20, 30, 255}));
  }
  // With neither a name nor a picture the conversion fails with a fixed text; with a name that
  // leads nowhere the test asks only that some reason is given.
  CImageResource empty(kImageResourceType, CString());
  qv::velkor::ImageJob job;
  job.resource = &empty;
  qv::image::Image out;
  std::string why;
  EXPECT_FALSE(qv::velkor::ConvertImage(job, out, &why));
  EXPECT_EQ(why, "the image resource names no file");
  CImageResource missing(kImageResourceType, CString(dir.file("gone.bmp").c_str()));
  job.resource = &missing;
  EXPECT_FALSE(qv::velkor::ConvertImage(job, out, &why));
  EXPECT_NE(why, "");
}

// A side's count is written as given, but never beyond what its lists
// hold: the record carries no entry the design program did not make.
TEST_F(VelkorRecords, ANavigationCountBeyondItsListsWritesOnlyTheEntriesTheyHold) {
  struct Case {
    int top, right;  // the counts set after the lists were made
    unsigned wroteTop, wroteRight;
  };
  const Case cases[] = {
      {2, 1, 2, 1},  // as the lists
      {1, 0, 1, 0},  // fewer: kept apart from the lists' lengths
      {5, 3, 2, 1},  // more: as many as the lists hold
      {-1, 9, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.right));
    vtest::Bench b;
    CVelkorButtonConversion button(b.page.get(), 1, 1);
    vtest::Generic g;
    Place(button, g);
    button.SetFocusJoin(4);
    // The first argument is the top list's length and the last the right one's. The right side
    // gets 2 forward targets but only 1 exit, and the shorter list decides, so at most one entry
    // is written there.
    button.IntialForwardList(2, 0, 0, 2);
    button.IntialExitList(2, 0, 0, 1);
    // The last argument is the index in the list. Entry 0 becomes 3, 1 with no exit; entry 1
    // becomes 6, 0 and takes the exit 2 set below, which gives the rows of the expected table.
    button.SetForwardT(3, 1, 0);
    button.SetForwardT(6, 0, 1);
    button.SetForwardR(5, 2, 0);
    button.SetExitT(2, 1);
    // Setting the counts after the lists exist is the point of the test: the count can then be
    // smaller than the lists, larger or negative. A count of 5 writes 2 entries, and -1 writes
    // none.
    button.SetForwardListCountT(c.top);
    button.SetForwardListCountR(c.right);
    button.CreateNavigaionState(0, 0);
    ASSERT_EQ(button.Convert(), 1);
    Rec r;
    const std::size_t nav = r.open();
    // No inactive and no active navigation states, then the focus join.
    r.u16(0).u16(0).u16(4);
    r.u16(c.wroteTop);
    const unsigned top[2][3] = {{3, 1, 0}, {6, 0, 2}};
    for (unsigned i = 0; i < c.wroteTop; ++i) r.u16(top[i][0]).u16(top[i][1]).u16(top[i][2]);
    r.u16(0).u16(0);         // top's page flip and join
    r.u16(0).u16(0).u16(0);  // bottom
    r.u16(0).u16(0).u16(0);  // left
    r.u16(c.wroteRight);
    if (c.wroteRight) r.u16(5).u16(2).u16(0);
    r.u16(0).u16(0);
    r.close(nav);
    const std::vector<std::uint8_t> record = b.Record();
    // Guards the subtraction from the end iterator below.
    ASSERT_GE(record.size(), r.b.size());
    // The navigation block is the last part of a button's record, so comparing the final bytes is
    // enough; the test need not lay out the rest of the button.
    EXPECT_EQ(
        qvtest::Hex(std::vector<std::uint8_t>(record.end() - static_cast<std::ptrdiff_t>(r.b.size()), record.end())),
        qvtest::Hex(r.b));
  }
}

// Sets something different in each part of a button, so that the record shows where every part
// goes: the jump name, two inactive states, one active state, the key click byte and the
// navigation block.
TEST_F(VelkorRecords, ButtonWithNavigationStatesAndImages) {
  vtest::Bench b;
  qvtest::TempDir dir;
  auto image = vtest::MakeImage(dir.file("face.bmp"), 100, 50, false);
  CVelkorButtonConversion button(b.page.get(), 2, 1);
  vtest::Generic g;
  g.join = 33;
  Place(button, g);
  button.SetPageJumpName("Second");
  button.SetSuppressKeyClick(1);
  CPanelButtonState* s0 = button.GetInactiveState(0);
  s0->SetImageName("face.bmp");
  // The state is given a plain pointer; the image stays with the test and has to live until
  // Convert is done.
  s0->SetImageRes(image.get());
  s0->SetImagePosition(RECT{10, 20, 110, 70});
  s0->SetText("On");
  LOGFONTA f{};
  f.lfHeight = -12;
  std::strcpy(f.lfFaceName, "Arial");
  s0->SetFont(f);
  // The mode of the second state appears in its state head, and the serial join of the active
  // state in a graphic block that has no image.
  button.GetInactiveState(1)->SetMode(1);
  button.GetActiveState(0)->SetGraphicSerialJoin(7);
  button.SetFocusJoin(4);
  button.IntialForwardList(1, 0, 0, 2);
  button.IntialExitList(1, 0, 0, 2);
  // Type 0 means the side leads to objects, type 1 that it flips to a page. Top and right
  // therefore use the lists below, left and bottom the page names.
  button.SetNavTypeTop(0);
  button.SetNavTypeLeft(1);
  button.SetNavTypeBottom(1);
  button.SetNavTypeRight(0);
  // Larger than 16 bits on purpose: the record keeps the low word, 70000 - 65536 = 4464.
  button.SetDigitalJoinUp(70000);
  button.SetForwardT(3, 1, 0);
  button.SetExitR(2, 1);
  button.SetForwardR(5, 0, 0);
  button.SetPageflipL("Menu");
  // "None" counts as no page name, so the bottom side is written empty although its type is a page
  // flip.
  button.SetPageflipB("None");
  button.CreateNavigaionState(2, 1);
  ASSERT_EQ(button.Convert(), 1);

  // The expected name comes from the project's own name function with the image's rectangle. The
  // string has to be given back with FreeString, which happens after its last use below.
  char* name = b.project->GenerateIamgeName("face.bmp", 24, 0, 0, 0, RECT{10, 20, 110, 70}, 0, 0, 0, 0);
  Rec r;
  const std::size_t at = vtest::OpenControl(r, 20, g);
  // The page jump name comes first, then the number of inactive states.
  r.str("Second").u16(2);
  // Inactive state 0: an opaque image covering the button; on "VELKOR" the
  // face and frame stay.
  std::size_t s = r.open();
  vtest::StateHead(r);
  vtest::AppearBlock(r);
  vtest::Graphic gr;
  gr.name = name;
  gr.left = 10, gr.top = 20, gr.right = 110, gr.bottom = 70;
  vtest::GraphicBlock(r, gr);
  vtest::Text t;
  t.text = "On";
  t.height = -12;
  t.face = "Arial";
  vtest::TextBlock(r, t);
  r.close(s);
  s = r.open();
  vtest::StateHead(r, 1);
  vtest::AppearBlock(r);
  vtest::NoGraphic(r);
  vtest::EmptyText(r);
  r.close(s);
  r.u16(1);
  s = r.open();
  vtest::StateHead(r);
  vtest::AppearBlock(r);
  vtest::NoGraphic(r, 7);
  vtest::EmptyText(r);
  r.close(s);
  r.u8(1);  // suppress key click
  // The navigation block.
  const std::size_t nav = r.open();
  // Two inactive states and one active state, as asked of CreateNavigaionState; nothing was set on
  // them, so they have the default blocks.
  r.u16(2);
  for (int i = 0; i < 2; ++i) {
    s = r.open();
    vtest::StateHead(r);
    vtest::AppearBlock(r);
    vtest::NoGraphic(r);
    vtest::EmptyText(r);
    r.close(s);
  }
  r.u16(1);
  s = r.open();
  vtest::StateHead(r);
  vtest::AppearBlock(r);
  vtest::NoGraphic(r);
  vtest::EmptyText(r);
  r.close(s);
  r.u16(4);
  r.u16(1).u16(3).u16(1).u16(0).u16(0).u16(70000 & 0xFFFF);          // top: one target
  r.u16(0).u16(0).u16(0);                                            // bottom: "None" is no name
  r.u16(0).str("Menu").u16(0);                                       // left: page flip
  // Two entries of three words: object 5 without an exit, then no object with exit 2. A part of an
  // entry that was not set is written as 0.
  r.u16(2).u16(5).u16(0).u16(0).u16(0).u16(0).u16(2).u16(0).u16(0);  // right: an object, then exit 2
  r.close(nav);
  vtest::CloseControl(r, at);
  EXPECT_EQ(qvtest::Hex(b.Record()), qvtest::Hex(r.b));
  // The state bound holds what a state writes.
  EXPECT_GE(button.GetStateSize(s0), 4 + 8 + 31 + 55 + static_cast<int>(std::strlen(name)) + 70);
  CProjectConversion::FreeString(name);
  // The image went into the image list once.
  EXPECT_EQ(b.project->GetImageList().Count(), 1);
}

TEST_F(VelkorRecords, ButtonOnAPanelWithoutNavigationEndsWithTheKeyClickByte) {
  vtest::UsePanel("QLT-5000");
  // The test has a meaning only on a panel whose navigation is not 2, so this is checked first.
  ASSERT_NE(pnlGetNavigation(""), 2);
  vtest::Bench b;
  b.project->SetTarget("QLT-5000");
  CVelkorButtonConversion button(b.page.get(), 1, 0);
  vtest::Generic g;
  Place(button, g);
  button.SetPageJumpName("None");
  // Navigation states and a focus join are set although the panel has no navigation. They must
  // leave no trace in the record.
  button.CreateNavigaionState(1, 0);
  button.SetFocusJoin(9);
  ASSERT_EQ(button.Convert(), 1);
  Rec r;
  const std::size_t at = vtest::OpenControl(r, 20, g);
  // "None" as the jump name is written as an empty name; the 1 is the number of inactive states.
  r.u16(0).u16(1);
  const std::size_t s = r.open();
  vtest::StateHead(r);
  vtest::AppearBlock(r);
  vtest::NoGraphic(r);
  vtest::EmptyText(r);
  r.close(s);
  // No active states and the key click byte at 0. Nothing follows it, where "VELKOR" would have
  // the navigation block.
  r.u16(0).u8(0);
  vtest::CloseControl(r, at);
  EXPECT_EQ(qvtest::Hex(b.Record()), qvtest::Hex(r.b));
}

// The image has the same rectangle as the button and no transparency, so face and frame could not
// be seen. On this panel Convert changes the state itself, face flag 1 to 2 and frame 3 to 0; on
// "VELKOR" both stay as set.
TEST_F(VelkorRecords, AnOpaqueImageCoveringTheButtonHidesFaceAndFrameOffTheRuntimePanel) {
  vtest::UsePanel("QLT-5000");
  vtest::Bench b;
  b.project->SetTarget("QLT-5000");
  qvtest::TempDir dir;
  auto image = vtest::MakeImage(dir.file("full.bmp"), 100, 50, false);
  CVelkorButtonConversion button(b.page.get(), 1, 0);
  button.SetPosition(RECT{10, 20, 110, 70});
  CPanelButtonState* s = button.GetInactiveState(0);
  s->SetImageName("full.bmp");
  s->SetImageRes(image.get());
  s->SetImagePosition(RECT{10, 20, 110, 70});
  s->SetFaceColorFlag(1);
  s->SetFrame(3);
  button.Convert();
  EXPECT_EQ(s->GetFaceColorFlag(), 2);
  EXPECT_EQ(s->GetFrame(), 0);
}

TEST_F(VelkorRecords, SubPageReferenceWithExits) {
  vtest::Bench b;
  CVelkorSubPageRefConversion ref(b.page.get(), 2);
  vtest::Generic g;
  Place(ref, g);
  // The page name and the three offsets are set on state 0, but the record has them once, ahead of
  // all states.
  ref.GetInactiveState(0)->SetSourcePageName("Popup");
  ref.GetInactiveState(0)->SetDigitalOffset(100);
  ref.GetInactiveState(0)->SetAnalogOffset(200);
  ref.GetInactiveState(0)->SetSerialOffset(300);
  ref.SetIniTransitionEffect(3);
  ref.SetFinalTransitionEffect(4);
  // The record keeps the low 16 bits, 0x2345.
  ref.SetFocusJoin(0x12345);
  ref.IntialExit(2);
  // The arguments are exit, name, sub-page reference and index. The record orders them
  // differently, with the name first and the exit last, so 1, 11, 21 is written as 11, 21, 1.
  ref.SetExitList(1, 11, 21, 0);
  ref.SetExitList(16, 12, 22, 1);
  ref.SetExitList(9, 9, 9, 2);  // beyond the count: nothing
  // Index 2 is one past the two exits, and reading it answers 0.
  EXPECT_EQ(ref.GetExit(2), 0);
  ASSERT_EQ(ref.Convert(), 1);
  Rec r;
  const std::size_t at = vtest::OpenControl(r, 10, g);
  r.str("Popup").s32(100).s32(200).s32(300).u16(3).u16(4).u16(2);
  // The states of a sub-page reference consist of a state head and nothing more.
  for (int i = 0; i < 2; ++i) {
    const std::size_t s = r.open();
    vtest::StateHead(r);
    r.close(s);
  }
  r.u16(0).u16(0).u16(0x2345).u16(2);
  r.u16(11).u16(21).u16(1).u16(12).u16(22).u16(16);
  vtest::CloseControl(r, at);
  EXPECT_EQ(qvtest::Hex(b.Record()), qvtest::Hex(r.b));
}

TEST_F(VelkorRecords, ClockTimeDigitalHexAndPercentStates) {
  vtest::Bench b;
  LOGFONTA f{};
  f.lfHeight = -20;
  std::strcpy(f.lfFaceName, "Arial");
  vtest::Text t;
  t.type = 2;
  t.height = -20;
  t.face = "Arial";

  CVelkorClockConversion clock(b.page.get(), 1);
  CVelkorTimeConversion time(b.page.get(), 1);
  CVelkorDigitalGaugeConversion digital(b.page.get(), 1);
  CVelkorHexGaugeConversion hex(b.page.get(), 1);
  CVelkorPercentConversion percent(b.page.get(), 2);
  vtest::Generic g;
  // The list's type is spelled out because the pointers are to five different classes, from which
  // no common type could be deduced.
  for (CControlConversion* c : std::initializer_list<CControlConversion*>{&clock, &time, &digital, &hex, &percent})
    Place(*c, g);
  clock.GetInactiveState(0)->Set24HourFormat(1);
  clock.GetInactiveState(0)->SetFlashingColon(1);
  clock.GetInactiveState(0)->SetShowSeconds(1);
  // A negative offset goes into a single byte, so -1 is expected as 0xFF.
  clock.GetInactiveState(0)->SetHourOffset(-1);
  clock.GetInactiveState(0)->SetMinuteOffset(30);
  clock.GetInactiveState(0)->SetFont(f);
  time.GetInactiveState(0)->SetDisplayHour(0);
  time.GetInactiveState(0)->SetFont(f);
  digital.GetInactiveState(0)->SetDigit(5);
  digital.GetInactiveState(0)->SetDecimalDigit(2);
  digital.GetInactiveState(0)->SetFont(f);
  hex.GetInactiveState(0)->SetDigit(4);
  hex.GetInactiveState(0)->SetPrefix0x(1);
  hex.GetInactiveState(0)->SetFont(f);
  for (int i = 0; i < 2; ++i) {
    percent.GetInactiveState(i)->SetRange(100);
    percent.GetInactiveState(i)->SetDecimalDigit(1);
    percent.GetInactiveState(i)->SetDisplayPercentSymbol(1);
    percent.GetInactiveState(i)->SetFont(f);
  }
  // The order of conversion gives the records their numbers, 0 to 4, by which they are fetched
  // below.
  for (CControlConversion* c : std::initializer_list<CControlConversion*>{&clock, &time, &digital, &hex, &percent})
    ASSERT_EQ(c->Convert(), 1);

  // Builds the expected record for one control. The body writes the fields of its kind, which lie
  // between the state head and the appearance block; a range adds two words after the last state.
  auto expect = [&](std::uint32_t id, int states, auto body, bool range) {
    Rec r;
    const std::size_t at = vtest::OpenControl(r, id, g);
    r.u16(static_cast<unsigned>(states));
    for (int i = 0; i < states; ++i) {
      const std::size_t s = r.open();
      vtest::StateHead(r);
      body(r);
      vtest::AppearBlock(r);
      vtest::TextBlock(r, t);
      r.close(s);
    }
    if (range) r.u16(0xFFFF).u16(0x8000);
    vtest::CloseControl(r, at);
    return qvtest::Hex(r.b);
  };
  EXPECT_EQ(qvtest::Hex(b.Record(0)), expect(
                                          13, 1, [](Rec& r) { r.u8(1).u8(1).u8(1).u8(0xFF).u8(30); }, false));
  EXPECT_EQ(qvtest::Hex(b.Record(1)), expect(
                                          14, 1, [](Rec& r) { r.u8(1); }, false));
  EXPECT_EQ(qvtest::Hex(b.Record(2)), expect(
                                          12, 1, [](Rec& r) { r.u8(5).u8(2); }, false));
  EXPECT_EQ(qvtest::Hex(b.Record(3)), expect(
                                          27, 1, [](Rec& r) { r.u8(4).u8(1).u8(0).u8(1).u8(0).u8(1); }, false));
  // Both states of the percent control were given the same values, so one body serves for both:
  // range 100, one decimal digit and the percent sign.
  EXPECT_EQ(qvtest::Hex(b.Record(4)), expect(
                                          16, 2, [](Rec& r) { r.u8(100).u8(1).u8(1); }, true));
}

TEST_F(VelkorRecords, GaugeAndSliderWithLineIndicators) {
  vtest::Bench b;
  qvtest::TempDir dir;
  // The image belongs to the test and is shared by the states of both controls, so it has to
  // outlive both calls of Convert.
  auto needle = vtest::MakeImage(dir.file("needle.png"), 8, 8, true);
  CVelkorAnalogGaugeConversion gauge(b.page.get(), 1);
  CVelkorSliderConversion slider(b.page.get(), 1);
  vtest::Generic g;
  g.join = 100;
  Place(gauge, g);
  Place(slider, g);
  gauge.SetSecondAnalogJoin(250);
  slider.SetDigitalJoin(77);
  slider.SetSpringReturned(1);
  slider.SetSlewRate(12);
  // The casts bring the two state classes to their common base, so that one loop can set the same
  // indicator on the gauge and the slider.
  for (CPanelGaugeBaseState* s : {static_cast<CPanelGaugeBaseState*>(gauge.GetInactiveState(0)),
                                  static_cast<CPanelGaugeBaseState*>(slider.GetInactiveState(0))}) {
    s->SetIndicatorColor(0x00FF8040);
    s->SetBarFillDirection(1);
    s->SetLineStyle(0);
    // Line instead of bar, upright and 4 thick: the indicator's rectangle from 10 to 110 shrinks
    // to a line around its middle, 60, and so to 58 to 62.
    s->SetBarOrLine(1);
    s->SetLineOrientation(1);
    s->SetLineThickness(4);
    s->SetIndicatorColorFlag(3);
    s->SetIndicatorImageName("needle.png");
    s->SetIndicatorImageRes(needle.get());
    s->SetIndicatorImagePosition(RECT{10, 20, 110, 60});
  }
  ASSERT_EQ(gauge.Convert(), 1);
  ASSERT_EQ(slider.Convert(), 1);
  // The line rule moved the indicator before its name was made.
  EXPECT_EQ(gauge.GetInactiveState(0)->GetIndicatorImagePosition().left, 58);
  EXPECT_EQ(gauge.GetInactiveState(0)->GetIndicatorImagePosition().right, 62);
  // The name depends on the rectangle, so it is made from the moved one; with 10 and 110 it would
  // not match what the controls wrote.
  char* name = b.project->GenerateIamgeName("needle.png", 24, 0, 0, 0, RECT{58, 20, 62, 60}, 0, 0, 0, 0);

  // The state block is the same for gauge and slider, so both expected records use this.
  auto state = [&](Rec& r) {
    const std::size_t s = r.open();
    vtest::StateHead(r);
    r.u32(0x00FF8040).u8(1).u8(0).u8(1).u8(1).s32(4);
    vtest::AppearBlock(r);
    vtest::EmptyText(r);
    vtest::NoGraphic(r);
    vtest::Graphic gr;
    gr.name = name;
    gr.left = 58, gr.top = 20, gr.right = 62, gr.bottom = 60;
    vtest::GraphicBlock(r, gr);
    r.u16(3);
    r.close(s);
  };
  Rec gr;
  std::size_t at = vtest::OpenControl(gr, 18, g);
  // The gauge writes its second analog join, 250, ahead of its state count.
  gr.s32(250).u16(1);
  state(gr);
  // The two words of the analog range, here the values used when no range is reserved.
  gr.u16(0xFFFF).u16(0x8000);
  vtest::CloseControl(gr, at);
  EXPECT_EQ(qvtest::Hex(b.Record(0)), qvtest::Hex(gr.b));

  Rec sr;
  at = vtest::OpenControl(sr, 17, g);
  // No second analog join was set on the slider; 101 is its own join, 100, plus one. Then come the
  // digital join, the spring flag and the number of states.
  sr.s32(101).s32(77).u8(1).u16(1);
  state(sr);
  sr.u8(0).u16(0xFFFF).u16(0x8000).u16(12);
  // A slider ends with a navigation block too. Without any settings it has no states, no focus
  // join and three zero words for each of its four sides.
  const std::size_t nav = sr.open();
  sr.u16(0).u16(0).u16(0);
  for (int side = 0; side < 4; ++side) sr.u16(0).u16(0).u16(0);
  sr.close(nav);
  vtest::CloseControl(sr, at);
  EXPECT_EQ(qvtest::Hex(b.Record(1)), qvtest::Hex(sr.b));
  CProjectConversion::FreeString(name);
}

// The graphic blocks of an animation's frames at the rectangle 10,20 -
// 110,70, one per name.
void AnimationFrames(Rec& an, vtest::Bench& b, std::initializer_list<const char*> names) {
  // Each name is generated, written into the frame's block and then freed, so the caller has
  // nothing to release. The generated names have to match those the control made for the same
  // rectangle.
  for (const char* n : names) {
    char* frameName = b.project->GenerateIamgeName(n, 24, 0, 0, 0, RECT{10, 20, 110, 70}, 0, 0, 0, 0);
    vtest::Graphic fg;
    fg.name = frameName;
    fg.left = 10, fg.top = 20, fg.right = 110, fg.bottom = 70;
    vtest::GraphicBlock(an, fg);
    CProjectConversion::FreeString(frameName);
  }
}

TEST_F(VelkorRecords, LineLegendImageAndAnimation) {
  vtest::Bench b;
  qvtest::TempDir dir;
  auto frame = vtest::MakeImage(dir.file("f.png"), 4, 4, true);
  vtest::Generic g;

  CVelkorLineConversion line(b.page.get(), 1);
  Place(line, g);
  const POINT points[2] = {{10, 20}, {110, 70}};
  line.SetPoints(points, 2);
  const POINT other[2] = {{0, 0}, {1, 1}};
  // The points can be set once; a later call has no effect, so the second point still has x = 110.
  line.SetPoints(other, 2);  // the first points stay
  EXPECT_EQ(line.GetPoints()[1].x, 110);
  line.GetInactiveState(0)->SetFaceColor(0x00010203);
  line.GetInactiveState(0)->SetLineThickness(3);
  ASSERT_EQ(line.Convert(), 1);

  CVelkorLegendConversion legend(b.page.get(), 1, 1);
  Place(legend, g);
  ASSERT_EQ(legend.Convert(), 1);

  CVelkorImageConversion image(b.page.get(), 2);
  Place(image, g);
  image.GetInactiveState(0)->SetResName("f.png");
  image.GetInactiveState(0)->SetImageRes(frame.get());
  image.GetInactiveState(0)->SetGraphicAnalogJoin(8);
  ASSERT_EQ(image.Convert(), 1);  // state 1 has no image: left out

  CVelkorAnimationConversion anim(b.page.get(), 1);
  Place(anim, g);
  anim.SetPlayOnce(1);
  // The setter takes pointers to changeable characters, but these are literals, so nothing may
  // write through them.
  char* names[3] = {const_cast<char*>("a.png"), const_cast<char*>("b.png"), const_cast<char*>("c.png")};
  // All three frames share one picture. It is the names that tell the frames apart in the record.
  CImageResource* res[3] = {frame.get(), frame.get(), frame.get()};
  anim.GetActiveState(0)->SetNumberOfBitmaps(3);
  anim.GetActiveState(0)->SetFileNameArray(names, 3);
  anim.GetActiveState(0)->SetBitmapResArray(res, 3);
  ASSERT_EQ(anim.Convert(), 1);

  Rec l;
  std::size_t at = vtest::OpenControl(l, 4, g);
  l.u16(1).u32(20);
  vtest::StateHead(l);
  l.u32(0x00010203).s32(3);
  vtest::CloseControl(l, at);
  EXPECT_EQ(qvtest::Hex(b.Record(0)), qvtest::Hex(l.b));

  Rec lg;
  at = vtest::OpenControl(lg, 11, g);
  // One inactive and one active state, written as two lists, each with its own count; with nothing
  // set their contents are equal.
  for (int list = 0; list < 2; ++list) {
    lg.u16(1);
    const std::size_t s = lg.open();
    vtest::StateHead(lg);
    vtest::AppearBlock(lg);
    vtest::EmptyText(lg);
    lg.close(s);
  }
  vtest::CloseControl(lg, at);
  EXPECT_EQ(qvtest::Hex(b.Record(1)), qvtest::Hex(lg.b));

  char* imageName = b.project->GenerateIamgeName("f.png", 24, 0, 0, 0, RECT{10, 20, 110, 70}, 0, 0, 0, 0);
  Rec im;
  at = vtest::OpenControl(im, 19, g);
  // The count is 1 although the control has two states, because the state without an image is not
  // counted either.
  im.u16(1);
  std::size_t s = im.open();
  vtest::StateHead(im);
  vtest::Graphic gr;
  gr.name = imageName;
  gr.left = 10, gr.top = 20, gr.right = 110, gr.bottom = 70;
  gr.dgAnalog = 8;
  vtest::GraphicBlock(im, gr);
  im.close(s);
  vtest::CloseControl(im, at);
  EXPECT_EQ(qvtest::Hex(b.Record(2)), qvtest::Hex(im.b));
  EXPECT_EQ(b.sink.Texts(qv::kCompileWarning).size(), 0u);  // the log is off

  Rec an;
  at = vtest::OpenControl(an, 25, g);
  // The second byte is the play-once flag set above; the next test leaves it unset and expects 0
  // there.
  an.u8(0).u8(1).u32(100).u16(1);
  s = an.open();
  vtest::StateHead(an);
  an.u16(3);
  AnimationFrames(an, b, {"a.png", "b.png", "c.png"});
  an.close(s);
  vtest::CloseControl(an, at);
  EXPECT_EQ(qvtest::Hex(b.Record(3)), qvtest::Hex(an.b));
  CProjectConversion::FreeString(imageName);
}

// A frame count beyond the names given: the frames without a name are
// neither written nor counted in the state bound, and nothing past the
// name list is read.
TEST_F(VelkorRecords, AnAnimationWithFewerNamesThanFramesWritesTheNamedFrames) {
  vtest::Bench b;
  qvtest::TempDir dir;
  auto frame = vtest::MakeImage(dir.file("f.png"), 4, 4, true);
  vtest::Generic g;
  char* names[2] = {const_cast<char*>("a.png"), const_cast<char*>("b.png")};
  CImageResource* res[3] = {frame.get(), frame.get(), frame.get()};
  CVelkorAnimationConversion anim(b.page.get(), 1);
  Place(anim, g);
  CPanelAnimationState* s = anim.GetActiveState(0);
  // Three frames and three pictures but only two names; the lengths handed over with the arrays
  // tell the control how far it may read.
  s->SetNumberOfBitmaps(3);
  s->SetFileNameArray(names, 2);
  s->SetBitmapResArray(res, 3);
  // The fixed part is counted for all three frames, the name part for the two that have names; 5
  // is the length of "a.png". That makes 18 + 165 + 218 = 401.
  EXPECT_EQ(anim.GetStateSize(s), 18 + 55 * 3 + 2 * (40 + 64 + 5));
  ASSERT_EQ(anim.Convert(), 1);

  Rec an;
  const std::size_t at = vtest::OpenControl(an, 25, g);
  an.u8(0).u8(0).u32(100).u16(1);
  const std::size_t st = an.open();
  vtest::StateHead(an);
  // The frame count in the record is 2, so it agrees with the blocks that follow.
  an.u16(2);
  AnimationFrames(an, b, {"a.png", "b.png"});
  an.close(st);
  vtest::CloseControl(an, at);
  EXPECT_EQ(qvtest::Hex(b.Record(0)), qvtest::Hex(an.b));
}

// Copies of the controls take their own texts and states: changing the
// source afterwards leaves the copy as it was.
TEST_F(VelkorRecords, CopiesOfControlsKeepTheirOwnTextsAndStates) {
  vtest::Bench b;
  CVelkorButtonConversion button(b.page.get(), 1, 2);
  button.SetPageJumpName("Second");
  button.GetActiveState(1)->SetText("On");
  // CreateCopy answers a new object that the caller has to delete, so it goes straight into a
  // unique_ptr.
  std::unique_ptr<CControlConversion> copied(button.CreateCopy());
  auto* buttonCopy = dynamic_cast<CVelkorButtonConversion*>(copied.get());
  ASSERT_NE(buttonCopy, nullptr);
  // The source is changed only after the copy exists. A copy that shared its texts or states would
  // now read "Third" and "Off".
  button.SetPageJumpName("Third");
  button.GetActiveState(1)->SetText("Off");
  EXPECT_STREQ(buttonCopy->GetPageJumpName(), "Second");
  EXPECT_STREQ(buttonCopy->GetActiveState(1)->GetText(), "On");
  // The button was made with two active states, so index 2 lies outside and answers null.
  EXPECT_EQ(buttonCopy->GetActiveState(2), nullptr);

  CVelkorVideoConversion video(b.page.get(), 1, 1);
  video.SetPageJumpName("Cameras");
  video.SetDefInput(3);
  video.GetActiveState(0)->SetText("Live");
  CVelkorVideoConversion videoCopy(video);
  // The target starts with two inactive states and no active one. After the assignment it must
  // have the source's one of each, so the state it had at index 1 is gone.
  CVelkorVideoConversion assigned(b.page.get(), 2, 0);
  assigned = video;
  // Null removes the name from the source, which must leave the names of both copies in place.
  video.SetPageJumpName(nullptr);
  video.GetActiveState(0)->SetText("Off");
  for (CVelkorVideoConversion* v : {&videoCopy, &assigned}) {
    EXPECT_STREQ(v->GetPageJumpName(), "Cameras");
    EXPECT_EQ(v->GetDefInput(), 3);
    ASSERT_NE(v->GetActiveState(0), nullptr);
    EXPECT_STREQ(v->GetActiveState(0)->GetText(), "Live");
    EXPECT_NE(v->GetInactiveState(0), nullptr);
    EXPECT_EQ(v->GetInactiveState(1), nullptr);
  }
  EXPECT_EQ(video.GetPageJumpName(), nullptr);

  CVelkorTextConversion text(b.page.get(), 2);
  text.GetInactiveState(1)->SetText("Hall");
  std::unique_ptr<CControlConversion> textCopy(text.CreateCopy());
  text.GetInactiveState(1)->SetText("Attic");
  auto* textCopied = dynamic_cast<CVelkorTextConversion*>(textCopy.get());
  ASSERT_NE(textCopied, nullptr);
  EXPECT_STREQ(textCopied->GetInactiveState(1)->GetText(), "Hall");

  CVelkorSubPageRefConversion ref(b.page.get(), 1);
  ref.IntialExit(2);
  ref.SetExitList(7, 8, 9, 1);
  // An index outside the list changes nothing, and reading outside it, below as well as above,
  // answers 0. Index 0 was never set and is 0 too.
  ref.SetExitList(1, 1, 1, 2);  // outside the list: nothing
  EXPECT_EQ(ref.GetExit(1), 7);
  EXPECT_EQ(ref.GetExitName(1), 8);
  EXPECT_EQ(ref.GetExitSubref(1), 9);
  EXPECT_EQ(ref.GetExit(0), 0);
  EXPECT_EQ(ref.GetExit(2), 0);
  EXPECT_EQ(ref.GetExitName(-1), 0);
}

TEST_F(VelkorRecords, SoundControlAndSoundRecord) {
  vtest::Bench b;
  const std::vector<char> wave = vtest::Wave(4);
  CVelkorSoundControlConversion sound(b.page.get(), 0);
  // Creating the control is enough to raise the project's sound page flag; Convert has not been
  // called yet.
  EXPECT_EQ(b.project->GetSoundPageFlag(), 1);
  vtest::Generic g;
  // A negative join is written as its low 16 bits: -3 becomes 0xFFFD, in the control's record as
  // in the sound's.
  g.join = -3;
  Place(sound, g);
  sound.SetFileName("chime.wav");
  // The control is given a pointer into this vector, so the vector has to stay as it is until
  // Convert is done.
  sound.SetData(wave.data());
  sound.SetDataSize(static_cast<int>(wave.size()));
  ASSERT_EQ(sound.Convert(), 1);
  Rec r;
  const std::size_t at = vtest::OpenControl(r, 26, g);
  r.str("chime.wav").u16(0xFFFD);
  vtest::CloseControl(r, at);
  EXPECT_EQ(qvtest::Hex(b.Record()), qvtest::Hex(r.b));

  Rec s;
  // The length counts itself: 4 bytes for it, 2 for the name's length, 4 for the data size, 2 for
  // the join and 4 for the last word make 16, to which the 9 characters of "chime.wav" and the
  // data are added.
  s.u32(static_cast<std::uint32_t>(9 + wave.size() + 16)).str("chime.wav").u32(static_cast<std::uint32_t>(wave.size()));
  s.raw(std::vector<std::uint8_t>(wave.begin(), wave.end())).u16(0xFFFD).u32(0);
  EXPECT_EQ(qvtest::Hex(vtest::BlockBytes(b.project->GetSoundList().Head())), qvtest::Hex(s.b));
  EXPECT_EQ(b.project->HasKeyClick(), 1);

  // The same sound again is stored once; another join is another record.
  CVelkorSoundControlConversion again(b.page.get(), 0);
  Place(again, g);
  again.SetFileName("chime.wav");
  again.SetData(wave.data());
  again.SetDataSize(static_cast<int>(wave.size()));
  again.Convert();
  EXPECT_EQ(b.project->GetSoundList().Count(), 1);
  CVelkorSoundControlConversion other(b.page.get(), 0);
  // The join is part of the sound record, so the same file with join 12 is not equal to the stored
  // one and is added.
  other.SetJoin(12);
  other.SetPosition(RECT{0, 0, 1, 1});
  other.SetFileName("chime.wav");
  other.SetData(wave.data());
  other.SetDataSize(static_cast<int>(wave.size()));
  other.Convert();
  EXPECT_EQ(b.project->GetSoundList().Count(), 2);
}

TEST_F(VelkorRecords, VideoRecordWithUrlAndWithoutActiveStates) {
  vtest::Bench b;
  CVelkorVideoConversion video(b.page.get(), 1, 0);
  vtest::Generic g;
  Place(video, g);
  video.SetJoinLeft(1);
  video.SetJoinTop(2);
  video.SetJoinWidth(3);
  video.SetJoinHeight(4);
  // Too wide for its field on purpose: one byte is written, so 0x105 becomes 5. In the same way
  // the default input 0x10002 below becomes 2 in its word.
  video.SetPadType(0x105);
  video.SetInputJoin(11);
  video.SetDurationJoin(12);
  video.SetEffectJoin(13);
  video.SetDefInput(0x10002);
  video.SetDefEffect(5);
  video.SetDefDuration(6);
  video.GetInactiveState(0)->SetURLPath("http://cam/1");
  video.SetPageJumpName("None");
  ASSERT_EQ(video.Convert(), 1);
  Rec r;
  const std::size_t at = vtest::OpenControl(r, 23, g);
  r.s32(1).s32(2).s32(3).s32(4).u16(1);
  const std::size_t s = r.open();
  vtest::StateHead(r);
  r.u8(5).s32(11).s32(12).s32(13).u16(2).s32(5).s32(6);
  vtest::AppearBlock(r);
  vtest::EmptyText(r);
  r.s32(0).str("http://cam/1");
  // This byte exists only on panels that report 2 for the property, so the expected record asks
  // the same question as the panel data answers.
  if (pnlIsPropSupport(pnl::kPropRuntimeRatio, 0, -1, "") == 2) r.u8(0);
  r.close(s);
  // With no active states and the jump name "None", nothing but zeros is left to write.
  r.u16(0).u16(0);
  vtest::CloseControl(r, at);
  EXPECT_EQ(qvtest::Hex(b.Record()), qvtest::Hex(r.b));
}

TEST_F(VelkorRecords, ReservedAnalogRanges) {
  const struct {
    const char* text;
    unsigned max, min;
  } cases[] = {{"-100;100", 200, 100}, {"0;255", 255, 0}, {"-32768;32767", 65535, 32767}, {"-50;50", 100, 50}};
  for (const auto& c : cases) {
    unsigned mx = 0xFFFF, mn = 0x8000;
    ASSERT_TRUE(qv::velkor::ParseAnalogRange(c.text, mx, mn)) << c.text;
    EXPECT_EQ(mx, c.max) << c.text;
    EXPECT_EQ(mn, c.min) << c.text;
  }
  // Starting from 0 shows that the function itself fills in the two default values.
  unsigned mx = 0, mn = 0;
  qv::velkor::ReservedAnalogRange(17001, mx, mn);  // not an ODN panel
  EXPECT_EQ(mx, 0xFFFFu);
  EXPECT_EQ(mn, 0x8000u);
}

TEST_F(VelkorRecords, LineStateBoundAndGaugeLineRule) {
  // An upright line keeps top and bottom and is centred between left and right: (10 + 110) / 2 =
  // 60, less half the thickness, gives 58. A level one is centred in height instead, at 40, and so
  // runs from 38 to 42.
  EXPECT_EQ(CVelkorAnalogGaugeConversion::GetLineImagePostion(1, 4, RECT{10, 20, 110, 60}).left, 58);
  const RECT h = CVelkorAnalogGaugeConversion::GetLineImagePostion(0, 4, RECT{10, 20, 110, 60});
  EXPECT_EQ(h.top, 38);
  EXPECT_EQ(h.bottom, 42);
  EXPECT_EQ(h.left, 10);
}

TEST_F(VelkorRecords, ATextLongerThanItsFieldFailsTheCompileWithPageAndObjectNamed) {
  vtest::Bench b;
  CVelkorTextConversion text(b.page.get(), 1);
  text.SetPosition(RECT{0, 0, 10, 10});
  text.SetObjectName("Banner");
  text.GetInactiveState(0)->SetText(std::string(70000, 'x').c_str());
  // Convert still answers 1 although the object is refused. The failure shows in the empty list of
  // control blocks, the project's error count and the message.
  ASSERT_EQ(text.Convert(), 1);
  EXPECT_EQ(b.page->GetControlBlocks(), nullptr);
  EXPECT_EQ(b.project->GetErrorCount(), 1);
  ASSERT_EQ(b.sink.Texts(qv::kCompileError).size(), 1u);
  // The message starts with the page and the object in brackets, so that the object can be found
  // in a large project.
  EXPECT_EQ(b.sink.Texts(qv::kCompileError)[0],
            "[Main]:[Banner]:The text is 70000 bytes long; a record holds at most 65535; the object has not been "
            "compiled.");
}

TEST_F(VelkorRecords, PageRecordWithoutImageAndWithNavigation) {
  vtest::Bench b;
  b.page->SetBackgroundColor(0x00112233);
  b.page->SetBackgroundColorFlag(1);
  b.page->SetImageType(2);
  b.page->SetJoin(5);
  b.page->SetCID(3);
  b.page->SetIniTransitionEffect(7);
  b.page->SetFinalTransitionEffect(8);
  b.page->SetPopupFlag(1);
  b.page->SetPopupLeft(-5);
  b.page->SetTranslucent(50);
  // The page's object for default navigation is the last word of the page record.
  b.page->SetDefaultNavObjName(9);
  b.project->SetHostName("panel-host");  // no DHCP: not written
  CVelkorTextConversion text(b.page.get(), 1);
  text.SetPosition(RECT{0, 0, 10, 10});
  text.Convert();
  // Taken before the page is converted, because the page record contains the control's record
  // whole, after the number of controls.
  const std::vector<std::uint8_t> control = b.Record();
  b.page->Convert();

  Rec r;
  const std::size_t at = r.open();
  // The test sets neither the size 800 by 600 nor the port 41794; they are what the page and
  // project of the Bench start with.
  r.str("Main").u8(0).u32(0x00112233).u16(1).u8(2).s32(5).s32(800).s32(600).u8(1).u16(3).u32(41794);
  r.u8('0').u8('0').u8('0').u8('0').u16(7).u16(8);
  vtest::NoGraphic(r);
  r.u16(1).raw(control);
  // The popup's left edge may be negative and is written with its sign; the translucency takes a
  // single byte.
  r.u16(0).u8(0).u8(1).s32(-5).s32(0).s32(0).s32(0).s32(0).s32(0).u8(0).u8(50).u16(9);
  r.close(at);
  EXPECT_EQ(qvtest::Hex(vtest::BlockBytes(b.project->GetPageList().Head())), qvtest::Hex(r.b));
}

TEST_F(VelkorRecords, DottedAddresses) {
  // Exactly four bytes are filled, with no terminating zero, so the checks build their vectors
  // from the array's bounds.
  unsigned char out[4];
  ParseDottedAddress("192.168.1.5", out);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(out, out + 4)), "C0 A8 01 05");
  // A null address gives four characters '0', 0x30 each. A part above 255 keeps its low byte: 300
  // - 256 = 44, which is 0x2C.
  ParseDottedAddress(nullptr, out);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(out, out + 4)), "30 30 30 30");
  ParseDottedAddress("10.1.2.300", out);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(out, out + 4)), "0A 01 02 2C");
}

TEST_F(VelkorRecords, AFontBesideAProgramInADeepFolderIsEmbedded) {
  // The test runs in two roles. Started normally it prepares a deep folder and starts a copy of
  // the program there for this one test; the copy takes this branch and returns, so it does not
  // start another copy.
  if (qvtest::IsCopyOfTestProgram()) {
    // The copy started below: the maker's font lies in "Fonts" beside it.
    vtest::Bench b;
    CVelkorTextConversion text(b.page.get(), 1);
    text.SetPosition(RECT{0, 0, 10, 10});
    LOGFONTA f{};
    f.lfHeight = -14;
    std::strcpy(f.lfFaceName, "Pellhand");
    text.GetInactiveState(0)->SetFont(f);
    text.GetInactiveState(0)->SetText("Hall");
    ASSERT_EQ(text.Convert(), 1);
    const CDataBlock* font = b.project->GetFontList().Head();
    ASSERT_NE(font, nullptr);
    Rec r;
    const std::size_t at = r.open();
    // The face name, the font's file name, the size of the data and the data itself, which are the
    // four bytes written into the file below.
    r.str("Pellhand").str("Pellhand.ttf").u32(4).u8('f').u8('o').u8('n').u8('t');
    r.close(at);
    EXPECT_EQ(qvtest::Hex(vtest::BlockBytes(font)), qvtest::Hex(r.b));
    return;
  }
  // A folder whose path is longer than any fixed path buffer of a record
  // writer, though well inside what the system allows.
  qvtest::TempDir dir;
  // Folder names of 200 characters stay below the usual limit of 255. They are added until the
  // path has at least 3000 characters, which ends at about 3200 at most and so below the usual
  // 4096.
  std::filesystem::path folder = dir.path();
  while (folder.string().size() < 3000) folder /= std::string(200, 'd');
  std::filesystem::create_directories(folder / "Fonts");
  qvtest::WriteFileBytes((folder / "Fonts" / "Pellhand.ttf").string(), {'f', 'o', 'n', 't'});
  EXPECT_EQ(qvtest::RunThisProgramFrom(folder, "VelkorRecords.AFontBesideAProgramInADeepFolderIsEmbedded"), 0);
}

}  // namespace

namespace {

// The block lists of the project: AddUnique stores a block once and answers
// the index of an equal block, also of one that Append stored earlier.
TEST(VelkorBlockLists, EqualBlocksAreStoredOnceWhereverTheyCameFrom) {
  struct Step {
    bool unique;  // AddUnique, else Append
    const char* bytes;
    int index;  // the answer
  };
  // The steps mix both ways of adding. "image" is stored at 2 by AddUnique and again at 4 by
  // Append, and a later AddUnique answers 2, the first of them. "imagf" differs in its last byte
  // only and must not be taken for "image". An empty block is a block like any other and is found
  // again at 3.
  const Step steps[] = {
      {false, "page one", 0}, {false, "page one", 1},  // Append keeps equal blocks
      {true, "page one", 0},                           // found among the appended
      {true, "image", 2},     {true, "image", 2},     {true, "", 3},      {true, "", 3},
      {false, "image", 4},    {true, "page one", 0},  {true, "imagf", 5}, {true, "image", 2},
  };
  CUniqueBlockList list;
  for (const Step& s : steps) {
    // The block is handed to the list, which either keeps it or answers the index of an equal one;
    // the test does not touch it again.
    CDataBlock* block = CDataBlock::CopyOf(s.bytes, std::strlen(s.bytes));
    EXPECT_EQ(s.unique ? list.AddUnique(block) : list.Append(block), s.index) << s.bytes;
  }
  std::vector<std::string> stored;
  for (const CDataBlock* b = list.Head(); b; b = b->next)
    stored.emplace_back(reinterpret_cast<const char*>(b->data), b->size);
  EXPECT_EQ(stored, (std::vector<std::string>{"page one", "page one", "image", "", "image", "imagf"}));
  EXPECT_EQ(list.Count(), 6);
  // The sizes of the six stored blocks; blocks that were found again are not counted twice.
  EXPECT_EQ(list.TotalSize(), 8u + 8u + 5u + 0u + 5u + 5u);
  // After Clear the list starts again from index 0.
  list.Clear();
  // Clear has to empty the lookup for equal blocks as well as the chain, or "image" would still be
  // found at its old index.
  EXPECT_EQ(list.AddUnique(CDataBlock::CopyOf("image", 5)), 0);
  EXPECT_EQ(list.Append(CDataBlock::CopyOf("image", 5)), 1);
  EXPECT_EQ(list.AddUnique(CDataBlock::CopyOf("image", 5)), 0);
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace

namespace {

// The page's display list keeps the order in which records came, also when
// a record is appended past the list's quick path in between, and a page
// set up again starts a new list.
TEST(VelkorBlockLists, DisplayListRecordsStayInTheOrderTheyCame) {
  vtest::Bench b;
  // Walks the page's list from its head at each call, so it shows the list as it is at that
  // moment.
  auto names = [&]() {
    std::string out;
    for (const CDataBlock* d = b.page->GetDisplayList(); d; d = d->next)
      out += std::string(reinterpret_cast<const char*>(d->data), d->size) + ";";
    return out;
  };
  b.page->AppendToDisplayList(CDataBlock::CopyOf("one", 3));
  b.page->AppendToDisplayList(CDataBlock::CopyOf("two", 3));
  // Appends through the head pointer and so past AppendToDisplayList, which cannot know of it. If
  // the next record were put behind the last one the page remembered, "other" would be lost or out
  // of place.
  CDataBlock::CopyOf("other", 5)->AppendTo(&b.page->GetDisplayList());
  b.page->AppendToDisplayList(CDataBlock::CopyOf("three", 5));
  EXPECT_EQ(names(), "one;two;other;three;");
  // The copy has its own blocks: "four" is added to the copy alone, and the source still ends with
  // "three".
  CVelkorPageConversion copy(*b.page);
  copy.AppendToDisplayList(CDataBlock::CopyOf("four", 4));
  std::string copied;
  for (const CDataBlock* d = copy.GetDisplayList(); d; d = d->next)
    copied += std::string(reinterpret_cast<const char*>(d->data), d->size) + ";";
  EXPECT_EQ(copied, "one;two;other;three;four;");
  EXPECT_EQ(names(), "one;two;other;three;");
}

}  // namespace
