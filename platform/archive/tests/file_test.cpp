/*
 * Runs CFile and CMemFile through an archive round trip, failing opens, sharing, a full device and
 * in-memory reads and writes. The disk tests mostly work in a TempDir of their own. An expected
 * failure shows up either as FALSE from Open, with the cause left in the CFileException passed in,
 * or as a thrown CFileException. Where an archive stands on a file, the archive is closed first,
 * because closing it hands its buffered bytes to the file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "archive_test_util.h"
#include "qvarchive/file.h"

TEST(CFile, ArchiveRoundTripThroughADiskFile) {
  qvtest::TempDir dir;
  const std::string path = dir.file("round.bin");
  std::vector<CString> texts;
  // Lengths run from 0 to 299 and start over, so empty strings and ones longer than 255 both
  // occur: i = 27 gives 27 times 'b'.
  for (int i = 0; i < 3000; ++i) texts.push_back(CString('a' + i % 26, i % 300));
  {
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&f, CArchive::store);
    for (const auto& t : texts) ar << t << static_cast<int>(t.GetLength());
    ar.Close();
    f.Close();
  }
  CFile f(path.c_str(), CFile::modeRead);
  // The stored data is far larger than 512 bytes, so reading it back takes many refills of the
  // buffer.
  CArchive ar(&f, CArchive::load, 512);
  for (const auto& t : texts) {
    CString s;
    int n;
    ar >> s >> n;
    ASSERT_EQ(s, t);
    ASSERT_EQ(n, t.GetLength());
  }
  EXPECT_EQ(ar.BytesRemaining(), 0u);
}

TEST(CFile, OpenErrorsCarryTheirCause) {
  qvtest::TempDir dir;
  CFile f;
  CFileException e;
  EXPECT_FALSE(f.Open(dir.file("missing.bin").c_str(), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  EXPECT_FALSE(f.Open(dir.path().string().c_str(), CFile::modeRead, &e));
  EXPECT_EQ(e.m_cause, CFileException::accessDenied);
  EXPECT_THROW(CFile(dir.file("no/such/folder/x").c_str(), CFile::modeCreate | CFile::modeWrite), CFileException);
}

TEST(CFile, BackslashPathsOpen) {
  qvtest::TempDir dir;
  ::mkdir((dir.path() / "sub").c_str(), 0755);
  const std::string winPath = dir.path().string() + "\\sub\\x.bin";
  CFile f(winPath.c_str(), CFile::modeCreate | CFile::modeWrite);
  f.Write("ab", 2);
  f.Close();
  EXPECT_EQ(qvtest::ReadFileBytes(dir.file("sub/x.bin")).size(), 2u);
}

TEST(CFile, AFullDiskIsAnErrorNotASilentLoss) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  CFile f("/dev/full", CFile::modeWrite);
  CArchive ar(&f, CArchive::store);
  // The 100 characters may wait in the archive's buffer until Close, so both calls stand inside
  // the try.
  try {
    ar << CString('x', 100);
    ar.Close();
    FAIL() << "a write to a full disk succeeded";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
  }
}

TEST(CFile, ExclusiveSharingRefusesASecondOpener) {
  qvtest::TempDir dir;
  const std::string path = dir.file("locked.qvp");
  CFile first(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
  CFile second;
  CFileException e;
  EXPECT_FALSE(second.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &e));
  EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
  first.Close();
  EXPECT_TRUE(second.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &e));
}

TEST(CMemFile, ReadOnlyViewAndGrowingBuffer) {
  const BYTE data[] = {1, 2, 3};
  CMemFile view(data, 3);
  BYTE out[5] = {};
  EXPECT_EQ(view.Read(out, 5), 3u);
  EXPECT_THROW(view.Write(out, 1), CFileException);
  CMemFile grow;
  grow.Write(data, 3);
  grow.Seek(1, CFile::begin);
  // Three bytes written at offset 1 replace the 2 and the 3 and add one byte, so the length
  // becomes 4, not 6.
  grow.Write(data, 3);
  EXPECT_EQ(grow.GetLength(), 4u);
  EXPECT_EQ(grow.Detach(), (std::vector<BYTE>{1, 1, 2, 3}));
}
