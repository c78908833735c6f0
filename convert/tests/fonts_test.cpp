// Compiled bitmap fonts: font and table files byte for byte against
// hand-made glyphs, the rasteriser's glyphs, the font compile's choice of
// files, and fonts written here read back and drawn by the runtime.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "convtest.h"
#include "fixture.h"
#include "qvconvert/fileheader.h"
#include "qvconvert/textfonts.h"
#include "qvgditesting/testing.h"
#include "qvtest/testsupport.h"
#include "velkordraw/bitmapfont.h"
#include "velkordraw/kindxdraw.h"

namespace fs = std::filesystem;

namespace {

// Passed to each conversion and written by Framed as well, so the time field of a frame is the
// same on every run and whole files can be compared byte for byte.
constexpr std::time_t kCompileTime = 1700000000;

// Bytes in the order the tables give them.
struct Bytes {
  std::vector<BYTE> b;
  // The casts keep only the low 16 bits of v. Returning the object lets a row of fields be written
  // as one chain.
  Bytes& be16(unsigned v) {
    b.push_back(static_cast<BYTE>(v >> 8));
    b.push_back(static_cast<BYTE>(v));
    return *this;
  }
  Bytes& le16(unsigned v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
    return *this;
  }
  // Both halves go through be16, high half first: 0xA0000000 becomes A0 00 00 00. le32 puts the
  // low half first, so 3 becomes 03 00 00 00.
  Bytes& be32(DWORD v) { return be16(v >> 16).be16(v & 0xFFFF); }
  Bytes& le32(DWORD v) { return le16(v & 0xFFFF).le16(v >> 16); }
  Bytes& raw(const std::vector<BYTE>& v) {
    b.insert(b.end(), v.begin(), v.end());
    return *this;
  }
  Bytes& text(const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& zeros(size_t n) {
    b.insert(b.end(), n, 0);
    return *this;
  }
};

class Fonts : public ::testing::Test {
 protected:
  // A fatal failure here, or in the Use it calls, keeps the test body from running, so no test
  // compares glyphs while the fonts are not pinned.
  void SetUp() override {
    ASSERT_TRUE(qv::gdi::testing::PinFonts());
    Use("Generic");
  }
  // Replaces the fixture's conversion, so records registered on the earlier one must not be used
  // afterwards. The panel is set before the new conversion is made. When a test calls this itself,
  // a failing ASSERT leaves only this method and the test goes on.
  void Use(const char* panel) {
    cvtest::UsePanel(panel);
    project = std::make_unique<CPanelProjectConversion>();
    project->SetCompileSink(&sink);
    project->SetCompileTime(kCompileTime);
    project->SetProjectName((dir.path().string() + "/Demo.qvz").c_str());
    ASSERT_EQ(project->SetOutputFilesPath(), 1);
  }
  // The name may carry a subfolder of the package, as in "LegacyFonts/Arial_012_0400_A.qvfon".
  std::vector<BYTE> File(const std::string& name) const { return qvtest::ReadFileBytes(dir.file("Demo.pnl/" + name)); }
  bool Exists(const std::string& name) const { return fs::exists(dir.file("Demo.pnl/" + name)); }
  // Gives paths relative to the package, as a set, so the order of the directory walk does not
  // matter. The Demo.pnl folder has to exist even when nothing was compiled, because the iterator
  // throws on a missing folder.
  std::set<std::string> Written() const {
    std::set<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dir.file("Demo.pnl")))
      if (e.is_regular_file()) out.insert(fs::relative(e.path(), dir.file("Demo.pnl")).string());
    return out;
  }

  // A conversion of its own whose output goes below the folder.
  std::unique_ptr<CPanelProjectConversion> ConversionIn(const std::string& folder) {
    // The folder must be there before the project name points into it. The conversion reports to
    // the same sink as the fixture's own, so errors of both land in one list.
    fs::create_directories(dir.file(folder));
    auto made = std::make_unique<CPanelProjectConversion>();
    made->SetCompileSink(&sink);
    made->SetCompileTime(kCompileTime);
    made->SetProjectName((dir.file(folder) + "/Demo.qvz").c_str());
    // EXPECT instead of ASSERT, because an ASSERT can only be used in a function that returns
    // void.
    EXPECT_EQ(made->SetOutputFilesPath(), 1);
    return made;
  }
  // Every file the font compile wrote below the folder, with its bytes.
  std::map<std::string, std::vector<BYTE>> FilesIn(const std::string& folder) const {
    // Keys are relative to the package, so the maps of two folders are equal exactly when both
    // hold the same file names with the same bytes. A missing or additional file shows up as well
    // as a changed one.
    std::map<std::string, std::vector<BYTE>> files;
    const fs::path output = dir.file(folder + "/Demo.pnl");
    for (auto& e : fs::recursive_directory_iterator(output))
      if (e.is_regular_file())
        files[fs::relative(e.path(), output).string()] = qvtest::ReadFileBytes(e.path().string());
    return files;
  }

  // Members are destroyed in reverse order: the conversion goes first, then the sink it points to,
  // and the folder it writes into last. Keep project declared after the other two.
  qvtest::TempDir dir;
  cvtest::RecordingSink sink;
  std::unique_ptr<CPanelProjectConversion> project;
};

LOGFONTA Face(const char* face, int height, int weight = FW_NORMAL, bool italic = false) {
  // A negative height asks for the character height without internal leading. -16 appears as 012
  // in the compiled names the tests expect.
  return qv::gdi::testing::MakeFont(face, height, weight, italic);
}

// A glyph made by hand: the stored rows lie in a cell of the given height,
// one row per line of bytes.
CCompiledGlyph* HandGlyph(unsigned code, int top, int a, int b, int c, int bytesPerRow,
                          const std::vector<std::vector<BYTE>>& rows, int cellHeight) {
  auto* g = new CCompiledGlyph(nullptr, code, nullptr, 1);
  g->rows = static_cast<unsigned short>(rows.size());
  // A glyph without ink ignores the top argument and takes the cell height, the same rule the
  // rasteriser's glyphs are checked for. 'B' in HandPage passes 0 and gets 12.
  g->topRow = static_cast<unsigned short>(rows.empty() ? cellHeight : top);
  g->a = static_cast<short>(a);
  g->b = static_cast<unsigned short>(b);
  g->c = static_cast<short>(c);
  g->advance = static_cast<short>(a + b + c);
  g->bytesPerRow = bytesPerRow;
  // Equal to bytesPerRow, so the rows lie packed with no padding between them.
  g->stride = bytesPerRow;
  g->plainSize = bytesPerRow * cellHeight;
  // The parentheses zero the buffer, so rows that are not given stay blank. It covers the whole
  // cell, not just the stored rows: 1 x 12 bytes and one more for 'A'.
  g->plainBitmap = new BYTE[static_cast<size_t>(g->plainSize) + 1]();
  // Rows land at their place in the cell: for 'A' with top 4, the bytes F8, 88 and 80 go to
  // offsets 4, 5 and 6. A row may be shorter than bytesPerRow but must not be longer, and top plus
  // the number of rows must stay within the cell.
  for (size_t r = 0; r < rows.size(); ++r)
    std::memcpy(g->plainBitmap + (static_cast<size_t>(top) + r) * bytesPerRow, rows[r].data(), rows[r].size());
  // Counts and widths round up when halved, so an odd last row or column keeps a grey partner. 'A'
  // has 3 rows, top 4 and widths 1, 5, 1, which gives 2 grey rows from grey row 2 and half widths
  // 1, 3, 1. The half advance is their sum, 5, not half of 7.
  if (a || b || c) {
    g->greyRows = static_cast<unsigned short>((g->rows + 1) / 2);
    g->greyTopRow = static_cast<unsigned short>(g->topRow / 2);
    g->halfA = static_cast<unsigned short>((a + 1) / 2);
    g->halfB = static_cast<unsigned short>((b + 1) / 2);
    g->halfC = static_cast<unsigned short>((c + 1) / 2);
    g->halfAdvance = static_cast<unsigned short>(g->halfA + g->halfB + g->halfC);
  }
  return g;
}

// A record of two hand-made glyphs 'A' and 'B' in a 12-pixel cell, laid
// out as the rasteriser lays out a page.
void HandPage(CCompiledFont& f) {
  // Stands in for RasterizeFont in the byte tests, so the expected bytes do not depend on how a
  // face is drawn. Every field the writer puts into the page header is set here or comes from the
  // two glyphs.
  f.cellHeight = 12;
  f.headerHeight = 12;
  f.metrics.tmHeight = 12;
  f.firstChar = 'A';
  f.lastChar = 'B';
  f.widestChar = 8;
  CCompiledGlyph* a = HandGlyph('A', 4, 1, 5, 1, 1, {{0xF8}, {0x88}, {0x80}}, 12);
  CCompiledGlyph* b = HandGlyph('B', 0, 0, 4, 0, 1, {}, 12);
  // The list must run in code order from firstChar to lastChar, since a descriptor carries no code
  // and is found by its position.
  a->next = b;
  f.glyphs = a;
  DWORD offset = 0;
  int widest = 0;
  for (CCompiledGlyph* g = f.glyphs; g; g = g->next) {
    g->offset = offset;
    // Offsets count bitmap bytes only, so the 16 bytes of the descriptor are taken off the record
    // size. 'B' starts at 3 on a plain page and at 4 on an anti-aliased one, where 'A' takes 2
    // rows of 2 bytes.
    offset += static_cast<DWORD>(g->GetRecordSize(f.antiAlias, 0) - 16);
    widest = std::max<int>(widest, g->advance);
  }
  // The cell width is the largest advance, here 7 from 'A', and not the 8 in widestChar. The
  // expected page headers hold 7, or 3 after halving.
  f.cellWidth = static_cast<unsigned short>(widest);
}

// The frame of a font file around its payload.
std::vector<BYTE> Framed(const std::string& name, DWORD payloadLength, const std::vector<BYTE>& payload) {
  // The name is filled with zeros to a multiple of four. The 20 characters of
  // "Arial_012_0400.qvfon" need none, while the 22 of "Arial_012_0400_A.qvfon" make a field of 24.
  const DWORD nameField = static_cast<DWORD>((name.size() + 3) / 4 * 4);
  Bytes f;
  // The first field is the length of the whole file. The fixed fields take 28 bytes, this one
  // included, so a plain hand page gives 28 + 20 + 48 = 96. The checksum field starts as zero and
  // is filled in at the end.
  f.be32(static_cast<DWORD>(28 + nameField + payload.size())).be32(static_cast<DWORD>(kCompileTime)).be32(0);
  // payloadLength is written as given, because on font pages it differs from the number of payload
  // bytes that follow.
  f.be16(3).be16(0).be32(payloadLength).be32(0xA0000000).be32(nameField).text(name).zeros(nameField - name.size());
  f.raw(payload);
  // The checksum runs from byte 12 to the end of the file, so it covers the name and the payload
  // but not the file length, the time or itself. It has to be taken after the payload is appended.
  const uLong crc = crc32(0L, f.b.data() + 12, static_cast<uInt>(f.b.size() - 12));
  f.b[8] = static_cast<BYTE>(crc >> 24);
  f.b[9] = static_cast<BYTE>(crc >> 16);
  f.b[10] = static_cast<BYTE>(crc >> 8);
  f.b[11] = static_cast<BYTE>(crc);
  return f.b;
}

}  // namespace

// ---------------------------------------------------------------------------
// Font files byte for byte

TEST_F(Fonts, APlainPageIsItsHeaderDescriptorsAndRowsBehindTheFrame) {
  LOGFONTA lf = Face("Arial", -16);
  // The 1 after the conversion asks for a single file, which is why the compiled name already ends
  // in .qvfon. Fonts registered with 0 there get a name that PageFileName completes for each page.
  CCompiledFont* f = RegisterTextFont(&lf, project.get(), 1, 0, 0, 0);
  ASSERT_NE(f, nullptr);
  ASSERT_STREQ(f->compiledName, "Arial_012_0400.qvfon");
  HandPage(*f);
  f->WriteFontFiles("Demo", project.get(), 0, 0, 1, 0);

  Bytes payload;
  // The twelve header bytes: the format, 7 as the widest advance, the line height, the first and
  // last code, and a last field that is 0 here and 0x4000 in a table file.
  payload.be16(1).be16(7).be16(12).be16('A').be16('B').be16(0);
  // 'A': 3 rows from row 4, A 1, B 5, C 1, advance 7, bitmap at 0.
  payload.be16(3).be16(4).be16(1).be16(5).be16(1).be16(7).be32(0);
  // 'B': no ink: 0 rows, top row = the cell height; bitmap at 3.
  payload.be16(0).be16(12).be16(0).be16(4).be16(0).be16(4).be32(3);
  payload.raw({0xF8, 0x88, 0x80}).zeros(1);  // 12 + 32 + 3 = 47 -> 48
  // The length in the frame is 35: two descriptors of 16 bytes and 3 bitmap bytes. The 12 header
  // bytes and the padding byte are in the payload but not in that number.
  EXPECT_EQ(File("Arial_012_0400.qvfon"), Framed("Arial_012_0400.qvfon", (16 + 3) + 16, payload.b));
  // Writing the file also enters it in the conversion's file list.
  const CFileEntry* e = project->GetFileList();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "Arial_012_0400.qvfon");
  EXPECT_EQ(sink.Texts(qv::kCompileError), std::vector<std::string>());
}

// Only the header and the descriptors change byte order. Framed is used unchanged, so the frame
// stays most significant byte first, and the bitmap bytes are the same as on the plain page.
TEST_F(Fonts, OnPanelTypes5And14DescriptorsAndFontHeaderAreLeastSignificantByteFirst) {
  Use("Type5");
  LOGFONTA lf = Face("Arial", -16);
  CCompiledFont* f = RegisterTextFont(&lf, project.get(), 1, 0, 0, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->littleEndian, 1);
  HandPage(*f);
  f->WriteFontFiles("Demo", project.get(), 0, 0, 1, 0);
  Bytes payload;
  payload.le16(1).le16(7).le16(12).le16('A').le16('B').le16(0);
  payload.le16(3).le16(4).le16(1).le16(5).le16(1).le16(7).le32(0);
  payload.le16(0).le16(12).le16(0).le16(4).le16(0).le16(4).le32(3);
  payload.raw({0xF8, 0x88, 0x80}).zeros(1);
  EXPECT_EQ(File("Arial_012_0400.qvfon"), Framed("Arial_012_0400.qvfon", 35, payload.b));
}

TEST_F(Fonts, AnAntiAliasedPageHoldsHalvedMetricsAndTwoByTwoGreyLevels) {
  LOGFONTA lf = Face("Arial", -16);
  CCompiledFont* f = RegisterTextFont(&lf, project.get(), 1, 0, 1, 0);
  ASSERT_NE(f, nullptr);
  ASSERT_STREQ(f->compiledName, "Arial_012_0400_A.qvfon");
  HandPage(*f);
  f->WriteFontFiles("Demo", project.get(), 0, 0, 1, 0);
  Bytes payload;
  // Format 2, with cell width and height halved and rounded down: 7 gives 3 and 12 gives 6.
  payload.be16(2).be16(3).be16(6).be16('A').be16('B').be16(0);
  // 'A': 3 rows give 2 grey rows (the last pair with an empty partner),
  // top 4 / 2, half A 1, row width ((5 + 7) / 8) x 4, half C 1, half
  // advance 1 + 3 + 1.
  payload.be16(2).be16(2).be16(1).be16(4).be16(1).be16(5).be32(0);
  // 'B' has no rows but still carries a row width, ((4 + 7) / 8) x 4 = 4, and a half advance of 2.
  // Its top row is half the cell height, and its offset follows the 4 grey bytes of 'A'.
  payload.be16(0).be16(6).be16(0).be16(4).be16(0).be16(2).be32(4);
  // Rows F8/88: blocks 2+1, 2+0, 1+1, 0 -> 0x32, 0x20; row 80 alone: 1,
  // 0, 0, 0 -> 0x10, 0x00.
  payload.raw({0x32, 0x20, 0x10, 0x00});  // 12 + 32 + 4 = 48
  EXPECT_EQ(File("Arial_012_0400_A.qvfon"), Framed("Arial_012_0400_A.qvfon", 20 + 16, payload.b));
}

TEST_F(Fonts, PageFileNamesFollowTheRecordAndTheProject) {
  LOGFONTA lf = Face("Arial", -16);
  CCompiledFont* single = RegisterTextFont(&lf, project.get(), 1, 0, 0, 0);
  LOGFONTA lf2 = Face("Arial", -16, FW_BOLD);
  CCompiledFont* paged = RegisterTextFont(&lf2, project.get(), 0, 0, 0, 0);
  ASSERT_STREQ(paged->compiledName, "Arial_012_0700");
  // A single-file font ignores the page number until language, native font and indirect text are
  // all set as in the two 936 rows; then the page is added behind the full name. A paged font
  // always gets three digits, so page 65 reads _065.
  const struct {
    CCompiledFont* font;
    int page, type3;
    unsigned language;
    int native, indirect;
    const char* name;
  } cases[] = {
      {single, 0, 0, 0, 0, 0, "Arial_012_0400.qvfon"},
      {single, 161, 0, 0, 0, 0, "Arial_012_0400.qvfon"},
      {single, 0, 1, 0, 0, 0, "Arial_012_0400.qvfon3"},
      {single, 161, 0, 936, 1, 1, "Arial_012_0400.qvfon_161.qvfon"},
      {single, 0, 0, 936, 1, 1, "Arial_012_0400.qvfon_000.qvfon"},
      {paged, 0, 0, 0, 0, 0, "Arial_012_0700_000.qvfon"},
      {paged, 65, 0, 0, 0, 0, "Arial_012_0700_065.qvfon"},
      {paged, 161, 0, 0, 0, 0, "Arial_012_0700_161.qvfon"},
      {paged, 161, 1, 0, 0, 0, "Arial_012_0700_161.qvfon3"},
  };
  for (const auto& c : cases) {
    // The conversion keeps these settings between rows, so each row sets all of them, zeros
    // included. Otherwise the paged cases would still run under 936.
    project->SetLanguage(c.language);
    project->SetNativeLangFont(c.native);
    c.font->indirectText = c.indirect;
    EXPECT_EQ(c.font->PageFileName(project.get(), c.page, c.type3), c.name);
  }
}

TEST_F(Fonts, AListedPagesTableNamesTheBasePageAndEachTrailByte) {
  LOGFONTA lf = Face("Arial", -16);
  CCompiledFont* f = RegisterTextFont(&lf, project.get(), 0, 0, 0, 0);
  ASSERT_STREQ(f->compiledName, "Arial_012_0400");
  // Added in descending order on purpose: the table is expected to list page 0x41 (065) before
  // page 0x61 (097) however they were registered.
  f->AddDoubleByteChar(0x61, 0x82);
  f->AddDoubleByteChar(0x41, 0x85);
  f->cellWidth = 9;
  f->headerHeight = 12;
  f->firstChar = 0x82;
  f->lastChar = 0x85;
  f->WriteFontTable("Demo", 0, project.get(), 0, 0);
  // Names are 14 + 10 = 24 characters: no terminating zero.
  const DWORD L = 24;
  Bytes payload;
  // The codes here are the bounds of the second byte, set by hand above. These 12 bytes and the
  // 256 offsets of 4 bytes put the first name at byte 1036.
  payload.be16(1).be16(9).be16(12).be16(0x82).be16(0x85).be16(0x4000);
  // One offset for each possible lead byte, counted from the start of this array, with 0 for a
  // page that does not exist. A name entry takes 4 + 24 = 28 bytes, so the base page is at 0x400,
  // page 0x41 at 0x41C and page 0x61 at 0x438.
  for (int t = 0; t < 256; ++t) {
    if (t == 0)
      payload.be32(0x400);
    else if (t == 0x41)
      payload.be32(0x400 + (L + 4));
    else if (t == 0x61)
      payload.be32(0x400 + 2 * (L + 4));
    else
      payload.be32(0);
  }
  for (const char* n : {"Arial_012_0400_000.qvfon", "Arial_012_0400_065.qvfon", "Arial_012_0400_097.qvfon"})
    payload.be32(L).text(n);
  // Unlike a font page, a table states its full payload length, header included: 28 x 3 + 1036 =
  // 1120.
  std::vector<BYTE> want = Framed("Arial_012_0400_Table.qvfon", (L + 4) * 3 + 1036, payload.b);
  EXPECT_EQ(File("Arial_012_0400_Table.qvfon"), want);
}

TEST_F(Fonts, ACodePageTableOf936HasNinetyFourPagesAndRoomForTwoMoreNames) {
  LOGFONTA lf = Face("Arial", -16);
  CCompiledFont* f = RegisterTextFont(&lf, project.get(), 0, 1, 0, 0);
  f->WriteFontTable("Demo", 936, project.get(), 1, 0);
  const auto file = File("Arial_012_0400_Table.qvfon");
  const auto frame = cvtest::ParseFrame(file);
  ASSERT_TRUE(frame);
  const DWORD L = 24;
  // The base page, the 94 pages 161 to 254 and two unused entries make 97 names of 28 bytes, so
  // the payload is 2716 + 1036 = 3752 bytes.
  EXPECT_EQ(frame->payloadLength, (L + 4) * 97 + 1036);
  EXPECT_EQ(frame->storedCrc, frame->computedCrc);
  const BYTE* p = frame->payload.data();
  ASSERT_EQ(frame->payload.size(), (L + 4) * 97 + 1036);
  EXPECT_EQ(cvtest::BE16(p + 10), 0x4000);
  for (int t = 0; t < 256; ++t) {
    DWORD want = 0;
    if (t == 0) want = 0x400;
    // Page 161 takes the second name, at 0x400 + 28, and page 254 the last one in use, at 0x400 +
    // 94 x 28 = 3656.
    if (t >= 161 && t <= 254) want = 0x400 + (L + 4) * static_cast<DWORD>(t - 160);
    EXPECT_EQ(cvtest::BE32(p + 12 + 4 * t), want) << t;
  }
  const BYTE* names = p + 1036;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(names + 4), L), "Arial_012_0400_000.qvfon");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(names + 94 * (L + 4) + 4), L), "Arial_012_0400_254.qvfon");
  // The two spare entries are zero throughout, length fields included.
  for (size_t i = 95 * (L + 4); i < 97 * (L + 4); ++i) EXPECT_EQ(names[i], 0) << i;
}

TEST_F(Fonts, AFontFileWhoseNameWouldLeaveThePackageFailsTheCompileNamingIt) {
  LOGFONTA lf = Face("../evil", -16);
  CCompiledFont* f = RegisterTextFont(&lf, project.get(), 1, 0, 0, 0);
  HandPage(*f);
  f->WriteFontFiles("Demo", project.get(), 0, 0, 1, 0);
  // Exactly one error is expected, and it quotes the whole file name, not just the face.
  EXPECT_EQ(sink.Texts(qv::kCompileError),
            std::vector<std::string>({"The font file \"../evil_012_0400.qvfon\" cannot go into the package: its name "
                                      "is not a plain name inside the package."}));
  // Seen from Demo.pnl, "../" leads to the temporary folder itself, so that is where the file
  // would have appeared.
  EXPECT_FALSE(fs::exists(dir.file("evil_012_0400.qvfon")));
}

// ---------------------------------------------------------------------------
// The rasteriser

TEST_F(Fonts, TheSingleBytePageHoldsEveryCodeOfTheFontTrimmedToItsInk) {
  LOGFONTA lf = Face("Arial", -16);
  CCompiledFont* f = RegisterTextFont(&lf, project.get(), 1, 0, 0, 0);
  // Called directly instead of through the compile, so the glyphs are still there to be examined.
  f->RasterizeFont(project.get(), 0, 0, 1, nullptr, 0);
  int count = 0;
  // Codes must rise by one without a gap, because the code of a descriptor follows from its
  // position after firstChar.
  unsigned expected = f->firstChar;
  int widest = 0;
  DWORD offset = 0;
  for (const CCompiledGlyph* g = f->glyphs; g; g = g->next, ++count, ++expected) {
    EXPECT_EQ(g->code, expected);
    EXPECT_EQ(g->offset, offset);
    // Blank glyphs add nothing, so the glyph after one starts at the same offset.
    offset += static_cast<DWORD>(g->rows * g->bytesPerRow);
    widest = std::max<int>(widest, g->advance);
    if (g->rows == 0) {
      EXPECT_EQ(g->topRow, f->cellHeight) << g->code;
      continue;
    }
    // An even top row keeps the 2 x 2 grey blocks aligned with the cell: topRow / 2 is then exact
    // and the stored rows pair up the same way in every glyph.
    EXPECT_EQ(g->topRow % 2, 0) << g->code;
    EXPECT_LE(g->topRow + g->rows, f->cellHeight) << g->code;
    // The stored rows begin (with the row before an odd first row) and end
    // with ink.
    std::vector<BYTE> rows(static_cast<size_t>(g->rows * g->bytesPerRow));
    ASSERT_EQ(g->CopyBitmap(rows.data(), static_cast<int>(rows.size())), static_cast<int>(rows.size()));
    // A buffer one byte short takes what fits and nothing past it.
    std::vector<BYTE> shorter(rows.size(), 0xEE);
    // The return value is the number of bytes copied. The last byte keeps its 0xEE filling, which
    // shows that the given size was respected.
    EXPECT_EQ(g->CopyBitmap(shorter.data(), static_cast<int>(rows.size()) - 1), static_cast<int>(rows.size()) - 1);
    EXPECT_EQ(shorter.back(), 0xEE) << g->code;
    auto inked = [&](int r) {
      return std::any_of(rows.begin() + r * g->bytesPerRow, rows.begin() + (r + 1) * g->bytesPerRow,
                         [](BYTE v) { return v != 0; });
    };
    // Row 0 may be blank when the ink starts on an odd row. With ink from row 5, storage starts at
    // row 4 and the first ink is in stored row 1.
    EXPECT_TRUE(inked(0) || (g->rows > 1 && inked(1))) << g->code;
    EXPECT_TRUE(inked(g->rows - 1)) << g->code;
  }
  EXPECT_EQ(count, f->lastChar - f->firstChar + 1);
  EXPECT_EQ(f->cellWidth, widest);
  EXPECT_EQ(f->widestCell, widest);
  f->FreeGlyphs();
  EXPECT_EQ(f->glyphs, nullptr);
}

TEST_F(Fonts, ListedLeadBytesFillTheGapsWithEmptyGlyphs) {
  LOGFONTA lf = Face("Arial", -16);
  CCompiledFont* f = RegisterTextFont(&lf, project.get(), 0, 0, 0, 0);
  f->AddDoubleByteChar(0x41, 0x85);
  f->AddDoubleByteChar(0x41, 0x82);
  // The registered sets are passed here, where a single-byte page passes a null pointer and 1
  // before it.
  f->RasterizeFont(project.get(), 0, 0, 0, f->leadByteSets, 0);
  std::vector<unsigned> codes;
  for (const CCompiledGlyph* g = f->glyphs; g; g = g->next) codes.push_back(g->code);
  // Two characters were added, highest first, yet four glyphs come out in ascending order: the
  // page covers everything from 0x82 to 0x85. The lead byte is the high byte of the code.
  EXPECT_EQ(codes, std::vector<unsigned>({0x4182, 0x4183, 0x4184, 0x4185}));
  for (const CCompiledGlyph* g = f->glyphs; g; g = g->next) {
    if (g->code == 0x4183 || g->code == 0x4184) {
      // The codes in the gap keep their place in the list, so positions still match codes, but
      // they own no bitmap.
      EXPECT_EQ(g->plainBitmap, nullptr);
    }
  }
}

TEST_F(Fonts, GlyphRowsAreTrimmedToTheInkWithAnEvenFirstRow) {
  LOGFONTA lf = Face("Arial", -16);
  CCompiledFont f(&lf, 1, 0, 0, project->TextFonts());
  f.cellHeight = 10;
  struct Case {
    std::vector<int> inkRows;
    int top, rows;
  } cases[] = {{{0}, 0, 1}, {{}, 10, 0}, {{5, 6}, 4, 3}, {{3, 9}, 2, 8}};
  // With ink in rows 5 and 6, the odd start moves up to 4 and 3 rows remain. With ink in 3 and 9,
  // rows 2 to 9 make 8, the blank ones between included. Without ink the top row is the cell
  // height, 10, and no rows are kept.
  for (const Case& c : cases) {
    CCompiledGlyph g(nullptr, 'x', nullptr, 1);
    g.bytesPerRow = 1;
    // The stride differs from the row width here, so ink goes in at r * 2 and a trim that stepped
    // by bytesPerRow would find it in the wrong rows.
    g.stride = 2;
    g.plainSize = 20;
    g.plainBitmap = new BYTE[21]();
    for (int r : c.inkRows) g.plainBitmap[r * 2] = 0x10;
    g.TrimRows(&f, 0);
    EXPECT_EQ(g.topRow, c.top);
    EXPECT_EQ(g.rows, c.rows);
  }
}

// ---------------------------------------------------------------------------
// The font compile

// Each conversion keeps the fonts of its own texts: one that registers
// while another is open neither joins nor empties the other's list, and
// each writes the font files it writes alone, byte for byte.
TEST_F(Fonts, EachConversionCompilesTheFontsOfItsOwnTexts) {
  struct Font {
    LOGFONTA font;
    int singleFile;
  };
  // Arial at -16 is in both lists, so the two conversions write a file of the same name and a
  // shared record would be noticed.
  const std::vector<Font> mine = {{Face("Arial", -16), 1}, {Face("Arial", -16, FW_BOLD), 0}, {Face("Arial", -12), 1}};
  const std::vector<Font> theirs = {{Face("Courier New", -20), 1}, {Face("Arial", -16), 1}};
  auto add = [](CPanelProjectConversion& to, const Font& f) {
    // Registration takes a pointer to a font that is not const, so it gets a copy and the lists
    // stay as they are for the later runs.
    LOGFONTA font = f.font;
    CCompiledFont* record = RegisterTextFont(&font, &to, f.singleFile, 0, 0, 0);
    if (record && !f.singleFile) record->AddDoubleByteChar(0x41, 0x82);
    return record;
  };
  // This run has no other conversion with fonts beside it and gives the reference output for
  // "together".
  std::unique_ptr<CPanelProjectConversion> alone = ConversionIn("alone");
  for (const Font& f : mine) ASSERT_NE(add(*alone, f), nullptr);
  CompileTextFonts("Demo", alone.get());
  std::unique_ptr<CPanelProjectConversion> other = ConversionIn("other");
  std::unique_ptr<CPanelProjectConversion> together = ConversionIn("together");
  // In turns: each of theirs between two of mine.
  for (size_t i = 0; i < mine.size(); ++i) {
    CCompiledFont* record = add(*together, mine[i]);
    ASSERT_NE(record, nullptr);
    // Indexes start at 0 in each conversion. One counter for both would already give the other's
    // first font a 1.
    EXPECT_EQ(record->index, static_cast<int>(i));
    if (i < theirs.size()) {
      record = add(*other, theirs[i]);
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->index, static_cast<int>(i));
    }
  }
  // The other conversion still holds its two uncompiled fonts at this point, so emptying this list
  // must not touch that one.
  CompileTextFonts("Demo", together.get());
  EXPECT_EQ(together->TextFonts().Head(), nullptr);
  EXPECT_EQ(FilesIn("together"), FilesIn("alone"));
  // The other's list is whole and compiles alone as well.
  int listed = 0;
  for (const CCompiledFont* f = other->TextFonts().Head(); f; f = f->next) ++listed;
  EXPECT_EQ(listed, 2);
  CompileTextFonts("Demo", other.get());
  std::unique_ptr<CPanelProjectConversion> otherAlone = ConversionIn("otherAlone");
  for (const Font& f : theirs) ASSERT_NE(add(*otherAlone, f), nullptr);
  CompileTextFonts("Demo", otherAlone.get());
  EXPECT_EQ(FilesIn("other"), FilesIn("otherAlone"));
  EXPECT_EQ(FilesIn("other").count("Arial_009_0700_Table.qvfon"), 0u);
  // A missing font or a missing conversion gives a null record.
  EXPECT_EQ(RegisterTextFont(nullptr, other.get(), 1, 0, 0, 0), nullptr);
  LOGFONTA font = Face("Arial", -16);
  EXPECT_EQ(RegisterTextFont(&font, nullptr, 1, 0, 0, 0), nullptr);
}

TEST_F(Fonts, TheCompileWritesEveryRegisteredFontAndEmptiesTheList) {
  LOGFONTA lf = Face("Arial", -16);
  ASSERT_NE(RegisterTextFont(&lf, project.get(), 1, 0, 0, 0), nullptr);
  LOGFONTA bold = Face("Arial", -16, FW_BOLD);
  CCompiledFont* listed = RegisterTextFont(&bold, project.get(), 0, 0, 0, 0);
  listed->AddDoubleByteChar(0x41, 0x82);
  listed->AddDoubleByteChar(0x61, 0x82);
  CompileTextFonts("Demo", project.get());
  EXPECT_EQ(project->TextFonts().Head(), nullptr);
  // The lookup by index must forget the fonts together with the list.
  EXPECT_EQ(project->TextFonts().FindByIndex(0), nullptr);
  EXPECT_EQ(Written(),
            std::set<std::string>({"Arial_012_0400.qvfon", "Arial_012_0700_000.qvfon", "Arial_012_0700_065.qvfon",
                                   "Arial_012_0700_097.qvfon", "Arial_012_0700_Table.qvfon"}));
  for (const std::string& n : Written()) {
    std::string why;
    const auto frame = cvtest::ParseFrame(File(n), &why);
    ASSERT_TRUE(frame) << n << ": " << why;
    EXPECT_EQ(frame->storedCrc, frame->computedCrc) << n;
    // The frame repeats the plain file name it is stored under.
    EXPECT_EQ(frame->name, n);
  }
  // A listed page holds the lead bytes from the lowest to the highest.
  const auto page = cvtest::ParseFrame(File("Arial_012_0700_065.qvfon"));
  // Bytes 6 and 8 of the payload are the first and last code. Only 0x82 was added under 0x41, so
  // both are the same.
  EXPECT_EQ(cvtest::BE16(page->payload.data() + 6), 0x82);
  EXPECT_EQ(cvtest::BE16(page->payload.data() + 8), 0x82);
  // One single file, the base page, two lead-byte pages and the table.
  EXPECT_EQ(project->GetFileCount(), 5);
  EXPECT_EQ(sink.Texts(qv::kCompileError), std::vector<std::string>());
}

TEST_F(Fonts, AnEmptyListCompilesNothing) {
  CompileTextFonts("Demo", project.get());
  // The package folder is there but stays empty; not even a table is written.
  EXPECT_EQ(Written(), std::set<std::string>());
  EXPECT_EQ(project->GetFileCount(), 0);
}

TEST_F(Fonts, AtFontScale18AnAntiAliasedFontGetsItsLegacyAndType3Files) {
  Use("BigFonts");
  LOGFONTA lf = Face("Arial", -16);
  ASSERT_NE(RegisterTextFont(&lf, project.get(), 1, 0, 1, 0), nullptr);
  CompileTextFonts("Demo", project.get());
  // Nothing is written at the top level of the package: the one font yields only the files in the
  // two subfolders.
  EXPECT_EQ(Written(),
            std::set<std::string>({"LegacyFonts/Arial_012_0400_A.qvfon", "Type3Fonts/Arial_012_0400_A.qvfon3"}));
  const auto frame = cvtest::ParseFrame(File("Type3Fonts/Arial_012_0400_A.qvfon3"));
  ASSERT_TRUE(frame);
  EXPECT_EQ(cvtest::BE16(frame->payload.data()), 3);
  // Each Type-3 glyph's bitmap is its inked smoothed rows, two pixels a
  // byte: the offsets step by rows x 2 x bytes per row of the plain page.
  const BYTE* p = frame->payload.data();
  const int first = cvtest::BE16(p + 6), last = cvtest::BE16(p + 8);
  DWORD expect = 0;
  bool inked = false;
  // Descriptors start behind the 12 header bytes and take 16 each. The last code counts, so there
  // are last - first + 1 of them.
  for (int i = 0; i <= last - first; ++i) {
    const BYTE* d = p + 12 + 16 * i;
    EXPECT_EQ(cvtest::BE32(d + 12), expect) << i;
    // The field at byte 6 is the row width in pixels, and two pixels share a byte. A glyph of 10
    // rows and width 8 would move the next offset on by 40.
    expect += static_cast<DWORD>(cvtest::BE16(d) * (cvtest::BE16(d + 6) / 2));
    if (cvtest::BE16(d) > 0) inked = true;
  }
  // Without this check a page of blank glyphs would pass, since all its offsets would be 0.
  EXPECT_TRUE(inked);
  const auto legacy = cvtest::ParseFrame(File("LegacyFonts/Arial_012_0400_A.qvfon"));
  ASSERT_TRUE(legacy);
  EXPECT_EQ(cvtest::BE16(legacy->payload.data()), 2);
}

TEST_F(Fonts, APrebuiltFontInTheOneTimeFolderIsCopiedInsteadOfRasterised) {
  // The one-time folder of this panel comes from the device database; a
  // record copies from any folder it is given.
  qvtest::TempDir oneTime;
  LOGFONTA lf = Face("Arial", -16);
  CCompiledFont* f = RegisterTextFont(&lf, project.get(), 1, 0, 0, 0);
  // Four bytes that are no font file, so finding them in the package can only mean a copy.
  qvtest::WriteFileBytes(oneTime.file("Arial_012_0400.qvfon"), {1, 2, 3, 4});
  // 0 means the file was copied. The two calls further down, with a 2 in place of the first 1 and
  // without a folder, return 1.
  EXPECT_EQ(f->CopyPrebuiltFontFile(oneTime.path().string().c_str(), project.get(), 0, 1, 1), 0);
  EXPECT_EQ(File("Arial_012_0400.qvfon"), std::vector<BYTE>({1, 2, 3, 4}));
  EXPECT_EQ(f->prebuilt, 1);
  EXPECT_EQ(f->CopyPrebuiltFontFile(oneTime.path().string().c_str(), project.get(), 0, 2, 1), 1);
  EXPECT_EQ(f->CopyPrebuiltFontFile(nullptr, project.get(), 0, 1, 1), 1);
  // A listed-pages folder with exactly the wanted files is copied whole.
  LOGFONTA bold = Face("Arial", -16, FW_BOLD);
  CCompiledFont* listed = RegisterTextFont(&bold, project.get(), 0, 0, 0, 0);
  listed->AddDoubleByteChar(0x41, 0x82);
  fs::create_directories(oneTime.file("Arial_012_0700"));
  for (const char* n : {"Arial_012_0700_000.qvfon", "Arial_012_0700_065.qvfon", "Arial_012_0700_Table.qvfon",
                        "Arial_012_0700_066.qvfon"})
    qvtest::WriteFileBytes(oneTime.file(std::string("Arial_012_0700/") + n), {9});
  // Page 066 belongs to lead byte 0x42, which was never added. The folder holds four files, but
  // only the base page, page 065 and the table are wanted, and the call reports those 3.
  EXPECT_EQ(listed->IsWantedPrebuiltFile("Arial_012_0700_066.qvfon"), 0);
  EXPECT_EQ(listed->CopyPrebuiltFontFolder(oneTime.path().string().c_str(), 1, project.get(), 3), 3);
  EXPECT_FALSE(Exists("Arial_012_0700_066.qvfon"));
  EXPECT_TRUE(Exists("Arial_012_0700_065.qvfon"));
}

// ---------------------------------------------------------------------------
// Read back by the runtime

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// A COLORREF keeps blue in its highest colour byte, so this is 0xFF0000, the same value the text
// object below gets as its colour.
constexpr COLORREF kInk = RGB(0, 0, 255);

}  // namespace

TEST_F(Fonts, TheRuntimeDrawsACompiledFontAsTheTextLayerDrawsTheFace) {
  LOGFONTA lf = Face("Arial", -16);
  // Taken before registration, which gets lf through a pointer that is not const, so the reference
  // text is drawn with the font exactly as asked for.
  const LOGFONTA asked = lf;
  ASSERT_NE(RegisterTextFont(&lf, project.get(), 1, 0, 0, 0), nullptr);
  CompileTextFonts("Demo", project.get());
  const std::string fontName = "Arial_012_0400.qvfon";
  ASSERT_TRUE(Exists(fontName));

  const std::string text = "Hello, qvfon! (gjpqy) 0123";
  const int w = 300, h = 40;
  drawtest::LoadedProject loaded(
      drawtest::Page{}, std::vector<std::function<void(dltest::Dl&)>>{[&](dltest::Dl& d) {
        drawtest::Border(
            d, dltest::Generic{.left = 0, .top = 0, .right = w, .bottom = h, .shape = 0, .style = 0},
            dltest::Appear{.face = kWhite,
                           .faceFlag = 0,
                           .frame = 0,
                           .style = 0,
                           .frameB = 0,
                           .frameFlag = 0,
                           .depth = 0,
                           .contrast = 0,
                           .frameContrast = 0,
                           .frameStyle = 0},
            dltest::Text{.text = text, .colour = 0xFF0000, .justification = 0, .limited = 1, .bitmapFont = fontName});
      }});
  // The object names its font only by file name, so the file has to be loaded before the object
  // draws.
  loaded.Data().LoadFontFile(fontName, dir.file("Demo.pnl"));
  drawtest::Canvas canvas(w + 8, h + 8);
  CBorderXDraw draw(loaded.Object(0), loaded.State(0), 0);
  draw.SetPosition(RECT{0, 0, w, h});
  draw.Draw(canvas.dib());

  // The text layer's own drawing of the face: the line starts three pixels
  // inside the area and a glyph's points show one pixel left of and above
  // themselves, so the text stands at (2, 2).
  drawtest::Canvas expected(w + 8, h + 8);
  HFONT font = CreateFontIndirectA(&asked);
  HGDIOBJ old = SelectObject(expected.dc(), font);
  SetTextColor(expected.dc(), kInk);
  SetBkMode(expected.dc(), TRANSPARENT);
  TextOutA(expected.dc(), 2, 2, text.c_str(), static_cast<int>(text.size()));
  // The old font goes back first, because a font must not be deleted while it is selected into a
  // device context.
  SelectObject(expected.dc(), old);
  DeleteObject(font);

  const std::map<COLORREF, char> legend{{kWhite, '.'}, {kInk, '#'}};
  const RECT all{0, 0, w, h};
  const std::string got = canvas.Picture(legend, all);
  // Two blank pictures would be equal too, so some ink is demanded before the comparison.
  EXPECT_NE(got.find('#'), std::string::npos);
  EXPECT_EQ(got, expected.Picture(legend, all));
}

TEST_F(Fonts, TheRuntimeReadsTheGreyGlyphsOfAnAntiAliasedPage) {
  LOGFONTA lf = Face("Arial", -16);
  CCompiledFont* f = RegisterTextFont(&lf, project.get(), 1, 0, 1, 0);
  f->RasterizeFont(project.get(), 0, 0, 1, nullptr, 0);
  // The grey levels the runtime reads are the writer's 2 x 2 blocks.
  std::vector<std::vector<BYTE>> grey;
  // These pointers are used again after the file is written, so the glyph list must not be freed
  // before the end of the test.
  std::vector<const CCompiledGlyph*> glyphs;
  for (const CCompiledGlyph* g = f->glyphs; g; g = g->next) {
    // The additional byte keeps both buffers from being empty for a blank glyph.
    std::vector<BYTE> plain(static_cast<size_t>(g->PlainBytes()) + 1), out(static_cast<size_t>(g->GreyBytes()) + 1);
    g->CopyBitmap(plain.data(), static_cast<int>(plain.size()));
    // Cut to the number of bytes the downsampling reports, so the later comparison covers just the
    // grey data of this glyph.
    out.resize(static_cast<size_t>(g->DownsampleToGrey(plain.data(), out.data(), static_cast<int>(out.size()))));
    grey.push_back(out);
    glyphs.push_back(g);
  }
  f->WriteFontFiles("Demo", project.get(), 0, 0, 1, 0);
  const auto file = File(f->compiledName);
  const auto frame = cvtest::ParseFrame(file);
  ASSERT_TRUE(frame);
  velkordraw::qvfon::Font font;
  ASSERT_TRUE(font.Parse(frame->payload.data(), frame->payload.size()));
  EXPECT_FALSE(font.OneBit());
  EXPECT_EQ(font.LineHeight(), f->headerHeight / 2);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const auto g = font.GlyphOf(static_cast<int>(glyphs[i]->code));
    EXPECT_EQ(g.rows, (glyphs[i]->rows + 1) / 2);
    // A byte of the plain row holds 8 pixels, which halving turns into 4, so 2 bytes per row give
    // a grey width of 8.
    EXPECT_EQ(g.width, glyphs[i]->bytesPerRow * 4);
    // A blank glyph has no image to compare; its row count and width were still checked.
    if (g.rows == 0) continue;
    ASSERT_NE(g.image, nullptr) << i;
    EXPECT_EQ(std::vector<BYTE>(g.image, g.image + grey[i].size()), grey[i]) << i;
  }
}
