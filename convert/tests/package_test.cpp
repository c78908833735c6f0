// The files that describe a package (info page, load-logic file, manifest,
// window layout and popup lists, script files) against hand-made fixtures,
// and the zip wrapper against archives made here and by hand.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "convtest.h"
#include "qvconvert/fileheader.h"
#include "qvconvert/nvzip.h"
#include "qvconvert/panelzipfile.h"
#include "qvtest/testsupport.h"
#include "qvzip/zip.h"

namespace fs = std::filesystem;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

// 16 December 2026, 08:05:09 local time.
std::time_t FixedTime() {
  std::tm tm{};
  // Years count from 1900 and months from 0, so 126 and 11 mean December 2026.
  tm.tm_year = 126;
  tm.tm_mon = 11;
  tm.tm_mday = 16;
  tm.tm_hour = 8;
  tm.tm_min = 5;
  tm.tm_sec = 9;
  // Leaves it to mktime to find out whether daylight saving applies; a fixed answer could move the
  // hour in some time zones and with it the date line the info page test expects.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Using-declarations in a struct are public, so a test can call these steps one at a time instead
// of running a whole compile.
struct Probe : CPanelProjectConversion {
  using CPanelProjectConversion::CreateInfoPage;
  using CPanelProjectConversion::CreateLoadLogic;
  using CPanelProjectConversion::CreateManitestPage;
  using CPanelProjectConversion::PackageOutput;
  using CPanelProjectConversion::WritePopupWindows2File;
  using CPanelProjectConversion::WriteWindowLayout2File;
};

// A project whose output folder exists, at the fixed time.
struct Fixture {
  explicit Fixture(const char* panel) {
    // The members already exist when this body runs, so the panel is chosen after the project is
    // constructed. It still has to come before SetOutputFilesPath, which takes the folder's
    // extension and sub-folders from the panel.
    cvtest::UsePanel(panel);
    project.SetCompileSink(&sink);
    project.SetProjectName(dir.file("Demo.qvz").c_str());
    project.SetProjectType(3);
    project.SetTarget("QX");
    // Frame headers, the date line and the manifest carry this time; fixing it makes whole files
    // comparable byte for byte.
    project.SetCompileTime(FixedTime());
    EXPECT_EQ(project.SetOutputFilesPath(), 1);
  }
  // Reads a staging file from the output folder. Packaging removes such files, so this has to be
  // called before it; Stored reads what went into the package.
  std::vector<BYTE> Output(const std::string& relative) const {
    return qvtest::ReadFileBytes((dir.path() / "Demo.pnl" / relative).string());
  }
  std::vector<BYTE> Stored(const std::string& entry) const {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(qv::zip::ReadEntry(dir.file("Demo.qvz"), entry, bytes)) << entry;
    return std::vector<BYTE>(bytes.begin(), bytes.end());
  }
  // Members are destroyed in reverse order, so the project goes first, while its sink and its
  // folder are still there.
  qvtest::TempDir dir;
  cvtest::RecordingSink sink;
  Probe project;
};

std::vector<BYTE> Text(const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); }

std::vector<BYTE> BE(DWORD v) {
  return {static_cast<BYTE>(v >> 24), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v)};
}

void Append(std::vector<BYTE>& to, const std::vector<BYTE>& more) { to.insert(to.end(), more.begin(), more.end()); }

// A whole compiled file: header, name field and payload; the length and CRC
// are worked out here, independently of the writer.
std::vector<BYTE> Framed(WORD kind, const std::string& name, DWORD payloadLength, const std::vector<BYTE>& payload,
                         DWORD time) {
  // Everything from offset 12 on is collected first, because the length and the CRC in front
  // depend on it. The payload length is a separate argument as it need not match the payload: the
  // manifest stores 0 there, and script files store the size before padding.
  std::vector<BYTE> nameField(name.begin(), name.end());
  // Rounds up to four: the 18 characters of ~.LocalInfo.qvpage take 20 bytes, and a name of 8
  // stays at 8 with no zero behind it.
  nameField.resize((name.size() + 3) / 4 * 4, 0);
  std::vector<BYTE> rest;
  Append(rest, {static_cast<BYTE>(kind >> 8), static_cast<BYTE>(kind), 0, 0});
  Append(rest, BE(payloadLength));
  Append(rest, BE(0xA0000000));
  Append(rest, BE(static_cast<DWORD>(nameField.size())));
  Append(rest, nameField);
  Append(rest, payload);
  rest.resize((rest.size() + 3) / 4 * 4, 0);
  // The stored length counts the whole file: the 12 bytes of length, time and CRC plus the padded
  // rest.
  std::vector<BYTE> file = BE(static_cast<DWORD>(12 + rest.size()));
  Append(file, BE(time));
  // The length, the time and the CRC itself are outside the checksum, so only the rest goes into
  // it.
  Append(file, BE(static_cast<DWORD>(crc32(0L, rest.data(), static_cast<uInt>(rest.size())))));
  Append(file, rest);
  return file;
}

// Names come in the order of the archive, so comparing the whole vector also checks the order in
// which entries were added.
std::vector<std::string> EntryNames(const std::string& archive) {
  std::vector<qv::zip::Entry> entries;
  EXPECT_TRUE(qv::zip::ListEntries(archive, entries)) << archive;
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

}  // namespace

// ---- info page -------------------------------------------------------------

TEST(InfoPage, CarriesTheProjectsIdentityAsFramedText) {
  Fixture f("InfoPanel");
  f.project.SetVersion(123);
  f.project.SetVideo(1);
  f.project.SetPGN(1);
  f.project.SetResolutionX(1024);
  f.project.SetResolutionY(768);
  f.project.SetRefreshRate("60");
  // Just the leading 2X2 is used, and it appears in lower case as Output=2x2.
  f.project.SetConfig("2X2 layout");
  // The value picks the name and the position picks the line number: 1, 2 and 3 become In A, In B
  // and In C.
  const int inputs[] = {1, 2, 3};
  f.project.SetVideoSourceInput(3, inputs);
  f.project.SetFlashSupport(1);
  f.project.SetFlashFirmwareVersion("2.15");
  f.project.SetPanelSize(SIZE{1024, 600});
  // Success is answered with 4 here, not with 1 as by the load-logic and list writers.
  EXPECT_EQ(f.project.CreateInfoPage(), 4);
  // The text has a zero byte right after the version number. It is appended as a character to a
  // std::string, because a zero inside the literal would have cut the text short there.
  const std::string text = std::string(
                               "[BEGIN_INFO]\r\n[QLT]\r\nQVZ=Demo.qvz\r\nDate=December 16, 2026 8:05:09\r\n"
                               "Panel=QX-10\r\nVideo=true\r\nRGB=false\r\nPNG=true\r\nRackname=Rack 3\r\n"
                               "Resolution=1024x768@60\r\nOutput=2x2\r\nInput1=In A\r\nInput2=In B\r\nInput3=In C\r\n"
                               "ProjType=OSD1\r\nMinPelixUILevel=2.1\r\nProjectPlatform=Kelvo Graphics\r\n"
                               "Orientation=Landscape\r\nQuorvel=123") +
                           '\0' + "\r\nDatabase=1\r\n[END_INFO]\r\n";
  std::vector<BYTE> payload = Text(text);
  // The padding is added before the frame is built, so the payload length field holds the padded
  // size.
  payload.resize((payload.size() + 3) / 4 * 4, 0);
  const std::vector<BYTE> expected =
      Framed(13, "~.LocalInfo.qvpage", static_cast<DWORD>(payload.size()), payload, static_cast<DWORD>(FixedTime()));
  EXPECT_EQ(Hex(f.Output("~.LocalInfo.qvpage")), Hex(expected));
  ASSERT_NE(f.project.GetFileList(), nullptr);
  EXPECT_STREQ(f.project.GetFileList()->name, "~.LocalInfo.qvpage");
}

TEST(InfoPage, LinesFollowThePanelAndTheProject) {
  struct Case {
    const char* panel;
    int osd;
    SIZE size;
    int flash;
    const char* present;
    const char* absent;
  };
  // A square panel counts as portrait, and without flash support there is no orientation line. The
  // OSD type is counted from 0 but printed from 1, so 2 gives OSD3. On the Generic panel the
  // target has no size suffix and the resolution lines are left out.
  const Case cases[] = {
      {"InfoPanel", 0, {600, 600}, 1, "Orientation=Portrait\r\n", "Landscape"},
      {"InfoPanel", 2, {1024, 600}, 0, "ProjType=OSD3\r\n", "Orientation="},
      {"Generic",
       0,
       {1024, 600},
       0,
       "Panel=QX\r\nVideo=false\r\nRGB=false\r\nPNG=false\r\nRackname=\r\nProjType=OSD1",
       "Resolution="},
  };
  for (const Case& c : cases) {
    Fixture f(c.panel);
    f.project.SetOSDType(c.osd);
    f.project.SetPanelSize(c.size);
    f.project.SetFlashSupport(c.flash);
    f.project.SetConfig("9x9");  // not a layout: 1x1 stays
    std::string text;
    // The returned length is that of the padded text. Searching with std::string::find goes on
    // past the zero bytes inside it, which a C string search would not.
    const int length = f.project.GetInfoPageData(text, 0, 0, 0);
    EXPECT_EQ(length % 4, 0) << c.panel;
    EXPECT_EQ(static_cast<size_t>(length), text.size());
    EXPECT_NE(text.find(c.present), std::string::npos) << c.panel << ": " << text;
    EXPECT_EQ(text.find(c.absent), std::string::npos) << c.panel << ": " << text;
  }
}

TEST(InfoPage, VideoInputsAlternateMotherAndDaughterNamesAndAnUnknownLayoutIsOneByOne) {
  Fixture f("InfoPanel");
  f.project.SetDefaultWinLayoutIndex(0);
  // The inputs are out of order on purpose: the first line must name In C, as the line number
  // follows the position and not the value. Resolution and refresh rate were never set and show as
  // zeros.
  const int inputs[] = {3, 2};
  f.project.SetVideoSourceInput(2, inputs);
  std::string text;
  f.project.WriteVideoInput(text);
  EXPECT_EQ(text, "Resolution=0x0@0\r\nOutput=1x1\r\nInput1=In C\r\nInput2=In B\r\n");
}

// ---- load-logic file ----------------------------------------------------------

TEST(LoadLogic, IsAnInitialisationTextBehindTwelveZeroBytesListedOnce) {
  for (const int fallback : {0, 1}) {
    Fixture f("BigFonts");
    // With the fallback on, the conditional line for the Type3Fonts folder is left out; the rest
    // of the text is the same for both values.
    f.project.SetType3Fallback(fallback);
    EXPECT_EQ(f.project.CreateLoadLogic(), 1);
    EXPECT_EQ(f.project.CreateLoadLogic(), 1);  // a second call adds no second entry
    std::string text =
        "[Header]\r\nVersion=1\r\n[Common]\r\nLoad,\\common\\*.*\r\nLoad,\\*.qvremap\r\nLoad,\\~.LocalInfo.qvpage\r\n"
        "[Fonts]\r\nLoad,\\LegacyFonts\\*.*\r\n";
    if (!fallback) text += "LoadAndEndIf,\\Type3Fonts\\*.*,InfoTagIsAffirmative,\"Font Type 3:\"\r\n";
    // This file has no frame: no name, time or checksum, just twelve zero bytes in front of the
    // text.
    std::vector<BYTE> expected(12, 0);
    Append(expected, Text(text));
    EXPECT_EQ(Hex(f.Output("~.LoadLogic.ini")), Hex(expected)) << fallback;
    // Still one entry after two calls, and with no archive folder even on a panel that sorts files
    // into sub-folders, so it sits in the root of the package.
    EXPECT_EQ(f.project.GetFileCount(), 1);
    EXPECT_STREQ(f.project.GetFileList()->name, "~.LoadLogic.ini");
    EXPECT_EQ(f.project.GetFileList()->archiveFolder, nullptr);
  }
}

// ---- window layout and popup lists ---------------------------------------------

TEST(Lists, TheWindowLayoutListHasItsHeaderThenTheBlocks) {
  Fixture f("Generic");
  f.project.SetResolutionX(1024);
  f.project.SetResolutionY(768);
  f.project.SetDefaultWinLayoutIndex(1);
  for (const DWORD size : {DWORD{20}, DWORD{30}}) {
    auto* block = new CDataBlock;
    block->Allocate(size);
    // The fill byte equals the block's size, so the expected bytes show where one block ends, and
    // that the first block added comes first.
    std::memset(block->data, static_cast<int>(size), size);
    block->size = size;
    // The block is handed to the project's list here and is not deleted by the test.
    block->AppendTo(&f.project.GetWindowLayoutList());
  }
  EXPECT_EQ(f.project.WriteWindowLayout2File(), 1);
  std::vector<BYTE> payload;
  // Eleven numbers of four bytes make the 44 that the first one states. With the blocks of 20 and
  // 30 bytes that is 94, padded to 96, and the frame's payload length holds the padded figure.
  for (const DWORD v : {44u, 1u, 2u, 1u, 1024u, 768u, 0u, 0u, 0u, 0u, 0u}) Append(payload, BE(v));
  payload.insert(payload.end(), 20, 20);
  payload.insert(payload.end(), 30, 30);
  payload.resize(96, 0);
  EXPECT_EQ(Hex(f.Output("~.WindowList.dat")),
            Hex(Framed(1, "~.WindowList.dat", 96, payload, static_cast<DWORD>(FixedTime()))));
  EXPECT_STREQ(f.project.GetFileList()->name, "~.WindowList.dat");
}

TEST(Lists, ThePopupListCarriesItsLengthAndCount) {
  Fixture f("Generic");
  auto* block = new CDataBlock;
  block->Allocate(12);
  std::memset(block->data, 0xAB, 12);
  block->size = 12;
  block->AppendTo(&f.project.GetPopupList());
  EXPECT_EQ(f.project.WritePopupWindows2File(), 1);
  std::vector<BYTE> payload;
  // The header is four numbers, 16 bytes; with the block of 12 bytes the list is 28 bytes long,
  // which is already a multiple of four and needs no padding.
  for (const DWORD v : {16u, 1u, 28u, 1u}) Append(payload, BE(v));
  payload.insert(payload.end(), 12, 0xAB);
  EXPECT_EQ(Hex(f.Output("~.popups.qvdata")),
            Hex(Framed(37, "~.popups.qvdata", 28, payload, static_cast<DWORD>(FixedTime()))));
}

TEST(Lists, EmptyListsWriteNothing) {
  Fixture f("Generic");
  // An empty list is a success, not an error: the call answers 1, but there is neither a file nor
  // an entry in the file list.
  EXPECT_EQ(f.project.WriteWindowLayout2File(), 1);
  EXPECT_EQ(f.project.WritePopupWindows2File(), 1);
  EXPECT_EQ(f.project.GetFileCount(), 0);
  EXPECT_TRUE(fs::is_empty(f.dir.path() / "Demo.pnl"));
}

TEST(Lists, AListThatCannotBeWrittenFailsTheCompileWithItsName) {
  Fixture f("Generic");
  auto* block = new CDataBlock;
  // The block's content is not filled in, as the file cannot be opened and nothing gets written.
  // The size makes the list non-empty; an empty list would succeed without touching the disk.
  block->Allocate(4);
  block->size = 4;
  block->AppendTo(&f.project.GetPopupList());
  fs::create_directory(f.dir.path() / "Demo.pnl" / "~.popups.qvdata");  // a folder in the file's place
  EXPECT_EQ(f.project.WritePopupWindows2File(), 0);
  EXPECT_EQ(f.sink.Texts(qv::kCompileError),
            std::vector<std::string>({"Could not create the file \"~.popups.qvdata\"."}));
  // A file that failed must not be listed, since packaging works from the file list and would look
  // for it.
  EXPECT_EQ(f.project.GetFileCount(), 0);
}

// ---- hard keys -------------------------------------------------------------------

TEST(HardKeys, ThePageIsNeededOnlyForPageFlipsOrMovedJoins) {
  Fixture f("Generic");
  f.project.InitialHardKeys(3);
  EXPECT_EQ(f.project.GetMaxHardKeys(), 3);
  EXPECT_EQ(f.project.IsHardKeysPageNeeded(), 0);
  // The first argument is the join and the third the key, counted from 0. Key 1 has join 2 of its
  // own accord, so nothing has moved here, and "(None)" counts as no page, which is why the name
  // reads back as null.
  f.project.SetHardKeys(2, "(None)", 1, 5, 0);
  EXPECT_EQ(f.project.IsHardKeysPageNeeded(), 0);
  EXPECT_EQ(f.project.GetHardKeys(nullptr, 1), nullptr);
  // Key 2 would have join 3; giving it 9 makes the page necessary even without a page name.
  f.project.SetHardKeys(9, nullptr, 2, 0, 0);
  EXPECT_EQ(f.project.IsHardKeysPageNeeded(), 1);
  f.project.SetHardKeys(3, "Main", 2, 1, 0);
  EXPECT_STREQ(f.project.GetHardKeys(nullptr, 2), "Main");
}

// ---- manifest ----------------------------------------------------------------------

TEST(Manifest, WithoutAnArchiveListsTheFileListWithSizes) {
  Fixture f("InfoPanel");
  f.project.SetQuorvelVersion("4.2");
  f.project.SetDatabaseVersion("77");
  // The last two numbers are the payload size, 90, and the full size, 100. They turn up in
  // different places below: 100 in the header and in the file's entry, 90 in the closing project
  // record.
  f.project.AddToFileList("a.qvimg", 1, 0, 0, 0, 0x11223344, 0, 90, 100);
  EXPECT_EQ(f.project.CreateManitestPage(), 1);
  // The title with its zero takes 17 bytes. The 15 bytes and the time after it bring the header to
  // 36, where the entries begin. The number of entries is the two bytes at offset 26, and the
  // total size, here 0x64 = 100, follows at 28.
  std::vector<BYTE> payload = Text(std::string("Norvane Manifest") + '\0');
  Append(payload, Bytes("00 00 00 00 01 00 10 80 00 00 01 00 00 00 64"));
  Append(payload, BE(static_cast<DWORD>(FixedTime())));
  // The entry of a.qvimg: 19 + 7 bytes, padded to 28; its head is its size.
  Append(payload, Bytes("80 01 00 1C 00 00 00 64 00 00 00 00 00 00 00 00 00 07 'a.qvimg' 00 00 00"));
  const std::string project = f.dir.file("Demo.qvz");
  const std::string texts[5] = {f.dir.file("Demo.qvp"), project, "QX", "4.2", "77"};
  // The fixed part is 20 bytes: two leading bytes, two for the length, four for the payload size,
  // two for the length of each of the five texts, and two closing zeros.
  DWORD length = 20;
  for (const auto& t : texts) length += static_cast<DWORD>(t.size());
  Append(payload, Bytes("01 01"));
  // The length goes into two bytes, rounded up to four. The header and the entry before it take 36
  // + 28 = 64 bytes, so padding the whole payload at the end pads this record by the same amount.
  Append(payload, {static_cast<BYTE>(((length + 3) / 4 * 4) >> 8), static_cast<BYTE>((length + 3) / 4 * 4)});
  Append(payload, BE(90));  // the payload size stands for the length
  for (const auto& t : texts) {
    Append(payload, {static_cast<BYTE>(t.size() >> 8), static_cast<BYTE>(t.size())});
    Append(payload, Text(t));
  }
  Append(payload, Bytes("00 00"));
  payload.resize((payload.size() + 3) / 4 * 4, 0);
  // A ColdFire manifest goes straight into the package.
  EXPECT_EQ(EntryNames(f.dir.file("Demo.qvz")), std::vector<std::string>({"~.Manifest.dat"}));
  // The payload length in the manifest's own frame is 0; the total length and the checksum cover
  // the payload all the same.
  EXPECT_EQ(Hex(f.Stored("~.Manifest.dat")),
            Hex(Framed(13, "~.Manifest.dat", 0, payload, static_cast<DWORD>(FixedTime()))));
  EXPECT_FALSE(fs::exists(f.dir.path() / "Demo.pnl" / "~.Manifest.dat"));  // taken into the package
}

TEST(Manifest, FromAnArchiveCarriesEachFilesHeadAndSkipsTheLoadLogicFile) {
  Fixture f("InfoPanel");
  {
    // The writer is closed at the end of this block, so the archive is complete on disk before the
    // project opens it.
    qv::zip::Writer zip;
    ASSERT_TRUE(zip.Open(f.dir.file("Demo.qvz")));
    // This time differs from the compile time, so the entry checked below can only match if the
    // head was taken from the stored file.
    const std::vector<BYTE> page = Framed(1, "Main.qvpage", 4, Bytes("01 02 03 04"), 0x01020304);
    ASSERT_TRUE(zip.AddBytes("Main.qvpage", page.data(), page.size(), FixedTime()));
    ASSERT_TRUE(zip.AddBytes("~.LoadLogic.ini", "x", 1, FixedTime()));
    ASSERT_TRUE(zip.AddBytes("~.Manifest.dat", "old", 3, FixedTime()));
    ASSERT_TRUE(zip.Close());
  }
  // The archive holds three files, but the manifest must count one: the load-logic file and the
  // previous manifest are both left out.
  f.project.CreateManifestPage2(0);
  const auto frame = cvtest::ParseFrame(f.Stored("~.Manifest.dat"));
  ASSERT_TRUE(frame);
  const std::vector<BYTE>& p = frame->payload;
  EXPECT_EQ(cvtest::BE16(&p[26]), 1);  // one entry
  const std::vector<BYTE> page = Framed(1, "Main.qvpage", 4, Bytes("01 02 03 04"), 0x01020304);
  // The entry is four bytes with its length in the last two, the file's first 12 bytes (length,
  // time and CRC), a two-byte name length, and the name. With an 11-character name it is 19 + 11 =
  // 30 bytes, rounded up to 0x20 = 32.
  std::vector<BYTE> entry = Bytes("80 01 00 20");
  entry.insert(entry.end(), page.begin(), page.begin() + 12);
  Append(entry, Bytes("00 0B 'Main.qvpage' 00 00 00"));
  // Entries start at offset 36, behind the header.
  EXPECT_EQ(Hex(std::vector<BYTE>(p.begin() + 36, p.begin() + 36 + 32)), Hex(entry));
  // The new manifest replaced the old one in the archive.
  EXPECT_EQ(EntryNames(f.dir.file("Demo.qvz")),
            std::vector<std::string>({"Main.qvpage", "~.LoadLogic.ini", "~.Manifest.dat"}));
}

TEST(Manifest, FontPartsSkipTheFontsOfTheOtherSet) {
  Fixture f("ColdFireBigFonts");
  {
    // The four files stand for the common folder and the two font folders. Their content is 12
    // bytes, just as many as a manifest entry takes from the head of a file.
    qv::zip::Writer zip;
    ASSERT_TRUE(zip.Open(f.dir.file("Demo.qvz")));
    for (const char* n :
         {"common/Face.qvfon", "LegacyFonts/Face_A.qvfon", "Type3Fonts/Face_A.qvfon3", "common/Face_A_000.qvfon"})
      ASSERT_TRUE(zip.AddBytes(n, "0123456789ab", 12, FixedTime()));
    ASSERT_TRUE(zip.Close());
  }
  // Walks the entries of a manifest: each gives its own length at offset 2, which leads to the
  // next one, its name's length at 16 and its name at 18. The names carry no folder.
  auto names = [](const std::vector<BYTE>& file) {
    std::vector<std::string> out;
    const auto frame = cvtest::ParseFrame(file);
    const std::vector<BYTE>& p = frame->payload;
    size_t at = 36;
    for (int i = 0; i < cvtest::BE16(&p[26]); ++i) {
      out.emplace_back(reinterpret_cast<const char*>(&p[at + 18]), cvtest::BE16(&p[at + 16]));
      at += cvtest::BE16(&p[at + 2]);
    }
    return out;
  };
  // One call writes two manifests, one per font folder. Both list the files from common, each adds
  // the font of its own folder and leaves out the other's, and the order is the reverse of that in
  // the archive.
  EXPECT_EQ(f.project.CreateManitestPage(), 1);
  EXPECT_EQ(names(f.Stored("LegacyFonts/~.Manifest.dat")),
            std::vector<std::string>({"Face_A_000.qvfon", "Face_A.qvfon", "Face.qvfon"}));
  EXPECT_EQ(names(f.Stored("Type3Fonts/~.Manifest.dat")),
            std::vector<std::string>({"Face_A_000.qvfon", "Face_A.qvfon3", "Face.qvfon"}));
  const auto entries = EntryNames(f.dir.file("Demo.qvz"));
  EXPECT_NE(std::find(entries.begin(), entries.end(), "LegacyFonts/~.Manifest.dat"), entries.end());
  EXPECT_NE(std::find(entries.begin(), entries.end(), "Type3Fonts/~.Manifest.dat"), entries.end());
}

// ---- script files ----------------------------------------------------------------------

TEST(Scripts, EachFileIsFramedOnceIncludedAndIndexJsCreatesTheControls) {
  Fixture f("Generic");
  const fs::path source = f.dir.path() / "pkg";
  fs::create_directory(source);
  qvtest::WriteFileBytes((source / "abc.js").string(), Text("0123456789"));
  qvtest::WriteFileBytes((source / "lib.js").string(), Text("x"));
  // Both controls name the same run file and the same dependency, so each file has to be framed,
  // listed and included once although it is asked for twice.
  for (const char* control : {"One", "Two"}) {
    // The record is destroyed at the end of each round while the export runs after the loop, so
    // the project has to keep its own copy.
    CScriptObjInfo info;
    info.SetName(control);
    info.SetRunFile("abc.js");
    info.AddDependency("lib.js");
    // This text is put into Index.js as it stands, indentation included, one line per control in
    // the order they were added.
    info.SetPropDump((std::string("    Controls.") + control + " = 1").c_str());
    info.SetPkgExtractPath(source.string().c_str());
    f.project.AddScriptObjInfoToList(&info);
  }
  // The folder is passed with its slash at the end.
  f.project.ExportScriptInfo((f.dir.path() / "Demo.pnl").string().append("/").c_str());
  EXPECT_TRUE(f.sink.Texts(qv::kCompileError).empty());
  // 28 + 8 (name field) + 10 + 2 (padding) = 48 bytes.
  EXPECT_EQ(Hex(f.Output("abc.js")),
            Hex(Framed(36, "abc.js", 10, Text("0123456789"), static_cast<DWORD>(FixedTime()))));
  const std::string index =
      "function OnDocOpen(Document)\r\n{\r\n    /* include all files required by all used controls */\r\n"
      "    try {\r\n        Include(\"abc.js\")\r\n    }\r\n    catch (e) {\r\n        DebugPrint(e)\r\n    }\r\n"
      "    try {\r\n        Include(\"lib.js\")\r\n    }\r\n    catch (e) {\r\n        DebugPrint(e)\r\n    }\r\n"
      "\r\n    /* declare variables that will be used for all controls */\r\n    var Properties\r\n    var Control\r\n"
      "\r\n    // references to all the controls we create\r\n    var Controls = new Object\r\n\r\n    /* for each "
      "control */\r\n"
      "    Controls.One = 1\r\n    Controls.Two = 1\r\n}\r\n";
  // The script's payload length is the size before padding, unlike the info page's.
  EXPECT_EQ(Hex(f.Output("Index.js")), Hex(Framed(36, "Index.js", static_cast<DWORD>(index.size()), Text(index),
                                                  static_cast<DWORD>(FixedTime()))));
  std::vector<std::string> listed;
  // The list starts with the newest entry, so Index.js, first here, was the last to be listed,
  // after the files it includes.
  for (const CFileEntry* e = f.project.GetFileList(); e; e = e->next) listed.emplace_back(e->name);
  EXPECT_EQ(listed, std::vector<std::string>({"Index.js", "lib.js", "abc.js"}));
  // Index.js is put together in a temporary file, which must not stay behind in the output folder.
  EXPECT_FALSE(fs::exists(f.dir.path() / "Demo.pnl" / "Index.js_tmp"));
}

// The records of a project's scripted controls stay in the order the
// controls were added, however many there are.
TEST(Scripts, ScriptRecordsKeepTheOrderTheirControlsWereAddedIn) {
  Fixture f("Generic");
  std::vector<std::string> added;
  for (int i = 0; i < 300; ++i) {
    CScriptObjInfo info;
    added.push_back("Control" + std::to_string(i));
    info.SetName(added.back().c_str());
    f.project.AddScriptObjInfoToList(&info);
  }
  std::vector<std::string> listed;
  // Unlike the file list, which starts with the newest entry, this one starts with the control
  // added first.
  for (const CScriptObjInfo* r = f.project.GetScriptObjList(); r; r = r->GetNext()) listed.emplace_back(r->GetName());
  EXPECT_EQ(listed, added);
}

TEST(Scripts, AScriptFileNameThatLeavesThePackageFailsWithItsName) {
  Fixture f("Generic");
  CScriptObjInfo info;
  // The name would lead out of the folder the package was extracted to. The export reports it by
  // name as a compile error.
  info.SetRunFile("../evil.js");
  info.SetPkgExtractPath(f.dir.path().string().c_str());
  f.project.AddScriptObjInfoToList(&info);
  f.project.ExportScriptInfo((f.dir.path() / "Demo.pnl").string().append("/").c_str());
  EXPECT_EQ(f.sink.Texts(qv::kCompileError),
            std::vector<std::string>({"The script file \"../evil.js\" cannot go into the package: its name is not a "
                                      "plain name inside the package."}));
}

// ---- zip wrapper -------------------------------------------------------------------------

TEST(ZipWrapper, AddsFilesFlatOrUnderTheirFolderAndMarksTheArchiveAsBuiltIn) {
  qvtest::TempDir dir;
  fs::create_directories(dir.path() / "Out");
  qvtest::WriteFileBytes(dir.file("Out/a.txt"), Text("alpha"));
  qvtest::WriteFileBytes(dir.file("Out/b.txt"), Text("beta"));
  const std::string archive = dir.file("t.zip");
  {
    CNvZip zip(archive.c_str());
    // Files are removed from disk once they are added unless this is switched off, as the test of
    // adding several at once shows. Here they are kept.
    zip.SetDeleteAfterAdd(0);
    // The wrapper takes plain char pointers, so the path is held in a std::string whose buffer can
    // be passed.
    std::string a = dir.file("Out/a.txt");
    EXPECT_TRUE(zip.AddFile(a.data(), 1));
    std::string b = dir.file("Out/b.txt");
    // Backslashes are accepted in the archive name, but the archive itself stores sub/b.txt with a
    // slash.
    std::string as = "sub\\b.txt";
    EXPECT_TRUE(zip.AddFileAs(b.data(), as.data()));
    std::string missing = dir.file("Out/none.txt");
    // Neither this failure nor the next one spoils the archive: Close still succeeds, and it holds
    // the two files that were added.
    EXPECT_FALSE(zip.AddFile(missing.data(), 1));
    std::string up = "..//x";
    EXPECT_FALSE(zip.AddFile(up.data(), 0));
    EXPECT_EQ(zip.Close(), 1);
  }
  EXPECT_EQ(EntryNames(archive), std::vector<std::string>({"a.txt", "sub/b.txt"}));
  EXPECT_EQ(IsBuiltInZipArchive(archive.c_str()), 1);
  // An archive that does not exist yet counts as built in; one whose entries carry another made-by
  // value, as below, does not.
  EXPECT_EQ(IsBuiltInZipArchive(dir.file("none.zip").c_str()), 1);
  qvtest::WriteFileBytes(dir.file("other.zip"), cvtest::HandMadeZip({{"x.txt", "x"}}, 0x0314));
  EXPECT_EQ(IsBuiltInZipArchive(dir.file("other.zip").c_str()), 0);

  CNvUnZip unzip(archive.c_str(), dir.file("x").c_str());
  EXPECT_EQ(unzip.GetFileCount(), 2);
  NvZipFileInfo info;
  // Entries are numbered from 0 in archive order, and the wrapper turns their slashes back into
  // backslashes.
  ASSERT_EQ(unzip.GetFileInfo(1, &info), 1);
  EXPECT_STREQ(info.name, "sub\\b.txt");
  EXPECT_EQ(info.uncompressedSize, 4u);
  char name[] = "SUB\\B.TXT";
  // LocateFile with 0 ignores case, while FindFile needs the exact spelling and answers -1 when
  // there is no match. Both return the entry's number, so 0 is a valid result.
  EXPECT_EQ(unzip.LocateFile(name, 0), 1);
  EXPECT_EQ(unzip.FindFile(name), -1);  // exact comparison
  char exact[] = "sub\\b.txt";
  EXPECT_EQ(unzip.FindFile(exact), 1);
  BYTE head[3] = {0};
  char lookup[] = "A.TXT";
  // The buffer is shorter than the file of five bytes; the call still succeeds and fills it with
  // the first three. The name is found here regardless of case.
  EXPECT_TRUE(unzip.ExtractToBuffer(lookup, head, 3));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head), 3), "alp");
  EXPECT_EQ(unzip.GetTotalSize(), 9);
  EXPECT_EQ(unzip.GetLargestFileSize(), 5);
  // Walks the entries by extension, without regard to case: one step for each of the two text
  // files, then 0 at the end.
  EXPECT_EQ(unzip.GoToFirstFile("TXT"), 1);
  EXPECT_EQ(unzip.GoToNextFile("txt"), 1);
  EXPECT_EQ(unzip.GoToNextFile("txt"), 0);
  // With 0 as the last argument the entry's folder is created below the target; with 1, as in the
  // second extraction, it is dropped and the file lands directly in the target.
  EXPECT_EQ(unzip.ExtractFile(1, dir.file("deep").c_str(), 0), 1);
  EXPECT_EQ(qvtest::ReadFileBytes(dir.file("deep/sub/b.txt")), Text("beta"));
  EXPECT_EQ(unzip.ExtractFile(1, dir.file("flat").c_str(), 1), 1);
  EXPECT_EQ(qvtest::ReadFileBytes(dir.file("flat/b.txt")), Text("beta"));
}

TEST(ZipWrapper, AddingAllAtOnceStoresEachFileInOrderAndStopsAtTheFirstThatFails) {
  qvtest::TempDir dir;
  fs::create_directories(dir.path() / "Out");
  for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"})
    qvtest::WriteFileBytes(dir.file(std::string("Out/") + n), Text(n));
  const auto source = [&](const std::string& file, const std::string& name, const char* bytes = nullptr) {
    CNvZip::Source s;
    // An empty file name means that the source has no staging file on disk.
    s.nativeSource = file.empty() ? std::string() : dir.file("Out/" + file);
    s.archiveName = name;
    // Marks the bytes as held, so they go into the archive in place of what the staging file
    // contains. The file a.txt holds its own name on disk, but the entry must read "held bytes".
    if (bytes) {
      s.inMemory = true;
      s.bytes = Text(bytes);
    }
    return s;
  };
  const std::string archive = dir.file("t.zip");
  {
    // Held bytes with and without their staging file, files read from
    // disk, the same file twice (gone after its first adding), then a file
    // that is never reached.
    std::vector<CNvZip::Source> sources = {source("a.txt", "held.txt", "held bytes"),
                                           source("", "only\\mem.txt", "in memory"),
                                           source("b.txt", "sub\\b.txt"),
                                           source("c.txt", "c.txt"),
                                           source("c.txt", "again.txt"),
                                           source("d.txt", "d.txt")};
    CNvZip zip(archive.c_str());
    // The result is the number of sources added before the first failure. The fifth fails because
    // c.txt was removed after the fourth was stored, and the sixth is not tried.
    EXPECT_EQ(zip.AddAll(sources), 4u);
    // The held bytes are released as soon as a source is stored.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(sources[i].bytes.empty()) << i;
    // The number of bytes stored: 10 for "held bytes", and 5 for b.txt, whose content is its own
    // name.
    EXPECT_EQ(sources[0].added, 10u);
    EXPECT_EQ(sources[2].added, 5u);
    // The failure does not undo what went before; closing still gives a valid archive with the
    // first four entries.
    EXPECT_EQ(zip.Close(), 1);
  }
  EXPECT_EQ(EntryNames(archive), std::vector<std::string>({"held.txt", "only/mem.txt", "sub/b.txt", "c.txt"}));
  for (const auto& [entry, bytes] : {std::pair<const char*, const char*>{"held.txt", "held bytes"},
                                     {"only/mem.txt", "in memory"},
                                     {"sub/b.txt", "b.txt"},
                                     {"c.txt", "c.txt"}}) {
    std::vector<std::uint8_t> stored;
    EXPECT_TRUE(qv::zip::ReadEntry(archive, entry, stored)) << entry;
    EXPECT_EQ(std::string(stored.begin(), stored.end()), bytes);
  }
  // What was added is removed; the file after the failure stays.
  for (const char* n : {"a.txt", "b.txt", "c.txt"}) EXPECT_FALSE(fs::exists(dir.file(std::string("Out/") + n))) << n;
  EXPECT_TRUE(fs::exists(dir.file("Out/d.txt")));

  // Held bytes whose staging file is named again to be read from disk: the
  // file is gone once the held bytes are added, so the second fails as
  // adding them one by one would (it is not read ahead of that removal).
  qvtest::WriteFileBytes(dir.file("Out/e.txt"), Text("e.txt"));
  const std::string second = dir.file("u.zip");
  {
    std::vector<CNvZip::Source> sources = {source("e.txt", "held.txt", "held bytes"), source("e.txt", "again.txt")};
    CNvZip zip(second.c_str());
    EXPECT_EQ(zip.AddAll(sources), 1u);
    EXPECT_EQ(zip.Close(), 1);
  }
  EXPECT_EQ(EntryNames(second), std::vector<std::string>({"held.txt"}));
  EXPECT_FALSE(fs::exists(dir.file("Out/e.txt")));
}

TEST(ZipWrapper, DeletingRewritesTheArchiveWithTheOtherEntriesUnchanged) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("t.zip");
  // The made-by value 0x0314 serves as a mark here: an entry written anew would carry the
  // wrapper's own value, so finding 0x0314 after the deletion shows that the entry was copied.
  qvtest::WriteFileBytes(archive, cvtest::HandMadeZip({{"keep.txt", "kept bytes"}, {"dir/drop.txt", "gone"}}, 0x0314));
  CNvUnZip unzip(archive.c_str(), dir.file("x").c_str());
  char missing[] = "none.txt";
  char* none[] = {missing};
  // A name that is not in the archive gives 0 and leaves the archive as it was.
  EXPECT_EQ(unzip.DeleteFiles(1, none), 0);
  EXPECT_EQ(unzip.GetFileCount(), 2);
  // The backslash form matches the entry stored as dir/drop.txt.
  char drop[] = "dir\\drop.txt";
  char* names[] = {drop};
  EXPECT_EQ(unzip.DeleteFiles(1, names), 1);
  // The same object sees the rewritten archive without being opened again.
  EXPECT_EQ(unzip.GetFileCount(), 1);
  EXPECT_EQ(EntryNames(archive), std::vector<std::string>({"keep.txt"}));
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(archive, entries));
  EXPECT_EQ(entries[0].versionMadeBy, 0x0314u);  // copied as it was, not written anew
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::zip::ReadEntry(archive, "keep.txt", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "kept bytes");
  char keep[] = "keep.txt";
  char* last[] = {keep};
  EXPECT_EQ(unzip.DeleteFiles(1, last), 1);
  EXPECT_FALSE(fs::exists(archive));  // no entry left: no archive
  // The rewrite goes through a temporary file beside the archive, which must be gone even when no
  // archive remains.
  EXPECT_FALSE(fs::exists(archive + ".tmp"));
}

TEST(ZipWrapper, ExtractionRefusesNamesThatLeaveTheFolder) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("evil.zip");
  qvtest::WriteFileBytes(archive,
                         cvtest::HandMadeZip({{"../evil.txt", "x"}, {"/abs.txt", "y"}, {"ok/fine.txt", "z"}}, 0));
  CNvUnZip unzip(archive.c_str(), dir.file("out").c_str());
  // A null folder means the one given to the constructor, as the file found under out at the end
  // shows.
  EXPECT_EQ(unzip.ExtractFile(0, nullptr, 0), 0);
  EXPECT_EQ(unzip.ExtractFile(1, nullptr, 0), 0);
  // The acceptable third entry comes after the refused ones, so it is not extracted by this call;
  // the next line does it on its own.
  EXPECT_EQ(unzip.ExtractAll(dir.file("out").c_str(), 0), 0);  // stops at the first refusal
  EXPECT_EQ(unzip.ExtractFile(2, nullptr, 0), 1);
  // One level above the folder out is the test folder, so this is where the first entry would have
  // landed.
  EXPECT_FALSE(fs::exists(dir.path() / "evil.txt"));
  EXPECT_TRUE(fs::exists(dir.path() / "out" / "ok" / "fine.txt"));
}

// ---- image names ----------------------------------------------------------------

TEST(ImageNames, TheGroupFollowsTheFormatTransparencyAndColours) {
  // For a bitmap the name's group holds width, height, bits, transparency, pattern and the last
  // flag, then the colours in use. Width and height have four digits and bits two: the rectangle
  // 10, 20 to 210, 120 gives 0200_0100, and 8 bits give 08.
  struct Case {
    const char* panel;
    const char* target;
    const char* file;
    int bits, transparency, dither;
    unsigned long style;
    COLORREF first, second, third;
    int last;
    const char* expected;
  };
  // A PNG gets a shorter group without transparency and pattern. The pattern is 0 without
  // dithering and the style plus one with it, so style 3 gives 4. Transparency adds the first
  // colour, dithering the second and third, and transparency 2 all three. 24 bits drop to 16 when
  // HMDX-10 is both panel and target. The extension starts at the last dot, and the dynamic
  // graphic keeps its name without a group.
  const Case cases[] = {
      {"Generic", "QX", "C:\\img\\pic.png", 16, 0, 0, 0, 0, 0, 0, 1, "pic(0200_0100_16_1).png"},
      {"Generic", "QX", "pic.bmp", 24, 0, 0, 0, 0, 0, 0, 0, "pic(0200_0100_24_0_0_0).bmp"},
      {"Generic", "QX", "pic.bmp", 24, 1, 0, 0, 0xF81F, 0, 0, 0, "pic(0200_0100_24_1_0_0_F81F).bmp"},
      {"Generic", "QX", "pic.bmp", 24, 0, 1, 3, 0, 0x12, 0x34, 0, "pic(0200_0100_24_0_4_0_0012_0034).bmp"},
      {"Generic", "QX", "pic.bmp", 24, 2, 0, 0, 0xA, 0xB, 0xC, 1, "pic(0200_0100_24_2_0_1_000A_000B_000C).bmp"},
      {"Generic", "QX", "a.b.jpg", 8, 0, 0, 0, 0, 0, 0, 0, "a.b(0200_0100_08_0_0_0).jpg"},
      {"HMDX-10", "HMDX-10", "pic.bmp", 24, 0, 0, 0, 0, 0, 0, 0, "pic(0200_0100_16_0_0_0).bmp"},
      {"HMDX-10", "QX", "pic.bmp", 24, 0, 0, 0, 0, 0, 0, 0, "pic(0200_0100_24_0_0_0).bmp"},
      {"Generic", "QX", "x\\~Norvane Dynamic Graphic.jpg", 24, 0, 0, 0, 0, 0, 0, 0, "~Norvane Dynamic Graphic.jpg"},
  };
  for (const Case& c : cases) {
    cvtest::UsePanel(c.panel);
    CPanelProjectConversion project;
    project.SetTarget(c.target);
    char* name = project.GenerateIamgeName(c.file, c.bits, c.transparency, c.dither, c.style, RECT{10, 20, 210, 120},
                                           c.first, c.second, c.third, c.last);
    EXPECT_STREQ(name, c.expected) << c.file;
    // The name is allocated for the caller, who has to release it this way.
    CProjectConversion::FreeString(name);
  }
}

// ---- embedded applications and widgets -------------------------------------------

TEST(ProjectLists, EmbeddedApplicationsAndWidgetsAreKeptAsCopiesInOrder) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  for (const int width : {500, 640}) {
    // The widget goes out of scope after each round, so reading it from the list afterwards relies
    // on the copy the project made. The widget added first comes first.
    CWidgetObj widget;
    widget.SetWidth(width);
    widget.SetSerialJoin(7);
    widget.SetDefaultPath("/w");
    project.SetWidgetApp(&widget);
  }
  CEmbedAppObj app;
  app.SetAppType(23);
  app.SetDefaultSerialIPAddress("10.0.0.9");
  app.SetAutoStart(1);
  project.SetEmbedApp(&app);
  app.SetDefaultSerialIPAddress("changed");  // the copy keeps its own text
  const CWidgetObj* w = project.GetWidgetList();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetWidth(), 500);
  EXPECT_EQ(w->GetSerialJoin(), 7);
  EXPECT_STREQ(w->GetDefaultPath(), "/w");
  ASSERT_NE(w->GetNext(), nullptr);
  EXPECT_EQ(w->GetNext()->GetWidth(), 640);
  const CEmbedAppObj* a = project.GetEmbedAppList();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetAppType(), 23);
  EXPECT_STREQ(a->GetDefaultSerialIPAddress(), "10.0.0.9");
  EXPECT_EQ(a->IsAutoStart(), 1);
}

TEST(FlashHelpers, FoldersPageNamesAndWideStrings) {
  qvtest::TempDir dir;
  const std::string base = dir.path().string() + "/";
  EXPECT_EQ(CPanelProjectConversion::MakeFlashFolder(nullptr, "B"), 0);
  // Creates the folders in between as well: B does not exist yet when B/C is asked for.
  EXPECT_EQ(CPanelProjectConversion::MakeFlashFolder(base.c_str(), "B/C"), 1);
  qvtest::WriteFileBytes(base + "B/a.txt", {1});
  qvtest::WriteFileBytes(base + "B/C/b.txt", {2});
  // Without recursion the sub-folder stays, and so does the folder.
  EXPECT_EQ(CPanelProjectConversion::RemoveFlashFolder(dir.path().string().c_str(), "B", 0), 1);
  EXPECT_FALSE(std::filesystem::exists(base + "B/a.txt"));
  EXPECT_TRUE(std::filesystem::exists(base + "B/C/b.txt"));
  // The base folder is accepted with its closing slash here and without it in the call above.
  EXPECT_EQ(CPanelProjectConversion::RemoveFlashFolder(base.c_str(), "B", 1), 1);
  EXPECT_FALSE(std::filesystem::exists(base + "B"));
  EXPECT_EQ(CPanelProjectConversion::RemoveFlashFolder(nullptr, "B", 1), 0);

  char* name = CPanelProjectConversion::FormatPageName("Tom's & Jerry's");
  // The ampersands that the apostrophe's own replacement brings in are not replaced a second time.
  EXPECT_STREQ(name, "Tom&apos;s &amp; Jerry&apos;s");
  CProjectConversion::FreeString(name);

  CPanelProjectConversion project;
  project.SetFlashLockProp("lock");
  // An empty value does not clear the property; the earlier one stays.
  project.SetFlashLockProp("");
  EXPECT_STREQ(project.GetFlashLockProp(), "lock");
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  // The result counts characters, not bytes: two characters are written as four bytes, low byte
  // first. An empty text or a null stream gives 0.
  EXPECT_EQ(project.WriteFlashString(f, "Ab"), 2);
  EXPECT_EQ(project.WriteFlashString(f, ""), 0);
  EXPECT_EQ(project.WriteFlashString(nullptr, "Ab"), 0);
  // C streams need a repositioning between writing and reading.
  std::rewind(f);
  unsigned char bytes[8] = {};
  // Asks for more than was written, so getting exactly 4 bytes shows that there is no terminator
  // and that the empty text added nothing.
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, f), 4u);
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4), std::vector<unsigned char>({'A', 0, 'b', 0}));
  std::fclose(f);
}

// ---- packaging -----------------------------------------------------------------

TEST(Packaging, StoresEachFileExactlyAsWrittenWhetherKeptInMemoryOrReadBack) {
  // The info page comes from the framed-file writer (handed over from
  // memory), the load-logic file is read back from disk; one framed file is
  // changed on disk after it was written and must be read back too.
  Fixture f("InfoPanel");
  ASSERT_EQ(f.project.CreateInfoPage(), 4);
  ASSERT_EQ(f.project.CreateLoadLogic(), 1);
  CPANELFileHeader page(&f.project);
  // Sets the kind and the name together, so Open needs no file name below.
  page.SetCompiledFile(1, "Main.qvpage");
  ASSERT_EQ(page.Open(f.dir.file("Demo.qvz").c_str(), nullptr), 1);
  page.WriteRecordHeader();
  page.Write("abcd", 4);
  // Has to follow the last Write, as it goes back to the start of the file to fill in the length;
  // the close after it stores the CRC.
  page.WriteLengthAtStart();
  page.Close(1);
  ASSERT_FALSE(page.HasFailed());
  f.project.AddToFileList("Main.qvpage", 0, 0, 0, 0, 0, 0, 0, 0);
  // The staging files are read now because packaging removes them from the output folder.
  const std::vector<BYTE> info = f.Output("~.LocalInfo.qvpage");
  const std::vector<BYTE> logic = f.Output("~.LoadLogic.ini");
  std::vector<BYTE> changed = f.Output("Main.qvpage");
  // The extra byte makes the file on disk differ in length and content from what the writer
  // produced, so storing the bytes kept in memory would show up below.
  changed.push_back(0x5A);
  qvtest::WriteFileBytes((f.dir.path() / "Demo.pnl" / "Main.qvpage").string(), changed);
  ASSERT_EQ(f.project.PackageOutput(), 1);
  // The package is still the compile's working copy.
  const std::string archive = f.project.PackageArchivePath();
  const auto stored = [&](const std::string& entry) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(qv::zip::ReadEntry(archive, entry, bytes)) << entry;
    return std::vector<BYTE>(bytes.begin(), bytes.end());
  };
  // Entries in file-list order (newest first), each byte for byte; this
  // panel's manifest is added last.
  EXPECT_EQ(EntryNames(archive),
            std::vector<std::string>({"Main.qvpage", "~.LoadLogic.ini", "~.LocalInfo.qvpage", "~.Manifest.dat"}));
  EXPECT_EQ(Hex(stored("~.LocalInfo.qvpage")), Hex(info));
  EXPECT_EQ(Hex(stored("~.LoadLogic.ini")), Hex(logic));
  EXPECT_EQ(Hex(stored("Main.qvpage")), Hex(changed));
  // The content size is what the archive held before the manifest joined it.
  CNvUnZip unzip(nullptr, nullptr);
  ASSERT_TRUE(unzip.Open(archive.c_str()));
  // The manifest is in the archive by now but was not when the size was taken, so its bytes are
  // subtracted here. What remains must be the sum of the three files.
  EXPECT_EQ(f.project.GetArchiveContentSize(),
            unzip.GetTotalSize() - static_cast<long long>(stored("~.Manifest.dat").size()));
  EXPECT_EQ(f.project.GetArchiveContentSize(), static_cast<long long>(info.size() + logic.size() + changed.size()));
  // The staging files went into the package and are gone.
  EXPECT_FALSE(fs::exists(f.dir.path() / "Demo.pnl" / "~.LocalInfo.qvpage"));
}

TEST(FramedFiles, TheRunningCrcIsTheStandardCrc32AtEveryLengthAndSplit) {
  // The lengths run from 0 to 67, so they include an empty input and both multiples of four and
  // eight and the lengths between them.
  std::vector<BYTE> bytes(67);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(i * 37 + 11);
  for (std::size_t length = 0; length <= bytes.size(); ++length) {
    // A split at 0 or at the full length makes one of the two updates empty, which must leave the
    // running value unchanged.
    for (const std::size_t split : {std::size_t{0}, length / 3, length}) {
      // The running value starts with all bits set and is inverted at the end by the caller;
      // zlib's crc32 does both itself, hence the ~ in the comparison. For no bytes, ~0xFFFFFFFF is
      // 0, which is also zlib's answer.
      DWORD crc = CPANELFileHeader::Crc32Update(0xFFFFFFFF, bytes.data(), split);
      crc = CPANELFileHeader::Crc32Update(crc, bytes.data() + split, length - split);
      EXPECT_EQ(~crc, crc32(0L, bytes.data(), static_cast<uInt>(length))) << length << " " << split;
    }
  }
}
