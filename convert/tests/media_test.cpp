// Image objects, animations, video windows, subpage references and sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "objtest.h"
#include "qvconvert/msgscript.h"
#include "qvconvert/oldconverter.h"
#include "qvconvert/imageobjects.h"
#include "qvconvert/panellogic.h"
#include "qvconvert/panelmedia.h"
#include "qvimageres/imageres.h"

using objtest::Bytes;
using objtest::ControlRecord;
using objtest::Fixture;
using qv::image::Image;
using qv::image::Rgba;
using qvtest::Hex;

namespace {

// Converts the control and exports the page's last control, which is taken to be the one Convert
// has just added. It returns -1 when Convert fails or the page has no control, so a 0 in a test
// means that the conversion worked and the export itself declined.
template <class C>
int ConvertAndExport(Fixture& fx, C& control) {
  if (!control.Convert()) return -1;
  // The list is walked to its end because several tests convert more than one control on the same
  // page; exporting the first would repeat an earlier record.
  CControlConversion* copy = fx.page->GetFirstControl();
  while (copy && copy->GetNext()) copy = copy->GetNext();
  return copy ? copy->Export() : -1;
}

// The controls get this resource only as a raw pointer, through SetImageRes or a frame array, so
// each test keeps the returned owner in scope until its exports are done.
std::unique_ptr<CImageResource> Picture(const char* name, Rgba colour) {
  auto r = std::make_unique<CImageResource>(kImageResourceType, name);
  r->SetImage(Image(8, 8, colour));
  return r;
}

// ---------------------------------------------------------------------------
// Image objects

TEST(ImageObjects, ARecordOfThePictureAndItsScriptEntry) {
  Fixture fx;
  auto picture = Picture("lamp.bmp", Rgba{8, 16, 24, 255});
  CPanelImageConversion image(fx.page.get(), 1);
  image.SetPosition(RECT{10, 20, 18, 28});
  image.SetObjectName("Lamp");
  auto* s = image.GetState(0);
  s->SetResName("lamp.bmp");
  s->SetImageRes(picture.get());
  s->SetTranslucent(1);
  EXPECT_EQ(ConvertAndExport(fx, image), 1);
  ASSERT_EQ(fx.Display().size(), 1u);
  // The rectangle goes out as a position and a size: left 10 (0A), top 20 (14), then 18 - 10 = 8
  // and 28 - 20 = 8. The first word is the record's whole length, 0x1C = 28 bytes, and the word at
  // offset 24 is the picture's index in the string pool.
  EXPECT_EQ(Hex(fx.Display()[0]), Hex(qvtest::Bytes("00 00 00 1C 00 00 00 03 00 00 00 0A 00 00 00 14 00 00 00 08 "
                                                    "00 00 00 08 00 00 00 00")));
  EXPECT_EQ(fx.Strings(), std::vector<std::string>{"lamp.bmp(0008_0008_16_0_00).qvimg"});
  // The leading length counts itself: 4 bytes of length, 4 of "Lamp", 6 zero bytes and 4 of FF
  // make 18 = 0x12. String pool entries differ, since their prefix leaves its own 4 bytes out.
  EXPECT_EQ(Hex(fx.Scripts()[0]), Hex(qvtest::Bytes("00 00 00 12 'Lamp' 00 00 00 00 00 00 FF FF FF FF")));
  // The pool string is also the name of the file in the output folder, so a change to how one is
  // built has to reach the other.
  EXPECT_TRUE(std::filesystem::exists(fx.dir.path() / "Test.pnl" / fx.Strings()[0]));

  // Two images of the same picture share the file and the name.
  CPanelImageConversion again(fx.page.get(), 1);
  again.SetPosition(RECT{100, 20, 108, 28});
  again.GetState(0)->SetResName("lamp.bmp");
  again.GetState(0)->SetImageRes(picture.get());
  ConvertAndExport(fx, again);
  EXPECT_EQ(fx.Display().size(), 2u);
  // Index 0 again: the second record refers to the pool entry that the first one made.
  EXPECT_EQ(objtest::U16At(fx.Display()[1], 24, false), 0);
  EXPECT_EQ(fx.project->GetFileList()->CountEntries(), 1);

  // An image without a picture compiles to nothing, and the export still
  // succeeds (the warning tells).
  CPanelImageConversion none(fx.page.get(), 1);
  none.SetPosition(RECT{0, 0, 8, 8});
  EXPECT_EQ(ConvertAndExport(fx, none), 1);
  EXPECT_EQ(fx.Display().size(), 2u);
}

// A dynamic graphic path turns the record into kind 0x0C, which carries the path inside itself
// instead of a pool index. The length 0x36 = 54 is 44 fixed bytes plus the 10 characters of the
// path, which has no terminator. Aspect join 4 stands at offset 28 and graphic join 3 at offset
// 34.
TEST(ImageObjects, DynamicGraphicsGetTheirOwnRecord) {
  Fixture fx("PngDyn");
  auto picture = Picture("cam.bmp", Rgba{8, 16, 24, 255});
  CPanelImageConversion image(fx.page.get(), 1);
  image.SetPosition(RECT{0, 0, 8, 8});
  auto* s = image.GetState(0);
  s->SetResName("cam.bmp");
  s->SetImageRes(picture.get());
  s->SetDynamicGraphicPath("http://cam");
  s->SetGraphicAnalogJoin(3);
  s->SetRefreshRate(10);
  s->SetAspectJoin(4);
  s->SetMaintainRatio(1);
  ConvertAndExport(fx, image);
  EXPECT_EQ(Hex(fx.Display()[0]), Hex(qvtest::Bytes("00 00 00 36 00 00 00 0C 00 00 00 00 00 00 00 00 00 00 00 08 "
                                                    "00 00 00 08 00 00 40 00 00 04 00 00 00 00 00 03 00 00 00 0A "
                                                    "00 00 00 0A 'http://cam'")));
}

// ---------------------------------------------------------------------------
// Animations

CPanelAnimationConversion* Animation(Fixture& fx, CImageResource** pictures, char** names, unsigned long count) {
  // The caller owns the result; the tests wrap it in a unique_ptr at once. The picture and name
  // arrays belong to the test and have to outlive the conversion and export.
  auto* a = new CPanelAnimationConversion(fx.page.get(), 1);
  a->SetPosition(RECT{0, 0, 8, 8});
  auto* s = a->GetState(0);
  s->SetNumberOfBitmaps(count);
  s->SetFileNameArray(names, count);
  s->SetBitmapResArray(pictures, count);
  return a;
}

// The record is a 36-byte header followed by one 24-byte entry for each frame, so three frames
// give 36 + 3 * 24 = 108 = 0x6C bytes. Entries therefore start at offsets 36, 60 and 84. The
// header holds the frame count at offset 28 and the join at offset 30.
TEST(Animations, OneFrameEntryPerPicture) {
  Fixture fx;
  auto red = Picture("a.bmp", Rgba{248, 0, 0, 255});
  auto green = Picture("b.bmp", Rgba{0, 248, 0, 255});
  CImageResource* pictures[3] = {red.get(), green.get(), red.get()};
  char a[] = "a.bmp", b[] = "b.bmp";
  // The first picture returns as the third frame, which separates frames from files: three entries
  // are expected, but only two names and two listed files.
  char* names[3] = {a, b, a};
  std::unique_ptr<CPanelAnimationConversion> anim(Animation(fx, pictures, names, 3));
  anim->SetJoin(7);
  EXPECT_EQ(ConvertAndExport(fx, *anim), 1);
  const Bytes r = fx.Display()[0];
  ASSERT_EQ(r.size(), 108u);
  EXPECT_EQ(Hex(Bytes(r.begin(), r.begin() + 36)),
            Hex(qvtest::Bytes("00 00 00 6C 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 08 00 00 00 08 00 00 00 00 "
                              "00 03 00 07 00 00 00 00")));
  // Each entry is a 12-byte state header and a 12-byte picture entry. The picture's pool index is
  // at offset 14 of the entry, which is why the checks below add 14 to 60 and to 84.
  EXPECT_EQ(Hex(Bytes(r.begin() + 36, r.begin() + 60)),
            Hex(qvtest::Bytes("00 00 00 18 00 00 00 0B 00 00 80 00 00 03 00 00 00 11 00 00 00 00 00 00")));
  EXPECT_EQ(objtest::U16At(r, 60 + 4, false), 1);   // frame number as the mode
  EXPECT_EQ(objtest::U16At(r, 60 + 14, false), 1);  // the second picture's name
  EXPECT_EQ(objtest::U16At(r, 84 + 14, false), 0);  // the first again
  EXPECT_EQ(fx.project->GetFileList()->CountEntries(), 2);
}

TEST(Animations, LocalRunsTakeInternalJoinsAndTouchJoinsATouchArea) {
  Fixture fx;
  auto red = Picture("a.bmp", Rgba{248, 0, 0, 255});
  CImageResource* pictures[1] = {red.get()};
  char a[] = "a.bmp";
  char* names[1] = {a};
  // No join is set on these animations, so each takes the next internal signal. The counter
  // belongs to the project: the second animation in the same fixture gets 22001, not 22000 again.
  for (int expected : {22000, 22001}) {
    std::unique_ptr<CPanelAnimationConversion> anim(Animation(fx, pictures, names, 1));
    anim->GetState(0)->SetRunLocal(1);
    ConvertAndExport(fx, *anim);
    EXPECT_EQ(objtest::U16At(fx.Display().back(), 30, false), expected);
  }
  // Each runs under its internal signal: the logic holds a run block for
  // it, and the compile goes on.
  EXPECT_EQ(fx.Errors(), std::vector<std::string>());
  // This one does not run locally. Its touch join gives it an entry in the page's touch list, with
  // the join at offset 16.
  std::unique_ptr<CPanelAnimationConversion> touch(Animation(fx, pictures, names, 1));
  touch->SetTouchDigitalJoin(9);
  ConvertAndExport(fx, *touch);
  ASSERT_EQ(fx.Touch().size(), 1u);
  EXPECT_EQ(objtest::U16At(fx.Touch()[0], 16, false), 9);
  EXPECT_EQ(touch->IsTouchable(), 1);

  // With a count of 0 the conversion still succeeds; it is the export that returns 0 and leaves a
  // warning instead of a record.
  std::unique_ptr<CPanelAnimationConversion> empty(Animation(fx, pictures, names, 0));
  EXPECT_EQ(ConvertAndExport(fx, *empty), 0);
  EXPECT_EQ(fx.Warnings().back(), "[Main]:[Animation]:No bitmaps. Did not compile.");
  EXPECT_EQ(fx.sink.messages.back().code, 0u);

  // A frame whose picture fails gets its entry with the failure.
  CImageResource* missing[2] = {red.get(), nullptr};
  // Both frames carry the name "a.bmp", which the pool already holds, yet the second has a null
  // resource. The index 0xFFFF shows that the name alone is not enough to refer to a picture.
  char* two[2] = {a, a};
  std::unique_ptr<CPanelAnimationConversion> broken(Animation(fx, missing, two, 2));
  ConvertAndExport(fx, *broken);
  EXPECT_EQ(objtest::U16At(fx.Display().back(), 60 + 14, false), 0xFFFF);
}

// ---------------------------------------------------------------------------
// Video windows

TEST(Videos, TheShortEntryAndTheBackdropLegend) {
  // Each row gives the 28-byte window entry, the join of the legend behind it and the legend's
  // face style. Kind 7 is the plain video and kind 8 the RGB one; the join 5 is at offset 24 and
  // the default input 3 at offset 26, which stays 0 for RGB. On the ColdFire panel the legend
  // takes the window's own join 5 instead of a reserved one.
  struct Case {
    const char* panel;
    bool rgb;
    const char* entry;
    WORD legendJoin;
    const char* face;
  } cases[] = {
      {"Generic", false, "00 00 00 1C 00 00 00 07 00 00 00 0A 00 00 00 14 00 00 00 64 00 00 00 28 00 05 03 00", 17119,
       "00 00 00 08 00 60 00 00"},
      {"Generic", true, "00 00 00 1C 00 00 00 08 00 00 00 0A 00 00 00 14 00 00 00 64 00 00 00 28 00 05 00 00", 17032,
       "00 00 00 08 00 20 00 00"},
      {"ColdFire", true, "00 00 00 1C 00 00 00 08 00 00 00 0A 00 00 00 14 00 00 00 64 00 00 00 28 00 05 00 00", 5,
       "00 00 00 08 00 0F 00 FF"},
  };
  for (const Case& c : cases) {
    // A new project for each row is needed because the conversion sets a flag on the project,
    // which the last check of the loop reads.
    Fixture fx(c.panel);
    std::unique_ptr<CPanelControlConversion> v;
    if (c.rgb) {
      auto* r = new CPanelRGBVideoConversion(fx.page.get(), 1, 1);
      v.reset(r);
    } else {
      // SetDefInput is called through the derived pointer before the control moves into the
      // base-class owner.
      auto* video = new CPanelVideoConversion(fx.page.get(), 1, 1);
      video->SetDefInput(3);
      v.reset(video);
    }
    v->SetPosition(RECT{10, 20, 110, 60});
    v->SetJoin(5);
    EXPECT_EQ(ConvertAndExport(fx, *v), 1) << c.panel;
    // One window yields two display records: the backdrop legend first, then the video entry.
    ASSERT_EQ(fx.Display().size(), 2u) << c.panel;
    EXPECT_EQ(Hex(fx.Display()[1]), Hex(qvtest::Bytes(c.entry))) << c.panel << c.rgb;
    ControlRecord legend;
    ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, legend));
    EXPECT_EQ(legend.join, c.legendJoin) << c.panel << c.rgb;
    EXPECT_EQ(Hex(fx.Styles()[0]), Hex(qvtest::Bytes(c.face))) << c.panel << c.rgb;
    EXPECT_EQ(c.rgb ? fx.project->IsRGB() : fx.project->IsVideo(), 1);
  }
}

// The extended entry can come from the compile target or from the panel: the first row keeps the
// Generic panel and changes the target, while the others keep the target and change the panel.
// Kind 10 has 56 bytes and kind 101 has 60, with several fields at different offsets.
TEST(Videos, ExtendedEntriesBySourceTypeAndTarget) {
  struct Case {
    const char* panel;
    const char* target;
    size_t size;
    // The expected input depends on the panel as well: the same input 3 is written as 30 for
    // Video7 and as 3 in the other two rows.
    WORD defInput;
  } cases[] = {{"Generic", "ZRV-4", 56, 3}, {"Video7", "Generic", 56, 30}, {"Video8", "Generic", 60, 3}};
  for (const Case& c : cases) {
    Fixture fx(c.panel);
    fx.project->SetTarget(c.target);
    CPanelVideoConversion v(fx.page.get(), 1, 1);
    v.SetPosition(RECT{10, 20, 110, 60});
    v.SetJoin(5);
    v.SetDefInput(3);
    v.SetJoinLeft(1);
    v.SetInputJoin(2);
    // The value and the ratio share one word: 2 and 35 are written as 2 * 100 + 35 = 235, at
    // offset 42 in the 56-byte form and at offset 40 in the 60-byte form.
    v.SetBlackBarValue(2);
    v.SetBlackBarRatio(35);
    v.SetAspectJoin(8);
    v.GetActive(0)->SetFaceColor(0x123456);
    ConvertAndExport(fx, v);
    const Bytes e = fx.Display().back();
    ASSERT_EQ(e.size(), c.size) << c.panel;
    // The left position, a full 32-bit field in the short entry, is split here: the join that
    // moves it is at offset 8 and the fixed position 10 at offset 10.
    EXPECT_EQ(objtest::U16At(e, 8, false), 1);
    EXPECT_EQ(objtest::U16At(e, 10, false), 10);
    EXPECT_EQ(objtest::U16At(e, 28, false), c.defInput) << c.panel;
    EXPECT_EQ(objtest::U16At(e, 30, false), 2);
    if (c.size == 56) {
      EXPECT_EQ(objtest::U32At(e, 4, false), 10u);
      EXPECT_EQ(objtest::U16At(e, 24, false), 5);
      EXPECT_EQ(objtest::U16At(e, 42, false), 235);
      EXPECT_EQ(objtest::U16At(e, 52, false), 8);
    } else {
      EXPECT_EQ(objtest::U32At(e, 4, false), 101u);
      // Offset 24 holds the aspect join 8 in this form, whereas the 56-byte form has the window's
      // join 5 there.
      EXPECT_EQ(objtest::U16At(e, 24, false), 8);
      EXPECT_EQ(objtest::U16At(e, 40, false), 235);
      EXPECT_EQ(objtest::U32At(e, 44, false), 0x123456u);
    }
  }
}

TEST(Videos, WindowLayoutsPadsImageStatesAndPositions) {
  {
    Fixture fx;
    // Under this layout the windows get no legends. Their face colours go to two page fields
    // instead, in order of export: the first window's to the first field and the second window's
    // to the second.
    fx.page->SetWindonLayout(1);
    for (COLORREF colour : {0x111111u, 0x222222u}) {
      CPanelVideoConversion v(fx.page.get(), 1, 1);
      v.SetPosition(RECT{10, 20, 110, 60});
      v.GetActive(0)->SetFaceColor(colour);
      ConvertAndExport(fx, v);
    }
    EXPECT_EQ(fx.Display().size(), 2u);  // no backdrop legends
    EXPECT_EQ(fx.page->GetNoVideoColor1(), 0x111111u);
    EXPECT_EQ(fx.page->GetNoVideoColor2(), 0x222222u);
  }
  {
    Fixture fx;
    CPanelVideoConversion v(fx.page.get(), 1, 1);
    v.SetPosition(RECT{10, 20, 110, 60});
    v.SetPadType(2);
    ConvertAndExport(fx, v);
    ASSERT_EQ(fx.Touch().size(), 1u);
    // The pad's reserved join is at offset 18 of the touch entry, not at offset 16, where an
    // animation's touch join goes.
    EXPECT_EQ(objtest::U16At(fx.Touch()[0], 18, false), 17213);
    EXPECT_EQ(fx.project->GetPadArea(), 1);
  }
  {
    Fixture fx("VideoImage");
    auto picture = Picture("still.bmp", Rgba{8, 8, 8, 255});
    // The last argument makes two active states. The legend then holds three states in all, and
    // the second active state is the last of them, states[2] with mode 1.
    CPanelVideoConversion v(fx.page.get(), 1, 2);
    v.SetPosition(RECT{10, 20, 110, 60});
    v.SetDefInput(2);
    v.SetActiveStateJoin(44);
    v.GetActive(1)->SetText("No signal");
    v.GetActive(1)->SetImageName("still.bmp");
    v.GetActive(1)->SetImageRes(picture.get());
    v.GetActive(1)->SetImagePosition(RECT{10, 20, 18, 28});
    ConvertAndExport(fx, v);
    ControlRecord legend;
    ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], false, legend));
    EXPECT_EQ(legend.join, 17169);  // a source select and an input other than 1
    EXPECT_EQ(legend.activeJoin, 44);
    ASSERT_EQ(legend.states.size(), 3u);
    EXPECT_EQ(legend.states[2].mode, 1);
    EXPECT_EQ(objtest::U16At(legend.states[2].entries, 0, false), 3);  // its picture
    EXPECT_EQ(fx.Strings().size(), 2u);                                // the picture and the font
  }
  {
    // A video off the page is dropped; an RGB video is compiled as it is.
    Fixture fx;
    CPanelVideoConversion v(fx.page.get(), 1, 1);
    // The right edge 900 lies beyond the fixture's page width of 800, so the window starts on the
    // page but does not fit on it.
    v.SetPosition(RECT{700, 0, 900, 40});
    EXPECT_EQ(ConvertAndExport(fx, v), 0);
    CPanelRGBVideoConversion r(fx.page.get(), 1, 1);
    r.SetPosition(RECT{700, 0, 900, 40});
    EXPECT_EQ(ConvertAndExport(fx, r), 1);
    EXPECT_EQ(fx.Display().back().size(), 28u);
  }
}

// ---------------------------------------------------------------------------
// Subpage references

CPanelSubPageRefConversion* Reference(Fixture& fx, const char* source, RECT pos = RECT{10, 20, 110, 60}) {
  // The caller owns the result, as with Animation. The page name goes on state 0, where the
  // offsets and the logic settings are set too.
  auto* r = new CPanelSubPageRefConversion(fx.page.get(), 1);
  r->SetPosition(pos);
  r->GetState(0)->SetSourcePageName(source);
  return r;
}

TEST(SubpageReferences, EntriesAndPageNames) {
  Fixture fx;
  std::unique_ptr<CPanelSubPageRefConversion> a(Reference(fx, "Menu"));
  a->SetJoin(12);
  a->SetNavigationOffset(100);
  a->GetState(0)->SetDigitalOffset(1);
  a->GetState(0)->SetAnalogOffset(2);
  a->GetState(0)->SetSerialOffset(3);
  EXPECT_EQ(ConvertAndExport(fx, *a), 1);
  std::unique_ptr<CPanelSubPageRefConversion> b(Reference(fx, "Menu"));
  ConvertAndExport(fx, *b);
  // "None" and "Return" are special page names that add no string to the pool: the first is
  // written as index 0 and the second as 0xFFFF.
  std::unique_ptr<CPanelSubPageRefConversion> none(Reference(fx, "None"));
  ConvertAndExport(fx, *none);
  std::unique_ptr<CPanelSubPageRefConversion> back(Reference(fx, "Return"));
  ConvertAndExport(fx, *back);
  const auto entries = objtest::Blocks(fx.page->List(CPanelPageConversion::kSubpageList));
  ASSERT_EQ(entries.size(), 4u);
  // The words mix offsets and corners: digital offset 1, left 10, analog offset 2, top 20, serial
  // offset 3, right 110 (6E), navigation offset 100 (64), bottom 60 (3C), join 12, name index 1.
  // Unlike the display records, this entry keeps the right and bottom edges, not a width and a
  // height.
  EXPECT_EQ(Hex(entries[0]), Hex(qvtest::Bytes("00 01 00 0A 00 02 00 14 00 03 00 6E 00 64 00 3C 00 0C 00 01")));
  EXPECT_EQ(objtest::U16At(entries[1], 18, false), 1);
  EXPECT_EQ(objtest::U16At(entries[2], 18, false), 0);
  EXPECT_EQ(objtest::U16At(entries[3], 18, false), 0xFFFF);
  // The placeholder takes position 0, so a real page name starts at 1 and index 0 stays free for
  // "None". The two references to "Menu" share one string.
  EXPECT_EQ(fx.Strings(), (std::vector<std::string>{"PlaceHolder", "Menu.qvpage"}));
  EXPECT_TRUE(fx.Display().empty());
}

TEST(SubpageReferences, LogicJoinsNavigationRecordsAndExitFocus) {
  {
    Fixture fx;
    std::unique_ptr<CPanelSubPageRefConversion> r(Reference(fx, "Menu"));
    r->GetState(0)->SetLogicEnable(1);
    ConvertAndExport(fx, *r);
    // With logic enabled and no logic join, the join field takes an internal signal, here the
    // first one of the subpage range.
    EXPECT_EQ(objtest::U16At(objtest::Of(fx.page->List(CPanelPageConversion::kSubpageList)), 16, false), 22200);
    // The reference without logic joins adds no script, and the compile
    // goes on.
    EXPECT_EQ(fx.Errors(), std::vector<std::string>());
  }
  Fixture fx("NavLogic");
  // A button on the subpage Menu and one on Menu2 left their focus records.
  for (const char* name : {"Menu", "Menu2"}) {
    // Each record holds a subpage name, its length in wordA and its focus join in wordB: "Menu"
    // with 4 and 30, "Menu2" with 5 and 40. One name is the beginning of the other, so a match on
    // a prefix would pick up both.
    auto* block = new CDataBlock;
    const size_t n = std::strlen(name);
    std::memcpy(block->Allocate(n + 1), name, n);
    block->size = static_cast<DWORD>(n + 1);
    block->wordA = static_cast<DWORD>(n);
    block->wordB = n == 4 ? 30 : 40;
    block->AppendTo(&fx.project->GetSubpageFocusList());
  }
  std::unique_ptr<CPanelSubPageRefConversion> r(Reference(fx, "Menu"));
  r->SetFocusJoin(50);
  r->SetNavigationOffset(5);
  // An explicit logic join replaces the internal signal: 77 appears in the subpage entry and as
  // the navigation record's analog join.
  r->SetLogicJoin(77);
  r->GetState(0)->SetLogicEnable(1);
  ConvertAndExport(fx, *r);
  EXPECT_EQ(objtest::U16At(objtest::Of(fx.page->List(CPanelPageConversion::kSubpageList)), 16, false), 77);
  CPanelMsgScript* record = fx.project->GetNavigationList(CPanelProjectConversion::kNavSubpageForward);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->focusJoin, 50);
  EXPECT_EQ(record->analogJoin, 77);
  EXPECT_EQ(record->subpageOffset, 5);
  // Only Menu's focus join, with the offset: not Menu2's.
  fx.page->FormatSignalList(2);
  const Bytes exits = objtest::Of(fx.page->List(CPanelPageConversion::kExitSignalList));
  // The list holds a count of 1 at offset 4 and one signal at offset 8: focus join 30 plus
  // navigation offset 5 gives 35. A second signal, 40 + 5 = 45, would mean that Menu2 had been
  // matched as well.
  ASSERT_EQ(exits.size(), 4u + 4 + 8 + 4);
  EXPECT_EQ(objtest::U32At(exits, 4, false), 1u);
  EXPECT_EQ(objtest::U32At(exits, 8, false), 35u);

  // The same focus join on a panel without navigation logic leaves no navigation record.
  Fixture off("Generic");
  std::unique_ptr<CPanelSubPageRefConversion> plain(Reference(off, "Menu"));
  plain->SetFocusJoin(50);
  ConvertAndExport(off, *plain);
  EXPECT_EQ(off.project->GetNavigationList(CPanelProjectConversion::kNavSubpageForward), nullptr);
}

TEST(SubpageReferences, OtherProjectTypesDivideTheDigitalOffset) {
  Fixture fx("Generic", 1);
  // The recorded calls are shared by all tests in the program, so they are cleared before a check
  // on how many there are.
  oldcvt::ClearRecordedCalls();
  std::unique_ptr<CPanelSubPageRefConversion> r(Reference(fx, "Menu"));
  r->GetState(0)->SetDigitalOffset(-6);
  r->SetJoin(3);
  EXPECT_EQ(ConvertAndExport(fx, *r), 1);
  ASSERT_EQ(oldcvt::RecordedCalls().size(), 1u);
  // Project type 1 is handed to the older converter. The rectangle arrives with its four corners,
  // the digital offset -6 arrives as -1, and the join 3 comes last.
  EXPECT_EQ(oldcvt::RecordedCalls()[0], "ConvertSubPageReference((10 20 110 60), -1, 0, 0, \"Menu\", 3)");
}

// ---------------------------------------------------------------------------
// Sounds

TEST(Sounds, ASoundFileAndItsEntriesOnTheSoundPage) {
  Fixture fx;
  const BYTE data[5] = {1, 2, 3, 4, 5};
  CPanelSoundControlConversion s(fx.page.get(), 0);
  s.SetJoin(14);
  s.SetFileName("Bell");
  s.SetData(data);
  s.SetDataSize(5);
  EXPECT_EQ(s.Convert(), 1);
  const Bytes file = qvtest::ReadFileBytes((fx.dir.path() / "Test.pnl" / "Bell.qvsnd").string());
  std::string why;
  const auto frame = cvtest::ParseFrame(file, &why);
  ASSERT_TRUE(frame) << why;
  EXPECT_EQ(frame->kind, 6);
  EXPECT_EQ(frame->payloadLength, 5u);
  EXPECT_EQ(frame->flags, 0xA0000000u);
  EXPECT_EQ(frame->storedCrc, frame->computedCrc);
  // The payload is filled with zeros from 5 to 8 bytes, while payloadLength keeps the true 5. The
  // eight-byte sound further down needs no filling and stays at 8.
  EXPECT_EQ(Hex(frame->payload), Hex(qvtest::Bytes("01 02 03 04 05 00 00 00")));
  CPanelPageConversion* sounds = fx.project->GetSoundPage();
  EXPECT_EQ(Hex(objtest::Of(sounds->GetSoundList())), Hex(qvtest::Bytes("00 0E 01 00 00 00")));
  // "Bell.qvsnd" has 10 characters and is padded to 12 = 0x0C; the prefix gives that padded length
  // without its own 4 bytes.
  EXPECT_EQ(Hex(objtest::Of(sounds->GetStringPool())), Hex(qvtest::Bytes("00 00 00 0C 'Bell.qvsnd' 00 00")));
  EXPECT_EQ(fx.page->GetFirstControl(), nullptr);  // never in the page's list

  // The same name again: one pool entry, its own list entry, one listed file.
  CPanelSoundControlConversion again(fx.page.get(), 0);
  again.SetJoin(15);
  again.SetFileName("Bell");
  // Different data under the same name overwrites the file, so the second frame read back holds
  // these eight bytes.
  const BYTE eight[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  again.SetData(eight);
  again.SetDataSize(8);
  EXPECT_EQ(again.Convert(), 1);
  EXPECT_EQ(objtest::Blocks(sounds->GetSoundList()).size(), 2u);
  EXPECT_EQ(objtest::Blocks(sounds->GetStringPool()).size(), 1u);
  EXPECT_EQ(fx.project->GetFileList()->CountEntries(), 1);
  const auto second = cvtest::ParseFrame(qvtest::ReadFileBytes((fx.dir.path() / "Test.pnl" / "Bell.qvsnd").string()));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->payload.size(), 8u);
  // The listed checksum has to follow the rewrite: it equals the CRC of the file as last written,
  // not that of the first sound.
  EXPECT_EQ(fx.project->GetFileList()->checksum, second->storedCrc);
}

TEST(Sounds, AFileThatCannotBeWrittenFailsTheCompileAndLeavesNoEntries) {
  Fixture fx;
  const BYTE data[1] = {1};
  CPanelSoundControlConversion s(fx.page.get(), 0);
  // The name leads out of the output folder Test.pnl into the folder above it, which is where the
  // last check of this block looks for a stray file.
  s.SetFileName("../Escape");
  s.SetData(data);
  s.SetDataSize(1);
  EXPECT_EQ(s.Convert(), 0);
  ASSERT_EQ(fx.Errors().size(), 1u);
  EXPECT_EQ(fx.Errors()[0], "[Main]:[Sound]:Could not create the file \"../Escape.qvsnd\".");
  // The file is written before the list entry is made, or the entry is held back on failure;
  // either way a failed sound leaves the sound list empty.
  EXPECT_EQ(fx.project->GetSoundPage()->GetSoundList(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(fx.dir.path() / "Escape.qvsnd"));

  Fixture older("Generic", 1);
  oldcvt::ClearRecordedCalls();
  // No data is set on this one, and the older converter is still called, with size 0 and a null
  // pointer.
  CPanelSoundControlConversion o(older.page.get(), 0);
  o.SetJoin(3);
  o.SetFileName("Bell");
  EXPECT_EQ(o.Convert(), 1);
  ASSERT_EQ(oldcvt::RecordedCalls().size(), 1u);
  EXPECT_EQ(oldcvt::RecordedCalls()[0], "CSoundControlConversion::Convert(3, 0, null, \"Bell\")");
}

}  // namespace
