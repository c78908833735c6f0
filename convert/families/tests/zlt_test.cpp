// The ZLT handheld-remote family: remote codes, the ".hex" file read back
// section by section, page numbering, action blocks, pictures, indicators,
// sounds, and the limits that fail a compile instead of cutting the file.
#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "qvconvert/textfonts.h"
#include "qvconvert/zlt.h"
#include "qvprogress/progress.h"
#include "ztest.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

class Zlt : public ::testing::Test {
 protected:
  void SetUp() override { vtest::UsePanel("ZLT-1000C"); }
  void Start(CZLTProjectConversion& p, const std::string& file, int pages = 1) {
    p.SetCompileSink(&sink);
    p.SetProjectName(dir.file(file).c_str());
    p.SetTarget("ZLT-1000C");
    p.SetProjectType(8);  // the panel code, as the design program sets it
    p.SetPageCountTotal(pages);
    ASSERT_NE(p.BeginConvertProject(), 0);
  }
  static void Page(CZLTPageConversion& page, const char* name) {
    page.SetName(name);
    page.SetPageWidth(320);
    page.SetPageHeight(240);
    page.SetBackgroundColor(0xFFFFFF);
  }
  qvtest::TempDir dir;
  vtest::Sink sink;
};

}  // namespace

TEST(ZltCodes, RfSymbolsFromTheWordTable) {
  BYTE out[5];
  CZLTProjectConversion::EncodeData(0x0C04, out);
  EXPECT_EQ(Bytes(out, out + 5), (Bytes{0x21, 0x54, 0x34, 0x45, 0x33}));
  BYTE block[160];
  CZLTProjectConversion::BuildRFBlock(0x35, 4, block);
  EXPECT_EQ(Bytes(block, block + 22), (Bytes{6,    0x10, 0x00, 0x0B, 0xB8, 0x00, 0x09, 0xC4, 0x00, 0x07, 0xD0,
                                             0x00, 0x05, 0xDC, 0x00, 0x03, 0xE8, 0x00, 0x01, 0xF4, 0,    46}));
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Bytes(block + 22 + 5 * k, block + 27 + 5 * k), Bytes(out, out + 5));
  for (int i = 47; i < 160; ++i) ASSERT_EQ(block[i], 0xFF) << i;
  // Word r turns the spaces left: value 0x3000 + 1 has r = 3.
  CZLTProjectConversion::EncodeData(0x3001, out);
  EXPECT_EQ(out[0], 0x33);  // word 1 "33344" marks, word 0 "33434" turned by 3: 3, 4, 3, 3, 4
  EXPECT_EQ(out[1], 0x34);
  EXPECT_EQ(out[2], 0x33);
}

TEST(ZltCodes, InfraredFrameOfRc5Halves) {
  BYTE block[160];
  CZLTProjectConversion::BuildIRBlock(0, 0, block);
  EXPECT_EQ(Bytes(block, block + 13), (Bytes{3, 0x69, 0x01, 0xC1, 0x38, 0x00, 0x06, 0xF2, 0x00, 0x03, 0x79, 0, 25}));
  Bytes symbols{0x33, 0x23};
  for (int i = 0; i < 10; ++i) symbols.push_back(0x33);
  symbols.push_back(0x31);
  EXPECT_EQ(Bytes(block + 13, block + 26), symbols);
  for (int i = 26; i < 160; ++i) ASSERT_EQ(block[i], 0xFF) << i;
}

TEST_F(Zlt, CodesAreMadeOncePerKeyAndNamedByIndex) {
  CZLTProjectConversion p;
  Start(p, "R.hex");
  p.SetRfId(0x35);
  EXPECT_EQ(p.CreateRFCodeOneWay(5), 0);
  EXPECT_EQ(p.CreateRFCodeOneWay(7), 1);
  EXPECT_EQ(p.CreateRFCodeOneWay(5), 0);
  const CDataBlock* first = p.GetCodeList();
  ASSERT_NE(first, nullptr);
  const Bytes record(first->data, first->data + first->size);
  ASSERT_EQ(record.size(), 4u + 4u + 160u + 6u);
  EXPECT_EQ(Bytes(record.begin() + 30, record.begin() + 35), (Bytes{0x21, 0x54, 0x34, 0x45, 0x33}));
  EXPECT_EQ(std::string(record.end() - 5, record.end()), "RFID0");
  EXPECT_EQ(record[168], 5);
  // A key number that a code cannot carry fails the compile.
  EXPECT_EQ(p.CreateRFCodeOneWay(1025), -1);
  EXPECT_EQ(sink.Texts(qv::kCompileError),
            std::vector<std::string>{
                "The key number 1025 cannot be sent by the remote: its codes carry the key numbers 1 to 1024."});
  EXPECT_EQ(p.GetErrorCount(), 1);
}

TEST(ZltFonts, AlignmentCodesSizesAndTransparency) {
  const DWORD codes[10] = {0x100, 0x106, 0x102, 0x400, 0x406, 0x402, 0x200, 0x206, 0x202, 0};
  for (int j = 0; j < 10; ++j) EXPECT_EQ(CZLTControlConversion::FormatAlign(j), codes[j]) << j;
  LOGFONTA font{};
  font.lfHeight = -16;
  font.lfWeight = 700;
  std::strcpy(font.lfFaceName, "Tahoma");
  CZLTBytes out;
  CZLTControlConversion::AddFont(font, 4, out);
  ztest::HexReader r(out.bytes);
  EXPECT_EQ(r.le(), 0x406u);
  EXPECT_EQ(r.le(), 120u);
  EXPECT_EQ(r.le(), 120u);
  EXPECT_EQ(CZLTControlConversion::GetTransparency(1, 0), 0x100u);
  EXPECT_EQ(CZLTControlConversion::GetTransparency(0, 1), 0x10000u);
  EXPECT_EQ(CZLTControlConversion::GetTransparency(1, 1), 0x10100u);
  CZLTBytes dummy;
  CZLTProjectConversion::AddDumyFont(dummy);
  EXPECT_EQ(dummy.bytes, (Bytes{6, 0, 0, 0, 100, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0,   0,   0,   0,   0x90,
                                1, 0, 0, 0, 0,   0, 0, 0, 0,   0, 1, 0, 0, 0, 0, 5, 'A', 'r', 'i', 'a', 'l'}));
}

TEST_F(Zlt, WholeFileReadsBackWithPagesButtonsHardKeysAndJumps) {
  CZLTProjectConversion p;
  p.SetRfId(0x1234);
  p.SetClickMute(0);
  Start(p, "Remote.hex", 2);
  p.InitialHardKeys(13);
  p.SetHardKeys(1, "Second", 0, 2, 0);
  p.SetHardKeys(2, "(Return)", 1, 0, 0);
  const std::vector<char> wave = vtest::Wave(8);
  {
    CZLTPageConversion page(&p);
    Page(page, "Main");
    page.SetBackgroundColor(0x112233);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    CZLTSoundControlConversion click(&page, 0);
    click.SetJoin(-1);
    click.SetFileName("click.wav");
    click.SetData(wave.data());
    click.SetDataSize(static_cast<int>(wave.size()));
    ASSERT_EQ(click.Convert(), 1);
    CZLTButtonConversion back(&page, 1, 1);
    back.SetPosition(RECT{10, 10, 60, 40});
    back.SetJoin(5);
    back.SetPageJumpName("(Return)");
    back.InactiveState(0)->SetTextColor(0x0000FF);
    ASSERT_EQ(back.Convert(), 1);
    CZLTButtonConversion jump(&page, 1, 0);
    jump.SetPosition(RECT{70, 10, 120, 40});
    jump.SetPageJumpName("second");  // letter case of the page's name differs
    ASSERT_EQ(jump.Convert(), 1);
    CZLTButtonConversion plain(&page, 1, 1);
    plain.SetPosition(RECT{130, 10, 180, 40});
    ASSERT_EQ(plain.Convert(), 1);
    CZLTClockConversion clock(&page, 1);
    clock.SetPosition(RECT{0, 200, 100, 230});
    ASSERT_EQ(clock.Convert(), 1);
    CZLTDateConversion date(&page, 1);
    date.SetPosition(RECT{100, 200, 200, 230});
    static_cast<CPanelDateState*>(date.GetInactiveState(0))->SetFormat(9);
    ASSERT_EQ(date.Convert(), 1);
    ASSERT_EQ(page.Convert(), 1);
    page.EndConvertPage();
  }
  {
    CZLTPageConversion page(&p);
    Page(page, "Second");
    page.SetJoin(4);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    ASSERT_EQ(page.Convert(), 1);
    page.EndConvertPage();
  }
  ASSERT_NE(p.EndConvertProject(), 0) << (sink.messages.empty() ? "" : sink.messages.back().text);
  const Bytes bytes = qvtest::ReadFileBytes(dir.file("Remote.hex"));
  EXPECT_EQ(p.GetTotalUncompressFileSize(), static_cast<long>(bytes.size()));
  const ztest::HexFile f = ztest::ReadHex(bytes);
  EXPECT_EQ(f.wave, 1u);
  EXPECT_EQ(f.clickSound, 0u);
  EXPECT_EQ(f.clicks, 1u);
  EXPECT_EQ(f.rfGroup, 0x123u);
  ASSERT_EQ(f.sounds.size(), 1u);
  EXPECT_EQ(f.sounds[0].name, "click.wav");
  EXPECT_EQ(f.pageTotal, 2u);
  ASSERT_EQ(f.pages.size(), 2u);
  // Page 0, its background button 1, buttons 2 to 4, clock 5, date 6; the
  // second page 7.
  EXPECT_EQ(f.pages[0].number, 0u);
  EXPECT_EQ(f.pages[1].number, 7u);
  const auto& objects = f.pages[0].objects;
  ASSERT_EQ(objects.size(), 6u);
  EXPECT_EQ(objects[0].id, 1u);
  EXPECT_EQ(objects[0].kind, 0u);  // the background, type 3
  EXPECT_EQ(objects[0].faceColour, 0x112233u);
  EXPECT_FALSE(objects[0].action.present);
  // A return: page id 3, the word before the page part 0, after it 3.
  EXPECT_EQ(objects[1].name, "BUTTONID2");
  EXPECT_EQ(objects[1].textColour, 0x0000FFu);
  ASSERT_TRUE(objects[1].action.present);
  EXPECT_EQ(objects[1].action.pageId, 3u);
  EXPECT_EQ(objects[1].action.beforePage, 0u);
  EXPECT_EQ(objects[1].action.afterPage, 3u);
  EXPECT_EQ(objects[1].action.lastCodeWord, 1u);
  EXPECT_NE(objects[1].action.codeIndex, 0xFFFFFFFFu);
  // A jump by name resolves to the page's number when the file is written.
  ASSERT_TRUE(objects[2].action.present);
  EXPECT_EQ(objects[2].action.pageId, 7u);
  EXPECT_EQ(objects[2].action.codeIndex, 0xFFFFFFFFu);
  // Without join, jump or type: kind 8, no action.
  EXPECT_EQ(objects[3].kind, 8u);
  EXPECT_FALSE(objects[3].action.present);
  EXPECT_EQ(objects[4].kind, 2u);
  EXPECT_EQ(objects[4].texts, (std::vector<std::string>{"%I:%M %p", "%I:%M %p"}));
  EXPECT_EQ(objects[5].kind, 1u);
  EXPECT_EQ(objects[5].texts, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(f.pages[0].count, 6u);
  EXPECT_EQ(f.pages[0].rfIndicator,
            (Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Hard keys in the order 1-7, 9, 10, 8, 11-16; key 1 jumps to the second
  // page, key 2 returns; keys 14 to 16 of a 13-key remote never jump.
  std::vector<std::string> names;
  for (const auto& k : f.hardKeys) names.push_back(k.name);
  EXPECT_EQ(names, (std::vector<std::string>{"VOL+", "VOL-", "CH+", "CH-", "MUTE", "INFO", "UP", "LEFT", "RIGHT",
                                             "DOWN", "SELECT", "MENU", "EXIT", "PREV", "NEXT", "MAIN"}));
  EXPECT_EQ(f.hardKeys[0].action.pageId, 7u);
  EXPECT_EQ(f.hardKeys[0].action.pageFlip, 2u);
  EXPECT_EQ(f.hardKeys[1].action.pageId, 3u);
  EXPECT_EQ(f.hardKeys[15].action.pageId, 0xFFFFFFFFu);
  EXPECT_EQ(f.hardKeys[15].action.lastCodeWord, 0u);
  EXPECT_EQ(f.hardKeys[14].action.lastCodeWord, 1u);
  EXPECT_EQ(f.hardKeys[0].right, 101u);
  // Every code an action names is in the code section.
  for (const auto& k : f.hardKeys) EXPECT_LT(k.action.codeIndex, f.codes.size());
  for (std::size_t i = 0; i < f.codes.size(); ++i) {
    EXPECT_EQ(f.codes[i].index, i);
    EXPECT_EQ(f.codes[i].name, "RFID" + std::to_string(i));
  }
}

TEST_F(Zlt, PicturesAreStoredOncePerNameAndSizeAndBmpIsCompressed) {
  CZLTProjectConversion p;
  Start(p, "Pics.hex");
  auto picture = vtest::MakeImage(dir.file("x.BMP"), 20, 10, false);
  {
    CZLTPageConversion page(&p);
    Page(page, "Main");
    ASSERT_EQ(page.BeginConvertPage(), 1);
    for (int k = 0; k < 3; ++k) {
      CZLTButtonConversion b(&page, 1, 0);
      b.SetPosition(k < 2 ? RECT{0, 0, 20, 10} : RECT{0, 20, 40, 40});
      b.SetJoin(1);
      b.InactiveState(0)->SetImageName(dir.file("x.BMP").c_str());
      b.InactiveState(0)->SetImageRes(picture.get());
      b.InactiveState(0)->SetTransparentColorFlag(1);
      ASSERT_EQ(b.Convert(), 1);
    }
    ASSERT_EQ(page.Convert(), 1);
    page.EndConvertPage();
  }
  ASSERT_NE(p.EndConvertProject(), 0);
  const ztest::HexFile f = ztest::ReadHex(qvtest::ReadFileBytes(dir.file("Pics.hex")));
  ASSERT_EQ(f.pictures.size(), 2u);
  EXPECT_EQ(f.pictures[0].name, "x(0020_0010_24).BMP");
  EXPECT_EQ(f.pictures[1].name, "x(0040_0020_24).BMP");
  ASSERT_TRUE(f.pictures[0].compressed);
  Bytes plain(f.pictures[0].fullSize);
  uLongf n = static_cast<uLongf>(plain.size());
  ASSERT_EQ(uncompress(plain.data(), &n, f.pictures[0].bytes.data(), static_cast<uLong>(f.pictures[0].bytes.size())),
            Z_OK);
  EXPECT_EQ(std::string(plain.begin(), plain.begin() + 2), "BM");
  const auto& objects = f.pages[0].objects;
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0].inactiveImage, 0u);
  EXPECT_EQ(objects[1].inactiveImage, 0u);
  EXPECT_EQ(objects[2].inactiveImage, 1u);
  EXPECT_EQ(objects[0].activeImage, 0xFFFFFFFFu);
  EXPECT_EQ(objects[0].transparency, 0x100u);
}

TEST_F(Zlt, IndicatorsGoIntoThePageTrailer) {
  CZLTProjectConversion p;
  Start(p, "Ind.hex");
  auto a = vtest::MakeImage(dir.file("a.gif"), 8, 8, true);
  auto b = vtest::MakeImage(dir.file("b.png"), 8, 8, true);
  {
    CZLTPageConversion page(&p);
    Page(page, "Main");
    ASSERT_EQ(page.BeginConvertPage(), 1);
    CZLTRfIndicatorConversion rf(&page, 1);
    rf.SetPosition(RECT{0, 0, 8, 8});
    CImageResource* pictures[2] = {a.get(), b.get()};
    char n0[] = "a.gif", n1[] = "b.png";
    char* names[2] = {n0, n1};
    rf.AnimationState(0)->SetBitmapResArray(pictures, 2);
    rf.AnimationState(0)->SetFileNameArray(names, 2);
    rf.AnimationState(0)->SetNumberOfBitmaps(2);
    ASSERT_EQ(rf.Convert(), 1);
    CZLTBatteryConversion battery(&page, 1);
    battery.SetPosition(RECT{10, 0, 30, 8});
    CImageResource* five[5] = {a.get(), b.get(), a.get(), b.get(), a.get()};
    battery.AnimationState(0)->SetBitmapResArray(five, 5);
    battery.AnimationState(0)->SetNumberOfBitmaps(5);
    ASSERT_EQ(battery.Convert(), 1);
    EXPECT_EQ(page.GetControlCountTotal(), 0);
    ASSERT_EQ(page.Convert(), 1);
    page.EndConvertPage();
  }
  ASSERT_NE(p.EndConvertProject(), 0);
  const ztest::HexFile f = ztest::ReadHex(qvtest::ReadFileBytes(dir.file("Ind.hex")));
  ASSERT_EQ(f.pictures.size(), 2u);
  EXPECT_EQ(f.pictures[0].name, "a(0008_0008_32).gif");
  EXPECT_EQ(std::string(f.pictures[0].bytes.begin(), f.pictures[0].bytes.begin() + 3), "GIF");
  EXPECT_EQ(std::string(f.pictures[1].bytes.begin() + 1, f.pictures[1].bytes.begin() + 4), "PNG");
  EXPECT_EQ(f.pages[0].rfIndicator, (Bytes{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0}));
  EXPECT_EQ(f.pages[0].battery, (Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Zlt, BatteryOfSixPicturesIsOneAnimatedGif) {
  CZLTProjectConversion p;
  Start(p, "Bat.hex");
  auto a = vtest::MakeImage(dir.file("a.png"), 8, 8, true);
  {
    CZLTPageConversion page(&p);
    Page(page, "Main");
    ASSERT_EQ(page.BeginConvertPage(), 1);
    CZLTBatteryConversion battery(&page, 1);
    battery.SetPosition(RECT{10, 0, 30, 8});
    CImageResource* six[6] = {a.get(), a.get(), a.get(), a.get(), a.get(), a.get()};
    battery.AnimationState(0)->SetBitmapResArray(six, 6);
    battery.AnimationState(0)->SetNumberOfBitmaps(6);
    ASSERT_EQ(battery.Convert(), 1);
    ASSERT_EQ(page.Convert(), 1);
    page.EndConvertPage();
  }
  ASSERT_NE(p.EndConvertProject(), 0);
  const ztest::HexFile f = ztest::ReadHex(qvtest::ReadFileBytes(dir.file("Bat.hex")));
  ASSERT_EQ(f.pictures.size(), 1u);
  EXPECT_EQ(f.pictures[0].name, "battery0(0020_0008_00).gif");
  EXPECT_EQ(std::string(f.pictures[0].bytes.begin(), f.pictures[0].bytes.begin() + 6), "GIF89a");
  EXPECT_EQ(f.pages[0].battery, (Bytes{1, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 8, 0, 0, 0}));
}

TEST_F(Zlt, SoundsKeepTheirDataChunkOnlyAndBadSoundsFail) {
  CZLTProjectConversion p;
  Start(p, "Snd.hex");
  std::vector<char> wave = vtest::Wave(4);
  // An extra chunk between the format chunk and the data chunk.
  std::vector<char> extra(wave.begin(), wave.begin() + 36);
  const char list[] = {'L', 'I', 'S', 'T', 2, 0, 0, 0, 'x', 'y'};
  extra.insert(extra.end(), list, list + sizeof list);
  extra.insert(extra.end(), wave.begin() + 36, wave.end());
  CZLTPageConversion page(&p);
  Page(page, "Main");
  CZLTSoundControlConversion sound(&page, 0);
  sound.SetJoin(5);
  sound.SetFileName("s.wav");
  sound.SetData(extra.data());
  sound.SetDataSize(static_cast<int>(extra.size()));
  ASSERT_EQ(sound.Convert(), 1);
  const CDataBlock* block = p.GetSoundList();
  ASSERT_NE(block, nullptr);
  const Bytes record(block->data, block->data + block->size);
  Bytes expected{0, 0, 0, 0, 5, 's', '.', 'w', 'a', 'v'};
  expected.insert(expected.end(), wave.begin(), wave.end());
  EXPECT_EQ(record, expected);
  EXPECT_EQ(block->wordB, 5u);
  // A data chunk that claims more than the data holds is refused.
  std::vector<char> cut(wave.begin(), wave.end() - 2);
  CZLTSoundControlConversion bad(&page, 0);
  bad.SetFileName("cut.wav");
  bad.SetData(cut.data());
  bad.SetDataSize(static_cast<int>(cut.size()));
  EXPECT_EQ(bad.Convert(), 0);
  EXPECT_EQ(sink.Texts(qv::kCompileError),
            std::vector<std::string>{"The sound \"cut.wav\" is not a WAVE file whose sound data the remote can take."});
  EXPECT_EQ(p.EndConvertProject(), 0);
  EXPECT_FALSE(fs::exists(dir.file("Snd.hex")));
}

TEST_F(Zlt, KeysBeyondTheCodesAndLongNamesFailWithoutAFile) {
  CZLTProjectConversion p;
  Start(p, "Big.hex");
  {
    CZLTPageConversion page(&p);
    Page(page, "Main");
    ASSERT_EQ(page.BeginConvertPage(), 1);
    CZLTButtonConversion b(&page, 1, 0);
    b.SetPosition(RECT{0, 0, 20, 10});
    b.SetJoin(4000);
    EXPECT_EQ(b.Convert(), 0);
    page.Convert();
    page.EndConvertPage();
  }
  EXPECT_EQ(p.EndConvertProject(), 0);
  EXPECT_FALSE(fs::exists(dir.file("Big.hex")));
  EXPECT_EQ(sink.Texts(qv::kCompileFail).size(), 1u);
}

TEST_F(Zlt, SoundManagerPageTakesNoNumberAndCancelWritesNothing) {
  CZLTProjectConversion p;
  Start(p, "Cancel.hex");
  {
    CZLTPageConversion page(&p);
    Page(page, "_QUORVEL_Sound_Manager_QUORVEL_");
    ASSERT_EQ(page.BeginConvertPage(), 1);
    page.Convert();
  }
  EXPECT_EQ(p.GetButtonID(), 0);
  EXPECT_EQ(p.GetObjectList(), nullptr);
  p.GetProgressDlg()->Cancel();
  p.EndConvertProject();
  EXPECT_FALSE(fs::exists(dir.file("Cancel.hex")));
}
