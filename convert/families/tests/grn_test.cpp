// The GRN family: the data file read back through its directory, the
// S-record image parsed back (counts, addresses, checksums), the page
// record, hard keys and signal blocks against hand-made byte tables, and the
// XML elements of each object kind compared after parsing.
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "qvconvert/descriptions.h"
#include "qvconvert/grn.h"
#include "qvconvert/listdescription.h"
#include "qvcore/codec.h"
#include "qvzip/zip.h"
#include "vtest.h"
#include "xmlcheck.h"

namespace fs = std::filesystem;
using vtest::Rec;

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::uint32_t Be32(const std::vector<std::uint8_t>& b, size_t at) {
  if (at + 4 > b.size()) return 0xFFFFFFFFu;
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
unsigned Be16(const std::vector<std::uint8_t>& b, size_t at) {
  if (at + 2 > b.size()) return 0xFFFFu;
  return (unsigned{b[at]} << 8) | b[at + 1];
}

std::vector<std::uint8_t> Bytes(const CDataBlock* b) {
  return b ? std::vector<std::uint8_t>(b->data, b->data + b->size) : std::vector<std::uint8_t>();
}

// ---- an independent S-record reader ------------------------------------------

struct SRecordImage {
  std::string error;   // empty when every line is sound
  std::string header;  // the first line
  std::vector<std::uint8_t> data;
  std::vector<unsigned> counts;  // the count field of each S3 record
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads "S3" records: count, 32-bit address, data, checksum (one's
// complement of the byte sum); lines end with CR LF; addresses follow each
// other from 0.
SRecordImage ParseSRecords(const std::string& text) {
  SRecordImage image;
  size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      image.error = "a line without CR LF";
      return image;
    }
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    if (first) {
      image.header = line;
      first = false;
      continue;
    }
    if (line.size() < 14 || line.compare(0, 2, "S3") != 0 || line.size() % 2) {
      image.error = "not an S3 record: " + line;
      return image;
    }
    std::vector<unsigned> bytes;
    for (size_t i = 2; i < line.size(); i += 2) {
      const int hi = HexValue(line[i]), lo = HexValue(line[i + 1]);
      if (hi < 0 || lo < 0) {
        image.error = "not hexadecimal: " + line;
        return image;
      }
      bytes.push_back(static_cast<unsigned>(hi * 16 + lo));
    }
    const unsigned count = bytes[0];
    if (count != bytes.size() - 1) {
      image.error = "count does not match: " + line;
      return image;
    }
    unsigned sum = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
    if (((~sum) & 0xFF) != bytes.back()) {
      image.error = "checksum does not match: " + line;
      return image;
    }
    const std::uint32_t address = (bytes[1] << 24) | (bytes[2] << 16) | (bytes[3] << 8) | bytes[4];
    if (address != image.data.size()) {
      image.error = "address out of sequence: " + line;
      return image;
    }
    image.counts.push_back(count);
    for (size_t i = 5; i + 1 < bytes.size(); ++i) image.data.push_back(static_cast<std::uint8_t>(bytes[i]));
  }
  return image;
}

// ---- an independent reader of the data file ------------------------------------

struct DataFile {
  std::string error;
  size_t base = 0;  // where the directory starts (after the 56-byte header)
  std::uint32_t entries = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> directory;  // offset, size
  // The record of a file index: kind and body (after the 20-byte header).
  std::map<std::uint32_t, std::pair<unsigned, std::vector<std::uint8_t>>> records;
};

// Walks the directory: every entry with a size holds a record whose header
// names the entry's number as its file index and its length as its size.
DataFile ReadDataFile(const std::vector<std::uint8_t>& file) {
  DataFile d;
  if (file.size() >= 56 && Be32(file, 0) == 0xFFFFFFFFu &&
      std::string(file.begin() + 4, file.begin() + 12) == "NORVANE ")
    d.base = 56;
  const size_t b = d.base;
  if (Be16(file, b + 4) != 12 || Be32(file, b + 16) != 0 || Be32(file, b + 20) != 1) {
    d.error = "no directory record";
    return d;
  }
  if (Be32(file, b + 24) != file.size()) {
    d.error = "the length field does not give the file's length";
    return d;
  }
  d.entries = Be32(file, b + 28);
  if (Be32(file, b) != 32 + 8 * d.entries) {
    d.error = "the directory's length does not match its entries";
    return d;
  }
  std::uint32_t running = 0;
  for (std::uint32_t i = 0; i < d.entries; ++i) {
    const std::uint32_t offset = Be32(file, b + 32 + 8 * i), size = Be32(file, b + 36 + 8 * i);
    d.directory.emplace_back(offset, size);
    if (i > 0 && offset != running) {
      d.error = "entry " + std::to_string(i) + " does not follow the one before";
      return d;
    }
    running = offset + size;
    if (size == 0) continue;
    const size_t at = b + offset;
    if (Be32(file, at) != size || Be32(file, at + 16) != i) {
      d.error = "the record of entry " + std::to_string(i) + " does not match it";
      return d;
    }
    if (at + size > file.size()) {
      d.error = "entry " + std::to_string(i) + " runs past the file's end";
      return d;
    }
    d.records[i] = {Be16(file, at + 4), std::vector<std::uint8_t>(file.begin() + static_cast<long>(at) + 20,
                                                                  file.begin() + static_cast<long>(at + size))};
  }
  if (b + running != file.size()) d.error = "the records do not end where the file ends";
  return d;
}

// ---- XML: canonical form of elements -----------------------------------------------

std::string Canonical(const TiXmlElement* e) {
  std::string s = "<" + std::string(e->Value());
  for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
    s += " " + std::string(a->Name()) + "=[" + a->Value() + "]";
  s += ">";
  for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) s += Canonical(c);
  return s + "</" + e->Value() + ">";
}

std::string CanonicalText(const std::string& xml) {
  TiXmlDocument doc;
  doc.Parse(xml.c_str());
  if (doc.Error()) return std::string("parse error: ") + doc.ErrorDesc();
  std::string s;
  for (const TiXmlElement* e = doc.FirstChildElement(); e; e = e->NextSiblingElement()) s += Canonical(e);
  return s;
}

class Grn : public ::testing::Test {
 protected:
  void Use(const char* panel) { vtest::UsePanel(panel); }
  // A project conversion begun on the panel in the test's folder.
  std::unique_ptr<CGRNProjectConversion> Begin(const char* panel, const char* name = "Demo.qvp") {
    Use(panel);
    auto p = std::make_unique<CGRNProjectConversion>();
    p->SetCompileSink(&sink);
    p->SetProjectName(dir.file(name).c_str());
    p->SetTarget(panel);
    p->SetPanelType(pnlGetPanelType(""));
    p->SetProjectType(static_cast<unsigned short>(pnlGetPanelCode()));
    p->SetCompileDialog(0);
    EXPECT_NE(p->BeginConvertProject(), 0);
    return p;
  }
  qvtest::TempDir dir;
  vtest::Sink sink;
};

// ---- S-records ---------------------------------------------------------------------

TEST(GrnSRecord, RecordsOfTheTable) {
  const std::uint8_t three[] = {1, 2, 3};
  EXPECT_EQ(CGRNProjectConversion::makeSrecord(0, three, 3), "S30800000000010203F1\n");
  std::uint8_t ff[32];
  std::memset(ff, 0xFF, sizeof ff);
  const std::string full = CGRNProjectConversion::makeSrecord(0x20, ff, 32);
  EXPECT_EQ(full.substr(0, 12), "S32500000020");
  EXPECT_EQ(full.size(), 12 + 64 + 2 + 1u);
  // Sum 0x25 + 0x20 + 32 x 0xFF = 0x2025: checksum 0xDA.
  EXPECT_EQ(full.substr(76), "DA\n");
}

TEST_F(Grn, TheImageOf33BytesHasTwoRecordsAndParsesBack) {
  auto p = Begin("GRN-500");
  const std::string bin = dir.file("Image.bin");
  std::FILE* f = std::fopen(bin.c_str(), "w+b");
  ASSERT_NE(f, nullptr);
  std::vector<std::uint8_t> data(33);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + 1);
  std::fwrite(data.data(), 1, data.size(), f);
  p->SetDataFile(f);
  ASSERT_EQ(p->hex2avrS3(bin.c_str()), 1);
  EXPECT_EQ(p->GetDataFile(), nullptr);  // closed
  EXPECT_FALSE(fs::exists(bin)) << "the data file goes unless it is kept";
  const SRecordImage image = ParseSRecords(ReadText(dir.file("Image.hex")));
  ASSERT_EQ(image.error, "");
  EXPECT_EQ(image.header, "S20CDEADBE000000CF00000009E8");
  EXPECT_EQ(image.counts, (std::vector<unsigned>{0x25, 6}));
  EXPECT_EQ(image.data, data);
  p->EndConvertProject();
}

TEST_F(Grn, AnEmptyDataFileGivesNoImage) {
  auto p = Begin("GRN-500");
  const std::string bin = dir.file("Empty.bin");
  p->SetKeepBinary(1);
  p->SetDataFile(std::fopen(bin.c_str(), "w+b"));
  EXPECT_EQ(p->hex2avrS3(bin.c_str()), 0);
  EXPECT_FALSE(fs::exists(dir.file("Empty.hex")));
  p->EndConvertProject();
}

// ---- records of the project ------------------------------------------------------

TEST_F(Grn, RecordHeaderNamesAndFileIndices) {
  auto p = Begin("GRN-500");
  BYTE buffer[20];
  BYTE* at = buffer;
  EXPECT_EQ(p->WriteFileHeader2Buffer(4, 0, 3, 0, at), 24);
  EXPECT_EQ(at - buffer, 20);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 20), Rec().u32(24).u16(0).u16(0).u32(24).u16(0).u16(0).u32(3).b);
  // The six fixed names hold positions 0 to 5.
  EXPECT_EQ(p->AddFileName2FileList("~.Logic.qvlogic"), 5);
  EXPECT_EQ(p->AddFileName2FileList("Main"), 6);
  EXPECT_EQ(p->AddFileName2FileList("Main"), 6);
  EXPECT_EQ(p->AddFileName2FileList("MAIN"), 7);  // case counts here
  EXPECT_EQ(p->IsFileNameInFileList("main"), 6);  // and not here
  EXPECT_EQ(p->IsFileNameInFileList("Other"), -1);
  EXPECT_EQ(CGRNProjectConversion::AddName2FileList(nullptr, &p->GetFileNameList()), -2);
  EXPECT_EQ(p->AddFileName2FileList(""), 0);
  EXPECT_EQ(p->AddFontName2FileList("Arial_12"), 6);
  EXPECT_EQ(p->AddFontName2FileList("Arial_14"), 7);
  p->EndConvertProject();
}

TEST_F(Grn, PageFlipsAreSortedAndJoinsListedOnce) {
  auto p = Begin("GRN-500");
  for (auto [join, index] : {std::pair{5, 9}, std::pair{3, 12}}) {
    CGRNPageConversion page(p.get());
    page.SetJoin(join);
    page.AddPageFlip2List(index);
  }
  p->SetJoin(12);
  p->AddReturnJoin();
  CGRNPageConversion all(p.get());
  p->ExportAllJoinsListData(&all);
  EXPECT_EQ(Bytes(all.GetPageJoinList()), Rec().u32(30).u32(3).u32(1).u32(3).u16(5).u16(3).u16(12).u32(0).u32(0).b);
  const std::string bin = dir.file("Flips.bin");
  p->SetDataFile(std::fopen(bin.c_str(), "w+b"));
  p->ExportPageFlipList();
  std::fclose(p->GetDataFile());
  p->SetDataFile(nullptr);
  EXPECT_EQ(ReadFile(bin), Rec()
                               .u32(36)
                               .u16(15)
                               .u16(0)
                               .u32(36)
                               .u16(0)
                               .u16(0)
                               .u32(4)
                               .u32(3)
                               .u16(3)
                               .u16(12)
                               .u16(5)
                               .u16(9)
                               .u16(12)
                               .u16(0xFFFF)
                               .b);
  p->EndConvertProject();
}

TEST_F(Grn, InitialSignalsAndListJoins) {
  auto p = Begin("GRN-500");
  p->SetTotalListObjs(0);
  EXPECT_EQ(p->GetTotalListObjs(), 0);
  p->AddListAnalogJoin(4, 0, 1, 1, 5);  // no arrays: nothing
  EXPECT_EQ(p->IsAnalogJoinInList(4, 1), 0);
  p->SetTotalListObjs(1);
  p->AddListAnalogJoin(40, 0, 2, 1, 41);
  EXPECT_EQ(p->IsAnalogJoinInList(41, 2), 1);
  EXPECT_EQ(p->IsAnalogJoinInList(41, 3), 0);
  p->EndConvertProject();
}

TEST_F(Grn, HardKeySizesActionsAndFlags) {
  auto p = Begin("GRN-500");
  p->SetOneKeyPerVisibleItem(0);
  EXPECT_EQ(p->GetDataSize(2, 0, 1, 3, 2, 5, 0, 4), 12);
  EXPECT_EQ(p->GetDataSize(2, 1, 1, 3, 2, 5, 0, 4), 16 + 8 * 5);
  EXPECT_EQ(p->GetDataSize(1, 1, 1, 3, 2, 5, 7, 4), 16 + 24);
  EXPECT_EQ(p->GetHardKeyActionType(1, 1, 1, 3, 2, 1, 0, 4), 12);
  EXPECT_EQ(p->GetHardKeyActionType(3, 1, 1, 3, 2, 0, 0, 4), 9);
  EXPECT_EQ(p->GetHardKeyActionType(2, 1, 1, 3, 2, 0, 0, 4), 3);
  p->SetOneKeyPerVisibleItem(1);
  EXPECT_EQ(p->GetDataSize(7, 1, 1, 2, 5, 10, 0, 4), 80);
  EXPECT_EQ(p->GetHardKeyActionType(1, 1, 1, 2, 5, 1, 0, 4), 21);
  EXPECT_EQ(CGRNProjectConversion::GetBatterySavingActionType(1, 1), 2);
  EXPECT_EQ(CGRNProjectConversion::GetBatterySavingActionType(3, 1), 4);
  EXPECT_EQ(CGRNProjectConversion::GetBatterySavingActionType(3, 0), 3);
  EXPECT_EQ(CGRNProjectConversion::GetJoinTransmissionFlag(1, 3, 1, 0, 1, 1, 3, 0, 0), 0x5000);
  EXPECT_EQ(CGRNProjectConversion::GetJoinTransmissionFlag(1, 1, 1, 0, 1, 1, 3, 0, 0), 0x4800);
  EXPECT_EQ(CGRNProjectConversion::GetJoinTransmissionFlag(1, 1, 0, 0, 1, 1, 3, 0, 0), 0);
  EXPECT_EQ(p->GetFlag(1, 0, 0xA000, 1), 0xA400);
  EXPECT_EQ(p->GetFlag(0, 1, 0, 1), 0x220);
  p->SetRemoteWakeOperation(6);
  EXPECT_EQ(p->GetFlag(0, 1, 0, 1), 0x240);
  EXPECT_EQ(p->GetPageFlipNumber("(Return)"), 0xFFFF);
  EXPECT_EQ(p->GetPageFlipNumber("(None)"), 0);
  EXPECT_EQ(p->GetPageFlipNumber("None"), 0);
  EXPECT_EQ(p->GetPageFlipNumber(nullptr), 0);
  EXPECT_EQ(p->GetPageFlipNumber("Main"), 6);

  // A key with join 0, no page flip and no list: (12, 0, k, 0, 0, 0); key
  // 1 is the panel's previous navigation key (action 2).
  CGRNPageConversion page(p.get());
  std::vector<_PANELHARDKEYS> keys(2);
  keys[1].join = 0;
  keys[0].join = 21;
  GrnListKeys none;
  p->CreateHardKeys(&page, keys, none);
  ASSERT_NE(page.GetHardKeyList(), nullptr);
  EXPECT_EQ(Bytes(page.GetHardKeyList()), Rec().u16(12).u16(2).u16(1).u16(0).u16(21).u16(0).b);
  EXPECT_EQ(Bytes(page.GetHardKeyList()->next), Rec().u16(12).u16(0).u16(2).u16(0).u16(0).u16(0).b);
  p->EndConvertProject();
}

TEST_F(Grn, APageWithoutListsIs96BytesAndJoinListsCountOnce) {
  auto p = Begin("GRN-500");
  p->SetTotalFontsFile(2);
  CGRNPageConversion page(p.get());
  page.SetName("Empty");
  page.SetSlotNumber(0);
  ASSERT_EQ(page.Export(), 1);
  const CDataBlock* record = CGRNProjectConversion::FindDataList(8, p->GetDataList());
  ASSERT_NE(record, nullptr) << "file index: position 6 + two fonts";
  Rec expected;
  expected.u32(96).u16(1).u16(0).u32(96).u16(0).u16(0).u32(8).u32(16);
  for (int i = 0; i < 14; ++i) expected.u32(0);
  expected.u32(68).u32(72).u32(0).u32(0);
  EXPECT_EQ(Bytes(record), expected.b);

  CGRNPageConversion joins(p.get());
  joins.SetName("Joins");
  joins.AddJoin2List(7, 0);
  joins.AddJoin2List(7, 0);
  joins.AddJoin2List(9, 2);
  joins.AddJoin2List(9, 5);  // no such kind
  joins.AddJoinList2Page();
  EXPECT_EQ(Bytes(joins.GetPageJoinList()), Rec().u32(28).u32(1).u32(3).u32(1).u16(7).u32(0).u32(1).u16(9).b);

  // A sub-page: kind 2, slot -1 and its returnable flag; a background
  // block of colour flag 2.
  CGRNPageConversion sub(p.get());
  sub.SetName("Sub");
  sub.SetSubPage(1);
  sub.SetPageReturable(0);
  sub.SetBackgroundColorFlag(2);
  sub.BeginConvertPage();
  EXPECT_EQ(Bytes(sub.GetDisplayList()), Rec().u32(12).u32(6).u16(0x0060).u16(0).b);
  sub.Export();
  const CDataBlock* subRecord = CGRNProjectConversion::FindDataList(9, p->GetDataList());
  ASSERT_NE(subRecord, nullptr);
  const std::vector<std::uint8_t> b = Bytes(subRecord);
  EXPECT_EQ(Be16(b, 4), 2u);
  EXPECT_EQ(Be32(b, 24), 68u);  // section 1
  EXPECT_EQ(b.size(), 96u + 16u);
  EXPECT_EQ(Be32(b, b.size() - 8), 0xFFFFFFFFu);
  EXPECT_EQ(Be32(b, b.size() - 4), 1u);
  p->EndConvertProject();
}

TEST_F(Grn, SlotJoinsOfPagesAndSubPages) {
  // GRN-500: property 20001 answers 1 (join = slot) and 20006 answers 2
  // (offset by 256 for pages).
  auto p = Begin("GRN-500");
  CGRNPageConversion page(p.get());
  page.SetName("Five");
  page.SetSlotNumber(5);
  page.Export();
  EXPECT_EQ(page.GetJoin(), 261);
  EXPECT_EQ(Bytes(p->GetPageFlipList()), Rec().u16(261).u16(6).b);
  CGRNPageConversion sub(p.get());
  sub.SetName("SubFive");
  sub.SetSubPage(1);
  sub.SetSlotNumber(5);
  sub.Export();
  EXPECT_EQ(sub.GetJoin(), 5);
  CGRNPageConversion zero(p.get());
  zero.SetName("Zero");
  zero.Export();
  EXPECT_EQ(zero.GetJoin(), 0);
  EXPECT_EQ(p->GetPageFlipList()->CountBlocks(), 2);
  p->EndConvertProject();
}

// The whole binary road: pages and objects, the data file read back through
// its directory, its S-record image parsed back to the same bytes.
TEST_F(Grn, TheDataFileReadsBackThroughItsDirectoryAndTheImageMatchesIt) {
  auto p = Begin("GRN-500");
  p->SetKeepBinary(1);
  p->InitialHardKeys(3);
  p->SetHardKeys(11, "Main", 0);
  p->SetJoin(30);
  {
    CGRNPageConversion main(p.get());
    main.SetName("Main");
    main.SetSlotNumber(1);
    main.SetPageWidth(320);
    main.SetPageHeight(240);
    main.SetBackgroundColor(0xFFFFFF);
    main.BeginConvertPage();
    CGRNSubPageRefConversion ref(&main, 1);
    ref.SetPosition(RECT{10, 20, 110, 70});
    ref.SetJoin(44);
    ref.GetState(0)->SetSourcePageName("Sub");
    ref.GetState(0)->SetDigitalOffset(100);
    ASSERT_EQ(ref.Convert(), 1);
    EXPECT_EQ(Bytes(main.List(CPanelPageConversion::kSubpageList)),
              Rec().u16(100).u16(10).u16(0).u16(20).u16(0).u16(109).u16(0).u16(69).u16(44).u16(6).b)
        << "the source page takes position 6 before its referring page";
    ASSERT_EQ(main.Convert(), 1);
    main.EndConvertPage();
  }
  ASSERT_NE(p->EndConvertProject(), 0) << (sink.messages.empty() ? "" : sink.messages.back().text);
  const std::vector<std::uint8_t> file = ReadFile(dir.file("Demo.bin"));
  ASSERT_FALSE(file.empty());
  // The 56-byte file header.
  Rec header;
  header.u32(0xFFFFFFFFu);
  for (char c : std::string("NORVANE ")) header.u8(static_cast<unsigned>(c));
  header.u32(0xFFFFFFFFu);
  for (unsigned v : {56u, 1u, 1u, 28u, 3u}) header.u8(v).u8(0).u8(0).u8(0);
  for (char c : std::string("FileHeaderVersion=2")) header.u8(static_cast<unsigned>(c));
  header.u8(0);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 56), header.b);
  EXPECT_EQ(Be32(file, 80), file.size()) << "the length field at 24 after the header";

  const DataFile d = ReadDataFile(file);
  ASSERT_EQ(d.error, "");
  // Fixed entries: special references 52, first page 24, a page flip list of
  // two entries, no logic.
  EXPECT_EQ(d.directory[1].second, 52u);
  EXPECT_EQ(d.directory[3].second, 24u);
  EXPECT_EQ(d.directory[4].second, 24u + 8u);
  EXPECT_EQ(d.directory[5].second, 24u);
  const auto& special = d.records.at(1).second;
  const std::uint32_t main = Be32(d.records.at(3).second, 0);
  EXPECT_EQ(main, 7u) << "the first page";
  EXPECT_EQ(d.directory[6].second, 0u) << "the sub-page named but not compiled has an empty entry";
  EXPECT_EQ(d.records.at(main).first, 1u);
  EXPECT_EQ(Be32(special, 0), 7u);
  EXPECT_EQ(Be32(special, 4), 2u);
  EXPECT_EQ(Be32(special, 8), 3u);
  EXPECT_EQ(Be32(special, 12), 4u);
  EXPECT_EQ(Be32(special, 16), 0u);  // no lists
  EXPECT_EQ(Be32(special, 20), 0u);  // no logic
  const std::uint32_t hardKeys = Be32(special, 24), allJoins = Be32(special, 28);
  ASSERT_TRUE(d.records.count(hardKeys)) << hardKeys;
  ASSERT_TRUE(d.records.count(allJoins)) << allJoins;
  EXPECT_EQ(d.records.at(2).first, 13u);
  // The page flips, sorted by their bytes: the return join 30, then slot 1
  // (join 256 + 1) to Main.
  const auto& flips = d.records.at(4).second;
  EXPECT_EQ(Be32(flips, 0), 2u);
  EXPECT_EQ(std::vector<std::uint8_t>(flips.begin() + 4, flips.end()), Rec().u16(30).u16(0xFFFF).u16(257).u16(7).b);
  // "~.AllJoins": section 14 (offset from the section count, entry 14 of the
  // table) holds the page-flip joins 257 and 30.
  const auto& all = d.records.at(allJoins).second;
  const std::uint32_t joinListAt = Be32(all, 4 + 13 * 4);
  ASSERT_NE(joinListAt, 0u);
  ASSERT_GE(all.size(), joinListAt + 28u);
  EXPECT_EQ(std::vector<std::uint8_t>(all.begin() + joinListAt, all.begin() + joinListAt + 28),
            Rec().u32(28).u32(3).u32(1).u32(2).u16(257).u16(30).u32(0).u32(0).b);
  // The hard-key page: key 1 (the previous navigation key, action 2) flips
  // to Main with join 11.
  const auto& keys = d.records.at(hardKeys).second;
  const std::uint32_t keysAt = Be32(keys, 4 + 10 * 4);
  ASSERT_NE(keysAt, 0u);
  EXPECT_EQ(std::vector<std::uint8_t>(keys.begin() + keysAt, keys.begin() + keysAt + 16),
            Rec().u32(3).u16(12).u16(2).u16(1).u16(7).u16(11).u16(0).b);

  const SRecordImage image = ParseSRecords(ReadText(dir.file("Demo.hex")));
  ASSERT_EQ(image.error, "");
  EXPECT_EQ(image.data, file);
}

// A built-in data file: its directory counts exactly the entries it holds
// (the fixed six, ten empty ones, then one per built-in file found in
// file-index order), whatever the font numbers the device database gives.
// A font outside the directory's range, or one that shares its index with
// another, is left out with the size warning, and the file still reads
// back through its directory.
TEST_F(Grn, TheBuiltInDirectoryCountsTheEntriesItWrites) {
  struct Fonts {
    int count, first;
  };
  struct Case {
    const char* what;
    std::vector<Fonts> calls;
    std::vector<std::uint32_t> indices;  // the built-in files' entries, from 16
    const char* warning;                 // empty: none
  };
  const Case cases[] = {
      {"two fonts numbered from 1", {{2, 1}}, {16, 17}, ""},
      {"a font sharing the index of another", {{2, 1}, {1, 2}}, {16, 17}, "PreSize=[184]:Size=[176]"},
      {"a font beyond the directory's range", {{1, 1}, {1, 40}}, {16}, "PreSize=[176]:Size=[168]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink.messages.clear();
    auto p = Begin("GRN-500");
    p->SetKeepBinary(1);
    p->SetBuiltInProjectFlag(1);
    for (const Fonts& f : c.calls) {
      std::vector<LOGFONTA> fonts(static_cast<size_t>(f.count));
      for (LOGFONTA& font : fonts) {
        font.lfHeight = -12;
        font.lfWeight = 400;
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "Arial");
      }
      p->AddBuiltInFonts(fonts.data(), f.count, f.first);
    }
    ASSERT_NE(p->EndConvertProject(), 0);
    const DataFile d = ReadDataFile(ReadFile(dir.file("Demo.bin")));
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.entries, 16u + c.indices.size());
    EXPECT_EQ(p->GetDirectoryEntryCount(), static_cast<int>(d.entries));
    for (std::uint32_t i = 6; i < 16; ++i) EXPECT_EQ(d.directory[i].second, 0u) << "entry " << i;
    for (size_t i = 0; i < c.indices.size(); ++i) {
      ASSERT_TRUE(d.records.count(c.indices[i])) << c.indices[i];
      EXPECT_EQ(d.records.at(c.indices[i]).first, 3u) << "a font record";
    }
    const std::vector<std::string> warnings = sink.Texts(qv::kCompileWarning);
    if (*c.warning)
      EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    else
      EXPECT_TRUE(warnings.empty()) << warnings.front();
  }
}

TEST_F(Grn, ListKeysCarryTheScrollValuesAndTheItems) {
  auto p = Begin("GRN-500");
  p->SetOneKeyPerVisibleItem(0);
  CGRNPageConversion page(p.get());
  std::vector<_PANELHARDKEYS> keys(3);
  for (int i = 0; i < 3; ++i) keys[static_cast<size_t>(i)].join = 0;
  const std::vector<int> joins = {21, 17001};
  const std::vector<std::string> flips = {"(Return)", "(None)"};
  GrnListKeys list;
  list.listObject = 1;
  list.totalItems = 2;
  list.up = 1;
  list.down = 2;
  list.select = 3;
  list.wrapped = 1;
  list.displayItemNumber = 8;
  list.listAnalogJoin = 40;
  list.itemJoins = &joins;
  list.itemPageFlips = &flips;
  list.visibleItems = 4;
  p->CreateHardKeys(&page, keys, list);
  const CDataBlock* b = page.GetHardKeyList();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->CountBlocks(), 3);
  // Up (wrapped, file header supported: D = 8): 1, 8; the local list sends
  // 0x4000 and, its count not static, 0x800.
  EXPECT_EQ(Bytes(b), Rec().u16(16).u16(12).u16(1).u16(0).u16(40).u16(0x4800).u16(1).u16(8).b);
  EXPECT_EQ(Bytes(b->next), Rec().u16(16).u16(11).u16(2).u16(0).u16(40).u16(0x5000).u16(8).u16(1).b);
  // Select: the items with their joins and page flips.
  EXPECT_EQ(Bytes(b->next->next), Rec()
                                      .u16(32)
                                      .u16(3)
                                      .u16(3)
                                      .u16(0)
                                      .u16(40)
                                      .u16(0)
                                      .u16(1)
                                      .u16(2)
                                      .u16(21)
                                      .u16(0xFFFF)
                                      .u32(0)
                                      .u16(17001)
                                      .u16(0)
                                      .u32(0)
                                      .b);
  p->EndConvertProject();
}

TEST_F(Grn, TheInitialSignalsPageHoldsTheListsAndTheWakeOperation) {
  auto p = Begin("GRN-500", "Lists.qvp");
  p->SetKeepBinary(1);
  p->SetTotalListObjs(1);
  p->AddListAnalogJoin(40, 0, 2, 1, 41);
  p->SetRemoteWakeOperation(3);
  ASSERT_NE(p->EndConvertProject(), 0);
  const DataFile d = ReadDataFile(ReadFile(dir.file("Lists.bin")));
  ASSERT_EQ(d.error, "");
  const std::uint32_t signals = Be32(d.records.at(1).second, 16);
  ASSERT_TRUE(d.records.count(signals)) << signals;
  const auto& page = d.records.at(signals).second;
  const std::uint32_t at = Be32(page, 4 + 8 * 4);  // section 9
  ASSERT_NE(at, 0u);
  EXPECT_EQ(Be32(page, at), 1u) << "one block";
  EXPECT_EQ(std::vector<std::uint8_t>(page.begin() + at + 4, page.begin() + at + 4 + 36),
            Rec().u32(2).u32(0).u32(3).u16(2).u16(40).u32(1).u16(2).u16(41).u32(1).u16(0).u16(18349).u32(3).b);
}

// Package mode: the S-record image, the load logic and the info page go
// into the project's archive.
TEST_F(Grn, PackageModeArchivesTheImageWithItsLoadLogic) {
  std::ifstream in(QV_SOURCE_ROOT "/data/devices/devices.txt");
  std::stringstream text;
  text << in.rdbuf()
       << "\n[panel GRN-PKG]\nlike = GRN-500\nid = 950\nprop.90370 = 2\npropinit.90370 = grn\n"
          "propinit.90385 = a.bin,,b.bin\n";
  fs::create_directories(dir.file("db"));
  std::ofstream(dir.file("db/devices.txt")) << text.str();
  ASSERT_EQ(pnlOpenNewDatabase(dir.file("db").c_str()), PNL_OK);
  ASSERT_EQ(pnlSetCurrentPanelType("GRN-PKG"), PNL_OK);
  CGRNProjectConversion p;
  p.SetCompileSink(&sink);
  p.SetProjectName(dir.file("Pack.qvz").c_str());
  p.SetTarget("GRN-PKG");
  p.SetPanelType(pnlGetPanelType(""));
  p.SetProjectType(3);
  p.SetCompileDialog(0);
  ASSERT_NE(p.BeginConvertProject(), 0);
  {
    CGRNPageConversion page(&p);
    page.SetName("Main");
    page.BeginConvertPage();
    page.Convert();
  }
  ASSERT_NE(p.EndConvertProject(), 0) << (sink.messages.empty() ? "" : sink.messages.back().text);
  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(dir.file("Pack.qvz"), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Pack.hex", "~.LoadLogic.ini", "~.LocalInfo.qvpage"}));
  std::vector<std::uint8_t> logic;
  ASSERT_TRUE(qv::zip::ReadEntry(dir.file("Pack.qvz"), "~.LoadLogic.ini", logic));
  EXPECT_EQ(std::string(logic.begin(), logic.end()),
            "[Header]\r\nVersion=1\r\n[Common]\r\nLoad,\"\\Pack.hex\"\r\nLoad,\"\\a.bin\"\r\nLoad,\"\\b.bin\"\r\n");
  std::vector<std::uint8_t> image;
  ASSERT_TRUE(qv::zip::ReadEntry(dir.file("Pack.qvz"), "Pack.hex", image));
  const SRecordImage parsed = ParseSRecords(std::string(image.begin(), image.end()));
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(ReadDataFile(parsed.data).error, "");
}

TEST_F(Grn, AProjectWithErrorsWritesNothing) {
  auto p = Begin("GRN-500", "Broken.qvp");
  p->ReportCompileError("something failed");
  EXPECT_EQ(p->EndConvertProject(), 0);
  EXPECT_FALSE(fs::exists(dir.file("Broken.bin")));
  EXPECT_FALSE(fs::exists(dir.file("Broken.hex")));
  EXPECT_EQ(sink.Texts(qv::kCompileFail).size(), 1u);
}

TEST_F(Grn, LoadLogicNamesTheImageAndThePanelsExtraFiles) {
  // GRN-700 lists two extra files (property 90385 answers 2).
  auto p = Begin("GRN-700");
  p->CreateLoadLogic(".hex");
  EXPECT_EQ(ReadText(dir.file("Demo.pnl/~.LoadLogic.ini")),
            "[Header]\r\nVersion=1\r\n[Common]\r\nLoad,\"\\Demo.hex\"\r\nLoad,\"\\Startup\"\r\n"
            "Load,\"\\Battery\"\r\n");
  p->EndConvertProject();
}

TEST_F(Grn, ImageRecordsAreWrittenOncePerPictureAndPlacedEachTime) {
  auto p = Begin("GRN-500");
  auto image = vtest::MakeImage(dir.file("pic.bmp"), 4, 2, false);
  ASSERT_TRUE(image->Load());
  CGRNPageConversion page(p.get());
  page.SetName("Main");
  page.SetPageWidth(320);
  page.SetPageHeight(240);
  const RECT rect{10, 20, 14, 22};
  const int index = CGRNImageConversion::WriteImageData(rect, 0, 0, 0, 0, 0, image.get(), "pic.bmp", &page, "Main", 1,
                                                        0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0);
  EXPECT_EQ(index, 6);
  EXPECT_EQ(CGRNImageConversion::WriteImageData(rect, 0, 0, 0, 0, 0, image.get(), "pic.bmp", &page, "Main", 1, 0, 0, 0,
                                                0, 0, 0, 0, nullptr, 0, 0, 0),
            6);
  ASSERT_NE(p->GetDataList(), nullptr);
  EXPECT_EQ(p->GetDataList()->CountBlocks(), 1);
  const std::vector<std::uint8_t> b = Bytes(p->GetDataList());
  // Header, raw format at the panel's 16 bits, no transparency, 4 x 2, then
  // 4 x 2 pixels of two bytes (no row padding: 64 bits a row).
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 36),
            Rec().u32(52).u16(5).u16(0).u32(52).u16(0).u16(0).u32(6).u16(1).u16(16).u16(0).u16(0).u32(4).u32(2).b);
  EXPECT_EQ(b.size(), 52u);
  EXPECT_EQ(p->GetDataList()->wordA, 6u);
  // Both uses are placed on the page (28-byte placement records).
  ASSERT_NE(page.GetDisplayList(), nullptr);
  EXPECT_EQ(page.GetDisplayList()->CountBlocks(), 2);
  EXPECT_EQ(Bytes(page.GetDisplayList()), Rec().u32(28).u32(3).u32(10).u32(20).u32(4).u32(2).u16(6).u16(0).b);
  // Wider than the page: nothing written.
  EXPECT_EQ(CGRNImageConversion::WriteImageData(RECT{0, 0, 330, 2}, 0, 0, 0, 0, 0, image.get(), "pic.bmp", &page,
                                                "Main", 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0),
            0);
  EXPECT_EQ(p->GetDataList()->CountBlocks(), 1);
  EXPECT_EQ(CGRNImageConversion::WriteImageData(rect, 0, 0, 0, 0, 0, nullptr, "none.bmp", &page, "Main", 1, 0, 0, 0, 0,
                                                0, 0, 0, nullptr, 0, 0, 0),
            -1);
  EXPECT_EQ(CGRNImageConversion::RowPaddingBits(20, 1), 44);
  EXPECT_EQ(CGRNImageConversion::RowPaddingBits(20, 8), 0);
  EXPECT_EQ(CGRNImageConversion::RowPaddingBits(3, 4), 4);
  EXPECT_EQ(CGRNImageConversion::RowPaddingBits(3, 12), -1);
  p->EndConvertProject();
}

TEST_F(Grn, ButtonsRecordTheirTouchAreaWithThePageTheyFlipTo) {
  auto p = Begin("GRN-500");
  CGRNPageConversion page(p.get());
  page.SetName("Main");
  page.SetPageWidth(320);
  page.SetPageHeight(240);
  CGRNButtonConversion button(&page, 1, 1);
  button.SetPosition(RECT{10, 20, 110, 70});
  button.SetJoin(33);
  button.SetPageJumpName("Lights");
  button.SetSuppressKeyClick(1);
  button.GetActiveState(0)->SetStateType(2);
  button.GetActiveState(0)->SetMode(1);
  ASSERT_EQ(button.Convert(), 1);
  // The flip names the page's own record (the name as the page files it).
  EXPECT_EQ(p->AddFileName2FileList("Lights"), 6);
  EXPECT_EQ(Bytes(page.GetTouchList()),
            Rec().u32(10).u32(20).u32(110).u32(70).u16(33).u16(0).u16(0).u16(0).u16(6).u8(0x80).u8(0).b);
  ASSERT_NE(page.GetDisplayList(), nullptr);
}

// ---- XML ---------------------------------------------------------------------

class GrnXml : public Grn {
 protected:
  // Converts the objects that `add` puts on one page and answers the text
  // between the page's position element and its closing.
  std::string PageObjects(const std::function<void(CGRNPageConversion&)>& add) {
    auto p = Begin("GRN-700");
    {
      CGRNPageConversion page(p.get());
      page.SetName("Main");
      page.SetPageWidth(320);
      page.SetPageHeight(240);
      page.BeginConvertPage();
      add(page);
      page.Convert();
    }
    EXPECT_NE(p->EndConvertProject(), 0);
    const std::string xml = ReadText(dir.file("Demo.pnl/swf/Environment.xml"));
    const size_t from = xml.find("lock='Yes'/>\n");
    const size_t to = xml.find("<FunctionKeys>");
    if (from == std::string::npos || to == std::string::npos) return "missing page: " + xml;
    return xml.substr(from + 13, to - from - 13);
  }
};

LOGFONTA Font(const char* face, long height, long weight) {
  LOGFONTA f{};
  std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
  f.lfHeight = height;
  f.lfWeight = weight;
  return f;
}

TEST_F(GrnXml, TheApplicationFrameAndThePageElement) {
  auto p = Begin("GRN-700", "Frame.qvp");
  {
    CGRNPageConversion page(p.get());
    page.SetName("Ma'in");
    page.SetSlotNumber(3);
    page.SetPageWidth(800);
    page.SetPageHeight(480);
    page.BeginConvertPage();
    page.Convert();
  }
  p->InitialHardKeys(3);
  ASSERT_NE(p->EndConvertProject(), 0);
  const std::string xml = ReadText(dir.file("Frame.pnl/swf/Environment.xml"));
  EXPECT_EQ(xml.substr(0, xml.find("<Page ")),
            "<?xml version='1.0' encoding='utf-8' ?>\n<application>\n<RQLConnection>\n"
            "<Host><![CDATA[127.0.0.1]]></Host>\n<IPID>03</IPID>\n<Port>41794</Port>\n</RQLConnection>\n<Pages>\n");
  EXPECT_NE(xml.find("<Page Pagename='Ma&apos;in' SlotNumber='3' LayoutID='0' FirstPage='Y' Returnable='Y' >\n"
                     "<Position top='0' Left='0' Width='800' Height='480' lock='Yes'/>\n"),
            std::string::npos)
      << xml;
  EXPECT_EQ(xml.substr(xml.size() - 14), "</application>");
  // Three function keys of the panel, labelled.
  EXPECT_NE(xml.find("</Pages>\n<FunctionKeys>\n<Key Name='Home' ProjectSettings='N' />\n"), std::string::npos) << xml;
  TiXmlDocument doc;
  doc.Parse(xml.c_str());
  EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
  EXPECT_TRUE(fs::exists(dir.file("Frame.qvz")));
}

// The program's texts are in its code page; the file declares UTF-8 and
// holds them so: an independent parser reads it and gives the texts back.
TEST_F(GrnXml, TextsBeyondAsciiAreWrittenInTheUtf8TheFileDeclares) {
  struct Case {
    int codePage;
    const char* page;  // in the code page
    const char* text;
    const char* pageUtf8;
    const char* textUtf8;
  } cases[] = {
      {1252,
       "K\xFC"
       "che",
       "20 \xB0"
       "C \x80",
       "K\xC3\xBC"
       "che",
       "20 \xC2\xB0"
       "C \xE2\x82\xAC"},
      {932, "\x93\xFA\x96\x7B", "\x89\xB7\x93\x78 <20>", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\xB8\xA9\xE5\xBA\xA6 <20>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    ASSERT_TRUE(qv::SetAnsiCodePage(c.codePage));
    auto p = Begin("GRN-700", "Rooms.qvp");
    {
      CGRNPageConversion page(p.get());
      page.SetName(c.page);
      page.SetPageWidth(320);
      page.SetPageHeight(240);
      page.BeginConvertPage();
      CGRNBorderConversion border(&page, 1);
      border.SetPosition(RECT{10, 20, 110, 70});
      border.GetState(0)->SetText(c.text);
      border.GetState(0)->SetFont(Font("Arial", -12, 400));
      EXPECT_EQ(border.Convert(), 1);
      page.Convert();
    }
    EXPECT_NE(p->EndConvertProject(), 0);
    qv::SetAnsiCodePage(1252);
    const std::string xml = ReadText(dir.file("Rooms.pnl/swf/Environment.xml"));
    EXPECT_EQ(xml.rfind("<?xml version='1.0' encoding='utf-8' ?>\n", 0), 0u);
    const xmlcheck::Parsed parsed(xml);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    EXPECT_EQ(parsed.Value("string(//Page/@Pagename)"), c.pageUtf8);
    EXPECT_EQ(parsed.Value("string(//Border//Text/@Text)"), c.textUtf8);
    EXPECT_NE(xml.find(std::string("Pagename='") + c.pageUtf8 + "'"), std::string::npos);
  }
}

struct KindCase {
  const char* name;
  std::function<void(CGRNPageConversion&)> add;
  const char* golden;
};

TEST_F(GrnXml, GoldenElementsOfEveryKind) {
  const LOGFONTA arial = Font("Arial", -12, 700);
  const KindCase cases[] = {
      {"border",
       [&](CGRNPageConversion& page) {
         CGRNBorderConversion c(&page, 1);
         c.SetPosition(RECT{10, 20, 110, 70});
         c.SetJoin(5);
         c.GetState(0)->SetFaceColor(255);
         c.GetState(0)->SetFrame(2);
         c.GetState(0)->SetText("A<B");
         c.GetState(0)->SetFont(arial);
         c.GetState(0)->SetTextJustify(static_cast<JUSTIFICATION>(4));
         EXPECT_EQ(c.Convert(), 1);
       },
       "<Border Objectid='2' >\n<Position top='20' Left='10' Height='50' Width='100' />\n<InactiveState>\n"
       "<Mode SelectMode='0' FaceColor='255' FaceColorTag='0' FrameColor='0' FrameThickness='2' >\n"
       "<Text Text='A&lt;B' Font='Arial' Size='-12' Weight='700' Bold='True' Italic='False' Underline='False' "
       "Strike='False' Wrap='No' TextColor='0' Alignment='CenterCenter' />\n</Mode>\n</InactiveState>\n</Border >\n"},
      {"text",
       [&](CGRNPageConversion& page) {
         CGRNTextConversion c(&page, 1);
         c.SetPosition(RECT{0, 0, 50, 10});
         c.GetState(0)->SetText("Hi");
         c.GetState(0)->SetFont(arial);
         c.GetState(0)->SetIndirectText(1);
         c.GetState(0)->SetIndirectTextJoin(9);
         EXPECT_EQ(c.Convert(), 1);
       },
       "<Text Objectid='5' >\n<Position top='0' Left='0' Height='10' Width='50' />\n<InactiveState>\n"
       "<Text Text='Hi' Font='Arial' Size='-12' Weight='700' Bold='True' Italic='False' Underline='False' "
       "Strike='False' Wrap='No' TextColor='0' Alignment='TopLeft' />\n"
       "<IndirectText Enable='Yes' TextJoin='9' />\n</InactiveState>\n</Text >\n"},
      {"legend",
       [&](CGRNPageConversion& page) {
         CGRNLegendConversion c(&page, 1, 1);
         c.SetPosition(RECT{0, 0, 40, 40});
         c.SetJoin(7);
         c.GetInactiveState(0)->SetText("Off");
         c.GetInactiveState(0)->SetFont(arial);
         c.GetActiveState(0)->SetMode(1);
         EXPECT_EQ(c.Convert(), 1);
       },
       "<Legend Objectid='11' DigitalJoin='7' >\n<Position top='0' Left='0' Height='40' Width='40' />\n"
       "<InactiveState>\n<Mode SelectMode='0' FaceColor='0' FaceColorTag='0' FrameColor='0' FrameThickness='0' >\n"
       "<Text Text='Off' Font='Arial' Size='-12' Weight='700' Bold='True' Italic='False' Underline='False' "
       "Strike='False' Wrap='No' TextColor='0' Alignment='TopLeft' />\n</Mode>\n</InactiveState>\n"
       "<ActiveState>\n<Mode SelectMode='1' FaceColor='0' FaceColorTag='0' FrameColor='0' FrameThickness='0' >\n"
       "</Mode>\n</ActiveState>\n</Legend >\n"},
      {"analog gauge",
       [&](CGRNPageConversion& page) {
         CGRNAnalogGaugeConversion c(&page, 1, 0);
         c.SetPosition(RECT{0, 0, 20, 100});
         c.SetJoin(3);
         EXPECT_EQ(c.Convert(), 1);
       },
       "<AnalogGauge Objectid='18' AnalogJoin='3' >\n<Position top='0' Left='0' Height='100' Width='20' />\n"
       "<InactiveState>\n<Mode SelectMode='0' FaceColor='0' FaceColorTag='0' FrameColor='0' FrameThickness='0' >\n"
       "<Design IndicatorType='Bar' Dimension='1-D' Direction='Left to Right' VerticalDirection='Bottom to Top' "
       "SignedFeedback='No' />\n<Text Text='' Font='' Size='0' Weight='0' Bold='False' Italic='False' "
       "Underline='False' Strike='False' Wrap='No' TextColor='0' Alignment='TopLeft' />\n</Mode>\n"
       "</InactiveState>\n</AnalogGauge >\n"},
      {"percent",
       [&](CGRNPageConversion& page) {
         CGRNPercentConversion c(&page, 1);
         c.SetPosition(RECT{0, 0, 20, 20});
         c.GetState(0)->SetDecimalDigit(5);
         c.GetState(0)->SetRange(1);
         c.GetState(0)->SetDisplayPercentSymbol(1);
         c.GetState(0)->SetText("ignored");
         EXPECT_EQ(c.Convert(), 1);
       },
       "<Percent Objectid='16' >\n<Position top='0' Left='0' Height='20' Width='20' />\n<InactiveState>\n"
       "<Mode SelectMode='0' FaceColor='0' FaceColorTag='0' FrameColor='0' FrameThickness='0' >\n"
       "<Design Append='Yes' Precision='99' Range='0-100' SignedFeedback='No' />\n<Text Text='' Font='' Size='0' "
       "Weight='0' Bold='False' Italic='False' Underline='False' Strike='False' Wrap='No' TextColor='0' "
       "Alignment='TopLeft' />\n</Mode>\n</InactiveState>\n</Percent >\n"},
      {"animation without frames",
       [&](CGRNPageConversion& page) {
         CGRNAnimationConversion c(&page, 1);
         c.SetPosition(RECT{0, 0, 20, 20});
         EXPECT_EQ(c.Convert(), 1);
       },
       "<Animation Objectid='25' >\n<Position top='0' Left='0' Height='20' Width='20' />\n<ActiveState>\n"
       "</ActiveState>\n</Animation >\n"},
      {"kinds without an element",
       [&](CGRNPageConversion& page) {
         CGRNButtonConversion b(&page, 1, 1);
         b.SetPosition(RECT{0, 0, 20, 20});
         EXPECT_EQ(b.Convert(), 1);
         CGRNClockConversion clock(&page, 1);
         EXPECT_EQ(clock.Convert(), 1);
         CGRNTimeConversion time(&page, 1);
         EXPECT_EQ(time.Convert(), 1);
         CGRNDigitalGaugeConversion digital(&page, 1);
         EXPECT_EQ(digital.Convert(), 1);
         CGRNHexGaugeConversion hex(&page, 1);
         EXPECT_EQ(hex.Convert(), 1);
         CGRNLineConversion line(&page, 1);
         EXPECT_EQ(line.Convert(), 1);
         CGRNSubPageRefConversion ref(&page, 1);
         ref.GetState(0)->SetSourcePageName("Sub");
         EXPECT_EQ(ref.Convert(), 1);
         CGRNTextConversion empty(&page, 1);
         EXPECT_EQ(empty.Convert(), 1);
       },
       ""},
      {"list",
       [&](CGRNPageConversion& page) {
         page.SetWrappedFlag(1);
         page.SetRetainLastPos(0);
         page.SetLocalDigitalJoin(4);
         CGRNVerticalScrollingListConversion c(&page, 4);
         c.SetPosition(RECT{0, 0, 100, 90});
         c.SetJoin(8);
         c.SetWrappedFlag(0);
         c.SetDislpayItemNum(5);
         c.SetExternalTopHighlighJoin(12);
         c.SetTotalItems(2);
         auto* one = new CVerticalScrollingChildItem;
         one->SetText("It's");
         one->SetJoin(21);
         one->SetPageFlip("none");
         one->SetPageFlipSlotNumber(2);
         one->SetIconGraphicName("pic.bmp", 1);
         c.AddChildItem(one);
         auto* two = new CVerticalScrollingChildItem;
         two->SetPageFlip("None");
         two->SetSerialJoin(30);
         two->SetAOListAnalogJoin(6, 0);
         c.AddChildItem(two);
         EXPECT_EQ(c.Convert(), 1);
       },
       "<List Objectid='39' >\n<Position top='0' Left='0' Height='90' Width='100' />\n"
       "<List HighlightedItemJoin='8' WrapSelectorAtTop='Yes' ItemHeight='30' RetainLastPosition='No' "
       "DisplayItemJoin='5' LogicalItemCountDynamic='5' ExternalControlTopHighlightJoin='12' >\n"
       "<ListControl UseLocalControl='Yes' DisableLocalControlJoin='4' />\n</List>\n"
       "<InactiveState FaceColor='0' FaceColorTag='0' FrameColor='0' FrameThickness='0' >\n<Text Font='' Size='0' "
       "Weight='0' Bold='False' Italic='False' Underline='False' Strike='False' Wrap='No' TextColor='0' "
       "Alignment='TopLeft' />\n</InactiveState>\n"
       "<ActiveState FaceColor='0' FaceColorTag='0' FrameColor='0' FrameThickness='0' >\n<Text Font='' Size='0' "
       "Weight='0' Bold='False' Italic='False' Underline='False' Strike='False' Wrap='No' TextColor='0' "
       "Alignment='TopLeft' />\n</ActiveState>\n"
       "<HighlightedState FaceColor='0' FaceColorTag='0' FrameColor='0' FrameThickness='0' >\n<Text Font='' "
       "Size='0' Weight='0' Bold='False' Italic='False' Underline='False' Strike='False' Wrap='No' TextColor='0' "
       "Alignment='TopLeft' />\n</HighlightedState>\n"
       "<SelectedState FaceColor='0' FaceColorTag='0' FrameColor='0' FrameThickness='0' >\n<Text Font='' Size='0' "
       "Weight='0' Bold='False' Italic='False' Underline='False' Strike='False' Wrap='No' TextColor='0' "
       "Alignment='TopLeft' />\n</SelectedState>\n"
       "<TextItem>\n<Item Text='It&apos;s' DigitalJoin='21' PageFlip='2' SerialJoin='0' Syncronize='No' >\n"
       "<ActiveIcon Resource='pic.bmp' />\n</Item>\n"
       "<Item Text='' DigitalJoin='0' SerialJoin='30' Syncronize='No' >\n<InactiveIcon />\n</Item>\n"
       "</TextItem>\n</List >\n"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string written = PageObjects(c.add);
    EXPECT_EQ(CanonicalText(written), CanonicalText(c.golden)) << written;
  }
}

// ---- The vertical list, built from its description ---------------------------------

namespace {

// Three items on a list of two rows of 20 (the bar's strip 12 wide), every
// look present; the second item flips to a page that is not compiled and
// shows an animation list as its icon of key 1.
qv::convert::ListDescription ThreeItemList() {
  qv::convert::ListDescription what;
  what.rect = CRect(10, 20, 110, 60);
  what.itemHeight = 20;
  what.scrollBarWidth = 12;
  what.displayScrollBar = true;
  what.rowWidth = 88;
  what.visibleRows = 2;
  what.displayItems = 3;
  what.topListItemJoin = 3;
  for (qv::convert::ListLook& look : what.looks) {
    look.present = true;
    qv::SetFaceName(look.font, qv::kDefaultFaceName);
    look.font.lfHeight = -12;
  }
  for (const char* text : {"Den", "Hall", "Stairs"}) {
    qv::convert::ListItem item;
    item.text = text;
    item.digitalJoin = 20 + static_cast<int>(what.items.size());
    what.items.push_back(item);
  }
  what.items[1].flip.notCompiled = true;
  what.items[1].icons[1].name = "Fan.ao";
  what.items[1].icons[1].animationList = true;
  return what;
}

// The records of a GRN page's drawing list: "list" for a list control
// (kind 13), else a control's place, size and its two state counts.
std::vector<std::string> Records(CGRNPageConversion& page) {
  std::vector<std::string> records;
  for (const CDataBlock* b = page.GetDisplayList(); b; b = b->next) {
    const std::vector<std::uint8_t> r = Bytes(b);
    if (r.size() > 7 && r[7] == 13) {
      records.push_back("list");
      continue;
    }
    records.push_back(std::to_string(Be16(r, 10)) + "," + std::to_string(Be16(r, 14)) + " " +
                      std::to_string(Be16(r, 18)) + "x" + std::to_string(Be16(r, 22)) + " " +
                      std::to_string(Be16(r, 28)) + "/" + std::to_string(Be16(r, 32)));
  }
  return records;
}

}  // namespace

TEST_F(Grn, OnlyTheGrnFamilyHasAListAndItBuildsItOnlyOnItsOwnPages) {
  auto p = Begin("GRN-500");
  using qv::convert::Family;
  using qv::convert::ListBuild;
  for (Family family : {Family::runtime, Family::remote, Family::odn, Family::handheld, Family::zkt, Family::zdlx,
                        Family::fennik, Family::grn, Family::generic}) {
    SCOPED_TRACE(static_cast<int>(family));
    const bool grn = family == Family::grn;
    EXPECT_EQ(qv::convert::HasListBuilder(family), grn);
    CGRNPageConversion page(p.get());
    qv::convert::ListDescription what = ThreeItemList();
    int asked = 0;
    what.freeAnalogJoin = [&] { return ++asked; };
    EXPECT_EQ(qv::convert::BuildList(family, &page, what), grn ? ListBuild::built : ListBuild::noBuilder);
    EXPECT_EQ(asked, grn ? 1 : 0);
    EXPECT_EQ(page.GetListObj(), grn ? 1 : 0);
  }
  // A page of another family has no list settings to take.
  CPanelPageConversion other(p.get());
  qv::convert::ListDescription what = ThreeItemList();
  int asked = 0;
  what.freeAnalogJoin = [&] { return ++asked; };
  EXPECT_EQ(qv::convert::BuildList(Family::grn, &other, what), ListBuild::notForPage);
  EXPECT_EQ(asked, 0);
  p->EndConvertProject();
}

// The page takes the list settings in both forms of the rows; a free join is
// asked for only by a list without its own; the item whose flip is not
// compiled is warned about, and the animation list's frames asked for, only
// where the list control keeps its items; the bar adds a gauge.
TEST_F(Grn, TheListsRowsAreLegendsOrOneListControlAndTheBarAGauge) {
  auto p = Begin("GRN-500");
  p->SetProjectType(3);  // the control records of the current form
  struct Case {
    bool legends;
    int listJoin;
    bool topIsPageJoin;
    bool bar;
    int pageJoin;
    int freeAsked;
    std::vector<int> flipWarnings;
    std::vector<int> framesAsked;  // item * 10 + icon
    std::vector<std::string> records;
  };
  // The rows' legends: one per item, in the item's row (the third in the
  // first row again), with a blank and a state per visible row; the bar:
  // the strip at the right edge, one state and the hidden one.
  const std::string row1 = "10,20 88x20 3/3", row2 = "10,40 88x20 3/3", bar = "98,20 12x40 1/1";
  const Case cases[] = {
      {true, 0, false, false, 77, 1, {}, {}, {row1, row2, row1}},
      {true, 40, true, true, 3, 0, {}, {}, {row1, row2, row1, bar}},
      {false, 0, false, false, 77, 1, {1}, {11}, {"list"}},
      {false, 40, true, true, 3, 0, {1}, {11}, {"list", bar}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.legends) + " " + std::to_string(c.listJoin) + " " + std::to_string(c.bar));
    CGRNPageConversion page(p.get());
    page.SetName("Main");
    page.SetPageWidth(320);
    page.SetPageHeight(240);
    qv::convert::ListDescription what = ThreeItemList();
    what.rowsAsLegends = c.legends;
    what.listAnalogJoin = c.listJoin;
    what.topItemIsPageListJoin = c.topIsPageJoin;
    what.bar.shown = c.bar;
    what.bar.hideJoin = 45;
    what.hardButtonUp = 5;
    what.wrapped = 1;
    int freeAsked = 0;
    std::vector<int> flipWarnings, framesAsked;
    what.freeAnalogJoin = [&] {
      ++freeAsked;
      return 77;
    };
    what.flipNotCompiled = [&](int item) { flipWarnings.push_back(item); };
    what.animationFrames = [&](int item, int icon, CImageResource*& first) {
      framesAsked.push_back(item * 10 + icon);
      first = nullptr;
      return std::unique_ptr<CVerticalScrollingChildItemAoList>();
    };
    ASSERT_EQ(qv::convert::BuildList(qv::convert::Family::grn, &page, what), qv::convert::ListBuild::built)
        << (sink.messages.empty() ? "" : sink.messages.back().text);
    EXPECT_EQ(page.GetListObj(), 1);
    EXPECT_EQ(page.GetTotalItems(), 3);
    EXPECT_EQ(page.GetVisibleItems(), 2);
    EXPECT_EQ(page.GetHardButtonUp(), 5);
    EXPECT_EQ(page.GetListAnalogJoin(), c.pageJoin);
    EXPECT_EQ(what.listAnalogJoin, c.listJoin ? c.listJoin : 77);
    EXPECT_EQ(freeAsked, c.freeAsked);
    EXPECT_EQ(flipWarnings, c.flipWarnings);
    EXPECT_EQ(framesAsked, c.framesAsked);
    EXPECT_EQ(Records(page), c.records);
  }
  p->EndConvertProject();
}

}  // namespace
