// Compound files exchanged with libgsf's own gsf program and a file laid
// out by hand: what this layer writes is what other readers see, and it
// reads what other writers made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "qvstorage/storage.h"
#include "qvtest/testsupport.h"
#include "storage_test_util.h"

namespace {

// Checks the storage layer's files against outside readers and writers: gsf lists and extracts
// what the layer commits, the layer opens what gsf builds, and it reads, extends and rereads a
// file laid out by hand. The last test looks at raw header bytes instead. The two gsf tests skip
// themselves when the program is absent; the other two do not need it. Contents come from a seeded
// pattern, so mixed-up streams show as unequal bytes.
std::vector<BYTE> Pattern(size_t n, int seed) {
  std::vector<BYTE> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>((i * 13) ^ seed);
  return v;
}

// The buffer takes its size from the stream, so the callers' comparisons check the length as well
// as the bytes.
std::vector<BYTE> ReadAllOf(const CStorage& storage, const char* name) {
  auto s = storage.OpenStream(name);
  std::vector<BYTE> out(static_cast<size_t>(s->GetLength()));
  s->Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// "gsf list" output: one line per element, "f ... size name" for a stream
// and "d ... name" for a storage. Returns name -> size (-1 for storages).
std::map<std::string, long> ParseList(const std::string& text) {
  std::map<std::string, long> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Any line that starts with neither type letter, or is too short, is passed over, so headings
    // do no harm.
    if (line.size() < 3 || (line[0] != 'f' && line[0] != 'd')) continue;
    std::istringstream fields(line.substr(1));
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    if (words.size() < 2) continue;
    // The name is the last word and the size the one before it: "f 3 Pages/Small" gives
    // "Pages/Small" -> 3. Element names in these tests must therefore hold no spaces.
    out[words.back()] = line[0] == 'd' ? -1 : std::stol(words[words.size() - 2]);
  }
  return out;
}

}  // namespace

TEST(CompoundFileExchange, GsfListsAndCatsWhatTheLayerWrote) {
  const std::string gsf = stgtest::GsfProgram();
  if (gsf.empty()) GTEST_SKIP() << "the gsf program (package libgsf-bin) is not installed";
  qvtest::TempDir dir;
  const std::string path = dir.file("project.qvp");
  // 12345 bytes are 24 full sectors of 512 and 57 bytes more, so the exact length has to survive a
  // partly filled last sector.
  const auto contents = Pattern(12345, 1);
  {
    auto file = CCompoundFile::Create(path.c_str());
    auto s = file->Root().CreateStream("Contents");
    s->Write(contents.data(), static_cast<UINT>(contents.size()));
    auto pages = file->Root().CreateStorage("Pages");
    auto small = pages.CreateStream("Small");
    small->Write("abc", 3);
    pages.CreateStream("Empty");
    // Nothing written above is in the file before this commit, and the block's end then lets go of
    // the file before gsf opens it.
    file->Commit();
  }
  std::string out;
  ASSERT_EQ(stgtest::Run({gsf, "list", path}, out), 0);
  const auto listed = ParseList(out);
  EXPECT_EQ(listed.at("Contents"), 12345);
  EXPECT_EQ(listed.at("Pages"), -1);
  EXPECT_EQ(listed.at("Pages/Small"), 3);
  EXPECT_EQ(listed.at("Pages/Empty"), 0);

  ASSERT_EQ(stgtest::Run({gsf, "cat", path, "Contents"}, out), 0);
  // Compared as a byte vector because the pattern holds zeros, the first at index 197 (197 * 13 =
  // 2561, low byte 1, xor seed 1).
  EXPECT_EQ(std::vector<BYTE>(out.begin(), out.end()), contents);
  ASSERT_EQ(stgtest::Run({gsf, "cat", path, "Pages/Small"}, out), 0);
  EXPECT_EQ(out, "abc");
}

TEST(CompoundFileExchange, TheLayerReadsWhatGsfWrote) {
  const std::string gsf = stgtest::GsfProgram();
  if (gsf.empty()) GTEST_SKIP() << "the gsf program (package libgsf-bin) is not installed";
  qvtest::TempDir dir;
  std::filesystem::create_directories(dir.path() / "src" / "Pages");
  // 4096 is the smallest size kept in ordinary sectors; the 10 bytes of "Small" go into the mini
  // stream.
  const auto contents = Pattern(4096, 2);
  const auto big = Pattern(20000, 3);
  qvtest::WriteFileBytes(dir.file("src/Contents"), contents);
  qvtest::WriteFileBytes(dir.file("src/Pages/Big"), big);
  qvtest::WriteFileBytes(dir.file("src/Pages/Small"), Pattern(10, 4));
  const std::string path = dir.file("made-by-gsf.qvp");
  std::string out;
  ASSERT_EQ(stgtest::Run({gsf, "createole", path, dir.file("src/Contents"), dir.file("src/Pages")}, out), 0);

  auto file = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_EQ(ReadAllOf(file->Root(), "Contents"), contents);
  CStorage pages = file->Root().OpenStorage("Pages");
  EXPECT_EQ(ReadAllOf(pages, "Big"), big);
  EXPECT_EQ(ReadAllOf(pages, "Small"), Pattern(10, 4));
  EXPECT_EQ(pages.EnumElements().size(), 2u);
}

TEST(CompoundFileExchange, TheLayerReadsAHandMadeFile) {
  qvtest::TempDir dir;
  const std::string path = dir.file("hand.qvp");
  qvtest::WriteFileBytes(path, stgtest::HandMadeFile());
  EXPECT_TRUE(qv::IsStorageFile(path.c_str()));
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
  EXPECT_EQ(ReadAllOf(file->Root(), "Contents"), qvtest::Bytes("'hello'"));
  EXPECT_EQ(ReadAllOf(file->Root().OpenStorage("Pages"), "Big"), stgtest::BigContent());

  // Read, change and write back: the rewritten file still holds everything.
  auto s = file->Root().CreateStream("Added");
  s->Write("xyz", 3);
  file->Commit();
  // Let go first: the assignment below runs Open before it drops the old pointer, and the
  // exclusive hold would refuse it.
  file.reset();
  file = CCompoundFile::Open(path.c_str(), CFile::modeRead);
  EXPECT_EQ(ReadAllOf(file->Root(), "Contents"), qvtest::Bytes("'hello'"));
  EXPECT_EQ(ReadAllOf(file->Root().OpenStorage("Pages"), "Big"), stgtest::BigContent());
  EXPECT_EQ(ReadAllOf(file->Root(), "Added"), qvtest::Bytes("'xyz'"));
}

TEST(CompoundFileExchange, TheWrittenHeaderIsAVersion3CompoundFile) {
  qvtest::TempDir dir;
  const std::string path = dir.file("header.qvp");
  {
    auto file = CCompoundFile::Create(path.c_str());
    file->Root().CreateStream("Contents")->Write("hello", 5);
    file->Commit();
  }
  const auto bytes = qvtest::ReadFileBytes(path);
  // Stops the test here if the file is too short for the offsets used below.
  ASSERT_GE(bytes.size(), 1024u);
  EXPECT_EQ(bytes.size() % 512, 0u);
  // signature, byte order FFFE, sector shift 9, mini sector shift 6, cutoff 4096
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(bytes.begin(), bytes.begin() + 8)), "D0 CF 11 E0 A1 B1 1A E1");
  // Little-endian pairs from offset 26: major version 3, byte order, then shifts 9 and 6 for
  // sectors of 512 and mini sectors of 64 bytes.
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(bytes.begin() + 26, bytes.begin() + 34)), "03 00 FE FF 09 00 06 00");
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(bytes.begin() + 56, bytes.begin() + 60)), "00 10 00 00");
}
