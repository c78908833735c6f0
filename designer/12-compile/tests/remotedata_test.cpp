// The handheld-remote data file: its blocks read back frame by frame with
// their load pages and checksums, the fixed images, the key-code numbers
// and both code-record encoders, and records that do not fit the remote.
#include <gtest/gtest.h>

#include <cstring>

#include "qvcompile/remotedata.h"
#include "qvdocument/prjdata.h"

using namespace qv::remote;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Exercises the writer of the remote's data file by comparing bytes at fixed offsets. Default
// gives a record to start from, a test changes the fields it is about, BuildRemoteDataFile turns
// the record into bytes, and ReadBlocks cuts those bytes back into Blocks while checking their
// frames. The blocks come in a fixed order that the tests index by: 0 the general data, 1 the
// favourites, 2 to 21 the macro blocks by group, and the learn blocks from 22. The remaining tests
// call the encoders, the block classes, the record check and the project conversion directly.
struct Block {
  unsigned page, pages;
  Bytes bytes;
};

// The blocks after the magic, each checked against its frame and checksum.
std::vector<Block> ReadBlocks(const Bytes& file) {
  std::vector<Block> out;
  const std::string magic = "ZDL500 DataFile v1.00";
  EXPECT_EQ(std::string(file.begin(), file.begin() + static_cast<long>(magic.size())), magic);
  std::size_t at = magic.size();
  // A frame header is two bytes, the load page and the length in pages of 4096 bytes. A single
  // byte left at the end stops the loop and is then reported by the size comparison after it.
  while (at + 2 <= file.size()) {
    Block b;
    b.page = file[at];
    b.pages = file[at + 1];
    at += 2;
    const std::size_t n = static_cast<std::size_t>(b.pages) * 4096;
    // The expectation does not end the function, so the break after it is what keeps the copy
    // below inside the file when a block is cut short.
    EXPECT_LE(at + n, file.size());
    if (at + n > file.size()) break;
    b.bytes.assign(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + n));
    at += n;
    EXPECT_EQ(b.bytes[2], b.page);
    // The sum starts at 0x0852 and covers the block from byte 2, the repeated page number, to its
    // end. Bytes 0 and 1 hold the result, high byte first, and so stay out of it.
    unsigned sum = 0x0852;
    for (std::size_t i = 2; i < b.bytes.size(); ++i) sum = (sum + b.bytes[i]) & 0xFFFF;
    EXPECT_EQ(b.bytes[0], sum >> 8);
    EXPECT_EQ(b.bytes[1], sum & 0xFF);
    out.push_back(std::move(b));
  }
  EXPECT_EQ(at, file.size());
  return out;
}

RemoteData Default() {
  RemoteData d;
  d.FavPageCount = 1;
  InitRemoteData(d);
  return d;
}

}  // namespace

TEST(RemoteDataFile, DefaultRecordGivesFortyThreeFramedBlocks) {
  const Bytes file = BuildRemoteDataFile(Default());
  // 21 bytes of magic, 43 headers of two bytes, and 87 pages of 4096 bytes: 2 for the first block,
  // 3 for the favourites, 20 times 2 for the macros and 21 times 2 for the learn blocks.
  EXPECT_EQ(file.size(), 21u + 86u + 356352u);
  const std::vector<Block> blocks = ReadBlocks(file);
  ASSERT_EQ(blocks.size(), 43u);
  EXPECT_EQ(blocks[0].page, 0x0Au);
  EXPECT_EQ(blocks[1].page, 0x0Cu);
  EXPECT_EQ(blocks[1].pages, 3u);
  // Macro block of group 0 at 0x28000 + 0x2000 * 5; learn blocks from 0x52000.
  EXPECT_EQ(blocks[2].page, 0x32u);
  // Learn blocks are two pages apart, so the 21st lies at 0x52 + 2 * 20 = 0x7A.
  EXPECT_EQ(blocks[22].page, 0x52u);
  EXPECT_EQ(blocks[42].page, 0x7Au);
  const Bytes& c = blocks[0].bytes;
  // Page counts of the groups, one byte for each of the twenty remote slots; the default groups
  // have no pages.
  for (int i = 2048; i < 2068; ++i) EXPECT_EQ(c[static_cast<std::size_t>(i)], 0) << i;
  EXPECT_EQ(c[2068], 2);
  EXPECT_EQ(std::string(c.begin() + 323, c.begin() + 330), "PWR_ON ");
  // Fifty characters, which are ten labels of five with the left and right label of a row side by
  // side, then a zero.
  EXPECT_EQ(std::string(c.begin() + 1856, c.begin() + 1906), "ALL   PROG                                    EXIT");
  EXPECT_EQ(c[1906], 0);
  EXPECT_EQ(c[7888], 0x80);
  EXPECT_EQ(c[7889], 0x40);
  EXPECT_EQ(Bytes(c.begin() + 3, c.begin() + 7), (Bytes{0x20, 0x00, 0x28, 0x00}));
  EXPECT_EQ(c[45], 0x8F);
  EXPECT_EQ(Bytes(c.begin() + 51, c.begin() + 56), (Bytes{1, 1, 1, 1, 1}));
  // No jumps: every macro slot stays 0xFF.
  for (std::size_t i = 3; i < 3 + 190 * 42; ++i) ASSERT_EQ(blocks[2].bytes[i], 0xFF) << i;
  // Radio code records in the learn blocks.
  EXPECT_EQ(blocks[42].bytes[3], 6);
}

TEST(RemoteDataFile, GroupsLabelsJumpsAndFavouritesLandInTheirSlots) {
  RemoteData d = Default();
  WriteFixedField(d.Groups[3].Name, "TV", false);
  d.Groups[3].PageCount = 2;
  WriteFixedField(d.Groups[3].Labels[0], "Power", false);
  std::strcpy(d.Groups[3].Labels[1], "Toolo");  // cut to five characters below anyway
  d.Groups[3].Jumps[36] = KeyJump{20, 0};
  d.Groups[3].Jumps[41] = KeyJump{3, 1};
  d.Favorites[0] = RemoteFavorite{{'N', 'e', 'w', 's', ' ', 0, 0, 0}, 20, 1};
  const std::vector<Block> blocks = ReadBlocks(BuildRemoteDataFile(d));
  const Bytes& c = blocks[0].bytes;
  // SwapHalves(3) is 8, so the page count of group 3 is at index 8 and not 3.
  EXPECT_EQ(c[2048 + 8], 2);
  // 6099 is 30 bytes past 2069 + 20 * 200, the end of the label tables; six names of five
  // characters fit in between.
  EXPECT_EQ(std::string(c.begin() + 6099, c.begin() + 6104), "TV   ");
  // Each slot has 40 labels of five bytes, 200 in all, so slot 8 starts 1600 bytes into the
  // tables.
  EXPECT_EQ(std::string(c.begin() + 2069 + 1600, c.begin() + 2069 + 1605), "Power");
  // Label 1 is ten bytes after label 0, not five: the record counts down a column, while the file
  // stores row by row, left label then right label.
  EXPECT_EQ(std::string(c.begin() + 2069 + 1610, c.begin() + 2069 + 1615), "Toolo");
  // Group 3 is in remote slot 8: its macro block is the fourth macro block
  // of the file, at 0x28000 + 0x2000 * 8.
  const Bytes& m = blocks[2 + 3].bytes;
  EXPECT_EQ(blocks[2 + 3].page, 0x38u);
  // Key 36 uses macro slot 7. The entry is the group's own slot 8 with the top bit set,
  // KeyNumber(36) + 2 = 41, the target 20 with the top bit set (0x94), and 0xA0 plus page 0.
  EXPECT_EQ(Bytes(m.begin() + 3 + 190 * 7, m.begin() + 3 + 190 * 7 + 4), (Bytes{8 | 0x80, 41, 0x94, 0xA0}));
  // Key 41 uses macro slot 2, with 34 + 2 = 36 as its number. Its target, group 3, is also written
  // as remote slot 8, while target 20 above goes in unswapped.
  EXPECT_EQ(Bytes(m.begin() + 3 + 190 * 2, m.begin() + 3 + 190 * 2 + 4), (Bytes{8 | 0x80, 36, 8 | 0x80, 0xA1}));
  const Bytes& f = blocks[1].bytes;
  EXPECT_EQ(std::string(f.begin() + 4, f.begin() + 9), "News ");
  // Favourite 0 is at index SwapHalves(0) = 5. Its target bytes follow the rule of the group keys:
  // 20 | 0x80 is 0x94, and 0xA0 plus page 1 is 0xA1.
  EXPECT_EQ(f[256 + 190 * 5], 0x94);
  EXPECT_EQ(f[257 + 190 * 5], 0xA1);
  // 14 is the remote slot of the favourites group 19, by SwapHalves(19).
  EXPECT_EQ(f[254 + 190 * 5], (14 | 0x80));
  EXPECT_EQ(f[255 + 190 * 5], 5);
}

TEST(RemoteFields, FixedFieldsAreFiveAlignedCharactersAndAZeroWithinTheirField) {
  struct Case {
    const char* text;
    bool right;
    const char* want;  // the six bytes, the last one zero
  };
  const Case cases[] = {
      {"TV", false, "TV   "},     {"TV", true, "   TV"}, {"Power", false, "Power"},
      {"Toolong", true, "Toolo"}, {"", false, "     "},  {nullptr, true, "     "},
  };
  for (const Case& c : cases) {
    char field[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    WriteFixedField(field, c.text, c.right);
    // Building the string with a length of 6 compares the closing zero as well; a plain C string
    // comparison would stop before it.
    EXPECT_EQ(std::string(field, 6), std::string(c.want, 5) + '\0') << (c.text ? c.text : "(null)");
    EXPECT_EQ(field[6], 'x');  // nothing past the zero
  }
  // A field too small for five characters and a zero is left as it is.
  char small[5] = {'a', 'b', 'c', 'd', 'e'};
  WriteFixedField(small, sizeof small, "TV", false);
  EXPECT_EQ(std::string(small, 5), "abcde");
}

TEST(RemoteDataFile, InfraredRemotesHoldInfraredRecords) {
  RemoteData d = Default();
  d.IdWord = 0x8001;
  d.RfFlag = 0;
  d.SecondId = d.IdWord + 1;
  const std::vector<Block> blocks = ReadBlocks(BuildRemoteDataFile(d));
  for (int i = 0; i <= 20; ++i) {
    EXPECT_EQ(blocks[0].bytes[static_cast<std::size_t>(7888 + 2 * i)], 0x7F);
    EXPECT_EQ(blocks[0].bytes[static_cast<std::size_t>(7889 + 2 * i)], 0x80);
  }
  EXPECT_EQ(blocks[42].bytes[3], 3);
}

TEST(RemoteCodes, NumbersOfKeysAndBothEncoders) {
  // Pairs of key index and expected number. Indexes 24 and 25 have no number and give -1, and from
  // 26 on the numbers close that gap, so 26 gives 25.
  const int numbers[][2] = {{0, 0},   {35, 1},  {1, 2},   {23, 24}, {24, -1},
                            {25, -1}, {26, 25}, {34, 33}, {36, 39}, {41, 34}};
  for (const auto& n : numbers) EXPECT_EQ(KeyNumber(n[0]), n[1]) << n[0];
  // 94 + 74 * 2 + 39 = 281.
  EXPECT_EQ(94 + 74 * (12 % 10) + KeyNumber(36), 281);
  // Within each ten the first five and the last five change places, so applying it twice gives the
  // number back: 3 to 8 and 8 to 3.
  EXPECT_EQ(SwapHalves(3), 8);
  EXPECT_EQ(SwapHalves(8), 3);
  EXPECT_EQ(SwapHalves(17), 12);
  const Bytes rf = BuildRfCodeRecord(0);
  EXPECT_EQ(Bytes(rf.begin(), rf.begin() + 17),
            (Bytes{6, 0x00, 0x50, 0x00, 0x00, 0x00, 0x4B, 0x00, 0x70, 0x00, 0x95, 0x00, 0xBA, 0x00, 0xE2, 0, 41}));
  // The same five-byte word stands five times in a row from byte 17, which ends the used part at
  // byte 41.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(Bytes(rf.begin() + 17 + 5 * k, rf.begin() + 22 + 5 * k), (Bytes{0x44, 0x44, 0x33, 0x44, 0x33}));
  EXPECT_EQ(rf[42], 0xFF);
  const Bytes ir = BuildIrCodeRecord(0);
  EXPECT_EQ(Bytes(ir.begin(), ir.begin() + 11),
            (Bytes{0x03, 0x00, 0x69, 0x00, 0x32, 0x00, 0x64, 0x15, 0x15, 0x00, 23}));
  Bytes marks{0x11, 0x21};
  for (int i = 0; i < 10; ++i) marks.push_back(0x11);
  marks.push_back(0x13);
  EXPECT_EQ(Bytes(ir.begin() + 11, ir.begin() + 24), marks);
  for (std::size_t i = 24; i < ir.size(); ++i) ASSERT_EQ(ir[i], 0xFF) << i;
  // Against code 0 only byte 22 differs here, 0x12 in place of 0x11: the lowest bit comes last,
  // just before the closing 0x13.
  const Bytes ir1 = BuildIrCodeRecord(1);
  EXPECT_EQ(Bytes(ir1.begin() + 21, ir1.begin() + 24), (Bytes{0x11, 0x12, 0x13}));
}

TEST(RemoteBlocks, LearnNumbersMacroSlotsAndChecksums) {
  // Favourites slot of group 19 is remote slot 14: record i holds number
  // SwapHalves(i).
  CZN800DataLearn favourites(14, 1, 19, 1);
  EXPECT_EQ(Bytes(favourites.Bytes() + 3 + 106 * 3 + 17, favourites.Bytes() + 3 + 106 * 3 + 22), [] {
    std::uint8_t s[5];
    EncodeRfWord((1u << 10) | 8u, s);
    return Bytes(s, s + 5);
  }());
  CZN800DataLearn group(SwapHalves(12), 2, 19, 1);
  std::uint8_t s[5];
  EncodeRfWord((2u << 10) | 86u, s);
  EXPECT_EQ(Bytes(group.Bytes() + 3 + 106 * 76 + 17, group.Bytes() + 3 + 106 * 76 + 22), Bytes(s, s + 5));
  EXPECT_EQ(group.Bytes()[3 + 106 * 24], 0xFF);  // SKIP+ has no record
  CZN800DataMacro macro(0);
  const std::uint8_t entry[4] = {1, 2, 3, 4};
  // SetKeyEntry returns the number of bytes stored. Keys 24 and 76 have no macro slot and give 0,
  // while key 36 goes to slot 7.
  EXPECT_EQ(macro.SetKeyEntry(24, entry, 4), 0);
  EXPECT_EQ(macro.SetKeyEntry(76, entry, 4), 0);
  EXPECT_EQ(macro.SetKeyEntry(36, entry, 4), 4);
  EXPECT_EQ(macro.Bytes()[3 + 190 * 7], 1);
  CZN800DataMacro empty(3);
  const std::uint8_t* data = empty.GetData();
  const unsigned p = data[2];
  // An unused macro block is 0xFF in the 8189 bytes after its page byte. Their sum with the seed
  // is 0xE555 in 16 bits, to which the page is added.
  const unsigned expected = (0x0852 + p + 8189u * 255u) & 0xFFFF;
  EXPECT_EQ((data[0] << 8) | data[1], expected);
}

TEST(RemoteDataFile, RecordsTheRemoteCannotHoldAreRefused) {
  struct Case {
    void (*change)(RemoteData&);
    const char* why;
  } cases[] = {
      {[](RemoteData& d) { d.Groups[2].PageCount = 5; }, "Group 3 has 5 pages; a group of the remote holds at most 4."},
      {[](RemoteData& d) {
         // The message counts the key's own group from one, so index 0 reads as group 1, but
         // prints the target as stored. Targets 0 to 19 are groups and 20 is the main page, so 21
         // is the first one refused.
         d.Groups[0].Jumps[40] = KeyJump{21, 0};
       },
       "A key of group 1 jumps to group 21, page 0, which the remote does not have."},
      {[](RemoteData& d) {
         // Target 20 has pages 0 and 1, one for each main page, which makes 2 the first page out
         // of range.
         d.Favorites[4] = RemoteFavorite{{' '}, 20, 2};
       },
       "Favourite 5 jumps to group 20, page 2, which the remote does not have."},
      {[](RemoteData& d) { d.IdWord = 16; }, "The remote ID 16 is outside 0 to 15."},
      {[](RemoteData& d) { d.FavPageCount = 6; }, "The remote holds at most 5 favourites pages, not 6."},
  };
  // The unchanged record must pass, so that each message below comes from the one change made.
  EXPECT_EQ(CheckRemoteData(Default()), "");
  for (const Case& c : cases) {
    RemoteData d = Default();
    c.change(d);
    EXPECT_EQ(CheckRemoteData(d), c.why);
  }
}

// The record of the remote's dialog goes into the project's form and
// comes back as it was: names and labels as their five characters, page
// counts, jumps and favourites, the ID word and the page counts.
TEST(RemoteRecord, TheProjectsFormKeepsWhatTheDialogsRecordHolds) {
  RemoteData d;
  InitRemoteData(d);
  d.IdWord = 0x8010;
  d.MainCount = 2;
  d.FavPageCount = 3;
  WriteFixedField(d.Groups[0].Name, "TV", false);
  WriteFixedField(d.Groups[17].Name, "DVD", true);
  d.Groups[17].PageCount = 4;
  WriteFixedField(d.Groups[17].Labels[39], "Eject", true);
  d.Groups[17].Jumps[75] = {20, 1};
  d.Groups[0].Jumps[0] = {17, 3};
  WriteFixedField(d.Favorites[49].Name, "News", false);
  d.Favorites[49].Group = 0;
  d.Favorites[49].Page = 2;

  CRemoteData project;
  ToProject(d, project);
  EXPECT_EQ(project.header[0], 0x8010);
  EXPECT_EQ(project.header[4], 2);
  EXPECT_EQ(project.header[5], 3);
  EXPECT_STREQ(project.devices[0].label.GetString(), "TV   ");
  EXPECT_STREQ(project.devices[17].label.GetString(), "  DVD");
  EXPECT_EQ(project.devices[17].pageCount, 4);
  EXPECT_STREQ(project.devices[17].names[39].GetString(), "Eject");
  EXPECT_STREQ(project.devices[5].names[0].GetString(), "     ");
  // Each jump takes two neighbouring entries, group then page: key 75 is at 2 * 75 = 150 and 151.
  EXPECT_EQ(project.devices[17].learned[150], 20);
  EXPECT_EQ(project.devices[17].learned[151], 1);
  EXPECT_STREQ(project.macros[49].label.GetString(), "News ");

  // The favourites group is passed in by the caller, and comes back as the 7 given here.
  const RemoteData back = FromProject(project, 7);
  EXPECT_EQ(back.IdWord, 0x8010);
  EXPECT_EQ(back.RfFlag, 0);
  EXPECT_EQ(back.FavGroup, 7);
  EXPECT_EQ(back.FavPageCount, 3);
  for (int g = 0; g < 20; ++g) {
    // Six bytes take in the closing zero as well as the five characters.
    EXPECT_EQ(std::memcmp(back.Groups[g].Name, d.Groups[g].Name, 6), 0) << g;
    EXPECT_EQ(back.Groups[g].PageCount, d.Groups[g].PageCount) << g;
    for (int i = 0; i < 40; ++i) EXPECT_EQ(std::memcmp(back.Groups[g].Labels[i], d.Groups[g].Labels[i], 6), 0) << g;
    for (int k = 0; k < 76; ++k) {
      EXPECT_EQ(back.Groups[g].Jumps[k].Group, d.Groups[g].Jumps[k].Group) << g << " " << k;
      EXPECT_EQ(back.Groups[g].Jumps[k].Page, d.Groups[g].Jumps[k].Page) << g << " " << k;
    }
  }
  EXPECT_EQ(std::memcmp(back.Favorites[49].Name, d.Favorites[49].Name, 6), 0);
  EXPECT_EQ(back.Favorites[49].Group, 0);
  EXPECT_EQ(back.Favorites[49].Page, 2);

  // A page count beyond the project's four pages of ten names is cut.
  d.Groups[3].PageCount = 9;
  ToProject(d, project);
  EXPECT_EQ(project.devices[3].pageCount, 4);
}
