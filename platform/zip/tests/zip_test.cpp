#include "qvzip/zip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "qvtest/testsupport.h"

namespace {

// The listing of an independent reader: "name size" lines from python3's
// zipfile, with each entry's "made by" version.
std::string PythonListing(const std::string& archive) {
  const std::string cmd = "python3 -c \"import sys,zipfile\nfor i in zipfile.ZipFile(sys.argv[1]).infolist(): "
                          "print(i.filename, i.file_size, i.create_version)\" '" +
                          archive + "'";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

TEST(Zip, AnArchiveWrittenEntryByEntryIsReadBackByAnIndependentReader) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("a.zip");
  qv::zip::Writer w;
  ASSERT_TRUE(w.Open(archive));
  ASSERT_TRUE(w.AddBytes("one.txt", "hello", 5, 0));
  ASSERT_TRUE(w.AddBytes("swf\\images\\two.bin", "", 0, 0));
  ASSERT_TRUE(w.Close());
  EXPECT_EQ(PythonListing(archive), "one.txt 5 0\nswf/images/two.bin 0 0\n");

  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(archive, entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "one.txt");
  EXPECT_EQ(entries[0].versionMadeBy, 0u);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::zip::ReadEntry(archive, "one.txt", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
}

TEST(Zip, EntriesAreAppendedToAnExistingArchive) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("a.zip");
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(archive));
    ASSERT_TRUE(w.AddBytes("a", "1", 1, 0));
    ASSERT_TRUE(w.Close());
  }
  qv::zip::Writer w;
  ASSERT_TRUE(w.Open(archive, true));
  ASSERT_TRUE(w.AddBytes("b", "22", 2, 0));
  ASSERT_TRUE(w.Close());
  EXPECT_EQ(PythonListing(archive), "a 1 0\nb 2 0\n");
}

TEST(Zip, ExtractionKeepsEntriesInsideTheTargetFolder) {
  qvtest::TempDir dir;
  const std::string archive = dir.file("evil.zip");
  {
    qv::zip::Writer w;
    ASSERT_TRUE(w.Open(archive));
    ASSERT_TRUE(w.AddBytes("../outside.txt", "x", 1, 0));
    ASSERT_TRUE(w.AddBytes("/abs.txt", "x", 1, 0));
    ASSERT_TRUE(w.AddBytes("sub/in.txt", "ok", 2, 0));
    ASSERT_TRUE(w.Close());
  }
  const std::string target = dir.file("out");
  std::string error;
  EXPECT_FALSE(qv::zip::ExtractEntry(archive, "../outside.txt", target, nullptr, &error));
  EXPECT_EQ(error, "The entry name ../outside.txt leaves the target folder; it is not extracted.");
  EXPECT_FALSE(qv::zip::ExtractEntry(archive, "/abs.txt", target));
  EXPECT_FALSE(std::filesystem::exists(dir.file("outside.txt")));
  std::string written;
  ASSERT_TRUE(qv::zip::ExtractEntry(archive, "sub/in.txt", target, &written));
  EXPECT_EQ(written, target + "/sub/in.txt");
}

TEST(Zip, AFileThatIsNoArchiveIsRefusedWithItsName) {
  qvtest::TempDir dir;
  qvtest::WriteFileBytes(dir.file("bad.zip"), {'P', 'K', 3, 4, 0, 0});
  std::vector<qv::zip::Entry> entries;
  std::string error;
  EXPECT_FALSE(qv::zip::ListEntries(dir.file("bad.zip"), entries, &error));
  EXPECT_EQ(error, "The file " + dir.file("bad.zip") + " is not a readable archive.");
}

}  // namespace
