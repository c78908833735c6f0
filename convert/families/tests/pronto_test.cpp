// The Pronto remote family: palette and RF codes, and the ".hex" file read
// back by following its positions from the header through the modules,
// pages, control entries, objects, action lists, RF codes, pictures and
// texts.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "qvconvert/pronto.h"
#include "qvconvert/textfonts.h"
#include "qvimageres/imageres.h"
#include "qvprogress/progress.h"
#include "qvtest/filesizelimit.h"
#include "ztest.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using ztest::Get16;
using ztest::Get32;

namespace {

// A text is a count byte followed by that many characters, with no terminator: the bytes 4, 'M',
// 'a', 'i', 'n' read as "Main". The checked at() turns a wrong position into an exception instead
// of a stray read.
std::string TextAt(const Bytes& f, std::uint32_t at) {
  const unsigned n = f.at(at);
  return std::string(reinterpret_cast<const char*>(&f.at(at + 1)), n);
}

// What an action list holds; a field left at 0 means the list has no such entry. That works
// because no record lies at position 0, where the file header starts.
struct Action {
  unsigned count = 0;
  std::uint32_t rf = 0, module = 0, page = 0;
};
// Reads a list whose count byte is stored twice, followed by entries of nine bytes: a kind byte
// and two 32-bit words. Kind 1 is an RF code (a zero word, then the record's position), kind 3 a
// jump (module, then page). An RF entry is expected before a jump, so a list with both spans 2 + 9
// + 9 = 20 bytes.
Action ActionAt(const Bytes& f, std::uint32_t at) {
  Action a;
  a.count = f.at(at);
  EXPECT_EQ(f.at(at + 1), a.count);
  std::uint32_t p = at + 2;
  if (f.at(p) == 1) {
    EXPECT_EQ(Get32(f, p + 1, false), 0u);
    a.rf = Get32(f, p + 5, false);
    p += 9;
  }
  // A list with only an RF entry may be the last thing in the file, so the position is checked
  // before the kind is read.
  if (p < f.size() && f.at(p) == 3) {
    a.module = Get32(f, p + 1, false);
    a.page = Get32(f, p + 5, false);
  }
  return a;
}

// A page as read back. Positions are kept as they stand in the file, so that jump targets can be
// compared with them directly.
struct PageRead {
  std::uint32_t at, next;
  std::string name;
  struct Control {
    unsigned left, top;
    bool button;
    std::uint32_t object;
  };
  std::vector<Control> controls;
};
// The page record has ten fixed bytes: the next page's position, the name's position and the
// control count stored twice. Nine bytes follow for each control: left, top, the object's position
// and a kind byte that is 1 for a button. The third control (i = 2) thus starts at at + 28.
PageRead PageAt(const Bytes& f, std::uint32_t at) {
  PageRead p;
  p.at = at;
  p.next = Get32(f, at, false);
  p.name = TextAt(f, Get32(f, at + 4, false));
  const unsigned n = f.at(at + 8);
  EXPECT_EQ(f.at(at + 9), n);
  for (unsigned i = 0; i < n; ++i) {
    const std::uint32_t e = at + 10 + 9 * i;
    p.controls.push_back(
        PageRead::Control{Get16(f, e, false), Get16(f, e + 2, false), f.at(e + 8) == 1, Get32(f, e + 4, false)});
  }
  return p;
}

// The folder and the sink are fixture members, so they outlive the project objects that each test
// body declares and that keep a pointer to the sink.
class Pronto : public ::testing::Test {
 protected:
  void SetUp() override { vtest::UsePanel("RMT-500"); }
  // Everything the project needs is set before BeginConvertProject; RF id and hard key arrays are
  // set by the test before it calls this. A failed ASSERT here leaves only Start, not the calling
  // test.
  void Start(CProntoProjectConversion& p, const std::string& file) {
    p.SetCompileSink(&sink);
    p.SetProjectName(dir.file(file).c_str());
    p.SetTarget("RMT-500");
    p.SetProjectType(5);
    p.SetVersion(0x01020304);
    ASSERT_NE(p.BeginConvertProject(), 0);
  }
  qvtest::TempDir dir;
  vtest::Sink sink;
};

}  // namespace

TEST(ProntoPalette, CubeBluesAndGreys) {
  const auto& p = CProntoProjectConversion::Palette();
  ASSERT_EQ(p.size(), 256u);
  EXPECT_EQ(p[0], (qv::image::Rgba{0, 0, 0, 255}));
  // In the cube red steps fastest, then green, then blue, each by 0x33: index = r + 6g + 36b with
  // steps 0 to 5. White is 5 + 30 + 180 = 215.
  EXPECT_EQ(p[1], (qv::image::Rgba{0x33, 0, 0, 255}));
  EXPECT_EQ(p[6], (qv::image::Rgba{0, 0x33, 0, 255}));
  EXPECT_EQ(p[215], (qv::image::Rgba{0xFF, 0xFF, 0xFF, 255}));
  EXPECT_EQ(p[216], (qv::image::Rgba{0xC0, 0xD0, 0xF0, 255}));
  EXPECT_EQ(p[239], (qv::image::Rgba{0x80, 0x60, 0x80, 255}));
  // The greys fall by 0x10 from index 241 (0xF0) to 255 (0x10). Index 240 is white a second time,
  // beside 215.
  EXPECT_EQ(p[240], (qv::image::Rgba{0xFF, 0xFF, 0xFF, 255}));
  EXPECT_EQ(p[241], (qv::image::Rgba{0xF0, 0xF0, 0xF0, 255}));
  EXPECT_EQ(p[255], (qv::image::Rgba{0x10, 0x10, 0x10, 255}));
  // The colour argument has red in its lowest byte, so 0x0000FF is the cube entry r = 5, g = 0, b
  // = 0.
  EXPECT_EQ(CProntoProjectConversion::GetNearestIndex(0x0000FF), 5);  // pure red
}

TEST(ProntoCodes, WordsFromTheSymbolTable) {
  CProntoProjectConversion p;
  p.SetRfId(16);
  WORD words[74] = {};
  // Four leading words, then ten timing words sent seven times: 4 + 70 = 74. The ten words take
  // the digits of the symbol row and the device row in turn, each times 230: 4 and 5, 4 and 4, 3
  // and 2, 4 and 3, 3 and 4.
  ASSERT_TRUE(p.CreateRFCodeOneWay(1, words));
  // Device 16 (row 16 "54234", not turned), symbol 0 (row 0 "44343").
  EXPECT_EQ((std::vector<WORD>(words, words + 14)),
            (std::vector<WORD>{0, 9, 30, 5, 4 * 230, 5 * 230, 4 * 230, 4 * 230, 3 * 230, 2 * 230, 4 * 230, 3 * 230,
                               3 * 230, 4 * 230}));
  EXPECT_EQ(words[14], words[4]);  // seven repeats of the five pairs
  // The last word closes the seventh repeat: (73 - 4) % 10 = 9, the same place as words[13].
  EXPECT_EQ(words[73], 4 * 230);
  // Command 65: device 17, symbol 0; device 64 + 16 = 80 turns row 16 left by 1.
  p.SetRfId(80);
  ASSERT_TRUE(p.CreateRFCodeOneWay(1, words));
  // words[5] is the first device digit; turning "54234" left by one moves it from 5 to 4.
  EXPECT_EQ(words[5], 4 * 230);  // row 16 turned: "42345"
  p.SetRfId(0);
  std::memset(words, 0, sizeof words);
  // With id 0, command 1 falls on device 0, below the lowest device, 16. Command 0 is refused as
  // well, as commands count from 1.
  EXPECT_FALSE(p.CreateRFCodeOneWay(1, words));
  EXPECT_FALSE(p.CreateRFCodeOneWay(0, words));
  p.SetRfId(250);
  // Id 250 is itself in range; the command carries it out, since every 64 commands move on one
  // device: 250 + 384 / 64 = 256.
  EXPECT_FALSE(p.CreateRFCodeOneWay(64 * 6 + 1, words));  // device 256
}

TEST_F(Pronto, WholeFileFollowsItsPositions) {
  CProntoProjectConversion p;
  p.SetRfId(16);
  // "No Lable" and a null pointer both mean a key without a label, and the spelling is part of the
  // match. Of the jumps, "Main" names a page while "No Jump" gives none.
  const char* labels[4] = {"Vol", "No Lable", nullptr, "Ch"};
  const char* jumps[4] = {"Main", "No Jump", "None", nullptr};
  p.SetHardKeysLableArray(labels);
  p.SetHardKeysJumpArray(jumps);
  Start(p, "Remote.hex");
  // Declared outside the block so that the image outlives the buttons, which are handed its raw
  // pointer.
  auto picture = vtest::MakeImage(dir.file("a.bmp"), 10, 6, false);
  {
    CProntoPageConversion page(&p);
    page.SetName("Main");
    page.SetPageWidth(240);
    page.SetPageHeight(220);
    page.SetBackgroundColor(0x0000FF);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    CProntoButtonConversion button(&page, 1, 1);
    button.SetPosition(RECT{20, 30, 30, 36});
    button.SetJoin(5);
    button.GetInactiveState(0)->SetImageRes(picture.get());
    ASSERT_EQ(button.Convert(), 1);
    // Same join and same picture at another place: the pair that shows below that records are
    // shared by content, not by button.
    CProntoButtonConversion same(&page, 1, 1);
    same.SetPosition(RECT{40, 30, 50, 36});
    same.SetJoin(5);
    same.GetInactiveState(0)->SetImageRes(picture.get());
    ASSERT_EQ(same.Convert(), 1);
    ASSERT_EQ(page.Convert(), 1);
    page.EndConvertPage();
  }
  // The file is read only after this call; on failure the last message of the sink is printed with
  // the assertion.
  ASSERT_NE(p.EndConvertProject(), 0) << (sink.messages.empty() ? "" : sink.messages.back().text);
  const Bytes f = qvtest::ReadFileBytes(dir.file("Remote.hex"));
  // The 64 bytes of header and the 16 of the system record are read through plain iterators below,
  // so the test must stop here if they are not there.
  ASSERT_GE(f.size(), 80u);
  EXPECT_EQ(f.size() % 4, 0u);
  EXPECT_EQ(Get32(f, 0, false), 0x01020304u);
  EXPECT_EQ(Get32(f, 8, false), 0x40A55A40u);
  EXPECT_EQ(std::string(f.begin() + 12, f.begin() + 16), "_CCF");
  EXPECT_EQ(std::string(f.begin() + 32, f.begin() + 36), "NORV");
  EXPECT_EQ(Get32(f, 36, false), 0x00061301u);
  // The header repeats the whole file's size at 40 and gives the system record's position, 64, at
  // 44.
  EXPECT_EQ(Get32(f, 40, false), f.size());
  EXPECT_EQ(Get32(f, 44, false), 64u);
  // The system record: zeros and a last byte 1.
  EXPECT_EQ(Bytes(f.begin() + 64, f.begin() + 80), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  const std::uint32_t home = Get32(f, 48, false), device = Get32(f, 52, false);
  // A module record takes 86 bytes, and the device module follows the home module directly.
  EXPECT_EQ(device, home + 86);
  EXPECT_EQ(TextAt(f, Get32(f, home + 4, false)), "HOME");
  EXPECT_EQ(TextAt(f, Get32(f, device + 4, false)), "Norvane");
  // Hard keys: offsets 20.. hold keys 2, 3, 9, 8, 7, 6, 5, 1, 4; labels 2, 3, 1, 4.
  const std::uint32_t key1 = Get32(f, device + 48, false);
  // Key 1 is eighth in the stored order, hence 20 + 4 * 7 = 48. Its two actions are the RF code
  // and the jump to "Main"; key 2 has the code alone.
  const Action k1 = ActionAt(f, key1);
  EXPECT_EQ(k1.count, 2u);
  const std::uint32_t key2 = Get32(f, device + 20, false);
  EXPECT_EQ(ActionAt(f, key2).count, 1u);
  EXPECT_EQ(Get32(f, home + 48, false), key1);  // both modules carry the same keys
  EXPECT_EQ(TextAt(f, Get32(f, device + 68, false)), "Vol");
  EXPECT_EQ(TextAt(f, Get32(f, device + 72, false)), "Ch");
  // The slots at 60 and 64 belong to keys 2 and 3, whose labels were "No Lable" and null: position
  // 0 stands for no text.
  EXPECT_EQ(Get32(f, device + 60, false), 0u);
  EXPECT_EQ(Get32(f, device + 64, false), 0u);
  EXPECT_EQ(f.at(device + 81), 1u);
  // Pages: page 1 "home" in the home module, page 2 "Main" first of the device.
  const PageRead page1 = PageAt(f, Get32(f, home + 76, false));
  const PageRead page2 = PageAt(f, Get32(f, device + 76, false));
  EXPECT_EQ(page1.name, "home");
  EXPECT_EQ(page2.name, "Main");
  // Next position 0 ends a chain. Each module has a chain of its own, so the home page does not
  // lead on to "Main".
  EXPECT_EQ(page1.next, 0u);
  EXPECT_EQ(page2.next, 0u);
  EXPECT_EQ(k1.page, page2.at);
  EXPECT_EQ(k1.module, device);
  // The home button: the first action list, jumping to the first page.
  ASSERT_EQ(page1.controls.size(), 1u);
  EXPECT_TRUE(page1.controls[0].button);
  const std::uint32_t homeButton = page1.controls[0].object;
  // A button object holds the position of its action list at offset 4.
  const Action homeJump = ActionAt(f, Get32(f, homeButton + 4, false));
  EXPECT_EQ(homeJump.count, 1u);
  EXPECT_EQ(homeJump.module, device);
  EXPECT_EQ(homeJump.page, page2.at);
  // Page 2: the background frame first (the nearest palette index of red
  // three times), then the two buttons.
  ASSERT_EQ(page2.controls.size(), 3u);
  EXPECT_FALSE(page2.controls[0].button);
  const std::uint32_t frame = page2.controls[0].object;
  EXPECT_EQ(Get16(f, frame, false), 240u);
  // The frame's colour bytes start at offset 18, the place where a button object holds its
  // picture's position; the control's kind byte decides which reading applies.
  EXPECT_EQ(Bytes(f.begin() + frame + 18, f.begin() + frame + 21), (Bytes{5, 5, 5}));
  const std::uint32_t b1 = page2.controls[1].object, b2 = page2.controls[2].object;
  EXPECT_EQ(page2.controls[1].left, 20u);
  EXPECT_EQ(Get16(f, b1, false), 10u);
  const Action a1 = ActionAt(f, Get32(f, b1 + 4, false));
  EXPECT_EQ(a1.count, 2u);
  EXPECT_EQ(a1.page, page2.at);  // a join without a jump stays on its page
  // Equal pictures and equal codes are shared.
  EXPECT_EQ(Get32(f, b1 + 18, false), Get32(f, b2 + 18, false));
  EXPECT_EQ(a1.rf, ActionAt(f, Get32(f, b2 + 4, false)).rf);
  const std::uint32_t pic = Get32(f, b1 + 18, false);
  EXPECT_EQ(Get16(f, pic, false), 68u);  // 8 + 60 pixels
  EXPECT_EQ(Get16(f, pic + 2, false), 10u);
  EXPECT_EQ(Get16(f, pic + 4, false), 6u);
  EXPECT_EQ(f.at(pic + 6), 7u);
  // The RF code record names "UDB".
  EXPECT_EQ(Get16(f, a1.rf, false), 160u);
  EXPECT_EQ(TextAt(f, Get32(f, a1.rf + 2, false)), "UDB");
  EXPECT_EQ(Get16(f, a1.rf + 12 + 2, false), 9u);
}

TEST_F(Pronto, APageWithoutActionsGetsTheDummyRfButton) {
  CProntoProjectConversion p;
  p.SetRfId(16);
  Start(p, "Dummy.hex");
  {
    CProntoPageConversion page(&p);
    // The home module's own page is already called "home", as the whole file test shows.
    page.SetName("home");  // renamed "Home"
    page.SetPageWidth(240);
    page.SetPageHeight(220);
    page.SetBackgroundColor(0xFFFFFF);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    EXPECT_STREQ(page.GetName(), "Home");
    ASSERT_EQ(page.Convert(), 1);
    page.EndConvertPage();
  }
  ASSERT_NE(p.EndConvertProject(), 0);
  const Bytes f = qvtest::ReadFileBytes(dir.file("Dummy.hex"));
  const std::uint32_t device = Get32(f, 52, false);
  const PageRead page2 = PageAt(f, Get32(f, device + 76, false));
  EXPECT_EQ(page2.name, "Home");
  // The white background adds no frame here, unlike the red one above, so the dummy button is the
  // only control.
  ASSERT_EQ(page2.controls.size(), 1u);
  EXPECT_EQ(page2.controls[0].left, 0u);
  // The button sits at the bottom edge, in the last two rows of the page: 220 - 2 = 218.
  EXPECT_EQ(page2.controls[0].top, 218u);
  EXPECT_TRUE(page2.controls[0].button);
  const Action a = ActionAt(f, Get32(f, page2.controls[0].object + 4, false));
  EXPECT_EQ(a.count, 2u);
  EXPECT_EQ(a.page, page2.at);
}

// An RF id whose device numbers lie outside 16 to 255 (0, or 0x8035 with its
// infrared bit) gives RF code records of 74 zero words; the file is written.
TEST_F(Pronto, RfCodesTheRemoteCannotSendKeepZeroWordsAndTheFileIsWritten) {
  for (const int rfId : {0, 0x8035}) {
    SCOPED_TRACE(rfId);
    sink.messages.clear();
    // The id is part of the name, so the second pass cannot read the first pass's file: "Id0.hex"
    // and "Id32821.hex".
    const std::string file = "Id" + std::to_string(rfId) + ".hex";
    CProntoProjectConversion p;
    p.SetRfId(rfId);
    Start(p, file);
    {
      CProntoPageConversion page(&p);
      page.SetName("Main");
      page.SetPageWidth(240);
      page.SetPageHeight(220);
      ASSERT_EQ(page.BeginConvertPage(), 1);
      CProntoButtonConversion button(&page, 1, 1);
      button.SetPosition(RECT{0, 0, 10, 10});
      button.SetJoin(3);
      // A code that cannot be sent is no error for the button: it converts, and the sink must stay
      // empty of compile errors.
      EXPECT_EQ(button.Convert(), 1);
      ASSERT_EQ(page.Convert(), 1);
      page.EndConvertPage();
    }
    ASSERT_NE(p.EndConvertProject(), 0) << (sink.messages.empty() ? "" : sink.messages.back().text);
    EXPECT_TRUE(sink.Texts(qv::kCompileError).empty());
    const Bytes f = qvtest::ReadFileBytes(dir.file(file));
    ASSERT_GE(f.size(), 80u);
    EXPECT_EQ(Get32(f, 40, false), f.size());
    const std::uint32_t device = Get32(f, 52, false);
    const PageRead page = PageAt(f, Get32(f, device + 76, false));
    ASSERT_FALSE(page.controls.empty());
    // Buttons come after a background frame if there is one, so the last control is the button in
    // either case.
    const PageRead::Control& button = page.controls.back();
    ASSERT_TRUE(button.button);
    const Action a = ActionAt(f, Get32(f, button.object + 4, false));
    // A zero position would make the reads below take the file header for a code record.
    ASSERT_NE(a.rf, 0u);
    EXPECT_EQ(Get16(f, a.rf, false), 160u);
    EXPECT_EQ(TextAt(f, Get32(f, a.rf + 2, false)), "UDB");
    for (std::uint32_t w = 0; w < 74; ++w) ASSERT_EQ(Get16(f, a.rf + 12 + 2 * w, false), 0u) << w;
    // The hard keys' codes are zero words too.
    const Action key1 = ActionAt(f, Get32(f, device + 48, false));
    ASSERT_NE(key1.rf, 0u);
    for (std::uint32_t w = 0; w < 74; ++w) ASSERT_EQ(Get16(f, key1.rf + 12 + 2 * w, false), 0u) << w;
  }
}

TEST_F(Pronto, PicturesBeyondTheFormatFailWithoutAFile) {
  {
    CProntoProjectConversion p;
    p.SetRfId(16);
    Start(p, "Wide.hex");
    CProntoPageConversion page(&p);
    page.SetName("Main");
    // The page is wider than the picture, so that only the picture's own limit of 448 pixels can
    // be what fails.
    page.SetPageWidth(600);
    page.SetPageHeight(220);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    auto picture = vtest::MakeImage(dir.file("w.bmp"), 500, 4, false);
    CProntoButtonConversion button(&page, 1, 1);
    button.SetPosition(RECT{0, 0, 500, 4});
    button.SetJoin(3);
    button.GetInactiveState(0)->SetImageRes(picture.get());
    // The button reports the error and fails; the project remembers it, so ending the project
    // fails too and no file appears.
    EXPECT_EQ(button.Convert(), 0);
    page.Convert();
    page.EndConvertPage();
    EXPECT_EQ(p.EndConvertProject(), 0);
    EXPECT_FALSE(fs::exists(dir.file("Wide.hex")));
    // The page's name in brackets leads the message. With no message at all, at(0) throws and the
    // test fails.
    EXPECT_EQ(sink.Texts(qv::kCompileError).at(0),
              "[Main]: A picture 500 pixels wide does not fit: pictures of this remote are at most 448 pixels wide.");
  }
}

// An output that cannot be written whole (a folder stands at its place, or
// the file cannot grow to its size) fails the compile with the file error;
// the earlier file stays and nothing written in part is left beside it.
TEST_F(Pronto, AnOutputThatCannotBeWrittenFailsTheCompileAndLeavesTheFolderAsItWas) {
  for (const bool folderInTheWay : {true, false}) {
    SCOPED_TRACE(folderInTheWay ? "folder" : "short write");
    sink.messages.clear();
    const std::string output = dir.file("Out.hex");
    // Both passes use the same path; the folder left by the first pass would otherwise stand where
    // the second puts its old file.
    std::filesystem::remove_all(output);
    if (folderInTheWay) {
      std::filesystem::create_directories(output);
    } else {
      qvtest::WriteFileBytes(output, {'o', 'l', 'd'});
    }
    CProntoProjectConversion p;
    p.SetRfId(16);
    Start(p, "Out.hex");
    {
      CProntoPageConversion page(&p);
      page.SetName("Home");
      page.SetPageWidth(240);
      page.SetPageHeight(220);
      page.SetBackgroundColor(0xFFFFFF);
      ASSERT_EQ(page.BeginConvertPage(), 1);
      ASSERT_EQ(page.Convert(), 1);
      page.EndConvertPage();
    }
    // Listed just before the project ends, so working files made earlier count on both sides and
    // only what EndConvertProject leaves or removes shows up.
    std::vector<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      before.push_back(entry.path().filename().string());
    {
      // The limit holds only inside this block, so the checks after it run without it. It stays
      // unset in the folder pass. Sixteen bytes are less than the header alone, so the write must
      // fall short.
      std::optional<qvtest::ScopedFileSizeLimit> limit;
      if (!folderInTheWay) limit.emplace(16);
      // The result is not looked at here; the failure is judged by the message and the error
      // count.
      p.EndConvertProject();
    }
    // Said by its cause, with the file.
    EXPECT_EQ(sink.Texts(qv::kCompileError),
              std::vector<std::string>{
                  "The file \"" + output + "\" " +
                  (folderInTheWay ? "cannot be replaced: Is a directory." : "cannot be written: File too large.")});
    EXPECT_EQ(p.GetErrorCount(), 1);
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      after.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so both lists are sorted before
    // they are compared.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    if (folderInTheWay) {
      EXPECT_TRUE(std::filesystem::is_directory(output));
    } else {
      // The earlier content must survive byte for byte; the name list alone would not notice a
      // file cut short.
      EXPECT_EQ(qvtest::ReadFileBytes(output), (Bytes{'o', 'l', 'd'}));
    }
  }
}
