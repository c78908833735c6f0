// A stream written straight into the file by a commit: the same bytes as
// the stream held in memory and committed, nothing replaced when its
// writer declines or throws.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "qvarchive/archive.h"
#include "qvstorage/storage.h"
#include "qvtest/testsupport.h"

namespace {

std::vector<BYTE> Bytes(size_t n, int seed) {
  std::vector<BYTE> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>(i * 31 + seed);
  return v;
}

void PutStream(CStorage& storage, const char* name, const std::vector<BYTE>& bytes) {
  auto s = storage.CreateStream(name);
  if (!bytes.empty()) s->Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

std::vector<BYTE> StreamOf(const CStorage& storage, const char* name) {
  auto s = storage.OpenStream(name);
  std::vector<BYTE> out(static_cast<size_t>(s->GetLength()));
  if (!out.empty()) {
    EXPECT_EQ(s->Read(out.data(), static_cast<UINT>(out.size())), out.size());
  }
  return out;
}

// A file holding "First", "Contents" (unless `withContents` is false), a
// storage "Pages" with "Big", and "Last", in that order.
void MakeFourElementFile(const std::string& path, bool withContents) {
  auto file = CCompoundFile::Create(path.c_str());
  PutStream(file->Root(), "First", Bytes(300, 1));
  if (withContents) PutStream(file->Root(), "Contents", Bytes(100, 2));
  CStorage pages = file->Root().CreateStorage("Pages");
  PutStream(pages, "Big", Bytes(9000, 3));
  PutStream(file->Root(), "Last", Bytes(5000, 4));
  file->Commit();
}

int FilesIn(const std::filesystem::path& folder) {
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
  return entries;
}

}  // namespace

// Whatever the stream's size (empty, in the mini stream, around the
// cutoff, many sectors) and however it is cut into writes, the file is the
// one that the stream held in memory gives, byte for byte, the stream in
// the place of the element it replaces or after the others.
TEST(ProducedStream, TheFileIsByteForByteTheOneOfTheStreamHeldInMemory) {
  const struct {
    size_t size;
    size_t piece;  // bytes per write
    bool withContents;
  } cases[] = {
      {0, 1, true},           {1, 1, true},         {100, 7, true},      {4095, 4095, true}, {4096, 1000, true},
      {4097, 4096, true},     {70000, 65536, true}, {200001, 333, true}, {5000, 512, false}, {300000, 300000, false},
      {8000000, 65536, true},  // past what the header's own sector-table list holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " piece " << c.piece << " contents " << c.withContents);
    qvtest::TempDir dir;
    const std::string held = dir.file("held.qvp");
    const std::string produced = dir.file("produced.qvp");
    MakeFourElementFile(held, c.withContents);
    MakeFourElementFile(produced, c.withContents);
    const std::vector<BYTE> bytes = Bytes(c.size, 9);
    {
      auto file = CCompoundFile::Open(held.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
      PutStream(file->Root(), "Contents", bytes);
      file->Commit();
    }
    {
      auto file = CCompoundFile::Open(produced.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
      const std::optional<ULONGLONG> length = file->CommitWithStream("Contents", [&](CFile& out) {
        for (size_t at = 0; at < bytes.size(); at += c.piece)
          out.Write(bytes.data() + at, static_cast<UINT>(std::min(c.piece, bytes.size() - at)));
        return true;
      });
      ASSERT_TRUE(length.has_value());
      EXPECT_EQ(*length, c.size);
      EXPECT_FALSE(file->Root().FindElement("Contents").has_value()) << "the stream is kept in the file only";
      EXPECT_EQ(StreamOf(file->Root(), "Last"), Bytes(5000, 4));
    }
    EXPECT_EQ(qvtest::ReadFileBytes(produced), qvtest::ReadFileBytes(held));
    auto reopened = CCompoundFile::Open(produced.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    EXPECT_EQ(StreamOf(reopened->Root(), "Contents"), bytes);
  }
}

// An archive writes the stream through the file it is given; the file
// stands at what was written and cannot be read or gone back in.
TEST(ProducedStream, AnArchiveWritesThroughAFileThatOnlyGrows) {
  qvtest::TempDir dir;
  const std::string path = dir.file("archive.qvp");
  MakeFourElementFile(path, false);
  auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
  CString text;
  const std::optional<ULONGLONG> length = file->CommitWithStream("Contents", [&](CFile& out) {
    EXPECT_EQ(out.GetPosition(), 0u);
    CArchive ar(&out, CArchive::store, 512);
    ar << CString("written through") << 42;
    for (int i = 0; i < 1000; ++i) ar << i;
    ar.Close();
    EXPECT_EQ(out.GetPosition(), 16u + 4u + 4000u);
    EXPECT_EQ(out.Seek(0, CFile::end), out.GetLength());
    EXPECT_EQ(out.Seek(static_cast<LONGLONG>(out.GetLength()), CFile::begin), out.GetLength());
    try {
      out.Seek(0, CFile::begin);
      ADD_FAILURE() << "a seek back was taken";
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    BYTE byte = 0;
    try {
      out.Read(&byte, 1);
      ADD_FAILURE() << "a read was answered";
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    }
    return true;
  });
  ASSERT_TRUE(length.has_value());
  EXPECT_EQ(*length, 4020u);
  file.reset();
  auto reopened = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  auto stream = reopened->Root().OpenStream("Contents");
  CArchive in(stream.get(), CArchive::load);
  int first = 0;
  in >> text >> first;
  EXPECT_EQ(text, "written through");
  EXPECT_EQ(first, 42);
  for (int i = 0; i < 1000; ++i) {
    int v = -1;
    in >> v;
    ASSERT_EQ(v, i);
  }
}

// A writer that declines or throws half-way leaves the file on disk and
// the tree as they were, and no temporary file behind; the file is still
// held.
TEST(ProducedStream, AWriterThatDeclinesOrThrowsReplacesNothing) {
  for (const bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "throws" : "declines");
    qvtest::TempDir dir;
    const std::string path = dir.file("kept.qvp");
    MakeFourElementFile(path, true);
    const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
    auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    auto writer = [&](CFile& out) {
      const std::vector<BYTE> half = Bytes(150000, 5);
      out.Write(half.data(), static_cast<UINT>(half.size()));
      if (throws) throw std::runtime_error("the record could not be written");
      return false;
    };
    if (throws) {
      try {
        file->CommitWithStream("Contents", writer);
        ADD_FAILURE() << "the writer's exception was swallowed";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the record could not be written");
      }
    } else {
      EXPECT_FALSE(file->CommitWithStream("Contents", writer).has_value());
    }
    EXPECT_EQ(qvtest::ReadFileBytes(path), before);
    EXPECT_EQ(FilesIn(dir.path()), 1) << "a temporary file was left behind";
    EXPECT_EQ(StreamOf(file->Root(), "Contents"), Bytes(100, 2));
    try {
      CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
      ADD_FAILURE() << "a second opener was let in";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.m_cause, CStorageException::kSharingViolation);
    }
  }
}

// A failing disk under a written-through stream is reported as for a
// stream held in memory, and the old file stays; a file opened for
// reading refuses the commit, and a name a compound file cannot hold is
// refused before anything is written.
TEST(ProducedStream, FailuresAreReportedAndTheOldFileStays) {
  qvtest::TempDir dir;
  const std::string path = dir.file("failing.qvp");
  MakeFourElementFile(path, true);
  const std::vector<BYTE> before = qvtest::ReadFileBytes(path);
  const std::vector<BYTE> bytes = Bytes(200000, 6);
  auto writeAll = [&](CFile& out) {
    out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return true;
  };
  {
    auto file = CCompoundFile::Open(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
    int calls = 0;
    qv::SetCommitFaultHook(
        [&](qv::CommitStep step) { return step == qv::CommitStep::kWrite && ++calls == 2 ? ENOSPC : 0; });
    try {
      file->CommitWithStream("Contents", writeAll);
      ADD_FAILURE() << "the failed write was not reported";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.m_cause, CStorageException::kDiskFull);
      EXPECT_NE(std::string(e.GetErrorMessage()).find("the new file could not be written"), std::string::npos)
          << e.GetErrorMessage();
    }
    qv::SetCommitFaultHook({});
    EXPECT_EQ(qvtest::ReadFileBytes(path), before);
    EXPECT_EQ(FilesIn(dir.path()), 1);
    try {
      file->CommitWithStream("Con/tents", writeAll);
      ADD_FAILURE() << "the name was taken";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.m_cause, CStorageException::kInvalidName);
    }
  }
  auto reader = CCompoundFile::Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
  try {
    reader->CommitWithStream("Contents", writeAll);
    ADD_FAILURE() << "a file opened for reading was committed";
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.m_cause, CStorageException::kReadOnly);
  }
  EXPECT_EQ(qvtest::ReadFileBytes(path), before);
}
