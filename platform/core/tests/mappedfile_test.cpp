// Mapped files: what opens, what its bytes are, reads past the mapping and
// a file changed since it was opened.
#include <gtest/gtest.h>

#include <string>

#include "qvcore/mappedfile.h"
#include "qvtest/testsupport.h"

TEST(MappedFile, OpensRegularFilesUpToTheirLimit) {
  qvtest::TempDir dir;
  qvtest::WriteFileBytes(dir.file("five"), {'a', 'b', 'c', 'd', 'e'});
  qvtest::WriteFileBytes(dir.file("empty"), {});
  // The limit is inclusive: five bytes open at 5 but not at 4, and an empty file opens at 0. A
  // folder is refused even with a large limit.
  struct Case {
    std::string path;
    std::uint64_t limit;
    bool opens;
    std::string bytes;
  } cases[] = {
      {dir.file("five"), 5, true, "abcde"},       {dir.file("five"), 4, false, ""},
      {dir.file("empty"), 0, true, ""},           {dir.file("missing"), 100, false, ""},
      {dir.path().string(), 1u << 30, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
    qv::MappedFile f;
    EXPECT_EQ(f.Open(c.path, c.limit), c.opens);
    EXPECT_EQ(f.IsOpen(), c.opens);
    // Data may be null, and a string must not be built from a null pointer.
    EXPECT_EQ(std::string(f.Data() ? f.Data() : "", f.Size()), c.bytes);
  }
}

TEST(MappedFile, ReadsAfterTheMappingWentAndSeesAFileRewritten) {
  qvtest::TempDir dir;
  const std::string path = dir.file("list");
  qvtest::WriteFileBytes(path, {'0', '1', '2', '3', '4', '5', '6', '7'});
  qv::MappedFile f;
  ASSERT_TRUE(f.Open(path, 100));
  EXPECT_TRUE(f.Unchanged());
  // Gives up the mapping but not the file, so ReadAt and Unchanged still work.
  f.Unmap();
  EXPECT_EQ(f.Data(), nullptr);
  char out[8] = {};
  EXPECT_EQ(f.ReadAt(5, out, 8), 3u);  // past the end: what there is
  EXPECT_EQ(std::string(out, 3), "567");
  qvtest::WriteFileBytes(path, {'x', 'y'});
  // The size went from 8 bytes to 2, and the read below sees the new content.
  EXPECT_FALSE(f.Unchanged());
  EXPECT_EQ(f.ReadAt(0, out, 8), 2u);
  // Once closed, Unchanged says false and reads return nothing.
  f.Close();
  EXPECT_FALSE(f.Unchanged());
  EXPECT_EQ(f.ReadAt(0, out, 8), 0u);
}
